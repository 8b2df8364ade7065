// The rope-contact check and the turning-pulley layout, each registered under its name.
#pragma once

namespace kesta::calc::j {

void registerRopeContactWindow();    // "FormJ4"
void registerTurningPulleyWindow();  // "FormJ8"

}  // namespace kesta::calc::j
