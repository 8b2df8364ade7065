// "FormL3": the allowable over-pull length of a tension section ("允许过牵引长度计算", table
// "L3过牵引长度", help 1140), on the length-adjustment layer without its bound span grid: the
// user types up to ten spans into the window's own grid "MSFlexGrid1" (their number chosen in
// "Combo_档数") through the cell editor "Text表". The compute button works in two presses: the
// first measures the ruling span of the spans (the design-table frame appears, the caption
// becomes "进行计算"), the second computes the over-pull lengths into List1 and the largest
// horizontal tension into Text_Hmax (calc/l/over_pull.h), at every site temperature
// ("任意温度") or for ten pulling tensions at one site temperature ("指定温度(℃):"). An edit of
// the grid or a new number of spans goes back to the first press. The record holds the spans in
// its own fields; there is no attached table.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include "calc/l/length_adjustment_window.h"
#include "calc/l/over_pull.h"

namespace kesta::ui {
class FlexGrid;
class GridCellEditor;
}  // namespace kesta::ui

namespace kesta::calc::l {

class OverPullWindow : public LengthAdjustmentWindow {
    Q_OBJECT
public:
    OverPullWindow(AppState& state, MainWindowLink& main);
    ~OverPullWindow() override;

    // ---- handlers ----------------------------------------------------------------------------
    // The number of spans: the grid's rows, and back to the first press.
    void Combo_档数_Click();
    // The mode: "任意温度" (index 0) or "指定温度(℃):" (index 1), which enables Text_温度.
    void Option_温度_Click(int index);
    // Back to "spans not measured": the ruling span hidden and emptied, the design-table frame
    // hidden, the caption "下一步".
    void ResetRulingSpanStep();

    // ---- state -------------------------------------------------------------------------------
    int SpanCount = 0;             // n, 0 before a number is chosen
    bool SpecifiedTemperature = false;
    double RulingSpanValue = 0;    // Lr

    bool rulingSpanMeasured() const { return !text代表档距_->text().isEmpty(); }
    ChoiceList* spanCountList() const { return combo档数_; }
    ui::FlexGrid* spanGrid() const { return grid_; }
    ui::GridCellEditor* cellEditor() const;
    OptionGroup* modeOptions() const { return option温度_; }
    QLineEdit* rulingSpanBox() const { return text代表档距_; }
    QTreeWidget* resultList() const { return list1_; }

protected:
    void setupOwn() override;
    void prefill(db::Recordset& rs) override;
    void setDefaults() override;
    void clearOwn() override;
    bool validate() override;
    void compute() override;
    void writeFields(db::Recordset& rs) override;

private:
    void focusGridCell(int row, int column);

    ChoiceList* combo档数_ = nullptr;
    ui::FlexGrid* grid_ = nullptr;
    InputBox* text破断张力_ = nullptr;
    OptionGroup* option温度_ = nullptr;
    InputBox* text温度_ = nullptr;
    QLineEdit* text代表档距_ = nullptr;
    QTreeWidget* list1_ = nullptr;
    QLineEdit* textHmax_ = nullptr;

    over_pull::Spans spans_;
    over_pull::Inputs inputs_;
    over_pull::Result result_;
};

}  // namespace kesta::calc::l
