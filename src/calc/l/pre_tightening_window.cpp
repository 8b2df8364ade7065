/*
 * Builds the input form with its sketch, runs the pre-tightening calculation and moves the inputs
 * to and from the database record. The Inputs table drives the boxes and their sketch labels, and
 * RecordInputs ties record fields to the same boxes by object name. Choosing an object sets Gamma
 * and ObjectUnread, and the span options set SpanChoice; readInputs gathers these with the box
 * values. validate stores that snapshot in inputs_ and compute works from it, so validate has to
 * run first. The results are kept only as shown text, which is what the save writes.
 */
#include "calc/l/pre_tightening_window.h"

#include <QHeaderView>
#include <QLayout>
#include <QPainter>
#include <QPainterPath>

#include "calc/framework/bottom_bar.h"
#include "calc/framework/list_columns.h"
#include "calc/framework/sketch_arrows.h"
#include "calc/framework/wire_load.h"
#include "calc/l/l_windows_pre_tightening.h"
#include "calc/l/length_adjustment_window.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"
#include "session/app_state.h"

namespace kesta::calc::l {

namespace pt = pre_tightening;

namespace {

constexpr int MaxTyped = 7;
// These two words are the option captions and the values of SpanChoice, and the calculation
// compares against the same "低". Changing one here alone would make a lower end count as a higher
// one.
const char* const Lower = "低";
const char* const Higher = "高";

// The sketch: four poles, the conductor in its final position and, dashed, on the lowered
// points at poles 1 and 2, the live line over span 2; under it the plan of the three conductors.
class PreTighteningSketch : public QWidget {
public:
    explicit PreTighteningSketch(QWidget* parent) : QWidget(parent) {}

protected:
    // The picture is fixed and does not follow the typed values. The labels over it are placed by
    // SketchLabelPlaces in other units, so moving a pole here means moving its labels there.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        drawSketchFrame(p, *this);
        const double ground = 148;
        const double x[4] = {30, 125, 245, 335};
        const double top[4] = {52, 34, 46, 58};
        // y grows downward, so 58 at pole 1 lies below its final point at 34, and 76 at pole 2
        // below 46.
        const QPointF low1(x[1], 58), low2(x[2], 76);
        p.setPen(QPen(QColor(120, 120, 120), 1));
        p.drawLine(QPointF(8, ground), QPointF(width() - 8, ground));
        p.setPen(QPen(QColor(60, 60, 60), 2));
        for (int i = 0; i < 4; ++i) p.drawLine(QPointF(x[i], ground), QPointF(x[i], top[i] - 6));
        p.setPen(QPen(QColor(0, 0, 0), 1));
        for (int i = 0; i < 4; ++i) p.drawText(QPointF(x[i] - 3, ground + 14), QString::number(i));
        auto span = [&](QPointF a, QPointF b, double sag) {
            QPainterPath path(a);
            // A quadratic curve passes halfway between its chord and its control point, so the
            // control point is set twice the sag below the chord: for a sag of 14 it lies 28 below
            // and the curve dips 14.
            path.quadTo(QPointF((a.x() + b.x()) / 2, (a.y() + b.y()) / 2 + 2 * sag), b);
            p.drawPath(path);
        };
        // The final position.
        for (int i = 0; i < 3; ++i) span({x[i], top[i]}, {x[i + 1], top[i + 1]}, 14);
        // The pre-tightened conductor on the lowered points.
        p.setPen(QPen(QColor(0, 0, 0), 1, Qt::DashLine));
        span({x[0], top[0]}, low1, 12);
        span(low1, low2, 12);
        span(low2, {x[3], top[3]}, 12);
        // The live line crossing span 2, seen end-on, with its width C.
        p.setPen(QPen(QColor(192, 0, 0), 2));
        // The right end, at 190, is the edge nearer pole 2. B is therefore drawn from there to the
        // pole, and the 20 units of this line stand for C.
        p.drawLine(QPointF(170, 66), QPointF(190, 66));
        p.setPen(QPen(QColor(0, 0, 255), 1));
        drawDimensionArrows(p, QPointF(190, 66), QPointF(x[2], 66));   // B
        drawDimensionArrows(p, QPointF(170, 66), QPointF(170, ground)); // A
        drawDimensionArrows(p, QPointF(x[2] + 6, top[2]), QPointF(x[2] + 6, ground));  // H2
        drawDimensionArrows(p, QPointF(x[1] - 6, top[1]), QPointF(x[1] - 6, low1.y()));  // Δh1
        drawDimensionArrows(p, QPointF(x[2] - 6, top[2]), QPointF(x[2] - 6, low2.y()));  // Δh2
        for (int i = 0; i < 3; ++i)
            drawDimensionArrows(p, QPointF(x[i], ground + 22), QPointF(x[i + 1], ground + 22));  // l1, l2, l3
        // The plan: the left, middle and right conductors offset at poles 1 and 2.
        const double plan = ground + 64;
        p.setPen(QPen(QColor(0, 0, 0), 1));
        for (int k = -1; k <= 1; ++k) {
            const double y = plan + 16 * k;
            QPolygonF line;
            // The outward shift grows from one conductor to the next: at pole 1 it is 0, -4 and -8
            // for k = -1, 0 and 1, and at pole 2 it is 0, 4 and 8, so the three lines stay apart.
            line << QPointF(x[0], y) << QPointF(x[1], y - 4 * k - 4) << QPointF(x[2], y + 4 * k + 4)
                 << QPointF(x[3], y);
            p.drawPolyline(line);
        }
    }
};

struct InputDef {
    // Becomes the object name of the box, by which input() finds it again. A null name marks the
    // place in the order where the span options are built.
    const char* name;
    const char* caption;
    const char* label;      // the sketch label's name, "" for none
    const char* labelText;
    // Handed to addInput; it is set for the sideways offsets, which may point to either side of
    // the line.
    bool isSigned;
    int row, column;
};

// In tab order; row and column of the three input columns beside the sketch.
const InputDef Inputs[] = {
    {"Text_h1", "h1(m):", "Label_h1", "h1", false, 0, 0},
    {"Text_h2", "h2(m):", "Label_H2", "h2", false, 1, 0},
    {"Text_h3", "h3(m):", "Label_h3", "h3", false, 2, 0},
    {"Text_L1", "l1(m):", "Label_L1", "l1", false, 3, 0},
    {"Text_L2", "l2(m):", "Label_L2", "l2", false, 4, 0},
    {"Text_L3", "l3(m):", "Label_L3", "l3", false, 5, 0},
    {"Text_A", "A(m):", "Label_A", "A", false, 6, 0},
    {nullptr, nullptr, nullptr, nullptr, false, 0, 0},  // the three option pairs
    {"Text_Δh1", "Δh1(m):", "Label_Δh1", "Δh1", false, 3, 1},
    {"Text_Δh2", "Δh2(m):", "Label_Δh2", "Δh2", false, 4, 1},
    {"Text挂高2", "H2(m):", "Label_挂高2", "H2", false, 5, 1},
    {"Text_B", "B(m):", "Label_B", "B", false, 6, 1},
    {"Text应力", "水平应力(Mpa):", "", "", false, 7, 0},
    {"Text_Y1左", "Y1左(m):", "Label_Y1左", "Y1左", true, 0, 2},
    {"Text_Y1中", "Y1中(m):", "Label_Y1中", "Y1中", true, 1, 2},
    {"Text_Y1右", "Y1右(m):", "Label_Y1右", "Y1右", true, 2, 2},
    {"Text_Y2左", "Y2左(m):", "Label_Y2左", "Y2左", true, 3, 2},
    {"Text_Y2中", "Y2中(m):", "Label_Y2中", "Y2中", true, 4, 2},
    {"Text_Y2右", "Y2右(m):", "Label_Y2右", "Y2右", true, 5, 2},
    {"Text_C", "C(m):", "Label_C", "C", false, 6, 2},
};

// Where each sketch label stands on the sketch (twips from the sketch's corner).
const struct {
    // Has to equal the label of an InputDef; a label without an entry here is created but never
    // placed.
    const char* name;
    int left, top;
} SketchLabelPlaces[] = {
    {"Label_h1", 1020, 480},   {"Label_H2", 2700, 330},  {"Label_h3", 4320, 540},  {"Label_L1", 1110, 2250},
    {"Label_L2", 2580, 2250},  {"Label_L3", 4080, 2250}, {"Label_A", 2130, 1500},  {"Label_B", 3030, 720},
    {"Label_C", 2580, 1080},   {"Label_Δh1", 1320, 600}, {"Label_Δh2", 3180, 1290}, {"Label_挂高2", 3780, 1650},
    {"Label_Y1左", 1350, 2685}, {"Label_Y1中", 1350, 2925}, {"Label_Y1右", 1350, 3165},
    {"Label_Y2左", 3450, 2685}, {"Label_Y2中", 3450, 2925}, {"Label_Y2右", 3450, 3165},
};

// The sketch ends at 600 + 3600 = 4200, which leaves room for the list that setupOwn puts at 4320.
constexpr int SketchLeft = 120, SketchTop = 600, SketchWidth = 5400, SketchHeight = 3600;
// Column 2 starts at 5640 + 2 * 2070 = 9780, and row 7 at 600 + 7 * 420 = 3540.
constexpr int ColumnsLeft = 5640, ColumnWidth = 2070, RowTop = 600, RowStep = 420;

int rowTop(int row) { return RowTop + row * RowStep; }
int columnLeft(int column) { return ColumnsLeft + column * ColumnWidth; }

}  // namespace

