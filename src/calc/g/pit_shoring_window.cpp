/*
 * Runs the shoring calculation from input boxes to a grid of stresses, with sketches that follow
 * the two choices. Waling count and braces are kept in walings_ and braces_; their click handlers
 * resize the grid and switch the sketches and boxes that apply. inputs gathers the controls for
 * Check and Compute, and compute fills the grid, marks excesses in red and records them in
 * exceeded_, which Cmd计算_Click uses to block saving. prefill and writeFields depend on the same
 * two choices, so prefill restores them before the fields that hinge on them.
 */
#include "calc/g/pit_shoring_window.h"

#include <QPainter>
#include <cmath>

#include "calc/framework/qt_text.h"
#include "calc/g/g_windows_pit_support.h"
#include "platform/numbers/number_text.h"
#include "platform/ui/flex_grid.h"

namespace kesta::calc::g {

namespace ps = pit_shoring;

namespace {

const QColor Black(0, 0, 0);
const QColor Red(255, 0, 0);

// The inputs of the left column in tab order, with the captions beside them.
struct InputDef {
    const char* name;
    const char* caption;
    const char* captionName;
};
// A name containing 撑 also places the row among braceControls_, so renaming an entry can change
// whether it is hidden without braces.
const InputDef ColumnInputs[] = {
    {"Text_A檩", "围檩截面积 A檩(cm2):", "LabelA檩"},
    {"Text_W檩", "围檩抗弯模量 W檩(cm3):", "LabelW檩"},
    {"Text_σ檩", "围檩许用应力 σ檩(kN/cm2):", "Labelσ檩"},
    {"Text_W板", "1米宽挡土板抗弯模量 W板(cm3):", "LabelW板"},
    {"Text_σ板", "挡土板许用应力 σ板(kN/cm2):", "Labelσ板"},
    {"Text_A撑", "斜撑截面积 A撑(cm2):", "Label_A撑"},
    {"Text_σ撑", "斜撑许用压应力 σ撑(kN/cm2):", "Label_σ撑"},
    {"Text_J撑", "斜撑截面最小惯性矩 J撑(cm4):", "Label_J撑"},
    {"Text_γ", "土容重 γ(kN/m3):", "Labelγ"},
    {"Text_b", "基础边长 B(m):", "LabelB"},
};

// The three result rows: the label of column 0, the record fields' stem.
const char* const RowLabels[] = {"围檩承受最大应力σ(kN/cm2)", "挡土板承受最大应力σ(kN/cm2)", "斜撑稳定压应力σ(kN/cm2)"};
// The order of the rows (walings, plates, braces) must match the row numbers that compute passes
// to show.
const char* const RowFields[] = {"围檩σ", "挡土板σ", "斜撑σ"};

// Rows and columns count from 1 as in the grid: row 3, column 2 is 斜撑σ2(kN/cm2).
QString resultField(int row, int column) { return QStringLiteral("%1%2(kN/cm2)").arg(RowFields[row - 1]).arg(column); }

constexpr int SketchWidth = 156, SketchHeight = 176;

// Picture1 / Picture2: the elevation of the pit wall with its plates and walings; the heights
// L1 .. Ln on the left, B across the top.
class ElevationSketch : public QWidget {
public:
    ElevationSketch(QWidget* parent, int walings) : QWidget(parent), walings_(walings) {}

