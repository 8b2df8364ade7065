// The help folder the build writes, checked against the program: every window's help context id
// has its page; every page reads as XHTML, its links and images stay inside the folder and open a
// page (and the section they name); every page links each topic it names that has a page of its
// own; the page of a calculation window names each of the window's inputs with the caption the
// window shows beside it; and its worked example, run step by step on the real window, gives
// exactly the results it states.
//
// A page writer checks a page with
//   ./bin/kesta_ui_tests --gtest_filter='HelpFolder.*:Windows/HelpPage.*/C1'
// (C1: the catalogue key of the window). Windows sharing one help context id share its page: it
// names the inputs of each, and its example runs on the first window its "windows" meta names.
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <algorithm>
#include <map>

#include "common/common_data_view.h"
#include "common/fsigma_window.h"
#include "common/span_table_window.h"
#include "common/type_picker.h"
#include "platform/help/help_index.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/flex_grid.h"
#include "records/record_book.h"
#include "shell/password_dialogs.h"
#include "ui/calc/framework/built_windows.h"
#include "ui/help/example_run.h"
#include "ui/help/help_page.h"

namespace kesta::test {
namespace {

QString helpFile(const QString& name) { return helpDir() + name; }

std::string str(const QString& s) { return s.toStdString(); }

// Every page of the built folder.
QStringList builtPages() {
    QStringList out;
    for (QDirIterator it(helpDir(), {"*.html"}, QDir::Files); it.hasNext();) out << it.next();
    out.sort();
    return out;
}

// ---- the folder ---------------------------------------------------------------------------------

TEST(HelpFolder, HoldsThePagesOfTheProgramsOwnWindows) {
    const QStringList needed = {
        "index.html",
        "documents.html",
        "70.html",  // the main window's
        QString::number(ChangePasswordDialog::HelpContextId) + ".html",
        QString::number(records::RecordBookWindow::HelpContextId) + ".html",
        QString::number(common::CommonDataViewWindow::HelpContextId) + ".html",
        QString::number(common::SpanTableWindow::HelpContextId) + ".html",
        QString::number(common::FSigmaWindow::HelpContextId) + ".html",
    };
    QStringList missing;
    for (const QString& page : needed)
        if (!QFileInfo(helpFile(page)).isFile()) missing << page;
    EXPECT_TRUE(missing.isEmpty()) << "missing in " << str(helpDir()) << ": " << str(missing.join(' '));
}

TEST(HelpFolder, EveryPageReadsAndItsLinksAndImagesStayInside) {
    const QString folder = QFileInfo(helpDir()).canonicalFilePath() + "/";
    const QStringList pages = builtPages();
    ASSERT_FALSE(pages.isEmpty());
    for (const QString& path : pages) {
        SCOPED_TRACE(str(QFileInfo(path).fileName()));
        const PageContents page = readHelpPage(path);
        EXPECT_TRUE(page.error.isEmpty()) << str(page.error);
        EXPECT_FALSE(page.title.isEmpty()) << "no <title>";
        const auto resolves = [&](const QString& ref, const char* what) {
            const QUrl url(ref);
            if (url.isRelative() && url.path().isEmpty() && url.hasFragment()) {  // a section of the page
                EXPECT_TRUE(page.anchors.contains(url.fragment())) << what << " " << str(ref) << " names no section";
                return;
            }
            if (!url.isRelative() || ref.startsWith('/')) {
                ADD_FAILURE() << what << " " << str(ref) << " leaves the help folder";
                return;
            }
            const QString target = QFileInfo(QFileInfo(path).dir().filePath(url.path())).canonicalFilePath();
            const bool inside = !target.isEmpty() && target.startsWith(folder) && QFileInfo(target).isFile();
            EXPECT_TRUE(inside) << what << " " << str(ref) << " does not resolve to a file of the help folder";
            // The section a link names must be one of its page; else the link opens the page at its top.
            if (inside && url.hasFragment()) {
                EXPECT_TRUE(readHelpPage(target).anchors.contains(url.fragment()))
                    << what << " " << str(ref) << " names no section of " << str(url.path());
            }
        };
        for (const QString& link : page.links) resolves(link, "link");
        for (const QString& image : page.images) resolves(image, "image");
    }
}

TEST(HelpFolder, TheIndexLinksEveryCalculationWhosePageExists) {
    const PageContents index = readHelpPage(helpFile("index.html"));
    ASSERT_TRUE(index.error.isEmpty()) << str(index.error);
    // Every calculation of the catalogue appears, in tree order.
    int at = -1;
    for (const schema::CatalogueEntry& e : schema::catalogue()) {
        if (e.image != 1) continue;
        const int found = index.plainText.indexOf(QString::fromStdString(e.text), at + 1);
        EXPECT_GT(found, at) << e.key << " " << e.text;
        if (found > at) at = found;
    }
    // And the pages that exist are linked, a page shared by several windows at each window's
    // section ("1070.html#FormD6").
    QStringList linkedPages;
    for (const QString& link : index.links) linkedPages << link.section('#', 0, 0);
    for (const QString& path : builtPages()) {
        const QString name = QFileInfo(path).fileName();
        if (name != "index.html") {
            EXPECT_TRUE(linkedPages.contains(name)) << str(name);
        }
    }
    for (const char* shared : {"1070.html#FormD6", "1070.html#FormK7"})
        EXPECT_TRUE(index.links.contains(shared)) << shared;
}

// ---- links to the topics a page names -----------------------------------------------------------

// A topic with a page of its own: its page (and section, where it has one on a shared page) and the
// names the pages call it by.
struct Topic {
    QString target;  // "95.html", "96.html#Form导线"
    QStringList names;
};

QString pageOf(int contextId) { return QString::number(contextId) + ".html"; }

// The topics of the help: the program's own windows by their captions and the words the pages use
// for them, and every entry of the catalogue by its title (a numbered member of a series also by
// its series name and number: "主材插入式基础计算2" of "主材插入式基础计算2-(已知基准孔位置)…"),
// at the page the index gives it; on a page shared by several windows, at the section of its
// window.
std::vector<Topic> helpTopics(const QString& folder) {
    std::vector<Topic> topics = {
        {"documents.html", {"文档"}},
        {"70.html", {"主窗口", "计算目录"}},  // the main window's
        {pageOf(ChangePasswordDialog::HelpContextId), {"文档密码", "安全验证", "修改密码"}},
        {pageOf(common::CommonDataViewWindow::HelpContextId),
         {"公用数据", "公共数据", "公用资料", "公用线路资料", "公共线路资料"}},
        {pageOf(common::SpanTableWindow::HelpContextId), {"公用档距及高差表", "公共档距表", "公用档距表"}},
        {pageOf(common::TypePickerDialog::HelpContextId) + "#Form导线", {"线型参数表"}},
        {pageOf(records::RecordBookWindow::HelpContextId), {"计算记录", "记录簿", "记录本"}},
        // The calculation windows' tool button "g w f σ H 换算" opens it.
        {pageOf(common::FSigmaWindow::HelpContextId), {"f-σ换算", "g w f σ H 换算", "换算小工具"}},
    };
    std::map<QString, QString> pages;  // index entry → its page
    for (const help::ContentsEntry& section : help::readContents(folder + "index.html"))
        for (const help::ContentsEntry& e : section.children) pages[e.text] = e.file;
    static const QRegularExpression member(QStringLiteral("^(.*\\d)[-－]"));
    for (const schema::CatalogueEntry& e : schema::catalogue()) {
        if (e.image != 1) continue;
        const QString title = QString::fromStdString(e.text);
        const auto page = pages.find(title);
        if (page == pages.end() || page->second.isEmpty()) continue;  // the index test reports it
        QString target = page->second;
        const QString window = QString::fromStdString(e.window);
        if (readHelpPage(folder + target).anchors.contains(window)) target += "#" + window;
        QStringList names = {title};
        if (const QRegularExpressionMatch m = member.match(title); m.hasMatch()) names << m.captured(1);
        topics.push_back({target, names});
    }
    return topics;
}

// Where a page names a topic that has a page of its own (other than the page itself) and links no
// link to it: to its page, and to its section where it has one. A name inside a longer name of
// another topic does not count ("张力放线计算" in "大跨越档恒弛度张力放线计算", "文档" in "文档密码").
QStringList unlinkedTopics(const PageContents& page, const std::vector<Topic>& topics) {
    QStringList allNames;
    for (const Topic& t : topics) allNames << t.names;
    const QString& text = page.plainText;
    // Whether the name at this place of the text is a part of a longer name written there.
    const auto inLonger = [&](const QString& name, qsizetype at) {
        for (const QString& longer : allNames) {
            if (longer.size() <= name.size()) continue;
            for (qsizetype k = longer.indexOf(name); k >= 0; k = longer.indexOf(name, k + 1))
                if (at >= k && text.mid(at - k, longer.size()) == longer) return true;
        }
        return false;
    };
    const auto named = [&](const QString& name) {
        for (qsizetype at = text.indexOf(name); at >= 0; at = text.indexOf(name, at + 1))
            if (!inLonger(name, at)) return true;
        return false;
    };
    const QString self = QFileInfo(page.file).fileName();
    QStringList problems;
    for (const Topic& t : topics) {
        const QUrl target(t.target);
        if (target.path() == self) continue;
        const auto name = std::find_if(t.names.begin(), t.names.end(), named);
        if (name == t.names.end()) continue;
        const bool linked = std::any_of(page.links.begin(), page.links.end(), [&](const QString& link) {
            const QUrl url(link);
            return url.path() == target.path() && (!target.hasFragment() || url.fragment() == target.fragment());
        });
        if (!linked) problems << QStringLiteral("names \"%1\" but has no link to %2").arg(*name, t.target);
    }
    return problems;
}

TEST(HelpFolder, EveryPageLinksTheTopicsItNames) {
    const std::vector<Topic> topics = helpTopics(helpDir());
    // Every topic's page is one of the folder (a calculation's page that the index does not link is
    // the index test's to report).
    for (const Topic& t : topics)
        EXPECT_TRUE(QFileInfo(helpFile(QUrl(t.target).path())).isFile()) << str(t.target) << " " << str(t.names.join(' '));
    for (const QString& path : builtPages()) {
        const QString name = QFileInfo(path).fileName();
        if (name == "index.html") continue;  // the table of contents: every entry is a link
        const PageContents page = readHelpPage(path);
        ASSERT_TRUE(page.error.isEmpty()) << str(name) << " " << str(page.error);
        for (const QString& problem : unlinkedTopics(page, topics)) ADD_FAILURE() << str(name) << ": " << str(problem);
    }
}

TEST(HelpLinkCheck, ReportsEveryNamedTopicWithoutItsLink) {
    const std::vector<Topic> topics = {
        {"95.html", {"公用数据", "公共数据"}},
        {"96.html#Form导线", {"线型参数表"}},
        {"documents.html", {"文档"}},
        {"77.html", {"文档密码"}},
        {"920.html", {"张力放线计算"}},
        {"980.html", {"大跨越档恒弛度张力放线计算"}},
    };
    const struct {
        const char* what;
        const char* file;
        QString body;
        QStringList problems;
    } cases[] = {
        {"named and linked", "1010.html", "<p>本计算不读<a href=\"95.html\">公用数据</a>。</p>", {}},
        {"named by another of its names", "1010.html", "<p>本计算不读取公共数据。</p>",
         {"names \"公共数据\" but has no link to 95.html"}},
        {"the page itself", "95.html", "<p>公用数据只输入一次。</p>", {}},
        {"named in a table cell", "1010.html", "<table><tr><td>说明</td><td>从线型参数表中选取</td></tr></table>",
         {"names \"线型参数表\" but has no link to 96.html#Form导线"}},
        {"linked to the page but not to the section", "95.html", "<p>见<a href=\"96.html\">线型参数表</a>。</p>",
         {"names \"线型参数表\" but has no link to 96.html#Form导线"}},
        {"linked to the section", "95.html", "<p>见<a href=\"96.html#Form导线\">线型参数表</a>。</p>", {}},
        {"a name inside a longer one", "1010.html", "<p>见<a href=\"77.html\">文档密码</a>。</p>", {}},
        {"the longer one names its own topic", "1010.html", "<p>见“大跨越档恒弛度张力放线计算”。</p>",
         {"names \"大跨越档恒弛度张力放线计算\" but has no link to 980.html"}},
        {"also named outside the longer one", "980.html", "<p>大跨越档恒弛度张力放线计算与张力放线计算</p>",
         {"names \"张力放线计算\" but has no link to 920.html"}},
        {"two topics, one linked", "1010.html",
         "<p>本<a href=\"documents.html\">文档</a>的公用数据</p>", {"names \"公用数据\" but has no link to 95.html"}},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(c.file);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<html><head><meta charset=\"utf-8\"/><title>页</title>"
                    "</head><body>\n" + c.body + "\n</body></html>").toUtf8());
        file.close();
        const PageContents page = readHelpPage(path);
        ASSERT_TRUE(page.error.isEmpty()) << str(page.error);
        EXPECT_EQ(str(unlinkedTopics(page, topics).join('\n')), str(c.problems.join('\n')));
    }
}

