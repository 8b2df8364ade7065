#include "calc/g/edge_line_window.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QPainter>
#include <QVBoxLayout>
#include <QWindow>
#include <cmath>

#include "calc/g/edge_line_setting_out.h"
#include "calc/g/g_windows_edge_line.h"
#include "schema/edge_line_tables.h"
#include "session/app_state.h"

namespace kesta::calc::g {

namespace el = edge_line;

namespace {

const QPen Thin(QColor(90, 90, 90), 1);
const QPen Dashed(QColor(90, 90, 90), 1, Qt::DashLine);
const QPen CentreLine(QColor(90, 90, 90), 1, Qt::DashDotLine);
const QPen Steel(QColor(40, 40, 40), 4, Qt::SolidLine, Qt::FlatCap);

// A dimension from a to b with short ticks across its ends.
void dimension(QPainter& p, QPointF a, QPointF b) {
    p.drawLine(a, b);
    QPointF d = b - a;
    d /= std::hypot(d.x(), d.y());
    const QPointF n(-d.y() * 3, d.x() * 3);
    p.drawLine(a - n, a + n);
    p.drawLine(b - n, b + n);
}

// The front (left) and side (right) elevations of the inclined angle, 318 × 154 pixels: the
// tower centre line, the centre-peg plane, the column with its face, the angle through it with
// its guide line, and the dimensions of the inputs.
struct Elevation {
    double centre;  // the tower centre line
    QPointF top, bottom;  // the edge line's upper and lower ends
    QPointF at(double y) const {
        const double t = (y - top.y()) / (bottom.y() - top.y());
        return top + t * (bottom - top);
    }
};
constexpr double FaceY = 82, PegPlaneY = 122;
const Elevation Front{14, {110, 14}, {128, 148}};
const Elevation Side{206, {286, 14}, {300, 148}};

class ElevationSketch : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        drawSketchFrame(p, *this);
        p.drawLine(QPointF(196, 4), QPointF(196, 150));
        for (const Elevation* v : {&Front, &Side}) {
            p.setPen(CentreLine);
            p.drawLine(QPointF(v->centre, 6), QPointF(v->centre, 150));
            p.setPen(Dashed);
            p.drawLine(QPointF(v->centre - 6, PegPlaneY), QPointF(v->centre + 140, PegPlaneY));
            // The column below its face.
            p.setPen(Thin);
            p.setBrush(QColor(225, 225, 225));
            const double cx = v->at(FaceY).x();
            p.drawRect(QRectF(cx - 24, FaceY, 44, 150 - FaceY));
            p.setBrush(Qt::NoBrush);
            // The edge line and, inside it, the guide line.
            p.setPen(Steel);
            p.drawLine(v->top, v->bottom);
            p.setPen(Dashed);
            p.drawLine(v->top - QPointF(7, 0), v->bottom - QPointF(7, 0));
            // The leg's batter against the vertical, at the lower end.
            p.drawLine(v->bottom, v->bottom - QPointF(0, 34));
            // The half root opening of the guide line at the column face.
            p.setPen(Thin);
            const QPointF guideAtFace = v->at(FaceY) - QPointF(7, 0);
            dimension(p, QPointF(v->centre, FaceY - 8), QPointF(guideAtFace.x(), FaceY - 8));
        }
        p.setPen(Thin);
        // Front: the length above the face along the edge line (b1, right) and as projections
        // (bx, H棱, left and far right), the whole length (L along it, L投 projected), the width
        // (e, a at the face) and the face's height above the centre-peg plane (Z1).
        const QPointF n(0.99, -0.15);  // to the right of the edge line
        dimension(p, Front.top + 10 * n, Front.at(FaceY) + 10 * n);
        dimension(p, QPointF(84, Front.top.y()), QPointF(84, FaceY));
        dimension(p, QPointF(158, Front.top.y()), QPointF(158, FaceY));
        dimension(p, Front.top + 22 * n, Front.bottom + 22 * n);
        dimension(p, QPointF(186, Front.top.y()), QPointF(186, Front.bottom.y()));
        dimension(p, QPointF(Front.at(FaceY).x() - 7, FaceY + 8), QPointF(Front.at(FaceY).x(), FaceY + 8));
        dimension(p, QPointF(Front.at(FaceY).x() - 12, FaceY + 18), QPointF(Front.at(FaceY).x() - 7, FaceY + 18));
        dimension(p, QPointF(40, PegPlaneY), QPointF(40, FaceY));
        p.setPen(Dashed);
        p.drawLine(QPointF(40, FaceY), QPointF(Front.at(FaceY).x() - 24, FaceY));
        p.drawLine(QPointF(80, Front.top.y()), QPointF(190, Front.top.y()));
        p.setPen(Qt::black);
        p.drawText(QPointF(4, 148), "正面");
        p.drawText(QPointF(200, 148), "侧面");
        p.drawText(QPointF(60, FaceY + 14), "柱面");
    }
};

