/*
 * Lets the user pick a soil class and a cover material, fill in five frost periods and read off
 * the cover thickness, and stores the calculation in a record. Clicked options land in SoilClass
 * and CoverMaterial, while the periods stay in the grid; inputsOf joins both with CoverK for the
 * checks and the formula. Saving turns the temperature magnitudes into signed texts and prefill
 * turns them back, so the two must change together.
 */
#include "calc/g/frost_cover_window.h"

#include <QGroupBox>
#include <QPainter>

#include "calc/framework/qt_text.h"
#include "calc/g/frost_cover.h"
#include "calc/g/g_windows_frost.h"
#include "platform/numbers/number_text.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/flex_grid.h"

namespace kesta::calc::g {

namespace fc = frost_cover;

namespace {

// The heading row 0 and five period rows, so grid row i is period i.
constexpr int GridRows = 6;

// The cover in four arrangements: flat and mounded over the ground above a foundation, over a
// pit, inside a pit; the thickness h is marked on three of them.
class CoverSketch : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        drawSketchFrame(p, *this);
        const QPen ground(QColor(110, 90, 60), 2);
        const QPen cover(QColor(0, 110, 0), 1);
        const QPen thin(QColor(60, 60, 60), 1);
        const int g = 70;
        const int w = width() / 4;
        for (int i = 0; i < 4; ++i) {
            const int x = i * w;
            p.setPen(ground);
            if (i < 2) {
                p.drawLine(QPointF(x + 8, g), QPointF(x + w - 8, g));
                p.setPen(thin);
                p.drawRect(QRectF(x + w / 2 - 12, g + 10, 24, 36));  // the foundation below
            } else {
                p.drawPolyline(QPolygonF({QPointF(x + 8, g), QPointF(x + 24, g), QPointF(x + 30, g + 50),
                                          QPointF(x + w - 30, g + 50), QPointF(x + w - 24, g), QPointF(x + w - 8, g)}));
            }
            p.setPen(cover);
            p.setBrush(QColor(190, 230, 190));
            if (i == 0) p.drawRect(QRectF(x + 14, g - 16, w - 28, 16));
            if (i == 1) p.drawPolygon(QPolygonF({QPointF(x + 10, g), QPointF(x + 30, g - 18), QPointF(x + w - 30, g - 18), QPointF(x + w - 10, g)}));
            if (i == 2) p.drawRect(QRectF(x + 16, g - 16, w - 32, 16));
            // The cover lies on the pit floor: g + 32 + 18 = g + 50.
            if (i == 3) p.drawRect(QRectF(x + 31, g + 32, w - 62, 18));
            // Without this reset the foundation rectangle of the next pass would be filled with
            // the cover's green.
            p.setBrush(Qt::NoBrush);
        }
    }
};

}  // namespace

FrostCoverWindow::FrostCoverWindow(AppState& state, MainWindowLink& main)
    : CalcWindow(state, main, tracedWindowSpec("FormG5", "土壤防冻保温覆盖层厚度计算", 560)) {}

