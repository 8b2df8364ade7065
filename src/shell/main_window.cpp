#include "shell/main_window.h"

#include <algorithm>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <string>
#include <string_view>

#include "document/document.h"
#include "document/legacy_document.h"
#include "platform/db/file_state.h"
#include "platform/db/jet_file.h"
#include "platform/db/table_reader.h"
#include "platform/files/whole_file.h"
#include "platform/help/help.h"
#include "platform/help/help_picture.h"
#include "platform/print/pdf_text.h"
#include "platform/settings/clean_close.h"
#include "platform/settings/registry.h"
#include "platform/ui/command_keys.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "platform/ui/placement.h"
#include "records/report_data.h"
#include "schema/catalogue.h"
#include "session/window_registry.h"
#include "shell/document_check.h"
#include "shell/password_dialogs.h"

namespace kesta {

namespace {

constexpr int TwipsPerPixel = 15;
constexpr int HelpContextMain = 70;
constexpr int KeyRole = Qt::UserRole;

const char* const NoDocPanel2 = "点击“新建文件”工具栏, 可以创建一个空的新计算数据文件";
const char* const NoDocPanel3 = "点击“打开文件”工具栏, 可以打开一个现存的计算数据文件";
const char* const DocPanel2 = "单击 + 号或计算类名可以展开目录";
const char* const DocPanel3 = "单击计算名称可以进入";

// The keys of the menu items and toolbar commands. F1 stays the key of the window's own help
// page; the toolbar's help (the index of the help) takes Ctrl+F1.
const QKeySequence NewKey(QStringLiteral("Ctrl+N"));
const QKeySequence OpenKey(QStringLiteral("Ctrl+O"));
const QKeySequence ExitKey(QStringLiteral("Ctrl+Q"));
const QKeySequence PasswordKey(QStringLiteral("Ctrl+K"));
const QKeySequence HelpIndexKey(QStringLiteral("Ctrl+F1"));
const QKeySequence ExpandKey(QStringLiteral("Ctrl+Down"));
const QKeySequence CollapseKey(QStringLiteral("Ctrl+Up"));
const QKeySequence RecordsModeKey(QStringLiteral("Ctrl+1"));
const QKeySequence CalculationModeKey(QStringLiteral("Ctrl+2"));

// The toolbar keys shown only while a document is open.
const char* const DocumentButtons[] = {"pass", "OpenTree", "CloseTree", "toRec", "toNew", "Sep4", "Sep5"};

// The tables whose new calculations pass the common-data gate.
const char* const GateFull[] = {"K2平行四边形法", "K3异长法", "K4档端角度法", "K5档内角度法", "K6档外角度法",
                                "K8平视法", "K9倾斜档", "L2任意应力张紧", "L3过牵引长度", "L4多段张紧"};
const char* const GateType[] = {"J2多次紧线", "J3配线计算", "L1线长计算", "L5调弛度", "L6地面画印",
                                "L8预紧线法", "L9四分裂", "L10四分裂斜画", "N1交叉跨越", "N3飞车"};

QString q(const std::string& s) { return QString::fromStdString(s); }

// The toolbar's picture of the password button: a padlock.
QIcon padlockIcon() {
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 90, 90), 2.2));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(7, 2, 10, 12), 0, 180 * 16);
    p.drawLine(QPointF(7, 8), QPointF(7, 11));
    p.drawLine(QPointF(17, 8), QPointF(17, 11));
    p.setPen(QPen(QColor(150, 110, 20), 1));
    p.setBrush(QColor(230, 180, 40));
    p.drawRoundedRect(QRectF(4, 11, 16, 11), 2, 2);
    p.setBrush(QColor(90, 60, 10));
    p.drawEllipse(QRectF(10.5, 14, 3, 3));
    p.drawRect(QRectF(11.3, 16, 1.4, 3.5));
    return QIcon(pm);
}

// A file or folder that cannot be found: the error numbers of the not-found case.
bool isNotFound(int n) { return n == 3044 || n == 3024 || n == 76 || n == 75 || n == 53; }

// Whether the bytes of the template make a sound new document: they open as a document, pass
// the integrity check and have "MARK". The check reads the bytes in memory, so it takes no
// lock that would keep another program from making a new document at the same time, and what
// it checked is what is copied.
bool isSoundTemplate(const QString& path, const QByteArray& bytes) {
    try {
        auto database = db::Database::openImage(
            path.toStdString(), std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
        document::checkIntegrity(*database);
        document::readMark(*database);
        return true;
    } catch (const db::DbError&) {
        return false;
    }
}

// Gives the file normal attributes: writable by its owner.
void clearReadOnly(const QString& path) {
    QFile f(path);
    const auto p = f.permissions();
    if (!(p & QFileDevice::WriteOwner)) f.setPermissions(p | QFileDevice::WriteOwner | QFileDevice::WriteUser);
}

}  // namespace

MainWindow::MainWindow(AppState& state, QWidget* parent) : QMainWindow(parent), state_(state) {
    setObjectName("Form1");
    setWindowTitle("KESTA");
    buildMenus();
    buildToolbar();
    buildStatusBar();
    buildTree();
    help::installHelpKey(this, HelpContextMain);
}

MainWindow::~MainWindow() {
    for (auto& w : instances_)
        if (w) delete w.data();
}

// ---------------------------------------------------------------------------------------------
// Construction of the window's parts

