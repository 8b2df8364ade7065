/*
 * Puts a two-page input window over the spacer_cart calculation and draws the sketch that explains
 * its dimensions. The first page fills boxes, lists and the span grid; going on to the second
 * reads the grid into spans, runs CheckFirstPage and keeps the search step. On the second page
 * validate and compute both take their data from input(), which joins the boxes with members set
 * earlier by the list handlers. The grid is only a view of spans: its columns change meaning with
 * the side span counts, so it has to be read before a count changes and refilled afterwards.
 * writeFields and prefill carry the same data to and from a stored record.
 */
#include "calc/n/spacer_cart_window.h"

#include "calc/framework/progress_run.h"
#include "calc/framework/result_focus.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QLayout>
#include <QPainter>
#include <QPainterPath>
#include <QRadioButton>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "calc/n/n_windows_spacer_cart.h"
#include "common/common_data_gate.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"
#include "platform/ui/flex_grid.h"
#include "session/app_state.h"
#include "session/main_window_link.h"
#include "session/progress_dialog.h"

namespace kesta::calc::n {

namespace {

namespace sc = spacer_cart;

constexpr int InputMaxLength = 7;
constexpr int CellMaxLength = 8;
// Sets the width of the grid's column 0 and also goes into DataColumnWidth, so label and data
// columns stay matched when it changes.
constexpr int LabelColumnTwips = 1245;
constexpr int DataRowTwips = 270;
// The bare caption, without a value: it stands until a calculation supplies its own text, and
// clearOwn puts it back.
const char* const HmaxCaption = "允许最大张力(N/根):";
const char* const YminCaption = "允许最小间距(m):";

const QColor Black(0, 0, 0);
const QColor Red(255, 0, 0);

}  // namespace

// ---- the sketch ---------------------------------------------------------------------------------

SpacerCartSketch::SpacerCartSketch(QWidget* parent) : QWidget(parent) { setObjectName("Picture3"); }

// The picture is schematic: its positions come from the widget's frame alone, not from the entered
// values, so it looks the same for any input.
void SpacerCartSketch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRectF r = drawSketchFrame(p, *this);
    const QColor ink = palette().color(QPalette::WindowText);
    const double ground = r.bottom() - 30;
    const double leftX = r.left() + 40, rightX = r.right() - 40;
    const double leftTop = r.top() + 40, rightTop = r.top() + 70;
    // The two towers with their strings.
    p.setPen(QPen(ink, 1.4));
    // Each body is an open outline, 18 pixels wide at the ground and 6 at the top. The crossarm
    // lies 6 pixels above top, the point where the wire begins, which leaves a gap for the string.
    for (const auto& [x, top] : {std::pair{leftX, leftTop}, std::pair{rightX, rightTop}}) {
        QPainterPath body;
        body.moveTo(x - 9, ground);
        body.lineTo(x - 3, top - 12);
        body.lineTo(x + 3, top - 12);
        body.lineTo(x + 9, ground);
        p.drawPath(body);
        p.drawLine(QPointF(x - 14, top - 6), QPointF(x + 14, top - 6));
    }
    // The ground.
    p.setPen(QPen(palette().color(QPalette::Dark), 1));
    p.drawLine(QPointF(r.left() + 4, ground), QPointF(r.right() - 4, ground));
    // The wire, pulled down to the cart at the crossing point.
    const double cartX = leftX + (rightX - leftX) * 0.42;
    // The height of the straight line between the suspension points at 42 % of the span, plus a
    // drop of 70 pixels. The right point is 30 lower than the left, so the cart sits at leftTop +
    // 12.6 + 70 = leftTop + 82.6; y grows downwards.
    const double cartY = leftTop + (rightTop - leftTop) * 0.42 + 70;
    p.setPen(QPen(ink, 1.2));
    QPainterPath wire;
    wire.moveTo(leftX, leftTop);
    // The control point lies half-way along and 4 pixels below the cart's level, so the curve
    // falls steeply from the tower and reaches the cart almost flat.
    wire.quadTo(QPointF((leftX + cartX) / 2, cartY + 4), QPointF(cartX, cartY));
    wire.quadTo(QPointF((cartX + rightX) / 2, cartY + 4), QPointF(rightX, rightTop));
    p.drawPath(wire);
    // The cart hanging from the wire.
    const double cartBottom = cartY + 26;
    p.setBrush(palette().color(QPalette::Button));
    // The box starts 6 pixels under the wire and is 20 high, so it ends at cartBottom (cartY +
    // 26). The dimensions b and y are drawn to cartBottom, so these numbers have to change
    // together.
    p.drawRect(QRectF(cartX - 12, cartY + 6, 24, 20));
    p.drawLine(QPointF(cartX, cartY), QPointF(cartX, cartY + 6));
    // Without this the crossed line's circle below would be filled with the cart's colour.
    p.setBrush(Qt::NoBrush);
    // The crossed line below, seen end on.
    const double crossedY = ground - 60;
    p.setPen(QPen(ink, 1));
    p.drawEllipse(QPointF(cartX, crossedY), 4, 4);
    p.drawLine(QPointF(cartX - 16, crossedY + 10), QPointF(cartX + 16, crossedY + 10));
    // Dimensions: L at the left tower, N at the crossed line, b the cart, y the clearance, a
    // along the top.
    p.setPen(QPen(ink, 1, Qt::DashLine));
    p.drawLine(QPointF(leftX, r.top() + 16), QPointF(cartX, r.top() + 16));
    p.drawLine(QPointF(cartX, r.top() + 12), QPointF(cartX, cartY));
    p.setPen(QPen(ink, 1));
    // Draws one height dimension: a vertical line with a 6-pixel tick at both ends.
    auto vertical = [&](double x, double y1, double y2) {
        p.drawLine(QPointF(x, y1), QPointF(x, y2));
        p.drawLine(QPointF(x - 3, y1), QPointF(x + 3, y1));
        p.drawLine(QPointF(x - 3, y2), QPointF(x + 3, y2));
    };
    vertical(leftX - 22, leftTop, ground);
    vertical(cartX + 30, crossedY, ground);
    // b is measured from the wire down to the cart's bottom, so it includes the 6-pixel hanger.
    vertical(cartX - 24, cartY, cartBottom);
    vertical(cartX + 18, cartBottom, crossedY);
}

