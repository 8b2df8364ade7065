/*
 * Runs a two-page calculation window for sighting conductor sag over sloping ground. Page 1 takes
 * the tension section, the work table of spans and the design table; step 1 turns the towers and
 * table rows into section_ and a ruling span. Page 2 picks the observation method, and compute
 * bundles the members and inputs into a CalcInput, runs it cycle by cycle and fills three lists.
 * Changing a tower, a table row or the observed object clears the ruling span, so step 1 has to
 * run again before page 2 opens. Saving relies on the input snapshot kept by the last finished
 * calculation.
 */
#include "calc/k/inclined_sag_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHeaderView>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <stdexcept>

#include "calc/framework/list_columns.h"
#include "calc/framework/span_run_import.h"
#include "calc/k/k_windows_inclined.h"
#include "document/table_copy.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/hourglass.h"
#include "session/app_state.h"
#include "session/main_window_link.h"
#include "session/progress_dialog.h"

namespace kesta::calc::k {

namespace is = inclined_sag;

namespace {

const char* const WorkTable = "连倾档距";
// Together with WorkTable and the sequence number this makes up the name of a record's attached
// table. saveMore and prefill must use the same value, or a stored span table is not found again.
const char* const Key = "K9";
constexpr int VisibleColumns = 4;  // 杆号, 档距, 高差, 升降; the marking columns stay hidden
// In twips, 1440 to the inch: at 96 dpi the sketch is 4800 / 1440 * 96 = 320 by 220 pixels.
// buildPage2 converts with px() before it places the letters.
constexpr int SketchWidth = 4800, SketchHeight = 3300;

// The fixed properties handed to the CalcWindow base. The size is in twips: 13200 by 8580 is 880
// by 572 pixels at 96 dpi. runtimeErrorText is also what step 1 shows when an exception ends it.
WindowSpec inclinedSpec() {
    WindowSpec s;
    s.name = "FormK9";
    s.designCaption = "连续倾斜地形弛度观测及画印位置移量计算";
    s.helpContextId = InclinedSagWindow::HelpContextId;
    s.widthTwips = 13200;
    s.heightTwips = 8580;
    s.hasTrace = true;
    s.focusAfterMissingIdentifier = false;
    s.runtimeErrorText = "数据有误,无法继续!";
    return s;
}

// The lenient reading of a text: an arithmetic failure counts as 0. Use wholeNumber where a
// failure must reach the caller instead.
double number(const QString& text) {
    try {
        return common::LeadingNumber(s8(text));
    } catch (const common::ArithmeticError&) {
        return 0;
    }
}

// Rounds to the nearest whole number, with halves going to the even neighbour in the default
// rounding mode: 2.5 gives 2 and 3.5 gives 4. Errors are thrown, not turned into 0, so that under
// tryStep in readCommonData the target keeps the value it had.
int wholeNumber(const QString& text) {
    const double r = std::nearbyint(common::LeadingNumber(s8(text)));
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    // Without it the cast below would be undefined for values outside int.
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) throw common::ArithmeticError(common::ArithmeticError::Kind::Overflow, "Overflow");
    return static_cast<int>(r);
}

QString valueText(const db::Value& v) { return v.isNull() ? QString() : q(v.toText()); }

// The sketches: the method, the observing end's level and the member number of its labels.
struct SketchDef {
    const char* name;
    const char* method;
    // True when the observing end is the lower of the two; matched against
    // section_.observingEndLevel in ShowMethodPicture.
    bool low;
    // Goes into the object names of the letters, such as "Label_a(4)", by which buildPage2 looks
    // two of them up again.
    int member;
};
// The order matters: buildPage2 creates one widget per entry in this order, and ShowMethodPicture
// pairs sketches_[i] with Sketches[i]. The eight entries are the four methods, each with a high
// and a low observing end, so one combination matches a single sketch.
const SketchDef Sketches[8] = {
    {"Picture平高", is::Parallelogram, false, 8}, {"Picture异高", is::UnequalLength, false, 6},
    {"Picture角高", is::SpanEndAngle, false, 5},  {"Picture平视高", is::LevelSight, false, 11},
    {"Picture平低", is::Parallelogram, true, 9},  {"Picture异低", is::UnequalLength, true, 7},
    {"Picture角低", is::SpanEndAngle, true, 4},   {"Picture平视低", is::LevelSight, true, 10},
};

// Where the sketch puts its towers' attachment points and its sight points (pixels).
struct SketchGeometry {
    QPointF a, b;      // the observing end and the observed end
    // The ends of the sight line, straight below a and b. The drawn distances run from a to sightA
    // and from b to sightB.
    QPointF sightA, sightB;
    double groundY;
};
// The dimension lines h (right of the observed end) and l (below the ground), in pixels from the
// observed end and from the ground; their letters stand beside them inside the sketch.
constexpr double HDimension = 18, LDimension = 8;

// Works out the sketch's points as fractions of its size. Both paintEvent and the letters of
// buildPage2 start from here, so a changed proportion moves lines and letters together. With a
// height of 100 the upper attachment point lies at 18, the lower at 42 and the ground at 86; y
// grows downwards.
SketchGeometry geometryOf(const QSizeF& size, bool low, const QString& method) {
    SketchGeometry g;
    const double w = size.width(), h = size.height();
    const double high = h * 0.18, lowY = h * 0.42;
    // The observing end is drawn on the left whichever level it has; low only swaps the heights of
    // the two ends.
    g.a = QPointF(w * 0.14, low ? lowY : high);
    g.b = QPointF(w * 0.86, low ? high : lowY);
    g.groundY = h * 0.86;
    // Half of the 0.52 by which paintEvent drops the control point of the wire. A quadratic curve
    // reaches half way to its control point, so the wire hangs 0.26 of the height below the middle
    // of the chord.
    const double f = h * 0.26;
    // Equal distances below both ends keep the sight line parallel to the chord. With a height of
    // 100 and the observing end high it runs from 44 to 68, passing 56 in the middle, exactly
    // where the wire is, so it touches the wire there.
    if (method == is::Parallelogram) {
        g.sightA = g.a + QPointF(0, f);
        g.sightB = g.b + QPointF(0, f);
    } else if (method == is::LevelSight) {
        // One level for both ends, measured from the lower attachment point, so it lies below
        // both: max(18, 42) + 12 = 54 for a height of 100.
        const double y = std::max(g.a.y(), g.b.y()) + h * 0.12;
        g.sightA = QPointF(g.a.x(), y);
        g.sightB = QPointF(g.b.x(), y);
    } else {
        // Unequal distances for the two remaining methods, short at the observing end and long at
        // the other. For a height of 100 they are 14.3 and 39, close to touching the wire.
        g.sightA = g.a + QPointF(0, f * 0.55);
        g.sightB = g.b + QPointF(0, f * 1.5);
    }
    return g;
}

}  // namespace

