/*
 * Draws and drives the FormC1 window on top of the calculation in pit_volume. setupOwn builds the
 * sketches, boxes, options and advice labels that the other methods reach by name or pointer, so
 * it has to run before them. Clicks on the options keep shape_ and soil_ as the option texts, and
 * these two strings decide what is visible, which advice appears, what pv::Check and pv::Compute
 * receive and what is saved. validate and compute each read the boxes afresh through inputsOf,
 * while writeFields stores the texts on display.
 */
#include "calc/c/pit_volume_window.h"

#include <QEvent>
#include <QGroupBox>
#include <QPainter>
#include <QPainterPath>

#include "calc/c/c_windows_earthwork.h"
#include "calc/c/pit_volume.h"
#include "platform/numbers/arith.h"
#include "session/app_state.h"

namespace kesta::calc::c {

namespace pv = pit_volume;

namespace {

const QColor Ink(60, 60, 60);
const QColor Earth(150, 120, 80);

// A dimension line with an open arrowhead at both ends. The divisor is at least 1, so two equal
// points give no division by zero. Each barb runs 6 back along the line and 3 to one side: from
// (286, 110) to (286, 240) the upper tip gets strokes to (283, 116) and (289, 116).
void arrowLine(QPainter& p, QPointF from, QPointF to) {
    p.drawLine(from, to);
    const QPointF d = (to - from) / std::max(1.0, std::hypot(to.x() - from.x(), to.y() - from.y()));
    const QPointF n(-d.y(), d.x());
    for (const auto& [tip, dir] : {std::pair{from, d}, std::pair{to, -d}}) {
        p.drawLine(tip, tip + dir * 6 + n * 3);
        p.drawLine(tip, tip + dir * 6 - n * 3);
    }
}

// The ground with its hatching along a line, the hatch on the side of the earth (below).
void ground(QPainter& p, QPointF from, QPointF to) {
    p.setPen(QPen(Earth, 1.5));
    p.drawLine(from, to);
    p.setPen(QPen(Earth, 0.8));
    // The strokes use only from.y() and step to the right, so the line has to be horizontal with
    // from on the left; otherwise the hatching is off the line or absent. From x = 10 to 40 they
    // start at 14, 22, 30 and 38.
    for (double x = from.x() + 4; x < to.x(); x += 8) p.drawLine(QPointF(x, from.y()), QPointF(x - 6, from.y() + 6));
}

// The square pit in oblique view: the opening at the ground, the bottom a × b, the sides sloping
// out at α from the vertical.
class SquarePitSketch : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // All coordinates are fixed pixels for the 330 × 290 area that setupOwn gives the sketch, and
    // the letters are placed by the same numbers. Moving an edge here means moving its label
    // there. The drawing does not follow the values typed.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        drawSketchFrame(p, *this);
        const QPointF topFL(40, 110), topFR(260, 110), topBR(300, 60), topBL(80, 60);
        const QPointF botFL(100, 240), botFR(200, 240), botBR(228, 205), botBL(128, 205);
        ground(p, QPointF(10, 110), topFL);
        ground(p, topFR, QPointF(318, 110));
        p.setBrush(QColor(235, 225, 205));
        p.setPen(QPen(Ink, 1.2));
        // The filled outline goes first and the brush is then switched off, because a later fill
        // would cover the edges drawn over it.
        QPainterPath faces;
        faces.moveTo(topFL);
        faces.lineTo(topBL);
        faces.lineTo(topBR);
        faces.lineTo(topFR);
        faces.lineTo(botFR);
        faces.lineTo(botFL);
        faces.closeSubpath();
        p.drawPath(faces);
        p.setBrush(Qt::NoBrush);
        // The three edges that meet at the rear left corner of the bottom are dashed, as hidden
        // behind the front faces.
        p.setPen(QPen(Ink, 0.8, Qt::DashLine));
        p.drawLine(topBL, botBL);
        p.drawLine(botBL, botFL);
        p.drawLine(botBL, botBR);
        p.setPen(QPen(Ink, 1.2));
        p.drawLine(topBR, botBR);
        p.drawLine(botBR, botFR);
        p.drawLine(topFR, botFR);
        p.drawLine(topFL, botFL);
        // The depth at the right, the slope angle at the front left corner.
        p.setPen(QPen(Ink, 0.8));
        p.drawLine(botFR, QPointF(292, 240));
        arrowLine(p, QPointF(286, 110), QPointF(286, 240));
        // The vertical through the front left bottom corner, from which α is measured.
        p.setPen(QPen(Ink, 0.8, Qt::DashDotLine));
        p.drawLine(botFL, QPointF(100, 110));
        p.setPen(QPen(Ink, 0.8));
        // drawArc counts in sixteenths of a degree, anticlockwise from three o'clock, so the arc
        // starts at the vertical (90°) and opens 25° to the left. That matches the drawn side: 60
        // across and 130 up give atan(60/130) ≈ 24.8°.
        p.drawArc(QRectF(100 - 60, 240 - 60, 120, 120), 90 * 16, 25 * 16);
        // The bottom edges.
        arrowLine(p, QPointF(100, 256), QPointF(200, 256));
        p.drawLine(botFL, QPointF(100, 262));
        p.drawLine(botFR, QPointF(200, 262));
    }
};

