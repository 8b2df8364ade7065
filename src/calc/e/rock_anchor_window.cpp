#include "calc/e/rock_anchor_window.h"

#include <QGroupBox>

#include "calc/e/anchor_window_parts.h"
#include "calc/e/e_windows.h"
#include "calc/e/rock_anchor.h"
#include "calc/framework/qt_text.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::e {

namespace ra = rock_anchor;

namespace {

// The bar in its concrete-filled hole, inclined to the ground line, the pull at its head.
void paintRockAnchor(QPainter& p) {
    drawGround(p, 6, 164, 60);
    const QPointF head(40, 60), foot(130, 250);
    const QPointF along = (foot - head) / std::hypot(foot.x() - head.x(), foot.y() - head.y());
    const QPointF across(-along.y(), along.x());
    // The hole filled with concrete, then the bar.
    QPolygonF hole;
    hole << head + across * 12 << foot + across * 12 << foot - across * 12 << head - across * 12;
    p.setBrush(QColor(215, 215, 205));
    p.drawPolygon(hole);
    p.setBrush(QColor(120, 120, 125));
    QPolygonF bar;
    bar << head - along * 20 + across * 4 << foot + across * 4 << foot - across * 4 << head - along * 20 - across * 4;
    p.drawPolygon(bar);
    p.setBrush(Qt::NoBrush);
    // The pull along the bar.
    p.setPen(QPen(QColor(40, 40, 40), 2));
    const QPointF tip = head - along * 50;
    p.drawLine(head - along * 20, tip);
    p.drawLine(tip, tip + along * 9 + across * 4);
    p.drawLine(tip, tip + along * 9 - across * 4);
    p.setPen(QPen(QColor(40, 40, 40), 1));
    // α at the surface, H along the bar, d and m across the foot.
    p.drawArc(QRectF(head.x() - 30, head.y() - 30, 60, 60), -64 * 16, 64 * 16);
    drawDimension(p, head + across * 26, foot + across * 26);
    drawDimension(p, foot + along * 14 - across * 4, foot + along * 14 + across * 4);
    drawDimension(p, foot + along * 30 - across * 12, foot + along * 30 + across * 12);
}

}  // namespace

RockAnchorWindow::RockAnchorWindow(AppState& state, MainWindowLink& main)
    : CalcWindow(state, main, [] {
          WindowSpec s = anchorWindowSpec("FormE8", "岩石地锚计算", 330, "Text_T");
          s.widthTwips = 12900;  // room for the two columns of inputs beside the sketch
          return s;
      }()) {}

InputBox* RockAnchorWindow::box(const QString& name) const {
    for (InputBox* b : inputs_)
        if (b->objectName() == name) return b;
    return nullptr;
}

