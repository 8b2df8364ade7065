/*
 * Runs the reel layout window, which turns between an input page and a page of proposed reel
 * orders. A calculation passes through validate, which gathers the boxes, the reel grid and the
 * span work table for rl::Calculate and parks the outcome in pending_, and then compute, which
 * moves it to layout_ and draws the orders. Saving needs exactly one ticked order; its reel
 * numbers go into the record and its joints into the work table, which is then copied for that
 * record. An empty result box means that no calculation stands, and buildingList_ keeps the
 * program's own changes to the list from being taken for ticks.
 */
#include "calc/j/reel_layout_window.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QShowEvent>
#include <algorithm>
#include <stdexcept>

#include "calc/framework/list_columns.h"
#include "calc/framework/span_run_import.h"
#include "calc/j/j_windows.h"
#include "document/table_copy.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/hourglass.h"
#include "session/app_state.h"
#include "session/main_window_link.h"

namespace kesta::calc::j {

namespace {

namespace rl = reel_layout;

// The work table holds the span rows while the window is open. Its name and the key together form
// the name of the copy belonging to a record, in saveMore as well as in prefill, so changing
// either would cut old records off from their rows.
const char* const kWorkTable = "线盘档距";
const char* const kKey = "J3";
// These texts are the option captions, the values stored in the record and, for the first and
// third, what Calculate compares with. All of these places must agree.
const QString kFront = "是";
const QString kNoFront = "否";
const QString kTensionSite = "张力场";
const QString kPullingSite = "牵引场";

constexpr int kInputMaxLength = 10;
constexpr int kReelCellMaxLength = 20;
constexpr int kRowHeight = 330;  // twips, the reel grid's rows as shown

// A null field reads as an empty text, which Calculate then reports as missing where it needs a
// value.
QString text(const db::Value& v) { return v.isNull() ? QString() : q(v.toText()); }

}  // namespace

// ---- the reel grid's floating editor ------------------------------------------------------------

ReelCellEditor::ReelCellEditor(ui::FlexGrid* grid, int maxTyped) : ui::GridCellEditor(grid, maxTyped) {
    setFollowRowHeight(true);
}

// A reel number such as "007" must keep its zeros, so only the blanks around it go; a length is
// rewritten as a number.
QString ReelCellEditor::writtenText(int row, const QString& text) const {
    // Reel numbers are identifiers, lengths are numbers.
    return row == 1 ? text.trimmed() : q(common::FormatMagnitude(s8(text)));
}

// Moves between cells are handled first and return early, since they change no input. Any other
// key drops the standing results before it takes effect.
void ReelCellEditor::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (open_) {
        // In the last column the key is not caught here and goes on to the general path below,
        // which also clears the results.
        if (key == Qt::Key_Right && editCol_ != grid_->cols() - 1) {
            QLineEdit::keyPressEvent(event);  // the caret moves; the column stays
            return;
        }
        // The column is copied before the move and open_ is tested again after it, because leaving
        // the cell can close the editor. It opens on the new cell only if the grid really got the
        // focus.
        if (key == Qt::Key_Down && editRow_ != grid_->rows() - 1) {
            const int c = editCol_;
            grid_->setCurrentCell(editRow_ + 1, c);
            if (!open_) grid_->setFocus(Qt::OtherFocusReason);
            if (grid_->hasFocus()) openOnCurrentCell();
            return;
        }
        // Row 0 holds the headings, so row 1 is the upper limit.
        if (key == Qt::Key_Up && editRow_ != 1) {
            const int c = editCol_;
            grid_->setCurrentCell(editRow_ - 1, c);
            if (!open_) grid_->setFocus(Qt::OtherFocusReason);
            if (grid_->hasFocus()) openOnCurrentCell();
            return;
        }
    }
    emit clearRequested();
    if (key == Qt::Key_Up || key == Qt::Key_Down) return;  // at the grid's edge: no move
    const QString typed = event->text();
    // A character that no longer fits is swallowed, and accepting the event keeps it from
    // travelling on to the parent widget. Key combinations with Ctrl and keys without a printable
    // character, such as Backspace, pass through.
    if (!typed.isEmpty() && typed.at(0).isPrint() && !(event->modifiers() & Qt::ControlModifier) &&
        room() < typed.size()) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void ReelCellEditor::inputMethodEvent(QInputMethodEvent* event) {
    // Text from an input method is taken as it comes.
    QLineEdit::inputMethodEvent(event);
}

void ReelCellEditor::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A context menu or a switch to another window takes the focus only for a while, so the editor
    // stays open for it. Every other loss of focus writes the text into the cell.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason) return;
    writeBackAndClose();
}

