/*
 * Builds the FormI9 window on the lift-table design: it supplies the specs of the lift grid and
 * the result grid, paints seven sketches and passes the user's entries to the inner_suspended_pole
 * statics. The path runs from the boxes and grid through inputs() to checkInputs and
 * computeStatics, then from Statics through computeLifts back to the result grid and the maxima.
 * SelectSketch follows the current lift row and raises the matching sketches. Several lists work
 * by position or by label name, so the grid columns, sketch label members and maxima must stay in
 * step with each other and with the statics.
 */
#include "calc/i/inner_suspended_pole_window.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "calc/i/falling_gin_pole_window.h"
#include "calc/i/i_windows_lift.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::i {

namespace isp = inner_suspended_pole;

namespace {

// innerPoleWindowSpec passes this same spec to derived windows, which can replace the names in it
// before they hand it to the protected constructor.
WindowSpec windowSpec() {
    WindowSpec s = tracedWindowSpec("FormI9", "内拉线内悬浮抱杆分解组塔计算", InnerSuspendedPoleWindow::HelpContextId);
    s.runtimeErrorText = "数据有误,无法继续!";
    return s;
}

// The labels of a quantity: letter and subscript arrays with these members.
QStringList members(const QString& letter, const QString& subscript, std::initializer_list<int> indexes) {
    // The names come out index by index, letter before subscript: "Label_h1h" and "Label_h11" with
    // {0, 1} give Label_h1h(0), Label_h11(0), Label_h1h(1), Label_h11(1). They must equal the
    // names given to the labels in buildSketches. An empty subscript yields the letters alone.
    QStringList out;
    for (int i : indexes) {
        out << QStringLiteral("%1(%2)").arg(letter).arg(i);
        if (!subscript.isEmpty()) out << QStringLiteral("%1(%2)").arg(subscript).arg(i);
    }
    return out;
}

// Describes both grids for the base window. The position of an entry in liftColumns is its column
// number in the statics, so an entry added or moved here shifts what inputs() copies into each
// LiftRow.
LiftTableSpec innerPoleLifts() {
    LiftTableSpec s;
    s.key = "I9";
    s.workTable = "内抱杆表";
    // The choices are the constants of the statics, because SelectSketch compares the cell texts
    // with those constants exactly; a different wording here would match no sketch.
    const QStringList directions = {isp::FaceLift, isp::DiagonalLift};
    const QStringList sides = {isp::OneSide, isp::BothSides};
    // There must be LiftColumns = 15 entries, with direction at index 13 and side at 14. The label
    // members tell where a quantity is drawn: 0 and 1 are the one-side and two-side elevations, 1
    // to 4 the four plans, and i, b and δ have member 0 alone because one sketch shows them.
    s.liftColumns = {
        {300, "次序", {}, {}, {}},
        {600, "承托绳处高H1(m)", {}, {}, members("Label_h1h", "Label_h11", {0, 1})},
        {570, "承托绳处塔宽D2(m)", {}, {}, members("Label_D2D", "Label_D22", {1, 2, 3, 4})},
        {660, "承托处另一侧宽D1(m)", {}, {}, members("Label_D1D", "Label_D11", {1, 2, 3, 4})},
        {660, "承托处上方抱杆长L1(m)", {}, {}, members("Label_L1L", "Label_L11", {0, 1})},
        {500, "抱杆头平移距i(m)", {}, {}, members("Label_ξ", "", {0})},
        {660, "每侧吊重(含索具) w(kN)", {}, {}, members("Label_w", "", {0, 1})},
        {660, "系吊点至塔材底距离h2(m)", {}, {}, members("Label_h2h", "Label_h22", {0, 1})},
        {1000, "就位点至塔中心距离C(m)", {}, {}, members("Label_c", "", {0, 1})},
        {860, "塔材底就位高度H3(m)", {}, {}, members("Label_h3h", "Label_h33", {0, 1})},
        {600, "吊点间距b(m)", {}, {}, members("Label_b", "", {0})},
        {960, "吊钩至吊点连线距离δ(m)", {}, {}, members("Label_δ", "", {0})},
        {900, "塔中心至地锚距离e(m)", {}, {}, members("Label_e", "", {0, 1})},
        {900, "起吊方向", "Combo_方向", directions, {}},
        {900, "起吊侧面", "Combo_侧面", sides, {}},
    };
    s.liftHeadingTwips = 800;
    // The seven columns follow Statics::resultRows: the lift number, then P, T', F', N, S', V'.
    s.resultColumns = {{600, "次序"},
                       {1600, "提升滑车组的拉力 P(kN)"},
                       {1400, "系吊钢绳的拉力 T'(kN)"},
                       {1400, "控制大绳的拉力 F'(kN)"},
                       {1110, "抱杆的压力 N(kN)"},
                       {1400, "抱杆拉线的拉力 S'(kN)"},
                       {1600, "承托钢丝绳的拉力 V'(kN)"}};
    s.resultHeadingTwips = 600;
    s.defaultLiftCount = "1";
    s.maxLifts = isp::MaxLifts;
    return s;
}

// The maxima in the order of the record.
const std::vector<MaximumLabel> kMaxima = {
    {"Label_p", "提升滑车组最大拉力 P(kN):", ""}, {"Label_T", "提升钢丝绳最大拉力 T(kN):", ""},
    {"Label_T1", "系吊钢绳最大拉力 T'(kN):", ""}, {"Label_F1", "调整大绳最大总拉力 F(kN):", ""},
    {"Label_N", "抱杆最大压力 N(kN):", ""},        {"Label_S1", "抱杆拉线最大拉力 S'(kN):", ""},
    {"Label_V1", "承托钢丝绳最大拉力 V'(kN):", ""},
};
// The record's field names, paired with kMaxima by position in writeMaxima. A maximum inserted in
// one list must go to the same place in the other, and in Statics::maxima.
const char* const kMaximumFields[] = {"提升滑车组最大拉力 P(kN)", "提升钢丝绳最大拉力 T(kN)", "系吊钢绳最大拉力 T'(kN)",
                                      "调整大绳最大总拉力 F(kN)", "抱杆最大压力 N(kN)",        "抱杆拉线最大拉力 S'(kN)",
                                      "承托钢丝绳最大拉力 V'(kN)"};

// ---- artwork: in the sketches' own pixels ------------------------------------------------------

// The outer guy's anchor and the height of its dimension x, in the elevation's units.
constexpr double OuterAnchorX = 16;
// Used by paintElevation for the line and by outerDimensionLabelAt for its label, so the two move
// together.
constexpr double OuterDimensionY = 160;
constexpr double OuterLabelX = 62;

// Hatches the ground with a stroke every 9 units, each running 5 left and 5 down from the line.
void drawGround(QPainter& p, double x1, double x2, double y) {
    p.drawLine(QPointF(x1, y), QPointF(x2, y));
    for (double x = x1 + 4; x < x2; x += 9) p.drawLine(QPointF(x, y), QPointF(x - 5, y + 5));
}

// Draws with a blue dashed pen of its own and puts the caller's pen back, so paintElevation can go
// on in the pen it had set.
void dimensionLine(QPainter& p, QPointF a, QPointF b) {
    QPen keep = p.pen();
    p.setPen(QPen(QColor(0, 0, 255), 0.8, Qt::DashLine));
    p.drawLine(a, b);
    p.setPen(keep);
}

// An elevation of the tower with the suspended pole; both: a piece on either side. The pole's
// head is held by guys inside the tower (to its top) or, outer, by a guy led outside the tower to
// a ground anchor at the left, x from the tower centre.
void paintElevation(QPainter& p, const QSize& size, bool both, bool outer) {
    // From here on coordinates are in a field of 320 by 184 units that fills the widget whatever
    // its size. buildSketches and outerDimensionLabelAt divide by the same two numbers to place
    // labels, so a change here has to be made there too.
    p.scale(size.width() / 320.0, size.height() / 184.0);
    p.setPen(QPen(Qt::black, 1));
    const double ground = 172;
    drawGround(p, 4, 316, ground);
    // The tower erected so far, its top at the support-rope level.
    const QPointF legL(110, ground), legR(210, ground), topL(135, 100), topR(185, 100);
    p.drawLine(legL, topL);
    p.drawLine(legR, topR);
    p.drawLine(topL, topR);
    // The cross members follow the sloping legs: t runs from 0 at the ground to 1 at the tower
    // top, and each leg moves in by 25 units over that height. At y = 124, t = 48 / 72 = 0.667, so
    // the bar runs from x = 126.7 to 193.3.
    for (double y = 124; y < ground; y += 24) {
        const double t = (ground - y) / (ground - 100);
        p.drawLine(QPointF(110 + 25 * t, y), QPointF(210 - 25 * t, y));
    }
    // The pole: its foot below the support ropes, its head leaning aside on one side.
    const QPointF foot(160, 132), head(both ? 160 : 168, 22);
    p.setPen(QPen(Qt::black, 3));
    p.drawLine(foot, head);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(foot, topL);
    p.drawLine(foot, topR);
    if (outer) {
        const QPointF anchor(OuterAnchorX, ground);
        p.drawLine(head, anchor);
        p.drawRect(QRectF(anchor.x() - 3, ground - 3, 6, 3));
        dimensionLine(p, QPointF(anchor.x(), OuterDimensionY), QPointF(160, OuterDimensionY));
        dimensionLine(p, QPointF(anchor.x(), OuterDimensionY - 5), QPointF(anchor.x(), ground - 4));
    } else {
        // The inner guys end at the tower top, the same two points that carry the support ropes;
        // dots keep the two pairs apart.
        p.setPen(QPen(Qt::darkGray, 1, Qt::DotLine));
        p.drawLine(head, topL);
        p.drawLine(head, topR);
    }
    p.setPen(QPen(Qt::black, 1));
    // The pieces: hung from the tackle at the head, steered by the control rope to its anchor.
    auto piece = [&](double sign) {
        // The sign mirrors the piece about the tower axis at x = 160: +1 puts its centre at 238
        // and the control-rope anchor at 310, -1 puts them at 82 and 10.
        const double cx = 160 + sign * 78;
        p.drawLine(head, QPointF(cx, 56));
        p.drawRect(QRectF(cx - 9, 62, 18, 40));
        p.drawLine(QPointF(cx, 56), QPointF(cx - 9, 62));
        p.drawLine(QPointF(cx, 56), QPointF(cx + 9, 62));
        p.drawLine(QPointF(cx, 102), QPointF(160 + sign * 150, ground));
        drawDimensionLine(p, QPointF(160, 150), QPointF(cx, 150));
        drawDimensionLine(p, QPointF(cx + sign * 16, 102), QPointF(cx + sign * 16, ground));
    };
    piece(1);
    if (both) piece(-1);
    // The height H1 and the distance e are drawn once, outside the lambda, so a two-sided lift
    // does not repeat them. The e line ends at x = 310, the anchor of the right-hand piece.
    drawDimensionLine(p, QPointF(96, ground), QPointF(96, 100));
    drawDimensionLine(p, QPointF(160, 164), QPointF(310, 164));
}

// A plan of the tower at the support ropes: D2 across, D1 along; the lifting direction square
// to a face or along the diagonal, on one side or both.
void paintPlan(QPainter& p, const QSize& size, bool diagonal, bool both) {
    // A field of 150 by 172 units; buildSketches uses the same numbers for the D1 and D2 labels.
    p.scale(size.width() / 150.0, size.height() / 172.0);
    p.setPen(QPen(Qt::black, 1));
    const QRectF tower(45, 50, 60, 60);
    p.drawRect(tower);
    p.drawLine(tower.topLeft(), tower.bottomRight());
    p.drawLine(tower.topRight(), tower.bottomLeft());
    drawDimensionLine(p, QPointF(45, 125), QPointF(105, 125));
    drawDimensionLine(p, QPointF(120, 50), QPointF(120, 110));
    p.setPen(QPen(Qt::red, 1.6));
    auto arrow = [&](QPointF from, QPointF to) {
        p.drawLine(from, to);
        // d is the unit vector along the arrow and n its normal; the head strokes go back 7 units
        // and 4 to either side. The two end points must differ, since their distance is the
        // divisor.
        const QPointF d = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
        const QPointF n(-d.y(), d.x());
        p.drawLine(to, to - d * 7 + n * 4);
        p.drawLine(to, to - d * 7 - n * 4);
    };
    const QPointF c = tower.center();
    if (diagonal) {
        arrow(c, QPointF(18, 22));
        if (both) arrow(c, QPointF(132, 138));
    } else {
        arrow(c, QPointF(75, 12));
        if (both) arrow(c, QPointF(75, 160));
    }
}

// View A: the piece with its two sling points b apart and the hook δ above their line.
void paintViewA(QPainter& p, const QSize& size) {
    // A field of 76 by 61 units, repeated in buildSketches for the b and δ labels.
    p.scale(size.width() / 76.0, size.height() / 61.0);
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(QRectF(8, 34, 60, 12));
    p.drawLine(QPointF(14, 34), QPointF(38, 14));
    p.drawLine(QPointF(62, 34), QPointF(38, 14));
    p.drawLine(QPointF(38, 12), QPointF(38, 2));
    drawDimensionLine(p, QPointF(14, 52), QPointF(62, 52));
    drawDimensionLine(p, QPointF(66, 12), QPointF(66, 34));
}

}  // namespace

