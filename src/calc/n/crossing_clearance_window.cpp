#include "calc/n/crossing_clearance_window.h"

#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "calc/framework/list_columns.h"
#include "calc/framework/sketch_arrows.h"
#include "calc/framework/sketch_label.h"
#include "calc/framework/span_run_import.h"
#include "calc/n/n_windows_crossing_clearance.h"
#include "document/table_copy.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/numbers/number_text.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/masked_angle_box.h"
#include "session/app_state.h"

namespace kesta::calc::n {

namespace cc = crossing_clearance;

namespace {

const char* const WorkTable = "档距";
const char* const Key = "N1";

WindowSpec crossingClearanceSpec() {
    WindowSpec s = tracedWindowSpec("FormN1", "与交叉跨越物的最小竖直净距测算", CrossingClearanceWindow::HelpContextId);
    // A save without an identifier leaves the focus where it was.
    s.focusAfterMissingIdentifier = false;
    return s;
}

const QColor Ink(0, 0, 0);
const QColor Sight(0, 110, 0);

// A tower of the figures: a tapered lattice outline from the ground up to its top.
void drawTower(QPainter& p, double x, double top, double ground) {
    p.setPen(QPen(Ink, 1.2));
    const double halfFoot = 7, halfTop = 2;
    p.drawLine(QPointF(x - halfFoot, ground), QPointF(x - halfTop, top));
    p.drawLine(QPointF(x + halfFoot, ground), QPointF(x + halfTop, top));
    p.setPen(QPen(Ink, 0.6));
    const int panels = 4;
    for (int i = 0; i < panels; ++i) {
        const double y0 = ground - (ground - top) * i / panels, y1 = ground - (ground - top) * (i + 1) / panels;
        const double w0 = halfFoot - (halfFoot - halfTop) * i / panels, w1 = halfFoot - (halfFoot - halfTop) * (i + 1) / panels;
        p.drawLine(QPointF(x - w0, y0), QPointF(x + w1, y1));
        p.drawLine(QPointF(x + w0, y0), QPointF(x - w1, y1));
    }
    p.drawLine(QPointF(x - 9, top + 3), QPointF(x + 9, top + 3));  // the cross-arm
}

void drawGround(QPainter& p, double from, double to, double y) {
    p.setPen(QPen(Ink, 1));
    p.drawLine(QPointF(from, y), QPointF(to, y));
    p.setPen(QPen(Ink, 0.6));
    for (double x = from + 4; x < to; x += 8) p.drawLine(QPointF(x, y), QPointF(x - 5, y + 5));
}

// The observed span: the wire between the observing tower (left, the lower end here) and the
// observed tower, the sight line touching the wire from a below the left attachment to b below
// the right one (the unequal-length method) or leaving at θ (the angle method); the span l and
// the height difference h of the attachments.
class ObservedSpanFigure : public QWidget {
public:
    using QWidget::QWidget;

    // The geometry, in pixels, shared with the placing of the symbols.
    static constexpr double Left = 40, Right = 196, LeftTop = 66, RightTop = 42, Ground = 128, Sag = 30, A = 20;
    static double wireY(double x) {
        const double t = (x - Left) / (Right - Left);
        return LeftTop + (RightTop - LeftTop) * t + 4 * Sag * t * (1 - t);
    }
    // b from the tangency of the sight line: √a + √b = 2√f.
    static double b() {
        const double root = 2 * std::sqrt(Sag) - std::sqrt(A);
        return root * root;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        drawSketchFrame(p, *this);
        drawGround(p, 8, width() - 8, Ground);
        drawTower(p, Left, LeftTop - 6, Ground);
        drawTower(p, Right, RightTop - 6, Ground);
        // The wire.
        p.setPen(QPen(Ink, 1.4));
        QPainterPath wire;
        wire.moveTo(Left, LeftTop);
        for (int i = 1; i <= 40; ++i) {
            const double x = Left + (Right - Left) * i / 40.0;
            wire.lineTo(x, wireY(x));
        }
        p.drawPath(wire);
        // The sight line.
        const QPointF eye(Left, LeftTop + A), target(Right, RightTop + b());
        p.setPen(QPen(Sight, 1, Qt::DashLine));
        p.drawLine(eye, target);
        p.setPen(QPen(Ink, 0.8));
        p.drawLine(eye, QPointF(eye.x() + 40, eye.y()));
        const double angle = std::atan2(eye.y() - target.y(), target.x() - eye.x()) * 180 / M_PI;
        p.drawArc(QRectF(eye.x() - 28, eye.y() - 28, 56, 56), 0, static_cast<int>(angle * 16));
        // a and b on the towers, h at the right, l below.
        drawDimensionArrows(p, QPointF(Left - 14, LeftTop), QPointF(Left - 14, eye.y()), 5, 2.5);
        drawDimensionArrows(p, QPointF(Right + 10, RightTop), QPointF(Right + 10, target.y()), 5, 2.5);
        p.setPen(QPen(Ink, 0.6, Qt::DotLine));
        p.drawLine(QPointF(Left, LeftTop), QPointF(Right + 34, LeftTop));
        p.setPen(QPen(Ink, 0.8));
        p.drawLine(QPointF(Right, RightTop), QPointF(Right + 34, RightTop));
        drawDimensionArrows(p, QPointF(Right + 30, RightTop), QPointF(Right + 30, LeftTop), 5, 2.5);
        drawDimensionArrows(p, QPointF(Left, Ground - 10), QPointF(Right, Ground - 10), 5, 2.5);
    }
};

// The crossing seen from the instrument: the wire of the crossing line above the crossed line
// at the crossing point, the instrument b away on the ground, the vertical angles θ1 to the wire
// and θ2 to the crossed line.
class CrossingFigure : public QWidget {
public:
    using QWidget::QWidget;

