/*
 * Lets the user enter the data of a loop cableway, has it checked and calculated, and keeps the
 * results with the record. The texts of the boxes and grids are the working data: inputs() reads
 * them for lw::Check and lw::Compute, writeFields stores them and prefill puts them back. 档数
 * decides how many columns the span and force grids have, so it must be set and laid out before
 * any span is filled in. The arrays L档, h档 and ropes carry the grid inputs across a change of that
 * count. Input page and result page share one place in the window, and showPage switches between
 * them.
 */
#include "calc/f/loop_cableway_window.h"

#include <QGroupBox>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <functional>

#include "calc/f/cableway_window_parts.h"
#include "calc/f/f_windows_loop.h"
#include "calc/framework/qt_text.h"
#include "common/routines/catenary.h"
#include "document/table_copy.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/flex_grid_rows.h"
#include "session/app_state.h"

namespace kesta::calc::f {

namespace lw = loop_cableway;

namespace {

const char* const WorkTable = "环状索道";
// Together with WorkTable and the record's sequence number this makes the name of the attached
// table in saveMore.
const char* const Key = "F2";
const QColor Black(0, 0, 0);
const QColor Red(255, 0, 0);

constexpr int BoxMaxLength = 7;
constexpr int CellMaxLength = 8;
constexpr int RowTwips = 270;
// The label column's share of SpanGridTwips; the remaining 9555 twips are divided among the spans
// in LayoutGrids.
constexpr int SpanLabelTwips = 1245;
constexpr int SpanGridTwips = 10800;

// The thirteen input boxes in the record's order (fields 6 to 18), with the caption beside each.
struct InputDef {
    // Object name of the box; its caption label gets the same name with "Label" in front, as in
    // "LabelText_So承".
    const char* name;
    const char* caption;
    const char* field;
    // True for an angle typed in degrees that the calculation takes in radians. inputs() converts
    // it, while the box and the record keep the text as typed.
    bool radians;
};

const InputDef Inputs[] = {
    {"Text_V暴风", "最大暴风风速(m/s):", "最大暴风风速 V(m/s)", false},
    {"Text_So承", "最大档承载索无载中央弛度比:", "最大档承载索无载中央弛度比 So承", false},
    {"Text_So牵", "最大档牵引索无载中央弛度比:", "最大档牵引索无载中央弛度比 So牵", false},
    {"Text_Po单", "最大载荷重量(kN):", "单件货物-最大载荷重量 Po单(kN)", false},
    {"Text_P车单", "行走车自重(kN):", "单件货物-行走车自重 P车单(kN)", false},
    {"Text_S单", "侧面受风面积(m2):", "单件货物-侧面受风面积 S单(m2)", false},
    {"Text_Po多", "每件载荷重量(kN):", "多件连运货物-每件载荷重 Po多(kN)", false},
    {"Text_P车多", "行走车自重(kN):", "多件连运货物-行走车自重 P车多(kN)", false},
    {"Text_S多", "侧面受风面积(m2):", "多件连运货物-侧面受风面积 S多(m2)", false},
    {"Text_Po罐", "空料罐重量(kN):", "多件连运货物-空料罐重量 Po罐(kN)", false},
    {"Text_m", "各单件间距(m):", "多件连运货物-各单件间距 m(m)", false},
    {"Text_α1", "α1(度):", "α1(度)", true},
    {"Text_α末", "α末(度):", "α末(度)", true},
};

// Positions in Inputs and in inputs_. The enumerators must stay in the order of the table above,
// or a box would get another box's caption, field and place in the calculation.
enum InputIndex { V暴风, So承, So牵, Po单, P车单, S单, Po多, P车多, S多, Po罐, M, α1, α末 };

// The five greatest tensions of the record (fields 19 to 23) and their cells in MSFlexGrid_应力.
struct TensionField {
    const char* field;
    int row, column;
};
// Row 1, column 2 has no entry, because a single load gives no tension for the return rope; row 3,
// the allowable tensions, is not stored here either.
const TensionField Tensions[] = {
    {"单件最大荷载承载索最大张力(kN)", 1, 1}, {"单件最大荷载牵引索最大张力(kN)", 1, 3},
    {"多件连运货物承载索最大张力(kN)", 2, 1}, {"多件连运货物返空索最大张力(kN)", 2, 2},
    {"多件连运货物牵引索最大张力(kN)", 2, 3},
};

const char* const RopeNames[3] = {"承载索", "返空索", "牵引索"};
// These are the ends of database field names and RopeRowLabels are the texts on screen. Both hold
// the same words today, but rewording a label must leave this list alone, or ropeField would no
// longer find its fields.
const char* const RopeFieldSuffixes[6] = {"种类", "直径 D(cm)", "钢丝截面积 S(cm2)", "每米重 w(kN/m)",
                                          "弹性模量 E(kN/cm2)", "破断拉力 T(kN)"};
const char* const RopeRowLabels[6] = {"种类", "直径 D(cm)", "钢丝截面积 S(cm2)", "每米重 w(kN/m)",
                                      "弹性模量 E(kN/cm2)", "破断拉力 T(kN)"};

// Column and row count from 1 as in the rope grid, so column 2, row 3 gives "返空索钢丝截面积 S(cm2)".
QString ropeField(int column, int row) { return QString(RopeNames[column - 1]) + RopeFieldSuffixes[row - 1]; }
QString spanField(int i) { return QString::number(i) + "档档距(m)"; }
QString heightField(int i) { return QString::number(i) + "档高差(m)"; }

const char* const ForceGroups[7] = {"承载索(单件最大)", "承载索(多件连运)", "承载索(以上两种情况较大者)",
                                    "返空索(多件连运)", "牵引索(承载索处)", "牵引索(返空索处)", "众钢索"};
const char* const ForceKinds[3] = {"最大纵向水平力(kN)", "最大竖直上拔力(kN)", "最大竖直下压力(kN)"};

// The number of a text for the model, which holds 0 for a number beyond the double range (the
// calculation reads the texts again and reports it).
double modelNumber(const QString& text) {
    try {
        return common::LeadingNumber(s8(text));
    } catch (const common::ArithmeticError&) {
        return 0;
    }
}

// The rope of a column of the rope grid, its numbers read by number.
lw::Rope readRope(const ui::FlexGrid* g, int c, double (*number)(const QString&)) {
    // The rows follow RopeRowLabels. The caller picks what a number out of range does: modelNumber
    // turns it into 0, textNumber lets the error through.
    lw::Rope r;
    r.kind = s8(g->text(1, c));
    r.D = number(g->text(2, c));
    r.S = number(g->text(3, c));
    r.w = number(g->text(4, c));
    r.E = number(g->text(5, c));
    r.T = number(g->text(6, c));
    return r;
}

// Unlike modelNumber, this passes an ArithmeticError on to the caller, so the calculation never
// works with a 0 put in place of a number that is too large.
double textNumber(const QString& text) { return common::LeadingNumber(s8(text)); }

// The row labels of the input grids in a smaller type, so that the longest fits the column
// width the layout fixes.
void smallRowLabels(ui::FlexGrid* g) {
    // Starts below the heading row. A row without an item is skipped, so the label texts have to
    // be in the grid before this is called.
    for (int r = 1; r < g->rows(); ++r)
        if (QTableWidgetItem* it = g->item(r, 0)) {
            QFont f = it->font();
            f.setPixelSize(11);
            it->setFont(f);
        }
}

// A fixed picture drawn by a function.
class Sketch : public QWidget {
public:
    Sketch(QWidget* parent, const QString& name, std::function<void(QPainter&, const QWidget&)> paint)
        : QWidget(parent), paint_(std::move(paint)) {
        setObjectName(name);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        drawSketchFrame(p, *this);
        // Qt fills a path with the current brush even if the path is open, so a brush left set by
        // the frame would fill the area under the terrain and the rope.
        p.setBrush(Qt::NoBrush);
        paint_(p, *this);
    }

private:
    std::function<void(QPainter&, const QWidget&)> paint_;
};

// The point is the left end of the text's baseline, not its upper corner.
void text(QPainter& p, double x, double y, const QString& s) { p.drawText(QPointF(x, y), s); }

// Picture3, 300 × 150: the route in elevation. The rope comes up from its anchor at α1 to the
// two-legged first support, runs over the supports 2 and 3 rising to the right to the
// two-legged last support and goes down to its anchor at α末.
void paintRoute(QPainter& p, const QWidget&) {
    const QPen ground(QColor(110, 110, 110), 1), post(QColor(60, 60, 60), 2), rope(QColor(0, 0, 0), 1.3);
    p.setPen(ground);
    QPainterPath terrain(QPointF(6, 132));
    terrain.cubicTo(QPointF(90, 128), QPointF(180, 96), QPointF(294, 70));
    p.drawPath(terrain);
    struct Support {
        double x, foot, top;
        bool frame;
    };
    // The tops are also the points the rope path below runs through: (52, 96), (118, 78), (182,
    // 62) and (246, 42). Moving a support means moving the matching rope point as well.
    const Support s[] = {{52, 131, 96, true}, {118, 122, 78, false}, {182, 108, 62, false}, {246, 88, 42, true}};
    p.setPen(post);
    for (const Support& t : s) {
        if (t.frame) {
            p.drawLine(QPointF(t.x - 8, t.foot), QPointF(t.x - 2, t.top));
            p.drawLine(QPointF(t.x + 8, t.foot), QPointF(t.x + 2, t.top));
        } else {
            p.drawLine(QPointF(t.x, t.foot), QPointF(t.x, t.top));
        }
    }
    p.setPen(rope);
    QPainterPath r(QPointF(14, 131));
    r.lineTo(QPointF(52, 96));
    // The middle point only bends the curve and is not touched by it, which gives the rope its sag
    // between two supports.
    r.quadTo(QPointF(85, 95), QPointF(118, 78));
    r.quadTo(QPointF(150, 78), QPointF(182, 62));
    r.quadTo(QPointF(214, 60), QPointF(246, 42));
    r.lineTo(QPointF(288, 78));
    p.drawPath(r);
    // The angles at the anchors.
    p.setPen(QPen(QColor(90, 90, 90), 1, Qt::DashLine));
    p.drawLine(QPointF(14, 131), QPointF(44, 131));
    p.drawLine(QPointF(288, 78), QPointF(258, 78));
    p.setPen(QColor(0, 0, 255));
    text(p, 30, 126, "α1");
    text(p, 262, 74, "α末");
    p.setPen(QColor(0, 0, 0));
    text(p, 26, 146, "1左");
    text(p, 60, 146, "1右");
    text(p, 114, 138, "2");
    text(p, 178, 124, "3");
    text(p, 212, 104, "末左");
    text(p, 252, 104, "末右");
    // The direction of transport.
    p.setPen(QPen(QColor(0, 0, 0), 1));
    p.drawLine(QPointF(90, 22), QPointF(150, 22));
    p.drawLine(QPointF(150, 22), QPointF(143, 18));
    p.drawLine(QPointF(150, 22), QPointF(143, 26));
    text(p, 156, 27, "运输方向");
}

// Picture4, 200 × 100: a support frame seen along the line; under its beam the return rope
// above a traction rope on the left, the carrying rope above a traction rope on the right.
void paintFrame(QPainter& p, const QWidget&) {
    p.setPen(QPen(QColor(60, 60, 60), 2));
    p.drawLine(QPointF(40, 94), QPointF(70, 14));
    p.drawLine(QPointF(160, 94), QPointF(130, 14));
    p.drawLine(QPointF(56, 18), QPointF(144, 18));
    p.setPen(QPen(QColor(0, 0, 0), 1));
    p.setBrush(QColor(0, 0, 0));
    struct Rope {
        double x, y;
        const char* label;
        double lx, ly;
    };
    const Rope ropes[] = {{80, 28, "返空索", 4, 40}, {80, 50, "牵引索", 4, 70},
                          {120, 28, "承载索", 148, 40}, {120, 50, "牵引索", 148, 70}};
    for (const Rope& r : ropes) {
        p.drawLine(QPointF(r.x, 18), QPointF(r.x, r.y));
        p.drawEllipse(QPointF(r.x, r.y), 2.5, 2.5);
        // The pointer line ends at the side of the label that faces the rope. For the left labels
        // this is 40 to the right of their start, 4 + 40 = 44; for the right ones it is the start
        // itself, 148.
        p.drawLine(QPointF(r.x, r.y), QPointF(r.lx < r.x ? r.lx + 40 : r.lx, r.ly - 4));
    }
    p.setBrush(Qt::NoBrush);
    for (const Rope& r : ropes) text(p, r.lx, r.ly, r.label);
}

}  // namespace

// ---- the rope grid's editor ---------------------------------------------------------------------

QString RopeCellEditor::writtenText(int row, const QString& text) const {
    // Rows 2 to 6 hold numbers and keep the base class's treatment; only the kind in row 1 is free
    // text. A text of blanks alone comes out empty, as the first loop then runs to the end and the
    // second has nothing left to do.
    if (row != 1) return GridCellEditor::writtenText(row, text);
    // Only the plain blank is trimmed from a rope's kind.
    qsizetype first = 0, last = text.size();
    while (first < last && text.at(first) == QChar(' ')) ++first;
    while (last > first && text.at(last - 1) == QChar(' ')) --last;
    return text.mid(first, last - first);
}

// ---- the window ---------------------------------------------------------------------------------

LoopCablewayWindow::LoopCablewayWindow(AppState& state, MainWindowLink& main)
    : CalcWindow(state, main, [] {
          // Built in a lambda because the base class needs the finished specification before any
          // member of this class exists.
          WindowSpec s = tracedWindowSpec("FormF2", "简易环状索道设计计算", HelpContextId);
          s.widthTwips = 12600;
          s.heightTwips = 9300;
          return s;
      }()) {
    // A span that was never collected must come back with an empty height. With false here, the
    // first layout would show its initial 0 as a typed zero.
    h档Empty.fill(true);
}

ui::GridCellEditor* LoopCablewayWindow::spanEditor() const { return gridEditor(spanGrid_); }

void LoopCablewayWindow::setupOwn() {
    const auto at = [](QWidget* w, int x, int y, int width, int height) { w->setGeometry(x, y, width, height); };
    at(identifierLabel(), 12, 13, 40, 20);
    at(identifierBox(), 52, 10, 150, 24);
    QLabel* note = addLabel("注意: 计算仅适用于从左向右支架不断升高的索道运输。", "Label_注意");
    at(note, 230, 13, 520, 20);

    // Both pages get the same rectangle, so exactly one of them may be visible at a time; showPage
    // sees to that.
    picture1_ = new QWidget(this);
    picture1_->setObjectName("Picture1");
    at(picture1_, 8, 42, 824, 510);
    picture2_ = new QWidget(this);
    picture2_->setObjectName("Picture2");
    at(picture2_, 8, 42, 824, 510);
    addPage(picture1_);
    addPage(picture2_);
    buildInputPage();
    buildResultPage();

    back_ = new QPushButton("<< 上一步", this);
    back_->setObjectName("Cmd上一步");
    connectButton(back_, [this] { Cmd上一步_Click(); });
    addTrailingTabStop(back_);
    // The results, which Tab does not stop at, are turned to with the focus on "<< 上一步".
    addPage(picture2_, back_);
    calculateButton()->setText("计算 >>");
    abandonFrame()->setObjectName("Frame1");
    placeCommandsApart(*this, {.calculate = QRect(355, 568, 130, 32),
                               .saveFrame = QRect(532, 554, 300, 60),
                               .abandonFrame = QRect(8, 554, 300, 60),
                               .help = QRect(808, 10, 24, 24),
                               .framesInRows = true});
    // The same rectangle as the calculate button. The two never show together, since showPage
    // hides one when it shows the other.
    at(back_, 355, 568, 130, 32);
    // Comes last because it touches both pages, the calculate button and back_, which must all
    // exist by now.
    showPage(false);
}

void LoopCablewayWindow::buildInputPage() {
    QWidget* page = picture1_;
    const auto on = [page](QWidget* w, int x, int y, int width, int height) {
        w->setParent(page);
        w->setGeometry(x, y, width, height);
    };
    const auto caption = [&](const QString& textOf, const QString& name, QWidget* parent, int x, int y, int width) {
        QLabel* l = addLabel(textOf, name);
        l->setParent(parent);
        // Three pixels lower than the box, which centres the 20 high caption roughly on the 24
        // high box.
        l->setGeometry(x, y + 3, width, 20);
        return l;
    };
    const auto box = [&](int index, QWidget* parent, int x, int y, int captionWidth) {
        const InputDef& d = Inputs[index];
        caption(d.caption, QString("Label") + d.name, parent, x, y, captionWidth);
        // The pointer is null until make has run for this index, so every box call has to follow
        // its make call.
        InputBox* b = inputs_[static_cast<std::size_t>(index)];
        b->setParent(parent);
        b->setGeometry(x + captionWidth + 2, y, 70, 24);
    };

    // The boxes are made in the focus order; the record order is kept in inputs_.
    inputs_.assign(std::size(Inputs), nullptr);
    caption("索道档数:", "Label档数", page, 0, 4, 64);
    QStringList counts;
    for (int n = 2; n <= 10; ++n) counts << QString::number(n);
    combo_ = addChoiceList("Combo档数", counts, [this] { Combo档数_Click(); });
    on(combo_, 66, 4, 60, 24);
    // Creates the box at once, which fixes its place in the focus order, but stores it under its
    // record index. So承 is made first and still lands in inputs_[1].
    const auto make = [&](int index) {
        inputs_[static_cast<std::size_t>(index)] = addInput(Inputs[index].name, BoxMaxLength, false, Inputs[index].radians);
    };
    make(So承);
    make(So牵);
    box(So承, page, 160, 4, 184);
    box(So牵, page, 450, 4, 184);

    spanGrid_ = addGrid("MSFlexGrid_档距", CellMaxLength, "Text表");
    on(spanGrid_, 0, 36, 724, 60);
    // As a child of the page the editor disappears together with it when the results are shown.
    spanEditor()->setParent(page);
    spanEditor()->setFollowRowHeight(true);
    spanEditor()->hide();
    spanGrid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    spanGrid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    spanGrid_->setRows(3);
    spanGrid_->setCols(2);
    spanGrid_->setRowHeightTwips(0, 300);
    // The scroll bars are off, so the rows must fit the grid: 300 + 2 × 270 = 840 twips, or 56
    // pixels at 15 twips each, within a height of 60.
    spanGrid_->setRowHeightTwips(1, RowTwips);
    spanGrid_->setRowHeightTwips(2, RowTwips);
    spanGrid_->setColWidthTwips(0, SpanLabelTwips);
    spanGrid_->setText(0, 0, "从左至右");
    spanGrid_->setText(1, 0, "档距(m)");
    spanGrid_->setText(2, 0, "悬挂点高差(m)");
    smallRowLabels(spanGrid_);
    // Every change of the editor's text withdraws the result, whatever made it.
    connect(spanEditor(), &QLineEdit::textEdited, this, [this] { Clear(); });

    auto* single = new QGroupBox("单件货物", page);
    single->setObjectName("Frame_单件");
    on(single, 0, 104, 824, 58);
    for (int index : {Po单, P车单, S单}) make(index);
    box(Po单, single, 10, 24, 120);
    box(P车单, single, 290, 24, 110);
    box(S单, single, 560, 24, 120);

    auto* multi = new QGroupBox("多件连运货物", page);
    multi->setObjectName("Frame_多件");
    on(multi, 0, 168, 824, 90);
    // V暴风 is the last stop in this frame although it is the first field of the record; its index 0
    // keeps the two orders apart.
    for (int index : {Po多, P车多, S多, Po罐, M, V暴风}) make(index);
    box(Po多, multi, 10, 24, 120);
    box(P车多, multi, 290, 24, 110);
    box(S多, multi, 560, 24, 120);
    box(Po罐, multi, 10, 56, 120);
    box(M, multi, 290, 56, 110);
    box(V暴风, multi, 560, 56, 120);

    make(α1);
    make(α末);
    box(α1, page, 664, 300, 64);
    box(α末, page, 664, 340, 64);

    ropeGrid_ = new ui::FlexGrid(page);
    ropeGrid_->setObjectName("MSFlexGrid_钢索");
    on(ropeGrid_, 0, 266, 344, 134);
    ropeGrid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ropeGrid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ropeGrid_->setRows(7);
    ropeGrid_->setCols(4);
    ropeGrid_->setRowHeightTwips(0, 300);
    for (int r = 1; r <= 6; ++r) {
        ropeGrid_->setRowHeightTwips(r, RowTwips);
        ropeGrid_->setText(r, 0, RopeRowLabels[r - 1]);
    }
    ropeGrid_->setColWidthTwips(0, 1800);
    for (int c = 1; c <= 3; ++c) {
        ropeGrid_->setColWidthTwips(c, 1100);
        ropeGrid_->setText(0, c, RopeNames[c - 1]);
    }
    smallRowLabels(ropeGrid_);
    // Placed after all boxes are made, which puts the rope grid behind the angles in the focus
    // order although it stands to their left.
    addTabStop(ropeGrid_);
    // This grid does not come from addGrid as the span grid does, because it needs its own editor
    // class; the editor's signals are therefore connected here.
    ropeEditor_ = new RopeCellEditor(ropeGrid_, CellMaxLength);
    ropeEditor_->setObjectName("Text表2");
    ropeEditor_->setFollowRowHeight(true);
    connect(ropeEditor_, &ui::GridCellEditor::clearRequested, this, [this] { Clear(); });
    // Qt sends textEdited for the user's typing but not for setText, so filling the editor from
    // the program does not withdraw the results.
    connect(ropeEditor_, &QLineEdit::textEdited, this, [this] { Clear(); });

    on(new Sketch(page, "Picture3", paintRoute), 352, 266, 300, 150);
}

void LoopCablewayWindow::buildResultPage() {
    QWidget* page = picture2_;
    auto* frame = new Sketch(page, "Picture4", paintFrame);
    frame->setGeometry(0, 0, 200, 100);

    tensionGrid_ = new ui::FlexGrid(page);
    tensionGrid_->setObjectName("MSFlexGrid_应力");
    tensionGrid_->setGeometry(220, 0, 484, 78);
    tensionGrid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tensionGrid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tensionGrid_->setFocusPolicy(Qt::NoFocus);
    tensionGrid_->setRows(4);
    tensionGrid_->setCols(4);
    tensionGrid_->setRowHeightTwips(0, 300);
    for (int r = 1; r <= 3; ++r) tensionGrid_->setRowHeightTwips(r, RowTwips);
    tensionGrid_->setColWidthTwips(0, 2700);
    for (int c = 1; c <= 3; ++c) tensionGrid_->setColWidthTwips(c, 1500);
    tensionGrid_->setText(0, 0, "钢索受力");
    const char* rows[3] = {"单件最大荷载时所受张力(kN)", "多件连运货物时所受张力(kN)", "注: 最大许用张力(kN)"};
    for (int r = 1; r <= 3; ++r) tensionGrid_->setText(r, 0, rows[r - 1]);
    for (int c = 1; c <= 3; ++c) tensionGrid_->setText(0, c, RopeNames[c - 1]);

    forceGrid_ = new ui::FlexGrid(page);
    forceGrid_->setObjectName("MSFlexGrid_结果");
    forceGrid_->setGeometry(0, 108, 824, 400);
    forceGrid_->setFocusPolicy(Qt::NoFocus);
    forceGrid_->setWordWrap(true);
    forceGrid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    forceGrid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // One heading row, six groups of three forces and two rows of wind pressure. The number of
    // columns depends on the span count and is left to LayoutGrids.
    forceGrid_->setRows(21);
}

void LoopCablewayWindow::showPage(bool results) {
    picture1_->setVisible(!results);
    picture2_->setVisible(results);
    calculateButton()->setVisible(!results);
    back_->setVisible(results);
}

void LoopCablewayWindow::Cmd上一步_Click() { showPage(false); }

// ---- the span count and the grids ---------------------------------------------------------------

void LoopCablewayWindow::Combo档数_Click() {
    // Clear has run already.
    CollectInputs();
    // The count may change only now, since the collection above has to read the columns of the old
    // count. Values of dropped spans stay in the arrays: going from 10 spans to 3 and back to 10
    // brings spans 4 to 10 back, because collecting with 3 spans does not touch them.
    档数 = combo_->chosenText().toInt();
    LayoutGrids();
    RestoreInputs();
}

void LoopCablewayWindow::LayoutGrids() {
    const int n = 档数;
    spanGrid_->setCols(n + 1);
    // For 10 spans the share is 955.5 twips. In the default rounding mode nearbyint takes a half
    // to the even neighbour, so each column gets 956.
    spanColumnTwips_ = static_cast<int>(std::nearbyint(static_cast<double>(SpanGridTwips - SpanLabelTwips) / n));
    for (int i = 1; i <= n; ++i) {
        spanGrid_->setText(0, i, QString::number(i) + "档");
        spanGrid_->setColWidthTwips(i, spanColumnTwips_);
    }
    spanGrid_->setCurrentCell(1, 1);

    ui::FlexGrid* g = forceGrid_;
    g->clearSpans();
    // Two label columns and n + 3 support columns: n spans have n + 1 supports, and the first and
    // the last have a left and a right column each. With 3 spans, columns 2 to 7 are 1左, 1右, 2, 3,
    // 末左 and 末右.
    g->setCols(n + 5);
    g->setColWidthTwips(0, 900);
    g->setColWidthTwips(1, 1800);
    for (int c = 2; c <= n + 4; ++c) g->setColWidthTwips(c, 900);
    g->setText(0, 0, "支架受力");
    g->setText(0, 1, "支架编号");
    g->setText(0, 2, "1左");
    g->setText(0, 3, "1右");
    for (int k = 2; k <= n; ++k) g->setText(0, k + 2, QString::number(k));
    g->setText(0, n + 3, "末左");
    g->setText(0, n + 4, "末右");
    for (int r = 1; r <= 20; ++r) {
        g->setText(r, 0, ForceGroups[(r - 1) / 3]);
        // Rows run in threes, one group each. Row 8 gives group 7 / 3 = 2 and kind 7 % 3 = 1, the
        // greatest uplift of the larger case. Rows 19 and 20 both fall into group 6 and hold the
        // two wind pressures instead.
        g->setText(r, 1, r <= 18 ? ForceKinds[(r - 1) % 3] : (r == 19 ? "正常水平风压力(kN)" : "暴风水平风压力(kN)"));
        // The row labels look like the heading column.
        if (QTableWidgetItem* it = g->item(r, 1)) {
            // Without flags the label can be neither selected nor edited; the button colours make
            // it look like a heading.
            it->setFlags(Qt::NoItemFlags);
            it->setBackground(g->palette().brush(QPalette::Button));
            it->setForeground(g->palette().brush(QPalette::ButtonText));
        }
    }
    // Column 0 merges its equal neighbours.
    for (int first = 1; first <= 18; first += 3) g->setSpan(first, 0, 3, 1);
    // The last group has two rows, not three, so the loop above stops before it.
    g->setSpan(19, 0, 2, 1);
    // The heights start again from the plain row height, so that none from an earlier layout with
    // another number of columns carries over.
    for (int r = 0; r <= 20; ++r) g->setRowHeightTwips(r, RowTwips);
    ui::heightenToTexts(g, 0);
}

void LoopCablewayWindow::CollectInputs() {
    for (int i = 1; i <= 档数; ++i) {
        // Index 0 of the arrays stays unused, so a span has the same number here, in the grid and
        // in the field names. Only the first 档数 entries are renewed.
        L档[static_cast<std::size_t>(i)] = modelNumber(spanGrid_->text(1, i));
        h档[static_cast<std::size_t>(i)] = modelNumber(spanGrid_->text(2, i));
        h档Empty[static_cast<std::size_t>(i)] = spanGrid_->text(2, i).isEmpty();
    }
    for (int c = 1; c <= 3; ++c) ropes[static_cast<std::size_t>(c - 1)] = readRope(ropeGrid_, c, modelNumber);
}

void LoopCablewayWindow::RestoreInputs() {
    const auto general = [](double v) { return q(common::NumberText(v)); };
    for (int i = 1; i <= 档数; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // A distance of 0 comes back as an empty cell. Heights need h档Empty because 0 is a
        // meaningful height, but no span is 0 long.
        spanGrid_->setText(1, i, L档[k] != 0 ? general(L档[k]) : QString());
        // A typed zero height stays a zero; only an empty height comes back empty.
        spanGrid_->setText(2, i, h档Empty[k] ? QString() : general(h档[k]));
    }
    for (int c = 1; c <= 3; ++c) {
        const lw::Rope& r = ropes[static_cast<std::size_t>(c - 1)];
        ropeGrid_->setText(1, c, q(r.kind));
        const double values[5] = {r.D, r.S, r.w, r.E, r.T};
        // A zero leaves the cell as it stands. The rope grid keeps its columns when the count
        // changes, so a number too large for the model, held there as 0, keeps its text and can
        // still be reported by the check.
        for (int p = 0; p < 5; ++p)
            if (values[p] != 0) ropeGrid_->setText(p + 2, c, general(values[p]));
    }
}

// ---- the calculation ----------------------------------------------------------------------------

lw::Inputs LoopCablewayWindow::inputs() {
    const auto number = textNumber;
    lw::Inputs in;
    in.n = 档数;
    for (int i = 1; i <= 档数; ++i) {
        const auto k = static_cast<std::size_t>(i);
        in.L[k] = number(spanGrid_->text(1, i));
        in.h[k] = number(spanGrid_->text(2, i));
        in.hEmpty[k] = spanGrid_->text(2, i).isEmpty();
    }
    // Read from the grid again and not taken from the member ropes, where a number out of range
    // has already become 0.
    for (int c = 1; c <= 3; ++c) in.rope[static_cast<std::size_t>(c - 1)] = readRope(ropeGrid_, c, textNumber);
    const auto v = [&](int index) {
        const double x = number(inputs_[static_cast<std::size_t>(index)]->text());
        // An angle typed as 30 becomes 30 × π / 180, about 0.5236; all other values pass
        // unchanged.
        return Inputs[index].radians ? x * common::Pi / 180 : x;
    };
    in.V暴风 = v(V暴风), in.So承 = v(So承), in.So牵 = v(So牵);
    in.Po单 = v(Po单), in.P车单 = v(P车单), in.S单 = v(S单);
    in.Po多 = v(Po多), in.P车多 = v(P车多), in.S多 = v(S多), in.Po罐 = v(Po罐), in.m = v(M);
    in.α1 = v(α1), in.α末 = v(α末);
    return in;
}

void LoopCablewayWindow::focusGridCell(ui::FlexGrid* grid, int row, int column) {
    ui::GridCellEditor* editor = grid == spanGrid_ ? spanEditor() : ropeEditor_;
    // A position outside the data cells, such as the heading row 0, moves nothing.
    if (row < 1 || row >= grid->rows() || column < 1 || column >= grid->cols()) return;
    // Must come before the current cell changes, so that an open editor's text goes into the cell
    // it was typed in.
    editor->writeBackAndClose();
    grid->setCurrentCell(row, column);
    // Focusing a grid that already has the focus causes no focus event, and the editor would stay
    // closed; in that case it is opened directly.
    if (grid->hasFocus() && !editor->isOpen())
        editor->openOnCurrentCell();
    else if (!(editor->isOpen() && editor->hasFocus()))
        grid->setFocus(Qt::OtherFocusReason);  // the editor opens on the current cell
}

bool LoopCablewayWindow::validate() {
    // The check reads the grids, not the editors. A text still being edited would be missed if it
    // were not written back first.
    spanEditor()->writeBackAndClose();
    ropeEditor_->writeBackAndClose();
    CollectInputs();
    // An ArithmeticError from inputs() is not caught here and goes on to the caller.
    const auto failure = lw::Check(inputs());
    if (!failure) return true;
    // A failure in a grid names a row and a column, so the focus has to go to one cell; the other
    // failures name a control and are left to showFailure.
    if (failure->focus == "MSFlexGrid_档距" || failure->focus == "MSFlexGrid_钢索") {
        showMessage(this, q(failure->message), q(failure->title), failure->style);
        focusGridCell(failure->focus == "MSFlexGrid_档距" ? spanGrid_ : ropeGrid_, failure->row, failure->column);
    } else {
        showFailure(*failure);
    }
    return false;
}

void LoopCablewayWindow::compute() {
    std::vector<std::string> trace;
    lw::Result r;
    try {
        r = lw::Compute(inputs(), trace);
    } catch (...) {
        // The items before the failure stay in the trace box, ahead of the next run's.
        AppendDebugItems(trace);
        throw;
    }
    AppendDebugItems(trace);
    for (int row = 1; row <= 3; ++row)
        for (int col = 1; col <= 3; ++col) {
            // The result counts from 0 and the grid from 1, because row 0 and column 0 hold the
            // labels.
            const lw::Cell& cell = r.tension[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col - 1)];
            tensionGrid_->setText(row, col, q(cell.text));
            // The five tensions take their colour; the empty cell and the allowable row none.
            if (row <= 2 && !(row == 1 && col == 2))
                if (QTableWidgetItem* it = tensionGrid_->item(row, col)) it->setForeground(cell.red ? Red : Black);
        }
    for (int p = 1; p <= 20; ++p) {
        // Grid row p holds entry p - 1 of the forces, and its element j goes to column j + 2, so
        // element 0 stands under 1左. An empty text leaves its cell as it is.
        const std::vector<std::string>& cells = r.forces[static_cast<std::size_t>(p - 1)];
        for (std::size_t j = 0; j < cells.size(); ++j)
            if (!cells[j].empty()) forceGrid_->setText(p, static_cast<int>(j) + 2, q(cells[j]));
    }
    AppendLineBreak();
    AppendLineBreak();
    // Reached only when everything above has succeeded; an exception leaves the user on the input
    // page.
    showPage(true);
}

