// The record book "FormA" on real documents: the list and the detail view, the attached-table
// grid and the diagram, the toolbar per calculation type, moving, deleting, recalculating and
// adding records.
#include <QAction>
#include <QBuffer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOption>
#include <QTableWidget>
#include <QStyleOptionHeader>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <map>
#include <set>
#include <sqlite3.h>

#include "document/table_copy.h"
#include "platform/db/recordset.h"
#include "platform/settings/registry.h"
#include "records/record_book.h"
#include "records/records_register.h"
#include "schema/catalogue.h"
#include "schema/tables.h"
#include "session/window_registry.h"
#include "ui/shell_fixture.h"
#include "ui/stand_in_windows.h"

using namespace kesta;
using kesta::records::RecordBookWindow;
using kesta::test::ShellTest;

namespace {

using Fields = std::vector<std::pair<std::string, db::Value>>;

// Gives a Text field of the size passed in. The size matters to the list test, since the record
// list takes a column's width from it: "土质" of size 20 comes out at 2200 twips.
db::FieldDef text(const std::string& name, int size) { return {name, db::FieldType::Text, size, true}; }
db::FieldDef real(const std::string& name) { return {name, db::FieldType::Double, 8, true}; }

// Turns twips into pixels at 15 to the pixel, rounding to the nearest by adding 7 before the
// integer division: 1540 twips give 1547 / 15 = 103, 880 give 59 and 0 stays 0. It is meant for
// values that are not negative, as the division cuts towards zero.
int px(int twips) { return (twips + 7) / 15; }

// The bytes of an image file of this picture.
QByteArray imageFile(const QImage& image, const char* format) {
    QByteArray bytes;
    // The buffer writes straight into the byte array, so it must be declared after the array and
    // be destroyed before it. A failed save is noted as a failure but does not stop the caller,
    // which then goes on with whatever bytes were written.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format));
    return bytes;
}

// Each test runs against a freshly made document opened in the main window in records mode. The
// helpers take 1-based record numbers where they act as the user does, and 0-based rows where they
// read the model. Checks of stored data go through their own recordsets, so they do not depend on
// what the window shows.
class RecordBookTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Other tests start the whole program, which installs the real printing; this
        // fixture starts from a record book with none.
        savedPrint = RecordBookWindow::printHook;
        savedUnload = RecordBookWindow::unloadHook;
        RecordBookWindow::printHook = RecordBookWindow::printNotAvailable;
        RecordBookWindow::unloadHook = nullptr;
        records::registerRecordBook();
        kesta::test::registerStandInWindows();
        path = makeDocument();
        start().OpenDocument(path);
        ASSERT_TRUE(state->DocumentOpen);
        window->setRecordsMode(true);
        window->show();
    }
    // Windows a test left open are closed and their deferred deletion carried out first, because a
    // record book is constructed with references to the state and the main window. The
    // registration and the hooks follow, and the base class takes its own part down last.
    void TearDown() override {
        // The main window is left out: it belongs to the fixture, which holds it through the
        // pointer "window".
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != window.get() && w->isVisible()) w->close();
        flush();
        shell::registerWindow("FormA", nullptr);
        RecordBookWindow::printHook = savedPrint;
        RecordBookWindow::unloadHook = savedUnload;
        ShellTest::TearDown();
    }

    std::function<void(RecordBookWindow&, const QString&)> savedPrint;
    std::function<void(RecordBookWindow&)> savedUnload;

    // Running the event queue alone does not carry out deleteLater when no event loop is running,
    // so the DeferredDelete events are sent explicitly afterwards. Without the second call a
    // closed window could live on into the next step of a test.
    static void flush() {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Looked up through the state at each call rather than kept in a field, so it still gives the
    // right database after a test has ended the program and opened the document again. A document
    // must be open.
    db::Database& db() { return *state->DocumentDatabase; }

    // Gives the document's table the test's own declaration (with "tu" for the diagram types).
    void declare(const std::string& table, std::vector<db::FieldDef> inputs, std::vector<db::FieldDef> results) {
        // An existing table goes together with its records, so a test has to declare a table
        // before it adds records to it. No recordset should still have the table open; the tests
        // that declare in a loop let go of the current one first.
        if (db().hasTable(table)) db().deleteTable(table);
        // The schema call adds the fixed fields round those given here. The list test shows the
        // order: "编号" and "计算日期" come first, then the inputs, the separator field, and the
        // results. "序号" is stored as well but gets no column in the list.
        db().createTable(schema::calculationTable(table, std::move(inputs), std::move(results)));
    }

    // Fields not named in the list keep no value, which the list shows as an empty cell and the
    // detail view leaves out. The recordset is closed on return, so adding records leaves nothing
    // open on the table.
    void addRecord(const std::string& table, const Fields& fields) {
        auto rs = db().openRecordset(table);
        rs->addNew();
        for (const auto& [name, value] : fields) rs->setValue(name, value);
        rs->update();
    }

    // The work table "档距" as the span-run windows use it, when the template has none yet.
    void ensureSpanWorkTable() {
        // The template's own table is kept when there is one. The fields made here are addressed
        // by position later: 0 is the tower number, 1 the span and 2 the height difference, and
        // the grid test reads the heading of position 1.
        if (db().hasTable("档距")) return;
        db::TableDef def;
        def.name = "档距";
        def.fields = {text("杆号", 10), text("档距(m)", 20), text("高差(m)", 20)};
        db().createTable(def);
    }

    // An attached table made as a save makes it, with these rows of the work table's fields.
    void addAttached(const std::string& name, const std::vector<std::vector<db::Value>>& rows) {
        // The name has to be "附属", the catalogue key, the work table's name and the record's "序号"
        // run together: "附属J2档距12" belongs to the record of "J2多次紧线" whose "序号" is 12. The ASSERT
        // leaves this helper only, and the calling test runs on.
        ASSERT_NO_THROW(common::CreateTableLike(db(), "档距", name));
        auto rs = db().openRecordset(name);
        for (const auto& row : rows) {
            rs->addNew();
            // Values go in by field position, so a row follows the work table's field order. A row
            // shorter than the table leaves the remaining fields without a value.
            for (size_t i = 0; i < row.size(); ++i) rs->setValue(static_cast<int>(i), row[i]);
            rs->update();
        }
    }

    // Chooses the catalogue entry in records mode; the record book it shows.
    RecordBookWindow* open(const QString& key) {
        // Takes the user's way in: the entry is made current in the tree and then opened. Opening
        // hides the main window, which is why tests that open the book several times show that
        // window again between rounds.
        window->tree()->setCurrentItem(node(key));
        window->OpenSelectedEntry();
        return book();
    }

    // Searches the visible top-level windows, so a book that was closed but not yet deleted counts
    // as gone. The result is nullptr when none is shown, and callers assert on it before they use
    // it.
    RecordBookWindow* book() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "FormA" && w->isVisible()) return qobject_cast<RecordBookWindow*>(w);
        return nullptr;
    }

    // Finds a calculation window by its object name, such as "FormC1", with the same rule as
    // book(): hidden windows do not count.
    QWidget* shown(const QString& name) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == name && w->isVisible()) return w;
        return nullptr;
    }

    // The text of a cell of the record list.
    static QString cell(RecordBookWindow* b, int row, int column) {
        return b->list1()->model()->index(row, column).data().toString();
    }
    static int rows(RecordBookWindow* b) { return b->list1()->model()->rowCount(); }

    static QStringList ids(RecordBookWindow* b) {
        QStringList l;
        for (int i = 0; i < rows(b); ++i) l << cell(b, i, 0);
        return l;
    }

    // Gives the selected row counted from 1, the way the state's SelectedListIndex counts, and 0
    // when nothing or more than one row is selected. A result of 0 therefore never stands for the
    // first row.
    static int selectedIndex(RecordBookWindow* b) {
        const auto sel = b->list1()->selectionModel()->selectedRows();
        return sel.size() == 1 ? sel[0].row() + 1 : 0;
    }

    // Sends a real mouse click to the row, counted from 1. The row is scrolled into view first,
    // because the click goes to viewport coordinates and a row far down a long list would lie
    // outside them. The fixed x of 8 keeps the click near the left edge whatever the columns'
    // widths.
    static void click(RecordBookWindow* b, int index) {
        const QModelIndex item = b->list1()->model()->index(index - 1, 0);
        b->list1()->scrollTo(item);
        const QRect r = b->list1()->visualRect(item);
        QTest::mouseClick(b->list1()->viewport(), Qt::LeftButton, {}, QPoint(8, r.center().y()));
    }

    // The detail list as text rows "name|value|┆name|value".
    static QStringList details(RecordBookWindow* b) {
        // Joins the four columns of each line with "|", so one string shows both pairs of a line.
        // The third column holds "┆" even where there is no right-hand pair: a lone pair reads
        // "编号|甲|┆|".
        QStringList rows;
        for (int i = 0; i < b->list2()->topLevelItemCount(); ++i) {
            QTreeWidgetItem* it = b->list2()->topLevelItem(i);
            rows << QStringList{it->text(0), it->text(1), it->text(2), it->text(3)}.join('|');
        }
        return rows;
    }

    // "编号" -> "序号" of a table.
    std::map<std::string, long long> sequence(const std::string& table) {
        // Reads the table through a recordset of its own, so it shows what is stored and not what
        // the window believes. Records are keyed by "编号", and two with the same one would fold
        // into a single entry; the tests give their records different ones.
        std::map<std::string, long long> m;
        auto rs = db().openRecordset(table);
        if (rs->recordCount() > 0)
            for (rs->moveFirst(); !rs->eof(); rs->moveNext()) m[rs->value("编号").toText()] = rs->value("序号").toInt();
        return m;
    }

    QString path;
};

// ---- the list and the detail view -----------------------------------------------------------

TEST_F(RecordBookTest, ListShowsEveryFieldByPositionWithWidthsFromTheFieldSizes) {
    // The three records are stored in the order 10, 3, 7 of "序号", so a list in stored order would
    // differ from the expected 乙, 丙, 甲. Each leaves other fields without a value, and one holds an
    // empty string, which must be told apart from no value.
    declare("C1方坑", {real("h(m)"), real("坑口宽度(m)"), text("土质", 20)}, {text("体积(m3)", 30)});
    addRecord("C1方坑", {{"序号", 10}, {"编号", "甲"}, {"计算日期", "2009-09-01 10:00"}, {"h(m)", 1.5}});
    addRecord("C1方坑", {{"序号", 3}, {"编号", "乙"}, {"坑口宽度(m)", 2.25}, {"土质", ""}, {"体积(m3)", "8"}});
    addRecord("C1方坑", {{"序号", 7}, {"编号", "丙"}, {schema::ResultSeparator, " "}});
    // A stale maximum larger than any number in the table. Listing must set it afresh to 10, the
    // largest "序号" present; a listing that only ever raised it would leave 99.
    state->MaxSequenceNo = 99;

    RecordBookWindow* b = open("C1");
    ASSERT_TRUE(b);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(b->windowTitle(), "计算记录 - " + path + " - " + node("C1")->text(0));
    EXPECT_EQ(state->MaxSequenceNo, 10);
    EXPECT_EQ(ids(b), (QStringList{"乙", "丙", "甲"}));

    // Headings and widths (twips: 2 × characters < size ? size × 110 : characters × 220).
    struct Column {
        QString heading;
        int twips;
    };
    // By the rule above, "h(m)" has 4 characters and a size of 8; 2 × 4 is not below 8, so it gets
    // 4 × 220 = 880. "土质" has 2 characters and a size of 20; 4 is below 20, so it gets 20 × 110 =
    // 2200. The separator field keeps its column, with an empty heading and width 0, so column
    // positions still match field positions.
    const Column columns[] = {{"编号", 1540},      {"计算日期", 2200}, {"h(m)", 880}, {"坑口宽度(m)", 1540},
                              {"土质", 2200},      {"", 0},            {"体积(m3)", 3300}};
    QTreeView* l = b->list1();
    ASSERT_EQ(l->model()->columnCount(), 7);
    for (int c = 0; c < 7; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(l->model()->headerData(c, Qt::Horizontal).toString(), columns[c].heading);
        EXPECT_EQ(l->columnWidth(c), px(columns[c].twips));
    }
    // Cells: values as text, Null empty.
    EXPECT_EQ(cell(b, 0, 1), "");
    EXPECT_EQ(cell(b, 0, 2), "");
    EXPECT_EQ(cell(b, 0, 3), "2.25");
    EXPECT_EQ(cell(b, 0, 6), "8");
    EXPECT_EQ(cell(b, 2, 2), "1.5");

    // Entering from the catalogue selects the last record and shows it.
    EXPECT_EQ(selectedIndex(b), 3);
    EXPECT_EQ(state->SelectedListIndex, 3);
    EXPECT_TRUE(state->PrefillFromRecord);
    // Fields without a value drop out, which leaves three pairs for this record. "编号" stands alone
    // on the first line, and the others are shared out from the second line on: "计算日期" on the left
    // and "h(m)" on the right.
    EXPECT_EQ(details(b), (QStringList{"编号|甲|┆|", "计算日期|2009-09-01 10:00|┆h(m)|1.5"}));

    // A field holding "" is shown with an empty value; the separator holds " ".
    click(b, 1);
    EXPECT_EQ(state->CurrentRecordset->value("编号").toText(), "乙");
    EXPECT_EQ(details(b), (QStringList{"编号|乙|┆|", "坑口宽度(m)|2.25|┆体积(m3)|8", "土质||┆|"}));
    click(b, 2);
    EXPECT_EQ(details(b), (QStringList{"编号|丙|┆|", "——————计算结果——————| |┆|"}));
    EXPECT_EQ(state->SelectedListIndex, 2);

    b->close();
    flush();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(book(), nullptr);
}

