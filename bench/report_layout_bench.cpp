// The printed report of the sag observations on continuously inclined terrain ("ReportK9",
// landscape, one page per record) over documents of K9 records with every field filled:
// - BM_LayOutEveryPage: every page of 1,000 records laid out and painted onto a QPicture per
//   page, against a plain layout of the same report (the bands placed down the pages, every text
//   broken into lines by a greedy walk over its characters' widths) painted by a plain QPainter
//   onto a QPicture per page;
// - BM_FirstPageOnScreen: from "打印报表" to the first page painted in the preview (the
//   command read afresh from the document, the pages counted, the preview made and painted),
//   for 1,000, 10,000 and 50,000 records, against the plain baseline of the same first page: the
//   rows counted by one plain statement, the rows of the first page read by another (every
//   field as text), and the page drawn by a plain QPainter at the preview's scale onto a pixmap
//   of the page; "rows_read" counts the rows the program looked up (every field read by its
//   rowid) before the page stood on screen. Counting the pages reads, besides, the bound fields
//   of every row once, front to back, for the heights of the bands that grow.
// The reported time is the program's; "plain_ms" is the baseline's and "ratio" program/plain.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPicture>
#include <QPixmap>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <sqlite3.h>

#include "plain_pages.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/report/report.h"
#include "platform/report/report_render.h"
#include "platform/report/text_fit.h"
#include "records/report_data.h"
#include "records/report_definitions.h"
#include "records/report_print.h"
#include "schema/tables.h"

