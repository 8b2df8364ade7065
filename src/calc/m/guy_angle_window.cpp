/*
 * Shows the guy angle form: sketches on the left, inputs and results on the right. setupOwn builds
 * the controls, and choosing an option keeps guyForm_ and position_ in step with the captions.
 * validate and compute both gather the boxes through inputsOf and hand them to the Qt-free
 * guy_angle functions, whose results come back as texts. writeFields stores those texts, and
 * prefill reads them back under the same field names. Object names tie it together: boxes, sketch
 * labels and the focus of a failure are all looked up by name.
 */
#include "calc/m/guy_angle_window.h"

#include <QEvent>
#include <QGroupBox>
#include <QPainter>

#include "calc/framework/qt_text.h"
#include "calc/m/guy_angle.h"
#include "calc/m/m_windows.h"
#include "platform/ui/masked_angle_box.h"
#include "session/app_state.h"

namespace kesta::calc::m {

namespace ga = guy_angle;

namespace {

// The order is shared: option i (counted from 1) belongs to sketch kind i − 1, so a reordering
// here must also be made in the drawing code of GuySketch.
const QStringList Forms = {ga::VForm, ga::XForm, ga::LambdaForm};
// The symbols drawn on every sketch, with the input each belongs to.
const std::pair<const char*, const char*> Symbols[] = {
    {"L斜", "Text_L斜"}, {"Δh", "Text_Δh"}, {"ΔH1", "Text_ΔH1"}, {"H", "Text_h"},
    {"S", "Text_s"},     {"α", "MaskEdBox_α"}, {"θ", "MaskEdBox_θ"},
};
const QColor Black(0, 0, 0);

// One guy sketch: the structure with its guy down to the rod B, the reference point O and the
// point A, with the dimensions in blue. Kind 0: a two-pole structure seen along the line (V),
// 1: the same with the guys crossing (X), 2: a tower head with its guys (∧).
class GuySketch : public QWidget {
public:
    GuySketch(QWidget* parent, int kind) : QWidget(parent), kind_(kind) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        drawSketchFrame(p, *this);
        // Only the ground line and the points near it follow the widget's height; the tops of the
        // structures are fixed. At the height of 211 set in setupOwn the ground lies at y = 181.
        const int ground = height() - 30;
        const QPen structure(QColor(60, 60, 60), 2);
        const QPen guy(QColor(0, 0, 0), 1);
        const QPen dimension(QColor(0, 0, 255), 1, Qt::DashLine);
        p.setPen(QPen(QColor(120, 120, 120), 1));
        p.drawLine(QPointF(6, ground), QPointF(width() - 6, ground));
        QPointF top;
        p.setPen(structure);
        if (kind_ < 2) {
            p.drawLine(QPointF(52, ground), QPointF(52, 26));
            p.drawLine(QPointF(92, ground), QPointF(92, 26));
            p.drawLine(QPointF(36, 30), QPointF(108, 30));
            // The upper end of the main guy, which the H, S and θ dimension lines also start from.
            top = QPointF(92, 34);
        } else {
            p.drawLine(QPointF(60, ground), QPointF(78, 30));
            p.drawLine(QPointF(96, ground), QPointF(78, 30));
            p.drawLine(QPointF(66, 110), QPointF(90, 110));
            p.drawLine(QPointF(46, 44), QPointF(110, 44));
            top = QPointF(78, 34);
        }
        // Y grows downwards, so B is drawn 20 above the ground line and A 16 below it, which
        // leaves room for the Δh dimension between them.
        const QPointF B(150, ground - 20), A(128, ground + 16), O(30, ground);
        p.setPen(guy);
        p.drawLine(top, B);
        // The second guy starts at the left pole and runs to a point beside B, so it passes across
        // the right pole.
        if (kind_ == 1) p.drawLine(QPointF(52, 34), B + QPointF(-10, 4));
        if (kind_ == 2) p.drawLine(QPointF(64, 44), B + QPointF(-8, 6));
        p.setBrush(Qt::black);
        for (const QPointF& pt : {B, A, O, top}) p.drawEllipse(pt, 2, 2);
        p.setBrush(Qt::NoBrush);
        p.drawText(B + QPointF(4, -4), "B");
        p.drawText(A + QPointF(4, 10), "A");
        p.drawText(O + QPointF(-4, 14), "O");
        // Dimensions: H from O to the attachment height, S from there to A, AB, Δh at B, ΔH
        // between B and O.
        p.setPen(dimension);
        p.drawLine(QPointF(18, top.y()), QPointF(18, ground));
        p.drawLine(QPointF(18, top.y()), top);
        p.drawLine(top, A);
        p.drawLine(A, B);
        p.drawLine(QPointF(172, B.y()), QPointF(172, A.y()));
        p.drawLine(QPointF(B.x(), B.y()), QPointF(B.x(), ground));
        p.drawLine(O, A);
        // The design angle at the attachment point.
        p.drawLine(top, QPointF(top.x(), top.y() + 40));
    }

private:
    int kind_;
};

// Where each symbol stands on the sketches.
QPoint symbolAt(const char* symbol, int sketchHeight) {
    // Must stay the same offset as in GuySketch::paintEvent, otherwise the symbols drift away from
    // the dimension lines they name.
    const int ground = sketchHeight - 30;
    const std::pair<const char*, QPoint> at[] = {
        {"L斜", {142, ground + 2}}, {"Δh", {174, ground - 12}}, {"ΔH1", {154, ground - 16}},
        {"H", {4, ground / 2}},     {"S", {114, ground / 2 + 6}}, {"α", {104, ground + 10}},
        {"θ", {96, 60}},
    };
    // Compares by text, since the symbols arrive as plain char pointers. A symbol that is not in
    // the table lands at (0, 0), the sketch's corner.
    for (const auto& [s, pt] : at)
        if (QString(s) == symbol) return pt;
    return {};
}

// The key ΔH1 matches the box name Text_ΔH1 and stays in the label's object name; just the text on
// the sketch drops the 1.
QString symbolText(const char* symbol) { return QString(symbol) == "ΔH1" ? "ΔH" : QString(symbol); }

}  // namespace

