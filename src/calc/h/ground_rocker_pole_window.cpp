/*
 * Builds a two-page input window for a pole calculation, paints its sketch and moves values
 * between the controls, the calculation and the stored record. Tables at the top drive the work:
 * they create the controls, tie each record field to a control and give the refill and tab orders.
 * All of them refer to controls by object name, so a renamed control must change in each table and
 * in inputs(). Turning to the second page checks the first and enables the compute button;
 * compute() then reads the inputs through inputs() and fills the six result boxes. The factory at
 * the end loads the window before it links the tab order, which looks the controls up by name.
 */
#include "calc/h/ground_rocker_pole_window.h"

#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include "calc/framework/qt_text.h"
#include "calc/h/h_windows_ground.h"
#include "platform/numbers/number_text.h"
#include "session/app_state.h"

namespace kesta::calc::h {

namespace gr = ground_rocker;

namespace {

const QColor Black(0, 0, 0);
const QColor Red(255, 0, 0);

// Design geometry in pixels: the sketch on the left, the two pages beside it, the identifier,
// the save and abandon frames and the page buttons on the right.
constexpr int SketchWidth = 262, PageLeft = 278, PageWidth = 420, PageHeight = 604;
// Rows are 26 pixels apart and boxes 22 high, which leaves a gap of 4. A frame of n rows is 22 +
// 26n + 6 pixels high, so the 11 pole rows take 314. The widest control, a list, ends at 262 + 146
// = 408, inside the page width of 420.
constexpr int RowStep = 26, FrameHead = 22, CaptionLeft = 12, BoxLeft = 262, BoxWidth = 90, ListWidth = 146;

// One input of a page: its box (or list), the caption beside it and the labels of its symbol on
// the sketch (two for the symbols drawn twice).
struct InputDef {
    // The prefix chooses the control: "Combo_" makes a material list, anything else a number box.
    // The part after the underscore names the caption label.
    const char* name;
    const char* caption;
    // Passed on to addInput for the box; only the αmax entry, whose caption asks for degrees, sets
    // it.
    bool radians = false;
};

const InputDef PoleInputs[] = {
    {"Text_H摇", "摇臂以上主柱长度 H(m):"},       {"Text_h转", "最上腰环以上主柱长度 h(m):"},
    {"Text_F主", "单根主材截面积 F主(cm2):"},     {"Text_Yo", "主材轴线至边缘距离 Yo(cm):"},
    {"Text_Ix", "单根主材截面惯性矩 Ix(cm4):"},   {"Text_z", "最上腰环离地高度 Z(m):"},
    {"Text_e", "顶滑车偏心距 e(m):"},             {"Text_g", "最上腰环以上主柱重量 G(kN):"},
    {"Text_HG", "上腰环至上部主柱重心距 HG(m):"}, {"Text_P4", "两侧平衡钢丝绳下压力 P4(kN):"},
    {"Combo_抱杆材料", "抱杆材料:"},
};
const InputDef PieceInputs[] = {
    {"Text_q", "最大重量 Q(kN):"},
    {"Text_G2", "起吊滑车重 G2(kN):"},
    {"Text_P5", "控制大绳下压分力 P5(kN):"},
    {"Text_η", "起吊滑车组综合效率 η:"},
};
const InputDef WindInputs[] = {{"Text_v", "10分钟平均风速 v(m/s):"}, {"Text_a", "测风基准高度 a(m):"}};
const InputDef ArmInputs[] = {
    {"Text_b", "水平宽度(抱杆宽) b(m):"},       {"Text_L", "长度 L(m):"},
    {"Text_G1", "自重 G1(kN):"},                {"Text_G3", "单侧调幅滑车重 G3(kN):"},
    {"Text_F摇", "单根主材截面积 F摇(cm2):"},   {"Text_n", "起吊滑轮组工作绳数 n:"},
    {"Text_r", "主材失稳方向惯性半径 r(cm):"},  {"Text_αmax", "最大仰角αmax(度):", true},
    {"Text_ΔP", "起吊两侧不平衡下压力 ΔP(kN):"}, {"Combo_摇臂材料", "摇臂材料:"},
};

// The result frames, each with its two boxes in display order.
const struct {
    const char* frame;
    // The six names, read frame by frame, must follow the order of the stresses in the
    // calculation's result, because compute() pairs boxes and stresses by index alone.
    const char* names[2];
    const char* captions[2];
} ResultFrames[] = {
    {"抱杆单根主材强度校核", {"Text_σ离地", "Text_σ离地后"}, {"σ离地(kN/cm2):", "σ离地后(kN/cm2):"}},
    {"抱杆整体稳定校核", {"Text_σ离地时稳定", "Text_σ离地后稳定"}, {"σ离地时稳定(kN/cm2):", "σ离地后稳定(kN/cm2):"}},
    {"摇臂单根主材强度校核", {"Text_σ摇离地", "Text_σ摇就位"}, {"σ离地(kN/cm2):", "σ就位(kN/cm2):"}},
};

// Record fields 5 to 37 after the head, in writer order, with the control each one holds.
const std::pair<const char*, const char*> RecordFields[] = {
    {"摇臂以上抱杆主柱长度 H(m)", "Text_H摇"},
    {"最上腰环以上主柱长度 h(m)", "Text_h转"},
    {"抱杆主材轴线至边缘距离 yo(cm)", "Text_Yo"},
    {"抱杆单根主材截面积 F主(cm2)", "Text_F主"},
    {"最上腰环离地高度 Z(m)", "Text_z"},
    {"顶滑车偏心距 e(m)", "Text_e"},
    {"抱杆单根主材截面惯性矩 Ix(cm4)", "Text_Ix"},
    {"最上腰环以上抱杆主柱重量 G(kN)", "Text_g"},
    {"上腰环至上部抱杆主柱重心距 HG(m)", "Text_HG"},
    {"两侧平衡钢丝绳下压力 P4(kN)", "Text_P4"},
    {"抱杆材料", "Combo_抱杆材料"},
    {"被吊铁塔最大重量 Q(kN)", "Text_q"},
    {"起吊滑车重 G2(kN)", "Text_G2"},
    {"被吊铁塔控制大绳下压分力 P5(kN)", "Text_P5"},
    {"起吊滑车组综合效率 η", "Text_η"},
    {"10分钟平均风速 v(m/s)", "Text_v"},
    {"测风基准高度 a(m)", "Text_a"},
    {"摇臂水平宽度(抱杆宽) b(m)", "Text_b"},
    {"摇臂长度 L(m)", "Text_L"},
    {"摇臂自重 G1(kN)", "Text_G1"},
    {"摇臂单侧调幅滑车重 G3(kN)", "Text_G3"},
    {"摇臂单根主材截面积 F摇(cm2)", "Text_F摇"},
    {"摇臂起吊滑轮组工作绳数 n", "Text_n"},
    {"摇臂主材失稳方向惯性半径 r(cm)", "Text_r"},
    {"摇臂最大仰角αmax(度)", "Text_αmax"},
    {"起吊两侧不平衡下压力 ΔP(kN)", "Text_ΔP"},
    {"摇臂材料", "Combo_摇臂材料"},
    {"抱杆主材σ离地(kN/cm2)", "Text_σ离地"},
    {"抱杆主材σ离地后(kN/cm2)", "Text_σ离地后"},
    {"抱杆整体σ离地时(kN/cm2)", "Text_σ离地时稳定"},
    {"抱杆整体σ离地后(kN/cm2)", "Text_σ离地后稳定"},
    {"摇臂σ离地(kN/cm2)", "Text_σ摇离地"},
    {"摇臂σ就位(kN/cm2)", "Text_σ摇就位"},
};

// The order in which a stored record refills the window: the inputs, then the results.
const char* const PrefillOrder[] = {
    "Text_H摇", "Text_h转", "Text_z", "Text_e", "Text_F主", "Text_Yo", "Text_Ix", "Text_g", "Text_HG", "Text_P4",
    "Combo_抱杆材料", "Text_q", "Text_G2", "Text_P5", "Text_η", "Text_v", "Text_a", "Text_b", "Text_L", "Text_G1",
    "Text_G3", "Text_F摇", "Text_n", "Text_r", "Text_αmax", "Text_ΔP", "Combo_摇臂材料", "Text_σ离地", "Text_σ离地后",
    "Text_σ离地时稳定", "Text_σ离地后稳定", "Text_σ摇离地", "Text_σ摇就位",
};

// The tab order of each page.
const char* const FirstPageTabs[] = {"Text_H摇", "Text_F主", "Text_z",  "Text_e",  "Text_h转",       "Text_Yo",
                                     "Text_Ix",  "Text_g",   "Combo_抱杆材料", "Text_P4", "Text_HG", "Text_q",
                                     "Text_G2",  "Text_P5",  "Text_η",  "Text_v",  "Text_a"};
// The result boxes stand in neither tab list, so arrangeTabOrder() gives them no place in the
// chain.
const char* const SecondPageTabs[] = {"Text_b", "Text_L", "Text_G1", "Text_αmax", "Text_G3",
                                      "Text_F摇", "Text_n", "Text_r", "Text_ΔP", "Combo_摇臂材料"};

// ---- the sketch --------------------------------------------------------------------------------

// The pole in elevation: the lattice column from the ground to its top, two waist rings, the two
// rocker arms with their luffing tackles from the top and the lifting tackles at their tips, the
// lifted piece with its control rope, and the section of the column with its main members.
constexpr double PoleX = 131, PoleHalf = 11, Top = 64, ArmRoot = 150, Ring = 386, LowRing = 470, Ground = 584;
// The tips lie symmetrically about the column: 131 - 24 and 238 - 131 are both 107. Moving one
// without the other makes the arms unequal.
constexpr QPointF LeftTip{24, 104}, RightTip{238, 104};
constexpr double BlockY = 244, PieceTop = 280, PieceBottom = 330;

// Paints a fixed picture that does not depend on the entered values. buildSketch() places the
// symbol labels over it from the same constants, so most labels follow when a constant moves.
class PoleSketch : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The painter keeps its pen and brush from one step to the next, so the order of the steps
    // matters: each group sets the pen it needs, and loops that switch pens set them again for the
    // next pass.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        drawSketchFrame(p, *this);
        p.setBrush(Qt::NoBrush);
        const QPen member(QColor(40, 40, 40), 1.6);
        const QPen thin(QColor(60, 60, 60), 1);
        const QPen rope(QColor(110, 70, 20), 1);
        const QPen dimension(QColor(90, 90, 90), 1, Qt::DashLine);

