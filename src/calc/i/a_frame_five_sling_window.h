// "FormI13": a single pole raised whole by a falling A-frame gin pole with five slings of fixed
// length. Two pages at one place: the input page "Picture4" with the rigging sketch "Picture3"
// and twenty input boxes, and the result page "Picture5" with the forces, the segment grid
// "MSFlexGrid2" and the moment and shear diagrams behind the tabs of "TabStrip1". "进行计算 >>"
// checks, computes (a_frame_five_sling.h) and turns to the result page; "<< 上一步" turns back.
// The record goes to "I13五点吊" with the moment diagram in "tu" as PNG bytes.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <array>
#include <map>

#include "calc/framework/calc_window.h"
#include "calc/i/a_frame_five_sling.h"
#include "calc/i/erection_wizard_window.h"

namespace kesta::calc::i {

class AFrameFiveSlingWindow : public CalcWindow {
    Q_OBJECT
public:
    static constexpr int HelpContextId = 740;

    AFrameFiveSlingWindow(AppState& state, MainWindowLink& main);

    void Cmd计算_Click() override;
    void Cmd_上一步_Click();
    void TabStrip1_Click();
    // The diagram keeps to the window: a click on it does nothing.
    void Picture弯矩图_Click() {}

    // ---- controls ---------------------------------------------------------------------------
    QWidget* inputPage() const { return picture4_; }   // "Picture4"
    QWidget* resultPage() const { return picture5_; }  // "Picture5"
    QPushButton* backButton() const { return back_; }  // "Cmd_上一步"
    QTabBar* tabStrip() const { return tabs_; }        // "TabStrip1"
    MomentDiagram* momentDiagram() const { return moment_; }  // "Picture弯矩图"
    MomentDiagram* shearDiagram() const { return shear_; }    // "Picture剪力图"
    ui::FlexGrid* segmentGrid() const { return grid_; }       // "MSFlexGrid2"
    InputBox* box(const QString& name) const;
    bool tensionsRejected() const { return tensionsRejected_; }

protected:
    void setupOwn() override;
    void prefill(db::Recordset& rs) override;
    void clearOwn() override;
    void compute() override {}
    void writeFields(db::Recordset& rs) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildInputPage();
    void buildResultPage();
    void buildBottomBar();
    InputBox* input(const QString& name, const QString& caption, int column, int row, bool radians = false);
    a_frame_five_sling::Inputs inputs() const;
    void present(const a_frame_five_sling::Result& r);
    void showPage(bool results);
    void turnToResults();
    QString resultText(const char* name) const;

    QWidget* picture4_ = nullptr;
    QWidget* picture5_ = nullptr;
    QPushButton* back_ = nullptr;
    QTabBar* tabs_ = nullptr;
    MomentDiagram* moment_ = nullptr;
    MomentDiagram* shear_ = nullptr;
    ui::FlexGrid* grid_ = nullptr;
    std::map<QString, InputBox*> boxes_;
    std::map<QString, QLineEdit*> results_;
    // The load letters G2 … G6: red while their box has the focus, black after.
    std::map<QWidget*, QLabel*> loadLetters_;

    std::array<double, 6> segmentMaxMoment_{};
    std::array<double, 6> segmentShearAtMax_{};
    bool tensionsRejected_ = false;
};

}  // namespace kesta::calc::i
