// "FormL1": the conductor length of a tension section ("架空线线长计算", table "L1线长计算"). The
// span table is the work table "档距", edited in the data-bound grid "DBGrid" or imported as a
// run of towers from the common span table; the section runs from the start tower's row up to
// the row before the end tower's (calc/l/line_length.h). A save writes the record and its
// attached table "附属L1档距" & 序号 in one transaction.
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <memory>
#include <vector>

#include "calc/framework/calc_window.h"
#include "calc/l/line_length.h"

namespace kesta::ui {
class DataGrid;
}

namespace kesta::calc::l {

class LineLengthWindow : public CalcWindow {
    Q_OBJECT
public:
    LineLengthWindow(AppState& state, MainWindowLink& main);
    ~LineLengthWindow() override;

    // ---- handlers ------------------------------------------------------------------------------
    void Cmd_导入_Click();
    // The wire data of the chosen wire from the common line data (after Clear).
    void Combo对象_Click();
    void Cmd上一步_Click();
    // The grid's normalisation (its focus loss).
    void DBGrid_LostFocus();

    // ---- the window state -------------------------------------------------------------------
    double StartPoleNo() const { return start_->value(); }
    double EndPoleNo() const { return end_->value(); }
    double HorizontalStress() const { return stress_->value(); }
    double WireWeight = 0;  // N/m
    double WireArea = 0;    // mm²

    ui::DataGrid* grid() const { return grid_; }
    QPushButton* importButton() const { return import_; }
    QPushButton* backButton() const { return back_; }

protected:
    void setupOwn() override;
    void prefill(db::Recordset& rs) override;
    void compute() override;
    void writeFields(db::Recordset& rs) override;
    void saveMore(db::Database& database, std::int32_t sequenceNo) override;
    void unloadOwn() override;
    void showEvent(QShowEvent* event) override;

private:
    void emptyWorkTable();
    std::vector<line_length::SpanRow> readSpanRows() const;

    std::unique_ptr<db::Recordset> CommonDataRecordset;

    ui::DataGrid* grid_ = nullptr;
    QPushButton* import_ = nullptr;
    QPushButton* back_ = nullptr;
    InputBox* start_ = nullptr;
    InputBox* end_ = nullptr;
    ChoiceList* wire_ = nullptr;
    InputBox* stress_ = nullptr;
    QLineEdit* length_ = nullptr;
    QLineEdit* totalSpan_ = nullptr;
};

}  // namespace kesta::calc::l
