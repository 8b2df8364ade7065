/*
 * Runs a wizard that plans raising a pole with one gin pole set aside of its axis. Handlers on the
 * first page copy each choice into a member, and ArrangeInputs derives from these members which
 * boxes, figures and results are visible. firstPageChecks and poleChecks vet the numbers, and
 * poleChecks also leaves the pole's weight and centre in members that liftingInput later reads.
 * CalcLifting snapshots the inputs, runs the calculation, and present spreads the result over the
 * last page. prefill and writeFields map the same boxes and labels from and to the stored record,
 * so their field names have to agree.
 */
#include "calc/i/offset_single_pole_window.h"

#include <QFocusEvent>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QRadioButton>
#include <cmath>

#include "calc/framework/bottom_bar.h"
#include "calc/framework/qt_text.h"
#include "calc/i/i_windows_offset_single.h"
#include "platform/help/help_picture.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/hourglass.h"
#include "session/app_state.h"

namespace kesta::calc::i {

namespace osp = offset_single_pole;

using namespace wizard_texts;

namespace {

const QString Single = osp::KindSingle;
// The order is that of the position numbers 1 inner, 2 middle, 3 outer, as used by rig and
// ArrangeInputs. buildFigures takes entry j - 1 into the object name, so two points with the
// middle position give "Picture2点中杆".
const QString PositionLetter[3] = {"内", "中", "外"};

// ---- artwork -------------------------------------------------------------------------------------

// The rigging of one figure in drawing units of 500 × 250: at the left the side view (the pole
// lying top to the left, its butt at the pit, the gin pole leaning over it from its foot F, the
// slings to the lifting points, the hauling rope to its anchor H), at the right the end view (the
// gin pole x aside of the pole's axis, its side guy to the anchor y from the axis).
struct Rig {
    // The y axis runs downwards, so an axis at 188 lies 12 units above the ground at 200. The
    // fulcrum stands 16 units short of the butt, and this gap is what the figure dimensions as z.
    double ground = 200, axis = 188;
    double top = 12, butt = 300, fulcrum = 284;
    double b = 0, c = 0, d = 0;  // the lifting points along the pole
    QPointF foot, apex, block, anchor;
};

// Yields the geometry that both paintRig and buildFigures work from, so lines and letters stay
// together when a coordinate is changed here. Lifting points that a count doesn't use coincide
// with D: with one point b, c and d are all 214, with two c equals d.
Rig rig(int points, int position) {
    Rig r;
    if (points == 3) {
        r.b = 110, r.c = 168, r.d = 214;
    } else if (points == 2) {
        r.b = 140, r.c = r.d = 214;
    } else {
        r.b = r.c = r.d = 214;
    }
    // The inner foot at 246 falls between D (214) and the fulcrum (284), the middle one on the
    // fulcrum itself, and the outer one at 322 beyond the butt but still before the anchor at 344.
    const double footX = position == 1 ? 246 : position == 2 ? r.fulcrum : 322;
    r.foot = {footX, r.ground};
    // The gin pole is drawn 150 units long, leaning 58 degrees to the left. For the middle
    // position the apex is (284 - 79.5, 200 - 127.2), about (204.5, 72.8).
    const double g = 58 * 3.14159265358979 / 180, e = 150;
    r.apex = {footX - e * std::cos(g), r.ground - e * std::sin(g)};
    // The block hangs midway between C and D and 45 units above the axis, at (191, 143) with three
    // points. It is drawn for three points only, though it has a value for the other counts too.
    r.block = {(r.c + r.d) / 2, r.axis - 45};
    r.anchor = {344, r.ground};
    return r;
}

void drawGround(QPainter& p, double x1, double x2, double y) {
    p.drawLine(QPointF(x1, y), QPointF(x2, y));
    // Hatches the soil with short strokes every 10 units, each falling 6 units down and to the
    // left.
    for (double x = x1 + 4; x < x2; x += 10) p.drawLine(QPointF(x, y), QPointF(x - 6, y + 6));
}

// Leaves the painter without a brush, so the outlines drawn after a dot stay unfilled. A caller
// that needs a fill has to set its brush again.
void dot(QPainter& p, const QPointF& at) {
    p.setBrush(Qt::black);
    p.drawEllipse(at, 2.2, 2.2);
    p.setBrush(Qt::NoBrush);
}

void dimension(QPainter& p, double x1, double x2, double y) {
    p.drawLine(QPointF(x1, y), QPointF(x2, y));
    p.drawLine(QPointF(x1, y - 3), QPointF(x1, y + 3));
    p.drawLine(QPointF(x2, y - 3), QPointF(x2, y + 3));
}

void paintRig(QPainter& p, const QSize& size, int points, int position) {
    // From here on everything is in the 500 by 250 units of Rig, whatever size the widget has. Pen
    // widths scale along with the coordinates.
    p.scale(size.width() / 500.0, size.height() / 250.0);
    const Rig r = rig(points, position);
    const QPen thin(Qt::black, 1);
    p.setPen(thin);
    drawGround(p, 4, 352, r.ground);
    // The pole, tapering to its top, in its pit at the butt.
    QPolygonF body;
    // The body is 9 units high at the top (185 to 194) and 18 at the butt (182 to 200). Only the
    // lower corner of the butt touches the ground line.
    body << QPointF(r.top, r.axis - 3) << QPointF(r.butt, r.axis - 6) << QPointF(r.butt, r.ground)
         << QPointF(r.top, r.ground - 6);
    p.setBrush(QColor(232, 232, 232));
    p.drawPolygon(body);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(r.butt - 8, r.ground, 16, 10));
    QPolygonF pivot;
    pivot << QPointF(r.fulcrum, r.ground) << QPointF(r.fulcrum - 5, r.ground + 7) << QPointF(r.fulcrum + 5, r.ground + 7);
    p.drawPolygon(pivot);
    // The gin pole.
    p.setPen(QPen(Qt::black, 3));
    p.drawLine(r.foot, r.apex);
    p.setPen(thin);
    // Slings.
    p.setPen(QPen(QColor(0, 110, 0), 1.3));
    // With one lifting point B already sits at D's place, so the single sling to B is enough. Two
    // points add a direct sling to C; with three, C and D share a sling that runs over the block.
    const QPointF B(r.b, r.axis - 4), C(r.c, r.axis - 5), D(r.d, r.axis - 5);
    p.drawLine(r.apex, B);
    if (points == 3) {
        p.drawLine(r.apex, r.block);
        p.drawLine(r.block, C);
        p.drawLine(r.block, D);
    } else if (points == 2) {
        p.drawLine(r.apex, C);
    }
    // The hauling rope and its tackle.
    p.setPen(QPen(QColor(150, 60, 0), 1.3));
    // The tackle sits 78 percent of the way from the apex to the anchor. One line leads to it, and
    // two lines shifted by 2 units stand for the several ropes between tackle and anchor.
    const QPointF tackle = r.apex + (r.anchor - r.apex) * 0.78;
    p.drawLine(r.apex, tackle);
    p.drawLine(tackle + QPointF(2, -2), r.anchor + QPointF(2, -2));
    p.drawLine(tackle + QPointF(-2, 2), r.anchor + QPointF(-2, 2));
    p.setPen(thin);
    p.drawEllipse(tackle, 4, 4);
    p.drawRect(QRectF(r.anchor.x() - 5, r.ground, 10, 7));
    dot(p, r.apex);
    dot(p, B);
    if (points >= 2) dot(p, C);
    if (points == 3) {
        dot(p, D);
        dot(p, r.block);
    }
    dot(p, r.foot);
    // Dimension lines below the ground.
    p.setPen(QPen(Qt::gray, 1));
    // The three rows keep overlapping spans apart: the first takes the distances along the pole,
    // the second the gap between gin pole foot and fulcrum, the third the distance from fulcrum to
    // anchor. buildFigures sets its letters relative to these rows.
    const double row1 = 212, row2 = 224, row3 = 236;
    if (points == 3) {
        dimension(p, r.b, r.c, row1);
        dimension(p, r.c, r.d, row1);
    } else if (points == 2) {
        dimension(p, r.b, r.c, row1);
    }
    dimension(p, r.d, r.fulcrum, row1);
    dimension(p, r.fulcrum, r.butt, row1);
    // The foot is left of the fulcrum for the inner position and right of it for the outer one,
    // hence the minimum and maximum. In the middle position the span is zero and no line is drawn.
    if (position != 2) dimension(p, std::min(r.foot.x(), r.fulcrum), std::max(r.foot.x(), r.fulcrum), row2);
    dimension(p, r.fulcrum, r.anchor.x(), row3);
    // The end view.
    p.setPen(thin);
    // The end view has its own centre line at 430. The foot stands 36 units left of it, the
    // distance x, and the guy anchor 58 units right of it, the distance y; both are dimensioned
    // from the centre line.
    const double cx = 430;
    drawGround(p, 362, 496, r.ground);
    p.setBrush(QColor(232, 232, 232));
    p.drawEllipse(QPointF(cx, r.ground - 9), 9, 9);
    p.setBrush(Qt::NoBrush);
    const QPointF endFoot(cx - 36, r.ground), endTop(cx, 50), guyAnchor(cx + 58, r.ground);
    p.setPen(QPen(Qt::black, 3));
    p.drawLine(endFoot, endTop);
    p.setPen(QPen(Qt::DashLine));
    p.drawLine(endTop, guyAnchor);
    p.setPen(thin);
    p.drawRect(QRectF(guyAnchor.x() - 4, r.ground, 8, 6));
    p.setPen(QPen(Qt::gray, 1));
    p.drawLine(QPointF(cx, 40), QPointF(cx, r.ground + 20));
    dimension(p, endFoot.x(), cx, row1);
    dimension(p, cx, guyAnchor.x(), row2);
}

// The pole from the side, its butt at the right: the attached weight at its height, the sections
// A-A (top) and B-B (butt).
void paintParallelPole(QPainter& p, const QSize& size) {
    // Drawn in units of 320 by 160. buildPolePage places the letters in these same units, so
    // moving a line here means moving its letter there.
    p.scale(size.width() / 320.0, size.height() / 160.0);
    p.setPen(QPen(Qt::black, 1));
    QPolygonF body;
    body << QPointF(20, 60) << QPointF(290, 52) << QPointF(290, 88) << QPointF(20, 80);
    p.setBrush(QColor(232, 232, 232));
    p.drawPolygon(body);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(150, 60, 0), 3));
    p.drawLine(QPointF(110, 40), QPointF(110, 100));
    p.setPen(QPen(Qt::black, 1));
    for (double x : {50.0, 260.0}) p.drawLine(QPointF(x, 36), QPointF(x, 104));
    p.setPen(QPen(Qt::gray, 1));
    dimension(p, 20, 290, 130);
    dimension(p, 110, 290, 116);
    QFont f = p.font();
    f.setPixelSize(10);
    p.setFont(f);
    p.setPen(QPen(Qt::black, 1));
    p.drawText(QPointF(46, 32), "A");
    p.drawText(QPointF(46, 116), "A");
    p.drawText(QPointF(256, 32), "B");
    p.drawText(QPointF(256, 116), "B");
}

