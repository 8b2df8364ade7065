#include "calc/g/half_diagonal_setting_out_window.h"

#include <QGroupBox>
#include <QPainter>
#include <cstring>

#include "calc/framework/qt_text.h"
#include "calc/g/g_windows_foundation_checks.h"
#include "calc/g/half_diagonal_setting_out.h"
#include "session/app_state.h"

namespace kesta::calc::g {

namespace hd = half_diagonal;

namespace {

// The foundation in elevation (above: the leaning column on the sloped slab, the stub angle
// cast into it on its positioning block) and in plan (below: the slab squares, the column and
// the 45° lines from the centre peg), 191 × 329 pixels.
class FoundationSketch : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        drawSketchFrame(p, *this);
        p.setBrush(Qt::NoBrush);
        const QPen outline(Qt::black, 1.2);
        const QPen thin(QColor(90, 90, 90), 1);
        const QPen dashed(QColor(90, 90, 90), 1, Qt::DashLine);
        const QPen angle(QColor(160, 0, 0), 2);

        // Elevation. The centre line of the tower at x = 14; the ground at y = 40.
        p.setPen(dashed);
        p.drawLine(QPointF(14, 8), QPointF(14, 190));
        // The column, leaning outward: top 96..126 at y 44, bottom 108..138 at y 104.
        p.setPen(outline);
        const QPolygonF column({{96, 44}, {126, 44}, {138, 104}, {108, 104}});
        p.setBrush(QColor(235, 235, 235));
        p.drawPolygon(column);
        // The slab: top 88..158 at y 104, its sides sloping down to the bottom 76..170 at y 150,
        // and its vertical edge down to y 166.
        const QPolygonF slab({{88, 104}, {158, 104}, {170, 150}, {170, 166}, {76, 166}, {76, 150}});
        p.drawPolygon(slab);
        p.setBrush(Qt::NoBrush);
        // The positioning block under the angle and the angle along the leg.
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(126, 154, 14, 12));
        p.setBrush(Qt::NoBrush);
        p.setPen(angle);
        p.drawLine(QPointF(118, 30), QPointF(133, 154));
        // Dimension lines: h and H at the right, L and A at the top.
        p.setPen(thin);
        p.drawLine(QPointF(178, 44), QPointF(178, 104));
        p.drawLine(QPointF(186, 44), QPointF(186, 166));
        p.drawLine(QPointF(14, 20), QPointF(111, 20));
        p.drawLine(QPointF(14, 12), QPointF(118, 12));
        p.drawLine(QPointF(144, 154), QPointF(144, 166));
        // M above the column top, S and D below the slab.
        p.drawLine(QPointF(96, 36), QPointF(126, 36));
        p.drawLine(QPointF(88, 176), QPointF(158, 176));
        p.drawLine(QPointF(76, 192), QPointF(170, 192));

        // Plan. The centre peg O at (28, 322); the slab bottom, slab top and column squares of
        // the leg, centred on the half diagonal through (100, 250).
        const QPointF o(28, 322);
        p.setPen(dashed);
        p.drawLine(o, QPointF(150, 200));
        p.setPen(outline);
        p.drawRect(QRectF(62, 212, 76, 76));  // slab bottom D
        p.drawRect(QRectF(72, 222, 56, 56));  // slab top S
        p.setBrush(QColor(235, 235, 235));
        p.drawRect(QRectF(88, 238, 24, 24));  // column M
        p.setBrush(Qt::black);
        p.drawEllipse(o, 2.5, 2.5);
        p.setBrush(Qt::NoBrush);
        // The dimension lines along the half diagonal to the inner corners, beside it.
        p.setPen(thin);
        for (const auto& [corner, offset] : {std::pair{QPointF(62, 288), 6.0}, std::pair{QPointF(72, 278), 12.0},
                                              std::pair{QPointF(88, 262), 18.0}}) {
            const QPointF shift(offset, offset);
            p.drawLine(o + shift, corner + shift);
            p.drawLine(corner, corner + shift);
        }
        p.drawText(QPointF(8, 326), "O");
    }
};

struct SymbolSpot {
    const char* name;
    const char* text;
    int x, y;
};

}  // namespace