// The round pit: a frustum with the bottom diameter D.
class RoundPitSketch : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        drawSketchFrame(p, *this);
        ground(p, QPointF(10, 90), QPointF(36, 90));
        ground(p, QPointF(294, 90), QPointF(318, 90));
        p.setPen(QPen(Ink, 1.2));
        p.setBrush(QColor(235, 225, 205));
        QPainterPath body;
        body.moveTo(36, 90);
        body.lineTo(110, 235);
        // Unlike drawArc, a path's arcTo takes whole degrees. This one sweeps from the left end of
        // the bottom ellipse through its near half to (220, 235). The arc at the top has a
        // negative sweep, so it runs back from right to left along the near rim and ends at the
        // starting point.
        body.arcTo(QRectF(110, 223, 110, 24), 180, 180);
        body.lineTo(294, 90);
        body.arcTo(QRectF(36, 62, 258, 56), 0, -180);
        p.drawPath(body);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(36, 62, 258, 56));
        p.setPen(QPen(Ink, 0.8, Qt::DashLine));
        // The far half of the bottom rim, dashed because the near side hides it.
        p.drawArc(QRectF(110, 223, 110, 24), 0, 180 * 16);
        p.setPen(QPen(Ink, 0.8));
        p.drawLine(QPointF(220, 235), QPointF(300, 235));
        arrowLine(p, QPointF(294, 90), QPointF(294, 235));
        p.setPen(QPen(Ink, 0.8, Qt::DashDotLine));
        p.drawLine(QPointF(110, 235), QPointF(110, 90));
        p.setPen(QPen(Ink, 0.8));
        // Same construction as in the square sketch: the side runs 74 across and 145 up, and
        // atan(74/145) ≈ 27°.
        p.drawArc(QRectF(110 - 60, 235 - 60, 120, 120), 90 * 16, 27 * 16);
        arrowLine(p, QPointF(110, 262), QPointF(220, 262));
        p.drawLine(QPointF(110, 240), QPointF(110, 268));
        p.drawLine(QPointF(220, 240), QPointF(220, 268));
    }
};

// Makes the label a child of the sketch, so it is hidden and shown with it and x, y count from the
// sketch's corner. The size is adjusted after the font is enlarged, since it depends on the font.
QLabel* putOn(QLabel* label, QWidget* sketch, int x, int y) {
    label->setParent(sketch);
    QFont f = label->font();
    f.setItalic(true);
    f.setPointSizeF(f.pointSizeF() * 1.15);
    label->setFont(f);
    label->adjustSize();
    label->move(x, y);
    return label;
}

}  // namespace

PitVolumeWindow::PitVolumeWindow(AppState& state, MainWindowLink& main)
    : EarthworkWindow(state, main, earthworkWindowSpec("FormC1", "带边坡基础坑土石方量计算", 110)) {}

