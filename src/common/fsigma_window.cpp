/*
 * Reads the boxes into numbers, runs the conversion and writes the result back as text. Text
 * changes go to textChanged, which stores the number in the box's member; the buttons compute from
 * these members, not from the boxes. Because setText also reports a change, a result is read back
 * in its displayed form. eventFilter raises an editing flag while the stress, tension or sag box
 * has the focus, so that textChanged can tell typing from writes by the code. stressGiven_ and
 * sagGiven_ record what the last successful conversion started from, and so which box survives a
 * change of rope, span or method.
 */
#include "common/fsigma_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>
#include <string>

#include "common/routines/fsigma_compute.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/help/help.h"
#include "platform/help/help_picture.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/enter_key.h"
#include "platform/ui/option_stop.h"
#include "platform/ui/placement.h"

namespace kesta::common {

namespace {

// A function where the colours below are constants: the palette is asked at each call, not during
// static initialisation, and a changed theme is picked up.
const QColor TooltipBackground() { return QApplication::palette().color(QPalette::ToolTipBase); }
const QColor WindowBackground() { return QApplication::palette().color(QPalette::Base); }
const QColor Grey(0xC0, 0xC0, 0xC0);
const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Text that raises an ArithmeticError counts as 0, the value the conversion buttons treat as "not
// given". Nothing is reported while the user is still typing.
double numberOf(const QString& text) {
    try {
        return LeadingNumber(text.toStdString());
    } catch (const ArithmeticError&) {
        return 0;
    }
}

QString magnitude(const QString& text) { return qs(FormatMagnitude(text.toStdString())); }
QString patterned(double v, const char* pattern) { return qs(FormatPattern(v, pattern)); }

// The symbol picture of an inclined observation span: two supports, the chord, the rope and
// the sag between them.
class SpanPicture : public QWidget {
public:
    explicit SpanPicture(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("Picture角低"));
        setFixedSize(250, 150);
        // A child widget shows its parent's background unless it fills its own, so the white
        // Window colour set below needs this.
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, Qt::white);
        setPalette(pal);
    }

protected:
    // The sketch is fixed and does not follow the entered values. Its pixel coordinates match
    // those passed to symbol() for the four letters, so both must be moved together. With y
    // growing downwards, A at y = 40 is the higher support and B at y = 80 the lower.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::gray, 1));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        const QPointF a(30, 40), b(220, 80);
        p.setPen(QPen(Qt::black, 2));
        p.drawLine(QPointF(a.x(), a.y()), QPointF(a.x(), 135));
        p.drawLine(QPointF(b.x(), b.y()), QPointF(b.x(), 135));
        p.setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
        p.drawLine(a, b);
        p.drawLine(QPointF(b.x(), a.y()), QPointF(a.x(), a.y()));
        QPainterPath rope(a);
        rope.quadTo(QPointF(120, 150), b);
        p.setPen(QPen(QColor(0, 0, 160), 1.5));
        p.drawPath(rope);
        // the sag at mid-span, from the chord to the rope
        const QPointF mid((a.x() + b.x()) / 2, (a.y() + b.y()) / 2);
        p.setPen(QPen(Qt::red, 1));
        // The curve at its half-way parameter has y = 40/4 + 150/2 + 80/4 = 105, so the red line
        // runs from the chord at (125, 60) down to (125, 105).
        p.drawLine(mid, QPointF(mid.x(), rope.pointAtPercent(0.5).y()));
        // the span l below and the height difference h at B
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(QPointF(a.x(), 140), QPointF(b.x(), 140));
        p.drawLine(QPointF(b.x() + 8, a.y()), QPointF(b.x() + 8, b.y()));
    }
};

// Places a letter on the picture by pixel position. No layout manages it, so adjustSize has to fit
// the label to its text, and it comes after the bold font is set because bold text is wider.
QLabel* symbol(QWidget* parent, const char* name, const QString& text, int x, int y) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromUtf8(name));
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->move(x, y);
    l->adjustSize();
    return l;
}


}  // namespace

