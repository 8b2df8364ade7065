/*
 * Drives the two-page stringing dialog: it turns grid text and input boxes into calls of the
 * tension_stringing functions and shows what they return. Page 1 reads grid rows 0 to 10 into
 * run_, and its calculation fills stepOne_; page 2 works on that same run_ and keeps its results
 * in forces_, pressures_ and blocks_. A change of input clears the results that depend on it, and
 * saving is enabled again only once the page-2 calculation has run to its end. The save then
 * writes all the results into grid rows 11 to 19 and stores the whole matrix in a table attached
 * to the record, from which prefill loads it again. Code that fills many cells sets editor_->armed
 * to false first and to true afterwards.
 */
#include "calc/j/tension_stringing_window.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QScopeGuard>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyle>
#include <stdexcept>

#include "calc/framework/list_columns.h"
#include "calc/framework/span_run_import.h"
#include "calc/j/j_windows.h"
#include "document/table_copy.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/hourglass.h"
#include "session/app_state.h"
#include "session/main_window_link.h"

namespace kesta::calc::j {

namespace ts = tension_stringing;

namespace {

const QColor Blue(0, 0, 255);
const QColor Red(255, 0, 0);
const QColor Black(0, 0, 0);
// The span grid's width at the design size, in twips.
constexpr int GridWidth = 11040;

// Code 0 and unknown codes give an invalid QColor, so the callers test for a code other than 0
// before they set a foreground; uncoloured cells thus keep the palette's text colour.
QColor listColour(int colour) { return colour == 1 ? Blue : colour == 2 ? Red : QColor(); }

// Names the work table of the save and is also part of the attached table's name. prefill and
// saveMore must build that name from the same value, or a saved matrix is not found when its
// record is loaded.
const char* const WorkTable = "展放档距";

// Runs a handler when the watched box loses the focus.
class FocusOutFilter : public QObject {
public:
    FocusOutFilter(QObject* parent, std::function<void()> handler) : QObject(parent), handler_(std::move(handler)) {}
    // The handler runs before the box itself sees the event. Returning false passes the event on,
    // so the box still does its own work on losing the focus.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusOut) handler_();
        return false;
    }

private:
    std::function<void()> handler_;
};

}  // namespace

// ---- the cell editor ------------------------------------------------------------------------------

// The matrix rows take any length of text.
SpanMatrixEditor::SpanMatrixEditor(ui::FlexGrid* grid) : ui::GridCellEditor(grid, 32767) {
    setObjectName("Text表");
    setFollowRowHeight(true);
}

// The row decides the format, since rows with names or signs are only trimmed while the others are
// written as magnitudes. prefill sends stored cells through the same function, so loaded and typed
// cells read alike.
QString SpanMatrixEditor::writtenText(int row, const QString& text) const { return q(ts::NormaliseCell(row, s8(text))); }

// While the editor is open, an arrow key that can move to another cell is used up here and changes
// no result. Any other key, and an arrow at the edge of the grid, goes on to onKey and then to the
// line edit.
void SpanMatrixEditor::keyPressEvent(QKeyEvent* event) {
    if (open_) {
        const int r = editRow_;
        const int c = editCol_;
        switch (event->key()) {
        case Qt::Key_Right:
            if (c + 1 < grid_->cols()) return moveTo(r, c + 1);
            break;
        // Column 0 holds the row captions, so the editor stops at column 1. Up stops at row 1 in
        // the same way, below the row of tower indexes.
        case Qt::Key_Left:
            if (c > 1) return moveTo(r, c - 1);
            break;
        case Qt::Key_Down:
            // Two limits hold: lastRow is the last row typed into in the chosen mode (10, or 5
            // with a set tension), and the grid's own row count bounds it in turn. The result rows
            // from 11 on are therefore not reached with this key.
            if (r < lastRow && r + 1 < grid_->rows()) return moveTo(r + 1, c);
            break;
        case Qt::Key_Up:
            if (r > 1) return moveTo(r - 1, c);
            break;
        default: break;
        }
    }
    if (onKey) onKey();
    QLineEdit::keyPressEvent(event);
}

void SpanMatrixEditor::inputMethodEvent(QInputMethodEvent* event) {
    // Text composed with an input method, such as Chinese characters, arrives here and not as key
    // presses, so the results are cleared here as well. While the text is still being composed the
    // commit string is empty and nothing is cleared.
    if (!event->commitString().isEmpty() && onKey) onKey();
    QLineEdit::inputMethodEvent(event);
}

void SpanMatrixEditor::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (onFocus) onFocus(editRow_);
}

void SpanMatrixEditor::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Opening a context menu or switching to another window is not the end of editing: the editor
    // stays open with its text, and the highlighted symbol stays too. Other reasons write the cell
    // back before onBlur runs.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason) return;
    writeBackAndClose();
    if (onBlur) onBlur();
}

