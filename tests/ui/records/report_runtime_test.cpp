// The report data commands and the banded-report runtime over small fixture documents: rows
// and groups as the document holds them, page breaks, page numbers, literal field texts, a long
// report and a PDF written end to end.
#include <QFile>
#include <QTemporaryDir>
#include <QToolBar>
#include <QAction>
#include <gtest/gtest.h>

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/report/report.h"
#include "platform/report/report_render.h"
#include "records/report_data.h"
#include "records/report_definitions.h"
#include "records/report_print.h"
#include "ui/test_env.h"
#include "schema/tables.h"

namespace kesta {
namespace {

using report::PageModel;
using report::SectionKind;

// The K7 record as the window saves it: lower-case l and h, which the report binds upper-case.
const std::vector<std::string> kK7Fields = {"观测目标", "αa", "αb", "βb", "βd", "θ", "观测档档距 l(m)",
                                            "悬挂点高差 h(m)", "最大弧垂 f(m)", "A端相对于B端高低"};

// Every column is made text, even those that hold numbers, and the columns keep the order of the
// list. The tests below rely on that order when they set values by position: with {"杆号", "档距(m)"}
// position 0 is 杆号 and position 1 is 档距(m).
db::TableDef textTable(const std::string& name, const std::vector<std::string>& fields) {
    db::TableDef t;
    t.name = name;
    for (const std::string& f : fields) t.fields.push_back(db::FieldDef{f, db::FieldType::Text, 100, true});
    return t;
}

// The list gives only the inputs of the calculation. 序号, 编号 and 计算日期, which addK7 also fills, are
// not in it and have to come from schema::calculationTable.
db::TableDef k7Table() {
    std::vector<db::FieldDef> inputs;
    for (const std::string& f : kK7Fields) inputs.push_back(db::FieldDef{f, db::FieldType::Text, 100, true});
    return schema::calculationTable("K7档侧角度法", inputs);
}

// Gives each test a new document in a temporary directory of its own. A test first stores records,
// then either lays out a whole report or opens a command through env_ and looks at its groups.
// Only the K7 table exists from the start; a test over another table creates it first.
class ReportRuntime : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here ends the set-up, and the test body is then not run, so no test
        // works without a database.
        ASSERT_TRUE(dir_.isValid());
        db_ = db::Database::create(dir_.filePath("fixture.qzd").toStdString());
        db_->createTable(k7Table());
    }

    // Stores one record through a recordset of its own. Several calls may use the same seq, which
    // is how a test gets a group of more than one row.
    void addK7(int seq, const std::string& id, const std::string& span = "100") {
        auto rs = db_->openRecordset("K7档侧角度法", db::RecordsetType::Dynaset);
        rs->addNew();
        rs->setValue("序号", db::Value(seq));
        rs->setValue("编号", db::Value(id));
        rs->setValue("计算日期", db::Value("2026-12-15 10:00"));
        // Each field holds its own name plus 值, so θ holds "θ值" and a value printed in the wrong
        // column can be told apart.
        for (const std::string& f : kK7Fields) rs->setValue(f, db::Value(f + "值"));
        // Has to follow the loop, which has just put "观测档档距 l(m)值" into this same field.
        rs->setValue("观测档档距 l(m)", db::Value(span));
        rs->update();
    }

    PageModel layout(const std::string& reportName, const std::string& command) {
        // env_ gets a plain pointer and db_ keeps the ownership. It has to be set before reopen,
        // which reads the command's rows from this database.
        env_.setDatabase(db_.get());
        const report::ReportDefinition* def = records::findReport(reportName);
        EXPECT_NE(def, nullptr);
        report::PageSetup setup;
        setup.orientation = def->orientation;
        // A fixed date keeps the report heading the same on every day the test runs, so its full
        // text can be compared.
        setup.dateText = "2026年12月15日";
        return report::layoutReport(*def, env_.reopen(command), setup);
    }

