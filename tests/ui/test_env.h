// Shared helpers of the window tests.
#pragma once

#include <QString>
#include <QTemporaryDir>

#include "platform/ui/dialogs.h"

namespace kesta::test {

// The template written by the build.
QString templatePath();
// The help folder written by the build (ends with "/").
QString helpDir();

// Installs recording dialogs for the scope of a test and gives access to them.
class ScriptedDialogsScope {
public:
    ScriptedDialogsScope() {
        auto d = std::make_unique<ui::ScriptedDialogs>();
        dialogs_ = d.get();
        ui::Dialogs::install(std::move(d));
    }
    ~ScriptedDialogsScope() { ui::Dialogs::install(nullptr); }
    ui::ScriptedDialogs& operator*() { return *dialogs_; }
    ui::ScriptedDialogs* operator->() { return dialogs_; }

private:
    ui::ScriptedDialogs* dialogs_;
};

}  // namespace kesta::test