// With n pairs, "编号" included, the list has n / 2 + 1 lines in integer division, and the rest go
// to the right. For 9 pairs that is 5 lines and 4 on the right; for 10 it is 6 lines and again 4.
// The cases cover odd and even counts and the smallest ones.
TEST_F(RecordBookTest, DetailListSplitsThePairsIntoTwoColumns) {
    std::vector<db::FieldDef> inputs;
    for (int i = 1; i <= 12; ++i) inputs.push_back(text("F" + std::to_string(i), 10));
    declare("C1方坑", inputs, {});
    struct Case {
        int pairs;  // "编号" included
        int rows;
        int right;  // pairs on the right-hand side
    };
    const Case cases[] = {{1, 1, 0}, {2, 2, 0}, {3, 2, 1}, {9, 5, 4}, {10, 6, 4}, {13, 7, 6}};
    int no = 1;
    for (const Case& c : cases) {
        // The record's name carries its pair count, so the first line of the detail list proves
        // that the click reached the intended case.
        Fields f = {{"序号", no++}, {"编号", "P" + std::to_string(c.pairs)}};
        // Fills one field fewer than the number of pairs, since "编号" is the first pair. The other
        // fields keep no value and must not show.
        for (int i = 1; i < c.pairs; ++i) f.push_back({"F" + std::to_string(i), "v" + std::to_string(i)});
        addRecord("C1方坑", f);
    }
    RecordBookWindow* b = open("C1");
    ASSERT_TRUE(b);
    for (int k = 0; k < static_cast<int>(std::size(cases)); ++k) {
        const Case& c = cases[k];
        SCOPED_TRACE(c.pairs);
        click(b, k + 1);
        const QStringList rows = details(b);
        ASSERT_EQ(rows.size(), c.rows);
        EXPECT_EQ(rows[0], "编号|P" + QString::number(c.pairs) + "|┆|");
        int right = 0;
        for (int r = 0; r < rows.size(); ++r) {
            const QStringList cells = rows[r].split('|');
            if (r < c.pairs && r > 0) { EXPECT_EQ(cells[0], "F" + QString::number(r)); }
            if (cells[2] != "┆") {
                ++right;
                // Pair L + k stands on row k + 1.
                EXPECT_EQ(cells[2], "┆F" + QString::number(c.rows + r - 1));
            }
        }
        EXPECT_EQ(right, c.right);
    }
}

// With no record there is nothing to list, and the columns stay away too. The maximum "序号" is
// expected to fall from the stale 5 to 0, and the commands called directly must neither ask
// anything nor close the window, even though their buttons are disabled.
TEST_F(RecordBookTest, EmptyTableGivesAnEmptyListWithoutColumns) {
    state->MaxSequenceNo = 5;
    RecordBookWindow* b = open("C2");
    ASSERT_TRUE(b);
    EXPECT_EQ(rows(b), 0);
    EXPECT_EQ(b->list1()->model()->columnCount(), 0);
    EXPECT_EQ(state->MaxSequenceNo, 0);
    EXPECT_FALSE(b->button("edit")->isEnabled());
    EXPECT_FALSE(b->button("del")->isEnabled());
    // Recalculate and delete need a selected record.
    b->Toolbar_ButtonClick("edit");
    b->Toolbar_ButtonClick("del");
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(book(), b);
}

// When a recalculation is going on (EditCurrentRecord), activation goes back to the row in
// SelectedListIndex; otherwise it takes the last row. With three records the indexes -1, 0 and 4
// lie outside 1 to 3 and fall back to row 1, not to the last row.
TEST_F(RecordBookTest, ActivationSelectsTheRecalculatedRowOrTheLastOne) {
    for (int i = 1; i <= 3; ++i) addRecord("C1方坑", {{"序号", i}, {"编号", "R" + std::to_string(i)}});
    struct Case {
        bool edit;
        int selectedListIndex;
        int expected;
    };
    const Case cases[] = {{false, 2, 3}, {true, 2, 2}, {true, 3, 3}, {true, -1, 1}, {true, 0, 1}, {true, 4, 1}};
    window->tree()->setCurrentItem(node("C1"));
    // The table is opened once for all the cases. The book is shown anew in each round and works
    // on the recordset this call left in the state.
    ASSERT_EQ(window->OpenCalculationTable("C1"), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.edit << " " << c.selectedListIndex);
        state->EditCurrentRecord = c.edit;
        state->SelectedListIndex = c.selectedListIndex;
        // Shows the window directly rather than through open(), so the activation sees exactly the
        // two values the case has just put in the state.
        QWidget* w = window->windowInstance("FormA");
        w->show();
        RecordBookWindow* b = book();
        ASSERT_TRUE(b);
        EXPECT_EQ(selectedIndex(b), c.expected);
        EXPECT_EQ(state->CurrentRecordset->value("编号").toText(), "R" + std::to_string(c.expected));
        b->close();
        flush();
    }
}

// ---- the toolbar per calculation type ---------------------------------------------------------

TEST_F(RecordBookTest, ToolbarPanesAndStatusByCalculationType) {
    const QString longHint =
        "单击上表的数据行选中记录后可对其进行“删除”、“重算”、“添加”,单击左侧的上下箭头可移动该行的排列位置。";
    const QString shortHint = "单击上表的数据行选中记录后可对其进行“删除”、“重算”、“添加”";
    // What the toolbar should offer for a set of tables. A table found in none of the groups shows
    // "print3" alone, with the first two print buttons hidden.
    struct Group {
        std::set<std::string> tables;
        const char* print1;  // nullptr: hidden
        const char* print2;
        bool print3;
    };
    // The captions are compared with their surrounding spaces, so " 打印报表 " and "打印公共参数" have to
    // match to the character.
    const Group printGroups[] = {
        {{"C1方坑", "D1基础分坑", "E1地锚材料", "E2地锚埋深", "G4混凝土配方", "G9不等高基础", "G11基础模板", "M1拉线长",
          "K1代表档距", "K7档侧角度法", "L9四分裂", "N4跳线长", "K9倾斜档"},
         " 打印报表 ", nullptr, true},
        {{"I1杆塔重心"}, " 打印塔表 ", " 打印杆表 ", true},
        {{"K2平行四边形法", "K3异长法", "K4档端角度法", "K5档内角度法", "K6档外角度法", "K8平视法"}, "打印各档参数",
         "打印公共参数", false},
        {{"L6地面画印"}, " 打印报表 ", "打印公共参数", true},
        {{"L3过牵引长度", "L7画印高度", "L8预紧线法", "J1展放导线", "J3配线计算", "J2多次紧线", "L1线长计算",
          "L2任意应力张紧", "L4多段张紧", "L5调弛度", "N1交叉跨越"},
         nullptr, "打印公共参数", true},
    };
    // Calculation tables whose records have an attached table, each with the work table it is
    // copied into. A name that is missing here means no grid and no lower bar, but a list whose
    // rows can be moved.
    const std::map<std::string, std::string> workTables = {
        {"D3装配线长", "装配线测量"}, {"F1运输量", "运距"},         {"F2环状索道", "环状索道"},
        {"G12回弹仪", "回弹仪表"},    {"I9内抱杆", "内抱杆表"},      {"I10外拉线小抱杆", "小抱杆"},
        {"I17无拉线小抱杆", "无拉线小抱杆"}, {"I18外拉线内抱杆", "外拉线内抱杆"}, {"J1展放导线", "展放档距"},
        {"J3配线计算", "线盘档距"},   {"J2多次紧线", "档距"},        {"L1线长计算", "档距"},
        {"L2任意应力张紧", "档距"},   {"L4多段张紧", "档距"},        {"L5调弛度", "档距"},
        {"N1交叉跨越", "档距"},       {"K9倾斜档", "连倾档距"}};
    const std::set<std::string> diagrams = {"I5三点吊", "I6四点吊", "I7直立旋吊", "I8直立滑移", "I13五点吊", "I19三点单杆吊"};

    const std::vector<std::string> tables = schema::calculationTables();
    ASSERT_EQ(tables.size(), 81u);
    int print1 = 0, print2 = 0, noPrint3 = 0;
    for (const std::string& table : tables) {
        SCOPED_TRACE(table);
        // The window's constructor takes its calculation type from the current recordset, so that
        // must be in place first. The window is a local of the loop body and is gone before the
        // next round replaces the recordset.
        state->CurrentRecordset = db().openRecordset(table, db::RecordsetType::Table, db::DenyWrite);
        RecordBookWindow b(*state, *window);
        const Group* group = nullptr;
        for (const Group& g : printGroups)
            if (g.tables.count(table)) group = &g;
        const char* p1 = group ? group->print1 : nullptr;
        const char* p2 = group ? group->print2 : nullptr;
        const bool p3 = group ? group->print3 : true;
        EXPECT_EQ(b.button("print1")->isVisible(), p1 != nullptr);
        if (p1) { EXPECT_EQ(b.button("print1")->text(), p1); }
        EXPECT_EQ(b.button("print2")->isVisible(), p2 != nullptr);
        if (p2) { EXPECT_EQ(b.button("print2")->text(), p2); }
        EXPECT_EQ(b.button("print3")->isVisible(), p3);
        EXPECT_EQ(b.button("print3")->text(), " 打印下表 ");
        print1 += p1 != nullptr;
        print2 += p2 != nullptr;
        noPrint3 += !p3;

        const auto work = workTables.find(table);
        const bool attached = work != workTables.end();
        EXPECT_EQ(b.ReorderAllowed, !attached);
        EXPECT_EQ(b.ShowsAttachedTable, attached);
        EXPECT_EQ(b.AuxTableName.toStdString(), attached ? work->second : std::string());
        EXPECT_EQ(b.ShowsDiagram, diagrams.count(table) == 1);
        // The window is never shown here, so its child widgets are asked whether they would be
        // visible within it. The print buttons are actions, which have a visibility of their own
        // and can be asked directly.
        EXPECT_EQ(b.cmdup(0)->isVisibleTo(&b), !attached);
        EXPECT_EQ(b.cmdup(1)->isVisibleTo(&b), !attached);
        EXPECT_EQ(b.picture(2)->isVisibleTo(&b), attached);
        EXPECT_EQ(b.statusText(), attached ? shortHint : longHint);
        EXPECT_EQ(b.grid()->horizontalHeader()->height(), px(600));
        EXPECT_EQ(b.grid()->frameShape(), QFrame::NoFrame);
        EXPECT_FALSE(b.AddChosen);
        EXPECT_FALSE(b.EditChosen);
    }
    // The groups give 13 + 1 + 6 + 1 = 21. The totals also guard the test's own tables: a mistyped
    // name would match no catalogue table, its expectation would never be checked, and the sum
    // would come out short.
    EXPECT_EQ(print1, 21);
    // The groups with a second print button add up to 1 + 6 + 1 + 11 = 19 names, of which 18 occur
    // in the catalogue.
    EXPECT_EQ(print2, 18);  // the nineteenth, "L7画印高度", is no table of the catalogue
    EXPECT_EQ(noPrint3, 6);
    // The tooltips and captions of the fixed buttons.
    RecordBookWindow b(*state, *window);
    const std::pair<const char*, std::pair<const char*, const char*>> fixed[] = {
        {"add", {"添加", "添加新记录并将该行记录数据导入计算窗口"}},
        {"del", {"删除", "删除该行记录数据"}},
        {"edit", {"重算", "进入计算窗口重新计算该行记录数据"}},
        {"help", {"帮助", ""}},
        {"tree", {"返回目录", "返回到计算总目录"}}};
    for (const auto& [key, texts] : fixed) {
        EXPECT_EQ(b.button(key)->text(), texts.first) << key;
        // The tooltip names the key (the keys themselves are tested with the toolbar's keys).
        if (*texts.second) { EXPECT_TRUE(b.button(key)->toolTip().startsWith(QString::fromUtf8(texts.second) + " (")) << key; }
    }
}

