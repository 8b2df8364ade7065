/*
 * Builds the wizard pages of FormI8, checks what the user enters, runs the sliding-lift
 * calculation and shows, stores and reloads its results. Choice handlers copy each choice into a
 * member and mostly end in ArrangeInputs, which shows or hides boxes, grids and sketches from
 * those members. The page checks then leave derived values behind: firstPageChecks the effective
 * pole length, towerChecks or poleChecks the weight and centre of gravity. CalcLifting relies on
 * those checks having passed: it packs everything through liftInput, calls RunSlidingLift and
 * hands the result to present. prefill and writeFields carry the same choices, boxes and result
 * labels from and to the database record.
 */
#include "calc/i/sliding_lift_window.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <cmath>
#include <tuple>

#include "calc/framework/bottom_bar.h"
#include "calc/i/i_windows_sliding.h"
#include "platform/help/help_picture.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/hourglass.h"
#include "session/app_state.h"

namespace kesta::calc::i {

namespace sl = sliding_lift;

namespace {

// The object name matters as much as the widget: controls of this window are looked up by name
// with findChild, so a holder without its name could not be found again.
QWidget* container(QWidget* parent, const QString& name) {
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    return w;
}

// These two texts serve as list items, as the values structure_ is compared with, and as the text
// written to the record and chosen again by prefill. Changing one in the header keeps the code
// consistent, but a stored record with the old text would no longer match a list item.
const QString Tower = sl::KindTower;
const QString Pole = sl::KindPole;

// ---- artwork ------------------------------------------------------------------------------------

void ground(QPainter& p, double x1, double x2, double y) {
    p.drawLine(QPointF(x1, y), QPointF(x2, y));
    // The hatching starts 4 units in and repeats every 10, each stroke leaning 6 units left and
    // down. From x1 = 4 to x2 = 286 the strokes begin at 8, 18, 28 and so on up to 278.
    for (double x = x1 + 4; x < x2; x += 10) p.drawLine(QPointF(x, y), QPointF(x - 6, y + 6));
}

// Where the rigging sketch puts its points, in its 290 × 390 drawing units.
struct Rig {
    // The pole runs 80 units across and 180 up from foot to head, an angle of about 66 degrees.
    // The arc for ξ is drawn with that figure as a constant, so moving foot or head means changing
    // the arc as well.
    QPointF anchor{14, 250}, foot{120, 250}, head{200, 70};
    double axis = 222;  // the lying structure's axis on its foundation
    // The x of the structure's base and of its top. It lies to the right of the pole foot at x =
    // 120, with the base nearer to it.
    double base = 150, top = 282;
};

// The side view of the rigging: the foundation Z, the structure lying on it with its base
// towards the gin pole, the inclined gin pole with its guy to the anchor, the lifting block of
// length do under the head, the sling to one or two lifting points; below, the front view of the
// gin-pole feet with their distance y from the centre line.
void paintRigging(QPainter& p, const QSize& size, bool twoPoints) {
    // From here on coordinates are in the 290 × 390 drawing units, whatever size the widget has.
    // buildRiggingPage uses the same two numbers to place the letters, so both places must change
    // together.
    p.scale(size.width() / 290.0, size.height() / 390.0);
    const Rig g;
    QPen thin(Qt::black, 1);
    p.setPen(thin);
    ground(p, 4, 286, 250);
    // Foundation and the lying structure (side width dx).
    p.setBrush(QColor(225, 225, 225));
    p.drawRect(QRectF(g.base - 8, 232, 16, 18));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(g.base, g.axis - 8), QPointF(g.top, g.axis - 3));
    p.drawLine(QPointF(g.base, g.axis + 8), QPointF(g.top, g.axis + 3));
    p.drawLine(QPointF(g.base, g.axis - 8), QPointF(g.base, g.axis + 8));
    // Eight equal panels of (282 - 150) / 8 = 16.5 units carry one diagonal each. Odd and even
    // panels slope opposite ways, which gives the zigzag of a lattice.
    for (int k = 0; k < 8; ++k) {
        const double x0 = g.base + k * (g.top - g.base) / 8, x1 = g.base + (k + 1) * (g.top - g.base) / 8;
        p.drawLine(QPointF(x0, k % 2 ? g.axis - 7 : g.axis + 7), QPointF(x1, k % 2 ? g.axis + 6 : g.axis - 6));
    }
    // Gin pole, guy and anchor.
    p.setPen(QPen(Qt::black, 3));
    p.drawLine(g.foot, g.head);
    p.setPen(QPen(QColor(150, 60, 0), 1.3));
    p.drawLine(g.head, g.anchor);
    p.setPen(thin);
    p.drawRect(QRectF(g.anchor.x() - 5, 250, 10, 7));
    // Angle ξ at the foot.
    p.drawArc(QRectF(g.foot.x() - 22, 228, 44, 44), 0, 66 * 16);
    // Lifting block under the head and the sling.
    const QPointF hook(g.head.x() + 4, g.head.y() + 44);
    p.drawRect(QRectF(g.head.x() - 3, g.head.y() + 6, 14, 30));
    p.setPen(QPen(QColor(0, 110, 0), 1.3));
    // The two-point sling ends at x = 215 and 255, the single one at 232. The dimension lines
    // further down and the letters L and r in buildRiggingPage follow these positions.
    if (twoPoints) {
        p.drawLine(hook, QPointF(215, g.axis - 8));
        p.drawLine(hook, QPointF(255, g.axis - 6));
    } else {
        p.drawLine(hook, QPointF(232, g.axis - 7));
    }
    // Lead line down the pole to the ground.
    p.setPen(QPen(QColor(150, 60, 0), 1, Qt::DashLine));
    p.drawLine(g.head, QPointF(g.foot.x() + 8, 250));
    p.setPen(thin);
    // Dimension lines: a, Z, L1 (and L2), e along the pole.
    p.setPen(QPen(Qt::gray, 1));
    p.drawLine(QPointF(g.anchor.x(), 266), QPointF(g.foot.x(), 266));
    p.drawLine(QPointF(g.base + 12, 232), QPointF(g.base + 12, 250));
    if (twoPoints) {
        p.drawLine(QPointF(g.base, 200), QPointF(215, 200));
        p.drawLine(QPointF(215, 196), QPointF(255, 196));
    } else {
        p.drawLine(QPointF(g.base, 200), QPointF(232, 200));
    }
    // Front view of two gin poles: their feet y from the centre line.
    p.setPen(thin);
    ground(p, 60, 230, 360);
    p.setPen(QPen(Qt::black, 3));
    p.drawLine(QPointF(145, 280), QPointF(110, 360));
    p.drawLine(QPointF(145, 280), QPointF(180, 360));
    p.setPen(QPen(Qt::gray, 1, Qt::DashDotLine));
    p.drawLine(QPointF(145, 274), QPointF(145, 376));
    p.setPen(QPen(Qt::gray, 1));
    p.drawLine(QPointF(145, 372), QPointF(180, 372));
    p.drawLine(QPointF(180, 366), QPointF(180, 378));
}

// The tower lying on the ground: segments loaded P1 .. P6 over their lengths h1 .. h6 and more,
// from the top (left) to the base (right), with the reinforcing beam at h补 from the base.
void paintLyingTower(QPainter& p, const QSize& size) {
    p.scale(size.width() / 420.0, size.height() / 250.0);
    p.setPen(QPen(Qt::black, 1));
    ground(p, 10, 410, 160);
    QFont f = p.font();
    f.setPixelSize(11);
    p.setFont(f);
    const double left = 20, right = 400;
    // Half the tower's width at x, growing linearly from 6 units at the top (x = 20) to 36 at the
    // base (x = 400). Every leg end, cross line and beam end uses it, so they all meet the sloping
    // legs.
    auto half = [&](double x) { return 6 + (x - left) / (right - left) * 30; };
    const double axis = 120;
    p.drawLine(QPointF(left, axis - half(left)), QPointF(right, axis - half(right)));
    p.drawLine(QPointF(left, axis + half(left)), QPointF(right, axis + half(right)));
    p.drawLine(QPointF(left, axis - half(left)), QPointF(left, axis + half(left)));
    p.drawLine(QPointF(right, axis - half(right)), QPointF(right, axis + half(right)));
    // Seven bounds make six segments. The first five are lettered P1 to P5 and h1 to h5, and the
    // sixth gets \"...\" because the number of segments is the user's choice.
    const double bounds[7] = {left, 70, 125, 180, 240, 300, right};
    for (int k = 0; k < 6; ++k) {
        const double x0 = bounds[k], x1 = bounds[k + 1];
        p.drawLine(QPointF(x1, axis - half(x1)), QPointF(x1, axis + half(x1)));
        // One diagonal a segment, from the upper leg at its left bound to the lower leg at its
        // right bound; half() is taken at each end separately because the two widths differ.
        p.drawLine(QPointF(x0, axis - half(x0)), QPointF(x1, axis + half(x1)));
        // The load of the segment, spread over it.
        const double mid = (x0 + x1) / 2;
        p.drawLine(QPointF(mid, 40), QPointF(mid, 70));
        p.drawLine(QPointF(mid, 70), QPointF(mid - 3, 63));
        p.drawLine(QPointF(mid, 70), QPointF(mid + 3, 63));
        p.drawText(QPointF(mid - 8, 36), k < 5 ? QStringLiteral("P%1").arg(k + 1) : QStringLiteral("..."));
        p.drawLine(QPointF(x0, 184), QPointF(x0, 196));
        p.drawText(QPointF(mid - 8, 206), k < 5 ? QStringLiteral("h%1").arg(k + 1) : QStringLiteral("..."));
    }
    p.drawLine(QPointF(right, 184), QPointF(right, 196));
    p.drawLine(QPointF(left, 190), QPointF(right, 190));
    // Reinforcing beam near the base and its distance from the base.
    const double beam = 372;
    p.setPen(QPen(QColor(150, 60, 0), 3));
    p.drawLine(QPointF(beam, axis - half(beam)), QPointF(beam, axis + half(beam)));
    p.setPen(QPen(Qt::black, 1));
    p.drawText(QPointF(beam - 40, 150), "补强梁");
    p.drawLine(QPointF(beam, 226), QPointF(right, 226));
    p.drawLine(QPointF(beam, 220), QPointF(beam, 232));
    p.drawLine(QPointF(right, 220), QPointF(right, 232));
    p.drawText(QPointF(12, 244), "塔顶");
    p.drawText(QPointF(right - 20, 244), "塔底");
}

// The pole frame lying flat: two shafts from the top (left) to the butt (right), the cross-arms,
// the reinforcing beam, the cross braces; below, the heights of the members from the butt; at
// the right edge, beyond x = 284 of its 331 × 220 units, the ring sections A-A (small end) and
// B-B (large end).
void paintLyingPole(QPainter& p, const QSize& size) {
    p.scale(size.width() / 331.0, size.height() / 220.0);
    QFont f = p.font();
    f.setPixelSize(11);
    p.setFont(f);
    // The butt, from which all member heights are measured, is at the right. The ring sections lie
    // beyond it and are cut off when the picture is narrowed for an equal-diameter pole.
    const double butt = 262, topX = 10;
    p.setPen(QPen(Qt::black, 3));
    p.drawLine(QPointF(topX, 72), QPointF(butt, 68));
    p.drawLine(QPointF(topX, 118), QPointF(butt, 122));
    p.setPen(QPen(QColor(150, 60, 0), 3));
    p.drawLine(QPointF(24, 56), QPointF(24, 134));    // upper cross-arm
    p.drawLine(QPointF(70, 58), QPointF(70, 132));    // lower cross-arm
    p.drawLine(QPointF(120, 71), QPointF(120, 119));  // reinforcing beam
    p.setPen(QPen(QColor(0, 110, 0), 2));
    p.drawLine(QPointF(150, 71), QPointF(220, 120));  // braces
    p.drawLine(QPointF(150, 119), QPointF(220, 70));
    // The heights from the butt, each a dimension line with its ticks.
    p.setPen(QPen(Qt::gray, 1));
    p.drawLine(QPointF(butt, 24), QPointF(butt, 214));
    p.drawLine(QPointF(topX, 24), QPointF(butt, 24));
    p.drawLine(QPointF(topX, 20), QPointF(topX, 28));
    // The x of the upper cross-arm, lower cross-arm, reinforcing beam, and the two ends of the
    // braces, in the order of their dimension lines. buildPolePage holds the same five numbers for
    // the letters, so the two arrays must stay equal.
    const double starts[5] = {24, 70, 120, 150, 220};
    for (int i = 0; i < 5; ++i) {
        // The lines are stacked 16 units apart, from 150 down to 150 + 16 * 4 = 214, where the
        // vertical line at the butt ends. Another dimension would need that line lengthened.
        const double y = 150 + 16 * i;
        p.drawLine(QPointF(starts[i], y), QPointF(butt, y));
        p.drawLine(QPointF(starts[i], y - 4), QPointF(starts[i], y + 4));
    }
    // Section marks and the two rings.
    p.setPen(QPen(Qt::black, 1));
    p.drawText(QPointF(33, 64), "A");
    p.drawText(QPointF(33, 138), "A");
    p.drawText(QPointF(244, 62), "B");
    p.drawText(QPointF(244, 140), "B");
    p.setBrush(QColor(225, 225, 225));
    p.drawEllipse(QPointF(308, 70), 12, 12);
    p.drawEllipse(QPointF(308, 152), 18, 18);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(308, 70), 7, 7);
    p.drawEllipse(QPointF(308, 152), 11, 11);
    p.setBrush(Qt::NoBrush);
    p.drawText(QPointF(297, 112), "A-A");
    p.drawText(QPointF(297, 203), "B-B");
}