    // The depth (y) of waling i, 0 for the top edge.
    int levelY(int i) const { return Top + i * (Bottom - 16 - Top) / walings_; }
    static constexpr int Top = 28, Bottom = 166, Left = 40, Right = 140;
    // The dimension B above the pit, its letter above the line and clear of the border.
    static constexpr int BLine = 20, BLetter = 3;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setPen(QColor(160, 160, 160));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        // The ground beside the pit and the pit bottom.
        p.setPen(QPen(QColor(110, 110, 110), 1));
        p.drawLine(6, Top, Left, Top);
        p.drawLine(Right, Top, SketchWidth - 6, Top);
        p.drawLine(Left, Bottom, Right, Bottom);
        for (int x = 8; x < Left; x += 8) p.drawLine(x, Top, x - 5, Top + 5);
        for (int x = Right + 6; x < SketchWidth - 4; x += 8) p.drawLine(x, Top, x - 5, Top + 5);
        // The plates along both walls.
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(200, 170, 120));
        p.drawRect(Left, Top, 4, Bottom - Top);
        p.drawRect(Right - 4, Top, 4, Bottom - Top);
        // The walings inside the plates.
        p.setBrush(QColor(90, 90, 90));
        // The squares need the black pen, which the dashed line replaces, so it is set again at
        // the end of each pass.
        for (int i = 1; i <= walings_; ++i) {
            p.drawRect(Left + 4, levelY(i) - 3, 5, 6);
            p.drawRect(Right - 9, levelY(i) - 3, 5, 6);
            p.setPen(QPen(QColor(90, 90, 90), 1, Qt::DashLine));
            p.drawLine(Left + 9, levelY(i), Right - 9, levelY(i));
            p.setPen(QPen(Qt::black, 1));
        }
        p.setBrush(Qt::NoBrush);
        // The dimensions.
        p.setPen(QPen(QColor(90, 90, 90), 1));
        const int dimX = 26;
        for (int i = 0; i <= walings_; ++i) p.drawLine(dimX - 4, levelY(i), Left, levelY(i));
        p.drawLine(dimX, levelY(0), dimX, levelY(walings_));
        p.drawLine(Left, BLine - 4, Left, Top);
        p.drawLine(Right, BLine - 4, Right, Top);
        p.drawLine(Left, BLine, Right, BLine);
    }

private:
    int walings_;
};

// Picture3 / Picture4: the plan of the pit with its plates and the waling frame, with braces
// across the frame's corners.
class PlanSketch : public QWidget {
public:
    PlanSketch(QWidget* parent, bool braced) : QWidget(parent), braced_(braced) {}
    static constexpr int Edge = 18, Size = 120;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setPen(QColor(160, 160, 160));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        const QRect pit(Edge, Edge + 14, Size, Size);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(200, 170, 120));
        p.drawRect(pit);
        p.setBrush(Qt::white);
        // White over everything but a rim of 4 pixels leaves the plates as a ring; the waling
        // frame lies another 4 inside.
        p.drawRect(pit.adjusted(4, 4, -4, -4));
        p.setBrush(Qt::NoBrush);
        const QRect frame = pit.adjusted(8, 8, -8, -8);
        p.setPen(QPen(QColor(90, 90, 90), 3));
        p.drawRect(frame);
        if (braced_) {
            p.setPen(QPen(QColor(40, 40, 160), 2));
            // The braces join the middles of adjacent sides, which is why the dimension above the
            // frame shows B/2.
            const QPoint top((frame.left() + frame.right()) / 2, frame.top());
            const QPoint right(frame.right(), (frame.top() + frame.bottom()) / 2);
            const QPoint bottom(top.x(), frame.bottom());
            const QPoint left(frame.left(), right.y());
            p.drawLine(top, right);
            p.drawLine(right, bottom);
            p.drawLine(bottom, left);
            p.drawLine(left, top);
            // B/2 along the top edge, from the corner to the middle.
            p.setPen(QPen(QColor(90, 90, 90), 1));
            p.drawLine(frame.left(), pit.top() - 8, top.x(), pit.top() - 8);
            p.drawLine(frame.left(), pit.top() - 12, frame.left(), pit.top() - 4);
            p.drawLine(top.x(), pit.top() - 12, top.x(), pit.top() - 4);
        }
    }

private:
    bool braced_;
};

}  // namespace

PitShoringWindow::PitShoringWindow(AppState& state, MainWindowLink& main)
    : CalcWindow(state, main, tracedWindowSpec("FormG2", "松软粘土中方形浅基础坑挡土计算", 510)) {}

// findChild returns a match from among all descendants, so the names of the boxes must be unique
// in this window.
InputBox* PitShoringWindow::box(const QString& name) const { return findChild<InputBox*>(name); }