void FrostCoverWindow::setupOwn() {
    const auto at = placePixels;
    at(addLabel("注:本计算适用于地下水离覆盖物1米以上。", "Label2"), 16, 48, 400, 20);
    auto* sketch = new CoverSketch(this);
    sketch->setObjectName("Picture1");
    at(sketch, 16, 72, 420, 130);
    // Positions are relative to the sketch, whose quarters are 420 / 4 = 105 wide: x 42, 150 and
    // 359 fall in quarters 0, 1 and 3. Resizing the sketch means moving these too.
    const QPoint hAt[3] = {{42, 50}, {150, 48}, {359, 100}};
    const char* hNames[3] = {"Label3", "Label4", "Label6"};
    for (int i = 0; i < 3; ++i) {
        QLabel* l = addLabel("h", hNames[i]);
        l->setParent(sketch);
        l->adjustSize();
        l->move(hAt[i]);
    }

    auto* soilFrame = new QGroupBox("土壤类别", this);
    soilFrame->setObjectName("Frame土壤");
    at(soilFrame, 16, 212, 200, 80);
    soils_ = addOptions("Option_土壤", {fc::SoilClasses.begin(), fc::SoilClasses.end()},
                        [this](int i) { SoilClass = soils_->button(i)->text(); });
    for (int i = 1; i <= soils_->count(); ++i) {
        QRadioButton* b = soils_->button(i);
        // Buttons are counted from 1 but named from 0, so button 1 is Option_土壤(0).
        b->setObjectName(QStringLiteral("Option_土壤(%1)").arg(i - 1));
        b->setParent(soilFrame);
        // Two columns: button 4 goes to x = 12 + 92 = 104, y = 22 + 26 = 48.
        at(b, 12 + ((i - 1) % 2) * 92, 22 + ((i - 1) / 2) * 26, 88, 22);
    }
    auto* materialFrame = new QGroupBox("保温材料", this);
    materialFrame->setObjectName("Frame材料");
    at(materialFrame, 448, 48, 130, 244);
    materials_ = addOptions("Option_材料", {fc::CoverMaterials.begin(), fc::CoverMaterials.end()},
                            [this](int i) { CoverMaterial = materials_->button(i)->text(); });
    for (int i = 1; i <= materials_->count(); ++i) {
        QRadioButton* b = materials_->button(i);
        b->setObjectName(QStringLiteral("Option_材料(%1)").arg(i - 1));
        b->setParent(materialFrame);
        at(b, 12, 22 + (i - 1) * 27, 110, 22);
    }

    grid_ = addGrid("MSFlexGrid1", 10);
    grid_->setRows(GridRows);
    grid_->setCols(3);
    for (int r = 0; r < GridRows; ++r) grid_->setRowHeightTwips(r, 300);
    grid_->setColWidthTwips(0, 300);
    grid_->setColWidthTwips(1, 1800);
    grid_->setColWidthTwips(2, 2400);
    grid_->setText(0, 1, "土壤防冻时间 z(天)");
    grid_->setText(0, 2, "期间平均零下气温 t(-℃)");
    for (int r = 1; r < GridRows; ++r) grid_->setText(r, 0, QString::number(r));
    grid_->setCurrentCell(1, 1);
    // The width is the columns' 300 + 1800 + 2400 twips plus 60, the height six rows of 300 plus
    // 60; a changed row or column size needs these changed too.
    at(grid_, 16, 302, 4560 / TwipsPerPixel, 1860 / TwipsPerPixel);
    gridEditor(grid_)->setFixedHeight(px(300));

    at(addLabel("保温覆盖层厚度 h(cm):", "Label5"), 16, 440, 150, 22);
    thickness_ = addResultLabel("Label_h");
    thickness_->setText("_");
    at(thickness_, 170, 440, 80, 22);

    placeCommands(596 * TwipsPerPixel, 14 * TwipsPerPixel);
}

// Brings the user to a cell ready for typing. Setting the focus on a grid that already has it
// raises no focus event, so there the editor is opened directly; an editor already open and
// focused is left alone.
void FrostCoverWindow::focusGridCell(int row, int column) {
    grid_->setCurrentCell(row, column);
    ui::GridCellEditor* e = gridEditor(grid_);
    if (grid_->hasFocus() && e && !e->isOpen())
        e->openOnCurrentCell();
    else if (!(e && e->isOpen() && e->hasFocus()))
        grid_->setFocus(Qt::OtherFocusReason);  // the editor opens on the current cell
}