GuyAngleWindow::GuyAngleWindow(AppState& state, MainWindowLink& main)
    : CalcWindow(state, main, [] {
          // The specification is built in a lambda called on the spot, because the base class
          // needs it complete before this class has any members.
          WindowSpec s;
          s.name = "FormM1";
          s.designCaption = "拉线角度校核和拉线长度计算";
          s.helpContextId = 810;
          s.minimumSize = false;
          s.hasTrace = true;
          s.identifierReenablesSaveOn = "Text_L";
          return s;
      }()) {}

// Finds number boxes made by the number helper in setupOwn; the two angle boxes are not in
// inputs_. An unknown name gives nullptr, and the callers use the result unchecked, so their names
// must match setupOwn exactly.
InputBox* GuyAngleWindow::box(const QString& name) const {
    for (InputBox* b : inputs_)
        if (b->objectName() == name) return b;
    return nullptr;
}

// Collects one symbol's labels from the three sketches, so that colouring them also reaches the
// sketches lying behind. The names must keep the form "Label_S(0)" to "Label_S(2)" that setupOwn
// gives them.
QList<QLabel*> GuyAngleWindow::symbolLabels(const QString& symbol) const {
    QList<QLabel*> labels;
    for (int i = 0; i < 3; ++i)
        if (auto* l = findChild<QLabel*>(QStringLiteral("Label_%1(%2)").arg(symbol).arg(i))) labels << l;
    return labels;
}

