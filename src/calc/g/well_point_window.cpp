/*
 * Gathers the inputs of the well-point calculation, shows the sketch that fits the chosen layer
 * and displays and stores the results. Two choices steer the window: the soil sets mu_ and decides
 * whether K is typed or fixed, the layer decides whether D is needed. validate and compute each
 * read the inputs afresh through inputsOf and leave the arithmetic to well_point. Storing and
 * prefilling follow the same two choices, so the choices have to be restored before the fields
 * that depend on them.
 */
#include "calc/g/well_point_window.h"

#include <QPainter>
#include <QPainterPath>

#include "calc/framework/qt_text.h"
#include "calc/g/g_windows_well_point.h"
#include "calc/g/well_point_dewatering.h"
#include "platform/numbers/number_text.h"
#include "session/app_state.h"

namespace kesta::calc::g {

namespace wp = well_point;

namespace {

// A section of the pit between two well points: the header pipe at the top of each, the filter
// at its foot, the groundwater table, the lowered water curve below the pit bottom and the
// impermeable layer; the confined sketch adds an impermeable layer above the groundwater.
class DewateringSketch : public QWidget {
public:
    DewateringSketch(QWidget* parent, bool confined) : QWidget(parent), confined_(confined) {}

protected:
    // Uses fixed pixels for the 320 by 256 area given in setupOwn, where the symbol labels are
    // placed in the same coordinates.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        drawSketchFrame(p, *this);
        const QPen line(QColor(60, 60, 60), 2);
        const QPen thin(QColor(90, 90, 90), 1);
        const QPen water(QColor(0, 90, 200), 1, Qt::DashLine);
        const QPen lowered(QColor(0, 90, 200), 1.5);
        // Heights in pixels from the top edge, so a larger value lies deeper.
        const double ground = 40, table = 74, bottom = 120, floor = 228;
        // The impermeable layer below, hatched; the confined sketch's upper one too.
        const auto layer = [&](double y, double h) {
            // Leaves the thin pen and the filling brush set, which is why the pit outline below
            // sets its own pen and removes the brush.
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(215, 205, 185));
            p.drawRect(QRectF(1, y, width() - 2, h));
            p.setPen(thin);
            for (double x = 4; x < width() - 2; x += 10) p.drawLine(QPointF(x, y + h), QPointF(x + 8, y));
        };
        layer(floor, 16);
        // Covers 60 to 70, just above the groundwater table at 74.
        if (confined_) layer(table - 14, 10);
        // The ground and the pit.
        p.setPen(line);
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({QPointF(1, ground), QPointF(100, ground), QPointF(112, bottom),
                                  QPointF(208, bottom), QPointF(220, ground), QPointF(width() - 1, ground)}));
        // The groundwater table and the lowered water between the well points.
        p.setPen(water);
        p.drawLine(QPointF(1, table), QPointF(width() - 1, table));
        QPainterPath curve;
        curve.moveTo(40, 186);
        // The curve does not reach its control point: its crest is at 186/4 + 96/2 + 186/4 = 141.
        // That lies 21 pixels below the pit bottom, and the Δh line ends at the same level.
        curve.quadTo(160, 96, 280, 186);
        p.setPen(lowered);
        p.drawPath(curve);
        // The well points from the header pipe to their filters.
        for (double x : {40.0, 280.0}) {
            p.setPen(line);
            p.drawLine(QPointF(x, 52), QPointF(x, 170));
            // The thick stroke from 170 to 192 is the filter; the lowered water meets it at 186.
            p.setPen(QPen(QColor(60, 60, 60), 5));
            p.drawLine(QPointF(x, 170), QPointF(x, 192));
            p.setPen(thin);
            p.setBrush(QColor(255, 255, 255));
            p.drawEllipse(QPointF(x, 52), 4, 4);
            p.setBrush(Qt::NoBrush);
        }
        // Dimension lines.
        p.setPen(thin);
        p.drawLine(QPointF(160, table), QPointF(160, bottom));  // h1
        p.drawLine(QPointF(30, 52), QPointF(30, table));        // h2
        p.drawLine(QPointF(40, 204), QPointF(160, 204));        // L1
        p.drawLine(QPointF(196, bottom), QPointF(196, 141));    // Δh
        p.drawLine(QPointF(302, table), QPointF(302, floor));   // G
        // Runs from the header pipe at 52 to the foot of the filter at 192, so the depth includes
        // the filter.
        p.drawLine(QPointF(14, 52), QPointF(14, 192));          // H
        if (confined_) p.drawLine(QPointF(250, 150), QPointF(250, floor));  // D
    }