// Order matters within this method: the boxes are created by addBoxRow before box() and
// captionOf() fetch them, and the labels exist before they are bound to a box.
void PitVolumeWindow::setupOwn() {
    const auto at = [](QWidget* w, int x, int y, int width, int height) { w->setGeometry(x, y, width, height); };

    // The two sketches, one at a time.
    squareSketch_ = new SquarePitSketch(this);
    squareSketch_->setObjectName("Picture1");
    roundSketch_ = new RoundPitSketch(this);
    roundSketch_->setObjectName("Picture2");
    // Both sketches take the same rectangle, so one of them has to be hidden at any time. The
    // start state is the square one, in line with setDefaults.
    for (QWidget* s : {squareSketch_, roundSketch_}) at(s, 12, 12, 330, 290);
    roundSketch_->hide();
    QLabel* alpha1 = putOn(addSketchLabel("Label_α(1)", "α"), squareSketch_, 104, 150);
    QLabel* a = putOn(addSketchLabel("Label_a", "a"), squareSketch_, 145, 258);
    QLabel* b = putOn(addSketchLabel("Label_b", "b"), squareSketch_, 220, 212);
    QLabel* h1 = putOn(addSketchLabel("Label_H(1)", "H"), squareSketch_, 292, 165);
    QLabel* h2 = putOn(addSketchLabel("Label_H(2)", "H"), roundSketch_, 300, 152);
    putOn(addLabel("D", "Label_D"), roundSketch_, 160, 264);
    QLabel* alpha2 = putOn(addSketchLabel("Label_α(2)", "α"), roundSketch_, 116, 150);

    // The inputs beside the sketches.
    const int captionX = 356, boxX = 540, boxW = 80;
    at(addLabel("基础横截面形状:", "Label形状"), captionX, 14, 120, 22);
    shapes_ = addOptions("Option_形状", {pv::Square, pv::Round}, [this](int i) { shapeClicked(i); });
    at(shapes_->button(1), 478, 14, 64, 22);
    at(shapes_->button(2), 546, 14, 64, 22);

    // Text_a and Text_d share the height 144 on purpose: shapeClicked shows only one of them. A
    // new row needs a height that is free for both shapes.
    struct Row {
        const char* name;
        const char* caption;
        int y;
    } rows[] = {{"Text_γ", "土容重 Q(t/m ):", 48},        {"Text_h", "基础坑深度 H(m):", 80},
                {"Text_α", "边坡与铅垂面夹角α(度):", 112}, {"Text_a", "基础坑下底边宽 a(m):", 144},
                {"Text_b", "基础坑下底边长 b(m):", 176},   {"Text_d", "基础坑底直径 D(m):", 144}};
    for (const Row& r : rows) addBoxRow(r.name, r.caption, captionX, boxX, r.y, boxW);
    // The caption has a blank after "t/m" for the small 3 of the cubic metre. The text passed here
    // repeats the caption up to that blank, so the two have to be changed together.
    placeSmallDigit(captionOf("Text_γ"), "土容重 Q(t/m", "3", 4);
    captionA_ = captionOf("Text_a");
    captionB_ = captionOf("Text_b");
    captionD_ = captionOf("Text_d");
    box("Text_d")->hide();
    captionD_->hide();
    bindSketchLabels(box("Text_h"), {h1, h2});
    bindSketchLabels(box("Text_α"), {alpha1, alpha2});
    bindSketchLabels(box("Text_a"), {a});
    bindSketchLabels(box("Text_b"), {b});
    // textChanged is also emitted when the program sets the text, so filling the depth from a
    // record renews the angle advice just as typing does.
    connect(box("Text_h"), &QLineEdit::textChanged, this, [this] { depthChanged(); });

    // The soil, under the sketches.
    auto* soilFrame = new QGroupBox("土质", this);
    soilFrame->setObjectName("Frame土质");
    at(soilFrame, 12, 312, 330, 84);
    soils_ = addOptions("Option_土质", {pv::Rock, pv::MediumClay, pv::Sand, pv::Blasted});
    // A soil only renews the recommendations: the results and saving stay.
    soils_->onClick = [this](int i) { soilClicked(i); };
    for (int i = 1; i <= 4; ++i) {
        // The buttons move into the frame first, because their positions count from its corner.
        // They fill two columns row by row: i = 4 lands at x = 12 + 160 = 172, y = 24 + 28 = 52.
        soils_->button(i)->setParent(soilFrame);
        at(soils_->button(i), 12 + ((i - 1) % 2) * 160, 24 + ((i - 1) / 2) * 28, 156, 24);
    }

    // The recommendations under the soil.
    QLabel* depthCaption = addLabel("H 的推荐值:", "Label_H推荐1");
    depthAdvice_ = addLabel("", "Label_H推荐");
    QLabel* angleCaption = addLabel("α的推荐值:", "Label_α推荐1");
    angleAdvice_ = addLabel("", "Label_α推荐");
    QLabel* remarkCaption = addLabel("备注:", "Label备注");
    remark_ = addLabel("", "Label_备注");
    at(depthCaption, 12, 408, 90, 22);
    at(depthAdvice_, 104, 408, 238, 22);
    at(angleCaption, 12, 434, 90, 22);
    at(angleAdvice_, 104, 434, 238, 22);
    at(remarkCaption, 12, 460, 90, 22);
    at(remark_, 104, 460, 238, 22);
    // Each caption is grouped with its text, so that eventFilter colours both together.
    depthAdviceLabels_ = {depthCaption, depthAdvice_};
    angleAdviceLabels_ = {angleCaption, angleAdvice_};

    // The results.
    addVolumeAndMass(captionX, boxX, 230, boxW);

    placeCommands(630 * TwipsPerPixel, 12 * TwipsPerPixel);
}