PreTighteningWindow::PreTighteningWindow(AppState& state, MainWindowLink& main)
    : CalcWindow(state, main, tracedWindowSpec("FormL8", "预紧线法施工计算", 1190)) {}

PreTighteningWindow::~PreTighteningWindow() = default;

// Gives null for a name that no box carries. The callers use the result unchecked, so the names in
// readInputs and RecordInputs must match those in the Inputs table.
InputBox* PreTighteningWindow::input(const QString& name) const { return findChild<InputBox*>(name); }

// ---- set-up -----------------------------------------------------------------------------------

void PreTighteningWindow::setupOwn() {
    sketch_ = new PreTighteningSketch(this);
    sketch_->setObjectName("Picture3");
    place(sketch_, SketchLeft, SketchTop, SketchWidth, SketchHeight);
    // The boxes must exist before the sketch labels, because buildSketchLabels looks each box up
    // to bind its label. The sketch comes before both so that the labels can be raised over it.
    buildInputs();
    buildSketchLabels();
    buildResults();

    list1_ = new QTreeWidget(this);
    list1_->setObjectName("List1");
    list1_->setRootIsDecorated(false);
    list1_->setUniformRowHeights(true);
    // The list starts without columns; FillClearanceProfile sets them together with the rows.
    list1_->setColumnCount(0);
    list1_->header()->setStretchLastSection(false);
    list1_->header()->setSectionsMovable(false);
    place(list1_, SketchLeft, 4320, SketchWidth, 2460);

    placeFrame();

    tryStep([&] {
        // Without a document database the recordset stays unset, and Combo对象_Click then has
        // nothing to read.
        if (!state_.DocumentDatabase) return;
        CommonDataRecordset = state_.DocumentDatabase->openRecordset("基本资料");
        if (CommonDataRecordset->recordCount() > 0) CommonDataRecordset->moveFirst();
    });
}

