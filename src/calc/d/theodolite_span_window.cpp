/*
 * Builds and runs the window that measures a span by theodolite: a sketch on the left that follows
 * the chosen angle senses, inputs and results on the right. The boxes are gathered by inputsOf,
 * checked in validate and calculated in compute, whose formatted texts writeFields stores and
 * prefill reads back. Three sketches lie on the same spot, and SelectSketch leaves at most one of
 * them shown. Their labels share names that differ in the sketch index, so symbol can fetch the
 * three copies of a letter and eventFilter can colour them together. After a successful
 * calculation the compute button stays off until clearOwn turns it on again.
 */
#include "calc/d/theodolite_span_window.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QPainter>

#include "calc/d/d_windows_theodolite.h"
#include "calc/d/theodolite_span.h"
#include "calc/framework/bottom_bar.h"
#include "calc/framework/qt_text.h"
#include "platform/ui/masked_angle_box.h"

namespace kesta::calc::d {

namespace ts = theodolite_span;

namespace {

const QColor Black(0, 0, 0);

// The heights of one sighting case on a sketch of 337 × 239 pixels: the ground at the
// instrument and at the observed tower, the instrument o, the upper and the lower sighted point.
struct Case {
    // Vertical pixel positions, which grow downwards: a smaller number is a higher point. In case
    // 0 both sighted points (50 and 118) are therefore above the instrument at 182.
    int groundLeft, groundRight, o, upper, lower;
};
// Index 0 上上 (both elevations), 1 下下 (both depressions), 2 上下.
constexpr Case Cases[3] = {{210, 210, 182, 50, 118}, {104, 226, 76, 132, 196}, {176, 216, 146, 70, 186}};
// Shared by the painting and by symbolAt, so that lines and letters move together when one of
// these is changed.
constexpr int InstrumentX = 44, TowerX = 292;

// Paints one fixed case. Nothing typed by the user reaches the drawing; the window switches
// between three of these widgets instead of repainting one.
class SightingSketch : public QWidget {
public:
    // The index is not checked and must be 0 to 2; the case is copied.
    SightingSketch(QWidget* parent, int index) : QWidget(parent), c_(Cases[index]) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        drawSketchFrame(p, *this);
        const QPen ground(QColor(110, 90, 60), 2);
        const QPen thin(QColor(60, 60, 60), 1);
        const QPen sight(QColor(0, 0, 0), 1);
        const QPen dimension(QColor(0, 0, 255), 1, Qt::DashLine);
        // The ground: level at the instrument, a slope, level at the tower.
        p.setPen(ground);
        p.drawPolyline(QPolygonF({QPointF(6, c_.groundLeft), QPointF(100, c_.groundLeft),
                                  QPointF(236, c_.groundRight), QPointF(330, c_.groundRight)}));
        // The instrument on its tripod and the observed tower with its target.
        p.setPen(thin);
        // Two tripod legs, spread 10 pixels to either side, from the instrument down to its own
        // ground level.
        p.drawLine(QPointF(InstrumentX, c_.o), QPointF(InstrumentX - 10, c_.groundLeft));
        p.drawLine(QPointF(InstrumentX, c_.o), QPointF(InstrumentX + 10, c_.groundLeft));
        p.setBrush(QColor(80, 80, 80));
        p.drawRect(QRectF(InstrumentX - 6, c_.o - 5, 12, 8));
        p.setBrush(Qt::NoBrush);
        // The tower reaches 16 pixels above the upper sighted point and is at least 40 pixels
        // tall. In the three cases the first bound decides, giving 34, 116 and 54.
        const int top = std::min(c_.upper - 16, c_.groundRight - 40);
        p.setPen(QPen(QColor(60, 60, 60), 3));
        p.drawLine(QPointF(TowerX, c_.groundRight), QPointF(TowerX, top));
        p.setPen(QPen(QColor(200, 0, 0), 3));
        // The target stands 4 pixels left of the tower's axis so that the red line is not hidden
        // in the mast; both sight lines end at this same x.
        p.drawLine(QPointF(TowerX - 4, c_.upper), QPointF(TowerX - 4, c_.lower));
        // The two sightings and the horizontal through the instrument.
        p.setPen(sight);
        p.drawLine(QPointF(InstrumentX, c_.o), QPointF(TowerX - 4, c_.upper));
        p.drawLine(QPointF(InstrumentX, c_.o), QPointF(TowerX - 4, c_.lower));
        p.setPen(dimension);
        p.drawLine(QPointF(InstrumentX, c_.o), QPointF(TowerX + 20, c_.o));
        // h beside the target, Δ from the instrument's ground level to the lower point, L
        // along the bottom, i at the instrument.
        p.drawLine(QPointF(TowerX + 10, c_.upper), QPointF(TowerX + 10, c_.lower));
        // Carries the instrument's ground level over to the tower, where Δ starts. The dimension
        // on the next line then runs up to the lower point in case 0 (210 to 118) and down to it
        // in case 1 (104 to 196), in keeping with the sign of Δ.
        p.drawLine(QPointF(TowerX - 4, c_.groundLeft), QPointF(TowerX + 26, c_.groundLeft));
        p.drawLine(QPointF(TowerX + 22, c_.groundLeft), QPointF(TowerX + 22, c_.lower));
        p.drawLine(QPointF(InstrumentX, 230), QPointF(TowerX, 230));
        p.drawLine(QPointF(InstrumentX - 20, c_.o), QPointF(InstrumentX - 20, c_.groundLeft));
    }

private:
    Case c_;
};

// Where a symbol stands on the sketch of a case.
QPoint symbolAt(const QString& name, const Case& c) {
    // The names compared here are the first members of Symbols. A name without a branch falls
    // through to the sketch's corner (0, 0).
    if (name == "o") return {InstrumentX - 4, c.o - 24};
    // Repeats the expression for the tower top in paintEvent; the two must be changed together or
    // the letter leaves the mast.
    if (name == "o1") return {TowerX + 6, std::min(c.upper - 16, c.groundRight - 40) - 4};
    // About 62 pixels right of the instrument is a quarter of the way to the target, so a quarter
    // of the rise gives the sight line's height there. α is set midway between that and the
    // horizontal: in case 0 the line is at 149, the middle at 165, and the label's top 16 higher
    // at 149.
    if (name == "α") return {InstrumentX + 62, (c.o + (c.o + (c.upper - c.o) / 4)) / 2 - 16};
    if (name == "β") return {InstrumentX + 62, c.o + (c.lower - c.o) / 4 + 2};
    if (name == "Δ") return {TowerX + 26, (c.groundLeft + c.lower) / 2 - 8};
    if (name == "H") return {TowerX + 12, (c.upper + c.lower) / 2 - 8};
    if (name == "L") return {(InstrumentX + TowerX) / 2, 214};
    if (name == "I") return {InstrumentX - 36, (c.o + c.groundLeft) / 2 - 8};
    return {};
}

// First the part used in the object name and as the key of symbolAt, then the letter shown. They
// differ for H and I, which appear as h and i.
const std::pair<const char*, const char*> Symbols[] = {{"o", "o"}, {"o1", "o1"}, {"α", "α"}, {"β", "β"},
                                                       {"Δ", "Δ"}, {"H", "h"},   {"L", "L"}, {"I", "i"}};
// In the order of Cases; the same index picks the drawing, the object name and the label suffix.
const char* const SketchNames[3] = {"Picture_上上", "Picture_下下", "Picture_上下"};

}  // namespace

