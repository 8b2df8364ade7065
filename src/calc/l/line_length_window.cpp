/*
 * Lets the user type or import a span table, name the two end towers, choose a wire and a stress,
 * and shows the conductor length that line_length::Calculate finds. The spans live in a work table
 * of the document database, which the grid is bound to and compute reads afresh each time. The
 * wire constants come from the common line data, whose recordset stays open until unloadOwn.
 * Saving copies the work table to one attached to the record, and prefill copies it back and then
 * fills the boxes, with the results last.
 */
#include "calc/l/line_length_window.h"

#include <QGroupBox>
#include <QLabel>

#include "calc/framework/list_columns.h"
#include "calc/framework/span_run_import.h"
#include "calc/l/l_windows_line_length.h"
#include "calc/l/length_adjustment.h"
#include "calc/l/length_adjustment_window.h"
#include "document/table_copy.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/numbers/number_text.h"
#include "platform/ui/data_grid.h"
#include "session/app_state.h"

namespace kesta::calc::l {

namespace ll = line_length;

namespace {

const char* const WorkTable = "档距";
// Part of the attached table's name in both saveMore and prefill. Another value would cut stored
// records off from their span tables.
const char* const Key = "L1";

WindowSpec lineLengthSpec() {
    WindowSpec s;
    // The same name is used in registerLineLengthWindow, and the two have to stay equal.
    s.name = "FormL1";
    s.designCaption = "架空线线长计算";
    s.helpContextId = 1120;
    return s;
}

}  // namespace

LineLengthWindow::LineLengthWindow(AppState& state, MainWindowLink& main) : CalcWindow(state, main, lineLengthSpec()) {}

LineLengthWindow::~LineLengthWindow() = default;

// ---- set-up -------------------------------------------------------------------------------------

void LineLengthWindow::setupOwn() {
    constexpr int BoxHeight = 345;

    // ---- left: the span table and its import ------------------------------------------------
    grid_ = new ui::DataGrid(this);
    grid_->setObjectName("DBGrid");
    grid_->setCaption("与下一杆之间的档距及高差表");
    place(grid_, 120, 120, 4800, 6600);
    grid_->beforeInsert = [this](bool& cancel) {
        // At most 100 rows are typed in.
        try {
            // Counts the rows stored in the table. If the count fails, cancel keeps its value and
            // the insert is not refused on that account.
            if (state_.DocumentDatabase && state_.DocumentDatabase->rowCount(WorkTable) >= ll::MaxRows) cancel = true;
        } catch (const std::exception&) {
        }
    };
    // Results belong to the spans they were computed from, so an edit in the grid clears them.
    connect(grid_, &ui::DataGrid::changed, this, [this] { Clear(); });
    connect(grid_, &ui::DataGrid::lostFocus, this, [this] { DBGrid_LostFocus(); });
    addTabStop(grid_);
    place(addLabel("注:结束杆号对应参数不参与计算", "Label8"), 120, 6800, 4800, 300);

    import_ = new QPushButton("导入档距高差...", this);
    import_->setObjectName("Cmd_导入");
    place(import_, 120, 7200, 2400, 420);
    connectButton(import_, [this] { Cmd_导入_Click(); });
    addTabStop(import_);

    // ---- middle: the section, the wire, the results -------------------------------------------
    const int middle = 5160, frameWidth = 3900, labelWidth = 1500, boxLeft = 1700, boxWidth = 2000;
    auto frame = [this](const QString& title, const QString& name, int left, int top, int width, int height) {
        auto* f = new QGroupBox(title, this);
        f->setObjectName(name);
        place(f, left, top, width, height);
        return f;
    };
    // Moves the widget into the frame first, so that left and top count from the frame's corner.
    auto inside = [this](QWidget* parent, QWidget* w, int left, int top, int width, int height) {
        w->setParent(parent);
        place(w, left, top, width, height);
    };

    QGroupBox* section = frame("耐张段", "Frame耐张段", middle, 120, frameWidth, 1380);
    inside(section, addLabel("开始杆号:", "Label开始杆号"), 150, 405, labelWidth, 300);
    start_ = addInput("Text开始杆号", 10);
    inside(section, start_, boxLeft, 360, boxWidth, BoxHeight);
    inside(section, addLabel("结束杆号:", "Label结束杆号"), 150, 885, labelWidth, 300);
    end_ = addInput("Text结束杆号", 10);
    inside(section, end_, boxLeft, 840, boxWidth, BoxHeight);

    QGroupBox* wire = frame("架空线", "Frame架空线", middle, 1680, frameWidth, 1380);
    inside(wire, addLabel("张紧对象:", "Label对象"), 150, 405, labelWidth, 300);
    wire_ = addChoiceList("Combo对象", {"地线", "导线"}, [this] { Combo对象_Click(); });
    inside(wire, wire_, boxLeft, 360, boxWidth, BoxHeight);
    inside(wire, addLabel("水平应力(Mpa):", "Label应力"), 150, 885, labelWidth, 300);
    stress_ = addInput("Text应力", 8);
    inside(wire, stress_, boxLeft, 840, boxWidth, BoxHeight);

    // The results stand directly in the window, so the column's offset is added by hand: 5160 +
    // 1700 = 6860 puts their boxes in line with those inside the two frames, and 5160 + 150 = 5310
    // does so for the labels.
    place(addLabel("架空线线长(m):", "Label线长"), middle + 150, 3465, labelWidth, 300);
    length_ = addResult("Text线长");
    place(length_, middle + boxLeft, 3420, boxWidth, BoxHeight);
    place(addLabel("总水平档距(m):", "Label档距"), middle + 150, 3945, labelWidth, 300);
    totalSpan_ = addResult("Text档距");
    place(totalSpan_, middle + boxLeft, 3900, boxWidth, BoxHeight);

    // ---- right: the identifier, the commands, the way back -----------------------------------
    placeCommands(9300, 120);
    back_ = new QPushButton("<< 上一步", this);
    back_->setObjectName("Cmd上一步");
    place(back_, 9300, 5040, 2400, 420);
    connectButton(back_, [this] { Cmd上一步_Click(); });
    addTrailingTabStop(back_);

    // 1. The common line data, kept open while the window lives.
    tryStep([&] {
        if (!state_.DocumentDatabase) return;
        CommonDataRecordset = state_.DocumentDatabase->openRecordset("基本资料");
        // Combo对象_Click reads the current record without moving, so the recordset is put on its
        // first record here.
        if (CommonDataRecordset->recordCount() > 0) CommonDataRecordset->moveFirst();
    });
    // 2., 3. The grid over the work table, emptied for this window.
    tryStep([&] { grid_->bind(state_.DocumentDatabase.get(), WorkTable); });
    // Rows still in the table from earlier use would otherwise count as this window's spans.
    tryStep([&] { emptyWorkTable(); });
    // Refreshed after the emptying, so the grid shows the table's new state before its columns are
    // sized.
    tryStep([&] {
        grid_->refresh();
        setColumnWidthTwips(grid_->horizontalHeader(), 0, 1200);
        setColumnWidthTwips(grid_->horizontalHeader(), 1, 1400);
    });
}

// ---- handlers -------------------------------------------------------------------------------------

void LineLengthWindow::Combo对象_Click() {
    // With no common data the wire constants keep their values, 0 at the start according to
    // Inputs.
    if (!CommonDataRecordset || CommonDataRecordset->recordCount() == 0) return;
    db::Recordset& rs = *CommonDataRecordset;
    // Everything but "地线" is read as "导线", including an empty choice.
    const QString kind = wire_->chosenText() == "地线" ? "地线" : "导线";
    // A value that cannot be read leaves what the window had.
    auto read = [&](const QString& field, double& member) {
        tryStep([&] {
            const db::Value v = rs.value(s8(field));
            // A Null field leaves the member as it was instead of setting it to 0.
            if (v.isNull()) return;
            member = common::LeadingNumber(v.toText());
        });
    };
    // The wire's name is the first part of the field name: "地线" gives "地线每米自重(N)" and
    // "地线截面积(mm2)".
    read(kind + "每米自重(N)", WireWeight);
    read(kind + "截面积(mm2)", WireArea);
}

void LineLengthWindow::Cmd上一步_Click() { showCommonDataAgain(); }

void LineLengthWindow::emptyWorkTable() {
    if (state_.DocumentDatabase) common::EmptyWorkTable(*state_.DocumentDatabase, WorkTable);
}

void LineLengthWindow::DBGrid_LostFocus() {
    NormaliseShownWorkTable(state_.DocumentDatabase.get(), WorkTable, grid_);
}

void LineLengthWindow::Cmd_导入_Click() {
    const std::optional<ImportedRunEnds> ends =
        ImportRunReplacingWorkTable(this, state_, main_, WorkTable, ll::MaxRows, grid_);
    // Without run ends, neither the tower boxes nor the results are touched.
    if (!ends) return;
    // Both boxes are set before Clear(), so the clearing is the last word on the results whatever
    // the text changes set off.
    start_->setText(ends->first);
    end_->setText(ends->last);
    // A new span table: the old results are gone, also when the towers stayed the same.
    Clear();
    grid_->refresh();
}

void LineLengthWindow::showEvent(QShowEvent* event) {
    CalcWindow::showEvent(event);
    // The work table as it stands now, its first row current.
    if (grid_) tryStep([&] {
            grid_->refresh();
            // An empty table has no cell to make current.
            if (grid_->dataRows() > 0) grid_->setCurrentCell(0, 0);
        });
}

void LineLengthWindow::unloadOwn() {
    // Emptied on leaving as well as on loading, so this window's spans are not left in the work
    // table.
    tryStep([&] { emptyWorkTable(); });
    if (CommonDataRecordset) tryStep([&] { CommonDataRecordset->close(); });
    // Once this is null, Combo对象_Click returns at once.
    CommonDataRecordset.reset();
}

// ---- the calculation ------------------------------------------------------------------------------

std::vector<ll::SpanRow> LineLengthWindow::readSpanRows() const {
    std::vector<ll::SpanRow> rows;
    // No database gives an empty list, which Calculate refuses with its message about missing
    // spans.
    if (!state_.DocumentDatabase) return rows;
    auto rs = state_.DocumentDatabase->openRecordset(WorkTable);
    // Rows keep the order of the recordset, and Calculate depends on it: a section runs from the
    // start tower's row down to the end tower's, not by tower number.
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        rows.push_back({rs->value("杆号").toText(), rs->value("档距(m)").toText(), rs->value("悬挂点高差(m)").toText()});
    return rows;
}

void LineLengthWindow::compute() {
    ll::Inputs in;
    // Texts and numbers are both passed on: the numbers find the rows, the texts are quoted in the
    // message when a tower is not found.
    in.startText = s8(start_->text());
    in.endText = s8(end_->text());
    in.start = StartPoleNo();
    in.end = EndPoleNo();
    in.wireText = s8(wire_->chosenText());
    in.stress = HorizontalStress();
    in.wireWeight = WireWeight;
    in.wireArea = WireArea;
    const std::vector<ll::SpanRow> rows = readSpanRows();
    const ll::Outcome out = ll::Calculate(in, rows);
    if (const auto& f = out.failure) {
        QWidget* focus = nullptr;
        if (f->focus == ll::GridName) {
            focus = grid_;
            // The failure's row counts from 1 and its column from 0, so an invalid span in the
            // third row makes cell (2, 1) current.
            if (f->row > 0) grid_->setCurrentCell(f->row - 1, f->column);
        } else if (!f->focus.empty()) {
            // The names in Calculate's failures are the object names given in setupOwn, such as
            // "Text应力". If the two differ, findChild returns null and the failure carries no
            // control to focus.
            focus = findChild<QWidget*>(q(f->focus));
        }
        // Thrown before the result boxes are written, so a refusal puts no new figures in them.
        throw CalcStop{q(f->message), q(f->title), f->style, focus};
    }
    length_->setText(q(out.result.lengthText));
    totalSpan_->setText(q(out.result.totalSpanText));
}

// ---- the record -------------------------------------------------------------------------------------

void LineLengthWindow::writeFields(db::Recordset& rs) {
    // Tower numbers and stress are stored as numbers, while the two results go in as the text
    // shown, already rounded to three decimals.
    putValue(rs, "耐张段起始杆号", db::Value(StartPoleNo()));
    putValue(rs, "耐张段末端杆号", db::Value(EndPoleNo()));
    putText(rs, "张紧对象", wire_->chosenText());
    putValue(rs, "紧线水平应力(Mpa)", db::Value(HorizontalStress()));
    putText(rs, "线长(m)", length_->text());
    putText(rs, "总水平档距(m)", totalSpan_->text());
}

// The record's copy of the span table, in the save's transaction: the record and its attached
// table are stored together or not at all.
void LineLengthWindow::saveMore(db::Database& database, std::int32_t sequenceNo) {
    // Key, table and sequence number together make the name, so each record number has its own
    // copy. prefill builds the same name from "序号".
    const std::string name = common::AttachedTableName(Key, WorkTable, sequenceNo);
    common::CreateTableLike(database, WorkTable, name);
    common::CopyTableRows(database, WorkTable, name);
}

void LineLengthWindow::prefill(db::Recordset& rs) {
    // The record's span table back into the work table (a missing one leaves it empty).
    tryStep([&] {
        const db::Value sequence = rs.value("序号");
        const std::string name = common::AttachedTableName(Key, WorkTable, static_cast<long>(sequence.toInt()));
        if (!name.empty() && state_.DocumentDatabase) common::CopyTableRows(*state_.DocumentDatabase, name, WorkTable);
    });
    // The copy goes into the database behind the grid's back, so the grid has to be refreshed to
    // show it. This is a separate step from the copy.
    tryStep([&] { grid_->refresh(); });
    auto fill = [&](QLineEdit* box, const char* field) {
        tryStep([&] { box->setText(fieldText(rs, QString::fromUtf8(field))); });
    };
    fill(start_, "耐张段起始杆号");
    fill(end_, "耐张段末端杆号");
    // Choosing the stored wire loads its data; a text that is no entry leaves no choice.
    tryStep([&] { wire_->choose(fieldText(rs, "张紧对象")); });
    fill(stress_, "紧线水平应力(Mpa)");
    // The stored results, after the inputs whose changes would empty them.
    fill(length_, "线长(m)");
    fill(totalSpan_, "总水平档距(m)");
}

void registerLineLengthWindow() {
    // Form_Load must run before the tab order is set, because the back button does not exist until
    // setupOwn has made it.
    registerCalcWindow("FormL1", [](AppState& state, MainWindowLink& main) -> QWidget* {
        auto* w = new LineLengthWindow(state, main);
        w->Form_Load();
        // "<< 上一步" follows "进行计算" in the tab order, before the save buttons.
        QWidget::setTabOrder(w->calculateButton(), w->backButton());
        return w;
    });
}

}  // namespace kesta::calc::l