// The two ring sections of a tapered pole.
void paintSections(QPainter& p, const QSize& size) {
    p.scale(size.width() / 200.0, size.height() / 130.0);
    p.setPen(QPen(Qt::black, 1));
    const QPointF a(50, 55), b(150, 55);
    // Each ring is a grey disc with a smaller white disc on top, so the outer circles have to be
    // painted before the inner ones.
    p.setBrush(QColor(215, 215, 215));
    p.drawEllipse(a, 22, 22);
    p.drawEllipse(b, 36, 36);
    p.setBrush(Qt::white);
    p.drawEllipse(a, 13, 13);
    p.drawEllipse(b, 24, 24);
    p.setBrush(Qt::NoBrush);
    QFont f = p.font();
    f.setPixelSize(10);
    p.setFont(f);
    p.drawText(QPointF(38, 120), "A-A");
    p.drawText(QPointF(138, 120), "B-B");
}

WindowSpec windowSpec() {
    WindowSpec s;
    // This name is also the one under which registerOffsetSinglePoleWindow registers the window's
    // factory, so the two have to change together.
    s.name = "FormI19";
    s.designCaption = "倒落式偏置单抱杆一、二、三点整体起立杆塔计算";
    s.helpContextId = OffsetSinglePoleWindow::HelpContextId;
    s.widthTwips = 12000;
    s.heightTwips = 8700;
    s.hasTrace = true;
    s.focusAfterMissingIdentifier = false;
    s.runtimeErrorText = osp::MsgRuntimeFailure;
    s.runtimeErrorTitle = "";
    s.runtimeErrorStyle = Style::Plain;
    return s;
}

// All in twips. The page ends at 450 + 6480 = 6930, above the bottom bar that placeOutside sets at
// 7020. The figure keeps the 2 to 1 proportion of its 500 by 250 drawing units, so circles and
// angles come out undistorted.
constexpr int PageLeft = 60, PageTop = 450, PageWidth = 11850, PageHeight = 6480;
constexpr int FigureLeft = 4200, FigureTop = 60, FigureWidth = 7500, FigureHeight = 3750;

}  // namespace

OffsetSinglePoleWindow::OffsetSinglePoleWindow(AppState& state, MainWindowLink& main)
    : ErectionWizard(state, main, windowSpec()) {}

InputBox* OffsetSinglePoleWindow::input(QWidget* page, const QString& name, const QString& captionText,
                                        const QString& labelName, int left, int top, int labelWidth, bool radians) {
    // The radians flag is set for Text_g alone, whose text is typed in degrees. Code that needs
    // the degrees therefore reads the text of that box and not its value().
    return addPageInput(page, name, captionText, labelName, {left, top, labelWidth, 800, 8, radians});
}

OptionGroup* OffsetSinglePoleWindow::optionBox(QWidget* page, const QString& boxName, const QString& captionText,
                                               const QString& name, const QStringList& captions, int captionWidth,
                                               int step, std::function<void(int)> handler) {
    // The holder gets the same place on whichever page it is put, so a page has room for one such
    // box. The label's object name comes from dropping the seven characters of "Option_":
    // "Option_杆型" gives "Label杆型".
    auto* holder = new QWidget(page);
    holder->setObjectName(boxName);
    place(holder, 120, 60, 3900, 400);
    return addHeldOptions(holder, captionText, "Label" + name.mid(7), name, captions, {captionWidth, step},
                          std::move(handler));
}

void OffsetSinglePoleWindow::setupOwn() {
    // All three pages have to be built before a choice is made. ArrangeInputs uses the pole page's
    // options, the extremes grid and the diagram without testing whether they exist.
    calculateButton()->hide();
    addPages(PageLeft, PageTop, PageWidth, PageHeight);
    buildFirstPage();
    buildPolePage();
    buildResultPage();
    placeOutside();
}

void OffsetSinglePoleWindow::placeOutside() {
    placeSurround({.labelLeft = 120, .labelTop = 75, .labelWidth = 700, .boxLeft = 820, .boxTop = 30, .boxWidth = 2655,
                   .bar = {.abandonLeft = 120, .saveLeft = 7560, .top = 7020},
                   .backLeft = 3960, .nextLeft = 5700, .buttonsTop = 7350, .buttonWidth = 1560, .buttonHeight = 420,
                   .helpLeft = 11400, .helpTop = 7350});
}

