/*
 * Builds and runs the window for the pull-out capacity of a buried anchor, with a fixed section
 * sketch beside the soil choice, the dimensions and the result. A click on a soil goes through
 * soilClicked, which resets the state and shows the states that the soil offers; the two chosen
 * texts are kept in soil_ and state_. validate and compute collect these texts and the boxes
 * through inputsOf and hand them to the calculation. Because the state depends on the soil,
 * prefill has to restore the soil first.
 */
#include "calc/e/anchor_pull_out_window.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <algorithm>

#include "calc/e/anchor_pull_out.h"
#include "calc/e/anchor_window_parts.h"
#include "calc/e/e_windows.h"
#include "calc/framework/qt_text.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::e {

namespace po = anchor_pull_out;

namespace {

// Keeps the order, so option i carries the text at index i − 1.
QStringList captions(const std::vector<std::string>& texts) {
    QStringList out;
    for (const std::string& t : texts) out << q(t);
    return out;
}

// A section across the anchor: the ground, the anchor at depth h, the pull at α to the
// horizontal and the lifted soil body leaning out; below it the anchor's face d × l in plan.
void paintPullOut(QPainter& p) {
    // The ground line lies at y = 50, and the depth dimension, the pull and both sides of the soil
    // body end at that height. Moving it means changing them too.
    drawGround(p, 10, 320, 50);
    const QPointF anchor(150, 190);
    p.setBrush(QColor(200, 200, 205));
    p.drawRect(QRectF(anchor.x() - 16, anchor.y() - 8, 32, 16));
    p.setBrush(Qt::NoBrush);
    // The soil body lifted along the pull, its sides leaning out.
    p.setPen(QPen(QColor(120, 120, 120), 1, Qt::DashLine));
    // The sides start at opposite corners of the anchor and meet the ground at x = 195 and 305, 55
    // pixels either side of the point where the pull comes out at 250.
    p.drawLine(anchor + QPointF(-16, -8), QPointF(195, 50));
    p.drawLine(anchor + QPointF(16, 8), QPointF(305, 50));
    // The pull at α to the horizontal.
    p.setPen(QPen(QColor(40, 40, 40), 2));
    const QPointF top(250, 50);
    p.drawLine(anchor, top);
    p.drawLine(top, top + QPointF(-3, 11));
    p.drawLine(top, top + QPointF(-11, 5));
    p.setPen(QPen(QColor(40, 40, 40), 1, Qt::DotLine));
    p.drawLine(anchor, anchor + QPointF(120, 0));
    p.setPen(QPen(QColor(40, 40, 40), 1));
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from the right. The pull rises
    // 140 pixels over 100, about 54.5°, so an arc of 56° just reaches past it.
    p.drawArc(QRectF(anchor.x() - 50, anchor.y() - 50, 100, 100), 0, 56 * 16);
    drawDimension(p, {30, 50}, {30, 190});
    // Spans 134 to 166, the 32 pixels of the anchor's section above it.
    drawDimension(p, {134, 212}, {166, 212});
    // The face in plan.
    p.setBrush(QColor(200, 200, 205));
    p.drawRect(QRectF(80, 250, 140, 26));
    p.setBrush(Qt::NoBrush);
    drawDimension(p, {80, 290}, {220, 290});
}

}  // namespace

AnchorPullOutWindow::AnchorPullOutWindow(AppState& state, MainWindowLink& main)
    : CalcWindow(state, main, anchorWindowSpec("FormE2", "土中埋入式地锚2－抗拔力计算", 315, "Text_q")) {}

