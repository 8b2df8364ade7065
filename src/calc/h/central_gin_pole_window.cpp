/*
 * Runs the gin pole check as a window of two pages, inputs and results, which lie on top of each
 * other and swap when a calculation succeeds or the user steps back. setupOwn builds the controls
 * and files them in maps by name; the choice handlers turn clicks into members such as
 * SectionShape, which also decides what is visible. validate and compute gather members and boxes
 * into one Inputs value for the calculation. One table of fields drives both reading and writing
 * the record, so what is stored are the texts on screen, not the computed numbers.
 */
#include "calc/h/central_gin_pole_window.h"

#include <QEvent>
#include <QGroupBox>
#include <QPainter>
#include <QVBoxLayout>

#include "calc/framework/qt_text.h"
#include "calc/h/central_gin_pole.h"
#include "calc/h/h_windows_central.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::h {

namespace c = central;

namespace {

// The width of 14400 twips is 960 pixels at 15 twips each: the pages take the first 792, and the
// command column starts at 796.
WindowSpec windowSpec() {
    WindowSpec s;
    s.name = "FormH1";
    s.designCaption = "中心受压抱杆强度校核计算";
    s.helpContextId = CentralGinPoleWindow::HelpContextId;
    s.widthTwips = 14400;
    s.hasTrace = true;
    return s;
}

const QColor Red(255, 0, 0);
const QColor Black(0, 0, 0);

// The record is written from the displayed text, so this rounding also limits what is stored:
// 68.4375 is shown and kept with one decimal.
QString fmt(double v) { return q(common::FormatPattern(v, "0.0")); }

// A page or panel: a plain container without border.
QWidget* panel(QWidget* parent, const QString& name, int x, int y, int width, int height) {
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    w->setGeometry(x, y, width, height);
    return w;
}

// The order is that of the buttons, and the captions double as the keys that isLattice and Compute
// compare with. Changing a caption here alone would make a shape unknown to the calculation.
const QStringList ShapeCaptions = {c::Triangle, c::Square, c::Tube};
// These boxes and the tube's occupy the same rows, so the two lists have to be shown in turn. The
// lacing and bolt boxes are absent because they are hidden together with their panel.
const QStringList LatticeBoxes = {"Text_c大", "Text_Jx大", "Text_f", "Text_J小主", "Text_c小", "Text_Jx小"};
const QStringList TubeBoxes = {"Text_D外大", "Text_d内大", "Text_D外小", "Text_d内小"};

// The record's fields after the separator, in writer order, with the control that each takes
// its text from and the shapes for which it holds a value (the others store Null).
enum class Scope { All, Lattice, Tube };
// Result and ResultLabel are kept apart because the controls live in different maps: line edits in
// results_, plain labels in resultLabels_.
enum class Source { Box, Result, ResultLabel, Shape, Support, Material, Connection };
// The control name is the key into the map that the source selects. It is empty for the shape and
// the fixing method, whose texts come from members and not from a single control.
struct Field {
    const char* name;
    const char* control;
    Source source;
    Scope scope;
};
// A Box row needs a control made by inputRow under exactly this name, since box() returns null for
// any other and the readers of this table use the pointer unchecked. Likewise a result row needs
// its resultRow or resultLabelRow, because operator[] on the maps would insert a null entry.
const Field Fields[] = {
    {"抱杆截面形状", "", Source::Shape, Scope::All},
    {"抱杆长度 L(cm)", "Text_L", Source::Box, Scope::All},
    {"抱杆支撑方式", "Combo_支撑", Source::Support, Scope::All},
    {"抱杆材料", "Combo_材料", Source::Material, Scope::All},
    {"使用安全系数 K", "Text_K", Source::Box, Scope::All},
    {"最大截面抱杆长度 a(cm)", "Text_a", Source::Box, Scope::All},
    {"最大截面单根主材惯性矩 Jx大(cm4)", "Text_Jx大", Source::Box, Scope::Lattice},
    {"最大截面相邻主材轴心距 c大(cm)", "Text_c大", Source::Box, Scope::Lattice},
    {"单根主材截面积 F(cm2)", "Text_f", Source::Box, Scope::Lattice},
    {"单根主材截面最小惯性矩 J'(cm4)", "Text_J小主", Source::Box, Scope::Lattice},
    {"最小截面单根主材惯性矩 Jx小(cm4)", "Text_Jx小", Source::Box, Scope::Lattice},
    {"最小截面相邻主材轴心距 c小(cm)", "Text_c小", Source::Box, Scope::Lattice},
    {"最大截面圆管外径 D大(cm)", "Text_D外大", Source::Box, Scope::Tube},
    {"最大截面圆管内径 d大(cm)", "Text_d内大", Source::Box, Scope::Tube},
    {"最小截面圆管外径 D小(cm)", "Text_D外小", Source::Box, Scope::Tube},
    {"最小截面圆管内径 d小(cm)", "Text_d内小", Source::Box, Scope::Tube},
    {"抱杆自重 G(kN)", "Text_g", Source::Box, Scope::All},
    {"抱杆允许轴心压力(kN)", "Text_p", Source::Result, Scope::All},
    {"单根斜材截面最小惯性矩 J斜(cm4)", "Text_J小斜", Source::Box, Scope::Lattice},
    {"单根斜材截面积 F斜(cm2)", "Text_F斜", Source::Box, Scope::Lattice},
    {"斜材节点间距 b(cm)", "Text_b", Source::Box, Scope::Lattice},
    {"辅材固定方式", "", Source::Connection, Scope::Lattice},
    {"单根主材连接螺栓数 n", "Text_n", Source::Box, Scope::Lattice},
    {"主材连接螺栓直径 d(cm)", "Text_d", Source::Box, Scope::Lattice},
    {"抱杆主材厚度 δ(cm)", "Text_δ", Source::Box, Scope::Lattice},
    {"单根主材所受压力 P1(kN)", "Text_P1", Source::Result, Scope::Lattice},
    {"抱杆斜材所受压力 P2(kN)", "Text_P2", Source::Result, Scope::Lattice},
    {"主材连接螺栓剪应力(kN/cm2)", "Text_σ剪", Source::Result, Scope::Lattice},
    {"主材螺栓孔挤压应力(kN/cm2)", "Text_σ压", Source::Result, Scope::Lattice},
    {"单根主材稳定许用压力(kN)", "Label_P临界1", Source::ResultLabel, Scope::Lattice},
    {"抱杆斜材稳定许用压力(kN)", "Label_P临界2", Source::ResultLabel, Scope::Lattice},
    {"主材连接螺栓剪切强度(kN/cm2)", "Label_τ", Source::ResultLabel, Scope::Lattice},
    {"主材螺栓孔挤压强度(kN/cm2)", "Label_σ", Source::ResultLabel, Scope::Lattice},
};

// With an empty shape both class tests fail, so a record whose shape is not recognised yields just
// the fields common to all shapes.
bool holds(Scope scope, const QString& shape) {
    if (scope == Scope::All) return true;
    return scope == Scope::Tube ? shape == c::Tube : c::isLattice(s8(shape));
}

// The side view of the pole (L over the whole length, a over the middle section) and the three
// cross-sections: the triangle and the square with the axis distance c of their main members,
// the tube with its outer diameter D and inner diameter d.
class PoleSketch : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // All coordinates are fixed pixels of the 200 by 332 widget, and setupOwn places the letter
    // labels to match them. Moving a part of the drawing means moving its label there as well.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        drawSketchFrame(p, *this);
        p.setBrush(Qt::NoBrush);
        const QPen outline(QColor(60, 60, 60), 1.5);
        const QPen thin(QColor(90, 90, 90), 1);
        // The pole: narrow at both ends, wide over a.
        const double cx = 95, top = 16, bottom = 236, aTop = 92, aBottom = 160, end = 7, wide = 22;
        p.setPen(outline);
        // One half of the outline is described by offsets from the axis and mirrored by the sign:
        // the right edge runs through x = 102, 117, 117, 102 and the left one through 88, 73, 73,
        // 88. The open ends are closed by the two lines after the loop.
        for (double side : {-1.0, 1.0}) {
            const QPointF pts[] = {{cx + side * end, top}, {cx + side * wide, aTop}, {cx + side * wide, aBottom},
                                   {cx + side * end, bottom}};
            p.drawPolyline(pts, 4);
        }
        p.drawLine(QPointF(cx - end, top), QPointF(cx + end, top));
        p.drawLine(QPointF(cx - end, bottom), QPointF(cx + end, bottom));
        p.setPen(QPen(QColor(90, 90, 90), 1, Qt::DashLine));
        // The dashed lines run 26 pixels past the wide section so that they cross the dimension
        // line of a, which stands 20 pixels out at x = 137.
        p.drawLine(QPointF(cx - wide - 6, aTop), QPointF(cx + wide + 26, aTop));
        p.drawLine(QPointF(cx - wide - 6, aBottom), QPointF(cx + wide + 26, aBottom));
        // The dimension lines of L (left) and a (right).
        p.setPen(thin);
        const auto dimension = [&p](QPointF from, QPointF to) {
            p.drawLine(from, to);
            p.drawEllipse(from, 1.5, 1.5);
            p.drawEllipse(to, 1.5, 1.5);
        };
        dimension({40, top}, {40, bottom});
        p.drawLine(QPointF(34, top), QPointF(cx - end, top));
        p.drawLine(QPointF(34, bottom), QPointF(cx - end, bottom));
        dimension({cx + wide + 20, aTop}, {cx + wide + 20, aBottom});
        // The cross-sections, each with the dimension line of its symbol below it; the tube's
        // inner diameter runs out to the right.
        p.setPen(outline);
        const double y0 = 258, size = 44;
        // The apex is 38 pixels above the base of 44, close to 44·√3/2 = 38.1, so the triangle
        // looks equilateral.
        const QPointF tri[] = {{12, y0 + size}, {12 + size, y0 + size}, {12 + size / 2, y0 + 6}};
        p.drawPolygon(tri, 3);
        p.setBrush(QColor(90, 90, 90));
        for (const QPointF& pt : tri) p.drawEllipse(pt, 2.5, 2.5);
        // The filled brush is meant for the dots that mark the main members; left in place, it
        // would also fill the square drawn next.
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(76, y0, size, size));
        p.setBrush(QColor(90, 90, 90));
        for (const QPointF& pt : {QPointF(76, y0), QPointF(76 + size, y0), QPointF(76, y0 + size),
                                  QPointF(76 + size, y0 + size)})
            p.drawEllipse(pt, 2.5, 2.5);
        p.setBrush(Qt::NoBrush);
        const QPointF tube(162, y0 + size / 2);
        const double outer = size / 2, inner = size / 2 - 7;
        p.drawEllipse(tube, outer, outer);
        p.drawEllipse(tube, inner, inner);
        p.setPen(thin);
        const double below = y0 + size + 6;
        dimension({12, below}, {12 + size, below});
        dimension({76, below}, {76 + size, below});
        dimension({tube.x() - outer, below}, {tube.x() + outer, below});
        // The line starts at the left inner wall, x = 147, crosses the bore and ends at x = 188,
        // just before the label d that setupOwn puts at x = 189.
        p.drawLine(QPointF(tube.x() - inner, tube.y()), QPointF(188, tube.y()));
        p.drawEllipse(QPointF(tube.x() - inner, tube.y()), 1.5, 1.5);
    }
};

}  // namespace

