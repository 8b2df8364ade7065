/*
 * Runs a form whose button works in two steps: the first press finds the ruling span of the
 * tension section, the second the tightening stresses and temperature limits. Text代表档距段 doubles as
 * the state: while it is empty validate performs step 1, and once it is filled validate checks
 * step 2 and lets compute go ahead. Edits of towers, spans or stage count go through
 * ClearToFirstStep, because members_ keeps the ruling spans between presses. The grid's rows live
 * in the work table 档距, which an import or a stored record refills and saveMore copies for the
 * record.
 */
#include "calc/l/sectional_tightening_window.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "calc/framework/list_columns.h"
#include "calc/framework/span_run_import.h"
#include "calc/l/l_windows.h"
#include "calc/l/length_adjustment_window.h"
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

namespace st = sectional_tightening;

namespace {

const char* const WorkTable = "档距";
// Part of the name of each record's attached span table. saveMore and prefill both build the name
// from it, so a changed value would leave the tables of stored records unfound.
const char* const Key = "J2";

// Column layout of the three frames (twips, inside the frame): the row captions, then one
// column per stage (and the section end), 1170 apart.
constexpr int CaptionLeft = 150;
constexpr int CaptionWidth = 1800;
constexpr int ColumnLeft = 2000;
constexpr int ColumnPitch = 1170;
constexpr int BoxWidth = 1020;
constexpr int BoxHeight = 345;
// The fourth column, k = 3, starts at 2000 + 3 · 1170 = 5510 and its box ends at 6530, inside the
// frame width of 6680. A larger pitch or box has to keep within that width.
int column(int k) { return ColumnLeft + k * ColumnPitch; }  // k = 0, 1, 2, 3

WindowSpec tighteningSpec() {
    WindowSpec s;
    s.name = "FormJ2";
    s.designCaption = "耐张段内分段紧线施工计算";
    s.helpContextId = 1110;
    s.widthTwips = 13760;
    s.heightTwips = 8580;
    s.hasTrace = true;
    return s;
}

// The numeric value of a text as the window reads it; an overflowing text reads as 0, as the
// skeleton's input boxes do.
double number(const QString& text) {
    // A coefficient that overflows while it is being typed therefore raises no error here; it
    // becomes 0, and CommonChecks then asks for it as a missing entry.
    try {
        return common::LeadingNumber(s8(text));
    } catch (const common::ArithmeticError&) {
        return 0;
    }
}

// A whole number as a 16-bit conversion rounds it (half to the even neighbour); beyond the
// range it fails.
int wholeNumber(double v) {
    // In the default rounding mode 2.5 becomes 2 and 3.5 becomes 4. The isfinite test is needed
    // because a NaN compares false with both limits and would otherwise reach the cast.
    const double r = std::nearbyint(v);
    if (!std::isfinite(r) || r < std::numeric_limits<std::int16_t>::min() || r > std::numeric_limits<std::int16_t>::max())
        throw common::ArithmeticError(common::ArithmeticError::Kind::Overflow, "Overflow");
    return static_cast<int>(r);
}

QString valueText(const db::Value& v) { return v.isNull() ? QString() : q(v.toText()); }

}  // namespace

SectionalTighteningWindow::SectionalTighteningWindow(AppState& state, MainWindowLink& main)
    : CalcWindow(state, main, tighteningSpec()) {}

SectionalTighteningWindow::~SectionalTighteningWindow() = default;

// ---- set-up -----------------------------------------------------------------------------------

void SectionalTighteningWindow::setupOwn() {
    // The controls have to exist before the grid can be bound, and ClearToFirstStep comes at the
    // end of the set-up because it works on the boxes, the stress frame and the button.
    buildControls();
    // The span grid over the work table, emptied for this window.
    tryStep([&] {
        grid_->bind(state_.DocumentDatabase.get(), WorkTable);
        emptyWorkTable();
    });
    tryStep([&] {
        grid_->refresh();
        // 杆号 and 档距(m) narrow, the height difference takes the rest.
        setColumnWidthTwips(grid_->horizontalHeader(), 0, 900);
        setColumnWidthTwips(grid_->horizontalHeader(), 1, 1100);
    });
    // The common line data, kept open while the window lives.
    tryStep([&] {
        if (!state_.DocumentDatabase) return;
        CommonDataRecordset = state_.DocumentDatabase->openRecordset("基本资料");
        // The cursor stays on the first record from here on; Combo对象_Click reads its fields from
        // the current record without moving.
        if (CommonDataRecordset->recordCount() > 0) CommonDataRecordset->moveFirst();
    });
    ClearToFirstStep();
}

