// A main window on real documents made from the built template, with recording dialogs.
#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "platform/ui/placement.h"
#include "records/record_printing.h"
#include "session/app_state.h"
#include "shell/main_window.h"
#include "test_env.h"

namespace kesta::test {

// Runs action on the first modal widget that appears (polling the event loop), once.
inline void onModal(std::function<void(QWidget*)> action) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            action(w);
        }
    });
    timer->start();
}

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        clearSettings();
        freshPrinter();
        ui::screenSizeProvider = [] { return QSize(1024, 768); };
    }
    void TearDown() override {
        window.reset();
        clearSettings();
        freshPrinter();
        ui::screenSizeProvider = nullptr;
    }

    // Each test starts as a first run: no stored settings.
    static void clearSettings() {
        QSettings s("Selwick", "kesta");
        s.clear();
        s.sync();
    }
    // and with the program's printer as a run starts with it: printing to no file. (The printer
    // lives as long as the test program: a PDF file that one test printed to would otherwise be
    // the target of the next test's print dialog, which a script accepts as it stands.)
    static void freshPrinter() {
        records::programPrinter().setOutputFileName(QString());
        records::programPrinter().setPageOrientation(QPageLayout::Portrait);
    }

    // A new document copied from the template.
    QString makeDocument(const QString& name = "doc.qzd") {
        const QString path = dir.filePath(name);
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(templatePath(), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        return path;
    }

    // Creates and loads a main window (a fresh program run).
    MainWindow& start(const QString& commandLine = QString()) {
        window.reset();
        state = std::make_unique<AppState>();
        state->TraceEnabled = true;
        state->CommandLineArg = commandLine;
        window = std::make_unique<MainWindow>(*state);
        loaded = window->Form_Load();
        return *window;
    }

    // Ends the run as the program does (the exit sequence).
    void exitProgram() {
        window->Form_Unload();
        window.reset();
    }

    QTreeWidgetItem* node(const QString& key) {
        QTreeWidgetItemIterator it(window->tree());
        for (; *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == key) return *it;
        return nullptr;
    }

    QTemporaryDir dir;
    ScriptedDialogsScope dialogs;
    std::unique_ptr<AppState> state;
    std::unique_ptr<MainWindow> window;
    bool loaded = false;
};

}  // namespace kesta::test