// The leg turned about the tower centre by the pre-offset, 206 × 128 pixels: the centre-peg
// plane through the centre, the inner and outer legs, the plane turned by half the height
// difference over the half root opening.
class PreOffsetSketch : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        drawSketchFrame(p, *this);
        const QPointF o(103, 74);
        p.setPen(CentreLine);
        p.drawLine(QPointF(103, 6), QPointF(103, 122));
        p.setPen(Dashed);
        p.drawLine(QPointF(14, 74), QPointF(192, 74));
        // The turned plane: the inner leg raised, the outer lowered by δ/2.
        p.setPen(Thin);
        p.drawLine(QPointF(18, 62), QPointF(188, 86));
        p.setPen(Steel);
        p.drawLine(QPointF(30, 20), QPointF(20, 110));
        p.drawLine(QPointF(176, 20), QPointF(186, 110));
        p.setPen(Thin);
        dimension(p, QPointF(103, 100), QPointF(184, 100));
        dimension(p, QPointF(196, 74), QPointF(196, 86));
        p.setBrush(Qt::black);
        p.drawEllipse(o, 2, 2);
        p.setBrush(Qt::NoBrush);
        p.setPen(Qt::black);
        p.drawText(QPointF(30, 124), "内角");
        p.drawText(QPointF(150, 124), "外角");
    }
};

// The plan, 198 × 198 pixels: the front axis (across) and the side axis (up) through the centre
// peg o, the angle from its upper top corner T to its lower top corner B, the 45° lines through
// both corners and the check pegs where they meet the axes.
constexpr QPointF PlanO{14, 184};
constexpr QPointF PlanT{78, 140}, PlanB{98, 130};
double along45(QPointF p) { return (p.x() - PlanO.x()) - (PlanO.y() - p.y()); }   // X − Y
double across45(QPointF p) { return (p.x() - PlanO.x()) + (PlanO.y() - p.y()); }  // X + Y

class PlanSketch : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        drawSketchFrame(p, *this);
        p.setPen(CentreLine);
        p.drawLine(QPointF(6, PlanO.y()), QPointF(192, PlanO.y()));
        p.drawLine(QPointF(PlanO.x(), 192), QPointF(PlanO.x(), 8));
        p.setPen(Dashed);
        for (QPointF c : {PlanT, PlanB}) {
            const double q = along45(c), s = across45(c);
            p.drawLine(QPointF(PlanO.x() + q, PlanO.y()), c);
            p.drawLine(QPointF(PlanO.x() + s, PlanO.y()), QPointF(PlanO.x(), PlanO.y() - s));
        }
        p.setPen(Steel);
        p.drawLine(PlanT, PlanB);
        p.setPen(Thin);
        p.setBrush(Qt::black);
        for (QPointF c : {PlanT, PlanB, PlanO}) p.drawEllipse(c, 2, 2);
        for (QPointF c : {PlanT, PlanB}) {
            const double q = along45(c), s = across45(c);
            for (QPointF peg : {QPointF(PlanO.x() + q, PlanO.y()), QPointF(PlanO.x() + s, PlanO.y()),
                                QPointF(PlanO.x(), PlanO.y() - s)})
                p.drawRect(QRectF(peg - QPointF(2, 2), QSizeF(4, 4)));
        }
        p.setBrush(Qt::NoBrush);
        p.setPen(Qt::black);
        const auto name = [&p](QPointF at, const char* text) { p.drawText(at, QString::fromUtf8(text)); };
        name(QPointF(PlanO.x() + along45(PlanT) - 12, PlanO.y() + 12), "Q1");
        name(QPointF(PlanO.x() + along45(PlanB) - 2, PlanO.y() + 12), "Q2");
        name(QPointF(PlanO.x() + across45(PlanT) - 8, PlanO.y() + 12), "Q3");
        name(QPointF(PlanO.x() + across45(PlanB) - 8, PlanO.y() + 12), "Q4");
        name(QPointF(PlanO.x() + 4, PlanO.y() - across45(PlanT) + 4), "Q3");
        name(QPointF(PlanO.x() + 4, PlanO.y() - across45(PlanB) + 4), "Q4");
        name(QPointF(PlanO.x() - 10, PlanO.y() + 12), "o");
        name(PlanT + QPointF(-20, -4), "上");
        name(PlanB + QPointF(6, -4), "下");
    }
};

