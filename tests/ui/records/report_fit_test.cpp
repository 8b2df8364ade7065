// Every report laid out over records of its own type, in both orientations of an A4 sheet:
// each text stands within its box, measured with the real metrics of the font it is painted
// in, wrapped or set smaller but never below 6 pt and never cut; no two texts share room;
// nothing runs past the printable width or height of the paper.
#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QRect>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/report/report.h"
#include "platform/report/report_render.h"
#include "platform/report/text_fit.h"
#include "records/report_data.h"
#include "records/report_definitions.h"
#include "schema/tables.h"
#include "ui/outline_probe.h"
#include "ui/records/template_copy.h"
#include "ui/test_env.h"

namespace kesta {
namespace {

using report::Orientation;
using report::PageModel;
using report::PlacedItem;
using report::ReportDefinition;

// The row captions of the tension-stringing matrix as its window stores them (the longest
// ones and the shortest).
const std::vector<std::string> kStringingCaptions = {"杆塔号", "地物至右侧塔悬挂点水平距离n(m)",
                                                     "滑车上牵引绳最小下压力 Wk(kN)", "导线后倾角 θB"};

bool isAngle(const std::string& name) {
    if (name.find('(') != std::string::npos) return false;
    for (const char* g : {"θ", "α", "β", "γ", "φ"})
        if (name.find(g) != std::string::npos) return true;
    return false;
}

// A value of a field as the windows store it: numbers written out to their decimals, angles
// in degrees, minutes and seconds, the calculation date, the short choice texts.
std::string sampleValue(const db::FieldDef& f, int record) {
    if (f.name == "编号") return "2026-" + std::to_string(100 + record);
    if (f.name == "计算日期") return "2026-12-15 10:00";
    if (f.type == db::FieldType::Long || f.type == db::FieldType::Integer) return "-1234";
    if (f.type != db::FieldType::Text && f.type != db::FieldType::Memo) return "-1234.567";
    if (isAngle(f.name)) return "123°45′06″";
    // The columns named by a number: the readings of a test area, the spans of a matrix.
    if (f.name.find_first_not_of("0123456789") == std::string::npos) return "123.45";
    if (f.type == db::FieldType::Text && f.size <= 10) {
        const std::string choice = "较高较低";  // four CJK characters, three bytes each
        return choice.substr(0, 3 * static_cast<std::size_t>(std::min(4, f.size)));
    }
    return "-1234.567";
}

// A declared table with fields of its own beyond the record head.
bool hasOwnFields(const db::TableDef* t) {
    if (!t) return false;
    const std::set<std::string> head = {"序号", "编号", "计算日期", schema::ResultSeparator};
    return std::any_of(t->fields.begin(), t->fields.end(), [&](const db::FieldDef& f) { return !head.count(f.name); });
}

std::string squeezed(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != ' ') out += c;
    return out;
}

class ReportFit : public test::ReportDocumentTest {
protected:
    ReportFit() : ReportDocumentTest("fit.qzd") {}

    // Two records of the table, every field filled; a command's filter is met.
    void fill(const ReportDefinition& def, const db::TableDef& table) {
        const records::DataCommand* command = records::findDataCommand(def.dataMember);
        ASSERT_NE(command, nullptr);
        // One fill per command: two commands over one table (the tower and the pole report)
        // each get the rows their filter keeps.
        if (filled_.count(command->name)) return;
        filled_.insert(command->name);
        const int first = 2 * static_cast<int>(filled_.size());
        auto rs = db_->openRecordset(table.name, db::RecordsetType::Dynaset);
        const int records = table.name == "展放档距" ? static_cast<int>(kStringingCaptions.size()) : 2;
        for (int r = 1; r <= records; ++r) {
            rs->addNew();
            for (const db::FieldDef& f : table.fields) {
                if (f.type == db::FieldType::LongBinary || f.name == schema::ResultSeparator) continue;
                std::string v = sampleValue(f, first + r);
                if (f.name == "序号") v = std::to_string(first + r);
                if (f.name == "序号(后-前)") v = kStringingCaptions[static_cast<std::size_t>(r - 1)];
                if (db::sameName(f.name, command->filterField) && !command->filterValues.empty())
                    v = command->filterValues.front();
                if (f.type == db::FieldType::Long || f.type == db::FieldType::Integer)
                    rs->setValue(f.name, db::Value(std::stoi(v)));
                else
                    rs->setValue(f.name, db::Value(v));
            }
            rs->update();
        }
    }

