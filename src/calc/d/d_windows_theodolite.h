// The window of the span and height difference by theodolite, registered under its name.
#pragma once

namespace kesta::calc::d {

void registerTheodoliteSpanWindow();  // "FormD6"

}  // namespace kesta::calc::d