void LoopCablewayWindow::clearOwn() {
    // Starts at row 1 and column 1 to spare the labels. The force grid below has two label
    // columns, so its clearing starts at column 2.
    for (int row = 1; row < tensionGrid_->rows(); ++row)
        for (int col = 1; col < tensionGrid_->cols(); ++col) tensionGrid_->setText(row, col, QString());
    for (int row = 1; row < forceGrid_->rows(); ++row)
        for (int col = 2; col < forceGrid_->cols(); ++col) forceGrid_->setText(row, col, QString());
}

// ---- the record ---------------------------------------------------------------------------------

void LoopCablewayWindow::writeFields(db::Recordset& rs) {
    putText(rs, "索道档数", combo_->chosenText());
    // Pairs box and field by index, which holds because inputs_ is filled in the order of Inputs.
    for (std::size_t k = 0; k < std::size(Inputs); ++k) putText(rs, Inputs[k].field, inputs_[k]->text());
    for (const TensionField& t : Tensions) putText(rs, t.field, tensionGrid_->text(t.row, t.column));
    // The record has fields for ten spans whatever the count. With 4 spans, 5 to 10 are written as
    // Null, so no distance remains there that does not belong to this calculation; the heights
    // below follow the same rule.
    for (int i = 1; i <= 10; ++i) {
        if (i <= 档数)
            putText(rs, spanField(i), spanGrid_->text(1, i));
        else
            putNull(rs, spanField(i));
    }
    for (int i = 1; i <= 10; ++i) {
        if (i <= 档数)
            putText(rs, heightField(i), spanGrid_->text(2, i));
        else
            putNull(rs, heightField(i));
    }
    for (int c = 1; c <= 3; ++c)
        for (int r = 1; r <= 6; ++r) putText(rs, ropeField(c, r), ropeGrid_->text(r, c));
}