void OffsetSinglePoleWindow::buildFirstPage() {
    QWidget* page = picture1_;
    // "吊点数:" in a small box of its own.
    optPoints_ = optionBox(page, "Picture_吊点数", "吊点数:", "Option_吊点数", {"1", "2", "3"}, 1900, 650, [this](int index) {
        // The option index counts from 1, so it equals the number of lifting points and can be
        // used directly in comparisons and in the figure index.
        liftPoints_ = index;
        ArrangeInputs();
    });

    int y = 500;
    // Adds one caption and list at the current height and moves y down by 400, so the order of the
    // calls is the order on the page. It captures y by reference, which keeps the boxes placed
    // between the lists in the same running column.
    auto list = [&](const QString& name, const QString& text, const QString& labelName, const QStringList& items,
                    std::function<void()> handler) {
        caption(page, text, labelName, 120, y, 1900);
        ChoiceList* c = addChoiceList(name, items, std::move(handler));
        c->setParent(page);
        place(c, 2020, y, 1900, 330);
        y += 400;
        return c;
    };
    comboKind_ = list("Combo塔形", "杆塔形式:", "Label塔形", {Single}, [this] { Combo塔形_Click(); });
    comboMT_ = list("ComboMT", "求杆塔弯矩M等？", "LabelMT", {Yes, No}, [this] { ComboMT_Click(); });
    comboCentre_ = list("Combo塔重心", "已知杆塔重心？", "Label塔重", {Known, Unknown}, [this] { Combo塔重心_Click(); });
    // The address of mu_ goes along because firstPageChecks and liftingInput take the efficiency
    // from that member and not from the list.
    addEfficiencyList(page, 120, y, 1900, 1900, &mu_);
    y += 400;
    comboPosition_ = list("Combo抱杆", "抱杆位置:", "Label抱杆位置", {Inner, Middle, Outer}, [this] { Combo抱杆_Click(); });
    input(page, "Text_k知", "重心高度 k(m):", "Label_k", 120, y, 1900);
    y += 400;
    input(page, "Text_j知", "杆塔总重 j(kN):", "Label_j", 120, y, 1900);
    y += 400;
    QStringList counts;
    for (int i = 1; i <= 10; ++i) counts << QString::number(i);
    comboBlock_ = list("Combo_N滑车", "滑车绳数:", "Label滑车绳数", counts,
                       [this] { blockLines_ = number(comboBlock_->chosenText()); });
    // These apply only when no moments are wanted, so they start hidden. ArrangeInputs brings out
    // the centre list after "no" is chosen, and the two boxes once the centre is given as known.
    for (const char* n : {"Combo塔重心", "Text_k知", "Text_j知"}) showWithCaption(n, false);

    // The rigging boxes in their two frames.
    auto* pole = new QGroupBox("杆塔", page);
    pole->setObjectName("Frame杆塔");
    place(pole, 120, 4200, 3900, 1650);
    input(pole, "Text_o", "o(m):", "Labelo", 150, 330, 700);
    input(pole, "Text_p", "p(m):", "Labelp", 150, 750, 700);
    input(pole, "Text_q", "q(m):", "Labelq", 150, 1170, 700);
    input(pole, "Text_z", "z(m):", "Labelz", 2000, 330, 700);
    auto* rigging = new QGroupBox("抱杆及绳系", page);
    rigging->setObjectName("Frame抱杆");
    place(rigging, 4200, 4200, 5700, 1650);
    input(rigging, "Text_e", "e(m):", "Labele", 150, 330, 700);
    input(rigging, "Text_g", "g(度):", "Labelg", 150, 750, 700, true);
    input(rigging, "Text_x", "x(m):", "Label3", 150, 1170, 700);
    input(rigging, "Text_m", "m(m):", "Labelm", 1950, 330, 700);
    input(rigging, "Text_n", "n(m):", "Labeln", 1950, 750, 700);
    input(rigging, "Text_y", "y(m):", "Label1", 1950, 1170, 700);
    input(rigging, "Text_r", "r(m):", "Labelr", 3750, 330, 700);
    // Comes last because buildFigures ties its letters to the input boxes by name, and those have
    // to exist by then.
    buildFigures();
}

// Builds one hidden figure for each pair of point count k and position j. They are stored count by
// count, so the figure for k and j has index 3 * (k - 1) + j - 1, and ArrangeInputs depends on
// this order.
void OffsetSinglePoleWindow::buildFigures() {
    QWidget* page = picture1_;
    // One input has a letter in several figures, so the labels are gathered over all nine and
    // bound once at the end. Binding inside the loop would hand over the labels of one figure at a
    // time.
    std::map<QString, QList<QLabel*>> letters;  // input → its figure labels
    // Pixels per drawing unit, across and down. With them a letter given in the coordinates of rig
    // lands on the line that paintRig scales to the widget.
    const double sx = FigureWidth / double(TwipsPerPixel) / 500.0, sy = FigureHeight / double(TwipsPerPixel) / 250.0;
    for (int k = 1; k <= 3; ++k) {
        for (int j = 1; j <= 3; ++j) {
            const QString name = QStringLiteral("Picture%1点%2杆").arg(k).arg(PositionLetter[j - 1]);
            // Count and position are captured by value, because painting happens after the loops
            // have ended and their variables are gone.
            auto* figure = new Sketch(page, name, [k, j](QPainter& p, const QSize& s) { paintRig(p, s, k, j); });
            place(figure, FigureLeft, FigureTop, FigureWidth, FigureHeight);
            figure->hide();
            figures_.push_back(figure);
            const Rig r = rig(k, j);
            // The tens digit is the count and the unit digit the position, so 23 means two points
            // with the outer position. It keeps the label names of the nine figures distinct.
            const int member = 10 * k + j;
            auto at = [&](QPointF pt) { return QPoint(static_cast<int>(pt.x() * sx), static_cast<int>(pt.y() * sy)); };
            auto add = [&](const QString& sym, const QString& text, QPointF pt) {
                const QPoint q = at(pt);
                // The two-argument form of arg fills %1 and %2 in one go, and the next call fills
                // %3. For x in figure 11 this gives "Label_x2(11)".
                letters["Text_" + sym] << letter(figure, QStringLiteral("Label_%1%2(%3)").arg(sym, "2").arg(member), text,
                                                 q.x(), q.y());
            };
            // The point letters, never recoloured.
            auto point = [&](const QString& text, QPointF pt) {
                const QPoint q = at(pt);
                setTextColour(letter(figure, QStringLiteral("Label点%1(%2)").arg(text).arg(member), text, q.x(), q.y()),
                              Qt::black);
            };
            // Each row lies 7 units below the matching dimension line of paintRig (212, 224 and
            // 236), so a change of the rows there has to be repeated here.
            const double row1 = 219, row2 = 231, row3 = 243;
            add("x", "x", {412, row1});
            add("y", "y", {459, row2});
            add("z", "z", {(r.fulcrum + r.butt) / 2, row1 - 1});
            // Where the figure marks the fulcrum J above the pole, the pole's name stands higher.
            const bool marksJ = (k == 1 && j != 2) || (k == 2 && j == 3);
            const double eLift = marksJ ? 18 : 0;
            // With the outer position the anchor is close on the right, so the name of the gin
            // pole goes left of its foot. For the other two positions it goes to the right.
            add("e", "e(抱杆实长)", j == 3 ? QPointF(r.foot.x() - 62, r.ground - 40 - eLift)
                                           : QPointF(r.foot.x() + 16, r.ground - 30 - eLift));
            add("g", "g", r.foot + QPointF(-16, -8));
            // The middle position has its foot on the fulcrum, so there is no distance m to name,
            // just as paintRig draws no line for it.
            if (j != 2) add("m", "m", {(r.foot.x() + r.fulcrum) / 2, row2});
            add("n", "n", {(r.fulcrum + r.anchor.x()) / 2, row3 - 1});
            add("q", "q", {(r.d + r.fulcrum) / 2, row1 - 1});
            if (k >= 2) add("o", "o", {(r.b + r.c) / 2, row1 - 1});
            if (k == 3) {
                add("p", "p", {(r.c + r.d) / 2, row1 - 1});
                add("r", "绳长 r = CG + GD", {r.b - 8, r.apex.y() + 24});
            }
            const double above = r.axis - 16;
            if (k == 1 && j != 2) {
                point("D", {r.d, above});
                point("J", {r.fulcrum, above - 6});
            } else if (k == 2 && j == 1) {
                point("C", {r.b, above});
                point("D", {r.c, above});
            } else if (k == 2 && j == 2) {
                point("B", {r.b, above});
                point("C", {r.c - 6, above});
                point("D", {r.c + 8, above});
            } else if (k == 2) {
                point("B", {r.b, above});
                point("C", {r.c, above});
                point("J", {r.fulcrum, above - 6});
            } else if (k == 3) {
                point("B", {r.b, above});
                point("C", {r.c, above});
                point("D", {r.d, above});
                point("G", r.block + QPointF(0, -10));
            }
        }
    }
    for (const auto& [name, list] : letters) bindSketchLabels(box(name), list);
}

