/*
 * Builds two modal password dialogs, one that asks for a file's password and one that changes the
 * password stored in an open database. The prompt hands its answer back only through the shared
 * AppState, where the code that called it reads the text. The change dialog reads the stored
 * password when OK is pressed, compares it with the typed one, and writes a new one only if that
 * matches and both new entries agree. Both dialogs make their boxes with the same helper and
 * typing filter, so letters typed in either reach the comparison in the same case.
 */
#include "shell/password_dialogs.h"

#include <algorithm>

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "document/document.h"
#include "platform/db/db_error.h"
#include "platform/help/help.h"
#include "platform/help/help_picture.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/placement.h"

namespace kesta {

namespace {

const QString ChangeTitle = QStringLiteral("更改密码");

// Turns every letter a-z of a typed character into its upper-case form before the box takes
// it. Only key presses are changed, so pasted text arrives unchanged.
class UpperCaseTyping : public QObject {
public:
    using QObject::QObject;

protected:
    // Returns true only when it has delivered a replacement itself; false lets the original event
    // go on to the box.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        QString text = key->text();
        bool changed = false;
        for (QChar& c : text) {
            // Only the ASCII range is tested, so digits, signs and accented or Chinese characters
            // pass as they are. The shift is 32: 'q' (113) becomes 'Q' (81).
            if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) {
                c = QChar(c.unicode() - ('a' - 'A'));
                changed = true;
            }
        }
        // This also ends the recursion: the copy sent below passes through this same filter, holds
        // no a-z any more, and so reaches the box.
        if (!changed) return false;
        QKeyEvent upper(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                        key->nativeVirtualKey(), key->nativeModifiers(), text, key->isAutoRepeat(),
                        static_cast<quint16>(key->count()), key->device());
        QCoreApplication::sendEvent(watched, &upper);
        // Qt looks at the original event to see whether the key was used, so it must carry the
        // result of the copy.
        event->setAccepted(upper.isAccepted());
        return true;
    }
};

// The box does not own the typing filter; the caller makes it a child of the dialog so that it
// lives as long as the boxes sharing it. QLineEdit cuts longer input, pasted text included, to
// maxLength characters.
QLineEdit* makePasswordBox(QWidget* owner, const QString& name, int maxLength, QObject* typing) {
    auto* box = new QLineEdit(owner);
    box->setObjectName(name);
    box->setEchoMode(QLineEdit::Password);
    // The style property takes a character code; 42 is the asterisk, shown in place of the
    // platform's own mask character.
    box->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    box->setMaxLength(maxLength);
    box->installEventFilter(typing);
    return box;
}

QPushButton* makeButton(QWidget* owner, const QString& name, const QString& text) {
    auto* b = new QPushButton(text, owner);
    b->setObjectName(name);
    b->setMinimumWidth(80);
    return b;
}

}  // namespace

// ---- Getpass --------------------------------------------------------------------------------