bool SpanMatrixEditor::focusNextPrevChild(bool next) {
    // Tab leaves the grid: to what follows it (or precedes it), not back into the grid.
    writeBackAndClose();
    QWidget* w = grid_;
    // The focus chain is a ring, so arriving at the grid again means that no other widget could
    // take the focus. The count of 1000 bounds the walk in case the grid is never met; both ways
    // out fall back to the line edit's own Tab handling.
    for (int guard = 0; guard < 1000; ++guard) {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == grid_) break;
        // The visibility test also passes over the widgets of the page that is hidden at the
        // moment, which stand in the same chain. The editor itself is left out because it would
        // only take the focus back.
        if (w != this && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return QLineEdit::focusNextPrevChild(next);
}

// ---- the sketch -----------------------------------------------------------------------------------

StringingSketch::StringingSketch(QWidget* parent) : QWidget(parent) { setObjectName("Picture图"); }

void StringingSketch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Most positions below are shares of this rectangle, so the drawing follows the size of the
    // widget; tower widths and arrow heads are fixed numbers of pixels.
    const QRectF r = drawSketchFrame(p, *this);
    const QColor ink = palette().color(QPalette::WindowText);
    const double w = r.width(), h = r.height();
    // Left tower lower, right tower higher: the span l with the height difference h.
    const double groundL = r.top() + h * 0.86, groundR = r.top() + h * 0.80;
    const QPointF left(r.left() + w * 0.12, r.top() + h * 0.40);
    const QPointF right(r.left() + w * 0.72, r.top() + h * 0.22);
    // top is the suspension point: the crossarm is drawn through it and the peak stands 6 pixels
    // above. The wire and the chord start and end at these same points.
    auto tower = [&](QPointF top, double ground) {
        QPainterPath t;
        t.moveTo(top.x() - 9, ground);
        t.lineTo(top.x() - 2, top.y() - 6);
        t.lineTo(top.x() + 2, top.y() - 6);
        t.lineTo(top.x() + 9, ground);
        p.drawPath(t);
        p.drawLine(QPointF(top.x() - 11, top.y()), QPointF(top.x() + 11, top.y()));
    };
    p.setPen(QPen(ink, 1.4));
    tower(left, groundL);
    tower(right, groundR);
    p.setPen(QPen(palette().color(QPalette::Dark), 1));
    p.drawLine(QPointF(r.left() + 4, groundL), QPointF(r.left() + w * 0.55, groundL + 4));
    p.drawLine(QPointF(r.left() + w * 0.55, groundL + 4), QPointF(r.right() - 4, groundR));
    // The conductor and its chord.
    p.setPen(QPen(ink, 1.3));
    QPainterPath wire;
    wire.moveTo(left);
    // The control point lies 0.22 h below the middle of the chord. A quadratic curve passes
    // halfway between the two at its middle, so the drawn sag is 0.11 h, the length given to the f
    // arrow further down. With h = 200 the control point is 44 pixels below the chord and the wire
    // 22. Both factors must change together.
    const QPointF mid((left.x() + right.x()) / 2, (left.y() + right.y()) / 2 + h * 0.22);
    wire.quadTo(mid, right);
    p.drawPath(wire);
    p.setPen(QPen(ink, 1, Qt::DashLine));
    p.drawLine(left, right);
    // The obstacle under the span, nearer the right tower.
    const double ox = r.left() + w * 0.55;
    const double otop = r.top() + h * 0.62;
    p.setPen(QPen(ink, 1));
    p.setBrush(palette().color(QPalette::Midlight));
    // The ground line reaches groundL + 4 exactly at ox, so a box ending at groundL + 3 appears to
    // stand on it.
    p.drawRect(QRectF(ox - 14, otop, 28, groundL + 3 - otop));
    p.setBrush(Qt::NoBrush);
    // Dimensions: l below, h at the right, n from the obstacle to the right tower, N from the
    // obstacle's top to the right suspension point, y the clearance, f the mid-span sag.
    p.setPen(QPen(ink, 1, Qt::DotLine));
    p.drawLine(QPointF(left.x(), left.y()), QPointF(right.x() + 14, left.y()));
    p.drawLine(QPointF(ox, otop), QPointF(right.x() + 28, otop));
    p.drawLine(QPointF(right.x(), right.y()), QPointF(right.x() + 28, right.y()));
    p.setPen(QPen(ink, 1));
    auto arrowV = [&](double x, double y1, double y2) {
        p.drawLine(QPointF(x, y1), QPointF(x, y2));
        p.drawLine(QPointF(x, y1), QPointF(x - 3, y1 + 5));
        p.drawLine(QPointF(x, y1), QPointF(x + 3, y1 + 5));
        p.drawLine(QPointF(x, y2), QPointF(x - 3, y2 - 5));
        p.drawLine(QPointF(x, y2), QPointF(x + 3, y2 - 5));
    };
    auto arrowH = [&](double x1, double x2, double y) {
        p.drawLine(QPointF(x1, y), QPointF(x2, y));
        p.drawLine(QPointF(x1, y), QPointF(x1 + 5, y - 3));
        p.drawLine(QPointF(x1, y), QPointF(x1 + 5, y + 3));
        p.drawLine(QPointF(x2, y), QPointF(x2 - 5, y - 3));
        p.drawLine(QPointF(x2, y), QPointF(x2 - 5, y + 3));
    };
    const double dimY = r.top() + h * 0.93;
    arrowH(left.x(), right.x(), dimY);                      // l
    arrowV(right.x() + 10, right.y(), left.y());            // h
    arrowH(ox, right.x(), otop - 8);                        // n
    arrowV(right.x() + 24, right.y(), otop);                // N
    // The wire above the obstacle (the curve's control point lies midway, so x is linear in t).
    const double t = (ox - left.x()) / (right.x() - left.x());
    // The curve formula gives the height of the wire over the obstacle, so that the y arrow starts
    // at the drawn wire. With ox at 0.55 w between towers at 0.12 w and 0.72 w, t is about 0.717;
    // the heights 0.40 h, 0.53 h and 0.22 h then give about 0.36 h, well above the obstacle's top
    // at 0.62 h.
    const double wireAtObstacle = (1 - t) * (1 - t) * left.y() + 2 * t * (1 - t) * mid.y() + t * t * right.y();
    arrowV(ox - 18, wireAtObstacle + 2, otop);              // y
    arrowV(mid.x() - 10, (left.y() + right.y()) / 2, (left.y() + right.y()) / 2 + h * 0.11);  // f
    // The pulling direction.
    p.drawLine(QPointF(r.left() + w * 0.30, r.top() + 14), QPointF(r.left() + w * 0.55, r.top() + 14));
    p.drawLine(QPointF(r.left() + w * 0.55, r.top() + 14), QPointF(r.left() + w * 0.55 - 6, r.top() + 10));
    p.drawLine(QPointF(r.left() + w * 0.55, r.top() + 14), QPointF(r.left() + w * 0.55 - 6, r.top() + 18));
}

// ---- the splitter ---------------------------------------------------------------------------------

SplitterBar::SplitterBar(QWidget* parent) : QWidget(parent) {
    setObjectName("Picture3");
    setToolTip("按下左键可上下调整表格宽度");
    setCursor(Qt::SizeVerCursor);
    // A plain child widget does not paint its palette's window colour by itself; without this the
    // darker bar during a drag would not show.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, qApp->palette().color(QPalette::Button));
    setPalette(p);
}

void SplitterBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    QPalette p = palette();
    p.setColor(QPalette::Window, qApp->palette().color(QPalette::Dark));  // button shadow
    setPalette(p);
    dragging_ = true;
    grabY_ = static_cast<int>(event->position().y());
}

void SplitterBar::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) return;
    // The position is relative to the bar, and the callback moves the bar, so dy is the step still
    // to be made and not the whole way since the press. Grabbed at 1 and dragged to 6, dy is 5;
    // after the bar has moved by 5 the pointer reads 1 again and dy is 0. Where the callback
    // refuses a step, dy keeps growing until one is allowed.
    const int dy = static_cast<int>(event->position().y()) - grabY_;
    if (dy != 0 && dragged) dragged(dy);
}

void SplitterBar::mouseReleaseEvent(QMouseEvent*) {
    // A release without a drag, such as that of the right button, must not resize the lists. They
    // take their new heights only here, through released; during the drag only the bar moves.
    if (!dragging_) return;
    QPalette p = palette();
    p.setColor(QPalette::Window, qApp->palette().color(QPalette::Button));  // button face
    setPalette(p);
    dragging_ = false;
    if (released) released();
}

// ---- the window -----------------------------------------------------------------------------------

TensionStringingWindow::TensionStringingWindow(AppState& state, MainWindowLink& main)
    : CalcWindow(state, main, [] {
          // The base class needs the specification before this constructor's body runs, so a
          // lambda called on the spot builds it inside the initialiser. The controls are made
          // later, in setupOwn.
          WindowSpec s;
          s.name = "FormJ1";
          s.designCaption = "张力放线计算";
          s.helpContextId = HelpContextId;
          s.widthTwips = 14100;
          s.hasTrace = true;
          s.runtimeErrorText = "数据有误,无法继续!";
          return s;
      }()) {}

