#include "shell/startup.h"

#include "calc/framework/calc_window.h"
#include "common/common_windows.h"
#include "platform/ui/dialogs.h"
#include "records/record_printing.h"
#include "records/records_register.h"
#include "shell/main_window.h"
#include "shell/splash_window.h"

namespace kesta {

Program::Program() = default;
Program::~Program() = default;

void Program::Main(const QStringList& arguments) {
    ui::installQtTranslations();  // the standard dialogs in Chinese
    common::registerCommonWindows();
    records::registerRecordBook();
    records::installRecordPrinting();
    calc::registerCalcWindows();
    state_.TraceEnabled = true;
    // A path with blanks arrives as several arguments when it was not quoted: the tail is
    // taken whole.
    state_.CommandLineArg = arguments.join(' ');
    splash_ = new SplashWindow();
    connect(splash_, &SplashWindow::closed, this, &Program::showMainWindow);
    splash_->show();
}

void Program::showMainWindow() {
    if (main_) return;
    main_ = std::make_unique<MainWindow>(state_);
    if (!main_->Form_Load()) {
        emit ended();
        return;
    }
    main_->show();
}

}  // namespace kesta