// No controls are made here; the maps stay empty and the pointers unusable until setupOwn has run.
CentralGinPoleWindow::CentralGinPoleWindow(AppState& state, MainWindowLink& main) : CalcWindow(state, main, windowSpec()) {}

// Returns null instead of throwing for an unknown name, so eventFilter can ask for a box that has
// not been made yet and simply find no match.
InputBox* CentralGinPoleWindow::box(const QString& name) const {
    auto it = boxes_.find(name);
    return it == boxes_.end() ? nullptr : it->second;
}

// Makes a caption and its box as a pair and files both under the box name, so that one name is
// enough to hide or show the two together. The caption's object name swaps the prefix: Text_Jx大
// gets LabelJx大.
InputBox* CentralGinPoleWindow::inputRow(QWidget* parent, const QString& name, const QString& caption, int x, int y,
                                         int captionWidth) {
    QLabel* l = addLabel(caption, "Label" + name.mid(5));
    l->setParent(parent);
    // The geometry has to follow setParent, which moves a widget to (0, 0) of its new parent; from
    // there on the coordinates count from that parent.
    l->setGeometry(x, y + 2, captionWidth, 20);
    InputBox* b = addInput(name, 8);
    b->setParent(parent);
    b->setGeometry(x + captionWidth, y, 72, 22);
    boxes_[name] = b;
    captions_[name] = l;
    return b;
}

