// FormD3: the cut length of assembled stringing ("装配式架线线长计算"). The fourteen inputs in
// their three frames, the sketch of one theodolite station sighting the two ends of a span, and
// the span table "线路测量表": the data-bound grid "DBGrid" over the work table "装配线测量"
// (at most 100 rows), whose "L(m)" and "h(m)" columns the calculation writes and shows. Each
// saved record keeps its spans in the attached table "附属D3装配线测量" & 序号, written in the
// record's transaction; reopening a record copies them back. The computation is
// calc/d/assembled_line.h; the record table is "D3装配线长".
#pragma once

#include <QLabel>

#include "calc/d/assembled_line.h"
#include "calc/framework/calc_window.h"

namespace kesta::ui {
class DataGrid;
}

namespace kesta::calc::d {

class AssembledLineWindow : public CalcWindow {
    Q_OBJECT
public:
    AssembledLineWindow(AppState& state, MainWindowLink& main);

    ui::DataGrid* grid() const { return grid_; }
    // Whether the "L(m)" and "h(m)" columns are shown.
    bool resultColumnsShown() const;
    void DBGrid_LostFocus();

protected:
    void setupOwn() override;
    void prefill(db::Recordset& rs) override;
    bool validate() override;
    void compute() override;
    void writeFields(db::Recordset& rs) override;
    void saveMore(db::Database& database, std::int32_t sequenceNo) override;
    void showEvent(QShowEvent* event) override;
    void unloadOwn() override;

private:
    void showResultColumns(bool shown);
    void currentCellMoved(int column);
    void dimLabels();
    std::vector<assembled_line::Row> workRows();
    void writeSpans(const std::vector<assembled_line::Span>& spans);
    void emptyWorkTable();

    std::vector<std::pair<InputBox*, const char*>> inputs_;  // box and field, in record order
    QLineEdit *lo_ = nullptr, *l_ = nullptr;
    ui::DataGrid* grid_ = nullptr;
    QLabel* columnLabels_[5] = {};  // La, Lb, αa, αb, β
    bool closing_ = false;
};

}  // namespace kesta::calc::d
