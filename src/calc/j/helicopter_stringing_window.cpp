#include "calc/j/helicopter_stringing_window.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "calc/framework/bottom_bar.h"
#include "calc/framework/qt_text.h"
#include "calc/framework/sketch_arrows.h"
#include "calc/j/helicopter_stringing.h"
#include "calc/j/j_windows_pilot_rope.h"

namespace kesta::calc::j {

namespace hs = helicopter_stringing;

namespace {

// The nine inputs in screen and tab order: the left column, then the right one.
struct InputSpec {
    const char* name;
    const char* caption;
    const char* field;
    const char* label;  // the symbol label on the diagram, "" for none
    bool degrees;
};
const InputSpec Inputs[] = {
    {"Text_β", "直升飞机主吊索最大后偏角 β(度):", "直升飞机主吊索最大后偏角 β(度)", "Label_β", true},
    {"Text_θ", "直升飞机最大前倾角 θ(度):", "直升飞机最大前倾角 θ(度)", "Label_θ", true},
    {"Text_Li", "控制档档距 li(m):", "控制档档距 li(m)", "", false},
    {"Text_f高", "飞机悬挂点与最低点高差 f高(m):", "飞机悬挂点与最低点高差 f高(m)", "Label_f高", false},
    {"Text_hi", "飞机悬挂点与另一端高差 hi(m):", "飞机悬挂点与另一端高差 hi(m)", "Label_hi", false},
    {"Text_w", "导引绳单位长度自重 w(N/m):", "导引绳单位长度自重 w(N/m)", "", false},
    {"Text_p", "飞机最大前倾角时水平拉力 P(N):", "飞机最大前倾角时水平拉力 P(N)", "Label_p", false},
    {"Text_i", "飞机最大前倾角时水平阻力 I(N):", "飞机最大前倾角时水平阻力 I(N)", "Label_I", false},
    {"Text_g", "直升飞机总自重力 G(N):", "直升飞机总自重力 G(N)", "Label_g", false},
};
constexpr int LeftColumnRows = 5;

const char* const EndLevelField = "飞机导引绳悬挂点相对高低";
const char* const ResultFields[] = {"导引绳水平张力 Hi(N)", "导引绳承受最大张力 T高(N)", "主吊索承受最大张力 T主(N)",
                                    "直升飞机配重重量 Q(N)"};

const QColor Red(255, 0, 0);
const QColor Black(0, 0, 0);

// The diagram's geometry (pixels of the 364 × 262 picture): the aircraft's hook, the
// counterweight A that holds the rope, the rope's lowest point O and the opposite tower's point B.
const QPointF Hook(86, 58);
const QPointF A(112, 122);
const QPointF O(226, 200);
const QPointF B(318, 150);
constexpr double Ground = 244;

// The symbols with their places on the diagram.
const struct {
    const char* name;
    const char* text;
    QPoint at;
} Symbols[] = {
    {"Label_β", "β", {94, 90}},     {"Label_θ", "θ", {140, 46}},     {"Label_f高", "f高", {168, 152}},
    {"Label_hi", "hi", {340, 124}}, {"Label_p", "P", {22, 8}},       {"Label_I", " I ", {150, 66}},
    {"Label_g", "G", {52, 84}},     {"Label_q", "Q", {128, 116}},
};

// The rope between A and B: a parabola with its vertex at O, close enough to the catenary.
double ropeY(double x) {
    const double k = (O.y() - A.y()) / ((O.x() - A.x()) * (O.x() - A.x()));
    const double kB = (O.y() - B.y()) / ((B.x() - O.x()) * (B.x() - O.x()));
    const double dx = x - O.x();
    return O.y() - (x < O.x() ? k : kB) * dx * dx;
}

}  // namespace

HelicopterSketch::HelicopterSketch(QWidget* parent) : QWidget(parent) {}

void HelicopterSketch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    drawSketchFrame(p, *this);
    const QColor ink(40, 40, 40);
    const QPen body(ink, 1.6);
    const QPen thin(ink, 1);
    const QPen dashed(QColor(110, 110, 110), 1, Qt::DashLine);
    const QPen dimension(QColor(0, 0, 255), 1);
    const QPen force(QColor(200, 0, 0), 1.4);