        // The ground.
        p.setPen(thin);
        p.drawLine(QPointF(8, Ground), QPointF(width() - 8, Ground));
        // Each hatch stroke runs 6 pixels left and 6 down from the ground line. The first starts
        // at x = 14 and so ends at x = 8, level with the line's left end.
        for (double x = 14; x < width() - 8; x += 12) p.drawLine(QPointF(x, Ground), QPointF(x - 6, Ground + 6));

        // The column with its lacing.
        p.setPen(member);
        p.drawLine(QPointF(PoleX - PoleHalf, Top), QPointF(PoleX - PoleHalf, Ground));
        p.drawLine(QPointF(PoleX + PoleHalf, Top), QPointF(PoleX + PoleHalf, Ground));
        p.drawLine(QPointF(PoleX - PoleHalf, Top), QPointF(PoleX + PoleHalf, Top));
        p.setPen(thin);
        bool left = true;
        // Flipping the side after each step makes every diagonal start where the last one ended.
        // From 64 to 584 this gives 23 diagonals, the last ending at 570; a further one would pass
        // the ground and is not drawn.
        for (double y = Top; y + 22 <= Ground; y += 22, left = !left)
            p.drawLine(QPointF(PoleX + (left ? -PoleHalf : PoleHalf), y),
                       QPointF(PoleX + (left ? PoleHalf : -PoleHalf), y + 22));
        // The top pulley off the axis by e.
        p.setPen(member);
        // The offset of 8 pixels is the same one the dimension for e spans above the top, so the
        // two have to change together.
        p.drawEllipse(QPointF(PoleX + 8, Top - 6), 5, 5);
        // The waist rings.
        for (double y : {Ring, LowRing}) {
            p.drawRect(QRectF(PoleX - PoleHalf - 5, y - 3, 2 * PoleHalf + 10, 6));
            p.setPen(rope);
            p.drawLine(QPointF(PoleX - PoleHalf - 5, y), QPointF(8, y + 20));
            p.drawLine(QPointF(PoleX + PoleHalf + 5, y), QPointF(width() - 8, y + 20));
            // The next ring's rectangle needs the member pen again after the ropes.
            p.setPen(member);
        }

