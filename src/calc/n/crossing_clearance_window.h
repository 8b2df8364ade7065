// "FormN1": the minimum vertical clearance to a crossed object ("与交叉跨越物的最小竖直净距测算",
// table "N1交叉跨越"). The span table is the work table "档距", edited in the data-bound grid
// "DBGrid" or imported as a run of towers from the common span table; the observed wire's data
// come from the common line data. A save writes the record and its attached table
// "附属N1档距" & 序号 in one transaction. The computation is calc/n/crossing_clearance.h.
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <memory>
#include <optional>
#include <vector>

#include "calc/framework/calc_window.h"
#include "calc/n/crossing_clearance.h"

namespace kesta::ui {
class DataGrid;
class MaskedAngleBox;
}  // namespace kesta::ui

namespace kesta::calc::n {

class CrossingClearanceWindow : public CalcWindow {
    Q_OBJECT
public:
    static constexpr int HelpContextId = 1210;

    CrossingClearanceWindow(AppState& state, MainWindowLink& main);
    ~CrossingClearanceWindow() override;

    // ---- handlers ------------------------------------------------------------------------------
    void Cmd_导入_Click();
    void Option方法_Click(int index);
    // The wire data of the observed wire from the common line data (after Clear).
    void Combo对象_Click();
    void Cmd上一步_Click();
    // The grid's normalisation (its focus loss).
    void DBGrid_LostFocus();

    // ---- the window state -------------------------------------------------------------------
    QString ObservationMethod;  // "异长法", "角度法" or ""
    double WireWeight = 0;      // N/m
    double WireArea = 0;        // mm²
    double WireModulus = 0;     // MPa

    ui::DataGrid* grid() const { return grid_; }
    QPushButton* importButton() const { return import_; }
    QPushButton* backButton() const { return back_; }

protected:
    void setupOwn() override;
    void setDefaults() override;
    void prefill(db::Recordset& rs) override;
    void compute() override;
    void writeFields(db::Recordset& rs) override;
    void saveMore(db::Database& database, std::int32_t sequenceNo) override;
    void unloadOwn() override;
    void showEvent(QShowEvent* event) override;

private:
    void emptyWorkTable();
    crossing_clearance::Inputs inputs() const;
    void showMethodBoxes();

    std::unique_ptr<db::Recordset> CommonDataRecordset;

    ui::DataGrid* grid_ = nullptr;
    QPushButton* import_ = nullptr;
    QPushButton* back_ = nullptr;
    InputBox* observing_ = nullptr;
    InputBox* observed_ = nullptr;
    ChoiceList* wire_ = nullptr;
    ChoiceList* height_ = nullptr;
    InputBox* start_ = nullptr;
    InputBox* end_ = nullptr;
    OptionGroup* method_ = nullptr;
    InputBox* a_ = nullptr;
    QLabel* bLabel_ = nullptr;
    InputBox* b_ = nullptr;
    QLabel* thetaLabel_ = nullptr;
    ui::MaskedAngleBox* theta_ = nullptr;
    InputBox* t_ = nullptr;
    QComboBox* alpha_ = nullptr;
    QComboBox* creep_ = nullptr;
    InputBox* x_ = nullptr;
    ui::MaskedAngleBox* theta1_ = nullptr;
    ui::MaskedAngleBox* theta2_ = nullptr;
    InputBox* D_ = nullptr;
    QLineEdit* clearance_ = nullptr;
    QLineEdit* clearance70_ = nullptr;
};

}  // namespace kesta::calc::n
