#include "calc/f/load_clearance_window.h"

#include <QEvent>
#include <QGroupBox>
#include <QPainter>

#include "calc/f/cableway_window_parts.h"
#include "calc/f/f_windows_cableway.h"
#include "calc/framework/qt_text.h"
#include "platform/help/help_picture.h"
#include "platform/numbers/number_text.h"
#include "session/app_state.h"

namespace kesta::calc::f {

namespace lc = load_clearance;

namespace {

const QColor Black(0, 0, 0);
const QColor Red(255, 0, 0);

// One input in tab order: its box, the caption beside it and the sketch label it lights.
struct InputDef {
    const char* name;
    const char* caption;
    const char* label;  // "" for none
};

// Under the sketch: L and h at the left, H障 and X in the middle; the rest in the right-hand
// column, where the obstacle position follows So.
const InputDef Inputs[] = {
    {"Text_L", "档距 L(m):", "Label_L"},
    {"Text_h", "高差 h(m):", "Label_H"},
    {"Text_h障", "障碍物高度 H障(m):", "Label_H障"},
    {"Text_x", "障碍物距低支架距离 X(m):", "Label_x"},
    {"Text_Lmax", "最大档档距 Lmax(m):", ""},
    {"Text_e", "承载索弹性模量 E(kN/cm2):", ""},
    {"Text_s", "承载索截面面积 S(cm2):", ""},
    {"Text_Pc", "最大单件时行走车自重 Pc(kN):", ""},
    {"Text_W承", "承载索每米重 W承(N/m):", ""},
    {"Text_W牵", "牵引索每米重 W牵(N/m):", ""},
    {"Text_Pd", "单件最大荷载 Pd(kN):", ""},
    {"Text_b", "行走小车高度 b(m):", "Label_b"},
    {"Text_c", "货物高度 c(m):", "Label_c"},
    {"Text_So承", "无载时最大档中央弛度比 So:", ""},
    {"Text_h支", "低支架高度 H支架(m):", "Label_H支"},
};

const char* const PositionField = "障碍物相对低支架地面高低";
const char* const SecondSagRatioField = "无载时最大档中央弛度比 So";
const char* const ClearanceField = "货物对地距离 y(m)";

// The record's fields before the clearance, in writer order, with their boxes (the position has
// none). The reload reads them in the same order, without the position and the second copy of
// the sag ratio, and chooses the position after them.
const std::pair<const char*, const char*> RecordFields[] = {
    {"档距 L(m)", "Text_L"},
    {"高差 h(m)", "Text_h"},
    {"低支架高度 H支架(m)", "Text_h支"},
    {"最大档档距 Lmax(m)", "Text_Lmax"},
    {"最大档承载索无载中央弛度比", "Text_So承"},
    {"障碍物相对低支架距离 X(m)", "Text_x"},
    {"障碍物相对低支架地面高 H障(m)", "Text_h障"},
    {PositionField, ""},
    {"承载索弹性模量 E(kN/cm2)", "Text_e"},
    {"承载索截面面积 S(cm2)", "Text_s"},
    {"最大单件时行走车自重 Pc(kN)", "Text_Pc"},
    {"承载索每米重 W承(N/m)", "Text_W承"},
    {"牵引索每米重 W牵(N/m)", "Text_W牵"},
    {"单件最大荷载 Pd(kN)", "Text_Pd"},
    {"行走小车高度 b(m)", "Text_b"},
    {"货物高度 c(m)", "Text_c"},
    {SecondSagRatioField, "Text_So承"},
};

// Where the labels of the sketch stand.
struct SketchLabelDef {
    const char* name;
    const char* text;
    int x, y;
};

const SketchLabelDef SketchLabels[] = {
    {"Label2", "低", 16, 92},     {"Label3", "高", 396, 40},    {"Label_L", "L", 206, 226},
    {"Label_H", "h", 404, 84},    {"Label_H支", "H支架", 44, 150}, {"Label_x", "X", 150, 206},
    {"Label_H障", "H障", 286, 186}, {"Label_b", "b", 272, 104},   {"Label_c", "c", 272, 128},
    {"Label_y", "y", 272, 156},
};

// Picture1, 420 × 250: the span with the lower support at the left and the higher at the right,
// the chord and the loaded rope, the carriage and the load over the obstacle, and the dimension
// lines of the labels.
class SpanSketch : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        drawSketchFrame(p, *this);
        p.setBrush(Qt::NoBrush);
        const QPen ground(QColor(110, 110, 110), 1);
        const QPen support(QColor(60, 60, 60), 2);
        const QPen thin(QColor(90, 90, 90), 1);
        const QPen dashed(QColor(90, 90, 90), 1, Qt::DashLine);
        const double groundY = 214;
        const QPointF low(36, 100), high(390, 50), carriage(260, 112);
        p.setPen(ground);
        p.drawLine(QPointF(10, groundY), QPointF(410, groundY));
        p.setPen(support);
        p.drawLine(QPointF(36, groundY), low);
        p.drawLine(QPointF(390, groundY), high);
        // The chord and the rope bent down by the load.
        p.setPen(dashed);
        p.drawLine(low, high);
        p.setPen(QPen(Qt::black, 1.5));
        p.drawLine(low, carriage);
        p.drawLine(carriage, high);
        // The carriage (b) and the load (c) below it, the obstacle under them.
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(150, 150, 150));
        p.drawRect(QRectF(carriage.x() - 8, carriage.y(), 16, 8));
        p.drawLine(carriage + QPointF(0, 8), carriage + QPointF(0, 18));
        p.setBrush(QColor(190, 170, 120));
        p.drawRect(QRectF(carriage.x() - 12, carriage.y() + 18, 24, 20));
        p.setBrush(QColor(170, 200, 160));
        p.drawRect(QRectF(carriage.x() - 18, 170, 36, groundY - 170));
        p.setBrush(Qt::NoBrush);
        // The dimensions: b, c and y beside the carriage, H障 beside the obstacle, H支架 at
        // the lower support, h at the higher, X and L along the ground.
        p.setPen(thin);
        const auto vertical = [&p](double x, double top, double bottom) {
            p.drawLine(QPointF(x, top), QPointF(x, bottom));
            p.drawLine(QPointF(x - 3, top), QPointF(x + 3, top));
            p.drawLine(QPointF(x - 3, bottom), QPointF(x + 3, bottom));
        };
        const auto horizontal = [&p](double y, double left, double right) {
            p.drawLine(QPointF(left, y), QPointF(right, y));
            p.drawLine(QPointF(left, y - 3), QPointF(left, y + 3));
            p.drawLine(QPointF(right, y - 3), QPointF(right, y + 3));
        };
        vertical(268, carriage.y(), carriage.y() + 18);
        vertical(268, carriage.y() + 18, carriage.y() + 38);
        vertical(268, carriage.y() + 38, 170);
        vertical(282, 170, groundY);
        vertical(40, low.y(), groundY);
        vertical(400, high.y(), low.y());
        p.setPen(dashed);
        p.drawLine(low, QPointF(406, low.y()));
        p.setPen(thin);
        horizontal(204, 36, carriage.x());
        horizontal(236, 36, 390);
    }
};

}  // namespace

