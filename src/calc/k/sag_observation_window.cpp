/*
 * Runs the calculation window for observing line sag by six sighting methods and draws the
 * side-view sketches that go with them. setupOwn takes the method from the selected catalogue
 * node, builds the controls, then reads the common line data and hides what the method does not
 * use; this last step needs both the method and the controls. MethodName then steers sketches,
 * checks and saved fields. validate tests the entries, compute copies them into one input
 * structure for ComputeSagObservation, and writeFields stores the box texts together with fields
 * derived from that same input and its result.
 */
#include "calc/k/sag_observation_window.h"

#include <QHeaderView>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <limits>

#include "calc/framework/design_table_frame.h"
#include "calc/framework/list_columns.h"
#include "calc/k/k_windows.h"
#include "common/routines/design_table.h"
#include "platform/db/database.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"
#include "session/app_state.h"
#include "session/main_window_link.h"

namespace kesta::calc::k {

namespace {

// These four texts are at once the entries of the list, the values compared in CheckIsolatedSpan
// and validate, and what writeFields stores. A changed wording would no longer match the records
// saved before it.
const QString kNoStrings = "两端均无";
const QString kObservingEnd = "观测端有";
const QString kObservedEnd = "被观测端有";
const QString kBothEnds = "两端都有";

// MethodName is compared with these constants character by character, while kMethods and kSketches
// spell the same names out again as literals. A name has to be changed in all three places, or its
// layout, checks and sketch stop matching.
const QString kParallelogram = "平行四边形法弛度观测";
const QString kUnequalLength = "异长法弛度观测";
const QString kSpanEndAngle = "档端角度法弛度观测";
const QString kInSpanAngle = "档内角度法弛度观测";
const QString kOutOfSpanAngle = "档外角度法弛度观测";
const QString kLevelSight = "平视法弛度观测";

struct MethodOfKey {
    const char* key;
    const char* methodName;
    int helpContextId;
};
// Maps the key of the catalogue node to the method; setupOwn copies the name and the help id from
// the matching row.
const MethodOfKey kMethods[] = {
    {"K2", "平行四边形法弛度观测", 1020}, {"K3", "异长法弛度观测", 1030}, {"K4", "档端角度法弛度观测", 1040},
    {"K5", "档内角度法弛度观测", 1060},   {"K6", "档外角度法弛度观测", 1050}, {"K8", "平视法弛度观测", 1080},
};

// The twelve sketches: per method the "较低" and the "较高" picture.
struct SketchOf {
    const char* lowName;
    const char* highName;
    const char* methodName;
    SagSketch::Kind kind;
};
// The order of the rows fixes the order of sketches_, and with it the numbers of the sketch
// labels: row n gives sketch 2n for the low picture and 2n + 1 for the high one, counted from 0.
const SketchOf kSketches[] = {
    {"Picture平低", "Picture平高", "平行四边形法弛度观测", SagSketch::Kind::Parallelogram},
    {"Picture异低", "Picture异高", "异长法弛度观测", SagSketch::Kind::UnequalLength},
    {"Picture角低", "Picture角高", "档端角度法弛度观测", SagSketch::Kind::SpanEndAngle},
    {"Picture内低", "Picture内高", "档内角度法弛度观测", SagSketch::Kind::InSpanAngle},
    {"Picture外低", "Picture外高", "档外角度法弛度观测", SagSketch::Kind::OutOfSpanAngle},
    {"Picture平视低", "Picture平视高", "平视法弛度观测", SagSketch::Kind::LevelSight},
};

// A whole number of the common line data or of a tower-number box: the leading number rounded
// to the nearest whole number, a half to the even neighbour; beyond 32 bits it fails.
int wholeNumber(double v) {
    // For example 2.5 becomes 2 and 3.5 becomes 4. The range is tested on the rounded double,
    // before the cast, because casting a value that does not fit into int is undefined; the
    // isfinite test also catches NaN, which both comparisons would let pass.
    const double r = std::nearbyint(v);  // the default rounding mode: half to even
    if (!std::isfinite(r) || r < std::numeric_limits<std::int32_t>::min() ||
        r > std::numeric_limits<std::int32_t>::max())
        throw common::ArithmeticError(common::ArithmeticError::Kind::Overflow, "Overflow");
    return static_cast<int>(r);
}

double number(const QString& text) { return common::LeadingNumber(s8(text)); }

// ---- sketch geometry ------------------------------------------------------------------------
// One span in side view: the observation end on the left (A), the other end on the right (B),
// a parabola of sag f below the chord, and the sight line tangent to it.

constexpr int kSketchWidth = 300;   // pixels
constexpr int kSketchHeight = 206;
// In pixels from the top of the sketch. The captions of the towers and the dimension l lie below
// this line, the latter at 172 + 20 = 192, so raising the value needs a taller sketch than 206.
constexpr double kGround = 172;

// Holds the picture's coordinates in pixels, with y growing downwards: a larger y is lower on the
// screen and a positive slope falls to the right. The numbers are chosen for the drawing and do
// not follow the user's entries.
struct SpanGeometry {
    double xL = 78, xR = 264;  // towers
    double yA = 0, yB = 0;     // suspension points
    double f = 44;             // sag at mid-span below the chord
    double x0 = 0;             // tangency of the sight line
    bool instrument = false;   // an instrument off the tower (in-span, out-of-span)
    double xI = 0;             // the instrument's place (on the left tower for the span-end angle)