WindowSpec windowSpec() {
    WindowSpec s;
    // The same key is used by registerSlidingLiftWindow at the end; the two strings have to agree.
    s.name = "FormI8";
    s.designCaption = "拉线固定式斜立抱杆整体滑移起吊杆塔计算";
    s.helpContextId = SlidingLiftWindow::HelpContextId;
    s.hasTrace = true;
    s.runtimeErrorText = "数据有误,无法继续!";
    return s;
}

}  // namespace

SlidingLiftWindow::SlidingLiftWindow(AppState& state, MainWindowLink& main) : ErectionWizard(state, main, windowSpec()) {
    // Captions stand 30 twips below their boxes' tops; the sketch letters keep their own face.
    captionDrop_ = 30;
    letterPixelSize_ = 0;
}

InputBox* SlidingLiftWindow::input(QWidget* page, const QString& name, const QString& captionText, int left, int top,
                                   int labelWidth, const QString& labelName, bool radians) {
    return addPageInput(page, name, captionText, labelName, {left, top, labelWidth, 1000, 10, radians});
}

// Adds a captioned choice list to a page or frame. The caption gets its own object name so that
// ArrangeInputs can hide it together with the list. An empty handler is allowed for lists whose
// text is simply read when it is needed.
ChoiceList* SlidingLiftWindow::list(QWidget* page, const QString& name, const QString& captionText,
                                    const QString& labelName, const QStringList& items, int left, int top,
                                    int labelWidth, int width, std::function<void()> handler) {
    caption(page, captionText, labelName, left, top, labelWidth);
    ChoiceList* c = addChoiceList(name, items, std::move(handler));
    c->setParent(page);
    place(c, left + labelWidth, top, width, 330);
    return c;
}

