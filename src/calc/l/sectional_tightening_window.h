// "FormJ2": sectional tightening within a tension section ("耐张段内分段紧线施工计算", table
// "J2多次紧线"). The span table is the work table "档距", edited in the data-bound grid
// "DBGrid" or imported as a run of towers from the common span table. The compute button works
// in two steps: "下一步" checks the towers and the span table and computes the ruling spans
// (the frame of the design stresses appears), "进行计算" computes the tightening stresses and
// the temperature window of the last stage (calc/l/sectional_tightening.h). A save writes the
// record and its attached table "附属J2档距" & 序号 in one transaction.
#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "calc/framework/calc_window.h"
#include "calc/l/sectional_tightening.h"

namespace kesta::ui {
class DataGrid;
}

namespace kesta::calc::l {

class SectionalTighteningWindow : public CalcWindow {
    Q_OBJECT
public:
    SectionalTighteningWindow(AppState& state, MainWindowLink& main);
    ~SectionalTighteningWindow() override;

    // ---- handlers --------------------------------------------------------------------------
    void Option_段数_Click(int index);
    void Combo对象_Click();
    void Combo膨胀_Change();
    void Cmd_导入_Click();
    void Cmd_tool_Click();
    void Cmd上一步_Click();
    // The grid's normalisation (its focus loss): every cell of "档距" rewritten with
    // FormatMagnitude, Null as "".
    void DBGrid_LostFocus();
    // Clear, then back to the first step: no ruling span, Frame3 hidden, "下一步".
    void ClearToFirstStep();

    // ---- the window state ------------------------------------------------------------------
    int StageCount = 2;
    QString WireTypeName;
    double WireWeight = 0;
    double WireArea = 0;
    double WireModulus = 0;
    double ExpansionCoefficient = 0;
    const sectional_tightening::Members& members() const { return members_; }

    ui::DataGrid* grid() const { return grid_; }
    QPushButton* importButton() const { return cmd导入_; }
    QPushButton* toolButton() const { return cmdTool_; }
    QPushButton* backButton() const { return cmd上一步_; }
    QGroupBox* stressFrame() const { return frame3_; }
    QLineEdit* rulingSpanBox() const { return text代表档距段_; }

protected:
    void setupOwn() override;
    void prefill(db::Recordset& rs) override;
    void setDefaults() override;
    bool validate() override;
    void compute() override;
    void writeFields(db::Recordset& rs) override;
    void saveMore(db::Database& database, std::int32_t sequenceNo) override;
    void unloadOwn() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void applyStageLayout();
    void emptyWorkTable();
    std::vector<sectional_tightening::SpanRow> readSpanRows() const;
    // Shows a failure (a grid focus makes its cell current first); returns false.
    bool refuse(const sectional_tightening::Failure& f);
    sectional_tightening::StressInputs stressInputs() const;  // of the stress frame, as typed
    void showStep2(const sectional_tightening::Step2Output& out);

    std::unique_ptr<db::Recordset> CommonDataRecordset;
    sectional_tightening::Members members_;

    ChoiceList* combo对象_ = nullptr;
    QComboBox* combo膨胀_ = nullptr;
    InputBox* text开始杆号_ = nullptr;
    OptionGroup* option段数_ = nullptr;
    ui::DataGrid* grid_ = nullptr;
    QPushButton* cmd导入_ = nullptr;
    QPushButton* cmdTool_ = nullptr;
    QPushButton* cmd上一步_ = nullptr;
    QGroupBox* frame2_ = nullptr;
    QGroupBox* frame3_ = nullptr;
    QGroupBox* frame1_ = nullptr;
    InputBox* text结束杆号_[3] = {};
    InputBox* text结束杆号段_ = nullptr;
    QLineEdit* text代表档距段_ = nullptr;
    InputBox* text温度_[3] = {};
    InputBox* text应力段_[3] = {};
    QLineEdit* text紧线应力_[3] = {};
    QLineEdit* text高温_[2] = {};  // Text高温2, Text高温3
    QLineEdit* text低温_[2] = {};  // Text低温2, Text低温3
    QLabel* label段3_ = nullptr;
    QLabel* label次3_ = nullptr;
};

}  // namespace kesta::calc::l
