// The printer object: texts at character columns and the line they end, lines and the print
// position, pictures at their natural size, pages, the fit to the page, and the Qt targets
// (a PDF file written end to end, the preview).
#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <map>

#include "platform/print/printer.h"
#include "platform/print/printer_targets.h"
#include "ui/pdf_probe.h"

using namespace kesta::print;

namespace {

// Returns the single operation of a target that must hold one document with one page. Call it
// after EndDoc, with a test that draws exactly one thing; any extra operation fails the count
// here. The reference points into the target, so the target has to outlive it.
const PrintOp& onlyOp(const RecordingTarget& t) {
    EXPECT_EQ(t.documents.size(), 1u);
    EXPECT_EQ(t.documents[0].pages.size(), 1u);
    EXPECT_EQ(t.documents[0].pages[0].ops.size(), 1u);
    return t.documents[0].pages[0].ops[0];
}

}  // namespace

TEST(PrinterObject, TextsAtColumnsEndTheLine) {
    RecordingTarget target(100, 240);
    Printer printer(target);
    // A start away from the left edge shows that the first text goes to the current position. It
    // ends at 800, short of column 12, so the tab can move forward on the same line.
    printer.CurrentX = 700;
    printer.CurrentY = 300;
    printer.Print({QString("起"), Tab{12}, QString("名称"), Tab{45}, QString("值"), QString("尾"),
                   Tab{66}, QString()});
    // The end of a Print call returns to the left edge and goes down one line height, 300 + 240 =
    // 540, even though its last item is an empty text.
    EXPECT_EQ(printer.CurrentX, 0);
    EXPECT_EQ(printer.CurrentY, 540);
    printer.Print({QString("下一行")});
    ASSERT_TRUE(printer.EndDoc());
    ASSERT_EQ(target.documents.size(), 1u);
    const auto& ops = target.documents[0].pages.at(0).ops;
    struct Expected {
        QString text;
        double x, y;
    };
    // Columns count from 1, so Tab 12 lands at (12 - 1) * 100 = 1100 and Tab 45 at 4400. A text
    // without a tab follows straight on: the one character at 4400 takes one column, which puts
    // the next at 4500.
    const Expected expected[] = {
        {"起", 700, 300},  {"名称", 1100, 300}, {"值", 4400, 300},
        {"尾", 4500, 300}, {"下一行", 0, 540},  // an empty text draws nothing
    };
    // Fatal on a mismatch, because the loop below uses the index of each recorded operation to
    // read the expected table.
    ASSERT_EQ(ops.size(), std::size(expected));
    for (std::size_t i = 0; i < ops.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ops[i].kind, PrintOp::Kind::Text);
        EXPECT_EQ(ops[i].text, expected[i].text);
        EXPECT_EQ(ops[i].x, expected[i].x);
        EXPECT_EQ(ops[i].y, expected[i].y);
        EXPECT_EQ(ops[i].height, 240);
    }
}

TEST(PrinterObject, LineMovesThePrintPositionToItsEnd) {
    RecordingTarget target;
    Printer printer(target);
    printer.DrawWidth = 6;
    // The two ends differ in both coordinates, so a position left at the start, or moved in only
    // one direction, would show.
    printer.Line(1000, 600, 14000, 650);
    EXPECT_EQ(printer.CurrentX, 14000);
    EXPECT_EQ(printer.CurrentY, 650);
    printer.EndDoc();
    const PrintOp& op = onlyOp(target);
    EXPECT_EQ(op.kind, PrintOp::Kind::Line);
    EXPECT_EQ(op.x, 1000);
    EXPECT_EQ(op.y, 600);
    EXPECT_EQ(op.x2, 14000);
    EXPECT_EQ(op.y2, 650);
    EXPECT_EQ(op.drawWidth, 6);
}

