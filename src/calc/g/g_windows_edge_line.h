// The edge-line setting-out window of inserted main-member foundations, registered under its
// name.
#pragma once

namespace kesta::calc::g {

// "FormG14" (table "G14主材棱线").
void registerEdgeLineWindow();

}  // namespace kesta::calc::g
