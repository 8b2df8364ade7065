/*
 * Shows the entry window for the jumper lengths of a tension tower, draws its sketches and carries
 * values between widgets, calculation and record. A choice in the upper option groups leads to
 * ChangeForm, which derives the layout code JumperLayout; sketches, boxes and grid columns then
 * follow from that code and the choices behind it. For a calculation, validate and compute each
 * take a fresh Input from the widgets, and the results land in the shared member lengths, from
 * which both the result list and the record are filled. Reading a record back must set the options
 * before the boxes, because a box that gets hidden is also emptied.
 */
#include "calc/n/jumper_window.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadioButton>
#include <algorithm>
#include <cmath>

#include "calc/framework/list_columns.h"
#include "calc/framework/sketch_arrows.h"
#include "calc/framework/sketch_label.h"
#include "calc/n/n_windows_jumper.h"
#include "platform/db/recordset.h"
#include "platform/help/help_picture.h"
#include "platform/numbers/number_text.h"
#include "platform/ui/flex_grid.h"

namespace kesta::calc::n {

namespace {

namespace jp = jumper;

constexpr int BoxMaxLength = 7;
constexpr int CellMaxLength = 8;
constexpr int DataRowTwips = 285;
// The top of what stands below the identifier row (twips).
constexpr int Below = 540;
// One number per front view. They equal the layout codes except for layout 21, which has two
// views: 211 with one tension string and 212 with two. There is no member 21, so ChangeForm has to
// pick between the two.
const int FrontMembers[] = {11, 12, 211, 212, 22, 31, 32, 41, 42};

// The sketches share one frame of pixels: the tower at the left, the cross-arm along the top.
constexpr double ArmY = 24, TowerX = 26;

// The bundle of a front member: offsets of the sub-conductors from the bundle's centre.
std::vector<QPointF> bundleOf(int member) {
    // Half the spacing in pixels. The same 13 stands in paintEvent, for the dimension arrows and
    // the two strings, and in buildSketches, for the labels; they have to change together. Widget
    // y grows downwards, so {0, -d} is the upper sub-conductor.
    const double d = 13;
    switch (member) {
    case 11:
    case 12: return {{0, 0}};
    case 211:
    case 212:
    case 22: return {{-d, 0}, {d, 0}};
    case 31:
    case 32: return {{0, -d}, {0, d}};
    default: return {{-d, -d}, {d, -d}, {-d, d}, {d, d}};
    }
}
// Lists the members of the two-section layouts 11, 21, 31 and 41. Testing the units digit, as
// IsTwoSection does, would fail here: 212 ends in 2 but is a view of the two-section layout 21.
bool hasJumperString(int member) { return member == 11 || member == 211 || member == 212 || member == 31 || member == 41; }

// The boxes: name, caption label's name, caption.
struct BoxDef {
    const char* name;
    const char* label;
    const char* caption;
    // Set for the two angles, whose captions ask for degrees while Input holds β and φ in radians;
    // it is handed on to addInput.
    bool radians;
};
// The row order is the order on the screen from top to bottom. The number of rows is repeated as
// the literal 5 where setupOwn calls column, so a new row needs that number changed too.
const BoxDef LeftBoxes[] = {
    {"Text_w", "Label5", "导线每米重 w(N/m):", false},
    {"Text_β", "Label_β", "线路转角 β(度):", true},
    {"Text_z", "Label_z", "子导线间距 z(m):", false},
    {"Text_x", "Label_x", "跳线串位置 X(m):", false},
    {"Text_y", "Label_y", "内外挂点间距 Y(m):", false},
};
// The names are the keys of boxes_, through which input, writeFields and prefill find their box; a
// name changed here has to change there as well.
const BoxDef RightBoxes[] = {
    {"Text_g", "Label4", "每根导线分担的耐张串重 g(kN/m):", false},
    {"Text_s", "Label_S(0)", "横担两侧挂点间距 S(m):", false},
    {"Text_f", "Label_f", "设计跳线弛度 F(m):", false},
    {"Text_m", "Label_m", "跳线绝缘子串长 M(m):", false},
    {"Text_φ", "Label_φ", "跳线绝缘子串倾斜角 φ(度):", true},
};

// Builds names such as "Labelz(21)" from "Labelz" and 21. buildSketches gives the labels these
// names and setupOwn finds them again by the same rule.
QString member(const char* array, int index) { return QStringLiteral("%1(%2)").arg(QString::fromUtf8(array)).arg(index); }

}  // namespace

// ---- the sketches ---------------------------------------------------------------------------------

JumperFrontSketch::JumperFrontSketch(QWidget* parent, int member) : QWidget(parent), member_(member) {
    setObjectName(QStringLiteral("Picture图(%1)").arg(member));
}

void JumperFrontSketch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRectF r = drawSketchFrame(p, *this);
    const QColor ink = palette().color(QPalette::WindowText);
    // The tip of the arm, 40 pixels from the right edge, is the anchor for the rest of the
    // drawing. buildSketches repeats this 40 and the 0.62 of the bundle's height to place the
    // labels, so a shift here needs the same shift there.
    const double tipX = r.right() - 40;
    // The tower and its cross-arm.
    p.setPen(QPen(ink, 1.6));
    p.drawLine(QPointF(TowerX - 8, r.bottom() - 6), QPointF(TowerX - 4, ArmY - 10));
    p.drawLine(QPointF(TowerX + 8, r.bottom() - 6), QPointF(TowerX + 4, ArmY - 10));
    p.drawLine(QPointF(TowerX - 4, ArmY - 10), QPointF(tipX + 10, ArmY - 2));
    p.drawLine(QPointF(TowerX + 4, ArmY + 6), QPointF(tipX + 10, ArmY - 2));
    // The tension strings from the tip towards the bundle (two strings in 212).
    const QPointF centre(tipX, r.top() + r.height() * 0.62);
    p.setPen(QPen(ink, 1.2, Qt::DashLine));
    const int strings = member_ == 212 ? 2 : 1;
    for (int s = 0; s < strings; ++s) {
        // With two strings, the offsets of 13 pixels put them above the two sub-conductors of the
        // side-by-side pair; a lone string stays in the middle.
        const double dx = strings == 2 ? (s == 0 ? -13 : 13) : 0;
        p.drawLine(QPointF(tipX + dx, ArmY), QPointF(centre.x() + dx, centre.y() - 18));
    }
    // The sub-conductors.
    p.setPen(QPen(ink, 1.2));
    p.setBrush(palette().color(QPalette::Button));
    const std::vector<QPointF> bundle = bundleOf(member_);
    for (const QPointF& o : bundle) p.drawEllipse(centre + o, 4.5, 4.5);
    p.setBrush(Qt::NoBrush);
    // Dimension lines in blue.
    const QColor dim(0, 0, 160);
    p.setPen(QPen(dim, 1));
    p.setBrush(dim);
    // gap is the distance of a dimension line from the bundle. For a pair it counts from the
    // centre, giving centre.y() + 11; for four sub-conductors d comes on top, giving centre.y() +
    // 24, so that the line clears the outer circles.
    const double d = 13, gap = 11;
    auto horizontal = [&](double y) { drawDimensionArrows(p, QPointF(centre.x() - d, y), QPointF(centre.x() + d, y)); };
    auto vertical = [&](double x) { drawDimensionArrows(p, QPointF(x, centre.y() - d), QPointF(x, centre.y() + d)); };
    // The members 11 and 12 have a single conductor and so no spacing to mark; they fall to the
    // default.
    switch (member_) {
    case 211:
    case 212:
    case 22: horizontal(centre.y() + gap); break;
    case 31:
        vertical(centre.x() + gap);
        vertical(centre.x() - gap);
        break;
    case 32: vertical(centre.x() + gap); break;
    case 41:
        horizontal(centre.y() + d + gap);
        horizontal(centre.y() - d - gap);
        vertical(centre.x() + d + gap);
        vertical(centre.x() - d - gap);
        break;
    case 42:
        horizontal(centre.y() + d + gap);
        vertical(centre.x() + d + gap);
        break;
    default: break;
    }
    if (hasJumperString(member_)) {
        // The jumper string hangs from the arm inside the tip, inclined by φ, to the jumpers.
        const double hangX = tipX - 70;
        const QPointF top(hangX, ArmY + 4), bottom(hangX - 14, centre.y() + 8);
        p.setPen(QPen(ink, 1.2));
        p.setBrush(Qt::NoBrush);
        const int insulators = 6;
        for (int i = 0; i < insulators; ++i) {
            // The insulators sit in the middle of six equal parts of the string: t runs from
            // 0.5/6, about 0.08, to 5.5/6, about 0.92, which keeps them off both ends.
            const double t = (i + 0.5) / insulators;
            p.drawEllipse(top + (bottom - top) * t, 4, 2);
        }
        p.drawLine(top, bottom);
        if (member_ == 41) {
            // Four sub-conductors get a second jumper string, parallel to the first and 40 pixels
            // further in; that 40 is the distance marked as Y below.
            const QPointF top2(hangX - 40, ArmY + 4), bottom2(hangX - 54, centre.y() + 8);
            p.drawLine(top2, bottom2);
            for (int i = 0; i < insulators; ++i) p.drawEllipse(top2 + (bottom2 - top2) * ((i + 0.5) / insulators), 4, 2);
        }
        p.setPen(QPen(dim, 1));
        p.setBrush(dim);
        drawDimensionArrows(p, QPointF(hangX, ArmY + 12), QPointF(tipX, ArmY + 12));  // X
        p.setPen(QPen(dim, 1, Qt::DotLine));
        p.drawLine(top, QPointF(hangX, bottom.y()));  // the vertical of φ
        if (member_ == 41) {
            // Back to a solid pen, since the vertical just drawn left a dotted one; the brush for
            // the arrow heads is still set.
            p.setPen(QPen(dim, 1));
            drawDimensionArrows(p, QPointF(hangX - 40, ArmY + 12), QPointF(hangX, ArmY + 12));  // Y
        }
    }
}

