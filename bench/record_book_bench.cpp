// The record book over large calculation tables, each case against its plain baseline in the
// same run. The baseline is as lazy as the record list: a plain table model over plain SQLite
// that counts the rows first and reads a block of 256 rows (one statement, in "序号" order) when
// the view asks for a row of it, in a tree view set up as the record list.
//   - the record list of 10,000 records (what the window does on every activation), until it is
//     painted again: records with their head only (C1), with every field filled (K1), with a
//     diagram each (I6), with an attached table each (N1);
//   - opening the record book from the catalogue until the window is painted, the last record
//     selected and shown (its fields in the detail list; for I6 its diagram in the picture, for
//     N1 and K9 its attached rows (4) copied into the work table and shown in the grid), at
//     10,000 records of C1, I6 and N1, at 100,000 of C2, and at 1,000, 10,000 and 50,000 K9
//     records with an attached table each (so as many tables in the document). The baseline
//     makes the same steps plainly: the lazy list, the last row selected, its fields read and
//     listed, the diagram decoded into a picture or the work table emptied and filled from the
//     attached table in two transactions and the attached rows read into a grid, then the
//     window (made as the clock runs, with its list, detail list, grid and picture) painted;
//   - in the open book of 1,000, 10,000 and 50,000 K9 records, the click on the last record
//     until the book is painted again, against the same plain steps on the plain window made
//     beforehand;
//   - in the same books, the deletion of the selected last record with its attached table (the
//     question answered "是"), against a plain transaction on a copy of the document that drops
//     the attached table and deletes the row.
// The reported time is the program's; "plain_ms" is the baseline's and "ratio" program/plain.
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeView>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <map>
#include <sqlite3.h>
#include <unordered_map>

#include "bench_document.h"

#include "platform/db/recordset.h"
#include "records/record_book.h"
#include "records/records_register.h"
#include "schema/tables.h"
#include "session/app_state.h"
#include "shell/main_window.h"

namespace {

QString g_document;

// The tables of the document, by catalogue key.
struct Listed {
    const char* key;
    const char* table;
    int records;
    const char* workTable = "";  // of the attached tables
    bool diagram = false;
};
const Listed Small = {"C1", "C1方坑", 10000};
const Listed Full = {"K1", "K1代表档距", 10000};
const Listed Large = {"C2", "C2坡基面", 100000};
const Listed Diagrams = {"I6", "I6四点吊", 10000, "", true};
const Listed Attached = {"N1", "N1交叉跨越", 10000, "档距"};

// The K9 documents with an attached table per record, by record count.
std::map<int, QString> g_attached;
Listed attachedK9(int records) {
    return {kesta::bench::AttachedKey, kesta::bench::AttachedTable, records, kesta::bench::AttachedWorkTable};
}

std::string quoted(const std::string& name) { return "\"" + name + "\""; }

// The rows of one table in "序号" order, read a block at a time as the view asks for them.
class PlainLazyModel : public QAbstractTableModel {
public:
    static constexpr int BlockRows = 256;

    PlainLazyModel(sqlite3* db, QObject* parent) : QAbstractTableModel(parent), db_(db) {}

    // Lists the table: its fields after 序号 as columns ("tu" left empty), its rows counted.
    void list(const std::string& table, int rowHeight) {
        beginResetModel();
        table_ = table;
        rowHeight_ = rowHeight;
        blocks_.clear();
        columns_.clear();
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db_, ("SELECT * FROM " + quoted(table) + " LIMIT 0").c_str(), -1, &st, nullptr);
        for (int c = 1; c < sqlite3_column_count(st); ++c) columns_ << QString::fromUtf8(sqlite3_column_name(st, c));
        sqlite3_finalize(st);
        sqlite3_prepare_v2(db_, ("SELECT count(*), max(\"序号\") FROM " + quoted(table)).c_str(), -1, &st, nullptr);
        rows_ = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : 0;
        sqlite3_finalize(st);
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(columns_.size());
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o == Qt::Horizontal && role == Qt::DisplayRole && section < columns_.size()) return columns_[section];
        return QVariant();
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return QVariant();
        if (role == Qt::SizeHintRole) return QSize(0, rowHeight_);
        if (role != Qt::DisplayRole || columns_[index.column()] == "tu") return QVariant();
        const std::vector<QString>& block = blockOf(index.row() / BlockRows);
        const auto at = static_cast<std::size_t>((index.row() % BlockRows) * columns_.size() + index.column());
        return at < block.size() ? QVariant(block[at]) : QVariant();
    }

