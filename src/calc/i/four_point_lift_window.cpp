/*
 * Runs the wizard for raising a lying tower or pole with a falling gin pole and slings at four
 * points. The build methods lay out the pages, and the click handlers copy each choice into a
 * member, from which ArrangeInputs works out the boxes, grids and sketch to show. The page checks
 * validate the inputs and store the structure's weight and centre of gravity, so they have to pass
 * before CalcLifting packs everything into one input, runs it and shows the result. prefill and
 * writeFields carry the same inputs, and on saving the results, between the window and its record.
 */
#include "calc/i/four_point_lift_window.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <cmath>

#include "calc/framework/qt_text.h"
#include "calc/i/i_windows_four_point.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/hourglass.h"
#include "session/app_state.h"

namespace kesta::calc::i {

namespace fpl = four_point_lift;

using namespace wizard_texts;

namespace {

// The form names are taken from the calculation's own constants, so the list entries, the
// comparisons in this window and the text handed to the run cannot drift apart.
const QString SelfSupporting = fpl::KindSelfSupporting;
const QString VGuyed = fpl::KindVGuyed;
const QString PoleKind = fpl::KindPole;

// The six sketches in the order of their label indexes.
struct SketchKind {
    // Becomes the object name of the sketch widget.
    const char* name;
    bool tower;
    int position;  // 1 inner, 2 middle, 3 outer
};
// The order is binding: the index of an entry is also its place in sketches_ and the number in its
// label names, such as Label_b(0) for the outer tower sketch.
constexpr SketchKind Sketches[6] = {{"Picture外支塔", true, 3}, {"Picture中支塔", true, 2}, {"Picture内支塔", true, 1},
                                    {"Picture内支杆", false, 1}, {"Picture中支杆", false, 2}, {"Picture外支杆", false, 3}};

// ---- artwork -------------------------------------------------------------------------------------

// The side view in drawing units of 500 × 260: the structure lying top to the left, its foot E at
// the right, turning about O; the gin pole from F leaning over it; the slings B-K-C and D-G-J,
// sling 3 K-A-G, the traction rope from A to the anchor H.
struct Rig {
    // Vertical values grow downwards, as in the painter, so the axis at 186 lies 14 units above
    // the ground at 200. O starts equal to E, which is the tower case, where the structure turns
    // about its own foot.
    double ground = 200, axis = 186;
    double top = 16, B = 92, C = 160, D = 222, J = 282, E = 360, O = 360;
    QPointF F, A, K, G, H;
};

// Works out the points that depend on form and foot position. For an inner gin pole lifting a
// pole, O is 338 and the foot F falls at 292; for an outer one lifting a tower, O is 360 and F
// falls at 400. paintRig and buildSketches both call it, which keeps the lettering on the lines.
Rig rig(bool tower, int position) {
    Rig r;
    if (!tower) r.O = 338;
    const double footX = position == 1 ? r.O - 46 : position == 2 ? r.O : r.O + 40;
    r.F = {footX, r.ground};
    // The gin pole is drawn 150 units long at 58 degrees, so its head A lies about 79.5 left of
    // the foot and 127.2 above it. With the foot at 360, A comes out near (280.5, 72.8).
    const double lean = 58 * 3.14159265358979 / 180, g = 150;
    r.A = {footX - g * std::cos(lean), r.ground - g * std::sin(lean)};
    // K hangs midway between B and C, at (126, 136), and G midway between D and J, at (252, 146),
    // so the two halves of each sling look alike.
    r.K = {(r.B + r.C) / 2, r.axis - 50};
    r.G = {(r.D + r.J) / 2, r.axis - 40};
    r.H = {470, r.ground};
    return r;
}

using Draw = Sketch;

void paintRig(QPainter& p, const QSize& size, bool tower, int position) {
    // From here on the coordinates are drawing units, whatever the widget's size. buildSketches
    // repeats the same two factors for its labels, so a change to 500 or 260 must be made in both
    // places.
    p.scale(size.width() / 500.0, size.height() / 260.0);
    const Rig r = rig(tower, position);
    const QPen thin(Qt::black, 1);
    p.setPen(thin);
    Draw::drawGround(p, 4, 492, r.ground);
    if (tower) {
        // A lattice tower, narrowing to its top.
        const QPointF t1(r.top, r.axis - 4), t2(r.top, r.ground), f1(r.E, r.axis - 24), f2(r.E, r.ground);
        p.drawLine(t1, f1);
        p.drawLine(t2, f2);
        p.drawLine(t1, t2);
        p.drawLine(f1, f2);
        // Each panel is 24 units wide with two crossing diagonals. k1 and k2 are the fractions of
        // the length at its two edges, and they raise the upper ends by up to 20 units along the
        // sloping chord. Between 16 and 360 this gives 14 whole panels, the last ending at 352; a
        // panel that would pass the foot is not begun.
        for (double x = r.top; x + 24 <= r.E; x += 24) {
            const double k1 = (x - r.top) / (r.E - r.top), k2 = (x + 24 - r.top) / (r.E - r.top);
            p.drawLine(QPointF(x, r.axis - 4 - 20 * k1), QPointF(x + 24, r.ground));
            p.drawLine(QPointF(x, r.ground), QPointF(x + 24, r.axis - 4 - 20 * k2));
        }
    } else {
        QPolygonF body;
        // The outline is 10 units deep at the top and 22 at the foot, so the pole reads as thicker
        // towards its butt.
        body << QPointF(r.top, r.axis) << QPointF(r.E, r.axis - 8) << QPointF(r.E, r.ground) << QPointF(r.top, r.ground - 4);
        p.setBrush(QColor(232, 232, 232));
        p.drawPolygon(body);
        // Without this reset the pivot, the block and the sling points K and G would be filled
        // grey in the pole sketches.
        p.setBrush(Qt::NoBrush);
    }
    QPolygonF pivot;
    pivot << QPointF(r.O, r.ground) << QPointF(r.O - 5, r.ground + 7) << QPointF(r.O + 5, r.ground + 7);
    p.drawPolygon(pivot);
    // The gin pole.
    p.setPen(QPen(Qt::black, 3));
    p.drawLine(r.F, r.A);
    // The slings and sling 3.
    p.setPen(QPen(QColor(0, 110, 0), 1.3));
    // The attachment points climb from 2 to 16 units above the axis on the way to the foot,
    // roughly with the widening of the structure.
    const QPointF B(r.B, r.axis - 2), C(r.C, r.axis - 8), D(r.D, r.axis - 12), J(r.J, r.axis - 16);
    p.drawLine(r.K, B);
    p.drawLine(r.K, C);
    p.drawLine(r.G, D);
    p.drawLine(r.G, J);
    p.drawLine(r.K, r.A);
    p.drawLine(r.G, r.A);
    // The traction rope with its block.
    p.setPen(QPen(QColor(150, 60, 0), 1.3));
    // The block sits 72 percent of the way from A to H. For the tower with a middle foot that is
    // about (416.9, 164.4). Up to it the rope is a single line, and beyond it two parallel lines,
    // shifted by 2 units either way, stand for the part running through the block.
    const QPointF block = r.A + (r.H - r.A) * 0.72;
    p.drawLine(r.A, block);
    p.drawLine(block + QPointF(2, -2), r.H + QPointF(2, -2));
    p.drawLine(block + QPointF(-2, 2), r.H + QPointF(-2, 2));
    p.setPen(thin);
    p.drawEllipse(block, 4, 4);
    p.drawRect(QRectF(r.H.x() - 5, r.ground, 10, 7));
    for (const QPointF& pt : {r.A, B, C, D, J, r.F}) Draw::dot(p, pt);
    p.drawEllipse(r.K, 4, 4);
    p.drawEllipse(r.G, 4, 4);
    // Dimension lines below the ground.
    p.setPen(QPen(Qt::gray, 1));
    const double row1 = 214, row2 = 229, row3 = 244;
    Draw::dimension(p, r.B, r.C, row1);
    Draw::dimension(p, r.C, r.D, row1);
    Draw::dimension(p, r.D, r.J, row1);
    Draw::dimension(p, r.J, r.E, row1);
    // O and E coincide for a tower, so the distance between them exists in the pole sketches
    // alone.
    if (!tower) Draw::dimension(p, r.O, r.E, row2);
    // A middle foot stands on O and leaves no distance to draw. The min and max are needed because
    // the foot lies 46 units left of O when inner but 40 units right of it when outer.
    if (position != 2) Draw::dimension(p, std::min(r.F.x(), r.O), std::max(r.F.x(), r.O), row2);
    Draw::dimension(p, r.O, r.H.x(), row3);
}

// The segmented tower standing: its segments from the top down, the reinforcing beam.
void paintTower(QPainter& p, const QSize& size) {
    // Coordinates below are units of 200 × 300, the same that buildTowerPage uses to place its two
    // labels.
    p.scale(size.width() / 200.0, size.height() / 300.0);
    p.setPen(QPen(Qt::black, 1));
    const double top = 20, foot = 280;
    const double marks[] = {20, 80, 150, 210, 280};
    // Half the tower's width at height y, growing evenly from 10 at the top to 60 at the foot. At
    // y = 150 it is 10 + 50 × 130 / 260 = 35.
    auto half = [&](double y) { return 10 + 50 * (y - top) / (foot - top); };
    // Five marks bound four segments, so the loop stops one short of the last mark. A segment
    // draws its legs, its two diagonals and its lower edge; the upper edge of the first one is
    // added after the loop.
    for (std::size_t i = 0; i + 1 < std::size(marks); ++i) {
        const double y1 = marks[i], y2 = marks[i + 1];
        const double a = half(y1), b = half(y2);
        p.drawLine(QPointF(80 - a, y1), QPointF(80 - b, y2));
        p.drawLine(QPointF(80 + a, y1), QPointF(80 + b, y2));
        p.drawLine(QPointF(80 - a, y1), QPointF(80 + b, y2));
        p.drawLine(QPointF(80 + a, y1), QPointF(80 - b, y2));
        p.drawLine(QPointF(80 - b, y2), QPointF(80 + b, y2));
    }
    p.drawLine(QPointF(80 - half(top), top), QPointF(80 + half(top), top));
    // The reinforcing beam.
    p.setPen(QPen(QColor(150, 60, 0), 3));
    p.drawLine(QPointF(80 - half(240), 240), QPointF(80 + half(240), 240));
    p.setPen(QPen(Qt::gray, 1));
    // This line with its two end ticks measures from the beam down to the foot, the height that is
    // typed as h补.
    p.drawLine(QPointF(150, 240), QPointF(150, foot));
    p.drawLine(QPointF(146, 240), QPointF(154, 240));
    p.drawLine(QPointF(146, foot), QPointF(154, foot));
    Draw::drawGround(p, 10, 190, foot);
}

// A pole standing, its cross-arms, X-braces and reinforcing beam at their heights above the butt.
// Its scale is that of the narrow drawing (4260 twips wide), whatever the width shown.
constexpr int PoleDrawingWidth = 4260;

void paintPole(QPainter& p, const QSize& size) {
    // The horizontal factor comes from the constant and not from size, so the drawing keeps its
    // proportions when Option_杆型_Click widens the widget to 4965. The labels from buildPolePage
    // use the same constant and stay on their lines.
    p.scale(PoleDrawingWidth / double(TwipsPerPixel) / 330.0, size.height() / 300.0);
    p.setPen(QPen(Qt::black, 1));
    const double top = 20, butt = 280;
    p.setBrush(QColor(232, 232, 232));
    for (double x : {90.0, 170.0}) {
        QPolygonF leg;
        // A leg is 8 units wide at the top and 14 at the butt. The same picture serves both pole
        // types.
        leg << QPointF(x - 4, top) << QPointF(x + 4, top) << QPointF(x + 7, butt) << QPointF(x - 7, butt);
        p.drawPolygon(leg);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(150, 60, 0), 3));
    p.drawLine(QPointF(40, 40), QPointF(220, 40));    // upper cross-arm
    p.drawLine(QPointF(50, 80), QPointF(210, 80));    // lower cross-arm
    p.drawLine(QPointF(92, 200), QPointF(168, 200));  // reinforcing beam
    p.setPen(QPen(Qt::black, 1.5));
    p.drawLine(QPointF(92, 110), QPointF(168, 170));  // X-braces
    p.drawLine(QPointF(168, 110), QPointF(92, 170));
    p.setPen(QPen(Qt::gray, 1));
    // Four height lines share the butt as their base and get their lower ticks here. They rise to
    // 40 and 80 for the cross-arms and to 110 and 170 for the ends of the X-braces.
    for (double x : {240.0, 262.0, 284.0, 306.0}) p.drawLine(QPointF(x - 4, butt), QPointF(x + 4, butt));
    p.drawLine(QPointF(20, top), QPointF(20, butt));
    p.drawLine(QPointF(240, 40), QPointF(240, butt));
    p.drawLine(QPointF(262, 80), QPointF(262, butt));
    p.drawLine(QPointF(284, 110), QPointF(284, butt));
    p.drawLine(QPointF(306, 170), QPointF(306, butt));
    Draw::drawGround(p, 10, 320, butt);
}

WindowSpec windowSpec() {
    WindowSpec s;
    s.name = "FormI6";
    s.designCaption = "倒落式抱杆四点整体起立杆塔计算";
    s.helpContextId = FourPointLiftWindow::HelpContextId;
    s.hasTrace = true;
    s.focusAfterMissingIdentifier = false;
    // CalcLifting falls back on this same text when a run fails without a message of its own.
    s.runtimeErrorText = fpl::MsgRuntimeFailure;
    s.runtimeErrorTitle = "";
    s.runtimeErrorStyle = Style::Plain;
    return s;
}

// Positions and sizes for place() are in twips, while the painters above work in drawing units.
constexpr int PageLeft = 165, PageTop = 960, PageWidth = 11325, PageHeight = 5865;
// The sketch ends at 60 + 3590 = 3650, just above the two rigging frames at 3780, and its right
// edge at 4300 + 6900 = 11200 matches theirs.
constexpr int SketchLeft = 4300, SketchTop = 60, SketchWidth = 6900, SketchHeight = 3590;

}  // namespace

