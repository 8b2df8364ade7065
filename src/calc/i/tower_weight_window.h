// "FormI1": the total weight j and the centre-of-gravity height k of a tower or pole structure.
// A lattice tower is typed as up to ten segments into the grid "MSFlexGrid1" of the tower page
// "Picture_塔"; a pole structure ("杆、拉门塔" or "拉V塔") by its pole and the weights and heights
// of its parts on the pole page "Picture_杆". The record goes to "I1杆塔重心".
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QWidget>
#include <map>
#include <optional>
#include <vector>

#include "calc/framework/calc_window.h"
#include "calc/i/tower_weight.h"

namespace kesta::calc::i {

// The tower lying with its top to the left: segments with their weights P1..P6 at their
// middles, the heights h1..h6 along a dimension line, the reinforcing member with P补 and h补.
class TowerFigure : public QWidget {
    Q_OBJECT
public:
    explicit TowerFigure(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The pole structures standing on their base: the portal (two poles, upper and lower crossarm,
// reinforcing member, cross-beams) or the guyed V (two poles from one base, one crossarm).
class PoleFigure : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Portal, V };
    PoleFigure(Kind kind, QWidget* parent = nullptr);
    Kind kind() const { return kind_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind kind_;
};

// The sections A-A (small end) and B-B (big end) of a tapered pole.
class PoleSectionFigure : public QWidget {
    Q_OBJECT
public:
    explicit PoleSectionFigure(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class TowerWeightWindow : public CalcWindow {
    Q_OBJECT
public:
    static constexpr int HelpContextId = 710;
    static constexpr int InputMaxLength = 10;
    static constexpr int EditorMaxLength = 8;

    TowerWeightWindow(AppState& state, MainWindowLink& main);

    // The window's own handlers.
    void Combo塔形_Click();
    void Combo分段数_Click();
    void Option_杆型_Click(int index);
    void Option_N杆数_Click(int index);

    // The choices as the handlers stored them.
    QString StructureType;  // "" until a kind is chosen
    int SegmentCount = 0;
    QString PoleType;  // "" until chosen
    int PoleCount = 0;

    // Controls.
    ChoiceList* structureList() const { return structure_; }  // "Combo塔形"
    ChoiceList* segmentList() const { return segments_; }     // "Combo分段数"
    ui::FlexGrid* grid() const { return grid_; }              // "MSFlexGrid1"
    ui::GridCellEditor* editor() const;                       // "Text表"
    OptionGroup* poleTypeOptions() const { return poleType_; }    // "Option_杆型"
    OptionGroup* poleCountOptions() const { return poleCount_; }  // "Option_N杆数"
    QWidget* towerPage() const { return towerPage_; }  // "Picture_塔"
    QWidget* polePage() const { return polePage_; }    // "Picture_杆"
    // An input box by its name ("Text_P塔补", "Text_h杆" ...), or nullptr.
    InputBox* input(const QString& name) const;
    QLabel* resultJ() const { return resultJ_; }  // "Label_j"
    QLabel* resultK() const { return resultK_; }  // "Label_k"
    QLabel* resultH() const { return resultH_; }  // "Label_H"

protected:
    void setupOwn() override;
    void prefill(db::Recordset& rs) override;
    void setDefaults() override;
    bool validate() override;
    void clearOwn() override;
    void compute() override;
    void writeFields(db::Recordset& rs) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setupTowerPage();
    void setupPolePage();
    InputBox* addPoleInput(const QString& name, const QString& caption, QWidget* parent);
    void layoutPoleInputs();
    void setPortalPartsShown(bool shown);

    ChoiceList* structure_ = nullptr;
    ChoiceList* segments_ = nullptr;
    ui::FlexGrid* grid_ = nullptr;
    OptionGroup* poleType_ = nullptr;
    OptionGroup* poleCount_ = nullptr;
    QWidget* towerPage_ = nullptr;
    QWidget* polePage_ = nullptr;
    QWidget* poleTypeBox_ = nullptr;  // "Picture_杆型"
    QGroupBox* diameterFrame_ = nullptr;   // "Frame直径"
    PoleSectionFigure* sections_ = nullptr;  // "Picture_拔稍"
    PoleFigure* portalFigure_ = nullptr;   // "Picture_平行杆"
    PoleFigure* vFigure_ = nullptr;        // "Picture_拉V杆"
    QLabel* heightCaption_ = nullptr;      // "Labelh"
    QLabel* resultJ_ = nullptr;
    QLabel* resultK_ = nullptr;
    QLabel* resultH_ = nullptr;
    std::map<QString, InputBox*> inputs_;
    std::map<QString, QLabel*> captions_;  // the caption label of each pole-page box
    QStringList poleRows_;                 // the boxes of the pole page's column, top down
    // The sketch labels that return to black, not blue, when their box loses the focus.
    std::vector<std::pair<InputBox*, QList<QLabel*>>> blackLabels_;
    // What the checks of the last calculation found, for compute().
    std::optional<tower_weight::Result> pending_;
};

}  // namespace kesta::calc::i
