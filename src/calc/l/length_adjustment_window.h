// The layer of the length-adjustment windows (FormL2 … FormL5) over the calculation-window
// skeleton: the span grid "DBGrid" over the work table "档距" with its import, normalisation,
// row limit and the record's attached table "附属" & key & "档距" & 序号; the wire choice
// "Combo对象" with the wire constants; the common line data read when the window loads (the
// site temperatures and the kind of the design institute's table); the two design-table frames
// "Frame应力表" and "Frame弛度表"; the f-σ tool and "<< 上一步". A window declares which of them
// it has (LengthAdjustmentSpec), places them with the builders and adds its own inputs.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "calc/framework/calc_window.h"
#include "calc/framework/design_table_frame.h"
#include "calc/framework/span_run_import.h"
#include "calc/l/length_adjustment.h"

namespace kesta::ui {
class DataGrid;
}

namespace kesta::calc::l {

// ---- span-table routines of the windows over "档距" ----------------------------------------------
// Shows the f-σ conversion tool "Form_fσ" modally over owner.
void ShowFsigmaTool(QWidget* owner, AppState& state, MainWindowLink& main);

// ---- the layer -----------------------------------------------------------------------------------

struct LengthAdjustmentSpec {
    WindowSpec window;
    std::string key;          // "L2": the attached table "附属L2档距" & 序号
    bool spanGrid = true;     // the bound grid over "档距" (L2, L4, L5)
    bool designTables = true; // the two design-table frames (L2, L3)
};

class LengthAdjustmentWindow : public CalcWindow {
    Q_OBJECT
public:
    LengthAdjustmentWindow(AppState& state, MainWindowLink& main, LengthAdjustmentSpec spec);
    ~LengthAdjustmentWindow() override;

    // ---- handlers ----------------------------------------------------------------------------
    // The wire choice: w, A and E from "基本资料" (the ground wire for "地线", else the
    // conductor); with no record it changes nothing.
    void Combo对象_Click();
    void Cmd_导入_Click();
    void Cmd_tool_Click();
    void Cmd上一步_Click();
    // The grid's normalisation (its focus loss).
    void DBGrid_LostFocus();

    // ---- state -------------------------------------------------------------------------------
    length_adjustment::Wire WireData;
    length_adjustment::SiteData Site;
    double TableSmallSpan = 0;  // L小
    double TableLargeSpan = 0;  // L大

    ui::DataGrid* grid() const { return grid_; }
    QPushButton* importButton() const { return cmd导入_; }
    QPushButton* toolButton() const { return cmdTool_; }
    QPushButton* backButton() const { return cmd上一步_; }
    ChoiceList* wireList() const { return combo对象_; }
    const DesignTableFrame& stressTable() const { return stress_; }
    const DesignTableFrame& sagTable() const { return sag_; }
    // The frame of the kind that "基本资料" names; nullptr for any other kind.
    QGroupBox* designFrame() const;

protected:
    // ---- builders for setupOwn -----------------------------------------------------------------
    // The grid with its caption at (left, top), the note under it, the import and tool buttons
    // under the note; height is the grid's.
    void buildSpanGrid(int left, int top, int width, int height);
    // "Combo对象" with its items at (left, top) of parent (a frame, or the window).
    ChoiceList* buildWireChoice(QWidget* parent, int left, int top, int width);
    // Both frames at one place; the kind's frame shown and its temperature boxes filled by
    // readCommonData().
    void buildDesignTables(int left, int top);
    void buildBackButton(int left, int top);
    // Reads "基本资料" (kept open): the site data, and the frame of its kind shown.
    void readCommonData();
    // A frame of the window, a caption label on parent, a control on parent (twips; a box is
    // 345 twips high, a caption 300).
    QGroupBox* addFrame(const QString& title, const QString& name, int left, int top, int width, int height);
    QLabel* addCaption(QWidget* parent, const QString& text, int left, int top, int width);
    void placeOn(QWidget* parent, QWidget* w, int left, int top, int width);

    // ---- the ruling-span step of the two-press windows ------------------------------------------
    // "Label代表档距" ("请根据代表档距(m):") with the read-only box "Text代表档距" beside it at
    // (left, top) and "Label代表档距3" (label3) under them, hidden; the box's background is grey.
    QLineEdit* buildRulingSpanRow(int left, int top, const QString& label3, const QColor& grey);
    // The ruling span is measured (text, may be the stored one): the row and the kind's frame
    // shown, the caption "进行计算".
    void showRulingSpanStep(const QString& text);
    // Back to the first press: the row hidden and its box emptied, the kind's frame hidden, the
    // caption "下一步".
    void hideRulingSpanStep();
    // Only the row shown or hidden.
    void showRulingSpanRow(bool on);
    // The report-view result list "List1" at (left, top), no columns until a calculation gives them.
    QTreeWidget* buildResultList(int left, int top, int width, int height);
    // Empties List1 (rows and columns).
    void clearResultList();

    // ---- what a window adds --------------------------------------------------------------------
    // A change of the span grid (and an import): the default clears.
    virtual void spanTableChanged() { Clear(); }
    // An import sets the window's pole boxes from the first and the last pole of the run.
    virtual void importedPoles(const QString& first, const QString& last) {
        (void)first;
        (void)last;
    }

    // ---- helpers ----------------------------------------------------------------------------------
    // The values of the frame of the kind in use.
    length_adjustment::DesignTable designTable() const;
    // The section by the window's rules and poles over the work table; a failure is shown (a
    // grid failure makes its cell current first) and gives nullopt.
    std::optional<length_adjustment::Section> selectSection(const length_adjustment::SectionRules& rules,
                                                            const length_adjustment::PoleBox& start,
                                                            std::span<const length_adjustment::EndPole> ends);
    // A computation's failure, a grid failure with its cell.
    void refuse(const length_adjustment::Failure& f);
    // With PrefillFromRecord: the record's attached table into the work table.
    void prefillSpanTable(db::Recordset& rs);
    // The design-table family of the kind from the record's fields (rows in the box order of
    // DesignTableFrame); another kind: nothing.
    void prefillDesignTable(db::Recordset& rs);
    // The record's twelve design-table fields: the kind's family from its boxes, then the other
    // family as Null; nothing with another kind.
    void writeDesignTable(db::Recordset& rs);
    // All twelve design-table fields Null.
    void writeDesignTableNull(db::Recordset& rs);

    void saveMore(db::Database& database, std::int32_t sequenceNo) override;
    void unloadOwn() override;
    void showEvent(QShowEvent* event) override;

    const LengthAdjustmentSpec& layer() const { return layer_; }
    std::unique_ptr<db::Recordset> CommonDataRecordset;

private:
    void emptyWorkTable();

    LengthAdjustmentSpec layer_;
    ui::DataGrid* grid_ = nullptr;
    QPushButton* cmd导入_ = nullptr;
    QPushButton* cmdTool_ = nullptr;
    QPushButton* cmd上一步_ = nullptr;
    ChoiceList* combo对象_ = nullptr;
    DesignTableFrame stress_;
    DesignTableFrame sag_;
    QLabel* label代表档距_ = nullptr;
    QLineEdit* text代表档距_ = nullptr;
    QLabel* label代表档距3_ = nullptr;
    QTreeWidget* list1_ = nullptr;
};

}  // namespace kesta::calc::l