FourPointLiftWindow::FourPointLiftWindow(AppState& state, MainWindowLink& main) : ErectionWizard(state, main, windowSpec()) {}

// The caption's object name is built by dropping the five characters of "Text_", so Text_b gets
// Labelb. A box name with a prefix of another length would give a broken label name.
InputBox* FourPointLiftWindow::input(QWidget* page, const QString& name, const QString& captionText, int left, int top,
                                     int labelWidth, int maxLength, bool radians, int width) {
    return addPageInput(page, name, captionText, "Label" + name.mid(5), {left, top, labelWidth, width, maxLength, radians});
}

void FourPointLiftWindow::setupOwn() {
    calculateButton()->hide();
    // The pages come first, because the four builders that follow put their widgets on them.
    addPages(PageLeft, PageTop, PageWidth, PageHeight);
    buildFirstPage();
    buildPolePage();
    buildTowerPage();
    buildResultPage();
    placeSurround({.labelLeft = 165, .labelTop = 420, .labelWidth = 600, .boxLeft = 765, .boxTop = 380, .boxWidth = 2400,
                   .bar = {.abandonLeft = 165, .saveLeft = 7920, .top = 6950},
                   .backLeft = 4000, .nextLeft = 5900, .buttonsTop = 7280, .buttonWidth = 1700, .buttonHeight = 420,
                   .helpLeft = 11000, .helpTop = 380});
    placeLaterPagesAfterCommands();
}