void SectionalTighteningWindow::buildControls() {
    auto inside = [this](QWidget* parent, QWidget* w, int left, int top, int width, int height) {
        // Qt moves a widget to the origin of its new parent, so the parent is set first and the
        // placement follows. The coordinates then count from the frame, not from the window.
        w->setParent(parent);
        place(w, left, top, width, height);
    };
    auto caption = [this](const QString& text, const QString& name = QString()) {
        QLabel* l = addLabel(text, name);
        return l;
    };
    auto heading = [&](const QString& text, const QString& name) {
        QLabel* l = caption(text, name);
        l->setAlignment(Qt::AlignCenter);
        return l;
    };
    auto frame = [this](const QString& title, const QString& name, int left, int top, int width, int height) {
        auto* f = new QGroupBox(title, this);
        f->setObjectName(name);
        place(f, left, top, width, height);
        return f;
    };
    // The headings of the three stages over their columns; returns the third's.
    auto stageHeadings = [&](QGroupBox* f, const char* const (&headings)[3][2], int top) {
        QLabel* third = nullptr;
        for (int k = 0; k < 3; ++k) {
            QLabel* h = heading(headings[k][0], headings[k][1]);
            inside(f, h, column(k), top, BoxWidth, 300);
            // The third heading is handed back because applyStageLayout hides it together with the
            // other controls of the third stage.
            if (k == 2) third = h;
        }
        return third;
    };
    // One input box per stage, "<prefix>1" … "<prefix>3", in their columns.
    auto stageInputs = [&](InputBox* (&boxes)[3], const QString& prefix, bool isSigned, QGroupBox* f, int top) {
        for (int k = 0; k < 3; ++k) {
            // The resulting object names, such as Text应力段2, are the ones the checks return as the
            // focus of a Failure. A changed prefix has to be changed there too, or the failure
            // points to no control.
            boxes[k] = addInput(prefix + QString::number(k + 1), 0, isSigned);
            inside(f, boxes[k], column(k), top, BoxWidth, BoxHeight);
        }
    };

    // ---- left: the wire, the start tower, the stages, the span table ------------------------
    const int controlLeft = 2400, controlWidth = 1920;
    place(caption("张紧对象:", "Label对象"), 120, 165, 2100, 300);
    combo对象_ = addChoiceList("Combo对象", {"地线", "导线"}, [this] { Combo对象_Click(); });
    place(combo对象_, controlLeft, 120, controlWidth, BoxHeight);

    place(caption("架空线线膨胀系数(1/℃):", "Label膨胀"), 120, 585, 2150, 300);
    combo膨胀_ = new QComboBox(this);
    combo膨胀_->setObjectName("Combo膨胀");
    combo膨胀_->setEditable(true);
    // Typed coefficients are accepted but not added to the list. The box is emptied before its
    // signals are connected, so building the window does not run Combo膨胀_Change.
    combo膨胀_->setInsertPolicy(QComboBox::NoInsert);
    combo膨胀_->addItems({"0.00015", "0.00016", "0.00017", "0.00018", "0.00019", "0.00020", "0.00021"});
    combo膨胀_->setCurrentIndex(-1);
    combo膨胀_->clearEditText();
    place(combo膨胀_, controlLeft, 540, controlWidth, BoxHeight);
    connect(combo膨胀_, &QComboBox::editTextChanged, this, [this] { Combo膨胀_Change(); });
    // Picking a list entry can raise both signals. The handler only clears the results and reads
    // the text again, so running twice ends in the same state.
    connect(combo膨胀_, qOverload<int>(&QComboBox::activated), this, [this](int) { Combo膨胀_Change(); });
    addTabStop(combo膨胀_);

    place(caption("开始杆号:", "Label开始"), 120, 1005, 2100, 300);
    text开始杆号_ = addInput("Text开始杆号", 0);
    place(text开始杆号_, controlLeft, 960, controlWidth, BoxHeight);

    place(caption("紧线次数:", "Label段数"), 120, 1425, 2100, 300);
    // The button ids start at 1: id 1 carries the text 2 and id 2 the text 3. Option_段数_Click
    // reads the stage count from that text, so the labels are data and have to stay numbers.
    option段数_ = addOptions("Option_段数", {"2", "3"}, [this](int i) { Option_段数_Click(i); });
    place(option段数_->button(1), controlLeft, 1380, 700, BoxHeight);
    place(option段数_->button(2), controlLeft + 780, 1380, 700, BoxHeight);

    grid_ = new ui::DataGrid(this);
    grid_->setObjectName("DBGrid");
    grid_->setCaption("与下一杆之间的档距及高差表");
    place(grid_, 120, 1860, 4200, 5520);
    grid_->beforeInsert = [this](bool& cancel) {
        // At most 100 rows are typed in.
        try {
            // With 100 rows present a further one is refused, in line with MaxRows. When the count
            // cannot be read the row is let in, and CommonChecks still stops a calculation with
            // more rows than that.
            if (state_.DocumentDatabase && state_.DocumentDatabase->rowCount(WorkTable) > 99) cancel = true;
        } catch (const std::exception&) {
        }
    };
    // The ruling spans in members_ belong to the rows as they were, so an edited grid has to lead
    // back to step 1.
    connect(grid_, &ui::DataGrid::changed, this, [this] { ClearToFirstStep(); });
    connect(grid_, &ui::DataGrid::lostFocus, this, [this] { tryStep([this] { DBGrid_LostFocus(); }); });
    addTabStop(grid_);
    QLabel* note = caption("注:最末杆号对应参数不参与计算", "Label8");
    place(note, 120, 7440, 4200, 300);

    cmd导入_ = new QPushButton("导入档距高差...", this);
    cmd导入_->setObjectName("Cmd_导入");
    place(cmd导入_, 120, 7860, 2040, 420);
    connectButton(cmd导入_, [this] { Cmd_导入_Click(); });
    addTabStop(cmd导入_);
    cmdTool_ = new QPushButton("g w f σ H 换算", this);
    cmdTool_->setObjectName("Cmd_tool");
    place(cmdTool_, 2280, 7860, 2040, 420);
    connectButton(cmdTool_, [this] { Cmd_tool_Click(); });
    addTabStop(cmdTool_);

    // ---- middle: the stage ends, the design stresses, the results ---------------------------------
    const int frameLeft = 4440, frameWidth = 6680;
    frame2_ = frame("紧线区间", "Frame2", frameLeft, 120, frameWidth, 1380);
    const char* const endHeadings[3][2] = {{"第一次", "Label段1"}, {"第二次", "Label段2"}, {"第三次", "Label段3"}};
    label段3_ = stageHeadings(frame2_, endHeadings, 390);
    inside(frame2_, heading("耐张段", "Label6"), column(3), 390, BoxWidth, 300);
    inside(frame2_, caption("结束杆号:"), CaptionLeft, 825, CaptionWidth, 300);
    stageInputs(text结束杆号_, "Text结束杆号", false, frame2_, 780);
    text结束杆号段_ = addInput("Text结束杆号段", 0);
    inside(frame2_, text结束杆号段_, column(3), 780, BoxWidth, BoxHeight);
    // The tower numbers send the window back to its first step.
    for (InputBox* tower : {text开始杆号_, text结束杆号_[0], text结束杆号_[1], text结束杆号_[2], text结束杆号段_})
        tower->onChange = [this] { ClearToFirstStep(); };

    frame3_ = frame("应力表实查参数(根据耐张段代表档距)", "Frame3", frameLeft, 1680, frameWidth, 2400);
    inside(frame3_, caption("耐张段代表档距(m):"), CaptionLeft, 545, CaptionWidth, 300);
    text代表档距段_ = new QLineEdit(frame3_);
    text代表档距段_->setObjectName("Text代表档距段");
    // Read-only and out of reach of the focus, because validate decides by this box's text which
    // step a press performs; its content may come only from the code.
    text代表档距段_->setReadOnly(true);
    text代表档距段_->setFocusPolicy(Qt::NoFocus);
    inside(frame3_, text代表档距段_, column(0), 500, 2190, BoxHeight);
    inside(frame3_, caption("预计紧线温度(℃):"), CaptionLeft, 1245, CaptionWidth, 300);
    stageInputs(text温度_, "Text温度", false, frame3_, 1200);
    inside(frame3_, caption("设计水平应力(MPa):"), CaptionLeft, 1945, CaptionWidth, 300);
    stageInputs(text应力段_, "Text应力段", true, frame3_, 1900);

    frame1_ = frame("计算结果", "Frame1", frameLeft, 4260, frameWidth, 3120);
    const char* const resultHeadings[3][2] = {{"第一次", "Label次1"}, {"第二次", "Label次2"}, {"第三次", "Label次3"}};
    label次3_ = stageHeadings(frame1_, resultHeadings, 450);
    inside(frame1_, caption("紧线应力(MPa):"), CaptionLeft, 1045, CaptionWidth, 300);
    for (int k = 0; k < 3; ++k) {
        text紧线应力_[k] = addResult(QStringLiteral("Text紧线应力%1").arg(k + 1));
        inside(frame1_, text紧线应力_[k], column(k), 1000, BoxWidth, BoxHeight);
    }
    inside(frame1_, caption("最高紧线温度(℃):"), CaptionLeft, 1845, CaptionWidth, 300);
    inside(frame1_, caption("最低紧线温度(℃):"), CaptionLeft, 2645, CaptionWidth, 300);
    for (int k = 0; k < 2; ++k) {
        // Only the last stage has temperature limits, so stage 1 has no boxes for them. Index 0 is
        // the box under the second stage and index 1 the one under the third, which showStep2,
        // writeFields and prefill rely on.
        text高温_[k] = addResult(QStringLiteral("Text高温%1").arg(k + 2));
        inside(frame1_, text高温_[k], column(k + 1), 1800, BoxWidth, BoxHeight);
        text低温_[k] = addResult(QStringLiteral("Text低温%1").arg(k + 2));
        inside(frame1_, text低温_[k], column(k + 1), 2600, BoxWidth, BoxHeight);
    }

    // ---- right: the identifier, the commands, the way back -----------------------------------
    placeCommands(11240, 120);
    place(commandPanel(), 11240, 720, 2400, 4200);
    cmd上一步_ = new QPushButton("<< 上一步", this);
    cmd上一步_->setObjectName("Cmd上一步");
    place(cmd上一步_, 11240, 5040, 2400, 420);
    connectButton(cmd上一步_, [this] { Cmd上一步_Click(); });
    addTrailingTabStop(cmd上一步_);
}

