/*
 * Builds the form for the state equation and moves values between its boxes, the stored record and
 * the solver. validate and compute each read the boxes afresh through inputsOf, so the window
 * caches no input. prefill and writeFields walk the same nine inputs in the order of Fields and
 * handle the result separately. A search without a root leaves compute by a thrown CalcStop before
 * the result box is written.
 */
#include "calc/n/state_equation_window.h"

#include <QGroupBox>
#include <QLabel>

#include "calc/n/n_windows_state_equation.h"
#include "calc/n/state_equation.h"

namespace kesta::calc::n {

namespace se = state_equation;

namespace {

constexpr int InputMaxLength = 8;
// The captions end at the boxes they name.
constexpr int CaptionLeft = 360, CaptionWidth = 4200, BoxLeft = 4680, BoxWidth = 1500, RowHeight = 330;

// The boxes in prefill and the texts in writeFields pair with these names by index. Changing the
// order in one place alone would load or store values under the wrong field.
const char* const Fields[] = {
    "耐张段代表档距 l(m)",        "架空线弹性模量 E(MPa)",       "架空线温度线膨胀系数 α(1/℃)",
    "架空线截面积 S(mm2)",        "状态1 架空线每米自重 W1(N/m)", "状态1 架空线温度 t1(℃)",
    "状态1 架空线水平应力σ1(MPa)", "状态2 架空线每米自重 W2(N/m)", "状态2 架空线温度 t2(℃)",
};
const char* const ResultField = "状态2 架空线水平应力σ2(MPa)";

}  // namespace

StateEquationWindow::StateEquationWindow(AppState& state, MainWindowLink& main)
    : CalcWindow(state, main, [] {
          WindowSpec s = tracedWindowSpec("FormN6", "架空线状态方程计算", HelpContextId);
          // A new identifier may save a result that is still shown.
          s.identifierReenablesSaveOn = "Text_σ2";
          return s;
      }()) {}

void StateEquationWindow::setupOwn() {
    auto caption = [&](const QString& text, int top) {
        QLabel* l = addLabel(text);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        place(l, CaptionLeft, top, CaptionWidth, RowHeight);
    };
    auto row = [&](const QString& text, const QString& name, int top, bool isSigned = false) {
        caption(text, top);
        InputBox* box = addInput(name, InputMaxLength, isSigned);
        place(box, BoxLeft, top, BoxWidth, RowHeight);
        return box;
    };
    auto frame = [&](const QString& title, int top, int height) {
        auto* g = new QGroupBox(title, this);
        place(g, 240, top, 6240, height);
        // The rows are placed in window coordinates over the frame, not inside it, so the frame
        // goes to the bottom of the stacking order to keep from covering them.
        g->lower();
    };

    l_ = row("耐张段代表档距 l(m):", "Text_L", 360);
    E_ = row("架空线弹性模量 E(MPa):", "Text_e", 840);
    S_ = row("架空线截面积 S(mm2):", "Text_s", 1320);
    caption("架空线温度线膨胀系数 α(1/℃):", 1800);
    alpha_ = addNumberList("Combo_α", {"0.000015", "0.000016", "0.000017", "0.000018", "0.000019", "0.000020",
                                       "0.000021"});
    place(alpha_, BoxLeft, 1800, BoxWidth, RowHeight);

    frame("状态1", 2400, 1800);
    W1_ = row("架空线每米自重 W1(N/m):", "Text_w1", 2760);
    t1_ = row("架空线温度 t1(℃):", "Text_t1", 3240, true);
    sigma1_ = row("架空线水平应力σ1(MPa):", "Text_σ1", 3720);

    frame("状态2", 4440, 1320);
    W2_ = row("架空线每米自重 W2(N/m):", "Text_W2", 4800);
    t2_ = row("架空线温度 t2(℃):", "Text_t2", 5280, true);

    caption("状态2 架空线水平应力σ2(MPa):", 6240);
    sigma2_ = addResult("Text_σ2");
    place(sigma2_, BoxLeft, 6240, BoxWidth, RowHeight);

    placeCommands(9240, 360);
}

void StateEquationWindow::prefill(db::Recordset& rs) {
    QWidget* const boxes[] = {l_, E_, alpha_, S_, W1_, t1_, sigma1_, W2_, t2_};
    for (std::size_t i = 0; i < std::size(boxes); ++i)
        tryStep([&] {
            const QString text = fieldText(rs, Fields[i]);
            // Only alpha is a combo box. The cast in the other branch relies on the remaining
            // entries being line edits.
            if (auto* combo = qobject_cast<QComboBox*>(boxes[i]))
                combo->setEditText(text);
            else
                static_cast<QLineEdit*>(boxes[i])->setText(text);
        });
    // The result after its inputs, whose changes emptied it.
    tryStep([&] { sigma2_->setText(fieldText(rs, ResultField)); });
}

namespace {

se::Inputs inputsOf(InputBox* l, InputBox* E, const QComboBox* alpha, InputBox* S, InputBox* W1, InputBox* t1,
                    InputBox* sigma1, InputBox* W2, InputBox* t2) {
    se::Inputs in;
    in.l = l->value();
    in.E = E->value();
    // The combo box holds text, so alpha is the number at the start of whatever it shows.
    in.alpha = common::LeadingNumber(s8(alpha->currentText()));
    in.S = S->value();
    in.W1 = W1->value();
    in.t1 = t1->value();
    // Check needs this flag beside the value to accept 0 ℃ as a temperature.
    in.t1Given = t1->holdsNumber();
    in.sigma1 = sigma1->value();
    in.W2 = W2->value();
    in.t2 = t2->value();
    in.t2Given = t2->holdsNumber();
    return in;
}

}  // namespace

bool StateEquationWindow::validate() {
    const auto failure = se::Check(inputsOf(l_, E_, alpha_, S_, W1_, t1_, sigma1_, W2_, t2_));
    if (!failure) return true;
    showFailure(*failure);
    return false;
}

void StateEquationWindow::compute() {
    const auto r = se::Calculate(inputsOf(l_, E_, alpha_, S_, W1_, t1_, sigma1_, W2_, t2_));
    // Throwing here leaves both the result box and the debug trace untouched when no root is
    // found.
    if (!r) throw CalcStop{se::NoSolutionText, QString(), Style::Plain, {}};
    sigma2_->setText(q(r->sigma2));
    AppendDebug(q(r->traceA));
    AppendDebug(q(r->traceB));
}

void StateEquationWindow::writeFields(db::Recordset& rs) {
    const QString texts[] = {l_->text(), E_->text(), alpha_->currentText(), S_->text(), W1_->text(),
                             t1_->text(), sigma1_->text(), W2_->text(), t2_->text()};
    for (std::size_t i = 0; i < std::size(texts); ++i) putText(rs, Fields[i], texts[i]);
    // The stored result is the text shown, so it carries one decimal and not the full precision of
    // the solver.
    putText(rs, ResultField, sigma2_->text());
}

void registerStateEquationWindow() { registerCalcWindow("FormN6", calcWindowFactory<StateEquationWindow>()); }

}  // namespace kesta::calc::n