// ---- the window ---------------------------------------------------------------------------------

SpacerCartWindow::SpacerCartWindow(AppState& state, MainWindowLink& main)
    : CalcWindow(state, main, tracedWindowSpec("FormN3", "飞车作业安全距离验算", HelpContextId)) {}

SpacerCartWindow::~SpacerCartWindow() = default;

ui::GridCellEditor* SpacerCartWindow::editor() const { return gridEditor(grid_); }

// Lays out one caption and box pair in twips: the caption is right-aligned against a gap of 60,
// then the box. With left 240 and caption width 2900 the box begins at 3200.
InputBox* SpacerCartWindow::inputRow(QWidget* page, const QString& caption, const QString& name, int left, int top,
                                     int captionWidth, int boxWidth) {
    QLabel* l = addLabel(caption);
    l->setParent(page);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(l, left, top, captionWidth, 330);
    InputBox* box = addInput(name, InputMaxLength);
    // Reparenting moves a Qt widget to the origin of its new parent, so place has to come after
    // setParent here and in the other rows.
    box->setParent(page);
    place(box, left + captionWidth + 60, top, boxWidth, 330);
    return box;
}

void SpacerCartWindow::setupOwn() {
    // The common line data stay open while the window lives: choosing the wire reads them.
    tryStep([&] { CommonDataRecordset = state_.DocumentDatabase->openRecordset(common::CommonDataTable); });

    // Goes through the addresses of the two members, so that the loop body can store each new
    // frame in its own member.
    for (QWidget** page : {&picture1_, &picture2_}) {
        auto* f = new QFrame(this);
        f->setFrameShape(QFrame::NoFrame);
        *page = f;
        // Both pages cover the same rectangle; which one the user sees depends only on show and
        // hide.
        place(f, 0, 0, 9450, 8580);
    }
    picture1_->setObjectName("Picture1");
    picture2_->setObjectName("Picture2");
    addPage(picture1_);
    addPage(picture2_);
    buildPage1();
    buildPage2();

    placeCommands(9500, 150);
    back_ = new QPushButton("<< 上一步", this);
    back_->setObjectName("Cmd上一步");
    place(back_, 9500, 7650, 1170, 420);
    connectButton(back_, [this] { Cmd上一步_Click(); });
    next_ = new QPushButton("下一步 >>", this);
    next_->setObjectName("Cmd下一步");
    place(next_, 10730, 7650, 1170, 420);
    connectButton(next_, [this] { Cmd下一步_Click(); });
    // Both pages' inputs, then "进行计算" (on the second page), "下一步 >>" and "<< 上一步", before
    // the save and abandon buttons.
    addTabStop(calculateButton());
    addTabStop(next_);
    addTabStop(back_);

    // The window opens on its first page.
    picture1_->show();
    picture2_->hide();
}