    // Position along the span as a fraction, 0 at the left tower and 1 at the right. It goes below
    // 0 for an instrument standing outside the span, which the sight line has to reach as well.
    double t(double x) const { return (x - xL) / (xR - xL); }
    // Adds to the chord a parabola that vanishes at both towers and equals f at mid-span, where 4
    // * u * (1 - u) is 1. With yA = 68, yB = 40 and f = 44 the wire at mid-span is at 54 + 44 =
    // 98.
    double curve(double x) const {
        const double u = t(x);
        return yA + (yB - yA) * u + 4 * f * u * (1 - u);
    }
    // The derivative of curve with respect to x. The division by the span width turns a slope per
    // fraction of the span into one per pixel, so a change in curve has to be repeated here to
    // keep the sight line tangent.
    double slope(double x) const {
        const double u = t(x);
        return ((yB - yA) + 4 * f * (1 - 2 * u)) / (xR - xL);
    }
    double sight(double x) const { return curve(x0) + slope(x0) * (x - x0); }
};

// Fixes the layout of one sketch. Both labelPosition and paintEvent take their coordinates from
// here, which keeps the letters beside the dimensions they name.
SpanGeometry geometryOf(SagSketch::Kind kind, bool high) {
    SpanGeometry g;
    // The higher end has the smaller y, so the observation end is at 40 when it is the high one
    // and at 68 when it is the low one.
    g.yA = high ? 40 : 68;
    g.yB = high ? 68 : 40;
    double t0 = 0.5;
    switch (kind) {
    case SagSketch::Kind::Parallelogram: t0 = 0.5; break;
    case SagSketch::Kind::UnequalLength: t0 = 0.36; break;
    case SagSketch::Kind::SpanEndAngle:
        t0 = 0.4;
        g.xI = g.xL;
        break;
    case SagSketch::Kind::InSpanAngle:
        t0 = 0.56;
        g.instrument = true;
        // The instrument stands between the towers at 78 + 50 = 128, still left of the point of
        // tangency at 78 + 0.56 * 186, about 182.
        g.xI = g.xL + 50;
        break;
    case SagSketch::Kind::OutOfSpanAngle:
        t0 = 0.46;
        g.instrument = true;
        // The instrument stands left of the observation tower, at 78 - 52 = 26, so its sight line
        // passes that tower before touching the wire.
        g.xI = g.xL - 52;
        break;
    // Solves slope = 0 for the fraction, so that the sight line comes out horizontal. With the low
    // observation end this is 0.5 - 28 / 352, about 0.42, and the slope's numerator is -28 + 176 *
    // 0.159 = 0: the lowest point lies nearer the lower tower.
    case SagSketch::Kind::LevelSight: t0 = 0.5 + (g.yB - g.yA) / (8 * g.f); break;
    }
    g.x0 = g.xL + t0 * (g.xR - g.xL);
    return g;
}

bool isAngle(SagSketch::Kind k) {
    return k == SagSketch::Kind::SpanEndAngle || k == SagSketch::Kind::InSpanAngle || k == SagSketch::Kind::OutOfSpanAngle;
}

const char* titleOf(SagSketch::Kind k) {
    switch (k) {
    case SagSketch::Kind::Parallelogram: return "平行四边形法";
    case SagSketch::Kind::UnequalLength: return "异长法";
    case SagSketch::Kind::SpanEndAngle: return "档端角度法";
    case SagSketch::Kind::InSpanAngle: return "档内角度法";
    case SagSketch::Kind::OutOfSpanAngle: return "档外角度法";
    case SagSketch::Kind::LevelSight: return "平视法";
    }
    // Reached only by a value outside the enumerators above; the title then consists of the high
    // or low note alone.
    return "";
}

// A dimension line with two arrow heads.
void dimension(QPainter& p, QPointF a, QPointF b) {
    p.drawLine(a, b);
    const QPointF d = b - a;
    const double len = std::hypot(d.x(), d.y());
    // The line is divided by its length next, so one shorter than a pixel gets no arrow heads;
    // this also covers two equal points, whose length is 0.
    if (len < 1) return;
    // u points from a to b and n is perpendicular to it. Each head is a triangle 6 pixels long and
    // 5 wide, opening from its tip back into the line, hence -u at b. It is filled with the brush
    // the caller has set.
    const QPointF u = d / len, n(-u.y(), u.x());
    for (const auto& [tip, dir] : {std::pair{a, u}, std::pair{b, -u}}) {
        QPolygonF head;
        head << tip << tip + dir * 6 + n * 2.5 << tip + dir * 6 - n * 2.5;
        p.drawPolygon(head);
    }
}

// Draws a tower whose wire hangs at (x, y), with the top 16 pixels above that point. It leaves its
// own pen and a dark brush in the painter, so the caller has to set both again before drawing on.
void tower(QPainter& p, double x, double y) {
    QPen pen(QColor(90, 90, 90), 1);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const double top = y - 16;
    QPolygonF body;
    body << QPointF(x - 9, kGround) << QPointF(x - 3, top) << QPointF(x + 3, top) << QPointF(x + 9, kGround);
    p.drawPolyline(body);
    // Cross bracing.
    const int panels = 4;
    for (int i = 0; i < panels; ++i) {
        const double y1 = top + (kGround - top) * i / panels, y2 = top + (kGround - top) * (i + 1) / panels;
        // The half width grows evenly from 3 at the top to 9 at the ground, as the legs do, so the
        // braces end on the legs: the first of the four panels goes from 3 to 4.5, the last from
        // 7.5 to 9.
        const double w1 = 3 + 6.0 * i / panels, w2 = 3 + 6.0 * (i + 1) / panels;
        p.drawLine(QPointF(x - w1, y1), QPointF(x + w2, y2));
        p.drawLine(QPointF(x + w1, y1), QPointF(x - w2, y2));
    }
    p.drawLine(QPointF(x - 13, y - 10), QPointF(x + 13, y - 10));  // cross-arm
    p.drawLine(QPointF(x, y - 10), QPointF(x, y));                  // insulator string
    p.setBrush(QColor(20, 20, 20));
    p.drawEllipse(QPointF(x, y), 2.2, 2.2);
}

}  // namespace

// ---- SagSketch --------------------------------------------------------------------------------

SagSketch::SagSketch(QWidget* parent, Kind kind, bool observationEndHigh)
    : QWidget(parent), kind_(kind), high_(observationEndHigh) {
    // A plain child widget does not paint its own background by default; with this flag Qt fills
    // it with the Window colour set below before paintEvent runs.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

// Returns the top left corner for a symbol's label, in the sketch's own pixels. The offsets follow
// the dimensions drawn in paintEvent: h, for example, is placed at xR + 20, just right of its
// arrow at xR + 16. An unknown symbol gets the corner (0, 0).
QPoint SagSketch::labelPosition(const QString& symbol) const {
    const SpanGeometry g = geometryOf(kind_, high_);
    // The vertical distance a is measured at the instrument where there is one off the tower,
    // otherwise at the observation tower. paintEvent picks its starting point for the sight line
    // the same way.
    const double xa = g.instrument ? g.xI : g.xL;
    const double ya = g.instrument ? g.sight(g.xI) : g.sight(g.xL);
    const double yb = g.sight(g.xR);
    if (symbol == "h") return QPoint(int(g.xR + 20), int((g.yA + g.yB) / 2 - 9));
    if (symbol == "a") {
        if (g.instrument) return QPoint(int(xa + 7), int((g.yA + ya) / 2 - 9));
        return QPoint(int(g.xL - 26), int((g.yA + ya) / 2 - 9));
    }
    if (symbol == "b") return QPoint(int(g.xR - 26), int((g.yB + yb) / 2 - 9));
    if (symbol == "l") return QPoint(int((g.xL + g.xR) / 2 - 4), int(kGround + 18));
    if (symbol == "l'") return QPoint(int((g.xL + g.xI) / 2 - 5), int(kGround - 30));
    if (symbol == "θ") {
        // A negative slope means that the sight line rises to the right. The angle then opens
        // above the horizontal and the letter moves up with it, by 17 pixels instead of 4.
        const bool up = g.slope(g.x0) < 0;
        return QPoint(int(xa + 30), int(up ? ya - 17 : ya - 4));
    }
    return QPoint();
}

// Draws from back to front: frame, ground, towers, wire, sight line, instrument and finally the
// dimensions. Pen and brush carry over from one step to the next, so moving a block means checking
// which of them it inherits.
void SagSketch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const SpanGeometry g = geometryOf(kind_, high_);

    // Frame and title.
    p.setPen(QColor(160, 160, 160));
    // drawRect with a one-pixel pen reaches one pixel beyond the given width and height, so the
    // rectangle is reduced to keep its right and bottom edges inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    p.setFont(small);
    p.setPen(QColor(80, 80, 80));
    p.drawText(QRectF(6, 3, width() - 12, 16), Qt::AlignLeft | Qt::AlignVCenter,
               QString::fromUtf8(titleOf(kind_)) + (high_ ? "(观测端较高)" : "(观测端较低)"));

    // Ground.
    p.setPen(QPen(QColor(120, 100, 70), 1));
    p.drawLine(QPointF(8, kGround), QPointF(width() - 8, kGround));
    for (double x = 12; x < width() - 8; x += 9) p.drawLine(QPointF(x, kGround), QPointF(x - 5, kGround + 5));

    tower(p, g.xL, g.yA);
    tower(p, g.xR, g.yB);
    p.setPen(QColor(80, 80, 80));
    p.drawText(QRectF(g.xL - 30, kGround + 1, 60, 14), Qt::AlignCenter, "观测端");
    p.drawText(QRectF(g.xR - 34, kGround + 1, 68, 14), Qt::AlignCenter, "被观测端");

    // Chord (dotted) and the conductor.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(150, 150, 150), 1, Qt::DotLine));
    p.drawLine(QPointF(g.xL, g.yA), QPointF(g.xR, g.yB));
    QPainterPath wire(QPointF(g.xL, g.yA));
    // Sixty straight pieces of 186 / 60 = 3.1 pixels each stand for the parabola and look smooth
    // at this size.
    for (int i = 1; i <= 60; ++i) {
        const double x = g.xL + (g.xR - g.xL) * i / 60.0;
        wire.lineTo(x, g.curve(x));
    }
    p.setPen(QPen(QColor(20, 20, 90), 1.6));
    p.drawPath(wire);

    // The sight line, from the instrument (or the left tower) to the right tower.
    const double xStart = g.instrument ? g.xI : g.xL;
    p.setPen(QPen(QColor(200, 30, 30), 1.2, Qt::DashLine));
    p.drawLine(QPointF(xStart, g.sight(xStart)), QPointF(g.xR, g.sight(g.xR)));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 30, 30));
    p.drawEllipse(QPointF(g.x0, g.curve(g.x0)), 2, 2);  // the point of tangency

    // The instrument.
    const bool angle = isAngle(kind_);
    const double yI = g.sight(xStart);
    p.setPen(QPen(QColor(30, 110, 30), 1.2));
    p.setBrush(Qt::white);
    if (g.instrument) {
        // Three legs from just below the instrument to the ground, for an instrument that does not
        // sit on the tower.
        p.drawLine(QPointF(xStart, yI + 4), QPointF(xStart - 6, kGround));
        p.drawLine(QPointF(xStart, yI + 4), QPointF(xStart + 6, kGround));
        p.drawLine(QPointF(xStart, yI + 4), QPointF(xStart, kGround));
    }
    if (angle || g.instrument) {
        p.drawRect(QRectF(xStart - 4, yI - 3, 8, 6));
    } else {
        // Sight boards on both towers.
        p.drawLine(QPointF(g.xL - 7, yI), QPointF(g.xL + 7, yI));
    }
    if (!angle) p.drawLine(QPointF(g.xR - 7, g.sight(g.xR)), QPointF(g.xR + 7, g.sight(g.xR)));

    // Dimensions.
    QPen dim(QColor(60, 60, 60), 0.8);
    p.setPen(dim);
    p.setBrush(QColor(60, 60, 60));
    // h: between the two suspension levels, right of the right tower.
    {
        // The smaller y is the higher suspension point. Its helper line starts at whichever tower
        // has it, so it crosses the whole span when the left end is the high one, and both lines
        // meet the arrow right of the right tower.
        const double yHigh = std::min(g.yA, g.yB), yLow = std::max(g.yA, g.yB);
        p.setPen(QPen(QColor(120, 120, 120), 0.8, Qt::DashLine));
        p.drawLine(QPointF(g.yA < g.yB ? g.xL : g.xR, yHigh), QPointF(g.xR + 24, yHigh));
        p.drawLine(QPointF(g.xR, yLow), QPointF(g.xR + 24, yLow));
        p.setPen(dim);
        dimension(p, QPointF(g.xR + 16, yHigh), QPointF(g.xR + 16, yLow));
    }
    // l: the span, below the ground line.
    dimension(p, QPointF(g.xL, kGround + 20), QPointF(g.xR, kGround + 20));
    // a: from the observation end's suspension level down to the sight line (at the instrument).
    if (g.instrument) {
        p.setPen(QPen(QColor(120, 120, 120), 0.8, Qt::DashLine));
        p.drawLine(QPointF(g.xL, g.yA), QPointF(g.xI, g.yA));
        p.setPen(dim);
        dimension(p, QPointF(g.xI + 4, g.yA), QPointF(g.xI + 4, yI));
        // l': from the tower to the instrument.
        dimension(p, QPointF(g.xL, kGround - 14), QPointF(g.xI, kGround - 14));
    } else {
        dimension(p, QPointF(g.xL - 12, g.yA), QPointF(g.xL - 12, yI));
    }
    // b: from the other end's suspension point down to the sight line.
    dimension(p, QPointF(g.xR - 12, g.yB), QPointF(g.xR - 12, g.sight(g.xR)));
    // θ: the sight line's angle with the horizontal.
    if (angle) {
        p.setPen(QPen(QColor(120, 120, 120), 0.8, Qt::DashLine));
        p.drawLine(QPointF(xStart, yI), QPointF(xStart + 44, yI));
        p.setPen(dim);
        p.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock,
        // while y grows downwards; the minus sign makes a rising sight positive. For the in-span
        // sketch with the low observation end the slope is -49.12 / 186, giving about 14.8 degrees
        // and a span of 236.
        const double deg = -std::atan(g.slope(g.x0)) * 180 / 3.14159265358979;
        p.drawArc(QRectF(xStart - 28, yI - 28, 56, 56), 0, int(deg * 16));
    }
}