void SectionalTighteningWindow::applyStageLayout() {
    const bool three = StageCount == 3;
    // The controls of the third stage are hidden, not emptied, so code that reads these boxes has
    // to test StageCount first.
    for (QWidget* w : std::initializer_list<QWidget*>{label段3_, text结束杆号_[2], text温度_[2], text应力段_[2], label次3_,
                                                      text紧线应力_[2], text高温_[1], text低温_[1]})
        w->setVisible(three);
    // The limits belong to the last stage, so the pair under the second stage is shown only when
    // there are two.
    text高温_[0]->setVisible(!three);
    text低温_[0]->setVisible(!three);
    const QRect g = text代表档距段_->geometry();
    // The box covers the columns in use: 1170 + 1020 = 2190 for two stages and 2 · 1170 + 1020 =
    // 3360 for three.
    text代表档距段_->setGeometry(g.x(), g.y(), px(three ? 3360 : 2190), g.height());
}

// ---- handlers -----------------------------------------------------------------------------------

void SectionalTighteningWindow::ClearToFirstStep() {
    Clear();
    // Handlers that call this method are connected in buildControls before this box and the frame
    // are created, hence the null tests. Emptying the box is what makes the next press perform
    // step 1 again.
    if (text代表档距段_) text代表档距段_->clear();
    if (frame3_) frame3_->hide();
    enableSave(false);
    calculateButton()->setText("下一步");
}

