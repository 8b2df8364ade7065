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
    int column = -1;    // Field: the column of data
    int overflow = 0;   // fixed texts: how much taller than the box their lines stand
};

// The controls of a section, with the orders in which a band's growth is passed down them.
struct SectionPlan {
    std::vector<BandItem> items;
    std::vector<std::size_t> byTop, byBottom;  // the items by their top, and by their bottom
    std::vector<std::size_t> fields;           // the Field items
    bool fixedOverflow = false;                // a fixed text takes more lines than its box
    int height = 0;                            // of a band with no field grown
};

constexpr std::size_t kNoRow = static_cast<std::size_t>(-1);

// One band on a page: a section at its top, over a row (its number in report order; kNoRow for
// none). A band taller than a page stands on several, a part on each: from ... to of its height.
struct Band {
    SectionKind kind;
    std::size_t row;
    int top;
    int from, to;
};

// Where the controls of one band stand when its texts take more lines than their boxes: each
// control moves down by what the texts above it grew (a text is above a control when its box
// ends where the control's starts or higher), a text's box grows by its own lines, and the band
// by what its lowest control moved and grew. Texts that fit leave every control where it is.
struct Shape {
    std::vector<int> shift, grow;
    int height = 0;
};

// The bottom of a control as the growth is passed down: a control of no height still lies below
// the controls that start where it does.
int bottomOf(const PlacedItem& p) { return p.y + std::max(p.h, 1); }

void shapeOf(const SectionPlan& plan, int declared, const std::vector<int>& overflow, Shape& out) {
    const std::size_t n = plan.items.size();
    out.shift.assign(n, 0);
    out.grow = overflow;
    int most = 0;
    std::size_t below = 0;
    for (std::size_t i : plan.byTop) {
        const int top = plan.items[i].placed.y;
        for (; below < n && bottomOf(plan.items[plan.byBottom[below]].placed) <= top; ++below) {
            const std::size_t j = plan.byBottom[below];
            most = std::max(most, out.shift[j] + out.grow[j]);
        }
        out.shift[i] = most;
    }
    int height = declared;
    int lowest = 0;
    for (std::size_t i = 0; i < n; ++i) {
        lowest = std::max(lowest, out.shift[i] + out.grow[i]);
        const PlacedItem& p = plan.items[i].placed;
        height = std::max(height, p.y + out.shift[i] + p.h + out.grow[i]);
    }
    out.height = std::max(height, declared + lowest);
}

// The lines of a text (lines[k] .. lines[end - 1]) as the text they print.
std::string linesText(const std::string& text, const std::vector<std::string>& lines, std::size_t k, std::size_t end) {
    std::size_t at = 0, begin = std::string::npos, stop = 0;
    for (std::size_t i = 0; i < end; ++i) {
        const std::size_t found = text.find(lines[i], at);
        if (found == std::string::npos) return std::string();
        if (i == k) begin = found;
        stop = found + lines[i].size();
        at = stop;
    }
    return begin == std::string::npos ? std::string() : text.substr(begin, stop - begin);
}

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
        std::map<std::string, int> columns;
        for (const std::string& name : boundFields(def)) {
            const int index = source.columnIndex(name);
            if (index < 0)
                throw ReportError("报表 " + def.name + " 的数据成员 " + def.dataMember +
                                  " 中没有字段 " + name);
            columns[name] = index;
        }
        for (SectionKind kind : kAllSections) prepare(kind, columns);
        footerTop_ = model.pageHeight - def.margin - plan(SectionKind::PageFooter).height;
        measureRows();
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
        std::size_t items = plan(SectionKind::PageFooter).items.size();
        for (const Band& b : pages_[index]) items += plan(b.kind).items.size();
        page.items.reserve(items);
        for (const Band& b : pages_[index])
            place(page, b, b.row == kNoRow ? nullptr : rows_[b.row - first], index);
        // The page footer, under the page's bands.
        const int footer = plan(SectionKind::PageFooter).height;
        place(page, Band{SectionKind::PageFooter, kNoRow, footerTop_, 0, footer}, nullptr, index);
        return page;
    }

