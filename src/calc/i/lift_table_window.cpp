/*
 * Runs a two-page lift table: one page edits a grid with one row per lift, the other shows the
 * results row by row. setupOwn builds pages, grids and editors before the subclass lays them out
 * in setupPages. Cell edits stay in the floating editor or an in-cell list until writeBackLists
 * puts them into the grid, so code that reads the grid has to call that first. "计算 >>" goes
 * through the base class to compute and computeLifts, and completed_ decides whether the page
 * turns. Saving copies both grids through the work table into a table of the record's own, and
 * prefill brings the lift columns back by the same way.
 */
#include "calc/i/lift_table_window.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "calc/framework/bottom_bar.h"
#include "calc/framework/cell_choice_list.h"
#include "document/table_copy.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/help/help_picture.h"
#include "platform/numbers/number_text.h"
#include "session/app_state.h"

namespace kesta::calc::i {

// ---- LiftCellEditor -----------------------------------------------------------------------------

LiftCellEditor::LiftCellEditor(ui::FlexGrid* grid, std::vector<bool> numberColumns)
    : ui::GridCellEditor(grid, 20), numberColumns_(std::move(numberColumns)) {}

// The flags come from buildGrids, one per lift column, and are true where the column has no list.
// An index outside them, such as -1, opens nothing.
bool LiftCellEditor::opensOnColumn(int col) const {
    return col >= 0 && col < static_cast<int>(numberColumns_.size()) && numberColumns_[static_cast<std::size_t>(col)];
}

// Left stops at column 1 because column 0 holds the lift number, and Up stops at row 1 because row
// 0 is the heading. In a grid of 3 rows and 5 columns, Right from (2, 3) gives (2, 4), while Right
// from (2, 4) and Down from row 2 give nullopt. Down and Up test only for inequality with the last
// and first row, so r has to be a lift row already.
std::optional<ui::GridCell> LiftCellEditor::arrowTarget(int key, int r, int c) const {
    if (key == Qt::Key_Right && c + 1 < grid_->cols()) return ui::GridCell{r, c + 1};
    if (key == Qt::Key_Left && c > 1) return ui::GridCell{r, c - 1};
    if (key == Qt::Key_Down && r != grid_->rows() - 1) return ui::GridCell{r + 1, c};
    if (key == Qt::Key_Up && r != 1) return ui::GridCell{r - 1, c};
    return std::nullopt;
}

// Arrows are taken over only while the editor is open over a cell; with it closed they go to the
// base class like the other keys. editRow_ and editCol_ are the start of the move, not the grid's
// current cell.
void LiftCellEditor::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (open_ && (key == Qt::Key_Right || key == Qt::Key_Left || key == Qt::Key_Down || key == Qt::Key_Up)) {
        // An arrow that does not move leaves the caret where it is.
        event->accept();
        if (const std::optional<ui::GridCell> to = arrowTarget(key, editRow_, editCol_)) return moveTo(to->row, to->col);
        emit clearRequested();
        return;
    }
    ui::GridCellEditor::keyPressEvent(event);
}

// A popup, such as a context menu, or a switch to another window takes the focus only for a while,
// so onLeft is not called and the sketch labels stay lit. The base class still sees the event in
// these cases.
void LiftCellEditor::focusOutEvent(QFocusEvent* event) {
    ui::GridCellEditor::focusOutEvent(event);
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason) return;
    if (onLeft) onLeft();
}

// ---- LiftTableWindow ----------------------------------------------------------------------------

namespace {

QWidget* page(QWidget* parent, const QString& name) {
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    return w;
}

// Both ends are included: numbers(1, 3) gives "1", "2", "3". With from above to the list is empty.
QStringList numbers(int from, int to) {
    QStringList out;
    for (int i = from; i <= to; ++i) out << QString::number(i);
    return out;
}

}  // namespace

LiftTableWindow::LiftTableWindow(AppState& state, MainWindowLink& main, WindowSpec spec, LiftTableSpec lifts)
    : CalcWindow(state, main, std::move(spec)), lifts_(std::move(lifts)) {}

