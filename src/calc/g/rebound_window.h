// FormG12: concrete strength from rebound-hammer readings ("回弹仪测定混凝土强度计算"). The
// zones are typed into the work table "回弹仪表" in the data-bound grid "DBGrid" (one row per
// zone, at most 100); the calculation lists each zone's corrected mean and strength in the list
// view "List1" and shows the mean, the standard deviation and the estimated strength. A save
// writes the record, the zone results into the work table and the attached table
// "附属G12回弹仪表" & 序号 in one transaction. The computation is calc/g/rebound.h.
#pragma once

#include <QLineEdit>
#include <QTreeWidget>

#include "calc/framework/calc_window.h"
#include "calc/g/rebound.h"

namespace kesta::ui {
class DataGrid;
}

namespace kesta::calc::g {

class ReboundHammerWindow : public CalcWindow {
    Q_OBJECT
public:
    ReboundHammerWindow(AppState& state, MainWindowLink& main);

    QString TestDirection, TestSurface;

    void DBGrid_LostFocus();
    ui::DataGrid* grid() const { return grid_; }
    QTreeWidget* resultList() const { return list_; }

protected:
    void setupOwn() override;
    void prefill(db::Recordset& rs) override;
    void clearOwn() override;
    bool validate() override;
    void compute() override;
    void writeFields(db::Recordset& rs) override;
    void saveMore(db::Database& database, std::int32_t sequenceNo) override;
    void unloadOwn() override;
    void showEvent(QShowEvent* event) override;

private:
    std::vector<rebound::ZoneRow> workRows() const;
    void emptyWorkTable();
    void refreshGrid();

    OptionGroup* direction_ = nullptr;
    OptionGroup* surface_ = nullptr;
    ui::DataGrid* grid_ = nullptr;
    QTreeWidget* list_ = nullptr;
    QLineEdit* mean_ = nullptr;       // Text_f平均
    QLineEdit* deviation_ = nullptr;  // Text_S标准差
    QLineEdit* estimate_ = nullptr;   // Text_f推定
    rebound::Outcome pending_;
};

}  // namespace kesta::calc::g
