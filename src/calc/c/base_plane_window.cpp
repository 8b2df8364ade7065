/*
 * Puts the hillside base calculation on screen: input boxes, a drawn sketch whose dimension lines
 * follow the focus, and the two results. inputsOf gathers the boxes into one Inputs for both
 * validate and compute, so the check and the calculation read them by the same rules. compute
 * fills the volume and mass boxes, which writeFields then stores as text beside the inputs;
 * prefill brings the same fields back from a record. setupOwn has to run before all of these,
 * since it creates the boxes they look up by name.
 */
#include "calc/c/base_plane_window.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include "calc/c/base_plane.h"
#include "calc/c/c_windows_earthwork.h"
#include "platform/numbers/number_text.h"
#include "session/app_state.h"

namespace kesta::calc::c {

namespace bp = base_plane;

namespace {

// The cut in oblique view, in pixels of the 3375 × 2505 twip picture: the level base between
// the back corners (89, 65), (165, 65) and the front corners (14, 140), (102, 129), the back face
// and the two end faces rising to the hillside.
class BasePlaneSketch : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // Later shapes cover earlier ones, so the order matters: hillside, ground lines, base, back
    // face, then the two end faces.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        drawSketchFrame(p, *this);
        const QPointF back1(89, 65), back2(165, 65), front1(14, 140), front2(102, 129);
        const QPointF top1(84, 44), top2(160, 52);
        // The hillside above and beside the cut.
        QPainterPath hill;
        hill.moveTo(2, 118);
        hill.lineTo(top1);
        hill.lineTo(top2);
        hill.lineTo(222, 20);
        hill.lineTo(222, 2);
        hill.lineTo(2, 2);
        hill.closeSubpath();
        // The hatching has no pen, as an outline would also frame the picture's edge; the visible
        // ground lines are drawn separately below.
        p.setPen(Qt::NoPen);
        p.setBrush(QBrush(QColor(170, 150, 110), Qt::BDiagPattern));
        p.drawPath(hill);
        p.setPen(QPen(QColor(90, 70, 40), 1.2));
        p.drawLine(QPointF(2, 118), top1);
        p.drawLine(top2, QPointF(222, 20));
        p.drawLine(front2, QPointF(222, 100));
        // The level base and the three cut faces.
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.setBrush(QColor(235, 228, 210));
        // The corners go round the base, back1, back2, front2, front1; swapping the last two would
        // cross the sides.
        p.drawPolygon(QPolygonF({back1, back2, front2, front1}));
        p.setBrush(QColor(205, 190, 160));
        p.drawPolygon(QPolygonF({back1, top1, top2, back2}));
        p.setBrush(QColor(220, 205, 175));
        p.drawPolygon(QPolygonF({back1, top1, front1}));
        p.drawPolygon(QPolygonF({back2, top2, front2}));
    }
};

}  // namespace

BasePlaneWindow::BasePlaneWindow(AppState& state, MainWindowLink& main)
    : EarthworkWindow(state, main, earthworkWindowSpec("FormC2", "临山杆塔施工基面土石方量计算", 120)) {}

void BasePlaneWindow::setupOwn() {
    auto* sketch = new BasePlaneSketch(this);
    sketch->setObjectName("Picture1");
    place(sketch, 180, 180, 3375, 2505);
    putOnSketch(addLabel("斜坡面", "Label2"), sketch, 2310, 1905, 9);

    // The inputs in screen and tab order; a blank of a caption holds a small digit.
    struct Row {
        // Also the key for box() and captionOf(), so the name must match the ones in inputsOf,
        // prefill, writeFields and the dimension table.
        const char* name;
        const char* caption;
        const char* before;  // the caption up to its small digit
        // Null for a caption without a small digit; before is then null too and is not used.
        const char* digit;
        // Positive for the exponent of m³, negative for the index of h1, L2 and the like.
        int raise;
    } rows[] = {{"Text_γ", "土容重 Q(t/m ):", "土容重 Q(t/m", "3", 4},
                {"Text_α", "各边坡相对铅垂面夹角α(度):", nullptr, nullptr, 0},
                {"Text_h1", "角点挖土高度 h (m):", "角点挖土高度 h", "1", -4},
                {"Text_L1", "施工基面边长 L (m):", "施工基面边长 L", "1", -4},
                {"Text_h2", "角点挖土高度 h (m):", "角点挖土高度 h", "2", -4},
                {"Text_L2", "施工基面边长 L (m):", "施工基面边长 L", "2", -4},
                {"Text_L3", "施工基面宽 L (m):", "施工基面宽 L", "3", -4}};
    const int captionX = 256, boxX = 476, boxW = 90;
    int y = 16;
    for (const Row& r : rows) {
        addBoxRow(r.name, r.caption, captionX, boxX, y, boxW);
        if (r.digit) placeSmallDigit(captionOf(r.name), r.before, r.digit, r.raise);
        // Seven rows from 16 leave y at 240, so the results start at 256; a further row moves them
        // down by itself.
        y += 32;
    }
    // The five dimensions of the sketch: letter, digit, line.
    struct Dimension {
        // The input whose focus shows the line; γ and α have no dimension in the sketch.
        const char* input;
        const char* letterName;
        const char* letter;
        QPoint letterAt;
        const char* digitName;
        const char* digit;
        QPoint digitAt;
        const char* lineName;
        // In twips, unlike the pixel corners in paintEvent. At 15 twips to a pixel, (1335, 975) is
        // back1 (89, 65) and (210, 2100) is front1 (14, 140), so moving a corner there means
        // moving the line ends here.
        QPointF from, to;
    } dimensions[] = {
        {"Text_h1", "Label_h1", "h", {1380, 735}, "Label_h11", "1", {1500, 795}, "Line_h1", {1335, 660}, {1335, 975}},
        {"Text_h2", "Label_h2", "h", {2130, 750}, "Label_h22", "2", {2265, 810}, "Line_h2", {2475, 780}, {2475, 975}},
        {"Text_L3", "Label_L3", "L", {1695, 990}, "Label_L33", "3", {1830, 1050}, "Line_L3", {1335, 975}, {2475, 975}},
        {"Text_L1", "Label_L1", "L", {930, 1395}, "Label_l11", "1", {1050, 1455}, "Line_L1", {1335, 975}, {210, 2100}},
        {"Text_L2", "Label_L2", "L", {1710, 1290}, "Label_l22", "2", {1815, 1350}, "Line_L2", {2490, 975}, {1530, 1935}},
    };
    for (const Dimension& d : dimensions) {
        QLabel* letter = putOnSketch(addSketchLabel(d.letterName, d.letter), sketch, d.letterAt.x(), d.letterAt.y(), 10.5);
        QLabel* digit = putOnSketch(addSketchLabel(d.digitName, d.digit), sketch, d.digitAt.x(), d.digitAt.y(), 7.5);
        bindSketchLabels(box(d.input), {letter, digit});
        // box() finds an input added by the rows loop, so this loop has to come after it. The pair
        // is what eventFilter searches.
        lines_.emplace_back(box(d.input), new DimensionLine(sketch, d.lineName, d.from, d.to));
    }

    // The results.
    addVolumeAndMass(captionX, boxX, y + 16, boxW);

    placeCommands(630 * TwipsPerPixel, 12 * TwipsPerPixel);
}

