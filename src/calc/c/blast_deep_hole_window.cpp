/*
 * Runs the input window for deep-hole blasting: it gathers the choices, has the charges calculated
 * and shows and stores them. setupOwn builds the controls, whose handlers keep the explosive,
 * diameter and ticked grade in explosive_, d_ and grade_, while H is read from its box when
 * needed. validate and compute turn that state into the same input structure, and compute writes
 * the results as text into read-only boxes. writeFields saves that displayed text, and prefill
 * puts a record back into the controls under the same field names. The ticking_ flag separates
 * ticks set by the program from those of the user.
 */
#include "calc/c/blast_deep_hole_window.h"

#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QPainter>
#include <algorithm>

#include "calc/c/blast_deep_hole.h"
#include "calc/c/c_windows_blasting.h"
#include "calc/framework/list_columns.h"
#include "calc/framework/qt_text.h"
#include "platform/numbers/number_text.h"
#include "session/app_state.h"

namespace kesta::calc::c {

namespace db_ = deep_blast;

namespace {

// Heading of the first list column until the user ticks a row; ListView1_ItemCheck then replaces
// it with the chosen grade.
const char* const GradeHeading = "岩石普氏等级";

// The hole pattern: a bench lowered by H, two rows of holes of diameter d spaced a apart, the
// burden W of each row, the drilled depth L below the bench top.
class HolePatternSketch : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // All coordinates are fixed pixels that fit the 215 × 196 size set in setupOwn; nothing
    // scales. The letters are separate labels placed there, so moving a line here means moving its
    // letter too.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        drawSketchFrame(p, *this);
        const QPen line(QColor(60, 60, 60), 2);
        const QPen thin(QColor(90, 90, 90), 1);
        const QPen dashed(QColor(90, 90, 90), 1, Qt::DashLine);
        // Plan (top): the bench edge and two rows of holes.
        p.setPen(line);
        p.drawLine(QPointF(10, 20), QPointF(205, 20));
        p.setPen(thin);
        p.setBrush(QColor(60, 60, 60));
        // The holes stand at x = 40, 85, 130 and 175, with the rows at y = 44 and 72. The line for
        // a below them therefore spans three spacings, and the one for W runs from the bench edge
        // to the second row.
        for (int row = 0; row < 2; ++row)
            for (int i = 0; i < 4; ++i) p.drawEllipse(QPointF(40 + i * 45, 44 + row * 28), 3, 3);
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(40, 84), QPointF(175, 84));  // a along the rows
        p.drawLine(QPointF(196, 20), QPointF(196, 72));  // W, W across them
        // Section (bottom): the bench lowered by H, a hole drilled L deep.
        const double top = 118, bottom = 170, drilled = 184;
        // The hole ends at 184, 14 pixels below the lowered floor at 170, so that L is visibly
        // longer than H.
        p.setPen(line);
        p.drawLine(QPointF(10, top), QPointF(70, top));
        p.drawLine(QPointF(70, top), QPointF(90, bottom));
        p.drawLine(QPointF(90, bottom), QPointF(205, bottom));
        p.drawLine(QPointF(10, top), QPointF(10, bottom));
        p.setPen(dashed);
        p.drawLine(QPointF(45, top), QPointF(45, drilled));
        p.setPen(thin);
        p.drawLine(QPointF(24, top), QPointF(24, bottom));      // H
        p.drawLine(QPointF(56, top), QPointF(56, drilled));     // L
        p.drawLine(QPointF(41, top - 6), QPointF(49, top - 6));  // d
    }
};

}  // namespace

// The constructor just passes on the window's specification. The control pointers stay null until
// setupOwn runs, so nothing may use them before that.
DeepHoleBlastingWindow::DeepHoleBlastingWindow(AppState& state, MainWindowLink& main)
    : CalcWindow(state, main, tracedWindowSpec("FormC5", "深孔爆破计算", 150)) {}

