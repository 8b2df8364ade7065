#include "calc/j/balloon_pilot_rope_window.h"

#include "calc/framework/result_focus.h"

#include <QEvent>
#include <QGroupBox>
#include <QPainter>
#include <QPainterPath>
#include <map>

#include "calc/framework/qt_text.h"
#include "calc/framework/sketch_arrows.h"
#include "calc/j/balloon_pilot_rope.h"
#include "calc/j/j_windows_pilot_rope.h"

namespace kesta::calc::j {

namespace bp = balloon_pilot_rope;

namespace {

const QStringList Counts = {bp::OneBalloon, bp::TwoBalloons, bp::ThreeOrMore};

// A box with its caption label, record field and the group of sketch labels it lights up ("" for
// none).
struct BoxSpec {
    const char* name;
    const char* caption;
    const char* captionName;
    const char* field;
    const char* labels;
};
// The inputs in screen and tab order.
const BoxSpec Inputs[] = {
    {"Text_w", "导引绳单位长度重力 w(N/m):", "Label4", "导引绳单位长度重力 w(N/m)", ""},
    {"Text_h", "气球升空高度 h(m):", "Label5", "气球升空高度 h(m)", "Label_h"},
    {"Text_F升", "气球升力 F(N):", "Label6", "气球升力 F(N)", "Label_f升"},
    {"Text_Q", "系留绳等自重 Q(N):", "Label3", "系留绳等自重 Q(N)", "Label_Q"},
    {"Text_x", "地面锚固点间距 x(m):", "Labelx", "地面锚固点间距 x(m)", "Label_x"},
    {"Text_x中", "左右气球间距 x中(m):", "Labelx中", "左右气球间距 x中(m)", "Label_x中"},
    {"Text_x边", "气球与地面锚固点间距 x边(m):", "Labelx边", "气球与地面锚固点间距 x边(m)", "Label_x边"},
};
// Text_x and Text_x中 share their row: one of them is shown at a time.
int inputRow(int i) { return i < 5 ? i : i - 1; }

// The results, the group being what a result focused by a click lights up.
const BoxSpec Results[] = {
    {"Text_P", "地面锚固点对导引绳下压力 P(N):", "Label7", "地面锚固点对导引绳下压力 P(N)", ""},
    {"Text_H张", "左右导引绳水平张力 H(N):", "Label8", "左右导引绳水平张力 H(N)", ""},
    {"Text_Hmax", "导引绳最大轴向张力 Hmax(N):", "Label_Hmax", "导引绳最大轴向张力 Hmax(N)", ""},
    {"Text_L", "左右导引绳实际长度 L(m):", "Label9", "左右导引绳实际长度 L(m)", ""},
    {"Text_f", "气球间导引绳弛度 f(m):", "Labelf", "气球间导引绳弛度 f(m)", "Label_f"},
    {"Text_Δ", "气球间导引绳离地距离 Δ(m):", "LabelΔ", "气球间导引绳离地距离 Δ(m)", "Label_Δ"},
    {"Text_L中", "气球间导引绳实际长度 L中(m):", "LabelL中", "气球间导引绳实际长度 L中(m)", ""},
    {"Text_Q配重", "中间气球配重 Q配重(N):", "LabelQ配重", "中间气球配重 Q配重(N)", "Label_Q配重"},
};

const QColor Black(0, 0, 0);

// ---- the sketches -------------------------------------------------------------------------------
// Pixels of a 332 × 480 sketch: the ground, the two anchors and the height of the balloons' rope
// points; the balloons stand evenly between the anchors' x边.
constexpr int SketchWidth = 332, SketchHeight = 480;
constexpr double Ground = 430;
constexpr double LeftAnchor = 28, RightAnchor = 304;
constexpr double RopeY = 130;
constexpr double Radius = 17;
constexpr double SagDepth = 50;  // the rope between two balloons
constexpr double DimensionY = Ground + 14;

std::vector<double> balloonXs(int balloons) {
    if (balloons == 1) return {166};
    if (balloons == 2) return {112, 220};
    return {90, 166, 242};
}

// Where a sketch's symbols stand, in member order.
struct Symbol {
    const char* group;
    const char* text;
    QPoint at;
};
std::vector<Symbol> symbolsOf(int balloons) {
    const std::vector<double> xs = balloonXs(balloons);
    std::vector<Symbol> out;
    for (double x : xs) {
        out.push_back({"Label_f升", "F", QPoint(int(x) + 6, int(RopeY - 2 * Radius - 34))});
        out.push_back({"Label_Q", "Q", QPoint(int(x - Radius) - 16, int(RopeY - 10))});
    }
    out.push_back({"Label_h", "h", QPoint(16, int((Ground + RopeY) / 2) - 8)});
    const int labelY = int(DimensionY) + 2;
    if (balloons == 1) {
        out.push_back({"Label_x", "x", QPoint(166 - 4, labelY)});
        return out;
    }
    out.push_back({"Label_x边", "x边", QPoint(int((LeftAnchor + xs.front()) / 2) - 12, labelY)});
    out.push_back({"Label_x边", "x边", QPoint(int((xs.back() + RightAnchor) / 2) - 12, labelY)});
    for (std::size_t i = 0; i + 1 < xs.size(); ++i)
        out.push_back({"Label_x中", "x中", QPoint(int((xs[i] + xs[i + 1]) / 2) - 12, labelY)});
    // The sag and the clearance of the first gap.
    const double mid = (xs[0] + xs[1]) / 2;
    out.push_back({"Label_f", "f", QPoint(int(mid) - 22, int(RopeY + SagDepth / 2) - 10)});
    out.push_back({"Label_Δ", "Δ", QPoint(int(mid) + 5, int((RopeY + SagDepth + Ground) / 2) - 8)});
    if (balloons >= 3) out.push_back({"Label_Q配重", "Q配重", QPoint(int(xs[1]) + 8, int(RopeY + 34))});
    return out;
}

// The side rope from an anchor up to its balloon: convex downward, its lowest point beyond the
// anchor.
void drawSideRope(QPainterPath& path, QPointF anchor, QPointF balloon) {
    path.moveTo(anchor);
    const QPointF control(anchor.x() + (balloon.x() - anchor.x()) * 0.7, anchor.y() - (anchor.y() - balloon.y()) * 0.3);
    path.quadTo(control, balloon);
}

}  // namespace

BalloonSketch::BalloonSketch(QWidget* parent, int balloons) : QWidget(parent), balloons_(balloons) {}

void BalloonSketch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    drawSketchFrame(p, *this);
    const QColor ink(40, 40, 40);
    const QPen dashed(QColor(110, 110, 110), 1, Qt::DashLine);
    const QPen dimension(QColor(0, 0, 255), 1);
    const QPen force(QColor(200, 0, 0), 1.4);
    const std::vector<double> xs = balloonXs(balloons_);