LoadClearanceWindow::LoadClearanceWindow(AppState& state, MainWindowLink& main)
    : CalcWindow(state, main, tracedWindowSpec("FormF3", "索道运输货物对地距离计算", 430)) {}

InputBox* LoadClearanceWindow::box(const QString& name) const { return findInput(inputs_, name); }

void LoadClearanceWindow::setupOwn() {
    const auto at = [](QWidget* w, int x, int y, int width, int height) { w->setGeometry(x, y, width, height); };
    at(identifierLabel(), 16, 13, 40, 20);
    at(identifierBox(), 58, 10, 150, 24);

    auto* sketch = new SpanSketch(this);
    sketch->setObjectName("Picture1");
    at(sketch, 12, 44, 420, 250);
    for (const SketchLabelDef& s : SketchLabels) {
        QLabel* l = QString(s.name).startsWith("Label_") ? addSketchLabel(s.name, s.text) : addLabel(s.text, s.name);
        l->setParent(sketch);
        l->adjustSize();
        l->move(s.x, s.y);
    }

    int row = 0;
    const auto rightRow = [&](QWidget* caption, QWidget* field) {
        const int y = 44 + row++ * 36;
        at(caption, 450, y + 3, 196, 20);
        if (field) at(field, 650, y, 134, 24);
    };
    for (std::size_t i = 0; i < std::size(Inputs); ++i) {
        const InputDef& d = Inputs[i];
        if (QString(d.name) == "Text_h支") {
            // The obstacle position comes in the tab order after So, before H支架.
            options_ = addOptions("Option_障碍高低", {lc::Higher, lc::Lower},
                                  [this](int index) { position_ = options_->button(index)->text(); });
            rightRow(addLabel("障碍物相对低支架地面:", "Label障碍高低"), nullptr);
            at(options_->button(1), 650, 44 + (row - 1) * 36, 64, 24);
            at(options_->button(2), 718, 44 + (row - 1) * 36, 64, 24);
        }
        InputBox* b = addInput(d.name, 8);
        inputs_.push_back(b);
        QLabel* caption = addLabel(d.caption, QString("Label") + d.name);
        if (i < 4) {
            const int x = i < 2 ? 12 : 160, y = 306 + static_cast<int>(i % 2) * 32;
            const int captionWidth = i < 2 ? 66 : 194;
            at(caption, x, y + 3, captionWidth, 20);
            at(b, x + captionWidth + 2, y, i < 2 ? 72 : 76, 24);
        } else {
            rightRow(caption, b);
        }
        if (*d.label) bindSketchLabels(b, {sketch->findChild<QLabel*>(d.label)});
    }
    clearance_ = addResult("Text_y");
    clearance_->setFocusPolicy(Qt::ClickFocus);
    clearanceLabel_ = sketch->findChild<QLabel*>("Label_y");
    rightRow(addLabel("货物对地距离 y(m):", "LabelText_y"), clearance_);

    // The compute button under the middle column, the frames below it; the help picture at the
    // end of the identifier row.
    placeCommandsApart(*this, {.calculate = QRect(160, 380, 140, 34),
                               .saveFrame = QRect(12, 430, 200, 100),
                               .abandonFrame = QRect(224, 430, 200, 100),
                               .help = QRect(408, 10, 24, 24)});
}