// A dimension line of the plan that lights while its result box has the focus: a segment from
// a to b (sketch coordinates), painted in the label's text colour.
class PlanLine : public QLabel {
public:
    PlanLine(QWidget* sketch, QPointF a, QPointF b, QPointF offset) : QLabel(sketch) {
        a += offset;
        b += offset;
        setGeometry(QRectF(a, b).normalized().adjusted(-3, -3, 3, 3).toAlignedRect());
        from_ = a - QPointF(geometry().topLeft());
        to_ = b - QPointF(geometry().topLeft());
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(palette().color(QPalette::WindowText), 2));
        p.drawLine(from_, to_);
    }

private:
    QPointF from_, to_;
};

const QColor DLineIdle(0, 0, 128);
const QColor CLineIdle(0, 0, 255);

struct SymbolSpot {
    const char* name;
    const char* text;
    int x, y;
};

// The result boxes in record order: name, caption.
const std::pair<const char*, const char*> ResultBoxes[16] = {
    {"Text_XT", "正面上顶角半根开 XT(m):"},
    {"Text_YT", "侧面上顶角半根开 YT(m):"},
    {"Text_Xj", "正面柱面处角钢边缘半根开 XJ(m):"},
    {"Text_YJ", "侧面柱面处角钢边缘半根开 YJ(m):"},
    {"Text_XB", "正面下顶角半根开 XB(m):"},
    {"Text_YB", "侧面下顶角半根开 YB(m):"},
    {"Text_ZT", "上顶角至柱面距离 ZT(m):"},
    {"Text_ZB", "下顶角至柱面距离 ZB(m):"},
    {"Text_oQ1", "Q1检测桩至中心桩水平距离(m):"},
    {"Text_oQ2", "Q2检测桩至中心桩水平距离(m):"},
    {"Text_oQ3", "Q3检测桩至中心桩水平距离(m):"},
    {"Text_oQ4", "Q4检测桩至中心桩水平距离(m):"},
    {"Text_D上", "上顶角至Q1检测桩水平距离 D上(m):"},
    {"Text_D下", "下顶角至Q2检测桩水平距离 D下(m):"},
    {"Text_C上", "上顶角至中心桩水平距离 C上(m):"},
    {"Text_C下", "下顶角至中心桩水平距离 C下(m):"},
};
// The result boxes in the order the computation gives them (edge_line::ResultIndex).
const char* const ComputedOrder[el::ResultCount] = {
    "Text_Xj",  "Text_YJ",  "Text_XT",  "Text_YT",  "Text_XB", "Text_YB", "Text_ZT", "Text_ZB",
    "Text_oQ1", "Text_oQ2", "Text_oQ3", "Text_oQ4", "Text_D上", "Text_D下", "Text_C上", "Text_C下",
};

enum LengthOption { B1 = 1, Bx = 2, HEdge = 3 };
enum WidthOption { E = 1, A = 2 };

void setBase(QWidget* w, QPalette::ColorRole role) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, qApp->palette().color(role));
    w->setPalette(p);
}

}  // namespace

EdgeLineWindow::EdgeLineWindow(AppState& state, MainWindowLink& main)
    : CalcWindow(state, main, [] {
          WindowSpec s = tracedWindowSpec("FormG14", "主材插入式基础就位尺寸计算5－棱线、单腿井字线法", 574);
          s.duplicateIdentifierText = "不能有重复编号";
          // No words of its own for a disk error: it is reported as every other failed save.
          s.diskErrorMessage = false;
          return s;
      }()) {
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* w) {
        if (w && w != windowHandle()) fromOwnDialog_ = windowHandle() && w->transientParent() == windowHandle();
    });
}

