/*
 * Edits the document's table of spans between towers and copies a chosen stretch of it to a work
 * table for the calculation windows. A cell edit is written straight to the database; a queued
 * pass then normalises the records and rebuilds the grid in tower order. The list rowids_ ties
 * grid rows to records and is replaced at each rebuild, so a row number must not be kept across
 * one. The flags filling_ and closing_ stop the window's own changes from being taken for user
 * edits. Closing without an export empties the work table.
 */
#include "common/span_table_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "document/table_copy.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/help/help.h"
#include "platform/help/help_picture.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/enter_key.h"
#include "platform/ui/placement.h"

namespace kesta::common {

const char* const SpanTableWindow::Table = "公共档距";
const char* const SpanTableWindow::RunTable = "公共档距temp";

namespace {

constexpr int Twips = 15;
// Integer division drops any remainder: 8400 twips become 560 pixels.
constexpr int px(int twips) { return twips / Twips; }

// The order sets the grid columns and the indexes used throughout the window. exportRun writes to
// the run table by position, so that table's fields must follow the same order.
const std::array<const char*, 5> Fields = {"杆号", "档距(m)", "悬挂点高差(m)", "悬挂点升降(+或-)", "转角(度)"};

QString qs(const std::string& s) { return QString::fromStdString(s); }
std::string ss(const QString& s) { return s.toStdString(); }

// The numeric value of a text; a number beyond the double range counts as no number.
double numberOf(const std::string& text) {
    // The 0 returned on overflow makes exportRun report the range entry as missing instead of
    // letting the exception escape from a button click.
    try {
        return LeadingNumber(text);
    } catch (const ArithmeticError&) {
        return 0;
    }
}

// The stored form of a tower number: its magnitude with at least four integer digits and at
// most one decimal, without a trailing point.
std::string towerNumberText(const db::Value& v) {
    if (v.isNull()) return std::string();
    // The leading zeros make numbers below 10000 compare as text in numeric order: 9 becomes 0009
    // and sorts before 0010, while plain 9 would sort after 10. For a whole number the pattern
    // leaves a point at the end, which the next line removes.
    std::string text = FormatPattern(LeadingNumber(FormatMagnitude(v.toText())), "0000.#");
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

std::string magnitudeText(const db::Value& v) {
    // A null becomes blank text instead of a number, so a value that was not entered still looks
    // empty after normalising.
    return v.isNull() ? std::string() : FormatMagnitude(v.toText());
}

}  // namespace

// ---- the grid -------------------------------------------------------------------------------

SpanGrid::SpanGrid(QWidget* parent) : QTableWidget(parent) {
    setObjectName(QStringLiteral("DBGrid"));
    caption_ = new QLabel(QStringLiteral("与下一杆(较大杆号)之间的档距及高差"), this);
    caption_->setObjectName(QStringLiteral("DBGrid_caption"));
    caption_->setAlignment(Qt::AlignCenter);
    caption_->setAutoFillBackground(true);
    caption_->setBackgroundRole(QPalette::Button);
    caption_->setFrameShape(QFrame::StyledPanel);
    setColumnCount(int(Fields.size()));
    QStringList headings;
    for (const char* f : Fields) headings << QString::fromUtf8(f);
    setHorizontalHeaderLabels(headings);
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->setDefaultSectionSize(20);
    verticalHeader()->setFixedWidth(24);
    setTabKeyNavigation(false);  // Tab leaves the grid; the arrow keys move between cells
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
}

void SpanGrid::updateGeometries() {
    // Changing the viewport margins can bring Qt back into this method, and the flag ends that
    // recursion.
    if (laying_) return;
    laying_ = true;
    QTableWidget::updateGeometries();
    // The caption takes a strip above the column headings.
    ui::layoutCaptionAboveHeadings(this, caption_, [this](int left, int top) { setViewportMargins(left, top, 0, 0); });
    laying_ = false;
}

// ---- the window -----------------------------------------------------------------------------

SpanTableWindow* SpanTableWindow::create(AppState& state, QWidget* parent) {
    // The constructor only builds the controls and cannot report failure, so loading is a separate
    // step whose result decides between a window and a null pointer.
    auto* w = new SpanTableWindow(state, parent);
    if (!w->load()) {
        // A window that fails to load closes again at once, and its closing empties the run.
        w->closing_ = true;
        // Done after closing_ is set, so that focus changes during the teardown do not start a
        // normalising pass.
        w->emptyRun();
        delete w;
        return nullptr;
    }
    return w;
}

SpanTableWindow::SpanTableWindow(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("Form档距"));
    setWindowTitle(QStringLiteral("公用档距及高差表"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    ui::useDesignFontSize(this);
    setFixedSize(px(8400), px(6795));

    auto* note1 = new QLabel(QStringLiteral("注: 在下表中最末行输入新数据, 表格自动按杆号从小到大排序。"), this);
    note1->setObjectName(QStringLiteral("Label1"));
    note1->setGeometry(px(195), px(90), px(6400), px(240));
    auto* note2 = new QLabel(QStringLiteral("杆号应为整数或小数, 且不得重复。"), this);
    note2->setObjectName(QStringLiteral("Label2"));
    note2->setGeometry(px(195), px(330), px(6400), px(240));

    auto* print = new QPushButton(QStringLiteral("打印..."), this);
    print->setObjectName(QStringLiteral("Cmd_打印"));
    print->setGeometry(px(6735), px(165), px(1440), px(330));
    // In a dialog Enter would click an auto-default button, whereas here Enter moves the focus on.
    print->setAutoDefault(false);
    connect(print, &QPushButton::clicked, this, [this] { Cmd_打印_Click(); });

    grid_ = new SpanGrid(this);
    grid_->setGeometry(px(195), px(585), px(7980), px(4170));
    // Four widths are set; the last column stretches over what remains.
    grid_->setColumnWidth(0, 88);
    grid_->setColumnWidth(1, 92);
    grid_->setColumnWidth(2, 108);
    grid_->setColumnWidth(3, 126);
    // The signal also fires when refreshGrid fills in cells, which is why cellEdited returns early
    // while filling_ is set.
    connect(grid_, &QTableWidget::cellChanged, this, [this](int r, int c) { cellEdited(r, c); });

    frame_ = new QGroupBox(QStringLiteral("导出范围"), this);
    frame_->setObjectName(QStringLiteral("Frame_范围"));
    frame_->setGeometry(px(450), px(4890), px(7500), px(1035));
    auto* startLabel = new QLabel(QStringLiteral("开始杆号:"), frame_);
    startLabel->setGeometry(px(300), px(330), px(900), px(300));
    start_ = new QLineEdit(frame_);
    start_->setObjectName(QStringLiteral("Text开始杆号"));
    start_->setGeometry(px(1200), px(300), px(1200), px(330));
    auto* endLabel = new QLabel(QStringLiteral("结束杆号:"), frame_);
    endLabel->setGeometry(px(2700), px(330), px(900), px(300));
    end_ = new QLineEdit(frame_);
    end_->setObjectName(QStringLiteral("Text结束杆号"));
    end_->setGeometry(px(3600), px(300), px(1200), px(330));
    auto* rangeNote = new QLabel(QStringLiteral("注: 开始杆号允许小于或大于结束杆号。"), frame_);
    rangeNote->setObjectName(QStringLiteral("Label3"));
    rangeNote->setGeometry(px(300), px(690), px(6900), px(270));
    startLabel->setBuddy(start_);
    endLabel->setBuddy(end_);
    for (QLineEdit* box : {start_, end_}) {
        box->setAutoFillBackground(true);
        // The filter colours the box while it has the focus and handles Enter in it.
        box->installEventFilter(this);
    }

    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    close->setObjectName(QStringLiteral("Cmd放弃"));
    close->setGeometry(px(2250), px(6180), px(1785), px(330));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, [this] { reject(); });
    export_ = new QPushButton(QStringLiteral("导出到计算窗口"), this);
    export_->setObjectName(QStringLiteral("Cmd导出"));
    export_->setGeometry(px(4350), px(6180), px(1785), px(330));
    export_->setAutoDefault(false);
    connect(export_, &QPushButton::clicked, this, [this] { Cmd导出_Click(); });

    auto* picture = new help::HelpPicture(this, 22);
    picHelp_ = picture;
    picHelp_->move(px(7770), px(6150));
    connect(picture, &help::HelpPicture::clicked, this, [this] { showHelp(); });

    setTabOrder(grid_, start_);
    setTabOrder(start_, end_);
    setTabOrder(end_, close);
    setTabOrder(close, export_);
    setTabOrder(export_, print);

    // Enter anywhere moves on as Tab does.
    for (QWidget* child : findChildren<QWidget*>())
        if (child != start_ && child != end_ && child != picHelp_) child->installEventFilter(this);

    // The grid's normalisation runs when the focus leaves the grid (its cell editor included).
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        auto inGrid = [this](QWidget* w) { return w && (w == grid_ || grid_->isAncestorOf(w)); };
        // Opening a cell editor moves the focus within the grid and does not count as leaving it,
        // so the table is not rebuilt under the editor.
        if (inGrid(old) && !inGrid(now) && !closing_) DBGrid_LostFocus();
    });
    // On a screen smaller than the window it fits the screen and scrolls.
    ui::WindowScroll::fit(this, size());
}