void PreTighteningWindow::buildInputs() {
    auto caption = [this](const QString& text, int left, int top, int width) {
        QLabel* l = addLabel(text);
        place(l, left, top + 45, width, 300);
        return l;
    };
    for (const InputDef& d : Inputs) {
        if (!d.name) {
            // The span choices, each a pair "低" / "高" after its caption.
            for (int span = 1; span <= 3; ++span) {
                const QString name = QStringLiteral("Option高低%1").arg(span);
                // The pairs take rows 0 to 2 of the middle column, which the table leaves free by
                // starting Δh1 at row 3.
                const int top = rowTop(span - 1), left = columnLeft(1);
                caption(QStringLiteral("%1档左侧较:").arg(span), left, top, 960);
                // The group counts its buttons from 1 while the handler and the object names count
                // from 0, hence the index - 1: button 1 is "低" and arrives as 0.
                OptionGroup* g = addOptions(name, {Lower, Higher}, [this, span](int index) {
                    Option高低_Click(span, index - 1);
                });
                for (int i = 1; i <= 2; ++i) {
                    g->button(i)->setObjectName(QStringLiteral("%1(%2)").arg(name).arg(i - 1));
                    place(g->button(i), left + 960 + (i - 1) * 540, top, 540, 345);
                }
                options_[static_cast<std::size_t>(span - 1)] = g;
            }
            continue;
        }
        // This caption is longer than the others and gets 1500 instead of 960, which pushes its
        // box to the right by the same amount.
        const bool stress = std::string(d.name) == "Text应力";
        const int captionWidth = stress ? 1500 : 960;
        const int left = columnLeft(d.column), top = rowTop(d.row);
        caption(QString::fromUtf8(d.caption), left, top, captionWidth);
        InputBox* box = addInput(QString::fromUtf8(d.name), MaxTyped, d.isSigned);
        place(box, left + captionWidth, top, 960, 345);
    }
    // The extra 600 clears the stress box on the same row: that box runs from 7140 to 8100, and
    // this caption starts at 7710 + 600 = 8310.
    const int top = rowTop(7), left = columnLeft(1) + 600;
    caption("张紧对象:", left, top, 1000);
    object_ = addChoiceList("Combo对象", {"地线", "导线"}, [this] { Combo对象_Click(); });
    place(object_, left + 1000, top, 1400, 345);
}