void SpacerCartWindow::buildPage1() {
    QWidget* page = picture1_;
    // The group boxes are plain backgrounds: the rows are children of the page, not of the box,
    // and use page coordinates. The frame of a group has to be made before its rows, because later
    // siblings lie on top in Qt.
    auto frame = [&](const QString& title, int left, int top, int width, int height) {
        auto* g = new QGroupBox(title, page);
        place(g, left, top, width, height);
        return g;
    };
    // The counterpart of inputRow for a choice list, with the same gap and height and a fixed list
    // width of 1200 twips.
    auto listRow = [&](const QString& caption, ChoiceList* list, int left, int top, int captionWidth) {
        QLabel* l = addLabel(caption);
        l->setParent(page);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        place(l, left, top, captionWidth, 330);
        list->setParent(page);
        place(list, left + captionWidth + 60, top, 1200, 330);
    };

    // The wire that carries the cart.
    frame("架空线", 120, 100, 4600, 2250);
    object_ = addChoiceList("Combo对象", {"地线", "导线"}, [this] { Combo对象_Click(); });
    listRow("承担飞车架空线:", object_, 240, 450, 2900);
    count_ = addChoiceList("Combo_根数", {"1", "2", "3", "4"}, [this] { Combo_根数_Click(); });
    listRow("承担飞车架空线根数:", count_, 240, 900, 2900);
    Hp_ = inputRow(page, "破坏张力 Hp(N/根):", "Text_Hp", 240, 1350, 2900);
    H0_ = inputRow(page, "无飞车时水平张力 Ho(N/根):", "Text_H0", 240, 1800, 2900);

    // The loads of the cart.
    frame("飞车", 4850, 100, 4450, 2250);
    cart_ = inputRow(page, "飞车重(N):", "Text_G飞车", 4970, 450, 2700);
    operator_ = inputRow(page, "操作员重(N):", "Text_G人", 4970, 900, 2700);
    tools_ = inputRow(page, "携带工具重(N):", "Text_G工具", 4970, 1350, 2700);
    fittings_ = inputRow(page, "携带金具重(N):", "Text_G金具", 4970, 1800, 2700);

    // The suspension strings.
    frame("每相悬垂绝缘子串", 120, 2500, 4600, 1350);
    lambda_ = inputRow(page, "长度 λ(m):", "Text_λ", 240, 2850, 2900);
    g_ = inputRow(page, "自重 G(N):", "Text_g", 240, 3300, 2900);

    // The span counts and the grid.
    const QStringList counts = {"0", "1", "2", "3", "4"};
    left_ = addChoiceList("Combo左档数", counts, [this] { Combo左档数_Click(); });
    listRow("飞车档以左档数:", left_, 4970, 2850, 2700);
    right_ = addChoiceList("Combo右档数", counts, [this] { Combo右档数_Click(); });
    listRow("飞车档以右档数:", right_, 4970, 3300, 2700);

    QLabel* gridTitle = addLabel("档距及悬挂点高差:");
    gridTitle->setParent(page);
    place(gridTitle, 120, 4100, 3000, 300);
    grid_ = addGrid("MSFlexGrid1", CellMaxLength);
    grid_->setParent(page);
    // As a child of the page the cell editor disappears together with the grid when the second
    // page is shown.
    editor()->setParent(page);
    // Row 0 holds the headings, row 1 the span lengths, row 2 the height differences; spanMember
    // relies on this order.
    grid_->setRows(3);
    // The label column and the cart span: the same number LayoutSpanGrid gives (left + right + 2)
    // while both counts are 0.
    grid_->setCols(2);
    grid_->setRowHeightTwips(1, DataRowTwips);
    grid_->setRowHeightTwips(2, DataRowTwips);
    grid_->setColWidthTwips(0, LabelColumnTwips);
    grid_->setText(1, 0, "档距(m)");
    grid_->setText(2, 0, "悬挂点高差(m)");
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor()->setFollowRowHeight(true);
    // The row labels fit the label column of 1245 twips in a slightly smaller type.
    QFont small = grid_->font();
    small.setPointSizeF(small.pointSizeF() * 0.9);
    grid_->setFont(small);
    // The height is fixed for exactly two data rows: 420 + 2 × 270 + 90 = 1050 twips.
    place(grid_, 120, 4450, 9060, 420 + 2 * DataRowTwips + 90);

    QLabel* note = addLabel("注: 左档自外向内排列, 右档自内向外排列。");
    note->setParent(page);
    note->setWordWrap(true);
    place(note, 120, 5550, 9060, 600);
}