void FourPointLiftWindow::buildFirstPage() {
    QWidget* page = picture1_;
    // The three counts, each in a holder of its own.
    struct Group {
        const char* holder;
        const char* name;
        const char* caption;
        const char* label;
        // The address of the member is kept, not its value: the group is created by addHeldOptions
        // after the handler has been written, so the handler can reach it only through the member.
        OptionGroup** target;
        int* value;
        // Set for the gin poles and slings, whose counts decide whether f and i are shown. The
        // brake count changes no box, so its handler skips ArrangeInputs.
        bool arrange;
    };
    const Group groups[] = {
        {"Picture_抱杆", "Option_抱杆", "抱杆根数:", "Label抱杆根数", &optGinPoles_, &ginPoles_, true},
        {"Picture_制动", "Option_制动", "落地塔脚数(制动绳)数:", "Label制动绳数", &optBrakes_, &brakes_, false},
        {"Picture_吊绳", "Option_吊绳", "吊绳套数:", "Label吊绳套数", &optSlings_, &slings_, true},
    };
    // Listed in the order of groups, not from top to bottom: the slings at 450 stand between the
    // gin poles at 60 and the brakes at 840.
    const int groupTop[] = {60, 840, 450};
    for (int k = 0; k < 3; ++k) {
        // The array is local and gone by the time a button is clicked, so the handler captures
        // copies. The pointers among them lead to members, which last as long as the window.
        const Group g = groups[k];
        auto* holder = new QWidget(page);
        holder->setObjectName(g.holder);
        place(holder, 120, groupTop[k], 4000, 390);
        OptionGroup** target = g.target;
        int* value = g.value;
        const bool arrange = g.arrange;
        *g.target = addHeldOptions(holder, g.caption, g.label, g.name, {"1", "2"}, {2200, 800},
                                   [this, target, value, arrange](int index) {
                                       *value = static_cast<int>(number((*target)->button(index)->text()));
                                       if (arrange) ArrangeInputs();
                                   });
    }

    // The running top of the left column. A row takes 390 and moves it on, so the order of the
    // calls below is the order on the page.
    int y = 1230;
    auto list = [&](const QString& name, const QString& text, const QString& labelName, const QStringList& items,
                    std::function<void()> handler) {
        caption(page, text, labelName, 120, y, 2200);
        ChoiceList* c = addChoiceList(name, items, std::move(handler));
        c->setParent(page);
        place(c, 2320, y, 1800, 330);
        y += 390;
        return c;
    };
    comboPosition_ = list("Combo抱杆", "抱杆位置:", "Label抱杆位置", {Inner, Middle, Outer}, [this] { Combo抱杆_Click(); });
    comboMT_ = list("ComboMT", "求杆塔弯矩M等？", "LabelMT", {Yes, No}, [this] { ComboMT_Click(); });
    input(page, "Text_k知", "重心高度 k(m):", 120, y, 2200, 7);
    // input() would name this caption Labelk知; it goes by Label_k instead. The caption of the
    // total weight is renamed in the same way.
    boxLabels_["Text_k知"]->setObjectName("Label_k");
    y += 390;
    comboCentre_ = list("Combo塔重心", "已知杆塔重心？", "Label塔重", {Known, Unknown}, [this] { Combo塔重心_Click(); });
    input(page, "Text_j知", "杆塔总重 j(kN):", 120, y, 2200, 7);
    boxLabels_["Text_j知"]->setObjectName("Label_j");
    y += 390;
    comboKind_ = list("Combo塔形", "杆塔形式:", "Label塔形", {SelfSupporting, VGuyed, PoleKind}, [this] { Combo塔形_Click(); });
    addEfficiencyList(page, 120, y, 2200, 1800, &mu_);
    y += 390;
    QStringList counts;
    for (int i = 1; i <= 10; ++i) counts << QString::number(i);
    comboBlock_ = list("Combo_N滑车", "滑车绳数:", "Label滑车绳数", counts,
                       [this] { blockLines_ = number(comboBlock_->chosenText()); });

    // The rigging boxes in their two frames.
    auto* structure = new QGroupBox("杆塔", page);
    structure->setObjectName("Frame杆塔");
    place(structure, SketchLeft, 3780, 2700, 1950);
    const int rows[3] = {330, 780, 1230};
    // Places a box on a small grid within its frame: column 1, row 1 lands at 1440, 780. Within
    // this method the name hides the free function rig, which is not needed here.
    const auto rig = [&](QWidget* frame, const char* name, const char* text, int column, int row, bool radians = false) {
        input(frame, name, text, 100 + column * 1340, rows[row], 560, 7, radians, 660);
    };
    rig(structure, "Text_b", "b(m):", 0, 0);
    rig(structure, "Text_c", "c(m):", 0, 1);
    rig(structure, "Text_d", "d(m):", 0, 2);
    rig(structure, "Text_e", "e(m):", 1, 0);
    rig(structure, "Text_z", "z(m):", 1, 1);
    auto* rigging = new QGroupBox("抱杆及绳系", page);
    rigging->setObjectName("Frame抱杆");
    place(rigging, SketchLeft + 2750, 3780, 4150, 1950);
    rig(rigging, "Text_g", "g(m):", 0, 0);
    // The one box here with the radians flag. The angle is typed in degrees, which is why
    // firstPageChecks reads its text when it tests the limits.
    rig(rigging, "Text_a", "a(度):", 0, 1, true);
    rig(rigging, "Text_i", "i(m):", 0, 2);
    rig(rigging, "Text_s", "s(m):", 1, 0);
    rig(rigging, "Text_n", "n(m):", 1, 1);
    rig(rigging, "Text_f", "f(m):", 1, 2);
    rig(rigging, "Text_r", "r(m):", 2, 0);
    rig(rigging, "Text_m", "m(m):", 2, 1);
    // These depend on choices not yet made; ArrangeInputs brings them back once the moments and
    // centre questions are answered.
    for (const char* hidden : {"Combo塔重心", "Text_j知", "Text_k知"}) showWithCaption(hidden, false);
    buildSketches();
}

void FourPointLiftWindow::buildSketches() {
    QWidget* page = picture1_;
    // Labels for one box are spread over several sketches, so they are gathered first and bound in
    // one go after the loop. Box b collects six, m four and z three, since the sketches without
    // that dimension add none.
    std::map<QString, QList<QLabel*>> letters;  // input → its labels
    // The same scaling as in paintRig, here in pixels, because the letters are child widgets and
    // not painted text.
    const double sx = SketchWidth / double(TwipsPerPixel) / 500.0, sy = SketchHeight / double(TwipsPerPixel) / 260.0;
    for (int idx = 0; idx < 6; ++idx) {
        const SketchKind kind = Sketches[idx];
        // kind is captured by value, as painting happens long after this loop variable is gone.
        auto* sketch = new Sketch(page, kind.name, [kind](QPainter& p, const QSize& s) { paintRig(p, s, kind.tower, kind.position); });
        place(sketch, SketchLeft, SketchTop, SketchWidth, SketchHeight);
        sketch->hide();
        sketches_[static_cast<std::size_t>(idx)] = sketch;
        const Rig r = rig(kind.tower, kind.position);
        auto at = [&](QPointF pt) { return QPoint(static_cast<int>(pt.x() * sx), static_cast<int>(pt.y() * sy)); };
        // sym and box are separate because their case differs for some inputs: the label
        // Label_N(0) belongs to the box Text_n.
        auto add = [&](const QString& sym, const QString& box, const QString& text, QPointF pt) {
            const QPoint q = at(pt);
            QLabel* l = letter(sketch, QStringLiteral("Label_%1(%2)").arg(sym).arg(idx), text, q.x(), q.y());
            letters["Text_" + box] << l;
            return l;
        };
        // Point letters such as B or T1 name places and not inputs, so they stay black and are
        // bound to no box.
        auto point = [&](const QString& text, QPointF pt) {
            const QPoint q = at(pt);
            setTextColour(letter(sketch, QStringLiteral("Label点%1(%2)").arg(text).arg(idx), text, q.x(), q.y()), Qt::black);
        };
        // Each row of letters sits 8 units below its dimension line, which paintRig draws at 214,
        // 229 and 244.
        const double row1 = 222, row2 = 237, row3 = 252;
        add("b", "b", "b", {(r.B + r.C) / 2, row1});
        add("c", "c", "c", {(r.C + r.D) / 2, row1});
        add("d", "d", "d", {(r.D + r.J) / 2, row1});
        add("e", "e", "e", {(r.J + r.E) / 2, row1});
        if (!kind.tower) add("z", "z", "z", {(r.O + r.E) / 2, row2 + 1});
        if (kind.position != 2) add("m", "m", "m", {(r.F.x() + r.O) / 2, row2 + 1});
        add("N", "n", "n", {(r.O + r.H.x()) / 2, row3});
        add("g", "g", "g(抱杆实长)", (r.F + r.A) / 2 + QPointF(60, 22));
        setTextColour(add("a", "a", "a", r.F + QPointF(-12, -12)), QColor(0, 0, 192));
        add("f", "f", "f", r.A + QPointF(-14, -10));
        add("I", "i", "i", r.K + QPointF(-26, 10));
        add("S", "s", "s = BK + KC", r.K + QPointF(-10, -26));
        add("r", "r", "绳长 r = DG + GJ", {400, 70});
        point("B", {r.B, r.axis + 6});
        point("C", {r.C, r.axis + 4});
        point("D", {r.D, r.axis + 2});
        point("J", {r.J, r.ground + 8});
        point("E", {r.E + 8, r.axis - 4});
        point("K", r.K + QPointF(10, -8));
        point("G", r.G + QPointF(10, -8));
        point("T1", (r.K + QPointF(r.B, r.axis)) / 2 + QPointF(-12, 0));
        point("T2", r.G + QPointF(-28, 10));
        point("T3", (r.K + r.A) / 2 + QPointF(0, -12));
    }
    for (const auto& [name, list] : letters) bindSketchLabels(box(name), list);
}

