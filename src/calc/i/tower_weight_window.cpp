/*
 * Builds the input window for the weight and centre of gravity of a tower or pole structure, and
 * paints its explanatory sketches. A tower page and a pole page share one place, and the structure
 * list decides which is shown. The click handlers keep the choices in StructureType, SegmentCount,
 * PoleType and PoleCount, which validate, prefill and writeFields read afterwards. validate
 * gathers the inputs, calls tower_weight::Calculate and keeps a good result in pending_; compute
 * shows it, and writeFields takes the segment texts from it, so validate has to come first. The
 * sketches have fixed proportions and do not follow the numbers entered.
 */
#include "calc/i/tower_weight_window.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "calc/framework/sketch_arrows.h"
#include "calc/i/i_windows.h"
#include "platform/db/recordset.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"
#include "platform/ui/flex_grid.h"
#include "session/app_state.h"
#include "session/main_window_link.h"

namespace kesta::calc::i {

namespace {

namespace tw = tower_weight;

// Pixels as twips, for place().
constexpr int T = TwipsPerPixel;

const QColor Ink(40, 40, 40);
// Sets the reinforcing member apart from the rest of the structure in the sketches.
const QColor Member(170, 40, 40);

// A label put on a figure at a point (pixels of the figure).
void putOn(QLabel* label, QWidget* figure, int x, int y) {
    // Changing the parent hides a widget in Qt, hence the show() at the end. The position counts
    // from the figure's corner, so the move must follow the new parent.
    label->setParent(figure);
    label->adjustSize();
    label->move(x, y);
    label->show();
}

void arrowHead(QPainter& p, QPointF tip, QPointF from) { drawArrowHead(p, tip, from); }

void dimension(QPainter& p, QPointF a, QPointF b) { drawDimensionArrows(p, a, b); }

// The hatching is a row of short strokes 8 pixels apart, slanting down to the left. Pen changes
// stay inside save and restore, so the caller's pen survives.
void ground(QPainter& p, double left, double right, double y) {
    p.save();
    p.setPen(QPen(Ink, 1.2));
    p.drawLine(QPointF(left, y), QPointF(right, y));
    p.setPen(QPen(QColor(120, 120, 120), 1));
    for (double x = left + 4; x < right; x += 8) p.drawLine(QPointF(x, y), QPointF(x - 6, y + 7));
    p.restore();
}

// The half-pixel inset centres the one-pixel border on the outermost pixels, so none of it is cut
// off. The pen and brush stay set afterwards; callers choose their own before drawing on.
void frame(QPainter& p, const QWidget* w) {
    p.setPen(QPen(w->palette().color(QPalette::Mid), 1));
    p.setBrush(w->palette().color(QPalette::Base));
    p.drawRect(QRectF(w->rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

// The tower figure's geometry (pixels): the top at X0, the base at X1, the axis at Y.
constexpr double X0 = 40, X1 = 566, AxisY = 96, TopHalf = 8, BaseHalf = 58;
// Relative lengths of the six sketched segments, growing towards the base. They add up to 7.7, and
// the sketch keeps six segments whatever number is chosen in the list.
const double SegmentShare[6] = {1, 1, 1.2, 1.3, 1.5, 1.7};
// Half the tower's width at x, growing linearly from 8 at X0 to 58 at X1; midway, at x = 303, it
// is 33.
double towerHalf(double x) { return TopHalf + (BaseHalf - TopHalf) * (x - X0) / (X1 - X0); }
// Sums the shares before boundary k and scales them to the drawn length: k = 0 gives X0, k = 6
// gives X1, and k = 4 gives 40 + 526 * 4.5 / 7.7, about 347.
double segmentX(int k) {  // boundary k = 0 .. 6
    double total = 0, upTo = 0;
    for (int i = 0; i < 6; ++i) {
        total += SegmentShare[i];
        if (i < k) upTo += SegmentShare[i];
    }
    return X0 + (X1 - X0) * upTo / total;
}
// Ten pixels past joint 4, so the member stands inside the fifth segment and clear of the joint
// line.
double memberX() { return segmentX(4) + 10; }
// Lies below the widest part of the tower, whose lower edge ends at AxisY + BaseHalf = 154, so
// each weight arrow has a visible length.
constexpr double WeightArrowEnd = 176;
constexpr double MemberDimY = 206;

// The pole figures' geometry.
constexpr double PoleGround = 292, PoleTop = 28;
// Widget y grows downwards, so a higher member has a smaller value. The symbols placed in
// setupPolePage use the same constants and move along with the members.
constexpr double UpperArmY = 50, LowerArmY = 90, ReinforceY = 130, UpperBeamY = 170, LowerBeamY = 250;
constexpr double VTop = 40, VArmY = 66, VReinforceY = 140;

}  // namespace

// ---- figures ------------------------------------------------------------------------------------

TowerFigure::TowerFigure(QWidget* parent) : QWidget(parent) {
    setObjectName("Picture_塔图");
    // Mouse events go to the page beneath, as if the figure were not there.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// The tower is drawn lying down, top on the left and base on the right, so heights run
// horizontally and each x maps to a height above the base.
void TowerFigure::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    frame(p, this);
    const QColor text(60, 60, 60);
    // The chords, the segment joints and the bracing.
    p.setPen(QPen(Ink, 1.6));
    p.drawLine(QPointF(X0, AxisY - TopHalf), QPointF(X1, AxisY - BaseHalf));
    p.drawLine(QPointF(X0, AxisY + TopHalf), QPointF(X1, AxisY + BaseHalf));
    // Seven lines for six segments: the joints plus the closed top and base ends.
    for (int k = 0; k <= 6; ++k) {
        const double x = segmentX(k);
        p.drawLine(QPointF(x, AxisY - towerHalf(x)), QPointF(x, AxisY + towerHalf(x)));
    }
    p.setPen(QPen(Ink, 0.8));
    // Two crossing diagonals per segment, each from one chord at the upper joint to the opposite
    // chord at the lower joint.
    for (int k = 0; k < 6; ++k) {
        const double a = segmentX(k), b = segmentX(k + 1);
        p.drawLine(QPointF(a, AxisY - towerHalf(a)), QPointF(b, AxisY + towerHalf(b)));
        p.drawLine(QPointF(a, AxisY + towerHalf(a)), QPointF(b, AxisY - towerHalf(b)));
    }
    // The base resting on its foundation.
    p.setPen(QPen(Ink, 1.2));
    p.drawLine(QPointF(X1 + 4, AxisY - BaseHalf - 8), QPointF(X1 + 4, AxisY + BaseHalf + 8));
    p.setPen(QPen(QColor(120, 120, 120), 1));
    for (double y = AxisY - BaseHalf - 4; y < AxisY + BaseHalf + 8; y += 8)
        p.drawLine(QPointF(X1 + 4, y), QPointF(X1 + 11, y - 6));
    p.setPen(text);
    p.drawText(QRectF(2, AxisY - 10, X0 - 6, 20), Qt::AlignRight | Qt::AlignVCenter, "塔顶");
    p.drawText(QRectF(X1 + 14, AxisY - 10, width() - X1 - 16, 20), Qt::AlignLeft | Qt::AlignVCenter, "塔底");

    // The segment heights along a dimension line above the tower.
    const double dimY = 22;
    p.setPen(QPen(Ink, 0.8));
    for (int k = 0; k <= 6; ++k) {
        const double x = segmentX(k);
        // Extension line from just above the dimension line down to 3 pixels short of the chord,
        // so it does not touch the tower.
        p.drawLine(QPointF(x, dimY - 5), QPointF(x, AxisY - towerHalf(x) - 3));
    }
    for (int k = 0; k < 6; ++k) {
        const double a = segmentX(k), b = segmentX(k + 1);
        // Has to be set again on each pass, because the caption below switches the pen to the text
        // colour.
        p.setPen(QPen(Ink, 0.8));
        dimension(p, QPointF(a, dimY), QPointF(b, dimY));
        p.setPen(text);
        p.drawText(QRectF(a, 2, b - a, dimY - 4), Qt::AlignCenter, QStringLiteral("h%1").arg(k + 1));
    }
    // Each segment's weight at its middle.
    for (int k = 0; k < 6; ++k) {
        // Matches the computation, where a segment's weight acts at half its length.
        const double x = (segmentX(k) + segmentX(k + 1)) / 2;
        const QPointF from(x, AxisY + towerHalf(x)), to(x, WeightArrowEnd);
        p.setPen(QPen(Ink, 1.2));
        p.drawLine(from, to);
        arrowHead(p, to, from);
        p.setPen(text);
        p.drawText(QRectF(x + 3, WeightArrowEnd - 16, 30, 16), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("P%1").arg(k + 1));
    }
    // The reinforcing member, its weight, and its height above the base.
    const double m = memberX();
    p.setPen(QPen(Member, 3));
    p.drawLine(QPointF(m, AxisY - towerHalf(m) + 2), QPointF(m, AxisY + towerHalf(m) - 2));
    p.setPen(QPen(Member, 1.2));
    const QPointF from(m, AxisY + towerHalf(m)), to(m, WeightArrowEnd);
    p.drawLine(from, to);
    arrowHead(p, to, from);
    p.setPen(QPen(Ink, 0.8, Qt::DashLine));
    p.drawLine(QPointF(m, WeightArrowEnd + 2), QPointF(m, MemberDimY + 5));
    // The second extension line starts at the foundation line, X1 + 4, because the member's height
    // is measured from the base; tower() multiplies P by that same height.
    p.drawLine(QPointF(X1 + 4, AxisY + BaseHalf + 10), QPointF(X1 + 4, MemberDimY + 5));
    p.setPen(QPen(Ink, 0.8));
    dimension(p, QPointF(m, MemberDimY), QPointF(X1 + 4, MemberDimY));
}

PoleFigure::PoleFigure(Kind kind, QWidget* parent) : QWidget(parent), kind_(kind) {
    // The two kinds carry different object names, since both figures exist side by side on the
    // pole page.
    setObjectName(kind == Kind::Portal ? "Picture_平行杆" : "Picture_拉V杆");
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PoleFigure::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    frame(p, this);
    const double w = width();
    ground(p, 10, w - 10, PoleGround);
    auto pole = [&](QPointF base, QPointF top) {
        // A pole thicker at its butt than at its top.
        const QPointF d = top - base;
        const double len = std::hypot(d.x(), d.y());
        // Unit vector across the pole, used to push the outline 5 pixels out at the base and 3 at
        // the top. For the upright pole from (125, 292) to (125, 28) it is (1, 0), giving widths
        // of 10 and 6. Base and top must differ, or the length would be zero.
        const QPointF n(-d.y() / len, d.x() / len);
        QPainterPath path;
        path.moveTo(base + n * 5);
        path.lineTo(top + n * 3);
        path.lineTo(top - n * 3);
        path.lineTo(base - n * 5);
        path.closeSubpath();
        p.setPen(QPen(Ink, 1.2));
        p.setBrush(QColor(225, 225, 225));
        p.drawPath(path);
        // Taken back so that later shapes are not filled with the pole's grey.
        p.setBrush(Qt::NoBrush);
    };
    auto member = [&](QPointF a, QPointF b, double width) {
        p.setPen(QPen(Ink, width));
        p.drawLine(a, b);
    };
    // The height ruler on the right: from the base up to each level.
    const double rulerX = kind_ == Kind::Portal ? 284 : 300;
    // Marks one height: a dashed line from the member at fromX to the ruler, and an arrow head
    // whose tail lies 10 pixels lower, so it points up, away from the ground.
    auto level = [&](double y, double fromX) {
        p.setPen(QPen(Ink, 0.8, Qt::DashLine));
        p.drawLine(QPointF(fromX + 4, y), QPointF(rulerX + 4, y));
        p.setPen(QPen(Ink, 0.8));
        arrowHead(p, QPointF(rulerX, y), QPointF(rulerX, y + 10));
    };
    if (kind_ == Kind::Portal) {
        pole(QPointF(125, PoleGround), QPointF(125, PoleTop));
        pole(QPointF(215, PoleGround), QPointF(215, PoleTop));
        // Both crossarms reach beyond the poles at x = 125 and 215, the upper one further than the
        // lower.
        member(QPointF(78, UpperArmY), QPointF(262, UpperArmY), 4);
        member(QPointF(86, LowerArmY), QPointF(254, LowerArmY), 4);
        p.setPen(QPen(Member, 3));
        p.drawLine(QPointF(130, ReinforceY), QPointF(210, ReinforceY));
        // The cross-beams between the upper and the lower cross-beam height.
        member(QPointF(130, UpperBeamY), QPointF(210, LowerBeamY), 2);
        member(QPointF(210, UpperBeamY), QPointF(130, LowerBeamY), 2);
        // Short stubs where the crossing beams meet the poles at the upper height.
        member(QPointF(128, UpperBeamY), QPointF(136, UpperBeamY), 2);
        member(QPointF(204, UpperBeamY), QPointF(212, UpperBeamY), 2);
        p.setPen(QPen(Ink, 0.8));
        p.drawLine(QPointF(rulerX, PoleGround), QPointF(rulerX, PoleTop));
        level(PoleTop, 218);
        level(UpperArmY, 262);
        level(LowerArmY, 254);
        level(ReinforceY, 210);
        // The cross-beam heights on the left.
        const double leftX = 64;
        p.setPen(QPen(Ink, 0.8));
        // One line up to the upper height serves both cross-beam heights; the loop below puts an
        // arrow head on it at each level.
        p.drawLine(QPointF(leftX, PoleGround), QPointF(leftX, UpperBeamY));
        for (double y : {UpperBeamY, LowerBeamY}) {
            p.setPen(QPen(Ink, 0.8, Qt::DashLine));
            p.drawLine(QPointF(leftX - 4, y), QPointF(122, y));
            p.setPen(QPen(Ink, 0.8));
            arrowHead(p, QPointF(leftX, y), QPointF(leftX, y + 10));
        }
    } else {
        const QPointF base(178, PoleGround);
        const QPointF left(120, VTop), right(236, VTop);
        // Point on a leaning pole's axis at height y, by linear interpolation between base and
        // top. For the left pole at VArmY = 66 that is 178 - 58 * 226 / 252, about x = 126.
        auto along = [&](QPointF top, double y) {
            return QPointF(base.x() + (top.x() - base.x()) * (base.y() - y) / (base.y() - top.y()), y);
        };
        // The guys from the pole tops to the ground.
        p.setPen(QPen(QColor(110, 110, 110), 1, Qt::DashLine));
        // Both guys are attached at the crossarm level, VArmY.
        p.drawLine(along(left, VArmY), QPointF(22, PoleGround));
        p.drawLine(along(right, VArmY), QPointF(334, PoleGround));
        // Drawn after the guys, so the filled poles cover the guy ends that start on their axes.
        pole(base, left);
        pole(base, right);
        member(QPointF(70, VArmY), QPointF(286, VArmY), 4);
        p.setPen(QPen(Member, 3));
        // Pulled in 4 pixels at either end, so the member runs between the poles and not from axis
        // to axis.
        p.drawLine(along(left, VReinforceY) + QPointF(4, 0), along(right, VReinforceY) - QPointF(4, 0));
        p.setPen(QPen(Ink, 0.8));
        p.drawLine(QPointF(rulerX, PoleGround), QPointF(rulerX, VTop));
        level(VTop, right.x() + 2);
        level(VArmY, 286);
        level(VReinforceY, along(right, VReinforceY).x());
    }
}

PoleSectionFigure::PoleSectionFigure(QWidget* parent) : QWidget(parent) {
    setObjectName("Picture_拔稍");
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PoleSectionFigure::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    frame(p, this);
    // outer and inner are radii in pixels. They only show that B-B is the thicker end and do not
    // follow the diameters entered.
    struct Section {
        const char* title;
        QPointF centre;
        double outer, inner;
    } sections[2] = {{"A-A", QPointF(96, 44), 22, 11}, {"B-B", QPointF(262, 44), 32, 19}};
    for (const Section& s : sections) {
        QPainterPath ring;
        ring.addEllipse(s.centre, s.outer, s.outer);
        ring.addEllipse(s.centre, s.inner, s.inner);
        // Under this rule the area inside both circles counts as outside, so the hatching fills
        // the wall and leaves the bore empty.
        ring.setFillRule(Qt::OddEvenFill);
        p.setPen(QPen(Ink, 1.2));
        p.setBrush(QBrush(QColor(150, 150, 150), Qt::BDiagPattern));
        p.drawPath(ring);
        p.setBrush(Qt::NoBrush);
        p.setPen(QColor(60, 60, 60));
        p.drawText(QRectF(s.centre.x() - s.outer - 52, s.centre.y() - 10, 44, 20), Qt::AlignRight | Qt::AlignVCenter,
                   s.title);
        // Leaders to the labels on the right: the outer diameter above, the inner below.
        p.setPen(QPen(Ink, 0.8));
        // A factor of 0.7 is close to the sine and cosine of 45 degrees, so the leader starts on
        // the circle itself, up and to the right of the centre.
        const QPointF outerPoint = s.centre + QPointF(s.outer * 0.7, -s.outer * 0.7);
        const QPointF innerPoint = s.centre + QPointF(s.inner * 0.7, s.inner * 0.7);
        // Gives 128 for A-A and 304 for B-B. The symbols in setupPolePage stand at x = 130 and
        // 306, just past the ends of the leaders, so the two places must be changed together.
        const double labelX = s.centre.x() + s.outer + 10;
        p.drawLine(outerPoint, QPointF(labelX, s.centre.y() - 20));
        p.drawLine(innerPoint, QPointF(labelX, s.centre.y() + 14));
        p.drawEllipse(outerPoint, 1.5, 1.5);
        p.drawEllipse(innerPoint, 1.5, 1.5);
    }
}

// ---- the window ---------------------------------------------------------------------------------

TowerWeightWindow::TowerWeightWindow(AppState& state, MainWindowLink& main)
    : CalcWindow(state, main, [] {
          WindowSpec s;
          s.name = "FormI1";
          s.designCaption = "杆塔总重和重心位置计算";
          s.helpContextId = HelpContextId;
          s.widthTwips = 12600;
          s.heightTwips = 8700;
          // These three runtime values repeat what tower_weight::RuntimeFailure() returns; keep
          // both places the same.
          s.runtimeErrorText = "数据有误,无法继续!";
          s.runtimeErrorTitle = "参数错误";
          s.runtimeErrorStyle = Style::Information;
          return s;
      }()) {}

ui::GridCellEditor* TowerWeightWindow::editor() const { return gridEditor(grid_); }

// Null for a name that was not registered in inputs_. Many callers use the result directly, so a
// name they pass must match one given during setup exactly.
InputBox* TowerWeightWindow::input(const QString& name) const {
    const auto it = inputs_.find(name);
    return it == inputs_.end() ? nullptr : it->second;
}

void TowerWeightWindow::setupOwn() {
    QLabel* kindLabel = addLabel("杆塔形式:", "Label塔形");
    structure_ = addChoiceList("Combo塔形", {tw::KindTower, tw::KindPortal, tw::KindV}, [this] { Combo塔形_Click(); });
    place(kindLabel, 12 * T, 16 * T, 70 * T, 20 * T);
    place(structure_, 84 * T, 12 * T, 160 * T, 24 * T);

    towerPage_ = new QWidget(this);
    towerPage_->setObjectName("Picture_塔");
    polePage_ = new QWidget(this);
    polePage_->setObjectName("Picture_杆");
    // Both pages take the same rectangle, so no more than one of them may be shown at a time;
    // Combo塔形_Click sees to that.
    for (QWidget* page : {towerPage_, polePage_}) {
        place(page, 8 * T, 44 * T, 645 * T, 452 * T);
        page->hide();  // until a kind is chosen
        // The kind chosen in "Combo塔形" shows its inputs: the focus stays on the list.
        addChoicePanel(page);
    }
    setupTowerPage();
    setupPolePage();

    // The results under the pages.
    struct Row {
        // Each row holds the address of the member that will receive its label, so a single loop
        // can create all the results and fill resultJ_, resultK_ and resultH_.
        const char* caption;
        const char* captionName;
        const char* name;
        QLabel** result;
        int x;
    } rows[] = {{"杆塔总重 j(kN):", "Labelj", "Label_j", &resultJ_, 12},
                {"重心高度 k(m):", "Labelk", "Label_k", &resultK_, 222},
                {"杆塔总高度 h(m):", "Labelh", "Label_H", &resultH_, 432}};
    for (const Row& r : rows) {
        QLabel* caption = addLabel(r.caption, r.captionName);
        *r.result = addResultLabel(r.name);
        (*r.result)->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        (*r.result)->setAutoFillBackground(true);
        (*r.result)->setBackgroundRole(QPalette::Base);
        (*r.result)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        place(caption, r.x * T, 513 * T, 112 * T, 20 * T);
        place(*r.result, (r.x + 112) * T, 510 * T, 84 * T, 24 * T);
        // Compares addresses to find the height row. Its caption is kept because it has to
        // disappear together with resultH_ for pole structures.
        if (r.result == &resultH_) heightCaption_ = caption;
    }
    placeCommands(664 * T, 12 * T);
}

// The add functions are called without a parent, so each widget is moved to the page afterwards.
// Only then does it show and hide with the page and take positions counted from the page's corner.
void TowerWeightWindow::setupTowerPage() {
    QWidget* page = towerPage_;
    QLabel* countLabel = addLabel("杆塔分段数:", "Label分段数");
    QStringList counts;
    for (int i = 1; i <= tw::MaxSegments; ++i) counts << QString::number(i);
    segments_ = addChoiceList("Combo分段数", counts, [this] { Combo分段数_Click(); });
    countLabel->setParent(page);
    segments_->setParent(page);
    place(countLabel, 8 * T, 10 * T, 80 * T, 20 * T);
    place(segments_, 90 * T, 6 * T, 70 * T, 24 * T);

    grid_ = addGrid("MSFlexGrid1", EditorMaxLength);
    ui::GridCellEditor* e = editor();
    grid_->setParent(page);
    // The cell editor moves along with its grid, so both are placed in the same coordinates.
    e->setParent(page);
    e->hide();
    e->setKeepDesignWidth(true);
    e->resize(960 / T, 270 / T);
    // Row 0 holds the headings, row 1 the lengths and row 2 the weights. Column 0 holds the row
    // captions; segment columns come once a count is chosen.
    grid_->setRows(3);
    grid_->setCols(1);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    place(grid_, 8 * T, 38 * T, 629 * T, 76 * T);

    QLabel* note = addLabel("(各段重量分别按均布计算)", "Label均布");
    note->setParent(page);
    place(note, 8 * T, 118 * T, 300 * T, 20 * T);

    auto* figure = new TowerFigure(page);
    place(figure, 8 * T, 140 * T, 629 * T, 216 * T);

    struct Box {
        const char* name;
        const char* caption;
        const char* symbol;
        int y;
        // Derived from the drawing constants, so a symbol stays beside its arrow or dimension line
        // when the geometry changes.
        QPoint at;  // the symbol on the figure
    } boxes[] = {{"Text_P塔补", "补强梁重量 P补(kN):", "P补", 366, QPoint(int(memberX()) + 3, int(WeightArrowEnd) - 18)},
                 {"Text_h塔补", "补强梁重心高度 h补(m):", "h补", 398,
                  QPoint(int((memberX() + X1) / 2) - 10, int(MemberDimY) - 20)}};
    for (const Box& b : boxes) {
        // mid(5) drops the leading "Text_": "Text_P塔补" gets the caption name "LabelP塔补", and its
        // symbol on the figure becomes "Label_P塔补". The lookup at the end of this method depends
        // on the latter.
        QLabel* caption = addLabel(b.caption, "Label" + QString(b.name).mid(5));
        InputBox* box = addInput(b.name, InputMaxLength);
        caption->setParent(page);
        box->setParent(page);
        place(caption, 8 * T, (b.y + 3) * T, 170 * T, 20 * T);
        place(box, 180 * T, b.y * T, 90 * T, 24 * T);
        QLabel* symbol = addSketchLabel(QString("Label_") + QString(b.name).mid(5), b.symbol);
        putOn(symbol, figure, b.at.x(), b.at.y());
        bindSketchLabels(box, {symbol});
        inputs_[b.name] = box;
    }
    // P补 stands left of the member's arrow, clear of the next segment's P5.
    if (auto* symbol = figure->findChild<QLabel*>("Label_P塔补"))
        symbol->move(int(memberX()) - 4 - symbol->width(), symbol->y());
}

// Creates a box with its caption and files both under the box's name. layoutPoleInputs and
// setPortalPartsShown find the pair through inputs_ and captions_, so a row added any other way
// would be missed.
InputBox* TowerWeightWindow::addPoleInput(const QString& name, const QString& caption, QWidget* parent) {
    QLabel* label = addLabel(caption, "Label" + name.mid(5));
    InputBox* box = addInput(name, InputMaxLength);
    label->setParent(parent);
    box->setParent(parent);
    inputs_[name] = box;
    captions_[name] = label;
    return box;
}

void TowerWeightWindow::setupPolePage() {
    QWidget* page = polePage_;
    // The pole type and the number of poles.
    poleTypeBox_ = new QWidget(page);
    poleTypeBox_->setObjectName("Picture_杆型");
    place(poleTypeBox_, 8 * T, 6 * T, 200 * T, 28 * T);
    // The button captions are the very constants that the computation compares with, because the
    // click handler stores the caption as PoleType.
    poleType_ = addOptions("Option_杆型", {tw::PoleUniform, tw::PoleTapered}, [this](int i) { Option_杆型_Click(i); });
    for (int i = 1; i <= 2; ++i) {
        // Both buttons sit in their own container, so the choice of type can be hidden as a whole
        // for a V structure. The index counts from 1.
        poleType_->button(i)->setParent(poleTypeBox_);
        place(poleType_->button(i), (4 + (i - 1) * 92) * T, 3 * T, 88 * T, 22 * T);
    }
    QLabel* countLabel = addLabel("杆柱根数:", "Label杆数");
    countLabel->setParent(page);
    place(countLabel, 232 * T, 10 * T, 66 * T, 20 * T);
    poleCount_ = addOptions("Option_N杆数", {"1", "2"}, [this](int i) { Option_N杆数_Click(i); });
    for (int i = 1; i <= 2; ++i) {
        poleCount_->button(i)->setParent(page);
        place(poleCount_->button(i), (300 + (i - 1) * 48) * T, 9 * T, 44 * T, 22 * T);
    }

    // The boxes of the left column, top down.
    struct Def {
        const char* name;
        const char* caption;
    } defs[] = {
        {"Text_h杆", "杆柱高度 h总长(m):"},          {"Text_P单杆", "单根杆柱重量 P单杆(kN):"},
        {"Text_P上横担", "上横担重量 P上横担(kN):"}, {"Text_P下横担", "下横担重量 P下横担(kN):"},
        {"Text_P杆补", "补强梁重量 P补强梁(kN):"},   {"Text_P叉梁", "叉梁总重 P叉梁(kN):"},
        {"Text_h上横担", "上横担高度 h上横担(m):"},  {"Text_h下横担", "下横担高度 h下横担(m):"},
        {"Text_h杆补", "补强梁高度 h补强梁(m):"},    {"Text_h上叉", "上叉梁高度 h上叉(m):"},
        {"Text_h下叉", "下叉梁高度 h下叉(m):"},
    };
    for (const Def& d : defs) {
        addPoleInput(d.name, d.caption, page);
        // The order of defs is the order on screen. The diameter boxes stay out of this list, so
        // the stacking never moves them.
        poleRows_ << d.name;
    }

    // The diameters of a tapered pole, beside its sections.
    diameterFrame_ = new QGroupBox("杆柱直径", page);
    diameterFrame_->setObjectName("Frame直径");
    place(diameterFrame_, 8 * T, 364 * T, 262 * T, 84 * T);
    struct Diameter {
        const char* name;
        const char* caption;
        int x, y;
    } diameters[] = {{"Text_d小内", "d小(m):", 8, 22},
                     {"Text_d大内", "d大(m):", 8, 52},
                     {"Text_D小外", "D小(m):", 134, 22},
                     {"Text_D大外", "D大(m):", 134, 52}};
    for (const Diameter& d : diameters) {
        InputBox* box = addPoleInput(d.name, d.caption, diameterFrame_);
        // Counted from the corner of the group box, which addPoleInput has made the parent of both
        // widgets.
        place(captions_[d.name], d.x * T, (d.y + 3) * T, 52 * T, 20 * T);
        place(box, (d.x + 52) * T, d.y * T, 64 * T, 24 * T);
    }
    sections_ = new PoleSectionFigure(page);
    place(sections_, 280 * T, 368 * T, 357 * T, 80 * T);
    const struct {
        const char* name;
        const char* symbol;
        QPoint at;
    } sectionLabels[] = {{"Text_D小外", "D小", QPoint(130, 14)},
                         {"Text_d小内", "d小", QPoint(130, 48)},
                         {"Text_D大外", "D大", QPoint(306, 14)},
                         {"Text_d大内", "d大", QPoint(306, 48)}};
    // Must come after the loop that creates the diameter boxes, since input() finds only boxes
    // already registered.
    for (const auto& l : sectionLabels) {
        QLabel* label = addSketchLabel(QString("Label_") + QString(l.name).mid(5), l.symbol);
        putOn(label, sections_, l.at.x(), l.at.y());
        bindSketchLabels(input(l.name), {label});
    }

    // The two figures with the symbols of the boxes; some stand on both.
    portalFigure_ = new PoleFigure(PoleFigure::Kind::Portal, page);
    vFigure_ = new PoleFigure(PoleFigure::Kind::V, page);
    // Same place for both, as only one of the two figures is shown for a given structure.
    for (PoleFigure* f : {portalFigure_, vFigure_}) place(f, 280 * T, 40 * T, 357 * T, 316 * T);
    struct Symbol {
        const char* name;
        const char* symbol;
        QPoint portal;  // (-1, -1): not on that figure
        QPoint v;
        bool black;  // returns to black, not blue
    } symbols[] = {
        {"Text_h杆", "h", QPoint(290, int(PoleTop) - 9), QPoint(306, int(VTop) - 9), false},
        {"Text_P单杆", "P单杆", QPoint(222, 150), QPoint(212, 190), true},
        {"Text_P上横担", "P上横担", QPoint(14, int(UpperArmY) - 10), QPoint(-1, -1), true},
        {"Text_P下横担", "P下横担", QPoint(22, int(LowerArmY) - 10), QPoint(10, int(VArmY) - 22), false},
        {"Text_P杆补", "P补强梁", QPoint(143, int(ReinforceY) - 20), QPoint(150, int(VReinforceY) - 22), true},
        {"Text_P叉梁", "P叉梁", QPoint(222, 200), QPoint(-1, -1), true},
        {"Text_h上横担", "h上横担", QPoint(290, int(UpperArmY) - 9), QPoint(-1, -1), false},
        {"Text_h下横担", "h下横担", QPoint(290, int(LowerArmY) - 9), QPoint(306, int(VArmY) - 9), false},
        {"Text_h杆补", "h补强梁", QPoint(290, int(ReinforceY) - 9), QPoint(306, int(VReinforceY) - 9), false},
        {"Text_h上叉", "h上叉", QPoint(16, int(UpperBeamY) - 9), QPoint(-1, -1), false},
        {"Text_h下叉", "h下叉", QPoint(16, int(LowerBeamY) - 9), QPoint(-1, -1), false},
    };
    for (const Symbol& s : symbols) {
        QList<QLabel*> labels;
        const QString base = QString("Label_") + QString(s.name).mid(5);
        // A negative x stands for "not on this figure", so a portal-only part such as the upper
        // crossarm gets no label on the V figure.
        if (s.portal.x() >= 0) {
            QLabel* l = addSketchLabel(base, s.symbol);
            putOn(l, portalFigure_, s.portal.x(), s.portal.y());
            labels << l;
        }
        if (s.v.x() >= 0) {
            // The added V keeps the object names apart when the same symbol stands on both
            // figures.
            QLabel* l = addSketchLabel(base + "V", s.symbol);
            putOn(l, vFigure_, s.v.x(), s.v.y());
            labels << l;
        }
        // Black labels are left out of bindSketchLabels and collected in blackLabels_, from which
        // eventFilter colours them itself.
        if (s.black) {
            for (QLabel* l : labels) setTextColour(l, Qt::black);
            blackLabels_.emplace_back(input(s.name), labels);
        } else {
            bindSketchLabels(input(s.name), labels);
        }
    }
    // Nothing is chosen yet: the structure handler shows the right figure later, and the pole type
    // handler shows the diameters and sections.
    portalFigure_->hide();
    vFigure_->hide();
    diameterFrame_->hide();
    sections_->hide();
    layoutPoleInputs();
}

// The rows of the left column that are shown, stacked from the top.
void TowerWeightWindow::layoutPoleInputs() {
    int y = 42;
    for (const QString& name : poleRows_) {
        InputBox* box = input(name);
        // isHidden() asks about the box itself. isVisible() would also be false while the page is
        // not shown, and the layout has to work then too.
        if (box->isHidden()) continue;
        place(captions_[name], 8 * T, (y + 3) * T, 178 * T, 20 * T);
        place(box, 188 * T, y * T, 82 * T, 24 * T);
        // A row takes 29 pixels. All eleven rows of a portal put the last box at 42 + 10 * 29 =
        // 332, ending at 356, just above the diameter frame at 364. The six rows left for a V end
        // much higher.
        y += 29;
    }
}

// Shows or hides the five rows that only a portal has, then closes the gaps. Switching to a V
// empties them, so going back to a portal means typing them again.
void TowerWeightWindow::setPortalPartsShown(bool shown) {
    for (const char* name : {"Text_P上横担", "Text_P叉梁", "Text_h上横担", "Text_h上叉", "Text_h下叉"}) {
        input(name)->setVisible(shown);
        captions_[name]->setVisible(shown);
        // Hidden, they hold nothing (their values are 0).
        if (!shown) input(name)->setText("");
    }
    layoutPoleInputs();
}

bool TowerWeightWindow::eventFilter(QObject* watched, QEvent* event) {
    // The base class goes first and its answer is returned unchanged, so the colouring below never
    // swallows an event.
    const bool handled = CalcWindow::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        // A box may own two labels, one on each figure. Both are coloured, whichever figure is
        // showing.
        for (auto& [box, labels] : blackLabels_)
            if (watched == box)
                for (QLabel* l : labels) setTextColour(l, event->type() == QEvent::FocusIn ? QColor(255, 0, 0) : Qt::black);
    }
    return handled;
}

// ---- handlers -------------------------------------------------------------------------------------

void TowerWeightWindow::Combo塔形_Click() {
    // Clear has run (the list's click handling).
    StructureType = structure_->chosenText();
    // Whatever is not KindTower gets the pole page, the same split that tower_weight::Calculate
    // makes.
    const bool tower = StructureType == tw::KindTower;
    towerPage_->setVisible(tower);
    polePage_->setVisible(!tower);
    // For a pole the total height is just the length already typed in, so the label is hidden,
    // though compute still fills it and writeFields still saves it.
    heightCaption_->setVisible(tower);
    resultH_->setVisible(tower);
    if (tower) return;
    const bool portal = StructureType == tw::KindPortal;
    portalFigure_->setVisible(portal);
    vFigure_->setVisible(!portal);
    setPortalPartsShown(portal);
    poleTypeBox_->setVisible(portal);
    // The type buttons are hidden for a V, so the uniform type is picked here. pole() would
    // otherwise refuse an empty type, and the choice also hides the diameters.
    if (!portal) poleType_->choose(1);
}

void TowerWeightWindow::Combo分段数_Click() {
    // An open cell editor belongs to the old grid; its text has to reach the cell before the
    // columns change.
    if (ui::GridCellEditor* e = editor()) e->writeBackAndClose();
    try {
        SegmentCount = static_cast<int>(common::LeadingNumber(s8(segments_->chosenText())));
    } catch (...) {
        // A count that cannot be read leaves a grid without segments, and the guards on
        // SegmentCount below and in prefill then skip the cells.
        SegmentCount = 0;
    }
    grid_->setRows(3);
    // One column more than there are segments, because column 0 holds the row captions.
    grid_->setCols(SegmentCount + 1);
    grid_->setColWidthTwips(0, 1100);
    for (int c = 1; c <= SegmentCount; ++c) {
        grid_->setColWidthTwips(c, 960);
        grid_->setText(0, c, "第" + QString::number(c) + " 段");
    }
    for (int r = 0; r < 3; ++r) grid_->setRowHeightTwips(r, 270);
    grid_->setText(0, 0, "塔顶~塔底");
    grid_->setText(1, 0, "高度(m)");
    grid_->setText(2, 0, "重量(kN)");
    // Without segments there is no column 1 to select.
    if (SegmentCount > 0) grid_->setCurrentCell(1, 1);
}

void TowerWeightWindow::Option_杆型_Click(int index) {
    // The caption itself is the stored value. It goes to the computation and into the record, so
    // rewording a button changes both.
    PoleType = poleType_->button(index)->text();
    // A uniform pole takes the fixed diameters (the computation holds them); a tapered one
    // those of its boxes.
    const bool tapered = PoleType == tw::PoleTapered;
    diameterFrame_->setVisible(tapered);
    sections_->setVisible(tapered);
}

void TowerWeightWindow::Option_N杆数_Click(int index) {
    try {
        // Read from the caption, "1" or "2", and not from the index, which only happens to be the
        // same number.
        PoleCount = static_cast<int>(common::LeadingNumber(s8(poleCount_->button(index)->text())));
    } catch (...) {
        PoleCount = 0;
    }
}

// ---- opening ----------------------------------------------------------------------------------------

void TowerWeightWindow::setDefaults() {
    // The structure comes first, since its handler shows the page on which the segment list
    // stands.
    structure_->choose(tw::KindTower);
    segments_->choose("10");
}

void TowerWeightWindow::prefill(db::Recordset& rs) {
    // Has to be the first step: the handler behind choose() sets StructureType, which selects the
    // branch below, and picking a kind clears the window.
    tryStep([&] { structure_->choose(fieldText(rs, "杆塔形式")); });
    if (StructureType == tw::KindTower) {
        // Sizes the grid through its handler, so it must precede the loop that fills the cells.
        tryStep([&] { segments_->choose(fieldText(rs, "杆塔分段数")); });
        // Bounded by the columns as well as by the count, so no cell outside the grid is written.
        for (int i = 1; i <= SegmentCount && i < grid_->cols(); ++i) {
            tryStep([&] { editor()->putAsLeft(1, i, fieldText(rs, q(tw::SegmentLengthField(i)))); });
            tryStep([&] { editor()->putAsLeft(2, i, fieldText(rs, q(tw::SegmentWeightField(i)))); });
        }
        // Tower and pole records share the two reinforcing member fields; here they go to the
        // boxes of the tower page, in the table below to those of the pole page.
        tryStep([&] { input("Text_P塔补")->setText(fieldText(rs, "补强梁重量 P补(kN)")); });
        tryStep([&] { input("Text_h塔补")->setText(fieldText(rs, "补强梁高度 h补(m)")); });
    } else if (tw::IsPoleStructure(s8(StructureType))) {
        tryStep([&] {
            const QString type = fieldText(rs, "杆型");
            // A stored text that matches neither caption leaves the present choice as it is.
            if (type == tw::PoleUniform) poleType_->choose(1);
            if (type == tw::PoleTapered) poleType_->choose(2);
        });
        tryStep([&] {
            const double n = common::LeadingNumber(s8(fieldText(rs, "杆柱根数")));
            // There are just two buttons, so no other number may reach choose().
            if (n == 1 || n == 2) poleCount_->choose(static_cast<int>(n));
        });
        // The field names in the record differ in places from the captions on screen, such as
        // "P单(kN)" against "P单杆(kN)". They must agree with the names used in writeFields.
        const std::pair<const char*, const char*> boxes[] = {
            {"Text_h杆", "杆柱高度 h总长(m)"},     {"Text_d小内", "杆柱小端内径 d小(m)"},
            {"Text_d大内", "杆柱大端内径 d大(m)"}, {"Text_D小外", "杆柱小端外径 D小(m)"},
            {"Text_D大外", "杆柱大端外径 D大(m)"}, {"Text_P单杆", "单根杆柱重量 P单(kN)"},
            {"Text_P上横担", "上横担重量 P上(kN)"}, {"Text_P下横担", "下横担重量 P下(kN)"},
            {"Text_P杆补", "补强梁重量 P补(kN)"},   {"Text_P叉梁", "叉梁重量 P叉梁(kN)"},
            {"Text_h上横担", "上横担高度 h上(m)"},  {"Text_h下横担", "下横担高度 h下(m)"},
            {"Text_h杆补", "补强梁高度 h补(m)"},    {"Text_h上叉", "上叉梁高度 h上叉(m)"},
            {"Text_h下叉", "下叉梁高度 h下叉(m)"},
        };
        for (const auto& [box, field] : boxes) tryStep([&] { input(box)->setText(fieldText(rs, field)); });
    }
    // The stored results come last, because the choices made above can clear the result labels.
    // They are shown as saved and not computed again, so pending_ stays empty.
    tryStep([&] { resultJ_->setText(fieldText(rs, "杆塔总重 j(kN)")); });
    tryStep([&] { resultK_->setText(fieldText(rs, "杆塔重心高度 k(m)")); });
    tryStep([&] { resultH_->setText(fieldText(rs, "杆塔总高度 h(m)")); });
    if (SegmentCount > 0) tryStep([&] { grid_->setCurrentCell(1, 1); });
}

// ---- calculating ------------------------------------------------------------------------------------

bool TowerWeightWindow::validate() {
    pending_.reset();
    // Puts the cell still being edited into the grid, or the last number typed would be missing
    // from the calculation.
    if (ui::GridCellEditor* e = editor()) e->writeBackAndClose();
    // Both text and value are passed on, since a check has to tell an empty box from a typed 0.
    auto box = [this](const char* name) {
        InputBox* b = input(name);
        return tw::Box{s8(b->text()), b->value()};
    };
    tw::Inputs in;
    in.structureType = s8(StructureType);
    for (int i = 1; i <= SegmentCount && i < grid_->cols(); ++i) {
        in.tower.lengths.push_back(s8(grid_->text(1, i)));
        in.tower.weights.push_back(s8(grid_->text(2, i)));
    }
    in.tower.reinforceWeight = box("Text_P塔补");
    in.tower.reinforceHeight = box("Text_h塔补");
    // The pole boxes are read for a tower as well; Calculate looks only at the part that belongs
    // to the structure type.
    tw::PoleInputs& p = in.pole;
    p.poleType = s8(PoleType);
    p.poleCount = PoleCount;
    p.length = box("Text_h杆");
    p.smallInner = box("Text_d小内");
    p.bigInner = box("Text_d大内");
    p.smallOuter = box("Text_D小外");
    p.bigOuter = box("Text_D大外");
    p.poleWeight = box("Text_P单杆");
    p.upperArmWeight = box("Text_P上横担");
    p.lowerArmWeight = box("Text_P下横担");
    p.reinforceWeight = box("Text_P杆补");
    p.beamWeight = box("Text_P叉梁");
    p.upperArmHeight = box("Text_h上横担");
    p.lowerArmHeight = box("Text_h下横担");
    p.reinforceHeight = box("Text_h杆补");
    p.upperBeamHeight = box("Text_h上叉");
    p.lowerBeamHeight = box("Text_h下叉");

    // Arithmetic faults reach the run-time message of the skeleton's guard.
    tw::Outcome outcome = tw::Calculate(in);
    if (const auto* failure = std::get_if<tw::Failure>(&outcome)) {
        // The focus name in a Failure is the name of a box in inputs_. Failures about a list, an
        // option or a grid cell carry none, and the focus target is then null.
        QWidget* focus = failure->focus.empty() ? nullptr : input(q(failure->focus));
        fail(q(failure->message), q(failure->title), failure->style, focus);
        return false;
    }
    pending_ = std::get<tw::Result>(std::move(outcome));
    return true;
}

// Drops the last result, so that segment texts from an earlier calculation cannot be written to a
// record.
void TowerWeightWindow::clearOwn() { pending_.reset(); }

void TowerWeightWindow::compute() {
    // Nothing to show unless validate() has succeeded since the last clearing.
    if (!pending_) return;
    resultJ_->setText(q(pending_->jText));
    resultK_->setText(q(pending_->kText));
    resultH_->setText(q(pending_->heightText));
}

// ---- the record -------------------------------------------------------------------------------------

void TowerWeightWindow::writeFields(db::Recordset& rs) {
    putText(rs, "杆塔形式", structure_->chosenText());
    // Every other input field empty first, so that nothing of another kind stays behind.
    for (const char* field : {"杆型", "杆柱根数", "杆柱高度 h总长(m)", "杆柱小端内径 d小(m)", "杆柱大端内径 d大(m)",
                              "杆柱小端外径 D小(m)", "杆柱大端外径 D大(m)", "单根杆柱重量 P单(kN)", "上横担重量 P上(kN)",
                              "下横担重量 P下(kN)", "补强梁重量 P补(kN)", "叉梁重量 P叉梁(kN)", "上横担高度 h上(m)",
                              "下横担高度 h下(m)", "补强梁高度 h补(m)", "上叉梁高度 h上叉(m)", "下叉梁高度 h下叉(m)",
                              "杆塔分段数"})
        putNull(rs, field);
    // Covers all ten segments and not just the present count: when a record of ten is saved again
    // with six, segments 7 to 10 end up empty.
    for (int i = 1; i <= tw::MaxSegments; ++i) {
        putNull(rs, q(tw::SegmentLengthField(i)));
        putNull(rs, q(tw::SegmentWeightField(i)));
    }
    auto text = [this](const char* box) { return input(box)->text(); };
    // The same split as in Combo塔形_Click: anything but a tower is saved with the pole fields.
    if (StructureType != tw::KindTower) {
        putText(rs, "杆型", PoleType);
        putValue(rs, "杆柱根数", db::Value(PoleCount));
        putText(rs, "杆柱高度 h总长(m)", text("Text_h杆"));
        // For a uniform pole the diameter fields keep the null written above, even if the hidden
        // boxes still hold text.
        if (PoleType == tw::PoleTapered) {
            putText(rs, "杆柱小端内径 d小(m)", text("Text_d小内"));
            putText(rs, "杆柱大端内径 d大(m)", text("Text_d大内"));
            putText(rs, "杆柱小端外径 D小(m)", text("Text_D小外"));
            putText(rs, "杆柱大端外径 D大(m)", text("Text_D大外"));
        }
        putText(rs, "单根杆柱重量 P单(kN)", text("Text_P单杆"));
        putText(rs, "下横担重量 P下(kN)", text("Text_P下横担"));
        putText(rs, "补强梁重量 P补(kN)", text("Text_P杆补"));
        putText(rs, "下横担高度 h下(m)", text("Text_h下横担"));
        putText(rs, "补强梁高度 h补(m)", text("Text_h杆补"));
        // For a V the portal fields stay null, so a record does not pretend to have an upper
        // crossarm or cross-beams.
        if (StructureType == tw::KindPortal) {
            putText(rs, "上横担重量 P上(kN)", text("Text_P上横担"));
            putText(rs, "叉梁重量 P叉梁(kN)", text("Text_P叉梁"));
            putText(rs, "上横担高度 h上(m)", text("Text_h上横担"));
            putText(rs, "上叉梁高度 h上叉(m)", text("Text_h上叉"));
            putText(rs, "下叉梁高度 h下叉(m)", text("Text_h下叉"));
        }
    } else {
        putText(rs, "杆塔分段数", segments_->chosenText());
        // The segments of the last calculation, as the record keeps them.
        const int n = pending_ ? static_cast<int>(pending_->segmentLengthTexts.size()) : 0;
        // The texts come from the result and not from the grid, so a length typed as 12.5 is saved
        // as 12.500. Without a result n is 0 and the segment fields remain null.
        for (int i = 1; i <= n; ++i) {
            // Field names count segments from 1, the vectors from 0. Both vectors are filled in
            // the same loop of tower(), so one length serves for both.
            putText(rs, q(tw::SegmentLengthField(i)), q(pending_->segmentLengthTexts[std::size_t(i - 1)]));
            putText(rs, q(tw::SegmentWeightField(i)), q(pending_->segmentWeightTexts[std::size_t(i - 1)]));
        }
        // The same record fields as for a pole, filled here from the boxes of the tower page.
        putText(rs, "补强梁重量 P补(kN)", text("Text_P塔补"));
        putText(rs, "补强梁高度 h补(m)", text("Text_h塔补"));
    }
    // Saved as the rounded texts on screen, which is what prefill puts back into the labels.
    putText(rs, "杆塔总重 j(kN)", resultJ_->text());
    putText(rs, "杆塔重心高度 k(m)", resultK_->text());
    putText(rs, "杆塔总高度 h(m)", resultH_->text());
}

// The key is the same "FormI1" that the constructor sets as the window's name.
void registerTowerWeightWindow() { registerCalcWindow("FormI1", calcWindowFactory<TowerWeightWindow>()); }

}  // namespace kesta::calc::i
