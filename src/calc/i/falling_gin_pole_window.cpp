/*
 * Lets the user describe how a lying tower or pole is raised with a falling gin pole, checks the
 * entries, runs the calculation, and shows and stores its results. The anonymous painting
 * functions draw the figures in fixed sketch units, and the page builders put letters on them with
 * the same units, so figure and letters have to change together. Choice handlers copy the
 * selections into members, and ArrangeInputs derives from them which inputs, grids and figures are
 * visible. The page checks store weight, centre and segments, so they have to run before
 * liftingInput gathers a snapshot for CalcLifting. CalcLifting passes the finished result to
 * present, and writeFields later reads the result labels and the text of the boxes. The caption
 * strings double as keys: they are compared literally, handed to the calculation and written to
 * the record.
 */
#include "calc/i/falling_gin_pole_window.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadioButton>
#include <cmath>

#include "calc/framework/list_columns.h"
#include "calc/i/i_windows.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/hourglass.h"
#include "session/app_state.h"
#include "session/progress_dialog.h"

namespace kesta::calc::i {

namespace fgp = falling_gin_pole;

namespace {

const QColor Blue(0, 0, 255);
const QColor DarkBlue(0, 0, 192);
const QColor Red(255, 0, 0);
const QColor Black(0, 0, 0);

// A page or a box of option buttons: a plain container without border.
QWidget* container(QWidget* parent, const QString& name) {
    auto* w = new QWidget(parent);
    // The name is more than a label: ArrangeInputs and the option handlers find these containers
    // by it through findChild, for example "Picture_双杆". Renaming a box means changing those
    // lookups too.
    w->setObjectName(name);
    return w;
}

// Qt puts a widget at (0, 0) of its new parent when the parent changes, so a place() call has to
// follow this one, not come before it.
void moveTo(QWidget* w, QWidget* parent) {
    w->setParent(parent);
}

// ---- artwork ------------------------------------------------------------------------------------

// The side view of the rigging: which lifting points, where the gin pole stands, tower or pole.
constexpr double Ground = 255;  // the ground line of the side views

// Points of the side view in units of a 360 × 320 sketch, with y growing downwards. Their drawn
// names are A for apex, B, C, D and G for b, c, d and g, E for foot, F for ginFoot, H for anchor
// and J for butt.
struct SideView {
    QPointF anchor, ginFoot, apex, foot, top, butt, b, c, d, g;
};

// Works out the points for one combination of lifting points (1 to 3), gin pole position (1 to 3)
// and tower or pole. Both paintSideView and buildRiggingSketches call it, so a change here moves
// the drawing and the letters over it together.
SideView sideView(int points, int position, bool pole) {
    SideView v;
    const double axis = 215;
    v.foot = {125, axis};
    v.top = {350, axis};
    // A pole reaches 23 units beyond its pivot (125 - 102), which leaves room for the dimension z.
    // A tower ends at the pivot, so its butt and foot coincide.
    v.butt = pole ? QPointF(102, axis) : v.foot;
    if (points == 1) {
        v.b = {262, axis};
        // With a single lifting point C and D fall on B, so the midpoint used for G below is still
        // defined although neither G nor the extra names are drawn.
        v.c = v.d = v.b;
    } else if (points == 2) {
        v.c = {205, axis};
        v.d = v.c;
        v.b = {280, axis};
    } else {
        v.d = {170, axis};
        v.c = {222, axis};
        v.b = {285, axis};
    }
    // Position 1 puts the gin pole foot at 155, on the side of the lifting points; position 2 puts
    // it on the pivot at 125; position 3 at 92, on the side of the anchor.
    const double footX = position == 1 ? 155 : position == 2 ? 125 : 92;
    v.ginFoot = {footX, Ground};
    const double g = 62 * 3.14159265358979 / 180;
    // The gin pole is 165 units long and leans 62 degrees. For position 2 the apex is at x = 125 +
    // 165 · cos 62° ≈ 202.5 and y = 255 - 165 · sin 62° ≈ 109.3; the sine is subtracted because y
    // grows downwards.
    v.apex = {footX + 165 * std::cos(g), Ground - 165 * std::sin(g)};
    v.anchor = {14, Ground};
    const QPointF mid = (v.c + v.d) / 2;
    // G hangs 62 % of the way from the apex to the middle of C and D. With three points and
    // position 1 the apex is about (232.5, 109.3) and the middle (196, 215), which gives G at
    // about (209.9, 174.8).
    v.g = v.apex + (mid - v.apex) * 0.62;
    return v;
}

void drawGround(QPainter& p, double x1, double x2, double y) {
    p.drawLine(QPointF(x1, y), QPointF(x2, y));
    // Hatching strokes start 4 units in, follow every 10 units and run 6 units down to the left.
    // From 4 to 356 that makes strokes at 8, 18 and so on up to 348, 35 in total.
    for (double x = x1 + 4; x < x2; x += 10) p.drawLine(QPointF(x, y), QPointF(x - 6, y + 6));
}

// Fills the point in black and then sets the brush back to none, so outlines drawn after it stay
// unfilled. Pen and font are taken as the caller left them.
void dot(QPainter& p, const QPointF& at, const QString& name, const QPointF& offset) {
    p.setBrush(Qt::black);
    p.drawEllipse(at, 2.2, 2.2);
    p.setBrush(Qt::NoBrush);
    p.drawText(at + offset, name);
}

void paintSideView(QPainter& p, const QSize& size, int points, int position, bool pole) {
    // From here on everything is drawn in 360 × 320 units, whatever size the sketch has. The two
    // axes scale separately, and buildRiggingSketches divides by the same 360 and 320 to place its
    // letters.
    p.scale(size.width() / 360.0, size.height() / 320.0);
    const SideView v = sideView(points, position, pole);
    QPen thin(Qt::black, 1);
    p.setPen(thin);
    drawGround(p, 4, 356, Ground);
    // The lying structure on its supports, its foot on the pivot E.
    if (pole) {
        QPolygonF body;
        // The outline tapers from 12 units at the butt to 6 at the top, centred on the axis. The
        // grey brush is taken off again afterwards because the pivot and supports are drawn as
        // outlines.
        body << QPointF(v.butt.x(), v.butt.y() - 6) << QPointF(v.top.x(), v.top.y() - 3)
             << QPointF(v.top.x(), v.top.y() + 3) << QPointF(v.butt.x(), v.butt.y() + 6);
        p.setBrush(QColor(235, 235, 235));
        p.drawPolygon(body);
        p.setBrush(Qt::NoBrush);
    } else {
        const QPointF t1(v.foot.x(), v.foot.y() - 12), t2(v.top.x(), v.top.y() - 4);
        const QPointF b1(v.foot.x(), v.foot.y() + 12), b2(v.top.x(), v.top.y() + 4);
        p.drawLine(t1, t2);
        p.drawLine(b1, b2);
        p.drawLine(t1, b1);
        p.drawLine(t2, b2);
        // Lattice.
        const int panels = 9;
        for (int k = 0; k < panels; ++k) {
            const double u0 = double(k) / panels, u1 = double(k + 1) / panels;
            const QPointF up0 = t1 + (t2 - t1) * u0, up1 = t1 + (t2 - t1) * u1;
            const QPointF lo0 = b1 + (b2 - b1) * u0, lo1 = b1 + (b2 - b1) * u1;
            // Odd and even panels slope in opposite directions: panel 0 runs from the lower to the
            // upper chord, panel 1 from the upper back to the lower. Each diagonal starts where
            // the previous one ended, so the nine form one zigzag.
            p.drawLine(k % 2 ? up0 : lo0, k % 2 ? lo1 : up1);
        }
    }
    // Pivot of the structure and the supports under it.
    QPolygonF pivot;
    pivot << v.foot << QPointF(v.foot.x() - 7, Ground) << QPointF(v.foot.x() + 7, Ground);
    p.drawPolygon(pivot);
    for (double x : {305.0, 340.0}) p.drawRect(QRectF(x - 5, v.top.y() + 6, 10, Ground - v.top.y() - 6));
    // Gin pole.
    p.setPen(QPen(Qt::black, 3));
    p.drawLine(v.ginFoot, v.apex);
    p.setPen(thin);
    // Slings.
    p.setPen(QPen(QColor(0, 110, 0), 1.3));
    p.drawLine(v.apex, v.b);
    // Two lifting points get a second direct sling to C. With three points the second sling ends
    // at G instead, where it divides towards C and D.
    if (points == 2) p.drawLine(v.apex, v.c);
    if (points == 3) {
        p.drawLine(v.apex, v.g);
        p.drawLine(v.g, v.c);
        p.drawLine(v.g, v.d);
    }
    // Pulling rope with its block to the anchor.
    p.setPen(QPen(QColor(150, 60, 0), 1.3));
    // The block sits four fifths of the way from the apex to the anchor. The single rope ends
    // there, and two lines offset by 2 units to either side stand for the tackle between block and
    // anchor.
    const QPointF block = v.apex + (v.anchor - v.apex) * 0.8;
    p.drawLine(v.apex, block);
    p.drawLine(QPointF(block.x() + 2, block.y() - 2), QPointF(v.anchor.x() + 2, v.anchor.y() - 2));
    p.drawLine(QPointF(block.x() - 2, block.y() + 2), QPointF(v.anchor.x() - 2, v.anchor.y() + 2));
    p.setPen(thin);
    p.drawEllipse(block, 4, 4);
    p.drawRect(QRectF(v.anchor.x() - 5, Ground, 10, 7));
    // Point names.
    QFont f = p.font();
    // The pixel size counts in sketch units, because the painter is already scaled; the letters
    // painted here therefore grow and shrink with the figure.
    f.setPixelSize(11);
    p.setFont(f);
    dot(p, v.apex, "A", {4, -4});
    dot(p, v.b, "B", {-4, -16});
    if (points >= 2) dot(p, v.c, "C", {-4, -16});
    if (points == 3) {
        dot(p, v.d, "D", {-4, -16});
        dot(p, v.g, "G", {6, 2});
    }
    dot(p, v.foot, "E", pole ? QPointF(-3, -9) : QPointF(-16, 4));
    dot(p, v.ginFoot, "F", {-3, 16});
    dot(p, v.anchor, "H", {-3, -6});
    if (pole) dot(p, v.butt, "J", {-4, -9});
}

// The front view of the gin poles and sling sets: Picture_<gin poles><sling sets>.
void paintArrangement(QPainter& p, const QSize& size, int ginPoles, int slings) {
    // The front view has its own 360 × 200 units. The letters c and d are placed over it in
    // buildRiggingSketches with the same two numbers.
    p.scale(size.width() / 360.0, size.height() / 200.0);
    p.setPen(QPen(Qt::black, 1));
    drawGround(p, 10, 350, 180);
    // The tower end-on, lying on the ground, with its two grounded feet.
    p.setBrush(QColor(235, 235, 235));
    p.drawRect(QRectF(130, 132, 100, 36));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(104, 170, 10, 10));
    p.drawRect(QRectF(246, 170, 10, 10));
    const QPointF apex(180, 22);
    p.setPen(QPen(Qt::black, 3));
    // Both gin poles share the apex and stand at 138 and 222. Those two x values return as the
    // ends of the dimension line for d further down, so the feet and that line move together.
    if (ginPoles == 2) {
        p.drawLine(apex, QPointF(138, 180));
        p.drawLine(apex, QPointF(222, 180));
    } else {
        p.drawLine(apex, QPointF(180, 180));
    }
    p.setPen(QPen(QColor(0, 110, 0), 1.3));
    if (slings == 2) {
        p.drawLine(apex, QPointF(150, 132));
        p.drawLine(apex, QPointF(210, 132));
    } else {
        p.drawLine(apex, QPointF(180, 132));
    }
    p.setPen(QPen(Qt::black, 1));
    QFont f = p.font();
    f.setPixelSize(11);
    p.setFont(f);
    p.drawText(QPointF(186, 20), "A");
    // The root openings: d of the gin-pole feet, c of the grounded tower feet.
    p.setPen(QPen(Qt::gray, 1));
    p.drawLine(QPointF(138, 186), QPointF(222, 186));
    // The short lines start under the middle of the grounded feet: 104 + 5 = 109 and 246 + 5 =
    // 251. The stroke from 251 to 272 leads to the letter c, which is placed at 280.
    p.drawLine(QPointF(109, 186), QPointF(109, 196));
    p.drawLine(QPointF(251, 186), QPointF(251, 196));
    p.drawLine(QPointF(251, 192), QPointF(272, 192));
    p.setPen(QPen(Qt::black, 1));
    p.drawText(QRectF(0, 2, 360, 14), Qt::AlignLeft,
               QStringLiteral("%1根抱杆, %2套吊绳").arg(ginPoles).arg(slings));
}

// The tower of the segment page, standing: segments P1..P6 from the top, the reinforcing beam
// and the bottom section w × v.
void paintTower(QPainter& p, const QSize& size) {
    p.scale(size.width() / 300.0, size.height() / 420.0);
    p.setPen(QPen(Qt::black, 1));
    drawGround(p, 20, 280, 392);
    const double top = 24, bottom = 392;
    // Half the width of the tower at height y, growing linearly from 12 at the top to 90 at the
    // bottom. At y = 208, halfway down, it gives 12 + 0.5 · 78 = 51. The legs, panel lines and
    // beam all use it, which keeps their ends on the legs.
    auto half = [&](double y) { return 12 + (y - top) / (bottom - top) * 78; };
    const double cx = 150;
    p.drawLine(QPointF(cx - half(top), top), QPointF(cx - half(bottom), bottom));
    p.drawLine(QPointF(cx + half(top), top), QPointF(cx + half(bottom), bottom));
    p.drawLine(QPointF(cx - half(top), top), QPointF(cx + half(top), top));
    QFont f = p.font();
    f.setPixelSize(11);
    p.setFont(f);
    // Seven boundaries make six segments, numbered from the top. The 310 that opens the last
    // segment is repeated below for the dimension w, so both have to change together.
    const double bounds[7] = {top, 70, 125, 180, 240, 310, bottom};
    for (int k = 0; k < 6; ++k) {
        const double y0 = bounds[k], y1 = bounds[k + 1];
        p.drawLine(QPointF(cx - half(y1), y1), QPointF(cx + half(y1), y1));
        // The two diagonals cross inside the panel, each running from one leg at the upper
        // boundary to the opposite leg at the lower one.
        p.drawLine(QPointF(cx - half(y0), y0), QPointF(cx + half(y1), y1));
        p.drawLine(QPointF(cx + half(y0), y0), QPointF(cx - half(y1), y1));
        p.drawText(QPointF(cx - half((y0 + y1) / 2) - 22, (y0 + y1) / 2 + 4), QStringLiteral("P%1").arg(k + 1));
        // Heights on the left.
        p.drawLine(QPointF(14, y0), QPointF(22, y0));
        p.drawText(QPointF(0, (y0 + y1) / 2 + 4), QStringLiteral("h%1").arg(k + 1));
    }
    p.drawLine(QPointF(18, top), QPointF(18, bottom));
    // Reinforcing beam at mid height.
    const double beam = 205;
    p.setPen(QPen(QColor(150, 60, 0), 3));
    p.drawLine(QPointF(cx - half(beam), beam), QPointF(cx + half(beam), beam));
    p.setPen(QPen(Qt::black, 1));
    p.drawText(QPointF(cx - 22, beam - 6), "补强梁");
    p.drawLine(QPointF(252, beam), QPointF(252, bottom));
    p.drawLine(QPointF(246, beam), QPointF(258, beam));
    // The bottom section: its length w and its front top width v.
    p.drawLine(QPointF(284, 310), QPointF(284, bottom));
    p.drawLine(QPointF(278, 310), QPointF(290, 310));
}

// The frame of both twin-pole figures: 300 × 380 units, the ground at 362; the pen left for the
// poles.
void beginTwinPoles(QPainter& p, const QSize& size) {
    p.scale(size.width() / 300.0, size.height() / 380.0);
    p.setPen(QPen(Qt::black, 1));
    drawGround(p, 30, 290, 362);
    p.setPen(QPen(Qt::black, 4));
}

void paintParallelPoles(QPainter& p, const QSize& size) {
    beginTwinPoles(p, size);
    p.drawLine(QPointF(120, 24), QPointF(120, 362));
    p.drawLine(QPointF(200, 24), QPointF(200, 362));
    p.setPen(QPen(QColor(150, 60, 0), 3));
    p.drawLine(QPointF(70, 50), QPointF(250, 50));    // upper cross-arm
    p.drawLine(QPointF(80, 110), QPointF(240, 110));  // lower cross-arm
    p.drawLine(QPointF(120, 160), QPointF(200, 160));  // reinforcing beam
    p.setPen(QPen(QColor(0, 110, 0), 2));
    p.drawLine(QPointF(120, 200), QPointF(200, 290));  // cross braces
    p.drawLine(QPointF(200, 200), QPointF(120, 290));
    p.setPen(QPen(Qt::black, 1));
    // Height lines from the butt.
    for (double y : {24.0, 50.0, 110.0, 160.0, 200.0, 290.0}) p.drawLine(QPointF(20, y), QPointF(30, y));
    // The ticks drawn before this line stand at the levels used above: pole tops 24, cross-arms 50
    // and 110, beam 160, and cross braces 200 and 290. A member that moves needs its tick moved as
    // well.
    p.drawLine(QPointF(25, 24), QPointF(25, 362));
}

void paintVPoles(QPainter& p, const QSize& size) {
    beginTwinPoles(p, size);
    p.drawLine(QPointF(150, 362), QPointF(80, 30));
    p.drawLine(QPointF(150, 362), QPointF(220, 30));
    p.setPen(QPen(QColor(150, 60, 0), 3));
    p.drawLine(QPointF(60, 60), QPointF(240, 60));  // lower cross-arm
    // The ends lie close to the poles at that level: at y = 150 a pole is 70 · (362 - 150) / 332 ≈
    // 44.7 units from the middle, so at about 105 and 195.
    p.drawLine(QPointF(104, 150), QPointF(196, 150));  // reinforcing beam
    // This constructor gives a black pen of width 1, so it also ends the thick brown pen of the
    // cross-arm and the beam.
    p.setPen(QPen(Qt::DashLine));
    p.drawLine(QPointF(80, 30), QPointF(20, 362));  // guys
    p.drawLine(QPointF(220, 30), QPointF(280, 362));
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(QPointF(80, 16), QPointF(220, 16));  // w
    p.drawLine(QPointF(250, 30), QPointF(250, 150));  // v
    p.drawLine(QPointF(12, 30), QPointF(12, 362));
}

// Draws the small section A-A and the large section B-B of a tapered pole as rings in 300 × 150
// units. buildPolePage sets the four diameter letters over it.
void paintTaper(QPainter& p, const QSize& size) {
    p.scale(size.width() / 300.0, size.height() / 150.0);
    p.setPen(QPen(Qt::black, 1));
    QFont f = p.font();
    f.setPixelSize(11);
    p.setFont(f);
    const QPointF a(75, 75), b(225, 75);
    p.setBrush(QColor(225, 225, 225));
    p.drawEllipse(a, 38, 38);
    p.drawEllipse(b, 55, 55);
    // The rings come from painting order: the white inner circles have to follow the grey outer
    // ones, or the grey would cover them.
    p.setBrush(Qt::white);
    p.drawEllipse(a, 24, 24);
    p.drawEllipse(b, 38, 38);
    p.setBrush(Qt::NoBrush);
    p.drawText(QPointF(60, 146), "A-A");
    p.drawText(QPointF(210, 146), "B-B");
    p.drawLine(QPointF(37, 75), QPointF(113, 75));
    // Spans the outer circle of B-B exactly, 225 - 55 = 170 to 225 + 55 = 280, just as the line
    // before it spans 75 ± 38 for A-A.
    p.drawLine(QPointF(170, 75), QPointF(280, 75));
}

}  // namespace