        // The rocker arms, lifted, from their roots below the top.
        const QPointF leftRoot(PoleX - PoleHalf, ArmRoot), rightRoot(PoleX + PoleHalf, ArmRoot);
        for (const auto& [root, tip] : {std::pair{leftRoot, LeftTip}, std::pair{rightRoot, RightTip}}) {
            // A tenth of the arm serves as the unit along it. For the left arm, (24,104) -
            // (120,150) gives (-9.6, -4.6), and the normal below becomes (1.61, -3.36). The chords
            // start one normal to either side of the root and meet at the tip, so the arm tapers
            // from about 7.5 pixels to a point.
            const QPointF dir = (tip - root) / 10;
            const QPointF normal(-dir.y() * 0.35, dir.x() * 0.35);
            p.setPen(member);
            p.drawLine(root + normal, tip);
            p.drawLine(root - normal, tip);
            p.setPen(thin);
            // Each lacing bar crosses from one chord at tenth k to the other at tenth k + 1. The
            // factor 1 - k/10 follows the taper and keeps both ends on the chords: for k = 1 the
            // bar starts 0.9 normals out and ends 0.8 normals out on the other side.
            for (int k = 1; k < 9; k += 2) p.drawLine(root + dir * k + normal * (1 - k / 10.0), root + dir * (k + 1) - normal * (1 - (k + 1) / 10.0));
        }
        // The luffing tackles from the top to the tips, each with its block (G3).
        p.setPen(rope);
        const QPointF apex(PoleX, Top);
        for (const QPointF& tip : {LeftTip, RightTip}) {
            p.drawLine(apex, tip);
            p.setPen(member);
            p.drawEllipse((apex + tip) / 2, 4, 4);
            p.setPen(rope);
        }
        // The lifting tackles down from the tips, their blocks (G2), the pieces and control ropes.
        for (const QPointF& tip : {LeftTip, RightTip}) {
            p.setPen(rope);
            // The rope stops at the block's upper edge and goes on from its lower edge, 5 pixels
            // from the centre each way, because the unfilled circle would not hide a line running
            // through it.
            p.drawLine(tip, QPointF(tip.x(), BlockY - 5));
            p.setPen(member);
            p.drawEllipse(QPointF(tip.x(), BlockY), 5, 5);
            p.setPen(rope);
            p.drawLine(QPointF(tip.x(), BlockY + 5), QPointF(tip.x(), PieceTop));
            p.setPen(member);
            p.drawRect(QRectF(tip.x() - 8, PieceTop, 16, PieceBottom - PieceTop));
            p.drawLine(QPointF(tip.x() - 8, PieceTop), QPointF(tip.x() + 8, PieceBottom));
            p.setPen(rope);
            // Points the control rope away from the column. The left one ends at x = 24 - 14 = 10
            // and the right one at 252, both inside the sketch width of 262.
            const double outward = tip.x() < PoleX ? -1 : 1;
            p.drawLine(QPointF(tip.x(), PieceBottom), QPointF(tip.x() + outward * 14, PieceBottom + 90));
        }
        // The weight of the column above the ring at its centre of gravity.
        const double gravity = Ring - 110;
        p.setPen(QPen(Black, 1.4));
        p.drawLine(QPointF(PoleX, gravity), QPointF(PoleX, gravity + 22));
        p.drawLine(QPointF(PoleX, gravity + 22), QPointF(PoleX - 3, gravity + 15));
        p.drawLine(QPointF(PoleX, gravity + 22), QPointF(PoleX + 3, gravity + 15));
        p.setBrush(Black);
        p.drawEllipse(QPointF(PoleX, gravity), 2.5, 2.5);
        // Without this reset the outline of the column section further down would be filled black.
        p.setBrush(Qt::NoBrush);