void PreTighteningWindow::buildSketchLabels() {
    for (const InputDef& d : Inputs) {
        // Skips the marker entry and the stress box, which has no place on the sketch.
        if (!d.name || !*d.label) continue;
        QLabel* l = addSketchLabel(QString::fromUtf8(d.label), QString::fromUtf8(d.labelText));
        for (const auto& at : SketchLabelPlaces)
            if (std::string(at.name) == d.label) place(l, SketchLeft + at.left, SketchTop + at.top, 600, 240);
        // Keeps the label above the sketch widget, which would otherwise be able to cover it.
        l->raise();
        bindSketchLabels(input(QString::fromUtf8(d.name)), {l});
    }
}

void PreTighteningWindow::buildResults() {
    // Each entry carries the address of the member that is to hold its box, so one loop creates,
    // stores and places the five. The adjust_ entries follow the order left, middle, right that
    // Adjustments returns.
    const struct {
        const char* name;
        const char* caption;
        QLineEdit** box;
    } results[] = {
        {"Text带电", "预紧线离上方带电线最小铅垂间距(m):", &text带电_},
        {"Text_地面", "预紧线至地面最低高度(m):", &text地面_},
        {"Text线长调整量左", "左线线长调整量(m):", &adjust_[0]},
        {"Text线长调整量中", "中线线长调整量(m):", &adjust_[1]},
        {"Text线长调整量右", "右线线长调整量(m):", &adjust_[2]},
    };
    // Five rows of 420 put the last box at 6300, ending at 6645, above the bottom bar at 6960.
    int top = 4620;
    for (const auto& r : results) {
        place(addLabel(QString::fromUtf8(r.caption)), ColumnsLeft, top + 45, 3540, 300);
        *r.box = addResult(QString::fromUtf8(r.name));
        place(*r.box, ColumnsLeft + 3540, top, 1500, 345);
        top += 420;
    }
}

