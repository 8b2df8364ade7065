/*
 * Builds the form for the ring calculation, runs it and moves its texts to and from the record.
 * One table of inputs drives the layout, the loading and the field names for saving, so the three
 * stay in step. validate and compute each read the boxes afresh through inputs(), and compute
 * fills the ring list, the two force boxes and the trace. Its last step decides saveable_, which
 * Cmd计算_Click then uses to withhold saving. The list has three columns after a calculation but two
 * after loading a record, and writeFields relies on the three.
 */
#include "calc/g/retaining_rings_window.h"

#include <QPainter>
#include <QTreeWidget>
#include <cmath>

#include "calc/framework/list_columns.h"
#include "calc/framework/qt_text.h"
#include "calc/g/g_windows_pit_support.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::g {

namespace rr = retaining_rings;

namespace {

const QColor Black(0, 0, 0);
const QColor Red(255, 0, 0);

// The inputs in tab order (the coefficient list after t), with their captions and fields.
struct InputDef {
    const char* name;
    const char* caption;
    const char* field;
};
// Plain Inputs means this table, while the numbers for the calculation are rr::Inputs. The name
// doubles as the object name by which box() finds the control, so it must match the names used in
// inputs() and WriterOrder.
const InputDef Inputs[] = {
    {"Text_h", "基础坑深度 H(m):", "基础坑深度 H(m)"},
    {"Text_r", "基础半径 R(m):", "基础半径 R(m)"},
    {"Text_γ", "土容重 γ(kN/m3):", "土容重 γ(kN/m3)"},
    {"Text_R1", "波纹板圆弧半径 r(cm):", "波纹板圆弧半径 r(cm)"},
    {"Text_T", "波纹板板材壁厚 t(cm):", "波纹板板材壁厚 t(cm)"},
    {"Combo_k0", "静止土压系数 k:", "静止土压系数 k"},
    {"Text_I撑", "撑圈截面惯性矩 I(cm4):", "撑圈截面惯性矩 I(cm4)"},
    {"Text_A撑", "撑圈截面积 A(cm2):", "撑圈截面积 A(cm2)"},
    {"Text_σ撑极限", "钢撑圈许用强度(kN/cm2):", "钢撑圈许用强度(kN/cm2)"},
    {"Text_σ板极限", "波纹板许用强度(kN/cm2):", "波纹板许用强度(kN/cm2)"},
};
// The fields of the inputs in writer order (field 5 is the coefficient's).
const char* const WriterOrder[] = {"Combo_k0", "Text_h",   "Text_r", "Text_γ",       "Text_A撑",
                                   "Text_I撑", "Text_R1",  "Text_T", "Text_σ撑极限", "Text_σ板极限"};
const char* const ForceField = "钢撑圈承受的最大压力 P(kN)";
const char* const AllowedField = "钢撑圈最大许用压力 Pmax(kN)";

QString ringField(int i) { return QStringLiteral("钢撑圈 %1").arg(i); }

// An unknown name falls back to the first entry instead of failing, so a name in WriterOrder that
// is missing from the table would be written to the field of Text_h.
const InputDef& def(const QString& name) {
    for (const InputDef& d : Inputs)
        if (name == d.name) return d;
    return Inputs[0];
}

// Picture1: the pit in plan with its lining, and a piece of the corrugated plate in section with
// its arc radius r, the ring spacing L and the axes x, y.
class LiningSketch : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        drawSketchFrame(p, *this);
        p.setBrush(Qt::NoBrush);
        // The pit in plan: the plate ring and the steel ring inside it, the radius R.
        const QPointF centre(78, 104);
        p.setPen(QPen(QColor(200, 170, 120), 6));
        p.drawEllipse(centre, 60, 60);
        p.setPen(QPen(QColor(70, 70, 70), 3));
        p.drawEllipse(centre, 53, 53);
        p.setPen(QPen(QColor(90, 90, 90), 1));
        // The plate ring has radius 60 and a pen 6 wide, so its inner edge lies at 60 - 3 = 57,
        // where the line for R ends.
        p.drawLine(centre, centre + QPointF(57, 0));
        p.drawEllipse(centre, 2, 2);
        // The plate in section: the corrugation as arcs along y, the rings as bars at spacing L.
        const double x0 = 200, top = 30, pitch = 32;
        p.setPen(QPen(QColor(150, 110, 60), 2));
        for (int k = 0; k < 5; ++k) {
            const QRectF arc(x0 - 8, top + k * pitch, 16, pitch);
            // Qt counts arc angles in sixteenths of a degree, anticlockwise. Even k starts at -90
            // and draws the right half, odd k starts at 90 and draws the left half, which joins
            // the arcs into one wave.
            p.drawArc(arc, (k % 2 ? 90 : -90) * 16, 180 * 16);
        }
        p.setPen(QPen(QColor(70, 70, 70), 1));
        p.setBrush(QColor(90, 90, 90));
        p.drawRect(QRectF(x0 + 10, top + pitch - 3, 14, 6));
        p.drawRect(QRectF(x0 + 10, top + 3 * pitch - 3, 14, 6));
        p.setBrush(Qt::NoBrush);
        // L between the two rings, the axes at the foot.
        p.drawLine(QPointF(x0 + 40, top + pitch), QPointF(x0 + 40, top + 3 * pitch));
        p.drawLine(QPointF(x0 + 26, top + pitch), QPointF(x0 + 44, top + pitch));
        p.drawLine(QPointF(x0 + 26, top + 3 * pitch), QPointF(x0 + 44, top + 3 * pitch));
        p.drawLine(QPointF(x0 - 40, 196), QPointF(x0 + 30, 196));
        p.drawLine(QPointF(x0 - 40, 196), QPointF(x0 - 40, 176));
    }
};

}  // namespace

