// The report preview on real documents: a report of many records shows its first page before
// the others are laid out, the pages laid out one by one are the pages of the whole layout, the
// preview's fit, zoom and page controls on a landscape report, and a print to a PDF file of
// many pages with the progress dialog, whose stop leaves no file behind.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <gtest/gtest.h>

#include "platform/report/report_render.h"
#include "records/report_definitions.h"
#include "records/report_print.h"
#include "session/progress_dialog.h"
#include "ui/pdf_probe.h"
#include "ui/records/record_printing_fixture.h"

using namespace kesta;

namespace {

// Everything a laid-out page holds, item by item.
std::string describe(const report::Page& page) {
    std::string out;
    // Items go in the order the page holds them, so two pages that place the same items in a
    // different order compare as different.
    for (const report::PlacedItem& i : page.items) {
        // Enums are written as their numbers and sizes with six decimals, which makes each item
        // one line of text and lets a failed EXPECT_EQ show which item differs.
        out += std::to_string(static_cast<int>(i.kind)) + "," + std::to_string(static_cast<int>(i.section)) + "," +
               std::to_string(i.x) + "," + std::to_string(i.y) + "," + std::to_string(i.w) + "," +
               std::to_string(i.h) + "," + i.text + "," + std::to_string(i.lineHeight) + "," +
               std::to_string(i.font.points) + (i.font.bold ? "b" : "") + "," +
               std::to_string(static_cast<int>(i.align));
        // The broken lines are added after the whole text, so a page that wraps the same text at
        // another place is told apart too.
        for (const std::string& l : i.lines) out += "," + l;
        out += "\n";
    }
    return out;
}

// Fixture of the preview tests: its helpers put rows in the test database, and the reports opened
// afterwards through the data environment read those rows. Records therefore have to be added
// before a report or a preview is opened.
class ReportPreviewTest : public test::RecordPrintingShellTest {
protected:
    // K9 records 1..count, one page each in the report.
    void addK9(int count) {
        // One transaction takes in all the rows, which matters for the tests that add thousands.
        db().beginTrans();
        auto rs = db().openRecordset("K9倾斜档");
        for (int i = 1; i <= count; ++i) {
            rs->addNew();
            rs->setValue("序号", i);
            // The prefix "K9-" is searched for on laid-out pages by the tests below; change it
            // only together with them.
            rs->setValue("编号", "K9-" + std::to_string(i));
            rs->setValue("耐张段起始杆号", "N" + std::to_string(i));
            rs->update();
        }
        // The recordset is let go before the commit, so none is left open on the table when the
        // transaction ends. addSpans gets the same from its inner block.
        rs.reset();
        db().commitTrans();
    }

    // Spans G1 ... G<count> in the work table 档距.
    void addSpans(int count) {
        db().beginTrans();
        {
            auto rs = db().openRecordset("档距");
            for (int i = 1; i <= count; ++i) {
                rs->addNew();
                // The leading "G" is what the row count on page 1 goes by in the big-report test.
                rs->setValue("杆号", "G" + std::to_string(i));
                rs->setValue("档距(m)", "350");
                rs->update();
            }
        }
        db().commitTrans();
    }

    std::unique_ptr<report::PagedReport> k9Pages() {
        // The report comes back with its pages counted but none laid out; page(i) or painting a
        // preview does that.
        return records::openReport(records::dataEnvironment(*state), "ReportK9", report::Orientation::Landscape,
                                   "2026年12月15日");
    }

