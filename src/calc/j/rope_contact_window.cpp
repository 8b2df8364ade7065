/*
 * Shows the rope contact calculation as a sketch above a column of input boxes with one result box
 * below. The table Rows drives the page: setupOwn builds one box per entry and appends it to
 * inputs_, and reading, saving and prefilling all go by the same index. The figures pass from the
 * boxes through inputs() to Check and Compute, and the outcome returns as text. The sketch is
 * drawn from fixed pixel constants and doesn't follow the entered values.
 */
#include "calc/j/rope_contact_window.h"

#include <QPainter>
#include <QHash>
#include <QPainterPath>
#include <tuple>

#include "calc/framework/qt_text.h"
#include "calc/framework/sketch_arrows.h"
#include "calc/framework/sketch_label.h"
#include "calc/j/j_windows_contact_pulleys.h"

namespace kesta::calc::j {

namespace {

namespace rc = rope_contact;

struct InputRow {
    const char* name;
    const char* caption;  // the label; the record's field is the caption without its colon
    const char* field;
    const char* sketchLabel;
};

// The order matters twice: inputs() pairs entry i with the i-th member in its own pointer list,
// and writeFields and prefill take the field name of entry i for box i. Reorder or insert an entry
// only together with that list.
const InputRow Rows[] = {
    {"Text_w导线", "上层导线每米重 W导线(N/m):", "上层导线每米重 W导线(N/m)", ""},
    {"Text_W牵", "下层牵引钢丝绳每米重 W牵(N/m):", "下层牵引钢丝绳每米重 W牵(N/m)", ""},
    {"Text_H导线", "上层导线水平张力 H导线(kN/根):", "上层导线水平张力 H导线(kN/根)", ""},
    {"Text_Δ1", "左悬挂点高差 Δ1(m):", "左悬挂点高差 Δ1(m)", "Label_Δ1"},
    {"Text_Δ2", "右悬挂点高差 Δ2(m):", "右悬挂点高差 Δ2(m)", "Label_Δ2"},
    {"Text_δ", "上下应保持最小间距 δ(m):", "上下应保持最小间距 δ(m)", "Label_δ"},
    {"Text_L", "档距 l(m):", "档距 l(m)", "Label_L"},
};
const char* const FieldHmax = "下层钢丝绳最大水平张力 Hmax(kN)";

// Where the sketch's marks stand, in its pixels (620 × 250).
constexpr double LeftX = 70, RightX = 550;
// Pixel heights count downwards, so the smaller number is the higher point. The conductor starts
// 110 − 40 = 70 pixels above the rope at the left tower and 130 − 70 = 60 at the right.
constexpr double ConductorLeft = 40, ConductorRight = 70;   // suspension points of the conductor
constexpr double RopeLeft = 110, RopeRight = 130;           // and of the rope
constexpr double ConductorSag = 70, RopeSag = 34;
constexpr double GroundY = 228;

// A point of a parabolic span from (x1, y1) to (x2, y2) sagging by sag at mid-span.
QPointF onSpan(double t, double x1, double y1, double x2, double y2, double sag) {
    // The straight chord plus 4 · sag · t · (1 − t), which is 0 at both ends and exactly sag at t
    // = 0.5. With the constants above, the conductor's middle lies at 55 + 70 = 125 and the rope's
    // at 120 + 34 = 154, so the δ arrow is 29 pixels long.
    return QPointF(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t + 4 * sag * t * (1 - t));
}

// The span in elevation: the two towers, the upper conductor and the lower pulling rope sagging
// between them, the height differences Δ1 and Δ2 at the suspension points, the clearance δ at
// mid-span and the span l below.
class ContactSketch : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        drawSketchFrame(p, *this);
        p.setBrush(Qt::NoBrush);
        const QColor ink = palette().color(QPalette::WindowText);
        // The ground and the towers.
        p.setPen(QPen(palette().color(QPalette::Dark), 1));
        // Only the ground line follows the widget's width; everything else stands at the fixed
        // positions, which setupOwn matches by giving the sketch 620 × 250 pixels.
        p.drawLine(QPointF(12, GroundY), QPointF(width() - 12.0, GroundY));
        p.setPen(QPen(ink, 1.4));
        // Each with the arm of the conductor and, lower, the one of the rope.
        for (auto [x, conductor, rope] :
             {std::tuple{LeftX, ConductorLeft, RopeLeft}, std::tuple{RightX, ConductorRight, RopeRight}}) {
            QPainterPath tower;
            tower.moveTo(x - 12, GroundY);
            tower.lineTo(x - 3, 22);
            tower.lineTo(x + 3, 22);
            tower.lineTo(x + 12, GroundY);
            p.drawPath(tower);
            p.drawLine(QPointF(x - 22, conductor), QPointF(x + 22, conductor));
            p.drawLine(QPointF(x - 14, rope), QPointF(x + 14, rope));
        }
        // The upper conductor and the lower rope.
        const auto span = [&](double y1, double y2, double sag, const QColor& colour, double width) {
            QPainterPath path;
            path.moveTo(LeftX, y1);
            // Forty chords approximate the curve. The loop starts at 1 because moveTo has already
            // set the point for t = 0.
            for (int i = 1; i <= 40; ++i) path.lineTo(onSpan(i / 40.0, LeftX, y1, RightX, y2, sag));
            p.setPen(QPen(colour, width));
            p.drawPath(path);
        };
        span(ConductorLeft, ConductorRight, ConductorSag, QColor(170, 40, 40), 2);
        span(RopeLeft, RopeRight, RopeSag, ink, 1.2);
        // Δ1 and Δ2 beside the suspension points, δ between the two at mid-span.
        p.setPen(QPen(ink, 1));
        drawDimensionArrows(p, QPointF(LeftX - 30, ConductorLeft), QPointF(LeftX - 30, RopeLeft));
        p.drawLine(QPointF(LeftX - 36, RopeLeft), QPointF(LeftX, RopeLeft));
        drawDimensionArrows(p, QPointF(RightX + 30, ConductorRight), QPointF(RightX + 30, RopeRight));
        p.drawLine(QPointF(RightX, ConductorRight), QPointF(RightX + 36, ConductorRight));
        p.drawLine(QPointF(RightX, RopeRight), QPointF(RightX + 36, RopeRight));
        const QPointF conductorMid = onSpan(0.5, LeftX, ConductorLeft, RightX, ConductorRight, ConductorSag);
        const QPointF ropeMid = onSpan(0.5, LeftX, RopeLeft, RightX, RopeRight, RopeSag);
        p.setPen(QPen(ink, 1, Qt::DashLine));
        // The dashed line runs 16 pixels past both curves, and the δ arrow stands 14 pixels to its
        // right so that the two don't cover each other.
        p.drawLine(QPointF(conductorMid.x(), conductorMid.y() - 16), QPointF(ropeMid.x(), ropeMid.y() + 16));
        p.setPen(QPen(ink, 1));
        drawDimensionArrows(p, QPointF(conductorMid.x() + 14, conductorMid.y()), QPointF(ropeMid.x() + 14, ropeMid.y()));
        // The span.
        drawDimensionArrows(p, QPointF(LeftX, GroundY - 12), QPointF(RightX, GroundY - 12));
    }
};

}  // namespace

