// Printing from the record book on real documents: the type's report with the records, the
// printer dialog's preset orientation per type, the common line data reports, the record sheet
// with the attached-table preview, a cancelled dialog, a failing report command, the span
// table's print button, and the data environment following the document.
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "common/span_table_window.h"
#include "platform/print/printer.h"
#include "records/record_book.h"
#include "records/record_printing.h"
#include "records/records_register.h"
#include "records/report_definitions.h"
#include "records/report_print.h"
#include "session/window_registry.h"
#include "ui/records/record_printing_fixture.h"

using namespace kesta;
using kesta::records::RecordBookWindow;
using kesta::test::ShellTest;

namespace {

// Presses the print buttons of the record book and the span table on a real document and checks
// what would have reached the screen or the printer. The fixture swaps two hooks: a report is laid
// out and kept as a Shown entry in shownReports, and a record sheet is printed to sheetTarget.
// Printer dialogs and message boxes are scripted and logged by dialogs; its request list grows
// with each press, so the tests that loop over types clear it before pressing. The last two tests
// need no window and check the file names proposed for a PDF.
struct Shown {
    std::string report;
    report::Orientation orientation;
    std::string texts;  // every text of every page, joined by "|"
    std::string layoutError;  // why the report could not lay out its pages
};

// The hooks hold a pointer to this object, so they must be put back before it is destroyed; the
// base TearDown does that. gtest makes a new object per test, so both records start empty.
class RecordPrintingTest : public test::RecordPrintingShellTest {
protected:
    // The base SetUp has to come first: it saves the hooks and then installs the printing. Set any
    // earlier, these lambdas would be saved as the originals and put back after the object they
    // point to is gone.
    void SetUp() override {
        RecordPrintingShellTest::SetUp();
        // The previews are laid out but not shown; the sheets go to a recording target.
        records::reportShowHook = [this](QWidget*, records::DataEnv& env, const std::string& name,
                                         report::Orientation orientation, QPrinter*) {
            Shown shown{name, orientation, {}, {}};
            // Only a ReportError is kept as layoutError; any other exception, such as a database
            // error, goes on to the code that called the hook.
            try {
                const report::PageModel model = records::prepareReport(env, name, orientation);
                for (const auto& page : model.pages)
                    for (const auto& item : page.items) shown.texts += item.text + "|";
            } catch (const report::ReportError& e) {
                // Kept for the tests that look at the pages: a report that cannot lay them out
                // has none.
                shown.layoutError = e.what();
            }
            shownReports.push_back(shown);
            return true;
        };
        // The sheet is produced by the real PrintRecordSheet; only the QPrinter is left aside for
        // the recording target.
        records::sheetPrintHook = [this](db::Recordset& rs, const records::RecordSheetContext& context, QPrinter&) {
            records::PrintRecordSheet(rs, context, sheetTarget);
        };
    }

