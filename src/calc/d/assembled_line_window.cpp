/*
 * Runs a calculation form whose data live in two places: fourteen input boxes and a database work
 * table edited through a grid. setupOwn builds both and empties the table; compute reads boxes and
 * rows, passes them to assembled_line::Calculate, writes the span results back into the table and
 * puts the two lengths into the result boxes. The boxes sit in inputs_ in a fixed order, read by
 * position for the calculation and by field name for loading and saving. A change in the grid
 * hides the result columns and clears the results, and closing empties the table again.
 */
#include "calc/d/assembled_line_window.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QPainter>
#include <QPainterPath>
#include <QShowEvent>

#include "calc/d/d_windows.h"
#include "calc/framework/list_columns.h"
#include "calc/framework/qt_text.h"
#include "calc/framework/span_run_import.h"
#include "document/table_copy.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"
#include "platform/ui/data_grid.h"
#include "session/app_state.h"

namespace kesta::calc::d {

namespace al = assembled_line;

namespace {

const char* const Key = "D3";
const char* const WorkTable = "装配线测量";
// Zero-based columns of the two results. Columns 0 to 5 before them hold the measurements, which
// is why the cell loops below stop at 6.
constexpr int ColumnL = 6, ColumnH = 7;

// The controls are laid out in pixels of the design.
constexpr auto at = placePixels;

// One theodolite station O sighting the span's ends A and B: in elevation the two sights at
// their vertical angles, in plan the horizontal angle β between them.
class StationSketch : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // Coordinates are fixed pixels of the sketch. The La, Lb, αa, αb and β labels are separate
    // child widgets that setupOwn moves into place, so shifting a line here means shifting its
    // label there.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        drawSketchFrame(p, *this);
        const QColor ink = palette().color(QPalette::WindowText);
        const QPen body(ink, 1.4), thin(ink, 1), guide(QColor(110, 110, 110), 1, Qt::DashLine);
        p.setBrush(Qt::NoBrush);
        // Two towers with the conductor between their strain strings.
        const QPointF O(40, 250), A(150, 60), B(330, 90);
        p.setPen(body);
        for (const QPointF& top : {A, B}) {
            p.drawLine(top + QPointF(-12, 170), top + QPointF(0, 0));
            p.drawLine(top + QPointF(12, 170), top + QPointF(0, 0));
            p.drawLine(top + QPointF(-16, 14), top + QPointF(16, 14));
        }
        QPainterPath wire(A + QPointF(16, 14));
        // The control point at y = 140 lies below both ends, (166, 74) and (314, 104). As y grows
        // downwards in Qt, the curve sags.
        wire.quadTo(QPointF(240, 140), B + QPointF(-16, 14));
        p.drawPath(wire);
        // The instrument and its sights.
        p.drawLine(O + QPointF(-8, 14), O);
        p.drawLine(O + QPointF(8, 14), O);
        p.setPen(thin);
        p.drawLine(O, A);
        p.drawLine(O, B);
        p.setPen(guide);
        p.drawLine(O, QPointF(360, 250));
        // drawArc counts in sixteenths of a degree, anticlockwise from three o'clock. Both arcs
        // start on the horizontal guide; the wider one ends at 60°, where the sight to A rises 190
        // over 110.
        p.drawArc(QRectF(O.x() - 70, O.y() - 70, 140, 140), 0, 40 * 16);
        p.drawArc(QRectF(O.x() - 110, O.y() - 110, 220, 220), 0, 60 * 16);
        p.setPen(ink);
        p.drawText(A + QPointF(-20, -4), "A");
        p.drawText(B + QPointF(8, -4), "B");
        p.drawText(O + QPointF(-14, 16), "O");
        // The plan of the horizontal angle, lower right.
        const QPointF o(250, 290);
        p.setPen(thin);
        p.drawLine(o, o + QPointF(100, -20));
        p.drawLine(o, o + QPointF(60, -70));
        p.setPen(guide);
        // The arc starts at 11° and spans 38°, ending at 49°: the line to B rises 20 over 100,
        // about 11°, and the line to A 70 over 60, about 49°.
        p.drawArc(QRectF(o.x() - 40, o.y() - 40, 80, 80), 11 * 16, 38 * 16);
        p.setPen(ink);
        p.drawText(o + QPointF(104, -18), "B");
        p.drawText(o + QPointF(62, -72), "A");
        p.drawText(o + QPointF(-14, 4), "O");
    }
};