void FourPointLiftWindow::buildPolePage() {
    QWidget* page = picturePole_;
    auto* typeHolder = new QWidget(page);
    typeHolder->setObjectName("Picture_杆型");
    place(typeHolder, 120, 60, 4600, 390);
    // The handler ignores the index and reads the chosen caption, since the type is held and
    // stored as text.
    optPoleType_ = addHeldOptions(typeHolder, "杆型:", "Label杆型", "Option_杆型", {Cylinder, Tapered}, {1300, 1500},
                                  [this](int) { Option_杆型_Click(); });
    auto* countHolder = new QWidget(page);
    countHolder->setObjectName("Picture_N杆数");
    place(countHolder, 120, 450, 4600, 390);
    // The count is taken from the button's own text, "1" or "2", so it does not depend on how the
    // buttons are numbered.
    optPoleCount_ = addHeldOptions(countHolder, "杆柱根数:", "Label杆数", "Option_N杆数", {"1", "2"}, {1300, 800},
                                   [this](int index) { poleCount_ = static_cast<int>(number(optPoleCount_->button(index)->text())); });

    auto* diameters = new QGroupBox("杆柱直径", page);
    diameters->setObjectName("Frame直径");
    place(diameters, 120, 900, 4600, 1230);
    input(diameters, "Text_d小内", "d小(m):", 120, 330, 800, 8);
    input(diameters, "Text_D小外", "D小(m):", 120, 750, 800, 8);
    input(diameters, "Text_d大内", "d大(m):", 2350, 330, 800, 8);
    input(diameters, "Text_D大外", "D大(m):", 2350, 750, 800, 8);
    input(page, "Text_h杆", "杆柱高度 h总长(m):", 120, 2230, 2900, 8);
    input(page, "Text_P单杆", "单根杆柱重量 P单杆(kN):", 120, 2650, 2900, 8);

    auto* weights = new QGroupBox("构件重量", page);
    weights->setObjectName("Frame构件重量");
    place(weights, 120, 3100, 4600, 2700);
    input(weights, "Text_P上横担", "上横担重量 P上横担(kN):", 120, 330, 2800, 8);
    input(weights, "Text_P下横担", "下横担重量 P下横担(kN):", 120, 750, 2800, 8);
    input(weights, "Text_P杆补", "补强梁重量 P补强梁(kN):", 120, 1170, 2800, 8);
    input(weights, "Text_P叉梁", "叉梁总重 P叉梁(kN):", 120, 1590, 2800, 8);
    auto* heights = new QGroupBox("构件至杆底高度", page);
    heights->setObjectName("Frame构件高度");
    place(heights, 4850, 3100, 4700, 2700);
    input(heights, "Text_h上横担", "上横担高度 h上横担(m):", 120, 330, 2900, 8);
    input(heights, "Text_h下横担", "下横担高度 h下横担(m):", 120, 750, 2900, 8);
    input(heights, "Text_h杆补", "补强梁高度 h补强梁(m):", 120, 1170, 2900, 8);
    input(heights, "Text_h上叉", "上叉梁高度 h上叉(m):", 120, 1590, 2900, 8);
    input(heights, "Text_h下叉", "下叉梁高度 h下叉(m):", 120, 2010, 2900, 8);

    const int pw = 4965, ph = 2950;
    poleDrawing_ = new Sketch(page, "Picture杆图", [](QPainter& p, const QSize& s) { paintPole(p, s); });
    place(poleDrawing_, 4850, 60, pw, ph);
    // The horizontal factor uses PoleDrawingWidth although the widget is placed 4965 wide, to
    // agree with paintPole. Using pw here would push the letters off their lines.
    const double psx = PoleDrawingWidth / double(TwipsPerPixel) / 330.0, psy = ph / double(TwipsPerPixel) / 300.0;
    auto mark = [&](const QString& name, const QString& text, double x, double y) {
        return letter(poleDrawing_, name, text, static_cast<int>(x * psx), static_cast<int>(y * psy));
    };
    bindSketchLabels(box("Text_h杆"), {mark("Label_h杆", "h总长", 20, 150)});
    bindSketchLabels(box("Text_d小内"), {mark("Label_d小内", "d小", 116, 12)});
    bindSketchLabels(box("Text_D小外"), {mark("Label_D小外", "D小", 146, 12)});
    bindSketchLabels(box("Text_d大内"), {mark("Label_d大内", "d大", 130, 282)});
    bindSketchLabels(box("Text_D大外"), {mark("Label_D大外", "D大", 200, 282)});
    // The four height labels sit on the dimension lines at 240, 262, 284 and 306 and step down by
    // 30 units each, so that neighbouring texts do not run into each other.
    bindSketchLabels(box("Text_h上横担"), {mark("Label_h上横担", "h上横担", 240, 150)});
    bindSketchLabels(box("Text_h下横担"), {mark("Label_h下横担", "h下横担", 262, 180)});
    bindSketchLabels(box("Text_h上叉"), {mark("Label_h上叉", "h上叉", 284, 210)});
    bindSketchLabels(box("Text_h下叉"), {mark("Label_h下叉", "h下叉", 306, 240)});
    // The member names keep the text colour until their box first has the focus.
    const std::pair<const char*, std::pair<const char*, QPointF>> members[] = {
        {"Text_P上横担", {"上横担", {60, 30}}}, {"Text_P下横担", {"下横担", {60, 70}}}, {"Text_P叉梁", {"叉梁", {130, 140}}}};
    for (const auto& [boxName, what] : members) {
        // Dropping "Text_" leaves the symbol, so Text_P叉梁 gives the label name Label_P叉梁 while the
        // text shown is just the member's name.
        const QString symbol = QString(boxName).mid(5);
        QLabel* l = mark("Label_" + symbol, what.first, what.second.x(), what.second.y());
        setTextColour(l, palette().color(QPalette::WindowText));
        bindSketchLabels(box(boxName), {l});
    }
    // These two labels are bound to no box, so they simply name the beam and its height.
    setTextColour(mark("Label补强梁", "补强梁", 130, 190), palette().color(QPalette::WindowText));
    setTextColour(mark("Labelh补强梁", "h补强梁", 52, 230), palette().color(QPalette::WindowText));
}

void FourPointLiftWindow::buildTowerPage() {
    QWidget* page = pictureTower_;
    comboSegments_ = addSegmentCountList(page, [this] { Combo分段数_Click(); });
    // The grid holds segment lengths in row 1 and weights in row 2, one segment to a data column,
    // as towerChecks reads them.
    addSegmentGrid(page, 120, 660, 10460, 945, 270);
    input(page, "Text_h塔补", "补强梁重心高度 h补(m):", 120, 2100, 2700, 8);
    input(page, "Text_P塔补", "补强梁重量 P补(kN):", 120, 2550, 2700, 8);
    auto* drawing = new Sketch(page, "Picture塔图", [](QPainter& p, const QSize& s) { paintTower(p, s); });
    const int tw = 3000, th = 4300;
    place(drawing, 7000, 1380, tw, th);
    // The factors of paintTower again, so P补 lands just above the beam at 240 and h补 beside the
    // middle of its height line.
    const double sx = tw / double(TwipsPerPixel) / 200.0, sy = th / double(TwipsPerPixel) / 300.0;
    auto at = [&](double x, double y) { return QPoint(static_cast<int>(x * sx), static_cast<int>(y * sy)); };
    QPoint pt = at(80, 228);
    bindSketchLabels(box("Text_P塔补"), {letter(drawing, "Label_P塔补", "P补", pt.x(), pt.y())});
    pt = at(170, 260);
    bindSketchLabels(box("Text_h塔补"), {letter(drawing, "Label_h塔补", "h补", pt.x(), pt.y())});
}

