// The heights of a flexible grid's rows as their texts need them.
#pragma once

namespace kesta::ui {

class FlexGrid;

// Heightens the rows below the fixed row, where needed, so that each text of column c shows every
// line it wraps to within its cell (the rows of a merged cell share what it lacks).
void heightenToTexts(FlexGrid* grid, int c);

}  // namespace kesta::ui
