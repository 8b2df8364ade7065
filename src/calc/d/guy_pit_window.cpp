/*
 * Runs the form that tabulates distances for setting out a guy-anchor pit on sloping ground.
 * Choosing a terrain sets terrain_ and target_ together; the target then selects the diagram, the
 * captions, the list headings and the formula in guy_pit::Compute. A calculation goes from the
 * boxes through inputs, validate and compute into the list, and its rows are also kept as text in
 * rowTexts_, from which writeFields saves them. prefill goes the other way and shows the stored
 * rows without calculating them again.
 */
#include "calc/d/guy_pit_window.h"

#include <QEvent>
#include <QGroupBox>
#include <QPainter>

#include "calc/d/d_windows.h"
#include "calc/framework/qt_text.h"
#include "platform/numbers/number_text.h"
#include "platform/ui/flex_grid.h"
#include "session/app_state.h"

namespace kesta::calc::d {

namespace gp = guy_pit;

namespace {

// The controls are laid out in pixels of the design.
constexpr auto at = placePixels;

// Compute subtracts Δh for this target, so a higher N, entered as positive, shortens the distance.
const char* const HintExit = "出土点N较高时Δh取正值,较低取负值。";
// The formula for M takes Δh as the fall of M below the unlowered base level, as the diagram
// draws it: the hint says so.
const char* const HintAnchor = "锚心地面M较低时Δh取正值,较高取负值。";

// A pole with its guy at θ from the vertical down into the ground to the anchor: the ground rising
// away from the pole ("Picture_高") or falling ("Picture_低").
class GuyDiagram : public QWidget {
public:
    // One class draws both terrains; rising_ changes only the two ground heights and the point to
    // which D is drawn.
    GuyDiagram(QWidget* parent, bool rising) : QWidget(parent), rising_(rising) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        drawSketchFrame(p, *this);
        const QColor ink = palette().color(QPalette::WindowText);
        const QPen body(ink, 1.6), thin(ink, 1), guide(QColor(110, 110, 110), 1, Qt::DashLine);
        p.setBrush(Qt::NoBrush);
        const double base = 170, lowered = 190;  // the unlowered and the lowered base level
        const QPointF top(50, 30);
        // The guy from the suspension point down to the anchor, at θ from the vertical.
        const double slope = 0.72;
        // Each point of the guy lies 0.72 pixels to the right per pixel below the top. On rising
        // ground N is at y = 146, so x = 50 + 116 × 0.72, about 133.5. The anchor lies 40 lower on
        // the same line, at about 162.3.
        const double groundAtN = rising_ ? base - 24 : base + 10;
        const double nx = top.x() + (groundAtN - top.y()) * slope;
        const QPointF N(nx, groundAtN);
        const double anchorY = groundAtN + 40;
        const QPointF anchor(top.x() + (anchorY - top.y()) * slope, anchorY);
        // Smaller y is higher: on the rising diagram M is at 136 against 146 for N, on the falling
        // one at 192 against 180. M takes the anchor's x, so it stands directly above it.
        const double groundAtM = rising_ ? base - 34 : base + 22;
        const QPointF M(anchor.x(), groundAtM);
        p.setPen(body);
        p.drawLine(QPointF(top.x(), top.y()), QPointF(top.x(), lowered));  // the pole
        p.drawLine(QPointF(14, base), QPointF(top.x() + 14, base));
        p.drawLine(QPointF(top.x() + 14, base), N);
        // The ground runs on for 40 pixels past M with 0.6 of the height change between N and M,
        // which makes it flatter than the stretch before.
        p.drawLine(N, QPointF(M.x() + 40, groundAtM + (groundAtM - groundAtN) * 0.6));
        p.setPen(thin);
        p.drawLine(top, anchor);
        p.setBrush(QColor(120, 120, 120));
        p.drawEllipse(anchor, 4, 4);
        p.setBrush(Qt::NoBrush);
        p.setPen(guide);
        p.drawLine(QPointF(14, lowered), QPointF(top.x() + 30, lowered));
        p.drawLine(QPointF(top.x(), base), QPointF(width() - 10, base));
        p.drawLine(anchor, QPointF(anchor.x(), groundAtM));
        p.drawLine(N, QPointF(N.x(), anchorY + 20));
        p.drawLine(top, QPointF(top.x() + 40, top.y()));
        p.setPen(thin);
        p.drawLine(QPointF(24, top.y()), QPointF(24, lowered));                   // h
        p.drawLine(QPointF(34, base), QPointF(34, lowered));                      // K
        p.drawLine(QPointF(N.x(), anchorY + 16), QPointF(anchor.x(), anchorY + 16));  // ΔD
        p.drawLine(QPointF(anchor.x() + 12, groundAtM), QPointF(anchor.x() + 12, anchorY));  // S
        // D ends at the point being sought: N on the rising diagram and M on the falling one, the
        // same split that TargetOf makes.
        const QPointF from = rising_ ? N : M;
        p.drawLine(QPointF(top.x(), height() - 14), QPointF(from.x(), height() - 14));  // D
        p.setPen(ink);
        p.drawText(N + QPointF(-14, -6), "N");
        p.drawText(M + QPointF(4, -6), "M");
    }

private:
    bool rising_;
};

}  // namespace