private:
    bool confined_;
};

// These two must stay equal to the clay names in wp::Soils. clay() compares texts, while the
// calculation asks isClay(), and both have to agree on which soils have a fixed K.
const char* const ClayWithSilt = "粉质粘土";
const char* const Clay = "粘土";

}  // namespace

WellPointWindow::WellPointWindow(AppState& state, MainWindowLink& main)
    : CalcWindow(state, main, tracedWindowSpec("FormG10", "轻型井点法抽水计算", 580)) {}

bool WellPointWindow::clay() const { return soil_ == ClayWithSilt || soil_ == Clay; }

// Builds the choices, inputs, results and both sketches. The object names given here matter:
// captions are looked up by them further down, and the input names serve as keys throughout the
// class.
void WellPointWindow::setupOwn() {
    const auto at = placePixels;

    // The soil and the layer above the groundwater.
    at(addLabel("土的种类:", "Label土类"), 8, 10, 190, 20);
    QStringList soils;
    for (const wp::Soil& s : wp::Soils) soils << QString::fromUtf8(s.name);
    // Filled from wp::Soils, so the list offers exactly the names that soilOf can find.
    soils_ = addChoiceList("Combo_土类", soils, [this] { Combo_土类_Click(); });
    at(soils_, 200, 8, 110, 24);
    at(addLabel("地下水上部有无不透水层:", "Label不透水层"), 8, 40, 190, 20);
    layers_ = addOptions("Option_不透水层", {wp::Confined, wp::Unconfined}, [this](int i) { Option_不透水层_Click(i); });
    for (int i = 1; i <= 2; ++i) {
        // Button ids start at 1 and object names at 0: button 1, named "Option_不透水层(0)", is the
        // confined case and button 2 the unconfined one.
        layers_->button(i)->setObjectName(QStringLiteral("Option_不透水层(%1)").arg(i - 1));
        at(layers_->button(i), 200 + (i - 1) * 56, 38, layers_->button(i)->sizeHint().width(), 22);
    }

    // The thirteen numbers, in tab order, in two columns.
    const struct {
        const char* name;
        const char* caption;
        int column, row;
    } inputs[] = {
        {"Text_h1", "地下水位至基坑底距离 h1(m):", 0, 0},   {"Text_h2", "地下水位至集水总管距离 h2(m):", 0, 1},
        {"Text_L1", "井点管至基坑中心距离 L1(m):", 0, 2},   {"Text_Δh", "已降水位至坑底安全距离 Δh(m):", 0, 3},
        {"Text_K", "土的渗透系数 K(m/天):", 0, 4},          {"Text_b", "基坑长度 B(m):", 0, 5},
        {"Text_r", "滤管半径 r(m):", 0, 6},                 {"Text_T", "抽水时间(天):", 0, 7},
        {"Text_g", "地下水下不透水层深度 G(m):", 1, 0},     {"Text_c", "基坑宽度 C(m):", 1, 1},
        {"Text_L", "滤管长度 L(m):", 1, 2},                 {"Text_a", "总抽水高度 A(m):", 1, 3},
        {"Text_d", "承压含水层厚度 D(m):", 1, 4},
    };
    for (const auto& in : inputs) {
        InputBox* b = addInput(in.name, 8);
        boxes_[in.name] = b;
        // Cuts off "Text_", so "Text_Δh" becomes "Δh" and its caption "LabelΔh". The caption of K
        // becomes "Labelk", which is not the "Label_k" that shows the accepted range.
        const QString symbol = QString(in.name).mid(5);
        const QString captionName = symbol == "K" ? "Labelk" : symbol == "d" ? "Labeld" : "Label" + symbol;
        QLabel* caption = addLabel(in.caption, captionName);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        const int x = 8 + in.column * 330, y = 72 + in.row * 28;
        at(caption, x, y, 200, 22);
        at(b, x + 204, y, 64, 22);
    }
    // Kept because these two captions are hidden and shown together with their boxes.
    KCaption_ = findChild<QLabel*>("Labelk");
    DCaption_ = findChild<QLabel*>("Labeld");
    KRange_ = addLabel("", "Label_k");
    // Stands right of the K box: x = 8 + 204 + 68 = 280, on row 4 of the left column, where the
    // table above puts K.
    at(KRange_, 8 + 204 + 68, 72 + 4 * 28 + 2, 70, 20);
    // Keeps K_ in step with the typed text. Clearing the box fires this too, which matters when a
    // clay is chosen.
    connect(box("Text_K"), &QLineEdit::textChanged, this, [this] { K_ = box("Text_K")->shownValue(); });

    // The results.
    const struct {
        // Holds the address of the member, so the loop can store each new box in it.
        QLineEdit** box;
        const char* name;
        const char* caption;
    } results[] = {
        {&H_, "Text_h", "井点埋置深度 H(m):"},
        {&Q_, "Text_q", "基坑总涌水量 Q(m3/天):"},
        {&n_, "Text_n", "井点数 n:"},
        {&Pelectric_, "Text_P电", "电动抽水机功率 P电(千瓦):"},
        {&Pcombustion_, "Text_P燃", "内燃抽水机功率 P燃(千瓦):"},
    };
    for (int i = 0; i < 5; ++i) {
        *results[i].box = addResult(results[i].name);
        QLabel* caption = addLabel(results[i].caption, "Label" + QString(results[i].name).mid(5) + "结果");
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        at(caption, 8, 312 + i * 30, 200, 22);
        at(*results[i].box, 212, 312 + i * 30, 80, 22);
    }

    // The two sketches at one place, with their symbol labels (index 0 in Picture1, 1 in Picture2).
    unconfined_ = new DewateringSketch(this, false);
    unconfined_->setObjectName("Picture1");
    confined_ = new DewateringSketch(this, true);
    confined_->setObjectName("Picture2");
    const struct {
        const char* symbol;
        const char* text;
        const char* input;
        int x, y;
    } symbols[] = {{"h1", "h1", "Text_h1", 164, 88},  {"h2", "h2", "Text_h2", 16, 56}, {"L1", "L1", "Text_L1", 92, 206},
                   {"Δh", "Δh", "Text_Δh", 200, 122}, {"g", "G", "Text_g", 286, 140},  {"L", "L", "Text_L", 46, 172},
                   {"H", "H", nullptr, 2, 110}};
    // The symbols are created once per sketch, with the sketch's index in the object name. H is a
    // result and has no input box to be bound to.
    for (int k = 0; k < 2; ++k) {
        QWidget* sketch = k == 0 ? unconfined_ : confined_;
        at(sketch, 310, 300, 320, 256);
        for (const auto& s : symbols) {
            QLabel* l = addSketchLabel(QStringLiteral("Label_%1(%2)").arg(s.symbol).arg(k), s.text);
            l->setParent(sketch);
            l->adjustSize();
            l->move(s.x, s.y);
            if (s.input) bindSketchLabels(box(s.input), {l});
        }
    }
    // Belongs to the confined sketch alone, as the other one has no aquifer thickness to show.
    QLabel* D = addSketchLabel("Label_d", "D");
    D->setParent(confined_);
    D->adjustSize();
    D->move(254, 186);
    bindSketchLabels(box("Text_d"), {D});

    placeCommands(632 * TwipsPerPixel, 8 * TwipsPerPixel);
    // The unconfined case until a choice says otherwise.
    confined_->hide();
    DCaption_->hide();
    box("Text_d")->hide();
}

