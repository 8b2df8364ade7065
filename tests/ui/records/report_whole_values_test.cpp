// Every value whole on paper: every report over rows whose every field holds a text of its
// declared length (numbers their longest text), laid out in the orientation the report prints in
// and written to PDF files read back: each value prints whole, over two pages where its band does
// not fit one, and no two texts overlap.
#include <QFontMetricsF>
#include <QRectF>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/report/report.h"
#include "platform/report/report_render.h"
#include "platform/report/text_fit.h"
#include "records/report_data.h"
#include "records/report_definitions.h"
#include "schema/tables.h"
#include "ui/pdf_probe.h"
#include "ui/records/declared_values.h"
#include "ui/records/template_copy.h"
#include "ui/test_env.h"

namespace kesta {
namespace {

using report::PageModel;
using report::PlacedItem;
using test::declaredText;
using test::declaredValue;

// A declared table with fields of its own beyond the record head.
bool hasOwnFields(const db::TableDef* t) {
    if (!t) return false;
    const std::set<std::string> head = {"序号", "编号", "计算日期", schema::ResultSeparator};
    return std::any_of(t->fields.begin(), t->fields.end(), [&](const db::FieldDef& f) { return !head.count(f.name); });
}

// The faults of one laid-out page: a text past the printable area, a line wider than its box,
// lines below their box, two texts sharing room.
std::string pageFaults(const report::ReportDefinition& def, const PageModel& m, const report::Page& page) {
    std::string out;
    const QRectF printable(def.margin, def.margin, m.pageWidth - 2 * def.margin, m.pageHeight - 2 * def.margin);
    std::vector<std::pair<std::string, QRectF>> boxes;
    for (const PlacedItem& it : page.items) {
        if (it.kind != PlacedItem::Kind::Text || it.lines.empty()) continue;
        const QRectF box(it.x, it.y, it.w, it.h);
        if (!printable.contains(box)) out += "\n  \"" + it.text + "\" past the printable area";
        if (static_cast<int>(it.lines.size()) * it.lineHeight > std::max(it.h, it.lineHeight))
            out += "\n  \"" + it.text + "\" has lines below its box";
        const QFontMetricsF metrics(report::reportFont(it.font));
        for (const std::string& line : it.lines)
            if (metrics.horizontalAdvance(QString::fromStdString(line)) > it.w + 0.5 && QString::fromStdString(line).size() > 1)
                out += "\n  \"" + line + "\" wider than its box";
        boxes.emplace_back(it.text, box);
    }
    return out + test::overlaps(boxes);
}

class WholeReportValues : public test::ReportDocumentTest {
protected:
    WholeReportValues() : ReportDocumentTest("whole.qzd") {}

    // Two records of the report's table, every field at its declared length (the filter of
    // its command met); their texts by field name, for each record.
    void fill(const report::ReportDefinition& def, const db::TableDef& table) {
        const records::DataCommand* command = records::findDataCommand(def.dataMember);
        ASSERT_NE(command, nullptr);
        if (!filled_.insert(command->name).second) return;
        auto rs = db_->openRecordset(table.name, db::RecordsetType::Dynaset);
        for (int r = 1; r <= 2; ++r) {
            rs->addNew();
            for (const db::FieldDef& f : table.fields) {
                if (f.type == db::FieldType::LongBinary) continue;
                db::Value v = declaredValue(f, ++mark_);
                if (f.name == "序号") v = db::Value(10 * static_cast<int>(filled_.size()) + r);
                if (db::sameName(f.name, command->filterField) && !command->filterValues.empty())
                    v = db::Value(command->filterValues.front());
                rs->setValue(f.name, v);
            }
            rs->update();
        }
    }