JumperSideSketch::JumperSideSketch(QWidget* parent, bool twoSections) : QWidget(parent), two_(twoSections) {
    setObjectName(twoSections ? "Picture_双跳线" : "Picture_单跳线");
}

void JumperSideSketch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRectF r = drawSketchFrame(p, *this);
    const QColor ink = palette().color(QPalette::WindowText);
    const double midX = r.center().x();
    const double armY = r.top() + 22, planY = r.bottom() - 26;
    const double leftHang = midX - 60, rightHang = midX + 60;
    // The cross-arm seen from the side and the two tension strings running out to the spans.
    p.setPen(QPen(ink, 1.6));
    p.drawLine(QPointF(midX - 70, armY), QPointF(midX + 70, armY));
    p.drawLine(QPointF(midX, armY), QPointF(midX, planY - 30));
    p.setPen(QPen(ink, 1.2, Qt::DashLine));
    const QPointF leftEnd(leftHang - 70, armY + 18), rightEnd(rightHang + 70, armY + 18);
    p.drawLine(QPointF(leftHang, armY), leftEnd);
    p.drawLine(QPointF(rightHang, armY), rightEnd);
    p.setPen(QPen(ink, 1.4));
    p.drawLine(leftEnd, QPointF(r.left() + 4, armY + 28));
    p.drawLine(rightEnd, QPointF(r.right() - 4, armY + 28));
    // The jumper.
    p.setPen(QPen(QColor(200, 40, 40), 2));
    QPainterPath jumper;
    const double sag = 46;
    // The branches differ in when they draw: the one-section path is only built here and drawn
    // after the branch, with the red pen still set. The two-section path is drawn inside its
    // branch, because the pen then changes for the insulator string.
    if (!two_) {
        jumper.moveTo(leftEnd);
        // A quadratic curve reaches half the depth of its control point when both ends are level.
        // The control point 2 · 46 = 92 pixels below the ends therefore puts the lowest point 46
        // below them, just where the sag arrow ends.
        jumper.quadTo(QPointF(midX, leftEnd.y() + 2 * sag), rightEnd);
    } else {
        const QPointF clamp(midX, armY + sag + 4);
        jumper.moveTo(leftEnd);
        jumper.quadTo(QPointF((leftEnd.x() + clamp.x()) / 2, clamp.y() + 34), clamp);
        jumper.quadTo(QPointF((rightEnd.x() + clamp.x()) / 2, clamp.y() + 34), rightEnd);
        p.drawPath(jumper);
        p.setPen(QPen(ink, 1.2));
        p.drawLine(QPointF(midX, armY), clamp);
        // Five insulators in four equal steps. The clamp lies 50 below the arm, so the step is (50
        // − 12) / 4 = 9.5 and they run from 8 to 46 below the arm, the last one 4 above the clamp.
        for (int i = 0; i < 5; ++i) p.drawEllipse(QPointF(midX, armY + 8 + i * (clamp.y() - armY - 12) / 4), 4, 2);
    }
    if (!two_) p.drawPath(jumper);
    // The sag marks.
    const QColor dim(0, 0, 160);
    p.setPen(QPen(dim, 1));
    p.setBrush(dim);
    if (!two_) {
        drawDimensionArrows(p, QPointF(midX + 12, leftEnd.y()), QPointF(midX + 12, leftEnd.y() + sag));
    } else {
        const double lx = (leftEnd.x() + midX) / 2, rx = (rightEnd.x() + midX) / 2;
        // The arrow measures the sag from the chord, not from an end. The string end is 18 and the
        // clamp 50 below the arm, so the middle of the chord is at 34; with the control point at
        // 84 the curve passes (18 + 2 · 84 + 50) / 4 = 59 there, close to the arrow's end at 60.
        drawDimensionArrows(p, QPointF(lx, armY + 34), QPointF(lx, armY + 34 + 26));
        drawDimensionArrows(p, QPointF(rx, armY + 34), QPointF(rx, armY + 34 + 26));
    }
    // The plan of the cross-arm with the distance S between the hanging points.
    p.setPen(QPen(ink, 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(midX - 70, planY - 6, 140, 12));
    p.drawEllipse(QPointF(leftHang, planY), 2.5, 2.5);
    p.drawEllipse(QPointF(rightHang, planY), 2.5, 2.5);
    p.setPen(QPen(dim, 1));
    p.setBrush(dim);
    drawDimensionArrows(p, QPointF(leftHang, planY + 14), QPointF(rightHang, planY + 14));
}