private:
    const std::vector<QString>& blockOf(int n) const {
        auto it = blocks_.find(n);
        if (it != blocks_.end()) return it->second;
        std::vector<QString> cells;
        sqlite3_stmt* st = nullptr;
        const std::string sql = "SELECT * FROM " + quoted(table_) + " ORDER BY \"序号\", rowid LIMIT ?1 OFFSET ?2";
        sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr);
        sqlite3_bind_int(st, 1, BlockRows);
        sqlite3_bind_int(st, 2, n * BlockRows);
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 1; c <= columns_.size(); ++c)
                cells.push_back(sqlite3_column_type(st, c) == SQLITE_NULL || sqlite3_column_type(st, c) == SQLITE_BLOB
                                    ? QString()
                                    : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                                        sqlite3_column_bytes(st, c)));
        sqlite3_finalize(st);
        return blocks_.emplace(n, std::move(cells)).first->second;
    }

    sqlite3* db_;
    std::string table_;
    QStringList columns_;
    int rows_ = 0;
    int rowHeight_ = 0;
    mutable std::unordered_map<int, std::vector<QString>> blocks_;
};

// A window of the book's size with a view set up as the record list at its place, the detail
// list, the grid and the picture below it.
struct PlainBook {
    QWidget window;
    QTreeView* list = nullptr;
    PlainLazyModel* model = nullptr;
    QTreeWidget* detail = nullptr;
    QTableWidget* grid = nullptr;
    QLabel* picture = nullptr;

    PlainBook(const kesta::records::RecordBookWindow& book, sqlite3* db) {
        window.resize(book.size());
        list = new QTreeView(&window);
        model = new PlainLazyModel(db, list);
        list->setRootIsDecorated(false);
        list->setUniformRowHeights(true);
        list->setAllColumnsShowFocus(true);
        list->setAlternatingRowColors(true);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setSelectionBehavior(QAbstractItemView::SelectRows);
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        list->header()->setStretchLastSection(false);
        list->setModel(model);
        list->setGeometry(book.list1()->geometry());
        detail = new QTreeWidget(&window);
        detail->setGeometry(book.list2()->geometry());
        grid = new QTableWidget(&window);
        grid->setGeometry(book.picGrid()->geometry());
        picture = new QLabel(&window);
        picture->setGeometry(book.pic()->geometry());
        window.show();
    }
};

// The baseline of the list: the model lists the table again and the view paints.
void plainList(PlainBook& plain, const std::string& table, int rowHeight) {
    plain.list->hide();
    plain.model->list(table, rowHeight);
    plain.list->show();
}

std::string columnText(sqlite3_stmt* st, int c) {
    return std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, c)), static_cast<std::size_t>(sqlite3_column_bytes(st, c)));
}