    // The texts of one field's items, page by page, in reading order.
    static std::vector<std::string> detailTexts(const PageModel& m, int x) {
        // A field is recognised by its left edge alone. The x passed in must therefore be a
        // position on the page, the report's margin plus the item's own x, and not the x of the
        // definition.
        std::vector<std::string> out;
        for (const report::Page& p : m.pages)
            for (const report::PlacedItem& i : p.items)
                if (i.section == SectionKind::Detail && i.kind == report::PlacedItem::Kind::Text && i.x == x)
                    out.push_back(i.text);
        return out;
    }

    // Members are destroyed in reverse order: env_, which holds a pointer to the database, goes
    // first, then the database, and last the directory with the database's file.
    QTemporaryDir dir_;
    std::unique_ptr<db::Database> db_;
    records::DataEnv env_;
};

TEST_F(ReportRuntime, GroupsBySequenceNumberAndReadsTheDocumentAfreshOnEveryOpen) {
    // Stored out of order, two records sharing one 序号.
    addK7(3, "C");
    addK7(1, "A");
    addK7(2, "B1");
    addK7(2, "B2");
    env_.setDatabase(db_.get());
    const report::ReportData& data = env_.reopen("K7档侧角度法_分组");
    // Four records give three groups, because the two with 序号 2 fall together.
    ASSERT_EQ(data.groups.size(), 3u);
    const int id = data.columnIndex("编号");
    const std::vector<std::vector<std::string>> expected = {{"A"}, {"B1", "B2"}, {"C"}};
    for (std::size_t g = 0; g < expected.size(); ++g) {
        ASSERT_EQ(data.groups[g].rows.size(), expected[g].size()) << g;
        // Groups come in the order of 序号 though 3 was stored first; within group 2 the rows are
        // expected as they were stored, B1 before B2.
        for (std::size_t r = 0; r < expected[g].size(); ++r)
            EXPECT_EQ(data.groups[g].rows[r].texts[id], expected[g][r]);
    }
    EXPECT_EQ(env_.recordset("K7档侧角度法_分组").state(), 1);

    addK7(4, "D");  // saved after the first print
    // The command is still open from the first reading, so a count of 5 shows that reopen read the
    // table again and did not hand back the four rows it had. The count is of rows; the groups
    // would be four.
    EXPECT_EQ(env_.reopen("K7档侧角度法_分组").rowCount(), 5u);
    env_.closeAll();
    EXPECT_EQ(env_.recordset("K7档侧角度法_分组").state(), 0);
}

TEST_F(ReportRuntime, CommandsFilterAndGroupByTheirOwnField) {
    db_->createTable(textTable("I1杆塔重心", {"序号", "编号", "杆塔形式"}));
    db_->createTable(textTable("K9倾斜档", {"序号", "编号", "观测方法"}));
    struct Row {
        const char* table;
        const char* seq;
        const char* id;
        const char* third;
    };
    // Record X has 自立塔 alone and appears in neither I1 result, so the filters must compare the
    // whole value and not its beginning. The K9 rows alternate between methods, so that grouping
    // by 观测方法 differs from grouping by 序号.
    for (const Row& r : std::vector<Row>{{"I1杆塔重心", "1", "T1", "自立塔、拉猫塔"},
                                         {"I1杆塔重心", "2", "P1", "拉V塔"},
                                         {"I1杆塔重心", "3", "P2", "杆、拉门塔"},
                                         {"I1杆塔重心", "4", "X", "自立塔"},
                                         {"K9倾斜档", "1", "a", "异长法"},
                                         {"K9倾斜档", "2", "b", "平视法"},
                                         {"K9倾斜档", "3", "c", "异长法"}}) {
        auto rs = db_->openRecordset(r.table, db::RecordsetType::Dynaset);
        rs->addNew();
        rs->setValue(0, db::Value(r.seq));
        rs->setValue(1, db::Value(r.id));
        rs->setValue(2, db::Value(r.third));
        rs->update();
    }
    env_.setDatabase(db_.get());
    struct Case {
        const char* command;
        std::vector<std::vector<std::string>> groups;  // 编号 per group
    };
    // For K9 the group of b comes first though a was stored first: groups are ordered by the value
    // of 观测方法, not by first appearance. Records a and c, numbered 1 and 3, share one group.
    for (const Case& c : std::vector<Case>{{"I1塔重心_分组", {{"T1"}}},
                                           {"I1杆重心_分组", {{"P1"}, {"P2"}}},
                                           {"K9倾斜档_分组", {{"b"}, {"a", "c"}}}}) {
        const report::ReportData& d = env_.reopen(c.command);
        ASSERT_EQ(d.groups.size(), c.groups.size()) << c.command;
        for (std::size_t g = 0; g < c.groups.size(); ++g) {
            std::vector<std::string> ids;
            // Position 1 is 编号, the second column of both tables made above.
            for (const report::ReportRow& r : d.groups[g].rows) ids.push_back(r.texts[1]);
            EXPECT_EQ(ids, c.groups[g]) << c.command << " group " << g;
        }
    }
}

