/*
 * Builds and runs the wizard window that collects the inputs of a rotating lift, checks them page
 * by page, runs the stepped calculation and shows and stores its results. Choice handlers copy
 * each choice into a member, and ArrangeInputs() then decides from those members which boxes,
 * grids and sketches are visible. firstPageChecks() derives the effective pole length, and
 * towerChecks() or poleChecks() derives the structure's weight and centre; liftingInput() packs
 * these for CalcLifting(), so the checks have to pass first. prefill() and writeFields() move the
 * same inputs from and to the stored record.
 */
#include "calc/i/rotating_lift_window.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QRadioButton>
#include <cmath>

#include "calc/framework/bottom_bar.h"
#include "calc/framework/list_columns.h"
#include "calc/i/i_windows_rotating.h"
#include "common/routines/catenary.h"
#include "platform/help/help_picture.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/hourglass.h"
#include "session/app_state.h"
#include "session/progress_dialog.h"

namespace kesta::calc::i {

namespace rl = rotating_lift;

using namespace wizard_texts;

namespace {

// These two texts are both the items of the structure list and the values kind_ is compared with,
// and prefill() chooses the item by the stored text. Changing a text would therefore stop older
// records from matching.
const QString Tower = rl::KindTower;
const QString PoleKind = rl::KindPole;

// The parent owns the widget and deletes it. The object name matters because handlers look widgets
// up by name with findChild().
QWidget* container(QWidget* parent, const QString& name) {
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    return w;
}

// ---- artwork (drawing units: 280 × 400 for the rigging, 300 × 290 for the structures) -----------

void drawGround(QPainter& p, double x1, double x2, double y) {
    p.drawLine(QPointF(x1, y), QPointF(x2, y));
    // Hatching strokes start 4 units in from the left end, repeat every 10 units and run 6 units
    // down to the left.
    for (double x = x1 + 4; x < x2; x += 10) p.drawLine(QPointF(x, y), QPointF(x - 6, y + 6));
}

// The rigging from the side: the structure lying to the right of the centre stake on its
// foundation, the gin pole behind it leaning over, its guy to the anchor, the tackle from the
// pole head to the tie point (one point) or to the hook of the sling between two tie points.
// Below, the rigging seen from the structure's top: the two gin-pole feet y either side of the
// axis and the binding points dy apart.
void paintRigging(QPainter& p, const QSize& size, int points) {
    // After this scaling the coordinates are drawing units, whatever size the widget has.
    // buildFirstPage() places the letters with the same 280 and 400, so the two have to change
    // together.
    p.scale(size.width() / 280.0, size.height() / 400.0);
    p.setPen(QPen(Qt::black, 1));
    const double ground = 230;
    drawGround(p, 4, 276, ground);
    // Foundation and the lying structure.
    p.drawRect(QRectF(96, ground - 10, 22, 10));
    const QPointF base(104, ground - 16), top(270, ground - 24);
    p.drawLine(QPointF(base.x(), base.y() - 8), QPointF(top.x(), top.y() - 3));
    p.drawLine(QPointF(base.x(), base.y() + 6), QPointF(top.x(), top.y() + 3));
    p.drawLine(QPointF(base.x(), base.y() - 8), QPointF(base.x(), base.y() + 6));
    // Eight bays of 20.75 units fill the 166 units between x = 104 and x = 270. The parity of k
    // flips the diagonal, so each bay starts at the side where the previous one ended.
    for (int k = 0; k < 8; ++k) {
        const double x0 = base.x() + k * 20.75, x1 = x0 + 20.75;
        p.drawLine(QPointF(x0, k % 2 ? base.y() - 7 : base.y() + 5), QPointF(x1, k % 2 ? base.y() + 5 : base.y() - 7));
    }
    // The gin pole and its guy.
    const QPointF foot(70, ground), head(112, 60), anchor(10, ground);
    p.setPen(QPen(Qt::black, 3));
    p.drawLine(foot, head);
    p.setPen(QPen(Qt::DashLine));
    p.drawLine(head, anchor);
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(QRectF(anchor.x() - 4, ground, 8, 6));
    // The tackle and the sling.
    p.setPen(QPen(QColor(0, 110, 0), 1.3));
    const QPointF A(160, base.y() - 7), C(210, base.y() - 9);
    if (points == 2) {
        const QPointF B(182, 150);
        p.drawLine(head, B);
        p.drawLine(B, A);
        p.drawLine(B, C);
        p.setPen(QPen(Qt::black, 1));
        p.drawText(B + QPointF(4, -2), "B");
        p.drawText(C + QPointF(-4, -6), "C");
    } else {
        p.drawLine(head, A);
    }
    p.setPen(QPen(Qt::black, 1));
    // The circle for the block sits 30 % of the way from the pole head towards A; for head (112,
    // 60) and A (160, 207) that is about (126, 104).
    p.drawEllipse(head + (A - head) * 0.3, 4, 4);
    p.drawText(A + QPointF(-4, -6), "A");
    p.drawText(head + QPointF(4, -4), "抱杆");
    // Dimension lines: x from the pole foot to the stake, L1 (and L2) along the structure.
    p.setPen(QPen(Qt::gray, 1));
    p.drawLine(QPointF(70, 250), QPointF(104, 250));
    p.drawLine(QPointF(10, 262), QPointF(70, 262));
    p.drawLine(QPointF(104, 205), QPointF(160, 205));
    if (points == 2) p.drawLine(QPointF(160, 196), QPointF(210, 196));
    // The view from the top: the axis, the gin-pole feet and the binding points.
    p.setPen(QPen(Qt::black, 1));
    p.drawText(QRectF(0, 286, 280, 14), Qt::AlignLeft, "俯视");
    p.drawLine(QPointF(30, 340), QPointF(270, 340));
    p.drawRect(QRectF(160, 326, 110, 28));
    p.setPen(QPen(Qt::black, 3));
    p.drawLine(QPointF(70, 310), QPointF(112, 340));
    p.drawLine(QPointF(70, 370), QPointF(112, 340));
    p.setPen(QPen(QColor(0, 110, 0), 1.3));
    p.drawLine(QPointF(112, 340), QPointF(190, 328));
    p.drawLine(QPointF(112, 340), QPointF(190, 352));
    p.setPen(QPen(Qt::gray, 1));
    p.drawLine(QPointF(56, 310), QPointF(56, 340));
    p.drawLine(QPointF(200, 328), QPointF(200, 352));
}

// A lattice tower standing, segments from the top, the reinforcing beam across it.
void paintTower(QPainter& p, const QSize& size) {
    p.scale(size.width() / 300.0, size.height() / 290.0);
    p.setPen(QPen(Qt::black, 1));
    drawGround(p, 30, 280, 275);
    const double top = 14, bottom = 275, cx = 160;
    // Half the tower's width at height y, growing linearly from 8 units at the top (y = 14) to 68
    // at the ground (y = 275). At the beam, y = 196, it gives 8 + 182/261 · 60, about 49.8, so the
    // beam ends exactly on the legs.
    auto half = [&](double y) { return 8 + (y - top) / (bottom - top) * 60; };
    // Seven bounds enclose six segments. buildTowerPage() puts its P and h letters at the middles
    // of these intervals, so moving a bound means moving its letter too.
    const double bounds[] = {top, 48, 86, 126, 170, 220, bottom};
    for (int k = 0; k < 6; ++k) {
        const double y0 = bounds[k], y1 = bounds[k + 1];
        p.drawLine(QPointF(cx - half(y0), y0), QPointF(cx - half(y1), y1));
        p.drawLine(QPointF(cx + half(y0), y0), QPointF(cx + half(y1), y1));
        p.drawLine(QPointF(cx - half(y1), y1), QPointF(cx + half(y1), y1));
        p.drawLine(QPointF(cx - half(y0), y0), QPointF(cx + half(y1), y1));
        p.drawLine(QPointF(cx + half(y0), y0), QPointF(cx - half(y1), y1));
        p.drawLine(QPointF(40, y0), QPointF(50, y0));
    }
    p.drawLine(QPointF(cx - half(top), top), QPointF(cx + half(top), top));
    p.drawLine(QPointF(45, top), QPointF(45, bottom));
    const double beam = 196;
    p.setPen(QPen(QColor(150, 60, 0), 3));
    p.drawLine(QPointF(cx - half(beam), beam), QPointF(cx + half(beam), beam));
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(QPointF(262, beam), QPointF(262, bottom));
    p.drawLine(QPointF(256, beam), QPointF(268, beam));
}

// The pole structure: two columns with cross-arms, beam and braces; at the right the sections
// A-A (small end) and B-B (butt) of a tapered pole.
void paintPole(QPainter& p, const QSize& size, bool sections) {
    // The sheet is 331 units wide with the two sections and 284 without. The widget widths 4965
    // and 4260 twips divide by these to 15 twips per unit in both cases, so the letters placed
    // once in buildPolePage() still fit after the sketch is resized.
    const double width = sections ? 331.0 : 284.0;
    p.scale(size.width() / width, size.height() / 290.0);
    p.setPen(QPen(Qt::black, 1));
    drawGround(p, 20, 250, 275);
    p.setPen(QPen(Qt::black, 4));
    p.drawLine(QPointF(110, 20), QPointF(108, 275));
    p.drawLine(QPointF(180, 20), QPointF(182, 275));
    p.setPen(QPen(QColor(150, 60, 0), 3));
    p.drawLine(QPointF(60, 36), QPointF(230, 36));
    p.drawLine(QPointF(70, 80), QPointF(220, 80));
    p.drawLine(QPointF(110, 120), QPointF(180, 120));
    p.setPen(QPen(QColor(0, 110, 0), 2));
    p.drawLine(QPointF(110, 150), QPointF(180, 230));
    p.drawLine(QPointF(180, 150), QPointF(110, 230));
    p.setPen(QPen(Qt::black, 1));
    for (double y : {20.0, 36.0, 80.0, 120.0, 150.0, 230.0}) p.drawLine(QPointF(20, y), QPointF(30, y));
    p.drawLine(QPointF(25, 20), QPointF(25, 275));
    // Without the sections the drawing ends here; the strip to the right of x = 284 does not exist
    // on the narrow sheet.
    if (!sections) return;
    p.setBrush(QColor(225, 225, 225));
    p.drawEllipse(QPointF(300, 60), 14, 14);
    p.drawEllipse(QPointF(300, 200), 22, 22);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(300, 60), 8, 8);
    p.drawEllipse(QPointF(300, 200), 14, 14);
    p.setBrush(Qt::NoBrush);
    QFont f = p.font();
    f.setPixelSize(10);
    p.setFont(f);
    p.drawText(QPointF(288, 94), "A-A");
    p.drawText(QPointF(288, 240), "B-B");
}

// The name given here is the one registerRotatingLiftWindow() registers the window under, so both
// have to stay equal.
WindowSpec windowSpec() {
    WindowSpec s;
    s.name = "FormI7";
    s.designCaption = "拉线固定式抱杆整体旋转起吊杆塔计算";
    s.helpContextId = RotatingLiftWindow::HelpContextId;
    s.widthTwips = 11850;
    s.heightTwips = 8175;
    s.hasTrace = true;
    s.runtimeErrorText = "数据有误,无法继续!";
    return s;
}

// Page geometry in twips, like the other positions handed to the placing helpers.
constexpr int PageLeft = 120, PageTop = 90, PageWidth = 11295, PageHeight = 6210;
constexpr int PoleSketchWide = 4965, PoleSketchNarrow = 4260;

}  // namespace

