// A page turn gives the focus to the first control of the tab order on the page now shown, in
// every window with pages, forward and back: the worked example of the window's help page is
// typed and clicked through as a user does it (its clicks turn the pages forward), then "上一步"
// is clicked back to the first page.
#include <QFileInfo>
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

// A window that turns pages, with its pages (the one it opens on first); where the window names the control that takes the
// focus after "上一步" (the erection wizards give it to "下一步 >>"), that control.
struct Turning {
    const char* key;
    std::vector<const char*> pages;
    const char* focusAfterBack = nullptr;
};

const std::vector<const char*> WizardPages = {"Picture1", "Picture_塔", "Picture_杆", "Picture2"};
const std::vector<const char*> TwoPages = {"Picture1", "Picture2"};
const std::vector<const char*> InputOnTwo = {"Picture2", "Picture1"};

const Turning Windows[] = {
    {"F1", TwoPages},
    {"F2", TwoPages},
    {"H1", TwoPages},
    {"H2", TwoPages},
    {"H3", TwoPages},
    {"I5", WizardPages, "Cmd下一步"},
    {"I6", WizardPages, "Cmd下一步"},
    {"I7", WizardPages, "Cmd下一步"},
    {"I8", WizardPages, "Cmd下一步"},
    {"I19", WizardPages, "Cmd下一步"},
    {"I9", InputOnTwo},
    {"I10", InputOnTwo},
    {"I13", {"Picture4", "Picture5"}},
    {"I17", InputOnTwo},
    {"I18", InputOnTwo},
    {"J1", TwoPages},
    {"J3", {"Picture2", "Picture3"}},
    {"J5", TwoPages},
    {"K9", InputOnTwo},
    {"L6", {"Picture0", "Picture1", "Picture2"}},
    {"N3", TwoPages},
};

class PageTurnFocus : public CalcFixture<calc::CalcWindow>, public ::testing::WithParamInterface<Turning> {
protected:
    PageTurnFocus()
        : CalcFixture({.form = QString("Form") + GetParam().key, .key = GetParam().key,
                       .registerWindows = [] {
                           common::registerCommonWindows();
                           common::registerSpanAndToolWindows();
                           calc::registerCalcWindows();
                       },
                       .quietRecordBook = true}) {}

    // Checks the pages a click showed anew (a page turn): the focus stands on the first stop of
    // the page now shown (where it has one), or on the control named. Whether a page turned.
    bool turned(calc::CalcWindow* w, const std::vector<QWidget*>& pages, const std::set<QWidget*>& before,
                const std::string& what, const char* named = nullptr) {
        bool any = false;
        for (QWidget* p : shownPages(w, pages)) {
            if (before.count(p)) continue;
            any = true;
            QWidget* first = w->firstTabStop(p);
            if (!first) continue;  // a page of results that Tab does not stop at
            if (named)
                EXPECT_EQ(focusName(w), QString::fromUtf8(named)) << what;
            else
                EXPECT_EQ(w->focusWidget(), first)
                    << what << ": " << p->objectName().toStdString() << " shown with the focus on "
                    << focusName(w).toStdString() << ", not on " << first->objectName().toStdString();
        }
        return any;
    }
};

TEST_P(PageTurnFocus, GoesToTheFirstControlOfTheNewPageForwardAndBack) {
    setCommonData(openingCommonData());
    window->show();
    openNew();
    calc::CalcWindow* w = pastCommonData();
    ASSERT_TRUE(w);
    w->showNormal();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    flush();
    std::vector<QWidget*> pages;
    for (const char* name : GetParam().pages) {
        pages.push_back(w->findChild<QWidget*>(QString::fromUtf8(name)));
        ASSERT_TRUE(pages.back()) << name;
    }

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
    for (int i = 0; i < 8 && w->isVisible() && !pages.front()->isVisibleTo(w); ++i) {
        QPushButton* backButton = nullptr;
        for (QPushButton* b : w->findChildren<QPushButton*>())
            if (b->objectName().contains("上一步") && b->isVisibleTo(w) && b->isEnabled()) backButton = b;
        ASSERT_TRUE(backButton) << "no \"上一步\" to press";
        const std::set<QWidget*> before = shownPages(w, pages);
        QTest::mouseClick(backButton, Qt::LeftButton);
        flush();
        if (!turned(w, pages, before, "click " + backButton->objectName().toStdString(), GetParam().focusAfterBack))
            break;
        ++back;
    }
    EXPECT_GT(forward, 0) << "no page turned forward";
    EXPECT_GT(back, 0) << "no page turned back";
    EXPECT_TRUE(pages.front()->isVisibleTo(w)) << "not back on the first page";
}

INSTANTIATE_TEST_SUITE_P(Windows, PageTurnFocus, ::testing::ValuesIn(Windows),
                         [](const ::testing::TestParamInfo<Turning>& info) { return std::string(info.param.key); });

}  // namespace
}  // namespace kesta::test