void MainWindow::buildMenus() {
    fileMenu_ = menuBar()->addMenu("文件(&F)");
    fileMenu_->setObjectName("mnu_file");
    mnuNew_ = fileMenu_->addAction("新建文件(&N)...", NewKey, this, [this] { mnuNew_Click(); });
    mnuNew_->setObjectName("mnuNew");
    mnuOpen_ = fileMenu_->addAction("打开文件(&O)...", OpenKey, this, [this] { mnuOpen_Click(); });
    mnuOpen_->setObjectName("mnuOpen");
    mnuClose_ = fileMenu_->addAction("关闭(&C)", this, [this] { mnuClose_Click(); });
    mnuClose_->setObjectName("mnuClose");
    mnuClose_->setEnabled(false);
    fileMenu_->addSeparator()->setObjectName("mnuSep1");
    for (int i = 0; i < 3; ++i) {
        mnuName_[i] = fileMenu_->addAction(QString(), this, [this, i] { mnu_name_Click(i + 1); });
        mnuName_[i]->setObjectName(QString("mnu_name(%1)").arg(i + 1));
        mnuName_[i]->setVisible(false);
    }
    mnuSep2_ = fileMenu_->addSeparator();
    mnuSep2_->setObjectName("mnuSep2");
    mnuSep2_->setVisible(false);
    mnuExit_ = fileMenu_->addAction("退出(&X)", ExitKey, this, [this] { mnuExit_Click(); });
    mnuExit_->setObjectName("mnuExit");

    // The tree's pop-up menu: a hidden top-level menu.
    treeMenu_ = new QMenu("快捷", this);
    treeMenu_->setObjectName("tre_R");
    treeMenu_->addAction("全部合拢", this, [this] { mnuCloseTree_Click(); })->setObjectName("mnuCloseTree");
    treeMenu_->addAction("全部展开", this, [this] { mnuOpenTree_Click(); })->setObjectName("mnuOpenTree");
}

void MainWindow::buildToolbar() {
    toolbar_ = addToolBar("Toolbar");
    toolbar_->setObjectName("Toolbar");
    toolbar_->setMovable(false);
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolbar_->setIconSize(QSize(24, 24));
    // Every command has a key, named in its tooltip: new, open and exit share their menu items'
    // keys, the two mode buttons each switch to their own mode (a click on either flips it).
    using ui::KeyServedBy;
    struct Button {
        const char* key;
        const char* caption;
        const char* tip;
        QStyle::StandardPixmap icon;
        bool check;
        QKeySequence keys;
        KeyServedBy servedBy;
    };
    const Button list[] = {
        {"new", " 新建文件 ", "创建一个空的新计算数据文件", QStyle::SP_FileIcon, false, NewKey, KeyServedBy::Elsewhere},
        {"open", " 打开文件 ", "打开一个现存的计算数据文件", QStyle::SP_DialogOpenButton, false, OpenKey, KeyServedBy::Elsewhere},
        {"Sep2", nullptr, nullptr, QStyle::SP_CustomBase, false, {}, KeyServedBy::Command},
        {"pass", " 修改密码 ", "修改(或添加)文件打开时的密码", QStyle::SP_CustomBase, false, PasswordKey, KeyServedBy::Command},
        {"help", "帮助", "帮助", QStyle::SP_MessageBoxQuestion, false, HelpIndexKey, KeyServedBy::Command},
        {"Sep3", nullptr, nullptr, QStyle::SP_CustomBase, false, {}, KeyServedBy::Command},
        {"OpenTree", "目录展开", "展开所有目录", QStyle::SP_ArrowDown, false, ExpandKey, KeyServedBy::Command},
        {"CloseTree", "目录合拢", "合拢所有目录", QStyle::SP_ArrowUp, false, CollapseKey, KeyServedBy::Command},
        {"Sep4", nullptr, nullptr, QStyle::SP_CustomBase, false, {}, KeyServedBy::Command},
        {"toRec", "查看记录", "单击计算名称后,程序将从“查看计算结果”窗口进入", QStyle::SP_FileDialogDetailedView, true,
         RecordsModeKey, KeyServedBy::Elsewhere},
        {"toNew", "进行计算", "单击计算名称后,程序将从“计算”窗口进入", QStyle::SP_FileDialogNewFolder, true,
         CalculationModeKey, KeyServedBy::Elsewhere},
        {"Sep5", nullptr, nullptr, QStyle::SP_CustomBase, false, {}, KeyServedBy::Command},
        {"exit", "退出系统", "关闭数据文件并退出程序", QStyle::SP_DialogCloseButton, false, ExitKey, KeyServedBy::Elsewhere},
    };
    for (const Button& b : list) {
        QAction* a;
        if (!b.caption) {
            a = toolbar_->addSeparator();
        } else {
            const QIcon icon = QString(b.key) == "pass" ? padlockIcon() : style()->standardIcon(b.icon);
            a = toolbar_->addAction(icon, b.caption);
            ui::setCommandKey(a, b.keys, b.tip, b.servedBy);
            a->setCheckable(b.check);
            const QString key = b.key;
            connect(a, &QAction::triggered, this, [this, key] { Toolbar_ButtonClick(key); });
        }
        a->setObjectName(b.key);
        buttons_.insert(b.key, a);
    }
    for (const auto& [keys, records] : {std::pair{RecordsModeKey, true}, std::pair{CalculationModeKey, false}}) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setObjectName(records ? "toRecKey" : "toNewKey");
        connect(shortcut, &QShortcut::activated, this, [this, records = records] {
            if (buttons_["toRec"]->isVisible() && recordsMode_ != records) setRecordsMode(records);
        });
    }
    for (const char* k : DocumentButtons) buttons_[k]->setVisible(false);
}

