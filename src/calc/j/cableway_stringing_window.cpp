/*
 * Lays out a two-page input form with a sketch of the crossing, runs the cableway computation on
 * it and moves its contents to and from a record. The first page must pass CheckPageOne before the
 * second, which carries the calculate button, is shown. validate and compute each gather the boxes
 * afresh through inputs(), so the widgets stay the one source of the numbers. Three values live
 * beside the widgets: the accepted voltage text, its allowed clearance and the unrounded clearance
 * last computed. They let a new voltage recolour a result without another calculation.
 */
#include "calc/j/cableway_stringing_window.h"

#include <QLayout>
#include <QPainter>
#include <QPainterPath>

#include "calc/framework/bottom_bar.h"
#include "calc/framework/qt_text.h"
#include "calc/framework/sketch_arrows.h"
#include "calc/j/j_windows_cableway.h"
#include "platform/db/recordset.h"
#include "platform/numbers/number_text.h"
#include "session/app_state.h"

namespace kesta::calc::j {

namespace cs = cableway_stringing;

namespace {

const QColor Black(0, 0, 0);
const QColor Red(255, 0, 0);

constexpr int InputMaxLength = 8;

// One input box: its caption (the record field and ":"), whether it keeps its sign, and its
// dimension labels on the line sketch (index 0) and on the river sketch (index 1).
struct InputDef {
    const char* name;
    // Serves as the record's field name and, with a colon, as the caption, so rewording a caption
    // also changes the field that prefill and writeFields address.
    const char* field;
    bool isSigned;
    const char* label;   // "" for none
    bool onBothSketches;  // Label_<symbol>(0) and (1); else one label on the line sketch
};

// The order is that of the rows on the page. None of these boxes keeps a sign; which end is
// higher, and so the sign of h, comes from the option buttons.
const InputDef PageOneInputs[] = {
    {"Text_L", "档距 l(m)", false, "Label_L", true},
    {"Text_h", "高差 h(m)", false, "Label_H", true},
    {"Text_x", "跨越物与A点距离 X(m)", false, "Label_x", false},
    {"Text_Y跨", "跨越物与A点高差 Y跨(m)", false, "Label_Y跨", true},
    {"Text_Y盘", "放线盘与悬挂点高差 Y盘(m)", false, "Label_Y盘", true},
    {"Text_δ", "特殊滑车的长度 δ(m)", false, "Label_δ", true},
    {"Text_b", "滑车间距 b(m)", false, "Label_b", true},
};

// buildPageTwo puts the first eight entries in the left column and the rest in the right, so
// inserting an entry shifts the split. Only the two temperatures may be negative.
const InputDef PageTwoInputs[] = {
    {"Text_W线", "架空线每米重 W1(N/m)", false, "", false},
    {"Text_W承", "承载索每米重 W承(N/m)", false, "", false},
    {"Text_W牵", "牵引绳每米重 W牵(N/m)", false, "", false},
    {"Text_W尼", "尼龙绳每米重 W尼(N/m)", false, "", false},
    {"Text_W随", "随带绳每米重 W随(N/m)", false, "", false},
    {"Text_E承", "承载索弹性模量 E(kN/mm2)", false, "", false},
    {"Text_S承", "承载索截面面积 S(mm2)", false, "", false},
    {"Text_α承", "承载索线膨胀系数 α(1/℃)", false, "", false},
    {"Text_P尾", "架空线尾端放线水平张力 P尾(kN)", false, "", false},
    {"Text_H0", "承载索架设时的水平张力 H0(kN)", false, "", false},
    {"Text_T0", "承载索架设时的温度 t0(℃)", true, "", false},
    {"Text_T", "承载索放线时的温度 t(℃)", true, "", false},
    {"Text_q", "单个滑车及附件总重 Q(N)", false, "", false},
    {"Text_T承", "承载索破断张力 T承(kN)", false, "", false},
    {"Text_T牵", "牵引索破断张力 T牵(kN)", false, "", false},
};

// Where a dimension label stands on the sketch (pixels of the 440 × 300 sketch).
struct LabelPlace {
    // The object name of the label. For a symbol on both sketches it carries the suffix "(0)" or
    // "(1)", by which buildPageOne finds it again.
    const char* label;
    const char* text;
    int x, y;
};

// The line sketch and the river sketch; the river has no X.
const LabelPlace LineLabels[] = {
    {"Label_L(0)", "L", 216, 4},     {"Label_H(0)", "h", 424, 44},  {"Label_x", "X", 146, 276},
    {"Label_Y跨(0)", "Y跨", 286, 150}, {"Label_Y盘(0)", "Y盘", 4, 160}, {"Label_δ(0)", "δ", 400, 70},
    {"Label_b(0)", "b", 196, 162},
};
const LabelPlace RiverLabels[] = {
    {"Label_L(1)", "l", 216, 4},     {"Label_H(1)", "h", 424, 44},  {"Label_Y跨(1)", "Y跨", 286, 150},
    {"Label_Y盘(1)", "Y盘", 4, 160}, {"Label_δ(1)", "δ", 400, 70},  {"Label_b(1)", "b", 196, 162},
};

struct ResultDef {
    const char* name;
    const char* field;
    const char* allowedName;
    const char* allowedCaption;
};

// The order is fixed: buildResults assigns its members by row, and compute, clearOwn and prefill
// use the indexes 0 to 2 directly.
const ResultDef Results[] = {
    {"Text_Δmin", "架空线与跨越物最小间距 Δmin(m)", "Label_间距", "Δmin允许最小值(m):"},
    {"Text_Hmax", "承载索最大水平张力 Hmax(kN)", "Label_Hmax", "Hmax允许最大值(kN):"},
    {"Text_p", "牵引索最大张力 P(kN)", "Label_p", "P允许最大值(kN):"},
};

QString shown(double v) { return q(common::FormatPattern(v, "####0.000")); }

}  // namespace

// ---- the sketches -------------------------------------------------------------------------------

CablewaySketch::CablewaySketch(QWidget* parent, bool river) : QWidget(parent), river_(river) {
    setObjectName(river ? "Picture_河" : "Picture_塔");
}

// The picture is schematic and does not follow the inputs. Its coordinates are fixed pixels that
// belong with the label places in LineLabels and RiverLabels, so a moved dimension needs its label
// moved too.
void CablewaySketch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    drawSketchFrame(p, *this);
    const QColor ink(0, 0, 0);
    const QPen thin(QColor(90, 90, 90), 1);
    const QPen dotted(QColor(90, 90, 90), 1, Qt::DotLine);
    const double ground = 262;
    const QPointF a(40, 74), b(400, 44);  // the suspension points: A, the paying-out end, lower
    // The ground, the two supports of the carrier rope.
    p.setPen(QPen(QColor(110, 110, 110), 1));
    p.drawLine(QPointF(8, ground), QPointF(432, ground));
    p.setPen(QPen(QColor(60, 60, 60), 2));
    p.drawLine(QPointF(a.x(), ground), a);
    p.drawLine(QPointF(a.x() - 14, ground), a);
    p.drawLine(QPointF(b.x(), ground), b);
    p.drawLine(QPointF(b.x() + 14, ground), b);
    // The carrier rope sagging from A to B.
    p.setPen(QPen(ink, 1.6));
    // The curve is pulled towards this point without touching it: halfway along it is at y = 74 /
    // 4 + 176 / 2 + 44 / 4 = 117.5.
    const QPointF control(220, 176);
    QPainterPath carrier(a);
    carrier.quadTo(control, b);
    p.drawPath(carrier);
    // The special pulleys at spacing b, each of length δ, and the overhead line through them.
    const double δ = 14;
    QPainterPath line;
    bool first = true;
    // The positions run from 1/9 to 8/9 of the path, which keeps the pulleys off both supports.
    for (int i = 1; i <= 8; ++i) {
        const double t = i / 9.0;
        const QPointF top = carrier.pointAtPercent(t);
        const QPointF bottom = top + QPointF(0, δ);
        p.setPen(QPen(ink, 1));
        p.drawLine(top, bottom);
        p.setBrush(QColor(255, 255, 255));
        p.drawEllipse(bottom, 3, 3);
        // Without this reset the conductor path and the drum circles drawn later would be filled
        // with white.
        p.setBrush(Qt::NoBrush);
        // The path needs a moveTo for its first point; a lineTo on an empty path would draw from
        // the origin of the sketch.
        if (first) line.moveTo(bottom + QPointF(0, 3));
        else line.lineTo(bottom + QPointF(0, 3));
        first = false;
    }
    // The overhead line: from the drum below A up to the first pulley, then through the pulleys.
    const QPointF drum(40, ground - 14);
    p.setPen(QPen(QColor(0, 0, 160), 1.4));
    QPainterPath conductor(drum + QPointF(10, 0));
    conductor.lineTo(a + QPointF(6, δ));
    // connectPath adds the stretch from the point beside A to the first pulley, where addPath
    // would leave a gap.
    conductor.connectPath(line);
    p.drawPath(conductor);
    p.setPen(QPen(ink, 1.2));
    p.drawEllipse(drum, 12, 12);
    p.drawEllipse(drum, 3, 3);
    // The crossed object.
    if (river_) {
        p.setPen(QPen(QColor(0, 90, 200), 1.2));
        for (int row = 0; row < 3; ++row) {
            // Ten arcs of 20 pixels take each wave from x = 120 to x = 320, and the rows lie 7
            // pixels apart.
            QPainterPath wave(QPointF(120, ground - 22 + row * 7));
            for (int k = 0; k < 10; ++k)
                wave.quadTo(QPointF(130 + k * 20, ground - 26 + row * 7), QPointF(140 + k * 20, ground - 22 + row * 7));
            p.drawPath(wave);
        }
    } else {
        const double tx = 270, top = 196;
        p.setPen(QPen(QColor(60, 60, 60), 1.4));
        QPainterPath tower;
        tower.moveTo(tx - 10, ground);
        tower.lineTo(tx - 2, top);
        tower.lineTo(tx + 2, top);
        tower.lineTo(tx + 10, ground);
        p.drawPath(tower);
        p.drawLine(QPointF(tx - 18, top + 8), QPointF(tx + 18, top + 8));
        // X along the ground from A.
        p.setPen(thin);
        drawDimensionArrows(p, QPointF(a.x(), 282), QPointF(tx, 282));
    }
    // For the line sketch this repeats the tower's top of 196, and for the river the height of the
    // uppermost wave's control points. Both must follow a change of the shapes above.
    const double objectTop = river_ ? ground - 26 : 196;
    // L above the span, h at B, Y跨 from A's level down to the crossed object, Y盘 from the drum
    // up to A, δ at B, b between two pulleys.
    p.setPen(dotted);
    // The level of A is drawn across to the right edge because h and Y跨 are both measured from it.
    p.drawLine(a, QPointF(430, a.y()));
    p.drawLine(QPointF(a.x(), a.y()), QPointF(a.x(), 16));
    p.drawLine(QPointF(b.x(), b.y()), QPointF(b.x(), 16));
    p.drawLine(QPointF(262, objectTop), QPointF(306, objectTop));
    p.setPen(thin);
    drawDimensionArrows(p, QPointF(a.x(), 22), QPointF(b.x(), 22));
    drawDimensionArrows(p, QPointF(420, a.y()), QPointF(420, b.y()));
    drawDimensionArrows(p, QPointF(296, a.y()), QPointF(296, objectTop));
    drawDimensionArrows(p, QPointF(22, drum.y()), QPointF(22, a.y()));
    const QPointF lastTop = carrier.pointAtPercent(8 / 9.0);
    drawDimensionArrows(p, QPointF(lastTop.x() + 10, lastTop.y()), QPointF(lastTop.x() + 10, lastTop.y() + δ), 4, 2);
    const QPointF p4 = carrier.pointAtPercent(4 / 9.0), p5 = carrier.pointAtPercent(5 / 9.0);
    drawDimensionArrows(p, QPointF(p4.x(), 176), QPointF(p5.x(), 176), 4, 2);
    // The ends and the caption.
    p.setPen(ink);
    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(a.x() + 6, a.y() - 22, 20, 18), Qt::AlignCenter, "A");
    p.drawText(QRectF(b.x() - 24, b.y() - 22, 20, 18), Qt::AlignCenter, "B");
    // Back to the widget's own font, since only the letters of the two ends are bold.
    p.setFont(font());
    p.drawText(QRectF(60, 206, 190, 18), Qt::AlignCenter, "A为放线端, B为紧线端");
}

