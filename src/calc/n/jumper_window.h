// "FormN4": the lengths of one- and two-section jumpers at a tension tower ("一段或二段型跳线的
// 长度计算", table "N4跳线长"). Four option groups choose the bundle, the sections, the pair's
// arrangement and the tension strings; ChangeForm lays the front sketch ("Picture图"), the side
// sketch, the input boxes and the side grid "MSFlexGrid1" (rows "左侧" and "右侧", edited
// through "Text表") out for the layout; "进行计算" fills the result list "List1". The
// computation is calc/n/jumper.h.
#pragma once

#include <QTreeWidget>
#include <map>

#include "calc/framework/calc_window.h"
#include "calc/n/jumper.h"

namespace kesta::ui {
class FlexGrid;
class GridCellEditor;
}  // namespace kesta::ui

namespace kesta::calc::n {

// One member of the front-view stack "Picture图" (11, 12, 211, 212, 22, 31, 32, 41, 42): the
// cross-arm end with the tension strings and the sub-conductors of its layout.
class JumperFrontSketch : public QWidget {
    Q_OBJECT
public:
    JumperFrontSketch(QWidget* parent, int member);
    int member() const { return member_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int member_;
};

// The side view: one arc between the two tension strings, or two sections held by the jumper
// string in the middle; below it the plan of the cross-arm with S.
class JumperSideSketch : public QWidget {
    Q_OBJECT
public:
    JumperSideSketch(QWidget* parent, bool twoSections);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool two_;
};

class JumperWindow : public CalcWindow {
    Q_OBJECT
public:
    static constexpr int HelpContextId = 1220;

    JumperWindow(AppState& state, MainWindowLink& main);
    ~JumperWindow() override;

    // ---- handlers and procedures --------------------------------------------------------------
    void ChangeForm();
    void ShowJumperLengths();

    // ---- members -------------------------------------------------------------------------------
    QString SubConductorCount, TwoSections, PairArrangement, TensionStringCount;
    QString LeftHeightRelation, RightHeightRelation;
    int JumperLayout = 0;
    jumper::Lengths lengths;  // La .. Ld, La左 .. Ld左, La右 .. Ld右

    // ---- controls ----------------------------------------------------------------------------
    ui::FlexGrid* grid() const { return grid_; }
    ui::GridCellEditor* editor() const;
    QTreeWidget* resultList() const { return list_; }
    OptionGroup* options(const QString& name) const;
    InputBox* box(const QString& name) const;
    QWidget* frontSketch(int member) const;

protected:
    void setupOwn() override;
    void prefill(db::Recordset& rs) override;
    void setDefaults() override;
    void clearOwn() override;
    bool validate() override;
    void compute() override;
    void writeFields(db::Recordset& rs) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildSketches();
    void layoutBoxes();
    void layoutGrid();
    void showBox(InputBox* box, bool shown);
    jumper::Input input() const;

    std::map<QString, OptionGroup*> groups_;
    std::map<int, JumperFrontSketch*> front_;
    JumperSideSketch* single_ = nullptr;  // "Picture_单跳线"
    JumperSideSketch* double_ = nullptr;  // "Picture_双跳线"
    QGroupBox* pairFrame_ = nullptr;      // "Frame_双跳线位置"
    QGroupBox* stringsFrame_ = nullptr;   // "Frame_耐张串数"
    ui::FlexGrid* grid_ = nullptr;
    QTreeWidget* list_ = nullptr;
    std::map<QString, InputBox*> boxes_;
    std::map<QWidget*, QLabel*> captions_;
};

}  // namespace kesta::calc::n