void CentralGinPoleWindow::setupOwn() {
    calculateButton()->setText("进行计算 >>");
    // Both pages cover the same rectangle, so showPage must leave exactly one of them visible.
    picture1_ = panel(this, "Picture1", 0, 0, 792, 572);
    picture2_ = panel(this, "Picture2", 0, 0, 792, 572);
    addPage(picture1_);
    addPage(picture2_);

    // ---- the input page ----
    // The shape beside the sketch.
    auto* shapeFrame = new QGroupBox("抱杆形状", picture1_);
    shapeFrame->setObjectName("Frame_形状");
    shapeFrame->setGeometry(8, 6, 200, 96);
    shape_ = addOptions("Option_形状", ShapeCaptions, [this](int i) { Option_形状_Click(i); });
    // The option group counts its buttons from 1, and the same 1-based index reaches
    // Option_形状_Click. The offset of 1 serves the object names and puts the first button at y =
    // 20, the next at 44 and 68.
    for (int i = 1; i <= shape_->count(); ++i) {
        QRadioButton* b = shape_->button(i);
        // The members are numbered from 0.
        b->setObjectName(QStringLiteral("Option_形状(%1)").arg(i - 1));
        b->setParent(shapeFrame);
        b->setGeometry(16, 20 + (i - 1) * 24, b->sizeHint().width(), 22);
    }
    auto* sketch = new PoleSketch(picture1_);
    sketch->setObjectName("Picture3");
    sketch->setGeometry(8, 110, 200, 332);
    const struct {
        const char* name;
        const char* text;
        int x, y;
    } marks[] = {{"Label_L", "L", 26, 118}, {"Label_a", "a", 146, 118}, {"Label_c1", "c", 30, 310},
                 {"Label_c2", "c", 94, 310}, {"Label_d2", "D", 158, 310}, {"Label_d1", "d", 189, 271}};
    for (const auto& m : marks) {
        QLabel* l = addSketchLabel(m.name, m.text);
        // The labels become children of the sketch, so their positions share its coordinates and
        // they are painted over the drawing.
        l->setParent(sketch);
        l->adjustSize();
        l->move(m.x, m.y);
    }
    // The triangle and the square have a letter c of their own; eventFilter picks between the two
    // by the chosen shape.
    c1_ = sketch->findChild<QLabel*>("Label_c1");
    c2_ = sketch->findChild<QLabel*>("Label_c2");

    // The pole as a whole.
    const int x = 220, wideCaption = 200;
    // Rows inside a group box start 22 pixels down, below its title, and follow every 27: row(0)
    // is 22, row(1) is 49, row(4) is 130.
    const auto row = [](int i) { return 22 + i * 27; };
    inputRow(picture1_, "Text_L", "抱杆长度 L(cm):", x, 8, wideCaption);
    inputRow(picture1_, "Text_g", "抱杆自重 G(kN):", x, 35, wideCaption);
    inputRow(picture1_, "Text_K", "使用安全系数 K:", x, 62, wideCaption);
    QLabel* supportCaption = addLabel("抱杆上下端支撑方式:", "Label支撑");
    supportCaption->setParent(picture1_);
    supportCaption->setGeometry(x, 91, 124, 20);
    support_ = addChoiceList("Combo_支撑", {c::FreeTopFixedFoot, c::PinnedBothEnds, c::PinnedTopFixedFoot},
                             [this] { Combo_支撑_Click(); });
    support_->setParent(picture1_);
    support_->setGeometry(x + 124, 89, 148, 24);
    QLabel* materialCaption = addLabel("抱杆材料:", "Label材料");
    materialCaption->setParent(picture1_);
    materialCaption->setGeometry(x, 120, 124, 20);
    material_ = addChoiceList("Combo_材料", {c::Q235, c::Mn16, c::LY12}, [this] { Combo_材料_Click(); });
    material_->setParent(picture1_);
    material_->setGeometry(x + 124, 118, 148, 24);
    QLabel* safety = addLabel("材料强度安全系数: 1.6", "Label安全系数");
    safety->setParent(picture1_);
    safety->setGeometry(x, 149, 272, 20);

    // The middle section: a, then the lattice's member values or the tube's diameters.
    auto* big = new QGroupBox("抱杆中间最大截面", picture1_);
    big->setObjectName("Frame_最大截面");
    big->setGeometry(x - 8, 176, 296, 164);
    inputRow(big, "Text_a", "等截面长度 a(cm):", 8, row(0), wideCaption);
    inputRow(big, "Text_Jx大", "单根主材截面惯性矩 Jx(cm4):", 8, row(1), wideCaption);
    inputRow(big, "Text_f", "单根主材截面积 F(cm2):", 8, row(2), wideCaption);
    inputRow(big, "Text_c大", "相邻主材轴心距 c(cm):", 8, row(3), wideCaption);
    inputRow(big, "Text_J小主", "单根主材截面最小惯性矩 J'(cm4):", 8, row(4), wideCaption);
    // These two share rows 1 and 2 with the lattice's Jx and F. That works because Option_形状_Click
    // shows one set and hides the other.
    inputRow(big, "Text_D外大", "圆管外径 D(cm):", 8, row(1), wideCaption);
    inputRow(big, "Text_d内大", "圆管内径 d(cm):", 8, row(2), wideCaption);
    // The end sections.
    auto* small = new QGroupBox("抱杆两头最小截面", picture1_);
    small->setObjectName("Frame_最小截面");
    small->setGeometry(x - 8, 348, 296, 84);
    inputRow(small, "Text_Jx小", "单根主材截面惯性矩 Jx(cm4):", 8, row(0), wideCaption);
    inputRow(small, "Text_c小", "相邻主材轴心距 c(cm):", 8, row(1), wideCaption);
    inputRow(small, "Text_D外小", "圆管外径 D(cm):", 8, row(0), wideCaption);
    inputRow(small, "Text_d内小", "圆管内径 d(cm):", 8, row(1), wideCaption);

    // The lacing and the joints: lattice shapes only.
    frame1_ = panel(picture1_, "Picture_框架1", 516, 0, 272, 300);
    const int wx = 0, wCaption = 196;
    inputRow(frame1_, "Text_J小斜", "单根斜材截面最小惯性矩 J斜(cm4):", wx, 8, wCaption);
    inputRow(frame1_, "Text_F斜", "单根斜材截面积 F斜(cm2):", wx, 35, wCaption);
    inputRow(frame1_, "Text_b", "斜材节点间距 b(cm):", wx, 62, wCaption);
    inputRow(frame1_, "Text_δ", "抱杆主材厚度 δ(cm):", wx, 89, wCaption);
    inputRow(frame1_, "Text_n", "单根主材连接螺栓数 n:", wx, 116, wCaption);
    inputRow(frame1_, "Text_d", "主材连接螺栓直径 d(cm):", wx, 143, wCaption);
    QLabel* fixing = addLabel("辅材固定方式:", "Label连接");
    fixing->setParent(frame1_);
    fixing->setGeometry(wx, 174, 200, 20);
    connection_ = addOptions("Option_连接", {c::Welded, c::SingleBolt}, [this](int i) { Option_连接_Click(i); });
    for (int i = 1; i <= 2; ++i) {
        connection_->button(i)->setParent(frame1_);
        connection_->button(i)->setGeometry(wx + 16, 174 + i * 24, connection_->button(i)->sizeHint().width(), 22);
    }

    // Binds the boxes whose letter is fixed. The two boxes for c are left out, since their letter
    // depends on the shape and eventFilter colours it.
    bindSketchLabels(box("Text_L"), {sketch->findChild<QLabel*>("Label_L")});
    bindSketchLabels(box("Text_a"), {sketch->findChild<QLabel*>("Label_a")});
    // The middle and the end section share one tube drawing, so both outer diameters point to the
    // same D and both inner ones to the same d.
    for (const char* n : {"Text_D外大", "Text_D外小"}) bindSketchLabels(box(n), {sketch->findChild<QLabel*>("Label_d2")});
    for (const char* n : {"Text_d内大", "Text_d内小"}) bindSketchLabels(box(n), {sketch->findChild<QLabel*>("Label_d1")});

    // ---- the result page ----
    const auto resultRow = [this](QWidget* parent, const QString& caption, const QString& name, int rx, int ry) {
        QLabel* l = addLabel(caption, "Label" + name.mid(5));
        l->setParent(parent);
        l->setGeometry(rx, ry + 2, 200, 20);
        QLineEdit* r = addResult(name);
        r->setParent(parent);
        r->setGeometry(rx + 200, ry, 72, 22);
        results_[name] = r;
    };
    const auto resultLabelRow = [this](QWidget* parent, const QString& caption, const QString& name,
                                       const QString& captionName, int rx, int ry) {
        // The caption needs a name of its own here: the value's name already begins with Label, so
        // the prefix swap used for the boxes would not give a sensible one.
        QLabel* l = addLabel(caption, captionName);
        l->setParent(parent);
        l->setGeometry(rx, ry + 2, 200, 20);
        QLabel* v = addResultLabel(name);
        v->setParent(parent);
        v->setGeometry(rx + 200, ry, 72, 22);
        v->setFrameShape(QFrame::Panel);
        v->setFrameShadow(QFrame::Sunken);
        resultLabels_[name] = v;
    };
    resultRow(picture2_, "抱杆允许轴心压力(kN):", "Text_p", 20, 24);
    // This wording holds until the first calculation; compute replaces it with one that quotes the
    // K entered.
    labelK_ = addLabel("( 已考虑材料安全系数1.6和使用安全系数)", "Label_k");
    labelK_->setParent(picture2_);
    labelK_->setGeometry(20, 52, 500, 20);
    frame2_ = panel(picture2_, "Picture_框架2", 0, 90, 780, 200);
    resultRow(frame2_, "单根主材所受压力 P1(kN):", "Text_P1", 20, 0);
    resultLabelRow(frame2_, "单根主材稳定许用压力(kN):", "Label_P临界1", "Label说明P临界1", 320, 0);
    resultRow(frame2_, "抱杆斜材所受压力 P2(kN):", "Text_P2", 20, 34);
    resultLabelRow(frame2_, "抱杆斜材稳定许用压力(kN):", "Label_P临界2", "Label说明P临界2", 320, 34);
    resultRow(frame2_, "主材连接螺栓剪应力(kN/cm2):", "Text_σ剪", 20, 68);
    resultLabelRow(frame2_, "主材连接螺栓剪切强度(kN/cm2):", "Label_τ", "Label说明τ", 320, 68);
    resultRow(frame2_, "主材螺栓孔挤压应力(kN/cm2):", "Text_σ压", 20, 102);
    resultLabelRow(frame2_, "主材螺栓孔挤压强度(kN/cm2):", "Label_σ", "Label说明σ", 320, 102);
    // A placeholder until compute or prefill writes a value.
    for (const auto& [name, label] : resultLabels_) label->setText("_");

    // ---- the commands: "<< 上一步" in the place of "进行计算 >>" ----
    placeCommands(796 * TwipsPerPixel, 16 * TwipsPerPixel);
    back_ = new QPushButton("<< 上一步", commandPanel());
    back_->setObjectName("Cmd_上一步");
    back_->setMinimumHeight(calculateButton()->minimumHeight());
    // Index 1 puts the button second in the column. It can share the place of the calculate button
    // because showPage makes one of the two visible at a time.
    if (auto* column = qobject_cast<QVBoxLayout*>(commandPanel()->layout())) column->insertWidget(1, back_);
    connectButton(back_, [this] { Cmd_上一步_Click(); });
    addTrailingTabStop(back_);
    // The results, which Tab does not stop at, are turned to with the focus on "<< 上一步".
    addPage(picture2_, back_);

    // The lattice's boxes as the design shows them, until a shape is chosen.
    for (const QString& n : TubeBoxes) {
        box(n)->hide();
        captions_[n]->hide();
    }
    // 3. The input page, as "<< 上一步" shows it.
    showPage(false);
}