// ---- the window ---------------------------------------------------------------------------------

CablewayStringingWindow::CablewayStringingWindow(AppState& state, MainWindowLink& main)
    : CalcWindow(state, main, tracedWindowSpec("FormJ5", "索道法放线计算", HelpContextId)) {}

// Looks through the inputs of both pages. The callers use the pointer without a test, so a name
// must be one of the two input tables and the pages must have been built.
InputBox* CablewayStringingWindow::box(const QString& name) const {
    for (InputBox* b : inputs_)
        if (b->objectName() == name) return b;
    return nullptr;
}

// The pages come first because the build functions parent their controls to them. The buttons are
// moved once the pages are filled, and the first page is brought up at the end.
void CablewayStringingWindow::setupOwn() {
    placePixels(identifierLabel(), 16, 13, 40, 20);
    placePixels(identifierBox(), 58, 10, 150, 24);
    for (QWidget** page : {&page1_, &page2_}) {
        *page = new QWidget(this);
        placePixels(*page, 8, 46, 782, 330);
    }
    page1_->setObjectName("Picture1");
    page2_->setObjectName("Picture2");
    addPage(page1_);
    addPage(page2_);
    buildPageOne();
    buildPageTwo();
    buildResults();
    // The calculate button moves to page two with a fixed place, so the panel's layout must no
    // longer arrange it.
    if (QLayout* column = commandPanel()->layout()) column->removeWidget(calculateButton());
    BottomBar bar;
    bar.abandonLeft = 180;
    bar.saveLeft = 8100;
    bar.top = 7260;
    bar.showButtons = true;
    PlaceBottomBar(*this, bar);
    calculateButton()->setParent(page2_);
    // A larger minimum height would keep the button from taking the 30 pixels given next.
    calculateButton()->setMinimumHeight(0);
    placePixels(calculateButton(), 500, 284, 120, 30);
    // Qt hides a widget when setParent moves it, so it has to be shown again; it then appears and
    // disappears with page two.
    calculateButton()->show();
    PlaceHelpPicture(*this, 11400, 150);
    // Hidden only after the calculate button has left the panel, which would otherwise hide the
    // button with it.
    commandPanel()->hide();
    showPage(1);
}

