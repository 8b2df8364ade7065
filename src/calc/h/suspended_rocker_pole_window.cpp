/*
 * Builds and runs a two-page calculation form around hand-painted sketches. Row tables name the
 * controls, setupOwn turns them into boxes, lists and result fields, and two maps let the later
 * code reach boxes and results by those same names. Command_下一步_Click checks page 1 and is the way
 * to page 2, where validate checks the wind and compute fills the results; all three read the
 * window through inputs(). RecordFields drives both prefill and writeFields, so loading and saving
 * share one set of names. armWithin_ carries the arm's verdict from compute back to Cmd计算_Click,
 * which has the last word on saving.
 */
#include "calc/h/suspended_rocker_pole_window.h"

#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <variant>

#include "calc/framework/qt_text.h"
#include "calc/h/h_windows_suspended.h"
#include "calc/h/suspended_rocker_pole.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::h {

namespace sr = suspended_rocker;

namespace {

// ---- the sketches -------------------------------------------------------------------------------

// The pole in elevation, 230 × 340 pixels: the column hanging on its bearing rope inside the tower
// body, the waist rings, the arm at the swivel with its luffing rope and pulley block, the lifted
// piece, and the dimension lines of the lengths.
class ElevationSketch : public QWidget {
public:
    using QWidget::QWidget;

    // Where the points 0 to 3 and the top of the column lie.
    static constexpr double X = 96;
    // Pixel heights in a system where y grows downwards, so the values fall from point 0 at 292 to
    // point 3 at 106. setupOwn places the point numbers and the length labels from the same array,
    // so moving a point here moves its labels too.
    static constexpr double Point[4] = {292, 226, 166, 106};
    static constexpr double Top = 46;
    static constexpr double Ground = 322;

protected:
    // Paints a fixed picture: no input is read, so the proportions and the arm's angle stay the
    // same whatever is typed. Pen and brush are state of the painter and hold until they are set
    // again, so the order of the blocks matters.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        drawSketchFrame(p, *this);
        p.setBrush(Qt::NoBrush);
        const QPen faint(QColor(150, 150, 150), 1);
        const QPen thin(QColor(60, 60, 60), 1);
        const QPen member(QColor(30, 30, 30), 2);

        // The ground and the tower body already standing, with its legs.
        p.setPen(thin);
        p.drawLine(QPointF(8, Ground), QPointF(222, Ground));
        p.setPen(faint);
        p.drawLine(QPointF(40, Ground), QPointF(58, 150));
        p.drawLine(QPointF(152, Ground), QPointF(134, 150));
        p.drawLine(QPointF(58, 150), QPointF(134, 150));
        for (double y : {200.0, 260.0}) {
            // Share of the leg's height reached at y, 0 at the ground and 1 at the leg's top at
            // 150. The legs lean in by 18 pixels over that height, so the brace ends on them: y =
            // 200 gives k = 122 / 172 = 0.71, and x = 52.8 on the left and 139.2 on the right.
            const double k = (Ground - y) / (Ground - 150);
            p.drawLine(QPointF(40 + 18 * k, y), QPointF(152 - 18 * k, y));
        }

        // The column: two chords with their lacing.
        p.setPen(member);
        p.drawLine(QPointF(X - 5, Point[0]), QPointF(X - 5, Top));
        p.drawLine(QPointF(X + 5, Point[0]), QPointF(X + 5, Top));
        p.setPen(thin);
        // One diagonal of 10 pixels height in every 20. The first starts at 292 and the last at
        // 72, ending at 62, so the lacing stays below the column's top at 46.
        for (double y = Point[0]; y > Top + 10; y -= 20) p.drawLine(QPointF(X - 5, y), QPointF(X + 5, y - 10));

        // The bearing rope at point 0 and the waist rings at 1 and 2, to the tower body.
        p.setPen(QPen(QColor(60, 60, 60), 1, Qt::DashLine));
        p.drawLine(QPointF(X - 5, Point[0]), QPointF(46, Ground - 20));
        p.drawLine(QPointF(X + 5, Point[0]), QPointF(146, Ground - 20));
        for (int i : {1, 2}) {
            // The same interpolation as for the braces, so a ring line ends exactly on the leg at
            // the height of its point: point 1 at 226 gives k = 0.56 and x = 50 on the left leg.
            const double k = (Ground - Point[i]) / (Ground - 150);
            p.drawLine(QPointF(40 + 18 * k, Point[i]), QPointF(X - 5, Point[i]));
            p.drawLine(QPointF(X + 5, Point[i]), QPointF(152 - 18 * k, Point[i]));
        }
        p.setPen(thin);
        p.setBrush(QColor(60, 60, 60));
        for (double y : Point) p.drawEllipse(QPointF(X, y), 2.5, 2.5);
        // The brush is emptied again after the filled dots; otherwise the arc and the pulley
        // circle that follow would be drawn with it.
        p.setBrush(Qt::NoBrush);