RetainingRingWindow::RetainingRingWindow(AppState& state, MainWindowLink& main)
    : CalcWindow(state, main, tracedWindowSpec("FormG1", "圆形深基础坑波纹挡土板计算", 520)) {}

// Finds the text inputs only; the coefficient is a combo box kept in k0Box_, so callers treat
// Combo_k0 separately before they dereference the result.
InputBox* RetainingRingWindow::box(const QString& name) const { return findChild<InputBox*>(name); }

void RetainingRingWindow::setupOwn() {
    placeCommands(9450, 150);

    int y = 12;
    for (const InputDef& d : Inputs) {
        QLabel* caption = addLabel(d.caption, QString("Label") + d.name);
        placePixels(caption, 12, y + 3, 170, 20);
        if (QString(d.name) == "Combo_k0") {
            // The coefficient is read from the list's text when the calculation runs.
            k0Box_ = addNumberList(d.name, {"0.5 松散土", "0.39 软岩", "0.16 普通岩石"});
            placePixels(k0Box_, 184, y, 118, 24);
        } else {
            InputBox* b = addInput(d.name, 8);
            placePixels(b, 184, y, 90, 24);
        }
        y += 30;
    }

    // Ten rows of 30 pixels starting at 12 leave y at 312; the extra 10 sets the results apart,
    // with the first at 322 and the second at 352. Another table entry moves both down.
    y += 10;
    QLabel* pCaption = addLabel("钢撑圈承受的最大压力 P(kN):", "LabelText_p");
    force_ = addResult("Text_p");
    placePixels(pCaption, 12, y + 3, 180, 20);
    placePixels(force_, 194, y, 80, 24);
    y += 30;
    QLabel* maxCaption = addLabel("钢撑圈最大许用压力 Pmax(kN):", "LabelLabel_MaxP");
    allowed_ = addResultLabel("Label_MaxP");
    allowed_->setFrameShape(QFrame::Panel);
    allowed_->setFrameShadow(QFrame::Sunken);
    placePixels(maxCaption, 12, y + 3, 180, 20);
    placePixels(allowed_, 194, y, 80, 24);

    auto* sketch = new LiningSketch(this);
    sketch->setObjectName("Picture1");
    placePixels(sketch, 312, 12, 312, 210);
    const auto label = [&](const QString& name, const QString& text, int x, int lineY, bool letter) {
        QLabel* l = letter ? addSketchLabel(name, text) : addLabel(text, name);
        // The label becomes a child of the sketch before it is moved, so that x and lineY count
        // from the corner of the sketch and not of the window.
        l->setParent(sketch);
        l->adjustSize();
        l->move(x, lineY);
        return l;
    };
    QLabel* R = label("Label_r", "R", 104, 84, true);
    QLabel* r = label("Label_r1", "r", 182, 52, true);
    label("Label_L", "L", 246, 82, true);
    label("Label_x", "x", 236, 184, true);
    label("Label_y", "y", 150, 160, true);
    label("Label波纹板", "波纹挡土板", 18, 178, false);
    label("Label钢撑圈", "钢撑圈", 228, 36, false);
    bindSketchLabels(box("Text_r"), {R});
    bindSketchLabels(box("Text_R1"), {r});

    list_ = new QTreeWidget(this);
    list_->setObjectName("List1");
    list_->setRootIsDecorated(false);
    list_->setColumnCount(0);
    list_->setHeaderHidden(false);
    // Keeps the result list out of the tab order, which then runs through the inputs.
    list_->setFocusPolicy(Qt::NoFocus);
    placePixels(list_, 312, 232, 312, 250);
}

