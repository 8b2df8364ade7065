#include "platform/help/help.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QAbstractTextDocumentLayout>
#include <QListWidget>
#include <cmath>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QRegularExpression>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "platform/help/help_index.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/placement.h"

namespace kesta::help {

namespace {

constexpr int PageRole = Qt::UserRole;

QString& folderOverride() {
    static QString folder;
    return folder;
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

// The page browser: reads pages and images of the help folder only.
class PageBrowser : public QTextBrowser {
public:
    explicit PageBrowser(QWidget* parent) : QTextBrowser(parent) { setLineWrapMode(QTextEdit::FixedPixelWidth); }

    QVariant loadResource(int type, const QUrl& name) override {
        const QUrl target = source().resolved(name);
        if (!target.isLocalFile() || !insideHelpFolder(target.toLocalFile())) return {};
        return QTextBrowser::loadResource(type, target);
    }

protected:
    // A page is laid out a pixel narrower than the browser shows: the layout of a table that
    // takes the whole width rounds its columns up to a pixel beyond it, which would otherwise
    // bring a scroll bar across to a page that fits.
    void resizeEvent(QResizeEvent* event) override {
        QTextBrowser::resizeEvent(event);
        fitWidth();
    }
    bool viewportEvent(QEvent* event) override {
        if (event->type() == QEvent::Resize) fitWidth();
        return QTextBrowser::viewportEvent(event);
    }

private:
    // Narrower by a pixel at a time while the laid-out page passes the browser's width by its
    // tables' rounding alone (a few pixels at most; a wide sketch keeps its scroll bar).
    void fitWidth() {
        const int room = viewport()->width();
        for (int narrower = 1; narrower <= MaxRounding; ++narrower) {
            const int width = std::max(1, room - narrower);
            if (lineWrapColumnOrWidth() != width) setLineWrapColumnOrWidth(width);
            if (std::ceil(document()->documentLayout()->documentSize().width()) <= room) return;
        }
    }
    static constexpr int MaxRounding = 4;
};

// The title and plain text of every page of a folder, read once for the searches.
struct PageText {
    QString file;  // relative to the folder
    QString title;
    QString text;
};

std::vector<PageText> readPages(const QString& folder) {
    std::vector<PageText> pages;
    QStringList files;
    for (QDirIterator it(folder, {QStringLiteral("*.html")}, QDir::Files); it.hasNext();) files << it.next();
    files.sort();
    for (const QString& path : files) {
        const QString name = QFileInfo(path).fileName();
        if (name == QLatin1String("index.html")) continue;  // it names every page
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) continue;
        QTextDocument document;
        document.setHtml(QString::fromUtf8(f.readAll()));
        QString title = document.metaInformation(QTextDocument::DocumentTitle).trimmed();
        if (title.isEmpty()) title = name;
        pages.push_back({name, title, document.toPlainText()});
    }
    return pages;
}

class HelpWindow : public QDialog {
public:
    explicit HelpWindow(QWidget* parent) : QDialog(parent, Qt::Window) {
        setObjectName(QStringLiteral("HelpWindow"));
        setWindowTitle(QStringLiteral("KESTA 帮助"));
        setAttribute(Qt::WA_DeleteOnClose);
        setAttribute(Qt::WA_QuitOnClose, false);
        setModal(false);

        auto* back = button(QStringLiteral("HelpBack"), QStringLiteral("后退"), QStyle::SP_ArrowBack);
        auto* forward = button(QStringLiteral("HelpForward"), QStringLiteral("前进"), QStyle::SP_ArrowForward);
        auto* home = button(QStringLiteral("HelpIndex"), QStringLiteral("目录"), QStyle::SP_DirHomeIcon);
        searchText_ = new QLineEdit(this);
        searchText_->setObjectName(QStringLiteral("HelpSearchText"));
        searchText_->setPlaceholderText(QStringLiteral("输入要查找的字词"));
        searchText_->setClearButtonEnabled(true);
        auto* search = button(QStringLiteral("HelpSearch"), QStringLiteral("搜索"), QStyle::SP_FileDialogContentsView);
        back->setEnabled(false);
        forward->setEnabled(false);

        auto* bar = new QHBoxLayout;
        bar->addWidget(back);
        bar->addWidget(forward);
        bar->addWidget(home);
        bar->addStretch(1);
        bar->addWidget(searchText_, 0);
        bar->addWidget(search);
        searchText_->setMinimumWidth(220);

        contents_ = new QTreeWidget(this);
        contents_->setObjectName(QStringLiteral("HelpContents"));
        contents_->setHeaderHidden(true);
        contents_->setColumnCount(1);
        contents_->setUniformRowHeights(true);
        results_ = new QListWidget(this);
        results_->setObjectName(QStringLiteral("HelpResults"));
        tabs_ = new QTabWidget(this);
        tabs_->setObjectName(QStringLiteral("HelpTabs"));
        tabs_->addTab(contents_, QStringLiteral("目录"));
        tabs_->addTab(results_, QStringLiteral("搜索"));

        browser_ = new PageBrowser(this);
        browser_->setObjectName(QStringLiteral("HelpBrowser"));
        // The pages carry no styles of their own: headings, tables with ruled cells.
        browser_->document()->setDefaultStyleSheet(QStringLiteral(
            "h1 { color: #1f4e8c; } h2 { color: #1f4e8c; margin-top: 14px; } h3 { color: #1f4e8c; }"
            "table { border-collapse: collapse; margin-top: 4px; margin-bottom: 4px; }"
            "th { background-color: #e6edf5; border: 1px solid #9aa9bb; padding: 3px 6px; }"
            "td { border: 1px solid #9aa9bb; padding: 3px 6px; }"
            "p.sketch { margin-top: 6px; margin-bottom: 6px; }"));
        browser_->setOpenLinks(false);
        browser_->setOpenExternalLinks(false);

        auto* split = new QSplitter(Qt::Horizontal, this);
        split->addWidget(tabs_);
        split->addWidget(browser_);
        split->setStretchFactor(1, 1);
        split->setSizes({280, 660});
        split->setChildrenCollapsible(false);

        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(6, 6, 6, 6);
        layout->addLayout(bar);
        layout->addWidget(split, 1);
        resize(960, 640);
        ui::keepOnScreen(this);

        connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
        connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
        connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
        connect(browser_, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
        connect(home, &QPushButton::clicked, this, [this] { openPage(QStringLiteral("index.html")); });
        connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) { followLink(link); });
        connect(browser_, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) { markInContents(url); });
        connect(search, &QPushButton::clicked, this, [this] { runSearch(); });
        connect(searchText_, &QLineEdit::returnPressed, this, [this] { runSearch(); });
        connect(contents_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { openItem(item->data(0, PageRole)); });
        connect(contents_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { openItem(item->data(0, PageRole)); });
        connect(results_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { openItem(item->data(PageRole)); });
        connect(results_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { openItem(item->data(PageRole)); });
    }

