// The help window over a small help folder of its own: the contents from the index, the page
// shown, back and forward, the search over every page's text, and the windows whose F1, help
// picture or help button open it at their topic or at the index.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QImageReader>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "platform/help/help.h"
#include "platform/help/help_index.h"
#include "platform/help/help_picture.h"
#include "schema/catalogue.h"
#include "ui/test_env.h"
#include "ui/calc/framework/built_windows.h"

namespace kesta::test {
namespace {

// Looks afresh at every call, so a test gets the window that stands now. A window that is closed
// but not yet deleted is passed over by the visibility check; null means no help window is on
// screen.
QWidget* helpWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "HelpWindow" && w->isVisible()) return w;
    return nullptr;
}

// Null both when no help window is shown and when it has no child of this name and type, so
// callers assert the result before using it.
template <class T = QWidget>
T* part(const char* name) {
    QWidget* w = helpWindow();
    return w ? w->findChild<T*>(name) : nullptr;
}

// The file name alone: for a source ending in 96.html#Form导线 this is 96.html, and the section is
// checked apart through fragment(). With no window shown the result is a null string, so a
// comparison with a page name fails instead of crashing.
QString shownPage() {
    auto* browser = part<QTextBrowser>("HelpBrowser");
    return browser ? browser->source().fileName() : QString();
}

// The assertion returns from this helper alone: a failed open marks the test as failed, but the
// caller runs on. The text goes out as UTF-8, the encoding page() declares, and it is on disk at
// return, as the QFile closes when it leaves scope.
void writeFile(const QString& path, const QString& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

// The body goes in unescaped, so callers pass markup. The title stands both in the head and as the
// page's h1.
QString page(const QString& title, const QString& body) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<html><head><meta charset=\"utf-8\"/><title>" + title +
           "</title></head><body><h1>" + title + "</h1>" + body + "</body></html>";
}

// Closes the help window and lets it go.
void closeHelp() {
    if (QWidget* w = helpWindow()) w->close();
    // A deferred delete normally waits for the event loop. Sending those events here, for all
    // objects, destroys what is waiting at once, before the caller resets the folder or opens help
    // again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A help folder with an index written from the catalogue as the build writes it, two
// calculation pages (C1, K1) and the documents page; the K2 page is not written.
class HelpWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes the test framework skip the test body, though TearDown still
        // runs.
        ASSERT_TRUE(folder.isValid());
        // The slash matters: the paths below are joined to it by plain concatenation.
        root = folder.path() + "/";
        // The page texts are matched to the search cases: 拟柱体 stands on this page alone, 计算方法 here
        // and on 1010.html. The links run in a chain, 110 to 1010 to documents, which the link
        // test follows in part.
        writeFile(root + "110.html",
                  page("带边坡基础坑土石方量计算",
                       "<h2>计算方法</h2><p>土石方量按拟柱体公式计算：V = H/6 × (A<sub>1</sub> + 4A<sub>0</sub> + A<sub>2</sub>)。</p>"
                       "<p><a href=\"1010.html\">代表档距</a></p>"));
        // Sigma has a capital here so that a search for sigma shows that case is ignored; 立方和 and
        // 开平方 stand on this page alone.
        writeFile(root + "1010.html", page("代表档距计算",
                                           "<h2>计算方法</h2><p>代表档距等于各档档距立方和除以档距之和再开平方，"
                                           "用于查取 Sigma 应力。</p><p><a href=\"documents.html\">文档</a></p>"));
        writeFile(root + "documents.html", page("文档的新建、打开与保存", "<p>新建文档时复制模板。</p>"));
        // Catalogue keys to page numbers: C1 leads to 110.html. K2 has a number but no file, which
        // gives the contents test an entry that can't be opened.
        const std::map<std::string, int> ids = {{"C1", 110}, {"K1", 1010}, {"K2", 1020}};
        std::vector<help::CatalogueNode> catalogue;
        for (const schema::CatalogueEntry& e : schema::catalogue()) catalogue.push_back({e.key, e.text, e.parent, e.image});
        // 70.html is listed but has no file either, so its entry too is expected to be disabled.
        writeFile(root + "index.html",
                  help::indexPage(catalogue, ids, {{"documents.html", "文档"}, {"70.html", "主窗口"}}, root));
        // Comes last, so that the folder is complete when the help code is given it.
        help::setHelpFolder(root);
    }
    void TearDown() override {
        // The window goes first, while its folder is still set and on disk. The folder itself is
        // deleted later, with the fixture, and by then the setting no longer names it.
        closeHelp();
        help::setHelpFolder(QString());
    }

    // The contents entry with this text.
    static QTreeWidgetItem* entry(const QString& text) {
        // The first match in tree order, at any depth; null when there is none.
        auto* tree = part<QTreeWidget>("HelpContents");
        if (!tree) return nullptr;
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->text(0) == text) return *it;
        return nullptr;
    }
    static void click(QTreeWidgetItem* item) {
        auto* tree = item->treeWidget();
        // The rectangle below is in viewport coordinates, so the item is brought into view first;
        // otherwise its centre could lie outside the visible part and the click would miss it.
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    }

    // Removes the directory and its pages when the fixture is destroyed, after TearDown.
    QTemporaryDir folder;
    QString root;
    // Tests end by checking that its messages are empty, so a message box put up along the way
    // fails them.
    ScriptedDialogsScope dialogs;
};