void RetainingRingWindow::clearOwn() {
    // The list is null until setupOwn has created it, so a clear before that has nothing to do.
    if (!list_) return;
    list_->clear();
    list_->setColumnCount(0);
    list_->setHeaderLabels({});
}

rr::Inputs RetainingRingWindow::inputs() const {
    // The numbers of the texts as they stand (a text beyond the double range fails here).
    const auto v = [this](const char* name) { return common::LeadingNumber(s8(box(name)->text())); };
    rr::Inputs in;
    // The list entries carry a description after the number; "0.39 软岩" yields 0.39.
    in.k0 = common::LeadingNumber(s8(k0Box_->currentText()));
    // The names and the symbols cross over: Text_r holds the pit radius R in metres, while Text_R1
    // holds the plate's arc radius r in centimetres.
    in.H = v("Text_h"), in.R = v("Text_r"), in.γ = v("Text_γ"), in.A撑 = v("Text_A撑"), in.I撑 = v("Text_I撑");
    in.r = v("Text_R1"), in.t = v("Text_T"), in.σ撑极限 = v("Text_σ撑极限"), in.σ板极限 = v("Text_σ板极限");
    return in;
}

bool RetainingRingWindow::validate() {
    if (const auto failure = rr::Check(inputs())) {
        showFailure(*failure);
        return false;
    }
    return true;
}

void RetainingRingWindow::Cmd计算_Click() {
    // Cleared before each run, because a calculation that stops early never reaches the line in
    // compute that sets it, and the result of the run before would otherwise still permit saving.
    saveable_ = false;
    CalcWindow::Cmd计算_Click();
    if (!saveable_) enableSave(false);
}

