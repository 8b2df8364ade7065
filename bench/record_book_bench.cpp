// The record book over large calculation tables, each case against its plain baseline in the
// same run: the rows read with plain SQLite in one statement and the same kind of list widget,
// set up as the record list, filled from them with one item per row.
//   - the record list of 10,000 records (what the window does on every activation), until it is
//     painted again;
//   - the record list of 10,000 records with every one of their 66 fields filled, until painted;
//   - opening the record book from the catalogue, until the list is painted, at 10,000 and at
//     100,000 records.
// The reported time is the program's; "plain_ms" is the baseline's and "ratio" program/plain.
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTreeView>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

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
};
const Listed Small = {"C1", "C1方坑", 10000};
const Listed Full = {"K1", "K1代表档距", 10000};
const Listed Large = {"C2", "C2坡基面", 100000};

// count records in table with every field holding a value of its type.
void addFullRecords(kesta::db::Database& db, const Listed& t) {
    using kesta::db::FieldType;
    using kesta::db::Value;
    db.beginTrans();
    auto rs = db.openRecordset(t.table);
    const kesta::db::TableDef& def = rs->definition();
    for (int i = 1; i <= t.records; ++i) {
        rs->addNew();
        for (int f = 0; f < rs->fieldCount(); ++f) {
            const kesta::db::FieldDef& fd = def.fields[static_cast<std::size_t>(f)];
            if (fd.name == "序号") rs->setValue(f, Value(i));
            else if (fd.name == "编号") rs->setValue(f, Value(std::string(t.key) + "-" + std::to_string(i)));
            else if (fd.name == kesta::schema::ResultSeparator) rs->setValue(f, Value(" "));
            else if (fd.type == FieldType::Text) rs->setValue(f, Value(std::to_string(i * 0.25 + f).substr(0, static_cast<std::size_t>(std::min(fd.size, 12)))));
            else if (fd.type == FieldType::LongBinary) continue;
            else rs->setValue(f, Value(i * 0.5 + f));
        }
        rs->update();
    }
    db.commitTrans();
}

// A list widget set up as the record list, at its place in a shown window of the book's size.
QTreeWidget* plainListLike(const kesta::records::RecordBookWindow& book, QWidget& plainWindow) {
    plainWindow.resize(book.size());
    auto* l = new QTreeWidget(&plainWindow);
    l->setRootIsDecorated(false);
    l->setUniformRowHeights(true);
    l->setAllColumnsShowFocus(true);
    l->setAlternatingRowColors(true);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setSelectionBehavior(QAbstractItemView::SelectRows);
    l->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->header()->setStretchLastSection(false);
    l->setGeometry(book.list1()->geometry());
    plainWindow.show();
    return l;
}

// The baseline: the listed fields ("编号" on) read in "序号" order by one plain statement, and
// the list filled with one item per row holding their texts.
void plainFill(sqlite3* handle, const std::string& table, QTreeWidget& l) {
    l.hide();
    l.clear();
    sqlite3_stmt* st = nullptr;
    const std::string sql = "SELECT * FROM \"" + table + "\" ORDER BY \"序号\", rowid";
    sqlite3_prepare_v2(handle, sql.c_str(), -1, &st, nullptr);
    const int n = sqlite3_column_count(st);
    QStringList headings;
    for (int c = 1; c < n; ++c) headings << QString::fromUtf8(sqlite3_column_name(st, c));
    l.setColumnCount(n - 1);
    l.setHeaderLabels(headings);
    QList<QTreeWidgetItem*> items;
    while (sqlite3_step(st) == SQLITE_ROW) {
        auto* item = new QTreeWidgetItem;
        for (int c = 1; c < n; ++c)
            if (sqlite3_column_type(st, c) != SQLITE_NULL)
                item->setText(c - 1, QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                                       sqlite3_column_bytes(st, c)));
        items << item;
    }
    sqlite3_finalize(st);
    l.addTopLevelItems(items);
    l.show();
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
    ~Session() { window.mnuClose_Click(); }
};

void report(benchmark::State& st, double program, double plain) {
    st.counters["plain_ms"] = benchmark::Counter(plain, benchmark::Counter::kAvgIterations);
    st.counters["program_ms"] = benchmark::Counter(program, benchmark::Counter::kAvgIterations);
    st.counters["ratio"] = plain > 0 ? program / plain : 0.0;
}

// One fill of the record list and its paint, against the plain fill and paint.
void listCase(benchmark::State& st, const Listed& t) {
    Session s;
    if (!s.open(st)) return;
    kesta::records::RecordBookWindow* book = s.openBook(t);
    if (!book) {
        st.SkipWithError("the record book did not open");
        return;
    }
    QWidget plainWindow;
    QTreeWidget* plainList = plainListLike(*book, plainWindow);
    double program = 0, plain = 0;
    for (auto _ : st) {
        QElapsedTimer t1;
        t1.start();
        book->F_list();
        const QPixmap painted = book->list1()->grab();
        const double p = msSince(t1);
        benchmark::DoNotOptimize(painted);
        QElapsedTimer t2;
        t2.start();
        plainFill(s.state.DocumentDatabase->handle(), t.table, *plainList);
        const QPixmap plainPainted = plainList->grab();
        plain += msSince(t2);
        benchmark::DoNotOptimize(plainPainted);
        program += p;
        st.SetIterationTime(p / 1e3);
    }
    if (book->list1()->model()->rowCount() != t.records || plainList->topLevelItemCount() != t.records)
        st.SkipWithError("a list does not hold every record");
    report(st, program, plain);
    book->close();
}

// From the catalogue entry to the painted record list, against the plain read, fill and paint.
void openCase(benchmark::State& st, const Listed& t) {
    Session s;
    if (!s.open(st)) return;
    double program = 0, plain = 0;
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

        QWidget plainWindow;
        QTreeWidget* plainList = plainListLike(*book, plainWindow);
        QApplication::processEvents();
        QElapsedTimer t2;
        t2.start();
        plainFill(s.state.DocumentDatabase->handle(), t.table, *plainList);
        const QPixmap plainPainted = plainWindow.grab();
        plain += msSince(t2);
        benchmark::DoNotOptimize(plainPainted);
        program += p;
        st.SetIterationTime(p / 1e3);

        book->close();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        s.window.show();
    }
    if (listed != t.records) st.SkipWithError("the list does not hold every record");
    report(st, program, plain);
}

void BM_RecordListTenThousand(benchmark::State& st) { listCase(st, Small); }
void BM_RecordListTenThousandFull(benchmark::State& st) { listCase(st, Full); }
void BM_RecordBookOpensTenThousand(benchmark::State& st) { openCase(st, Small); }
void BM_RecordBookOpensHundredThousand(benchmark::State& st) { openCase(st, Large); }

#define KESTA_RECORD_BENCH(name) \
    BENCHMARK(name)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)
KESTA_RECORD_BENCH(BM_RecordListTenThousand);
KESTA_RECORD_BENCH(BM_RecordListTenThousandFull);
KESTA_RECORD_BENCH(BM_RecordBookOpensTenThousand);
KESTA_RECORD_BENCH(BM_RecordBookOpensHundredThousand);

}  // namespace

int main(int argc, char** argv) {
    return kesta::bench::runWindowBenchmarks(argc, argv, [](const QTemporaryDir& home) {
        kesta::records::registerRecordBook();
        g_document = kesta::bench::makeDocumentWithRecords(home, Small.table, Small.key, Small.records);
        auto db = kesta::db::Database::open(g_document.toStdString());
        addFullRecords(*db, Full);
        addFullRecords(*db, Large);
        return g_document;
    });
}