// Starts from the square so that the visible boxes fit a chosen shape. Support, material and
// fixing method are left unchosen here, and Check asks for them.
void CentralGinPoleWindow::setDefaults() { shape_->choose(QString(c::Square)); }

// Pages and buttons switch together: the input page goes with the calculate button, the result
// page with the back button. Texts are left alone, so stepping back finds the inputs as they were.
void CentralGinPoleWindow::showPage(bool results) {
    picture1_->setVisible(!results);
    picture2_->setVisible(results);
    back_->setVisible(results);
    calculateButton()->setVisible(!results);
}

void CentralGinPoleWindow::Cmd_上一步_Click() { showPage(false); }

// ---- the choices ------------------------------------------------------------------------------

void CentralGinPoleWindow::Option_形状_Click(int index) {
    // The caption is stored as the shape itself and has to be set first, since the visibility
    // below is derived from it. Hiding a box does not clear it, so switching to another shape and
    // back keeps the values entered.
    SectionShape = shape_->button(index)->text();
    const bool lattice = c::isLattice(s8(SectionShape));
    for (const QString& n : LatticeBoxes) {
        box(n)->setVisible(lattice);
        captions_[n]->setVisible(lattice);
    }
    for (const QString& n : TubeBoxes) {
        box(n)->setVisible(!lattice);
        captions_[n]->setVisible(!lattice);
    }
    // Inputs and results of the lacing and bolts go together; a tube is left with its allowable
    // force on the result page.
    frame1_->setVisible(lattice);
    frame2_->setVisible(lattice);
}