GuyPitWindow::GuyPitWindow(AppState& state, MainWindowLink& main)
    : CalcWindow(state, main, [] {
          WindowSpec s;
          s.name = "FormD4";
          s.designCaption = "拉线坑位测量计算";
          s.helpContextId = 220;
          s.hasTrace = true;
          s.widthTwips = 14400;
          s.heightTwips = 9900;
          return s;
      }()) {}

// Leaves out the heading row. A cleared list has no rows at all, and the lower bound turns the
// resulting -1 into 0.
int GuyPitWindow::listRows() const { return std::max(0, list_->rows() - 1); }

void GuyPitWindow::setupOwn() {
    auto* frame = new QGroupBox("拉线坑所在位置地形", this);
    frame->setObjectName("Frame4");
    at(frame, 8, 8, 404, 52);
    frame->lower();
    // The buttons are numbered from 1, and terrainClicked uses the index it receives to look up
    // the button.
    terrains_ = addOptions("Option_地形", {gp::AnchorHigher, gp::ExitHigher}, [this](int i) { terrainClicked(i); });
    at(terrains_->button(1), 24, 30, 170, 22);
    at(terrains_->button(2), 220, 30, 170, 22);

    high_ = new GuyDiagram(this, true);
    high_->setObjectName("Picture_高");
    low_ = new GuyDiagram(this, false);
    low_->setObjectName("Picture_低");
    // Both diagrams fill the same rectangle, so only one may be visible. The rising one stands
    // until a terrain is chosen.
    for (QWidget* d : {high_, low_}) at(d, 8, 66, 404, 230);
    low_->hide();
    // The symbols: item 0 on Picture_高, item 1 on Picture_低.
    const auto symbols = [&](const QString& name, const QString& text, QPoint onHigh, QPoint onLow) {
        // Makes the symbol once for each diagram and returns both labels. Binding a box to the
        // pair lets the symbol respond whichever diagram is showing.
        QList<QLabel*> out;
        for (int item = 0; item < 2; ++item) {
            QLabel* l = addSketchLabel(QStringLiteral("%1(%2)").arg(name).arg(item), text);
            l->setParent(item == 0 ? high_ : low_);
            l->adjustSize();
            l->move(item == 0 ? onHigh : onLow);
            out << l;
        }
        return out;
    };
    const QList<QLabel*> labelH = symbols("Label_H", "h", {8, 100}, {8, 100});
    const QList<QLabel*> labelK = symbols("Label_k", "K", {36, 170}, {36, 172});
    const QList<QLabel*> labelS = symbols("Label_S", "S", {190, 150}, {206, 186});
    const QList<QLabel*> labelT = symbols("Label_θ", "θ", {58, 44}, {58, 44});
    const QList<QLabel*> labelDh = symbols("Label_Δh", "Δh", {140, 150}, {200, 172});
    dDLabels_ = symbols("Label_ΔD", "ΔD", {150, 200}, {170, 206});
    // D is named differently on the two diagrams, which symbols cannot express as it takes one
    // text for both.
    for (int item = 0; item < 2; ++item) {
        QLabel* l = addSketchLabel(QStringLiteral("Label_d(%1)").arg(item), item == 0 ? "D出土" : "D锚心");
        l->setParent(item == 0 ? high_ : low_);
        l->adjustSize();
        l->move(90, 198);
    }

    hint_ = addLabel(HintExit, "LabelΔh正负");
    at(hint_, 8, 300, 404, 20);

    struct Row {
        const char* box;
        const char* caption;
        const char* text;
        bool isSigned, radians;
    };
    // The first two captions name M only to begin with; terrainClicked rewrites them for the
    // target. Just these two boxes accept a sign, since a height difference may go either way. θ
    // is typed in degrees but guy_pit::Inputs wants radians, hence the last flag.
    const Row rows[6] = {{"Text_Δh小", "Label_Δh小", "地锚中心对应地面点M最低可能高差Δh(m):", true, false},
                         {"Text_Δh大", "Label_Δh大", "地锚中心对应地面点M最高可能高差Δh(m):", true, false},
                         {"Text_K", "Label8", "中心桩需降基面高度 K(m):", false, false},
                         {"Text_h", "Label7", "拉线悬挂点至已降基面高度 h(m):", false, false},
                         {"Text_s", "Label4", "拉线地锚入土深度 S(m):", false, false},
                         {"Text_θ", "Label6", "拉线平面倾斜角 θ(度):", false, true}};
    InputBox* boxes[6] = {};
    for (int i = 0; i < 6; ++i) {
        QLabel* caption = addLabel(rows[i].text, rows[i].caption);
        at(caption, 8, 328 + i * 28, 300, 20);
        // These two captions are kept because their wording depends on the terrain; the other four
        // never change.
        if (i == 0) dhMinCaption_ = caption;
        if (i == 1) dhMaxCaption_ = caption;
        boxes[i] = addInput(rows[i].box, 10, rows[i].isSigned, rows[i].radians);
        at(boxes[i], 312, 326 + i * 28, 100, 22);
    }
    // Follows the order of rows above; reordering that table without this line would swap the
    // inputs.
    dhMin_ = boxes[0], dhMax_ = boxes[1], K_ = boxes[2], h_ = boxes[3], S_ = boxes[4], theta_ = boxes[5];
    bindSketchLabels(dhMin_, labelDh);
    bindSketchLabels(dhMax_, labelDh);
    bindSketchLabels(K_, labelK);
    bindSketchLabels(h_, labelH);
    bindSketchLabels(S_, labelS);
    bindSketchLabels(theta_, labelT);
    // The sign hint lights with the Δh boxes and goes back to black.
    dhMin_->installEventFilter(this);
    dhMax_->installEventFilter(this);

    at(addLabel("入土段拉线水平长度 ΔD(m):", "Label_q"), 8, 502, 300, 20);
    dD_ = addResult("Text_ΔD");
    // The result box can be focused by a click but is passed over by Tab. eventFilter needs that
    // focus to light the ΔD labels.
    dD_->setFocusPolicy(Qt::ClickFocus);
    dD_->installEventFilter(this);
    at(dD_, 312, 500, 100, 22);

    list_ = new ui::FlexGrid(this);
    list_->setObjectName("List1");
    // Without columns the list counts as having no headings, a state that prefill tests for.
    list_->setRows(0);
    list_->setCols(0);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    at(list_, 424, 8, 528, 310);
    addTrailingTabStop(list_);

    placeCommands(440 * TwipsPerPixel, 330 * TwipsPerPixel);
    // A new identifier allows saving again while the list shows rows (a reopened record's too).
    connect(identifierBox(), &QLineEdit::textChanged, this, [this] {
        if (listRows() > 0) enableSave(true);
    });
}