void SpacerCartWindow::buildPage2() {
    QWidget* page = picture2_;
    L_ = inputRow(page, "左端悬挂点高度 L(m):", "Text_L", 120, 300, 3300);
    N_ = inputRow(page, "被跨越线路高度 N(m):", "Text_n", 120, 750, 3300);
    b_ = inputRow(page, "飞车高度 b(m):", "Text_b", 120, 1200, 3300);
    a_ = inputRow(page, "跨越处距左端悬挂点水平距离 a(m):", "Text_a", 120, 1650, 3300);

    auto* frame = new QGroupBox("飞车档悬挂点高低", page);
    place(frame, 240, 2200, 4400, 700);
    // The captions are the constants themselves because Option_高低_Click stores the button's text
    // as HighEnd, which prefill compares with the same constants.
    highEnd_ = addOptions("Option_高低", {sc::LeftHigher, sc::RightHigher}, [this](int i) { Option_高低_Click(i); });
    for (int i = 1; i <= 2; ++i) {
        highEnd_->button(i)->setParent(frame);
        // Positions are relative to the group box here, since the buttons are its children: 240
        // for the first and 2240 for the second.
        place(highEnd_->button(i), 240 + (i - 1) * 2000, 300, 1800, 300);
    }

    QLabel* voltageLabel = addLabel("被跨越线路电压:");
    voltageLabel->setParent(page);
    voltageLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(voltageLabel, 120, 3100, 2100, 330);
    // These texts are passed as they stand to AllowedClearance, which returns nothing for a text
    // outside its own list, so a change here needs the same change there.
    voltage_ = addChoiceList("Combo_电压", {"0-10kV", "22-44kV", "60-110kV", "154-220kV", "330kV"},
                             [this] { Combo_电压_Click(); });
    voltage_->setParent(page);
    place(voltage_, 2280, 3100, 1500, 330);
    labelYmin_ = addLabel(YminCaption, "Label_Ymin");
    labelYmin_->setParent(page);
    place(labelYmin_, 2280, 3500, 2400, 300);

    // "进行计算" stands on this page.
    if (QLayout* column = commandPanel()->layout()) column->removeWidget(calculateButton());
    calculateButton()->setParent(page);
    // Drops any minimum height, which would otherwise override a smaller height set by place.
    calculateButton()->setMinimumHeight(0);
    place(calculateButton(), 1500, 4000, 1800, 450);
    // setParent hides a Qt widget, so the button needs an explicit show on its new page.
    calculateButton()->show();

    // box points at the window's member, so the loop below creates each result box and stores it
    // in one step.
    struct ResultRow {
        const char* caption;
        const char* name;
        QLineEdit** box;
    };
    const ResultRow rows[] = {
        {"飞车底与被跨越线路间距 y(m):", "Text_y", &y_},
        {"飞车作业时架空线水平张力(N/根):", "Text_H6", &H6_},
        {"飞车最小升降角 λmin:", "Text_λmin", &lambdaMin_},
        {"飞车最大升降角 λmax:", "Text_λmax", &lambdaMax_},
    };
    // The rows stand at 4700, 5150, 5600 and 6050; top then ends at 6500, where the caption of the
    // greatest tension goes.
    int top = 4700;
    for (const ResultRow& r : rows) {
        QLabel* l = addLabel(r.caption);
        l->setParent(page);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        place(l, 120, top, 3300, 330);
        *r.box = addResult(r.name);
        (*r.box)->setParent(page);
        place(*r.box, 3480, top, 1200, 330);
        top += 450;
    }
    labelHmax_ = addLabel(HmaxCaption, "Label_Hmax");
    labelHmax_->setParent(page);
    place(labelHmax_, 240, top, 4400, 300);

    picture3_ = new SpacerCartSketch(page);
    place(picture3_, 4900, 300, 4450, 4200);
    // The marks are children of the sketch and placed in twips from its corner, while paintEvent
    // draws in the painter's own units. Moving a dimension there means moving its mark here by
    // hand.
    auto mark = [&](const QString& name, const QString& text, int left, int top) {
        QLabel* l = addSketchLabel(name, text);
        l->setParent(picture3_);
        place(l, left, top, 300, 300);
        return l;
    };
    auto caption = [&](const QString& text, int left, int top, int width) {
        QLabel* l = addLabel(text);
        l->setParent(picture3_);
        place(l, left, top, width, 300);
    };
    caption("左端", 300, 3800, 600);
    caption("右端", 3700, 3800, 600);
    caption("被跨越线路", 2200, 3200, 1200);
    // The marks follow the dimensions of the sketch (4450 × 4200 twips).
    bindSketchLabels(L_, {mark("Label_L", "L", 30, 2000)});
    bindSketchLabels(N_, {mark("Label_N", "N", 2500, 3450)});
    bindSketchLabels(b_, {mark("Label_b", "b", 1300, 1500)});
    bindSketchLabels(a_, {mark("Label_a", "a", 1200, 0)});
    // Kept in a member, unlike the other marks, because y belongs to a result box and is bound
    // through makeFocusableResult instead of bindSketchLabels.
    labelY_ = mark("Label_y", "y", 1850, 2450);
    // The clearance box may take the focus (a click), which lights its mark up.
    makeFocusableResult(y_, {labelY_}, false);
}

// ---- lists and options --------------------------------------------------------------------------

void SpacerCartWindow::Combo_电压_Click() {
    CrossedLineVoltage = voltage_->chosenText();
    // For a text that AllowedClearance does not know, the clearance of the previous choice stays
    // in force, and the caption below shows that value again.
    if (const auto clearance = sc::AllowedClearance(s8(CrossedLineVoltage))) AllowedMinClearance = *clearance;
    labelYmin_->setText(q(sc::ClearanceCaption(AllowedMinClearance)));
}

void SpacerCartWindow::Combo_根数_Click() { CarryingLineCount = NumberOrZero(count_->chosenText()); }

