/*
 * Builds the input window for sags beside angle towers, draws a plan sketch for each turning mode
 * and passes the entered values to the Qt-free calculation. setupOwn creates the controls and
 * fills the member pointers, so it has to run before the other handlers use them. The chosen mode
 * lives in mode_, set by a click or from a stored record, while the numbers are read from the
 * boxes whenever they are needed. validate and compute both collect them through inputsOf. prefill
 * and writeFields are a pair that exchanges the same fields with the record.
 */
#include "calc/k/outer_phase_sag_window.h"

#include <QGroupBox>
#include <QPainter>
#include <cmath>

#include "calc/k/k_windows.h"
#include "calc/k/outer_phase_sag.h"
#include "platform/ui/masked_angle_box.h"

namespace kesta::calc::k {

namespace ops = outer_phase_sag;

namespace {

// The turn of the line at a tower, seen in the direction of the line: to the left, to the
// right, or none (a straight tower).
enum class Turn { Left, Right, None };

// A zero vector comes back unchanged instead of being divided by its zero length.
QPointF unit(QPointF v) {
    const double n = std::hypot(v.x(), v.y());
    return n == 0 ? v : v / n;
}
// The normal pointing to the top of the drawing.
QPointF topNormal(QPointF direction) { return {direction.y(), -direction.x()}; }

// A plan of the line in one mode: the centre line through the angle tower 1 and the tower 2 at
// the ends of the observed span, the two outer phases with the cross-arms, the sides of the
// angle and the span L.
class TurnSketch : public QWidget {
public:
    // The points are widget pixels with y growing downwards. The observed span is drawn level at y
    // = 78, and only the outer ends p0_ and p3_ move to show a turn. For a left turn at the first
    // tower the line starts 42 higher, at y = 36, comes down to the tower and bends left into the
    // level span. For a left turn at the second tower it leaves upwards. A right turn mirrors
    // this, and None keeps the end level.
    TurnSketch(QWidget* parent, Turn first, Turn second) : QWidget(parent), first_(first), second_(second) {
        // The four sketches lie on top of each other, so each needs an opaque background to hide
        // those behind it.
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
        const double y = 78;
        t1_ = {96, y};
        t2_ = {226, y};
        p0_ = {12, first == Turn::Left ? y - 42 : first == Turn::Right ? y + 42 : y};
        p3_ = {308, second == Turn::Left ? y - 42 : second == Turn::Right ? y + 42 : y};
    }
    QPointF t1() const { return t1_; }
    QPointF t2() const { return t2_; }
    // The end of a tower's cross-arm on the top (+1) or bottom (−1) side.
    QPointF armEnd(int tower, int side) const {
        const QPointF prev = tower == 1 ? p0_ : t1_;
        const QPointF at = tower == 1 ? t1_ : t2_;
        const QPointF next = tower == 1 ? t2_ : p3_;
        const QPointF in = unit(at - prev), out = unit(next - at);
        const QPointF n = topNormal(unit(in + out));
        const QPointF nOut = topNormal(out);
        // n halves the bend, so the arm has to be longer than Offset to keep the phase 15 pixels
        // from the centre line in both directions. The dot product is the cosine of half the turn.
        // For a left turn at tower 1 the line comes in along (84, 42) and goes out level, a turn
        // of about 26.6°, so the arm is 15 / 0.973, about 15.4. At a straight tower the cosine is
        // 1 and the arm is exactly 15.
        const double miter = Offset / (n.x() * nOut.x() + n.y() * nOut.y());
        return at + side * miter * n;
    }
    // Where the angle at a tower is marked: between the prolonged incoming line and the
    // outgoing one.
    QPointF angleSpot(int tower) const {
        const QPointF prev = tower == 1 ? p0_ : t1_;
        const QPointF at = tower == 1 ? t1_ : t2_;
        const QPointF next = tower == 1 ? t2_ : p3_;
        // The sum of the two unit directions points along the middle of the gap between the
        // prolongation and the outgoing line; the mark sits 40 pixels out along it.
        return at + 40 * unit(unit(at - prev) + unit(next - at));
    }
    static constexpr double Offset = 15;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QPointF line[4] = {p0_, t1_, t2_, p3_};
        // The centre line.
        p.setPen(QPen(QColor(120, 120, 120), 1, Qt::DashDotLine));
        p.drawPolyline(line, 4);
        // Prolongations of the incoming line at the angle towers.
        p.setPen(QPen(QColor(120, 120, 120), 1, Qt::DotLine));
        // At a straight tower the prolongation would fall on the line itself, so it is left out.
        if (first_ != Turn::None) p.drawLine(t1_, t1_ + 60 * unit(t1_ - p0_));
        if (second_ != Turn::None) p.drawLine(t2_, t2_ + 60 * unit(t2_ - t1_));
        // The outer phases.
        p.setPen(QPen(Qt::black, 1.6));
        for (int side : {1, -1}) {
            // The two ends of the drawing have no bend, so a plain offset along the normal is
            // enough there; the points at the towers come from armEnd, which makes the phases meet
            // the cross-arm tips.
            const QPointF ends[4] = {p0_ + side * Offset * topNormal(unit(t1_ - p0_)), armEnd(1, side),
                                     armEnd(2, side), p3_ + side * Offset * topNormal(unit(p3_ - t2_))};
            p.drawPolyline(ends, 4);
        }
        // Cross-arms and towers.
        p.setPen(QPen(QColor(60, 60, 60), 3));
        p.drawLine(armEnd(1, 1), armEnd(1, -1));
        p.drawLine(armEnd(2, 1), armEnd(2, -1));
        p.setPen(QPen(Qt::black, 1));
        // The white fill covers the lines that run through the tower, which is why the squares are
        // drawn after the centre line, phases and arms.
        p.setBrush(Qt::white);
        p.drawRect(QRectF(t1_ - QPointF(4, 4), QSizeF(8, 8)));
        p.drawRect(QRectF(t2_ - QPointF(4, 4), QSizeF(8, 8)));
        p.setBrush(Qt::NoBrush);
        // Tower numbers: 1, and 2 where the second tower is an angle tower.
        p.drawText(QPointF(t1_.x() - 4, 30), "1");
        if (second_ != Turn::None) p.drawText(QPointF(t2_.x() - 4, 30), "2");
        // The sides of the angle.
        p.drawText(QPointF(136, t1_.y() - Offset - 6), "内角侧");
        p.drawText(QPointF(136, t1_.y() + Offset + 16), "外角侧");
        // The span L between the towers.
        const double y = 140;
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.drawLine(QPointF(t1_.x(), y), QPointF(t2_.x(), y));
        p.drawLine(QPointF(t1_.x(), y - 5), QPointF(t1_.x(), y + 5));
        p.drawLine(QPointF(t2_.x(), y - 5), QPointF(t2_.x(), y + 5));
    }

private:
    Turn first_, second_;
    QPointF t1_, t2_, p0_, p3_;
};

}  // namespace

