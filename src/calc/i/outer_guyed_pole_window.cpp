/*
 * Turns the inner-guyed pole's window into the outer-guyed one by editing its specifications,
 * moving its widgets and adding the input x. The base class runs the window and calls the
 * overrides here: checkInputs and computeStatics each gather the inputs afresh through outerInputs
 * and pass them to the statics. The base's setupPages has to run first, since the layout code here
 * looks up widgets by object name. Prefilling and writing carry x along with the base's own record
 * fields.
 */
#include "calc/i/outer_guyed_pole_window.h"

#include "calc/i/i_windows_outer_guyed.h"

namespace kesta::calc::i {

namespace isp = inner_suspended_pole;
namespace ogp = outer_guyed_pole;

namespace {

WindowSpec windowSpec(WindowSpec s) {
    s.name = "FormI18";
    s.designCaption = "外拉线内悬浮抱杆分解组塔计算";
    s.helpContextId = OuterGuyedPoleWindow::HelpContextId;
    return s;
}

// The widths are matched to the columns by position, so the base table may have at most the 15
// columns listed here; a column added there needs a width here.
LiftTableSpec outerPoleLifts(LiftTableSpec s) {
    s.key = "I18";
    s.workTable = "外拉线内抱杆";
    const int widths[] = {270, 600, 600, 660, 660, 500, 860, 860, 860, 860, 500, 860, 860, 900, 900};
    for (std::size_t c = 0; c < s.liftColumns.size(); ++c) s.liftColumns[c].widthTwips = widths[c];
    s.resultColumns[0].widthTwips = 360;
    return s;
}

}  // namespace

OuterGuyedPoleWindow::OuterGuyedPoleWindow(AppState& state, MainWindowLink& main)
    : InnerSuspendedPoleWindow(state, main, windowSpec(innerPoleWindowSpec()), outerPoleLifts(innerPoleLiftSpec())) {}

// Gives 0 before setupPages has created the box, the same value Check reports as a missing x.
double OuterGuyedPoleWindow::AnchorDistance() const { return textX_ ? textX_->value() : 0; }

void OuterGuyedPoleWindow::setupPages() {
    InnerSuspendedPoleWindow::setupPages();
    QWidget* p1 = inputPage();
    QWidget* p2 = resultPage();
    for (QWidget* pg : {p1, p2}) place(pg, 345, 825, 11115, 6105);
    placeCommandsAt(1200, 180, 285, 7995, 7155, 5160, 7500, 11100, 120);

    // The five inputs one below the other, each with its caption to the left.
    struct Input {
        QWidget* box;
        const char* caption;
        int top;
    } inputs[] = {{liftCountList(), "Label2", 540},
                  {poleLengthBox(), "Label17", 948},
                  {poleWeightBox(), "Label13", 1356},
                  {blockLinesList(), "Label滑轮", 1764}};
    // A caption that is not found by its name is passed over, while the boxes themselves must
    // exist.
    for (const Input& in : inputs) {
        place(in.box, 9975, in.top, 1065, 300);
        if (auto* l = findChild<QLabel*>(in.caption)) place(l, 7560, in.top, 2340, 300);
    }
    QLabel* caption = addLabel("拉线地锚至塔中心距离 x(m):", "Label3");
    caption->setParent(p1);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(caption, 7560, 2175, 2340, 300);
    textX_ = addInput("Text_x", 8);
    textX_->setParent(p1);
    place(textX_, 9975, 2175, 1065, 300);
    placeLiftGrid(45, 2805, 10950, 3210);

    // The sketches in this window's places.
    for (const char* plan : {"Picture_单正俯", "Picture_双正俯", "Picture_单对俯", "Picture_双对俯"})
        if (auto* s = findChild<QWidget*>(plan)) place(s, 0, 0, 2250, 2580);
    // The two elevations lie at the same place, one for each way of lifting. They are used without
    // a null test, unlike the plan views, so the base's setup must have created them under these
    // names.
    QWidget* both = findChild<QWidget*>("Picture_双面");
    QWidget* one = findChild<QWidget*>("picture_单面");
    place(both, 2265, 0, 4680, 2745);
    place(one, 2265, 0, 4695, 2745);
    if (auto* a = findChild<QWidget*>("Picture_A视")) place(a, 6930, 105, 1140, 915);
    // x: from the tower centre to the guy anchor at the left of the elevations.
    const QPoint xAt = outerDimensionLabelAt(one);
    QLabel* x0 = dimension(one, "Label_x(0)", "x", xAt.x(), xAt.y());
    dimension(both, "Label_x(1)", "x", xAt.x(), xAt.y());
    bindSketchLabels(textX_, {x0});
    QLabel* viewMark = addLabel("A", "Label8");
    viewMark->setParent(both);
    viewMark->adjustSize();
    // The label is sized to its text first; move takes pixels, so the design coordinates pass
    // through px.
    viewMark->move(px(4300), px(300));

    placeResultGrid(195, 195, 10020, 3900);
    place(maximaFrame(), 195, 4215, 10680, 1680);
}

ogp::Inputs OuterGuyedPoleWindow::outerInputs() const {
    ogp::Inputs in;
    // Assigns the base part of the structure as a whole, so an input added to the inner-guyed pole
    // arrives here without a change.
    static_cast<isp::Inputs&>(in) = inputs();
    in.anchorDistance = AnchorDistance();
    return in;
}

std::optional<CalcFailure> OuterGuyedPoleWindow::checkInputs(isp::Cell& current) const {
    return ogp::Check(outerInputs(), current);
}

std::optional<CalcFailure> OuterGuyedPoleWindow::computeStatics(isp::Statics& out) const {
    return ogp::Compute(outerInputs(), out);
}

void OuterGuyedPoleWindow::prefillInputs(db::Recordset& rs) {
    InnerSuspendedPoleWindow::prefillInputs(rs);
    tryStep([&] { textX_->setText(fieldText(rs, "拉线地锚至塔中心距离 x(m)")); });
}

void OuterGuyedPoleWindow::writeFields(db::Recordset& rs) {
    writePoleFields(rs);
    // The text is stored as typed, between the pole fields and the maxima, and prefillInputs reads
    // it back under the same column name.
    putText(rs, "拉线地锚至塔中心距离 x(m)", textX_->text());
    writeMaxima(rs);
}

void registerOuterGuyedPoleWindow() {
    // The key has to stay equal to the name set in windowSpec.
    registerCalcWindow("FormI18", calcWindowFactory<OuterGuyedPoleWindow>());
}

}  // namespace kesta::calc::i