PasswordPrompt::PasswordPrompt(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("Getpass"));
    setWindowTitle(QStringLiteral("安全验证"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* typing = new UpperCaseTyping(this);

    auto* label1 = new QLabel(QStringLiteral("请输入文件密码:"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    text1_ = makePasswordBox(this, QStringLiteral("Text1"), 40, typing);
    label1->setBuddy(text1_);

    // Creation order sets the tab order. No button is made the default explicitly, so QDialog lets
    // Enter in the text box press the first auto-default button after it, which is this one.
    auto* comok = makeButton(this, QStringLiteral("Comok"), QStringLiteral("确定"));
    auto* comcancel = makeButton(this, QStringLiteral("Comcancel"), QStringLiteral("取消"));
    connect(comok, &QPushButton::clicked, this, [this] { comokClick(); });
    connect(comcancel, &QPushButton::clicked, this, [this] { comcancelClick(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 16, 18, 14);
    layout->setSpacing(8);
    layout->addWidget(label1);
    layout->addWidget(text1_);
    layout->addSpacing(6);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(comok);
    buttons->addWidget(comcancel);
    layout->addLayout(buttons);

    // The height comes from the finished layout, so this has to follow the adding of the widgets.
    setFixedSize(330, sizeHint().height());
    text1_->setFocus();
}

// Blocks until the dialog closes and returns nothing; the exec() result is dropped, so the caller
// has only EnteredPassword to go by.
void PasswordPrompt::ask(AppState& state, QWidget* parent) {
    PasswordPrompt prompt(state, parent);
    prompt.exec();
}

void PasswordPrompt::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A dialog gets a show event each time it is shown; the flag centres it the first time only
    // and later leaves it where the user moved it.
    if (placed_) return;
    placed_ = true;
    ui::centreOnScreen(this);
}

void PasswordPrompt::comokClick() {
    state_.EnteredPassword = text1_->text();
    accept();
}

// Clearing removes any password left from an earlier prompt. The caller sees the same empty text
// as after OK on an empty box.
void PasswordPrompt::comcancelClick() {
    state_.EnteredPassword.clear();
    reject();
}

// ---- Frmpass --------------------------------------------------------------------------------

ChangePasswordDialog::ChangePasswordDialog(db::Database& database, QWidget* parent)
    : QDialog(parent), database_(database) {
    setObjectName(QStringLiteral("Frmpass"));
    setWindowTitle(QStringLiteral("修改密码"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* typing = new UpperCaseTyping(this);

    auto* label1 = new QLabel(QStringLiteral("当前密码:"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    auto* label2 = new QLabel(QStringLiteral("输入新密码:"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    auto* label3 = new QLabel(QStringLiteral("重复新密码:"), this);
    label3->setObjectName(QStringLiteral("Label3"));

    text1_ = makePasswordBox(this, QStringLiteral("Text1"), 20, typing);
    text1_->setToolTip(QStringLiteral("若无密码则保留空"));
    text2_ = makePasswordBox(this, QStringLiteral("Text2"), 20, typing);
    text3_ = makePasswordBox(this, QStringLiteral("Text3"), 20, typing);
    label1->setBuddy(text1_);
    label2->setBuddy(text2_);
    label3->setBuddy(text3_);

    auto* comok = makeButton(this, QStringLiteral("Comok"), QStringLiteral("确定"));
    auto* comcancel = makeButton(this, QStringLiteral("Comcancel"), QStringLiteral("取消"));
    connect(comok, &QPushButton::clicked, this, [this] { comokClick(); });
    connect(comcancel, &QPushButton::clicked, this, [this] { reject(); });

    auto* picture = new help::HelpPicture(this);
    picHelp_ = picture;
    connect(picture, &help::HelpPicture::clicked, this, [this] { showHelp(); });

    auto* boxes = new QVBoxLayout;
    boxes->setSpacing(4);
    boxes->addWidget(label1);
    boxes->addWidget(text1_);
    boxes->addSpacing(6);
    boxes->addWidget(label2);
    boxes->addWidget(text2_);
    boxes->addSpacing(6);
    boxes->addWidget(label3);
    boxes->addWidget(text3_);

    auto* side = new QVBoxLayout;
    side->setSpacing(8);
    // Lowers the OK button to the level of the first text box: the height of the label above that
    // box plus the 4 pixel spacing of the left column.
    side->addSpacing(label1->sizeHint().height() + 4);
    side->addWidget(comok);
    side->addWidget(comcancel);
    side->addStretch(1);
    side->addWidget(picHelp_, 0, Qt::AlignRight | Qt::AlignBottom);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(18, 14, 14, 14);
    layout->setSpacing(16);
    layout->addLayout(boxes, 1);
    layout->addLayout(side);

    setFixedSize(340, sizeHint().height());
    text1_->setFocus();
}

void ChangePasswordDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (placed_) return;
    placed_ = true;
    ui::centreOnScreen(this);
}

// Plain F1 opens the help topic. Other keys must go on to QDialog, which handles Enter and Escape.
void ChangePasswordDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        showHelp();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}


void ChangePasswordDialog::showHelp() { help::showTopic(this, HelpContextId); }

void ChangePasswordDialog::comokClick() {
    const QString current = text1_->text();
    const QString fresh = text2_->text();
    const QString repeated = text3_->text();

    // Both the read of the stored password and the write can throw, so the whole decision sits
    // inside the try.
    try {
        const db::Value stored = document::readMark(database_).password;
        // Nothing typed (Enter at once, or 确定): the dialog says what is missing and stays;
        // 取消 leaves it without a change.
        if (current.isEmpty() && fresh.isEmpty() && repeated.isEmpty()) {
            // With no password stored the new one is missing, so focus goes to the second box;
            // otherwise the current one is asked for first.
            const bool none = document::hasNoPassword(stored);
            ui::msgBox(this, none ? QStringLiteral("  请输入新密码!  ") : QStringLiteral("  请输入当前文件密码!  "),
                       ui::Icon::Information, ui::Buttons::Ok, ChangeTitle);
            (none ? text2_ : text1_)->setFocus();
            return;
        }
        const bool currentRight = document::passwordEquals(stored, current.toStdString());

        // Two empty new entries also count as equal: with the right current password and nothing
        // else typed, an empty string is written.
        if (currentRight && repeated == fresh) {
            document::writePassword(database_, fresh.toStdString());
            ui::msgBox(this, QStringLiteral("   密码已经修改!   "), ui::Icon::None, ui::Buttons::Ok, ChangeTitle);
            accept();
            return;
        }
        // A wrong current password is reported before any mismatch of the new entries. Past this
        // test the current one is right, so the two new entries must differ.
        if (!currentRight) {
            ui::msgBox(this, QStringLiteral("  当前文件密码错误,没有更改权限!  "), ui::Icon::Warning,
                       ui::Buttons::Ok, ChangeTitle);
            text1_->setFocus();
            text1_->selectAll();
            return;
        }
        // For example, "AB" and an empty repeat end here, while "AB" and "AC" fall through to the
        // mismatch message, which selects the repeat for retyping.
        if (repeated.isEmpty()) {
            ui::msgBox(this, QStringLiteral("  新密码需要输入两次!  "), ui::Icon::Information, ui::Buttons::Ok,
                       ChangeTitle);
            text3_->setFocus();
            return;
        }
        ui::msgBox(this, QStringLiteral("  两次输入的新密码不一致!  "), ui::Icon::Information, ui::Buttons::Ok,
                   ChangeTitle);
        text3_->setFocus();
        text3_->selectAll();
    } catch (const db::DbError& e) {
        // The dialog stays open with the typed text kept, since accept() is reached only after a
        // write that did not throw.
        ui::msgBox(this, QStringLiteral(" 无法修改密码 ( %1 ) ").arg(QString::fromStdString(e.description)),
                   ui::Icon::Critical, ui::Buttons::Ok, ChangeTitle);
    }
}

}  // namespace kesta
