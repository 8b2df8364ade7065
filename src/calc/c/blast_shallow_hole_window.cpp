/*
 * Runs the input window for the charge of a shallow-hole blast, showing just the inputs that the
 * chosen blasting form needs. The click handlers keep the chosen captions and look up K_ and e_,
 * and SetInputVisibility derives from form and slope whether r, α or neither is asked for.
 * validate and compute collect this state through inputsOf and leave the rules and arithmetic to
 * the shallow_blast functions. writeFields stores the captions and box texts, with Null for what
 * the form does not use, and prefill reads them back, form first because the later fields depend
 * on it.
 */
#include "calc/c/blast_shallow_hole_window.h"

#include <QGroupBox>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "calc/c/blast_shallow_hole.h"
#include "calc/c/c_windows_blasting.h"
#include "calc/framework/qt_text.h"
#include "platform/numbers/number_text.h"
#include "session/app_state.h"

namespace kesta::calc::c {

namespace sb = shallow_blast;

namespace {

// The explosive buttons in tab order, row by row of the frame's three columns of four.
constexpr int ExplosiveTabOrder[] = {0, 4, 8, 1, 5, 9, 2, 6, 10, 3, 7, 11};

// Keeps the order of the table, so the button numbered i + 1 belongs to entry i.
QStringList captionsOf(const std::vector<sb::Option>& table) {
    QStringList out;
    for (const sb::Option& o : table) out << QString::fromUtf8(o.caption);
    return out;
}

// A crater of a shallow-hole blast: the charge at the bottom of its hole, the crater cone up to
// the ground, level (Picture1) or sloping (Picture2). Both 221 × 110 pixels.
class CraterSketch : public QWidget {
public:
    // The kind of ground is fixed for the life of the widget; the window makes one sketch of each
    // kind and switches between them.
    CraterSketch(QWidget* parent, bool sloping) : QWidget(parent), sloping_(sloping) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        drawSketchFrame(p, *this);
        const QColor earth(150, 120, 80);
        const QPen ground(QColor(60, 60, 60), 2);
        const QPen thin(QColor(90, 90, 90), 1);
        const QPen dashed(QColor(90, 90, 90), 1, Qt::DashLine);
        const QPointF charge(110, 84);
        if (!sloping_) {
            // Level ground at y = 30; the crater of radius r around the hole, depth w.
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(230, 220, 200));
            p.drawRect(QRectF(1, 30, 219, 79));
            // The crater is a triangle with its tip at the charge, reaching 70 pixels to either
            // side of the hole at x = 110. The line for r above the ground covers the right half,
            // 110 to 180.
            QPainterPath crater;
            crater.moveTo(40, 30);
            crater.lineTo(charge);
            crater.lineTo(180, 30);
            crater.closeSubpath();
            p.setBrush(QColor(250, 245, 235));
            p.setPen(dashed);
            p.drawPath(crater);
            // The ground is drawn after the crater so that its solid line covers the dashed upper
            // edge.
            p.setPen(ground);
            p.drawLine(QPointF(1, 30), QPointF(220, 30));
            p.setPen(thin);
            p.drawLine(QPointF(110, 30), charge);  // w
            p.drawLine(QPointF(110, 22), QPointF(180, 22));  // r
            p.drawLine(QPointF(110, 18), QPointF(110, 26));
            p.drawLine(QPointF(180, 18), QPointF(180, 26));
        } else {
            // Ground sloping down to the right at about 30°; the angle α at the left foot.
            const QPointF top(1, 20), foot(220, 100);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(230, 220, 200));
            p.drawPolygon(QPolygonF({top, foot, QPointF(1, 109), QPointF(1, 20)}));
            QPainterPath crater;
            // Both upper corners lie on the ground line from (1, 20) to (220, 100): at x = 170 its
            // height is 20 + 169 · 80 / 219, about 81.7.
            crater.moveTo(70, 45.5);
            crater.lineTo(QPointF(88, 96));
            crater.lineTo(170, 81.7);
            crater.closeSubpath();
            p.setBrush(QColor(250, 245, 235));
            p.setPen(dashed);
            p.drawPath(crater);
            p.setPen(ground);
            p.drawLine(top, foot);
            p.setPen(thin);
            p.drawLine(QPointF(1, 100), foot);  // the horizontal at the foot
            // Qt measures arcs in sixteenths of a degree, counter-clockwise from the right.
            // Starting at 180° and turning by -20° therefore runs from the horizontal up to the
            // ground line, which falls 80 pixels over 219, about 20°.
            p.drawArc(QRectF(foot.x() - 60, foot.y() - 60, 120, 120), 180 * 16, -20 * 16);
            p.drawLine(QPointF(88, 96), QPointF(108, 55));  // w, at right angles to the slope
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(60, 60, 60));
            p.drawEllipse(QPointF(88, 96), 3, 3);
            // This sketch has drawn its charge at its own place; going on would add the dot of the
            // level sketch as well.
            return;
        }
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 60, 60));
        p.drawEllipse(charge, 3, 3);
    }