    std::vector<Shown> shownReports;
    print::RecordingTarget sheetTarget;
};

TEST_F(RecordPrintingTest, TypeReportListsTheRecordsInTheChosenOrientation) {
    addRecord("K1代表档距", 1, "甲-1");
    addRecord("K1代表档距", 2, "乙-2");
    RecordBookWindow* b = open("K1");
    ASSERT_TRUE(b);
    // K1 presets 2, landscape, and the scripted answer is 1, portrait. The request list must
    // therefore hold 2 while the report gets Portrait, which shows that the user's choice wins
    // over the preset.
    dialogs->printerAnswers = {1};  // portrait chosen instead of the landscape preset
    b->Toolbar_ButtonClick("print1");
    ASSERT_EQ(dialogs->printerRequests, std::vector<int>{2});
    ASSERT_EQ(shownReports.size(), 1u);
    EXPECT_EQ(shownReports[0].report, "ReportK1");
    EXPECT_EQ(shownReports[0].orientation, report::Orientation::Portrait);
    EXPECT_EQ(shownReports[0].layoutError, "");
    EXPECT_NE(shownReports[0].texts.find("甲-1"), std::string::npos);
    EXPECT_NE(shownReports[0].texts.find("乙-2"), std::string::npos);
    EXPECT_EQ(state->DataEnvironment->recordset("K1代表档距_分组").state(), 0);  // closed after the preview

    // A record saved after the print is in the next one.
    addRecord("K1代表档距", 3, "丙-3");
    // The same window prints again without being reopened, so 丙-3 can only appear if the report
    // reads the records anew. This goes with the check above that the grouped recordset is closed
    // after a preview.
    b->Toolbar_ButtonClick("print1");
    ASSERT_EQ(shownReports.size(), 2u);
    EXPECT_EQ(shownReports[1].layoutError, "");
    EXPECT_NE(shownReports[1].texts.find("丙-3"), std::string::npos);
    EXPECT_TRUE(dialogs->messages.empty());
}

// No records are added, so the test compares only the dialog presets and the report names, not the
// pages. In presets 1 is portrait and 2 landscape; an empty list means that no dialog may be asked
// at all.
TEST_F(RecordPrintingTest, PresetOrientationAndReportPerType) {
    struct Case {
        const char* key;
        const char* action;
        std::vector<int> presets;  // the printer dialogs asked
        std::vector<std::string> reports;
    };
    const Case cases[] = {
        {"C1", "print1", {1}, {"ReportC1"}},
        {"D1", "print1", {2}, {"ReportD1"}},
        {"E2", "print1", {1}, {"ReportE2"}},
        {"K1", "print1", {2}, {"ReportK1"}},
        {"C2", "print1", {}, {}},  // no report: nothing but the focus
        {"K3", "print2", {1}, {"Report线型温度资料"}},
        {"L5", "print2", {1}, {"Report线型资料"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + std::string(" ") + c.action);
        RecordBookWindow* b = open(c.key);
        ASSERT_TRUE(b);
        dialogs->printerRequests.clear();
        shownReports.clear();
        b->Toolbar_ButtonClick(c.action);
        EXPECT_EQ(dialogs->printerRequests, c.presets);
        std::vector<std::string> names;
        for (const Shown& s : shownReports) names.push_back(s.report);
        EXPECT_EQ(names, c.reports);
        EXPECT_TRUE(dialogs->messages.empty());
        // Closed before the next round because open returns the first visible book, which could
        // otherwise be the one of the previous type.
        b->close();
        QApplication::processEvents();
    }
}

TEST_F(RecordPrintingTest, CancelledPrinterDialogIsSilent) {
    addRecord("C1方坑", 1, "甲-1");
    RecordBookWindow* b = open("C1");
    ASSERT_TRUE(b);
    for (const char* action : {"print1", "print2", "print3"}) {
        // An empty optional stands for Cancel. It is set again for each of the three buttons, and
        // each must ask exactly once, giving the three requests counted below.
        dialogs->printerAnswers = {std::nullopt};
        b->Toolbar_ButtonClick(action);
    }
    EXPECT_EQ(dialogs->printerRequests.size(), 3u);
    EXPECT_TRUE(shownReports.empty());
    EXPECT_TRUE(sheetTarget.documents.empty());
    EXPECT_TRUE(dialogs->messages.empty());
    // The data environment may be null, hence the guard. When there is one, a cancelled print must
    // leave the grouped recordset closed, state 0, as a finished preview does.
    if (state->DataEnvironment) EXPECT_EQ(state->DataEnvironment->recordset("C1方坑_分组").state(), 0);
}

TEST_F(RecordPrintingTest, FailingReportCommandSaysWhy) {
    addRecord("C1方坑", 1, "甲-1");
    RecordBookWindow* b = open("C1");
    ASSERT_TRUE(b);
    // Replaces the recording hook from SetUp, so nothing reaches shownReports here. The return
    // type is spelled out because a body that only throws would be deduced as void. The expected
    // message carries the error's text in its parentheses, not its number 3078.
    records::reportShowHook = [](QWidget*, records::DataEnv&, const std::string&, report::Orientation, QPrinter*)
        -> bool { throw db::DbError(3078, "找不到表"); };
    b->Toolbar_ButtonClick("print1");
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].title, "打印出错");
    EXPECT_EQ(dialogs->messages[0].text, " 无法打印  ( 找不到表 ) ");
    EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::Critical);
}