TEST_F(ReportRuntime, GroupedReportBreaksPagesAndNumbersThem) {
    const int records = 70;
    for (int i = 1; i <= records; ++i) addK7(i, "K7-" + std::to_string(i));
    const PageModel m = layout("ReportK7", "K7档侧角度法_分组");
    ASSERT_GT(m.pages.size(), 1u);
    EXPECT_GT(m.pageWidth, m.pageHeight);  // a report 15000 twips wide prints landscape
    const std::string count = std::to_string(m.pages.size());

    // Finds the top edge of the page footer as the smallest y among its items, starting from the
    // page height. The value from the first page then serves as the lower limit for the other
    // sections on every page.
    int footerTop = m.pageHeight;
    for (const report::PlacedItem& i : m.pages[0].items)
        if (i.section == SectionKind::PageFooter) footerTop = std::min(footerTop, i.y);

    for (std::size_t p = 0; p < m.pages.size(); ++p) {
        const report::Page& page = m.pages[p];
        EXPECT_EQ(page.sectionText(SectionKind::PageFooter), "第 " + std::to_string(p + 1) + " / " + count + " 页");
        // The heading grid on every page, under the report's own headings.
        const std::string headings = page.sectionText(SectionKind::PageHeader);
        EXPECT_NE(headings.find("观测档档距L(m)"), std::string::npos) << p;
        EXPECT_NE(headings.find("A端相对于B端高低"), std::string::npos) << p;
        // Comparing the two conditions checks both directions at once: the report heading must be
        // there on page 0 and must be absent on every later page. The next line does the same for
        // the report footer and the last page.
        EXPECT_EQ(page.sectionText(SectionKind::ReportHeader).empty(), p != 0) << p;
        EXPECT_EQ(page.sectionText(SectionKind::ReportFooter).empty(), p + 1 != m.pages.size()) << p;
        for (const report::PlacedItem& i : page.items) {
            if (i.section != SectionKind::PageFooter) {
                EXPECT_LE(i.y + i.h, footerTop) << p;
            }
        }
    }
    EXPECT_EQ(m.pages[0].sectionText(SectionKind::ReportHeader), "档侧角度法弛度观测 2026年12月15日");
    EXPECT_EQ(m.pages.back().sectionText(SectionKind::ReportFooter), "主管： 计算：");

    // Every record once, in 序号 order, across the pages; the lower-case field is found.
    const report::ReportDefinition& def = *records::findReport("ReportK7");
    // The definition gives x relative to the margin, while placed items carry the margin already,
    // so it is added here. If 编号 were not found, idX would stay -1, a position no column is
    // expected at, and the size check below would fail.
    int idX = -1, spanX = -1;
    for (const report::Item& i : def.detail.items) {
        if (i.kind != report::ItemKind::Field) continue;
        if (i.text == "编号") idX = def.margin + i.x;
        if (i.text == "观测档档距 L(m)") spanX = def.margin + i.x;
    }
    const std::vector<std::string> ids = detailTexts(m, idX);
    ASSERT_EQ(ids.size(), static_cast<std::size_t>(records));
    // The order is numeric: K7-10 has to follow K7-9, where an order by text would put it before
    // K7-2.
    for (int i = 0; i < records; ++i) EXPECT_EQ(ids[i], "K7-" + std::to_string(i + 1));
    EXPECT_EQ(detailTexts(m, spanX).front(), "100");
}