// Applies the chosen soil: a sand shows the K box with its accepted range, a clay hides them and
// brings its fixed K. The box is cleared before the fixed value is assigned, because clearing
// overwrites K_ through the textChanged connection; in the reverse order the clay's K would be
// lost.
void WellPointWindow::Combo_土类_Click() {
    soil_ = soils_->chosenText();
    const bool isClay = clay();
    KCaption_->setVisible(!isClay);
    box("Text_K")->setVisible(!isClay);
    KRange_->setVisible(!isClay);
    if (isClay)
        box("Text_K")->clear();
    else
        K_ = box("Text_K")->shownValue();
    // A text that is no soil leaves mu_ and the shown range as they were.
    if (const wp::Soil* s = wp::soilOf(s8(soil_))) {
        mu_ = s->mu;
        if (s->isClay())
            K_ = s->fixedK;
        else
            KRange_->setText(QString::fromUtf8(s->range));
    }
}

// The button's text is itself the layer value, wp::Confined or wp::Unconfined. Hiding the D box
// keeps its text, so switching back shows it again; the code that checks, computes and stores
// looks at layer_ before it uses D.
void WellPointWindow::Option_不透水层_Click(int index) {
    layer_ = layers_->button(index)->text();
    const bool confined = layer_ == wp::Confined;
    unconfined_->setVisible(!confined);
    confined_->setVisible(confined);
    DCaption_->setVisible(confined);
    box("Text_d")->setVisible(confined);
}

