// FormG11: the trapezoidal formwork of inserted main-member foundations ("主材插入式基础梯形模板
// 计算"). A document keeps one list of foundations, "G11基础模板"; the window copies it into the
// work table "基础模板" when it opens, edits it there in the data-bound grid "DBGrid" (one row
// per foundation, at most 100), computes every row at once into the list view "List1", and its
// save rewrites the whole list in one transaction. Every close empties the work table, so
// abandoning the window leaves the stored list as it was. The computation is
// calc/g/trapezoidal_formwork.h.
#pragma once

#include <QTreeWidget>
#include <vector>

#include "calc/framework/calc_window.h"
#include "calc/g/trapezoidal_formwork.h"

namespace kesta::ui {
class DataGrid;
}

namespace kesta::calc::g {

class TrapezoidalFormworkWindow : public CalcWindow {
    Q_OBJECT
public:
    static constexpr int HelpContextId = 590;

    TrapezoidalFormworkWindow(AppState& state, MainWindowLink& main);

    // The end of the opening, after the skeleton's: the current recordset is released and the
    // stored list is copied into the (emptied) work table.
    void takeListIntoWorkTable();

    void Cmd保存_Click(int index) override;
    void DBGrid_LostFocus();

    ui::DataGrid* grid() const { return grid_; }
    QTreeWidget* resultList() const { return list_; }
    // The results of the last calculation, one line per row of the grid.
    const std::vector<formwork::Line>& results() const { return results_; }

protected:
    void setupOwn() override;
    void clearOwn() override;
    bool validate() override;
    void compute() override;
    void writeFields(db::Recordset& rs) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::vector<formwork::Row> workRows();
    void refreshGrid();
    void currentCellMoved(int column);
    void emptyWorkTable();

    ui::DataGrid* grid_ = nullptr;
    QTreeWidget* list_ = nullptr;
    QList<QLabel*> labelsA_, labelsB_, labelsX_, labelsY_, labelsH_;
    std::vector<formwork::Line> pending_;
    std::vector<formwork::Line> results_;
    bool pendingFailed_ = false;
    bool closing_ = false;
};

}  // namespace kesta::calc::g