void MainWindow::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName("StatusBar");
    for (int i = 0; i < 4; ++i) {
        panels_[i] = new QLabel(this);
        panels_[i]->setObjectName(QString("Panel%1").arg(i + 1));
        panels_[i]->setFrameShape(QFrame::StyledPanel);
        panels_[i]->setFrameShadow(QFrame::Sunken);
        panels_[i]->setContentsMargins(4, 0, 4, 0);
        // Panel 4 reports the number-lock key where the window system tells it.
        bar->addPermanentWidget(panels_[i], i == 1 || i == 2 ? 1 : 0);
    }
    panels_[0]->setMinimumWidth(24);
    panels_[3]->setMinimumWidth(40);
    panels_[1]->setText(NoDocPanel2);
    panels_[2]->setText(NoDocPanel3);
}

void MainWindow::buildTree() {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 4);
    tree_ = new QTreeWidget(central);
    tree_->setObjectName("Tree");
    tree_->setHeaderHidden(true);
    tree_->setColumnCount(1);
    tree_->setExpandsOnDoubleClick(false);
    tree_->setIconSize(QSize(16, 16));
    tree_->setUniformRowHeights(true);
    tree_->header()->setStretchLastSection(true);
    layout->addWidget(tree_);
    setCentralWidget(central);
    tree_->installEventFilter(this);
    tree_->viewport()->installEventFilter(this);
    connect(tree_, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* i) { setNodeImage(i); });
    connect(tree_, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* i) { setNodeImage(i); });
}

// ---------------------------------------------------------------------------------------------
// Load and unload

bool MainWindow::Form_Load() {
    // 1. The application folder.
    state_.AppFolder = QCoreApplication::applicationDirPath();
    if (!state_.AppFolder.endsWith('/')) state_.AppFolder += '/';
    // 2. The document-only buttons are hidden (the constructor did it).
    for (const char* k : DocumentButtons) buttons_[k]->setVisible(false);

    // 3. The screen check.
    const QSize screen = ui::screenSize();
    if (screen.height() <= 480) {
        ui::msgBox(this, " 必须将屏幕分辨率设置在800×600或以上才可运行本程序 ", ui::Icon::Warning, ui::Buttons::Ok,
                   "屏幕太小");
        unloaded_ = true;  // ends without the exit sequence: nothing is stored
        return false;
    }

    using settings::LeadingDecimal;
    using settings::RegGetStartupString;
    const QString key = settings::StartupKey;

    // 4. Window state and size, in twips, single precision.
    const float screenW = static_cast<float>(screen.width() * TwipsPerPixel);
    const float screenH = static_cast<float>(screen.height() * TwipsPerPixel);
    const int windowState = static_cast<int>(LeadingDecimal(RegGetStartupString(key, "WindowState")));
    float width = static_cast<float>(LeadingDecimal(RegGetStartupString(key, "WindowWidth")));
    if (width > screenW) width = screenW * 3 / 4;
    if (screenW / 3 > width) width = screenW * 3 / 4;
    float height = static_cast<float>(LeadingDecimal(RegGetStartupString(key, "WindowHeight")));
    if (height > screenH) height = screenH * 3 / 4;
    if (screenH / 3 > height) height = screenH * 3 / 4;
    const float left = width >= screenW ? 0.0f : (screenW - width) / 2;
    const float top = height >= screenH ? 0.0f : (screenH - height) / 2;
    setGeometry(static_cast<int>(left / TwipsPerPixel), static_cast<int>(top / TwipsPerPixel),
                static_cast<int>(width / TwipsPerPixel), static_cast<int>(height / TwipsPerPixel));
    if (windowState == 2) setWindowState(Qt::WindowMaximized);

    // 5. The calculation windows' shared state.
    const int formState = static_cast<int>(LeadingDecimal(RegGetStartupString(key, "formState")));
    state_.CalcWindowState = formState == 2 ? 2 : 0;

    // 6. Recent documents.
    for (int i = 0; i < 3; ++i) {
        const QString path = RegGetStartupString(key, QString("Doc%1").arg(i + 1));
        mnuName_[i]->setText(path);
        if (!path.isEmpty()) {
            mnuName_[i]->setVisible(true);
            mnuSep2_->setVisible(true);
        }
    }
    if (!mnuName_[0]->text().isEmpty()) ui::setLastDocumentFolder(QFileInfo(mnuName_[0]->text()).absolutePath());

    // 7. Records mode: on unless the value reads as False.
    const auto toRec = settings::ReadBoolean(RegGetStartupString(key, "ToRec"));
    setRecordsMode(toRec.value_or(true));

    // 8. The document named on the command line.
    if (!state_.CommandLineArg.isEmpty()) OpenDocument(state_.CommandLineArg);
    return true;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    Form_Unload();
    event->accept();
    QCoreApplication::quit();
}