SpanTableWindow::~SpanTableWindow() {
    // The focus moves while the children go; the grid must not be normalised then.
    closing_ = true;
    // The child widgets are deleted by the base class after this body, and the connection would
    // otherwise still be alive then, with a handler that uses grid_.
    disconnect(focusWatch_);
}

// Returns false when the document is closed or its table cannot be read, and create then discards
// the window. The grid is filled only after the table has opened.
bool SpanTableWindow::load() {
    try {
        if (!state_.DocumentDatabase || !state_.DocumentDatabase->isOpen()) return false;
        auto rs = state_.DocumentDatabase->openRecordset(Table, db::RecordsetType::Table);
        rs->setIndex("杆号");
        if (rs->recordCount() > 0) {
            rs->moveLast();
            rs->moveFirst();
        }
        // A text longer than its field is refused with a message, as in every data-bound grid.
        std::array<int, Fields.size()> limits{};
        // A column keeps the limit 0 if its field is not a text field or is not found.
        for (std::size_t c = 0; c < Fields.size(); ++c)
            for (const db::FieldDef& f : rs->definition().fields)
                if (f.name == Fields[c] && f.type == db::FieldType::Text) limits[c] = f.size;
        // The limits are captured by value because the delegate outlives this function's local
        // array.
        grid_->setItemDelegate(new ui::FieldLimitDelegate(grid_, [limits](int col) {
            return col >= 0 && col < static_cast<int>(limits.size()) ? limits[static_cast<std::size_t>(col)] : 0;
        }));
    } catch (const db::DbError&) {
        return false;
    } catch (const std::exception&) {
        return false;
    }
    refreshGrid();
    return true;
}