// ---- each calculation window ----------------------------------------------------------------

// The input controls of a window: every box the user types into, every choice (option button,
// check box, drop-down list) and every grid typed into; not the identifier box, the trace, the
// cell editors or the parts of composite widgets.
std::vector<QWidget*> inputControls(QWidget* w) {
    std::vector<QWidget*> out;
    QSet<QWidget*> editedGrids;
    for (ui::GridCellEditor* e : w->findChildren<ui::GridCellEditor*>()) editedGrids.insert(e->grid());
    for (QWidget* c : w->findChildren<QWidget*>()) {
        const QString name = c->objectName();
        if (name.isEmpty() || name.startsWith("qt_") || c->window() != w || insideComposite(c, w)) continue;
        if (name == "Text编号" || name == "Text_Debug" || qobject_cast<ui::GridCellEditor*>(c)) continue;
        if (auto* box = qobject_cast<QLineEdit*>(c)) {
            if (!box->isReadOnly()) out.push_back(c);
        } else if (qobject_cast<QComboBox*>(c) || qobject_cast<QCheckBox*>(c) || qobject_cast<QRadioButton*>(c)) {
            out.push_back(c);
        } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(c)) {
            if (!spin->isReadOnly()) out.push_back(c);
        } else if (qobject_cast<ui::DataGrid*>(c) || editedGrids.contains(c)) {
            out.push_back(c);
        }
    }
    return out;
}

