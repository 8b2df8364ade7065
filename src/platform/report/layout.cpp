#include "platform/report/report.h"

#include <QDate>
#include <algorithm>
#include <cmath>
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

class Layout {
public:
    Layout(const ReportDefinition& def, const ReportData& data, const PageSetup& setup)
        : def_(def), data_(data) {
        const bool landscape = setup.orientation == Orientation::Landscape;
        model_.caption = def.caption;
        model_.pageWidth = landscape ? setup.longSide : setup.shortSide;
        model_.pageHeight = landscape ? setup.shortSide : setup.longSide;
        date_ = setup.dateText.empty() ? longDateToday() : setup.dateText;
        top_ = def.margin;
        // The report across the page: narrowed to the printable width when it is wider.
        int right = def.width;
        for (SectionKind kind : kAllSections)
            for (const Item& item : sectionOf(def, kind).items) right = std::max(right, item.x + item.w);
        const int printable = model_.pageWidth - 2 * def.margin;
        scale_ = right > printable && right > 0 ? static_cast<double>(printable) / right : 1.0;
        footerTop_ = model_.pageHeight - def.margin - def.pageFooter.height;
        for (const std::string& name : boundFields(def)) {
            const int index = data.columnIndex(name);
            if (index < 0)
                throw ReportError("报表 " + def.name + " 的数据成员 " + def.dataMember +
                                  " 中没有字段 " + name);
            columns_[name] = index;
        }
    }

    PageModel run() {
        startPage(true);
        for (const ReportGroup& group : data_.groups) {
            if (group.rows.empty()) continue;
            band(SectionKind::GroupHeader, &group.rows.front());
            for (const ReportRow& row : group.rows) band(SectionKind::Detail, &row);
            band(SectionKind::GroupFooter, &group.rows.back());
        }
        band(SectionKind::ReportFooter, nullptr);
        // Page footers and page numbers, once the number of pages is known.
        for (std::size_t i = 0; i < model_.pages.size(); ++i)
            place(model_.pages[i], SectionKind::PageFooter, footerTop_, nullptr);
        const std::string count = std::to_string(model_.pages.size());
        for (const Mark& m : marks_) {
            PlacedItem& item = model_.pages[m.page].items[m.item];
            item.text = m.count ? count : std::to_string(m.page + 1);
            fit(item);
        }
        return std::move(model_);
    }

private:
    // The page-number items, filled in once the number of pages is known. Only these items
    // get a text after placing: every other text (a field's above all) stands as it is.
    struct Mark {
        std::size_t page, item;
        bool count;
    };

    void startPage(bool first) {
        model_.pages.emplace_back();
        y_ = top_;
        if (first) {
            place(model_.pages.back(), SectionKind::ReportHeader, y_, nullptr);
            y_ += def_.reportHeader.height;
        }
        place(model_.pages.back(), SectionKind::PageHeader, y_, nullptr);
        y_ += def_.pageHeader.height;
        bodyTop_ = y_;
    }

    void band(SectionKind kind, const ReportRow* row) {
        const Section& s = sectionOf(def_, kind);
        if (s.height <= 0) return;
        if (y_ + s.height > footerTop_ && y_ > bodyTop_) startPage(false);
        place(model_.pages.back(), kind, y_, row);
        y_ += s.height;
    }

    void place(Page& page, SectionKind kind, int top, const ReportRow* row) {
        const Section& s = sectionOf(def_, kind);
        if (s.height <= 0) return;
        const bool cut = kind != SectionKind::PageFooter;
        for (const Item& item : s.items) {
            PlacedItem p;
            p.section = kind;
            p.x = def_.margin + across(item.x);
            p.y = top + item.y;
            p.w = across(item.x + item.w) - across(item.x);
            p.h = item.h;
            p.font = item.font;
            p.align = item.align;
            if (cut && p.y >= footerTop_) continue;  // a band taller than the page is cut
            switch (item.kind) {
            case ItemKind::Line: p.kind = PlacedItem::Kind::Line; break;
            case ItemKind::Box: p.kind = PlacedItem::Kind::Box; break;
            case ItemKind::Label: p.text = item.text; break;
            case ItemKind::Date: p.text = date_; break;
            case ItemKind::PageNumber:
            case ItemKind::PageCount:
                marks_.push_back(Mark{static_cast<std::size_t>(&page - model_.pages.data()),
                                      page.items.size(), item.kind == ItemKind::PageCount});
                break;
            case ItemKind::Field:
                if (row) {
                    const int index = columns_.at(item.text);
                    if (index < static_cast<int>(row->texts.size())) p.text = row->texts[index];
                }
                break;
            }
            if (p.kind == PlacedItem::Kind::Text) fit(p);
            page.items.push_back(std::move(p));
        }
    }

    // A position across the page, from the left margin, on the page's scale.
    int across(int x) const { return scale_ == 1.0 ? x : static_cast<int>(std::lround(x * scale_)); }

    void fit(PlacedItem& p) const {
        FittedText f = fitText(p.text, p.font, p.w, p.h);
        p.lines = std::move(f.lines);
        p.font = f.font;
        p.lineHeight = f.lineHeight;
    }

    const ReportDefinition& def_;
    const ReportData& data_;
    PageModel model_;
    std::map<std::string, int> columns_;
    std::vector<Mark> marks_;
    std::string date_;
    int top_ = 0, footerTop_ = 0, bodyTop_ = 0, y_ = 0;
    double scale_ = 1.0;
};

}  // namespace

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

int ReportData::columnIndex(const std::string& name) const {
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (db::sameName(columns[i], name)) return static_cast<int>(i);
    return -1;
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

PageModel layoutReport(const ReportDefinition& def, const ReportData& data, const PageSetup& setup) {
    return Layout(def, data, setup).run();
}

std::string longDateToday() {
    const QDate d = QDate::currentDate();
    return QStringLiteral("%1年%2月%3日").arg(d.year()).arg(d.month()).arg(d.day()).toStdString();
}

}  // namespace kesta::report
