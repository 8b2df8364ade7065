// A calculation window larger than its design size gives the room to its lists, grids and trace
// boxes (the rule of calc/framework/edge_anchors.h): each grows right and down within its
// container, what lies beyond it moves on by what it gained, captions keep to what they name,
// separator lines reach as far as before, the bottom bar keeps to the bottom, boxes and buttons
// keep their size, nothing comes to cover anything; back at the design size every widget stands
// where the declaration put it. Driven on two small windows of the skeleton's own and on built
// windows, worked out by hand from their declarations, and on every built window.
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QTableWidget>
#include <QTreeWidget>
#include <map>
#include <string>
#include <vector>

#include "calc/framework/bottom_bar.h"
#include "calc/framework/calc_window.h"
#include "calc/framework/list_columns.h"
#include "common/common_windows.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/flex_grid.h"
#include "ui/calc/calc_test_fixture.h"
#include "ui/calc/framework/built_windows.h"
#include "ui/calc/heading_room.h"

namespace kesta::test {
namespace {

using calc::CalcWindow;
// Expected geometries by objectName.
using Rects = std::map<QString, QRect>;

// Every widget of the window with its geometry (not the insides of the lists, grids and drop-down
// lists, which the widget itself lays out).
QHash<QWidget*, QRect> geometries(QWidget* w) { return controlGeometries(w); }

// Every named widget at its expected geometry, every other one where it stood at design.
void expectAt(QWidget* w, const QHash<QWidget*, QRect>& atDesign, const Rects& expected, const std::string& when) {
    for (const auto& [name, rect] : expected) EXPECT_TRUE(w->findChild<QWidget*>(name)) << when << ": " << name.toStdString();
    for (auto it = atDesign.begin(); it != atDesign.end(); ++it) {
        if (inHiddenLayout(it.key(), w)) continue;  // a hidden layout places it once shown
        const QString name = it.key()->objectName();
        const auto e = name.isEmpty() ? expected.end() : expected.find(name);
        EXPECT_EQ(it.key()->geometry(), e == expected.end() ? it.value() : e->second) << when << ": " << described(it.key());
    }
}

// A text wider than any size of a window gives a list.
const QString Wide = QString(160, QChar(0x884C));

// Gives a list more rows than any size of a window shows, one of them wider than any size gives
// it (a list without columns first gets one, 100 pixels wide): such a list has use for all the
// room it can get, both ways.
void fillPastAnySize(QAbstractItemView* v) {
    if (auto* list = qobject_cast<QListWidget*>(v)) {
        list->addItem(Wide);
        for (int r = 1; r < 100; ++r) list->addItem(QString::number(r));
    } else if (auto* tree = qobject_cast<QTreeWidget*>(v)) {
        if (tree->columnCount() == 0) calc::setListColumns(tree, {"甲"}, {1500});
        tree->addTopLevelItem(new QTreeWidgetItem(QStringList(Wide)));
        for (int r = 1; r < 100; ++r) tree->addTopLevelItem(new QTreeWidgetItem(QStringList(QString::number(r))));
    } else if (auto* grid = qobject_cast<ui::DataGrid*>(v); grid && grid->columnCount() > 0) {
        // Each field as long as it may be: a grid of a few such columns is wider than a window.
        grid->setRowCount(100);
        for (int c = 0; c < grid->columnCount(); ++c)
            grid->setItem(0, c, new QTableWidgetItem(QString(grid->columnLimit(c) > 0 ? grid->columnLimit(c) : 40, QChar(0x884C))));
    }
}

// Every list and data-bound grid of the window filled past any size; the flexible grids keep the
// rows and columns the window gave them. The grids first: a change in a grid empties the window's
// result lists.
void fillListsPastAnySize(QWidget* w) {
    for (const bool grids : {true, false})
        for (QAbstractItemView* v : w->findChildren<QAbstractItemView*>())
            if (!qobject_cast<ui::FlexGrid*>(v) && !insideComposite(v, w) && grids == bool(qobject_cast<ui::DataGrid*>(v)))
                fillPastAnySize(v);
}

// ---- a window of the skeleton's own ------------------------------------------------------------

// A window of the skeleton's own, in the place of the catalogue's first entry.
calc::WindowSpec ownSpec(const char* caption) {
    calc::WindowSpec s;
    s.name = "FormC1";
    s.designCaption = caption;
    return s;
}

// 11970 × 8580 twips (798 × 572 pixels). At the right: the frame "Frame右" with the trace
// "TraceBox" and, below the trace, a button; below the frame the list "List右下"; the frame
// "Frame按钮" holds a button only; "List远" at the left bottom has the page "Picture近" to its
// right, which holds "List近" and has "Frame右" and "List右下" to its right.
class EdgeWindow : public CalcWindow {
public:
    EdgeWindow(AppState& state, MainWindowLink& main)
        : CalcWindow(state, main, ownSpec("边缘")) {}
    QTreeWidget* corner = nullptr;
    QPlainTextEdit* trace = nullptr;
    // Its three lists filled past any size of the window.
    void fillLists() {
        for (const char* name : {"List右下", "List远", "List近"}) fillPastAnySize(findChild<QAbstractItemView*>(name));
    }

protected:
    template <class T>
    T* make(QWidget* parent, const QString& name, int left, int top, int width, int height) {
        auto* t = new T(parent);
        t->setObjectName(name);
        place(t, left, top, width, height);
        return t;
    }
    void setupOwn() override {
        placeCommands(120, 120);
        auto* frame = make<QGroupBox>(this, "Frame右", 6000, 120, 5850, 3600);
        trace = make<QPlainTextEdit>(frame, "TraceBox", 120, 300, 5610, 2400);
        make<QPushButton>(frame, "Button框内", 4530, 2850, 1200, 450);
        corner = make<QTreeWidget>(this, "List右下", 9150, 3900, 2700, 4560);
        corner->header()->setMinimumSectionSize(1);  // as the result lists have it
        auto* buttons = make<QGroupBox>(this, "Frame按钮", 6000, 7680, 3000, 900);
        make<QPushButton>(buttons, "Button按", 120, 300, 1200, 450);
        make<QListWidget>(this, "List远", 120, 5100, 2700, 3285);
        auto* page = make<QWidget>(this, "Picture近", 3000, 0, 2970, 8580);
        make<QListWidget>(page, "List近", 120, 5100, 2670, 3300);
    }
    void compute() override {}
    void writeFields(db::Recordset&) override {}
};

class EdgeWindowTest : public CalcFixture<EdgeWindow> {
protected:
    EdgeWindowTest()
        : CalcFixture({.form = "FormC1", .key = "C1", .registerWindows = [] {
                           shell::registerWindow("FormC1", calc::calcWindowFactory<EdgeWindow>());
                       }}) {}
    static inline const QSize Design{11970 / 15, 8580 / 15};
};

TEST_F(EdgeWindowTest, AtTheDesignSizeEveryWidgetStandsWhereItWasDeclared) {
    EdgeWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->size(), Design);
    // Worked out from the declaration in twips.
    EXPECT_EQ(w->corner->geometry(), QRect(610, 260, 180, 304));
    EXPECT_EQ(w->trace->geometry(), QRect(8, 20, 374, 160));
    EXPECT_EQ(child(w, "Frame右")->geometry(), QRect(400, 8, 390, 240));
    EXPECT_EQ(child(w, "List远")->geometry(), QRect(8, 340, 180, 219));
    EXPECT_EQ(child(w, "List近")->geometry(), QRect(8, 340, 178, 220));
}

TEST_F(EdgeWindowTest, LargerSizesShareTheRoomAlongTheChainsOfGrowingControls) {
    EdgeWindow* w = openNew();
    ASSERT_TRUE(w);
    w->fillLists();
    flush();
    const QHash<QWidget*, QRect> atDesign = geometries(w);
    // Widths: "List远", the page beside it and, beyond the page, "Frame右" or "List右下" make
    // chains of three growing controls: each gains a third of the added width and moves right by
    // what those before it gained (150 / 3 = 50: the page from x 200 to 250, the frame and the
    // list from 400 and 610 to 500 and 710; 64 / 3 = 21). The frame of buttons below "Frame右"
    // moves with the frame's left. Heights: "Frame右" and "List右下" below it share the added
    // height (100 / 2 = 50; 41 / 2 = 20), the list moving down by what the frame gained and the
    // frame of buttons too; "List远" and the page take all of it. Inside "Frame右" the trace
    // takes what the frame gained, and its button moves down by the trace's gain.
    const struct {
        const char* what;
        QSize size;
        Rects expected;
    } cases[] = {
        {"wider and taller", Design + QSize(150, 100),
         {{"Frame右", {500, 8, 440, 290}},
          {"TraceBox", {8, 20, 424, 210}},
          {"Button框内", {302, 240, 80, 30}},
          {"List右下", {710, 310, 230, 354}},
          {"Frame按钮", {500, 562, 200, 60}},
          {"List远", {8, 340, 230, 319}},
          {"Picture近", {250, 0, 248, 672}},
          {"List近", {8, 340, 228, 320}}}},
        {"wider only", Design + QSize(64, 0),
         {{"Frame右", {442, 8, 411, 240}},
          {"TraceBox", {8, 20, 395, 160}},
          {"List右下", {652, 260, 201, 304}},
          {"Frame按钮", {442, 512, 200, 60}},
          {"List远", {8, 340, 201, 219}},
          {"Picture近", {221, 0, 219, 572}},
          {"List近", {8, 340, 199, 220}}}},
        {"taller only", Design + QSize(0, 41),
         {{"Frame右", {400, 8, 390, 260}},
          {"TraceBox", {8, 20, 374, 180}},
          {"Button框内", {302, 210, 80, 30}},
          {"List右下", {610, 280, 180, 324}},
          {"Frame按钮", {400, 532, 200, 60}},
          {"List远", {8, 340, 180, 260}},
          {"Picture近", {200, 0, 198, 613}},
          {"List近", {8, 340, 178, 261}}}},
        {"smaller than the design", QSize(400, 300), {}},
        {"the design again", Design, {}},
    };
    for (const auto& c : cases) {
        w->resize(c.size);
        flush();
        expectAt(w, atDesign, c.expected, c.what);
    }
    EXPECT_EQ(w->size(), Design);  // never smaller than the design
}

TEST_F(EdgeWindowTest, WhatTheWindowPlacesAgainWhileLargerIsItsNewDesign) {
    EdgeWindow* w = openNew();
    ASSERT_TRUE(w);
    w->fillLists();
    flush();
    w->resize(Design + QSize(150, 100));
    flush();
    ASSERT_EQ(w->corner->geometry(), QRect(710, 310, 230, 354));
    // The window's code moves the list's top to 300 of the design, 264 high, keeping its current
    // left and width; and adds a small trace box under "List远".
    w->corner->setGeometry(w->corner->x(), 300, w->corner->width(), 264);
    auto* added = new QPlainTextEdit(w);
    added->setObjectName("TraceLate");
    added->setGeometry(8, 562, 180, 8);
    added->show();
    flush();
    // The list keeps its share (50 of each); the trace box shares the height with "List远" above
    // it (50 each) and the width along the chain through the page (50).
    EXPECT_EQ(w->corner->geometry(), QRect(710, 300 + 50, 230, 264 + 50));
    EXPECT_EQ(added->geometry(), QRect(8, 562 + 50, 230, 8 + 50));
    EXPECT_EQ(child(w, "List远")->geometry(), QRect(8, 340, 230, 219 + 50));
    // Fitted to fewer rows the list grows from its new height.
    w->corner->resize(w->corner->width(), 200);
    flush();
    EXPECT_EQ(w->corner->geometry(), QRect(710, 350, 230, 200 + 50));
    w->resize(Design);
    flush();
    EXPECT_EQ(w->corner->geometry(), QRect(610, 300, 180, 200));
    EXPECT_EQ(added->geometry(), QRect(8, 562, 180, 8));
    EXPECT_EQ(child(w, "List远")->geometry(), QRect(8, 340, 180, 219));
}

TEST_F(EdgeWindowTest, MaximisedIsLaidOutAsThatSizeAndComesBack) {
    EdgeWindow* w = openNew();
    ASSERT_TRUE(w);
    w->fillLists();
    flush();
    const QHash<QWidget*, QRect> atDesign = geometries(w);
    w->showMaximized();
    flush();
    const QSize maximised = w->size();
    const QHash<QWidget*, QRect> shown = geometries(w);
    w->showNormal();
    w->resize(Design);
    flush();
    expectAt(w, atDesign, {}, "normal again");
    w->resize(maximised);
    flush();
    for (auto it = shown.begin(); it != shown.end(); ++it)
        EXPECT_EQ(it.key()->geometry(), it.value()) << "resized to the maximised size: " << described(it.key());
}

// ---- the headings of a list -----------------------------------------------------------------------

TEST_F(EdgeWindowTest, AHeadingWiderThanItsColumnWidensIt) {
    EdgeWindow* w = openNew();
    ASSERT_TRUE(w);
    const struct {
        QString heading;
        int twips;
    } cases[] = {
        {"档号", 2400},                        // fits: 160 px
        {"张力机 - A1", 300},                  // 20 px: widened
        {"平扫α", 150},                        // 10 px: widened
        {"", 300},                             // no heading: as declared
        {"对应张力机出口张力 Tt(kN)", 1290},  // widened
    };
    QStringList headings;
    std::vector<int> widths;
    for (const auto& c : cases) {
        headings << c.heading;
        widths.push_back(c.twips);
    }
    // A list with room for every heading on one line (a narrower one wraps them).
    w->corner->resize(640, w->corner->height());
    calc::setListColumns(w->corner, headings, widths);
    ASSERT_EQ(w->corner->columnCount(), 5);
    expectDeclaredColumns(w->corner, widths);
    EXPECT_EQ(w->corner->columnWidth(0), 160);
    EXPECT_EQ(w->corner->columnWidth(3), 20);
    for (int c : {1, 2, 4}) EXPECT_GT(w->corner->columnWidth(c), widths[static_cast<std::size_t>(c)] / 15);
    // A sort indicator needs room of its own.
    const int plain = w->corner->columnWidth(2);
    w->corner->header()->setSortIndicatorShown(true);
    calc::setListColumns(w->corner, headings, widths);
    EXPECT_GT(w->corner->columnWidth(2), plain);
}

// ---- the forms the rule meets ---------------------------------------------------------------------

// 798 × 572 pixels, placed in pixels. The identifier at the top left, a box with its caption at
// the left; in one row two lists with their headings, a grid fitted to its three rows and a
// button; below the left list a box whose caption stands left of the list's columns; below the
// right list a frame of a result box; a separator line across; a drawing at the left; the bottom
// bar of the skeleton's frames with a button in its rows.
class RuleWindow : public CalcWindow {
public:
    RuleWindow(AppState& state, MainWindowLink& main)
        : CalcWindow(state, main, ownSpec("规则")) {}

protected:
    template <class T>
    T* make(QWidget* parent, const QString& name, QRect at) {
        auto* t = new T(parent);
        t->setObjectName(name);
        t->setGeometry(at);
        return t;
    }
    void setupOwn() override {
        identifierLabel()->setGeometry(8, 11, 40, 20);
        identifierBox()->setGeometry(48, 8, 120, 22);
        commandPanel()->hide();
        commandPanel()->setGeometry(733, 8, 60, 20);
        calc::BottomBar bar;
        bar.abandonLeft = 120;
        bar.saveLeft = 8280;
        bar.top = 7200;
        calc::PlaceBottomBar(*this, bar);  // the frames at (8, 480) and (552, 480), 238 × 60
        make<QLabel>(this, "LabelG", {8, 63, 100, 20})->setText("输入:");
        make<QLineEdit>(this, "TextG", {110, 60, 100, 22});
        make<QLabel>(this, "LabelA", {220, 40, 150, 20})->setText("甲表:");
        make<QTreeWidget>(this, "ListA", {220, 60, 150, 200});
        make<QLabel>(this, "LabelB", {380, 40, 150, 20})->setText("乙表:");
        make<QTreeWidget>(this, "ListB", {380, 60, 150, 200});
        auto* grid = make<ui::FlexGrid>(this, "GridC", {540, 60, 150, 64});
        grid->setRows(3);
        grid->setCols(2);
        // Two columns of 120 pixels and no horizontal scroll bar: the grid has use for 92 more of
        // width, none of height.
        for (int c = 0; c < 2; ++c) grid->setColWidthTwips(c, 1800);
        grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        for (int r = 0; r < 3; ++r) grid->setRowHeightTwips(r, 300);
        grid->resize(150, 60 + 2 * grid->frameWidth());
        make<QPushButton>(this, "ButtonD", {700, 60, 80, 24});
        make<QLabel>(this, "LabelF", {8, 282, 200, 20})->setText("结果:");
        make<QLineEdit>(this, "TextF", {210, 280, 80, 22});
        auto* frame = make<QGroupBox>(this, "FrameR", {380, 270, 150, 60});
        make<QLabel>(frame, "LabelR", {8, 24, 60, 20})->setText("值:");
        make<QLineEdit>(frame, "TextR", {70, 22, 70, 22});
        auto* line = make<QFrame>(this, "Line", {8, 345, 782, 2});
        line->setFrameShape(QFrame::HLine);
        auto* drawing = make<QWidget>(this, "PictureS", {8, 360, 200, 100});
        make<QLabel>(drawing, "LabelS", {10, 10, 20, 20})->setText("a");
        make<QPushButton>(this, "ButtonH", {300, 500, 100, 28});
    }
    void compute() override {}
    void writeFields(db::Recordset&) override {}
};

class RuleWindowTest : public CalcFixture<RuleWindow> {
protected:
    RuleWindowTest()
        : CalcFixture({.form = "FormC1", .key = "C1", .registerWindows = [] {
                           shell::registerWindow("FormC1", calc::calcWindowFactory<RuleWindow>());
                       }}) {}
    static inline const QSize Design{798, 572};
};

TEST_F(RuleWindowTest, ListsSideBySideShareTheRoomAndWhatBelongsToThemFollows) {
    RuleWindow* w = openNew();
    ASSERT_TRUE(w);
    for (const char* name : {"ListA", "ListB"}) fillPastAnySize(child<QTreeWidget>(w, name));
    flush();
    ASSERT_EQ(w->size(), Design);
    // Three rows of 20 in its frame.
    const int gridHeight = 60 + 2 * child<QFrame>(w, "GridC")->frameWidth();
    ASSERT_EQ(child(w, "GridC")->height(), gridHeight);
    const QHash<QWidget*, QRect> atDesign = geometries(w);
    // Widths (210 added): "ListA", "ListB" and "GridC" stand one right of the other, 70 each;
    // "ListB" and its heading move right by 70, "GridC" by 140, "ButtonD" by 210; the frame that
    // hangs below "ListB" moves with it; the line reaches as far beyond the grid as it did (8 to
    // 1000). Heights (120 added): the two lists take all of it and the grid, fitted to its rows,
    // none; what lies below the lists moves down by 120 ("TextF" with its caption "LabelF", which
    // stands left of the list's columns, the frame, the line, the drawing below the caption);
    // the bottom bar and the button in its rows keep to the bottom. Boxes, buttons, captions and
    // the drawing keep their size.
    const Rects both = {
        {"ListA", {220, 60, 220, 320}},   {"LabelB", {450, 40, 150, 20}}, {"ListB", {450, 60, 220, 320}},
        {"GridC", {680, 60, 220, gridHeight}},    {"ButtonD", {910, 60, 80, 24}}, {"FrameR", {450, 390, 150, 60}},
        {"LabelF", {8, 402, 200, 20}},    {"TextF", {210, 400, 80, 22}},  {"Line", {8, 465, 992, 2}},
        {"PictureS", {8, 480, 200, 100}}, {"ButtonH", {300, 620, 100, 28}}, {"Frame1", {8, 600, 238, 60}},
        {"Frame2", {552, 600, 238, 60}},
    };
    const Rects taller = {
        {"ListA", {220, 60, 150, 320}},   {"ListB", {380, 60, 150, 320}},   {"FrameR", {380, 390, 150, 60}},
        {"LabelF", {8, 402, 200, 20}},    {"TextF", {210, 400, 80, 22}},    {"Line", {8, 465, 782, 2}},
        {"PictureS", {8, 480, 200, 100}}, {"ButtonH", {300, 620, 100, 28}}, {"Frame1", {8, 600, 238, 60}},
        {"Frame2", {552, 600, 238, 60}},
    };
    const struct {
        const char* what;
        QSize size;
        const Rects* expected;
    } cases[] = {
        {"wider and taller", Design + QSize(210, 120), &both},
        {"taller only", Design + QSize(0, 120), &taller},
        {"the design again", Design, nullptr},
    };
    for (const auto& c : cases) {
        w->resize(c.size);
        flush();
        expectAt(w, atDesign, c.expected ? *c.expected : Rects{}, c.what);
    }
}

TEST_F(RuleWindowTest, AListOrGridTakesOnlyTheRoomItsRowsAndColumnsNeedAndLeavesTheRestToTheOthers) {
    RuleWindow* w = openNew();
    ASSERT_TRUE(w);
    auto* a = child<QTreeWidget>(w, "ListA");
    auto* b = child<QTreeWidget>(w, "ListB");
    auto* grid = child<ui::FlexGrid>(w, "GridC");
    const int gridHeight = 60 + 2 * grid->frameWidth();
    fillPastAnySize(a);
    // "ListB" has one column of 210 pixels and three short rows: 62 more of width (beside its
    // frame of 1 on each side), no more height. The grid's two columns become 60 pixels each:
    // within its 150 it has use for no room at all.
    calc::setListColumns(b, {"乙"}, {3150});
    for (const char* t : {"1", "2", "3"}) b->addTopLevelItem(new QTreeWidgetItem(QStringList(t)));
    for (int c = 0; c < 2; ++c) grid->setColWidthTwips(c, 900);
    flush();
    ASSERT_EQ(b->frameWidth(), 1);
    const QHash<QWidget*, QRect> atDesign = geometries(w);
    EXPECT_EQ(b->geometry(), QRect(380, 60, 150, 200));
    w->resize(Design + QSize(210, 120));
    flush();
    // Widths: a share of 105 each would be more than the 62 "ListB" has use for, so it takes 62
    // and "ListA" the 148 left on their chain; the grid takes none and moves right by both gains.
    // "ListB" with its heading and the frame below it moves right by 148; the button by 210;
    // the line reaches as far past the grid as before. Heights: "ListA" takes all 120, "ListB"
    // none, so the frame below it keeps its height in the window; what lies below "ListA" moves
    // down by 120, the bottom bar keeps to the bottom.
    Rects expected = {
        {"ListA", {220, 60, 298, 320}},   {"LabelB", {528, 40, 150, 20}},  {"ListB", {528, 60, 212, 200}},
        {"GridC", {750, 60, 150, gridHeight}}, {"ButtonD", {910, 60, 80, 24}}, {"FrameR", {528, 270, 150, 60}},
        {"LabelF", {8, 402, 200, 20}},    {"TextF", {210, 400, 80, 22}},   {"Line", {8, 465, 992, 2}},
        {"PictureS", {8, 480, 200, 100}}, {"ButtonH", {300, 620, 100, 28}}, {"Frame1", {8, 600, 238, 60}},
        {"Frame2", {552, 600, 238, 60}},
    };
    expectAt(w, atDesign, expected, "three rows");
    // Its column fills it: no room is left beside it.
    EXPECT_EQ(b->columnWidth(0), b->viewport()->width());
    grab(w, "RuleWindow-three-rows");

    // Rows come until "ListB" needs from 40 to 40 + a row more height than its 200: it takes that,
    // and the frame below it moves down by as much.
    const int row = b->visualRect(b->model()->index(0, 0)).height();
    const int above = 2 * b->frameWidth() + b->header()->height();
    ASSERT_GT(row, 0);
    int rows = 3;
    while (above + rows * row < 200 + 40 && rows < 100) b->addTopLevelItem(new QTreeWidgetItem(QStringList(QString::number(++rows))));
    flush();
    const int gained = above + rows * row - 200;
    ASSERT_GE(gained, 40);
    ASSERT_LT(gained, 40 + row);
    expected["ListB"] = {528, 60, 212, 200 + gained};
    expected["FrameR"] = {528, 270 + gained, 150, 60};
    expectAt(w, atDesign, expected, "rows enough for 40 more");

    // Filled past any size, "ListB" shares the width with "ListA" (105 each), as two lists that
    // have use for all of it, and takes all the height it is given.
    fillPastAnySize(b);
    flush();
    expected["ListA"] = {220, 60, 255, 320};
    expected["LabelB"] = {485, 40, 150, 20};
    expected["ListB"] = {485, 60, 255, 320};
    expected["FrameR"] = {485, 390, 150, 60};
    expectAt(w, atDesign, expected, "filled");

    // Back at the design size everything stands where it did.
    w->resize(Design);
    flush();
    expectAt(w, atDesign, {{"ListB", {380, 60, 150, 200}}}, "the design again");
}

// ---- built windows worked out by hand -------------------------------------------------------------

struct WindowCase {
    const char* form;
    const char* key;
    QSize design;    // the window's design size in pixels
    Rects larger;    // at the design size + (240, 160), worked out from the declared geometry
};

// Every list and data-bound grid filled past any size; the flexible grids as the window made
// them, each as wide as its columns, which grow no more. K2: the result list at the bottom right,
// with only captions, boxes and frames to its left and above it, takes all the room. I5: the
// result page takes the width (the commands to its right move on) and the height; inside it the
// result grids, fitted to their rows, keep their height: the shown one, its columns within its
// width, keeps its size, the hidden one takes the 52 its columns need beyond its 697 (87 + 6 ·
// 100 + 60 and its frame); the list below them takes the height too. The tower page, whose
// segment grid needs no more, keeps its size. I6: the result page takes the room, the bottom bar
// and its buttons keep to the bottom; the list takes the result page's height and the diagram
// below it moves down; the tower page and its grids keep their size. N1: the span grid takes the
// room; everything to its right moves right (the commands, in its rows, carry the rest of that
// side with them), the import button and the sketch below it move down. L8: the list takes the
// room, the compute button in its rows and the result boxes move right, the bar keeps to the
// bottom. K9: on the pages, the grid takes the room; "List2" and "List3" side by side share the
// width, "List1" above them shares the height with each, "List3" moving right and down with its
// heading. C5: the rock list takes the room; the command panel beside it moves right and the
// identifier above the panel with it; the frame of charges, the boxes laid over it and the
// sketch below the list move down. I16: the segment grid, its columns within its width, takes the
// height only; the lines keep their length; the button, the results and the lower lines move
// down; the bottom bar keeps to the bottom.
const WindowCase windowCases[] = {
    {"FormK2", "K2", {798, 572}, {{"List2", {316, 344, 714, 380}}}},
    {"FormI5", "I5", {1020, 650},
     {{"Picture_塔", {0, 0, 840, 650}},
      {"MSFlexGrid1", {8, 44, 697, 64}},
      {"Picture2", {0, 0, 1080, 810}},
      {"MSFlexGrid2", {8, 268, 697, 44}},
      {"MSFlexGrid3", {8, 268, 749, 64}},
      {"List1", {8, 342, 1064, 460}},
      {"Label1", {1090, 23, 40, 20}},
      {"Text编号", {1130, 20, 120, 22}},
      {"FrameCommands", {1090, 60, 160, 280}},
      {"Cmd上一步", {1090, 360, 76, 32}},
      {"Cmd下一步", {1172, 360, 76, 32}}}},
    {"FormI6", "I6", {798, 572},
     {{"Picture_塔", {11, 64, 755, 391}},
      {"MSFlexGrid1", {8, 44, 697, 64}},
      {"Picture2", {11, 64, 995, 551}},
      {"MSFlexGrid2", {4, 152, 746, 41}},
      {"MSFlexGrid3", {4, 152, 746, 64}},
      {"List1", {4, 217, 986, 243}},
      {"Picture图", {4, 464, 621, 86}},
      {"Frame1", {11, 623, 238, 60}},
      {"Frame2", {528, 623, 238, 60}},
      {"Cmd上一步", {266, 645, 113, 28}},
      {"Cmd下一步", {393, 645, 113, 28}}}},
    {"FormN1", "N1", {798, 572},
     {{"DBGrid", {8, 8, 480, 500}},
      {"Cmd_导入", {8, 516, 160, 26}},
      {"Picture4", {8, 572, 240, 144}},
      {"FrameCommands", {496, 260, 160, 280}},
      {"Frame观测挡", {496, 8, 220, 124}},
      {"Picture3", {720, 232, 297, 116}},
      {"MaskEdBox_θ1", {930, 356, 86, 22}},
      {"Text净距", {930, 444, 86, 22}},
      {"Cmd上一步", {884, 508, 133, 26}}}},
    {"FormL8", "L8", {798, 572},
     {{"List1", {8, 288, 600, 324}},
      {"Cmd计算", {616, 264, 100, 28}},
      {"Text带电", {852, 308, 100, 23}},
      {"Text线长调整量右", {852, 420, 100, 23}},
      {"Frame1", {8, 624, 238, 60}},
      {"Frame2", {544, 624, 238, 60}},
      {"Cmd上一步", {315, 624, 160, 28}},
      {"Cmd_tool", {315, 656, 160, 28}}}},
    {"FormK9", "K9", {880, 572},
     {{"Picture1", {0, 0, 940, 673}},
      {"Picture2", {0, 0, 940, 673}},
      {"DBGrid", {226, 4, 703, 593}},
      {"Cmd_导入", {226, 604, 146, 28}},
      {"List1", {340, 56, 590, 280}},
      {"List2", {8, 366, 453, 306}},
      {"List3", {470, 366, 460, 306}},
      {"FrameCommands", {950, 48, 160, 280}},
      {"Text编号", {990, 8, 120, 22}},
      {"Cmd上一步", {8, 680, 100, 28}},
      {"Cmd下一步", {116, 680, 100, 28}}}},
    {"FormC5", "C5", {798, 572},
     {{"ListView1", {8, 130, 852, 382}},
      {"FrameCommands", {872, 48, 160, 280}},
      {"Text编号", {912, 8, 120, 22}},
      {"Frame_Q", {232, 518, 170, 136}},
      {"Text_Q前中", {322, 540, 70, 22}},
      {"Text_w", {148, 524, 70, 22}},
      {"Picture1", {410, 518, 215, 196}}}},
    {"FormI16", "I16", {798, 572},
     {{"MSFlexGrid1", {302, 254, 441, 283}},
      {"Line1", {0, 43, 790, 2}},
      {"Line2", {40, 553, 293, 2}},
      {"Line3", {456, 553, 293, 2}},
      {"Line4", {0, 626, 790, 2}},
      {"Cmd计算", {344, 545, 102, 22}},
      {"Text_T拉正常", {288, 576, 70, 20}},
      {"Text_T拉大风", {677, 576, 70, 20}},
      {"Text_T提正常", {288, 600, 70, 20}},
      {"Text_T提大风", {677, 600, 70, 20}},
      {"Frame1", {19, 637, 238, 60}},
      {"Frame2", {533, 637, 238, 60}}}},
};

inline void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.form; }