// ---- the window ---------------------------------------------------------------------------------

JumperWindow::JumperWindow(AppState& state, MainWindowLink& main)
    : CalcWindow(state, main, [] {
          // The base class takes the finished specification in its constructor, so the changes to
          // it are made in a lambda called on the spot.
          WindowSpec s = tracedWindowSpec("FormN4", "一段或二段型跳线的长度计算", HelpContextId);
          s.duplicateIdentifierText = "不能有重复编号";
          s.heightTwips = 9060;
          return s;
      }()) {}

JumperWindow::~JumperWindow() = default;

ui::GridCellEditor* JumperWindow::editor() const { return gridEditor(grid_); }
OptionGroup* JumperWindow::options(const QString& name) const {
    // Gives null for an unknown name. setDefaults and prefill use the result without a test, so
    // the names there must be those entered by setupOwn.
    const auto it = groups_.find(name);
    return it == groups_.end() ? nullptr : it->second;
}
InputBox* JumperWindow::box(const QString& name) const {
    // Gives null for a name that is not in LeftBoxes or RightBoxes. Callers such as input and
    // layoutBoxes dereference at once, so they depend on setupOwn having run and on names spelt
    // alike.
    const auto it = boxes_.find(name);
    return it == boxes_.end() ? nullptr : it->second;
}
QWidget* JumperWindow::frontSketch(int m) const {
    const auto it = front_.find(m);
    return it == front_.end() ? nullptr : it->second;
}

