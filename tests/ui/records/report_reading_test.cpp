// Reports as a reader takes them, over records in a document made from the template: the
// values of one step of a numbered run stand in the column of that step's heading, a heading
// stands with the value it names, the sign-off never stands on a page without a record, the
// headings of one line are set in one size, and a PDF file shows the "℃" of the headings.
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/report/report.h"
#include "platform/report/report_render.h"
#include "platform/report/text_fit.h"
#include "records/report_data.h"
#include "records/report_definitions.h"
#include "ui/pdf_probe.h"
#include "ui/records/template_copy.h"
#include "ui/test_env.h"

namespace kesta {
namespace {

using report::PageModel;
using report::PlacedItem;
using report::SectionKind;

class ReportReading : public test::ReportDocumentTest {
protected:
    ReportReading() : ReportDocumentTest("reading.qzd") {}

    void add(const std::string& table, int sequence, const std::map<std::string, std::string>& values) {
        auto rs = db_->openRecordset(table, db::RecordsetType::Dynaset);
        rs->addNew();
        rs->setValue("序号", db::Value(sequence));
        rs->setValue("编号", db::Value("R-" + std::to_string(sequence)));
        for (const auto& [field, value] : values) rs->setValue(field, db::Value(value));
        rs->update();
    }

    PageModel layout(const std::string& reportName) {
        const report::ReportDefinition* def = records::findReport(reportName);
        EXPECT_NE(def, nullptr) << reportName;
        report::PageSetup setup;
        setup.orientation = def->orientation;
        setup.dateText = "2026年12月15日";
        return report::layoutReport(*def, env_.reopen(def->dataMember), setup);
    }

};

std::vector<const PlacedItem*> textsOf(const PageModel& m, SectionKind section, const std::string& text) {
    std::vector<const PlacedItem*> out;
    for (const report::Page& p : m.pages)
        for (const PlacedItem& i : p.items)
            if (i.kind == PlacedItem::Kind::Text && i.section == section && i.text == text) out.push_back(&i);
    return out;
}

// One step of a numbered run: the heading that heads the step's column, and the fields of the
// step with the heading of each.
struct Step {
    std::string column;                                       // heading of the step's column
    std::vector<std::pair<std::string, std::string>> fields;  // field, its own heading
};

using StepsOf = std::function<std::vector<Step>()>;

std::string n(int i) { return std::to_string(i); }

// The sag observations: T_i heads step i; a field is headed by its name, the plan heights by
// 高h_i / 低h_i, the as-built fields by the stringing heading.
StepsOf sagSteps(std::vector<std::string> runs) {
    return [runs] {
        std::vector<Step> steps;
        for (int i = 1; i <= 10; ++i) {
            Step s{"T" + n(i) + "(℃)", {}};
            for (const std::string& r : runs) {
                const std::string builtAs = r.rfind("竣工", 0) == 0 ? "竣工" : "";
                const std::string base = r.substr(builtAs.size());
                std::string field, heading;
                if (base == "高" || base == "低") {
                    field = builtAs + base + "端平视高差" + n(i) + "(m)";
                    heading = base + "h" + n(i) + "(m)";
                } else {
                    const std::string unit = base == "θ" || base == "平扫θ" || base == "平扫α" ? "" : base == "T" ? "(℃)" : "(m)";
                    field = builtAs + base + n(i) + unit;
                    heading = base + n(i) + unit;
                }
                s.fields.emplace_back(field, heading);
            }
            steps.push_back(s);
        }
        return steps;
    };
}

TEST_F(ReportReading, EveryValueOfAStepStandsInTheColumnOfItsHeading) {
    struct Case {
        const char* report;
        const char* table;
        StepsOf steps;
        std::map<std::string, std::string> filter;  // what the report's command keeps
    };
    const std::vector<Case> cases = {
        {"ReportK1", "K1代表档距",
         [] {
             std::vector<Step> steps;
             for (int i = 1; i <= 10; ++i) {
                 Step s{"档距 L" + n(i), {}};
                 for (int block : {0, 10, 20}) {
                     s.fields.emplace_back("档距 L" + n(block + i) + "(m)", "档距 L" + n(block + i));
                     s.fields.emplace_back("高差 h" + n(block + i) + "(m)", "高差 h" + n(block + i));
                 }
                 steps.push_back(s);
             }
             return steps;
         }},
        {"ReportK2", "K2平行四边形法", sagSteps({"T", "f"})},
        {"ReportK3", "K3异长法", sagSteps({"T", "f", "b"})},
        {"ReportK4", "K4档端角度法", sagSteps({"T", "f", "b", "θ", "平扫θ", "平扫α"})},
        {"ReportK5", "K5档内角度法", sagSteps({"T", "f", "b", "θ", "平扫θ", "平扫α"})},
        {"ReportK6", "K6档外角度法", sagSteps({"T", "f", "b", "θ", "平扫θ", "平扫α"})},
        {"ReportK8", "K8平视法", sagSteps({"T", "f", "高", "低"})},
        {"ReportK9", "K9倾斜档", sagSteps({"T", "f", "b", "θ", "高", "低", "竣工f", "竣工b", "竣工θ", "竣工高", "竣工低"})},
        {"ReportI1_1", "I1杆塔重心",
         [] {
             std::vector<Step> steps;
             for (int i = 1; i <= 10; ++i)
                 steps.push_back({"塔段" + n(i) + "长(m)",
                                  {{"塔段" + n(i) + "长(m)", "塔段" + n(i) + "长(m)"},
                                   {"塔段" + n(i) + "重(kN)", "塔段" + n(i) + "重(kN)"}}});
             return steps;
         },
         {{"杆塔形式", "自立塔、拉猫塔"}}},
        {"ReportN4", "N4跳线长",
         [] {
             std::vector<Step> steps;
             for (const std::string side : {"", "外", "内", "上", "下", "外下", "外上", "内上", "内下"}) {
                 Step s{"λ" + side + "左(m)", {}};
                 for (const std::string f : {"λ" + side + "左(m)", "λ" + side + "右(m)", side + "左跳线长(m)",
                                             side + "右跳线长(m)", side + "总跳线长(m)"})
                     s.fields.emplace_back(f, f);
                 steps.push_back(s);
             }
             return steps;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        // Every field of every step a value of its own: 101.25, 102.25, ...
        const std::vector<Step> steps = c.steps();
        std::map<std::string, std::string> values = c.filter;
        std::map<std::string, std::string> valueOf;
        int k = 100;
        for (const Step& s : steps)
            for (const auto& [field, heading] : s.fields) values[field] = valueOf[field] = n(++k) + ".25";
        add(c.table, 1, values);
        const PageModel m = layout(c.report);
        ASSERT_EQ(m.pages.size(), 1u);
        for (const Step& s : steps) {
            const std::vector<const PlacedItem*> column = textsOf(m, SectionKind::PageHeader, s.column);
            ASSERT_FALSE(column.empty()) << "no heading " << s.column;
            for (const auto& [field, heading] : s.fields) {
                const std::vector<const PlacedItem*> value = textsOf(m, SectionKind::Detail, valueOf[field]);
                ASSERT_EQ(value.size(), 1u) << field;
                EXPECT_EQ(value[0]->x, column[0]->x) << field << " stands outside the column of " << s.column;
                const std::vector<const PlacedItem*> own = textsOf(m, SectionKind::PageHeader, heading);
                ASSERT_FALSE(own.empty()) << "no heading " << heading;
                for (const PlacedItem* h : own) EXPECT_EQ(h->x, value[0]->x) << field << " under " << heading;
            }
        }
    }
}

TEST_F(ReportReading, TheCalculationDateOfTheQuadBundleReportIsHeadedWhereItPrints) {
    add("L9四分裂", 1, {{"计算日期", "2026-12-15 10:00"}, {"外相ΔL外下(m)", "0.125"}});
    const PageModel m = layout("ReportL9");
    ASSERT_EQ(m.pages.size(), 1u);
    EXPECT_TRUE(textsOf(m, SectionKind::PageHeader, "计算日期").empty());
    const std::vector<const PlacedItem*> caption = textsOf(m, SectionKind::Detail, "计算日期");
    const std::vector<const PlacedItem*> value = textsOf(m, SectionKind::Detail, "2026-12-15 10:00");
    ASSERT_EQ(caption.size(), 1u);
    ASSERT_EQ(value.size(), 1u);
    EXPECT_TRUE(caption[0]->font.bold);
    // Directly over the value, in its column, in the outer phase's block.
    EXPECT_EQ(caption[0]->x, value[0]->x);
    EXPECT_EQ(caption[0]->y + caption[0]->h, value[0]->y);
    const std::vector<const PlacedItem*> outer = textsOf(m, SectionKind::Detail, "外相");
    ASSERT_EQ(outer.size(), 1u);
    EXPECT_GT(caption[0]->y, outer[0]->y);
}

// Which pages hold a record band (a record's 编号), and where the sign-off stands.
struct PagesSeen {
    std::vector<int> records;  // per page
    int signOffPage = -1;
};

PagesSeen pagesOf(const PageModel& m) {
    PagesSeen seen;
    for (std::size_t p = 0; p < m.pages.size(); ++p) {
        int records = 0;
        for (const PlacedItem& i : m.pages[p].items) {
            if (i.section == SectionKind::Detail && i.text.rfind("R-", 0) == 0) ++records;
            if (i.section == SectionKind::ReportFooter && i.text == "主管：") seen.signOffPage = static_cast<int>(p);
        }
        seen.records.push_back(records);
    }
    return seen;
}

TEST_F(ReportReading, TheSignOffStandsOnAPageWithARecord) {
    // Landscape A4 holds the heading grid, fifteen concrete mixes and no room for the sign-off
    // below them; fourteen leave room for it.
    struct Case {
        int records;
        std::vector<int> perPage;
    };
    const Case cases[] = {{14, {14}}, {15, {14, 1}}, {16, {15, 1}}};
    int added = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.records);
        while (added < c.records) {
            ++added;
            add("G4混凝土配方", added, {{"混凝土强度等级", "C20"}});
        }
        const PagesSeen seen = pagesOf(layout("ReportG4"));
        EXPECT_EQ(seen.records, c.perPage);
        EXPECT_EQ(seen.signOffPage, static_cast<int>(c.perPage.size()) - 1);
    }
}

TEST_F(ReportReading, TheHeadingsOfOneLineShareOneSize) {
    for (const char* name : {"Report内抱杆表", "Report外拉线内抱杆", "Report小抱杆"}) {
        SCOPED_TRACE(name);
        const report::ReportDefinition* def = records::findReport(name);
        ASSERT_NE(def, nullptr);
        const PageModel m = layout(name);  // an empty work table: the heading grid alone
        ASSERT_FALSE(m.pages.empty());
        // The headings by the line they start on.
        std::map<int, std::map<double, std::vector<std::string>>> sizes;
        for (const PlacedItem& i : m.pages[0].items)
            if (i.section == SectionKind::PageHeader && i.kind == PlacedItem::Kind::Text && !i.text.empty())
                sizes[i.y][i.font.points].push_back(i.text);
        ASSERT_FALSE(sizes.empty());
        for (const auto& [y, bySize] : sizes) {
            std::string seen;
            for (const auto& [points, texts] : bySize) seen += "\n  " + std::to_string(points) + " pt: " + texts.front();
            EXPECT_EQ(bySize.size(), 1u) << "the line at " << y << " mixes sizes:" << seen;
        }
    }
}

// The dark pixels of a picture within a box given in twips.
int darkPixels(const QImage& image, double x0, double y0, double x1, double y1, int dpi) {
    const double k = dpi / 1440.0;
    int dark = 0;
    for (int y = static_cast<int>(y0 * k); y < static_cast<int>(y1 * k) && y < image.height(); ++y)
        for (int x = static_cast<int>(x0 * k); x < static_cast<int>(x1 * k) && x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) ++dark;
    return dark;
}

TEST_F(ReportReading, APdfFileShowsTheDegreeSignOfTheTemperatureHeadings) {
    const PageModel m = layout("ReportK2");  // no records: the heading grid alone
    const std::vector<const PlacedItem*> heading = textsOf(m, SectionKind::PageHeader, "T1(℃)");
    ASSERT_EQ(heading.size(), 1u);
    const PlacedItem& h = *heading[0];
    ASSERT_EQ(h.lines, std::vector<std::string>{"T1(℃)"});
    const QString pdf = dir_.filePath("K2.pdf");
    ASSERT_TRUE(report::writePdf(m, pdf));
    constexpr int dpi = 300;
    const QImage page = test::pdfPageImage(pdf, 1, dpi);
    ASSERT_FALSE(page.isNull());
    // Where the heading's characters stand, measured with the report font.
    const QFontMetricsF metrics(report::reportFont(h.font));
    const double t = h.x, sign = h.x + metrics.horizontalAdvance("T1("), end = sign + metrics.horizontalAdvance("℃");
    const double top = h.y, bottom = h.y + h.lineHeight;
    EXPECT_GT(darkPixels(page, t, top, t + metrics.horizontalAdvance("T"), bottom, dpi), 20);
    EXPECT_GT(darkPixels(page, sign, top, end, bottom, dpi), 40) << "℃ prints blank";
}

}  // namespace
}  // namespace kesta