void OffsetSinglePoleWindow::buildPolePage() {
    QWidget* page = picturePole_;
    // Index 1 is the cylindrical and index 2 the tapered pole. ArrangeInputs, setDefaults and
    // prefill choose by these numbers, so the captions can't be reordered alone.
    optPoleType_ = optionBox(page, "Picture_杆型", "杆型:", "Option_杆型", {Cylinder, Tapered}, 1000, 1300,
                             [this](int index) { Option_杆型_Click(index); });
    input(page, "Text_h杆", "杆柱高度 h总长(m):", "Labelh杆", 120, 600, 2700);
    input(page, "Text_P单杆", "单根杆柱重量 P单杆(kN):", "LabelP单杆", 120, 1020, 2700);
    input(page, "Text_P下横担", "附重重量 P附(kN):", "LabelP下横担", 120, 1440, 2700);
    input(page, "Text_h下横担", "附重高度 h附(m):", "Labelh下横担", 120, 1860, 2700);

    auto* diameters = new QGroupBox("杆柱直径", page);
    diameters->setObjectName("Frame直径");
    place(diameters, 120, 2500, 3780, 1300);
    input(diameters, "Text_d小内", "d小(m):", "Labeld小内", 150, 330, 900);
    input(diameters, "Text_D小外", "D小(m):", "LabelD小外", 150, 750, 900);
    input(diameters, "Text_d大内", "d大(m):", "Labeld大内", 1950, 330, 900);
    input(diameters, "Text_D大外", "D大(m):", "LabelD大外", 1950, 750, 900);

    const int sw = 3000, sh = 1950;
    auto* sections = new Sketch(page, "Picture_拔梢杆", [](QPainter& p, const QSize& s) { paintSections(p, s); });
    place(sections, 4200, 2500, sw, sh);
    // The sketch measures 3000 by 1950 twips for 200 by 130 units, 15 twips per unit both ways, so
    // the rings stay round.
    const double ssx = sw / double(TwipsPerPixel) / 200.0, ssy = sh / double(TwipsPerPixel) / 130.0;
    auto mark = [&](QWidget* sketch, double sx, double sy, const QString& name, const QString& text, double x, double y) {
        return letter(sketch, name, text, static_cast<int>(x * sx), static_cast<int>(y * sy));
    };
    bindSketchLabels(box("Text_D小外"), {mark(sections, ssx, ssy, "Label_D小外", "D小", 50, 24)});
    bindSketchLabels(box("Text_d小内"), {mark(sections, ssx, ssy, "Label_d小内", "d小", 50, 55)});
    bindSketchLabels(box("Text_D大外"), {mark(sections, ssx, ssy, "Label_D大外", "D大", 150, 12)});
    bindSketchLabels(box("Text_d大内"), {mark(sections, ssx, ssy, "Label_d大内", "d大", 150, 55)});

    const int pw = 7200, ph = 2200;
    auto* side = new Sketch(page, "Picture_平行杆", [](QPainter& p, const QSize& s) { paintParallelPole(p, s); });
    place(side, 4200, 60, pw, ph);
    // The side view is stretched: 7200 / 320 gives 22.5 twips per unit across, 2200 / 160 gives
    // 13.75 down. Its letters therefore need a separate factor for each direction.
    const double psx = pw / double(TwipsPerPixel) / 320.0, psy = ph / double(TwipsPerPixel) / 160.0;
    bindSketchLabels(box("Text_P单杆"), {mark(side, psx, psy, "Label_P单杆", "P单杆", 190, 70)});
    bindSketchLabels(box("Text_h下横担"), {mark(side, psx, psy, "Label_h附", "h附", 200, 108)});
    bindSketchLabels(box("Text_h杆"), {mark(side, psx, psy, "Label_h杆", "h总长", 155, 142)});
    // This letter isn't bound like the others. It is black at first, and eventFilter turns it red
    // while the box of the attached weight has the focus, which is why the window installs itself
    // as filter on that box.
    QLabel* attached = mark(side, psx, psy, "Label_P附", "P附", 110, 28);
    setTextColour(attached, Qt::black);
    attachLetters_ << attached;
    box("Text_P下横担")->installEventFilter(this);
}

void OffsetSinglePoleWindow::buildResultPage() {
    QWidget* page = picture2_;
    // Rows and columns match the places on the page, and an entry without a caption leaves its
    // place empty. present and writeFields find the value labels by the names given here.
    const ResultRow rows[7][3] = {
        {{"杆塔总高度 H(m):", "Label_H总说明", "Label_H总", false},
         {"杆塔总重 j(kN):", "Label_j计说明", "Label_j计", true},
         {"杆塔重心高度 k(m):", "Label_k计说明", "Label_k计", true}},
        {{"最大T1(kN/根):", "LabelT", "LabelT1", true},
         {"牵引绳最短长度 L牵(m):", "LabelL牵引绳说明", "LabelL牵引绳", true},
         {"最大制动力 F(kN/根):", "LabelF1说明", "LabelF1", true}},
        {{"最大T2(kN/根):", "LabelT2f", "LabelT2", true},
         {"最大牵引力 T牵(kN):", "Label牵引说明", "Label牵引", true},
         {"水平时塔底支撑力 F撑(kN/脚):", "LabelF支撑说明", "LabelF支撑", true}},
        {{"吊绳1实长 L1(m):", "LabelL绳1说明", "LabelL绳1", false},
         {"抱杆最大压力 P(kN):", "Label抱杆说明", "Label抱杆", true},
         {"牵引滑轮最小间距 ΔL(m):", "LabelΔL说明", "LabelΔL", true}},
        {{"吊绳2实长 L2(m):", "LabelL2f", "LabelL绳2", false},
         {"抱杆脱落起立角 α脱:", "Label_α脱落说明", "Label_α脱落", true},
         {"滑车最大受力 U(kN):", "LabelU滑车说明", "LabelU滑车", true}},
        {{nullptr, nullptr, nullptr, false},
         {nullptr, nullptr, nullptr, false},
         {"抱杆侧拉线张力 P拉线(kN):", "LabelP拉线说明", "LabelP拉线", false}},
        {{"BC段水平轴向压力(kN):", "LabelBC", "LabelTxBC", true},
         {"CD段水平轴向压力(kN):", "LabelCD", "LabelTxCD", true},
         {"DJ段水平轴向压力(kN):", "LabelDJ", "LabelTxDJ", true}},
    };
    // Columns are 3930 twips apart and rows 300. The entry in row 1, column 2, LabelF1, thus
    // starts at 7920, 320, and the last row at 1820 stays above the lift list at 2250.
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 3; ++c)
            if (rows[r][c].caption) addResultRow(page, rows[r][c], 60 + c * 3930, 20 + r * 300, 2600, 1150);

    addLiftList(page, 60, 2250, 11700, 1850);
    // Row 0 and column 0 hold headings, which leaves columns 1 to 7 for the extremes, with the
    // moment in row 1 and its distance from the top in row 2. present and writeFields count on
    // this layout.
    grid3_ = addResultGrid(page, "MSFlexGrid3", 3, 8);
    grid3_->setColWidthTwips(0, 1300);
    grid3_->setColWidthTwips(7, 900);
    place(grid3_, 60, 4160, 8300, 960);
    grid3_->hide();
    diagram_ = new MomentDiagram(page);
    place(diagram_, 60, 5160, 9315, 1290);
}

