// The ground-anchor windows of the catalogue, each registered under its name.
#pragma once

namespace kesta::calc::e {

void registerAnchorStrengthWindow();  // "FormE1"
void registerAnchorPullOutWindow();   // "FormE2"
void registerHelicalAnchorWindow();   // "FormE7"
void registerRockAnchorWindow();      // "FormE8"

// Every window of this chapter.
inline void registerAnchorWindows() {
    registerAnchorStrengthWindow();
    registerAnchorPullOutWindow();
    registerHelicalAnchorWindow();
    registerRockAnchorWindow();
}

}  // namespace kesta::calc::e
