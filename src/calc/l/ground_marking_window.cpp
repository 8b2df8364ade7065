/*
 * Guides the user through three input pages, calculates how far each sub-conductor's length must
 * be adjusted, and stores or reloads the run as a database record. Click handlers copy choices
 * into members such as s校核, s地形, s分裂 and w; the page checks, inputs() and writeFields read those
 * members, so a handler must have run before its choice counts. Boxes are found by object name,
 * which makes the names given in setupOwn keys for everything after it. "下一步" checks the page on
 * view before turning it; compute then passes inputs() to gm::Calculate and writes the result
 * boxes that writeFields stores.
 */
#include "calc/l/ground_marking_window.h"

#include "calc/framework/wire_load.h"

#include <QEvent>
#include <QGroupBox>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "calc/l/l_windows_ground_marking.h"
#include "calc/l/length_adjustment_window.h"
#include "platform/numbers/number_text.h"
#include "platform/ui/masked_angle_box.h"
#include "session/app_state.h"

namespace kesta::calc::l {

namespace gm = ground_marking;

namespace {

// Title for an absent entry, and also for an X挂A or X挂B that reaches the obstacle distance.
const char* const Missing = "缺少参数";
// Title for a B coordinate that lies above its A counterpart.
const char* const WrongOrder = "错误参数";

WindowSpec groundMarkingSpec() {
    WindowSpec s = tracedWindowSpec("FormL6", "地面画印紧线法施工计算", 1170);
    // Each group of the trace ends with a carriage return alone.
    s.traceCutsAtNul = true;
    return s;
}

// drawSketch tests for the first two kinds by name and treats any other as a tower plan, so a
// further span diagram must be added to that test.
enum class Sketch { Obstacle, Flat, Anticlockwise, Clockwise };

// The fixed diagrams of the pages: the span with its obstacle or flat ground, and the operating
// tower's plan for either turning direction.
QPixmap drawSketch(Sketch kind, int width, int height) {
    QPixmap pm(width, height);
    // A new QPixmap has undefined contents, so it is filled before anything is painted.
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    // A one-pixel pen draws a rectangle one pixel wider and higher than its size; without the
    // subtraction the right and bottom edges would fall outside the pixmap.
    p.drawRect(0, 0, width - 1, height - 1);
    QFont f = p.font();
    f.setPixelSize(11);
    p.setFont(f);
    if (kind == Sketch::Obstacle || kind == Sketch::Flat) {
        const int ground = height - 30;
        p.drawLine(10, ground, width - 10, ground);
        const int left = 40, right = width - 40;
        // Pixel rows count downwards, so 25 puts the straight-line tower's top above the corner
        // tower's at 40. The picture is fixed and does not follow the 较低/较高 choice.
        const int topLeft = 40, topRight = 25;
        p.drawLine(left, ground, left, topLeft);
        p.drawLine(right, ground, right, topRight);
        p.drawText(left - 25, ground + 18, "转角塔");
        p.drawText(right - 25, ground + 18, "直线塔");
        const QPointF pulley(left, topLeft + 18);
        p.setPen(QPen(Qt::darkBlue, 1.5));
        QPainterPath wire(pulley);
        // A quadratic curve is only drawn towards its control point. In a 200-pixel-high picture
        // ground is 170 and the control point 160, so the middle lies at 0.25·58 + 0.5·160 +
        // 0.25·25 ≈ 101, well above the ground line.
        wire.quadTo(QPointF((left + right) / 2.0, ground - 10), QPointF(right, topRight));
        p.drawPath(wire);
        p.setPen(QPen(Qt::black, 1));
        p.drawEllipse(pulley, 3, 3);
        p.drawText(int(pulley.x()) + 6, int(pulley.y()) + 14, "画印点");
        p.setPen(QPen(Qt::gray, 1, Qt::DashLine));
        p.drawLine(left - 20, topLeft, right, topLeft);
        if (kind == Sketch::Obstacle) {
            p.setPen(QPen(Qt::black, 1));
            // The obstacle stands a third of the way along the span from the corner tower, the
            // side from which X is drawn.
            const int ox = left + (right - left) / 3;
            p.fillRect(ox - 8, ground - 45, 16, 45, QColor(200, 200, 200));
            p.drawRect(ox - 8, ground - 45, 16, 45);
        }
    } else {
        const int cx = width / 3, cy = height / 2;
        p.drawLine(10, cy, width - 10, cy);
        p.drawLine(cx, 10, cx, height - 10);
        // Rows grow downwards, so -1 raises the right arm by 30 pixels and lowers the left one by
        // as much. The texts beside the arms use the same sign to move with them.
        const int sign = kind == Sketch::Anticlockwise ? -1 : 1;
        p.setPen(QPen(Qt::darkBlue, 1.5));
        p.drawLine(cx, cy, width - 20, cy + sign * 30);
        p.drawLine(cx, cy, 20, cy - sign * 30);
        p.setPen(QPen(Qt::black, 1));
        p.drawText(cx + 5, cy - 30, "(X挂A,Y挂A)");
        p.drawText(cx + 5, cy + 40, "(X挂B,Y挂B)");
        p.drawText(12, cy + 20 - sign * 10, "(X地画,Y地画)");
        p.drawText(width - 60, cy + sign * 30 - 8, "直线塔");
        p.drawText(width - 45, cy + sign * 30 + 18, "Y直");
        p.drawText(cx - 50, 20, "转角塔");
        p.drawText(cx + 20, height - 12, kind == Sketch::Anticlockwise ? "逆时针" : "顺时针");
    }
    return pm;
}

}  // namespace

GroundMarkingWindow::GroundMarkingWindow(AppState& state, MainWindowLink& main) : CalcWindow(state, main, groundMarkingSpec()) {}

GroundMarkingWindow::~GroundMarkingWindow() = default;

// Gives null when no InputBox has this name, including when a widget of another type has it; v and
// empty both allow for that.
InputBox* GroundMarkingWindow::box(const QString& name) const { return findChild<InputBox*>(name); }

// A name without a box reads as 0, so a misspelt name shows up as a zero value and not as an
// error.
double GroundMarkingWindow::v(const QString& name) const {
    InputBox* b = box(name);
    return b ? b->value() : 0;
}

// Tells a typed 0 from a missing number. The page checks use it where 0 is a legal entry, such as
// h or an X coordinate, and compare v with 0 where it is not.
bool GroundMarkingWindow::empty(const QString& name) const {
    InputBox* b = box(name);
    return !b || !b->holdsNumber();
}

// ---- set-up -----------------------------------------------------------------------------------

void GroundMarkingWindow::setupOwn() {
    // The pages share one rectangle, so just one may be visible at a time; showPage keeps to that.
    for (int i = 0; i < 3; ++i) {
        pages_[i] = new QWidget(this);
        pages_[i]->setObjectName(QStringLiteral("Picture%1").arg(i));
        place(pages_[i], 120, 120, 8400, 7000);
        addPage(pages_[i]);
    }
    // Qt hides a widget when its parent changes, hence the show() at the end. Placing comes after
    // setParent because the position is relative to the new parent.
    auto on = [this](QWidget* parent, QWidget* w, int left, int top, int width, int height) {
        w->setParent(parent);
        place(w, left, top, width, height);
        w->show();
    };
    auto frame = [&](QWidget* parent, const QString& title, const QString& name, int left, int top, int width,
                     int height) {
        auto* f = new QGroupBox(title, parent);
        f->setObjectName(name);
        place(f, left, top, width, height);
        return f;
    };
    // The caption sits 45 lower than the given top, so a caption and its box can be given the same
    // row value and still line up.
    auto caption = [&](QWidget* parent, const QString& text, const QString& name, int left, int top, int width) {
        QLabel* l = addLabel(text, name);
        on(parent, l, left, top + 45, width, 300);
        return l;
    };
    // isSigned is true for the coordinates, NΔ and Y直. The height difference h is entered
    // unsigned, since its sign comes from the 较低/较高 list.
    auto input = [&](QWidget* parent, const QString& name, int maxLength, bool isSigned, int left, int top, int width) {
        InputBox* b = addInput(name, maxLength, isSigned);
        on(parent, b, left, top, width, 330);
        return b;
    };

    // ---- page 1: the check, the span, the heights and the terrain ----------------------------
    QWidget* p1 = pages_[0];
    caption(p1, "是否校核导线对地距离:", "Label校核", 0, 0, 2300);
    // Button numbers start at 1: 1 is "是", 2 is "否". The handler turns the number back into the
    // button's text, and the rest of the window compares that text.
    option校核_ = addOptions("Option_校核", {"是", "否"}, [this](int i) { Option_校核_Click(i); });
    on(p1, option校核_->button(1), 2400, 30, 700, 300);
    on(p1, option校核_->button(2), 3150, 30, 700, 300);

    QGroupBox* line = frame(p1, "架空线", "Frame架空线1", 0, 480, 4000, 1560);
    caption(line, "档距 l(m):", "LabelL", 150, 300, 2000);
    InputBox* textL = input(line, "Text_L", 7, false, 2300, 300, 1500);
    caption(line, "分裂情况:", "Label分裂", 150, 720, 2000);
    // Records and handlers use the text of the entry and not its position, so the order may change
    // but the wording may not.
    combo分裂_ = addChoiceList("Combo分裂", {"无分裂", "四分裂", "水平双分裂", "垂直双分裂"}, [this] { Combo分裂_Click(); });
    on(line, combo分裂_, 2300, 700, 1500, 345);
    caption(line, "导线间距 a(m):", "Label_a", 150, 1140, 2000);
    input(line, "Text_a", 7, false, 2300, 1140, 1500);
    (void)textL;

    QGroupBox* heights = frame(p1, "高度", "Frame高度", 0, 2160, 4000, 2640);
    caption(heights, "悬挂点高差 h(m):", "LabelH", 150, 300, 2100);
    InputBox* textH = input(heights, "Text_h", 8, false, 2300, 300, 1500);
    caption(heights, "直线塔相对高低:", "Label直线塔高低", 150, 720, 2100);
    // The page check and inputs() read the member set here, while writeFields asks the list
    // itself.
    combo高低_ = addChoiceList("Combo_直线塔高低", {"较低", "较高"}, [this] { s直线塔高低 = combo高低_->chosenText(); });
    on(heights, combo高低_, 2300, 700, 1500, 345);
    QLabel* dhCaption = caption(heights, "画印滑轮上缘相对悬挂点降低高度Δh(m):", "LabelΔh", 150, 1140, 3700);
    dhCaption->setWordWrap(true);
    InputBox* textDh = input(heights, "Text_Δh", 8, false, 2300, 1500, 1500);
    QLabel* h1Caption = caption(heights, "悬挂点高度h1(m):", "LabelH1", 150, 1980, 2100);
    InputBox* textH1 = input(heights, "Text_h1", 8, false, 2300, 1980, 1500);
    // Widgets in checkControls_ are visible only while the clearance check is "是"; Option_校核_Click
    // switches them together.
    checkControls_ << h1Caption << textH1;

    QGroupBox* terrain = frame(p1, "操作档地形", "Frame_障碍物", 4200, 0, 4200, 6900);
    frame障碍物_ = terrain;
    // Adding the frame is enough for everything inside it, as children disappear with their
    // parent.
    checkControls_ << terrain;
    option地形_ = addOptions("Option_地形", {"有障碍物", "地形平坦"}, [this](int i) { Option_地形_Click(i); });
    on(terrain, option地形_->button(1), 150, 300, 1500, 300);
    on(terrain, option地形_->button(2), 1800, 300, 1500, 300);
    // "障碍物高度 N", the Δ lowered after the N, then the unit.
    QLabel* nCaption = caption(terrain, "障碍物高度 N", "LabelNΔN", 150, 720, 2000);
    // The label is cut to its measured text so that the Δ can follow directly: a text 90 pixels
    // wide gives a label of 91, and the Δ starts 91 pixels from the label's left edge. These are
    // pixels, so setGeometry is used here and not place.
    const int nWidth = nCaption->fontMetrics().horizontalAdvance(nCaption->text()) + 1;
    nCaption->resize(nWidth, nCaption->height());
    QLabel* nDelta = addLabel("Δ", "LabelNΔΔ");
    nDelta->setParent(terrain);
    nDelta->setGeometry(nCaption->x() + nWidth, nCaption->y() + 6, nDelta->fontMetrics().horizontalAdvance("Δ") + 1, 18);
    nDelta->show();
    QLabel* nUnit = addLabel("(m):", "LabelNΔ单位");
    nUnit->setParent(terrain);
    nUnit->setGeometry(nDelta->x() + nDelta->width() + 1, nCaption->y(), nUnit->fontMetrics().horizontalAdvance("(m):") + 2,
                       nCaption->height());
    nUnit->show();
    InputBox* textN = input(terrain, "Text_NΔ", 7, true, 2200, 720, 1500);
    QLabel* xCaption = caption(terrain, "障碍物距离 X(m):", "Labelx", 150, 1140, 2000);
    InputBox* textX = input(terrain, "Text_x", 7, false, 2200, 1140, 1500);
    // These are hidden for flat terrain inside a frame that itself may be hidden, so they show
    // only when both the check and the obstacle are chosen.
    obstacleInputs_ << nCaption << nDelta << nUnit << textN << xCaption << textX;

    const int sketchW = 3900, sketchH = 3000;
    auto sketch = [&](QWidget* parent, const QString& name, Sketch kind, int left, int top) {
        auto* l = new QLabel(parent);
        l->setObjectName(name);
        // The diagram is drawn at the label's own size converted to pixels, so it needs no
        // scaling.
        l->setPixmap(drawSketch(kind, px(sketchW), px(sketchH)));
        place(l, left, top, sketchW, sketchH);
        return l;
    };
    // Both terrain sketches occupy the same place, and Option_地形_Click shows one of them.
    picture障碍_ = sketch(terrain, "Picture_障碍", Sketch::Obstacle, 150, 1700);
    picture平坦_ = sketch(terrain, "Picture_平坦", Sketch::Flat, 150, 1700);
    // A label belongs to one picture and disappears with it, which is why a symbol found on both
    // terrain sketches is created twice.
    auto mark = [&](QWidget* pic, const QString& name, const QString& text, int x, int y) {
        QLabel* l = addSketchLabel(name, text);
        on(pic, l, x, y, 400, 240);
        return l;
    };
    // Positions on the sketches in twips.
    QLabel* h0 = mark(picture障碍_, "Label_H(0)", "h", 3500, 500);
    QLabel* h1 = mark(picture平坦_, "Label_H(1)", "h", 3500, 500);
    QLabel* dh0 = mark(picture障碍_, "Label_Δh(0)", "Δh", 200, 700);
    QLabel* dh1 = mark(picture平坦_, "Label_Δh(1)", "Δh", 200, 700);
    QLabel* hh0 = mark(picture障碍_, "Label_h1(0)", "h1", 200, 1800);
    QLabel* hh2 = mark(picture平坦_, "Label_h1(2)", "h1", 200, 1800);
    QLabel* nn = mark(picture障碍_, "Label_NΔ", "N", 1500, 2000);
    QLabel* nd = mark(picture障碍_, "Label_Δ", "Δ", 1650, 2100);
    QLabel* xx = mark(picture障碍_, "Label_x", "X", 1100, 2650);
    // h, Δh and h1 appear on both sketches, so each of these boxes is bound to its two copies; NΔ
    // and X appear on the obstacle sketch alone.
    bindSketchLabels(textH, {h0, h1});
    bindSketchLabels(textDh, {dh0, dh1});
    bindSketchLabels(textH1, {hh0, hh2});
    bindSketchLabels(textN, {nn, nd});
    bindSketchLabels(textX, {xx});

    // ---- page 2: the wire, the angle and the plan coordinates ---------------------------------
    QWidget* p2 = pages_[1];
    QGroupBox* wire = frame(p2, "架空线", "Frame架空线2", 0, 0, 4000, 1140);
    caption(wire, "紧线对象:", "Label对象", 150, 300, 2000);
    combo对象_ = addChoiceList("Combo对象", {"地线", "左导线", "中导线", "右导线"}, [this] { Combo对象_Click(); });
    on(wire, combo对象_, 2300, 280, 1500, 345);
    caption(wire, "水平应力 σ(MPa):", "Labelσ", 150, 720, 2000);
    input(wire, "Text_σ", 8, false, 2300, 720, 1500);
    caption(p2, "线路转角α:", "Labelα", 150, 1260, 1500);
    angle_ = addAngleBox("MaskEdBox_α");
    on(p2, angle_, 1700, 1260, 1500, 330);
    caption(p2, "操作塔转向:", "Label转向", 150, 1740, 1500);
    // The handler counts from 0 and the buttons from 1, hence i - 1 here and index + 1 in the
    // handler. The object names set next also count from 0.
    option转向_ = addOptions("Option转向", {"逆时针", "顺时针"}, [this](int i) { Option转向_Click(i - 1); });
    for (int i = 1; i <= 2; ++i) option转向_->button(i)->setObjectName(QStringLiteral("Option转向(%1)").arg(i - 1));
    on(p2, option转向_->button(1), 1700, 1770, 1100, 300);
    on(p2, option转向_->button(2), 2850, 1770, 1100, 300);
    // The two plans overlap; Option转向_Click leaves visible the one that matches the chosen
    // direction.
    picture逆_ = sketch(p2, "Picture_逆", Sketch::Anticlockwise, 50, 2200);
    picture顺_ = sketch(p2, "Picture_顺", Sketch::Clockwise, 50, 2200);
    caption(p2, "直线塔挂点的Y座标值 Y直(m):", "LabelY直", 150, 5340, 2700);
    input(p2, "Text_Y直", 8, true, 2900, 5340, 1100);

    auto grid = [&](const QString& title, const QString& name, int top, const QList<QPair<QString, QString>>& rows,
                    const QStringList& headNames) {
        // The height follows the number of rows: two rows give 420 + 840 + 120 = 1380, which ends
        // before the next frame at 1500; four rows give 2220, so that frame ends at 3720, above
        // the tool button at 4000.
        QGroupBox* g = frame(p2, title, name, 4200, top, 4200, 420 + 420 * int(rows.size()) + 120);
        auto* cx = addLabel("X坐标值(m)");
        on(g, cx, 1400, 240, 1300, 300);
        auto* cy = addLabel("Y坐标值(m)");
        on(g, cy, 2800, 240, 1300, 300);
        for (int r = 0; r < rows.size(); ++r) {
            const int top = 600 + 420 * r;
            QLabel* head = addLabel(rows[r].first, headNames[r]);
            on(g, head, 150, top + 45, 1200, 300);
            for (int c = 0; c < 2; ++c) {
                // Joins the axis and the row's suffix, for example "Text_X" and "挂A". The point
                // lambda in inputs() builds the same names, so the two must change together.
                const QString boxName = QStringLiteral("Text_%1%2").arg(c == 0 ? "X" : "Y", rows[r].second);
                input(g, boxName, 8, true, 1400 + 1400 * c, top, 1300);
                // Boxes listed here are reformatted when they lose the focus. Text_Y直 is signed
                // too but is not in the list.
                coordinateBoxes_ << boxName;
            }
        }
    };
    // The head names begin with "Text_" but belong to labels. reshape uses them to hide a row's
    // heading along with its boxes.
    grid("操作塔实际挂线点平面投影坐标", "Frame挂线点", 0, {{"A挂点", "挂A"}, {"B挂点", "挂B"}}, {"Text_A挂点", "Text_B挂点"});
    grid("操作塔地面画印点平面投影坐标", "Frame地画", 1500,
         {{"A上地画", "地画A上"}, {"A下地画", "地画A下"}, {"B上地画", "地画B上"}, {"B下地画", "地画B下"}},
         {"Text_A上地画", "Text_A下地画", "Text_B上地画", "Text_B下地画"});
    tool_ = new QPushButton("g w f σ H 换算", p2);
    tool_->setObjectName("Cmd_tool");
    place(tool_, 4200, 4000, 2000, 450);
    connectButton(tool_, [this] { Cmd_tool_Click(); });
    addTabStop(tool_);

    // ---- page 3: the strings and the results --------------------------------------------------
    QWidget* p3 = pages_[2];
    QGroupBox* strings = frame(p3, "耐张绝缘子串及其线夹", "Frame串", 0, 0, 4000, 1140);
    caption(strings, "每相耐张绝缘子串数:", "Label串数", 150, 300, 2100);
    combo串数_ = addChoiceList("Combo_串数", {"1", "2", "4"});
    on(strings, combo串数_, 2300, 280, 1500, 345);
    caption(strings, "平均每串自重 Go(N/串):", "LabelG0", 150, 720, 2100);
    input(strings, "Text_G0", 7, false, 2300, 720, 1500);
    QGroupBox* lengths = frame(p3, "左导线耐张串线夹长度", "Frame串长", 0, 1260, 4000, 1980);
    // These suffixes complete the names of the λ and ΔL widgets that reshape, inputs(), compute
    // and the record code look up.
    const char* const subs[] = {"A上", "A下", "B上", "B下"};
    for (int i = 0; i < 4; ++i) {
        const QString s = QString::fromUtf8(subs[i]);
        caption(lengths, s + "串长 λ(m):", "Label_λ" + s, 150, 300 + 420 * i, 2100);
        input(lengths, "Text_λ" + s, 7, false, 2300, 300 + 420 * i, 1500);
    }
    QGroupBox* results = frame(p3, "计算结果", "Frame结果", 4200, 0, 4200, 2520);
    for (int i = 0; i < 4; ++i) {
        const QString s = QString::fromUtf8(subs[i]);
        caption(results, s + "ΔL(m):", "Label_ΔL" + s, 150, 300 + 420 * i, 1800);
        on(results, addResult("Text_ΔL" + s), 2100, 300 + 420 * i, 1800, 330);
    }
    QLabel* yminCaption = caption(results, "对地间距(m):", "Label_Ymin", 150, 1980, 1800);
    ymin_ = addResult("Text_Ymin");
    on(results, ymin_, 2100, 1980, 1800, 330);
    checkControls_ << yminCaption << ymin_;
    // The button moves onto the last page, so a calculation can be started from there only after
    // both page checks have passed.
    on(p3, calculateButton(), 4200, 2760, 1800, 450);

    // ---- outside the pages ---------------------------------------------------------------------
    back_ = new QPushButton("<< 上一步", this);
    back_->setObjectName("Cmd上一步");
    place(back_, 5400, 7320, 1400, 450);
    connectButton(back_, [this] { Cmd上一步_Click(); });
    next_ = new QPushButton("下一步 >>", this);
    next_->setObjectName("Cmd下一步");
    place(next_, 7000, 7320, 1400, 450);
    connectButton(next_, [this] { Cmd下一步_Click(); });
    // Every page's inputs, then "进行计算" (on the last page), "下一步 >>" and "<< 上一步", before the
    // save and abandon buttons: from the last input of the page on view Tab reaches the button
    // that goes on.
    addTabStop(calculateButton());
    addTabStop(next_);
    addTabStop(back_);
    placeCommands(8880, 120);
    calculateButton()->setText("进行计算");

    // This has to follow the grids, which fill coordinateBoxes_ and create the boxes.
    for (const QString& name : coordinateBoxes_)
        if (InputBox* b = box(name)) b->installEventFilter(this);
    showPage(0);
    tryStep([&] {
        // Without a database CommonDataRecordset is not opened here, and Combo对象_Click returns
        // early when it is null.
        if (!state_.DocumentDatabase) return;
        CommonDataRecordset = state_.DocumentDatabase->openRecordset("基本资料");
        if (CommonDataRecordset->recordCount() > 0) CommonDataRecordset->moveFirst();
    });
}

// Chooses 有障碍物 (1), 顺时针 (2) and 无分裂. The clearance check gets no default here, and checkPage1 will
// not let the user go on while s校核 is empty.
void GroundMarkingWindow::setDefaults() {
    tryStep([&] { option地形_->choose(1); });
    tryStep([&] { option转向_->choose(2); });
    tryStep([&] { combo分裂_->choose("无分裂"); });
}

// ---- the coordinate boxes ----------------------------------------------------------------------

bool GroundMarkingWindow::eventFilter(QObject* watched, QEvent* event) {
    // The base class sees the event first and its answer is returned unchanged, so the formatting
    // below never swallows an event.
    const bool handled = CalcWindow::eventFilter(watched, event);
    if (event->type() == QEvent::FocusOut) {
        auto* b = qobject_cast<InputBox*>(watched);
        // A text without a number keeps what was typed, as every signed box does, so that the
        // page's check asks for the coordinate instead of taking it as 0.
        if (b && coordinateBoxes_.contains(b->objectName()) && b->holdsNumber()) {
            try {
                // The coordinate form keeps the sign: a value that rounds to zero, or a zero
                // typed with "-", shows "-0.000".
                QString shown = q(common::FormatPattern(common::LeadingNumber(s8(b->text())), "0.000"));
                if (b->text().trimmed().startsWith(u'-') && !shown.startsWith(u'-')) shown.prepend(u'-');
                // setText clears the selection and the undo history, so a text that is already in
                // the right form is left alone.
                if (shown != b->text()) b->setText(shown);
            } catch (const std::exception&) {
                // A number beyond the range of numbers keeps its text: the calculation reports it.
            }
        }
    }
    return handled;
}

// ---- pages -------------------------------------------------------------------------------------

int GroundMarkingWindow::page() const {
    // isHidden reports only an explicit hide. isVisible would be false for every page until the
    // window itself is on screen.
    for (int i = 0; i < 3; ++i)
        if (!pages_[i]->isHidden()) return i;
    return 0;
}

void GroundMarkingWindow::showPage(int i) {
    for (int k = 0; k < 3; ++k) pages_[k]->setVisible(k == i);
}

// Turns forward only when the page on view passes its check; going back needs none. On the last
// page neither branch applies, and the button has been disabled on arrival there.
void GroundMarkingWindow::Cmd下一步_Click() {
    const int on = page();
    if (on == 0) {
        if (!checkPage1()) return;
        showPage(1);
        back_->setEnabled(true);
    } else if (on == 1) {
        if (!checkPage2()) return;
        showPage(2);
        next_->setEnabled(false);
        back_->setEnabled(true);
    }
}

// From the first page this leaves for the common data and turns no page; from the others it goes
// back one page and enables "下一步" again, which the last page had disabled.
void GroundMarkingWindow::Cmd上一步_Click() {
    const int on = page();
    if (on == 2) {
        showPage(1);
    } else if (on == 1) {
        showPage(0);
        back_->setEnabled(false);
    } else {
        next_->setEnabled(true);
        showCommonDataAgain();
        return;
    }
    next_->setEnabled(true);
}

void GroundMarkingWindow::Cmd_tool_Click() { ShowFsigmaTool(this, state_, main_); }

// Every condition is evaluated while the table is built; then the first failing row alone is
// reported. Row order therefore decides which message the user sees, and a new row belongs where
// its box stands in the dialogue.
bool GroundMarkingWindow::checkPage1() {
    struct Step {
        bool failing;
        const char* text;
        const char* focus;
    };
    try {
        // The obstacle rows need both choices, because setDefaults selects 有障碍物 even when no check
        // is wanted; without the first condition the user would be asked for boxes that are
        // hidden.
        const bool checked = s校核 == "是", obstacle = checked && s地形 == "有障碍物";
        // h may be 0, so it is tested with empty, and 较低/较高 is demanded only for another value. X
        // must be strictly less than L: with L = 300, an X of 300 is refused and 299 passes.
        const Step steps[] = {
            {empty("Text_h"), " 请输入: 悬挂点与相邻直线塔悬挂点高差 h(m) ", "Text_h"},
            {v("Text_h") != 0 && s直线塔高低.isEmpty(), " 请选择: 直线塔悬挂点相对于转角塔悬挂点高低 ", ""},
            {v("Text_Δh") == 0, " 请输入: 画印滑轮上缘相对悬挂点降低高度 Δh(m) ", "Text_Δh"},
            {v("Text_L") == 0, " 请输入: 档距 L(m) ", "Text_L"},
            {s校核.isEmpty(), " 请选择: 是否校核架空线对地距离 ", ""},
            {checked && s地形.isEmpty(), " 请选择 紧线操作档内地形  ", ""},
            {obstacle && v("Text_NΔ") == 0, " 请输入: 障碍物高度 NΔ(m) ", "Text_NΔ"},
            {obstacle && v("Text_x") == 0, " 请输入: 障碍物距离 X(m) ", "Text_x"},
            {obstacle && v("Text_x") >= v("Text_L"), " 障碍物距离 X 应小于 档距 L ", "Text_x"},
            {checked && v("Text_h1") == 0, " 请输入: 悬挂点高度 h1(m) ", "Text_h1"},
            {s分裂.isEmpty(), " 请选择: 分裂情况 ", ""},
            {s分裂 != "无分裂" && v("Text_a") == 0, " 请输入: 导线间距 a(m) ", "Text_a"},
        };
        for (const Step& s : steps)
            if (s.failing) {
                // An empty focus name means there is no box to go to, as for choices made by
                // option or list.
                fail(QString::fromUtf8(s.text), Missing, Style::Plain, *s.focus ? box(QString::fromUtf8(s.focus)) : nullptr);
                return false;
            }
    } catch (const std::exception&) {
        // An exception while a box is read ends up here as the window's run-time message, even
        // when an earlier row would have failed.
        showMessage(this, spec().runtimeErrorText, spec().runtimeErrorTitle, spec().runtimeErrorStyle);
        return false;
    }
    return true;
}

bool GroundMarkingWindow::checkPage2() {
    struct Step {
        bool failing;
        QString text;
        const char* title;
        const char* focus;
    };
    try {
        const std::string bundle = s8(s分裂);
        // A quad bundle has both side B and the lower sub-conductors, so its B下 rows come on top
        // of the rows for the other two.
        const bool sideB = gm::HasSideB(bundle), lower = gm::HasLower(bundle), quad = bundle == "四分裂";
        const bool obstacle = s地形 == "有障碍物" && s校核 == "是";
        const double X = v("Text_x");
        const QString XText = q(common::NumberText(X));
        // Rows for points the bundle lacks are switched off by sideB, lower or quad, since their
        // boxes are hidden. Coordinates that may be 0 are tested with empty; Y挂A and Y挂B must
        // differ from 0. Equal Y values of A and B pass the order rows, but X挂A = 50 with an
        // obstacle at 50 is refused. A w of 0 means that no usable wire has been read, so the user
        // is asked for the wire.
        const Step steps[] = {
            {!angle_->entered(), " 请输入:紧线端耐张塔转角 α/2 (无转角请输入零) ", Missing, "MaskEdBox_α"},
            {s转向.isEmpty(), " 请选择 紧线端耐张塔转角方向 ", Missing, ""},
            {empty("Text_X挂A"), " 请输入: 紧线端挂线点 X轴坐标 X挂A ", Missing, "Text_X挂A"},
            {v("Text_Y挂A") == 0, " 请输入: 紧线端右挂线点 Y轴坐标 Y挂A ", Missing, "Text_Y挂A"},
            {sideB && empty("Text_X挂B"), " 请输入: 紧线端挂线点 X轴坐标 X挂B ", Missing, "Text_X挂B"},
            {sideB && v("Text_Y挂B") == 0, " 请输入: 紧线端右挂线点 Y轴坐标 Y挂B ", Missing, "Text_Y挂B"},
            {sideB && v("Text_Y挂B") > v("Text_Y挂A"), "  Y挂B 不应大于 Y挂A ", WrongOrder, "Text_Y挂B"},
            {empty("Text_X地画A上"), " 请输入: 紧线端左地面画印点 X轴坐标 X地画A上 ", Missing, "Text_X地画A上"},
            {empty("Text_Y地画A上"), " 请输入: 紧线端左地面画印点 Y轴坐标 Y地画A上 ", Missing, "Text_Y地画A上"},
            {lower && empty("Text_X地画A下"), " 请输入: 紧线端左地面画印点 X轴坐标 X地画A下 ", Missing, "Text_X地画A下"},
            {lower && empty("Text_Y地画A下"), " 请输入: 紧线端左地面画印点 Y轴坐标 Y地画A下 ", Missing, "Text_Y地画A下"},
            {sideB && empty("Text_X地画B上"), " 请输入: 紧线端左地面画印点 X轴坐标 X地画B上 ", Missing, "Text_X地画B上"},
            {sideB && empty("Text_Y地画B上"), " 请输入: 紧线端左地面画印点 Y轴坐标 Y地画B上 ", Missing, "Text_Y地画B上"},
            {sideB && v("Text_Y地画B上") > v("Text_Y地画A上"), "  Y地画B上 不应大于 Y地画A上 ", WrongOrder, "Text_Y地画B上"},
            {quad && empty("Text_X地画B下"), " 请输入: 紧线端左地面画印点 X轴坐标 X地画B下 ", Missing, "Text_X地画B下"},
            {quad && empty("Text_Y地画B下"), " 请输入: 紧线端左地面画印点 Y轴坐标 Y地画B下 ", Missing, "Text_Y地画B下"},
            {quad && v("Text_Y地画B下") > v("Text_Y地画A下"), "  Y地画B下 不应大于 Y地画A下 ", WrongOrder, "Text_Y地画B下"},
            {obstacle && v("Text_X挂A") >= X, " X挂A 应小于 地面障碍物距离 (" + XText + "m) ", Missing, "Text_X挂A"},
            // Point B exists only in the bundles that have it.
            {obstacle && sideB && v("Text_X挂B") >= X, " X挂B 应小于 地面障碍物距离 (" + XText + "m) ", Missing, "Text_X挂B"},
            {w == 0, " 请选择: 紧线对象 ", Missing, ""},
            {v("Text_σ") == 0, " 请输入: 紧线水平应力 σ(Mpa)  ", Missing, "Text_σ"},
            {empty("Text_Y直"), " 请输入: 直线塔挂点的Y座标值 Y直(m)  ", Missing, "Text_Y直"},
        };
        for (const Step& s : steps)
            if (s.failing) {
                QWidget* focus = nullptr;
                // Searches for any QWidget, because the angle box is not an InputBox and box()
                // would not find it.
                if (*s.focus) focus = findChild<QWidget*>(QString::fromUtf8(s.focus));
                fail(s.text, QString::fromUtf8(s.title), Style::Plain, focus);
                return false;
            }
    } catch (const std::exception&) {
        showMessage(this, spec().runtimeErrorText, spec().runtimeErrorTitle, spec().runtimeErrorStyle);
        return false;
    }
    return true;
}

// ---- choices -----------------------------------------------------------------------------------

void GroundMarkingWindow::Combo分裂_Click() {
    // Must be set before reshape, which reads it. The count follows the text: 四分裂 gives 4, both
    // double bundles 2; with any other text n分裂 keeps its last value.
    s分裂 = combo分裂_->chosenText();
    if (s分裂 == "无分裂")
        n分裂 = 1;
    else if (s分裂 == "水平双分裂" || s分裂 == "垂直双分裂")
        n分裂 = 2;
    else if (s分裂 == "四分裂")
        n分裂 = 4;
    reshape();
}

// Shows the rows the bundle needs: 水平双分裂 leaves A上 and B上, 垂直双分裂 A上 and A下, 四分裂 all four. Hiding a
// box does not empty it, so old text can still be there; writeFields stores null for the hidden
// points and strings.
void GroundMarkingWindow::reshape() {
    const std::string b = s8(s分裂);
    const bool none = b == "无分裂", sideB = gm::HasSideB(b), lower = gm::HasLower(b), quad = b == "四分裂";
    auto show = [this](const QStringList& names, bool on) {
        for (const QString& n : names)
            if (QWidget* w = findChild<QWidget*>(n)) w->setVisible(on);
    };
    show({"Label_a", "Text_a"}, !none);
    show({"Text_B挂点", "Text_X挂B", "Text_Y挂B"}, sideB);
    show({"Text_A下地画", "Text_X地画A下", "Text_Y地画A下"}, lower);
    show({"Text_B上地画", "Text_X地画B上", "Text_Y地画B上"}, sideB);
    show({"Text_B下地画", "Text_X地画B下", "Text_Y地画B下"}, quad);
    show({"Label_λA下", "Text_λA下", "Label_ΔLA下", "Text_ΔLA下"}, lower);
    show({"Label_λB上", "Text_λB上", "Label_ΔLB上", "Text_ΔLB上"}, sideB);
    show({"Label_λB下", "Text_λB下", "Label_ΔLB下", "Text_ΔLB下"}, quad);
}

void GroundMarkingWindow::Option_校核_Click(int index) {
    s校核 = option校核_->button(index)->text();
    // Only the visibility changes. The terrain choice and typed heights survive a switch to "否",
    // so later code tests s校核 before it uses them.
    for (QWidget* c : checkControls_) c->setVisible(s校核 == "是");
}

void GroundMarkingWindow::Option_地形_Click(int index) {
    s地形 = option地形_->button(index)->text();
    const bool obstacle = s地形 == "有障碍物";
    picture障碍_->setVisible(obstacle);
    picture平坦_->setVisible(!obstacle);
    // The setting also holds while the terrain frame is hidden, and takes effect when the frame
    // appears.
    for (QWidget* c : obstacleInputs_) c->setVisible(obstacle);
}

void GroundMarkingWindow::Option转向_Click(int index) {
    s转向 = option转向_->button(index + 1)->text();
    picture逆_->setVisible(s转向 == "逆时针");
    picture顺_->setVisible(s转向 == "顺时针");
}

void GroundMarkingWindow::Combo对象_Click() {
    // A wire whose weight or section is missing or zero stays unread: both values 0.
    db::Recordset* rs = CommonDataRecordset.get();
    // Returns without touching w and S, as does the empty table below; only a completed or failed
    // read replaces them.
    if (!rs) return;
    try {
        if (rs->recordCount() == 0) return;
        rs->moveFirst();
        const std::optional<WireLoad> load = ReadWireLoad(*rs, s8(combo对象_->chosenText()));
        // A wire that cannot be read gives 0, which makes checkPage2 ask for the wire again.
        w = load ? load->weight : 0;
        S = load ? load->area : 0;
    } catch (const std::exception&) {
        // Clears the values of the wire chosen before, which would otherwise be used under the new
        // wire's name.
        w = 0, S = 0;
    }
}

// ---- the calculation ---------------------------------------------------------------------------

gm::Inputs GroundMarkingWindow::inputs() const {
    gm::Inputs in;
    in.l = v("Text_L");
    in.h = v("Text_h");
    in.heightSense = s8(s直线塔高低);
    in.dh = v("Text_Δh");
    in.h1 = v("Text_h1");
    in.obstacleHeight = v("Text_NΔ");
    in.obstacleDistance = v("Text_x");
    // The calculation expects radians; the sign is not applied here but travels separately as the
    // turn.
    in.alpha = angle_->radians();
    in.turn = s8(s转向);
    auto point = [&](const QString& suffix) { return gm::Point{v("Text_X" + suffix), v("Text_Y" + suffix)}; };
    in.attachA = point("挂A"), in.attachB = point("挂B");
    in.markAUp = point("地画A上"), in.markADown = point("地画A下");
    in.markBUp = point("地画B上"), in.markBDown = point("地画B下");
    in.yStraight = v("Text_Y直");
    in.sigma = v("Text_σ");
    in.w = w, in.S = S;
    in.bundle = s8(s分裂);
    in.subConductors = n分裂;
    in.a = v("Text_a");
    in.go = v("Text_G0");
    // The list holds texts, so the number is read from the chosen one: "2" gives 2.
    in.strings = common::LeadingNumber(s8(combo串数_->chosenText()));
    in.lambdaAUp = v("Text_λA上"), in.lambdaADown = v("Text_λA下");
    in.lambdaBUp = v("Text_λB上"), in.lambdaBDown = v("Text_λB下");
    in.check = s8(s校核);
    in.terrain = s8(s地形);
    return in;
}

// Nothing is left to test here: the first two pages are checked when they are turned, and
// gm::Calculate checks the strings page itself.
bool GroundMarkingWindow::validate() { return true; }

void GroundMarkingWindow::compute() {
    const gm::Result r = gm::Calculate(inputs());
    // Both are kept before the failure test, because the result carries the signed values even
    // when a later step fails.
    SignedAlpha = r.alpha;
    SignedHeight = r.h;
    if (r.failure) {
        QWidget* focus = r.failure->focus.empty() ? nullptr : findChild<QWidget*>(q(r.failure->focus));
        // Throwing leaves the result boxes untouched. The focus is looked up by the object name
        // that the calculation supplies.
        throw CalcStop{q(r.failure->message), q(r.failure->title), Style::Plain, focus};
    }
    AppendDebugItems(r.trace);
    // All four boxes are filled whatever the bundle; those of absent sub-conductors are hidden and
    // are stored as null.
    findChild<QLineEdit*>("Text_ΔLA上")->setText(q(gm::AdjustmentText(r.dLAUp)));
    findChild<QLineEdit*>("Text_ΔLA下")->setText(q(gm::AdjustmentText(r.dLADown)));
    findChild<QLineEdit*>("Text_ΔLB上")->setText(q(gm::AdjustmentText(r.dLBUp)));
    findChild<QLineEdit*>("Text_ΔLB下")->setText(q(gm::AdjustmentText(r.dLBDown)));
    // There is a value only when the check is "是". A negative clearance such as -0.250 is shown in
    // red, 0 and above in black.
    if (r.clearance) {
        ymin_->setText(q(gm::ClearanceText(*r.clearance)));
        setBoxTextColour(ymin_, *r.clearance < 0 ? QColor(255, 0, 0) : QColor(0, 0, 0));
    }
    // A result too long for its field is never shown as current.
    if (!resultsFitRecord()) {
        Clear();
        // Uses the error type of the calculation itself, so the user gets the same run-time
        // message as for bad data.
        throw common::ArithmeticError(common::ArithmeticError::Kind::Overflow, "result too long");
    }
}

// ---- the record --------------------------------------------------------------------------------

void GroundMarkingWindow::writeFields(db::Recordset& rs) {
    const std::string b = s8(s分裂);
    const bool checked = s校核 == "是", obstacle = checked && s地形 == "有障碍物";
    const bool sideB = gm::HasSideB(b), lower = gm::HasLower(b), quad = b == "四分裂";
    auto boxText = [&](const QString& name) { return findChild<QLineEdit*>(name)->text(); };
    // Writes null when the field does not apply, so that editing a record from 四分裂 to 无分裂 clears
    // the B values and does not leave the old ones behind.
    auto put = [&](const QString& field, const QString& name, bool when) {
        if (when)
            putText(rs, field, boxText(name));
        else
            putNull(rs, field);
    };
    putText(rs, "是否校核导线对地距离", s校核);
    // An edited record keeps no terrain of an earlier run without the check.
    if (checked)
        putText(rs, "地形", s地形);
    else
        putNull(rs, "地形");
    put("障碍物高度 NΔ(m)", "Text_NΔ", obstacle);
    put("障碍物距离 X(m)", "Text_x", obstacle);
    put("悬挂点高度 h1(m)", "Text_h1", checked);
    put("X挂A(m)", "Text_X挂A", true);
    put("Y挂A(m)", "Text_Y挂A", true);
    put("X挂B(m)", "Text_X挂B", sideB);
    put("Y挂B(m)", "Text_Y挂B", sideB);
    put("X地画A上(m)", "Text_X地画A上", true);
    put("Y地画A上(m)", "Text_Y地画A上", true);
    put("X地画A下(m)", "Text_X地画A下", lower);
    put("Y地画A下(m)", "Text_Y地画A下", lower);
    put("X地画B上(m)", "Text_X地画B上", sideB);
    put("Y地画B上(m)", "Text_Y地画B上", sideB);
    put("X地画B下(m)", "Text_X地画B下", quad);
    put("Y地画B下(m)", "Text_Y地画B下", quad);
    put("悬挂点高差 h(m)", "Text_h", true);
    putText(rs, "直线塔高低", combo高低_->chosenText());
    put("画印点相对悬挂点降低高Δh(m)", "Text_Δh", true);
    putText(rs, "紧线对象", combo对象_->chosenText());
    put("档距 l(m)", "Text_L", true);
    put("水平应力 σ(MPa)", "Text_σ", true);
    putText(rs, "分裂情况", s分裂);
    // Depends on the box having text and not on the bundle, so a spacing typed earlier is stored
    // even for 无分裂.
    put("导线间距 a(m)", "Text_a", !boxText("Text_a").isEmpty());
    put("直线塔挂点的Y座标值 Y直(m)", "Text_Y直", true);
    // Stored in the form that setFullText takes back in prefill.
    putText(rs, "线路转角α", angle_->fullText());
    putText(rs, "操作塔转向", s转向);
    put("平均每串自重 Go(N/串)", "Text_G0", true);
    putText(rs, "耐张绝缘子串数", combo串数_->chosenText());
    put("耐张串长度λA上(m)", "Text_λA上", true);
    put("耐张串长度λA下(m)", "Text_λA下", lower);
    put("耐张串长度λB上(m)", "Text_λB上", sideB);
    put("耐张串长度λB下(m)", "Text_λB下", quad);
    put("ΔLA上(m)", "Text_ΔLA上", true);
    put("ΔLA下(m)", "Text_ΔLA下", lower);
    put("ΔLB上(m)", "Text_ΔLB上", sideB);
    put("ΔLB下(m)", "Text_ΔLB下", quad);
    put("导线对地间距(m)", "Text_Ymin", checked);
}

// The order matters: choosing the check and then the terrain sets s校核 and s地形, which decide what
// is loaded next. Each value has its own tryStep, so the fields are handled one by one.
void GroundMarkingWindow::prefill(db::Recordset& rs) {
    auto stored = [&](const char* field) { return fieldText(rs, QString::fromUtf8(field)); };
    auto setBox = [&](const QString& name, const char* field) {
        tryStep([&] { findChild<QLineEdit*>(name)->setText(stored(field)); });
    };
    // Anything other than "是", including an empty field, selects "否".
    tryStep([&] { option校核_->choose(stored("是否校核导线对地距离") == "是" ? 1 : 2); });
    if (s校核 == "是") {
        tryStep([&] {
            const QString t = stored("地形");
            // A stored text that is neither of the two leaves the present terrain choice in place.
            if (t == "有障碍物" || t == "地形平坦") option地形_->choose(t);
        });
        if (s地形 == "有障碍物") {
            setBox("Text_NΔ", "障碍物高度 NΔ(m)");
            setBox("Text_x", "障碍物距离 X(m)");
        }
        setBox("Text_h1", "悬挂点高度 h1(m)");
    }
    setBox("Text_X挂A", "X挂A(m)");
    setBox("Text_Y挂A", "Y挂A(m)");
    setBox("Text_X挂B", "X挂B(m)");
    setBox("Text_Y挂B", "Y挂B(m)");
    setBox("Text_X地画A上", "X地画A上(m)");
    setBox("Text_Y地画A上", "Y地画A上(m)");
    setBox("Text_X地画A下", "X地画A下(m)");
    setBox("Text_Y地画A下", "Y地画A下(m)");
    setBox("Text_X地画B上", "X地画B上(m)");
    setBox("Text_Y地画B上", "Y地画B上(m)");
    setBox("Text_X地画B下", "X地画B下(m)");
    setBox("Text_Y地画B下", "Y地画B下(m)");
    setBox("Text_h", "悬挂点高差 h(m)");
    tryStep([&] { combo高低_->choose(stored("直线塔高低")); });
    setBox("Text_Δh", "画印点相对悬挂点降低高Δh(m)");
    // The record holds the wire's name but not its weight or section; Combo对象_Click takes those
    // from the common data as they are now.
    tryStep([&] { combo对象_->choose(stored("紧线对象")); });
    setBox("Text_L", "档距 l(m)");
    setBox("Text_σ", "水平应力 σ(MPa)");
    // Choosing the bundle also sets n分裂 and, through reshape, the visible rows.
    tryStep([&] { combo分裂_->choose(stored("分裂情况")); });
    setBox("Text_a", "导线间距 a(m)");
    tryStep([&] {
        // A record without an angle leaves the box as it opened, so that its check speaks.
        angle_->setFullText(stored("线路转角α"));
    });
    tryStep([&] {
        const QString t = stored("操作塔转向");
        if (t == "逆时针" || t == "顺时针") option转向_->choose(t);
    });
    setBox("Text_Y直", "直线塔挂点的Y座标值 Y直(m)");
    setBox("Text_G0", "平均每串自重 Go(N/串)");
    tryStep([&] { combo串数_->choose(stored("耐张绝缘子串数")); });
    setBox("Text_λA上", "耐张串长度λA上(m)");
    setBox("Text_λA下", "耐张串长度λA下(m)");
    setBox("Text_λB上", "耐张串长度λB上(m)");
    setBox("Text_λB下", "耐张串长度λB下(m)");
    // The stored results are shown as they were saved, without a new calculation.
    setBox("Text_ΔLA上", "ΔLA上(m)");
    setBox("Text_ΔLA下", "ΔLA下(m)");
    setBox("Text_ΔLB上", "ΔLB上(m)");
    setBox("Text_ΔLB下", "ΔLB下(m)");
    if (s校核 == "是") {
        setBox("Text_Ymin", "导线对地间距(m)");
        tryStep([&] {
            const QString t = ymin_->text();
            // The colour is not in the record, so it is worked out again from the stored text:
            // "-0.250" turns red, an empty text is skipped.
            if (!t.isEmpty()) setBoxTextColour(ymin_, common::LeadingNumber(s8(t)) < 0 ? QColor(255, 0, 0) : QColor(0, 0, 0));
        });
    }
}

// The key is the same "FormL6" that groundMarkingSpec gives the window, so both have to change
// together.
void registerGroundMarkingWindow() { registerCalcWindow("FormL6", calcWindowFactory<GroundMarkingWindow>()); }

}  // namespace kesta::calc::l
