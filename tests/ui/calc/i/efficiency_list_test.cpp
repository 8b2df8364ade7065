// The pulley efficiency list "Combo_μ" of the erection wizards that hold its number as it is
// typed: a text without a usable number (one beyond the range of numbers, one below it, none at
// all), typed key by key, leaves the window running, and "下一步 >>" asks for the efficiency as
// it asks for an empty list; a usable one passes on to the next check.
#include <QComboBox>
#include <QTest>

#include "calc/i/erection_wizard_window.h"
#include "calc/i/i_windows.h"
#include "calc/i/i_windows_four_point.h"
#include "calc/i/i_windows_offset_single.h"
#include "calc/i/i_windows_rotating.h"
#include "session/guarded_application.h"
#include "ui/calc/i/erection_wizard_fixture.h"

namespace kesta::test {
namespace {

using calc::i::ErectionWizard;

// A step of the first page before the list: a click on an option, an item chosen in a list, a
// box typed.
struct PageStep {
    enum Kind { Click, Choose, Type } kind;
    const char* control;
    const char* value = nullptr;
};

struct Wizard {
    const char* key;
    const char* form;
    void (*registerWindow)();
    std::vector<PageStep> before;  // what the first page's checks ask for before the efficiency
};

void PrintTo(const Wizard& w, std::ostream* os) { *os << w.form; }

using S = PageStep;
const Wizard Wizards[] = {
    {"I5", "FormI5", calc::i::registerFallingGinPoleWindow,
     {{S::Choose, "ComboMT", "不需要"}, {S::Choose, "Combo塔重心", "已知"}, {S::Type, "Text_k知", "12"},
      {S::Type, "Text_j知", "60"}}},
    {"I6", "FormI6", calc::i::registerFourPointLiftWindow,
     {{S::Choose, "ComboMT", "需要"}, {S::Choose, "Combo塔形", "自立塔、拉猫塔等"}}},
    {"I7", "FormI7", calc::i::registerRotatingLiftWindow,
     {{S::Click, "Option_吊点(1)"}, {S::Click, "Option_吊绳(1)"}, {S::Click, "Option_抱杆(1)"},
      {S::Choose, "ComboMT", "需要"}, {S::Choose, "Combo塔形", "自立塔、拉猫塔"}}},
    {"I19", "FormI19", calc::i::registerOffsetSinglePoleWindow,
     {{S::Choose, "ComboMT", "需要"}, {S::Choose, "Combo抱杆", "内支式"}}},
};

class EfficiencyList : public ErectionWizardFixture<ErectionWizard>, public ::testing::WithParamInterface<Wizard> {
protected:
    EfficiencyList()
        : ErectionWizardFixture(
              {.form = GetParam().form, .key = GetParam().key, .registerWindows = GetParam().registerWindow}) {}
};

TEST_P(EfficiencyList, AsksForAnEfficiencyWithoutAUsableNumber) {
    struct Case {
        const char* typed;
        const char* message;  // what "下一步 >>" answers
        const char* title;
    };
    const Case cases[] = {
        {"1e999", " 请输入 滑车效率 ", "缺少参数"},
        {"-1e999", " 请输入 滑车效率 ", "缺少参数"},
        {"1e-999", " 请输入 滑车效率 ", "缺少参数"},
        {"nan", " 请输入 滑车效率 ", "缺少参数"},
        // A usable efficiency passes: the next check asks for the pulley's lines.
        {"0.9", " 请选择 滑车绳数 ", "缺少参数"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ErectionWizard* w = openNew();
        ASSERT_TRUE(w);
        for (const PageStep& s : GetParam().before) {
            if (s.kind == PageStep::Click) click(w, s.control);
            if (s.kind == PageStep::Choose) choose(w, s.control, s.value);
            if (s.kind == PageStep::Type) typeAll(w, {{s.control, s.value}});
        }
        ASSERT_FALSE(HasFatalFailure());
        dialogs->messages.clear();
        const int stopped = stoppedExceptions();
        typeEfficiency(w, c.typed);
        // Every key's change of the text was read without a fault (none reached a guard).
        EXPECT_EQ(stoppedExceptions(), stopped);
        leave(child(w, "Combo_μ"));
        next(w);
        flush();
        expectMessage(c.message, c.title);
        EXPECT_EQ(page(w), "Picture1");
        w->close();
        flush();
    }
}

INSTANTIATE_TEST_SUITE_P(Wizards, EfficiencyList, ::testing::ValuesIn(Wizards),
                         [](const ::testing::TestParamInfo<Wizard>& info) { return std::string(info.param.key); });

}  // namespace
}  // namespace kesta::test