// Adds a row of option buttons inside a holder of its own, which keeps the group separate from the
// other option groups on the page. Handlers receive the button's index and read the meaning from
// its caption.
OptionGroup* SlidingLiftWindow::optionBox(QWidget* page, const QString& name, const char* captionText,
                                          const QStringList& captions, int left, int top,
                                          std::function<void(int index)> handler) {
    // The holder's name takes over what follows the six letters of \"Option\": \"Option_吊点\" gives
    // \"Picture_吊点\". A name with another prefix would be cut in the wrong place.
    QWidget* holder = container(page, "Picture" + name.mid(6));
    place(holder, left, top, 4300, 390);
    // The spacing is decided by the first caption alone: one character such as \"1\" puts the
    // buttons 700 twips apart, longer words such as \"等径杆\" 1200. Captions of mixed length need
    // the longer one first.
    const int step = captions.front().size() > 1 ? 1200 : 700;
    return addHeldOptions(holder, captionText, QString(), name, captions,
                          {.captionWidth = 1500, .step = step, .captionTop = 45, .buttonTop = 30}, std::move(handler));
}

// The order counts here: the pages come first, then the builders that fill them, then the
// surrounding frames, and the tab order last, because it looks up controls by name and skips those
// it does not find.
void SlidingLiftWindow::setupOwn() {
    // The wizard's own buttons lead to the calculation through CalcLifting, so the separate
    // calculate button has no place here.
    calculateButton()->hide();
    addPages(210, 750, 11415, 6180);

    buildRiggingPage();
    buildTowerPage();
    buildPolePage();
    buildResultPage();
    placeFrames();
    // Tab goes through the rigging page, the wizard and save buttons, then the structure pages.
    placeLaterPagesAfterCommands();
    for (const char* name :
         {"Combo分段数", "MSFlexGrid1", "Text表", "Text_h塔补", "Text_P塔补", "Option_杆型(1)", "Option_杆型(2)",
          "Option_N杆数(1)", "Option_N杆数(2)", "Text_d小内", "Text_D小外", "Text_d大内", "Text_D大外", "Text_h杆",
          "Text_P单杆", "Text_P上横担", "Text_P下横担", "Text_P杆补", "Text_P叉梁", "Text_h上横担", "Text_h下横担",
          "Text_h杆补", "Text_h上叉", "Text_h下叉"})
        if (QWidget* w = findChild<QWidget*>(name)) addTrailingTabStop(w);
}

// The identifier at the top left, the help picture at the top right; below the pages the frame
// "放弃计算 并", the two wizard buttons and the frame "保存计算结果 并".
void SlidingLiftWindow::placeFrames() {
    placeSurround({.labelLeft = 210, .labelTop = 270, .labelWidth = 600, .boxLeft = 810, .boxTop = 240, .boxWidth = 1800,
                   .bar = {.abandonLeft = 210, .saveLeft = 8055, .top = 7050},
                   .backLeft = 4300, .nextLeft = 6000, .buttonsTop = 7320, .buttonWidth = 1500, .buttonHeight = 480,
                   .helpLeft = 11250, .helpTop = 210});
}

void SlidingLiftWindow::buildRiggingPage() {
    QWidget* page = picture1_;
    optPoints_ = optionBox(page, "Option_吊点", "吊点数:", {"1", "2"}, 120, 120, [this](int index) {
        // The count is read from the caption of the chosen button and not from its index, so the
        // handler stays right if the buttons are reordered.
        liftPoints_ = static_cast<int>(number(optPoints_->button(index)->text()));
        ArrangeInputs();
    });
    optSlings_ = optionBox(page, "Option_吊绳", "吊绳套数:", {"1", "2"}, 120, 520, [this](int index) {
        slingSets_ = static_cast<int>(number(optSlings_->button(index)->text()));
        ArrangeInputs();
    });
    optGinPoles_ = optionBox(page, "Option_抱杆", "抱杆根数:", {"1", "2"}, 120, 920, [this](int index) {
        ginPoles_ = static_cast<int>(number(optGinPoles_->button(index)->text()));
        ArrangeInputs();
    });

    // The rows of the left column, created in the tab order; the question of a known centre
    // of gravity and its two values stand last, so that what the choices hide leaves no gap
    // between the rows that stay.
    const int labelWidth = 2300;
    // The top of row i in twips: row 0 is at 1380, row 8 at 4660 and row 10 at 5480. The row
    // number sets the position while the order of the calls sets the tab order, which is why the
    // rows below are not created in numeric order.
    auto row = [](int i) { return 1380 + 410 * i; };
    comboMT_ = list(page, "ComboMT", "求杆塔弯矩M等？", "LabelMT", {"需要", "不需要"}, 120, row(0), labelWidth, 1800, [this] {
        moments_ = comboMT_->chosenText();
        ArrangeInputs();
    });
    input(page, "Text_k知", "重心高度 k(m):", 120, row(10), labelWidth, "Label_k");
    // Rows 8 to 10 hold the question of a known centre and its two boxes. ArrangeInputs hides them
    // when moments are wanted, and at the foot of the column that leaves the rows above untouched.
    comboCentre_ = list(page, "Combo塔重心", "已知杆塔重心？", "Label塔重", {"已知", "未知"}, 120, row(8), labelWidth, 1800,
                        [this] {
                            centreKnown_ = comboCentre_->chosenText();
                            ArrangeInputs();
                        });
    input(page, "Text_j知", "杆塔总重 j(kN):", 120, row(9), labelWidth, "Label_j");
    // The caption gives up 900 twips to the list, whose items are longer. The right edge still
    // lines up with the other rows: 120 + 1400 + 2700 and 120 + 2300 + 1800 are both 4220.
    comboKind_ = list(page, "Combo塔形", "杆塔形式:", "Label塔形", {Tower, Pole}, 120, row(1), labelWidth - 900, 2700, [this] {
        structure_ = comboKind_->chosenText();
        ArrangeInputs();
    });
    caption(page, "滑车效率:", "Label滑车效率", 120, row(2), labelWidth);
    // Unlike the other lists this one can be typed into, so its value is read with currentText,
    // checked against 1 in firstPageChecks and shortened by eventFilter on leaving.
    comboMu_ = addNumberList("Combo_μ", {"0.8", "0.85", "0.9", "0.95"});
    comboMu_->setParent(page);
    place(comboMu_, 120 + labelWidth, row(2), 1800, 330);
    QStringList lines;
    for (int i = 1; i <= 10; ++i) lines << QString::number(i);
    comboBlock_ = list(page, "Combo_N滑车", "滑车绳数:", "Label滑车绳数", lines, 120, row(3), labelWidth, 1800, {});
    input(page, "Text_z", "基础高度 Z(m):", 120, row(4), labelWidth, "Labelz");
    input(page, "Text_d0", "提升滑车长度 do(m):", 120, row(5), labelWidth, "Labeld0");
    input(page, "Text_T0", "抱杆拉线预张力 To(kN):", 120, row(6), labelWidth, "LabelT0");
    input(page, "Text_dx", "dx(m):", 120, row(7), labelWidth, "Labeldx");

    // The frame "抱杆及绳系".
    auto* frame = new QGroupBox("抱杆及绳系", page);
    frame->setObjectName("Frame抱杆");
    place(frame, 9000, 120, 2300, 3700);
    // In the tab order; the boxes of two lifting points and y stand below the others.
    struct Row {
        // Name, caption and labelName identify the box and its label; radians marks an angle that
        // is typed in degrees and read in radians; slot is the vertical position, independent of
        // the array order that gives the tab order.
        const char* name;
        const char* caption;
        const char* labelName;
        bool radians;
        int slot;
    };
    // Slot 4 is left out because the list of guy ropes takes it below. Text_L2, Text_r and Text_y
    // have the last slots, 5 to 7, since they are the ones that can be hidden.
    const Row rows[] = {{"Text_a", "a(m):", "Labela", false, 0},   {"Text_L1", "L (m):", "Label_L1", false, 1},
                        {"Text_L2", "L (m):", "Labell2", false, 5}, {"Text_e", "e(m):", "Labele", false, 2},
                        {"Text_ξ", "ξ(度):", "Labelξ", true, 3},    {"Text_r", "r(m):", "Labelr", false, 6},
                        {"Text_y", "y(m):", "Labely", false, 7}};
    auto slotTop = [](int slot) { return 300 + 420 * slot; };
    for (const Row& r : rows) {
        input(frame, r.name, r.caption, 150, slotTop(r.slot), 950, r.labelName, r.radians);
        box(r.name)->resize(px(1050), box(r.name)->height());
    }
    // The subscripts of the two L captions.
    for (const auto& [name, sub, slot] : {std::tuple{"Label13", "1", 1}, std::tuple{"LabelL22", "2", 5}}) {
        QLabel* s = addLabel(sub, name);
        s->setParent(frame);
        QFont small = s->font();
        small.setPixelSize(9);
        s->setFont(small);
        place(s, 255, slotTop(slot) + 150, 150, 240);
    }
    const int guysTop = slotTop(4);
    caption(frame, "抱杆拉线根数 v:", "Label拉线根数", 150, guysTop, 1400);
    comboGuys_ = addChoiceList("Combo_N拉线", {"1", "2", "3", "4"});
    comboGuys_->setParent(frame);
    place(comboGuys_, 1550, guysTop, 600, 330);

    // The two sketches of the rigging and their dimension letters (element 0 on the one-point
    // sketch, 1 on the two-point one).
    std::map<QString, QList<QLabel*>> letters;
    for (int k = 0; k < 2; ++k) {
        const bool two = k == 1;
        auto* sketch = new Sketch(page, two ? "Picture二点" : "Picture一点",
                                  [two](QPainter& p, const QSize& s) { paintRigging(p, s, two); });
        // Both sketches take exactly the same place; ArrangeInputs shows the one that fits the
        // number of lifting points.
        place(sketch, 4600, 120, 4300, 5850);
        (two ? twoPoints_ : onePoint_) = sketch;
        // Pixels per drawing unit across and down. A letter given in the units of paintRigging
        // therefore lands on the right spot of the painted sketch.
        const double sx = 4300.0 / TwipsPerPixel / 290.0, sy = 5850.0 / TwipsPerPixel / 390.0;
        auto add = [&](const QString& input, const QString& name, const QString& text, double x, double y) {
            QLabel* l = letter(sketch, name, text, static_cast<int>(x * sx), static_cast<int>(y * sy));
            letters[input] << l;
            return l;
        };
        const QString e = QStringLiteral("(%1)").arg(k);
        add("Text_z", "Label_z" + e, "Z", 168, 242);
        add("Text_dx", "Label_dx" + e, "dx", 272, 206);
        add("Text_e", "Label_e" + e, "抱杆长度:e", 128, 150);
        add("Text_ξ", "Label_ξ" + e, "ξ", 148, 238);
        // The letter follows the dimension line it names, which runs from 150 to 232 for one
        // lifting point but stops at 215 for two. Its subscript is a separate label 6 units to the
        // right.
        add("Text_L1", "Label_L1L" + e, "L", two ? 178 : 186, 190);
        QLabel* sub = add("Text_L1", "Label_L11" + e, "1", two ? 184 : 192, 194);
        QFont small = sub->font();
        small.setPixelSize(8);
        sub->setFont(small);
        add("Text_y", "Label_y" + e, "y", 162, 381);
        add("Text_a", "Label_a" + e, "a", 66, 276);
        // Only a two-point sling has r and L2, so these letters exist once and carry no element
        // number in their names.
        if (two) {
            add("Text_r", "Label_r", "r", 238, 150);
            add("Text_L2", "Label_L2L", "L", 232, 186);
            QLabel* s2 = add("Text_L2", "Label_l22", "2", 238, 190);
            s2->setFont(small);
        }
    }
    for (const auto& [name, labels] : letters) bindSketchLabels(box(name), labels);
}

