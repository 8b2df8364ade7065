// "FormL10": the aerial marking of the two side phases of a four-conductor bundle with
// non-parallel attachment holes ("四分裂导线高空画印线长调整量计算( 非平行挂线孔 边线 )", table
// "L10四分裂斜画", help 1185), on the quad-bundle frame. An input page with the line inputs, the
// angle β, the block radius, the between-blocks choice (which adds the four AC rows to the grid)
// and the phase sketches; "进行计算 >>" computes and turns to the result page, "<< 上一步" turns
// back.
#pragma once

#include <QLabel>
#include <QList>

#include "calc/l/quad_bundle_window.h"

namespace kesta::calc::l {

class SideQuadBundleWindow : public QuadBundleWindow {
    Q_OBJECT
public:
    SideQuadBundleWindow(AppState& state, MainWindowLink& main);
    ~SideQuadBundleWindow() override;

    // "是" or "否" once chosen.
    QString BetweenBlocks;
    void Option_内角交滑车_Click(int index);
    void Cmd上一步_Click() override;
    void Cmd计算_Click() override;

    QWidget* inputPage() const { return picture1_; }   // "Picture1"
    QWidget* resultPage() const { return picture2_; }  // "Picture2"
    ui::MaskedAngleBox* betaBox() const { return beta_; }  // "MaskEdBox_β"
    InputBox* radiusBox() const { return text_r_; }        // "Text_r"
    OptionGroup* betweenChoice() const { return between_; }  // "Option_内角交滑车"
    QWidget* innerSketch() const { return inner_; }          // "Picture内交线"
    QWidget* innerBetweenSketch() const { return innerBetween_; }  // "Picture内交滑车"
    QWidget* outerSketch() const { return outer_; }                // "Picture外交"

protected:
    void setupOwn() override;
    void setDefaults() override;
    void prefill(db::Recordset& rs) override;
    quad_bundle::Outcome calculate(quad_bundle::Grid& grid) override;
    void writeFields(db::Recordset& rs) override;
    void lightCell(int row, int col) override;
    void dimLabels() override;

private:
    QWidget* phaseSketch(const QString& name, const QString& caption, bool outer, bool between);
    void showInnerSketch();

    QWidget* picture1_ = nullptr;
    QWidget* picture2_ = nullptr;
    ui::MaskedAngleBox* beta_ = nullptr;
    InputBox* text_r_ = nullptr;
    OptionGroup* between_ = nullptr;
    QWidget* inner_ = nullptr;
    QWidget* innerBetween_ = nullptr;
    QWidget* outer_ = nullptr;
    QLabel* labelY_ = nullptr;
    QLabel* labelAC_ = nullptr;
    QList<QLabel*> labelsOC_;
    QList<QLabel*> labelsβ_;
};

}  // namespace kesta::calc::l