    static constexpr double CrossX = 64, Upper = 30, Lower = 78, EyeX = 258, EyeY = 92, Ground = 104;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        drawSketchFrame(p, *this);
        drawGround(p, 8, width() - 8, Ground);
        // The crossing line's wire, sagging through the crossing point.
        p.setPen(QPen(Ink, 1.4));
        QPainterPath wire;
        wire.moveTo(10, Upper - 14);
        wire.quadTo(CrossX + 20, Upper + 12, 150, Upper - 12);
        p.drawPath(wire);
        // The crossed line, running across the view: its wire seen end on.
        p.setBrush(Ink);
        p.drawEllipse(QPointF(CrossX, Lower), 3, 3);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Ink, 0.6, Qt::DashDotLine));
        p.drawLine(QPointF(CrossX, Upper - 12), QPointF(CrossX, Ground));
        // The instrument on its tripod.
        p.setPen(QPen(Ink, 1));
        p.drawLine(QPointF(EyeX, EyeY + 2), QPointF(EyeX - 6, Ground));
        p.drawLine(QPointF(EyeX, EyeY + 2), QPointF(EyeX + 6, Ground));
        p.drawRect(QRectF(EyeX - 4, EyeY - 4, 8, 6));
        // The sight lines and their angles above the horizontal.
        const QPointF eye(EyeX, EyeY);
        p.setPen(QPen(Sight, 1, Qt::DashLine));
        p.drawLine(eye, QPointF(CrossX, Upper + 1));
        p.drawLine(eye, QPointF(CrossX, Lower));
        p.setPen(QPen(Ink, 0.8));
        p.drawLine(eye, QPointF(EyeX - 70, EyeY));
        const double a1 = std::atan2(EyeY - Upper, EyeX - CrossX) * 180 / M_PI;
        const double a2 = std::atan2(EyeY - Lower, EyeX - CrossX) * 180 / M_PI;
        p.drawArc(QRectF(EyeX - 80, EyeY - 80, 160, 160), 180 * 16, static_cast<int>(-a1 * 16));
        p.drawArc(QRectF(EyeX - 56, EyeY - 56, 112, 112), 180 * 16, static_cast<int>(-a2 * 16));
        drawDimensionArrows(p, QPointF(CrossX, Ground - 6), QPointF(EyeX, Ground - 6), 5, 2.5);
    }
};

}  // namespace

CrossingClearanceWindow::CrossingClearanceWindow(AppState& state, MainWindowLink& main)
    : CalcWindow(state, main, crossingClearanceSpec()) {}

CrossingClearanceWindow::~CrossingClearanceWindow() = default;

// ---- set-up -------------------------------------------------------------------------------------