private:
    bool sloping_;
};

}  // namespace

ShallowHoleBlastingWindow::ShallowHoleBlastingWindow(AppState& state, MainWindowLink& main)
    : CalcWindow(state, main, tracedWindowSpec("FormC4", "Form2", 140)) {}

// True for the one form that needs the slope and then r or α. With no form chosen it is false.
bool ShallowHoleBlastingWindow::strengthened() const { return form_ == sb::StrengthenedThrow; }

void ShallowHoleBlastingWindow::setupOwn() {
    const auto at = placePixels;

    // The blasting form: two rows, 0 1 2 and 3 4.
    auto* formFrame = new QGroupBox("爆破形式", this);
    formFrame->setObjectName("Frame_形式");
    at(formFrame, 8, 8, 400, 76);
    forms_ = addOptions("Option_形式", captionsOf(sb::BlastingForms), [this](int i) { Option_形式_Click(i); });
    // Three buttons to a row: i = 4 falls in column 1 of row 1, at x = 140 and y = 48. The group
    // counts from 1, the object names from 0.
    for (int i = 0; i < forms_->count(); ++i) {
        QRadioButton* b = forms_->button(i + 1);
        b->setObjectName(QStringLiteral("Option_形式(%1)").arg(i));
        b->setParent(formFrame);
        at(b, 12 + (i % 3) * 128, 22 + (i / 3) * 26, std::min(124, b->sizeHint().width()), 22);
    }

    // The explosives: three columns of four, in tab order row by row.
    auto* explosiveFrame = new QGroupBox("炸药名称", this);
    explosiveFrame->setObjectName("Frame_炸药");
    at(explosiveFrame, 8, 92, 400, 128);
    QStringList explosiveCaptions;
    // The captions are handed over in tab order, so from here on a button's number no longer gives
    // its place in the table.
    for (int k : ExplosiveTabOrder) explosiveCaptions << QString::fromUtf8(sb::Explosives[std::size_t(k)].caption);
    explosives_ = addOptions("Option_炸药", explosiveCaptions, [this](int i) { Option_炸药_Click(i); });
    for (int i = 0; i < explosives_->count(); ++i) {
        // k is the table position and supplies both name and place. The second button, i = 1, has
        // k = 4: it is named "Option_炸药(4)" and stands at the top of the second column, right of
        // the first button.
        const int k = ExplosiveTabOrder[i];
        QRadioButton* b = explosives_->button(i + 1);
        b->setObjectName(QStringLiteral("Option_炸药(%1)").arg(k));
        b->setParent(explosiveFrame);
        at(b, 12 + (k / 4) * 132, 22 + (k % 4) * 25, std::min(126, b->sizeHint().width()), 22);
    }

    // The soil classes in one column.
    auto* soilFrame = new QGroupBox("土的类别", this);
    soilFrame->setObjectName("Frame_土类");
    at(soilFrame, 416, 8, 200, 226);
    soils_ = addOptions("Option_土类", captionsOf(sb::SoilClasses), [this](int i) { Option_土类_Click(i); });
    for (int i = 0; i < soils_->count(); ++i) {
        QRadioButton* b = soils_->button(i + 1);
        b->setObjectName(QStringLiteral("Option_土类(%1)").arg(i));
        b->setParent(soilFrame);
        at(b, 14, 22 + i * 25, std::min(180, b->sizeHint().width()), 22);
    }

    // The slope row: a frame without caption.
    slopeFrame_ = new QWidget(this);
    slopeFrame_->setObjectName("Frame_坡度");
    at(slopeFrame_, 8, 228, 400, 28);
    QLabel* slopeCaption = addLabel("地面是否有坡度:", "Label16(2)");
    slopeCaption->setParent(slopeFrame_);
    at(slopeCaption, 4, 4, 110, 20);
    slopes_ = addOptions("Option_坡度", {sb::Sloping, sb::Level}, [this](int i) { Option_坡度_Click(i); });
    for (int i = 1; i <= 2; ++i) {
        slopes_->button(i)->setParent(slopeFrame_);
        at(slopes_->button(i), 120 + (i - 1) * 56, 3, slopes_->button(i)->sizeHint().width(), 22);
    }

    // The inputs: α, w, r in tab order; w always stands, r or α below it.
    alpha_ = addInput("Text_α", 0);
    w_ = addInput("Text_w", 0);
    r_ = addInput("Text_r", 0);
    at(addLabel("最小抵抗线高度 w(m):", "Label16(1)"), 8, 270, 150, 20);
    at(w_, 160, 268, 90, 22);
    // The r and α rows occupy the same rectangles, and SetInputVisibility shows at most one of
    // them. Move them together.
    rCaption_ = addLabel("爆破漏斗半径 r(m):", "Labelr");
    at(rCaption_, 8, 300, 150, 20);
    at(r_, 160, 298, 90, 22);
    alphaCaption_ = addLabel("地面坡度 α(度):", "Labelα");
    at(alphaCaption_, 8, 300, 150, 20);
    at(alpha_, 160, 298, 90, 22);

    // The sketches, one at a time at the same place, with their letters.
    level_ = new CraterSketch(this, false);
    level_->setObjectName("Picture1");
    at(level_, 270, 264, 221, 110);
    sloping_ = new CraterSketch(this, true);
    sloping_->setObjectName("Picture2");
    at(sloping_, 270, 264, 221, 110);
    // With the sketch as parent, a letter is placed in the sketch's coordinates and disappears
    // together with it.
    const auto letter = [this](QWidget* sketch, const QString& name, const QString& text, int x, int y) {
        QLabel* l = addSketchLabel(name, text);
        l->setParent(sketch);
        l->adjustSize();
        l->move(x, y);
        return l;
    };
    QLabel* w1 = letter(level_, "Label_w(1)", "w", 114, 50);
    QLabel* rLetter = letter(level_, "Label_r", "r", 142, 4);
    QLabel* craterCaption = addLabel("爆破漏斗", "Label2");
    craterCaption->setParent(level_);
    craterCaption->adjustSize();
    craterCaption->move(8, 88);
    QLabel* alphaLetter = letter(sloping_, "Label_α", "α", 140, 84);
    QLabel* w2 = letter(sloping_, "Label_w(2)", "w", 104, 76);
    // w appears in both sketches, so both letters are bound to its box, whichever sketch is
    // showing.
    bindSketchLabels(w_, {w1, w2});
    bindSketchLabels(r_, {rLetter});
    bindSketchLabels(alpha_, {alphaLetter});

    // The result and its note.
    at(addLabel("炸药用量 Q(kg):", "Label5"), 8, 392, 110, 22);
    Q_ = addResultLabel("Label_Q");
    Q_->setFrameShape(QFrame::Panel);
    Q_->setFrameShadow(QFrame::Sunken);
    at(Q_, 120, 390, 100, 24);
    at(addLabel("注:对计算所得炸药用量应进行试爆并修正", "Label3"), 8, 426, 400, 20);

    placeCommands(632 * TwipsPerPixel, 8 * TwipsPerPixel);
    // Comes last because it uses the controls created above. With no form chosen it leaves the
    // level sketch and hides r and α.
    SetInputVisibility();
}