bool ReelCellEditor::focusNextPrevChild(bool next) {
    // Tab leaves towards what stands after (or before) the grid.
    writeBackAndClose();
    // The search starts from the grid and not from the editor, so Tab goes on from the grid's
    // place in the focus order. The editor itself is skipped, and the guard bounds the walk should
    // the chain not lead back to the grid.
    QWidget* w = next ? grid_->nextInFocusChain() : grid_->previousInFocusChain();
    for (int guard = 0; w && w != grid_ && guard < 500; ++guard) {
        if (w != this && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(window()) && w->isEnabled()) break;
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
    }
    // Coming back to the grid means that no other control can take the focus; Qt's own handling
    // then decides.
    if (w && w != grid_) {
        w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return QLineEdit::focusNextPrevChild(next);
}

// ---- the sketch ---------------------------------------------------------------------------------

ReelLayoutSketch::ReelLayoutSketch(QWidget* parent) : QWidget(parent) { setObjectName("Picture4"); }

void ReelLayoutSketch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRectF r = drawSketchFrame(p, *this);
    const QColor ink = palette().color(QPalette::WindowText);
    p.setPen(ink);
    p.drawText(QRectF(r.left() + 6, r.top() + 2, 80, 18), Qt::AlignLeft | Qt::AlignVCenter, "放线图");

    const double w = r.width();
    // This ground line and the width fractions 0.15, 0.29 and 0.89 of the machines are repeated as
    // pixel places for the labels in buildInputPage. Moving something here means moving its label
    // there.
    const double ground = r.bottom() - 34;
    auto X = [&](double f) { return r.left() + w * f; };
    // The towers: the front section's last tower, then towers 1, 2 … n of this section.
    struct Tower {
        double x, height;
    };
    // Each tower is a place across the sketch and a height in pixels above the ground. The
    // junction span lies between the first two, this section's spans between the last three.
    const Tower towers[] = {{X(0.06), 88}, {X(0.40), 104}, {X(0.57), 98}, {X(0.76), 94}};
    QPointF tops[4];
    p.setPen(QPen(ink, 1.3));
    for (int i = 0; i < 4; ++i) {
        const double x = towers[i].x, top = ground - towers[i].height;
        QPainterPath body;
        body.moveTo(x - 7, ground);
        body.lineTo(x - 2, top);
        body.lineTo(x + 2, top);
        body.lineTo(x + 7, ground);
        p.drawPath(body);
        p.drawLine(QPointF(x - 10, top + 6), QPointF(x + 10, top + 6));
        // The pulley hangs at the crossarm, 6 pixels below the tip; conductor, dimensions and
        // height lines below all start from these points.
        tops[i] = QPointF(x, top + 6);
    }
    // The ground.
    p.setPen(QPen(palette().color(QPalette::Dark), 1));
    p.drawLine(QPointF(r.left() + 3, ground), QPointF(r.right() - 3, ground));
    // The machines on the ground: the front section's in the junction span, this section's at
    // both ends.
    const double frontMachine = X(0.15), startMachine = X(0.29), endMachine = X(0.89);
    p.setPen(QPen(ink, 1.2));
    p.setBrush(palette().color(QPalette::Button));
    for (double x : {frontMachine, startMachine, endMachine}) p.drawRect(QRectF(x - 9, ground - 12, 18, 12));
    // Without this the brush of the machines would also fill the area under the sagging spans, as
    // drawPath fills open paths too.
    p.setBrush(Qt::NoBrush);
    // The conductor: machine to pulley, sagging spans between the towers.
    p.setPen(QPen(ink, 1.1));
    p.drawLine(QPointF(frontMachine, ground - 12), tops[0]);
    p.drawLine(QPointF(startMachine, ground - 12), tops[1]);
    for (int i = 1; i < 3; ++i) {
        QPainterPath span;
        span.moveTo(tops[i]);
        // The control point lies 22 pixels below the middle of the chord, and a quadratic curve
        // goes half as far, so the drawn sag is 11 pixels.
        span.quadTo((tops[i] + tops[i + 1]) / 2 + QPointF(0, 22), tops[i + 1]);
        p.drawPath(span);
    }
    p.drawLine(tops[3], QPointF(endMachine, ground - 12));
    // The front section's leftover conductor lying towards this section's machine.
    p.setPen(QPen(ink, 1, Qt::DashLine));
    p.drawLine(QPointF(frontMachine + 9, ground - 4), QPointF(startMachine - 18, ground - 4));
    // Dimensions: the junction span l above, l(-1), l0 and l(n+1) below the ground.
    p.setPen(QPen(ink, 1));
    auto dimension = [&](double x1, double x2, double y) {
        p.drawLine(QPointF(x1, y), QPointF(x2, y));
        for (double x : {x1, x2}) p.drawLine(QPointF(x, y - 4), QPointF(x, y + 4));
    };
    dimension(towers[0].x, towers[1].x, r.top() + 30);
    dimension(towers[0].x, frontMachine, ground + 12);
    dimension(startMachine, towers[1].x, ground + 12);
    dimension(towers[3].x, endMachine, ground + 12);
    // Height differences beside the pulleys.
    p.setPen(QPen(ink, 1, Qt::DotLine));
    p.drawLine(tops[0], QPointF(towers[1].x, tops[0].y()));
    // The dotted verticals rise from each machine to the level of its neighbouring pulley and,
    // with the horizontals, show the three height differences.
    p.drawLine(QPointF(frontMachine, ground - 12), QPointF(frontMachine, tops[0].y()));
    p.drawLine(QPointF(startMachine, ground - 12), QPointF(startMachine, tops[1].y()));
    p.drawLine(QPointF(endMachine, ground - 12), QPointF(endMachine, tops[3].y()));
    p.drawLine(QPointF(startMachine, tops[1].y()), tops[1]);
    p.drawLine(tops[3], QPointF(endMachine, tops[3].y()));
    // This section's symbols are painted; the front section's are labels laid on the sketch.
    QFont f = font();
    f.setItalic(true);
    p.setFont(f);
    p.setPen(ink);
    p.drawText(QRectF(startMachine, ground + 13, towers[1].x - startMachine, 18), Qt::AlignCenter, "l0");
    p.drawText(QRectF(towers[3].x, ground + 13, endMachine - towers[3].x, 18), Qt::AlignCenter, "ln+1");
    p.drawText(QRectF(startMachine - 30, (ground + tops[1].y()) / 2 - 9, 26, 18), Qt::AlignRight | Qt::AlignVCenter, "h0");
    p.drawText(QRectF(endMachine + 3, (ground + tops[3].y()) / 2 - 9, 40, 18), Qt::AlignLeft | Qt::AlignVCenter, "hn+1");
    // The box reaches 20 pixels beyond the outer towers on both sides, which puts the 1 and the n
    // roughly under them.
    p.drawText(QRectF(towers[1].x - 20, ground + 13, towers[3].x - towers[1].x + 40, 18), Qt::AlignCenter, "1        …        n");
}

// ---- the window -----------------------------------------------------------------------------------

ReelLayoutWindow::ReelLayoutWindow(AppState& state, MainWindowLink& main)
    : CalcWindow(state, main, [] {
          // Built in a lambda because the base class needs the finished specification before any
          // member of this window exists.
          WindowSpec s;
          s.name = "FormJ3";
          s.designCaption = "线盘布置计算";
          s.helpContextId = HelpContextId;
          s.widthTwips = 14700;
          s.heightTwips = 9300;
          s.hasTrace = true;
          return s;
      }()) {}

ReelLayoutWindow::~ReelLayoutWindow() = default;

// The parent comes first because the position is relative to it. The final show is needed since
// setParent hides a widget, even one that was visible before.
void ReelLayoutWindow::putOn(QWidget* w, QWidget* page, int left, int top, int width, int height) {
    w->setParent(page);
    place(w, left, top, width, height);
    w->show();
}

InputBox* ReelLayoutWindow::input(const QString& name, QWidget* page, int left, int top, int width) {
    InputBox* box = addInput(name, kInputMaxLength);
    putOn(box, page, left, top, width, 330);
    return box;
}

// The order matters: the pages must exist before the controls are put on them, and the span grid
// is created by buildInputPage before it can be bound to the work table.
void ReelLayoutWindow::setupOwn() {
    picture2_ = new QWidget(this);
    picture2_->setObjectName("Picture2");
    picture3_ = new QWidget(this);
    picture3_->setObjectName("Picture3");
    addPage(picture2_);
    addPage(picture3_);
    place(picture2_, 0, 0, 12000, 9300);
    place(picture3_, 0, 0, 12000, 9300);
    buildInputPage();
    buildResultPage();

    // The base class's calculate button serves as the "next" button here; Cmd计算_Click decides
    // whether it calculates or only turns the page.
    calculateButton()->setText("下一步 >>");
    placeCommands(12150, 300);
    back_ = new QPushButton("<< 上一步", this);
    back_->setObjectName("Cmd上一步");
    place(back_, 12150, 5250, 2400, 450);
    connectButton(back_, [this] { Cmd上一步_Click(); });
    addTrailingTabStop(back_);

    // Pages: the input page shown.
    picture2_->show();
    picture3_->hide();

    // The span grid over the work table, which starts empty.
    emptyWorkTable();
    // The table has just been emptied, so the grid shows no rows left from an earlier use.
    spanGrid_->bind(state_.DocumentDatabase.get(), kWorkTable);
    refreshSpanGrid();

    // The common line data, open while the window lives.
    tryStep([&] {
        // Kept open because Combo对象_Click reads the wire data from it on each choice. If opening
        // fails the pointer stays null, and that handler then does nothing.
        CommonDataRecordset = state_.DocumentDatabase->openRecordset("基本资料");
        if (CommonDataRecordset->recordCount() > 0) CommonDataRecordset->moveFirst();
    });
}

