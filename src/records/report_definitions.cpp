/*
 * Builds the layouts of the printed reports, in twips. specs() describes a report in short form:
 * its table, title, width and the field names of its detail lines. build() turns such a Spec into
 * sections of placed items, using grid() to set headings and fields over the same columns, except
 * for the two caption kinds, which it places itself. reportDefinitions() runs this once and keeps
 * the result, which findReport() searches by name. A definition's dataMember has to be the name of
 * a data command, and its field names have to be those of the source table, which
 * missingBoundFields() can check.
 */
#include "records/report_definitions.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/db/tabledef.h"
#include "schema/tables.h"

namespace kesta::records {

using report::Align;
using report::Font;
using report::Item;
using report::ItemKind;
using report::ReportDefinition;
using report::Section;

const char* const PreviewCaption = "打印预览 (按左上方打印按钮进行打印)";

namespace {

using Names = std::vector<std::string>;
using Lines = std::vector<Names>;

// "T" 1..10 "(℃)" -> T1(℃) ... T10(℃)
Names run(const std::string& prefix, int from, int to, const std::string& suffix = "") {
    // An empty prefix gives bare numbers: run("", 1, 3) is "1", "2", "3", which some tables use as
    // field names. When from is greater than to, the result is empty.
    Names n;
    for (int i = from; i <= to; ++i) n.push_back(prefix + std::to_string(i) + suffix);
    return n;
}

Names cat(std::initializer_list<Names> parts) {
    Names out;
    for (const Names& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The names that lead a line, moved right to fill `columns` columns: every numbered run of a
// report starts in the same column, so that step i of each run stands under step i's heading.
Names lead(std::size_t columns, Names names) {
    // lead(3, {"观测对象", "观测端垂直截距(m)"}) adds 3 - 2 = 1 empty name in front, and lead(1, {}) is a
    // single free column. The min keeps the unsigned subtraction from wrapping round when there
    // are more names than columns; they are then returned as they are.
    names.insert(names.begin(), columns - std::min(columns, names.size()), std::string());
    return names;
}

enum class Kind {
    Calculation,  // title + date, heading grid, bands, 第 p / P 页, sign-off
    WorkTable,    // title only, heading grid, bands, 附 p / P 页, sign-off
    CaptionLeft,  // common line data: "caption:" left of each value, no page numbers
    CaptionAbove, // common line data: captions above values in a grid, no page numbers
};

// One report in short form. Line and column numbers in blockLabels, marks and captions count from
// 0 within `lines`, so inserting a detail line means moving them too. An entry in headings changes
// only the printed heading; the field is still bound by its name in the table.
struct Spec {
    std::string name, member, table, title;
    int width = 10000;
    Kind kind = Kind::Calculation;
    Lines lines;                                   // detail lines; "" leaves a column free
    std::map<std::string, std::string> headings;   // heading of a field where it is not its name
    std::map<std::size_t, std::string> blockLabels;  // a label row before detail line i
    Lines headingLines;  // the heading grid as texts, where it is not one heading per field
    struct Mark {
        std::size_t line, column;
        std::string text;
    };
    std::vector<Mark> marks;  // small labels in the detail band just left of a column
    std::vector<Mark> captions;  // a heading in a free cell of the detail band, over its field
    std::map<std::string, int> fieldWidths;  // the width of a field's column where it needs its own
    bool signOffInPageFooter = false;  // ReportK9, ReportL6
    bool titleInPageHeader = false;    // ReportL9 (its sign-off stands in the detail band)
    bool pageNumbersLeft = false;      // Report档距, Report公共档距
    bool bigTitle = false;             // Report公共档距: 15 pt bold
    std::string caption = PreviewCaption;
};

// 240 twips are 12 points, which leaves 3 points between lines of 9 pt text. Box heights in grid()
// are whole multiples of it, so headings and fields of neighbouring lines meet without
// overlapping.
constexpr int kRow = 240;       // one line of 9 pt text
constexpr int kRule = 60;       // room for a rule
// 18 points, for the 12 pt bold text of signOff().
constexpr int kSignOffRow = 360;
constexpr int kMarkWidth = 120;  // a one-character label beside a column
constexpr int kColumnGap = 60;   // kept free at the right of each column, between two texts

Item label(const std::string& text, int x, int y, int w, int h, Font f = {}, Align a = Align::Left) {
    Item i;
    i.kind = ItemKind::Label;
    i.text = text;
    i.x = x, i.y = y, i.w = w, i.h = h;
    i.font = f;
    i.align = a;
    return i;
}

// The text stays empty because a date or page number is known only when the report is printed; the
// kind tells which one goes into the box.
Item code(ItemKind kind, int x, int y, int w, int h, Font f = {}, Align a = Align::Left) {
    Item i = label("", x, y, w, h, f, a);
    i.kind = kind;
    return i;
}

// The item's text holds the name of the field, not what is printed; the value comes from the row
// being shown.
Item field(const std::string& name, int x, int y, int w, int h) {
    Item i = label(name, x, y, w, h);
    i.kind = ItemKind::Field;
    return i;
}

Item rule(int x, int y, int w) {
    Item i;
    i.kind = ItemKind::Line;
    i.x = x, i.y = y, i.w = w, i.h = 0;
    return i;
}

// Counts one full em per character, whatever its script, so Latin text gets more room than it
// needs. "代表档距" has 12 bytes but 4 code points: at 15.75 points that is 4 * 15.75 * 20 = 1260
// twips. The title boxes and the place of the date beside them are derived from it.
int textWidth(const std::string& text, double points) {
    int chars = 0;
    for (unsigned char c : text) chars += (c & 0xC0) != 0x80;  // code points
    return static_cast<int>(chars * points * report::TwipsPerPoint);
}

// Sag-observation headings: a fixed set of short names, the table symbols by symbol and
// unit, the plan heights as 高h<k>(m) / 低h<k>(m); the as-built block as its stringing block.
std::string sagHeading(const std::string& reportName, std::string f) {
    static const std::map<std::string, std::string> fixed = {
        {"观测端杆号", "观测号"},
        {"被观测端杆号", "被观测号"},
        {"耐张段起始杆号", "始杆号"},
        {"耐张段末端杆号", "末杆号"},
        {"观测档档距(m)", "档距(m)"},
        {"线高差(m)", "高差(m)"},
        {"观测端垂直截距(m)", "观测端 a(m)"},
        {"观测端水平距离(m)", "观测端L'(m):"},
        {"弛度表中较大档距 L大(m)", "弛度表L大(m)"},
        {"弛度表中较小档距 L小(m)", "弛度表L小(m)"},
        {"应力表中较大档距 L大(m)", "应力表L大(m)"},
        {"应力表中较小档距 L小(m)", "应力表L小(m)"},
        {"观测档中耐张串位置", "耐张串位置"},
    };
    // The prefix is taken off before the other rules run, so an as-built field gets the same
    // heading as its stringing counterpart: "竣工高端平视高差3(m)" becomes "高端平视高差3(m)" and then "高h3(m)".
    // The label row above the block tells the two apart.
    const std::string asBuilt = "竣工";
    if (reportName == "ReportK9" && f.rfind(asBuilt, 0) == 0) f = f.substr(asBuilt.size());
    // Has to stand before the lookup, which would give this field the shorter heading used by the
    // other reports.
    if (reportName == "ReportK3" && f == "观测端垂直截距(m)") return "观测端垂直a(m)";
    if (auto it = fixed.find(f); it != fixed.end()) return it->second;
    // Keeps what follows the last space: "较大档距较低温度对应弛度 f大低(m)" becomes "f大低(m)". Without a space
    // rfind gives npos, npos + 1 is 0, and the whole name is kept.
    if (f.rfind("较大档距", 0) == 0 || f.rfind("较小档距", 0) == 0) return f.substr(f.rfind(' ') + 1);
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"高端平视高差", "高h"},
                                   std::pair<std::string, std::string>{"低端平视高差", "低h"}})
        if (f.rfind(from, 0) == 0) return to + f.substr(from.size());
    return f;
}

// A heading set in the Spec wins over the sag rules, and those win over the bare field name.
// ReportK7 is not in the list, so its fields print under their own names except for the two its
// Spec renames.
std::string headingOf(const Spec& s, const std::string& f) {
    if (auto it = s.headings.find(f); it != s.headings.end()) return it->second;
    static const Names sag = {"ReportK2", "ReportK3", "ReportK4", "ReportK5", "ReportK6", "ReportK8", "ReportK9"};
    if (std::find(sag.begin(), sag.end(), s.name) != sag.end()) return sagHeading(s.name, f);
    return f;
}

// Starts at 1 so that a report without lines still has a column; build() divides the width by this
// number.
std::size_t columnsOf(const Lines& lines) {
    std::size_t n = 1;
    for (const Names& l : lines) n = std::max(n, l.size());
    return n;
}

// Only places the two labels; the caller has to make the section high enough for them.
void signOff(Section& s, int y, int x0) {
    const Font f{12, true};
    s.items.push_back(label("主管：", x0 + 500, y, 1500, kSignOffRow, f));
    s.items.push_back(label("计算：", x0 + 4500, y, 1500, kSignOffRow, f));
}

// 第 p / P 页 (or 附 p / P 页), at the right end of the line or at the left margin.
void pageNumbers(Section& s, const std::string& lead, int width, bool left, int y = 60) {
    // The five boxes take 1720 twips. On a report 10000 wide they start at 8280, and the last one,
    // 页, runs from 9760 to 10000, flush with the right edge. The page number is aligned right and
    // the page count left, so both stay close to the "/" however many digits they have.
    const int total = 240 + 500 + 240 + 500 + 240;
    int x = left ? 0 : width - total;
    s.items.push_back(label(lead, x, y, 240, kRow));
    s.items.push_back(code(ItemKind::PageNumber, x += 240, y, 500, kRow, {}, Align::Right));
    s.items.push_back(label("/", x += 500, y, 240, kRow, {}, Align::Center));
    s.items.push_back(code(ItemKind::PageCount, x += 240, y, 500, kRow));
    s.items.push_back(label("页", x += 500, y, 240, kRow));
}

// The printable width of an A4 portrait sheet within the reports' margins: a wider report is
// narrowed to it when printed portrait (the layout scales it across the page).
constexpr int kPortraitPrintable = 11906 - 2 * 850;
// Limits the height of a heading row in grid(); a heading that needs more lines than this gets no
// further room.
constexpr int kMostHeadingLines = 3;

// A text's width at a size, as the headings are planned: CJK characters one em, the
// narrower letters, digits and signs about half of one. The layout measures with the font
// itself; this only decides the room given to each heading.
int plannedWidth(const std::string& text, double points) {
    // The lead byte gives the length of a UTF-8 character: one or two bytes (ASCII, Greek letters)
    // count 0.6 em, longer ones 1 em. "档距(m)" is 2 + 3 * 0.6 = 3.8 ems, about 684 twips at 9
    // points. textWidth() counts differently, so the two results are not interchangeable.
    double ems = 0;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        ems += n <= 2 ? 0.6 : 1.0;
        i += n;
    }
    return static_cast<int>(ems * points * report::TwipsPerPoint);
}