void CrossingClearanceWindow::setupOwn() {
    constexpr int BoxHeight = 330;
    auto frame = [this](const QString& title, const QString& name, int left, int top, int width, int height) {
        auto* f = new QGroupBox(title, this);
        f->setObjectName(name);
        place(f, left, top, width, height);
        return f;
    };
    auto inside = [this](QWidget* parent, QWidget* w, int left, int top, int width, int height) {
        w->setParent(parent);
        place(w, left, top, width, height);
    };
    auto caption = [this](const QString& text, const QString& name, int left, int top, int width) {
        QLabel* l = addLabel(text, name);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        place(l, left, top, width, 300);
        return l;
    };

    // ---- left: the span table and its import ------------------------------------------------
    grid_ = new ui::DataGrid(this);
    grid_->setObjectName("DBGrid");
    grid_->setCaption("与下一杆之间的档距及高差表");
    place(grid_, 120, 120, 3600, 5100);
    grid_->beforeInsert = [this](bool& cancel) {
        // At most 100 rows are typed in.
        try {
            if (state_.DocumentDatabase && state_.DocumentDatabase->rowCount(WorkTable) >= cc::MaxRows) cancel = true;
        } catch (const std::exception&) {
        }
    };
    connect(grid_, &ui::DataGrid::changed, this, [this] { Clear(); });
    connect(grid_, &ui::DataGrid::lostFocus, this, [this] { DBGrid_LostFocus(); });
    addTabStop(grid_);

    import_ = new QPushButton("导入档距高差...", this);
    import_->setObjectName("Cmd_导入");
    place(import_, 120, 5340, 2400, 390);
    connectButton(import_, [this] { Cmd_导入_Click(); });
    addTabStop(import_);
    place(addLabel("注:结束杆号对应参数不参与计算", "Label8"), 120, 5790, 3600, 300);

    // ---- the observed span and the section ----------------------------------------------------
    const int middle = 3840;
    QGroupBox* span = frame("观测挡", "Frame观测挡", middle, 120, 3300, 1860);
    inside(span, caption("观测端杆号:", "Label观测杆号", 60, 345, 1560), 60, 345, 1560, 300);
    observing_ = addInput("Text观测杆号", 10);
    inside(span, observing_, 1680, 300, 1500, BoxHeight);
    inside(span, caption("被观测端杆号:", "Label被测杆号", 60, 735, 1560), 60, 735, 1560, 300);
    observed_ = addInput("Text被测杆号", 10);
    inside(span, observed_, 1680, 690, 1500, BoxHeight);
    inside(span, caption("观测对象:", "Label对象", 60, 1125, 1560), 60, 1125, 1560, 300);
    wire_ = addChoiceList("Combo对象", {"地线", "左导线", "中导线", "右导线"}, [this] { Combo对象_Click(); });
    inside(span, wire_, 1680, 1080, 1500, BoxHeight);
    inside(span, caption("观测端相对高低:", "Label高低", 60, 1515, 1560), 60, 1515, 1560, 300);
    height_ = addChoiceList("Combo高低", {"较低", "较高"});
    inside(span, height_, 1680, 1470, 1500, BoxHeight);

    QGroupBox* section = frame("耐张段", "Frame耐张段", middle, 2100, 3300, 1080);
    inside(section, caption("开始杆号:", "Label开始杆号", 60, 345, 1560), 60, 345, 1560, 300);
    start_ = addInput("Text开始杆号", 10);
    inside(section, start_, 1680, 300, 1500, BoxHeight);
    inside(section, caption("结束杆号:", "Label结束杆号", 60, 705, 1560), 60, 705, 1560, 300);
    end_ = addInput("Text结束杆号", 10);
    inside(section, end_, 1680, 660, 1500, BoxHeight);

    // The figure of the observed span: its symbols light up with their boxes.
    using SF = ObservedSpanFigure;
    auto* spanFigure = new SF(this);
    spanFigure->setObjectName("Picture4");
    place(spanFigure, 120, 6180, 3600, 2160);
    putOnSketch(addLabel("跨越线路观测档", "Label观测档图"), spanFigure, QPointF(120, 12), false);
    QLabel* figA = putOnSketch(addSketchLabel("Label_a", "a"), spanFigure, QPointF(SF::Left - 24, SF::LeftTop + SF::A / 2));
    QLabel* figTheta = putOnSketch(addSketchLabel("Label_θ", "θ"), spanFigure, QPointF(SF::Left + 40, SF::LeftTop + SF::A - 10));
    QLabel* figB = putOnSketch(addSketchLabel("Label_b", "b"), spanFigure, QPointF(SF::Right + 19, SF::RightTop + SF::b() / 2 + 8));
    putOnSketch(addSketchLabel("Label_h", "h"), spanFigure, QPointF(SF::Right + 30, SF::RightTop - 11));
    putOnSketch(addSketchLabel("Label_L", "l"), spanFigure, QPointF((SF::Left + SF::Right) / 2, SF::Ground - 20));

    // ---- the method and the readings ------------------------------------------------------------
    const int right = middle + 3360, capW = 3100, boxL = right + 3160, boxW = 1300;
    place(addLabel("观测方法:", "Label方法"), right + 600, 165, 1000, 300);
    method_ = addOptions("Option方法", {"异长", "角度"}, [this](int index) { Option方法_Click(index); });
    place(method_->button(1), boxL - 600, 120, 900, 330);
    place(method_->button(2), boxL + 400, 120, 900, 330);

    caption("观测端a(m):", "Labela", right, 585, capW);
    a_ = addInput("Text异长法a", 7);
    place(a_, boxL, 540, boxW, BoxHeight);
    bindSketchLabels(a_, {figA});
    bLabel_ = caption("被观测端b(m):", "Labelb", right, 1005, capW);
    b_ = addInput("Text异长法b", 7);
    place(b_, boxL, 960, boxW, BoxHeight);
    bindSketchLabels(b_, {figB});
    thetaLabel_ = caption("θ:", "Labelθ", right, 1425, capW);
    theta_ = addAngleBox("MaskEdBox_θ", false, true);
    place(theta_, boxL, 1380, boxW, BoxHeight);
    bindSketchLabels(theta_, {figTheta});

    caption("导线温度 t(℃):", "Label温度", right, 1845, capW);
    t_ = addInput("Text温度", 7, true);
    place(t_, boxL, 1800, boxW, BoxHeight);
    // The two coefficient lists are wider than the boxes, so that a typed "0.0000193" shows whole.
    constexpr int listExtra = 360;
    caption("导线温度线膨胀系数α(1/℃):", "Label膨胀", right, 2265, capW - listExtra);
    // The coefficients as they are, 0.000015 to 0.000021 per degree.
    alpha_ = addNumberList("Combo膨胀", {"0.000015", "0.000016", "0.000017", "0.000018", "0.000019", "0.000020",
                                         "0.000021"});
    place(alpha_, boxL - listExtra, 2220, boxW + listExtra, BoxHeight);
    caption("导线单位蠕变伸长率ε:", "Label蠕变", right, 2685, capW - listExtra);
    creep_ = addNumberList("Combo蠕变", {"0.0003", "0.0004", "0.0005"});
    place(creep_, boxL - listExtra, 2640, boxW + listExtra, BoxHeight);
    caption("交叉跨越点到较近杆塔的水平距离(m):", "Label距离x", right, 3105, capW);
    x_ = addInput("Text距离x", 7);
    place(x_, boxL, 3060, boxW, BoxHeight);

    // The figure of the crossing.
    using CF = CrossingFigure;
    auto* crossing = new CF(this);
    crossing->setObjectName("Picture3");
    place(crossing, right, 3480, boxL + boxW - right, 1740);
    putOnSketch(addLabel("跨越线路", "Label跨越线路"), crossing, QPointF(178, 14), false);
    putOnSketch(addLabel("被跨越线路", "Label被跨越线路"), crossing, QPointF(CF::CrossX - 28, CF::Lower + 13), false);
    QLabel* figT1 = putOnSketch(addSketchLabel("Label_θ1", "θ1"), crossing, QPointF(CF::EyeX - 94, CF::EyeY - 22));
    QLabel* figT2 = putOnSketch(addSketchLabel("Label_θ2", "θ2"), crossing, QPointF(CF::EyeX - 70, CF::EyeY - 11));
    QLabel* figD = putOnSketch(addSketchLabel("Label_视距", "b"), crossing, QPointF((CF::CrossX + CF::EyeX) / 2 - 24, CF::Ground - 14));

    // The readings at the crossing and the results, below its figure.
    constexpr int below = 840;
    caption("θ1:", "Labelθ1", right, 4545 + below, capW);
    theta1_ = addAngleBox("MaskEdBox_θ1", false, true);
    place(theta1_, boxL, 4500 + below, boxW, BoxHeight);
    bindSketchLabels(theta1_, {figT1});
    caption("θ2:", "Labelθ2", right, 4965 + below, capW);
    theta2_ = addAngleBox("MaskEdBox_θ2", false, true);
    place(theta2_, boxL, 4920 + below, boxW, BoxHeight);
    bindSketchLabels(theta2_, {figT2});
    caption("b(m):", "Label视距", right, 5385 + below, capW);
    D_ = addInput("Text视距", 7);
    place(D_, boxL, 5340 + below, boxW, BoxHeight);
    bindSketchLabels(D_, {figD});

    caption("观测时竖直净距(m):", "Label净距", right, 5865 + below, capW);
    clearance_ = addResult("Text净距");
    place(clearance_, boxL, 5820 + below, boxW, BoxHeight);
    caption("70℃时竖直净距(m):", "Label最小净距", right, 6285 + below, capW);
    clearance70_ = addResult("Text最小净距");
    place(clearance70_, boxL, 6240 + below, boxW, BoxHeight);

    // ---- the identifier, the commands, the way back ---------------------------------------------
    placeCommands(middle, 3300);
    back_ = new QPushButton("<< 上一步", this);
    back_->setObjectName("Cmd上一步");
    place(back_, boxL - 700, 6780 + below, 2000, 390);
    connectButton(back_, [this] { Cmd上一步_Click(); });
    addTrailingTabStop(back_);

    // The common line data, kept open while the window lives.
    tryStep([&] {
        if (!state_.DocumentDatabase) return;
        CommonDataRecordset = state_.DocumentDatabase->openRecordset("基本资料");
        if (CommonDataRecordset->recordCount() > 0) CommonDataRecordset->moveFirst();
    });
    // The grid over the work table, emptied for this window.
    tryStep([&] { grid_->bind(state_.DocumentDatabase.get(), WorkTable); });
    tryStep([&] { emptyWorkTable(); });
    tryStep([&] {
        grid_->refresh();
        setColumnWidthTwips(grid_->horizontalHeader(), 0, 900);
        setColumnWidthTwips(grid_->horizontalHeader(), 1, 1200);
    });
    // As designed: the angle method's boxes until a method is chosen.
    bLabel_->hide();
    b_->hide();
}

