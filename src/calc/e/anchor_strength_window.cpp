/*
 * Shows the anchor's sketch and input boxes for the chosen material, runs the strength computation
 * and moves the values to and from a record. materialClicked keeps the chosen caption in
 * material_, and prefill, validate, compute and writeFields all depend on it to decide which boxes
 * and columns count. validate and compute build their inputs through the same inputsOf, so both
 * work on the same numbers and units. The paint routines at the top only draw; the dimension
 * letters are labels that setupOwn lays over them.
 */
#include "calc/e/anchor_strength_window.h"

#include <QGroupBox>

#include "calc/e/anchor_strength.h"
#include "calc/e/anchor_window_parts.h"
#include "calc/e/e_windows.h"
#include "calc/framework/qt_text.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::e {

namespace as = anchor_strength;

namespace {

constexpr int SketchWidth = 330, SketchHeight = 300;

// A log or pipe lying across the pull: a cylinder from x0 to x1 between y0 and y1.
void drawCylinder(QPainter& p, double x0, double x1, double y0, double y1) {
    const double r = 8;
    p.setBrush(QColor(225, 215, 190));
    p.drawRect(QRectF(x0, y0, x1 - x0, y1 - y0));
    // The far end goes first and the darker near end last, so that the near face covers the body's
    // edge and stays whole.
    p.drawEllipse(QRectF(x1 - r, y0, 2 * r, y1 - y0));
    p.setBrush(QColor(205, 190, 160));
    p.drawEllipse(QRectF(x0 - r, y0, 2 * r, y1 - y0));
    p.setBrush(Qt::NoBrush);
}

// The pull rope from the middle of the anchor up to the ground.
void drawPull(QPainter& p, QPointF at) {
    p.setPen(QPen(QColor(40, 40, 40), 2));
    // Runs 70 pixels left and 90 up; from (165, 120) in the log sketch it ends at (95, 30), just
    // above the ground line at 40.
    p.drawLine(at, at + QPointF(-70, -90));
    p.setPen(QPen(QColor(40, 40, 40), 1));
}

void paintLog(QPainter& p) {
    drawGround(p, 10, 320, 40);
    drawCylinder(p, 50, 280, 120, 170);
    drawPull(p, {165, 120});
    // Ends at 288, not 280, because the rounded far end reaches 8 pixels past the body.
    drawDimension(p, {50, 200}, {288, 200});
    drawDimension(p, {305, 120}, {305, 170});
    p.drawText(QPointF(110, 270), "圆木地锚");
}

void paintPipe(QPainter& p) {
    drawGround(p, 10, 320, 30);
    drawCylinder(p, 50, 280, 95, 135);
    drawPull(p, {165, 95});
    drawDimension(p, {50, 160}, {288, 160});
    // The pipe's cross-section: outer diameter d, inner diameter b.
    const QPointF c(165, 235);
    p.setBrush(QColor(200, 200, 205));
    p.drawEllipse(c, 40, 40);
    // Filling the inner circle with the background colour, which AnchorSketch sets before
    // painting, makes the disc read as a ring. The radii 40 and 31 match the two dimension lines
    // below.
    p.setBrush(p.background());
    p.drawEllipse(c, 31, 31);
    p.setBrush(Qt::NoBrush);
    drawDimension(p, {125, 290}, {205, 290});
    drawDimension(p, {134, 235}, {196, 235});
    p.drawText(QPointF(30, 250), "钢管地锚");
}

void paintPlate(QPainter& p) {
    drawGround(p, 10, 320, 24);
    // Front view: length l, width d; side view: the outer profile thickness b.
    p.setBrush(QColor(200, 200, 205));
    p.drawRect(QRectF(40, 60, 190, 60));
    p.drawRect(QRectF(265, 60, 24, 60));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.drawLine(QPointF(135, 60), QPointF(100, 30));
    p.setPen(QPen(QColor(40, 40, 40), 1));
    drawDimension(p, {40, 138}, {230, 138});
    drawDimension(p, {22, 60}, {22, 120});
    drawDimension(p, {265, 138}, {289, 138});
    // The cut A-A across the middle and its section below: a box of width d and thickness b
    // with walls of the plate thickness t.
    p.setPen(QPen(QColor(40, 40, 40), 1, Qt::DashDotLine));
    p.drawLine(QPointF(170, 52), QPointF(170, 128));
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.drawText(QPointF(174, 56), "A");
    p.drawText(QPointF(174, 132), "A");
    // The inner box is inset by 7 pixels on every side: 110 + 7 = 117 and 120 − 14 = 106. The
    // thickness dimension from 190 to 197 below measures that wall, so change them together.
    const QRectF outer(110, 190, 120, 46), inner(117, 197, 106, 32);
    p.setBrush(QColor(200, 200, 205));
    p.drawRect(outer);
    p.setBrush(p.background());
    p.drawRect(inner);
    p.setBrush(Qt::NoBrush);
    p.drawText(QPointF(150, 178), "A-A");
    drawDimension(p, {110, 254}, {230, 254});
    drawDimension(p, {96, 190}, {96, 236});
    drawDimension(p, {244, 190}, {244, 197});
    p.drawText(QPointF(30, 290), "钢板地锚");
}

}  // namespace