// Rebuilds the grid from the table, one record per row in index order, and adds a blank row for
// new input. After a read error it shows the rows gathered so far.
void SpanTableWindow::refreshGrid() {
    filling_ = true;
    rowids_.clear();
    std::vector<std::array<QString, 5>> lines;
    try {
        auto rs = state_.DocumentDatabase->openRecordset(Table, db::RecordsetType::Table);
        rs->setIndex("杆号");
        if (rs->recordCount() > 0) {
            for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
                std::array<QString, 5> line;
                for (int c = 0; c < 5; ++c) line[c] = qs(rs->value(Fields[c]).toText());
                lines.push_back(line);
                // Filled in step with lines, so that rowids_[r] belongs to grid row r.
                rowids_.push_back(rs->rowid());
            }
        }
    } catch (const std::exception&) {
    }
    grid_->clearContents();
    // The extra last row has no entry in rowids_, which is how the other methods recognise it as
    // the row for new data.
    grid_->setRowCount(int(lines.size()) + 1);
    QStringList rowHeads;
    for (int r = 0; r <= int(lines.size()); ++r) {
        for (int c = 0; c < 5; ++c) grid_->setItem(r, c, new QTableWidgetItem(r < int(lines.size()) ? lines[r][c] : QString()));
        rowHeads << (r < int(lines.size()) ? QString() : QStringLiteral("*"));
    }
    grid_->setVerticalHeaderLabels(rowHeads);
    // Cleared after the cells are in place, so that filling them does not write back to the
    // database.
    filling_ = false;
}