    // The ground and the opposite tower with its crossarm; B on the arm's end.
    p.setPen(QPen(QColor(120, 120, 120), 1));
    p.drawLine(QPointF(8, Ground), QPointF(width() - 8, Ground));
    p.setPen(body);
    p.drawLine(QPointF(B.x() - 8, Ground), QPointF(B.x(), B.y() - 16));
    p.drawLine(QPointF(B.x() + 8, Ground), QPointF(B.x(), B.y() - 16));
    p.drawLine(QPointF(B.x() - 14, B.y() - 6), QPointF(B.x() + 10, B.y() - 6));
    p.setPen(thin);
    p.drawLine(QPointF(B.x(), B.y() - 6), B);

    // The helicopter, tilted forward (nose to the left, down): body, tail boom, rotor and mast.
    p.save();
    p.translate(80, 44);
    p.rotate(-12);
    p.setPen(body);
    p.setBrush(QColor(235, 235, 235));
    p.drawEllipse(QRectF(-32, -11, 60, 22));
    p.drawLine(QPointF(26, -2), QPointF(70, -6));
    p.drawLine(QPointF(70, -6), QPointF(74, -16));
    p.drawLine(QPointF(0, -11), QPointF(0, -20));
    p.drawLine(QPointF(-44, -20), QPointF(44, -20));
    // The body's axis, from which the tilt is measured.
    p.setPen(dashed);
    p.drawLine(QPointF(28, 0), QPointF(66, 0));
    p.restore();
    // θ: the body's axis against the horizontal, behind the aircraft.
    p.setPen(dashed);
    p.drawLine(QPointF(108, 44), QPointF(150, 44));
    p.setPen(dimension);
    p.drawArc(QRectF(80 - 62, 44 - 62, 124, 124), 0, 12 * 16);

    // The forces on the aircraft: the pull P forward, the drag I backward, the weight G down.
    p.setPen(force);
    p.drawLine(QPointF(54, 28), QPointF(18, 28));
    drawArrowHead(p, QPointF(18, 28), QPointF(54, 28));
    p.drawLine(QPointF(128, 64), QPointF(162, 64));
    drawArrowHead(p, QPointF(162, 64), QPointF(128, 64));
    p.drawLine(QPointF(66, 56), QPointF(66, 100));
    drawArrowHead(p, QPointF(66, 100), QPointF(66, 56));

    // The main sling, deflected backward by β, with the counterweight at its end.
    p.setPen(thin);
    p.drawLine(Hook, A);
    p.setPen(dashed);
    p.drawLine(Hook, QPointF(Hook.x(), A.y() + 2));
    p.setPen(dimension);
    const double beta = std::atan2(A.x() - Hook.x(), A.y() - Hook.y()) * 180 / 3.14159265358979;
    p.drawArc(QRectF(Hook.x() - 34, Hook.y() - 34, 68, 68), -90 * 16, static_cast<int>(beta * 16));
    p.setPen(body);
    p.setBrush(QColor(90, 90, 90));
    p.drawRect(QRectF(A.x() - 7, A.y() - 2, 14, 12));
    p.setBrush(Qt::NoBrush);

    // The pilot rope from the counterweight down to its lowest point and up to B.
    QPainterPath rope;
    rope.moveTo(A.x(), A.y() + 10);
    for (double x = A.x() + 2; x <= B.x(); x += 2) rope.lineTo(x, x < A.x() + 8 ? A.y() + 10 : ropeY(x));
    p.setPen(QPen(QColor(0, 110, 0), 1.4));
    p.drawPath(rope);
    p.setBrush(QColor(0, 110, 0));
    p.drawEllipse(O, 2, 2);
    p.setBrush(Qt::NoBrush);

    // f高: from the rope's hold down to its lowest point; hi: from the hold to B.
    const double hold = A.y() + 10;
    p.setPen(dashed);
    p.drawLine(QPointF(A.x() + 10, hold), QPointF(width() - 6.0, hold));
    p.drawLine(QPointF(150, O.y()), QPointF(O.x() - 4, O.y()));
    p.drawLine(QPointF(B.x() + 4, B.y()), QPointF(width() - 6.0, B.y()));
    p.setPen(dimension);
    drawDimensionArrows(p, QPointF(160, hold), QPointF(160, O.y()));
    drawDimensionArrows(p, QPointF(width() - 30.0, hold), QPointF(width() - 30.0, B.y()));
    p.setPen(ink);
    p.drawText(QPointF(O.x() - 4, O.y() + 16), "O");
    p.drawText(QPointF(B.x() - 24, B.y() + 4), "B");
}