        // The arm at the swivel, raised by α, with the luffing rope to the column top.
        const QPointF swivel(X + 5, Point[3]);
        // A drawn arm of 110 pixels raised by 0.75 rad, about 43°. The sine is subtracted because
        // y grows downwards: the tip lies near (181.5, 31), above the swivel at (101, 106). The
        // ropes, the load and the eccentricity marks hang on this point and follow it.
        const QPointF tip(X + 5 + 110 * std::cos(0.75), Point[3] - 110 * std::sin(0.75));
        p.setPen(QPen(QColor(30, 30, 30), 3));
        p.drawLine(swivel, tip);
        p.setPen(thin);
        p.drawLine(QPointF(X + 5, Top), tip + QPointF(-4, -3));
        // drawArc counts in sixteenths of a degree from three o'clock, anticlockwise when
        // positive, so 0.75 rad becomes 687. The square of 56 pixels is centred on the swivel,
        // which gives an arc of radius 28 from the horizontal line to the arm. The angle must stay
        // equal to the one used for the tip.
        p.drawArc(QRectF(swivel - QPointF(28, 28), QSizeF(56, 56)), 0, static_cast<int>(0.75 * 180 / 3.14159 * 16));
        p.drawLine(swivel, swivel + QPointF(40, 0));
        // The pulley block below the tip and the lifted piece.
        p.drawLine(tip, tip + QPointF(0, 128));
        p.drawEllipse(tip + QPointF(0, 6), 4, 4);
        p.setBrush(QColor(210, 210, 210));
        p.drawRect(QRectF(tip + QPointF(-14, 128), QSizeF(28, 40)));
        p.setBrush(Qt::NoBrush);
        // The two diagonals repeat the corners of the rectangle above, 14 pixels to either side of
        // the rope and from 128 to 168 below the tip; a change of its size has to be made in all
        // three calls.
        p.drawLine(tip + QPointF(-14, 128), tip + QPointF(14, 168));
        p.drawLine(tip + QPointF(14, 128), tip + QPointF(-14, 168));
        // The eccentricities at the tip: the lifting pulley (e1) and the luffing rope (e2).
        p.setPen(QPen(QColor(200, 0, 0), 1));
        p.drawLine(tip + QPointF(0, 14), tip + QPointF(-10, 14));
        p.drawLine(tip + QPointF(-4, -3), tip + QPointF(-4, -14));

        // The dimension lines of L1 to L4 on the left, Z from the ground.
        p.setPen(thin);
        // The end ticks are horizontal, so this helper suits vertical dimension lines only. It
        // draws with whatever pen is set at the call.
        const auto dimension = [&p](QPointF from, QPointF to) {
            p.drawLine(from, to);
            p.drawLine(from + QPointF(-3, 0), from + QPointF(3, 0));
            p.drawLine(to + QPointF(-3, 0), to + QPointF(3, 0));
        };
        dimension({24, Point[0]}, {24, Point[1]});
        dimension({24, Point[1]}, {24, Point[2]});
        dimension({24, Point[2]}, {24, Point[3]});
        dimension({24, Point[3]}, {24, Top});
        // Z runs from the ground up to 190, the height at which the dot on the column axis marks
        // the centre of gravity. The 190 is repeated in the helper line and in the dot and must
        // agree in all of them.
        dimension({212, Ground}, {212, 190});
        p.drawLine(QPointF(X + 8, 190), QPointF(216, 190));
        p.setBrush(QColor(60, 60, 60));
        p.drawEllipse(QPointF(X, 190), 3, 3);
    }
};