// Stores one edited cell at once, in its record or in a new one. Errors are not shown: the rebuild
// queued at the end replaces the typed text with what the table holds.
void SpanTableWindow::cellEdited(int row, int column) {
    if (filling_ || closing_ || column < 0 || column >= 5) return;
    QTableWidgetItem* item = grid_->item(row, column);
    const std::string text = item ? ss(item->text()) : std::string();
    std::optional<std::int64_t> edited;
    try {
        db::Database& database = *state_.DocumentDatabase;
        auto rs = database.openRecordset(Table, db::RecordsetType::Table);
        // A row within rowids_ belongs to a stored record; the row beyond them asks for a new one.
        if (row < int(rowids_.size())) {
            if (rs->moveToRowid(rowids_[row])) {
                rs->edit();
                rs->setValue(Fields[column], db::Value(text));
                try {
                    rs->update();
                } catch (const db::DbError&) {
                    // The pending edit is dropped before the error goes on to the outer handler.
                    // Since edited stays empty, the current cell is not moved to this record
                    // afterwards.
                    rs->cancelUpdate();
                    throw;
                }
                edited = rowids_[row];
            }
        } else if (rs->recordCount() < MaxRows) {
            // The new record starts with just the column that was typed. Once the table holds
            // MaxRows records nothing is added, and the rebuild clears the typed text.
            rs->addNew();
            rs->setValue(Fields[column], db::Value(text));
            try {
                rs->update();
            } catch (const db::DbError&) {
                rs->cancelUpdate();
                throw;
            }
            rs->moveLast();
            // The rowid identifies the new record after sorting, when its row number may have
            // changed.
            edited = rs->rowid();
        }
    } catch (const std::exception&) {
    }
    // The row takes its place in tower-number order once the edit has finished.
    QPointer<SpanTableWindow> self(this);
    // The rebuild replaces the very item whose change signal is being handled, so it waits for the
    // next turn of the event loop. By then the window may be closing or gone, hence the guarded
    // pointer.
    QTimer::singleShot(0, this, [self, edited, column] {
        if (!self || self->closing_) return;
        // This replaces rowids_, so the search for the edited record has to come after it.
        self->DBGrid_LostFocus();
        if (!edited) return;
        for (std::size_t r = 0; r < self->rowids_.size(); ++r)
            if (self->rowids_[r] == *edited) self->grid_->setCurrentCell(int(r), column);
    });
}

void SpanTableWindow::deleteSelectedRows() {
    std::vector<std::int64_t> doomed;
    // Only rows selected across their full width are listed. The blank last row has no record and
    // is skipped.
    for (const QModelIndex& index : grid_->selectionModel()->selectedRows())
        if (index.row() < int(rowids_.size())) doomed.push_back(rowids_[index.row()]);
    if (doomed.empty()) return;
    try {
        auto rs = state_.DocumentDatabase->openRecordset(Table, db::RecordsetType::Table);
        // A record that can no longer be found is passed over.
        for (std::int64_t rowid : doomed)
            if (rs->moveToRowid(rowid)) rs->deleteCurrent();
    } catch (const std::exception&) {
    }
    // Rebuilds the grid, since rowids_ still lists the deleted records.
    DBGrid_LostFocus();
}