// The base class needs its settings before this class has any members, so a lambda called on the
// spot builds them.
OuterPhaseSagWindow::OuterPhaseSagWindow(AppState& state, MainWindowLink& main)
    : CalcWindow(state, main, [] {
          WindowSpec s;
          s.name = "FormK10";
          s.designCaption = "在转角塔相邻档观测弛度时边线的弛度计算";
          s.helpContextId = 30;
          s.identifierReenablesSaveOn = "Text_L内";
          // Text and title are taken from the calculation, but the style is set separately below,
          // so changing it in RuntimeFailure does not change it here.
          const ops::Failure runtime = ops::RuntimeFailure();
          s.runtimeErrorText = q(runtime.message);
          s.runtimeErrorTitle = q(runtime.title);
          s.runtimeErrorStyle = Style::Information;
          return s;
      }()) {}

void OuterPhaseSagWindow::setupOwn() {
    placeCommands(9420, 240);

    // The modes.
    auto* frame = new QGroupBox("转角方式", this);
    frame->setObjectName("Frame转角方式");
    place(frame, 240, 240, 4200, 1380);
    // Buttons are numbered from 1 in the order of these captions. The sketches below, modeClicked
    // and setDefaults all rely on that order.
    modes_ = addOptions("Option_方向",
                        {ops::ModeOneEnd, ops::ModeSameDirection, ops::ModeLeftThenRight, ops::ModeRightThenLeft},
                        [this](int index) { modeClicked(index); });
    place(modes_->button(1), 420, 600, 1950, 330);
    place(modes_->button(2), 2400, 600, 1950, 330);
    place(modes_->button(3), 420, 1080, 1950, 330);
    place(modes_->button(4), 2400, 1080, 1950, 330);
    // Moves the frame to the bottom of the stacking order so that it cannot cover the option
    // buttons placed within its area.
    frame->lower();

    // The diagrams, one per mode, stacked; the mode's own is in front.
    const Turn turns[4][2] = {
        {Turn::Left, Turn::None}, {Turn::Left, Turn::Left}, {Turn::Left, Turn::Right}, {Turn::Right, Turn::Left}};
    QList<QLabel*> labelsA, labelsB, labelsAlpha, labelsBeta, labelsL;
    for (int k = 1; k <= 4; ++k) {
        auto* sketch = new TurnSketch(this, turns[k - 1][0], turns[k - 1][1]);
        sketch->setObjectName(QStringLiteral("Picture%1").arg(k));
        // The sketch draws in pixels, so its size is converted with TwipsPerPixel. The 318 by 154
        // area has room for the line's end at x = 308 and the span marks down to y = 145.
        place(sketch, 4560, 240, 318 * TwipsPerPixel, 154 * TwipsPerPixel);
        pictures_[k - 1] = sketch;
        auto label = [&](const char* name, const QString& text, QPointF centre) {
            QLabel* l = addSketchLabel(QStringLiteral("%1(%2)").arg(name).arg(k), text);
            // As a child of the sketch the label uses the sketch's coordinates and comes to the
            // front or goes behind together with it.
            l->setParent(sketch);
            QFont font = l->font();
            font.setItalic(true);
            l->setFont(font);
            // The size has to be settled after the italic font is set, because the next line
            // centres the label by its width and height.
            l->adjustSize();
            l->move((centre - QPointF(l->width() / 2.0, l->height() / 2.0)).toPoint());
            return l;
        };
        // A beside each half of a cross-arm, B likewise at the second tower.
        const QPointF t1 = sketch->t1(), t2 = sketch->t2();
        labelsA << label("Label_a1", "A", (t1 + sketch->armEnd(1, 1)) / 2 + QPointF(12, 0));
        labelsA << label("Label_a2", "A", (t1 + sketch->armEnd(1, -1)) / 2 + QPointF(12, 0));
        labelsAlpha << label("Label_α", "α", sketch->angleSpot(1) + QPointF(0, 2));
        // The first mode has no angle at the second tower, so its sketch gets no B or β.
        if (k >= 2) {
            labelsB << label("Label_b1", "B", (t2 + sketch->armEnd(2, 1)) / 2 + QPointF(-12, 0));
            labelsB << label("Label_b2", "B", (t2 + sketch->armEnd(2, -1)) / 2 + QPointF(-12, 0));
            labelsBeta << label("Label_β", "β", sketch->angleSpot(2) + QPointF(0, 2));
        }
        labelsL << label("Label_L", "L", QPointF((t1.x() + t2.x()) / 2, 130));
    }

    // The inputs.
    struct Row {
        const char* name;
        const char* caption;
        const char* labelName;
        bool angle;
    } rows[] = {
        {"Text_a", "第一转角塔处挂点间距 A(m):", "Labela", false},
        {"Text_b", "第二转角塔处挂点间距 B(m):", "Labelb", false},
        {"MaskEdBox_α", "第一线路转角α:", "Labelα", true},
        {"MaskEdBox_β", "第二线路转角β:", "Labelβ", true},
        {"Text_L", "观测档中导线档距 L(m):", "LabelL", false},
        {"Text_f", "观测档中导线弛度 f(m):", "Labelf", false},
    };
    // Rows follow each other every 450, so the sixth starts at 5070 and ends at 5400, above the
    // result frame at 5640. A further row would run into that frame.
    int top = 2820;
    for (const Row& r : rows) {
        QWidget* box = nullptr;
        if (r.angle)
            box = addAngleBox(r.name);
        else
            box = addInput(r.name, 10);
        QLabel* l = addLabel(r.caption, r.labelName);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        place(l, 240, top, 4140, 330);
        place(box, 4500, top, 1800, 330);
        top += 450;
    }
    // The lookup goes by type and object name. A name changed in the table above but not here, or
    // a changed angle flag, would leave a null pointer that later handlers dereference.
    a_ = findChild<InputBox*>("Text_a");
    b_ = findChild<InputBox*>("Text_b");
    alpha_ = findChild<ui::MaskedAngleBox*>("MaskEdBox_α");
    beta_ = findChild<ui::MaskedAngleBox*>("MaskEdBox_β");
    span_ = findChild<InputBox*>("Text_L");
    sag_ = findChild<InputBox*>("Text_f");
    labelB_ = findChild<QLabel*>("Labelb");
    labelBeta_ = findChild<QLabel*>("Labelβ");
    // Each list holds one letter's labels from all the sketches, so an input is tied to its letter
    // whichever sketch is in front.
    bindSketchLabels(a_, labelsA);
    bindSketchLabels(b_, labelsB);
    bindSketchLabels(alpha_, labelsAlpha);
    bindSketchLabels(beta_, labelsBeta);
    bindSketchLabels(span_, labelsL);

    // The results.
    auto* results = new QGroupBox("计算结果", this);
    results->setObjectName("Frame计算结果");
    place(results, 240, 5640, 6360, 2460);
    results->lower();
    // box points at the member that receives the created field, so the loop below fills
    // innerSpan_, innerSag_, outerSpan_ and outerSag_ without a lookup by name.
    struct Result {
        const char* name;
        const char* caption;
        QLineEdit** box;
    } outs[] = {
        {"Text_L内", "内角侧(第一转角塔)实际档距(m):", &innerSpan_},
        {"Text_f内", "内角侧(第一转角塔)弛度(m):", &innerSag_},
        {"Text_L外", "外角侧(第一转角塔)实际档距(m):", &outerSpan_},
        {"Text_f外", "外角侧(第一转角塔)弛度(m):", &outerSag_},
    };
    top = 6060;
    for (const Result& r : outs) {
        *r.box = addResult(r.name);
        // mid(5) cuts off "Text_", so the label of "Text_L内" is named "LabelL内".
        QLabel* l = addLabel(r.caption, QStringLiteral("Label%1").arg(QString(r.name).mid(5)));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        place(l, 240, top, 4140, 330);
        place(*r.box, 4500, top, 1800, 330);
        top += 480;
    }
}