// ---- the window --------------------------------------------------------------------------------

namespace {

// Sizes are in twips. Of the width of 15300 the pages take the left 12600, and the command buttons
// start at 12750, so the three numbers depend on each other.
WindowSpec windowSpec() {
    WindowSpec s;
    s.name = "FormI5";
    s.designCaption = "倒落式抱杆一、二、三点整体起立杆塔计算";
    s.helpContextId = FallingGinPoleWindow::HelpContextId;
    s.widthTwips = 15300;
    s.heightTwips = 9750;
    s.hasTrace = true;
    s.runtimeErrorText = "数据有误,无法继续!";
    return s;
}

// These captions are compared as literal text in the handlers, checks, prefill and writeFields,
// and are also passed to the calculation. Changing one here alone would make those comparisons
// fail without any message.
const QStringList Kinds = {"自立塔、拉猫塔等", "拉V塔、拉门塔等", "杆类"};
const QStringList Positions = {"内支式", "中支式", "外支式"};
// Same order as Positions: ArrangeInputs uses the index found there to pick the letter for the
// sketch name.
const QString PositionLetter[3] = {"内", "中", "外"};

}  // namespace

// Hands over the description of the window only; the pages and their widgets are built in
// setupOwn.
FallingGinPoleWindow::FallingGinPoleWindow(AppState& state, MainWindowLink& main)
    : ErectionWizard(state, main, windowSpec()) {}

// Adds one captioned number box with the settings common to this window. With radians set, the
// text of the box stays in degrees while its value() is in radians; only g uses this, and
// firstPageChecks relies on both readings.
InputBox* FallingGinPoleWindow::input(QWidget* page, const QString& name, const QString& captionText, int left,
                                      int top, int labelWidth, const QString& labelName, bool radians) {
    return addPageInput(page, name, captionText, labelName, {left, top, labelWidth, 1000, 10, radians});
}

void FallingGinPoleWindow::setupOwn() {
    calculateButton()->hide();
    // The pages have to exist before the build functions run, because each of them starts by
    // taking its page pointer.
    addPages(0, 0, 12600, 9750);

    buildRiggingPage();
    buildTowerPage();
    buildPolePage();
    buildResultPage();

    placeCommands(12750, 300);
    // Design state: the rigging page shown, the other three hidden, "<< 上一步" disabled.
    addPageButtons();
    place(back_, 12750, 5400, 1150, 480);
    place(next_, 13980, 5400, 1150, 480);
}

OptionGroup* FallingGinPoleWindow::addOptionBox(QWidget* page, const char* box, const QString& name,
                                               const char* caption, const QStringList& captions, int top,
                                               int captionWidth, int buttonStep,
                                               std::function<void(int index)> handler) {
    QWidget* holder = container(page, box);
    place(holder, 120, top, 4300, 420);
    // The handler receives the one-based index of the chosen button, as the uses of button(index)
    // and choose(1) show. The holder carries the name box, so the caption and buttons can be
    // hidden together.
    return addHeldOptions(holder, caption, QString(), name, captions, {captionWidth, buttonStep}, std::move(handler));
}

