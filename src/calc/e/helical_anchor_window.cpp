/*
 * Lays out the FormE7 form, draws its two sketches and moves values between boxes, record and
 * calculation. setupOwn must run first, because the other methods find boxes and captions by the
 * object names it gives them. The option callbacks store the chosen captions in helixCount_ and
 * soilType_, which decide what is visible, what prefill loads and which fields writeFields sets to
 * null. For a calculation, inputsOf gathers the boxes into ha::Inputs; validate hands them to
 * ha::Check, and compute hands a fresh set to ha::Compute. The result is kept only as the text of
 * t_, which writeFields stores.
 */
#include "calc/e/helical_anchor_window.h"

#include <QGroupBox>

#include "calc/e/anchor_window_parts.h"
#include "calc/e/e_windows.h"
#include "calc/e/helical_anchor.h"
#include "calc/framework/qt_text.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::e {

namespace ha = helical_anchor;

namespace {

// A helix seen from the side: a flat ellipse of this width around the shaft.
void drawHelix(QPainter& p, double x, double y, double width) {
    p.setBrush(QColor(200, 200, 205));
    p.drawEllipse(QRectF(x - width / 2, y - 5, width, 10));
    p.setBrush(Qt::NoBrush);
}

// The brush is cleared before the eye so that it stays an open ring, and the pen returns to width
// 1 after the pull so that the helices and dimensions drawn next are thin.
void drawShaft(QPainter& p, double x, double top, double bottom) {
    p.setBrush(QColor(170, 170, 175));
    p.drawRect(QRectF(x - 4, top, 8, bottom - top));
    p.setBrush(Qt::NoBrush);
    // The eye at the head and the pull.
    p.drawEllipse(QPointF(x, top - 6), 6, 6);
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.drawLine(QPointF(x + 4, top - 10), QPointF(x + 40, top - 26));
    p.setPen(QPen(QColor(40, 40, 40), 1));
}

void paintOneHelix(QPainter& p) {
    // The shaft comes before the helix, whose filled ellipse must cover it. The dimensions repeat
    // the drawn sizes: H runs from the ground at 50 to the helix at 240, D from 65 to 155 (the
    // width 90) and d from 106 to 114 (the shaft's 8). Move them together.
    drawGround(p, 8, 212, 50);
    drawShaft(p, 110, 34, 246);
    drawHelix(p, 110, 240, 90);
    drawDimension(p, {190, 50}, {190, 240});
    drawDimension(p, {65, 262}, {155, 262});
    drawDimension(p, {106, 150}, {114, 150});
}

void paintSeveralHelices(QPainter& p) {
    drawGround(p, 8, 212, 40);
    drawShaft(p, 110, 24, 280);
    drawHelix(p, 110, 150, 90);
    // The lower helices are narrower than the top one, 74 against 90, so that D and D下 read as two
    // sizes; the D下 dimension from 73 to 147 matches that width.
    for (double y : {190.0, 222.0, 254.0}) drawHelix(p, 110, y, 74);
    drawDimension(p, {190, 40}, {190, 150});
    drawDimension(p, {190, 180}, {190, 262});
    drawDimension(p, {65, 134}, {155, 134});
    drawDimension(p, {73, 276}, {147, 276});
    drawDimension(p, {106, 100}, {114, 100});
}

}  // namespace

HelicalAnchorWindow::HelicalAnchorWindow(AppState& state, MainWindowLink& main)
    : CalcWindow(state, main, anchorWindowSpec("FormE7", "螺旋片地锚计算", 320, "Text_T")) {}

// Finds an input by object name among those setupOwn has put in inputs_. An unknown name gives
// nullptr, and the callers use the result untested, so they may pass only names from the two
// tables in setupOwn.
InputBox* HelicalAnchorWindow::box(const QString& name) const {
    for (InputBox* b : inputs_)
        if (b->objectName() == name) return b;
    return nullptr;
}