HalfDiagonalSettingOutWindow::HalfDiagonalSettingOutWindow(AppState& state, MainWindowLink& main)
    : CalcWindow(state, main, tracedWindowSpec("FormG8", "耐张塔主材插入式基础半对角线法就位尺寸计算", 576)) {
    inputs_ = {{"Text_L", "基础半根开 L(m)"},
               {"Text_M", "基础立柱宽度 M(m)"},
               {"Text_tgα", "单面坡度系数 tgα"},
               {"Text_h1", "立柱高度 h(m)"},
               {"Text_H", "基础全高 H(m)"},
               {"Text_S", "基础底板上平面宽度 S(m)"},
               {"Text_D", "基础底板下平面宽度 D(m)"},
               {"Text_A", "角钢棱顶端半根开 A(m)"},
               {"Text_Δ", "角钢定位预制块凸出基底高度 Δ(m)"}};
    results_ = {{"Text_Lo1", "立柱顶面内角至中心桩 Lo'(m)"},  {"Text_Lo", "立柱顶面外角至中心桩 Lo(m)"},
                {"Text_L11", "立柱底面内角至中心桩 L1'(m)"},  {"Text_L1", "立柱底面外角至中心桩 L1(m)"},
                {"Text_L21", "底板顶面内角至中心桩 L2'(m)"},  {"Text_L2", "底板顶面外角至中心桩 L2(m)"},
                {"Text_L31", "底板底面内角至中心桩 L3'(m)"},  {"Text_L3", "底板底面外角至中心桩 L3(m)"},
                {"Text_L4", "底板底面中心至中心桩 L4(m)"},    {"Text_Lj1", "角钢棱顶端至中心桩 Lj'(m)"},
                {"Text_Lj", "角钢底板眼孔中心至中心桩 Lj(m)"}};
}

InputBox* HalfDiagonalSettingOutWindow::input(const char* name) const {
    for (const Input& i : inputs_)
        if (std::strcmp(i.name, name) == 0) return i.box;
    return nullptr;
}

QLineEdit* HalfDiagonalSettingOutWindow::result(const char* name) const {
    for (const Output& o : results_)
        if (std::strcmp(o.name, name) == 0) return o.box;
    return nullptr;
}

void HalfDiagonalSettingOutWindow::setupOwn() {
    const auto at = placePixels;
    auto* sketch = new FoundationSketch(this);
    sketch->setObjectName("Picture");
    at(sketch, 8, 8, 191, 329);

    // The symbol labels on the sketch, and the three fixed ones of the plan.
    const SymbolSpot symbols[] = {
        {"Label_h1", "h", 168, 66}, {"Label_H", "H", 176, 118}, {"Label_L", "L", 56, 21},  {"Label_M", "M", 106, 22},
        {"Label_tgα", "α", 124, 56}, {"Label_S", "S", 118, 177}, {"Label_D", "D", 118, 193}, {"Label_A", "A", 60, 0},
        {"Label_Δ", "Δ", 147, 152},
    };
    std::vector<QLabel*> symbolLabels;
    for (const SymbolSpot& s : symbols) {
        QLabel* l = addSketchLabel(s.name, s.text);
        l->setParent(sketch);
        QFont f = l->font();
        f.setItalic(true);
        l->setFont(f);
        l->adjustSize();
        l->move(s.x, s.y);
        symbolLabels.push_back(l);
    }
    const SymbolSpot fixed[] = {{"Label_L3'", "L3'", 30, 290}, {"Label_L2'", "L2'", 54, 300}, {"Label_Lo'", "Lo'", 80, 296}};
    for (const SymbolSpot& s : fixed) {
        QLabel* l = addLabel(s.text, s.name);
        l->setParent(sketch);
        l->adjustSize();
        l->move(s.x, s.y);
    }

    // The inputs in tab order: h, H, L, M, tgα on the left, S, D, A, Δ on the right.
    struct Row {
        const char* name;
        const char* caption;
        int column, row;
    } rows[] = {
        {"Text_h1", "立柱高度 h(m):", 0, 0},
        {"Text_H", "基础全高 H(m):", 0, 1},
        {"Text_L", "基础半根开 L(m):", 0, 2},
        {"Text_M", "基础立柱宽度 M(m):", 0, 3},
        {"Text_tgα", "单面坡度系数 tgα:", 0, 4},
        {"Text_S", "基础底板上平面宽度 S(m):", 1, 0},
        {"Text_D", "基础底板下平面宽度 D(m):", 1, 1},
        {"Text_A", "角钢棱顶端半根开 A(m):", 1, 2},
        {"Text_Δ", "角钢定位预制块凸出基底高度 Δ(m):", 1, 3},
    };
    for (const Row& r : rows) {
        InputBox* box = addInput(r.name, 0);
        for (Input& i : inputs_)
            if (std::strcmp(i.name, r.name) == 0) i.box = box;
        const QString symbol = QString(r.name).mid(5);
        QLabel* caption = addLabel(r.caption, "Label" + symbol);
        const int y = 12 + r.row * 30;
        if (r.column == 0) {
            at(caption, 206, y + 3, 128, 20);
            at(box, 340, y, 64, 22);
        } else {
            at(caption, 408, y + 3, 218, 20);
            at(box, 632, y, 64, 22);
        }
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        bindSketchLabels(box, {findChild<QLabel*>("Label_" + symbol)});
    }

    // The results: inner corners on the left; outer corners, the slab-bottom centre and the
    // two angle points on the right.
    auto* frame = new QGroupBox("各控制点至中心桩水平距离(m)", this);
    frame->setObjectName("Frame结果");
    at(frame, 212, 168, 404, 204);
    frame->lower();
    struct Box {
        const char* name;
        const char* caption;
        int column, row;
    } boxes[] = {
        {"Text_Lo1", "立柱顶面内角Lo'(m):", 0, 0}, {"Text_L11", "立柱底面内角L1'(m):", 0, 1},
        {"Text_L21", "底板顶面内角L2'(m):", 0, 2}, {"Text_L31", "底板底面内角L3'(m):", 0, 3},
        {"Text_Lo", "立柱顶面外角Lo(m):", 1, 0},   {"Text_L1", "立柱底面外角L1(m):", 1, 1},
        {"Text_L2", "底板顶面外角L2(m):", 1, 2},   {"Text_L3", "底板底面外角L3(m):", 1, 3},
        {"Text_L4", "底板底面中心 L4(m):", 1, 4},  {"Text_Lj1", "角钢棱顶端 Lj'(m):", 1, 5},
        {"Text_Lj", "角钢底板眼孔中心 Lj(m):", 1, 6},
    };
    for (const Box& b : boxes) {
        QLineEdit* box = addResult(b.name);
        for (Output& o : results_)
            if (std::strcmp(o.name, b.name) == 0) o.box = box;
        QLabel* caption = addLabel(b.caption, "Label" + QString(b.name).mid(5));
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        const int y = 192 + b.row * 25;
        if (b.column == 0) {
            at(caption, 214, y + 2, 118, 20);
            at(box, 338, y, 60, 22);
        } else {
            at(caption, 398, y + 2, 144, 20);
            at(box, 548, y, 60, 22);
        }
    }

    placeCommands(630 * TwipsPerPixel, 180 * TwipsPerPixel);
}