void FallingGinPoleWindow::buildRiggingPage() {
    QWidget* page = picture1_;
    // The four option groups, each in a box of its own.
    struct Group {
        const char* box;
        const char* name;
        const char* caption;
        QStringList captions;
        OptionGroup** target;
    };
    const Group groups[] = {
        {"Picture_吊点数", "Option_吊点数", "吊点数:", {"1", "2", "3"}, &optPoints_},
        {"Picture_抱杆", "Option_抱杆", "抱杆根数:", {"1", "2"}, &optGinPoles_},
        {"Picture_吊绳", "Option_吊绳", "吊绳套数:", {"1", "2"}, &optSlings_},
        {"Picture_制动", "Option_制动", "落地塔脚(制动绳)数:", {"1", "2"}, &optBrake_},
    };
    int top = 120;
    for (const Group& g : groups) {
        // The name is copied for the handler to keep. Capturing g by reference would leave the
        // handler with a dangling reference, since groups ends with this function while the
        // handler runs on later clicks.
        const QString name = g.name;
        *g.target = addOptionBox(page, g.box, name, g.caption, g.captions, top, 2100, 700, [this, name](int index) {
            // The captions of this group are 1, 2 and 3, so the index is the number of lifting
            // points. The other groups read the number from the caption of the chosen button.
            if (name == "Option_吊点数") {
                liftPoints_ = index;
            } else {
                const int value = static_cast<int>(number(findChild<OptionGroup*>(name)->button(index)->text()));
                if (name == "Option_抱杆") ginPoles_ = value;
                if (name == "Option_吊绳") slingSets_ = value;
                if (name == "Option_制动") brakeLegs_ = value;
            }
            // The number of brake ropes affects no visibility in ArrangeInputs, so that group does
            // not trigger it.
            if (name != "Option_制动") ArrangeInputs();
        });
        top += 480;
    }

    // The lists.
    QStringList lines;
    for (int i = 1; i <= 10; ++i) lines << QString::number(i);
    int y = 2160;
    auto list = [&](const QString& name, const QString& text, const QString& labelName, const QStringList& items,
                    std::function<void()> handler) {
        caption(page, text, labelName, 120, y, 2000);
        // The list is created first and then moved onto the page, so it is placed only after the
        // move. y is captured by reference, and each call leaves it 450 twips lower for the next
        // row.
        ChoiceList* c = addChoiceList(name, items, std::move(handler));
        moveTo(c, page);
        place(c, 2120, y, 2300, 330);
        y += 450;
        return c;
    };
    comboBlock_ = list("Combo_N滑车", "滑车绳数:", "Label滑车绳数", lines, [this] { Combo_N滑车_Click(); });
    caption(page, "滑车效率:", "Label滑车效率", 120, y, 2000);
    // Built by hand because the efficiency may be typed as well as picked. NoInsert keeps typed
    // values out of the drop-down list, and index -1 with empty text makes it start without a
    // value, which firstPageChecks then asks for.
    comboMu_ = new QComboBox(this);
    comboMu_->setObjectName("Combo_μ");
    comboMu_->setEditable(true);
    comboMu_->setInsertPolicy(QComboBox::NoInsert);
    comboMu_->addItems({"0.8", "0.85", "0.9", "0.95"});
    comboMu_->setCurrentIndex(-1);
    comboMu_->setEditText(QString());
    moveTo(comboMu_, page);
    place(comboMu_, 2120, y, 2300, 330);
    // Connected after the initial clearing of the text, so that building the page does not already
    // run Combo_μ_Change.
    connect(comboMu_, &QComboBox::editTextChanged, this, [this] { Combo_μ_Change(); });
    addTabStop(comboMu_);
    y += 450;
    comboMT_ = list("ComboMT", "求杆塔弯矩M等？", "LabelMT", {"需要", "不需要"}, [this] { ComboMT_Click(); });
    comboCentre_ = list("Combo塔重心", "已知杆塔重心？", "Label塔重", {"已知", "未知"}, [this] { Combo塔重心_Click(); });
    comboKind_ = list("Combo塔形", "杆塔形式:", "Label塔形", Kinds, [this] { Combo塔形_Click(); });
    comboPosition_ = list("Combo抱杆", "抱杆位置:", "Label抱杆位置", Positions, [this] { Combo抱杆_Click(); });

    // Six rows of 450 from 2160 bring y to 4860, and the extra 60 make 4920. The four boxes below
    // follow at steps of 420: 4920, 5340, 5760 and 6180.
    y += 60;
    input(page, "Text_z", "z(m):", 120, y, 2000, "Labelz");
    input(page, "Text_s", "抱杆直径 s(m):", 120, y + 420, 2000, "Labels");
    input(page, "Text_j知", "杆塔总重 j(kN):", 120, y + 840, 2000, "Label_j");
    input(page, "Text_k知", "重心高度 k(m):", 120, y + 1260, 2000, "Label_k");

    // The frames "杆塔" and "抱杆及绳系".
    auto frame = [&](const QString& title, const QString& name, int top, const QStringList& symbols) {
        auto* f = new QGroupBox(title, page);
        f->setObjectName(name);
        // The height follows the number of rows: six symbols give 420 + 6 · 400 = 2820, so the
        // first frame ends at 2940, just above the second at 3000. A seventh row in the first
        // would overlap the second.
        place(f, 4600, top, 2400, 420 + 400 * static_cast<int>(symbols.size()));
        int row = 330;
        for (const QString& sym : symbols) {
            const QString captionText = sym == "g" ? "g(度):" : sym + "(m):";
            // g is typed in degrees and kept in radians.
            input(f, "Text_" + sym, captionText, 200, row, 900, "Label" + sym, sym == "g");
            row += 400;
        }
    };
    frame("杆塔", "Frame杆塔", 120, {"c", "i", "f", "q", "p", "o"});
    frame("抱杆及绳系", "Frame抱杆", 3000, {"n", "h", "m", "r", "a", "b", "d", "g", "e"});
    // Comes last because the sketches bind their letters to the input boxes by name, so the boxes
    // have to exist by then.
    buildRiggingSketches();
}

void FallingGinPoleWindow::buildRiggingSketches() {
    QWidget* page = picture1_;
    // Side views: Picture<k>点<内|中|外><塔|杆>, their letters Label_<symbol>(10k + j) on the
    // tower sketches and Label_<symbol>2(10k + j) on the pole sketches.
    std::map<QString, QList<QLabel*>> letters;  // input → its letters
    // Builds 2 · 3 · 3 = 18 side views, one on top of the other in the same rectangle.
    // ArrangeInputs later shows the one whose object name fits the choices and hides the rest.
    for (int kind = 0; kind < 2; ++kind) {
        const bool pole = kind == 1;
        for (int k = 1; k <= 3; ++k) {
            for (int j = 1; j <= 3; ++j) {
                const QString name = QStringLiteral("Picture%1点%2%3").arg(k).arg(PositionLetter[j - 1]).arg(pole ? "杆" : "塔");
                // The loop values are captured by copy, because painting happens long after the
                // loops have ended.
                auto* sketch = new Sketch(page, name, [k, j, pole](QPainter& p, const QSize& s) {
                    paintSideView(p, s, k, j, pole);
                });
                place(sketch, 7150, 120, 5300, 4720);
                sideSketches_.push_back(sketch);
                const SideView v = sideView(k, j, pole);
                // Factors from sketch units to pixels: the size in twips becomes pixels and is
                // divided by the 360 × 320 units of paintSideView. The letters are separate
                // labels, so the scaling of the painter does not reach them.
                const double sx = 5300.0 / TwipsPerPixel / 360.0, sy = 4720.0 / TwipsPerPixel / 320.0;
                const QString suffix = pole ? "2" : "";
                // Two lifting points with the first position give 21, so the names of the letters
                // stay different from sketch to sketch.
                const int member = 10 * k + j;
                auto add = [&](const QString& sym, const QString& text, QPointF at) {
                    QLabel* l = letter(sketch, QStringLiteral("Label_%1%2(%3)").arg(sym, suffix).arg(member), text,
                                       static_cast<int>(at.x() * sx), static_cast<int>(at.y() * sy));
                    if (sym == "g") setTextColour(l, DarkBlue);
                    // Letters are gathered per input over the sketches, so that one call per box
                    // at the end can bind them together.
                    letters["Text_" + sym] << l;
                };
                add("n", "n", {(v.anchor.x() + v.ginFoot.x()) / 2, 272});
                // In the middle position the gin pole stands on the pivot, both at x = 125, so
                // there is no distance m to letter.
                if (j != 2) add("m", "m", {(v.ginFoot.x() + v.foot.x()) / 2, 272});
                add("e", "e(抱杆实长)", v.apex + QPointF(-46, -4));
                add("g", "g", v.ginFoot + QPointF(14, -6));
                const double below = 235;
                if (k == 3) {
                    add("q", "q", {(v.foot.x() + v.d.x()) / 2, below});
                    add("p", "p", {(v.d.x() + v.c.x()) / 2, below});
                    add("o", "o", {(v.c.x() + v.b.x()) / 2, below});
                    add("r", "绳长 r = CG + GD", v.apex + QPointF(74, 26));
                    add("h", "吊点距h", {v.d.x(), 298});
                } else if (k == 2) {
                    add("q", "q", {(v.foot.x() + v.c.x()) / 2, below});
                    add("o", "o", {(v.c.x() + v.b.x()) / 2, below});
                } else {
                    add("q", "q", {(v.foot.x() + v.b.x()) / 2, below});
                }
                add("a", "吊点距a", {v.b.x() + 10, 298});
                if (k >= 2) add("b", "吊点距b", {v.c.x(), 298});
                if (pole) {
                    add("z", "z", {(v.butt.x() + v.foot.x()) / 2, below});
                } else {
                    add("i", "i", v.b + QPointF(12, -20));
                    add("f", "f", v.foot + QPointF(-10, -20));
                }
            }
        }
    }
    // The front views Picture_<gin poles><sling sets>; those of two gin poles carry c and d.
    for (int poles = 1; poles <= 2; ++poles) {
        for (int slings = 1; slings <= 2; ++slings) {
            auto* sketch = new Sketch(page, QStringLiteral("Picture_%1%2").arg(poles).arg(slings),
                                      [poles, slings](QPainter& p, const QSize& s) { paintArrangement(p, s, poles, slings); });
            place(sketch, 7150, 5000, 5300, 2950);
            arrangementSketches_.push_back(sketch);
            if (poles == 2) {
                const double sx = 5300.0 / TwipsPerPixel / 360.0, sy = 2950.0 / TwipsPerPixel / 200.0;
                letters["Text_c"] << letter(sketch, QStringLiteral("Label_c(%1)").arg(20 + slings), "c",
                                            static_cast<int>(280 * sx), static_cast<int>(192 * sy));
                letters["Text_d"] << letter(sketch, QStringLiteral("Label_d(%1)").arg(slings), "d",
                                            static_cast<int>(180 * sx), static_cast<int>(192 * sy));
            }
        }
    }
    // Runs after both groups of sketches are built, so each box is bound once with its complete
    // list, including the letters c and d of the front views.
    for (const auto& [name, list] : letters) bindSketchLabels(box(name), list);
}

void FallingGinPoleWindow::buildTowerPage() {
    QWidget* page = pictureTower_;
    comboSegments_ = addSegmentCountList(page, [this] { Combo分段数_Click(); });

    addSegmentGrid(page, 120, 660, 10460, 880, 280);

    input(page, "Text_P塔补", "补强梁重量 P补(kN):", 120, 2000, 2700);
    input(page, "Text_h塔补", "补强梁重心高度 h补(m):", 120, 2450, 2700);
    input(page, "Text_w", "底段铁塔长 w(m):", 120, 2900, 2700, "Labelw");
    input(page, "Text_v", "底段铁塔正面顶宽 v(m):", 120, 3350, 2700, "Labelv");

    auto* figure = new Sketch(page, "Picture_塔形图", [](QPainter& p, const QSize& s) { paintTower(p, s); });
    place(figure, 6600, 1900, 4500, 6300);
    const double sx = 4500.0 / TwipsPerPixel / 300.0, sy = 6300.0 / TwipsPerPixel / 420.0;
    // Turns units of the 300 × 420 figure into pixels; the two divisors in sx and sy have to match
    // the scale in paintTower.
    auto at = [&](double x, double y) { return QPoint(static_cast<int>(x * sx), static_cast<int>(y * sy)); };
    QPoint pt = at(160, 225);
    bindSketchLabels(box("Text_P塔补"), {letter(figure, "Label_P塔补", "P补", pt.x(), pt.y())});
    pt = at(266, 290);
    bindSketchLabels(box("Text_h塔补"), {letter(figure, "Label_h塔补", "h补", pt.x(), pt.y())});
    pt = at(293, 352);
    bindSketchLabels(box("Text_w"), {letter(figure, "Label_w", "w", pt.x(), pt.y())});
    pt = at(150, 302);
    bindSketchLabels(box("Text_v"), {letter(figure, "Label_v", "v", pt.x(), pt.y())});
}

