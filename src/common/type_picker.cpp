/*
 * Fills a list from one of two catalogue tables and copies the chosen row into the text boxes of
 * the entry window. The caption of that window's kind label decides which table is read and,
 * looked up again on import, which boxes are written. The constructor builds the widgets first and
 * loads the rows last; after that, the import button or a double click copies and closes with
 * Accepted, while cancel closes with Rejected. The catalogues themselves are only read.
 */
#include "common/type_picker.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <memory>

#include "common/common_data_entry.h"
#include "platform/db/recordset.h"
#include "platform/help/help.h"
#include "platform/help/help_picture.h"
#include "platform/ui/placement.h"
#include "session/app_state.h"
#include "session/main_window_link.h"

namespace kesta::common {

namespace {

// Divisor from twips to pixels at 96 dpi: 1440 twips per inch / 96 = 15, so a width of 8400
// becomes 560.
constexpr int Twips = 15;
// Compared whole with the label's text, colon included; a caption that differs in one character
// selects no table.
const char* const ConductorKind = "导线参数:";
const char* const GroundWireKind = "地线参数:";

struct Column {
    const char* caption;
    int twips;
};

}  // namespace

TypePickerDialog::TypePickerDialog(AppState& state, CommonDataEntryWindow& entry)
    : QDialog(&entry), state_(state), entry_(entry) {
    setObjectName("Form导线");
    setWindowTitle("线型参数表");
    setModal(true);
    // Closing only hides the dialog, so its list can still be read afterwards; the entry window,
    // as parent, deletes it at the latest.
    setAttribute(Qt::WA_DeleteOnClose, false);
    ui::useDesignFontSize(this);
    setFixedSize(8400 / Twips, 6795 / Twips);

    labelKind_ = new QLabel("导线参数:", this);
    labelKind_->setObjectName("Label_线型");
    labelKind_->setTextFormat(Qt::PlainText);
    labelKind_->setGeometry(15, 12, 72, 20);
    labelStandard_ = new QLabel("（国标号）", this);
    labelStandard_->setObjectName("Label_国标");
    labelStandard_->setTextFormat(Qt::PlainText);
    labelStandard_->setGeometry(88, 12, 110, 20);
    auto* note = new QLabel("注: 可在下表中点选线型，按导入键。", this);
    note->setObjectName("Label1");
    note->setTextFormat(Qt::PlainText);
    note->setStyleSheet("color: #0000ff;");
    note->setGeometry(232, 12, 312, 20);

    list_ = new QTreeWidget(this);
    list_->setObjectName("List1");
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setColumnCount(0);
    list_->header()->setStretchLastSection(false);
    list_->header()->setSectionsMovable(false);
    list_->setGeometry(15, 40, 7950 / Twips, 5445 / Twips);

    auto* cancel = new QPushButton("取消", this);
    cancel->setObjectName("Cmd放弃");
    cancel->setGeometry(40, 410, 110, 32);
    connect(cancel, &QPushButton::clicked, this, [this] { Cmd放弃_Click(); });
    auto* import = new QPushButton("导入", this);
    import->setObjectName("Cmd导出");
    import->setGeometry(410, 410, 110, 32);
    import->setDefault(true);
    connect(import, &QPushButton::clicked, this, [this] { Cmd导出_Click(); });
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { Cmd导出_Click(); });
    help::installHelpKey(this, HelpContextId);

    // Must come last: the load needs list_ and the fixed size, which it uses to centre the window.
    Form_Load();
}

void TypePickerDialog::Form_Load() {
    const QSize screen = ui::screenSize();
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
    ui::WindowScroll::fit(this, size());

    const QString kind = entry_.kindLabel()->text();
    std::vector<Column> columns;
    const char* table = nullptr;
    int subItems = 0;
    if (kind == ConductorKind) {
        columns = {{"标称截面比(铝/钢mm2)", 2500}, {"截面积(mm2)", 1500}, {"每米自重(N/m)", 1500}, {"弹性系数(Mpa)", 1500}};
        table = "导线型号";
        // Index of the last column filled from the table. Column 0 is set separately, so four
        // columns give 3.
        subItems = 3;
    } else if (kind == GroundWireKind) {
        columns = {{"钢绞线直径(mm)", 1500},
                   {"截面积(mm2)", 1500},
                   {"每米自重(N/m)", 1500},
                   {"弹性系数(Mpa)", 1500},
                   {"结构", 1500}};
        table = "地线型号";
        subItems = 4;
    } else {
        // With another caption the list keeps zero columns and no rows, and a later import has no
        // current row to copy.
        return;
    }
    QStringList captions;
    for (const Column& c : columns) captions << QString::fromUtf8(c.caption);
    list_->setColumnCount(static_cast<int>(columns.size()));
    list_->setHeaderLabels(captions);
    // Integer division drops the remainder: 2500 twips become 166 pixels.
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) list_->setColumnWidth(i, columns[i].twips / Twips);

    try {
        // Without an open document the headings stay and the list is empty.
        if (!state_.DocumentDatabase) return;
        std::unique_ptr<db::Recordset> rs = state_.DocumentDatabase->openRecordset(table);
        if (rs->recordCount() == 0) return;
        rs->moveLast();
        rs->moveFirst();
        const int fields = rs->fieldCount();
        for (; !rs->eof(); rs->moveNext()) {
            auto* item = new QTreeWidgetItem;
            item->setText(0, QString::fromStdString(rs->value(0).toText()));
            // Bounded by the field count as well, so a table with fewer fields leaves the
            // remaining cells blank.
            for (int i = 1; i <= subItems && i < fields; ++i)
                item->setText(i, QString::fromStdString(rs->value(i).toText()));
            // From here on the list owns the item.
            list_->addTopLevelItem(item);
        }
    } catch (const db::DbError&) {
        // A catalogue that cannot be read leaves the list as far as it got.
    }
    // The first row is preselected, so import works without a click, also after a read that broke
    // off halfway.
    if (list_->topLevelItemCount() > 0) list_->setCurrentItem(list_->topLevelItem(0));
}

void TypePickerDialog::Cmd导出_Click() {
    const QString kind = entry_.kindLabel()->text();
    QTreeWidgetItem* row = list_->currentItem();
    if (row) {
        const char* const conductor[] = {"Text导线型", "Text导线截面积", "Text导线重", "Text导线弹性模量"};
        const char* const ground[] = {"Text地线型", "Text地线截面积", "Text地线重", "Text地线弹性模量"};
        // Both arrays follow the order of the list's columns, so box i takes column i. The fifth
        // ground-wire column, "结构", has no box and is not copied.
        const char* const* boxes = kind == ConductorKind ? conductor : kind == GroundWireKind ? ground : nullptr;
        if (boxes)
            for (int i = 0; i < 4; ++i)
                if (QLineEdit* b = entry_.box(boxes[i])) b->setText(row->text(i));
    }
    // Accepted is returned even when no row was current, so the result alone does not prove that a
    // box changed.
    done(QDialog::Accepted);
}

void TypePickerDialog::Cmd放弃_Click() { done(QDialog::Rejected); }

}  // namespace kesta::common