// form_ must be set first, since strengthened() and SetInputVisibility both read it.
void ShallowHoleBlastingWindow::Option_形式_Click(int index) {
    form_ = forms_->button(index)->text();
    slopeFrame_->setVisible(strengthened());
    SetInputVisibility();
}

void ShallowHoleBlastingWindow::Option_坡度_Click(int index) {
    slope_ = slopes_->button(index)->text();
    SetInputVisibility();
}

void ShallowHoleBlastingWindow::Option_土类_Click(int index) {
    soil_ = soils_->button(index)->text();
    // The captions come from this same table, so the lookup normally succeeds. Should it fail, a
    // message appears and K_ keeps its former value.
    if (const auto K = sb::coefficientOf(sb::SoilClasses, s8(soil_)))
        K_ = *K;
    else
        showMessage(this, " 无对应项！ ", QString(), Style::Plain);
}

void ShallowHoleBlastingWindow::Option_炸药_Click(int index) {
    explosive_ = explosives_->button(index)->text();
    // The coefficient is found by caption, not by button number, because the buttons follow the
    // tab order and not the order of the table.
    if (const auto e = sb::coefficientOf(sb::Explosives, s8(explosive_)))
        e_ = *e;
    else
        showMessage(this, " 无对应项！ ", QString(), Style::Plain);
}

// Until "是" is chosen, a strengthened throw counts as level and asks for r. The other forms hide
// both r and α and show the level sketch, so exactly one sketch is visible in every case.
void ShallowHoleBlastingWindow::SetInputVisibility() {
    const bool onSlope = strengthened() && slope_ == sb::Sloping;
    const bool onLevel = strengthened() && slope_ != sb::Sloping;
    alphaCaption_->setVisible(onSlope);
    alpha_->setVisible(onSlope);
    rCaption_->setVisible(onLevel);
    r_->setVisible(onLevel);
    level_->setVisible(!onSlope);
    sloping_->setVisible(onSlope);
}

// Chooses "否". Check demands a slope choice for every blasting form, even one whose slope row is
// hidden, so without this default the other forms would be refused for a question the user cannot
// see.
void ShallowHoleBlastingWindow::setDefaults() { slopes_->choose(2); }

