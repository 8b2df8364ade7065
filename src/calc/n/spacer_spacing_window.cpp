/*
 * Runs the sag and spacer calculation from a window: span, angles and spacer bearings go in, the
 * sag, the conductor lengths and a trace come out, and a record can store and refill them. The
 * arithmetic is left to spacer_spacing; the window gathers its controls into Inputs and shows what
 * comes back. The handlers of the options and the count list keep spacerCheck_, leftEnd_ and n_ in
 * step with the controls, and the other methods read these members. validate has to run before
 * compute, because it leaves the parsed bearings in bearings_, which compute and writeFields then
 * use.
 */
#include "calc/n/spacer_spacing_window.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTreeWidgetItem>
#include <cmath>

#include "calc/framework/list_columns.h"
#include "calc/framework/sketch_label.h"
#include "calc/n/n_windows_spacer_spacing.h"
#include "platform/numbers/number_text.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/masked_angle_box.h"
#include "session/app_state.h"

namespace kesta::calc::n {

namespace ssp = spacer_spacing;

namespace {

constexpr int HelpContextId = 1240;
constexpr int RowTwips = 285;

// The observation seen from above and behind the station: the span A'B' on the station's
// horizontal plane, the suspension points A and B over it, the conductor with its spacers, the
// sighted point D over D', and the station O with its lines of sight.
class ObservationSketch : public QWidget {
public:
    // Qt fills the background with the palette's Window colour only when autofill is on, so the
    // white ground needs both settings.
    explicit ObservationSketch(QWidget* parent) : QWidget(parent) {
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
    }

    // Pixels of the sketch, with y running downwards. setupOwn anchors figure labels to these
    // points as well, so moving one shifts the drawing and its labels together.
    static constexpr QPointF A{40, 70}, B{320, 40}, Ap{40, 190}, Bp{320, 160}, O{130, 228};
    static constexpr QPointF Control{175, 150};  // the conductor: a quadratic curve A - B
    // A quadratic Bézier curve: t = 0 gives A and t = 1 gives B.
    static QPointF curve(double t) { return (1 - t) * (1 - t) * A + 2 * t * (1 - t) * Control + t * t * B; }
    // The point of A'B' with the same x, so that the line joining the two is upright. For x = 180,
    // u = 140 / 280 = 0.5 and the point is (180, 175).
    static QPointF under(const QPointF& p) {
        const double u = (p.x() - Ap.x()) / (Bp.x() - Ap.x());
        return Ap + u * (Bp - Ap);
    }
    static QPointF D() { return curve(0.62); }
    // paintEvent marks i = 1 to 5, that is t = 0.16 to 0.8; D at t = 0.62 falls between the third
    // and the fourth mark.
    static QPointF spacer(int i) { return curve(0.16 * i); }

protected:
    // Later strokes cover earlier ones, so the ground plane and the helper lines come first, then
    // the conductor with its spacers, and the points with their letters last.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QPen thin(QColor(90, 90, 90), 1);
        const QPen dashed(QColor(90, 90, 90), 1, Qt::DashLine);
        const QPen ground(QColor(0, 128, 0), 1.5);
        const QPen sight(QColor(160, 0, 160), 1.1);
        const QPen bearing(QColor(0, 120, 200), 1, Qt::DotLine);

