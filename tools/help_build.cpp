// kesta_help_build <help folder> <template> <pages>: completes the help folder of the build, into
// which the build copies the pages of the folder <pages>; a page no longer there is removed. Every
// calculation window of the catalogue (and every tool window with sketches) is opened for a new
// calculation, as the user opens it, on a document made from the template in a temporary
// folder; its sketches are drawn by its own code into "img/<Form>.png" (the sketch it shows when
// it opens) and "img/<Form>_<sketch>.png" (each sketch widget); then "index.html" is written:
// the catalogue's chapters and calculations in tree order, each linked to the page of its
// window's help context id, and the program's other pages.
//
// Runs headless: the platform is "offscreen" unless one is set, and the home, settings, data,
// cache and temporary folders all lie in the temporary folder, so nothing of the user's is read
// or written.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "calc/framework/calc_window.h"
#include "common/common_data_view.h"
#include "common/common_windows.h"
#include "common/fsigma_window.h"
#include "common/sample_line_data.h"
#include "common/span_table_window.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/help/help_files.h"
#include "platform/help/help_index.h"
#include "platform/settings/private_folders.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/placement.h"
#include "records/record_book.h"
#include "records/records_register.h"
#include "schema/catalogue.h"
#include "session/app_state.h"
#include "session/window_registry.h"
#include "shell/main_window.h"
#include "shell/password_dialogs.h"

using namespace kesta;

