/*
 * Decides from a calculation table's exact name which toolbar buttons, captions and views the
 * record book offers, and carries out the toolbar's commands. A type's attached-table entry
 * supplies the work table name, which reaches the window as its auxiliary table name and is used
 * again to build the name of the table dropped with a record. Adding and editing set flags in the
 * shared state, open the calculation window and close this one. Deleting works on the current
 * recordset inside a transaction and touches the list only after the commit.
 */
#include "records/record_commands.h"

#include <QLabel>
#include <QTableWidget>
#include <QToolButton>
#include <QItemSelectionModel>
#include <QTreeView>
#include <QTreeWidget>

#include "document/table_copy.h"
#include "platform/db/recordset.h"
#include "platform/help/help.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "records/record_book.h"
#include "session/main_window_link.h"

namespace kesta::records {

const std::vector<AttachedType>& attachedTypes() {
    // Six types (J2, L1, L2, L4, L5, N1) share the work table 档距; the key in an attached table's
    // name keeps their tables apart.
    static const std::vector<AttachedType> types = {
        {"D3", "D3装配线长", "装配线测量"},   {"F1", "F1运输量", "运距"},
        {"F2", "F2环状索道", "环状索道"},     {"G12", "G12回弹仪", "回弹仪表"},
        {"I9", "I9内抱杆", "内抱杆表"},       {"I10", "I10外拉线小抱杆", "小抱杆"},
        {"I17", "I17无拉线小抱杆", "无拉线小抱杆"}, {"I18", "I18外拉线内抱杆", "外拉线内抱杆"},
        {"J1", "J1展放导线", "展放档距"},     {"J2", "J2多次紧线", "档距"},
        {"J3", "J3配线计算", "线盘档距"},     {"K9", "K9倾斜档", "连倾档距"},
        {"L1", "L1线长计算", "档距"},         {"L2", "L2任意应力张紧", "档距"},
        {"L4", "L4多段张紧", "档距"},         {"L5", "L5调弛度", "档距"},
        {"N1", "N1交叉跨越", "档距"},
    };
    return types;
}

// The pointer refers to an element of the static vector, so it stays valid after the call.
const AttachedType* attachedTypeOf(const std::string& table) {
    for (const AttachedType& t : attachedTypes())
        if (table == t.table) return &t;
    return nullptr;
}

// The branches exclude one another and the attached types are tried last. For "J2多次紧线" no literal
// list matches, so attachedTypeOf supplies 档距 as auxTableName, key J2 turns on print2, and print3
// keeps its default of true.
ToolbarSetup toolbarSetupOf(const std::string& table) {
    ToolbarSetup s;
    auto in = [&table](std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (table == n) return true;
        return false;
    };
    const char* common = "打印公共参数";
    if (in({"C1方坑", "D1基础分坑", "E1地锚材料", "E2地锚埋深", "G4混凝土配方", "G9不等高基础", "G11基础模板",
            "M1拉线长", "K1代表档距", "K7档侧角度法", "L9四分裂", "N4跳线长"})) {
        s.print1 = true;
    } else if (table == "I1杆塔重心") {
        s.print1 = s.print2 = true;
        s.print1Caption = " 打印塔表 ";
        s.print2Caption = " 打印杆表 ";
    } else if (in({"K2平行四边形法", "K3异长法", "K4档端角度法", "K5档内角度法", "K6档外角度法", "K8平视法"})) {
        s.print1 = s.print2 = true;
        s.print1Caption = "打印各档参数";
        s.print2Caption = common;
        s.print3 = false;
    } else if (table == "L6地面画印") {
        s.print1 = s.print2 = true;
        s.print2Caption = common;
    } else if (in({"L3过牵引长度", "L7画印高度", "L8预紧线法"})) {
        s.print2 = true;
        s.print2Caption = common;
    } else if (in({"I5三点吊", "I6四点吊", "I7直立旋吊", "I8直立滑移", "I13五点吊", "I19三点单杆吊"})) {
        s.showsDiagram = true;
    } else if (const AttachedType* a = attachedTypeOf(table)) {
        s.reorderAllowed = false;
        s.showsAttachedTable = true;
        s.auxTableName = a->workTable;
        const std::string key = a->key;
        // Each key here has a report in commonDataReport; for a key without one, print2 would show
        // the printer dialog and then print nothing.
        if (key == "J1" || key == "J2" || key == "J3" || key == "L1" || key == "L2" || key == "L4" || key == "L5" ||
            key == "N1") {
            s.print2 = true;
            s.print2Caption = common;
        }
        if (key == "K9") s.print1 = true;
    }
    return s;
}

// ---- the toolbar's commands --------------------------------------------------------------------

void RecordBookWindow::Toolbar_ButtonClick(const QString& key) {
    // Print keys do nothing until a hook is installed, and an unknown key is ignored.
    if (key == "print1" || key == "print2" || key == "print3") {
        if (printHook) printHook(*this, key);
    } else if (key == "add") {
        addCommand();
    } else if (key == "del") {
        deleteCommand();
    } else if (key == "edit") {
        editCommand();
    } else if (key == "help") {
        helpCommand();
    } else if (key == "tree") {
        treeCommand();
    }
}

// The calculation window opens on the work table that the record click filled: never on one
// that does not hold the record's rows.
bool RecordBookWindow::workTableReady(const QString& title) {
    if (!ShowsAttachedTable || !state_.PrefillFromRecord || !workTableFailed_) return true;
    ui::msgBox(this, " 无法读取该记录的附属表,计算窗口未打开。 ", ui::Icon::Critical, ui::Buttons::Ok, title);
    return false;
}

void RecordBookWindow::addCommand() {
    if (!workTableReady("添加")) return;
    ChourGlass busy;
    // The two flags are set as opposites here and in editCommand, before the calculation window
    // opens, so no value from an earlier command remains.
    state_.NewCalculation = true;
    state_.EditCurrentRecord = false;
    AddChosen = true;
    main_.ShowCalculationForm();
    close();
}

void RecordBookWindow::editCommand() {
    if (!lastClicked_.isValid() || !list1_->selectionModel()->hasSelection()) return;
    if (!workTableReady("重算")) return;
    ChourGlass busy;
    state_.EditCurrentRecord = true;
    state_.NewCalculation = false;
    EditChosen = true;
    main_.ShowCalculationForm();
    close();
}

void RecordBookWindow::deleteCommand() {
    // A persistent index follows its row if the model changes while the question is open; the copy
    // also outlasts changes to lastClicked_.
    const QPersistentModelIndex item = lastClicked_;
    if (!isSelectedRow(item) || !state_.CurrentRecordset || !state_.DocumentDatabase) return;
    if (ui::msgBox(this, "是否删除记录: " + item.data().toString(), ui::Icon::Question, ui::Buttons::YesNo) !=
        ui::Answer::Yes)
        return;
    grid_->hide();
    db::Database& database = *state_.DocumentDatabase;
    db::Recordset& rs = *state_.CurrentRecordset;
    try {
        // The record that the list shows as selected, whatever moved the recordset since.
        if (!makeListedCurrent(item.row())) throw db::DbError(db::err::NoCurrentRecord, "");
        database.beginTrans();
        if (ShowsAttachedTable) {
            // 序号 is read while the record still exists, because it ends the table's name: key J2,
            // work table 档距 and 序号 7 give "附属J2档距7".
            const std::string attached = common::AttachedTableName(typeKey().toStdString(), AuxTableName.toStdString(),
                                                                   static_cast<long>(rs.value("序号").toInt()));
            // Only a name built by the attached-table rule is ever dropped.
            if (!attached.empty() && common::isAttachedTableName(attached)) {
                // A record whose attached table does not exist can still be deleted.
                if (const std::optional<std::string> existing = database.findTable(attached))
                    database.deleteTable(*existing);
            }
        }
        // Shares the transaction with the table drop, so a failure in either undoes both.
        rs.deleteCurrent();
        database.commitTrans();
    } catch (const std::exception&) {
        // The failure may come before beginTrans, when there is nothing to roll back. A rollback
        // that itself throws is swallowed so that the message still appears.
        if (database.inTransaction()) {
            try {
                database.rollback();
            } catch (const std::exception&) {
            }
        }
        ui::msgBox(this, " 无法删除该记录,记录未作改动。 ", ui::Icon::Critical, ui::Buttons::Ok, "删除记录");
        // The list stays as it was; the record is made current again.
        grid_->show();
        List1_ItemClick(item);
        return;
    }
    // Stays true while the row is removed and the selection cleared, since those calls can emit
    // selection signals.
    filling_ = true;
    records_->removeListedRow(item.row());
    // With no valid clicked row, editCommand returns at once until a record is clicked again.
    lastClicked_ = QPersistentModelIndex();
    list1_->clearSelection();
    list1_->setCurrentIndex(QModelIndex());
    filling_ = false;
    pic_->clear();
    setRecordButtons(false);
    cmdup_[0]->setEnabled(false);
    cmdup_[1]->setEnabled(false);
    list2_->clear();
    list2_->setColumnCount(0);
    // Without prefill, workTableReady lets a following add through even if the last work table
    // failed to load.
    state_.PrefillFromRecord = false;
}

void RecordBookWindow::helpCommand() { help::showIndex(main_.widget()); }

void RecordBookWindow::treeCommand() { close(); }

}  // namespace kesta::records