void SlidingLiftWindow::buildTowerPage() {
    QWidget* page = pictureTower_;
    QStringList counts;
    for (int i = 1; i <= 10; ++i) counts << QString::number(i);
    // The handler sets the grid's columns and is first needed when setDefaults or prefill chooses
    // a count, by which time addSegmentGrid below has run.
    comboSegments_ = list(page, "Combo分段数", "杆塔分段数:", "Label分段数", counts, 120, 120, 1400, 1000,
                          [this] { Combo分段数_Click(); });
    caption(page, "(各段重量分别按均布计算)", "Label分段说明", 2700, 120, 3500);

    addSegmentGrid(page, 120, 600, 10380, 945, 270);

    input(page, "Text_h塔补", "补强梁重心高度 h补(m):", 120, 1900, 2600);
    input(page, "Text_P塔补", "补强梁重量 P补(kN):", 120, 2350, 2600);

    auto* figure = new Sketch(page, "Picture8", [](QPainter& p, const QSize& s) { paintLyingTower(p, s); });
    place(figure, 4000, 1800, 7200, 4290);
    const double sx = 7200.0 / TwipsPerPixel / 420.0, sy = 4290.0 / TwipsPerPixel / 250.0;
    bindSketchLabels(box("Text_P塔补"), {letter(figure, "Label_P塔补", "P补", static_cast<int>(388 * sx), static_cast<int>(74 * sy))});
    bindSketchLabels(box("Text_h塔补"), {letter(figure, "Label_h塔补", "h补", static_cast<int>(386 * sx), static_cast<int>(214 * sy))});
}