// ---- the sketches ---------------------------------------------------------------------------------

MethodSketch::MethodSketch(QWidget* parent, const QString& method, bool observingLow)
    : QWidget(parent), method_(method), low_(observingLow) {
    // Mouse events pass through the drawing to whatever lies beneath it, as the sketch takes no
    // input of its own.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Draws from the geometry alone, without reading any calculated value. The level and method given
// to the constructor fix the picture; the letters are child labels and are not painted here.
void MethodSketch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRectF r = drawSketchFrame(p, *this);
    const SketchGeometry g = geometryOf(r.size(), low_, method_);
    const QColor ink = palette().color(QPalette::WindowText);
    // The towers.
    p.setPen(QPen(ink, 1.4));
    for (const QPointF& top : {g.a, g.b}) {
        QPainterPath tower;
        tower.moveTo(top.x() - 10, g.groundY);
        tower.lineTo(top.x() - 3, top.y() - 8);
        tower.lineTo(top.x() + 3, top.y() - 8);
        tower.lineTo(top.x() + 10, g.groundY);
        p.drawPath(tower);
        p.drawLine(QPointF(top.x() - 14, top.y()), QPointF(top.x() + 14, top.y()));
    }
    p.setPen(QPen(palette().color(QPalette::Dark), 1));
    p.drawLine(QPointF(r.left() + 4, g.groundY), QPointF(r.right() - 4, g.groundY));
    // The conductor, and the chord between the attachment points.
    p.setPen(QPen(ink, 1.3));
    QPainterPath wire;
    wire.moveTo(g.a);
    // The control point, not the lowest point of the wire: the curve passes half way between it
    // and the middle of the chord. Keep the factor at twice that of f in geometryOf, or the
    // parallel sight line no longer touches the wire.
    const QPointF mid = (g.a + g.b) / 2 + QPointF(0, r.height() * 0.52);
    wire.quadTo(mid, g.b);
    p.drawPath(wire);
    p.setPen(QPen(ink, 1, Qt::DashLine));
    p.drawLine(g.a, g.b);
    // The sight line, and the instrument at the observing end.
    p.setPen(QPen(QColor(200, 0, 0), 1.2));
    p.drawLine(g.sightA, g.sightB);
    p.setBrush(QColor(200, 0, 0));
    p.drawEllipse(g.sightA, 3, 3);
    // The distances a and b below the attachment points, h between their levels, l below.
    p.setPen(QPen(ink, 1));
    p.drawLine(g.a, g.sightA);
    p.drawLine(g.b, g.sightB);
    const double hx = g.b.x() + HDimension;
    p.drawLine(QPointF(hx, g.a.y()), QPointF(hx, g.b.y()));
    // Carries the level of the observing end across the sketch to the h line, 4 pixels past it. At
    // the observed end the tower's own cross arm, 14 pixels to each side, marks the other level.
    p.drawLine(QPointF(g.a.x(), g.a.y()), QPointF(hx + 4, g.a.y()));
    const double ly = g.groundY + LDimension;
    p.drawLine(QPointF(g.a.x(), ly), QPointF(g.b.x(), ly));
}

// ---- the window ----------------------------------------------------------------------------------

InclinedSagWindow::InclinedSagWindow(AppState& state, MainWindowLink& main) : CalcWindow(state, main, inclinedSpec()) {}

InclinedSagWindow::~InclinedSagWindow() = default;

// Builds both pages first, since the later steps reach into their widgets: turnToPage switches the
// page widgets and readCommonData fills boxes found by name. Steps wrapped in tryStep may fail
// without stopping the ones after them.
void InclinedSagWindow::setupOwn() {
    // The numbers run against the pages: picture2_ carries page 1 and picture1_ carries page 2.
    // Both take the same place, and turnToPage shows one of them.
    picture2_ = new QWidget(this);
    picture2_->setObjectName("Picture2");
    place(picture2_, 0, 0, 10500, 7700);
    picture1_ = new QWidget(this);
    picture1_->setObjectName("Picture1");
    place(picture1_, 0, 0, 10500, 7700);
    addPage(picture2_);
    addPage(picture1_);
    buildPage1();
    buildPage2();

    cmd上一步_ = new QPushButton("<< 上一步", this);
    cmd上一步_->setObjectName("Cmd上一步");
    place(cmd上一步_, 120, 7800, 1500, 420);
    connectButton(cmd上一步_, [this] { Cmd上一步_Click(); });
    cmd下一步_ = new QPushButton("下一步 >>", this);
    cmd下一步_->setObjectName("Cmd下一步");
    place(cmd下一步_, 1740, 7800, 1500, 420);
    connectButton(cmd下一步_, [this] { Cmd下一步_Click(); });
    // After both pages' inputs, before the save and abandon buttons: from the last input of the
    // page on view Tab reaches "进行计算" (shown on the second page only) or "下一步 >>".
    addTabStop(calculateButton());
    addTabStop(cmd下一步_);
    addTabStop(cmd上一步_);
    QLabel* note = addLabel("注: 未考虑耐张串对弛度的影响, 请避免在挂有耐张串的档观测弛度。", "Label注串");
    place(note, 3400, 7860, 7000, 300);
    placeCommands(10650, 120);

    // 1. Page 1 shown, page 2 hidden.
    turnToPage(1);
    // 2. The common line data.
    readCommonData();
    // 3. The work table, emptied for this window.
    tryStep([&] {
        grid_->bind(state_.DocumentDatabase.get(), WorkTable);
        emptyWorkTable();
    });
    tryStep([&] { refreshGrid(); });
}