void FallingGinPoleWindow::buildPolePage() {
    QWidget* page = picturePole_;
    struct Group {
        const char* box;
        const char* name;
        const char* caption;
        QStringList captions;
        OptionGroup** target;
        int top;
    };
    // The order of the captions matters: choose(1) means 等径杆 in the second group and 平行杆 in the
    // third, and several methods select by that index.
    const Group groups[] = {
        {"Picture_N杆数", "Option_N杆数", "杆柱根数:", {"1", "2"}, &optPoleCount_, 120},
        {"Picture_杆型", "Option_杆型", "杆型:", {"等径杆", "拔梢杆"}, &optPoleType_, 600},
        {"Picture_双杆", "Option_双杆", "双杆位置:", {"平行杆", "拉V杆"}, &optTwin_, 1080},
    };
    for (const Group& g : groups) {
        const QString name = g.name;
        *g.target = addOptionBox(page, g.box, name, g.caption, g.captions, g.top, 1300, 1200, [this, name](int index) {
            if (name == "Option_N杆数") Option_N杆数_Click(index);
            if (name == "Option_杆型") Option_杆型_Click(index);
            if (name == "Option_双杆") Option_双杆_Click(index);
        });
    }
    input(page, "Text_h杆", "杆柱高度 h总长(m):", 120, 1650, 2700);
    input(page, "Text_P单杆", "单根杆柱重量 P单杆(kN):", 120, 2070, 2700);
    input(page, "Text_w杆", "w(m):", 120, 2490, 2700, "Labelw杆");
    input(page, "Text_v杆", "v(m):", 120, 2910, 2700, "Labelv杆");

    auto* weights = new QGroupBox("构件重量", page);
    weights->setObjectName("Frame构件重量");
    place(weights, 120, 3400, 4200, 2050);
    input(weights, "Text_P杆补", "补强梁重量 P补强梁(kN):", 150, 330, 2900);
    input(weights, "Text_P上横担", "上横担重量 P上横担(kN):", 150, 750, 2900, "LabelP上横担");
    input(weights, "Text_P下横担", "下横担重量 P下横担(kN):", 150, 1170, 2900);
    input(weights, "Text_P叉梁", "叉梁总重 P叉梁(kN):", 150, 1590, 2900, "LabelP叉梁");

    auto* heights = new QGroupBox("构件至杆底高度", page);
    heights->setObjectName("Frame构件高度");
    place(heights, 120, 5550, 4200, 2450);
    input(heights, "Text_h上横担", "上横担高度 h上横担(m):", 150, 330, 2900, "Labelh上横担");
    input(heights, "Text_h下横担", "下横担高度 h下横担(m):", 150, 750, 2900);
    input(heights, "Text_h杆补", "补强梁高度 h补强梁(m):", 150, 1170, 2900);
    input(heights, "Text_h上叉", "上叉梁高度 h上叉(m):", 150, 1590, 2900, "Labelh上叉");
    input(heights, "Text_h下叉", "下叉梁高度 h下叉(m):", 150, 2010, 2900, "Labelh下叉");

    auto* diameters = new QGroupBox("杆柱直径", page);
    diameters->setObjectName("Frame直径");
    place(diameters, 4500, 120, 2700, 2050);
    // The names differ by the case of one letter: D is an outer diameter, d an inner one. The
    // record fields filled by prefill and writeFields follow the same rule.
    input(diameters, "Text_D大外", "D大(m):", 150, 330, 1200);
    input(diameters, "Text_D小外", "D小(m):", 150, 750, 1200);
    input(diameters, "Text_d小内", "d小(m):", 150, 1170, 1200);
    input(diameters, "Text_d大内", "d大(m):", 150, 1590, 1200);

    auto* taper = new Sketch(page, "Picture_拔稍", [](QPainter& p, const QSize& s) { paintTaper(p, s); });
    place(taper, 7400, 120, 4500, 2250);
    auto* parallel = new Sketch(page, "Picture_平行杆", [](QPainter& p, const QSize& s) { paintParallelPoles(p, s); });
    auto* vpoles = new Sketch(page, "Picture_拉V杆", [](QPainter& p, const QSize& s) { paintVPoles(p, s); });
    // Both figures take the same place and Option_双杆_Click swaps them. Hiding the V figure here
    // makes the parallel poles the first state.
    place(parallel, 5800, 2550, 4500, 5700);
    place(vpoles, 5800, 2550, 4500, 5700);
    vpoles->hide();

    const double tx = 4500.0 / TwipsPerPixel / 300.0, ty = 2250.0 / TwipsPerPixel / 150.0;
    const double fx = 4500.0 / TwipsPerPixel / 300.0, fy = 5700.0 / TwipsPerPixel / 380.0;
    // Places one letter in sketch units. figure chooses between the 380-unit height of the pole
    // figures and the 150-unit height of the cross-sections; a wrong flag would shift the letter
    // vertically.
    auto mark = [&](Sketch* s, const QString& name, const QString& text, double x, double y, bool figure) {
        const double sx = figure ? fx : tx, sy = figure ? fy : ty;
        return letter(s, name, text, static_cast<int>(x * sx), static_cast<int>(y * sy));
    };
    // Cross-sections of a tapered pole.
    bindSketchLabels(box("Text_D小外"), {mark(taper, "Label_D小外(1)", "D小", 75, 18, false)});
    bindSketchLabels(box("Text_d小内"), {mark(taper, "Label_d小内(1)", "d小", 75, 66, false)});
    bindSketchLabels(box("Text_D大外"), {mark(taper, "Label_D大外(1)", "D大", 225, 10, false)});
    bindSketchLabels(box("Text_d大内"), {mark(taper, "Label_d大内(1)", "d大", 225, 66, false)});
    // Heights (blue) and weights (black after leaving) on the two pole figures.
    auto heightPair = [&](const QString& sym, const QString& text, QPointF onParallel, QPointF onV) {
        bindSketchLabels(box("Text_" + sym),
                         {mark(parallel, "Label_" + sym + "(0)", text, onParallel.x(), onParallel.y(), true),
                          mark(vpoles, "Label_" + sym + "(1)", text, onV.x(), onV.y(), true)});
    };
    heightPair("h杆", "h总长", {40, 330}, {26, 200});
    heightPair("h下横担", "h下横担", {52, 126}, {36, 74});
    heightPair("h杆补", "h补强梁", {56, 176}, {40, 164});
    // Weight letters are not bound like the heights. They are remembered with their box, and
    // eventFilter turns them red while the box has the focus and black when it loses it.
    auto weightLetters = [&](const QString& sym, QList<QLabel*> labels) {
        for (QLabel* l : labels) setTextColour(l, Black);
        weightLetters_.emplace_back(box("Text_" + sym), labels);
    };
    weightLetters("P单杆", {mark(parallel, "Label_P单杆(0)", "杆柱", 232, 330, true),
                          mark(vpoles, "Label_P单杆(1)", "杆柱", 190, 300, true)});
    weightLetters("P下横担", {mark(parallel, "Label_P下横担(0)", "下横担", 258, 96, true),
                            mark(vpoles, "Label_P下横担(1)", "下横担", 262, 60, true)});
    weightLetters("P杆补", {mark(parallel, "Label_P杆补(0)", "补强梁", 160, 148, true),
                          mark(vpoles, "Label_P杆补(1)", "补强梁", 150, 138, true)});
    weightLetters("P上横担", {mark(parallel, "Label_P上横担", "上横担", 270, 38, true)});
    weightLetters("P叉梁", {mark(parallel, "Label_P叉梁", "叉梁", 234, 246, true)});
    bindSketchLabels(box("Text_h上横担"), {mark(parallel, "Label_h上横担", "h上横担", 52, 66, true)});
    bindSketchLabels(box("Text_h上叉"), {mark(parallel, "Label_h上叉", "h上叉", 50, 212, true)});
    bindSketchLabels(box("Text_h下叉"), {mark(parallel, "Label_h下叉", "h下叉", 50, 278, true)});
    bindSketchLabels(box("Text_w杆"), {mark(vpoles, "Label_w杆", "w", 150, 8, true)});
    bindSketchLabels(box("Text_v杆"), {mark(vpoles, "Label_v杆", "v", 262, 100, true)});
}

void FallingGinPoleWindow::buildResultPage() {
    QWidget* page = picture2_;
    // The label names in the third column are looked up elsewhere in the window, for example by
    // CalcLifting and writeFields, so a rename has to be carried through there.
    const ResultRow rows[] = {
        {"最大T1(kN/根):", "LabelT1f", "LabelT1", true},
        {"最大T2(kN/根):", "LabelT2f", "LabelT2", true},
        {"吊绳1实长 L1(m):", "LabelL1f", "LabelL绳1", false},
        {"吊绳2实长 L2(m):", "LabelL2f", "LabelL绳2", false},
        {"抱杆最大压力 P(kN):", "Label抱杆f", "Label抱杆", true},
        {"最大牵引力 T牵(kN):", "Label牵引f", "Label牵引", true},
        {"牵引绳最短长度 L牵(m):", "LabelL牵引绳f", "LabelL牵引绳", true},
        {"牵引滑轮最小间距 ΔL(m):", "LabelΔLf", "LabelΔL", true},
        {"滑车最大受力 U(kN):", "LabelU滑车f", "LabelU滑车", true},
        {"抱杆脱落起立角 α脱:", "Label_α脱落f", "Label_α脱落", true},
        {"最大制动力 F(kN/根):", "LabelF1f", "LabelF1", true},
        {"水平时塔底支撑力 F撑(kN/脚):", "LabelF支撑f", "LabelF支撑", true},
        {"抱杆与杆塔最小距离 Δ(m):", "Labeldlf", "Labeldl", true},
        {"杆塔总高度 H(m):", "Label_H总f", "Label_H总", false},
        {"杆塔总重 j(kN):", "Label_j计f", "Label_j计", true},
        {"杆塔重心高度 k(m):", "Label_k计f", "Label_k计", true},
        {"BC段水平轴向压力(kN):", "LabelBC", "LabelTxBC", true},
        {"CD段水平轴向压力(kN):", "LabelCD", "LabelTxCD", true},
        {"DJ段水平轴向压力(kN):", "LabelDJ", "LabelTxDJ", true},
    };
    int i = 0;
    for (const ResultRow& r : rows) {
        const int column = i / 7, line = i % 7;
        addResultRow(page, r, 60 + column * 4150, 90 + line * 345, 2700, 1300);
        ++i;
    }

    diagram_ = new MomentDiagram(page);
    place(diagram_, 120, 2600, 9375, 1320);
    diagram_->onClick = [this] { Picture图_Click(); };

    grid2_ = addResultGrid(page, "MSFlexGrid2", 2, 2);
    place(grid2_, 120, 4020, 10460, 660);
    grid3_ = addResultGrid(page, "MSFlexGrid3", 3, 8);
    grid3_->setColWidthTwips(0, 1300);
    grid3_->setColWidthTwips(7, 900);
    // Takes the same corner as the grid before it, since only one of them is wanted at a time: the
    // first for towers, this one for the other kinds. ArrangeInputs makes the switch.
    place(grid3_, 120, 4020, 10460, 960);
    grid3_->hide();

    addLiftList(page, 120, 5130, 12360, 4500);
}

// ---- choices -----------------------------------------------------------------------------------

void FallingGinPoleWindow::Combo_N滑车_Click() { blockLines_ = number(comboBlock_->chosenText()); }

void FallingGinPoleWindow::Combo_μ_Change() {
    // Results belong to the old efficiency once the text changes. Clearing matters beyond the
    // display, because CalcLifting takes a filled LabelT1 as proof that nothing has changed.
    Clear();
    mu_ = NumberOrZero(comboMu_->currentText());
}

// Runs when the focus leaves the list, called from eventFilter, and so not while the user is still
// typing.
void FallingGinPoleWindow::Combo_μ_LostFocus() { cutEfficiency(comboMu_); }

void FallingGinPoleWindow::ComboMT_Click() {
    momentsWanted_ = comboMT_->chosenText();
    // Moments need the structure described piece by piece, so a centre of gravity typed in
    // directly is ruled out by choosing "未知". Both choices lead structureWanted to the same
    // answer.
    if (momentsWanted_ == "需要") comboCentre_->choose("未知");
    ArrangeInputs();
}

void FallingGinPoleWindow::Combo塔形_Click() {
    structureType_ = comboKind_->chosenText();
    ArrangeInputs();
}

void FallingGinPoleWindow::Combo塔重心_Click() {
    centreKnown_ = comboCentre_->chosenText();
    ArrangeInputs();
}