// ---- set-up ---------------------------------------------------------------------------------------

void EdgeLineWindow::setupOwn() {
    picture1_ = new QWidget(this);
    picture1_->setObjectName("Picture1");
    picture2_ = new QWidget(this);
    picture2_->setObjectName("Picture2");
    placePixels(picture1_, 0, 0, 630, 572);
    placePixels(picture2_, 0, 0, 630, 572);
    buildInputPage();
    buildResultPage();

    placeCommands(636 * TwipsPerPixel, 8 * TwipsPerPixel);
    calculateButton()->setText("进行计算 >>");
    // "<< 上一步" takes the place of "进行计算 >>" while the result page is shown.
    back_ = new QPushButton("<< 上一步", commandPanel());
    back_->setObjectName("Cmd上一步");
    back_->setMinimumHeight(calculateButton()->minimumHeight());
    if (auto* column = qobject_cast<QVBoxLayout*>(commandPanel()->layout())) column->insertWidget(1, back_);
    connectButton(back_, [this] { Cmd上一步_Click(); });
    addTrailingTabStop(back_);
    // The pages: the inputs, and the results that Tab does not stop at, turned to with the
    // focus on "<< 上一步" (never on a save button, which a Space would press).
    addPage(picture1_);
    addPage(picture2_, back_);
    Cmd上一步_Click();
}