    // Both lookups go by object name and use the child at once, so renaming the label or an action
    // in the preview means changing the names here.
    static QString label(report::ReportPreview& p) { return p.findChild<QLabel*>("PageLabel")->text(); }
    static QAction* action(report::ReportPreview& p, const char* name) { return p.findChild<QAction*>(name); }
};

// The preview is modal, so the test looks at it from inside a handler, keeps what it saw in a
// struct and checks the struct once the click has returned.
TEST_F(ReportPreviewTest, AReportOfManyRecordsShowsItsFirstPageBeforeLayingOutTheRest) {
    addK9(400);
    records::RecordBookWindow* book = open("K9");
    ASSERT_TRUE(book);
    struct Seen {
        // The starting values are ones that the checks reject, so a preview that did not open
        // fails the test instead of passing it unseen.
        int pages = -1, laidOutAtFirst = -1, laidOutAfterNext = -1;
        bool firstLaidOut = false, secondLaidOut = false;
        QString label;
    } seen;
    // The handler has to be in place before the click on "print1", because that call does not come
    // back until the preview is closed.
    test::onModal([&seen](QWidget* w) {
        auto* preview = dynamic_cast<report::ReportPreview*>(w);
        if (!preview) return;
        // Grabbing the window paints it, and painting is what makes the preview lay out the page
        // it shows. Without this the count of laid-out pages would not yet tell anything.
        const QImage shown = preview->grab().toImage();
        seen.pages = preview->report().pageCount();
        seen.laidOutAtFirst = preview->report().laidOutCount();
        seen.firstLaidOut = preview->report().isLaidOut(0);
        seen.label = label(*preview);
        action(*preview, "NextPageAction")->trigger();
        preview->grab();
        seen.laidOutAfterNext = preview->report().laidOutCount();
        seen.secondLaidOut = preview->report().isLaidOut(1);
        // Closing the preview here ends the modal loop and lets Toolbar_ButtonClick return.
        preview->reject();
    });
    book->Toolbar_ButtonClick("print1");
    EXPECT_EQ(seen.pages, 400);  // every record on a page of its own, counted before any is laid out
    EXPECT_EQ(seen.laidOutAtFirst, 1);
    EXPECT_TRUE(seen.firstLaidOut);
    EXPECT_EQ(seen.label, "第 1 页 / 共 400 页");
    EXPECT_EQ(seen.laidOutAfterNext, 2);
    EXPECT_TRUE(seen.secondLaidOut);
    EXPECT_TRUE(dialogs->messages.empty());
}

TEST_F(ReportPreviewTest, PagesLaidOutOneByOneInAnyOrderAreThePagesOfTheWholeLayout) {
    addK9(5);
    // The whole layout is the reference: all pages made in one go, against which the pages made
    // singly are compared as text.
    const report::PageModel whole = records::prepareReport(records::dataEnvironment(*state), "ReportK9",
                                                           report::Orientation::Landscape, "2026年12月15日");
    ASSERT_EQ(whole.pages.size(), 5u);
    std::unique_ptr<report::PagedReport> pages = k9Pages();
    ASSERT_EQ(pages->pageCount(), 5);
    EXPECT_EQ(pages->laidOutCount(), 0);
    // The order jumps back and forth and starts with the last page, so a page that relied on the
    // one before it being laid out first would differ.
    for (int i : {4, 1, 3, 0, 2}) EXPECT_EQ(describe(pages->page(i)), describe(whole.pages[i])) << i;
    // Released and laid out again: the same page.
    pages->release(3);
    EXPECT_FALSE(pages->isLaidOut(3));
    EXPECT_EQ(describe(pages->page(3)), describe(whole.pages[3]));
    // Guards the comparisons above against two equally empty descriptions.
    EXPECT_NE(describe(whole.pages[0]).find("K9-1"), std::string::npos);
    // The footer carries the total, so a page laid out alone has to know the number of pages
    // beforehand.
    EXPECT_NE(whole.pages[4].sectionText(report::SectionKind::PageFooter).find("第 5 / 5 页"), std::string::npos);
}

TEST_F(ReportPreviewTest, APreviewOfABigReportShowsPageOneHavingReadOnlyTheRowsItShows) {
    // 3,000 K9 records, a page each; 2,000 spans of the work table 档距, some fifty to a page.
    addK9(3000);
    addSpans(2000);
    struct Case {
        const char* report;
        const char* command;
        report::Orientation orientation;
        // A count of -1 means that the number is not fixed here and is only compared with the
        // whole layout.
        int pages;
    };
    for (const Case& c : {Case{"ReportK9", "K9倾斜档_分组", report::Orientation::Landscape, 3000},
                          Case{"Report档距", "档距", report::Orientation::Portrait, -1}}) {
        SCOPED_TRACE(c.report);
        records::DataEnv& env = records::dataEnvironment(*state);
        report::PageSetup setup;
        setup.orientation = c.orientation;
        setup.dateText = "2026年12月15日";
        // The reference layout goes first. The report for the preview is opened after it, and the
        // row counter is taken from the recordset as it stands after that opening.
        const report::PageModel whole = report::layoutReport(*records::findReport(c.report), env.reopen(c.command), setup);
        report::ReportPreview preview(records::openReport(env, c.report, c.orientation, setup.dateText));
        const records::CommandRows& rows = env.recordset(c.command).rows();
        EXPECT_EQ(rows.rowsRead(), 0u);  // counting the pages looks up no row (one pass reads the bound fields)
        // Showing and grabbing paints page 1, and only from here on are rows expected to be looked
        // up.
        preview.show();
        preview.grab();
        // The rows of page 1 only, each once; the page count is the whole layout's.
        const auto& firstItems = whole.pages[0].items;
        // Counts the rows on page 1 by their one recognisable text: rfind(..., 0) == 0 asks
        // whether the text starts with "K9-" or "G". Only the detail section counts, so headings
        // do not add to the number.
        const auto onFirst = static_cast<std::size_t>(std::count_if(firstItems.begin(), firstItems.end(), [](const auto& i) {
            return i.section == report::SectionKind::Detail && (i.text.rfind("K9-", 0) == 0 || i.text.rfind("G", 0) == 0);
        }));
        // Without a row found on the page, the equality below could hold as 0 == 0.
        EXPECT_GT(onFirst, 0u);
        EXPECT_EQ(rows.rowsRead(), onFirst);
        EXPECT_LT(rows.rowsRead(), rows.rowCount());
        EXPECT_EQ(preview.report().pageCount(), static_cast<int>(whole.pages.size()));
        if (c.pages > 0) EXPECT_EQ(preview.report().pageCount(), c.pages);
        EXPECT_EQ(label(preview), QStringLiteral("第 1 页 / 共 %1 页").arg(whole.pages.size()));
        EXPECT_EQ(describe(preview.report().page(0)), describe(whole.pages[0]));
        // The last page reads its own rows only, and shows what the whole layout shows there.
        action(preview, "NextPageAction")->trigger();
        // Jumps from the start to the end without painting the pages between, so their rows should
        // stay unread.
        preview.showPage(preview.report().pageCount() - 1);
        preview.grab();
        EXPECT_EQ(describe(preview.report().page(preview.report().pageCount() - 1)), describe(whole.pages.back()));
        // The limit is 299 rows for the 3,000 records and 199 for the 2,000 spans. At some fifty
        // spans a page, the first, second and last page together come to about 150.
        EXPECT_LT(rows.rowsRead(), rows.rowCount() / 10);
        preview.close();
    }
}

TEST_F(ReportPreviewTest, PagesReadAsTheyAreShownAreThePagesOfTheRowsReadAtOnce) {
    // Records stored out of their order, two sharing a 序号, observed by two methods; towers and
    // poles; spans over several pages.
    db().beginTrans();
    {
        auto k9 = db().openRecordset("K9倾斜档");
        // Counting down stores the rows in reverse, so a report that took them in stored order
        // would not match one that sorts them.
        for (int i = 60; i >= 1; --i) {
            k9->addNew();
            // Multiples of 7 take the number before them: records 7 and 6 both get 6, records 56
            // and 55 both get 55. Such ties show whether both ways of reading put equal numbers in
            // the same order.
            k9->setValue("序号", i % 7 == 0 ? i - 1 : i);
            k9->setValue("编号", "K9-" + std::to_string(i));
            // Multiples of 3 get the second method, 20 of the 60 records, so the two methods are
            // mixed throughout the table.
            k9->setValue("观测方法", i % 3 ? "异长法" : "平视法");
            k9->update();
        }
        auto i1 = db().openRecordset("I1杆塔重心");
        for (int i = 1; i <= 240; ++i) {
            i1->addNew();
            // The numbers run from 240 down to 1 while the rows are stored, again against the
            // order.
            i1->setValue("序号", 241 - i);
            i1->setValue("编号", "I1-" + std::to_string(i));
            // Every fourth row gets the other form, 60 of 240, leaving 180 of the first.
            i1->setValue("杆塔形式", i % 4 ? "自立塔、拉猫塔" : "拉V塔");
            i1->update();
        }
    }
    db().commitTrans();
    addSpans(300);
    struct Case {
        const char* report;
        const char* command;
        report::Orientation orientation;
    };
    for (const Case& c : {Case{"ReportK9", "K9倾斜档_分组", report::Orientation::Landscape},
                          Case{"ReportK9", "K9倾斜档_分组", report::Orientation::Portrait},
                          Case{"ReportI1_1", "I1塔重心_分组", report::Orientation::Landscape},
                          Case{"ReportI1_2", "I1杆重心_分组", report::Orientation::Portrait},
                          Case{"Report档距", "档距", report::Orientation::Portrait}}) {
        SCOPED_TRACE(c.report);
        records::DataEnv& env = records::dataEnvironment(*state);
        report::PageSetup setup;
        setup.orientation = c.orientation;
        setup.dateText = "2026年12月15日";
        const report::ReportData& all = env.reopen(c.command);
        const report::PageModel whole = report::layoutReport(*records::findReport(c.report), all, setup);
        // Kept as a plain number before the report is opened, so the later check does not depend
        // on what the reference holds by then.
        const std::size_t allRows = all.rowCount();
        std::unique_ptr<report::PagedReport> pages =
            records::openReport(env, c.report, c.orientation, "2026年12月15日");
        const records::CommandRows& rows = env.recordset(c.command).rows();
        ASSERT_EQ(pages->pageCount(), static_cast<int>(whole.pages.size()));
        // With two pages or fewer, the backward pass in steps of two would skip next to nothing.
        ASSERT_GT(pages->pageCount(), 2);
        // In order each row is read once; backwards and skipping, each page as it stands.
        for (int i = 0; i < pages->pageCount(); ++i) {
            EXPECT_EQ(describe(pages->page(i)), describe(whole.pages[i])) << i;
            // The page is dropped once compared, so the backward pass below has to lay out anew
            // each page it visits.
            pages->release(i);
        }
        // Equality shows both that no row was left out and that none was looked up twice, although
        // pages were released in between.
        EXPECT_EQ(rows.rowsRead(), rows.rowCount());
        EXPECT_EQ(rows.rowCount(), allRows);
        // Of five pages this visits 4, 2 and 0, so a page is built right after one that does not
        // adjoin it.
        for (int i = pages->pageCount() - 1; i >= 0; i -= 2) EXPECT_EQ(describe(pages->page(i)), describe(whole.pages[i])) << i;
    }
}

TEST_F(ReportPreviewTest, PagesOfBandsThatGrewAreCountedAndLaidOutAsTheWholeLayoutGivesThem) {
    // K9 records stored against their order, observed by two methods; every third with texts
    // that take more lines than their boxes at the least size (a 编号 of 14 ideographs, tower
    // numbers of 30), so that its band grows and the bands after it move down the pages.
    db().beginTrans();
    {
        auto k9 = db().openRecordset("K9倾斜档");
        for (int i = 40; i >= 1; --i) {
            k9->addNew();
            k9->setValue("序号", i);
            // Records 3, 6 ... 39 grow, 13 of the 40, so grown bands stand between plain ones.
            const bool grows = i % 3 == 0;
            const std::string n = std::to_string(i);
            // The number is padded to two digits, so record 3 ends in "03" and the text is 14
            // characters long for one-digit records as well.
            k9->setValue("编号", grows ? QString("北岭Ⅴ段东西南北甲乙丙丁%1").arg(i, 2, 10, QChar(u'0')).toStdString()
                                       : "K9-" + n);
            k9->setValue("观测方法", i % 2 ? "异长法" : "平视法");
            for (const char* f : {"耐张段起始杆号", "耐张段末端杆号", "T1(℃)"})
                k9->setValue(f, grows ? QString(30, QChar(u'段')).toStdString() : "N" + n);
            k9->update();
        }
    }
    db().commitTrans();
    for (report::Orientation o : {report::Orientation::Landscape, report::Orientation::Portrait}) {
        SCOPED_TRACE(static_cast<int>(o));
        records::DataEnv& env = records::dataEnvironment(*state);
        report::PageSetup setup;
        setup.orientation = o;
        setup.dateText = "2026年12月15日";
        const report::PageModel whole = report::layoutReport(*records::findReport("ReportK9"), env.reopen("K9倾斜档_分组"), setup);
        std::unique_ptr<report::PagedReport> pages = records::openReport(env, "ReportK9", o, "2026年12月15日");
        ASSERT_EQ(pages->pageCount(), static_cast<int>(whole.pages.size()));
        int grown = 0;
        // Going backwards asks for the last page first: its bands must stand where the growth of
        // all earlier bands puts them, although no earlier page has been laid out.
        for (int i = pages->pageCount() - 1; i >= 0; --i) {
            EXPECT_EQ(describe(pages->page(i)), describe(whole.pages[i])) << i;
            // Counts wrapped texts whose lines together stand taller than 240, the sign of a band
            // that grew. Two lines of 160 make 320 and count; two lines of 120 do not.
            for (const report::PlacedItem& item : whole.pages[i].items)
                if (item.section == report::SectionKind::Detail && item.lines.size() > 1 &&
                    static_cast<int>(item.lines.size()) * item.lineHeight > 240)
                    ++grown;
        }
        // If nothing had grown, the comparisons would only repeat those of plain bands.
        EXPECT_GT(grown, 0);
    }
}

TEST_F(ReportPreviewTest, RowsGoneSinceTheCommandOpenedFailThePdfAndCloseThePreview) {
    addK9(8);
    const QString target = dir.filePath("k9.pdf");
    {
        std::unique_ptr<report::PagedReport> pages = k9Pages();
        pages->page(0);  // laid out while the rows were there
        db().deleteAllRows("K9倾斜档");
        QString error;
        // The print needs the rows of the pages not yet laid out. Having page 0 ready from before
        // does not save it: the whole print fails and reports why.
        EXPECT_EQ(report::writePdf(*pages, target, {}, &error), report::PaintResult::Failed);
        EXPECT_TRUE(error.contains(QStringLiteral("已被删除"))) << error.toStdString();
        EXPECT_FALSE(QFile::exists(target));
    }
    // The table was emptied above, so it is filled again to let the preview open on rows that
    // exist.
    addK9(8);
    report::ReportPreview preview(k9Pages());
    // Deleted after the pages were counted and before anything is painted, so the first paint is
    // what meets the missing rows.
    db().deleteAllRows("K9倾斜档");
    preview.show();
    preview.grab();
    // Lets queued events run, so that what the failed paint leaves for the event loop has happened
    // before the checks.
    QApplication::processEvents();
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::Critical);
    EXPECT_EQ(dialogs->messages[0].title, preview.windowTitle());
    EXPECT_TRUE(dialogs->messages[0].text.contains(QStringLiteral("已被删除")));
    EXPECT_FALSE(preview.isVisible());
}

