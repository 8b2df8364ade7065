/*
 * Builds the over-pull form, carries its values to the calculation and writes the outcome to the
 * record. The ruling-span box decides what a press does: while it is empty, validate measures the
 * ruling span and stops; once it is filled, validate gathers and checks the inputs and compute
 * fills the list. Editing a cell or choosing another number of spans goes back to the measuring
 * press, so a ruling span isn't used with spans it was not measured on. spans_, inputs_ and
 * result_ carry the state from validate through compute to writeFields, which therefore needs a
 * finished calculation.
 */
#include "calc/l/over_pull_window.h"

#include <QGroupBox>
#include <QHeaderView>

#include "calc/framework/list_columns.h"
#include "calc/l/l_windows_over_pull.h"
#include "platform/db/recordset.h"
#include "platform/numbers/number_text.h"
#include "platform/ui/flex_grid.h"

namespace kesta::calc::l {

namespace la = length_adjustment;
namespace op = over_pull;

namespace {

const char* const AnyTemperature = "任意温度";
const char* const SpecifiedTemperatureCaption = "指定温度(℃):";

LengthAdjustmentSpec overPullSpec() {
    LengthAdjustmentSpec s;
    s.window.name = "FormL3";
    s.window.designCaption = "允许过牵引长度计算";
    s.window.helpContextId = 1140;
    s.window.hasTrace = true;
    s.key = "L3";
    // setupOwn builds the span grid of this window itself.
    s.spanGrid = false;
    return s;
}

// In twips, shared by the rows, the cell editor and the grid's own height: a header and ten spans
// need 11 × 300 + 60 = 3360.
constexpr int RowHeight = 300;
constexpr int EditorMaxLength = 7;

}  // namespace

OverPullWindow::OverPullWindow(AppState& state, MainWindowLink& main) : LengthAdjustmentWindow(state, main, overPullSpec()) {}

OverPullWindow::~OverPullWindow() = default;

ui::GridCellEditor* OverPullWindow::cellEditor() const { return gridEditor(grid_); }

// ---- set-up -----------------------------------------------------------------------------------

void OverPullWindow::setupOwn() {
    // ---- left: the spans, the wire, the mode --------------------------------------------------
    const int left = 120, leftWidth = 3800;
    place(addLabel("档数:", "Label档数"), left, 165, 700, 300);
    QStringList counts;
    for (int i = 1; i <= op::MaxSpans; ++i) counts << QString::number(i);
    combo档数_ = addChoiceList("Combo_档数", counts, [this] { Combo_档数_Click(); });
    place(combo档数_, left + 700, 120, 1100, 345);

    grid_ = addGrid("MSFlexGrid1", EditorMaxLength);
    grid_->setCols(3);
    grid_->setRows(2);
    grid_->setRowHeightTwips(0, RowHeight);
    grid_->setRowHeightTwips(1, RowHeight);
    const int widths[3] = {600, 1200, 1200};
    const char* const headers[3] = {"序号", "档距 L(m)", "高差 h(m)"};
    for (int c = 0; c < 3; ++c) {
        grid_->setColWidthTwips(c, widths[c]);
        grid_->setText(0, c, headers[c]);
    }
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Room for the header and ten spans, with the grid's frame.
    place(grid_, left, 600, 3000 + 60, RowHeight * (op::MaxSpans + 1) + 60);
    if (ui::GridCellEditor* e = cellEditor()) {
        e->resize(e->width(), px(RowHeight));
        // Every change of the cell being edited sends the window back to its first press.
        connect(e, &ui::GridCellEditor::changed, this, [this] {
            Clear();
            ResetRulingSpanStep();
        });
        connect(e, &ui::GridCellEditor::clearRequested, this, [this] { ResetRulingSpanStep(); });
    }

    QGroupBox* wire = addFrame("架空线", "Frame架空线", left, 4140, leftWidth, 1200);
    addCaption(wire, "张紧对象:", 150, 375, 1700);
    buildWireChoice(wire, 1900, 330, 1750);
    addCaption(wire, "导线破断张力(N):", 150, 795, 1700);
    text破断张力_ = addInput("Text破断张力", 10);
    placeOn(wire, text破断张力_, 1900, 750, 1750);

    QGroupBox* mode = addFrame("现场温度", "Frame温度", left, 5460, leftWidth, 1200);
    // The option group counts its buttons from 1, while the handler and the object names count
    // from 0, hence the index - 1 here and the i - 1 below.
    option温度_ = addOptions("Option_温度", {AnyTemperature, SpecifiedTemperatureCaption},
                            [this](int index) { Option_温度_Click(index - 1); });
    for (int i = 1; i <= option温度_->count(); ++i) {
        QRadioButton* b = option温度_->button(i);
        b->setObjectName(QStringLiteral("Option_温度(%1)").arg(i - 1));
        // Moved into the frame before being placed, so that the coordinates below count from the
        // frame's corner and both buttons share one parent.
        b->setParent(mode);
    }
    place(option温度_->button(1), 150, 330, 1700, 345);
    place(option温度_->button(2), 150, 750, 1700, 345);
    // A site temperature keeps its sign.
    text温度_ = addInput("Text_温度", 10, true);
    placeOn(mode, text温度_, 1900, 750, 1750);

    // ---- middle: the ruling span, the design table, the results ---------------------------------
    const int middle = 4100, middleWidth = 5100;
    // Set by the program only: its text is never cut.
    text代表档距_ = buildRulingSpanRow(middle, 120, "查出紧线要求的参数:", QColor(192, 192, 192));
    buildDesignTables(middle, 960);

    list1_ = buildResultList(middle, 3120, middleWidth, 3780);
    place(addLabel("最大水平张力(N):", "Label最大水平张力"), middle, 7125, 1900, 300);
    textHmax_ = addResult("Text_Hmax");
    place(textHmax_, middle + 1900, 7080, 1800, 345);

    // ---- right: the identifier, the commands, the way back ------------------------------------
    placeCommands(9420, 120);
    buildBackButton(9420, 5040);

    tryStep([&] { readCommonData(); });
}

void OverPullWindow::setDefaults() {
    // The choices come before the frame and the caption are set, because choosing a number of
    // spans runs its handler, which takes the window back through ResetRulingSpanStep.
    tryStep([&] { combo档数_->choose("1"); });
    tryStep([&] { option温度_->choose(1); });
    // A new calculation opens at its first press with the frame of the kind shown, under the
    // design caption.
    if (QGroupBox* f = designFrame()) f->show();
    calculateButton()->setText("进行计算");
    tryStep([&] { grid_->setCurrentCell(1, 1); });
}

void OverPullWindow::prefill(db::Recordset& rs) {
    auto stored = [&](const char* field) { return fieldText(rs, QString::fromUtf8(field)); };
    tryStep([&] { text代表档距_->setText(stored("代表档距(m)")); });
    tryStep([&] { wireList()->choose(stored("张紧对象")); });
    tryStep([&] { text破断张力_->setText(stored("导线破断张力(N)")); });
    prefillDesignTable(rs);
    tryStep([&] {
        // Null in this field is how writeFields marks a calculation for any temperature, so the
        // mode is recovered from it; no separate field holds the mode.
        const bool any = rs.value("现场温度(℃)").isNull();
        option温度_->choose(any ? 1 : 2);
        text温度_->setText(stored("现场温度(℃)"));
    });
    tryStep([&] { textHmax_->setText(stored("最大水平张力(N)")); });
    // Has to precede the cells: its handler sets SpanCount, which bounds the loop below, and gives
    // the grid the rows that the stored spans go into.
    tryStep([&] { combo档数_->choose(stored("档数")); });
    for (int i = 1; i <= SpanCount; ++i) {
        tryStep([&] { cellEditor()->putAsLeft(i, 1, fieldText(rs, q(op::SpanField(i)))); });
        tryStep([&] { cellEditor()->putAsLeft(i, 2, fieldText(rs, q(op::HeightField(i)))); });
    }
    // The number of spans emptied the ruling span again: the stored one is restored, and the
    // window opens at its second press.
    QString rulingSpan;
    tryStep([&] {
        rulingSpan = stored("代表档距(m)");
        // The number comes from the stored text, so it has only the decimals once shown: a ruling
        // span measured as 312.4567 and saved as 312.457 is calculated with as 312.457 after
        // reopening.
        RulingSpanValue = common::LeadingNumber(s8(rulingSpan));
    });
    showRulingSpanStep(rulingSpan);
    tryStep([&] { grid_->setCurrentCell(1, 1); });
}

// ---- handlers ---------------------------------------------------------------------------------

void OverPullWindow::Combo_档数_Click() {
    // Clear has run (the list's click handling).
    if (ui::GridCellEditor* e = cellEditor()) e->writeBackAndClose();
    SpanCount = static_cast<int>(common::LeadingNumber(s8(combo档数_->chosenText())));
    // One row more than spans, for the header. The open cell was written back above, before this
    // call can take its row away.
    grid_->setRows(SpanCount + 1);
    for (int i = 1; i <= SpanCount; ++i) {
        grid_->setRowHeightTwips(i, RowHeight);
        grid_->setText(i, 0, QString::number(i));
    }
    if (SpanCount > 0) grid_->setCurrentCell(SpanCount, 0);
    // The ruling span was measured on the spans before.
    ResetRulingSpanStep();
}

void OverPullWindow::Option_温度_Click(int index) {
    // Clear has run (the options' click handling).
    const QString chosen = option温度_->button(index + 1)->text();
    // The mode follows the button's caption, not its index, so the button and this comparison have
    // to go on sharing the same constant.
    SpecifiedTemperature = chosen == SpecifiedTemperatureCaption;
    text温度_->setEnabled(SpecifiedTemperature);
    QPalette p = text温度_->palette();
    p.setColor(QPalette::Base, palette().color(SpecifiedTemperature ? QPalette::Base : QPalette::Button));
    text温度_->setPalette(p);
}

void OverPullWindow::ResetRulingSpanStep() { hideRulingSpanStep(); }

void OverPullWindow::clearOwn() { clearResultList(); }

void OverPullWindow::focusGridCell(int row, int column) {
    // Refuses the header row, the number column and anything outside the grid, including the row 0
    // and column -1 of a failure that names no cell.
    if (row < 1 || row >= grid_->rows() || column < 1 || column >= grid_->cols()) return;
    grid_->setCurrentCell(row, column);
    ui::GridCellEditor* e = cellEditor();
    // A grid that already has the focus gets no new focus event from setFocus, so the editor is
    // opened directly. An open editor that holds the focus is left alone.
    if (grid_->hasFocus() && e && !e->isOpen())
        e->openOnCurrentCell();
    else if (!(e && e->isOpen() && e->hasFocus()))
        grid_->setFocus(Qt::OtherFocusReason);  // the editor opens on the current cell
}

// ---- the two presses ----------------------------------------------------------------------------

bool OverPullWindow::validate() {
    // A cell still being edited has its text in the editor, not in the grid, so it is written back
    // before the rows are read.
    if (ui::GridCellEditor* e = cellEditor()) e->writeBackAndClose();
    std::vector<op::SpanCells> cells;
    for (int i = 1; i < grid_->rows(); ++i) cells.push_back({s8(grid_->text(i, 1)), s8(grid_->text(i, 2))});
    const op::SpanRead read = op::ReadSpans(s8(combo档数_->chosenText()), cells);
    if (read.failure) {
        if (read.failure->focus == op::GridName) {
            // The cell is made current before the message so that the user sees which one is
            // meant, and gets the focus after it.
            grid_->setCurrentCell(read.failure->row, read.failure->column);
            fail(q(read.failure->message), q(read.failure->title), read.failure->style);
            focusGridCell(read.failure->row, read.failure->column);
        } else {
            showFailure(*read.failure);
        }
        return false;
    }
    spans_ = read.spans;
    // The cells were read row by row: the last one read stays current.
    if (!spans_.l.empty()) grid_->setCurrentCell(static_cast<int>(spans_.l.size()), 2);

    // False is returned here without any failure: the press has done its work and compute must not
    // run. RulingSpanValue keeps the full precision while the box shows the rounded text, so the
    // next press calculates with the unrounded number.
    if (text代表档距_->text().isEmpty()) {
        // The first press: the ruling span alone, for the design institute's table.
        RulingSpanValue = op::RulingSpan(spans_);
        showRulingSpanStep(q(la::RulingSpanText(RulingSpanValue)));
        return false;
    }

    op::Inputs in;
    in.breaking = common::LeadingNumber(s8(text破断张力_->text()));
    in.wireText = s8(wireList()->chosenText());
    in.wire = WireData;
    in.site = Site;
    in.table = designTable();
    in.rulingSpan = RulingSpanValue;
    in.specified = SpecifiedTemperature;
    // A text without a number counts as empty; the temperature is read from the box now.
    in.temperatureText = text温度_->holdsNumber() ? s8(text温度_->text()) : std::string();
    if (in.specified) in.temperature = text温度_->value();
    if (const std::optional<op::Failure> f = op::Checks(in)) {
        showFailure(*f);
        return false;
    }
    // Replaced only once the checks have passed, so a refused press leaves the inputs of the
    // previous calculation in place.
    inputs_ = in;
    return true;
}

void OverPullWindow::compute() {
    result_ = op::Compute(inputs_, spans_);
    // Appended before the failure is looked at, so that a calculation that stops still leaves the
    // steps that led there.
    AppendDebugItems(result_.trace);
    if (result_.failure)
        throw CalcStop{q(result_.failure->message), q(result_.failure->title), result_.failure->style, nullptr};
    // The over-pull lengths into List1.
    Clear();
    QStringList headings;
    std::vector<int> widths;
    for (const op::ListColumn& c : op::ListColumns(inputs_.specified)) {
        headings << QString::fromUtf8(c.heading);
        widths.push_back(c.width);
    }
    // Set anew for each calculation, because the first heading changes between temperature and
    // tension with the mode.
    setListColumns(list1_, headings, widths);
    // The list takes ownership of each item added.
    for (const auto& [first, second] : op::ListRows(inputs_, result_))
        list1_->addTopLevelItem(new QTreeWidgetItem(QStringList{q(first), q(second)}));
    textHmax_->setText(q(op::LargestTensionText(result_)));
}

// ---- the record -------------------------------------------------------------------------------

void OverPullWindow::writeFields(db::Recordset& rs) {
    putText(rs, "代表档距(m)", text代表档距_->text());
    putText(rs, "张紧对象", wireList()->chosenText());
    putText(rs, "导线破断张力(N)", text破断张力_->text());
    putText(rs, "设计资料中较低温度(℃)", q(la::SignedText(Site.tableLow)));
    putText(rs, "设计资料中较高温度(℃)", q(la::SignedText(Site.tableHigh)));
    if (designFrame())
        writeDesignTable(rs);
    else
        writeDesignTableNull(rs);
    putText(rs, "降温补偿度数(℃)", q(la::SignedText(Site.cooling)));
    putText(rs, "档数", combo档数_->chosenText());
    // All ten pairs are written: when an edited record goes from five spans to three, places 4 and
    // 5 become Null instead of keeping old values.
    for (int i = 1; i <= op::MaxSpans; ++i) {
        if (i <= SpanCount && i < grid_->rows()) {
            putText(rs, q(op::SpanField(i)), grid_->text(i, 1));
            putText(rs, q(op::HeightField(i)), grid_->text(i, 2));
        } else {
            putNull(rs, q(op::SpanField(i)));
            putNull(rs, q(op::HeightField(i)));
        }
    }
    // The mode is the one calculated with, taken from inputs_ and not from the option buttons, so
    // that this field agrees with the results written below.
    if (inputs_.specified)
        putText(rs, "现场温度(℃)", text温度_->text());
    else
        putNull(rs, "现场温度(℃)");
    // Tensions go in as numbers, the other results as text, and an entry with neither empties its
    // field.
    for (const op::NumberedValue& v : op::NumberedFields(inputs_, result_)) {
        if (v.number)
            putValue(rs, q(v.field), db::Value(*v.number));
        else if (v.text)
            putText(rs, q(v.field), q(*v.text));
        else
            putNull(rs, q(v.field));
    }
    putText(rs, "最大水平张力(N)", textHmax_->text());
}

// The name has to match the one in overPullSpec.
void registerOverPullWindow() { registerCalcWindow("FormL3", calcWindowFactory<OverPullWindow>()); }

}  // namespace kesta::calc::l
