/*
 * Lays out the span-side angle window, moves values between its controls, the calculation and the
 * database record, and lights up sketch labels. setupOwn must come first, because the other
 * methods use the controls it creates. The chosen target and level live as text in
 * observationTarget_ and endALevel_, which the option handlers and prefill set and which
 * validation, calculation and saving read. validate and compute each gather the controls through
 * inputsOf; compute then puts the resulting angles into the βd and θ boxes, from where writeFields
 * saves them as text.
 */
#include "calc/k/span_side_angle_window.h"

#include <QEvent>
#include <QGroupBox>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "calc/k/k_windows.h"
#include "calc/k/span_side_angle.h"
#include "platform/ui/masked_angle_box.h"
#include "session/app_state.h"

namespace kesta::calc::k {

namespace ssa = span_side_angle;

namespace {

// A sketch of the span seen from beside it: the suspension points A and B above their
// projections A' and B' on the station's horizontal plane, the conductor, the station O and
// the observation point D (the middle of the span, or the conductor's lowest point).
class SpanSideSketch : public QWidget {
public:
    // The two sketches share their fixed points and differ in where D lies and in the caption; the
    // flag selects the conductor's lowest point instead of mid-span.
    SpanSideSketch(QWidget* parent, bool lowestPoint) : QWidget(parent), lowest_(lowestPoint) {
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
    }

