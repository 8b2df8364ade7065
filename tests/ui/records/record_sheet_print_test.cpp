// The record sheet on a recording target: the title and head rule, the two columns of names
// and values at their character columns, a rule under every row (the last one thick), 45 rows
// a page, a value that does not fit its column even at the least size taking more lines (its
// row grows), the diagram from "tu", the attached-table preview, and the failure message; one
// sheet written to a PDF file, and every sheet with every value at its declared length.
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <optional>

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/print/printer_targets.h"
#include "records/record_sheet.h"
#include "schema/tables.h"
#include "ui/outline_probe.h"
#include "ui/pdf_probe.h"
#include "ui/records/declared_values.h"
#include "ui/records/template_copy.h"
#include "ui/test_env.h"

using namespace kesta;
using print::PrintOp;
using print::RecordingTarget;

namespace {

constexpr double kColumn = 100;  // width of a character column of the recording target
constexpr double kLine = 240;    // its line height
constexpr double kCol12 = 11 * kColumn, kCol45 = 44 * kColumn, kCol66 = 65 * kColumn,
                 kCol100 = 99 * kColumn;

db::FieldDef field(const std::string& name, db::FieldType type, int size = 0) {
    return db::FieldDef{name, type, type == db::FieldType::Text ? size : db::fixedSizeOf(type), true};
}

// A table of its own for the sheet: "序号", "编号", then `doubles` number fields "值1"...,
// then "tu".
db::TableDef numbersTable(int doubles) {
    db::TableDef t;
    t.name = "测试表";
    t.fields = {field("序号", db::FieldType::Long), field("编号", db::FieldType::Text, 50)};
    for (int i = 1; i <= doubles; ++i)
        t.fields.push_back(field("值" + std::to_string(i), db::FieldType::Double));
    t.fields.push_back(field("tu", db::FieldType::LongBinary));
    return t;
}

db::Bytes imageBytes(const char* format, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::green);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return db::Bytes(data.begin(), data.end());
}

class RecordSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        database = db::Database::create(dir.filePath("doc.qzd").toStdString());
    }

    // Adds one record with the given values by field name and opens the table on it.
    db::Recordset& record(const db::TableDef& def, const std::map<std::string, db::Value>& values) {
        database->createTable(def);
        rs = database->openRecordset(def.name);
        rs->addNew();
        for (const auto& [name, value] : values) rs->setValue(name, value);
        rs->update();
        rs->moveFirst();
        return *rs;
    }

    // A fresh table "测试表" with one record: 序号 12, 编号 "A-3", 值i = i + 0.5, and "tu".
    db::Recordset& numbersRecord(int doubles, std::optional<db::Bytes> tu = std::nullopt) {
        rs.reset();
        if (database->hasTable("测试表")) database->deleteTable("测试表");
        target.documents.clear();
        std::map<std::string, db::Value> values{{"序号", 12}, {"编号", "A-3"}};
        for (int i = 1; i <= doubles; ++i) values["值" + std::to_string(i)] = db::Value(i + 0.5);
        if (tu) values["tu"] = db::Value(*tu);
        return record(numbersTable(doubles), values);
    }

    records::RecordSheetContext context() {
        records::RecordSheetContext c;
        c.title = "测试计算";
        c.key = "J2";
        c.documentPath = "D:\\工程\\线路1.qzd";
        return c;
    }

    QTemporaryDir dir;
    std::unique_ptr<db::Database> database;
    std::unique_ptr<db::Recordset> rs;
    RecordingTarget target{kColumn, kLine};
};

struct TextAt {
    QString text;
    double x, y;
};

std::vector<TextAt> texts(const print::PrintPage& page) {
    std::vector<TextAt> out;
    for (const PrintOp& op : page.ops)
        if (op.kind == PrintOp::Kind::Text) out.push_back({op.text, op.x, op.y});
    return out;
}

std::vector<const PrintOp*> ofKind(const print::PrintPage& page, PrintOp::Kind kind) {
    std::vector<const PrintOp*> out;
    for (const PrintOp& op : page.ops)
        if (op.kind == kind) out.push_back(&op);
    return out;
}

}  // namespace

