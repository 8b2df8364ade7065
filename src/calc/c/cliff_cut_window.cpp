#include "calc/c/cliff_cut_window.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include "calc/c/c_windows_earthwork.h"
#include "platform/numbers/number_text.h"
#include "platform/ui/enter_key.h"
#include "platform/ui/flex_grid.h"
#include "schema/earthwork_tables.h"
#include "session/app_state.h"

namespace kesta::calc::c {

namespace cc = cliff_cut;

namespace {

const char* const RowNames[7] = {"左~右", "L(m)", "H(m)", "F(m)", "A(m)", "C(m)", "E(m)"};

// The cut in oblique view, in pixels of the 5085 × 3045 twip picture: three section faces of the
// cut (sections 1, 2 and n) along the hillside, the level floor in front of them and the segment
// lengths along the front edge.
class CliffCutSketch : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        drawSketchFrame(p, *this);
        // Section n, as its dimension lines mark it: the end of E, the foot and top of F, the
        // foot and top of H, the top of A on the slope.
        const QPolygonF face({{168, 155}, {202, 121}, {247, 75}, {260, 12}, {247, 33}, {202, 75}});
        const double step = 55;
        // The hillside behind the cut.
        p.setPen(QPen(QColor(90, 70, 40), 1.2));
        QPainterPath hill;
        hill.moveTo(4, 60);
        hill.cubicTo(60, 40, 120, 20, 150, 10);
        hill.lineTo(335, 8);
        p.drawPath(hill);
        // The floor and the front edge.
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.setBrush(QColor(238, 232, 215));
        p.drawPolygon(QPolygonF({{168 - 2 * step, 155}, {247 - 2 * step, 75}, {247, 75}, {330, 100}, {300, 190}, {10, 170}}));
        p.setBrush(QColor(215, 200, 170));
        for (int k = 2; k >= 0; --k) p.drawPolygon(face.translated(-k * step, 0));
        p.setPen(QPen(QColor(60, 60, 60), 0.8, Qt::DashLine));
        for (const QPointF& v : face) p.drawLine(v - QPointF(2 * step, 0), v);
        // The segment lengths along the front.
        p.setPen(QPen(QColor(0, 0, 255), 1));
        const double y = 178;
        const double xs[] = {10, 168 - 2 * step, 168 - step, 168, 300};
        p.drawLine(QPointF(xs[0], y), QPointF(xs[4], y));
        for (double x : xs) p.drawLine(QPointF(x, y - 4), QPointF(x, y + 4));
    }
};

}  // namespace

CliffCutWindow::CliffCutWindow(AppState& state, MainWindowLink& main)
    : EarthworkWindow(state, main, earthworkWindowSpec("FormC3", "临山崖开方的土石方量计算", 130)) {}

ui::GridCellEditor* CliffCutWindow::editor() const { return gridEditor(grid_); }