// The result box is named here by text; it has to stay the same name that setupOwn passes to
// addResult.
AnchorStrengthWindow::AnchorStrengthWindow(AppState& state, MainWindowLink& main)
    : CalcWindow(state, main, anchorWindowSpec("FormE1", "土中埋入式地锚1－地锚强度计算", 310, "Text_q")) {}

void AnchorStrengthWindow::setupOwn() {
    const auto at = placePixels;
    // The three sketches in one place, one shown at a time, with their dimension letters.
    const AnchorSketch::Painter painters[3] = {paintLog, paintPipe, paintPlate};
    AnchorSketch* sketches[3];
    // Painter, sketch and pictures_ entry share the index i from 0, while object names and option
    // buttons count from 1.
    for (int i = 0; i < 3; ++i) {
        sketches[i] = new AnchorSketch(this, QStringLiteral("Picture%1").arg(i + 1), painters[i]);
        at(sketches[i], 8, 8, SketchWidth, SketchHeight);
        pictures_[i] = sketches[i];
    }
    // Until a material is chosen the plate anchor's sketch shows, with every input.
    pictures_[0]->hide();
    pictures_[1]->hide();
    const auto letter = [this](const QString& name, const QString& text) { return addSketchLabel(name, text); };
    // One input box serves all three sketches, so the letters for a dimension are gathered across
    // them and bound to that box together further down.
    QList<QLabel*> dLetters, lLetters, bLetters;
    dLetters << sketches[0]->put(letter("Label_d(1)", "d"), 310, 136);
    lLetters << sketches[0]->put(letter("Label_L(1)", "l"), 164, 203);
    dLetters << sketches[1]->put(letter("Label_d(2)", "d"), 161, 283);
    lLetters << sketches[1]->put(letter("Label_L(2)", "l"), 164, 163);
    bLetters << sketches[1]->put(letter("Label_b(2)", "b"), 161, 238);
    dLetters << sketches[2]->put(letter("Label_d(3)", "d"), 8, 82);
    // The plate sketch shows the width twice, in the front view and in section A-A, hence two d
    // letters; b appears twice for the same reason.
    dLetters << sketches[2]->put(letter("Label_d(4)", "d"), 166, 257);
    lLetters << sketches[2]->put(letter("Label_L(3)", "l"), 131, 141);
    bLetters << sketches[2]->put(letter("Label_b(0)", "b"), 82, 204);
    bLetters << sketches[2]->put(letter("Label_b(3)", "b"), 273, 141);
    QLabel* tLetter = sketches[2]->put(letter("Label_T", "t"), 250, 184);

    // The material.
    auto* frame = new QGroupBox("地锚材料", this);
    frame->setObjectName("Frame4");
    at(frame, 352, 8, 250, 58);
    // Keeps the group box behind the option buttons placed over its area.
    frame->lower();
    materials_ = addOptions("Option_材料", {as::Log, as::Pipe, as::Plate}, [this](int i) { materialClicked(i); });
    // Buttons count from 1 and stand 80 pixels apart: x = 362, 442 and 522.
    for (int i = 1; i <= 3; ++i) placeOption(materials_->button(i), 362 + (i - 1) * 80, 30);

    // The inputs, one per row, and the result.
    const int captionX = 352, captionW = 150, boxX = 506, boxW = 90, rowH = 24;
    captionD_ = alignCaption(addLabel("地锚宽度 d(m):", "Label_dm"));
    d_ = addInput("Text_d", 0);
    QLabel* captionL = alignCaption(addLabel("地锚长度 l(m):", "Label5"));
    l_ = addInput("Text_L", 0);
    captionB_ = alignCaption(addLabel("地锚外廓厚度 b(m):", "Labelb"));
    b_ = addInput("Text_b", 0);
    captionT_ = alignCaption(addLabel("钢板厚度 t(mm):", "LabelT"));
    t_ = addInput("Text_T", 0);
    const std::pair<QLabel*, InputBox*> rows[] = {{captionD_, d_}, {captionL, l_}, {captionB_, b_}, {captionT_, t_}};
    // Rows fall at y = 84, 118, 152 and 186, which leaves the result row at 236 free. Hiding a row
    // for a material does not move the others.
    int y = 84;
    for (const auto& [caption, box] : rows) {
        at(caption, captionX, y, captionW, rowH);
        at(box, boxX, y, boxW, rowH);
        y += 34;
    }
    bindSketchLabels(d_, dLetters);
    bindSketchLabels(l_, lLetters);
    bindSketchLabels(b_, bLetters);
    bindSketchLabels(t_, {tLetter});

    at(alignCaption(addLabel("地锚容许拉力 Q(kN):", "Label_q")), captionX, 236, captionW, rowH);
    q_ = addResult("Text_q");
    at(q_, boxX, 236, boxW, rowH);

    // The scope of the result.
    QLabel* note1 = addLabel("已考虑材料安全系数1.6,但未考虑地锚使用安全系数。", "Label_说明1");
    at(note1, 352, 272, 260, 40);
    note1->setWordWrap(true);
    QLabel* note2 = addLabel("注:本计算仅进行整体抗弯校核,拉环、筋板、焊缝等均应另作计算;", "Label_说明2");
    at(note2, 8, 320, 594, 24);

    // The position is given in pixels like the rest of this layout and converted to twips for the
    // call.
    placeCommands(620 * TwipsPerPixel, 8 * TwipsPerPixel);
}