TEST_F(RecordPrintingTest, RecordSheetAndAttachedTablePreview) {
    struct Case {
        const char* key;
        const char* table;
        int preset;
        std::vector<std::string> previews;
    };
    const Case cases[] = {
        {"C1", "C1方坑", 1, {}},
        {"J2", "J2多次紧线", 1, {"Report档距"}},
    };
    // Makes sure that the document has a table 档距 before the J2 case, whose attached preview is
    // Report档距.
    if (!db().hasTable("档距")) {
        db::TableDef def;
        def.name = "档距";
        def.fields = {{"杆号", db::FieldType::Text, 10, true}, {"档距(m)", db::FieldType::Text, 20, true},
                      {"高差(m)", db::FieldType::Text, 20, true}};
        db().createTable(def);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        addRecord(c.table, 1, "甲-1");
        RecordBookWindow* b = open(c.key);
        ASSERT_TRUE(b);
        dialogs->printerRequests.clear();
        dialogs->messages.clear();
        shownReports.clear();
        sheetTarget.documents.clear();
        b->Toolbar_ButtonClick("print3");
        EXPECT_EQ(dialogs->printerRequests, std::vector<int>{c.preset});
        ASSERT_EQ(sheetTarget.documents.size(), 1u);
        // No dialog answer is scripted, so the sheet has to come out in the very orientation the
        // dialog was preset with.
        EXPECT_EQ(static_cast<int>(sheetTarget.documents[0].orientation), c.preset);
        std::vector<std::string> names;
        for (const Shown& s : shownReports) {
            names.push_back(s.report);
            EXPECT_EQ(s.layoutError, "") << s.report;
        }
        EXPECT_EQ(names, c.previews);
        // A type without an attached table prints silently; one with it shows the hint exactly
        // once, besides its preview.
        if (c.previews.empty()) {
            EXPECT_TRUE(dialogs->messages.empty());
        } else {
            ASSERT_EQ(dialogs->messages.size(), 1u);
            EXPECT_EQ(dialogs->messages[0].text, QString::fromUtf8(records::kAttachedPreviewHint));
            EXPECT_EQ(dialogs->messages[0].title, "打印");
        }
        b->close();
        QApplication::processEvents();
    }
}

TEST_F(RecordPrintingTest, SpanTablePrintsItsReport) {
    // Owned by the test and deleted at the end of its body, before TearDown closes the windows
    // still open. Its print button ends in the same reportShowHook as the record book, so
    // shownReports sees it.
    std::unique_ptr<common::SpanTableWindow> w(common::SpanTableWindow::create(*state, window.get()));
    ASSERT_TRUE(w);
    w->Cmd_打印_Click();
    EXPECT_EQ(dialogs->printerRequests, std::vector<int>{1});
    ASSERT_EQ(shownReports.size(), 1u);
    EXPECT_EQ(shownReports[0].report, "Report公共档距");
    EXPECT_EQ(shownReports[0].layoutError, "");
    EXPECT_TRUE(dialogs->messages.empty());
}

// Compares addresses: after each opening the environment must point to the database the state
// holds now, not to that of the document before. Closing the document must leave no environment at
// all.
TEST_F(RecordPrintingTest, DataEnvironmentFollowsTheDocument) {
    ASSERT_TRUE(state->DataEnvironment);
    EXPECT_EQ(state->DataEnvironment->database(), state->DocumentDatabase.get());
    const QString other = makeDocument("other.qzd");
    window->OpenDocument(other);
    ASSERT_TRUE(state->DataEnvironment);
    EXPECT_EQ(state->DataEnvironment->database(), state->DocumentDatabase.get());
    window->mnuClose_Click();
    EXPECT_FALSE(state->DocumentOpen);
    EXPECT_FALSE(state->DataEnvironment);
}