InnerSuspendedPoleWindow::InnerSuspendedPoleWindow(AppState& state, MainWindowLink& main)
    : LiftTableWindow(state, main, windowSpec(), innerPoleLifts()) {}

// For derived windows: the specs arrive ready made, while the pages, sketches and calculation
// steps of this class stay in use unless overridden.
InnerSuspendedPoleWindow::InnerSuspendedPoleWindow(AppState& state, MainWindowLink& main, WindowSpec spec,
                                                   LiftTableSpec lifts)
    : LiftTableWindow(state, main, std::move(spec), std::move(lifts)) {}

WindowSpec InnerSuspendedPoleWindow::innerPoleWindowSpec() { return windowSpec(); }
LiftTableSpec InnerSuspendedPoleWindow::innerPoleLiftSpec() { return innerPoleLifts(); }

// Reads the window afresh through inputs() on each call, so nothing is cached between the checks
// and the statics. Virtual, so that a derived window can put its own checks in place.
std::optional<CalcFailure> InnerSuspendedPoleWindow::checkInputs(isp::Cell& current) const {
    return isp::Check(inputs(), current);
}

// Compute expects inputs that have passed Check, so an override must be paired with a checkInputs
// that covers what its statics need.
std::optional<CalcFailure> InnerSuspendedPoleWindow::computeStatics(isp::Statics& out) const {
    return isp::Compute(inputs(), out);
}

