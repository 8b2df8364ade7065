// "FormK9": sag observation and marking offsets over a tension section on continuously inclined
// terrain ("连续倾斜地形弛度观测及画印位置移量计算", table "K9倾斜档"). Two pages: page 1
// ("Picture2") holds the span table of the work table "连倾档距" in the data-bound grid, the
// section, the observed span, the ruling span (step 1, "计算代表档距") and the design table;
// "下一步 >>" checks the design table and turns to page 2 ("Picture1"): the method with its
// sketch, "进行计算" and the three result lists. The calculation (calc/k/inclined_sag.h) runs
// one cycle per site temperature under the progress dialog. A save writes the record, the
// marking offsets into the work table and the attached table "附属K9连倾档距" & 序号 in one
// transaction.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <memory>
#include <optional>

#include "calc/framework/calc_window.h"
#include "calc/k/inclined_sag.h"

namespace kesta::ui {
class DataGrid;
}

namespace kesta::calc::k {

// One sketch of an observation method, for the observing end lower or higher: the span between
// its two towers, the conductor and the method's sight line, with the letter labels l, b, a, h
// (and θ) as labels of their own.
class MethodSketch : public QWidget {
    Q_OBJECT
public:
    MethodSketch(QWidget* parent, const QString& method, bool observingLow);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString method_;
    bool low_;
};

class InclinedSagWindow : public CalcWindow {
    Q_OBJECT
public:
    static constexpr int HelpContextId = 1090;

    InclinedSagWindow(AppState& state, MainWindowLink& main);
    ~InclinedSagWindow() override;

    // ---- handlers --------------------------------------------------------------------------
    void Cmd_导入_Click();
    void Cmd_计算1_Click();
    void Cmd下一步_Click();
    void Cmd上一步_Click();
    void Combo对象_Click();
    void Combo方法_Click();
    void DBGrid_LostFocus();
    // Empties the chosen ruling span and the design ruling span (step 1 is to run again), then
    // runs Clear.
    void ClearRulingSpan();
    void ShowMethodPicture();

    // ---- the window state ------------------------------------------------------------------
    int SiteLowestTemp = 0, CoolingCompensation = 0, TempStep = 0, TempCount = 0;
    int DesignHighTemp = 0, DesignLowTemp = 0;
    QString DesignTableType;
    double StringWeight = 0, StringLength = 0;
    QString ObservedObject, WireType, ObservationMethod;
    double WireWeight = 0, WireArea = 0, WireModulus = 0;
    const inclined_sag::Section& section() const { return section_; }

    // ---- controls ----------------------------------------------------------------------------
    QWidget* page1() const { return picture2_; }  // "Picture2"
    QWidget* page2() const { return picture1_; }  // "Picture1"
    ui::DataGrid* grid() const { return grid_; }
    QPushButton* importButton() const { return cmd导入_; }
    QPushButton* step1Button() const { return cmd计算1_; }
    QPushButton* nextButton() const { return cmd下一步_; }
    QPushButton* backButton() const { return cmd上一步_; }
    QLabel* designRulingSpanLabel() const { return label设计代表档距_; }
    QTreeWidget* list(int i) const { return i == 1 ? list1_ : i == 2 ? list2_ : list3_; }

protected:
    void setupOwn() override;
    void prefill(db::Recordset& rs) override;
    void setDefaults() override;
    void clearOwn() override;
    bool validate() override;
    void compute() override;
    void writeFields(db::Recordset& rs) override;
    void saveMore(db::Database& database, std::int32_t sequenceNo) override;
    void unloadOwn() override;
    void showEvent(QShowEvent* event) override;

private:
    void buildPage1();
    void buildPage2();
    void readCommonData();
    void emptyWorkTable();
    void refreshGrid();
    std::vector<inclined_sag::SpanRow> readRows() const;
    void refuse(const inclined_sag::Failure& f);
    inclined_sag::DesignTable designTable() const;
    void showList(QTreeWidget* list, const inclined_sag::List& content);
    void turnToPage(int page);

    std::unique_ptr<db::Recordset> CommonDataRecordset;
    inclined_sag::Section section_;
    // The calculation whose results are shown (what a save writes).
    std::optional<inclined_sag::CalcInput> computedInput_;
    // While step 1 checks its design ruling span against the record: the text writeFields
    // writes as the ruling span, alone.
    std::optional<QString> stepOneRulingSpan_;
    inclined_sag::Results computed_;

    QWidget* picture1_ = nullptr;
    QWidget* picture2_ = nullptr;
    InputBox* text开始杆号_ = nullptr;
    InputBox* text结束杆号_ = nullptr;
    InputBox* text观测杆号_ = nullptr;
    InputBox* text被测杆号_ = nullptr;
    ChoiceList* combo对象_ = nullptr;
    ui::DataGrid* grid_ = nullptr;
    QPushButton* cmd导入_ = nullptr;
    QPushButton* cmd计算1_ = nullptr;
    QLabel* label设计代表档距_ = nullptr;
    InputBox* text代表档距_ = nullptr;
    QWidget* frame应力表_ = nullptr;
    QWidget* frame弛度表_ = nullptr;
    InputBox* stress_[6] = {};  // L大, L小, σ低小, σ低大, σ高小, σ高大
    InputBox* sag_[6] = {};     // L大, L小, f低小, f低大, f高小, f高大
    double tableSpanSmall_ = 0, tableSpanLarge_ = 0;
    ChoiceList* combo方法_ = nullptr;
    QLabel* label异长a_ = nullptr;
    InputBox* text异长法a_ = nullptr;
    std::vector<MethodSketch*> sketches_;
    QTreeWidget* list1_ = nullptr;
    QTreeWidget* list2_ = nullptr;
    QTreeWidget* list3_ = nullptr;
    QPushButton* cmd上一步_ = nullptr;
    QPushButton* cmd下一步_ = nullptr;
};

}  // namespace kesta::calc::k