void CentralGinPoleWindow::Option_连接_Click(int index) { ConnectionType = connection_->button(index)->text(); }

void CentralGinPoleWindow::Combo_材料_Click() {
    // Name, modulus and strength are set together because the calculation uses more than one of
    // them: the name selects the stability values, the strength scales the force. A text that is
    // no known material sets both numbers to 0.
    PoleMaterial = material_->chosenText();
    const c::Material m = c::materialOf(s8(PoleMaterial));
    PoleModulus = m.modulus;
    PoleStrength = m.strength;
}

void CentralGinPoleWindow::Combo_支撑_Click() { SupportFactor = c::supportFactorOf(s8(support_->chosenText())); }

// The sketch label of the axis distance depends on the shape at the moment of the focus change.
bool CentralGinPoleWindow::eventFilter(QObject* watched, QEvent* event) {
    // The base class handles the event first and its answer is returned unchanged; the code below
    // just recolours a label and consumes nothing.
    const bool handled = CalcWindow::eventFilter(watched, event);
    if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) &&
        (watched == box("Text_c大") || watched == box("Text_c小"))) {
        // With a tube or no shape there is no axis distance to point at, so the pointer stays null
        // and nothing is coloured.
        QLabel* l = SectionShape == c::Triangle ? c1_ : SectionShape == c::Square ? c2_ : nullptr;
        if (l) setTextColour(l, event->type() == QEvent::FocusIn ? SketchFocused : SketchIdle);
    }
    return handled;
}