// The box exists only once setupPages has run; before that the length reads as 0, and so does the
// weight below.
double InnerSuspendedPoleWindow::PoleLength() const { return textH_ ? textH_->value() : 0; }
double InnerSuspendedPoleWindow::PoleWeight() const { return textQ_ ? textQ_->value() : 0; }

QPoint InnerSuspendedPoleWindow::outerDimensionLabelAt(QWidget* elevation) {
    // Above the dimension line, between the guy and the tower's dimension H1, in the sketch's
    // pixels as it is drawn now.
    const double sx = elevation->width() / 320.0, sy = elevation->height() / 184.0;
    // At a scale of 1 this is the point (62, 146), 14 units above the line at 160. The result
    // depends on the widget's present size, so the elevation must be placed before the call.
    return QPoint(int(OuterLabelX * sx), int((OuterDimensionY - 14) * sy));
}

// Creates the sketches stacked in two places: both elevations share one rectangle and the four
// plans another, so stacking order alone decides which is seen. The labels are children of their
// sketch and rise with it.
void InnerSuspendedPoleWindow::buildSketches(QWidget* page) {
    auto sketch = [&](const QString& name, Sketch::Painter painter, int left, int top, int width, int height) {
        auto* s = new Sketch(page, name, std::move(painter));
        place(s, left, top, width, height);
        return s;
    };
    // Scales from the drawing units to the sketch's pixels.
    const double ex = px(4815) / 320.0, ey = px(2760) / 184.0;
    const double pxs = px(2250) / 150.0, pys = px(2580) / 172.0;
    // outerGuys is virtual, so it is asked here during page setup and not in a constructor, where
    // an override would not yet be reached. The painters capture the answer by value because they
    // run long after this method has returned.
    const bool outer = outerGuys();
    elevationBoth_ = sketch("Picture_双面", [outer](QPainter& p, const QSize& s) { paintElevation(p, s, true, outer); },
                            2535, 30, 4815, 2760);
    elevationOne_ = sketch("picture_单面", [outer](QPainter& p, const QSize& s) { paintElevation(p, s, false, outer); },
                           2535, 30, 4815, 2760);
    struct Plan {
        QWidget** target;
        const char* name;
        bool diagonal, both;
    } plans[] = {{&planOneFace_, "Picture_单正俯", false, false},
                 {&planBothFace_, "Picture_双正俯", false, true},
                 {&planOneDiag_, "Picture_单对俯", true, false},
                 {&planBothDiag_, "Picture_双对俯", true, true}};
    // Numbers the labels of the plans from 1 in table order; innerPoleLifts lists the members 1 to
    // 4 for D2 and D1 to match.
    int member = 1;
    for (const Plan& pl : plans) {
        // Copied into locals so that the painter holds its own values; the table is gone by the
        // time the sketch is painted.
        const bool diagonal = pl.diagonal, both = pl.both;
        *pl.target = sketch(pl.name, [diagonal, both](QPainter& p, const QSize& s) { paintPlan(p, s, diagonal, both); },
                            495, 90, 2250, 2580);
        auto at = [&](double x, double y) { return QPoint(int(x * pxs), int(y * pys)); };
        const QPoint d2 = at(70, 128), d1 = at(107, 72);
        // A symbol is two labels, the letter and its subscript, the latter set 9 pixels right and
        // 7 down.
        dimension(*pl.target, QStringLiteral("Label_D2D(%1)").arg(member), "D", d2.x(), d2.y());
        dimension(*pl.target, QStringLiteral("Label_D22(%1)").arg(member), "2", d2.x() + 9, d2.y() + 7, true);
        dimension(*pl.target, QStringLiteral("Label_D1D(%1)").arg(member), "D", d1.x(), d1.y());
        dimension(*pl.target, QStringLiteral("Label_D11(%1)").arg(member), "1", d1.x() + 9, d1.y() + 7, true);
        ++member;
    }
    viewA_ = sketch("Picture_A视", [](QPainter& p, const QSize& s) { paintViewA(p, s); }, 7305, 195, 1140, 915);
    const double ax = px(1140) / 76.0, ay = px(915) / 61.0;
    dimension(viewA_, "Label_b(0)", "b", int(34 * ax), int(47 * ay));
    dimension(viewA_, "Label_δ(0)", "δ", int(56 * ax), int(15 * ay));
    QLabel* viewName = addLabel("A视", "Label_A视");
    viewName->setParent(viewA_);
    viewName->adjustSize();
    viewName->move(6, 2);

    // The elevations: member 0 on the one-side sketch, member 1 on the two-side one.
    QWidget* elevations[2] = {elevationOne_, elevationBoth_};
    // The array index is the member number in the label names, so swapping the two elevations
    // would bind the grid columns to the wrong sketch.
    for (int m = 0; m < 2; ++m) {
        QWidget* e = elevations[m];
        auto at = [&](double x, double y) { return QPoint(int(x * ex), int(y * ey)); };
        auto pair = [&](const char* letter, const char* sub, const QString& l, const QString& s, QPoint where) {
            dimension(e, QStringLiteral("%1(%2)").arg(letter).arg(m), l, where.x(), where.y());
            dimension(e, QStringLiteral("%1(%2)").arg(sub).arg(m), s, where.x() + 8, where.y() + 7, true);
        };
        pair("Label_h1h", "Label_h11", "H", "1", at(80, 128));
        pair("Label_L1L", "Label_L11", "L", "1", at(138, 48));
        pair("Label_h2h", "Label_h22", "h", "2", at(m == 0 ? 250 : 250, 64));
        pair("Label_h3h", "Label_h33", "H", "3", at(m == 0 ? 256 : 256, 132));
        const QPoint w = at(232, 78), c = at(198, 138), ee = at(266, 152);
        dimension(e, QStringLiteral("Label_w(%1)").arg(m), "w", w.x(), w.y());
        dimension(e, QStringLiteral("Label_c(%1)").arg(m), "C", c.x(), c.y());
        dimension(e, QStringLiteral("Label_e(%1)").arg(m), "e", ee.x(), ee.y());
    }
    const QPoint hAt(int(172 * ex), int(84 * ey)), iAt(int(172 * ex), int(6 * ey));
    // h and i are labelled on the one-side elevation alone, the only one where the pole is drawn
    // leaning (its head at x = 168 instead of 160).
    dimension(elevationOne_, "Label_H(0)", "h", hAt.x(), hAt.y());
    dimension(elevationOne_, "Label_ξ(0)", "i", iAt.x(), iAt.y());
    // Before the lift grid first has the focus: one side, square to a face.
    planOneFace_->raise();
    elevationOne_->raise();
}