// Builds the widgets in an order that matters: the sketches and their labels come before the boxes
// are bound to them, since the binding finds the labels by name. Nothing here chooses an option;
// that is left to setDefaults and prefill.
void JumperWindow::setupOwn() {
    // The identifier and the help button at the top left, everything else below them; the
    // commands stand at the right, level with the option frames.
    placeCommands(9480, 120);
    place(identifierLabel(), 540, 165, 600, 300);
    place(identifierBox(), 1140, 120, 1800, 330);
    if (helpPicture()) {
        helpPicture()->setParent(this);
        helpPicture()->move(px(120), px(120));
        helpPicture()->show();
    }
    place(commandPanel(), 9480, Below, 2400, 4200);

    // ---- the option groups, in a row along the top ------------------------------------------
    struct GroupDef {
        const char* frame;
        const char* title;
        const char* name;
        QStringList captions;
        QString* value;
        int left, width;
    };
    // Each row ties a group to the member that takes its choice. The captions are themselves the
    // stored values, compared as text elsewhere and written to the record, so rewording one alters
    // the logic as well as the screen.
    const GroupDef defs[] = {
        {"Frame_跳线根数", "分裂子导线根数", "Option_跳线数", {"1", "2", "4"}, &SubConductorCount, 120, 2400},
        {"Frame4", "是否分两段", "Option_跳线串", {"是", "否"}, &TwoSections, 2620, 1900},
        {"Frame_双跳线位置", "双分裂子导线相对位置", "Option_双跳线位置", {"水平", "垂直"}, &PairArrangement, 4620, 2500},
        {"Frame_耐张串数", "耐张串数", "Option_耐张串数", {"1", "2"}, &TensionStringCount, 7220, 2080},
    };
    for (const GroupDef& d : defs) {
        auto* frame = new QGroupBox(d.title, this);
        frame->setObjectName(d.frame);
        place(frame, d.left, Below, d.width, 680);
        // The pointer is copied out of the table because the callback outlives defs, which is
        // local. What it points to is a member of the window and stays valid.
        QString* value = d.value;
        OptionGroup* g = nullptr;
        const bool count = QString(d.name) == "Option_跳线数";
        // The callback looks its group up by name at the time of the click, because g has no value
        // yet while addOptions runs. The group must be in groups_ by the first choice, or at()
        // throws.
        g = addOptions(d.name, d.captions, [this, value, count, name = QString(d.name)](int index) {
            OptionGroup* group = groups_.at(name);
            *value = group->button(index)->text();
            // The arrangement frame makes sense for a pair alone. pairFrame_ is set in a later
            // turn of this loop, so no choice may be made before the loop has ended.
            if (count) pairFrame_->setVisible(*value == "2");
            ChangeForm();
        });
        groups_[d.name] = g;
        // Shares the frame's width among the buttons. For the count group it is (2400 − 240) / 3 =
        // 720, so the buttons start at 160, 880 and 1600 and are 680 wide.
        const int step = (d.width - 240) / static_cast<int>(d.captions.size());
        for (int i = 1; i <= g->count(); ++i) {
            // The buttons move into the frame first, so that the positions given next count from
            // the frame's corner and they hide along with it.
            g->button(i)->setParent(frame);
            place(g->button(i), 160 + (i - 1) * step, 270, step - 40, 300);
        }
        if (QString(d.frame) == "Frame_双跳线位置") pairFrame_ = frame;
        if (QString(d.frame) == "Frame_耐张串数") stringsFrame_ = frame;
    }
    // The group 1 and 4 buttons are indexed 1, 2 and 4 in the design; the captions are the values.

    buildSketches();

    // ---- the grid of the two sides -----------------------------------------------------------------
    grid_ = addGrid("MSFlexGrid1", CellMaxLength);
    // Four rows: captions, symbols, left side, right side. The column count is provisional, as
    // layoutGrid sets it anew for the chosen layout.
    grid_->setRows(4);
    grid_->setCols(7);
    // Row 1 holds the symbols: no click or key reaches it.
    grid_->viewport()->installEventFilter(this);
    // The cell editor is watched as well, for the Up key in the first data row; eventFilter tells
    // the two watched objects apart.
    editor()->installEventFilter(this);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    place(grid_, 120, Below + 3200, 9240, 1720);

    // ---- the height rows ------------------------------------------------------------------------
    const auto heightRow = [&](const char* label, const char* caption, const char* picture, const char* name,
                               QString* value, int top) {
        place(addLabel(caption, label), 120, top + 30, 3400, 300);
        auto* pic = new QWidget(this);
        pic->setObjectName(picture);
        place(pic, 3560, top, 2400, 330);
        // Storing the choice is enough here, without ChangeForm: the height relation enters
        // neither the layout code nor the choice of boxes and columns.
        OptionGroup* g = addOptions(name, {jp::Higher, jp::Lower}, [this, value, n = QString(name)](int index) {
            *value = groups_.at(n)->button(index)->text();
        });
        groups_[name] = g;
        for (int i = 1; i <= 2; ++i) {
            g->button(i)->setParent(pic);
            place(g->button(i), (i - 1) * 1100, 0, 1000, 330);
        }
    };
    heightRow("Label2", "本塔悬挂点相对于左侧杆塔高低:", "Picture左高低", "Option_左高低", &LeftHeightRelation, Below + 5000);
    heightRow("Label3", "本塔悬挂点相对于右侧杆塔高低:", "Picture右高低", "Option_右高低", &RightHeightRelation, Below + 5360);

    // ---- the input boxes, two columns -------------------------------------------------------------
    const auto column = [&](const BoxDef* defs, int n, int captionLeft, int captionWidth) {
        int top = Below + 5820;
        for (int i = 0; i < n; ++i, top += 420) {
            QLabel* l = addLabel(defs[i].caption, defs[i].label);
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            place(l, captionLeft, top, captionWidth, 330);
            InputBox* b = addInput(defs[i].name, BoxMaxLength, false, defs[i].radians);
            place(b, captionLeft + captionWidth + 60, top, 900, 330);
            boxes_[defs[i].name] = b;
            // showBox hides the caption together with its box through this map, and its at()
            // throws for a box that was not entered.
            captions_[b] = l;
        }
    };
    // The tab order is w, β, z, X, Y, then g, S, F, M, φ: the left column first.
    column(LeftBoxes, 5, 120, 2200);
    column(RightBoxes, 5, 3300, 3000);

    // The labels on the sketches light up with their boxes.
    auto labels = [&](const char* array, std::initializer_list<int> indexes) {
        // Turns indexes into the labels made by buildSketches. An index without a label is passed
        // over silently, so a mistyped number shows up merely as a label that does not light up.
        QList<QLabel*> l;
        for (int i : indexes)
            if (auto* label = findChild<QLabel*>(member(array, i))) l << label;
        return l;
    };
    bindSketchLabels(box("Text_z"), labels("Labelz", {21, 22, 31, 321, 322, 411, 412, 421, 422, 423}));
    bindSketchLabels(box("Text_x"), labels("Labelx", {12, 21, 22, 32, 42}));
    bindSketchLabels(box("Text_y"), labels("Labely", {42}));
    bindSketchLabels(box("Text_s"), labels("Labels", {0, 1}));
    bindSketchLabels(box("Text_f"), {findChild<QLabel*>("Label_F单")});
    bindSketchLabels(box("Text_m"), labels("Labelm", {12, 21, 22, 32, 42}));
    bindSketchLabels(box("Text_φ"), labels("Labelφ", {12, 21, 22, 32, 42}));

    // ---- the results -----------------------------------------------------------------------------
    list_ = newResultList(this, "List1");
    place(list_, 7260, Below + 5000, 4590, 3260);
}

