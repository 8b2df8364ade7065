// Printing to PDF files from the record book, end to end on a real document: the printer
// dialog (scripted) answers "to this PDF file", the record sheet goes straight to the file and
// the reports through their preview's print button; the pages are read back from the files.
// A print that fails says why once and leaves the printer usable for the next one. The attached
// rows of each record go to a file of their own, and no file is replaced without asking.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstring>

#include "document/table_copy.h"
#include "platform/report/report_render.h"
#include "ui/pdf_probe.h"
#include "ui/records/record_printing_fixture.h"

using namespace kesta;
using kesta::records::RecordBookWindow;
using kesta::test::pdfContains;

namespace {

class PrintToPdfTest : public test::RecordPrintingShellTest {
protected:
    PrintToPdfTest() : RecordPrintingShellTest("线路1.qzd") {}

    // Presses the print button of the next report preview, then closes it.
    void printFromThePreview() {
        test::onModal([this](QWidget* w) {
            auto* preview = dynamic_cast<report::ReportPreview*>(w);
            if (!preview) return;
            ++previews;
            if (auto* print = preview->findChild<QAction*>("PrintAction")) print->trigger();
            preview->reject();
        });
    }

    int previews = 0;
};

TEST_F(PrintToPdfTest, RecordSheetAndTypeReportFromTheRecordBook) {
    addRecord("K1代表档距", 1, "A-3");
    addRecord("K1代表档距", 2, "乙-2");
    RecordBookWindow* book = open("K1");
    ASSERT_TRUE(book);
    const QString title = node("K1")->text(0);
    ASSERT_FALSE(title.isEmpty());
    ASSERT_EQ(state->CurrentRecordset->value("编号").toText(), "乙-2");  // the last one is selected

    // The record sheet, to the file the dialog answers; the file offered is in the document's
    // folder, named after the document, the record and the type.
    const QString sheet = dir.filePath("记录表.pdf");
    dialogs->pdfAnswers = {sheet};
    book->Toolbar_ButtonClick("print3");
    ASSERT_EQ(dialogs->printerPdfNames.size(), 1u);
    EXPECT_EQ(dialogs->printerPdfNames[0], dir.filePath("线路1-乙-2-" + title + ".pdf"));
    EXPECT_TRUE(dialogs->messages.empty());
    ASSERT_EQ(test::pdfPageCount(sheet), 1);
    const QString sheetText = test::pdfText(sheet);
    for (const QString& t : {title, QString("文件-编号"), QString("线路1.qzd-乙-2")})
        EXPECT_TRUE(pdfContains(sheetText, t)) << t.toStdString() << "\n" << sheetText.toStdString();
    EXPECT_FALSE(pdfContains(sheetText, "A-3"));
    EXPECT_EQ(test::pdfTitle(sheet), "记录表-乙-2");

    // The type's report: the preview's print button writes every record.
    const QString report = dir.filePath("代表档距.pdf");
    dialogs->pdfAnswers = {report};
    printFromThePreview();
    book->Toolbar_ButtonClick("print1");
    EXPECT_EQ(previews, 1);
    ASSERT_EQ(dialogs->printerPdfNames.size(), 2u);
    EXPECT_EQ(dialogs->printerPdfNames[1], dir.filePath("线路1-代表档距.pdf"));
    EXPECT_TRUE(dialogs->messages.empty());
    ASSERT_EQ(test::pdfPageCount(report), 1);
    const QString reportText = test::pdfText(report);
    for (const char* t : {"代表档距", "A-3", "乙-2", "档数"})
        EXPECT_TRUE(pdfContains(reportText, t)) << t << "\n" << reportText.toStdString();
    // The sheet's file was not touched by the report.
    EXPECT_TRUE(pdfContains(test::pdfText(sheet), "文件-编号"));
}

TEST_F(PrintToPdfTest, EachRecordsAttachedTableHasAFileOfItsOwnAndNoneIsReplacedUnasked) {
    // Two rebound-hammer records, each with the readings of its own test area.
    const std::pair<const char*, const char*> records[] = {{"甲-1", "东侧墙"}, {"乙-2", "西侧墙"}};
    for (int i = 0; i < 2; ++i) {
        addRecord("G12回弹仪", i + 1, records[i].first);
        const std::string attached = "附属G12回弹仪表" + std::to_string(i + 1);
        common::CreateTableLike(db(), "回弹仪表", attached);
        auto rs = db().openRecordset(attached);
        rs->addNew();
        rs->setValue("测区", std::string(records[i].second));
        rs->update();
    }
    RecordBookWindow* book = open("G12");
    ASSERT_TRUE(book);
    ASSERT_EQ(state->CurrentRecordset->value("编号").toText(), "乙-2");
    auto attachedOf = [&](const char* id) { return dir.filePath(QString("线路1-%1-回弹值表.pdf").arg(id)); };
    // The sheet to a PDF file, then the preview of the readings (when one is to come) printed.
    auto print = [&](const QString& sheet, bool preview = true) {
        dialogs->messages.clear();
        dialogs->pdfAnswers = {sheet};
        if (preview) printFromThePreview();
        book->Toolbar_ButtonClick("print3");
    };

    // 乙-2's sheet under the name that the attached table of a record once took: the sheet stays,
    // the readings go to a file named with the record.
    const QString sheetB = dir.filePath("线路1-回弹值表.pdf");
    print(sheetB);
    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(dialogs->fileRequests.empty());
    EXPECT_TRUE(pdfContains(test::pdfText(sheetB), "文件-编号"));
    EXPECT_TRUE(pdfContains(test::pdfText(attachedOf("乙-2")), "西侧墙"));

    // 甲-1 beside it: a file of its own; 乙-2's is kept.
    const QModelIndex first = book->list1()->model()->index(0, 0);
    QTest::mouseClick(book->list1()->viewport(), Qt::LeftButton, {}, book->list1()->visualRect(first).center());
    ASSERT_EQ(state->CurrentRecordset->value("编号").toText(), "甲-1");
    print(dir.filePath("记录甲.pdf"));
    EXPECT_EQ(previews, 2);
    EXPECT_TRUE(dialogs->fileRequests.empty());
    EXPECT_TRUE(pdfContains(test::pdfText(attachedOf("甲-1")), "东侧墙"));
    EXPECT_TRUE(pdfContains(test::pdfText(attachedOf("乙-2")), "西侧墙"));

    // 甲-1 again, or a sheet named like its readings' file: the file that is there is replaced
    // only when the user names it in the file dialog, which asks before it replaces one.
    // Cancelled, nothing is written and no preview follows.
    struct Case {
        const char* name;
        QString sheet;
        std::optional<QString> answer;
        QString written;  // where the readings go; "" for nowhere
    };
    const Case cases[] = {
        {"printed again", dir.filePath("记录甲2.pdf"), dir.filePath("甲-1 第二次.pdf"), dir.filePath("甲-1 第二次.pdf")},
        {"cancelled", dir.filePath("记录甲3.pdf"), std::nullopt, ""},
        {"the sheet's own name", attachedOf("甲-1"), dir.filePath("甲-1 附表.pdf"), dir.filePath("甲-1 附表.pdf")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs->fileRequests.clear();
        dialogs->fileAnswers = {c.answer};
        const int before = previews;
        print(c.sheet, !c.written.isEmpty());
        ASSERT_EQ(dialogs->fileRequests.size(), 1u);
        const ui::FileRequest& asked = dialogs->fileRequests[0];
        EXPECT_EQ(asked.kind, ui::FileRequest::Kind::Save);
        EXPECT_TRUE(asked.confirmOverwrite);
        EXPECT_EQ(asked.fileName, attachedOf("甲-1"));
        EXPECT_TRUE(pdfContains(test::pdfText(c.sheet), "文件-编号"));
        if (c.written.isEmpty()) {
            EXPECT_EQ(previews, before);
            EXPECT_TRUE(dialogs->messages.empty());  // no hint either
        } else {
            EXPECT_EQ(previews, before + 1);
            EXPECT_TRUE(pdfContains(test::pdfText(c.written), "东侧墙"));
        }
    }
    EXPECT_TRUE(pdfContains(test::pdfText(attachedOf("乙-2")), "西侧墙"));
}

TEST_F(PrintToPdfTest, ASheetThatCannotBeWrittenEndsThePrint) {
    addRecord("G12回弹仪", 1, "甲-1");
    common::CreateTableLike(db(), "回弹仪表", "附属G12回弹仪表1");
    RecordBookWindow* book = open("G12");
    ASSERT_TRUE(book);
    // The sheet to a folder: it says why, and neither the hint nor the preview of the readings
    // nor their file follows.
    dialogs->pdfAnswers = {dir.path()};
    QTimer watch;  // closes a preview that would come, for the whole test only
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [this] {
        if (auto* preview = dynamic_cast<report::ReportPreview*>(QApplication::activeModalWidget())) {
            ++previews;
            preview->reject();
        }
    });
    watch.start();
    book->Toolbar_ButtonClick("print3");
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].title, "打印出错");
    EXPECT_TRUE(dialogs->messages[0].text.startsWith(" 无法打印  ( 无法写入文件 " + dir.path()))
        << dialogs->messages[0].text.toStdString();
    EXPECT_EQ(previews, 0);
    EXPECT_TRUE(QDir(dir.path()).entryList({"*.pdf"}).isEmpty());
}