void RockAnchorWindow::setupOwn() {
    const auto at = placePixels;
    // The rock type in one row, the bar shape below it.
    auto* rockFrame = new QGroupBox("岩石种类", this);
    rockFrame->setObjectName("Frame3");
    at(rockFrame, 8, 8, 664, 50);
    rockFrame->lower();
    QStringList rocks;
    for (const std::string& r : ra::RockTypes) rocks << q(r);
    rocks_ = addOptions("Option_岩石", rocks, [this](int i) { rockTypeClicked(i); });
    for (int i = 1; i <= rocks_->count(); ++i) placeOption(rocks_->button(i), 18 + (i - 1) * 130, 28);
    at(addLabel("钢锚杆形状:", "Label14"), 18, 66, 90, 24);
    bars_ = addOptions("Option_锚杆", {ra::ThreadedBar, ra::RoundBar}, [this](int i) {
        barShape_ = bars_->button(i)->text();
    });
    placeOption(bars_->button(1), 110, 66);
    placeOption(bars_->button(2), 194, 66);

    auto* sketch = new AnchorSketch(this, "Picture1", paintRockAnchor);
    at(sketch, 8, 100, 170, 300);

    // The inputs: the left column d, P, σ, H, φ, τ1, τ2; the right one α, m, γ, the recommended
    // values, k2, K. The tab order goes d, P, σ, H, τ1, τ2, α, m, γ, k2, K, φ last of all.
    const struct {
        const char* box;
        const char* captionName;
        const char* caption;
        int column, row;
        bool radians;
    } inputs[] = {
        {"Text_d", "Label5", "钢锚杆直径 d(cm):", 0, 0, false},
        {"Text_p", "Label6", "混凝土抗压强度 P(MPa):", 0, 1, false},
        {"Text_σ", "Label_dm", "钢锚杆屈服强度 σ(MPa):", 0, 2, false},
        {"Text_h", "Label16", "钢锚杆深度 H(m):", 0, 3, false},
        {"Text_τ1", "Label7", "岩石抗剪强度τ1(kPa):", 0, 5, false},
        {"Text_τ2", "Label8", "混凝土与岩石结合强度 τ2(kPa):", 0, 6, false},
        {"Text_α", "Label3", "钢锚对地夹角α(度):", 1, 0, true},
        {"Text_m", "Label4", "地锚孔直径 m(cm):", 1, 1, false},
        {"Text_γ", "Label2", "岩石容重 γ(kN/m3):", 1, 2, false},
        {"Text_k2", "Label11", "τ2安全系数 k2:", 1, 6, false},
        {"Text_K", "Label18", "整体使用安全系数 K:", 1, 7, false},
        {"Text_φ", "Label17", "岩石破坏倒锥角 φ(度):", 0, 4, true},
    };
    const int captionX[2] = {184, 444}, captionW[2] = {190, 130}, boxX[2] = {376, 576}, boxW = 60, top = 104, rowH = 30;
    for (const auto& in : inputs) {
        const int y = top + in.row * rowH;
        at(alignCaption(addLabel(in.caption, in.captionName)), captionX[in.column], y, captionW[in.column], 24);
        InputBox* b = addInput(in.box, 0, false, in.radians);
        // φ is reached only after the save and abandon buttons.
        if (in.box == std::string("Text_φ")) addTrailingTabStop(b);
        at(b, boxX[in.column], y, boxW, 24);
        inputs_.push_back(b);
    }
    // The recommended values of the chosen rock type, beside their inputs.
    const struct {
        const char* captionName;
        const char* caption;
        const char* hint;
        int row;
    } hints[] = {{"Label9", "H推荐值(m):", "Label_H允许值", 3},
                 {"Label19", "φ推荐值(度):", "Label_φ推荐值", 4},
                 {"Label10", "τ1推荐值(kPa):", "Label_τ1推荐值", 5}};
    for (int i = 0; i < 3; ++i) {
        const int y = top + hints[i].row * rowH;
        at(alignCaption(addLabel(hints[i].caption, hints[i].captionName)), captionX[1], y, captionW[1], 24);
        recommended_[i] = addLabel("", hints[i].hint);
        at(recommended_[i], boxX[1], y, 96, 24);
    }

    // The resistances: T2 and T1 in a row, then T3 and T4, then T on the right.
    const struct {
        const char* captionName;
        const char* caption;
        const char* result;
        int column, row;
    } results[] = {{"Label12", "岩石抗剪力 T1(kN):", "Label_T1", 1, 0},
                   {"Label13", "混凝土与岩体结合力 T2(kN):", "Label_T2", 0, 0},
                   {"LabelT3", "混凝土与钢锚结合力 T3(kN):", "Label_T3", 0, 1},
                   {"Label15", "钢锚抗拉力 T4(kN):", "Label_T4", 1, 1}};
    const int resultTop = top + 8 * rowH + 14;
    for (int i = 0; i < 4; ++i) {
        const int y = resultTop + results[i].row * rowH;
        at(alignCaption(addLabel(results[i].caption, results[i].captionName)), captionX[results[i].column], y,
           captionW[results[i].column], 24);
        resistances_[i] = addResultLabel(results[i].result);
        at(resistances_[i], boxX[results[i].column], y, 80, 24);
    }
    at(alignCaption(addLabel("地锚容许拉力 T(kN):", "Label_q")), captionX[1], resultTop + 2 * rowH + 6, captionW[1], 24);
    t_ = addResult("Text_T");
    at(t_, boxX[1], resultTop + 2 * rowH + 6, boxW + 20, 24);
    // The result box is a stop of the tab order after the save and abandon buttons, before φ
    // (read-only all the same).
    t_->setFocusPolicy(Qt::StrongFocus);
    addTrailingTabStop(t_);
    addTrailingTabStop(box("Text_φ"));

    // The letters on the sketch light up with d, m, H and α.
    bindSketchLabels(box("Text_d"), {sketch->put(addSketchLabel("Label_d", "d"), 150, 250)});
    bindSketchLabels(box("Text_m"), {sketch->put(addSketchLabel("Label_m", "m"), 150, 268)});
    bindSketchLabels(box("Text_h"), {sketch->put(addSketchLabel("Label_H", "H"), 40, 158)});
    bindSketchLabels(box("Text_α"), {sketch->put(addSketchLabel("Label_α", "α"), 76, 70)});
    sketch->put(addSketchLabel("Label_T", "T"), 4, 6);

    placeCommands(686 * TwipsPerPixel, 8 * TwipsPerPixel);
}