void JumperWindow::buildSketches() {
    const int frontLeft = 120, frontTop = Below + 780, frontWidth = 3900, height = 2320;
    // The nine front views are stacked on the same spot; ChangeForm shows one and hides the
    // others.
    for (int m : FrontMembers) {
        auto* s = new JumperFrontSketch(this, m);
        place(s, frontLeft, frontTop, frontWidth, height);
        front_[m] = s;
    }
    // The symbols of each member, at their dimension lines (pixels of the sketch).
    const double w = px(frontWidth), h = px(height);
    // The geometry of JumperFrontSketch::paintEvent once more, in the pixels of the sketch: tip,
    // hanging point and height of the bundle. The labels are separate widgets, so they stay beside
    // their lines only while both places agree.
    const double tipX = w - 40, hangX = tipX - 70, cy = h * 0.62;
    struct Mark {
        const char* array;
        int index;
        const char* text;
        QPointF at;
    };
    const double d = 13, gap = 11;
    // Placed from the arrows in paintEvent: X and Y have their arrows at ArmY + 12 and their
    // letters 10 pixels lower, in the middle of the span. For Y that span runs from hangX − 40 to
    // hangX, hence hangX − 20.
    const QPointF xAt((hangX + tipX) / 2, ArmY + 22), mAt(hangX + 8, ArmY + 40), phiAt(hangX - 9, cy - 4),
        yAt(hangX - 20, ArmY + 22);
    const QPointF below(tipX, cy + gap + 9), right(tipX + gap + 8, cy), left(tipX - gap - 8, cy);
    // As for the pair, but further out by d: the lower letter moves from cy + 11 + 9 = cy + 20 to
    // cy + 13 + 11 + 9 = cy + 33.
    const QPointF below4(tipX, cy + d + gap + 9), above4(tipX, cy - d - gap - 9), right4(tipX + d + gap + 8, cy),
        left4(tipX - d - gap - 8, cy);
    // The first number is the member, the index in a mark is part of the label's name, and the two
    // need not agree: member 31 carries Labelx(32), while member 32 carries Labelz(31). The lists
    // in setupOwn go by the label's index. Members 12 and 22 have no entry, as their layouts show
    // none of the boxes z, X, M, φ and Y.
    const std::vector<std::pair<int, std::vector<Mark>>> marks = {
        {11, {{"Labelx", 12, "X", xAt}, {"Labelm", 12, "M", mAt}, {"Labelφ", 12, "φ", phiAt}}},
        {211, {{"Labelφ", 21, "φ", phiAt}, {"Labelm", 21, "M", mAt}, {"Labelx", 21, "X", xAt}, {"Labelz", 21, "z", below}}},
        {212, {{"Labelz", 22, "z", below}, {"Labelx", 22, "X", xAt}, {"Labelm", 22, "M", mAt}, {"Labelφ", 22, "φ", phiAt}}},
        {31,
         {{"Labelz", 322, "z", right},
          {"Labelz", 321, "z", left},
          {"Labelx", 32, "X", xAt},
          {"Labelm", 32, "M", mAt},
          {"Labelφ", 32, "φ", phiAt}}},
        {32, {{"Labelz", 31, "z", right}}},
        {41,
         {{"Labelz", 0, "z", below4},
          {"Labelz", 421, "z", right4},
          {"Labelz", 422, "z", left4},
          {"Labelz", 423, "z", above4},
          {"Labelφ", 42, "φ", phiAt},
          {"Labelm", 42, "M", mAt},
          {"Labelx", 42, "X", xAt},
          {"Labely", 42, "Y", yAt}}},
        {42, {{"Labelz", 411, "z", below4}, {"Labelz", 412, "z", right4}}},
    };
    for (const auto& [m, list] : marks)
        for (const Mark& k : list)
            putOnSketch(addSketchLabel(member(k.array, k.index), QString::fromUtf8(k.text)), front_.at(m), k.at);

    // The side views.
    const int sideLeft = 4120, sideWidth = 5240;
    // Both side views share one place too; ChangeForm shows the one that fits the number of
    // sections.
    single_ = new JumperSideSketch(this, false);
    double_ = new JumperSideSketch(this, true);
    place(single_, sideLeft, frontTop, sideWidth, height);
    place(double_, sideLeft, frontTop, sideWidth, height);
    const double sw = px(sideWidth), sh = px(height), mid = sw / 2;
    auto mark = [&](QWidget* on, const QString& name, const QString& text, QPointF at) {
        putOnSketch(addSketchLabel(name, text), on, at);
    };
    const double armY = 23;
    // Halfway along the sag arrow: the string ends lie 18 below the arm and the sag is 46, of
    // which 23 is half. The letter stands 12 pixels to the right of the arrow.
    mark(single_, "Label_F单", "F", QPointF(mid + 24, armY + 18 + 23));
    mark(single_, "Labels(1)", "S", QPointF(mid, sh - 26 - 18));
    // Beside the arrow of the left section: the string end is 130 left of the middle, so the arrow
    // is at mid − 65, and armY + 47 is the middle of its run from 34 to 60.
    mark(double_, "Labelf", "f", QPointF((mid - 130 + mid) / 2 + 10, armY + 47));
    mark(double_, "Labels(0)", "S", QPointF(mid, sh - 26 - 18));
}

// ---- ChangeForm ----------------------------------------------------------------------------------

void JumperWindow::showBox(InputBox* b, bool shown) {
    b->setVisible(shown);
    if (QLabel* l = captions_.at(b)) l->setVisible(shown);
    // A hidden box loses its text, so that no value of an earlier layout stays behind unseen. The
    // price is that switching the layout away and back leaves the box empty, and that texts must
    // be filled in after the options.
    if (!shown) b->setText(QString());
}

void JumperWindow::ChangeForm() {
    // The code comes first, because the steps below read it; the code in force until now is handed
    // over as well.
    JumperLayout = jp::LayoutOf(s8(SubConductorCount), s8(TwoSections), s8(PairArrangement), JumperLayout);
    // The front view: the member of the layout alone is seen.
    auto front = [&](int m) {
        // An unknown member leaves the present view alone instead of hiding them all.
        if (!front_.count(m)) return;
        for (auto& [k, s] : front_) s->setVisible(k == m);
        front_.at(m)->raise();
    };
    // Code 0 has no view to show, and 21 needs the number of tension strings to decide and is
    // dealt with below.
    if (JumperLayout != 0 && JumperLayout != 21) front(JumperLayout);
    const bool two = TwoSections == jp::Yes;
    double_->setVisible(two);
    single_->setVisible(!two);
    if (JumperLayout == 21) {
        stringsFrame_->setVisible(true);
        // Anything but "2", an unset count included, gives the view with one string.
        front(TensionStringCount == "2" ? 212 : 211);
    } else {
        stringsFrame_->setVisible(false);
    }
    layoutBoxes();
    layoutGrid();
}

