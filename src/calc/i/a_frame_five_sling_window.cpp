#include "calc/i/a_frame_five_sling_window.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QLayout>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "calc/framework/bottom_bar.h"
#include "calc/i/i_windows_a_frame.h"
#include "platform/db/recordset.h"
#include "platform/help/help_picture.h"
#include "platform/numbers/number_text.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/hourglass.h"
#include "session/app_state.h"

namespace kesta::calc::i {

namespace afs = a_frame_five_sling;

namespace {

WindowSpec windowSpec() {
    WindowSpec s = tracedWindowSpec("FormI13", "倒落式人字抱杆用五根定长吊绳整立单立柱杆塔计算",
                                    AFrameFiveSlingWindow::HelpContextId);
    s.widthTwips = 11850;
    s.heightTwips = 8175;
    s.minimumSize = false;
    s.runtimeErrorText = afs::RuntimeFailure;
    s.runtimeErrorTitle = afs::RuntimeFailureTitle;
    return s;
}

const QColor Black(0, 0, 0);

QString fmt(double v, const char* pattern) { return q(common::FormatPattern(v, pattern)); }

QWidget* container(QWidget* parent, const QString& name) {
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    return w;
}

// ---- the rigging sketch -----------------------------------------------------------------------
// Side view at the left (the pole lying on the ground from its base A to its top C, the A-frame
// leaning over it, the five slings, the traction rope, the loads and the dimensions), front view
// of the A-frame at the right; in pixels of the 521 × 157 picture.

constexpr double Ground = 116;     // the ground line
constexpr double PoleY = 110;      // the pole's axis
constexpr double BaseX = 62;       // base A
constexpr double TopX = 392;       // top C
constexpr double AnchorX = 10;     // the traction anchor
const QPointF Apex(132, 22);       // the A-frame top in the side view
// Sling points 1 … 5 and the loads G2 … G6 along the pole.
constexpr double SlingX[6] = {0, 168, 214, 260, 306, 352};
constexpr double LoadX[7] = {0, 0, 194, 240, 286, 330, TopX};
constexpr double LengthDimY = 130;  // l2 … l6
constexpr double LoadDimY = 142;    // a2 … a5
constexpr double TotalDimY = 153;   // l
// The front view.
constexpr double FrontLeft = 424, FrontRight = 484, FrontApexY = 24;

void arrowHead(QPainter& p, QPointF tip, QPointF from) {
    const QPointF d = tip - from;
    const double len = std::hypot(d.x(), d.y());
    if (len == 0) return;
    const QPointF u = d / len, n(-u.y(), u.x());
    QPainterPath head;
    head.moveTo(tip);
    head.lineTo(tip - u * 6 + n * 2.5);
    head.lineTo(tip - u * 6 - n * 2.5);
    head.closeSubpath();
    p.fillPath(head, p.pen().color());
}

// A dimension line between x1 and x2 at y, with arrow heads and end ticks.
void dimension(QPainter& p, double x1, double x2, double y, double tickTop) {
    p.drawLine(QPointF(x1, y), QPointF(x2, y));
    arrowHead(p, QPointF(x1, y), QPointF(x2, y));
    arrowHead(p, QPointF(x2, y), QPointF(x1, y));
    p.drawLine(QPointF(x1, tickTop), QPointF(x1, y + 3));
    p.drawLine(QPointF(x2, tickTop), QPointF(x2, y + 3));
}

void drawRigging(QPainter& p, const QSize&) {
    const QPen thin(Qt::black, 1), thick(Qt::black, 2.5), rope(QColor(0, 0, 160), 1);
    // Ground, hatched.
    p.setPen(thin);
    p.drawLine(QPointF(4, Ground), QPointF(420, Ground));
    for (double x = 8; x < 420; x += 10) p.drawLine(QPointF(x, Ground), QPointF(x - 5, Ground + 5));
    // The pole lying on the ground.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(BaseX, PoleY - 3, TopX - BaseX, 6));
    p.setBrush(Qt::NoBrush);
    p.setPen(thin);
    p.drawRect(QRectF(BaseX, PoleY - 3, TopX - BaseX, 6));
    // The hinge at the base.
    p.drawEllipse(QPointF(BaseX, PoleY), 3, 3);
    // The A-frame from its foot at the base to its top, and the angle α to the ground.
    p.setPen(thick);
    p.drawLine(QPointF(BaseX, Ground - 1), Apex);
    p.setPen(thin);
    const double alphaDeg = std::atan2(Ground - Apex.y(), Apex.x() - BaseX) * 180 / 3.14159265358979;
    p.drawArc(QRectF(BaseX - 22, Ground - 22, 44, 44), 0, static_cast<int>(alphaDeg * 16));
    // The traction rope from the top back to its anchor.
    p.setPen(rope);
    p.drawLine(Apex, QPointF(AnchorX, Ground));
    p.setPen(thin);
    p.drawRect(QRectF(AnchorX - 3, Ground - 2, 6, 5));
    // The five slings.
    p.setPen(rope);
    for (int k = 1; k <= 5; ++k) p.drawLine(Apex, QPointF(SlingX[k], PoleY - 3));
    p.setPen(thin);
    p.setBrush(Qt::black);
    p.drawEllipse(Apex, 2.5, 2.5);
    for (int k = 1; k <= 5; ++k) p.drawEllipse(QPointF(SlingX[k], PoleY - 3), 2, 2);
    p.setBrush(Qt::NoBrush);
    // The loads, as arrows onto the pole.
    for (int k = 2; k <= 6; ++k) {
        const QPointF tip(LoadX[k], PoleY - 4), tail(LoadX[k], PoleY - 30);
        p.drawLine(tail, tip);
        arrowHead(p, tip, tail);
    }
    // Dimensions below the ground: the segments, the load positions and the whole length.
    dimension(p, SlingX[1], SlingX[2], LengthDimY, Ground + 6);
    for (int k = 2; k <= 4; ++k) dimension(p, SlingX[k], SlingX[k + 1], LengthDimY, Ground + 6);
    dimension(p, SlingX[5], TopX, LengthDimY, Ground + 6);
    for (int k = 2; k <= 5; ++k) dimension(p, SlingX[k - 1], LoadX[k], LoadDimY, LengthDimY + 4);
    dimension(p, BaseX, TopX, TotalDimY, PoleY + 4);
    // b along the ground, from the anchor to the A-frame's foot.
    dimension(p, AnchorX, BaseX, Ground + 12, Ground + 2);
    // The front view: two legs from their feet to the top, d between the feet.
    const QPointF frontApex((FrontLeft + FrontRight) / 2, FrontApexY);
    p.drawLine(QPointF(FrontLeft - 14, Ground), QPointF(FrontRight + 14, Ground));
    for (double x = FrontLeft - 10; x < FrontRight + 14; x += 10)
        p.drawLine(QPointF(x, Ground), QPointF(x - 5, Ground + 5));
    p.setPen(thick);
    p.drawLine(QPointF(FrontLeft, Ground - 1), frontApex);
    p.drawLine(QPointF(FrontRight, Ground - 1), frontApex);
    p.setPen(thin);
    p.drawLine(QPointF(FrontLeft + 10, 88), QPointF(FrontRight - 10, 88));
    dimension(p, FrontLeft, FrontRight, LengthDimY, Ground + 4);
    // e beside the right leg.
    const QPointF off(10, 0);
    p.drawLine(frontApex + off, QPointF(FrontRight, Ground - 1) + off);
    arrowHead(p, frontApex + off, QPointF(FrontRight, Ground - 1) + off);
    arrowHead(p, QPointF(FrontRight, Ground - 1) + off, frontApex + off);
    p.setFont([&] {
        QFont f = p.font();
        f.setPixelSize(11);
        return f;
    }());
    p.drawText(QPointF(BaseX - 6, PoleY + 1 - 10), "A");
    p.drawText(QPointF(TopX + 4, PoleY + 4), "C");
}

// Where the symbol letters stand on the sketch (their centres).
struct Letter {
    const char* name;
    const char* text;
    double x, y;
};
const Letter Letters[] = {
    {"Label_L(2)", "l2", (SlingX[1] + SlingX[2]) / 2, LengthDimY - 6},
    {"Label_L(3)", "l3", (SlingX[2] + SlingX[3]) / 2, LengthDimY - 6},
    {"Label_L(4)", "l4", (SlingX[3] + SlingX[4]) / 2, LengthDimY - 6},
    {"Label_L(5)", "l5", (SlingX[4] + SlingX[5]) / 2, LengthDimY - 6},
    {"Label_L(6)", "l6", (SlingX[5] + TopX) / 2, LengthDimY - 6},
    {"Label_a(2)", "a2", (SlingX[1] + LoadX[2]) / 2, LoadDimY - 6},
    {"Label_a(3)", "a3", (SlingX[2] + LoadX[3]) / 2, LoadDimY - 6},
    {"Label_a(4)", "a4", (SlingX[3] + LoadX[4]) / 2, LoadDimY - 6},
    {"Label_a(5)", "a5", (SlingX[4] + LoadX[5]) / 2, LoadDimY - 6},
    {"Label_L总", "l", (BaseX + SlingX[1]) / 2, TotalDimY - 6},
    {"Label_α", "α", BaseX + 30, Ground - 8},
    {"Label_b", "b", (AnchorX + BaseX) / 2, Ground + 4},
    {"Label_e", "e", FrontRight + 20, 64},
    {"Label_d", "d", (FrontLeft + FrontRight) / 2, LengthDimY - 6},
};
const Letter LoadLetters[] = {
    {"Label_g(2)", "G2", LoadX[2] + 9, PoleY - 30}, {"Label_g(3)", "G3", LoadX[3] + 9, PoleY - 30},
    {"Label_g(4)", "G4", LoadX[4] + 9, PoleY - 30}, {"Label_g(5)", "G5", LoadX[5] + 9, PoleY - 30},
    {"Label_g(6)", "G6", LoadX[6] + 9, PoleY - 30},
};
// The sling numbers 1 … 5 beside their slings.
const Letter SlingNumbers[] = {
    {"Label_g(9)", "1", SlingX[1] + 6, 60}, {"Label_g(8)", "2", SlingX[2] - 4, 50},
    {"Label_g(7)", "3", SlingX[3] - 12, 46}, {"Label_g(1)", "4", SlingX[4] - 22, 44},
    {"Label_g(0)", "5", SlingX[5] - 32, 42},
};

// The captions of the result boxes and the boxes, row by row, left to right.
struct ResultBox {
    const char* caption;
    const char* name;
    int column, row;
};
const ResultBox ResultBoxes[] = {
    {"吊绳最大拉力 T1(kN):", "Text_t1", 0, 0},       {"吊绳最大拉力 T2(kN):", "Text_t2", 0, 1},
    {"吊绳最大拉力 T3(kN):", "Text_T3", 0, 2},       {"吊绳最大拉力 T4(kN):", "Text_T4", 1, 0},
    {"吊绳最大拉力 T5(kN):", "Text_T5", 1, 1},       {"牵引绳最大拉力 P(kN):", "Text_p", 2, 0},
    {"塔底水平制动力 T制(kN):", "Text_T制", 2, 1}, {"每根抱杆最大轴向压力 N(kN):", "Text_n", 2, 2},
};

}  // namespace

AFrameFiveSlingWindow::AFrameFiveSlingWindow(AppState& state, MainWindowLink& main)
    : CalcWindow(state, main, windowSpec()) {}

InputBox* AFrameFiveSlingWindow::box(const QString& name) const {
    auto it = boxes_.find(name);
    return it == boxes_.end() ? nullptr : it->second;
}

// ---- set-up --------------------------------------------------------------------------------------

void AFrameFiveSlingWindow::setupOwn() {
    // No smaller than the design in the normal state.
    setMinimumSize(px(11850), px(8175));
    picture4_ = container(this, "Picture4");
    picture5_ = container(this, "Picture5");
    for (QWidget* page : {picture4_, picture5_}) {
        place(page, 120, 540, 11610, 5700);
        addPage(page);
    }
    buildInputPage();
    buildResultPage();
    buildBottomBar();
    Cmd_上一步_Click();
}

InputBox* AFrameFiveSlingWindow::input(const QString& name, const QString& captionText, int column, int row,
                                       bool radians) {
    // The columns: where the caption starts and how wide it is.
    static constexpr int Left[4] = {240, 2520, 4800, 7080};
    static constexpr int CaptionWidth[4] = {900, 1000, 900, 3000};
    const int top = 2760 + row * 540;
    QLabel* caption = addLabel(captionText, QStringLiteral("Label8(%1)").arg(boxes_.size()));
    caption->setParent(picture4_);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(caption, Left[column], top + 15, CaptionWidth[column] - 60, 300);
    InputBox* b = addInput(name, 10, false, radians);
    b->setParent(picture4_);
    place(b, Left[column] + CaptionWidth[column], top, 1100, 330);
    boxes_[name] = b;
    return b;
}

void AFrameFiveSlingWindow::buildInputPage() {
    auto* sketch = new Sketch(picture4_, "Picture3", drawRigging);
    place(sketch, (11610 - 521 * TwipsPerPixel) / 2, 150, 521 * TwipsPerPixel, 157 * TwipsPerPixel);
    std::map<QString, QLabel*> letters;
    auto letter = [&](const Letter& at, const QColor* colour) {
        QLabel* l = addSketchLabel(at.name, at.text);
        l->setParent(sketch);
        QFont f = l->font();
        f.setPixelSize(11);
        l->setFont(f);
        l->adjustSize();
        l->move(static_cast<int>(at.x - l->width() / 2.0), static_cast<int>(at.y - l->height() / 2.0));
        if (colour) setTextColour(l, *colour);
        letters[at.name] = l;
        return l;
    };
    for (const Letter& at : Letters) letter(at, nullptr);
    for (const Letter& at : LoadLetters) letter(at, &Black);
    for (const Letter& at : SlingNumbers) letter(at, &Black);

    // Column by column, as Tab goes: l2 … l6, G2 … G6, a2 … a5 and α, e, d, b, w, l.
    for (int k = 2; k <= 6; ++k) {
        InputBox* b = input(QStringLiteral("Text_L(%1)").arg(k), QStringLiteral("l%1(m):").arg(k), 0, k - 2);
        bindSketchLabels(b, {letters[QStringLiteral("Label_L(%1)").arg(k)]});
    }
    for (int k = 2; k <= 6; ++k) {
        InputBox* b = input(QStringLiteral("Text_g(%1)").arg(k), QStringLiteral("G%1(kN):").arg(k), 1, k - 2);
        loadLetters_[b] = letters[QStringLiteral("Label_g(%1)").arg(k)];
    }
    for (int k = 2; k <= 5; ++k) {
        InputBox* b = input(QStringLiteral("Text_a(%1)").arg(k), QStringLiteral("a%1(m):").arg(k), 2, k - 2);
        bindSketchLabels(b, {letters[QStringLiteral("Label_a(%1)").arg(k)]});
    }
    bindSketchLabels(input("Text_α", "α(度):", 2, 4, true), {letters["Label_α"]});
    bindSketchLabels(input("Text_e", "单根抱杆长度 e(m):", 3, 0), {letters["Label_e"]});
    bindSketchLabels(input("Text_d", "抱杆根开 d(m):", 3, 1), {letters["Label_d"]});
    bindSketchLabels(input("Text_b", "牵引地锚至抱杆支点距离 b(m):", 3, 2), {letters["Label_b"]});
    input("Text_w", "杆塔轴向均布自重 w(kN/m):", 3, 3);
    bindSketchLabels(input("Text_L总", "杆塔总长 l(m):", 3, 4), {letters["Label_L总"]});
}

void AFrameFiveSlingWindow::buildResultPage() {
    static constexpr int Left[3] = {0, 3840, 7680};
    static constexpr int CaptionWidth[3] = {2640, 2640, 2760};
    for (const ResultBox& r : ResultBoxes) {
        const int top = 240 + r.row * 480;
        QLabel* caption = addLabel(r.caption);
        caption->setParent(picture5_);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        place(caption, Left[r.column], top + 15, CaptionWidth[r.column] - 60, 300);
        // Shown until the next calculation: an input change leaves them.
        auto* box = new QLineEdit(picture5_);
        box->setObjectName(r.name);
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        place(box, Left[r.column] + CaptionWidth[r.column], top, 1080, 330);
        results_[r.name] = box;
    }

    grid_ = new ui::FlexGrid(picture5_);
    grid_->setObjectName("MSFlexGrid2");
    grid_->setRows(3);
    grid_->setCols(7);
    grid_->setFocusPolicy(Qt::NoFocus);
    const char* headers[] = {"区段", "C-5", "5-4", "4-3", "3-2", "2-1", "1-A"};
    for (int c = 0; c < 7; ++c) {
        grid_->setText(0, c, headers[c]);
        grid_->setColWidthTwips(c, c == 0 ? 2000 : 1200);
    }
    grid_->setText(1, 0, "最大弯矩(kNm)");
    grid_->setText(2, 0, "对应点剪力(kN)");
    for (int r = 0; r < 3; ++r) grid_->setRowHeightTwips(r, 300);
    place(grid_, 120, 1800, 9300, 960);

    // The tab strip with the two diagrams laid over its client area, the moment diagram in front.
    tabs_ = new QTabBar(picture5_);
    tabs_->setObjectName("TabStrip1");
    tabs_->addTab("弯矩图");
    tabs_->addTab("剪力图");
    tabs_->setDrawBase(true);
    // Two tabs always fit: no scroll buttons (the bar is as high as the hidden ones, so that they
    // stay inside it).
    tabs_->setUsesScrollButtons(false);
    tabs_->setExpanding(true);
    place(tabs_, 120, 2880, 9495, 480);
    connect(tabs_, &QTabBar::currentChanged, this, [this] { TabStrip1_Click(); });
    // From the results Tab goes on to the saves.
    addTabStop(tabs_);
    placeBeforeCommands(picture5_);
    moment_ = new MomentDiagram(picture5_);
    moment_->setObjectName("Picture弯矩图");
    moment_->onClick = [this] { Picture弯矩图_Click(); };
    shear_ = new MomentDiagram(picture5_);
    shear_->setObjectName("Picture剪力图");
    for (MomentDiagram* d : {moment_, shear_}) place(d, 120, 3360 + 15, 9495, 1320);
    moment_->raise();
}

void AFrameFiveSlingWindow::buildBottomBar() {
    place(identifierLabel(), 240, 165, 600, 300);
    place(identifierBox(), 840, 120, 1800, 330);
    // The two frames at the left and right, the page buttons between them, the help at the end.
    PlaceBottomBar(*this, {.abandonLeft = 600, .saveLeft = 6600, .top = 6480, .width = 3600, .showButtons = true});
    QPushButton* calc = calculateButton();
    calc->setParent(this);
    calc->setText("进行计算 >>");
    calc->setMinimumHeight(0);
    place(calc, 4500, 6720, 1800, 480);
    calc->show();
    back_ = new QPushButton("<< 上一步", this);
    back_->setObjectName("Cmd_上一步");
    place(back_, 4500, 6720, 1800, 480);
    connectButton(back_, [this] { Cmd_上一步_Click(); });
    addTrailingTabStop(back_);
    PlaceHelpPicture(*this, 10560, 6720);
    commandPanel()->hide();
}

// ---- pages, tabs, Clear -------------------------------------------------------------------------

void AFrameFiveSlingWindow::showPage(bool results) {
    picture4_->setVisible(!results);
    picture5_->setVisible(results);
    calculateButton()->setVisible(!results);
    back_->setVisible(results);
}

void AFrameFiveSlingWindow::Cmd_上一步_Click() { showPage(false); }

void AFrameFiveSlingWindow::TabStrip1_Click() {
    if (tabs_->currentIndex() == 1)
        shear_->raise();
    else
        moment_->raise();
}

void AFrameFiveSlingWindow::clearOwn() {
    // The result boxes and the grid stay as they are; the diagrams go.
    if (moment_) moment_->clearLines();
    if (shear_) shear_->clearLines();
}

// ---- the sketch letters of the loads ---------------------------------------------------------------

bool AFrameFiveSlingWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        auto it = loadLetters_.find(qobject_cast<QWidget*>(watched));
        if (it != loadLetters_.end()) setTextColour(it->second, event->type() == QEvent::FocusIn ? SketchFocused : Black);
    }
    return CalcWindow::eventFilter(watched, event);
}

