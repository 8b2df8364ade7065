// The password prompt and the change-password dialog, driven by typing and clicking on a real
// document made from the template.
#include <ostream>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

#include "document/document.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/help/help.h"
#include "session/app_state.h"
#include "shell/password_dialogs.h"
#include "stored_passwords.h"
#include "test_env.h"

namespace kesta {
namespace {

using ui::Buttons;
using ui::Icon;

// A missing box is recorded as a failure but null is still returned, since a function that returns
// a value cannot use ASSERT_NE. A caller that goes on to dereference the result has to check it
// itself.
QLineEdit* box(QWidget* dialog, const char* name) {
    auto* b = dialog->findChild<QLineEdit*>(name);
    EXPECT_NE(b, nullptr) << name;
    return b;
}

// ASSERT_NE leaves this helper, not the test that called it, so the test runs on after a missing
// button. The press and release are delivered before mouseClick returns, so callers can check the
// outcome on the next line.
void click(QWidget* dialog, const char* name) {
    auto* b = dialog->findChild<QPushButton*>(name);
    ASSERT_NE(b, nullptr) << name;
    QTest::mouseClick(b, Qt::LeftButton);
}

// Types the three entries of the change-password dialog and confirms them.
void typeAndConfirm(QWidget* dialog, const QString& current, const QString& fresh, const QString& repeated) {
    // The keys are sent straight to the named box, so none of the three needs the keyboard focus
    // first.
    QTest::keyClicks(box(dialog, "Text1"), current);
    QTest::keyClicks(box(dialog, "Text2"), fresh);
    QTest::keyClicks(box(dialog, "Text3"), repeated);
    click(dialog, "Comok");
}

// Measures against the full screen geometry, not the area left free by panels. The division drops
// the half pixel: a 401 wide window on a 1920 wide screen at x 0 is expected at (1920 - 401) / 2 =
// 759.
void expectCentred(QWidget* w) {
    const QRect screen = w->screen()->geometry();
    EXPECT_EQ(w->x(), screen.x() + (screen.width() - w->width()) / 2);
    EXPECT_EQ(w->y(), screen.y() + (screen.height() - w->height()) / 2);
}

// ---- Getpass --------------------------------------------------------------------------------

enum class PromptAction { Ok, Cancel, Escape, CloseBox };

// One way of leaving the prompt. `before` differs from `after` where the action must overwrite the
// entry, and equals it where the action must leave the entry alone.
struct PromptCase {
    const char* name;
    QString before;  // EnteredPassword before the prompt
    QString typed;
    PromptAction action;
    QString after;
};
// Cases print as their names in test listings.
void PrintTo(const PromptCase& c, std::ostream* os) { *os << c.name; }

class PasswordPromptTest : public ::testing::TestWithParam<PromptCase> {};

// ask() blocks in the prompt's own event loop, so everything done to the prompt happens in a
// callback queued beforehand, and the result is read from the state once ask() has returned.
TEST_P(PasswordPromptTest, SetsEnteredPassword) {
    const PromptCase& c = GetParam();
    AppState state;
    state.EnteredPassword = c.before;
    bool acted = false;
    // The zero timer has to be set before ask(): it fires once the modal loop runs, when the
    // prompt is the active modal widget. An ASSERT in the lambda ends the lambda and not the test.
    QTimer::singleShot(0, [&] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        // Set after the null check, so the expectation behind ask() fails if the callback never
        // ran or found no prompt.
        acted = true;
        EXPECT_EQ(w->objectName(), "Getpass");
        EXPECT_EQ(w->windowTitle(), "安全验证");
        auto* label = w->findChild<QLabel*>("Label1");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), "请输入文件密码:");
        expectCentred(w);
        QLineEdit* text1 = box(w, "Text1");
        ASSERT_NE(text1, nullptr);
        // Holds for the cases with an earlier entry too: "WRONG" in the state must not show up in
        // the box.
        EXPECT_TRUE(text1->text().isEmpty());
        QTest::keyClicks(text1, c.typed);
        switch (c.action) {
        case PromptAction::Ok: click(w, "Comok"); break;
        case PromptAction::Cancel: click(w, "Comcancel"); break;
        // Sent to the box and not to the dialog, as for a user who is typing: the key has to
        // travel up from the line edit to close the prompt.
        case PromptAction::Escape: QTest::keyClick(text1, Qt::Key_Escape); break;
        case PromptAction::CloseBox: w->close(); break;
        }
    });
    PasswordPrompt::ask(state, nullptr);
    EXPECT_TRUE(acted);
    EXPECT_EQ(state.EnteredPassword, c.after);
}