void FallingGinPoleWindow::Combo抱杆_Click() {
    ginPolePosition_ = comboPosition_->chosenText();
    // In the middle position m is not a real input: prefill skips it and writeFields stores Null.
    // firstPageChecks nevertheless tests m without asking whether it is shown, and 0.1 is the
    // smallest value it accepts.
    setGinPoleGap(ginPolePosition_ == "中支式", "0.1");
    ArrangeInputs();
}

void FallingGinPoleWindow::Combo分段数_Click() {
    segmentCount_ = static_cast<int>(std::lround(number(comboSegments_->chosenText())));
    setSegmentColumns(segmentCount_);
}

void FallingGinPoleWindow::Option_N杆数_Click(int index) {
    poleCount_ = static_cast<int>(number(optPoleCount_->button(index)->text()));
    QWidget* twin = findChild<QWidget*>("Picture_双杆");
    if (poleCount_ == 1) {
        // A single pole has no layout of its own, yet poleChecks refuses an empty one. It is
        // therefore set to 平行杆 before the box is hidden.
        optTwin_->choose(1);
        twin->hide();
    } else {
        twin->show();
    }
}

void FallingGinPoleWindow::Option_杆型_Click(int index) {
    poleType_ = optPoleType_->button(index)->text();
    // Diameters are entered for tapered poles only; otherwise liftingInput passes the fixed values
    // 0.01 and 0.02 to poleShapeOfBoxes.
    const bool tapered = poleType_ == "拔梢杆";
    findChild<QWidget*>("Frame直径")->setVisible(tapered);
    findChild<QWidget*>("Picture_拔稍")->setVisible(tapered);
}

void FallingGinPoleWindow::Option_双杆_Click(int index) {
    twinLayout_ = optTwin_->button(index)->text();
    const bool parallel = twinLayout_ == "平行杆";
    findChild<QWidget*>("Picture_平行杆")->setVisible(parallel);
    findChild<QWidget*>("Picture_拉V杆")->setVisible(!parallel);
    for (const char* n : {"Text_w杆", "Text_v杆"}) {
        box(n)->setVisible(!parallel);
        boxLabels_[n]->setVisible(!parallel);
    }
    for (const char* n : {"Text_P上横担", "Text_P叉梁", "Text_h上横担", "Text_h上叉", "Text_h下叉"}) {
        box(n)->setVisible(parallel);
        boxLabels_[n]->setVisible(parallel);
        // These members exist only with parallel poles. The boxes are emptied because poleChecks
        // does not ask for them in the V layout, and hidden numbers would otherwise remain in
        // them.
        if (!parallel) box(n)->setText("");
    }
}

// Derives the visible inputs, result rows, grids and figures from the current choices. It runs
// after nearly every choice, so it starts from the members and not from the previous display. The
// order of the steps counts, since later ones override earlier ones: step 6, for example, hides
// grids that step 5 may have shown.
void FallingGinPoleWindow::ArrangeInputs() {
    auto show = [this](const QString& name, bool on) {
        // A box brings its caption along if it has one; any other name is looked up as a plain
        // widget, and a name that fits nothing is passed over.
        if (InputBox* b = box(name)) {
            b->setVisible(on);
            if (QLabel* l = boxLabels_[name]) l->setVisible(on);
        } else if (QWidget* w = findChild<QWidget*>(name)) {
            w->setVisible(on);
        }
    };
    auto hideEmpty = [this, &show](const QString& name) {
        // Hiding alone would not be enough, because liftingInput reads the boxes whether they are
        // visible or not.
        show(name, false);
        box(name)->setText("");
    };
    auto preset = [this, &show](const QString& name, const QString& text) {
        // Keeps a small length in an input that does not apply. With one lifting point and q = 10,
        // the sum o + p + q in the checks becomes 10.2 instead of failing for missing values.
        show(name, false);
        box(name)->setText(text);
    };
    auto showUnpreset = [this, &show](const QString& name, const QString& placeholder) {
        show(name, true);
        // Removes the number that preset left behind, so that an input that applies again is asked
        // for and not silently taken as 0.1 or 0.2.
        if (box(name)->text() == placeholder) box(name)->setText("");
    };
    const QString& kind = structureType_;
    const bool tower = kind == "自立塔、拉猫塔等";
    const bool vguyed = kind == "拉V塔、拉门塔等";
    const bool pole = kind == "杆类";

    // Until a kind is chosen, steps 1 to 5 are left out and the inputs they govern stay as they
    // are.
    if (tower || vguyed || pole) {
        // 1. i and f.
        if (tower) {
            show("Text_i", true);
            show("Text_f", true);
        } else {
            hideEmpty("Text_i");
            hideEmpty("Text_f");
        }
        // 2. Pole shape and pole pair.
        if (vguyed) {
            show("Picture_杆型", false);
            // This kind is fixed to 等径杆, so the choice is made here and its box hidden, while the
            // layout of the pair stays open. For 杆类 it is the other way round: the type is open
            // and the layout fixed to 平行杆.
            optPoleType_->choose(1);
            show("Picture_双杆", true);
        } else if (pole) {
            show("Picture_杆型", true);
            show("Picture_双杆", false);
            optTwin_->choose(1);
        }
        // 3. z.
        if (pole)
            show("Text_z", true);
        else
            hideEmpty("Text_z");
        // 4. s and c.
        if ((tower || vguyed) && ginPoles_ == 2) {
            show("Text_s", true);
            show("Text_c", true);
        } else {
            hideEmpty("Text_s");
            hideEmpty("Text_c");
        }
        // 5. The result grids.
        if (tower) {
            // The grids are switched only when moments are wanted; the opposite case is dealt with
            // in step 6, which hides both.
            if (momentsWanted_ == "需要") {
                grid2_->show();
                grid3_->hide();
            }
        } else {
            if (momentsWanted_ == "需要") {
                grid2_->hide();
                grid3_->show();
            }
            // The 7 is the number of data columns of this grid. The same number is passed to
            // showExtremes, putExtremeFields and nullExtremeFields, and the grid is built with 8
            // columns including the headings.
            setExtremesHeadings(7);
            for (int c = 1; c <= 6; ++c) grid3_->setColWidthTwips(c, 900);
        }
    }
    // 6. Moments wanted and the centre of gravity.
    if (momentsWanted_ == "需要") {
        show("Label塔形", true);
        show("Combo塔形", true);
        diagram_->show();
        show("Label塔重", false);
        show("Combo塔重心", false);
        // Weight and centre come from the structure page in this case, so typed values are
        // dropped.
        hideEmpty("Text_j知");
        hideEmpty("Text_k知");
    } else if (momentsWanted_ == "不需要") {
        show("Label塔形", false);
        show("Combo塔形", false);
        diagram_->hide();
        grid2_->hide();
        grid3_->hide();
        show("Label塔重", true);
        show("Combo塔重心", true);
        if (centreKnown_ == "已知") {
            optPoleType_->choose(1);
            show("Text_j知", true);
            show("Text_k知", true);
        } else if (centreKnown_ == "未知") {
            hideEmpty("Text_j知");
            hideEmpty("Text_k知");
            // Brings back the list of kinds hidden a few lines earlier: without a known centre the
            // kind decides which structure page follows. This has to stay after that hiding.
            show("Label塔形", true);
            show("Combo塔形", true);
        }
    }
    // 7. Sling sets and their spacings.
    if (slingSets_ == 2) {
        show("Text_a", true);
        // The spacing at C needs at least two lifting points and the one at D needs three. With
        // one sling set there is no left and right, so the branch below empties a, b and h.
        show("Text_b", liftPoints_ >= 2);
        show("Text_h", liftPoints_ == 3);
    } else {
        hideEmpty("Text_a");
        hideEmpty("Text_b");
        hideEmpty("Text_h");
    }
    // 8. Lifting points.
    auto results = [this](std::initializer_list<const char*> names, bool on, bool empty) {
        for (const char* n : names) {
            QLabel* l = findChild<QLabel*>(n);
            // The flag empty is separate from on, so that showing rows again does not wipe results
            // that are still valid, while rows that no longer apply lose their text.
            l->setVisible(on);
            if (empty) l->clear();
        }
    };
    if (liftPoints_ == 3) {
        showUnpreset("Text_o", "0.1");
        showUnpreset("Text_p", "0.1");
        showUnpreset("Text_r", "0.2");
        results({"LabelL2f", "LabelL绳2", "LabelT2f", "LabelT2", "LabelBC", "LabelTxBC", "LabelCD", "LabelTxCD"}, true,
                false);
    } else if (liftPoints_ == 2) {
        showUnpreset("Text_o", "0.1");
        preset("Text_p", "0.1");
        preset("Text_r", "0.2");
        results({"LabelL2f", "LabelL绳2", "LabelT2f", "LabelT2", "LabelCD", "LabelTxCD"}, false, true);
    } else if (liftPoints_ == 1) {
        preset("Text_o", "0.1");
        preset("Text_p", "0.1");
        preset("Text_r", "0.2");
        results({"LabelL2f", "LabelL绳2", "LabelT2f", "LabelT2", "LabelBC", "LabelTxBC", "LabelCD", "LabelTxCD"}, false,
                true);
    }
    // 9. Gin poles.
    if (ginPoles_ == 1) {
        hideEmpty("Text_w");
        hideEmpty("Text_v");
        // An emptied d reads as zero, which keeps the later test of d against the gin pole length
        // from stopping a single gin pole.
        hideEmpty("Text_d");
    } else if (ginPoles_ == 2) {
        show("Text_w", true);
        show("Text_v", true);
        show("Text_d", true);
    }
    // 10. The front view of gin poles and sling sets.
    const QString front = QStringLiteral("Picture_%1%2").arg(ginPoles_).arg(slingSets_);
    // Two gin poles and one sling set give "Picture_21". While one of the two counts is still 0 no
    // name fits, and the place stays empty.
    for (QWidget* s : arrangementSketches_) s->setVisible(s->objectName() == front);
    // 11. The side view of the rigging.
    int position = Positions.indexOf(ginPolePosition_);
    // Without a chosen position the name is empty and none of the side views is shown. Kinds other
    // than 杆类 use the tower drawings, the V towers included, although their data is entered on the
    // pole page.
    const QString side = position < 0 ? QString()
                                      : QStringLiteral("Picture%1点%2%3")
                                            .arg(liftPoints_)
                                            .arg(PositionLetter[position])
                                            .arg(pole ? "杆" : "塔");
    for (QWidget* s : sideSketches_) s->setVisible(s->objectName() == side);
}

// ---- Clear, the list ---------------------------------------------------------------------------

void FallingGinPoleWindow::clearOwn() { clearLiftResults(); }

// ---- the wizard ----------------------------------------------------------------------------------

bool FallingGinPoleWindow::structureWanted() const { return momentsWanted_ == "需要" || centreKnown_ == "未知"; }

// Tells which kinds are entered on the pole page; V and portal towers are described there as pole
// pairs.
bool FallingGinPoleWindow::poleKind() const {
    return structureType_ == "拉V塔、拉门塔等" || structureType_ == "杆类";
}

QWidget* FallingGinPoleWindow::pageAfterFirst() {
    // With the list of kinds hidden, weight and centre are typed in directly and there is no
    // structure page to go to. The last return covers an unchosen kind by naming the first page
    // itself.
    if (!shown(comboKind_)) return nullptr;
    if (structureType_ == "自立塔、拉猫塔等") return pictureTower_;
    return poleKind() ? picturePole_ : picture1_;
}