namespace {

void warn(const QString& what) {
    std::fprintf(stderr, "kesta_help_build: %s\n", what.toLocal8Bit().constData());
}

void fail(const QString& what) {
    std::fprintf(stderr, "kesta_help_build: %s\n", what.toLocal8Bit().constData());
    std::exit(1);
}


// Writes the file whole or not at all; false, with the reason said, when it cannot.
bool writeWhole(const QString& file, const QByteArray& bytes) {
    QString why;
    if (help::writeHelpFile(file, bytes, &why)) return true;
    warn("cannot write " + file + ": " + why);
    return false;
}

void flush() {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

QWidget* shownWindow(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
}

// A line whose common data lets every window open.
void putCommonData(db::Database& database) {
    auto rs = database.openRecordset("基本资料");
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) rs->deleteCurrent();
    rs->addNew();
    for (const auto& [name, value] : common::SampleLineData()) rs->setValue(name, db::Value(value));
    rs->update();
}

// The sketch widgets of a window: every widget named "Picture…" that is not a part of another
// widget's own machinery, in creation order.
std::vector<QWidget*> sketchesOf(QWidget* window) {
    std::vector<QWidget*> out;
    for (QWidget* c : window->findChildren<QWidget*>())
        if (c->objectName().startsWith(QLatin1String("Picture")) && c->window() == window) out.push_back(c);
    return out;
}

// Whether the widget and every container up to the window are shown.
bool visibleInWindow(QWidget* c, QWidget* window) {
    for (QWidget* p = c; p && p != window; p = p->parentWidget())
        if (p->isHidden()) return false;
    return true;
}

// Draws the widget with its children into a PNG file (also while the widget is hidden).
bool drawTo(QWidget* w, const QString& file) {
    QString why;
    if (help::writeHelpPicture(w, file, &why)) return true;
    warn("cannot write " + file + ": " + why);
    return false;
}

// Whether a sketch widget is a drawing: it holds no other sketch widget and no control but
// labels (a "Picture" that holds boxes or buttons is a page or a frame of the window).
bool isDrawing(QWidget* s) {
    for (QWidget* c : s->findChildren<QWidget*>())
        if (c->objectName().startsWith(QLatin1String("Picture")) || !qobject_cast<QLabel*>(c)) return false;
    return true;
}

// Writes the window's sketches; the largest drawing shown when it opens (else the first sketch
// widget shown) is also "<Form>.png". A form already drawn (a window serving several entries) is
// drawn once, as its first entry opens it.
void drawSketches(QWidget* window, const QString& form, const QString& folder, std::set<QString>& drawn) {
    if (!drawn.insert(form).second) return;
    QWidget* drawing = nullptr;
    QWidget* first = nullptr;
    const auto area = [](QWidget* w) { return w->width() * w->height(); };
    for (QWidget* s : sketchesOf(window)) {
        if (s->width() <= 0 || s->height() <= 0) continue;  // nothing to draw
        if (!drawTo(s, folder + form + "_" + s->objectName() + ".png"))
            fail("cannot draw " + form + " " + s->objectName());
        if (!visibleInWindow(s, window)) continue;
        if (!first) first = s;
        if (isDrawing(s) && (!drawing || area(s) > area(drawing))) drawing = s;
    }
    if (QWidget* opening = drawing ? drawing : first)
        if (!drawTo(opening, folder + form + ".png")) fail("cannot draw " + form);
}

// Qt's warnings of the headless platform ("does not support raise()") are no news here.
void quietWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: kesta_help_build <help folder> <template> <pages>\n");
        return 2;
    }
    QTemporaryDir root(QDir::tempPath() + "/kesta-help-XXXXXX");
    if (!root.isValid()) fail("cannot make a temporary folder");
    settings::usePrivateFolders(root.path());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietWarnings);
    QApplication app(argc, argv);
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath() + "/";
    const QString templatePath = QString::fromLocal8Bit(argv[2]);
    const QString pages = QDir(QString::fromLocal8Bit(argv[3])).absolutePath() + "/";
    const QString images = folder + "img/";
    if (!QDir().mkpath(images)) fail("cannot make " + images);

    // Every message is answered with its first button (OK, Yes); none is expected. A window that
    // would wait for a user (a modal one) is closed at once, so the step never hangs.
    ui::Dialogs::install(std::make_unique<ui::ScriptedDialogs>());
    QTimer modalWatch;
    QObject::connect(&modalWatch, &QTimer::timeout, [] {
        if (QWidget* m = QApplication::activeModalWidget()) {
            warn("closed the modal window " + m->objectName());
            m->close();
        }
    });
    modalWatch.start(50);
    common::registerCommonWindows();
    records::registerRecordBook();
    calc::registerCalcWindows();
    ui::screenSizeProvider = [] { return QSize(1024, 768); };

    const QString document = root.filePath("help.qzd");
    {
        QFile source(templatePath);
        if (!source.open(QIODevice::ReadOnly)) fail("cannot read the template " + templatePath);
        if (!writeWhole(document, source.readAll())) fail("cannot copy the template " + templatePath);
    }
    QFile::setPermissions(document, QFile::ReadOwner | QFile::WriteOwner);

    AppState state;
    auto main = std::make_unique<MainWindow>(state);
    if (!main->Form_Load()) fail("the main window did not load");
    main->OpenDocument(document);
    if (!state.DocumentOpen || !state.DocumentDatabase) fail("cannot open " + document);
    putCommonData(*state.DocumentDatabase);
    main->setRecordsMode(false);
    main->show();

    std::set<QString> drawn;
    std::map<std::string, int> contextIds;  // catalogue key → help context id
    for (const schema::CatalogueEntry& e : schema::catalogue()) {
        if (e.image != 1 || e.window.empty()) continue;
        const QString form = QString::fromStdString(e.window);
        if (!shell::findWindow(form)) continue;
        QTreeWidgetItem* node = nullptr;
        for (QTreeWidgetItemIterator it(main->tree()); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == QString::fromStdString(e.key)) node = *it;
        if (!node) fail("no catalogue node " + QString::fromStdString(e.key));
        main->setRecordsMode(false);
        main->show();
        main->tree()->setCurrentItem(node);
        main->OpenSelectedEntry();
        flush();
        if (auto* view = qobject_cast<common::CommonDataViewWindow*>(shownWindow("Form基本2"))) {
            view->Cmd下一步_Click();
            flush();
        }
        auto* window = dynamic_cast<calc::CalcWindow*>(shownWindow(form));
        if (!window) {
            // Left out of the index, which the help tests then report.
            warn("the window " + form + " of " + QString::fromStdString(e.key) + " did not open");
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w != main.get() && w->isVisible()) w->close();
            flush();
            continue;
        }
        window->showNormal();
        flush();
        contextIds[e.key] = window->spec().helpContextId;
        drawSketches(window, form, images, drawn);
        window->close();
        flush();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != main.get() && w->isVisible()) w->close();
        flush();
    }

    // The tool windows with sketches, as they show when they open.
    if (const shell::DialogFactory make = shell::findDialog("Form_fσ")) {
        main->tree()->setCurrentItem(nullptr);
        modalWatch.stop();  // shown without its own event loop, it waits for nobody
        std::unique_ptr<QWidget> tool(make(state, *main));
        tool->show();
        flush();
        drawSketches(tool.get(), tool->objectName(), images, drawn);
        tool->hide();
        modalWatch.start();
    }
    contextIds["N5"] = common::FSigmaWindow::HelpContextId;
    contextIds["B1"] = common::SpanTableWindow::HelpContextId;

    const std::vector<help::IndexPage> others = {
        {"documents.html", "文档的新建、打开与保存"},
        {"70.html", "主窗口与计算目录"},  // the main window's help context
        {QString::number(common::CommonDataViewWindow::HelpContextId) + ".html", "公共数据"},
        {QString::number(records::RecordBookWindow::HelpContextId) + ".html", "计算记录"},
        {QString::number(common::SpanTableWindow::HelpContextId) + ".html", "档距高差表与导线型号选择"},
        {QString::number(common::FSigmaWindow::HelpContextId) + ".html", "f-σ换算"},
        {QString::number(ChangePasswordDialog::HelpContextId) + ".html", "文档密码"},
    };
    std::vector<help::CatalogueNode> catalogue;
    for (const schema::CatalogueEntry& e : schema::catalogue()) catalogue.push_back({e.key, e.text, e.parent, e.image, e.window});
    if (!writeWhole(folder + "index.html", help::indexPage(catalogue, contextIds, others, pages).toUtf8()))
        fail("cannot write " + folder + "index.html");
    // Copies of pages since removed from the pages would stay in the folder unlinked.
    for (const QString& name : QDir(folder).entryList({"*.html"}, QDir::Files))
        if (name != "index.html" && !QFileInfo::exists(pages + name)) QFile::remove(folder + name);

    main->Form_Unload();
    main.reset();
    flush();
    return 0;
}