void SpacerCartWindow::Combo对象_Click() {
    // Without a record (or when it cannot be read) the members keep their values; an empty
    // field reads as 0 or as an empty type name, which the checks then report.
    db::Recordset* rs = CommonDataRecordset.get();
    // The pointer is empty when setupOwn could not open the table.
    if (!rs) return;
    try {
        if (rs->recordCount() == 0) return;
        rs->moveFirst();
        // Any text other than 地线, an empty one included, selects the 导线 fields.
        const bool ground = object_->chosenText() == "地线";
        auto textOf = [&](const char* field) {
            const db::Value v = rs->value(field);
            return v.isNull() ? QString() : q(v.toText());
        };
        // All four values go into locals before a member is touched. If one field cannot be read,
        // the exception leaves the previous wire complete instead of mixing the data of two wires.
        const QString name = textOf(ground ? "地线型号" : "导线型号");
        const double weight = NumberOrZero(textOf(ground ? "地线每米自重(N)" : "导线每米自重(N)"));
        const double area = NumberOrZero(textOf(ground ? "地线截面积(mm2)" : "导线截面积(mm2)"));
        const double modulus = NumberOrZero(textOf(ground ? "地线弹性模量(MPa)" : "导线弹性模量(MPa)"));
        LineTypeName = name;
        LineUnitWeight = weight;
        LineSectionArea = area;
        LineElasticModulus = modulus;
    } catch (const std::exception&) {
    }
}

void SpacerCartWindow::Option_高低_Click(int index) { HighEnd = highEnd_->button(index)->text(); }

// The order matters because a column's meaning depends on the counts. With 2 left spans column 1
// is the second left span; with 3 it is the third. The grid is therefore read under the old
// counts, and only then does count, a reference into spans, change. Values of spans that drop out
// stay in the arrays and come back when the count is raised again.
void SpacerCartWindow::spanCountChosen(ChoiceList* list, int& count) {
    // Text still being typed in a cell reaches the grid only through this call; ReadSpanGrid would
    // otherwise miss it.
    if (ui::GridCellEditor* e = editor()) e->writeBackAndClose();
    ReadSpanGrid();
    // The count is used as an index into arrays of MaxSideSpans + 1 elements, so it must not leave
    // 0 to 4.
    count = std::clamp(static_cast<int>(NumberOrZero(list->chosenText())), 0, sc::MaxSideSpans);
    LayoutSpanGrid();
    FillSpanGrid();
}

void SpacerCartWindow::Combo左档数_Click() { spanCountChosen(left_, spans.left); }
void SpacerCartWindow::Combo右档数_Click() { spanCountChosen(right_, spans.right); }

// ---- the grid -------------------------------------------------------------------------------------

double* SpacerCartWindow::spanMember(int row, int column) {
    // Maps a grid cell to its number in spans under the present counts. With 2 left spans and 1
    // right span, column 1 is leftLength[2] or leftHeight[2], column 3 the cart span and column 4
    // index 1 on the right. Row 1 selects the length, any other row the height.
    const sc::SpanColumn c = sc::ColumnOf(spans, column);
    const bool length = row == 1;
    switch (c.side) {
    case sc::SpanColumn::Side::Left: return length ? &spans.leftLength[c.k] : &spans.leftHeight[c.k];
    case sc::SpanColumn::Side::Cart: return length ? &spans.cartLength : &spans.cartHeight;
    // Leaves the switch for the return below, so that the function ends in a return whatever the
    // side.
    case sc::SpanColumn::Side::Right: break;
    }
    return length ? &spans.rightLength[c.k] : &spans.rightHeight[c.k];
}

void SpacerCartWindow::LayoutSpanGrid() {
    // Side spans, the cart span and the label column: 4 left and 4 right spans give 10 columns.
    const int columns = spans.left + spans.right + 2;
    grid_->setCols(columns);
    const int width = sc::DataColumnWidth(spans, LabelColumnTwips);
    for (int c = 1; c < columns; ++c) {
        grid_->setText(0, c, q(sc::ColumnHeading(spans, c)));
        if (QTableWidgetItem* item = grid_->item(0, c)) item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        grid_->setColWidthTwips(c, width);
    }
}

void SpacerCartWindow::ReadSpanGrid() {
    // The smaller number guards the time when the counts and the grid's columns do not agree, so
    // that no absent cell is read.
    const int columns = std::min(spans.left + spans.right + 2, grid_->cols());
    for (int row = 1; row <= 2; ++row)
        for (int c = 1; c < columns; ++c) *spanMember(row, c) = NumberOrZero(grid_->text(row, c));
}

void SpacerCartWindow::FillSpanGrid() {
    const int columns = std::min(spans.left + spans.right + 2, grid_->cols());
    for (int row = 1; row <= 2; ++row)
        for (int c = 1; c < columns; ++c) {
            const double v = *spanMember(row, c);
            // A zero is shown as an empty cell, and an empty cell reads back as zero, so filling
            // and reading again changes nothing. An entered 0 turns blank on the next fill.
            grid_->setText(row, c, v == 0 ? QString() : q(common::NumberText(v)));
        }
}