// Without an installed printer hook the button reports that printing is not available. With one,
// the three print keys reach the hook under their own names, and a key the toolbar does not know
// reaches nothing. Printing leaves the book open and the main window hidden.
TEST_F(RecordBookTest, PrintButtonsGoToThePrintHook) {
    addRecord("C1方坑", {{"序号", 1}, {"编号", "A"}});
    RecordBookWindow* b = open("C1");
    ASSERT_TRUE(b);
    b->button("print3")->trigger();
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "打印功能尚未提供。");
    EXPECT_EQ(dialogs->messages[0].title, "打印");
    // The replacement hook refers to a local list, so the saved hook is put back as soon as the
    // calls are made and before any check that could leave the test early.
    auto saved = RecordBookWindow::printHook;
    QStringList asked;
    RecordBookWindow::printHook = [&](RecordBookWindow&, const QString& what) { asked << what; };
    for (const char* key : {"print1", "print2", "print3", "nothing"}) b->Toolbar_ButtonClick(key);
    RecordBookWindow::printHook = saved;
    EXPECT_EQ(asked, (QStringList{"print1", "print2", "print3"}));
    EXPECT_EQ(book(), b);
    EXPECT_FALSE(window->isVisible());
}

// ---- moving ----------------------------------------------------------------------------------

TEST_F(RecordBookTest, MovingExchangesTwoNumbersAndKeepsTheGaps) {
    // The numbers 2, 5 and 9 have gaps, so a move that renumbered the records 1, 2, 3 would be
    // seen. A move is expected to exchange two existing numbers and to create none.
    addRecord("C1方坑", {{"序号", 2}, {"编号", "A"}});
    addRecord("C1方坑", {{"序号", 5}, {"编号", "B"}});
    addRecord("C1方坑", {{"序号", 9}, {"编号", "C"}});
    RecordBookWindow* b = open("C1");
    ASSERT_TRUE(b);
    // The last row is selected: it cannot go down.
    EXPECT_TRUE(b->cmdup(0)->isEnabled());
    EXPECT_FALSE(b->cmdup(1)->isEnabled());
    click(b, 1);
    EXPECT_FALSE(b->cmdup(0)->isEnabled());
    EXPECT_TRUE(b->cmdup(1)->isEnabled());

    click(b, 2);
    QTest::mouseClick(b->cmdup(1), Qt::LeftButton);
    // B held 5 and its lower neighbour C held 9. After the exchange B has 9 and C has 5, so the
    // list reads A, C, B. The selection and the current record follow B to row 3, and the maximum
    // stays 9.
    EXPECT_EQ(ids(b), (QStringList{"A", "C", "B"}));
    EXPECT_EQ(sequence("C1方坑"), (std::map<std::string, long long>{{"A", 2}, {"B", 9}, {"C", 5}}));
    EXPECT_EQ(selectedIndex(b), 3);
    EXPECT_EQ(state->CurrentRecordset->value("编号").toText(), "B");
    EXPECT_EQ(state->MaxSequenceNo, 9);

    // Two steps up from row 3: first B takes 5 from C, which gets 9 back, then B takes 2 from A,
    // which gets 5. The second click relies on the first having kept B selected.
    QTest::mouseClick(b->cmdup(0), Qt::LeftButton);
    QTest::mouseClick(b->cmdup(0), Qt::LeftButton);
    EXPECT_EQ(ids(b), (QStringList{"B", "A", "C"}));
    EXPECT_EQ(sequence("C1方坑"), (std::map<std::string, long long>{{"A", 5}, {"B", 2}, {"C", 9}}));
    EXPECT_EQ(selectedIndex(b), 1);
    EXPECT_FALSE(b->cmdup(0)->isEnabled());
    EXPECT_TRUE(dialogs->messages.empty());
}

// A single row is both the first and the last, so neither direction is open to it although it is
// selected.
TEST_F(RecordBookTest, OneRecordCannotMove) {
    addRecord("C1方坑", {{"序号", 4}, {"编号", "A"}});
    RecordBookWindow* b = open("C1");
    ASSERT_TRUE(b);
    EXPECT_EQ(selectedIndex(b), 1);
    EXPECT_FALSE(b->cmdup(0)->isEnabled());
    EXPECT_FALSE(b->cmdup(1)->isEnabled());
}

// A move has to write two records, so it must succeed or fail as a whole. After the failure the
// test looks at the open transaction, the list, the stored numbers, the selection and the current
// record, all of which must stand as before.
TEST_F(RecordBookTest, FailedMoveRollsBackAndSaysSo) {
    addRecord("C1方坑", {{"序号", 1}, {"编号", "A"}});
    addRecord("C1方坑", {{"序号", 2}, {"编号", "B"}});
    RecordBookWindow* b = open("C1");
    ASSERT_TRUE(b);
    // Another program writes the document: every write here fails.
    auto other = db::Database::open(path.toStdString());
    // BEGIN IMMEDIATE takes SQLite's write lock at once while other connections can still read.
    // The window can therefore go on showing its list, but its update is refused.
    ASSERT_EQ(sqlite3_exec(other->handle(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    b->Cmdup_Click(0);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].title, "移动记录");
    EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::Critical);
    // The lock is given back before the checks, and the second connection is closed, so what
    // follows sees only what the failed move left behind.
    sqlite3_exec(other->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    other.reset();
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(ids(b), (QStringList{"A", "B"}));
    EXPECT_EQ(sequence("C1方坑"), (std::map<std::string, long long>{{"A", 1}, {"B", 2}}));
    EXPECT_EQ(selectedIndex(b), 2);
    EXPECT_EQ(state->CurrentRecordset->value("编号").toText(), "B");
}

// ---- deleting --------------------------------------------------------------------------------

TEST_F(RecordBookTest, DeleteRemovesTheRecordAndItsAttachedTable) {
    ensureSpanWorkTable();
    struct Case {
        const char* key;
        std::string table;
        bool withAttached;
    };
    // The three ways a deletion can go: a type without attached tables, a record whose attached
    // table goes with it, and a record of such a type that has none, where the missing table must
    // not stop the deletion.
    const Case cases[] = {{"C1", "C1方坑", false}, {"J2", "J2多次紧线", true}, {"J2", "J2多次紧线", false}};
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.table << " " << c.withAttached);
        ++round;
        // The recordset left from the previous round still refers to a calculation table, so it is
        // let go before that table is dropped and declared again.
        state->CurrentRecordset.reset();
        // Records 3 and 7; record 7 is deleted. Record 3's attached table must stay.
        for (const std::string& t : db().tableNames())
            if (common::isAttachedTableName(t)) db().deleteTable(t);
        declare(c.table, {}, {});
        addRecord(c.table, {{"序号", 3}, {"编号", "K3"}});
        addRecord(c.table, {{"序号", 7}, {"编号", "K7"}});
        if (c.table == "J2多次紧线") {
            // The record that stays has an attached table of its own. It shows that the deletion
            // drops the table ending in 7 and not others of the same type.
            addAttached("附属J2档距3", {{"1", "100", "2"}});
            if (c.withAttached) addAttached("附属J2档距7", {{"1", "200", "3"}});
        }
        RecordBookWindow* b = open(c.key);
        ASSERT_TRUE(b);
        ASSERT_EQ(selectedIndex(b), 2);
        dialogs->messages.clear();
        // The answer is laid down before the command, as the question is answered from this list
        // when it comes up.
        dialogs->answers = {ui::Answer::Yes};
        b->button("del")->trigger();
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, "是否删除记录: K7");
        EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::Question);
        EXPECT_EQ(dialogs->messages[0].buttons, ui::Buttons::YesNo);
        EXPECT_EQ(dialogs->messages[0].title, "KESTA");

        EXPECT_EQ(sequence(c.table), (std::map<std::string, long long>{{"K3", 3}}));
        EXPECT_FALSE(db().hasTable("附属J2档距7"));
        EXPECT_EQ(db().hasTable("附属J2档距3"), c.table == "J2多次紧线");
        EXPECT_EQ(ids(b), (QStringList{"K3"}));
        // After a deletion no neighbouring row is selected in its place. The commands that need a
        // record are disabled, and the detail list loses its lines and its columns as well, so
        // nothing of the deleted record stays on view.
        EXPECT_FALSE(b->list1()->selectionModel()->hasSelection());
        for (const char* key : {"print3", "edit", "del"}) EXPECT_FALSE(b->button(key)->isEnabled()) << key;
        EXPECT_FALSE(b->cmdup(0)->isEnabled());
        EXPECT_FALSE(b->cmdup(1)->isEnabled());
        EXPECT_EQ(b->list2()->topLevelItemCount(), 0);
        EXPECT_EQ(b->list2()->columnCount(), 0);
        // Cleared because no record is selected any more. It decides what the "add" further down
        // does: the new calculation opens blank and does not start from a record that is gone.
        EXPECT_FALSE(state->PrefillFromRecord);
        EXPECT_FALSE(db().inTransaction());
        // Without a selection the commands do nothing.
        b->Toolbar_ButtonClick("del");
        EXPECT_EQ(dialogs->messages.size(), 1u);
        // "add" now opens a new calculation that is not pre-filled.
        b->Toolbar_ButtonClick("add");
        flush();
        EXPECT_TRUE(state->NewCalculation);
        EXPECT_FALSE(state->PrefillFromRecord);
        EXPECT_EQ(book(), nullptr);
        // Closes the calculation window that "add" opened, so that the next round starts without
        // it.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != window.get() && w->isVisible()) w->close();
        flush();
    }
    // Confirms that the loop ran through all three cases, as nothing after it would otherwise
    // tell.
    EXPECT_EQ(round, 3);
}

// Goes through the list's Delete key instead of the toolbar, which must ask the same question.
// After a No the record, the selection, the enabled button and the prefill flag are all as they
// were.
TEST_F(RecordBookTest, DeclinedDeleteChangesNothing) {
    addRecord("C1方坑", {{"序号", 1}, {"编号", "A"}});
    RecordBookWindow* b = open("C1");
    ASSERT_TRUE(b);
    dialogs->answers = {ui::Answer::No};
    QTest::keyClick(b->list1(), Qt::Key_Delete);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(sequence("C1方坑").size(), 1u);
    EXPECT_EQ(ids(b), (QStringList{"A"}));
    EXPECT_EQ(selectedIndex(b), 1);
    EXPECT_TRUE(b->button("del")->isEnabled());
    EXPECT_TRUE(state->PrefillFromRecord);
}