void GuyAngleWindow::setupOwn() {
    // The three sketches, one over another; the chosen form brings its own to the front.
    for (int kind = 0; kind < 3; ++kind) {
        auto* sketch = new GuySketch(this, kind);
        sketch->setObjectName(QStringLiteral("Picture%1").arg(kind + 1));
        // All three of one size, so the one in front covers the others whole.
        sketch->setGeometry(12, 52, 192, 211);
        for (const auto& [symbol, input] : Symbols) {
            QLabel* l = addSketchLabel(QStringLiteral("Label_%1(%2)").arg(symbol).arg(kind), symbolText(symbol));
            // Reparenting comes before the move, because Qt puts a widget at (0, 0) of its new
            // parent, and symbolAt gives positions inside the sketch.
            l->setParent(sketch);
            l->adjustSize();
            l->move(symbolAt(symbol, sketch->height()));
            if (QString(symbol) == "α") setTextColour(l, Black);
        }
        sketches_.push_back(sketch);
    }

    auto* frame = new QGroupBox("拉线形式", this);
    frame->setObjectName("Frame拉线");
    frame->setGeometry(12, 272, 192, 96);
    // A choice runs guyFormClicked, which uses forms_, sketches_ and thetaActualCaption_. No form
    // may therefore be chosen until setupOwn has created all of them; the first choice is left to
    // setDefaults or prefill.
    forms_ = addOptions("Option拉线", Forms, [this](int i) { guyFormClicked(i); });
    for (int i = 1; i <= 3; ++i) {
        QRadioButton* b = forms_->button(i);
        // Object names count from 0 while the group counts from 1, so button(1) is named
        // "Option拉线(0)".
        b->setObjectName(QStringLiteral("Option拉线(%1)").arg(i - 1));
        b->setParent(frame);
        b->setGeometry(16, 20 + (i - 1) * 24, 160, 22);
    }

    // The inputs: captions right-aligned before their boxes, in screen order.
    const int captionX = 216, captionW = 236, boxX = 456, boxW = 110;
    int y = 52;
    // Places one caption and its input on the current line and moves y down by 28. The caption's
    // name is what follows the underscore: "Text_L斜" gives "LabelL斜", which cannot collide with
    // the sketch labels, as those begin with "Label_".
    const auto row = [&](const QString& caption, const QString& name, QWidget* input) {
        QLabel* l = addLabel(caption, "Label" + name.section('_', 1));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setGeometry(captionX, y, captionW, 22);
        input->setGeometry(boxX, y, boxW, 22);
        y += 28;
    };
    const auto number = [&](const QString& caption, const QString& name) {
        InputBox* b = addInput(name, 10);
        // Registration in inputs_ is what lets box() find the input later.
        inputs_.push_back(b);
        row(caption, name, b);
        return b;
    };
    number("AB斜线长度 L斜(m):", "Text_L斜");
    number("AB间高差 Δh(m):", "Text_Δh");
    number("BO间高差 ΔH(m):", "Text_ΔH1");
    auto* panel = new QWidget(this);
    panel->setObjectName("Picture5");
    QLabel* panelCaption = addLabel("B点较O点高低:", "LabelB点高低");
    panelCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    panelCaption->setGeometry(captionX, y, captionW, 22);
    panel->setGeometry(boxX, y, 130, 22);
    // position_ changes only through this callback, so it stays empty until a button is chosen,
    // and Check can tell an open choice from a made one.
    positions_ = addOptions("Option_B点高低", {ga::Higher, ga::Lower},
                            [this](int i) { position_ = positions_->button(i)->text(); });
    for (int i = 1; i <= 2; ++i) {
        positions_->button(i)->setParent(panel);
        // Coordinates are relative to the panel, which the buttons joined one line earlier: they
        // stand at x = 0 and x = 62.
        positions_->button(i)->setGeometry((i - 1) * 62, 0, 60, 22);
    }
    // This line of the form was laid out without the row helper, so y has to be advanced by hand.
    y += 28;
    number("拉线挂点至参照点O高差 H(m):", "Text_h");
    number("拉线挂点至A点水平距离 S(m):", "Text_s");
    alpha_ = addAngleBox("MaskEdBox_α");
    row("AB与AO间水平夹角 α:", "MaskEdBox_α", alpha_);
    theta_ = addAngleBox("MaskEdBox_θ");
    row("设计拉线角度θ:", "MaskEdBox_θ", theta_);
    number("金具等总减长度 ΣL(m):", "Text_ΣL");
    // Runs after the last input is made, because findChild can only return boxes that already
    // exist.
    for (const auto& [symbol, input] : Symbols)
        bindSketchLabels(findChild<QWidget*>(input), symbolLabels(symbol));

    // The results.
    y += 10;
    // Built apart from the result helper because its caption is kept in a member: guyFormClicked
    // rewrites it for the chosen form.
    thetaActualCaption_ = addLabel("实际拉线平面与铅垂面夹角θ", "Label_θ实");
    thetaActualCaption_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    thetaActualCaption_->setGeometry(captionX, y, captionW, 22);
    thetaActual_ = addResult("Text_θ实");
    thetaActual_->setGeometry(boxX, y, boxW, 22);
    y += 28;
    const auto result = [&](const QString& caption, const QString& name) {
        QLineEdit* r = addResult(name);
        QLabel* l = addLabel(caption, "Label" + name.section('_', 1));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setGeometry(captionX, y, captionW, 22);
        r->setGeometry(boxX, y, boxW, 22);
        y += 28;
        return r;
    };
    length_ = result("B点至挂点长度(m):", "Text_AP");
    offset_ = result("B点偏移误差 ΔS(m):", "Text_ΔS");
    cut_ = result("拉线裁切长度 L(m):", "Text_L");

    placeCommands(596 * TwipsPerPixel, 14 * TwipsPerPixel);
}

