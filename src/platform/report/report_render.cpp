#include "platform/report/report_render.h"

#include "platform/report/text_fit.h"

#include <QAction>
#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QScrollArea>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

namespace kesta::report {

namespace {

constexpr int kPageGap = 150;  // twips between pages in the preview

Qt::Alignment alignmentOf(Align a) {
    switch (a) {
    case Align::Center: return Qt::AlignHCenter | Qt::AlignTop;
    case Align::Right: return Qt::AlignRight | Qt::AlignTop;
    case Align::Left: break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

// Painted in twips: the painter is scaled, so texts keep the measures they were laid out with
// on every device.
void paintAt(QPainter& painter, const PageModel& model, int pageIndex, double k, QPointF origin) {
    const Page& page = model.pages.at(static_cast<std::size_t>(pageIndex));
    painter.save();
    painter.translate(origin);
    painter.scale(k, k);
    painter.setPen(QPen(Qt::black, std::max(1.0 / k, 15.0)));
    for (const PlacedItem& item : page.items) {
        const QRectF box(item.x, item.y, item.w, item.h);
        switch (item.kind) {
        case PlacedItem::Kind::Line:
            painter.drawLine(box.topLeft(), box.bottomRight());
            break;
        case PlacedItem::Kind::Box:
            painter.drawRect(box);
            break;
        case PlacedItem::Kind::Text:
            if (item.lines.empty()) break;
            painter.setFont(reportFont(item.font));
            // Plain text, line by line as laid out: drawText never interprets markup or mnemonics.
            for (std::size_t i = 0; i < item.lines.size(); ++i)
                painter.drawText(QRectF(item.x, item.y + static_cast<double>(i) * item.lineHeight, item.w, item.lineHeight),
                                 static_cast<int>(alignmentOf(item.align)) | Qt::TextSingleLine | Qt::TextDontClip,
                                 QString::fromStdString(item.lines[i]));
            break;
        }
    }
    painter.restore();
}

// The pages of the preview, one under the other, at screen scale (15 twips per pixel).
class PagesWidget : public QWidget {
public:
    explicit PagesWidget(const PageModel& model, QWidget* parent) : QWidget(parent), model_(model) {
        const int pages = static_cast<int>(model.pages.size());
        setFixedSize(toPx(model.pageWidth + 2 * kPageGap),
                     toPx(std::max(1, pages) * (model.pageHeight + kPageGap) + kPageGap));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(128, 128, 128));
        const double k = 1.0 / 15.0;
        for (int i = 0; i < static_cast<int>(model_.pages.size()); ++i) {
            const QPointF origin(kPageGap * k, (kPageGap + i * (model_.pageHeight + kPageGap)) * k);
            const QRectF sheet(origin, QSizeF(model_.pageWidth * k, model_.pageHeight * k));
            if (!sheet.intersects(QRectF(visibleRegion().boundingRect()))) continue;
            painter.fillRect(sheet, Qt::white);
            paintAt(painter, model_, i, k, origin);
        }
    }

private:
    static int toPx(int twips) { return twips / 15 + 1; }
    const PageModel& model_;
};

}  // namespace

void paintPage(QPainter& painter, const PageModel& model, int pageIndex, double pixelsPerTwip) {
    paintAt(painter, model, pageIndex, pixelsPerTwip, QPointF(0, 0));
}

bool writePdf(const PageModel& model, const QString& path) {
    QPdfWriter writer(path);
    writer.setResolution(1440);  // one device unit per twip
    writer.setPageSize(QPageSize(QSizeF(model.pageWidth / double(TwipsPerPoint),
                                        model.pageHeight / double(TwipsPerPoint)),
                                 QPageSize::Point, QString(), QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(QString::fromStdString(model.caption));
    QPainter painter;
    if (!painter.begin(&writer)) return false;
    const double k = writer.resolution() / 1440.0;
    for (int i = 0; i < static_cast<int>(model.pages.size()); ++i) {
        if (i > 0 && !writer.newPage()) return false;
        paintPage(painter, model, i, k);
    }
    return painter.end();
}

bool printPages(const PageModel& model, QPrinter& printer) {
    printer.setFullPage(true);
    printer.setPageOrientation(model.pageWidth > model.pageHeight ? QPageLayout::Landscape
                                                                  : QPageLayout::Portrait);
    printer.setDocName(QString::fromStdString(model.caption));
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const double k = printer.resolution() / 1440.0;
    for (int i = 0; i < static_cast<int>(model.pages.size()); ++i) {
        if (i > 0 && !printer.newPage()) return false;
        paintPage(painter, model, i, k);
    }
    return painter.end();
}

ReportPreview::ReportPreview(PageModel model, QPrinter* printer, QWidget* parent)
    : QDialog(parent), model_(std::move(model)), printer_(printer) {
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(QString::fromStdString(model_.caption));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("PreviewToolbar"));
    QAction* print = toolbar->addAction(QStringLiteral("打印"));
    print->setObjectName(QStringLiteral("PrintAction"));
    connect(print, &QAction::triggered, this, [this] { printNow(); });
    layout->addWidget(toolbar);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("PreviewPages"));
    scroll->setWidget(new PagesWidget(model_, scroll));
    layout->addWidget(scroll);
    resize(900, 700);
}

void ReportPreview::printNow() {
    if (printer_) {
        printPages(model_, *printer_);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printPages(model_, printer);
}

}  // namespace kesta::report