// Places every input and its handler on the first page. No option may be chosen before this is
// done, since the handlers reach for labels, frames and boxes that are created further down;
// setDefaults makes the first choices.
void ReelLayoutWindow::buildInputPage() {
    QWidget* page = picture2_;
    // The wire, the reel count and the two options.
    putOn(addLabel("张紧对象:"), page, 150, 195, 900, 300);
    wire_ = addChoiceList("Combo对象", {"地线", "导线"}, [this] { Combo对象_Click(); });
    putOn(wire_, page, 1050, 150, 1100, 330);
    putOn(addLabel("线盘个数:"), page, 2400, 195, 900, 300);
    reels_ = addChoiceList("Combo盘数", {"2", "3", "4", "5", "6", "7", "8", "9", "10"}, [this] { Combo盘数_Click(); });
    putOn(reels_, page, 3300, 150, 800, 330);
    putOn(addLabel("是否考虑前紧线段:"), page, 4400, 195, 1700, 300);
    front_ = addOptions("Option_前段", {"是", "否"}, [this](int) {
        FrontSectionChoice = front_->chosenCaption();
        // The site choice is hidden without a front section, yet Calculate insists on one. Setting
        // the tension site also makes the reels run from the tension machine at the start of the
        // section.
        if (FrontSectionChoice == kNoFront) junction_->choose(1);
        ArrangeInputs();
    });
    putOn(front_->button(1), page, 6100, 150, 650, 330);
    putOn(front_->button(2), page, 6750, 150, 650, 330);
    // A container of its own, so that ArrangeInputs can hide the caption and both options in one
    // call.
    pictureJunction_ = new QWidget(page);
    pictureJunction_->setObjectName("Picture_交界档");
    place(pictureJunction_, 7600, 120, 4300, 390);
    putOn(addLabel("交界档为:"), pictureJunction_, 0, 75, 1000, 300);
    junction_ = addOptions("Option_交界档", {"张力场", "牵引场"}, [this](int) {
        JunctionSite = junction_->chosenCaption();
        ArrangeInputs();
    });
    putOn(junction_->button(1), pictureJunction_, 1000, 30, 1300, 330);
    putOn(junction_->button(2), pictureJunction_, 2400, 30, 1300, 330);

    // The reel grid: the headings column, ten reel columns at design time.
    reelGrid_ = new ui::FlexGrid(page);
    reelGrid_->setObjectName("MSFlexGrid1");
    // Row 0 holds the headings, row 1 the reel numbers and row 2 the lengths; column 0 names the
    // rows. A reel's index is therefore its column number, which validate, writeFields and prefill
    // all rely on.
    reelGrid_->setRows(3);
    reelGrid_->setCols(11);
    reelGrid_->setColWidthTwips(0, 1200);
    for (int c = 1; c <= 10; ++c) {
        reelGrid_->setColWidthTwips(c, 1020);
        reelGrid_->setText(0, c, QStringLiteral("线盘%1").arg(c));
    }
    for (int r = 0; r < 3; ++r) reelGrid_->setRowHeightTwips(r, kRowHeight);
    reelGrid_->setText(1, 0, "盘号");
    reelGrid_->setText(2, 0, "线盘线长(m)");
    reelGrid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    reelGrid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    place(reelGrid_, 150, 630, 11700, 3 * kRowHeight + 60);
    addTabStop(reelGrid_);
    editor_ = new ReelCellEditor(reelGrid_, kReelCellMaxLength);
    editor_->setObjectName("Text表");
    // The editor reports a change before making it, and the window then drops results that no
    // longer fit the inputs.
    connect(editor_, &ReelCellEditor::clearRequested, this, [this] { Clear(); });

    // The sketch with its symbol labels.
    sketch_ = new ReelLayoutSketch(page);
    place(sketch_, 150, 1950, 7200, 2550);
    // Creates a label, moves it onto the sketch and sizes it to its text. The small form is
    // upright and at 0.8 of the font size and serves for subscripts and machine names, the normal
    // form is italic.
    auto onSketch = [&](const QString& name, const QString& caption, int x, int y, bool small = false) {
        QLabel* l = addSketchLabel(name, caption);
        l->setParent(sketch_);
        QFont f = l->font();
        f.setItalic(!small);
        if (small) f.setPointSizeF(f.pointSizeF() * 0.8);
        l->setFont(f);
        l->adjustSize();
        l->move(x, y);
        l->show();
        return l;
    };
    // Pixel places on the sketch (480 × 170).
    const int sw = 480, ground = 170 - 34;
    // The sketch measures 7200 by 2550 twips, which at 15 twips to the pixel gives the 480 by 170
    // used here. Letters and subscripts are separate labels, the subscript a few pixels to the
    // right and lower.
    QLabel* lJ = onSketch("Label_L", "l", static_cast<int>(sw * 0.23), 8);
    QLabel* hJ = onSketch("Label_H", "h", static_cast<int>(sw * 0.36), 36);
    QLabel* b1B = onSketch("Label_B1B", "B", static_cast<int>(sw * 0.19), ground - 22);
    QLabel* b11 = onSketch("Label_B11", "1", static_cast<int>(sw * 0.19) + 9, ground - 15, true);
    QLabel* l1L = onSketch("Label_L1L", "l", static_cast<int>(sw * 0.09), ground + 13);
    QLabel* l11 = onSketch("Label_L11", "-1", static_cast<int>(sw * 0.09) + 5, ground + 19, true);
    QLabel* h1h = onSketch("Label_h1h", "h", static_cast<int>(sw * 0.15) + 4, ground - 60);
    QLabel* h11 = onSketch("Label_h11", "-1", static_cast<int>(sw * 0.15) + 12, ground - 53, true);
    // These four are kept as members because ArrangeInputs exchanges their texts when the tension
    // machine changes ends.
    leftMachine_ = onSketch("Label_左机", "张力机", static_cast<int>(sw * 0.29) - 22, ground - 30, true);
    rightMachine_ = onSketch("Label_右机", "牵引机", static_cast<int>(sw * 0.89) - 44, ground - 30, true);
    leftReserve_ = onSketch("Label_左线", "C", static_cast<int>(sw * 0.29) + 12, ground - 16);
    rightReserve_ = onSketch("Label_右线", "L多", static_cast<int>(sw * 0.89) - 38, ground - 16);
    for (QLabel* l : {leftMachine_, rightMachine_}) setTextColour(l, palette().color(QPalette::WindowText));

    // This section's distances and heights under the sketch: l0, h0 and the pay-out tension,
    // ln+1, hn+1 and the tightening tension.
    auto symbol = [&](const QString& letterName, const QString& subName, const QString& sub, int left, int top) {
        // The letter is chosen by a lowercase "h" in the object name: "Label_h2h" gives h and
        // "Label_L2L" gives l. Renaming a label can therefore change what it shows.
        QLabel* letter = addSketchLabel(letterName, letterName.contains("h") ? "h" : "l");
        QFont f = letter->font();
        f.setItalic(true);
        letter->setFont(f);
        putOn(letter, page, left, top + 30, 150, 300);
        QLabel* subscript = addSketchLabel(subName, sub);
        QFont g = subscript->font();
        g.setPointSizeF(g.pointSizeF() * 0.8);
        subscript->setFont(g);
        putOn(subscript, page, left + 135, top + 120, 450, 240);
        // The unit moves right for a subscript of more than one character, so that "n+1" is not
        // covered: 420 twips instead of 165.
        putOn(addLabel("(m):"), page, left + 135 + (sub.size() > 1 ? 420 : 165), top + 30, 450, 300);
        return QList<QLabel*>{letter, subscript};
    };
    // Two columns of symbols, the boxes aligned behind the wider "n+1".
    const int row1 = 4650, row2 = 5070, group2 = 2350, boxOffset = 1080;
    const QList<QLabel*> l0 = symbol("Label_L2L", "Label_l22", "0", 150, row1);
    startSpan_ = input("Text张力机距", page, 150 + boxOffset, row1, 950);
    const QList<QLabel*> h0 = symbol("Label_h2h", "Label_h22", "0", group2, row1);
    startHeight_ = input("Text张力机高", page, group2 + boxOffset, row1, 950);
    putOn(addLabel("本段放线张力(N/根):"), page, 4500, row1 + 30, 1850, 300);
    payOut_ = input("Text放线张力", page, 6350, row1, 1000);
    const QList<QLabel*> ln = symbol("Label_L3L", "Label_L33", "n+1", 150, row2);
    endSpan_ = input("Text临锚距2", page, 150 + boxOffset, row2, 950);
    const QList<QLabel*> hn = symbol("Label_h3h", "Label_h33", "n+1", group2, row2);
    endHeight_ = input("Text临锚高2", page, group2 + boxOffset, row2, 950);
    putOn(addLabel("本段紧线张力(N/根):"), page, 4500, row2 + 30, 1850, 300);
    tightening_ = input("Text紧线张力", page, 6350, row2, 1000);
    bindSketchLabels(startSpan_, l0);
    bindSketchLabels(startHeight_, h0);
    bindSketchLabels(endSpan_, ln);
    bindSketchLabels(endHeight_, hn);

    // The reserve, the extra pulling length and the cut.
    const int row3 = 5520, row4 = 5940;
    putOn(addLabel("张力机预留线长 C(m):"), page, 150, row3 + 30, 2100, 300);
    c_ = input("Text_c", page, 2250, row3);
    putOn(addLabel("多牵引长度 L多(m):"), page, 3500, row3 + 30, 1900, 300);
    extraPull_ = input("Text_L多", page, 5400, row3);
    // Kept in a member, unlike the captions around it, because it is hidden together with its box
    // when there is no front section.
    cutLabel_ = addLabel("每盘线线头切除长 L切(m):", "Label_L切");
    putOn(cutLabel_, page, 150, row4 + 30, 2400, 300);
    cut_ = input("Text_L切", page, 2550, row4);

    // The front section's inputs.
    picture1_ = new QFrame(page);
    picture1_->setObjectName("Picture1");
    static_cast<QFrame*>(picture1_)->setFrameShape(QFrame::StyledPanel);
    place(picture1_, 7500, 1950, 4350, 3000);
    putOn(addLabel("前紧线段:"), picture1_, 120, 90, 2000, 300);
    struct FrontRow {
        const char* caption;
        const char* name;
        // The address of the member that receives the box, so one loop can create the six boxes
        // and fill six different members.
        InputBox** box;
    };
    const FrontRow rows[] = {
        {"l(m):", "Text交界档距", &junctionSpan_},
        {"h(m):", "Text交界档高", &junctionHeight_},
        {"前段余线长度B (m):", "Text余线", &frontLeftover_},
        {"l<sub>-1</sub>(m):", "Text临锚距1", &frontSpan_},
        {"h<sub>-1</sub>(m):", "Text临锚高1", &frontHeight_},
        {"前段紧线张力(N/根):", "Text前段紧线力", &frontTension_},
    };
    int top = 450;
    for (const FrontRow& r : rows) {
        QLabel* caption = addLabel(r.caption);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        putOn(caption, picture1_, 120, top, 2250, 330);
        *r.box = input(r.name, picture1_, 2450, top, 1500);
        // Rows start at 450 and follow every 420 twips, so the sixth begins at 2550 and ends at
        // 2880, inside the frame's 3000.
        top += 420;
    }
    // These calls must come after the loop, because the loop is what sets the box pointers.
    bindSketchLabels(junctionSpan_, {lJ});
    bindSketchLabels(junctionHeight_, {hJ});
    bindSketchLabels(frontLeftover_, {b1B, b11});
    bindSketchLabels(frontSpan_, {l1L, l11});
    bindSketchLabels(frontHeight_, {h1h, h11});

    // The span table and its import.
    spanGrid_ = new ui::DataGrid(page);
    spanGrid_->setObjectName("DBGrid");
    place(spanGrid_, 150, 6450, 7200, 2700);
    addTabStop(spanGrid_);
    spanGrid_->beforeInsert = [this](bool& cancel) {
        // The calculation holds 100 rows: a further row is refused.
        try {
            // The count covers the rows already stored: with 99 a further one is allowed, with 100
            // it is refused. If the table cannot be read the insertion is refused as well.
            auto rs = state_.DocumentDatabase->openRecordset(kWorkTable);
            cancel = rs->recordCount() >= rl::MaxSpanRows;
        } catch (...) {
            cancel = true;
        }
    };
    // An edited span makes the results stale at once, while the rewriting of the numbers waits
    // until the grid is left.
    connect(spanGrid_, &ui::DataGrid::changed, this, [this] { Clear(); });
    connect(spanGrid_, &ui::DataGrid::lostFocus, this, [this] { SpanGrid_LostFocus(); });
    import_ = new QPushButton("导入档距高差...", page);
    import_->setObjectName("Cmd_导入");
    place(import_, 7500, 6450, 2400, 420);
    connectButton(import_, [this] { Cmd_导入_Click(); });
    addTabStop(import_);
    QLabel* note = addLabel("注:结束杆号对应参数不参与计算", "Label_注");
    note->setWordWrap(true);
    putOn(note, page, 7500, 7020, 4350, 600);
}

