// The A-frame five-sling erection window of single poles, registered under its name.
#pragma once

namespace kesta::calc::i {

void registerAFrameFiveSlingWindow();  // "FormI13"

}  // namespace kesta::calc::i