TEST_F(HelpWindowTest, TheContentsAreTheIndexsSectionsAndOpenTheirPages) {
    help::showIndex(nullptr);
    ASSERT_TRUE(helpWindow());
    EXPECT_EQ(shownPage(), "index.html");
    auto* tree = part<QTreeWidget>("HelpContents");
    ASSERT_TRUE(tree);
    QStringList sections;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) sections << tree->topLevelItem(i)->text(0);
    EXPECT_EQ(sections, QStringList({"程序的使用", "土石方开挖及爆破", "弛度观测"}));
    // The third section holds K1 and K2, in that order. Both are listed, although K1 alone has a
    // page.
    const QTreeWidgetItem* sag = tree->topLevelItem(2);
    ASSERT_EQ(sag->childCount(), 2);
    EXPECT_EQ(sag->child(0)->text(0), "代表档距计算");
    EXPECT_EQ(sag->child(1)->text(0), "平行四边形法弛度观测计算");
    EXPECT_FALSE(sag->child(1)->flags() & Qt::ItemIsEnabled);  // its page is not written
    EXPECT_FALSE(entry("主窗口")->flags() & Qt::ItemIsEnabled);

    tree->expandAll();
    click(entry("代表档距计算"));
    EXPECT_EQ(shownPage(), "1010.html");
    EXPECT_EQ(tree->currentItem(), entry("代表档距计算"));
    click(entry("文档"));
    EXPECT_EQ(shownPage(), "documents.html");
    // A link followed in the page marks its entry.
    emit part<QTextBrowser>("HelpBrowser")->anchorClicked(QUrl("110.html"));
    // The signal was sent by hand with a relative address, so this checks how the window answers a
    // link, not whether the mouse hits it; clickLink covers that.
    EXPECT_EQ(shownPage(), "110.html");
    EXPECT_EQ(tree->currentItem(), entry("带边坡基础坑土石方量计算"));
    EXPECT_TRUE(dialogs->messages.empty());
}