// ---- handlers --------------------------------------------------------------------------------------

void OffsetSinglePoleWindow::placeholder(const QString& name, bool shownBox, const QString& text) {
    // A hidden box keeps a small nonzero text, so code that reads it regardless of visibility gets
    // a usable number. When the box is shown again the placeholder is removed, while any other
    // text stays.
    InputBox* b = box(name);
    showWithCaption(name, shownBox);
    if (!shownBox) {
        if (b->text() != text) b->setText(text);
    } else if (b->text() == text) {
        b->setText("");
    }
}

// Clears the value as it hides it, so a number from a run with more lifting points can't come back
// when the pair is shown again. Names that aren't found are skipped.
void OffsetSinglePoleWindow::resultPair(const char* captionName, const char* value, bool on) {
    if (QWidget* c = findChild<QWidget*>(captionName)) c->setVisible(on);
    if (auto* v = findChild<QLabel*>(value)) {
        v->setVisible(on);
        if (!on) v->clear();
    }
}

void OffsetSinglePoleWindow::ComboMT_Click() {
    momentsWanted_ = comboMT_->chosenText();
    // Moments need the pole's own data, and these are asked for only when the centre counts as
    // unknown. The answer is therefore set here and not left to the user.
    if (momentsWanted_ == Yes) comboCentre_->choose(Unknown);
    ArrangeInputs();
}

void OffsetSinglePoleWindow::Combo塔重心_Click() {
    centreKnown_ = comboCentre_->chosenText();
    ArrangeInputs();
}

void OffsetSinglePoleWindow::Combo塔形_Click() {
    kind_ = comboKind_->chosenText();
    ArrangeInputs();
}

void OffsetSinglePoleWindow::Combo抱杆_Click() {
    position_ = comboPosition_->chosenText();
    // In the middle position the foot stands on the fulcrum and m has no meaning. The 0.1 passed
    // here is the smallest m that firstPageChecks lets through.
    setGinPoleGap(position_ == Middle, "0.1");
    ArrangeInputs();
}

void OffsetSinglePoleWindow::Option_杆型_Click(int) {
    // Takes the caption and ignores the index, because poleType_ is compared as text and also
    // stored as text in the record.
    poleType_ = optPoleType_->chosenCaption();
    const bool tapered = poleType_ == Tapered;
    findChild<QWidget*>("Frame直径")->setVisible(tapered);
    findChild<QWidget*>("Picture_拔梢杆")->setVisible(tapered);
}

// Both poleChecks and liftingInput build the pole here, so weight and centre are found from the
// same shape that the lifting run receives.
erected::PoleShape OffsetSinglePoleWindow::poleShape() const {
    const auto v = [this](const char* name) { return box(name)->value(); };
    erected::PoleShape p;
    const bool tapered = poleType_ == Tapered;
    // "等径杆" holds d = 0.01 and D = 0.02 whatever its hidden boxes contain.
    p.height = v("Text_h杆");
    p.innerSmall = tapered ? v("Text_d小内") : 0.01;
    p.innerBig = tapered ? v("Text_d大内") : 0.01;
    p.outerSmall = tapered ? v("Text_D小外") : 0.02;
    p.outerBig = tapered ? v("Text_D大外") : 0.02;
    p.singleWeight = v("Text_P单杆");
    p.lowerArmWeight = v("Text_P下横担");
    p.lowerArmHeight = v("Text_h下横担");
    return p;
}

// Works only from the stored choices and can be called again at any time, in any order of choices.
// A choice not yet made is an empty text or zero, which is why both "yes" and "no" are tested and
// neither is taken as the default.
void OffsetSinglePoleWindow::ArrangeInputs() {
    const bool single = kind_ == Single;
    // 1. The pole-type options and z.
    if (single) {
        findChild<QWidget*>("Picture_杆型")->show();
        showWithCaption("Text_z", true);
    }
    // 2. The extremes grid and its headings.
    if (single) {
        if (momentsWanted_ == Yes) grid3_->show();
        grid3_->setText(0, 0, "左～右");
        for (int c = 1; c <= 7; ++c) grid3_->setText(0, c, QStringLiteral("极值%1").arg(c));
        grid3_->setText(1, 0, "M(kNm)");
        grid3_->setText(2, 0, "距杆顶(m)");
        for (int c = 1; c <= 6; ++c) grid3_->setColWidthTwips(c, 900);
    }
    // 3. Moments and the centre of gravity.
    if (momentsWanted_ == Yes) {
        // The list of pole forms also steers the wizard: pageAfterFirst goes to the pole page only
        // while this list is visible. Weight and centre are worked out from that page, so their
        // boxes are hidden and emptied.
        showWithCaption("Combo塔形", true);
        diagram_->show();
        showWithCaption("Combo塔重心", false);
        hideEmptied("Text_j知");
        hideEmptied("Text_k知");
    } else if (momentsWanted_ == No) {
        // Hidden first and shown again below if the centre is unknown. With a known centre it
        // stays hidden, and the pole page is skipped.
        showWithCaption("Combo塔形", false);
        diagram_->hide();
        grid3_->hide();
        showWithCaption("Combo塔重心", true);
        if (centreKnown_ == Known) {
            // Without the pole page there are no diameters to enter. The cylindrical type makes
            // poleShape return its fixed ones, whatever the tapered boxes still contain.
            optPoleType_->choose(1);
            showWithCaption("Text_j知", true);
            showWithCaption("Text_k知", true);
        } else if (centreKnown_ == Unknown) {
            hideEmptied("Text_j知");
            hideEmptied("Text_k知");
            showWithCaption("Combo塔形", true);
        }
    }
    // 4. The lifting points: hidden boxes hold their placeholders.
    if (liftPoints_ >= 1 && liftPoints_ <= 3) {
        // Distance o needs two lifting points, while p and the rope length r need three. The
        // result pairs below follow the same rule: T2 and L2 belong to the second sling, which
        // exists only with three points.
        placeholder("Text_o", liftPoints_ >= 2, "0.1");
        placeholder("Text_p", liftPoints_ == 3, "0.1");
        placeholder("Text_r", liftPoints_ == 3, "0.2");
        const bool three = liftPoints_ == 3;
        resultPair("LabelL2f", "LabelL绳2", three);
        resultPair("LabelT2f", "LabelT2", three);
        resultPair("LabelBC", "LabelTxBC", liftPoints_ >= 2);
        resultPair("LabelCD", "LabelTxCD", three);
    }
    // 5. The figure of the count and position.
    for (QWidget* f : figures_) f->hide();
    // An unchosen position gives 0 and leaves all figures hidden. Three points with the inner
    // position give index 3 * 2 + 1 - 1 = 6, the seventh figure built.
    const int position = position_ == Inner ? 1 : position_ == Middle ? 2 : position_ == Outer ? 3 : 0;
    if (single && position > 0 && liftPoints_ >= 1 && liftPoints_ <= 3)
        figures_[static_cast<std::size_t>(3 * (liftPoints_ - 1) + position - 1)]->show();
}

