// The text layer of the PDF files written in each locale and with each font the machine may give
// the program: a record sheet and a type report read back through pdftotext say exactly the
// characters printed (a font that shares one glyph between a radical and an ideograph must not
// turn "文" into "⽂"). The locale and the fonts are taken when a program starts, so each case is
// written by this test program started again with its environment.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/print/printer.h"
#include "platform/print/printer_targets.h"
#include "platform/report/report_render.h"
#include "records/record_sheet.h"
#include "records/report_print.h"
#include "schema/tables.h"
#include "ui/pdf_probe.h"
#include "ui/records/template_copy.h"
#include "ui/test_env.h"

using namespace kesta;

namespace {

constexpr const char* kOutputVariable = "KESTA_TEST_PDF_OUTPUT";

// A PDF target that also keeps the document it wrote.
class KeptPdfTarget : public print::PdfTarget {
public:
    using PdfTarget::PdfTarget;
    bool output(const print::PrintDocument& doc) override {
        kept = doc;
        return PdfTarget::output(doc);
    }
    print::PrintDocument kept;
};

void writeLines(const QString& path, const QStringList& lines) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(lines.join(QChar(0x1E)).toUtf8());
}

QStringList readLines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split(QChar(0x1E));
}

db::FieldDef field(const std::string& name, db::FieldType type, int size = 0) {
    return db::FieldDef{name, type, type == db::FieldType::Text ? size : db::fixedSizeOf(type), true};
}

QString squeezed(QString s) { return s.remove(QRegularExpression(QStringLiteral("\\s"))); }

std::vector<char32_t> sortedCharacters(const QString& s) {
    std::vector<char32_t> out;
    for (char32_t c : squeezed(s).toUcs4()) out.push_back(c);
    std::sort(out.begin(), out.end());
    return out;
}

// The run of this program that the test starts again: writes a record sheet and a type report to
// PDF files in the folder out, each with the texts it printed, and the print family of the run.
void writeThisRunsPdfFiles(const QString& out) {
    QTemporaryDir dir;
    const std::unique_ptr<db::Database> database = test::openTemplateCopy(dir, "文件工程.qzd");
    ASSERT_TRUE(database);

    // A sheet whose names and values hold the characters that fonts share with radicals, the "℃"
    // and "Ⅴ" that WenQuanYi Micro Hei holds as bitmaps only, words that fonts draw with
    // ligatures, the sheets' dash rule (Noto Sans CJK draws three dashes as one glyph), accents
    // that combine with the letter before them (into one glyph, or in WenQuanYi "n" and its grave
    // as two), a character outside the Basic Multilingual Plane
    // (which Qt's writer leaves out of the text layer), and letters in order (which the writer
    // maps as a range of glyphs).
    db::TableDef def;
    def.name = "测试高差";
    def.fields = {field("序号", db::FieldType::Long), field("编号", db::FieldType::Text, 50),
                  field("计算日期", db::FieldType::Text, 30), field("工程名称", db::FieldType::Text, 50),
                  field("高差 h(m)", db::FieldType::Double), field("转角(度)", db::FieldType::Double),
                  field("现场最低温度(℃)", db::FieldType::Double), field("岩石类别", db::FieldType::Text, 10),
                  field("文字说明", db::FieldType::Text, 50), field(schema::ResultSeparator, db::FieldType::Text, 1),
                  field("英文说明", db::FieldType::Text, 50), field("地名", db::FieldType::Text, 20),
                  field("字母", db::FieldType::Text, 30)};
    database->createTable(def);
    auto rs = database->openRecordset(def.name);
    rs->addNew();
    rs->setValue("序号", 1);
    rs->setValue("编号", std::string("文-7"));
    rs->setValue("计算日期", std::string("2026-12-17 9:05"));
    rs->setValue("工程名称", std::string("高山工程"));
    rs->setValue("高差 h(m)", -12.75);
    rs->setValue("转角(度)", 37.5);
    rs->setValue("现场最低温度(℃)", -23.0);
    rs->setValue("岩石类别", std::string("Ⅴ"));
    rs->setValue("文字说明", std::string("有冻害和有除冰剂的潮湿环境中角钢长度的说明"));  // smaller, to fit its column
    rs->setValue(schema::ResultSeparator, std::string(" "));
    rs->setValue("英文说明", std::string("first office file fi fl ffi Cafe\u0301 n\u0300"));
    rs->setValue("地名", std::string("\U0002000B山"));
    rs->setValue("字母", std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    rs->update();
    rs->moveFirst();
    records::RecordSheetContext context;
    context.title = "高差计算";
    context.documentPath = dir.filePath("文件工程.qzd");
    KeptPdfTarget sheet(QDir(out).filePath("sheet.pdf"));
    records::PrintRecordSheet(*rs, context, sheet);
    QStringList sheetTexts;
    for (const print::PrintPage& page : sheet.kept.pages)
        for (const print::PrintOp& op : page.ops)
            if (op.kind == print::PrintOp::Kind::Text) sheetTexts << op.text;
    writeLines(QDir(out).filePath("sheet.txt"), sheetTexts);

    // The type report of two representative-span records, written by the report's print.
    const char* const ids[] = {"文-1", "高角-2", "fi-\U0002000Bn\u0300e\u0301"};
    for (int i = 1; i <= 3; ++i) {
        auto k1 = database->openRecordset("K1代表档距");
        k1->addNew();
        k1->setValue("序号", i);
        k1->setValue("编号", std::string(ids[i - 1]));
        k1->update();
    }
    records::DataEnv env;
    env.setDatabase(database.get());
    std::unique_ptr<report::PagedReport> pages = records::openReport(env, "ReportK1", report::Orientation::Landscape);
    QStringList reportTexts;
    for (int i = 0; i < pages->pageCount(); ++i)
        for (const report::PlacedItem& item : pages->page(i).items)
            for (const std::string& line : item.lines) reportTexts << QString::fromStdString(line);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QDir(out).filePath("report.pdf"));
    ASSERT_EQ(report::printPages(*pages, printer), report::PaintResult::Done);
    writeLines(QDir(out).filePath("report.txt"), reportTexts);
    writeLines(QDir(out).filePath("family.txt"), {print::printFontFamily()});
}

}  // namespace