void CablewayStringingWindow::buildPageOne() {
    // The crossing kind in its own panel, the high end beside it.
    auto* kindPanel = new QWidget(page1_);
    kindPanel->setObjectName("Picture3");
    placePixels(kindPanel, 4, 2, 220, 26);
    auto* kindCaption = addLabel("跨越物:", "Label_跨越物");
    kindCaption->setParent(kindPanel);
    placePixels(kindCaption, 4, 4, 50, 20);
    // The order gives the index that Option_跨越_Click tests: 1 is the river, 2 the power line.
    crossing_ = addOptions("Option_跨越", {cs::River, cs::PowerLine}, [this](int index) { Option_跨越_Click(index); });
    for (int i = 1; i <= 2; ++i) {
        crossing_->button(i)->setParent(kindPanel);
        placePixels(crossing_->button(i), 60 + (i - 1) * 70, 3, 64, 20);
    }
    auto* endCaption = addLabel("两端悬挂点高低:", "Label_高低");
    endCaption->setParent(page1_);
    placePixels(endCaption, 244, 6, 100, 20);
    highEnd_ = addOptions("Option_高低", {cs::AHigher, cs::BHigher});
    for (int i = 1; i <= 2; ++i) {
        highEnd_->button(i)->setParent(page1_);
        placePixels(highEnd_->button(i), 346 + (i - 1) * 100, 5, 96, 20);
    }

    // The two sketches at the same place.
    lineSketch_ = new CablewaySketch(page1_, false);
    riverSketch_ = new CablewaySketch(page1_, true);
    for (CablewaySketch* s : {lineSketch_, riverSketch_}) placePixels(s, 4, 30, 440, 296);
    // As children of a sketch the labels appear and vanish with it, and their places count from
    // its top left corner. adjustSize fits each label to its text before it is moved.
    const auto putLabels = [this](QWidget* sketch, const auto& places) {
        for (const LabelPlace& l : places) {
            QLabel* label = addSketchLabel(l.label, l.text);
            label->setParent(sketch);
            label->adjustSize();
            label->move(l.x, l.y);
        }
    };
    // The labels must be on the sketches before the loop over PageOneInputs looks them up with
    // findChild.
    putLabels(lineSketch_, LineLabels);
    putLabels(riverSketch_, RiverLabels);
    // Until a crossing kind is chosen the line sketch stands, with the line's controls.
    riverSketch_->hide();

    // The column of captions and boxes at the right, the voltage list after h.
    int row = 0;
    // Captures row by reference, so each call gives the top of the current row: 34 for the first,
    // 34 + 2 * 32 = 98 for the voltage list.
    const auto rowTop = [&row] { return 34 + row * 32; };
    for (const InputDef& d : PageOneInputs) {
        // The voltage list has no InputDef of its own; it is slipped in before the X box and takes
        // a row, which puts X in the fourth row at 130.
        if (QString(d.name) == "Text_x") {
            voltageLabel_ = addLabel("被跨越线路电压(kV):", "Label_电压");
            voltageLabel_->setParent(page1_);
            placePixels(voltageLabel_, 456, rowTop() + 3, 196, 20);
            QStringList entries;
            // Taking the entries from Voltages() keeps the list's texts equal to those that
            // AllowedClearanceOf looks up.
            for (const std::string& v : cs::Voltages()) entries << q(v);
            voltage_ = new ChoiceList(page1_, entries);
            voltage_->setObjectName("Combo_电压");
            voltage_->onClick = [this] { Combo_电压_Click(); };
            addTabStop(voltage_);
            placePixels(voltage_, 656, rowTop(), 112, 24);
            ++row;
        }
        InputBox* b = addInput(d.name, InputMaxLength, d.isSigned);
        b->setParent(page1_);
        inputs_.push_back(b);
        QLabel* caption = addLabel(QString(d.field) + ":", QString(d.name) == "Text_x" ? "Label_跨越X" : QString("Label") + d.name);
        caption->setParent(page1_);
        // Kept because a river hides this caption along with its box.
        if (QString(d.name) == "Text_x") xLabel_ = caption;
        placePixels(caption, 456, rowTop() + 3, 196, 20);
        placePixels(b, 656, rowTop(), 112, 24);
        QList<QLabel*> labels;
        if (d.onBothSketches) {
            // One box serves a label on each sketch, line sketch first, so both show the same
            // input whichever sketch is up.
            labels << lineSketch_->findChild<QLabel*>(QString(d.label) + "(0)")
                   << riverSketch_->findChild<QLabel*>(QString(d.label) + "(1)");
        } else {
            labels << lineSketch_->findChild<QLabel*>(d.label);
        }
        bindSketchLabels(b, labels);
        ++row;
    }
    next_ = new QPushButton("下一步 >>", page1_);
    next_->setObjectName("Cmd下一步");
    placePixels(next_, 656, 296, 112, 30);
    connectButton(next_, [this] { Cmd下一步_Click(); });
    addTabStop(next_);
}