void FrostCoverWindow::prefill(db::Recordset& rs) {
    // A stored text that is no option's caption counts as not chosen; an unknown material says so.
    tryStep([&] { soils_->choose(fieldText(rs, "土壤类别")); });
    tryStep([&] {
        if (!materials_->choose(fieldText(rs, "保温材料"))) ui::msgBox(this, " 无对应项！ ", ui::Icon::None, ui::Buttons::Ok, "");
    });
    for (int i = 1; i <= 5; ++i) {
        tryStep([&] {
            const db::Value z = rs.value(s8(QStringLiteral("防冻天数 z%1").arg(i)));
            if (!z.isNull()) gridEditor(grid_)->putAsLeft(i, 1, q(z.toText()));
        });
        // The record holds a text such as -12℃, while this grid column takes the bare magnitude
        // 12.
        tryStep([&] {
            const db::Value t = rs.value(s8(QStringLiteral("平均气温 t%1").arg(i)));
            if (!t.isNull()) grid_->setText(i, 2, q(common::FormatMagnitude(t.toText())));
        });
    }
    tryStep([&] { thickness_->setText(fieldText(rs, "保温覆盖层厚度 h(cm)")); });
}

namespace {
// CoverK is copied as it stands, so a caller that needs the k of the current choice must update it
// first.
fc::Inputs inputsOf(const FrostCoverWindow& w) {
    fc::Inputs in;
    in.soil = s8(w.SoilClass);
    in.material = s8(w.CoverMaterial);
    for (int i = 1; i <= 5; ++i)
        in.periods[static_cast<std::size_t>(i - 1)] = {s8(w.grid()->text(i, 1)), s8(w.grid()->text(i, 2))};
    in.k = w.CoverK;
    return in;
}
}  // namespace

bool FrostCoverWindow::validate() {
    // Puts the text of a cell still being edited into the grid, which is where inputsOf reads;
    // otherwise the checks would see the old content.
    if (ui::GridCellEditor* e = gridEditor(grid_)) e->writeBackAndClose();
    // CoverK may still belong to an earlier choice here, which does not matter because Check does
    // not read k.
    const auto failure = fc::Check(inputsOf(*this));
    if (!failure) return true;
    if (failure->focus == "MSFlexGrid1") {
        grid_->setCurrentCell(failure->row, failure->column);
        fail(q(failure->message), q(failure->title), failure->style);
        // Comes after the message so that the focus ends up in the cell to correct.
        focusGridCell(failure->row, failure->column);
    } else {
        showFailure(*failure);
    }
    return false;
}

void FrostCoverWindow::compute() {
    // The coefficient of the chosen pair; a pair the table lacks keeps the one held before.
    if (const auto k = fc::CoverCoefficient(s8(SoilClass), s8(CoverMaterial))) CoverK = *k;
    std::vector<std::string> trace;
    // inputsOf has to run after the lookup above, as it copies CoverK. An ArithmeticError thrown
    // here leaves the displayed thickness as it was.
    const long long h = fc::Compute(inputsOf(*this), trace);
    thickness_->setText(QString::number(h));
    for (const std::string& item : trace) AppendDebug(q(item));
    AppendLineBreak();
}

void FrostCoverWindow::writeFields(db::Recordset& rs) {
    putText(rs, "土壤类别", SoilClass);
    putText(rs, "保温材料", CoverMaterial);
    // Both fields are written for each period, so a record written over keeps no value from a row
    // that has since been cleared.
    for (int i = 1; i <= 5; ++i) {
        const QString z = grid_->text(i, 1);
        const QString t = grid_->text(i, 2);
        const QString zField = QStringLiteral("防冻天数 z%1").arg(i);
        const QString tField = QStringLiteral("平均气温 t%1").arg(i);
        // An empty cell or a 0 is stored as Null; a temperature with its minus sign and unit.
        if (common::LeadingNumber(s8(z)) != 0) putText(rs, zField, z); else putNull(rs, zField);
        // A cell with 12 is stored as -12℃; the minus is simply put in front, as the cell holds a
        // magnitude.
        if (common::LeadingNumber(s8(t)) != 0) putText(rs, tField, "-" + t + "℃"); else putNull(rs, tField);
    }
    putText(rs, "保温覆盖层厚度 h(cm)", thickness_->text());
}

void registerFrostCoverWindow() { registerCalcWindow("FormG5", calcWindowFactory<FrostCoverWindow>()); }

}  // namespace kesta::calc::g