// While it lives, no file of this program may grow past the limit: a write past it fails (EFBIG,
// "File too large") as a write on a full disk fails, at whatever point of the file it comes.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit now = before_;
        now.rlim_cur = bytes;
        ok_ = ::setrlimit(RLIMIT_FSIZE, &now) == 0;
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, handler_);
    }
    bool ok() const { return ok_; }

private:
    rlimit before_{};
    void (*handler_)(int) = SIG_DFL;
    bool ok_ = false;
};

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_F(PrintToPdfTest, APdfThatCannotBeWrittenWholeLeavesTheFileThereAndSaysWhy) {
    // A sheet with its attached readings (which follow a sheet written), and a type's report.
    addRecord("G12回弹仪", 1, "甲-1");
    common::CreateTableLike(db(), "回弹仪表", "附属G12回弹仪表1");
    {
        auto rs = db().openRecordset("附属G12回弹仪表1");
        rs->addNew();
        rs->setValue("测区", std::string("东侧墙"));
        rs->update();
    }
    addRecord("K1代表档距", 1, "A-3");
    // Counts the previews that come and closes each without printing, for the sheet's path.
    bool printFromPreviews = false;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* preview = dynamic_cast<report::ReportPreview*>(QApplication::activeModalWidget());
        if (!preview) return;
        ++previews;
        if (auto* print = preview->findChild<QAction*>("PrintAction"); print && printFromPreviews) print->trigger();
        preview->reject();
    });
    watch.start();

    const QString tooLarge = QString::fromLocal8Bit(std::strerror(EFBIG));
    struct Case {
        const char* name;
        const char* type;
        const char* action;
        bool viaPreview;  // the report prints from its preview
        bool existing;    // a file of that name is there
    };
    const Case cases[] = {
        {"sheet over a file", "G12", "print3", false, true},
        {"sheet to a new name", "G12", "print3", false, false},
        {"report over a file", "K1", "print1", true, true},
        {"report to a new name", "K1", "print1", true, false},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordBookWindow* book = open(c.type);
        ASSERT_TRUE(book);
        printFromPreviews = c.viaPreview;
        const QString target = dir.filePath(QString("打印%1.pdf").arg(++round));
        QByteArray before;
        if (c.existing) {
            dialogs->pdfAnswers = {target};
            book->Toolbar_ButtonClick(c.action);
            before = bytesOf(target);
            ASSERT_GT(before.size(), 4096);
            ASSERT_EQ(test::pdfPageCount(target), 1);
        }
        const QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        const int previewsBefore = previews;
        dialogs->messages.clear();
        dialogs->pdfAnswers = {target};
        {
            // Over a file, all but its last byte fits: the write fails as the file is finished.
            const FileSizeLimit limit(c.existing ? static_cast<rlim_t>(before.size() - 1) : 1024);
            ASSERT_TRUE(limit.ok());
            book->Toolbar_ButtonClick(c.action);
        }
        // Said once, as the print's failure, and nothing follows: no hint, no attached readings.
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].title, "打印出错");
        EXPECT_EQ(dialogs->messages[0].text, " 无法打印  ( 无法写入文件 " + target + ": " + tooLarge + " ) ");
        EXPECT_EQ(previews, previewsBefore + (c.viaPreview ? 1 : 0));
        // The file that was there byte for byte, or none; nothing left beside it.
        EXPECT_EQ(QFile::exists(target), c.existing);
        if (c.existing) EXPECT_TRUE(bytesOf(target) == before);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), files);
        book->close();
        QApplication::processEvents();
    }
}