TEST_F(ReportRuntime, EmptyTablePrintsHeadersAndFootersOnly) {
    const PageModel m = layout("ReportK7", "K7档侧角度法_分组");
    // Without records there is still one page, and the footer counts it as 1 of 1.
    ASSERT_EQ(m.pages.size(), 1u);
    EXPECT_EQ(m.pages[0].sectionText(SectionKind::Detail), "");
    EXPECT_EQ(m.pages[0].sectionText(SectionKind::PageFooter), "第 1 / 1 页");
    EXPECT_EQ(m.pages[0].sectionText(SectionKind::ReportFooter), "主管： 计算：");
}

TEST_F(ReportRuntime, HostileIdentifierIsPrintedLiterally) {
    // Each text holds characters that some layer could take for its own: percent codes, markup and
    // an entity, a quote that would end an SQL string, and the ampersand Qt reads as a shortcut
    // mark.
    const std::vector<std::string> hostile = {"%p%P%D", "<b>x</b>&amp;", "';DROP TABLE x",
                                              "&打印"};
    // Numbering from 1 in list order makes the printed order equal to the list, so the whole
    // column can be compared with it in one step.
    for (std::size_t i = 0; i < hostile.size(); ++i) addK7(static_cast<int>(i) + 1, hostile[i]);
    const PageModel m = layout("ReportK7", "K7档侧角度法_分组");
    const report::ReportDefinition& def = *records::findReport("ReportK7");
    int idX = -1;
    for (const report::Item& i : def.detail.items)
        if (i.kind == report::ItemKind::Field && i.text == "编号") idX = def.margin + i.x;
    EXPECT_EQ(detailTexts(m, idX), hostile);
    EXPECT_TRUE(db_->hasTable("K7档侧角度法"));
    EXPECT_EQ(db_->rowCount("K7档侧角度法"), 4);
}

TEST_F(ReportRuntime, BoundFieldMissingFromTheSourceIsAnError) {
    db_->createTable(textTable("档距", {"杆号", "档距(m)"}));  // lacks 悬挂点高差(m)
    env_.setDatabase(db_.get());
    const report::ReportDefinition& def = *records::findReport("Report档距");
    // The exception is caught by hand because its text matters too: it has to name the field that
    // is missing.
    try {
        report::layoutReport(def, env_.reopen("档距"), report::PageSetup{});
        FAIL() << "no error for a missing field";
    } catch (const report::ReportError& e) {
        EXPECT_NE(std::string(e.what()).find("悬挂点高差(m)"), std::string::npos) << e.what();
    }
    // A command over a table the document lacks fails in the caller that opens it.
    EXPECT_THROW(env_.reopen("运距"), db::DbError);
}

TEST_F(ReportRuntime, ShowingAReportThatCannotBindItsFieldsSaysSoAndShowsNoPreview) {
    // Has to stand before showReport is called: the message is then recorded in dialogs and can be
    // checked, with nobody needed to close a box.
    test::ScriptedDialogsScope dialogs;
    db_->createTable(textTable("档距", {"杆号"}));
    env_.setDatabase(db_.get());
    EXPECT_FALSE(records::showReport(nullptr, env_, "Report档距", report::Orientation::Portrait));
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::Critical);
    EXPECT_TRUE(dialogs->messages[0].text.contains(QStringLiteral("档距(m)")));
    // A missing table is the caller's failure to report.
    EXPECT_THROW(records::showReport(nullptr, env_, "Report运距", report::Orientation::Portrait), db::DbError);
    // Still the one message from the first call: the exception passed through without a second one
    // being shown.
    EXPECT_EQ(dialogs->messages.size(), 1u);
}