    // The ground with its two anchors.
    p.setPen(QPen(QColor(120, 120, 120), 1));
    p.drawLine(QPointF(8, Ground), QPointF(width() - 8.0, Ground));
    p.setPen(QPen(ink, 1.4));
    for (double x : {LeftAnchor, RightAnchor}) {
        p.drawLine(QPointF(x - 6, Ground + 4), QPointF(x + 6, Ground + 4));
        p.drawLine(QPointF(x, Ground), QPointF(x, Ground + 4));
    }

    // The pilot rope: up to the first balloon, between the balloons, down from the last one.
    QPainterPath rope;
    drawSideRope(rope, QPointF(LeftAnchor, Ground), QPointF(xs.front(), RopeY));
    drawSideRope(rope, QPointF(RightAnchor, Ground), QPointF(xs.back(), RopeY));
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        rope.moveTo(xs[i], RopeY);
        rope.quadTo(QPointF((xs[i] + xs[i + 1]) / 2, RopeY + 2 * SagDepth), QPointF(xs[i + 1], RopeY));
    }
    p.setPen(QPen(QColor(0, 110, 0), 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawPath(rope);

    // The balloons, each with its lift F up and its weight Q down.
    for (double x : xs) {
        p.setPen(QPen(ink, 1.2));
        p.setBrush(QColor(225, 235, 250));
        p.drawEllipse(QPointF(x, RopeY - Radius - 4), Radius, Radius);
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(x, RopeY - 4), QPointF(x, RopeY));
        p.setPen(force);
        p.drawLine(QPointF(x, RopeY - 2 * Radius - 6), QPointF(x, RopeY - 2 * Radius - 34));
        drawArrowHead(p, QPointF(x, RopeY - 2 * Radius - 34), QPointF(x, RopeY - 2 * Radius - 6));
        p.drawLine(QPointF(x - Radius - 2, RopeY - 18), QPointF(x - Radius - 2, RopeY + 8));
        drawArrowHead(p, QPointF(x - Radius - 2, RopeY + 8), QPointF(x - Radius - 2, RopeY - 18));
    }
    // The counterweight of the middle balloon.
    if (balloons_ >= 3) {
        p.setPen(QPen(ink, 1));
        p.drawLine(QPointF(xs[1], RopeY), QPointF(xs[1], RopeY + 30));
        p.setBrush(QColor(90, 90, 90));
        p.drawRect(QRectF(xs[1] - 5, RopeY + 30, 10, 9));
        p.setBrush(Qt::NoBrush);
    }

    // h: from the ground up to the balloons' rope points.
    p.setPen(dashed);
    p.drawLine(QPointF(8, RopeY), QPointF(xs.front() - 4, RopeY));
    p.setPen(dimension);
    drawDimensionArrows(p, QPointF(12, Ground), QPointF(12, RopeY));
    // The horizontal distances below the ground: x, or x边, x中 … x边.
    std::vector<double> marks = {LeftAnchor};
    if (balloons_ > 1) marks.insert(marks.end(), xs.begin(), xs.end());
    marks.push_back(RightAnchor);
    p.setPen(dashed);
    for (double x : xs)
        if (balloons_ > 1) p.drawLine(QPointF(x, RopeY + 2), QPointF(x, DimensionY + 4));
    p.setPen(dimension);
    for (std::size_t i = 0; i + 1 < marks.size(); ++i)
        drawDimensionArrows(p, QPointF(marks[i], DimensionY), QPointF(marks[i + 1], DimensionY));
    // f and Δ of the first gap between balloons.
    if (balloons_ > 1) {
        const double mid = (xs[0] + xs[1]) / 2;
        const double low = RopeY + SagDepth;
        p.setPen(dashed);
        p.drawLine(QPointF(xs[0] + 4, RopeY), QPointF(xs[1] - 4, RopeY));
        p.setPen(dimension);
        drawDimensionArrows(p, QPointF(mid - 8, RopeY), QPointF(mid - 8, low));
        drawDimensionArrows(p, QPointF(mid + 2, low), QPointF(mid + 2, Ground));
    }
}

