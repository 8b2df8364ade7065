#include "calc/k/ruling_span_window.h"

#include <QDialog>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

#include "calc/framework/span_run_import.h"
#include "calc/k/k_windows.h"
#include "calc/k/ruling_span.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/numbers/number_text.h"
#include "platform/ui/flex_grid.h"
#include "session/app_state.h"
#include "session/main_window_link.h"
#include "session/window_registry.h"

namespace kesta::calc::k {

namespace {

namespace ruling = ruling_span;

}  // namespace

// ---- the sketch -------------------------------------------------------------------------------

RulingSpanSketch::RulingSpanSketch(QWidget* parent) : QWidget(parent) {
    setObjectName("Picture_示意");
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RulingSpanSketch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRectF r = drawSketchFrame(p, *this);

    const double w = r.width();
    const double drawH = r.height() * 0.6;  // the drawing; the formula below it
    const double ground = r.top() + drawH - 40;
    // Four towers of a tension section on rising ground, spans of different lengths.
    const double xs[4] = {r.left() + w * 0.08, r.left() + w * 0.33, r.left() + w * 0.66, r.left() + w * 0.92};
    const double rise[4] = {0, 10, 28, 16};
    const double height = std::max(40.0, ground - 28 - (r.top() + 36));
    QPointF top[4];
    const QColor ink = palette().color(QPalette::WindowText);
    const QColor symbol(0, 0, 255);
    p.setPen(QPen(ink, 1.4));
    for (int i = 0; i < 4; ++i) {
        const double base = ground - rise[i];
        top[i] = QPointF(xs[i], base - height);
        // A tower: a narrow trapezoid with a cross arm.
        QPainterPath tower;
        tower.moveTo(xs[i] - 7, base);
        tower.lineTo(xs[i] - 2, base - height);
        tower.lineTo(xs[i] + 2, base - height);
        tower.lineTo(xs[i] + 7, base);
        p.drawPath(tower);
        p.drawLine(QPointF(xs[i] - 9, base - height + 6), QPointF(xs[i] + 9, base - height + 6));
        p.drawLine(QPointF(xs[i] - 5, base - height * 0.5), QPointF(xs[i] + 5, base - height * 0.5));
        top[i] = QPointF(xs[i], base - height + 6);
    }
    // The ground.
    p.setPen(QPen(palette().color(QPalette::Dark), 1));
    QPainterPath soil;
    soil.moveTo(r.left() + 4, ground - rise[0] + 2);
    for (int i = 0; i < 4; ++i) soil.lineTo(xs[i], ground - rise[i]);
    soil.lineTo(r.right() - 4, ground - rise[3] + 4);
    p.drawPath(soil);
    // The conductor: a sagging curve in each span.
    p.setPen(QPen(ink, 1.2));
    for (int i = 0; i < 3; ++i) {
        QPainterPath wire;
        wire.moveTo(top[i]);
        const QPointF mid = (top[i] + top[i + 1]) / 2 + QPointF(0, (xs[i + 1] - xs[i]) * 0.22);
        wire.quadTo(mid, top[i + 1]);
        p.drawPath(wire);
    }
    QFont f = font();
    f.setItalic(true);
    p.setFont(f);
    // The spans L1, L2, L3 dimensioned below the towers.
    const double dimY = ground + 16;
    auto arrow = [&](QPointF from, QPointF to) {
        p.drawLine(from, to);
        const QPointF d = (to - from) / std::max(1.0, std::hypot(to.x() - from.x(), to.y() - from.y()));
        const QPointF n(-d.y(), d.x());
        for (const QPointF& end : {to, from}) {
            const QPointF back = end == to ? -d : d;
            p.drawLine(end, end + back * 6 + n * 3);
            p.drawLine(end, end + back * 6 - n * 3);
        }
    };
    p.setPen(QPen(ink, 1));
    for (int i = 0; i < 4; ++i) p.drawLine(QPointF(xs[i], ground - rise[i] + 3), QPointF(xs[i], dimY + 5));
    for (int i = 0; i < 3; ++i) {
        p.setPen(QPen(ink, 1));
        arrow(QPointF(xs[i], dimY), QPointF(xs[i + 1], dimY));
        p.setPen(symbol);
        p.drawText(QRectF(xs[i], dimY + 2, xs[i + 1] - xs[i], 18), Qt::AlignCenter,
                   QStringLiteral("L%1").arg(i + 1));
    }
    // The height difference h2 of the second span, between its attachment points.
    p.setPen(QPen(ink, 1, Qt::DashLine));
    const double hx = xs[2] - 16;
    p.drawLine(top[1], QPointF(hx + 6, top[1].y()));
    p.setPen(QPen(ink, 1));
    arrow(QPointF(hx, top[1].y()), QPointF(hx, top[2].y()));
    p.setPen(symbol);
    p.drawText(QRectF(hx - 34, top[2].y() - 20, 30, 18), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("h2"));

    // The formula.
    p.setFont(font());
    p.setPen(ink);
    const QRectF text(r.left() + 14, r.top() + drawH + 8, w - 28, r.height() - drawH - 14);
    p.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               QStringLiteral("代表档距 = (Σ Li / cos φi) ·\n"
                              "        √( Σ Li³·cos² φi / (Σ Li)³ )\n\n"
                              "cos φi = Li / √(Li² + hi²)\n\n"
                              "i = 1 … 档数 (至多 30 档)"));
}