void TensionStringingWindow::placeOn(QWidget* page, QWidget* w, int left, int top, int width, int height) {
    w->setParent(page);
    place(w, left, top, width, height);
    // Qt hides a widget when its parent changes, so it has to be shown again after the move to the
    // page.
    w->show();
}

void TensionStringingWindow::setupOwn() {
    calculateButton()->hide();  // the two steps have buttons of their own
    page1_ = new QWidget(this);
    page1_->setObjectName("Picture1");
    page2_ = new QWidget(this);
    page2_->setObjectName("Picture2");
    addPage(page1_);
    addPage(page2_);
    // Both pages take the same rectangle, and so do the next and back buttons below. Whichever
    // code shows one of a pair must hide the other, as the two navigation handlers do.
    place(page1_, 90, 90, 11280, 6270);
    place(page2_, 90, 90, 11280, 6270);
    buildPageOne();
    buildPageTwo();

    next_ = new QPushButton("下一步 >>", this);
    next_->setObjectName("Cmd下一步");
    back_ = new QPushButton("<< 上一步", this);
    back_->setObjectName("Cmd上一步");
    place(next_, 9570, 6540, 1800, 450);
    place(back_, 9570, 6540, 1800, 450);
    connectButton(next_, [this] { Cmd下一步_Click(); });
    connectButton(back_, [this] { Cmd上一步_Click(); });
    addTabStop(next_);
    addTabStop(back_);
    placeCommands(11550, 150);

    // Loading: page 1 shown, the grid laid out and armed.
    page1_->show();
    page2_->hide();
    next_->show();
    back_->hide();
    clearance_->setCurrentIndex(0);
    // Comes last because it needs the grid and the cell editor that buildPageOne has created.
    layoutGrid();
}

void TensionStringingWindow::buildPageOne() {
    QWidget* p = page1_;
    QStringList counts;
    for (int i = 1; i <= ts::MaxTowers; ++i) counts << QString::number(i);
    placeOn(p, addLabel("张力机和牵引机之间杆塔数:"), 120, 165, 2500, 300);
    towerCount_ = addChoiceList("Combo_杆数", counts, [this] { Combo_杆数_Click(); });
    placeOn(p, towerCount_, 2620, 120, 900, 330);
    placeOn(p, addLabel("展放对象(被牵线绳):"), 3900, 165, 2000, 300);
    object_ = addChoiceList("Combo对象", {"地线", "牵引绳", "左导线", "中导线", "右导线"});
    placeOn(p, object_, 5900, 120, 1400, 330);

    placeOn(p, addLabel("张力整定因素:"), 120, 585, 1400, 300);
    factor_ = addOptions("Option_张力因素", {"地物障碍", "自定张力"}, [this](int i) { Option_张力因素_Click(i); });
    // The first option stands for the whole phrase \"地物障碍或中点控制弛度\"; the two labels placed between
    // the buttons complete its caption. Option numbers start at 1, which is what Option_张力因素_Click
    // tests.
    placeOn(p, factor_->button(1), 1520, 540, 1300, 330);
    placeOn(p, addLabel("或"), 2820, 585, 300, 300);
    placeOn(p, addLabel("中点控制弛度"), 3120, 585, 1400, 300);
    placeOn(p, factor_->button(2), 4800, 540, 1400, 330);

    placeOn(p, addLabel("被牵线绳自重(N/m):"), 120, 1005, 1900, 300);
    ropeWeight_ = addInput("Text_线重", 0);
    placeOn(p, ropeWeight_, 2020, 960, 1100, 330);
    import_ = new QPushButton("导入档距高差...", p);
    import_->setObjectName("Cmd_导入");
    connectButton(import_, [this] { Cmd_导入_Click(); });
    addTabStop(import_);
    place(import_, 3900, 930, 2200, 390);

    exitCoefLabel_ = addLabel("算出口张力时滑轮对被牵线绳阻力系数:", "Label_导线阻力系数低");
    placeOn(p, exitCoefLabel_, 120, 1425, 3500, 300);
    exitCoef_ = addInput("Text_导线阻力系数低", 0);
    placeOn(p, exitCoef_, 3620, 1380, 800, 330);
    placeOn(p, addLabel("算牵引机力时滑轮对被牵线绳阻力系数:"), 4560, 1425, 3500, 300);
    pullCoef_ = addInput("Text_导线阻力系数高", 0);
    placeOn(p, pullCoef_, 8060, 1380, 800, 330);

    clearance_ = addChoiceList("Combo净空距离参考",
                               {"净空距推荐值", "非行人道路或荒野的地面  3m", "行人及少量车辆的路面    5m",
                                "越线架顶或树木顶        1m", "通航河流的水面          10m"});
    clearance_->onClick = {};  // a reference only: choosing changes nothing
    placeOn(p, clearance_, 120, 1800, 3500, 330);
    step1_ = new QPushButton("计算张力机出口张力", p);
    step1_->setObjectName("Cmd计算1");
    connectButton(step1_, [this] { Cmd计算1_Click(); });
    addTabStop(step1_);
    place(step1_, 4560, 1770, 2600, 390);

    grid_ = new ui::FlexGrid(p);
    grid_->setObjectName("MSFlexGrid1");
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid_->setFrameShape(QFrame::NoFrame);
    place(grid_, 120, 2280, GridWidth, 2775);
    grid_->show();
    addTabStop(grid_);
    editor_ = new SpanMatrixEditor(grid_);
    // The grid is the source of run_, so typing in it makes the results of both pages stale: Clear
    // deals with step 1 and ClearPullResults with page 2, which also disables saving.
    editor_->onKey = [this] {
        Clear();
        ClearPullResults();
    };
    editor_->onFocus = [this](int row) { setSymbolRow(row); };
    editor_->onBlur = [this] { setSymbolRow(0); };

    sketch_ = new StringingSketch(p);
    place(sketch_, 9000, 60, 2160, 2160);
    struct Symbol {
        const char* name;
        const char* text;
        double x, y;  // share of the sketch
    } symbols[] = {{"Label_L", "l", 0.30, 0.83}, {"Label_h", "h", 0.80, 0.25}, {"Label_n1", "n", 0.60, 0.46},
                   {"Label_N", "N", 0.89, 0.40}, {"Label_y", "y", 0.44, 0.50}, {"Label_f", "f", 0.27, 0.36}};
    // The label positions are computed once from the size of the sketch, which therefore has to be
    // placed before this loop. setSymbolRow finds the labels by the object names in the table, so
    // the names must agree in both places.
    for (const Symbol& s : symbols) {
        auto* l = new QLabel(s.text, sketch_);
        l->setObjectName(s.name);
        QFont f = l->font();
        f.setItalic(true);
        l->setFont(f);
        setTextColour(l, Black);
        l->setGeometry(static_cast<int>(sketch_->width() * s.x), static_cast<int>(sketch_->height() * s.y), 12, 16);
        symbols_ << l;
    }
    auto* direction = new QLabel("牵引方向", sketch_);
    direction->setObjectName("Label牵引方向");
    direction->setGeometry(static_cast<int>(sketch_->width() * 0.58), 2, 60, 18);

    lists_[0] = new QTreeWidget(p);
    lists_[0]->setObjectName("List1");
    place(lists_[0], 120, 5340, 8000, 900);
    placeOn(p, controlSpanCaption_ = addLabel("控制档:", "Label控制档"), 8300, 5385, 800, 300);
    controlSpan_ = addResultLabel("Label_控制档");
    placeOn(p, controlSpan_, 9100, 5385, 2100, 300);
}