void LoopCablewayWindow::saveMore(db::Database& database, std::int32_t sequenceNo) {
    {
        // The work table holds the supports of this calculation only: one row per support
        // column, field p from grid row p.
        common::EmptyWorkTable(database, WorkTable);
        auto rs = database.openRecordset(WorkTable);
        // Turns the grid on its side: each support column becomes a row of the table. The two
        // label columns are left out, so 3 spans give 6 rows.
        for (int c = 2; c < forceGrid_->cols(); ++c) {
            rs->addNew();
            // Starts at the heading row, so field 0 receives the support's name such as 1左. The
            // second bound stops at the table's last field if it has fewer than the grid's 21
            // rows.
            for (int p = 0; p < forceGrid_->rows() && p < rs->fieldCount(); ++p)
                rs->setValue(p, db::Value(s8(forceGrid_->text(p, c))));
            rs->update();
        }
        // Closed before the copy below, which reads this same table.
        rs->close();
    }
    // The record's copy of the work table; a failure of either step fails the whole save.
    const std::string attached = common::AttachedTableName(Key, WorkTable, sequenceNo);
    common::CreateTableLike(database, WorkTable, attached);
    common::CopyTableRows(database, WorkTable, attached);
}

void LoopCablewayWindow::setDefaults() { tryStep([&] { combo_->choose("10"); }); }

