#include "calc/j/constant_sag_stringing_window.h"

#include <QHeaderView>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "calc/framework/list_columns.h"
#include "calc/framework/progress_run.h"
#include "calc/framework/sketch_arrows.h"
#include "calc/j/j_windows_constant_sag.h"
#include "platform/db/recordset.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::j {

namespace cs = constant_sag;

namespace {

// The inputs in screen and tab order: box, caption, record field. The option group stands
// between h and l.
struct InputDef {
    const char* name;
    const char* caption;
    const char* field;
};
const InputDef Upper[] = {
    {"Text_w1", "导线每米自重 w1(N/m):", "导线每米自重 w1(N/m)"},
    {"Text_w", "牵引钢丝绳每米自重 w(N/m):", "牵引钢丝绳每米自重 w(N/m)"},
    {"Text_c", "张力机侧悬挂点高度 C(m):", "张力机侧悬挂点高度 C(m)"},
    {"Text_h", "悬挂点高差 h(m):", "悬挂点高差 h(m)"},
};
const InputDef Lower[] = {
    {"Text_L", "档距 l(m):", "档距 l(m)"},
    {"Text_b", "线绳要求最低高度 B(m):", "线绳要求最低高度 B(m)"},
};
const char* const CountField = "导线根数";
const char* const SideField = "张力机侧悬挂点相对高低";

constexpr int BoxMaxLength = 7;

// Picture1: the crossing span between the tension-machine-side tower (left) and the far tower,
// the far suspension point higher by h; the conductors from the left tower to the joint, the
// pulling rope from the joint on; the lowest point at the height B; the dimensions C, h, l, B and
// the traction distance a. The letters are labels of their own, placed by the window.
class SpanSketch : public QWidget {
public:
    using QWidget::QWidget;

    // Where the letters go (pixels of the sketch).
    static constexpr int Ground = 168, LeftX = 52, RightX = 552, LeftTop = 58, RightTop = 28, Lowest = 122;
    static constexpr int JointX = 210;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        drawSketchFrame(p, *this);
        p.setBrush(Qt::NoBrush);
        // The ground and the two towers.
        p.setPen(QPen(QColor(120, 90, 60), 2));
        p.drawLine(QPointF(14, Ground), QPointF(width() - 14, Ground));
        p.setPen(QPen(QColor(70, 70, 70), 2));
        tower(p, LeftX, LeftTop);
        tower(p, RightX, RightTop);
        // The sagging line through the lowest point: a parabola through both suspension points.
        const double x0 = LeftX, y0 = LeftTop, x1 = RightX, y1 = RightTop;
        // The lowest point's abscissa from the two heights above it.
        const double d0 = std::sqrt(Lowest - y0), d1 = std::sqrt(Lowest - y1);
        const double xm = x0 + (x1 - x0) * d0 / (d0 + d1);
        const double k = (Lowest - y0) / ((xm - x0) * (xm - x0));
        const auto at = [&](double x) { return Lowest - k * (x - xm) * (x - xm); };
        QPainterPath conductors, rope;
        conductors.moveTo(x0, y0);
        for (double x = x0; x <= JointX; x += 2) conductors.lineTo(x, at(x));
        rope.moveTo(JointX, at(JointX));
        for (double x = JointX; x <= x1; x += 2) rope.lineTo(x, at(x));
        rope.lineTo(x1, y1);
        p.setPen(QPen(QColor(200, 40, 40), 3));
        p.drawPath(conductors);
        p.setPen(QPen(QColor(40, 40, 40), 1.4, Qt::DashLine));
        p.drawPath(rope);
        // The joint.
        p.setPen(QPen(QColor(40, 40, 40), 1));
        p.setBrush(QColor(40, 40, 40));
        p.drawEllipse(QPointF(JointX, at(JointX)), 3, 3);
        p.setBrush(Qt::NoBrush);

        // The dimensions.
        p.setPen(QPen(QColor(0, 0, 160), 1));
        p.setBrush(QColor(0, 0, 160));
        const double cX = LeftX - 26;
        drawDimensionArrows(p, QPointF(cX, LeftTop), QPointF(cX, Ground));  // C
        const double hX = RightX + 26;
        p.drawLine(QPointF(LeftX + 12, LeftTop), QPointF(hX + 6, LeftTop));
        drawDimensionArrows(p, QPointF(hX, RightTop), QPointF(hX, LeftTop));  // h
        drawDimensionArrows(p, QPointF(xm, Lowest), QPointF(xm, Ground));  // B
        const double lY = Ground + 18;
        drawDimensionArrows(p, QPointF(LeftX, lY), QPointF(RightX, lY));  // l
        const double aY = 14;
        drawDimensionArrows(p, QPointF(LeftX, aY), QPointF(JointX, aY));  // a
        p.setPen(QPen(QColor(0, 0, 160), 1, Qt::DotLine));
        p.drawLine(QPointF(JointX, aY), QPointF(JointX, at(JointX)));
        p.drawLine(QPointF(LeftX, aY - 4), QPointF(LeftX, LeftTop));
        p.drawLine(QPointF(RightX, RightTop), QPointF(hX + 6, RightTop));
        p.drawLine(QPointF(LeftX, Ground), QPointF(LeftX, lY + 4));
        p.drawLine(QPointF(RightX, Ground), QPointF(RightX, lY + 4));
    }

private:
    static void tower(QPainter& p, double x, double top) {
        p.drawLine(QPointF(x - 12, Ground), QPointF(x, top));
        p.drawLine(QPointF(x + 12, Ground), QPointF(x, top));
        p.drawLine(QPointF(x - 12, top + 6), QPointF(x + 12, top + 6));
        for (double y = top + 26; y < Ground - 8; y += 24) {
            const double half = 12 * (y - top) / (Ground - top);
            p.drawLine(QPointF(x - half, y), QPointF(x + half, y));
        }
    }
};