void DeepHoleBlastingWindow::setupOwn() {
    const auto at = placePixels;

    // The explosive.
    auto* explosiveFrame = new QGroupBox("炸药名称", this);
    explosiveFrame->setObjectName("Frame_炸药");
    at(explosiveFrame, 8, 8, 390, 52);
    QStringList captions;
    for (const db_::Explosive& x : db_::Explosives) captions << QString::fromUtf8(x.caption);
    explosives_ = addOptions("Option_炸药", captions,
                             [this](int i) { explosive_ = explosives_->button(i)->text(); });
    // The group counts its buttons from 1 while the object names count from 0, hence button(i + 1)
    // beside the name with i. Buttons are 126 pixels apart but at most 122 wide, which keeps a gap
    // of 4 between neighbours.
    for (int i = 0; i < explosives_->count(); ++i) {
        QRadioButton* b = explosives_->button(i + 1);
        b->setObjectName(QStringLiteral("Option_炸药(%1)").arg(i));
        // The new parent comes before the placing because the coordinates are relative to the
        // frame.
        b->setParent(explosiveFrame);
        at(b, 12 + i * 126, 22, std::min(122, b->sizeHint().width()), 22);
    }

    // The hole diameter and the ground lowering with its range.
    at(addLabel("炮眼孔径 d(mm):", "Label_d孔径"), 8, 70, 130, 20);
    diameters_ = addOptions("Option_d", {"60", "80"}, [this](int i) { Option_d_Click(i); });
    at(diameters_->button(1), 140, 68, diameters_->button(1)->sizeHint().width(), 22);
    at(diameters_->button(2), 196, 68, diameters_->button(2)->sizeHint().width(), 22);
    at(addLabel("地面降低高度 H(m):", "Label_h"), 8, 100, 130, 20);
    H_ = addInput("Text_h", 0);
    at(H_, 140, 98, 80, 22);
    range_ = addLabel("(范围)", "Label_H范围");
    at(range_, 226, 100, 100, 20);

    // The rock grades, each row with its tick box.
    list_ = new QTreeWidget(this);
    list_->setObjectName("ListView1");
    list_->setRootIsDecorated(false);
    list_->setAllColumnsShowFocus(true);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    setListColumns(list_, {GradeHeading, "坚固程度", "典型岩石名称"}, {1260, 1110, 9450});
    at(list_, 8, 130, 612, 222);
    // The rows are filled before itemChanged is connected, so setting their first check state does
    // not run the handler.
    for (const db_::Grade& g : db_::Grades) {
        auto* row = new QTreeWidgetItem(list_);
        row->setFlags((row->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
        // Qt draws a tick box once the item holds a check state; the checkable flag alone shows
        // none.
        row->setCheckState(0, Qt::Unchecked);
        row->setText(0, QString::fromUtf8(g.grade));
        row->setText(1, QString::fromUtf8(g.strength));
        row->setText(2, QString::fromUtf8(g.rocks));
        // The key identifies the row for tickOnly, independently of the grade text shown in the
        // column.
        row->setData(0, Qt::UserRole, QString::fromUtf8(g.key));
    }
    // Only a tick the user changes reaches the handler.
    connect(list_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* row, int column) {
        if (!ticking_ && column == 0) ListView1_ItemCheck(row);
    });
    // The list is created directly here, so it is entered as a tab stop by hand, after the
    // diameter and H.
    addTabStop(list_);

    // The results: read-only, they take the focus on a click.
    const auto result = [&](const QString& name, const QString& caption, int x, int y, int captionWidth) {
        QLineEdit* box = addResult(name);
        box->setFocusPolicy(Qt::ClickFocus);
        at(addLabel(caption, "Label" + name.mid(5)), x, y + 2, captionWidth, 20);
        at(box, x + captionWidth, y, 70, 22);
        return box;
    };
    W_ = result("Text_w", "最小抵抗线长度 W(m):", 8, 364, 140);
    L_ = result("Text_L", "炮眼钻孔深度 L(m):", 8, 394, 140);
    a_ = result("Text_a", "炮眼间距 a(m):", 8, 424, 140);
    auto* charges = new QGroupBox("单孔炸药用量", this);
    charges->setObjectName("Frame_Q");
    at(charges, 232, 358, 170, 136);
    // The charge boxes are placed in window coordinates over this frame, not inside it, so the
    // frame goes to the bottom of the stacking order and cannot cover them.
    charges->lower();
    frontMiddle_ = result("Text_Q前中", "Q前中(kg):", 242, 380, 80);
    frontEdge_ = result("Text_Q前边", "Q前边(kg):", 242, 408, 80);
    rearMiddle_ = result("Text_Q后中", "Q后中(kg):", 242, 436, 80);
    rearEdge_ = result("Text_Q后边", "Q后边(kg):", 242, 464, 80);

    // The sketch with its letters.
    auto* sketch = new HolePatternSketch(this);
    sketch->setObjectName("Picture1");
    at(sketch, 410, 358, 215, 196);
    // As children of the sketch the letters use its coordinates. adjustSize fits the label to its
    // text before it is moved.
    const auto letter = [&](const QString& name, const QString& text, int x, int y) {
        QLabel* l = addSketchLabel(name, text);
        l->setParent(sketch);
        l->adjustSize();
        l->move(x, y);
        return l;
    };
    letter("Label_d", "d", 40, 96);
    QLabel* H = letter("Label_H", "H", 12, 136);
    QLabel* w1 = letter("Label_w1", "W", 199, 22);
    QLabel* w2 = letter("Label_w2", "W", 199, 50);
    QLabel* a1 = letter("Label_a1", "a", 58, 86);
    QLabel* a2 = letter("Label_a2", "a", 104, 86);
    QLabel* a3 = letter("Label_a3", "a", 148, 86);
    QLabel* L = letter("Label_L", "L", 60, 150);
    // The letter of the input is bound through bindSketchLabels; those of the result boxes go into
    // lit_, which eventFilter reads.
    bindSketchLabels(H_, {H});
    lit_ = {{W_, {w1, w2}}, {a_, {a1, a2, a3}}, {L_, {L}}};

    // The commands start at pixel 632, clear of the list, which ends at 8 + 612 = 620.
    placeCommands(632 * TwipsPerPixel, 8 * TwipsPerPixel);
}

// Takes the diameter from the button's caption, so "60" gives 60. Both captions are whole numbers,
// which makes the exact comparisons reliable. A third diameter would need its own range text here
// and its own case in prefill.
void DeepHoleBlastingWindow::Option_d_Click(int index) {
    d_ = common::LeadingNumber(s8(diameters_->button(index)->text()));
    if (d_ == 60) range_->setText("(3～7m)");
    if (d_ == 80) range_->setText("(7～14m)");
}

// Goes through the whole list, so a key that matches no row clears every tick. setCheckState emits
// itemChanged at once, within the loop, which is why ticking_ must stay set until the loop has
// ended.
void DeepHoleBlastingWindow::tickOnly(const QString& key) {
    ticking_ = true;
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = list_->topLevelItem(i);
        row->setCheckState(0, row->data(0, Qt::UserRole).toString() == key ? Qt::Checked : Qt::Unchecked);
    }
    ticking_ = false;
}