TEST_F(RecordSheetTest, RowsRulesAndPageBreak) {
    // n entries ("文件-编号" and the fields) give n/2 + 1 rows, 45 to a page.
    struct Case {
        int doubles;
        int rows;
        std::size_t pages;
    };
    const Case cases[] = {{0, 1, 1}, {88, 45, 1}, {89, 46, 2}, {90, 46, 2}, {178, 90, 2}, {180, 91, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.doubles);
        records::PrintRecordSheet(numbersRecord(c.doubles), context(), target);
        ASSERT_EQ(target.documents.size(), 1u);
        const print::PrintDocument& doc = target.documents[0];
        ASSERT_EQ(doc.pages.size(), c.pages);

        // Title and thick head rule on the first page only.
        const auto first = texts(doc.pages[0]);
        ASSERT_FALSE(first.empty());
        EXPECT_EQ(first[0].text, "测试计算");
        EXPECT_EQ(first[0].x, kCol12);
        EXPECT_EQ(first[0].y, 300);
        const auto headLines = ofKind(doc.pages[0], PrintOp::Kind::Line);
        ASSERT_FALSE(headLines.empty());
        EXPECT_EQ(headLines[0]->x, 1000);
        EXPECT_EQ(headLines[0]->y, 600);
        EXPECT_EQ(headLines[0]->x2, 14000);
        EXPECT_EQ(headLines[0]->y2, 600);
        EXPECT_EQ(headLines[0]->drawWidth, 6);

        // Every row: its left name at column 12, at 600 + 250 j of its page, and a rule under it
        // at the line's end; only the last rule is thick.
        int row = 0;
        for (std::size_t p = 0; p < doc.pages.size(); ++p) {
            std::vector<TextAt> col12;
            for (const TextAt& t : texts(doc.pages[p]))
                if (t.x == kCol12 && !(p == 0 && t.y == 300)) col12.push_back(t);
            auto rules = ofKind(doc.pages[p], PrintOp::Kind::Line);
            if (p == 0) rules.erase(rules.begin());
            ASSERT_EQ(col12.size(), rules.size()) << "page " << p;
            ASSERT_LE(col12.size(), 45u);
            for (std::size_t j = 0; j < col12.size(); ++j) {
                ++row;
                SCOPED_TRACE(row);
                const double y = 600 + 250.0 * j;
                EXPECT_EQ(col12[j].y, y);
                EXPECT_EQ(col12[j].text, row == 1 ? QString("文件-编号") : QString("值%1").arg(row - 1));
                EXPECT_EQ(rules[j]->x, 1000);
                EXPECT_EQ(rules[j]->x2, 14000);
                EXPECT_EQ(rules[j]->y, y + kLine);
                EXPECT_EQ(rules[j]->y2, y + kLine);
                EXPECT_EQ(rules[j]->drawWidth, row == c.rows ? 6 : 1);
            }
        }
        EXPECT_EQ(row, c.rows);
    }
}