TEST(PrinterObject, PictureAtItsNaturalSizeAndNullPictureDrawsNothing) {
    RecordingTarget target;
    Printer printer(target);
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    // The null picture comes first, so if it recorded anything onlyOp would find two operations
    // instead of one.
    printer.PaintPicture(QImage(), 0, 0);
    printer.PaintPicture(image, 1000, 800);
    printer.EndDoc();
    const PrintOp& op = onlyOp(target);
    EXPECT_EQ(op.kind, PrintOp::Kind::Picture);
    EXPECT_EQ(op.x, 1000);
    EXPECT_EQ(op.y, 800);
    // A pixel counts as 15 units: 40 by 20 pixels become 600 by 300. The image itself keeps its
    // pixel size; only the drawn extent is scaled.
    EXPECT_EQ(op.width, 600);
    EXPECT_EQ(op.height, 300);
    EXPECT_EQ(op.image.size(), image.size());
}

// A new page becomes part of the document only once something is drawn on it or on a page after
// it. Hence 1,1,0,0 gives one page with two texts, while 1,0,0,1 keeps the empty page in the
// middle.
TEST(PrinterObject, PagesAndTheEndOfTheDocument) {
    struct Case {
        const char* name;
        std::vector<int> script;  // 1 = a text, 0 = a new page
        std::vector<std::size_t> opsPerPage;
    };
    const Case cases[] = {
        {"one page", {1, 1}, {2}},
        {"new page then text", {1, 0, 1}, {1, 1}},
        {"new page right before the end prints no blank page", {1, 0}, {1}},
        {"two new pages at the end", {1, 1, 0, 0}, {2}},
        {"blank page between texts stays", {1, 0, 0, 1}, {1, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingTarget target;
        Printer printer(target);
        printer.setOrientation(Orientation::Landscape);
        for (int s : c.script) {
            if (s == 0) {
                // Set by hand so that the return to 0 is visible for every new page; on the second
                // of two in a row the position would already be 0.
                printer.CurrentY = 500;
                printer.NewPage();
                EXPECT_EQ(printer.CurrentY, 0);
            } else {
                printer.Print({QString("x")});
            }
        }
        printer.EndDoc();
        ASSERT_EQ(target.documents.size(), 1u);
        const PrintDocument& doc = target.documents[0];
        EXPECT_EQ(doc.orientation, Orientation::Landscape);
        // Fatal, since the loop below indexes the expected counts by the document's pages.
        ASSERT_EQ(doc.pages.size(), c.opsPerPage.size());
        for (std::size_t i = 0; i < doc.pages.size(); ++i)
            EXPECT_EQ(doc.pages[i].ops.size(), c.opsPerPage[i]) << "page " << i;
    }
}

TEST(PrinterObject, ScaleSizesFollowTheOrientation) {
    // The page size is given upright; landscape swaps its width and height.
    RecordingTarget target(100, 240, QSizeF(11000, 16000));
    Printer printer(target);
    EXPECT_EQ(printer.ScaleWidth(), 11000);
    EXPECT_EQ(printer.ScaleHeight(), 16000);
    printer.setOrientation(Orientation::Landscape);
    EXPECT_EQ(printer.ScaleWidth(), 16000);
    EXPECT_EQ(printer.ScaleHeight(), 11000);
}

// The scale is the smaller of page width over extent and page height over extent, and never above
// 1, so a small document is not enlarged. For 14000 by 32000 on 11000 by 16000 the ratios are
// about 0.79 and 0.5, and 0.5 is used.
TEST(PrinterObject, FitScaleShrinksWhatRunsOffThePage) {
    struct Case {
        const char* name;
        double right, bottom;  // extent of a line from the origin
        QSizeF page;
        double scale;
    };
    const Case cases[] = {
        {"fits", 10000, 10000, QSizeF(11000, 16000), 1.0},
        {"exactly the page", 11000, 16000, QSizeF(11000, 16000), 1.0},
        {"too wide", 14000, 10000, QSizeF(11000, 16000), 11000.0 / 14000.0},
        {"too high", 10000, 20000, QSizeF(11000, 16000), 16000.0 / 20000.0},
        {"both, height decides", 14000, 32000, QSizeF(11000, 16000), 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintDocument doc;
        // The line goes on the second page with the first left empty, so the extent has to be
        // taken over all pages and not just the first.
        doc.pages.resize(2);
        PrintOp line;
        line.kind = PrintOp::Kind::Line;
        line.x2 = c.right;
        line.y2 = c.bottom;
        doc.pages[1].ops.push_back(line);
        EXPECT_DOUBLE_EQ(fitScale(doc, c.page), c.scale);
    }
    // Texts and pictures count by their width and height.
    PrintDocument doc;
    doc.pages.resize(1);
    PrintOp text;
    text.x = 9900;
    text.y = 15900;
    text.width = 1100;
    text.height = 240;
    doc.pages[0].ops.push_back(text);
    // Position plus size in each direction: 9900 + 1100 = 11000 and 15900 + 240 = 16140.
    EXPECT_EQ(documentExtent(doc), QSizeF(11000, 16140));
}

TEST(PrinterObject, PdfWrittenEndToEnd) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("sheet.pdf");
    PdfTarget target(path);
    // The target measures the print font before anything is printed. Tabs and line ends are worked
    // out from these two values, so a zero would pile the texts on top of each other.
    EXPECT_GT(target.columnWidth(PrintFont{}), 0);
    EXPECT_GT(target.lineHeight(PrintFont{}), 0);
    Printer printer(target);
    printer.CurrentY = 300;
    printer.Print({Tab{12}, QString("记录表 Record")});
    printer.DrawWidth = 6;
    printer.Line(1000, 600, 14000, 600);
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::blue);
    printer.PaintPicture(image, 1000, 800);
    printer.NewPage();
    printer.Print({QString("第二页")});
    ASSERT_TRUE(printer.EndDoc());
    ASSERT_EQ(kesta::test::pdfPageCount(path), 2);
    // Each page is read separately, so a text that landed on the wrong page is noticed.
    const QString first = kesta::test::pdfText(path, 1);
    EXPECT_TRUE(kesta::test::pdfContains(first, "记录表 Record")) << first.toStdString();
    EXPECT_FALSE(kesta::test::pdfContains(first, "第二页"));
    EXPECT_TRUE(kesta::test::pdfContains(kesta::test::pdfText(path, 2), "第二页"));
    // Every text in the one print family, embedded in the file.
    const QString fonts = kesta::test::pdfFonts(path);
    // Font names inside a PDF carry no spaces, so they are taken out of the family name before the
    // search.
    EXPECT_TRUE(fonts.contains(QString(printFontFamily()).remove(' '), Qt::CaseInsensitive)) << fonts.toStdString();
}

// The preference order is WenQuanYi Micro Hei, Noto Sans CJK SC, Noto Serif CJK SC, then a family
// from the Chinese list, and last the given fallback. The order in which the system lists its
// families does not matter.
TEST(PrintFontFamily, TheInstalledCjkFamilyElseWhatTheSystemHas) {
    struct Case {
        const char* name;
        QStringList families, chinese;
        QString expected;
        std::map<QString, QString> otherNames = {};  // another name of a font, and the family listed
    };
    const Case cases[] = {
        {"all three", {"Noto Sans CJK SC", "WenQuanYi Micro Hei", "Noto Serif CJK SC"}, {"Noto Sans CJK SC"}, "WenQuanYi Micro Hei"},
        {"sans and serif", {"DejaVu Sans", "Noto Serif CJK SC", "Noto Sans CJK SC"}, {"Noto Sans CJK SC"}, "Noto Sans CJK SC"},
        {"serif only", {"DejaVu Sans", "Noto Serif CJK SC"}, {"Noto Serif CJK SC"}, "Noto Serif CJK SC"},
        {"another Chinese family", {"DejaVu Sans", "AR PL UMing CN"}, {"AR PL UMing CN"}, "AR PL UMing CN"},
        {"no Chinese family", {"DejaVu Sans"}, {}, "DejaVu Sans Mono"},
        {"no family at all", {}, {}, "DejaVu Sans Mono"},
        {"listed under its Chinese name", {"Noto Sans CJK SC", "文泉驿微米黑"}, {"Noto Sans CJK SC", "文泉驿微米黑"},
         "文泉驿微米黑", {{"WenQuanYi Micro Hei", "文泉驿微米黑"}}},
        {"the Noto family under another name", {"思源黑体", "DejaVu Sans"}, {"思源黑体"}, "思源黑体",
         {{"Noto Sans CJK SC", "思源黑体"}}},
    };
    for (const Case& c : cases) {
        // Stands in for the system's font lookup: it gives the family name as listed, or an empty
        // string when there is none. Other names are tried first, so asking for WenQuanYi Micro
        // Hei can find it under its Chinese name, ahead of a Noto family that is also there.
        auto listed = [&c](const QString& name) {
            if (auto it = c.otherNames.find(name); it != c.otherNames.end()) return it->second;
            for (const QString& f : c.families)
                if (f.compare(name, Qt::CaseInsensitive) == 0) return f;
            return QString();
        };
        EXPECT_EQ(pickPrintFontFamily(listed, c.chinese, "DejaVu Sans Mono"), c.expected) << c.name;
    }

    // This machine has the family that the package list installs; the measures come from it.
    EXPECT_EQ(printFontFamily(), "WenQuanYi Micro Hei");
    // The chosen name has to be a listed family; Qt would otherwise quietly substitute another
    // font and its measures.
    EXPECT_TRUE(QFontDatabase::families().contains(printFontFamily()));
}

TEST(PrinterObject, PdfThatCannotBeWrittenGivesItsCause) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The folder does not exist and nothing creates it, so the file cannot be opened.
    const QString path = dir.filePath("missing/sheet.pdf");
    PdfTarget target(path);
    Printer printer(target);
    // Outside the try block on purpose of the check: setting up the target and printing must not
    // throw, as the failure belongs to EndDoc.
    printer.Print({QString("x")});
    try {
        printer.EndDoc();
        FAIL() << "no failure";
    } catch (const PrintError& e) {
        EXPECT_TRUE(e.cause.contains(path)) << e.cause.toStdString();
    }
    EXPECT_FALSE(QFile::exists(path));
}