class BuiltWindowGrowth : public CalcFixture<CalcWindow>, public ::testing::WithParamInterface<WindowCase> {
protected:
    BuiltWindowGrowth()
        : CalcFixture({.form = GetParam().form, .key = GetParam().key, .registerWindows = [] {
                           common::registerCommonWindows();
                           common::registerSpanAndToolWindows();
                           calc::registerCalcWindows();
                       }, .quietRecordBook = true}) {}

    CalcWindow* open() {
        setCommonData(openingCommonData());
        window->show();
        openNew();
        CalcWindow* w = pastCommonData();
        if (w) {
            w->showNormal();
            flush();
        }
        return w;
    }
};

TEST_P(BuiltWindowGrowth, LaysOutByTheRuleAndComesBack) {
    CalcWindow* w = open();
    ASSERT_TRUE(w);
    const WindowCase& c = GetParam();
    ASSERT_EQ(w->size(), c.design);
    fillListsPastAnySize(w);
    flush();
    const QHash<QWidget*, QRect> atDesign = geometries(w);
    // The named widgets as worked out; what the others do is checked over every window below.
    w->resize(c.design + QSize(240, 160));
    flush();
    for (const auto& [name, rect] : c.larger) {
        QWidget* named = w->findChild<QWidget*>(name);
        ASSERT_TRUE(named) << name.toStdString();
        EXPECT_EQ(named->geometry(), rect) << name.toStdString();
    }
    w->showMaximized();
    flush();
    w->showNormal();
    w->resize(c.design);
    flush();
    expectAt(w, atDesign, {}, "design again");
}

