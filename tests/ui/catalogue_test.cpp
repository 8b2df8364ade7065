// The catalogue tree: its order, images, clicks and keys, and the dispatch of an entry to its
// table and window.
#include <QMenu>
#include <QTest>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/db/recordset.h"
#include "session/window_registry.h"
#include "shell_fixture.h"
#include "stand_in_windows.h"

using namespace kesta;
using kesta::test::ShellTest;

namespace {

// Drives the catalogue tree of the main window, by real mouse and key events or by choosing a node
// and calling the window directly, and checks the result in the shared state, the collected
// messages and the visible top-level windows. Each test starts with a new document open and the
// window on screen. Opening an entry that has a table sets CurrentRecordset and leads to the
// record book in records mode, or to the calculation window otherwise. Records mode is on after
// the start, so tests that want a calculation turn it off first.
class CatalogueTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        kesta::test::registerStandInWindows();
        path = makeDocument();
        start().OpenDocument(path);
        // A fatal failure in SetUp makes googletest skip the test body, so the tests can use the
        // document's database without checking for it again.
        ASSERT_TRUE(state->DocumentOpen);
        window->show();
        // Item rectangles and mouse events need a laid-out window, so the tests wait until it is
        // really on screen.
        QTest::qWaitForWindowExposed(window.get());
    }

    // The image number sits two roles above the key. The tests expect 1 for an entry, 2 for a
    // closed chapter and 3 for an open one.
    int image(const QString& key) { return node(key)->data(0, Qt::UserRole + 2).toInt(); }

    QStringList childKeys(const QString& key) {
        QStringList l;
        QTreeWidgetItem* n = node(key);
        for (int i = 0; i < n->childCount(); ++i) l << n->child(i)->data(0, Qt::UserRole).toString();
        return l;
    }

    // Scrolling comes first because it moves the item's rectangle. That rectangle is in viewport
    // coordinates, so the event goes to the viewport and not to the tree widget itself.
    void click(const QString& key, Qt::MouseButton button = Qt::LeftButton) {
        QTreeWidgetItem* n = node(key);
        window->tree()->scrollToItem(n);
        const QRect r = window->tree()->visualItemRect(n);
        QTest::mouseClick(window->tree()->viewport(), button, {}, r.center());
    }

    // Writes over the document's own connection. The recordset is released on return, so it does
    // not hold the table when a test opens it next. An empty Value for no stores a record without
    // a sequence number.
    void addRecord(const std::string& table, const db::Value& no, const std::string& id) {
        auto rs = state->DocumentDatabase->openRecordset(table);
        rs->addNew();
        rs->setValue("序号", no);
        rs->setValue("编号", db::Value(id));
        rs->update();
    }

    // A top-level window of the given objectName that is visible.
    QWidget* shown(const QString& name) {
        // The list of top-level widgets also holds hidden ones, so a window that exists but was
        // closed must not count as shown.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == name && w->isVisible()) return w;
        return nullptr;
    }

    QString path;
};

}  // namespace

TEST_F(CatalogueTest, TreeOrderAndImagesAfterOpening) {
    QTreeWidget* t = window->tree();
    ASSERT_EQ(t->topLevelItemCount(), 1);
    QTreeWidgetItem* top = t->topLevelItem(0);
    EXPECT_EQ(top->text(0), path);
    EXPECT_TRUE(top->isExpanded());
    EXPECT_EQ(t->currentItem(), top);
    EXPECT_EQ(image("A"), 3);
    EXPECT_EQ(childKeys("A"), (QStringList{"C", "D", "E", "F", "G", "H", "I", "M", "J", "K", "L", "N", "B1"}));
    for (const QString& k : {"C", "D", "E", "F", "G", "H", "I", "M", "J", "K", "L", "N"}) {
        EXPECT_FALSE(node(k)->isExpanded()) << k.toStdString();
        EXPECT_EQ(image(k), 2) << k.toStdString();
    }
    EXPECT_EQ(image("B1"), 1);
    EXPECT_EQ(node("B1")->text(0), "档距高差表");
    EXPECT_EQ(childKeys("K"), (QStringList{"K1", "K2", "K3", "K4", "K6", "K5", "K7", "K8", "K9", "K10"}));
    // J2 belongs to chapter L, so the letter of a key does not tell its parent.
    EXPECT_EQ(childKeys("L"), (QStringList{"J2", "L1", "L2", "L3", "L4", "L5", "L6", "L9", "L10", "L8"}));
    EXPECT_EQ(node("E1")->text(0), "土中埋入式地锚1－地锚强度计算");
    int count = 0;
    QTreeWidgetItemIterator it(t);
    for (; *it; ++it) ++count;
    // The iterator also visits nodes under closed chapters. The top node and its 13 children make
    // 14, which leaves 82 nodes below the chapters.
    EXPECT_EQ(count, 96);
}

