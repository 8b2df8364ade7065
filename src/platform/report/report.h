// The banded-report runtime: a report is described as data (sections holding labels, rules,
// boxes, bound fields and page-number codes, positioned in twips), its rows come as groups of
// rows, and the layout turns both into a page model: pages of positioned items with their final
// texts. Painting, preview and PDF work from the page model only (report_render.h).
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace kesta::report {

// Twips per point.
constexpr int TwipsPerPoint = 20;
// The smallest size a text is reduced to so that it fits its box.
constexpr double MinFontPoints = 6.0;

enum class ItemKind {
    Label,       // fixed text
    Field,       // the text of one field of the current row, found by name (case-insensitive)
    Date,        // the print date ("%D")
    PageNumber,  // "%p"
    PageCount,   // "%P"
    Line,        // a straight rule from (x, y) to (x + w, y + h)
    Box,         // a rectangle
};

enum class Align { Left, Center, Right };

struct Font {
    double points = 9.0;
    bool bold = false;
};

// One control of a section. Position and size in twips, relative to the section's top left
// corner (the left margin).
struct Item {
    ItemKind kind = ItemKind::Label;
    int x = 0, y = 0, w = 0, h = 0;
    std::string text;  // Label: the text; Field: the field name
    Font font;
    Align align = Align::Left;
    // Fixed texts of one section with the same group (not 0), such as the headings of one
    // line, are set in one size: the smallest that any of them needs to fit its box.
    int fitGroup = 0;
};

struct Section {
    int height = 0;  // twips; 0 = the section prints nothing
    std::vector<Item> items;
};

enum class SectionKind { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, ReportFooter };

enum class Orientation { Portrait = 1, Landscape = 2 };

struct ReportDefinition {
    std::string name;         // "ReportC1"
    std::string dataMember;   // the data command: "C1方坑_分组"
    std::string sourceTable;  // the document table the command reads: "C1方坑"
    std::string caption;      // of the preview window
    std::string title;
    int width = 10000;        // of the report body, twips
    int margin = 850;         // on all four sides, twips
    Orientation orientation = Orientation::Portrait;  // preferred (the callers preset it)
    Section reportHeader, pageHeader, groupHeader, detail, groupFooter, pageFooter, reportFooter;
};

// The field names that a definition's sections bind, in section order and reading order
// (each name once).
std::vector<std::string> boundFields(const ReportDefinition& def);

// The rows of a report: the source's column names and, per group, its rows as texts in column
// order. A command that does not group gives one group.
struct ReportRow {
    std::vector<std::string> texts;  // one per column
};
struct ReportGroup {
    std::string key;
    std::vector<ReportRow> rows;
};
struct ReportData {
    std::vector<std::string> columns;
    std::vector<ReportGroup> groups;
    // Column index of a field by name, without regard to ASCII letter case; -1 when missing.
    int columnIndex(const std::string& name) const;
    std::size_t rowCount() const;
};

// A failure while preparing a report's pages (a bound field the source lacks).
struct ReportError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The rows of a report as the pages ask for them: the columns and the size of every group are
// known at once (they fix where the pages break); the texts of the rows are read when a page
// that shows them is laid out. The rows are numbered 0, 1, ... in report order, across the
// groups.
class ReportSource {
public:
    virtual ~ReportSource() = default;
    virtual const std::vector<std::string>& columns() const = 0;
    // The number of rows of each group, in group order.
    virtual const std::vector<std::size_t>& groupSizes() const = 0;
    // The rows first ... first + count - 1 into out (out[i] is row first + i), valid until the
    // next fetch. Throws what the reading fails with.
    virtual void fetch(std::size_t first, std::size_t count, std::vector<const ReportRow*>& out) = 0;
    // The texts of the given columns (in that order) of every row, each handed to visit with
    // the row's number, the rows in any order; the texts are valid during the call. The pages
    // are counted after this one reading of the bound texts, which gives the height of each
    // band. Throws what the reading fails with. This one fetches the rows a block at a time.
    using RowTexts = std::function<void(std::size_t row, const std::vector<std::string>& texts)>;
    virtual void scan(const std::vector<int>& columns, const RowTexts& visit);

    // Column index of a field by name, without regard to ASCII letter case; -1 when missing.
    int columnIndex(const std::string& name) const;
};

// The rows that a ReportData holds, as a source.
class ReportDataSource : public ReportSource {
public:
    explicit ReportDataSource(const ReportData& data);
    const std::vector<std::string>& columns() const override { return data_.columns; }
    const std::vector<std::size_t>& groupSizes() const override { return sizes_; }
    void fetch(std::size_t first, std::size_t count, std::vector<const ReportRow*>& out) override;

private:
    const ReportData& data_;
    std::vector<std::size_t> sizes_;
    std::vector<std::size_t> groupStart_;  // the first row of each group
};

// ---- page model --------------------------------------------------------------------------

struct PlacedItem {
    enum class Kind { Text, Line, Box };
    Kind kind = Kind::Text;
    SectionKind section = SectionKind::Detail;
    int x = 0, y = 0, w = 0, h = 0;  // twips, from the page's top left corner
    std::string text;                // the final text (Text only), printed as it stands
    // The text as it is painted (Text only): broken into lines no wider than the box, each
    // lineHeight below the one before, in `font`, which is the item's own font or the smaller
    // one (down to MinFontPoints) at which the text fits the box. A text that does not fit its
    // box even at MinFontPoints keeps all its lines: its box (h) is as tall as they are, and
    // what stands below it in its band has moved down by as much. A text of a band that goes
    // on over the next page holds the lines (and the text of them) printed on this page.
    std::vector<std::string> lines;
    int lineHeight = 0;
    Font font;
    Align align = Align::Left;
};

struct Page {
    std::vector<PlacedItem> items;
    // The texts of one section of the page, in reading order (top to bottom, left to right),
    // joined by one blank.
    std::string sectionText(SectionKind kind) const;
};

struct PageModel {
    std::string caption;
    std::string fontFamily = "宋体";  // the family the definition names; pages print in print::printFontFamily()
    int pageWidth = 0, pageHeight = 0;  // twips
    std::vector<Page> pages;
};

struct PageSetup {
    Orientation orientation = Orientation::Portrait;
    // A4 in twips (210 × 297 mm).
    int shortSide = 11906;
    int longSide = 16838;
    std::string dateText;  // the text of "%D"; empty: today's date in the long form
};

// A report laid out page by page. The pages are counted at once: a band has its section's
// height unless a text of its row takes more lines than its box (the bound texts of every row
// are read once for that, ReportSource::scan), so where the pages break follows from the
// number of rows of each group and the heights of the bands that grew. A page's rows are
// fetched from the source, its items placed and its texts fitted when the page is first asked
// for; the parts of a band that do not change from row to row are laid out once.
// The pages come out exactly as layoutReport gives them. The definition and the data (or the
// source) must outlive the report.
class PagedReport {
public:
    // Throws ReportError when a bound field is not a column of data.
    PagedReport(const ReportDefinition& def, const ReportData& data, const PageSetup& setup);
    PagedReport(const ReportDefinition& def, ReportSource& source, const PageSetup& setup);
    // The pages of a model laid out before (all of them laid out).
    explicit PagedReport(PageModel model);
    ~PagedReport();
    PagedReport(const PagedReport&) = delete;
    PagedReport& operator=(const PagedReport&) = delete;

    const std::string& caption() const { return model_.caption; }
    int pageWidth() const { return model_.pageWidth; }
    int pageHeight() const { return model_.pageHeight; }
    int pageCount() const { return static_cast<int>(model_.pages.size()); }
    // The page (0-based), laid out on first use. Throws what the source fails with when it
    // cannot read the page's rows.
    const Page& page(int index);
    bool isLaidOut(int index) const;
    int laidOutCount() const;
    // Forgets the items of a laid-out page (a long print keeps only the pages it paints); the
    // page is laid out again when it is asked for again.
    void release(int index);
    // Every page, laid out.
    const PageModel& model();

private:
    friend PageModel layoutReport(const ReportDefinition&, const ReportData&, const PageSetup&);
    class Engine;
    void counted();
    PageModel model_;                 // its pages are empty where not laid out
    std::unique_ptr<ReportDataSource> ownSource_;  // over the ReportData given
    std::unique_ptr<Engine> engine_;  // nullptr for a model laid out before (made after model_)
    std::vector<char> laidOut_;
};

// Lays out the whole report. Throws ReportError when a bound field is not a column of data.
// A report wider than the page's printable width (the page less the report's margins) is
// narrowed to it: positions and widths across the page shrink, the texts are fitted again.
// Every text is fitted to its box with the font metrics of the model's font family: wrapped
// within its width and, where the lines do not fit its height, set smaller (never below
// MinFontPoints); a text whose lines do not fit even then takes the lines it needs, and its
// band grows by them (what stands below the text moves down), so that every character prints.
// A band taller than a page's free space starts a new page; a band taller than an empty page
// goes on over the pages that follow, each part broken off after a line of its texts or above
// a control, where no text has lines on both sides, so layout always ends.
PageModel layoutReport(const ReportDefinition& def, const ReportData& data, const PageSetup& setup);

// Today's date in the long form the reports print: "2026年12月15日".
std::string longDateToday();

}  // namespace kesta::report