void PitShoringWindow::setupOwn() {
    // The identifier and the commands in the right-hand column.
    placeCommands(9570, 150);

    // The section and soil inputs in the left column.
    int y = 12;
    for (const InputDef& d : ColumnInputs) {
        QLabel* caption = addLabel(d.caption, d.captionName);
        InputBox* b = addInput(d.name, 8);
        placePixels(caption, 12, y + 3, 206, 20);
        placePixels(b, 220, y, 76, 24);
        if (QString(d.name).contains("撑")) {
            braceControls_.push_back(caption);
            braceControls_.push_back(b);
        }
        y += 30;
    }

    // The two choices, then the heights.
    QLabel* bracesCaption = addLabel("有无斜撑:", "Label有无斜撑");
    placePixels(bracesCaption, 312, 15, 70, 20);
    bracesGroup_ = addOptions("Option_斜撑", {ps::WithBraces, ps::WithoutBraces},
                              [this](int index) { Option_斜撑_Click(index); });
    // The second button is named (0) although its index in the group is 2, so lookups by index and
    // by name differ here.
    bracesGroup_->button(2)->setObjectName("Option_斜撑(0)");
    placePixels(bracesGroup_->button(1), 386, 12, 40, 24);
    placePixels(bracesGroup_->button(2), 430, 12, 40, 24);

    QLabel* walingCaption = addLabel("围檩道数:", "Label围檩道数");
    placePixels(walingCaption, 312, 45, 70, 20);
    auto* picture5 = new QWidget(this);
    picture5->setObjectName("Picture5");
    placePixels(picture5, 382, 40, 90, 30);
    walingGroup_ = addOptions("Option_围檩", {"3", "4"}, [this](int index) { Option_围檩_Click(index); });
    for (int i = 1; i <= 2; ++i) {
        // The geometry is relative to Picture5, so each button is moved into it first.
        walingGroup_->button(i)->setParent(picture5);
        walingGroup_->button(i)->setGeometry(4 + (i - 1) * 44, 3, 40, 24);
    }

    for (int i = 1; i <= 4; ++i) {
        QLabel* caption = addLabel(QStringLiteral("L%1(m):").arg(i), i == 4 ? "LabelL4" : QStringLiteral("Label16(%1)").arg(i));
        InputBox* b = addInput(QStringLiteral("Text_L(%1)").arg(i), 8);
        heights_[static_cast<std::size_t>(i - 1)] = b;
        placePixels(caption, 312, 82 + (i - 1) * 30 + 3, 56, 20);
        placePixels(b, 372, 82 + (i - 1) * 30, 76, 24);
        // L4 applies only to four walings, so its caption is kept for Option_围檩_Click to hide.
        if (i == 4) labelL4_ = caption;
    }

    // The sketches: the two elevations share one place, the two plans another.
    auto* e3 = new ElevationSketch(this, 3);
    auto* e4 = new ElevationSketch(this, 4);
    auto* p3 = new PlanSketch(this, false);
    auto* p4 = new PlanSketch(this, true);
    elevation3_ = e3, elevation4_ = e4, planPlain_ = p3, planBraced_ = p4;
    e3->setObjectName("Picture1");
    e4->setObjectName("Picture2");
    p3->setObjectName("Picture3");
    p4->setObjectName("Picture4");
    // Both sketches of a pair take the same rectangle; the click handlers show one and hide the
    // other.
    for (QWidget* s : {elevation3_, elevation4_}) placePixels(s, 474, 12, SketchWidth, SketchHeight);
    for (QWidget* s : {planPlain_, planBraced_}) placePixels(s, 474, 196, SketchWidth, SketchHeight);

    const auto sketchLabel = [this](QWidget* sketch, const QString& name, const QString& text, int x, int y) {
        // The prefix Label_ selects the kind of label: those are tied to input boxes by
        // bindSketchLabels, while the others, here without a name, are plain captions.
        QLabel* l = name.startsWith("Label_") ? addSketchLabel(name, text) : addLabel(text, name);
        l->setParent(sketch);
        l->adjustSize();
        l->move(x, y);
        return l;
    };
    // The elevations' letters: B above the pit, each height between its levels.
    const auto elevationLabels = [&](ElevationSketch* s, int walings, const QStringList& names) {
        QList<QLabel*> out;
        out << sketchLabel(s, names[0], "B", (ElevationSketch::Left + ElevationSketch::Right) / 2 - 4,
                               ElevationSketch::BLetter);
        // The list holds B at index 0 and Li at index i, as the bindings below expect. Each letter
        // sits midway between two levels: L1 with three walings at (28 + 68) / 2 - 8 = 40.
        for (int i = 1; i <= walings; ++i)
            out << sketchLabel(s, names[i], QStringLiteral("L%1").arg(i), 4, (s->levelY(i - 1) + s->levelY(i)) / 2 - 8);
        sketchLabel(s, "", "围檩", ElevationSketch::Left + 16, s->levelY(1) - 20);
        sketchLabel(s, "", "挡土板", ElevationSketch::Right - 52, (s->levelY(1) + s->levelY(2)) / 2 - 8);
        return out;
    };
    const QList<QLabel*> l3 = elevationLabels(e3, 3, {"Label_b1", "Label_L11", "Label_L21", "Label_L31"});
    const QList<QLabel*> l4 = elevationLabels(e4, 4, {"Label_b2", "Label_L12", "Label_l22", "Label_L32", "Label_L4"});
    sketchLabel(p3, "", "围檩", 60, 70);
    sketchLabel(p3, "", "挡土板", 4, 156);
    sketchLabel(p4, "", "斜撑", 96, 56);
    sketchLabel(p4, "", "围檩", 60, 86);
    sketchLabel(p4, "", "挡土板", 4, 156);
    sketchLabel(p4, "", "B/2", 44, 2);

    // B lights both elevations' B, a height its own letters in both (only one box has the focus
    // at a time, so every other height stands blue meanwhile).
    bindSketchLabels(box("Text_b"), {l3[0], l4[0]});
    // L4 exists only in the elevation with four walings, so its list has a single label.
    const QList<QLabel*> ownHeight[] = {{l3[1], l4[1]}, {l3[2], l4[2]}, {l3[3], l4[3]}, {l4[4]}};
    for (int i = 0; i < 4; ++i) bindSketchLabels(heights_[static_cast<std::size_t>(i)], ownHeight[i]);

    // The result grid under the inputs.
    grid_ = new ui::FlexGrid(this);
    grid_->setObjectName("MSFlexGrid1");
    grid_->setRows(4);
    grid_->setCols(5);
    grid_->setFocusPolicy(Qt::NoFocus);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The labels take 2700 twips and the waling columns 3300 together; the width suits three or
    // four columns because Option_围檩_Click divides the 3300 among them. The height allows for the
    // full four rows of 390.
    placePixels(grid_, 12, 382, 4 + px(2700 + 3300), 4 + 4 * px(390));
}

