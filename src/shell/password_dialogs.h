// The two document-password dialogs: the prompt that asks for the password of a protected
// document while it opens, and the dialog that changes (sets, replaces or removes) the password
// of the open document.
//
// In both, the boxes show "*" for every character, and each letter a-z typed into them arrives
// in upper case; text pasted into a box is taken as it is.
#pragma once

#include <QDialog>

#include "session/app_state.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace kesta {

// "Getpass": asks for the password of the document being opened.
class PasswordPrompt : public QDialog {
    Q_OBJECT
public:
    explicit PasswordPrompt(AppState& state, QWidget* parent = nullptr);

    // Shows a fresh prompt modal. OK stores the typed text in state.EnteredPassword, Cancel
    // empties it; closing the prompt in any other way leaves it as it was.
    static void ask(AppState& state, QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void comokClick();
    void comcancelClick();

    AppState& state_;
    QLineEdit* text1_ = nullptr;
    bool placed_ = false;
};

// "Frmpass": changes the password of the open document. Help context 77.
class ChangePasswordDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpContextId = 77;

    explicit ChangePasswordDialog(db::Database& database, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void comokClick();
    void showHelp();

    db::Database& database_;
    QLineEdit* text1_ = nullptr;
    QLineEdit* text2_ = nullptr;
    QLineEdit* text3_ = nullptr;
    QLabel* picHelp_ = nullptr;
    bool placed_ = false;
};

}  // namespace kesta