void HalfDiagonalSettingOutWindow::prefill(db::Recordset& rs) {
    // The inputs first: each of them clears the results, which follow.
    for (const Input& i : inputs_) tryStep([&] { i.box->setText(fieldText(rs, i.field)); });
    for (const Output& o : results_) tryStep([&] { o.box->setText(fieldText(rs, o.field)); });
}

namespace {
hd::Inputs inputsOf(const std::function<InputBox*(const char*)>& box) {
    hd::Inputs in;
    in.L = box("Text_L")->value();
    in.M = box("Text_M")->value();
    in.tgAlpha = box("Text_tgα")->value();
    in.h = box("Text_h1")->value();
    in.H = box("Text_H")->value();
    in.S = box("Text_S")->value();
    in.D = box("Text_D")->value();
    in.A = box("Text_A")->value();
    in.delta = box("Text_Δ")->value();
    return in;
}
}  // namespace

bool HalfDiagonalSettingOutWindow::validate() {
    const auto failure = hd::Check(inputsOf([this](const char* n) { return input(n); }));
    if (!failure) return true;
    showFailure(*failure);
    return false;
}

void HalfDiagonalSettingOutWindow::compute() {
    const hd::Result r = hd::Compute(inputsOf([this](const char* n) { return input(n); }));
    const std::pair<const char*, double> shown[] = {
        {"Text_Lo", r.Lo}, {"Text_Lo1", r.Lo1}, {"Text_L1", r.L1}, {"Text_L11", r.L11},
        {"Text_L2", r.L2}, {"Text_L21", r.L21}, {"Text_L3", r.L3}, {"Text_L31", r.L31},
        {"Text_L4", r.L4}, {"Text_Lj", r.Lj},   {"Text_Lj1", r.Lj1},
    };
    for (const auto& [name, value] : shown) result(name)->setText(q(hd::Text(value)));
    // This window traces no named value: a line break alone.
    AppendLineBreak();
}

void HalfDiagonalSettingOutWindow::writeFields(db::Recordset& rs) {
    for (const Input& i : inputs_) putText(rs, i.field, i.box->text());
    for (const Output& o : results_) putText(rs, o.field, o.box->text());
}

void registerHalfDiagonalSettingOutWindow() {
    registerCalcWindow("FormG8", calcWindowFactory<HalfDiagonalSettingOutWindow>());
}

}  // namespace kesta::calc::g