    std::set<std::string> filled_;
    int mark_ = 0;
};

// The texts that a report's rows put in its bound fields, each once.
std::vector<std::string> boundTexts(const report::ReportDefinition& def, const report::ReportData& data) {
    std::vector<std::string> out;
    for (const std::string& name : report::boundFields(def)) {
        const int c = data.columnIndex(name);
        for (const report::ReportGroup& g : data.groups)
            for (const report::ReportRow& r : g.rows)
                if (c >= 0 && !r.texts[static_cast<std::size_t>(c)].empty()) out.push_back(r.texts[static_cast<std::size_t>(c)]);
    }
    return out;
}

TEST_F(WholeReportValues, EveryReportPrintsEveryValueWholeWithoutOverlap) {
    // The reports whose tables are not declared yet print rows of their bound fields, each a
    // text field of 30 characters.
    std::vector<report::ReportData> own;
    own.reserve(records::reportDefinitions().size());
    PageModel portrait, landscape;
    std::string faults;
    int mark = 1000000;
    for (const report::ReportDefinition& def : records::reportDefinitions()) {
        const db::TableDef* table = schema::findTableDef(def.sourceTable);
        const report::ReportData* data = nullptr;
        if (hasOwnFields(table)) {
            fill(def, *table);
            data = &env_.reopen(def.dataMember);
        } else {
            report::ReportData d;
            d.columns = report::boundFields(def);
            for (int g = 1; g <= 2; ++g) {
                report::ReportRow row;
                for (std::size_t c = 0; c < d.columns.size(); ++c) row.texts.push_back(declaredText(30, ++mark));
                d.groups.push_back(report::ReportGroup{std::to_string(g), {row}});
            }
            own.push_back(std::move(d));
            data = &own.back();
        }
        ASSERT_GE(data->rowCount(), 1u) << def.name;
        const std::vector<std::string> values = boundTexts(def, *data);
        report::PageSetup setup;
        setup.orientation = def.orientation;
        setup.dateText = "2026年12月15日";
        const PageModel m = report::layoutReport(def, *data, setup);
        const std::string where = "\n" + def.name;
        // Every value whole: the texts of a column, page after page and down each page, hold it
        // (a value that goes on over the next page, in its parts one after the other).
        std::map<int, std::string> columns;
        for (std::size_t p = 0; p < m.pages.size(); ++p) {
            const std::string f = pageFaults(def, m, m.pages[p]);
            if (!f.empty()) faults += where + " page " + std::to_string(p + 1) + ":" + f;
            std::vector<const PlacedItem*> texts;
            for (const PlacedItem& it : m.pages[p].items)
                if (it.kind == PlacedItem::Kind::Text && it.section == report::SectionKind::Detail) texts.push_back(&it);
            std::stable_sort(texts.begin(), texts.end(), [](const PlacedItem* a, const PlacedItem* b) { return a->y < b->y; });
            for (const PlacedItem* it : texts)
                for (const std::string& line : it->lines) columns[it->x] += line;
        }
        for (const std::string& v : values)
            if (std::none_of(columns.begin(), columns.end(), [&](const auto& c) { return c.second.find(v) != std::string::npos; }))
                faults += where + ": \"" + v + "\" not whole";
        PageModel& into = def.orientation == report::Orientation::Portrait ? portrait : landscape;
        into.pageWidth = m.pageWidth;
        into.pageHeight = m.pageHeight;
        into.pages.insert(into.pages.end(), m.pages.begin(), m.pages.end());
    }
    EXPECT_TRUE(faults.empty()) << faults.substr(0, 4000);

    // The pages written to PDF files and read back: every text of every page whole.
    for (PageModel* m : {&portrait, &landscape}) {
        ASSERT_FALSE(m->pages.empty());
        const QString path = dir_.filePath(m == &portrait ? "portrait.pdf" : "landscape.pdf");
        ASSERT_TRUE(report::writePdf(*m, path));
        const QString drawn = test::drawnText(path);
        ASSERT_FALSE(drawn.isEmpty());
        int missing = 0;
        for (const report::Page& page : m->pages)
            for (const PlacedItem& it : page.items) {
                if (it.kind != PlacedItem::Kind::Text || it.lines.empty()) continue;
                QString text;
                for (const std::string& line : it.lines) text += QString::fromStdString(line);
                if (!drawn.contains(test::withoutBlanks(text)) && ++missing <= 12) ADD_FAILURE() << "not whole: " << it.text;
            }
        EXPECT_EQ(missing, 0);
    }
}

}  // namespace
}  // namespace kesta