INSTANTIATE_TEST_SUITE_P(Windows, BuiltWindowGrowth, ::testing::ValuesIn(windowCases),
                         [](const ::testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.key); });

// ---- every built window ------------------------------------------------------------------------------

bool growsWithTheWindow(const QWidget* c) {
    return qobject_cast<const QAbstractItemView*>(c) || qobject_cast<const QPlainTextEdit*>(c) || qobject_cast<const QTextEdit*>(c);
}
// A grid's cell editor, which the grid lays over the cell being edited.
bool floats(const QWidget* c) { return qobject_cast<const ui::GridCellEditor*>(c); }
// A separator: a frame drawn as a line, and whether it runs across.
bool isLine(const QWidget* c, bool* across = nullptr) {
    const auto* f = qobject_cast<const QFrame*>(c);
    if (!f || qobject_cast<const QLabel*>(c) || (f->frameShape() != QFrame::HLine && f->frameShape() != QFrame::VLine)) return false;
    if (across) *across = f->frameShape() == QFrame::HLine;
    return true;
}
bool holdsGrowing(const QWidget* c) {
    for (const QWidget* d : c->findChildren<QWidget*>())
        if (growsWithTheWindow(d)) return true;
    return false;
}

QHeaderView* columnHeader(QAbstractItemView* v) {
    if (auto* tree = qobject_cast<QTreeView*>(v)) return tree->header();
    if (auto* table = qobject_cast<QTableView*>(v)) return table->horizontalHeader();
    return nullptr;
}
// The rows and columns a list or grid shows (all or part) in its viewport.
int rowsShown(QAbstractItemView* v) {
    if (!v->model() || v->model()->columnCount() == 0) return 0;
    int column = 0;  // the first column that is shown
    if (QHeaderView* h = columnHeader(v))
        while (column < h->count() - 1 && (h->isSectionHidden(column) || h->sectionSize(column) == 0)) ++column;
    int n = 0;
    for (int r = 0; r < v->model()->rowCount(); ++r) {
        const QRect at = v->visualRect(v->model()->index(r, column));
        if (at.isValid() && at.top() < v->viewport()->height() && at.bottom() >= 0) ++n;
    }
    return n;
}
// Where its last row ends in its viewport.
int rowsBottom(QAbstractItemView* v) {
    const int rows = v->model() ? v->model()->rowCount() : 0;
    if (rows == 0 || v->model()->columnCount() == 0) return 0;
    int column = 0;
    if (QHeaderView* h = columnHeader(v))
        while (column < h->count() - 1 && h->isSectionHidden(column)) ++column;
    const QRect last = v->visualRect(v->model()->index(rows - 1, column));
    return last.top() + last.height();
}
// The columns it has that take room at all.
int columnsOf(QAbstractItemView* v) {
    QHeaderView* h = columnHeader(v);
    int n = 0;
    for (int c = 0; h && c < h->count(); ++c)
        if (!h->isSectionHidden(c) && h->sectionSize(c) > 0) ++n;
    return n;
}
int columnsShown(QAbstractItemView* v) {
    QHeaderView* h = columnHeader(v);
    if (!h) return 0;
    int n = 0;
    for (int c = 0; c < h->count(); ++c)
        if (!h->isSectionHidden(c) && h->sectionSize(c) > 0 && h->sectionViewportPosition(c) < v->viewport()->width() &&
            h->sectionViewportPosition(c) + h->sectionSize(c) > 0)
            ++n;
    return n;
}

