// "FormL8": the pre-tightening method ("预紧线法施工计算", table "L8预紧线法", help 1190). A
// conductor over up to three spans is hung at poles 1 and 2 on lowered, offset temporary points
// under a live line that crosses span 2. "计算" checks the inputs, the heights of the poles and
// of the temporary points and the pressure on those points, then shows the clearance to the
// live line, the ground-clearance profile in List1 with its lowest height, and the length
// adjustments of the left, middle and right conductor (calc/l/pre_tightening.h). The record
// keeps the inputs and the five results; a stored record reopens with its inputs only.
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <array>
#include <memory>

#include "calc/framework/calc_window.h"
#include "calc/l/pre_tightening.h"

namespace kesta::calc::l {

class PreTighteningWindow : public CalcWindow {
    Q_OBJECT
public:
    PreTighteningWindow(AppState& state, MainWindowLink& main);
    ~PreTighteningWindow() override;

    // ---- handlers ----------------------------------------------------------------------------
    // The span choices (index 0 "低", 1 "高"), after Clear.
    void Option高低_Click(int span, int index);
    // The tensioned object: γ = weight / section from "基本资料" (kept as it was when it has no
    // record); a missing or zero weight or section leaves the object unread (γ = 0).
    void Combo对象_Click();
    void Cmd上一步_Click();
    void Cmd_tool_Click();

    // ---- state -------------------------------------------------------------------------------
    std::array<QString, 3> SpanChoice;  // c1, c2, c3: "低", "高" or ""
    double Gamma = 0;                   // γ, N/(m·mm²)
    bool ObjectUnread = false;

    OptionGroup* spanOptions(int span) const { return options_[static_cast<std::size_t>(span - 1)]; }
    ChoiceList* objectList() const { return object_; }
    QTreeWidget* profileList() const { return list1_; }
    QLineEdit* liveClearanceBox() const { return text带电_; }
    QLineEdit* lowestBox() const { return text地面_; }
    QLineEdit* adjustmentBox(int k) const { return adjust_[static_cast<std::size_t>(k)]; }
    QPushButton* backButton() const { return back_; }
    QPushButton* toolButton() const { return tool_; }
    InputBox* input(const QString& name) const;

protected:
    void setupOwn() override;
    void prefill(db::Recordset& rs) override;
    void clearOwn() override;
    bool validate() override;
    void compute() override;
    void writeFields(db::Recordset& rs) override;

private:
    void buildInputs();
    void buildResults();
    void buildSketchLabels();
    void placeFrame();
    pre_tightening::Inputs readInputs() const;
    // The profile into List1 and the lowest height into Text_地面.
    void FillClearanceProfile(const pre_tightening::Heights& heights);

    std::array<OptionGroup*, 3> options_{};
    ChoiceList* object_ = nullptr;
    QWidget* sketch_ = nullptr;
    QTreeWidget* list1_ = nullptr;
    QLineEdit* text带电_ = nullptr;
    QLineEdit* text地面_ = nullptr;
    std::array<QLineEdit*, 3> adjust_{};
    QPushButton* back_ = nullptr;
    QPushButton* tool_ = nullptr;
    std::unique_ptr<db::Recordset> CommonDataRecordset;
    pre_tightening::Inputs inputs_;
};

}  // namespace kesta::calc::l