// Fills picture2_ with the section, the observed span, the grid, the ruling span and the two
// design table frames. The order of creation matters for the inputs, because Tab follows it.
void InclinedSagWindow::buildPage1() {
    QWidget* page = picture2_;
    auto inside = [this](QWidget* parent, QWidget* w, int left, int top, int width, int height) {
        // The parent is changed before placing, because a widget's position counts from its
        // parent's corner; coordinates passed to inside are therefore relative to the frame or
        // page named first.
        w->setParent(parent);
        place(w, left, top, width, height);
    };
    auto frame = [&](const QString& title, const QString& name, int left, int top, int width, int height) {
        auto* f = new QGroupBox(title, page);
        f->setObjectName(name);
        place(f, left, top, width, height);
        return f;
    };
    auto label = [this](const QString& text, const QString& name = QString()) { return addLabel(text, name); };

    QGroupBox* section = frame("耐张段", "Frame耐张段", 120, 60, 3100, 1140);
    inside(section, label("开始杆号:"), 150, 345, 1300, 300);
    text开始杆号_ = addInput("Text开始杆号", 10);
    inside(section, text开始杆号_, 1500, 300, 1450, 345);
    inside(section, label("结束杆号:"), 150, 765, 1300, 300);
    text结束杆号_ = addInput("Text结束杆号", 10);
    inside(section, text结束杆号_, 1500, 720, 1450, 345);

    QGroupBox* observed = frame("观测挡", "Frame观测挡", 120, 1320, 3100, 1560);
    inside(observed, label("观测对象:"), 150, 345, 1300, 300);
    combo对象_ = addChoiceList("Combo对象", {"地线", "左导线", "中导线", "右导线"}, [this] { Combo对象_Click(); });
    inside(observed, combo对象_, 1500, 300, 1450, 345);
    inside(observed, label("观测端杆号:"), 150, 765, 1300, 300);
    text观测杆号_ = addInput("Text观测杆号", 10);
    inside(observed, text观测杆号_, 1500, 720, 1450, 345);
    inside(observed, label("被观测端杆号:"), 150, 1185, 1350, 300);
    text被测杆号_ = addInput("Text被测杆号", 10);
    inside(observed, text被测杆号_, 1500, 1140, 1450, 345);
    // These four towers define what step 1 worked on, so an edit to one of them drops the ruling
    // span and the results.
    for (InputBox* tower : {text开始杆号_, text结束杆号_, text观测杆号_, text被测杆号_})
        tower->onChange = [this] { ClearRulingSpan(); };

    grid_ = new ui::DataGrid(page);
    grid_->setObjectName("DBGrid");
    grid_->setCaption("与下一杆之间的档距及高差表");
    place(grid_, 3400, 60, 6950, 6500);
    grid_->beforeInsert = [this](bool& cancel) {
        // Typing takes the table to 100 rows and no further.
        try {
            // Counts the rows of the work table itself. If the count fails, cancel keeps its value
            // and the grid decides as if this hook were not there.
            if (state_.DocumentDatabase && state_.DocumentDatabase->rowCount(WorkTable) >= is::MaxRows) cancel = true;
        } catch (const std::exception&) {
        }
    };
    // An edited span row makes the ruling span stale at once; the tidying of the rows waits until
    // the grid loses the focus.
    connect(grid_, &ui::DataGrid::changed, this, [this] { ClearRulingSpan(); });
    connect(grid_, &ui::DataGrid::lostFocus, this, [this] { tryStep([this] { DBGrid_LostFocus(); }); });
    addTabStop(grid_);
    cmd导入_ = new QPushButton("导入档距高差...", page);
    cmd导入_->setObjectName("Cmd_导入");
    place(cmd导入_, 3400, 6660, 2200, 420);
    connectButton(cmd导入_, [this] { Cmd_导入_Click(); });
    addTabStop(cmd导入_);
    inside(page, label("注:结束杆号对应参数不参与计算", "Label注结束"), 5800, 6720, 4500, 300);

    cmd计算1_ = new QPushButton("计算代表档距", page);
    cmd计算1_->setObjectName("Cmd_计算1");
    place(cmd计算1_, 120, 3000, 3100, 420);
    connectButton(cmd计算1_, [this] { Cmd_计算1_Click(); });
    addTabStop(cmd计算1_);
    inside(page, label("设计代表档距(m):"), 120, 3585, 1650, 300);
    label设计代表档距_ = label("", "Label_设计代表档距");
    label设计代表档距_->setFrameShape(QFrame::StyledPanel);
    inside(page, label设计代表档距_, 1800, 3540, 1420, 345);
    inside(page, label("选定代表档距(m):"), 120, 4005, 1650, 300);
    text代表档距_ = addInput("Text_代表档距", 10);
    inside(page, text代表档距_, 1800, 3960, 1420, 345);

    // The design tables: one of the two frames is shown, by the common line data.
    auto tableFrame = [&](const QString& title, const QString& name, const QString& spanPrefix, const QString& valuePrefix,
                          const QString& tempPrefix, InputBox** boxes) {
        QGroupBox* f = frame(title, name, 120, 4500, 3100, 2100);
        const int col[3] = {450, 1350, 2200};
        const int width = 820;
        QLabel* spanHead = label("代表档距(m)");
        spanHead->setAlignment(Qt::AlignCenter);
        spanHead->setWordWrap(true);
        inside(f, spanHead, col[0] - 60, 270, width + 120, 560);
        QLabel* tempHead = label("查表温度");
        tempHead->setAlignment(Qt::AlignCenter);
        // Spans both value columns: 1350 + 2 * 820 + 30 = 3020, the right edge of the last column
        // at 2200 + 820.
        inside(f, tempHead, col[1], 270, 2 * width + 30, 300);
        for (int t = 0; t < 2; ++t) {
            auto* temp = new QLineEdit(f);
            // readCommonData finds these boxes by their full names, such as "Text应力表低温", so prefix
            // and suffix have to stay in step with the names there.
            temp->setObjectName(tempPrefix + (t == 0 ? "低温" : "高温"));
            temp->setReadOnly(true);
            temp->setFocusPolicy(Qt::NoFocus);
            temp->setAlignment(Qt::AlignCenter);
            place(temp, col[1 + t], 600, width, 345);
        }
        // Created row by row, as Tab goes through them.
        boxes[1] = addInput(spanPrefix + "L小", 8);
        boxes[2] = addInput(valuePrefix + "低小", 8);
        boxes[4] = addInput(valuePrefix + "高小", 8);
        boxes[0] = addInput(spanPrefix + "L大", 8);
        boxes[3] = addInput(valuePrefix + "低大", 8);
        boxes[5] = addInput(valuePrefix + "高大", 8);
        const int rowY[2] = {1080, 1560};
        inside(f, label("小"), 150, rowY[0] + 45, 250, 300);
        inside(f, label("大"), 150, rowY[1] + 45, 250, 300);
        inside(f, boxes[1], col[0], rowY[0], width, 345);
        inside(f, boxes[2], col[1], rowY[0], width, 345);
        inside(f, boxes[4], col[2], rowY[0], width, 345);
        inside(f, boxes[0], col[0], rowY[1], width, 345);
        inside(f, boxes[3], col[1], rowY[1], width, 345);
        inside(f, boxes[5], col[2], rowY[1], width, 345);
        // Both frames feed one pair of spans.
        for (auto [span, target] : {std::pair{boxes[0], &tableSpanLarge_}, std::pair{boxes[1], &tableSpanSmall_}})
            span->onChange = [this, span, target] {
                // The results go first, as they belong to the former span. The number is then kept
                // in a member shared by both frames, so designTable reads the span last entered in
                // either; a text that gives an arithmetic error counts as 0.
                Clear();
                *target = number(span->text());
            };
        return f;
    };
    frame应力表_ = tableFrame("应力表实际参数(MPa)", "Frame应力表", "Text_应力表", "Text_σdb", "Text应力表", stress_);
    frame弛度表_ = tableFrame("弛度表实际参数(m)", "Frame弛度表", "Text_弛度表", "Text_fdb", "Text弛度表", sag_);
    // As designed the stress table's frame is the one shown.
    frame弛度表_->hide();
}