TEST_F(RecordSheetTest, TwoColumnsSplitAtHalf) {
    // The worked examples: 10 entries put entries 7 to 10 on the right of rows 2 to 5 and
    // leave row 6 alone; 11 entries fill rows 2 to 6.
    struct Case {
        int doubles;
        std::vector<std::pair<QString, QString>> rows;  // left name, right name
    };
    const Case cases[] = {
        {9, {{"文件-编号", ""}, {"值1", "值6"}, {"值2", "值7"}, {"值3", "值8"}, {"值4", "值9"}, {"值5", ""}}},
        {10, {{"文件-编号", ""}, {"值1", "值6"}, {"值2", "值7"}, {"值3", "值8"}, {"值4", "值9"}, {"值5", "值10"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.doubles);
        records::PrintRecordSheet(numbersRecord(c.doubles), context(), target);
        ASSERT_EQ(target.documents.size(), 1u);
        const auto all = texts(target.documents[0].pages.at(0));
        ASSERT_EQ(all.size(), 1 + 2 * (c.doubles + 1u));  // title, then name and value each
        for (std::size_t r = 0; r < c.rows.size(); ++r) {
            SCOPED_TRACE(r + 1);
            const double y = 600 + 250.0 * r;
            std::map<double, QString> at;
            for (const TextAt& t : all)
                if (t.y == y) at[t.x] = t.text;
            EXPECT_EQ(at[kCol12], c.rows[r].first);
            EXPECT_EQ(at.count(kCol66) ? at[kCol66] : QString(), c.rows[r].second);
            if (!c.rows[r].second.isEmpty()) {
                const int i = c.rows[r].second.mid(1).toInt();
                EXPECT_EQ(at[kCol100], QString::number(i) + ".5");
            }
        }
    }
}

TEST_F(RecordSheetTest, FirstEntryNullsTuAndSeparator) {
    const db::TableDef def = schema::calculationTable(
        "I5三点吊",
        {field("起吊重量(kN)", db::FieldType::Double), field("吊点", db::FieldType::Text, 20)},
        {field("合力(kN)", db::FieldType::Double), field("tu", db::FieldType::LongBinary)});
    db::Recordset& r = record(def, {{"序号", 3},
                                    {"编号", "A-3"},
                                    {"计算日期", "2026-12-15 9:05"},
                                    {"吊点", "三点"},
                                    {schema::ResultSeparator, " "},
                                    {"合力(kN)", 1.25},
                                    {"tu", imageBytes("PNG", QSize(4, 4))}});
    struct Case {
        QString path;
        QString first;
    };
    const Case cases[] = {
        {"D:\\工程\\线路1.qzd", "线路1.qzd-A-3"},
        {"/home/u/工程/线路1.qzd", "线路1.qzd-A-3"},
        {"线路1.qzd", "-A-3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        target.documents.clear();
        auto ctx = context();
        ctx.documentPath = c.path;
        records::PrintRecordSheet(r, ctx, target);
        ASSERT_EQ(target.documents.size(), 1u);
        // Entries: 文件-编号, 计算日期, 吊点, the separator, 合力 (the Null 起吊重量 and tu are not
        // listed); rows: [文件-编号], [计算日期 | separator], [吊点 | 合力].
        std::vector<std::tuple<QString, double, double>> got;
        for (const TextAt& t : texts(target.documents[0].pages[0])) got.emplace_back(t.text, t.x, t.y);
        const std::vector<std::tuple<QString, double, double>> expected = {
            {"测试计算", kCol12, 300},
            {"文件-编号", kCol12, 600},
            {c.first, kCol45, 600},
            {"计算日期", kCol12, 850},
            {"2026-12-15 9:05", kCol45, 850},
            {schema::ResultSeparator, kCol66, 850},
            {" ", kCol100, 850},
            {"吊点", kCol12, 1100},
            {"三点", kCol45, 1100},
            {"合力(kN)", kCol66, 1100},
            {"1.25", kCol100, 1100},
        };
        EXPECT_EQ(got, expected);
        EXPECT_TRUE(ofKind(target.documents[0].pages[0], PrintOp::Kind::Picture).empty());
    }
}

TEST_F(RecordSheetTest, DiagramFromTheRecord) {
    struct Case {
        const char* name;
        std::optional<db::Bytes> tu;
        bool showsDiagram;
        bool drawn;
    };
    const db::Bytes broken = {'B', 'M', 0x10, 0x00, 0x01, 0x02};
    const Case cases[] = {
        {"PNG", imageBytes("PNG", QSize(40, 20)), true, true},
        {"BMP", imageBytes("BMP", QSize(40, 20)), true, true},
        {"broken bytes", broken, true, false},
        {"no diagram", std::nullopt, true, false},
        {"type without diagram", imageBytes("PNG", QSize(40, 20)), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto ctx = context();
        ctx.showsDiagram = c.showsDiagram;
        records::PrintRecordSheet(numbersRecord(3, c.tu), ctx, target);
        ASSERT_EQ(target.documents.size(), 1u);
        const auto& page = target.documents[0].pages.at(0);
        // 4 entries: 3 rows, the print position after them at 600 + 250 × 3.
        EXPECT_EQ(ofKind(page, PrintOp::Kind::Line).size(), 4u);
        const auto pictures = ofKind(page, PrintOp::Kind::Picture);
        if (!c.drawn) {
            EXPECT_TRUE(pictures.empty());
            continue;
        }
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_EQ(pictures[0]->x, 1000);
        EXPECT_EQ(pictures[0]->y, 600 + 250 * 3 + 200);
        EXPECT_EQ(pictures[0]->width, 600);
        EXPECT_EQ(pictures[0]->height, 300);
        EXPECT_EQ(pictures[0]->image.pixelColor(5, 5), QColor(Qt::green));
    }
}

TEST_F(RecordSheetTest, DiagramAfterAFullPageGoesOnTheNextPage) {
    auto ctx = context();
    ctx.showsDiagram = true;
    records::PrintRecordSheet(numbersRecord(88, imageBytes("PNG", QSize(10, 10))), ctx, target);
    ASSERT_EQ(target.documents.size(), 1u);
    const auto& doc = target.documents[0];
    ASSERT_EQ(doc.pages.size(), 2u);
    ASSERT_EQ(doc.pages[1].ops.size(), 1u);
    EXPECT_EQ(doc.pages[1].ops[0].kind, PrintOp::Kind::Picture);
    EXPECT_EQ(doc.pages[1].ops[0].y, 800);
}

TEST_F(RecordSheetTest, AttachedTablePreviewAfterTheSheet) {
    struct Case {
        bool showsAttachedTable;
        QString failWith;
    };
    const Case cases[] = {{true, ""}, {false, ""}, {true, "磁盘已满"}};
    db::Recordset& r = numbersRecord(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.showsAttachedTable);
        SCOPED_TRACE(c.failWith.toStdString());
        test::ScriptedDialogsScope dialogs;
        target.documents.clear();
        target.failWith = c.failWith;
        std::vector<std::pair<QString, QString>> calls;
        std::size_t documentsAtCall = 99;
        auto ctx = context();
        ctx.showsAttachedTable = c.showsAttachedTable;
        ctx.auxTableName = "档距";
        ctx.previewAttachedTable = [&](const QString& attached, const QString& work) {
            calls.emplace_back(attached, work);
            documentsAtCall = target.documents.size();
        };
        records::PrintRecordSheet(r, ctx, target);
        if (c.showsAttachedTable && c.failWith.isEmpty()) {
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].first, "附属J2档距12");
            EXPECT_EQ(calls[0].second, "档距");
            EXPECT_EQ(documentsAtCall, 1u);  // after the sheet
        } else {
            EXPECT_TRUE(calls.empty());  // a sheet that failed ends the print
        }
        if (c.failWith.isEmpty()) {
            EXPECT_TRUE(dialogs->messages.empty());
        } else {
            ASSERT_EQ(dialogs->messages.size(), 1u);
            EXPECT_EQ(dialogs->messages[0].title, "打印出错");
            EXPECT_EQ(dialogs->messages[0].text, " 无法打印  ( 磁盘已满 ) ");
            EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::Critical);
            EXPECT_EQ(dialogs->messages[0].buttons, ui::Buttons::Ok);
        }
    }
}