void SpacerCartWindow::focusGridCell(int row, int column) {
    // Row 0 and column 0 are headings and labels and never take the focus.
    if (row < 1 || row >= grid_->rows() || column < 1 || column >= grid_->cols()) return;
    grid_->setCurrentCell(row, column);
    ui::GridCellEditor* e = editor();
    // A grid that already has the focus gets no new focus event from setFocus, so the editor has
    // to be opened directly. In the other branch nothing happens if the editor is open and holds
    // the focus.
    if (grid_->hasFocus() && e && !e->isOpen())
        e->openOnCurrentCell();
    else if (!(e && e->isOpen() && e->hasFocus()))
        grid_->setFocus(Qt::OtherFocusReason);  // the editor opens on the current cell
}

// ---- pages ----------------------------------------------------------------------------------------

void SpacerCartWindow::Cmd下一步_Click() {
    // As in spanCountChosen, the open cell is written back before the grid is read, so the check
    // sees the last number typed.
    if (ui::GridCellEditor* e = editor()) e->writeBackAndClose();
    ReadSpanGrid();
    sc::FirstPage p;
    p.spans = spans;
    p.cartWeight = cart_->shownValue();
    p.operatorWeight = operator_->shownValue();
    // For fittings and tools the check needs to know only whether a number was entered: 0 is
    // accepted, an empty box is not.
    p.fittingsGiven = fittings_->holdsNumber();
    p.toolsGiven = tools_->holdsNumber();
    p.lineTypeName = s8(LineTypeName);
    p.breakingTension = Hp_->shownValue();
    p.tensionWithoutCart = H0_->shownValue();
    p.carryingLineCount = CarryingLineCount;
    p.stringLength = lambda_->shownValue();
    p.stringWeight = g_->shownValue();
    const sc::FirstPageOutcome out = sc::CheckFirstPage(p);
    // Kept even when a later check fails. An outcome of 0 means that no step was determined, and
    // the earlier one stays.
    if (out.searchStep != 0) SearchStep = out.searchStep;
    if (out.failure) {
        const CalcFailure& f = *out.failure;
        // A grid failure names a cell by row and column instead of an input box, so its message
        // and focus are handled here and not by showFailure.
        if (f.focus == sc::GridName) {
            showMessage(this, q(f.message), q(f.title), f.style);
            focusGridCell(f.row, f.column);
        } else {
            showFailure(f);
        }
        return;
    }
    picture1_->hide();
    picture2_->show();
    next_->setEnabled(false);
}

void SpacerCartWindow::Cmd上一步_Click() {
    // isHidden tells the page's own state, whatever the visibility of the window around it. On the
    // first page the button leads back to the common data instead.
    if (!picture2_->isHidden()) {
        picture1_->show();
        picture2_->hide();
        next_->setEnabled(true);
        return;
    }
    showCommonDataAgain();
}

// ---- the calculation --------------------------------------------------------------------------------

sc::Input SpacerCartWindow::input() const {
    // Gathers one snapshot for validate and compute. The grid is not read here: spans and
    // SearchStep are those left by 下一步, the way to the page that holds the calculate button.
    sc::Input in;
    in.spans = spans;
    in.n = CarryingLineCount;
    in.w = LineUnitWeight;
    in.A = LineSectionArea;
    in.E = LineElasticModulus;
    in.H0 = H0_->value();
    in.Hp = Hp_->value();
    in.operatorWeight = operator_->value();
    in.toolsWeight = tools_->value();
    in.fittingsWeight = fittings_->value();
    in.cartWeight = cart_->value();
    in.lambda = lambda_->value();
    in.G = g_->value();
    in.L = L_->value();
    in.N = N_->value();
    in.b = b_->value();
    in.a = a_->value();
    in.highEnd = s8(HighEnd);
    in.voltage = s8(CrossedLineVoltage);
    in.Ymin = AllowedMinClearance;
    in.s = SearchStep;
    return in;
}

bool SpacerCartWindow::validate() {
    // Clears a stop request left from an earlier run, which could otherwise end the new one at
    // once.
    state_.StopRequested = false;
    // A number beyond the range of numbers reaches the run-time message.
    if (const auto f = sc::CheckSecondPage(input())) {
        showFailure(*f);
        return false;
    }
    return true;
}