TEST(DefaultPdfPath, BesideTheDocumentNamedAfterItAndWhatIsPrinted) {
    // Asked from the program rather than written out, so the cases without a document hold on any
    // machine.
    const QString start = ui::startFolderOf(ui::FileRequest{});
    const struct {
        QString document, what, id, expected;
    } cases[] = {
        {"/p/工程/线路1.qzd", "代表档距", "", "/p/工程/线路1-代表档距.pdf"},
        {"/p/工程/线路.第二段.qzd", "档距表", "", "/p/工程/线路.第二段-档距表.pdf"},
        {"/p/线路1.qzd", "A/B\\C:D*E?F\"G<H>I|J", "", "/p/线路1-A_B_C_D_E_F_G_H_I_J.pdf"},
        {"", "档距表", "", start + "/档距表.pdf"},
        // A record's sheet without a document: "<编号>-记录表.pdf" in the start folder.
        {"", "记录表", "B-17", start + "/B-17-记录表.pdf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(records::defaultPdfPath(c.document, c.what, c.id), c.expected) << c.document.toStdString();
    // Its attached rows beside the sheet, named alike.
    EXPECT_EQ(records::attachedPdfPath("/q/B-17-记录表.pdf", "", "B-17", "档距表"), "/q/B-17-档距表.pdf");
}

// Control and formatting characters vanish without a "_" in their place, unlike the reserved ones
// above. When the name is too long, the document's part gives way first, then the 编号; what is
// printed stays whole.
TEST(DefaultPdfPath, WithTheRecordWithoutFormattingCharactersWithinTheLimitOfAName) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString doc = dir.filePath("线路1.qzd");
    const QString longDoc = dir.filePath(QString(80, QChar(u'线')) + ".qzd");  // 240 bytes before ".qzd"
    const QString id50 = QString(50, QChar(u'号'));                               // 150 bytes
    // A \U escape takes exactly eight hex digits, so "\U000E0041B" is the character E0041, which
    // is dropped, followed by a plain letter B, which stays.
    const struct {
        const char* name;
        QString document, what, id, expected;
    } cases[] = {
        {"a record", doc, "代表档距计算", "A-3", "线路1-A-3-代表档距计算.pdf"},
        {"no 编号", doc, "代表档距计算", "", "线路1-代表档距计算.pdf"},
        {"override and controls left out", doc, "表\u202E1", "A\u202Dx\u2066y\u2069\t\u0001\u007F\u200F-3",
         "线路1-Axy-3-表1.pdf"},
        // Every format character (category Cf) and the line and paragraph separators too.
        {"format characters left out", doc, "回\u200B弹\u2028值\u2029表", "A\u061C\u200D\u206A\uFEFF\u00AD-3",
         "线路1-A-3-回弹值表.pdf"},
        {"a format character beyond the BMP left out, a character there kept", doc, "档距表",
         QString::fromUcs4(U"\U000E0041B\U0002000B"), QString::fromUcs4(U"线路1-B\U0002000B-档距表.pdf")},
        // 255 bytes: "-" + 150 + "-回弹值表.pdf" (17) leaves 87 bytes, 29 characters, of the document.
        {"the document name cut", longDoc, "回弹值表", id50, QString(29, QChar(u'线')) + "-" + id50 + "-回弹值表.pdf"},
        // The 编号 cut once the document name is gone: 255 - 4 - 1 - 150 = 100 bytes of 编号
        // (33 characters).
        {"the 编号 cut too", longDoc, QString(50, QChar(u'表')), id50,
         QString(33, QChar(u'号')) + "-" + QString(50, QChar(u'表')) + ".pdf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = records::defaultPdfPath(c.document, c.what, c.id);
        EXPECT_EQ(path, dir.filePath(c.expected));
        // The limit counts UTF-8 bytes, not characters. The first cut case fills it exactly: 87 +
        // 1 + 150 + 17 = 255. The second ends at 99 + 1 + 150 + 4 = 254, as the one byte left
        // cannot hold another three-byte character.
        EXPECT_LE(QFileInfo(path).fileName().toUtf8().size(), 255);
        // The file can be made.
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << f.errorString().toStdString();
        // The attached rows' file beside a sheet is named alike.
        EXPECT_EQ(records::attachedPdfPath(dir.filePath("记录.pdf"), c.document, c.id, c.what), dir.filePath(c.expected));
    }
}

}  // namespace
