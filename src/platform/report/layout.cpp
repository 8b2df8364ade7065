#include "platform/report/report.h"

#include <QDate>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>

#include "platform/db/tabledef.h"
#include "platform/report/text_fit.h"

namespace kesta::report {

namespace {

const Section& sectionOf(const ReportDefinition& def, SectionKind kind) {
    switch (kind) {
    case SectionKind::ReportHeader: return def.reportHeader;
    case SectionKind::PageHeader: return def.pageHeader;
    case SectionKind::GroupHeader: return def.groupHeader;
    case SectionKind::Detail: return def.detail;
    case SectionKind::GroupFooter: return def.groupFooter;
    case SectionKind::PageFooter: return def.pageFooter;
    case SectionKind::ReportFooter: return def.reportFooter;
    }
    return def.detail;
}

constexpr SectionKind kAllSections[] = {SectionKind::ReportHeader, SectionKind::PageHeader,
                                        SectionKind::GroupHeader,  SectionKind::Detail,
                                        SectionKind::GroupFooter,  SectionKind::PageFooter,
                                        SectionKind::ReportFooter};

// One control of a section as it stands in every band of that section: across the page on
// the page's scale, its fixed text fitted once. Only a field's text and the page numbers
// differ from one band to the next.
struct BandItem {
    PlacedItem placed;  // y from the band's top
    ItemKind kind = ItemKind::Label;
    int column = -1;  // Field: the column of data
};

constexpr std::size_t kNoRow = static_cast<std::size_t>(-1);

// One band on a page: a section at its top, over a row (its number in report order; kNoRow for
// none).
struct Band {
    SectionKind kind;
    std::size_t row;
    int top;
};

}  // namespace

class PagedReport::Engine {
public:
    Engine(const ReportDefinition& def, ReportSource& source, const PageSetup& setup, PageModel& model)
        : def_(def), source_(source) {
        const bool landscape = setup.orientation == Orientation::Landscape;
        model.caption = def.caption;
        model.pageWidth = landscape ? setup.longSide : setup.shortSide;
        model.pageHeight = landscape ? setup.shortSide : setup.longSide;
        date_ = setup.dateText.empty() ? longDateToday() : setup.dateText;
        top_ = def.margin;
        // The report across the page: narrowed to the printable width when it is wider.
        int right = def.width;
        for (SectionKind kind : kAllSections)
            for (const Item& item : sectionOf(def, kind).items) right = std::max(right, item.x + item.w);
        const int printable = model.pageWidth - 2 * def.margin;
        scale_ = right > printable && right > 0 ? static_cast<double>(printable) / right : 1.0;
        footerTop_ = model.pageHeight - def.margin - def.pageFooter.height;
        std::map<std::string, int> columns;
        for (const std::string& name : boundFields(def)) {
            const int index = source.columnIndex(name);
            if (index < 0)
                throw ReportError("报表 " + def.name + " 的数据成员 " + def.dataMember +
                                  " 中没有字段 " + name);
            columns[name] = index;
        }
        for (SectionKind kind : kAllSections) prepare(kind, columns);
        paginate();
    }

    std::size_t pageCount() const { return pages_.size(); }

    Page layOut(std::size_t index) {
        // The rows that the page's bands show, read at once.
        std::size_t first = kNoRow, last = 0;
        for (const Band& b : pages_[index])
            if (b.row != kNoRow) {
                first = std::min(first, b.row);
                last = std::max(last, b.row);
            }
        rows_.clear();
        if (first != kNoRow) source_.fetch(first, last - first + 1, rows_);
        Page page;
        std::size_t items = this->items(SectionKind::PageFooter).size();
        for (const Band& b : pages_[index]) items += this->items(b.kind).size();
        page.items.reserve(items);
        for (const Band& b : pages_[index])
            place(page, b.kind, b.top, b.row == kNoRow ? nullptr : rows_[b.row - first], index);
        // The page footer, under the page's bands.
        place(page, SectionKind::PageFooter, footerTop_, nullptr, index);
        return page;
    }

private:
    const Section& section(SectionKind kind) const { return sectionOf(def_, kind); }
    std::vector<BandItem>& items(SectionKind kind) { return bands_[static_cast<std::size_t>(kind)]; }

    void prepare(SectionKind kind, const std::map<std::string, int>& columns) {
        std::vector<BandItem>& out = items(kind);
        for (const Item& item : section(kind).items) {
            BandItem b;
            b.kind = item.kind;
            PlacedItem& p = b.placed;
            p.section = kind;
            p.x = def_.margin + across(item.x);
            p.y = item.y;
            p.w = across(item.x + item.w) - across(item.x);
            p.h = item.h;
            p.font = item.font;
            p.align = item.align;
            switch (item.kind) {
            case ItemKind::Line: p.kind = PlacedItem::Kind::Line; break;
            case ItemKind::Box: p.kind = PlacedItem::Kind::Box; break;
            case ItemKind::Label: p.text = item.text; break;
            case ItemKind::Date: p.text = date_; break;
            case ItemKind::PageNumber:
            case ItemKind::PageCount: break;
            case ItemKind::Field: b.column = columns.at(item.text); break;
            }
            if (p.kind == PlacedItem::Kind::Text) fit(p);
            out.push_back(std::move(b));
        }
        fitGroups(section(kind), out);
    }