// The name of an option button's group: "Option_方法" of "Option_方法(2)".
QString groupName(const QString& name) {
    static const QRegularExpression member(QStringLiteral("^(.+)\\(\\d+\\)$"));
    const QRegularExpressionMatch m = member.match(name);
    return m.hasMatch() ? m.captured(1) : QString();
}

// A caption as compared: no blanks, no accelerator mark, no colon or equals sign at the end.
QString normalised(QString text) {
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    text.remove('&');
    while (!text.isEmpty() && QStringLiteral(":：=").contains(text.back())) text.chop(1);
    return text;
}

// What a page's caption cell must hold of a caption the window shows: its name and symbol, the
// text before its unit in brackets ("土容重Q" of "土容重 Q(t/m³):"), since a unit may be written
// otherwise (m3, m³).
QString captionCore(const QString& caption) {
    const QString text = normalised(caption);
    const qsizetype bracket = text.indexOf(QRegularExpression(QStringLiteral("[(（]")));
    return bracket < 0 ? text : text.left(bracket);
}

// The caption label of a box: of the labels of its container on its line (their middles within
// its height) to its left, the nearest one with no other control between; a unit label standing
// right after another box does not count, nor a label hidden while the box is not (or shown while
// it is hidden: the boxes of another choice share places). None when the window puts no label
// there.
QLabel* captionLabel(QWidget* box) {
    QWidget* parent = box->parentWidget();
    if (!parent) return nullptr;
    const QRect b = box->geometry();
    const auto onLine = [&](const QRect& r) { return r.center().y() >= b.top() && r.center().y() <= b.bottom(); };
    // The right edge of the nearest other control on the line to the box's left.
    int bound = -1;
    std::vector<QRect> controls;
    for (QWidget* c : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (c == box || c->isHidden() != box->isHidden() || qobject_cast<QLabel*>(c)) continue;
        const QRect r = c->geometry();
        controls.push_back(r);
        if (onLine(r) && r.right() < b.left()) bound = std::max(bound, r.right());
    }
    static const QRegularExpression unit(QStringLiteral("^[A-Za-z°℃%·/²³0-9()（）μΩ\\-\\.]{1,8}$"));
    QLabel* best = nullptr;
    for (QLabel* l : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (l->isHidden() != box->isHidden() || normalised(plainLabelText(l)).isEmpty()) continue;
        const QRect r = l->geometry();
        if (!onLine(r) || r.right() > b.left() + 2 || r.left() <= bound) continue;
        const bool afterControl = std::any_of(controls.begin(), controls.end(), [&](const QRect& c) {
            return onLine(c) && c.right() <= r.left() + 2 && r.left() - c.right() <= 40;
        });
        if (afterControl && unit.match(normalised(plainLabelText(l))).hasMatch()) continue;
        if (!best || r.right() > best->geometry().right()) best = l;
    }
    return best;
}