void ReelLayoutWindow::buildResultPage() {
    QWidget* page = picture3_;
    putOn(addLabel("请在下表打勾选择合适的线盘排列:"), page, 150, 180, 6000, 300);
    list_ = new QTreeWidget(page);
    list_->setObjectName("ListView1");
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setAllColumnsShowFocus(true);
    list_->header()->setStretchLastSection(false);
    // The number of columns depends on the number of towers, so the list has none until the orders
    // are drawn.
    list_->setColumnCount(0);
    place(list_, 150, 540, 11700, 7700);
    // itemChanged also fires when the program sets a text or a tick. The flag filters those out,
    // and only column 0 carries a check box.
    connect(list_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (!buildingList_ && column == 0) ListView1_ItemCheck(item);
    });
    addTrailingTabStop(list_);
    putOn(addLabel("本段余线长度 B (m):"), page, 150, 8510, 2100, 300);
    remaining_ = addResult("Text线长余量2");
    putOn(remaining_, page, 2250, 8465, 1500, 330);
    // Draws new orders from the stored layout without repeating the checks or the calculation.
    redraw_ = new QPushButton("重新随机排线", page);
    redraw_->setObjectName("Cmd_排线");
    place(redraw_, 4200, 8420, 2000, 420);
    connectButton(redraw_, [this] { Cmd_排线_Click(); });
    addTrailingTabStop(redraw_);
}