        // Dimensions: H, h and Z to the right, HG to the left, e above the top, b below.
        p.setPen(dimension);
        // Draws with whatever pen is current and closes the line with an 8-pixel tick at each end,
        // as its horizontal counterpart does.
        const auto vertical = [&p](double x, double from, double to) {
            p.drawLine(QPointF(x, from), QPointF(x, to));
            p.drawLine(QPointF(x - 4, from), QPointF(x + 4, from));
            p.drawLine(QPointF(x - 4, to), QPointF(x + 4, to));
        };
        const auto horizontal = [&p](double y, double from, double to) {
            p.drawLine(QPointF(from, y), QPointF(to, y));
            p.drawLine(QPointF(from, y - 4), QPointF(from, y + 4));
            p.drawLine(QPointF(to, y - 4), QPointF(to, y + 4));
        };
        vertical(PoleX + 24, Top, ArmRoot);
        vertical(PoleX + 50, Top, Ring);
        // Shares its x with the line for h, so the two dimensions meet at the upper ring and
        // together span the column from top to ground.
        vertical(PoleX + 50, Ring, Ground);
        vertical(PoleX - 26, gravity, Ring);
        horizontal(Top - 20, PoleX, PoleX + 8);
        horizontal(LowRing + 46, PoleX - PoleHalf, PoleX + PoleHalf);