// ---- the calculation ------------------------------------------------------------------------------

afs::Inputs AFrameFiveSlingWindow::inputs() const {
    afs::Inputs in;
    in.w = box("Text_w")->value();
    in.total = box("Text_L总")->value();
    in.totalText = s8(box("Text_L总")->text());
    in.e = box("Text_e")->value();
    in.d = box("Text_d")->value();
    in.b = box("Text_b")->value();
    in.alpha = box("Text_α")->value();
    for (int k = 2; k <= 6; ++k) {
        in.l[k] = box(QStringLiteral("Text_L(%1)").arg(k))->value();
        InputBox* g = box(QStringLiteral("Text_g(%1)").arg(k));
        in.G[k] = g->value();
        in.gTyped[k] = g->holdsNumber();
    }
    for (int k = 2; k <= 5; ++k) in.a[k] = box(QStringLiteral("Text_a(%1)").arg(k))->value();
    return in;
}

void AFrameFiveSlingWindow::Cmd计算_Click() {
    ChourGlass busy;
    tensionsRejected_ = false;
    // The results on show still belong to the inputs: only the page turns.
    if (saveButton(2)->isEnabled()) {
        turnToResults();
        return;
    }
    afs::Result r;
    try {
        const afs::Inputs in = inputs();
        if (const auto failure = afs::Check(in)) {
            showFailure(*failure);
            return;
        }
        Clear();
        r = afs::Compute(in, state_.TraceEnabled);
    } catch (const std::exception&) {
        r.failed = true;
    }
    if (!r.trace.empty()) AppendDebug(q(r.trace.substr(0, r.trace.size() - 2)));
    if (r.failed) {
        // What was drawn before the fault stays; the trace waits for the next calculation.
        moment_->setLines(r.momentLines);
        shear_->setLines(r.shearLines);
        showMessage(this, afs::RuntimeFailure, afs::RuntimeFailureTitle, Style::Information);
        return;
    }
    present(r);
    // A result too long for its field is never shown as current.
    if (!resultsFitRecord()) {
        Clear();
        showMessage(this, afs::RuntimeFailure, afs::RuntimeFailureTitle, Style::Information);
        return;
    }
    tensionsRejected_ = r.tensionsRejected;
    if (tensionsRejected_) showMessage(this, afs::TensionWarning, QString(), Style::Plain);
    turnToResults();
}