void SectionalTighteningWindow::Option_段数_Click(int index) {
    ClearToFirstStep();
    // Has to be set before applyStageLayout, which decides by StageCount what is shown.
    StageCount = wholeNumber(number(option段数_->button(index)->text()));
    applyStageLayout();
}

void SectionalTighteningWindow::Combo对象_Click() {
    // Without a record of common line data the wire values stay as they are, whatever kind is
    // chosen.
    if (!CommonDataRecordset || CommonDataRecordset->recordCount() == 0) return;
    db::Recordset& rs = *CommonDataRecordset;
    // The kind is the beginning of the field names, so 地线 leads to 地线截面积(mm2). A choice other than
    // 地线, an empty one included, reads the fields of 导线.
    const QString kind = combo对象_->chosenText() == "地线" ? "地线" : "导线";
    // A value that cannot be read leaves what the window had.
    tryStep([&] { WireTypeName = fieldText(rs, kind + "型号"); });
    tryStep([&] { WireWeight = number(fieldText(rs, kind + "每米自重(N)")); });
    tryStep([&] { WireArea = number(fieldText(rs, kind + "截面积(mm2)")); });
    tryStep([&] { WireModulus = number(fieldText(rs, kind + "弹性模量(MPa)")); });
}

void SectionalTighteningWindow::Combo膨胀_Change() {
    // Only the results are dropped. The ruling spans do not depend on the coefficient, so the
    // first step stays valid and the next press can go straight to step 2.
    Clear();
    ExpansionCoefficient = number(combo膨胀_->currentText());
}