void SlidingLiftWindow::buildPolePage() {
    QWidget* page = picturePole_;
    optPoleType_ = optionBox(page, "Option_杆型", "杆型:", {"等径杆", "拔梢杆"}, 120, 120,
                             [this](int index) { Option_杆型_Click(index); });
    // The number of legs changes nothing on the page, so this handler stores it without calling
    // ArrangeInputs.
    optPoleLegs_ = optionBox(page, "Option_N杆数", "杆柱根数:", {"1", "2"}, 120, 520, [this](int index) {
        poleLegs_ = static_cast<int>(number(optPoleLegs_->button(index)->text()));
    });

    // The four diameter boxes are children of this frame, so Option_杆型_Click can hide them all by
    // hiding the frame.
    auto* diameters = new QGroupBox("杆柱直径", page);
    diameters->setObjectName("Frame直径");
    place(diameters, 120, 960, 4600, 1130);
    input(diameters, "Text_d小内", "d小(m):", 150, 300, 900);
    input(diameters, "Text_D小外", "D小(m):", 2400, 300, 900);
    input(diameters, "Text_d大内", "d大(m):", 150, 700, 900);
    input(diameters, "Text_D大外", "D大(m):", 2400, 700, 900);

    input(page, "Text_h杆", "杆柱高度 h总长(m):", 120, 2200, 2800);
    input(page, "Text_P单杆", "单根杆柱重量 P单杆(kN):", 120, 2620, 2800);

    // The member frames: one box a row, 400 twips apart.
    auto frame = [&](const char* title, const char* name, int left, int top, int height,
                     std::initializer_list<std::pair<const char*, const char*>> rows) {
        auto* f = new QGroupBox(title, page);
        f->setObjectName(name);
        place(f, left, top, 4600, height);
        int y = 300;
        for (const auto& [box, text] : rows) {
            input(f, box, text, 150, y, 2700);
            y += 400;
        }
    };
    frame("构件重量", "Frame构件重量", 120, 3080, 1950,
          {{"Text_P上横担", "上横担重量 P上横担(kN):"}, {"Text_P下横担", "下横担重量 P下横担(kN):"},
           {"Text_P杆补", "补强梁重量 P补强梁(kN):"}, {"Text_P叉梁", "叉梁总重 P叉梁(kN):"}});
    frame("构件至杆底高度", "Frame构件高度", 5000, 3620, 2350,
          {{"Text_h上横担", "上横担高度 h上横担(m):"}, {"Text_h下横担", "下横担高度 h下横担(m):"},
           {"Text_h杆补", "补强梁高度 h补强梁(m):"}, {"Text_h上叉", "上叉梁高度 h上叉(m):"},
           {"Text_h下叉", "下叉梁高度 h下叉(m):"}});

    auto* figure = new Sketch(page, "Picture杆图", [](QPainter& p, const QSize& s) {
        // Drawn at its full width always: the narrowed picture cuts the sections off.
        paintLyingPole(p, QSize(px(4965), s.height()));
    });
    // Kept because Option_杆型_Click changes the width of this sketch later.
    poleFigure_ = figure;
    place(figure, 5000, 120, 4965, 3300);
    const double sx = 4965.0 / TwipsPerPixel / 331.0, sy = 3300.0 / TwipsPerPixel / 220.0;
    // Places a letter on the sketch at drawing-unit coordinates and links it to its input box. An
    // empty box name leaves the letter as plain text that is linked to nothing.
    auto mark = [&](const QString& input, const QString& name, const QString& text, double x, double y) {
        QLabel* l = letter(figure, name, text, static_cast<int>(x * sx), static_cast<int>(y * sy));
        if (!input.isEmpty()) bindSketchLabels(box(input), {l});
        return l;
    };
    mark("Text_P上横担", "Label_P上横担", "上横担", 26, 46);
    mark("Text_P下横担", "Label_P下横担", "下横担", 72, 48);
    mark("", "Label_P补杆", "补强梁", 120, 95);
    mark("", "Label59", "杆柱", 190, 58);
    mark("Text_P叉梁", "Label_P叉梁", "叉梁", 238, 95);
    mark("Text_h杆", "Label_h杆", "h总长", 136, 14);
    const char* dims[5][3] = {{"Text_h上横担", "Label_h上横担", "h上横担"},
                                 {"Text_h下横担", "Label_h下横担", "h下横担"},
                                 {"", "Label_h补杆", "h补强梁"},
                                 {"Text_h上叉", "Label_h上叉", "h上叉"},
                                 {"Text_h下叉", "Label_h下叉", "h下叉"}};
    const double starts[5] = {24, 70, 120, 150, 220};
    // Each letter sits at the middle of its dimension line and 7 units higher. For the upper
    // cross-arm that is x = (24 + 262) / 2 = 143 and y = 150 - 7 = 143.
    for (int i = 0; i < 5; ++i)
        mark(dims[i][0], dims[i][1], dims[i][2], (starts[i] + 262) / 2, 150 + 16 * i - 7);
    mark("Text_D小外", "Label_D小外", "D小", 308, 48);
    mark("Text_d小内", "Label_d小内", "d小", 308, 92);
    mark("Text_D大外", "Label_D大外", "D大", 308, 126);
    mark("Text_d大内", "Label_d大内", "d大", 308, 180);
}

void SlidingLiftWindow::buildResultPage() {
    QWidget* page = picture2_;
    // Each row names the caption label first and the value label second, so \"LabelP1\" holds the
    // number and \"LabelP12\" its caption. RunSlidingLift, CalcLifting and writeFields address the
    // value labels by these names.
    const ResultRow rows[] = {
        {"杆塔总重 j(kN):", "Labelj2", "Labelj", true},
        {"杆塔重心高度 k(m):", "Labelk2", "Labelk", true},
        {"最大牵引力 P1(kN):", "LabelP12", "LabelP1", true},
        {"系吊绳最大受力 Tmax(kN/根):", "LabelTmax2", "LabelTmax", true},
        {"滑车最大受力 Pmax(kN):", "LabelPmax2", "LabelPmax", true},
        {"每根抱杆最大压力 N(kN):", "Labeln2", "Labeln", true},
        {"抱杆平衡侧拉线最大拉力 T拉线(kN):", "LabelT拉线2", "LabelT拉线", true},
        {"起吊初塔底总支撑力 F支撑(kN):", "LabelF支撑2", "LabelF支撑", true},
        {"杆塔水平时吊点间轴向压力 Tx(kN):", "LabelTx2", "LabelTx", true},
        {"单套提升钢丝绳最短总长度(m/套):", "LabelL钢丝绳2", "LabelL钢丝绳", true},
        {"杆塔总高度 H(m):", "Label_H总2", "Label_H总", true},
    };
    int i = 0;
    for (const ResultRow& r : rows) {
        const int column = i < 6 ? 0 : 1, line = i < 6 ? i : i - 6;
        addResultRow(page, r, 120 + column * 5600, 120 + line * 380, 3600, 1300);
        ++i;
    }

    diagram_ = new MomentDiagram(page);
    place(diagram_, 120, 2520, 9315, 1290);

    grid2_ = addResultGrid(page, "MSFlexGrid2", 2, 2);
    place(grid2_, 120, 4020, 10380, 660);
    // This grid shares its place with grid2_: segment moments of a tower there, extremes of a pole
    // here. It starts hidden and ArrangeInputs decides which one shows. Its size is a heading row
    // and column around 2 × 4 cells.
    grid3_ = addResultGrid(page, "MSFlexGrid3", 3, 5);
    grid3_->setColWidthTwips(0, 1300);
    place(grid3_, 120, 4020, 6200, 960);
    grid3_->hide();
    // The heading column keeps its 1300 twips: a smaller face lets "最大弯矩(kNm)" fit.
    for (ui::FlexGrid* g : {grid2_, grid3_}) {
        QFont small = g->font();
        small.setPixelSize(11);
        g->setFont(small);
    }
}

// ---- choices ---------------------------------------------------------------------------------------

void SlidingLiftWindow::Combo分段数_Click() {
    // The member must be set before the grid is touched, and later steps depend on it: prefill
    // reads as many segments from the record as this count says.
    segmentCount_ = static_cast<int>(number(comboSegments_->chosenText()));
    setSegmentColumns(segmentCount_);
}

// Switches between the equal-diameter and the tapered pole. Only the tapered one needs diameters
// from the user; for the other the frame disappears and poleShapeOfBoxes is told not to treat the
// pole as tapered.
void SlidingLiftWindow::Option_杆型_Click(int index) {
    poleType_ = optPoleType_->button(index)->text();
    const bool tapered = poleType_ == sl::PoleTapered;
    findChild<QWidget*>("Frame直径")->setVisible(tapered);
    // The drawing is 331 units wide at 4965 twips, 15 twips a unit, so 4260 twips end at x = 284,
    // just before the ring sections. They are hidden by cropping alone, as the painting keeps its
    // scale.
    poleFigure_->resize(px(tapered ? 4965 : 4260), poleFigure_->height());
}

sl::PoleValues SlidingLiftWindow::poleValues() const {
    sl::PoleValues p;
    // Assigns just the PoleShape part of the result; whatever PoleValues adds to it keeps its
    // initial value.
    static_cast<erected::PoleShape&>(p) = poleShapeOfBoxes(poleType_ == sl::PoleTapered);
    return p;
}

// Shows or hides a control by name, whether it is an input box, a list or a plain label. For a box
// its caption goes along, and with empty set its text is cleared so that a hidden box keeps no old
// number for later checks or the record. For other widgets the empty flag has no effect.
void SlidingLiftWindow::showOptional(const QString& name, bool on, bool empty) {
    if (InputBox* b = box(name)) {
        b->setVisible(on);
        if (QLabel* l = boxLabels_[name]) l->setVisible(on);
        if (empty) b->setText("");
    } else if (QWidget* w = findChild<QWidget*>(name)) {
        w->setVisible(on);
    }
}