// A document name and a 编号 that together pass the longest name a file may have.
class PrintLongNamesToPdfTest : public test::RecordPrintingShellTest {
protected:
    PrintLongNamesToPdfTest() : RecordPrintingShellTest(QString(70, QChar(u'线')) + ".qzd") {}
};

TEST_F(PrintLongNamesToPdfTest, FileNamesStayWithinTheLimitAndHoldNoFormattingCharacters) {
    // The 14 characters that an 编号 holds, a right-to-left override and a tab among them.
    const QString id = QString("A\u202E") + QChar(u'\t') + QString(10, QChar(u'号')) + "Z";
    ASSERT_EQ(id.size(), 14);
    addRecord("G12回弹仪", 1, id.toStdString());
    common::CreateTableLike(db(), "回弹仪表", "附属G12回弹仪表1");
    {
        auto rs = db().openRecordset("附属G12回弹仪表1");
        rs->addNew();
        rs->setValue("测区", std::string("北侧墙"));
        rs->update();
    }
    RecordBookWindow* book = open("G12");
    ASSERT_TRUE(book);
    const QString sheet = dir.filePath("记录.pdf");
    dialogs->pdfAnswers = {sheet};
    int previews = 0;
    test::onModal([&previews](QWidget* w) {
        auto* preview = dynamic_cast<report::ReportPreview*>(w);
        if (!preview) return;
        ++previews;
        if (auto* print = preview->findChild<QAction*>("PrintAction")) print->trigger();
        preview->reject();
    });
    book->Toolbar_ButtonClick("print3");
    EXPECT_EQ(previews, 1);
    ASSERT_EQ(dialogs->messages.size(), 1u);  // the hint only
    EXPECT_EQ(dialogs->messages[0].title, "打印");

    // The sheet offered, and the readings written beside the sheet: within 255 bytes, the 编号
    // whole after the cut document name, without the override or the tab.
    ASSERT_EQ(dialogs->printerPdfNames.size(), 1u);
    const QString title = node("G12")->text(0);
    const QString cleanId = "A" + QString(10, QChar(u'号')) + "Z";
    const struct {
        const char* name;
        QString file, end;
    } files[] = {
        {"sheet offered", QFileInfo(dialogs->printerPdfNames[0]).fileName(), "-" + cleanId + "-" + title + ".pdf"},
        {"readings written",
         QDir(dir.path()).entryList({"*回弹值表.pdf"}).value(0), "-" + cleanId + "-回弹值表.pdf"},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        EXPECT_LE(f.file.toUtf8().size(), 255) << f.file.toStdString();
        EXPECT_TRUE(f.file.startsWith(QString(10, QChar(u'线')))) << f.file.toStdString();
        EXPECT_TRUE(f.file.endsWith(f.end)) << f.file.toStdString();
    }
    EXPECT_TRUE(pdfContains(test::pdfText(dir.filePath(files[1].file)), "北侧墙"));
}