void MainWindow::Form_Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    // 1. The open document is closed and repaired.
    if (state_.DocumentOpen) {
        try {
            state_.CurrentRecordset.reset();
            if (state_.DocumentDatabase) state_.DocumentDatabase->close();
        } catch (...) {
        }
        RepairAfterClose();
    }
    using settings::RegCreateKeyPath;
    using settings::RegSetValueText;
    const QString key = settings::StartupKey;
    bool stored = true;
    auto put = [&](const QString& name, const QString& value) {
        if (RegCreateKeyPath(key, settings::Root::CurrentUser) != 0 ||
            RegSetValueText(key, name, value, settings::REG_SZ, settings::Root::CurrentUser) != 0)
            stored = false;
    };
    // 2. Window state and, when normal, the size in twips.
    if (isMinimized()) {
        put("WindowState", "0");
    } else if (isMaximized()) {
        put("WindowState", "2");
    } else {
        put("WindowState", "0");
        put("WindowWidth", QString::number(width() * TwipsPerPixel));
        put("WindowHeight", QString::number(height() * TwipsPerPixel));
    }
    // 3 to 5.
    put("formState", QString::number(state_.CalcWindowState));
    for (int i = 0; i < 3; ++i) put(QString("Doc%1").arg(i + 1), mnuName_[i]->text());
    put("ToRec", recordsMode_ ? "True" : "False");
    // Without a home there is no settings file to speak of; a file that could not be written
    // is said once.
    const QString settingsFile = settings::SettingsFilePath();
    if (!stored && !settingsFile.isEmpty())
        ui::msgBox(this, " 无法保存设置 ( " + settingsFile + " ) ", ui::Icon::Warning, ui::Buttons::Ok, "设置");
    // 6. The file association.
    settings::WriteFileAssociation(QCoreApplication::applicationFilePath());
}

// ---------------------------------------------------------------------------------------------
// Menus and toolbar

void MainWindow::mnuExit_Click() { close(); }

void MainWindow::mnu_name_Click(int index) {
    if (index < 1 || index > 3) return;
    OpenDocument(mnuName_[index - 1]->text());
}

void MainWindow::mnuOpenTree_Click() {
    tree_->setUpdatesEnabled(false);
    QTreeWidgetItemIterator it(tree_);
    for (; *it; ++it) (*it)->setExpanded(true);
    tree_->setUpdatesEnabled(true);
}

void MainWindow::mnuCloseTree_Click() {
    tree_->setUpdatesEnabled(false);
    QTreeWidgetItemIterator it(tree_);
    bool first = true;
    for (; *it; ++it) {
        if (!first) (*it)->setExpanded(false);
        first = false;
    }
    tree_->setUpdatesEnabled(true);
}

void MainWindow::setRecordsMode(bool on) {
    recordsMode_ = on;
    buttons_["toRec"]->setChecked(on);
    buttons_["toNew"]->setChecked(!on);
}

void MainWindow::Toolbar_ButtonClick(const QString& key) {
    if (key == "new") {
        mnuNew_Click();
    } else if (key == "open") {
        mnuOpen_Click();
    } else if (key == "pass") {
        if (state_.DocumentOpen && state_.DocumentDatabase) {
            ChangePasswordDialog dlg(*state_.DocumentDatabase, this);
            dlg.exec();
        }
    } else if (key == "help") {
        help::showIndex(this);
    } else if (key == "OpenTree") {
        mnuOpenTree_Click();
    } else if (key == "CloseTree") {
        mnuCloseTree_Click();
    } else if (key == "toRec" || key == "toNew") {
        // Either button, pressed or not, switches to the other mode.
        setRecordsMode(!recordsMode_);
    } else if (key == "exit") {
        mnuExit_Click();
    }
}

// ---------------------------------------------------------------------------------------------
// Documents

void MainWindow::mnuNew_Click() {
    ui::FileRequest req;
    req.kind = ui::FileRequest::Kind::Save;
    req.title = "新建计算数据文件";
    req.filter = "计算数据文件( *.qzd )|*.qzd";
    req.confirmOverwrite = true;
    const auto chosen = ui::Dialogs::current().file(this, req);
    if (!chosen) return;  // cancelled: silent
    const QString path = *chosen;
    const QString templ = state_.AppFolder + "KESTA.dat";
    auto fail = [this](const QString& description) {
        ui::msgBox(this, " 无法新建文件  ( " + description + " ) ", ui::Icon::Critical, ui::Buttons::Ok, "新建文件出错");
    };
    {
        QFile source(templ);
        QByteArray bytes;
        if (QFileInfo(templ).isFile() && source.open(QIODevice::ReadOnly)) bytes = source.readAll();
        if (!isSoundTemplate(templ, bytes)) {
            ui::msgBox(this, " 文件丢失 , 请重新安装程序! ", ui::Icon::Critical, ui::Buttons::Ok, "新建文件出错");
            return;
        }
        if (QFileInfo(path).isDir()) {
            fail("'" + path + "' 不是一个有效的路径。");
            return;
        }
        // A document that another running program holds is never overwritten.
        if (QFileInfo::exists(path)) {
            try {
                db::Database::open(path.toStdString(), db::OpenMode::ReadOnly);
            } catch (const db::DbError& e) {
                if (e.number == db::err::FileInUse) {
                    fail(path + " 正被其他进程占用。");
                    return;
                }
            }
        }
        // What a crashed program left beside an earlier file of that name belongs to that file:
        // rolled back into the new one, it would spoil it. The user chose the name; it is made
        // free (db::nameIsFree).
        for (const std::string& name : db::leftoversBeside(path.toStdString())) {
            QFile leftover(q(name));
            if (QFileInfo(leftover.fileName()).exists() || QFileInfo(leftover.fileName()).isSymLink()) {
                if (!leftover.remove()) {
                    fail(leftover.fileName() + " : " + leftover.errorString());
                    return;
                }
            }
        }
        // Written under a new name and renamed into place: an open document of that name keeps
        // its own file until it is closed, and a failed copy leaves nothing behind.
        std::string why;
        if (!files::writeWholeFile(QFile::encodeName(path).toStdString(),
                                   std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), &why)) {
            fail(print::unwritableFile(path, QString::fromLocal8Bit(why)));
            return;
        }
    }
    OpenDocument(path);
}

