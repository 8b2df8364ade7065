#include "platform/report/report_render.h"

#include "platform/report/text_fit.h"

#include "platform/print/outline_text.h"
#include "platform/print/pdf_text.h"

#include <QAction>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QPageSize>
#include <QPdfWriter>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <memory>

#include "platform/ui/dialogs.h"

namespace kesta::report {

namespace {

constexpr double kNaturalScale = 1.0 / 15.0;  // screen pixels per twip of a page at its size
constexpr double kZoomStep = 1.25;
constexpr double kLeastScale = kNaturalScale / 10;  // 10 %
constexpr double kMostScale = kNaturalScale * 4;    // 400 %
constexpr int kSheetMargin = 12;                    // pixels of grey around the page shown

// The report fonts as they are painted: made once per size and weight, with the measures that
// place a line of text at its baseline.
class PaintFonts {
public:
    using Painted = print::OutlinedFont;
    const Painted& of(const Font& f) {
        auto& slot = fonts_[{static_cast<int>(std::lround(f.points * 100)), f.bold}];
        if (!slot) slot = std::make_unique<Painted>(reportFont(f));
        return *slot;
    }

private:
    std::map<std::pair<int, bool>, std::unique_ptr<Painted>> fonts_;
};

// A laid-out line as plain text: control characters (line feeds, tabs) show as blanks.
QString plainLine(const std::string& line) {
    QString text = QString::fromStdString(line);
    for (QChar& c : text)
        if (c.unicode() < 0x20) c = QLatin1Char(' ');
    return text;
}

// Painted in twips: the painter is scaled, so texts keep the measures they were laid out with
// on every device. Each line is drawn at its baseline as laid out, left, centred or right in its
// box; a text is never interpreted (no markup, no mnemonics).
void paintAt(QPainter& painter, const Page& page, double k, QPointF origin) {
    painter.save();
    painter.translate(origin);
    painter.scale(k, k);
    painter.setPen(QPen(Qt::black, std::max(1.0 / k, 15.0)));
    PaintFonts fonts;
    const PaintFonts::Painted* current = nullptr;
    for (const PlacedItem& item : page.items) {
        const QRectF box(item.x, item.y, item.w, item.h);
        switch (item.kind) {
        case PlacedItem::Kind::Line:
            painter.drawLine(box.topLeft(), box.bottomRight());
            break;
        case PlacedItem::Kind::Box:
            painter.drawRect(box);
            break;
        case PlacedItem::Kind::Text: {
            if (item.lines.empty()) break;
            const PaintFonts::Painted& f = fonts.of(item.font);
            if (&f != current) painter.setFont(f.font());  // a font is set when it changes
            current = &f;
            for (std::size_t i = 0; i < item.lines.size(); ++i) {
                const QString line = plainLine(item.lines[i]);
                double x = item.x;
                if (item.align != Align::Left) {
                    const double room = item.w - f.advance(line);
                    x += item.align == Align::Right ? room : room / 2;
                }
                f.draw(painter, QPointF(x, item.y + static_cast<double>(i) * item.lineHeight + f.metrics().ascent()), line);
            }
            break;
        }
        }
    }
    painter.restore();
}

// Every page onto a painter that is painting on the device. A page laid out for this run is
// released once painted, so a long run holds one page at a time. A page whose rows cannot be
// read, or a file being written that failed, fails the run (why: in *error when given).
PaintResult paintAll(QPainter& painter, QPagedPaintDevice& device, PagedReport& report, const PageProgress& progress,
                     QString* error, const print::PdfFile* file = nullptr) {
    const double k = device.logicalDpiX() / 1440.0;
    const int n = report.pageCount();
    for (int i = 0; i < n; ++i) {
        if (file && file->failed()) return PaintResult::Failed;
        if (i > 0 && !device.newPage()) return PaintResult::Failed;
        const bool kept = report.isLaidOut(i);
        try {
            paintPage(painter, report.page(i), k);
        } catch (const std::exception& e) {
            if (error) *error = QString::fromUtf8(e.what());
            return PaintResult::Failed;
        }
        if (!kept) report.release(i);
        if (progress && !progress(i + 1, n)) return PaintResult::Stopped;
    }
    return PaintResult::Done;
}

// The pages into a PDF file, painted into a file beside it as the writer streams them (its text
// layer says the characters drawn), which takes the file's name only when every page is written.
PaintResult writePdfFile(PagedReport& report, const QString& path, const QPageLayout& layout, int resolution,
                         const PageProgress& progress, QString* error) {
    print::PdfFile pdf(path, layout, resolution, QString::fromStdString(report.caption()));
    if (!pdf.isOpen()) {
        if (error) *error = pdf.error();
        return PaintResult::Failed;
    }
    PaintResult result = PaintResult::Failed;
    QPainter painter;
    if (painter.begin(&pdf.writer())) {
        result = paintAll(painter, pdf.writer(), report, progress, error, &pdf);
        if (!painter.end() && result == PaintResult::Done) result = PaintResult::Failed;
    }
    if (result == PaintResult::Done && pdf.commit()) return PaintResult::Done;
    if (pdf.failed()) {
        if (error) *error = pdf.error();  // the file's failure is the cause, also of a page not painted
        return PaintResult::Failed;
    }
    return result == PaintResult::Done ? PaintResult::Failed : result;
}

QPageLayout::Orientation orientationOf(const PagedReport& report) {
    return report.pageWidth() > report.pageHeight() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

}  // namespace

void paintPage(QPainter& painter, const Page& page, double pixelsPerTwip) {
    paintAt(painter, page, pixelsPerTwip, QPointF(0, 0));
}

void paintPage(QPainter& painter, const PageModel& model, int pageIndex, double pixelsPerTwip) {
    paintPage(painter, model.pages.at(static_cast<std::size_t>(pageIndex)), pixelsPerTwip);
}

PaintResult writePdf(PagedReport& report, const QString& path, const PageProgress& progress, QString* error) {
    const QPageLayout layout(QPageSize(QSizeF(report.pageWidth() / double(TwipsPerPoint),
                                              report.pageHeight() / double(TwipsPerPoint)),
                                       QPageSize::Point, QString(), QPageSize::ExactMatch),
                             QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
    return writePdfFile(report, path, layout, 1440, progress, error);  // one device unit per twip
}

bool writePdf(const PageModel& model, const QString& path) {
    PagedReport report(model);
    return writePdf(report, path) == PaintResult::Done;
}

PaintResult printPages(PagedReport& report, QPrinter& printer, const PageProgress& progress, QString* error) {
    printer.setFullPage(true);
    printer.setPageOrientation(orientationOf(report));
    printer.setDocName(QString::fromStdString(report.caption()));
    if (!printer.outputFileName().isEmpty()) {
        QPageLayout layout = printer.pageLayout();
        layout.setMargins(QMarginsF(0, 0, 0, 0));
        return writePdfFile(report, printer.outputFileName(), layout, printer.resolution(), progress, error);
    }
    QPainter painter;
    if (!painter.begin(&printer)) return PaintResult::Failed;
    const PaintResult result = paintAll(painter, printer, report, progress, error);
    if (result != PaintResult::Done) printer.abort();  // the job is dropped, not printed in part
    if (!painter.end() && result == PaintResult::Done) return PaintResult::Failed;
    return result;
}

bool printPages(const PageModel& model, QPrinter& printer) {
    PagedReport report(model);
    return printPages(report, printer) == PaintResult::Done;
}

// ---- the preview ---------------------------------------------------------------------------

// The page shown, on a grey ground; laid out when it is first painted.
class ReportPreview::PageView : public QWidget {
public:
    PageView(ReportPreview& preview, QWidget* parent) : QWidget(parent), preview_(preview) {
        setObjectName(QStringLiteral("PreviewPage"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(128, 128, 128));
        PagedReport& report = *preview_.report_;
        if (report.pageCount() == 0) return;
        const double k = preview_.scale_;
        const QRectF sheet(kSheetMargin, kSheetMargin, report.pageWidth() * k, report.pageHeight() * k);
        painter.fillRect(sheet.translated(3, 3), QColor(80, 80, 80));
        painter.fillRect(sheet, Qt::white);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        if (preview_.failed_) return;
        try {
            paintAt(painter, report.page(preview_.current_), k, sheet.topLeft());
        } catch (const std::exception& e) {
            // Said once, after this paint: the preview then closes.
            preview_.failed_ = true;
            const QString why = QString::fromUtf8(e.what());
            QTimer::singleShot(0, &preview_, [p = &preview_, why] { p->pageFailed(why); });
        }
    }

private:
    ReportPreview& preview_;
};

ReportPreview::ReportPreview(PageModel model, QPrinter* printer, QWidget* parent)
    : ReportPreview(std::make_unique<PagedReport>(std::move(model)), printer, parent) {}

ReportPreview::ReportPreview(std::unique_ptr<PagedReport> report, QPrinter* printer, QWidget* parent)
    : QDialog(parent), report_(std::move(report)), printer_(printer) {
    build();
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::build() {
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(QString::fromStdString(report_->caption()));
    setModal(true);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("PreviewToolbar"));
    auto add = [&](const char* text, const char* name, auto slot) {
        QAction* a = toolbar->addAction(QString::fromUtf8(text));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    add("打印", "PrintAction", [this] { printNow(); });
    toolbar->addSeparator();
    fitWidth_ = add("适合宽度", "FitWidthAction", [this] { fitWidth(); });
    fitPage_ = add("整页", "FitPageAction", [this] { fitPage(); });
    fitWidth_->setCheckable(true);
    fitPage_->setCheckable(true);
    zoomIn_ = add("放大", "ZoomInAction", [this] { zoomIn(); });
    zoomOut_ = add("缩小", "ZoomOutAction", [this] { zoomOut(); });
    zoomIn_->setShortcut(QKeySequence::ZoomIn);
    zoomOut_->setShortcut(QKeySequence::ZoomOut);
    toolbar->addSeparator();
    previous_ = add("上一页", "PreviousPageAction", [this] { previousPage(); });
    pageLabel_ = new QLabel(toolbar);
    pageLabel_->setObjectName(QStringLiteral("PageLabel"));
    pageLabel_->setContentsMargins(8, 0, 8, 0);
    toolbar->addWidget(pageLabel_);
    next_ = add("下一页", "NextPageAction", [this] { nextPage(); });
    layout->addWidget(toolbar);

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("PreviewPages"));
    scroll_->setAlignment(Qt::AlignCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    scroll_->setWidgetResizable(false);
    view_ = new PageView(*this, scroll_);
    scroll_->setWidget(view_);
    layout->addWidget(scroll_, 1);

    // The window's first size, within the screen; it grows, and the page with it.
    QSize size(900, 700);
    if (const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size());
    resize(size);
    setScale(scale_, Fit::Width);
}

void ReportPreview::printNow() {
    if (printAction_) {
        printAction_(*this);
        return;
    }
    if (printer_) {
        printPages(*report_, *printer_);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printPages(*report_, printer);
}

void ReportPreview::pageFailed(const QString& why) {
    ui::msgBox(this, why, ui::Icon::Critical, ui::Buttons::Ok, windowTitle());
    reject();
}

void ReportPreview::fitWidth() { setScale(scale_, Fit::Width); }
void ReportPreview::fitPage() { setScale(scale_, Fit::Page); }
void ReportPreview::zoomIn() { setScale(scale_ * kZoomStep, Fit::None); }
void ReportPreview::zoomOut() { setScale(scale_ / kZoomStep, Fit::None); }

void ReportPreview::showPage(int index) {
    const int last = std::max(0, report_->pageCount() - 1);
    index = std::clamp(index, 0, last);
    if (index != current_) {
        current_ = index;
        scroll_->verticalScrollBar()->setValue(0);
        view_->update();
    }
    updateControls();
}

void ReportPreview::setScale(double scale, Fit fit) {
    fit_ = fit;
    if (fit != Fit::None && report_->pageWidth() > 0 && report_->pageHeight() > 0) {
        // The room the scroll area gives without scroll bars, less the grey margin.
        const QSize room = scroll_->maximumViewportSize();
        const double w = room.width() - 2.0 * kSheetMargin, h = room.height() - 2.0 * kSheetMargin;
        const double across = w / report_->pageWidth(), down = h / report_->pageHeight();
        scale = fit == Fit::Page ? std::min(across, down) : across;
        // A page taller than the window at its width leaves room for the vertical scroll bar.
        if (fit == Fit::Width && report_->pageHeight() * scale > h) {
            const int bar = scroll_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll_->verticalScrollBar());
            scale = (w - bar - 1) / report_->pageWidth();  // the page's size is rounded up to whole pixels
        }
    }
    scale_ = std::clamp(scale, kLeastScale, kMostScale);
    view_->resize(static_cast<int>(std::ceil(report_->pageWidth() * scale_)) + 2 * kSheetMargin,
                  static_cast<int>(std::ceil(report_->pageHeight() * scale_)) + 2 * kSheetMargin);
    view_->update();
    updateControls();
}

void ReportPreview::refit() {
    if (fit_ != Fit::None) setScale(scale_, fit_);
}

void ReportPreview::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    refit();
}

void ReportPreview::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    refit();
}

void ReportPreview::updateControls() {
    const int count = report_->pageCount();
    pageLabel_->setText(QStringLiteral("第 %1 页 / 共 %2 页").arg(count ? current_ + 1 : 0).arg(count));
    previous_->setEnabled(current_ > 0);
    next_->setEnabled(current_ + 1 < count);
    fitWidth_->setChecked(fit_ == Fit::Width);
    fitPage_->setChecked(fit_ == Fit::Page);
    zoomIn_->setEnabled(scale_ < kMostScale);
    zoomOut_->setEnabled(scale_ > kLeastScale);
}

}  // namespace kesta::report
