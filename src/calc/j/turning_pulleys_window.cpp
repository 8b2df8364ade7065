#include "calc/j/turning_pulleys_window.h"

#include <QFocusEvent>
#include <QFrame>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "calc/framework/qt_text.h"
#include "calc/framework/result_focus.h"
#include "calc/framework/sketch_arrows.h"
#include "calc/framework/sketch_label.h"
#include "calc/j/j_windows_contact_pulleys.h"

namespace kesta::calc::j {

namespace {

namespace tp = turning_pulleys;

const char* const Fieldα = "进出牵引绳转向角 α(度)";
const char* const FieldN = "转向滑车个数 n(只)";
const char* const FieldT = "牵引绳张力 T(kN)";
const char* const FieldP = "单个滑车承受的拉力 P(kN)";
const char* const Fieldβ = "各滑车之间的夹角 β";
const char* const Fieldγ = "首末滑车与x轴夹角 γ";

// The arrangement the sketch shows, in its pixels: four pulleys on an arc of radius R round O,
// the ropes meeting at 60°, so β = 30° and γ = 45°.
struct Plan {
    static constexpr double Width = 420, Height = 420;
    static constexpr double Ox = 210, Oy = 290, R = 110, Pulley = 8;
    static constexpr int Count = 4;
    static constexpr double Beta = 30, Gamma = 45;

    // A point at angle degrees (from the x axis, anticlockwise) and radius r.
    static QPointF at(double degrees, double r) {
        const double a = degrees * 3.14159265358979 / 180;
        return QPointF(Ox + r * std::cos(a), Oy - r * std::sin(a));
    }
    static double pulleyAngle(int k) { return Gamma + k * Beta; }
    // The rope runs outside the pulleys; its straight parts meet above the arc.
    static double ropeRadius() { return R + Pulley; }
    static QPointF apex() {
        const double half = Beta / 2 * 3.14159265358979 / 180;
        const double normal = (Gamma - Beta / 2) * 3.14159265358979 / 180;
        return QPointF(Ox, Oy - ropeRadius() * std::cos(half) / std::sin(normal));
    }
    // The far end of the incoming rope (the first pulley's side) and of the outgoing one.
    static QPointF ropeEnd(bool incoming) {
        const QPointF from = at(incoming ? pulleyAngle(0) : pulleyAngle(Count - 1), ropeRadius());
        const QPointF dir = from - apex();
        const double t = (Height - 16 - from.y()) / dir.y();
        return from + dir * t;
    }
};

// The plan of the turning arrangement: the x and y axes through the centre of the arc, the
// pulleys on it, the rope coming in, going round them and leaving; the radii of the pulleys
// with the angles β between neighbours and γ of the end pulleys to the x axis; the angle α
// where the two straight parts of the rope meet.
class PulleySketch : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        drawSketchFrame(p, *this);
        p.setBrush(Qt::NoBrush);
        const QColor ink = palette().color(QPalette::WindowText);
        const QPointF O(Plan::Ox, Plan::Oy);
        // The radii and the angle marks.
        p.setPen(QPen(palette().color(QPalette::Dark), 1, Qt::DashLine));
        for (int k = 0; k < Plan::Count; ++k) p.drawLine(O, Plan::at(Plan::pulleyAngle(k), Plan::R));
        p.setPen(QPen(ink, 1));
        const auto arc = [&](double r, double from, double span) {
            p.drawArc(QRectF(Plan::Ox - r, Plan::Oy - r, 2 * r, 2 * r), static_cast<int>(from * 16),
                      static_cast<int>(span * 16));
        };
        arc(32, 0, Plan::Gamma);
        arc(32, 180 - Plan::Gamma, Plan::Gamma);
        arc(64, Plan::pulleyAngle(0), Plan::Beta);
        arc(64, Plan::pulleyAngle(Plan::Count - 2), Plan::Beta);
        // The rope: in from the lower right, round the pulleys, out to the lower left.
        QPainterPath rope;
        rope.moveTo(Plan::ropeEnd(true));
        for (int k = 0; k < Plan::Count; ++k) rope.lineTo(Plan::at(Plan::pulleyAngle(k), Plan::ropeRadius()));
        rope.lineTo(Plan::ropeEnd(false));
        p.setPen(QPen(ink, 1.6));
        p.drawPath(rope);
        p.setBrush(ink);
        drawArrowHead(p, Plan::at(Plan::pulleyAngle(0), Plan::ropeRadius()) * 0.3 + Plan::ropeEnd(true) * 0.7,
                      Plan::ropeEnd(true));
        drawArrowHead(p, Plan::ropeEnd(false), Plan::at(Plan::pulleyAngle(Plan::Count - 1), Plan::ropeRadius()));
        p.setBrush(Qt::NoBrush);
        // The pulleys.
        p.setPen(QPen(QColor(170, 40, 40), 1.6));
        p.setBrush(palette().color(QPalette::Base));
        for (int k = 0; k < Plan::Count; ++k)
            p.drawEllipse(Plan::at(Plan::pulleyAngle(k), Plan::R), Plan::Pulley, Plan::Pulley);
        p.setBrush(Qt::NoBrush);
        // The straight parts of the rope carried on to where they meet, and α between them.
        const QPointF apex = Plan::apex();
        p.setPen(QPen(ink, 1, Qt::DotLine));
        p.drawLine(Plan::at(Plan::pulleyAngle(0), Plan::ropeRadius()), apex);
        p.drawLine(Plan::at(Plan::pulleyAngle(Plan::Count - 1), Plan::ropeRadius()), apex);
        p.setPen(QPen(ink, 1));
        const double half = 90 - (Plan::Gamma - Plan::Beta / 2);  // half of α
        p.drawArc(QRectF(apex.x() - 24, apex.y() - 24, 48, 48), static_cast<int>((270 - half) * 16),
                  static_cast<int>(2 * half * 16));
        p.setBrush(ink);
        p.drawEllipse(O, 2.5, 2.5);
    }
};

}  // namespace