// ---- calculating ---------------------------------------------------------------------------------

namespace {

// Shared by validate and compute, so that the values checked and the values calculated are
// gathered in the same way. All boxes are read, hidden ones included; leftovers of another shape
// do no harm because Check and Compute use just the values of the chosen one.
c::Inputs inputsOf(const CentralGinPoleWindow& w, const std::function<double(const char*)>& value) {
    c::Inputs in;
    in.shape = s8(w.SectionShape);
    in.connection = s8(w.ConnectionType);
    in.material = s8(w.PoleMaterial);
    in.modulus = w.PoleModulus;
    in.strength = w.PoleStrength;
    in.supportFactor = w.SupportFactor;
    in.L = value("Text_L");
    in.G = value("Text_g");
    in.K = value("Text_K");
    in.a = value("Text_a");
    in.JxBig = value("Text_Jx大");
    in.F = value("Text_f");
    in.cBig = value("Text_c大");
    in.Jmain = value("Text_J小主");
    in.DBig = value("Text_D外大");
    in.dBig = value("Text_d内大");
    in.DSmall = value("Text_D外小");
    in.dSmall = value("Text_d内小");
    in.JxSmall = value("Text_Jx小");
    in.cSmall = value("Text_c小");
    in.Jdiag = value("Text_J小斜");
    in.Fdiag = value("Text_F斜");
    in.b = value("Text_b");
    in.delta = value("Text_δ");
    in.n = value("Text_n");
    in.d = value("Text_d");
    return in;
}

}  // namespace