void InnerSuspendedPoleWindow::setupPages() {
    QWidget* p1 = inputPage();
    QWidget* p2 = resultPage();
    for (QWidget* pg : {p1, p2}) place(pg, 75, 765, 11640, 6120);
    placeCommandsAt(1215, 180, 285, 7995, 7155, 5085, 7470, 11100, 120);

    // The sketches have to exist before the inputs are bound: bindSketchLabels below looks up
    // Label_H(0) by name, and findChild returns null for a label not yet made.
    buildSketches(p1);
    // The inputs, each with its caption to the left.
    auto caption = [&](const QString& text, const QString& name, int top) {
        QLabel* l = addLabel(text, name);
        l->setParent(p1);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Captions end at 8460 + 1350 = 9810, which leaves 45 units before the input column at
        // 9855.
        place(l, 8460, top, 1350, 300);
    };
    caption("起吊次数:", "Label2", 555);
    place(addLiftCountList(p1), 9855, 555, 1065, 300);
    caption("抱杆长度 h(m):", "Label17", 1100);
    textH_ = addInput("Text_h", 10);
    textH_->setParent(p1);
    place(textH_, 9855, 1100, 1065, 300);
    bindSketchLabels(textH_, {findChild<QLabel*>("Label_H(0)")});
    caption("抱杆自重 Q(kN):", "Label13", 1645);
    textQ_ = addInput("Text_q", 10);
    textQ_->setParent(p1);
    place(textQ_, 9855, 1645, 1065, 300);
    // The pole weight is rewritten when left but shows no focus colour.
    keepFocusColourOff(textQ_);
    caption("滑车组工作绳数:", "Label滑轮", 2190);
    place(addBlockLinesList(p1), 9855, 2190, 1065, 300);
    placeLiftGrid(300, 2805, 10950, 3210);

    placeResultGrid(450, 180, 9960, 3000);
    QGroupBox* frame = maximaFrame();
    place(frame, 450, 4260, 10695, 1680);
    placeMaxima(kMaxima, MaximaPlacement{});
}