void OffsetSinglePoleWindow::clearOwn() {
    clearLiftResults();
    // present may have turned this label red, so the colour has to be reset before the next run.
    if (QLabel* drop = findChild<QLabel*>("Label_α脱落")) setTextColour(drop, Qt::black);
}

// ---- the wizard ----------------------------------------------------------------------------------

bool OffsetSinglePoleWindow::structureWanted() const { return momentsWanted_ == Yes || centreKnown_ == Unknown; }

// Returning null skips the pole page. The visibility set by ArrangeInputs decides, which means the
// list is shown when moments are wanted or the centre is unknown.
QWidget* OffsetSinglePoleWindow::pageAfterFirst() { return shown(comboKind_) ? picturePole_ : nullptr; }

// Stops at the first failing check, so a later one can build on those before it: m is compared
// with q only after a visible q is known to be at least 0.1. Choices come first because they
// decide which boxes are visible.
bool OffsetSinglePoleWindow::firstPageChecks() {
    const auto v = [this](const char* name) { return box(name)->value(); };
    const auto visible = [this](const char* name) { return shown(box(name)); };
    const QString missing = "缺少参数", wrong = "参数错误";
    if (position_.isEmpty()) return stop(" 请选择 抱杆底角坐落位置 ", missing, comboPosition_);
    if (momentsWanted_.isEmpty()) return stop(" 请选择 是否求:杆塔弯矩M、轴向压力T ", missing, comboMT_);
    if (shown(comboKind_) && kind_.isEmpty()) return stop(" 请选择 杆塔形式 ", missing, comboKind_);
    if (momentsWanted_ == No && centreKnown_.isEmpty()) return stop(" 请选择 是否知:杆塔重心 ", missing, comboCentre_);
    if (momentsWanted_ == No && centreKnown_ == Known) {
        if (v("Text_k知") == 0) return stop(" 请输入 杆塔重心距塔底高度 k(m) ", missing, box("Text_k知"));
        if (v("Text_j知") == 0) return stop(" 请输入 杆塔总重 j(kN) ", missing, box("Text_j知"));
    }
    if (mu_ == 0) return stop(" 请输入 滑车效率 ", missing);
    if (mu_ > 1) return stop(" 滑车效率 不能大于 1 ", wrong);
    if (blockLines_ == 0) return stop(" 请选择 滑车绳数 ", missing);
    // Zero is a valid z, so the text is tested for being empty. For the other lengths zero counts
    // as not entered.
    if (visible("Text_z") && box("Text_z")->text().isEmpty())
        return stop(" 请输入 杆底到支点距离距离 z ( 无 z 请输入零 ) ", missing, box("Text_z"));
    const double o = v("Text_o"), p = v("Text_p"), qq = v("Text_q"), m = v("Text_m"), n = v("Text_n");
    const double e = v("Text_e"), x = v("Text_x"), y = v("Text_y"), r = v("Text_r");
    if (visible("Text_q") && qq < 0.1) return stop(" 请输入 吊点投影距 q ", missing, box("Text_q"));
    if (visible("Text_o") && o < 0.1) return stop(" 请输入 吊点投影距 o ", missing, box("Text_o"));
    if (visible("Text_p") && p < 0.1) return stop(" 请输入 吊点投影距 p ", missing, box("Text_p"));
    if (n == 0) return stop(" 请输入 牵引点与杆塔落地脚的距离 n ", missing, box("Text_n"));
    if (visible("Text_m") && m == 0) return stop(" 请输入 抱杆支点与杆塔支点的距离 m ", missing, box("Text_m"));
    if (m < 0.1) return stop(" 抱杆支点与杆塔支点的距离 m 不应小于0.1m ", wrong, box("Text_m"));
    // The inner foot has to stand between the fulcrum and the nearest lifting point, which is q
    // away. With q = 8, an m of 8 is already refused.
    if (position_ == Inner && m >= qq)
        return stop(" 内支式 抱杆支点与杆塔落地脚的距离 m 不能大于 q ", wrong, box("Text_m"));
    // The outer foot has to stand between the fulcrum and the hauling anchor, which is n away.
    if (position_ == Outer && m >= n)
        return stop(" 外支式 抱杆支点与杆塔落地脚的距离 m 不能大于 n ", wrong, box("Text_m"));
    if (e == 0) return stop(" 请输入 抱杆实际长度(非投影长) e ", missing, box("Text_e"));
    // Hidden o and p take part with their placeholder of 0.1 each. With one lifting point and q =
    // 10 the gin pole needs at least (0.1 + 0.1 + 10) / 2 = 5.1 m.
    if ((o + p + qq) / 2.0 > e) return stop(" 抱杆长度太小，应大于 (o + p + Q) / 2 ", wrong, box("Text_e"));
    if (x == 0) return stop(" 请输入 抱杆半根开 x ", missing, box("Text_x"));
    // The true length e is the longest side of the triangle that contains the sideways offset x,
    // so a larger or equal x has no solution.
    if (x >= e) return stop(" 抱杆半根开 x 应小于抱杆长度 e ", missing, box("Text_x"));
    if (y == 0) return stop(" 请输入 抱杆拉线地锚至杆塔轴线距离 y ", missing, box("Text_y"));
    if (x >= y) return stop(" 抱杆拉线地锚至杆塔轴线距离 y 应大于抱杆半根开 x ", missing, box("Text_y"));
    if (visible("Text_r") && r < 0.1) return stop(" 请输入 侧视图中吊绳CGD的投影长度 r ", missing, box("Text_r"));
    // The rope runs from C over the block to D, so it has to be longer than the distance p between
    // them. The margin is 15 percent: p = 4 needs r of at least 4.6.
    if (visible("Text_r") && 1.15 * p > r) return stop(" 吊绳CGD的长度 r 太短 ", wrong, box("Text_r"));
    if (v("Text_g") == 0) return stop(" 请输入 侧视图中抱杆投影对地面倾角 g ", missing, box("Text_g"));
    // Read from the text to get degrees, since the box was created with the radians flag. Both
    // limits, 30 and 90, are themselves allowed.
    const double degrees = number(box("Text_g")->text());
    if (degrees > 90) return stop(" 抱杆对地面倾角不应大于90度 ", wrong, box("Text_g"));
    if (degrees < 30) return stop(" 抱杆对地面倾角不应小于30度 ", wrong, box("Text_g"));
    return true;
}