TurningPulleyWindow::TurningPulleyWindow(AppState& state, MainWindowLink& main)
    : CalcWindow(state, main, [] {
          WindowSpec s = tracedWindowSpec("FormJ8", "牵引放线地面转向滑车布置计算", HelpContextId);
          return s;
      }()) {}

void TurningPulleyWindow::setupOwn() {
    auto* sketch = new PulleySketch(this);
    sketch->setObjectName("Picture1");
    placePixels(sketch, 8, 8, static_cast<int>(Plan::Width), static_cast<int>(Plan::Height));
    // The axes through the centre of the arc.
    auto* xAxis = new QFrame(sketch);
    xAxis->setObjectName("Line1");
    xAxis->setFrameShape(QFrame::HLine);
    xAxis->setFrameShadow(QFrame::Plain);
    xAxis->setGeometry(14, static_cast<int>(Plan::Oy), static_cast<int>(Plan::Width) - 28, 1);
    auto* yAxis = new QFrame(sketch);
    yAxis->setObjectName("Line2");
    yAxis->setFrameShape(QFrame::VLine);
    yAxis->setFrameShadow(QFrame::Plain);
    yAxis->setGeometry(static_cast<int>(Plan::Ox), 12, 1, static_cast<int>(Plan::Height) - 24);
    const auto onSketch = [&](QLabel* l, QPointF centre) { return putOnSketch(l, sketch, centre); };
    onSketch(addLabel("x", "Label4"), QPointF(Plan::Width - 16, Plan::Oy - 12));
    onSketch(addLabel("y", "Label3"), QPointF(Plan::Ox + 12, 20));
    QLabel* α = onSketch(addSketchLabel("Label_α", "α"), Plan::apex() + QPointF(-12, 32));
    const QPointF in = Plan::ropeEnd(true);
    QLabel* T = onSketch(addSketchLabel("Label_T", "T"), in + QPointF(-16, -36));
    QLabel* β0 = onSketch(addSketchLabel("Label_β(0)", "β"), Plan::at(Plan::pulleyAngle(0) + Plan::Beta / 2, 80));
    QLabel* β1 = onSketch(addSketchLabel("Label_β(1)", "β"),
                          Plan::at(Plan::pulleyAngle(Plan::Count - 2) + Plan::Beta / 2, 80));
    QLabel* γ0 = onSketch(addSketchLabel("Label_γ(0)", "γ"), Plan::at(Plan::Gamma / 2, 48));
    QLabel* γ1 = onSketch(addSketchLabel("Label_γ(1)", "γ"), Plan::at(180 - Plan::Gamma / 2, 48));

    // The inputs at the right of the sketch, the results below them.
    const int captionX = 440, width = 186;
    int y = 24;
    const auto row = [&](QLineEdit* box, const char* caption, const QString& name) {
        QLabel* l = addLabel(caption, name);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        placePixels(l, captionX, y, width, 24);
        placePixels(box, captionX + 24, y + 26, 110, 24);
        y += 62;
    };
    α_ = addInput("Text_α", 7, false, true);
    row(α_, "进出牵引绳夹角 α(度):", "LabelText_α");
    bindSketchLabels(α_, {α});
    n_ = addTextInput("Text_n", 7);
    row(n_, "转向滑车个数 n(只):", "LabelText_n");
    T_ = addInput("Text_T", 7);
    row(T_, "牵引绳张力 T(kN):", "LabelText_T");
    bindSketchLabels(T_, {T});
    y += 12;
    p_ = addResult("Text_p");
    row(p_, "单个滑车承受的拉力 P(kN):", "LabelText_p");
    β_ = addResult("Text_β");
    row(β_, "各滑车之间的夹角 β:", "LabelText_β");
    makeFocusableResult(β_, {β0, β1}, true);
    γ_ = addResult("Text_γ");
    row(γ_, "首末滑车与x轴夹角 γ:", "LabelText_γ");
    makeFocusableResult(γ_, {γ0, γ1}, true);

    placeCommands(632 * TwipsPerPixel, 8 * TwipsPerPixel);
}

