// Stand-ins for the windows a shell test does not build: a window of the asked name that shows
// the main window again when it closes, as the program's windows do, and a modal dialog of the
// asked name for the tool windows. Names that already have a window keep it.
#pragma once

#include <QCloseEvent>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "schema/catalogue.h"
#include "session/window_registry.h"
#include "shell/main_window.h"

namespace kesta::test {

class StandInWindow : public QWidget {
public:
    explicit StandInWindow(QWidget* main) : QWidget(nullptr, Qt::Window), main_(main) {}

protected:
    void closeEvent(QCloseEvent* e) override {
        e->accept();
        main_->show();
        deleteLater();
    }

private:
    QWidget* main_;
};

// Every window the catalogue leads to, the record book and the common-data windows, and the two
// tool dialogs.
inline void registerStandInWindows() {
    QStringList names = {"FormA", "Form基本", "Form基本2"};
    for (const auto& e : schema::catalogue())
        if (!e.window.empty()) names << QString::fromStdString(e.window);
    for (const QString& name : names) {
        if (name == "Form_fσ" || name == "Form档距") {
            if (!shell::findDialog(name))
                shell::registerDialog(name, [name](AppState&, MainWindowLink& main) -> QWidget* {
                    auto* d = new QDialog(main.widget());
                    d->setObjectName(name);
                    d->setModal(true);
                    return d;
                });
        } else if (!shell::findWindow(name)) {
            shell::registerWindow(name, [name](AppState&, MainWindowLink& main) -> QWidget* {
                auto* w = new StandInWindow(main.widget());
                w->setObjectName(name);
                return w;
            });
        }
    }
}

}  // namespace kesta::test