RotatingLiftWindow::RotatingLiftWindow(AppState& state, MainWindowLink& main)
    : ErectionWizard(state, main, windowSpec()) {}

// The box's label is named by cutting the five characters "Text_" off the box name, so "Text_d0"
// gets "Labeld0". A name with another prefix length would give a wrong label name. With radians
// set the user types degrees while value() yields radians.
InputBox* RotatingLiftWindow::input(QWidget* page, const QString& name, const QString& captionText, int left, int top,
                                    int labelWidth, int maxLength, bool radians) {
    return addPageInput(page, name, captionText, "Label" + name.mid(5),
                        {left, top, labelWidth, 800, maxLength, radians});
}

// Cutting six characters keeps the underscore: "Option_吊点" becomes the holder "Frame_吊点". The
// holder is as wide as the caption plus one step per option, for example 2400 + 2 · 700 = 3800
// twips.
OptionGroup* RotatingLiftWindow::optionBox(QWidget* page, const QString& name, const char* captionText,
                                           const QStringList& captions, int left, int top, int captionWidth, int step,
                                           std::function<void(int)> handler) {
    QWidget* holder = container(page, "Frame" + name.mid(6));
    place(holder, left, top, captionWidth + step * static_cast<int>(captions.size()), 400);
    return addHeldOptions(holder, captionText, QString(), name, captions, {captionWidth, step}, std::move(handler));
}

// The pages have to exist before the builders run, since these parent their controls to them.
// ArrangeInputs() touches controls of the first and the result page alike, so no choice may be
// made until the builders are through. The calculate button is hidden because the calculation is
// reached by paging forward.
void RotatingLiftWindow::setupOwn() {
    calculateButton()->hide();
    addPages(PageLeft, PageTop, PageWidth, PageHeight);
    buildFirstPage();
    buildTowerPage();
    buildPolePage();
    buildResultPage();
    placeOutside();
}

void RotatingLiftWindow::placeOutside() {
    placeSurround({.labelLeft = 495, .labelTop = 6465, .labelWidth = 700, .boxLeft = 1215, .boxTop = 6420,
                   .boxWidth = 2655, .bar = {.abandonLeft = 285, .saveLeft = 3975, .top = 6960},
                   .backLeft = 7875, .nextLeft = 9555, .buttonsTop = 7290, .buttonWidth = 1560, .buttonHeight = 420,
                   .helpLeft = 11100, .helpTop = 6420});
}

