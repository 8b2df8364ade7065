/*
 * Runs the marking calculation for the inner and outer phases of a bundle whose attachment line
 * stands at an angle to the line axis, on an input page and a result page in one window. setupOwn
 * builds both pages and fills the members the other methods use, so it has to run before them. The
 * 是/否 choice sets BetweenBlocks, which decides the number of grid rows, the inner sketch shown and
 * one input of the calculation. Results go into Phases, from which the base class lists and stores
 * them.
 */
#include "calc/l/quad_bundle_side_window.h"

#include <QPainter>
#include <QRadioButton>
#include <cmath>

#include "calc/framework/sketch_arrows.h"
#include "calc/l/l_windows_quad_bundle.h"
#include "platform/db/recordset.h"
#include "platform/ui/masked_angle_box.h"

namespace kesta::calc::l {

namespace qb = quad_bundle;

namespace {

// Names and units come from one table and field names from another, at the same index, so the two
// must keep the same order. The middle phase gets an empty field name, which the base class passes
// over when it reads or writes the record.
std::vector<QuadBundleSpec::Row> sideRows() {
    std::vector<QuadBundleSpec::Row> rows;
    for (std::size_t i = 0; i < qb::NonParallelRows.size(); ++i)
        rows.push_back({qb::NonParallelRows[i].name,
                        qb::NonParallelRows[i].unit,
                        {qb::NonParallelFieldNames[i].inner, "", qb::NonParallelFieldNames[i].outer}});
    return rows;
}

QuadBundleSpec sideSpec() {
    QuadBundleSpec s;
    s.window = tracedWindowSpec("FormL10", "四分裂导线高空画印线长调整量计算( 非平行挂线孔 边线 )", 1185);
    // A line break of the trace is a carriage return alone.
    s.window.traceCutsAtNul = true;
    s.window.clearBeforeCalculation = true;
    s.rows = sideRows();
    // The grid columns of the inner, middle and outer phase. 0 means that the phase has no column;
    // the base class then skips it in the grid, the result list and the stored adjustments.
    s.column = {2, 0, 3};
    s.widthsTwips = {3100, 600, 1600, 1600};
    s.headings = {"名称", "单位", "内相", "外相"};
    return s;
}

// A side phase seen from above: the line axis, the attachment points on a line at β to it, the
// two blocks and the marks, inside or outside the blocks.
class PhaseSketch : public QWidget {
public:
    PhaseSketch(QWidget* parent, bool outer, bool between) : QWidget(parent), outer_(outer), between_(between) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        drawSketchFrame(p, *this);
        const double w = width(), h = height();
        const double axisY = h * 0.55;
        p.setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
        p.drawLine(QPointF(w * 0.05, axisY), QPointF(w * 0.95, axisY));
        // The line of the attachment points, at β to the axis.
        const double slope = outer_ ? -0.35 : 0.35;
        // The ends lie equally far above and below the axis, so the line crosses it at half the
        // width. With w = 200, h = 100 and slope 0.35 the axis is at y = 55, a at (40, 34) and b
        // at (160, 76); the outer phase's -0.35 swaps the two heights.
        const QPointF a(w * 0.2, axisY - slope * w * 0.3), b(w * 0.8, axisY + slope * w * 0.3);
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(a, b);
        p.setBrush(Qt::black);
        p.drawEllipse(a, 3, 3);
        p.drawEllipse(b, 3, 3);
        // The blocks, and the marks on the sub-conductors.
        const double blockY = h * 0.3;
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::darkGray, 1));
        for (double x : {w * 0.35, w * 0.65}) p.drawEllipse(QPointF(x, blockY), 10, 10);
        p.setPen(QPen(Qt::red, 2));
        // Half the width is midway between the blocks at 0.35 and 0.65; 0.15 lies to the left of
        // both.
        const double markX = between_ ? w * 0.5 : w * 0.15;
        p.drawLine(QPointF(markX - 4, blockY - 4), QPointF(markX + 4, blockY + 4));
        p.setPen(QPen(QColor(0, 0, 192), 1));
        drawDimensionArrows(p, QPointF(w * 0.2, h * 0.85), QPointF(w * 0.5, h * 0.85), 5, 2);
        if (between_) drawDimensionArrows(p, QPointF(markX, h * 0.15), QPointF(w * 0.65, h * 0.15), 5, 2);
    }

private:
    bool outer_;
    bool between_;
};

}  // namespace

SideQuadBundleWindow::SideQuadBundleWindow(AppState& state, MainWindowLink& main)
    : QuadBundleWindow(state, main, sideSpec()) {}

SideQuadBundleWindow::~SideQuadBundleWindow() = default;