// The columns differ in caption width. The tenth entry, i = 9, goes to the right column in row 1:
// its caption starts at x = 404 and its box at 404 + 250 + 4 = 658, y = 46.
void CablewayStringingWindow::buildPageTwo() {
    int i = 0;
    for (const InputDef& d : PageTwoInputs) {
        const bool left = i < 8;
        const int row = left ? i : i - 8;
        const int x = left ? 16 : 404;
        const int captionWidth = left ? 200 : 250;
        InputBox* b = addInput(d.name, InputMaxLength, d.isSigned);
        b->setParent(page2_);
        inputs_.push_back(b);
        QLabel* caption = addLabel(QString(d.field) + ":", QString("Label") + d.name);
        caption->setParent(page2_);
        placePixels(caption, x, 14 + row * 32 + 3, captionWidth, 20);
        placePixels(b, x + captionWidth + 4, 14 + row * 32, 100, 24);
        ++i;
    }
    back_ = new QPushButton("<< 上一步", page2_);
    back_->setObjectName("Cmd上一步");
    placePixels(back_, 640, 284, 120, 30);
    // No tab stop is added here; placeBackButtonInTabOrder links the button in later.
    connectButton(back_, [this] { Cmd上一步_Click(); });
}

// The results are placed on the window below the pages, which end at 46 + 330 = 376, and so stay
// in view while the pages change.
void CablewayStringingWindow::buildResults() {
    int row = 0;
    for (const ResultDef& d : Results) {
        const int y = 388 + row * 30;
        placePixels(addLabel(QString(d.field) + ":", QString("Label") + d.name), 40, y + 3, 230, 20);
        QLineEdit* r = addResult(d.name);
        placePixels(r, 274, y, 120, 24);
        QLabel* allowed = addLabel(d.allowedCaption, d.allowedName);
        placePixels(allowed, 412, y + 3, 300, 20);
        // The row number ties each table entry to its members, which compute and clearOwn then use
        // without a lookup.
        if (row == 0) clearance_ = r, clearanceAllowed_ = allowed;
        if (row == 1) tension_ = r, tensionAllowed_ = allowed;
        if (row == 2) pull_ = r, pullAllowed_ = allowed;
        ++row;
    }
}