RopeContactWindow::RopeContactWindow(AppState& state, MainWindowLink& main)
    : CalcWindow(state, main, [] {
          WindowSpec s;
          s.name = "FormJ4";
          s.designCaption = "下层牵引钢丝绳与上层导线混触计算";
          s.helpContextId = HelpContextId;
          return s;
      }()) {}

void RopeContactWindow::setupOwn() {
    auto* sketch = new ContactSketch(this);
    sketch->setObjectName("Picture1");
    placePixels(sketch, 8, 8, 620, 250);
    // The label positions come from the same onSpan curves and constants as the painting, so a
    // changed suspension height or sag moves the labels along with the lines.
    const QPointF conductorQuarter = onSpan(0.3, LeftX, ConductorLeft, RightX, ConductorRight, ConductorSag);
    const QPointF ropeQuarter = onSpan(0.3, LeftX, RopeLeft, RightX, RopeRight, RopeSag);
    putOnSketch(addLabel("上层导线", "Label_导线"), sketch, conductorQuarter + QPointF(20, -18), false);
    putOnSketch(addLabel("下层牵引钢丝绳", "Label_牵引"), sketch, ropeQuarter + QPointF(40, 18), false);
    const QPointF conductorMid = onSpan(0.5, LeftX, ConductorLeft, RightX, ConductorRight, ConductorSag);
    const QPointF ropeMid = onSpan(0.5, LeftX, RopeLeft, RightX, RopeRight, RopeSag);
    // Collects the symbol labels by name so that the input loop below can find the one its row
    // refers to; the marks therefore have to be made before that loop.
    QHash<QString, QLabel*> marks;
    const auto mark = [&](const char* name, const char* text, QPointF centre) {
        marks[name] = putOnSketch(addSketchLabel(name, text), sketch, centre);
    };
    mark("Label_Δ1", "Δ1", QPointF(LeftX - 46, (ConductorLeft + RopeLeft) / 2));
    mark("Label_Δ2", "Δ2", QPointF(RightX + 48, (ConductorRight + RopeRight) / 2));
    mark("Label_δ", "δ", QPointF(conductorMid.x() + 28, (conductorMid.y() + ropeMid.y()) / 2));
    mark("Label_L", "l", QPointF((LeftX + RightX) / 2, GroundY - 24));

    // Rows are 32 pixels apart: the seven inputs stand at 270 to 462, y ends at 494, and the
    // result row goes 12 pixels lower, at 506.
    int y = 270;
    for (const InputRow& r : Rows) {
        QLabel* caption = addLabel(r.caption, QStringLiteral("Label%1").arg(r.name));
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        placePixels(caption, 60, y, 300, 24);
        InputBox* box = addInput(r.name, 7);
        placePixels(box, 364, y, 90, 24);
        // The first three rows have an empty sketchLabel and bind nothing. For the others the name
        // must equal one given to mark above, since QHash::value returns a null label for an
        // unknown key.
        if (*r.sketchLabel) bindSketchLabels(box, {marks.value(r.sketchLabel)});
        inputs_.push_back(box);
        y += 32;
    }
    QLabel* caption = addLabel("下层钢丝绳最大水平张力 Hmax(kN):", "LabelText_Hmax");
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    placePixels(caption, 60, y + 12, 300, 24);
    result_ = addResult("Text_Hmax");
    placePixels(result_, 364, y + 12, 90, 24);

    placeCommands(632 * TwipsPerPixel, 8 * TwipsPerPixel);
}