namespace {

// A target whose measures follow the font's size: a character 10 twips wide and a line 24 twips
// high per point (100 and 240 at the printer's 10 pt, as the recording target).
struct ScaledTarget : RecordingTarget {
    double lineHeight(const print::PrintFont& f) const override { return 24 * f.size; }
    double textWidth(const QString& text, const print::PrintFont& f) const override {
        return 10 * f.size * static_cast<double>(text.size());
    }
};

// A text of n letters A, B, ... Z, A, ...
QString letters(int n) {
    QString s;
    for (int i = 0; i < n; ++i) s += QChar(u'A' + i % 26);
    return s;
}

}  // namespace

// Entries: 文件-编号, 长值, 缩值, 后值, 右值; rows [文件-编号], [长值 | 后值], [缩值 | 右值]. The left
// value column is 2000 twips wide: 80 letters do not fit it at 6 pt (33 a line), 25 fit it at
// 8 pt (20 at 10 pt).
TEST_F(RecordSheetTest, AValueThatDoesNotFitAtTheLeastSizeTakesMoreLinesAndItsRowGrows) {
    db::TableDef def;
    def.name = "测试表";
    def.fields = {field("序号", db::FieldType::Long), field("编号", db::FieldType::Text, 50)};
    for (const char* name : {"长值", "缩值", "后值", "右值"}) def.fields.push_back(field(name, db::FieldType::Text, 100));
    const QString longValue = letters(80), shrunk = letters(25);
    db::Recordset& r = record(def, {{"序号", 1},
                                    {"编号", "A-3"},
                                    {"长值", longValue.toStdString()},
                                    {"缩值", shrunk.toStdString()},
                                    {"后值", "后值内容"},
                                    {"右值", "右值内容"}});
    ScaledTarget scaled;
    records::PrintRecordSheet(r, context(), scaled);
    ASSERT_EQ(scaled.documents.size(), 1u);
    std::vector<std::tuple<QString, double, double, double>> got;  // text, x, y, size
    for (const PrintOp& op : scaled.documents[0].pages.at(0).ops)
        if (op.kind == PrintOp::Kind::Text && op.y > 600) got.emplace_back(op.text, op.x, op.y, op.font.size);
    // Row 2 at 850: the three lines of 长值 at 6 pt (144 high), the first on the row's base line
    // (850 + 240 - 144), the others below it; the row grows by two lines, 288.
    // Row 3 at 600 + 250 * 2 + 288: 缩值 at 8 pt on its base line (+ 240 - 192); every text after
    // a shrunk one at 10 pt again.
    const std::vector<std::tuple<QString, double, double, double>> expected = {
        {"长值", kCol12, 850, 10},
        {longValue.left(33), kCol45, 946, 6},
        {longValue.mid(33, 33), kCol45, 1090, 6},
        {longValue.mid(66), kCol45, 1234, 6},
        {"后值", kCol66, 850, 10},
        {"后值内容", kCol100, 850, 10},
        {"缩值", kCol12, 1388, 10},
        {shrunk, kCol45, 1436, 8},
        {"右值", kCol66, 1388, 10},
        {"右值内容", kCol100, 1388, 10},
    };
    EXPECT_EQ(got, expected);
    // The rules close the grown rows: under row 2 at 850 + 240 + 288, under row 3 (thick).
    std::vector<std::pair<double, int>> rules;
    for (const PrintOp* op : ofKind(scaled.documents[0].pages[0], PrintOp::Kind::Line)) rules.emplace_back(op->y, op->drawWidth);
    const std::vector<std::pair<double, int>> expectedRules = {{600, 6}, {840, 1}, {1378, 1}, {1628, 6}};
    EXPECT_EQ(rules, expectedRules);
}