TEST_F(PrintToPdfTest, SpanTableToPdf) {
    std::unique_ptr<common::SpanTableWindow> w(common::SpanTableWindow::create(*state, window.get()));
    ASSERT_TRUE(w);
    const QString pdf = dir.filePath("档距.pdf");
    dialogs->pdfAnswers = {pdf};
    printFromThePreview();
    w->Cmd_打印_Click();
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(dialogs->printerPdfNames, std::vector<QString>{dir.filePath("线路1-档距表.pdf")});
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(test::pdfPageCount(pdf), 1);
    EXPECT_TRUE(pdfContains(test::pdfText(pdf), "档距表"));
}

TEST_F(PrintToPdfTest, AFailedPrintSaysWhyOnceAndTheNextOneWorks) {
    addRecord("K1代表档距", 1, "A-3");
    RecordBookWindow* book = open("K1");
    ASSERT_TRUE(book);
    struct Failure {
        const char* name;
        QString answer;  // the printer dialog's output: a PDF file, or "" for the printer
        QString cause;   // the start of the cause shown
    };
    std::vector<Failure> failures = {{"folder missing", dir.filePath("无此目录/x.pdf"), ""}};
    failures.back().cause = "无法写入文件 " + failures.back().answer;
    // Printing on the printer of a machine without one (never on a real printer).
    if (QPrinterInfo::availablePrinterNames().isEmpty()) failures.push_back({"no printer", "", "没有可用的打印机"});
    const struct {
        const char* action;
        bool preview;
    } paths[] = {{"print3", false}, {"print1", true}};
    int round = 0;
    for (const Failure& f : failures) {
        for (const auto& p : paths) {
            SCOPED_TRACE(std::string(f.name) + " " + p.action);
            dialogs->messages.clear();
            const QString good = dir.filePath(QString("good%1.pdf").arg(++round));
            dialogs->pdfAnswers = {f.answer, good};
            if (p.preview) printFromThePreview();
            book->Toolbar_ButtonClick(p.action);
            ASSERT_EQ(dialogs->messages.size(), 1u);
            EXPECT_EQ(dialogs->messages[0].title, "打印出错");
            EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::Critical);
            EXPECT_TRUE(dialogs->messages[0].text.startsWith(" 无法打印  ( " + f.cause))
                << dialogs->messages[0].text.toStdString();
            EXPECT_TRUE(dialogs->messages[0].text.endsWith(" ) "));
            EXPECT_NE(records::programPrinter().printerState(), QPrinter::Active);

            if (p.preview) printFromThePreview();
            book->Toolbar_ButtonClick(p.action);
            EXPECT_EQ(dialogs->messages.size(), 1u);  // no second message
            EXPECT_EQ(test::pdfPageCount(good), 1);
        }
    }
}

}  // namespace