// A cross section of the column (four main members at the corners of its square, b主 wide, each
// Yo from its axis to the section edge) and of the arm (b摇 wide), 230 × 150 pixels.
class SectionSketch : public QWidget {
public:
    // The shape is fixed for the life of the sketch. The window makes one sketch for each shape
    // and switches their visibility instead of repainting one with another flag.
    SectionSketch(QWidget* parent, bool tube) : QWidget(parent), tube_(tube) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        drawSketchFrame(p, *this);
        p.setBrush(Qt::NoBrush);
        const QPen thin(QColor(60, 60, 60), 1);
        p.setPen(QPen(QColor(150, 150, 150), 1, Qt::DashLine));
        const QRectF column(24, 34, 96, 96);
        p.drawRect(column);
        p.setPen(QPen(QColor(30, 30, 30), 2));
        for (const QPointF& corner : {column.topLeft(), column.topRight(), column.bottomLeft(), column.bottomRight()}) {
            // Signs that point from a corner towards the middle of the square, so one piece of
            // code serves all four corners. For the top left corner (24, 34) both are 1 and the
            // tube's centre falls at (32, 42); for the bottom right corner (120, 130) both are -1
            // and it falls at (112, 122).
            const double sx = corner.x() < column.center().x() ? 1 : -1;
            const double sy = corner.y() < column.center().y() ? 1 : -1;
            if (tube_) {
                p.drawEllipse(corner + QPointF(sx * 8, sy * 8), 7, 7);
            } else {
                p.drawLine(corner, corner + QPointF(sx * 16, 0));
                p.drawLine(corner, corner + QPointF(0, sy * 16));
            }
        }
        // b主 across the top; Yo from the edge to the axis of the lower left member.
        p.setPen(thin);
        p.drawLine(QPointF(column.left(), 24), QPointF(column.right(), 24));
        p.drawLine(QPointF(column.left(), 20), QPointF(column.left(), 28));
        p.drawLine(QPointF(column.right(), 20), QPointF(column.right(), 28));
        // The 8 pixels are the same offset as that of the tube centres from the edge, so the Yo
        // dimension ends at the axis of the drawn tube. The angle section uses the same mark.
        const double axis = column.left() + 8;
        p.drawLine(QPointF(column.left(), 138), QPointF(axis, 138));
        p.drawLine(QPointF(axis, column.bottom() - 8), QPointF(axis, 141));
        p.drawLine(QPointF(column.left(), column.bottom()), QPointF(column.left(), 141));
        // The arm's section.
        p.setPen(QPen(QColor(30, 30, 30), 2));
        const QRectF arm(156, 58, 52, 52);
        p.drawRect(arm);
        p.setPen(thin);
        p.drawLine(QPointF(arm.left(), 48), QPointF(arm.right(), 48));
        p.drawLine(QPointF(arm.left(), 44), QPointF(arm.left(), 52));
        p.drawLine(QPointF(arm.right(), 44), QPointF(arm.right(), 52));
    }

private:
    bool tube_;
};

// ---- the controls -----------------------------------------------------------------------------

const QStringList Materials = {sr::CarbonSteel, sr::AlloySteel};

// An input row: the box, its caption, and the sketch labels that light up with it.
struct Row {
    // Also the key under which an input box is kept in boxes_, and the name by which RecordFields
    // and inputs() refer to it. The prefix decides which kind of control rowsInto creates.
    const char* box;      // objectName; a list when it begins with "Combo"
    const char* caption;  // the caption shown
    // Joined without an underscore, so the caption "LabelL1" does not collide with the sketch
    // label "Label_L1".
    const char* symbol;   // the caption's objectName: "Label" + symbol
    // These labels must exist before the row is built, because rowsInto looks them up by name and
    // passes over one it does not find.
    QStringList sketch;   // the sketch labels of the box
};

// The order here is the order from top to bottom, and the number of rows sets the frame's height:
// 11 rows give 26 + 11 × 26 = 312 pixels. A new input also needs its line in inputs() and, to be
// stored, in RecordFields.
const Row PoleRows[] = {
    {"Combo_抱杆材料", "抱杆材料:", "抱杆材料", {}},
    {"Text_L1", "L1(m):", "L1", {"Label_L1"}},
    {"Text_L2", "L2(m):", "L2", {"Label_L2"}},
    {"Text_L3", "L3(m):", "L3", {"Label_L3"}},
    {"Text_L4", "L4(m):", "L4", {"Label_L4"}},
    {"Text_b主", "抱杆主柱宽度 b主(m):", "b主", {"Label_b主(1)", "Label_b主(2)"}},
    {"Text_Gv", "转轴以上主柱重量 Gv(kN):", "Gv", {}},
    {"Text_Yo", "主材轴线至边缘距离 Yo(cm):", "Yo", {"Label_Yo(1)", "Label_Yo(2)"}},
    {"Text_Ix", "单根主材截面惯性矩 Ix(cm4):", "Ix", {}},
    {"Text_F主", "单根主材截面积 F主(cm2):", "F主", {}},
    {"Text_z", "重心离地距离 Z(m):", "z", {"Label_z"}},
};
const Row ArmRows[] = {
    {"Combo_摇臂材料", "摇臂材料:", "摇臂材料", {}},
    {"Text_b摇", "宽度 b摇(m):", "b摇", {"Label_b摇(1)", "Label_b摇(2)"}},
    {"Text_G1", "自重 G1(kN):", "G1", {}},
    {"Text_α", "仰角 α(度):", "α", {"Label_α"}},
    {"Text_A摇", "截面积 A摇(cm2):", "A摇", {}},
    {"Text_W摇", "摇臂截面抗弯模量 W摇(cm3):", "W摇", {}},
    {"Text_e2", "调幅绳固定点偏心距 e2(m):", "e2", {"Label_e2"}},
    {"Text_e1", "起吊定滑轮偏心距 e1(m):", "e1", {"Label_e1"}},
    {"Text_J摇", "截面惯性矩 J摇(cm4):", "J摇", {}},
    {"Text_n滑轮", "滑轮组工作绳数 n:", "n滑轮", {}},
};
const Row LiftRows[] = {
    {"Text_q", "滑车与索具重 Q(kN):", "q", {}},
    {"Text_Go", "最大重量 Go(kN):", "Go", {}},
    {"Text_A吊", "外廓面积 A吊(m2):", "A吊", {}},
    {"Text_η", "起吊滑车组综合效率 η:", "η", {}},
};
const Row WindRows[] = {
    {"Text_a", "测风基准高度 a(m):", "a", {}},
    {"Text_v", "10分钟平均风速 v(m/s):", "v", {}},
};