// Rewrites the records in their stored form and rebuilds the grid. It runs when the focus leaves
// the grid, and also after an edit, after a deletion and when the window is activated, so running
// it again on normalised data must not change the values.
void SpanTableWindow::DBGrid_LostFocus() {
    if (!state_.DocumentDatabase) return;
    std::unique_ptr<db::Recordset> rs;
    try {
        rs = state_.DocumentDatabase->openRecordset(Table, db::RecordsetType::Table);
    } catch (const std::exception&) {
        // Without the table there is nothing to normalise, and the grid keeps what it shows.
        return;
    }
    // Each row is rewritten on its own; the rows are visited in stored order, so that a tower
    // number that changes cannot move a row past the walk (the result is that of index order).
    if (rs->recordCount() > 0) {
        try {
            rs->moveFirst();
        } catch (const std::exception&) {
        }
        while (true) {
            try {
                if (rs->eof()) break;
            } catch (const std::exception&) {
                // If the end of the table cannot be determined, the walk stops instead of going on
                // blindly.
                break;
            }
            try {
                rs->edit();
                // Each field is handled separately, so a value that cannot be converted stays as
                // it was while the other fields of the record are still normalised.
                auto step = [&](auto&& fn) {
                    try {
                        fn();
                    } catch (const std::exception&) {
                    }
                };
                step([&] { rs->setValue(Fields[0], db::Value(towerNumberText(rs->value(Fields[0])))); });
                // These columns lose their sign; the direction of the height difference is held in
                // column 3 alone.
                for (int c : {1, 2, 4})
                    step([&] { rs->setValue(Fields[c], db::Value(magnitudeText(rs->value(Fields[c])))); });
                step([&] {
                    const db::Value v = rs->value(Fields[3]);
                    // A minus anywhere in the text means down. Anything else, including a blank,
                    // is stored as a plus.
                    const bool down = !v.isNull() && v.toText().find('-') != std::string::npos;
                    rs->setValue(Fields[3], db::Value(down ? "-" : "+"));
                });
                try {
                    // If the record is refused, the edit is cancelled so that the walk can go on,
                    // and the record keeps its old values.
                    rs->update();
                } catch (const std::exception&) {
                    try {
                        rs->cancelUpdate();
                    } catch (const std::exception&) {
                    }
                }
            } catch (const std::exception&) {
            }
            try {
                rs->moveNext();
            } catch (const std::exception&) {
                // Without this exit a failing move would leave the walk on the same record for
                // ever.
                break;
            }
        }
    }
    // Keep the current cell on its row where that row went.
    const int row = grid_->currentRow();
    const int column = grid_->currentColumn();
    // The rowid is taken before refreshGrid replaces the list. On the blank last row there is
    // none, and the current cell is then not restored.
    const std::optional<std::int64_t> current =
        row >= 0 && row < int(rowids_.size()) ? std::optional<std::int64_t>(rowids_[row]) : std::nullopt;
    refreshGrid();
    if (current) {
        // A current column of -1 would not address a cell, so it is raised to 0.
        for (std::size_t r = 0; r < rowids_.size(); ++r)
            if (rowids_[r] == *current) grid_->setCurrentCell(int(r), std::max(column, 0));
    }
}

void SpanTableWindow::Cmd导出_Click() { exportRun(); }

