/*
 * Takes three inputs for the piping check, shows the required board depth in a label and draws the
 * pit section beside them. setupOwn must run first, as it creates the boxes and the result label
 * that the other methods use through member pointers. validate and compute both read the boxes
 * through inputs and leave the rules and the formula to the piping functions. The text of the
 * label is the only place where the result is kept, and writeFields saves it from there.
 */
#include "calc/g/piping_check_window.h"

#include <QPainter>
#include <QPainterPath>
#include <utility>

#include "calc/framework/qt_text.h"
#include "calc/g/g_windows_piping.h"

namespace kesta::calc::g {

namespace {

// Shared by writeFields and prefill, so that a value is read back from the field it was saved in.
const char* const FieldK = "安全系数 K";
const char* const FieldH = "地下水位至坑底距离 h(m)";
const char* const Fieldγ = "坑底水中砂土的浮重力(kN/m3)";
const char* const FieldT = "挡土板在坑底的最小入土深度 t(m)";

// The pit in section: the ground, the ground-water level, the pit between two retaining boards
// that reach below its bottom, the water flowing around their toes; h from the water level down
// to the pit bottom, t from the pit bottom down to the toes.
class PitSketch : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        drawSketchFrame(p, *this);
        const QColor ink = palette().color(QPalette::WindowText);
        // Fixed pixel levels that do not follow the inputs: h is drawn from 110 to 250 and t from
        // 250 to 330.
        const double ground = 60, water = 110, bottom = 250, toe = 330;
        const double left = 110, right = 220;
        // The ground on both sides of the pit, and the sand below it.
        p.setPen(QPen(ink, 1.4));
        p.drawLine(QPointF(16, ground), QPointF(left, ground));
        p.drawLine(QPointF(right, ground), QPointF(width() - 16.0, ground));
        p.setBrush(QColor(236, 226, 200));
        p.setPen(Qt::NoPen);
        p.drawRect(QRectF(left, bottom, right - left, toe + 30 - bottom));
        // The retaining boards.
        p.setBrush(QColor(150, 110, 60));
        // The boards stand just outside the pit opening and rise 10 above the ground; the height
        // 330 - 60 + 10 = 280 brings their lower end exactly to the toe level.
        p.drawRect(QRectF(left - 6, ground - 10, 6, toe - ground + 10));
        p.drawRect(QRectF(right, ground - 10, 6, toe - ground + 10));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(ink, 1.4));
        p.drawLine(QPointF(left, bottom), QPointF(right, bottom));
        // The ground-water level outside the boards.
        p.setPen(QPen(QColor(0, 90, 200), 1.2, Qt::DashLine));
        p.drawLine(QPointF(16, water), QPointF(left - 8, water));
        p.drawLine(QPointF(right + 8, water), QPointF(width() - 16.0, water));
        // The seepage around the toes.
        p.setPen(QPen(QColor(0, 90, 200), 1));
        for (double side : {left - 3, right + 3}) {
            // out points away from the pit, so one formula serves both boards: at the left one
            // (side 107) the curve starts at x = 77 outside and ends at x = 137 inside.
            const double out = side < width() / 2.0 ? -1 : 1;
            QPainterPath flow;
            flow.moveTo(side + out * 30, water + 30);
            flow.cubicTo(side + out * 30, toe + 40, side - out * 30, toe + 40, side - out * 30, bottom + 20);
            p.drawPath(flow);
        }
        // The dimensions of h and t at the right.
        const double x = width() - 40.0;
        p.setPen(QPen(ink, 1));
        p.drawLine(QPointF(right + 8, bottom), QPointF(x + 8, bottom));
        p.drawLine(QPointF(right + 8, toe), QPointF(x + 8, toe));
        for (auto [from, to] : {std::pair{water, bottom}, std::pair{bottom, toe}}) {
            p.drawLine(QPointF(x, from), QPointF(x, to));
            p.drawLine(QPointF(x - 4, from), QPointF(x + 4, from));
            p.drawLine(QPointF(x - 4, to), QPointF(x + 4, to));
        }
    }
};

}  // namespace