void EdgeLineWindow::buildInputPage() {
    QWidget* page = picture1_;
    const auto on = [page](QWidget* w, int x, int y, int width, int height) {
        w->setParent(page);
        placePixels(w, x, y, width, height);
    };
    picture3_ = new ElevationSketch(page);
    picture3_->setObjectName("Picture3");
    placePixels(picture3_, 8, 8, 318, 154);
    picturePreOffset_ = new PreOffsetSketch(page);
    picturePreOffset_->setObjectName("Picture_预偏");
    placePixels(picturePreOffset_, 334, 8, 206, 128);

    // The symbol labels at their dimensions.
    const SymbolSpot symbols[] = {
        {"Label_b1", "b1", 139, 30},   {"Label_bx", "bx", 66, 38},    {"Label_H棱", "H棱", 161, 22},
        {"Label_L", "L", 150, 104},    {"Label_L投", "L投", 164, 104}, {"Label_e", "e", 100, 84},
        {"Label_a", "a", 98, 100},     {"Label_Z1", "Z1", 22, 94},    {"Label_tgα", "α", 131, 122},
        {"Label_X1", "X1", 48, 58},    {"Label_Y1", "Y1", 238, 58},   {"Label_tgβ", "β", 290, 120},
    };
    for (const SymbolSpot& s : symbols) {
        QLabel* l = addSketchLabel(s.name, s.text);
        l->setParent(picture3_);
        l->adjustSize();
        l->move(s.x, s.y);
    }
    for (const SymbolSpot& s : {SymbolSpot{"Label_x", "x", 140, 84}, SymbolSpot{"Label_δ", "δ/2", 170, 60}}) {
        QLabel* l = addSketchLabel(s.name, s.text);
        l->setParent(picturePreOffset_);
        l->adjustSize();
        l->move(s.x, s.y);
    }

    // The length options with their boxes, and the width options, each box after its button.
    auto* lengthFrame = new QGroupBox("可选已知条件(角钢长度)", page);
    lengthFrame->setObjectName("Frame1");
    placePixels(lengthFrame, 8, 170, 308, 110);
    auto* widthFrame = new QGroupBox("角钢宽度", page);
    widthFrame->setObjectName("Frame3");
    placePixels(widthFrame, 8, 288, 308, 58);
    const auto placeInFrame = [](QWidget* w, QGroupBox* frame, int x, int y, int width) {
        w->setParent(frame);
        placePixels(w, x, y, width, 22);
    };
    length_ = new OptionGroup(this, "Option_长度",
                              {"柱面以上角钢棱线实际长度 b1(m):", "柱面以上角钢准线投影长度 bx(m):",
                               "柱面以上角钢棱线投影长度 H棱(m):"});
    length_->onClick = [this](int index) {
        Clear();
        lengthClicked(index);
    };
    const char* lengthNames[3][2] = {{"Option_b1", "Text_b1"}, {"Option_bx", "Text_bx"}, {"Option_H棱", "Text_H棱"}};
    for (int i = 0; i < 3; ++i) {
        QRadioButton* b = length_->button(i + 1);
        b->setObjectName(lengthNames[i][0]);
        placeInFrame(b, lengthFrame, 6, 24 + 28 * i, 220);
        addTabStop(b);
        InputBox* box = addInput(lengthNames[i][1], 10);
        placeInFrame(box, lengthFrame, 228, 24 + 28 * i, 72);
    }
    width_ = new OptionGroup(this, "Option_宽度", {"角钢棱线至准线的距离 e(m):", "柱面处角钢边缘至准线的距离 a(m):"});
    width_->onClick = [this](int index) {
        Clear();
        widthClicked(index);
    };
    const char* widthNames[2][2] = {{"Option_e", "Text_e"}, {"Option_a", "Text_a"}};
    for (int i = 0; i < 2; ++i) {
        QRadioButton* b = width_->button(i + 1);
        b->setObjectName(widthNames[i][0]);
        // Only one width option shows at a time, at the same place.
        placeInFrame(b, widthFrame, 6, 24, 220);
        addTabStop(b);
        InputBox* box = addInput(widthNames[i][1], 10);
        placeInFrame(box, widthFrame, 228, 24, 72);
    }
    width_->button(A)->hide();
    input("Text_a")->hide();

    // The other inputs at the right; L and L投 share a place, one of them shown.
    struct Row {
        const char* name;
        const char* caption;
        const char* captionName;
        int row;
    };
    const Row rows[] = {
        {"Text_Z1", "柱面较基面高出距离 Z1(m):", "LabelZ1", 0},
        {"Text_tgα", "正面坡度系数 tgα:", "Labeltgα", 1},
        {"Text_tgβ", "侧面坡度系数 tgβ:", "Labeltgβ", 2},
        {"Text_X1", "正面准线半根开 X1(m):", "LabelX1", 3},
        {"Text_Y1", "侧面准线半根开 Y1(m):", "LabelY1", 4},
        {"Text_L", "整段角钢实际长度 L(m):", "LabelL", 5},
        {"Text_L投", "整段角钢投影长度 L投(m):", "LabelL投", 5},
    };
    for (const Row& r : rows) {
        const bool signedInput = QString(r.name) == "Text_Z1";
        InputBox* box = addInput(r.name, signedInput ? 0 : 10, signedInput);
        QLabel* caption = addLabel(r.caption, r.captionName);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        const int y = 178 + 30 * r.row;
        on(caption, 322, y + 1, 214, 20);
        on(box, 540, y, 82, 22);
    }
    // tgα's text is tgβ's while the side slope follows the front slope.
    connect(input("Text_tgα"), &QLineEdit::textChanged, this, [this](const QString& text) {
        if (length_->chosenIndex() != B1) input("Text_tgβ")->setText(text);
    });

    // The pre-offset.
    QLabel* question = addLabel("是否作转角塔预偏处理:", "Label预偏");
    on(question, 8, 382, 150, 20);
    preOffset_ = new OptionGroup(this, "Option_预偏", {"是", "否"});
    preOffset_->onClick = [this](int index) {
        Clear();
        preOffsetClicked(index);
    };
    for (int i = 0; i < 2; ++i) {
        QRadioButton* b = preOffset_->button(i + 1);
        b->setObjectName(QStringLiteral("Option_预偏(%1)").arg(i));
        on(b, 160 + 54 * i, 380, 50, 22);
        addTabStop(b);
    }
    QLabel* deltaCaption = addLabel("中心桩平面内外腿高差 δ(m):", "Labelδ");
    on(deltaCaption, 8, 411, 214, 20);
    InputBox* delta = addInput("Text_δ", 10);
    on(delta, 228, 410, 72, 22);
    QLabel* directionCaption = addLabel("柱面预偏方向:", "Label_预偏方向");
    on(directionCaption, 8, 441, 214, 20);
    direction_ = addChoiceList("Combo_预偏方向", {el::Raise, el::Lower},
                               [this] { PreOffsetDirection = direction_->chosenText(); });
    on(direction_, 228, 440, 110, 22);
    QLabel* xCaption = addLabel("中心桩平面角钢主材半根开 x(m):", "Labelx");
    on(xCaption, 8, 471, 214, 20);
    InputBox* x = addInput("Text_x", 10);
    on(x, 228, 470, 72, 22);
    for (QLabel* l : {deltaCaption, directionCaption, xCaption}) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    preOffsetControls_ = {picturePreOffset_, deltaCaption, delta, directionCaption, direction_, xCaption, x};
    for (QWidget* w : preOffsetControls_) w->hide();

    // Each box lights its symbol label.
    const char* bound[][2] = {{"Text_b1", "Label_b1"}, {"Text_bx", "Label_bx"},   {"Text_H棱", "Label_H棱"},
                              {"Text_e", "Label_e"},   {"Text_a", "Label_a"},     {"Text_Z1", "Label_Z1"},
                              {"Text_tgα", "Label_tgα"}, {"Text_tgβ", "Label_tgβ"}, {"Text_X1", "Label_X1"},
                              {"Text_Y1", "Label_Y1"}, {"Text_L", "Label_L"},     {"Text_L投", "Label_L投"},
                              {"Text_δ", "Label_δ"},   {"Text_x", "Label_x"}};
    for (const auto& b : bound) bindSketchLabels(input(b[0]), {findChild<QLabel*>(b[1])});
}