// Brings the first page and the result grids into line with the current choices. It works from the
// members alone and can be called after any choice and in any order; a choice not yet made matches
// no branch and leaves its controls as they are. The steps themselves must keep their order, since
// step 2 may hide a grid that step 1 has shown.
void SlidingLiftWindow::ArrangeInputs() {
    // 1. The result grids and the header of the extremes grid.
    if (structure_ != Tower) {
        if (moments_ == sl::MomentsYes) {
            grid2_->hide();
            grid3_->show();
        }
        setExtremesHeadings(4);
        for (int c = 1; c <= 4; ++c) grid3_->setColWidthTwips(c, 1200);
    } else if (moments_ == sl::MomentsYes) {
        grid2_->show();
        grid3_->hide();
    }
    // 2., 3. Moments wanted, or the centre of gravity known.
    if (moments_ == sl::MomentsYes) {
        showOptional("Label塔形", true);
        showOptional("Combo塔形", true);
        diagram_->show();
        showOptional("Label塔重", false);
        showOptional("Combo塔重心", false);
        showOptional("Text_j知", false, true);
        showOptional("Text_k知", false, true);
    } else if (moments_ == sl::MomentsNo) {
        // The kind of structure is hidden first and comes back below only if the centre is
        // unknown. pageAfterFirst looks at whether this list is visible to decide if a structure
        // page follows.
        showOptional("Label塔形", false);
        showOptional("Combo塔形", false);
        diagram_->hide();
        grid2_->hide();
        grid3_->hide();
        showOptional("Label塔重", true);
        showOptional("Combo塔重心", true);
        if (centreKnown_ == sl::CentreKnown) {
            showOptional("Text_j知", true);
            showOptional("Text_k知", true);
        } else if (centreKnown_ == sl::CentreUnknown) {
            showOptional("Text_j知", false, true);
            showOptional("Text_k知", false, true);
            showOptional("Label塔形", true);
            showOptional("Combo塔形", true);
        }
    }
    // 4. Gin poles.
    if (ginPoles_ == 1) showOptional("Text_y", false, true);
    if (ginPoles_ == 2) showOptional("Text_y", true);
    // 5. Lifting points.
    if (liftPoints_ != 1 && liftPoints_ != 2) return;
    const bool two = liftPoints_ == 2;
    (two ? twoPoints_ : onePoint_)->raise();
    onePoint_->setVisible(!two);
    twoPoints_->setVisible(two);
    // Going back to one lifting point empties r and L2. An L2 left behind would otherwise still
    // count in L1 + L2 when towerChecks compares the lifting points with the tower height.
    showOptional("Text_r", two, !two);
    showOptional("Text_L2", two, !two);
    // The axial force between lifting points exists only where there are two, so its result row
    // comes and goes with them, as does the subscript of L2.
    for (const char* name : {"LabelL22", "LabelTx2", "LabelTx"}) showOptional(name, two);
}

// ---- Clear --------------------------------------------------------------------------------------------

void SlidingLiftWindow::clearOwn() {
    clearLiftResults();
    // The extremes of an earlier run never stay beside this run's inputs.
    clearExtremes();
}

// ---- the wizard ------------------------------------------------------------------------------------------

bool SlidingLiftWindow::structureWanted() const {
    // The structure's data are needed for moments, or to work out an unknown weight and centre.
    // moments_ is tested in both halves, so an answer left in the hidden centre list does not
    // count once moments are wanted.
    return moments_ == sl::MomentsYes || (moments_ == sl::MomentsNo && centreKnown_ == sl::CentreUnknown);
}

QWidget* SlidingLiftWindow::pageAfterFirst() {
    // Returns null when the kind of structure is not asked for, that is when weight and centre are
    // given and no structure page is needed. An empty kind cannot slip through to the tower page
    // after firstPageChecks, which refuses it.
    if (shown(comboKind_)) return structure_ != Pole ? pictureTower_ : picturePole_;
    return nullptr;
}

// Checks the rigging page from top to bottom and ends at the first fault with a message, mostly
// naming the control concerned. Boxes that may be hidden are tested only while shown. When all
// passes it sets effectiveLength_, which liftInput needs.
bool SlidingLiftWindow::firstPageChecks() {
    const auto v = [this](const char* name) { return box(name)->value(); };
    const QString missing = "缺少参数", wrong = "参数错误";
    const double mu = number(comboMu_->currentText()), blocks = number(comboBlock_->chosenText());
    const double e = v("Text_e"), xi = v("Text_ξ"), y = v("Text_y"), r = v("Text_r"), L2 = v("Text_L2");
    if (liftPoints_ == 0) return stop(" 请选择吊点数 ", missing);
    if (slingSets_ == 0) return stop(" 请选择吊绳套数 ", missing);
    if (ginPoles_ == 0) return stop(" 请选择 抱杆根数 ", missing);
    if (moments_.isEmpty()) return stop(" 请选择 是否求:杆塔弯矩M、轴向压力T ", missing, comboMT_);
    if (structure_.isEmpty() && shown(comboKind_)) return stop(" 请选择 杆塔形式 ", missing, comboKind_);
    if (moments_ == sl::MomentsNo) {
        if (centreKnown_.isEmpty()) return stop(" 请选择 是否知:杆塔重心 ", missing, comboCentre_);
        if (centreKnown_ == sl::CentreKnown) {
            // The known weight and centre count as magnitudes, as every other box.
            if (std::fabs(v("Text_k知")) == 0)
                return stop(" 请输入 杆塔重心距塔底高度 k(m) ", missing, box("Text_k知"));
            if (std::fabs(v("Text_j知")) == 0) return stop(" 请输入 杆塔总重 j(kN) ", missing, box("Text_j知"));
        }
    }
    if (mu == 0) return stop(" 请输入 滑车效率 ", missing);
    if (mu > 1) return stop(" 滑车效率 不能大于 1 ", wrong);
    if (blocks == 0) return stop(" 请选择 滑车绳数 ", missing);
    // Zero is a valid height here, so the test asks whether the box holds a number at all instead
    // of comparing with 0. The same goes for dx below.
    if (!box("Text_z")->holdsNumber())
        return stop(" 请输入: 基础高度 Z(m) (无台型基础时请输入零) ", missing, box("Text_z"));
    if (v("Text_d0") == 0) return stop(" 请输入: 提升滑车长度 Do(m) ", missing, box("Text_d0"));
    if (v("Text_T0") == 0) return stop(" 请输入: T0 ", missing, box("Text_T0"));
    if (!box("Text_dx")->holdsNumber()) return stop(" 请输入: dx ( 无dx请输入零 )", missing, box("Text_dx"));
    if (v("Text_a") == 0) return stop(" 请输入: a ", missing, box("Text_a"));
    if (e == 0) return stop(" 请输入: e ", missing, box("Text_e"));
    if (xi == 0) return stop(" 请输入: ξ ", missing, box("Text_ξ"));
    // ξ is compared in radians: the number is 90 times π, so the quotient is π / 2, a right angle.
    if (xi > 282.7433388230811 / 180) return stop("  ξ 不能大于 90 度 ", wrong, box("Text_ξ"));
    if (v("Text_L1") == 0) return stop(" 请输入: L1 ", missing, box("Text_L1"));
    if (L2 == 0 && shown(box("Text_L2"))) return stop(" 请输入: l2 ", missing, box("Text_L2"));
    if (y == 0 && shown(box("Text_y"))) return stop(" 请输入: y ", missing, box("Text_y"));
    // Keeps the feet of two poles close enough together: with e = 10 m, y = 4.9 passes and 5 is
    // refused. It also keeps the square root below well away from zero and from negative values.
    if (shown(box("Text_y")) && y >= e / 2) return stop("  y 应小于 e/2 ", missing, box("Text_y"));
    if (r == 0 && shown(box("Text_r"))) return stop(" 请输入: r ", missing, box("Text_r"));
    // The sling must be longer than the span between the two points, with a margin of 15 percent:
    // for L2 = 4 m, r has to exceed 4.6 m.
    if (shown(box("Text_r")) && r <= 1.15 * L2) return stop("  r 应大于 1.15 倍 L2  ", wrong, box("Text_r"));
    if (number(comboGuys_->chosenText()) == 0) return stop(" 请输入: 抱杆拉线根数 ", missing);
    // Two poles lean together, so their length projected on the plane of lifting is the other side
    // of a right triangle: e = 10 and y = 3 give √91, about 9.54 m. A single pole keeps its full
    // length.
    effectiveLength_ = ginPoles_ == 2 ? common::sqrtChecked(common::finite(e * e - y * y)) : e;
    return true;
}