    // The fixed texts of each group take the smallest size that one of them was set in. A text
    // set smaller may wrap differently and so need a smaller size still: the sizes are settled
    // again until none changes (each pass lowers a size, down to MinFontPoints, so it ends).
    void fitGroups(const Section& s, std::vector<BandItem>& out) {
        std::map<int, std::vector<std::size_t>> groups;
        for (std::size_t i = 0; i < out.size(); ++i)
            if (s.items[i].fitGroup != 0 && out[i].kind == ItemKind::Label) groups[s.items[i].fitGroup].push_back(i);
        for (const auto& [group, members] : groups) {
            for (bool changed = true; changed;) {
                double least = out[members.front()].placed.font.points;
                for (std::size_t i : members) least = std::min(least, out[i].placed.font.points);
                changed = false;
                for (std::size_t i : members) {
                    PlacedItem& p = out[i].placed;
                    if (p.font.points <= least) continue;
                    p.font.points = least;
                    fit(p);
                    changed = true;
                }
            }
        }
    }

    // Where the pages break: the bands of each page in order, as they follow one another down
    // the pages.
    void paginate() {
        startPage(true);
        std::size_t row = 0;
        for (const std::size_t size : source_.groupSizes()) {
            if (size == 0) continue;
            band(SectionKind::GroupHeader, row);
            for (std::size_t r = 0; r < size; ++r) band(SectionKind::Detail, row + r);
            band(SectionKind::GroupFooter, row + size - 1);
            row += size;
        }
        keepLastRowWithTheFooter();
        band(SectionKind::ReportFooter, kNoRow);
    }

    // Where the report footer does not fit under the last row's band, that band goes with it
    // to the next page, so that no page holds the footer (and the page header) alone. A page
    // that would keep no band of a row keeps its band.
    void keepLastRowWithTheFooter() {
        const int footer = def_.reportFooter.height;
        if (footer <= 0 || y_ + footer <= footerTop_ || y_ <= bodyTop_) return;
        std::vector<Band>& page = pages_.back();
        std::size_t from = page.size();
        while (from > 0 && page[from - 1].kind != SectionKind::Detail) --from;  // the group footer after it
        if (from == 0) return;
        --from;
        if (from > 0 && page[from - 1].kind == SectionKind::GroupHeader) --from;
        const bool another = std::any_of(page.begin(), page.begin() + static_cast<std::ptrdiff_t>(from),
                                         [](const Band& b) { return b.kind == SectionKind::Detail; });
        if (!another) return;
        const std::vector<Band> moved(page.begin() + static_cast<std::ptrdiff_t>(from), page.end());
        page.erase(page.begin() + static_cast<std::ptrdiff_t>(from), page.end());
        startPage(false);
        for (Band b : moved) {
            b.top = y_;
            pages_.back().push_back(b);
            y_ += section(b.kind).height;
        }
    }

    void startPage(bool first) {
        pages_.emplace_back();
        y_ = top_;
        if (first) {
            pages_.back().push_back(Band{SectionKind::ReportHeader, kNoRow, y_});
            y_ += def_.reportHeader.height;
        }
        pages_.back().push_back(Band{SectionKind::PageHeader, kNoRow, y_});
        y_ += def_.pageHeader.height;
        bodyTop_ = y_;
    }

    void band(SectionKind kind, std::size_t row) {
        const Section& s = section(kind);
        if (s.height <= 0) return;
        if (y_ + s.height > footerTop_ && y_ > bodyTop_) startPage(false);
        pages_.back().push_back(Band{kind, row, y_});
        y_ += s.height;
    }

    void place(Page& page, SectionKind kind, int top, const ReportRow* row, std::size_t pageIndex) {
        if (section(kind).height <= 0) return;
        const bool cut = kind != SectionKind::PageFooter;
        for (const BandItem& b : items(kind)) {
            if (cut && top + b.placed.y >= footerTop_) continue;  // a band taller than the page is cut
            page.items.push_back(b.placed);
            PlacedItem& p = page.items.back();
            p.y += top;
            switch (b.kind) {
            case ItemKind::Field:
                if (row && b.column < static_cast<int>(row->texts.size())) {
                    p.text = row->texts[static_cast<std::size_t>(b.column)];
                    fit(p);
                }
                break;
            case ItemKind::PageNumber:
                p.text = std::to_string(pageIndex + 1);
                fit(p);
                break;
            case ItemKind::PageCount:
                p.text = std::to_string(pages_.size());
                fit(p);
                break;
            default: break;
            }
        }
    }

    // A position across the page, from the left margin, on the page's scale.
    int across(int x) const { return scale_ == 1.0 ? x : static_cast<int>(std::lround(x * scale_)); }

    void fit(PlacedItem& p) {
        const FittedText& f = fitter_.fit(p.text, p.font, p.w, p.h);
        p.lines = f.lines;
        p.font = f.font;
        p.lineHeight = f.lineHeight;
    }

