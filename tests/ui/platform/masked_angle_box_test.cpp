// The masked angle box: typing into the digit positions, the full text with its literals and
// prompt zeros, assignment by the program, and the change notice for both.
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "platform/ui/masked_angle_box.h"

using kesta::common::AngleMask;
using kesta::ui::MaskedAngleBox;

namespace {

// Each test opens a form of its own, drives the box with key events or setFullText, and reads back
// the text, the caret, the angle or the count of change notices. The line edit beside it is there
// only to take the focus when the box is left.
class MaskedAngleBoxTest : public ::testing::Test {
protected:
    // May run several times in one test: assigning the new form deletes the old one together with
    // its box and line edit, so a pointer kept from before the call is dead afterwards. The count
    // of changes is not set back.
    void open(AngleMask mask) {
        form = std::make_unique<QWidget>();
        box = new MaskedAngleBox(mask, form.get());
        box->setObjectName("MaskEdBox_α");
        box->setGeometry(10, 10, 120, 24);
        other = new QLineEdit(form.get());
        other->setGeometry(10, 40, 120, 24);
        QObject::connect(box, &MaskedAngleBox::changed, [this] { ++changes; });
        form->show();
        form->activateWindow();
        // A widget gets the keyboard focus only in an active window, so this wait has to come
        // before setFocus and before the test that follows the Tab key.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        box->setFocus();
        // The first key then lands on the first position of the mask, which the typing cases rely
        // on.
        box->setCursorPosition(0);
    }