// Clear runs before the new grade is stored. tickOnly then ticks the row again if the user had
// just cleared it, so a click never leaves the list without a choice.
void DeepHoleBlastingWindow::ListView1_ItemCheck(QTreeWidgetItem* row) {
    if (!row) return;
    Clear();
    const QString key = row->data(0, Qt::UserRole).toString();
    tickOnly(key);
    list_->setCurrentItem(row);
    grade_ = row->text(0);
    list_->headerItem()->setText(0, "普氏等级 " + grade_);
}

void DeepHoleBlastingWindow::prefill(db::Recordset& rs) {
    tryStep([&] {
        explosive_ = fieldText(rs, "炸药名称");
        explosives_->choose(explosive_);
    });
    // A stored diameter or grade that matches no button or row counts as not chosen.
    tryStep([&] {
        // The stored diameter is compared as a number: 60 selects button 1 and 80 button 2, while
        // another value selects neither.
        const double d = common::LeadingNumber(s8(fieldText(rs, "炮眼孔径 d(mm)")));
        if (d == 60) diameters_->choose(1);
        if (d == 80) diameters_->choose(2);
    });
    tryStep([&] { H_->setText(fieldText(rs, "地面降低高度 H(m)")); });
    tryStep([&] {
        const QString grade = fieldText(rs, "岩石普氏等级");
        // gradeOf leads from the stored text to the table entry, whose key finds the row. With no
        // entry, both the ticks and grade_ are left as they were.
        if (const db_::Grade* g = db_::gradeOf(s8(grade))) {
            tickOnly(QString::fromUtf8(g->key));
            grade_ = grade;
        }
    });
    // Pairs each result box with its field. The names must match those in writeFields exactly, or
    // a saved result would not be found again.
    const std::pair<QLineEdit*, const char*> results[] = {
        {W_, "最小抵抗线长度 W(m)"},          {a_, "炮眼间距 a(m)"},
        {L_, "炮眼钻孔深度 L(m)"},            {frontMiddle_, "单孔炸药用量 Q前中(kg)"},
        {frontEdge_, "单孔炸药用量 Q前边(kg)"}, {rearMiddle_, "单孔炸药用量 Q后中(kg)"},
        {rearEdge_, "单孔炸药用量 Q后边(kg)"},
    };
    // The lambda captures structured bindings, which the C++ standard allows from C++20 on.
    for (const auto& [box, field] : results) tryStep([&] { box->setText(fieldText(rs, field)); });
}