lc::Inputs LoadClearanceWindow::inputs() const {
    // The number of each text as it stands (a text beyond the double range fails here).
    const auto v = [this](const char* name) { return common::LeadingNumber(s8(box(name)->text())); };
    lc::Inputs in;
    in.L = v("Text_L"), in.h = v("Text_h"), in.H支架 = v("Text_h支"), in.Lmax = v("Text_Lmax");
    in.X = v("Text_x"), in.H障 = v("Text_h障"), in.position = s8(position_);
    in.E = v("Text_e"), in.S = v("Text_s"), in.Pc = v("Text_Pc"), in.W承 = v("Text_W承"), in.W牵 = v("Text_W牵");
    in.Pd = v("Text_Pd"), in.b = v("Text_b"), in.c = v("Text_c"), in.So = v("Text_So承");
    in.hEmpty = !box("Text_h")->holdsNumber();
    in.H障Empty = !box("Text_h障")->holdsNumber();
    return in;
}

bool LoadClearanceWindow::validate() {
    if (const auto failure = lc::Check(inputs())) {
        showFailure(*failure);
        return false;
    }
    return true;
}

void LoadClearanceWindow::colourClearance() {
    // A stored text reads as its number (an unreadable one as 0).
    double y = 0;
    try {
        y = common::LeadingNumber(s8(clearance_->text()));
    } catch (const std::exception&) {
    }
    setBoxTextColour(clearance_, y < 0 ? Red : Black);
}

void LoadClearanceWindow::compute() {
    std::vector<std::string> trace;
    const lc::Result r = lc::Compute(inputs(), trace);
    clearance_->setText(q(common::FormatPattern(r.y, "0.00")));
    setBoxTextColour(clearance_, r.y < 0 ? Red : Black);
    for (const std::string& item : trace) AppendDebug(q(item));
    AppendLineBreak();
    AppendLineBreak();
}

void LoadClearanceWindow::prefill(db::Recordset& rs) {
    for (const auto& [field, name] : RecordFields)
        if (*name && QString(field) != SecondSagRatioField)
            tryStep([&] { box(name)->setText(fieldText(rs, field)); });
    // A stored position that is neither button's counts as not chosen.
    tryStep([&] { options_->choose(fieldText(rs, PositionField)); });
    tryStep([&] {
        clearance_->setText(fieldText(rs, ClearanceField));
        colourClearance();
    });
}

void LoadClearanceWindow::writeFields(db::Recordset& rs) {
    for (const auto& [field, name] : RecordFields) putText(rs, field, *name ? box(name)->text() : position_);
    putText(rs, ClearanceField, clearance_->text());
}

bool LoadClearanceWindow::eventFilter(QObject* watched, QEvent* event) {
    const bool handled = CalcWindow::eventFilter(watched, event);
    if (watched == clearance_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        setTextColour(clearanceLabel_, event->type() == QEvent::FocusIn ? SketchFocused : SketchIdle);
    return handled;
}

void registerLoadClearanceWindow() { registerCalcWindow("FormF3", calcWindowFactory<LoadClearanceWindow>()); }

}  // namespace kesta::calc::f