// Fills picture1_ with the method list, the intercept input, the eight sketches stacked at one
// place and the three result lists. Which sketch shows is left to ShowMethodPicture.
void InclinedSagWindow::buildPage2() {
    QWidget* page = picture1_;
    auto inside = [this](QWidget* parent, QWidget* w, int left, int top, int width, int height) {
        w->setParent(parent);
        place(w, left, top, width, height);
    };
    inside(page, addLabel("弛度观测方法:"), 120, 105, 1500, 300);
    combo方法_ = addChoiceList("Combo方法", {is::Parallelogram, is::UnequalLength, is::SpanEndAngle, is::LevelSight},
                               [this] { Combo方法_Click(); });
    inside(page, combo方法_, 1650, 60, 2200, 345);
    label异长a_ = addLabel("仪镜与观测端悬挂点间竖直距离 a(m):", "Label异长a");
    inside(page, label异长a_, 4100, 105, 3500, 300);
    text异长法a_ = addInput("Text异长法a", 7);
    inside(page, text异长法a_, 7650, 60, 1100, 345);

    // The eight sketches at one place, each with its letters.
    for (const SketchDef& d : Sketches) {
        auto* sketch = new MethodSketch(page, d.method, d.low);
        sketch->setObjectName(d.name);
        place(sketch, 120, 540, SketchWidth, SketchHeight);
        // Uses the full size of the sketch in pixels, as the widget has not been painted yet;
        // paintEvent works from the frame it has drawn.
        const SketchGeometry g = geometryOf(QSizeF(px(SketchWidth), px(SketchHeight)), d.low, d.method);
        auto letter = [&](const char* array, const QString& text, QPointF at) {
            QLabel* l = addSketchLabel(QStringLiteral("%1(%2)").arg(array).arg(d.member), text);
            l->setParent(sketch);
            l->setAlignment(Qt::AlignCenter);
            // Centres a 20 by 18 pixel label on the given point, hence the shifts by 10 and 9.
            l->setGeometry(static_cast<int>(at.x()) - 10, static_cast<int>(at.y()) - 9, 20, 18);
            return l;
        };
        letter("Label_L", "l", QPointF((g.a.x() + g.b.x()) / 2, g.groundY + LDimension + 10));
        letter("Label_a", "a", QPointF(g.a.x() - 14, (g.a.y() + g.sightA.y()) / 2));
        letter("Label_b", "b", QPointF(g.b.x() - 14, (g.b.y() + g.sightB.y()) / 2));
        letter("Label_H", "h", QPointF(g.b.x() + HDimension + 12, (g.a.y() + g.b.y()) / 2));
        if (QString(d.method) == is::SpanEndAngle)
            letter("Label_θ", "θ", g.sightA + QPointF(34, (g.sightB.y() - g.sightA.y()) * 0.12 - 10));
        // Must happen once per entry and in the order of Sketches, because ShowMethodPicture uses
        // the position as the link between the two.
        sketches_.push_back(sketch);
    }
    // The "a" of the low-end unequal-length and span-end-angle sketches follows Text异长法a.
    QList<QLabel*> aLabels;
    // 4 and 7 are the member numbers of those two sketches in Sketches. The search works only
    // after the loop above has created and named the labels.
    for (const char* name : {"Label_a(4)", "Label_a(7)"})
        if (auto* l = findChild<QLabel*>(name)) aLabels << l;
    bindSketchLabels(text异长法a_, aLabels);

    auto list = [&](const QString& name, const QString& caption, int left, int top, int width, int height) {
        inside(page, addLabel(caption), left, top, width, 300);
        auto* l = new QTreeWidget(page);
        l->setObjectName(name);
        l->setRootIsDecorated(false);
        l->setUniformRowHeights(true);
        l->setFocusPolicy(Qt::ClickFocus);
        l->setColumnCount(0);
        l->header()->setStretchLastSection(false);
        // The caption takes the first 300 twips, so the list starts below it. The two lower lists
        // end at 4000 + 300 + 3400 = 7700, the height of the page.
        place(l, left, top + 300, width, height);
        return l;
    };
    list1_ = list("List1", "移印长度(m):", 5100, 540, 5250, 3000);
    list2_ = list("List2", "紧线弛度观测:", 120, 4000, 5000, 3400);
    list3_ = list("List3", "竣工弛度观测:", 5250, 4000, 5100, 3400);
}

// Shows one page and hides the other. It changes visibility only: the state of "下一步 >>" is set by
// the two step buttons' handlers, and the inputs stay as they are.
void InclinedSagWindow::turnToPage(int page) {
    picture2_->setVisible(page == 1);
    picture1_->setVisible(page == 2);
    // "进行计算" belongs to page 2.
    calculateButton()->setVisible(page == 2);
}