rc::Inputs RopeContactWindow::inputs() const {
    rc::Inputs in;
    // Same order as Rows. The loop is bounded by inputs_, which setupOwn fills with one box per
    // row, so a new row needs its pointer here or the index runs past the list.
    double* values[] = {&in.W导线, &in.W牵, &in.H导线, &in.Δ1, &in.Δ2, &in.δ, &in.l};
    for (std::size_t i = 0; i < inputs_.size(); ++i) *values[i] = inputs_[i]->value();
    return in;
}

// Stops at the first missing input and shows that one message; compute relies on this having
// passed, as it divides by the conductor tension.
bool RopeContactWindow::validate() {
    const auto failure = rc::Check(inputs());
    if (!failure) return true;
    showFailure(*failure);
    return false;
}

// Reads the boxes afresh instead of keeping the figures validate saw. An overflow leaves here as
// common::ArithmeticError, and the result box then keeps its former text.
void RopeContactWindow::compute() { result_->setText(q(rc::ResultText(rc::Compute(inputs())))); }

void RopeContactWindow::writeFields(db::Recordset& rs) {
    // Saves the text of each box, not its parsed value, so prefill can put back what stood there.
    for (std::size_t i = 0; i < inputs_.size(); ++i) putText(rs, Rows[i].field, inputs_[i]->text());
    putText(rs, FieldHmax, result_->text());
}

void RopeContactWindow::prefill(db::Recordset& rs) {
    for (std::size_t i = 0; i < inputs_.size(); ++i) tryStep([&] { inputs_[i]->setText(fieldText(rs, Rows[i].field)); });
    // After the inputs, whose change handling empties it.
    tryStep([&] { result_->setText(fieldText(rs, FieldHmax)); });
}

void registerRopeContactWindow() { registerCalcWindow("FormJ4", calcWindowFactory<RopeContactWindow>()); }

}  // namespace kesta::calc::j
