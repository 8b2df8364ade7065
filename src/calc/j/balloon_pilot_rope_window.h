// "FormJ7": laying a pilot rope over a crossing with hydrogen balloons ("氢气球展放导引绳计算").
// The balloon count ("1个", "2个", "3个以上") chooses the sketch, the inputs and the results
// shown; the rope's tensions, lengths and the anchors' hold-down force follow, with two or more
// balloons also the sag and ground clearance of the rope between them, with three or more the
// middle balloons' counterweight. The computation is calc/j/balloon_pilot_rope.h; the record
// table is "J7气球放线". The window neither opens in nor leaves behind the shared window state.
#pragma once

#include <QLineEdit>
#include <QWidget>
#include <vector>

#include "calc/framework/calc_window.h"

namespace kesta::calc::j {

// One of the three sketches "Picture1" .. "Picture3": the anchors, the balloons of its count
// and the rope between them, with the dimensions on which the symbol labels stand.
class BalloonSketch : public QWidget {
    Q_OBJECT
public:
    BalloonSketch(QWidget* parent, int balloons);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int balloons_;
};

class BalloonPilotRopeWindow : public CalcWindow {
    Q_OBJECT
public:
    BalloonPilotRopeWindow(AppState& state, MainWindowLink& main);

    // The caption of the chosen "Option_个数" button ("" when a stored count chose none).
    const QString& BalloonCount() const { return count_; }
    OptionGroup* countOptions() const { return counts_; }
    InputBox* box(const QString& name) const;
    QLineEdit* result(const QString& name) const;
    // The members of a sketch-label group ("Label_f升" has six, on the three sketches).
    QList<QLabel*> labelGroup(const QString& name) const;

protected:
    void setupOwn() override;
    void setDefaults() override;
    void prefill(db::Recordset& rs) override;
    bool validate() override;
    void compute() override;
    void writeFields(db::Recordset& rs) override;

private:
    void countClicked(int index);
    void arrange();

    QString count_;
    OptionGroup* counts_ = nullptr;  // "Option_个数(1)" .. "(3)"
    std::vector<InputBox*> inputs_;
    std::vector<QLineEdit*> results_;
    std::vector<BalloonSketch*> sketches_;  // Picture1 .. Picture3
};

}  // namespace kesta::calc::j