// The baseline of the record click on the last row: its fields listed in two halves; its
// diagram decoded, or its attached rows copied into the work table and shown in the grid.
void plainShowLast(PlainBook& plain, sqlite3* db, const Listed& t) {
    const QModelIndex last = plain.model->index(plain.model->rowCount() - 1, 0);
    plain.list->selectionModel()->setCurrentIndex(last, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    plain.list->scrollTo(last);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, ("SELECT * FROM " + quoted(t.table) + " ORDER BY \"序号\" DESC, rowid DESC LIMIT 1").c_str(), -1,
                       &st, nullptr);
    QStringList names, values;
    QPixmap diagram;
    long long sequence = 0;
    if (sqlite3_step(st) == SQLITE_ROW) {
        sequence = sqlite3_column_int64(st, 0);
        for (int c = 1; c < sqlite3_column_count(st); ++c) {
            const int type = sqlite3_column_type(st, c);
            if (type == SQLITE_BLOB) {
                diagram.loadFromData(static_cast<const uchar*>(sqlite3_column_blob(st, c)),
                                     static_cast<uint>(sqlite3_column_bytes(st, c)));
                continue;
            }
            if (type == SQLITE_NULL) continue;
            names << QString::fromUtf8(sqlite3_column_name(st, c));
            values << QString::fromStdString(columnText(st, c));
        }
    }
    sqlite3_finalize(st);
    plain.detail->clear();
    plain.detail->setColumnCount(4);
    QList<QTreeWidgetItem*> lines;
    const int half = static_cast<int>(names.size()) / 2 + 1;
    for (int r = 0; r < half; ++r) {
        auto* line = new QTreeWidgetItem;
        line->setText(0, names.value(r));
        line->setText(1, values.value(r));
        line->setText(2, names.value(half + r));
        line->setText(3, values.value(half + r));
        lines << line;
    }
    plain.detail->addTopLevelItems(lines);
    if (t.diagram) plain.picture->setPixmap(diagram);
    if (*t.workTable) {
        const std::string work = quoted(t.workTable);
        const std::string attached = quoted(std::string("附属") + t.key + t.workTable + std::to_string(sequence));
        sqlite3_exec(db, ("BEGIN; DELETE FROM " + work + "; COMMIT").c_str(), nullptr, nullptr, nullptr);
        sqlite3_exec(db, ("BEGIN; INSERT INTO " + work + " SELECT * FROM " + attached + "; COMMIT").c_str(), nullptr,
                     nullptr, nullptr);
        sqlite3_prepare_v2(db, ("SELECT * FROM " + attached).c_str(), -1, &st, nullptr);
        const int columns = sqlite3_column_count(st);
        plain.grid->clear();
        plain.grid->setColumnCount(columns);
        plain.grid->setRowCount(0);
        while (sqlite3_step(st) == SQLITE_ROW) {
            const int r = plain.grid->rowCount();
            plain.grid->setRowCount(r + 1);
            for (int c = 0; c < columns; ++c)
                plain.grid->setItem(r, c, new QTableWidgetItem(QString::fromStdString(columnText(st, c))));
        }
        sqlite3_finalize(st);
    }
}

double msSince(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

QTreeWidgetItem* findNode(QTreeWidget* tree, const QString& key) {
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == key) return *it;
    return nullptr;
}

kesta::records::RecordBookWindow* shownBook() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "FormA" && w->isVisible()) return qobject_cast<kesta::records::RecordBookWindow*>(w);
    return nullptr;
}

struct Session {
    kesta::AppState state;
    kesta::MainWindow window{state};
    bool open(benchmark::State& st, const QString& document = g_document) {
        window.Form_Load();
        window.OpenDocument(document);
        if (!state.DocumentOpen) st.SkipWithError("the document did not open");
        window.setRecordsMode(true);
        window.show();
        return state.DocumentOpen;
    }
    kesta::records::RecordBookWindow* openBook(const Listed& t) {
        window.tree()->setCurrentItem(findNode(window.tree(), t.key));
        window.OpenSelectedEntry();
        return shownBook();
    }
    // The book of t, open; nothing (the benchmark skipped) when it did not open.
    kesta::records::RecordBookWindow* bookOrSkip(benchmark::State& st, const Listed& t) {
        kesta::records::RecordBookWindow* book = openBook(t);
        if (!book) st.SkipWithError("the record book did not open");
        return book;
    }
    sqlite3* handle() const { return state.DocumentDatabase->handle(); }
    ~Session() { window.mnuClose_Click(); }
};