// 45 rows, the second grown by 288: on a landscape page (11340 high) a row that would then end
// below where a full page's last row ends (600 + 44 * 250 + 240) starts the next page; on a
// portrait page (16270 high) the 45 rows stay on one.
TEST_F(RecordSheetTest, RowsMovedDownByAGrownRowBreakThePageWhereTheyWouldRunOffIt) {
    db::TableDef def = numbersTable(87);
    def.fields.insert(def.fields.begin() + 2, field("长值", db::FieldType::Text, 100));
    std::map<std::string, db::Value> values{{"序号", 1}, {"编号", "A-3"}, {"长值", letters(80).toStdString()}};
    for (int i = 1; i <= 87; ++i) values["值" + std::to_string(i)] = db::Value(i + 0.5);
    db::Recordset& r = record(def, values);
    struct Case {
        print::Orientation orientation;
        std::vector<double> firstPage, secondPage;  // the tops of the rows
    };
    std::vector<double> all, first43;
    for (int j = 0; j < 45; ++j) all.push_back(600 + 250.0 * j + (j >= 2 ? 288 : 0));
    first43.assign(all.begin(), all.begin() + 43);
    const Case cases[] = {{print::Orientation::Portrait, all, {}},
                          {print::Orientation::Landscape, first43, {600, 850}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.orientation));
        ScaledTarget scaled;
        auto ctx = context();
        ctx.orientation = c.orientation;
        records::PrintRecordSheet(r, ctx, scaled);
        ASSERT_EQ(scaled.documents.size(), 1u);
        const print::PrintDocument& doc = scaled.documents[0];
        ASSERT_EQ(doc.pages.size(), c.secondPage.empty() ? 1u : 2u);
        for (std::size_t p = 0; p < doc.pages.size(); ++p) {
            std::vector<double> tops;
            for (const TextAt& t : texts(doc.pages[p]))
                if (t.x == kCol12 && t.y != 300) tops.push_back(t.y);
            EXPECT_EQ(tops, p == 0 ? c.firstPage : c.secondPage) << "page " << p;
        }
        const auto lastRules = ofKind(doc.pages.back(), PrintOp::Kind::Line);
        ASSERT_FALSE(lastRules.empty());
        EXPECT_EQ(lastRules.back()->drawWidth, 6);
        EXPECT_EQ(lastRules.back()->y, (c.secondPage.empty() ? all.back() : 850) + 240);
    }
}

