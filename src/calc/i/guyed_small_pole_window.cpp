#include "calc/i/guyed_small_pole_window.h"

#include <QPainter>

#include "calc/i/falling_gin_pole_window.h"
#include "calc/i/i_windows_guyed_small.h"

namespace kesta::calc::i {

namespace gsp = guyed_small_pole;

namespace {

WindowSpec windowSpec() {
    WindowSpec s = tracedWindowSpec("FormI10", "外拉线塔上抱杆分解组塔计算", GuyedSmallPoleWindow::HelpContextId);
    s.runtimeErrorText = "数据有误,无法继续!";
    return s;
}

LiftTableSpec guyedPoleLifts() {
    LiftTableSpec s;
    s.key = "I10";
    s.workTable = "小抱杆";
    const QStringList directions = {gsp::FaceSegment, gsp::FacePiece, gsp::DiagonalPiece};
    s.liftColumns = {
        {300, "次序", {}, {}, {}},
        {700, "就位点高度H3(m)", {}, {}, {"Label_h3h", "Label_h33"}},
        {1000, "就位点至塔中心距离C(m)", {}, {}, {"Label_c"}},
        {1000, "就位点至系吊点距离M(m)", {}, {}, {"Label_m"}},
        {900, "抱杆根处塔身宽D1(m)", {}, {}, {"Label_D1D", "Label_D11"}},
        {660, "抱杆根高度 H1(m)", {}, {}, {"Label_h1h", "Label_h11"}},
        {660, "抱杆头平移距 i(m)", {}, {}, {"Label_ξ"}},
        {950, "吊重 (含索具) w(kN)", {}, {}, {"Label_w"}},
        {1000, "吊钩至塔段底距离 h2(m)", {}, {}, {"Label_h2h", "Label_h22"}},
        {700, "吊点间距 b(m)", {}, {}, {"Label_b"}},
        {1000, "吊钩至吊点连线距离 δ(m)", {}, {}, {"Label_δ"}},
        {700, "控制绳地锚距 e(m)", {}, {}, {"Label_e"}},
        {1230, "起吊方向", "Combo_方向", directions, {}},
    };
    s.liftHeadingTwips = 660;
    s.resultColumns = {{360, "次序"},
                       {1600, "提升滑车组的拉力 P(kN)"},
                       {1400, "系吊钢绳的拉力 T'(kN)"},
                       {1110, "抱杆的压力 N(kN)"},
                       {1400, "抱杆拉线的拉力 S(kN)"},
                       {1400, "控制大绳的拉力 F(kN)"},
                       {1740, "每根提升钢丝绳张力 f(kN)"}};
    s.resultHeadingTwips = 600;
    s.numberPrefix = " ";
    s.defaultLiftCount = "1";
    s.maxLifts = gsp::MaxLifts;
    return s;
}

// The maxima as the frame lists them, and the record's fields in the order of the statics.
const std::vector<MaximumLabel> kMaxima = {
    {"Label_F1", "提升钢丝绳最大张力 f(kN):", "Label3"}, {"Label_p", "提升滑车组最大拉力 P(kN):", "Label9"},
    {"Label_T1", "系吊钢绳最大拉力 T'(kN):", "Label10"}, {"Label_N", "抱杆最大压力 N(kN):", "Label11"},
    {"Label_S", "抱杆拉线最大拉力 S(kN):", "Label24"},   {"Label_f", "控制大绳最大合力 F(kN):", "Label26"},
};
// Statics' order of the maxima: P, T', N, S, F, f.
const char* const kMaximumLabels[] = {"Label_p", "Label_T1", "Label_N", "Label_S", "Label_f", "Label_F1"};
// The record's order: its field and the label it stores.
const std::pair<const char*, const char*> kMaximumFields[] = {
    {"提升滑车组最大拉力 P(kN)", "Label_p"}, {"系吊钢绳最大拉力 T'(kN)", "Label_T1"},
    {"控制大绳最大合力 F(kN)", "Label_f"},  {"抱杆最大压力 N(kN)", "Label_N"},
    {"抱杆拉线最大拉力 S(kN)", "Label_S"},  {"提升钢丝绳最大张力 f(kN)", "Label_F1"},
};

// ---- artwork: in the sketch's own units (460 × 170) ---------------------------------------------

constexpr double SketchW = 460, SketchH = 170;

// The tower built so far with the pole standing on it, leaning towards the piece; the outer guy
// to its anchor a from the centre; the piece hung from the tackle at the pole head and steered
// by the control rope to its anchor e from the centre; view A of the slings in the corner.
void paintElevation(QPainter& p, const QSize& size) {
    p.scale(size.width() / SketchW, size.height() / SketchH);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    const double ground = 150;
    p.drawLine(QPointF(4, ground), QPointF(456, ground));
    for (double x = 8; x < 456; x += 9) p.drawLine(QPointF(x, ground), QPointF(x - 5, ground + 5));
    // The tower, its top (the pole foot) at H1.
    const QPointF legL(160, ground), legR(240, ground), topL(185, 70), topR(215, 70);
    p.drawLine(legL, topL);
    p.drawLine(legR, topR);
    p.drawLine(topL, topR);
    for (double y = 90; y < ground; y += 20) {
        const double t = (ground - y) / (ground - 70);
        p.drawLine(QPointF(160 + 25 * t, y), QPointF(240 - 25 * t, y));
    }
    // The pole, its head i aside.
    const QPointF foot(200, 70), head(214, 22);
    p.setPen(QPen(Qt::black, 3));
    p.drawLine(foot, head);
    p.setPen(QPen(Qt::black, 1));
    // The outer guy to its anchor.
    p.drawLine(head, QPointF(24, ground));
    // The tackle to the hook, the slings to the piece, the control rope to its anchor.
    const QPointF hook(320, 40);
    p.drawLine(head, hook);
    p.drawLine(hook, QPointF(306, 52));
    p.drawLine(hook, QPointF(334, 52));
    p.drawRect(QRectF(300, 52, 40, 34));
    p.drawLine(QPointF(320, 86), QPointF(440, ground));
    // The set-down point on the tower side.
    p.setPen(QPen(Qt::darkGray, 1, Qt::DotLine));
    p.drawLine(QPointF(300, 86), QPointF(228, 86));
    p.setPen(QPen(Qt::black, 1));
    // Dimensions.
    drawDimensionLine(p, QPointF(200, 14), QPointF(214, 14));          // i
    drawDimensionLine(p, QPointF(24, 160), QPointF(200, 160));          // a
    drawDimensionLine(p, QPointF(200, 166), QPointF(440, 166));         // e
    drawDimensionLine(p, QPointF(200, 100), QPointF(300, 100));         // C
    drawDimensionLine(p, QPointF(300, 108), QPointF(320, 108));         // M
    drawDimensionLine(p, QPointF(150, ground), QPointF(150, 70));       // H1
    drawDimensionLine(p, QPointF(185, 62), QPointF(215, 62));           // D1
    drawDimensionLine(p, QPointF(352, ground), QPointF(352, 86));       // H3
    drawDimensionLine(p, QPointF(346, 40), QPointF(346, 86));           // h2
    drawDimensionLine(p, QPointF(200, 70), QPointF(200, 40));           // the pole's axis upright
    // View A: the sling points b apart, the hook δ above their line.
    p.drawRect(QRectF(30, 40, 50, 10));
    p.drawLine(QPointF(34, 40), QPointF(55, 20));
    p.drawLine(QPointF(76, 40), QPointF(55, 20));
    p.drawLine(QPointF(55, 20), QPointF(55, 10));
    drawDimensionLine(p, QPointF(34, 56), QPointF(76, 56));  // b
    drawDimensionLine(p, QPointF(86, 20), QPointF(86, 40));  // δ
    // The view's arrow.
    p.setPen(QPen(Qt::red, 1.4));
    p.drawLine(QPointF(380, 70), QPointF(346, 70));
    p.drawLine(QPointF(346, 70), QPointF(353, 66));
    p.drawLine(QPointF(346, 70), QPointF(353, 74));
}

}  // namespace

GuyedSmallPoleWindow::GuyedSmallPoleWindow(AppState& state, MainWindowLink& main)
    : LiftTableWindow(state, main, windowSpec(), guyedPoleLifts()) {}

double GuyedSmallPoleWindow::PoleLength() const { return textH_ ? textH_->value() : 0; }
double GuyedSmallPoleWindow::PoleWeight() const { return textQ_ ? textQ_->value() : 0; }
double GuyedSmallPoleWindow::AnchorDistance() const { return textA_ ? textA_->value() : 0; }

void GuyedSmallPoleWindow::buildSketch(QWidget* page) {
    auto* sketch = new Sketch(page, "Picture图", [](QPainter& p, const QSize& s) { paintElevation(p, s); });
    place(sketch, 300, 30, 7400, 2700);
    const double sx = px(7400) / SketchW, sy = px(2700) / SketchH;
    auto at = [&](double x, double y) { return QPoint(int(x * sx), int(y * sy)); };
    auto single = [&](const char* name, const QString& text, double x, double y) {
        const QPoint w = at(x, y);
        return dimension(sketch, name, text, w.x(), w.y());
    };
    auto pair = [&](const char* letter, const char* sub, const QString& l, const QString& s, double x, double y) {
        const QPoint w = at(x, y);
        dimension(sketch, letter, l, w.x(), w.y());
        dimension(sketch, sub, s, w.x() + 8, w.y() + 7, true);
    };
    single("Label_H", "h", 212, 42);
    single("Label_a", "a(0.707a)", 84, 134);
    pair("Label_h3h", "Label_h33", "H", "3", 355, 112);
    single("Label_c", "C", 246, 88);
    single("Label_m", "M", 306, 106);
    pair("Label_D1D", "Label_D11", "D", "1", 220, 50);
    pair("Label_h1h", "Label_h11", "H", "1", 132, 104);
    single("Label_ξ", "i", 204, 1);
    single("Label_w", "w", 314, 62);
    pair("Label_h2h", "Label_h22", "h", "2", 350, 44);
    single("Label_b", "b", 52, 56);
    single("Label_δ", "δ", 89, 22);
    single("Label_e", "e", 392, 134);
    // Fixed letters: the forces and the view.
    single("", "S", 100, 84);
    single("", "P", 268, 18);
    single("", "F", 380, 104);
    single("", "T'", 294, 38);
    single("", "A", 384, 62);
    single("", "A视", 36, 0);
}

void GuyedSmallPoleWindow::setupPages() {
    QWidget* p1 = inputPage();
    QWidget* p2 = resultPage();
    for (QWidget* pg : {p1, p2}) place(pg, 75, 765, 11640, 6120);
    placeCommandsAt(1215, 180, 285, 7995, 7155, 5085, 7470, 11100, 120);

    buildSketch(p1);
    auto caption = [&](const QString& text, const QString& name, int top) {
        QLabel* l = addLabel(text, name);
        l->setParent(p1);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        place(l, 7800, top, 2550, 300);
    };
    auto input = [&](const QString& name, int top) {
        InputBox* box = addInput(name, 10);
        box->setParent(p1);
        place(box, 10410, top, 1000, 300);
        return box;
    };
    caption("起吊次数:", "Label2", 150);
    place(addLiftCountList(p1), 10410, 150, 1000, 300);
    caption("抱杆长度 h(m):", "Label17", 660);
    textH_ = input("Text_h", 660);
    bindSketchLabels(textH_, {findChild<QLabel*>("Label_H")});
    caption("抱杆自重 Q(kN):", "Label13", 1170);
    textQ_ = input("Text_q", 1170);
    // The pole weight is rewritten when left but shows no focus colour.
    keepFocusColourOff(textQ_);
    caption("塔心至拉线地锚距离 a(m):", "Label8", 1680);
    textA_ = input("Text_a", 1680);
    bindSketchLabels(textA_, {findChild<QLabel*>("Label_a")});
    caption("滑车组工作绳数 n:", "Label滑轮", 2190);
    place(addBlockLinesList(p1), 10410, 2190, 1000, 300);
    placeLiftGrid(300, 2805, 11100, 3210);

    placeResultGrid(450, 180, 10200, 3000);
    QGroupBox* frame = maximaFrame();
    place(frame, 450, 4260, 10695, 1380);
    MaximaPlacement at;
    at.perColumn = 3;
    placeMaxima(kMaxima, at);
}

gsp::Inputs GuyedSmallPoleWindow::inputs() const {
    gsp::Inputs in;
    in.liftCount = LiftCount;
    in.poleLength = PoleLength();
    in.poleWeight = PoleWeight();
    in.anchorDistance = AnchorDistance();
    in.blockLines = BlockLines;
    for (int r = 1; r <= LiftCount && r < liftGrid()->rows() && r <= gsp::MaxLifts; ++r) {
        gsp::LiftRow row;
        for (int c = 0; c < gsp::LiftColumns; ++c) row[static_cast<std::size_t>(c)] = s8(liftGrid()->text(r, c));
        in.rows.push_back(row);
    }
    return in;
}

void GuyedSmallPoleWindow::showErasedCells(const gsp::Inputs& in) {
    for (std::size_t k = 0; k < in.rows.size(); ++k)
        for (int c : {3, 9, 10})
            if (in.rows[k][static_cast<std::size_t>(c)].empty()) liftGrid()->setText(static_cast<int>(k) + 1, c, QString());
}

void GuyedSmallPoleWindow::computeLifts() {
    gsp::Inputs in = inputs();
    // The cells a direction does not use stay empty, whatever the outcome.
    auto check = [&](gsp::Cell& current) {
        try {
            std::optional<CalcFailure> failure = gsp::Check(in, current);
            showErasedCells(in);
            return failure;
        } catch (...) {
            showErasedCells(in);
            throw;
        }
    };
    gsp::Statics out;
    // What was done before a stop stays: the rows and trace items of the lifts before it.
    const std::optional<CalcFailure> stop = runLiftSteps<gsp::Cell>(
        check, [&] { return gsp::Compute(in, out); }, [&] { showComputedLifts(out.resultRows, out.trace); });
    if (stop) stopWith(*stop);
    for (std::size_t i = 0; i < out.maxima.size(); ++i) maximum(kMaximumLabels[i])->setText(q(out.maxima[i]));
}

void GuyedSmallPoleWindow::prefillInputs(db::Recordset& rs) {
    tryStep([&] { setChoice(liftCountList(), fieldText(rs, "起吊次数")); });
    tryStep([&] { textA_->setText(fieldText(rs, "塔心至拉线地锚距离 a(m)")); });
    tryStep([&] { textH_->setText(fieldText(rs, "抱杆长度 h(m)")); });
    tryStep([&] { textQ_->setText(fieldText(rs, "抱杆自重 Q(kN)")); });
    tryStep([&] { setChoice(blockLinesList(), fieldText(rs, "滑车组工作绳数")); });
}

void GuyedSmallPoleWindow::writeFields(db::Recordset& rs) {
    putText(rs, "起吊次数", liftCountList()->chosenText());
    putText(rs, "塔心至拉线地锚距离 a(m)", textA_->text());
    putText(rs, "抱杆长度 h(m)", textH_->text());
    putText(rs, "抱杆自重 Q(kN)", textQ_->text());
    putText(rs, "滑车组工作绳数", blockLinesList()->chosenText());
    for (const auto& [field, label] : kMaximumFields) putText(rs, field, maximum(label)->text());
}

void registerGuyedSmallPoleWindow() {
    registerCalcWindow("FormI10", calcWindowFactory<GuyedSmallPoleWindow>());
}

}  // namespace kesta::calc::i