void FourPointLiftWindow::buildResultPage() {
    QWidget* page = picture2_;
    // An entry without a caption leaves its cell empty. The gaps in the last rows put the four
    // axial pressures into a block of two by two in the second and third columns.
    const ResultRow rows[8][3] = {
        {{"杆塔总重 j(kN):", "Label_j计说明", "Label_j计", true},
         {"杆塔重心高度 k(m):", "Label_k计说明", "Label_k计", true},
         {"杆塔总高度 H(m):", "Label_H总说明", "Label_H总", true}},
        {{"吊绳1实长 L1(m):", "LabelL绳1说明", "LabelL绳1", true},
         {"吊绳2实长 L2(m):", "LabelL绳2说明", "LabelL绳2", true},
         {"吊绳3实长 L3(m):", "LabelL绳3说明", "LabelL绳3", true}},
        {{"最大T1(kN/根):", "LabelT1说明", "LabelT1", true},
         {"最大T2(kN/根):", "LabelT2说明", "LabelT2", true},
         {"最大T3(kN/根):", "LabelT3说明", "LabelT3", true}},
        {{"每根抱杆最大压力 P(kN):", "Label抱杆说明", "Label抱杆", true},
         {"抱杆脱落起立角 α脱:", "Label_α脱落说明", "Label_α脱落", true},
         {"最大制动力 F(kN/根):", "LabelF1说明", "LabelF1", true}},
        {{"牵引绳最短长度 L牵(m):", "LabelL牵引绳说明", "LabelL牵引绳", true},
         {"最大牵引力 T牵(kN):", "Label牵引说明", "Label牵引", true},
         {"水平时塔底支撑力 F撑(kN/脚):", "LabelF支撑说明", "LabelF支撑", true}},
        {{"牵引滑车最小间距 ΔL(m):", "LabelΔL说明", "LabelΔL", true},
         {"滑车最大受力 U(kN):", "Label滑车说明", "Label滑车", true},
         {nullptr, nullptr, nullptr, false}},
        {{nullptr, nullptr, nullptr, false},
         {"BC段水平轴向压力(kN):", "LabelTxBC说明", "LabelTxBC", true},
         {"CD段水平轴向压力(kN):", "LabelTxCD说明", "LabelTxCD", true}},
        {{nullptr, nullptr, nullptr, false},
         {"DJ段水平轴向压力(kN):", "LabelTxDJ说明", "LabelTxDJ", true},
         {"JE段水平轴向压力(kN):", "LabelTxJE说明", "LabelTxJE", true}},
    };
    // captionDrop_ is a member that outlives this loop, so the value for these rows is set here
    // and the former one put back afterwards.
    const int saved = captionDrop_;
    captionDrop_ = 15;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 3; ++c)
            if (rows[r][c].caption) addResultRow(page, rows[r][c], 60 + c * 3760, 10 + r * 280, 2450, 1150);
    captionDrop_ = saved;

    // Both moment grids start at the same spot and are alternatives: this one serves the
    // self-supporting tower, grid3_ the other forms. ArrangeInputs shows one and hides the other.
    grid2_ = addResultGrid(page, "MSFlexGrid2", 2, 15);
    place(grid2_, 60, 2290, 11200, 620);
    grid3_ = addResultGrid(page, "MSFlexGrid3", 3, 10);
    grid3_->setColWidthTwips(0, 1300);
    for (int c = 1; c <= 9; ++c) grid3_->setColWidthTwips(c, 900);
    place(grid3_, 60, 2290, 11200, 960);
    grid3_->hide();
    addLiftList(page, 60, 3260, 11200, 1250);
    diagram_ = new MomentDiagram(page);
    place(diagram_, 60, 4560, 9315, 1290);
}

// ---- handlers --------------------------------------------------------------------------------------

void FourPointLiftWindow::ComboMT_Click() {
    momentsWanted_ = comboMT_->chosenText();
    ArrangeInputs();
}

void FourPointLiftWindow::Combo塔重心_Click() {
    centreKnown_ = comboCentre_->chosenText();
    ArrangeInputs();
}

void FourPointLiftWindow::Combo塔形_Click() {
    kind_ = comboKind_->chosenText();
    ArrangeInputs();
}

void FourPointLiftWindow::Combo抱杆_Click() {
    // Stored before the two calls below, which both depend on the new position.
    position_ = comboPosition_->chosenText();
    setGinPoleGap(position_ == Middle, "0.01");
    ArrangeInputs();
}

void FourPointLiftWindow::Combo分段数_Click() {
    segmentCount_ = static_cast<int>(number(comboSegments_->chosenText()));
    // A count outside 1 to 10 leaves the grid's columns alone, but segmentCount_ already holds it.
    // That is why prefill and liftingInput test the range again.
    if (segmentCount_ < 1 || segmentCount_ > 10) return;
    setSegmentColumns(segmentCount_);
}

void FourPointLiftWindow::Option_杆型_Click() {
    poleType_ = optPoleType_->chosenCaption();
    const bool tapered = poleType_ == Tapered;
    // A cylinder has no separate small and large end to enter, so its diameter frame is hidden.
    // The drawing moves nothing inside itself when its width changes, as its scale is fixed.
    findChild<QWidget*>("Frame直径")->setVisible(tapered);
    place(poleDrawing_, 4850, 60, tapered ? 4965 : PoleDrawingWidth, 2950);
}

// Also false while no form is chosen, so an open choice is treated like a pole: z is shown and
// stored, and the sketch is a pole sketch.
bool FourPointLiftWindow::towerForm() const { return kind_ == SelfSupporting || kind_ == VGuyed; }

// Works out what is visible from the choice members alone, not from which control changed, so a
// handler need only store its value and call this. Boxes that no longer apply are mostly emptied
// as well as hidden, so that an old z, for instance, does not enter the sums in the page checks.
void FourPointLiftWindow::ArrangeInputs() {
    // 1. z, for poles and while no form is chosen.
    if (!towerForm())
        showWithCaption("Text_z", true);
    else
        hideEmptied("Text_z");
    // 2. The moment grids and the headings of the extremes.
    if (kind_ == SelfSupporting) {
        // With the moments question still open neither grid is touched; answering No hides both
        // further down.
        if (momentsWanted_ == Yes) {
            grid2_->show();
            grid3_->hide();
        }
    } else {
        if (momentsWanted_ == Yes) {
            grid2_->hide();
            grid3_->show();
        }
        setExtremesHeadings(fpl::ExtremeColumns);
    }
    // 3. Moments and the centre of gravity.
    if (momentsWanted_ == Yes) {
        // Moments need the structure itself, so the form is asked for, which in turn leads to the
        // tower or pole page. Weight and centre then follow from that page and are not typed.
        showWithCaption("Combo塔形", true);
        diagram_->show();
        showWithCaption("Combo塔重心", false);
        hideEmptied("Text_j知");
        hideEmptied("Text_k知");
    } else if (momentsWanted_ == No) {
        // Hidden first and shown again below if the centre is unknown. With a known weight and
        // centre the form does not matter, and pageAfterFirst reads this visibility to skip the
        // structure page.
        showWithCaption("Combo塔形", false);
        diagram_->hide();
        grid2_->hide();
        grid3_->hide();
        showWithCaption("Combo塔重心", true);
        if (centreKnown_ == Known) {
            showWithCaption("Text_j知", true);
            showWithCaption("Text_k知", true);
        } else if (centreKnown_ == Unknown) {
            hideEmptied("Text_j知");
            hideEmptied("Text_k知");
            showWithCaption("Combo塔形", true);
        }
    }
    // 4. The sketch of the form and position.
    for (QWidget* s : sketches_) s->hide();
    // An unchosen position gives 0, which matches no entry of Sketches.
    const int position = position_ == Inner ? 1 : position_ == Middle ? 2 : position_ == Outer ? 3 : 0;
    if (position > 0) {
        const bool tower = towerForm();
        for (int k = 0; k < 6; ++k)
            if (Sketches[k].tower == tower && Sketches[k].position == position) sketches_[static_cast<std::size_t>(k)]->show();
    }
    // 5, 6. f with two gin poles, i with two sling sets.
    showWithCaption("Text_f", ginPoles_ == 2);
    showWithCaption("Text_i", slings_ == 2);
}

void FourPointLiftWindow::clearOwn() {
    clearLiftResults();
    // present() may have turned this label red, and the colour would outlast the cleared text.
    if (QLabel* drop = findChild<QLabel*>("Label_α脱落")) setTextColour(drop, Qt::black);
}

// ---- the wizard ----------------------------------------------------------------------------------

bool FourPointLiftWindow::structureWanted() const { return momentsWanted_ == Yes || (momentsWanted_ == No && centreKnown_ == Unknown); }

// Null when the form list is hidden, that is when no structure data are needed. A V-guyed tower is
// drawn as a tower in the sketch but is entered on the pole page, as only the self-supporting form
// has segments.
QWidget* FourPointLiftWindow::pageAfterFirst() {
    if (!shown(comboKind_)) return nullptr;
    return kind_ == SelfSupporting ? pictureTower_ : picturePole_;
}

