#include "common/common_data_gate.h"

#include <QWidget>
#include <memory>

#include "platform/db/recordset.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/placement.h"
#include "session/app_state.h"
#include "session/main_window_link.h"

namespace kesta::common {

const char* const CommonDataTable = "基本资料";
const char* const LayoutFull = "线型温度";
const char* const LayoutType = "线型";

namespace {

const char* const FullTables[] = {"K2平行四边形法", "K3异长法", "K4档端角度法", "K5档内角度法", "K6档外角度法",
                                  "K8平视法",       "K9倾斜档", "L2任意应力张紧", "L3过牵引长度", "L4多段张紧"};
const char* const TypeTables[] = {"J2多次紧线", "J3配线计算", "L1线长计算", "L5调弛度", "L6地面画印",
                                  "L8预紧线法", "L9四分裂",   "L10四分裂斜画", "N1交叉跨越", "N3飞车"};

// Whether the first record holds every one of the fields (non-Null). A missing table or field
// is an error that the caller reports.
bool dataPresent(AppState& state, std::initializer_list<const char*> fields) {
    if (!state.DocumentDatabase) throw db::DbError(db::err::ObjectInvalid, "no document is open");
    std::unique_ptr<db::Recordset> rs = state.DocumentDatabase->openRecordset(CommonDataTable);
    if (rs->recordCount() == 0) return false;
    rs->moveFirst();
    bool present = true;
    for (const char* f : fields)
        if (rs->value(f).isNull()) present = false;
    rs->close();
    return present;
}

// Shows the main window once the caller, which hides it after the gate, has done so.
void showLater(QWidget* main) { QMetaObject::invokeMethod(main, [main] { main->show(); }, Qt::QueuedConnection); }

void gate(AppState& state, MainWindowLink& main, std::initializer_list<const char*> fields) {
    bool present = false;
    try {
        present = dataPresent(state, fields);
    } catch (const db::DbError& e) {
        // A document without the common line data cannot pass; say so and bring the main
        // window back once the caller, which hides it after the gate, has done so.
        ui::msgBox(nullptr,
                   QString(" 无法读取公用数据(") + CommonDataTable + "): " + QString::fromStdString(e.description) + " ",
                   ui::Icon::Critical, ui::Buttons::Ok, "公用数据");
        showLater(main.widget());
        return;
    }
    QWidget* w = main.windowInstance(present ? "Form基本2" : "Form基本");
    if (!w) {
        showLater(main.widget());
        return;
    }
    w->show();
    w->raise();
    w->activateWindow();
}

}  // namespace

QString CommonDataLayoutOf(const QString& table) {
    for (const char* t : FullTables)
        if (table == QString::fromUtf8(t)) return LayoutFull;
    for (const char* t : TypeTables)
        if (table == QString::fromUtf8(t)) return LayoutType;
    return QString();
}

QString CommonDataLayoutOf(const AppState& state) {
    if (!state.CurrentRecordset) return QString();
    return CommonDataLayoutOf(QString::fromStdString(state.CurrentRecordset->name()));
}

void CheckCommonDataFull(AppState& state, MainWindowLink& main) { gate(state, main, {"地线型号", "现场最低温度(℃)"}); }
void CheckCommonDataType(AppState& state, MainWindowLink& main) { gate(state, main, {"地线型号"}); }

void placeCommonDataWindow(QWidget* window) {
    const QSize screen = ui::screenSize();
    // The screen height in twips divided by the twips per pixel, in whole numbers.
    if ((screen.height() * 15) / 15 > 600)
        window->move((screen.width() - window->width()) / 2, (screen.height() - window->height()) / 2);
    else
        window->move(0, 0);
    // On a screen smaller than the window it fits the screen and scrolls.
    ui::WindowScroll::fit(window, window->size());
}

}  // namespace kesta::common
