/*
 * Shows four inputs and a two-column grid, and moves values between them, the shock-wave
 * computation and a record. The inputs are found by object name for checking, computing and
 * saving, but by position when a record is loaded. The grid is the only store of the results:
 * saving reads the rows back from it, so its row count must match the table shown.
 */
#include "calc/m/shock_wave_window.h"

#include "calc/framework/qt_text.h"
#include "calc/m/m_windows.h"
#include "calc/m/shock_wave.h"
#include "platform/ui/flex_grid.h"

namespace kesta::calc::m {

namespace sw = shock_wave;

namespace {

// The record's fields of table row i.
QString lengthField(int i) { return QStringLiteral("L%1(m)").arg(i); }
// The numbering starts at 1, so i is also the grid row, row 0 being the heading.
QString timeField(int i) { return QStringLiteral("t%1(秒)").arg(i); }

}  // namespace

ShockWaveWindow::ShockWaveWindow(AppState& state, MainWindowLink& main)
    : CalcWindow(state, main, [] {
          WindowSpec s;
          s.name = "FormM2";
          s.designCaption = "拉线上机械冲击波往返时间计算";
          s.helpContextId = 820;
          // No trace items, but the clipboard still receives the (empty) trace.
          s.hasTrace = true;
          return s;
      }()) {}

// Gives null for an unknown name, and the callers use the result untested, so the names they pass
// must stay those created in setupOwn.
InputBox* ShockWaveWindow::box(const QString& name) const {
    for (InputBox* b : inputs_)
        if (b->objectName() == name) return b;
    return nullptr;
}

void ShockWaveWindow::setupOwn() {
    const struct {
        const char* caption;
        const char* name;
    } inputs[] = {{"拉线张力 T(kN):", "Text_T"},
                  {"拉线单位长度自重 W(N/m):", "Text_w"},
                  {"拉线段最小长度 Lmin(m):", "Text_Lmin"},
                  {"拉线段最大长度 Lmax(m):", "Text_Lmax"}};
    int y = 16;
    for (const auto& in : inputs) {
        InputBox* b = addInput(in.name, 10);
        inputs_.push_back(b);
        // The label takes the part of the box name after the underscore: "Text_Lmin" gives
        // "LabelLmin".
        QLabel* l = addLabel(in.caption, QStringLiteral("Label%1").arg(QString(in.name).section('_', 1)));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setGeometry(12, y, 200, 22);
        b->setGeometry(216, y, 110, 22);
        y += 30;
    }

    grid_ = new ui::FlexGrid(this);
    grid_->setObjectName("MSFlexGrid1");
    grid_->setFocusPolicy(Qt::NoFocus);
    grid_->setFixedCols(0);
    grid_->setRows(2);
    grid_->setCols(2);
    grid_->setRowHeightTwips(0, 300);
    grid_->setRowHeightTwips(1, 300);
    grid_->setColWidthTwips(0, 4455);
    grid_->setColWidthTwips(1, 4470);
    grid_->setText(0, 0, "拉线钢绞线段的长度 L(m)");
    grid_->setText(0, 1, "振动波每一次往返所需的时间 t(秒)");
    place(grid_, 180, 2700, 9300, 5600);

    placeCommands(9540, 240);
}

// Leaves the heading and one empty row, the state in which compute expects the grid. Before
// setupOwn has made the grid there is nothing to empty.
void ShockWaveWindow::clearOwn() {
    if (!grid_) return;
    grid_->setRows(2);
    grid_->setText(1, 0, "");
    grid_->setText(1, 1, "");
}

void ShockWaveWindow::prefill(db::Recordset& rs) {
    const char* fields[] = {"拉线张力 T(kN)", "拉线单位长度自重 W(N/m)", "拉线段最小长度 Lmin(m)", "拉线段最大长度 Lmax(m)"};
    // Fields and boxes are paired by index, so the field list must keep the order in which
    // setupOwn adds the inputs.
    for (std::size_t i = 0; i < inputs_.size(); ++i) tryStep([&] { inputs_[i]->setText(fieldText(rs, fields[i])); });
    // The table after its inputs, whose changes emptied it: all 31 rows, an empty one where the
    // record has fewer.
    grid_->setRows(sw::MaxRows + 1);
    for (int i = 1; i <= sw::MaxRows; ++i) {
        grid_->setRowHeightTwips(i, 300);
        tryStep([&] { grid_->setText(i, 0, fieldText(rs, lengthField(i))); });
        tryStep([&] { grid_->setText(i, 1, fieldText(rs, timeField(i))); });
    }
}

namespace {
// Takes the lookup as a function because box is a private member that this free function cannot
// call. Both validate and compute read through it, so they see the same four values.
sw::Inputs inputsOf(const std::function<InputBox*(const QString&)>& box) {
    sw::Inputs in;
    in.T = box("Text_T")->value();
    in.W = box("Text_w")->value();
    in.Lmin = box("Text_Lmin")->value();
    in.Lmax = box("Text_Lmax")->value();
    return in;
}
}  // namespace

bool ShockWaveWindow::validate() {
    const auto failure = sw::Check(inputsOf([this](const QString& n) { return box(n); }));
    if (!failure) return true;
    showFailure(*failure);
    return false;
}

void ShockWaveWindow::compute() {
    Clear();
    // The grid is hidden while its rows are written, and shown again once; a fault shows it with
    // the rows written so far and the empty row after them.
    grid_->hide();
    try {
        sw::Compute(inputsOf([this](const QString& n) { return box(n); }), [this](const sw::Row& r) {
            // The last row is the empty one waiting to be filled. The first result goes into row 1
            // and a new row 2 is added for the next, so the grid is one row longer than its
            // contents throughout.
            const int last = grid_->rows() - 1;
            grid_->setText(last, 0, q(r.length));
            grid_->setText(last, 1, q(r.time));
            grid_->setRows(last + 2);
            grid_->setRowHeightTwips(last + 1, 300);
        });
    } catch (...) {
        grid_->show();
        throw;
    }
    grid_->show();
    // Drops the waiting row after the last result: 31 results leave 33 rows here, cut to 32 with
    // the heading. Otherwise writeFields would count the empty row as a result.
    grid_->setRows(grid_->rows() - 1);
}

void ShockWaveWindow::writeFields(db::Recordset& rs) {
    putText(rs, "拉线张力 T(kN)", box("Text_T")->text());
    putText(rs, "拉线单位长度自重 W(N/m)", box("Text_w")->text());
    putText(rs, "拉线段最小长度 Lmin(m)", box("Text_Lmin")->text());
    putText(rs, "拉线段最大长度 Lmax(m)", box("Text_Lmax")->text());
    // The heading is not counted. After a loaded record this is 31, blank rows included; after a
    // calculation it is the number of results.
    const int n = grid_->rows() - 1;
    for (int i = 1; i <= n; ++i) {
        putText(rs, lengthField(i), grid_->text(i, 0));
        putText(rs, timeField(i), grid_->text(i, 1));
    }
    // A shorter table leaves nothing of an earlier one's rows behind.
    for (int i = n + 1; i <= sw::MaxRows; ++i) {
        putNull(rs, lengthField(i));
        putNull(rs, timeField(i));
    }
}

void registerShockWaveWindow() { registerCalcWindow("FormM2", calcWindowFactory<ShockWaveWindow>()); }

}  // namespace kesta::calc::m