// The column widths of the grid: a column that holds a field with a width of its own gets
// that width; the other columns share the rest alike.
std::vector<int> columnWidths(const Spec& s, std::size_t columns) {
    // ReportK7 is 15000 wide with 12 columns, of which 计算日期 takes 1700; the other eleven get
    // (15000 - 1700) / 11 = 1209 each. The division drops the remainder, so the columns may end a
    // few twips short of the full width. Where several fields in one column have a width of their
    // own, the largest counts.
    std::vector<int> widths(columns, 0);
    for (const Names& line : s.lines)
        for (std::size_t c = 0; c < line.size(); ++c)
            if (auto it = s.fieldWidths.find(line[c]); it != s.fieldWidths.end())
                widths[c] = std::max(widths[c], it->second);
    int fixed = 0;
    std::size_t shared = 0;
    // A width of 0 marks a column without one of its own, which is why the loop below can fill in
    // exactly those.
    for (int w : widths) w ? fixed += w : ++shared;
    const int each = shared ? (s.width - fixed) / static_cast<int>(shared) : 0;
    for (int& w : widths)
        if (!w) w = each;
    return widths;
}

// The heading grid (texts) and the detail band (fields) over the same columns.
void grid(const Spec& s, Section& header, Section& detail, int headerTop, int detailTop) {
    const Lines& headingRows = s.headingLines.empty() ? s.lines : s.headingLines;
    // Taken over both sets of lines, so that a heading grid wider than the detail still finds a
    // width and a left edge for its last columns.
    const std::vector<int> widths = columnWidths(s, std::max(columnsOf(s.lines), columnsOf(headingRows)));
    // Holds one entry more than there are columns; left[c + 1] is the right edge of column c.
    std::vector<int> left(widths.size() + 1, 0);
    for (std::size_t c = 0; c < widths.size(); ++c) left[c + 1] = left[c] + widths[c];
    const Font bold{9, true};
    // The narrowest a column gets: on a portrait sheet.
    const double narrowest = std::min(1.0, static_cast<double>(kPortraitPrintable) / s.width);

    // Heading grid: one row per heading line, with free rows where the detail has labels
    // (only when the heading grid mirrors the detail). A row is as many lines tall as its
    // longest heading needs, wrapped within its column.
    int y = headerTop;
    header.items.push_back(rule(0, y, s.width));
    y += kRule / 2;
    for (std::size_t i = 0; i < headingRows.size(); ++i) {
        // Leaves a free row where the detail band has a label row, so that the heading lines keep
        // the same spacing as the lines they describe.
        if (s.headingLines.empty() && s.blockLabels.count(i)) y += kRow;
        std::vector<std::pair<std::size_t, std::string>> texts;
        int lines = 1;
        for (std::size_t c = 0; c < headingRows[i].size(); ++c) {
            const std::string& name = headingRows[i][c];
            if (name.empty()) continue;
            texts.emplace_back(c, s.headingLines.empty() ? headingOf(s, name) : name);
            // Planned for the scaled-down portrait sheet, the tightest case. In ReportD1, 14925
            // wide with 10 columns, the scale is 10206 / 14925, about 0.68, and a column of 1492
            // leaves about 979 twips. "基础底边至坑底边缘距离 e(m)" needs 14 ems or 2520 twips, so its row
            // becomes three lines high.
            const double room = (widths[c] - kColumnGap) * narrowest;
            lines = std::max(lines, static_cast<int>(std::ceil(plannedWidth(texts.back().second, bold.points) / room)));
        }
        // In Report回弹仪表 the column of "混凝土强度换算值 f(MPa)" leaves 606 twips for a text planned at
        // about 2196, which would ask for four lines; the row stays at three.
        lines = std::min(lines, kMostHeadingLines);
        // The headings of one line are set in one size.
        for (const auto& [c, text] : texts) {
            header.items.push_back(label(text, left[c], y, widths[c] - kColumnGap, lines * kRow, bold));
            // One number for all headings of a line ties their sizes together, so a long heading
            // does not end up smaller than its neighbours. Counting starts at 1.
            header.items.back().fitGroup = static_cast<int>(i) + 1;
        }
        y += lines * kRow;
    }
    header.items.push_back(rule(0, y + kRule / 4, s.width));
    // Sets the height of the header outright, so anything placed above the grid has to be allowed
    // for in headerTop.
    header.height = y + kRule;

    // Detail band: a field's box reaches down over the free cells below it in its column, so
    // that a long text there wraps instead of running into its neighbour; a small label just
    // left of a column takes its room from the column before.
    y = detailTop;
    for (std::size_t i = 0; i < s.lines.size(); ++i) {
        // A label row takes a line of its own across the full width and pushes the detail lines
        // after it down by kRow.
        if (auto it = s.blockLabels.find(i); it != s.blockLabels.end()) {
            detail.items.push_back(label(it->second, 0, y, s.width, kRow, bold));
            y += kRow;
        }
        // Made anew for each detail line, because a mark narrows the column before it only on its
        // own line.
        std::vector<int> room(widths);
        for (int& w : room) w -= kColumnGap;
        for (const Spec::Mark& m : s.marks)
            if (m.line == i) {
                // In ReportG4 the columns are 15090 / 9 = 1676 wide, so the "(" before column 1
                // stands at 1556, and the field in column 0 shrinks to 1676 - 60 - 120 = 1496. For
                // column 0 there is no column to the left: x stays 0, the mark has no width, and
                // no room is taken away.
                const int x = std::max(0, left[m.column] - kMarkWidth);
                detail.items.push_back(label(m.text, x, y, left[m.column] - x, kRow));
                if (m.column > 0) room[m.column - 1] -= left[m.column] - x;
            }
        for (const Spec::Mark& m : s.captions)
            if (m.line == i) detail.items.push_back(label(m.text, left[m.column], y, room[m.column], kRow, bold));
        auto captioned = [&](std::size_t line, std::size_t c) {
            return std::any_of(s.captions.begin(), s.captions.end(),
                               [&](const Spec::Mark& m) { return m.line == line && m.column == c; });
        };
        for (std::size_t c = 0; c < s.lines[i].size(); ++c) {
            if (s.lines[i][c].empty()) continue;
            int rows = 1;
            // Counts the free cells below the field. A block label, another field, a caption or a
            // line too short to reach this column ends the count, so only an explicit "" gives a
            // field more height. In Report展放档距 the field "序号(后-前)" has three "" below it and gets
            // four rows, 960 twips.
            for (std::size_t below = i + 1; below < s.lines.size() && !s.blockLabels.count(below) &&
                                            c < s.lines[below].size() && s.lines[below][c].empty() &&
                                            !captioned(below, c);
                 ++below)
                ++rows;
            detail.items.push_back(field(s.lines[i][c], left[c], y, room[c], rows * kRow));
        }
        y += kRow;
    }
    // An assignment, not an addition: callers add rules and sign-offs to the detail band only
    // after grid() has returned.
    detail.height = y;
}