// Checks the range and the table, then writes the run and closes the window. Returns true only
// after the run is written; a refused input shows a message, puts the focus on the control
// concerned and leaves the window open.
bool SpanTableWindow::exportRun() {
    auto stop = [this](const char* text, const char* title, QWidget* focus) {
        ui::msgBox(this, QString::fromUtf8(text), ui::Icon::Information, ui::Buttons::Ok, QString::fromUtf8(title));
        focus->setFocus();
        return false;
    };
    auto stopWith = [this](const QString& text, const char* title, QWidget* focus) {
        ui::msgBox(this, text, ui::Icon::Information, ui::Buttons::Ok, QString::fromUtf8(title));
        focus->setFocus();
        return false;
    };
    const std::string startText = ss(start_->text());
    const std::string endText = ss(end_->text());
    const double startValue = numberOf(startText);
    const double endValue = numberOf(endText);
    // A value of 0 is treated as not entered, so 0 cannot serve as the end of a range.
    if (startValue == 0) return stop(" 必须先输入导出范围 开始杆号", "缺少参数", start_);
    if (endValue == 0) return stop(" 必须先输入导出范围 结束杆号", "缺少参数", end_);

    db::Database& database = *state_.DocumentDatabase;
    std::vector<std::array<std::string, 5>> rows(1);  // row 0: the row before the first
    try {
        auto rs = database.openRecordset(Table, db::RecordsetType::Table);
        rs->setIndex("杆号");
        if (rs->recordCount() == 0) return stop(" 请在档距表中输入参数 ", "缺参数", grid_);
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            std::array<std::string, 5> row;
            for (int c = 0; c < 5; ++c) row[c] = rs->value(Fields[c]).toText();
            // A record without a tower number stops the export even if it lies outside the chosen
            // range.
            if (row[0].empty()) return stop(" 档距表中缺少杆号 ", "缺参数", grid_);
            rows.push_back(row);
        }
    } catch (const db::DbError& e) {
        ui::msgBox(this, QString::fromStdString(e.what()), ui::Icon::Critical);
        return false;
    }
    const long n = long(rows.size()) - 1;
    // In index order equal tower numbers stand side by side, so comparing neighbours is enough.
    // They are compared as numbers, which makes 0012 and 12 duplicates.
    for (long p = 1; p < n; ++p)
        if (numberOf(rows[p][0]) == numberOf(rows[p + 1][0])) return stop(" 杆号不得重复! ", "检验", grid_);

    // Real rows start at 1, so position 0 means that the tower was not found.
    long startPos = 0;
    long endPos = 0;
    for (long p = 1; p <= n; ++p) {
        const double tower = numberOf(rows[p][0]);
        if (startValue == tower) startPos = p;
        if (endValue == tower) endPos = p;
    }
    if (startPos == 0)
        return stopWith(QStringLiteral(" 找不到开始杆号“") + start_->text() + QStringLiteral("” "), "参数错误", start_);
    if (endPos != 0 && endPos == startPos) return stop(" 结束杆号不应等于开始杆号! ", "参数错误", end_);
    if (endPos == 0)
        return stopWith(QStringLiteral(" 找不到结束杆号“") + end_->text() + QStringLiteral("” "), "参数错误", end_);

    // The run replaces the previous one in one transaction: it is written whole or not at all.
    const bool ownTransaction = !database.inTransaction();
    try {
        if (ownTransaction) database.beginTrans();
        {
            common::EmptyWorkTable(database, RunTable);
            // The recordset lives in this inner block and is released before the commit below.
            auto run = database.openRecordset(RunTable, db::RecordsetType::Table, db::DenyWrite);
            if (startPos < endPos) {
                // Towards larger numbers the records are copied unchanged, because each already
                // describes the span to the next larger tower.
                for (long p = startPos; p <= endPos; ++p) {
                    run->addNew();
                    for (int c = 0; c < 5; ++c) run->setValue(c, db::Value(rows[p][c]));
                    run->update();
                }
            } else {
                // Going down, the span from tower p to the next one visited is stored with tower p
                // - 1, so the values come from the row before. With 300 stored at tower 1 and 350
                // at tower 2, the run from 3 to 1 is 3 with 350, 2 with 300, and 1 with blanks
                // taken from row 0.
                for (long p = startPos; p >= endPos; --p) {
                    const auto& before = rows[p - 1];
                    run->addNew();
                    run->setValue(0, db::Value(rows[p][0]));
                    run->setValue(1, db::Value(before[1]));
                    run->setValue(2, db::Value(before[2]));
                    // A rise seen from the lower number is a fall seen from the higher one, so the
                    // sign is swapped. The blank of row 0 matches neither case and the field is
                    // left unset.
                    if (before[3] == "+")
                        run->setValue(3, db::Value("-"));
                    else if (before[3] == "-")
                        run->setValue(3, db::Value("+"));
                    run->setValue(4, db::Value(before[4]));
                    run->update();
                }
            }
        }
        if (ownTransaction) database.commitTrans();
    } catch (const db::DbError& e) {
        // The second test covers a failure of beginTrans itself, after which there is nothing to
        // roll back.
        if (ownTransaction && database.inTransaction()) {
            try {
                database.rollback();
            } catch (const std::exception&) {
            }
        }
        ui::msgBox(this, QString::fromStdString(e.what()), ui::Icon::Critical);
        return false;
    }
    // Must be set before accept, which leads to done; there the run just written would otherwise
    // be emptied.
    exported_ = true;
    accept();
    return true;
}

