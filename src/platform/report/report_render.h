// Painting of a report's pages: onto any QPainter, into a PDF file, onto a printer, and in the
// modal preview window with its print button at the top left. A report's pages are laid out as
// they are painted (PagedReport), so the preview shows its first page at once, and a long print
// reports its progress page by page and can be stopped.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

#include "platform/report/report.h"

class QAction;
class QLabel;
class QPainter;
class QPrinter;
class QScrollArea;

namespace kesta::report {

// Paints one page. The painter's device coordinates are mapped from twips with
// pixelsPerTwip (device resolution / 1440). Texts are drawn as plain text, clipped to their box.
void paintPage(QPainter& painter, const Page& page, double pixelsPerTwip);
void paintPage(QPainter& painter, const PageModel& model, int pageIndex, double pixelsPerTwip);

// Told after each page painted (pages done, pages in all); returns false to stop the run.
using PageProgress = std::function<bool(int done, int total)>;

enum class PaintResult { Done, Stopped, Failed };

// Writes every page into a PDF file (the page size is the report's), laying out each page as it
// comes and releasing it once painted, so a long run holds one page at a time. The pages go to
// a new file beside the target, which replaces the target only when the last page is written:
// a stopped or failed run leaves the target as it was. Returns Failed when the file cannot be
// written or a page's rows cannot be read (why: in *error when given).
PaintResult writePdf(PagedReport& report, const QString& path, const PageProgress& progress = {},
                     QString* error = nullptr);
bool writePdf(const PageModel& model, const QString& path);

// Prints every page on the printer (its orientation follows the report's page shape). A
// printer that writes a PDF file writes it as writePdf does. A stopped or failed run drops the
// print job. Returns Failed when the printer could not start or finish, or a page's rows could
// not be read.
PaintResult printPages(PagedReport& report, QPrinter& printer, const PageProgress& progress = {},
                       QString* error = nullptr);
bool printPages(const PageModel& model, QPrinter& printer);

// The modal preview: one page at a time, centred in the window, with a toolbar: "打印" first
// (it prints every page, by default on the printer given or the system's default printer),
// "适合宽度" and "整页" (the page follows the window's size), "放大" and "缩小", "上一页" and
// "下一页" beside "第 n 页 / 共 N 页". Pages are laid out as they are shown; a page whose rows
// cannot be read is reported (critical icon, the preview's caption as title) and the preview
// closes.
class ReportPreview : public QDialog {
public:
    ReportPreview(PageModel model, QPrinter* printer = nullptr, QWidget* parent = nullptr);
    ReportPreview(std::unique_ptr<PagedReport> report, QPrinter* printer = nullptr, QWidget* parent = nullptr);
    ~ReportPreview() override;
    PagedReport& report() { return *report_; }

    // What the print button does (the default prints with printPages).
    void setPrintAction(std::function<void(ReportPreview&)> action) { printAction_ = std::move(action); }
    void printNow();

    enum class Fit { None, Width, Page };
    void fitWidth();
    void fitPage();
    void zoomIn();
    void zoomOut();
    void showPage(int index);  // 0-based; kept within the pages
    void nextPage() { showPage(current_ + 1); }
    void previousPage() { showPage(current_ - 1); }
    int currentPage() const { return current_; }
    Fit fit() const { return fit_; }
    // Screen pixels per twip of the page shown (1/15 is the page at its natural size).
    double scale() const { return scale_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    class PageView;
    void build();
    void pageFailed(const QString& why);
    void setScale(double scale, Fit fit);
    void refit();
    void updateControls();

    std::unique_ptr<PagedReport> report_;
    QPrinter* printer_ = nullptr;
    std::function<void(ReportPreview&)> printAction_;
    QScrollArea* scroll_ = nullptr;
    PageView* view_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QAction *fitWidth_ = nullptr, *fitPage_ = nullptr, *zoomIn_ = nullptr, *zoomOut_ = nullptr;
    QAction *previous_ = nullptr, *next_ = nullptr;
    int current_ = 0;
    bool failed_ = false;  // a page could not be laid out
    double scale_ = 1.0 / 15.0;
    Fit fit_ = Fit::Width;
};

}  // namespace kesta::report