void CrossingClearanceWindow::setDefaults() {
    wire_->choose("中导线");
    method_->choose(1);
}

// ---- handlers -------------------------------------------------------------------------------------

void CrossingClearanceWindow::Option方法_Click(int index) {
    ObservationMethod = index == 1 ? cc::UnequalLength : index == 2 ? cc::AngleMethod : "";
    showMethodBoxes();
}

void CrossingClearanceWindow::showMethodBoxes() {
    const bool unequal = ObservationMethod == cc::UnequalLength;
    const bool angle = ObservationMethod == cc::AngleMethod;
    if (!unequal && !angle) return;
    bLabel_->setVisible(unequal);
    b_->setVisible(unequal);
    thetaLabel_->setVisible(angle);
    theta_->setVisible(angle);
}

void CrossingClearanceWindow::Combo对象_Click() {
    if (!CommonDataRecordset || CommonDataRecordset->recordCount() == 0) return;
    db::Recordset& rs = *CommonDataRecordset;
    const QString kind = wire_->chosenText() == "地线" ? "地线" : "导线";
    // A value that cannot be read leaves what the window had.
    auto read = [&](const QString& field, double& member) {
        tryStep([&] {
            const db::Value v = rs.value(s8(field));
            if (v.isNull()) return;
            member = common::LeadingNumber(v.toText());
        });
    };
    read(kind + "每米自重(N)", WireWeight);
    read(kind + "截面积(mm2)", WireArea);
    read(kind + "弹性模量(MPa)", WireModulus);
}