// Builds the choices in the left column, the tower and rigging boxes in the middle and the two
// sketches at the right. The handlers wired here fill the members that ArrangeInputs() and the
// checks read.
void RotatingLiftWindow::buildFirstPage() {
    QWidget* page = picture1_;
    // One row per option group. The target and the held value are addresses of window members, so
    // a single loop can create the groups and wire their handlers.
    struct Group {
        const char* name;
        const char* caption;
        OptionGroup** target;
        int* held;
        // False for the brake ropes, because their number does not change which inputs are shown.
        bool arrange;
    };
    const Group groups[] = {
        {"Option_吊点", "吊点数:", &optPoints_, &liftPoints_, true},
        {"Option_吊绳", "吊绳套数:", &optSlings_, &slingSets_, true},
        {"Option_抱杆", "抱杆根数:", &optGinPoles_, &ginPoles_, true},
        {"Option_制动", "落地塔脚数(制动绳)数:", &optBrake_, &brakeRopes_, false},
    };
    int top = 60;
    for (const Group& g : groups) {
        // The handler outlives this loop and the local table, so it captures copies of these
        // fields and not the row itself. The copied addresses point at window members and stay
        // valid as long as the window.
        OptionGroup** target = g.target;
        int* held = g.held;
        const bool arrange = g.arrange;
        *target = optionBox(page, g.name, g.caption, {"1", "2"}, 120, top, 2400, 700, [this, target, held, arrange](int) {
            *held = static_cast<int>(number((*target)->chosenCaption()));
            if (arrange) ArrangeInputs();
        });
        top += 400;
    }

    int y = 1740;
    // Places a caption and a list on the next line and moves y on by 420 twips. The caption is
    // named like a box label ("ComboMT" gives "LabelMT"), which is how show() later finds it and
    // hides it together with the list.
    auto list = [&](const QString& name, const QString& text, const QStringList& items, std::function<void()> handler) {
        caption(page, text, "Label" + name.mid(5), 120, y, 2000);
        ChoiceList* c = addChoiceList(name, items, std::move(handler));
        c->setParent(page);
        place(c, 2120, y, 2000, 330);
        y += 420;
        return c;
    };
    // These are plain line edits found by object name, not boxes of box(). That is why show(),
    // hideEmpty(), prefill() and writeFields() each have a second branch for them.
    auto typed = [&](const QString& name, const QString& text) {
        caption(page, text, "Label" + name.mid(5), 120, y, 2000);
        QLineEdit* t = addTextInput(name, 7);
        t->setParent(page);
        place(t, 2120, y, 1000, 330);
        y += 420;
        return t;
    };
    comboMT_ = list("ComboMT", "求杆塔弯矩M等？", {"需要", "不需要"}, [this] { ComboMT_Click(); });
    knownCentre_ = typed("Text_k知", "重心高度 k(m):");
    comboCentre_ = list("Combo塔重心", "已知杆塔重心？", {"已知", "未知"}, [this] { Combo塔重心_Click(); });
    knownWeight_ = typed("Text_j知", "杆塔总重 j(kN):");
    comboKind_ = list("Combo塔形", "杆塔形式:", {Tower, PoleKind}, [this] { Combo塔形_Click(); });
    // The helper gets the address of mu_, the value firstPageChecks() tests and liftingInput()
    // passes on.
    addEfficiencyList(page, 120, y, 2000, 2000, &mu_);
    y += 420;
    QStringList counts;
    for (int i = 1; i <= 10; ++i) counts << QString::number(i);
    // The chosen text is turned into a number here, so a blockLines_ of 0 means that nothing has
    // been chosen yet; firstPageChecks() relies on that.
    comboBlock_ = list("Combo_N滑车", "滑车绳数:", counts, [this] { blockLines_ = number(comboBlock_->chosenText()); });
    input(page, "Text_d0", "提升滑车长度 do(m):", 120, y, 2000, 7);
    // The j and k boxes and the centre list are hidden when the window opens.
    for (const char* n : {"Text_k知", "Text_j知", "Combo塔重心"}) show(n, false);

    // Height is 360 twips for the frame plus 400 per row. The rigging frame asks for nine rows,
    // 3960 twips, because the guy-count list follows its eight boxes.
    auto frame = [&](const QString& title, const QString& name, int frameTop, int rows) {
        auto* f = new QGroupBox(title, page);
        f->setObjectName(name);
        place(f, 4320, frameTop, 2460, 360 + 400 * rows);
        return f;
    };
    QGroupBox* tower = frame("杆塔", "Frame杆塔", 60, 4);
    int row = 330;
    for (const char* s : {"dx", "dy", "x", "z"}) {
        input(tower, QStringLiteral("Text_%1").arg(s), s == QString("z") ? "Z(m):" : QStringLiteral("%1(m):").arg(s), 200,
              row, 1300);
        row += 400;
    }
    QGroupBox* rig = frame("抱杆及绳系", "Frame抱杆", 2060, 9);
    row = 330;
    // One row of the rigging frame; the flag marks a box that is typed in degrees and read in
    // radians.
    struct Rig {
        const char* name;
        const char* caption;
        bool radians;
    };
    // The captions of L1 and L2 leave a gap after the letter for the small index that is laid over
    // them below.
    const Rig rigs[] = {{"Text_a", "a(m):", false},   {"Text_e", "e(m):", false},   {"Text_T0", "To(kN):", false},
                        {"Text_ξ", "ξ(度):", true},   {"Text_L1", "L (m):", false}, {"Text_y", "y(m):", false},
                        {"Text_L2", "L (m):", false}, {"Text_r", "r(m):", false}};
    for (const Rig& r : rigs) {
        input(rig, r.name, r.caption, 200, row, 1300, 8, r.radians);
        row += 400;
    }
    // The small index of L1 and L2.
    for (const char* n : {"Text_L1", "Text_L2"}) {
        QLabel* index = addLabel(QString(n).right(1), QStringLiteral("Label%1下标").arg(n + 5));
        index->setParent(rig);
        QFont f = index->font();
        f.setPixelSize(9);
        index->setFont(f);
        // The index is placed relative to its finished label, so the boxes must already have been
        // laid out by the loop above.
        const QRect at = boxLabels_[n]->geometry();
        index->move(at.x() + 8, at.y() + 10);
        // Filed under the box name with "#" added, so that show() can hide the index with its box.
        // Without this entry a lone "2" would stay on the page when L2 disappears.
        boxLabels_[QStringLiteral("%1#").arg(n)] = index;
    }
    caption(rig, "抱杆拉线根数 v:", "Label_N拉线", 200, row, 1300);
    comboGuys_ = addChoiceList("Combo_N拉线", {"1", "2", "3", "4"}, [this] { guys_ = number(comboGuys_->chosenText()); });
    comboGuys_->setParent(rig);
    place(comboGuys_, 1500, row, 800, 330);

    // The rigging sketches, one over the other; their dimension letters.
    const int sketchLeft = 6960, sketchTop = 60, sketchWidth = 4200, sketchHeight = 6000;
    // Letters are collected per input across both sketches and bound once at the end. L1, for
    // instance, ends up with four labels: the letter and its index on each sketch. Binding inside
    // the loop would split them over two calls.
    std::map<QString, QList<QLabel*>> letters;
    for (int points = 1; points <= 2; ++points) {
        auto* sketch = new Sketch(page, points == 1 ? "Picture一点" : "Picture二点",
                                  [points](QPainter& p, const QSize& s) { paintRigging(p, s, points); });
        place(sketch, sketchLeft, sketchTop, sketchWidth, sketchHeight);
        (points == 1 ? sketchOne_ : sketchTwo_) = sketch;
        // Pixels per drawing unit. The conversion to double keeps the division from dropping
        // fractions should the twips-per-pixel constant be an integer.
        const double sx = sketchWidth / double(TwipsPerPixel) / 280.0, sy = sketchHeight / double(TwipsPerPixel) / 400.0;
        auto add = [&](const QString& input, const QString& sym, const QString& text, double x, double yy) {
            // The number of lifting points is part of the label's name, for example "Label_x(1)"
            // and "Label_x(2)", so the two sketches do not share object names.
            QLabel* l = letter(sketch, QStringLiteral("Label_%1(%2)").arg(sym).arg(points), text, static_cast<int>(x * sx),
                               static_cast<int>(yy * sy));
            letters[input] << l;
        };
        add("Text_x", "x", "x", 87, 258);
        add("Text_a", "a", "a", 40, 270);
        add("Text_z", "z", "z", 126, 224);
        add("Text_dx", "dx", "dx", 108, 238);
        add("Text_e", "e", "抱杆实长:e", 62, 140);
        add("Text_T0", "T0", "抱杆拉线预张力:To", 68, 48);
        add("Text_ξ", "ξ", "ξ", 88, 222);
        add("Text_L1", "L1", "L", 130, 198);
        add("Text_L1", "L1下标", "1", 136, 202);
        add("Text_y", "y", "y", 48, 325);
        add("Text_dy", "dy", "dy", 212, 340);
        // The second tie point, the sling radius and their letters belong to the two-point
        // rigging, so L2 and r get labels on that sketch alone.
        if (points == 2) {
            add("Text_L2", "L2", "L", 184, 189);
            add("Text_L2", "L2下标", "2", 190, 193);
            add("Text_r", "r", "r", 204, 162);
        }
    }
    for (const auto& [name, list] : letters) bindSketchLabels(box(name), list);
}

// The segment count sets the columns of the grid, and towerChecks() later walks those columns. The
// beam boxes lie outside the grid since they apply to the whole tower.
void RotatingLiftWindow::buildTowerPage() {
    QWidget* page = pictureTower_;
    comboSegments_ = addSegmentCountList(page, [this] { Combo分段数_Click(); });

    addSegmentGrid(page, 120, 600, 11000, 945, 270);

    input(page, "Text_h塔补", "补强梁重心高度 h补(m):", 120, 1900, 2700);
    input(page, "Text_P塔补", "补强梁重量 P补(kN):", 120, 2350, 2700);

    auto* figure = new Sketch(page, "Picture塔图", [](QPainter& p, const QSize& s) { paintTower(p, s); });
    const int w = 4500, h = 4350;
    place(figure, 6600, 1750, w, h);
    const double sx = w / double(TwipsPerPixel) / 300.0, sy = h / double(TwipsPerPixel) / 290.0;
    // Turns drawing units into widget pixels with the same 300 × 290 sheet paintTower() uses.
    auto at = [&](double x, double y) { return QPoint(static_cast<int>(x * sx), static_cast<int>(y * sy)); };
    // Middles of the intervals in paintTower(): the first is (14 + 48) / 2 = 31, the last (220 +
    // 275) / 2 = 247.5, cut to 247.
    const double mids[] = {31, 67, 106, 148, 195, 247};
    for (int k = 0; k < 6; ++k) {
        QPoint pt = at(105, mids[k]);
        QLabel* pl = letter(figure, QStringLiteral("Label_P%1").arg(k + 1), QStringLiteral("P%1").arg(k + 1), pt.x(), pt.y());
        setTextColour(pl, Qt::black);
        pt = at(30, mids[k]);
        QLabel* hl = letter(figure, QStringLiteral("Label_h%1").arg(k + 1), QStringLiteral("h%1").arg(k + 1), pt.x(), pt.y());
        setTextColour(hl, Qt::black);
    }
    QPoint pt = at(240, 8);
    setTextColour(letter(figure, "Label_点点", "...", pt.x(), pt.y()), Qt::black);
    pt = at(160, 186);
    setTextColour(letter(figure, "Label_补强梁", "补强梁", pt.x(), pt.y()), Qt::black);
    pt = at(280, 236);
    bindSketchLabels(box("Text_h塔补"), {letter(figure, "Label_h塔补", "h补", pt.x(), pt.y())});
    pt = at(214, 206);
    bindSketchLabels(box("Text_P塔补"), {letter(figure, "Label_P塔补", "P补", pt.x(), pt.y())});
}