    // The geometry of the drawing (pixels of a 360 × 280 picture).
    static constexpr QPointF A{40, 80}, B{300, 48}, Ap{40, 215}, Bp{300, 182}, O{120, 265};
    // Its x of 170 is halfway between A and B, so x grows evenly with t (x = 40 + 260t) and the
    // mid-span sag line is drawn upright. Another x would tilt that line.
    static constexpr QPointF Control{170, 170};  // the conductor: a quadratic curve A - B
    QPointF curve(double t) const {
        return (1 - t) * (1 - t) * A + 2 * t * (1 - t) * Control + t * t * B;
    }
    // The middle of the span, or the lowest point of the curve.
    double targetT() const {
        // Pixel y grows downwards, so the lowest point is where the curve's y is greatest, its
        // derivative being zero: t = (80 - 170) / (80 - 340 + 48) = 0.4245, or x of about 150.
        // That is left of the middle because A is the lower end.
        return lowest_ ? (A.y() - Control.y()) / (A.y() - 2 * Control.y() + B.y()) : 0.5;
    }
    QPointF D() const { return curve(targetT()); }
    // Finds the point of A'B' straight below D by its share of the horizontal distance: mid-span
    // gives u = 0.5 and D' = (170, 198.5).
    QPointF Dp() const {
        const double u = (D().x() - Ap.x()) / (Bp.x() - Ap.x());
        return Ap + u * (Bp - Ap);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QPen thin(QColor(90, 90, 90), 1);
        QPen dashed(QColor(90, 90, 90), 1, Qt::DashLine);
        const QPen ground(QColor(0, 128, 0), 1.5);
        const QPen sight(QColor(160, 0, 160), 1.2);
        const QPen wire(Qt::black, 2);

        // The horizontal plane through O: A'B' and the rays from the station.
        p.setPen(ground);
        p.drawLine(Ap, Bp);
        p.drawLine(O, Ap);
        p.drawLine(O, Bp);
        p.drawLine(O, Dp());
        // Verticals of A, B and D.
        p.setPen(dashed);
        p.drawLine(Ap, A);
        p.drawLine(Bp, B);
        p.drawLine(Dp(), D());
        // The chord and the height difference of B over A.
        p.drawLine(A, B);
        p.drawLine(A, QPointF(Bp.x(), A.y()));
        // Lines of sight.
        p.setPen(thin);
        p.drawLine(O, A);
        p.drawLine(O, B);
        p.setPen(sight);
        p.drawLine(O, D());
        // The sag at mid-span: from the chord to the conductor.
        const QPointF mid = curve(0.5);
        // The chord's middle is (170, 64) and the curve's is (170, 117), so the sag is drawn 53
        // pixels long in both sketches, whichever point D is.
        const QPointF chordMid = (A + B) / 2;
        p.setPen(QPen(Qt::red, 1));
        p.drawLine(chordMid, mid);
        // The height difference h.
        p.drawLine(QPointF(Bp.x() + 6, A.y()), QPointF(Bp.x() + 6, B.y()));
        // The conductor.
        QPainterPath path(A);
        path.quadTo(Control, B);
        p.setPen(wire);
        // drawPath fills as well as strokes, so a brush set here would colour the area between
        // conductor and chord.
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        // Points.
        p.setPen(Qt::black);
        p.setBrush(Qt::black);
        // Drawn after the lines so that the dots cover their ends.
        for (const QPointF& pt : {A, B, Ap, Bp, O, D(), Dp()}) p.drawEllipse(pt, 2.2, 2.2);
        p.setBrush(Qt::NoBrush);
        p.drawText(Ap + QPointF(-16, 14), "A'");
        p.drawText(Bp + QPointF(6, 14), "B'");
        p.drawText(O + QPointF(6, 4), "O");
        p.drawText(D() + QPointF(-4, -8), "D");
        p.drawText(Dp() + QPointF(-4, 16), "D'");
        p.setPen(QColor(90, 90, 90));
        p.drawText(QPointF(8, 272), lowest_ ? "导线最低点" : "档距中点");
    }

private:
    bool lowest_;
};

// Where the symbol labels sit on each sketch.
struct LabelSpot {
    // Name without the sketch number, which is appended when the label is created; x and y are
    // pixels inside the sketch.
    const char* name;
    const char* text;
    int x, y;
    bool subscript;
};

}  // namespace

// The spec is built by a lambda because the base class needs it complete before any member of this
// class exists. The runtime error texts come from RuntimeFailure, which keeps the wording beside
// the calculation.
SpanSideAngleWindow::SpanSideAngleWindow(AppState& state, MainWindowLink& main)
    : CalcWindow(state, main, [] {
          WindowSpec s;
          s.name = "FormK7";
          s.designCaption = "档侧角度法弛度观测计算";
          s.helpContextId = 1070;
          s.hasTrace = true;
          s.clearBeforeCalculation = true;
          const ssa::Failure runtime = ssa::RuntimeFailure();
          s.runtimeErrorText = q(runtime.message);
          s.runtimeErrorTitle = q(runtime.title);
          s.runtimeErrorStyle = Style::Information;
          return s;
      }()) {}

// targetClicked uses the pictures, both βd boxes and their labels, some of them created near the
// end, so no target may be chosen before this method has finished.
void SpanSideAngleWindow::setupOwn() {
    placeCommands(9360, 240);

    // The sketches, both at the same place; each carries its own set of symbol labels.
    auto* sketch1 = new SpanSideSketch(this, false);
    auto* sketch2 = new SpanSideSketch(this, true);
    picture1_ = sketch1;
    picture2_ = sketch2;
    picture1_->setObjectName("Picture1");
    picture2_->setObjectName("Picture2");
    // Fifteen units of this layout stand for one pixel of the drawing: 5400 × 4200 matches the 360
    // × 280 geometry. Changing the size does not rescale the sketch, whose points are fixed.
    place(picture1_, 240, 240, 5400, 4200);
    place(picture2_, 240, 240, 5400, 4200);

    // Each list gathers the labels of one symbol from both sketches, so that one input box can be
    // bound to all of them. The θ labels go into a member instead because eventFilter needs them
    // later.
    QList<QLabel*> labelsL, labelsH, labelsF, labelsAa, labelsAb, labelsBb;
    for (int k = 0; k < 2; ++k) {
        auto* sketch = k == 0 ? sketch1 : sketch2;
        const QPointF o = SpanSideSketch::O;
        const QPointF d = sketch->D();
        const QPointF dp = sketch->Dp();
        const QPointF mid = sketch->curve(0.5);
        // βd: on the bisector of the rays to A' and D', close to the station.
        const QPointF toA = SpanSideSketch::Ap - o, toD = dp - o;
        // Adding the two rays at unit length gives the bisector's direction; at their real lengths
        // the longer ray would pull it to its side. In the first sketch, 22 pixels along it from O
        // = (120, 265) is about (116, 243).
        QPointF bis = toA / std::hypot(toA.x(), toA.y()) + toD / std::hypot(toD.x(), toD.y());
        bis /= std::hypot(bis.x(), bis.y());
        const QPoint betaD = (o + 22 * bis).toPoint();
        // One third of the way from O to D, near the station where θ opens: D = (170, 117) gives
        // (137, 216).
        const QPoint thetaAt = ((d + 2 * o) / 3).toPoint();
        const std::vector<LabelSpot> spots = {
            {"Label_L", "l", 236, 172, false},
            {"Label_H", "h", 312, 54, false},
            {"Label_f", "f", static_cast<int>(mid.x()) + 4, static_cast<int>(mid.y()) - 34, false},
            {"Label_θ", "θ", thetaAt.x() + 6, thetaAt.y() - 10, false},
            {"Label_αaα", "α", 84, 222, false},
            {"Label_αaa", "a", 92, 229, true},
            {"Label_αbα", "α", 160, 220, false},
            {"Label_αbb", "b", 168, 227, true},
            {"Label_βbβ", "β", 200, 250, false},
            {"Label_βbb", "b", 208, 257, true},
            {"Label_βdβ", "β", betaD.x() - 8, betaD.y() - 10, false},
            {"Label_βdd", "d", betaD.x(), betaD.y() - 3, true},
        };
        for (const LabelSpot& s : spots) {
            QLabel* l = addSketchLabel(QStringLiteral("%1(%2)").arg(s.name).arg(k), s.text);
            // As a child of the sketch, the label is positioned in the sketch's own pixels and
            // disappears with it when targetClicked hides the picture.
            l->setParent(sketch);
            QFont font = l->font();
            font.setItalic(true);
            if (s.subscript) font.setPointSizeF(font.pointSizeF() * 0.75);
            l->setFont(font);
            // Must follow the font change, since italics and the smaller subscript alter the size
            // the text needs.
            l->adjustSize();
            l->move(s.x, s.y);
            const QString name = s.name;
            if (name == "Label_L") labelsL << l;
            if (name == "Label_H") labelsH << l;
            if (name == "Label_f") labelsF << l;
            if (name == "Label_θ") thetaLabels_ << l;
            // The prefix catches both the Greek letter and its subscript, which are separate
            // labels. The βd pair matches none of these tests and so is bound to no box.
            if (name.startsWith("Label_αa")) labelsAa << l;
            if (name.startsWith("Label_αb")) labelsAb << l;
            if (name.startsWith("Label_βb")) labelsBb << l;
        }
        // The point names beside the suspension points (Label_f(2) to (5)).
        const char* points[2] = {"A", "B"};
        for (int i = 0; i < 2; ++i) {
            // Numbers run on across the sketches: 2 and 3 on the first, 4 and 5 on the second. On
            // the second the order is reversed, so 4 is B and 5 is A; the text and the position
            // below must swap together.
            const int index = 2 + 2 * k + i;
            QLabel* l = addLabel(k == 0 ? points[i] : points[1 - i], QStringLiteral("Label_f(%1)").arg(index));
            l->setParent(sketch);
            l->adjustSize();
            const QPointF at = (k == 0 ? i == 0 : i == 1) ? SpanSideSketch::A : SpanSideSketch::B;
            l->move(static_cast<int>(at.x()) - 6, static_cast<int>(at.y()) - 22);
        }
    }

    // The observation target.
    addLabel("观测目标:", "Label观测目标");
    // The option group numbers its buttons from 1, while targetClicked and the object names count
    // from 0, hence the index - 1 here and the i - 1 below.
    target_ = addOptions("Option方法", {ssa::TargetMidSpan, ssa::TargetLowestPoint, ssa::TargetAnyPoint},
                         [this](int index) { targetClicked(index - 1); });
    for (int i = 1; i <= 3; ++i) target_->button(i)->setObjectName(QStringLiteral("Option方法(%1)").arg(i - 1));
    place(findChild<QLabel*>("Label观测目标"), 5880, 270, 1500, 300);
    place(target_->button(1), 5880, 600, 2000, 300);
    place(target_->button(2), 5880, 930, 2000, 300);
    place(target_->button(3), 7500, 600, 1500, 300);

    // The observed span.
    auto* frame = new QGroupBox("观测档", this);
    frame->setObjectName("Frame观测档");
    place(frame, 240, 4620, 5400, 2460);
    // The boxes are laid over the frame in window coordinates, not inside it, so the frame goes to
    // the back where it cannot cover them.
    frame->lower();
    struct Row {
        const char* name;
        const char* caption;
        // Address of the member that receives the new box, so one loop can create, store and place
        // all three.
        InputBox** box;
    } rows[] = {{"Text档距", "观测档档距 l(m):", &span_},
                {"Text线高差", "悬挂点高差 h(m):", &height_},
                {"Text弧垂", "最大弧垂 f(m):", &sag_}};
    // Rows stand 480 apart at 5040, 5520 and 6000. The loop leaves top at 6480, which the level
    // options below use as the fourth row, so another row here pushes them down.
    int top = 5040;
    for (const Row& r : rows) {
        *r.box = addInput(r.name, 8);
        // Dropping the four letters of "Text" turns "Text档距" into "Label档距".
        place(addLabel(r.caption, QStringLiteral("Label%1").arg(QString(r.name).mid(4))), 480, top + 45, 2300, 300);
        place(*r.box, 2850, top, 1500, 330);
        top += 480;
    }
    // Binding waits until the loop has filled the member pointers; before it they point to no box.
    bindSketchLabels(span_, labelsL);
    bindSketchLabels(height_, labelsH);
    bindSketchLabels(sag_, labelsF);
    addLabel("A端相对于B端高低:", "Label左端高低");
    place(findChild<QLabel*>("Label左端高低"), 480, top + 45, 2300, 300);
    level_ = addOptions("Option_左端高低", {ssa::EndALower, ssa::EndAHigher},
                        [this](int) { endALevel_ = level_->chosenCaption(); });
    place(level_->button(1), 2850, top, 900, 330);
    place(level_->button(2), 3750, top, 900, 330);

    // The angles measured at the station.
    struct Angle {
        const char* name;
        const char* caption;
        const char* labelName;
        // Set for βb alone: it may come close to 180°, while αa and αb must stay under 90°.
        bool threeDigits;
        ui::MaskedAngleBox** box;
    } angles[] = {{"MaskEdBox_αa", "αa:", "Labelαa", false, &alphaA_},
                  {"MaskEdBox_αb", "αb:", "Labelαb", false, &alphaB_},
                  {"MaskEdBox_βb", "βb:", "Labelβb", true, &betaB_},
                  {"MaskEdBox_βd2", "βd:", "Labelβd2", false, &betaD2_}};
    top = 1560;
    for (const Angle& a : angles) {
        *a.box = addAngleBox(a.name, a.threeDigits);
        QLabel* l = addLabel(a.caption, a.labelName);
        place(l, 5880, top + 45, 700, 300);
        place(*a.box, 6600, top, 1700, 330);
        // This is the one angle label kept, because targetClicked shows and hides it together with
        // its box.
        if (std::string(a.labelName) == "Labelβd2") betaD2Label_ = l;
        top += 480;
    }
    bindSketchLabels(alphaA_, labelsAa);
    bindSketchLabels(alphaB_, labelsAb);
    bindSketchLabels(betaB_, labelsBb);

    // The results.
    auto* results = new QGroupBox("观测角度", this);
    results->setObjectName("Frame观测角度");
    place(results, 5760, 4620, 3360, 1440);
    results->lower();
    betaDLabel_ = addLabel("βd:", "Labelβd");
    betaD_ = addResult("Textβd");
    place(betaDLabel_, 5880, 5085, 700, 300);
    place(betaD_, 6600, 5040, 1900, 330);
    place(addLabel("θ:", "Labelθ"), 5880, 5565, 700, 300);
    theta_ = addResult("Textθ");
    place(theta_, 6600, 5520, 1900, 330);
    // θ may be clicked (not tabbed) into; its sketch labels light up meanwhile.
    theta_->setFocusPolicy(Qt::ClickFocus);
}

// βd has two boxes: betaD2_ takes it as an input for 任意点, betaD_ shows it as a result for the
// other targets, and one of them is visible at a time. 任意点 has no sketch of its own, so the
// picture on view stays. The index counts from 0.
void SpanSideAngleWindow::targetClicked(int index) {
    observationTarget_ = target_->button(index + 1)->text();
    if (index == 0 || index == 1) {
        picture1_->setVisible(index == 0);
        picture2_->setVisible(index == 1);
        betaD2Label_->hide();
        betaD2_->hide();
        betaDLabel_->show();
        betaD_->show();
    } else {
        betaD2Label_->show();
        betaD2_->show();
        betaDLabel_->hide();
        betaD_->hide();
    }
}

void SpanSideAngleWindow::setDefaults() {
    level_->choose(1);
    target_->choose(1);
}

// Steps that depend on each other share one lambda: if the target cannot be read, the exception
// also skips choosing the button and filling the βd input.
void SpanSideAngleWindow::prefill(db::Recordset& rs) {
    tryStep([&] {
        observationTarget_ = fieldText(rs, "观测目标");
        target_->choose(observationTarget_);
        // The record has a single βd field; the target tells whether it holds an input or a
        // result, so the target must be read first.
        if (observationTarget_ == ssa::TargetAnyPoint) betaD2_->setFullText(fieldText(rs, "βd"));
    });
    tryStep([&] { span_->setText(fieldText(rs, "观测档档距 l(m)")); });
    tryStep([&] { height_->setText(fieldText(rs, "悬挂点高差 h(m)")); });
    tryStep([&] { sag_->setText(fieldText(rs, "最大弧垂 f(m)")); });
    tryStep([&] {
        endALevel_ = fieldText(rs, "A端相对于B端高低");
        // The member is set before the button is chosen, so it holds the stored text even if that
        // equals neither caption.
        level_->choose(endALevel_);
    });
    tryStep([&] { alphaA_->setFullText(fieldText(rs, "αa")); });
    tryStep([&] { alphaB_->setFullText(fieldText(rs, "αb")); });
    tryStep([&] { betaB_->setFullText(fieldText(rs, "βb")); });
    // Done for every target. For 任意点 the copy in this box does no harm to a later save, because
    // writeFields then takes βd from the input box.
    tryStep([&] { betaD_->setText(fieldText(rs, "βd")); });
    tryStep([&] { theta_->setText(fieldText(rs, "θ")); });
}

namespace {
// Serves both validate and compute, so the values checked and the values calculated are gathered
// by the same rules. The height difference goes in twice, as number and as text, because a typed
// zero is valid while an empty box is refused.
ssa::Inputs inputsOf(const QString& target, const QString& level, const InputBox& span, const InputBox& height,
                     const InputBox& sag, const ui::MaskedAngleBox& aa, const ui::MaskedAngleBox& ab,
                     const ui::MaskedAngleBox& bb, const ui::MaskedAngleBox& bd) {
    ssa::Inputs in;
    in.observationTarget = s8(target);
    in.l = span.value();
    in.h = height.value();
    in.heightDifferenceText = s8(height.text());
    in.f = sag.value();
    in.endALevel = s8(level);
    in.alphaA = aa.radians();
    in.alphaB = ab.radians();
    in.betaB = bb.radians();
    in.betaD = bd.radians();
    return in;
}
}  // namespace

bool SpanSideAngleWindow::validate() {
    const auto failure = ssa::Check(inputsOf(observationTarget_, endALevel_, *span_, *height_, *sag_, *alphaA_,
                                             *alphaB_, *betaB_, *betaD2_));
    if (!failure) return true;
    showFailure(*failure);
    return false;
}

// Relies on validate having passed: Compute does not repeat the checks, and a span or sag of zero
// would reach its divisions.
void SpanSideAngleWindow::compute() {
    const ssa::Inputs in =
        inputsOf(observationTarget_, endALevel_, *span_, *height_, *sag_, *alphaA_, *alphaB_, *betaB_, *betaD2_);
    std::vector<std::string> trace;
    // The trace is kept only while tracing is on for the run.
    const auto keepTrace = [&] {
        if (state_.TraceEnabled)
            for (const std::string& item : trace) AppendDebug(q(item));
    };
    ssa::Outcome outcome;
    try {
        outcome = ssa::Compute(in, trace);
    } catch (...) {
        // The items computed before the fault stay in the trace.
        keepTrace();
        // Rethrown unchanged, so the caller still sees the original exception type.
        throw;
    }
    // After Check has passed, the failure left is the ambiguous station. It blames no single box,
    // hence the null focus, and it arises before the first trace item, so there is nothing to
    // keep.
    if (const auto* failure = std::get_if<ssa::Failure>(&outcome))
        throw CalcStop{q(failure->message), q(failure->title), failure->style, nullptr};
    const ssa::Result& r = std::get<ssa::Result>(outcome);
    keepTrace();
    // For 任意点 this is 00°00′00″, as βd was an input; the box is not the one saved for that target.
    betaD_->setText(q(r.textBetaD));
    theta_->setText(q(r.textTheta));
}

// Saves the texts as they stand in the controls, without recalculating. Target and level come from
// the members rather than the buttons. The field names must match those in prefill, or a saved
// record will not load back.
void SpanSideAngleWindow::writeFields(db::Recordset& rs) {
    putText(rs, "观测目标", observationTarget_);
    putText(rs, "观测档档距 l(m)", span_->text());
    putText(rs, "悬挂点高差 h(m)", height_->text());
    putText(rs, "最大弧垂 f(m)", sag_->text());
    putText(rs, "A端相对于B端高低", endALevel_);
    putText(rs, "αa", alphaA_->fullText());
    putText(rs, "αb", alphaB_->fullText());
    putText(rs, "βb", betaB_->fullText());
    // Mirror of the choice in prefill: the input box for 任意点, the result box for the other
    // targets. Change both together.
    putText(rs, "βd", observationTarget_ == ssa::TargetAnyPoint ? betaD2_->fullText() : betaD_->text());
    putText(rs, "θ", theta_->text());
}

// The base class handles the event first and its answer is returned as it is; the recolouring is
// an addition that consumes nothing. The null test covers events that arrive before setupOwn has
// created the θ box.
bool SpanSideAngleWindow::eventFilter(QObject* watched, QEvent* event) {
    const bool handled = CalcWindow::eventFilter(watched, event);
    if (theta_ && watched == theta_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        const QColor colour = event->type() == QEvent::FocusIn ? QColor(255, 0, 0) : QColor(0, 0, 255);
        // Covers the labels of both sketches, so the hidden one has the right colour when it is
        // shown. Red marks focus, blue its loss.
        for (QLabel* l : thetaLabels_) {
            QPalette p = l->palette();
            p.setColor(QPalette::WindowText, colour);
            l->setPalette(p);
        }
    }
    return handled;
}

// The key repeats the name given in the constructor's spec, so a rename has to change both.
void registerSpanSideAngleWindow() { registerCalcWindow("FormK7", calcWindowFactory<SpanSideAngleWindow>()); }

}  // namespace kesta::calc::k
