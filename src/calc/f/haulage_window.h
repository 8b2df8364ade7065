// FormF1: the total haulage volume and the mean haulage radius of the raw materials of a line
// ("原材料总运输量及运输半径计算", table "F1运输量"). The input page holds four data-bound grids over
// the work tables "运距" (one row per tower, at most 200) and "基础重量", "杆塔重量", "绝缘子重量"
// (the tonnes of each type code, at most 30 each); "进行计算 >>" turns to the result page with the
// thirteen totals and the list of the towers. The save writes the record (the totals and the three
// weight tables), the towers' totals into "运距" and the record's attached table "附属F1运距" & 序号
// in one transaction. The window empties the four tables when it opens and when it closes. The
// computation is calc/f/haulage.h.
#pragma once

#include <QPushButton>
#include <QTreeWidget>
#include <array>

#include "calc/f/haulage.h"
#include "calc/framework/calc_window.h"

namespace kesta::ui {
class DataGrid;
}

namespace kesta::calc::f {

class HaulageWindow : public CalcWindow {
    Q_OBJECT
public:
    static constexpr int HelpContextId = 410;

    HaulageWindow(AppState& state, MainWindowLink& main);

    void Cmd计算_Click() override;
    void Cmd_上一步_Click();
    // Leaving a grid: every row of its table normalised, the first row current.
    void normaliseGrid(ui::DataGrid* grid);

    // "DBGrid" (运距), "DBGrid1" (基础重量), "DBGrid2" (杆塔重量), "DBGrid3" (绝缘子重量).
    ui::DataGrid* haulageGrid() const { return grids_[0]; }
    ui::DataGrid* grid(const QString& name) const;
    QWidget* inputPage() const { return page1_; }
    QWidget* resultPage() const { return page2_; }
    QPushButton* backButton() const { return back_; }
    QTreeWidget* resultList() const { return list_; }

protected:
    void setupOwn() override;
    void prefill(db::Recordset& rs) override;
    void clearOwn() override;
    void compute() override;
    void writeFields(db::Recordset& rs) override;
    void saveMore(db::Database& database, std::int32_t sequenceNo) override;
    void unloadOwn() override;
    void showEvent(QShowEvent* event) override;

private:
    void showInputPage();
    void showResultPage();
    void emptyTables();
    void layOutColumns();
    haulage::Tables readTables() const;

    QWidget* page1_ = nullptr;
    QWidget* page2_ = nullptr;
    QPushButton* back_ = nullptr;
    std::array<ui::DataGrid*, 4> grids_{};
    QTreeWidget* list_ = nullptr;
    std::vector<QLineEdit*> boxes_;  // in the order of the record
    bool succeeded_ = false;
};

}  // namespace kesta::calc::f
