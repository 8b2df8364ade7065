// The cross-line setting-out windows of inserted main-member foundations, each registered under
// its name.
#pragma once

namespace kesta::calc::g {

// "FormG7" (whole openings, table "G7主材") and "FormG13" (half openings, "G13主材半").
void registerCrossLineWindows();

}  // namespace kesta::calc::g