// Loads temperatures, the kind of design table and the insulator string data from the document.
// Each field is read in a step of its own, so one that fails keeps its earlier value and the
// others are still read. The recordset stays open, since Combo对象_Click reads the wire data from it
// later.
void InclinedSagWindow::readCommonData() {
    tryStep([&] {
        if (state_.DocumentDatabase) CommonDataRecordset = state_.DocumentDatabase->openRecordset("基本资料");
    });
    if (!CommonDataRecordset || CommonDataRecordset->recordCount() == 0) return;
    db::Recordset& rs = *CommonDataRecordset;
    tryStep([&] { rs.moveFirst(); });
    const std::pair<const char*, int*> wholes[] = {
        {"现场最低温度(℃)", &SiteLowestTemp}, {"降温补偿度数(℃)", &CoolingCompensation}, {"温度间隔(℃)", &TempStep},
        {"计算次数", &TempCount},            {"较高温度(℃)", &DesignHighTemp},        {"较低温度(℃)", &DesignLowTemp},
    };
    for (const auto& [field, target] : wholes) tryStep([&] { *target = wholeNumber(fieldText(rs, QString::fromUtf8(field))); });
    // Comes after the whole numbers, because it shows the two design temperatures just read. Both
    // frames get them, whichever is on view.
    tryStep([&] {
        for (const char* name : {"Text应力表低温", "Text弛度表低温"})
            findChild<QLineEdit*>(name)->setText(QString::number(DesignLowTemp));
        for (const char* name : {"Text应力表高温", "Text弛度表高温"})
            findChild<QLineEdit*>(name)->setText(QString::number(DesignHighTemp));
    });
    tryStep([&] {
        // The text decides here which frame shows and in prefill which six fields are loaded. Any
        // other value leaves the frames as buildPage1 set them, with the stress table visible.
        DesignTableType = fieldText(rs, "设计院提供资料");
        if (DesignTableType == "应力表") {
            frame应力表_->show();
            frame弛度表_->hide();
        } else if (DesignTableType == "弛度表") {
            frame应力表_->hide();
            frame弛度表_->show();
        }
    });
    tryStep([&] { StringWeight = number(fieldText(rs, "耐张绝缘子串平均重力(N)")); });
    tryStep([&] { StringLength = number(fieldText(rs, "耐张绝缘子串平均长度(m)")); });
}

void InclinedSagWindow::setDefaults() {
    combo对象_->choose("中导线");
    combo方法_->choose(is::Parallelogram);
}

// ---- the work table -------------------------------------------------------------------------------

void InclinedSagWindow::emptyWorkTable() {
    if (state_.DocumentDatabase) common::EmptyWorkTable(*state_.DocumentDatabase, WorkTable);
}

// Reloads the grid and then sets the hidden columns and widths again. Columns 0 to 3 stay visible;
// the marking columns that saveMore fills are hidden.
void InclinedSagWindow::refreshGrid() {
    grid_->refresh();
    for (int c = 0; c < grid_->columnCount(); ++c) grid_->setColumnHidden(c, c >= VisibleColumns);
    setColumnWidthTwips(grid_->horizontalHeader(), 0, 1000);
    setColumnWidthTwips(grid_->horizontalHeader(), 1, 1200);
    setColumnWidthTwips(grid_->horizontalHeader(), 2, 1500);
    setColumnWidthTwips(grid_->horizontalHeader(), 3, 1800);
}

// Rewrites the rows of the work table in their normalised form. Besides the grid losing the focus,
// step 1 calls it directly, so that the rows it reads have been normalised even if the focus never
// left the grid.
void InclinedSagWindow::DBGrid_LostFocus() {
    if (!state_.DocumentDatabase) return;
    auto rs = state_.DocumentDatabase->openRecordset(WorkTable);
    const long n = rs->recordCount();
    if (n > 0) {
        rs->moveFirst();
        // Bounded by the count taken at the start as well as by the end of the table, because the
        // count also tells which row is the last.
        for (long i = 0; i < n && !rs->eof(); ++i) {
            // A statement that fails is skipped.
            tryStep([&] {
                is::SpanRow row;
                for (int f = 0; f < VisibleColumns; ++f) {
                    const db::Value v = rs->value(f);
                    std::string* cell[4] = {&row.towerNo, &row.span, &row.heightDiff, &row.rise};
                    *cell[f] = v.isNull() ? std::string() : v.toText();
                }
                // The second argument marks the last row: with 5 rows it is true for i = 4. Its
                // tower has no next one, and a row describes the span to the next tower.
                const is::SpanRow normal = is::NormaliseRow(row, i == n - 1);
                rs->edit();
                rs->setValue(0, db::Value(normal.towerNo));
                rs->setValue(1, db::Value(normal.span));
                rs->setValue(2, db::Value(normal.heightDiff));
                rs->setValue(3, db::Value(normal.rise));
                rs->update();
            });
            // Outside the guarded step, so a row that cannot be rewritten is passed over and the
            // loop still advances.
            rs->moveNext();
        }
    }
    // Lets go of the recordset before the grid reads the table again.
    rs.reset();
    refreshGrid();
}

// Reads the four visible columns by position, with null as empty text, in table order. saveMore
// depends on that order when it matches marking values to rows. Without a document database the
// result is empty.
std::vector<is::SpanRow> InclinedSagWindow::readRows() const {
    std::vector<is::SpanRow> rows;
    if (!state_.DocumentDatabase) return rows;
    auto rs = state_.DocumentDatabase->openRecordset(WorkTable);
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        auto text = [&](int f) {
            const db::Value v = rs->value(f);
            return v.isNull() ? std::string() : v.toText();
        };
        rows.push_back({text(0), text(1), text(2), text(3)});
    }
    return rows;
}