void TensionStringingWindow::buildPageTwo() {
    QWidget* p = page2_;
    placeOn(p, addLabel("张力机实际整定张力(N/根):"), 120, 165, 2500, 300);
    setTension_ = addInput("Text整定张力", 0);
    placeOn(p, setTension_, 2620, 120, 1200, 330);
    placeOn(p, addLabel("被牵线绳根数:"), 4100, 165, 1300, 300);
    ropeCount_ = addChoiceList("Combo导线根数", {"1", "2", "3", "4", "5", "6"});
    // The number of ropes enters only the second step, so a change discards the page-2 results and
    // leaves those of step 1 valid. The three input boxes of this page are wired the same way
    // further down.
    ropeCount_->onClick = [this] { ClearPullResults(); };
    placeOn(p, ropeCount_, 5400, 120, 800, 330);
    placeOn(p, addLabel("牵引力安全系数:"), 6500, 165, 1500, 300);
    safety_ = new QComboBox(p);
    safety_->setObjectName("Combo牵引安全系数");
    safety_->setEditable(true);
    safety_->setInsertPolicy(QComboBox::NoInsert);
    safety_->addItems({"1.1", "1.2"});
    safety_->setCurrentIndex(-1);
    safety_->setEditText("");
    // The factor enters only the overload value, so a change recomputes that one label from the
    // force already shown; the lists stay and saving stays enabled.
    connect(safety_, &QComboBox::editTextChanged, this, [this] { recomputeOverload(); });
    connect(safety_, qOverload<int>(&QComboBox::activated), this, [this] { recomputeOverload(); });
    // Leaving the box rewrites its text as a magnitude (which recomputes the value again).
    safety_->lineEdit()->installEventFilter(new FocusOutFilter(safety_, [this] {
        const QString normal = q(common::FormatMagnitude(s8(safety_->currentText())));
        // The text is set only when it differs, so leaving the box with a text already in normal
        // form does not set off another recomputation.
        if (normal != safety_->currentText()) safety_->setEditText(normal);
    }));
    addTabStop(safety_);
    place(safety_, 8000, 120, 900, 330);

    placeOn(p, addLabel("牵引用绳单位长度自重(N/m):"), 120, 585, 2500, 300);
    pullingRopeWeight_ = addInput("Text钢丝绳自重", 0);
    placeOn(p, pullingRopeWeight_, 2620, 540, 1200, 330);
    placeOn(p, addLabel("滑轮对牵引用绳阻力系数:"), 4100, 585, 2300, 300);
    ropeCoef_ = addInput("Text_钢丝阻力系数", 0);
    placeOn(p, ropeCoef_, 6400, 540, 800, 330);
    for (InputBox* b : {setTension_, pullingRopeWeight_, ropeCoef_}) b->onChange = [this] { ClearPullResults(); };

    step2_ = new QPushButton("进行计算", p);
    step2_->setObjectName("Cmd_计算2");
    connectButton(step2_, [this] { Cmd_计算2_Click(); });
    addTabStop(step2_);
    place(step2_, 9300, 120, 1800, 750);

    placeOn(p, largestCaption_ = addLabel("张力机出口张力最大计算值(N/根):", "Label_最大张力"), 120, 1005, 3100, 300);
    largest_ = addResultLabel("Label最大张力");
    placeOn(p, largest_, 3220, 1005, 1300, 300);
    placeOn(p, addLabel("其中最大牵引力(N):"), 4800, 1005, 1900, 300);
    pullerForce_ = addLabel("", "Label_牵引力");
    placeOn(p, pullerForce_, 6700, 1005, 1300, 300);
    placeOn(p, addLabel("牵引机过载保安值(N):"), 120, 1365, 2500, 300);
    overload_ = addLabel("", "Label_牵引机过载保安值");
    placeOn(p, overload_, 2620, 1365, 1300, 300);
    placeOn(p, addLabel("被牵线绳长度(m):"), 4800, 1365, 1900, 300);
    ropeLength_ = addLabel("", "Label_线长");
    placeOn(p, ropeLength_, 6700, 1365, 1300, 300);

    // lists_[0] belongs to page 1 and was made there as List1; index i carries the name List(i +
    // 1), so these are List2 to List4.
    for (int i = 1; i < 4; ++i) {
        lists_[i] = new QTreeWidget(p);
        lists_[i]->setObjectName(QStringLiteral("List%1").arg(i + 1));
    }
    place(lists_[1], 60, 1740, 11145, 720);
    place(lists_[2], 60, 2535, 11145, 1710);
    splitter_ = new SplitterBar(p);
    place(splitter_, 0, 4245, 11100, 30);
    place(lists_[3], 60, 4275, 11145, 1950);
    // The bar and the two lists are moved in the terms of the design, so that a larger window
    // keeps giving them their room.
    splitter_->dragged = [this](int dy) {
        // Works in twips on the design geometry. Moving down must leave the lower list at least
        // 450 twips, so t may reach 6810 - 615 - 450 = 5745, and must also keep 2000 twips from
        // the window's bottom. Moving up must leave the upper list more than 450; with its top at
        // 2535, t has to stay above 2985. dy is never 0 here, so t differs from current.
        QRect bar = designGeometry(splitter_);
        const int t = (bar.y() + dy) * TwipsPerPixel;
        const int current = bar.y() * TwipsPerPixel;
        const bool allowed = t > current ? t < height() * TwipsPerPixel - 2000 && 6810 - 615 - t >= 450
                                         : t > designGeometry(lists_[2]).y() * TwipsPerPixel + 450;
        if (!allowed) return;
        bar.moveTop(bar.y() + dy);
        setDesignGeometry(splitter_, bar);
    };
    splitter_->released = [this] {
        // The upper list is stretched down to the bar, while the lower list starts 30 twips below
        // the bar's top and keeps its bottom edge. With the bar at 4245 the upper height is 4245 -
        // 2535 = 1710, the lower top 4275 and its height 6810 - 4245 - 615 = 1950, the values set
        // at the start. The bottom edge stays at 6225 wherever the bar goes.
        const int top = designGeometry(splitter_).y() * TwipsPerPixel;
        QRect upper = designGeometry(lists_[2]);
        upper.setHeight(px(top - upper.y() * TwipsPerPixel));
        setDesignGeometry(lists_[2], upper);
        const QRect lower = designGeometry(lists_[3]);
        setDesignGeometry(lists_[3], QRect(lower.x(), px(top + 30), lower.width(), px(6810 - top - 615)));
    };
    // Covers the list of page 1 as well, so buildPageOne has to run before this. With the last
    // section not stretched, and a minimum section size of 1, the columns can keep the widths that
    // fillList passes on.
    for (QTreeWidget* l : lists_) {
        l->setRootIsDecorated(false);
        l->setSelectionMode(QAbstractItemView::NoSelection);
        l->setFocusPolicy(Qt::NoFocus);
        l->setColumnCount(0);
        l->header()->setStretchLastSection(false);
        l->header()->setMinimumSectionSize(1);
        l->header()->setSectionsMovable(false);
        l->show();
    }
}