// Takes the shape from the button's text, which therefore has to stay equal to pv::Square or
// pv::Round: the same string is compared here, passed to the calculation and saved. Hidden boxes
// keep their contents, so switching back brings the earlier dimensions into view again.
void PitVolumeWindow::shapeClicked(int index) {
    shape_ = shapes_->button(index)->text();
    const bool square = shape_ == pv::Square;
    squareSketch_->setVisible(square);
    roundSketch_->setVisible(!square);
    for (QWidget* w : {static_cast<QWidget*>(box("Text_a")), static_cast<QWidget*>(box("Text_b")),
                       static_cast<QWidget*>(captionA_), static_cast<QWidget*>(captionB_)})
        w->setVisible(square);
    box("Text_d")->setVisible(!square);
    captionD_->setVisible(!square);
}

void PitVolumeWindow::soilClicked(int index) {
    soil_ = soils_->button(index)->text();
    depthAdvice_->setText(q(pv::DepthRecommendation(s8(soil_))));
    // The depth limit needs only the soil, but AngleRecommendation requires H ≠ 0, hence the guard
    // here and in depthChanged.
    if (box("Text_h")->shownValue() != 0.0) showAngleAdvice();
}

void PitVolumeWindow::depthChanged() {
    if (box("Text_h")->shownValue() != 0.0) showAngleAdvice();
}

// Can run before a soil is chosen; the lookup then returns two empty texts and both labels are
// blank.
void PitVolumeWindow::showAngleAdvice() {
    const pv::AngleAdvice advice = pv::AngleRecommendation(s8(soil_), box("Text_h")->shownValue());
    angleAdvice_->setText(q(advice.angle));
    remark_->setText(q(advice.remark));
}

void PitVolumeWindow::setDefaults() { shapes_->choose(1); }

void PitVolumeWindow::prefill(db::Recordset& rs) {
    // A stored shape or soil that is none of the options counts as not chosen.
    tryStep([&] { shapes_->choose(fieldText(rs, "基础横截面形状")); });
    // Pairs each box with its record field. The field names differ from the captions on screen and
    // have to match those in writeFields exactly. The stored recommendations and remark are not
    // read back, since soil and depth determine them.
    const std::pair<const char*, const char*> boxes[] = {
        {"Text_γ", "土容重 Q(t/立方米)"}, {"Text_h", "坑深度 H(m)"},           {"Text_a", "坑底边宽 a(m)"},
        {"Text_b", "坑底边长 b(m)"},     {"Text_d", "基础坑底直径 D(m)"}, {"Text_α", "边坡与铅垂面夹角α(度)"}};
    for (const auto& [name, field] : boxes) tryStep([&] { box(name)->setText(fieldText(rs, field)); });
    tryStep([&] { soils_->choose(fieldText(rs, "土质")); });
    tryStep([&] { volume_->setText(fieldText(rs, "基坑体积 V(立方米)")); });
    tryStep([&] { mass_->setText(fieldText(rs, "土石方量 P(t)")); });
}