void CrossingClearanceWindow::Cmd上一步_Click() { showCommonDataAgain(); }

void CrossingClearanceWindow::emptyWorkTable() {
    if (state_.DocumentDatabase) common::EmptyWorkTable(*state_.DocumentDatabase, WorkTable);
}

void CrossingClearanceWindow::DBGrid_LostFocus() {
    // Every cell of every row a number without sign, an empty one 0; each step that fails is
    // skipped (a cell beyond the range of numbers keeps its text).
    const auto quietly = [](const auto& step) {
        try {
            step();
        } catch (...) {
        }
    };
    if (state_.DocumentDatabase) quietly([&] {
        auto rs = state_.DocumentDatabase->openRecordset(WorkTable);
        const long n = rs->recordCount();
        if (n == 0) return;
        rs->moveFirst();
        for (long i = 0; i < n && !rs->eof(); ++i) {
            quietly([&] {
                rs->edit();
                for (int f = 0; f < 3 && f < rs->fieldCount(); ++f)
                    quietly([&] {
                        const db::Value v = rs->value(f);
                        rs->setValue(f, db::Value(cc::SpanCellText(v.isNull() ? std::string() : v.toText())));
                    });
                rs->update();
            });
            if (rs->editing()) quietly([&] { rs->cancelUpdate(); });
            rs->moveNext();
        }
    });
    quietly([&] { grid_->refresh(); });
}