// The base filter runs first and its answer is returned unchanged, so the colouring here never
// swallows an event. The hint returns to black because it is ordinary text, while the ΔD symbols
// return to the idle sketch colour.
bool GuyPitWindow::eventFilter(QObject* watched, QEvent* event) {
    const bool handled = CalcWindow::eventFilter(watched, event);
    const bool in = event->type() == QEvent::FocusIn, out = event->type() == QEvent::FocusOut;
    if ((in || out) && (watched == dhMin_ || watched == dhMax_))
        setTextColour(hint_, in ? SketchFocused : QColor(0, 0, 0));
    if ((in || out) && watched == dD_)
        for (QLabel* l : dDLabels_) setTextColour(l, in ? SketchFocused : SketchIdle);
    return handled;
}

void GuyPitWindow::terrainClicked(int index) {
    // The button's caption itself is the stored terrain and the key for TargetOf, so the captions
    // must stay equal to the guy_pit constants.
    terrain_ = terrains_->button(index)->text();
    target_ = q(gp::TargetOf(s8(terrain_)));
    // The target is N when M is the higher ground, so this also means that the rising diagram
    // applies.
    const bool exit = target_ == gp::TargetExit;
    high_->setVisible(exit);
    low_->setVisible(!exit);
    dhMinCaption_->setText(exit ? "      拉线棒出土点N最低可能高差Δh(m):" : "地锚中心对应地面点M最低可能高差Δh(m):");
    dhMaxCaption_->setText(exit ? "      拉线棒出土点N最高可能高差Δh(m):" : "地锚中心对应地面点M最高可能高差Δh(m):");
    hint_->setText(exit ? HintExit : HintAnchor);
}