// The caption the window shows for an input control, or empty where it shows none the test
// can find: a box's or list's label; a check box's or option button's own text; an option group's
// frame title.
QString shownCaption(QWidget* c, bool asGroup) {
    if (asGroup) {
        auto* frame = qobject_cast<QGroupBox*>(c->parentWidget());
        return frame ? frame->title() : QString();
    }
    if (auto* b = qobject_cast<QAbstractButton*>(c)) return b->text();
    if (qobject_cast<QLineEdit*>(c) || qobject_cast<QComboBox*>(c) || qobject_cast<QAbstractSpinBox*>(c))
        if (QLabel* l = captionLabel(c)) return plainLabelText(l);
    return QString();
}

// What the page's input table misses or misnames of the window's inputs: every input control
// needs a data-input row (an option button's row may name its group instead, "Option_方法" for
// "Option_方法(2)"); where the window shows a caption beside the control (see shownCaption), the
// row's first cell holds it up to its unit (captionCore: blanks, "&" and a colon or equals sign at
// its end ignored); and every row names a control of the window.
QStringList inputProblems(QWidget* w, const PageContents& page) {
    QStringList problems;
    if (!page.windows.contains(w->objectName()))
        problems << "<meta name=\"windows\"> does not name " + w->objectName();
    QMap<QString, QString> rows;  // data-input → its caption cell
    for (const PageRow& r : page.inputs) rows[r.data.value("input")] = r.cell(0);
    QSet<QString> groupsDone;
    for (QWidget* c : inputControls(w)) {
        const QString name = c->objectName();
        const QString group = qobject_cast<QRadioButton*>(c) ? groupName(name) : QString();
        const bool asGroup = !group.isEmpty() && rows.contains(group);
        if (asGroup && groupsDone.contains(group)) continue;
        const QString named = asGroup ? group : name;
        if (!rows.contains(named)) {
            problems << QStringLiteral("no data-input row for %1 %2%3")
                            .arg(c->metaObject()->className(), name,
                                 group.isEmpty() ? QString() : " (nor for its group " + group + ")");
            continue;
        }
        if (asGroup) groupsDone.insert(group);
        const QString caption = shownCaption(c, asGroup);
        if (!captionCore(caption).isEmpty() && !normalised(rows[named]).contains(captionCore(caption)))
            problems << QStringLiteral("data-input %1: the caption cell \"%2\" does not hold what the window shows "
                                       "beside it, \"%3\"")
                            .arg(named, rows[named], caption);
    }
    for (const PageRow& r : page.inputs) {
        const QString name = r.data.value("input");
        if (!w->findChild<QObject*>(name))
            problems << QStringLiteral("line %1: data-input %2 is no control of %3").arg(r.line).arg(name, w->objectName());
    }
    return problems;
}