// A null cell stays absent instead of becoming 0, so the calculation can tell an unfilled cell
// from a measured zero, as long as DBGrid_LostFocus has not yet stored "0" there.
std::optional<double> cellNumber(const db::Value& v) {
    if (v.isNull()) return std::nullopt;
    return common::LeadingNumber(v.toText());
}

}  // namespace

AssembledLineWindow::AssembledLineWindow(AppState& state, MainWindowLink& main)
    : CalcWindow(state, main, [] {
          // This lambda runs before the members of the window exist and must not use them. The
          // size is in twips, while setupOwn places its controls in pixels.
          WindowSpec s;
          s.name = "FormD3";
          s.designCaption = "装配式架线线长计算";
          s.helpContextId = 230;
          s.hasTrace = true;
          s.widthTwips = 13500;
          s.heightTwips = 9600;
          s.runtimeErrorText = "数据有误,无法继续!";
          return s;
      }()) {}

// The three calls of frame below fix the order of inputs_: the strings take indices 0 and 1, the
// wire 2 to 10, the other factors 11 to 13. inputsOf depends on these positions.
void AssembledLineWindow::setupOwn() {
    struct Input {
        const char* box;
        const char* caption;
        const char* field;
        bool isSigned;
    };
    const Input strings[2] = {{"Text_w0", "每米自重 W0(N/m):", "耐张绝缘子串(含金具)自重 W0(N/m)", false},
                              {"Text_λ", "单串长度 λ(m):", "耐张绝缘子串(含金具)长度 λ(m)", false}};
    // The two temperatures keep their sign: −5 ℃ is a temperature, not 5 ℃.
    const Input wire[9] = {{"Text_s", "截面积 S(mm2):", "导线截面积 S(mm2)", false},
                           {"Text_e", "弹性模量 E(MPa):", "导线弹性模量 E(MPa)", false},
                           {"Text_w", "每米自重 w(N/m):", "导线每米自重 w(N/m)", false},
                           {"Text_T测量", "线长测量温度 t计(℃):", "导线线长计量温度 T计量(℃)", true},
                           {"Text_H测量", "线长测量张力 H计(N):", "导线线长计量张力 H计量(N)", false},
                           {"Text_α", "线胀系数 α(1/℃):", "导线线胀系数 α(1/℃)", false},
                           {"Text_T设计", "理论温度 t理论(℃):", "导线理论温度 T理论(℃)", true},
                           {"Text_H设计", "理论张力 H理论(N):", "导线理论张力 H理论(N)", false},
                           {"Text_K", "蠕变伸长率 K:", "导线蠕变伸长率 K", false}};
    const Input others[3] = {{"Text_ΔLp", "铁塔挠度伸长ΔLp(m):", "导线铁塔挠度伸长ΔLp(m)", false},
                             {"Text_ΔLq", "经验伸长ΔLq(m):", "导线经验伸长ΔLq(m)", false},
                             {"Text_ΔLn", "压接管伸长ΔLn(m):", "导线压接管伸长ΔLn(m)", false}};
    // Each row takes 28 pixels. Nine rows make a height of 278, so the wire frame placed at 96
    // ends at 374, just above the next one at 380.
    const auto frame = [&](const char* title, const QString& name, const Input* rows, int n, int top) {
        auto* f = new QGroupBox(title, this);
        f->setObjectName(name);
        at(f, 8, top, 300, 26 + n * 28);
        // Puts the group box at the bottom of the stacking order, so that it does not cover the
        // controls laid over the same area.
        f->lower();
        for (int i = 0; i < n; ++i) {
            at(addLabel(rows[i].caption, QString("Label") + rows[i].box), 20, top + 22 + i * 28, 170, 20);
            InputBox* b = addInput(rows[i].box, 15, rows[i].isSigned);
            at(b, 194, top + 20 + i * 28, 100, 22);
            // The field pointer refers to a string literal, so it stays valid after the local
            // Input arrays are gone.
            inputs_.emplace_back(b, rows[i].field);
        }
    };
    frame("耐张绝缘子串(含金具)", "Frame绝缘子串", strings, 2, 8);
    frame("架空线", "Frame架空线", wire, 9, 96);
    frame("其他影响因素", "Frame其他", others, 3, 380);

    at(addLabel("悬空线理论长度 Lo(m):", "Label_L理论"), 8, 500, 170, 20);
    lo_ = addResult("Text_L理论");
    at(lo_, 194, 498, 114, 22);
    at(addLabel("导线断线长度 L(m):", "Label_L实际"), 8, 528, 170, 20);
    l_ = addResult("Text_L实际");
    at(l_, 194, 526, 114, 22);

    auto* sketch = new StationSketch(this);
    sketch->setObjectName("Picture1");
    at(sketch, 320, 8, 372, 320);
    const struct {
        const char* name;
        const char* text;
        int x, y;
    } labels[5] = {{"Label_La", "La", 84, 140}, {"Label_Lb", "Lb", 200, 150}, {"Label_αa", "αa", 116, 196},
                   {"Label_αb", "αb", 150, 230}, {"Label_β", "β", 294, 262}};
    for (int i = 0; i < 5; ++i) {
        QLabel* l = addSketchLabel(labels[i].name, labels[i].text);
        // The label must belong to the sketch before it is moved, because its coordinates are
        // relative to the sketch and not to the window.
        l->setParent(sketch);
        l->adjustSize();
        l->move(labels[i].x, labels[i].y);
        // Label i belongs to grid column i + 1; currentCellMoved relies on this order.
        columnLabels_[i] = l;
    }

    grid_ = new ui::DataGrid(this);
    grid_->setObjectName("DBGrid");
    grid_->setCaption("线路测量表");
    at(grid_, 320, 336, 572, 292);
    addTabStop(grid_);
    tryStep([&] {
        grid_->bind(state_.DocumentDatabase.get(), WorkTable);
        // The work table holds the spans of this window only.
        emptyWorkTable();
        grid_->refresh();
        for (int c = 0; c < grid_->columnCount(); ++c) setColumnWidthTwips(grid_->horizontalHeader(), c, 1000);
    });
    // Asked before a row is added. With a limit of 100 the hundredth row still goes in and the
    // next is cancelled. If counting throws, the row is refused too, so a failed count cannot let
    // the table grow past the limit.
    grid_->beforeInsert = [this](bool& cancel) {
        try {
            cancel = state_.DocumentDatabase->rowCount(WorkTable) >= al::MaxRows;
        } catch (...) {
            cancel = true;
        }
    };
    // Results never stand beside changed measurements.
    connect(grid_, &ui::DataGrid::changed, this, [this] {
        showResultColumns(false);
        Clear();
    });
    connect(grid_, &ui::DataGrid::lostFocus, this, [this] { DBGrid_LostFocus(); });
    // Qt passes the new row and column, then the previous ones; the second argument is therefore
    // the column just entered.
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int, int column, int, int) { currentCellMoved(column); });
    showResultColumns(false);

    placeCommands(716 * TwipsPerPixel, 8 * TwipsPerPixel);
}

