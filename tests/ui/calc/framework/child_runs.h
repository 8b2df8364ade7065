// What the tests that measure every window in a child run of this program share: the fixture of
// the windows other than the calculation windows, and the child run itself.
#pragma once

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <chrono>
#include <functional>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "common/common_data_entry.h"
#include "common/fsigma_window.h"
#include "common/span_table_window.h"
#include "common/type_picker.h"
#include "platform/help/help.h"
#include "records/record_book.h"
#include "session/progress_dialog.h"
#include "shell/password_dialogs.h"
#include "support/child_process.h"
#include "ui/calc/framework/built_windows.h"

namespace kesta::test {

// The desktop's interface font at a size, for the scope (as a desktop whose font is larger gives
// it to the program: the application font).
class InterfaceFont {
public:
    explicit InterfaceFont(double points) : before_(QApplication::font()) {
        QFont f = before_;
        f.setPointSizeF(points);
        QApplication::setFont(f);
    }
    ~InterfaceFont() { QApplication::setFont(before_); }

private:
    QFont before_;
};

// The fixture of a child run over the windows other than the calculation windows: the main window
// on its document, with every window registered that the catalogue, the common-data windows and
// the tools open (a calculation reached through the common-data entry stands for the others).
class OtherWindowsTest : public CalcFixture<calc::CalcWindow>, public ::testing::WithParamInterface<int> {
protected:
    OtherWindowsTest()
        : CalcFixture({.form = "FormK9", .key = "K9",
                       .registerWindows = [] {
                           common::registerCommonWindows();
                           common::registerSpanAndToolWindows();
                           calc::registerCalcWindows();
                       },
                       .quietRecordBook = true}) {}

    // Shows each of the other windows in turn and hands it to look: the main window in both of its
    // modes, the common-data entry (no common data yet) and its type picker, the span table, the
    // f-σ tool, the password dialogs, the progress dialog, the record book and the help window.
    void visitOtherWindows(const std::function<void(QWidget*)>& look) {
        const auto seen = [&](QWidget* w) {
            SCOPED_TRACE(w->objectName().toStdString());
            w->show();
            flush();
            look(w);
        };
        window->setRecordsMode(false);
        seen(window.get());
        window->setRecordsMode(true);
        seen(window.get());
        window->setRecordsMode(false);
        setCommonData({});
        openNew();
        flush();
        auto* entry = qobject_cast<common::CommonDataEntryWindow*>(shown("Form基本"));
        ASSERT_TRUE(entry);
        seen(entry);
        {
            common::TypePickerDialog picker(*state, *entry);
            seen(&picker);
        }
        entry->close();
        flush();
        common::SpanTableWindow* spans = common::SpanTableWindow::create(*state, window.get());
        seen(spans);
        spans->close();
        {
            common::FSigmaWindow tool(*state, QStringLiteral("f-σ换算等计算"), window.get());
            seen(&tool);
        }
        {
            PasswordPrompt prompt(*state, window.get());
            seen(&prompt);
            ChangePasswordDialog change(*state->DocumentDatabase, window.get());
            seen(&change);
        }
        ProgressDialog* progress = ProgressDialog::show(*state, window.get());
        seen(progress);
        progress->close();
        records::RecordBookWindow* book = openBook();
        ASSERT_TRUE(book);
        seen(book);
        book->close();
        flush();
        help::showTopic(window.get(), ChangePasswordDialog::HelpContextId);
        flush();
        QWidget* help = shown("HelpWindow");
        ASSERT_TRUE(help);
        seen(help);
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t != window.get() && t->isVisible()) t->close();
        flush();
    }
};

// The parameter of a child run's other-window test: one case where the variable is set, else none.
inline std::vector<int> otherWindowsRun(const char* variable) {
    return qEnvironmentVariableIsSet(variable) ? std::vector<int>{1} : std::vector<int>{};
}

// Runs this program again on the tests of filter, with this environment less the variables
// named in dropped (a name ending in "_" drops every variable it begins) and with added, and
// expects the child's tests to have run and passed.
inline void expectChildRunPasses(const std::string& filter, const std::vector<std::string>& dropped,
                                 const std::vector<std::string>& added) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        bool drop = false;
        for (const std::string& d : dropped)
            drop = drop || name == d || (!d.empty() && d.back() == '_' && name.rfind(d, 0) == 0);
        if (!drop) env.push_back(entry);
    }
    env.insert(env.end(), added.begin(), added.end());
    const std::string self = QFileInfo("/proc/self/exe").canonicalFilePath().toStdString();
    ChildProcess child({self, "--gtest_filter=" + filter, "--gtest_brief=1"}, env);
    std::vector<std::string> output;
    while (auto line = child.readLine(std::chrono::seconds(600))) output.push_back(*line);
    const int status = child.wait();
    bool ran = false;
    for (const std::string& line : output) ran = ran || line.find("[  PASSED  ]") != std::string::npos;
    std::string shown;
    for (const std::string& line : output) shown += line + "\n";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0 && ran) << shown;
}

}  // namespace kesta::test