void JumperWindow::layoutBoxes() {
    const bool two = TwoSections == jp::Yes;
    const bool one = SubConductorCount == "1";
    if (two) {
        showBox(box("Text_f"), false);
        showBox(box("Text_m"), true);
        showBox(box("Text_φ"), true);
        showBox(box("Text_x"), true);
        showBox(box("Text_z"), !one);
        // With two sections Y is asked for when the count is neither "1" nor "2", which among the
        // offered choices means "4".
        showBox(box("Text_y"), !(one || SubConductorCount == "2"));
    } else {
        showBox(box("Text_f"), true);
        showBox(box("Text_m"), false);
        showBox(box("Text_φ"), false);
        showBox(box("Text_x"), false);
        showBox(box("Text_y"), false);
        // With one section z is asked for with a pair one above the other and with four
        // sub-conductors (layouts 32 and 42), but not with a single conductor or a side-by-side
        // pair (12 and 22).
        showBox(box("Text_z"), !(one || (SubConductorCount == "2" && PairArrangement == jp::Side)));
    }
}

void JumperWindow::layoutGrid() {
    ui::FlexGrid* g = grid_;
    // An open editor is closed first, while the cell it belongs to still exists; the column count
    // may shrink below.
    if (ui::GridCellEditor* e = editor()) e->writeBackAndClose();
    for (int r = 2; r < g->rows(); ++r) g->setRowHeightTwips(r, DataRowTwips);
    // The merged headings of the former layout go before new ones are set, or they would lie
    // across columns that now have captions of their own.
    g->clearSpans();
    g->setText(0, 0, "名称");
    const std::vector<jp::GridColumn> columns = jp::GridColumns(s8(SubConductorCount), TwoSections == jp::Yes);
    // Without columns for the chosen count the grid keeps the ones it has.
    if (!columns.empty()) {
        g->setCols(static_cast<int>(columns.size()));
        for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
            g->setColWidthTwips(c, columns[c].widthTwips);
            g->setText(0, c, q(columns[c].caption));
        }
    }
    // Row 0 merged: the equal captions of the tension-string columns read as one heading.
    int c = 1;
    // Finds runs of equal neighbouring captions. If columns 1 to 4 read the same, end stops at 4,
    // one cell is spread over four columns and the search goes on at 5; a caption that stands
    // alone gets no span.
    while (c < g->cols()) {
        int end = c;
        while (end + 1 < g->cols() && g->text(0, end + 1) == g->text(0, c)) ++end;
        if (end > c) g->setSpan(0, c, 1, end - c + 1);
        c = end + 1;
    }
    // Every caption shows whole: the tension strings' within their columns, the span, height,
    // tension and sag captions each in its own.
    for (int k = 1; k <= jp::StringColumns(JumperLayout) && k < g->cols(); ++k) g->widenToTexts(k);
    // The width here can grow but not shrink: it is the larger of the table's width and the
    // caption's own width plus 12 pixels.
    for (int k = jp::StringColumns(JumperLayout) + 1; k < g->cols(); ++k)
        g->setColumnWidth(k, std::max(g->columnWidth(k), g->fontMetrics().horizontalAdvance(g->text(0, k)) + 12));
    g->setText(1, 0, "代号");
    const std::vector<std::string> symbols = jp::GridSymbols(JumperLayout);
    for (int k = 1; k < g->cols(); ++k) {
        // The symbol list counts column 0 too, so its index is the grid column. The test guards
        // against a list shorter than the grid, such as one for a layout without symbols.
        if (k < static_cast<int>(symbols.size())) g->setText(1, k, q(symbols[k]));
        // Drawn as the fixed row above it and never made current.
        if (QTableWidgetItem* it = g->item(1, k)) {
            // Without flags the cell can be neither selected nor edited; the colours are then set
            // by hand to match a heading.
            it->setFlags(Qt::NoItemFlags);
            it->setBackground(g->palette().brush(QPalette::Button));
            it->setForeground(g->palette().brush(QPalette::ButtonText));
        }
    }
    g->setText(2, 0, "左侧");
    g->setText(3, 0, "右侧");
    for (int r = 0; r < g->rows(); ++r)
        for (int k = 0; k < g->cols(); ++k)
            if (QTableWidgetItem* it = g->item(r, k)) it->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Puts the current cell on the first entry of the left side, off the heading rows and inside
    // the new column range.
    g->setCurrentCell(2, 1);
}

bool JumperWindow::eventFilter(QObject* watched, QEvent* event) {
    if (grid_ && watched == grid_->viewport() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        // The viewport is the watched object, so the event's position is already in the
        // coordinates that indexAt expects.
        const QModelIndex at = grid_->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        // Returning true swallows the click on the captions and symbols. A click on the empty area
        // beside the cells has no valid index and passes on.
        if (at.isValid() && at.row() < 2) return true;
    }
    if (ui::GridCellEditor* e = editor(); e && watched == e && event->type() == QEvent::KeyPress &&
                                          static_cast<QKeyEvent*>(event)->key() == Qt::Key_Up && e->editRow() <= 2) {
        // The first data row: the arrow cannot move, and clears as any other key.
        Clear();
        return true;
    }
    return CalcWindow::eventFilter(watched, event);
}

// ---- the results -----------------------------------------------------------------------------------

void JumperWindow::clearOwn() {
    // The list is the last widget setupOwn makes, hence the test. Only the display is emptied; the
    // numbers in lengths remain until they are overwritten.
    if (list_) clearListColumns(list_);
}