void MainWindow::mnuOpen_Click() {
    ui::FileRequest req;
    req.kind = ui::FileRequest::Kind::Open;
    req.title = "打开计算数据文件";
    req.filter = "计算数据文件( *.qzd )|*.QZD";
    req.mustExist = true;
    const auto chosen = ui::Dialogs::current().file(this, req);
    if (!chosen) return;
    OpenDocument(*chosen);
}

void MainWindow::reportOpenError(int number, const QString& description, const QString& path) {
    QString text;
    if (number == 3343 || number == 3078)
        text = "程序不支持 " + path + " 的格式，\n\n或者此文件已经损坏！";
    else if (isNotFound(number))
        text = " 找不到文件“" + path + "”,请确认文件是否存在。 ";
    else if (number == 3356 || number == 3045)
        text = path + " 正被其他进程占用,请关闭程序后再试。 ";
    else
        text = " 无法打开文件 " + path + " ( " + description + " ) ";
    ui::msgBox(this, text, ui::Icon::Critical, ui::Buttons::Ok, "打开文件出错");
}

void MainWindow::OpenDocument(const QString& given) {
    ChourGlass busy;
    // The path stays whole wherever it is shown or printed, also when it came relative to the
    // working folder (a command line).
    const QString path = given.isEmpty() || QDir::isAbsolutePath(given)
                             ? given
                             : QDir::cleanPath(QDir::current().absoluteFilePath(given));
    // A document of the earlier Windows version is converted into a new one beside it, which is
    // then opened with the checks of every document; the old file is only read.
    switch (db::jetFormatOf(path.toStdString())) {
    case db::JetFormat::None: break;
    case db::JetFormat::Later:
        reportOpenError(db::err::UnrecognizedFormat, QString(), path);
        return;
    case db::JetFormat::Jet3:
        openOldDocument(path);
        return;
    }
    openDocumentFile(path, path);
}

void MainWindow::openOldDocument(const QString& path) {
    const std::string p = path.toStdString();
    auto reportConversionError = [&](const db::DbError& e) {
        if (e.number == db::err::Cancelled) return;  // stopped by the user
        if (e.number == db::err::UnrecognizedFormat || e.number == db::err::MissingTable ||
            e.number == db::err::DamagedPart || isNotFound(e.number))
            reportOpenError(e.number, q(e.description), path);
        else
            ui::msgBox(this, " 无法转换文件 ( " + q(e.description) + " ) ", ui::Icon::Critical, ui::Buttons::Ok,
                       "打开文件出错");
    };
    // A file that cannot be read or has no "MARK" is no document of this program: that is
    // said at once, without the question.
    try {
        document::checkLegacyDocument(p);
    } catch (const db::DbError& e) {
        reportConversionError(e);
        return;
    } catch (const std::exception& e) {
        reportOpenError(0, QString::fromLocal8Bit(e.what()), path);
        return;
    }
    if (ui::msgBox(this, " 该文件是旧版本的文档,是否转换为新格式? ", ui::Icon::Question, ui::Buttons::YesNo,
                   "打开文件") != ui::Answer::Yes)
        return;
    document::Conversion converted;
    try {
        OpenProgress progress(state_, this);
        converted = document::convertLegacyDocument(p, [&] { return progress(); });
    } catch (const db::DbError& e) {
        reportConversionError(e);
        return;
    } catch (const std::exception& e) {
        ui::msgBox(this, " 无法转换文件 ( " + QString::fromLocal8Bit(e.what()) + " ) ", ui::Icon::Critical,
                   ui::Buttons::Ok, "打开文件出错");
        return;
    }
    if (!converted.skipped.empty()) {
        QString text = " 以下数据表不属于本程序,没有转换: ";
        for (const std::string& name : converted.skipped) text += "\n" + q(name);
        ui::msgBox(this, text, ui::Icon::Information, ui::Buttons::Ok, "打开文件");
    }
    // The new document is kept only once it is open: a failure speaks of the old file, which is
    // what the user chose, and a cancel (of the password, the version question or the check)
    // leaves nothing behind either.
    if (!openDocumentFile(q(converted.path), path)) document::removeConvertedDocument(converted.path);
}