namespace {
// Shared by validate and compute, so the values checked are gathered in the same way as those
// calculated. Missing choices pass through as "" or 0 for Check to judge.
db_::Inputs inputsOf(const QString& explosive, double d, const InputBox* H, const QString& grade) {
    db_::Inputs in;
    in.explosive = s8(explosive);
    in.d = d;
    in.H = H->value();
    in.grade = s8(grade);
    return in;
}
}  // namespace

// Check returns nothing when the inputs are acceptable. Otherwise its failure is shown and false
// is returned.
bool DeepHoleBlastingWindow::validate() {
    const auto failure = db_::Check(inputsOf(explosive_, d_, H_, grade_));
    if (!failure) return true;
    showFailure(*failure);
    return false;
}

// Calculates the complete result before touching a box, so the seven values shown come from one
// calculation. The trace lines follow, closed by two line breaks that set this run apart from the
// next.
void DeepHoleBlastingWindow::compute() {
    std::vector<std::string> trace;
    const db_::Result r = db_::Compute(inputsOf(explosive_, d_, H_, grade_), trace);
    const auto show = [](QLineEdit* box, double v) { box->setText(q(common::FormatPattern(v, "0.00"))); };
    show(frontMiddle_, r.frontMiddle);
    show(frontEdge_, r.frontEdge);
    show(rearMiddle_, r.rearMiddle);
    show(rearEdge_, r.rearEdge);
    show(W_, r.W);
    show(a_, r.a);
    show(L_, r.L);
    for (const std::string& item : trace) AppendDebug(q(item));
    AppendLineBreak();
    AppendLineBreak();
}

void DeepHoleBlastingWindow::writeFields(db::Recordset& rs) {
    putText(rs, "炸药名称", explosive_);
    // The cast loses nothing, since d_ is 60, 80 or, with no diameter chosen, 0.
    putValue(rs, "炮眼孔径 d(mm)", db::Value(static_cast<int>(d_)));
    putText(rs, "地面降低高度 H(m)", H_->text());
    putText(rs, "岩石普氏等级", grade_);
    // The results are saved as the boxes show them, so after a calculation the record holds two
    // decimals, not the full precision.
    putText(rs, "最小抵抗线长度 W(m)", W_->text());
    putText(rs, "炮眼间距 a(m)", a_->text());
    putText(rs, "炮眼钻孔深度 L(m)", L_->text());
    putText(rs, "单孔炸药用量 Q前中(kg)", frontMiddle_->text());
    putText(rs, "单孔炸药用量 Q前边(kg)", frontEdge_->text());
    putText(rs, "单孔炸药用量 Q后中(kg)", rearMiddle_->text());
    putText(rs, "单孔炸药用量 Q后边(kg)", rearEdge_->text());
}

// The skeleton watches every event of the application; the result boxes of the sketch are seen
// there.
bool DeepHoleBlastingWindow::eventFilter(QObject* watched, QEvent* event) {
    // Focus on the box for a, for example, colours its three letters, and losing focus restores
    // them. The charge boxes have no entry in lit_ and change nothing. The event is passed on in
    // every case, so the base class still sees it.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        for (auto& [box, labels] : lit_)
            if (watched == box)
                for (QLabel* l : labels) setTextColour(l, event->type() == QEvent::FocusIn ? SketchFocused : SketchIdle);
    return CalcWindow::eventFilter(watched, event);
}

// The name is the one the constructor gives to tracedWindowSpec; change both together.
void registerDeepHoleBlastingWindow() { registerCalcWindow("FormC5", calcWindowFactory<DeepHoleBlastingWindow>()); }

}  // namespace kesta::calc::c