// Clicks the link whose text this is in the page shown.
void clickLink(const QString& text) {
    auto* browser = part<QTextBrowser>("HelpBrowser");
    ASSERT_TRUE(browser);
    // Searches from the top of the document and selects the first occurrence, so the link's text
    // must not stand earlier on the page as plain text.
    const QTextCursor found = browser->document()->find(text);
    ASSERT_FALSE(found.isNull()) << text.toStdString() << " is not on the page";
    QTextCursor inside(browser->document());
    // One character in, the caret stands between two characters of the link. At its very start the
    // point would lie on the border with the text before it, and anchorAt might find nothing.
    inside.setPosition(found.selectionStart() + 1);
    // Already in viewport coordinates, as anchorAt and the click below expect. Nothing scrolls the
    // page, so the link must lie in the part shown.
    const QPoint at = browser->cursorRect(inside).center();
    // Tells text that isn't a link from a link that doesn't work: without this check both would
    // show up as a page that fails to change.
    ASSERT_FALSE(browser->anchorAt(at).isEmpty()) << text.toStdString() << " is no link";
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, at);
}

TEST_F(HelpWindowTest, AClickOnALinkOpensItsPageAtTheSectionItNames) {
    QString filler;
    // Used before and after the section: the first run pushes it below the first screenful, the
    // second leaves enough page beneath it to scroll it up.
    for (int i = 0; i < 200; ++i) filler += "<p>档距 " + QString::number(i) + "</p>";
    writeFile(root + "96.html", page("公用档距及高差表", filler + "<h1><a name=\"Form导线\"></a>线型参数表</h1>" + filler));
    writeFile(root + "95.html", page("公用数据", "<p>见帮助“<a href=\"96.html#Form导线\">线型参数表</a>”。</p>"
                                                 "<p>本计算不读<a href=\"110.html\">土石方</a>。</p>"));
    // Neither 95 nor 96 is in the index; the topic number alone leads to 95.html, where the first
    // step finds its link.
    help::showTopic(nullptr, 95);
    ASSERT_TRUE(helpWindow());
    auto* browser = part<QTextBrowser>("HelpBrowser");
    ASSERT_TRUE(browser);
    const struct {
        const char* link;  // clicked on the page shown; empty: "后退"
        const char* shown;
        const char* section;
        bool scrolled;
    } steps[] = {
        {"线型参数表", "96.html", "Form导线", true},  // opens the page at its section, far down
        {"", "95.html", "", false},
        {"土石方", "110.html", "", false},
        {"代表档距", "1010.html", "", false},
    };
    // Each step starts from the page the one before left: 95, then 96 at its section, back to 95,
    // then 110 and 1010. The order of the rows therefore matters.
    for (const auto& s : steps) {
        SCOPED_TRACE(*s.link ? s.link : "后退");
        if (*s.link) {
            clickLink(QString::fromUtf8(s.link));
        } else {
            QTest::mouseClick(part<QPushButton>("HelpBack"), Qt::LeftButton);
        }
        EXPECT_EQ(shownPage(), s.shown);
        // The section name has Chinese letters, so this also shows that it comes through the link
        // and the address unchanged.
        EXPECT_EQ(browser->source().fragment(), s.section);
        // Checked both ways: going back from far down 96.html must show 95.html at its top, not at
        // the old scroll position.
        EXPECT_EQ(browser->verticalScrollBar()->value() > 0, s.scrolled);
    }
    EXPECT_TRUE(dialogs->messages.empty());
}

TEST_F(HelpWindowTest, BackAndForwardRetraceThePagesShown) {
    help::showTopic(nullptr, 110);
    ASSERT_TRUE(helpWindow());
    auto* back = part<QPushButton>("HelpBack");
    auto* forward = part<QPushButton>("HelpForward");
    ASSERT_TRUE(back && forward);
    EXPECT_EQ(back->text(), "后退");
    EXPECT_EQ(forward->text(), "前进");
    // A single page has been shown, so there is nowhere to go in either direction.
    EXPECT_FALSE(back->isEnabled());
    EXPECT_FALSE(forward->isEnabled());
    auto* browser = part<QTextBrowser>("HelpBrowser");
    // These two make the history 110, 1010, documents, with the last one shown. The steps below
    // walk it from there.
    emit browser->anchorClicked(QUrl("1010.html"));
    emit browser->anchorClicked(QUrl("documents.html"));
    // Two steps back reach 110, where Back goes off; two forward reach documents, where Forward
    // goes off. The index button then adds a page at the end, so Back stays on and Forward off.
    const struct {
        QAbstractButton* press;
        const char* shown;
        bool backOn, forwardOn;
    } steps[] = {
        {back, "1010.html", true, true},
        {back, "110.html", false, true},
        {forward, "1010.html", true, true},
        {forward, "documents.html", true, false},
        {part<QPushButton>("HelpIndex"), "index.html", true, false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.shown);
        QTest::mouseClick(s.press, Qt::LeftButton);
        EXPECT_EQ(shownPage(), s.shown);
        EXPECT_EQ(back->isEnabled(), s.backOn);
        EXPECT_EQ(forward->isEnabled(), s.forwardOn);
    }
}