// ---- the window -------------------------------------------------------------------------------------

BalloonPilotRopeWindow::BalloonPilotRopeWindow(AppState& state, MainWindowLink& main)
    : CalcWindow(state, main, [] {
          WindowSpec s = tracedWindowSpec("FormJ7", "氢气球展放导引绳计算", 960);
          s.appliesWindowState = false;
          return s;
      }()) {}

InputBox* BalloonPilotRopeWindow::box(const QString& name) const {
    for (InputBox* b : inputs_)
        if (b->objectName() == name) return b;
    return nullptr;
}

QLineEdit* BalloonPilotRopeWindow::result(const QString& name) const {
    for (QLineEdit* r : results_)
        if (r->objectName() == name) return r;
    return nullptr;
}

QList<QLabel*> BalloonPilotRopeWindow::labelGroup(const QString& name) const {
    QList<QLabel*> members;
    for (int i = 0; i < 6; ++i)
        if (auto* l = findChild<QLabel*>(QStringLiteral("%1(%2)").arg(name).arg(i))) members << l;
    return members;
}

void BalloonPilotRopeWindow::setupOwn() {
    auto* frame = new QGroupBox("气球个数", this);
    frame->setObjectName("Frame个数");
    frame->setGeometry(12, 10, 332, 52);
    counts_ = addOptions("Option_个数", Counts, [this](int i) { countClicked(i); });
    for (int i = 1; i <= 3; ++i) {
        counts_->button(i)->setParent(frame);
        counts_->button(i)->setGeometry(20 + (i - 1) * 100, 22, 96, 22);
    }

    // The three sketches in one place; the count shows its own. Each group's members are numbered
    // across the sketches in their order.
    std::map<QString, int> members;
    for (int balloons = 1; balloons <= 3; ++balloons) {
        auto* sketch = new BalloonSketch(this, balloons);
        sketch->setObjectName(QStringLiteral("Picture%1").arg(balloons));
        sketch->setGeometry(12, 72, SketchWidth, SketchHeight);
        for (const Symbol& s : symbolsOf(balloons)) {
            QLabel* l = addSketchLabel(QStringLiteral("%1(%2)").arg(s.group).arg(members[s.group]++), s.text);
            l->setParent(sketch);
            l->adjustSize();
            l->move(s.at);
        }
        sketches_.push_back(sketch);
    }

    const int captionX = 356, captionW = 190, boxX = 550, boxW = 76;
    for (int i = 0; i < 7; ++i) {
        const BoxSpec& in = Inputs[i];
        InputBox* b = addInput(in.name, 7);
        inputs_.push_back(b);
        QLabel* caption = addLabel(in.caption, in.captionName);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        const int y = 14 + inputRow(i) * 30;
        caption->setGeometry(captionX, y, captionW, 24);
        b->setGeometry(boxX, y, boxW, 24);
        if (*in.labels) bindSketchLabels(b, labelGroup(in.labels));
    }
    for (int i = 0; i < 8; ++i) {
        const BoxSpec& r = Results[i];
        QLineEdit* box = addResult(r.name);
        results_.push_back(box);
        QLabel* caption = addLabel(r.caption, r.captionName);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        const int y = 210 + i * 30;
        caption->setGeometry(captionX, y, captionW, 24);
        box->setGeometry(boxX, y, boxW, 24);
        // Focusing it by a click lights its symbols; nothing else changes.
        if (*r.labels) makeFocusableResult(box, labelGroup(r.labels), false);
    }
    placeCommands(634 * TwipsPerPixel, 14 * TwipsPerPixel);
    // Until a count is chosen the window shows the arrangement of two balloons.
    count_ = bp::TwoBalloons;
    arrange();
    count_.clear();
}