TEST_F(CatalogueTest, ChapterClickTogglesAndOpensNothing) {
    click("K");
    EXPECT_TRUE(node("K")->isExpanded());
    EXPECT_EQ(image("K"), 3);
    EXPECT_EQ(image("K1"), 1);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(state->CurrentRecordset);
    click("K");
    EXPECT_FALSE(node("K")->isExpanded());
    EXPECT_EQ(image("K"), 2);
    // The top node never closes this way and opens nothing.
    click("A");
    EXPECT_TRUE(node("A")->isExpanded());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(dialogs->messages.empty());
}

TEST_F(CatalogueTest, ExpandAndCollapseAll) {
    window->mnuOpenTree_Click();
    QTreeWidgetItemIterator it(window->tree());
    for (; *it; ++it)
        if ((*it)->childCount()) EXPECT_TRUE((*it)->isExpanded());
    // Collapsing everything closes the chapters but leaves the top node open, otherwise the whole
    // catalogue would shrink to one line.
    window->Toolbar_ButtonClick("CloseTree");
    EXPECT_TRUE(node("A")->isExpanded());
    EXPECT_FALSE(node("C")->isExpanded());
    EXPECT_FALSE(node("N")->isExpanded());
    // The top node is closed by hand here, since the collapse above leaves it open; expanding all
    // must open it again too.
    node("A")->setExpanded(false);
    window->Toolbar_ButtonClick("OpenTree");
    EXPECT_TRUE(node("A")->isExpanded());
    EXPECT_TRUE(node("G")->isExpanded());
}

TEST_F(CatalogueTest, ArrowKeysOpenNothingAndEnterOpensTheEntry) {
    window->setRecordsMode(false);
    // The down key moves to the next visible row. With C closed it would land on D instead of C1.
    node("C")->setExpanded(true);
    window->tree()->setFocus();
    window->tree()->setCurrentItem(node("C"));
    QTest::keyClick(window->tree(), Qt::Key_Down);
    EXPECT_EQ(window->selectedNodeKey(), "C1");
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(state->CurrentRecordset);
    QTest::keyClick(window->tree(), Qt::Key_Return);
    ASSERT_TRUE(state->CurrentRecordset);
    EXPECT_EQ(state->CurrentRecordset->name(), "C1方坑");
    EXPECT_FALSE(window->isVisible());
    QWidget* calc = shown("FormC1");
    ASSERT_TRUE(calc);
    calc->close();
    EXPECT_TRUE(window->isVisible());
}

TEST_F(CatalogueTest, RightClickMenuOnlyWithADocument) {
    auto* menu = window->findChild<QMenu*>("tre_R");
    ASSERT_TRUE(menu);
    QStringList items;
    for (QAction* a : menu->actions()) items << a->text();
    EXPECT_EQ(items, (QStringList{"全部合拢", "全部展开"}));
    click("C", Qt::RightButton);
    EXPECT_TRUE(menu->isVisible());
    // Hidden first, so that the last check can only see a menu brought up by the second right
    // click.
    menu->hide();
    window->mnuClose_Click();
    QTest::mouseClick(window->tree()->viewport(), Qt::RightButton, {}, QPoint(20, 20));
    EXPECT_FALSE(menu->isVisible());
}