// Brings the sketches for the current lift to the front. Row 0 holds the headings and is ignored.
// While direction or side is still empty no plan matches, so the last one stays; the elevation
// needs the side alone.
void InnerSuspendedPoleWindow::SelectSketch() {
    const int r = liftGrid()->row();
    if (r < 1) return;
    const QString direction = liftGrid()->text(r, isp::DirectionColumn);
    const QString side = liftGrid()->text(r, isp::SideColumn);
    const bool face = direction == isp::FaceLift, diagonal = direction == isp::DiagonalLift;
    const bool one = side == isp::OneSide, both = side == isp::BothSides;
    if (one && face) planOneFace_->raise();
    if (both && face) planBothFace_->raise();
    if (one && diagonal) planOneDiag_->raise();
    if (both && diagonal) planBothDiag_->raise();
    // View A shows b and δ, which belong to a lift square to a face; a diagonal or still empty
    // direction hides it.
    viewA_->setVisible(face);
    if (one) elevationOne_->raise();
    if (both) elevationBoth_->raise();
    // Raised last because it overlaps the elevation: that one reaches to 2535 + 4815 = 7350, while
    // view A begins at 7305.
    viewA_->raise();
}

// The text of the first maximum stands for the whole result, since computeLifts fills the maxima
// only after a run without a stop.
bool InnerSuspendedPoleWindow::resultsCurrent() const { return !maximum("Label_p")->text().isEmpty(); }