TEST_F(HelpWindowTest, SearchFindsThePagesHoldingEveryWord) {
    help::showIndex(nullptr);
    ASSERT_TRUE(helpWindow());
    auto* text = part<QLineEdit>("HelpSearchText");
    auto* results = part<QListWidget>("HelpResults");
    ASSERT_TRUE(text && results);
    // The order of the titles is part of the expectation. In the case with two words, 110.html has
    // 计算方法 but not 开平方 and must drop out; the double space between them must not count as an empty
    // word.
    const struct {
        const char* words;
        QStringList titles;
    } cases[] = {
        {"立方和", {"代表档距计算"}},                     // a word of a formula's explanation
        {"拟柱体", {"带边坡基础坑土石方量计算"}},
        {"计算方法", {"代表档距计算", "带边坡基础坑土石方量计算"}},
        {"sigma", {"代表档距计算"}},                      // letter case ignored
        {"计算方法  开平方", {"代表档距计算"}},          // every word
        {"模板", {"文档的新建、打开与保存"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words);
        text->setText(QString::fromUtf8(c.words));
        QTest::mouseClick(part<QPushButton>("HelpSearch"), Qt::LeftButton);
        QStringList found;
        // The whole list is compared, so results left over from the previous case would fail this
        // one.
        for (int i = 0; i < results->count(); ++i) found << results->item(i)->text();
        EXPECT_EQ(found, c.titles);
        EXPECT_TRUE(results->isVisible());
    }
    // Nothing found: one line that says so and opens nothing.
    text->setText("索道");
    // Return in the search box must start the search just as the button does above.
    QTest::keyClick(text, Qt::Key_Return);
    ASSERT_EQ(results->count(), 1);
    EXPECT_EQ(results->item(0)->text(), "没有找到含有“索道”的帮助页");
    // Without flags the line can be neither selected nor activated, so it can't be taken for a
    // page.
    EXPECT_EQ(results->item(0)->flags(), Qt::NoItemFlags);

    // A click on a result opens its page.
    text->setText("立方和");
    QTest::keyClick(text, Qt::Key_Return);
    ASSERT_EQ(results->count(), 1);
    // The click goes to the viewport, which is where an item view takes its mouse events.
    QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, results->visualItemRect(results->item(0)).center());
    EXPECT_EQ(shownPage(), "1010.html");
}

TEST_F(HelpWindowTest, ReadsNoFileOutsideTheHelpFolder) {
    QTemporaryDir outside;
    writeFile(outside.filePath("other.html"), page("别处", "<p>别处</p>"));
    // The file exists, so an invalid result below means that it was refused, not that there was
    // nothing to read.
    writeFile(outside.filePath("p.png"), "not read");
    help::showIndex(nullptr);
    auto* browser = part<QTextBrowser>("HelpBrowser");
    ASSERT_TRUE(browser);
    EXPECT_FALSE(browser->loadResource(QTextDocument::ImageResource, QUrl::fromLocalFile(outside.filePath("p.png"))).isValid());
    // Both temporary directories are made in the same parent, so this relative path from the help
    // folder leads to a file that is really there.
    EXPECT_FALSE(browser->loadResource(QTextDocument::HtmlResource, QUrl("../" + QFileInfo(outside.path()).fileName() + "/other.html")).isValid());
    // The counterpart: a page inside the folder does load, so the two refusals above don't come
    // from loading that fails altogether.
    EXPECT_TRUE(browser->loadResource(QTextDocument::HtmlResource, QUrl("110.html")).isValid());
}