bool SectionalTighteningWindow::eventFilter(QObject* watched, QEvent* event) {
    // The expansion coefficient box: the input colours, and FormatMagnitude on leaving.
    // (The combo box takes the focus for its line edit.)
    if (combo膨胀_ && watched == combo膨胀_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        QLineEdit* box = combo膨胀_->lineEdit();
        const bool in = event->type() == QEvent::FocusIn;
        QPalette p = box->palette();
        p.setColor(QPalette::Base, qApp->palette().color(in ? QPalette::ToolTipBase : QPalette::Base));
        box->setPalette(p);
        if (!in) {
            const QString normal = q(common::FormatMagnitude(s8(box->text())));
            // A text already in normal form is left alone. A rewritten one raises editTextChanged,
            // so Combo膨胀_Change reads the coefficient again and clears the results.
            if (normal != box->text()) combo膨胀_->setEditText(normal);
        }
    }
    return CalcWindow::eventFilter(watched, event);
}

void SectionalTighteningWindow::emptyWorkTable() {
    if (state_.DocumentDatabase) common::EmptyWorkTable(*state_.DocumentDatabase, WorkTable);
}

void SectionalTighteningWindow::DBGrid_LostFocus() {
    try {
        // The grid is refreshed on success and on failure alike, so it shows what the table really
        // holds after an attempt that stopped halfway. The exception is passed on: the focus
        // handler runs this inside tryStep, while validate lets it end the press.
        if (state_.DocumentDatabase) length_adjustment::NormaliseWorkTable(*state_.DocumentDatabase, WorkTable);
    } catch (const std::exception&) {
        grid_->refresh();
        throw;
    }
    grid_->refresh();
}

std::vector<st::SpanRow> SectionalTighteningWindow::readSpanRows() const {
    // No database gives no rows, and CommonChecks answers an empty list by asking for entries in
    // the span table.
    if (!state_.DocumentDatabase) return {};
    return length_adjustment::ReadSpanRows(*state_.DocumentDatabase, WorkTable);
}

void SectionalTighteningWindow::Cmd_导入_Click() {
    // Marks the point from which the old table is being replaced. A failure before it leaves the
    // window in its current step; after it the old ruling span may no longer stand, so the handler
    // below clears it.
    bool touched = false;
    try {
        const std::vector<SpanRunRow> run = ShowSpanTableAndReadRun(this, state_, main_);
        // An empty run returns before anything has been changed, so the table, the start tower and
        // the results all remain.
        if (run.empty()) return;
        touched = true;
        // The old rows have to go first, because AppendSpanRun adds to the table; leftovers would
        // mix with the import and could repeat a tower number, which CommonChecks refuses.
        emptyWorkTable();
        text开始杆号_->setText(valueText(run.front().towerNo));
        AppendSpanRun(*state_.DocumentDatabase, run, WorkTable);
        grid_->refresh();
        // A new span table: the ruling span and the results of the old one are gone, also when
        // the start tower stayed the same.
        ClearToFirstStep();
    } catch (...) {
        tryStep([&] { grid_->refresh(); });
        if (touched) ClearToFirstStep();
        showMessage(this, " 数据有误,无法打开导入窗口。 ", QString(), Style::Plain);
    }
}