// ---- the window -------------------------------------------------------------------------------

namespace {

// The help id set here is a starting value: setupOwn replaces it once the key of the selected node
// is found in kMethods.
WindowSpec sagSpec() {
    WindowSpec s;
    s.name = "FormK2";
    s.designCaption = "弛度观测计算";
    s.helpContextId = 1020;
    s.hasTrace = true;
    return s;
}

}  // namespace

SagObservationWindow::SagObservationWindow(AppState& state, MainWindowLink& main) : CalcWindow(state, main, sagSpec()) {}

SagObservationWindow::~SagObservationWindow() = default;

QWidget* SagObservationWindow::child(const QString& name) const { return findChild<QWidget*>(name); }

// Finds a sketch by the object name given to it in buildControls, or returns null if none has that
// name. The sketches are child widgets of the window, so callers must not delete the result.
SagSketch* SagObservationWindow::sketch(const QString& name) const {
    for (SagSketch* s : sketches_)
        if (s->objectName() == name) return s;
    return nullptr;
}

void SagObservationWindow::setupOwn() {
    // The method, from the catalogue node.
    tryStep([&] {
        // One window class serves six methods, told apart only by the node selected when the
        // window is set up. The method is read here once, and later code takes it from MethodName.
        const QString key = main_.selectedNodeKey();
        for (const MethodOfKey& m : kMethods)
            if (key == QLatin1String(m.key)) {
                MethodName = QString::fromUtf8(m.methodName);
                setHelpContextId(m.helpContextId);
            }
    });
    buildControls();
    readCommonData();
}