// Stops at the first failure, handing stop() the message and mostly the box concerned. The choices
// are tested before the dimensions because several later tests, such as those for f, i and m,
// depend on them.
bool FourPointLiftWindow::firstPageChecks() {
    const auto v = [this](const char* name) { return box(name)->value(); };
    const QString missing = "缺少参数", wrong = "参数错误";
    if (ginPoles_ == 0) return stop(" 请选择 抱杆根数 ", missing);
    if (position_.isEmpty()) return stop(" 请选择抱杆底角坐落位置 ", missing, comboPosition_);
    if (slings_ == 0) return stop(" 请选择吊绳套数 ", missing);
    if (brakes_ == 0) return stop(" 请选择制动绳数 ", missing);
    if (momentsWanted_.isEmpty()) return stop(" 请选择 是否求:杆塔弯矩M、轴向压力T ", missing, comboMT_);
    if (shown(comboKind_) && kind_.isEmpty()) return stop(" 请选择 杆塔形式 ", missing, comboKind_);
    if (momentsWanted_ == No && centreKnown_.isEmpty()) return stop(" 请选择 是否知:杆塔重心 ", missing, comboCentre_);
    if (momentsWanted_ == No && centreKnown_ == Known) {
        if (v("Text_k知") == 0) return stop(" 请输入 杆塔重心距塔底高度 k(m) ", missing, box("Text_k知"));
        if (v("Text_j知") == 0) return stop(" 请输入 杆塔总重 j(kN) ", missing, box("Text_j知"));
    }
    // The efficiency must lie above 0 and may reach 1.
    if (mu_ == 0) return stop(" 请输入 滑车效率 ", missing);
    if (mu_ > 1) return stop(" 滑车效率 不能大于 1 ", wrong);
    if (blockLines_ == 0) return stop(" 请选择 滑车绳数 ", missing);
    const double b = v("Text_b"), c = v("Text_c"), d = v("Text_d"), e = v("Text_e"), f = v("Text_f"), g = v("Text_g");
    const double s = v("Text_s"), r = v("Text_r"), n = v("Text_n"), m = v("Text_m"), i = v("Text_i");
    if (b == 0) return stop(" 请输入 B点 与 C点 在杆塔轴线上的投影距离 b ", missing, box("Text_b"));
    if (c == 0) return stop(" 请输入 C点 与 D点 在杆塔轴线上的投影距离 c ", missing, box("Text_c"));
    if (d == 0) return stop(" 请输入 D点 与 J点 在杆塔轴线上的投影距离 d ", missing, box("Text_d"));
    if (d < 0.01) return stop(" D点 与 J点 在杆塔轴线上的投影距离 d 不应小于0.1m ", missing, box("Text_d"));
    if (e == 0) return stop(" 请输入 J点 与 杆塔底 在杆塔轴线上的投影距离 e ", missing, box("Text_e"));
    if (ginPoles_ == 2 && f == 0) return stop(" 请输入 抱杆正面根开 f ", missing, box("Text_f"));
    if (ginPoles_ == 2 && f >= g) return stop(" 抱杆根开应小于抱杆长度 ", missing, box("Text_f"));
    // Zero is a valid z and has to be typed, so the text is tested for being empty instead of the
    // value for being zero.
    if (shown(box("Text_z")) && box("Text_z")->text().isEmpty())
        return stop(" 请输入 杆底到支点距离距离 z ( 无 z 请输入零 ) ", missing, box("Text_z"));
    if (g == 0) return stop(" 请输入 抱杆实际长度(非投影长) g ", missing, box("Text_g"));
    // The gin pole must be at least half as long as b + c + d + e. With 5, 5, 5 and 9 the sum is
    // 24, so 12 passes and 11.9 stops.
    if (common::finite(b + c + d + e) / 2.0 > g) return stop(" 抱杆长度太小 ", wrong, box("Text_g"));
    if (v("Text_a") == 0) return stop(" 请输入 侧视图中抱杆投影对地面倾角 a ", missing, box("Text_a"));
    // The limits are in degrees, so the typed text is read here and not the box's value. Both 30
    // and 90 themselves pass.
    const double degrees = number(box("Text_a")->text());
    if (degrees > 90) return stop(" 抱杆对地面倾角不应大于90度 ", wrong, box("Text_a"));
    if (degrees < 30) return stop(" 抱杆对地面倾角不应小于30度 ", wrong, box("Text_a"));
    if (slings_ == 2 && i == 0) return stop(" 请输入 杆塔正面根开 i ", missing, box("Text_i"));
    if (s == 0) return stop(" 请输入 侧视图中吊绳BKC的投影长度 s ", missing, box("Text_s"));
    // s covers both legs B-K and K-C, which must be longer than b for K to hang clear of the
    // structure. With b = 4 the least accepted s is 4.6; r is held to d in the same way.
    if (1.15 * b > s) return stop(" 吊绳BKC的长度太短 ", wrong, box("Text_s"));
    if (r == 0) return stop(" 请输入 侧视图中吊绳DGJ的投影长度 r ", missing, box("Text_r"));
    if (1.15 * d > r) return stop(" 吊绳DGJ的长度太短 ", wrong, box("Text_r"));
    if (n == 0) return stop(" 请输入 侧视图中牵引点与杆塔落地脚的距离 n ", missing, box("Text_n"));
    // A middle foot stands at the pivot, so m has no meaning there and its box may stay empty.
    if (position_ != Middle) {
        if (m == 0) return stop(" 请输入 侧视图中抱杆支点与杆塔落地脚的距离 m ", missing, box("Text_m"));
        if (m < 0.01) return stop(" 侧视图中抱杆支点与杆塔落地脚的距离 m 不应小于0.1m ", missing, box("Text_m"));
    }
    // An inner foot stands beneath the lying structure and has to stay between its foot and J. An
    // m equal to e stops too.
    if (position_ == Inner && m >= e) return stop(" 抱杆支点与杆塔落地脚的距离 m 不能大于 e ", wrong, box("Text_m"));
    return true;
}

// Lengths are read in a first pass and weights in a second, so that the lifting points can be
// compared with the full height in between. The members are set at the very end; a failed check
// leaves the figures of the last good one.
bool FourPointLiftWindow::towerChecks() {
    const QString missing = "缺少参数", wrong = "参数错误";
    const auto v = [this](const char* name) { return box(name)->value(); };
    // The columns of the chosen count (the grid has that many data columns).
    const int count = std::min(grid1_->cols() - 1, 10);
    std::vector<erected::TowerSegment> segments;
    double height = 0;
    for (int c = 1; c <= count; ++c) {
        const double length = number(grid1_->text(1, c));
        // The cell is made current before the test, so a stop leaves the user at the column that
        // needs filling.
        grid1_->setCurrentCell(1, c);
        if (length == 0) return stop(QStringLiteral(" 请输入第 %1 段杆塔的长度(m) ").arg(c), missing);
        height = common::finite(height + length);
        segments.push_back({length, 0});
    }
    // The lifting points must fit on the tower. z counts as well, though ArrangeInputs empties its
    // box for tower forms.
    const double sum = common::finite(v("Text_b") + v("Text_c") + v("Text_d") + v("Text_e") + v("Text_z"));
    if (sum > height) return stop(" 吊点距之和不能大于塔高 " + plain(height) + "m", wrong);
    for (int c = 1; c <= count; ++c) {
        const double weight = number(grid1_->text(2, c));
        grid1_->setCurrentCell(2, c);
        if (weight == 0) return stop(QStringLiteral(" 请输入第 %1 段杆塔的重量(kN) ").arg(c), missing);
        segments[static_cast<std::size_t>(c - 1)].weight = weight;
    }
    // As with z, no beam has to be stated as zero; an empty box stops. The beam's height is then
    // required only if its weight is not zero.
    if (box("Text_P塔补")->text().isEmpty())
        return stop(" 请输入 补强梁重量 P补(kN) (无补强梁请输入零) ", missing, box("Text_P塔补"));
    const double beam = number(box("Text_P塔补")->text());
    const double beamHeight = v("Text_h塔补");
    if (beam != 0 && beamHeight == 0) return stop(" 请输入 补强梁高度 h补(m) ", missing, box("Text_h塔补"));
    if (beamHeight > height)
        return stop(" 补强梁重心至塔顶距 h补 不能大于塔高 " + plain(height) + "m", wrong, box("Text_h塔补"));
    const erected::StructureMass mass = erected::TowerWeight(segments, beam, beamHeight);
    // liftingInput reads these members and not the grid, so this check must run again after a
    // segment is changed.
    towerWeight_ = mass.weight;
    towerCgHeight_ = mass.centre;
    towerHeight_ = mass.height;
    segments_ = segments;
    beamWeight_ = beam;
    if (ProgressDialog* d = ProgressDialog::current()) d->close();
    return true;
}

// Reads the boxes afresh on each call, so poleChecks and liftingInput both see the current
// contents.
erected::PoleShape FourPointLiftWindow::poleShape() const { return poleShapeOfBoxes(poleType_ == Tapered, 0.1, 0.2); }

