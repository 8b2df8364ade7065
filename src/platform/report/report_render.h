// Painting of a report's page model: onto any QPainter, into a PDF file, onto a printer, and
// in the modal preview window with its print button at the top left.
#pragma once

#include <QDialog>
#include <QString>

#include "platform/report/report.h"

class QPainter;
class QPrinter;
class QScrollArea;

namespace kesta::report {

// Paints one page. The painter's device coordinates are mapped from twips with
// pixelsPerTwip (device resolution / 1440). Texts are drawn as plain text, clipped to their box.
void paintPage(QPainter& painter, const PageModel& model, int pageIndex, double pixelsPerTwip);

// Writes every page into a PDF file (the page size is the model's). Returns false when the
// file cannot be written.
bool writePdf(const PageModel& model, const QString& path);

// Prints every page on the printer (its orientation follows the model's page shape).
// Returns false when the printer could not start.
bool printPages(const PageModel& model, QPrinter& printer);

// The modal preview: the pages one under the other, and a toolbar whose first button
// ("打印") prints them on the printer given (or the system's default printer).
class ReportPreview : public QDialog {
public:
    ReportPreview(PageModel model, QPrinter* printer = nullptr, QWidget* parent = nullptr);
    const PageModel& model() const { return model_; }
    // The print button's action (also run by the button).
    void printNow();

private:
    PageModel model_;
    QPrinter* printer_;
};

}  // namespace kesta::report