        // The section of the column: four main members at the corners, yo from an axis to the edge.
        const QRectF section(18, 504, 56, 56);
        p.setPen(member);
        p.drawRect(section);
        p.setBrush(QColor(120, 120, 120));
        for (const QPointF& c : {section.topLeft(), section.topRight(), section.bottomLeft(), section.bottomRight()}) {
            // Moves each corner 7 pixels towards the middle on both axes to find the member's
            // centre. The dimension below the section uses the same 7 pixels to show the distance
            // from that axis to the edge.
            const QPointF inward((c.x() < section.center().x() ? 7 : -7), (c.y() < section.center().y() ? 7 : -7));
            p.drawEllipse(c + inward, 3.5, 3.5);
        }
        p.setBrush(Qt::NoBrush);
        p.setPen(dimension);
        horizontal(section.bottom() + 6, section.right() - 7, section.right());
    }
};

}  // namespace

// The spec comes from a lambda called on the spot, because the base class needs it complete before
// any member of this class exists. The design size is given in twips, while the layout code below
// works in pixels.
GroundRockerPoleWindow::GroundRockerPoleWindow(AppState& state, MainWindowLink& main)
    : CalcWindow(state, main, [] {
          WindowSpec s;
          s.name = "FormH3";
          s.designCaption = "座地摇臂抱杆计算";
          s.helpContextId = HelpContextId;
          s.widthTwips = 13200;
          s.heightTwips = 9360;
          return s;
      }()) {}

// Gives null for a name that is not a number box; the material lists are not in the map either.
// inputs() uses the result directly, so each name it asks for must stand in one of the input
// tables.
InputBox* GroundRockerPoleWindow::box(const QString& name) const {
    const auto it = boxes_.find(name);
    return it == boxes_.end() ? nullptr : it->second;
}

// Creates the sketch and its symbol labels. setupOwn() looks these labels up by name to bind them
// to their inputs, so the spelling here has to match the lookups there, including the "(0)" and
// "(1)" of symbols drawn twice.
void GroundRockerPoleWindow::buildSketch() {
    picture3_ = new PoleSketch(this);
    picture3_->setObjectName("Picture3");
    picture3_->setGeometry(8, 8, SketchWidth, PageHeight);
    // Here x is the label's left edge and y its vertical middle. The label must be sized before
    // the move, since half its height is subtracted from y.
    const auto label = [this](const QString& name, const QString& text, double x, double y) {
        QLabel* l = addSketchLabel(name, text);
        l->setParent(picture3_);
        l->adjustSize();
        l->move(static_cast<int>(x), static_cast<int>(y) - l->height() / 2);
        return l;
    };
    label("Label_H摇", "H", PoleX + 28, (Top + ArmRoot) / 2 + 10);
    // Centred between arm root and ring rather than along the whole of h, and lowered by 20: (150
    // + 386) / 2 + 20 = 288. This keeps it well below the H label at 117.
    label("Label_h转", "h", PoleX + 54, (ArmRoot + Ring) / 2 + 20);
    label("Label_z", "Z", PoleX + 54, (Ring + Ground) / 2);
    label("Label_HG", "HG", PoleX - 50, Ring - 40);
    label("Label_g", "G", PoleX - 20, Ring - 110);
    label("Label_e", "e", PoleX + 12, Top - 30);
    label("Label_b", "b", PoleX - 4, LowRing + 58);
    label("Label_Yo", "Yo", 80, 566);
    label("Label_L", "L", RightTip.x() - 40, RightTip.y() + 8);
    label("Label_q", "Q", RightTip.x() - 28, (PieceTop + PieceBottom) / 2);
    label("Label_g2", "G2", RightTip.x() - 30, BlockY);
    label("Label_P5", "P5", RightTip.x() - 22, PieceBottom + 40);
    const QPointF apex(PoleX, Top);
    label("Label_G1(0)", "G1", (PoleX + LeftTip.x()) / 2 - 14, (ArmRoot + LeftTip.y()) / 2 + 18);
    label("Label_G1(1)", "G1", RightTip.x() - 36, RightTip.y() + 40);
    label("Label_G3(0)", "G3", (apex.x() + LeftTip.x()) / 2 - 24, (apex.y() + LeftTip.y()) / 2 - 12);
    label("Label_G3(1)", "G3", (apex.x() + RightTip.x()) / 2 + 4, (apex.y() + RightTip.y()) / 2 - 12);
    // A plain word on the picture that belongs to no input, so no box is bound to it.
    QLabel* word = addLabel("摇臂", "Label摇臂");
    word->setParent(picture3_);
    word->adjustSize();
    word->move(30, 140);
}