    // Shows a page of the help folder (its path).
    // Opens a page; at the section of anchor where the page has one (a page shared by several
    // windows has a section for each, named after the window).
    void openAt(const QString& path, const QString& anchor = QString()) {
        if (folder_ != helpFolder()) {
            folder_ = helpFolder();
            pages_.clear();
            searched_ = false;
            fillContents();
            browser_->clearHistory();
        }
        QUrl url = QUrl::fromLocalFile(path);
        if (!anchor.isEmpty()) url.setFragment(anchor);
        browser_->setSource(url);
        QDialog::show();
        raise();
        activateWindow();
    }

private:
    QPushButton* button(const QString& name, const QString& text, QStyle::StandardPixmap icon) {
        auto* b = new QPushButton(style()->standardIcon(icon), text, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        return b;
    }

    void fillContents() {
        contents_->clear();
        for (const ContentsEntry& section : readContents(folder_ + QStringLiteral("index.html"))) {
            auto* top = new QTreeWidgetItem(contents_, {section.text});
            top->setData(0, PageRole, section.file);
            for (const ContentsEntry& e : section.children) {
                auto* item = new QTreeWidgetItem(top, {e.text});
                // Long calculation names are cut by the pane: the whole name shows on hover.
                item->setToolTip(0, e.text);
                item->setData(0, PageRole, e.file);
                if (e.file.isEmpty()) item->setDisabled(true);
            }
        }
        if (contents_->topLevelItemCount() > 0) contents_->topLevelItem(0)->setExpanded(true);
    }

    // Opens a page named relative to the help folder, when it is one of it, at the section its
    // name carries after "#" ("1070.html#FormD6").
    void openPage(const QString& file) {
        if (file.isEmpty()) return;
        const qsizetype hash = file.indexOf(QLatin1Char('#'));
        const QString path = folder_ + (hash < 0 ? file : file.left(hash));
        if (!isPage(path) || !insideHelpFolder(path)) return;
        QUrl url = QUrl::fromLocalFile(path);
        if (hash >= 0) url.setFragment(file.mid(hash + 1));
        browser_->setSource(url);
    }
    void openItem(const QVariant& file) { openPage(file.toString()); }

    // Follows a link of a help page: pages and anchors of the help folder only; nothing else is
    // opened.
    void followLink(const QUrl& link) {
        if (link.isRelative() && link.path().isEmpty() && link.hasFragment()) {
            browser_->scrollToAnchor(link.fragment());
            return;
        }
        const QUrl target = browser_->source().resolved(link);
        if (!target.isLocalFile()) return;
        const QString path = target.toLocalFile();
        if (!isPage(path) || !insideHelpFolder(path)) return;
        browser_->setSource(target);
    }

    // Selects the contents entry of the page shown, where it has one: the entry of its section
    // on a page shared by several windows, else the first entry of the page.
    void markInContents(const QUrl& url) {
        const QString file = QFileInfo(url.toLocalFile()).fileName();
        const QString section = url.hasFragment() ? file + QLatin1Char('#') + url.fragment() : QString();
        QTreeWidgetItem* found = nullptr;
        QTreeWidgetItem* ofPage = nullptr;
        for (QTreeWidgetItemIterator it(contents_); *it && !found; ++it) {
            const QString entry = (*it)->data(0, PageRole).toString();
            if (!section.isEmpty() && entry == section) found = *it;
            if (!ofPage && entry.section(QLatin1Char('#'), 0, 0) == file) ofPage = *it;
        }
        if (!found) found = ofPage;
        const QSignalBlocker quiet(contents_);
        contents_->setCurrentItem(found);
        if (found) contents_->scrollToItem(found);
    }

    // Lists the pages whose text holds every word of the search text (letter case ignored).
    void runSearch() {
        const QStringList words = searchText_->text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        if (words.isEmpty()) return;
        if (!searched_) {
            pages_ = readPages(folder_);
            searched_ = true;
        }
        results_->clear();
        for (const PageText& p : pages_) {
            const bool holds = std::all_of(words.begin(), words.end(), [&](const QString& w) {
                return p.text.contains(w, Qt::CaseInsensitive) || p.title.contains(w, Qt::CaseInsensitive);
            });
            if (!holds) continue;
            auto* item = new QListWidgetItem(p.title, results_);
            item->setData(PageRole, p.file);
        }
        if (results_->count() == 0) {
            auto* none = new QListWidgetItem(QStringLiteral("没有找到含有“%1”的帮助页").arg(words.join(' ')), results_);
            none->setFlags(Qt::NoItemFlags);
        }
        tabs_->setCurrentWidget(results_);
    }

    QString folder_;
    std::vector<PageText> pages_;
    bool searched_ = false;
    QLineEdit* searchText_;
    QTreeWidget* contents_;
    QListWidget* results_;
    QTabWidget* tabs_;
    PageBrowser* browser_;
};

QPointer<HelpWindow>& helpWindow() {
    static QPointer<HelpWindow> window;
    return window;
}

void showPage(const QString& path, const QString& anchor = QString()) {
    // A window opened from a modal window must belong to it, or the modal window would block
    // it; otherwise it belongs to no window and outlives the one that asked for it.
    QWidget* parent = QApplication::activeModalWidget();
    QPointer<HelpWindow>& window = helpWindow();
    if (window && window->parentWidget() != parent) {
        window->setParent(parent, Qt::Window);
    }
    if (!window) window = new HelpWindow(parent);
    window->openAt(path, anchor);
}

void reportMissingHelp(QWidget* owner) {
    ui::Dialogs::current().message(
        owner, QStringLiteral("帮助"),
        QStringLiteral(" 找不到帮助文件“") + helpFolder() + QStringLiteral("index.html”,请重新安装程序! "),
        ui::Icon::Critical, ui::Buttons::Ok);
}

// Shows the first page of the list that exists, at the section of the window that asked where
// the page has one; the missing-help message when none does.
void showFirstPage(QWidget* owner, const QStringList& pages) {
    const QString section = owner && owner->window() ? owner->window()->objectName() : QString();
    for (const QString& page : pages) {
        const QString path = helpFolder() + page;
        if (isPage(path)) {
            showPage(path, section);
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