void RockAnchorWindow::rockTypeClicked(int index) {
    rockType_ = rocks_->button(index)->text();
    // Shown only: no input changes, and Clear leaves them.
    if (const auto r = ra::RecommendedFor(s8(rockType_))) {
        recommended_[0]->setText(q(r->H));
        recommended_[1]->setText(q(r->phi));
        recommended_[2]->setText(q(r->tau1));
    }
}

namespace {
// The fields of the inputs in the order the window fills them.
const std::pair<const char*, const char*> InputFields[] = {
    {"Text_d", "钢锚杆直径 d(cm)"},        {"Text_α", "钢锚对地夹角α(度)"},
    {"Text_m", "地锚孔直径 m(cm)"},        {"Text_γ", "岩石容重γ(kN/m3)"},
    {"Text_p", "混凝土抗压强度 P(MPa)"},   {"Text_σ", "钢锚杆屈服强度 σ(MPa)"},
    {"Text_h", "钢锚杆深度 H(m)"},         {"Text_φ", "岩石破坏倒锥角 φ(度)"},
    {"Text_τ1", "岩石抗剪强度τ1(kPa)"},    {"Text_τ2", "混凝土与岩石结合强度 τ2(kPa)"},
    {"Text_k2", "τ2安全系数 k2"},          {"Text_K", "整体使用安全系数 K"},
};
const char* const ResultFields[] = {"岩石抗剪力 T1(kN)", "混凝土与岩体结合力 T2(kN)", "混凝土与钢锚结合力 T3(kN)",
                                    "钢锚抗拉力 T4(kN)"};
}  // namespace

void RockAnchorWindow::prefill(db::Recordset& rs) {
    // A stored rock type or bar shape that is no caption counts as not chosen.
    tryStep([&] { rocks_->choose(fieldText(rs, "岩石种类")); });
    tryStep([&] { bars_->choose(fieldText(rs, "钢锚杆形状")); });
    for (const auto& [name, field] : InputFields) tryStep([&] { box(name)->setText(fieldText(rs, field)); });
    for (int i = 0; i < 4; ++i) tryStep([&] { resistances_[i]->setText(fieldText(rs, ResultFields[i])); });
    tryStep([&] { t_->setText(fieldText(rs, "地锚容许拉力 T(kN)")); });
}

namespace {
ra::Inputs inputsOf(const RockAnchorWindow& w, const std::function<InputBox*(const QString&)>& box) {
    ra::Inputs in;
    in.rockType = s8(w.rockType());
    in.barShape = s8(w.barShape());
    in.d = box("Text_d")->value();
    in.alpha = box("Text_α")->value();
    in.m = box("Text_m")->value();
    in.gamma = box("Text_γ")->value();
    in.P = box("Text_p")->value();
    in.sigma = box("Text_σ")->value();
    in.H = box("Text_h")->value();
    in.phi = box("Text_φ")->value();
    in.tau1 = box("Text_τ1")->value();
    in.tau2 = box("Text_τ2")->value();
    in.k2 = box("Text_k2")->value();
    in.K = box("Text_K")->value();
    return in;
}
}  // namespace

bool RockAnchorWindow::validate() {
    const auto failure = ra::Check(inputsOf(*this, [this](const QString& n) { return box(n); }));
    if (!failure) return true;
    showFailure(*failure);
    return false;
}

void RockAnchorWindow::compute() {
    std::vector<std::string> trace;
    const ra::Result r = ra::Compute(inputsOf(*this, [this](const QString& n) { return box(n); }), trace);
    const double values[4] = {r.T1, r.T2, r.T3, r.T4};
    for (int i = 0; i < 4; ++i) resistances_[i]->setText(q(common::FormatPattern(values[i], "#####0.0")));
    t_->setText(q(common::FormatPattern(r.T, "#####0.0")));
    for (const std::string& item : trace) AppendDebug(q(item));
    AppendLineBreak();
}

void RockAnchorWindow::writeFields(db::Recordset& rs) {
    putText(rs, "岩石种类", rockType_);
    putText(rs, "钢锚杆形状", barShape_);
    for (const auto& [name, field] : InputFields) putText(rs, field, box(name)->text());
    for (int i = 0; i < 4; ++i) putText(rs, ResultFields[i], resistances_[i]->text());
    putText(rs, "地锚容许拉力 T(kN)", t_->text());
}

void registerRockAnchorWindow() { registerCalcWindow("FormE8", calcWindowFactory<RockAnchorWindow>()); }

}  // namespace kesta::calc::e