void BasePlaneWindow::prefill(db::Recordset& rs) {
    const std::pair<const char*, const char*> fields[] = {
        {"Text_γ", "土容重 Q(t/立方米)"},  {"Text_α", "边坡与铅垂面夹角α(度)"}, {"Text_h1", "角点挖土高度 h1(m)"},
        {"Text_h2", "角点挖土高度 h2(m)"}, {"Text_L1", "开挖基面边长 L1(m)"},     {"Text_L2", "开挖基面边长 L2(m)"},
        {"Text_L3", "施工基面宽 L3(m)"}};
    // Each field has its own tryStep, so the steps stay separate from one another. The pairs
    // mirror those in writeFields with the order swapped; a field renamed in one must be renamed
    // in the other.
    for (const auto& [name, field] : fields) tryStep([&] { box(name)->setText(fieldText(rs, field)); });
    tryStep([&] { volume_->setText(fieldText(rs, "土方体积 V(立方米)")); });
    tryStep([&] { mass_->setText(fieldText(rs, "土石方量 P(t)")); });
}

namespace {
// Takes the lookup as a function because it is a free function and box() belongs to the window.
bp::Inputs inputsOf(const std::function<InputBox*(const QString&)>& box) {
    bp::Inputs in;
    in.Q = box("Text_γ")->value();
    in.alphaEmpty = !box("Text_α")->holdsNumber();
    // α is read three ways: whether the box holds a number, so that a typed 0 counts as given; the
    // typed degrees, for the steepness check; and value(), the radians for the formulas.
    in.alphaTyped = common::LeadingNumber(s8(box("Text_α")->text()));
    in.alpha = box("Text_α")->value();
    in.h1 = box("Text_h1")->value();
    in.h2 = box("Text_h2")->value();
    in.L1 = box("Text_L1")->value();
    in.L2 = box("Text_L2")->value();
    in.L3 = box("Text_L3")->value();
    return in;
}
}  // namespace

bool BasePlaneWindow::validate() {
    const auto failure = bp::Check(inputsOf([this](const QString& n) { return box(n); }));
    if (!failure) return true;
    showFailure(*failure);
    return false;
}

void BasePlaneWindow::compute() {
    std::vector<std::string> trace;
    // The result boxes are set only after Compute returns, so an ArithmeticError leaves their
    // earlier texts in place.
    const bp::Result r = bp::Compute(inputsOf([this](const QString& n) { return box(n); }), trace);
    volume_->setText(q(r.VText));
    mass_->setText(q(r.PText));
    for (const std::string& item : trace) AppendDebug(q(item));
    AppendLineBreak();
    AppendLineBreak();
}

void BasePlaneWindow::writeFields(db::Recordset& rs) {
    const std::pair<const char*, const char*> fields[] = {
        {"土容重 Q(t/立方米)", "Text_γ"},  {"边坡与铅垂面夹角α(度)", "Text_α"}, {"角点挖土高度 h1(m)", "Text_h1"},
        {"角点挖土高度 h2(m)", "Text_h2"}, {"开挖基面边长 L1(m)", "Text_L1"},     {"开挖基面边长 L2(m)", "Text_L2"},
        {"施工基面宽 L3(m)", "Text_L3"}};
    // Stores the text as typed, not the parsed value, so α goes into the record in degrees.
    for (const auto& [field, name] : fields) putText(rs, field, box(name)->text());
    putText(rs, "土方体积 V(立方米)", volume_->text());
    putText(rs, "土石方量 P(t)", mass_->text());
}

// The base class handles the event first and its answer is returned unchanged; showing or hiding a
// line does not consume the focus event.
bool BasePlaneWindow::eventFilter(QObject* watched, QEvent* event) {
    const bool handled = CalcWindow::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        for (const auto& [input, line] : lines_)
            if (watched == input) line->setVisible(event->type() == QEvent::FocusIn);
    return handled;
}

void registerBasePlaneWindow() { registerCalcWindow("FormC2", calcWindowFactory<BasePlaneWindow>()); }

}  // namespace kesta::calc::c