HelicopterStringingWindow::HelicopterStringingWindow(AppState& state, MainWindowLink& main)
    : CalcWindow(state, main, tracedWindowSpec("FormJ6", "飞机放线计算", 950)) {}

InputBox* HelicopterStringingWindow::box(const QString& name) const {
    for (InputBox* b : inputs_)
        if (b->objectName() == name) return b;
    return nullptr;
}

void HelicopterStringingWindow::setupOwn() {
    sketch_ = new HelicopterSketch(this);
    sketch_->setObjectName("Picture1");
    sketch_->setGeometry(12, 224, 364, 262);
    for (const auto& s : Symbols) {
        QLabel* l = addSketchLabel(s.name, s.text);
        l->setParent(sketch_);
        l->adjustSize();
        l->move(s.at);
    }

    // The inputs: the left column (β, θ, li, f高, hi), then the right one (w, P, I, G and the end
    // level); captions right-aligned before their boxes.
    const auto row = [this](QLabel* caption, QWidget* field, int column, int index) {
        const int y = 52 + index * 32;
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        caption->setGeometry(column == 0 ? 12 : 392, y, column == 0 ? 240 : 260, 24);
        if (field) field->setGeometry(column == 0 ? 256 : 656, y, 120, 24);
    };
    int index = 0;
    for (const InputSpec& in : Inputs) {
        InputBox* b = addInput(in.name, 8, false, in.degrees);
        inputs_.push_back(b);
        const int column = index < LeftColumnRows ? 0 : 1;
        row(addLabel(in.caption, QStringLiteral("Label%1").arg(QString(in.name).section('_', 1))), b, column,
            column == 0 ? index : index - LeftColumnRows);
        if (*in.label) bindSketchLabels(b, {sketch_->findChild<QLabel*>(in.label)});
        ++index;
    }
    row(addLabel("飞机导引绳悬挂点相对较:", "Label飞机高低"), nullptr, 1, 4);
    endLevels_ = addOptions("Option_飞机高低", {hs::Higher, hs::Lower},
                            [this](int i) { endLevel_ = endLevels_->button(i)->text(); });
    for (int i = 1; i <= 2; ++i) endLevels_->button(i)->setGeometry(656 + (i - 1) * 60, 52 + 4 * 32, 56, 24);

    // The results in the right column, below the compute button.
    const auto result = [&](const QString& caption, const QString& name, int i) {
        QLineEdit* r = addResult(name);
        QLabel* l = addLabel(caption, "Label" + name.section('_', 1));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setGeometry(392, 276 + i * 32, 260, 24);
        r->setGeometry(656, 276 + i * 32, 120, 24);
        return r;
    };
    tension_ = result("导引绳水平张力 Hi(N):", "Text_张力Hi", 0);
    ropeTension_ = result("导引绳承受最大张力 T高(N):", "Text_T高", 1);
    slingTension_ = result("主吊索承受最大张力 T主(N):", "Text_T主", 2);
    counterweight_ = result("直升飞机配重重量 Q(N):", "Text_Q2", 3);
    placeControls();
}

// The identifier at the top left and the help picture at the top right; the compute button below
// the inputs in the right column; the abandon and save frames along the bottom.
void HelicopterStringingWindow::placeControls() {
    identifierLabel()->setGeometry(12, 14, 44, 24);
    identifierBox()->setGeometry(58, 14, 130, 24);
    PlaceCalculateButton(*this, 392 * TwipsPerPixel, 224 * TwipsPerPixel, 384 * TwipsPerPixel, 36 * TwipsPerPixel);
    PlaceBottomBar(*this, {.abandonLeft = 12 * TwipsPerPixel,
                           .saveLeft = 392 * TwipsPerPixel,
                           .top = 496 * TwipsPerPixel,
                           .width = 384 * TwipsPerPixel,
                           .height = 64 * TwipsPerPixel,
                           .buttonLeft = 14 * TwipsPerPixel,
                           .buttonTop = 24 * TwipsPerPixel,
                           .buttonStep = 182 * TwipsPerPixel,
                           .buttonWidth = 170 * TwipsPerPixel,
                           .buttonHeight = 30 * TwipsPerPixel});
    PlaceHelpPicture(*this, 752 * TwipsPerPixel, 14 * TwipsPerPixel);
    commandPanel()->hide();
}