// The boxes are grouped as diameters, member weights and member heights. Option_杆型_Click() shows
// or hides the diameter group by its object name, so that name must not change on its own.
void RotatingLiftWindow::buildPolePage() {
    QWidget* page = picturePole_;
    optPoleType_ = optionBox(page, "Option_杆型", "杆型:", {"等径杆", "拔梢杆"}, 120, 60, 1000, 1100,
                             [this](int index) { Option_杆型_Click(index); });
    // The handler reads the caption "1" or "2" as the count, so poleCount_ does not depend on how
    // the group numbers its options.
    optPoleCount_ = optionBox(page, "Option_N杆数", "杆柱根数:", {"1", "2"}, 120, 460, 1300, 700,
                              [this](int) { poleCount_ = static_cast<int>(number(optPoleCount_->chosenCaption())); });
    auto* diameters = new QGroupBox("杆柱直径", page);
    diameters->setObjectName("Frame直径");
    place(diameters, 120, 900, 2880, 2040);
    int row = 330;
    for (const auto& [name, text] : std::vector<std::pair<QString, QString>>{
             {"Text_d小内", "d小(m):"}, {"Text_D小外", "D小(m):"}, {"Text_d大内", "d大(m):"}, {"Text_D大外", "D大(m):"}}) {
        input(diameters, name, text, 200, row, 1200);
        row += 420;
    }
    input(page, "Text_h杆", "杆柱高度 h总长(m):", 120, 3100, 2100);
    input(page, "Text_P单杆", "单根杆柱重量 P单杆(kN):", 120, 3520, 2100);

    // Four rows give 360 + 4 · 420 = 2040 twips, so the weights end at 2100 and the heights can
    // start at 2160.
    auto frame = [&](const QString& title, const QString& name, int top, int rows) {
        auto* f = new QGroupBox(title, page);
        f->setObjectName(name);
        place(f, 3120, top, 3120, 360 + 420 * rows);
        return f;
    };
    QGroupBox* weights = frame("构件重量", "Frame构件重量", 60, 4);
    row = 330;
    for (const auto& [name, text] : std::vector<std::pair<QString, QString>>{{"Text_P上横担", "上横担重量 P上横担(kN):"},
                                                                           {"Text_P下横担", "下横担重量 P下横担(kN):"},
                                                                           {"Text_P杆补", "补强梁重量 P补强梁(kN):"},
                                                                           {"Text_P叉梁", "叉梁总重 P叉梁(kN):"}}) {
        input(weights, name, text, 120, row, 2200);
        row += 420;
    }
    QGroupBox* heights = frame("构件至杆底高度", "Frame构件高度", 2160, 5);
    row = 330;
    for (const auto& [name, text] : std::vector<std::pair<QString, QString>>{{"Text_h上横担", "上横担高度 h上横担(m):"},
                                                                           {"Text_h下横担", "下横担高度 h下横担(m):"},
                                                                           {"Text_h杆补", "补强梁高度 h补强梁(m):"},
                                                                           {"Text_h上叉", "上叉梁高度 h上叉(m):"},
                                                                           {"Text_h下叉", "下叉梁高度 h下叉(m):"}}) {
        input(heights, name, text, 120, row, 2200);
        row += 420;
    }

    // The lambda looks at poleType_ at each repaint, so a change of type needs nothing more than
    // update(). Until a type is chosen the text is empty and the sections are drawn.
    auto* sketch = new Sketch(page, "Picture杆图", [this](QPainter& p, const QSize& s) {
        paintPole(p, s, poleType_ != Cylinder);
    });
    poleSketch_ = sketch;
    const int w = PoleSketchWide, h = 4350;
    place(sketch, 6300, 60, w, h);
    // Scaled for the wide sheet of 331 units. The factor also holds for the narrow one, because
    // both work out at the same twips per unit.
    const double sx = w / double(TwipsPerPixel) / 331.0, sy = h / double(TwipsPerPixel) / 290.0;
    auto mark = [&](const QString& input, const QString& text, double x, double y) {
        // The underscore keeps a sketch letter apart from the box's own caption: "Text_h杆" has the
        // caption "Labelh杆" and the letter "Label_h杆". Equal names would make lookups by name
        // ambiguous.
        QLabel* l = letter(sketch, "Label_" + input.mid(5), text, static_cast<int>(x * sx), static_cast<int>(y * sy));
        bindSketchLabels(box(input), {l});
    };
    mark("Text_h杆", "h总长", 14, 150);
    mark("Text_h上横担", "h上横担", 52, 28);
    mark("Text_h下横担", "h下横担", 52, 72);
    mark("Text_h上叉", "h上叉", 50, 142);
    mark("Text_h下叉", "h下叉", 50, 222);
    mark("Text_P上横担", "上横担", 250, 30);
    mark("Text_P下横担", "下横担", 244, 74);
    mark("Text_P叉梁", "叉梁", 200, 196);
    mark("Text_D小外", "D小", 300, 36);
    mark("Text_d小内", "d小", 300, 60);
    mark("Text_D大外", "D大", 300, 170);
    mark("Text_d大内", "d大", 300, 200);
}

// The third column of the table holds the object names through which the results are filled and
// later read back by writeFields(), so they have to agree with the names in the calculation's
// label list. LabelP1 also tells CalcLifting() whether results are standing.
void RotatingLiftWindow::buildResultPage() {
    QWidget* page = picture2_;
    const ResultRow rows[] = {
        {"杆塔总重 j(kN):", "Labelj说明", "Labelj", true},
        {"杆塔重心高度 k(m):", "Labelk说明", "Labelk", true},
        {"杆塔总高度 H(m):", "Label_H总说明", "Label_H总", false},
        {"最大牵引力 P1(kN):", "LabelP1说明", "LabelP1", true},
        {"单套提升钢丝绳最短总长度(m/套):", "LabelL钢丝绳说明", "LabelL钢丝绳", true},
        {"每根抱杆最大压力 N(kN):", "LabelN说明", "LabelN", true},
        {"抱杆平衡侧拉线最大拉力 T拉线(kN):", "LabelT拉线说明", "LabelT拉线", true},
        {"系吊绳最大受力 T(kN/根):", "LabelT说明", "LabelT", true},
        {"水平时塔底支撑力 F撑(kN/脚):", "LabelF支撑说明", "LabelF支撑", true},
        {"最大制动力 F(kN/根):", "LabelF制动说明", "LabelF制动", true},
        {"滑车最大受力 P(kN):", "LabelP滑车说明", "LabelP滑车", false},
        {"正常起立的杆塔最大起立角αmax:", "Labelαmax说明", "Labelαmax", true},
        {"杆塔水平时L1段轴向压力 Tx_1(kN):", "LabelTx1", "LabelTx_L1", true},
        {"杆塔水平时L2段轴向压力 Tx_2(kN):", "LabelTx2", "LabelTx_L2", true},
    };
    int i = 0;
    for (const ResultRow& r : rows) {
        // Fills two columns of seven rows. Index 8, the base support force, lands in the second
        // column at left 60 + 5640 = 5700 and top 30 + 300 = 330.
        addResultRow(page, r, 60 + (i / 7) * 5640, 30 + (i % 7) * 300, 3900, 1400);
        ++i;
    }

    grid2_ = addResultGrid(page, "MSFlexGrid2", 2, 2);
    place(grid2_, 60, 2220, 11100, 660);
    // Shares its place with the segment grid above: a tower fills the one, a pole the other, and
    // ArrangeInputs() shows whichever applies. It ends at 2220 + 960 = 3180, just clear of the
    // list at 3240.
    grid3_ = addResultGrid(page, "MSFlexGrid3", 3, 5);
    grid3_->setColWidthTwips(0, 1300);
    place(grid3_, 60, 2220, 6200, 960);
    grid3_->hide();
    addLiftList(page, 60, 3240, 11100, 1560);

    diagram_ = new MomentDiagram(page);
    place(diagram_, 60, 4860, 9315, 1290);
}