// The B and β controls are shown first for every mode and hidden again for mode 1, so leaving mode
// 1 brings them back. Hiding does not clear them: their contents stay, are still saved, and are
// ignored by the one-end calculation. index counts from 1, pictures_ from 0.
void OuterPhaseSagWindow::modeClicked(int index) {
    mode_ = modes_->button(index)->text();
    for (QWidget* w : {static_cast<QWidget*>(labelB_), static_cast<QWidget*>(labelBeta_), static_cast<QWidget*>(b_),
                       static_cast<QWidget*>(beta_)})
        w->show();
    pictures_[index - 1]->raise();
    if (index == 1)
        for (QWidget* w : {static_cast<QWidget*>(labelB_), static_cast<QWidget*>(labelBeta_),
                           static_cast<QWidget*>(b_), static_cast<QWidget*>(beta_)})
            w->hide();
}

void OuterPhaseSagWindow::setDefaults() { modes_->choose(2); }

void OuterPhaseSagWindow::prefill(db::Recordset& rs) {
    tryStep([&] {
        // The stored text goes into mode_ directly, before the matching button is chosen.
        mode_ = fieldText(rs, "转角方式");
        modes_->choose(mode_);
    });
    tryStep([&] { a_->setText(fieldText(rs, "第一转角塔处挂点间距 A(m)")); });
    tryStep([&] { b_->setText(fieldText(rs, "第二转角塔处挂点间距 B(m)")); });
    tryStep([&] { alpha_->setFullText(fieldText(rs, "第一线路转角α")); });
    tryStep([&] { beta_->setFullText(fieldText(rs, "第二线路转角β")); });
    tryStep([&] { span_->setText(fieldText(rs, "观测档中导线档距 L(m)")); });
    tryStep([&] { sag_->setText(fieldText(rs, "观测档中导线弛度 f(m)")); });
    // The results are restored as the stored texts and are not calculated again from the inputs.
    tryStep([&] { innerSpan_->setText(fieldText(rs, "内角侧实际档距(m)")); });
    tryStep([&] { outerSpan_->setText(fieldText(rs, "外角侧实际档距(m)")); });
    tryStep([&] { innerSag_->setText(fieldText(rs, "内角侧弛度(m)")); });
    tryStep([&] { outerSag_->setText(fieldText(rs, "外角侧弛度(m)")); });
}