void SagObservationWindow::buildControls() {
    // Places a child w of a frame or picture box (twips, relative to it).
    auto inside = [this](QWidget* parent, QWidget* w, int left, int top, int width, int height) {
        // Qt hides a widget when its parent changes, so the show() below is needed even for one
        // that was visible before. The parent has to be set before placing, because the position
        // is relative to it.
        w->setParent(parent);
        place(w, left, top, width, height);
        w->show();
    };
    auto label = [this](const QString& text, const QString& name = QString()) {
        QLabel* l = addLabel(text, name);
        l->setTextFormat(Qt::PlainText);
        return l;
    };

    // ---- the sketches (column 1, top) -----------------------------------------------------
    for (const SketchOf& s : kSketches) {
        for (bool high : {false, true}) {
            // All twelve sketches lie on the same spot and start hidden; Combo高低_Click brings up
            // the one that fits the method and the level. The low picture is added before the high
            // one, as sketch index and label number depend on it.
            auto* picture = new SagSketch(this, s.kind, high);
            picture->setObjectName(QString::fromUtf8(high ? s.highName : s.lowName));
            place(picture, 120, 120, kSketchWidth * TwipsPerPixel, kSketchHeight * TwipsPerPixel);
            picture->hide();
            sketches_.push_back(picture);
        }
    }

    // ---- column 1 -------------------------------------------------------------------------
    place(label("计算方法:", "Label_方法"), 120, 3345, 1000, 300);
    // The captions are more than display text: CalcMethod takes the chosen one as it stands, and
    // it is both passed to the calculation and saved. The buttons are numbered from 1.
    option方法_ = addOptions("Option_方法", {"悬链线法", "抛物线法"}, [this](int i) { Option_方法_Click(i); });
    place(option方法_->button(1), 1150, 3300, 1400, 390);
    place(option方法_->button(2), 2600, 3300, 1400, 390);

    place(label("代表档距(m):"), 120, 3765, 1900, 300);
    text代表档距_ = addInput("Text代表档距", 8);
    place(text代表档距_, 2040, 3720, 1500, 345);

    place(label("耐张绝缘子串位置:"), 120, 4185, 1900, 300);
    combo耐张串_ = addChoiceList("Combo耐张串", {kNoStrings, kObservingEnd, kObservedEnd, kBothEnds},
                                 [this] { Combo耐张串_Click(); });
    place(combo耐张串_, 2040, 4140, 1700, 345);

    frame7_ = new QGroupBox("紧线区间", this);
    frame7_->setObjectName("Frame7");
    place(frame7_, 120, 4560, 4500, 840);
    text开始杆号_ = addInput("Text开始杆号", 4);
    text结束杆号_ = addInput("Text结束杆号", 4);
    inside(frame7_, label("开始杆号:"), 150, 405, 900, 300);
    inside(frame7_, text开始杆号_, 1050, 360, 1000, 345);
    inside(frame7_, label("结束杆号:"), 2300, 405, 900, 300);
    inside(frame7_, text结束杆号_, 3200, 360, 1000, 345);

    // ---- column 2: the observed span --------------------------------------------------------
    frame1_ = new QGroupBox("观测档", this);
    frame1_->setObjectName("Frame1");
    place(frame1_, 4740, 120, 4560, 2900);
    text档距_ = addInput("Text档距", 8);
    text线高差_ = addInput("Text线高差", 8);
    combo高低_ = addChoiceList("Combo高低", {"较低", "较高"}, [this] { Combo高低_Click(); });
    text观测杆号_ = addInput("Text观测杆号", 4);
    text被测杆号_ = addInput("Text被测杆号", 5);
    combo对象_ = addChoiceList("Combo对象", {"地线", "左导线", "中导线", "右导线"}, [this] { Combo对象_Click(); });
    {
        const std::pair<const char*, QWidget*> rows[] = {
            {"观测档档距 l(m):", text档距_},   {"悬挂点高差 h(m):", text线高差_}, {"观测端相对高低:", combo高低_},
            {"观测端杆号:", text观测杆号_},    {"被观测端杆号:", text被测杆号_}, {"观测对象:", combo对象_},
        };
        int y = 330;
        for (const auto& [caption, w] : rows) {
            inside(frame1_, label(QString::fromUtf8(caption)), 150, y + 45, 1950, 300);
            inside(frame1_, w, 2100, y, 1600, 345);
            y += 420;
        }
    }
    // Each of the four tower numbers can make the observed span isolated or stop it being so,
    // hence the same handler for all of them: it calls Clear and then evaluates the isolated span
    // anew.
    for (InputBox* tower : {text开始杆号_, text结束杆号_, text观测杆号_, text被测杆号_})
        tower->onChange = [this] {
            Clear();
            CheckIsolatedSpan();
        };

    frame异长_ = new QGroupBox("仪镜与观测端悬挂点之间距离(m)", this);
    frame异长_->setObjectName("Frame异长");
    place(frame异长_, 4740, 3120, 4560, 840);
    text异长法a_ = addInput("Text异长法a", 7);
    text水平_ = addInput("Text水平", 7);
    inside(frame异长_, label("竖直 a:", "Label6"), 150, 405, 800, 300);
    inside(frame异长_, text异长法a_, 950, 360, 1100, 345);
    label水平_ = label("水平 l':", "Label水平");
    inside(frame异长_, label水平_, 2350, 405, 800, 300);
    inside(frame异长_, text水平_, 3150, 360, 1100, 345);

    // ---- column 1, bottom: the design tables -------------------------------------------------
    auto tableFrame = [&](bool stress, InputBox** boxes, QLineEdit** temps) {
        const DesignTableFrame f = BuildDesignTableFrame(
            this, stress, 120, 5520, [this](const QString& name) { return addInput(name, 10); },
            [&](const QString& text) { return label(text); });
        for (int i = 0; i < 6; ++i) boxes[i] = f.boxes[i];
        temps[0] = f.highTemperature;
        temps[1] = f.lowTemperature;
        return f;
    };
    // tableTemps_ holds four boxes: 0 and 1 are high and low of the stress table, 2 and 3 high and
    // low of the sag table, which is why the second call starts at + 2.
    const DesignTableFrame stressFrame = tableFrame(true, stress_, tableTemps_);
    const DesignTableFrame sagFrame = tableFrame(false, sag_, tableTemps_ + 2);
    frame应力表_ = stressFrame.frame;
    frame弛度表_ = sagFrame.frame;
    // The two frames share one place; as designed the stress table's is the one shown.
    frame弛度表_->hide();
    // The two span boxes of each pair feed one number.
    ShareTableSpans(stressFrame, sagFrame, &tableSmallSpan_, &tableLargeSpan_, [this] { Clear(); });

    // ---- column 2: the sweep and the isolated-span correction -----------------------------------
    label平扫_ = label("是否平扫:", "Label平扫");
    place(label平扫_, 4740, 4125, 1000, 300);
    // A choice of "是" and "否": its two option buttons in a box of their own.
    auto yesNo = [&](QWidget*& picture, const QString& pictureName, int left, int top, const QString& optionName,
                     std::function<void(int)> handler) {
        picture = new QWidget(this);
        picture->setObjectName(pictureName);
        place(picture, left, top, 1500, 420);
        // The two buttons sit in a container of their own, so that hiding the container removes
        // both at once, as applyMethodLayout and CheckIsolatedSpan do. Button 1 is 是 and button 2
        // is 否; setDefaults and prefill choose by these numbers.
        OptionGroup* options = addOptions(optionName, {"是", "否"}, std::move(handler));
        inside(picture, options->button(1), 0, 15, 700, 390);
        inside(picture, options->button(2), 750, 15, 700, 390);
        return options;
    };
    option平扫_ = yesNo(picture平扫_, "Picture平扫", 5760, 4060, "Option_平扫", [this](int i) { Option_平扫_Click(i); });
    label线间距_ = label("线间距(m):", "Label线间距");
    place(label线间距_, 7400, 4125, 1000, 300);
    text线间距_ = addInput("Text线间距", 6);
    place(text线间距_, 8350, 4080, 900, 345);
    // The line spacing matters only for a sweep, so it stays hidden until Option_平扫_Click sees 是.
    label线间距_->hide();
    text线间距_->hide();

    label修正_ = label("孤立档弛度是否修正:", "Label_修正");
    place(label修正_, 4740, 4605, 2000, 300);
    option修正_ = yesNo(picture修正_, "Picture_修正", 6760, 4540, "Option_修正", [this](int i) { Option_修正_Click(i); });
    label修正_->hide();

    // ---- the result list and the commands ------------------------------------------------------
    list2_ = new QTreeWidget(this);
    list2_->setObjectName("List2");
    list2_->setRootIsDecorated(false);
    list2_->setUniformRowHeights(true);
    list2_->setFocusPolicy(Qt::ClickFocus);
    // The list starts without columns because the calculation decides them; compute sets them anew
    // with each result.
    list2_->setColumnCount(0);
    list2_->header()->setStretchLastSection(false);
    list2_->header()->setSectionsMovable(false);
    place(list2_, 4740, 5160, 7110, 3300);

    placeCommands(9420, 120);
    place(commandPanel(), 9420, 720, 2400, 3840);
    cmd上一步_ = new QPushButton("<< 上一步", this);
    cmd上一步_->setObjectName("Cmd上一步");
    place(cmd上一步_, 9420, 4620, 2400, 420);
    connectButton(cmd上一步_, [this] { Cmd上一步_Click(); });
    addTrailingTabStop(cmd上一步_);

    // Sketch labels: one of each symbol on every sketch that shows it.
    QList<QLabel*> ls, hs, as, l1s;
    // l' and θ do not occur on every sketch, so they are numbered by counters of their own instead
    // of by the sketch index. Sketches 6 and 7, the in-span pair, carry Label_L1 0 and 1 but
    // Label_θ 2 and 3, since the span-end pair has used θ 0 and 1.
    int angleIndex = 0, l1Index = 0;
    for (int i = 0; i < static_cast<int>(sketches_.size()); ++i) {
        SagSketch* s = sketches_[static_cast<std::size_t>(i)];
        auto put = [&](const QString& array, int k, const QString& symbol) {
            QLabel* l = addSketchLabel(QStringLiteral("%1(%2)").arg(array).arg(k), symbol);
            // The new parent makes the position relative to the sketch, as labelPosition expects,
            // and hides the label until show() below. The size is adjusted after the font, since
            // bold italic text needs a different width.
            l->setParent(s);
            QFont f = l->font();
            f.setItalic(true);
            f.setBold(true);
            l->setFont(f);
            l->adjustSize();
            l->move(s->labelPosition(symbol));
            l->show();
            return l;
        };
        hs << put("Label_h", i, "h");
        as << put("Label_a", i, "a");
        put("Label_b", i, "b");
        ls << put("Label_L", i, "l");
        if (s->kind() == SagSketch::Kind::InSpanAngle || s->kind() == SagSketch::Kind::OutOfSpanAngle)
            l1s << put("Label_L1", l1Index++, "l'");
        if (isAngle(s->kind())) put("Label_θ", angleIndex++, "θ");
    }
    // Hands each input box the labels of its symbol from every sketch that has it. The symbols b
    // and θ have no input box in this window, so their labels are not collected.
    bindSketchLabels(text档距_, ls);
    bindSketchLabels(text线高差_, hs);
    bindSketchLabels(text异长法a_, as);
    bindSketchLabels(text水平_, l1s);
}