// Deleting a record of this type touches two things, the record and its attached table. The test
// makes first the one and then the other impossible, and both times expects the pair to survive
// together, with the record still selected and current.
TEST_F(RecordBookTest, FailedDeleteRollsBackKeepsTheListAndSaysSo) {
    ensureSpanWorkTable();
    addRecord("J2多次紧线", {{"序号", 1}, {"编号", "A"}});
    addRecord("J2多次紧线", {{"序号", 2}, {"编号", "B"}});
    addAttached("附属J2档距1", {{"1", "100", "2"}});
    addAttached("附属J2档距2", {{"1", "200", "3"}});
    RecordBookWindow* b = open("J2");
    ASSERT_TRUE(b);
    ASSERT_EQ(selectedIndex(b), 2);
    // A second program holds the attached table: it cannot be dropped.
    auto other = db::Database::open(path.toStdString());
    // A recordset opened with DenyWrite from the second connection keeps this one table from being
    // dropped, while the rest of the document can still be written. The deletion thus has to undo
    // whatever it had done before it met the held table.
    auto held = other->openRecordset("附属J2档距2", db::RecordsetType::Table, db::DenyWrite);
    dialogs->answers = {ui::Answer::Yes};
    b->Toolbar_ButtonClick("del");
    // The first message is the question and the second reports the failure.
    ASSERT_EQ(dialogs->messages.size(), 2u);
    EXPECT_EQ(dialogs->messages[1].text, " 无法删除该记录,记录未作改动。 ");
    EXPECT_EQ(dialogs->messages[1].title, "删除记录");
    EXPECT_EQ(dialogs->messages[1].icon, ui::Icon::Critical);
    // The recordset is closed before the database connection it was opened from.
    held.reset();
    other.reset();
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(sequence("J2多次紧线"), (std::map<std::string, long long>{{"A", 1}, {"B", 2}}));
    EXPECT_TRUE(db().hasTable("附属J2档距2"));
    EXPECT_EQ(ids(b), (QStringList{"A", "B"}));
    EXPECT_EQ(selectedIndex(b), 2);
    EXPECT_EQ(state->CurrentRecordset->value("编号").toText(), "B");
    EXPECT_TRUE(b->button("del")->isEnabled());
    EXPECT_TRUE(b->grid()->isVisibleTo(b));

    // Another program writing the document: the record's own delete fails likewise.
    click(b, 1);
    other = db::Database::open(path.toStdString());
    // Now the whole document is locked against writing, so the click that follows fails as well
    // when it tries to refill the work table. That failure is not reported when the row is
    // clicked.
    ASSERT_EQ(sqlite3_exec(other->handle(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    dialogs->answers = {ui::Answer::Yes};
    // Refilling the work table fails and is rolled back; the clicked record stays current.
    click(b, 2);
    EXPECT_EQ(state->CurrentRecordset->value("编号").toText(), "B");
    b->Toolbar_ButtonClick("del");
    sqlite3_exec(other->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    other.reset();
    // Two messages for each attempt, the question and the report, make four. The failed refill in
    // between added none.
    ASSERT_EQ(dialogs->messages.size(), 4u);
    EXPECT_EQ(dialogs->messages[3].title, "删除记录");
    EXPECT_EQ(sequence("J2多次紧线").size(), 2u);
    EXPECT_TRUE(db().hasTable("附属J2档距2"));
    EXPECT_EQ(ids(b), (QStringList{"A", "B"}));
    EXPECT_EQ(selectedIndex(b), 2);
    EXPECT_EQ(state->CurrentRecordset->value("编号").toText(), "B");
}

// ---- add, recalculate, back ----------------------------------------------------------------

TEST_F(RecordBookTest, AddRecalculateAndBackRouteByTheirFlags) {
    addRecord("C1方坑", {{"序号", 1}, {"编号", "A"}});
    addRecord("C1方坑", {{"序号", 2}, {"编号", "B"}});
    struct Case {
        const char* key;
        bool newCalculation;
        bool editCurrentRecord;
        bool mainShown;
        bool calculationShown;
    };
    // "add" and "edit" both end in the calculation window with the main window hidden and differ
    // in the flag they set; "tree" ends in the main window with neither flag set.
    const Case cases[] = {{"add", true, false, false, true},
                          {"edit", false, true, false, true},
                          {"tree", false, false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        state->EditCurrentRecord = false;
        RecordBookWindow* b = open("C1");
        ASSERT_TRUE(b);
        click(b, 1);
        // Both flags start at the opposite of what is expected, so the command has to write the
        // one and clear the other. A command that set its own flag and left the other standing
        // would fail here.
        state->NewCalculation = !c.newCalculation;
        state->EditCurrentRecord = !c.editCurrentRecord;
        // Going back to the catalogue is entered with both flags down, and the checks below expect
        // them still down.
        if (QString(c.key) == "tree") state->NewCalculation = state->EditCurrentRecord = false;
        b->button(c.key)->trigger();
        flush();
        EXPECT_EQ(book(), nullptr);
        EXPECT_EQ(window->isVisible(), c.mainShown);
        QWidget* calc = shown("FormC1");
        EXPECT_EQ(calc != nullptr, c.calculationShown);
        EXPECT_EQ(state->NewCalculation, c.newCalculation);
        EXPECT_EQ(state->EditCurrentRecord, c.editCurrentRecord);
        // A record was clicked: the calculation starts from it.
        EXPECT_TRUE(state->PrefillFromRecord);
        // Row 1 was clicked although entering had selected row 2, so the current record must be
        // the clicked one and must outlive the closed book.
        EXPECT_EQ(state->CurrentRecordset->value("编号").toText(), "A");
        if (calc) calc->close();
        flush();
        // "add" and "edit" leave the main window hidden, and the next round opens the book from
        // it.
        window->show();
    }
}

// A double click and the Enter key must lead where the recalculate button leads. The double click
// counts only on a row, so the empty space under the list is tried first and must change nothing.
TEST_F(RecordBookTest, DoubleClickAndEnterRecalculateTheRow) {
    addRecord("C1方坑", {{"序号", 1}, {"编号", "A"}});
    addRecord("C1方坑", {{"序号", 2}, {"编号", "B"}});
    for (bool enter : {false, true}) {
        SCOPED_TRACE(enter);
        state->EditCurrentRecord = false;
        RecordBookWindow* b = open("C1");
        ASSERT_TRUE(b);
        // Below the last row nothing happens.
        const QRect last = b->list1()->visualRect(b->list1()->model()->index(1, 0));
        // Aims 20 pixels under the bottom edge of the second and last row, which is inside the
        // view but on no row.
        QTest::mouseDClick(b->list1()->viewport(), Qt::LeftButton, {}, QPoint(10, last.bottom() + 20));
        ASSERT_EQ(book(), b);
        EXPECT_FALSE(state->EditCurrentRecord);
        if (enter) {
            // Enter works on the selected row, here the last one, which entering the book has
            // selected.
            QTest::keyClick(b->list1(), Qt::Key_Return);
        } else {
            const QRect first = b->list1()->visualRect(b->list1()->model()->index(0, 0));
            QTest::mouseDClick(b->list1()->viewport(), Qt::LeftButton, {}, first.center());
        }
        flush();
        EXPECT_EQ(book(), nullptr);
        EXPECT_TRUE(state->EditCurrentRecord);
        EXPECT_NE(shown("FormC1"), nullptr);
        if (QWidget* calc = shown("FormC1")) calc->close();
        flush();
        window->show();
    }
}

// No click into the list comes before the keys, so they arrive only if the window itself puts the
// focus on the list when it opens.
TEST_F(RecordBookTest, OpensWithTheFocusOnTheRecordList) {
    addRecord("C1方坑", {{"序号", 1}, {"编号", "A"}});
    addRecord("C1方坑", {{"序号", 2}, {"编号", "B"}});
    state->EditCurrentRecord = false;
    RecordBookWindow* b = open("C1");
    ASSERT_TRUE(b);
    b->activateWindow();
    // The application has no focus widget until one of its windows is active, so the test waits
    // for that before it looks at the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(b));
    flush();
    // The keys of the list work at once: Up selects the first record, Enter recalculates it.
    ASSERT_EQ(QApplication::focusWidget(), b->list1());
    // Sent to whichever widget has the focus rather than to the list by name. From row 2, the
    // last, Up reaches row 1.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    flush();
    EXPECT_EQ(book(), nullptr);
    EXPECT_TRUE(state->EditCurrentRecord);
    EXPECT_NE(shown("FormC1"), nullptr);
}

// ---- the attached table and the diagram ----------------------------------------------------------

TEST_F(RecordBookTest, AttachedTableRefillsTheWorkTableAndFillsTheGrid) {
    ensureSpanWorkTable();
    addRecord("J2多次紧线", {{"序号", 4}, {"编号", "无附表"}});
    addRecord("J2多次紧线", {{"序号", 12}, {"编号", "有附表"}});
    // The second row's values and the missing one in the first row show that the copy keeps rows
    // apart and keeps "no value" as such. The other record, number 4, deliberately gets no
    // attached table.
    addAttached("附属J2档距12", {{"G1", "1234567890", db::Value()}, {"G2", "300", "-1.5"}});
    {
        auto work = db().openRecordset("档距");
        // Three rows left over from earlier work. They outnumber the record's own two, so a refill
        // that added to them or overwrote only some would leave a wrong count. The block closes
        // this recordset before the book opens.
        for (int i = 0; i < 3; ++i) {
            work->addNew();
            work->setValue(0, db::Value("old"));
            work->update();
        }
    }
    RecordBookWindow* b = open("J2");
    ASSERT_TRUE(b);
    EXPECT_EQ(selectedIndex(b), 2);
    EXPECT_TRUE(b->picGrid()->isVisibleTo(b));
    EXPECT_FALSE(b->pic()->isVisibleTo(b));
    QTableWidget* g = b->grid();
    // The grid takes one column for each field of the attached table and one row for each of its
    // records; the missing value becomes a cell with empty text, not a missing cell.
    ASSERT_EQ(g->columnCount(), 3);
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->horizontalHeaderItem(1)->text(), "档距(m)");
    EXPECT_EQ(g->item(0, 1)->text(), "1234567890");
    EXPECT_EQ(g->item(0, 2)->text(), "");
    EXPECT_EQ(g->item(1, 2)->text(), "-1.5");
    // Never narrower than 900 twips; a 10-character cell makes 1500.
    EXPECT_EQ(g->columnWidth(0), px(900));
    EXPECT_EQ(g->columnWidth(1), px(1500));
    // The work table holds this record's rows only.
    EXPECT_EQ(db().rowCount("档距"), 2);
    {
        auto work = db().openRecordset("档距");
        work->moveFirst();
        EXPECT_EQ(work->value(0).toText(), "G1");
        // The missing value must arrive in the work table as missing and not as an empty string.
        EXPECT_TRUE(work->value(2).isNull());
    }
    // A record without its attached table: an empty work table and an empty grid.
    click(b, 1);
    // The previous record's two rows have to go even though there is nothing to put in their
    // place; otherwise a calculation opened now would work on another record's spans. A missing
    // attached table is not reported as an error.
    EXPECT_EQ(db().rowCount("档距"), 0);
    EXPECT_EQ(g->rowCount(), 0);
    EXPECT_EQ(g->columnCount(), 0);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_FALSE(db().inTransaction());
}

// The calculation windows work on the rows in the work table. If they could not be filled from the
// record, opening one would calculate with wrong rows, so both "edit" and "add" have to refuse and
// leave the book and the flags as they are.
TEST_F(RecordBookTest, AnAttachedTableThatCannotFillTheWorkTableKeepsTheCalculationShut) {
    ensureSpanWorkTable();
    addRecord("J2多次紧线", {{"序号", 1}, {"编号", "好"}});
    addRecord("J2多次紧线", {{"序号", 2}, {"编号", "坏"}});
    addAttached("附属J2档距1", {{"G1", "100", "2"}});
    // A table of that name written by another program: its second tower number is longer
    // than the work table's field takes.
    db::TableDef bad = db().tableDef("档距");
    // Starts from the work table's own definition, so the fields agree in name and number, and
    // only the larger size sets the two apart. The index list is emptied before the table is
    // created.
    bad.name = "附属J2档距2";
    bad.indexes.clear();
    for (db::FieldDef& f : bad.fields) f.size = 200;
    db().createTable(bad);
    {
        auto rs = db().openRecordset("附属J2档距2");
        // The first row fits and the second, of 30 letters, does not. The copying therefore fails
        // halfway, after one row went in, which is why the count of 0 further down proves that the
        // first row was taken back too.
        for (const std::string& tower : {std::string("G1"), std::string(30, 'G')}) {
            rs->addNew();
            rs->setValue(0, db::Value(tower));
            rs->update();
        }
    }
    struct Case {
        const char* command;
        const char* title;
    };
    const Case cases[] = {{"edit", "重算"}, {"add", "添加"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        dialogs->messages.clear();
        state->EditCurrentRecord = false;
        state->NewCalculation = false;
        RecordBookWindow* b = open("J2");
        ASSERT_TRUE(b);
        click(b, 2);
        // Not a part of the rows stays in the work table, and nothing is said yet.
        EXPECT_EQ(db().rowCount("档距"), 0);
        EXPECT_FALSE(db().inTransaction());
        EXPECT_TRUE(dialogs->messages.empty());
        // The grid still shows the table itself.
        EXPECT_EQ(b->grid()->rowCount(), 2);
        b->button(c.command)->trigger();
        flush();
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, " 无法读取该记录的附属表,计算窗口未打开。 ");
        EXPECT_EQ(dialogs->messages[0].title, c.title);
        EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::Critical);
        EXPECT_EQ(book(), b);
        EXPECT_EQ(shown("FormJ2"), nullptr);
        // Neither flag may be set on a refusal, since activation and the calculation windows act
        // on them later.
        EXPECT_FALSE(state->EditCurrentRecord);
        EXPECT_FALSE(state->NewCalculation);
        // A record whose rows did come opens its calculation.
        dialogs->messages.clear();
        click(b, 1);
        // Record 1 has one attached row. Choosing it after the failure must clear the refusal, not
        // just fill the table, or the command below would still be turned down.
        EXPECT_EQ(db().rowCount("档距"), 1);
        b->button(c.command)->trigger();
        flush();
        EXPECT_TRUE(dialogs->messages.empty());
        EXPECT_EQ(book(), nullptr);
        // The same command that was refused now goes through and sets its own flag alone.
        EXPECT_EQ(state->EditCurrentRecord, QString(c.command) == "edit");
        EXPECT_EQ(state->NewCalculation, QString(c.command) == "add");
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != window.get() && w->isVisible()) w->close();
        flush();
        window->show();
    }
}

// Three records of a diagram type: one with a picture, one whose bytes are no complete picture,
// and one with nothing. The second must be treated like the third, without a message.
TEST_F(RecordBookTest, DiagramComesFromTheRecordInMemory) {
    declare("I5三点吊", {real("G(kN)")}, {{"tu", db::FieldType::LongBinary, 0, true}});
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QByteArray bmp = imageFile(image, "BMP");
    // imageFile() does not stop on a failed save, so the test makes sure here that there is a
    // picture to store.
    ASSERT_GT(bmp.size(), 100);
    const db::Bytes bytes(bmp.begin(), bmp.end());
    addRecord("I5三点吊", {{"序号", 1}, {"编号", "图"}, {"G(kN)", 2.5}, {"tu", db::Value(bytes)}});
    // Begins with the two letters of a bitmap but breaks off after five bytes, so decoding it must
    // fail.
    addRecord("I5三点吊", {{"序号", 2}, {"编号", "坏图"}, {"tu", db::Value(db::Bytes{'B', 'M', 1, 2, 3})}});
    addRecord("I5三点吊", {{"序号", 3}, {"编号", "无图"}});
    RecordBookWindow* b = open("I5");
    ASSERT_TRUE(b);
    // The list keeps the diagram's cell empty and the detail list leaves it out.
    const int tuColumn = b->list1()->model()->columnCount() - 1;
    EXPECT_EQ(b->list1()->model()->headerData(tuColumn, Qt::Horizontal).toString(), "tu");
    EXPECT_EQ(b->list1()->columnWidth(tuColumn), px(440));  // no declared size: 220 per character
    EXPECT_EQ(cell(b, 0, tuColumn), "");
    struct Case {
        int row;
        bool picture;
    };
    // Record 1 comes round again at the end, to show that the pane returns after records that hid
    // it and that the picture of an earlier record does not stay behind in between.
    for (const Case c : {Case{1, true}, Case{2, false}, Case{3, false}, Case{1, true}}) {
        SCOPED_TRACE(c.row);
        click(b, c.row);
        // A record without a diagram leaves no empty pane: the detail list takes its room.
        EXPECT_EQ(b->pic()->isVisibleTo(b), c.picture);
        const QPixmap p = b->pic()->pixmap();
        EXPECT_EQ(!p.isNull(), c.picture);
        // The picture is smaller than the pane here and is shown at its own 40 × 30 pixels.
        if (c.picture) { EXPECT_EQ(p.size(), QSize(40, 30)); }
        for (const QString& row : details(b)) EXPECT_FALSE(row.contains("tu"));
    }
    EXPECT_TRUE(dialogs->messages.empty());
}

// ---- hostile identifiers ---------------------------------------------------------------------------

TEST_F(RecordBookTest, HostileIdentifiersAffectOnlyTheirOwnRecord) {
    // Identifiers with quotes, pieces of SQL and the wildcards of pattern matching. Each is plain
    // data, so choosing, moving and deleting have to find exactly the record that carries it; one
    // read as a pattern, such as "%_*", could match others.
    const std::vector<std::string> hostile = {
        "a'b", "x\";DROP TABLE", "';DELETE FROM", "key", "1 OR 1=1", "%_*"};
    int no = 1;
    for (const std::string& id : hostile) addRecord("C1方坑", {{"序号", no++}, {"编号", id}});
    // Counted before the window does anything, to be compared after the move and the deletion.
    const size_t tables = db().tableNames().size();
    RecordBookWindow* b = open("C1");
    ASSERT_TRUE(b);
    for (int i = 1; i <= static_cast<int>(hostile.size()); ++i) {
        click(b, i);
        EXPECT_EQ(state->CurrentRecordset->value("编号").toText(), hostile[static_cast<size_t>(i - 1)]);
        EXPECT_EQ(details(b).value(0), "编号|" + QString::fromStdString(hostile[static_cast<size_t>(i - 1)]) + "|┆|");
    }
    // Move the second down: only it and its neighbour change.
    click(b, 2);
    // The second record has 2 and its lower neighbour 3, and they exchange them. The moved record
    // stays selected at row 3, so the deletion further down applies to it.
    b->Cmdup_Click(1);
    auto seq = sequence("C1方坑");
    // Reading a map entry that does not exist gives 0, so a lost record fails these comparisons
    // too.
    EXPECT_EQ(seq[hostile[1]], 3);
    EXPECT_EQ(seq[hostile[2]], 2);
    EXPECT_EQ(seq[hostile[0]], 1);
    EXPECT_EQ(seq[hostile[3]], 4);
    // Delete it: the others stay.
    dialogs->answers = {ui::Answer::Yes};
    b->Toolbar_ButtonClick("del");
    seq = sequence("C1方坑");
    EXPECT_EQ(seq.size(), hostile.size() - 1);
    EXPECT_EQ(seq.count(hostile[1]), 0u);
    EXPECT_EQ(db().tableNames().size(), tables);
    EXPECT_EQ(ids(b).size(), static_cast<int>(hostile.size()) - 1);
}

// ---- layout ---------------------------------------------------------------------------------------

TEST_F(RecordBookTest, ResizePutsTheBarsAtAThirdAndTwoThirds) {
    ensureSpanWorkTable();
    addRecord("J2多次紧线", {{"序号", 1}, {"编号", "A"}});
    RecordBookWindow* b = open("J2");
    ASSERT_TRUE(b);
    // One size above the design height, one just below it and one larger still, so the positions
    // are worked out from the window's height and not from the previous layout. For 600 pixels the
    // height counts as 600 × 15 + 375 = 9375 twips, which puts the bars at 3125 and 6250 twips, or
    // 208 and 417 pixels.
    for (QSize size : {QSize(800, 600), QSize(640, 420), QSize(1000, 700)}) {
        SCOPED_TRACE(size.width());
        b->resize(size);
        flush();
        const int h = b->heightTwips();
        EXPECT_EQ(b->picture(1)->y(), px(h / 3));
        EXPECT_EQ(b->picture(2)->y(), px(h * 2 / 3));
        // Without reordering the list fills the width; the panes follow the bars.
        EXPECT_EQ(b->list1()->x(), 0);
        EXPECT_EQ(b->list1()->y() + b->list1()->height(), b->picture(1)->y());
        EXPECT_EQ(b->list2()->y(), b->picture(1)->y() + b->picture(1)->height());
        EXPECT_EQ(b->list2()->y() + b->list2()->height(), b->picture(2)->y());
        EXPECT_EQ(b->picGrid()->y(), b->picture(2)->y() + b->picture(2)->height());
        // The first name column gets three tenths of the list's width less 90 twips. For a list
        // 800 pixels wide that is 12000 × 3 / 10 - 90 = 3510 twips, or 234 pixels.
        EXPECT_EQ(b->list2()->columnWidth(0), px(b->list2()->width() * 15 * 3 / 10 - 90));
    }
}

}  // namespace

namespace {

// A bar may move while it stands on the inner side of its limit, judged before the step, so one
// step can carry it past the limit and the next one is then refused. The views above and below
// have to follow the bar after each drag.
TEST_F(RecordBookTest, SplitterBarsMoveWithinTheirLimits) {
    ensureSpanWorkTable();
    addRecord("J2多次紧线", {{"序号", 1}, {"编号", "A"}});
    RecordBookWindow* b = open("J2");
    ASSERT_TRUE(b);
    b->resize(632, 425);  // 6750 twips high as the layout counts: bars at 2250 and 4500
    flush();
    ASSERT_EQ(b->picture(1)->y(), 150);
    ASSERT_EQ(b->picture(2)->y(), 300);
    struct Drag {
        int bar;
        int dy;     // pixels
        int top;    // pixels after the drag
    };
    // Traced in twips: the upper bar goes from 2250 to 2100 and on to 1950, and being under 2000
    // it then stays. The lower one goes from 4500 to 5100 and 5700; the limit is 6750 - 1500 =
    // 5250, so it stops there. With the upper bar at 135 pixels, or 2025 twips, the lower one at
    // 80 pixels, or 1200 twips, is more than 500 above it and stays.
    const Drag drags[] = {
        {1, -10, 140}, {1, -10, 130}, {1, -10, 130},  // stops once above 2000 twips
        {1, 5, 135},                                  // but may always move back
        {2, 40, 340},  {2, 40, 380},  {2, 10, 380},   // stops once below H - 1500
        {2, -300, 80}, {2, -10, 80},                  // and no closer than 500 above the upper bar
    };
    for (const Drag& d : drags) {
        SCOPED_TRACE(testing::Message() << d.bar << " " << d.dy);
        QWidget* bar = b->picture(d.bar);
        // Pressing at the bar's top edge makes the y of the next move equal to the distance
        // dragged.
        QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(20, 0));
        EXPECT_TRUE(b->SplitterDragging);
        QTest::mouseMove(bar, QPoint(20, d.dy));  // the offset from the bar's top
        QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(20, 0));
        EXPECT_FALSE(b->SplitterDragging);
        EXPECT_EQ(bar->y(), d.top);
        EXPECT_EQ(b->list1()->y() + b->list1()->height(), b->picture(1)->y());
        EXPECT_EQ(b->list2()->y(), b->picture(1)->y() + b->picture(1)->height());
    }
    // A right-button press does not drag.
    QTest::mousePress(b->picture(1), Qt::RightButton, {}, QPoint(20, 1));
    EXPECT_FALSE(b->SplitterDragging);
}

}  // namespace