namespace {

QTemporaryDir* g_home = nullptr;
std::map<int, QString> g_documents;  // by record count

// A document from the template with count K9 records, every field holding a text of its own
// kind: numbers with three decimals, the choices as the window stores them.
QString documentWith(int count) {
    if (auto it = g_documents.find(count); it != g_documents.end()) return it->second;
    const QString path = g_home->filePath(QStringLiteral("k9-%1.qzd").arg(count));
    QFile::copy(QStringLiteral(KESTA_TEMPLATE_PATH), path);
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    auto db = kesta::db::Database::open(path.toStdString());
    const kesta::db::TableDef* table = kesta::schema::findTableDef("K9倾斜档");
    db->beginTrans();
    auto rs = db->openRecordset("K9倾斜档");
    for (int i = 1; i <= count; ++i) {
        rs->addNew();
        for (std::size_t f = 0; f < table->fields.size(); ++f) {
            const kesta::db::FieldDef& field = table->fields[f];
            if (field.name == "序号") rs->setValue(field.name, kesta::db::Value(i));
            else if (field.name == "编号") rs->setValue(field.name, kesta::db::Value("K9-" + std::to_string(i)));
            else if (field.name == "计算日期") rs->setValue(field.name, kesta::db::Value("2026-12-15 9:30"));
            else if (field.name == kesta::schema::ResultSeparator) rs->setValue(field.name, kesta::db::Value(" "));
            else if (field.name == "观测方法") rs->setValue(field.name, kesta::db::Value(i % 3 ? "异长法" : "平视法"));
            else if (field.type == kesta::db::FieldType::Double)
                rs->setValue(field.name, kesta::db::Value(300.0 + (i * 37 + static_cast<int>(f)) % 500 * 0.25));
            else if (field.type == kesta::db::FieldType::Long)
                rs->setValue(field.name, kesta::db::Value(static_cast<int>(f % 40) - 10));
            else
                rs->setValue(field.name, kesta::db::Value(std::to_string((i * 131 + static_cast<int>(f) * 17) % 9000 / 3.0)
                                                              .substr(0, 7)));
        }
        rs->update();
    }
    rs.reset();
    db->commitTrans();
    g_documents[count] = path;
    return path;
}

double msSince(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

void report(benchmark::State& st, double program, double plain) {
    st.counters["plain_ms"] = benchmark::Counter(plain, benchmark::Counter::kAvgIterations);
    st.counters["program_ms"] = benchmark::Counter(program, benchmark::Counter::kAvgIterations);
    st.counters["ratio"] = plain > 0 ? program / plain : 0.0;
}

void BM_LayOutEveryPage(benchmark::State& st) {
    const int records = static_cast<int>(st.range(0));
    auto db = kesta::db::Database::open(documentWith(records).toStdString());
    kesta::records::DataEnv env;
    env.setDatabase(db.get());
    const kesta::report::ReportData& data = env.reopen("K9倾斜档_分组");
    const kesta::report::ReportDefinition* def = kesta::records::findReport("ReportK9");
    kesta::report::PageSetup setup;
    setup.orientation = kesta::report::Orientation::Landscape;
    setup.dateText = "2026年12月15日";
    double program = 0, plain = 0;
    std::size_t pages = 0, plainPages = 0;
    for (auto _ : st) {
        QElapsedTimer t1;
        t1.start();
        const kesta::report::PageModel model = kesta::report::layoutReport(*def, data, setup);
        std::vector<QPicture> pictures(model.pages.size());
        for (std::size_t i = 0; i < model.pages.size(); ++i) {
            QPainter painter(&pictures[i]);
            kesta::report::paintPage(painter, model.pages[i], 1.0);
        }
        const double p = msSince(t1);
        pages = model.pages.size();
        benchmark::DoNotOptimize(pictures);
        QElapsedTimer t2;
        t2.start();
        const std::vector<QPicture> plainPictures =
            kesta::bench::PlainLayout().run(*def, data, model.pageHeight, setup.dateText);
        plain += msSince(t2);
        plainPages = plainPictures.size();
        benchmark::DoNotOptimize(plainPictures);
        program += p;
        st.SetIterationTime(p / 1e3);
    }
    if (pages != plainPages) st.SkipWithError("the plain layout has another number of pages");
    st.counters["pages"] = static_cast<double>(pages);
    report(st, program, plain);
    env.closeAll();
}
BENCHMARK(BM_LayOutEveryPage)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The baseline of the first page: the rows counted, the rows of the first page read (each field
// as text) and the page drawn by a plain QPainter onto a pixmap of the page at the scale the
// preview shows it.
double plainFirstPageMs(sqlite3* db, const kesta::report::ReportDefinition& def, const kesta::report::Page& first,
                        QSize pixels, double scale) {
    QElapsedTimer t;
    t.start();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM \"K9倾斜档\"", -1, &st, nullptr);
    const long long rows = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
    sqlite3_finalize(st);
    // As many rows as the first page holds below its headers.
    const int room = static_cast<int>(pixels.height() / scale) - 2 * def.margin - def.reportHeader.height -
                     def.pageHeader.height - def.groupHeader.height - def.pageFooter.height;
    const long long onPage = std::min<long long>(rows, def.detail.height > 0 ? std::max(1, room / def.detail.height) : 1);
    sqlite3_prepare_v2(db, "SELECT * FROM \"K9倾斜档\" LIMIT ?1", -1, &st, nullptr);
    sqlite3_bind_int64(st, 1, onPage);
    std::vector<std::string> texts;
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            const unsigned char* text = sqlite3_column_text(st, c);
            texts.emplace_back(text ? reinterpret_cast<const char*>(text) : "",
                               static_cast<std::size_t>(sqlite3_column_bytes(st, c)));
        }
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(texts);
    QPixmap page(pixels);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.scale(scale, scale);
    kesta::bench::PlainPagePainter().draw(painter, first);
    painter.end();
    benchmark::DoNotOptimize(page);
    return msSince(t);
}

void BM_FirstPageOnScreen(benchmark::State& st) {
    const int records = static_cast<int>(st.range(0));
    auto db = kesta::db::Database::open(documentWith(records).toStdString());
    kesta::records::DataEnv env;
    env.setDatabase(db.get());
    int pages = 0, laidOut = 0;
    double program = 0, plain = 0;
    std::size_t rowsRead = 0;
    for (auto _ : st) {
        QElapsedTimer t;
        t.start();
        kesta::report::ReportPreview preview(
            kesta::records::openReport(env, "ReportK9", kesta::report::Orientation::Landscape));
        preview.show();
        const QPixmap shown = preview.grab();
        const double p = msSince(t);
        benchmark::DoNotOptimize(shown);
        pages = preview.report().pageCount();
        laidOut = preview.report().laidOutCount();
        rowsRead = env.recordset("K9倾斜档_分组").rows().rowsRead();
        // The same first page, at the preview's scale, for the baseline.
        const kesta::report::Page first = preview.report().page(0);
        const QSize pixels(static_cast<int>(preview.report().pageWidth() * preview.scale()),
                           static_cast<int>(preview.report().pageHeight() * preview.scale()));
        preview.close();
        plain += plainFirstPageMs(db->handle(), *kesta::records::findReport("ReportK9"), first, pixels, preview.scale());
        program += p;
        st.SetIterationTime(p / 1e3);
    }
    st.counters["pages"] = pages;
    st.counters["laid_out"] = laidOut;
    st.counters["rows_read"] = static_cast<double>(rowsRead);
    report(st, program, plain);
    env.closeAll();
}
BENCHMARK(BM_FirstPageOnScreen)->Arg(1000)->Arg(10000)->Arg(50000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    g_home = &home;
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toLocal8Bit());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