class HelpPage : public BuiltWindowTest {
protected:
    // The window opened for a new calculation and its page; false (the test skipped) where the
    // page is not written yet.
    bool openWithPage() {
        w = open();
        if (!w) {
            ADD_FAILURE() << "the window did not open";
            return false;
        }
        id = w->spec().helpContextId;
        pagePath = helpFile(QString::number(id) + ".html");
        if (id == 0 || !QFileInfo(pagePath).isFile()) return false;
        page = readHelpPage(pagePath);
        if (!page.error.isEmpty()) {
            ADD_FAILURE() << str(QFileInfo(pagePath).fileName()) << " " << str(page.error);
            return false;
        }
        // A page shared by several windows has a section, with its own tables, for each.
        page = page.scopedTo(w->objectName());
        return true;
    }

    calc::CalcWindow* w = nullptr;
    int id = 0;
    QString pagePath;
    PageContents page;
};

TEST_P(HelpPage, TheWindowsHelpContextHasItsPage) {
    calc::CalcWindow* win = open();
    ASSERT_TRUE(win);
    const int context = win->spec().helpContextId;
    ASSERT_NE(context, 0) << GetParam().form << " has no help context id";
    const QString file = QString::number(context) + ".html";
    EXPECT_TRUE(QFileInfo(helpFile(file)).isFile())
        << GetParam().form << " (" << GetParam().key << "): the page " << str(file) << " is missing";
}

