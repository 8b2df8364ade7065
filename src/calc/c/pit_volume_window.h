// FormC1: the excavation volume of a foundation pit with side slopes ("带边坡基础坑土石方量计算"),
// square or round, with the depth and slope recommendations of the soil. The computation is
// calc/c/pit_volume.h; the record table is "C1方坑".
#pragma once

#include "calc/c/c_windows_earthwork.h"

namespace kesta::calc::c {

class PitVolumeWindow : public EarthworkWindow {
public:
    PitVolumeWindow(AppState& state, MainWindowLink& main);

    const QString& shape() const { return shape_; }  // "" while none is chosen
    const QString& soil() const { return soil_; }

protected:
    void setupOwn() override;
    void prefill(db::Recordset& rs) override;
    void setDefaults() override;
    bool validate() override;
    void compute() override;
    void writeFields(db::Recordset& rs) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void shapeClicked(int index);
    void soilClicked(int index);
    void depthChanged();
    void showAngleAdvice();

    QString shape_;
    QString soil_;
    OptionGroup* shapes_ = nullptr;  // "Option_形状"
    OptionGroup* soils_ = nullptr;   // "Option_土质"
    QWidget* squareSketch_ = nullptr;  // "Picture1"
    QWidget* roundSketch_ = nullptr;   // "Picture2"
    QLabel* captionA_ = nullptr;
    QLabel* captionB_ = nullptr;
    QLabel* captionD_ = nullptr;
    QLabel* depthAdvice_ = nullptr;   // "Label_H推荐"
    QLabel* angleAdvice_ = nullptr;   // "Label_α推荐"
    QLabel* remark_ = nullptr;        // "Label_备注"
    QList<QLabel*> depthAdviceLabels_;  // red while Text_h has the focus, then black
    QList<QLabel*> angleAdviceLabels_;  // the same for Text_α
};

}  // namespace kesta::calc::c
