/*
 * Holds what the four-conductor windows share: the line inputs, a grid with a column per phase,
 * the result list and the way to and from the record. A QuadBundleSpec maps phases to columns and
 * rows to record fields, and the loops follow it. Cells are edited through a text editor and a
 * choice list over row 1, and both must be written back before the grid is read. validate runs the
 * derived window's calculate on a copy of the grid, and compute then lists what it left in Phases
 * and trace_. A stored record refills Phases, so its results are listed without calculating.
 */
#include "calc/l/quad_bundle_window.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>

#include "calc/framework/cell_choice_list.h"
#include "calc/framework/list_columns.h"
#include "calc/framework/wire_load.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/numbers/number_text.h"
#include "platform/ui/masked_angle_box.h"
#include "session/app_state.h"

namespace kesta::calc::l {

namespace qb = quad_bundle;

// ---- PhaseCellEditor ------------------------------------------------------------------------------

PhaseCellEditor::PhaseCellEditor(ui::FlexGrid* grid, int signedRow) : ui::GridCellEditor(grid, 15), signedRow_(signedRow) {}

// Turns the typed text into the text the cell gets: the signed row keeps the sign of its number,
// the other rows go through FormatMagnitude. Though const, it reports a change through
// onCellChanged, which buildGrid sets to Clear.
QString PhaseCellEditor::writtenText(int row, const QString& text) const {
    QString written;
    if (row == signedRow_) {
        try {
            written = q(common::FormatSigned(s8(text)));
        } catch (const common::ArithmeticError&) {
            written = text;  // a number beyond the range stays as typed; the calculation refuses it
        }
    } else {
        written = q(common::FormatMagnitude(s8(text)));
    }
    // Compares the formatted text with the cell, not the typed one, so a value retyped in a form
    // that formats alike keeps the results.
    if (written != grid_->text(editRow_, editCol_) && onCellChanged) onCellChanged();
    return written;
}

// The editor opens on the current cell: the phase columns, below the choice row.
bool PhaseCellEditor::opensOnColumn(int col) const { return col >= 2 && grid_->row() >= 2; }

// No target means that the key leads to no other cell. Column 2 is the leftmost stop, as 0 and 1
// hold name and unit. In a grid of 20 rows, Down from row 19 gives no target, while Up from row 2
// gives 19.
std::optional<ui::GridCell> PhaseCellEditor::arrowTarget(int key, int r, int c) const {
    if (key == Qt::Key_Right && c != grid_->cols() - 1) return ui::GridCell{r, c + 1};
    if (key == Qt::Key_Left && c > 2) return ui::GridCell{r, c - 1};
    if (key == Qt::Key_Down && r != grid_->rows() - 1) return ui::GridCell{r + 1, c};
    // Up never reaches the choice row: from row 2 it goes round to the last row.
    if (key == Qt::Key_Up && r != 1) return ui::GridCell{r - 1 == 1 ? grid_->rows() - 1 : r - 1, c};
    return std::nullopt;
}

void PhaseCellEditor::focusOutEvent(QFocusEvent* event) {
    ui::GridCellEditor::focusOutEvent(event);
    // A popup or a switch to another window takes the focus for a while only, so the label of the
    // edited cell stays lit.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason) return;
    if (onLeft) onLeft();
}

// ---- the parallel-hole rows -----------------------------------------------------------------------

std::vector<QuadBundleSpec::Row> ParallelGridRows() {
    // Row i joins the name and unit of ParallelRows with the field family of ParallelFamilies, so
    // both tables must keep the same order. A phase's field name is its prefix followed by that
    // family.
    std::vector<QuadBundleSpec::Row> rows;
    for (std::size_t i = 0; i < qb::ParallelRows.size(); ++i) {
        QuadBundleSpec::Row row{qb::ParallelRows[i].name, qb::ParallelRows[i].unit, {}};
        for (int p = 0; p < qb::PhaseCount; ++p)
            row.field[static_cast<std::size_t>(p)] = std::string(qb::PhasePrefix(p)) + qb::ParallelFamilies[i];
        rows.push_back(std::move(row));
    }
    return rows;
}

// ---- QuadBundleWindow -----------------------------------------------------------------------------

QuadBundleWindow::QuadBundleWindow(AppState& state, MainWindowLink& main, QuadBundleSpec spec)
    : CalcWindow(state, main, spec.window), spec_(std::move(spec)) {}

QuadBundleWindow::~QuadBundleWindow() = default;

void QuadBundleWindow::buildLineInputs() {
    combo对象_ = addChoiceList("Combo对象", {"地线", "导线"}, [this] { Combo对象_Click(); });
    text_σ_ = addInput("Text_σ", 7);
    text_L_ = addInput("Text_L", 7);
    alpha_ = addAngleBox("MaskEdBox_α");
    text_a_ = addInput("Text_a", 7);
}

void QuadBundleWindow::addLegend(QWidget* sketch, std::initializer_list<LegendLabel> labels, int width) {
    for (const LegendLabel& l : labels) {
        QLabel* label = addLabel(l.text);
        label->setParent(sketch);
        place(label, l.left, l.top, width, 300);
    }
}

void QuadBundleWindow::buildGrid(QWidget* parent, int left, int top, int width, int height) {
    grid_ = new ui::FlexGrid(parent);
    grid_->setObjectName("MSFlexGrid1");
    addTabStop(grid_);
    place(grid_, left, top, width, height);

    editor_ = new PhaseCellEditor(grid_, 3);
    editor_->setObjectName("Text表");
    editor_->setFollowRowHeight(true);
    connect(editor_, &ui::GridCellEditor::clearRequested, this, [this] { Clear(); });
    connect(editor_, &ui::GridCellEditor::gotFocus, this, [this] { lightCell(editor_->editRow(), editor_->editCol()); });
    editor_->onCellChanged = [this] { Clear(); };
    editor_->onLeft = [this] { dimLabels(); };

    auto* choice = new CellChoiceList(editor_, {"较高", "较低"});
    choice_ = choice;
    choice_->setObjectName("Combo_挂线高低");
    choice_->hide();
    connect(choice, &CellChoiceList::clearRequested, this, [this] { Clear(); });
    addGridCellControl(grid_, choice_);
    // A choice goes into its cell at once; a changed cell clears the results.
    choice_->onClick = [this] {
        if (choiceRow_ >= 1) setCell(choiceRow_, choiceCol_, choice_->currentText());
    };
    // handingFocus_ is set while writeBackChoice gives the focus back to the grid. Without the
    // check the list would open again at once if the current cell is still in row 1.
    connect(grid_, &ui::FlexGrid::gotFocus, this, [this] {
        if (!handingFocus_) placeChoiceList();
    });
    // A current cell set by code while the focus is elsewhere must not open the list and pull the
    // focus to it.
    connect(grid_, &ui::FlexGrid::enterCell, this, [this] {
        if (!handingFocus_ && grid_->hasFocus()) placeChoiceList();
    });
    connect(grid_, &ui::FlexGrid::leaveCell, this, [this] { writeBackChoice(); });
}

// rowCount leaves out the heading: 15 gives 16 grid rows. It must not exceed spec_.rows.size(),
// since grid row r takes its name and unit from spec_.rows[r - 1]. Below the heading, the phase
// cells are not written here.
void QuadBundleWindow::layOutGrid(int rowCount) {
    grid_->setCols(static_cast<int>(spec_.headings.size()));
    grid_->setRows(rowCount + 1);
    for (int c = 0; c < grid_->cols(); ++c) {
        grid_->setText(0, c, spec_.headings[c]);
        if (c < static_cast<int>(spec_.widthsTwips.size()))
            grid_->setColWidthTwips(c, spec_.widthsTwips[static_cast<std::size_t>(c)]);
    }
    for (int r = 0; r < grid_->rows(); ++r) grid_->setRowHeightTwips(r, 270);
    for (int r = 1; r < grid_->rows(); ++r) {
        const QuadBundleSpec::Row& row = spec_.rows[static_cast<std::size_t>(r - 1)];
        grid_->setText(r, 0, q(row.name));
        grid_->setText(r, 1, q(row.unit));
    }
}

void QuadBundleWindow::buildResultList(QWidget* parent, int left, int top, int width, int height) {
    list1_ = newResultList(parent, "List1");
    place(list1_, left, top, width, height);
}

void QuadBundleWindow::buildBackButton(int left, int top) {
    back_ = new QPushButton("<< 上一步", this);
    back_->setObjectName("Cmd上一步");
    place(back_, left, top, 2400, 420);
    connectButton(back_, [this] { Cmd上一步_Click(); });
    addTrailingTabStop(back_);
}

void QuadBundleWindow::Cmd上一步_Click() { showCommonDataAgain(); }

// ---- the choice list of row 1 -----------------------------------------------------------------------

void QuadBundleWindow::placeChoiceList() {
    const int r = grid_->row();
    const int c = grid_->col();
    if (r != 1 || c < 2) return;
    if (choiceRow_ == r && choiceCol_ == c && choice_->isVisible()) {
        if (!choice_->hasFocus()) choice_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A choice still open over another cell goes into that cell first, while choiceRow_ and
    // choiceCol_ still name it.
    writeBackChoice();
    // An empty cell shows the list's last choice.
    const QString text = grid_->text(r, c);
    if (!text.isEmpty()) {
        const int index = choice_->findText(text, Qt::MatchExactly);
        if (index >= 0) choice_->setCurrentIndex(index);
    }
    const QRect cell = grid_->cellRectInParent(r, c);
    choice_->setGeometry(cell.left(), cell.top(), grid_->columnWidth(c), choice_->sizeHint().height());
    choiceRow_ = r;
    choiceCol_ = c;
    choice_->show();
    choice_->raise();
    choice_->setFocus(Qt::OtherFocusReason);
}

void QuadBundleWindow::writeBackChoice() {
    if (choiceRow_ < 1 || !choice_->isVisible()) return;
    const int r = choiceRow_;
    const int c = choiceCol_;
    // Reset before the list is hidden and the focus moved, so that a call coming back in during
    // either finds nothing to do.
    choiceRow_ = choiceCol_ = -1;
    // Asked before hide(), which takes the focus from the list.
    const bool focused = choice_->hasFocus();
    choice_->hide();
    // The grid may have been shortened since the list was opened, and the row may be gone.
    if (r < grid_->rows()) setCell(r, c, choice_->currentText());
    if (focused) {
        handingFocus_ = true;
        grid_->setFocus(Qt::OtherFocusReason);
        handingFocus_ = false;
    }
}

void QuadBundleWindow::setCell(int row, int col, const QString& text) {
    if (grid_->text(row, col) == text) return;
    grid_->setText(row, col, text);
    Clear();
}

// A value still in the editor or the choice list is not yet in the grid, so Cmd计算_Click and
// Cmd保存_Click call this before the grid is read.
void QuadBundleWindow::commitEditors() {
    editor_->writeBackAndClose();
    writeBackChoice();
}

// ---- the wire -----------------------------------------------------------------------------------

void QuadBundleWindow::readCommonData() {
    if (!state_.DocumentDatabase) return;
    CommonDataRecordset = state_.DocumentDatabase->openRecordset("基本资料");
    if (CommonDataRecordset->recordCount() > 0) CommonDataRecordset->moveFirst();
}

void QuadBundleWindow::Combo对象_Click() {
    if (!CommonDataRecordset || CommonDataRecordset->recordCount() == 0) return;
    // A weight or section that cannot be read, or a zero one, leaves no wire: g and S both 0.
    const std::optional<WireLoad> load = ReadWireLoad(*CommonDataRecordset, s8(combo对象_->chosenText()));
    if (!load) {
        g = S = 0;
        return;
    }
    S = load->area;
    // Weight per unit of section: a weight of 12 over an area of 400 gives 0.03. A zero area does
    // not get here, since there is no load then.
    g = load->weight / load->area;
}

// ---- the calculation --------------------------------------------------------------------------------

void QuadBundleWindow::Cmd计算_Click() {
    commitEditors();
    CalcWindow::Cmd计算_Click();
}

// g and S come from the last wire choice and are 0 if that wire's data could not be used; the rest
// is read from the boxes now, the angle in radians.
qb::Scalars QuadBundleWindow::lineScalars() const {
    qb::Scalars in;
    in.g = g;
    in.S = S;
    in.sigma = text_σ_->value();
    in.L = text_L_->value();
    in.alpha = alpha_->radians();
    in.a = text_a_->value();
    return in;
}

// Copies the heading row and the name and unit columns too, so that a row and column number means
// the same cell here and in the window. validate relies on this when it moves to a refused cell.
qb::Grid QuadBundleWindow::gridModel() const {
    qb::Grid model;
    model.column = spec_.column;
    model.texts.assign(static_cast<std::size_t>(grid_->rows()), std::vector<std::string>(static_cast<std::size_t>(grid_->cols())));
    for (int r = 0; r < grid_->rows(); ++r)
        for (int c = 0; c < grid_->cols(); ++c) model.text(r, c) = s8(grid_->text(r, c));
    return model;
}

// Does the whole calculation and not just a check: calculate works on Phases and returns a failure
// or a trace. On a failure trace_ stays as it was.
bool QuadBundleWindow::validate() {
    qb::Grid model = gridModel();
    const qb::Outcome out = calculate(model);
    // The pass rewrote the height differences of the entered phases as magnitudes.
    for (int p = 0; p < qb::PhaseCount; ++p) {
        const int c = spec_.column[static_cast<std::size_t>(p)];
        // Copied back before the failure is looked at, so the magnitudes show after a refused run
        // as well.
        if (c != 0 && grid_->rows() > 2) grid_->setText(2, c, q(model.text(2, c)));
    }
    if (out.failure) {
        if (out.failure->focus == "MSFlexGrid1") grid_->setCurrentCell(out.failure->row, out.failure->column);
        showFailure(*out.failure);
        return false;
    }
    trace_ = out.trace;
    return true;
}

// Shows the outcome of the preceding validate without calculating again: first the adjustments in
// Phases, then the trace.
void QuadBundleWindow::compute() {
    FillResultList();
    for (const std::string& item : trace_) {
        if (item == qb::LineBreak)
            AppendLineBreak();
        else
            AppendDebug(q(item));
    }
}

void QuadBundleWindow::FillResultList() {
    QStringList headings{"名称"};
    std::vector<int> phases;
    // phases keeps the phase index behind each result column. With columns {2, 0, 3} the headings
    // are 名称, 内相 and 外相 and phases is {0, 2}, so the second result column reads phase 2 and not
    // phase 1.
    for (int p = 0; p < qb::PhaseCount; ++p) {
        const int c = spec_.column[static_cast<std::size_t>(p)];
        if (c == 0) continue;
        headings << spec_.headings[c];
        phases.push_back(p);
    }
    setListColumns(list1_, headings, std::vector<int>(static_cast<std::size_t>(headings.size()), 2000));
    const auto cells = qb::ResultCells(Phases);
    for (int k = 0; k < 4; ++k) {
        QStringList row{q(qb::AdjustmentNames[k])};
        for (int p : phases) row << q(cells[static_cast<std::size_t>(k)][static_cast<std::size_t>(p)]);
        list1_->addTopLevelItem(new QTreeWidgetItem(row));
    }
}

void QuadBundleWindow::clearOwn() {
    if (list1_) clearListColumns(list1_);
}

// ---- the record ---------------------------------------------------------------------------------------

void QuadBundleWindow::Cmd保存_Click(int index) {
    // A value still in an editor belongs to the record; one that changes its cell ends saving.
    commitEditors();
    if (!saveButton(index)->isEnabled()) return;
    CalcWindow::Cmd保存_Click(index);
}

// Stores the texts as entered, not the parsed numbers, so that prefillLineInputs can put them
// back. The field names in the two methods must match.
void QuadBundleWindow::writeLineFields(db::Recordset& rs) {
    putText(rs, "张紧对象", combo对象_->chosenText());
    putText(rs, "导线水平应力 σ(MPa)", text_σ_->text());
    putText(rs, "挂线操作档档距 L(m)", text_L_->text());
    putText(rs, "线路转角 α(度)", alpha_->fullText());
    putText(rs, "子导线间距 a(m)", text_a_->text());
}

void QuadBundleWindow::prefillLineInputs(db::Recordset& rs) {
    tryStep([&] { combo对象_->choose(fieldText(rs, "张紧对象")); });
    tryStep([&] { text_σ_->setText(fieldText(rs, "导线水平应力 σ(MPa)")); });
    tryStep([&] { text_L_->setText(fieldText(rs, "挂线操作档档距 L(m)")); });
    tryStep([&] { alpha_->setFullText(fieldText(rs, "线路转角 α(度)")); });
    tryStep([&] { text_a_->setText(fieldText(rs, "子导线间距 a(m)")); });
}

// Goes from the grid to Phases, from there to the record by row name, then empties the fields of
// absent rows and adds the adjustments. The cell texts in Phases are thus replaced by those the
// grid holds now.
void QuadBundleWindow::writePhaseFields(db::Recordset& rs) {
    for (int r = 1; r < grid_->rows() && r <= static_cast<int>(Phases.PhaseGridTexts.size()); ++r) {
        qb::PhaseState::Row& copy = Phases.PhaseGridTexts[static_cast<std::size_t>(r - 1)];
        copy.name = s8(grid_->text(r, 0));
        for (int p = 0; p < qb::PhaseCount; ++p) {
            const int c = spec_.column[static_cast<std::size_t>(p)];
            if (c != 0) copy.phase[static_cast<std::size_t>(p)] = s8(grid_->text(r, c));
        }
    }
    std::vector<bool> written(spec_.rows.size(), false);
    for (int r = 1; r < grid_->rows() && r <= static_cast<int>(Phases.PhaseGridTexts.size()); ++r) {
        const qb::PhaseState::Row& copy = Phases.PhaseGridTexts[static_cast<std::size_t>(r - 1)];
        for (std::size_t k = 0; k < spec_.rows.size(); ++k) {
            // The first spec row of that name takes the values, so names must be unique in
            // spec_.rows. A second row of the same name would stay unwritten and be emptied below.
            if (spec_.rows[k].name != copy.name) continue;
            for (int p = 0; p < qb::PhaseCount; ++p) {
                const std::string& field = spec_.rows[k].field[static_cast<std::size_t>(p)];
                if (!field.empty()) putText(rs, q(field), q(copy.phase[static_cast<std::size_t>(p)]));
            }
            written[k] = true;
            break;
        }
    }
    // Rows the grid does not hold now keep no value of an earlier run.
    for (std::size_t k = 0; k < spec_.rows.size(); ++k) {
        // A grid cut to 16 rows holds spec rows 0 to 14, so the fields from index 15 on are
        // emptied here.
        if (written[k]) continue;
        for (const std::string& field : spec_.rows[k].field)
            if (!field.empty()) putNull(rs, q(field));
    }
    for (int p = 0; p < qb::PhaseCount; ++p) {
        if (spec_.column[static_cast<std::size_t>(p)] == 0) continue;
        for (int k = 0; k < 4; ++k) {
            const QString field = q(std::string(qb::PhasePrefix(p)) + qb::AdjustmentNames[k] + "(m)");
            // A phase that was not entered gets empty fields rather than 0, and restorePhases
            // tells the two apart: an empty field is no result, a stored 0 is one.
            if (Phases.PhaseEntered[static_cast<std::size_t>(p)])
                putText(rs, field, q(qb::AdjustmentText(Phases.PhaseResults[static_cast<std::size_t>(p)][static_cast<std::size_t>(k)])));
            else
                putNull(rs, field);
        }
    }
}

// The reverse of writePhaseFields: fills Phases from the record and then the grid from Phases.
// Rows that the grid lacks are still read into Phases but are not shown.
void QuadBundleWindow::restorePhases(db::Recordset& rs) {
    for (std::size_t k = 0; k < spec_.rows.size() && k < Phases.PhaseGridTexts.size(); ++k) {
        qb::PhaseState::Row& copy = Phases.PhaseGridTexts[k];
        copy.name = spec_.rows[k].name;
        for (int p = 0; p < qb::PhaseCount; ++p) {
            const std::string& field = spec_.rows[k].field[static_cast<std::size_t>(p)];
            if (field.empty()) continue;
            // Emptied first, so that a field that cannot be read leaves a blank and not the text
            // of an earlier run.
            copy.phase[static_cast<std::size_t>(p)].clear();
            tryStep([&] { copy.phase[static_cast<std::size_t>(p)] = s8(fieldText(rs, q(field))); });
        }
    }
    for (int r = 1; r < grid_->rows() && r <= static_cast<int>(Phases.PhaseGridTexts.size()); ++r)
        for (int p = 0; p < qb::PhaseCount; ++p) {
            const int c = spec_.column[static_cast<std::size_t>(p)];
            // Calls setText and not setCell, which would call Clear. Row r takes copy r - 1 by
            // position, so the grid must hold the spec's rows in order, as layOutGrid lays them.
            if (c != 0) grid_->setText(r, c, q(Phases.PhaseGridTexts[static_cast<std::size_t>(r - 1)].phase[static_cast<std::size_t>(p)]));
        }
    for (int p = 0; p < qb::PhaseCount; ++p) {
        if (spec_.column[static_cast<std::size_t>(p)] == 0) continue;
        bool stored = false;
        for (int k = 0; k < 4; ++k) {
            double& target = Phases.PhaseResults[static_cast<std::size_t>(p)][static_cast<std::size_t>(k)];
            target = 0;
            tryStep([&] {
                const QString text = fieldText(rs, q(std::string(qb::PhasePrefix(p)) + qb::AdjustmentNames[k] + "(m)"));
                if (text.isEmpty()) return;
                // One stored adjustment is enough for the phase to count: with 1.25 in the first
                // field and the others empty, it holds 1.25 and three zeros.
                stored = true;
                target = NumberOrZero(text);
            });
        }
        // Only a phase whose adjustments were stored counts as computed.
        Phases.PhaseEntered[static_cast<std::size_t>(p)] = stored;
    }
    FillResultList();
}

}  // namespace kesta::calc::l