// ---- handlers --------------------------------------------------------------------------------------

void RotatingLiftWindow::show(const QString& name, bool on) {
    // Boxes come first because their labels are kept in boxLabels_. Other controls are looked up
    // by object name in the lines further down.
    if (InputBox* b = box(name)) {
        b->setVisible(on);
        if (QLabel* l = boxLabels_[name]) l->setVisible(on);
        // This entry exists for L1 and L2; the count() test keeps the lookup from being made for
        // names without an index.
        if (QLabel* index = boxLabels_.count(name + "#") ? boxLabels_[name + "#"] : nullptr) index->setVisible(on);
        return;
    }
    if (QWidget* w = findChild<QWidget*>(name)) w->setVisible(on);
    // Both "Text_" and "Combo" are five characters long, so cutting five leaves the part the
    // caption was named with: "Combo塔重心" leads to "Label塔重心".
    if (QWidget* l = findChild<QWidget*>("Label" + name.mid(name.startsWith("Combo") ? 5 : 5))) l->setVisible(on);
}

// Hides an input and also empties it, because the checks and liftingInput() read boxes without
// asking whether they are visible. An L2 of 6 m left over from a two-point lift would otherwise
// still be added to L1 in towerChecks().
void RotatingLiftWindow::hideEmpty(const QString& name) {
    show(name, false);
    if (InputBox* b = box(name)) {
        b->setText("");
    } else if (auto* t = findChild<QLineEdit*>(name)) {
        t->setText("");
    }
}

// Called from eventFilter() when the focus leaves the efficiency list.
void RotatingLiftWindow::Combo_μ_LostFocus() { cutEfficiency(comboMu_); }

void RotatingLiftWindow::ComboMT_Click() {
    // The member has to be set before ArrangeInputs() runs, since that reads the member and not
    // the list. The two handlers below follow the same order.
    momentsWanted_ = comboMT_->chosenText();
    ArrangeInputs();
}

void RotatingLiftWindow::Combo塔重心_Click() {
    centreKnown_ = comboCentre_->chosenText();
    ArrangeInputs();
}

void RotatingLiftWindow::Combo塔形_Click() {
    kind_ = comboKind_->chosenText();
    ArrangeInputs();
}

void RotatingLiftWindow::Combo分段数_Click() {
    // Sets the count before the grid columns follow it. prefill() depends on this handler having
    // run when it reads the stored segments.
    segmentCount_ = static_cast<int>(std::lround(number(comboSegments_->chosenText())));
    setSegmentColumns(segmentCount_);
}

// The type is taken from the caption, so the index passed in is not needed.
void RotatingLiftWindow::Option_杆型_Click(int) {
    poleType_ = optPoleType_->chosenCaption();
    const bool tapered = poleType_ == Tapered;
    // Hides the diameters without emptying them, so they are still there when the user switches
    // back to a tapered pole. poleChecks() skips the diameter test for the other type.
    findChild<QWidget*>("Frame直径")->setVisible(tapered);
    const QRect g = poleSketch_->geometry();
    // Only the width changes; the height and the scale per drawing unit stay, so the letters keep
    // their places.
    poleSketch_->resize(px(tapered ? PoleSketchWide : PoleSketchNarrow), g.height());
    poleSketch_->update();
}

// Tells the helper whether the pole is tapered; poleChecks() and liftingInput() both build the
// shape through this call and so agree on it.
erected::PoleShape RotatingLiftWindow::poleShape() const { return poleShapeOfBoxes(poleType_ == Tapered); }

// Works out visibility from the current choices alone, so it can be called after any choice and as
// often as needed. A choice not yet made (empty text or 0) matches no branch of its step and
// leaves those controls as they are. Inputs that do not apply are emptied as well as hidden.
void RotatingLiftWindow::ArrangeInputs() {
    const bool tower = kind_ == Tower;
    // 1. The result grids and the extremes grid's headings.
    if (!tower) {
        if (momentsWanted_ == Yes) {
            grid2_->hide();
            grid3_->show();
        }
        // Also reached while no structure kind has been chosen, since an empty kind is not the
        // tower text.
        setExtremesHeadings(4);
        for (int c = 1; c <= 4; ++c) grid3_->setColWidthTwips(c, 1200);
    } else if (momentsWanted_ == Yes) {
        grid2_->show();
        grid3_->hide();
    }
    // 2. Moments wanted, the centre of gravity.
    if (momentsWanted_ == Yes) {
        // Moments need the structure itself, so its kind must be chosen. Weight and centre are
        // then computed from the structure, which is why the centre question and the typed j and k
        // go away.
        show("Combo塔形", true);
        diagram_->show();
        if (tower) {
            grid2_->show();
            grid3_->hide();
        } else if (kind_ == PoleKind) {
            grid2_->hide();
            grid3_->show();
        }
        show("Combo塔重心", false);
        hideEmpty("Text_j知");
        hideEmpty("Text_k知");
    } else if (momentsWanted_ == No) {
        // Hidden first and shown again further down if the centre is unknown, because the weight
        // and centre must then come from a structure page. The order matters: hiding afterwards
        // would undo that.
        show("Combo塔形", false);
        diagram_->hide();
        grid2_->hide();
        grid3_->hide();
        show("Combo塔重心", true);
        // Known centre: the user types j and k and no structure page is needed. pageAfterFirst()
        // recognises this by the kind list being hidden.
        if (centreKnown_ == Known) {
            show("Text_j知", true);
            show("Text_k知", true);
        } else if (centreKnown_ == Unknown) {
            hideEmpty("Text_j知");
            hideEmpty("Text_k知");
            show("Combo塔形", true);
        }
    }
    // 3.-5. Sling sets, gin poles, lifting points.
    if (slingSets_ == 1) hideEmpty("Text_dy");
    // With two sling sets the binding points lie apart, so their spacing dy is asked for; with one
    // set it has no meaning. The same goes for y and the number of gin poles.
    if (slingSets_ == 2) show("Text_dy", true);
    if (ginPoles_ == 1) hideEmpty("Text_y");
    if (ginPoles_ == 2) show("Text_y", true);
    if (liftPoints_ == 1) {
        // The two sketches lie exactly on top of each other, so raising one covers the other
        // without hiding it.
        sketchOne_->raise();
        hideEmpty("Text_r");
        hideEmpty("Text_L2");
        // Tx_2 is the force in the L2 segment, which does not exist with a single lifting point.
        // Both the caption and the value have to go.
        findChild<QWidget*>("LabelTx2")->hide();
        findChild<QWidget*>("LabelTx_L2")->hide();
    } else if (liftPoints_ == 2) {
        sketchTwo_->raise();
        show("Text_r", true);
        show("Text_L2", true);
        findChild<QWidget*>("LabelTx2")->show();
        findChild<QWidget*>("LabelTx_L2")->show();
    }
}

// ---- Clear, the list -----------------------------------------------------------------------------

void RotatingLiftWindow::clearOwn() {
    clearLiftResults();
    // Both rows of the extremes: no earlier run's moment or position stays beside this one's.
    clearExtremes();
}

// ---- the wizard ----------------------------------------------------------------------------------

bool RotatingLiftWindow::structureWanted() const { return momentsWanted_ == Yes || centreKnown_ == Unknown; }

