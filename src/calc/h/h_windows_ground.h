// The ground-based rocker-arm gin pole window of the gin-pole chapter, registered under its name.
#pragma once

namespace kesta::calc::h {

void registerGroundRockerPoleWindow();  // "FormH3"

}  // namespace kesta::calc::h
