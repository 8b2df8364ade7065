// The message box a computation asks for instead of a result (a check that failed, a run-time
// failure): its text, title, style and the control that takes the focus afterwards. Shared by
// every computation of the calculation windows; the windows show it (CalcWindow::showFailure).
#pragma once

#include <string>

namespace kesta::calc {

// Information: the information icon with OK; Plain: OK only, no icon.
enum class MessageStyle { Information, Plain };

struct CalcFailure {
    std::string message;
    std::string title;  // "" = no title of its own (the application's)
    MessageStyle style = MessageStyle::Information;
    std::string focus;  // objectName of the control that takes the focus; "" leaves the focus
    int row = 0;        // a grid focus: the cell to make current, where the computation names one
    int column = 0;
    bool operator==(const CalcFailure&) const = default;
};

}  // namespace kesta::calc
