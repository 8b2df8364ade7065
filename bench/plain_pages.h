// The plain baselines of the report benchmarks: a QPainter that draws the laid-out pages of a
// report as they stand (every text line at its place in its font, every rule and box), with
// nothing of the program's own painting, onto any paint device; and a plain layout that places
// a report's bands down its pages and breaks their texts into lines itself before it draws them.
#pragma once

#include <QFontMetricsF>
#include <QPainter>
#include <QPicture>
#include <map>
#include <unordered_map>
#include <vector>

#include "platform/report/report.h"
#include "platform/report/text_fit.h"

namespace kesta::bench {

class PlainPagePainter {
public:
    // Draws one page in twips (the painter is set to map twips onto its device).
    void draw(QPainter& painter, const report::Page& page) {
        const Measured* current = nullptr;
        for (const report::PlacedItem& item : page.items) {
            const QRectF box(item.x, item.y, item.w, item.h);
            switch (item.kind) {
            case report::PlacedItem::Kind::Line: painter.drawLine(box.topLeft(), box.bottomRight()); break;
            case report::PlacedItem::Kind::Box: painter.drawRect(box); break;
            case report::PlacedItem::Kind::Text: {
                Measured& m = fonts_[{static_cast<int>(item.font.points * 20), item.font.bold}];
                if (m.ascent <= 0) {
                    m.font = report::reportFont(item.font);
                    m.ascent = QFontMetricsF(m.font).ascent();
                }
                if (&m != current) painter.setFont(m.font);  // a font is set when it changes
                current = &m;
                for (std::size_t i = 0; i < item.lines.size(); ++i)
                    painter.drawText(QPointF(item.x, item.y + static_cast<double>(i) * item.lineHeight + m.ascent),
                                     QString::fromStdString(item.lines[i]));
                break;
            }
            }
        }
    }

private:
    struct Measured {
        QFont font;
        double ascent = 0;
    };
    std::map<std::pair<int, bool>, Measured> fonts_;
};

// A plain layout of a whole report onto one QPicture per page: the bands follow one another down
// the page (the report header on the first page, the page header on each, per group its header,
// a detail band per row and its footer, the report footer last; a band that does not fit starts
// a new page; the page footer at the foot), every text broken into lines no wider than its box
// by a greedy walk over the widths of its characters in its font, then drawn by a plain QPainter
// line by line with every rule and box.
class PlainLayout {
public:
    std::vector<QPicture> run(const report::ReportDefinition& def, const report::ReportData& data, int pageHeight,
                              const std::string& date) {
        date_ = date;
        // Where the bands go.
        struct Band {
            const report::Section* section;
            const report::ReportRow* row;
            int top;
        };
        std::vector<std::vector<Band>> pages(1);
        const int footerTop = pageHeight - def.margin - def.pageFooter.height;
        int y = def.margin, bodyTop = 0;
        auto startPage = [&](bool first) {
            if (!first) pages.emplace_back();
            y = def.margin;
            if (first) {
                pages.back().push_back({&def.reportHeader, nullptr, y});
                y += def.reportHeader.height;
            }
            pages.back().push_back({&def.pageHeader, nullptr, y});
            y += def.pageHeader.height;
            bodyTop = y;
        };
        auto band = [&](const report::Section& s, const report::ReportRow* row) {
            if (s.height <= 0) return;
            if (y + s.height > footerTop && y > bodyTop) startPage(false);
            pages.back().push_back({&s, row, y});
            y += s.height;
        };
        startPage(true);
        for (const report::ReportGroup& g : data.groups) {
            if (g.rows.empty()) continue;
            band(def.groupHeader, &g.rows.front());
            for (const report::ReportRow& r : g.rows) band(def.detail, &r);
            band(def.groupFooter, &g.rows.back());
        }
        band(def.reportFooter, nullptr);
        // Each page drawn.
        std::vector<QPicture> out(pages.size());
        for (std::size_t p = 0; p < pages.size(); ++p) {
            QPainter painter(&out[p]);
            current_ = nullptr;
            for (const Band& b : pages[p]) drawBand(painter, def, data, *b.section, b.row, b.top, p, pages.size());
            drawBand(painter, def, data, def.pageFooter, nullptr, footerTop, p, pages.size());
        }
        return out;
    }

private:
    struct Measured {
        bool made = false;
        QFont font;
        QFontMetricsF metrics{QFont()};
        std::unordered_map<char16_t, double> widths;
    };

    void drawBand(QPainter& painter, const report::ReportDefinition& def, const report::ReportData& data,
                  const report::Section& s, const report::ReportRow* row, int top, std::size_t page, std::size_t pages) {
        if (s.height <= 0) return;
        for (const report::Item& item : s.items) {
            const QRectF box(def.margin + item.x, top + item.y, item.w, item.h);
            std::string text;
            switch (item.kind) {
            case report::ItemKind::Line: painter.drawLine(box.topLeft(), box.bottomRight()); continue;
            case report::ItemKind::Box: painter.drawRect(box); continue;
            case report::ItemKind::Label: text = item.text; break;
            case report::ItemKind::Date: text = date_; break;
            case report::ItemKind::PageNumber: text = std::to_string(page + 1); break;
            case report::ItemKind::PageCount: text = std::to_string(pages); break;
            case report::ItemKind::Field: {
                auto [at, added] = columns_.try_emplace(&item, 0);
                if (added) at->second = data.columnIndex(item.text);
                const int column = at->second;
                if (row && column >= 0 && column < static_cast<int>(row->texts.size()))
                    text = row->texts[static_cast<std::size_t>(column)];
                break;
            }
            }
            if (text.empty()) continue;
            Measured& m = fonts_[{static_cast<int>(item.font.points * 20), item.font.bold}];
            if (!m.made) {
                m.made = true;
                m.font = report::reportFont(item.font);
                m.metrics = QFontMetricsF(m.font);
            }
            if (&m != current_) painter.setFont(m.font);
            current_ = &m;
            // Greedy lines no wider than the box.
            const QString all = QString::fromStdString(text);
            const double lineHeight = report::lineHeightOf(item.font.points);
            double width = 0;
            int start = 0, line = 0;
            for (int i = 0; i <= all.size(); ++i) {
                double w = 0;
                if (i < all.size()) {
                    auto [it, made] = m.widths.try_emplace(all[i].unicode(), 0.0);
                    if (made) it->second = m.metrics.horizontalAdvance(all[i]);
                    w = it->second;
                }
                if (i == all.size() || (width + w > item.w && i > start)) {
                    painter.drawText(QPointF(box.x(), box.y() + line * lineHeight + m.metrics.ascent()),
                                     all.mid(start, i - start));
                    ++line;
                    start = i;
                    width = 0;
                }
                width += w;
            }
        }
    }

    std::string date_;
    std::map<std::pair<int, bool>, Measured> fonts_;
    std::unordered_map<const report::Item*, int> columns_;  // of the fields, found once
    const Measured* current_ = nullptr;
};

}  // namespace kesta::bench