// The index counts from 1, hence the − 1 for sketches_. guyForm_ takes the button's caption, and
// that text is what guy_angle compares and what the record stores.
void GuyAngleWindow::guyFormClicked(int index) {
    guyForm_ = forms_->button(index)->text();
    sketches_[static_cast<std::size_t>(index - 1)]->raise();
    thetaActualCaption_->setText(guyForm_ == ga::VForm ? "实际拉线平面与铅垂面夹角θ" : "    实际拉线与铅垂线夹角θ");
}

void GuyAngleWindow::setDefaults() { forms_->choose(1); }

// The form is restored first, since the choice of the angle field further down depends on
// guyForm_. The results are filled from their stored texts and not computed again.
void GuyAngleWindow::prefill(db::Recordset& rs) {
    // A stored form that is no option's caption counts as not chosen.
    tryStep([&] { forms_->choose(fieldText(rs, "拉线形式")); });
    const auto fill = [&](const QString& name, const QString& field) {
        tryStep([&] { box(name)->setText(fieldText(rs, field)); });
    };
    fill("Text_L斜", "AB斜线长度 L斜(m)");
    fill("Text_Δh", "AB间高差 Δh(m)");
    fill("Text_ΔH1", "BO间高差 ΔH(m)");
    tryStep([&] {
        // Any other text chooses no position.
        const QString stored = fieldText(rs, "B点较O点高低");
        if (stored == ga::Higher) positions_->choose(1);
        if (stored == ga::Lower) positions_->choose(2);
    });
    fill("Text_h", "拉线挂点至参照点O高差 H(m)");
    fill("Text_s", "拉线挂点至A点水平距离 S(m)");
    tryStep([&] { alpha_->setFullText(fieldText(rs, "AB与AO间水平夹角 α")); });
    tryStep([&] { theta_->setFullText(fieldText(rs, "设计拉线角度 θ")); });
    fill("Text_ΣL", "金具等总减长度 ΣL(m)");
    tryStep([&] {
        // Mirrors writeFields, which stores the angle under a field name that depends on the form;
        // with no form chosen the box is left alone.
        if (guyForm_ == ga::VForm) thetaActual_->setText(fieldText(rs, "实际拉线平面与铅垂面夹角 θ实"));
        if (guyForm_ == ga::XForm || guyForm_ == ga::LambdaForm)
            thetaActual_->setText(fieldText(rs, "实际拉线与铅垂线夹角 θ实"));
    });
    tryStep([&] { length_->setText(fieldText(rs, "B点至挂点长度(m)")); });
    tryStep([&] { offset_->setText(fieldText(rs, "B点偏移误差 ΔS(m)")); });
    tryStep([&] { cut_->setText(fieldText(rs, "拉线裁切长度 L(m)")); });
}

namespace {
// Used by both validate and compute, so the checks and the calculation read the boxes in the same
// way. The lookup comes in as a function because box() is a member and this is a free function.
ga::Inputs inputsOf(const QString& form, const QString& position, const std::function<InputBox*(const QString&)>& box,
                    const ui::MaskedAngleBox& alpha, const ui::MaskedAngleBox& theta) {
    ga::Inputs in;
    in.guyForm = s8(form);
    in.position = s8(position);
    in.slope = box("Text_L斜")->value();
    in.dh = box("Text_Δh")->value();
    in.dH = box("Text_ΔH1")->value();
    in.H = box("Text_h")->value();
    in.S = box("Text_s")->value();
    in.alpha = alpha.radians();
    in.theta = theta.radians();
    in.sumL = box("Text_ΣL")->value();
    // A typed 0 and an empty box must be told apart here: level points have Δh = 0, and a guy
    // without fittings to deduct has ΣL = 0. For the other lengths Check takes 0 itself as
    // missing.
    in.dhEmpty = !box("Text_Δh")->holdsNumber();
    in.dHEmpty = !box("Text_ΔH1")->holdsNumber();
    in.sumLEmpty = !box("Text_ΣL")->holdsNumber();
    return in;
}
}  // namespace