void AnchorPullOutWindow::setupOwn() {
    const auto at = placePixels;
    auto* sketch = new AnchorSketch(this, "Picture1", paintPullOut);
    at(sketch, 8, 8, 330, 310);
    QLabel* hLetter = sketch->put(addSketchLabel("Label_H", "h"), 36, 112);
    QLabel* dLetter = sketch->put(addSketchLabel("Label_d", "d"), 146, 214);
    QLabel* lLetter = sketch->put(addSketchLabel("Label_L", "l"), 146, 291);
    QLabel* aLetter = sketch->put(addSketchLabel("Label_α", "α"), 202, 164);

    // The soil and its state.
    auto* soilFrame = new QGroupBox("土质", this);
    soilFrame->setObjectName("Frame3");
    at(soilFrame, 346, 8, 258, 104);
    // Puts the frame at the bottom of the stacking order so that it cannot cover the option
    // buttons placed over its area.
    soilFrame->lower();
    soils_ = addOptions("Option_土质", captions(po::Soils), [this](int i) { soilClicked(i); });
    // Three options to a row: the fifth has column 1 and row 1 and lands at (440, 54).
    for (int i = 1; i <= soils_->count(); ++i) placeOption(soils_->button(i), 356 + (i - 1) % 3 * 84, 28 + (i - 1) / 3 * 26);
    auto* stateFrame = new QGroupBox("土的状态", this);
    stateFrame->setObjectName("Frame5");
    at(stateFrame, 346, 118, 258, 52);
    stateFrame->lower();
    stateFrame_ = stateFrame;
    // Runs on a later click, when states_ is already set; during the construction of the group the
    // member would still be null.
    states_ = addOptions("Option_土硬", captions(po::States), [this](int i) {
        state_ = states_->button(i)->text();
    });
    for (int i = 1; i <= states_->count(); ++i) placeOption(states_->button(i), 356 + (i - 1) * 62, 140);

    // The inputs and the result.
    const int captionX = 340, captionW = 180, boxX = 524, boxW = 80, rowH = 24;
    const struct {
        const char* caption;
        const char* captionName;
        const char* box;
    } rows[] = {{"地锚深度 h(m):", "Label16", "Text_h"},
                {"地锚宽度 d(m):", "Label_dm", "Text_d"},
                {"地锚长度 l(m):", "Label5", "Text_L"},
                {"地锚受力与水平夹角α(度):", "Label3", "Text_α"}};
    InputBox* boxes[4];
    int y = 184;
    for (int i = 0; i < 4; ++i) {
        at(alignCaption(addLabel(rows[i].caption, rows[i].captionName)), captionX, y, captionW, rowH);
        // The last argument is true for the α row alone, whose value is passed on as an angle in
        // radians.
        boxes[i] = addInput(rows[i].box, 0, false, i == 3);
        at(boxes[i], boxX, y, boxW, rowH);
        y += 32;
    }
    // Follows the order of rows; inserting a row there shifts these indexes and the test for the
    // angle row.
    h_ = boxes[0], d_ = boxes[1], l_ = boxes[2], alpha_ = boxes[3];
    bindSketchLabels(h_, {hLetter});
    bindSketchLabels(d_, {dLetter});
    bindSketchLabels(l_, {lLetter});
    bindSketchLabels(alpha_, {aLetter});

    at(alignCaption(addLabel("安全系数:", "Label2")), captionX, y, captionW, rowH);
    combo_k_ = addNumberList("Combo_k", {"2.0", "2.5", "3.0", "3.5", "4.0"});
    at(combo_k_, boxX, y, boxW, rowH);

    at(alignCaption(addLabel("地锚承载能力 Q(kN):", "Label_q")), captionX, 360, captionW, rowH);
    q_ = addResult("Text_q");
    at(q_, boxX, 360, boxW, rowH);

    placeCommands(620 * TwipsPerPixel, 8 * TwipsPerPixel);
}

void AnchorPullOutWindow::soilClicked(int index) {
    soil_ = soils_->button(index)->text();
    for (int i = 1; i <= states_->count(); ++i) states_->button(i)->setChecked(false);
    // A state chosen for the previous soil may not exist for the new one, so the text is dropped
    // and Check asks for a state again.
    state_.clear();
    const bool choice = po::HasStateChoice(s8(soil_));
    const std::vector<std::string> offered = po::StatesOf(s8(soil_));
    stateFrame_->setVisible(choice);
    for (int i = 1; i <= states_->count(); ++i) {
        QRadioButton* b = states_->button(i);
        // Hides the states without a table row for this soil: "亚砂土" keeps "坚硬" and "可塑", a sand
        // none.
        b->setVisible(choice && std::find(offered.begin(), offered.end(), s8(b->text())) != offered.end());
    }
    // A sand has no button to click, so its state is filled in here; without it Check would report
    // a missing state.
    if (!choice) state_ = po::AnyMoisture;
}