// Replaces the whole work table by a run of spans chosen in another window. Emptying and filling
// form one transaction, so a failure half way brings the former rows back.
void InclinedSagWindow::Cmd_导入_Click() {
    bool touched = false;
    try {
        const std::vector<SpanRunRow> run = ShowSpanTableAndReadRun(this, state_, main_);
        if (run.empty()) return;
        // The grid holds 100 rows: a longer run is not taken, and the table keeps what it had.
        if (RefuseOverlongRun(this, run.size(), is::MaxRows)) return;
        // From here on the table may change. A failure before this point leaves the ruling span
        // alone; a later one clears it.
        touched = true;
        db::Database& database = *state_.DocumentDatabase;
        database.beginTrans();
        try {
            emptyWorkTable();
            auto rs = database.openRecordset(WorkTable);
            for (const SpanRunRow& row : run) {
                rs->addNew();
                rs->setValue("杆号", row.towerNo);
                rs->setValue("档距(m)", row.span);
                rs->setValue("悬挂点高差(m)", row.heightDiff);
                rs->setValue("悬挂点升降(+或-)", row.rise);
                rs->update();
            }
            // The recordset is released before the commit, so that it is not open across the end
            // of the transaction.
            rs.reset();
            database.commitTrans();
        } catch (...) {
            // Guarded, so that a failing rollback does not replace the error that is passed on by
            // the throw below.
            tryStep([&] { database.rollback(); });
            throw;
        }
        // The imported run sets the ends of the section: its first tower becomes the start and its
        // last the end. The observing and observed towers are left for the user to enter.
        text开始杆号_->setText(valueText(run.front().towerNo));
        text结束杆号_->setText(valueText(run.back().towerNo));
        refreshGrid();
        ClearRulingSpan();
    } catch (...) {
        tryStep([&] { refreshGrid(); });
        if (touched) ClearRulingSpan();
        showMessage(this, " 数据有误,无法打开导入窗口。 ", QString(), Style::Plain);
    }
}

// ---- the steps ----------------------------------------------------------------------------------------

void InclinedSagWindow::ClearRulingSpan() {
    // The towers and the object list are created before this box and the label, so their handlers
    // may run while the two are not there yet; hence the tests.
    if (text代表档距_) text代表档距_->clear();
    // The section of the last step 1 no longer matches: step 1 runs again before step 2.
    if (label设计代表档距_) label设计代表档距_->clear();
    Clear();
}

// Shows why step 1 was refused and leads the user to the place. Failures outside the grid go to
// showFailure; for the grid the cell is selected first.
void InclinedSagWindow::refuse(const is::Failure& f) {
    if (f.focus != is::GridName) {
        showFailure(f);
        return;
    }
    // Rows in a failure count from 1, the grid from 0: row 3 selects index 2. Row 0 names no row
    // and leaves the selection alone, and a negative column keeps the current one, or the first if
    // none is current.
    if (f.row > 0 && f.row <= grid_->dataRows())
        grid_->setCurrentCell(f.row - 1, f.column >= 0 ? f.column : std::max(0, grid_->currentColumn()));
    fail(q(f.message), q(f.title), f.style, grid_);
}

// Step 1: normalises the table, reads it back and lets is::Step1 check the towers and fill
// section_. section_ is used later by ShowMethodPicture and compute.
void InclinedSagWindow::Cmd_计算1_Click() {
    ChourGlass busy;
    try {
        DBGrid_LostFocus();
        const std::vector<is::SpanRow> rows = readRows();
        const is::TowerInputs towers{s8(text开始杆号_->text()), s8(text结束杆号_->text()), s8(text观测杆号_->text()),
                                     s8(text被测杆号_->text())};
        if (const std::optional<is::Failure> f = is::Step1(towers, rows, section_)) {
            refuse(*f);
            return;
        }
        // The design ruling span may become the record's ruling span: one its field cannot
        // hold ends the step as a run-time failure, and is never shown.
        stepOneRulingSpan_ = q(section_.rulingSpanText);
        const bool fits = resultsFitRecord();
        stepOneRulingSpan_.reset();
        if (!fits) {
            label设计代表档距_->clear();
            Clear();
            showMessage(this, spec().runtimeErrorText, spec().runtimeErrorTitle, Style::Information);
            return;
        }
        label设计代表档距_->setText(q(section_.rulingSpanText));
        // Fills in the design value only where no span has been chosen; one that is already there
        // and not 0 is kept.
        if (text代表档距_->value() == 0) text代表档距_->setText(q(section_.rulingSpanText));
    } catch (const std::exception&) {
        showMessage(this, spec().runtimeErrorText, spec().runtimeErrorTitle, Style::Information);
    }
}

// Gathers the design table for the checks of step 2 and for the calculation, so both see the same
// values. The two spans come from the shared members, the rest from the boxes of both frames by
// position; kind tells which set counts.
is::DesignTable InclinedSagWindow::designTable() const {
    is::DesignTable t;
    t.kind = s8(DesignTableType);
    // The label doubles as the sign that step 1 has succeeded: ClearRulingSpan empties it, and
    // this turns false.
    t.designRulingSpanShown = !label设计代表档距_->text().isEmpty();
    t.chosenRulingSpan = text代表档距_->value();
    t.spanSmall = tableSpanSmall_;
    t.spanLarge = tableSpanLarge_;
    t.stressSmallLow = stress_[2]->value();
    t.stressLargeLow = stress_[3]->value();
    t.stressSmallHigh = stress_[4]->value();
    t.stressLargeHigh = stress_[5]->value();
    t.sagSmallLow = sag_[2]->value();
    t.sagLargeLow = sag_[3]->value();
    t.sagSmallHigh = sag_[4]->value();
    t.sagLargeHigh = sag_[5]->value();
    return t;
}

// Opens page 2 only when the checks pass; otherwise page 1 stays as it is. The sketch is chosen
// anew because step 1 may have changed the observing end's level while page 2 was hidden.
void InclinedSagWindow::Cmd下一步_Click() {
    if (const std::optional<is::Failure> f = is::Step2Checks(designTable())) {
        showFailure(*f);
        return;
    }
    turnToPage(2);
    cmd下一步_->setEnabled(false);
    ShowMethodPicture();
}

void InclinedSagWindow::Cmd上一步_Click() {
    // picture2_ is page 1, so going back from there leads to the common data window instead of
    // another page.
    if (picture2_->isVisible()) {
        showCommonDataAgain();
        return;
    }
    turnToPage(1);
    cmd下一步_->setEnabled(true);
}

// Takes over the observed object and loads the matching wire data. The ruling span is cleared
// first, before the test for common data, so it goes even when no wire data can be read.
void InclinedSagWindow::Combo对象_Click() {
    ClearRulingSpan();
    ObservedObject = combo对象_->chosenText();
    if (!CommonDataRecordset || CommonDataRecordset->recordCount() == 0) return;
    db::Recordset& rs = *CommonDataRecordset;
    // The three conductors share one set of fields: "左导线" reads "导线型号", just as "中导线" and "右导线"
    // do, while "地线" reads "地线型号".
    const QString kind = ObservedObject == "地线" ? "地线" : "导线";
    tryStep([&] { WireType = fieldText(rs, kind + "型号"); });
    tryStep([&] { WireWeight = number(fieldText(rs, kind + "每米自重(N)")); });
    tryStep([&] { WireArea = number(fieldText(rs, kind + "截面积(mm2)")); });
    tryStep([&] { WireModulus = number(fieldText(rs, kind + "弹性模量(MPa)")); });
}