void report(benchmark::State& st, double program, double plain) {
    st.counters["plain_ms"] = benchmark::Counter(plain, benchmark::Counter::kAvgIterations);
    st.counters["program_ms"] = benchmark::Counter(program, benchmark::Counter::kAvgIterations);
    st.counters["ratio"] = plain > 0 ? program / plain : 0.0;
}

int rowHeightOf(const kesta::records::RecordBookWindow& book) {
    return book.list1()->model()->rowCount() > 0 ? book.list1()->sizeHintForRow(0) : 0;
}

// One fill of the record list and its paint, against the plain lazy fill and paint.
void listCase(benchmark::State& st, const Listed& t) {
    Session s;
    if (!s.open(st)) return;
    kesta::records::RecordBookWindow* book = s.bookOrSkip(st, t);
    if (!book) return;
    PlainBook plain(*book, s.handle());
    const int rowHeight = rowHeightOf(*book);
    double program = 0, plainMs = 0;
    for (auto _ : st) {
        QElapsedTimer t1;
        t1.start();
        book->F_list();
        const QPixmap painted = book->list1()->grab();
        const double p = msSince(t1);
        benchmark::DoNotOptimize(painted);
        QElapsedTimer t2;
        t2.start();
        plainList(plain, t.table, rowHeight);
        const QPixmap plainPainted = plain.list->grab();
        plainMs += msSince(t2);
        benchmark::DoNotOptimize(plainPainted);
        program += p;
        st.SetIterationTime(p / 1e3);
    }
    if (book->list1()->model()->rowCount() != t.records || plain.model->rowCount() != t.records)
        st.SkipWithError("a list does not hold every record");
    report(st, program, plainMs);
    book->close();
}

// From the catalogue entry to the painted record book with the last record shown, against the
// same steps made plainly.
void openCase(benchmark::State& st, const Listed& t, const QString& document = g_document) {
    Session s;
    if (!s.open(st, document)) return;
    double program = 0, plainMs = 0;
    int listed = 0;
    for (auto _ : st) {
        QElapsedTimer t1;
        t1.start();
        kesta::records::RecordBookWindow* book = s.bookOrSkip(st, t);
        if (!book) return;
        const QPixmap painted = book->grab();
        const double p = msSince(t1);
        listed = book->list1()->model()->rowCount();
        benchmark::DoNotOptimize(painted);

        const int rowHeight = rowHeightOf(*book);
        QElapsedTimer t2;
        t2.start();
        {
            PlainBook plain(*book, s.handle());
            plainList(plain, t.table, rowHeight);
            plainShowLast(plain, s.handle(), t);
            const QPixmap plainPainted = plain.window.grab();
            plainMs += msSince(t2);
            benchmark::DoNotOptimize(plainPainted);
        }
        QApplication::processEvents();
        program += p;
        st.SetIterationTime(p / 1e3);

        book->close();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        s.window.show();
    }
    if (listed != t.records) st.SkipWithError("the list does not hold every record");
    report(st, program, plainMs);
}