// Errors are swallowed because this runs while the window is closing, when nothing useful could be
// done about them.
void SpanTableWindow::emptyRun() {
    try {
        if (!state_.DocumentDatabase || !state_.DocumentDatabase->isOpen()) return;
        common::EmptyWorkTable(*state_.DocumentDatabase, RunTable);
    } catch (const std::exception&) {
    }
}

// Accepting and rejecting the dialog both end here. closing_ is set first, since hiding the window
// moves the focus and would otherwise start a normalising pass; it also keeps the run from being
// emptied twice.
void SpanTableWindow::done(int result) {
    if (!closing_) {
        closing_ = true;
        if (!exported_) emptyRun();
    }
    QDialog::done(result);
}

// A replaceable handler shared by the windows of this class; an empty one makes the print button
// do nothing.
std::function<void(SpanTableWindow&)> SpanTableWindow::printHook = [](SpanTableWindow& window) {
    ui::msgBox(&window, QStringLiteral("打印功能尚未提供。"), ui::Icon::None, ui::Buttons::Ok, QStringLiteral("打印"));
};

void SpanTableWindow::Cmd_打印_Click() {
    if (printHook) printHook(*this);
}

void SpanTableWindow::showHelp() { help::showTopic(this, HelpContextId); }

bool SpanTableWindow::event(QEvent* event) {
    // (Not while a cell is being typed: the refresh would drop what is typed.)
    if (event->type() == QEvent::WindowActivate && !closing_ && !grid_->editingCell())
        DBGrid_LostFocus();
    if (event->type() == QEvent::Show && !placed_) {
        // A window can receive Show again later; the flag limits the focusing and centring to the
        // first time, so a position chosen by the user is kept.
        placed_ = true;
        // The window opens with the focus on the grid, the first of its tab order.
        grid_->setFocus(Qt::ActiveWindowFocusReason);
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect g = screen->geometry();
            // Centres the frame: one 560 pixels wide on a screen 1920 wide starts 680 from the
            // screen's left edge.
            move(g.x() + (g.width() - frameGeometry().width()) / 2, g.y() + (g.height() - frameGeometry().height()) / 2);
        }
        ui::keepOnScreen(this);
    }
    return QDialog::event(event);
}

void SpanTableWindow::keyPressEvent(QKeyEvent* event) {
    // F1 opens the help only without modifier keys; other keys keep the dialog's usual handling,
    // such as Esc to reject.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        showHelp();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Serves the range boxes, the grid and the other child widgets. Returning true consumes a key;
// focus events are passed on, so the boxes still react to them.
bool SpanTableWindow::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == start_ || watched == end_) && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        auto* box = static_cast<QLineEdit*>(watched);
        QPalette pal = box->palette();
        // The colours are read from the application's palette at each change, so leaving the box
        // restores the normal background without a saved copy.
        pal.setColor(QPalette::Base, event->type() == QEvent::FocusIn ? QApplication::palette().color(QPalette::ToolTipBase)
                                                                      : QApplication::palette().color(QPalette::Base));
        box->setPalette(pal);
    }
    if (event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        // Delete removes records only when a whole row is selected; otherwise the key goes on to
        // the grid.
        if (watched == grid_ && ke->key() == Qt::Key_Delete && !grid_->selectionModel()->selectedRows().isEmpty()) {
            deleteSelectedRows();
            return true;
        }
        // From a cell editor the key comes on to the grid while the editor's own commit is still
        // queued: Enter moves on only after it, or the editor would lose the focus first and be
        // committed twice.
        if (qobject_cast<QWidget*>(watched) && ui::enterMovesOn(*ke, [this] {
                if (grid_->editingCell())
                    QTimer::singleShot(0, this, [this] { focusNextChild(); });
                else
                    focusNextChild();
            }))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace kesta::common