// ---- the windows that ask for help -------------------------------------------------------------

// A calculation window's F1 and help picture open the page of its catalogue entry's context id.
struct AskingWindow {
    BuiltWindow window;
    // Also the page's file name: 110 stands for 110.html.
    int contextId;  // of the entry
};

class HelpFromWindow : public CalcFixture<calc::CalcWindow>, public ::testing::WithParamInterface<AskingWindow> {
protected:
    // The parameter is set before the fixture is constructed, so GetParam() can be used here.
    HelpFromWindow()
        : CalcFixture({.form = QString::fromStdString(GetParam().window.form),
                       .key = QString::fromStdString(GetParam().window.key),
                       .registerWindows = [] {
                           common::registerCommonWindows();
                           calc::registerCalcWindows();
                       },
                       .quietRecordBook = true}) {}
    void SetUp() override {
        CalcFixture::SetUp();
        ASSERT_TRUE(pages.isValid());
        // Just the index and the expected page are written, so opening any other topic can't show
        // the expected file name.
        for (const QString& name : {QString("index.html"), QString::number(GetParam().contextId) + ".html"})
            writeFile(pages.filePath(name), page(name, "<p>" + name + "</p>"));
        // Passed without a closing slash, unlike in HelpWindowTest; both forms are used with this
        // call.
        help::setHelpFolder(pages.path());
    }
    void TearDown() override {
        // Undoes SetUp in reverse: help is closed and its folder reset before the base class takes
        // down the windows that asked for it.
        closeHelp();
        help::setHelpFolder(QString());
        CalcFixture::TearDown();
    }
    QTemporaryDir pages;
};