bool MainWindow::openDocumentFile(const QString& path, const QString& shown) {
    const std::string p = path.toStdString();
    bool upgradeLegacy = false;
    std::string acceptedPassword;
    // The version and the password of the file's "MARK"; false when the user does not go on.
    auto admitted = [&](db::Database& look) {
        const document::Mark mark = document::readMark(look);
        // The version.
        if (!mark.version.isNull() && mark.version.toText() != "2.0.0") {
            const QString text = " 本软件版本为 2.0.0 , 您试图打开 " + q(mark.version.toText()) +
                                 " 版的数据文件,这样可能会出现错误。是否继续？ ";
            if (ui::msgBox(this, text, ui::Icon::None, ui::Buttons::YesNo, "文件版本不符") != ui::Answer::Yes)
                return false;
        }
        // The password.
        if (!document::hasNoPassword(mark.password)) {
            for (;;) {
                if (!state_.EnteredPassword.isEmpty() &&
                    document::passwordMatches(mark.password, state_.EnteredPassword.toStdString())) {
                    acceptedPassword = state_.EnteredPassword.toStdString();
                    state_.EnteredPassword.clear();
                    upgradeLegacy = document::isLegacyClear(mark.password);
                    break;
                }
                PasswordPrompt::ask(state_, this);
                if (state_.EnteredPassword.isEmpty()) return false;  // cancelled
            }
        }
        return true;
    };
    try {
        // A file that this program closed after a successful session and that is still in the
        // state that close left it in is used without the check: the state is looked at before,
        // and again once the document lock is held.
        std::unique_ptr<db::Database> database;
        const std::optional<db::FileState> recorded = settings::CleanCloseState(path);
        if (recorded && QFileInfo(path).isWritable() &&
            !db::needsIntegrityCheck(db::fileState(p), recorded)) {
            try {
                auto inUse = db::Database::open(p, db::OpenMode::ReadWrite);
                if (!db::needsIntegrityCheck(db::stateAtOpen(*inUse), recorded)) database = std::move(inUse);
            } catch (const db::DbError&) {
                // The full way below says what is wrong.
            }
        }
        if (database) {
            if (!admitted(*database)) return false;
        } else if ((QFile::permissions(path) & QFileDevice::WriteOwner) && QFileInfo(path).isWritable() &&
                   db::keepsRollbackJournal(p)) {
            // A file that keeps a rollback journal is left as it is by a connection that may write
            // until it writes (one in write-ahead-log form would be turned into the journal form).
            // The connection that goes on to serve the document reads the schema while the check
            // runs (the file's schema is read once in this process): nothing is written before
            // the file is admitted.
            auto check = openCheckedDocument(state_, this, p, db::OpenMode::ReadWrite);
            if (!admitted(*check)) return false;
            database = std::move(check);
        } else {
            // The check: the file is looked at without being changed. The document in use is
            // the file checked, held by the check's connection until it is open again.
            auto check = openCheckedDocument(state_, this, p, db::OpenMode::ReadOnly);
            if (!admitted(*check)) return false;
            clearReadOnly(path);
            database = openCheckedFileAgain(state_, this, *check);
        }
        if (upgradeLegacy) {
            try {
                document::writePassword(*database, acceptedPassword);
            } catch (const db::DbError&) {
                // The clear value stays; the next opening replaces it.
            }
        }
        // The old document is closed completely, then the state names the new one.
        closeDocumentCompletely();
        // In use from here on (also when it was the old one): only a clean close records it again.
        settings::ForgetCleanClose(path);
        state_.CurrentDocumentPath = path;
        state_.DocumentDatabase = std::move(database);
        state_.DocumentOpen = true;
        // The report connection follows the document.
        if (!state_.DataEnvironment) state_.DataEnvironment = std::make_shared<records::DataEnv>();
        state_.DataEnvironment->setDatabase(state_.DocumentDatabase.get());
    } catch (const db::DbError& e) {
        // A stopped check opens nothing and says nothing.
        if (e.number != db::err::Cancelled) reportOpenError(e.number, q(e.description), shown);
        return state_.DocumentOpen && state_.CurrentDocumentPath == path;
    } catch (const std::exception& e) {
        reportOpenError(0, QString::fromLocal8Bit(e.what()), shown);
        return state_.DocumentOpen && state_.CurrentDocumentPath == path;
    }

    tree_->clear();
    showDocumentState(true);
    updateRecentList(path);
    BuildCatalogueTree();
    return true;
}

void MainWindow::closeDocumentCompletely() {
    for (auto it = instances_.begin(); it != instances_.end(); ++it)
        if (*it) delete it->data();
    instances_.clear();
    state_.CurrentRecordset.reset();
    if (state_.DataEnvironment) {
        state_.DataEnvironment->closeAll();
        state_.DataEnvironment->setDatabase(nullptr);
        state_.DataEnvironment.reset();
    }
    if (state_.DocumentDatabase) {
        try {
            const QString closed = q(state_.DocumentDatabase->path());
            if (const auto left = db::closeCleanly(*state_.DocumentDatabase)) settings::RememberCleanClose(closed, *left);
        } catch (...) {
        }
        state_.DocumentDatabase.reset();
    }
}

void MainWindow::showDocumentState(bool open) {
    panels_[1]->setText(open ? DocPanel2 : NoDocPanel2);
    panels_[2]->setText(open ? DocPanel3 : NoDocPanel3);
    setWindowTitle(open ? "KESTA - " + state_.CurrentDocumentPath : QString("KESTA"));
    for (const char* k : DocumentButtons) buttons_[k]->setVisible(open);
    buttons_["pass"]->setEnabled(open);
    mnuClose_->setEnabled(open);
}