TheodoliteSpanWindow::TheodoliteSpanWindow(AppState& state, MainWindowLink& main)
    : CalcWindow(state, main, [] {
          WindowSpec s;
          s.name = "FormD6";
          s.designCaption = "经纬仪测档距和高差计算";
          // No help picture; F1 still opens its topic (set with the controls).
          s.helpContextId = 0;
          s.hasTrace = true;
          s.clearBeforeCalculation = true;
          s.runtimeErrorText = " 无法继续计算! ";
          return s;
      }()) {}

// Looks the labels up by object name through the whole child tree, which is needed because they
// are children of the sketches and not of the window. A name that is not found is left out, so the
// list can be shorter than three.
QList<QLabel*> TheodoliteSpanWindow::symbol(const QString& name) const {
    QList<QLabel*> labels;
    for (int i = 0; i < 3; ++i)
        if (auto* l = findChild<QLabel*>(QStringLiteral("Label_%1(%2)").arg(name).arg(i))) labels << l;
    return labels;
}

QString TheodoliteSpanWindow::shownSketch() const {
    // Asks isHidden and not isVisible, because a child of a window that is not on screen yet is
    // not visible although it was never hidden.
    for (QWidget* s : sketches_)
        if (!s->isHidden()) return s->objectName();
    return {};
}

