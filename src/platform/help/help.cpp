#include "platform/help/help.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/ui/dialogs.h"

namespace kesta::help {

namespace {

QString& folderOverride() {
    static QString folder;
    return folder;
}

QPointer<QDialog>& helpWindow() {
    static QPointer<QDialog> window;
    return window;
}

bool isPage(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() && info.isReadable();
}

// True when the local file lies inside the help folder.
bool insideHelpFolder(const QString& path) {
    const QString folder = QFileInfo(helpFolder()).canonicalFilePath();
    const QString file = QFileInfo(path).canonicalFilePath();
    if (folder.isEmpty() || file.isEmpty()) return false;
    return file.startsWith(folder + QLatin1Char('/'));
}

// Follows a link of a help page: pages and anchors of the help folder only; nothing else is
// opened.
void followLink(QTextBrowser* browser, const QUrl& link) {
    if (link.isRelative() && link.path().isEmpty() && link.hasFragment()) {
        browser->scrollToAnchor(link.fragment());
        return;
    }
    const QUrl target = browser->source().resolved(link);
    if (!target.isLocalFile()) return;
    const QString path = target.toLocalFile();
    if (!isPage(path) || !insideHelpFolder(path)) return;
    browser->setSource(target);
}

QDialog* makeHelpWindow(QWidget* parent) {
    auto* window = new QDialog(parent, Qt::Window);
    window->setObjectName(QStringLiteral("HelpWindow"));
    window->setWindowTitle(QStringLiteral("KESTA 帮助"));
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setAttribute(Qt::WA_QuitOnClose, false);
    window->setModal(false);
    auto* browser = new QTextBrowser(window);
    browser->setObjectName(QStringLiteral("HelpBrowser"));
    browser->setOpenLinks(false);
    browser->setOpenExternalLinks(false);
    QObject::connect(browser, &QTextBrowser::anchorClicked, browser,
                     [browser](const QUrl& link) { followLink(browser, link); });
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser);
    window->resize(640, 480);
    return window;
}

void showPage(const QString& path) {
    // A window opened from a modal window must belong to it, or the modal window would block
    // it; otherwise it belongs to no window and outlives the one that asked for it.
    QWidget* parent = QApplication::activeModalWidget();
    QPointer<QDialog>& window = helpWindow();
    if (window && window->parentWidget() != parent) {
        window->setParent(parent, Qt::Window);
    }
    if (!window) window = makeHelpWindow(parent);
    auto* browser = window->findChild<QTextBrowser*>(QStringLiteral("HelpBrowser"));
    browser->setSource(QUrl::fromLocalFile(path));
    window->show();
    window->raise();
    window->activateWindow();
}

void reportMissingHelp(QWidget* owner) {
    ui::Dialogs::current().message(
        owner, QStringLiteral("帮助"),
        QStringLiteral(" 找不到帮助文件“") + helpFolder() + QStringLiteral("index.html”,请重新安装程序! "),
        ui::Icon::Critical, ui::Buttons::Ok);
}

// Shows the first page of the list that exists; the missing-help message when none does.
void showFirstPage(QWidget* owner, const QStringList& pages) {
    for (const QString& page : pages) {
        const QString path = helpFolder() + page;
        if (isPage(path)) {
            showPage(path);
            return;
        }
    }
    reportMissingHelp(owner);
}

}  // namespace

QString helpFolder() {
    if (!folderOverride().isEmpty()) return folderOverride();
    return QCoreApplication::applicationDirPath() + QStringLiteral("/help/");
}

void setHelpFolder(const QString& folder) {
    QString normalised = folder;
    if (!normalised.isEmpty() && !normalised.endsWith(QLatin1Char('/'))) normalised += QLatin1Char('/');
    folderOverride() = normalised;
}

void showIndex(QWidget* owner) { showFirstPage(owner, {QStringLiteral("index.html")}); }

void showTopic(QWidget* owner, int contextId) {
    showFirstPage(owner, {QString::number(contextId) + QStringLiteral(".html"), QStringLiteral("index.html")});
}

}  // namespace kesta::help