// Ok and Cancel both write the entry, Ok with the typed text in upper case ("ab1-z" gives "AB1-Z")
// and Cancel with an empty one. Escape and the close box drop the typed "abc" and leave what was
// there, "WRONG" or nothing. The case names become part of the test names, so they may hold
// letters, digits and underscores but no spaces.
INSTANTIATE_TEST_SUITE_P(
    Ways, PasswordPromptTest,
    ::testing::Values(PromptCase{"OkTakesTypedTextInUpperCase", "", "ab1-z", PromptAction::Ok, "AB1-Z"},
                      PromptCase{"OkWithNothingTyped", "OLD", "", PromptAction::Ok, ""},
                      PromptCase{"CancelEmpties", "WRONG", "abc", PromptAction::Cancel, ""},
                      PromptCase{"EscapeKeepsEarlierEntry", "WRONG", "abc", PromptAction::Escape, "WRONG"},
                      PromptCase{"CloseBoxKeepsEarlierEntry", "WRONG", "abc", PromptAction::CloseBox, "WRONG"},
                      PromptCase{"CloseBoxAtFirstPromptLeavesEmpty", "", "abc", PromptAction::CloseBox, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Each ask starts a fresh prompt with an empty box.
TEST(PasswordPrompt, EachAskStartsEmpty) {
    // Shared by both rounds on purpose: the second prompt opens while the state still holds
    // "FIRST" from the first, and its box must be empty all the same.
    AppState state;
    for (int round = 0; round < 2; ++round) {
        // A value the box cannot yield here, so a callback that never ran is told apart from an
        // empty box.
        QString seen = "unset";
        QTimer::singleShot(0, [&] {
            QWidget* w = QApplication::activeModalWidget();
            ASSERT_NE(w, nullptr);
            seen = box(w, "Text1")->text();
            QTest::keyClicks(box(w, "Text1"), "first");
            click(w, "Comok");
        });
        PasswordPrompt::ask(state, nullptr);
        EXPECT_EQ(seen, "") << round;
        EXPECT_EQ(state.EnteredPassword, "FIRST");
    }
}

// What the password boxes of both dialogs take: typed letters upper case, other characters
// unchanged, pasted text as it is, "*" shown, the typing limit.
TEST(PasswordBoxes, UpperCaseTypingStarsPasteAndLimit) {
    // Neither dialog is shown or run: key events go directly to the boxes, which is enough to test
    // what they accept.
    AppState state;
    PasswordPrompt prompt(state);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("box.qzd");
    ASSERT_TRUE(QFile::copy(test::templatePath(), path));
    // QFile::copy carries the permissions of its source over to the copy, so a read-only template
    // would otherwise give a document that cannot be written.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    auto database = db::Database::open(path.toStdString());
    ChangePasswordDialog change(*database);

    // The prompt takes up to 40 typed characters, the three boxes of the change dialog 20 each.
    // Both dialogs have a "Text1", so a box is identified by dialog and name together.
    struct {
        QWidget* dialog;
        const char* name;
        int limit;
    } boxes[] = {{&prompt, "Text1", 40}, {&change, "Text1", 20}, {&change, "Text2", 20}, {&change, "Text3", 20}};
    for (const auto& b : boxes) {
        SCOPED_TRACE(std::string(b.dialog->objectName().toStdString()) + "." + b.name);
        QLineEdit* edit = box(b.dialog, b.name);
        ASSERT_NE(edit, nullptr);
        QTest::keyClicks(edit, "aZ9 -");
        // Sent as a key event that carries its own text, because é is no ASCII key. It must stay
        // lower case while the q typed after it becomes Q, which shows that one such letter does
        // not end the conversion.
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_Eacute, QStringLiteral("é"), Qt::NoModifier);
        QTest::keyClicks(edit, "q");
        EXPECT_EQ(edit->text(), "AZ9 -éQ");
        // One star for each character: the seven of "AZ9 -éQ" show as seven stars.
        EXPECT_EQ(edit->displayText(), QString(edit->text().size(), QLatin1Char('*')));

        edit->clear();
        QApplication::clipboard()->setText("pasted");
        // Pasting by the keyboard shortcut must not pass through the conversion for typed letters,
        // so the lower case text stays.
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit->text(), "pasted");

        edit->clear();
        // Types five more than the box takes, 45 for a limit of 40 and 25 for a limit of 20. The
        // surplus keys are dropped and the earlier characters stay.
        QTest::keyClicks(edit, QString(b.limit + 5, QLatin1Char('x')));
        EXPECT_EQ(edit->text(), QString(b.limit, QLatin1Char('X')));
    }
}

// ---- Frmpass --------------------------------------------------------------------------------

class ChangePasswordTest : public ::testing::Test {
protected:
    // Each test works on its own writable copy, so the template stays as it is and no stored
    // password carries over from one test to the next.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("doc.qzd");
        ASSERT_TRUE(QFile::copy(test::templatePath(), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        database = db::Database::open(path.toStdString());
    }

    // Sets "MARK" field 0: nullopt stores Null, else the password's stored form.
    void setStored(const std::optional<std::string>& password) {
        // An empty string is not the same as nullopt: it goes through writePassword like any other
        // password, while nullopt puts a real Null into the field. The cases below use both as "no
        // password".
        if (password) {
            document::writePassword(*database, *password);
            return;
        }
        auto rs = database->openRecordset("MARK", db::RecordsetType::Dynaset);
        rs->moveFirst();
        rs->edit();
        rs->setValue(0, db::Value::null());
        rs->update();
        rs->close();
        // Confirms the starting point, so that a case meant for Null does not run on some other
        // empty value.
        ASSERT_TRUE(document::readMark(*database).password.isNull());
    }

    // Field 0 as a fresh open of the file reads it.
    db::Value storedOnDisk() {
        // The old connection is closed before the new one opens; a plain assignment would open the
        // second while the first still lives. A dialog built on *database holds the old object, so
        // it must be gone before this is called.
        database.reset();
        database = db::Database::open(path.toStdString());
        return document::readMark(*database).password;
    }

    // Members are destroyed in reverse order, so the database closes before the temporary folder
    // with its file is removed.
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<db::Database> database;
};

// One press of "Comok" and what must follow. `current` is typed in lower case against an `initial`
// in upper case, since the boxes convert typing. `focus` and `selected` are read only when
// `closes` is false.
struct ChangeCase {
    const char* name;
    std::optional<std::string> initial;  // nullopt: field 0 Null
    QString current, fresh, repeated;    // typed, lower case
    QString message;                     // empty: none
    Icon icon;
    bool closes;
    const char* focus;  // box with the focus afterwards, when the dialog stays
    bool selected;      // that box's whole text selected
    std::optional<std::string> after;  // the password afterwards; nullopt: none
};
// Cases print as their names in test listings.
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

// The fixture is a plain Test, so the parameter comes in through WithParamInterface; TestWithParam
// would bring in a second Test base.
class ChangePasswordCases : public ChangePasswordTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ChangePasswordCases, Comok) {
    const ChangeCase& c = GetParam();
    setStored(c.initial);
    test::ScriptedDialogsScope dialogs;
    {
        // Lives in an inner block so that it is destroyed before storedOnDisk() replaces the
        // database it works on.
        ChangePasswordDialog dialog(*database);
        dialog.show();
        QTest::keyClicks(box(&dialog, "Text1"), c.current);
        QTest::keyClicks(box(&dialog, "Text2"), c.fresh);
        QTest::keyClicks(box(&dialog, "Text3"), c.repeated);
        EXPECT_EQ(box(&dialog, "Text1")->text(), c.current.toUpper());
        click(&dialog, "Comok");

        if (c.message.isEmpty()) {
            EXPECT_TRUE(dialogs->messages.empty());
        } else {
            ASSERT_EQ(dialogs->messages.size(), 1u);
            EXPECT_EQ(dialogs->messages[0].title, "更改密码");
            EXPECT_EQ(dialogs->messages[0].text, c.message);
            EXPECT_EQ(dialogs->messages[0].icon, c.icon);
            EXPECT_EQ(dialogs->messages[0].buttons, Buttons::Ok);
        }
        EXPECT_EQ(dialog.isVisible(), !c.closes);
        if (c.closes) {
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
        } else {
            // Asks the dialog for its own focus widget, not the application, so the check does not
            // depend on the window being active.
            QLineEdit* focused = box(&dialog, c.focus);
            EXPECT_EQ(dialog.focusWidget(), focused);
            if (c.selected) {
                // Without this an empty box would pass the next check, as its empty selection
                // equals its empty text.
                EXPECT_FALSE(focused->text().isEmpty());
                EXPECT_EQ(focused->selectedText(), focused->text());
            }
        }
    }

    // Read through a new connection, so the checks see what reached the file and not what the
    // dialog's connection held.
    const db::Value stored = storedOnDisk();
    if (c.after) {
        EXPECT_TRUE(document::passwordMatches(stored, *c.after));
        EXPECT_FALSE(document::hasNoPassword(stored));
        EXPECT_FALSE(document::isLegacyClear(stored));
        EXPECT_NE(stored.toText(), *c.after) << "stored in the clear";
    } else {
        EXPECT_TRUE(document::hasNoPassword(stored));
        EXPECT_TRUE(document::passwordMatches(stored, ""));
    }
}

// The spaces at both ends belong to the messages and are compared with them.
const QString Changed = "   密码已经修改!   ";
const QString Wrong = "  当前文件密码错误,没有更改权限!  ";
const QString Twice = "  新密码需要输入两次!  ";
const QString Differ = "  两次输入的新密码不一致!  ";
const QString AskCurrent = "  请输入当前文件密码!  ";
const QString AskNew = "  请输入新密码!  ";

// A wrong current password is reported even when both new boxes are empty, as in
// CurrentGivenWhereNone. With everything empty the dialog asks instead: for the current password
// where one is stored, for the new one where none is. Both new boxes empty after a right current
// password remove it. With the current one right, "new" and "" gives Twice, while "" and "new"
// gives Differ. CurrentMissing leaves Text1 focused but unselected, because it holds nothing to
// select.
INSTANTIATE_TEST_SUITE_P(
    Steps, ChangePasswordCases,
    ::testing::Values(
        ChangeCase{"SetWhenNone", "", "", "secret", "secret", Changed, Icon::None, true, "", false, "SECRET"},
        ChangeCase{"SetWhenFieldNull", std::nullopt, "", "abc", "abc", Changed, Icon::None, true, "", false, "ABC"},
        ChangeCase{"Replace", "OLD", "old", "new1", "new1", Changed, Icon::None, true, "", false, "NEW1"},
        ChangeCase{"RemoveWithBothNewEmpty", "OLD", "old", "", "", Changed, Icon::None, true, "", false,
                   std::nullopt},
        ChangeCase{"AllEmptyAsksForTheCurrent", "OLD", "", "", "", AskCurrent, Icon::Information, false, "Text1", false,
                   "OLD"},
        ChangeCase{"AllEmptyWhereNoneAsksForTheNew", "", "", "", "", AskNew, Icon::Information, false, "Text2", false,
                   std::nullopt},
        ChangeCase{"RepeatMissing", "OLD", "old", "new", "", Twice, Icon::Information, false, "Text3", false, "OLD"},
        ChangeCase{"RepeatDiffers", "OLD", "old", "new", "neu", Differ, Icon::Information, false, "Text3", true,
                   "OLD"},
        ChangeCase{"OnlyRepeatTyped", "OLD", "old", "", "new", Differ, Icon::Information, false, "Text3", true,
                   "OLD"},
        ChangeCase{"WrongCurrent", "OLD", "bad", "new", "new", Wrong, Icon::Warning, false, "Text1", true, "OLD"},
        ChangeCase{"CurrentGivenWhereNone", "", "x", "", "", Wrong, Icon::Warning, false, "Text1", true,
                   std::nullopt},
        ChangeCase{"CurrentGivenWhereNull", std::nullopt, "x", "y", "y", Wrong, Icon::Warning, false, "Text1", true,
                   std::nullopt},
        ChangeCase{"CurrentMissing", "OLD", "", "new", "new", Wrong, Icon::Warning, false, "Text1", false, "OLD"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChangePasswordTest, TextsNamesAndPlace) {
    ChangePasswordDialog dialog(*database);
    dialog.show();
    EXPECT_EQ(dialog.objectName(), "Frmpass");
    EXPECT_EQ(dialog.windowTitle(), "修改密码");
    EXPECT_TRUE(dialog.isModal());
    EXPECT_EQ(box(&dialog, "Text1")->toolTip(), "若无密码则保留空");
    const struct {
        const char* label;
        const char* text;
        const char* buddy;
    } labels[] = {{"Label1", "当前密码:", "Text1"}, {"Label2", "输入新密码:", "Text2"}, {"Label3", "重复新密码:", "Text3"}};
    // The buddy is compared by pointer, so a label tied to a neighbouring box fails although its
    // text is right.
    for (const auto& l : labels) {
        auto* label = dialog.findChild<QLabel*>(l.label);
        ASSERT_NE(label, nullptr) << l.label;
        EXPECT_EQ(label->text(), l.text);
        EXPECT_EQ(label->buddy(), box(&dialog, l.buddy));
    }
    EXPECT_EQ(dialog.findChild<QPushButton*>("Comok")->text(), "确定");
    EXPECT_EQ(dialog.findChild<QPushButton*>("Comcancel")->text(), "取消");
    auto* help = dialog.findChild<QLabel*>("Pic_help");
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->toolTip(), "显示帮助(F1)");
    expectCentred(&dialog);
}

// The current password compares exactly: pasted in lower case (typing would make it upper
// case) it is not the stored one, as a legacy clear password must match letter for letter.
TEST_F(ChangePasswordTest, TheCurrentPasswordComparesLetterCaseIncluded) {
    const struct {
        const char* name;
        bool legacyClear;  // field 0 holds the clear text "Old1" of an earlier version
        QString pasted;
        bool right;
    } cases[] = {
        {"hashed, as stored", false, "OLD1", true},
        {"hashed, lower case", false, "old1", false},
        {"hashed, mixed case", false, "Old1", false},
        {"clear, as stored", true, "Old1", true},
        {"clear, upper case", true, "OLD1", false},
    };
    // All cases share one document, and each right one changes the password to "NEW". Field 0 is
    // therefore written anew at the start of each round.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.legacyClear) {
            // Written straight into the field, since setStored() would put the hashed form there.
            auto rs = database->openRecordset("MARK", db::RecordsetType::Dynaset);
            rs->moveFirst();
            rs->edit();
            rs->setValue(0, db::Value(std::string("Old1")));
            rs->update();
        } else {
            setStored("OLD1");
        }
        // A new scope for each round, so the count of one message below does not include earlier
        // rounds.
        test::ScriptedDialogsScope dialogs;
        ChangePasswordDialog dialog(*database);
        dialog.show();
        // Setting the text from code bypasses the conversion of typed letters, so "old1" reaches
        // the comparison unchanged.
        box(&dialog, "Text1")->setText(c.pasted);  // pasted: the box keeps its letter case
        QTest::keyClicks(box(&dialog, "Text2"), "new");
        QTest::keyClicks(box(&dialog, "Text3"), "new");
        click(&dialog, "Comok");
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, c.right ? "   密码已经修改!   " : "  当前文件密码错误,没有更改权限!  ");
        EXPECT_EQ(dialog.isVisible(), !c.right);
    }
}

