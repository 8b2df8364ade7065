#include "calc/l/quad_bundle_parallel_window.h"

#include <QPainter>

#include "calc/framework/sketch_arrows.h"
#include "calc/l/l_windows_quad_bundle.h"
#include "platform/db/recordset.h"
#include "platform/ui/masked_angle_box.h"

namespace kesta::calc::l {

namespace qb = quad_bundle;

namespace {

QuadBundleSpec parallelSpec() {
    QuadBundleSpec s;
    s.window = tracedWindowSpec("FormL9", "四分裂导线高空画印线长调整量计算( 平行挂线孔 )", 1180);
    // A line break of the trace is a carriage return alone.
    s.window.traceCutsAtNul = true;
    // A refused or failed run leaves no list of an earlier one.
    s.window.clearBeforeCalculation = true;
    s.rows = ParallelGridRows();
    s.column = {2, 3, 4};
    s.widthsTwips = {3000, 600, 1200, 1200, 1200};
    s.headings = {"名称", "单位", "内相", "中相", "外相"};
    return s;
}

// The bundle at the stringing blocks seen along the line: the two attachment points above, the
// four sub-conductors in their blocks below, the marks on them, X and Δh measured from the
// attachment points.
class BundleSketch : public QWidget {
public:
    explicit BundleSketch(QWidget* parent) : QWidget(parent) { setObjectName("Picture3"); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        drawSketchFrame(p, *this);
        const double w = width(), h = height();
        const QPointF inner(w * 0.18, h * 0.17), outer(w * 0.82, h * 0.17);
        const QPointF wires[4] = {{w * 0.36, h * 0.46}, {w * 0.64, h * 0.46}, {w * 0.36, h * 0.66}, {w * 0.64, h * 0.66}};
        p.setPen(QPen(Qt::black, 1));
        // The tension strings from the attachment points to the sub-conductors.
        p.drawLine(inner, wires[0]);
        p.drawLine(inner, wires[2]);
        p.drawLine(outer, wires[1]);
        p.drawLine(outer, wires[3]);
        p.setBrush(Qt::black);
        p.drawEllipse(inner, 3, 3);
        p.drawEllipse(outer, 3, 3);
        // The blocks and the sub-conductors in them, each with its mark.
        for (const QPointF& c : wires) {
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(Qt::darkGray, 1));
            p.drawEllipse(c + QPointF(0, 9), 9, 9);
            p.setBrush(Qt::black);
            p.setPen(Qt::NoPen);
            p.drawEllipse(c, 3, 3);
            p.setPen(QPen(Qt::red, 2));
            p.drawLine(c + QPointF(-5, -5), c + QPointF(5, 5));
        }
        p.setPen(QPen(QColor(0, 0, 192), 1));
        // X from the inner attachment point to the inner upper sub-conductor.
        drawDimensionArrows(p, QPointF(inner.x(), h * 0.36), QPointF(wires[0].x(), h * 0.36), 5, 2);
        // Δh from the outer attachment point down to the outer lower sub-conductor.
        drawDimensionArrows(p, QPointF(w * 0.93, outer.y()), QPointF(w * 0.93, wires[3].y()), 5, 2);
    }
};

}  // namespace

ParallelQuadBundleWindow::ParallelQuadBundleWindow(AppState& state, MainWindowLink& main)
    : QuadBundleWindow(state, main, parallelSpec()) {}

ParallelQuadBundleWindow::~ParallelQuadBundleWindow() = default;

void ParallelQuadBundleWindow::setupOwn() {
    auto caption = [this](const QString& text, int left, int top, int width) {
        place(addLabel(text), left, top + 45, width, 300);
    };
    buildLineInputs();
    caption("张紧对象:", 120, 120, 2300);
    place(combo对象_, 2460, 120, 1300, 345);
    caption("导线水平应力 σ(MPa):", 120, 540, 2300);
    place(text_σ_, 2460, 540, 1300, 345);
    caption("挂线操作档档距 L(m):", 120, 960, 2300);
    place(text_L_, 2460, 960, 1300, 345);
    caption("线路转角 α(度):", 4000, 120, 1800);
    place(alpha_, 5800, 120, 1400, 345);
    caption("子导线间距 a(m):", 4000, 540, 1800);
    place(text_a_, 5800, 540, 1400, 345);

    place(addLabel("(请至少输入一相数据)", "Label_提示"), 120, 1400, 4000, 300);
    buildGrid(this, 120, 1700, 7290, 4380);
    layOutGrid(static_cast<int>(quadSpec().rows.size()));
    grid()->setCurrentCell(1, 2);
    buildResultList(this, 120, 6200, 9180, 1850);

    picture3_ = new BundleSketch(this);
    place(picture3_, 7500, 1700, 1800, 4380);
    addLegend(picture3_, {{"内挂线点", 60, 60}, {"外挂线点", 960, 60}, {"画印点", 60, 3400}, {"放线滑车", 960, 3400}}, 840);
    labelX_ = addSketchLabel("Label_X内上", "X1");
    labelX_->setParent(picture3_);
    place(labelX_, 420, 1150, 400, 300);
    labelY_ = addSketchLabel("Label_Y外下", "Δh1");
    labelY_->setParent(picture3_);
    place(labelY_, 1260, 1800, 500, 300);

    placeCommands(9420, 120);
    buildBackButton(9420, 5040);
    tryStep([&] { readCommonData(); });
}

void ParallelQuadBundleWindow::setDefaults() { wireList()->choose("导线"); }

void ParallelQuadBundleWindow::lightCell(int row, int col) {
    (void)col;
    if (row >= 4 && row <= 7) setTextColour(labelY_, SketchFocused);
    if (row >= 8 && row <= 11) setTextColour(labelX_, SketchFocused);
}

void ParallelQuadBundleWindow::dimLabels() {
    setTextColour(labelX_, SketchIdle);
    setTextColour(labelY_, SketchIdle);
}

qb::Outcome ParallelQuadBundleWindow::calculate(qb::Grid& grid) {
    return qb::CalculateParallel(lineScalars(), grid, Phases);
}

// ---- the record -------------------------------------------------------------------------------

void ParallelQuadBundleWindow::writeFields(db::Recordset& rs) {
    writeLineFields(rs);
    writePhaseFields(rs);
}

void ParallelQuadBundleWindow::prefill(db::Recordset& rs) {
    prefillLineInputs(rs);
    // Last, after every change that clears it: the stored adjustments are listed, saving off.
    restorePhases(rs);
}

void registerParallelQuadBundleWindow() { registerCalcWindow("FormL9", calcWindowFactory<ParallelQuadBundleWindow>()); }

}  // namespace kesta::calc::l