// Takes the number from the text of the list's edit field, which prefill can fill with a value
// outside the offered ones. Check refuses a factor below 1.
double AnchorPullOutWindow::safetyFactor() const { return common::LeadingNumber(s8(combo_k_->currentText())); }

void AnchorPullOutWindow::prefill(db::Recordset& rs) {
    // A stored soil that is no caption counts as not chosen; so does a state the soil does not
    // offer. A sand keeps its "任何湿度".
    tryStep([&] { soils_->choose(fieldText(rs, "土质")); });
    // Reads soil_, which the step before has to have set by way of soilClicked. Run earlier, it
    // would compare the stored state with the wrong soil's states.
    tryStep([&] {
        const QString stored = fieldText(rs, "土的状态");
        const std::vector<std::string> offered = po::StatesOf(s8(soil_));
        if (std::find(offered.begin(), offered.end(), s8(stored)) == offered.end()) return;
        // For a sand there is nothing to choose, as soilClicked has already set its state.
        if (po::HasStateChoice(s8(soil_))) states_->choose(stored);
    });
    tryStep([&] { h_->setText(fieldText(rs, "地锚深度 h(m)")); });
    tryStep([&] { d_->setText(fieldText(rs, "地锚宽度 d(m)")); });
    tryStep([&] { l_->setText(fieldText(rs, "地锚长度 l(m)")); });
    tryStep([&] { alpha_->setText(fieldText(rs, "地锚受力与水平夹角α(度)")); });
    tryStep([&] { combo_k_->setEditText(fieldText(rs, "安全系数")); });
    tryStep([&] { q_->setText(fieldText(rs, "地锚承载能力 Q(kN)")); });
}

namespace {
// Shared by validate and compute so that both see the same values. The boxes are private to the
// window and are therefore passed in, while soil, state and factor come from its public accessors.
po::Inputs inputsOf(const AnchorPullOutWindow& w, const InputBox* h, const InputBox* d, const InputBox* l,
                    const InputBox* alpha) {
    po::Inputs in;
    in.soil = s8(w.soil());
    in.state = s8(w.soilState());
    in.k = w.safetyFactor();
    in.h = h->value();
    in.d = d->value();
    in.l = l->value();
    in.alpha = alpha->value();
    return in;
}
}  // namespace

bool AnchorPullOutWindow::validate() {
    const auto failure = po::Check(inputsOf(*this, h_, d_, l_, alpha_));
    if (!failure) return true;
    showFailure(*failure);
    return false;
}

// Relies on validate for usable input. The calculation comes before the first output, so a thrown
// error leaves the result box and the trace as they were. The capacity is shown with one decimal:
// 50.98 becomes 51.0.
void AnchorPullOutWindow::compute() {
    std::vector<std::string> trace;
    const po::Result r = po::Compute(inputsOf(*this, h_, d_, l_, alpha_), trace);
    q_->setText(q(common::FormatPattern(r.Q, "#####0.0")));
    for (const std::string& item : trace) AppendDebug(q(item));
    AppendLineBreak();
    AppendLineBreak();
}

void AnchorPullOutWindow::writeFields(db::Recordset& rs) {
    putText(rs, "地锚深度 h(m)", h_->text());
    putText(rs, "地锚宽度 d(m)", d_->text());
    putText(rs, "地锚长度 l(m)", l_->text());
    putText(rs, "地锚受力与水平夹角α(度)", alpha_->text());
    // Soil and state are stored as the caption texts that prefill looks for; a sand stores "任何湿度".
    putText(rs, "土质", soil_);
    putText(rs, "土的状态", state_);
    putText(rs, "安全系数", combo_k_->currentText());
    putText(rs, "地锚承载能力 Q(kN)", q_->text());
}

void registerAnchorPullOutWindow() { registerCalcWindow("FormE2", calcWindowFactory<AnchorPullOutWindow>()); }

}  // namespace kesta::calc::e