TEST_F(ReportPreviewTest, FitZoomAndPagesOfALandscapeReport) {
    addK9(3);
    report::ReportPreview preview(k9Pages());
    preview.resize(900, 700);
    preview.show();
    QApplication::processEvents();
    auto* scroll = preview.findChild<QScrollArea*>("PreviewPages");
    QWidget* page = preview.findChild<QWidget*>("PreviewPage");
    ASSERT_TRUE(scroll && page);
    QWidget* viewport = scroll->viewport();
    EXPECT_TRUE(preview.windowFlags() & Qt::WindowMaximizeButtonHint);
    // The tools in order, the print button first at the top left.
    QStringList texts;
    // Separators and entries without a text, such as the page label's, are passed over; the order
    // of the rest is part of the check.
    for (QAction* a : preview.findChild<QToolBar*>("PreviewToolbar")->actions())
        if (!a->isSeparator() && !a->text().isEmpty()) texts << a->text();
    EXPECT_EQ(texts, (QStringList{"打印", "适合宽度", "整页", "放大", "缩小", "上一页", "下一页"}));

    // Run after each change of size or fit. It handles pending events first, since the page takes
    // its new geometry only when the layout has run, and it judges by the fit then in force.
    auto check = [&](const char* what) {
        SCOPED_TRACE(what);
        QApplication::processEvents();
        const QRect shown = page->geometry();
        const QRect room = viewport->rect();
        // Nothing of the page lies beyond the window across, and it fills the width.
        EXPECT_LE(shown.width(), room.width());
        if (preview.fit() == report::ReportPreview::Fit::Width) EXPECT_GE(shown.width(), room.width() - 2);
        if (preview.fit() == report::ReportPreview::Fit::Page) {
            EXPECT_LE(shown.height(), room.height());
            // Only the tighter side has to fill the window; the other may leave room because the
            // page keeps its proportions.
            EXPECT_TRUE(shown.width() >= room.width() - 2 || shown.height() >= room.height() - 2);
        }
        // Centred where it is smaller than the window.
        if (shown.width() < room.width() - 2) EXPECT_NEAR(shown.center().x(), room.center().x(), 1);
        if (shown.height() < room.height() - 2) EXPECT_NEAR(shown.center().y(), room.center().y(), 1);
        // Drawn to the scale the page is shown at: 16838 × 11906 twips plus 12 px all round.
        EXPECT_NEAR(shown.width(), 16838 * preview.scale() + 24, 1);
        EXPECT_NEAR(shown.height(), 11906 * preview.scale() + 24, 1);
    };
    EXPECT_EQ(preview.fit(), report::ReportPreview::Fit::Width);  // how it opens
    EXPECT_TRUE(action(preview, "FitWidthAction")->isChecked());
    check("fit width, 900 × 700");
    const double narrow = preview.scale();

    preview.resize(1600, 1000);
    check("fit width, grown");
    // The window grows by 1600 / 900, about 1.78; the bound of 1.6 only asks that the page grew
    // nearly along with it.
    EXPECT_GT(preview.scale(), narrow * 1.6);

    action(preview, "FitPageAction")->trigger();
    EXPECT_EQ(preview.fit(), report::ReportPreview::Fit::Page);
    EXPECT_FALSE(action(preview, "FitWidthAction")->isChecked());
    check("whole page, grown");
    preview.resize(900, 700);
    check("whole page, back at 900 × 700");

    // The scale of the whole-page fit is the base from which the zoom steps are reckoned.
    const double whole = preview.scale();
    action(preview, "ZoomInAction")->trigger();
    EXPECT_EQ(preview.fit(), report::ReportPreview::Fit::None);
    EXPECT_FALSE(action(preview, "FitPageAction")->isChecked());
    EXPECT_NEAR(preview.scale(), whole * 1.25, 1e-12);
    action(preview, "ZoomOutAction")->trigger();
    action(preview, "ZoomOutAction")->trigger();
    // One step in and two out: whole × 1.25 / 1.25 / 1.25, which leaves one step below the fit.
    EXPECT_NEAR(preview.scale(), whole / 1.25, 1e-12);
    preview.resize(1200, 900);  // a zoom of its own stays when the window changes
    EXPECT_NEAR(preview.scale(), whole / 1.25, 1e-12);
    check("zoomed out");
    // Forty steps of 1.25 go far past the limit from any scale used here, so the cap is certain to
    // be reached.
    for (int i = 0; i < 40; ++i) action(preview, "ZoomInAction")->trigger();
    // At 96 pixels and 1440 twips an inch, 100 % is 1/15 pixel per twip, so four times that is
    // 4/15.
    EXPECT_NEAR(preview.scale(), 4.0 / 15.0, 1e-12);  // 400 % at most
    EXPECT_FALSE(action(preview, "ZoomInAction")->isEnabled());
    QApplication::processEvents();
    EXPECT_GT(page->width(), viewport->width());  // larger than the window: scrolled, not cut
    EXPECT_TRUE(scroll->horizontalScrollBar()->isVisible());

    struct Step {
        const char* press;
        const char* label;
        // Whether the two page actions are enabled after the press; at either end of the report
        // one of them is off.
        bool previous, next;
    };
    EXPECT_EQ(label(preview), "第 1 页 / 共 3 页");
    EXPECT_FALSE(action(preview, "PreviousPageAction")->isEnabled());
    for (const Step& s : {Step{"NextPageAction", "第 2 页 / 共 3 页", true, true},
                          Step{"NextPageAction", "第 3 页 / 共 3 页", true, false},
                          Step{"PreviousPageAction", "第 2 页 / 共 3 页", true, true},
                          Step{"PreviousPageAction", "第 1 页 / 共 3 页", false, true}}) {
        action(preview, s.press)->trigger();
        EXPECT_EQ(label(preview), s.label);
        EXPECT_EQ(action(preview, "PreviousPageAction")->isEnabled(), s.previous) << s.label;
        EXPECT_EQ(action(preview, "NextPageAction")->isEnabled(), s.next) << s.label;
    }
    // A number past the end goes to the last page, which is index 2 as pages count from 0 here
    // while the label counts from 1.
    preview.showPage(99);
    EXPECT_EQ(preview.currentPage(), 2);
    preview.close();
}