void MainWindow::updateRecentList(const QString& path) {
    bool found = false;
    for (int i = 0; i < 3 && !found; ++i) {
        if (mnuName_[i]->text() == path) {
            const QString first = mnuName_[0]->text();
            mnuName_[0]->setText(mnuName_[i]->text());
            mnuName_[i]->setText(first);
            found = true;
        }
    }
    if (!found) {
        mnuName_[2]->setText(mnuName_[1]->text());
        mnuName_[1]->setText(mnuName_[0]->text());
        mnuName_[0]->setText(path);
    }
    showRecentItems();
    // New and open start where the last document is.
    ui::setLastDocumentFolder(QFileInfo(mnuName_[0]->text()).absolutePath());
}

void MainWindow::showRecentItems() {
    for (QAction* a : mnuName_) {
        if (!a->text().isEmpty()) {
            a->setVisible(true);
            mnuSep2_->setVisible(true);
        }
    }
}

QStringList MainWindow::recentDocuments() const {
    QStringList l;
    for (QAction* a : mnuName_) l << a->text();
    return l;
}

void MainWindow::mnuClose_Click() {
    if (state_.DocumentOpen) closeDocumentCompletely();
    state_.DocumentOpen = false;
    tree_->clear();
    state_.CurrentDocumentPath.clear();
    showDocumentState(false);
}

void MainWindow::RepairAfterClose() {
    ChourGlass busy;
    state_.CurrentRecordset.reset();
    state_.DocumentDatabase.reset();
    try {
        // Checked in full and rewritten by the program: the next opening may skip the check.
        if (const auto left = db::repairCleanly(state_.CurrentDocumentPath.toStdString()))
            settings::RememberCleanClose(state_.CurrentDocumentPath, *left);
    } catch (...) {
        // A document that another holder keeps open stays unrepaired, without a message.
    }
}

// ---------------------------------------------------------------------------------------------
// The catalogue tree

namespace {

// The catalogue's three node images (1 a calculation, 2 a closed chapter, 3 an open one),
// loaded once per style rather than for every node; released with the application.
struct NodeIcons {
    QPointer<const QStyle> style;
    QIcon icons[3];
};
NodeIcons* nodeIcons = nullptr;

const QIcon& nodeIcon(const QStyle* style, int image) {
    if (!nodeIcons) {
        nodeIcons = new NodeIcons;
        qAddPostRoutine([] {
            delete nodeIcons;
            nodeIcons = nullptr;
        });
    }
    if (nodeIcons->style != style) {
        nodeIcons->icons[0] = style->standardIcon(QStyle::SP_FileIcon);
        nodeIcons->icons[1] = style->standardIcon(QStyle::SP_DirClosedIcon);
        nodeIcons->icons[2] = style->standardIcon(QStyle::SP_DirOpenIcon);
        nodeIcons->style = style;
    }
    return nodeIcons->icons[image == 1 ? 0 : image == 3 ? 2 : 1];
}

}  // namespace

void MainWindow::setNodeImage(QTreeWidgetItem* item) {
    const int image = item->childCount() > 0 && item->isExpanded() ? 3 : item->data(0, KeyRole + 1).toInt();
    item->setIcon(0, nodeIcon(style(), image));
    item->setData(0, KeyRole + 2, image);
}

void MainWindow::BuildCatalogueTree() {
    tree_->setUpdatesEnabled(false);
    tree_->hide();
    QHash<QString, QTreeWidgetItem*> byKey;
    for (const schema::CatalogueEntry& e : schema::catalogue()) {
        const QString key = q(e.key);
        if (byKey.contains(key)) throw db::DbError(35602, "键值不唯一: " + e.key);
        QTreeWidgetItem* item;
        if (e.parent.empty()) {
            item = new QTreeWidgetItem(tree_);
            item->setText(0, state_.CurrentDocumentPath);
        } else {
            QTreeWidgetItem* parent = byKey.value(q(e.parent));
            item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree_);
            item->setText(0, q(e.text));
        }
        item->setData(0, KeyRole, key);
        item->setData(0, KeyRole + 1, e.image);  // the collapsed image
        byKey.insert(key, item);
    }
    QTreeWidgetItemIterator it(tree_);
    for (; *it; ++it) setNodeImage(*it);
    QTreeWidgetItem* top = tree_->topLevelItem(0);
    if (top) {
        tree_->setCurrentItem(top);
        top->setExpanded(true);
    }
    tree_->show();
    tree_->setUpdatesEnabled(true);
}

QString MainWindow::selectedNodeKey() const {
    QTreeWidgetItem* item = tree_->currentItem();
    return item ? item->data(0, KeyRole).toString() : QString();
}