// Creates all the widgets, then lets Form_Load fill them, and only then fixes the size. Form_Load
// and the handlers it calls use the boxes, labels and buttons without null checks, so widgets they
// touch must be created before that call.
FSigmaWindow::FSigmaWindow(AppState& state, const QString& nodeText, QWidget* parent)
    : QDialog(parent), state_(state), nodeText_(nodeText) {
    setObjectName(QStringLiteral("Form_fσ"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // rope kind
    auto* kindFrame = new QGroupBox(QStringLiteral("选定线型"), this);
    auto* kindLayout = new QHBoxLayout(kindFrame);
    auto* kindGroup = new QButtonGroup(this);
    const char* kinds[] = {"导线", "地线", "其它线绳"};
    // Counts from 1 so that the array index, the button id and the argument of Option_线型_Click are
    // the same number; optKind_[0] stays null.
    for (int i = 1; i <= 3; ++i) {
        optKind_[i] = new QRadioButton(QString::fromUtf8(kinds[i - 1]), kindFrame);
        optKind_[i]->setObjectName(QStringLiteral("Option_线型(%1)").arg(i));
        kindGroup->addButton(optKind_[i], i);
        kindLayout->addWidget(optKind_[i]);
        connect(optKind_[i], &QRadioButton::clicked, this, [this, i] { Option_线型_Click(i); });
    }

    // the rope
    auto* ropeFrame = new QGroupBox(QStringLiteral("线绳"), this);
    auto* rope = new QGridLayout(ropeFrame);
    check1_ = new QCheckBox(ropeFrame);
    check1_->setObjectName(QStringLiteral("Check1"));
    check1_->setToolTip(QStringLiteral("由每米重和截面积计算线比载"));
    connect(check1_, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    labelType_ = new QLabel(QStringLiteral("型号:"), ropeFrame);
    labelType_->setObjectName(QStringLiteral("Label_型号"));
    labelS_ = new QLabel(QStringLiteral("截面积 S(mm2):"), ropeFrame);
    labelS_->setObjectName(QStringLiteral("Label_S"));
    labelW_ = new QLabel(QStringLiteral("每米重 W(N/m):"), ropeFrame);
    labelW_->setObjectName(QStringLiteral("Label_w"));
    labelG_ = new QLabel(QStringLiteral("线比载 g(N/m mm2):"), ropeFrame);
    labelG_->setObjectName(QStringLiteral("Label_g"));
    textS_ = makeBox("Text_s");
    textW_ = makeBox("Text_w");
    textG_ = makeBox("Text_g");
    rope->addWidget(check1_, 0, 0);
    rope->addWidget(labelType_, 0, 1, 1, 2);
    rope->addWidget(labelS_, 1, 1);
    rope->addWidget(textS_, 1, 2);
    rope->addWidget(labelW_, 2, 1);
    rope->addWidget(textW_, 2, 2);
    rope->addWidget(labelG_, 3, 1);
    rope->addWidget(textG_, 3, 2);
    rope->setColumnStretch(1, 1);
    rope->setColumnMinimumWidth(1, 150);
    rope->setColumnMinimumWidth(2, 120);
    labelType_->setMinimumWidth(270);
    // Reserves room for the caption with a ten-decimal load appended, as Option_线型_Click writes it
    // for the conductor and the ground wire. The window size is fixed while the caption is still
    // short, so the longer text would otherwise not have been allowed for.
    labelG_->setMinimumWidth(labelG_->fontMetrics().horizontalAdvance(QStringLiteral("线比载 g(N/m mm2):0.0000000000")) + 4);
    // These labels are never shown; they keep the document's values as text between Form_Load and
    // Option_线型_Click. The order is type, area, weight, first for the conductor and then for the
    // ground wire, and must match the field list in Form_Load.
    const char* hiddenNames[] = {"Label_导线型号", "Label_导线面积", "Label_导线重", "Label_地线型号", "Label_地线面积", "Label_地线重"};
    for (int i = 0; i < 6; ++i) {
        hidden_[i] = new QLabel(this);
        hidden_[i]->setObjectName(QString::fromUtf8(hiddenNames[i]));
        hidden_[i]->hide();
    }

    // the method
    auto* methodRow = new QHBoxLayout;
    auto* labelMethod = new QLabel(QStringLiteral("计算方法:"), this);
    labelMethod->setObjectName(QStringLiteral("Label_方法"));
    methodRow->addWidget(labelMethod);
    auto* methodGroup = new QButtonGroup(this);
    const char* methods[] = {"悬链线法", "抛物线法"};
    // Counts from 1 like the rope kinds: the index is also the argument of Option_方法_Click, and
    // optMethod_[0] stays null.
    for (int i = 1; i <= 2; ++i) {
        optMethod_[i] = new QRadioButton(QString::fromUtf8(methods[i - 1]), this);
        optMethod_[i]->setObjectName(QStringLiteral("Option_方法(%1)").arg(i));
        methodGroup->addButton(optMethod_[i], i);
        methodRow->addWidget(optMethod_[i]);
        connect(optMethod_[i], &QRadioButton::clicked, this, [this, i] { Option_方法_Click(i); });
    }
    methodRow->addStretch(1);

    // the observation span
    auto* spanFrame = new QGroupBox(QStringLiteral("观测档"), this);
    auto* span = new QGridLayout(spanFrame);
    textL_ = makeBox("Text_L");
    textH_ = makeBox("Text_h");
    span->addWidget(new QLabel(QStringLiteral("档距 L(m):"), spanFrame), 0, 0);
    span->addWidget(textL_, 0, 1);
    span->addWidget(new QLabel(QStringLiteral("高差 h(m):"), spanFrame), 1, 0);
    span->addWidget(textH_, 1, 1);

    // the picture with its symbols
    auto* picture = new SpanPicture(this);
    symSigma_ = symbol(picture, "Label_σ", QStringLiteral("H(σ)"), 6, 18);
    symH_ = symbol(picture, "Label_H", QStringLiteral("h"), 232, 52);
    symF_ = symbol(picture, "Label_f", QStringLiteral("f"), 130, 72);
    symL_ = symbol(picture, "Label_L", QStringLiteral("l"), 122, 124);
    for (QLabel* l : {symSigma_, symH_, symF_, symL_}) setSymbolColour(l, false);

    // stress and tension
    textSigma_ = makeBox("Text_σ");
    textTension_ = makeBox("TextH");
    comSigmaH_ = new QToolButton(this);
    comSigmaH_->setObjectName(QStringLiteral("Com_σH"));
    comSigmaH_->setArrowType(Qt::RightArrow);
    comSigmaH_->setToolTip(QStringLiteral("σ → H"));
    comHSigma_ = new QToolButton(this);
    comHSigma_->setObjectName(QStringLiteral("Com_Hσ"));
    comHSigma_->setArrowType(Qt::LeftArrow);
    comHSigma_->setToolTip(QStringLiteral("H → σ"));
    connect(comSigmaH_, &QToolButton::clicked, this, [this] { Com_σH_Click(); });
    connect(comHSigma_, &QToolButton::clicked, this, [this] { Com_Hσ_Click(); });
    auto* forces = new QGridLayout;
    forces->addWidget(new QLabel(QStringLiteral("水平应力σ(MPa):"), this), 0, 0);
    forces->addWidget(new QLabel(QStringLiteral("水平张力 H(N):"), this), 0, 2);
    forces->addWidget(textSigma_, 1, 0);
    auto* arrows = new QVBoxLayout;
    arrows->setSpacing(2);
    arrows->addWidget(comSigmaH_);
    arrows->addWidget(comHSigma_);
    forces->addLayout(arrows, 1, 1);
    forces->addWidget(textTension_, 1, 2);
    forces->setColumnStretch(0, 1);
    forces->setColumnStretch(2, 1);
    forces->setHorizontalSpacing(12);

    // the sag
    comF_ = new QPushButton(QStringLiteral("根据水平应力计算弛度 ->"), this);
    comF_->setObjectName(QStringLiteral("Com_f"));
    comSigma_ = new QPushButton(QStringLiteral("<- 根据弛度计算水平应力"), this);
    comSigma_->setObjectName(QStringLiteral("Com_σ"));
    // Push buttons in a QDialog are auto-default, which would let Enter in a box press one of
    // them.
    for (QPushButton* b : {comF_, comSigma_}) b->setAutoDefault(false);
    connect(comF_, &QPushButton::clicked, this, [this] { Com_f_Click(); });
    connect(comSigma_, &QPushButton::clicked, this, [this] { Com_σ_Click(); });
    auto* sagFrame = new QGroupBox(QStringLiteral("弛度 f(m):"), this);
    auto* sag = new QVBoxLayout(sagFrame);
    textF_ = makeBox("Text_f");
    sag->addWidget(textF_);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(comF_);
    buttons->addWidget(comSigma_);
    for (QPushButton* b : {comF_, comSigma_}) b->setMinimumWidth(b->sizeHint().width() + 16);
    auto* convert = new QHBoxLayout;
    convert->addLayout(buttons);
    convert->addSpacing(12);
    convert->addWidget(sagFrame, 1);

    // bottom
    auto* helpPicture = new help::HelpPicture(this, 22);
    picHelp_ = helpPicture;
    connect(helpPicture, &help::HelpPicture::clicked, this, [this] { showHelp(); });
    auto* back = new QPushButton(QStringLiteral("返回"), this);
    back->setObjectName(QStringLiteral("Cmd_返回"));
    back->setAutoDefault(false);
    connect(back, &QPushButton::clicked, this, [this] { accept(); });
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(picHelp_);
    bottom->addStretch(1);
    bottom->addWidget(back);

    auto* left = new QVBoxLayout;
    left->addWidget(kindFrame);
    left->addWidget(ropeFrame);
    left->addLayout(methodRow);
    auto* right = new QVBoxLayout;
    right->addWidget(picture, 0, Qt::AlignHCenter);
    right->addWidget(spanFrame);
    right->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->addLayout(top);
    layout->addLayout(forces);
    layout->addLayout(convert);
    layout->addLayout(bottom);

    // Each choice is one stop of the tab order; the arrows choose as a click does.
    new ui::OptionStop(this, {optKind_[1], optKind_[2], optKind_[3]}, [this](int i) { optKind_[i + 1]->click(); });
    // The callback counts positions from 0 and the button array from 1, so position 1 clicks
    // optMethod_[2]. click() is used because it emits clicked, which runs the handler; setChecked
    // would not.
    new ui::OptionStop(this, {optMethod_[1], optMethod_[2]}, [this](int i) { optMethod_[i + 1]->click(); });
    // Enter moves on as Tab does; it presses no button.
    ui::takeEnterAsTab(this);

    // Runs before the size is taken, since it may hide two of the rope kinds and so change the
    // size hint.
    Form_Load();
    setFixedSize(sizeHint());
    // Laid out in the desktop's font, it scrolls on a screen lower than it.
    ui::WindowScroll::fit(this, size());
}

// Creates a box wired to both mechanisms the window relies on: the event filter for focus and
// textChanged for the value. A box made without it would never update its member. The dialog is
// only the first parent; a box added to a group's layout is moved into that group.
QLineEdit* FSigmaWindow::makeBox(const char* name) {
    auto* box = new QLineEdit(this);
    box->setObjectName(QString::fromUtf8(name));
    box->setAutoFillBackground(true);
    box->installEventFilter(this);
    connect(box, &QLineEdit::textChanged, this, [this, box] { textChanged(box); });
    return box;
}

// Loads the conductor and ground wire from the first record of the table and sets the initial
// choices. With no open database, no record, a null ground wire type or a failed read, only the
// third rope kind is offered.
void FSigmaWindow::Form_Load() {
    setWindowTitle(nodeText_ + QStringLiteral(" - ") + state_.CurrentDocumentPath);
    bool haveData = false;
    try {
        if (state_.DocumentDatabase && state_.DocumentDatabase->isOpen()) {
            auto rs = state_.DocumentDatabase->openRecordset("基本资料", db::RecordsetType::Dynaset);
            if (rs->recordCount() > 0) {
                rs->moveFirst();
                if (!rs->value("地线型号").isNull()) {
                    const char* fields[] = {"导线型号", "导线截面积(mm2)", "导线每米自重(N)",
                                            "地线型号", "地线截面积(mm2)", "地线每米自重(N)"};
                    QString values[6];
                    // All six fields are read before the first label is written, so a read that
                    // throws half-way leaves the labels empty rather than partly filled.
                    for (int i = 0; i < 6; ++i) values[i] = qs(rs->value(fields[i]).toText());
                    for (int i = 0; i < 6; ++i) hidden_[i]->setText(values[i]);
                    haveData = true;
                }
            }
        }
    } catch (const std::exception&) {
        haveData = false;
    }
    if (!haveData) {
        optKind_[1]->hide();
        optKind_[2]->hide();
    }
    // setChecked does not emit clicked, so the handler is called by hand here and again for the
    // method below.
    optKind_[3]->setChecked(true);
    Option_线型_Click(3);
    optMethod_[1]->setChecked(true);
    // Through ClearStaleResults this also disables both conversion buttons, as neither quantity
    // has been given yet. They stay disabled until a stress, tension or sag is typed.
    Option_方法_Click(1);
}

void FSigmaWindow::showEvent(QShowEvent* event) {
    // The base class positions the dialog itself, so it has to run before the move below or it
    // would override that position.
    QDialog::showEvent(event);
    // A window can be shown more than once; focus and position are set the first time only, so a
    // place chosen by the user is kept.
    if (placed_) return;
    placed_ = true;
    // The window opens on its first box, so that the first keys typed go there.
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (qobject_cast<QLineEdit*>(w) && w->isVisibleTo(this) && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus) {
            w->setFocus(Qt::ActiveWindowFocusReason);
            break;
        }
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect g = screen->geometry();
        // Centred on screens higher than 600 pixels, otherwise put in the top left corner so that
        // the top edge stays visible. On a 1920 x 1080 screen a frame of 700 x 600 goes to (610,
        // 240).
        if (g.height() > 600)
            move(g.x() + (g.width() - frameGeometry().width()) / 2, g.y() + (g.height() - frameGeometry().height()) / 2);
        else
            move(g.topLeft());
    }
}

// Switches between a rope taken from the document (1 or 2) and one typed in (3). For 1 and 2 the
// boxes are hidden but still filled, because it is their text changes that load S_ and W_; the
// values are displayed in the captions instead.
void FSigmaWindow::Option_线型_Click(int index) {
    ropeKind_ = optKind_[index]->text();
    if (index == 1 || index == 2) {
        // First index of the rope's three entries in hidden_: 0 to 2 for the conductor, 3 to 5 for
        // the ground wire.
        const int base = index == 1 ? 0 : 3;
        check1_->hide();
        textS_->hide();
        textW_->hide();
        textG_->hide();
        labelType_->show();
        labelType_->setText(QStringLiteral("型号:") + hidden_[base]->text());
        labelS_->setText(QStringLiteral("截面积 S(mm2):") + hidden_[base + 1]->text());
        labelW_->setText(QStringLiteral("每米重 W(N/m):") + hidden_[base + 2]->text());
        // Must precede the division below: setting these two texts runs textChanged, which stores
        // S_ and W_ even though the boxes are hidden.
        textS_->setText(hidden_[base + 1]->text());
        textW_->setText(hidden_[base + 2]->text());
        QString gText;
        try {
            // With W = 10 N/m and S = 400 mm2 the load is 10 / 400 = 0.025, written with ten
            // decimals. A division that fails leaves the caption and the box without a value.
            gText = patterned(div(W_, S_), "0.0000000000");
        } catch (const ArithmeticError&) {
            gText.clear();
        }
        labelG_->setText(QStringLiteral("线比载 g(N/m mm2):") + gText);
        textG_->setText(gText);
        // Set directly as well, because a box that already holds the same text reports no change.
        g_ = numberOf(gText);
    } else {
        labelType_->hide();
        check1_->show();
        textS_->show();
        textW_->show();
        textG_->show();
        // The typed-in rope starts with the load derived from S and W. Checking the box from code
        // emits no clicked signal, hence the direct call that follows.
        check1_->setChecked(true);
        Check1_Click();
        labelType_->setText(QStringLiteral("型号:"));
        labelS_->setText(QStringLiteral("截面积 S(mm2):"));
        labelW_->setText(QStringLiteral("每米重 W(N/m):"));
        labelG_->setText(QStringLiteral("线比载 g(N/m mm2):"));
        textS_->clear();
        textW_->clear();
        textG_->clear();
    }
}

// Checked, the load comes from S and W and its box is only a greyed display; unchecked, the load
// is typed and the S and W boxes disappear. S_ and W_ keep their numbers while hidden.
void FSigmaWindow::Check1_Click() {
    if (check1_->isChecked()) {
        textG_->setEnabled(false);
        setBoxBackground(textG_, Grey);
        textS_->show();
        textW_->show();
    } else {
        textG_->setEnabled(true);
        setBoxBackground(textG_, WindowBackground());
        textS_->hide();
        textW_->hide();
        textG_->setFocus();
    }
}

void FSigmaWindow::Option_方法_Click(int index) {
    ClearStaleResults();
    // The caption itself is the stored choice. The conversions compare it with the literal "抛物线法"
    // and take the catenary for every other text, so a changed caption must be changed there too.
    calcMethod_ = optMethod_[index]->text();
}

// Empties what no longer fits the input. After a sag was computed from a stress, stressGiven_ is
// set: the stress and its button stay, the sag goes. After the reverse conversion it is the other
// way round. Until one conversion has succeeded both flags are false, and both boxes are emptied
// and both buttons disabled.
void FSigmaWindow::ClearStaleResults() {
    if (!sagGiven_) {
        textF_->clear();
        comSigma_->setEnabled(false);
    }
    if (!stressGiven_) {
        textSigma_->clear();
        comF_->setEnabled(false);
    }
    // Cleared in either case, since a tension kept here could belong to an old area; Com_f_Click
    // works it out again from the stress.
    textTension_->clear();
}

// Derives g = W / S whenever either changes. Writing the box runs textChanged for it, so g_ ends
// as the displayed ten-decimal value rather than the full quotient. A failed division leaves the
// box empty and g_ at 0, which both sag conversions refuse.
void FSigmaWindow::UpdateSpecificLoad() {
    try {
        g_ = div(W_, S_);
        textG_->setText(patterned(g_, "0.0000000000"));
    } catch (const ArithmeticError&) {
        textG_->clear();
        g_ = 0;
    }
}

// Called for typing and for setText or clear from the code alike, so it can re-enter itself. The
// nesting ends because the stress, tension and sag branches clear other boxes only while their own
// editing flag is up.
void FSigmaWindow::textChanged(QLineEdit* box) {
    const double v = numberOf(box->text());
    // An input of the problem has changed: old results are dropped first, then the number is
    // stored and the load derived from it.
    if (box == textS_ || box == textW_) {
        ClearStaleResults();
        (box == textS_ ? S_ : W_) = v;
        UpdateSpecificLoad();
    } else if (box == textG_ || box == textL_ || box == textH_) {
        ClearStaleResults();
        (box == textG_ ? g_ : box == textL_ ? L_ : h_) = v;
    } else if (box == textSigma_) {
        // Typing a stress makes it the starting quantity: sag and tension are emptied, and only
        // the conversion to a sag is enabled. When the code writes this box the flag is down and
        // just the number is stored.
        if (editingStress_) {
            textF_->clear();
            textTension_->clear();
            comF_->setEnabled(true);
            comSigma_->setEnabled(false);
        }
        sigma_ = numberOf(textSigma_->text());
    } else if (box == textTension_) {
        if (editingTension_) {
            textF_->clear();
            textSigma_->clear();
            comF_->setEnabled(true);
            comSigma_->setEnabled(false);
        }
        H_ = numberOf(textTension_->text());
    } else if (box == textF_) {
        if (editingSag_) {
            // Lowered before the stress box is cleared: that clear re-enters this method, and with
            // the flag up it would wipe the sag being typed and swap the enabled buttons back.
            editingStress_ = false;
            textSigma_->clear();
            textTension_->clear();
            comF_->setEnabled(false);
            comSigma_->setEnabled(true);
        }
        f_ = numberOf(textF_->text());
    }
}

// Computes the sag from the stress, or from the tension when no stress is present. Checks run in
// order and stop at the first missing value, which gets the focus where a box is named.
void FSigmaWindow::Com_f_Click() {
    auto missing = [this](const QString& text, QLineEdit* focus) {
        ui::msgBox(this, text, ui::Icon::Information, ui::Buttons::Ok, QStringLiteral("缺参数"));
        if (focus) focus->setFocus();
    };
    // No box is given the focus here, since the load box may be hidden or disabled.
    if (g_ == 0) return missing(QStringLiteral(" 请先输入(或计算): 导线比载 g(N/m mm2) "), nullptr);
    if (L_ == 0) return missing(QStringLiteral(" 请输入: 档距 L(m) "), textL_);
    if (sigma_ == 0 && H_ == 0) return missing(QStringLiteral(" 请输入: 水平应力σ 或 水平张力 H "), textSigma_);
    try {
        // A stress takes precedence over a tension: H is overwritten from it, so 50 MPa on 300 mm2
        // gives 15000 N. Only with no stress is the area used the other way, 15000 / 300 = 50.
        if (sigma_ != 0) {
            H_ = finite(sigma_ * S_);
            textTension_->setText(magnitude(patterned(H_, "0.000000")));
        } else {
            sigma_ = div(H_, S_);
            // Writing the box makes textChanged read sigma_ back, so the sag below is computed
            // from the stress as displayed.
            textSigma_->setText(magnitude(patterned(sigma_, "0.000000")));
        }
        const SagMethod method = calcMethod_ == QStringLiteral("抛物线法") ? SagMethod::Parabola : SagMethod::Catenary;
        f_ = SagFromStress(method, g_, L_, h_, sigma_);
        textF_->setText(magnitude(patterned(f_, "0.000#######")));
        // Set only after the computation has succeeded; a failure jumps past these lines and
        // leaves the flags as they were. Both directions are then open, so the sag just found can
        // be converted back.
        stressGiven_ = true;
        sagGiven_ = false;
        comSigma_->setEnabled(true);
    } catch (const ArithmeticError&) {
        ui::msgBox(this, QStringLiteral(" 无法继续计算 "), ui::Icon::Information);
        textF_->clear();
    }
}

// The reverse of Com_f_Click: finds the stress that gives the entered sag, then the tension from
// it. With the same load and span checks, it needs a non-zero sag.
void FSigmaWindow::Com_σ_Click() {
    auto missing = [this](const QString& text, QLineEdit* focus) {
        ui::msgBox(this, text, ui::Icon::Information, ui::Buttons::Ok, QStringLiteral("缺参数"));
        if (focus) focus->setFocus();
    };
    if (g_ == 0) return missing(QStringLiteral(" 请先输入(或计算): 导线比载 g(N/m mm2) "), nullptr);
    if (L_ == 0) return missing(QStringLiteral(" 请输入: 档距 L(m) "), textL_);
    if (f_ == 0) return missing(QStringLiteral(" 请输入: 弛度 f(m) "), textF_);
    try {
        const SagMethod method = calcMethod_ == QStringLiteral("抛物线法") ? SagMethod::Parabola : SagMethod::Catenary;
        const std::optional<double> solved = StressFromSag(method, g_, L_, h_, f_);
        if (!solved) ui::msgBox(this, QStringLiteral("方程无解！"), ui::Icon::None, ui::Buttons::Ok);
        // No solution becomes 0 and skips the block below, so after the message the boxes, flags
        // and buttons remain as they were.
        const double sigma = solved.value_or(0);
        if (sigma != 0) {
            // Held in locals, and both texts are made before a box is touched. The members sigma_
            // and H_ receive their values when the boxes are set, through textChanged.
            const double H = finite(sigma * S_);
            const QString sigmaText = magnitude(patterned(sigma, "0.000000"));
            const QString tensionText = magnitude(patterned(H, "0.000000"));
            textSigma_->setText(sigmaText);
            textTension_->setText(tensionText);
            sagGiven_ = true;
            stressGiven_ = false;
            comF_->setEnabled(true);
        }
    } catch (const ArithmeticError&) {
        ui::msgBox(this, QStringLiteral(" 无法继续计算 "), ui::Icon::Information);
        textSigma_->clear();
    }
}

// Plain conversion H = S x σ for the arrow button, for example 300 x 50 = 15000. It needs no load
// or span and leaves the stressGiven_ and sagGiven_ flags alone.
void FSigmaWindow::Com_σH_Click() {
    auto missing = [this](const QString& text, QLineEdit* focus) {
        ui::msgBox(this, text, ui::Icon::Information, ui::Buttons::Ok, QStringLiteral("缺参数"));
        focus->setFocus();
    };
    if (S_ == 0) return missing(QStringLiteral(" 请输入: 截面积 S(mm2) "), textS_);
    if (sigma_ == 0) return missing(QStringLiteral(" 请输入: 水平应力σ(MPa) "), textSigma_);
    try {
        H_ = finite(S_ * sigma_);
        textTension_->setText(patterned(H_, "0.0#####"));
    } catch (const ArithmeticError&) {
        textTension_->clear();
    }
}

// The inverse, σ = H / S, so 15000 N on 300 mm2 gives 50 MPa. An area of 0 is refused before the
// division.
void FSigmaWindow::Com_Hσ_Click() {
    auto missing = [this](const QString& text, QLineEdit* focus) {
        ui::msgBox(this, text, ui::Icon::Information, ui::Buttons::Ok, QStringLiteral("缺参数"));
        focus->setFocus();
    };
    if (S_ == 0) return missing(QStringLiteral(" 请输入: 截面积 S(mm2) "), textS_);
    if (H_ == 0) return missing(QStringLiteral(" 请输入: 水平张力 H(N) "), textTension_);
    try {
        sigma_ = div(H_, S_);
        textSigma_->setText(patterned(sigma_, "0.0#####"));
    } catch (const ArithmeticError&) {
        textSigma_->clear();
    }
}

// Stress and tension share the one letter at the support. Area, weight and load have none in the
// picture, so callers must expect null.
QLabel* FSigmaWindow::symbolFor(QLineEdit* box) const {
    if (box == textSigma_ || box == textTension_) return symSigma_;
    if (box == textF_) return symF_;
    if (box == textL_) return symL_;
    if (box == textH_) return symH_;
    return nullptr;
}

void FSigmaWindow::setSymbolColour(QLabel* label, bool editing) {
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, editing ? Red : Blue);
    label->setPalette(pal);
}

void FSigmaWindow::setBoxBackground(QLineEdit* box, const QColor& colour) {
    QPalette pal = box->palette();
    // The disabled group is included because the load box is greyed exactly while it is disabled
    // and then paints with that group.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) pal.setColor(group, QPalette::Base, colour);
    box->setPalette(pal);
}

void FSigmaWindow::showHelp() { help::showTopic(this, HelpContextId); }

void FSigmaWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        showHelp();
        event->accept();
        return;
    }
    // Other keys keep the dialog's standard handling, such as Esc closing it.
    QDialog::keyPressEvent(event);
}