void TheodoliteSpanWindow::setupOwn() {
    // The topic is shared with another window; the window has no help picture of its own.
    setHelpContextId(1070);
    for (int i = 0; i < 3; ++i) {
        auto* sketch = new SightingSketch(this, i);
        sketch->setObjectName(SketchNames[i]);
        sketch->setGeometry(16, 52, 337, 239);
        for (const auto& [name, text] : Symbols) {
            QLabel* l = addSketchLabel(QStringLiteral("Label_%1(%2)").arg(name).arg(i), text);
            // Moves the label into its sketch: its position is then counted from the sketch's
            // corner, as symbolAt gives it, and it disappears with the sketch.
            l->setParent(sketch);
            l->adjustSize();
            l->move(symbolAt(name, Cases[i]));
            // The tower number letters start black, the colour that eventFilter gives them back
            // when the focus leaves.
            if (QString(name) == "o" || QString(name) == "o1") setTextColour(l, Black);
        }
        sketches_.push_back(sketch);
    }

    const int captionX = 372, captionW = 140, boxX = 516;
    int y = 52;
    // Captures y by reference, so a caption lands on the row that is current at the call. Call it
    // before y is advanced.
    const auto caption = [&](const QString& text, const QString& name) {
        QLabel* l = addLabel(text, name);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setGeometry(captionX, y, captionW, 22);
    };
    caption("观测端杆塔号:", "Label观测杆号");
    observing_ = addTextInput("Text_观测杆号", 20);
    observing_->setGeometry(boxX, y, 110, 22);
    y += 30;
    caption("被观测端杆塔号:", "Label被测杆号");
    observed_ = addTextInput("Text_被测杆号", 20);
    observed_->setGeometry(boxX, y, 110, 22);
    y += 30;
    // Builds a complete angle row and advances y itself. The box and the option group come back
    // through the reference parameters, which are the window's members.
    const auto angle = [&](const QString& text, const QString& name, ui::MaskedAngleBox*& box, OptionGroup*& sense) {
        caption(text, "Label" + name);
        box = addAngleBox("MaskEdBox_" + name);
        box->setGeometry(boxX, y, 92, 22);
        // The captions are the constants that the calculation compares with, so the chosen caption
        // can be passed on unchanged. SelectSketch reads both groups and must not run before the
        // second angle row is built.
        sense = addOptions("Option_" + name, {ts::Elevation, ts::Depression}, [this](int) { SelectSketch(); });
        for (int b = 1; b <= 2; ++b) {
            QRadioButton* button = sense->button(b);
            // Buttons are counted from 1, their object names from 0: button 2 of α is
            // "Option_α(1)".
            button->setObjectName(QStringLiteral("Option_%1(%2)").arg(name).arg(b - 1));
            button->setGeometry(boxX + 98 + (b - 1) * 58, y, 56, 22);
            // Lets eventFilter light up the angle's letter when one of its sense buttons has the
            // focus, not just its box.
            button->installEventFilter(this);
        }
        y += 30;
    };
    angle("观测上端倾角α:", "α", alpha_, alphaSense_);
    angle("观测下端倾角β:", "β", beta_, betaSense_);
    caption("观测目标长度 h(m):", "Labelh");
    h_ = addInput("Text_h", 10);
    h_->setGeometry(boxX, y, 110, 22);
    y += 30;
    caption("经纬仪高度 i(m):", "Labeli");
    i_ = addInput("Text_i", 10);
    i_->setGeometry(boxX, y, 110, 22);
    y += 40;
    caption("观测档档距 L(m):", "LabelL");
    span_ = addResult("Text_L");
    span_->setGeometry(boxX, y, 110, 22);
    y += 30;
    caption("观测档高差 Δ(m):", "LabelΔ");
    delta_ = addResult("Text_Δ");
    delta_->setGeometry(boxX, y, 110, 22);
    for (QLineEdit* r : {span_, delta_}) {
        // A result takes the focus by a click but is passed over by the Tab key, so typing moves
        // on through the inputs.
        r->setFocusPolicy(Qt::ClickFocus);
        r->installEventFilter(this);
    }

    // Has to follow the sketch loop, since symbol finds the labels by name and would return an
    // empty list before they exist. L and Δ are not bound here; eventFilter colours them.
    bindSketchLabels(observing_, symbol("o"));
    bindSketchLabels(observed_, symbol("o1"));
    bindSketchLabels(alpha_, symbol("α"));
    bindSketchLabels(beta_, symbol("β"));
    bindSketchLabels(h_, symbol("H"));
    bindSketchLabels(i_, symbol("I"));
    placeFrames();
}