// Sets the row count to 1, the heading alone, so rows are to be added after this call. widthsTwips
// needs an entry for each heading.
void GuyPitWindow::setColumns(const QStringList& headings, const std::vector<int>& widthsTwips) {
    list_->setCols(static_cast<int>(headings.size()));
    list_->setRows(1);
    for (int c = 0; c < headings.size(); ++c) {
        list_->setText(0, c, headings[c]);
        list_->setColWidthTwips(c, widthsTwips[static_cast<std::size_t>(c)]);
    }
}

// The pointer tests allow a call before setupOwn has created the controls. rowTexts_ is emptied
// together with the list; otherwise writeFields could save rows that are no longer shown.
void GuyPitWindow::clearOwn() {
    if (dD_) dD_->clear();
    if (list_) {
        list_->setRows(0);
        list_->setCols(0);
    }
    rowTexts_.clear();
}

gp::Inputs GuyPitWindow::inputs() const {
    gp::Inputs in;
    in.terrain = s8(terrain_);
    in.target = s8(target_);
    in.dhMin = dhMin_->value(), in.dhMax = dhMax_->value();
    in.K = K_->value(), in.h = h_->value(), in.S = S_->value(), in.theta = theta_->value();
    // Zero is a valid value for Δh and K, so emptiness is passed separately. The other three need
    // no flag, because Check refuses a zero in them.
    in.dhMinEmpty = !dhMin_->holdsNumber();
    in.dhMaxEmpty = !dhMax_->holdsNumber();
    in.KEmpty = !K_->holdsNumber();
    return in;
}

bool GuyPitWindow::validate() {
    if (const auto f = gp::Check(inputs())) {
        showFailure(*f);
        return false;
    }
    return true;
}

void GuyPitWindow::compute() {
    Clear();
    const bool exit = target_ == gp::TargetExit;
    if (exit)
        setColumns({"拉线出土点N与未降基面高差 Δh(m)", "拉线出土点N至拉线悬挂点水平距离 D(m)"}, {3300, 4000});
    else
        setColumns({"锚心地面点M与未降基面高差 Δh(m)", "锚心地面点M至拉线悬挂点水平距离 D(m)"}, {3300, 4000});
    // This can throw on an overflow. The list then holds only its headings, as rows are added and
    // rowTexts_ is assigned further down.
    const gp::Result r = gp::Compute(inputs());
    QStringList texts;
    for (std::size_t i = 0; i < gp::Rows; ++i) {
        // The row count before growing is the index of the new row. The first result goes into row
        // 1, below the heading.
        const int row = list_->rows();
        list_->setRows(row + 1);
        list_->setRowHeightTwips(row, 285);
        list_->setText(row, 0, q(common::FormatPattern(r.dh[i], "0.00")));
        list_->setText(row, 1, q(common::FormatPattern(r.D[i], "0.00")));
        // The list has two columns, but a record has one field per row, so both numbers are
        // joined: 0.5 and 12.34 become "0.50 ,   12.34".
        texts << q(gp::RowText(r.dh[i], r.D[i]));
    }
    dD_->setText(q(common::FormatPattern(r.dD, "0.000")));
    rowTexts_ = texts;
    // The trace holds no values.
    AppendLineBreak();
    AppendLineBreak();
}