// Puts the back button between the calculate button and the save button. It needs all three to
// exist, so the registration calls it after Form_Load.
void CablewayStringingWindow::placeBackButtonInTabOrder() {
    QWidget::setTabOrder(calculateButton(), back_);
    QWidget::setTabOrder(back_, saveButton(2));
}

// Both pages fill the same rectangle, so one must be hidden when the other shows. A number other
// than 1 or 2 would hide both.
void CablewayStringingWindow::showPage(int page) {
    page2_->setVisible(page == 2);
    page1_->setVisible(page == 1);
}

// ---- handlers -----------------------------------------------------------------------------------

QString CablewayStringingWindow::crossingKind() const { return crossing_->chosenCaption(); }

// Switches the sketch and the controls that only a power line needs. Hiding does not empty them:
// Compute ignores X and the allowed clearance for a river, and writeFields stores nulls in their
// place.
void CablewayStringingWindow::Option_跨越_Click(int index) {
    // Clear has run.
    showPage(1);
    const bool river = index == 1;
    riverSketch_->setVisible(river);
    lineSketch_->setVisible(!river);
    for (QWidget* w : {static_cast<QWidget*>(xLabel_), static_cast<QWidget*>(box("Text_x")),
                       static_cast<QWidget*>(voltageLabel_), static_cast<QWidget*>(voltage_),
                       static_cast<QWidget*>(clearanceAllowed_)})
        w->setVisible(!river);
}