// Switches the window to one material. The caption text, not the index, becomes material_, since
// the computation and the record both compare against these captions. Boxes that get hidden keep
// their text; Check and writeFields ignore them by material.
void AnchorStrengthWindow::materialClicked(int index) {
    material_ = materials_->button(index)->text();
    const bool pipe = material_ == as::Pipe, plate = material_ == as::Plate;
    // Button index 1 to 3 shows pictures_ entry 0 to 2.
    for (int i = 0; i < 3; ++i) pictures_[i]->setVisible(i + 1 == index);
    captionB_->setVisible(pipe || plate);
    b_->setVisible(pipe || plate);
    captionT_->setVisible(plate);
    t_->setVisible(plate);
    captionD_->setText(plate ? "地锚宽度 d(m):" : "地锚外径 d(m):");
    // A log needs no text here, because its b row is hidden.
    if (pipe) captionB_->setText("    钢管内径 b(m):");
    if (plate) captionB_->setText("地锚外廓厚度 b(m):");
}

// Button 3 is the plate anchor, the same state the window shows before a choice, with all four
// inputs visible.
void AnchorStrengthWindow::setDefaults() { materials_->choose(3); }

void AnchorStrengthWindow::prefill(db::Recordset& rs) {
    // A stored material that is none of the three captions counts as not chosen.
    tryStep([&] { materials_->choose(fieldText(rs, "地锚材料")); });
    // Read only after the choice above, because material_ decides which columns the following
    // steps load. Restoring the material later would fill the boxes from the wrong columns.
    const bool plate = material_ == as::Plate, pipe = material_ == as::Pipe;
    // The record has separate columns for plate width and outer diameter, but both go into the one
    // box d_. writeFields makes the same choice when storing.
    tryStep([&] { d_->setText(fieldText(rs, plate ? "地锚宽度(m)" : "地锚外径(m)")); });
    tryStep([&] { l_->setText(fieldText(rs, "地锚长度 l(m)")); });
    if (pipe) tryStep([&] { b_->setText(fieldText(rs, "钢管内径(m)")); });
    if (plate) {
        tryStep([&] { b_->setText(fieldText(rs, "地锚外廓厚度(m)")); });
        tryStep([&] { t_->setText(fieldText(rs, "钢板厚度 t(mm)")); });
    }
    // The stored result is shown as saved, not computed again.
    tryStep([&] { q_->setText(fieldText(rs, "地锚容许拉力 Q(kN)")); });
}