void CrossingClearanceWindow::Cmd_导入_Click() {
    const std::optional<ImportedRunEnds> ends =
        ImportRunReplacingWorkTable(this, state_, main_, WorkTable, cc::MaxRows, grid_);
    if (!ends) return;
    start_->setText(ends->first);
    end_->setText(ends->last);
    // A new span table: the old results are gone, also when the towers stayed the same.
    Clear();
    grid_->refresh();
}

void CrossingClearanceWindow::showEvent(QShowEvent* event) {
    CalcWindow::showEvent(event);
    // The work table as it stands now, its first row current.
    if (grid_) tryStep([&] { ShowWorkTableFromItsStart(grid_); });
}

void CrossingClearanceWindow::unloadOwn() {
    tryStep([&] { emptyWorkTable(); });
    if (CommonDataRecordset) tryStep([&] { CommonDataRecordset->close(); });
    CommonDataRecordset.reset();
}

// ---- the calculation ------------------------------------------------------------------------------

cc::Inputs CrossingClearanceWindow::inputs() const {
    cc::Inputs in;
    in.startTowerText = s8(start_->text());
    in.endTowerText = s8(end_->text());
    in.observingTowerText = s8(observing_->text());
    in.observedTowerText = s8(observed_->text());
    in.relativeHeight = s8(height_->chosenText());
    in.alpha = common::LeadingNumber(s8(alpha_->currentText()));
    in.epsilon = common::LeadingNumber(s8(creep_->currentText()));
    in.method = s8(ObservationMethod);
    in.a = a_->value();
    in.b = b_->value();
    in.theta = theta_->radians();
    in.temperatureGiven = t_->holdsNumber();
    in.t = t_->value();
    in.x = x_->value();
    in.theta1 = theta1_->radians();
    in.theta2 = theta2_->radians();
    in.D = D_->value();
    in.w = WireWeight;
    in.S = WireArea;
    in.E = WireModulus;
    if (state_.DocumentDatabase) {
        auto rs = state_.DocumentDatabase->openRecordset(WorkTable);
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            in.rows.push_back({common::LeadingNumber(rs->value("杆号").toText()),
                               common::LeadingNumber(rs->value("档距(m)").toText()),
                               common::LeadingNumber(rs->value("悬挂点高差(m)").toText())});
    }
    return in;
}

void CrossingClearanceWindow::compute() {
    // The table as the grid's normalisation leaves it: numbers without sign.
    DBGrid_LostFocus();
    const cc::Outcome out = cc::Calculate(inputs());
    for (const std::string& item : out.trace) AppendDebug(q(item));
    if (const auto& f = out.failure) {
        QWidget* focus = nullptr;
        if (f->focus == cc::GridName) {
            focus = grid_;
            if (f->row > 0) grid_->setCurrentCell(f->row - 1, f->column);
        } else if (!f->focus.empty()) {
            focus = findChild<QWidget*>(q(f->focus));
        }
        throw CalcStop{q(f->message), q(f->title), f->style, focus};
    }
    if (out.noSolution || !out.results) throw CalcStop{cc::NoSolutionText, QString(), Style::Plain, {}};
    clearance_->setText(q(out.results->clearance));
    clearance70_->setText(q(out.results->clearance70));
}

// ---- the record -------------------------------------------------------------------------------------