// The record after the head and the shape, in writer order: each field with the control that
// holds its text (an input box, a list or a result box).
const std::pair<const char*, const char*> RecordFields[] = {
    {"L1(m)", "Text_L1"},
    {"L2(m)", "Text_L2"},
    {"L3(m)", "Text_L3"},
    {"L4(m)", "Text_L4"},
    {"抱杆主柱宽度 b主(m)", "Text_b主"},
    {"抱杆转轴以上主柱重量 Gv(kN)", "Text_Gv"},
    {"抱杆主材轴线至边缘距离 Yo(cm)", "Text_Yo"},
    {"抱杆单根主材截面积 F主(cm2)", "Text_F主"},
    {"抱杆单根主材截面惯性矩 Ix(cm4)", "Text_Ix"},
    {"抱杆重心离地距离 Z(m)", "Text_z"},
    {"抱杆材料", "Combo_抱杆材料"},
    {"摇臂仰角 α(度)", "Text_α"},
    {"摇臂自重 G1(kN)", "Text_G1"},
    {"摇臂宽度 b摇(m)", "Text_b摇"},
    {"摇臂截面积 A摇(cm2)", "Text_A摇"},
    {"摇臂起吊定滑轮偏心距 e1(m)", "Text_e1"},
    {"摇臂调幅绳固定点偏心距 e2(m)", "Text_e2"},
    {"摇臂截面惯性矩 J摇(cm4)", "Text_J摇"},
    {"摇臂起吊滑轮组工作绳数 n", "Text_n滑轮"},
    {"摇臂摇臂截面抗弯模量 W摇(cm3)", "Text_W摇"},
    {"摇臂材料", "Combo_摇臂材料"},
    {"被吊铁塔最大重量 Go(kN)", "Text_Go"},
    {"起吊滑车与索具重 Q(kN)", "Text_q"},
    {"被吊铁塔外廓面积 A吊(m2)", "Text_A吊"},
    {"起吊滑车组综合效率 η", "Text_η"},
    {"实测风速的基准高度 a(m)", "Text_a"},
    {"10分钟平均风速 v(m/s)", "Text_v"},
    {"支座反力 R0(kN)", "Text_R0"},
    {"支座反力 R1(kN)", "Text_R1"},
    {"支座反力 R2(kN)", "Text_R2"},
    {"支座反力 R3(kN)", "Text_R3"},
    {"截面弯矩 M1(kNm)", "Text_M1"},
    {"截面弯矩 M2(kNm)", "Text_M2"},
    {"截面弯矩 M3(kNm)", "Text_M3"},
    {"抱杆顶端轴向压力 N杆(kN)", "Text_N杆"},
    {"抱杆转轴处压弯应力 σ杆(kN/cm2)", "Text_σ杆"},
    {"摇臂轴向压力 N摇(kN)", "Text_N摇"},
    {"摇臂承受压弯应力 σ摇(kN/cm2)", "Text_σ摇"},
};

// The results in the order of the display.
const char* const DisplayOrder[] = {"Text_M1", "Text_M2", "Text_M3", "Text_R0",  "Text_R1", "Text_R2",
                                    "Text_R3", "Text_N杆", "Text_σ杆", "Text_N摇", "Text_σ摇"};

// Layout in pixels shared by both pages. Two frames and the gap of 6 make a page of 590 pixels,
// which starts at 246 and so ends at 836, left of the buttons at 850.
constexpr int RowHeight = 26;
constexpr int FrameWidth = 292;
constexpr int BoxWidth = 76;

WindowSpec windowSpec() {
    WindowSpec s;
    s.name = "FormH2";
    s.designCaption = "内悬浮式旋转摇臂抱杆计算";
    s.helpContextId = SuspendedRockerPoleWindow::HelpContextId;
    s.widthTwips = 15300;
    s.heightTwips = 9000;
    return s;
}

}  // namespace

// Only hands the description to the base class. The control pointers stay null and the maps empty
// until setupOwn has run.
SuspendedRockerPoleWindow::SuspendedRockerPoleWindow(AppState& state, MainWindowLink& main)
    : CalcWindow(state, main, windowSpec()) {}