// Button 2 is the unconfined case, matching the sketch that setupOwn leaves visible.
void WellPointWindow::setDefaults() { layers_->choose(2); }

// Soil and layer are restored first, because the lines for K and D below ask clay() and layer_
// whether there is a value to fill in.
void WellPointWindow::prefill(db::Recordset& rs) {
    tryStep([&] { soils_->choose(fieldText(rs, "土的种类")); });
    // A stored layer that is neither button's counts as not chosen.
    tryStep([&] { layers_->choose(fieldText(rs, "地下水上部有无不透水层")); });
    const auto fill = [&](const char* name, const char* field) {
        tryStep([&] { box(name)->setText(fieldText(rs, field)); });
    };
    fill("Text_h1", "地下水位至基坑底距离 h1(m)");
    fill("Text_g", "地下水下不透水层深度 G(m)");
    fill("Text_h2", "地下水位至集水总管距离 h2(m)");
    fill("Text_L1", "井点管至基坑中心距离 L1(m)");
    fill("Text_Δh", "已降水位至坑底安全距离 Δh(m)");
    // A clay is stored with Null here, and its K comes from the soil table.
    if (!clay()) fill("Text_K", "土的渗透系数 K(m/天)");
    fill("Text_b", "基坑长度 B(m)");
    fill("Text_c", "基坑宽度 C(m)");
    fill("Text_r", "滤管半径 r(m)");
    fill("Text_L", "滤管长度 L(m)");
    fill("Text_T", "抽水时间(天)");
    fill("Text_a", "总抽水高度 A(m)");
    if (layer_ == wp::Confined) fill("Text_d", "承压含水层厚度 D(m)");
    const std::pair<QLineEdit*, const char*> results[] = {
        {H_, "井点埋置深度 H(m)"},          {Q_, "基坑总涌水量 Q(m3/天)"}, {n_, "井点数 n"},
        {Pelectric_, "电动抽水机功率 P电(千瓦)"}, {Pcombustion_, "内燃抽水机功率 P燃(千瓦)"},
    };
    // Shows the stored results as texts; nothing is recalculated on opening a record.
    for (const auto& [b, field] : results) tryStep([&] { b->setText(fieldText(rs, field)); });
}

namespace {
// Collects one set of inputs from the window's state and the current texts of the boxes. As a
// function outside the class it receives the box lookup as a parameter.
wp::Inputs inputsOf(const WellPointWindow& w, const std::function<InputBox*(const char*)>& box) {
    wp::Inputs in;
    in.layer = s8(w.layer());
    in.soil = s8(w.soil());
    in.mu = w.mu();
    // Stands for a clay, whose K is fixed; for a sand the line below replaces it by the typed
    // number.
    in.K = w.K();
    // The typed coefficient of a soil that has one, read now (an overflowing text fails here).
    if (const wp::Soil* s = wp::soilOf(in.soil); s && !s->isClay()) in.K = box("Text_K")->value();
    in.h1 = box("Text_h1")->value();
    in.h2 = box("Text_h2")->value();
    in.L1 = box("Text_L1")->value();
    in.dh = box("Text_Δh")->value();
    in.G = box("Text_g")->value();
    // Read even while the box is hidden, which does no harm because D is used in the confined case
    // only.
    in.D = box("Text_d")->value();
    in.B = box("Text_b")->value();
    in.C = box("Text_c")->value();
    in.L = box("Text_L")->value();
    in.T = box("Text_T")->value();
    in.r = box("Text_r")->value();
    in.A = box("Text_a")->value();
    return in;
}
}  // namespace

