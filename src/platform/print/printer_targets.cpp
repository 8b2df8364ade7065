/*
 * Paints finished documents through Qt onto a printer, into a PDF file or into a preview, and
 * measures text for laying them out. Painting meets in paintDocument, which takes resolution and
 * page size from the printer and sends PDF output through a file of its own. The painter is scaled
 * so that one unit is one twip before any shrinking, and fonts are measured at the same twip size,
 * so layout and drawing agree. The orientation must be set on the printer before painting, because
 * the page size is read from its layout. Failures travel as PrintError.
 */
#include "platform/print/printer_targets.h"

#include <QPaintEngine>
#include <QPdfWriter>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPen>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <cmath>

#include "platform/print/outline_text.h"
#include "platform/print/pdf_text.h"
#include "platform/ui/dialogs.h"

namespace kesta::print {

namespace {

// The font at its size in twips: measured and drawn in a coordinate system of twips.
QFont twipsFont(const PrintFont& font) {
    QFont f;
    if (font.name.isEmpty()) f.setFamily(printFontFamily());
    else f.setFamilies({font.name, printFontFamily()});
    // A point is 20 twips, so 10 points become 200 units and 10.5 become 210. The lower bound of 1
    // is there because Qt does not accept a pixel size of 0 or less.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(font.size * 20.0))));
    f.setBold(font.bold);
    return f;
}

QPageLayout::Orientation qtOrientation(Orientation o) {
    return o == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

QSizeF printableTwips(const QPrinter& printer, Orientation orientation) {
    // A copy of the layout is turned, so asking for a page size leaves the printer's own
    // orientation alone.
    QPageLayout layout = printer.pageLayout();
    layout.setOrientation(qtOrientation(orientation));
    return layout.paintRect(QPageLayout::Point).size() * 20.0;
}

void paintOp(QPainter& p, const PrintOp& op, double twipsPerDevicePixel) {
    switch (op.kind) {
    case PrintOp::Kind::Text: {
        const OutlinedFont f(twipsFont(op.font));
        p.setFont(f.font());
        p.setPen(Qt::black);
        // An operation holds the top left of its text while draw() wants the baseline, hence the
        // ascent added to y.
        f.draw(p, QPointF(op.x, op.y + f.metrics().ascent()), op.text);
        break;
    }
    case PrintOp::Kind::Line: {
        QPen pen(Qt::black);
        // The width is given in printer pixels but the painter works in twips: at 600 pixels per
        // inch a pixel is 2.4 twips, so a width of 3 becomes 7.2. A fit scale below 1 thins lines
        // along with the rest.
        pen.setWidthF(op.drawWidth * twipsPerDevicePixel);
        // A flat cap stops at the end points; Qt's default square cap would run past them by half
        // the line width.
        pen.setCapStyle(Qt::FlatCap);
        p.setPen(pen);
        p.drawLine(QPointF(op.x, op.y), QPointF(op.x2, op.y2));
        break;
    }
    case PrintOp::Kind::Picture:
        p.drawImage(QRectF(op.x, op.y, op.width, op.height), op.image);
        break;
    }
}

}  // namespace

void paintPage(QPainter& painter, const PrintPage& page, double twipsPerDevicePixel) {
    for (const PrintOp& op : page.ops) paintOp(painter, op, twipsPerDevicePixel);
}

double FontMeasuredTarget::columnWidth(const PrintFont& font) const {
    return QFontMetricsF(twipsFont(font)).horizontalAdvance(QLatin1Char('0'));
}

double FontMeasuredTarget::lineHeight(const PrintFont& font) const {
    return QFontMetricsF(twipsFont(font)).height();
}

double FontMeasuredTarget::textWidth(const QString& text, const PrintFont& font) const {
    // Measured with the same OutlinedFont class that paintOp draws with, so that a text following
    // on the same line starts where the drawn one ends.
    return OutlinedFont(twipsFont(font)).advance(text);
}

// QPrinter cannot be copied, so a new one is given the settings one by one; a setting not carried
// over here does not reach the job. With neither a file nor a printer name, the job keeps the
// printer that QPrinter chose by default.
std::unique_ptr<QPrinter> jobPrinter(const QPrinter& settings) {
    auto job = std::make_unique<QPrinter>(QPrinter::HighResolution);
    const QString file = settings.outputFileName();
    if (!file.isEmpty()) {
        // The format is set explicitly so that a file name without the .pdf suffix still yields a
        // PDF.
        job->setOutputFormat(QPrinter::PdfFormat);
        job->setOutputFileName(file);
    } else if (!settings.printerName().isEmpty()) {
        job->setPrinterName(settings.printerName());
    }
    job->setResolution(settings.resolution());
    job->setFullPage(settings.fullPage());
    job->setPageLayout(settings.pageLayout());
    job->setColorMode(settings.colorMode());
    job->setDuplex(settings.duplex());
    job->setCopyCount(settings.copyCount());
    job->setCollateCopies(settings.collateCopies());
    job->setPageOrder(settings.pageOrder());
    job->setDocName(settings.docName());
    return job;
}

QString jobFailure(const QPrinter& printer) {
    if (!printer.outputFileName().isEmpty())
        return QStringLiteral("无法写入文件 %1").arg(printer.outputFileName());
    if (printer.printerName().isEmpty()) return QStringLiteral("没有可用的打印机");
    return QStringLiteral("打印机 %1 无法开始打印").arg(printer.printerName());
}

void reportFailure(QWidget* parent, const QString& cause) {
    ui::Dialogs::current().message(parent, QStringLiteral("打印出错"),
                                   QStringLiteral(" 无法打印 ") + QStringLiteral(" ( ") + cause +
                                       QStringLiteral(" ) "),
                                   ui::Icon::Critical, ui::Buttons::Ok);
}

namespace {

// Paints the pages on a painter begun on the device; false when a new page cannot be started or
// the file being written has failed already.
bool paintPages(QPainter& p, QPagedPaintDevice& device, const PrintDocument& doc, double resolution,
                const QSizeF& page, const PdfFile* file = nullptr) {
    const double fit = fitScale(doc, page);
    // Device pixels per twip: at 600 pixels per inch 600 / 1440 is about 0.417, and a fit of 0.9
    // makes it 0.375.
    const double scale = resolution / kTwipsPerInch * fit;
    const double twipsPerDevicePixel = kTwipsPerInch / resolution;
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (std::size_t i = 0; i < doc.pages.size(); ++i) {
        if (file && file->failed()) return false;
        // Beginning the painter has already opened the first page, so only later ones are asked
        // for.
        if (i > 0 && !device.newPage()) return false;
        // The painter keeps its transform across pages; without the reset each page would be
        // scaled on top of the one before.
        p.resetTransform();
        p.scale(scale, scale);
        paintPage(p, doc.pages[i], twipsPerDevicePixel);
    }
    return true;
}

// Whether the printer writes a PDF file now (not while a preview paints on it).
bool writesPdfFile(QPrinter& printer) {
    // While a preview paints, the printer may still carry a file name and the PDF format, so the
    // type of the engine in use decides.
    const QPaintEngine* engine = printer.paintEngine();
    return !printer.outputFileName().isEmpty() && printer.outputFormat() == QPrinter::PdfFormat && engine &&
           engine->type() == QPaintEngine::Pdf;
}

// The document painted into a file beside the printer's file, with a text layer that says the
// characters printed; it takes the file's name once all of it is written.
void writePdfFile(QPrinter& printer, const PrintDocument& doc, double resolution, const QSizeF& page) {
    QPageLayout layout = printer.pageLayout();
    if (printer.fullPage()) layout.setMode(QPageLayout::FullPageMode);
    PdfFile pdf(printer.outputFileName(), layout, static_cast<int>(resolution), printer.docName());
    if (!pdf.isOpen()) throw PrintError(pdf.error());
    // Declared after pdf, so on a throw the painter is destroyed before the writer it paints on.
    QPainter p;
    if (!p.begin(&pdf.writer())) throw PrintError(jobFailure(printer));
    const bool painted = paintPages(p, pdf.writer(), doc, resolution, page, &pdf);
    // The painter must end before the checks and commit(), since ending it completes the output.
    // The file's own error is looked at first because it carries the system's reason, which
    // jobFailure lacks. A throw on the way skips commit(), so the target file stays as it was.
    const bool ended = p.end();
    if (pdf.failed()) throw PrintError(pdf.error());
    if (!ended || !painted) throw PrintError(jobFailure(printer));
    if (!pdf.commit()) throw PrintError(pdf.error());
}

}  // namespace

void paintDocument(QPrinter& printer, const PrintDocument& doc) {
    // An empty document produces no job and no file, and counts as no failure.
    if (doc.empty()) return;
    // The fallback keeps paintPages from dividing by 0.
    const double resolution = printer.resolution() > 0 ? printer.resolution() : 72;
    const QSizeF page = printer.pageLayout().paintRect(QPageLayout::Point).size() * 20.0;
    if (writesPdfFile(printer)) {
        writePdfFile(printer, doc, resolution, page);
        return;
    }
    QPainter p;
    if (!p.begin(&printer)) throw PrintError(jobFailure(printer));
    if (!paintPages(p, printer, doc, resolution, page)) {
        p.end();
        throw PrintError(jobFailure(printer));
    }
    // The state is checked as well because a print job can fail without end() returning false.
    if (!p.end() || printer.printerState() == QPrinter::Error) throw PrintError(jobFailure(printer));
}

QSizeF QPrinterTarget::pageSize(Orientation orientation) const {
    return printableTwips(*printer_, orientation);
}

bool QPrinterTarget::output(const PrintDocument& doc) {
    // Each document gets its own printer, so its orientation does not stick to the shared
    // settings.
    const std::unique_ptr<QPrinter> job = jobPrinter(*printer_);
    job->setPageOrientation(qtOrientation(doc.orientation));
    paintDocument(*job, doc);
    return true;
}

PdfTarget::PdfTarget(const QString& path)
    : owned_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    owned_->setOutputFormat(QPrinter::PdfFormat);
    owned_->setResolution(600);
    owned_->setPageSize(QPageSize(QPageSize::A4));
    owned_->setOutputFileName(path);
    printer_ = owned_.get();
}

PdfTarget::~PdfTarget() = default;

PreviewTarget::PreviewTarget(QWidget* parent)
    : parent_(parent), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

PreviewTarget::~PreviewTarget() = default;

QSizeF PreviewTarget::pageSize(Orientation orientation) const {
    return printableTwips(*printer_, orientation);
}

bool PreviewTarget::output(const PrintDocument& doc) {
    // Nothing to show is answered like a preview closed without printing, and no dialog opens.
    if (doc.empty()) return false;
    printer_->setPageOrientation(qtOrientation(doc.orientation));
    QPrintPreviewDialog dialog(printer_.get(), parent_);
    QString failure;
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&](QPrinter* printer) {
                         // An exception must not pass through Qt's event loop, so the cause is
                         // kept here and thrown again once the dialog has closed, whether or not
                         // the user accepted it.
                         try {
                             paintDocument(*printer, doc);
                         } catch (const PrintError& e) {
                             failure = e.cause;
                         }
                     });
    const int result = dialog.exec();
    if (!failure.isEmpty()) throw PrintError(failure);
    return result == QDialog::Accepted;
}

}  // namespace kesta::print