// The three entries would make a valid change, so it is Cancel alone that keeps "OLD" in the file.
TEST_F(ChangePasswordTest, CancelChangesNothing) {
    setStored("OLD");
    test::ScriptedDialogsScope dialogs;
    {
        ChangePasswordDialog dialog(*database);
        dialog.show();
        QTest::keyClicks(box(&dialog, "Text1"), "old");
        QTest::keyClicks(box(&dialog, "Text2"), "new");
        QTest::keyClicks(box(&dialog, "Text3"), "new");
        click(&dialog, "Comcancel");
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_TRUE(document::passwordMatches(storedOnDisk(), "OLD"));
}

// Enter on the dialog as it opens (its boxes empty) presses "确定": the dialog says what is
// missing and stays; Escape then leaves it without a change.
TEST_F(ChangePasswordTest, EnterWithTheBoxesEmptySaysWhatIsMissing) {
    // With a password stored, empty boxes must bring the request for the current one; without it
    // the dialog would ask for the new one.
    setStored("OLD");
    test::ScriptedDialogsScope dialogs;
    {
        ChangePasswordDialog dialog(*database);
        dialog.show();
        // The application reports a focus widget only for an active window, so the focus check
        // below needs the activation and the wait for it.
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        ASSERT_EQ(QApplication::focusWidget(), box(&dialog, "Text1"));
        // The key goes to the box, and from there has to reach the dialog, which presses its
        // default button.
        QTest::keyClick(box(&dialog, "Text1"), Qt::Key_Return);
        // Runs whatever the key press left queued, so a second message would show in the count.
        QApplication::processEvents();
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, "  请输入当前文件密码!  ");
        EXPECT_EQ(dialogs->messages[0].title, "更改密码");
        EXPECT_TRUE(dialog.isVisible());
        QTest::keyClick(box(&dialog, "Text1"), Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    EXPECT_TRUE(document::passwordMatches(storedOnDisk(), "OLD"));
}

// A write that the document refuses is reported, and the dialog stays for another try.
TEST_F(ChangePasswordTest, FailedWriteIsReportedAndDialogStays) {
    // Stored once for both setups: each write must fail, so the second setup starts from the same
    // password as the first.
    setStored("OLD");
    // What holds the document against the write, released after each case.
    struct Blocker {
        // The recordset is released before the database it was opened on.
        std::unique_ptr<db::Database> other;
        std::unique_ptr<db::Recordset> holder;
        ~Blocker() {
            holder.reset();
            other.reset();
        }
    };
    struct {
        const char* name;
        std::function<std::unique_ptr<Blocker>()> block;
    } setups[] = {
        {"ReadOnlyDocument",
         [this] {
             // This setup replaces the test's own connection by a read-only one and returns an
             // empty Blocker, as there is nothing else to hold. storedOnDisk() opens the file for
             // writing again at the end of the round.
             database.reset();
             database = db::Database::open(path.toStdString(), db::OpenMode::ReadOnly);
             return std::make_unique<Blocker>();
         }},
        {"MarkDeniedForWritingByAnotherUser",
         [this] {
             auto b = std::make_unique<Blocker>();
             // The second connection never writes; it is the DenyWrite on its open "MARK" table
             // that stands in the way of the dialog's write.
             b->other = db::Database::open(path.toStdString(), db::OpenMode::ReadOnly);
             b->holder = b->other->openRecordset("MARK", db::RecordsetType::Table, db::DenyWrite);
             return b;
         }},
    };
    for (const auto& s : setups) {
        SCOPED_TRACE(s.name);
        // Must come before the dialog is built: the read-only setup replaces the database object,
        // and a dialog made earlier would refer to the destroyed one.
        auto holder = s.block();
        test::ScriptedDialogsScope dialogs;
        {
            ChangePasswordDialog dialog(*database);
            dialog.show();
            typeAndConfirm(&dialog, "old", "new", "new");
            ASSERT_EQ(dialogs->messages.size(), 1u);
            const auto& shown = dialogs->messages[0];
            EXPECT_EQ(shown.title, "更改密码");
            EXPECT_EQ(shown.icon, Icon::Critical);
            EXPECT_EQ(shown.buttons, Buttons::Ok);
            // The reason between the brackets differs with the setup, so the frame is checked at
            // both ends. The frame alone has 13 characters, and a longer text proves that a reason
            // was given.
            EXPECT_TRUE(shown.text.startsWith(" 无法修改密码 ( ")) << shown.text.toStdString();
            EXPECT_TRUE(shown.text.endsWith(" ) ")) << shown.text.toStdString();
            EXPECT_GT(shown.text.size(), QString(" 无法修改密码 (  ) ").size());
            EXPECT_TRUE(dialog.isVisible());
        }
        // The hold ends before the file is opened again, so the read-back and the next setup meet
        // a free document.
        holder.reset();
        EXPECT_TRUE(document::passwordMatches(storedOnDisk(), "OLD"));
    }
}

// A stored field that is no hash of ours is never hashed against: the change is refused as on
// a damaged file, and the field stays as it was.
TEST_F(ChangePasswordTest, DamagedStoredFieldIsNeverCheckedAgainst) {
    for (const auto& f : test::damagedPasswordFields()) {
        SCOPED_TRACE(f.name);
        {
            // The block closes this recordset before the dialog opens the document's "MARK" for
            // itself. No moveFirst() is called, so the edit relies on a newly opened recordset
            // standing on its first record.
            auto rs = database->openRecordset("MARK", db::RecordsetType::Dynaset);
            rs->edit();
            rs->setValue(0, db::Value(f.stored));
            rs->update();
        }
        test::ScriptedDialogsScope dialogs;
        {
            ChangePasswordDialog dialog(*database);
            dialog.show();
            typeAndConfirm(&dialog, "abc", "new", "new");
            ASSERT_EQ(dialogs->messages.size(), 1u);
            EXPECT_EQ(dialogs->messages[0].title, "更改密码");
            // The critical message with the document's path must appear, and not the warning for a
            // wrong password, which would mean that "abc" had been compared with the damaged
            // field.
            EXPECT_EQ(dialogs->messages[0].text, " 无法修改密码 ( 不可识别的数据库格式 '" + path + "'。 ) ");
            EXPECT_EQ(dialogs->messages[0].icon, Icon::Critical);
            EXPECT_TRUE(dialog.isVisible());
        }
        // A new connection again, so the comparison is with the file's content. The raw text is
        // compared, because passwordMatches() could not show that a damaged field is unchanged.
        database.reset();
        database = db::Database::open(path.toStdString());
        auto rs = database->openRecordset("MARK", db::RecordsetType::Dynaset);
        EXPECT_EQ(rs->value(0).toText(), f.stored);
    }
}

TEST_F(ChangePasswordTest, HelpByF1AndByPicture) {
    QTemporaryDir helpDir;
    ASSERT_TRUE(helpDir.isValid());
    // Each page is a stub holding its own name. With an index page present as well, the check for
    // "77.html" tells the dialog's own topic from the start page.
    for (const char* page : {"index.html", "77.html"}) {
        QFile f(helpDir.filePath(page));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("<html><body>") + page + "</body></html>");
    }
    help::setHelpFolder(helpDir.path());
    test::ScriptedDialogsScope dialogs;

    const struct {
        const char* name;
        std::function<void(ChangePasswordDialog&)> ask;
    } ways[] = {
        {"F1InBox", [](ChangePasswordDialog& d) { QTest::keyClick(box(&d, "Text2"), Qt::Key_F1); }},
        {"F1OnDialog", [](ChangePasswordDialog& d) { QTest::keyClick(&d, Qt::Key_F1); }},
        {"Picture",
         [](ChangePasswordDialog& d) { QTest::mouseClick(d.findChild<QWidget*>("Pic_help"), Qt::LeftButton); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        ChangePasswordDialog dialog(*database);
        dialog.show();
        way.ask(dialog);
        QTextBrowser* browser = nullptr;
        // The help window is looked up among the top-level windows by name, and hidden ones are
        // passed over so that a closed window does not count as an answer.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "HelpWindow" && w->isVisible()) browser = w->findChild<QTextBrowser*>("HelpBrowser");
        ASSERT_NE(browser, nullptr);
        EXPECT_EQ(browser->source().fileName(), "77.html");
        browser->window()->close();
        // Deferred deletions wait for an event loop, which does not run here. Sending them now
        // removes a closed help window before the next way looks for its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(dialogs->messages.empty());
    // The setting outlives this test while helpDir is deleted at its end, so it must not go on
    // pointing there.
    help::setHelpFolder(QString());
}

}  // namespace
}  // namespace kesta