// Builds one sketch and appends its OC and β labels to the shared lists. The labels become
// children of the sketch, so they are placed in its coordinates and are shown and hidden with it.
QWidget* SideQuadBundleWindow::phaseSketch(const QString& name, const QString& caption, bool outer, bool between) {
    auto* sketch = new PhaseSketch(picture1_, outer, between);
    sketch->setObjectName(name);
    place(sketch, 7140, 3000, 2040, 4260);
    auto label = [&](QLabel* l, int left, int top) {
        l->setParent(sketch);
        place(l, left, top, 700, 300);
    };
    label(addLabel(caption), 60, 60);
    // Taken before the OC label is appended, so the first call numbers its labels 1 and the third
    // 3. Reordering the calls in setupOwn changes these object names.
    const int index = static_cast<int>(labelsOC_.size()) + 1;
    QLabel* oc = addSketchLabel(QStringLiteral("Label_X外下(%1)").arg(index), "OC");
    label(oc, 700, 3300);
    labelsOC_ << oc;
    QLabel* beta = addSketchLabel(QStringLiteral("Label_β(%1)").arg(index), "β");
    label(beta, 1300, 2000);
    labelsβ_ << beta;
    if (between) {
        labelAC_ = addSketchLabel("Label_AC", "AC");
        label(labelAC_, 1100, 300);
    }
    return sketch;
}

void SideQuadBundleWindow::setupOwn() {
    calculateButton()->setText("进行计算 >>");
    picture1_ = new QWidget(this);
    picture1_->setObjectName("Picture1");
    place(picture1_, 120, 120, 9240, 7380);
    picture2_ = new QWidget(this);
    picture2_->setObjectName("Picture2");
    place(picture2_, 120, 120, 9240, 7380);
    picture2_->hide();

    auto caption = [this](const QString& text, int left, int top, int width) {
        QLabel* l = addLabel(text);
        l->setParent(picture1_);
        place(l, left, top + 45, width, 300);
    };
    auto put = [this](QWidget* w, int left, int top, int width) {
        w->setParent(picture1_);
        place(w, left, top, width, 345);
    };
    buildLineInputs();
    beta_ = addAngleBox("MaskEdBox_β");
    text_r_ = addInput("Text_r", 7);
    between_ = addOptions("Option_内角交滑车", {"是", "否"}, [this](int index) { Option_内角交滑车_Click(index); });
    caption("张紧对象:", 0, 0, 2300);
    put(combo对象_, 2340, 0, 1300);
    caption("导线水平应力 σ(MPa):", 0, 420, 2300);
    put(text_σ_, 2340, 420, 1300);
    caption("挂线操作档档距 L(m):", 0, 840, 2300);
    put(text_L_, 2340, 840, 1300);
    caption("线路转角 α(度):", 0, 1260, 2300);
    put(alpha_, 2340, 1260, 1300);
    caption("子导线间距 a(m):", 3900, 0, 2600);
    put(text_a_, 6540, 0, 1300);
    caption("挂点连线与轴线夹角 β(度):", 3900, 420, 2600);
    put(beta_, 6540, 420, 1300);
    caption("放线滑车半径 r(m):", 3900, 840, 2600);
    put(text_r_, 6540, 840, 1300);
    caption("内相画印点在两放线滑车间:", 3900, 1260, 2600);
    put(between_->button(1), 6540, 1260, 600);
    put(between_->button(2), 7240, 1260, 600);

    buildGrid(picture1_, 0, 1800, 6960, 5460);
    layOutGrid(static_cast<int>(quadSpec().rows.size()));
    grid()->setCurrentCell(1, 2);

    // The legend and the three phase sketches, one shown at a time.
    auto* legend = new QWidget(picture1_);
    legend->setObjectName("Picture3");
    place(legend, 7140, 1800, 2040, 1140);
    addLegend(legend, {{"画印点", 60, 60}, {"放线滑车", 1020, 60}, {"外挂线点", 60, 420}, {"内挂线点", 1020, 420}}, 960);
    labelY_ = addSketchLabel("Label_Y外下", "Δh1");
    labelY_->setParent(legend);
    place(labelY_, 60, 780, 600, 300);
    inner_ = phaseSketch("Picture内交线", "内角相", false, false);
    innerBetween_ = phaseSketch("Picture内交滑车", "内角相", false, true);
    outer_ = phaseSketch("Picture外交", "外角相", true, false);
    innerBetween_->hide();
    outer_->hide();
    bindSketchLabels(beta_, labelsβ_);

    buildResultList(picture2_, 0, 0, 9240, 3000);
    place(addLabel("注: 中相导线请用《平行挂线孔》程序计算", "Label_注"), 120, 7600, 6000, 300);

    placeCommands(9480, 120);
    buildBackButton(9480, 5040);
    // The pages: the inputs, and the results that Tab does not stop at, turned to with the
    // focus on "<< 上一步" (never on a save button, which a Space would press).
    addPage(picture1_);
    addPage(picture2_, findChild<QPushButton*>("Cmd上一步"));
    tryStep([&] { readCommonData(); });
}

void SideQuadBundleWindow::setDefaults() { wireList()->choose("导线"); }