// In the open book, the click on the last record until the book is painted again, against the
// plain steps of the same click on the plain window.
void selectCase(benchmark::State& st, const Listed& t, const QString& document) {
    Session s;
    if (!s.open(st, document)) return;
    kesta::records::RecordBookWindow* book = s.bookOrSkip(st, t);
    if (!book) return;
    PlainBook plain(*book, s.handle());
    plainList(plain, t.table, rowHeightOf(*book));
    const QModelIndex last = book->list1()->model()->index(book->list1()->model()->rowCount() - 1, 0);
    double program = 0, plainMs = 0;
    for (auto _ : st) {
        QElapsedTimer t1;
        t1.start();
        book->list1()->selectionModel()->setCurrentIndex(last, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        book->List1_ItemClick(last);
        const QPixmap painted = book->grab();
        const double p = msSince(t1);
        benchmark::DoNotOptimize(painted);
        QElapsedTimer t2;
        t2.start();
        plainShowLast(plain, s.handle(), t);
        const QPixmap plainPainted = plain.window.grab();
        plainMs += msSince(t2);
        benchmark::DoNotOptimize(plainPainted);
        program += p;
        st.SetIterationTime(p / 1e3);
    }
    if (book->grid()->rowCount() != kesta::bench::AttachedRows || plain.grid->rowCount() != kesta::bench::AttachedRows)
        st.SkipWithError("a grid does not show the attached rows");
    report(st, program, plainMs);
    book->close();
}

// In the open book, the deletion of the selected last record with its attached table, against
// a plain transaction on a copy of the document that drops the last record's attached table and
// deletes its row (journal and synchronous as the program opens a document).
void deleteCase(benchmark::State& st, const Listed& t, const QString& document, const QString& plainCopy) {
    Session s;
    if (!s.open(st, document)) return;
    kesta::records::RecordBookWindow* book = s.bookOrSkip(st, t);
    if (!book) return;
    sqlite3* plain = nullptr;
    if (sqlite3_open_v2(plainCopy.toUtf8().constData(), &plain, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        sqlite3_exec(plain, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK) {
        st.SkipWithError("the plain copy did not open");
        sqlite3_close(plain);
        return;
    }
    auto& dialogs = static_cast<kesta::ui::ScriptedDialogs&>(kesta::ui::Dialogs::current());
    QAbstractItemModel* list = book->list1()->model();
    double program = 0, plainMs = 0;
    bool deleted = true;
    for (auto _ : st) {
        // The last record selected, as a click leaves it (not timed).
        const int rows = list->rowCount();
        const QModelIndex last = list->index(rows - 1, 0);
        book->list1()->selectionModel()->setCurrentIndex(last, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        book->List1_ItemClick(last);
        dialogs.answers.push_back(kesta::ui::Answer::Yes);
        QElapsedTimer t1;
        t1.start();
        book->Toolbar_ButtonClick("del");
        const double p = msSince(t1);
        deleted = deleted && list->rowCount() == rows - 1;

        // The plain copy's last record (not timed), then its deletion.
        sqlite3_stmt* q = nullptr;
        sqlite3_prepare_v2(plain, ("SELECT rowid, \"序号\" FROM " + quoted(t.table) + " ORDER BY \"序号\" DESC LIMIT 1").c_str(),
                           -1, &q, nullptr);
        const bool found = sqlite3_step(q) == SQLITE_ROW;
        const long long rowid = found ? sqlite3_column_int64(q, 0) : 0;
        const long long sequence = found ? sqlite3_column_int64(q, 1) : 0;
        sqlite3_finalize(q);
        const std::string attached = quoted(std::string("附属") + t.key + t.workTable + std::to_string(sequence));
        QElapsedTimer t2;
        t2.start();
        const bool done =
            sqlite3_exec(plain, ("BEGIN; DROP TABLE " + attached + "; DELETE FROM " + quoted(t.table) +
                                 " WHERE rowid = " + std::to_string(rowid) + "; COMMIT").c_str(),
                         nullptr, nullptr, nullptr) == SQLITE_OK;
        plainMs += msSince(t2);
        deleted = deleted && found && done;
        program += p;
        st.SetIterationTime(p / 1e3);
    }
    sqlite3_close(plain);
    if (!deleted) st.SkipWithError("a record was not deleted");
    report(st, program, plainMs);
    book->close();
}

QString attachedDocument(int records) { return g_attached.at(records); }

void BM_RecordListTenThousand(benchmark::State& st) { listCase(st, Small); }
void BM_RecordListTenThousandFull(benchmark::State& st) { listCase(st, Full); }
void BM_RecordListTenThousandDiagrams(benchmark::State& st) { listCase(st, Diagrams); }
void BM_RecordListTenThousandAttached(benchmark::State& st) { listCase(st, Attached); }
void BM_RecordBookOpensTenThousand(benchmark::State& st) { openCase(st, Small); }
void BM_RecordBookOpensHundredThousand(benchmark::State& st) { openCase(st, Large); }
void BM_RecordBookOpensTenThousandDiagrams(benchmark::State& st) { openCase(st, Diagrams); }
void BM_RecordBookOpensTenThousandAttached(benchmark::State& st) { openCase(st, Attached); }
void BM_RecordBookOpensAttachedTables(benchmark::State& st) {
    const int records = static_cast<int>(st.range(0));
    openCase(st, attachedK9(records), attachedDocument(records));
}
void BM_SelectLastAttachedTables(benchmark::State& st) {
    const int records = static_cast<int>(st.range(0));
    selectCase(st, attachedK9(records), attachedDocument(records));
}
void BM_DeleteWithAttachedTable(benchmark::State& st) {
    const int records = static_cast<int>(st.range(0));
    // A copy for the plain side, made outside the timing.
    const QString copy = attachedDocument(records) + ".plain.qzd";
    QFile::remove(copy);
    QFile::copy(attachedDocument(records), copy);
    deleteCase(st, attachedK9(records), attachedDocument(records), copy);
    QFile::remove(copy);
}

#define KESTA_RECORD_BENCH(name) \
    BENCHMARK(name)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)
KESTA_RECORD_BENCH(BM_RecordListTenThousand);
KESTA_RECORD_BENCH(BM_RecordListTenThousandFull);
KESTA_RECORD_BENCH(BM_RecordListTenThousandDiagrams);
KESTA_RECORD_BENCH(BM_RecordListTenThousandAttached);
KESTA_RECORD_BENCH(BM_RecordBookOpensTenThousand);
KESTA_RECORD_BENCH(BM_RecordBookOpensHundredThousand);
KESTA_RECORD_BENCH(BM_RecordBookOpensTenThousandDiagrams);
KESTA_RECORD_BENCH(BM_RecordBookOpensTenThousandAttached);
// The documents with attached tables, by record count (as many tables).
#define KESTA_ATTACHED_BENCH(name)                                                                              \
    BENCHMARK(name)->ArgName("records")->Arg(1000)->Arg(10000)->Arg(50000)->UseManualTime()->Iterations(10)->Unit( \
        benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true)
KESTA_ATTACHED_BENCH(BM_RecordBookOpensAttachedTables);
KESTA_ATTACHED_BENCH(BM_SelectLastAttachedTables);
KESTA_ATTACHED_BENCH(BM_DeleteWithAttachedTable);

}  // namespace

int main(int argc, char** argv) {
    return kesta::bench::runWindowBenchmarks(argc, argv, [](const QTemporaryDir& home) {
        using namespace kesta::bench;
        kesta::records::registerRecordBook();
        g_document = makeDocumentWithRecords(home, Small.table, Small.key, Small.records);
        auto db = kesta::db::Database::open(g_document.toStdString());
        db->beginTrans();
        addFilledRecords(*db, Full.table, Full.key, Full.records);
        addFilledRecords(*db, Large.table, Large.key, Large.records);
        addFilledRecords(*db, Diagrams.table, Diagrams.key, Diagrams.records, 1, std::string(), diagramPng());
        addWorkTableRows(*db, Attached.workTable, 4);
        addFilledRecords(*db, Attached.table, Attached.key, Attached.records, 1, Attached.workTable);
        db->commitTrans();
        for (int records : AttachedSizes)
            g_attached[records] = attachedTablesDocument(home, records, QStringLiteral("k9-%1.qzd").arg(records));
        return g_document;
    });
}