// Checks the tower page and computes weight and centre of gravity. Lengths are read in a first
// pass because the total height is needed for the comparison before weights are asked for. The
// members are set at the very end, so a refused page leaves the earlier values in place.
bool SlidingLiftWindow::towerChecks() {
    const QString missing = "缺少参数", wrong = "参数错误";
    std::vector<sl::TowerSegment> segments;
    double height = 0;
    // Column 0 holds the headings, so segment c stands in column c, with its length in row 1 and
    // its weight in row 2. In the vector it has index c - 1.
    for (int c = 1; c < grid1_->cols(); ++c) {
        const double length = number(grid1_->text(1, c));
        if (length == 0) return stop(QStringLiteral(" 请输入第 %1 段杆塔的长度(m) ").arg(c), missing);
        height = common::finite(height + length);
        segments.push_back({length, 0});
    }
    const double L1 = box("Text_L1")->value(), L2 = box("Text_L2")->value();
    // The uppermost lifting point must lie on the tower. Segments of 10 and 8 m with L1 = 12 and
    // L2 = 7 are refused, since 19 exceeds 18; exactly 18 would pass. With one lifting point L2 is
    // empty and only L1 counts.
    if (L1 + L2 > height)
        return stop("  塔高 " + plain(height) + "m 应大于吊点到杆底的距离 = " + plain(L2 + L1) + "m", wrong);
    for (int c = 1; c < grid1_->cols(); ++c) {
        const double weight = number(grid1_->text(2, c));
        if (weight == 0) return stop(QStringLiteral(" 请输入第 %1 段杆塔的重量(kN) ").arg(c), missing);
        segments[static_cast<std::size_t>(c - 1)].weight = weight;
    }
    InputBox* beamBox = box("Text_P塔补");
    const double beam = number(beamBox->text());
    // A tower without a reinforcing beam is entered as zero, so an empty box is refused but 0 is
    // accepted, and then the beam's height may stay empty.
    if (!beamBox->holdsNumber())
        return stop(" 请输入 补强梁重量 P补(kN) (无补强梁请输入零) ", missing, beamBox);
    const double beamHeight = box("Text_h塔补")->value();
    if (beam != 0 && beamHeight == 0) return stop(" 请输入 补强梁高度 h补(m) ", missing, box("Text_h塔补"));
    if (beamHeight > height)
        return stop(" 补强梁重心至塔顶距 h补 不能大于塔高 " + plain(height) + "m", wrong, box("Text_h塔补"));
    const falling_gin_pole::StructureMass mass = falling_gin_pole::TowerWeight(segments, beam, beamHeight);
    segments_ = segments;
    towerHeight_ = height;
    computedWeight_ = mass.weight;
    computedCentre_ = mass.centre;
    return true;
}

// Checks the pole page and computes weight and centre of gravity for the chosen number of legs.
// Diameters are checked for a tapered pole alone, because the boxes are hidden otherwise. The
// pole's values are not stored here; liftInput reads them from the boxes again.
bool SlidingLiftWindow::poleChecks() {
    const QString missing = "缺少参数";
    const sl::PoleValues p = poleValues();
    const bool tapered = poleType_ == sl::PoleTapered;
    if (poleType_.isEmpty()) return stop(" 请选择 杆型 ", missing);
    if (poleLegs_ == 0) return stop(" 请选择 杆柱根数 ", missing);
    if (p.height == 0) return stop(" 请输入 杆柱高度 h总长(m) ", missing, box("Text_h杆"));
    if (tapered && !taperedDiameterChecks(p)) return false;
    if (!poleMemberChecks(p)) return false;
    const falling_gin_pole::StructureMass mass = falling_gin_pole::PoleWeight(p, poleLegs_);
    computedWeight_ = mass.weight;
    computedCentre_ = mass.centre;
    return true;
}

// Gathers the input of the calculation from members and boxes. It checks nothing itself and must
// run after the page checks, which set effectiveLength_, computedWeight_, computedCentre_ and the
// segments.
sl::LiftInput SlidingLiftWindow::liftInput() const {
    const auto v = [this](const char* name) { return box(name)->value(); };
    sl::LiftInput in;
    in.liftPoints = liftPoints_;
    in.slingSets = slingSets_;
    in.ginPoles = ginPoles_;
    in.poleLegs = poleLegs_;
    in.moments = s8(moments_);
    in.structure = s8(structure_);
    in.centreKnown = s8(centreKnown_);
    const bool known = moments_ == sl::MomentsNo && centreKnown_ == sl::CentreKnown;
    if (known) {
        // The given weight and centre; nothing of an earlier structure page counts.
        in.weight = std::fabs(v("Text_j知"));
        in.centre = std::fabs(v("Text_k知"));
    } else {
        // Weight and centre go in twice: as the values used in the calculation and as the computed
        // ones for the trace. In the branch above the computed pair stays 0, since nothing was
        // computed.
        in.weight = computedWeight_;
        in.centre = computedCentre_;
        in.computedWeight = computedWeight_;
        in.computedCentre = computedCentre_;
        in.segments = segments_;
        in.towerHeight = towerHeight_;
    }
    in.segmentCount = segmentCount_;
    in.z = v("Text_z");
    in.d0 = v("Text_d0");
    in.T0 = v("Text_T0");
    in.dx = v("Text_dx");
    in.a = v("Text_a");
    in.e = v("Text_e");
    in.xi = v("Text_ξ");
    in.L1 = v("Text_L1");
    in.L2 = v("Text_L2");
    in.r = v("Text_r");
    in.mu = number(comboMu_->currentText());
    in.blockLines = number(comboBlock_->chosenText());
    in.guys = number(comboGuys_->chosenText());
    in.effectiveLength = effectiveLength_;
    in.beamWeight = number(box("Text_P塔补")->text());
    in.beamHeight = v("Text_h塔补");
    in.pole = poleValues();
    return in;
}

// The last step of the wizard. The result page is turned to only if the run finishes and its
// results can be stored; otherwise the user stays where they are with a message.
void SlidingLiftWindow::CalcLifting() {
    ChourGlass busy;
    if (!findChild<QLabel*>("LabelP1")->text().isEmpty()) {
        // Nothing changed since the last calculation: its results are those of the inputs.
        turnToResults();
        return;
    }
    // A known weight and centre belong to the self-supporting form.
    if (moments_ == sl::MomentsNo && centreKnown_ == sl::CentreKnown) comboKind_->choose(Tower);
    // Old results must go before the new run, because a run that stops early fills just some of
    // the labels and the rest would still show earlier numbers.
    Clear();
    segmentMaxima_.fill(0.0);
    const sl::LiftResult r = sl::RunSlidingLift(liftInput(), state_.TraceEnabled);
    lastResult_ = r;
    // Trace and partial results are shown before the outcome is looked at, so that after a stopped
    // run the rope length and whatever else was reached can still be seen behind the message.
    AppendDebugItems(r.trace);
    present(r);
    if (!r.finished) {
        calcFailed_ = r.runtimeFailure;
        // The fallback covers a result that did not finish but carries no message of its own: it
        // is then reported with the run-time text.
        const falling_gin_pole::Message m = r.failure.value_or(
            falling_gin_pole::Message{sl::MsgRuntimeFailure, "", falling_gin_pole::MessageStyle::Plain});
        showMessage(this, q(m.text), q(m.title), m.style);
        return;
    }
    // What the results page shows, the record can hold.
    if (!resultsKept(sl::MsgRuntimeFailure)) return;
    turnToResults();
}

