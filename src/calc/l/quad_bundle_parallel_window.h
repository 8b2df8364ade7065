// "FormL9": the aerial marking of four-conductor bundles with parallel attachment holes
// ("四分裂导线高空画印线长调整量计算( 平行挂线孔 )", table "L9四分裂", help 1180), on the quad-bundle
// frame. "进行计算" checks the wire, the line inputs and each entered phase's column and lists
// the four adjustments of every entered phase; the record holds the inputs, every phase cell
// and the adjustments, and a stored record reopens with its list shown.
#pragma once

#include <QLabel>

#include "calc/l/quad_bundle_window.h"

namespace kesta::calc::l {

class ParallelQuadBundleWindow : public QuadBundleWindow {
    Q_OBJECT
public:
    ParallelQuadBundleWindow(AppState& state, MainWindowLink& main);
    ~ParallelQuadBundleWindow() override;

    QWidget* sketch() const { return picture3_; }          // "Picture3"
    QLabel* xLabel() const { return labelX_; }             // "Label_X内上"
    QLabel* heightLabel() const { return labelY_; }        // "Label_Y外下"

protected:
    void setupOwn() override;
    void setDefaults() override;
    void prefill(db::Recordset& rs) override;
    quad_bundle::Outcome calculate(quad_bundle::Grid& grid) override;
    void writeFields(db::Recordset& rs) override;
    void lightCell(int row, int col) override;
    void dimLabels() override;

private:
    QWidget* picture3_ = nullptr;
    QLabel* labelX_ = nullptr;
    QLabel* labelY_ = nullptr;
};

}  // namespace kesta::calc::l