void HelicalAnchorWindow::setupOwn() {
    const auto at = placePixels;
    // The two sketches in one place; the one of several helices until a count is chosen.
    auto* one = new AnchorSketch(this, "Picture1", paintOneHelix);
    auto* several = new AnchorSketch(this, "Picture2", paintSeveralHelices);
    for (AnchorSketch* s : {one, several}) at(s, 8, 8, 220, 300);
    // The order matters: helixCountClicked shows index 0 for one helix and index 1 for several.
    pictures_[0] = one, pictures_[1] = several;
    one->hide();
    const auto letter = [this](const QString& name, const QString& text) { return addSketchLabel(name, text); };
    QLabel* hLetters[2] = {one->put(letter("Label_H(0)", "H"), 196, 136), several->put(letter("Label_H(1)", "H"), 196, 86)};
    QLabel* dLetters[2] = {one->put(letter("Label_d(0)", "D"), 105, 264), several->put(letter("Label_d(1)", "D"), 84, 117)};
    QLabel* shaftLetters[2] = {one->put(letter("Label_d1(0)", "d"), 120, 140),
                               several->put(letter("Label_d1(1)", "d"), 120, 90)};
    QLabel* hLowLetter = several->put(letter("Label_H下", "H下"), 196, 212);
    QLabel* dLowLetter = several->put(letter("Label_D下", "D下"), 100, 283);

    // The middle column: the helix count and the geometry, each caption above its box.
    auto* helixFrame = new QGroupBox("螺旋片数", this);
    helixFrame->setObjectName("Frame4");
    at(helixFrame, 238, 8, 180, 52);
    // The frame goes to the bottom of the stacking order, so that it cannot cover the option
    // buttons placed over its area.
    helixFrame->lower();
    helices_ = addOptions("Option_螺旋片数", {ha::OneHelix, ha::SeveralHelices}, [this](int i) { helixCountClicked(i); });
    placeOption(helices_->button(1), 250, 28);
    placeOption(helices_->button(2), 334, 28);

    // The object names are keys. helixCountClicked builds "Text_H下" and "LabelH下" from one suffix,
    // and applyShaftRule looks up "Text_d1" and "Labeld1", so a renamed entry must be changed
    // there too.
    const struct {
        const char* box;
        const char* captionName;
        const char* caption;
    } geometry[] = {{"Text_h", "Labelh", "最上层螺旋片入土长度 H(m):"},
                    {"Text_d", "Labeld", "最上层螺旋片直径 D(m):"},
                    {"Text_d1", "Labeld1", "地锚轴直径 d(m):"},
                    {"Text_H下", "LabelH下", "多层螺旋片总长度 H下(m):"},
                    {"Text_D下", "LabelD下", "下层螺旋片平均直径 D下(m):"}};
    // Each row takes 48 pixels: the first caption is at 70, its box runs from 89 to 113, and the
    // next caption starts at 118.
    int y = 70;
    for (const auto& g : geometry) {
        at(addLabel(g.caption, g.captionName), 238, y, 186, 18);
        InputBox* b = addInput(g.box, 8, false, false);
        at(b, 238, y + 19, 100, 24);
        // Must happen before the connect and bind calls below, since box() searches this list.
        inputs_.push_back(b);
        y += 48;
    }
    // H and D also decide whether the shaft box shows (after the box has taken its value).
    for (const char* name : {"Text_h", "Text_d"})
        connect(box(name), &QLineEdit::textChanged, this, [this] { applyShaftRule(); });
    // H, D and d have a letter on both sketches, and both are bound because either sketch may be
    // the visible one. H下 and D下 exist only on the second.
    bindSketchLabels(box("Text_h"), {hLetters[0], hLetters[1]});
    bindSketchLabels(box("Text_d"), {dLetters[0], dLetters[1]});
    bindSketchLabels(box("Text_d1"), {shaftLetters[0], shaftLetters[1]});
    bindSketchLabels(box("Text_H下"), {hLowLetter});
    bindSketchLabels(box("Text_D下"), {dLowLetter});

    // The right column: the soil, its strength and the safety factor; the result below.
    auto* soilFrame = new QGroupBox("土质", this);
    soilFrame->setObjectName("Frame3");
    at(soilFrame, 430, 8, 180, 52);
    soilFrame->lower();
    soils_ = addOptions("Option_土质", {ha::Clay, ha::Sand}, [this](int i) { soilClicked(i); });
    placeOption(soils_->button(1), 442, 28);
    placeOption(soils_->button(2), 526, 28);
    // The radians flag is set for φ alone: its caption asks for degrees, while ha::Inputs takes
    // the angle in radians.
    const struct {
        const char* box;
        const char* captionName;
        const char* caption;
        bool radians;
    } soil[] = {{"Text_Cu", "LabelCu", "土不排水抗剪强度 Cu(MPa):", false},
                {"Text_γ", "Labelγ", "土容重 γ(kN/m3):", false},
                {"Text_φ", "Labelφ", "土内摩擦角 φ(度):", true},
                {"Text_K", "Label2", "使用安全系数 K:", false}};
    y = 70;
    for (const auto& s : soil) {
        at(addLabel(s.caption, s.captionName), 430, y, 186, 18);
        InputBox* b = addInput(s.box, 8, false, s.radians);
        at(b, 430, y + 19, 100, 24);
        inputs_.push_back(b);
        y += 48;
    }
    at(addLabel("地锚容许拉力 T(kN):", "Label_q"), 430, 270, 186, 18);
    t_ = addResult("Text_T");
    at(t_, 430, 289, 100, 24);

    placeCommands(624 * TwipsPerPixel, 8 * TwipsPerPixel);
}

