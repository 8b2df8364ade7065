// "FormK1": the ruling span of a tension section. Up to 30 spans, each with its length and
// height difference, typed into the grid "MSFlexGrid1" through its cell editor "Text表" or
// imported as a run of towers from the common span table ("Form档距" → "公共档距temp"); the
// ruling span goes to "Text代表档距" and the record to "K1代表档距".
#pragma once

#include <QPushButton>
#include <QWidget>
#include <optional>
#include <string>

#include "calc/framework/calc_window.h"

namespace kesta::calc::k {

// The sketch beside the grid: spans of different lengths and heights between towers, with the
// symbols of the grid's columns and the formula of the ruling span.
class RulingSpanSketch : public QWidget {
    Q_OBJECT
public:
    explicit RulingSpanSketch(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class RulingSpanWindow : public CalcWindow {
    Q_OBJECT
public:
    static constexpr int HelpContextId = 1010;
    static constexpr int EditorMaxLength = 7;

    RulingSpanWindow(AppState& state, MainWindowLink& main);

    // The window's own handlers.
    void Combo_档数_Click();
    void Cmd_导入_Click();

    // Controls.
    ChoiceList* spanCountList() const { return spanCount_; }  // "Combo_档数"
    ui::FlexGrid* grid() const { return grid_; }               // "MSFlexGrid1"
    ui::GridCellEditor* editor() const;                        // "Text表"
    QPushButton* importButton() const { return import_; }      // "Cmd_导入"
    QLineEdit* resultBox() const { return result_; }           // "Text代表档距"
    // The number of spans chosen by the last click of the list (0 before the first).
    int spanCount() const { return spanCountValue_; }

protected:
    void setupOwn() override;
    void prefill(db::Recordset& rs) override;
    void setDefaults() override;
    bool validate() override;
    void compute() override;
    void writeFields(db::Recordset& rs) override;

private:
    void resizeGrid();
    void focusGridCell(int row, int column);

    ChoiceList* spanCount_ = nullptr;
    ui::FlexGrid* grid_ = nullptr;
    QPushButton* import_ = nullptr;
    QLineEdit* result_ = nullptr;
    RulingSpanSketch* sketch_ = nullptr;
    int spanCountValue_ = 0;
    // The text of the ruling span found by the checks of the last calculation.
    std::optional<std::string> pendingResult_;
};

}  // namespace kesta::calc::k