isp::Inputs InnerSuspendedPoleWindow::inputs() const {
    isp::Inputs in;
    in.liftCount = LiftCount;
    in.poleLength = PoleLength();
    in.poleWeight = PoleWeight();
    in.blockLines = BlockLines;
    // Grid row r becomes rows[r - 1], as row 0 is the heading. If the grid has fewer rows than the
    // chosen count, the list is shorter, and the statics read the absent rows as empty.
    for (int r = 1; r <= LiftCount && r < liftGrid()->rows(); ++r) {
        isp::LiftRow row;
        for (int c = 0; c < isp::LiftColumns; ++c) row[static_cast<std::size_t>(c)] = s8(liftGrid()->text(r, c));
        in.rows.push_back(row);
    }
    return in;
}

void InnerSuspendedPoleWindow::computeLifts() {
    isp::Statics out;
    // What was done before a stop stays: the rows and trace items of the lifts before it.
    const std::optional<CalcFailure> stop = runLiftSteps<isp::Cell>(
        [&](isp::Cell& current) { return checkInputs(current); }, [&] { return computeStatics(out); },
        [&] { showComputedLifts(out.resultRows, out.trace); });
    // Thrown before the loop below, so a run that stopped writes no maxima even though its
    // finished lifts are shown.
    if (stop) throw CalcStop{q(stop->message), q(stop->title), stop->style, nullptr};
    int i = 0;
    // Pairs label and text by position: kMaxima and Statics::maxima both run p, T, T1, F1, N, S1,
    // V1.
    for (const MaximumLabel& m : kMaxima) maximum(m.name)->setText(q(out.maxima[static_cast<std::size_t>(i++)]));
}