// The dataMember names the command that supplies the rows, while sourceTable is kept for checking
// field names against the table; several reports share a table but differ in the command.
ReportDefinition build(const Spec& s) {
    ReportDefinition d;
    d.name = s.name;
    d.dataMember = s.member;
    d.sourceTable = s.table;
    d.caption = s.caption;
    d.title = s.title;
    d.width = s.width;
    // A report exactly 10173 wide, such as Report无拉线小抱杆, still defaults to portrait; a wider one
    // defaults to landscape.
    d.orientation = s.width > 10173 ? report::Orientation::Landscape : report::Orientation::Portrait;
    // The groups only gather and order the bands.
    d.groupHeader.height = 0;
    d.groupFooter.height = 0;

    const Font titleFont{15.75, true};
    switch (s.kind) {
    case Kind::Calculation: {
        int headerTop = 0;
        if (s.titleInPageHeader) {
            // The date box starts 100 twips after the title box ends. For a title of 4 characters,
            // 1260 twips, the title box runs from 300 to 1760 and the date begins at 1860. The
            // grid below starts at 500, clear of both.
            d.pageHeader.items.push_back(label(s.title, 300, 0, textWidth(s.title, 15.75) + 200, 400, titleFont));
            d.pageHeader.items.push_back(code(ItemKind::Date, 300 + textWidth(s.title, 15.75) + 300, 150, 2400, kRow));
            headerTop = 500;
        } else {
            d.reportHeader.items.push_back(label(s.title, 300, 100, textWidth(s.title, 15.75) + 200, 400, titleFont));
            d.reportHeader.items.push_back(code(ItemKind::Date, 300 + textWidth(s.title, 15.75) + 300, 250, 2400, kRow));
            d.reportHeader.height = 600;
        }
        // Runs before the sign-off and the rule are added, since both take their place from the
        // detail height that grid() sets.
        grid(s, d.pageHeader, d.detail, headerTop, 0);
        if (s.titleInPageHeader) {
            // Placed at the present bottom of the band, which then grows by the same amount. In
            // this form the sign-off is printed with each record, and the report footer gets none.
            signOff(d.detail, d.detail.height, 0);
            d.detail.height += kSignOffRow;
        }
        // The rule is the last item of the band, so it separates one record from the next below
        // whatever was added before it.
        d.detail.items.push_back(rule(0, d.detail.height + kRule / 2, s.width));
        d.detail.height += kRule;
        // Sign-off at the left and page numbers at the right share one footer, 420 twips high, on
        // every page. Otherwise the sign-off comes once, after the last record, in the report
        // footer.
        if (s.signOffInPageFooter) {
            signOff(d.pageFooter, 0, 0);
            pageNumbers(d.pageFooter, "第", s.width, false);
            d.pageFooter.height = kSignOffRow + 60;
        } else {
            pageNumbers(d.pageFooter, "第", s.width, false);
            d.pageFooter.height = 360;
            if (!s.titleInPageHeader) {
                signOff(d.reportFooter, 100, 0);
                d.reportFooter.height = 100 + kSignOffRow + 40;
            }
        }
        break;
    }
    case Kind::WorkTable: {
        // The title gets the full width after the indent, so its own width need not be worked out:
        // no date stands beside it.
        const Font f = s.bigTitle ? Font{15, true} : Font{9, false};
        const int h = s.bigTitle ? 400 : kRow;
        d.reportHeader.items.push_back(label(s.title, 300, 100, s.width - 300, h, f));
        d.reportHeader.height = 100 + h + 100;
        grid(s, d.pageHeader, d.detail, 0, 0);
        d.detail.items.push_back(rule(0, d.detail.height + kRule / 2, s.width));
        d.detail.height += kRule;
        pageNumbers(d.pageFooter, "附", s.width, s.pageNumbersLeft);
        d.pageFooter.height = 360;
        signOff(d.reportFooter, 100, 0);
        d.reportFooter.height = 100 + kSignOffRow + 40;
        break;
    }
    // The two caption kinds share title, date and sign-off and differ only in how the detail is
    // filled. They leave the page header and page footer without items, so captions are printed
    // with the values in the detail band.
    case Kind::CaptionLeft:
    case Kind::CaptionAbove: {
        const Font plainTitle{15.75, false};
        d.reportHeader.items.push_back(label(s.title, 300, 100, textWidth(s.title, 15.75) + 200, 400, plainTitle));
        d.reportHeader.items.push_back(code(ItemKind::Date, 300 + textWidth(s.title, 15.75) + 300, 250, 2400, kRow));
        d.reportHeader.height = 600;
        const Font bold{9, true};
        int y = 0;
        if (s.kind == Kind::CaptionLeft) {
            // At most half the report, so that the value keeps at least as much room as its
            // caption: for Report线型资料, 5714 wide, both get 2857.
            const int capW = std::min(3000, s.width / 2);
            for (const Names& line : s.lines)
                for (const std::string& f : line) {
                    d.detail.items.push_back(label(headingOf(s, f) + ":", 0, y, capW, kRow, bold));
                    d.detail.items.push_back(field(f, capW, y, s.width - capW, kRow));
                    y += kRow;
                }
        } else {
            const int colW = s.width / static_cast<int>(columnsOf(s.lines));
            // Caption and value take one row each, plus 60 twips before the next pair; five lines
            // make 5 * 540 = 2700. Unlike grid(), this loop does not skip empty names, so a Spec
            // of this kind has to name a field in each cell.
            for (const Names& line : s.lines) {
                for (std::size_t c = 0; c < line.size(); ++c) {
                    d.detail.items.push_back(label(headingOf(s, line[c]), int(c) * colW, y, colW, kRow, bold));
                    d.detail.items.push_back(field(line[c], int(c) * colW, y + kRow, colW, kRow));
                }
                y += 2 * kRow + 60;
            }
        }
        d.detail.height = y + 60;
        signOff(d.reportFooter, 100, 0);
        d.reportFooter.height = 100 + kSignOffRow + 40;
        break;
    }
    }
    return d;
}

