// "FormI18": segmented tower assembly with a gin pole suspended inside the tower on support ropes
// whose head is held by guys led out to ground anchors ("外拉线内悬浮抱杆分解组塔计算"). The window
// of the inner-guyed pole with its own layout and grid widths and one more input, the anchor
// distance x ("Text_x") with its dimension "Label_x" on the two elevations. The statics are
// calc/i/outer_guyed_pole.h; the record goes to "I18外拉线内抱杆", the lift rows through
// "外拉线内抱杆" into "附属I18外拉线内抱杆" + 序号.
#pragma once

#include "calc/i/inner_suspended_pole_window.h"
#include "calc/i/outer_guyed_pole.h"

namespace kesta::calc::i {

class OuterGuyedPoleWindow : public InnerSuspendedPoleWindow {
    Q_OBJECT
public:
    static constexpr int HelpContextId = 792;

    OuterGuyedPoleWindow(AppState& state, MainWindowLink& main);

    double AnchorDistance() const;  // x, from Text_x

    InputBox* anchorDistanceBox() const { return textX_; }  // "Text_x"
    outer_guyed_pole::Inputs outerInputs() const;

protected:
    std::optional<CalcFailure> checkInputs(inner_suspended_pole::Cell& current) const override;
    std::optional<CalcFailure> computeStatics(inner_suspended_pole::Statics& out) const override;
    void setupPages() override;
    bool outerGuys() const override { return true; }
    void prefillInputs(db::Recordset& rs) override;
    void writeFields(db::Recordset& rs) override;

private:
    InputBox* textX_ = nullptr;
};

}  // namespace kesta::calc::i