// Null for a name that is no input box. prefill and writeFields use that to tell the kinds of
// control apart, while inputs() dereferences the answer directly and therefore may ask only for
// names in the row tables.
InputBox* SuspendedRockerPoleWindow::box(const QString& name) const {
    auto it = boxes_.find(name);
    return it == boxes_.end() ? nullptr : it->second;
}

// Null for a name that is no result box; prefill tests for it, compute and writeFields rely on the
// name being present.
QLineEdit* SuspendedRockerPoleWindow::result(const QString& name) const {
    auto it = results_.find(name);
    return it == results_.end() ? nullptr : it->second;
}

// The order is binding in places: the sketches and their labels come before the rows that bind to
// them, the pages before their frames, and the page buttons before the closing call that shows
// page 1.
void SuspendedRockerPoleWindow::setupOwn() {
    const auto at = [](QWidget* w, int x, int y, int width, int height) { w->setGeometry(x, y, width, height); };
    // ---- the sketches and the main-member shape, beside both pages ----
    auto* elevation = new ElevationSketch(this);
    elevation->setObjectName("Picture立面");
    elevation->setGeometry(8, 8, 230, 340);
    // The label is created by the window and then moved into the sketch, so x and y count from the
    // sketch's corner. It can still be found from the window by name, because findChild searches
    // all levels below it.
    const auto onSketch = [this](QWidget* sketch, const QString& name, const QString& text, int x, int y) {
        QLabel* l = addSketchLabel(name, text);
        l->setParent(sketch);
        l->adjustSize();
        l->move(x, y);
        return l;
    };
    const double* points = ElevationSketch::Point;
    // The numbers of the points, plain labels.
    for (int i = 0; i < 4; ++i) {
        QLabel* l = addLabel(QString::number(i), QStringLiteral("Label点%1").arg(i));
        l->setParent(elevation);
        l->adjustSize();
        l->move(106, static_cast<int>(points[i]) - 6);
    }
    // Each length label is centred on its dimension line: half way between two points, less 8
    // pixels for about half the text height. L1 gives (292 + 226) / 2 - 8 = 251.
    onSketch(elevation, "Label_L1", "L1", 28, static_cast<int>((points[0] + points[1]) / 2) - 8);
    onSketch(elevation, "Label_L2", "L2", 28, static_cast<int>((points[1] + points[2]) / 2) - 8);
    onSketch(elevation, "Label_L3", "L3", 28, static_cast<int>((points[2] + points[3]) / 2) - 8);
    onSketch(elevation, "Label_L4", "L4", 28, static_cast<int>((points[3] + ElevationSketch::Top) / 2) - 8);
    onSketch(elevation, "Label_z", "Z", 198, 252);
    onSketch(elevation, "Label_α", "α", 138, 84);
    onSketch(elevation, "Label_e1", "e1", 148, 44);
    onSketch(elevation, "Label_e2", "e2", 144, 6);

    at(addLabel("抱杆主材:", "Label形状"), 8, 356, 70, 22);
    // The buttons count from 1 in the order of this list. The handler uses shape_ and both section
    // sketches, which are set only after this call, so no shape may be chosen before they exist.
    shape_ = addOptions("Option_形状", {sr::AngleSteel, sr::TubeSteel}, [this](int i) { Option_形状_Click(i); });
    at(shape_->button(1), 80, 354, 70, 24);
    at(shape_->button(2), 152, 354, 80, 24);

    angleSection_ = new SectionSketch(this, false);
    angleSection_->setObjectName("Picture角钢");
    tubeSection_ = new SectionSketch(this, true);
    tubeSection_->setObjectName("Picture圆管钢");
    // The number in the label names tells the two sketches apart, 1 for the angle and 2 for the
    // tube. The rows for b主, Yo and b摇 bind both labels, so the highlighting is right whichever
    // sketch is visible.
    for (auto [sketch, k] : {std::pair{angleSection_, 1}, std::pair{tubeSection_, 2}}) {
        sketch->setGeometry(8, 386, 230, 150);
        onSketch(sketch, QStringLiteral("Label_b主(%1)").arg(k), "b主", 60, 4);
        onSketch(sketch, QStringLiteral("Label_Yo(%1)").arg(k), "Yo", 36, 132);
        onSketch(sketch, QStringLiteral("Label_b摇(%1)").arg(k), "b摇", 170, 28);
    }
    // Until a shape is chosen the angle section is the one on view, although MainMemberShape is
    // still empty; the picture alone is no sign of a choice.
    tubeSection_->hide();

    // ---- the pages ----
    picture1_ = new QWidget(this);
    picture1_->setObjectName("Picture1");
    picture1_->setGeometry(246, 8, 2 * FrameWidth + 6, 540);
    picture2_ = new QWidget(this);
    picture2_->setObjectName("Picture2");
    // Exactly the same rectangle as page 1, so the pages lie on top of each other and showPage has
    // to keep one of them hidden.
    picture2_->setGeometry(246, 8, 2 * FrameWidth + 6, 540);
    addPage(picture1_);
    addPage(picture2_);

    const auto frame = [](QWidget* page, const QString& title, int x, int y, int rows) {
        auto* f = new QGroupBox(title, page);
        f->setObjectName("Frame" + title);
        f->setGeometry(x, y, FrameWidth, 26 + rows * RowHeight);
        return f;
    };
    // Turns a table of rows into captions and controls inside a frame, and records each input box
    // in boxes_. Positions are relative to the frame, because every control is given the frame as
    // its parent before it is placed.
    const auto rowsInto = [this](QGroupBox* f, const Row* rows, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            const Row& r = rows[i];
            const int y = 22 + static_cast<int>(i) * RowHeight;
            QLabel* caption = addLabel(r.caption, QStringLiteral("Label") + r.symbol);
            caption->setParent(f);
            caption->setGeometry(8, y + 2, FrameWidth - BoxWidth - 20, 20);
            const QString name = r.box;
            if (name.startsWith("Combo")) {
                const bool pole = name == "Combo_抱杆材料";
                // The handler reads the member when it runs, not now: the list does not exist yet
                // while the lambda is made, and the member is assigned after addChoiceList
                // returns. The flag is captured by value because it goes out of scope with this
                // pass of the loop.
                ChoiceList* list = addChoiceList(name, Materials, [this, pole] {
                    // Clear has run (the list's click handling).
                    ChoiceList* chosen = pole ? poleMaterial_ : armMaterial_;
                    (pole ? PoleMaterial : ArmMaterial) = chosen->chosenText();
                    (pole ? PoleStrength : ArmStrength) = sr::MaterialStrength(s8(chosen->chosenText()));
                });
                (pole ? poleMaterial_ : armMaterial_) = list;
                // A list is wider than a box, 140 pixels against 76, so the caption placed above
                // is cut from 196 to 126 pixels to make room.
                list->setParent(f);
                list->setGeometry(FrameWidth - 150, y, 140, 22);
                caption->setGeometry(8, y + 2, FrameWidth - 166, 20);
                // The lists stay out of boxes_; prefill and writeFields therefore name the two of
                // them explicitly.
                continue;
            }
            // The last argument is true for Text_α alone. That box is captioned in degrees, while
            // inputs() passes its value unconverted to a field held in radians.
            InputBox* b = addInput(name, 8, false, name == "Text_α");
            b->setParent(f);
            b->setGeometry(FrameWidth - BoxWidth - 10, y, BoxWidth, 22);
            boxes_[name] = b;
            QList<QLabel*> labels;
            for (const QString& l : r.sketch)
                if (auto* label = findChild<QLabel*>(l)) labels << label;
            if (!labels.isEmpty()) bindSketchLabels(b, labels);
        }
    };

    // Page 1: the column and the lifted piece on the left, the arm on the right.
    QGroupBox* pole = frame(picture1_, "抱杆", 0, 0, std::size(PoleRows));
    rowsInto(pole, PoleRows, std::size(PoleRows));
    QGroupBox* arm = frame(picture1_, "摇臂", FrameWidth + 6, 0, std::size(ArmRows));
    rowsInto(arm, ArmRows, std::size(ArmRows));
    // QRect::bottom() is the last row of pixels inside the rectangle, so the pole frame of 312
    // pixels ends at 311 and this one starts at 319.
    QGroupBox* lift = frame(picture1_, "被吊塔材", 0, pole->geometry().bottom() + 8, std::size(LiftRows));
    rowsInto(lift, LiftRows, std::size(LiftRows));

    // The page buttons, one at a time, below the standard controls.
    next_ = new QPushButton("下一步 >>", this);
    next_->setObjectName("Command_下一步");
    back_ = new QPushButton("<< 上一步", this);
    back_->setObjectName("Command_上一步");
    // Both buttons take the same place, which works because showPage shows one of them at a time.
    for (QPushButton* b : {next_, back_}) b->setGeometry(850, 352, 160, 34);
    connectButton(next_, [this] { Command_下一步_Click(); });
    connectButton(back_, [this] { Command_上一步_Click(); });
    addTabStop(next_);

    // Page 2: the wind, the reactions and the moments on the left, the forces and stresses on the
    // right.
    QGroupBox* wind = frame(picture2_, "风", 0, 0, std::size(WindRows));
    rowsInto(wind, WindRows, std::size(WindRows));
    // Result counterpart of rowsInto. The names and captions are read in step by index, so both
    // lists need the same length and order. mid(5) drops "Text_", which makes "LabelR0" out of
    // "Text_R0".
    const auto results = [this](QWidget* parent, const QStringList& names, const QStringList& captions, int x, int y,
                                int width) {
        for (int i = 0; i < names.size(); ++i) {
            QLabel* caption = addLabel(captions[i], "Label" + names[i].mid(5));
            caption->setParent(parent);
            caption->setGeometry(x, y + 2 + i * RowHeight, width - BoxWidth - 14, 20);
            QLineEdit* r = addResult(names[i]);
            r->setParent(parent);
            r->setGeometry(x + width - BoxWidth - 10, y + i * RowHeight, BoxWidth, 22);
            results_[names[i]] = r;
        }
    };
    QGroupBox* reactions = frame(picture2_, "支座反力", 0, wind->geometry().bottom() + 8, 4);
    results(reactions, {"Text_R0", "Text_R1", "Text_R2", "Text_R3"}, {"R0(kN):", "R1(kN):", "R2(kN):", "R3(kN):"}, 8,
            22, FrameWidth - 8);
    QGroupBox* moments = frame(picture2_, "截面弯矩", 0, reactions->geometry().bottom() + 8, 3);
    results(moments, {"Text_M1", "Text_M2", "Text_M3"}, {"M1(kNm):", "M2(kNm):", "M3(kNm):"}, 8, 22, FrameWidth - 8);
    // These four stand on the page itself without a frame, so x and y are page coordinates; the
    // boxes start at 300 + 290 - 86 = 504.
    results(picture2_, {"Text_N杆", "Text_σ杆", "Text_N摇", "Text_σ摇"},
            {"抱杆顶端轴向压力 N杆(kN):", "抱杆转轴处压弯应力 σ杆(kN/cm2):", "摇臂轴向压力 N摇(kN):",
             "摇臂承受压弯应力 σ摇(kN/cm2):"},
            FrameWidth + 8, 16, FrameWidth - 2);

    // placeCommands is given twips, hence the factor on both pixel values; 850 is also the left
    // edge of the page buttons.
    placeCommands(850 * TwipsPerPixel, 8 * TwipsPerPixel);
    addTrailingTabStop(back_);
    // "进行计算" belongs to page 2 and waits for the first successful "下一步 >>".
    QSizePolicy keep = calculateButton()->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    calculateButton()->setSizePolicy(keep);
    calculateButton()->setEnabled(false);
    // The initial state goes through the same path as a click, so the visibility of pages and
    // buttons is set in one place.
    Command_上一步_Click();
}

