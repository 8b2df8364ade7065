// A calculation window larger than its design size: the lists, grids and trace boxes with nothing
// beyond them in their containers (and the pages and frames that hold them) grow by the extra
// size that way; everything else keeps its place; back at the design size every widget stands
// where the declaration put it. Driven on a small window of the skeleton's own and on every built
// window.
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>
#include <functional>
#include <map>
#include <vector>

#include "calc/framework/calc_window.h"
#include "calc/framework/list_columns.h"
#include "calc/i/i_windows.h"
#include "calc/j/j_windows.h"
#include "calc/k/k_windows.h"
#include "calc/l/l_windows.h"
#include "common/common_windows.h"
#include "ui/calc/calc_test_fixture.h"
#include "ui/calc/framework/built_windows.h"
#include "ui/calc/heading_room.h"

namespace kesta::test {
namespace {

using calc::CalcWindow;

// Which way a widget grows with the window.
struct Growth {
    bool right = false;
    bool bottom = false;
};
using Anchors = std::map<QString, Growth>;

// Every widget of the window with its geometry (not the insides of the lists, grids and drop-down
// lists, which the widget itself lays out).
QHash<QWidget*, QRect> geometries(QWidget* w) {
    QHash<QWidget*, QRect> out;
    for (QWidget* c : w->findChildren<QWidget*>()) {
        if (c->window() != w) continue;
        bool inside = false;
        for (QWidget* p = c->parentWidget(); p && p != w; p = p->parentWidget())
            if (qobject_cast<QAbstractScrollArea*>(p) || qobject_cast<QComboBox*>(p)) inside = true;
        if (!inside) out.insert(c, c->geometry());
    }
    return out;
}

// The window at its current size against its design geometry: the anchored widgets grown by the
// window's extra size in their directions, every other widget where it was.
void expectLaidOut(QWidget* w, QSize design, const QHash<QWidget*, QRect>& atDesign, const Anchors& anchors,
                   const char* when) {
    const int dx = std::max(0, w->width() - design.width());
    const int dy = std::max(0, w->height() - design.height());
    for (auto it = atDesign.begin(); it != atDesign.end(); ++it) {
        QRect expected = it.value();
        const auto a = anchors.find(it.key()->objectName());
        if (a != anchors.end() && !it.key()->objectName().isEmpty()) {
            if (a->second.right) expected.setWidth(expected.width() + dx);
            if (a->second.bottom) expected.setHeight(expected.height() + dy);
        }
        EXPECT_EQ(it.key()->geometry(), expected)
            << when << ": " << it.key()->metaObject()->className() << " " << it.key()->objectName().toStdString();
    }
}

// ---- a window of the skeleton's own ------------------------------------------------------------

// 11970 × 8580 twips (798 × 572 pixels). At the right: the frame "Frame右" with the trace
// "TraceBox" and, below the trace, a button (so the trace and its frame grow in width only); the
// list "List右下" with nothing to its right or below it; the frame "Frame按钮" holds a button only;
// "List远" has the page "Picture近" to its right and nothing below it (it grows in height). The
// page has "Frame右" to its right: it and its "List近" grow in height only.
class EdgeWindow : public CalcWindow {
public:
    EdgeWindow(AppState& state, MainWindowLink& main)
        : CalcWindow(state, main, [] {
              calc::WindowSpec s;
              s.name = "FormC1";
              s.designCaption = "边缘";
              return s;
          }()) {}
    QTreeWidget* corner = nullptr;
    QPlainTextEdit* trace = nullptr;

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
    static inline const Anchors Grows = {
        {"Frame右", {true, false}},   {"TraceBox", {true, false}}, {"List右下", {true, true}},
        {"Picture近", {false, true}}, {"List近", {false, true}},  {"List远", {false, true}},
    };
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

TEST_F(EdgeWindowTest, LargerSizesGrowTheAnchoredWidgetsOnly) {
    EdgeWindow* w = openNew();
    ASSERT_TRUE(w);
    const QHash<QWidget*, QRect> atDesign = geometries(w);
    const struct {
        const char* what;
        QSize size;
    } cases[] = {
        {"wider and taller", Design + QSize(150, 100)},
        {"wider only", Design + QSize(64, 0)},
        {"taller only", Design + QSize(0, 41)},
        {"smaller than the design", QSize(400, 300)},
        {"the design again", Design},
    };
    for (const auto& c : cases) {
        w->resize(c.size);
        flush();
        expectLaidOut(w, Design, atDesign, Grows, c.what);
    }
    EXPECT_EQ(w->size(), Design);  // never smaller than the design
    w->resize(Design + QSize(150, 100));
    flush();
    EXPECT_EQ(w->corner->geometry(), QRect(610, 260, 180 + 150, 304 + 100));
    EXPECT_EQ(w->trace->geometry(), QRect(8, 20, 374 + 150, 160));
    EXPECT_EQ(child(w, "List近")->geometry(), QRect(8, 340, 178, 220 + 100));
}

TEST_F(EdgeWindowTest, WhatTheWindowPlacesAgainWhileLargerIsItsNewDesign) {
    EdgeWindow* w = openNew();
    ASSERT_TRUE(w);
    w->resize(Design + QSize(150, 100));
    flush();
    // The window's code moves the list's top down and keeps it at the bottom edge, keeping the
    // current width (as a list moved by a splitter does); and adds a box at the bottom edge.
    w->corner->setGeometry(w->corner->x(), 300, w->corner->width(), 264);
    auto* added = new QPlainTextEdit(w);
    added->setObjectName("TraceLate");
    added->setGeometry(8, 540, 300, 32);
    added->show();
    flush();
    EXPECT_EQ(w->corner->geometry(), QRect(610, 300, 180 + 150, 264 + 100));
    EXPECT_EQ(added->geometry(), QRect(8, 540, 300, 32 + 100));
    // Fitted to fewer rows it still has nothing below it: it grows from its new height.
    w->corner->resize(w->corner->width(), 200);
    flush();
    EXPECT_EQ(w->corner->geometry(), QRect(610, 300, 180 + 150, 200 + 100));
    w->resize(Design);
    flush();
    EXPECT_EQ(w->corner->geometry(), QRect(610, 300, 180, 200));
    EXPECT_EQ(added->geometry(), QRect(8, 540, 300, 32));
}

TEST_F(EdgeWindowTest, MaximisedTheAnchoredWidgetsTakeTheExtra) {
    EdgeWindow* w = openNew();
    ASSERT_TRUE(w);
    const QHash<QWidget*, QRect> atDesign = geometries(w);
    w->showMaximized();
    flush();
    expectLaidOut(w, Design, atDesign, Grows, "maximised");
    w->showNormal();
    w->resize(Design);
    flush();
    expectLaidOut(w, Design, atDesign, Grows, "normal again");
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

// ---- the built windows --------------------------------------------------------------------------------

struct WindowCase {
    const char* form;
    const char* key;
    bool throughCommonData;
    QSize design;    // the window's design size in pixels
    Anchors grows;   // worked out from the declared geometry
};

// Which of them grow: K2's result list at both edges; I5's result page (the only one whose
// contents end at its bottom) and its list in height, as the command panel stands at their right;
// J3's input page and its span grid in height; I7's and I8's tower and result pages and their
// grids (and I7's list) in width (the buttons stand below them). K1's grid, J1's pages and matrix, and the others
// end well inside the window (the command panel and the buttons beside and below them) and stay.
// I19's result page, its list and its extremes grid grow in width: the buttons stand below them.
// I6's tower and result pages with their grids and list grow in width, as I7's.
const WindowCase windowCases[] = {
    {"FormK1", "K1", false, {798, 572}, {}},
    {"FormK2", "K2", true, {798, 572}, {{"List2", {true, true}}}},
    {"FormK7", "K7", false, {798, 572}, {}},
    {"FormK10", "K10", false, {798, 572}, {}},
    {"FormI1", "I1", false, {840, 580}, {}},
    {"FormI5", "I5", false, {1020, 650}, {{"Picture2", {false, true}}, {"List1", {false, true}}}},
    {"FormJ1", "J1", false, {940, 572}, {}},
    {"FormJ3", "J3", true, {980, 620}, {{"Picture2", {false, true}}, {"DBGrid", {false, true}}}},
    {"FormJ2", "J2", true, {917, 572}, {}},
    {"FormI7", "I7", false, {798, 572},
     {{"Picture2", {true, false}}, {"Picture_塔", {true, false}}, {"MSFlexGrid1", {true, false}},
      {"MSFlexGrid2", {true, false}}, {"MSFlexGrid3", {true, false}}, {"List1", {true, false}}}},
    {"FormI8", "I8", false, {798, 572},
     {{"Picture2", {true, false}}, {"Picture_塔", {true, false}}, {"MSFlexGrid1", {true, false}},
      {"MSFlexGrid2", {true, false}}, {"MSFlexGrid3", {true, false}}}},
    {"FormI19", "I19", false, {800, 580}, {{"Picture2", {true, false}}, {"List1", {true, false}}, {"MSFlexGrid3", {true, false}}}},
    {"FormI6", "I6", false, {798, 572},
     {{"Picture2", {true, false}}, {"Picture_塔", {true, false}}, {"MSFlexGrid1", {true, false}},
      {"MSFlexGrid2", {true, false}}, {"MSFlexGrid3", {true, false}}, {"List1", {true, false}}}},
};

class BuiltWindowGrowth : public CalcFixture<CalcWindow>, public ::testing::WithParamInterface<WindowCase> {
protected:
    BuiltWindowGrowth()
        : CalcFixture({.form = GetParam().form, .key = GetParam().key, .registerWindows = [] {
                           common::registerCommonWindows();
                           common::registerSpanAndToolWindows();
                           calc::registerCalcWindows();
                       }, .throughCommonData = GetParam().throughCommonData, .quietRecordBook = true}) {}

    CalcWindow* open() {
        setCommonData(openingCommonData());
        return openNew();
    }
};

TEST_P(BuiltWindowGrowth, GrowsItsAnchoredListsAndKeepsTheRest) {
    CalcWindow* w = open();
    ASSERT_TRUE(w);
    const WindowCase& c = GetParam();
    ASSERT_EQ(w->size(), c.design);
    for (const auto& [name, growth] : c.grows) ASSERT_TRUE(child(w, name)) << name.toStdString();
    const QHash<QWidget*, QRect> atDesign = geometries(w);
    grab(w, QString(c.form) + "-design");
    w->resize(c.design + QSize(240, 160));
    flush();
    expectLaidOut(w, c.design, atDesign, c.grows, "larger");
    grab(w, QString(c.form) + "-larger");
    w->showMaximized();
    flush();
    expectLaidOut(w, c.design, atDesign, c.grows, "maximised");
    w->showNormal();
    w->resize(c.design);
    flush();
    expectLaidOut(w, c.design, atDesign, c.grows, "design again");
}

INSTANTIATE_TEST_SUITE_P(Windows, BuiltWindowGrowth, ::testing::ValuesIn(windowCases),
                         [](const ::testing::TestParamInfo<WindowCase>& info) {
                             return std::string(info.param.key);
                         });

// ---- every built window at 1600 × 1000 ------------------------------------------------------------

// Whether another control of the same container lies beyond w, to its right (right) or below it,
// for w and for each container that holds it up to the window.
bool somethingBeyond(QWidget* w, QWidget* window, bool right) {
    for (QWidget* at = w; at && at != window; at = at->parentWidget()) {
        QWidget* parent = at->parentWidget();
        if (parent->layout() && parent->layout()->indexOf(at) >= 0) return true;
        const QRect r = at->geometry();
        for (QObject* o : parent->children()) {
            auto* c = qobject_cast<QWidget*>(o);
            if (!c || c == at || c->isWindow()) continue;
            const QRect g = c->geometry();
            const bool beside = right ? g.top() <= r.bottom() && g.bottom() >= r.top() && g.x() > r.x() && g.right() > r.right()
                                      : g.left() <= r.right() && g.right() >= r.left() && g.y() > r.y() && g.bottom() > r.bottom();
            if (beside) return true;
        }
    }
    return false;
}

bool growsWithTheWindow(QWidget* c) {
    return qobject_cast<QAbstractItemView*>(c) || qobject_cast<QPlainTextEdit*>(c) || qobject_cast<QTextEdit*>(c);
}

using EveryWindowGrowth = BuiltWindowTest;

TEST_P(EveryWindowGrowth, GrowsWhatHasNothingBeyondAndCoversNothing) {
    calc::CalcWindow* w = open();
    ASSERT_TRUE(w);
    const QSize design = w->size();
    const QHash<QWidget*, QRect> atDesign = controlGeometries(w);
    struct Beyond {
        bool right, below;
    };
    QHash<QWidget*, Beyond> free;
    for (auto it = atDesign.begin(); it != atDesign.end(); ++it)
        if (growsWithTheWindow(it.key()))
            free.insert(it.key(), {!somethingBeyond(it.key(), w, true), !somethingBeyond(it.key(), w, false)});
    w->resize(1600, 1000);
    flush();
    ASSERT_EQ(w->size(), QSize(1600, 1000));
    for (auto it = free.begin(); it != free.end(); ++it) {
        const QRect was = atDesign.value(it.key());
        const QRect now = it.key()->geometry();
        const std::string what = described(it.key());
        EXPECT_EQ(now.topLeft(), was.topLeft()) << what;
        if (it->right && it->below) EXPECT_TRUE(now.width() > was.width() || now.height() > was.height()) << what;
        else if (it->right) EXPECT_GT(now.width(), was.width()) << what;
        else if (it->below) EXPECT_GT(now.height(), was.height()) << what;
        else EXPECT_EQ(now, was) << what;
    }
    // What does not grow keeps its place, and nothing comes to cover what it did not cover.
    for (auto it = atDesign.begin(); it != atDesign.end(); ++it) {
        QWidget* c = it.key();
        if (!growsWithTheWindow(c) && !c->findChildren<QWidget*>().size()) EXPECT_EQ(c->geometry(), it.value()) << described(c);
        for (QObject* o : c->parentWidget()->children()) {
            auto* s = qobject_cast<QWidget*>(o);
            if (!s || s == c || s->isWindow() || !atDesign.contains(s) || it.value().intersects(atDesign.value(s))) continue;
            EXPECT_FALSE(c->geometry().intersects(s->geometry())) << described(c) << " covers " << described(s);
        }
        if (!(c->isHidden() && c->objectName() == "Text_Debug") && !inHiddenLayout(c, w))
            EXPECT_TRUE(c->parentWidget()->rect().contains(c->geometry())) << described(c) << " beyond its container";
    }
    // The lists and grids that stayed as they were under the old rule, worked out from their
    // declarations: M2's grid has the commands to its right and nothing below; D1's and D4's lists
    // and the lift grids of I9, I18, I10 and I17 (on pages with nothing to their right) have
    // captions or frames below them.
    static const std::map<std::string, std::vector<std::pair<QString, Growth>>> named = {
        {"M2", {{"MSFlexGrid1", {false, true}}}},
        {"D1", {{"List1", {true, false}}}},
        {"D4", {{"List1", {true, false}}}},
        {"I9", {{"MSFlexGrid1", {true, false}}, {"MSFlexGrid2", {true, false}}}},
        {"I18", {{"MSFlexGrid1", {true, false}}, {"MSFlexGrid2", {true, false}}}},
        {"I10", {{"MSFlexGrid1", {true, false}}, {"MSFlexGrid2", {true, false}}}},
        {"I17", {{"MSFlexGrid1", {true, false}}, {"MSFlexGrid2", {true, false}}}},
    };
    if (const auto n = named.find(GetParam().key); n != named.end())
        for (const auto& [name, growth] : n->second) {
            QWidget* c = child(w, name);
            ASSERT_TRUE(c) << name.toStdString();
            const QRect was = atDesign.value(c);
            const QSize extra = QSize(1600, 1000) - design;
            EXPECT_EQ(c->geometry(), QRect(was.topLeft(), was.size() + QSize(growth.right ? extra.width() : 0,
                                                                            growth.bottom ? extra.height() : 0)))
                << name.toStdString();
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