namespace {

// Coming back from an ordinary window counts as entering the book again and selects a row anew,
// the last one here as no recalculation is going on. Coming back from a dialog, such as a
// question, must leave the user's row alone.
TEST_F(RecordBookTest, ComingBackFromAnotherWindowSelectsARowAgainButNotFromADialog) {
    for (int i = 1; i <= 3; ++i) addRecord("C1方坑", {{"序号", i}, {"编号", "R" + std::to_string(i)}});
    state->EditCurrentRecord = false;
    RecordBookWindow* b = open("C1");
    ASSERT_TRUE(b);
    b->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(b));
    struct Case {
        bool dialog;
        int selectedAfter;
    };
    for (const Case c : {Case{true, 1}, Case{false, 3}}) {
        SCOPED_TRACE(c.dialog);
        click(b, 1);
        ASSERT_EQ(selectedIndex(b), 1);
        // A plain widget needs the window flag to be a top-level window like the calculation
        // windows; the dialog is one by itself. Both are owned here and destroyed before the next
        // round.
        std::unique_ptr<QWidget> other(c.dialog ? new QDialog : new QWidget(nullptr, Qt::Window));
        other->show();
        other->activateWindow();
        // The behaviour hangs on activation events, so the test waits until each change of the
        // active window has really taken place.
        ASSERT_TRUE(QTest::qWaitForWindowActive(other.get()));
        b->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(b));
        EXPECT_EQ(selectedIndex(b), c.selectedAfter);
        other.reset();
    }
}

}  // namespace