// Step 4 of the opening: the common line data, each value on its own.
void SagObservationWindow::readCommonData() {
    tryStep([&] {
        if (state_.DocumentDatabase) CommonDataRecordset = state_.DocumentDatabase->openRecordset("基本资料");
    });
    // Without a record of common data the function ends here, and the layout step at its end is
    // not run either.
    if (!CommonDataRecordset || CommonDataRecordset->recordCount() == 0) return;
    db::Recordset& rs = *CommonDataRecordset;
    tryStep([&] { rs.moveFirst(); });
    const std::pair<const char*, int*> wholes[] = {
        {"现场最低温度(℃)", &SiteMinTemp}, {"降温补偿度数(℃)", &CoolingDegrees}, {"温度间隔(℃)", &TempStep},
        {"计算次数", &TempCount},          {"较低温度(℃)", &TableLowTemp},    {"较高温度(℃)", &TableHighTemp},
    };
    // Each field is a step of its own, so that one bad value does not take the others with it. If
    // wholeNumber throws, the assignment is never reached and the target keeps its former value.
    for (const auto& [field, target] : wholes)
        tryStep([&] { *target = wholeNumber(number(fieldText(rs, QString::fromUtf8(field)))); });
    tryStep([&] {
        // The same two temperatures go to both tables, as only one of them is on view: odd indices
        // take the lower temperature, even ones the higher.
        tableTemps_[1]->setText(QString::number(TableLowTemp) + "℃");
        tableTemps_[3]->setText(QString::number(TableLowTemp) + "℃");
        tableTemps_[0]->setText(QString::number(TableHighTemp) + "℃");
        tableTemps_[2]->setText(QString::number(TableHighTemp) + "℃");
    });
    tryStep([&] {
        // The kind read here decides more than the visible frame: validate picks its boxes by it,
        // prefill the fields to read and writeFields the group to store. Any other text leaves the
        // frames as built, with the stress table showing.
        DesignTableKind = fieldText(rs, "设计院提供资料");
        if (DesignTableKind == "应力表") {
            frame应力表_->show();
            frame弛度表_->hide();
        } else if (DesignTableKind == "弛度表") {
            frame应力表_->hide();
            frame弛度表_->show();
        }
    });
    tryStep([&] { StringWeight = number(fieldText(rs, "耐张绝缘子串平均重力(N)")); });
    tryStep([&] { StringLength = number(fieldText(rs, "耐张绝缘子串平均长度(m)")); });
    applyMethodLayout();
}

// Only hides or disables controls and never brings one back, so it suits a window whose method
// stays the same after setup; a change of method would first need everything restored.
void SagObservationWindow::applyMethodLayout() {
    auto hideSweep = [this] {
        label平扫_->hide();
        picture平扫_->hide();
    };
    if (MethodName == kParallelogram || MethodName == kLevelSight) {
        frame异长_->hide();
        hideSweep();
    } else if (MethodName == kUnequalLength) {
        label水平_->hide();
        text水平_->hide();
        hideSweep();
    } else if (MethodName == kSpanEndAngle) {
        label水平_->hide();
        text水平_->hide();
    } else if (MethodName == kInSpanAngle) {
        // The user cannot change the string position for this method; the list keeps what
        // setDefaults or a stored record puts there.
        combo耐张串_->setEnabled(false);
        hideSweep();
        label线间距_->hide();
        text线间距_->hide();
    } else if (MethodName == kOutOfSpanAngle) {
        combo耐张串_->setEnabled(false);
    }
}

// ---- handlers --------------------------------------------------------------------------------------

void SagObservationWindow::Combo对象_Click() {
    ObservedWire = combo对象_->chosenText();
    if (!CommonDataRecordset || CommonDataRecordset->recordCount() == 0) return;
    tryStep([&] {
        db::Recordset& rs = *CommonDataRecordset;
        rs.moveFirst();
        // The common data distinguish only ground wire and conductor, so left, middle and right
        // conductor share the fields that begin with 导线.
        const QString kind = ObservedWire == "地线" ? "地线" : "导线";
        WireType = fieldText(rs, kind + "型号");
        WireWeight = number(fieldText(rs, kind + "每米自重(N)"));
        WireArea = number(fieldText(rs, kind + "截面积(mm2)"));
        // Without an area there is no specific load; the calculation then reports the data as
        // faulty.
        if (WireArea != 0) {
            // Weight per metre over cross-section: 12 N/m on 400 mm2, for instance, gives 0.03
            // N/(m·mm2).
            SpecificLoad = WireWeight / WireArea;
            SpecificLoadSet = true;
        }
    });
}