QLineEdit* EdgeLineWindow::addResultBox(QWidget* page, const QString& name) {
    // Not a skeleton result box: Clear leaves the results of this window alone.
    auto* box = new QLineEdit(page);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

void EdgeLineWindow::buildResultPage() {
    QWidget* page = picture2_;
    picture5_ = new PlanSketch(page);
    picture5_->setObjectName("Picture5");
    placePixels(picture5_, 8, 8, 198, 198);
    for (int i = 0; i < 16; ++i) {
        const auto& [name, captionText] = ResultBoxes[i];
        QLineEdit* box = addResultBox(page, name);
        auto* caption = new QLabel(captionText, page);
        caption->setObjectName("Label" + QString(name).mid(5));
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        const int y = 8 + 30 * i;
        placePixels(caption, 214, y + 1, 300, 20);
        placePixels(box, 520, y, 96, 22);
        results_ << box;
    }
    // The four dimension lines, each beside what it measures.
    struct Dim {
        const char* box;
        const char* line;
        QPointF a, b, offset;
        QColor idle;
    };
    const QPointF q1(PlanO.x() + along45(PlanT), PlanO.y()), q2(PlanO.x() + along45(PlanB), PlanO.y());
    const Dim dims[] = {
        {"Text_D上", "Line_D上", PlanT, q1, QPointF(-5, -5), DLineIdle},
        {"Text_D下", "Line_D下", PlanB, q2, QPointF(5, 5), DLineIdle},
        {"Text_C上", "Line_C上", PlanO, PlanT, QPointF(-3, -4), CLineIdle},
        {"Text_C下", "Line_C下", PlanO, PlanB, QPointF(3, 4), CLineIdle},
    };
    for (const Dim& d : dims) {
        auto* line = new PlanLine(picture5_, d.a, d.b, d.offset);
        line->setObjectName(d.line);
        setTextColour(line, d.idle);
        QLineEdit* box = result(d.box);
        // A click (never Tab) shows where the distance stands.
        box->setFocusPolicy(Qt::ClickFocus);
        box->installEventFilter(this);
        resultLines_ << std::pair{box, static_cast<QLabel*>(line)};
    }
}

// ---- options -------------------------------------------------------------------------------------

void EdgeLineWindow::lengthClicked(int index) {
    const char* boxes[3] = {"Text_b1", "Text_bx", "Text_H棱"};
    for (int i = 0; i < 3; ++i) input(boxes[i])->setVisible(i + 1 == index);
    const bool trueLength = index == B1;
    for (const char* name : {"LabelL投", "Text_L投"}) findChild<QWidget*>(name)->setVisible(!trueLength);
    for (const char* name : {"LabelL", "Text_L"}) findChild<QWidget*>(name)->setVisible(trueLength);
    InputBox* tgB = input("Text_tgβ");
    tgB->setEnabled(trueLength);
    setBase(tgB, trueLength ? QPalette::Base : QPalette::Button);
    if (!trueLength) tgB->setText(input("Text_tgα")->text());
    // b1 and bx work with e, H棱 with a; the other width option is not offered.
    const int widthOption = index == HEdge ? A : E;
    width_->button(widthOption)->show();
    width_->button(widthOption == A ? E : A)->hide();
    width_->choose(widthOption);
}

void EdgeLineWindow::widthClicked(int index) {
    input("Text_e")->setVisible(index == E);
    input("Text_a")->setVisible(index == A);
}

void EdgeLineWindow::preOffsetClicked(int index) {
    PreOffsetChoice = preOffset_->button(index)->text();
    const bool yes = PreOffsetChoice == el::PreOffsetYes;
    for (QWidget* w : preOffsetControls_) w->setVisible(yes);
}

void EdgeLineWindow::setDefaults() {
    length_->choose(B1);
    width_->choose(E);
    preOffset_->choose(el::PreOffsetNo);
}

// ---- pages ---------------------------------------------------------------------------------------

void EdgeLineWindow::Cmd上一步_Click() {
    picture1_->show();
    picture2_->hide();
    back_->hide();
    calculateButton()->show();
}

void EdgeLineWindow::showResultPage() {
    // "<< 上一步" stands in the place of "进行计算 >>" before the page turns (the turn gives it
    // the focus).
    calculateButton()->hide();
    back_->show();
    picture1_->hide();
    picture2_->show();
}

void EdgeLineWindow::showEvent(QShowEvent* event) {
    CalcWindow::showEvent(event);
    Cmd上一步_Click();
}

bool EdgeLineWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        if (!fromOwnDialog_ && picture1_) Cmd上一步_Click();
        fromOwnDialog_ = false;
    }
    return CalcWindow::event(event);
}