bool CentralGinPoleWindow::validate() {
    // The lambda gives the free function access to the boxes by name; each name it is asked for
    // must exist, as the pointer is used without a test.
    const auto failure = c::Check(inputsOf(*this, [this](const char* n) { return box(n)->value(); }));
    if (!failure) return true;
    showFailure(*failure);
    return false;
}

void CentralGinPoleWindow::compute() {
    // Every failure happens here, before any result is shown.
    const c::Result r = c::Compute(inputsOf(*this, [this](const char* n) { return box(n)->value(); }));
    // Must come before the first setText: a refused pole has section values but no allowable
    // force. The throw also keeps the result page from opening.
    if (r.refusal) {
        showFailure(*r.refusal);
        throw CalcStop{};  // shown; nothing more to say
    }
    results_["Text_p"]->setText(fmt(r.allowable));
    // Quotes K as typed, not reformatted, so the note matches the input box.
    labelK_->setText("( 已考虑材料安全系数 1.6 和使用安全系数 " + box("Text_K")->text() + " )");
    // For a tube the lattice results keep whatever text they had. They are out of sight in the
    // hidden panel, and writeFields stores Null for them.
    if (c::isLattice(s8(SectionShape))) {
        const auto show = [this](const char* name, double v, bool over) {
            results_[name]->setText(fmt(v));
            // Black is set explicitly because the box outlives the calculation: a value marked red
            // last time would otherwise stay red after the input has been corrected.
            setBoxTextColour(results_[name], over ? Red : Black);
        };
        show("Text_P1", r.P1, r.P1Over);
        resultLabels_["Label_P临界1"]->setText(fmt(r.critical1));
        show("Text_P2", r.P2, r.P2Over);
        resultLabels_["Label_P临界2"]->setText(fmt(r.critical2));
        results_["Text_σ剪"]->setText(fmt(r.shear));
        resultLabels_["Label_τ"]->setText(fmt(c::ShearStrength));
        show("Text_σ压", r.bearing, r.bearingOver);
        resultLabels_["Label_σ"]->setText(fmt(c::BearingStrength));
    }
    // The trace gets three decimals where the boxes show one, so it is the place to look up
    // intermediate values.
    for (const std::string& item : c::TraceItems(r)) AppendDebug(q(item));
    // The two end-of-line items: a carriage return each (the trace keeps no NUL).
    AppendDebug(QString("\r") + QChar(0));
    AppendDebug(QString("\r") + QChar(0));
    showPage(true);
}