// The bar of the progress dialog counts in whole metres of the span (at most a thousand
// million of them).
int barMaximum(double L) { return static_cast<int>(std::clamp(std::llround(L), 1LL, 1'000'000'000LL)); }
int barValue(double a, double L) { return static_cast<int>(std::llround(a / L * barMaximum(L))); }

}  // namespace

ConstantSagWindow::ConstantSagWindow(AppState& state, MainWindowLink& main)
    : CalcWindow(state, main, [] {
          WindowSpec s = tracedWindowSpec("FormJ9", "大跨越档恒弛度张力放线计算", HelpContextId);
          // A calculation begins with an empty list and saving disabled: a stopped or failed run
          // never leaves an earlier run's rows savable.
          s.clearBeforeCalculation = true;
          return s;
      }()) {}

ConstantSagWindow::~ConstantSagWindow() = default;

InputBox* ConstantSagWindow::box(const char* name) const { return findChild<InputBox*>(QString::fromUtf8(name)); }

// ---- set-up -----------------------------------------------------------------------------------

void ConstantSagWindow::setupOwn() {
    placeCommands(9420, 120);

    // ---- the sketch, across the top ------------------------------------------------------------
    auto* sketch = new SpanSketch(this);
    sketch->setObjectName("Picture1");
    place(sketch, 120, 120, 9180, 3120);
    const auto letter = [&](const QString& name, const QString& text, int x, int y, bool symbol = true) {
        QLabel* l = symbol ? addSketchLabel(name, text) : addLabel(text, name);
        l->setParent(sketch);
        l->adjustSize();
        l->move(x - l->width() / 2, y - l->height() / 2);
        return l;
    };
    using S = SpanSketch;
    QLabel* labelC = letter("Label_c", "C", S::LeftX - 38, (S::LeftTop + S::Ground) / 2);
    QLabel* labelH = letter("Label_H", "h", S::RightX + 38, (S::RightTop + S::LeftTop) / 2);
    QLabel* labelL = letter("Label_L", "l", (S::LeftX + S::RightX) / 2, S::Ground + 30);
    QLabel* labelB = letter("Label_b", "B", 0, 0);
    letter("Label_a", "a", (S::LeftX + S::JointX) / 2, 24);
    letter("Label张力机侧", "张力机侧", S::LeftX + 46, S::Ground + 30, false);
    // B stands beside its dimension at the lowest point (the sketch puts that point at a fixed
    // place: between the towers, nearer the higher one's side by the heights).
    {
        const double d0 = std::sqrt(double(S::Lowest - S::LeftTop)), d1 = std::sqrt(double(S::Lowest - S::RightTop));
        const double xm = S::LeftX + (S::RightX - S::LeftX) * d0 / (d0 + d1);
        labelB->move(static_cast<int>(xm) + 6, (S::Lowest + S::Ground) / 2 - labelB->height() / 2);
    }

    // ---- the inputs ------------------------------------------------------------------------------
    const int captionLeft = 120, captionWidth = 3100, boxLeft = 3260, boxWidth = 1240, rowStep = 435;
    int top = 3420;
    const auto caption = [&](const QString& text, const QString& name) {
        place(addLabel(text, name), captionLeft, top + 45, captionWidth, 300);
    };
    caption("导线根数:", "Label导线根数");
    comboN_ = addChoiceList("Combo_n导线", {"1", "2", "3", "4"}, [this] { Combo_n导线_Click(); });
    place(comboN_, boxLeft, top, boxWidth, 330);
    top += rowStep;
    for (const InputDef& d : Upper) {
        caption(d.caption, QString("Label") + d.name);
        place(addInput(d.name, BoxMaxLength), boxLeft, top, boxWidth, 330);
        top += rowStep;
    }
    caption("张力机侧悬挂点较:", "Label放线高低");
    options_ = addOptions("Option_放线高低", {cs::SideLow, cs::SideHigh},
                          [this](int index) { Option_放线高低_Click(index); });
    place(options_->button(1), boxLeft, top, 600, 330);
    place(options_->button(2), boxLeft + 640, top, 600, 330);
    top += rowStep;
    for (const InputDef& d : Lower) {
        caption(d.caption, QString("Label") + d.name);
        place(addInput(d.name, BoxMaxLength), boxLeft, top, boxWidth, 330);
        top += rowStep;
    }
    bindSketchLabels(box("Text_c"), {labelC});
    bindSketchLabels(box("Text_h"), {labelH});
    bindSketchLabels(box("Text_L"), {labelL});
    bindSketchLabels(box("Text_b"), {labelB});

    // ---- the results -------------------------------------------------------------------------------
    list1_ = newResultList(this, "List1");
    place(list1_, 4700, 3420, 4600, 4500);
}

// ---- handlers ---------------------------------------------------------------------------------

void ConstantSagWindow::Combo_n导线_Click() {
    // Clear has run (the list's click handling).
    ConductorCount = static_cast<int>(common::LeadingNumber(s8(comboN_->chosenText())));
}

void ConstantSagWindow::Option_放线高低_Click(int index) {
    // Clear has run (the options' click handling).
    SideCaption = options_->button(index)->text();
}

void ConstantSagWindow::clearOwn() {
    if (list1_) clearListColumns(list1_);
}

void ConstantSagWindow::addColumns() {
    setListColumns(list1_, {cs::DistanceHeading, cs::TensionHeading}, {cs::DistanceWidthTwips, cs::TensionWidthTwips});
}

// ---- the calculation --------------------------------------------------------------------------

bool ConstantSagWindow::validate() {
    cs::Inputs in;
    in.n = ConductorCount;
    in.w1 = box("Text_w1")->value();
    in.w = box("Text_w")->value();
    in.C = box("Text_c")->value();
    in.hGiven = box("Text_h")->holdsNumber();
    in.h = box("Text_h")->value();
    in.side = s8(SideCaption);
    in.L = box("Text_L")->value();
    in.B = box("Text_b")->value();
    if (const std::optional<CalcFailure> f = cs::Check(in)) {
        showFailure(*f);
        return false;
    }
    inputs_ = in;
    return true;
}

void ConstantSagWindow::compute() {
    const double L = inputs_.L;
    // The dialog goes and the window comes back however the run ends (a fault included, before
    // its message).
    ProgressRun progress(state_, this, barMaximum(L));
    addColumns();
    cs::Hooks hooks;
    hooks.poll = [&] { return progress.poll(); };
    hooks.progress = [&](double a) { return progress.advance(barValue(a, L)); };
    hooks.row = [&](const cs::Row& r) {
        for (const std::string& item : cs::TraceItems(r)) AppendDebug(q(item));
        list1_->addTopLevelItem(new QTreeWidgetItem(QStringList{q(cs::DistanceText(r)), q(cs::TensionText(r))}));
    };
    // Stopped: the rows so far stay, nothing is said, the trace stays in Text_Debug.
    if (!cs::Run(inputs_, hooks)) throw CalcStop{};
}

// ---- the record -------------------------------------------------------------------------------

void ConstantSagWindow::writeFields(db::Recordset& rs) {
    putText(rs, CountField, comboN_->chosenText());
    for (const InputDef& d : Upper) putText(rs, d.field, box(d.name)->text());
    putText(rs, SideField, SideCaption);
    for (const InputDef& d : Lower) putText(rs, d.field, box(d.name)->text());
    const int rows = list1_->topLevelItemCount();
    for (int i = 1; i <= cs::RecordPairs; ++i) {
        const QString distance = q(cs::DistanceField(i)), tension = q(cs::TensionField(i));
        if (i <= rows) {
            const QTreeWidgetItem* row = list1_->topLevelItem(i - 1);
            putText(rs, distance, row->text(0));
            putText(rs, tension, row->text(1));
        } else {
            putNull(rs, distance);
            putNull(rs, tension);
        }
    }
}

void ConstantSagWindow::prefill(db::Recordset& rs) {
    tryStep([&] { comboN_->choose(fieldText(rs, CountField)); });
    for (const InputDef& d : Upper) tryStep([&] { box(d.name)->setText(fieldText(rs, d.field)); });
    tryStep([&] {
        // A stored text that is neither caption counts as no choice.
        const QString stored = fieldText(rs, SideField);
        SideCaption.clear();
        if (stored == cs::SideLow)
            options_->choose(1);
        else if (stored == cs::SideHigh)
            options_->choose(2);
    });
    for (const InputDef& d : Lower) tryStep([&] { box(d.name)->setText(fieldText(rs, d.field)); });
    // Every control filled above emptied the list: its columns and rows come last.
    tryStep([&] { addColumns(); });
    for (int i = 1; i <= cs::RecordPairs; ++i)
        tryStep([&] {
            const db::Value distance = rs.value(cs::DistanceField(i));
            if (distance.isNull()) return;
            auto* row = new QTreeWidgetItem(list1_);
            row->setText(0, q(distance.toText()));
            row->setText(1, fieldText(rs, q(cs::TensionField(i))));
        });
}

void registerConstantSagWindow() { registerCalcWindow("FormJ9", calcWindowFactory<ConstantSagWindow>()); }

}  // namespace kesta::calc::j