// nullptr marks a number column, and placeCellList and writeBackList rely on this to leave such
// columns alone.
ChoiceList* LiftTableWindow::cellList(int column) const {
    const auto it = lists_.find(column);
    return it == lists_.end() ? nullptr : it->second;
}

// A null list is accepted because a window need not have called addLiftCountList, while
// setDefaults passes liftCount_ in any case.
void LiftTableWindow::setChoice(ChoiceList* list, const QString& text) {
    if (list) list->choose(text);
}

// The list becomes a child of the given page, so it hides and shows with that page when the pages
// turn.
ChoiceList* LiftTableWindow::addLiftCountList(QWidget* on) {
    liftCount_ = addChoiceList("Combo_次数", numbers(1, lifts_.maxLifts), [this] { Combo_次数_Click(); });
    liftCount_->setParent(on);
    return liftCount_;
}

ChoiceList* LiftTableWindow::addBlockLinesList(QWidget* on) {
    blockLines_ = addChoiceList("Combo_N滑车", numbers(1, 10), [this] { Combo_N滑车_Click(); });
    blockLines_->setParent(on);
    return blockLines_;
}

void LiftTableWindow::setupOwn() {
    // The base class's own button gives way to next_, which starts the same calculation and then
    // turns the page.
    calculateButton()->hide();
    picture2_ = page(this, "Picture2");
    picture1_ = page(this, "Picture1");
    addPage(picture2_);
    addPage(picture1_);
    maxima_ = new QGroupBox("各次起吊中", picture1_);
    maxima_->setObjectName("Frame1");

    next_ = new QPushButton("计算 >>", this);
    next_->setObjectName("Cmd下一步");
    back_ = new QPushButton("<< 上一步", this);
    back_->setObjectName("Cmd上一步");
    connectButton(next_, [this] { Cmd下一步_Click(); });
    connectButton(back_, [this] { Cmd上一步_Click(); });

    // The grids and the editor have to exist before setupPages, because the subclass calls
    // placeLiftGrid and placeResultGrid there, and both use them without a null test. The pages
    // and the maxima frame are made above for the same reason.
    buildGrids();
    setupPages();
    // The grid hands the focus to its cell editor or in-cell list, and they on to "计算 >>" (or
    // "<< 上一步" on the result page) before the save and abandon buttons.
    addTabStop(liftGrid_);
    addTabStop(editor_);
    // lists_ is a map keyed by column, so the lists are added from left to right.
    for (const auto& [column, list] : lists_) addGridCellControl(liftGrid_, list);
    addTabStop(next_);
    addTabStop(back_);

    // The work table is only a passage: empty whenever a window opens.
    tryStep([this] {
        // Rows left here by an earlier window would otherwise be read into the lift grid by
        // prefill when the record has no attached table.
        if (state_.DocumentDatabase) common::EmptyWorkTable(*state_.DocumentDatabase, lifts_.workTable);
    });

    // Opening: page 1 with "计算 >>".
    picture1_->hide();
    // One of the two page buttons is hidden at any time, since placeCommandsAt puts both on the
    // same spot.
    back_->hide();
    picture2_->show();
    next_->show();
}

void LiftTableWindow::placeCommandsAt(int idLeft, int idTop, int abandonLeft, int saveLeft, int framesTop,
                                      int pageLeft, int pageTop, int helpLeft, int helpTop) {
    // The label ends 20 twips before the box: with idLeft 1000 it runs from 280 to 980.
    place(identifierLabel(), idLeft - 720, idTop + 45, 700, 300);
    place(identifierBox(), idLeft, idTop, 2655, 300);
    PlaceBottomBar(*this, {.abandonLeft = abandonLeft, .saveLeft = saveLeft, .top = framesTop});
    abandonFrame()->setObjectName("Frame3");
    place(next_, pageLeft, pageTop, 1530, 345);
    place(back_, pageLeft, pageTop, 1530, 345);
    PlaceHelpPicture(*this, helpLeft, helpTop);
    commandPanel()->hide();
}