namespace {

// ---- reading and placement ----------------------------------------------------------------------

// How many of SQLite's trace events of that kind (statements started, rows given) the action
// causes.
int tracedBy(sqlite3* handle, unsigned events, const std::function<void()>& action) {
    // The callback has no captures, as SQLite takes a plain C function, so the counter reaches it
    // through the context pointer. The tracing is switched off before returning, because the
    // pointer refers to this local variable. A connection holds one trace callback at a time, so
    // calls cannot be nested on one handle.
    int count = 0;
    sqlite3_trace_v2(
        handle, events,
        [](unsigned, void* context, void*, void*) {
            ++*static_cast<int*>(context);
            return 0;
        },
        &count);
    action();
    sqlite3_trace_v2(handle, 0, nullptr, nullptr);
    return count;
}

// Counts statements as they start to run, so a listing that sent one query for each record would
// show up as a number growing with the table.
int statementsRunBy(sqlite3* handle, const std::function<void()>& action) {
    return tracedBy(handle, SQLITE_TRACE_STMT, action);
}

// The count must be 1 both for one record and for forty; with one record alone a query for each
// row could not be told from a single query for all.
TEST_F(RecordBookTest, ListingReadsTheTableInOneStatementWhateverItsSize) {
    for (const int records : {1, 40}) {
        SCOPED_TRACE(records);
        // One transaction round all the inserts spares a commit for each record.
        db().beginTrans();
        for (int i = 1; i <= records; ++i)
            addRecord("C1方坑", {{"序号", records + 1 - i}, {"编号", "N" + std::to_string(i)}, {"计算日期", "d"}});
        db().commitTrans();
        RecordBookWindow* b = open("C1");
        ASSERT_TRUE(b);
        EXPECT_EQ(statementsRunBy(db().handle(), [b] { b->F_list(); }), 1);
        // "序号" order, the largest of them kept.
        ASSERT_EQ(rows(b), records);
        EXPECT_EQ(cell(b, 0, 0), "N" + QString::number(records));
        // The row's user data is "key" followed by its "编号". The last row is N1, because it was
        // given the highest "序号".
        EXPECT_EQ(b->list1()->model()->index(records - 1, 0).data(Qt::UserRole).toString(), "keyN1");
        EXPECT_EQ(state->MaxSequenceNo, records);
        b->close();
        flush();
        window->show();
        // Empties the table so that the next round begins from nothing. After each deletion the
        // recordset is read again, so that its count and its first record are those that are left.
        db().beginTrans();
        auto rs = db().openRecordset("C1方坑");
        while (rs->recordCount() > 0) {
            rs->moveFirst();
            rs->deleteCurrent();
            rs->requery();
        }
        rs.reset();
        db().commitTrans();
    }
}

// Counts the rows SQLite hands out, where statementsRunBy() counts queries: a single query that
// walks the whole table passes the one check and fails the other.
int rowsReadBy(sqlite3* handle, const std::function<void()>& action) {
    return tracedBy(handle, SQLITE_TRACE_ROW, action);
}

// A list longer than what the window reads at a time: 600 records, "序号" running against the
// stored order, so that row r lists "N" + (600 - r).
class LongRecordListTest : public RecordBookTest {
protected:
    static constexpr int Records = 600;
    // An ASSERT that fails in the base class leaves only that function, so the failure has to be
    // asked for here before the database is used. With 600 records the first stored, N1, gets "序号"
    // 600 and so stands last in the list.
    void SetUp() override {
        RecordBookTest::SetUp();
        if (HasFatalFailure()) return;
        db().beginTrans();
        for (int i = 1; i <= Records; ++i)
            addRecord("C1方坑", {{"序号", Records + 1 - i}, {"编号", "N" + std::to_string(i)},
                                 {"计算日期", "d" + std::to_string(i)}});
        db().commitTrans();
    }
};

// The list reports its full length while reading only part of the table, so two things can go
// wrong: it may read everything after all, or put a record in the wrong row. The first is checked
// with a count of rows read, the second with sample rows.
TEST_F(LongRecordListTest, EveryRowInItsPlaceAndOnlyTheRowsShownRead) {
    RecordBookWindow* b = open("C1");
    ASSERT_TRUE(b);
    // Listing again and painting reads the rows shown, not the table.
    EXPECT_LT(rowsReadBy(db().handle(), [b] {
                  // Painting is part of what is measured, since a list that fetches its rows on
                  // demand reads them when they are drawn. The limit of 300 rows leaves room for
                  // those on view and some in advance, but not for all 600.
                  b->F_list();
                  b->grab();
              }),
              Records / 2);
    ASSERT_EQ(rows(b), Records);
    // The listing was just run by hand, so the activation that chooses a row is run by hand after
    // it.
    b->Form_Activate();
    // Entering selects the last record.
    EXPECT_EQ(selectedIndex(b), Records);
    EXPECT_EQ(state->CurrentRecordset->value("编号").toText(), "N1");
    // The two ends of the list and the rows on either side of 256 and 512, where a list read in
    // blocks would slip by one if a boundary were wrong.
    for (const int row : {0, 1, 255, 256, 257, 511, 512, 598, 599}) {
        SCOPED_TRACE(row);
        const QString i = QString::number(Records - row);
        EXPECT_EQ(cell(b, row, 0), "N" + i);
        EXPECT_EQ(cell(b, row, 1), "d" + i);
        EXPECT_EQ(b->list1()->model()->index(row, 0).data(Qt::UserRole).toString(), "keyN" + i);
    }
    // Row 301 counted from 1 is row 300 of the model, which lists N300.
    click(b, 301);
    EXPECT_EQ(selectedIndex(b), 301);
    EXPECT_EQ(state->SelectedListIndex, 301);
    EXPECT_EQ(state->CurrentRecordset->value("编号").toText(), "N300");
    ASSERT_FALSE(details(b).isEmpty());
    EXPECT_EQ(details(b)[0], "编号|N300|┆|");
}

// The list runs by "序号", while the recordset may run by another index or none. By "编号" its order
// is that of text, so a record's place there differs from its row in the list. A click therefore
// has to find the record by what it is, not by counting to the row's position.
TEST_F(LongRecordListTest, AClickMakesTheRecordCurrentWhateverOrderTheRecordsetRunsIn) {
    RecordBookWindow* b = open("C1");
    ASSERT_TRUE(b);
    for (const char* index : {"", "序号", "编号"}) {
        SCOPED_TRACE(index);
        state->CurrentRecordset->setIndex(index);
        for (const int row : {0, 255, 256, 599}) {
            SCOPED_TRACE(row);
            click(b, row + 1);
            EXPECT_EQ(state->CurrentRecordset->value("编号").toText(), "N" + std::to_string(Records - row));
        }
        click(b, 2);  // the next round's first click is a new row
    }
}

// Deleting and moving change which record belongs to which row, so rows already read must not be
// shown from before the change. The record is taken next to row 256 of the model, so that the
// shift passes over that boundary.
TEST_F(LongRecordListTest, DeletingAndMovingKeepTheRowsAfterInPlace) {
    RecordBookWindow* b = open("C1");
    ASSERT_TRUE(b);
    // Row 256 lists N344; once it is gone, the rows after it move up by one.
    click(b, 257);
    dialogs->answers = {ui::Answer::Yes};
    b->button("del")->trigger();
    EXPECT_FALSE(sequence("C1方坑").count("N344"));
    ASSERT_EQ(rows(b), Records - 1);
    struct Case {
        int row;
        const char* id;
    };
    // Row 255 is unchanged and the rows from 256 on have each moved up one. With 599 records left,
    // the last row is 598 and lists N1.
    for (const Case& c : {Case{255, "N345"}, Case{256, "N343"}, Case{257, "N342"}, Case{598, "N1"}}) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(cell(b, c.row, 0), c.id);
    }
    // N343 (序号 258) moves up over N345 (序号 256): they swap their numbers and places.
    click(b, 257);
    ASSERT_EQ(state->CurrentRecordset->value("编号").toText(), "N343");
    b->cmdup(0)->click();
    // The number 257 of the deleted record is not used again; the two records exchange 256 and 258
    // across the gap.
    EXPECT_EQ(sequence("C1方坑")["N343"], 256);
    EXPECT_EQ(sequence("C1方坑")["N345"], 258);
    EXPECT_EQ(cell(b, 255, 0), "N343");
    EXPECT_EQ(cell(b, 256, 0), "N345");
    EXPECT_EQ(selectedIndex(b), 256);
    EXPECT_EQ(state->CurrentRecordset->value("编号").toText(), "N343");
}

// The second case has a main window smaller than the book, which must still be centred and stick
// out on both sides. A window state of 2 opens the book maximised; 0 opens it at its normal size.
TEST_F(RecordBookTest, OpensAtItsDesignSizeCentredOverTheMainWindowOrMaximised) {
    addRecord("C1方坑", {{"序号", 1}, {"编号", "A"}});
    struct Case {
        QRect main;
        std::int16_t windowState;
    };
    const Case cases[] = {{QRect(126, 94, 768, 576), 0}, {QRect(300, 200, 500, 300), 0}, {QRect(40, 30, 900, 700), 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.main.x() << " " << c.windowState);
        window->setGeometry(c.main);
        flush();
        // Taken after the events have run, so that the new geometry is in force, and with the
        // frame, as the book's frame position is compared with it.
        const QRect main = window->frameGeometry();
        state->CalcWindowState = c.windowState;
        RecordBookWindow* b = open("C1");
        ASSERT_TRUE(b);
        if (c.windowState == 2) {
            EXPECT_TRUE(b->isMaximized());
        } else {
            EXPECT_FALSE(b->isMaximized());
            // 9480 × 6375 twips; the centres meet (to the pixel that an odd size leaves).
            EXPECT_EQ(b->size(), QSize(632, 425));
            // With a main frame 500 wide starting at x = 300 the book starts at 300 + (500 - 632)
            // / 2 = 234.
            EXPECT_EQ(b->frameGeometry().left(), main.left() + (main.width() - 632) / 2);
            EXPECT_EQ(b->frameGeometry().top(), main.top() + (main.height() - 425) / 2);
        }
        b->close();
        flush();
        window->show();
    }
}

// The buttons differ with the calculation type, so the narrowest room is tried for each table of
// the catalogue. A button that does not fit would be moved by Qt behind the toolbar's extension
// arrow, so neither the arrow nor a button beyond the bar's edge may be seen.
TEST_F(RecordBookTest, EveryToolbarButtonShowsAtTheDesignSize) {
    for (const std::string& table : schema::calculationTables()) {
        SCOPED_TRACE(table);
        state->CurrentRecordset = db().openRecordset(table, db::RecordsetType::Table, db::DenyWrite);
        RecordBookWindow b(*state, *window);
        b.show();
        // The toolbar lays out its buttons when the window is shown and its events have run, so
        // the geometry is read only after that.
        flush();
        ASSERT_EQ(b.size(), QSize(632, 425));
        QToolBar* bar = b.toolbar();
        for (QToolButton* t : bar->findChildren<QToolButton*>())
            if (t->objectName() == "qt_toolbar_ext_button") { EXPECT_FALSE(t->isVisible()); }
        for (QAction* a : bar->actions()) {
            // Hidden buttons are right for some types, and separators have no caption to show;
            // neither is measured.
            if (!a->isVisible() || a->isSeparator()) continue;
            SCOPED_TRACE(a->objectName().toStdString());
            QWidget* w = bar->widgetForAction(a);
            ASSERT_TRUE(w);
            EXPECT_TRUE(w->isVisible());
            EXPECT_TRUE(bar->rect().contains(w->geometry())) << w->geometry().x() << "+" << w->width();
        }
        // The window lives to the end of the loop body, so it is taken off the screen before the
        // recordset it lists is closed.
        b.hide();
        state->CurrentRecordset.reset();
    }
}

// The remark has 3 × 19 = 57 characters, within the field's 200 but far too long for one line of a
// value column. The list must break it and make the line high enough, not cut it off.
TEST_F(RecordBookTest, ALongDetailValueIsShownWhole) {
    declare("C1方坑", {text("说明", 200)}, {});
    const QString remark = QString("基础坑口宽度按土质放坡系数计算后取整,") .repeated(3);
    addRecord("C1方坑", {{"序号", 1}, {"编号", "长"}, {"说明", remark.toStdString()}});
    RecordBookWindow* b = open("C1");
    ASSERT_TRUE(b);
    flush();
    QTreeWidget* l = b->list2();
    QTreeWidgetItem* line = nullptr;
    int column = -1;
    // Values stand in columns 1 and 3. The text is looked for in both, so the test does not depend
    // on which side the pair lands.
    for (int i = 0; i < l->topLevelItemCount() && !line; ++i)
        for (int c : {1, 3})
            if (l->topLevelItem(i)->text(c) == remark) {
                line = l->topLevelItem(i);
                column = c;
            }
    ASSERT_TRUE(line);
    const QRect cell = l->visualRect(l->indexFromItem(line, column));
    // The space Qt's item views leave on either side of a cell's text. The text has this much less
    // than the cell's width, so it counts twice in the comparison.
    const int margin = l->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, l) + 1;
    // The height of 10000 sets no limit, so the result is the height the text needs when broken to
    // the cell's width.
    const QRect needed = l->fontMetrics().boundingRect(QRect(0, 0, cell.width() - 2 * margin, 10000),
                                                       Qt::TextWordWrap | Qt::TextWrapAnywhere, remark);
    EXPECT_LE(needed.height(), cell.height());
    EXPECT_LE(needed.width(), cell.width() - 2 * margin);
}

}  // namespace