TEST(PdfTextInEveryLocale, SheetAndTypeReportReadBackAsPrinted) {
    // Started again by itself with a locale and fonts of its own: it writes that case's files.
    if (qEnvironmentVariableIsSet(kOutputVariable)) {
        writeThisRunsPdfFiles(qEnvironmentVariable(kOutputVariable));
        return;
    }
    QTemporaryDir fonts;
    ASSERT_TRUE(fonts.isValid());
    // The machine's fonts without WenQuanYi: the print family is then a Noto one.
    const QString withoutWenQuanYi = fonts.filePath("fonts.conf");
    {
        QFile conf(withoutWenQuanYi);
        ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
        conf.write("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
                   "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
                   "  <selectfont><rejectfont><glob>*wqy*</glob></rejectfont></selectfont>\n"
                   "</fontconfig>\n");
    }
    struct Case {
        const char* locale;
        bool withoutWenQuanYi;
        QString family;  // the print family of the run
    };
    const Case cases[] = {
        {"zh_CN.UTF-8", false, "文泉驿微米黑"},
        {"C", false, "WenQuanYi Micro Hei"},
        {"zh_CN.UTF-8", true, "Noto Sans CJK SC"},
        {"C", true, "Noto Sans CJK SC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + (c.withoutWenQuanYi ? " without WenQuanYi" : ""));
        QTemporaryDir out;
        ASSERT_TRUE(out.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* v : {"LC_ALL", "LC_CTYPE", "LC_MESSAGES", "LANGUAGE"}) env.remove(v);
        env.insert("LANG", c.locale);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert(kOutputVariable, out.path());
        if (c.withoutWenQuanYi) env.insert("FONTCONFIG_FILE", withoutWenQuanYi);
        QProcess run;
        run.setProcessEnvironment(env);
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(QCoreApplication::applicationFilePath(),
                  {"--gtest_filter=PdfTextInEveryLocale.SheetAndTypeReportReadBackAsPrinted"});
        ASSERT_TRUE(run.waitForFinished(120000));
        const QString log = QString::fromUtf8(run.readAll());
        ASSERT_EQ(run.exitCode(), 0) << log.toStdString();
        EXPECT_EQ(readLines(QDir(out.path()).filePath("family.txt")), QStringList{c.family});

        // Texts each file must say, whatever else it says.
        const QString rule = QString::fromUtf8(schema::ResultSeparator);
        const std::pair<const char*, QStringList> files[] = {
            {"sheet", {"文", "日", "工", "高", "角", "℃", "Ⅴ", rule, "first", "office", "file", "fifl", "ffiCafe\u0301n\u0300", "\U0002000B山",
                      "ABCDEFGHIJKLMNOPQRSTUVWXYZ"}},
            {"report", {"文", "高", "角", "fi-\U0002000Bn\u0300e\u0301"}}};
        for (const auto& [name, some] : files) {
            SCOPED_TRACE(name);
            const QStringList printed = readLines(QDir(out.path()).filePath(QString(name) + ".txt"));
            ASSERT_GT(printed.size(), 5);
            const QString read = test::pdfText(QDir(out.path()).filePath(QString(name) + ".pdf"));
            ASSERT_FALSE(read.isEmpty());
            // Every character printed and nothing else, each text as it was printed.
            EXPECT_EQ(sortedCharacters(read), sortedCharacters(printed.join("")));
            for (const QString& t : printed)
                EXPECT_TRUE(squeezed(read).contains(squeezed(t))) << t.toStdString() << "\n" << read.toStdString();
            for (char32_t ch : read.toUcs4())
                EXPECT_FALSE(ch >= 0x2E80 && ch <= 0x2FDF) << "U+" << std::hex << unsigned(ch);
            for (const QString& word : some)
                EXPECT_TRUE(squeezed(read).contains(word)) << word.toStdString() << "\n" << read.toStdString();
        }
    }
}