// Two rows are the heading and one lift; Combo_次数_Click sets the real number later. A width of 0
// keeps the grid's default width for that column.
void LiftTableWindow::setupGrid(ui::FlexGrid* grid, int headingTwips, const std::vector<std::pair<int, QString>>& columns) {
    grid->setCols(static_cast<int>(columns.size()));
    grid->setRows(2);
    grid->setWordWrap(true);
    grid->setTextElideMode(Qt::ElideNone);
    grid->setRowHeightTwips(0, headingTwips);
    // The headings of narrow columns wrap over the heading row's lines.
    QFont small = grid->font();
    small.setPixelSize(10);
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        const int width = columns[static_cast<std::size_t>(c)].first;
        if (width > 0) grid->setColWidthTwips(c, width);
        // The small font goes on the heading items only, so the lift rows keep the grid's font. It
        // is set before putHeadings writes the texts.
        if (QTableWidgetItem* it = grid->item(0, c)) it->setFont(small);
    }
    grid->setRowHeightTwips(1, 300);
}

void LiftTableWindow::putHeadings(ui::FlexGrid* grid, const std::vector<std::pair<int, QString>>& columns) {
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) grid->setText(0, c, columns[static_cast<std::size_t>(c)].second);
}

// The order matters: the editor is made over the grid, the lists are made over the editor, and the
// headings go in only after the lists have widened their columns.
void LiftTableWindow::buildGrids() {
    liftGrid_ = new ui::FlexGrid(picture2_);
    liftGrid_->setObjectName("MSFlexGrid1");
    std::vector<std::pair<int, QString>> liftColumns;
    std::vector<bool> numberColumns;
    for (const LiftColumn& c : lifts_.liftColumns) {
        liftColumns.emplace_back(c.widthTwips, c.heading);
        // Pushed once per column, so the flag's index is the column number: three columns of which
        // only the last names a list give true, true, false.
        numberColumns.push_back(c.listName.isEmpty());
    }
    setupGrid(liftGrid_, lifts_.liftHeadingTwips, liftColumns);

    editor_ = new LiftCellEditor(liftGrid_, numberColumns);
    editor_->setObjectName("Text表");
    connect(editor_, &ui::GridCellEditor::clearRequested, this, [this] { Clear(); });
    connect(editor_, &ui::GridCellEditor::changed, this, [this] { Clear(); });
    connect(editor_, &ui::GridCellEditor::gotFocus, this, [this] { lightColumn(editor_->editCol()); });
    // Leaving the editor dims the labels that gotFocus lit, so a column's labels are red only
    // while its cell is being edited.
    editor_->onLeft = [this] { dimColumns(); };

    for (int c = 0; c < static_cast<int>(lifts_.liftColumns.size()); ++c) {
        const LiftColumn& col = lifts_.liftColumns[static_cast<std::size_t>(c)];
        if (col.listName.isEmpty()) continue;
        auto* list = new CellChoiceList(editor_, col.entries);
        list->setObjectName(col.listName);
        list->hide();
        connect(list, &CellChoiceList::clearRequested, this, [this] { Clear(); });
        // A choice clears the results at once, but the cell's text changes only when writeBackList
        // runs. Until then listChosen_ is the sole record that there is something to write.
        list->onClick = [this] {
            listChosen_ = true;
            Clear();
        };
        // The key is the column index, which is also how cellList, placeCellList and writeBackList
        // address the list.
        lists_[c] = list;
        // The column is at least as wide as its list needs to show its longest choice whole,
        // beside the list's frame and arrow, in the font in use.
        liftGrid_->setColumnWidth(c, std::max(liftGrid_->columnWidth(c), list->sizeHint().width()));
    }
    putHeadings(liftGrid_, liftColumns);
    connect(liftGrid_, &ui::FlexGrid::gotFocus, this, [this] {
        // writeBackList gives the focus to the grid while it closes a list. Without this test that
        // focus would open the list again over the cell just left.
        if (handingFocus_) return;
        SelectSketch();
        placeCellList();
    });
    connect(liftGrid_, &ui::FlexGrid::enterCell, this, [this] {
        // An arrow moves the editing to another cell while the grid holds the focus (the cell
        // left has handed it back) or its editor has taken it already: the sketches follow the
        // new row as the grid's focus brings them on a click.
        QWidget* f = QApplication::focusWidget();
        // When the focus is elsewhere, for instance on the lift count list, a change of cell made
        // by the program leaves the sketches as they are.
        bool editing = f == liftGrid_ || f == editor_;
        for (const auto& [column, list] : lists_) editing = editing || f == list;
        if (editing) SelectSketch();
        if (!handingFocus_ && liftGrid_->hasFocus()) placeCellList();
    });
    // The pending edit is written before the current cell changes.
    connect(liftGrid_, &ui::FlexGrid::leaveCell, this, [this] { writeBackLists(); });
    // An open list stands at the fixed rectangle its cell had when it was opened. It is closed on
    // scrolling, or it would hang over a different cell.
    connect(liftGrid_, &ui::FlexGrid::scrolled, this, [this] { writeBackLists(); });

    resultGrid_ = new ui::FlexGrid(picture1_);
    resultGrid_->setObjectName("MSFlexGrid2");
    std::vector<std::pair<int, QString>> resultColumns;
    for (const ResultColumn& c : lifts_.resultColumns) resultColumns.emplace_back(c.widthTwips, c.heading);
    setupGrid(resultGrid_, lifts_.resultHeadingTwips, resultColumns);
    putHeadings(resultGrid_, resultColumns);
    // The result grid only displays, so neither Tab nor a click gives it the focus.
    resultGrid_->setFocusPolicy(Qt::NoFocus);
}

