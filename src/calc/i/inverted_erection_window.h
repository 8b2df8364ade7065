// "FormI16": tower erection by the inverted method ("倒装法立塔计算"). One page: the data of the
// tower part being lifted and of its guys and ropes in three columns, the diagram "Picture3",
// the segment grid "MSFlexGrid1" with its cell editor "Text表" (up to 14 segments, counted from
// the top) and the four results. The computation is calc/i/inverted_erection.h; the record goes
// to "I16倒装吊塔".
#pragma once

#include <QLabel>
#include <QWidget>
#include <map>

#include "calc/framework/calc_window.h"
#include "calc/i/inverted_erection.h"

namespace kesta::calc::i {

// The tower part hanging on its lifting ropes, held by the anti-tilt guys.
class InvertedErectionFigure : public QWidget {
    Q_OBJECT
public:
    explicit InvertedErectionFigure(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class InvertedErectionWindow : public CalcWindow {
    Q_OBJECT
public:
    static constexpr int HelpContextId = 790;
    static constexpr int InputMaxLength = 8;
    static constexpr int EditorMaxLength = 10;

    InvertedErectionWindow(AppState& state, MainWindowLink& main);

    // The window's own handlers.
    void Combo分段数_Click();
    void Combo_拉线方向_Click();
    void Option_形状_Click(int index);

    // The choices as the handlers stored them.
    int SegmentCount = 0;
    QString SegmentMaterial;
    double ShapeCoefficient = 0;  // μs
    QString GuyArrangement;

    ChoiceList* segmentList() const { return segments_; }        // "Combo分段数"
    ChoiceList* arrangementList() const { return arrangement_; }  // "Combo_拉线方向"
    OptionGroup* materialOptions() const { return material_; }   // "Option_形状"
    ui::FlexGrid* grid() const { return grid_; }                  // "MSFlexGrid1"
    ui::GridCellEditor* editor() const;                           // "Text表"
    // An input or result box by its name ("Text_h", "Text_T拉正常" ...), or nullptr.
    QLineEdit* box(const QString& name) const;
    // The inputs of the computation as the window holds them.
    inverted_erection::Inputs inputs() const;

protected:
    void setupOwn() override;
    void prefill(db::Recordset& rs) override;
    void setDefaults() override;
    bool validate() override;
    void compute() override;
    void writeFields(db::Recordset& rs) override;

private:
    void placeCommandsOfDesign();
    double number(const QString& name) const;

    ChoiceList* segments_ = nullptr;
    ChoiceList* arrangement_ = nullptr;
    OptionGroup* material_ = nullptr;
    ui::FlexGrid* grid_ = nullptr;
    QLabel* labelD2_ = nullptr;
    std::map<QString, QLineEdit*> boxes_;
};

}  // namespace kesta::calc::i