void TensionStringingWindow::layoutGrid() {
    editor_->armed = false;
    grid_->setRows(ts::GridRows);
    grid_->setCols(std::max(grid_->cols(), 2));
    grid_->setColWidthTwips(0, 2850);
    // Row 0 a little lower than the others, so that rows 0 to 10 fill the grid's height.
    grid_->setRowHeightTwips(0, 225);
    for (int r = 1; r < ts::GridRows; ++r) grid_->setRowHeightTwips(r, 255);
    // Only the rows for input get their captions here. Rows 11 to 19 stay blank until a save or a
    // loaded record fills them.
    for (int r = 0; r <= 10; ++r) {
        grid_->setText(r, 0, q(ts::SpanGridCaption(r)));
        const int colour = ts::SpanGridCaptionColour(r);
        if (colour != 0) grid_->item(r, 0)->setForeground(listColour(colour));
    }
    // Widening may change column 0, so the width of the grid is fitted afterwards.
    grid_->widenToTexts(0);
    fitGridWidth();
    grid_->setCurrentCell(1, 1);
    editor_->armed = true;
}

void TensionStringingWindow::setDefaults() {
    safety_->setEditText("1.1");
    factor_->choose(1);
    exitCoef_->setText("1.01");
    pullCoef_->setText("1.01");
    ropeCoef_->setText("1.01");
}

void TensionStringingWindow::prefill(db::Recordset& rs) {
    tryStep([&] {
        // The tower count comes first because choosing it lays out the columns, and the matrix
        // further down is loaded only into columns that exist. A stored count that the list does
        // not offer ends this step.
        if (!towerCount_->choose(fieldText(rs, "张力机和牵引机之间杆塔数"))) throw std::runtime_error("count");
    });
    tryStep([&] {
        const QString factor = fieldText(rs, "张力整定因素");
        if (factor == ts::ObstacleOrSag) factor_->choose(1);
        if (factor == ts::OwnTension) factor_->choose(2);
    });
    tryStep([&] { setTension_->setText(fieldText(rs, "张力机实际整定张力(N/根)")); });
    tryStep([&] { safety_->setEditText(fieldText(rs, "牵引机安全系数")); });
    tryStep([&] { object_->choose(fieldText(rs, "展放对象")); });
    tryStep([&] { ropeWeight_->setText(fieldText(rs, "被牵线绳自重(N/m)")); });
    tryStep([&] { ropeCount_->choose(fieldText(rs, "被牵线绳根数")); });
    tryStep([&] { pullCoef_->setText(fieldText(rs, "算牵引机力时滑轮对被牵绳阻力系数")); });
    tryStep([&] { ropeCoef_->setText(fieldText(rs, "滑轮对牵引用绳阻力系数")); });
    tryStep([&] { pullingRopeWeight_->setText(fieldText(rs, "牵引用绳单位长度自重(N/m)")); });
    // tensionFactor_ is set by the option's click handler, so the factor has to be chosen before
    // this test. The stored control span and largest tension are only displayed: nothing here sets
    // stepOneCurrent_, so loading them does not count as having run step 1.
    if (tensionFactor_ == ts::ObstacleOrSag) {
        tryStep([&] { exitCoef_->setText(fieldText(rs, "算出口张力时滑轮对被牵绳阻力系数")); });
        tryStep([&] { controlSpan_->setText(fieldText(rs, "控制档")); });
        tryStep([&] { largest_->setText(fieldText(rs, "张力机出口张力最大计算值(N/根)")); });
    }
    // The record's span matrix, row by row from its attached table.
    tryStep([&] {
        const db::Value seq = rs.value("序号");
        // A record without a sequence number, without an open document database or without its
        // table leaves the grid as it is, and no error is raised.
        if (seq.isNull() || !state_.DocumentDatabase) return;
        const std::string name = common::AttachedTableName("J1", WorkTable, static_cast<long>(seq.toInt()));
        if (name.empty() || !state_.DocumentDatabase->hasTable(name)) return;
        auto table = state_.DocumentDatabase->openRecordset(name);
        editor_->armed = false;
        int row = 1;
        // Records correspond to grid rows by their order: the first is row 1, because saveMore
        // writes the rows from 1 upwards and leaves out the index row. Surplus records and fields
        // are ignored.
        for (table->moveFirst(); !table->eof() && row < grid_->rows(); table->moveNext(), ++row) {
            // The rows the user types into take the stored texts as the cell editor writes
            // typed ones back; the result rows stay as they were stored.
            for (int c = 1; c < grid_->cols() && c < table->fieldCount(); ++c) {
                const db::Value v = table->value(c);
                const std::string stored = v.isNull() ? std::string() : v.toText();
                grid_->setText(row, c, q(row <= 10 ? ts::NormaliseCell(row, stored) : stored));
            }
            // The result rows keep their captions with their values.
            if (row > 10) grid_->setText(row, 0, q(ts::SpanGridCaption(row)));
        }
        editor_->armed = true;
    });
    // Needed besides the line inside the step: an exception while the rows are read skips that
    // one, and the editor would stay disarmed.
    editor_->armed = true;
}

// ---- clearing -------------------------------------------------------------------------------------

void TensionStringingWindow::clearOwn() {
    // Label_控制档 and Label最大张力 are result labels (emptied by the skeleton).
    if (traceBox()) traceBox()->clear();
    for (QTreeWidget* l : lists_)
        if (l) {
            l->clear();
            l->setColumnCount(0);
            l->setHeaderLabels({});
        }
    // The step-1 results go with the inputs they came from: none is saved after a change.
    stepOneCurrent_ = false;
    stepOne_ = {};
}

// Empties the results of the second step and disables saving. forces_, pressures_ and blocks_ keep
// their old numbers, so the disabled save is what keeps them from being written beside changed
// inputs. Widgets that do not exist yet are passed over.
void TensionStringingWindow::ClearPullResults() {
    for (int i = 1; i < 4; ++i)
        if (lists_[i]) {
            lists_[i]->clear();
            lists_[i]->setColumnCount(0);
        }
    if (pullerForce_) pullerForce_->clear();
    if (overload_) overload_->clear();
    if (ropeLength_) ropeLength_->clear();
    enableSave(false);
}

// ---- page 1 -----------------------------------------------------------------------------------------

