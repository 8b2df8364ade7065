// A signed box (a temperature, a coordinate, an offset: a number that may be negative) that holds
// no number is refused like an empty one, in every window that has such boxes. Each window is
// filled with the worked example of its help page; then one signed box at a time is typed "x"
// instead of its value (and left, so that its text is rewritten as on leaving), or emptied, and
// the calculation is pressed: both runs must end alike, with the same message, title, focus and
// results. A box the example fills is one the window asks for, so the empty run shows the box's
// own " 请输入 … " message. A box the example leaves alone (one another choice shows) gets the two
// texts just before the calculation.
#include <QApplication>
#include <QFileInfo>
#include <algorithm>
#include <map>
#include <tuple>

#include "ui/calc/framework/built_windows.h"
#include "ui/help/example_run.h"
#include "ui/help/help_page.h"
#include "ui/test_env.h"

namespace kesta::test {
namespace {

// How a run of the example ended.
struct Outcome {
    std::vector<std::tuple<QString, QString, int>> messages;  // text, title, icon
    QString focus;                                             // objectName of the focused control
    std::map<QString, QString> results;                        // every read-only box's text
    QString boxText;                                           // the signed box's text at the end
};

std::string describe(const Outcome& o) {
    std::string s;
    for (const auto& [text, title, icon] : o.messages) s += "[" + text.toStdString() + "|" + title.toStdString() + "] ";
    return s + "focus " + o.focus.toStdString();
}

class EverySignedBox : public BuiltWindowTest {
protected:
    // The window's example (up to and with its last press of "进行计算") with the signed box given
    // the text, on a window opened afresh.
    Outcome run(const std::vector<PageRow>& steps, const QString& pageName, const QString& box, const QString& text) {
        Outcome out;
        calc::CalcWindow* w = open();
        if (!w) {
            ADD_FAILURE() << "the window did not open";
            return out;
        }
        dialogs->messages.clear();
        ExampleRun example(w, *dialogs, pageName, w->calculateButton());
        const auto setStep = std::find_if(steps.begin(), steps.end(),
                                          [&](const PageRow& r) { return r.data.value("set") == box; });
        if (setStep != steps.end()) {
            std::vector<PageRow> changed = steps;
            PageRow& row = changed[static_cast<std::size_t>(setStep - steps.begin())];
            while (row.cells.size() < 2) row.cells << QString();
            row.cells[1] = text;
            example.run(changed);
        } else {
            example.run(std::vector<PageRow>(steps.begin(), steps.end() - 1));
            w->findChild<calc::InputBox*>(box)->setText(text);
            example.run({steps.back()});
        }
        for (const auto& m : dialogs->messages) out.messages.emplace_back(m.text, m.title, static_cast<int>(m.icon));
        if (QWidget* f = QApplication::focusWidget()) out.focus = f->objectName();
        for (QLineEdit* b : w->findChildren<QLineEdit*>())
            if (b->isReadOnly() && !b->objectName().isEmpty()) out.results[b->objectName()] = b->text();
        out.boxText = w->findChild<calc::InputBox*>(box)->text();
        w->Cmd放弃_Click(2);
        flush();
        dialogs->messages.clear();
        return out;
    }
};

TEST_P(EverySignedBox, RefusesTextWithoutANumberLikeAnEmptyBox) {
    calc::CalcWindow* w = open();
    ASSERT_TRUE(w);
    QStringList boxes;
    for (calc::InputBox* b : w->findChildren<calc::InputBox*>())
        if (b->isSigned()) boxes << b->objectName();
    if (boxes.isEmpty()) return;  // nothing signed in this window
    const QString pagePath = helpDir() + QString::number(w->spec().helpContextId) + ".html";
    const QString pageName = QFileInfo(pagePath).fileName();
    w->Cmd放弃_Click(2);
    flush();
    PageContents page = readHelpPage(pagePath);
    ASSERT_TRUE(page.error.isEmpty()) << pageName.toStdString() << " " << page.error.toStdString();
    page = page.scopedTo(QString::fromStdString(GetParam().form));
    // The example up to its last calculation.
    std::vector<PageRow> steps = page.example;
    const auto last = std::find_if(steps.rbegin(), steps.rend(),
                                   [](const PageRow& r) { return r.data.value("click") == "Cmd计算"; });
    ASSERT_NE(last, steps.rend()) << pageName.toStdString() << ": the example that fills the window never presses Cmd计算";
    steps.erase(last.base(), steps.end());

    for (const QString& box : boxes) {
        SCOPED_TRACE(box.toStdString());
        const bool inExample = std::any_of(steps.begin(), steps.end(), [&](const PageRow& r) { return r.data.value("set") == box; });
        const Outcome empty = run(steps, pageName, box, "");
        const Outcome x = run(steps, pageName, box, "x");
        EXPECT_EQ(x.messages, empty.messages) << "x: " << describe(x) << "\nempty: " << describe(empty);
        EXPECT_EQ(x.focus, empty.focus);
        EXPECT_EQ(x.results, empty.results);
        if (!inExample) continue;
        // Typed and left, the text stays as typed: no number, no 0.
        EXPECT_EQ(x.boxText, "x");
        ASSERT_FALSE(empty.messages.empty()) << "an empty " << box.toStdString() << " is taken";
        EXPECT_TRUE(std::get<0>(empty.messages.front()).contains("请输入")) << describe(empty);
        EXPECT_EQ(empty.focus, box) << describe(empty);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, EverySignedBox, ::testing::ValuesIn(builtWindows()), builtWindowName);

}  // namespace
}  // namespace kesta::test