void CablewayStringingWindow::Combo_电压_Click() {
    // No Clear: the results and the save buttons stay.
    const QString chosen = voltage_->chosenText();
    const std::optional<float> allowed = cs::AllowedClearanceOf(s8(chosen));
    // A text that is no entry leaves the previous voltage and its limit in force.
    if (!allowed) return;
    // The text and the limit are set together, so what pageOne checks and what inputs() hands to
    // Compute belong to the same choice.
    voltageText_ = chosen;
    allowedClearance_ = *allowed;
    clearanceAllowed_->setText(q(cs::ClearanceCaption(allowedClearance_)));
    // The shown clearance stands but its limit has changed: 3.8 m is black at 22-44kV, allowed 3.5
    // m, and turns red at 60-110kV, allowed 4.0 m.
    colourClearance();
}

void CablewayStringingWindow::colourClearance() {
    // Without a computed or loaded clearance there is nothing to colour.
    if (!shownClearance_) return;
    // The same choice of limit as in Compute, 0 for a river; the two must agree, or a click on the
    // voltage would colour a result differently from the calculation.
    const float allowed = crossingKind() == cs::PowerLine ? allowedClearance_ : 0.0f;
    setBoxTextColour(clearance_, cs::ClearanceBelow(*shownClearance_, allowed) ? Red : Black);
}