bool GuyAngleWindow::validate() {
    const auto failure =
        ga::Check(inputsOf(guyForm_, position_, [this](const QString& n) { return box(n); }, *alpha_, *theta_));
    if (!failure) return true;
    showFailure(*failure);
    return false;
}

// Expects inputs that validate has accepted. The result boxes are written only after the
// calculation has succeeded, so a stop or an ArithmeticError leaves their texts as they were.
void GuyAngleWindow::compute() {
    std::vector<std::string> trace;
    const ga::Outcome out =
        ga::Compute(inputsOf(guyForm_, position_, [this](const QString& n) { return box(n); }, *alpha_, *theta_), trace);
    if (out.stop) {
        const CalcFailure& f = *out.stop;
        // The focus name from guy_angle is turned into the widget itself, so renaming Text_ΣL here
        // would lose the focus target.
        throw CalcStop{q(f.message), q(f.title), f.style, findChild<QWidget*>(q(f.focus))};
    }
    for (const std::string& item : trace) AppendDebug(q(item));
    length_->setText(q(ga::LengthText(out.result.P)));
    thetaActual_->setText(q(ga::AngleText(out.result.thetaActual)));
    offset_->setText(q(ga::LengthText(out.result.dS)));
    cut_->setText(q(ga::LengthText(out.result.L)));
}

// Stores the texts as they stand in the boxes, so the results keep their displayed rounding to
// three decimals. A field renamed here must be renamed in prefill too.
void GuyAngleWindow::writeFields(db::Recordset& rs) {
    putText(rs, "拉线形式", guyForm_);
    putText(rs, "AB斜线长度 L斜(m)", box("Text_L斜")->text());
    putText(rs, "AB间高差 Δh(m)", box("Text_Δh")->text());
    putText(rs, "BO间高差 ΔH(m)", box("Text_ΔH1")->text());
    putText(rs, "B点较O点高低", position_);
    putText(rs, "拉线挂点至参照点O高差 H(m)", box("Text_h")->text());
    putText(rs, "拉线挂点至A点水平距离 S(m)", box("Text_s")->text());
    putText(rs, "AB与AO间水平夹角 α", alpha_->fullText());
    putText(rs, "设计拉线角度 θ", theta_->fullText());
    putText(rs, "金具等总减长度 ΣL(m)", box("Text_ΣL")->text());
    // The angle goes into the field of its form; the other one is Null.
    if (guyForm_ == ga::VForm) {
        putText(rs, "实际拉线平面与铅垂面夹角 θ实", thetaActual_->text());
        // Clearing the other field keeps a record whose form was changed from holding two angles.
        putNull(rs, "实际拉线与铅垂线夹角 θ实");
    } else if (guyForm_ == ga::XForm || guyForm_ == ga::LambdaForm) {
        putNull(rs, "实际拉线平面与铅垂面夹角 θ实");
        putText(rs, "实际拉线与铅垂线夹角 θ实", thetaActual_->text());
    }
    putText(rs, "B点至挂点长度(m)", length_->text());
    putText(rs, "B点偏移误差 ΔS(m)", offset_->text());
    putText(rs, "拉线裁切长度 L(m)", cut_->text());
}

bool GuyAngleWindow::eventFilter(QObject* watched, QEvent* event) {
    // The base class goes first because its own handling sets the label colour; run afterwards, it
    // would undo the black set below.
    const bool handled = CalcWindow::eventFilter(watched, event);
    // The symbol α turns black, not blue, when its box is left.
    if (watched == alpha_ && event->type() == QEvent::FocusOut)
        for (QLabel* l : symbolLabels("α")) setTextColour(l, Black);
    return handled;
}

// The key is the same "FormM1" that the constructor puts into the specification's name.
void registerGuyAngleWindow() { registerCalcWindow("FormM1", calcWindowFactory<GuyAngleWindow>()); }

}  // namespace kesta::calc::m