bool EdgeLineWindow::eventFilter(QObject* watched, QEvent* event) {
    const bool handled = CalcWindow::eventFilter(watched, event);
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut) return handled;
    const bool in = event->type() == QEvent::FocusIn;
    for (const auto& [box, line] : resultLines_)
        if (watched == box) {
            const bool dLine = line->objectName().startsWith("Line_D");
            setTextColour(line, in ? SketchFocused : dLine ? DLineIdle : CLineIdle);
        }
    return handled;
}

// ---- the record --------------------------------------------------------------------------------

void EdgeLineWindow::prefill(db::Recordset& rs) {
    const auto isNull = [&rs](const QString& field) { return rs.value(s8(field)).isNull(); };
    const auto fill = [&](const QString& box, const QString& field) {
        tryStep([&] { findChild<QLineEdit*>(box)->setText(fieldText(rs, field)); });
    };
    const std::vector<std::string>& fields = schema::edgeLineFields();
    const auto field = [&fields](int i) { return q(fields[static_cast<std::size_t>(i)]); };
    // The length fields, then the width fields: a stored one chooses its option (e, which every
    // option stores, only where a is not offered).
    const char* optionBoxes[5] = {"Text_b1", "Text_bx", "Text_H棱", "Text_e", "Text_a"};
    for (int i = 0; i < 5; ++i)
        tryStep([&] {
            if (isNull(field(i))) return;
            if (i < 3)
                length_->choose(i + 1);
            else if (i == 4 || length_->chosenIndex() != HEdge)
                width_->choose(i - 2);
            fill(optionBoxes[i], field(i));
        });
    const char* boxes[7] = {"Text_Z1", "Text_tgα", "Text_tgβ", "Text_X1", "Text_Y1", "Text_L", "Text_L投"};
    for (int i = 0; i < 7; ++i) fill(boxes[i], field(5 + i));
    bool yes = false;
    tryStep([&] { yes = fieldText(rs, field(12)) == el::PreOffsetYes; });
    if (yes) {
        preOffset_->choose(el::PreOffsetYes);
        fill("Text_δ", field(13));
        tryStep([&] { direction_->choose(fieldText(rs, field(14))); });
        fill("Text_x", field(15));
    } else {
        preOffset_->choose(el::PreOffsetNo);
    }
    for (int i = 0; i < 16; ++i) fill(ResultBoxes[i].first, field(16 + i));
}