// The identifier at the top left, the compute button below the sketches, the abandon frame at
// the bottom left and the save frame at the bottom right.
void TheodoliteSpanWindow::placeFrames() {
    identifierLabel()->setGeometry(16, 16, 40, 22);
    identifierBox()->setGeometry(58, 14, 120, 24);
    PlaceCalculateButton(*this, 16 * TwipsPerPixel, 304 * TwipsPerPixel, 337 * TwipsPerPixel, 36 * TwipsPerPixel);
    // In pixels: the frames at (16, 392) and (420, 392), 340 × 64; the buttons at (12, 24) and
    // (174, 24), 152 × 30.
    PlaceBottomBar(*this, {.abandonLeft = 16 * TwipsPerPixel,
                           .saveLeft = 420 * TwipsPerPixel,
                           .top = 392 * TwipsPerPixel,
                           .width = 340 * TwipsPerPixel,
                           .height = 64 * TwipsPerPixel,
                           .buttonLeft = 12 * TwipsPerPixel,
                           .buttonTop = 24 * TwipsPerPixel,
                           .buttonStep = 162 * TwipsPerPixel,
                           .buttonWidth = 152 * TwipsPerPixel,
                           .buttonHeight = 30 * TwipsPerPixel});
    // The save buttons read "查看计算记录" here.
    saveButton(2)->setText("查看计算记录");
    commandPanel()->hide();
}

// Picks the sketch from the two first buttons alone. A group with nothing chosen therefore counts
// as a depression: α 仰角 with β still open shows 上下.
void TheodoliteSpanWindow::SelectSketch() {
    for (QWidget* s : sketches_) s->hide();
    const bool alphaUp = alphaSense_->button(1)->isChecked();
    const bool betaUp = betaSense_->button(1)->isChecked();
    if (alphaUp && !betaUp)
        sketches_[2]->show();
    else if (alphaUp && betaUp)
        sketches_[0]->show();
    else if (!alphaUp && !betaUp)
        sketches_[1]->show();
    // β an elevation with α not: no sketch.
}

// Undoes the lock that Cmd计算_Click sets.
void TheodoliteSpanWindow::clearOwn() { calculateButton()->setEnabled(true); }

// The base class does the calculation; whether save button 2 is enabled afterwards is taken as the
// sign that a result is shown.
void TheodoliteSpanWindow::Cmd计算_Click() {
    CalcWindow::Cmd计算_Click();
    // A shown result keeps the compute button off until the next Clear.
    if (saveButton(2)->isEnabled()) calculateButton()->setEnabled(false);
}

// Reverses the stored form of writeFields: the first character of an angle is its sign and chooses
// the button, and the next nine characters go into the box. A text without a leading "-", even an
// empty one, chooses the elevation.
void TheodoliteSpanWindow::prefill(db::Recordset& rs) {
    tryStep([&] { observing_->setText(fieldText(rs, "观测端杆塔号")); });
    tryStep([&] { observed_->setText(fieldText(rs, "被观测端杆塔号")); });
    tryStep([&] { alphaSense_->choose(fieldText(rs, "观测上端倾角α").startsWith("-") ? 2 : 1); });
    tryStep([&] { betaSense_->choose(fieldText(rs, "观测下端倾角β").startsWith("-") ? 2 : 1); });
    tryStep([&] { alpha_->setFullText(fieldText(rs, "观测上端倾角α").mid(1, 9)); });
    tryStep([&] { beta_->setFullText(fieldText(rs, "观测下端倾角β").mid(1, 9)); });
    tryStep([&] { h_->setText(fieldText(rs, "观测目标长度 h(m)")); });
    tryStep([&] { i_->setText(fieldText(rs, "经纬仪高度 i(m)")); });
    tryStep([&] { span_->setText(fieldText(rs, "观测档档距 L(m)")); });
    tryStep([&] { delta_->setText(fieldText(rs, "观测档高差 Δ(m)")); });
}