// Goes through the rigging inputs in a fixed order and ends at the first failure, whose message
// can send the focus to the box concerned. Tests guarded by shown() skip inputs that do not apply,
// while unguarded ones also see emptied or preset boxes.
bool FallingGinPoleWindow::firstPageChecks() {
    const auto v = [this](const char* name) { return box(name)->value(); };
    const double s = v("Text_s"), q = v("Text_q"), o = v("Text_o"), p = v("Text_p"), i = v("Text_i"),
                 f = v("Text_f"), c = v("Text_c"), n = v("Text_n"), m = v("Text_m"), e = v("Text_e"),
                 d = v("Text_d"), r = v("Text_r"), g = v("Text_g"), a = v("Text_a"), b = v("Text_b"),
                 h = v("Text_h");
    const QString missing = "缺少参数", wrong = "参数错误";
    const bool tower = structureType_ == "自立塔、拉猫塔等";
    if (ginPoles_ == 0) return stop(" 请选择 抱杆根数 ", missing);
    if (slingSets_ == 0) return stop(" 请选择 吊绳套数 ", missing);
    if (ginPolePosition_.isEmpty()) return stop(" 请选择 抱杆底角坐落位置 ", missing, comboPosition_);
    if (brakeLegs_ == 0) return stop(" 请选择 落地塔脚数(制动绳数) ", missing);
    if (momentsWanted_.isEmpty()) return stop(" 请选择 是否求:杆塔弯矩M、轴向压力T ", missing, comboMT_);
    if (structureType_.isEmpty() && shown(comboKind_)) return stop(" 请选择 杆塔形式 ", missing, comboKind_);
    if (momentsWanted_ == "不需要" && centreKnown_.isEmpty())
        return stop(" 请选择 是否知:杆塔重心 ", missing, comboCentre_);
    if (momentsWanted_ == "不需要" && centreKnown_ == "已知") {
        if (v("Text_k知") == 0) return stop(" 请输入 杆塔重心距塔底高度 k(m) ", missing, box("Text_k知"));
        if (v("Text_j知") == 0) return stop(" 请输入 杆塔总重 j(kN) ", missing, box("Text_j知"));
    }
    // A zero covers both an empty field and a text that gives no number. The next line allows
    // exactly 1, a block without losses.
    if (mu_ == 0) return stop(" 请输入 滑车效率 ", missing);
    if (mu_ > 1) return stop(" 滑车效率 不能大于 1 ", wrong);
    if (blockLines_ == 0) return stop(" 请选择 滑车绳数 ", missing);
    if (shown(box("Text_s")) && s == 0) return stop(" 请输入 抱杆直径 s ", missing, box("Text_s"));
    // Tests for a number and not for a non-zero value, because z = 0 is a valid entry and only an
    // empty box is refused.
    if (shown(box("Text_z")) && !box("Text_z")->holdsNumber())
        return stop(" 请输入 杆底到支点距离距离 z ( 无 z 请输入零 ) ", missing, box("Text_z"));
    if (shown(box("Text_q")) && q < 0.1) return stop(" 请输入 吊点投影距 q ", missing, box("Text_q"));
    if (shown(box("Text_o")) && o < 0.1) return stop(" 请输入 吊点投影距 o ", missing, box("Text_o"));
    if (shown(box("Text_p")) && p < 0.1) return stop(" 请输入 吊点投影距 p ", missing, box("Text_p"));
    if (shown(box("Text_i")) && i == 0) return stop(" 请输入 吊点B处杆塔侧面宽 i ", missing, box("Text_i"));
    if (tower && f == 0) return stop(" 请输入 杆塔侧面根开 f ", missing, box("Text_f"));
    if (tower && f < i) return stop(" 杆塔侧面根开 f 应大于 第一吊点处杆塔侧面宽 i ", wrong, box("Text_f"));
    if (shown(box("Text_c")) && c == 0) return stop(" 请输入 杆塔正面根开 C ", missing, box("Text_c"));
    if (n == 0) return stop(" 请输入 牵引点与杆塔落地脚的距离 n ", missing, box("Text_n"));
    if (shown(box("Text_m")) && m == 0) return stop(" 请输入 抱杆支点与杆塔支点的距离 m ", missing, box("Text_m"));
    // Not tied to visibility: a hidden m has to hold at least 0.1 as well. The zero test before it
    // exists to ask for a missing value with its own wording.
    if (m < 0.1) return stop(" 抱杆支点与杆塔支点的距离 m 不应小于0.1m ", wrong, box("Text_m"));
    // On the inner side the gin pole foot has to stay between the structure foot and the nearest
    // lifting point; on the outer side the next test keeps it short of the pulling point. Equality
    // is refused in both.
    if (ginPolePosition_ == "内支式" && m >= q)
        return stop(" 内支式 抱杆支点与杆塔落地脚的距离 m 不能大于 q ", wrong, box("Text_m"));
    if (ginPolePosition_ == "外支式" && m >= n)
        return stop(" 外支式 抱杆支点与杆塔落地脚的距离 m 不能大于 n ", wrong, box("Text_m"));
    if (e == 0) return stop(" 请输入 抱杆实际长度(非投影长) e ", missing, box("Text_e"));
    // The gin pole has to be at least half as long as the distance to the farthest lifting point.
    // With o = 5, p = 4 and q = 9 the limit is 9: a length of 8 is refused, 9 passes.
    if ((o + p + q) / 2 > e) return stop(" 抱杆长度太小，应大于 (o + p + Q) / 2 ", wrong, box("Text_e"));
    // Nine tenths of the height of the gin pole top have to reach f. With e = 12 and g = 60
    // degrees that is 0.9 · 12 · 0.866 ≈ 9.35, so f = 9 passes and f = 10 does not. g is in
    // radians here, as the sine needs.
    if (tower && common::finite(0.9 * e * std::sin(g)) < f)
        return stop(" 抱杆长度太小,(f > 0.9 e Sin(g)) ", wrong, box("Text_e"));
    if (shown(box("Text_d")) && d == 0) return stop(" 请输入 抱杆根开 d ", missing, box("Text_d"));
    if (d >= e) return stop(" 抱杆根开应小于抱杆长度 ", missing, box("Text_d"));
    if (shown(box("Text_r")) && r < 0.1) return stop(" 请输入 侧视图中吊绳CGD的投影长度 r ", missing, box("Text_r"));
    // The sling has to be longer than the gap between C and D, which it bridges through G. For p =
    // 4 the limit is 1.15 · 4 = 4.6, so r = 4.5 is refused.
    if (shown(box("Text_r")) && 1.15 * p > r) return stop(" 吊绳CGD的长度 r 太短 ", wrong, box("Text_r"));
    if (g == 0) return stop(" 请输入 侧视图中抱杆投影对地面倾角 g ", missing, box("Text_g"));
    // The limits are in degrees, so the typed text is read again instead of the value in radians.
    // 30 and 90 themselves are accepted.
    const double degrees = number(box("Text_g")->text());
    if (degrees > 90) return stop(" 抱杆对地面倾角不应大于90度 ", wrong, box("Text_g"));
    if (degrees < 30) return stop(" 抱杆对地面倾角不应小于30度 ", wrong, box("Text_g"));
    if (slingSets_ == 2) {
        if (shown(box("Text_a")) && a == 0) return stop(" 请输入 左右吊点距 a ", missing, box("Text_a"));
        if (shown(box("Text_b")) && b == 0) return stop(" 请输入 左右吊点距 b ", missing, box("Text_b"));
        if (shown(box("Text_h")) && h == 0)
            return stop(" 请输入 吊点D处左右绑扎点的间距 h ", missing, box("Text_h"));
    }
    return true;
}

// Checks the segment grid and the beam, and stores weight, centre and segments only when
// everything has passed, so a refused page leaves the earlier values in place. It relies on the
// rigging inputs having been filled in already.
bool FallingGinPoleWindow::towerChecks() {
    const QString missing = "缺少参数", wrong = "参数错误";
    const double o = box("Text_o")->value(), p = box("Text_p")->value(), q = box("Text_q")->value(),
                 z = box("Text_z")->value();
    std::vector<fgp::TowerSegment> segments;
    double height = 0;
    // Column 0 holds the headings, so c is also the segment number used in the messages. Row 1 has
    // the lengths and row 2 the weights.
    for (int c = 1; c < grid1_->cols(); ++c) {
        const double length = number(grid1_->text(1, c));
        if (length == 0) return stop(QStringLiteral(" 请输入第 %1 段杆塔的长度(m) ").arg(c), missing);
        height = common::finite(height + length);
        // The weight stays zero until the second pass. Lengths are completed first because the
        // total height is needed to test the lifting points before weights are asked for.
        segments.push_back({length, 0});
    }
    // z takes part although towers do not use it: ArrangeInputs empties it for them, so it adds
    // nothing.
    if (o + p + q + z > height) return stop(" 吊点距之和不能大于塔高 " + plain(height) + "m", wrong);
    for (int c = 1; c < grid1_->cols(); ++c) {
        const double weight = number(grid1_->text(2, c));
        if (weight == 0) return stop(QStringLiteral(" 请输入第 %1 段杆塔的重量(kN) ").arg(c), missing);
        segments[static_cast<std::size_t>(c - 1)].weight = weight;
    }
    if (shown(box("Text_w")) && box("Text_w")->value() == 0)
        return stop(" 请输入 底段铁塔长 w(m) ", missing, box("Text_w"));
    if (shown(box("Text_v")) && box("Text_v")->value() == 0)
        return stop(" 请输入 底段铁塔正面顶宽 v(m) ", missing, box("Text_v"));
    if (ginPoles_ == 2 && box("Text_v")->value() > box("Text_c")->value())
        return stop(" 底段铁塔正面顶宽 v 应不大于 c " + box("Text_c")->text() + "m ", missing, box("Text_v"));
    const double beam = number(box("Text_P塔补")->text());
    const double beamHeight = box("Text_h塔补")->value();
    if (!box("Text_P塔补")->holdsNumber())
        return stop(" 请输入 补强梁重量 P补(kN) (无补强梁请输入零) ", missing, box("Text_P塔补"));
    // A beam weight of zero means there is no beam, and its height is then not asked for. The test
    // before it still wants a typed zero, so that a forgotten entry is noticed.
    if (beam != 0 && beamHeight == 0) return stop(" 请输入 补强梁高度 h补(m) ", missing, box("Text_h塔补"));
    if (beamHeight > height)
        return stop(" 补强梁重心至塔顶距 h补 不能大于塔高 " + plain(height) + "m", wrong, box("Text_h塔补"));
    // The segments of the count chosen (the grid has that many data columns).
    if (static_cast<int>(segments.size()) > segmentCount_) segments.resize(static_cast<std::size_t>(segmentCount_));
    const fgp::StructureMass mass = fgp::TowerWeight(segments, beam, beamHeight);
    structureWeight_ = mass.weight;
    centreHeight_ = mass.centre;
    // Kept for liftingInput and for writeFields, which stores these segments and does not read the
    // grid again.
    segments_ = segments;
    towerBeamWeight_ = beam;
    return true;
}

