// The targets on which the printer object's documents reach paper: a printer or PDF file
// through QPrinter, and the print preview. Positions in twips become device units by the
// device's resolution (1440 twips per inch); a document whose drawings would run off the page
// is shrunk to fit it.
#pragma once

#include <QString>
#include <memory>

#include "platform/print/printer.h"

class QPainter;
class QPrinter;
class QWidget;

namespace kesta::print {

// Font measures taken from the fonts themselves, in twips (shared by the Qt targets).
class FontMeasuredTarget : public PrinterTarget {
public:
    double columnWidth(const PrintFont& font) const override;
    double lineHeight(const PrintFont& font) const override;
    double textWidth(const QString& text, const PrintFont& font) const override;
};

// Paints one page of a document on a painter that draws in twips (the caller scales it); a
// line of DrawWidth 1 is twipsPerDevicePixel wide.
void paintPage(QPainter& painter, const PrintPage& page, double twipsPerDevicePixel);

// Paints every page of the document on the printer (begin, pages, end), in the printer's
// current orientation; a PDF file is written whole or not at all, its text layer saying the
// characters printed (pdf_text.h). Throws PrintError with the cause when the printer or the
// file cannot be written.
void paintDocument(QPrinter& printer, const PrintDocument& doc);

// A new printer with the settings of the given one (printer or output file, page layout,
// copies ...), for one print job. A printer that failed to start a job stays busy for good, so
// a job never runs on the printer that keeps the settings of the printer dialog.
std::unique_ptr<QPrinter> jobPrinter(const QPrinter& settings);
// The cause of a job that the printer could not start or finish.
QString jobFailure(const QPrinter& printer);
// Tells the user that a print job failed: " 无法打印  ( <cause> ) ", titled "打印出错".
void reportFailure(QWidget* parent, const QString& cause);

// A printer (or a file) set up by the caller, e.g. from the printer dialog; each document is
// a job of its own on a copy of its settings (jobPrinter).
class QPrinterTarget : public FontMeasuredTarget {
public:
    explicit QPrinterTarget(QPrinter& printer) : printer_(&printer) {}
    QSizeF pageSize(Orientation orientation) const override;
    bool output(const PrintDocument& doc) override;

protected:
    QPrinterTarget() = default;
    QPrinter* printer_ = nullptr;
};

// A PDF file written at the given path (replaced when it exists).
class PdfTarget : public QPrinterTarget {
public:
    explicit PdfTarget(const QString& path);
    ~PdfTarget() override;

private:
    std::unique_ptr<QPrinter> owned_;
};

// The print preview: the document is shown in a modal preview window, from which the user
// prints it. Closing the preview without printing drops the document (output gives false).
class PreviewTarget : public FontMeasuredTarget {
public:
    explicit PreviewTarget(QWidget* parent = nullptr);
    ~PreviewTarget() override;
    QSizeF pageSize(Orientation orientation) const override;
    bool output(const PrintDocument& doc) override;
    QPrinter& printer() { return *printer_; }

private:
    QWidget* parent_;
    std::unique_ptr<QPrinter> printer_;
};

}  // namespace kesta::print