bool TurningPulleyWindow::eventFilter(QObject* watched, QEvent* event) {
    const bool handled = CalcWindow::eventFilter(watched, event);
    // The count takes the whole part of its value on leaving (the skeleton has coloured it).
    if (watched == n_ && event->type() == QEvent::FocusOut) {
        const QString whole = q(tp::WholeCountText(s8(n_->text())));
        if (whole != n_->text()) n_->setText(whole);
    }
    return handled;
}

tp::Inputs TurningPulleyWindow::inputs() const {
    tp::Inputs in;
    in.αText = s8(α_->text());
    in.n = common::LeadingNumber(s8(n_->text()));
    in.T = T_->value();
    return in;
}

bool TurningPulleyWindow::validate() {
    const auto failure = tp::Check(inputs());
    if (!failure) return true;
    showFailure(*failure);
    return false;
}

void TurningPulleyWindow::compute() {
    const tp::Result r = tp::Compute(inputs());
    p_->setText(q(tp::PText(r)));
    β_->setText(q(tp::βText(r)));
    γ_->setText(q(tp::γText(r)));
    AppendDebug("P=" + q(common::FormatPattern(r.P, "0.000")));
    AppendDebug("β=" + β_->text());
    AppendDebug("γ=" + γ_->text());
}

void TurningPulleyWindow::writeFields(db::Recordset& rs) {
    putText(rs, Fieldα, α_->text());
    putText(rs, FieldN, n_->text());
    putText(rs, FieldT, T_->text());
    putText(rs, FieldP, p_->text());
    putText(rs, Fieldβ, β_->text());
    putText(rs, Fieldγ, γ_->text());
}

void TurningPulleyWindow::prefill(db::Recordset& rs) {
    tryStep([&] { α_->setText(fieldText(rs, Fieldα)); });
    tryStep([&] { n_->setText(fieldText(rs, FieldN)); });
    tryStep([&] { T_->setText(fieldText(rs, FieldT)); });
    // After the inputs, whose change handling empties them.
    tryStep([&] { p_->setText(fieldText(rs, FieldP)); });
    tryStep([&] { β_->setText(fieldText(rs, Fieldβ)); });
    tryStep([&] { γ_->setText(fieldText(rs, Fieldγ)); });
}

void registerTurningPulleyWindow() { registerCalcWindow("FormJ8", calcWindowFactory<TurningPulleyWindow>()); }

}  // namespace kesta::calc::j