// The blasting form is restored before the slope, because strengthened() decides below which of
// the remaining fields are read.
void ShallowHoleBlastingWindow::prefill(db::Recordset& rs) {
    // A stored choice that is none of the captions counts as not chosen.
    tryStep([&] { forms_->choose(fieldText(rs, "爆破形式")); });
    tryStep([&] { soils_->choose(fieldText(rs, "土类别")); });
    tryStep([&] {
        const QString stored = fieldText(rs, "炸药名称");
        // Unlike form and soil class, an explosive that matches no button is reported to the user.
        if (!explosives_->choose(stored)) showMessage(this, " 无对应项！ ", QString(), Style::Plain);
    });
    tryStep([&] { w_->setText(fieldText(rs, "最小抵抗线高度 w(m)")); });
    tryStep([&] {
        // The slope field counts for the strengthened throw alone; writeFields stores Null there
        // for the other forms. These get "否" again, as in setDefaults, so that Check finds a slope
        // choice.
        if (strengthened() && fieldText(rs, "地面是否有坡度") == sb::Sloping) {
            tryStep([&] { alpha_->setText(fieldText(rs, "地面坡度 α(度)")); });
            slopes_->choose(1);
        } else {
            if (strengthened()) tryStep([&] { r_->setText(fieldText(rs, "爆破漏斗半径 r(m)")); });
            slopes_->choose(2);
        }
    });
    // The charge is shown as it was stored, without a new calculation.
    tryStep([&] { Q_->setText(fieldText(rs, "炸药用量 Q(kg)")); });
}

namespace {
// Gathers the inputs for both validate and compute. w, r and α are read even from hidden boxes; a
// leftover r or α does no harm, because Check and Compute use each of them just in the case that
// needs it.
sb::Inputs inputsOf(const QString& form, double K, double e, const QString& slope, const InputBox* w,
                    const InputBox* r, const InputBox* alpha) {
    sb::Inputs in;
    in.form = s8(form);
    in.K = K;
    in.e = e;
    in.slope = s8(slope);
    in.w = w->value();
    in.r = r->value();
    in.alpha = alpha->value();
    // value() alone could not tell Check whether an α of 0 was typed or the box holds no number.
    in.alphaEmpty = !alpha->holdsNumber();
    return in;
}
}  // namespace

// Returns true when Check finds nothing to object to; otherwise the failure is shown first.
bool ShallowHoleBlastingWindow::validate() {
    const auto failure = sb::Check(inputsOf(form_, K_, e_, slope_, w_, r_, alpha_));
    if (!failure) return true;
    showFailure(*failure);
    return false;
}

// Q_ is written after Compute has returned, so an ArithmeticError on overflow leaves the old text
// in place. A strengthened throw adds one "N=" line to the trace and the other forms none, but the
// two line breaks follow either way.
void ShallowHoleBlastingWindow::compute() {
    std::vector<std::string> trace;
    const sb::Result r = sb::Compute(inputsOf(form_, K_, e_, slope_, w_, r_, alpha_), trace);
    Q_->setText(q(common::FormatPattern(r.Q, "0.00")));
    for (const std::string& item : trace) AppendDebug(q(item));
    AppendLineBreak();
    AppendLineBreak();
}

// Saves the captions, not K_ and e_, and the charge as displayed, which after a calculation means
// rounded to two decimals.
void ShallowHoleBlastingWindow::writeFields(db::Recordset& rs) {
    putText(rs, "爆破形式", form_);
    putText(rs, "土类别", soil_);
    putText(rs, "炸药名称", explosive_);
    putText(rs, "最小抵抗线高度 w(m)", w_->text());
    // What the blasting form and the slope do not use is Null, also over an edited record.
    const bool onSlope = strengthened() && slope_ == sb::Sloping;
    // For "减弱抛掷爆破", for example, slope, α and r all become Null. A strengthened throw stores its
    // slope and exactly one of α and r, so values from an earlier choice do not survive in the
    // record.
    if (strengthened())
        putText(rs, "地面是否有坡度", slope_);
    else
        putNull(rs, "地面是否有坡度");
    if (onSlope)
        putText(rs, "地面坡度 α(度)", alpha_->text());
    else
        putNull(rs, "地面坡度 α(度)");
    if (strengthened() && !onSlope)
        putText(rs, "爆破漏斗半径 r(m)", r_->text());
    else
        putNull(rs, "爆破漏斗半径 r(m)");
    putText(rs, "炸药用量 Q(kg)", Q_->text());
}

// Uses the same name as the constructor's window specification, so the two must change together.
void registerShallowHoleBlastingWindow() {
    registerCalcWindow("FormC4", calcWindowFactory<ShallowHoleBlastingWindow>());
}

}  // namespace kesta::calc::c