void BalloonPilotRopeWindow::countClicked(int index) {
    count_ = counts_->button(index)->text();
    arrange();
}

// Shows the sketch, inputs and results of the count; hidden inputs keep their texts.
void BalloonPilotRopeWindow::arrange() {
    const bool one = count_ == bp::OneBalloon;
    const bool three = count_ == bp::ThreeOrMore;
    const bool several = bp::SeveralBalloons(s8(count_));
    for (int i = 0; i < 3; ++i) sketches_[static_cast<std::size_t>(i)]->setVisible(Counts[i] == count_);
    const auto show = [this](const char* name, const char* caption, bool on) {
        if (QWidget* w = findChild<QWidget*>(name)) w->setVisible(on);
        if (QWidget* w = findChild<QWidget*>(caption)) w->setVisible(on);
    };
    show("Text_x", "Labelx", one);
    show("Text_x中", "Labelx中", several);
    show("Text_x边", "Labelx边", several);
    show("Text_f", "Labelf", several);
    show("Text_Δ", "LabelΔ", several);
    show("Text_L中", "LabelL中", several);
    show("Text_Q配重", "LabelQ配重", three);
}

void BalloonPilotRopeWindow::setDefaults() { counts_->choose(2); }

void BalloonPilotRopeWindow::prefill(db::Recordset& rs) {
    tryStep([&] {
        // A stored count that is no button's caption chooses none.
        counts_->choose(fieldText(rs, "气球个数"));
    });
    const auto fill = [&](int i) { tryStep([&] { inputs_[static_cast<std::size_t>(i)]->setText(fieldText(rs, Inputs[i].field)); }); };
    // w, h, F, x and Q for every count, then x中 and x边 for two or more balloons.
    for (int i : {0, 1, 2, 4, 3}) fill(i);
    const bool several = bp::SeveralBalloons(s8(count_));
    if (several) {
        fill(5);
        fill(6);
    }
    // The results after the inputs, whose changes emptied them: those of the count.
    const int shown = count_ == bp::ThreeOrMore ? 8 : several ? 7 : 4;
    for (int i = 0; i < shown; ++i)
        tryStep([&] { results_[static_cast<std::size_t>(i)]->setText(fieldText(rs, Results[i].field)); });
}

