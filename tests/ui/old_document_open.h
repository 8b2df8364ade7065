// Opening a document of the earlier Windows version through the main window as the user does:
// the open dialog gives the file, the question is answered, the password prompt (when it comes)
// is typed into; and the old document of the tests (support/old_document.h) written where a
// test wants it.
#pragma once

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTest>

#include "shell/main_window.h"
#include "support/old_document.h"
#include "ui/shell_fixture.h"

namespace kesta::test {

inline const QString OldFormatQuestion = " 该文件是旧版本的文档,是否转换为新格式? ";

// The old document at path (its folder made when missing).
inline QString writeOldDocumentAt(const QString& path, const std::string& password = "") {
    QDir().mkpath(QFileInfo(path).absolutePath());
    writeOldDocument(path.toStdString(), password);
    return path;
}

// Chooses path in the open dialog and answers the question with answer; typed goes into the
// password prompt, when the document asks for one. Returns whether the prompt came.
inline bool openThroughDialog(MainWindow& w, ui::ScriptedDialogs& dialogs, const QString& path,
                              ui::Answer answer = ui::Answer::Yes, const QString& typed = QString()) {
    bool prompted = false;
    dialogs.fileAnswers = {path};
    dialogs.answers = {answer};
    if (!typed.isEmpty()) {
        onModal([&prompted, typed](QWidget* prompt) {
            prompted = prompt->objectName() == "Getpass";
            QTest::keyClicks(prompt->findChild<QLineEdit*>("Text1"), typed);
            prompt->findChild<QPushButton*>("Comok")->click();
        });
    }
    w.mnuOpen_Click();
    QApplication::processEvents();
    return prompted;
}

// "<folder>/<name> (新).qzd" of an old file at path.
inline QString convertedPathOf(const QString& path, const QString& suffix = " (新).qzd") {
    const QFileInfo f(path);
    return f.absolutePath() + "/" + f.completeBaseName() + suffix;
}

}  // namespace kesta::test