bool FallingGinPoleWindow::poleChecks() {
    const QString missing = "缺少参数", wrong = "参数错误";
    const auto v = [this](const char* name) { return box(name)->value(); };
    const double o = v("Text_o"), p = v("Text_p"), q = v("Text_q"), z = v("Text_z"), m = v("Text_m");
    const double height = v("Text_h杆");
    if (o + p + q + z > height) return stop(" 吊点距之和不能大于杆高 " + plain(height) + "m", wrong);
    if (poleCount_ == 0) return stop(" 请选择 杆柱根数 ", missing);
    if (poleType_.isEmpty()) return stop(" 请选择 杆型 ", missing);
    if (twinLayout_.isEmpty()) return stop(" 请选择 双杆位置 ", missing);
    if (height == 0) return stop(" 请输入 杆柱高度 h总长(m) ", missing, box("Text_h杆"));
    if (shown(box("Text_w杆")) && v("Text_w杆") == 0) return stop(" 请输入 w(m) ", missing, box("Text_w杆"));
    if (shown(box("Text_v杆")) && v("Text_v杆") == 0) return stop(" 请输入 v(m) ", missing, box("Text_v杆"));
    // The diameters are checked for tapered poles only, and on the shape that liftingInput
    // delivers, so the check and the calculation see the same values.
    const bool tapered = poleType_ == "拔梢杆";
    // "等径杆" holds d = 0.01 and D = 0.02 while the diameter boxes are hidden.
    if (tapered && !taperedDiameterChecks(liftingInput().pole)) return false;
    if (v("Text_P单杆") == 0) return stop(" 请输入 单根杆柱重量 P单杆(kN) ", missing, box("Text_P单杆"));
    const bool parallel = twinLayout_ == "平行杆";
    // Distinguishes an untouched box from a typed zero: zero states that the member is absent,
    // while an empty box is refused.
    const auto empty = [this](const char* name) { return !box(name)->holdsNumber(); };
    if (parallel && empty("Text_P上横担"))
        return stop(" 请输入 上横担重量 P上横担(kN) (无上横担请输入零) ", missing, box("Text_P上横担"));
    if (empty("Text_P下横担")) return stop(" 请输入 下横担重量 P下横担(kN) ", missing, box("Text_P下横担"));
    if (empty("Text_P杆补"))
        return stop(" 请输入 补强梁重量 P补强梁(kN) (无补强梁请输入零) ", missing, box("Text_P杆补"));
    if (parallel && empty("Text_P叉梁"))
        return stop(" 请输入 叉梁重量 P叉梁(kN) (无叉梁请输入零) ", missing, box("Text_P叉梁"));
    const double pUpper = v("Text_P上横担"), pLower = v("Text_P下横担"), pBeam = v("Text_P杆补"),
                 pBrace = v("Text_P叉梁");
    const double hUpper = v("Text_h上横担"), hLower = v("Text_h下横担"), hBeam = v("Text_h杆补"),
                 hUpperBrace = v("Text_h上叉"), hLowerBrace = v("Text_h下叉");
    // A height is demanded only for a member that has weight. The tests below follow the same
    // pattern for the lower cross-arm and the beam.
    if (parallel && pUpper != 0 && hUpper == 0)
        return stop(" 请输入 上横担高度 h上横担(m) ", missing, box("Text_h上横担"));
    if (pLower != 0 && hLower == 0) return stop(" 请输入 下横担高度 h下横担(m) ", missing, box("Text_h下横担"));
    if (pBeam != 0 && hBeam == 0) return stop(" 请输入 补强梁高度 h补强梁(m) ", missing, box("Text_h杆补"));
    if (hBeam > height) return stop(" 补强梁高度 h补强梁 不能大于 杆柱高度 h总长  ", missing, box("Text_h杆补"));
    // The levels of the braces have to be ordered: lower end no higher than upper end, upper end
    // no higher than the pole. With no brace weight the levels are not looked at.
    if (parallel && pBrace != 0) {
        if (hUpperBrace == 0) return stop(" 请输入 上叉梁高度 h上叉(m) ", missing, box("Text_h上叉"));
        if (hUpperBrace > height)
            return stop(" 上叉梁高度 h上叉 不能大于 杆柱高度 h总长  ", missing, box("Text_h上叉"));
        if (hLowerBrace == 0) return stop(" 请输入 下叉梁高度 h下叉(m) ", missing, box("Text_h下叉"));
        if (hLowerBrace > hUpperBrace)
            return stop(" 下叉梁高度 h下叉 不能大于 上叉梁高度 h上叉  ", missing, box("Text_h下叉"));
    }
    // liftingInput is used here for its pole part alone. Its weight and centre still hold earlier
    // values at this point, since they are set from this very result.
    const fgp::StructureMass mass = fgp::PoleWeight(liftingInput().pole, poleCount_);
    structureWeight_ = mass.weight;
    centreHeight_ = mass.centre;
    // 杆类 has one more condition, which needs the centre just computed; the other kinds on this
    // page pass without it. Weight and centre are stored even if this last test refuses.
    return structureType_ != "杆类" || supportBelowCentre(ginPolePosition_, z, m, mass.centre);
}

// Collects choices, boxes and stored structure values into one plain structure, so that the
// calculation works on a copy and not on the widgets. Boxes are read regardless of visibility,
// which is why ArrangeInputs empties or presets the ones that do not apply.
fgp::LiftingInput FallingGinPoleWindow::liftingInput() const {
    fgp::LiftingInput in;
    const auto v = [this](const char* name) { return box(name)->value(); };
    in.liftPointCount = liftPoints_;
    in.ginPoleCount = ginPoles_;
    in.slingSetCount = slingSets_;
    in.brakeLegCount = brakeLegs_;
    // The member holds the count as a floating number taken from the list text; the calculation
    // wants a whole one.
    in.blockLineCount = static_cast<int>(blockLines_);
    in.blockEfficiency = mu_;
    in.poleCount = poleCount_;
    in.momentsWanted = s8(momentsWanted_);
    in.centreKnown = s8(centreKnown_);
    in.structureType = s8(structureType_);
    in.ginPolePosition = s8(ginPolePosition_);
    in.poleType = s8(poleType_);
    in.twinPoleLayout = s8(twinLayout_);
    in.s = v("Text_s");
    in.z = v("Text_z");
    in.o = v("Text_o");
    in.p = v("Text_p");
    in.q = v("Text_q");
    in.i = v("Text_i");
    in.f = v("Text_f");
    in.c = v("Text_c");
    in.e = v("Text_e");
    in.g = v("Text_g");
    in.d = v("Text_d");
    in.n = v("Text_n");
    in.m = v("Text_m");
    in.r = v("Text_r");
    in.a = v("Text_a");
    // One lifting point: b and h are a; two: h is b.
    in.b = liftPoints_ == 1 ? in.a : v("Text_b");
    in.h = liftPoints_ == 1 ? in.a : liftPoints_ == 2 ? in.b : v("Text_h");
    in.knownWeight = v("Text_j知");
    in.knownCentre = v("Text_k知");
    // These are not read from the boxes but come from the last successful towerChecks or
    // poleChecks, so those have to run first whenever the structure page is in use.
    in.structureWeight = structureWeight_;
    in.centreHeight = centreHeight_;
    in.segments = segments_;
    in.towerBeamWeight = towerBeamWeight_;
    in.towerBeamHeight = v("Text_h塔补");
    in.w = v("Text_w");
    in.v = v("Text_v");
    const bool tapered = poleType_ == "拔梢杆";
    fgp::PoleValues& pole = in.pole;
    // Assigns only the base part of the pole values; w and v belong to the derived type and are
    // filled in separately below.
    static_cast<erected::PoleShape&>(pole) = poleShapeOfBoxes(tapered, 0.01, 0.02);
    pole.w = v("Text_w杆");
    pole.v = v("Text_v杆");
    return in;
}

// Takes a snapshot, tests it, clears the old results, runs the calculation under the progress
// display and presents what came out. Each early return leaves the window on its current page or
// goes back to the rigging page; the results page is reached only with finished or still valid
// results.
void FallingGinPoleWindow::CalcLifting() {
    ChourGlass busy;
    QLabel* t1 = findChild<QLabel*>("LabelT1");
    // The text of this label serves as the mark that results exist. It works because changes to
    // the inputs clear the result labels, so a new input has to do the same.
    if (!t1->text().isEmpty()) {
        // Nothing changed since the last calculation: its results are still those of the inputs.
        turnToResults();
        return;
    }
    const fgp::LiftingInput in = liftingInput();
    if (const auto failure = fgp::CheckEntry(in)) {
        showMessage(this, q(failure->message.text), q(failure->message.title), failure->message.style);
        // The page is turned first, so that the box to receive the focus is on the page the user
        // sees.
        if (failure->backToRigging) Cmd上一步_Click();
        if (QWidget* w = findChild<QWidget*>(q(failure->focus))) w->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Old results go only after the entry test has passed. The snapshot was taken before, so
    // clearing cannot affect the values being calculated.
    Clear();
    fgp::LiftingRun run(in, state_.TraceEnabled);
    const RunEnd end = runUnderProgress(run);
    // Returns before touching the widgets or members any further, the trace included.
    if (end == RunEnd::Closed) return;
    const fgp::LiftingResult& r = run.result();
    // The trace items computed so far go into the trace box.
    AppendDebugItems(r.trace);
    // A stopped run contributes its trace and nothing else; lastResult_ keeps what it held.
    if (end == RunEnd::Stopped || r.state == fgp::RunState::Stopped) return;
    lastResult_ = r;
    if (r.state != fgp::RunState::Finished) {
        // The labels stay empty; the rows listed before the failure stay in the list.
        calcFailed_ = true;
        // For a failed run present fills just the list, because it returns before the labels.
        // Without columns the run did not get as far as the list, and nothing is drawn.
        if (!r.columns.empty()) present(r);
        // A failure that brings no message of its own is reported with the general runtime text.
        const fgp::Message m = r.failure.value_or(fgp::Message{fgp::MsgRuntimeFailure, "", fgp::MessageStyle::Plain});
        showMessage(this, q(m.text), q(m.title), m.style);
        return;
    }
    present(r);
    // A result too long or too large for its field is never shown.
    if (!resultsKept(fgp::MsgRuntimeFailure)) return;
    turnToResults();
}

void FallingGinPoleWindow::present(const fgp::LiftingResult& r) {
    // List1: the columns, then the rows.
    presentList(r.columns, r.rows);
    // Divides the display of a partial run from that of a finished one: labels, grids, diagram and
    // segment maxima below are touched only for the latter.
    if (r.state != fgp::RunState::Finished) return;
    showResultLabels(r.labels);
    // The colour of the release angle is decided by the calculation and only applied here.
    if (QLabel* release = findChild<QLabel*>("Label_α脱落"))
        setTextColour(release, QColor(r.releaseAngleColour.r, r.releaseAngleColour.g, r.releaseAngleColour.b));
    showSegmentMoments(r.segmentMomentCells);
    if (r.extremesGridFilled) showExtremes(r.extremesGrid, 7);
    diagram_->setLines(r.diagram);
    // Kept because writeFields stores the maxima per segment later, when the result itself is out
    // of its reach.
    segmentMaxima_ = r.segmentMaxima;
}

// ---- focus of the weight boxes, Combo_μ ------------------------------------------------------------

bool FallingGinPoleWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        const bool in = event->type() == QEvent::FocusIn;
        // Recolours the letters of the weight box that gains or loses the focus. A box without an
        // entry in the list, such as a height box, finds no match and changes nothing here.
        for (auto& [w, labels] : weightLetters_)
            if (w == watched)
                for (QLabel* l : labels) setTextColour(l, in ? Red : Black);
        if (leavesEfficiency(watched, event)) Combo_μ_LostFocus();
    }
    // The event is passed on in each case, so colouring the letters does not keep the box from
    // receiving its focus change.
    return CalcWindow::eventFilter(watched, event);
}

// ---- opening: defaults and the stored record --------------------------------------------------------

void FallingGinPoleWindow::setDefaults() {
    tryStep([&] { optPoints_->choose("3"); });
    // Two gin poles and two sling sets bring the full set of inputs into view once the handlers
    // have run ArrangeInputs.
    tryStep([&] { optGinPoles_->choose("2"); });
    tryStep([&] { optSlings_->choose("2"); });
    tryStep([&] { optBrake_->choose("2"); });
    tryStep([&] { comboKind_->choose("自立塔、拉猫塔等"); });
    tryStep([&] { comboPosition_->choose("内支式"); });
    tryStep([&] { comboSegments_->choose("10"); });
    // The number of poles is chosen before the layout, because choosing a single pole resets the
    // layout to 平行杆.
    tryStep([&] { optPoleCount_->choose("2"); });
    tryStep([&] { optPoleType_->choose("拔梢杆"); });
    tryStep([&] { optTwin_->choose("平行杆"); });
}

