// The plain baseline of the report benchmarks: a QPainter that draws the laid-out pages of a
// report as they stand (every text line at its place in its font, every rule and box), with
// nothing of the program's own painting, onto any paint device.
#pragma once

#include <QFontMetricsF>
#include <QPainter>
#include <map>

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

}  // namespace kesta::bench