namespace {
// The one place where the controls become calculation inputs, so validate and compute cannot read
// them differently. The angles stay unsigned here and their senses travel as captions.
ts::Inputs inputsOf(const QLineEdit& observing, const QLineEdit& observed, const ui::MaskedAngleBox& alpha,
                    const ui::MaskedAngleBox& beta, const OptionGroup& alphaSense, const OptionGroup& betaSense,
                    const InputBox& h, const InputBox& i) {
    ts::Inputs in;
    in.observingTower = s8(observing.text());
    in.observedTower = s8(observed.text());
    in.alpha = alpha.radians();
    in.beta = beta.radians();
    in.alphaSense = s8(alphaSense.chosenCaption());
    in.betaSense = s8(betaSense.chosenCaption());
    in.h = h.value();
    in.i = i.value();
    return in;
}
}  // namespace

bool TheodoliteSpanWindow::validate() {
    const auto failure = ts::Check(inputsOf(*observing_, *observed_, *alpha_, *beta_, *alphaSense_, *betaSense_, *h_, *i_));
    if (!failure) return true;
    showFailure(*failure);
    return false;
}

// Expects validate to have passed. If the calculation throws, the function is left before the
// trace or either result box is touched, because the trace is collected in a local list.
void TheodoliteSpanWindow::compute() {
    std::vector<std::string> trace;
    const ts::Result r =
        ts::Compute(inputsOf(*observing_, *observed_, *alpha_, *beta_, *alphaSense_, *betaSense_, *h_, *i_), trace);
    for (const std::string& item : trace) AppendDebug(q(item));
    span_->setText(q(ts::ResultText(r.L)));
    delta_->setText(q(ts::ResultText(r.delta)));
}

void TheodoliteSpanWindow::writeFields(db::Recordset& rs) {
    putText(rs, "观测端杆塔号", observing_->text());
    putText(rs, "被观测端杆塔号", observed_->text());
    // The box holds no sign, so it is put in front as one character, which prefill strips again.
    // Without a chosen depression the sign is "+".
    putText(rs, "观测上端倾角α", (alphaSense_->chosenIndex() == 2 ? "-" : "+") + alpha_->fullText());
    putText(rs, "观测下端倾角β", (betaSense_->chosenIndex() == 2 ? "-" : "+") + beta_->fullText());
    putText(rs, "观测目标长度 h(m)", h_->text());
    putText(rs, "经纬仪高度 i(m)", i_->text());
    putText(rs, "观测档档距 L(m)", span_->text());
    putText(rs, "观测档高差 Δ(m)", delta_->text());
}

// Adds colouring to the base class's handling, which runs first and whose answer is returned
// unchanged. The null test matters during setup: the buttons of α already have this filter while
// the group of β does not exist.
bool TheodoliteSpanWindow::eventFilter(QObject* watched, QEvent* event) {
    const bool handled = CalcWindow::eventFilter(watched, event);
    if ((event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut) || !alphaSense_ || !betaSense_)
        return handled;
    const bool in = event->type() == QEvent::FocusIn;
    // Colours the three copies of a letter, so the right one is lit whichever sketch is shown. The
    // second argument is the colour for a control that has lost the focus.
    const auto colour = [&](const QString& name, const QColor& idle) {
        for (QLabel* l : symbol(name)) setTextColour(l, in ? SketchFocused : idle);
    };
    if (watched == observing_ || watched == observed_) {
        // The tower numbers are free texts: trimmed on leaving, their symbols black.
        auto* box = static_cast<QLineEdit*>(watched);
        colour(watched == observing_ ? "o" : "o1", Black);
        // Writes the text back just when trimming changes it, which avoids a needless change
        // signal and cursor jump.
        if (!in && box->text().trimmed() != box->text()) box->setText(box->text().trimmed());
    }
    // Both buttons of a group light the same letter. Moving between them clears it on the
    // focus-out and sets it again on the focus-in that follows.
    for (int b = 1; b <= 2; ++b) {
        if (watched == alphaSense_->button(b)) colour("α", SketchIdle);
        if (watched == betaSense_->button(b)) colour("β", SketchIdle);
    }
    if (watched == span_ || watched == delta_) {
        auto* box = static_cast<QLineEdit*>(watched);
        colour(watched == span_ ? "L" : "Δ", SketchIdle);
        QPalette p = box->palette();
        // The background of a focused result is borrowed from the application's tooltip colour and
        // returns to the normal base colour on leaving, so both follow the user's palette.
        p.setColor(QPalette::Base, in ? qApp->palette().color(QPalette::ToolTipBase) : qApp->palette().color(QPalette::Base));
        box->setPalette(p);
    }
    return handled;
}

void registerTheodoliteSpanWindow() { registerCalcWindow("FormD6", calcWindowFactory<TheodoliteSpanWindow>()); }

}  // namespace kesta::calc::d
