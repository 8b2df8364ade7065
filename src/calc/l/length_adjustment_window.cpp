/*
 * Builds and runs what the derived calculation windows share: a span grid over a work table, a
 * wire choice, the stress and sag design tables, a ruling-span row and a result list. A window
 * that has design tables calls buildDesignTables before readCommonData, because the latter writes
 * into the frame that Site.kind names. Site.kind then also decides which frame is read, prefilled
 * and saved. Spans typed or imported go into the work table, are normalised there, and are read
 * back by selectSection. Saving copies the work table to a table attached to the record, and
 * prefilling copies it back.
 */
#include "calc/l/length_adjustment_window.h"

#include <QDialog>
#include <QHeaderView>
#include <QPointer>
#include <stdexcept>

#include "calc/framework/list_columns.h"
#include "document/table_copy.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"
#include "platform/ui/data_grid.h"
#include "session/app_state.h"
#include "session/main_window_link.h"
#include "session/window_registry.h"

namespace kesta::calc::l {

namespace la = length_adjustment;

namespace {

const char* const WorkTable = la::WorkTable;

// Qt hides a widget when its parent changes, so the closing show() is needed for it to appear. The
// position counts from the new parent, not from the window.
void placeIn(QWidget* parent, QWidget* w, int left, int top, int width, int height) {
    w->setParent(parent);
    w->setGeometry(px(left), px(top), px(width), px(height));
    w->show();
}

// The record's design-table fields in writer order with the index of their box in
// DesignTableFrame (L小, L大, 小高, 大高, 小低, 大低).
struct TableField {
    const char* name;
    int box;
};
// The box number, not the place in the list, ties a field to its input: the first entry belongs to
// box 1, the second to box 0. A new box layout in DesignTableFrame therefore means changing these
// numbers and the indexes in designTable().
const TableField StressFields[6] = {
    {"应力表中较大档距 L大(m)", 1},         {"应力表中较小档距 L小(m)", 0},
    {"较小档距较低温度应力 σ小低(MPa)", 4}, {"较大档距较低温度应力 σ大低(MPa)", 5},
    {"较小档距较高温度应力 σ小高(MPa)", 2}, {"较大档距较高温度应力 σ大高(MPa)", 3},
};
// Runs through the boxes in the same order as StressFields: 1, 0, 4, 5, 2, 3. Both arrays must
// keep the same length, since the loops below pick one of them with a conditional expression that
// needs a single array type.
const TableField SagFields[6] = {
    {"弛度表中较大档距 L大(m)", 1},           {"弛度表中较小档距 L小(m)", 0},
    {"较小档距较低温度对应弛度 f小低(m)", 4}, {"较大档距较低温度对应弛度 f大低(m)", 5},
    {"较小档距较高温度对应弛度 f小高(m)", 2}, {"较大档距较高温度对应弛度 f大高(m)", 3},
};

}  // namespace

// ---- span-table routines ---------------------------------------------------------------------------

void ShowFsigmaTool(QWidget* owner, AppState& state, MainWindowLink& main) {
    // The form is looked up by name, and with no factory for that name the call does nothing.
    const shell::DialogFactory factory = shell::findDialog("Form_fσ");
    if (!factory) return;
    // exec() runs its own event loop in which the form may be deleted. The QPointer then reads as
    // null, and the delete at the end has no effect.
    QPointer<QWidget> form = factory(state, main);
    if (auto* dialog = qobject_cast<QDialog*>(form.data())) {
        // Passing the present flags keeps the form a window of its own; setParent with the parent
        // alone would reset them and embed it in owner. A form that is no QDialog is deleted
        // without being run.
        dialog->setParent(owner, dialog->windowFlags());
        dialog->exec();
    }
    delete form.data();
}

// ---- the layer -----------------------------------------------------------------------------------

LengthAdjustmentWindow::LengthAdjustmentWindow(AppState& state, MainWindowLink& main, LengthAdjustmentSpec spec)
    : CalcWindow(state, main, spec.window), layer_(std::move(spec)) {}

LengthAdjustmentWindow::~LengthAdjustmentWindow() = default;

void LengthAdjustmentWindow::buildSpanGrid(int left, int top, int width, int height) {
    grid_ = new ui::DataGrid(this);
    grid_->setObjectName("DBGrid");
    grid_->setCaption("与下一杆之间的档距及高差表");
    place(grid_, left, top, width, height);
    // The count comes from the stored table, not from the rows the grid shows. If it cannot be
    // read, cancel stays as it was, so a read error by itself does not block typing.
    grid_->beforeInsert = [this](bool& cancel) {
        try {
            if (state_.DocumentDatabase && state_.DocumentDatabase->rowCount(WorkTable) >= la::MaxRows) cancel = true;
        } catch (const std::exception&) {
        }
    };
    // Goes through the virtual spanTableChanged, so a derived window can do more on an edit than
    // clear its results.
    connect(grid_, &ui::DataGrid::changed, this, [this] { spanTableChanged(); });
    connect(grid_, &ui::DataGrid::lostFocus, this, [this] { tryStep([this] { DBGrid_LostFocus(); }); });
    addTabStop(grid_);
    place(addLabel("注:结束杆号对应参数不参与计算", "Label注"), left, top + height + 60, width, 300);

    cmd导入_ = new QPushButton("导入档距高差...", this);
    cmd导入_->setObjectName("Cmd_导入");
    // The buttons start below the note: a gap of 60, the note's 300 and another 60 make 420. With
    // a width of 4800 each button is (4800 - 120) / 2 = 2340 wide, and the second starts at left +
    // 2460, so the pair ends level with the grid.
    const int buttonTop = top + height + 420, buttonWidth = (width - 120) / 2;
    place(cmd导入_, left, buttonTop, buttonWidth, 420);
    connectButton(cmd导入_, [this] { Cmd_导入_Click(); });
    addTabStop(cmd导入_);
    cmdTool_ = new QPushButton("g w f σ H 换算", this);
    cmdTool_->setObjectName("Cmd_tool");
    place(cmdTool_, left + buttonWidth + 120, buttonTop, buttonWidth, 420);
    connectButton(cmdTool_, [this] { Cmd_tool_Click(); });
    addTabStop(cmdTool_);

    // The work table of this window, emptied as it loads.
    tryStep([&] {
        // The grid is bound first and the table emptied after it, so the refresh in the next step
        // is what makes the grid show the emptied table.
        grid_->bind(state_.DocumentDatabase.get(), WorkTable);
        emptyWorkTable();
    });
    tryStep([&] {
        grid_->refresh();
        setColumnWidthTwips(grid_->horizontalHeader(), 0, 900);
        setColumnWidthTwips(grid_->horizontalHeader(), 1, 1100);
    });
}

ChoiceList* LengthAdjustmentWindow::buildWireChoice(QWidget* parent, int left, int top, int width) {
    // The chosen entry is passed as text to WireFieldsOf, so a renamed entry here has to be
    // matched there.
    combo对象_ = addChoiceList("Combo对象", {"地线", "左导线", "中导线", "右导线"}, [this] { Combo对象_Click(); });
    placeIn(parent, combo对象_, left, top, width, 345);
    return combo对象_;
}

void LengthAdjustmentWindow::buildDesignTables(int left, int top) {
    auto input = [this](const QString& name) { return addInput(name, 10); };
    auto label = [this](const QString& text) {
        QLabel* l = addLabel(text);
        // Plain text stops QLabel from guessing at rich text, so a character such as "<" in a
        // caption is shown as it is.
        l->setTextFormat(Qt::PlainText);
        return l;
    };
    stress_ = BuildDesignTableFrame(this, true, left, top, input, label);
    sag_ = BuildDesignTableFrame(this, false, left, top, input, label);
    // Both frames get the addresses of the same two members, so the spans are held once for the
    // window, whichever frame is in use.
    ShareTableSpans(stress_, sag_, &TableSmallSpan, &TableLargeSpan, [this] { Clear(); });
    // Until the common line data name a kind, neither frame is shown.
    stress_.frame->hide();
    sag_.frame->hide();
}

void LengthAdjustmentWindow::buildBackButton(int left, int top) {
    cmd上一步_ = new QPushButton("<< 上一步", this);
    cmd上一步_->setObjectName("Cmd上一步");
    place(cmd上一步_, left, top, 2400, 420);
    connectButton(cmd上一步_, [this] { Cmd上一步_Click(); });
    addTrailingTabStop(cmd上一步_);
}

// Without a database or a record, Site keeps the values it had and both frames stay hidden. With
// an empty table the recordset is still kept, which is why Combo对象_Click tests the record count as
// well as the pointer.
void LengthAdjustmentWindow::readCommonData() {
    if (!state_.DocumentDatabase) return;
    CommonDataRecordset = state_.DocumentDatabase->openRecordset("基本资料");
    db::Recordset& rs = *CommonDataRecordset;
    if (rs.recordCount() == 0) return;
    rs.moveFirst();
    const std::pair<const char*, int*> wholes[] = {
        {"现场最低温度(℃)", &Site.minTemp}, {"降温补偿度数(℃)", &Site.cooling}, {"温度间隔(℃)", &Site.step},
        {"计算次数", &Site.count},          {"较低温度(℃)", &Site.tableLow},    {"较高温度(℃)", &Site.tableHigh},
    };
    // Each field is read in a step of its own, so the six readings do not depend on one another.
    for (const auto& [field, target] : wholes)
        tryStep([&] { *target = la::WholeNumber(NumberOrZero(fieldText(rs, QString::fromUtf8(field)))); });
    tryStep([&] { Site.kind = s8(fieldText(rs, "设计院提供资料")); });
    // A window without design tables has not filled stress_ and sag_, so their boxes must not be
    // touched.
    if (!layer_.designTables) return;
    tryStep([&] {
        // Any kind but these two leaves both frames hidden. Otherwise only the frame in use gets
        // the two temperatures, and exactly one of the frames is shown.
        const bool stress = Site.kind == "应力表";
        if (!stress && Site.kind != "弛度表") return;
        const DesignTableFrame& f = stress ? stress_ : sag_;
        f.lowTemperature->setText(QString::number(Site.tableLow));
        f.highTemperature->setText(QString::number(Site.tableHigh));
        stress_.frame->setVisible(stress);
        sag_.frame->setVisible(!stress);
    });
}

QGroupBox* LengthAdjustmentWindow::addFrame(const QString& title, const QString& name, int left, int top, int width,
                                            int height) {
    auto* f = new QGroupBox(title, this);
    f->setObjectName(name);
    place(f, left, top, width, height);
    return f;
}

QLabel* LengthAdjustmentWindow::addCaption(QWidget* parent, const QString& text, int left, int top, int width) {
    QLabel* l = addLabel(text);
    placeIn(parent, l, left, top, width, 300);
    return l;
}

void LengthAdjustmentWindow::placeOn(QWidget* parent, QWidget* w, int left, int top, int width) {
    placeIn(parent, w, left, top, width, 345);
}

QLineEdit* LengthAdjustmentWindow::buildRulingSpanRow(int left, int top, const QString& label3, const QColor& grey) {
    label代表档距_ = addLabel("请根据代表档距(m):", "Label代表档距");
    place(label代表档距_, left, top + 45, 2000, 300);
    text代表档距_ = new QLineEdit(this);
    text代表档距_->setObjectName("Text代表档距");
    text代表档距_->setReadOnly(true);
    // Read-only alone would still let the box take the focus; NoFocus also keeps it out of
    // clicking and tabbing.
    text代表档距_->setFocusPolicy(Qt::NoFocus);
    QPalette p = text代表档距_->palette();
    p.setColor(QPalette::Base, grey);
    text代表档距_->setPalette(p);
    place(text代表档距_, left + 2040, top, 1400, 345);
    label代表档距3_ = addLabel(label3, "Label代表档距3");
    place(label代表档距3_, left, top + 465, 3000, 300);
    // Called last because showRulingSpanRow uses all three widgets, which have to exist by then.
    showRulingSpanRow(false);
    return text代表档距_;
}

void LengthAdjustmentWindow::showRulingSpanRow(bool on) {
    label代表档距_->setVisible(on);
    text代表档距_->setVisible(on);
    label代表档距3_->setVisible(on);
}

// With a kind that has no frame, only the row and the button caption change. hideRulingSpanStep
// undoes each of these changes, so a change to one method needs its counterpart in the other.
void LengthAdjustmentWindow::showRulingSpanStep(const QString& text) {
    text代表档距_->setText(text);
    showRulingSpanRow(true);
    if (QGroupBox* f = designFrame()) f->show();
    calculateButton()->setText("进行计算");
}

void LengthAdjustmentWindow::hideRulingSpanStep() {
    showRulingSpanRow(false);
    text代表档距_->clear();
    if (QGroupBox* f = designFrame()) f->hide();
    calculateButton()->setText("下一步");
}

QTreeWidget* LengthAdjustmentWindow::buildResultList(int left, int top, int width, int height) {
    list1_ = new QTreeWidget(this);
    list1_->setObjectName("List1");
    list1_->setRootIsDecorated(false);
    list1_->setUniformRowHeights(true);
    list1_->setFocusPolicy(Qt::ClickFocus);
    // A QTreeWidget starts with one column; zero leaves the list blank until a calculation sets
    // its own.
    list1_->setColumnCount(0);
    list1_->header()->setStretchLastSection(false);
    list1_->header()->setSectionsMovable(false);
    place(list1_, left, top, width, height);
    return list1_;
}

void LengthAdjustmentWindow::clearResultList() {
    if (!list1_) return;
    // clear() removes the rows but keeps the header, so the column count has to be reset
    // separately.
    list1_->clear();
    list1_->setColumnCount(0);
}

QGroupBox* LengthAdjustmentWindow::designFrame() const {
    if (Site.kind == "应力表") return stress_.frame;
    if (Site.kind == "弛度表") return sag_.frame;
    return nullptr;
}

// ---- handlers -----------------------------------------------------------------------------------

void LengthAdjustmentWindow::Combo对象_Click() {
    // Covers both a missing database and an empty table, and leaves the last wire constants in
    // place.
    if (!CommonDataRecordset || CommonDataRecordset->recordCount() == 0) return;
    db::Recordset& rs = *CommonDataRecordset;
    const la::WireFields f = la::WireFieldsOf(s8(combo对象_->chosenText()));
    tryStep([&] { WireData.weight = NumberOrZero(fieldText(rs, q(f.weight))); });
    tryStep([&] { WireData.area = NumberOrZero(fieldText(rs, q(f.area))); });
    tryStep([&] { WireData.modulus = NumberOrZero(fieldText(rs, q(f.modulus))); });
}

void LengthAdjustmentWindow::emptyWorkTable() {
    if (state_.DocumentDatabase) common::EmptyWorkTable(*state_.DocumentDatabase, WorkTable);
}

void LengthAdjustmentWindow::DBGrid_LostFocus() {
    // Normalising may have changed rows before it failed, so the grid is refreshed on both paths.
    // The exception is passed on because selectSection uses this method as a step of the
    // calculation, which has to learn of the failure; the focus-loss connection wraps the call in
    // tryStep instead.
    try {
        if (state_.DocumentDatabase) la::NormaliseWorkTable(*state_.DocumentDatabase, la::WorkTable);
    } catch (const std::exception&) {
        grid_->refresh();
        throw;
    }
    grid_->refresh();
}

// The run replaces the work table in one transaction; the window goes back to its start (the
// results and anything measured on the old spans are gone), also when the poles stay the same.
// A run longer than the grid holds is refused whole.
void LengthAdjustmentWindow::Cmd_导入_Click() {
    std::vector<SpanRunRow> run;
    QString first, last;
    try {
        run = ShowSpanTableAndReadRun(this, state_, main_);
        // An empty run ends the import without a message. The test must stay before front() and
        // back(), which are undefined on an empty vector.
        if (run.empty()) return;
        first = SpanRunText(run.front().towerNo);
        last = SpanRunText(run.back().towerNo);
    } catch (...) {
        showMessage(this, " 数据有误,无法打开导入窗口。 ", QString(), Style::Plain);
        return;
    }
    // Checked before the work table is touched, so a refused run leaves the old spans, poles and
    // results as they were.
    if (RefuseOverlongRun(this, run.size(), la::MaxRows)) return;
    try {
        ReplaceWorkTableByRun(*state_.DocumentDatabase, run, la::WorkTable);
    } catch (...) {
        // The grid is read again from the table after a failed replacement too, and the method
        // returns before the poles or results are changed.
        tryStep([&] { grid_->refresh(); });
        showMessage(this, " 数据有误,无法打开导入窗口。 ", QString(), Style::Plain);
        return;
    }
    tryStep([&] { grid_->refresh(); });
    // The poles are set first, so whatever spanTableChanged does in a derived window already sees
    // the ends of the new run.
    importedPoles(first, last);
    spanTableChanged();
}

void LengthAdjustmentWindow::Cmd_tool_Click() { ShowFsigmaTool(this, state_, main_); }

void LengthAdjustmentWindow::Cmd上一步_Click() { showCommonDataAgain(); }

// Qt also sends this event when a hidden window is shown again, so the grid follows changes made
// to the work table in the meantime.
void LengthAdjustmentWindow::showEvent(QShowEvent* event) {
    CalcWindow::showEvent(event);
    if (grid_) tryStep([&] { ShowWorkTableFromItsStart(grid_); });
}

void LengthAdjustmentWindow::unloadOwn() {
    // A window without the span grid leaves the work table alone. After the reset below,
    // Combo对象_Click stops at its null test.
    if (grid_) tryStep([&] { emptyWorkTable(); });
    if (CommonDataRecordset) tryStep([&] { CommonDataRecordset->close(); });
    CommonDataRecordset.reset();
}

// ---- helpers ----------------------------------------------------------------------------------------

la::DesignTable LengthAdjustmentWindow::designTable() const {
    la::DesignTable t;
    t.kind = Site.kind;
    t.smallSpan = TableSmallSpan;
    t.largeSpan = TableLargeSpan;
    // For a kind without a frame, the result holds the kind and the two spans kept as members, and
    // the four remaining values stay at their defaults.
    const DesignTableFrame* f = Site.kind == "弛度表" ? &sag_ : Site.kind == "应力表" ? &stress_ : nullptr;
    if (f && f->boxes[0]) {
        // Read again from the texts: a value that overflows fails the calculation.
        auto value = [&](int i) { return common::LeadingNumber(s8(f->boxes[i]->text())); };
        // The indexes follow the box order given at TableField: 0 and 1 are the small and large
        // span, 2 and 3 the values at the higher temperature, 4 and 5 those at the lower one.
        t.smallSpan = value(0);
        t.largeSpan = value(1);
        t.smallHigh = value(2);
        t.largeHigh = value(3);
        t.smallLow = value(4);
        t.largeLow = value(5);
    }
    return t;
}

void LengthAdjustmentWindow::refuse(const la::Failure& f) {
    if (f.focus == la::GridName && grid_) {
        // Failure rows count from 1, and 0 means no row. Row 3 with column -1 selects grid row 2
        // in the current column, or column 0 if the grid has no current one. A row beyond the
        // grid's count moves nothing, but the message still appears.
        if (f.row > 0 && f.row <= grid_->rowCount())
            grid_->setCurrentCell(f.row - 1, f.column >= 0 ? f.column : std::max(0, grid_->currentColumn()));
        fail(q(f.message), q(f.title), f.style, grid_);
        return;
    }
    showFailure(f);
}

std::optional<la::Section> LengthAdjustmentWindow::selectSection(const la::SectionRules& rules, const la::PoleBox& start,
                                                                 std::span<const la::EndPole> ends) {
    // Thrown rather than returned as nullopt, because nullopt tells the caller that a failure has
    // already been shown.
    if (!state_.DocumentDatabase) throw std::runtime_error("no document");
    db::Database& database = *state_.DocumentDatabase;
    // The source holds two callbacks instead of rows, so reading can take place after normalising.
    // They capture local references and must not be kept beyond this call.
    const la::SpanSource source{[&] { return la::ReadSpanRows(database); }, [this] { DBGrid_LostFocus(); }};
    la::SectionOutcome out = la::SelectTensionSection(rules, start, ends, source);
    if (out.failure) {
        refuse(*out.failure);
        return std::nullopt;
    }
    return out.section;
}

void LengthAdjustmentWindow::prefillSpanTable(db::Recordset& rs) {
    if (!state_.DocumentDatabase) return;
    // Builds the name from the same key and table as saveMore, with the record's number, so it
    // finds the table stored with that record. An empty name copies nothing.
    tryStep([&] {
        const std::string name =
            common::AttachedTableName(layer_.key, WorkTable, static_cast<long>(NumberOrZero(fieldText(rs, "序号"))));
        if (!name.empty()) common::CopyTableRows(*state_.DocumentDatabase, name, WorkTable);
    });
    if (grid_) tryStep([&] { grid_->refresh(); });
}

void LengthAdjustmentWindow::prefillDesignTable(db::Recordset& rs) {
    // Goes by the kind in the present common data, not by what the record holds, so readCommonData
    // must have run. A record saved with "弛度表" has Null in its stress fields, and those are the
    // ones read if the kind is now "应力表".
    const bool stress = Site.kind == "应力表";
    if (!stress && Site.kind != "弛度表") return;
    const DesignTableFrame& f = stress ? stress_ : sag_;
    for (const TableField& field : stress ? StressFields : SagFields)
        tryStep([&] { f.boxes[field.box]->setText(fieldText(rs, QString::fromUtf8(field.name))); });
}

void LengthAdjustmentWindow::writeDesignTable(db::Recordset& rs) {
    const bool stress = Site.kind == "应力表";
    if (!stress && Site.kind != "弛度表") return;
    const DesignTableFrame& f = stress ? stress_ : sag_;
    for (const TableField& field : stress ? StressFields : SagFields)
        putText(rs, QString::fromUtf8(field.name), f.boxes[field.box]->text());
    // Clearing the other family keeps one record from holding both tables: with "应力表" the six
    // stress fields get the box texts and the six sag fields become Null. For an unknown kind the
    // method returns earlier and leaves all twelve untouched.
    for (const TableField& field : stress ? SagFields : StressFields) putNull(rs, QString::fromUtf8(field.name));
}

void LengthAdjustmentWindow::writeDesignTableNull(db::Recordset& rs) {
    for (const auto* family : {&StressFields, &SagFields})
        for (const TableField& field : *family) putNull(rs, QString::fromUtf8(field.name));
}

// The record's copy of the span table, inside the save's transaction: the record and its
// attached table are stored together or not at all.
void LengthAdjustmentWindow::saveMore(db::Database& database, std::int32_t sequenceNo) {
    // Without the span grid the window has no spans of its own to attach.
    if (!layer_.spanGrid) return;
    const std::string name = common::AttachedTableName(layer_.key, WorkTable, sequenceNo);
    // The copy needs its target, so the table is created first, with the work table as its
    // pattern.
    common::CreateTableLike(database, WorkTable, name);
    common::CopyTableRows(database, WorkTable, name);
}

}  // namespace kesta::calc::l