TEST_P(HelpFromWindow, F1AndTheHelpPictureOpenItsPage) {
    const QString expected = QString::number(GetParam().contextId) + ".html";
    const struct {
        const char* way;
        std::function<void(calc::CalcWindow*)> ask;
    } ways[] = {
        {"F1", [](calc::CalcWindow* w) { QTest::keyClick(w->identifierBox(), Qt::Key_F1); }},
        {"picture", [](calc::CalcWindow* w) { QTest::mouseClick(w->helpPicture(), Qt::LeftButton); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        // Each way of asking gets a newly opened calculation window, with the common data set
        // again before it opens.
        setCommonData(openingCommonData());
        openNew();
        calc::CalcWindow* w = activated(pastCommonData());
        ASSERT_TRUE(w);
        ASSERT_TRUE(w->helpPicture());
        way.ask(w);
        flush();
        ASSERT_TRUE(helpWindow());
        EXPECT_EQ(shownPage(), expected);
        // Without this the second round would find the first round's help window with the right
        // page on it, and would pass even if the picture did nothing.
        closeHelp();
        w->close();
        flush();
        window->show();
    }
    EXPECT_TRUE(dialogs->messages.empty());
}

// The second window has key K3 but form FormK2, so a page chosen by the form's name instead of the
// catalogue entry would show. The key names each test case, so it must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Windows, HelpFromWindow,
                         ::testing::Values(AskingWindow{{"C1", "FormC1"}, 110}, AskingWindow{{"K3", "FormK2"}, 1030}),
                         [](const ::testing::TestParamInfo<AskingWindow>& info) { return info.param.window.key; });

// The theodolite window shares its help context with the span-side angle window: F1 opens the
// shared page at the theodolite window's own section, further down the page.
class HelpFromSharedPage : public CalcFixture<calc::CalcWindow> {
protected:
    HelpFromSharedPage()
        : CalcFixture({.form = "FormD6", .key = "D6", .registerWindows = [] { calc::registerCalcWindows(); },
                       .quietRecordBook = true}) {}
};

TEST_F(HelpFromSharedPage, F1OpensTheSectionOfTheAskingWindow) {
    QTemporaryDir pages;
    QString filler;
    for (int i = 0; i < 200; ++i) filler += "<p>档侧角度法 " + QString::number(i) + "</p>";
    // K7's section is at the top and D6's after 200 paragraphs, so a page opened without its
    // section would stand at K7's. The filler at the end lets D6's heading scroll up too.
    writeFile(pages.filePath("1070.html"),
              page("1070", "<h2><a name=\"FormK7\"></a>档侧角度法</h2>" + filler +
                               "<h2><a name=\"FormD6\"></a>经纬仪测档距和高差计算</h2><p>D6</p>" + filler));
    std::vector<help::CatalogueNode> catalogue;
    QString d6, k7;  // their contents entries
    for (const schema::CatalogueEntry& e : schema::catalogue()) {
        // Unlike in HelpWindowTest, the entry's window is passed as well; the page's sections bear
        // the names of windows, FormK7 and FormD6.
        catalogue.push_back({e.key, e.text, e.parent, e.image, e.window});
        // The titles are read from the catalogue, so the checks below follow a change of its
        // wording.
        if (e.key == "D6") d6 = QString::fromStdString(e.text);
        if (e.key == "K7") k7 = QString::fromStdString(e.text);
    }
    // Two keys with one number: both contents entries lead to 1070.html and differ by section
    // alone.
    writeFile(pages.filePath("index.html"),
              help::indexPage(catalogue, {{"D6", 1070}, {"K7", 1070}}, {}, pages.path() + "/"));
    help::setHelpFolder(pages.path());
    openNew();
    calc::CalcWindow* w = activated(shown());
    ASSERT_TRUE(w);
    QTest::keyClick(w->identifierBox(), Qt::Key_F1);
    flush();
    auto* browser = part<QTextBrowser>("HelpBrowser");
    ASSERT_TRUE(browser);
    EXPECT_EQ(shownPage(), "1070.html");
    EXPECT_EQ(browser->source().fragment(), "FormD6");
    EXPECT_GT(browser->verticalScrollBar()->value(), 0) << "the page opens at the section, not at its top";
    // The contents mark the asking window's entry, and each entry of the shared page opens
    // its own section.
    auto* tree = part<QTreeWidget>("HelpContents");
    ASSERT_TRUE(tree);
    ASSERT_TRUE(tree->currentItem());
    // The file name fits both entries, so marking the right one takes the section as well.
    EXPECT_EQ(tree->currentItem()->text(0), d6);
    QTreeWidgetItem* k7Entry = nullptr;
    QTreeWidgetItem* d6Entry = nullptr;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if ((*it)->text(0) == k7) k7Entry = *it;
        if ((*it)->text(0) == d6) d6Entry = *it;
    }
    ASSERT_TRUE(k7Entry && d6Entry);
    int scrolled[2] = {};
    // D6's section is on screen at the start, so K7 first makes the view move up, and D6 then
    // makes it move down again. A click that did nothing would fail in either round.
    for (QTreeWidgetItem* e : {k7Entry, d6Entry}) {
        SCOPED_TRACE(e->text(0).toStdString());
        emit tree->itemClicked(e, 0);
        flush();
        EXPECT_EQ(shownPage(), "1070.html");
        EXPECT_EQ(browser->source().fragment(), e == k7Entry ? "FormK7" : "FormD6");
        EXPECT_EQ(tree->currentItem(), e);
        // The comparison serves as the index: 0 for K7, 1 for D6.
        scrolled[e == d6Entry] = browser->verticalScrollBar()->value();
    }
    // K7's section stands under the page's title, D6's far down.
    EXPECT_GT(scrolled[1], scrolled[0] + 1000);
    // Done by hand, as this fixture has no TearDown of its own, and before pages goes out of scope
    // and deletes the folder.
    closeHelp();
    help::setHelpFolder(QString());
    EXPECT_TRUE(dialogs->messages.empty());
}

