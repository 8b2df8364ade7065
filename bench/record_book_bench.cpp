// The record book over large calculation tables, each case against its plain baseline in the
// same run. The baseline is as lazy as the record list: a plain table model over plain SQLite
// that counts the rows first and reads a block of 256 rows (one statement, in "序号" order) when
// the view asks for a row of it, in a tree view set up as the record list.
//   - the record list of 10,000 records (what the window does on every activation), until it is
//     painted again: records with their head only (C1), with every field filled (K1), with a
//     diagram each (I6), with an attached table each (N1);
//   - opening the record book from the catalogue until the window is painted, the last record
//     selected and shown (its fields in the detail list; for I6 its diagram in the picture, for
//     N1 its attached rows (4) copied into the work table and shown in the grid), at 10,000 records
//     of C1, I6 and N1 and at 100,000 of C2. The baseline makes the same steps plainly: the lazy
//     list, the last row selected, its fields read and listed, the diagram decoded into a
//     picture or the work table emptied and filled from the attached table in two transactions
//     and the attached rows read into a grid, then the window (made as the clock runs, with its
//     list, detail list, grid and picture) painted.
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
    bool open(benchmark::State& st) {
        window.Form_Load();
        window.OpenDocument(g_document);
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
    kesta::records::RecordBookWindow* book = s.openBook(t);
    if (!book) {
        st.SkipWithError("the record book did not open");
        return;
    }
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
void openCase(benchmark::State& st, const Listed& t) {
    Session s;
    if (!s.open(st)) return;
    double program = 0, plainMs = 0;
    int listed = 0;
    for (auto _ : st) {
        QElapsedTimer t1;
        t1.start();
        kesta::records::RecordBookWindow* book = s.openBook(t);
        if (!book) {
            st.SkipWithError("the record book did not open");
            return;
        }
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

void BM_RecordListTenThousand(benchmark::State& st) { listCase(st, Small); }
void BM_RecordListTenThousandFull(benchmark::State& st) { listCase(st, Full); }
void BM_RecordListTenThousandDiagrams(benchmark::State& st) { listCase(st, Diagrams); }
void BM_RecordListTenThousandAttached(benchmark::State& st) { listCase(st, Attached); }
void BM_RecordBookOpensTenThousand(benchmark::State& st) { openCase(st, Small); }
void BM_RecordBookOpensHundredThousand(benchmark::State& st) { openCase(st, Large); }
void BM_RecordBookOpensTenThousandDiagrams(benchmark::State& st) { openCase(st, Diagrams); }
void BM_RecordBookOpensTenThousandAttached(benchmark::State& st) { openCase(st, Attached); }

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
        return g_document;
    });
}
