#include "calc/f/cable_crane_window.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "calc/f/cableway_window_parts.h"
#include "calc/f/f_windows_cableway.h"
#include "calc/framework/qt_text.h"
#include "platform/help/help_picture.h"
#include "platform/numbers/number_text.h"
#include "session/app_state.h"

namespace kesta::calc::f {

namespace cc = cable_crane;

namespace {

const QColor Black(0, 0, 0);
const QColor Red(255, 0, 0);

// One input: its box, its record field (the caption beside the box is the field and ":"), the
// typed length and the sketch label that lights while it has the focus.
struct InputDef {
    const char* name;
    const char* field;
    int maxLength;
    const char* label;  // "" for none
};

// In tab order, which is also the record's and the reload's order.
const InputDef Inputs[] = {
    {"Text_So承", "承载索无载中央弛度比", 7, ""},
    {"Text_So牵", "牵引索无载中央弛度比", 7, ""},
    {"Text_h", "索道高差 h(m)", 8, "Label_h"},
    {"Text_L", "索道档距 L(m)", 8, "Label_L"},
    {"Text_P货", "货物重量 P货(kN)", 8, ""},
    {"Text_P车", "小车自重 P车(kN)", 8, ""},
    {"Text_W承", "承载索每米重 W承(N/m)", 8, "Label_承载索"},
    {"Text_W牵", "牵引索每米重 W牵(N/m)", 8, "Label_牵引索"},
    {"Text_W升", "升降索每米重 W升(N/m)", 8, "Label_升降索"},
    {"Text_P承", "承载索破断拉力 P承(kN)", 8, "Label_承载索"},
    {"Text_P牵", "牵引索破断拉力 P牵(kN)", 8, "Label_牵引索"},
    {"Text_P升", "升降索破断拉力 P升(kN)", 8, "Label_升降索"},
    {"Text_n", "升降滑轮组工作绳数 n", 2, "Label_升降索"},
    {"Text_Hmax", "货物最大升降高度 Hmax(m)", 8, "Label_Hmax"},
};

struct ResultDef {
    const char* name;
    const char* field;
    const char* allowableName;
    const char* allowableCaption;
};

const ResultDef Results[] = {
    {"Text_T承", "承载索最大张力 T承(kN)", "Label_T承", "承载索允许拉力(kN):"},
    {"Text_T牵", "牵引索最大张力 T牵(kN)", "Label_T牵", "牵引索允许拉力(kN):"},
    {"Text_T升", "升降索最大张力 T升(kN)", "Label_T升", "升降索允许拉力(kN):"},
};

// The labels on the picture, where they stand, and whether they rest blue (the dimensions) or
// black (the ropes).
struct SketchLabelDef {
    const char* name;
    const char* text;
    int x, y;
    bool dimension;
};

const SketchLabelDef SketchLabels[] = {
    {"Label_h", "h", 372, 34, true},        {"Label_L", "L", 196, 150, true},
    {"Label_Hmax", "Hmax", 214, 104, true}, {"Label_承载索", "承载索", 100, 30, false},
    {"Label_牵引索", "牵引索", 262, 80, false}, {"Label_升降索", "升降索", 150, 100, false},
};

// Picture1, 400 × 173: the two masts with the higher one on the right, the carrying rope between
// their tops with the trolley at mid-span, the traction rope below it, the hoisting rope with its
// pulley block down to the load, and the dimensions of the span, the height difference and the
// lift.
class CraneSketch : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        drawSketchFrame(p, *this);
        p.setBrush(Qt::NoBrush);
        const QPen ground(QColor(110, 110, 110), 1);
        const QPen mast(QColor(60, 60, 60), 2);
        const QPen rope(QColor(0, 0, 0), 1.5);
        const QPen thin(QColor(90, 90, 90), 1);
        const QPen dashed(QColor(90, 90, 90), 1, Qt::DashLine);
        // Ground and masts.
        p.setPen(ground);
        p.drawLine(QPointF(14, 140), QPointF(386, 140));
        p.setPen(mast);
        const QPointF leftTop(40, 44), rightTop(356, 28), trolley(198, 78);
        p.drawLine(QPointF(40, 140), leftTop);
        p.drawLine(QPointF(356, 140), rightTop);
        p.drawLine(QPointF(28, 140), leftTop);
        p.drawLine(QPointF(368, 140), rightTop);
        // The carrying rope sags through the trolley; the traction rope hangs a little lower.
        p.setPen(rope);
        QPainterPath carrying(leftTop);
        carrying.quadTo(QPointF(118, 84), trolley);
        carrying.quadTo(QPointF(280, 70), rightTop);
        p.drawPath(carrying);
        p.setPen(QPen(QColor(0, 0, 0), 1));
        QPainterPath traction(leftTop + QPointF(0, 6));
        traction.quadTo(QPointF(118, 94), trolley + QPointF(0, 6));
        traction.quadTo(QPointF(280, 82), rightTop + QPointF(0, 6));
        p.drawPath(traction);
        // The trolley, the hoisting rope through the pulley block, the load.
        p.setBrush(QColor(150, 150, 150));
        p.drawRect(QRectF(trolley.x() - 9, trolley.y() - 4, 18, 8));
        p.setBrush(Qt::NoBrush);
        p.drawLine(trolley + QPointF(-3, 4), QPointF(trolley.x() - 3, 104));
        p.drawLine(trolley + QPointF(3, 4), QPointF(trolley.x() + 3, 104));
        p.drawEllipse(QPointF(trolley.x(), 108), 5, 5);
        p.setBrush(QColor(190, 170, 120));
        p.drawRect(QRectF(trolley.x() - 12, 114, 24, 16));
        p.setBrush(Qt::NoBrush);
        // The lift from the ground to the load's lowest point on the rope.
        p.setPen(dashed);
        p.drawLine(QPointF(212, 82), QPointF(212, 140));
        // The span along the ground, the height difference at the right.
        p.setPen(thin);
        p.drawLine(QPointF(40, 156), QPointF(356, 156));
        p.drawLine(QPointF(40, 150), QPointF(40, 162));
        p.drawLine(QPointF(356, 150), QPointF(356, 162));
        p.setPen(dashed);
        p.drawLine(leftTop, QPointF(390, 44));
        p.setPen(thin);
        p.drawLine(QPointF(384, 28), QPointF(384, 44));
        p.drawLine(rightTop, QPointF(390, 28));
    }
};