namespace {
// A target whose document the user drops (a preview closed without printing).
struct DroppingTarget : RecordingTarget {
    bool output(const print::PrintDocument&) override { return false; }
};
}  // namespace

TEST_F(RecordSheetTest, DroppedDocumentIsSilent) {
    test::ScriptedDialogsScope dialogs;
    DroppingTarget dropping;
    records::PrintRecordSheet(numbersRecord(2), context(), dropping);
    EXPECT_TRUE(dialogs->messages.empty());
}

TEST_F(RecordSheetTest, OrientationReachesTheDocument) {
    auto ctx = context();
    ctx.orientation = print::Orientation::Landscape;
    records::PrintRecordSheet(numbersRecord(1), ctx, target);
    ASSERT_EQ(target.documents.size(), 1u);
    EXPECT_EQ(target.documents[0].orientation, print::Orientation::Landscape);
}

TEST_F(RecordSheetTest, SheetWrittenToPdf) {
    test::ScriptedDialogsScope dialogs;
    auto ctx = context();
    ctx.showsDiagram = true;
    const QString path = dir.filePath("记录.pdf");
    print::PdfTarget pdf(path);
    records::PrintRecordSheet(numbersRecord(100, imageBytes("PNG", QSize(40, 20))), ctx, pdf);
    EXPECT_TRUE(dialogs->messages.empty());
    // 101 entries: 51 rows, 45 on the first page; every row after the first holds a 值 field
    // on the left and, up to 值100, one on the right: 44 rows with two on the first page, six
    // rows with two on the second.
    using test::pdfContains;
    ASSERT_EQ(test::pdfPageCount(path), 2);
    const QString first = test::pdfText(path, 1), second = test::pdfText(path, 2);
    for (const char* t : {"测试计算", "文件-编号", "线路1.qzd-A"})
        EXPECT_TRUE(pdfContains(first, t)) << t << "\n" << first.toStdString();
    EXPECT_EQ(test::pdfCount(first, "值"), 88);
    EXPECT_EQ(test::pdfCount(second, "值"), 12);
    for (const char* t : {"测试计算", "文件-编号"}) EXPECT_FALSE(pdfContains(second, t)) << t;
}

TEST_F(RecordSheetTest, PdfThatCannotBeWrittenIsReported) {
    test::ScriptedDialogsScope dialogs;
    const QString path = dir.filePath("无此目录/记录.pdf");
    print::PdfTarget pdf(path);
    records::PrintRecordSheet(numbersRecord(1), context(), pdf);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].title, "打印出错");
    EXPECT_TRUE(dialogs->messages[0].text.startsWith(" 无法打印  ( "));
    EXPECT_TRUE(dialogs->messages[0].text.contains(path));
    EXPECT_TRUE(dialogs->messages[0].text.endsWith(" ) "));
}

namespace {

// Paints each page of a sheet on a text probe, measured with the fonts themselves.
class ProbeTarget : public print::FontMeasuredTarget {
public:
    QSizeF pageSize(print::Orientation o) const override {
        return o == print::Orientation::Landscape ? QSizeF(16270, 11340) : QSizeF(11340, 16270);
    }
    bool output(const print::PrintDocument& doc) override {
        QPainter painter(&probe);
        for (const print::PrintPage& page : doc.pages) print::paintPage(painter, page, 1.0);
        return true;
    }
    test::TextProbe probe;
};

}  // namespace