void LiftTableWindow::placeLiftGrid(int left, int top, int width, int height) {
    place(liftGrid_, left, top, width, height);
    // The editor gets the same height as a lift row, 300 twips.
    editor_->setFixedHeight(px(300));
}

void LiftTableWindow::placeResultGrid(int left, int top, int width, int height) {
    place(resultGrid_, left, top, width, height);
}

// ---- the in-cell lists --------------------------------------------------------------------------

void LiftTableWindow::placeCellList() {
    // Works on the grid's current cell. It does nothing in a number column, where cellList gives
    // nullptr, or on the heading row.
    const int r = liftGrid_->row();
    const int c = liftGrid_->col();
    ChoiceList* list = cellList(c);
    if (!list || r < 1) return;
    // The list is already open over this very cell, so it only gets the focus back. Going on would
    // write back and reset a choice still in progress.
    if (openList_ == c && listRow_ == r && list->isVisible()) {
        if (!list->hasFocus()) list->setFocus(Qt::OtherFocusReason);
        return;
    }
    // openList_, listRow_ and listChosen_ describe one open list only. The previous one has to be
    // closed before they are overwritten below, or its choice would be lost.
    writeBackLists();
    // The cell's text is shown, not chosen: passing through keeps the cell as it is. An empty
    // cell shows the list's previous choice.
    const QString text = liftGrid_->text(r, c);
    if (!text.isEmpty()) {
        const int index = list->findText(text, Qt::MatchExactly);
        if (index >= 0) list->setCurrentIndex(index);
    }
    const QRect cell = liftGrid_->cellRectInParent(r, c);
    list->setGeometry(cell.left(), cell.top(), liftGrid_->columnWidth(c), list->sizeHint().height());
    openList_ = c;
    listRow_ = r;
    // Cleared after setCurrentIndex above, so that showing the cell's text can never count as a
    // choice by the user.
    listChosen_ = false;
    list->show();
    list->raise();
    list->setFocus(Qt::OtherFocusReason);
}