QString MainWindow::selectedNodeText() const {
    QTreeWidgetItem* item = tree_->currentItem();
    return item ? item->text(0) : QString();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tree_->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* me = static_cast<QMouseEvent*>(event);
            if (me->button() == Qt::LeftButton) {
                leftButtonDown_ = true;
                QTreeWidgetItem* item = tree_->itemAt(me->position().toPoint());
                // A press on a node's picture or text is a click on the node; the expansion
                // button beside it is the tree's own.
                if (item && tree_->visualItemRect(item).contains(me->position().toPoint())) {
                    tree_->setFocus(Qt::MouseFocusReason);
                    tree_->setCurrentItem(item);
                    Tree_NodeClick(item);
                    return true;
                }
            } else if (me->button() == Qt::RightButton) {
                if (state_.DocumentOpen) treeMenu_->popup(me->globalPosition().toPoint());
                return true;
            }
            break;
        }
        case QEvent::MouseButtonRelease:
            leftButtonDown_ = false;
            break;
        case QEvent::MouseButtonDblClick:
            Tree_DblClick();
            return true;
        default:
            break;
        }
    } else if (watched == tree_ && event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            try {
                OpenSelectedEntry();
            } catch (...) {
                // The tree's handlers end silently on any error.
            }
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::Tree_NodeClick(QTreeWidgetItem* item) {
    try {
        if (item != tree_->topLevelItem(0)) item->setExpanded(!item->isExpanded());
        if (leftButtonDown_) OpenSelectedEntry();
    } catch (...) {
        // Silent, as the tree's handlers are.
    }
}

void MainWindow::Tree_DblClick() {
    if (!state_.DocumentOpen) Toolbar_ButtonClick("open");
}

// ---------------------------------------------------------------------------------------------
// Dispatch

QWidget* MainWindow::windowInstance(const QString& name) {
    QPointer<QWidget>& slot = instances_[name];
    if (slot) return slot;
    QWidget* w = nullptr;
    if (auto factory = shell::findWindow(name)) w = factory(state_, *this);
    slot = w;
    return w;
}

void MainWindow::OpenSelectedEntry() {
    const QString key = selectedNodeKey();
    if (key == "N5" || key == "B1") {
        const QString name = key == "N5" ? "Form_fσ" : "Form档距";
        QWidget* w = nullptr;
        if (auto factory = shell::findDialog(name)) w = factory(state_, *this);
        if (key == "B1" && w) {
            // From the catalogue the span table is a plain table editor.
            if (QWidget* frame = w->findChild<QWidget*>("Frame_范围")) frame->hide();
            if (QWidget* exportButton = w->findChild<QWidget*>("Cmd导出")) exportButton->hide();
            if (QWidget* grid = w->findChild<QWidget*>("DBGrid")) grid->setFixedHeight(5400 / TwipsPerPixel);
        }
        if (auto* dlg = qobject_cast<QDialog*>(w)) {
            dlg->exec();
            delete dlg;
        }
        return;
    }
    if (OpenCatalogueEntry() == 1) hide();
}

int MainWindow::OpenCatalogueEntry() {
    const QString key = selectedNodeKey();
    if (OpenCalculationTable(key) == 0) return 0;
    // The largest "序号", from its index.
    std::int32_t maxNo = 0;
    db::Recordset& rs = *state_.CurrentRecordset;
    const int field = rs.fieldIndex("序号");
    if (field >= 0) {
        // Null for a table without rows; the rows themselves are not read for it.
        const db::Value v = db::TableReader::largest(rs.database(), rs.definition(), field);
        if (!v.isNull()) maxNo = std::max<std::int32_t>(0, static_cast<std::int32_t>(v.toInt()));
        rs.moveFirst();
    }
    state_.MaxSequenceNo = maxNo;
    if (recordsMode_) {
        state_.SelectedListIndex = -1;
        QWidget* book = windowInstance("FormA");
        if (!book) return 0;
        book->show();
        book->raise();
        hide();
    } else {
        state_.NewCalculation = true;
        state_.EditCurrentRecord = false;
        state_.PrefillFromRecord = false;
        ShowCalculationForm();
    }
    return 1;
}

int MainWindow::OpenCalculationTable(const QString& key) {
    state_.CurrentRecordset.reset();
    const std::string table = schema::tableOfKey(key.toStdString());
    try {
        if (!state_.DocumentDatabase) return 0;
        if (table.empty()) throw db::DbError(db::err::MissingTable, "");
        state_.CurrentRecordset =
            state_.DocumentDatabase->openRecordset(table, db::RecordsetType::Table, db::DenyWrite);
        return 1;
    } catch (const db::DbError& e) {
        if (e.number == db::err::TableLocked)
            ui::msgBox(this, " 本计算数据正被其他程序占用,请关闭其他程序后再试。 ", ui::Icon::Critical, ui::Buttons::Ok,
                       "打开计算数据出错");
        state_.CurrentRecordset.reset();
        return 0;
    }
}

void MainWindow::ShowCalculationForm() {
    if (!state_.CurrentRecordset) return;
    const std::string table = state_.CurrentRecordset->name();
    const schema::CatalogueEntry* entry = schema::findTable(table);
    if (!entry) return;
    if (state_.NewCalculation) {
        for (const char* t : GateFull)
            if (table == t) {
                shell::commonDataGate()(state_, *this, shell::GateKind::Full);
                return;
            }
        for (const char* t : GateType)
            if (table == t) {
                shell::commonDataGate()(state_, *this, shell::GateKind::Type);
                return;
            }
    }
    showCalculationWindow();
}

void MainWindow::showCalculationWindow() {
    if (!state_.CurrentRecordset) return;
    const schema::CatalogueEntry* entry = schema::findTable(state_.CurrentRecordset->name());
    if (!entry) return;
    QWidget* w = windowInstance(q(entry->window));
    if (!w) {
        // Every window is registered when the program starts; should one be missing, the
        // main window comes back rather than leaving the user without a window.
        QMetaObject::invokeMethod(this, [this] { show(); }, Qt::QueuedConnection);
        return;
    }
    w->show();
    w->raise();
    w->activateWindow();
}

}  // namespace kesta