TEST_P(HelpPage, NamesEveryInputWithItsCaption) {
    if (!openWithPage()) {
        if (!HasFailure()) GTEST_SKIP() << "no page " << id << ".html yet";
        return;
    }
    for (const QString& problem : inputProblems(w, page))
        ADD_FAILURE() << str(QFileInfo(pagePath).fileName()) << ": " << str(problem);
}

// ---- the worked example -------------------------------------------------------------------------

TEST_P(HelpPage, TheWorkedExampleGivesItsResults) {
    if (!openWithPage()) {
        if (!HasFailure()) GTEST_SKIP() << "no page " << id << ".html yet";
        return;
    }
    if (!page.hasExample) GTEST_SKIP() << "the page has no worked example";
    // A page shared by several windows (one help context) gives the example of the first it names,
    // unless each window's section has its own.
    if (!page.scopedExample && !page.windows.isEmpty() && page.windows.first() != w->objectName())
        GTEST_SKIP() << "the example is " << str(page.windows.first()) << "'s";
    ASSERT_FALSE(page.example.empty()) << "the example table has no steps";
    const bool checksResults = std::any_of(page.example.begin(), page.example.end(),
                                           [](const PageRow& r) { return r.data.contains("result"); });
    EXPECT_TRUE(checksResults) << "the example states no data-result";
    dialogs->messages.clear();
    ExampleRun run(w, *dialogs, QFileInfo(pagePath).fileName(), w->calculateButton());
    run.run(page.example);
    for (const QString& problem : run.problems) ADD_FAILURE() << str(problem);
}

