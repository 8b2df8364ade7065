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

// Whether a control inside c can take the focus by Tab (when shown and enabled).
bool holdsTabStop(QWidget* c) {
    const QList<QWidget*> inside = c->findChildren<QWidget*>();
    return std::any_of(inside.begin(), inside.end(), [](QWidget* d) {
        return (d->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !qobject_cast<QLabel*>(d);
    });
}

// The pages of the window: containers of controls that stand at one place with another such
// container.
std::vector<QWidget*> pagesOf(calc::CalcWindow* w) {
    std::vector<QWidget*> containers;
    for (QWidget* c : w->findChildren<QWidget*>())
        if (c->window() == w && c != w->commandPanel() && !qobject_cast<QAbstractButton*>(c) &&
            !qobject_cast<QLineEdit*>(c) && !qobject_cast<QComboBox*>(c) && !qobject_cast<QAbstractScrollArea*>(c) &&
            !qobject_cast<QLabel*>(c) && !insideComposite(c, w) && holdsTabStop(c))
            containers.push_back(c);
    std::vector<QWidget*> pages;
    for (QWidget* c : containers)
        if (std::any_of(containers.begin(), containers.end(), [c](QWidget* o) {
                return o != c && o->parentWidget() == c->parentWidget() && o->geometry() == c->geometry();
            }))
            pages.push_back(c);
    return pages;
}

std::set<QWidget*> shownPages(calc::CalcWindow* w, const std::vector<QWidget*>& pages) {
    std::set<QWidget*> out;
    for (QWidget* p : pages)
        if (p->isVisibleTo(w)) out.insert(p);
    return out;
}

QString focusName(calc::CalcWindow* w) {
    QWidget* f = QApplication::focusWidget();
    if (!f) return "<nothing>";
    for (QWidget* p = f; p && p != w; p = p->parentWidget())
        if (!p->objectName().isEmpty() && !p->objectName().startsWith("qt_")) return p->objectName();
    return "<unnamed>";
}

class PageTurnFocus : public BuiltWindowTest {
protected:
    // Checks the pages a step shows anew (a page turn): the focus stands on the first stop of
    // the page now shown. Whether a page turned.
    bool turned(calc::CalcWindow* w, const std::vector<QWidget*>& pages, const std::set<QWidget*>& before,
                const std::string& what) {
        bool any = false;
        for (QWidget* p : shownPages(w, pages)) {
            if (before.count(p)) continue;
            QWidget* first = w->firstTabStop(p);
            if (!first) continue;
            any = true;
            EXPECT_EQ(QApplication::focusWidget(), first)
                << what << ": " << p->objectName().toStdString() << " shown with the focus on "
                << focusName(w).toStdString() << ", not on " << first->objectName().toStdString();
        }
        return any;
    }
};

TEST_P(PageTurnFocus, GoesToTheFirstControlOfTheNewPageForwardAndBack) {
    calc::CalcWindow* w = open();
    ASSERT_TRUE(w);
    const std::vector<QWidget*> pages = pagesOf(w);
    if (pages.size() < 2) return;  // a window of one page
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    flush();

    const QString pagePath = helpDir() + QString::number(w->spec().helpContextId) + ".html";
    PageContents page = readHelpPage(pagePath);
    ASSERT_TRUE(page.error.isEmpty()) << pagePath.toStdString() << " " << page.error.toStdString();
    page = page.scopedTo(w->objectName());
    ASSERT_FALSE(page.example.empty()) << pagePath.toStdString() << " has no worked example";
    // The example a click at a time (each with the messages it answers).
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
        if (step.front().data.contains("click") &&
            turned(w, pages, before, "click " + step.front().data.value("click").toStdString()))
            ++forward;
    }
    for (const QString& problem : example.problems) ADD_FAILURE() << problem.toStdString();

    int back = 0;
    for (int i = 0; i < 8 && w->isVisible(); ++i) {
        QPushButton* backButton = nullptr;
        for (QPushButton* b : w->findChildren<QPushButton*>())
            if (b->objectName().contains("上一步") && b->isVisibleTo(w) && b->isEnabled()) backButton = b;
        if (!backButton) break;
        const std::set<QWidget*> before = shownPages(w, pages);
        QTest::mouseClick(backButton, Qt::LeftButton);
        flush();
        if (!w->isVisible() || !turned(w, pages, before, "click " + backButton->objectName().toStdString())) break;
        ++back;
    }
    std::cerr << GetParam().key << " pages " << pages.size() << " forward " << forward << " back " << back << "\n";
    EXPECT_GT(forward, 0) << "no page turned forward";
    EXPECT_GT(back, 0) << "no page turned back";
}

INSTANTIATE_TEST_SUITE_P(Windows, PageTurnFocus, ::testing::ValuesIn(builtWindows()), builtWindowName);

}  // namespace
}  // namespace kesta::test