// Closes the list of this column if it is the open one. The text goes to listRow_, the row
// remembered at opening, and not to the grid's current row, which may have moved on.
void LiftTableWindow::writeBackList(int column) {
    ChoiceList* list = cellList(column);
    if (!list || openList_ != column) return;
    // Reset before anything else: moving the focus below sends the list a FocusOut, and
    // eventFilter then calls this method again. The nested call finds openList_ at -1 and returns.
    openList_ = -1;
    if (listChosen_) liftGrid_->setText(listRow_, column, list->chosenText());
    listChosen_ = false;
    // The focus is moved before the list is hidden, because Qt passes the focus of a hidden widget
    // on to another one of its own choosing. handingFocus_ is up only during the call, so that the
    // grid does not reopen the list.
    if (list->hasFocus()) {
        handingFocus_ = true;
        liftGrid_->setFocus(Qt::OtherFocusReason);
        handingFocus_ = false;
    }
    list->hide();
}

// Called before the grid is read or its rows change: by the lift count, the calculation, the turn
// to the results and the save. At most one list is open, so the loop does nothing for the others.
void LiftTableWindow::writeBackLists() {
    editor_->writeBackAndClose();
    for (const auto& [column, list] : lists_) writeBackList(column);
}

bool LiftTableWindow::eventFilter(QObject* watched, QEvent* event) {
    // Returning false lets the box receive its focus as usual; only the base class's filter is
    // skipped for this event.
    if (watched && watched == noFocusColour_ && event->type() == QEvent::FocusIn) return false;
    if (event->type() == QEvent::FocusOut) {
        // A list counts as left only when the focus goes for good. With its drop-down view open,
        // or on a popup or window switch, the user is still at the cell and the choice stays
        // pending. The event goes on to the base class in each case.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        for (const auto& [column, list] : lists_)
            if (watched == list && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason &&
                !list->view()->isVisible())
                writeBackList(column);
    }
    return CalcWindow::eventFilter(watched, event);
}

// ---- the maxima and the sketches' letters ----------------------------------------------------------

void drawDimensionLine(QPainter& p, QPointF a, QPointF b) {
    // The painter's pen is put back at the end, so the caller goes on drawing with its own.
    QPen keep = p.pen();
    p.setPen(QPen(QColor(0, 0, 255), 0.8, Qt::DashLine));
    p.drawLine(a, b);
    p.setPen(keep);
}

QLabel* LiftTableWindow::maximum(const QString& name) const {
    const auto it = maximumLabels_.find(name);
    return it == maximumLabels_.end() ? nullptr : it->second;
}

void LiftTableWindow::placeMaxima(const std::vector<MaximumLabel>& maxima, const MaximaPlacement& at) {
    int i = 0;
    for (const MaximumLabel& m : maxima) {
        const int column = i / at.perColumn, line = i % at.perColumn;
        auto* c = new QLabel(m.caption, maxima_);
        if (!m.captionName.isEmpty()) c->setObjectName(m.captionName);
        c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        place(c, 150 + column * at.columnStep, at.top + line * 330, at.captionWidth, 300);
        QLabel* v = at.resultLabels ? addResultLabel(m.name) : addLabel(QString(), m.name);
        v->setParent(maxima_);
        place(v, at.valueLeft + column * at.columnStep, at.top + line * 330, at.valueWidth, 300);
        // Entered under its name so that maximum() can find it; of two maxima with the same name
        // the later one is found.
        maximumLabels_[m.name] = v;
        ++i;
    }
}

QLabel* LiftTableWindow::placeSketchLetter(QWidget* sketch, QLabel* l, int x, int y, bool subscript) {
    l->setParent(sketch);
    QFont f = l->font();
    f.setPixelSize(subscript ? 9 : 12);
    f.setItalic(!subscript);
    l->setFont(f);
    // The size is taken after the font is set, since it depends on the font.
    l->adjustSize();
    l->move(x, y);
    return l;
}

QLabel* LiftTableWindow::dimension(QWidget* sketch, const QString& name, const QString& text, int x, int y,
                                   bool subscript) {
    // Only a label made with a name can be lit: lightColumn and dimColumns look labels up by
    // objectName, as listed in sketchLabels.
    return placeSketchLetter(sketch, name.isEmpty() ? addLabel(text) : addSketchLabel(name, text), x, y, subscript);
}

// ---- dimension labels ----------------------------------------------------------------------------

