// Two windows of the inserted main-member foundations, each registered under its name.
#pragma once

namespace kesta::calc::g {

void registerHalfDiagonalSettingOutWindow();  // "FormG8"
void registerLegTopCheckWindow();             // "FormG9"

}  // namespace kesta::calc::g