void SagObservationWindow::Combo高低_Click() {
    ObservationEndLevel = combo高低_->chosenText();
    // Hides every sketch first, so that the previous picture does not stay on top of the new one.
    // Each method has one row in kSketches, so at most one sketch appears; any level other than 较低
    // selects the high picture.
    for (SagSketch* s : sketches_) s->hide();
    for (const SketchOf& s : kSketches)
        if (MethodName == QString::fromUtf8(s.methodName))
            if (SagSketch* shown = sketch(QString::fromUtf8(ObservationEndLevel == "较低" ? s.lowName : s.highName)))
                shown->show();
}

void SagObservationWindow::Combo耐张串_Click() {
    StringPosition = combo耐张串_->chosenText();
    CheckIsolatedSpan();
}

void SagObservationWindow::Option_方法_Click(int index) { CalcMethod = option方法_->button(index)->text(); }

void SagObservationWindow::Option_平扫_Click(int index) {
    const QString caption = option平扫_->button(index)->text();
    if (caption == "是") {
        SweepWanted = true;
        label线间距_->show();
        text线间距_->show();
    } else if (caption == "否") {
        SweepWanted = false;
        label线间距_->hide();
        text线间距_->hide();
    }
}

void SagObservationWindow::Option_修正_Click(int index) { IsolatedCorrection = option修正_->button(index)->text(); }

void SagObservationWindow::CheckIsolatedSpan() {
    // The list of string positions, whose handler also leads here, is created before these four
    // boxes, so the function has to cope with boxes that do not exist yet.
    if (!text开始杆号_ || !text结束杆号_ || !text观测杆号_ || !text被测杆号_) return;
    const QString start = text开始杆号_->text(), end = text结束杆号_->text();
    const QString observing = text观测杆号_->text(), observed = text被测杆号_->text();
    // The span is isolated when its two towers are also the two ends of the tension section, in
    // either direction: section 5 to 6 matches observing 6 and observed 5. Texts are compared, not
    // numbers, so 5 and 5.0 count as different, and four empty boxes count as equal.
    IsolatedSpan = (start == observing && end == observed) || (end == observing && start == observed) ? "是" : "否";
    // The question about the correction concerns an isolated span with strings at exactly one end.
    // validate and writeFields test the same condition, and the three have to stay in step.
    const bool show = (StringPosition == kObservingEnd || StringPosition == kObservedEnd) && IsolatedSpan == "是";
    label修正_->setVisible(show);
    picture修正_->setVisible(show);
}

void SagObservationWindow::Cmd上一步_Click() {
    showCommonDataAgain();
}

void SagObservationWindow::clearOwn() {
    // The list is one of the last controls buildControls creates, so it is tested before use.
    if (!list2_) return;
    list2_->clear();
    list2_->setColumnCount(0);
}

void SagObservationWindow::unloadOwn() {
    if (CommonDataRecordset) tryStep([&] { CommonDataRecordset->close(); });
    // Once the recordset is gone, Combo对象_Click returns at its first test instead of reading from
    // a closed one.
    CommonDataRecordset.reset();
}

// ---- opening: defaults and the stored record ------------------------------------------------

void SagObservationWindow::setDefaults() {
    tryStep([&] { combo耐张串_->choose(kNoStrings); });
    tryStep([&] { combo对象_->choose("中导线"); });
    tryStep([&] { option平扫_->choose(2); });
    tryStep([&] { option修正_->choose(1); });
    tryStep([&] { combo高低_->choose("较低"); });
}

// Puts a stored record back into the controls, one tryStep per field. DesignTableKind must have
// been read from the common data by then, as it decides which of the two tables is filled.
void SagObservationWindow::prefill(db::Recordset& rs) {
    auto fill = [&](QLineEdit* box, const char* field) {
        tryStep([&] { box->setText(fieldText(rs, QString::fromUtf8(field))); });
    };
    auto pick = [&](ChoiceList* list, const char* field) {
        tryStep([&] { list->choose(fieldText(rs, QString::fromUtf8(field))); });
    };
    // 1.
    fill(text开始杆号_, "耐张段起始杆号");
    fill(text结束杆号_, "耐张段末端杆号");
    fill(text代表档距_, "代表档距(m)");
    pick(combo对象_, "观测对象");
    fill(text档距_, "观测档档距(m)");
    fill(text线高差_, "线高差(m)");
    pick(combo高低_, "观测端高低");
    fill(text观测杆号_, "观测端杆号");
    fill(text被测杆号_, "被观测端杆号");
    // 2.
    tryStep([&] { IsolatedSpan = fieldText(rs, "孤立档"); });
    // 3.
    tryStep([&] {
        const QString v = fieldText(rs, "孤立档弛度是否修正");
        // A record without an entry is treated like 是, the same choice setDefaults makes.
        if (v.isEmpty() || v == "是")
            option修正_->choose(1);
        else if (v == "否")
            option修正_->choose(2);
    });
    // 4.
    pick(combo耐张串_, "观测档中耐张串位置");
    // 5.
    auto lineSpacing = [&] {
        tryStep([&] {
            const QString v = fieldText(rs, "线间距(m)");
            // The record has no field for the sweep itself. writeFields stores the spacing only
            // when a sweep was wanted, so a spacing that is present means 是 and an empty one 否.
            if (!v.isEmpty()) {
                option平扫_->choose(1);
                text线间距_->setText(v);
            } else {
                option平扫_->choose(2);
            }
        });
    };
    if (MethodName == kUnequalLength) {
        fill(text异长法a_, "观测端垂直截距(m)");
    } else if (MethodName == kSpanEndAngle) {
        fill(text异长法a_, "观测端垂直截距(m)");
        lineSpacing();
    } else if (MethodName == kInSpanAngle || MethodName == kOutOfSpanAngle) {
        fill(text异长法a_, "观测端垂直截距(m)");
        fill(text水平_, "观测端水平距离(m)");
        lineSpacing();
    }
    // 6.
    tryStep([&] {
        const QString v = fieldText(rs, "计算方法");
        if (v.isEmpty()) return;
        // The stored text is taken over before it is matched with the buttons, so a text that fits
        // neither of them still becomes CalcMethod although no button is chosen.
        CalcMethod = v;
        if (v == "悬链线法")
            option方法_->choose(1);
        else if (v == "抛物线法")
            option方法_->choose(2);
    });
    // 7.
    const char* stressFields[6] = {"应力表中较小档距 L小(m)", "应力表中较大档距 L大(m)",
                                   "较小档距较高温度应力 σ小高(MPa)", "较大档距较高温度应力 σ大高(MPa)",
                                   "较小档距较低温度应力 σ小低(MPa)", "较大档距较低温度应力 σ大低(MPa)"};
    const char* sagFields[6] = {"弛度表中较小档距 L小(m)", "弛度表中较大档距 L大(m)",
                                "较小档距较高温度对应弛度 f小高(m)", "较大档距较高温度对应弛度 f大高(m)",
                                "较小档距较低温度对应弛度 f小低(m)", "较大档距较低温度对应弛度 f大低(m)"};
    if (DesignTableKind == "应力表")
        for (int i = 0; i < 6; ++i) fill(stress_[i], stressFields[i]);
    else if (DesignTableKind == "弛度表")
        for (int i = 0; i < 6; ++i) fill(sag_[i], sagFields[i]);
}