// ---- the fields -----------------------------------------------------------------------

const Names kSagLarge = {"观测档档距(m)", "代表档距(m)", "弛度表中较大档距 L大(m)",
                         "较大档距较低温度对应弛度 f大低(m)", "较大档距较高温度对应弛度 f大高(m)",
                         "应力表中较大档距 L大(m)", "较大档距较低温度应力 σ大低(MPa)",
                         "较大档距较高温度应力 σ大高(MPa)"};
// Kept apart from kSagSmall because ReportK9 sets three names of its own before these six.
const Names kSagSmallTables = {"弛度表中较小档距 L小(m)", "较小档距较低温度对应弛度 f小低(m)",
                               "较小档距较高温度对应弛度 f小高(m)", "应力表中较小档距 L小(m)",
                               "较小档距较低温度应力 σ小低(MPa)", "较小档距较高温度应力 σ小高(MPa)"};
// Has to stay below kSagSmallTables, since objects in a file are initialised in the order they are
// written. The two names in front bring the list to eight, so that in linesK456() each small-span
// field stands under its large-span counterpart, for example "f小低" under "f大低" in column 3.
const Names kSagSmall = cat({{"线高差(m)", "观测端高低"}, kSagSmallTables});

// The lines shared by the reports K4, K5 and K6. Three leading columns stand before each numbered
// run, so value i of T, f, b, θ and the 平扫 rows falls into column i + 2, one under the other.
Lines linesK456(bool horizontalDistance) {
    Lines l = {kSagLarge,
               kSagSmall,
               cat({{"编号", "耐张段起始杆号", "观测端杆号"}, run("T", 1, 10, "(℃)")}),
               cat({lead(3, {"耐张段末端杆号", "被观测端杆号"}), run("f", 1, 10, "(m)")}),
               cat({lead(3, {"观测对象", "观测端垂直截距(m)"}), run("b", 1, 10, "(m)")})};
    if (horizontalDistance) {
        l.push_back(cat({lead(3, {"观测端水平距离(m)"}), run("θ", 1, 10)}));
        l.push_back(cat({lead(3, {"线间距(m)"}), run("平扫θ", 1, 10)}));
        l.push_back(cat({lead(3, {"观测档中耐张串位置"}), run("平扫α", 1, 10)}));
    } else {
        // Without the horizontal distance the two remaining names move up a line and the last line
        // has only free leading columns. Both forms therefore come to eight lines.
        l.push_back(cat({lead(3, {"线间距(m)"}), run("θ", 1, 10)}));
        l.push_back(cat({lead(3, {"观测档中耐张串位置"}), run("平扫θ", 1, 10)}));
        l.push_back(cat({lead(3, {}), run("平扫α", 1, 10)}));
    }
    return l;
}

// One phase block of ReportL9: the phase's own string lengths and distances.
Lines phaseL9(const std::string& phase, bool outer) {
    // Gives five lines: one for the phase as a whole and one for each of the four positions. Names
    // are put together from phase and position, so "内相" with "内上" gives "内相内上线耐张串长度 λ内上(m)".
    // Column 0 is free except for the date in the outer phase.
    Lines l;
    l.push_back({"", phase + "挂线档悬挂点高差 h(m)", phase + "本塔挂线点高低", phase + "一相一侧耐张串总重量 Gj(N)"});
    for (const std::string pos : {"内上", "外上", "外下", "内下"}) {
        const std::string first = outer && pos == "外下" ? "计算日期" : "";
        l.push_back({first, phase + pos + "线耐张串长度 λ" + pos + "(m)",
                     phase + pos + "与挂点垂直距 Δh" + pos + "(m)", phase + pos + "与挂点水平距 X" + pos + "(m)",
                     phase + "ΔL" + pos + "(m)"});
    }
    return l;
}

// The heading block over the three phase blocks. The calculation date is printed once, in the
// outer phase's block, and is headed there (a caption over it), not in this block.
Lines headingsL9(const Names& first) {
    Lines l = {first, {"", "挂线档悬挂点高差 h(m)", "本塔挂线点高低", "耐张串合计重量 Gj(N)"}};
    // The positions have to come in the same order as in phaseL9(). These headings are plain texts
    // tied to the fields by their place alone, so a changed order would put them over the wrong
    // values.
    for (const std::string pos : {"内上", "外上", "外下", "内下"})
        l.push_back({"", pos + "线耐张串长度 λ" + pos + "(m)", pos + "与挂点垂直距 Δh" + pos + "(m)",
                     pos + "与挂点水平距 X" + pos + "(m)", "ΔL" + pos + "(m)"});
    return l;
}