        // The horizontal plane of the station: A'B' and the horizontal rays from O.
        p.setPen(ground);
        p.drawLine(Ap, Bp);
        p.drawLine(O, Ap);
        p.drawLine(O, Bp);
        p.drawLine(O, under(D()));
        p.setPen(bearing);
        for (int i = 1; i <= 3; ++i) p.drawLine(O, under(spacer(i)));
        // Verticals of A, B and D, the chord.
        p.setPen(dashed);
        p.drawLine(Ap, A);
        p.drawLine(Bp, B);
        p.drawLine(under(D()), D());
        p.drawLine(A, B);
        // The height difference of B over A.
        p.drawLine(A, QPointF(Bp.x() + 14, A.y()));
        p.setPen(QPen(Qt::red, 1));
        p.drawLine(QPointF(Bp.x() + 10, A.y()), QPointF(Bp.x() + 10, B.y()));
        // Lines of sight.
        p.setPen(sight);
        p.drawLine(O, A);
        p.drawLine(O, B);
        p.drawLine(O, D());
        // The conductor and its spacers.
        QPainterPath path(A);
        // The same control point as in curve(), so that the spacer marks and D fall on the drawn
        // conductor.
        path.quadTo(Control, B);
        p.setPen(QPen(Qt::black, 2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        p.setPen(QPen(Qt::black, 3));
        for (int i = 1; i <= 5; ++i) {
            const QPointF s = spacer(i);
            p.drawLine(s + QPointF(0, -4), s + QPointF(0, 4));
        }
        // The horizontal angles at O, from the direction of A'.
        p.setPen(thin);
        // Qt counts arc angles counterclockwise in sixteenths of a degree while y runs downwards,
        // hence the minus signs and the factor 16. From A' at about 157 degrees to B' at about 20
        // the sweep is about -137, which is clockwise.
        auto arc = [&](const QPointF& to, double radius) {
            const double a0 = std::atan2(-(Ap.y() - O.y()), Ap.x() - O.x()) * 180 / M_PI;
            const double a1 = std::atan2(-(to.y() - O.y()), to.x() - O.x()) * 180 / M_PI;
            p.drawArc(QRectF(O.x() - radius, O.y() - radius, 2 * radius, 2 * radius), static_cast<int>(a0 * 16),
                      static_cast<int>((a1 - a0) * 16));
        };
        arc(Bp, 30);
        arc(under(D()), 22);
        // Points.
        p.setPen(Qt::black);
        p.setBrush(Qt::black);
        for (const QPointF& pt : {A, B, Ap, Bp, O, D(), under(D())}) p.drawEllipse(pt, 2.2, 2.2);
        p.setBrush(Qt::NoBrush);
        p.drawText(A + QPointF(-14, -6), "A");
        p.drawText(B + QPointF(4, -6), "B");
        p.drawText(Ap + QPointF(-16, 14), "A'");
        p.drawText(Bp + QPointF(6, 14), "B'");
        p.drawText(O + QPointF(6, 12), "O");
        p.drawText(D() + QPointF(4, 14), "D");
        p.drawText(under(D()) + QPointF(4, 14), "D'");
    }
};

}  // namespace

SpacerSpacingWindow::SpacerSpacingWindow(AppState& state, MainWindowLink& main)
    : CalcWindow(state, main, tracedWindowSpec("FormN2", "档侧角度法检测弛度和间隔棒间距计算", HelpContextId)) {}

// Builds the controls and makes no choice among them: the handlers reach widgets that are created
// further down, so a choice made halfway would meet pointers not yet set. The first choices come
// from setDefaults and prefill.
void SpacerSpacingWindow::setupOwn() {
    placeCommands(9360, 240);

    auto* sketch = new ObservationSketch(this);
    sketch->setObjectName("Picture1");
    place(sketch, 240, 240, 5400, 3720);
    using S = ObservationSketch;
    // Positions are in the sketch's own pixels, the same that paintEvent draws with.
    auto figure = [&](const char* name, const QString& text, QPointF at) {
        return putOnSketch(addSketchLabel(name, text), sketch, at);
    };
    QLabel* labelL = figure("Label_L", "l", (S::Ap + S::Bp) / 2 + QPointF(0, 10));
    QLabel* labelH = figure("Label_h", "h", QPointF(S::Bp.x() + 20, (S::A.y() + S::B.y()) / 2));
    QLabel* labelAa = figure("Label_αa", "αa", (S::O + S::A) / 2 + QPointF(-14, 20));
    QLabel* labelAb = figure("Label_αb", "αb", (S::O + S::B) / 2 + QPointF(10, 10));
    QLabel* labelTheta = figure("Label_θ", "θ", (S::O + S::D()) / 2 + QPointF(-10, 0));
    QLabel* labelBb = figure("Label_βb", "βb", S::O + QPointF(38, -22));
    QLabel* labelBd = figure("Label_βd", "βd", S::O + QPointF(6, -34));
    // Kept as a member because eventFilter colours it: the bearings are typed into grid cells,
    // while the other figure labels are each bound to an input box below.
    betaILabel_ = figure("Label_βi", "βi(i=1,2,3...)", QPointF(60, 240));

    // Whether the spacers are checked: its own container.
    auto* picture2 = new QWidget(this);
    picture2->setObjectName("Picture2");
    place(picture2, 240, 4080, 5400, 360);
    QLabel* label2 = addLabel("是否检测间隔棒间距:", "Label2");
    // Inside the container positions count from its own corner, so the label and the two buttons
    // are given geometry relative to picture2 and not to the window.
    label2->setParent(picture2);
    label2->setGeometry(0, 2, px(2200), px(330));
    check_ = addOptions("Option_检测间距", {ssp::CheckYes, ssp::CheckNo}, [this](int) { spacerCheckClicked(); });
    check_->button(1)->setParent(picture2);
    check_->button(2)->setParent(picture2);
    check_->button(1)->setGeometry(px(2300), 0, px(800), px(330));
    check_->button(2)->setGeometry(px(3200), 0, px(800), px(330));

    place(addLabel("左端相对于右端:", "Label11"), 240, 4605, 2200, 300);
    // The handler looks level_ up when it runs, not when it is created, so it may name the member
    // that this very statement assigns.
    level_ = addOptions("Option_左端高低", {ssp::LeftHigher, ssp::LeftLower},
                        [this](int) { leftEnd_ = level_->chosenCaption(); });
    place(level_->button(1), 2540, 4560, 900, 330);
    place(level_->button(2), 3440, 4560, 900, 330);

    // The bearings of the spacers: degrees, minutes and seconds per row.
    gridLabel_ = addLabel("间隔棒方位角βi:", "Labelβi");
    place(gridLabel_, 5880, 3345, 2400, 300);
    grid_ = addGrid("MSFlexGrid1", 2);
    grid_->setCols(4);
    place(grid_, 5880, 3660, 2300, 2340);
    // Lets eventFilter see the cell editor gain and lose the focus, on which the colour of the βi
    // label depends.
    gridEditor(grid_)->installEventFilter(this);

    // box holds the address of the member, so the loop can store each new control in span_ or
    // height_, where prefill, inputs and writeFields find it.
    struct Row {
        const char* name;
        const char* caption;
        QLabel* figure;
        InputBox** box;
        int top;
    } rows[] = {{"Text_L", "观测档档距 l(m):", labelL, &span_, 5040},
                {"Text_h", "悬挂点高差 h(m):", labelH, &height_, 5520}};
    for (const Row& r : rows) {
        place(addLabel(r.caption), 240, r.top + 45, 2200, 300);
        *r.box = addInput(r.name, 8);
        place(*r.box, 2540, r.top, 1500, 330);
        bindSketchLabels(*r.box, {r.figure});
    }

    // The choices end at MaxSpacers, the same bound as the numbered record fields that writeFields
    // fills; a larger count would have no fields to go to.
    QStringList counts;
    for (int i = 1; i <= ssp::MaxSpacers; ++i) counts << QString::number(i);
    countLabel_ = addLabel("间隔棒数量:", "Label间隔棒");
    place(countLabel_, 240, 6045, 2200, 300);
    count_ = addChoiceList("Combo_间隔棒", counts, [this] { Combo_间隔棒_Click(); });
    place(count_, 2540, 6000, 1000, 330);

    // The angles measured at the station.
    struct Angle {
        const char* name;
        const char* caption;
        common::AngleMask mask;
        QLabel* figure;
        ui::MaskedAngleBox** box;
    } angles[] = {{"MaskEdBox_αa", "αa:", common::AngleMask::TwoDigit, labelAa, &alphaA_},
                  {"MaskEdBox_αb", "αb:", common::AngleMask::TwoDigit, labelAb, &alphaB_},
                  {"MaskEdBox_βb", "βb:", common::AngleMask::ThreeDigit, labelBb, &betaB_},
                  {"MaskEdBox_θ", "θ:", common::AngleMask::Signed, labelTheta, &theta_},
                  {"MaskEdBox_βd", "βd:", common::AngleMask::ThreeDigit, labelBd, &betaD_}};
    int top = 240;
    // The mask is passed on as two flags: three digits for βb and βd, which may reach up to 180
    // degrees, a sign for θ, and neither for αa and αb.
    for (const Angle& a : angles) {
        // mid(10) drops the prefix "MaskEdBox_", so "MaskEdBox_αa" gives the label name "Labelαa".
        place(addLabel(a.caption, QStringLiteral("Label%1").arg(QString(a.name).mid(10))), 5880, top + 45, 700, 300);
        *a.box = addAngleBox(a.name, a.mask == common::AngleMask::ThreeDigit, a.mask == common::AngleMask::Signed);
        place(*a.box, 6600, top, 1500, 330);
        bindSketchLabels(*a.box, {a.figure});
        top += 480;
    }
    theta_->installEventFilter(this);

    // The results.
    place(addLabel("架空线弛度 f(m):", "Label架空线弛度"), 5880, 2745, 1700, 300);
    sag_ = addResult("Text_f");
    place(sag_, 7600, 2700, 1500, 330);
    list1_ = newResultList(this, "List1");
    place(list1_, 240, 6480, 11490, 1860);
    addTrailingTabStop(list1_);
}

// Shows or hides what only the spacer check needs. The hidden grid and count keep their contents,
// so n_ stays set; the code that uses the bearings therefore asks spacerCheck_ and not n_.
void SpacerSpacingWindow::spacerCheckClicked() {
    spacerCheck_ = check_->chosenCaption();
    const bool shown = spacerCheck_ == ssp::CheckYes;
    for (QWidget* w : std::initializer_list<QWidget*>{countLabel_, count_, gridLabel_, grid_, list1_})
        w->setVisible(shown);
}

// Sizes the grid for the chosen count, with one row more for the headings: 5 spacers make 6 rows.
// Row r belongs to spacer r, and columns 1 to 3 hold the degrees, minutes and seconds that
// inputs() reads.
void SpacerSpacingWindow::Combo_间隔棒_Click() {
    n_ = count_->chosenText().toInt();
    // The rows must exist before their texts, their heights and the current cell are set below.
    grid_->setRows(n_ + 1);
    grid_->setColWidthTwips(0, 360);
    for (int c = 1; c <= 3; ++c) grid_->setColWidthTwips(c, 510);
    const char* headers[] = {" i", "度", "分", "秒"};
    for (int c = 0; c < 4; ++c) grid_->setText(0, c, headers[c]);
    for (int r = 1; r <= n_; ++r) grid_->setText(r, 0, QStringLiteral(" %1").arg(r));
    for (int r = 0; r <= n_; ++r) grid_->setRowHeightTwips(r, RowTwips);
    grid_->setCurrentCell(1, 1);
}

// Lays the lengths out sideways, one column for each spacer and a single line of values. The
// columns follow n_ and not lengths_: with n_ = 3 and the lengths 60 and 30 the line reads 60.00,
// 30.00 and 0.00.
void SpacerSpacingWindow::ShowSpacerLengths() {
    QStringList headings{"间隔棒号 i"};
    std::vector<int> widths{2600};
    for (int j = 1; j <= n_; ++j) {
        headings << QStringLiteral(" %1").arg(j);
        widths.push_back(900);
    }
    setListColumns(list1_, headings, widths);
    auto* item = new QTreeWidgetItem(list1_);
    item->setText(0, "与左侧间隔棒之间导线长度(m)");
    for (int j = 1; j <= n_; ++j) {
        const double length = j <= static_cast<int>(lengths_.size()) ? lengths_[static_cast<std::size_t>(j - 1)] : 0.0;
        item->setText(j, q(common::FormatPattern(length, "0.00")));
    }
}

void SpacerSpacingWindow::clearOwn() {
    if (list1_) clearListColumns(list1_);
}

// Starts with the spacer check on and five spacers. The options are chosen by their number,
// counted from 1, the list by its text.
void SpacerSpacingWindow::setDefaults() {
    check_->choose(1);
    count_->choose("5");
}

// Refills the window from a stored record. Each field has a tryStep of its own, which keeps the
// fields apart from one another. The order matters for the spacers: first the check, then the
// count, which gives the grid its rows, then the cells.
void SpacerSpacingWindow::prefill(db::Recordset& rs) {
    tryStep([&] { span_->setText(fieldText(rs, "观测档档距 l(m)")); });
    tryStep([&] { height_->setText(fieldText(rs, "线高差 h(m)")); });
    tryStep([&] {
        // A stored text that names no button chooses none and counts as no choice.
        const QString stored = fieldText(rs, "左端相对右端");
        // Cleared first, so that an earlier choice is not taken for the stored one when the text
        // matches neither caption.
        leftEnd_.clear();
        if (stored == ssp::LeftHigher || stored == ssp::LeftLower) level_->choose(stored);
    });
    tryStep([&] { alphaA_->setFullText(fieldText(rs, "αa")); });
    tryStep([&] { alphaB_->setFullText(fieldText(rs, "αb")); });
    tryStep([&] { theta_->setFullText(fieldText(rs, "θ")); });
    tryStep([&] { betaB_->setFullText(fieldText(rs, "βb")); });
    tryStep([&] { betaD_->setFullText(fieldText(rs, "βd")); });
    tryStep([&] {
        const QString stored = fieldText(rs, "是否检测间隔棒间距");
        // Only a stored "否" switches the check off; an empty or unknown text counts as "是".
        check_->choose(stored == ssp::CheckNo ? 2 : 1);
    });
    // Relies on the choice just made having updated spacerCheck_ through spacerCheckClicked.
    if (spacerCheck_ == ssp::CheckYes) {
        tryStep([&] { count_->choose(fieldText(rs, "间隔棒数量")); });
        for (int i = 1; i <= n_; ++i) {
            tryStep([&] {
                const QString stored = fieldText(rs, QStringLiteral("β%1").arg(i));
                // Start positions of the three parts in the text made by BearingText: "07°05′30″"
                // gives "07" at 0, "05" at 3 and "30" at 6, with one sign skipped between them.
                const int at[] = {0, 3, 6};
                // Each cell shows what leaving it with the stored digits shows.
                for (int c = 1; c <= 3; ++c) {
                    grid_->setCurrentCell(i, c);
                    gridEditor(grid_)->putAsLeft(i, c, stored.mid(at[c - 1], 2));
                }
            });
        }
        // Zeros first, so that a length whose field cannot be read shows as 0.00 and the list
        // still has a value for each spacer.
        lengths_.assign(static_cast<std::size_t>(n_), 0.0);
        for (int i = 1; i <= n_; ++i)
            tryStep([&] {
                lengths_[static_cast<std::size_t>(i - 1)] =
                    common::LeadingNumber(s8(fieldText(rs, QStringLiteral("棒间线长%1(m)").arg(i))));
            });
        tryStep([&] { ShowSpacerLengths(); });
    } else {
        // Gives the hidden grid and n_ a definite size, ready for when the user switches the check
        // on.
        tryStep([&] { count_->choose("5"); });
    }
    tryStep([&] { sag_->setText(fieldText(rs, "架空线弛度 f(m)")); });
}

// Takes a fresh picture of the controls at each call; validate and compute call it separately, so
// nothing may change the inputs between the two.
ssp::Inputs SpacerSpacingWindow::inputs() const {
    ssp::Inputs in;
    in.l = span_->value();
    in.h = height_->value();
    in.heightEmpty = height_->text().isEmpty();
    in.leftEnd = s8(leftEnd_);
    in.spacerCheck = s8(spacerCheck_);
    in.alphaA = alphaA_->radians();
    in.alphaB = alphaB_->radians();
    in.betaB = betaB_->radians();
    in.theta = theta_->radians();
    in.betaD = betaD_->radians();
    in.n = n_;
    // Cells are gathered whether or not the check is on. The second bound keeps the loop inside
    // the grid, and ReadBearings accepts fewer rows than n.
    for (int r = 1; r <= n_ && r < grid_->rows(); ++r)
        in.bearingCells.push_back({s8(grid_->text(r, 1)), s8(grid_->text(r, 2)), s8(grid_->text(r, 3))});
    return in;
}

// Shows the first failure and returns false, or leaves the bearings ready for compute and returns
// true.
bool SpacerSpacingWindow::validate() {
    // A cell still being edited has not reached the grid yet; without writing it back, inputs()
    // would read its old text.
    if (ui::GridCellEditor* e = gridEditor(grid_); e && e->isOpen()) e->writeBackAndClose();
    const ssp::Inputs in = inputs();
    if (auto failure = ssp::Check(in)) {
        showFailure(*failure);
        return false;
    }
    // Emptied before the early return, so that a run without the spacer check does not carry the
    // bearings of an earlier run along.
    bearings_ = {};
    if (in.spacerCheck != ssp::CheckYes) return true;
    auto read = ssp::ReadBearings(in);
    if (auto* failure = std::get_if<ssp::Failure>(&read)) {
        // Moves to the faulty cell before the message is shown, so that the user sees which
        // bearing is meant.
        grid_->setCurrentCell(failure->row, failure->column);
        showFailure(*failure);
        return false;
    }
    bearings_ = std::get<ssp::Bearings>(read);
    if (n_ > 0) grid_->setCurrentCell(n_, 3);
    return true;
}

// Uses the bearings that validate parsed and does not read the cells again. Faults leave by
// exception, and the sag and the lengths are set only after a full result, so a failed run does
// not replace them here.
void SpacerSpacingWindow::compute() {
    const ssp::Inputs in = inputs();
    std::vector<std::string> trace;
    const auto keepTrace = [&] {
        for (const std::string& item : trace) AppendDebug(q(item));
    };
    ssp::Outcome outcome;
    try {
        outcome = ssp::Compute(in, bearings_, trace);
    } catch (const ssp::NoStress&) {
        // The items go out before the message, and the exception is thrown on so that the caller
        // also gives its general run-time message. This handler must stand before the catch-all,
        // which would otherwise take NoStress without its own message.
        keepTrace();
        showMessage(this, "方程无解！", QString(), Style::Plain);
        throw;
    } catch (...) {
        // The items computed before the fault stay in the trace.
        keepTrace();
        throw;
    }
    // Compute returns a Failure before it adds any item, so there is no trace to keep. Its
    // failures name no control, hence the null focus.
    if (const auto* failure = std::get_if<ssp::Failure>(&outcome))
        throw CalcStop{q(failure->message), q(failure->title), failure->style, nullptr};
    const ssp::Result& r = std::get<ssp::Result>(outcome);
    keepTrace();
    // Without the check lengths_ keeps its old values; writeFields does not store them then, as it
    // asks spacerCheck_ too.
    if (in.spacerCheck == ssp::CheckYes) {
        lengths_ = r.lengths;
        ShowSpacerLengths();
    }
    sag_->setText(q(r.textF));
    AppendLineBreak();
}

// Stores the sag as the text on show, but the bearings and lengths from the members left by
// validate and compute, so the record holds the rounded bearings that were calculated with and not
// the typed cells.
void SpacerSpacingWindow::writeFields(db::Recordset& rs) {
    putText(rs, "观测档档距 l(m)", span_->text());
    putText(rs, "线高差 h(m)", height_->text());
    putText(rs, "左端相对右端", leftEnd_);
    putText(rs, "αa", alphaA_->fullText());
    putText(rs, "αb", alphaB_->fullText());
    putText(rs, "θ", theta_->fullText());
    putText(rs, "βb", betaB_->fullText());
    putText(rs, "βd", betaD_->fullText());
    putText(rs, "架空线弛度 f(m)", sag_->text());
    putText(rs, "是否检测间隔棒间距", spacerCheck_);
    const bool checked = spacerCheck_ == ssp::CheckYes;
    if (checked)
        putText(rs, "间隔棒数量", count_->chosenText());
    else
        putNull(rs, "间隔棒数量");
    const auto& b = bearings_;
    // Runs over all 30 fields and not just n_, so that a record which held more spacers keeps none
    // of the old ones: with 5 spacers β6 to β30 become null.
    for (int i = 1; i <= ssp::MaxSpacers; ++i) {
        const std::size_t k = static_cast<std::size_t>(i - 1);
        const QString field = QStringLiteral("β%1").arg(i);
        if (checked && i <= n_ && k < b.degrees.size())
            putText(rs, field, q(ssp::BearingText(b.degrees[k], b.minutes[k], b.seconds[k])));
        else
            putNull(rs, field);
    }
    // The same rule for the lengths. They are stored with two decimals, so prefill brings back the
    // rounded values.
    for (int i = 1; i <= ssp::MaxSpacers; ++i) {
        const std::size_t k = static_cast<std::size_t>(i - 1);
        const QString field = QStringLiteral("棒间线长%1(m)").arg(i);
        if (checked && i <= n_ && k < lengths_.size())
            putText(rs, field, q(common::FormatPattern(lengths_[k], "0.00")));
        else
            putNull(rs, field);
    }
}

// The base class handles the event first and its answer is returned unchanged; the colouring is an
// extra that never swallows an event.
bool SpacerSpacingWindow::eventFilter(QObject* watched, QEvent* event) {
    const bool handled = CalcWindow::eventFilter(watched, event);
    // The bearing being edited lights the bearings' figure label up.
    if (grid_ && watched == gridEditor(grid_) && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        setTextColour(betaILabel_, event->type() == QEvent::FocusIn ? SketchFocused : SketchIdle);
    return handled;
}

// The name must match the one that the constructor gives to tracedWindowSpec.
void registerSpacerSpacingWindow() { registerCalcWindow("FormN2", calcWindowFactory<SpacerSpacingWindow>()); }

}  // namespace kesta::calc::n