// Sets all five controls on every call, so the result does not depend on which page was shown
// before. Any number other than 1 or 2 would hide them all.
void SuspendedRockerPoleWindow::showPage(int page) {
    picture1_->setVisible(page == 1);
    picture2_->setVisible(page == 2);
    next_->setVisible(page == 1);
    back_->setVisible(page == 2);
    calculateButton()->setVisible(page == 2);
}

// The button's text itself becomes the stored shape and is compared with the shape constants, so
// the buttons must carry those exact texts. The same text goes to the checks through inputs() and
// into the record.
void SuspendedRockerPoleWindow::Option_形状_Click(int index) {
    // Clear has run (the option's click handling).
    MainMemberShape = shape_->button(index)->text();
    angleSection_->setVisible(MainMemberShape == sr::AngleSteel);
    tubeSection_->setVisible(MainMemberShape == sr::TubeSteel);
}

void SuspendedRockerPoleWindow::Command_上一步_Click() { showPage(1); }

// Reads both pages whichever is visible, so the wind values are present in the page 1 check as
// well. The shape and the materials come from the window state, the numbers from the boxes.
sr::Inputs SuspendedRockerPoleWindow::inputs() const {
    sr::Inputs in;
    in.shape = s8(MainMemberShape);
    in.poleMaterial = s8(PoleMaterial);
    in.armMaterial = s8(ArmMaterial);
    const auto v = [this](const char* name) { return box(name)->value(); };
    in.L1 = v("Text_L1"), in.L2 = v("Text_L2"), in.L3 = v("Text_L3"), in.L4 = v("Text_L4");
    in.bMain = v("Text_b主"), in.Gv = v("Text_Gv"), in.Yo = v("Text_Yo"), in.Ix = v("Text_Ix");
    in.Fmain = v("Text_F主"), in.Z = v("Text_z");
    in.bArm = v("Text_b摇"), in.G1 = v("Text_G1"), in.alpha = v("Text_α"), in.Aarm = v("Text_A摇");
    in.Warm = v("Text_W摇"), in.e2 = v("Text_e2"), in.e1 = v("Text_e1"), in.Jarm = v("Text_J摇");
    in.n = v("Text_n滑轮");
    in.Q = v("Text_q"), in.Go = v("Text_Go"), in.Alift = v("Text_A吊"), in.eta = v("Text_η");
    in.a = v("Text_a"), in.v = v("Text_v");
    return in;
}