void TensionStringingWindow::Combo_杆数_Click() {
    // Clear has run (the list's click handling).
    editor_->writeBackAndClose();
    towerCountValue_ = ts::TowerCountOf(s8(towerCount_->chosenText()));
    fitGridHeight();
    const int n = towerCountValue_;
    if (n < 1 || n > ts::MaxTowers) return;
    editor_->armed = false;
    // The columns are the caption, the tensioner, n towers and the puller. With n = 5 there are 8
    // columns: 1 is the tensioner, 2 to 6 are the towers and 7 is the puller.
    grid_->setCols(n + 3);
    for (int c = 1; c <= n + 2; ++c) {
        grid_->setColWidthTwips(c, 870);
        grid_->setText(0, c, QString::number(c - 1));
        grid_->item(0, c)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        for (int r = 1; r < ts::GridRows; ++r) grid_->setText(r, c, grid_->text(r, c));  // left, centred
    }
    // When the count shrinks, the puller takes over a column that belonged to a tower: from 5
    // towers to 3, column 5 held tower 4 and its numbers must go. When the count grows, the old
    // puller column becomes a tower and still reads \"牵引机\" in row 1 until ReadSpanGrid empties
    // it.
    for (int r = 2; r < ts::GridRows; ++r) grid_->setText(r, n + 2, QString());
    grid_->setText(1, 1, ts::Tensioner);
    grid_->setText(1, n + 2, ts::Puller);
    fitGridWidth();
    editor_->armed = true;
}

void TensionStringingWindow::Option_张力因素_Click(int index) {
    // Clear has run.
    const bool obstacles = index == 1;
    tensionFactor_ = obstacles ? ts::ObstacleOrSag : ts::OwnTension;
    clearance_->setEnabled(obstacles);
    step1_->setEnabled(obstacles);
    for (QWidget* w : std::initializer_list<QWidget*>{lists_[0], largestCaption_, largest_, controlSpanCaption_,
                                                     exitCoefLabel_, exitCoef_})
        w->setVisible(obstacles);
    // With a set tension only rows 1 to 5 are typed into, and the grid's height depends on the
    // mode as well. tensionFactor_ must therefore be up to date before both calls.
    editor_->lastRow = ts::LastEditableRow(s8(tensionFactor_));
    fitGridHeight();
}

void TensionStringingWindow::fitGridHeight() {
    if (const auto h = ts::GridHeightTwips(s8(tensionFactor_), towerCountValue_))
        grid_->resize(grid_->width(), px(*h));
    // The width is fitted again even if the height stayed, since the height decides whether room
    // for a vertical scroll bar is needed.
    fitGridWidth();
}

// The grid is as wide as its columns up to its design width (past it, it scrolls across them):
// a few towers leave no empty block beside the last one.
void TensionStringingWindow::fitGridWidth() {
    // Its frame, its columns and, where its rows do not all stand in its height, the vertical
    // scroll bar.
    const int frame = 2 * grid_->frameWidth();
    const int bar = grid_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid_);
    int columns = frame + grid_->horizontalHeader()->length();
    if (grid_->verticalHeader()->length() > grid_->height() - frame) columns += bar;
    // With captions 2850 twips wide and 870 for each further column, and leaving the scroll bar
    // aside, 7 towers need 2850 + 9 × 870 = 10680 and fit into 11040. With 8 towers it is 11550,
    // so the width stays at 11040 and the grid scrolls.
    const int width = std::min(px(GridWidth), columns);
    if (width != grid_->width()) grid_->resize(width, grid_->height());
}

void TensionStringingWindow::setSymbolRow(int row) {
    const char* name = nullptr;
    // A magnitude and its sign share one symbol, so rows 3 and 4 both mark h, and rows 7 and 8
    // both mark N. Rows 1 and 5 have no symbol in the sketch and colour nothing; row 0 turns every
    // symbol black again.
    switch (row) {
    case 2: name = "Label_L"; break;
    case 3:
    case 4: name = "Label_h"; break;
    case 6: name = "Label_n1"; break;
    case 7:
    case 8: name = "Label_N"; break;
    case 9: name = "Label_y"; break;
    case 10: name = "Label_f"; break;
    default: break;
    }
    if (row == 0) {
        for (QLabel* l : symbols_) setTextColour(l, Black);
        return;
    }
    for (QLabel* l : symbols_)
        if (name && l->objectName() == name) setTextColour(l, Red);
}

void TensionStringingWindow::tell(const ts::Message& m) {
    // A message about the grid needs a current cell as well as the focus, which a control name
    // alone cannot give, so it takes its own path through focusGridCell.
    if (m.focus != "MSFlexGrid1") {
        showFailure(CalcFailure{m.text, m.title, m.style, m.focus});
        return;
    }
    showMessage(this, q(m.text), q(m.title), m.style);
    focusGridCell(m.row, m.column);
}

void TensionStringingWindow::focusGridCell(int row, int column) {
    // Row 0 and column 0 hold captions. A message that keeps its default cell (0, 0) is thus shown
    // without moving the focus.
    if (row < 1 || row >= grid_->rows() || column < 1 || column >= grid_->cols()) return;
    editor_->writeBackAndClose();
    grid_->setCurrentCell(row, column);
    // If the grid already has the focus, setting it again raises no focus event and the editor
    // would not open, so it is opened directly. An editor that is open and focused is left alone.
    if (grid_->hasFocus() && !editor_->isOpen())
        editor_->openOnCurrentCell();
    else if (!(editor_->isOpen() && editor_->hasFocus()))
        grid_->setFocus(Qt::OtherFocusReason);  // the editor opens on the current cell
}

bool TensionStringingWindow::readSpanGrid() {
    // The cell being edited is written back first, or the check would read its former text from
    // the grid.
    editor_->writeBackAndClose();
    ts::PageOne in;
    in.tensionFactor = s8(tensionFactor_);
    in.towerCount = towerCountValue_;
    in.ropeWeight = ropeWeight_->value();
    in.objectChosen = !object_->chosenText().isEmpty();
    in.exitPulleyCoef = exitCoef_->value();
    in.pullPulleyCoef = pullCoef_->value();
    // Only the captions' row and the ten rows for input are handed over; result rows left from an
    // earlier save do not reach the check.
    ts::Cells cells(11);
    for (int r = 0; r <= 10; ++r)
        for (int c = 0; c < grid_->cols(); ++c) cells[static_cast<std::size_t>(r)].push_back(s8(grid_->text(r, c)));
    editor_->armed = false;
    const ts::ReadOutcome out = ts::ReadSpanGrid(in, cells, run_);
    // The check may have renamed the end columns and emptied misplaced end names in row 1.
    if (cells.size() > 1)
        for (int c = 1; c < grid_->cols() && c < static_cast<int>(cells[1].size()); ++c)
            if (q(cells[1][static_cast<std::size_t>(c)]) != grid_->text(1, c))
                grid_->setText(1, c, q(cells[1][static_cast<std::size_t>(c)]));
    // Armed again before tell, because a refused cell gets the focus there and the editor has to
    // open on it.
    editor_->armed = true;
    if (out.status == ts::ReadStatus::Refused && out.message) tell(*out.message);
    // A number of the matrix it cannot use: the step that reads it ends with its run-time message.
    if (out.status == ts::ReadStatus::Fault) throw std::runtime_error("the span matrix holds a number beyond the range of numbers");
    return out.status == ts::ReadStatus::Valid;
}