void SectionalTighteningWindow::Cmd_tool_Click() { ShowFsigmaTool(this, state_, main_); }

void SectionalTighteningWindow::Cmd上一步_Click() {
    showCommonDataAgain();
}

void SectionalTighteningWindow::showEvent(QShowEvent* event) {
    CalcWindow::showEvent(event);
    // The work table as it stands now (an import or a record may have refilled it).
    if (grid_) tryStep([&] { ShowWorkTableFromItsStart(grid_); });
}

void SectionalTighteningWindow::unloadOwn() {
    tryStep([&] { emptyWorkTable(); });
    // The recordset is closed before its pointer is released. It may be missing, since the set-up
    // opens it only when there is a document database.
    if (CommonDataRecordset) tryStep([&] { CommonDataRecordset->close(); });
    CommonDataRecordset.reset();
}

// ---- the calculation -----------------------------------------------------------------------------

bool SectionalTighteningWindow::refuse(const st::Failure& f) {
    // Each path returns false, so validate can report a failure and end the press in a single
    // statement.
    if (f.focus != st::GridName) {
        showFailure(f);
        return false;
    }
    // Failure rows count from 1 and grid rows from 0, so row 3 selects index 2. Row 0 names no row
    // and leaves the current cell alone, and the upper bound covers a grid that shows fewer rows
    // than were checked.
    if (f.row > 0 && f.row <= grid_->rowCount())
        grid_->setCurrentCell(f.row - 1, f.column >= 0 ? f.column : std::max(0, grid_->currentColumn()));
    fail(q(f.message), q(f.title), f.style, grid_);
    return false;
}

st::StressInputs SectionalTighteningWindow::stressInputs() const {
    st::StressInputs s;
    s.stageCount = StageCount;
    s.wireText = s8(combo对象_->chosenText());
    for (std::size_t k = 0; k < 3; ++k) {
        // Text that is not a number is passed on as empty, so Step2Checks reports it as missing.
        // The value alone could not show this, because 0 is also a temperature someone may enter.
        s.temperatureText[k] = text温度_[k]->holdsNumber() ? s8(text温度_[k]->text()) : std::string();
        s.temperature[k] = text温度_[k]->value();
        // The text travels beside the value because Step2 displays the last stage's design stress
        // in the form in which it was entered.
        s.stressText[k] = s8(text应力段_[k]->text());
        s.stress[k] = text应力段_[k]->value();
    }
    return s;
}

// The common checks of every press, then step 1 (the ruling spans; the press ends there) or
// the checks of step 2.
bool SectionalTighteningWindow::validate() {
    // Normalising comes before reading, so that CommonChecks receives rows without Null cells even
    // when the grid still has the focus at the moment of the press.
    DBGrid_LostFocus();
    const std::vector<st::SpanRow> rows = readSpanRows();
    st::TowerInputs in;
    in.expansionCoefficient = ExpansionCoefficient;
    in.stageCount = StageCount;
    in.startText = s8(text开始杆号_->text());
    in.end1Text = s8(text结束杆号_[0]->text());
    in.end2Text = s8(text结束杆号_[1]->text());
    in.end3Text = s8(text结束杆号_[2]->text());
    in.sectionEndText = s8(text结束杆号段_->text());
    // The values are what CommonChecks compares with the table; the texts above are used only in
    // its messages about towers that are not found.
    in.start = text开始杆号_->value();
    in.end1 = text结束杆号_[0]->value();
    in.end2 = text结束杆号_[1]->value();
    in.end3 = text结束杆号_[2]->value();
    in.sectionEnd = text结束杆号段_->value();
    // Reloads the spans and height differences into members_ on each press that passes. The ruling
    // spans and angles from the first step are left as they are, and step 2 depends on them.
    const st::CommonOutcome common = st::CommonChecks(in, rows, members_);
    if (common.failure) return refuse(*common.failure);

    if (text代表档距段_->text().isEmpty()) {
        std::string section;
        try {
            st::Step1(common.positions, members_, &section);
        } catch (...) {
            if (!section.empty()) text代表档距段_->setText(q(section));
            throw;
        }
        // Filling the box completes the first step: with its text no longer empty, the next press
        // goes on to the checks of step 2.
        text代表档距段_->setText(q(section));
        frame3_->show();
        calculateButton()->setText("进行计算");
        return false;  // the first step ends here: no result, no saving, no trace
    }

    const st::StressInputs s = stressInputs();
    if (const std::optional<st::Failure> f = st::Step2Checks(s)) return refuse(*f);
    return true;
}