// The identifier at the top left, "计算" under the inputs, the two frames along the bottom with
// "<< 上一步" over the tool button between them, the help at the top right.
void PreTighteningWindow::placeFrame() {
    place(identifierLabel(), 120, 165, 600, 300);
    place(identifierBox(), 720, 120, 2400, 330);
    // The button leaves the panel's layout and then the panel itself before the panel is hidden
    // below. As a child of the panel it would disappear with it, and the layout would go on
    // positioning it.
    if (QLayout* column = commandPanel()->layout()) column->removeWidget(calculateButton());
    PlaceBottomBar(*this, {.abandonLeft = 120, .saveLeft = 8160, .top = 6960, .showButtons = true});
    calculateButton()->setParent(this);
    calculateButton()->setText("计算");
    // Drops the minimum height set elsewhere, which could otherwise override the height of 420
    // given in the next step.
    calculateButton()->setMinimumHeight(0);
    place(calculateButton(), ColumnsLeft, rowTop(8), 1500, 420);
    // Qt hides a widget when its parent changes, so the button has to be shown again.
    calculateButton()->show();
    PlaceHelpPicture(*this, 11280, 120);
    commandPanel()->hide();

    back_ = new QPushButton("<< 上一步", this);
    back_->setObjectName("Cmd上一步");
    // Fits between the two frames: it ends at 4725 + 2400 = 7125, before the save frame at 8160.
    place(back_, 4725, 6960, 2400, 420);
    connectButton(back_, [this] { Cmd上一步_Click(); });
    addTrailingTabStop(back_);
    tool_ = new QPushButton("g w f σ H 换算", this);
    tool_->setObjectName("Cmd_tool");
    place(tool_, 4725, 7440, 2400, 420);
    connectButton(tool_, [this] { Cmd_tool_Click(); });
    addTrailingTabStop(tool_);
}

// ---- handlers ---------------------------------------------------------------------------------

void PreTighteningWindow::Option高低_Click(int span, int index) {
    // Clear has run (the options' click handling).
    SpanChoice[static_cast<std::size_t>(span - 1)] = index == 0 ? Lower : Higher;
}

void PreTighteningWindow::Combo对象_Click() {
    // Clear has run (the list's click handling).
    if (!CommonDataRecordset || CommonDataRecordset->recordCount() == 0) return;
    // Both values or neither: a wire with a missing or zero weight or section is not read.
    Gamma = 0;
    // Assumes failure first and is cleared only after the division has succeeded, so the early
    // return and the caught error both leave the object marked as unread and Checks refuses it.
    ObjectUnread = true;
    const std::optional<WireLoad> load = ReadWireLoad(*CommonDataRecordset, s8(object_->chosenText()));
    if (!load) return;
    try {
        // Weight per metre over section gives the specific load: 12 N/m on 300 mm² is 0.04
        // N/(m·mm²). A zero section cannot slip through as an infinite value.
        Gamma = common::finite(common::div(load->weight, load->area));
        ObjectUnread = false;
    } catch (const common::ArithmeticError&) {
        Gamma = 0;
    }
}

void PreTighteningWindow::Cmd上一步_Click() { showCommonDataAgain(); }

void PreTighteningWindow::Cmd_tool_Click() { ShowFsigmaTool(this, state_, main_); }

void PreTighteningWindow::clearOwn() {
    // Lets a clear pass harmlessly while setupOwn has not yet made the list.
    if (!list1_) return;
    list1_->clear();
    // Takes the headings away as well, so a cleared window looks the same as one that has not
    // calculated.
    list1_->setColumnCount(0);
}

// ---- the calculation ----------------------------------------------------------------------------