private:
    const Section& section(SectionKind kind) const { return sectionOf(def_, kind); }
    SectionPlan& plan(SectionKind kind) { return plans_[static_cast<std::size_t>(kind)]; }
    static bool overRows(SectionKind kind) {
        return kind == SectionKind::GroupHeader || kind == SectionKind::Detail || kind == SectionKind::GroupFooter;
    }

    void prepare(SectionKind kind, const std::map<std::string, int>& columns) {
        SectionPlan& sp = plan(kind);
        std::vector<BandItem>& out = sp.items;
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
        const std::size_t n = out.size();
        std::vector<int> overflow(n, 0);
        for (std::size_t i = 0; i < n; ++i) {
            if (out[i].kind == ItemKind::Field) sp.fields.push_back(i);
            if (out[i].kind == ItemKind::Label || out[i].kind == ItemKind::Date) {
                const PlacedItem& p = out[i].placed;
                out[i].overflow = fitter_.fit(p.text, p.font, p.w, p.h).overflow;
                overflow[i] = out[i].overflow;
                sp.fixedOverflow = sp.fixedOverflow || overflow[i] > 0;
            }
        }
        for (std::size_t i = 0; i < n; ++i) {
            sp.byTop.push_back(i);
            sp.byBottom.push_back(i);
        }
        std::stable_sort(sp.byTop.begin(), sp.byTop.end(),
                         [&](std::size_t a, std::size_t b) { return out[a].placed.y < out[b].placed.y; });
        std::stable_sort(sp.byBottom.begin(), sp.byBottom.end(), [&](std::size_t a, std::size_t b) {
            return bottomOf(out[a].placed) < bottomOf(out[b].placed);
        });
        sp.height = section(kind).height;
        if (sp.fixedOverflow && sp.height > 0) {
            shapeOf(sp, sp.height, overflow, shape_);
            sp.height = shape_.height;
        }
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

    // The height of the bands of the rows whose texts take more lines than their boxes: every
    // row's bound texts are read once, before the pages are counted, and only the heights that
    // differ from the section's are kept.
    void measureRows() {
        std::vector<int> wanted;
        for (SectionKind kind : kAllSections) {
            if (!overRows(kind) || section(kind).height <= 0) continue;
            for (std::size_t i : plan(kind).fields) wanted.push_back(plan(kind).items[i].column);
        }
        if (wanted.empty()) return;
        std::sort(wanted.begin(), wanted.end());
        wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
        std::vector<std::size_t> at(source_.columns().size(), 0);
        for (std::size_t k = 0; k < wanted.size(); ++k) at[static_cast<std::size_t>(wanted[k])] = k;
        source_.scan(wanted, [&](std::size_t row, const std::vector<std::string>& texts) {
            for (SectionKind kind : kAllSections) {
                if (!overRows(kind) || section(kind).height <= 0 || plan(kind).fields.empty()) continue;
                const int height = heightOver(kind, [&](const BandItem& b) -> const std::string& {
                    return texts[at[static_cast<std::size_t>(b.column)]];
                });
                if (height != plan(kind).height) grown_[{kind, row}] = height;
            }
        });
    }

    // The height of a band of the section whose fields hold the texts that textOf gives.
    template <typename TextOf>
    int heightOver(SectionKind kind, TextOf&& textOf) {
        SectionPlan& sp = plan(kind);
        bool grows = sp.fixedOverflow;
        overflow_.assign(sp.items.size(), 0);
        for (std::size_t i = 0; i < sp.items.size(); ++i) overflow_[i] = sp.items[i].overflow;
        for (std::size_t i : sp.fields) {
            const PlacedItem& p = sp.items[i].placed;
            overflow_[i] = fitter_.overflow(textOf(sp.items[i]), p.font, p.w, p.h);
            grows = grows || overflow_[i] > 0;
        }
        if (!grows) return sp.height;
        shapeOf(sp, section(kind).height, overflow_, shape_);
        return shape_.height;
    }

    int heightOf(SectionKind kind, std::size_t row) const {
        if (row != kNoRow)
            if (auto it = grown_.find({kind, row}); it != grown_.end()) return it->second;
        return plans_[static_cast<std::size_t>(kind)].height;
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
        const int footer = plan(SectionKind::ReportFooter).height;
        if (section(SectionKind::ReportFooter).height <= 0 || y_ + footer <= footerTop_ || y_ <= bodyTop_) return;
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
            y_ += b.to - b.from;
        }
    }

    void startPage(bool first) {
        pages_.emplace_back();
        y_ = top_;
        if (first) {
            const int h = plan(SectionKind::ReportHeader).height;
            pages_.back().push_back(Band{SectionKind::ReportHeader, kNoRow, y_, 0, h});
            y_ += h;
        }
        const int h = plan(SectionKind::PageHeader).height;
        pages_.back().push_back(Band{SectionKind::PageHeader, kNoRow, y_, 0, h});
        y_ += h;
        bodyTop_ = y_;
    }

    void band(SectionKind kind, std::size_t row) {
        if (section(kind).height <= 0) return;
        const int height = heightOf(kind, row);
        if (y_ + height > footerTop_ && y_ > bodyTop_) startPage(false);
        if (y_ + height <= footerTop_ || footerTop_ <= y_) {
            pages_.back().push_back(Band{kind, row, y_, 0, height});
            y_ += height;
            return;
        }
        // Taller than a page: a part on each page, each broken off where no text is cut.
        shapeAt(kind, row);
        for (int from = 0;;) {
            const int room = footerTop_ - y_;
            if (height - from <= room || room <= 0) {
                pages_.back().push_back(Band{kind, row, y_, from, height});
                y_ += height - from;
                return;
            }
            const int to = breakBetween(kind, from, from + room);
            pages_.back().push_back(Band{kind, row, y_, from, to});
            y_ += to - from;
            from = to;
            startPage(false);
        }
    }

    // The shape of the band of a section over a row (fixed texts, the row's texts in the fields)
    // into shape_, and the fields' fitted texts into fields_.
    void shapeAt(SectionKind kind, std::size_t row) {
        const ReportRow* r = nullptr;
        if (row != kNoRow) {
            source_.fetch(row, 1, scratch_);
            r = scratch_.front();
        }
        SectionPlan& sp = plan(kind);
        fields_.assign(sp.items.size(), FittedText{});
        overflow_.assign(sp.items.size(), 0);
        for (std::size_t i = 0; i < sp.items.size(); ++i) {
            const BandItem& b = sp.items[i];
            overflow_[i] = b.overflow;
            if (b.kind == ItemKind::Field && r && b.column < static_cast<int>(r->texts.size())) {
                fields_[i] = fitter_.fit(r->texts[static_cast<std::size_t>(b.column)], b.placed.font, b.placed.w, b.placed.h);
                overflow_[i] = fields_[i].overflow;
            } else if (b.placed.kind == PlacedItem::Kind::Text) {
                fields_[i].lines = b.placed.lines;
                fields_[i].lineHeight = b.placed.lineHeight;
            }
        }
        shapeOf(sp, section(kind).height, overflow_, shape_);
    }

    // Where a band (shape_, fields_) that stands from `from` on breaks off at the latest before
    // `limit`: after a line of a text, or above a control, where no text has lines on both
    // sides and no box is cut; at limit itself when there is no such place below from.
    int breakBetween(SectionKind kind, int from, int limit) {
        const SectionPlan& sp = plan(kind);
        auto extent = [&](std::size_t i, int& top, int& bottom, int& step) {
            const PlacedItem& p = sp.items[i].placed;
            top = p.y + shape_.shift[i];
            step = 0;
            if (p.kind == PlacedItem::Kind::Text) {
                step = fields_[i].lineHeight;
                bottom = top + static_cast<int>(fields_[i].lines.size()) * step;
            } else {
                bottom = top + (p.kind == PlacedItem::Kind::Box ? p.h : 0);
            }
        };
        auto clean = [&](int at) {
            for (std::size_t i = 0; i < sp.items.size(); ++i) {
                int top, bottom, step;
                extent(i, top, bottom, step);
                if (top >= at || bottom <= at) continue;
                if (step <= 0 || (at - top) % step != 0) return false;
            }
            return true;
        };
        int best = from;
        auto consider = [&](int at) {
            if (at > best && at <= limit && clean(at)) best = at;
        };
        for (std::size_t i = 0; i < sp.items.size(); ++i) {
            int top, bottom, step;
            extent(i, top, bottom, step);
            consider(top);
            if (step > 0)
                for (int at = top + step; at < bottom; at += step) consider(at);
        }
        return best > from ? best : limit;
    }

    void place(Page& page, const Band& band, const ReportRow* row, std::size_t pageIndex) {
        if (section(band.kind).height <= 0) return;
        SectionPlan& sp = plan(band.kind);
        const std::size_t first = page.items.size();
        bool grows = sp.fixedOverflow;
        overflow_.assign(sp.items.size(), 0);
        for (std::size_t i = 0; i < sp.items.size(); ++i) {
            const BandItem& b = sp.items[i];
            page.items.push_back(b.placed);
            PlacedItem& p = page.items.back();
            overflow_[i] = b.overflow;
            switch (b.kind) {
            case ItemKind::Field:
                if (row && b.column < static_cast<int>(row->texts.size())) {
                    p.text = row->texts[static_cast<std::size_t>(b.column)];
                    overflow_[i] = fit(p);
                    grows = grows || overflow_[i] > 0;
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
        if (grows) heightAfter(sp, band.kind);
        for (std::size_t i = 0; i < sp.items.size(); ++i) {
            PlacedItem& p = page.items[first + i];
            if (grows) {
                p.y += shape_.shift[i];
                p.h += shape_.grow[i];
            }
            p.y += band.top - band.from;
        }
        if (band.from > 0 || band.to < heightOf(band.kind, band.row)) keepPart(page, first, band);
    }

    // The shape of a band whose texts were just fitted (overflow_).
    void heightAfter(const SectionPlan& sp, SectionKind kind) { shapeOf(sp, section(kind).height, overflow_, shape_); }

    // Of the controls of a band placed from `first` on, those of its part from band.from to
    // band.to: a text whose lines stand on both sides keeps the lines of this part.
    void keepPart(Page& page, std::size_t first, const Band& band) {
        const int from = band.top, to = band.top + (band.to - band.from);
        std::size_t kept = first;
        for (std::size_t i = first; i < page.items.size(); ++i) {
            PlacedItem p = std::move(page.items[i]);
            if (p.kind != PlacedItem::Kind::Text || p.lines.empty()) {
                if (p.y < from || p.y >= to) continue;
            } else {
                const int step = std::max(1, p.lineHeight);
                std::size_t k = 0, end = p.lines.size();
                while (k < end && p.y + static_cast<int>(k) * step < from) ++k;
                std::size_t stop = k;
                while (stop < end && p.y + static_cast<int>(stop) * step < to) ++stop;
                if (k == stop) continue;
                if (k > 0 || stop < end) {
                    p.text = linesText(p.text, p.lines, k, stop);
                    p.lines = std::vector<std::string>(p.lines.begin() + static_cast<std::ptrdiff_t>(k),
                                                       p.lines.begin() + static_cast<std::ptrdiff_t>(stop));
                    p.y += static_cast<int>(k) * step;
                    p.h = static_cast<int>(stop - k) * step;
                }
                p.h = std::min(p.h, to - p.y);
            }
            page.items[kept++] = std::move(p);
        }
        page.items.resize(kept);
    }

    // A position across the page, from the left margin, on the page's scale.
    int across(int x) const { return scale_ == 1.0 ? x : static_cast<int>(std::lround(x * scale_)); }

    // Fits the item's text into its box; gives how much taller than the box its lines stand.
    int fit(PlacedItem& p) {
        const FittedText& f = fitter_.fit(p.text, p.font, p.w, p.h);
        p.lines = f.lines;
        p.font = f.font;
        p.lineHeight = f.lineHeight;
        return f.overflow;
    }

    const ReportDefinition& def_;
    ReportSource& source_;
    std::vector<const ReportRow*> rows_;  // of the page being laid out
    std::vector<const ReportRow*> scratch_;
    std::string date_;
    int top_ = 0, footerTop_ = 0, bodyTop_ = 0, y_ = 0;
    double scale_ = 1.0;
    SectionPlan plans_[std::size(kAllSections)];
    std::map<std::pair<SectionKind, std::size_t>, int> grown_;  // band heights that differ from their section's
    std::vector<std::vector<Band>> pages_;
    TextFitter fitter_;
    Shape shape_;
    std::vector<int> overflow_;
    std::vector<FittedText> fields_;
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

void ReportSource::scan(const std::vector<int>& columns, const RowTexts& visit) {
    std::size_t total = 0;
    for (std::size_t size : groupSizes()) total += size;
    constexpr std::size_t kBlock = 256;
    std::vector<const ReportRow*> rows;
    std::vector<std::string> texts(columns.size());
    for (std::size_t first = 0; first < total; first += kBlock) {
        fetch(first, std::min(kBlock, total - first), rows);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            for (std::size_t k = 0; k < columns.size(); ++k) {
                const auto c = static_cast<std::size_t>(columns[k]);
                texts[k] = c < rows[i]->texts.size() ? rows[i]->texts[c] : std::string();
            }
            visit(first + i, texts);
        }
    }
}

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