void SpacerCartWindow::compute() {
    const sc::Input in = input();
    // Without side spans there is no chain to search, so the calculation runs with neither
    // progress dialog nor poll.
    const bool searching = in.spans.left + in.spans.right >= 1;

    // While searching, the window is disabled under the progress dialog; it comes back, and the
    // dialog goes, however the calculation ends. The dialog repaints and its stop button is heard
    // about every 50 ms; the stop button, the dialog's close box and the window closed under the
    // calculation all stop it.
    std::optional<ProgressRun> run;
    if (searching) run.emplace(state_, this, 0);
    // Holds run by reference and dereferences it unchecked, so it may be handed to Calculate only
    // when searching has filled run.
    const sc::Poll poll = [&](float maximum, float value) {
        if (ProgressDialog* d = ProgressDialog::current()) {
            // The bound keeps the conversion to int defined: the largest int, 2147483647, rounds
            // up to 2147483648 as a float, which no longer fits. Limiting the value to top keeps
            // it within the bar.
            const float top = std::clamp(maximum, 0.0f, 2.0e9f);
            d->setMaximum(static_cast<int>(top));
            d->setValue(static_cast<int>(std::clamp(value, 0.0f, top)));
        }
        return run->poll();
    };
    std::optional<sc::Results> r = sc::Calculate(in, searching ? poll : sc::Poll{});
    // An empty result means that poll asked to stop. The flag is reset before CalcStop leaves
    // compute, so the request does not outlive this run.
    if (searching && !r) {
        state_.StopRequested = false;
        throw CalcStop{};
    }
    if (searching) {
        // A stop pressed during the last pass.
        QCoreApplication::processEvents();
        if (run->stopWanted()) {
            state_.StopRequested = false;
            throw CalcStop{};
        }
    }

    // Reached only by a finished calculation: a stop or a fault above leaves compute before
    // chain_, the spans or the result boxes are touched. Without a poll nothing can ask for a
    // stop, so r holds a value here too.
    chain_ = r->chain;
    // From here the cart height carries a sign, positive when the right suspension point is the
    // higher one. The grid keeps the text the user entered, and the next ReadSpanGrid puts that
    // number back.
    spans.cartHeight = r->signedCartHeight;
    AppendDebugItems(r->trace);
    y_->setText(q(r->yText));
    // Black is set explicitly, because a box turned red by the previous calculation would
    // otherwise stay red.
    setBoxTextColour(y_, r->yRed ? Red : Black);
    H6_->setText(q(r->H6Text));
    setBoxTextColour(H6_, r->H6Red ? Red : Black);
    lambdaMin_->setText(q(r->lambdaMinText));
    lambdaMax_->setText(q(r->lambdaMaxText));
    labelHmax_->setText(q(r->HmaxCaption));
}

void SpacerCartWindow::clearOwn() {
    if (labelHmax_) labelHmax_->setText(HmaxCaption);
}

// ---- the record -------------------------------------------------------------------------------------

void SpacerCartWindow::writeFields(db::Recordset& rs) {
    // The field names are the keys by which prefill finds the values again, so a name has to
    // change in both places.
    putText(rs, "承担飞车架空线", object_->chosenText());
    putText(rs, "承担飞车架空线根数", count_->chosenText());
    putText(rs, "架空线破坏张力 Hp(N/根)", Hp_->text());
    putText(rs, "无飞车时水平张力 Ho(N/根)", H0_->text());
    putText(rs, "飞车重(N)", cart_->text());
    // Each weight under its own caption.
    putText(rs, "操作员重(N)", operator_->text());
    putText(rs, "携带金具重(N)", fittings_->text());
    putText(rs, "携带工具重(N)", tools_->text());
    putText(rs, "每相悬垂绝缘子串长度(m)", lambda_->text());
    putText(rs, "每相悬垂绝缘子串自重(N)", g_->text());
    putText(rs, "飞车档悬挂点高低", HighEnd);
    putText(rs, "被跨越线路电压", voltage_->chosenText());
    putText(rs, "左端悬挂点高度 L(m)", L_->text());
    putText(rs, "被跨越线路高度 N(m)", N_->text());
    putText(rs, "飞车高度 b(m)", b_->text());
    putText(rs, "跨越处距左端悬挂点水平距离 a(m)", a_->text());
    putText(rs, "飞车底与被跨越线路间距 y(m)", y_->text());
    putText(rs, "飞车作业时架空线水平张力(N/根)", H6_->text());
    putText(rs, "飞车最小升降角 λmin", lambdaMin_->text());
    putText(rs, "飞车最大升降角 λmax", lambdaMax_->text());
    putText(rs, "飞车档以左档数", left_->chosenText());
    putText(rs, "飞车档以右档数", right_->chosenText());
    // Writes the fields of all four possible spans of a side. With a count of 2, spans 1 and 2 get
    // their numbers and 3 and 4 become null, so values still in the arrays from a larger count are
    // not stored.
    auto family = [&](const QString& side, int count, const auto& lengths, const auto& heights) {
        for (int k = 1; k <= sc::MaxSideSpans; ++k) {
            const QString length = QStringLiteral("飞车档以%1第%2档档距(m)").arg(side).arg(k);
            const QString height = QStringLiteral("飞车档以%1第%2档高差(m)").arg(side).arg(k);
            if (k <= count) {
                putValue(rs, length, db::Value(lengths[k]));
                putValue(rs, height, db::Value(heights[k]));
            } else {
                putNull(rs, length);
                putNull(rs, height);
            }
        }
    };
    family("左", spans.left, spans.leftLength, spans.leftHeight);
    putValue(rs, "飞车档档距(m)", db::Value(spans.cartLength));
    // A calculation may have left the height negative. The record takes its size only; which end
    // is higher has its own field, 飞车档悬挂点高低.
    putValue(rs, "飞车档高差(m)", db::Value(std::fabs(spans.cartHeight)));
    family("右", spans.right, spans.rightLength, spans.rightHeight);
}