// The sheet of a record of every calculation table of the template, every field filled (the
// rock class "Ⅴ" in the texts): no character is drawn from a glyph without an outline, the
// "℃" of the field names and the "Ⅴ" of the values among them.
TEST(RecordSheetOutlines, EveryCharacterOfEverySheetIsDrawnFromAnOutline) {
    test::ScriptedDialogsScope dialogs;
    QTemporaryDir dir;
    const std::unique_ptr<db::Database> database = test::openTemplateCopy(dir, "线路1.qzd");
    ASSERT_TRUE(database);
    ProbeTarget target;
    records::RecordSheetContext context;
    context.title = "测试计算";
    context.documentPath = dir.filePath("线路1.qzd");
    int sheets = 0;
    for (const db::TableDef& table : schema::documentTables()) {
        if (!table.field("序号") || !table.field("编号")) continue;  // the calculation tables
        auto rs = database->openRecordset(table.name, db::RecordsetType::Dynaset);
        rs->addNew();
        for (const db::FieldDef& f : table.fields) {
            switch (f.type) {
            case db::FieldType::LongBinary: break;
            case db::FieldType::Text:
            case db::FieldType::Memo: rs->setValue(f.name, db::Value(std::string(f.size == 1 ? "Ⅴ" : "Ⅴa"))); break;
            case db::FieldType::Boolean:
            case db::FieldType::Byte:
            case db::FieldType::Integer:
            case db::FieldType::Long: rs->setValue(f.name, db::Value(1)); break;
            default: rs->setValue(f.name, db::Value(-12.5)); break;
            }
        }
        rs->update();
        rs->moveFirst();
        records::PrintRecordSheet(*rs, context, target);
        ++sheets;
    }
    EXPECT_GT(sheets, 80);
    EXPECT_TRUE(dialogs->messages.empty());
    const std::vector<std::string> faults = test::charactersWithoutOutline(target.probe);
    std::string list;
    for (const std::string& f : faults) list += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << list;
    EXPECT_TRUE(test::paintedAny(target.probe, "℃"));
    EXPECT_TRUE(test::paintedAny(target.probe, "Ⅴ"));
}

namespace {

// A target measured with the fonts themselves that keeps the documents.
class MeasuredTarget : public print::FontMeasuredTarget {
public:
    QSizeF pageSize(print::Orientation o) const override {
        return o == print::Orientation::Landscape ? QSizeF(16270, 11340) : QSizeF(11340, 16270);
    }
    bool output(const print::PrintDocument& doc) override {
        documents.push_back(doc);
        return true;
    }
    std::vector<print::PrintDocument> documents;
};

// The longest value a field holds, as a value to store.
db::Value longestValue(const db::FieldDef& f) {
    switch (f.type) {
    case db::FieldType::Text: return db::Value(QString(f.size, QChar(u'中')).toStdString());
    case db::FieldType::Memo: return db::Value(QString(300, QChar(u'中')).toStdString());
    case db::FieldType::Boolean: return db::Value(0);  // "False"
    case db::FieldType::Byte: return db::Value(255);
    case db::FieldType::Integer: return db::Value(-32768);
    case db::FieldType::Long: return db::Value(-2147483647 - 1);
    case db::FieldType::Single: return db::Value(-3.4028235e38);
    default: return db::Value(-1.7976931348623157e308);
    }
}

}  // namespace

// The sheet of every calculation table with every field at the longest text it holds: each text
// stays in its column, so no two drawn texts overlap.
TEST(RecordSheetLayout, NoTwoTextsOverlapWithTheLongestValues) {
    test::ScriptedDialogsScope dialogs;
    QTemporaryDir dir;
    const std::unique_ptr<db::Database> database =
        test::openTemplateCopy(dir, QString(40, QChar(u'线')) + ".qzd");
    ASSERT_TRUE(database);
    MeasuredTarget target;
    records::RecordSheetContext context;
    context.title = "测试计算";
    context.documentPath = dir.filePath(QString(40, QChar(u'线')) + ".qzd");
    int sheets = 0;
    for (const db::TableDef& table : schema::documentTables()) {
        if (!table.field("序号") || !table.field("编号")) continue;  // the calculation tables
        SCOPED_TRACE(table.name);
        auto rs = database->openRecordset(table.name, db::RecordsetType::Dynaset);
        rs->addNew();
        for (const db::FieldDef& f : table.fields)
            if (f.type != db::FieldType::LongBinary && f.name != "序号") rs->setValue(f.name, longestValue(f));
        rs->setValue("序号", 1);
        rs->update();
        rs->moveFirst();
        target.documents.clear();
        records::PrintRecordSheet(*rs, context, target);
        ASSERT_EQ(target.documents.size(), 1u);
        ++sheets;
        for (const print::PrintPage& page : target.documents[0].pages) {
            std::vector<const PrintOp*> drawn = ofKind(page, PrintOp::Kind::Text);
            for (std::size_t a = 0; a < drawn.size(); ++a) {
                for (std::size_t b = a + 1; b < drawn.size(); ++b) {
                    const QRectF ra(drawn[a]->x, drawn[a]->y, drawn[a]->width, drawn[a]->height);
                    const QRectF rb(drawn[b]->x, drawn[b]->y, drawn[b]->width, drawn[b]->height);
                    const QRectF both = ra.intersected(rb);
                    EXPECT_FALSE(both.width() > 0.5 && both.height() > 0.5)
                        << drawn[a]->text.toStdString() << " [" << ra.left() << ", " << ra.right() << "] and "
                        << drawn[b]->text.toStdString() << " [" << rb.left() << ", " << rb.right() << "] at "
                        << ra.top();
                }
            }
        }
    }
    EXPECT_GT(sheets, 80);
    EXPECT_TRUE(dialogs->messages.empty());
}