    std::set<std::string> filled_;
};

// The faults of one laid-out model, one line each.
std::vector<std::string> faultsOf(const ReportDefinition& def, const PageModel& m) {
    std::vector<std::string> faults;
    const QRect printable(def.margin, def.margin, m.pageWidth - 2 * def.margin, m.pageHeight - 2 * def.margin);
    for (std::size_t p = 0; p < m.pages.size(); ++p) {
        const std::vector<PlacedItem>& items = m.pages[p].items;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const PlacedItem& it = items[i];
            const std::string what = "page " + std::to_string(p + 1) + " \"" + it.text + "\": ";
            const QRect box(it.x, it.y, std::max(it.w, 1), std::max(it.h, 1));
            if (!printable.contains(box)) faults.push_back(what + "past the printable area");
            if (it.kind != PlacedItem::Kind::Text || it.text.empty()) continue;
            if (it.font.points < report::MinFontPoints) faults.push_back(what + "font below 6 pt");
            const QFont font = report::reportFont(it.font);
            const QFontMetricsF metrics(font);
            std::string joined;
            for (const std::string& line : it.lines) {
                joined += line;
                const double width = metrics.horizontalAdvance(QString::fromStdString(line));
                if (width > it.w + 0.5)
                    faults.push_back(what + "line \"" + line + "\" " + std::to_string(width) + " wide in " +
                                     std::to_string(it.w));
            }
            if (squeezed(joined) != squeezed(it.text)) faults.push_back(what + "cut to \"" + joined + "\"");
            if (it.lineHeight < font.pixelSize()) faults.push_back(what + "lines closer than the font's size");
            if (it.lines.size() > 1 && static_cast<int>(it.lines.size()) * it.lineHeight > it.h)
                faults.push_back(what + std::to_string(it.lines.size()) + " lines taller than " + std::to_string(it.h));
            for (std::size_t j = i + 1; j < items.size(); ++j) {
                const PlacedItem& o = items[j];
                if (o.kind != PlacedItem::Kind::Text || o.text.empty()) continue;
                if (box.intersects(QRect(o.x, o.y, std::max(o.w, 1), std::max(o.h, 1))))
                    faults.push_back(what + "shares room with \"" + o.text + "\"");
            }
        }
    }
    return faults;
}

// Lays the report out on both orientations of the sheet and lists the faults of each.
std::string faultsInBothOrientations(const ReportDefinition& def, const report::ReportData& data) {
    std::string out;
    for (Orientation o : {Orientation::Portrait, Orientation::Landscape}) {
        report::PageSetup setup;
        setup.orientation = o;
        setup.dateText = "2026年12月15日";
        const PageModel m = report::layoutReport(def, data, setup);
        if (m.pages.at(0).sectionText(report::SectionKind::Detail).empty()) out += "\n  no detail band";
        const std::vector<std::string> faults = faultsOf(def, m);
        if (faults.empty()) continue;
        out += std::string(o == Orientation::Portrait ? "\n portrait: " : "\n landscape: ") +
               std::to_string(faults.size()) + " faults";
        for (std::size_t i = 0; i < std::min<std::size_t>(faults.size(), 12); ++i) out += "\n  " + faults[i];
    }
    return out;
}