// Index 7 needs at least eight columns. A grid with fewer, such as one whose binding did not
// succeed, counts as not showing results.
bool AssembledLineWindow::resultColumnsShown() const {
    return grid_->columnCount() > ColumnH && !grid_->isColumnHidden(ColumnL) && !grid_->isColumnHidden(ColumnH);
}

// Hides or shows both result columns together, and does nothing while the grid lacks them.
void AssembledLineWindow::showResultColumns(bool shown) {
    if (grid_->columnCount() <= ColumnH) return;
    grid_->setColumnHidden(ColumnL, !shown);
    grid_->setColumnHidden(ColumnH, !shown);
}

void AssembledLineWindow::dimLabels() {
    for (QLabel* l : columnLabels_) setTextColour(l, SketchIdle);
}

// Dimming all five labels first keeps at most one lit. Column 3, for example, lights
// columnLabels_[2], αa. Column 0, the result columns and Qt's -1 for no current cell have no label
// and leave all dimmed.
void AssembledLineWindow::currentCellMoved(int column) {
    dimLabels();
    if (column >= 1 && column <= 5) setTextColour(columnLabels_[column - 1], SketchFocused);
}

void AssembledLineWindow::emptyWorkTable() {
    if (state_.DocumentDatabase) common::EmptyWorkTable(*state_.DocumentDatabase, WorkTable);
}