// Labels just the rows present, so it must run again when Option_斜撑_Click brings row 3 back.
// RowLabels has three entries, so the grid may have at most four rows including the header.
void PitShoringWindow::labelRows() {
    for (int r = 0; r < grid_->rows(); ++r) grid_->setRowHeightTwips(r, 390);
    for (int r = 1; r < grid_->rows(); ++r) grid_->setText(r, 0, RowLabels[r - 1]);
}

// The caption itself, 3 or 4, is the waling count. The columns share 3300 twips: 1100 each for
// three, 825 for four. The L4 box is hidden with three walings but not emptied; Compute then
// ignores its value.
void PitShoringWindow::Option_围檩_Click(int index) {
    walings_ = walingGroup_->button(index)->text().toInt();
    grid_->setCols(walings_ + 1);
    grid_->setColWidthTwips(0, 2700);
    for (int i = 1; i <= walings_; ++i) {
        grid_->setColWidthTwips(i, static_cast<int>(std::lround(3300.0 / walings_)));
        grid_->setText(0, i, QStringLiteral("第%1道").arg(i));
    }
    labelRows();
    grid_->setCurrentCell(1, 1);
    const bool four = walings_ == 4;
    elevation3_->setVisible(!four);
    elevation4_->setVisible(four);
    labelL4_->setVisible(four);
    height(4)->setVisible(four);
}

// Without braces the grid loses row 3. The hidden brace boxes keep their text and inputs still
// reads them, but Check and Compute leave these values out of account when braces_ is 无.
void PitShoringWindow::Option_斜撑_Click(int index) {
    braces_ = bracesGroup_->button(index)->text();
    const bool braced = braces_ == ps::WithBraces;
    grid_->setRows(braced ? 4 : 3);
    labelRows();
    planPlain_->setVisible(!braced);
    planBraced_->setVisible(braced);
    for (QWidget* w : braceControls_) w->setVisible(braced);
}

