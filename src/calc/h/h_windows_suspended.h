// The window of the inner suspended rocker-arm gin pole, registered under its name.
#pragma once

namespace kesta::calc::h {

void registerSuspendedRockerPoleWindow();  // "FormH2"

}  // namespace kesta::calc::h