// An etched horizontal line: a shadow-coloured line over a highlight-coloured one.
QFrame* etchedLine(QWidget* parent, int x, int y, int width) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(x, y, width, 2);
    return line;
}

}  // namespace

CableCraneWindow::CableCraneWindow(AppState& state, MainWindowLink& main)
    : CalcWindow(state, main, tracedWindowSpec("FormF4", "缆索吊车式索道设计计算", 440)) {}

InputBox* CableCraneWindow::box(const QString& name) const { return findInput(inputs_, name); }

void CableCraneWindow::setupOwn() {
    const auto at = [](QWidget* w, int x, int y, int width, int height) { w->setGeometry(x, y, width, height); };
    // The identifier row, the help picture at its right end.
    at(identifierLabel(), 16, 13, 40, 20);
    at(identifierBox(), 58, 10, 150, 24);
    etchedLine(this, 8, 42, 782);

    auto* sketch = new CraneSketch(this);
    sketch->setObjectName("Picture1");
    at(sketch, 12, 52, 400, 173);
    for (const SketchLabelDef& s : SketchLabels) {
        QLabel* l = addSketchLabel(s.name, s.text);
        l->setParent(sketch);
        l->adjustSize();
        l->move(s.x, s.y);
        if (!s.dimension) {
            setTextColour(l, Black);
            ropeLabels_.push_back(l);
        }
    }

    // The inputs: the sag ratios under the picture at the left, h and L beside them, the loads,
    // ropes and lift in the column at the right.
    for (std::size_t i = 0; i < std::size(Inputs); ++i) {
        const InputDef& d = Inputs[i];
        InputBox* b = addInput(d.name, d.maxLength);
        inputs_.push_back(b);
        QLabel* caption = addLabel(QString(d.field) + ":", QString("Label") + d.name);
        if (i < 4) {
            const int x = i < 2 ? 12 : 250, y = 240 + static_cast<int>(i % 2) * 32;
            const int captionWidth = i < 2 ? 150 : 100;
            at(caption, x, y + 3, captionWidth, 20);
            at(b, x + captionWidth + 4, y, 70, 24);
        } else {
            const int y = 52 + static_cast<int>(i - 4) * 30;
            at(caption, 430, y + 3, 200, 20);
            at(b, 634, y, 150, 24);
        }
        if (*d.label) bindSketchLabels(b, {sketch->findChild<QLabel*>(d.label)});
    }

    // The compute button interrupts the line above the results.
    etchedLine(this, 8, 368, 318);
    etchedLine(this, 472, 368, 318);

    for (std::size_t k = 0; k < 3; ++k) {
        const ResultDef& d = Results[k];
        const int y = 400 + static_cast<int>(k) * 32;
        at(addLabel(QString(d.field) + ":", QString("Label") + d.name), 40, y + 3, 190, 20);
        results_[k] = addResult(d.name);
        at(results_[k], 234, y, 110, 24);
        allowable_[k] = addLabel(d.allowableCaption, d.allowableName);
        at(allowable_[k], 366, y + 3, 260, 20);
    }

    // The frames at the bottom: abandoning at the left, saving at the right, each a row.
    etchedLine(this, 8, 496, 782);
    abandonFrame()->setObjectName("Frame1");
    placeCommandsApart(*this, {.calculate = QRect(334, 352, 130, 34),
                               .saveFrame = QRect(484, 504, 300, 60),
                               .abandonFrame = QRect(12, 504, 300, 60),
                               .help = QRect(762, 10, 24, 24),
                               .framesInRows = true});
}