// ---- the checks of "进行计算" ---------------------------------------------------------------------

bool SagObservationWindow::validate() {
    const QString missing = "缺参数";
    const QString wrong = "参数错误";
    // Returns false so that a check can report and leave in one statement; the widget passed along
    // is the box the message concerns.
    auto info = [this](const QString& text, const QString& title, QWidget* focus = nullptr) {
        fail(text, title, Style::Information, focus);
        return false;
    };
    auto plain = [this](const QString& text) {
        fail(text, QString(), Style::Plain, nullptr);
        return false;
    };

    const double start = text开始杆号_->value(), end = text结束杆号_->value();
    const double rulingSpan = text代表档距_->value(), span = text档距_->value(), h = text线高差_->value();
    if (CalcMethod.isEmpty()) return info(" 请选择计算方法 ", missing);
    if (start == 0) return info(" 请输入:张紧段开始杆号 ", missing, text开始杆号_);
    if (end == 0) return info(" 请输入:张紧段结束杆号 ", missing, text结束杆号_);
    if (start == end) return info(" 张紧段开始杆号与结束杆号应不同 ", missing, text开始杆号_);
    if (rulingSpan == 0) return info(" 请输入:张紧段代表档距 ", missing, text代表档距_);
    if (span == 0) return info(" 请输入:观测段档距 ", missing, text档距_);
    // Zero is a valid height difference, so this box is asked whether it holds a number at all,
    // whereas the boxes above treat zero as not filled in.
    if (!text线高差_->holdsNumber())
        return info(" 请输入:观测段两端线高差 (如无高差请输入:零) ", missing, text线高差_);
    // With both ends level there is no higher or lower one, so the choice is required only for a
    // difference other than zero.
    if (h != 0 && ObservationEndLevel.isEmpty()) return info(" 请选择观测端线悬挂点相对于对方的高低 ", missing);
    // The two tower numbers of the observed span are whole numbers (one beyond 32 bits is a
    // run-time failure of the calculation).
    const int observing = wholeNumber(text观测杆号_->value());
    const int observed = wholeNumber(text被测杆号_->value());
    if (observing == 0) return info(" 请输入:观测端杆号 ", missing, text观测杆号_);
    if (observed == 0) return info(" 请输入:被观测端杆号 ", missing, text被测杆号_);
    if (observing == observed) return info(" 观测端杆号与被观测端杆号应不同 ", missing, text观测杆号_);

    {
        const bool stress = DesignTableKind == "应力表";
        InputBox* const* b = stress ? stress_ : sag_;  // L小, L大, 高小, 高大, 低小, 低大
        common::DesignTable table;
        table.kind = s8(DesignTableKind);
        // The spans come from the two shared numbers behind both tables, not from b[0] and b[1];
        // only the four values at the two temperatures are read from the boxes of the chosen
        // table.
        table.smallSpan = tableSmallSpan_;
        table.largeSpan = tableLargeSpan_;
        table.smallHigh = b[2]->value();
        table.largeHigh = b[3]->value();
        table.smallLow = b[4]->value();
        table.largeLow = b[5]->value();
        if (const std::optional<CalcFailure> f = common::CheckDesignTable(table, rulingSpan)) {
            showFailure(*f);
            return false;
        }
    }

    const double a = text异长法a_->value(), horizontal = text水平_->value();
    const bool angle = MethodName == kSpanEndAngle || MethodName == kInSpanAngle || MethodName == kOutOfSpanAngle;
    if (MethodName == kUnequalLength && a == 0)
        return info(" 请输入:仪镜与观测端悬挂点之间高差 ", missing, text异长法a_);
    if (angle && a == 0) return info(" 请输入:仪镜与观测端悬挂点之间高差  ", missing, text异长法a_);
    if ((MethodName == kInSpanAngle || MethodName == kOutOfSpanAngle) && horizontal == 0)
        return info(" 请输入:仪镜与观测端悬挂点之间水平距离 ", missing, text水平_);
    // The instrument may stand at most half a span from the observation end, whatever the sign of
    // the entry: for a span of 400 m, 200 is accepted and 200.5 is refused.
    if (MethodName == kInSpanAngle && std::fabs(number(text水平_->text())) > span * 0.5)
        return info("仪镜与观测端之间水平距离过大", "弛度观测", text水平_);
    if (angle && std::fabs(text线间距_->value()) == 0 && SweepWanted) return info(" 请输入:线间距 ", missing, text线间距_);

    // The string position and the isolated span (texts compared as they stand).
    const QString tStart = text开始杆号_->text(), tEnd = text结束杆号_->text();
    const QString tObserving = text观测杆号_->text(), tObserved = text被测杆号_->text();
    // True when the observed span touches either end of the tension section. In a section from 1
    // to 10 the span 9 to 10 qualifies, while 4 to 5 does not and must therefore have no strings.
    // Since texts are compared, 1 and 1.0 do not match.
    const bool endSpan = tObserved == tStart || tEnd == tObserving || tEnd == tObserved || tStart == tObserving;
    if (!endSpan && StringPosition != kNoStrings) return plain(" 非耐张段两端档！耐张绝缘子串位置不对 ");
    if (MethodName == kLevelSight && IsolatedSpan == "是") return plain(" 孤立档！平视法无法计算 ");
    // An isolated span has to have strings at one end at least. The in-span and out-of-span
    // methods have their position list disabled, so they are reported as not computable instead of
    // asking for another position.
    if (IsolatedSpan == "是" && StringPosition == kNoStrings) {
        if (MethodName == kInSpanAngle) return plain(" 孤立档！档内角度法无法计算 ");
        if (MethodName == kOutOfSpanAngle) return plain(" 孤立档！档外角度法无法计算 ");
        return plain(" 孤立档！耐张绝缘子串位置不对 ");
    }
    if (IsolatedSpan == "是" && (StringPosition == kObservingEnd || StringPosition == kObservedEnd) &&
        IsolatedCorrection.isEmpty())
        return plain(" 孤立档！请选择是否对弛度进行修正 ");
    return true;
}

// ---- the calculation --------------------------------------------------------------------------------

SagObservationInput SagObservationWindow::collectInput() const {
    SagObservationInput in;
    in.siteMinTemp = SiteMinTemp;
    in.coolingDegrees = CoolingDegrees;
    in.tempStep = TempStep;
    in.tempCount = TempCount;
    in.tableLowTemp = TableLowTemp;
    in.tableHighTemp = TableHighTemp;
    in.designTableKind = s8(DesignTableKind);
    in.stringWeight = StringWeight;
    in.stringLength = StringLength;
    in.wireWeight = WireWeight;
    in.wireArea = WireArea;
    in.methodName = s8(MethodName);
    in.calcMethod = s8(CalcMethod);
    in.observationEndLevel = s8(combo高低_->chosenText());
    in.stringPosition = s8(StringPosition);
    in.isolatedSpan = s8(IsolatedSpan);
    in.isolatedCorrection = s8(IsolatedCorrection);
    in.sweepWanted = SweepWanted;
    in.rulingSpan = text代表档距_->value();
    in.span = text档距_->value();
    in.heightDiff = text线高差_->value();
    in.verticalDistance = text异长法a_->value();
    in.horizontalDistance = text水平_->value();
    // The sign of the spacing is dropped here, in line with validate, which tests its absolute
    // value.
    in.lineSpacing = std::fabs(text线间距_->value());
    in.tableSmallSpan = tableSmallSpan_;
    in.tableLargeSpan = tableLargeSpan_;
    in.stressSmallHigh = stress_[2]->value();
    in.stressLargeHigh = stress_[3]->value();
    in.stressSmallLow = stress_[4]->value();
    in.stressLargeLow = stress_[5]->value();
    in.sagSmallHigh = sag_[2]->value();
    in.sagLargeHigh = sag_[3]->value();
    in.sagSmallLow = sag_[4]->value();
    in.sagLargeLow = sag_[5]->value();
    // This value comes from the preceding calculation: compute stores the outcome's signed
    // difference, and the next run receives it again as input.
    in.signedHeightDiff = SignedHeightDiff;
    return in;
}