// The main window's help button opens the index; F1 there its own page.
class HelpFromMainWindow : public ShellTest {};

TEST_F(HelpFromMainWindow, TheHelpButtonOpensTheIndexAndF1ItsPage) {
    QTemporaryDir pages;
    for (const char* name : {"index.html", "70.html"}) writeFile(pages.filePath(name), page(name, name));
    help::setHelpFolder(pages.path());
    start();
    window->show();
    // Calls the toolbar's handler with the button's key, without a mouse click.
    window->Toolbar_ButtonClick("help");
    EXPECT_EQ(shownPage(), "index.html");
    closeHelp();
    window->activateWindow();
    // The help window may have taken the activation, and it may come back late after closing. The
    // key press waits for it, so that it reaches an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window->tree(), Qt::Key_F1);
    EXPECT_EQ(shownPage(), "70.html");
    closeHelp();
    help::setHelpFolder(QString());
    EXPECT_TRUE(dialogs->messages.empty());
}

// Every page of the program's help, shown in the help window as it opens: a page whose sketches
// stand within the browser (beside its margins) needs no scroll bar across, its ruled tables of
// long cells included; a page with a sketch wider than the browser has one.
TEST(HelpWindowPages, APageThatFitsShowsNoScrollBarAcross) {
    // The program's own help pages, not a folder written by the test.
    help::setHelpFolder(helpDir());
    // This is a plain test without a fixture, and the assertions below can return early; the guard
    // closes the window and resets the folder on each way out.
    const auto restore = qScopeGuard([] {
        closeHelp();
        help::setHelpFolder(QString());
    });
    help::showIndex(nullptr);
    // Lets the window take its real size and layout before its widths are measured.
    QCoreApplication::processEvents();
    auto* browser = part<QTextBrowser>("HelpBrowser");
    ASSERT_TRUE(browser);
    const QDir folder(helpDir());
    // Matches pictures whose src is the first attribute of the tag and takes the file name from
    // the quotes.
    const QRegularExpression image(R"re(<img\s+src="([^"]+)")re");
    int fitting = 0;
    for (const QString& name : folder.entryList({"*.html"}, QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        // Stays 0 for a page without pictures, which then counts as fitting. A picture whose size
        // can't be read reports a width of -1 and changes nothing.
        int widest = 0;
        for (auto it = image.globalMatch(QString::fromUtf8(file.readAll())); it.hasNext();)
            widest = std::max(widest, QImageReader(folder.filePath(it.next().captured(1))).size().width());
        browser->setSource(QUrl::fromLocalFile(folder.filePath(name)));
        // The layout and the scroll bars must catch up with the new page before they are read.
        QCoreApplication::processEvents();
        // The margin stands on both sides. With a viewport of 700 and a margin of 4, room is 692;
        // a sketch 693 wide still counts as fitting, one of 694 must bring the scroll bar.
        const int room = browser->viewport()->width() - 2 * static_cast<int>(browser->document()->documentMargin());
        if (widest > room + 1) {
            EXPECT_TRUE(browser->horizontalScrollBar()->isVisible()) << name.toStdString();
            continue;
        }
        ++fitting;
        EXPECT_FALSE(browser->horizontalScrollBar()->isVisible())
            << name.toStdString() << ": the page is " << browser->document()->size().width() << " wide in "
            << browser->viewport()->width();
    }
    // Keeps the test from passing on an empty folder, or if nearly all pages went the way of the
    // wide sketches: at least 51 must fit.
    EXPECT_GT(fitting, 50);
}

}  // namespace
}  // namespace kesta::test