QWidget* RotatingLiftWindow::pageAfterFirst() {
    // The visible kind list stands for "a structure is needed". With the list hidden there is no
    // structure page to go to, and the null result says so.
    if (shown(comboKind_)) return kind_ == PoleKind ? picturePole_ : pictureTower_;
    return nullptr;  // the weight and the centre were typed and no moments are wanted
}

// Tests the first page in a fixed order and leaves at the first failure, so the user gets one
// message at a time. Choices come first because they decide which boxes are shown, and hidden
// boxes are not demanded. The last steps prepare values for the later pages, so they run only when
// the rest has passed.
bool RotatingLiftWindow::firstPageChecks() {
    const auto v = [this](const char* name) { return box(name)->value(); };
    const QString missing = "缺少参数", wrong = "参数错误";
    // A count of 0 means no option has been picked, as the options themselves start at 1.
    if (liftPoints_ == 0) return stop(" 请选择吊点数 ", missing);
    if (slingSets_ == 0) return stop(" 请选择吊绳套数 ", missing);
    if (ginPoles_ == 0) return stop(" 请选择 抱杆根数 ", missing);
    if (brakeRopes_ == 0) return stop(" 请选择制动绳数 ", missing);
    if (momentsWanted_.isEmpty()) return stop(" 请选择 是否求:杆塔弯矩M、轴向压力T ", missing, comboMT_);
    // The kind is asked for only while its list is visible; on the typed path it is not needed.
    if (shown(comboKind_) && kind_.isEmpty()) return stop(" 请选择 杆塔形式 ", missing, comboKind_);
    if (momentsWanted_ == No && centreKnown_.isEmpty()) return stop(" 请选择 是否知:杆塔重心 ", missing, comboCentre_);
    if (momentsWanted_ == No && centreKnown_ == Known) {
        // The typed j and k are magnitudes: a value of 0 or below is no weight and no height.
        if (!(number(knownCentre_->text()) > 0))
            return stop(" 请输入 杆塔重心距塔底高度 k(m) ", missing, knownCentre_);
        // Written as "not greater than 0" so that a NaN would be refused too.
        if (!(number(knownWeight_->text()) > 0)) return stop(" 请输入 杆塔总重 j(kN) ", missing, knownWeight_);
    }
    if (mu_ == 0) return stop(" 请输入 滑车效率 ", missing);
    if (mu_ > 1) return stop(" 滑车效率 不能大于 1 ", wrong);
    if (blockLines_ == 0) return stop(" 请选择 滑车绳数 ", missing);
    if (v("Text_d0") == 0) return stop(" 请输入: 提升滑车长度 Do(m) ", missing, box("Text_d0"));
    // dx may really be 0, so this tests whether a number was entered and not whether it is
    // nonzero. Z is treated the same way.
    if (!box("Text_dx")->holdsNumber()) return stop(" 请输入: dx ( 无dx请输入零 )", missing, box("Text_dx"));
    if (shown(box("Text_dy")) && v("Text_dy") == 0) return stop(" 请输入: dy ", missing, box("Text_dy"));
    if (v("Text_x") == 0) return stop(" 请输入: x ", missing, box("Text_x"));
    if (!box("Text_z")->holdsNumber()) return stop(" 请输入: Z ( 无 Z 请输入零) ", missing, box("Text_z"));
    if (v("Text_a") == 0) return stop(" 请输入: a ", missing, box("Text_a"));
    const double e = v("Text_e");
    if (e == 0) return stop(" 请输入: e ", missing, box("Text_e"));
    if (v("Text_T0") == 0) return stop(" 请输入: T0 ", missing, box("Text_T0"));
    const double xi = v("Text_ξ");
    if (xi == 0) return stop(" 请输入: ξ ", missing, box("Text_ξ"));
    // ξ has already been converted to radians, so the limit of 90° is converted as well, to about
    // 1.5708.
    if (xi > 90 * 3.14159265358979 / 180) return stop("  ξ 不能大于 90 度 ", wrong, box("Text_ξ"));
    if (v("Text_L1") == 0) return stop(" 请输入: L1 ", missing, box("Text_L1"));
    const double L2 = v("Text_L2"), y = v("Text_y"), r = v("Text_r");
    if (shown(box("Text_L2")) && L2 == 0) return stop(" 请输入: l2 ", missing, box("Text_L2"));
    if (shown(box("Text_y")) && y == 0) return stop(" 请输入: y ", missing, box("Text_y"));
    // Keeps a positive y well under e, so the root in the effective length stays real. With e = 20
    // and y = 9 the test passes (9 < 10) and e′ = √(400 − 81), about 17.86.
    if (shown(box("Text_y")) && y >= e / 2) return stop("  y 应小于 e/2 ", missing, box("Text_y"));
    if (shown(box("Text_r")) && r == 0) return stop(" 请输入: r ", missing, box("Text_r"));
    // With L2 = 6 the sling radius r must be more than 6.9; exactly 6.9 is still refused by the
    // rule.
    if (shown(box("Text_r")) && r <= 1.15 * L2) return stop("  r 应大于 1.15 倍 L2  ", wrong, box("Text_r"));
    if (guys_ == 0) return stop(" 请输入: 抱杆拉线根数 ", missing);
    // Kept in a member because liftingInput() passes it to the calculation. It must be set before
    // the height test that uses it.
    effectiveLength_ = rl::EffectiveLength(e, y, ginPoles_);
    // The pole head stands sin ξ · e′ above its foot and must clear Z + dx by more than 1 m. With
    // ξ = 60° and e′ = 17.86 it is at about 15.47; for Z = 0.5 and dx = 0.3 the limit is 1.8, so
    // this passes.
    if (common::finite(std::sin(xi) * effectiveLength_) <= v("Text_z") + v("Text_dx") + 1)
        return stop(" 抱杆高度太低 ", wrong, box("Text_e"));
    // A structure counts only once its page has been passed again.
    structureEntered_ = false;
    return true;
}

// Checks the tower against the rigging of the first page and stores its weight, centre and
// segments. Nothing is stored until the last check has passed, so a refused page leaves
// structureEntered_ false after firstPageChecks() has reset it.
bool RotatingLiftWindow::towerChecks() {
    const QString missing = "缺少参数", wrong = "参数错误";
    const auto v = [this](const char* name) { return box(name)->value(); };
    const double L1 = v("Text_L1"), L2 = v("Text_L2"), x = v("Text_x"), a = v("Text_a"), e = v("Text_e");
    std::vector<erected::TowerSegment> segments;
    double H = 0;
    // Column 0 holds the row headings, so segment c sits at index c − 1 of the vector. Lengths are
    // read in a first pass since the total height is needed before the weights are of interest.
    for (int c = 1; c < grid1_->cols(); ++c) {
        const double length = number(grid1_->text(1, c));
        if (length == 0) return stop(QStringLiteral(" 请输入第 %1 段杆塔的长度(m) ").arg(c), missing);
        H = common::finite(H + length);
        segments.push_back({length, 0});
    }
    // The upper tie point must not lie beyond the top of the tower. With one lifting point L2 was
    // emptied and the test is on L1 alone.
    if (L1 + L2 > H)
        return stop("  塔高 " + plain(H) + "m 应大于吊点到塔底的距离 = " + plain(common::finite(L1 + L2)) + "m", wrong);
    // The middle between the tie points must be at least at half height. For H = 30, L1 = 14 and
    // L2 = 6 it is at 17 against 15 and passes; with L1 = 10 it is at 13 and is refused.
    if (H / 2 > L1 + L2 / 2) return stop(" 吊点到塔底的距离太短  ", wrong);
    for (int c = 1; c < grid1_->cols(); ++c) {
        const double weight = number(grid1_->text(2, c));
        if (weight == 0) return stop(QStringLiteral(" 请输入第 %1 段杆塔的重量(kN) ").arg(c), missing);
        segments[static_cast<std::size_t>(c - 1)].weight = weight;
    }
    // No beam is a valid case, entered as weight 0, so a number is required but not a nonzero one.
    // The beam's height is demanded only when it has a weight.
    if (!box("Text_P塔补")->holdsNumber())
        return stop(" 请输入 补强梁重量 P补(kN) (无补强梁请输入零) ", missing, box("Text_P塔补"));
    const double beam = v("Text_P塔补"), beamHeight = v("Text_h塔补");
    if (beam != 0 && beamHeight == 0) return stop(" 请输入 补强梁高度 h补(m) ", missing, box("Text_h塔补"));
    if (beamHeight > H) return stop(" 补强梁重心至塔顶距 h补 不能大于塔高 " + plain(H) + "m", wrong, box("Text_h塔补"));
    // Requires a + x to reach 1.2 times the tower height. With H = 30 and x = 5 the anchor must be
    // at least 36 − 5 = 31 m from the pole foot.
    const double anchor = common::finite(1.2 * H - x);
    if (anchor > a) return stop(" 拉线地锚与抱杆脚距离 a 应大于 " + plain(anchor) + "m", "安全校核");
    // The pole must be longer than 0.4 times the tower height: for H = 30, a length e of exactly
    // 12 m is still refused.
    const double shortest = common::finite(0.4 * H);
    if (shortest >= e) return stop(" 抱杆太短，e 应大于 0.4倍杆塔高度=" + plain(shortest) + "m", wrong);
    const erected::StructureMass mass = erected::TowerWeight(segments, beam, beamHeight);
    structureWeight_ = mass.weight;
    centreHeight_ = mass.centre;
    segments_ = segments;
    structureEntered_ = true;
    return true;
}

