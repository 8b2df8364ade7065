// The bottom bar of the windows that lay out their own command row: the frames "放弃计算 并" and
// "保存计算结果 并" taken out of the command panel onto the window itself.
#pragma once

namespace kesta::calc {

class CalcWindow;

// Where the two frames and their buttons go, in twips: the abandon frame at (abandonLeft, top),
// the save frame at (saveLeft, top), each width × height; in each frame its two buttons at
// (buttonLeft, buttonTop) and buttonStep further right, buttonWidth × buttonHeight.
struct BottomBar {
    int abandonLeft = 0, saveLeft = 0, top = 0, width = 3570, height = 900;
    int buttonLeft = 120, buttonTop = 330, buttonStep = 1740, buttonWidth = 1620, buttonHeight = 420;
    bool showButtons = false;  // show the four buttons too (the frames are always shown)
};

// Moves the frames and their buttons ("Cmd放弃(1)", "Cmd放弃(2)"; "Cmd保存(2)", "Cmd保存(3)")
// where `bar` says, dropping the frames' own layouts.
void PlaceBottomBar(CalcWindow& window, const BottomBar& bar);

// The help picture (when the window has one) on the window itself at (left, top), in twips.
void PlaceHelpPicture(CalcWindow& window, int left, int top);

// The compute button "Cmd计算" out of the command panel's column onto the window itself, at
// (left, top) and width × height, in twips.
void PlaceCalculateButton(CalcWindow& window, int left, int top, int width, int height);

}  // namespace kesta::calc