// The shaft box shows for several helices or for one with H / D of 6 or more; while D is 0 it
// stays as it is.
void HelicalAnchorWindow::applyShaftRule() {
    const double H = box("Text_h")->shownValue(), D = box("Text_d")->shownValue();
    // Also keeps the ratio below from dividing by zero.
    if (D == 0.0) return;
    // One helix with H = 3 and D = 0.4 gives 7.5 and shows the box; D = 0.6 gives 5 and hides it.
    // With no count chosen yet helixCount_ is empty, so the box shows whatever the ratio.
    const bool shown = helixCount_ != ha::OneHelix || H / D >= 6;
    box("Text_d1")->setVisible(shown);
    findChild<QLabel*>("Labeld1")->setVisible(shown);
}

// helixCount_ is set first because applyShaftRule reads it at the end. Hiding the H下 and D下 boxes
// does not clear their text, so switching back to several helices brings the earlier entries back.
void HelicalAnchorWindow::helixCountClicked(int index) {
    helixCount_ = helices_->button(index)->text();
    const bool one = helixCount_ == ha::OneHelix;
    pictures_[0]->setVisible(one);
    pictures_[1]->setVisible(!one);
    for (const char* name : {"H下", "D下"}) {
        box(QStringLiteral("Text_%1").arg(name))->setVisible(!one);
        findChild<QLabel*>(QStringLiteral("Label%1").arg(name))->setVisible(!one);
    }
    findChild<QLabel*>("Labelh")->setText(one ? "      螺旋片入土长度 H(m):" : "最上层螺旋片入土长度 H(m):");
    findChild<QLabel*>("Labeld")->setText(one ? "      螺旋片直径 D(m):" : "最上层螺旋片直径 D(m):");
    // The count changes which boxes the checks ask for: the shaft box follows at once.
    applyShaftRule();
}

void HelicalAnchorWindow::soilClicked(int index) {
    soilType_ = soils_->button(index)->text();
    const bool clay = soilType_ == ha::Clay;
    for (const char* name : {"Cu", "γ", "φ"}) {
        // True when "is Cu" and "is clay" agree: clay shows Cu and hides γ and φ, sand does the
        // reverse.
        const bool shown = (QString::fromUtf8(name) == "Cu") == clay;
        box(QStringLiteral("Text_%1").arg(QString::fromUtf8(name)))->setVisible(shown);
        findChild<QLabel*>(QStringLiteral("Label%1").arg(QString::fromUtf8(name)))->setVisible(shown);
    }
}

// The order counts. helixCount_ and soilType_ are set only by the click callbacks, so each choice
// must be made before the tests that decide which dependent fields to load.
void HelicalAnchorWindow::prefill(db::Recordset& rs) {
    // A stored count or soil that is no caption counts as not chosen.
    tryStep([&] { helices_->choose(fieldText(rs, "螺旋片数")); });
    const auto fill = [&](const char* name, const char* field) {
        tryStep([&] { box(QString::fromUtf8(name))->setText(fieldText(rs, QString::fromUtf8(field))); });
    };
    fill("Text_h", "最上层螺旋片入土长度 H(m)");
    fill("Text_d", "最上层螺旋片直径 D(m)");
    fill("Text_d1", "地锚轴直径 d(m)");
    // For other counts writeFields stores null in these two fields, so there is nothing to load.
    if (helixCount_ == ha::SeveralHelices) {
        fill("Text_H下", "多层螺旋片总长度 H下(m)");
        fill("Text_D下", "下层螺旋片平均直径 D下(m)");
    }
    tryStep([&] { soils_->choose(fieldText(rs, "土质")); });
    if (soilType_ == ha::Clay) fill("Text_Cu", "土不排水抗剪强度 Cu(MPa)");
    if (soilType_ == ha::Sand) {
        fill("Text_γ", "土容重 γ(kN/m3)");
        fill("Text_φ", "土内摩擦角 φ(度)");
    }
    fill("Text_K", "使用安全系数 K");
    tryStep([&] { t_->setText(fieldText(rs, "地锚容许拉力 T(kN)")); });
}