TEST_F(CatalogueTest, DoubleClickOnTheEmptyTreeOpensADocument) {
    window->mnuClose_Click();
    dialogs->fileAnswers = {path};
    QTest::mouseDClick(window->tree()->viewport(), Qt::LeftButton, {}, QPoint(30, 30));
    ASSERT_EQ(dialogs->fileRequests.size(), 1u);
    EXPECT_EQ(dialogs->fileRequests[0].title, "打开计算数据文件");
    EXPECT_TRUE(state->DocumentOpen);
    // With a document open a double click does nothing more.
    QTest::mouseDClick(window->tree()->viewport(), Qt::LeftButton, {}, QPoint(30, 200));
    // The requests add up over the test, so a count still at 1 means the second double click asked
    // for no file.
    EXPECT_EQ(dialogs->fileRequests.size(), 1u);
}

TEST_F(CatalogueTest, MaxSequenceNoFollowsTheChosenTable) {
    window->setRecordsMode(false);
    addRecord("C2坡基面", db::Value(15), "X1");
    addRecord("K1代表档距", db::Value(2), "A");
    addRecord("K1代表档距", db::Value(3), "B");
    addRecord("K1代表档距", db::Value(), "C");  // an empty "序号" is passed over
    addRecord("K1代表档距", db::Value(1), "D");
    window->tree()->setCurrentItem(node("C2"));
    ASSERT_EQ(window->OpenCatalogueEntry(), 1);
    EXPECT_EQ(state->MaxSequenceNo, 15);
    window->tree()->setCurrentItem(node("K1"));
    ASSERT_EQ(window->OpenCatalogueEntry(), 1);
    // K1 holds 2, 3, an empty number and 1. The result 3 is the largest, neither the last one
    // written nor the count of 4 records.
    EXPECT_EQ(state->MaxSequenceNo, 3);
    EXPECT_TRUE(state->NewCalculation);
    EXPECT_FALSE(state->EditCurrentRecord);
    EXPECT_FALSE(state->PrefillFromRecord);
    window->tree()->setCurrentItem(node("C3"));
    ASSERT_EQ(window->OpenCatalogueEntry(), 1);
    // C3 has no records, so the maximum goes back to 0 and the 3 from K1 is not carried over.
    EXPECT_EQ(state->MaxSequenceNo, 0);
}

TEST_F(CatalogueTest, RecordsModeShowsTheRecordBook) {
    ASSERT_TRUE(window->RecordsMode());
    state->PrefillFromRecord = true;
    node("C")->setExpanded(true);
    click("C1");
    EXPECT_EQ(state->SelectedListIndex, -1);
    ASSERT_TRUE(state->CurrentRecordset);
    EXPECT_EQ(state->CurrentRecordset->name(), "C1方坑");
    EXPECT_FALSE(window->isVisible());
    QWidget* book = shown("FormA");
    ASSERT_TRUE(book);
    book->close();
    EXPECT_TRUE(window->isVisible());
}

TEST_F(CatalogueTest, NewCalculationOfAGatedTypeGoesThroughTheGate) {
    window->setRecordsMode(false);
    std::vector<shell::GateKind> gates;
    // The gate keeps a reference to the local vector, so it must be taken out again before the
    // test ends.
    shell::setCommonDataGate([&](AppState&, MainWindowLink&, shell::GateKind k) { gates.push_back(k); });
    for (const char* key : {"K5", "L1", "K1"}) {
        window->tree()->setCurrentItem(node(key));
        window->OpenSelectedEntry();
        window->show();
    }
    shell::setCommonDataGate(nullptr);
    // K5 asks for the full gate and L1 for the type gate. K1 passes none, so three entries leave
    // two calls in this order.
    EXPECT_EQ(gates, (std::vector<shell::GateKind>{shell::GateKind::Full, shell::GateKind::Type}));
    // A recalculation of a gated type shows its window at once.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "FormK1") w->close();
    window->tree()->setCurrentItem(node("K5"));
    // Opens only the table, which lets the test set the flags of a recalculation before the window
    // is asked for.
    ASSERT_EQ(window->OpenCalculationTable("K5"), 1);
    state->NewCalculation = false;
    state->EditCurrentRecord = true;
    window->ShowCalculationForm();
    // The entry K5 is served by FormK2, so a window's name cannot be derived from the key.
    QWidget* k2 = shown("FormK2");
    ASSERT_TRUE(k2);
    k2->close();
}