void CrossingClearanceWindow::writeFields(db::Recordset& rs) {
    putText(rs, "观测方法", ObservationMethod);
    putText(rs, "耐张段起始杆号", start_->text());
    putText(rs, "耐张段末端杆号", end_->text());
    putText(rs, "观测对象", wire_->chosenText());
    putText(rs, "观测端杆号", observing_->text());
    putText(rs, "被观测端杆号", observed_->text());
    putText(rs, "观测端相对高低", height_->chosenText());
    putText(rs, "线膨胀系数α(1/℃)", alpha_->currentText());
    putText(rs, "线蠕变系数εΣ", creep_->currentText());
    putText(rs, "观测端垂直截距 a(m)", a_->text());
    if (ObservationMethod == cc::UnequalLength) {
        putText(rs, "异长法b(m)", b_->text());
        putNull(rs, "角度法θ");
    } else if (ObservationMethod == cc::AngleMethod) {
        putText(rs, "角度法θ", theta_->fullText());
        putNull(rs, "异长法b(m)");
    }
    putText(rs, "导线温度 t(℃)", t_->text());
    putText(rs, "跨越点距最近杆塔距离 x(m)", x_->text());
    putText(rs, "跨越线观测角θ1", theta1_->fullText());
    putText(rs, "被跨越线观测角θ2", theta2_->fullText());
    putText(rs, "跨越点与观测点水平距离b(m)", D_->text());
    putText(rs, "观测时竖直净距(m)", clearance_->text());
    putText(rs, "70℃时最小净距(m)", clearance70_->text());
}

// The record's copy of the span table, in the save's transaction: the record and its attached
// table are stored together or not at all.
void CrossingClearanceWindow::saveMore(db::Database& database, std::int32_t sequenceNo) {
    const std::string name = common::AttachedTableName(Key, WorkTable, sequenceNo);
    common::CreateTableLike(database, WorkTable, name);
    common::CopyTableRows(database, WorkTable, name);
}

void CrossingClearanceWindow::prefill(db::Recordset& rs) {
    // The record's span table back into the work table (a missing one leaves it empty).
    tryStep([&] {
        const db::Value sequence = rs.value("序号");
        const std::string name = common::AttachedTableName(Key, WorkTable, static_cast<long>(sequence.toInt()));
        if (!name.empty() && state_.DocumentDatabase) common::CopyTableRows(*state_.DocumentDatabase, name, WorkTable);
    });
    tryStep([&] { grid_->refresh(); });
    auto fill = [&](QLineEdit* box, const char* field) {
        tryStep([&] { box->setText(fieldText(rs, QString::fromUtf8(field))); });
    };
    auto fillAngle = [&](ui::MaskedAngleBox* box, const char* field) {
        tryStep([&] { box->setFullText(fieldText(rs, QString::fromUtf8(field))); });
    };
    auto fillList = [&](QComboBox* box, const char* field) {
        tryStep([&] { box->setEditText(fieldText(rs, QString::fromUtf8(field))); });
    };
    // A record without a method leaves none chosen.
    tryStep([&] {
        const QString m = fieldText(rs, "观测方法");
        if (m == cc::UnequalLength) method_->choose(1);
        if (m == cc::AngleMethod) method_->choose(2);
    });
    fill(start_, "耐张段起始杆号");
    fill(end_, "耐张段末端杆号");
    tryStep([&] { wire_->choose(fieldText(rs, "观测对象")); });
    fill(observing_, "观测端杆号");
    fill(observed_, "被观测端杆号");
    tryStep([&] { height_->choose(fieldText(rs, "观测端相对高低")); });
    fillList(alpha_, "线膨胀系数α(1/℃)");
    fillList(creep_, "线蠕变系数εΣ");
    fill(a_, "观测端垂直截距 a(m)");
    fill(b_, "异长法b(m)");
    fillAngle(theta_, "角度法θ");
    fill(t_, "导线温度 t(℃)");
    fill(x_, "跨越点距最近杆塔距离 x(m)");
    fillAngle(theta1_, "跨越线观测角θ1");
    fillAngle(theta2_, "被跨越线观测角θ2");
    fill(D_, "跨越点与观测点水平距离b(m)");
    // The stored results, after the inputs whose changes would empty them.
    fill(clearance_, "观测时竖直净距(m)");
    fill(clearance70_, "70℃时最小净距(m)");
}

void registerCrossingClearanceWindow() {
    registerCalcWindow("FormN1", [](AppState& state, MainWindowLink& main) -> QWidget* {
        auto* w = new CrossingClearanceWindow(state, main);
        w->Form_Load();
        // "<< 上一步" follows "进行计算" in the tab order, before the save buttons.
        QWidget::setTabOrder(w->calculateButton(), w->backButton());
        return w;
    });
}

}  // namespace kesta::calc::n