void CliffCutWindow::setupOwn() {
    const auto at = [](QWidget* w, int x, int y, int width, int height) { w->setGeometry(x, y, width, height); };
    at(identifierLabel(), 12, 15, 40, 20);
    at(identifierBox(), 52, 12, 120, 22);

    // The segment count and the section grid with its cell editor.
    at(addLabel("土方分段数:", "Label分段数"), 366, 15, 84, 20);
    QStringList counts;
    for (int i = 2; i <= 10; ++i) counts << QString::number(i);
    segments_ = addChoiceList("Combo分段数", counts, [this] { Combo分段数_Click(); });
    at(segments_, 452, 12, 64, 24);
    grid_ = addGrid("MSFlexGrid1", 8);
    place(grid_, 366 * TwipsPerPixel, 44 * TwipsPerPixel, 5715, 2235);
    grid_->setRows(7);
    grid_->setCols(15);  // the design's; the segment count sets it before the window is seen
    ui::GridCellEditor* e = editor();
    e->resize(e->width(), 270 / TwipsPerPixel);
    // Any change of the editor's text by the user (typing, a paste, a drop) discards the results.
    connect(e, &QLineEdit::textEdited, this, [this] { Clear(); });

    // The sketch under the identifier.
    auto* sketch = new CliffCutSketch(this);
    sketch->setObjectName("Picture1");
    place(sketch, 180, 44 * TwipsPerPixel, 5085, 3045);
    const auto label = [&](const char* name, const char* text, int x, int y, double points) {
        return putOnSketch(addSketchLabel(name, text), sketch, x, y, points);
    };
    label("Label_L1", "L", 270, 1875, 10.5);
    label("Label_l11", "1", 390, 1935, 7.5);
    QLabel* lnL = label("Label_LnL", "L", 1785, 2340, 10.5);
    QLabel* lnn = label("Label_Lnn", "n", 1905, 2400, 7.5);
    QLabel* lEnd = label("Label_L末", "L末", 3360, 2760, 10.5);
    label("Label14", "1", 2265, 75, 7.5);
    label("Label13", "2", 3090, -30, 7.5);
    label("Label17", "n", 3900, -15, 7.5);
    rowLabels_[1] = {lnL, lnn};
    const struct {
        int row;
        const char* name;
        const char* letter;
        QPoint at;
        const char* line;
        QPointF from, to;
    } rows[] = {
        {2, "Label_H", "H", {3570, 765}, "Line_H", {3705, 495}, {3705, 1125}},
        {3, "Label_F", "F", {3075, 1335}, "Line_F", {3030, 1125}, {3030, 1800}},
        {4, "Label_A", "A", {3840, 630}, "Line_A", {3705, 1125}, {3900, 180}},
        {5, "Label_C", "C", {3435, 1455}, "Line_C", {3705, 1140}, {3030, 1815}},
        {6, "Label_E", "E", {2895, 1995}, "Line_E", {2520, 2325}, {3030, 1815}},
    };
    for (const auto& r : rows) {
        rowLabels_[static_cast<std::size_t>(r.row)] = {label(r.name, r.letter, r.at.x(), r.at.y(), 10.5)};
        rowLines_[static_cast<std::size_t>(r.row)] = new DimensionLine(sketch, r.line, r.from, r.to);
    }
    QLabel* alpha = label("Label_α", "α", 4665, 945, 10.5);
    putOnSketch(addLabel("平面", "Label9"), sketch, 1980, 1845, 9);
    putOnSketch(addLabel("斜坡面", "Label2"), sketch, 4425, 195, 9);

    // The three boxes under the sketch, in tab order after the grid.
    struct Row {
        const char* name;
        const char* caption;
        QLabel* symbol;
    } boxes[] = {{"Text_L末", "最末一段宽度 L末(m):", lEnd},
                 {"Text_γ", "土容重 Q(t/m ):", nullptr},
                 {"Text_α", "边坡相对铅垂面夹角α(度):", alpha}};
    int y = 270;
    for (const Row& r : boxes) {
        InputBox* input = addBoxRow(r.name, r.caption, 12, 200, y, 90);
        if (r.symbol) bindSketchLabels(input, {r.symbol});
        y += 32;
    }
    placeSmallDigit(captionOf("Text_γ"), "土容重 Q(t/m", "3", 4);

    // The results beside them.
    addVolumeAndMass(366, 478, 270, 100);

    at(commandPanel(), 614, 214, 160, 280);
}

void CliffCutWindow::Combo分段数_Click() {
    if (ui::GridCellEditor* e = editor()) e->writeBackAndClose();
    try {
        n_ = static_cast<int>(common::LeadingNumber(s8(segments_->chosenText())));
    } catch (...) {
        n_ = 0;
    }
    // Columns that stay keep their texts; removed ones lose them, added ones come empty.
    grid_->setCols(n_);
    for (int i = 1; i < n_; ++i) grid_->setText(0, i, QStringLiteral("第%1段").arg(i));
    for (int r = 0; r < 7; ++r) grid_->setRowHeightTwips(r, 285);
    for (int r = 0; r < 7; ++r) grid_->setText(r, 0, RowNames[r]);
    grid_->setColWidthTwips(0, 840);
    for (int i = 1; i < n_; ++i) grid_->setColWidthTwips(i, 780);
    if (n_ > 1) grid_->setCurrentCell(1, 1);
}

void CliffCutWindow::resetSketch() {
    for (std::size_t r = 1; r < 7; ++r) {
        for (QLabel* l : rowLabels_[r]) setTextColour(l, SketchIdle);
        if (rowLines_[r]) rowLines_[r]->hide();
    }
}

void CliffCutWindow::showQuantityOfRow(int row) {
    resetSketch();
    if (row < 1 || row > 6) return;
    for (QLabel* l : rowLabels_[static_cast<std::size_t>(row)]) setTextColour(l, SketchFocused);
    if (QWidget* line = rowLines_[static_cast<std::size_t>(row)]) line->show();
}