// ---- the checks themselves, on pages of a temporary folder over the ruling-span window --------

// A page of the ruling-span window with these rows in its input table and its example.
PageContents rulingSpanPage(const QTemporaryDir& dir, const QString& inputs, const QString& steps,
                            const QString& windows = "FormK1") {
    const QString path = dir.filePath("1010.html");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<html><head><meta charset=\"utf-8\"/>"
                "<title>代表档距计算</title><meta name=\"windows\" content=\"" + windows + "\"/></head><body>\n"
                "<table class=\"inputs\"><tr><th>输入项</th><th>单位</th><th>可输入范围</th><th>说明</th></tr>\n" + inputs +
                "</table>\n<table class=\"example\"><tr><th>步骤</th><th>值</th></tr>\n" + steps + "</table>\n</body></html>")
                   .toUtf8());
    file.close();
    return readHelpPage(path);
}

using HelpChecks = BuiltWindowTest;

TEST_P(HelpChecks, TheExampleRunnerReportsEveryStepThatDoesNotHold) {
    // Two spans of 100 m and 200 m: √((100³ + 200³) / (100 + 200)) = √30000 = 173.205 m.
    const QString spans = "<tr data-pick=\"Combo_档数\"><td>档数</td><td>2</td></tr>\n"
                          "<tr data-cell=\"MSFlexGrid1\" data-row=\"1\" data-col=\"1\"><td>1 号档距</td><td>100</td></tr>\n"
                          "<tr data-cell=\"MSFlexGrid1\" data-row=\"2\" data-col=\"1\"><td>2 号档距</td><td>200</td></tr>\n";
    const QString calculate = "<tr data-click=\"Cmd计算\"><td>进行计算</td><td></td></tr>\n";
    const QString missingSecond = "<tr data-pick=\"Combo_档数\"><td>档数</td><td>2</td></tr>\n"
                                  "<tr data-cell=\"MSFlexGrid1\" data-row=\"1\" data-col=\"1\"><td>1 号档距</td><td>100</td></tr>\n";
    const struct {
        const char* what;
        QString steps;
        QStringList problems;  // what each reported problem holds, in order
    } cases[] = {
        {"the example holds",
         spans + calculate +
             "<tr data-result=\"Text代表档距\"><td>代表档距 (m)</td><td> 173.205 </td></tr>\n"
             "<tr data-result=\"MSFlexGrid1\" data-row=\"2\" data-col=\"1\"><td>2 号档距</td><td>200</td></tr>\n"
             "<tr data-result=\"MSFlexGrid1\" data-row=\"1\"><td>1 号档</td><td>1\t100\t</td></tr>\n",
         {}},
        {"a wrong result",
         spans + calculate + "<tr data-result=\"Text代表档距\"><td>代表档距 (m)</td><td>173.21</td></tr>\n",
         {"1010.html step 5 (line 10 data-result=\"Text代表档距\"): the window shows \"173.205\", the page \"173.21\""}},
        {"a message no step expects",
         missingSecond + calculate + "<tr data-result=\"Text代表档距\"><td>代表档距 (m)</td><td></td></tr>\n",
         {"step 4", "the message \"请输入 2 号档距!\" that no data-message row expects"}},
        {"the message expected",
         missingSecond + calculate + "<tr data-message=\"请输入 2 号档距!\"><td>提示</td><td></td></tr>\n" +
             "<tr data-result=\"Text代表档距\"><td>代表档距 (m)</td><td></td></tr>\n",
         {}},
        {"another message expected",
         missingSecond + calculate + "<tr data-message=\"请输入 1 号档距!\"><td>提示</td><td></td></tr>\n",
         {"step 4", "the window showed the message \"请输入 2 号档距!\""}},
        {"a message that does not come",
         spans + calculate + "<tr data-message=\"请输入 2 号档距!\"><td>提示</td><td></td></tr>\n",
         {"step 5", "no message was shown"}},
        {"no such control", "<tr data-set=\"Text_L\"><td>档距</td><td>100</td></tr>\n", {"step 1", "no such control"}},
        {"no such item", "<tr data-pick=\"Combo_档数\"><td>档数</td><td>99</td></tr>\n", {"the list has no item \"99\""}},
        {"beyond the grid",
         "<tr data-cell=\"MSFlexGrid1\" data-row=\"5\" data-col=\"1\"><td>5 号档距</td><td>100</td></tr>\n",
         {"the grid has 2 rows and 3 columns"}},
        {"a row beyond the grid",
         "<tr data-result=\"MSFlexGrid1\" data-row=\"7\"><td>第7行</td><td></td></tr>\n",
         {"the window shows \"<MSFlexGrid1 has 2 rows>\""}},
        {"a step of no kind", "<tr data-type=\"Text_L\"><td>档距</td><td>100</td></tr>\n", {"no step of a known kind"}},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        calc::CalcWindow* w = open();
        ASSERT_TRUE(w);
        const PageContents page = rulingSpanPage(dir, "", c.steps);
        ASSERT_TRUE(page.error.isEmpty()) << str(page.error);
        dialogs->messages.clear();
        ExampleRun run(w, *dialogs, "1010.html", w->calculateButton());
        run.run(page.example);
        ASSERT_EQ(run.problems.size(), c.problems.isEmpty() ? 0 : 1) << str(run.problems.join('\n'));
        for (const QString& part : c.problems) EXPECT_TRUE(run.problems[0].contains(part)) << str(run.problems[0]);
        w->close();
        flush();
        dialogs->messages.clear();
    }
}