// Besides checking, this sets structureWeight_ and centreHeight_, which liftingInput passes on. It
// therefore has to succeed before a run that needs the pole's own weight.
bool OffsetSinglePoleWindow::poleChecks() {
    const auto v = [this](const char* name) { return box(name)->value(); };
    const auto empty = [this](const char* name) { return box(name)->text().isEmpty(); };
    const QString missing = "缺少参数";
    const erected::PoleShape p = poleShape();
    const double h = p.height;
    // Added up from the butt, z, q, p and o lead to the highest lifting point, which can't lie
    // beyond the top of the pole. Lifting points that aren't used add their placeholders.
    const double sum = common::finite(v("Text_o") + v("Text_p") + v("Text_q") + v("Text_z"));
    if (sum > h) return stop(" 吊点距之和不能大于杆高 " + plain(h) + "m", "参数错误");
    if (poleType_.isEmpty()) return stop(" 请选择 杆型 ", missing);
    if (h == 0) return stop(" 请输入 杆柱高度 h总长(m) ", missing, box("Text_h杆"));
    if (poleType_ == Tapered && !taperedDiameterChecks(p)) return false;
    if (p.singleWeight == 0) return stop(" 请输入 单根杆柱重量 P单杆(kN) ", missing, box("Text_P单杆"));
    // A pole without an attached weight is entered as zero, so only an empty box is refused. The
    // height of the weight is asked for only when the weight isn't zero.
    if (empty("Text_P下横担"))
        return stop(" 请输入 下横担重量 附重重量 P附(kN) (无附重请输入零) ", missing, box("Text_P下横担"));
    if (p.lowerArmWeight != 0 && p.lowerArmHeight == 0) return stop(" 请输入 附重高度 h附(m) ", missing, box("Text_h下横担"));
    if (p.lowerArmHeight > h) return stop(" 附重高度 h附 不能大于 杆柱高度 h总长  ", missing, box("Text_h下横担"));
    const erected::StructureMass mass = osp::PoleWeightAndCentre(p);
    structureWeight_ = mass.weight;
    centreHeight_ = mass.centre;
    // Has to come last, as it compares the support with the centre height found just above.
    return supportBelowCentre(position_, v("Text_z"), v("Text_m"), centreHeight_);
}

// Copies every input into one plain structure, so the run needs no access to the widgets. Both the
// entered and the computed weight and centre go along, together with the answer whether the centre
// is known.
osp::LiftingInput OffsetSinglePoleWindow::liftingInput() const {
    const auto v = [this](const char* name) { return box(name)->value(); };
    osp::LiftingInput in;
    in.liftPoints = liftPoints_;
    in.position = s8(position_);
    in.momentsWanted = s8(momentsWanted_);
    in.centreKnown = s8(centreKnown_);
    in.poleType = s8(poleType_);
    in.mu = mu_;
    in.blockLines = blockLines_;
    in.o = v("Text_o");
    in.p = v("Text_p");
    in.q = v("Text_q");
    in.z = v("Text_z");
    in.m = v("Text_m");
    in.n = v("Text_n");
    in.e = v("Text_e");
    in.x = v("Text_x");
    in.g = v("Text_g");
    in.y = v("Text_y");
    in.r = v("Text_r");
    in.knownWeight = v("Text_j知");
    in.knownCentre = v("Text_k知");
    in.structureWeight = structureWeight_;
    in.centreHeight = centreHeight_;
    in.pole = poleShape();
    return in;
}

void OffsetSinglePoleWindow::CalcLifting() {
    ChourGlass busy;
    // The text of LabelT1 doubles as the mark that results are in place. A change of input has to
    // clear it, or the next call would turn to the old results.
    if (!findChild<QLabel*>("LabelT1")->text().isEmpty()) {
        // Nothing changed since the last calculation: its results are still those of the inputs.
        turnToResults();
        return;
    }
    const osp::LiftingInput in = liftingInput();
    Clear();
    // The extremes of this run only.
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c < grid3_->cols(); ++c) grid3_->setText(r, c, QString());
    osp::LiftingRun run(in, state_.TraceEnabled);
    run.setSlice(liftSlice_);
    const RunEnd end = runUnderProgress(run);
    // After a close nothing more is touched: no widget, no stored result, no failure flag.
    if (end == RunEnd::Closed) return;
    const osp::LiftingResult& r = run.result();
    if (state_.TraceEnabled && !r.trace.empty()) traceBox()->insert(q(r.trace));
    lastResult_ = r;
    // Comes before the checks on how the run ended, so that a stopped or failed run still shows
    // the columns and values it reached.
    present(r);
    // A stop by the user needs no message, but it counts as failed, so the partial figures aren't
    // taken for a complete result.
    if (end == RunEnd::Stopped || r.state == osp::RunState::Stopped) {
        calcFailed_ = true;
        return;
    }
    if (r.state != osp::RunState::Finished) {
        calcFailed_ = true;
        // A failure without its own message falls back to the general runtime text with an empty
        // title.
        const osp::Message m = r.failure.value_or(osp::Message{osp::MsgRuntimeFailure, "", osp::MessageStyle::Plain});
        showMessage(this, q(m.text), q(m.title), m.style);
        return;
    }
    // Whatever the results page shows, the record can hold.
    if (resultsKept(osp::MsgRuntimeFailure)) turnToResults();
}

void OffsetSinglePoleWindow::present(const osp::LiftingResult& r) {
    presentList(r.columns, r.rows);
    // The calculation names the labels it fills, so a new result needs only a label of that name
    // on the page. A name without a label is skipped.
    for (const auto* list : {&r.labels, &r.segmentForces})
        for (const auto& [name, text] : *list)
            if (QLabel* l = findChild<QLabel*>(q(name))) l->setText(q(text));
    // The lines above also serve partial results. Drop colour, extremes and diagram are set only
    // from a finished run.
    if (r.state != osp::RunState::Finished) return;
    if (QLabel* drop = findChild<QLabel*>("Label_α脱落")) setTextColour(drop, r.dropRed ? QColor(255, 0, 0) : Qt::black);
    if (r.extremesGridFilled)
        for (int row = 0; row < 2; ++row)
            for (int c = 0; c < 7; ++c)
                grid3_->setText(row + 1, c + 1, q(r.extremesGrid[static_cast<std::size_t>(row)][static_cast<std::size_t>(c)]));
    diagram_->setLines(r.diagram);
}

bool OffsetSinglePoleWindow::eventFilter(QObject* watched, QEvent* event) {
    // The base class sees the event first and its answer is returned unchanged, so the colouring
    // and the trimming below never swallow an event.
    const bool result = CalcWindow::eventFilter(watched, event);
    const bool in = event->type() == QEvent::FocusIn, out = event->type() == QEvent::FocusOut;
    if ((in || out) && watched == box("Text_P下横担"))
        for (QLabel* l : attachLetters_) setTextColour(l, in ? QColor(255, 0, 0) : QColor(0, 0, 0));
    if (leavesEfficiency(watched, event)) cutEfficiency(comboMu_);
    return result;
}

// ---- opening: defaults and the stored record ----------------------------------------------------

void OffsetSinglePoleWindow::setDefaults() {
    // Each default is a step of its own, so one that fails doesn't keep the others from being set.
    // Whether moments are wanted gets no default here, and firstPageChecks insists on an answer.
    tryStep([&] { optPoints_->choose(3); });
    tryStep([&] { comboKind_->choose(Single); });
    tryStep([&] { comboPosition_->choose(Inner); });
    tryStep([&] { optPoleType_->choose(2); });
}