void TensionStringingWindow::fillList(QTreeWidget* list, const ts::ListView& view) {
    list->clear();
    QStringList headers;
    std::vector<int> widths;
    for (const ts::ListColumn& c : view.columns) {
        headers << q(c.header);
        widths.push_back(c.widthTwips);
    }
    setListColumns(list, headers, widths);
    for (const ts::ListRow& row : view.rows) {
        auto* item = new QTreeWidgetItem(list);
        for (int i = 0; i < static_cast<int>(row.cells.size()); ++i) {
            item->setText(i, q(row.cells[static_cast<std::size_t>(i)]));
            if (row.colour != 0) item->setForeground(i, listColour(row.colour));
        }
    }
}

void TensionStringingWindow::Cmd计算1_Click() {
    ChourGlass busy;
    std::vector<std::string> trace;
    try {
        if (!readSpanGrid()) return;
        run_.computeSlopeCos();
        const auto notify = [this](const ts::Message& m) { tell(m); };
        const auto stop = ts::ComputeExitTensions(run_, ropeWeight_->value(), exitCoef_->value(), stepOne_, trace, notify);
        // The trace is passed on as soon as the calculation returns and is then emptied. The
        // handler below appends whatever is left, so a later exception does not write the same
        // items twice, and one thrown by the calculation still shows how far it came.
        AppendDebugItems(trace);
        trace.clear();
        if (stop) {
            tell(*stop);
            return;
        }
        const ts::ExitTensionList shown = ts::ShowExitTensions(run_, stepOne_);
        fillList(lists_[0], shown.list);
        // The list is filled before this test, so the user sees the tensions of all spans even
        // when none is positive and the step ends as a failure.
        if (!shown.hasControlSpan) throw std::runtime_error("no span with a positive exit tension");
        controlSpan_->setText(q(shown.controlSpan));
        largest_->setText(q(shown.largest));
        // Whatever the page shows, the record can hold: a result too long or too large for its
        // field ends the step as a run-time failure, with nothing of it left shown.
        if (!resultsFitRecord()) {
            Clear();
            tell(ts::StepOneRuntimeFailure());
            return;
        }
        AppendLineBreak();
        AppendLineBreak();
        // Set only when every part has succeeded. NextPageCheck needs it, and clearOwn takes it
        // back as soon as an input changes.
        stepOneCurrent_ = true;
    } catch (const std::exception&) {
        AppendDebugItems(trace);
        tell(ts::StepOneRuntimeFailure());
    }
}

void TensionStringingWindow::Cmd下一步_Click() {
    ChourGlass busy;
    try {
        editor_->writeBackAndClose();
        // With obstacles or a controlled sag, run_ already holds what step 1 read, and only its
        // validity is checked. With a set tension there is no step 1, so the grid is read here for
        // the first time and a refused check keeps page 1 open.
        if (tensionFactor_ == ts::ObstacleOrSag) {
            if (const auto m = ts::NextPageCheck(s8(tensionFactor_), s8(largest_->text()), stepOneCurrent_)) {
                tell(*m);
                return;
            }
        } else if (!readSpanGrid()) {
            return;
        }
        // With a set tension this is where the slope cosines get their values, since step 1 is
        // disabled in that mode. After step 1 it only repeats the same computation on the same
        // run_.
        if (run_.spanDataValid) run_.computeSlopeCos();
    } catch (const std::exception&) {
        // A number of page 1 beyond the range of numbers (or slopes beyond it): page 1 stays.
        showRuntimeError();
        return;
    }
    page1_->hide();
    page2_->show();
    back_->show();
    next_->hide();
}

void TensionStringingWindow::Cmd上一步_Click() {
    page2_->hide();
    page1_->show();
    next_->show();
    back_->hide();
}

// ---- page 2 -----------------------------------------------------------------------------------------

ts::StepTwoInputs TensionStringingWindow::stepTwoInputs() const {
    ts::StepTwoInputs in;
    in.tensionFactor = s8(tensionFactor_);
    in.setTension = setTension_->value();
    // A count too large for a number is taken as 0 and does not throw, so this function leaves the
    // judgement of the count's text to CheckStepTwo, which has run before it.
    try {
        in.ropeCount = common::LeadingNumber(s8(ropeCount_->chosenText()));
    } catch (const common::ArithmeticError&) {
        in.ropeCount = 0;
    }
    in.ropeWeight = ropeWeight_->value();
    in.pullingRopeWeight = pullingRopeWeight_->value();
    in.exitPulleyCoef = exitCoef_->value();
    in.pullPulleyCoef = pullCoef_->value();
    in.ropePulleyCoef = ropeCoef_->value();
    return in;
}

void TensionStringingWindow::Cmd_计算2_Click() {
    ChourGlass busy;
    std::vector<std::string> trace;
    try {
        ts::PageTwo check{s8(setTension_->text()), s8(largest_->text()), ropeCoef_->value(), s8(ropeCount_->chosenText()),
                          s8(pullingRopeWeight_->text())};
        if (const auto m = ts::CheckStepTwo(check)) {
            tell(*m);
            return;
        }
        const ts::StepTwoInputs in = stepTwoInputs();
        const double effective = ts::EffectivePulleyCoef(in);
        // Cleared only after the check and the effective coefficient have succeeded, so refused
        // input leaves the former results on the page. From here until the end of the handler
        // saving is disabled, and each return in between leaves it so.
        ClearPullResults();
        ropeLength_->setText(q(ts::RopeLengthText(run_, in)));
        forces_ = ts::ComputePullerForces(run_, in, trace);
        AppendDebugItems(trace);
        trace.clear();
        // Each result is shown before the next one is computed; if a later calculation fails, the
        // earlier ones stay visible although they cannot be saved.
        fillList(lists_[1], forces_.list);
        pullerForce_->setText(q(forces_.largest));
        pressures_ = ts::ComputeRopeDownPressures(run_, in, effective, trace);
        AppendDebugItems(trace);
        trace.clear();
        fillList(lists_[2], pressures_.list);
        const auto notify = [this](const ts::Message& m) { tell(m); };
        blocks_ = ts::ComputeBlockLoads(run_, in, effective, trace, notify);
        AppendDebugItems(trace);
        trace.clear();
        fillList(lists_[3], blocks_.list);
        // Reads the force from its label, so it has to follow the line that sets pullerForce_.
        recomputeOverload();
    } catch (const std::exception&) {
        AppendDebugItems(trace);
        tell(ts::StepTwoRuntimeFailure());
        return;
    }
    // Saving only what the record can hold: pull results too long or too large for their
    // fields end the step as a run-time failure, with none of them left shown.
    if (!resultsFitRecord()) {
        ClearPullResults();
        tell(ts::StepTwoRuntimeFailure());
        return;
    }
    enableSave(true);
    if (state_.TraceEnabled) {
        // The trace box collects the items of both steps. The whole text goes to the clipboard and
        // the box is emptied, so the next calculation starts a new trace.
        QApplication::clipboard()->clear();
        QApplication::clipboard()->setText(traceBox()->text());
        traceBox()->clear();
    }
}