namespace {
// Collects the inputs for both validate and compute, so the checks see the same boxes as the
// calculation. The lookup is passed in because box() belongs to the window. An angle text that
// holds no number counts as empty, and the dimensions of the hidden shape are read as well.
pv::Inputs inputsOf(const QString& shape, const std::function<InputBox*(const QString&)>& box) {
    pv::Inputs in;
    in.shape = s8(shape);
    in.Q = box("Text_γ")->value();
    in.H = box("Text_h")->value();
    in.alphaEmpty = !box("Text_α")->holdsNumber();
    in.alpha = box("Text_α")->value();
    in.a = box("Text_a")->value();
    in.b = box("Text_b")->value();
    in.D = box("Text_d")->value();
    return in;
}
}  // namespace

bool PitVolumeWindow::validate() {
    const auto failure = pv::Check(inputsOf(shape_, [this](const QString& n) { return box(n); }));
    if (!failure) return true;
    showFailure(*failure);
    return false;
}

void PitVolumeWindow::compute() {
    // Declared outside the try block, so that the items added before an exception are still there
    // in the handler.
    std::vector<std::string> trace;
    pv::Result r;
    try {
        r = pv::Compute(inputsOf(shape_, [this](const QString& n) { return box(n); }), trace);
    } catch (const common::ArithmeticError&) {
        // What was traced before the fault stays in the trace box.
        for (const std::string& item : trace) AppendDebug(q(item));
        // Passes the fault on to the caller; the result boxes and the enabling of saving below are
        // not reached.
        throw;
    }
    volume_->setText(q(r.VText));
    mass_->setText(q(r.PText));
    // Saving is enabled together with the results, before the trace goes to the clipboard.
    enableSave(true);
    for (const std::string& item : trace) AppendDebug(q(item));
    AppendLineBreak();
    AppendLineBreak();
}

void PitVolumeWindow::writeFields(db::Recordset& rs) {
    const bool square = shape_ == pv::Square;
    putText(rs, "基础横截面形状", shape_);
    // The inputs are stored as the texts in the boxes, not as parsed numbers, so a reopened record
    // shows what was typed.
    putText(rs, "土容重 Q(t/立方米)", box("Text_γ")->text());
    putText(rs, "坑深度 H(m)", box("Text_h")->text());
    putText(rs, "土质", soil_);
    putText(rs, "边坡与铅垂面夹角α(度)", box("Text_α")->text());
    // The dimensions of the other shape are Null, whatever their hidden boxes hold.
    if (square) {
        putText(rs, "坑底边宽 a(m)", box("Text_a")->text());
        putText(rs, "坑底边长 b(m)", box("Text_b")->text());
        putNull(rs, "基础坑底直径 D(m)");
    } else {
        putNull(rs, "坑底边宽 a(m)");
        putNull(rs, "坑底边长 b(m)");
        putText(rs, "基础坑底直径 D(m)", box("Text_d")->text());
    }
    // The advice is saved as it stands in the labels at this moment, not looked up again.
    putText(rs, "H 的推荐值", depthAdvice_->text());
    putText(rs, "α的推荐值", angleAdvice_->text());
    putText(rs, "基坑体积 V(立方米)", volume_->text());
    putText(rs, "土石方量 P(t)", mass_->text());
    putText(rs, "备注", remark_->text());
}

bool PitVolumeWindow::eventFilter(QObject* watched, QEvent* event) {
    // The base class goes first and its answer is returned unchanged; the colouring is only added
    // on top and never swallows a focus event.
    const bool handled = CalcWindow::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        const bool in = event->type() == QEvent::FocusIn;
        const QList<QLabel*>* advice = watched == box("Text_h")   ? &depthAdviceLabels_
                                       : watched == box("Text_α") ? &angleAdviceLabels_
                                                                  : nullptr;
        // The recommendation labels light up red with their input and return to black.
        if (advice)
            for (QLabel* l : *advice) setTextColour(l, in ? SketchFocused : QColor(0, 0, 0));
    }
    return handled;
}

// The key repeats the name that the constructor gives to earthworkWindowSpec.
void registerPitVolumeWindow() { registerCalcWindow("FormC1", calcWindowFactory<PitVolumeWindow>()); }

}  // namespace kesta::calc::c