void OffsetSinglePoleWindow::prefill(db::Recordset& rs) {
    auto text = [&rs](const char* field) { return fieldText(rs, field); };
    // Each field is filled on its own, so a missing or unreadable one leaves the rest intact.
    // Equal text isn't set again, which avoids a needless change of the box.
    auto fill = [&](const char* name, const char* field) {
        tryStep([&] {
            const QString t = text(field);
            InputBox* b = box(name);
            if (b->text() != t) b->setText(t);
        });
    };
    tryStep([&] {
        // The number is rounded, so a stored 2.0 selects two points. Anything outside 1 to 3 is
        // ignored and leaves the present choice.
        const int points = static_cast<int>(std::lround(number(text("吊点数"))));
        if (points >= 1 && points <= 3) optPoints_->choose(points);
    });
    tryStep([&] { comboMu_->setEditText(text("滑车效率")); });
    tryStep([&] { comboBlock_->choose(text("滑车绳数")); });
    tryStep([&] { comboKind_->choose(text("杆塔形式")); });
    tryStep([&] { comboMT_->choose(text("是否求M、T")); });
    tryStep([&] {
        // Comes after the moments answer, whose handler may already have set the centre to
        // unknown. An empty field must not undo that.
        const QString known = text("是否知杆塔重心");
        if (!known.isEmpty()) comboCentre_->choose(known);
    });
    tryStep([&] { comboPosition_->choose(text("抱杆位置")); });
    // The choices above are made first because their handlers show, hide and empty boxes. Numbers
    // filled in earlier could be wiped by them, and the conditions from here on read the members
    // they set.
    if (centreKnown_ == Known) {
        fill("Text_k知", "杆塔重心高度 k(m)");
        fill("Text_j知", "杆塔总重 j(kN)");
    }
    fill("Text_e", "抱杆长 e(m)");
    fill("Text_g", "抱杆倾角 g(度)");
    fill("Text_n", "抱杆底至牵引地锚距离 n(m)");
    // writeFields stores null for a distance that doesn't apply. Filling from it would replace the
    // placeholder in the hidden box, so the same conditions are used here as there.
    if (liftPoints_ >= 2) fill("Text_o", "BC吊点间距 o(m)");
    if (liftPoints_ == 3) fill("Text_p", "CD吊点间距 p(m)");
    fill("Text_q", "DE间距 q(m)");
    if (liftPoints_ == 3) fill("Text_r", "吊绳2投影长 r(m)");
    if (position_ != Middle) fill("Text_m", "抱杆底至塔脚距离 m(m)");
    if (kind_ == Single) fill("Text_z", "杆底到支点距离距离 z(m)");
    fill("Text_x", "抱杆半根开 x(m)");
    fill("Text_y", "抱杆拉线地锚至杆塔轴线距离 y(m)");
    // The pole's own fields are stored as null in this case, so there is nothing to fetch from
    // here on.
    if (!structureWanted()) return;
    tryStep([&] {
        const QString type = text("杆型");
        if (type == Cylinder) optPoleType_->choose(1);
        if (type == Tapered) optPoleType_->choose(2);
    });
    fill("Text_P单杆", "单根杆柱重量 P单(kN)");
    fill("Text_h杆", "杆柱高度 h总长(m)");
    fill("Text_P下横担", "附重重量 P附(kN)");
    fill("Text_h下横担", "附重高度 h附(m)");
    fill("Text_d小内", "杆柱小端内径 d小(m)");
    fill("Text_d大内", "杆柱大端内径 d大(m)");
    fill("Text_D小外", "杆柱小端外径 D小(m)");
    fill("Text_D大外", "杆柱大端外径 D大(m)");
}

// ---- the record ---------------------------------------------------------------------------------

void OffsetSinglePoleWindow::writeFields(db::Recordset& rs) {
    const auto label = [this](const char* name) { return findChild<QLabel*>(name)->text(); };
    const auto text = [this](const char* name) { return box(name)->text(); };
    const auto put = [&rs](const QString& field, const QString& t) { putText(rs, field, t); };
    // Writes an explicit null where a value doesn't apply, so a rewritten record keeps nothing
    // from an earlier state with other choices.
    const auto maybe = [&rs](const QString& field, bool on, const QString& t) {
        if (on)
            putText(rs, field, t);
        else
            putNull(rs, field);
    };
    const bool moments = momentsWanted_ == Yes;
    const bool structure = structureWanted();
    const bool known = centreKnown_ == Known;
    const int n = liftPoints_;

    putValue(rs, "吊点数", db::Value(n));
    put("杆塔形式", comboKind_->chosenText());
    putValue(rs, "吊绳套数", db::Value(1));
    put("是否求M、T", comboMT_->chosenText());
    put("是否知杆塔重心", comboCentre_->chosenText());
    put("抱杆位置", comboPosition_->chosenText());
    put("滑车效率", comboMu_->currentText());
    put("滑车绳数", comboBlock_->chosenText());
    // With a known centre these are the user's entries, otherwise the computed values from the
    // results page. One pair of fields serves both, and the stored answer about the centre tells
    // which it was.
    put("杆塔重心高度 k(m)", known ? text("Text_k知") : label("Label_k计"));
    put("杆塔总重 j(kN)", known ? text("Text_j知") : label("Label_j计"));
    put("抱杆长 e(m)", text("Text_e"));
    put("抱杆倾角 g(度)", text("Text_g"));
    put("抱杆底至牵引地锚距离 n(m)", text("Text_n"));
    // Hidden boxes contain placeholders such as 0.1. Storing null instead keeps them from being
    // read later as measured distances.
    maybe("BC吊点间距 o(m)", n >= 2, text("Text_o"));
    maybe("CD吊点间距 p(m)", n == 3, text("Text_p"));
    put("DE间距 q(m)", text("Text_q"));
    maybe("吊绳2投影长 r(m)", n == 3, text("Text_r"));
    put("杆底到支点距离距离 z(m)", text("Text_z"));
    maybe("抱杆底至塔脚距离 m(m)", position_ != Middle, text("Text_m"));
    put("抱杆半根开 x(m)", text("Text_x"));
    put("抱杆拉线地锚至杆塔轴线距离 y(m)", text("Text_y"));
    maybe("杆型", structure, poleType_);
    maybe("杆柱高度 h总长(m)", structure, text("Text_h杆"));
    // The diameters need both conditions, because poleType_ keeps its value even when the pole
    // page isn't used.
    const bool tapered = structure && poleType_ == Tapered;
    maybe("杆柱小端内径 d小(m)", tapered, text("Text_d小内"));
    maybe("杆柱大端内径 d大(m)", tapered, text("Text_d大内"));
    maybe("杆柱小端外径 D小(m)", tapered, text("Text_D小外"));
    maybe("杆柱大端外径 D大(m)", tapered, text("Text_D大外"));
    maybe("单根杆柱重量 P单(kN)", structure, text("Text_P单杆"));
    maybe("附重重量 P附(kN)", structure, text("Text_P下横担"));
    maybe("附重高度 h附(m)", structure, text("Text_h下横担"));
    for (int i = 1; i <= 7; ++i) {
        // A pole may have fewer than seven extremes, and the unused columns are empty and stored
        // as null. Column i goes to the field numbered i, so column 3 fills "M极值3(kNm)".
        const QString cell = grid3_->text(1, i);
        maybe(QStringLiteral("M极值%1(kNm)").arg(i), moments && !cell.isEmpty(), cell);
    }
    for (int i = 1; i <= 7; ++i) {
        const QString cell = grid3_->text(2, i);
        maybe(QStringLiteral("M极值%1距杆顶(m)").arg(i), moments && !cell.isEmpty(), cell);
    }
    putFallingRigResults(rs, n == 3);
    put("抱杆侧拉线张力 P拉线(kN)", label("LabelP拉线"));
    maybe("杆塔总高度 H(m)", structure, label("Label_H总"));
    maybe("BC段水平轴向压力(kN)", moments && n >= 2, label("LabelTxBC"));
    maybe("CD段水平轴向压力(kN)", moments && n == 3, label("LabelTxCD"));
    // The section from D to J exists with any number of lifting points, so it depends on the
    // moments alone. BC needs two points and CD three.
    maybe("DJ段水平轴向压力(kN)", moments, label("LabelTxDJ"));
    if (moments) {
        // The moment diagram, from the picture to the field in memory.
        const QByteArray png = diagram_->png();
        putValue(rs, "tu", db::Value(db::Bytes(png.begin(), png.end())));
    } else {
        // Without moments there is no diagram, and the null removes a picture the record may have
        // held before.
        putNull(rs, "tu");
    }
}

void registerOffsetSinglePoleWindow() { registerCalcWindow("FormI19", calcWindowFactory<OffsetSinglePoleWindow>()); }

}  // namespace kesta::calc::i