TEST_F(CatalogueTest, ToolEntriesKeepTheCurrentTableAndTheMainWindow) {
    window->tree()->setCurrentItem(node("C1"));
    ASSERT_EQ(window->OpenCalculationTable("C1"), 1);
    for (const char* key : {"N5", "B1"}) {
        for (bool records : {true, false}) {
            window->setRecordsMode(records);
            window->tree()->setCurrentItem(node(key));
            QString seen;
            // Must be set before the entry is opened: a modal window holds up that call until it
            // is closed, which this callback does after noting its name.
            kesta::test::onModal([&](QWidget* m) {
                seen = m->objectName();
                m->close();
            });
            window->OpenSelectedEntry();
            // The QString makes this a comparison of text; two plain char pointers would be
            // compared by address.
            EXPECT_EQ(seen, key == QString("N5") ? "Form_fσ" : "Form档距");
            EXPECT_TRUE(window->isVisible());
            ASSERT_TRUE(state->CurrentRecordset);
            EXPECT_EQ(state->CurrentRecordset->name(), "C1方坑");
        }
    }
}

TEST_F(CatalogueTest, ChaptersAndTheTopNodeOpenNoTable) {
    for (const char* key : {"A", "C", "K"}) {
        window->tree()->setCurrentItem(node(key));
        // The return value tells the cases apart: 0 when the node has no table to open, 1 when a
        // table was opened.
        EXPECT_EQ(window->OpenCatalogueEntry(), 0) << key;
        EXPECT_FALSE(state->CurrentRecordset);
        EXPECT_TRUE(window->isVisible());
    }
    EXPECT_TRUE(dialogs->messages.empty());
}

TEST_F(CatalogueTest, MissingTableOpensNothingSilently) {
    state->DocumentDatabase->deleteTable("C4爆破炸药量");
    window->tree()->setCurrentItem(node("C4"));
    window->OpenSelectedEntry();
    EXPECT_FALSE(state->CurrentRecordset);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(dialogs->messages.empty());
}

TEST_F(CatalogueTest, LockedTableMessageThenAnotherEntryWorks) {
    window->setRecordsMode(false);
    // Another holder keeps the table from being written.
    auto other = db::Database::open(path.toStdString());
    // The holder lives to the end of the test. D3 opens all the same, because the lock covers one
    // table and not the whole document.
    auto holder = other->openRecordset("D1基础分坑", db::RecordsetType::Table, db::DenyWrite);
    window->tree()->setCurrentItem(node("D1"));
    window->OpenSelectedEntry();
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].title, "打开计算数据出错");
    EXPECT_EQ(dialogs->messages[0].text, " 本计算数据正被其他程序占用,请关闭其他程序后再试。 ");
    EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::Critical);
    EXPECT_FALSE(state->CurrentRecordset);
    EXPECT_TRUE(window->isVisible());

    window->tree()->setCurrentItem(node("D3"));
    window->OpenSelectedEntry();
    EXPECT_EQ(dialogs->messages.size(), 1u);
    ASSERT_TRUE(state->CurrentRecordset);
    EXPECT_EQ(state->CurrentRecordset->name(), "D3装配线长");
    QWidget* d3 = shown("FormD3");
    ASSERT_TRUE(d3);
    d3->close();
}

TEST_F(CatalogueTest, RegisteredWindowIsShownOnItsOneInstance) {
    window->setRecordsMode(false);
    int created = 0;
    shell::registerWindow("FormG4", [&](AppState&, MainWindowLink&) {
        ++created;
        auto* w = new QWidget(nullptr, Qt::Window);
        w->setObjectName("FormG4");
        return w;
    });
    for (int i = 0; i < 2; ++i) {
        window->tree()->setCurrentItem(node("G4"));
        window->OpenSelectedEntry();
        window->show();
    }
    // The second opening reuses the window made by the first, so the factory runs once although
    // the entry is opened twice.
    EXPECT_EQ(created, 1);
    QWidget* g4 = shown("FormG4");
    ASSERT_TRUE(g4);
    EXPECT_EQ(state->CurrentRecordset->name(), "G4混凝土配方");
    // The factory refers to the local counter, so it must not stay registered after this test.
    shell::registerWindow("FormG4", nullptr);
}