TEST_F(ReportPreviewTest, APortraitPageAtTheWindowsWidthScrollsDownOnly) {
    for (int i = 1; i <= 3; ++i) addRecord("C1方坑", i, "C1-" + std::to_string(i));
    report::ReportPreview preview(records::openReport(records::dataEnvironment(*state), "ReportC1",
                                                      report::Orientation::Portrait, "2026年12月15日"));
    // At both sizes a portrait A4 page as wide as the window is taller than it: about 1,260 px
    // against 700, and about 1,970 against 1,000. Hence the vertical scroll bar, whose width the
    // page must also leave free.
    for (const QSize size : {QSize(900, 700), QSize(1400, 1000)}) {
        preview.resize(size);
        preview.show();
        QApplication::processEvents();
        auto* scroll = preview.findChild<QScrollArea*>("PreviewPages");
        QWidget* page = preview.findChild<QWidget*>("PreviewPage");
        EXPECT_TRUE(scroll->verticalScrollBar()->isVisible()) << size.width();
        EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible()) << size.width();
        EXPECT_LE(page->width(), scroll->viewport()->width());
        EXPECT_GE(page->width(), scroll->viewport()->width() - 3);
    }
}

TEST_F(ReportPreviewTest, AStoppedPdfLeavesNoFileAndAFinishedOneHoldsEveryPage) {
    // The count is tied to records::FewPages so that the print stays long enough for the progress
    // dialog if that constant changes.
    addK9(records::FewPages + 7);
    const int pages = records::FewPages + 7;
    const QString target = dir.filePath("连续倾斜.pdf");
    // This is a reference to the program's one printer, so the file name set here holds for all
    // three prints of the test.
    QPrinter& printer = records::programPrinter();
    printer.setOutputFileName(target);
    auto filesBeside = [&] {
        // Hidden files are listed too, so a partly written file left beside the target under the
        // same beginning of its name would be found.
        return QDir(dir.path()).entryList({"连续倾斜*"}, QDir::Files | QDir::Hidden);
    };
    struct Case {
        const char* name;
        QByteArray before;  // the file that was there ("" for none)
    };
    for (const Case& c : {Case{"no file before", ""}, Case{"an older file", "an older PDF"}}) {
        SCOPED_TRACE(c.name);
        QFile::remove(target);
        if (!c.before.isEmpty()) {
            QFile f(target);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.before);
        }
        int maximum = -1;
        // Queued before the print starts and run when the print first handles events, with the
        // dialog open. If no dialog is there, maximum stays -1 and the check on it fails.
        QTimer::singleShot(0, [&maximum] {
            if (ProgressDialog* d = ProgressDialog::current()) {
                maximum = d->bar()->maximum();
                d->findChild<QPushButton*>("Cmd_停止")->click();
            }
        });
        std::unique_ptr<report::PagedReport> report = k9Pages();
        // The call returns only after the stop was pressed, so the checks below see the folder as
        // the print left it.
        EXPECT_EQ(records::printReportPages(nullptr, *report, &printer), report::PaintResult::Stopped);
        EXPECT_EQ(maximum, pages);  // the dialog counted the pages of all
        EXPECT_EQ(ProgressDialog::current(), nullptr);
        EXPECT_TRUE(dialogs->messages.empty());
        if (c.before.isEmpty()) {
            EXPECT_TRUE(filesBeside().isEmpty()) << filesBeside().join(",").toStdString();
        } else {
            EXPECT_EQ(filesBeside(), QStringList{"连续倾斜.pdf"});
            QFile f(target);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            // The older file must be there byte for byte: a stopped print may not have touched it,
            // not even by opening it for writing.
            EXPECT_EQ(f.readAll(), c.before);
        }
    }

    // Not stopped: the file holds every page, the dialog went up to the last and closed.
    int shownMaximum = -1, lastValue = -1;
    QTimer::singleShot(0, [&] {
        if (ProgressDialog* d = ProgressDialog::current()) {
            shownMaximum = d->bar()->maximum();
            // Follows the bar to its end, since the dialog is gone once the print returns. The
            // variable outlives the dialog, which makes the captured reference valid for as long
            // as the signal can come.
            QObject::connect(d->bar(), &QProgressBar::valueChanged, [&lastValue](int v) { lastValue = v; });
        }
    });
    std::unique_ptr<report::PagedReport> report = k9Pages();
    EXPECT_EQ(records::printReportPages(nullptr, *report, &printer), report::PaintResult::Done);
    EXPECT_EQ(shownMaximum, pages);
    EXPECT_EQ(lastValue, pages);
    EXPECT_EQ(ProgressDialog::current(), nullptr);
    EXPECT_EQ(report->laidOutCount(), 0);  // the print kept no page it laid out
    // Counted from the written file itself, not from what the print reported.
    EXPECT_EQ(test::pdfPageCount(target), pages);
    EXPECT_EQ(filesBeside(), QStringList{"连续倾斜.pdf"});
    EXPECT_TRUE(dialogs->messages.empty());
}

}  // namespace