void SagObservationWindow::compute() {
    // Every check passed: the old results go first.
    Clear();
    // Both are emptied before the run and filled together at its very end, so after a failure
    // neither is left and writeFields cannot pair a new input with an old result.
    computed_.reset();
    computedInput_.reset();
    const SagObservationInput in = collectInput();
    SagObservationLog log;
    // What the computation logged is shown and traced whatever its end.
    auto report = [&] {
        for (const SagObservationMessage& m : log.messages)
            showMessage(this, q(m.text), q(m.title), m.style);
        for (const std::string& item : log.trace) AppendDebug(q(item));
    };
    SagObservationOutcome outcome;
    try {
        outcome = ComputeSagObservation(in, log);
    } catch (const common::ArithmeticError&) {
        // The messages and trace gathered so far would be lost with the exception, so they are
        // shown first; the error then goes on to the caller.
        report();
        throw;
    }
    report();
    // Taken over before the outcome is tested, so a calculation that ends with a failure message
    // also passes its value on to the next run. An ArithmeticError leaves the old value in place.
    SignedHeightDiff = outcome.result.signedHeightDiff;
    if (!outcome.ok()) {
        const SagObservationMessage& m = *outcome.failure;
        // The failure names its box by object name, and child turns that into the widget; an empty
        // or unknown name gives null.
        throw CalcStop{q(m.text), q(m.title), m.style, m.focus.empty() ? nullptr : child(q(m.focus))};
    }
    const SagObservationResult& r = outcome.result;
    QStringList headers;
    std::vector<int> widths;
    for (const SagListColumn& c : r.listColumns) {
        headers << q(c.caption);
        widths.push_back(c.widthTwips);
    }
    // Columns are set before the rows, since the cells of each row are assigned to them by
    // position.
    setListColumns(list2_, headers, widths);
    for (const std::vector<std::string>& row : r.listRows) {
        QStringList texts;
        for (const std::string& t : row) texts << q(t);
        // The list owns the items from here on and deletes them when it is cleared.
        list2_->addTopLevelItem(new QTreeWidgetItem(texts));
    }
    computedInput_ = in;
    computed_ = r;
}

// ---- the record ------------------------------------------------------------------------------------

void SagObservationWindow::writeFields(db::Recordset& rs) {
    // A record consists of entries and results together, so it cannot be written before a
    // calculation has succeeded.
    if (!computed_ || !computedInput_) throw std::runtime_error("no calculation to save");
    // Texts as shown; an empty text is stored as null.
    auto put = [&](const QString& field, const QString& text) {
        if (text.isEmpty())
            putNull(rs, field);
        else
            putText(rs, field, text);
    };
    put("观测方法", MethodName);
    put("耐张段起始杆号", text开始杆号_->text());
    put("耐张段末端杆号", text结束杆号_->text());
    put("代表档距(m)", text代表档距_->text());
    put("观测对象", combo对象_->chosenText());
    put("观测档档距(m)", text档距_->text());
    put("线高差(m)", text线高差_->text());
    put("观测端高低", combo高低_->chosenText());
    put("观测端杆号", text观测杆号_->text());
    put("被观测端杆号", text被测杆号_->text());
    put("孤立档", IsolatedSpan);
    // Otherwise the field is left out altogether, which differs from put with an empty text, where
    // null is written.
    if ((StringPosition == kObservingEnd || StringPosition == kObservedEnd) && IsolatedSpan == "是")
        put("孤立档弛度是否修正", IsolatedCorrection);
    put("观测档中耐张串位置", combo耐张串_->chosenText());
    putValue(rs, "设计资料中较低温度(℃)", db::Value(TableLowTemp));
    putValue(rs, "设计资料中较高温度(℃)", db::Value(TableHighTemp));
    putValue(rs, "降温补偿度数(℃)", db::Value(CoolingDegrees));
    const bool angle = MethodName == kSpanEndAngle || MethodName == kInSpanAngle || MethodName == kOutOfSpanAngle;
    if (angle || MethodName == kUnequalLength) put("观测端垂直截距(m)", text异长法a_->text());
    if (MethodName == kInSpanAngle || MethodName == kOutOfSpanAngle) put("观测端水平距离(m)", text水平_->text());
    // A null spacing is how the record says that no sweep was wanted, even if the hidden box still
    // holds a number; prefill reads it back that way.
    if (angle) put("线间距(m)", SweepWanted ? text线间距_->text() : QString());
    // Derived from the input kept with the result, not from the present boxes, so these fields
    // belong to the calculation that was made. A field without a value is written as null.
    for (const SagRecordField& f : NumberedRecordFields(*computedInput_, *computed_)) {
        if (f.value)
            putText(rs, q(f.name), q(*f.value));
        else
            putNull(rs, q(f.name));
    }
    put("计算方法", CalcMethod);
    // Here the large span comes before the small one and the lower temperature before the higher,
    // unlike the order of the boxes, so each name has its box index written beside it.
    const std::pair<const char*, InputBox*> stress[6] = {
        {"应力表中较大档距 L大(m)", stress_[1]},         {"应力表中较小档距 L小(m)", stress_[0]},
        {"较小档距较低温度应力 σ小低(MPa)", stress_[4]}, {"较大档距较低温度应力 σ大低(MPa)", stress_[5]},
        {"较小档距较高温度应力 σ小高(MPa)", stress_[2]}, {"较大档距较高温度应力 σ大高(MPa)", stress_[3]},
    };
    const std::pair<const char*, InputBox*> sag[6] = {
        {"弛度表中较大档距 L大(m)", sag_[1]},             {"弛度表中较小档距 L小(m)", sag_[0]},
        {"较小档距较低温度对应弛度 f小低(m)", sag_[4]}, {"较大档距较低温度对应弛度 f大低(m)", sag_[5]},
        {"较小档距较高温度对应弛度 f小高(m)", sag_[2]}, {"较大档距较高温度对应弛度 f大高(m)", sag_[3]},
    };
    // With fromBoxes false every field of the group is set to null. The table not in use is
    // emptied that way, and a record never keeps values of both kinds after saving.
    auto group = [&](const std::pair<const char*, InputBox*> (&fields)[6], bool fromBoxes) {
        for (const auto& [field, box] : fields) put(QString::fromUtf8(field), fromBoxes ? box->text() : QString());
    };
    if (DesignTableKind == "应力表") {
        group(stress, true);
        group(sag, false);
    } else if (DesignTableKind == "弛度表") {
        group(sag, true);
        group(stress, false);
    }
}

// Registers one window under the name also given in sagSpec; the six methods share it, and
// setupOwn tells them apart.
void registerSagObservationWindow() { registerCalcWindow("FormK2", calcWindowFactory<SagObservationWindow>()); }

}  // namespace kesta::calc::k