bool FourPointLiftWindow::poleChecks() {
    const QString missing = "缺少参数";
    const erected::PoleShape p = poleShape();
    const double h = p.height;
    if (h == 0) return stop(" 请输入 杆柱高度 h总长(m) ", missing, box("Text_h杆"));
    const auto v = [this](const char* name) { return box(name)->value(); };
    const double sum = common::finite(v("Text_b") + v("Text_c") + v("Text_d") + v("Text_e") + v("Text_z"));
    if (sum > h) return stop(" 吊点距之和不能大于杆高 " + plain(h) + "m", "参数错误");
    if (poleType_.isEmpty()) return stop(" 请选择 杆型 ", missing);
    if (poleCount_ == 0) return stop(" 请选择 杆柱根数 ", missing);
    // The diameters are tested for a tapered pole alone, since their frame is hidden for a
    // cylinder.
    if (poleType_ == Tapered && !taperedDiameterChecks(p)) return false;
    if (!poleMemberChecks(p)) return false;
    const erected::StructureMass mass = erected::PoleWeight(p, poleCount_);
    // Weight and centre share their members with the tower page, so whichever page was checked
    // last supplies them. segments_ is left as it was, and liftingInput takes care not to pass it
    // on for a pole.
    towerWeight_ = mass.weight;
    towerCgHeight_ = mass.centre;
    if (ProgressDialog* d = ProgressDialog::current()) d->close();
    return true;
}

// Gathers boxes, choices and the figures stored by the page checks into one plain value, so the
// run does not depend on widgets.
fpl::LiftingInput FourPointLiftWindow::liftingInput() const {
    const auto v = [this](const char* name) { return box(name)->value(); };
    fpl::LiftingInput in;
    in.ginPoleCount = ginPoles_;
    in.slingSetCount = slings_;
    in.brakeRopeCount = brakes_;
    in.poleCount = poleCount_;
    in.mu = mu_;
    in.blockLines = blockLines_;
    in.towerForm = s8(kind_);
    in.momentsWanted = s8(momentsWanted_);
    in.centreKnown = s8(centreKnown_);
    in.position = s8(position_);
    in.b = v("Text_b"), in.c = v("Text_c"), in.d = v("Text_d"), in.e = v("Text_e"), in.z = v("Text_z");
    in.g = v("Text_g"), in.a = v("Text_a"), in.f = v("Text_f"), in.s = v("Text_s"), in.r = v("Text_r");
    in.n = v("Text_n"), in.m = v("Text_m"), in.i = v("Text_i");
    // The typed weight and centre travel beside the calculated ones, together with the answers
    // that tell which pair applies.
    in.knownWeight = v("Text_j知");
    in.knownCentre = v("Text_k知");
    in.structureWeight = towerWeight_;
    in.centreHeight = towerCgHeight_;
    // Any count outside 1 to 10, such as one not chosen yet, goes in as ten.
    in.segmentCount = segmentCount_ >= 1 && segmentCount_ <= 10 ? segmentCount_ : 10;
    // Without this test, segments left over from an earlier tower check would go into the input of
    // a pole or of a known centre.
    const bool tower = structureWanted() && kind_ == SelfSupporting;
    if (tower) {
        in.segments = segments_;
        in.beamWeight = beamWeight_;
        in.beamHeight = v("Text_h塔补");
    }
    in.pole = poleShape();
    return in;
}

void FourPointLiftWindow::CalcLifting() {
    // Lives until the method returns, so the early exits below need no clean-up of their own.
    ChourGlass busy;
    // Both conditions are needed. If the record could not hold the results, T1 is already filled
    // while the flag is still false, and the next attempt has to calculate again.
    if (!findChild<QLabel*>("LabelT1")->text().isEmpty() && lastRunFinished_) {
        // Nothing changed since the last calculation: its results are still those of the
        // inputs. The page turns as after a calculation, and the clipboard takes the trace box's
        // text, empty since that calculation.
        turnToResults();
        return;
    }
    // A known weight and centre without moments lift as a self-supporting tower: the form is
    // chosen as such, and its handler hides and empties z, so the lift runs with z = 0 and the
    // record holds the form and the z it used.
    if (momentsWanted_ == No && centreKnown_ == Known) comboKind_->choose(SelfSupporting);
    // Taken before Clear(), so the run works on the inputs exactly as they were checked.
    const fpl::LiftingInput in = liftingInput();
    Clear();
    // Set back before the run, so that each early return below leaves the results marked as not
    // reusable.
    lastRunFinished_ = false;
    fpl::LiftingRun run(in, state_.TraceEnabled);
    run.setSlice(liftSlice_);
    const RunEnd end = runUnderProgress(run);
    if (end == RunEnd::Closed) return;
    const fpl::LiftingResult& r = run.result();
    // The trace is written before the outcome is looked at, so a stopped or failed run still shows
    // how far it came.
    if (state_.TraceEnabled && !r.trace.empty()) traceBox()->insert(q(r.trace));
    // run is local and r refers into it. The copy stays for writeFields, which needs the segment
    // maxima when the record is saved.
    lastResult_ = r;
    // Called ahead of the tests of the outcome because present() itself sorts out what a partial
    // result may show.
    present(r);
    if (end == RunEnd::Stopped || r.state == fpl::RunState::Stopped) return;
    if (r.state != fpl::RunState::Finished) {
        calcFailed_ = true;
        // A failure that carries no message of its own gets the general one.
        const fpl::Message m = r.failure.value_or(fpl::Message{fpl::MsgRuntimeFailure, "", fpl::MessageStyle::Plain});
        showMessage(this, q(m.text), q(m.title), m.style);
        return;
    }
    // Whatever the results page shows, the record can hold.
    if (!resultsKept(fpl::MsgRuntimeFailure)) return;
    // Set last, after the run has finished and its results have passed the record's test; from now
    // on an unchanged window just turns the page.
    lastRunFinished_ = true;
    turnToResults();
}

// The lift rows and axial forces appear however the run ended. The labels, moment grids and
// diagram belong to a finished run and are left alone otherwise.
void FourPointLiftWindow::present(const fpl::LiftingResult& r) {
    presentList(r.columns, r.rows);
    showResultLabels(r.axialForces);
    if (r.state != fpl::RunState::Finished) return;
    showResultLabels(r.labels);
    if (QLabel* drop = findChild<QLabel*>("Label_α脱落")) setTextColour(drop, r.dropRed ? QColor(255, 0, 0) : Qt::black);
    showSegmentMoments(r.segmentMomentCells);
    if (r.extremesGridFilled) showExtremes(r.extremesGrid, fpl::ExtremeColumns);
    diagram_->setLines(r.diagram);
}

bool FourPointLiftWindow::eventFilter(QObject* watched, QEvent* event) {
    // The base class handles the event first and its answer is returned unchanged; tidying the
    // efficiency text when its field is left is an addition and does not swallow the event.
    const bool result = CalcWindow::eventFilter(watched, event);
    if (leavesEfficiency(watched, event)) cutEfficiency(comboMu_);
    return result;
}

// ---- opening: defaults and the stored record ----------------------------------------------------

void FourPointLiftWindow::setDefaults() {
    tryStep([&] { comboPosition_->choose(Inner); });
    tryStep([&] { optGinPoles_->choose(2); });
    tryStep([&] { optSlings_->choose(2); });
    tryStep([&] { optBrakes_->choose(2); });
    tryStep([&] { comboSegments_->choose("10"); });
    tryStep([&] { optPoleType_->choose(2); });
}