// Restores a stored calculation. Choices come before boxes, since their handlers show, hide, empty
// or preset boxes and would undo values filled earlier. Several boxes are filled only when the
// choices make them apply.
void FallingGinPoleWindow::prefill(db::Recordset& rs) {
    auto text = [&rs](const char* field) { return fieldText(rs, field); };
    auto fill = [&](const char* name, const char* field) {
        tryStep([&] { box(name)->setText(text(field)); });
    };
    // 1. The counts.
    tryStep([&] { optPoints_->choose(text("吊点数")); });
    tryStep([&] { optGinPoles_->choose(text("抱杆根数")); });
    tryStep([&] { optSlings_->choose(text("吊绳套数")); });
    tryStep([&] { optBrake_->choose(text("制动绳数")); });
    // 2.-4. The lists and s.
    tryStep([&] { comboMu_->setEditText(text("滑车效率")); });
    tryStep([&] { comboBlock_->choose(text("滑车绳数")); });
    tryStep([&] { comboKind_->choose(text("杆塔形式")); });
    tryStep([&] { comboMT_->choose(text("是否求M、T")); });
    fill("Text_s", "抱杆直径 s(m)");
    tryStep([&] {
        const QString known = text("是否知杆塔重心");
        // Choosing "需要" has already set this list to "未知". An empty field in the record must not
        // take that away.
        if (!known.isEmpty()) comboCentre_->choose(known);
    });
    tryStep([&] { comboPosition_->choose(text("抱杆位置")); });
    // 5. The known weight and centre.
    if (centreKnown_ == "已知") {
        fill("Text_k知", "杆塔重心高度 k(m)");
        fill("Text_j知", "杆塔总重 j(kN)");
    }
    // 6.-8. The rigging boxes.
    fill("Text_e", "抱杆长 e(m)");
    fill("Text_g", "抱杆倾角 g(度)");
    fill("Text_d", "抱杆根开 d(m)");
    fill("Text_n", "抱杆底至牵引地锚距离 n(m)");
    // With fewer lifting points the box holds its preset and the record holds Null, so filling it
    // regardless would wipe the preset. The same reason applies to p, r and, by position, to m.
    if (liftPoints_ >= 2) fill("Text_o", "BC吊点间距 o(m)");
    if (liftPoints_ == 3) fill("Text_p", "CD吊点间距 p(m)");
    fill("Text_q", "DE间距 q(m)");
    fill("Text_i", "B点塔侧面宽 i(m)");
    fill("Text_f", "塔侧面根开 f(m)");
    fill("Text_c", "塔正面根开 c(m)");
    if (liftPoints_ == 3) fill("Text_r", "吊绳2投影长 r(m)");
    fill("Text_a", "B点左右吊点间距 a(m)");
    if (liftPoints_ >= 2) fill("Text_b", "C点左右吊点间距 b(m)");
    if (liftPoints_ == 3) fill("Text_h", "D点左右吊点间距 h(m)");
    if (ginPolePosition_ != "中支式") fill("Text_m", "抱杆底至塔脚距离 m(m)");
    if (structureType_ == "杆类") fill("Text_z", "杆底到支点距离距离 z(m)");
    // 9. The structure page.
    if (!structureWanted()) return;
    if (structureType_ == "自立塔、拉猫塔等") {
        tryStep([&] { comboSegments_->choose(text("杆塔分段数")); });
        // segmentCount_ was set by the handler of the choice one line earlier, so these two lines
        // cannot be swapped.
        readSegmentFields(rs, segmentCount_);
        fill("Text_P塔补", "补强梁重量 P补(kN)");
        fill("Text_h塔补", "补强梁高度 h补(m)");
        fill("Text_w", "底段铁塔长 w(m)");
        fill("Text_v", "底段铁塔正面顶宽 v(m)");
    } else if (poleKind()) {
        tryStep([&] {
            const QString type = text("杆型");
            // The stored text is turned into the button index by hand; any other text leaves the
            // current choice untouched.
            if (type == "等径杆") optPoleType_->choose(1);
            if (type == "拔梢杆") optPoleType_->choose(2);
        });
        tryStep([&] { optPoleCount_->choose(text("杆柱根数")); });
        tryStep([&] {
            const QString layout = text("双杆位置");
            if (layout == "平行杆") optTwin_->choose(1);
            if (layout == "拉V杆") optTwin_->choose(2);
        });
        if (twinLayout_ == "拉V杆") {
            fill("Text_w杆", "w(m)");
            fill("Text_v杆", "v(m)");
        }
        fill("Text_h杆", "杆柱高度 h总长(m)");
        fill("Text_d小内", "杆柱小端内径 d小(m)");
        fill("Text_d大内", "杆柱大端内径 d大(m)");
        fill("Text_D小外", "杆柱小端外径 D小(m)");
        fill("Text_D大外", "杆柱大端外径 D大(m)");
        fill("Text_P单杆", "单根杆柱重量 P单(kN)");
        fill("Text_P上横担", "上横担重量 P上(kN)");
        fill("Text_P下横担", "下横担重量 P下(kN)");
        fill("Text_P杆补", "补强梁重量 P补(kN)");
        fill("Text_P叉梁", "叉梁总重 P叉梁(kN)");
        fill("Text_h上横担", "上横担高度 h上(m)");
        fill("Text_h下横担", "下横担高度 h下(m)");
        fill("Text_h杆补", "补强梁高度 h补(m)");
        fill("Text_h上叉", "上叉梁高度 h上叉(m)");
        fill("Text_h下叉", "下叉梁高度 h下叉(m)");
    }
}

// ---- the record ---------------------------------------------------------------------------------------

void FallingGinPoleWindow::writeFields(db::Recordset& rs) {
    const auto label = [this](const char* name) { return findChild<QLabel*>(name)->text(); };
    // Boxes are stored as typed, not by value, so the angle g goes into the record in degrees, as
    // its field name says.
    const auto text = [this](const char* name) { return box(name)->text(); };
    const auto whole = [&rs](const char* field, int n) { putValue(rs, field, db::Value(n)); };
    const auto put = [&rs](const char* field, const QString& t) { putText(rs, field, t); };
    const auto null = [&rs](const QString& field) { putNull(rs, field); };
    // Written when the condition holds, Null otherwise: a recalculation leaves no stale value.
    const auto putIf = [&](const char* field, bool condition, const QString& t) {
        if (condition)
            put(field, t);
        else
            null(field);
    };
    const bool moments = momentsWanted_ == "需要";
    const bool known = centreKnown_ == "已知";
    const bool structure = structureWanted();
    const bool tower = structureType_ == "自立塔、拉猫塔等";
    const int points = liftPoints_;

    whole("吊点数", liftPoints_);
    whole("抱杆根数", ginPoles_);
    put("抱杆直径 s(m)", text("Text_s"));
    put("杆塔形式", comboKind_->chosenText());
    whole("吊绳套数", slingSets_);
    whole("制动绳数", brakeLegs_);
    put("是否求M、T", momentsWanted_);
    put("是否知杆塔重心", comboCentre_->chosenText());
    put("抱杆位置", ginPolePosition_);
    put("滑车效率", comboMu_->currentText());
    put("滑车绳数", comboBlock_->chosenText());
    // Typed weight and centre are stored only if no structure page was used. Otherwise these
    // fields become Null here and receive the calculated values near the end, so that part has to
    // stay after this one.
    putIf("杆塔重心高度 k(m)", known && !structure, text("Text_k知"));
    putIf("杆塔总重 j(kN)", known && !structure, text("Text_j知"));
    put("抱杆长 e(m)", text("Text_e"));
    put("抱杆倾角 g(度)", text("Text_g"));
    put("抱杆根开 d(m)", text("Text_d"));
    put("抱杆底至牵引地锚距离 n(m)", text("Text_n"));
    putIf("BC吊点间距 o(m)", points >= 2, text("Text_o"));
    putIf("CD吊点间距 p(m)", points == 3, text("Text_p"));
    put("DE间距 q(m)", text("Text_q"));
    put("B点塔侧面宽 i(m)", text("Text_i"));
    put("塔侧面根开 f(m)", text("Text_f"));
    put("塔正面根开 c(m)", text("Text_c"));
    putIf("吊绳2投影长 r(m)", points == 3, text("Text_r"));
    put("B点左右吊点间距 a(m)", text("Text_a"));
    putIf("C点左右吊点间距 b(m)", points >= 2, text("Text_b"));
    putIf("D点左右吊点间距 h(m)", points == 3, text("Text_h"));
    putIf("杆底到支点距离距离 z(m)", poleKind(), text("Text_z"));
    putIf("抱杆底至塔脚距离 m(m)", ginPolePosition_ != "中支式", text("Text_m"));

    // The pole block and the tower block: first empty, then the one the structure uses.
    for (const char* n : {"杆型", "杆柱根数", "杆柱高度 h总长(m)", "双杆位置", "w(m)", "v(m)", "杆柱小端内径 d小(m)",
                          "杆柱大端内径 d大(m)", "杆柱小端外径 D小(m)", "杆柱大端外径 D大(m)", "单根杆柱重量 P单(kN)",
                          "上横担重量 P上(kN)", "下横担重量 P下(kN)", "补强梁重量 P补(kN)", "叉梁总重 P叉梁(kN)",
                          "上横担高度 h上(m)", "下横担高度 h下(m)", "补强梁高度 h补(m)", "上叉梁高度 h上叉(m)",
                          "下叉梁高度 h下叉(m)", "杆塔分段数"})
        null(n);
    nullSegmentFields(rs);
    // Fields are emptied before either block is written, so changing from a tower to a pole leaves
    // no values of the former kind in the record.
    nullExtremeFields(rs, 7);
    null("底段铁塔长 w(m)");
    null("底段铁塔正面顶宽 v(m)");

    if (structure && tower) {
        put("杆塔分段数", comboSegments_->chosenText());
        putSegmentFields(rs, segments_, segmentCount_, segmentMaxima_, moments);
        // Beam weight and beam height have one field each, shared by towers and poles. Here they
        // come from the tower boxes, in the other branch from the pole boxes, and prefill divides
        // them again by kind.
        put("补强梁重量 P补(kN)", text("Text_P塔补"));
        put("补强梁高度 h补(m)", text("Text_h塔补"));
        put("底段铁塔长 w(m)", text("Text_w"));
        put("底段铁塔正面顶宽 v(m)", text("Text_v"));
    } else if (structure && poleKind()) {
        const bool parallel = twinLayout_ == "平行杆";
        put("杆型", poleType_);
        whole("杆柱根数", poleCount_);
        // A single pole keeps Null in the layout field, even though the member holds 平行杆 for it.
        if (poleCount_ == 2) put("双杆位置", twinLayout_);
        if (twinLayout_ == "拉V杆") {
            put("w(m)", text("Text_w杆"));
            put("v(m)", text("Text_v杆"));
        }
        put("杆柱高度 h总长(m)", text("Text_h杆"));
        // Diameters are left Null for 等径杆, since the fixed values the calculation uses for it were
        // not entered by the user.
        if (poleType_ == "拔梢杆") {
            put("杆柱小端内径 d小(m)", text("Text_d小内"));
            put("杆柱大端内径 d大(m)", text("Text_d大内"));
            put("杆柱小端外径 D小(m)", text("Text_D小外"));
            put("杆柱大端外径 D大(m)", text("Text_D大外"));
        }
        put("单根杆柱重量 P单(kN)", text("Text_P单杆"));
        if (parallel) put("上横担重量 P上(kN)", text("Text_P上横担"));
        put("下横担重量 P下(kN)", text("Text_P下横担"));
        put("补强梁重量 P补(kN)", text("Text_P杆补"));
        if (parallel) {
            put("叉梁总重 P叉梁(kN)", text("Text_P叉梁"));
            put("上横担高度 h上(m)", text("Text_h上横担"));
        }
        put("下横担高度 h下(m)", text("Text_h下横担"));
        put("补强梁高度 h补(m)", text("Text_h杆补"));
        if (parallel) {
            put("上叉梁高度 h上叉(m)", text("Text_h上叉"));
            put("下叉梁高度 h下叉(m)", text("Text_h下叉"));
        }
        // The extremes of this calculation (the grid is filled only when moments are wanted).
        if (moments) putExtremeFields(rs, 7);
    }

    // The results.
    putFallingRigResults(rs, points == 3);
    put("抱杆与杆塔最小距离 Δ(m)", label("Labeldl"));
    if (structure) {
        // Takes the calculated figures from the result labels and writes over the Null put into
        // the same fields further up.
        put("杆塔总重 j(kN)", label("Label_j计"));
        put("杆塔重心高度 k(m)", label("Label_k计"));
        put("杆塔总高度 H(m)", label("Label_H总"));
    } else {
        null("杆塔总高度 H(m)");
    }
    // The section BC exists from two lifting points on and CD from three, while DJ depends only on
    // whether moments were wanted.
    putIf("BC段水平轴向压力(kN)", moments && points >= 2, label("LabelTxBC"));
    putIf("CD段水平轴向压力(kN)", moments && points == 3, label("LabelTxCD"));
    putIf("DJ段水平轴向压力(kN)", moments, label("LabelTxDJ"));
    // The moment diagram, from the picture to the field in memory.
    putDiagram(rs, moments);
}

// Registers the factory under "FormI5", the same name that windowSpec gives the window.
void registerFallingGinPoleWindow() { registerCalcWindow("FormI5", calcWindowFactory<FallingGinPoleWindow>()); }

}  // namespace kesta::calc::i