    // Owns the box and the line edit as their Qt parent; the two raw pointers below are never
    // deleted by hand.
    std::unique_ptr<QWidget> form;
    MaskedAngleBox* box = nullptr;
    QLineEdit* other = nullptr;
    int changes = 0;
};

struct TypingCase {
    AngleMask mask;
    const char* typed;
    const char* full;
};

TEST_F(MaskedAngleBoxTest, TypedDigitsFillThePositionsAndSkipTheLiterals) {
    // The literals are never typed: in the three-digit mask "1203015" splits into 120, 30 and 15.
    // The first position of the signed mask takes a minus or a digit, so "0123000" shows as
    // 012°30′00″.
    const TypingCase cases[] = {
        {AngleMask::TwoDigit, "", "00°00′00″"},
        {AngleMask::TwoDigit, "453000", "45°30′00″"},
        {AngleMask::TwoDigit, "12", "12°00′00″"},
        {AngleMask::TwoDigit, "1a2-", "12°00′00″"},      // a digit position takes digits only
        {AngleMask::TwoDigit, "30303099", "30°30′30″"},  // nothing beyond the last position
        {AngleMask::ThreeDigit, "1203015", "120°30′15″"},
        {AngleMask::Signed, "-123000", "-12°30′00″"},
        {AngleMask::Signed, "0123000", "012°30′00″"},
    };
    for (const TypingCase& c : cases) {
        SCOPED_TRACE(c.typed);
        open(c.mask);
        QTest::keyClicks(box, QString::fromUtf8(c.typed));
        EXPECT_EQ(box->fullText(), QString::fromUtf8(c.full));
        // The text has its full length whatever was typed: 2 + 2 + 2 digits and three literals
        // make 9, and a sign or a third degree digit makes 10.
        EXPECT_EQ(box->text().size(), c.mask == AngleMask::TwoDigit ? 9 : 10);
        // The angle must agree with the full text, prompt zeros included, so "12" counts as
        // 12°00′00″.
        EXPECT_DOUBLE_EQ(box->radians(), kesta::common::MaskedAngleRadians(c.full, c.mask));
    }
}

TEST_F(MaskedAngleBoxTest, TypingOverwritesAtTheCaretAndBackspacePutsThePromptBack) {
    open(AngleMask::TwoDigit);
    box->setFullText("45°30′20″");
    // Caret 1 stands before the 5. The 7 replaces it instead of pushing the rest along, and the
    // caret skips the literal at 2.
    box->setCursorPosition(1);
    QTest::keyClick(box, Qt::Key_7);
    EXPECT_EQ(box->fullText(), "47°30′20″");
    EXPECT_EQ(box->cursorPosition(), 3);  // past the "°"
    QTest::keyClick(box, Qt::Key_Backspace);  // over the literal, onto the digit before it
    EXPECT_EQ(box->fullText(), "40°30′20″");
    EXPECT_EQ(box->cursorPosition(), 1);
    box->setCursorPosition(5);  // before "′"
    // The caret stands at a literal, so Delete acts on the next digit, the 2 at index 6, and turns
    // it into the prompt zero.
    QTest::keyClick(box, Qt::Key_Delete);
    EXPECT_EQ(box->fullText(), "40°30′00″");
    box->setCursorPosition(1);
    QTest::keyClick(box, Qt::Key_Right);
    EXPECT_EQ(box->cursorPosition(), 3);
    box->selectAll();
    // Deleting a selection resets the digits only; the literals inside it stay.
    QTest::keyClick(box, Qt::Key_Delete);
    EXPECT_EQ(box->fullText(), "00°00′00″");
}

TEST_F(MaskedAngleBoxTest, AssignmentFitsTheTextIntoTheMask) {
    // Digits fill the positions from the left, wherever the literals stood in the assigned text:
    // "5°3′" gives 5 and 3, hence 53 degrees, not 5 degrees 3 minutes. Single figures therefore
    // need their leading zero, as in "-05°30′00″". Digits beyond the last position are dropped:
    // "123°45′67″" keeps 123456.
    const TypingCase cases[] = {
        {AngleMask::TwoDigit, "45°30′00″", "45°30′00″"},
        {AngleMask::TwoDigit, "", "00°00′00″"},
        {AngleMask::TwoDigit, "4530", "45°30′00″"},
        {AngleMask::TwoDigit, "5°3′", "53°00′00″"},
        {AngleMask::TwoDigit, "abc", "00°00′00″"},
        {AngleMask::TwoDigit, "123°45′67″", "12°34′56″"},
        {AngleMask::ThreeDigit, "", "000°00′00″"},
        {AngleMask::ThreeDigit, "100°20′30″", "100°20′30″"},
        {AngleMask::Signed, "-05°30′00″", "-05°30′00″"},
        {AngleMask::Signed, "-5°30′", "-53°00′00″"},
        {AngleMask::Signed, "", "000°00′00″"},
    };
    for (const TypingCase& c : cases) {
        SCOPED_TRACE(c.typed);
        open(c.mask);
        box->setFullText(QString::fromUtf8(c.typed));
        EXPECT_EQ(box->fullText(), QString::fromUtf8(c.full));
    }
}

TEST_F(MaskedAngleBoxTest, AssignmentAndTypingBothNotifyAChangeOnlyWhenTheTextChanges) {
    open(AngleMask::TwoDigit);
    // One notice for the whole assignment, though several digits change at once.
    box->setFullText("45°30′00″");
    EXPECT_EQ(changes, 1);
    EXPECT_DOUBLE_EQ(box->radians(), 0.7941248096574192);  // 45.5 degrees
    box->setFullText("45°30′00″");
    EXPECT_EQ(changes, 1);
    box->setCursorPosition(0);
    QTest::keyClick(box, Qt::Key_4);  // the same digit again: no change
    EXPECT_EQ(changes, 1);
    // The 4 typed before it changed nothing but still moved the caret on, so the 6 replaces the 5.
    QTest::keyClick(box, Qt::Key_6);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(box->fullText(), "46°30′00″");
    // An empty text brings the prompt zeros back, which differs from 46°30′00″ and so counts as a
    // change.
    box->setFullText("");
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(box->radians(), 0);
}

// What was typed or assigned enters the box, also where it leaves the text as it stood (a zero
// over the prompt zero); the prompt put back over every typed position leaves it untouched.
TEST_F(MaskedAngleBoxTest, TypingEntersTheBoxEvenWhereTheTextStaysTheSame) {
    struct Case {
        const char* name;
        AngleMask mask;
        // Takes the box as an argument because the table is built before open makes the box of the
        // case.
        std::function<void(MaskedAngleBox*)> act;
        const char* full;
        bool entered;
    };
    auto keys = [](const char* typed) { return [typed](MaskedAngleBox* b) { QTest::keyClicks(b, typed); }; };
    const Case cases[] = {
        {"nothing typed", AngleMask::TwoDigit, [](MaskedAngleBox*) {}, "00°00′00″", false},
        {"zero typed over the prompt", AngleMask::TwoDigit, keys("000000"), "00°00′00″", true},
        {"one zero typed", AngleMask::ThreeDigit, keys("0"), "000°00′00″", true},
        {"a blank in the sign position", AngleMask::Signed, keys(" "), " 00°00′00″", true},
        {"a letter refused", AngleMask::TwoDigit, keys("a"), "00°00′00″", false},
        {"typed and taken back", AngleMask::TwoDigit,
         [](MaskedAngleBox* b) {
             // Two zeros typed and two steps back leave no typed position, so the box counts as
             // not entered again.
             QTest::keyClicks(b, "00");
             QTest::keyClick(b, Qt::Key_Backspace);
             QTest::keyClick(b, Qt::Key_Backspace);
         },
         "00°00′00″", false},
        {"one of two typed positions taken back", AngleMask::TwoDigit,
         [](MaskedAngleBox* b) {
             // Only the second zero is taken back; the first still counts, though the text looks
             // the same as with nothing typed.
             QTest::keyClicks(b, "00");
             QTest::keyClick(b, Qt::Key_Backspace);
         },
         "00°00′00″", true},
        {"typed, then all deleted", AngleMask::TwoDigit,
         [](MaskedAngleBox* b) {
             QTest::keyClicks(b, "12");
             b->selectAll();
             QTest::keyClick(b, Qt::Key_Delete);
         },
         "00°00′00″", false},
        {"a zero angle assigned", AngleMask::TwoDigit, [](MaskedAngleBox* b) { b->setFullText("00°00′00″"); }, "00°00′00″",
         true},
        {"digits assigned", AngleMask::TwoDigit, [](MaskedAngleBox* b) { b->setFullText("0"); }, "00°00′00″", true},
        {"an empty text assigned over a typed one", AngleMask::TwoDigit,
         [](MaskedAngleBox* b) {
             // The typed digits enter the box first, so the expected false shows that the empty
             // assignment clears that state.
             QTest::keyClicks(b, "45");
             b->setFullText("");
         },
         "00°00′00″", false},
        {"a text without digits assigned", AngleMask::TwoDigit, [](MaskedAngleBox* b) { b->setFullText("  °  ′  ″"); },
         "00°00′00″", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.mask);
        c.act(box);
        EXPECT_EQ(box->fullText(), QString::fromUtf8(c.full));
        EXPECT_EQ(box->entered(), c.entered);
    }
}

TEST_F(MaskedAngleBoxTest, LeavingTheBoxKeepsItsText) {
    open(AngleMask::TwoDigit);
    // The 0 and the 5 fill the degrees and the 3 becomes the tens of the minutes, giving
    // 05°30′00″.
    QTest::keyClicks(box, "053");
    ASSERT_EQ(box->fullText(), "05°30′00″");
    // Taken after the typing, so that only a notice caused by leaving the box would make a
    // difference.
    const int before = changes;
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(box->fullText(), "05°30′00″");
    EXPECT_EQ(changes, before);
}

}  // namespace