// The pole's counterpart of towerChecks(), with the same three rules for the tie points, the
// anchor and the gin-pole length, here measured on the pole height h. It leaves the same members
// behind, so the calculation need not know which page ran.
bool RotatingLiftWindow::poleChecks() {
    const QString missing = "缺少参数", wrong = "参数错误";
    const auto v = [this](const char* name) { return box(name)->value(); };
    if (poleType_.isEmpty()) return stop(" 请选择 杆型 ", missing);
    if (poleCount_ == 0) return stop(" 请选择 杆柱根数 ", missing);
    const double h = v("Text_h杆");
    if (h == 0) return stop(" 请输入 杆柱高度 h总长(m) ", missing, box("Text_h杆"));
    if (h / 2 > v("Text_L1") + v("Text_L2") / 2) return stop(" 吊点到杆底的距离太短  ", wrong);
    const erected::PoleShape p = poleShape();
    // Diameters are tested for a tapered pole only, since their boxes are hidden for the other
    // type.
    if (poleType_ == Tapered && !taperedDiameterChecks(p)) return false;
    if (!poleMemberChecks(p)) return false;
    const double anchor = common::finite(1.2 * h - v("Text_x"));
    if (anchor > v("Text_a")) return stop(" 拉线地锚与抱杆脚距离 a 不能小于 " + fmt(anchor, "0.00") + "m", wrong);
    const double shortest = common::finite(0.4 * h);
    if (shortest >= v("Text_e")) return stop(" 抱杆太短，e 应大于 0.4倍杆塔高度=" + plain(shortest) + "m", wrong);
    const erected::StructureMass mass = erected::PoleWeight(p, poleCount_);
    structureWeight_ = mass.weight;
    centreHeight_ = mass.centre;
    // Drops the segments of a tower entered earlier, so they cannot be taken for part of this
    // pole.
    segments_.clear();
    structureEntered_ = true;
    return true;
}

// Copies the window's values into a plain structure that no longer refers to any control. Angles
// are in radians. It expects the page checks to have passed, because it tests nothing itself.
rl::LiftingInput RotatingLiftWindow::liftingInput() const {
    const auto v = [this](const char* name) { return box(name)->value(); };
    rl::LiftingInput in;
    in.liftPoints = liftPoints_;
    in.slingSets = slingSets_;
    in.ginPoles = ginPoles_;
    in.brakeRopes = brakeRopes_;
    in.mu = mu_;
    in.blockLines = blockLines_;
    in.guys = guys_;
    in.momentsWanted = s8(momentsWanted_);
    in.centreKnown = s8(centreKnown_);
    in.kind = s8(kind_);
    in.e = v("Text_e");
    in.xi = v("Text_ξ");
    in.T0 = v("Text_T0");
    in.d0 = v("Text_d0");
    in.dx = v("Text_dx");
    in.dy = v("Text_dy");
    in.x = v("Text_x");
    in.z = v("Text_z");
    in.a = v("Text_a");
    in.L1 = v("Text_L1");
    in.L2 = v("Text_L2");
    in.r = v("Text_r");
    in.y = v("Text_y");
    // Taken from the last successful first-page check and not worked out again here.
    in.effectiveLength = effectiveLength_;
    in.knownWeight = number(knownWeight_->text());
    in.knownCentre = number(knownCentre_->text());
    // Only what this calculation's structure page gave: nothing on the typed path.
    if (structureEntered_) {
        in.structureWeight = structureWeight_;
        in.centreHeight = centreHeight_;
        // Either the segments with the beam or the pole shape is filled in; the other part keeps
        // its defaults.
        if (kind_ == Tower) {
            in.segments = segments_;
            in.towerBeamWeight = v("Text_P塔补");
            in.towerBeamHeight = v("Text_h塔补");
        } else {
            in.pole = poleShape();
            in.poleCount = poleCount_;
        }
    }
    return in;
}

// Runs one calculation from start to page turn. Results already standing are reused; otherwise the
// inputs are copied, the old results cleared and the run driven under the progress dialog. Its
// four outcomes (closed, stopped, failed, finished) part ways below, and the page turns only for a
// finished run whose results were kept.
void RotatingLiftWindow::CalcLifting() {
    ChourGlass busy;
    if (!findChild<QLabel*>("LabelP1")->text().isEmpty()) {
        // Nothing changed since the last calculation: its results are still those of the inputs.
        turnToResults();
        return;
    }
    // A typed weight and centre with no moments: the structure kind reads as a tower.
    if (momentsWanted_ == No && centreKnown_ == Known) comboKind_->choose(Tower);
    // Comes after the choice above, so that the kind it sets is included, and before Clear(), so
    // that the run works on its own copy of the values.
    const rl::LiftingInput in = liftingInput();
    Clear();
    rl::LiftingRun run(in, state_.TraceEnabled);
    const RunEnd end = runUnderProgress(run);
    // The window has been closed during the run, so nothing more is written to it and no message
    // appears.
    if (end == RunEnd::Closed) return;
    const rl::LiftingResult& r = run.result();
    AppendDebugItems(r.trace);
    // Remembered before the outcome is sorted out, so it also holds the result of a stopped or
    // failed run.
    lastResult_ = r;
    if (end == RunEnd::Stopped || r.state == rl::RunState::Stopped) {
        // The rows computed so far stay; no caption is written and saving stays off.
        calcFailed_ = true;
        present(r);
        return;
    }
    if (r.state != rl::RunState::Finished) {
        calcFailed_ = true;
        present(r);
        // Falls back on the general data-error text if a failed run carries no message of its own.
        const rl::Message m = r.failure.value_or(rl::Message{rl::MsgRuntimeFailure, "", rl::MessageStyle::Plain});
        showMessage(this, q(m.text), q(m.title), m.style);
        return;
    }
    present(r);
    // The notice and the page turn both depend on this, so it is asked after the results have been
    // put into the controls.
    if (!resultsKept(rl::MsgRuntimeFailure)) return;
    if (r.notice) showMessage(this, q(r.notice->text), q(r.notice->title), r.notice->style);
    turnToResults();
}

// Shared by the three outcomes that still show something. The list rows are written for any state;
// labels, grids and diagram follow only for a finished run, so a partial run cannot leave a value
// in LabelP1 that CalcLifting() would take for valid results.
void RotatingLiftWindow::present(const rl::LiftingResult& r) {
    presentList(r.columns, r.rows);
    if (r.state != rl::RunState::Finished) return;
    showResultLabels(r.labels);
    showSegmentMoments(r.segmentMomentCells);
    if (r.extremesGridFilled) showExtremes(r.extremesGrid, 4);
    diagram_->setLines(r.diagram);
    // Kept because writeFields() stores the maxima per segment from this member and not from the
    // grid.
    segmentMaxima_ = r.segmentMaxima;
}

bool RotatingLiftWindow::eventFilter(QObject* watched, QEvent* event) {
    // The base class handles the event first and its answer is returned unchanged, so trimming the
    // efficiency never swallows an event.
    const bool result = CalcWindow::eventFilter(watched, event);
    if (leavesEfficiency(watched, event)) Combo_μ_LostFocus();
    return result;
}