void EdgeLineWindow::writeFields(db::Recordset& rs) {
    const std::vector<std::string>& fields = schema::edgeLineFields();
    int next = 0;
    // Each field in turn: the text, or Null where the options leave the input out.
    const auto put = [&](const QString& text, bool stored) {
        const QString field = q(fields[static_cast<std::size_t>(next++)]);
        if (stored)
            putText(rs, field, text);
        else
            putNull(rs, field);
    };
    const auto box = [this](const char* name) { return findChild<QLineEdit*>(name)->text(); };
    const int length = length_->chosenIndex(), width = width_->chosenIndex();
    const bool yes = PreOffsetChoice == el::PreOffsetYes;
    put(box("Text_b1"), length == B1);
    put(box("Text_bx"), length == Bx);
    put(box("Text_H棱"), length == HEdge);
    // The edge line at the column face is found with e under every option: under H棱 too, where
    // its box is hidden, a typed e counts and is stored.
    put(box("Text_e"), width == E || !box("Text_e").isEmpty());
    put(box("Text_a"), width == A);
    put(box("Text_Z1"), true);
    put(box("Text_tgα"), true);
    put(box("Text_tgβ"), length == B1);
    put(box("Text_X1"), true);
    put(box("Text_Y1"), true);
    put(box("Text_L"), length == B1);
    put(box("Text_L投"), length != B1);
    put(PreOffsetChoice, true);
    put(box("Text_δ"), yes);
    put(direction_->chosenText(), yes);
    put(box("Text_x"), yes);
    for (QLineEdit* r : results_) put(r->text(), true);
}

// ---- the calculation --------------------------------------------------------------------------------

namespace {
el::Inputs inputsOf(const EdgeLineWindow& w) {
    el::Inputs in;
    const int length = w.lengthOptions()->chosenIndex(), width = w.widthOptions()->chosenIndex();
    in.length = length == B1 ? el::Length::TrueEdge
                : length == Bx ? el::Length::GuideProjection
                : length == HEdge ? el::Length::EdgeProjection
                                  : el::Length::None;
    in.width = width == E ? el::Width::EdgeToGuide : width == A ? el::Width::EdgeOfAngle : el::Width::None;
    const std::pair<const char*, double*> values[] = {
        {"Text_b1", &in.b1}, {"Text_bx", &in.bx}, {"Text_H棱", &in.H}, {"Text_e", &in.e},   {"Text_a", &in.a},
        {"Text_Z1", &in.Z1}, {"Text_tgα", &in.tgA}, {"Text_tgβ", &in.tgB}, {"Text_X1", &in.X1}, {"Text_Y1", &in.Y1},
        {"Text_L", &in.L},   {"Text_L投", &in.Lp}, {"Text_δ", &in.delta}, {"Text_x", &in.x}};
    for (const auto& [name, value] : values) *value = w.input(name)->value();
    in.preOffset = s8(w.PreOffsetChoice);
    in.direction = s8(w.PreOffsetDirection);
    return in;
}
}  // namespace

bool EdgeLineWindow::validate() {
    const auto failure = el::Check(inputsOf(*this));
    if (!failure) return true;
    showFailure(*failure);
    return false;
}

void EdgeLineWindow::compute() {
    el::Result r;
    std::vector<el::TraceItem> trace;
    const auto show = [&] {
        for (int i = 0; i < r.ready; ++i) result(ComputedOrder[i])->setText(q(r.texts[i]));
    };
    try {
        el::Compute(inputsOf(*this), r, trace);
    } catch (...) {
        show();
        throw;
    }
    show();
    for (const el::TraceItem& item : trace) AppendDebug(q(item.text));
    computed_ = true;
}

void EdgeLineWindow::Cmd计算_Click() {
    computed_ = false;
    CalcWindow::Cmd计算_Click();
    if (computed_) showResultPage();
}

void registerEdgeLineWindow() { registerCalcWindow("FormG14", calcWindowFactory<EdgeLineWindow>()); }

}  // namespace kesta::calc::g