// Fits grid and sketches to the choice. 是 lays out the full grid, while 否 keeps rows 0 to 15, the
// heading and fifteen data rows. The outer sketch is hidden either way, so an inner one is on view
// afterwards.
void SideQuadBundleWindow::Option_内角交滑车_Click(int index) {
    BetweenBlocks = between_->button(index)->text();
    outer_->hide();
    ui::FlexGrid* g = grid();
    if (BetweenBlocks == "是") {
        innerBetween_->show();
        inner_->hide();
        // The AC rows come back with empty cells.
        layOutGrid(static_cast<int>(quadSpec().rows.size()));
        for (int r = 16; r < g->rows(); ++r)
            for (int c = 2; c < g->cols(); ++c) g->setText(r, c, "");
    } else {
        inner_->show();
        innerBetween_->hide();
        // Moves off the rows about to go, so that the current cell is not left outside the grid.
        if (g->row() >= 16) g->setCurrentCell(1, 2);
        g->setRows(16);
    }
}

void SideQuadBundleWindow::showInnerSketch() {
    const bool between = BetweenBlocks == "是";
    innerBetween_->setVisible(between);
    inner_->setVisible(!between);
    outer_->hide();
}

// The row picks the label to light and the column picks the sketch. Row 9 of column 3, for
// instance, lights the OC labels and puts the outer sketch in place of the inner one.
void SideQuadBundleWindow::lightCell(int row, int col) {
    if (row >= 4 && row <= 7) setTextColour(labelY_, SketchFocused);
    if (row >= 8 && row <= 11)
        for (QLabel* l : labelsOC_) setTextColour(l, SketchFocused);
    if (row >= 16 && row <= 19 && labelAC_) setTextColour(labelAC_, SketchFocused);
    if (col == 2) {
        showInnerSketch();
    } else if (col == 3) {
        inner_->hide();
        innerBetween_->hide();
        outer_->show();
    }
}

void SideQuadBundleWindow::dimLabels() {
    setTextColour(labelY_, SketchIdle);
    for (QLabel* l : labelsOC_) setTextColour(l, SketchIdle);
    if (labelAC_) setTextColour(labelAC_, SketchIdle);
}

qb::Outcome SideQuadBundleWindow::calculate(qb::Grid& grid) {
    qb::NonParallelScalars in;
    static_cast<qb::Scalars&>(in) = lineScalars();
    in.beta = beta_->radians();
    in.r = text_r_->value();
    in.between = s8(BetweenBlocks);
    // The grid passed in is validate's copy, so a cell that the pass changes shows in the window
    // only if it is copied back.
    qb::Outcome out = qb::CalculateNonParallel(in, grid, Phases);
    // The outer phase's AC cells were emptied by the pass.
    for (int r = 16; r < grid.rows() && r < this->grid()->rows(); ++r) this->grid()->setText(r, 3, q(grid.text(r, 3)));
    return out;
}

// The base run comes first. If save button 2 is disabled after it, the input page stays in view
// with its grid. Otherwise the result page is shown, and the calculate button stays disabled until
// Cmd上一步_Click returns to the inputs.
void SideQuadBundleWindow::Cmd计算_Click() {
    QuadBundleWindow::Cmd计算_Click();
    if (!saveButton(2)->isEnabled()) return;
    picture2_->show();
    picture1_->hide();
    calculateButton()->setEnabled(false);
}

// Goes back one level at a time: from the results to the inputs, which keep their values, and from
// there to the base class's step.
void SideQuadBundleWindow::Cmd上一步_Click() {
    if (picture2_->isVisible()) {
        picture2_->hide();
        picture1_->show();
        calculateButton()->setEnabled(true);
        return;
    }
    QuadBundleWindow::Cmd上一步_Click();
}

// ---- the record -------------------------------------------------------------------------------

void SideQuadBundleWindow::writeFields(db::Recordset& rs) {
    writeLineFields(rs);
    putText(rs, "挂点连线与轴线夹角 β(度)", beta_->fullText());
    putText(rs, "放线滑车半径 r(m)", text_r_->text());
    putText(rs, "内相画印点在两放线滑车间", BetweenBlocks);
    writePhaseFields(rs);
}

void SideQuadBundleWindow::prefill(db::Recordset& rs) {
    prefillLineInputs(rs);
    tryStep([&] { beta_->setFullText(fieldText(rs, "挂点连线与轴线夹角 β(度)")); });
    tryStep([&] { text_r_->setText(fieldText(rs, "放线滑车半径 r(m)")); });
    // "是" chooses the blocks' button; any other text, or none, "否".
    QString between;
    tryStep([&] { between = fieldText(rs, "内相画印点在两放线滑车间"); });
    between_->choose(between == "是" ? 1 : 2);
    // Has to follow the choice, which sets the number of grid rows. The 是 handler empties the AC
    // cells, so values restored before it would be lost.
    restorePhases(rs);
}

void registerSideQuadBundleWindow() { registerCalcWindow("FormL10", calcWindowFactory<SideQuadBundleWindow>()); }

}  // namespace kesta::calc::l
