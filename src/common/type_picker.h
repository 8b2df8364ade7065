// "Form导线": the conductor and ground-wire type picker over the catalogues "导线型号" and
// "地线型号", opened modally from the entry window's "导入..." buttons.
#pragma once

#include <QDialog>

class QLabel;
class QTreeWidget;

namespace kesta {
struct AppState;
}

namespace kesta::common {

class CommonDataEntryWindow;

class TypePickerDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpContextId = 96;

    // Creates and loads the picker: the kind listed is the caption of the entry window's
    // "Label_线型" ("导线参数:" or "地线参数:") at this moment.
    TypePickerDialog(AppState& state, CommonDataEntryWindow& entry);

    QLabel* kindLabel() const { return labelKind_; }
    QLabel* standardLabel() const { return labelStandard_; }
    QTreeWidget* list() const { return list_; }

    void Cmd导出_Click();  // "导入": copies the selected row into the entry window
    void Cmd放弃_Click();  // "取消"

private:
    void Form_Load();

    AppState& state_;
    CommonDataEntryWindow& entry_;
    QLabel* labelKind_;
    QLabel* labelStandard_;
    QTreeWidget* list_;
};

}  // namespace kesta::common