// Reports the first failed check. The two checks against the computed depth cannot be made here
// and are left to compute.
bool WellPointWindow::validate() {
    const auto failure = wp::Check(inputsOf(*this, [this](const char* n) { return box(n); }));
    if (!failure) return true;
    showFailure(*failure);
    return false;
}

// Reads the inputs again and computes. Result boxes and trace are written only after wp::Compute
// has returned, so a run that fails leaves no mixture of old and new results.
void WellPointWindow::compute() {
    std::vector<std::string> trace;
    wp::Result r;
    try {
        r = wp::Compute(inputsOf(*this, [this](const char* n) { return box(n); }), trace);
    } catch (const wp::CheckFailed& failed) {
        showFailure(failed.failure);
        // The message has been shown already, so this exception carries none and just ends the
        // calculation.
        throw CalcStop{};
    }
    // The boxes show rounded values, H with one decimal and Q as a whole number, while the trace
    // gives three decimals.
    H_->setText(q(common::FormatPattern(r.H, "#####0.0")));
    Q_->setText(q(common::FormatPattern(r.Q, "#####0")));
    n_->setText(QString::number(r.n));
    Pelectric_->setText(q(common::FormatPattern(r.Pelectric, "#####0.0")));
    Pcombustion_->setText(q(common::FormatPattern(r.Pcombustion, "#####0.0")));
    for (const std::string& item : trace) AppendDebug(q(item));
    AppendLineBreak();
}

// Stores the texts as they stand in the boxes. The field names have to match those in prefill,
// which reads the same record back.
void WellPointWindow::writeFields(db::Recordset& rs) {
    putText(rs, "土的种类", soils_->chosenText());
    const auto put = [&](const char* field, const char* name) { putText(rs, field, box(name)->text()); };
    put("地下水位至基坑底距离 h1(m)", "Text_h1");
    put("地下水下不透水层深度 G(m)", "Text_g");
    put("地下水位至集水总管距离 h2(m)", "Text_h2");
    put("井点管至基坑中心距离 L1(m)", "Text_L1");
    put("已降水位至坑底安全距离 Δh(m)", "Text_Δh");
    // The K box is hidden and empty for a clay, so the field gets Null instead of an empty text.
    if (clay())
        putNull(rs, "土的渗透系数 K(m/天)");
    else
        put("土的渗透系数 K(m/天)", "Text_K");
    put("基坑长度 B(m)", "Text_b");
    put("基坑宽度 C(m)", "Text_c");
    put("滤管半径 r(m)", "Text_r");
    put("滤管长度 L(m)", "Text_L");
    put("抽水时间(天)", "Text_T");
    put("总抽水高度 A(m)", "Text_a");
    putText(rs, "地下水上部有无不透水层", layer_);
    // The hidden box may still hold a D typed earlier; Null keeps that number out of an unconfined
    // record.
    if (layer_ == wp::Confined)
        put("承压含水层厚度 D(m)", "Text_d");
    else
        putNull(rs, "承压含水层厚度 D(m)");
    // The results are stored as displayed, so a Q of 123.4 shown as 123 is also recorded as 123.
    putText(rs, "井点埋置深度 H(m)", H_->text());
    putText(rs, "基坑总涌水量 Q(m3/天)", Q_->text());
    putText(rs, "井点数 n", n_->text());
    putText(rs, "电动抽水机功率 P电(千瓦)", Pelectric_->text());
    putText(rs, "内燃抽水机功率 P燃(千瓦)", Pcombustion_->text());
}

void registerWellPointWindow() { registerCalcWindow("FormG10", calcWindowFactory<WellPointWindow>()); }

}  // namespace kesta::calc::g