void TensionStringingWindow::recomputeOverload() {
    // The factor box is created before the two labels, so its signals could arrive while they are
    // still missing. The product is cut down to a whole number: a force of 10005 with a factor of
    // 1.1 gives 11005.5 and shows 11005.
    if (!overload_ || !pullerForce_ || !safety_) return;
    overload_->setText(q(ts::OverloadValue(s8(pullerForce_->text()), s8(safety_->currentText()))));
}

// ---- import -----------------------------------------------------------------------------------------

void TensionStringingWindow::Cmd_导入_Click() {
    try {
        const std::vector<SpanRunRow> run = ShowSpanTableAndReadRun(this, state_, main_);
        const int m = static_cast<int>(run.size());
        // An empty run leaves the grid and the tower count as they are. A run of more than 30
        // towers is refused below, also before any cell is touched.
        if (m == 0) return;
        if (m > ts::MaxTowers) {
            showMessage(this, " 杆数不能大于30! ", "导入档距表", Style::Information);
            return;
        }
        // Choosing the count lays out the columns, so it has to come before the cells are filled.
        if (!towerCount_->choose(QString::number(m))) throw std::runtime_error("no such tower count");
        for (int i = 1; i <= m; ++i) {
            const SpanRunRow& r = run[static_cast<std::size_t>(i - 1)];
            grid_->setText(1, i + 1, SpanRunText(r.towerNo));
            // Tower i goes into column i + 1, after the tensioner. The last tower gets only its
            // number, and its rows 2 to 5 are emptied: with 3 towers, columns 2 and 3 are filled
            // in five rows and column 4 in row 1 only. Column 1 is not filled by the import.
            const bool last = i == m;
            grid_->setText(2, i + 1, last ? QString() : SpanRunText(r.span));
            grid_->setText(3, i + 1, last ? QString() : SpanRunText(r.heightDiff));
            grid_->setText(4, i + 1, last ? QString() : SpanRunText(r.rise));
            grid_->setText(5, i + 1, last ? QString() : SpanRunText(r.turnAngle));
        }
    } catch (...) {
        // What was filled before the fault stays.
        showMessage(this, " 数据有误,无法打开导入窗口。 ", QString(), Style::Plain);
    }
}

// ---- saving -----------------------------------------------------------------------------------------

void TensionStringingWindow::Cmd保存_Click(int index) {
    // The safety factor is checked before the skeleton's save.
    if (const auto m = ts::SaveCheck(s8(safety_->currentText()))) {
        tell(*m);
        return;
    }
    CalcWindow::Cmd保存_Click(index);
}

void TensionStringingWindow::writeFields(db::Recordset& rs) {
    // prefill reads these fields back by name, so a field name changed here has to be changed
    // there as well.
    putText(rs, "张力机和牵引机之间杆塔数", towerCount_->chosenText());
    putText(rs, "张力整定因素", tensionFactor_);
    putText(rs, "牵引机安全系数", safety_->currentText());
    putText(rs, "展放对象", object_->chosenText());
    putText(rs, "被牵线绳自重(N/m)", ropeWeight_->text());
    putText(rs, "被牵线绳根数", ropeCount_->chosenText());
    putText(rs, "算牵引机力时滑轮对被牵绳阻力系数", pullCoef_->text());
    putText(rs, "滑轮对牵引用绳阻力系数", ropeCoef_->text());
    putText(rs, "牵引用绳单位长度自重(N/m)", pullingRopeWeight_->text());
    if (tensionFactor_ == ts::ObstacleOrSag) {
        putText(rs, "算出口张力时滑轮对被牵绳阻力系数", exitCoef_->text());
        putText(rs, "控制档", controlSpan_->text());
        putText(rs, "张力机出口张力最大计算值(N/根)", largest_->text());
    } else {
        // Nulls replace the values that belong to the other mode, so a record saved again after a
        // change of mode does not keep a control span or a largest tension that no longer applies.
        putNull(rs, "算出口张力时滑轮对被牵绳阻力系数");
        putNull(rs, "控制档");
        putNull(rs, "张力机出口张力最大计算值(N/根)");
    }
    putText(rs, "张力机实际整定张力(N/根)", setTension_->text());
    // This force, the overload value and the rope length are stored but not loaded by prefill, so
    // an opened record shows them again only after a new calculation.
    putText(rs, "牵引机最大牵引力(N)", pullerForce_->text());
    putText(rs, "牵引机过载保安值(N)", overload_->text());
    putText(rs, "被牵线绳长度(m)", ropeLength_->text());
}

void TensionStringingWindow::saveMore(db::Database& database, std::int32_t sequenceNo) {
    // The result rows into the grid, without the editor writing back while the cells change;
    // armed again however the save ends.
    editor_->armed = false;
    const auto rearm = qScopeGuard([this] { editor_->armed = true; });
    const int n = towerCountValue_;
    const ts::ResultCells rows = ts::ResultRows(n, stepOne_, forces_, pressures_, blocks_);
    // rows[0] belongs to grid row 11. An entry without a value leaves the text of its cell as it
    // is, and columns beyond the grid are dropped.
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
        for (int c = 0; c < grid_->cols() && c < static_cast<int>(rows[static_cast<std::size_t>(i)].size()); ++c)
            if (const auto& text = rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(c)])
                grid_->setText(11 + i, c, q(*text));
    // The work table holds the matrix of this save only.
    {
        // The table is copied as a whole below, so rows left from an earlier save would end up in
        // this record's table too.
        common::EmptyWorkTable(database, WorkTable);
        auto work = database.openRecordset(WorkTable);
        // Row 0, the tower indexes, is not stored, which gives 19 records, with record r holding
        // grid row r. Field 0 takes the caption; prefill relies on this order and starts at field
        // 1.
        for (int r = 1; r < ts::GridRows; ++r) {
            work->addNew();
            for (int c = 0; c < grid_->cols() && c < work->fieldCount(); ++c)
                work->setValue(c, db::Value(s8(grid_->text(r, c))));
            work->update();
        }
        work->close();
    }
    // The record's attached table, created from the work table and filled from it; a failure
    // of either fails the save.
    const std::string name = common::AttachedTableName("J1", WorkTable, sequenceNo);
    common::CreateTableLike(database, WorkTable, name);
    common::CopyTableRows(database, WorkTable, name);
}

void registerTensionStringingWindow() {
    registerCalcWindow("FormJ1", calcWindowFactory<TensionStringingWindow>());
}

}  // namespace kesta::calc::j