// ---- option, list and grid handlers -----------------------------------------------------------------

void ReelLayoutWindow::ArrangeInputs() {
    // The left machine stands at the junction, so a tension site there puts the tension machine
    // with its reserve C on the left and the pulling machine with the extra length on the right.
    // Any other choice, including none yet, shows them exchanged.
    if (JunctionSite == kTensionSite) {
        leftMachine_->setText("张力机");
        rightMachine_->setText("牵引机");
        leftReserve_->setText("C");
        rightReserve_->setText("L多");
    } else {
        leftMachine_->setText("牵引机");
        rightMachine_->setText("张力机");
        leftReserve_->setText("L多");
        rightReserve_->setText("C");
    }
    // The new texts differ in length and the labels do not resize by themselves.
    for (QLabel* l : {leftMachine_, rightMachine_, leftReserve_, rightReserve_}) l->adjustSize();
    // The reserve labels light up for the box that reads their new caption.
    setTextColour(leftReserve_, SketchIdle);
    setTextColour(rightReserve_, SketchIdle);
    // The null tests cover a call made before the two boxes exist, since buildInputPage creates
    // the options first.
    if (c_ && c_->hasFocus()) setTextColour(reserveLabel("C"), SketchFocused);
    if (extraPull_ && extraPull_->hasFocus()) setTextColour(reserveLabel("L多"), SketchFocused);
    // With neither option chosen, nothing is shown or hidden.
    if (FrontSectionChoice == kFront) {
        pictureJunction_->show();
        picture1_->show();
        cutLabel_->show();
        cut_->show();
    } else if (FrontSectionChoice == kNoFront) {
        pictureJunction_->hide();
        picture1_->hide();
        // Hidden boxes are emptied because Calculate uses their values even without a front
        // section: a forgotten leftover would be added to the remaining conductor, and a forgotten
        // cut would shorten each reel.
        frontSpan_->setText("");
        frontHeight_->setText("");
        frontLeftover_->setText("");
        cutLabel_->hide();
        cut_->hide();
        cut_->setText("");
    }
}

// The label is found by its present text because the two exchange their captions. This works only
// while ArrangeInputs keeps one of them at "C" and the other at "L多".
QLabel* ReelLayoutWindow::reserveLabel(const QString& caption) const {
    return leftReserve_->text() == caption ? leftReserve_ : rightReserve_;
}

bool ReelLayoutWindow::eventFilter(QObject* watched, QEvent* event) {
    // The base class sees each event first and its answer is returned unchanged; the colouring is
    // only added to it.
    const bool handled = CalcWindow::eventFilter(watched, event);
    if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) && (watched == c_ || watched == extraPull_)) {
        // The reserve's label is whichever end now reads its symbol.
        QLabel* label = reserveLabel(watched == c_ ? "C" : "L多");
        setTextColour(label, event->type() == QEvent::FocusIn ? SketchFocused : SketchIdle);
    }
    return handled;
}

void ReelLayoutWindow::Combo对象_Click() {
    // Clear has run. Without a record (or when it cannot be read) the wire data stay.
    db::Recordset* rs = CommonDataRecordset.get();
    if (!rs) return;
    try {
        // The recordset was opened with the window, so a table empty at that time ends here and
        // the earlier wire data remain.
        if (rs->recordCount() == 0) return;
        rs->moveFirst();
        // Any choice other than the ground wire reads the conductor's fields.
        const bool ground = wire_->chosenText() == "地线";
        auto number = [&](const char* field) {
            const db::Value v = rs->value(field);
            if (v.isNull()) return 0.0;  // an empty field of the common line data reads as 0
            return reel_layout::NumberOf(v.toText()).value;
        };
        // All four values are read into locals before any member is set. If one field cannot be
        // read, the members keep the complete set of the previous choice instead of a mixture of
        // two wires.
        const QString name = text(rs->value(ground ? "地线型号" : "导线型号"));
        const double weight = number(ground ? "地线每米自重(N)" : "导线每米自重(N)");
        const double area = number(ground ? "地线截面积(mm2)" : "导线截面积(mm2)");
        const double modulus = number(ground ? "地线弹性模量(MPa)" : "导线弹性模量(MPa)");
        WireTypeName = name;
        WireWeight = weight;
        WireArea = area;
        WireModulus = modulus;
    } catch (const std::exception&) {
    }
}

void ReelLayoutWindow::Combo盘数_Click() {
    // An open editor must give up its text first, since its column may be removed a few lines
    // below.
    editor_->writeBackAndClose();
    ReelCount = static_cast<int>(reel_layout::NumberOf(s8(reels_->chosenText())).value);
    // One more than the reels for the column of row names: six reels make seven columns.
    reelGrid_->setCols(ReelCount + 1);
    // Headings and widths are set anew each time, because columns that come back after a smaller
    // count was chosen start without them.
    for (int c = 1; c <= ReelCount; ++c) {
        reelGrid_->setColWidthTwips(c, 1020);
        reelGrid_->setText(0, c, QStringLiteral("线盘%1").arg(c));
    }
    // Puts the current cell in a column that exists for every reel count.
    reelGrid_->setCurrentCell(1, 1);
}

void ReelLayoutWindow::emptyWorkTable() {
    tryStep([&] { common::EmptyWorkTable(*state_.DocumentDatabase, kWorkTable); });
}

void ReelLayoutWindow::refreshSpanGrid() {
    if (!spanGrid_) return;
    spanGrid_->refresh();
    // "接头位置" takes what remains.
    const int widths[3] = {1000, 1200, 1600};
    // Bounded by the real number of columns as well, so a grid that shows fewer columns does no
    // harm.
    for (int c = 0; c < spanGrid_->columnCount() && c < 3; ++c)
        setColumnWidthTwips(spanGrid_->horizontalHeader(), c, widths[c]);
}

void ReelLayoutWindow::SpanGrid_LostFocus() {
    tryStep([&] {
        auto rs = state_.DocumentDatabase->openRecordset(kWorkTable);
        // Applies to the stored rows the same rewriting that NormaliseRow does inside Calculate,
        // so the table and the calculation work with the same texts. A null field becomes an empty
        // text.
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            rs->edit();
            for (const char* field : {"杆号", "档距(m)", "悬挂点高差(m)"}) {
                const db::Value v = rs->value(field);
                rs->setValue(field, db::Value(v.isNull() ? std::string() : common::FormatMagnitude(v.toText())));
            }
            rs->update();
        }
    });
    refreshSpanGrid();
}