namespace {
bp::Inputs inputsOf(const BalloonPilotRopeWindow& w) {
    bp::Inputs in;
    in.count = s8(w.BalloonCount());
    in.w = w.box("Text_w")->value();
    in.h = w.box("Text_h")->value();
    in.F = w.box("Text_F升")->value();
    in.Q = w.box("Text_Q")->value();
    in.x = w.box("Text_x")->value();
    in.xMid = w.box("Text_x中")->value();
    in.xEdge = w.box("Text_x边")->value();
    return in;
}
}  // namespace

bool BalloonPilotRopeWindow::validate() {
    const auto failure = bp::Check(inputsOf(*this));
    if (!failure) return true;
    showFailure(*failure);
    return false;
}

void BalloonPilotRopeWindow::compute() {
    std::vector<std::string> trace;
    const bp::Outcome out = bp::Compute(inputsOf(*this), trace);
    if (!out.result) throw CalcStop{q(out.stop->message), q(out.stop->title), out.stop->style, nullptr};
    for (const std::string& item : trace) AppendDebug(q(item));
    const bp::Result& r = *out.result;
    const double values[] = {r.P, r.H, r.Hmax, r.L, r.f, r.delta, r.Lmid, r.counterweight};
    const bool several = bp::SeveralBalloons(s8(count_));
    const int shown = count_ == bp::ThreeOrMore ? 8 : several ? 7 : 4;
    for (int i = 0; i < shown; ++i) results_[static_cast<std::size_t>(i)]->setText(q(bp::ResultText(values[i])));
}

void BalloonPilotRopeWindow::writeFields(db::Recordset& rs) {
    const bool several = bp::SeveralBalloons(s8(count_));
    const bool three = count_ == bp::ThreeOrMore;
    const auto input = [&](int i, bool used) {
        if (used)
            putText(rs, Inputs[i].field, inputs_[static_cast<std::size_t>(i)]->text());
        else
            putNull(rs, Inputs[i].field);
    };
    const auto output = [&](int i, bool used) {
        if (used)
            putText(rs, Results[i].field, results_[static_cast<std::size_t>(i)]->text());
        else
            putNull(rs, Results[i].field);
    };
    putText(rs, "气球个数", count_);
    for (int i = 0; i < 4; ++i) input(i, true);
    input(4, !several);
    input(5, several);
    input(6, several);
    for (int i = 0; i < 4; ++i) output(i, true);
    for (int i = 4; i < 7; ++i) output(i, several);
    output(7, three);
}

void registerBalloonPilotRopeWindow() { registerCalcWindow("FormJ7", calcWindowFactory<BalloonPilotRopeWindow>()); }

}  // namespace kesta::calc::j