TEST(PrinterObject, PreviewShowsThePagesAndClosingDropsTheDocument) {
    PreviewTarget target;
    Printer printer(target);
    printer.Print({QString("一")});
    printer.NewPage();
    printer.Print({QString("二")});
    // Stays at -1 if the dialog holds no preview widget, which tells that case from a preview
    // without pages.
    int pages = -1;
    bool seen = false;
    // Closes the preview as soon as it is shown.
    std::function<void()> closePreview = [&] {
        QPrintPreviewDialog* dialog = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QPrintPreviewDialog*>(w); d && d->isVisible()) dialog = d;
        if (!dialog) {
            // The dialog is not up yet, so look again in 20 ms.
            QTimer::singleShot(20, closePreview);
            return;
        }
        seen = true;
        if (auto* w = dialog->findChild<QPrintPreviewWidget*>()) {
            // Lays the pages out again before they are counted, so the count does not depend on
            // whether the dialog has painted yet.
            w->updatePreview();
            pages = w->pageCount();
        }
        dialog->reject();
    };
    // Scheduled before EndDoc, which does not return until the preview is closed; the timer runs
    // inside the dialog's own event loop.
    QTimer::singleShot(0, closePreview);
    // False means the preview was closed without printing, unlike the true of a document that was
    // written. The flag checked next proves that a preview was really shown.
    EXPECT_FALSE(printer.EndDoc());
    EXPECT_TRUE(seen);
    EXPECT_EQ(pages, 2);
}