TEST_P(HelpChecks, TheInputTableNamesEveryInputWithItsCaption) {
    const QString count = "<tr data-input=\"Combo_档数\"><td>档数</td><td></td><td>1 ～ 30</td><td></td></tr>\n";
    const QString grid = "<tr data-input=\"MSFlexGrid1\"><td>各档档距 L 与高差 h</td><td>m</td><td></td><td></td></tr>\n";
    const struct {
        const char* what;
        QString inputs;
        QString windows;
        QStringList problems;
    } cases[] = {
        {"every input named", count + grid, "FormK1", {}},
        {"the grid left out", count, "FormK1", {"no data-input row for kesta::ui::FlexGrid MSFlexGrid1"}},
        {"another caption",
         "<tr data-input=\"Combo_档数\"><td>档的数目</td><td></td><td></td><td></td></tr>\n" + grid, "FormK1",
         {"data-input Combo_档数: the caption cell \"档的数目\" does not hold what the window shows beside it, \"档数:\""}},
        {"no such control", count + grid + "<tr data-input=\"Text_L\"><td>档距</td><td></td><td></td><td></td></tr>\n",
         "FormK1", {"line 6: data-input Text_L is no control of FormK1"}},
        {"another window", count + grid, "FormK2", {"<meta name=\"windows\"> does not name FormK1"}},
    };
    calc::CalcWindow* w = open();
    ASSERT_TRUE(w);
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList problems = inputProblems(w, rulingSpanPage(dir, c.inputs, "", c.windows));
        EXPECT_EQ(str(problems.join('\n')), str(c.problems.join('\n')));
    }
}

INSTANTIATE_TEST_SUITE_P(RulingSpan, HelpChecks, ::testing::Values(BuiltWindow{"K1", "FormK1"}), builtWindowName);

INSTANTIATE_TEST_SUITE_P(Windows, HelpPage, ::testing::ValuesIn(builtWindows()), builtWindowName);

}  // namespace
}  // namespace kesta::test