PipingCheckWindow::PipingCheckWindow(AppState& state, MainWindowLink& main)
    : CalcWindow(state, main, [] {
          // The base class needs the finished spec in the initializer list, so a lambda called on
          // the spot fills it.
          WindowSpec s;
          s.name = "FormG3";
          s.designCaption = "基坑管涌计算";
          s.helpContextId = HelpContextId;
          return s;
      }()) {}

void PipingCheckWindow::setupOwn() {
    auto* sketch = new PitSketch(this);
    sketch->setObjectName("Picture1");
    placePixels(sketch, 8, 8, 330, 380);
    const auto sketchLabel = [&](QLabel* l, int x, int y) {
        l->setParent(sketch);
        l->adjustSize();
        l->move(x, y);
        return l;
    };
    sketchLabel(addLabel("地下水位", "Label地下水位"), 20, 86);
    sketchLabel(addLabel("坑底", "Label坑底"), 146, 226);
    QLabel* labelH = sketchLabel(addSketchLabel("Label_H", "h"), 300, 170);
    sketchLabel(addSketchLabel("LabelT", "t"), 300, 282);

    struct Row {
        InputBox** box;
        const char* name;
        const char* caption;
    };
    // Each row points to the member that receives its box. In the loop mid(5) drops Text_ from the
    // name, so the caption of Text_K is named LabelK.
    const Row rows[] = {{&k_, "Text_K", "安全系数 K:"},
                        {&h_, "Text_h", "地下水位至坑底距离 h(m):"},
                        {&γ_, "Text_γ", "坑底水中砂土的浮重力(kN/m3):"}};
    int y = 40;
    for (const Row& r : rows) {
        QLabel* caption = addLabel(r.caption, QStringLiteral("Label%1").arg(QString(r.name).mid(5)));
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        placePixels(caption, 346, y, 206, 24);
        *r.box = addInput(r.name, 8);
        placePixels(*r.box, 556, y, 72, 24);
        y += 36;
    }
    bindSketchLabels(h_, {labelH});

    // After three rows y is 40 + 3 · 36 = 148, so the result row lies at 172.
    QLabel* caption = addLabel("挡土板在坑底的最小入土深度 t(m):", "Label结果");
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    placePixels(caption, 346, y + 24, 206, 24);
    result_ = addResultLabel("Label_T");
    result_->setFrameShape(QFrame::Panel);
    result_->setFrameShadow(QFrame::Sunken);
    result_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    placePixels(result_, 556, y + 24, 72, 24);

    placeCommands(636 * TwipsPerPixel, 8 * TwipsPerPixel);
}

// The values must stand in the order K, h, γ in which piping::Inputs declares them.
piping::Inputs PipingCheckWindow::inputs() const { return piping::Inputs{k_->value(), h_->value(), γ_->value()}; }

bool PipingCheckWindow::validate() {
    const auto failure = piping::Check(inputs());
    if (!failure) return true;
    showFailure(*failure);
    return false;
}

void PipingCheckWindow::compute() { result_->setText(q(piping::ResultText(piping::Compute(inputs())))); }

void PipingCheckWindow::writeFields(db::Recordset& rs) {
    putText(rs, FieldK, k_->text());
    putText(rs, FieldH, h_->text());
    putText(rs, Fieldγ, γ_->text());
    // The result is saved as displayed, rounded to one decimal.
    putText(rs, FieldT, result_->text());
}

void PipingCheckWindow::prefill(db::Recordset& rs) {
    tryStep([&] { k_->setText(fieldText(rs, FieldK)); });
    tryStep([&] { h_->setText(fieldText(rs, FieldH)); });
    tryStep([&] { γ_->setText(fieldText(rs, Fieldγ)); });
    // After the inputs, whose change handling empties it.
    tryStep([&] { result_->setText(fieldText(rs, FieldT)); });
}

void registerPipingCheckWindow() { registerCalcWindow("FormG3", calcWindowFactory<PipingCheckWindow>()); }

}  // namespace kesta::calc::g