// Starts with three walings and with braces, so that walings_ and braces_ hold a choice before the
// user makes one.
void PitShoringWindow::setDefaults() {
    walingGroup_->choose(1);
    bracesGroup_->choose(1);
}

// Clears the stress cells and keeps the header row and the label column. The test covers a call
// before setupOwn has created the grid.
void PitShoringWindow::clearOwn() {
    if (!grid_) return;
    for (int r = 1; r < grid_->rows(); ++r)
        for (int c = 1; c < grid_->cols(); ++c) grid_->setText(r, c, QString());
}

// Reads every box, shown or hidden, and so needs all the names from ColumnInputs to exist.
ps::Inputs PitShoringWindow::inputs() const {
    const auto v = [this](const char* name) { return box(name)->value(); };
    ps::Inputs in;
    in.braces = s8(braces_);
    in.walings = walings_;
    in.B = v("Text_b");
    for (int i = 0; i < 4; ++i) in.L[static_cast<std::size_t>(i)] = heights_[static_cast<std::size_t>(i)]->value();
    in.A檩 = v("Text_A檩"), in.W檩 = v("Text_W檩"), in.σ檩 = v("Text_σ檩");
    in.W板 = v("Text_W板"), in.σ板 = v("Text_σ板"), in.γ = v("Text_γ");
    in.A撑 = v("Text_A撑"), in.J撑 = v("Text_J撑"), in.σ撑 = v("Text_σ撑");
    return in;
}

bool PitShoringWindow::validate() {
    if (const auto failure = ps::Check(inputs())) {
        showFailure(*failure);
        return false;
    }
    return true;
}

// compute overwrites exceeded_ in its last statement, so the flag stays true if compute is not run
// or stops early. The call of enableSave stands after the base class so that it has the last word
// on saving.
void PitShoringWindow::Cmd计算_Click() {
    exceeded_ = true;  // a calculation that does not reach its end leaves saving off
    CalcWindow::Cmd计算_Click();
    if (exceeded_) enableSave(false);
}

void PitShoringWindow::compute() {
    const ps::Inputs in = inputs();
    std::vector<std::string> trace;
    const ps::Result r = ps::Compute(in, trace);
    bool exceeded = false;
    const auto show = [&](int row, const std::array<double, 4>& values, double allowable) {
        for (int i = 1; i <= walings_; ++i) {
            const double v = values[static_cast<std::size_t>(i - 1)];
            grid_->setCurrentCell(row, i);
            // The unrounded value is compared, and strictly: at an allowable 14, a stress of 14.04
            // shows as a red 14.0, while exactly 14 stays black.
            const bool over = v > allowable;
            exceeded = exceeded || over;
            grid_->setTextColour(row, i, over ? Red : Black);
            grid_->setText(row, i, q(common::FormatPattern(v, "0.0")));
        }
    };
    show(1, r.σ檩, in.σ檩);
    show(2, r.σ板, in.σ板);
    if (braces_ == ps::WithBraces) show(3, r.σ撑, in.σ撑);
    for (const std::string& item : trace) {
        if (item.empty())
            AppendLineBreak();
        else
            AppendDebug(q(item));
    }
    exceeded_ = exceeded;
}

