// The windows of the tower-erection chapter, each registered under its name.
#pragma once

namespace kesta::calc::i {

void registerTowerWeightWindow();     // "FormI1"
void registerFallingGinPoleWindow();  // "FormI5"

}  // namespace kesta::calc::i