    const ReportDefinition& def_;
    ReportSource& source_;
    std::vector<const ReportRow*> rows_;  // of the page being laid out
    std::string date_;
    int top_ = 0, footerTop_ = 0, bodyTop_ = 0, y_ = 0;
    double scale_ = 1.0;
    std::vector<BandItem> bands_[std::size(kAllSections)];
    std::vector<std::vector<Band>> pages_;
    TextFitter fitter_;
};

std::vector<std::string> boundFields(const ReportDefinition& def) {
    std::vector<std::string> names;
    for (SectionKind kind : kAllSections)
        for (const Item& item : sectionOf(def, kind).items)
            if (item.kind == ItemKind::Field &&
                std::none_of(names.begin(), names.end(),
                             [&](const std::string& n) { return db::sameName(n, item.text); }))
                names.push_back(item.text);
    return names;
}

namespace {

int columnOf(const std::vector<std::string>& columns, const std::string& name) {
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (db::sameName(columns[i], name)) return static_cast<int>(i);
    return -1;
}

}  // namespace

int ReportData::columnIndex(const std::string& name) const { return columnOf(columns, name); }

int ReportSource::columnIndex(const std::string& name) const { return columnOf(columns(), name); }

ReportDataSource::ReportDataSource(const ReportData& data) : data_(data) {
    std::size_t start = 0;
    for (const ReportGroup& g : data.groups) {
        sizes_.push_back(g.rows.size());
        groupStart_.push_back(start);
        start += g.rows.size();
    }
}

void ReportDataSource::fetch(std::size_t first, std::size_t count, std::vector<const ReportRow*>& out) {
    out.clear();
    // The group that holds the first row, then on through the groups.
    auto g = static_cast<std::size_t>(std::upper_bound(groupStart_.begin(), groupStart_.end(), first) - groupStart_.begin());
    if (g == 0) return;
    --g;
    std::size_t at = first - groupStart_[g];
    while (out.size() < count && g < sizes_.size()) {
        if (at < sizes_[g]) {
            out.push_back(&data_.groups[g].rows[at++]);
        } else {
            ++g;
            at = 0;
        }
    }
    if (out.size() < count) throw std::out_of_range("report rows beyond the last");
}

std::size_t ReportData::rowCount() const {
    std::size_t n = 0;
    for (const ReportGroup& g : groups) n += g.rows.size();
    return n;
}

std::string Page::sectionText(SectionKind kind) const {
    std::vector<const PlacedItem*> texts;
    for (const PlacedItem& item : items)
        if (item.kind == PlacedItem::Kind::Text && item.section == kind) texts.push_back(&item);
    std::stable_sort(texts.begin(), texts.end(), [](const PlacedItem* a, const PlacedItem* b) {
        return a->y != b->y ? a->y < b->y : a->x < b->x;
    });
    std::string out;
    for (const PlacedItem* item : texts) {
        if (!out.empty()) out += ' ';
        out += item->text;
    }
    return out;
}

PagedReport::PagedReport(const ReportDefinition& def, const ReportData& data, const PageSetup& setup)
    : ownSource_(std::make_unique<ReportDataSource>(data)),
      engine_(std::make_unique<Engine>(def, *ownSource_, setup, model_)) {
    counted();
}

PagedReport::PagedReport(const ReportDefinition& def, ReportSource& source, const PageSetup& setup)
    : engine_(std::make_unique<Engine>(def, source, setup, model_)) {
    counted();
}

void PagedReport::counted() {
    model_.pages.resize(engine_->pageCount());
    laidOut_.assign(model_.pages.size(), 0);
}

PagedReport::PagedReport(PageModel model) : model_(std::move(model)), laidOut_(model_.pages.size(), 1) {}

PagedReport::~PagedReport() = default;

const Page& PagedReport::page(int index) {
    const auto i = static_cast<std::size_t>(index);
    if (!laidOut_.at(i)) {
        model_.pages[i] = engine_->layOut(i);
        laidOut_[i] = 1;
    }
    return model_.pages[i];
}

bool PagedReport::isLaidOut(int index) const { return laidOut_.at(static_cast<std::size_t>(index)) != 0; }

int PagedReport::laidOutCount() const { return static_cast<int>(std::count(laidOut_.begin(), laidOut_.end(), 1)); }

void PagedReport::release(int index) {
    const auto i = static_cast<std::size_t>(index);
    if (!engine_ || !laidOut_.at(i)) return;  // a model laid out before keeps its pages
    model_.pages[i] = Page{};
    laidOut_[i] = 0;
}

const PageModel& PagedReport::model() {
    for (int i = 0; i < pageCount(); ++i) page(i);
    return model_;
}

PageModel layoutReport(const ReportDefinition& def, const ReportData& data, const PageSetup& setup) {
    PagedReport report(def, data, setup);
    report.model();
    return std::move(report.model_);
}

std::string longDateToday() {
    const QDate d = QDate::currentDate();
    return QStringLiteral("%1年%2月%3日").arg(d.year()).arg(d.month()).arg(d.day()).toStdString();
}

}  // namespace kesta::report