// The two choices are restored before the heights, the brace fields and the stresses, since
// walings_ and braces_ decide which of those are read and how many grid cells exist.
void PitShoringWindow::prefill(db::Recordset& rs) {
    tryStep([&] { box("Text_b")->setText(fieldText(rs, "基础边长 B(m)")); });
    // A stored choice that is neither caption chooses nothing.
    tryStep([&] { bracesGroup_->choose(fieldText(rs, "有无斜撑")); });
    tryStep([&] {
        // The count is read from text; a result other than 3 or 4 leaves the present choice.
        const int n = static_cast<int>(common::LeadingNumber(s8(fieldText(rs, "围檩道数"))));
        if (n == 3) walingGroup_->choose(1);
        if (n == 4) walingGroup_->choose(2);
    });
    for (int i = 1; i <= 3; ++i) tryStep([&] { height(i)->setText(fieldText(rs, QStringLiteral("L%1(m)").arg(i))); });
    if (walings_ == 4) tryStep([&] { height(4)->setText(fieldText(rs, "L4(m)")); });
    const std::pair<const char*, const char*> section[] = {
        {"Text_A檩", "围檩截面积 A檩(cm2)"},         {"Text_σ檩", "围檩许用应力 σ檩(kN/cm2)"},
        {"Text_W檩", "围檩抗弯模量 W檩(cm3)"},       {"Text_W板", "1米宽挡土板抗弯模量 W板(cm3)"},
        {"Text_σ板", "挡土板许用应力 σ板(kN/cm2)"}, {"Text_γ", "土容重 γ(kN/m3)"},
    };
    for (const auto& [name, field] : section) tryStep([&] { box(name)->setText(fieldText(rs, field)); });
    const bool braced = braces_ == ps::WithBraces;
    if (braced) {
        const std::pair<const char*, const char*> brace[] = {{"Text_A撑", "斜撑截面积 A撑(cm2)"},
                                                              {"Text_J撑", "斜撑截面最小惯性矩 J撑(cm4)"},
                                                              {"Text_σ撑", "斜撑许用压应力 σ撑(kN/cm2)"}};
        for (const auto& [name, field] : brace) tryStep([&] { box(name)->setText(fieldText(rs, field)); });
    }
    // The stored stresses, in black.
    const int columns = walings_ == 4 ? 4 : 3;
    for (int row = 1; row <= (braced ? 3 : 2); ++row)
        for (int c = 1; c <= columns && c < grid_->cols(); ++c)
            tryStep([&] {
                // Black also replaces a red left from an earlier calculation; the stored stresses
                // are not compared with the allowable ones again.
                grid_->setTextColour(row, c, Black);
                grid_->setText(row, c, fieldText(rs, resultField(row, c)));
            });
}

// Texts are saved as shown, the waling count as a number. What the present choices hide is stored
// as Null, so text left in a hidden box does not reach the record.
void PitShoringWindow::writeFields(db::Recordset& rs) {
    const bool braced = braces_ == ps::WithBraces;
    const bool four = walings_ == 4;
    putText(rs, "基础边长 B(m)", box("Text_b")->text());
    putText(rs, "有无斜撑", braces_);
    putValue(rs, "围檩道数", db::Value(walings_));
    for (int i = 1; i <= 3; ++i) putText(rs, QStringLiteral("L%1(m)").arg(i), height(i)->text());
    if (four)
        putText(rs, "L4(m)", height(4)->text());
    else
        putNull(rs, "L4(m)");
    putText(rs, "围檩截面积 A檩(cm2)", box("Text_A檩")->text());
    putText(rs, "围檩许用应力 σ檩(kN/cm2)", box("Text_σ檩")->text());
    putText(rs, "围檩抗弯模量 W檩(cm3)", box("Text_W檩")->text());
    putText(rs, "1米宽挡土板抗弯模量 W板(cm3)", box("Text_W板")->text());
    putText(rs, "挡土板许用应力 σ板(kN/cm2)", box("Text_σ板")->text());
    putText(rs, "土容重 γ(kN/m3)", box("Text_γ")->text());
    const std::pair<const char*, const char*> brace[] = {{"斜撑截面积 A撑(cm2)", "Text_A撑"},
                                                          {"斜撑截面最小惯性矩 J撑(cm4)", "Text_J撑"},
                                                          {"斜撑许用压应力 σ撑(kN/cm2)", "Text_σ撑"}};
    for (const auto& [field, name] : brace) {
        if (braced)
            putText(rs, field, box(name)->text());
        else
            putNull(rs, field);
    }
    for (int row = 1; row <= 3; ++row)
        for (int c = 1; c <= 4; ++c) {
            // With three walings and no braces, rows 1 and 2 give 2 · 3 = 6 written fields and the
            // other 6 become Null. The condition also keeps text from being asked for cells the
            // grid does not have.
            const bool written = (c < 4 || four) && (row < 3 || braced);
            if (written)
                putText(rs, resultField(row, c), grid_->text(row, c));
            else
                putNull(rs, resultField(row, c));
        }
}

// The key FormG2 is the same as the name in the constructor.
void registerPitShoringWindow() { registerCalcWindow("FormG2", calcWindowFactory<PitShoringWindow>()); }

}  // namespace kesta::calc::g