void ReelLayoutWindow::showEvent(QShowEvent* event) {
    CalcWindow::showEvent(event);
    // Activated: the grid re-reads the work table (a reopened record's rows arrive here).
    if (!event->spontaneous()) refreshSpanGrid();
}

// ---- pages ----------------------------------------------------------------------------------------

void ReelLayoutWindow::showResultPage() {
    picture2_->hide();
    picture3_->show();
    // The button would calculate again from inputs that are not in view; going back enables it
    // again.
    calculateButton()->setEnabled(false);
}

void ReelLayoutWindow::Cmd上一步_Click() {
    // On the input page the button leads back to the common data, on the result page only to the
    // inputs. isVisibleTo asks about the page relative to this window, so the answer does not
    // depend on whether the window itself is on screen.
    if (!picture3_->isVisibleTo(this)) {
        showCommonDataAgain();
        return;
    }
    picture3_->hide();
    picture2_->show();
    calculateButton()->setEnabled(true);
}

// ---- the calculation --------------------------------------------------------------------------------

void ReelLayoutWindow::Cmd计算_Click() {
    // The results of the last calculation still stand: only the page turns.
    if (!remaining_->text().isEmpty()) {
        // Turning back and forth without a change must not calculate again, since a new run would
        // replace the drawn orders and lose the tick.
        showResultPage();
        return;
    }
    CalcWindow::Cmd计算_Click();
    // Still empty after the base class has run means that the inputs were refused or the
    // calculation failed, so the input page stays.
    if (remaining_->text().isEmpty()) return;
    // Saving waits for a tick.
    enableSave(false);
    showResultPage();
}

bool ReelLayoutWindow::validate() {
    // Dropped first, so that compute can never pick up the outcome of an earlier run after a
    // refusal.
    pending_.reset();
    // A cell still being edited is not yet in the grid, and the reading below takes its texts from
    // there.
    editor_->writeBackAndClose();
    rl::Inputs in;
    {
        // The enclosing block ends the life of this recordset before the same table is opened
        // again for writing further down.
        auto rs = state_.DocumentDatabase->openRecordset(kWorkTable);
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            in.rows.push_back({s8(text(rs->value("杆号"))), s8(text(rs->value("档距(m)"))),
                               s8(text(rs->value("悬挂点高差(m)")))});
    }
    in.wire = s8(wire_->chosenText());
    in.w = WireWeight;
    in.A = WireArea;
    in.E = WireModulus;
    in.reelCount = ReelCount;
    // Entry i − 1 of both lists belongs to grid column i. Should the grid have fewer columns than
    // the reel count, the lists stay short and Calculate reads the rest as empty.
    for (int i = 1; i <= ReelCount && i < reelGrid_->cols(); ++i) {
        in.reelNumbers.push_back(s8(reelGrid_->text(1, i)));
        in.reelLengths.push_back(s8(reelGrid_->text(2, i)));
    }
    in.frontSection = s8(FrontSectionChoice);
    in.junctionSite = s8(JunctionSite);
    // Passes text and value together, since Calculate tests some inputs for an empty text and
    // others for a zero value.
    auto num = [](InputBox* box) { return rl::Number{s8(box->text()), box->value()}; };
    in.c = num(c_);
    in.extraPull = num(extraPull_);
    in.cutOff = num(cut_);
    in.junctionSpan = num(junctionSpan_);
    in.junctionHeight = num(junctionHeight_);
    in.frontLeftover = num(frontLeftover_);
    in.frontMachineSpan = num(frontSpan_);
    in.frontMachineHeight = num(frontHeight_);
    in.frontTension = num(frontTension_);
    in.startSpan = num(startSpan_);
    in.startHeight = num(startHeight_);
    in.payOutTension = num(payOut_);
    in.endSpan = num(endSpan_);
    in.endHeight = num(endHeight_);
    in.tighteningTension = num(tightening_);

    rl::Outcome out = rl::Calculate(in);
    if (out.normalisedRows) {
        // The rows as the span grid's losing the focus rewrites them.
        auto rs = state_.DocumentDatabase->openRecordset(kWorkTable);
        std::size_t i = 0;
        // Rows are matched by position, so this relies on the table giving them in the same order
        // as in the reading above. It also happens when a later check refused, since the rewriting
        // came before that check.
        for (rs->moveFirst(); !rs->eof() && i < out.normalisedRows->size(); rs->moveNext(), ++i) {
            const rl::SpanRow& row = (*out.normalisedRows)[i];
            rs->edit();
            rs->setValue("杆号", db::Value(row.towerNo));
            rs->setValue("档距(m)", db::Value(row.span));
            rs->setValue("悬挂点高差(m)", db::Value(row.heightDiff));
            rs->update();
        }
        refreshSpanGrid();
    }
    // Shown before failure and refusal are dealt with, so the trace tells how far the calculation
    // got.
    for (const std::string& item : out.trace) AppendDebug(q(item));
    // Calculate reports a failed computation as a flag; it becomes an exception again here, so
    // that it is not shown as a refused input and compute does not run.
    if (out.runtimeFailure) throw common::ArithmeticError(common::ArithmeticError::Kind::InvalidArgument, "calculation");
    if (out.refusal) {
        showFailure(CalcFailure{out.refusal->text, out.refusal->title, out.refusal->style, out.refusal->focus});
        return false;
    }
    pending_ = std::move(out);
    return true;
}

void ReelLayoutWindow::compute() {
    // Only an outcome with a layout is worth showing; validate leaves one in pending_ when it
    // returns true.
    if (!pending_ || !pending_->layout) return;
    // Must be set before Cmd_排线_Click, which returns at once without a layout.
    layout_ = pending_->layout;
    remaining_->setText(q(pending_->remaining));
    pending_.reset();
    Cmd_排线_Click();
}

void ReelLayoutWindow::clearOwn() {
    // Can run while the window is still being built, before the result page has created the list.
    if (!list_) return;
    buildingList_ = true;
    list_->clear();
    list_->setColumnCount(0);
    list_->setHeaderLabels({});
    buildingList_ = false;
    // Without a layout the redraw button does nothing, so no orders can be drawn from outdated
    // inputs.
    layout_.reset();
}

// ---- the reel orders ---------------------------------------------------------------------------------