// The order here is the order of reportDefinitions(). A report is added through calc or work and
// then adjusted through the reference it returns.
std::vector<Spec> specs() {
    std::vector<Spec> v;
    // Returns a reference into v, which the next call may leave dangling when the vector grows;
    // finish with it before another report is added. The member defaults to the table name with
    // "_分组", matching the commands that group a calculation table.
    auto calc = [&](const char* name, const char* table, const char* title, int width, Lines lines) -> Spec& {
        Spec s;
        s.name = name;
        s.table = table;
        s.member = std::string(table) + "_分组";
        s.title = title;
        s.width = width;
        s.lines = std::move(lines);
        v.push_back(std::move(s));
        return v.back();
    };
    // The member defaults to the bare table name, the form of the ungrouped commands. A report
    // whose command is called something else has to set member itself, as Report公共档距 does.
    auto work = [&](const char* name, const char* table, const char* title, int width, Lines lines) -> Spec& {
        Spec s;
        s.name = name;
        s.table = table;
        s.member = table;
        s.title = title;
        s.width = width;
        s.kind = Kind::WorkTable;
        s.lines = std::move(lines);
        v.push_back(std::move(s));
        return v.back();
    };

    calc("ReportC1", "C1方坑", "带边坡基础坑土石方量", 10000,
         {{"编号", "基础横截面形状", "土容重 Q(t/立方米)", "坑深度 H(m)", "边坡与铅垂面夹角α(度)", "坑底边宽 a(m)", "坑底边长 b(m)"},
          {"土质", "基础坑底直径 D(m)", "H 的推荐值", "α的推荐值", "基坑体积 V(立方米)", "土石方量 P(t)"}})
        .headings = {{"土石方量 P(t)", "土石方量 P(吨)"}};

    {
        Lines l = {{"编号", "基础坑口宽度 D(m)", "基础底板宽 C(m)", "分坑个数", "塔身截面", "塔脚高低", "基础坑深 H(m)",
                    "基础底边至坑底边缘距离 e(m)", "边坡对竖直夹角 α(度)", "土质"},
                   {"Xa(m)", "Ya(m)", "Xb(m)", "Yb(m)", "Xc(m)", "Yc(m)", "Xd(m)", "Yd(m)"}};
        // Row k holds a distance and an angle for A to D: for k = 1 these are L_A1(m), θ_A1,
        // L_B1(m), θ_B1 and so on, eight fields, so values of the same corner letter stand in the
        // same two columns.
        for (int k = 1; k <= 4; ++k) {
            Names line;
            for (const char* c : {"A", "B", "C", "D"}) {
                line.push_back(std::string("L_") + c + std::to_string(k) + "(m)");
                line.push_back(std::string("θ_") + c + std::to_string(k));
            }
            l.push_back(line);
        }
        calc("ReportD1", "D1基础分坑", "基础分坑计算", 14925, l).blockLabels = {
            {1, "分坑中心点坐标"}, {2, "分坑四角距离坐标原点距离 及其 方位角"}};
    }

    calc("ReportE1", "E1地锚材料", "埋入式地锚材料计算", 10000,
         {{"编号", "地锚材料", "地锚宽度(m)", "地锚外径(m)", "地锚长度 l(m)", "钢管内径(m)", "地锚外廓厚度(m)",
           "钢板厚度 t(mm)", "地锚容许拉力 Q(kN)"}});
    calc("ReportE2", "E2地锚埋深", "土中埋入式地锚抗拔力计算", 10000,
         {{"编号", "地锚深度 h(m)", "地锚宽度 d(m)", "地锚长度 l(m)", "地锚受力与水平夹角α(度)", "土质", "土的状态",
           "安全系数", "地锚承载能力 Q(kN)"}});
    // Four headings are written to be read across as one: the bracket opened in the cement heading
    // is closed by the second ")" of the sand heading, four columns in all.
    calc("ReportG4", "G4混凝土配方", "混凝土配方", 15090,
         {{"编号", "混凝土强度等级", "水泥强度等级", "结构", "石料种类", "砂", "砂含水率(%)", "环境"},
          {"水泥:水:石子:砂", "每方混凝土水泥用量(kg)", "每方混凝土水用量(kg)", "每方混凝土石子用量(kg)",
           "每方混凝土砂用量(kg)", "振捣方法", "石子最大直径(mm)", "石子含水率(%)", "计算方法"}})
        .headings = {{"每方混凝土水泥用量(kg)", "每方砼材料用量(水泥(kg)"},
                     {"每方混凝土水用量(kg)", "水(kg)"},
                     {"每方混凝土石子用量(kg)", "石子(kg)"},
                     {"每方混凝土砂用量(kg)", "砂(kg))"}};
    // Brackets the same four values in the detail band. A mark stands left of its column, so the
    // ")" set at column 5 is printed at the right end of column 4, after the sand.
    v.back().marks = {{1, 1, "("}, {1, 5, ")"}};
    calc("ReportG9", "G9不等高基础", "不等高基础角钢根开计算", 15000,
         {{"编号", "角钢A顶端x轴半根开 Lax(m)", "角钢B顶端x轴半根开 Lbx(m)", "角钢C顶端x轴半根开 Lcx(m)",
           "角钢D顶端x轴半根开 Ldx(m)", "角钢A顶端y轴半根开 Lay(m)", "角钢B顶端y轴半根开 Lby(m)",
           "角钢C顶端y轴半根开 Lcy(m)", "角钢D顶端y轴半根开 Ldy(m)", "角钢A顶端标高 Ha(m)", "角钢B顶端标高 Hb(m)",
           "角钢C顶端标高 Hc(m)", "角钢D顶端标高 Hd(m)"},
          {"角钢棱AB之间连线长度 Dab(m)", "角钢棱BC之间连线长度 Dbc(m)", "角钢棱CD之间连线长度 Dcd(m)",
           "角钢棱AD之间连线长度 Dad(m)", "角钢棱AC之间连线长度 Dac(m)", "角钢棱BD之间连线长度 Dbd(m)"}});
    calc("ReportG11", "G11基础模板", "主材插入式基础梯形模板计算", 15007,
         {{"编号", "基础顶面宽 a(m)", "基础底面宽 b(m)", "顶面内侧顶角偏移量 x(m)", "顶面内侧顶角偏移量 y(m)", "基础高度 H(m)"},
          cat({run("模板高度 H", 1, 4, "(m)"), run("模板斜边长 L", 1, 4, "(m)")})});
    {
        Spec& s = calc("ReportI1_1", "I1杆塔重心", "塔总重和重心位置计算", 14972,
                       {cat({{"编号"}, run("塔段", 1, 10, "长(m)"), {"补强梁重量 P补(kN)"}}),
                        {"杆塔总重 j(kN)", "杆塔重心高度 k(m)", "杆塔总高度 h(m)"},
                        cat({lead(1, {}), run("塔段", 1, 10, "重(kN)"), {"补强梁高度 h补(m)"}})});
        // ReportI1_1 and ReportI1_2 read the same table, and only the command's filter on 杆塔形式
        // separates their rows. The default member, "I1杆塔重心_分组", is no command.
        s.member = "I1塔重心_分组";
        s.headings = {{"杆塔总重 j(kN)", "塔总重 j(kN)"}, {"杆塔重心高度 k(m)", "塔重心高度 k(m)"},
                      {"杆塔总高度 h(m)", "塔总高度 h(m)"}};
    }
    calc("ReportI1_2", "I1杆塔重心", "杆总重和重心位置计算", 15000,
         {{"编号", "杆柱高度 h总长(m)", "上横担重量 P上(kN)", "下横担重量 P下(kN)", "补强梁重量 P补(kN)", "叉梁重量 P叉梁(kN)",
           "杆柱小端内径 d小(m)", "杆柱小端外径 D小(m)", "杆柱根数"},
          {"杆塔总重 j(kN)", "杆塔重心高度 k(m)"},
          {"单根杆柱重量 P单(kN)", "上横担高度 h上(m)", "下横担高度 h下(m)", "补强梁高度 h补(m)", "上叉梁高度 h上叉(m)",
           "下叉梁高度 h下叉(m)", "杆柱大端内径 d大(m)", "杆柱大端外径 D大(m)", "杆型"}})
        .member = "I1杆重心_分组";
    {
        // Thirty spans in three runs of ten, each with its height differences on the line below,
        // so L and h of the same number share a column. The free cell under 编号 gives that field a
        // second row.
        Spec& s = calc("ReportK1", "K1代表档距", "代表档距", 13770,
                       {cat({{"编号"}, run("档距 L", 1, 10, "(m)")}), cat({lead(1, {}), run("高差 h", 1, 10, "(m)")}),
                        cat({{"档数"}, run("档距 L", 11, 20, "(m)")}), cat({{"代表档距(m)"}, run("高差 h", 11, 20, "(m)")}),
                        cat({lead(1, {}), run("档距 L", 21, 30, "(m)")}), cat({lead(1, {}), run("高差 h", 21, 30, "(m)")})});
        // Takes the unit out of the printed headings only; the bound names keep "(m)".
        for (int i = 1; i <= 30; ++i) {
            s.headings["档距 L" + std::to_string(i) + "(m)"] = "档距 L" + std::to_string(i);
            s.headings["高差 h" + std::to_string(i) + "(m)"] = "高差 h" + std::to_string(i);
        }
    }
    calc("ReportK2", "K2平行四边形法", "平行四边形法弛度观测", 12813,
         {cat({{"编号"}, kSagLarge}), kSagSmall,
          cat({{"耐张段起始杆号", "观测端杆号", "观测对象"}, run("T", 1, 10, "(℃)")}),
          cat({{"耐张段末端杆号", "被观测端杆号", "观测档中耐张串位置"}, run("f", 1, 10, "(m)")})});
    calc("ReportK3", "K3异长法", "异长法、平行四边形法弛度观测", 12885,
         {cat({{"编号"}, kSagLarge}), kSagSmall,
          cat({{"耐张段起始杆号", "观测端杆号", "观测对象"}, run("T", 1, 10, "(℃)")}),
          cat({{"耐张段末端杆号", "被观测端杆号", "观测端垂直截距(m)"}, run("f", 1, 10, "(m)")}),
          cat({lead(3, {"观测档中耐张串位置"}), run("b", 1, 10, "(m)")})});
    // K4 passes false because it has no 观测端水平距离(m) line; K5 and K6 pass true. A change in
    // linesK456() reaches all three reports.
    calc("ReportK4", "K4档端角度法", "档端角度法、平行四边形法弛度观测", 15015, linesK456(false));
    calc("ReportK5", "K5档内角度法", "档内角度法、平行四边形法弛度观测", 15017, linesK456(true));
    calc("ReportK6", "K6档外角度法", "档外角度法、平行四边形法弛度观测", 15000, linesK456(true));
    calc("ReportK7", "K7档侧角度法", "档侧角度法弛度观测", 15000,
         {{"编号", "计算日期", "观测目标", "αa", "αb", "βb", "βd", "θ", "观测档档距 L(m)", "悬挂点高差 H(m)",
           "最大弧垂 f(m)", "A端相对于B端高低"}})
        .headings = {{"观测档档距 L(m)", "观测档档距L(m)"}, {"悬挂点高差 H(m)", "悬挂点高差H(m)"}};
    // v.back() is the ReportK7 just added, so this line has to stay before the next call of calc.
    v.back().fieldWidths = {{"计算日期", 1700}};
    calc("ReportK8", "K8平视法", "平视法弛度观测", 12903,
         {kSagLarge, cat({lead(3, {"耐张段起始杆号", "观测端杆号"}), run("T", 1, 10, "(℃)")}),
          cat({{"编号", "耐张段末端杆号", "被观测端杆号"}, run("f", 1, 10, "(m)")}),
          cat({lead(3, {"观测对象"}), run("高端平视高差", 1, 10, "(m)")}),
          cat({lead(3, {"观测档中耐张串位置"}), run("低端平视高差", 1, 10, "(m)")})});
    {
        // Here the runs follow two leading columns instead of three, which gives twelve columns of
        // 15064 / 12 = 1255 twips.
        Spec& s = calc("ReportK9", "K9倾斜档", "连续倾斜地形弛度观测", 15064,
                       {kSagLarge, cat({{"线高差(m)", "观测端高低", "观测方法"}, kSagSmallTables}),
                        cat({lead(2, {"耐张段起始杆号"}), run("T", 1, 10, "(℃)")}),
                        cat({{"编号", "耐张段末端杆号"}, run("f", 1, 10, "(m)")}),
                        cat({lead(2, {"观测对象"}), run("b", 1, 10, "(m)")}),
                        cat({lead(2, {"观测端杆号"}), run("θ", 1, 10)}),
                        cat({lead(2, {"被观测端杆号"}), run("高端平视高差", 1, 10, "(m)")}),
                        cat({lead(2, {"观测端垂直截距(m)"}), run("低端平视高差", 1, 10, "(m)")}),
                        cat({lead(2, {}), run("竣工f", 1, 10, "(m)")}), cat({lead(2, {}), run("竣工b", 1, 10, "(m)")}),
                        cat({lead(2, {}), run("竣工θ", 1, 10)}), cat({lead(2, {}), run("竣工高端平视高差", 1, 10, "(m)")}),
                        cat({lead(2, {}), run("竣工低端平视高差", 1, 10, "(m)")})});
        s.blockLabels = {{2, "紧线观测"}, {8, "竣工观测"}};
        s.signOffInPageFooter = true;
    }
    {
        // The window saves the suspension-point distance and the string weight under these
        // names; the report prints them under its own headings.
        Spec& s = calc("ReportL6", "L6地面画印", "地面画印紧线法施工", 14960,
                       {{"编号", "线路转角α", "操作塔转向", "导线间距 a(m)", "障碍物高度 NΔ(m)", "障碍物距离 X(m)", "紧线对象",
                         "直线塔高低", "画印点相对悬挂点降低高Δh(m)"},
                        {"档距 l(m)", "水平应力 σ(MPa)", "分裂情况", "悬挂点高差 h(m)", "直线塔挂点的Y座标值 Y直(m)",
                         "平均每串自重 Go(N/串)", "耐张绝缘子串数", "悬挂点高度 h1(m)"},
                        {"X挂A(m)", "X挂B(m)", "X地画A上(m)", "X地画A下(m)", "X地画B上(m)", "X地画B下(m)", "耐张串长度λA上(m)",
                         "耐张串长度λB上(m)"},
                        {"Y挂A(m)", "Y挂B(m)", "Y地画A上(m)", "Y地画A下(m)", "Y地画B上(m)", "Y地画B下(m)", "耐张串长度λA下(m)",
                         "耐张串长度λB下(m)"},
                        {"计算日期", "ΔLA上(m)", "ΔLA下(m)", "ΔLB上(m)", "ΔLB下(m)", "导线对地间距(m)"}});
        s.headings = {{"直线塔挂点的Y座标值 Y直(m)", "挂点至中心Y直(m)"}, {"平均每串自重 Go(N/串)", "耐张串重力Go(N)"}};
        // Stands before the fifth line, the one with the ΔL fields; a blank heading row is left
        // for it as well.
        s.blockLabels = {{4, "各相线长调整量(正值调长;负值调短)"}};
        s.signOffInPageFooter = true;
        s.caption = "报表";
    }
    {
        // Used both as the first detail line and as the first heading line, so the two cannot
        // drift apart.
        const Names first = {"编号", "张紧对象", "导线水平应力 σ(MPa)", "挂线操作档档距 L(m)", "线路转角 α(度)", "子导线间距 a(m)"};
        Lines l = {first};
        for (const char* phase : {"内相", "中相", "外相"}) {
            Lines p = phaseL9(phase, std::string(phase) == "外相");
            l.insert(l.end(), p.begin(), p.end());
        }
        Spec& s = calc("ReportL9", "L9四分裂", "四分裂导线高空画印线长调整量", 14910, l);
        // Six heading lines serve all sixteen detail lines, since the three phase blocks are built
        // alike. With headingLines set, grid() prints these texts unchanged and leaves no free
        // rows for the block labels.
        s.headingLines = headingsL9(first);
        s.blockLabels = {{1, "内相"}, {6, "中相"}, {11, "外相"}};
        // The date stands in the outer block's 外下 line (line 14), its caption in the free
        // cell over it.
        s.captions = {{13, 0, "计算日期"}};
        s.titleInPageHeader = true;
    }
    calc("ReportM1", "M1拉线长", "拉线角度校核和拉线长度计算", 14593,
         {{"编号", "拉线形式", "AB斜线长度 L斜(m)", "AB间高差 Δh(m)", "BO间高差 ΔH(m)", "B点较O点高低",
           "拉线挂点至参照点O高差 H(m)", "拉线挂点至A点水平距离 S(m)", "AB与AO间水平夹角 α", "设计拉线角度 θ",
           "金具等总减长度 ΣL(m)"},
          {"B点至挂点长度(m)", "实际拉线平面与铅垂面夹角 θ实", "实际拉线与铅垂线夹角 θ实", "B点偏移误差 ΔS(m)",
           "拉线裁切长度 L(m)"}});
    {
        // The empty first entry gives the names without a side, such as "λ左(m)"; "外" gives
        // "λ外左(m)". All five lists are filled in this one order, so left, right and total values
        // of a side stand in one column.
        const Names sides = {"", "外", "内", "上", "下", "外下", "外上", "内上", "内下"};
        Names lamL, lamR, jumpL, jumpR, jumpT;
        for (const std::string& p : sides) {
            lamL.push_back("λ" + p + "左(m)");
            lamR.push_back("λ" + p + "右(m)");
            jumpL.push_back(p + "左跳线长(m)");
            jumpR.push_back(p + "右跳线长(m)");
            jumpT.push_back(p + "总跳线长(m)");
        }
        calc("ReportN4", "N4跳线长", "一段或二段型跳线的长度计算", 14286,
             {{"分裂子导线根数", "是否分两段跳线", "双分裂子导线相对位置", "耐张串数", "线路转角 β(度)", "横担两侧挂点间距 S(m)",
               "子导线间距 z(m)", "跳线串位置 X(m)", "跳线绝缘子串长 M(m)", "跳线绝缘子串倾斜角 φ(度)", "设计跳线弛度(m)"},
              cat({lead(1, {}), lamL, {"F左(m)"}}), cat({{"编号"}, lamR, {"F右(m)"}}), cat({lead(1, {}), jumpL}),
              cat({lead(1, {}), jumpR}), cat({lead(1, {}), jumpT})})
            .blockLabels = {{1, "耐张串长度"}, {3, "双根跳线长度"}, {5, "总跳线长度"}};
    }

    work("Report装配线测量", "装配线测量", "装配式架线线长计算 - 各档参数", 9915,
         {{"档号", "La(m)", "Lb(m)", "αa(度)", "αb(度)", "β(度)", "L(m)", "h(m)"}});
    {
        // The distance fields carry no unit in the table, so the loop below adds "(km)" to their
        // headings, while 总运距(km) already has it.
        Spec& s = work("Report运距", "运距", "运输情况表", 9948,
                       {cat({{"杆塔号"}, run("运距", 1, 4), {"总运距(km)"}}),
                        {"基础代号", "杆塔代号", "绝缘子代号", "导地线(吨)", "其它(吨)", "总运量(吨)"}});
        for (int i = 1; i <= 4; ++i) s.headings["运距" + std::to_string(i)] = "运距" + std::to_string(i) + "(km)";
    }
    work("Report环状索道", "环状索道", "简易环状索道设计计算", 10011,
         {{"承载索单件最大纵向水平力(kN)", "承载索多件最大纵向水平力(kN)", "承载索最大纵向水平力(kN)",
           "返空索多件最大纵向水平力(kN)", "牵引索在承载索处最大纵向水平力(kN)", "牵引索在返空索处最大纵向水平力(kN)"},
          {"支架编号", "承载索单件最大竖直上拔力(kN)", "承载索多件最大竖直上拔力(kN)", "承载索最大竖直上拔力(kN)",
           "返空索多件最大竖直上拔力(kN)", "牵引索在承载索处最大竖直上拔力(kN)", "牵引索在返空索处最大竖直上拔力(kN)",
           "众钢索正常水平风压力(kN)"},
          {"承载索单件最大竖直下压力(kN)", "承载索多件最大竖直下压力(kN)", "承载索最大竖直下压力(kN)",
           "返空索多件最大竖直下压力(kN)", "牵引索在承载索处最大竖直下压力(kN)", "牵引索在返空索处最大竖直下压力(kN)",
           "众钢索暴风水平风压力(kN)"}});
    {
        Spec& s = work("Report回弹仪表", "回弹仪表", "回弹值表", 9706,
                       {cat({{"测区"}, run("", 1, 16), {"碳化深度(mm)", "平均回弹值 R", "混凝土强度换算值 f(MPa)"}})});
        // The sixteen readings are whole numbers of two or three digits: their columns are
        // narrower, leaving room for the decimals of the area's results.
        for (int i = 1; i <= 16; ++i) {
            // The fields are named by bare numbers, which would say little as headings. The
            // sixteen columns take 16 * 440 = 7040 of 9706 twips and leave 2666 / 4 = 666 for each
            // of the other four.
            s.headings[std::to_string(i)] = "Rm " + std::to_string(i);
            s.fieldWidths[std::to_string(i)] = 440;
        }
    }
    // Shared by Report内抱杆表 and Report外拉线内抱杆: a field changed here has to exist in both tables.
    const Lines innerPole = {{"次序", "承托绳处高h1(m)", "承托绳处塔宽D2(m)", "承托处另一侧宽D1(m)", "系吊点至塔材底距离H2(m)",
                              "塔材底就位高度h3(m)", "就位点至塔中心距离C(m)", "抱杆头平移距i(m)", "承托处上方抱杆长L1(m)",
                              "每侧吊重(含索具) w(kN)", "吊点间距b(m)", "吊钩至吊点连线距离δ(m)", "塔中心至地锚距离 e(m)",
                              "起吊方向", "起吊侧面"},
                             {"提升滑车组的拉力 P(kN)", "系吊钢绳的拉力 T'(kN)", "控制大绳的拉力 F'(kN)", "抱杆的压力 N(kN)",
                              "抱杆拉线的拉力 S'(kN)", "承托钢丝绳的拉力 V'(kN)"}};
    work("Report内抱杆表", "内抱杆表", "内拉线内悬浮抱杆分解组塔计算", 10000, innerPole);
    work("Report小抱杆", "小抱杆", "外拉线塔上抱杆分解组塔", 10065,
         {{"次序", "就位点高度H3(m)", "就位点至塔中心距离C(m)", "就位点至系吊点距离M(m)", "抱杆头平移距i(m)",
           "吊钩至塔段底距离h2(m)", "抱杆根处塔身宽D1(m)", "抱杆根高度H1(m)", "吊重(含索具) w(kN)",
           "塔中心至控制绳地锚距e(m)", "吊点间距b(m)", "吊钩至吊点连线距离δ(m)"},
          {"起吊方向", "提升滑车组的拉力P(kN)", "系吊钢绳的拉力T'(kN)", "控制大绳的拉力F(kN)", "抱杆的压力N(kN)",
           "抱杆拉线的拉力S(kN)", "每根提升钢丝绳张力f(kN)"}});
    work("Report无拉线小抱杆", "无拉线小抱杆", "无拉线塔上小抱杆分解组塔计算", 10173,
         {{"次序", "就位点高度 H2(m)", "吊钩至塔段底距离 H3(m)", "抱杆根高度 H1(m)", "腰绳至抱杆底距离 L(m)",
           "抱杆头平移距 i(m)", "就位点至抱杆顶距离C(m)", "吊重(含索具) W(kN)", "控制绳地锚至抱杆底距离 e(m)"},
          {"抱杆的压力 N(kN)", "每根提升钢丝绳张力 F1(kN)", "提升滑车组的拉力 F2(kN)", "腰绳的拉力 F3(kN)",
           "控制大绳的拉力 F(kN)", "腰绳长度 b(m)", "抱杆的压弯应力 σ(kN/cm2)", "抱杆校核"}});
    work("Report外拉线内抱杆", "外拉线内抱杆", "外拉线内悬浮抱杆分解组塔", 10000, innerPole);
    // The row captions stand in a column of their own, wrapped over the four lines of a row.
    work("Report展放档距", "展放档距", "张力放线档距及计算结果", 10170,
         {cat({{"序号(后-前)", "0(张力机)"}, run("", 1, 7)}), cat({{""}, run("", 8, 15)}),
          cat({{""}, run("", 16, 23)}), cat({{""}, run("", 24, 31)})})
        .fieldWidths = {{"序号(后-前)", 1800}};
    work("Report线盘档距", "线盘档距", "线盘布置档距及接头位置", 10000, {{"杆号", "档距(m)", "悬挂点高差(m)", "接头位置"}});
    work("Report连倾档距", "连倾档距", "连续倾斜地形画印位置移量", 13437,
         {cat({{"杆号", "档距(m)", "悬挂点高差(m)", "悬挂点升降(+或-)"}, run("移印长度", 1, 10, "(m)")})});
    {
        Spec& s = work("Report档距", "档距", "档距表", 7215, {{"杆号", "档距(m)", "悬挂点高差(m)"}});
        s.headings = {{"档距(m)", "档距 L(m)"}, {"悬挂点高差(m)", "悬挂点高差 h(m)"}};
        s.pageNumbersLeft = true;
    }
    {
        Spec& s = work("Report公共档距", "公共档距", "档距表", 8850,
                       {{"杆号", "档距(m)", "悬挂点高差(m)", "悬挂点升降(+或-)", "转角(度)"}});
        // The command for this table groups by 杆号 and exists only under the name with "_分组",
        // unlike the other work tables that use their bare name.
        s.member = "公共档距_分组";
        s.pageNumbersLeft = true;
        s.bigTitle = true;
    }
    {
        Spec& s = work("Report线型温度资料", "基本资料", "计算基本资料(线型、温度)", 8620,
                       {{"地线型号", "地线每米自重(N)", "地线截面积(mm2)", "地线弹性模量(MPa)"},
                        {"导线型号", "导线每米自重(N)", "导线截面积(mm2)", "导线弹性模量(MPa)"},
                        {"现场最低温度(℃)", "计算次数", "温度间隔(℃)"},
                        {"设计院提供资料", "较高温度(℃)", "较低温度(℃)", "降温补偿度数(℃)"},
                        {"耐张绝缘子串平均重力(N)", "耐张绝缘子串平均长度(m)"}});
        // This report and Report线型资料 read the same command and show different choices of its
        // fields. The command's name differs from the table's, so the default member would not be
        // found.
        s.member = "线型温度资料";
        // Replaces the kind set by work, so build() prints captions above values in 8620 / 4 =
        // 2155 wide columns, without heading grid or page numbers.
        s.kind = Kind::CaptionAbove;
        s.headings = {{"现场最低温度(℃)", "现场实际最低温度(℃)"}, {"较高温度(℃)", "表中较高温度(℃)"},
                      {"较低温度(℃)", "表中较低温度(℃)"}, {"温度间隔(℃)", "温度间隔(℃):"}};
    }
    {
        Spec& s = work("Report线型资料", "基本资料", "计算基本资料(线型)", 5714,
                       {{"地线型号"}, {"地线每米自重(N)"}, {"地线截面积(mm2)"}, {"地线弹性模量(MPa)"},
                        {"导线型号"}, {"导线每米自重(N)"}, {"导线截面积(mm2)"}, {"导线弹性模量(MPa)"}});
        s.member = "线型温度资料";
        s.kind = Kind::CaptionLeft;
    }
    return v;
}