void GuyPitWindow::prefill(db::Recordset& rs) {
    tryStep([&] {
        // A stored terrain that is no caption counts as not chosen.
        const QString stored = fieldText(rs, "拉线坑所在位置地形");
        // The terrain is restored before anything else because target_ decides which heading is
        // chosen further down.
        if (!terrains_->choose(stored)) terrain_.clear();
    });
    const std::pair<InputBox*, const char*> boxes[6] = {
        {dhMin_, "目标点最低可能高差Δh(m)"},     {dhMax_, "目标点最高可能高差Δh(m)"},
        {K_, "中心桩需降基面高度 K(m)"},         {h_, "拉线悬挂点至已降基面高度 h(m)"},
        {S_, "拉线地锚入土深度 S(m)"},           {theta_, "拉线平面倾斜角 θ(度)"}};
    for (const auto& [box, field] : boxes) tryStep([&] { box->setText(fieldText(rs, field)); });
    // The stored rows as they are, in one column.
    if (target_ == gp::TargetExit)
        setColumns({"拉线出土点与未降基面高差 Δh(m) 及 拉线出土点至拉线悬挂点水平距离 D(m)"}, {7000});
    else if (target_ == gp::TargetAnchor)
        setColumns({"锚心地面点与未降基面高差 Δh(m) 及 锚心地面点至拉线悬挂点水平距离 D(m)"}, {7000});
    QStringList texts;
    // The record's fields are numbered from 1, so field n is held in entry n - 1 of rowTexts_.
    for (int n = 1; n <= gp::Rows; ++n) {
        QString text;
        tryStep([&] { text = fieldText(rs, QStringLiteral("Δh及D %1").arg(n)); });
        // Added even when empty, which keeps entries and field numbers in step, and before the
        // column test, so that rows which cannot be shown are still there to be saved again.
        texts << text;
        // No heading was set, so there is no column to put the text in.
        if (list_->cols() == 0) continue;
        const int row = list_->rows();
        list_->setRows(row + 1);
        list_->setRowHeightTwips(row, 285);
        list_->setText(row, 0, text);
    }
    rowTexts_ = texts;
    tryStep([&] { dD_->setText(fieldText(rs, "入土段拉线水平长度 ΔD(m)")); });
}

void GuyPitWindow::writeFields(db::Recordset& rs) {
    // Terrain and target are both saved, but prefill reads only the terrain and leaves the target
    // to be derived from it.
    putText(rs, "拉线坑所在位置地形", terrain_);
    const std::pair<InputBox*, const char*> boxes[6] = {
        {dhMin_, "目标点最低可能高差Δh(m)"},     {dhMax_, "目标点最高可能高差Δh(m)"},
        {K_, "中心桩需降基面高度 K(m)"},         {h_, "拉线悬挂点至已降基面高度 h(m)"},
        {S_, "拉线地锚入土深度 S(m)"},           {theta_, "拉线平面倾斜角 θ(度)"}};
    // The text is saved as typed, so θ goes into the record in degrees although the calculation
    // works in radians.
    for (const auto& [box, field] : boxes) putText(rs, field, box->text());
    putText(rs, "所求目标", target_);
    putText(rs, "入土段拉线水平长度 ΔD(m)", dD_->text());
    // The rows shown: computed, or those of the reopened record written back unchanged.
    for (int n = 1; n <= gp::Rows; ++n) {
        const QString field = QStringLiteral("Δh及D %1").arg(n);
        // Fields beyond the end of rowTexts_ get an empty text and are stored as null. With no
        // rows at hand all 21 fields become null, so nothing from an earlier save remains in them.
        const QString text = n <= rowTexts_.size() ? rowTexts_[n - 1] : QString();
        if (text.isEmpty())
            putNull(rs, field);
        else
            putText(rs, field, text);
    }
}

void registerGuyPitWindow() { registerCalcWindow("FormD4", calcWindowFactory<GuyPitWindow>()); }

}  // namespace kesta::calc::d