// The sheet of every calculation table, every field at its declared length (a text of its size,
// a number its longest text) and the document's name 40 characters long: no two texts share
// room, and every name and value, read back from the sheets written to one PDF file in the order
// they were drawn, is whole.
TEST(RecordSheetLayout, EveryNameAndValueOfEverySheetPrintsWhole) {
    test::ScriptedDialogsScope dialogs;
    QTemporaryDir dir;
    const QString name = QString(40, QChar(u'线')) + ".qzd";
    const std::unique_ptr<db::Database> database = test::openTemplateCopy(dir, name);
    ASSERT_TRUE(database);
    MeasuredTarget target;
    records::RecordSheetContext context;
    context.title = "测试计算";
    context.documentPath = dir.filePath(name);
    std::vector<QString> expected;  // every name and value printed
    int mark = 0;
    for (const db::TableDef& table : schema::documentTables()) {
        if (!table.field("序号") || !table.field("编号")) continue;  // the calculation tables
        SCOPED_TRACE(table.name);
        auto rs = database->openRecordset(table.name, db::RecordsetType::Dynaset);
        rs->addNew();
        for (const db::FieldDef& f : table.fields) {
            if (f.type == db::FieldType::LongBinary) continue;
            const db::Value v = f.name == "序号" ? db::Value(1) : test::declaredValue(f, ++mark);
            rs->setValue(f.name, v);
            if (f.name == "编号") {
                expected.push_back(name + "-" + QString::fromStdString(v.toText()));
            } else if (f.name != "序号") {
                expected.push_back(QString::fromStdString(f.name));
                expected.push_back(records::SheetValueText(v, f.type));
            }
        }
        rs->update();
        rs->moveFirst();
        const std::size_t before = target.documents.size();
        records::PrintRecordSheet(*rs, context, target);
        ASSERT_EQ(target.documents.size(), before + 1);
        for (const print::PrintPage& page : target.documents.back().pages) {
            std::vector<std::pair<std::string, QRectF>> boxes;
            for (const PrintOp* op : ofKind(page, PrintOp::Kind::Text))
                boxes.emplace_back(op->text.toStdString(), QRectF(op->x, op->y, op->width, op->height));
            const std::string shared = test::overlaps(boxes);
            EXPECT_TRUE(shared.empty()) << shared;
        }
    }
    EXPECT_GT(target.documents.size(), 80u);
    EXPECT_TRUE(dialogs->messages.empty());

    print::PrintDocument all;
    for (const print::PrintDocument& d : target.documents) all.pages.insert(all.pages.end(), d.pages.begin(), d.pages.end());
    const QString path = dir.filePath("sheets.pdf");
    print::PdfTarget pdf(path);
    ASSERT_TRUE(pdf.output(all));
    const QString drawn = test::drawnText(path);
    ASSERT_FALSE(drawn.isEmpty());
    int missing = 0;
    for (const QString& text : expected)
        if (!drawn.contains(test::withoutBlanks(text)) && ++missing <= 12) ADD_FAILURE() << "not whole: " << text.toStdString();
    EXPECT_EQ(missing, 0);
}