void JumperWindow::ShowJumperLengths() {
    const jp::ResultList r = jp::JumperLengthList(JumperLayout, lengths);
    clearListColumns(list_);
    // A layout without a result list leaves the list cleared, so old rows do not linger.
    if (r.headings.empty()) return;
    QStringList headings;
    for (const std::string& h : r.headings) headings << q(h);
    setListColumns(list_, headings, r.widthsTwips);
    for (const std::vector<std::string>& row : r.rows) {
        QStringList cells;
        for (const std::string& s : row) cells << q(s);
        // The list takes ownership of the new item.
        list_->addTopLevelItem(new QTreeWidgetItem(cells));
    }
}

// ---- the calculation -------------------------------------------------------------------------------

jp::Input JumperWindow::input() const {
    jp::Input in;
    in.subConductorCount = s8(SubConductorCount);
    in.twoSections = s8(TwoSections);
    in.pairArrangement = s8(PairArrangement);
    in.tensionStringCount = s8(TensionStringCount);
    in.leftRelation = s8(LeftHeightRelation);
    in.rightRelation = s8(RightHeightRelation);
    in.layout = JumperLayout;
    in.w = box("Text_w")->value();
    in.g = box("Text_g")->value();
    in.beta = box("Text_β")->value();
    in.S = box("Text_s")->value();
    in.z = box("Text_z")->value();
    in.X = box("Text_x")->value();
    in.Y = box("Text_y")->value();
    in.M = box("Text_m")->value();
    in.phi = box("Text_φ")->value();
    in.F = box("Text_f")->value();
    // Passed separately, since the numeric value alone cannot tell an empty box from an angle
    // entered as 0.
    in.betaEmpty = box("Text_β")->text().isEmpty();
    in.phiEmpty = box("Text_φ")->text().isEmpty();
    // isHidden reflects what showBox set. isVisible would also be false while the window itself is
    // not on the screen, and would then report the boxes as not shown.
    in.zShown = !box("Text_z")->isHidden();
    in.xShown = !box("Text_x")->isHidden();
    in.yShown = !box("Text_y")->isHidden();
    in.mShown = !box("Text_m")->isHidden();
    in.phiShown = !box("Text_φ")->isHidden();
    in.fShown = !box("Text_f")->isHidden();
    // Column 0 holds the row titles, so grid column c becomes element c − 1 of the row.
    for (int c = 1; c < grid_->cols(); ++c) {
        in.left.push_back(s8(grid_->text(2, c)));
        in.right.push_back(s8(grid_->text(3, c)));
    }
    return in;
}

bool JumperWindow::validate() {
    // Text still in the cell editor has to reach the grid before input reads it, or the check
    // would judge the old content.
    if (ui::GridCellEditor* e = editor()) e->writeBackAndClose();
    if (const std::optional<CalcFailure> f = jp::Check(input())) {
        // A failure in the grid carries its row and column, so the message is shown first and the
        // cell in question then made current. Failures that name something else go through
        // showFailure.
        if (f->focus == jp::GridName) {
            showMessage(this, q(f->message), q(f->title), f->style);
            grid_->setCurrentCell(f->row, f->column);
            grid_->setFocus(Qt::OtherFocusReason);
        } else {
            showFailure(*f);
        }
        return false;
    }
    return true;
}

void JumperWindow::compute() {
    // Taken before the current cell is moved below, so the calculation works on the widgets as
    // they stand at this point.
    const jp::Input in = input();
    // The calculation reads the cells up to the last of the right side.
    if (grid_->cols() > 1) grid_->setCurrentCell(3, grid_->cols() - 1);
    // Fills lengths in place. An arithmetic fault leaves by exception: the list is then not
    // refreshed, while the lengths found before the fault stay in the member. An empty trace item
    // stands for a line break.
    jp::Calculate(in, lengths, [this](const std::string& item) {
        if (item.empty())
            AppendLineBreak();
        else
            AppendDebug(q(item));
    });
    ShowJumperLengths();
}

// ---- the record --------------------------------------------------------------------------------------

void JumperWindow::writeFields(db::Recordset& rs) {
    // An empty text is stored as null, so the record tells a missing entry from a written one.
    const auto shown = [&](const char* field, const QString& text) {
        if (text.isEmpty())
            putNull(rs, field);
        else
            putText(rs, field, text);
    };
    const auto ifShown = [&](const char* field, const char* name) {
        InputBox* b = box(name);
        // A hidden box counts as empty, so that a quantity the layout does not use is stored as
        // null.
        shown(field, b->isHidden() ? QString() : b->text());
    };
    shown("分裂子导线根数", SubConductorCount);
    shown("是否分两段跳线", TwoSections);
    // The arrangement and the number of strings keep their last choice in the window even when
    // they do not apply, so they are stored just where they count: the first for a pair, the
    // second for layout 21.
    shown("双分裂子导线相对位置", SubConductorCount == "2" ? PairArrangement : QString());
    shown("耐张串数", JumperLayout == 21 ? TensionStringCount : QString());
    shown("导线每米重 w(N/m)", box("Text_w")->text());
    shown("每根导线分担的耐张串重 g(kN/m)", box("Text_g")->text());
    shown("本塔悬挂点相对于左侧杆塔高低", LeftHeightRelation);
    shown("本塔悬挂点相对于右侧杆塔高低", RightHeightRelation);
    shown("线路转角 β(度)", box("Text_β")->text());
    shown("横担两侧挂点间距 S(m)", box("Text_s")->text());
    ifShown("子导线间距 z(m)", "Text_z");
    ifShown("跳线串位置 X(m)", "Text_x");
    ifShown("内外挂点间距 Y(m)", "Text_y");
    ifShown("跳线绝缘子串长 M(m)", "Text_m");
    ifShown("跳线绝缘子串倾斜角 φ(度)", "Text_φ");
    // A two-section jumper has no one design sag: the field is emptied, so that an edited record
    // keeps no sag of an earlier one-section calculation.
    shown("设计跳线弛度(m)", TwoSections == jp::No ? box("Text_f")->text() : QString());
    // Emptied first and then filled for the present layout. Without this, a record edited from
    // four sub-conductors to one would keep cell values of the earlier layout.
    for (const std::string& f : jp::AllStringAndSpanFields()) putNull(rs, q(f));
    for (int row = 2; row <= 3; ++row) {
        const std::vector<std::string> fields = jp::GridFields(JumperLayout, row);
        // The field list starts with grid column 1, hence c − 1; the second bound keeps the loop
        // inside the grid if the two lengths differ.
        for (int c = 1; c <= static_cast<int>(fields.size()) && c < grid_->cols(); ++c)
            shown(fields[c - 1].c_str(), grid_->text(row, c));
    }
    // The same clearing for the results. They are then stored as text with three decimals, 12.5 as
    // "12.500", so a record read back yields lengths of that precision.
    for (const std::string& f : jp::AllResultFields()) putNull(rs, q(f));
    for (const jp::ResultField& f : jp::ResultFields(JumperLayout))
        putText(rs, q(f.name), q(common::FormatPattern(f.of(lengths), "###0.000")));
}