// Shows the intercept input only for the two methods that use it. Hiding does not clear it, so the
// number is there again when the user returns to such a method.
void InclinedSagWindow::Combo方法_Click() {
    // Clear has run (the list's click handling).
    ObservationMethod = combo方法_->chosenText();
    if (ObservationMethod == is::Parallelogram || ObservationMethod == is::LevelSight) {
        label异长a_->hide();
        text异长法a_->hide();
    } else if (ObservationMethod == is::UnequalLength || ObservationMethod == is::SpanEndAngle) {
        label异长a_->show();
        text异长法a_->show();
    }
    ShowMethodPicture();
}

// Shows the sketch for the chosen method and the level found by step 1. Any level text other than
// "较低" counts as high, which includes the time before step 1 has run.
void InclinedSagWindow::ShowMethodPicture() {
    const bool low = section_.observingEndLevel == "较低";
    for (std::size_t i = 0; i < sketches_.size(); ++i)
        sketches_[i]->setVisible(ObservationMethod == Sketches[i].method && low == Sketches[i].low);
}

void InclinedSagWindow::showEvent(QShowEvent* event) {
    CalcWindow::showEvent(event);
    // The work table as it stands now (an import or a record may have refilled it).
    if (grid_) tryStep([&] {
            refreshGrid();
            // Selects the first cell only if none is current, so a cell the user was on is kept
            // when the window is shown again.
            if (grid_->dataRows() > 0 && grid_->currentRow() < 0) grid_->setCurrentCell(0, 0);
        });
}

// Empties the work table as setupOwn does at the start, so the rows of this session do not stay in
// the document. The reset follows even if closing the recordset fails.
void InclinedSagWindow::unloadOwn() {
    tryStep([&] { emptyWorkTable(); });
    if (CommonDataRecordset) tryStep([&] { CommonDataRecordset->close(); });
    CommonDataRecordset.reset();
}

// ---- the calculation -----------------------------------------------------------------------------

void InclinedSagWindow::clearOwn() {
    for (QTreeWidget* l : {list1_, list2_, list3_})
        if (l) {
            l->clear();
            l->setColumnCount(0);
            l->setHeaderLabels({});
        }
    computedInput_.reset();
}

// Returning false means that compute is not wanted. Rows in list2_ show that the present results
// still hold; once Clear has emptied the list, the next press calculates again.
bool InclinedSagWindow::validate() {
    // The results shown are those of the inputs: nothing to do.
    if (list2_->topLevelItemCount() > 0) return false;
    if (const std::optional<is::Failure> f = is::MissingIntercept(s8(ObservationMethod), text异长法a_->value())) {
        showFailure(*f);
        return false;
    }
    return true;
}

// Sets up the columns before adding rows. The first column keeps its default alignment and the
// others are aligned right, so that figures line up.
void InclinedSagWindow::showList(QTreeWidget* list, const is::List& content) {
    QStringList headings;
    std::vector<int> widths;
    for (const is::ListColumn& c : content.columns) {
        headings << q(c.caption);
        widths.push_back(c.widthTwips);
    }
    setListColumns(list, headings, widths);
    for (const std::vector<std::string>& row : content.rows) {
        QStringList texts;
        for (const std::string& t : row) texts << q(t);
        auto* item = new QTreeWidgetItem(texts);
        for (int c = 1; c < texts.size(); ++c) item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        list->addTopLevelItem(item);
    }
}

// Takes a copy of the inputs, runs the cycles under a progress dialog and publishes the results
// only after all of them have finished. A stop or a failure leaves by CalcStop before the lists
// are filled, so they stay empty as Clear left them.
void InclinedSagWindow::compute() {
    Clear();
    is::CalcInput in;
    in.siteLowestTemp = SiteLowestTemp;
    in.coolingCompensation = CoolingCompensation;
    in.tempStep = TempStep;
    in.tempCount = TempCount;
    in.designLowTemp = DesignLowTemp;
    in.designHighTemp = DesignHighTemp;
    in.wireWeight = WireWeight;
    in.wireArea = WireArea;
    in.wireModulus = WireModulus;
    in.table = designTable();
    in.method = s8(ObservationMethod);
    in.a = text异长法a_->value();
    in.section = section_;

    // The progress dialog goes, and the window comes back, however the calculation ends.
    struct Finish {
        InclinedSagWindow* w;
        ~Finish() {
            w->setEnabled(true);
            if (ProgressDialog* d = ProgressDialog::current()) d->close();
            // The window the dialog stood over takes the focus back.
            w->activateWindow();
        }
    };
    std::optional<is::Run> run;
    std::optional<is::Run::Shown> shown;
    try {
        run.emplace(in, state_.TraceEnabled);
        ProgressDialog* progress = ProgressDialog::show(state_, this);
        progress->setMaximum(run->cycles());
        // processEvents delivers clicks during the calculation. With the window disabled they
        // cannot change inputs or start a second calculation in the middle of this one.
        setEnabled(false);
        Finish finish{this};
        // The dialog repaints and its stop button is heard about every 50 ms: the stop button, the
        // dialog's close box and the window closed under the calculation all stop it.
        QElapsedTimer clock;
        clock.start();
        auto stopWanted = [this] { return state_.StopRequested || !ProgressDialog::current() || !isVisible(); };
        // Handed into each cycle, where true asks it to stop. Calls within 50 ms of the last look
        // return false at once, so frequent polling costs little.
        const is::Poll poll = [&] {
            if (clock.elapsed() < 50) return false;
            clock.restart();
            QCoreApplication::processEvents();
            return stopWanted();
        };
        bool stopped = false;
        for (int k = 1; k <= run->cycles() && !stopped; ++k) {
            if (stopWanted()) {
                stopped = true;
                break;
            }
            // Cycles count from 1. False means that the cycle was broken off, so its result must
            // not reach finish.
            if (!run->cycle(k, poll)) stopped = true;
            // Fetched anew each time, because the dialog may have been closed while events were
            // handled during the cycle.
            if (ProgressDialog* d = ProgressDialog::current()) d->setValue(k);
            QCoreApplication::processEvents();
            if (stopWanted()) stopped = true;
        }
        if (stopped) {
            // Reset here, or the request would still stand and stop the next calculation before
            // its first cycle.
            state_.StopRequested = false;
            throw CalcStop{};
        }
        shown = run->finish();
    } catch (const is::RunFailure& f) {
        throw CalcStop{q(f.failure.message), q(f.failure.title), f.failure.style, nullptr};
    }
    AppendDebugItems(run->trace());
    for (const is::Failure& warning : shown->warnings) showMessage(this, q(warning.message), q(warning.title), warning.style);
    showList(list1_, shown->markOffsets);
    showList(list2_, shown->construction);
    showList(list3_, shown->asCompleted);
    // The copy the calculation really used, not the boxes as they may read later. Setting it is
    // what makes the results available to writeFields and saveMore.
    computedInput_ = in;
    computed_ = run->results();
}