namespace {
// Gathers the boxes into the computation's inputs. Values of hidden boxes come along too, which
// does no harm as Check and Compute read b and t only for the materials that use them.
as::Inputs inputsOf(const QString& material, const InputBox* d, const InputBox* l, const InputBox* b,
                    const InputBox* t) {
    as::Inputs in;
    in.material = s8(material);
    in.d = d->value();
    in.l = l->value();
    in.b = b->value();
    // A typed 10 becomes 0.01 m, so that t can be compared with and subtracted from b.
    in.t = t->value() / 1000;  // typed in millimetres
    return in;
}
}  // namespace

// Shows only the first failure Check finds; the user meets the others one at a time.
bool AnchorStrengthWindow::validate() {
    const auto failure = as::Check(inputsOf(material_, d_, l_, b_, t_));
    if (!failure) return true;
    showFailure(*failure);
    return false;
}

// Expects inputs that validate accepted: a length of zero would end in an ArithmeticError inside
// Compute. The result is rounded to one decimal for display, so 50.278 shows as 50.3, and
// writeFields later stores that rounded text.
void AnchorStrengthWindow::compute() {
    std::vector<std::string> trace;
    const as::Result r = as::Compute(inputsOf(material_, d_, l_, b_, t_), trace);
    q_->setText(q(common::FormatPattern(r.Q, "#####0.0")));
    for (const std::string& item : trace) AppendDebug(q(item));
    AppendLineBreak();
    AppendLineBreak();
}

void AnchorStrengthWindow::writeFields(db::Recordset& rs) {
    const bool plate = material_ == as::Plate, pipe = material_ == as::Pipe;
    putText(rs, "地锚材料", material_);
    // The material's own diameter or width; the other one Null.
    putNull(rs, plate ? "地锚外径(m)" : "地锚宽度(m)");
    putText(rs, plate ? "地锚宽度(m)" : "地锚外径(m)", d_->text());
    putText(rs, "地锚长度 l(m)", l_->text());
    // The inputs a material does not show are not stored.
    putNull(rs, "钢管内径(m)");
    putNull(rs, "地锚外廓厚度(m)");
    putNull(rs, "钢板厚度 t(mm)");
    // Has to follow the putNull calls, which would otherwise wipe the values just written.
    // Clearing first also removes what an earlier save with another material left in the record.
    if (pipe) putText(rs, "钢管内径(m)", b_->text());
    if (plate) {
        putText(rs, "地锚外廓厚度(m)", b_->text());
        putText(rs, "钢板厚度 t(mm)", t_->text());
    }
    putText(rs, "地锚容许拉力 Q(kN)", q_->text());
}

// The name matches the one given to anchorWindowSpec in the constructor.
void registerAnchorStrengthWindow() { registerCalcWindow("FormE1", calcWindowFactory<AnchorStrengthWindow>()); }

}  // namespace kesta::calc::e