bool CliffCutWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editor() && editor() && event->type() == QEvent::KeyPress) {
        // Enter is a key like any other for the editor: it discards the results, then moves on
        // as Tab (the skeleton takes it before the editor sees it).
        if (ui::isEnter(*static_cast<QKeyEvent*>(event))) Clear();
    }
    const bool handled = CalcWindow::eventFilter(watched, event);
    if (watched == editor() && editor()) {
        // Text表_GotFocus shows the quantity of the row being edited, Text表_LostFocus resets.
        if (event->type() == QEvent::FocusIn) showQuantityOfRow(grid_->row());
        if (event->type() == QEvent::FocusOut) resetSketch();
    }
    return handled;
}

void CliffCutWindow::setDefaults() { segments_->choose("10"); }

void CliffCutWindow::prefill(db::Recordset& rs) {
    tryStep([&] { box("Text_γ")->setText(fieldText(rs, "土容重(t/立方米)")); });
    tryStep([&] { box("Text_α")->setText(fieldText(rs, "边坡相对铅垂面夹角α(度)")); });
    // A stored count that is none of the list's items gives the count of a new calculation.
    tryStep([&] {
        if (!segments_->choose(fieldText(rs, "土方分段数"))) segments_->choose("10");
    });
    tryStep([&] { box("Text_L末")->setText(fieldText(rs, "最末一段宽度L末(m)")); });
    tryStep([&] { volume_->setText(fieldText(rs, "土方体积 V(立方米)")); });
    tryStep([&] { mass_->setText(fieldText(rs, "土石方量 P(t)")); });
    for (int i = 1; i < n_; ++i)
        for (int k = 0; k < cc::Quantities; ++k)
            tryStep([&] {
                const QString text = fieldText(rs, q(schema::cliffCutSectionField(i, k)));
                editor()->putAsLeft(k + 1, i, text);
                // The arrays follow the stored sections too, so that a record saved again without
                // a calculation keeps them.
                sections_[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)] = common::LeadingNumber(s8(text));
            });
}

cc::Inputs CliffCutWindow::inputs() const {
    cc::Inputs in;
    in.gamma = box("Text_γ")->value();
    in.alphaEmpty = !box("Text_α")->holdsNumber();
    in.alphaTyped = common::LeadingNumber(s8(box("Text_α")->text()));
    in.alpha = box("Text_α")->value();
    in.Lend = box("Text_L末")->value();
    in.n = n_;
    for (int k = 0; k < cc::Quantities; ++k)
        for (int i = 1; i < n_; ++i) in.cells[static_cast<std::size_t>(k)].push_back(s8(grid_->text(k + 1, i)));
    return in;
}

bool CliffCutWindow::validate() {
    if (ui::GridCellEditor* e = editor()) e->writeBackAndClose();
    const auto failure = cc::Check(inputs(), sections_);
    if (!failure) {
        if (n_ > 1) grid_->setCurrentCell(6, n_ - 1);
        return true;
    }
    // A grid value: the offending cell becomes current, and the focus on the grid opens the
    // editor on it.
    if (failure->row > 0) grid_->setCurrentCell(failure->row, failure->column);
    showFailure(*failure);
    return false;
}

void CliffCutWindow::compute() {
    std::vector<std::string> trace;
    const cc::Result r = cc::Compute(inputs(), sections_, trace);
    volume_->setText(q(r.VText));
    mass_->setText(q(r.PText));
    for (const std::string& item : trace) {
        if (item.empty())
            AppendLineBreak();
        else
            AppendDebug(q(item));
    }
}

void CliffCutWindow::writeFields(db::Recordset& rs) {
    putText(rs, "土容重(t/立方米)", box("Text_γ")->text());
    putText(rs, "边坡相对铅垂面夹角α(度)", box("Text_α")->text());
    putText(rs, "土方分段数", segments_->chosenText());
    putText(rs, "最末一段宽度L末(m)", box("Text_L末")->text());
    putText(rs, "土方体积 V(立方米)", volume_->text());
    putText(rs, "土石方量 P(t)", mass_->text());
    // The sections of the last calculation, then Null for every section number not in use.
    for (int i = 1; i <= cc::MaxSections; ++i)
        for (int k = 0; k < cc::Quantities; ++k) {
            const QString field = q(schema::cliffCutSectionField(i, k));
            if (i < n_)
                putText(rs, field, q(cc::StoredSectionText(sections_[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)])));
            else
                putNull(rs, field);
        }
}

void registerCliffCutWindow() { registerCalcWindow("FormC3", calcWindowFactory<CliffCutWindow>()); }

}  // namespace kesta::calc::c
