// The stringing windows of chapter J and the spacer-cart window take 7 characters in each
// numeric input box, the cableway and aircraft windows 8.
#include <QLineEdit>

#include "ui/calc/framework/built_windows.h"

namespace kesta::test {
namespace {

using StringingInputs = BuiltWindowTest;

int expectedLength(const std::string& key) { return key == "J5" || key == "J6" ? 8 : 7; }

TEST_P(StringingInputs, TakeTheirWindowsNumberOfCharacters) {
    calc::CalcWindow* w = open();
    ASSERT_TRUE(w);
    const int length = expectedLength(GetParam().key);
    int boxes = 0;
    for (calc::InputBox* b : w->findChildren<calc::InputBox*>()) {
        EXPECT_EQ(b->typedMaxLength(), length) << b->objectName().toStdString();
        ++boxes;
    }
    EXPECT_GT(boxes, 0);
    // What the user types stops at the limit.
    for (calc::InputBox* b : w->findChildren<calc::InputBox*>()) {
        if (!b->isVisibleTo(w) || !b->isEnabled()) continue;
        b->clear();
        b->setFocus();
        QTest::keyClicks(b, "1234567890");
        EXPECT_EQ(b->text(), QString("1234567890").left(length)) << b->objectName().toStdString();
        break;
    }
}

std::vector<BuiltWindow> stringingWindows() {
    std::vector<BuiltWindow> out;
    for (const BuiltWindow& w : builtWindows())
        if ((w.key[0] == 'J' && w.key >= "J4" && w.key <= "J9") || w.key == "N3") out.push_back(w);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Windows, StringingInputs, ::testing::ValuesIn(stringingWindows()), builtWindowName);

}  // namespace
}  // namespace kesta::test
