// A page turn gives the focus to the control of the page now shown that the window declares for
// it, else to the page's first control of the tab order, never to a save or abandon button, in
// every window with pages (those it declares and those the skeleton finds in it), forward and
// back: the worked example of the window's help page is typed and clicked through as a user does
// it (its clicks turn the pages forward), then "上一步" is clicked back to the first page. A box
// that a turn gives the focus to has its text selected, so that typing replaces it.
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <set>

#include "ui/calc/framework/built_windows.h"
#include "ui/help/example_run.h"
#include "ui/help/help_page.h"
#include "ui/test_env.h"

namespace kesta::test {
namespace {

std::set<QWidget*> shownPages(calc::CalcWindow* w, const std::vector<QWidget*>& pages) {
    std::set<QWidget*> out;
    for (QWidget* p : pages)
        if (p->isVisibleTo(w)) out.insert(p);
    return out;
}

QString focusName(calc::CalcWindow* w) {
    QWidget* f = w->focusWidget();
    if (!f) return "<nothing>";
    for (QWidget* p = f; p && p != w; p = p->parentWidget())
        if (!p->objectName().isEmpty() && !p->objectName().startsWith("qt_")) return p->objectName();
    return "<unnamed>";
}

bool savesOrLeaves(QWidget* w) {
    return w && (w->objectName().startsWith("Cmd保存") || w->objectName().startsWith("Cmd放弃"));
}

// Every built window, with the pages it declares or the skeleton finds in it.
class PageTurnFocus : public BuiltWindowTest {
protected:
    // Checks the pages a click showed anew (a page turn): the focus stands where the turn gives
    // it (the page's declared control, else its first stop), never on a save or abandon button,
    // and a box that takes it has its text selected, so that typing replaces it. Whether a page
    // turned.
    bool turned(calc::CalcWindow* w, const std::vector<QWidget*>& pages, const std::set<QWidget*>& before,
                const std::string& what) {
        bool any = false;
        for (QWidget* p : shownPages(w, pages)) {
            if (before.count(p)) continue;
            any = true;
            EXPECT_FALSE(savesOrLeaves(w->focusWidget()))
                << what << ": " << p->objectName().toStdString() << " shown with the focus on "
                << focusName(w).toStdString() << ", which a Space presses";
            QWidget* to = w->pageTurnFocus(p);
            if (!to) continue;  // a page of results that Tab does not stop at, with no control named
            EXPECT_EQ(w->focusWidget(), to) << what << ": " << p->objectName().toStdString() << " shown with the focus on "
                                            << focusName(w).toStdString() << ", not on " << to->objectName().toStdString();
            if (auto* box = qobject_cast<QLineEdit*>(w->focusWidget()); box && !box->text().isEmpty())
                EXPECT_EQ(box->selectedText(), box->text()) << what << ": " << box->objectName().toStdString();
        }
        return any;
    }
};

TEST_P(PageTurnFocus, GoesToTheFirstControlOfTheNewPageForwardAndBack) {
    calc::CalcWindow* w = open();
    ASSERT_TRUE(w);
    const std::vector<QWidget*> pages = w->pages();
    if (pages.size() < 2) return;  // a window without pages turns none
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    flush();
    const std::set<QWidget*> opening = shownPages(w, pages);
    ASSERT_EQ(opening.size(), 1u) << "the window opens on one page";
    QWidget* firstPage = *opening.begin();

    const QString pagePath = helpDir() + QString::number(w->spec().helpContextId) + ".html";
    PageContents page = readHelpPage(pagePath);
    ASSERT_TRUE(page.error.isEmpty()) << pagePath.toStdString() << " " << page.error.toStdString();
    page = page.scopedTo(w->objectName());
    ASSERT_FALSE(page.example.empty()) << pagePath.toStdString() << " has no worked example";
    // The example a step at a time (each with the messages it answers).
    std::vector<std::vector<PageRow>> steps;
    for (const PageRow& row : page.example)
        if (row.data.contains("message") && !steps.empty())
            steps.back().push_back(row);
        else
            steps.push_back({row});
    dialogs->messages.clear();
    ExampleRun example(w, *dialogs, QFileInfo(pagePath).fileName(), w->calculateButton());
    int forward = 0;
    for (const std::vector<PageRow>& step : steps) {
        const std::set<QWidget*> before = shownPages(w, pages);
        example.run(step);
        const QString clicked = step.front().data.value("click");
        if (qobject_cast<QPushButton*>(w->findChild<QWidget*>(clicked)) &&
            turned(w, pages, before, "click " + clicked.toStdString()))
            ++forward;
    }
    for (const QString& problem : example.problems) ADD_FAILURE() << problem.toStdString();

    // "上一步" back to the first page (and no further: from there it leaves the window).
    int back = 0;
    for (int i = 0; i < 8 && w->isVisible() && !firstPage->isVisibleTo(w); ++i) {
        QPushButton* backButton = nullptr;
        for (QPushButton* b : w->findChildren<QPushButton*>())
            if (b->objectName().contains("上一步") && b->isVisibleTo(w) && b->isEnabled()) backButton = b;
        ASSERT_TRUE(backButton) << "no \"上一步\" to press";
        const std::set<QWidget*> before = shownPages(w, pages);
        QTest::mouseClick(backButton, Qt::LeftButton);
        flush();
        if (!turned(w, pages, before, "click " + backButton->objectName().toStdString())) break;
        ++back;
    }
    EXPECT_GT(forward, 0) << "no page turned forward";
    EXPECT_GT(back, 0) << "no page turned back";
    EXPECT_TRUE(firstPage->isVisibleTo(w)) << "not back on the first page";
    // Typing goes on where the turn put the focus: into a box, it replaces the box's text.
    if (auto* box = qobject_cast<QLineEdit*>(w->focusWidget()); box && !box->isReadOnly() && !box->text().isEmpty()) {
        QTest::keyClicks(box, "7");
        EXPECT_EQ(box->text(), "7") << box->objectName().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, PageTurnFocus, ::testing::ValuesIn(builtWindows()), builtWindowName);

}  // namespace
}  // namespace kesta::test