pt::Inputs PreTighteningWindow::readInputs() const {
    auto box = [this](const char* name) { return input(QString::fromUtf8(name)); };
    pt::Inputs in;
    // Whether a box holds a number is read apart from its value, since Checks accepts a typed zero
    // but not an empty box.
    in.h1Entered = box("Text_h1")->holdsNumber();
    in.h2Entered = box("Text_h2")->holdsNumber();
    in.h3Entered = box("Text_h3")->holdsNumber();
    in.l1Entered = box("Text_L1")->holdsNumber();
    const char* const y1[3] = {"Text_Y1左", "Text_Y1中", "Text_Y1右"};
    const char* const y2[3] = {"Text_Y2左", "Text_Y2中", "Text_Y2右"};
    // The index runs left, middle, right in both name arrays; the calculation and the result boxes
    // rely on the same order.
    for (int k = 0; k < 3; ++k) {
        in.y1Entered[k] = box(y1[k])->holdsNumber();
        in.y2Entered[k] = box(y2[k])->holdsNumber();
        in.Y1[k] = box(y1[k])->value();
        in.Y2[k] = box(y2[k])->value();
    }
    in.dh1Entered = box("Text_Δh1")->holdsNumber();
    in.dh2Entered = box("Text_Δh2")->holdsNumber();
    in.cEntered = box("Text_C")->holdsNumber();
    in.h1 = box("Text_h1")->value();
    in.h2 = box("Text_h2")->value();
    in.h3 = box("Text_h3")->value();
    // Taken from what the option handler stored, not from the buttons themselves.
    in.c1 = s8(SpanChoice[0]);
    in.c2 = s8(SpanChoice[1]);
    in.c3 = s8(SpanChoice[2]);
    in.L1 = box("Text_L1")->value();
    in.L2 = box("Text_L2")->value();
    in.L3 = box("Text_L3")->value();
    in.H2 = box("Text挂高2")->value();
    in.dh1 = box("Text_Δh1")->value();
    in.dh2 = box("Text_Δh2")->value();
    in.A = box("Text_A")->value();
    in.B = box("Text_B")->value();
    in.C = box("Text_C")->value();
    in.sigma0 = box("Text应力")->value();
    in.object = s8(object_->chosenText());
    // Set only together with a chosen object, so an empty choice is reported through the empty
    // name alone.
    in.objectUnread = ObjectUnread && !in.object.empty();
    in.gamma = Gamma;
    return in;
}

bool PreTighteningWindow::validate() {
    // The snapshot is kept for compute, so the values that were checked are the ones calculated
    // with, even if a box were read differently later.
    inputs_ = readInputs();
    if (const std::optional<pt::Failure> f = pt::Checks(inputs_)) {
        showFailure(*f);
        return false;
    }
    return true;
}

void PreTighteningWindow::compute() {
    // Turns a refusal into the stop that ends the calculation. The focus is null because the
    // height and pressure failures name no box.
    auto stop = [](const pt::Failure& f) { return CalcStop{q(f.message), q(f.title), f.style, nullptr}; };
    const pt::HeightsResult heights = pt::PoleHeights(inputs_);
    if (heights.failure) throw stop(*heights.failure);
    const pt::Heights& h = heights.heights;
    if (const std::optional<pt::Failure> f = pt::PressureCheck(inputs_, h)) throw stop(*f);

    // Shown before the profile is computed, so this value is already in its box if the profile or
    // the adjustments fail.
    const std::string live = pt::LiveClearance(inputs_, h);
    text带电_->setText(q(live));
    // The colour follows the rounded text: -0.0004 stays black, -0.001 turns red. A negative value
    // means that the curve is above the live line.
    setBoxTextColour(text带电_, pt::ShownNegative(live) ? QColor(255, 0, 0) : QColor(0, 0, 0));

    FillClearanceProfile(h);

    const std::array<double, 3> dL = pt::Adjustments(inputs_, h);
    for (int k = 0; k < 3; ++k) adjust_[static_cast<std::size_t>(k)]->setText(q(pt::ResultText(dL[k])));
    // Comes last, so a run that was stopped earlier leaves no trace item.
    AppendDebug(q(pt::TraceItem(dL)));
}

void PreTighteningWindow::FillClearanceProfile(const pt::Heights& heights) {
    // The columns are set before the profile is computed; if that throws, the headings are there
    // but the new rows are not.
    setListColumns(list1_, {"档号", "距该档左挂点距离 X(m)", "架空线对地距离 Y(m)"}, {600, 2400, 4000});
    const pt::Profile profile = pt::ClearanceProfile(inputs_, heights);
    // The rows are gathered first and added in one call, which spares the widget an update for
    // each of what may be many thousand rows. The list then owns them.
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(profile.rows.size()));
    for (const pt::ProfileRow& r : profile.rows)
        items << new QTreeWidgetItem(QStringList{q(pt::SpanText(r)), q(pt::DistanceText(r)), q(pt::HeightText(r))});
    list1_->addTopLevelItems(items);
    const std::string lowest = pt::ResultText(profile.lowest);
    text地面_->setText(q(lowest));
    setBoxTextColour(text地面_, pt::ShownNegative(lowest) ? QColor(255, 0, 0) : QColor(0, 0, 0));
}

