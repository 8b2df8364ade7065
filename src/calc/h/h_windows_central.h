// The centrally loaded gin-pole window, registered under its name.
#pragma once

namespace kesta::calc::h {

void registerCentralGinPoleWindow();  // "FormH1"

}  // namespace kesta::calc::h