// Gathers the first page for both users: the next button reads the boxes through shownValue(), the
// calculation through value().
cs::PageOne CablewayStringingWindow::pageOne(bool shownNumbers) const {
    const auto v = [&](const char* name) { return shownNumbers ? box(name)->shownValue() : box(name)->value(); };
    cs::PageOne p;
    p.crossingKind = s8(crossingKind());
    p.highEnd = s8(highEnd_->chosenCaption());
    p.voltage = s8(voltageText_);
    p.L = v("Text_L"), p.h = v("Text_h"), p.X = v("Text_x"), p.Y跨 = v("Text_Y跨"), p.Y盘 = v("Text_Y盘");
    p.δ = v("Text_δ"), p.b = v("Text_b");
    // Tells an empty box from a typed 0, which is a valid level span.
    p.hEmpty = !box("Text_h")->holdsNumber();
    return p;
}

// On a failure the first page stays up; nothing is calculated here.
void CablewayStringingWindow::Cmd下一步_Click() {
    if (const auto failure = cs::CheckPageOne(pageOne(true))) {
        showFailure(*failure);
        return;
    }
    showPage(2);
}

void CablewayStringingWindow::Cmd上一步_Click() { showPage(1); }

// The flags go along because these four inputs may be 0, and the number alone would not show
// whether the box was filled.
cs::Inputs CablewayStringingWindow::inputs() const {
    const auto v = [this](const char* name) { return box(name)->value(); };
    const auto empty = [this](const char* name) { return !box(name)->holdsNumber(); };
    cs::Inputs in;
    in.page = pageOne(false);
    in.W1 = v("Text_W线"), in.W承 = v("Text_W承"), in.W牵 = v("Text_W牵"), in.W尼 = v("Text_W尼");
    in.W随 = v("Text_W随"), in.E = v("Text_E承"), in.S = v("Text_S承"), in.α = v("Text_α承");
    in.P尾 = v("Text_P尾"), in.H0 = v("Text_H0"), in.t0 = v("Text_T0"), in.t = v("Text_T"), in.Q = v("Text_q");
    in.T承 = v("Text_T承"), in.T牵 = v("Text_T牵");
    in.W尼Empty = empty("Text_W尼"), in.W随Empty = empty("Text_W随");
    in.t0Empty = empty("Text_T0"), in.tEmpty = empty("Text_T");
    in.allowedClearance = allowedClearance_;
    return in;
}

bool CablewayStringingWindow::validate() {
    if (const auto failure = cs::Check(inputs())) {
        showFailure(*failure);
        return false;
    }
    return true;
}

// Reads the boxes again, runs the computation and fills the results, each red when beyond its
// limit. It relies on validate for complete inputs.
void CablewayStringingWindow::compute() {
    std::vector<std::string> trace;
    const cs::Outcome out = cs::Compute(inputs(), trace);
    // Thrown before a result box is touched; the trace collected so far is dropped with it.
    if (out.stop) throw CalcStop{q(out.stop->message), q(out.stop->title), out.stop->style, nullptr};
    const cs::Result& r = out.result;
    clearance_->setText(shown(r.dl));
    setBoxTextColour(clearance_, r.dlRed ? Red : Black);
    // The caption is rebuilt from the table text, so values do not pile up behind it. T承 = 100 kN
    // shows 100 / 2.5 = 40.000.
    tensionAllowed_->setText(Results[1].allowedCaption + shown(r.allowedH));
    tension_->setText(shown(r.Hmax));
    setBoxTextColour(tension_, r.HmaxRed ? Red : Black);
    pullAllowed_->setText(Results[2].allowedCaption + shown(r.allowedP));
    pull_->setText(shown(r.P牵));
    setBoxTextColour(pull_, r.pRed ? Red : Black);
    // Keeps the unrounded value, so that a later voltage choice compares the same number as
    // Compute did and not the three decimals on show.
    shownClearance_ = r.dl;
    for (const std::string& item : trace) AppendDebug(q(item));
}