namespace {
// A free function cannot reach the private box(), so the caller passes the lookup in. Boxes are
// read whether visible or not; the chosen captions tell Check and Compute which case applies.
ha::Inputs inputsOf(const HelicalAnchorWindow& w, const std::function<InputBox*(const QString&)>& box) {
    ha::Inputs in;
    in.helixCount = s8(w.helixCount());
    in.soil = s8(w.soilType());
    in.H = box("Text_h")->value();
    in.D = box("Text_d")->value();
    in.d = box("Text_d1")->value();
    in.Hlow = box("Text_H下")->value();
    in.Dlow = box("Text_D下")->value();
    in.Cu = box("Text_Cu")->value();
    in.gamma = box("Text_γ")->value();
    in.phi = box("Text_φ")->value();
    in.K = box("Text_K")->value();
    return in;
}
}  // namespace

bool HelicalAnchorWindow::validate() {
    const auto failure = ha::Check(inputsOf(*this, [this](const QString& n) { return box(n); }));
    if (!failure) return true;
    showFailure(*failure);
    return false;
}

void HelicalAnchorWindow::compute() {
    std::vector<std::string> trace;
    const ha::Result r = ha::Compute(inputsOf(*this, [this](const QString& n) { return box(n); }), trace);
    // Shows T / K to one decimal, for example 12.34 as 12.3. The ultimate T appears only in the
    // trace.
    t_->setText(q(common::FormatPattern(r.allowable, "#####0.0")));
    for (const std::string& item : trace) AppendDebug(q(item));
    AppendLineBreak();
    AppendLineBreak();
}

// Stores the texts as they stand in the boxes, so φ goes into its field in degrees. The shaft test
// uses isHidden, which reports a box hidden by applyShaftRule even while the window itself is not
// on screen.
void HelicalAnchorWindow::writeFields(db::Recordset& rs) {
    putText(rs, "螺旋片数", helixCount_);
    putText(rs, "土质", soilType_);
    putText(rs, "最上层螺旋片入土长度 H(m)", box("Text_h")->text());
    putText(rs, "最上层螺旋片直径 D(m)", box("Text_d")->text());
    // What the window does not show is not stored.
    if (box("Text_d1")->isHidden())
        putNull(rs, "地锚轴直径 d(m)");
    else
        putText(rs, "地锚轴直径 d(m)", box("Text_d1")->text());
    const bool several = helixCount_ == ha::SeveralHelices;
    for (const auto& [name, field] : {std::pair{"Text_H下", "多层螺旋片总长度 H下(m)"}, std::pair{"Text_D下", "下层螺旋片平均直径 D下(m)"}}) {
        if (several)
            putText(rs, QString::fromUtf8(field), box(QString::fromUtf8(name))->text());
        else
            putNull(rs, QString::fromUtf8(field));
    }
    const bool clay = soilType_ == ha::Clay;
    // The other soil's fields are set to null explicitly, so a record changed from sand to clay
    // does not keep its old γ and φ. The else branch also runs when no soil is chosen.
    if (clay) {
        putText(rs, "土不排水抗剪强度 Cu(MPa)", box("Text_Cu")->text());
        putNull(rs, "土内摩擦角 φ(度)");
        putNull(rs, "土容重 γ(kN/m3)");
    } else {
        putText(rs, "土容重 γ(kN/m3)", box("Text_γ")->text());
        putText(rs, "土内摩擦角 φ(度)", box("Text_φ")->text());
        putNull(rs, "土不排水抗剪强度 Cu(MPa)");
    }
    putText(rs, "使用安全系数 K", box("Text_K")->text());
    putText(rs, "地锚容许拉力 T(kN)", t_->text());
}

// The key is the same form name that the constructor gives to anchorWindowSpec.
void registerHelicalAnchorWindow() { registerCalcWindow("FormE7", calcWindowFactory<HelicalAnchorWindow>()); }

}  // namespace kesta::calc::e