// ---- the window -------------------------------------------------------------------------------

RulingSpanWindow::RulingSpanWindow(AppState& state, MainWindowLink& main)
    : CalcWindow(state, main, [] {
          WindowSpec s;
          s.name = "FormK1";
          s.designCaption = "代表档距计算";
          s.helpContextId = HelpContextId;
          s.identifierReenablesSaveOn = "Text代表档距";
          s.focusAfterDuplicateIdentifier = false;
          return s;
      }()) {}

ui::GridCellEditor* RulingSpanWindow::editor() const { return gridEditor(grid_); }

void RulingSpanWindow::setupOwn() {
    QLabel* countLabel = addLabel("档数:", "Label档数");
    QStringList counts;
    for (int i = 1; i <= ruling::MaxSpans; ++i) counts << QString::number(i);
    spanCount_ = addChoiceList("Combo_档数", counts, [this] { Combo_档数_Click(); });

    import_ = new QPushButton("导入档距高差...", this);
    import_->setObjectName("Cmd_导入");
    connectButton(import_, [this] { Cmd_导入_Click(); });
    addTabStop(import_);

    grid_ = addGrid("MSFlexGrid1", EditorMaxLength);
    grid_->setCols(3);
    grid_->setRows(2);
    grid_->setRowHeightTwips(0, 300);
    grid_->setRowHeightTwips(1, 300);
    const int widths[3] = {600, 1800, 1800};
    const char* headers[3] = {"序号", "档距 L(m)", "高差 h(m)"};
    for (int c = 0; c < 3; ++c) {
        grid_->setColWidthTwips(c, widths[c]);
        grid_->setText(0, c, headers[c]);
    }
    grid_->setText(1, 0, "1");
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The editor keeps the height of a row.
    if (ui::GridCellEditor* e = editor()) e->resize(e->width(), px(300));

    QLabel* resultLabel = addLabel("代表档距(m):", "Label代表档距");
    result_ = addResult("Text代表档距");

    sketch_ = new RulingSpanSketch(this);

    // Layout (twips): the count and the import on top, the grid below them with the result
    // under it; the sketch in the middle; the identifier and the commands on the right.
    place(countLabel, 300, 345, 600, 300);
    place(spanCount_, 900, 300, 1200, 330);
    place(import_, 2400, 270, 2300, 390);
    // Frame and scroll bar room beside the three columns of 4200 twips.
    place(grid_, 300, 900, 4200 + 420, 300 * 21 + 60);
    place(resultLabel, 300, 7530, 1500, 300);
    place(result_, 1800, 7485, 1800, 330);
    place(sketch_, 5000, 900, 4000, 300 * 21 + 60);
    placeCommands(9300, 300);
}

void RulingSpanWindow::setDefaults() {
    spanCount_->choose("1");
    grid_->setCurrentCell(1, 1);
}

void RulingSpanWindow::prefill(db::Recordset& rs) {
    tryStep([&] { spanCount_->choose(fieldText(rs, "档数")); });
    tryStep([&] { result_->setText(fieldText(rs, "代表档距(m)")); });
    for (int i = 1; i <= spanCountValue_; ++i) {
        tryStep([&] { editor()->putAsLeft(i, 1, fieldText(rs, q(ruling::SpanLengthField(i)))); });
        tryStep([&] { editor()->putAsLeft(i, 2, fieldText(rs, q(ruling::SpanHeightField(i)))); });
    }
    tryStep([&] { grid_->setCurrentCell(1, 1); });
}