// Puts a result on the page, finished or not. Parts the run did not reach arrive empty, and the
// extremes grid is touched only when the run filled it. segmentMaxima_ is kept for writeFields,
// which stores the numbers instead of the cell texts.
void SlidingLiftWindow::present(const sl::LiftResult& r) {
    showResultLabels(r.labels);
    showSegmentMoments(r.segmentCells);
    if (r.extremesFilled) showExtremes(r.extremes, 4);
    diagram_->setLines(r.diagram);
    segmentMaxima_ = r.segmentMaxima;
}

bool SlidingLiftWindow::eventFilter(QObject* watched, QEvent* event) {
    const bool handled = CalcWindow::eventFilter(watched, event);
    // Combo_μ keeps the first five characters of its number on leaving ("0.123456" → "0.123").
    if (comboMu_ && event->type() == QEvent::FocusOut && (watched == comboMu_ || watched == comboMu_->lineEdit()) &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        const QString cut = comboMu_->currentText().left(5);
        if (cut != comboMu_->currentText()) comboMu_->setEditText(cut);
    }
    // Shortening the text does not consume the event; the base class's answer is passed on
    // unchanged.
    return handled;
}

// ---- opening: defaults and the stored record --------------------------------------------------------

void SlidingLiftWindow::setDefaults() {
    tryStep([&] { optPoints_->choose(2); });
    tryStep([&] { optGinPoles_->choose(2); });
    tryStep([&] { optSlings_->choose(2); });
    tryStep([&] { comboSegments_->choose("10"); });
    tryStep([&] { optPoleType_->choose(2); });
}

// Fills the window from a stored record. Choices come before boxes, since ArrangeInputs empties
// boxes that a choice hides and would wipe values filled in earlier. The handlers also set the
// members that structureWanted() and the structure part below depend on.
void SlidingLiftWindow::prefill(db::Recordset& rs) {
    auto text = [&rs](const char* field) { return fieldText(rs, field); };
    auto fill = [&](const char* name, const char* field) { tryStep([&] { box(name)->setText(text(field)); }); };
    auto count = [&](OptionGroup* group, const char* field) {
        tryStep([&] {
            const QString t = text(field);
            if (t.isEmpty()) return;
            // The stored text is rounded to a whole number, and anything but 1 or 2 is ignored,
            // which leaves the choice from setDefaults standing.
            const double n = std::nearbyint(number(t));
            if (n == 1 || n == 2) group->choose(static_cast<int>(n));
        });
    };
    count(optPoints_, "吊点数");
    count(optGinPoles_, "抱杆根数");
    count(optSlings_, "吊绳套数");
    tryStep([&] { comboMu_->setEditText(text("滑车效率")); });
    tryStep([&] { comboBlock_->choose(text("滑车绳数")); });
    tryStep([&] { comboKind_->choose(text("杆塔形式")); });
    tryStep([&] { comboMT_->choose(text("是否求M、T")); });
    tryStep([&] {
        const QString known = text("是否知杆塔重心");
        if (!known.isEmpty()) comboCentre_->choose(known);
    });
    for (const BoxField& f : guyedRiggingFields()) fill(f.box, f.field);
    fill("Text_z", "基础高度 Z(m)");
    tryStep([&] { comboGuys_->choose(text("抱杆拉线根数")); });
    // With weight and centre given, or with the questions unanswered, the record's structure
    // fields have no bearing and the structure pages keep their defaults.
    if (!structureWanted()) return;
    if (structure_ == Tower) {
        // The count has to be chosen first: its handler sets segmentCount_ and the grid's columns,
        // and the next line reads that many segments.
        tryStep([&] { comboSegments_->choose(text("杆塔分段数")); });
        readSegmentFields(rs, segmentCount_);
        fill("Text_P塔补", "补强梁重量 P补(kN)");
        fill("Text_h塔补", "补强梁高度 h补(m)");
    } else {
        tryStep([&] {
            const QString type = text("杆型");
            if (type == sl::PoleEqual) optPoleType_->choose(1);
            if (type == sl::PoleTapered) optPoleType_->choose(2);
        });
        tryStep([&] {
            const QString legs = text("杆柱根数");
            if (legs == "1" || legs == "2") optPoleLegs_->choose(legs);
        });
        for (const PoleField& f : poleFields()) fill(f.box, f.field);
    }
}

// ---- the record ---------------------------------------------------------------------------------------

void SlidingLiftWindow::writeFields(db::Recordset& rs) {
    const auto label = [this](const char* name) { return findChild<QLabel*>(name)->text(); };
    const auto text = [this](const char* name) { return box(name)->text(); };
    const auto whole = [&rs](const char* field, int n) { putValue(rs, field, db::Value(n)); };
    const auto put = [&rs](const QString& field, const QString& t) { putText(rs, field, t); };
    const auto null = [&rs](const QString& field) { putNull(rs, field); };
    const bool moments = moments_ == sl::MomentsYes;
    const bool structure = structureWanted();
    // True when weight and centre came from the structure page. Wanting moments is enough by
    // itself, as the hidden centre list may still say they are known.
    const bool computed = centreKnown_ == sl::CentreUnknown || moments;

    // A. The rigging.
    whole("吊点数", liftPoints_);
    whole("抱杆根数", ginPoles_);
    put("杆塔形式", comboKind_->chosenText());
    whole("吊绳套数", slingSets_);
    put("滑车效率", comboMu_->currentText());
    put("滑车绳数", comboBlock_->chosenText());
    put("是否求M、T", comboMT_->chosenText());
    put("是否知杆塔重心", comboCentre_->chosenText());
    for (const BoxField& f : guyedRiggingFields()) put(f.field, text(f.box));
    put("基础高度 Z(m)", text("Text_z"));
    put("抱杆拉线根数", comboGuys_->chosenText());

    // B. Every structure field empty first.
    nullPoleFields(rs);
    nullSegmentFields(rs);
    nullExtremeFields(rs, 4);

    // C. The structure.
    if (structure && structure_ == Tower) {
        put("杆塔分段数", comboSegments_->chosenText());
        putSegmentFields(rs, segments_, segmentCount_, segmentMaxima_, true);
        put("补强梁重量 P补(kN)", text("Text_P塔补"));
        put("补强梁高度 h补(m)", text("Text_h塔补"));
    } else if (structure) {
        putPoleFields(rs, poleType_, poleLegs_, poleType_ == sl::PoleTapered);
        // The extremes exist only where this run scanned the moments.
        if (moments) putExtremeFields(rs, 4);
    }

    // D. The weight, centre and height.
    if (computed) {
        put("杆塔总重 j(kN)", label("Labelj"));
        put("杆塔重心高度 k(m)", label("Labelk"));
        put("杆塔总高度 H(m)", label("Label_H总"));
    } else {
        // Without a structure page the total height is unknown and is stored as null, not as an
        // empty label or zero.
        null("杆塔总高度 H(m)");
    }

    // E. The results.
    put("最大牵引力 P1(kN)", label("LabelP1"));
    put("系吊绳最大受力 Tmax(kN/根)", label("LabelTmax"));
    put("抱杆平衡侧拉线最大拉力 T拉线(kN)", label("LabelT拉线"));
    put("滑车最大受力 Pmax(kN)", label("LabelPmax"));
    put("每根抱杆最大压力 N(kN)", label("Labeln"));
    put("起吊初塔底总支撑力 F支撑(kN)", label("LabelF支撑"));
    put("单套提升钢丝绳最短总长度(m/套)", label("LabelL钢丝绳"));
    // The force between the lifting points is stored only for a run with moments; otherwise the
    // field is set to null so that no earlier value remains.
    if (moments)
        put("杆塔水平时吊点间轴向压力 Tx(kN)", label("LabelTx"));
    else
        null("杆塔水平时吊点间轴向压力 Tx(kN)");

    // F. The moment diagram, from the picture to the field in memory.
    putDiagram(rs, moments);
}

void registerSlidingLiftWindow() { registerCalcWindow("FormI8", calcWindowFactory<SlidingLiftWindow>()); }

}  // namespace kesta::calc::i