// Normalises the stored rows rather than the grid's cells, then reloads the grid from them. It
// stands aside once closing_ is set.
void AssembledLineWindow::DBGrid_LostFocus() {
    if (!state_.DocumentDatabase || closing_) return;
    // Every measured cell a magnitude, an empty one "0".
    tryStep([&] {
        auto rs = state_.DocumentDatabase->openRecordset(WorkTable);
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            rs->edit();
            // Stops before the L and h columns, which belong to writeSpans, and at the field count
            // if the table is narrower.
            for (int c = 0; c < 6 && c < rs->fieldCount(); ++c) {
                const db::Value v = rs->value(c);
                rs->setValue(c, db::Value(v.isNull() ? std::string("0") : common::FormatMagnitude(v.toText())));
            }
            rs->update();
        }
    });
    // The position is taken before the refresh, which can lose the current cell, and is set back
    // only if that row still exists.
    const int row = grid_->currentRow(), column = grid_->currentColumn();
    tryStep([&] { grid_->refresh(); });
    if (row >= 0 && column >= 0 && row < grid_->rowCount()) grid_->setCurrentCell(row, column);
    // Comes last because setCurrentCell can trigger currentCellMoved and light a label again,
    // although the grid no longer has the focus.
    dimLabels();
}

void AssembledLineWindow::showEvent(QShowEvent* event) {
    CalcWindow::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Skipping them keeps the user's place in the grid.
    if (!event->spontaneous() && grid_) tryStep([&] { ShowWorkTableFromItsStart(grid_); });
}

void AssembledLineWindow::unloadOwn() {
    // The grid losing the focus as the window goes leaves the work table alone.
    closing_ = true;
    tryStep([&] { emptyWorkTable(); });
}

// Rows come back in recordset order, and writeSpans pairs results with records by that same order.
// Without a database the list is empty.
std::vector<al::Row> AssembledLineWindow::workRows() {
    std::vector<al::Row> rows;
    if (!state_.DocumentDatabase) return rows;
    auto rs = state_.DocumentDatabase->openRecordset(WorkTable);
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        al::Row r;
        for (std::size_t c = 0; c < 6; ++c) r[c] = cellNumber(rs->value(static_cast<int>(c)));
        rows.push_back(r);
    }
    return rows;
}

// Matches by position: spans[i] goes into the i-th record, so no row may be added or removed
// between workRows and this call. With fewer spans than records, the later records keep what they
// had. A length of 12.5 is stored as "12.500".
void AssembledLineWindow::writeSpans(const std::vector<al::Span>& spans) {
    if (spans.empty() || !state_.DocumentDatabase) return;
    auto rs = state_.DocumentDatabase->openRecordset(WorkTable);
    std::size_t i = 0;
    for (rs->moveFirst(); !rs->eof() && i < spans.size(); rs->moveNext(), ++i) {
        rs->edit();
        rs->setValue(ColumnL, db::Value(common::FormatPattern(spans[i].l, "##0.000")));
        rs->setValue(ColumnH, db::Value(common::FormatPattern(spans[i].h, "##0.000")));
        rs->update();
    }
}

namespace {
// Reads the boxes by position, so a row inserted into a table in setupOwn shifts each later index
// here. Index 8, for instance, is the seventh wire row, the theoretical temperature.
al::Inputs inputsOf(const std::vector<std::pair<InputBox*, const char*>>& boxes) {
    const auto v = [&](std::size_t i) { return boxes[i].first->value(); };
    const auto empty = [&](std::size_t i) { return !boxes[i].first->holdsNumber(); };
    al::Inputs in;
    in.W0 = v(0), in.lambda = v(1), in.S = v(2), in.E = v(3), in.w = v(4);
    in.tMeasured = v(5), in.HMeasured = v(6), in.alpha = v(7), in.tTheory = v(8), in.HTheory = v(9), in.K = v(10);
    in.dLp = v(11), in.dLq = v(12), in.dLn = v(13);
    // A number alone cannot tell an empty box from a typed zero, and 0 ℃ is a real temperature;
    // these flags carry the difference to the checks.
    in.tMeasuredEmpty = empty(5), in.HMeasuredEmpty = empty(6), in.tTheoryEmpty = empty(8);
    in.dLpEmpty = empty(11), in.dLqEmpty = empty(12), in.dLnEmpty = empty(13);
    return in;
}
}  // namespace