void SpacerCartWindow::setDefaults() {
    // Choosing through the list runs the count's handler as well, so after both choices the grid
    // stands at its full 9 data columns.
    tryStep([&] { left_->choose("4"); });
    tryStep([&] { right_->choose("4"); });
}

void SpacerCartWindow::prefill(db::Recordset& rs) {
    // The counts first: their lists re-lay the grid.
    tryStep([&] { left_->choose(fieldText(rs, "飞车档以左档数")); });
    tryStep([&] { right_->choose(fieldText(rs, "飞车档以右档数")); });
    // The record holds only which wire was chosen; its weight, section and modulus are read again
    // from the common data by the list's handler.
    tryStep([&] { object_->choose(fieldText(rs, "承担飞车架空线")); });
    tryStep([&] { count_->choose(fieldText(rs, "承担飞车架空线根数")); });
    const std::pair<InputBox*, const char*> boxes[] = {
        {Hp_, "架空线破坏张力 Hp(N/根)"}, {H0_, "无飞车时水平张力 Ho(N/根)"},
        {cart_, "飞车重(N)"},             {operator_, "操作员重(N)"},
        {fittings_, "携带金具重(N)"},     {tools_, "携带工具重(N)"},
        {lambda_, "每相悬垂绝缘子串长度(m)"}, {g_, "每相悬垂绝缘子串自重(N)"},
    };
    // One tryStep per box, so that a field that cannot be read does not keep the remaining boxes
    // from being filled.
    for (const auto& [box, field] : boxes) tryStep([&] { box->setText(fieldText(rs, field)); });
    tryStep([&] {
        HighEnd = fieldText(rs, "飞车档悬挂点高低");
        if (HighEnd == sc::LeftHigher)
            highEnd_->choose(1);
        else if (HighEnd == sc::RightHigher)
            highEnd_->choose(2);
    });
    tryStep([&] { voltage_->choose(fieldText(rs, "被跨越线路电压")); });
    const std::pair<InputBox*, const char*> geometry[] = {
        {L_, "左端悬挂点高度 L(m)"}, {N_, "被跨越线路高度 N(m)"}, {b_, "飞车高度 b(m)"}, {a_, "跨越处距左端悬挂点水平距离 a(m)"}};
    for (const auto& [box, field] : geometry) tryStep([&] { box->setText(fieldText(rs, field)); });
    // The results after every input, so that no later Clear takes them.
    const std::pair<QLineEdit*, const char*> results[] = {{y_, "飞车底与被跨越线路间距 y(m)"},
                                                          {H6_, "飞车作业时架空线水平张力(N/根)"},
                                                          {lambdaMin_, "飞车最小升降角 λmin"},
                                                          {lambdaMax_, "飞车最大升降角 λmax"}};
    for (const auto& [box, field] : results)
        tryStep([&] {
            const db::Value v = rs.value(s8(field));
            // Leaves the step before setText, so a result that was never stored does not overwrite
            // its box.
            if (v.isNull()) throw std::runtime_error("no stored result");
            box->setText(q(v.toText()));
        });
    // The span members, then the grid.
    auto number = [&](const QString& field) { return NumberOrZero(fieldText(rs, field)); };
    // Has to follow the choice of the counts: that sets spans.left and spans.right, the bounds of
    // these loops, and its handler reads the grid into spans, which would overwrite numbers loaded
    // earlier.
    for (int k = 1; k <= spans.left; ++k) {
        tryStep([&] { spans.leftLength[k] = number(QStringLiteral("飞车档以左第%1档档距(m)").arg(k)); });
        tryStep([&] { spans.leftHeight[k] = number(QStringLiteral("飞车档以左第%1档高差(m)").arg(k)); });
    }
    tryStep([&] { spans.cartLength = number("飞车档档距(m)"); });
    tryStep([&] { spans.cartHeight = number("飞车档高差(m)"); });
    for (int k = 1; k <= spans.right; ++k) {
        tryStep([&] { spans.rightLength[k] = number(QStringLiteral("飞车档以右第%1档档距(m)").arg(k)); });
        tryStep([&] { spans.rightHeight[k] = number(QStringLiteral("飞车档以右第%1档高差(m)").arg(k)); });
    }
    // Brings the loaded numbers into the cells; without it the next ReadSpanGrid would replace
    // them with the old cell texts.
    tryStep([&] { FillSpanGrid(); });
}

void SpacerCartWindow::unloadOwn() {
    if (CommonDataRecordset) tryStep([&] { CommonDataRecordset->close(); });
    // Stands outside the step above, so the recordset is released even if closing it fails.
    CommonDataRecordset.reset();
}

void registerSpacerCartWindow() { registerCalcWindow("FormN3", calcWindowFactory<SpacerCartWindow>()); }

}  // namespace kesta::calc::n