void CableCraneWindow::clearOwn() {
    for (std::size_t k = 0; k < 3; ++k) allowable_[k]->setText(Results[k].allowableCaption);
}

cc::Inputs CableCraneWindow::inputs() const {
    // The number of each text as it stands (a text beyond the double range fails here).
    const auto v = [this](const char* name) { return common::LeadingNumber(s8(box(name)->text())); };
    cc::Inputs in;
    in.So承 = v("Text_So承"), in.So牵 = v("Text_So牵"), in.h = v("Text_h"), in.L = v("Text_L");
    in.P货 = v("Text_P货"), in.P车 = v("Text_P车");
    in.W承 = v("Text_W承"), in.W牵 = v("Text_W牵"), in.W升 = v("Text_W升");
    in.P承 = v("Text_P承"), in.P牵 = v("Text_P牵"), in.P升 = v("Text_P升");
    in.n = v("Text_n"), in.Hmax = v("Text_Hmax");
    in.hEmpty = !box("Text_h")->holdsNumber();
    return in;
}

bool CableCraneWindow::validate() {
    if (const auto failure = cc::Check(inputs())) {
        showFailure(*failure);
        return false;
    }
    return true;
}

void CableCraneWindow::compute() {
    std::vector<std::string> trace;
    const cc::Result r = cc::Compute(inputs(), trace);
    for (std::size_t k = 0; k < 3; ++k)
        allowable_[k]->setText(Results[k].allowableCaption + q(common::FormatPattern(r.allowable[k], "####0.000")));
    for (std::size_t k = 0; k < 3; ++k) results_[k]->setText(q(common::FormatPattern(r.tension[k], "###0.000")));
    for (std::size_t k = 0; k < 3; ++k) setBoxTextColour(results_[k], r.admissible[k] ? Black : Red);
    admissible_ = r.allAdmissible();
    for (const std::string& item : trace) AppendDebug(q(item));
    AppendLineBreak();
    AppendLineBreak();
}

void CableCraneWindow::Cmd计算_Click() {
    admissible_ = true;
    CalcWindow::Cmd计算_Click();
    // A tension above its allowable one is shown in red, and not saved.
    if (!admissible_) enableSave(false);
}

void CableCraneWindow::prefill(db::Recordset& rs) {
    for (const InputDef& d : Inputs) tryStep([&] { box(d.name)->setText(fieldText(rs, d.field)); });
    for (std::size_t k = 0; k < 3; ++k) tryStep([&] { results_[k]->setText(fieldText(rs, Results[k].field)); });
}

void CableCraneWindow::writeFields(db::Recordset& rs) {
    for (const InputDef& d : Inputs) putText(rs, d.field, box(d.name)->text());
    for (std::size_t k = 0; k < 3; ++k) putText(rs, Results[k].field, results_[k]->text());
}

bool CableCraneWindow::eventFilter(QObject* watched, QEvent* event) {
    const bool handled = CalcWindow::eventFilter(watched, event);
    if (event->type() != QEvent::FocusOut) return handled;
    // The number of working lines is a whole number.
    if (InputBox* n = box("Text_n"); watched == n) {
        const double lines = std::trunc(common::LeadingNumber(common::FormatMagnitude(s8(n->text()))));
        const QString digits = q(common::FormatPattern(lines, "0"));
        if (digits != n->text()) n->setText(digits);
    }
    // The rope labels rest black, not blue.
    for (QLabel* l : ropeLabels_)
        if (l->palette().color(QPalette::WindowText) == SketchIdle) setTextColour(l, Black);
    return handled;
}

void registerCableCraneWindow() { registerCalcWindow("FormF4", calcWindowFactory<CableCraneWindow>()); }

}  // namespace kesta::calc::f