TEST_F(ReportFit, EveryTextFitsItsBoxAndThePageInBothOrientations) {
    int checked = 0;
    std::string skipped;
    for (const ReportDefinition& def : records::reportDefinitions()) {
        const db::TableDef* table = schema::findTableDef(def.sourceTable);
        if (!hasOwnFields(table)) {
            skipped += " " + def.name;
            continue;
        }
        fill(def, *table);
        ++checked;
        const std::string faults = faultsInBothOrientations(def, env_.reopen(def.dataMember));
        EXPECT_TRUE(faults.empty()) << def.name << faults;
    }
    EXPECT_GT(checked, 0);
    RecordProperty("skipped", skipped);
}

// The reports whose tables are not declared yet, over rows made of their bound fields.
TEST(ReportFitByDefinition, EveryTextFitsOverRowsOfTheBoundFields) {
    for (const ReportDefinition& def : records::reportDefinitions()) {
        report::ReportData data;
        data.columns = report::boundFields(def);
        for (int g = 1; g <= 2; ++g) {
            report::ReportRow row;
            for (const std::string& name : data.columns)
                row.texts.push_back(name == "序号(后-前)" ? kStringingCaptions[1]
                                                         : sampleValue(db::FieldDef{name, db::FieldType::Text, 30, true}, g));
            data.groups.push_back(report::ReportGroup{std::to_string(g), {row}});
        }
        const std::string faults = faultsInBothOrientations(def, data);
        EXPECT_TRUE(faults.empty()) << def.name << faults;
    }
}

// Every report painted over records of its own type (the reports whose tables are not declared
// yet over rows of their bound fields): no character is drawn from a glyph without an outline,
// the "℃" of the temperature headings among them.
TEST_F(ReportFit, EveryCharacterIsDrawnFromAnOutline) {
    test::TextProbe probe;
    QPainter painter(&probe);
    for (const ReportDefinition& def : records::reportDefinitions()) {
        report::ReportData own;
        const db::TableDef* table = schema::findTableDef(def.sourceTable);
        if (hasOwnFields(table)) {
            fill(def, *table);
        } else {
            own.columns = report::boundFields(def);
            report::ReportRow row;
            for (const std::string& name : own.columns)
                row.texts.push_back(sampleValue(db::FieldDef{name, db::FieldType::Text, 30, true}, 1));
            own.groups.push_back(report::ReportGroup{"1", {row}});
        }
        report::PageSetup setup;
        setup.orientation = def.orientation;
        setup.dateText = "2026年12月15日";
        const PageModel m = report::layoutReport(def, own.columns.empty() ? env_.reopen(def.dataMember) : own, setup);
        for (const report::Page& page : m.pages) report::paintPage(painter, page, 1.0);
    }
    painter.end();
    const std::vector<std::string> faults = test::charactersWithoutOutline(probe);
    std::string list;
    for (const std::string& f : faults) list += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << list;
    EXPECT_TRUE(test::paintedAny(probe, "℃"));
}

TEST(ReportFitMemory, ALongRunRemembersABoundedNumberOfTextsAndFitsThemAsBefore) {
    report::TextFitter fitter;
    const report::Font font{9, false};
    // A text wider than its box (it wraps), then more distinct texts than the fitter keeps.
    const std::string first = "一段或二段型跳线的长度计算 0";
    const report::FittedText before = fitter.fit(first, font, 1200, 480);
    ASSERT_GT(before.lines.size(), 1u);
    const std::size_t texts = report::TextFitter::MostRemembered + 500;
    for (std::size_t i = 1; i < texts; ++i) {
        fitter.fit(std::to_string(i), font, 1200, 480);
        ASSERT_LE(fitter.remembered(), report::TextFitter::MostRemembered) << i;
    }
    // Forgotten and measured again: the same lines, size and line height.
    const report::FittedText after = fitter.fit(first, font, 1200, 480);
    EXPECT_EQ(after.lines, before.lines);
    EXPECT_EQ(after.font.points, before.font.points);
    EXPECT_EQ(after.lineHeight, before.lineHeight);
    EXPECT_EQ(after.lines, report::fitText(first, font, 1200, 480).lines);
}

}  // namespace
}  // namespace kesta