void LiftTableWindow::lightColumn(int column) {
    // A column outside the spec lights nothing, and a name without a label in this window is
    // skipped.
    if (column < 0 || column >= static_cast<int>(lifts_.liftColumns.size())) return;
    for (const QString& name : lifts_.liftColumns[static_cast<std::size_t>(column)].sketchLabels)
        if (auto* l = findChild<QLabel*>(name)) setTextColour(l, SketchFocused);
}

// Dims the labels of all columns instead of tracking which one was lit, so it can be called at any
// time.
void LiftTableWindow::dimColumns() {
    for (const LiftColumn& c : lifts_.liftColumns)
        for (const QString& name : c.sketchLabels)
            if (auto* l = findChild<QLabel*>(name)) setTextColour(l, SketchIdle);
}

// ---- lifts ----------------------------------------------------------------------------------------

void LiftTableWindow::setCurrentLiftCell(int row, int column) {
    // Row 0 is refused along with cells outside the grid. runLiftSteps depends on this, as a check
    // may end without having reached a lift.
    if (row < 1 || row >= liftGrid_->rows() || column < 0 || column >= liftGrid_->cols()) return;
    liftGrid_->setCurrentCell(row, column);
}

// Reads the grid's text, not an open editor, so pending edits have to be written back first, as
// Cmd下一步_Click does.
double LiftTableWindow::cellNumber(int row, int column) const {
    return common::LeadingNumber(s8(liftGrid_->text(row, column)));
}

void LiftTableWindow::Combo_次数_Click() {
    // An open editor or list may stand over a row that is about to go, so it is written back while
    // the row still exists.
    writeBackLists();
    LiftCount = static_cast<int>(std::lround(common::LeadingNumber(s8(liftCount_->chosenText()))));
    // Both grids get the same rows, which keeps lift k in row k of each; saveMore joins the two by
    // that row number. A choice of "3" gives 4 rows, the heading and three lifts.
    for (ui::FlexGrid* grid : {liftGrid_, resultGrid_}) {
        grid->setRows(LiftCount + 1);
        for (int r = 1; r <= LiftCount; ++r) {
            grid->setRowHeightTwips(r, 300);
            grid->setText(r, 0, lifts_.numberPrefix + QString::number(r));
        }
    }
    setCurrentLiftCell(1, 1);
}

void LiftTableWindow::Combo_N滑车_Click() {
    // Only the number is stored; unlike the lift count, it does not change the grids.
    BlockLines = static_cast<int>(std::lround(common::LeadingNumber(s8(blockLines_->chosenText()))));
}

// The choice runs Combo_次数_Click, which sets LiftCount and the rows. An override that leaves this
// out keeps LiftCount at 0 until a count is chosen some other way.
void LiftTableWindow::setDefaults() { setChoice(liftCount_, lifts_.defaultLiftCount); }

// ---- pages and the calculation -------------------------------------------------------------------

void LiftTableWindow::Cmd上一步_Click() {
    // isHidden reports whether the page itself was hidden, so the test also holds while the whole
    // window is not on screen. When page 1 is already up, turnedBack is not called.
    if (!picture2_->isHidden()) return;
    picture1_->hide();
    picture2_->show();
    next_->show();
    back_->hide();
    turnedBack();
}

void LiftTableWindow::turnToResults() {
    writeBackLists();
    picture2_->hide();
    picture1_->show();
    back_->show();
    next_->hide();
    // Saving is enabled here, once results stand on the page.
    enableSave(true);
}

void LiftTableWindow::Cmd下一步_Click() {
    // Current results only turn the page; the clipboard keeps what it holds.
    if (resultsCurrent()) {
        turnToResults();
        return;
    }
    writeBackLists();
    // Cleared here as well as in compute: if the base class ends the calculation before compute
    // runs, a true left from the previous run would turn the page to old results.
    completed_ = false;
    CalcWindow::Cmd计算_Click();
    if (completed_) turnToResults();
}