void SuspendedRockerPoleWindow::Command_下一步_Click() {
    // Checks only: no busy cursor, nothing computed, nothing cleared.
    std::optional<CalcFailure> failure;
    try {
        // inputs() stands inside the try as well, so an exception raised while reading a box is
        // reported in the same way as one from the check.
        failure = sr::CheckInputs(inputs());
    } catch (const std::exception&) {
        // A number beyond the range of numbers ends the page's checks as it ends "进行计算".
        showMessage(this, spec().runtimeErrorText, spec().runtimeErrorTitle, spec().runtimeErrorStyle);
        // Leaving here or after a failed check keeps page 1 in view and the calculate button in
        // its present state.
        return;
    }
    if (failure) {
        showFailure(*failure);
        return;
    }
    // Nothing in this class disables the button again after this. Returning to page 1 hides it,
    // and the way back to it leads through this check, so changed page 1 inputs are checked anew.
    calculateButton()->setEnabled(true);
    showPage(2);
}

void SuspendedRockerPoleWindow::Cmd计算_Click() {
    // Cleared before the run, because compute sets it only at its very end. A run that stops in
    // validate or throws in compute thus counts as not within and cannot inherit the verdict of
    // the previous run.
    armWithin_ = false;
    CalcWindow::Cmd计算_Click();
    // Only an arm within its allowable stress lets the calculation be saved.
    if (!armWithin_) enableSave(false);
}