// The order of the steps counts: the sketch labels must exist before the bindings look them up,
// the boxes before they are bound, and both pages and page buttons before the closing call that
// shows one set and hides the other.
void GroundRockerPoleWindow::setupOwn() {
    buildSketch();
    picture1_ = new QWidget(this);
    picture1_->setObjectName("Picture1");
    picture2_ = new QWidget(this);
    picture2_->setObjectName("Picture2");
    addPage(picture1_);
    addPage(picture2_);
    // Both pages fill the same rectangle, so exactly one may be visible at a time; the two
    // page-button handlers see to that.
    for (QWidget* page : {picture1_, picture2_}) page->setGeometry(PageLeft, 8, PageWidth, PageHeight);

    // A frame of rows: caption on the left, the box or the list on the right.
    const auto frame = [this](QWidget* page, const QString& title, int top, const auto& defs) {
        auto* f = new QGroupBox(title, page);
        f->setObjectName("Frame" + title);
        int row = 0;
        for (const InputDef& d : defs) {
            const QString name = d.name;
            const int y = FrameHead + row * RowStep;
            // The caption's name has no underscore, which keeps it apart from the sketch label:
            // "Text_Yo" gives the caption "LabelYo", while the sketch holds "Label_Yo". With equal
            // names the bindings below could find the caption instead.
            QLabel* caption = addLabel(d.caption, "Label" + name.mid(name.indexOf('_') + 1));
            caption->setParent(f);
            caption->setGeometry(CaptionLeft, y + 2, BoxLeft - CaptionLeft - 4, 20);
            caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (name.startsWith("Combo_")) {
                // The callback carries the list's name so that one handler serves both lists. That
                // handler reads poleList_ or armList_, so the pointer assigned below must be set
                // before a choice can arrive.
                ChoiceList* list =
                    addChoiceList(name, {gr::CarbonSteel, gr::AlloySteel}, [this, name] { materialChosen(name); });
                list->setParent(f);
                list->setGeometry(BoxLeft, y, ListWidth, 22);
                (name == "Combo_抱杆材料" ? poleList_ : armList_) = list;
            } else {
                InputBox* b = addInput(name, 8, false, d.radians);
                b->setParent(f);
                b->setGeometry(BoxLeft, y, BoxWidth, 22);
                boxes_[name] = b;
            }
            ++row;
        }
        // The height comes from the rows actually placed, so an entry added to a table makes its
        // frame grow and moves down the frames stacked on its bottom edge.
        f->setGeometry(0, top, PageWidth, FrameHead + row * RowStep + 6);
        return f;
    };
    QGroupBox* pole = frame(picture1_, "抱杆", 0, PoleInputs);
    // bottom() is the last pixel row inside the frame, so adding 9 leaves a gap of 8. The pole
    // frame covers 0 to 313, this one starts at 322 and ends at 453, and the wind frame starts at
    // 462.
    QGroupBox* piece = frame(picture1_, "被吊塔材", pole->geometry().bottom() + 9, PieceInputs);
    frame(picture1_, "风", piece->geometry().bottom() + 9, WindInputs);
    QGroupBox* arm = frame(picture2_, "摇臂", 0, ArmInputs);

    // The sketch labels of the inputs.
    for (const char* name : {"H摇", "h转", "Yo", "z", "e", "g", "HG", "q", "P5", "b", "L"})
        bindSketchLabels(box(QStringLiteral("Text_%1").arg(name)), {findChild<QLabel*>(QStringLiteral("Label_%1").arg(name))});
    // Bound apart from the loop above because its sketch label is spelled with a small g, so the
    // common name pattern would not find it.
    bindSketchLabels(box("Text_G2"), {findChild<QLabel*>("Label_g2")});
    bindSketchLabels(box("Text_G1"), {findChild<QLabel*>("Label_G1(0)"), findChild<QLabel*>("Label_G1(1)")});
    bindSketchLabels(box("Text_G3"), {findChild<QLabel*>("Label_G3(0)"), findChild<QLabel*>("Label_G3(1)")});

    // The compute button and the results on the second page.
    QPushButton* calc = calculateButton();
    calc->setParent(picture2_);
    calc->setGeometry(0, arm->geometry().bottom() + 9, 150, 32);
    // Stays disabled until Command_下一步_Click() has passed the first page once.
    calc->setEnabled(false);
    // Changing a widget's parent hides it in Qt, so the button has to be shown again after its
    // move to the page.
    calc->show();
    int top = calc->geometry().bottom() + 9;
    for (const auto& rf : ResultFrames) {
        auto* f = new QGroupBox(rf.frame, picture2_);
        f->setObjectName(QStringLiteral("Frame%1").arg(rf.frame));
        for (int k = 0; k < 2; ++k) {
            const int y = FrameHead + k * RowStep;
            // Dropping the five characters of "Text_" leaves the caption name, such as "Labelσ离地".
            QLabel* caption = addLabel(rf.captions[k], "Label" + QString(rf.names[k]).mid(5));
            caption->setParent(f);
            caption->setGeometry(CaptionLeft, y + 2, BoxLeft - CaptionLeft - 4, 20);
            caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            QLineEdit* r = addResult(rf.names[k]);
            r->setParent(f);
            r->setGeometry(BoxLeft, y, BoxWidth, 22);
            // The position in this vector is the index that compute() uses for the stress and its
            // overstress flag.
            results_.push_back(r);
        }
        f->setGeometry(0, top, PageWidth, FrameHead + 2 * RowStep + 6);
        // With the ten arm rows above, the button covers 296 to 327 and the result frames start at
        // 336, 422 and 508. The last one ends at 587, within the page height of 604, so there is
        // little room for more rows.
        top = f->geometry().bottom() + 7;
    }

    // The identifier, the save and abandon frames and the page buttons on the right.
    const int right = PageLeft + PageWidth + 14;
    // This call takes twips, unlike the pixel geometry around it, hence the conversion.
    placeCommands(right * TwipsPerPixel, 12 * TwipsPerPixel);
    next_ = new QPushButton("下一步 >>", this);
    next_->setObjectName("Command_下一步");
    back_ = new QPushButton("<< 上一步", this);
    back_->setObjectName("Command_上一步");
    // The two buttons share one place, because only the one that fits the visible page is shown.
    for (QPushButton* b : {next_, back_}) b->setGeometry(right, 12 + 40 + 290, 120, 32);
    connectButton(next_, [this] { Command_下一步_Click(); });
    connectButton(back_, [this] { Command_上一步_Click(); });
    addTrailingTabStop(next_);
    addTrailingTabStop(back_);

    // The window opens on the first page.
    Command_上一步_Click();
}