// ---- the record -----------------------------------------------------------------------------------

void InclinedSagWindow::writeFields(db::Recordset& rs) {
    if (stepOneRulingSpan_) {
        putText(rs, "代表档距(m)", *stepOneRulingSpan_);
        return;
    }
    if (!computedInput_) throw std::runtime_error("no calculation to save");
    is::RecordTexts t;
    t.method = s8(combo方法_->chosenText());
    t.start = s8(text开始杆号_->text());
    t.end = s8(text结束杆号_->text());
    t.rulingSpan = s8(text代表档距_->text());
    t.object = s8(combo对象_->chosenText());
    t.observing = s8(text观测杆号_->text());
    t.observed = s8(text被测杆号_->text());
    t.a = s8(text异长法a_->text());
    for (std::size_t i = 0; i < 6; ++i) {
        t.stressTable[i] = s8(stress_[i]->text());
        t.sagTable[i] = s8(sag_[i]->text());
    }
    for (const is::RecordField& f : is::RecordFields(*computedInput_, computed_, t)) {
        const QString name = q(f.name);
        // A field without a value is written as null, so it stays distinct from an entered 0 or an
        // empty text.
        if (!f.value)
            putNull(rs, name);
        else if (f.kind == is::RecordField::Kind::Number)
            putValue(rs, name, db::Value(f.number));
        else if (f.kind == is::RecordField::Kind::Whole)
            putValue(rs, name, db::Value(static_cast<std::int32_t>(f.number)));
        else
            putText(rs, name, q(*f.value));
    }
}

// In the save's transaction: the marking offsets into the work table, then the record's copy of
// it; the record, the offsets and the attached table are stored together or not at all.
void InclinedSagWindow::saveMore(db::Database& database, std::int32_t sequenceNo) {
    {
        std::vector<std::string> towers;
        for (const is::SpanRow& row : readRows()) towers.push_back(row.towerNo);
        const std::vector<is::MarkingRow> marks = is::MarkingColumns(towers, *computedInput_, computed_);
        auto rs = database.openRecordset(WorkTable);
        std::size_t i = 0;
        // Rows and marks are matched by position: the towers were read in the same table order
        // just above. The loop ends with whichever runs out first.
        for (rs->moveFirst(); !rs->eof() && i < marks.size(); rs->moveNext(), ++i) {
            rs->edit();
            // Writes all the marking fields of a row, with null where there is no value, so
            // nothing from an earlier save remains. Fields count from 1 and the values from 0: k =
            // 1 takes element 0.
            for (int k = 1; k <= is::MaxTemps; ++k) {
                const std::optional<std::string> v =
                    marks[i] ? (*marks[i])[static_cast<std::size_t>(k - 1)] : std::optional<std::string>();
                rs->setValue(is::MarkingField(k), v ? db::Value(*v) : db::Value());
            }
            rs->update();
        }
    }
    const std::string name = common::AttachedTableName(Key, WorkTable, sequenceNo);
    common::CreateTableLike(database, WorkTable, name);
    common::CopyTableRows(database, WorkTable, name);
}

// Loads a stored record back into the window, skipping fields that fail. The design ruling span's
// label is not filled and section_ is not restored, so step 1 has to run again; it then keeps the
// record's own ruling span if that is not 0.
void InclinedSagWindow::prefill(db::Recordset& rs) {
    auto fill = [&](QLineEdit* box, const char* field) {
        tryStep([&] { box->setText(fieldText(rs, QString::fromUtf8(field))); });
    };
    // 1. The record's span table back into the work table.
    tryStep([&] {
        // Builds the name from the same parts as saveMore, with the sequence number taken from the
        // record.
        const std::string name = common::AttachedTableName(Key, WorkTable, static_cast<long>(number(fieldText(rs, "序号"))));
        if (!name.empty() && state_.DocumentDatabase) common::CopyTableRows(*state_.DocumentDatabase, name, WorkTable);
    });
    tryStep([&] { refreshGrid(); });
    // 2. .. 5. The method, the section, the wire, the observed span and the ruling span.
    tryStep([&] { combo方法_->choose(fieldText(rs, "观测方法")); });
    fill(text开始杆号_, "耐张段起始杆号");
    fill(text结束杆号_, "耐张段末端杆号");
    tryStep([&] { combo对象_->choose(fieldText(rs, "观测对象")); });
    fill(text观测杆号_, "观测端杆号");
    fill(text被测杆号_, "被观测端杆号");
    // Comes after the towers and the object, because a change to one of those runs ClearRulingSpan
    // and would wipe the span again.
    fill(text代表档距_, "代表档距(m)");
    // 6. The intercept of the methods that have one.
    if (ObservationMethod == is::UnequalLength || ObservationMethod == is::SpanEndAngle) fill(text异长法a_, "观测端垂直截距(m)");
    // 7. The design table of the document's kind.
    // Boxes in the fields' order: L大, L小, 低小, 低大, 高小, 高大.
    if (DesignTableType == "应力表")
        for (std::size_t i = 0; i < 6; ++i) fill(stress_[i], is::StressTableFields()[i]);
    if (DesignTableType == "弛度表")
        for (std::size_t i = 0; i < 6; ++i) fill(sag_[i], is::SagTableFields()[i]);
}

// Makes the window available under the same name that inclinedSpec gives it; the two have to
// agree.
void registerInclinedSagWindow() { registerCalcWindow("FormK9", calcWindowFactory<InclinedSagWindow>()); }

}  // namespace kesta::calc::k