// Choices are restored before dimensions for two reasons: their handlers empty the boxes that do
// not apply, which would wipe texts filled earlier, and the conditions below read the members they
// set.
void FourPointLiftWindow::prefill(db::Recordset& rs) {
    auto text = [&rs](const char* field) { return fieldText(rs, field); };
    auto fill = [&](const char* name, const char* field) {
        tryStep([&] {
            const QString t = text(field);
            InputBox* b = box(name);
            if (b->text() != t) b->setText(t);
        });
    };
    auto count = [&](OptionGroup* group, const char* field) {
        tryStep([&] {
            const long v = std::lround(number(text(field)));
            // Other stored values, such as a zero, leave the group as it stands.
            if (v == 1 || v == 2) group->choose(static_cast<int>(v));
        });
    };
    count(optGinPoles_, "抱杆根数");
    count(optSlings_, "吊绳套数");
    count(optBrakes_, "制动绳数");
    tryStep([&] { comboMu_->setEditText(text("滑车效率")); });
    tryStep([&] { comboBlock_->choose(text("滑车绳数")); });
    tryStep([&] { comboKind_->choose(text("杆塔形式")); });
    tryStep([&] { comboMT_->choose(text("是否求M、T")); });
    tryStep([&] {
        const QString known = text("是否知杆塔重心");
        // The field is empty when the question was not answered, for example because moments were
        // asked for; the list then keeps its state.
        if (!known.isEmpty()) comboCentre_->choose(known);
    });
    tryStep([&] { comboPosition_->choose(text("抱杆位置")); });
    fill("Text_k知", "杆塔重心高度 k(m)");
    fill("Text_j知", "杆塔总重 j(kN)");
    fill("Text_g", "抱杆长 g(m)");
    fill("Text_a", "抱杆倾角 a(度)");
    if (ginPoles_ == 2) fill("Text_f", "抱杆根开 f(m)");
    if (position_ != Middle) fill("Text_m", "抱杆底至塔脚距离 m(m)");
    // z is stored wherever its box is shown (the pole forms and no form chosen).
    if (!towerForm()) fill("Text_z", "杆底到支点距离 z(m)");
    fill("Text_n", "抱杆底至牵引地锚距离 n(m)");
    fill("Text_b", "BC吊点间距 b(m)");
    fill("Text_c", "CD吊点间距 c(m)");
    fill("Text_d", "DJ吊点间距 d(m)");
    fill("Text_e", "JE间距 e(m)");
    fill("Text_s", "吊绳1投影长 s(m)");
    fill("Text_r", "吊绳2投影长 r(m)");
    if (slings_ == 2) fill("Text_i", "左右吊点间距 i(m)");
    if (structureWanted()) {
        if (kind_ == SelfSupporting) {
            // The count comes before the segment fields, since its handler lays out the columns
            // they are read into and sets segmentCount_.
            tryStep([&] { comboSegments_->choose(text("杆塔分段数")); });
            if (segmentCount_ >= 1 && segmentCount_ <= 10) readSegmentFields(rs, segmentCount_);
            fill("Text_P塔补", "补强梁重量 P补(kN)");
            fill("Text_h塔补", "补强梁高度 h补(m)");
        } else {
            tryStep([&] {
                const QString type = text("杆型");
                // The type is matched by its stored text, and a text that is neither leaves the
                // present choice in place.
                if (type == Cylinder) optPoleType_->choose(1);
                if (type == Tapered) optPoleType_->choose(2);
            });
            count(optPoleCount_, "杆柱根数");
            for (const PoleField& f : poleFields()) fill(f.box, poleField(f));
        }
    }
    // A record that never chose the segment count lays the grid out for ten.
    if (comboSegments_->chosenText().isEmpty()) tryStep([&] { comboSegments_->choose("10"); });
}

// ---- the record ---------------------------------------------------------------------------------

const char* FourPointLiftWindow::poleField(const PoleField& f) {
    // The weight of the X-braces has a field name of its own in this record; the other members use
    // the common one. prefill and writeFields both come through here, so reading and writing
    // cannot disagree.
    return QString(f.box) == "Text_P叉梁" ? fpl::BraceWeightField : f.field;
}

void FourPointLiftWindow::writeFields(db::Recordset& rs) {
    // The label is used without a null test, so the names below must match those given in
    // buildResultPage exactly.
    const auto label = [this](const char* name) { return findChild<QLabel*>(name)->text(); };
    const auto text = [this](const char* name) { return box(name)->text(); };
    const auto put = [&rs](const QString& field, const QString& t) { putText(rs, field, t); };
    // Writes Null where an input does not apply, which keeps it apart from a box that applies but
    // is empty.
    const auto maybe = [&rs](const QString& field, bool on, const QString& t) {
        if (on)
            putText(rs, field, t);
        else
            putNull(rs, field);
    };
    const bool moments = momentsWanted_ == Yes;
    const bool structure = structureWanted();
    putValue(rs, "抱杆根数", db::Value(ginPoles_));
    put("杆塔形式", comboKind_->chosenText());
    putValue(rs, "吊绳套数", db::Value(slings_));
    putValue(rs, "制动绳数", db::Value(brakes_));
    put("抱杆位置", comboPosition_->chosenText());
    put("滑车效率", comboMu_->currentText());
    put("滑车绳数", comboBlock_->chosenText());
    put("是否求M、T", comboMT_->chosenText());
    put("是否知杆塔重心", comboCentre_->chosenText());
    // One field serves both cases: the calculated figure when the structure was worked out, the
    // typed one otherwise. The total weight below follows the same rule.
    put("杆塔重心高度 k(m)", structure ? label("Label_k计") : text("Text_k知"));
    put("杆塔总重 j(kN)", structure ? label("Label_j计") : text("Text_j知"));
    put("抱杆长 g(m)", text("Text_g"));
    put("抱杆倾角 a(度)", text("Text_a"));
    maybe("抱杆根开 f(m)", ginPoles_ == 2, text("Text_f"));
    maybe("抱杆底至塔脚距离 m(m)", position_ != Middle, text("Text_m"));
    // Must use the same condition as prefill, or a stored z would not be read back.
    maybe("杆底到支点距离 z(m)", !towerForm(), text("Text_z"));
    put("抱杆底至牵引地锚距离 n(m)", text("Text_n"));
    put("BC吊点间距 b(m)", text("Text_b"));
    put("CD吊点间距 c(m)", text("Text_c"));
    put("DJ吊点间距 d(m)", text("Text_d"));
    put("JE间距 e(m)", text("Text_e"));
    put("吊绳1投影长 s(m)", text("Text_s"));
    put("吊绳2投影长 r(m)", text("Text_r"));
    maybe("左右吊点间距 i(m)", slings_ == 2, text("Text_i"));
    // The structure: every field Null, then the branch that applies.
    putNull(rs, "杆型");
    putNull(rs, "杆柱根数");
    for (const PoleField& f : poleFields()) putNull(rs, poleField(f));
    putNull(rs, "杆塔分段数");
    nullSegmentFields(rs);
    nullExtremeFields(rs, fpl::ExtremeColumns);
    if (structure) {
        if (kind_ == SelfSupporting) {
            put("杆塔分段数", comboSegments_->chosenText());
            // Lengths and weights come from the last towerChecks and the maxima from the last run,
            // while the flag tells whether moments were asked for at all.
            putSegmentFields(rs, segments_, segmentCount_, lastResult_.numbers.segmentMaxima, moments);
            put("补强梁重量 P补(kN)", text("Text_P塔补"));
            put("补强梁高度 h补(m)", text("Text_h塔补"));
        } else {
            put("杆型", poleType_);
            putValue(rs, "杆柱根数", db::Value(poleCount_));
            for (const PoleField& f : poleFields())
                if (poleType_ == Tapered || !f.diameter) put(poleField(f), text(f.box));
            if (moments) putExtremeFields(rs, fpl::ExtremeColumns);
        }
    }
    maybe("杆塔总高度 H(m)", structure, label("Label_H总"));
    put("牵引绳最短长度 L牵(m)", label("LabelL牵引绳"));
    put("牵引滑车最小间距 ΔL(m)", label("LabelΔL"));
    put("吊绳1实长 L1(m)", label("LabelL绳1"));
    put("吊绳2实长 L2(m)", label("LabelL绳2"));
    put("吊绳3实长 L3(m)", label("LabelL绳3"));
    put("最大T1(kN/根)", label("LabelT1"));
    put("最大T2(kN/根)", label("LabelT2"));
    put("最大T3(kN/根)", label("LabelT3"));
    put("塔底最大水平制动力 F(kN/根)", label("LabelF1"));
    put("水平时塔底支撑力 F撑(kN/脚)", label("LabelF支撑"));
    put("最大牵引力 T牵(kN)", label("Label牵引"));
    put("滑车最大受力 U(kN)", label("Label滑车"));
    put("抱杆脱落起立角 α脱", label("Label_α脱落"));
    put("每根抱杆最大压力 P(kN)", label("Label抱杆"));
    // The four axial pressures belong to the moment calculation and are Null without it, like the
    // diagram below.
    maybe("BC段水平轴向压力(kN)", moments, label("LabelTxBC"));
    maybe("CD段水平轴向压力(kN)", moments, label("LabelTxCD"));
    maybe("DJ段水平轴向压力(kN)", moments, label("LabelTxDJ"));
    maybe("JE段水平轴向压力(kN)", moments, label("LabelTxJE"));
    putDiagram(rs, moments);
}

// The key is the same "FormI6" that windowSpec() gives as the window's name, so the two have to be
// changed together.
void registerFourPointLiftWindow() { registerCalcWindow("FormI6", calcWindowFactory<FourPointLiftWindow>()); }

}  // namespace kesta::calc::i