namespace {
// Takes the angles in radians, as the sine in Compute needs them, and the other quantities as the
// boxes' numeric values.
ops::Inputs inputsOf(const QString& mode, const InputBox& a, const InputBox& b, const ui::MaskedAngleBox& alpha,
                     const ui::MaskedAngleBox& beta, const InputBox& span, const InputBox& sag) {
    ops::Inputs in;
    // toStdString gives UTF-8, and the calculation compares this text byte for byte with its
    // caption constants. A button caption that differs from them would match no mode.
    in.mode = mode.toStdString();
    in.A = a.value();
    in.B = b.value();
    in.alpha = alpha.radians();
    in.beta = beta.radians();
    in.L = span.value();
    in.f = sag.value();
    return in;
}
}  // namespace

// Only checks: the first refused input is shown and false is returned, and the result boxes are
// left as they were.
bool OuterPhaseSagWindow::validate() {
    const auto failure = ops::Check(inputsOf(mode_, *a_, *b_, *alpha_, *beta_, *span_, *sag_));
    if (!failure) return true;
    showFailure(*failure);
    return false;
}

// Calls Compute without Check, so it relies on validate having passed for the same box contents,
// above all for a non-zero L. Results are written only after Compute has returned, so an
// ArithmeticError leaves the earlier texts in place.
void OuterPhaseSagWindow::compute() {
    const ops::Result r = ops::Compute(inputsOf(mode_, *a_, *b_, *alpha_, *beta_, *span_, *sag_));
    innerSpan_->setText(q(r.textInnerSpan));
    outerSpan_->setText(q(r.textOuterSpan));
    innerSag_->setText(q(r.textInnerSag));
    outerSag_->setText(q(r.textOuterSag));
}

// Saves the texts as displayed, so results are stored rounded to three decimals. The field names
// have to stay identical to those in prefill, or a saved value will not be found when the record
// is opened again. fullText is the counterpart of setFullText there.
void OuterPhaseSagWindow::writeFields(db::Recordset& rs) {
    putText(rs, "转角方式", mode_);
    putText(rs, "第一转角塔处挂点间距 A(m)", a_->text());
    putText(rs, "第二转角塔处挂点间距 B(m)", b_->text());
    putText(rs, "第一线路转角α", alpha_->fullText());
    putText(rs, "第二线路转角β", beta_->fullText());
    putText(rs, "观测档中导线档距 L(m)", span_->text());
    putText(rs, "观测档中导线弛度 f(m)", sag_->text());
    putText(rs, "内角侧实际档距(m)", innerSpan_->text());
    putText(rs, "外角侧实际档距(m)", outerSpan_->text());
    putText(rs, "内角侧弛度(m)", innerSag_->text());
    putText(rs, "外角侧弛度(m)", outerSag_->text());
}

void registerOuterPhaseSagWindow() { registerCalcWindow("FormK10", calcWindowFactory<OuterPhaseSagWindow>()); }

}  // namespace kesta::calc::k