// ---- the record -------------------------------------------------------------------------------

namespace {

// The record's input fields in the order the save writes them and the opening restores them,
// each with its box; "" for the span choices and the object, which are no boxes.
const struct {
    // Names a database column, so its spelling has to match the table exactly, brackets and units
    // included. One table serves both directions, so a field cannot be saved under one name and
    // read under another.
    const char* field;
    const char* box;
} RecordInputs[] = {
    {"2杆挂点高(m)", "Text挂高2"}, {"1杆降低(m)", "Text_Δh1"}, {"2杆降低(m)", "Text_Δh2"},
    {"1档线高差(m)", "Text_h1"},   {"2档线高差(m)", "Text_h2"}, {"3档线高差(m)", "Text_h3"},
    {"1档左高低", ""},             {"2档左高低", ""},           {"3档左高低", ""},
    {"1档档距(m)", "Text_L1"},     {"2档档距(m)", "Text_L2"},   {"3档档距(m)", "Text_L3"},
    {"Y1左(m)", "Text_Y1左"},      {"Y1中(m)", "Text_Y1中"},    {"Y1右(m)", "Text_Y1右"},
    {"Y2左(m)", "Text_Y2左"},      {"Y2中(m)", "Text_Y2中"},    {"Y2右(m)", "Text_Y2右"},
    {"A(m)", "Text_A"},            {"B(m)", "Text_B"},          {"C(m)", "Text_C"},
    {"张紧对象", ""},              {"水平应力(MPa)", "Text应力"},
};

// The span (1 to 3) whose choice a field holds, 0 for none.
int choiceSpan(const char* field) {
    // Compares the whole name: "2档左高低" gives 2, while "2档档距(m)" and "张紧对象" give 0.
    const std::string f(field);
    for (int span = 1; span <= 3; ++span)
        if (f == std::to_string(span) + "档左高低") return span;
    return 0;
}

}  // namespace

void PreTighteningWindow::writeFields(db::Recordset& rs) {
    for (const auto& r : RecordInputs) {
        const QString field = QString::fromUtf8(r.field);
        // The order of the tests matters: a field without a box that is not a span choice is taken
        // to be the object. Another field of that kind would need its own branch here and in
        // prefill.
        if (*r.box)
            putText(rs, field, input(QString::fromUtf8(r.box))->text());
        else if (const int span = choiceSpan(r.field))
            putText(rs, field, SpanChoice[static_cast<std::size_t>(span - 1)]);
        else
            putText(rs, field, object_->chosenText());
    }
    // Saves the results as they are displayed, rounded to three decimals, and as empty text when
    // nothing has been calculated.
    putText(rs, "预紧线离上方带电线最小铅垂间距(m)", text带电_->text());
    putText(rs, "预紧线至地面最低高度(m)", text地面_->text());
    putText(rs, "左线线长调整量(m)", adjust_[0]->text());
    putText(rs, "中线线长调整量(m)", adjust_[1]->text());
    putText(rs, "右线线长调整量(m)", adjust_[2]->text());
}

// The inputs only: the results come back when the calculation runs again. A stored choice that
// is neither "低" nor "高" chooses nothing, so that its check speaks; a stored object that is no
// item of the list chooses nothing either.
void PreTighteningWindow::prefill(db::Recordset& rs) {
    // Each field is restored in a step of its own, and the box, span and object branches mirror
    // those of writeFields.
    for (const auto& r : RecordInputs)
        tryStep([&] {
            const QString stored = fieldText(rs, QString::fromUtf8(r.field));
            if (*r.box)
                input(QString::fromUtf8(r.box))->setText(stored);
            else if (const int span = choiceSpan(r.field))
                spanOptions(span)->choose(stored);
            else
                object_->choose(stored);
        });
}

// Uses the same form name as the constructor's window specification; the two have to stay equal.
void registerPreTighteningWindow() { registerCalcWindow("FormL8", calcWindowFactory<PreTighteningWindow>()); }

}  // namespace kesta::calc::l
