// A text that does not fit its box even at the least size takes the lines it needs: what stands
// below it in its band moves down, the band grows by as much, and a band taller than a page goes
// on over the next, broken between two lines. Texts that fit stand where they stood. Measured in
// the print font, whose ideographs are one em wide: "中" is 120 twips at 6 pt.
#include <gtest/gtest.h>

#include "platform/report/report.h"
#include "platform/report/text_fit.h"

namespace kesta {
namespace {

using report::Item;
using report::ItemKind;
using report::PlacedItem;

Item fieldAt(const std::string& name, int x, int y, int w, int h) {
    Item i;
    i.kind = ItemKind::Field;
    i.text = name;
    i.x = x, i.y = y, i.w = w, i.h = h;
    return i;
}

// A report of one band a row: 甲 and 乙 side by side on its first line, 丙 under 甲, a rule
// at 540; nothing else on the page (its margins 850).
report::ReportDefinition bandReport() {
    report::ReportDefinition def;
    def.name = "ReportTest";
    def.width = 10000;
    def.detail.height = 600;
    def.detail.items = {fieldAt("甲", 0, 0, 500, 240), fieldAt("乙", 600, 0, 500, 240), fieldAt("丙", 0, 240, 500, 240)};
    Item rule;
    rule.kind = ItemKind::Line;
    rule.x = 0, rule.y = 540, rule.w = 10000;
    def.detail.items.push_back(rule);
    return def;
}

report::ReportData rows(const std::vector<std::vector<std::string>>& texts) {
    report::ReportData data;
    data.columns = {"甲", "乙", "丙"};
    for (const auto& t : texts) data.groups.push_back(report::ReportGroup{"", {report::ReportRow{t}}});
    return data;
}

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Each text item: its text, y, height, size and lines.
struct Placed {
    std::string text;
    int y, h;
    double points;
    std::vector<std::string> lines;
    bool operator==(const Placed&) const = default;
};

std::vector<Placed> texts(const report::Page& page) {
    std::vector<Placed> out;
    for (const PlacedItem& i : page.items)
        if (i.kind == PlacedItem::Kind::Text) out.push_back({i.text, i.y, i.h, i.font.points, i.lines});
    return out;
}

std::vector<int> rules(const report::Page& page) {
    std::vector<int> out;
    for (const PlacedItem& i : page.items)
        if (i.kind == PlacedItem::Kind::Line) out.push_back(i.y);
    return out;
}

void PrintTo(const Placed& p, std::ostream* os) {
    *os << p.text << " y" << p.y << " h" << p.h << " " << p.points << "pt";
    for (const std::string& l : p.lines) *os << " [" << l << "]";
}

TEST(ReportGrowth, ATextThatDoesNotFitAtTheLeastSizeGrowsItsBandAndMovesWhatIsBelowIt) {
    // Ten ideographs in 500 twips: four a line at 6 pt, three lines of 160 where the box holds
    // one line of 240: 甲 grows by 240, 丙 under it and the rule move down by as much, 乙 beside
    // it stays; the band is 840 high, so the next row starts at 850 + 840.
    const std::string ten = repeat("中", 10);
    report::PageSetup setup;
    setup.dateText = "2026年12月15日";
    const report::PageModel m =
        report::layoutReport(bandReport(), rows({{ten, "短", "下"}, {"一", "二", "三"}}), setup);
    ASSERT_EQ(m.pages.size(), 1u);
    const std::vector<Placed> expected = {
        {ten, 850, 480, 6, {repeat("中", 4), repeat("中", 4), repeat("中", 2)}},
        {"短", 850, 240, 9, {"短"}},
        {"下", 850 + 480, 240, 9, {"下"}},
        {"一", 1690, 240, 9, {"一"}},
        {"二", 1690, 240, 9, {"二"}},
        {"三", 1690 + 240, 240, 9, {"三"}},
    };
    EXPECT_EQ(texts(m.pages[0]), expected);
    EXPECT_EQ(rules(m.pages[0]), (std::vector<int>{850 + 540 + 240, 1690 + 540}));
}

TEST(ReportGrowth, ABandTallerThanThePageGoesOnOverTheNextBrokenBetweenTwoLines) {
    // 400 ideographs: 100 lines of 160 (16000); the page holds 15138 below its top margin, so
    // the first 94 lines (15040) stand on page 1, the other 6 on page 2 with 丙 and the rule
    // under them; the second row follows the band's 16360.
    const std::string many = repeat("中", 400);
    report::PageSetup setup;
    setup.dateText = "2026年12月15日";
    const report::PageModel m =
        report::layoutReport(bandReport(), rows({{many, "短", "下"}, {"一", "二", "三"}}), setup);
    ASSERT_EQ(m.pages.size(), 2u);
    const std::vector<std::string> line(100, repeat("中", 4));
    const std::vector<Placed> first = {
        {repeat("中", 4 * 94), 850, 94 * 160, 6, std::vector<std::string>(line.begin(), line.begin() + 94)},
        {"短", 850, 240, 9, {"短"}},
    };
    const int from = 850 - 15040;  // where the band's top would stand on page 2
    const std::vector<Placed> second = {
        {repeat("中", 4 * 6), 850, 6 * 160, 6, std::vector<std::string>(line.begin() + 94, line.end())},
        {"下", from + 16000, 240, 9, {"下"}},
        {"一", from + 16360, 240, 9, {"一"}},
        {"二", from + 16360, 240, 9, {"二"}},
        {"三", from + 16360 + 240, 240, 9, {"三"}},
    };
    EXPECT_EQ(texts(m.pages[0]), first);
    EXPECT_EQ(texts(m.pages[1]), second);
    EXPECT_TRUE(rules(m.pages[0]).empty());
    EXPECT_EQ(rules(m.pages[1]), (std::vector<int>{from + 16300, from + 16360 + 540}));
}

TEST(ReportGrowth, TheFittingKeepsEveryLineAtTheLeastSize) {
    // One routine for reports and sheets: at 6 pt every line of a text stays, however many the
    // box holds; the fitter says by how much its lines stand taller than the box.
    struct Case {
        std::string text;
        int width, height;
        std::size_t lines;
        double points;
        int overflow;
    };
    const Case cases[] = {
        {repeat("中", 10), 500, 240, 3, 6, 3 * 160 - 240},
        {repeat("中", 10), 500, 320, 3, 6, 3 * 160 - 320},  // two lines of 160 in 320
        {repeat("中", 10), 500, 480, 3, 6, 0},
        {repeat("中", 6), 500, 480, 2, 8, 0},  // three a line at 8 pt, two lines of 213 in 480
        {repeat("中", 2), 500, 240, 1, 9, 0},
    };
    report::TextFitter fitter;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " " + std::to_string(c.height));
        const report::FittedText& f = fitter.fit(c.text, report::Font{9, false}, c.width, c.height);
        EXPECT_EQ(f.lines.size(), c.lines);
        EXPECT_EQ(f.font.points, c.points);
        EXPECT_EQ(f.overflow, c.overflow);
        std::string joined;
        for (const std::string& l : f.lines) joined += l;
        EXPECT_EQ(joined, c.text);
        EXPECT_EQ(fitter.overflow(c.text, report::Font{9, false}, c.width, c.height), c.overflow);
    }
}

// A measure of one unit a character (two for a full-width one) and a line of one unit.
struct CountingMeasure : report::TextMeasure {
    double advance(const QString& text, double) const override {
        double w = 0;
        for (QChar c : text) w += c.unicode() >= 0x2E80 ? 2 : 1;
        return w;
    }
    double lineHeight(double) const override { return 1; }
};

TEST(ReportGrowth, LinesBreakAfterWordsAndWithinAWordTooLongForALine) {
    struct Case {
        QString text;
        double width;
        std::vector<QString> lines;
    };
    const Case cases[] = {
        {"ab cd ef", 5, {"ab cd", "ef"}},              // blanks at a break dropped
        {"ABCDEFGHIJ xyz", 6, {"ABCDEF", "GHIJ", "xyz"}},  // the rest of a long word, then the next word
        {"中文字体", 4, {"中文", "字体"}},              // between any two ideographs
        {"a   b", 1, {"a", "b"}},
        {"中", 1, {"中"}},                               // a character wider than the line alone on it
        {"", 3, {}},
    };
    const CountingMeasure measure;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(report::breakLines(c.text, 9, c.width, measure), c.lines);
    }
}

}  // namespace
}  // namespace kesta