void HelicopterStringingWindow::prefill(db::Recordset& rs) {
    const auto fill = [&](const char* name, const char* field) {
        tryStep([&] { box(name)->setText(fieldText(rs, field)); });
    };
    fill("Text_β", Inputs[0].field);
    fill("Text_θ", Inputs[1].field);
    fill("Text_hi", Inputs[4].field);
    // A stored level that is neither caption chooses nothing, so the check asks for it.
    tryStep([&] {
        const QString stored = fieldText(rs, EndLevelField);
        if (stored == hs::Higher) endLevels_->choose(1);
        if (stored == hs::Lower) endLevels_->choose(2);
    });
    fill("Text_f高", Inputs[3].field);
    fill("Text_Li", Inputs[2].field);
    for (int i = 5; i < 9; ++i) fill(Inputs[i].name, Inputs[i].field);
    // The results last, after the inputs whose changes emptied them.
    QLineEdit* results[] = {tension_, ropeTension_, slingTension_, counterweight_};
    for (int i = 0; i < 4; ++i) tryStep([&] { results[i]->setText(fieldText(rs, ResultFields[i])); });
}

namespace {
hs::Inputs inputsOf(const HelicopterStringingWindow& w) {
    hs::Inputs in;
    in.beta = w.box("Text_β")->value();
    in.theta = w.box("Text_θ")->value();
    in.l = w.box("Text_Li")->value();
    in.f = w.box("Text_f高")->value();
    in.h = w.box("Text_hi")->value();
    in.w = w.box("Text_w")->value();
    in.P = w.box("Text_p")->value();
    in.I = w.box("Text_i")->value();
    in.G = w.box("Text_g")->value();
    in.endLevel = s8(w.AircraftEndLevel());
    return in;
}

CalcStop stopOf(const CalcFailure& f, QWidget* window) {
    return CalcStop{q(f.message), q(f.title), f.style,
                    f.focus.empty() ? nullptr : window->findChild<QWidget*>(q(f.focus))};
}
}  // namespace

bool HelicopterStringingWindow::validate() {
    const auto failure = hs::Check(inputsOf(*this));
    if (!failure) return true;
    showFailure(*failure);
    return false;
}

void HelicopterStringingWindow::compute() {
    std::vector<std::string> trace;
    const hs::Outcome out = hs::Compute(inputsOf(*this), trace);
    if (!out.result) throw stopOf(*out.stop, this);
    const hs::Result& r = *out.result;
    tension_->setText(q(hs::ResultText(r.Hi)));
    ropeTension_->setText(q(hs::ResultText(r.Th)));
    slingTension_->setText(q(hs::ResultText(r.Tm)));
    counterweight_->setText(q(hs::ResultText(r.Q2)));
    for (const std::string& item : trace) AppendDebug(q(item));
    // A counterweight not above the back angle's bound stays shown in red, and cannot be saved;
    // its trace stays in the trace box.
    if (!hs::CounterweightHolds(r)) {
        setBoxTextColour(counterweight_, Red);
        throw stopOf(hs::CounterweightFailure(), this);
    }
    setBoxTextColour(counterweight_, Black);
}

void HelicopterStringingWindow::writeFields(db::Recordset& rs) {
    const auto put = [&](const char* field, const char* name) { putText(rs, field, box(name)->text()); };
    put(Inputs[0].field, "Text_β");
    put(Inputs[1].field, "Text_θ");
    put(Inputs[4].field, "Text_hi");
    putText(rs, EndLevelField, endLevel_);
    put(Inputs[3].field, "Text_f高");
    put(Inputs[2].field, "Text_Li");
    for (int i = 5; i < 9; ++i) put(Inputs[i].field, Inputs[i].name);
    putText(rs, ResultFields[0], tension_->text());
    putText(rs, ResultFields[1], ropeTension_->text());
    putText(rs, ResultFields[2], slingTension_->text());
    putText(rs, ResultFields[3], counterweight_->text());
}

void registerHelicopterStringingWindow() {
    registerCalcWindow("FormJ6", calcWindowFactory<HelicopterStringingWindow>());
}

}  // namespace kesta::calc::j