void SectionalTighteningWindow::showStep2(const st::Step2Output& out) {
    for (std::size_t k = 0; k < 3; ++k)
        if (out.tighteningStress[k]) text紧线应力_[k]->setText(q(*out.tighteningStress[k]));
    // Picks the pair of limit boxes under the last stage: index 1 with three stages, index 0 with
    // two.
    const std::size_t last = StageCount == 3 ? 1 : 0;
    if (out.lowest) text低温_[last]->setText(q(*out.lowest));
    if (out.highest) text高温_[last]->setText(q(*out.highest));
    // The explicit size keeps the NUL inside the trace items; a conversion from a plain C string
    // would end in front of it.
    for (const std::string& item : out.trace) AppendDebug(QString::fromUtf8(item.data(), static_cast<qsizetype>(item.size())));
}

void SectionalTighteningWindow::compute() {
    const st::StressInputs s = stressInputs();
    // The values are matched by position, in the order weight, area, modulus, expansion
    // coefficient. All four are doubles, so a swapped pair would compile and give wrong stresses.
    const st::WireData wire{WireWeight, WireArea, WireModulus, ExpansionCoefficient};
    st::Step2Output out;
    try {
        // Uses the ruling spans left in members_ by an earlier press; validate lets a press come
        // this far only while Text代表档距段 is filled.
        st::Step2(s, wire, members_, out);
    } catch (...) {
        // What was computed before the fault stays on the screen.
        showStep2(out);
        throw;
    }
    showStep2(out);
}

// ---- the record -------------------------------------------------------------------------------

void SectionalTighteningWindow::writeFields(db::Recordset& rs) {
    const bool three = StageCount == 3;
    auto textOr = [&](const QString& field, QLineEdit* box, bool written) {
        // With two stages the boxes of the third are merely hidden and may still hold text from
        // before, so the field is set to Null instead of taking that text.
        if (written)
            putText(rs, field, box->text());
        else
            putNull(rs, field);
    };
    putText(rs, "耐张段起始杆号", text开始杆号_->text());
    putText(rs, "耐张段结束杆号", text结束杆号段_->text());
    putText(rs, "第一次结束杆号", text结束杆号_[0]->text());
    putText(rs, "第二次结束杆号", text结束杆号_[1]->text());
    textOr("第三次结束杆号", text结束杆号_[2], three);
    putText(rs, "耐张段代表档距(m)", text代表档距段_->text());
    putText(rs, "张紧对象", combo对象_->currentText());
    putText(rs, "架空线线膨胀系数(1/℃)", combo膨胀_->currentText());
    putValue(rs, "紧线次数", db::Value(StageCount));
    putText(rs, "第一次紧线温度(℃)", text温度_[0]->text());
    putText(rs, "第二次紧线温度(℃)", text温度_[1]->text());
    textOr("第三次紧线温度(℃)", text温度_[2], three);
    putText(rs, "第一段设计水平应力(MPa)", text应力段_[0]->text());
    putText(rs, "第二段设计水平应力(MPa)", text应力段_[1]->text());
    textOr("第三段设计水平应力(MPa)", text应力段_[2], three);
    putText(rs, "第一段紧线应力(MPa)", text紧线应力_[0]->text());
    putText(rs, "第二段紧线应力(MPa)", text紧线应力_[1]->text());
    textOr("第三段紧线应力(MPa)", text紧线应力_[2], three);
    // The record has one field for each limit whatever the stage count, so the value comes from
    // the box of whichever stage is last.
    putText(rs, "最后一次紧线最高温度(℃)", text高温_[three ? 1 : 0]->text());
    putText(rs, "最后一次紧线最低温度(℃)", text低温_[three ? 1 : 0]->text());
}

// The record's copy of the span table, in the save's transaction: the record and its attached
// table are stored together or not at all.
void SectionalTighteningWindow::saveMore(db::Database& database, std::int32_t sequenceNo) {
    // The sequence number gives each record a span table of its own. prefill rebuilds the same
    // name from the stored 序号, so both calls have to use the same key and table name.
    const std::string name = common::AttachedTableName(Key, WorkTable, sequenceNo);
    // The copy gets the columns of the work table first, because the rows can only be copied into
    // a table that exists.
    common::CreateTableLike(database, WorkTable, name);
    common::CopyTableRows(database, WorkTable, name);
}