// A material list's choice (after Clear): the material and its strength.
void GroundRockerPoleWindow::materialChosen(const QString& list) {
    // Text and strength are kept in members because inputs() reads them from there and not from
    // the lists. Both must be updated together, or a calculation would pair one material's name
    // with another's strength.
    if (list == "Combo_抱杆材料") {
        poleMaterial_ = poleList_->chosenText();
        poleStrength_ = gr::MaterialStrength(s8(poleMaterial_));
    } else {
        armMaterial_ = armList_->chosenText();
        armStrength_ = gr::MaterialStrength(s8(armMaterial_));
    }
}

void GroundRockerPoleWindow::arrangeTabOrder() {
    // Gathers one chain for both pages. Qt passes over hidden widgets when the focus moves, so the
    // page out of sight drops out by itself.
    std::vector<QWidget*> order{identifierBox()};
    for (const char* name : FirstPageTabs) order.push_back(findChild<QWidget*>(name));
    order.push_back(next_);
    for (int i : {2, 3}) order.push_back(saveButton(i));
    for (int i : {1, 2}) order.push_back(abandonButton(i));
    for (const char* name : SecondPageTabs) order.push_back(findChild<QWidget*>(name));
    order.push_back(calculateButton());
    order.push_back(back_);
    // Each call places the second widget directly after the first, so the pairs must be linked
    // from front to back.
    for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

// Runs no check and leaves the inputs, the results and the compute button's state alone.
// setupOwn() also calls it to set the opening state.
void GroundRockerPoleWindow::Command_上一步_Click() {
    picture1_->show();
    picture2_->hide();
    next_->show();
    back_->hide();
}

void GroundRockerPoleWindow::Command_下一步_Click() {
    std::optional<CalcFailure> failure;
    try {
        // Gathering the inputs stands inside the try block as well, since reading a box can
        // already meet a number out of range. inputs() reads the boxes of both pages.
        failure = gr::CheckFirstPage(inputs());
    } catch (const std::exception&) {
        // A number beyond the range of numbers ends the page's checks as it ends "进行计算".
        showMessage(this, spec().runtimeErrorText, spec().runtimeErrorTitle, spec().runtimeErrorStyle);
        return;
    }
    if (failure) {
        showFailure(*failure);
        return;
    }
    // Reached only when the check found nothing; both failure paths return earlier and leave the
    // first page in view.
    calculateButton()->setEnabled(true);
    picture1_->hide();
    picture2_->show();
    next_->hide();
    back_->show();
}

// Takes the numbers as the boxes deliver them, with no unit conversion here, so the units are
// those of the captions. Materials come from the members set by materialChosen().
gr::Inputs GroundRockerPoleWindow::inputs() const {
    const auto v = [this](const char* name) { return box(name)->value(); };
    gr::Inputs in;
    in.H = v("Text_H摇"), in.h = v("Text_h转"), in.Fmain = v("Text_F主"), in.yo = v("Text_Yo");
    in.Ix = v("Text_Ix"), in.Z = v("Text_z"), in.e = v("Text_e"), in.G = v("Text_g"), in.HG = v("Text_HG");
    in.P4 = v("Text_P4");
    in.poleMaterial = s8(poleMaterial_), in.poleStrength = poleStrength_;
    in.Q = v("Text_q"), in.G2 = v("Text_G2"), in.P5 = v("Text_P5"), in.eta = v("Text_η");
    in.v = v("Text_v"), in.a = v("Text_a");
    in.b = v("Text_b"), in.L = v("Text_L"), in.G1 = v("Text_G1"), in.G3 = v("Text_G3"), in.Farm = v("Text_F摇");
    in.n = v("Text_n"), in.r = v("Text_r"), in.alphaMax = v("Text_αmax"), in.dP = v("Text_ΔP");
    in.armMaterial = s8(armMaterial_), in.armStrength = armStrength_;
    return in;
}

// Checks the second page only. The compute button sits on that page, and the way there leads
// through Command_下一步_Click(), which has checked the first.
bool GroundRockerPoleWindow::validate() {
    if (const auto failure = gr::CheckSecondPage(inputs())) {
        showFailure(*failure);
        return false;
    }
    return true;
}

void GroundRockerPoleWindow::compute() {
    // Every value first: a fault leaves the boxes as they were.
    const gr::Result r = gr::Compute(inputs());
    for (std::size_t k = 0; k < results_.size(); ++k) {
        results_[k]->setText(q(common::FormatPattern(r.stress[k], "0.000")));
        // The colour is set for values within the limit too, so a box turned red by an earlier run
        // becomes black again.
        setBoxTextColour(results_[k], r.overstressed[k] ? Red : Black);
    }
    overstressed_ = !r.allWithin();
}

void GroundRockerPoleWindow::Cmd计算_Click() {
    // Cleared before the run because validate() can stop it before compute() sets the flag anew;
    // an old overstress would otherwise still count. Saving is disabled after the base class has
    // finished, so that this decision comes last.
    overstressed_ = false;
    CalcWindow::Cmd计算_Click();
    // An overstressed member is shown, not saved.
    if (overstressed_) enableSave(false);
}

void GroundRockerPoleWindow::prefill(db::Recordset& rs) {
    for (const char* control : PrefillOrder) {
        const char* field = nullptr;
        // Compares as QString because two char pointers would be compared by address, not by text.
        // The search is needed since the refill order differs from the field order of the table.
        for (const auto& [f, c] : RecordFields)
            if (QString(c) == control) field = f;
        tryStep([&] {
            const QString text = fieldText(rs, field);
            // The control's type decides here, not its name prefix. The lookup gives null for
            // boxes, which then fall through to the QLineEdit branch; that one serves inputs and
            // results alike.
            if (auto* list = findChild<ChoiceList*>(control)) {
                // A stored text that is no entry leaves the list without a choice.
                list->choose(text);
            } else if (auto* b = findChild<QLineEdit*>(control)) {
                b->setText(text);
            }
        });
    }
}

void GroundRockerPoleWindow::writeFields(db::Recordset& rs) {
    // Writes the text as displayed, so results go out with the three decimals compute() gave them:
    // 12.3456 is passed on as 12.346.
    for (const auto& [field, control] : RecordFields) {
        if (auto* list = findChild<ChoiceList*>(control))
            putText(rs, field, list->chosenText());
        else
            putText(rs, field, findChild<QLineEdit*>(control)->text());
    }
}

void registerGroundRockerPoleWindow() {
    registerCalcWindow("FormH3", [](AppState& state, MainWindowLink& main) -> QWidget* {
        // Created without a parent here and handed to the caller as a plain pointer.
        auto* w = new GroundRockerPoleWindow(state, main);
        w->Form_Load();
        w->arrangeTabOrder();
        return w;
    });
}

}  // namespace kesta::calc::h