// Checks the wind alone, since Compute's other precondition was met by CheckInputs on the way to
// page 2. The message is shown before false is returned, so the caller has none to add.
bool SuspendedRockerPoleWindow::validate() {
    const auto failure = sr::CheckWind(inputs());
    if (!failure) return true;
    showFailure(*failure);
    return false;
}

void SuspendedRockerPoleWindow::compute() {
    const auto out = sr::Compute(inputs());
    // Thrown before any result box is touched, so a stopped calculation writes no partial results.
    if (const auto* stop = std::get_if<CalcFailure>(&out))
        throw CalcStop{q(stop->message), q(stop->title), stop->style, nullptr};
    const sr::Result& r = std::get<sr::Result>(out);
    // Must match DisplayOrder in order and in length, 11 entries each: the loop takes its bound
    // from DisplayOrder and indexes this array with it.
    const double values[] = {r.M1, r.M2, r.M3, r.R0, r.R1, r.R2, r.R3, r.Npole, r.sigmaPole, r.Narm, r.sigmaArm};
    // Three decimals, so 12.5 is shown as 12.500. This text is also what writeFields stores; the
    // full precision is not kept.
    for (std::size_t i = 0; i < std::size(DisplayOrder); ++i)
        result(DisplayOrder[i])->setText(q(common::FormatPattern(values[i], "0.000")));
    // Black is set as explicitly as red, or a box marked in an earlier run would keep its colour.
    // The verdict comes from the flag and not from the rounded text, so a value that looks equal
    // to the limit may still be red.
    setBoxTextColour(result("Text_σ杆"), r.poleWithin ? QColor(0, 0, 0) : QColor(255, 0, 0));
    setBoxTextColour(result("Text_σ摇"), r.armWithin ? QColor(0, 0, 0) : QColor(255, 0, 0));
    armWithin_ = r.armWithin;
}

void SuspendedRockerPoleWindow::prefill(db::Recordset& rs) {
    // A stored shape that is neither button's counts as not chosen.
    tryStep([&] { shape_->choose(fieldText(rs, "抱杆主材")); });
    // Every input before any result, so that the results survive the clearing of the inputs.
    for (const auto& entry : RecordFields)
        tryStep([&] {
            // The control is found by trying the kinds in turn: input box, the two lists, then
            // result box. A name that fits none of them is passed over without a message.
            const QString text = fieldText(rs, entry.first);
            const QString name = entry.second;
            if (auto* b = box(name)) b->setText(text);
            else if (name == "Combo_抱杆材料") poleMaterial_->choose(text);
            else if (name == "Combo_摇臂材料") armMaterial_->choose(text);
            else if (auto* r = result(name)) r->setText(text);
        });
}

// Mirror of prefill over the same table. The shape is written separately because it has no single
// control holding its text. What is stored is the text as it stands in the controls, not a number
// read from it.
void SuspendedRockerPoleWindow::writeFields(db::Recordset& rs) {
    putText(rs, "抱杆主材", MainMemberShape);
    for (const auto& [field, control] : RecordFields) {
        const QString name = control;
        QString text;
        // The last branch takes whatever is left for a result box without testing it, so each
        // control named in RecordFields has to exist once setupOwn has run.
        if (auto* b = box(name)) text = b->text();
        else if (name == "Combo_抱杆材料") text = poleMaterial_->chosenText();
        else if (name == "Combo_摇臂材料") text = armMaterial_->chosenText();
        else text = result(name)->text();
        putText(rs, field, text);
    }
}

// The key is the same text as the name in windowSpec; the two have to be changed together.
void registerSuspendedRockerPoleWindow() {
    registerCalcWindow("FormH2", calcWindowFactory<SuspendedRockerPoleWindow>());
}

}  // namespace kesta::calc::h