// Takes the limits off the tension and pull captions and forgets the clearance. The clearance
// caption keeps its value, since that depends on the voltage and not on a calculation.
void CablewayStringingWindow::clearOwn() {
    // Covers a call made before buildResults has created the labels.
    if (!tensionAllowed_ || !pullAllowed_) return;
    tensionAllowed_->setText(Results[1].allowedCaption);
    pullAllowed_->setText(Results[2].allowedCaption);
    shownClearance_.reset();
}

// ---- the record ---------------------------------------------------------------------------------

void CablewayStringingWindow::prefill(db::Recordset& rs) {
    // The crossing kind goes first because its click comes with a Clear and decides which controls
    // are visible.
    tryStep([&] { crossing_->choose(fieldText(rs, "跨越物")); });
    tryStep([&] { box("Text_L")->setText(fieldText(rs, "档距 l(m)")); });
    tryStep([&] { box("Text_h")->setText(fieldText(rs, "高差 h(m)")); });
    tryStep([&] { highEnd_->choose(fieldText(rs, "两端高低")); });
    // L and h are already set, and X waits until the crossing kind is known to be a power line.
    for (const InputDef& d : PageOneInputs)
        if (QString(d.name) != "Text_L" && QString(d.name) != "Text_h" && QString(d.name) != "Text_x")
            tryStep([&] { box(d.name)->setText(fieldText(rs, d.field)); });
    for (const InputDef& d : PageTwoInputs) tryStep([&] { box(d.name)->setText(fieldText(rs, d.field)); });
    if (crossingKind() == cs::PowerLine) {
        tryStep([&] { box("Text_x")->setText(fieldText(rs, "跨越物与A点距离 X(m)")); });
        tryStep([&] { voltage_->choose(fieldText(rs, "被跨越线路电压(kV)")); });
    }
    // The results follow after all inputs, so that setting an input cannot disturb them.
    tryStep([&] { clearance_->setText(fieldText(rs, Results[0].field)); });
    tryStep([&] { tension_->setText(fieldText(rs, Results[1].field)); });
    tryStep([&] { pull_->setText(fieldText(rs, Results[2].field)); });
    // Lets a voltage choice recolour a loaded result. The test for an empty text matters:
    // NumberOrZero would turn it into a clearance of 0, which is below every limit in the table.
    if (!clearance_->text().isEmpty()) shownClearance_ = NumberOrZero(clearance_->text());
}

void CablewayStringingWindow::writeFields(db::Recordset& rs) {
    putText(rs, "跨越物", crossingKind());
    putText(rs, "档距 l(m)", box("Text_L")->text());
    putText(rs, "高差 h(m)", box("Text_h")->text());
    putText(rs, "两端高低", highEnd_->chosenCaption());
    for (const InputDef& d : PageOneInputs)
        if (QString(d.name) != "Text_L" && QString(d.name) != "Text_h" && QString(d.name) != "Text_x")
            putText(rs, d.field, box(d.name)->text());
    for (const InputDef& d : PageTwoInputs) putText(rs, d.field, box(d.name)->text());
    // A river stores nulls here, so an X or a voltage left in the hidden controls does not reach
    // the record.
    if (crossingKind() == cs::PowerLine) {
        putText(rs, "跨越物与A点距离 X(m)", box("Text_x")->text());
        putText(rs, "被跨越线路电压(kV)", voltage_->chosenText());
    } else {
        putNull(rs, "跨越物与A点距离 X(m)");
        putNull(rs, "被跨越线路电压(kV)");
    }
    // Stores the result texts as they are shown, rounded to three decimals, so a reloaded
    // clearance has that precision.
    for (const ResultDef& d : Results) putText(rs, d.field, findChild<QLineEdit*>(d.name)->text());
}

void registerCablewayStringingWindow() {
    registerCalcWindow("FormJ5", [](AppState& state, MainWindowLink& main) -> QWidget* {
        auto* w = new CablewayStringingWindow(state, main);
        // Form_Load has to come before the tab order is changed, because the back button exists
        // only once the pages are built.
        w->Form_Load();
        w->placeBackButtonInTabOrder();
        return w;
    });
}

}  // namespace kesta::calc::j