namespace {

// ---- the attached table's headings and the detail list, as laid out --------------------------

// The text rect a heading section of the header gives its label.
QRect headingLabelRect(QHeaderView* h, int section) {
    // Asks the style for the label's area, as the header does when it paints, so margins are
    // counted the way the current style draws them. The section's position is the one in the
    // viewport and so follows any scrolling.
    QStyleOptionHeader o;
    o.initFrom(h);
    o.rect = QRect(h->sectionViewportPosition(section), 0, h->sectionSize(section), h->height());
    return h->style()->subElementRect(QStyle::SE_HeaderLabel, &o, h);
}

// Two tables for the two ways a long heading can go. Where the columns together leave the grid no
// room, the heading is broken and the heading row grows; where there is room, the column widens
// until the heading stands on one line. No value may be cut in either case.
TEST_F(RecordBookTest, AttachedTableHeadingsWrapAndEveryColumnHoldsItsHeadingAndItsValues) {
    struct Case {
        const char* key;
        const char* table;
        const char* work;
        std::vector<std::vector<db::Value>> rows;
        int wrapped;  // a column whose heading cannot stand on one line at its values' width
        bool room;    // the grid has room for every heading on one line
    };
    // Gives a row of 21 values with the longer "104.8" in most columns, so that the values alone
    // already take up much of the grid's width.
    std::vector<db::Value> support = {"1左"};
    for (int i = 0; i < 20; ++i) support.push_back(db::Value(i % 3 == 0 ? "-1.0" : "104.8"));
    const Case cases[] = {
        {"F2", "F2环状索道", "环状索道", {support, {"末右", "13.5", "0.5", "10.2", "", "1.3", "14.0"}}, 1, false},
        {"L2", "L2任意应力张紧", "档距", {{"1", "300", "5"}, {"2", "1234567.123", "-10"}}, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        addRecord(c.table, {{"序号", 1}, {"编号", "例"}, {schema::ResultSeparator, " "}});
        // Follows the naming rule of attached tables with "序号" 1: for the first case "附属F2环状索道1".
        // addAttached() copies the "档距" table and so cannot be used for this one.
        const std::string attached = std::string("附属") + c.key + c.work + "1";
        ASSERT_NO_THROW(common::CreateTableLike(db(), c.work, attached));
        {
            auto rs = db().openRecordset(attached);
            for (const auto& row : c.rows) {
                rs->addNew();
                for (size_t i = 0; i < row.size(); ++i) rs->setValue(static_cast<int>(i), row[i]);
                rs->update();
            }
        }
        RecordBookWindow* b = open(c.key);
        ASSERT_TRUE(b);
        flush();
        QTableWidget* g = b->grid();
        QHeaderView* h = g->horizontalHeader();
        ASSERT_EQ(g->rowCount(), static_cast<int>(c.rows.size()));
        // Makes sure the column singled out by the case exists before its heading is read.
        ASSERT_GT(g->columnCount(), c.wrapped);
        const QFontMetrics headingFont = h->fontMetrics();
        const int margin = g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1;
        for (int col = 0; col < g->columnCount(); ++col) {
            const QString heading = g->horizontalHeaderItem(col)->text();
            SCOPED_TRACE(heading.toStdString());
            const QRect label = headingLabelRect(h, col);
            // The heading is laid out centred and broken at words within the label's area; if that
            // area is too small, the rectangle needed reaches beyond it.
            const QRect needed = headingFont.boundingRect(label, Qt::AlignCenter | Qt::TextWordWrap, heading);
            EXPECT_TRUE(label.contains(needed)) << needed.width() << "x" << needed.height() << " in " << label.width()
                                                << "x" << label.height();
            for (int r = 0; r < g->rowCount(); ++r)
                EXPECT_LE(g->fontMetrics().horizontalAdvance(g->item(r, col)->text()) + 2 * margin, g->columnWidth(col))
                    << g->item(r, col)->text().toStdString();
        }
        // The long heading really wraps where the grid has no room for it on one line: its row is
        // more than one line high. Where it has, the heading widens its column to one line.
        const QString longHeading = g->horizontalHeaderItem(c.wrapped)->text();
        if (c.room) {
            EXPECT_LE(headingFont.horizontalAdvance(longHeading), headingLabelRect(h, c.wrapped).width());
            // Under two lines of text, so the heading row has not grown although a long heading is
            // there.
            EXPECT_LT(h->height(), 2 * headingFont.lineSpacing());
        } else {
            EXPECT_GT(headingFont.horizontalAdvance(longHeading), headingLabelRect(h, c.wrapped).width());
            EXPECT_GE(h->height(), 2 * headingFont.lineSpacing());
        }
        b->close();
        flush();
    }
}

// Names may break onto a second line, and then the line has to be high enough for them. The
// separator is the exception: it is a title across its pair and must stay on one line, for which
// it may run on into the value column beside it.
TEST_F(RecordBookTest, DetailListShowsTwoLineNamesWholeAndTheSeparatorOnOneLine) {
    const std::string longName = "最大档承载索无载中央弛度比 So承";
    addRecord("F2环状索道", {{"序号", 1},
                            {"编号", "例"},
                            {"计算日期", "2026-12-16 8:00"},
                            {longName, "0.04"},
                            {"多件连运货物承载索最大张力(kN)", "163.2"},
                            {schema::ResultSeparator, " "},
                            {"单件最大荷载承载索最大张力(kN)", "104.8"},
                            {"单件最大荷载牵引索最大张力(kN)", "15.3"}});
    RecordBookWindow* b = open("F2");
    ASSERT_TRUE(b);
    flush();
    // The first size is taken from the window as it opened, the design size; in the second the
    // names have more room.
    for (QSize size : {b->size(), QSize(1000, 700)}) {
        SCOPED_TRACE(size.width());
        b->resize(size);
        flush();
        QTreeWidget* l = b->list2();
        const QFontMetrics fm = l->fontMetrics();
        const int margin = l->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, l) + 1;
        bool twoLines = false, separator = false;
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            for (int c : {0, 2}) {
                QTreeWidgetItem* line = l->topLevelItem(i);
                QString name = line->text(c);
                // The mark in front of the right-hand column is no part of the name and would keep
                // an empty cell from being recognised and the separator from being found.
                if (c == 2) name.remove(0, 1);  // "┆"
                if (name.isEmpty()) continue;
                SCOPED_TRACE(name.toStdString());
                const QRect cell = l->visualRect(l->indexFromItem(line, c));
                if (name == schema::ResultSeparator) {
                    separator = true;
                    // On one line (its row may be higher for the pair beside it), and the name and
                    // value columns together hold it.
                    const QRect pair = cell.united(l->visualRect(l->indexFromItem(line, c + 1)));
                    EXPECT_LT(l->sizeHintForIndex(l->indexFromItem(line, c)).height(), 2 * fm.lineSpacing());
                    EXPECT_LE(fm.horizontalAdvance(line->text(c)) + 2 * margin, pair.width());
                    continue;
                }
                const QRect needed = fm.boundingRect(QRect(0, 0, cell.width() - 2 * margin, 10000), Qt::TextWordWrap,
                                                     line->text(c));
                // Remembers whether a name really was broken, allowing one pixel over a single
                // line.
                twoLines = twoLines || needed.height() > fm.lineSpacing() + 1;
                EXPECT_LE(needed.height(), cell.height());
                EXPECT_LE(needed.width(), cell.width() - 2 * margin);
            }
        EXPECT_TRUE(separator);
        // At the narrow size at least one name has to break, or the test would have measured
        // nothing but single lines. In the wide window none needs to.
        if (size.width() < 900) {
            EXPECT_TRUE(twoLines);
        }
    }
}

}  // namespace

namespace {

// ---- the window's size: growth, and the size it reopens at ----------------------------------------

// How many rows of the view stand whole within its viewport.
int wholeRows(const QAbstractItemView* v) {
    int n = 0;
    for (int r = 0; r < v->model()->rowCount(); ++r) {
        const QRect cell = v->visualRect(v->model()->index(r, 0));
        // Rows cut by the top or bottom edge do not count, nor do rows without a rectangle of
        // their own.
        if (cell.isValid() && cell.top() >= 0 && cell.bottom() <= v->viewport()->rect().bottom()) ++n;
    }
    return n;
}

// Saves a picture of the window into $KESTA_SHOTS (else the temporary folder).
void grab(QWidget* w, const QString& name) {
    QString dir = qEnvironmentVariable("KESTA_SHOTS");
    if (dir.isEmpty()) dir = QDir::tempPath();
    // Saving fails when the folder does not exist, and that fails the test, so the variable has to
    // name an existing one.
    EXPECT_TRUE(w->grab().save(QDir(dir).filePath(name + ".png"))) << name.toStdString();
}

// The controls of the record book that show, each with its place in the window.
std::vector<std::pair<QString, QRect>> shownControls(RecordBookWindow* b) {
    std::vector<std::pair<QString, QRect>> out;
    // The controls that can stand side by side in the window. Containers such as the grid's pane
    // are left out, because they would overlap with what they contain.
    std::vector<QWidget*> controls = {b->toolbar(), b->list1(), b->cmdup(0), b->cmdup(1), b->picture(1), b->list2(),
                                      b->picture(2), b->grid(), b->pic(), b->findChild<QStatusBar*>("StatusBar")};
    for (int i = 0; i < 4; ++i) controls.push_back(b->findChild<QWidget*>(QString("Line1(%1)").arg(i)));
    for (QWidget* c : controls)
        if (c && c->isVisibleTo(b))
            out.emplace_back(c->objectName(), QRect(c->mapTo(b, QPoint(0, 0)), c->size()));
    return out;
}

// Opens one type of each layout, without a lower pane, with the grid and with the diagram, at the
// design size and at 1600 × 1000, and compares the two. Rows shown and heights have to grow in
// each view, buttons and bars must not, and at neither size may two controls overlap.
TEST_F(RecordBookTest, GrowsWithTheWindowEachViewTakingAPartAndNoControlCoversAnother) {
    // A record list longer than either size shows, records of many fields, an attached table of
    // many rows and a diagram larger than its pane.
    std::vector<db::FieldDef> many;
    for (int i = 1; i <= 70; ++i) many.push_back(real("量" + std::to_string(i) + "(m)"));
    declare("C1方坑", many, {});
    std::vector<db::FieldDef> diagramFields = many;
    diagramFields.push_back({"tu", db::FieldType::LongBinary, 0, true});
    declare("I5三点吊", diagramFields, {});
    // Seventy fields fill the detail list well beyond its height, so it has no room to spare and
    // the lower bar stays at two thirds of the window.
    declare("J2多次紧线", many, {});
    // A moment diagram as the erection windows store it: the picture of 9315 × 1290 twips.
    QImage image(621, 86, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter lives in a block of its own, so it has finished with the image before the
        // image is encoded.
        QPainter p(&image);
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(10, 43, 610, 43);
        for (int x = 10; x < 610; x += 20) p.drawLine(x, 43, x + 20, 43 - (x % 200) / 6);
        p.drawRect(0, 0, 620, 85);
    }
    const QByteArray png = imageFile(image, "PNG");
    ensureSpanWorkTable();
    for (int r = 1; r <= 60; ++r) {
        Fields f = {{"序号", r}, {"编号", "记" + std::to_string(r)}};
        for (int i = 1; i <= 70; ++i) f.push_back({"量" + std::to_string(i) + "(m)", 1.5 * i});
        addRecord("C1方坑", f);
        addRecord("J2多次紧线", f);
        // The picture is added to the field list last, after the two tables without a "tu" field
        // have been given the same record.
        f.push_back({"tu", db::Value(db::Bytes(png.begin(), png.end()))});
        addRecord("I5三点吊", f);

    }
    std::vector<std::vector<db::Value>> spans;
    for (int r = 1; r <= 40; ++r) spans.push_back({"G" + std::to_string(r), "300", "1.5"});
    // Belongs to record 60, the last one, which is the one selected when the book opens; the grid
    // is therefore full without a click.
    addAttached("附属J2档距60", spans);

    struct Case {
        const char* key;
        QString detail;  // the view below the detail list: "" none, "grid", "diagram"
    };
    const Case cases[] = {{"C1", ""}, {"J2", "grid"}, {"I5", "diagram"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        RecordBookWindow* b = open(c.key);
        ASSERT_TRUE(b);
        // The comparison below counts on the first size being the one the window opens with.
        ASSERT_EQ(b->size(), QSize(632, 425));
        flush();
        // What is measured at one size. For the toolbar and the status bar the width is stored as
        // 0, because it grows with the window by right and only the height has to stay.
        struct Seen {
            int listRows, detailRows, gridRows, diagramHeight;
            QSize button, toolbar, status;
            int list1Height, list2Height, lastHeight, gridPane;
            QSize picture;
        };
        std::vector<Seen> seen;
        for (const QSize size : {QSize(632, 425), QSize(1600, 1000)}) {
            SCOPED_TRACE(size.width());
            b->resize(size);
            flush();
            grab(b, QString("FormA_%1_%2x%3").arg(c.key).arg(size.width()).arg(size.height()));
            const auto controls = shownControls(b);
            // Tries each pair of visible controls once.
            for (std::size_t i = 0; i < controls.size(); ++i)
                for (std::size_t j = i + 1; j < controls.size(); ++j)
                    EXPECT_FALSE(controls[i].second.intersects(controls[j].second))
                        << controls[i].first.toStdString() << " and " << controls[j].first.toStdString();
            QWidget* status = b->findChild<QStatusBar*>("StatusBar");
            const int last = c.detail == "grid" ? b->grid()->height() : c.detail == "diagram" ? b->pic()->height() : 0;
            seen.push_back({wholeRows(b->list1()), wholeRows(b->list2()),
                            c.detail == "grid" ? wholeRows(b->grid()) : 0, b->pic()->isVisibleTo(b) ? b->pic()->height() : 0,
                            b->cmdup(0)->size(), QSize(0, b->toolbar()->height()), QSize(0, status->height()),
                            b->list1()->height(), b->list2()->height(), last, b->picGrid()->height(),
                            b->pic()->pixmap().size()});
        }
        const Seen& design = seen[0];
        const Seen& large = seen[1];
        // At the design size the panes stand where the layout of the design puts them (window
        // height 6750 twips as the layout counts, bars at 2250 and 4500).
        EXPECT_EQ(design.list1Height, px(2250 - 615));
        // The detail list starts at 2280, the bar's 2250 and its own 30 twips, and without a pane
        // below it ends 765 above the bottom: 6750 - 2280 - 765 = 3705 twips, or 247 pixels.
        if (c.detail == "") { EXPECT_EQ(design.list2Height, px(6750 - 2280 - 765)); }
        if (c.detail == "grid") {
            EXPECT_EQ(design.list2Height, px(4500 - 2280));
            // 6750 - 4530 - 700 = 1520 twips, or 101 pixels.
            EXPECT_EQ(design.gridPane, px(6750 - 4530 - 700));
        }
        if (c.detail == "diagram") {
            EXPECT_EQ(design.list2Height, px(6750 - 2280 - 735 - 1290));
            // 1290 twips high, less the pixel that would stand under the status bar.
            EXPECT_EQ(design.diagramHeight, px(1290) - 1);
        }
        // Enlarged, each view shows more and takes a fair part of the added height.
        const int added = 1000 - 425;
        EXPECT_GT(large.listRows, design.listRows);
        EXPECT_GT(large.detailRows, design.detailRows);
        EXPECT_GE(large.list1Height - design.list1Height, added / 4);
        EXPECT_GE(large.list2Height - design.list2Height, added / 4);
        if (c.detail == "grid") { EXPECT_GT(large.gridRows, design.gridRows); }
        if (c.detail == "diagram") {
            EXPECT_GT(large.diagramHeight, design.diagramHeight);
            // The diagram shown at its own size at the design size, enlarged with its pane.
            EXPECT_EQ(design.picture, QSize(621, 86));
            EXPECT_GT(large.picture.width(), 621 * 2);
            // Enlarging keeps the proportion of 621 to 86; one pixel is allowed for rounding. The
            // two checks after it make sure the picture stays inside its pane.
            EXPECT_NEAR(large.picture.width() * 86.0 / 621.0, large.picture.height(), 1.0);  // in proportion
            EXPECT_LE(large.picture.width(), b->pic()->contentsRect().width());
            EXPECT_LE(large.picture.height(), b->pic()->contentsRect().height());
        }
        if (!c.detail.isEmpty()) { EXPECT_GE(large.lastHeight - design.lastHeight, added / 4); }
        // The buttons and bars keep their size.
        EXPECT_EQ(large.button, design.button);
        EXPECT_EQ(large.toolbar, design.toolbar);
        EXPECT_EQ(large.status, design.status);
        b->close();
        flush();
        window->show();
        // The next case starts at the design size again.
        clearSettings();
    }
}

// Follows the size through its life: a resize, closing, opening again, the settings file, and a
// new run of the program. Then stored values that cannot be used as they stand are tried.
TEST_F(RecordBookTest, ReopensAtTheSizeTheUserLastGaveItWithinTheScreen) {
    addRecord("C1方坑", {{"序号", 1}, {"编号", "A"}});
    RecordBookWindow* b = open("C1");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->size(), QSize(632, 425));
    b->resize(760, 540);
    flush();
    b->close();
    flush();
    window->show();
    // Kept across a reopen,
    b = open("C1");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->size(), QSize(760, 540));
    // 540 × 15 + 375 = 8475 twips; a third is 2825, or 188 pixels. The bar at this place shows
    // that the layout ran for the remembered size and not for the design size.
    EXPECT_EQ(b->picture(1)->y(), px((540 * 15 + 375) / 3));  // laid out for that size
    b->close();
    flush();
    // in the settings file in the program's group, as the client size in twips,
    {
        QFile file(settings::SettingsFilePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString written = QString::fromUtf8(file.readAll());
        // Both entries are looked for from the group's heading onwards, so the same names in an
        // earlier group would not count. 760 × 15 = 11400 and 540 × 15 = 8100.
        const qsizetype group = written.indexOf("[Startup]");
        ASSERT_GE(group, 0);
        EXPECT_GT(written.indexOf("RecordBookWidth=11400", group), group) << written.toStdString();
        EXPECT_GT(written.indexOf("RecordBookHeight=8100", group), group) << written.toStdString();
    }
    // and across a new run of the program.
    exitProgram();
    start().OpenDocument(path);
    window->setRecordsMode(true);
    window->show();
    b = open("C1");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->size(), QSize(760, 540));
    b->close();
    flush();
    window->show();