// An exception from computeLifts skips the last line, so completed_ stays false and the window
// remains on the input page.
void LiftTableWindow::compute() {
    completed_ = false;
    computeLifts();
    completed_ = true;
}

// ---- the record ------------------------------------------------------------------------------------

void LiftTableWindow::prefill(db::Recordset& rs) {
    // The inputs come first because choosing the lift count gives the grid its rows, and the read
    // loop below stops at the grid's last row. With five saved lifts and a grid still at two rows,
    // only one lift would come back.
    tryStep([&] { prefillInputs(rs); });
    db::Database* database = state_.DocumentDatabase.get();
    if (!database) return;
    tryStep([&] {
        const db::Value seq = rs.value("序号");
        // This return leaves the lambda only. The next step still runs and reads the work table
        // that setupOwn emptied, so no lift rows appear.
        if (seq.isNull()) return;
        const std::string attached = common::AttachedTableName(lifts_.key, lifts_.workTable, static_cast<long>(seq.toInt()));
        if (attached.empty() || !database->hasTable(attached)) return;
        common::CopyTableRows(*database, attached, lifts_.workTable);
    });
    tryStep([&] {
        // Only the lift columns come back, and no more rows than the grid holds.
        auto work = database->openRecordset(lifts_.workTable, db::RecordsetType::Table, db::DenyWrite);
        // saveMore stores the lift columns first, so the first fields of the work table match the
        // grid's columns; the results behind them are not read. The minimum guards against a table
        // with fewer fields.
        const int columns = std::min(liftGrid_->cols(), work->fieldCount());
        int r = 1;
        for (work->moveFirst(); !work->eof() && r < liftGrid_->rows() && r <= lifts_.maxLifts; work->moveNext(), ++r)
            for (int c = 0; c < columns; ++c) {
                const db::Value v = work->value(c);
                editor_->putAsLeft(r, c, v.isNull() ? QString() : q(v.toText()));
            }
        work->close();
    });
}

void LiftTableWindow::saveMore(db::Database& database, std::int32_t sequenceNo) {
    // The rows are read from the grid below, so an edit still open would be missing from the saved
    // record.
    writeBackLists();
    const int liftColumns = liftGrid_->cols();
    {
        // Rows from an earlier save or from prefill are removed first; otherwise they would be
        // copied into the attached table along with the new ones.
        common::EmptyWorkTable(database, lifts_.workTable);
        auto work = database.openRecordset(lifts_.workTable, db::RecordsetType::Table, db::DenyWrite);
        for (int r = 1; r <= LiftCount && r < liftGrid_->rows(); ++r) {
            work->addNew();
            for (int c = 0; c < liftColumns; ++c) work->setValue(c, db::Value(s8(liftGrid_->text(r, c))));
            // Result column 0 repeats the lift number, so it is left out. With 6 lift columns
            // these fill fields 0 to 5, result column 1 goes to field 6 and column 3 to field 8.
            // The work table needs its fields in this order.
            for (int c = 1; c < resultGrid_->cols(); ++c)
                work->setValue(liftColumns + c - 1, db::Value(s8(resultGrid_->text(r, c))));
            work->update();
        }
        work->close();
    }
    // The name includes the record's sequence number, and prefill builds the same name to find the
    // table again; the two calls have to stay alike. The table is created before the rows are
    // copied into it.
    const std::string attached = common::AttachedTableName(lifts_.key, lifts_.workTable, sequenceNo);
    common::CreateTableLike(database, lifts_.workTable, attached);
    common::CopyTableRows(database, lifts_.workTable, attached);
}

void LiftTableWindow::stopWith(const CalcFailure& f) {
    // A row of 0 means that the failure names no lift, and the current cell stays where it is.
    if (f.row > 0) setCurrentLiftCell(f.row, f.column);
    // An empty name, or one that no child widget bears, gives a null focus.
    QWidget* focus = f.focus.empty() ? nullptr : findChild<QWidget*>(QString::fromStdString(f.focus));
    throw CalcStop{QString::fromStdString(f.message), QString::fromStdString(f.title), f.style, focus};
}

}  // namespace kesta::calc::i