// Covers the boxes only. Faults in the measured rows come out of Calculate as a refusal, which
// compute handles.
bool AssembledLineWindow::validate() {
    if (const auto f = al::CheckInputs(inputsOf(inputs_))) {
        showFailure(*f);
        return false;
    }
    return true;
}

void AssembledLineWindow::compute() {
    const al::Outcome out = al::Calculate(inputsOf(inputs_), workRows());
    // Stored before the refusal is looked at, so the spans an outcome carries reach the table and
    // the refreshed grid even when the calculation stops.
    writeSpans(out.spans);
    const int row = grid_->currentRow();
    tryStep([&] { grid_->refresh(); });
    // The refresh may leave no current column, reported as -1; the first column is used then.
    if (row >= 0 && row < grid_->rowCount()) grid_->setCurrentCell(row, std::max(0, grid_->currentColumn()));
    if (out.refusal) {
        const CalcFailure& f = *out.refusal;
        // The failure counts rows from 1 and the grid from 0, so row 3 selects grid row 2. Row 0
        // names no cell and leaves the selection alone. The column is already zero-based.
        if (f.row > 0 && f.row <= grid_->rowCount()) grid_->setCurrentCell(f.row - 1, f.column);
        throw CalcStop{q(f.message), q(f.title), f.style, grid_};
    }
    if (out.failed) throw common::ArithmeticError(common::ArithmeticError::Kind::InvalidArgument, "span table");
    // Reached only past both throws. From here on Lo and L are taken as present, since the outcome
    // has neither a refusal nor a failure.
    showResultColumns(true);
    lo_->setText(q(common::FormatPattern(*out.Lo, "####0.000")));
    l_->setText(q(common::FormatPattern(*out.L, "####0.000")));
    AppendDebugItems(out.trace);
}

void AssembledLineWindow::prefill(db::Recordset& rs) {
    // The record's spans back into the (emptied) work table, with their results shown.
    tryStep([&] {
        const db::Value seq = rs.value("序号");
        // Without a sequence number no attached table can be named, so the work table stays as it
        // is.
        if (seq.isNull() || !state_.DocumentDatabase) return;
        const std::string name = common::AttachedTableName(Key, WorkTable, static_cast<long>(seq.toInt()));
        if (!name.empty() && state_.DocumentDatabase->hasTable(name))
            common::CopyTableRows(*state_.DocumentDatabase, name, WorkTable);
    });
    tryStep([&] { grid_->refresh(); });
    showResultColumns(true);
    for (const auto& [box, field] : inputs_) tryStep([&] { box->setText(fieldText(rs, field)); });
    // Lo and L are filled after the grid refresh, because a changed signal from the grid calls
    // Clear.
    tryStep([&] { lo_->setText(fieldText(rs, "悬空线理论长度 Lo(m)")); });
    tryStep([&] { l_->setText(fieldText(rs, "导线断线长度 L(m)")); });
}

// Saves the text as it stands in the boxes, under the same field names that prefill reads; a name
// changed in one place must change in the other.
void AssembledLineWindow::writeFields(db::Recordset& rs) {
    for (const auto& [box, field] : inputs_) putText(rs, field, box->text());
    putText(rs, "悬空线理论长度 Lo(m)", lo_->text());
    putText(rs, "导线断线长度 L(m)", l_->text());
}

// The record's copy of the span table, in the record's transaction.
void AssembledLineWindow::saveMore(db::Database& database, std::int32_t sequenceNo) {
    // prefill builds the name with the same call, which is how a reopened record finds its spans.
    // The table has to exist before the rows are copied into it.
    const std::string name = common::AttachedTableName(Key, WorkTable, sequenceNo);
    common::CreateTableLike(database, WorkTable, name);
    common::CopyTableRows(database, WorkTable, name);
}

void registerAssembledLineWindow() { registerCalcWindow("FormD3", calcWindowFactory<AssembledLineWindow>()); }

}  // namespace kesta::calc::d