// Id 1 is the button with the text 2, so a new form starts with two stages.
void SectionalTighteningWindow::setDefaults() { option段数_->choose(1); }

void SectionalTighteningWindow::prefill(db::Recordset& rs) {
    auto stored = [&](const char* field) { return fieldText(rs, QString::fromUtf8(field)); };
    // Each box is filled in a step of its own, so that a field that cannot be read is kept apart
    // from the other boxes.
    auto fill = [&](QLineEdit* box, const char* field) { tryStep([&] { box->setText(stored(field)); }); };
    // The text of the number a stored value begins with.
    auto fillNumber = [&](QLineEdit* box, const char* field) {
        tryStep([&] { box->setText(q(common::NumberText(common::LeadingNumber(s8(stored(field)))))); });
    };
    // 1. The record's span table back into the work table.
    tryStep([&] {
        const QString sequence = stored("序号");
        const std::string name = common::AttachedTableName(Key, WorkTable, static_cast<long>(number(sequence)));
        if (!name.empty() && state_.DocumentDatabase) common::CopyTableRows(*state_.DocumentDatabase, name, WorkTable);
    });
    tryStep([&] { grid_->refresh(); });
    // 2. The stages.
    tryStep([&] {
        // The stage count comes before the boxes because it decides whether the fields of the
        // third stage are read at all; for a two-stage record they hold Null.
        StageCount = wholeNumber(number(stored("紧线次数")));
        if (StageCount == 2) option段数_->choose(1);
        if (StageCount == 3) option段数_->choose(2);
    });
    const bool three = StageCount == 3;
    // 3. The towers.
    fill(text开始杆号_, "耐张段起始杆号");
    // The tower boxes are filled before the results because their onChange handler runs
    // ClearToFirstStep, which clears the results and hides the stress frame. The same handler is
    // why the frame has to be shown again at the very end.
    fill(text结束杆号段_, "耐张段结束杆号");
    fill(text结束杆号_[0], "第一次结束杆号");
    fill(text结束杆号_[1], "第二次结束杆号");
    if (three) fill(text结束杆号_[2], "第三次结束杆号");
    // 4. The wire and its expansion.
    tryStep([&] { combo对象_->choose(stored("张紧对象")); });
    // Goes through the edit text so that Combo膨胀_Change also sets ExpansionCoefficient. That
    // handler clears the results, so this too has to come before they are filled in.
    tryStep([&] { combo膨胀_->setEditText(stored("架空线线膨胀系数(1/℃)")); });
    // 5. The temperatures: the first as stored, the others as their numbers.
    fill(text温度_[0], "第一次紧线温度(℃)");
    fillNumber(text温度_[1], "第二次紧线温度(℃)");
    if (three) fillNumber(text温度_[2], "第三次紧线温度(℃)");
    // 6. The design stresses as their numbers.
    fillNumber(text应力段_[0], "第一段设计水平应力(MPa)");
    fillNumber(text应力段_[1], "第二段设计水平应力(MPa)");
    if (three) fillNumber(text应力段_[2], "第三段设计水平应力(MPa)");
    // 7., 8. The results as stored (saving stays disabled until the next calculation).
    fill(text紧线应力_[0], "第一段紧线应力(MPa)");
    fill(text紧线应力_[1], "第二段紧线应力(MPa)");
    if (three) fill(text紧线应力_[2], "第三段紧线应力(MPa)");
    // Uses the same box index as writeFields, so the limits return to the column of the last
    // stage.
    fill(text高温_[three ? 1 : 0], "最后一次紧线最高温度(℃)");
    fill(text低温_[three ? 1 : 0], "最后一次紧线最低温度(℃)");
    // 9. The stress frame stays open; the ruling span is computed again by the next press.
    frame3_->show();
}

void registerSectionalTighteningWindow() {
    // The name has to equal the one set in tighteningSpec, so that the registered factory and the
    // window it builds go by the same identifier.
    registerCalcWindow("FormJ2", calcWindowFactory<SectionalTighteningWindow>());
}

}  // namespace kesta::calc::l