    // A remembered size larger than the screen (1024 × 768 here) is brought within it, frame and
    // all, and so is the window's place; what is no size leaves the design size.
    struct Case {
        const char* width;
        const char* height;
        QSize opens;
    };
    // 48000 twips are 3200 pixels and 30000 are 2000, both beyond the screen, so they shrink to
    // what is left beside a frame of 8 by 25 pixels. 6000 twips are 400 pixels and stay. When the
    // width is no usable number, the valid height beside it is dropped as well, and the design
    // size is used.
    const Case cases[] = {
        {"48000", "30000", QSize(1024 - 8, 768 - 25)},
        {"48000", "6000", QSize(1024 - 8, 400)},
        {"abc", "8100", QSize(632, 425)},
        {"-9000", "8100", QSize(632, 425)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width + std::string(" ") + c.height);
        ASSERT_EQ(settings::RegSetValueText(settings::StartupKey, "RecordBookWidth", c.width, settings::REG_SZ,
                                            settings::Root::CurrentUser), 0);
        ASSERT_EQ(settings::RegSetValueText(settings::StartupKey, "RecordBookHeight", c.height, settings::REG_SZ,
                                            settings::Root::CurrentUser), 0);
        // Puts the main window towards the lower right, so that centring a large book over it
        // would push the book off the screen and its place has to be corrected too.
        window->setGeometry(500, 300, 500, 400);
        flush();
        b = open("C1");
        ASSERT_TRUE(b);
        EXPECT_EQ(b->size(), c.opens);
        EXPECT_GE(b->x(), 0);
        EXPECT_GE(b->y(), 0);
        EXPECT_LE(b->x() + b->width() + 8, 1024);
        EXPECT_LE(b->y() + b->height() + 25, 768);
        // Closed while maximised, it keeps the size it had before.
        b->showMaximized();
        flush();
        b->close();
        flush();
        window->show();
        // The stored text is still the one the case wrote, even "abc" or a size beyond the screen:
        // closing while maximised has not written the screen's size over it.
        EXPECT_EQ(settings::RegGetStartupString(settings::StartupKey, "RecordBookWidth"), QString(c.width));
    }
}

}  // namespace


namespace {

// At the design size and maximised on a large screen: a diagram type's record without a diagram
// gives the diagram pane's room to the detail list, down to where the pane would end (735 twips
// above the window's bottom as the layout counts it), and the pane comes back with the next
// record that has one. An attached table of four rows under a detail list of two shows all four
// at the design size: its headings stand on one line where the grid has room for them, and the
// lower bar moves up into the room the detail list leaves below its rows.
TEST_F(RecordBookTest, PanesBelowTheDetailListTakeOnlyTheRoomTheirRowsNeed) {
    // The first record has a picture field without a value and the second has a picture, so
    // clicking from one to the other takes the pane away and brings it back.
    declare("I5三点吊", {text("杆塔形式", 50), text("抱杆位置", 50)}, {{"tu", db::FieldType::LongBinary, 0, true}});
    QImage image(300, 60, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QByteArray bmp = imageFile(image, "BMP");
    addRecord("I5三点吊", {{"序号", 1}, {"编号", "无图"}, {"杆塔形式", "杆类"}, {"抱杆位置", "外支式"}});
    addRecord("I5三点吊", {{"序号", 2}, {"编号", "有图"}, {"杆塔形式", "杆类"}, {"tu", db::Value(db::Bytes(bmp.begin(), bmp.end()))}});
    for (const QSize size : {QSize(632, 425), QSize(1920, 1020)}) {
        SCOPED_TRACE(size.width());
        RecordBookWindow* b = open("I5");
        ASSERT_TRUE(b);
        b->resize(size);
        flush();
        const int h = b->heightTwips();
        // The detail list begins under the upper bar, which stands at a third of the height and is
        // 30 twips high: at the design size 2250 + 30 = 2280 twips, or 152 pixels.
        const int list2Top = px(h / 3 + 30);
        click(b, 1);
        flush();
        grab(b, QString("FormA_I5_without_diagram_%1").arg(size.width()));
        EXPECT_FALSE(b->pic()->isVisibleTo(b));
        EXPECT_EQ(b->list2()->y(), list2Top);
        // At the design size 6750 - 2250 - 30 - 735 = 3735 twips, or 249 pixels, all of it given
        // to the detail list.
        EXPECT_EQ(b->list2()->height(), px(h - h / 3 - 30 - 735));
        click(b, 2);
        flush();
        EXPECT_TRUE(b->pic()->isVisibleTo(b));
        EXPECT_EQ(b->pic()->y(), b->list2()->y() + b->list2()->height());
        EXPECT_LT(b->list2()->height(), px(h - h / 3 - 30 - 735));
        b->close();
        flush();
        window->show();
        // The size just used was remembered on closing; clearing it lets the next window open at
        // the design size.
        clearSettings();
    }

    ensureSpanWorkTable();
    // One input field and "编号" make two pairs, and so a detail list of two lines, which leaves
    // most of its third of the window empty.
    declare("N1交叉跨越", {text("观测方法", 10)}, {});
    addRecord("N1交叉跨越", {{"序号", 1}, {"编号", "跨1"}, {"观测方法", "异长法"}});
    addAttached("附属N1档距1", {{"1", "300", "10"}, {"2", "400", "20"}, {"3", "350", "5"}, {"4", "280", "-3"}});
    RecordBookWindow* b = open("N1");
    ASSERT_TRUE(b);
    ASSERT_EQ(b->size(), QSize(632, 425));
    click(b, 1);
    flush();
    grab(b, "FormA_N1_four_spans");
    QTableWidget* grid = b->grid();
    ASSERT_EQ(grid->rowCount(), 4);
    EXPECT_EQ(wholeRows(grid), 4);
    // The grid's gain must not come at the cost of the detail list, whose lines all have to stay
    // whole.
    EXPECT_EQ(wholeRows(b->list2()), b->list2()->topLevelItemCount());
    const QFontMetrics heading(grid->horizontalHeader()->font());
    for (int c = 0; c < grid->columnCount(); ++c)
        EXPECT_GE(grid->columnWidth(c), heading.horizontalAdvance(grid->horizontalHeaderItem(c)->text())) << c;
    // The bar moved up from two thirds of the window, no more than the detail list had to spare.
    EXPECT_LT(b->picture(2)->y(), px(b->heightTwips() * 2 / 3));
    EXPECT_EQ(b->picture(2)->y(), b->list2()->y() + b->list2()->height());
    EXPECT_EQ(b->picGrid()->y(), b->picture(2)->y() + b->picture(2)->height());
}

// Made larger (up to a 1920 × 1080 screen, maximised), the record book widens no detail column
// past twice its design width or, where its texts need more, past what they need and a share of
// two letters; and the record list reads every heading whole, whatever its field's size gives
// the column.
TEST_F(RecordBookTest, LargeWindowsGiveEachColumnWhatItsTextsNeed) {
    // Uses the table as the template declares it, so the long field names are the program's own.
    // They set the widths measured below.
    auto rs = db().openRecordset("I8直立滑移");
    rs->addNew();
    rs->setValue("序号", 1);
    rs->setValue("编号", "滑移1");
    rs->setValue("吊点数", 2);
    rs->setValue("抱杆根数", 1);
    rs->setValue("滑车效率", std::string("0.95"));
    rs->setValue("抱杆底至拉线地锚距离a(m)", std::string("18.5"));
    rs->setValue("杆塔总高度 H(m)", std::string("36"));
    rs->update();
    // At the design size: 3 : 2 : 3 : 2 of the list's 9495 twips, less 90 twips each.
    const int designWidths[4] = {184, 121, 184, 121};
    for (const QSize size : {QSize(632, 425), QSize(1366, 700), QSize(1920, 1020)}) {
        SCOPED_TRACE(size.width());
        RecordBookWindow* b = open("I8");
        ASSERT_TRUE(b);
        b->resize(size);
        flush();
        click(b, 1);
        flush();
        grab(b, QString("FormA_I8_%1").arg(size.width()));
        QTreeWidget* detail = b->list2();
        ASSERT_EQ(detail->columnCount(), 4);
        const QFontMetrics fm(detail->font());
        for (int col = 0; col < 4; ++col) {
            // The width of the longest text in the column, without the mark of the right-hand
            // side, which is not part of the text.
            int widest = 0;
            for (int r = 0; r < detail->topLevelItemCount(); ++r)
                widest = std::max(widest, fm.horizontalAdvance(detail->topLevelItem(r)->text(col).remove("┆")));
            // The bound is twice the design width or the longest text and 40 pixels, whichever is
            // more. For a name column 2 × 184 = 368 pixels are allowed before the text itself has
            // to justify the width.
            EXPECT_LE(detail->columnWidth(col), std::max(2 * designWidths[col], widest + 40)) << col;
            EXPECT_GE(detail->columnWidth(col), designWidths[col]) << col;
        }
        const QHeaderView* header = b->list1()->header();
        QFont face = header->font();
        // A header that highlights the sections of the selection may draw them in bold, so the
        // heading is measured in the wider face it can take on.
        face.setBold(header->highlightSections());
        for (int s = 0; s < header->count(); ++s) {
            const QString heading = header->model()->headerData(s, Qt::Horizontal).toString();
            // The separator's column has an empty heading and no width, so there is nothing to
            // measure.
            if (heading.isEmpty()) continue;
            QStyleOptionHeader option;
            option.initFrom(header);
            const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, &option, header);
            EXPECT_GE(header->sectionSize(s), QFontMetrics(face).horizontalAdvance(heading) + 2 * margin)
                << heading.toStdString();
        }
        b->close();
        flush();
        window->show();
        clearSettings();
    }
}

}  // namespace