std::vector<ReportDefinition> buildAll() {
    std::vector<ReportDefinition> out;
    for (const Spec& s : specs()) out.push_back(build(s));
    return out;
}

}  // namespace

const std::vector<ReportDefinition>& reportDefinitions() {
    // Built on the first call and kept, so the pointers from findReport() stay valid. Do not call
    // it while objects of other files are being initialised: the field lists above may not exist
    // yet.
    static const std::vector<ReportDefinition> all = buildAll();
    return all;
}

// Compares the name exactly and returns null when there is no such report, so the caller has to
// check the result.
const ReportDefinition* findReport(const std::string& name) {
    for (const ReportDefinition& d : reportDefinitions())
        if (d.name == name) return &d;
    return nullptr;
}

// Looks up each bound field in the schema's definition of the source table and returns those it
// lacks. When the table itself is unknown, all bound fields are returned; an empty result for a
// report with bound fields therefore means that the table and the fields were found.
std::vector<std::string> missingBoundFields(const ReportDefinition& def) {
    const db::TableDef* table = schema::findTableDef(def.sourceTable);
    std::vector<std::string> missing;
    for (const std::string& f : report::boundFields(def))
        if (!table || !table->field(f)) missing.push_back(f);
    return missing;
}

}  // namespace kesta::records