// Watches the focus of the boxes made by makeBox: it keeps the editing flags, tidies the text on
// leaving, and colours the box and its letter in the picture.
bool FSigmaWindow::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        const bool in = event->type() == QEvent::FocusIn;
        if (in) {
            if (box == textSigma_) editingStress_ = true;
            if (box == textTension_) editingTension_ = true;
            if (box == textF_) editingSag_ = true;
        } else {
            const QString formatted = magnitude(box->text());
            // Done while the editing flag is still up, so a text altered by the tidying is treated
            // as typed. An unaltered text is not set again, which would move the cursor and drop
            // the undo history.
            if (formatted != box->text()) box->setText(formatted);
            if (box == textSigma_) editingStress_ = false;
            if (box == textTension_) editingTension_ = false;
            if (box == textF_) editingSag_ = false;
        }
        // A disabled load box keeps the grey given by Check1_Click.
        if (box != textG_ || textG_->isEnabled()) setBoxBackground(box, in ? TooltipBackground() : WindowBackground());
        if (QLabel* sym = symbolFor(box)) setSymbolColour(sym, in);
    }
    // The base class lets the event through; swallowing it would keep the box from taking or
    // losing the focus properly.
    return QDialog::eventFilter(watched, event);
}

}  // namespace kesta::common