void AFrameFiveSlingWindow::present(const afs::Result& r) {
    moment_->setLines(r.momentLines);
    shear_->setLines(r.shearLines);
    segmentMaxMoment_ = r.segmentMaxMoment;
    segmentShearAtMax_ = r.segmentShearAtMax;
    const std::pair<const char*, double> shown[] = {
        {"Text_p", r.P},     {"Text_n", r.N},     {"Text_T制", r.brake}, {"Text_t1", r.T[1]},
        {"Text_t2", r.T[2]}, {"Text_T3", r.T[3]}, {"Text_T4", r.T[4]},   {"Text_T5", r.T[5]},
    };
    for (const auto& [name, v] : shown) results_[name]->setText(fmt(v, "0.0"));
    for (int c = 1; c <= 6; ++c) {
        grid_->setText(1, c, fmt(r.segmentMaxMoment[static_cast<std::size_t>(c - 1)], "0.0"));
        grid_->setText(2, c, fmt(r.segmentShearAtMax[static_cast<std::size_t>(c - 1)], "0.0"));
    }
}

void AFrameFiveSlingWindow::turnToResults() {
    showPage(true);
    if (!tensionsRejected_) enableSave(true);
    if (state_.TraceEnabled) {
        QApplication::clipboard()->clear();
        QApplication::clipboard()->setText(traceBox()->text());
        traceBox()->clear();
    }
}