// A caption just left of a box, naming it (as the windows place them).
bool captionOf(const QRect& label, const QRect& box) {
    const int gap = box.left() - (label.left() + label.width());
    const int shared = std::min(label.bottom(), box.bottom()) - std::max(label.top(), box.top()) + 1;
    return gap >= 0 && gap <= 10 && 2 * shared >= std::min(label.height(), box.height());
}
bool isBox(const QWidget* c) {
    return qobject_cast<const QLineEdit*>(c) || qobject_cast<const QComboBox*>(c) || qobject_cast<const QAbstractSpinBox*>(c);
}

// The lists and grids the users found too small: at 1600 × 1000 each gains at least a third of
// the added width and of the added height (no chain through them holds more than three).
const std::map<std::string, std::vector<QString>> reported = {
    {"I6", {"List1"}},  {"I7", {"List1"}},           {"I19", {"List1"}},           {"L8", {"List1"}},
    {"N1", {"DBGrid"}}, {"K9", {"List1", "List2", "List3", "DBGrid"}},           {"L1", {"DBGrid"}},
    {"L2", {"DBGrid", "List1"}}, {"L4", {"DBGrid", "List1"}}, {"L5", {"DBGrid"}}, {"C5", {"ListView1"}},
    {"I16", {"MSFlexGrid1"}},
};