// ---- the record ------------------------------------------------------------------------------------

void CentralGinPoleWindow::prefill(db::Recordset& rs) {
    // 1. The shape; a stored text that is no button's counts as not chosen.
    tryStep([&] {
        const QString stored = fieldText(rs, "抱杆截面形状");
        // The member is cleared by hand because a failed choice would leave the shape set earlier
        // in force, and the record's fields would then be read for the wrong class.
        if (!shape_->choose(stored)) SectionShape.clear();
    });
    // Taken once, after the choice, so both passes over the table and the fixing method use the
    // same shape.
    const QString shape = SectionShape;
    // 2. to 5. The inputs of the stored shape's class, in writer order; the fixing method after
    // the bolt boxes.
    QString connection;
    for (const Field& f : Fields) {
        if (!holds(f.scope, shape)) continue;
        tryStep([&] {
            switch (f.source) {
            case Source::Box: box(f.control)->setText(fieldText(rs, f.name)); break;
            case Source::Support: support_->choose(fieldText(rs, f.name)); break;
            case Source::Material: material_->choose(fieldText(rs, f.name)); break;
            // The row stands before the bolt boxes in the table, so the text is held here and
            // chosen once the loop is through.
            case Source::Connection: connection = fieldText(rs, f.name); break;
            default: break;
            }
        });
    }
    if (c::isLattice(s8(shape))) tryStep([&] { connection_->choose(connection); });
    // 6. to 8. The stored results, after every input.
    for (const Field& f : Fields) {
        // The stored results are shown as they were saved, without a new calculation, and the
        // input page is not left.
        if (!holds(f.scope, shape)) continue;
        tryStep([&] {
            if (f.source == Source::Result) results_[f.control]->setText(fieldText(rs, f.name));
            if (f.source == Source::ResultLabel) resultLabels_[f.control]->setText(fieldText(rs, f.name));
        });
    }
}

void CentralGinPoleWindow::writeFields(db::Recordset& rs) {
    for (const Field& f : Fields) {
        if (!holds(f.scope, SectionShape)) {
            // Fields of the other class become Null even if their hidden boxes still contain text,
            // so a tube record cannot carry lattice values along.
            putNull(rs, f.name);
            continue;
        }
        QString text;
        switch (f.source) {
        case Source::Box: text = box(f.control)->text(); break;
        case Source::Result: text = results_[f.control]->text(); break;
        case Source::ResultLabel: text = resultLabels_[f.control]->text(); break;
        case Source::Shape: text = SectionShape; break;
        // Support and material are stored as the text in the list, which prefill later hands back
        // to choose; the numbers behind them are looked up again from that text.
        case Source::Support: text = support_->currentText(); break;
        case Source::Material: text = material_->currentText(); break;
        case Source::Connection: text = ConnectionType; break;
        }
        putText(rs, f.name, text);
    }
}

// Ties the same name that windowSpec carries to a factory for this class. The call has to happen
// before the window can be opened by that name.
void registerCentralGinPoleWindow() { registerCalcWindow("FormH1", calcWindowFactory<CentralGinPoleWindow>()); }

}  // namespace kesta::calc::h