TEST_F(ReportRuntime, LongWorkTableReportRunsOverAHundredPages) {
    db_->createTable(textTable("档距", {"杆号", "档距(m)", "悬挂点高差(m)"}));
    const int rows = 6000;
    // One transaction around all 6000 rows spares a commit for each. The inner block ends the
    // recordset before the commit.
    db_->beginTrans();
    {
        auto rs = db_->openRecordset("档距", db::RecordsetType::Dynaset);
        for (int i = 1; i <= rows; ++i) {
            rs->addNew();
            rs->setValue(0, db::Value("G" + std::to_string(i)));
            rs->setValue(1, db::Value("350"));
            rs->setValue(2, db::Value("-1.5"));
            rs->update();
        }
    }
    db_->commitTrans();
    const PageModel m = layout("Report档距", "档距");
    ASSERT_GE(m.pages.size(), 100u);
    EXPECT_LT(m.pageWidth, m.pageHeight);  // 7215 twips wide: portrait
    const std::string count = std::to_string(m.pages.size());
    std::size_t details = 0, perPage = 0;
    for (std::size_t p = 0; p < m.pages.size(); ++p) {
        EXPECT_EQ(m.pages[p].sectionText(SectionKind::PageFooter), "附 " + std::to_string(p + 1) + " / " + count + " 页");
        std::size_t here = 0;
        // Only 杆号 begins with G, the other columns being "350" and "-1.5", so each printed row is
        // counted once.
        for (const report::PlacedItem& i : m.pages[p].items)
            if (i.section == SectionKind::Detail && i.kind == report::PlacedItem::Kind::Text && i.text.rfind("G", 0) == 0)
                ++here;
        // The second page is the measure, as the first may also carry the report heading and the
        // last may be partly filled; both are left out of the comparison.
        if (p == 1) perPage = here;
        if (p > 0 && p + 1 < m.pages.size()) {
            EXPECT_EQ(here, perPage) << p;  // full pages alike
        }
        details += here;
    }
    EXPECT_EQ(details, static_cast<std::size_t>(rows));
    // The page footer of these reports stands at the left margin.
    int lead = 0;
    for (const report::PlacedItem& i : m.pages[0].items) {
        if (i.section == SectionKind::PageFooter && i.text == "附") {
            EXPECT_EQ(i.x, 850);
            ++lead;
        }
    }
    // Makes sure the position check in the loop really ran, and for a single item.
    EXPECT_EQ(lead, 1);
}

TEST_F(ReportRuntime, PdfIsWrittenEndToEnd) {
    for (int i = 1; i <= 40; ++i) addK7(i, "编号" + std::to_string(i));
    const PageModel m = layout("ReportK7", "K7档侧角度法_分组");
    const QString path = dir_.filePath("k7.pdf");
    ASSERT_TRUE(report::writePdf(m, path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A PDF file begins with these four characters.
    EXPECT_TRUE(f.read(4) == "%PDF");
    EXPECT_GT(f.size(), 1000);
    // A path in a missing folder is reported, not taken for success.
    EXPECT_FALSE(report::writePdf(m, dir_.filePath("missing/k7.pdf")));
}

TEST_F(ReportRuntime, PreviewShowsTheCaptionAndAPrintButtonFirst) {
    addK7(1, "A");
    struct Case {
        const char* report;
        const char* caption;
    };
    for (const Case& c : {Case{"ReportK7", "打印预览 (按左上方打印按钮进行打印)"}, Case{"ReportL6", "报表"}}) {
        PageModel m;
        m.caption = records::findReport(c.report)->caption;
        // A4 landscape in twips, 1440 to the inch: 297 mm is 16838 and 210 mm is 11906. The model
        // is filled by hand with one empty page, since only the window's title and toolbar are
        // looked at.
        m.pageWidth = 16838, m.pageHeight = 11906;
        m.pages.emplace_back();
        report::ReportPreview preview(m);
        EXPECT_EQ(preview.windowTitle(), QString::fromUtf8(c.caption));
        auto* bar = preview.findChild<QToolBar*>("PreviewToolbar");
        ASSERT_NE(bar, nullptr);
        ASSERT_FALSE(bar->actions().isEmpty());
        EXPECT_EQ(bar->actions().first()->text(), QStringLiteral("打印"));
    }
}

}  // namespace
}  // namespace kesta