void ReelLayoutWindow::Cmd_排线_Click() {
    if (!layout_) return;
    ChourGlass busy;
    // Each item below belongs to the list from its creation, so every text and tick set on it
    // would otherwise reach ListView1_ItemCheck.
    buildingList_ = true;
    list_->clear();
    QStringList headers;
    for (const std::string& h : rl::ProposalHeaders(*layout_)) headers << q(h);
    // The columns come first, because the loop below writes only joints that have a column.
    setListColumns(list_, headers, rl::ProposalColumnWidths(*layout_));
    const rl::Drawing d = rl::DrawProposals(*layout_, rl::ProgramGenerator());
    int key = 0;
    for (const rl::Proposal& p : d.proposals) {
        auto* item = new QTreeWidgetItem(list_);
        // Two rows can carry the same order, so each gets a key of its own by which
        // ListView1_ItemCheck tells them apart.
        item->setData(0, Qt::UserRole, QStringLiteral("key%1").arg(++key));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
        item->setText(0, q(p.order));
        item->setText(1, q(p.leftoverText));
        // Joints start in column 2, after the order and the leftover; entry 0 is the stretch
        // before the first tower.
        for (std::size_t i = 0; i < p.joints.size() && static_cast<int>(i) + 2 < list_->columnCount(); ++i)
            item->setText(static_cast<int>(i) + 2, q(p.joints[i]));
    }
    buildingList_ = false;
    // The proposals drawn before the failure are already in the list and stay there beside the
    // message.
    if (d.failed) {
        showMessage(this, "数据有误,无法继续计算!", "参数错误", Style::Information);
        return;
    }
    // The new rows are all unticked, so saving is blocked until one is chosen.
    enableSave(false);
}

void ReelLayoutWindow::ListView1_ItemCheck(QTreeWidgetItem* item) {
    if (!item) return;
    const QString key = item->data(0, Qt::UserRole).toString();
    buildingList_ = true;
    QTreeWidgetItem* chosen = nullptr;
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = list_->topLevelItem(i);
        // Makes the check boxes work like options: the clicked row is ticked and all others are
        // unticked. A click on the row already ticked sets its tick again, so a click cannot leave
        // the list without a choice.
        const bool mine = row->data(0, Qt::UserRole).toString() == key;
        row->setCheckState(0, mine ? Qt::Checked : Qt::Unchecked);
        row->setSelected(mine);
        if (mine) chosen = row;
    }
    buildingList_ = false;
    if (chosen) list_->setCurrentItem(chosen);
    // Saving the ticked order only when the record can hold it: an order whose texts are too
    // long for their fields is refused as a run-time failure and stays unticked.
    if (!resultsFitRecord()) {
        // The row was ticked before the test because writeFields takes the order from the ticked
        // row. The tick is taken back under the flag, as the change would otherwise call this
        // handler again.
        buildingList_ = true;
        if (chosen) {
            chosen->setCheckState(0, Qt::Unchecked);
            chosen->setSelected(false);
        }
        buildingList_ = false;
        enableSave(false);
        showMessage(this, spec().runtimeErrorText, spec().runtimeErrorTitle, spec().runtimeErrorStyle);
        return;
    }
    enableSave(true);
}

QList<QTreeWidgetItem*> ReelLayoutWindow::tickedRows() const {
    QList<QTreeWidgetItem*> rows;
    for (int i = 0; i < list_->topLevelItemCount(); ++i)
        if (list_->topLevelItem(i)->checkState(0) == Qt::Checked) rows << list_->topLevelItem(i);
    return rows;
}

// ---- saving ------------------------------------------------------------------------------------------

void ReelLayoutWindow::Cmd保存_Click(int index) {
    // Checked before the base class starts saving, since writeFields and saveMore simply take the
    // first ticked row.
    const QList<QTreeWidgetItem*> ticked = tickedRows();
    if (ticked.size() > 1) {
        fail(" 最多只能选取 1 种线盘布置方案 ", "保存数据", Style::Information, list_);
        return;
    }
    if (ticked.isEmpty()) {
        fail("  请选择一种排线方案  ", "缺少结果", Style::Information);
        return;
    }
    CalcWindow::Cmd保存_Click(index);
}

void ReelLayoutWindow::writeFields(db::Recordset& rs) {
    // The save runs only with one order ticked; before a tick (the check of the calculation's
    // results) the order's fields stay empty.
    QTreeWidgetItem* row = tickedRows().value(0);
    // The reel numbers below come from the layout and not from the grid, so there is nothing to
    // write without one.
    if (!layout_) throw std::runtime_error("no reel layout");
    putText(rs, "张紧对象", wire_->chosenText());
    putText(rs, "线盘个数", reels_->chosenText());
    putText(rs, "是否考虑前紧线段", FrontSectionChoice);
    putText(rs, "交界档", JunctionSite);
    // The record has a fixed set of ten reel fields, which caps the loop whatever the count is.
    const int N = std::min(ReelCount, rl::MaxReels);
    for (int i = 1; i <= N; ++i) {
        putText(rs, QStringLiteral("盘号%1").arg(i), i < reelGrid_->cols() ? reelGrid_->text(1, i) : QString());
        putText(rs, QStringLiteral("盘%1线长度(m)").arg(i), i < reelGrid_->cols() ? reelGrid_->text(2, i) : QString());
    }
    // The unused fields are set to null, so that overwriting a record made with more reels leaves
    // none of the old ones behind.
    for (int i = std::max(N, 0) + 1; i <= rl::MaxReels; ++i) {
        putNull(rs, QStringLiteral("盘号%1").arg(i));
        putNull(rs, QStringLiteral("盘%1线长度(m)").arg(i));
    }
    putText(rs, "交界档档距(m)", junctionSpan_->text());
    putText(rs, "交界档高差(m)", junctionHeight_->text());
    putText(rs, "前段余线长度 B1(m)", frontLeftover_->text());
    putText(rs, "前段牵张机与相邻塔水平距 l-1(m)", frontSpan_->text());
    putText(rs, "前段牵张机与相邻塔滑车高差 h-1(m)", frontHeight_->text());
    putText(rs, "前段紧线张力(N/根)", frontTension_->text());
    putText(rs, "张力机与相邻塔水平距 lo(m)", startSpan_->text());
    putText(rs, "张力机与相邻塔滑车高差 ho(m)", startHeight_->text());
    putText(rs, "放线张力(N/根)", payOut_->text());
    putText(rs, "牵引机与相邻塔水平距 ln+1(m)", endSpan_->text());
    putText(rs, "牵引机与相邻塔滑车高差 hn+1(m)", endHeight_->text());
    putText(rs, "本段紧线张力(N/根)", tightening_->text());
    putText(rs, "多牵引长度 L多(m)", extraPull_->text());
    putText(rs, "张力机预留线长 C(m)", c_->text());
    putText(rs, "每盘线线头切除长 L切(m)", cut_->text());
    putText(rs, "本段余线长度(m)", remaining_->text());
    // The reel numbers of the ticked order, as they entered the tension machine.
    const std::vector<int> order = row ? rl::OrderIndices(s8(row->text(0))) : std::vector<int>{};
    // With reels A, B and C and the order " 3 1 2" the first three fields receive C, A and B, and
    // the other seven become null.
    for (int k = 1; k <= rl::MaxReels; ++k) {
        const QString field = QStringLiteral("进张力机第%1盘盘号").arg(k);
        // 0 stands for "no reel at this place"; slot 0 of the number list is unused, so it cannot
        // be mistaken for a real one.
        const int index = k <= static_cast<int>(order.size()) ? order[static_cast<std::size_t>(k - 1)] : 0;
        if (index >= 1 && index < static_cast<int>(layout_->reelNumbers.size()))
            putText(rs, field, q(layout_->reelNumbers[static_cast<std::size_t>(index)]));
        else
            putNull(rs, field);
    }
    if (row) {
        putText(rs, "线盘余线长(m)", row->text(1));
        putText(rs, "交界档接头位置", row->text(2));
    } else {
        putNull(rs, "线盘余线长(m)");
        putNull(rs, "交界档接头位置");
    }
}