// ---- opening: defaults and the stored record ----------------------------------------------------

void RotatingLiftWindow::setDefaults() {
    // Each default is its own step, so that one that fails need not hold up the others. Choosing
    // goes through the click handlers, which fill the members and arrange the page.
    tryStep([&] { optPoints_->choose("2"); });
    tryStep([&] { optGinPoles_->choose("2"); });
    tryStep([&] { optSlings_->choose("2"); });
    tryStep([&] { optBrake_->choose("2"); });
    tryStep([&] { comboSegments_->choose("10"); });
    // The position counts from 1, so 2 is the tapered pole, as in prefill().
    tryStep([&] { optPoleType_->choose(2); });
}

// Restores the stored inputs. The choices come before the boxes because their handlers hide and
// empty the inputs that do not apply; a dy filled in first could be wiped by the choice of sling
// sets.
void RotatingLiftWindow::prefill(db::Recordset& rs) {
    auto text = [&rs](const char* field) { return fieldText(rs, field); };
    auto fill = [&](const char* name, const char* field) {
        tryStep([&] {
            const QString t = text(field);
            // Tries the window's own boxes and then the plain line edits, so one call serves both
            // kinds. Text that already matches is not set again.
            if (InputBox* b = box(name)) {
                if (b->text() != t) b->setText(t);
            } else if (auto* l = findChild<QLineEdit*>(name)) {
                if (l->text() != t) l->setText(t);
            }
        });
    };
    tryStep([&] { optPoints_->choose(text("吊点数")); });
    tryStep([&] { optGinPoles_->choose(text("抱杆根数")); });
    tryStep([&] { optSlings_->choose(text("吊绳套数")); });
    tryStep([&] { optBrake_->choose(text("制动绳数")); });
    tryStep([&] { comboMu_->setEditText(text("滑车效率")); });
    tryStep([&] { comboBlock_->choose(text("滑车绳数")); });
    tryStep([&] { comboKind_->choose(text("杆塔形式")); });
    tryStep([&] { comboMT_->choose(text("是否求M、T")); });
    tryStep([&] {
        const QString known = text("是否知杆塔重心");
        // Chosen only if the record holds an answer; the field is empty when the question did not
        // apply.
        if (!known.isEmpty()) comboCentre_->choose(known);
    });
    for (const BoxField& f : guyedRiggingFields()) fill(f.box, f.field);
    tryStep([&] { comboGuys_->choose(text("抱杆拉线根数 v")); });
    fill("Text_dy", "左右绑扎点间距 dy(m)");
    fill("Text_x", "抱杆底至中心桩纵向距离 x(m)");
    fill("Text_z", "铁塔基础面高度 Z(m)");
    // Reads members that the choices above have just set, so it cannot move up. On the typed path
    // the record has no structure to restore.
    if (!structureWanted()) return;
    if (kind_ == Tower) {
        // The count comes first because its handler sets segmentCount_ and the grid columns that
        // the next line fills.
        tryStep([&] { comboSegments_->choose(text("杆塔分段数")); });
        readSegmentFields(rs, segmentCount_);
        fill("Text_P塔补", "补强梁重量 P补(kN)");
        fill("Text_h塔补", "补强梁高度 h补(m)");
        return;
    }
    tryStep([&] {
        const QString type = text("杆型");
        // A stored type that matches neither text leaves the default type in place.
        if (type == Cylinder) optPoleType_->choose(1);
        if (type == Tapered) optPoleType_->choose(2);
    });
    tryStep([&] { optPoleCount_->choose(text("杆柱根数")); });
    for (const PoleField& f : poleFields()) fill(f.box, f.field);
}

// ---- the record ---------------------------------------------------------------------------------

void RotatingLiftWindow::writeFields(db::Recordset& rs) {
    const auto label = [this](const char* name) { return findChild<QLabel*>(name)->text(); };
    // Reads an input by name whichever of the two kinds of control it is.
    const auto text = [this](const char* name) {
        if (InputBox* b = box(name)) return b->text();
        return findChild<QLineEdit*>(name)->text();
    };
    const auto whole = [&rs](const QString& field, int n) { putValue(rs, field, db::Value(n)); };
    const auto put = [&rs](const QString& field, const QString& t) { putText(rs, field, t); };
    const auto null = [&rs](const QString& field) { putNull(rs, field); };
    const bool moments = momentsWanted_ == Yes;
    // Decides which group of structure fields is written below.
    const bool tower = kind_ == Tower;

    whole("吊点数", liftPoints_);
    whole("抱杆根数", ginPoles_);
    put("杆塔形式", comboKind_->chosenText());
    whole("吊绳套数", slingSets_);
    whole("制动绳数", brakeRopes_);
    // Takes the text as it stands in the list's edit field, since the efficiency may be typed and
    // need not be one of the items. prefill() puts it back the same way.
    put("滑车效率", comboMu_->currentText());
    put("滑车绳数", comboBlock_->chosenText());
    put("是否求M、T", comboMT_->chosenText());
    put("是否知杆塔重心", comboCentre_->chosenText());
    // The same field table drives prefill(), so a box added to it is both stored and restored.
    for (const BoxField& f : guyedRiggingFields()) put(f.field, text(f.box));
    put("抱杆拉线根数 v", comboGuys_->chosenText());
    put("左右绑扎点间距 dy(m)", text("Text_dy"));
    put("抱杆底至中心桩纵向距离 x(m)", text("Text_x"));
    put("铁塔基础面高度 Z(m)", text("Text_z"));

    // Every structure field first empty, then the ones this structure uses.
    nullPoleFields(rs);
    nullSegmentFields(rs);
    nullExtremeFields(rs, 4);
    if (structureWanted()) {
        if (tower) {
            put("杆塔分段数", comboSegments_->chosenText());
            // The maxima come from the last finished run; the flag says whether moments were
            // wanted for this record.
            putSegmentFields(rs, segments_, segmentCount_, segmentMaxima_, moments);
            put("补强梁重量 P补(kN)", text("Text_P塔补"));
            put("补强梁高度 h补(m)", text("Text_h塔补"));
        } else {
            putPoleFields(rs, poleType_, poleCount_, poleType_ == Tapered);
            // The extremes of this calculation only (written when moments are wanted).
            if (moments) putExtremeFields(rs, 4);
        }
        put("杆塔总重 j(kN)", label("Labelj"));
        put("杆塔重心高度 k(m)", label("Labelk"));
        put("杆塔总高度 H(m)", label("Label_H总"));
    } else {
        // Without a structure page there is no total height, so the field is set to null and an
        // older value does not survive.
        null("杆塔总高度 H(m)");
    }

    // The results are read back from the labels, so the record holds them exactly as displayed.
    put("最大牵引力 P1(kN)", label("LabelP1"));
    put("滑车最大受力 P(kN)", label("LabelP滑车"));
    put("系吊绳最大受力 T(kN/根)", label("LabelT"));
    put("每根抱杆最大压力 N(kN)", label("LabelN"));
    put("抱杆平衡侧拉线最大拉力 T拉线(kN)", label("LabelT拉线"));
    put("水平时塔底支撑力 F撑(kN/脚)", label("LabelF支撑"));
    put("最大制动力 F(kN/根)", label("LabelF制动"));
    put("单套提升钢丝绳最短总长度(m/套)", label("LabelL钢丝绳"));
    put("正常起立的杆塔最大起立角αmax", label("Labelαmax"));
    // The axial forces are stored only together with the moments; otherwise both fields are set to
    // null and not left with earlier values.
    if (moments) {
        put("杆塔水平时L1段轴向压力 Tx_1(kN)", label("LabelTx_L1"));
        put("杆塔水平时L2段轴向压力 Tx_2(kN)", label("LabelTx_L2"));
    } else {
        null("杆塔水平时L1段轴向压力 Tx_1(kN)");
        null("杆塔水平时L2段轴向压力 Tx_2(kN)");
    }
    // The moment diagram, from the picture to the field in memory.
    putDiagram(rs, moments);
}

// Has to be called before a window can be opened under this name; the factory creates the window
// when asked.
void registerRotatingLiftWindow() { registerCalcWindow("FormI7", calcWindowFactory<RotatingLiftWindow>()); }

}  // namespace kesta::calc::i