void RetainingRingWindow::compute() {
    std::vector<std::string> trace;
    // Moves the collected items to the trace box, an empty one as a line break, and empties the
    // vector so that nothing is shown twice. Every way out of the try block below leads to one
    // flush.
    const auto flush = [&] {
        for (const std::string& item : trace) {
            if (item.empty())
                AppendLineBreak();
            else
                AppendDebug(q(item));
        }
        trace.clear();
    };
    setListColumns(list_, {"序号", "撑圈对地距离(m)", "撑圈间距(m)"}, {600, 2000, 2000});
    rr::Result r;
    try {
        r = rr::Compute(inputs(), trace);
    } catch (const rr::NoSpacing& stop) {
        // The trace so far stays in the trace box and leads the next calculation's.
        flush();
        // The computation knows nothing of the window, so its own exception is turned here into
        // the CalcStop that carries the title and text as Qt strings.
        throw CalcStop{q(stop.failure.message), q(stop.failure.title), Style::Plain, nullptr};
    } catch (...) {
        // An arithmetic failure passes through unchanged, but the steps before it are shown first.
        flush();
        throw;
    }
    int n = 0;
    for (const rr::Ring& ring : r.rings) {
        auto* row = new QTreeWidgetItem(list_);
        row->setText(0, QString::number(++n));
        row->setText(1, q(common::FormatPattern(ring.depth, "0.0")));
        row->setText(2, q(common::FormatPattern(ring.spacing, "0.0")));
    }
    // Thirty rings that reach the surface bring this message alone and may still be saved; if they
    // fall short, the second message follows with the height left over.
    if (r.tooManyRings) showMessage(this, " 撑圈个数超过 30 个 ", "检验", Style::Plain);
    if (r.unlined > 0)
        showMessage(this,
                    " 第 30 个撑圈以上还有 " + q(common::FormatPattern(r.unlined, "0.00")) +
                        "m 坑壁未设撑圈,不能保存,请修改计算参数 ",
                    "检验", Style::Plain);
    force_->setText(q(common::FormatPattern(r.P, "0.0")));
    allowed_->setText(q(common::FormatPattern(r.Pmax, "0.0")));
    // The unrounded forces are compared, so P = 50.04 against Pmax = 50.01 turns red although both
    // boxes read 50.0. Black is set explicitly to undo the red of an earlier run.
    const bool over = r.P > r.Pmax;
    setBoxTextColour(force_, over ? Red : Black);
    flush();
    // A ring force above the allowable one fails, and so does a pit that 30 rings do not line
    // up to the ground surface; 30 rings that reach it are a design like any other.
    saveable_ = !over && !(r.unlined > 0);
}

void RetainingRingWindow::prefill(db::Recordset& rs) {
    tryStep([&] { k0Box_->setEditText(fieldText(rs, "静止土压系数 k")); });
    for (const InputDef& d : Inputs)
        if (QString(d.name) != "Combo_k0") tryStep([&] { box(d.name)->setText(fieldText(rs, d.field)); });
    tryStep([&] { force_->setText(fieldText(rs, ForceField)); });
    tryStep([&] { allowed_->setText(fieldText(rs, AllowedField)); });
    tryStep([&] {
        // A saved ring is one finished text with depth and spacing together, so it goes into a
        // single column beside the number instead of the two that compute uses.
        setListColumns(list_, {"序号", "撑圈对地距离及间距"}, {600, 4000});
        for (int i = 1; i <= rr::MaxRings; ++i) {
            const db::Value v = rs.value(s8(ringField(i)));
            // The row number comes from the field and not from a count of rows, so an empty field
            // leaves a gap and the later rings keep their numbers.
            if (v.isNull()) continue;
            auto* row = new QTreeWidgetItem(list_);
            row->setText(0, QString::number(i));
            row->setText(1, q(v.toText()));
        }
    });
}

// Saves the texts as displayed, so depths and spacings go into the record with one decimal. The
// ring rows must come from compute, which puts the depth in column 1 and the spacing in column 2.
void RetainingRingWindow::writeFields(db::Recordset& rs) {
    for (const char* name : WriterOrder)
        putText(rs, def(name).field, QString(name) == "Combo_k0" ? k0Box_->currentText() : box(name)->text());
    putText(rs, ForceField, force_->text());
    putText(rs, AllowedField, allowed_->text());
    const int rows = list_->topLevelItemCount();
    for (int i = 1; i <= rr::MaxRings; ++i) {
        if (i <= rows) {
            const QTreeWidgetItem* row = list_->topLevelItem(i - 1);
            putText(rs, ringField(i), "深" + row->text(1) + "m 间距" + row->text(2) + "m");
        } else {
            // Unused ring fields are set to null, so that a record that held 12 rings and now gets
            // 9 does not keep rings 10 to 12.
            putNull(rs, ringField(i));
        }
    }
}

void registerRetainingRingWindow() { registerCalcWindow("FormG1", calcWindowFactory<RetainingRingWindow>()); }

}  // namespace kesta::calc::g