void LoopCablewayWindow::prefill(db::Recordset& rs) {
    // A missing, Null or unknown span count falls back to the ten spans of a new calculation.
    bool chosen = false;
    tryStep([&] { chosen = combo_->choose(fieldText(rs, "索道档数")); });
    // Settles the count before anything else is filled in: the loops below run to 档数, and the span
    // columns they write to are made by LayoutGrids.
    if (!chosen) setDefaults();
    // Each field is a step of its own, so that one that cannot be read does not keep the rest from
    // being filled in.
    for (std::size_t k = 0; k < std::size(Inputs); ++k)
        tryStep([&] { inputs_[k]->setText(fieldText(rs, Inputs[k].field)); });
    // The cells show what leaving them with the stored texts shows.
    ui::GridCellEditor* spans = gridEditor(spanGrid_);
    for (int i = 1; i <= 档数; ++i) tryStep([&] { spans->putAsLeft(1, i, fieldText(rs, spanField(i))); });
    for (int i = 1; i <= 档数; ++i) tryStep([&] { spans->putAsLeft(2, i, fieldText(rs, heightField(i))); });
    for (int c = 1; c <= 3; ++c)
        for (int r = 1; r <= 6; ++r) tryStep([&] { ropeEditor_->putAsLeft(r, c, fieldText(rs, ropeField(c, r))); });
}

// The name is the one the constructor puts into its window specification; the two have to agree.
void registerLoopCablewayWindow() { registerCalcWindow("FormF2", calcWindowFactory<LoopCablewayWindow>()); }

}  // namespace kesta::calc::f
