#include "calc/i/unguyed_small_pole_window.h"

#include <QPainter>

#include "calc/i/falling_gin_pole_window.h"
#include "calc/i/i_windows_unguyed_small.h"
#include "platform/db/recordset.h"
#include "session/app_state.h"
#include "session/main_window_link.h"

namespace kesta::calc::i {

namespace usp = unguyed_small_pole;

namespace {

WindowSpec windowSpec() {
    WindowSpec s = tracedWindowSpec("FormI17", "无拉线塔上小抱杆分解组塔计算", UnguyedSmallPoleWindow::HelpContextId);
    s.runtimeErrorText = "数据有误,无法继续!";
    return s;
}

LiftTableSpec smallPoleLifts() {
    LiftTableSpec s;
    s.key = "I17";
    s.workTable = "无拉线小抱杆";
    s.liftColumns = {
        {600, "次序", {}, {}, {}},
        {1000, "就位点高度 H2(m)", {}, {}, {"Label_h2h", "Label_h22"}},
        {1300, "吊钩至塔段底距离 H3(m)", {}, {}, {"Label_h3h", "Label_h33"}},
        {1000, "抱杆根高度 H1(m)", {}, {}, {"Label_h1h", "Label_h11"}},
        {1200, "腰绳至抱杆底距离 L(m)", {}, {}, {"Label_L"}},
        {1200, "抱杆头平移距 i(m)", {}, {}, {"Label_I"}},
        {1400, "就位点至抱杆顶距离 C(m)", {}, {}, {"Label_c"}},
        {1400, "吊重 (含索具) W(kN)", {}, {}, {}},
        {1500, "控制绳地锚至抱杆底距离 e(m)", {}, {}, {"Label_e"}},
    };
    s.liftHeadingTwips = 600;
    s.resultColumns = {{600, "次序"},
                       {1000, "抱杆的压力 N(kN)"},
                       {1400, "每根提升钢丝绳张力 F1(kN)"},
                       {1200, "吊点U形环拉力 F2(kN)"},
                       {1000, "腰绳的拉力 F3(kN)"},
                       {1400, "控制大绳的拉力 F(kN)"},
                       {1400, "腰绳长度 b(m)"},
                       {1400, "抱杆的压弯应力 σ(kN/cm2)"},
                       {0, "抱杆校核"}};
    s.resultHeadingTwips = 600;
    s.numberPrefix = " ";
    s.defaultLiftCount = "12";
    s.maxLifts = usp::MaxLifts;
    return s;
}

// The maxima in the order of the record, with their captions and fields.
struct Maximum {
    const char* label;
    const char* captionName;
    const char* caption;
    const char* field;
};
const Maximum kMaxima[] = {
    {"Label_N", "Label11", "抱杆最大压力 N(kN):", "抱杆最大压力 N(kN)"},
    {"Label_F1", "Label3", "提升钢丝绳最大张力 F1(kN):", "提升钢丝绳最大张力 F1(kN)"},
    {"Label_F2", "Label9", "提升滑车组最大拉力 F2(kN):", "吊点U形环最大拉力 F2(kN)"},
    {"Label_F3", "Label24", "腰绳最大拉力 F3(kN):", "腰绳最大拉力 F3(kN)"},
    {"Label_f", "Label26", "控制大绳最大合力 F(kN):", "控制大绳最大合力 F(kN)"},
    {"Label_σ", "Label15", "抱杆最大压弯应力 σ(kN/cm2):", "抱杆最大压弯应力 σ(kN/cm2)"},
    {"Label_σ许用", "Label14", "抱杆许用应力 σ许用(kN/cm2):", "抱杆许用应力 σ许用(kN/cm2)"},
};

// The pole inputs: box, caption label, caption, stored field, sketch label.
struct PoleInput {
    const char* box;
    const char* captionName;
    const char* caption;
    const char* field;
    const char* sketchLabel;
};
const PoleInput kPoleInputs[] = {
    {"Text_d", "Label_D外小", "抱杆圆管外径 D(cm):", "抱杆圆管外径 D(cm)", "Label_d"},
    {"Text_δ", "Label_d内小", "抱杆圆管壁厚 δ(cm):", "抱杆圆管壁厚 δ(cm)", "Label_δ"},
    {"Text_h", "Label17", "抱杆长度 h(m):", "抱杆长度 h(m)", "Label_H"},
    {"Text_a", "Label13", "提升绳至抱杆表面距离 a(cm):", "提升绳至抱杆表面距离 a(cm)", "Label_a"},
    {"Text_K", "Label4", "报杆使用安全系数 K:", "抱杆使用安全系数 K", ""},
};

QStringList materialNames() {
    QStringList out;
    for (const usp::Material& m : usp::Materials) out << QString::fromUtf8(m.name);
    return out;
}

// The pole on the tower built so far, in drawing units of 300 × 180: its root on the tower top,
// the waist rope to the tower, the head leaning out over the piece hung from the tackle, the
// control rope to its ground anchor; the tube's section in the corner.
void paintSmallPole(QPainter& p, const QSize& size) {
    p.scale(size.width() / 300.0, size.height() / 180.0);
    p.setPen(QPen(Qt::black, 1));
    const double ground = 168;
    p.drawLine(QPointF(4, ground), QPointF(296, ground));
    for (double x = 8; x < 296; x += 9) p.drawLine(QPointF(x, ground), QPointF(x - 5, ground + 5));
    // The tower erected so far.
    const QPointF legL(50, ground), legR(140, ground), topL(75, 78), topR(115, 78);
    p.drawLine(legL, topL);
    p.drawLine(legR, topR);
    p.drawLine(topL, topR);
    for (double y = 100; y < ground; y += 22) {
        const double t = (ground - y) / (ground - 78);
        p.drawLine(QPointF(50 + 25 * t, y), QPointF(140 - 25 * t, y));
    }
    // The pole, its root on the tower top, its head leaning out by i.
    const QPointF root(100, 78), head(116, 14);
    p.setPen(QPen(Qt::black, 3));
    p.drawLine(root, head);
    p.setPen(QPen(Qt::black, 1));
    // The waist rope at L above the root, to the far corner of the tower top.
    const QPointF waist(104, 62);
    p.drawLine(waist, topL);
    // The tackle from the head to the hook, the piece below it, the control rope to its anchor.
    const QPointF hook(190, 40);
    p.drawLine(head, hook);
    p.drawRect(QRectF(181, 48, 18, 46));
    p.drawLine(hook, QPointF(181, 48));
    p.drawLine(hook, QPointF(199, 48));
    p.drawLine(QPointF(190, 94), QPointF(282, ground));
    // Dimension lines: H1 to the root, H2 to the placing point, H3 from the hook to the bottom
    // of the piece, h along the pole, i and C at the head, e along the ground.
    drawDimensionLine(p, QPointF(36, ground), QPointF(36, 78));
    drawDimensionLine(p, QPointF(160, ground), QPointF(160, 94));
    drawDimensionLine(p, QPointF(212, 40), QPointF(212, 94));
    drawDimensionLine(p, QPointF(100, 8), QPointF(116, 8));
    drawDimensionLine(p, QPointF(116, 4), QPointF(190, 4));
    drawDimensionLine(p, QPointF(100, 160), QPointF(282, 160));
    drawDimensionLine(p, QPointF(92, 78), QPointF(96, 62));
    // The tube's section: outer diameter D, wall δ, and the lifting rope a off its surface.
    const QPointF c(262, 36);
    p.drawEllipse(c, 16, 16);
    p.drawEllipse(c, 12, 12);
    p.drawEllipse(QPointF(262 + 22, 36), 1.5, 1.5);
    drawDimensionLine(p, QPointF(246, 60), QPointF(278, 60));
    drawDimensionLine(p, QPointF(278, 36), QPointF(284, 36));
}

}  // namespace

UnguyedSmallPoleWindow::UnguyedSmallPoleWindow(AppState& state, MainWindowLink& main)
    : LiftTableWindow(state, main, windowSpec(), smallPoleLifts()) {}

InputBox* UnguyedSmallPoleWindow::input(const QString& name) const {
    const auto it = inputs_.find(name);
    return it == inputs_.end() ? nullptr : it->second;
}

double UnguyedSmallPoleWindow::TubeDiameter() const { return input("Text_d") ? input("Text_d")->value() : 0; }
double UnguyedSmallPoleWindow::WallThickness() const { return input("Text_δ") ? input("Text_δ")->value() : 0; }
double UnguyedSmallPoleWindow::PoleLength() const { return input("Text_h") ? input("Text_h")->value() : 0; }
double UnguyedSmallPoleWindow::RopeOffset() const { return input("Text_a") ? input("Text_a")->value() : 0; }
double UnguyedSmallPoleWindow::SafetyFactor() const { return input("Text_K") ? input("Text_K")->value() : 0; }

void UnguyedSmallPoleWindow::Combo_材料_Click() {
    PoleMaterial = material_->chosenText();
    for (const usp::Material& m : usp::Materials)
        if (PoleMaterial == QString::fromUtf8(m.name)) {
            DesignStrength = m.strength;
            UnitWeight = m.unitWeight;
        }
}

void UnguyedSmallPoleWindow::buildSketch(QWidget* page) {
    auto* sketch = new Sketch(page, "Picture图", [](QPainter& p, const QSize& s) { paintSmallPole(p, s); });
    const int width = 4200, height = 2700;
    place(sketch, 150, 60, width, height);
    const double sx = px(width) / 300.0, sy = px(height) / 180.0;
    auto label = [&](const QString& name, const QString& text, double x, double y, bool subscript, bool dimension) {
        placeSketchLetter(sketch, dimension ? addSketchLabel(name, text) : addLabel(text, name), int(x * sx),
                          int(y * sy), subscript);
    };
    struct Dim {
        const char* letter;
        const char* letterText;
        const char* sub;
        const char* subText;
        double x, y;
    } dims[] = {
        {"Label_h1h", "H", "Label_h11", "1", 24, 118}, {"Label_h2h", "H", "Label_h22", "2", 148, 126},
        {"Label_h3h", "H", "Label_h33", "3", 215, 60}, {"Label_L", "L", "", "", 84, 64},
        {"Label_I", "i", "", "", 104, 9},              {"Label_c", "C", "", "", 150, 5},
        {"Label_e", "e", "", "", 190, 150},            {"Label_H", "h", "", "", 112, 38},
        {"Label_d", "D", "", "", 258, 61},             {"Label_δ", "δ", "", "", 244, 14},
        {"Label_a", "a", "", "", 284, 22},
    };
    for (const Dim& d : dims) {
        label(d.letter, d.letterText, d.x, d.y, false, true);
        if (*d.sub) label(d.sub, d.subText, d.x + 6, d.y + 5, true, true);
    }
    // The forces at the waist rope and in the tackle keep the window's text colour; their names
    // are the sketch's own, as "Label_F1" and "Label_F3" are the maxima's.
    label("Label图F1", "F", 150, 22, false, false);
    label("Label图F1下", "1", 156, 27, true, false);
    label("Label图F3", "F", 64, 50, false, false);
    label("Label图F3下", "3", 70, 55, true, false);
}

void UnguyedSmallPoleWindow::setupPages() {
    QWidget* p1 = inputPage();
    QWidget* p2 = resultPage();
    for (QWidget* pg : {p1, p2}) place(pg, 75, 765, 11640, 6120);
    placeCommandsAt(1215, 180, 285, 7995, 7155, 5085, 7470, 11100, 120);

    buildSketch(p1);
    auto caption = [&](const QString& text, const QString& name, int left, int top, int width) {
        QLabel* l = addLabel(text, name);
        l->setParent(p1);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        place(l, left, top, width, 300);
    };
    // Left column: the material, the tube and the pole; right column: the tackle and the lifts.
    const int leftCaption = 4400, leftBox = 7150, rightCaption = 9150, rightBox = 10850;
    auto top = [](int line) { return 90 + line * 450; };
    caption("抱杆材料:", "Label16", leftCaption, top(0), 2700);
    material_ = addChoiceList("Combo_材料", materialNames(), [this] { Combo_材料_Click(); });
    material_->setParent(p1);
    place(material_, leftBox, top(0), 1950, 300);
    int line = 1;
    for (const PoleInput& in : kPoleInputs) {
        caption(in.caption, in.captionName, leftCaption, top(line), 2700);
        InputBox* box = addInput(in.box, 10);
        box->setParent(p1);
        place(box, leftBox, top(line), 1950, 300);
        if (*in.sketchLabel) bindSketchLabels(box, {findChild<QLabel*>(in.sketchLabel)});
        inputs_[in.box] = box;
        ++line;
    }
    caption("滑车组工作绳数 n:", "Label滑轮", rightCaption, top(0), 1650);
    place(addBlockLinesList(p1), rightBox, top(0), 700, 300);
    caption("起吊次数:", "Label2", rightCaption, top(1), 1650);
    place(addLiftCountList(p1), rightBox, top(1), 700, 300);
    placeLiftGrid(300, 2880, 10950, 3150);

    placeResultGrid(300, 180, 11040, 3300);
    QGroupBox* frame = maximaFrame();
    place(frame, 300, 3720, 11040, 1800);
    std::vector<MaximumLabel> maxima;
    for (const Maximum& m : kMaxima) maxima.push_back({m.label, m.caption, m.captionName});
    MaximaPlacement at;
    at.columnStep = 5400;
    at.top = 330;
    at.captionWidth = 3500;
    at.valueLeft = 3750;
    at.valueWidth = 1300;
    // Plain labels: Clear leaves the last maxima showing.
    at.resultLabels = false;
    placeMaxima(maxima, at);
    for (QLabel* l : {frame->findChild<QLabel*>("Label14"), maximum("Label_σ许用")})
        if (l) setTextColour(l, QColor(0, 0, 255));
}

usp::Inputs UnguyedSmallPoleWindow::inputs() const {
    usp::Inputs in;
    in.liftCount = LiftCount;
    in.material = s8(PoleMaterial);
    in.strength = DesignStrength;
    in.unitWeight = UnitWeight;
    in.diameter = TubeDiameter();
    in.wall = WallThickness();
    in.poleLength = PoleLength();
    in.ropeOffset = RopeOffset();
    in.safetyFactor = SafetyFactor();
    in.blockLines = BlockLines;
    // The arrays hold twenty lifts; rows past them read as empty.
    for (int r = 1; r <= LiftCount && r <= usp::MaxLifts && r < liftGrid()->rows(); ++r) {
        usp::LiftRow row;
        for (int c = 0; c < usp::LiftColumns; ++c) row[static_cast<std::size_t>(c)] = s8(liftGrid()->text(r, c));
        in.rows.push_back(row);
    }
    return in;
}

void UnguyedSmallPoleWindow::computeLifts() {
    const usp::Inputs in = inputs();
    usp::Statics out;
    // What was done before a stop stays: the rows and trace items of the lifts before it.
    auto present = [&] {
        showComputedLifts(out.resultRows, out.trace);
        for (std::size_t k = 0; k < out.resultRows.size(); ++k)
            if (QTableWidgetItem* verdict = resultGrid()->item(static_cast<int>(k) + 1, usp::ResultColumns - 1))
                verdict->setForeground(out.unsafe[k] ? QColor(255, 0, 0) : QColor(0, 0, 0));
    };
    const std::optional<CalcFailure> stop = runLiftSteps<usp::Cell>(
        [&](usp::Cell& current) { return usp::Check(in, current); }, [&] { return usp::Compute(in, out); }, present);
    if (stop) stopWith(*stop);
    int i = 0;
    for (const Maximum& m : kMaxima) maximum(m.label)->setText(q(out.maxima[static_cast<std::size_t>(i++)]));
    setTextColour(maximum("Label_σ"), out.stressAbove ? QColor(255, 0, 0) : QColor(0, 0, 0));
    setCaptionAgain();
}

void UnguyedSmallPoleWindow::setCaptionAgain() {
    tryStep([&] {
        const QString node = main_.selectedNodeText();
        if (isNewCalculation()) setWindowTitle(node + " - " + state_.CurrentDocumentPath + " - 新计算");
        if (isRecalculation() && state_.CurrentRecordset)
            setWindowTitle(node + " - " + state_.CurrentDocumentPath + " - " + fieldText(*state_.CurrentRecordset, "编号"));
    });
}

void UnguyedSmallPoleWindow::turnedBack() { setCaptionAgain(); }

void UnguyedSmallPoleWindow::prefillInputs(db::Recordset& rs) {
    tryStep([&] { setChoice(liftCountList(), fieldText(rs, "起吊次数")); });
    tryStep([&] { setChoice(material_, fieldText(rs, "抱杆材料")); });
    for (const PoleInput& in : kPoleInputs) tryStep([&] { inputs_[in.box]->setText(fieldText(rs, in.field)); });
    tryStep([&] { setChoice(blockLinesList(), fieldText(rs, "滑车组工作绳数 n")); });
    for (const Maximum& m : kMaxima) tryStep([&] { maximum(m.label)->setText(fieldText(rs, m.field)); });
}

void UnguyedSmallPoleWindow::writeFields(db::Recordset& rs) {
    putText(rs, "起吊次数", liftCountList()->chosenText());
    putText(rs, "抱杆材料", material_->chosenText());
    for (const PoleInput& in : kPoleInputs) putText(rs, in.field, inputs_[in.box]->text());
    putText(rs, "滑车组工作绳数 n", blockLinesList()->chosenText());
    for (const Maximum& m : kMaxima) putText(rs, m.field, maximum(m.label)->text());
}

void registerUnguyedSmallPoleWindow() {
    registerCalcWindow("FormI17", calcWindowFactory<UnguyedSmallPoleWindow>());
}

}  // namespace kesta::calc::i