void JumperWindow::setDefaults() {
    // Together the defaults give layout 41: four sub-conductors in two sections. The arrangement
    // and the string count do not matter there, but are set so that a later change to a pair finds
    // a choice made.
    tryStep([&] { options("Option_跳线串")->choose(jp::Yes); });
    tryStep([&] { options("Option_跳线数")->choose("4"); });
    tryStep([&] { options("Option_双跳线位置")->choose(jp::Side); });
    tryStep([&] { options("Option_耐张串数")->choose("1"); });
}

// Works from the options to the boxes, then the grid and at last the results. Choosing an option
// can hide boxes and thereby empty them, and can rebuild the grid, so texts put in earlier could
// be lost.
void JumperWindow::prefill(db::Recordset& rs) {
    tryStep([&] {
        SubConductorCount = fieldText(rs, "分裂子导线根数");
        options("Option_跳线数")->choose(SubConductorCount);
    });
    tryStep([&] {
        if (SubConductorCount == "2") {
            PairArrangement = fieldText(rs, "双分裂子导线相对位置");
            // An arrangement other than 水平, an empty field included, is taken as 垂直; below, a
            // count other than "2" falls back to 水平.
            options("Option_双跳线位置")->choose(PairArrangement == jp::Side ? jp::Side : jp::Above);
        } else {
            options("Option_双跳线位置")->choose(jp::Side);
        }
    });
    tryStep([&] {
        TwoSections = fieldText(rs, "是否分两段跳线");
        // An answer other than 是 counts as one section.
        options("Option_跳线串")->choose(TwoSections == jp::Yes ? jp::Yes : jp::No);
    });
    tryStep([&] {
        TensionStringCount = fieldText(rs, "耐张串数");
        options("Option_耐张串数")->choose(TensionStringCount == "2" ? "2" : "1");
    });
    tryStep([&] { box("Text_w")->setText(fieldText(rs, "导线每米重 w(N/m)")); });
    tryStep([&] { box("Text_g")->setText(fieldText(rs, "每根导线分担的耐张串重 g(kN/m)")); });
    tryStep([&] {
        LeftHeightRelation = fieldText(rs, "本塔悬挂点相对于左侧杆塔高低");
        RightHeightRelation = fieldText(rs, "本塔悬挂点相对于右侧杆塔高低");
        const QString right = RightHeightRelation;
        // Anything but 较低 is taken as 较高, an empty field too.
        options("Option_左高低")->choose(LeftHeightRelation == jp::Lower ? jp::Lower : jp::Higher);
        options("Option_右高低")->choose(right == jp::Lower ? jp::Lower : jp::Higher);
    });
    tryStep([&] { box("Text_β")->setText(fieldText(rs, "线路转角 β(度)")); });
    tryStep([&] { box("Text_s")->setText(fieldText(rs, "横担两侧挂点间距 S(m)")); });
    // Read at this point because the choices above determine the layout; the fields to fetch
    // depend on it.
    const int L = JumperLayout;
    // The layouts in which layoutBoxes shows z: the two-section ones except the single conductor,
    // and 32 and 42 of the one-section ones.
    if (L == 21 || L == 31 || L == 32 || L == 41 || L == 42)
        tryStep([&] { box("Text_z")->setText(fieldText(rs, "子导线间距 z(m)")); });
    if (jp::IsTwoSection(L)) {
        tryStep([&] { box("Text_x")->setText(fieldText(rs, "跳线串位置 X(m)")); });
        tryStep([&] { box("Text_m")->setText(fieldText(rs, "跳线绝缘子串长 M(m)")); });
        tryStep([&] { box("Text_φ")->setText(fieldText(rs, "跳线绝缘子串倾斜角 φ(度)")); });
    }
    if (L == 21 || L == 41) tryStep([&] { box("Text_y")->setText(fieldText(rs, "内外挂点间距 Y(m)")); });
    if (TwoSections == jp::No) tryStep([&] { box("Text_f")->setText(fieldText(rs, "设计跳线弛度(m)")); });
    // Uses the same field names as writeFields, so column c of a row returns to the cell it was
    // saved from.
    for (int row = 2; row <= 3; ++row) {
        const std::vector<std::string> fields = jp::GridFields(L, row);
        for (int c = 1; c <= static_cast<int>(fields.size()); ++c)
            tryStep([&] { editor()->putAsLeft(row, c, fieldText(rs, q(fields[c - 1]))); });
    }
    // The results after every input, so that no later Clear takes them; an empty field reads 0.
    for (const jp::ResultField& f : jp::ResultFields(L))
        tryStep([&] { f.of(lengths) = NumberOrZero(fieldText(rs, q(f.name))); });
    // Shows the stored results without a new calculation.
    tryStep([&] { ShowJumperLengths(); });
}

// Registered under the same name that the constructor puts into the window's specification.
void registerJumperWindow() { registerCalcWindow("FormN4", calcWindowFactory<JumperWindow>()); }

}  // namespace kesta::calc::n