// ---- the record ------------------------------------------------------------------------------------

QString AFrameFiveSlingWindow::resultText(const char* name) const {
    auto it = results_.find(name);
    return it == results_.end() ? QString() : it->second->text();
}

void AFrameFiveSlingWindow::prefill(db::Recordset& rs) {
    auto fill = [&](const QString& name, const QString& field) {
        tryStep([&] { box(name)->setText(fieldText(rs, field)); });
    };
    fill("Text_w", "杆塔轴向均布自重(kN/m)");
    fill("Text_L总", "杆塔总长(m)");
    for (int k = 2; k <= 6; ++k) fill(QStringLiteral("Text_L(%1)").arg(k), QStringLiteral("l%1(m)").arg(k));
    for (int k = 2; k <= 6; ++k) fill(QStringLiteral("Text_g(%1)").arg(k), QStringLiteral("G%1(kN)").arg(k));
    for (int k = 2; k <= 5; ++k) fill(QStringLiteral("Text_a(%1)").arg(k), QStringLiteral("a%1(m)").arg(k));
    fill("Text_α", "抱杆与地面夹角 α(度)");
    fill("Text_e", "单根抱杆长度 e(m)");
    fill("Text_d", "抱杆根开 d(m)");
    fill("Text_b", "牵引地锚至抱杆支点距离 b(m)");
}

