/*
 * Records print calls as drawing operations in twips, page by page, and passes the finished
 * document to a target that also supplies the font measures. The first call that needs a page
 * starts the document with the orientation set at that moment; EndDoc moves it out and resets the
 * position, while font and line width carry over. Other functions choose the font family and
 * measure how far drawings reach, which gives one shrinking scale for all pages.
 */
#include "platform/print/printer.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <algorithm>

namespace kesta::print {

QString pickPrintFontFamily(const std::function<QString(const QString&)>& listed, const QStringList& chineseFamilies,
                            const QString& systemFamily) {
    for (const char* wanted : {"WenQuanYi Micro Hei", "Noto Sans CJK SC", "Noto Serif CJK SC"})
        if (const QString family = listed(QString::fromLatin1(wanted)); !family.isEmpty()) return family;
    if (!chineseFamilies.isEmpty()) return chineseFamilies.front();
    return systemFamily;
}

QString listedFamily(const QString& name) {
    // The database knows every name of a font; the family it resolves a name to is the one it lists.
    if (!QFontDatabase::hasFamily(name)) return QString();
    // QFontInfo reports the family actually matched, so an alias comes back as the name the system
    // lists; a match that families() does not contain counts as not found.
    const QString family = QFontInfo(QFont(name)).family();
    return QFontDatabase::families().contains(family) ? family : QString();
}

QString printFontFamily() {
    static const QString family =
        pickPrintFontFamily(listedFamily, QFontDatabase::families(QFontDatabase::SimplifiedChinese),
                            QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    return family;
}

bool PrintDocument::empty() const {
    for (const PrintPage& p : pages)
        if (!p.ops.empty()) return false;
    return true;
}

QSizeF documentExtent(const PrintDocument& doc) {
    double right = 0, bottom = 0;
    for (const PrintPage& page : doc.pages) {
        for (const PrintOp& op : page.ops) {
            switch (op.kind) {
            case PrintOp::Kind::Text:
            case PrintOp::Kind::Picture:
                right = std::max(right, op.x + op.width);
                bottom = std::max(bottom, op.y + op.height);
                break;
            case PrintOp::Kind::Line:
                right = std::max({right, op.x, op.x2});
                bottom = std::max({bottom, op.y, op.y2});
                break;
            }
        }
    }
    return QSizeF(right, bottom);
}

double fitScale(const PrintDocument& doc, const QSizeF& pageTwips) {
    const QSizeF extent = documentExtent(doc);
    double scale = 1.0;
    // On a page of 11340 by 16270, drawings reaching 12600 by 15000 give 11340 / 12600 = 0.9, and
    // the height then changes nothing. A page side of 0 is passed over, which keeps the scale
    // above 0.
    if (extent.width() > pageTwips.width() && pageTwips.width() > 0)
        scale = std::min(scale, pageTwips.width() / extent.width());
    if (extent.height() > pageTwips.height() && pageTwips.height() > 0)
        scale = std::min(scale, pageTwips.height() / extent.height());
    return scale;
}

QSizeF RecordingTarget::pageSize(Orientation orientation) const {
    return orientation == Orientation::Landscape ? page_.transposed() : page_;
}

bool RecordingTarget::output(const PrintDocument& doc) {
    if (!failWith.isEmpty()) throw PrintError(failWith);
    documents.push_back(doc);
    return true;
}

PrintPage& Printer::page() {
    if (!started_) {
        doc_ = PrintDocument{};
        doc_.orientation = orientation_;
        doc_.pages.emplace_back();
        started_ = true;
    }
    // The reference holds only until the next page is added, since the vector may then move its
    // pages.
    return doc_.pages.back();
}

void Printer::Print(std::initializer_list<PrintItem> items) {
    PrintPage& p = page();
    double x = CurrentX;
    const double height = target_.lineHeight(Font);
    for (const PrintItem& item : items) {
        if (const Tab* tab = std::get_if<Tab>(&item)) {
            // Columns count from the left edge, not from the text before: with columns of 100
            // twips, Tab 5 gives x = 400, and Tab 0 or less gives 0.
            x = std::max(0, tab->column - 1) * target_.columnWidth(Font);
            continue;
        }
        const QString& text = std::get<QString>(item);
        if (text.isEmpty()) continue;
        PrintOp op;
        op.kind = PrintOp::Kind::Text;
        op.x = x;
        op.y = CurrentY;
        op.text = text;
        op.font = Font;
        op.width = target_.textWidth(text, Font);
        op.height = height;
        p.ops.push_back(op);
        x += op.width;
    }
    CurrentX = 0;
    CurrentY += height;
}

void Printer::Line(double x1, double y1, double x2, double y2) {
    PrintOp op;
    op.kind = PrintOp::Kind::Line;
    op.x = x1;
    op.y = y1;
    op.x2 = x2;
    op.y2 = y2;
    op.drawWidth = std::max(1, DrawWidth);
    page().ops.push_back(op);
    CurrentX = x2;
    CurrentY = y2;
}

void Printer::PaintPicture(const QImage& image, double x, double y) {
    // Returning before page() keeps a null image from starting a document.
    if (image.isNull()) return;
    PrintOp op;
    op.kind = PrintOp::Kind::Picture;
    op.x = x;
    op.y = y;
    op.width = image.width() * kTwipsPerPicturePixel;
    op.height = image.height() * kTwipsPerPicturePixel;
    op.image = image;
    page().ops.push_back(op);
}

void Printer::NewPage() {
    // Starts the document if need be, so NewPage as the first call leaves an empty first page
    // ahead of the new one.
    page();
    doc_.pages.emplace_back();
    CurrentX = 0;
    CurrentY = 0;
}

bool Printer::EndDoc() {
    PrintDocument doc;
    if (started_) doc = std::move(doc_);
    else doc.orientation = orientation_;
    // A new page on which nothing was drawn before the end prints no blank page.
    while (doc.pages.size() > 1 && doc.pages.back().ops.empty()) doc.pages.pop_back();
    // The state is reset before output runs, so a PrintError thrown there still leaves the printer
    // ready for a new document.
    doc_ = PrintDocument{};
    started_ = false;
    CurrentX = 0;
    CurrentY = 0;
    return target_.output(doc);
}

}  // namespace kesta::print