void RulingSpanWindow::Combo_档数_Click() {
    // Clear has run (the list's click handling).
    try {
        spanCountValue_ = static_cast<int>(common::LeadingNumber(s8(spanCount_->chosenText())));
    } catch (...) {
        spanCountValue_ = 0;
    }
    resizeGrid();
}

void RulingSpanWindow::resizeGrid() {
    if (ui::GridCellEditor* e = editor()) e->writeBackAndClose();
    grid_->setRows(spanCountValue_ + 1);
    for (int i = 1; i <= spanCountValue_; ++i) {
        grid_->setRowHeightTwips(i, 300);
        grid_->setText(i, 0, QString::number(i));
    }
}

void RulingSpanWindow::focusGridCell(int row, int column) {
    if (row < 1 || row >= grid_->rows() || column < 1 || column >= grid_->cols()) return;
    grid_->setCurrentCell(row, column);
    ui::GridCellEditor* e = editor();
    if (grid_->hasFocus() && e && !e->isOpen()) {
        e->openOnCurrentCell();
    } else if (!(e && e->isOpen() && e->hasFocus())) {
        grid_->setFocus(Qt::OtherFocusReason);  // the editor opens on the current cell
    }
}

bool RulingSpanWindow::validate() {
    pendingResult_.reset();
    if (ui::GridCellEditor* e = editor()) e->writeBackAndClose();
    const int n = std::min(spanCountValue_, grid_->rows() - 1);
    std::vector<ruling::SpanCells> cells;
    for (int i = 1; i <= n; ++i) cells.push_back({s8(grid_->text(i, 1)), s8(grid_->text(i, 2))});
    // Arithmetic faults (a cell beyond the number range) reach the run-time message.
    const ruling::Outcome outcome = ruling::Calculate(s8(spanCount_->chosenText()), cells);
    if (const auto* failure = std::get_if<ruling::Failure>(&outcome)) {
        if (failure->focus == "MSFlexGrid1") grid_->setCurrentCell(failure->row, failure->column);
        fail(q(failure->message), q(failure->title), failure->style);
        if (failure->focus == "MSFlexGrid1") focusGridCell(failure->row, failure->column);
        return false;
    }
    pendingResult_ = std::get<ruling::Result>(outcome).text;
    // The cells were read row by row: the last one read stays current.
    if (n > 0) grid_->setCurrentCell(n, 2);
    return true;
}

void RulingSpanWindow::compute() {
    if (!pendingResult_) return;
    result_->setText(q(*pendingResult_));
    pendingResult_.reset();
}

void RulingSpanWindow::writeFields(db::Recordset& rs) {
    putText(rs, "档数", spanCount_->chosenText());
    putText(rs, "代表档距(m)", result_->text());
    const int n = std::min(spanCountValue_, ruling::MaxSpans);
    for (int i = 1; i <= n; ++i) {
        putText(rs, q(ruling::SpanLengthField(i)), grid_->text(i, 1));
        putText(rs, q(ruling::SpanHeightField(i)), grid_->text(i, 2));
    }
    // No span of an earlier, longer version of the record stays behind.
    for (int i = n + 1; i <= ruling::MaxSpans; ++i) {
        putNull(rs, q(ruling::SpanLengthField(i)));
        putNull(rs, q(ruling::SpanHeightField(i)));
    }
}

void RulingSpanWindow::Cmd_导入_Click() {
    try {
        // The common span table with its export range, modally; then the run it exported
        // (none when it was closed without an export).
        const std::vector<SpanRunRow> run = ShowSpanTableAndReadRun(this, state_, main_);
        const long n = static_cast<long>(run.size());
        if (n == 0) return;
        if (n - 1 > ruling::MaxSpans) {
            showMessage(this, " 档数不能大于30! ", "导入档距表", Style::Information);
            return;
        }
        // One span per tower but the last, in the run's order; the count runs its handling.
        if (!spanCount_->choose(QString::number(n - 1))) throw std::runtime_error("no such span count");
        for (int i = 1; i <= n - 1; ++i) {
            grid_->setText(i, 1, SpanRunText(run[static_cast<std::size_t>(i - 1)].span));
            grid_->setText(i, 2, SpanRunText(run[static_cast<std::size_t>(i - 1)].heightDiff));
        }
    } catch (...) {
        // What was filled before the fault stays.
        showMessage(this, " 数据有误,无法打开导入窗口。 ", QString(), Style::Plain);
    }
}

void registerRulingSpanWindow() { registerCalcWindow("FormK1", calcWindowFactory<RulingSpanWindow>()); }

}  // namespace kesta::calc::k