void AFrameFiveSlingWindow::writeFields(db::Recordset& rs) {
    putText(rs, "杆塔轴向均布自重(kN/m)", box("Text_w")->text());
    putText(rs, "杆塔总长(m)", box("Text_L总")->text());
    for (int k = 2; k <= 6; ++k)
        putText(rs, QStringLiteral("l%1(m)").arg(k), box(QStringLiteral("Text_L(%1)").arg(k))->text());
    for (int k = 2; k <= 6; ++k)
        putText(rs, QStringLiteral("G%1(kN)").arg(k), box(QStringLiteral("Text_g(%1)").arg(k))->text());
    for (int k = 2; k <= 5; ++k)
        putText(rs, QStringLiteral("a%1(m)").arg(k), box(QStringLiteral("Text_a(%1)").arg(k))->text());
    putText(rs, "抱杆与地面夹角 α(度)", box("Text_α")->text());
    putText(rs, "单根抱杆长度 e(m)", box("Text_e")->text());
    putText(rs, "抱杆根开 d(m)", box("Text_d")->text());
    putText(rs, "牵引地锚至抱杆支点距离 b(m)", box("Text_b")->text());
    putText(rs, "牵引绳拉力 P(kN)", resultText("Text_p"));
    putText(rs, "抱杆轴向压力 N(kN)", resultText("Text_n"));
    putText(rs, "塔底水平制动力 T制(kN)", resultText("Text_T制"));
    const char* tensions[] = {"Text_t1", "Text_t2", "Text_T3", "Text_T4", "Text_T5"};
    for (int k = 1; k <= 5; ++k) putText(rs, QStringLiteral("吊绳拉力 T%1(kN)").arg(k), resultText(tensions[k - 1]));
    for (std::size_t s = 0; s < 6; ++s)
        putText(rs, QString::fromUtf8(afs::SegmentNames[s]) + "段最大弯矩(kNm)", fmt(segmentMaxMoment_[s], "0.0"));
    for (std::size_t s = 0; s < 6; ++s)
        putText(rs, QString::fromUtf8(afs::SegmentNames[s]) + "段最大弯矩对应点剪力(kN)",
                fmt(segmentShearAtMax_[s], "0.0"));
    // The moment diagram, from the picture to the field in memory.
    const QByteArray png = moment_->png();
    putValue(rs, "tu", db::Value(db::Bytes(png.begin(), png.end())));
}

void registerAFrameFiveSlingWindow() { registerCalcWindow("FormI13", calcWindowFactory<AFrameFiveSlingWindow>()); }

}  // namespace kesta::calc::i