void ReelLayoutWindow::saveMore(db::Database& database, std::int32_t sequenceNo) {
    QTreeWidgetItem* row = tickedRows().value(0);
    // Throwing makes the save fail; going on would store a copy of the span rows without the
    // joints of a chosen order.
    if (!row) throw std::runtime_error("no reel order ticked");
    {
        // The joints of each span into its row of the work table; the last row keeps its own.
        auto rs = database.openRecordset(kWorkTable);
        rs->moveFirst();
        // The three columns for order, leftover and first stretch are not spans between towers:
        // five towers give seven columns and so four spans.
        const int spans = list_->columnCount() - 3;
        for (int k = 1; k <= spans && !rs->eof(); ++k) {
            rs->edit();
            // Row k takes list column 2 + k, which holds the joints between tower k and the next
            // one. This again relies on the table giving its rows in the order in which they were
            // calculated.
            rs->setValue("接头位置", db::Value(s8(row->text(2 + k))));
            rs->update();
            rs->moveNext();
        }
    }
    // The record's copy of the work table; a failure of either step fails the save.
    const std::string attached = common::AttachedTableName(kKey, kWorkTable, sequenceNo);
    // Must follow the loop above, so that the record's copy already contains the joints.
    common::CreateTableLike(database, kWorkTable, attached);
    common::CopyTableRows(database, kWorkTable, attached);
}

// ---- opening and closing ----------------------------------------------------------------------------

void ReelLayoutWindow::setDefaults() {
    // Choosing an option or a count runs its handler, so these calls also set the matching
    // members, the grid's columns and the visible inputs.
    tryStep([&] { front_->choose(1); });
    tryStep([&] { junction_->choose(1); });
    tryStep([&] { reels_->choose("10"); });
    picture1_->show();
}

void ReelLayoutWindow::prefill(db::Recordset& rs) {
    tryStep([&] {
        const long sequenceNo = static_cast<long>(reel_layout::NumberOf(s8(fieldText(rs, "序号"))).value);
        const std::string attached = common::AttachedTableName(kKey, kWorkTable, sequenceNo);
        // Without a name there is no copy to read, and the work table stays as it is.
        if (attached.empty()) return;
        // Adds the saved rows to the work table, which setupOwn emptied before; the grid shows
        // them once showEvent refreshes it.
        common::CopyTableRows(*state_.DocumentDatabase, attached, kWorkTable);
    });
    tryStep([&] { wire_->choose(fieldText(rs, "张紧对象")); });
    // Must come before the reel cells are filled: the handler sets ReelCount and the number of
    // columns, and the loop below runs only that far.
    tryStep([&] { reels_->choose(fieldText(rs, "线盘个数")); });
    tryStep([&] {
        const QString v = fieldText(rs, "是否考虑前紧线段");
        // An empty or unknown text matches neither test and leaves the current choice standing.
        if (v == kFront) front_->choose(1);
        if (v == kNoFront) front_->choose(2);
    });
    tryStep([&] {
        const QString v = fieldText(rs, "交界档");
        // Must follow the front section choice, because choosing "否" there sets the tension site
        // and would overwrite the saved one.
        if (v == kTensionSite) junction_->choose(1);
        if (v == kPullingSite) junction_->choose(2);
    });
    for (int i = 1; i <= ReelCount && i < reelGrid_->cols(); ++i) {
        tryStep([&] { editor_->putAsLeft(1, i, fieldText(rs, QStringLiteral("盘号%1").arg(i))); });
        tryStep([&] { editor_->putAsLeft(2, i, fieldText(rs, QStringLiteral("盘%1线长度(m)").arg(i))); });
    }
    const std::pair<InputBox*, const char*> boxes[] = {
        {junctionSpan_, "交界档档距(m)"},
        {junctionHeight_, "交界档高差(m)"},
        {frontLeftover_, "前段余线长度 B1(m)"},
        {frontSpan_, "前段牵张机与相邻塔水平距 l-1(m)"},
        {frontHeight_, "前段牵张机与相邻塔滑车高差 h-1(m)"},
        {frontTension_, "前段紧线张力(N/根)"},
        {startSpan_, "张力机与相邻塔水平距 lo(m)"},
        {startHeight_, "张力机与相邻塔滑车高差 ho(m)"},
        {payOut_, "放线张力(N/根)"},
        {endSpan_, "牵引机与相邻塔水平距 ln+1(m)"},
        {endHeight_, "牵引机与相邻塔滑车高差 hn+1(m)"},
        {tightening_, "本段紧线张力(N/根)"},
        {extraPull_, "多牵引长度 L多(m)"},
        {c_, "张力机预留线长 C(m)"},
        {cut_, "每盘线线头切除长 L切(m)"},
    };
    // The boxes come last, since choosing "否" above empties several of them and would wipe values
    // filled in earlier.
    for (const auto& [box, field] : boxes) tryStep([&] { box->setText(fieldText(rs, field)); });
}

void ReelLayoutWindow::unloadOwn() {
    // The work table serves as scratch space for this window only, so its rows are removed once
    // they are either saved with a record or given up.
    emptyWorkTable();
    if (CommonDataRecordset) tryStep([&] { CommonDataRecordset->close(); });
    CommonDataRecordset.reset();
}

// ---- the import -----------------------------------------------------------------------------------

void ReelLayoutWindow::Cmd_导入_Click() {
    try {
        const std::vector<SpanRunRow> run = ShowSpanTableAndReadRun(this, state_, main_);
        // No rows were taken over, so the table and the results stay untouched.
        if (run.empty()) return;
        // The calculation holds 100 rows: a longer run is refused before anything is deleted.
        if (run.size() > static_cast<std::size_t>(rl::MaxSpanRows)) {
            showMessage(this, QStringLiteral(" 杆号数不能大于%1! ").arg(rl::MaxSpanRows), "导入档距表", Style::Information);
            return;
        }
        common::EmptyWorkTable(*state_.DocumentDatabase, kWorkTable);
        auto rs = state_.DocumentDatabase->openRecordset(kWorkTable);
        for (const SpanRunRow& row : run) {
            rs->addNew();
            rs->setValue("杆号", row.towerNo);
            rs->setValue("档距(m)", row.span);
            rs->setValue("悬挂点高差(m)", row.heightDiff);
            rs->update();
        }
        // Releases the recordset before the grid reads the table again.
        rs.reset();
        // The results belong to the replaced rows and must go, even if the new run happens to be
        // the same.
        Clear();
        refreshSpanGrid();
    } catch (...) {
        // What was deleted or copied before the fault stays.
        showMessage(this, " 数据有误,无法打开导入窗口。 ", QString(), Style::Plain);
        Clear();
        refreshSpanGrid();
    }
}

void registerReelLayoutWindow() { registerCalcWindow("FormJ3", calcWindowFactory<ReelLayoutWindow>()); }

}  // namespace kesta::calc::j
