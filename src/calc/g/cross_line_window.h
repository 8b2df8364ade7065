// FormG7 and FormG13: the setting-out dimensions of the stub angles of an inserted main-member
// foundation by the cross-line method, from the known datum holes. FormG7 works in whole root
// openings for four legs of equal height (table "G7主材"), FormG13 in half openings of one leg
// for legs of unequal height ("G13主材半"). The computation is calc/g/cross_line_setting_out.h;
// the window keeps the inputs, shows the results on a sketch whose labels and marking lines
// light while their box has the focus, and stores the record.
#pragma once

#include <QList>

#include "calc/framework/calc_window.h"

namespace kesta::calc::g {

namespace cross_line {
struct Variant;
}

class CrossLineWindow : public CalcWindow {
public:
    // halfOpenings: FormG13; otherwise FormG7.
    CrossLineWindow(AppState& state, MainWindowLink& main, bool halfOpenings);

    InputBox* input(int i) const { return inputs_[i]; }     // a1, b1, tgα, tgβ, L1, L2, LG, e
    QLineEdit* result(int i) const { return results_[i]; }  // Da3, Da4, Db3, Db4, Cs, Cx, h1, h2
    QWidget* sketch() const { return sketch_; }

protected:
    void setupOwn() override;
    void prefill(db::Recordset& rs) override;
    bool validate() override;
    void compute() override;
    void writeFields(db::Recordset& rs) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const bool half_;
    const cross_line::Variant& variant_;
    QWidget* sketch_ = nullptr;
    InputBox* inputs_[8] = {};
    QLineEdit* results_[8] = {};
    // The sketch labels of the result boxes that light while the box has the focus.
    QList<QLabel*> resultLabels_[8];
};

class CrossLineWholeWindow : public CrossLineWindow {
public:
    CrossLineWholeWindow(AppState& state, MainWindowLink& main) : CrossLineWindow(state, main, false) {}
};

class CrossLineHalfWindow : public CrossLineWindow {
public:
    CrossLineHalfWindow(AppState& state, MainWindowLink& main) : CrossLineWindow(state, main, true) {}
};

}  // namespace kesta::calc::g