// Restores the four pole inputs under the field names that writePoleFields stores; a renamed field
// must change in both places.
void InnerSuspendedPoleWindow::prefillInputs(db::Recordset& rs) {
    tryStep([&] { setChoice(liftCountList(), fieldText(rs, "起吊次数")); });
    tryStep([&] { textH_->setText(fieldText(rs, "抱杆长度 h(m)")); });
    tryStep([&] { textQ_->setText(fieldText(rs, "抱杆自重 Q(kN)")); });
    tryStep([&] { setChoice(blockLinesList(), fieldText(rs, "滑车组工作绳数")); });
}

// The two halves are protected methods of their own, so a derived window can write further fields
// before, between or after them.
void InnerSuspendedPoleWindow::writeFields(db::Recordset& rs) {
    writePoleFields(rs);
    writeMaxima(rs);
}

void InnerSuspendedPoleWindow::writePoleFields(db::Recordset& rs) {
    putText(rs, "起吊次数", liftCountList()->chosenText());
    putText(rs, "抱杆长度 h(m)", textH_->text());
    putText(rs, "抱杆自重 Q(kN)", textQ_->text());
    putText(rs, "滑车组工作绳数", blockLinesList()->chosenText());
}

void InnerSuspendedPoleWindow::writeMaxima(db::Recordset& rs) {
    int i = 0;
    // Stores the label texts as shown, already rounded to one decimal; they are empty if no run
    // has filled them.
    for (const MaximumLabel& m : kMaxima) putText(rs, kMaximumFields[i++], maximum(m.name)->text());
}

// The name must be the one given in windowSpec.
void registerInnerSuspendedPoleWindow() {
    registerCalcWindow("FormI9", calcWindowFactory<InnerSuspendedPoleWindow>());
}

}  // namespace kesta::calc::i