using EveryWindowGrowth = BuiltWindowTest;

TEST_P(EveryWindowGrowth, GivesTheRoomToItsListsAndCoversNothing) {
    calc::CalcWindow* w = open();
    ASSERT_TRUE(w);
    const QSize design = w->size();
    // The lists and data-bound grids get rows and texts to show; the flexible grids keep what the
    // window gave them.
    fillListsPastAnySize(w);
    flush();
    const QHash<QWidget*, QRect> atDesign = controlGeometries(w);
    struct Shown {
        int rows, rowCount, columns, columnCount;
    };
    QHash<QAbstractItemView*, Shown> shownAtDesign;
    for (auto it = atDesign.begin(); it != atDesign.end(); ++it)
        if (auto* v = qobject_cast<QAbstractItemView*>(it.key()); v && v->isVisibleTo(w) && v->model())
            shownAtDesign.insert(v, {rowsShown(v), v->model()->rowCount(), columnsShown(v), columnsOf(v)});

    for (const QSize size : {design + QSize(150, 100), QSize(1600, 1000)}) {
        w->resize(size);
        flush();
        ASSERT_EQ(w->size(), size);
        const std::string at = std::to_string(size.width()) + "x" + std::to_string(size.height()) + ": ";
        for (auto it = atDesign.begin(); it != atDesign.end(); ++it) {
            QWidget* c = it.key();
            const QRect was = it.value();
            const QRect now = c->geometry();
            const std::string what = at + described(c);
            if (floats(c)) continue;
            // Trace boxes grow; lists and grids grow where they have rows or columns to show, and
            // show more of them, and no further: no room is left beyond their last column or below
            // their last row.
            auto* v = qobject_cast<QAbstractItemView*>(c);
            if (growsWithTheWindow(c) && !v) {
                EXPECT_GT(now.width(), was.width()) << what;
                EXPECT_GT(now.height(), was.height()) << what;
            } else if (v) {
                if (const auto s = shownAtDesign.constFind(v); s != shownAtDesign.constEnd()) {
                    if (s->rows < s->rowCount) {
                        EXPECT_GT(now.height(), was.height()) << what;
                        EXPECT_GT(rowsShown(v), s->rows) << what << " rows";
                    }
                    if (s->rows >= s->rowCount) EXPECT_EQ(now.height(), was.height()) << what;
                    if (s->rows >= s->rowCount && s->rowCount > 0) EXPECT_EQ(rowsShown(v), s->rowCount) << what << " rows";
                    if (s->columns < s->columnCount) EXPECT_GT(columnsShown(v), s->columns) << what << " columns";
                }
                if (now.width() > was.width() && columnHeader(v))
                    EXPECT_GE(columnHeader(v)->length(), v->viewport()->width() - 2) << what << " room beside its columns";
                if (now.height() > was.height() && rowsShown(v) == v->model()->rowCount())
                    EXPECT_LE(v->viewport()->height() - rowsBottom(v), 2) << what << " room below its rows";
            } else if (!isLine(c) && !holdsGrowing(c)) {
                // Boxes, buttons, captions, drawings and frames of boxes keep their size.
                EXPECT_EQ(now.size(), was.size()) << what;
            }
            // Nothing comes to cover what it did not cover, nor leaves its container.
            for (QObject* o : c->parentWidget()->children()) {
                auto* s = qobject_cast<QWidget*>(o);
                if (!s || s == c || floats(s) || !atDesign.contains(s) || was.intersects(atDesign.value(s))) continue;
                EXPECT_FALSE(now.intersects(s->geometry())) << what << " covers " << described(s);
            }
            if (!(c->isHidden() && c->objectName() == "Text_Debug") && !inHiddenLayout(c, w) &&
                c->parentWidget()->rect().contains(was))
                EXPECT_TRUE(c->parentWidget()->rect().contains(now)) << what << " beyond its container";
            // A separator reaches as far beyond the edge of each growing control that ended
            // within its length as it did.
            bool across = false;
            if (isLine(c, &across))
                for (QObject* o : c->parentWidget()->children()) {
                    auto* g = qobject_cast<QWidget*>(o);
                    if (!g || !atDesign.contains(g) || !(growsWithTheWindow(g) || holdsGrowing(g))) continue;
                    const QRect gWas = atDesign.value(g);
                    const int edgeWas = across ? gWas.left() + gWas.width() : gWas.top() + gWas.height();
                    const int lineStart = across ? was.left() : was.top();
                    const int lineEnd = across ? was.left() + was.width() : was.top() + was.height();
                    if (edgeWas <= lineStart || edgeWas > lineEnd + 10) continue;
                    const int edgeNow = across ? g->x() + g->width() : g->y() + g->height();
                    const int endNow = across ? now.left() + now.width() : now.top() + now.height();
                    EXPECT_GE(endNow - edgeNow, lineEnd - edgeWas) << what << " short of " << described(g);
                }
            // A box's caption keeps to it.
            if (isBox(c))
                for (QObject* o : c->parentWidget()->children()) {
                    auto* l = qobject_cast<QLabel*>(o);
                    if (!l || !atDesign.contains(l) || !captionOf(atDesign.value(l), was)) continue;
                    EXPECT_EQ(now.topLeft() - l->pos(), was.topLeft() - atDesign.value(l).topLeft())
                        << what << " apart from its caption " << described(l);
                }
        }
        // The bottom bar keeps to the bottom.
        for (QWidget* frame : {static_cast<QWidget*>(w->abandonFrame()), static_cast<QWidget*>(w->saveFrame())})
            if (frame->parentWidget() == w)
                EXPECT_EQ(frame->y(), atDesign.value(frame).y() + size.height() - design.height()) << at << described(frame);
    }
    // At 1600 × 1000 the lists and grids the users found too small take a good part of the room,
    // across unless their columns stand whole within them.
    if (const auto r = reported.find(GetParam().key); r != reported.end())
        for (const QString& name : r->second) {
            auto* c = w->findChild<QAbstractItemView*>(name);
            ASSERT_TRUE(c) << name.toStdString();
            const QRect was = atDesign.value(c);
            if (columnHeader(c)->length() > c->viewport()->width())
                EXPECT_GE(3 * (c->width() - was.width()), 1600 - design.width() - 2) << name.toStdString();
            EXPECT_GE(3 * (c->height() - was.height()), 1000 - design.height() - 2) << name.toStdString();
        }
    grab(w, QString::fromStdString(GetParam().key) + "-1600x1000");
    w->resize(design);
    flush();
    for (auto it = atDesign.begin(); it != atDesign.end(); ++it)
        EXPECT_EQ(it.key()->geometry(), it.value()) << "design again: " << described(it.key());
}

INSTANTIATE_TEST_SUITE_P(Windows, EveryWindowGrowth, ::testing::ValuesIn(builtWindows()), builtWindowName);

}  // namespace
}  // namespace kesta::test
