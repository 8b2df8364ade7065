// The tension-stringing window "FormJ1" on a real document: the span matrix per tower count
// and mode, the floating cell editor, the checks, the import of a span run, the two steps, the
// record in "J1展放导线" with its work table and attached table, the record book and the reload.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include <map>
#include <optional>

#include "calc/j/j_windows.h"
#include "calc/j/tension_stringing_window.h"
#include "common/common_windows.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/ui/flex_grid.h"
#include "records/record_book.h"
#include "records/records_register.h"
#include "session/guarded_application.h"
#include "session/window_registry.h"
#include "ui/calc/calc_test_fixture.h"
#include "ui/calc/heading_room.h"

namespace kesta::test {
namespace {

using calc::j::TensionStringingWindow;
using records::RecordBookWindow;

const char* const Table = "J1展放导线";

class TensionStringingWindowTest : public CalcFixture<TensionStringingWindow> {
protected:
    TensionStringingWindowTest()
        : CalcFixture({.form = "FormJ1", .key = "J1", .table = Table, .registerWindows = [] {
                           common::registerSpanAndToolWindows();
                           calc::j::registerTensionStringingWindow();
                       }, .activate = true}) {}

    // The small section: tensioner, A1, A2, puller; an obstacle in span 2, a sag in span 3.
    static void fillSection(TensionStringingWindow* w) {
        ASSERT_TRUE(w->towerCountList()->choose("2"));
        ASSERT_TRUE(w->objectList()->choose("左导线"));
        w->ropeWeightBox()->setText("15");
        w->exitCoefBox()->setText("1.01");
        w->pullCoefBox()->setText("1.02");
        const std::map<std::pair<int, int>, QString> cells = {
            {{1, 2}, "A1"},  {{1, 3}, "A2"}, {{2, 1}, "300"}, {{2, 2}, "400"}, {{2, 3}, "350"}, {{3, 1}, "10"},
            {{3, 3}, "20"},  {{4, 1}, "+"},  {{4, 3}, "-"},   {{5, 2}, "10"},  {{6, 2}, "150"}, {{7, 2}, "30"},
            {{8, 2}, "+"},   {{9, 2}, "5"},  {{10, 3}, "8"},
        };
        for (const auto& [rc, text] : cells) w->grid()->setText(rc.first, rc.second, text);
    }
    static void fillPageTwo(TensionStringingWindow* w, const QString& setTension) {
        w->setTensionBox()->setText(setTension);
        ASSERT_TRUE(w->ropeCountList()->choose("2"));
        w->pullingRopeWeightBox()->setText("10");
        w->ropeCoefBox()->setText("1.015");
    }
    static QStringList headers(QTreeWidget* l) {
        QStringList out;
        for (int i = 0; i < l->columnCount(); ++i) out << l->headerItem()->text(i);
        return out;
    }
    static QStringList rowOf(TensionStringingWindow* w, int r) {
        QStringList out;
        for (int c = 0; c < w->grid()->cols(); ++c) out << w->grid()->text(r, c);
        return out;
    }
    // Steps 1 and 2 of the small section, with the set tension at the largest exit tension.
    void bothSteps(TensionStringingWindow* w) {
        fillSection(w);
        w->stepOneButton()->click();
        ASSERT_TRUE(dialogs->messages.empty());
        w->nextButton()->click();
        fillPageTwo(w, w->largestTensionLabel()->text());
        w->stepTwoButton()->click();
        ASSERT_TRUE(dialogs->messages.empty());
        ASSERT_TRUE(saving(w));
    }

    // The small section computed in a new calculation and saved as this record.
    void saveNew(const QString& id) {
        TensionStringingWindow* w = openNew();
        ASSERT_TRUE(w);
        bothSteps(w);
        w->identifierBox()->setText(id);
        QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
        flush();
        ASSERT_FALSE(shown());
    }

    // The rows of a table, each as its field texts ("<null>" for null).
    std::vector<QStringList> rows(const std::string& table) {
        std::vector<QStringList> out;
        for (const StoredRow& row : tableRows(table)) {
            QStringList r;
            for (const auto& v : row) r << (v ? QString::fromStdString(*v) : QString("<null>"));
            out.push_back(r);
        }
        return out;
    }

    // The common span table with towers 0001 .. n: span 100 + i, height i, sign +/-, angle i.
    void putTowers(int n) {
        db().beginTrans();
        auto rs = db().openRecordset("公共档距");
        while (rs->recordCount() > 0) {
            rs->moveFirst();
            rs->deleteCurrent();
        }
        for (int i = 1; i <= n; ++i) {
            rs->addNew();
            rs->setValue("杆号", db::Value(QString::asprintf("%04d", i).toStdString()));
            rs->setValue("档距(m)", db::Value(std::to_string(100 + i)));
            rs->setValue("悬挂点高差(m)", db::Value(std::to_string(i)));
            rs->setValue("悬挂点升降(+或-)", db::Value(i % 2 ? "+" : "-"));
            rs->setValue("转角(度)", db::Value(std::to_string(i)));
            rs->update();
        }
        db().commitTrans();
    }
};

TEST_F(TensionStringingWindowTest, OpensFromTheCatalogueWithItsGridAndDefaults) {
    TensionStringingWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "张力放线计算 - " + path + " - 新计算");
    EXPECT_EQ(w->spec().helpContextId, 920);
    EXPECT_TRUE(w->page1()->isVisible());
    EXPECT_FALSE(w->page2()->isVisible());
    EXPECT_TRUE(w->nextButton()->isVisible());
    EXPECT_FALSE(w->backButton()->isVisible());
    EXPECT_FALSE(w->calculateButton()->isVisible());
    EXPECT_EQ(w->tensionFactorOptions()->chosenIndex(), 1);
    EXPECT_EQ(w->tensionFactor(), "地物障碍或中点控制弛度");
    EXPECT_EQ(w->safetyFactorBox()->currentText(), "1.1");
    EXPECT_EQ(w->exitCoefBox()->text(), "1.01");
    EXPECT_EQ(w->pullCoefBox()->text(), "1.01");
    EXPECT_EQ(w->ropeCoefBox()->text(), "1.01");
    EXPECT_EQ(w->clearanceList()->currentText(), "净空距推荐值");
    EXPECT_EQ(w->towerCountList()->count(), 30);
    EXPECT_EQ(w->towerCountList()->chosenText(), "");
    EXPECT_EQ(w->objectList()->count(), 5);
    ui::FlexGrid* g = w->grid();
    EXPECT_EQ(g->rows(), 20);
    // Its design width, or wider where the font needs it for a caption to show whole.
    EXPECT_GE(g->columnWidth(0), 190);
    EXPECT_LE(g->columnWidth(0), 200);
    for (int r = 1; r <= 10; ++r) EXPECT_EQ(g->rowHeight(r), 17) << r;
    const char* captions[] = {"序号(后-前)", "杆塔号", "与右侧杆档距 l(m)", "与右侧杆悬挂点高差 h(m)",
                              "右侧杆悬挂点升(+)降(-)", "线路转角 α(度)", "地物至右侧塔悬挂点水平距离n(m)",
                              "地物与右侧塔悬挂点高差 N(m)", "右侧塔悬挂点高于地物为+,低为-",
                              "架空线对地物竖直净距要求 y(m)", "另需考虑中点控制弛度时 f(m)"};
    for (int r = 0; r <= 10; ++r) EXPECT_EQ(g->text(r, 0), captions[r]) << r;
    EXPECT_EQ(g->item(6, 0)->foreground().color(), QColor(0, 0, 255));
    EXPECT_EQ(g->item(9, 0)->foreground().color(), QColor(0, 0, 255));
    EXPECT_EQ(g->item(10, 0)->foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(g->row(), 1);
    EXPECT_EQ(g->col(), 1);
    EXPECT_TRUE(w->gridEditArmed());
    EXPECT_EQ(w->editor()->objectName(), "Text表");
    EXPECT_FALSE(w->editor()->isVisible());
    EXPECT_TRUE(savingOff(w));

    // Nothing on a page overlaps, and everything lies inside its page and the window.
    for (QWidget* page : {w->page1(), w->page2()}) {
        QList<QWidget*> parts;
        for (QObject* o : page->children())
            if (auto* c = qobject_cast<QWidget*>(o); c && !c->isHidden() && c != w->editor()) parts << c;
        for (int i = 0; i < parts.size(); ++i) {
            EXPECT_TRUE(page->rect().contains(parts[i]->geometry())) << parts[i]->objectName().toStdString();
            for (int j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(parts[i]->geometry().intersects(parts[j]->geometry()))
                    << parts[i]->objectName().toStdString() << " / " << parts[j]->objectName().toStdString();
        }
    }
    EXPECT_TRUE(w->rect().contains(w->page1()->geometry()));
    EXPECT_FALSE(w->page1()->geometry().intersects(w->commandPanel()->geometry()));

    // Pictures of both pages with results, for a look at them.
    bothSteps(w);
    const QString shots = qEnvironmentVariableIsSet("KESTA_GRAB_DIR") ? qEnvironmentVariable("KESTA_GRAB_DIR")
                                                                       : QDir::tempPath();
    EXPECT_TRUE(w->grab().save(QDir(shots).filePath("kesta_formj1_page2.png")));
    w->backButton()->click();
    EXPECT_TRUE(w->grab().save(QDir(shots).filePath("kesta_formj1_page1.png")));
}

TEST_F(TensionStringingWindowTest, SpanMatrixFollowsTheTowerCountAndTheMode) {
    TensionStringingWindow* w = openNew();
    ASSERT_TRUE(w);
    ui::FlexGrid* g = w->grid();
    ASSERT_TRUE(w->towerCountList()->choose("5"));
    EXPECT_EQ(g->cols(), 8);
    EXPECT_EQ(rowOf(w, 0).mid(1), QStringList({"0", "1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(g->text(1, 1), "张力机");
    EXPECT_EQ(g->text(1, 7), "牵引机");
    for (int c = 1; c <= 7; ++c) EXPECT_EQ(g->item(0, c)->textAlignment(), int(Qt::AlignLeft | Qt::AlignVCenter));
    // Data typed in the tower columns stays; the new puller column is emptied below row 1.
    g->setText(2, 3, "250");
    g->setText(2, 6, "300");
    g->setText(15, 6, "x");
    ASSERT_TRUE(w->towerCountList()->choose("4"));
    EXPECT_EQ(g->cols(), 7);
    EXPECT_EQ(g->text(2, 3), "250");
    EXPECT_EQ(g->text(1, 6), "牵引机");
    for (int r = 2; r < 20; ++r) EXPECT_EQ(g->text(r, 6), "") << r;
    // From 3 to 5 towers the old puller column keeps its name; the check empties it and asks
    // for the tower number of position 4.
    ASSERT_TRUE(w->towerCountList()->choose("3"));
    ASSERT_TRUE(w->towerCountList()->choose("5"));
    EXPECT_EQ(g->text(1, 5), "牵引机");
    ASSERT_TRUE(w->objectList()->choose("地线"));
    w->ropeWeightBox()->setText("10");
    for (int c = 2; c <= 4; ++c) g->setText(1, c, "B" + QString::number(c));
    w->stepOneButton()->click();
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, " 缺少第 4 号杆的杆塔序号 ");
    EXPECT_EQ(g->text(1, 5), "");
    EXPECT_EQ(g->text(1, 7), "牵引机");

    // The grid's height by mode and count.
    struct Height {
        int option;
        const char* count;
        int twips;
    } heights[] = {{1, "1", 2775}, {1, "7", 2775}, {1, "8", 3015}, {2, "7", 1500}, {2, "30", 1740}};
    for (const Height& h : heights) {
        w->tensionFactorOptions()->choose(h.option);
        ASSERT_TRUE(w->towerCountList()->choose(h.count));
        EXPECT_EQ(g->height(), h.twips / 15) << h.option << " " << h.count;
        EXPECT_EQ(g->cols(), QString(h.count).toInt() + 3);
    }
    // The mode "自定张力" hides step 1 and its results.
    EXPECT_FALSE(w->stepOneButton()->isEnabled());
    EXPECT_FALSE(w->clearanceList()->isEnabled());
    EXPECT_FALSE(w->exitCoefBox()->isVisible());
    EXPECT_FALSE(w->list(1)->isVisible());
    w->tensionFactorOptions()->choose(1);
    EXPECT_TRUE(w->stepOneButton()->isEnabled());
    EXPECT_TRUE(w->exitCoefBox()->isVisible());
}

// The span grid shows no empty room beside its last column: with few towers it is as wide as its
// columns, with many it keeps its design width (736 pixels) and scrolls across them.
TEST_F(TensionStringingWindowTest, TheSpanGridLeavesNoEmptyRoomBesideItsColumns) {
    TensionStringingWindow* w = openNew();
    ASSERT_TRUE(w);
    ui::FlexGrid* g = w->grid();
    struct Case {
        int option;
        const char* count;  // "" as the window opens
    } cases[] = {{1, ""}, {1, "1"}, {1, "3"}, {2, "5"}, {1, "7"}, {1, "12"}, {2, "30"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.count) + " towers");
        w->tensionFactorOptions()->choose(c.option);
        if (*c.count) {
            ASSERT_TRUE(w->towerCountList()->choose(c.count));
        }
        flush();
        EXPECT_LE(g->width(), 736);
        EXPECT_GE(g->horizontalHeader()->length(), g->viewport()->width());
        if (g->horizontalHeader()->length() > g->viewport()->width()) {
            EXPECT_EQ(g->width(), 736);
            EXPECT_TRUE(g->horizontalScrollBar()->isVisible());
        }
    }
}

TEST_F(TensionStringingWindowTest, TheCellEditorNormalisesByRowAndMovesWithinTheMode) {
    TensionStringingWindow* w = openNew();
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->towerCountList()->choose("2"));
    calc::j::SpanMatrixEditor* e = w->editor();
    ui::FlexGrid* g = w->grid();
    g->setCurrentCell(1, 2);
    g->setFocus();
    flush();
    ASSERT_TRUE(e->isOpen());
    // Typed, then the arrow that writes the cell back: tower numbers and signs trimmed,
    // numbers as magnitudes.
    struct Key {
        const char* typed;
        Qt::Key then;
        int row, col;  // the cell written
        const char* stored;
    } keys[] = {
        {" A1 ", Qt::Key_Down, 1, 2, "A1"},  {"-400", Qt::Key_Down, 2, 2, "400"}, {"-12.5", Qt::Key_Down, 3, 2, "12.5"},
        {" - ", Qt::Key_Down, 4, 2, "-"},    {"-10", Qt::Key_Down, 5, 2, "10"},   {"150", Qt::Key_Down, 6, 2, "150"},
        {"30", Qt::Key_Down, 7, 2, "30"},    {" + ", Qt::Key_Down, 8, 2, "+"},    {"5", Qt::Key_Down, 9, 2, "5"},
        {"0.5", Qt::Key_Left, 10, 2, "0.5"},
    };
    for (const Key& k : keys) {
        ASSERT_EQ(e->editRow(), k.row) << k.typed;
        QTest::keyClicks(e, k.typed);
        QTest::keyClick(e, k.then);
        flush();
        EXPECT_EQ(g->text(k.row, k.col), k.stored) << k.typed;
    }
    // Down stops at row 10; the key then counts as typing (it clears the results).
    EXPECT_EQ(e->editRow(), 10);
    QTest::keyClick(e, Qt::Key_Down);
    EXPECT_EQ(e->editRow(), 10);
    // The symbol label of the row is red while the editor is on it.
    g->setCurrentCell(2, 1);
    flush();
    ASSERT_EQ(e->editRow(), 2);
    QLabel* L = w->findChild<QLabel*>("Label_L");
    ASSERT_TRUE(L);
    w->pullCoefBox()->setFocus();
    flush();
    EXPECT_EQ(L->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    g->setFocus();
    flush();
    EXPECT_EQ(L->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    // In the mode "自定张力" Down stops at row 5.
    w->tensionFactorOptions()->choose(2);
    g->setCurrentCell(4, 1);
    g->setFocus();
    flush();
    ASSERT_EQ(e->editRow(), 4);
    QTest::keyClick(e, Qt::Key_Down);
    EXPECT_EQ(e->editRow(), 5);
    QTest::keyClick(e, Qt::Key_Down);
    EXPECT_EQ(e->editRow(), 5);
}

TEST_F(TensionStringingWindowTest, StepOneChecksInOrderWithTheirFocus) {
    struct Case {
        const char* name;
        std::function<void(TensionStringingWindow*)> change;
        QString text, title;
        QString focus;  // objectName; "Text表" with the editor on (row, col)
        int row = 0, col = 0;
    } cases[] = {
        {"one tower", [](TensionStringingWindow* w) { w->towerCountList()->choose("1"); }, " 杆塔数量过少 ", "缺少参数",
         "Combo_杆数"},
        {"no weight", [](TensionStringingWindow* w) { w->ropeWeightBox()->setText(""); }, " 请输入 被牵线绳自重(N/m)  ",
         "缺少参数", "Text_线重"},
        {"exit coefficient", [](TensionStringingWindow* w) { w->exitCoefBox()->setText("0.9"); },
         " 请输入: 算出口张力时 滑轮对被牵线绳阻力系数 ", "缺少参数", "Text_导线阻力系数低"},
        {"duplicate", [](TensionStringingWindow* w) { w->grid()->setText(1, 3, "A1"); },
         " 第 1 号与第 2 号的杆塔号重复 ", "缺少参数", "Text表", 1, 3},
        {"angle", [](TensionStringingWindow* w) { w->grid()->setText(5, 2, "180"); }, " A1 杆线路转角过大 ", "参数错误",
         "Text表", 5, 2},
        {"margin", [](TensionStringingWindow* w) { w->grid()->setText(9, 2, "30"); }, "A1 到 A2 杆地物高度太高 ",
         "参数错误", ""},
    };
    for (const Case& c : cases) {
        TensionStringingWindow* w = openNew();
        ASSERT_TRUE(w) << c.name;
        fillSection(w);
        c.change(w);
        w->stepOneButton()->setFocus();
        dialogs->messages.clear();
        w->stepOneButton()->click();
        flush();
        ASSERT_EQ(dialogs->messages.size(), 1u) << c.name;
        EXPECT_EQ(dialogs->messages[0].text, c.text) << c.name;
        EXPECT_EQ(dialogs->messages[0].title, c.title) << c.name;
        EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::None) << c.name;
        EXPECT_EQ(dialogs->messages[0].buttons, ui::Buttons::Ok) << c.name;
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus) << c.name;
        EXPECT_EQ(focus->objectName(), c.focus.isEmpty() ? "Cmd计算1" : c.focus) << c.name;
        if (c.focus == "Text表") {
            EXPECT_EQ(w->editor()->editRow(), c.row) << c.name;
            EXPECT_EQ(w->editor()->editCol(), c.col) << c.name;
        }
        EXPECT_EQ(w->largestTensionLabel()->text(), "") << c.name;
        w->close();
        flush();
    }
}

TEST_F(TensionStringingWindowTest, BothStepsTheirResultsAndWhatClearsThem) {
    TensionStringingWindow* w = openNew();
    ASSERT_TRUE(w);
    fillSection(w);
    // Page 2 needs step 1 first.
    w->nextButton()->click();
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, " 请先计算架空线水平张力 ");
    EXPECT_EQ(dialogs->messages[0].title, "缺少参数");
    EXPECT_TRUE(w->page1()->isVisible());
    dialogs->messages.clear();

    const QString before = "unchanged";
    QApplication::clipboard()->setText(before);
    w->stepOneButton()->click();
    ASSERT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(QApplication::clipboard()->text(), before);  // step 1 alone leaves the clipboard
    EXPECT_EQ(w->controlSpanLabel()->text(), "A2 - 牵引机");
    const QString largest = w->largestTensionLabel()->text();
    ASSERT_FALSE(largest.isEmpty());
    EXPECT_EQ(headers(w->list(1)), QStringList({"档号", "张力机 - A1", "A1 - A2", "A2 - 牵引机"}));
    ASSERT_EQ(w->list(1)->topLevelItemCount(), 1);
    EXPECT_EQ(w->list(1)->topLevelItem(0)->text(0), "对应张力机出口张力 Tt(kN)");
    EXPECT_EQ(w->list(1)->topLevelItem(0)->text(1), "");
    // No tension: a column as narrow as its heading lets it be, narrower than one with a tension.
    EXPECT_GE(w->list(1)->columnWidth(1), headingRoom(w->list(1)->header(), "张力机 - A1"));
    EXPECT_LT(w->list(1)->columnWidth(1), w->list(1)->columnWidth(2));
    EXPECT_EQ(w->list(1)->columnWidth(2), 1290 / 15);
    EXPECT_TRUE(savingOff(w));

    w->nextButton()->click();
    EXPECT_TRUE(w->page2()->isVisible());
    EXPECT_TRUE(w->backButton()->isVisible());
    EXPECT_FALSE(w->nextButton()->isVisible());
    // Page-2 checks: one newton below the largest exit tension is refused, the value passes.
    fillPageTwo(w, QString::number(largest.toInt() - 1));
    w->stepTwoButton()->click();
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, " 张力机整定张力值不能小于计算出的最大张力 ");
    EXPECT_EQ(QApplication::focusWidget(), w->setTensionBox());
    dialogs->messages.clear();
    w->ropeCoefBox()->setText("0.99");
    w->setTensionBox()->setText(largest);
    w->stepTwoButton()->click();
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, " 请输入: 滑轮对牵引用绳阻力系数 ");
    EXPECT_EQ(QApplication::focusWidget(), w->ropeCoefBox());
    dialogs->messages.clear();
    w->ropeCoefBox()->setText("1.015");
    w->stepTwoButton()->click();
    ASSERT_TRUE(dialogs->messages.empty());
    ASSERT_TRUE(saving(w));
    EXPECT_EQ(headers(w->list(2)), QStringList({"导线被牵引到杆号", "A1", "A2"}));
    EXPECT_EQ(headers(w->list(3)), QStringList({"      架空线牵引到杆号 ---->", "张力机", "A1"}));
    EXPECT_EQ(w->list(3)->topLevelItemCount(), 2);
    EXPECT_EQ(headers(w->list(4)), QStringList({"杆号", "名称", "数值"}));
    ASSERT_EQ(w->list(4)->topLevelItemCount(), 12);
    EXPECT_EQ(w->list(4)->topLevelItem(1)->foreground(0).color(), QColor(0, 0, 255));
    EXPECT_EQ(w->list(4)->topLevelItem(6)->foreground(0).color(), QColor(255, 0, 0));
    const QString force = w->pullerForceLabel()->text();
    ASSERT_FALSE(force.isEmpty());
    EXPECT_EQ(w->overloadLabel()->text(), QString::number(static_cast<long long>(std::floor(force.toDouble() * 1.1))));
    EXPECT_FALSE(w->ropeLengthLabel()->text().isEmpty());
    // The trace of both steps on the clipboard; the trace box emptied.
    const QString trace = QApplication::clipboard()->text();
    EXPECT_TRUE(trace.startsWith("水平张力1=0.000; S1=0.000; ")) << trace.left(60).toStdString();
    EXPECT_TRUE(trace.contains("牵引力1="));
    EXPECT_TRUE(trace.contains("包络角="));
    EXPECT_FALSE(trace.contains(QChar(0)));
    // A line-break item is a carriage return followed by "; ", its character 0 dropped.
    EXPECT_TRUE(trace.contains("制动张力1=0.000; \r; 水平张力2=")) << trace.left(120).toStdString();
    EXPECT_EQ(trace.count("\r"), trace.count("\r; "));
    EXPECT_EQ(w->traceBox()->text(), "");

    // The safety factor recomputes the overload value and leaves saving on.
    w->safetyFactorBox()->setEditText("1.2");
    EXPECT_EQ(w->overloadLabel()->text(), QString::number(static_cast<long long>(std::floor(force.toDouble() * 1.2))));
    EXPECT_TRUE(saving(w));
    // A page-2 change clears the page-2 results only.
    w->pullingRopeWeightBox()->setText("12");
    EXPECT_TRUE(savingOff(w));
    EXPECT_EQ(w->list(2)->topLevelItemCount(), 0);
    EXPECT_EQ(w->pullerForceLabel()->text(), "");
    EXPECT_EQ(w->largestTensionLabel()->text(), largest);
    EXPECT_EQ(w->list(1)->topLevelItemCount(), 1);
    // A page-1 change clears step 1 and the page-2 lists.
    w->stepTwoButton()->click();
    ASSERT_TRUE(saving(w));
    w->backButton()->click();
    w->ropeWeightBox()->setText("16");
    EXPECT_TRUE(savingOff(w));
    EXPECT_EQ(w->largestTensionLabel()->text(), "");
    EXPECT_EQ(w->controlSpanLabel()->text(), "");
    EXPECT_EQ(w->list(1)->topLevelItemCount(), 0);
    EXPECT_EQ(w->list(4)->topLevelItemCount(), 0);

    // Too small a set tension for the rope: the run-time message of step 2.
    w->tensionFactorOptions()->choose(2);
    w->nextButton()->click();
    ASSERT_TRUE(w->page2()->isVisible());
    w->setTensionBox()->setText("3000");
    w->pullingRopeWeightBox()->setText("500");
    dialogs->messages.clear();
    w->stepTwoButton()->click();
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "数据有误,无法继续!");
    EXPECT_EQ(dialogs->messages[0].title, "参数错误");
    EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::Information);
    EXPECT_TRUE(savingOff(w));
    EXPECT_EQ(w->list(2)->topLevelItemCount(), 1);  // what was shown before the fault stays
    EXPECT_EQ(w->list(3)->topLevelItemCount(), 0);
}

TEST_F(TensionStringingWindowTest, TheSplitterResizesTheLowerLists) {
    // At the design size and in a larger window: the lists above the bar show all their rows, so
    // they keep their heights there and the bar its place; it moves by what it is dragged, within
    // the limits of the design. The lower list keeps its bottom at the design size; in the larger
    // window it is as high as its rows, more than any of the drags gives it, and keeps that height.
    for (const QSize size : {QSize(940, 572), QSize(1600, 1000)}) {
        SCOPED_TRACE(size.width());
        TensionStringingWindow* w = openNew();
        ASSERT_TRUE(w);
        bothSteps(w);
        w->resize(size);
        flush();
        calc::j::SplitterBar* bar = w->splitter();
        QTreeWidget* upper = w->list(3);
        QTreeWidget* lower = w->list(4);
        EXPECT_EQ(bar->toolTip(), "按下左键可上下调整表格宽度");
        const int top = 4245 / 15;
        ASSERT_EQ(bar->y(), top);
        const int bottom = lower->geometry().bottom();
        const int rowsHigh = lower->height();
        const bool larger = size != QSize(940, 572);
        // The most a drag gives it: the bar 30 pixels (450 twips) up, 6810 − 615 − 3795 twips.
        if (larger) ASSERT_GT(rowsHigh, 2400 / 15);
        struct Drag {
            int dy;        // pixels
            int expected;  // the bar's top afterwards, from where it stood
        } drags[] = {{-30, -30}, {20, -10}, {-400, -10}, {400, -10}};
        for (const Drag& d : drags) {
            QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, QPoint(10, 1));
            EXPECT_TRUE(bar->dragging());
            QMouseEvent move(QEvent::MouseMove, QPointF(10, 1 + d.dy), bar->mapToGlobal(QPointF(10, 1 + d.dy)),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(bar, &move);
            QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, QPoint(10, 1 + d.dy));
            flush();
            EXPECT_FALSE(bar->dragging());
            EXPECT_EQ(bar->y(), top + d.expected) << d.dy;
            // The upper list ends at the bar, the lower one begins below it.
            EXPECT_EQ(upper->geometry().bottom() + 1, bar->y()) << d.dy;
            EXPECT_EQ(lower->y(), bar->y() + 2) << d.dy;
            if (larger)
                EXPECT_EQ(lower->height(), rowsHigh) << d.dy;
            else
                EXPECT_NEAR(lower->geometry().bottom(), bottom, 1) << d.dy;
        }
        // Back at the design size the bar stands where it was dragged to in the design.
        w->resize(940, 572);
        flush();
        EXPECT_EQ(bar->y(), 4245 / 15 - 10);
        EXPECT_EQ(upper->geometry().bottom() + 1, bar->y());
        EXPECT_EQ(lower->y(), bar->y() + 2);
        w->close();
        flush();
    }
}

// Maximised on a large screen, a result list of a few rows gains no height it cannot fill: each
// list of either page shows all its rows and ends no lower than its last row, or keeps its
// design height where that held them all already.
TEST_F(TensionStringingWindowTest, ListsOfFewRowsTakeNoRoomTheyCannotFill) {
    TensionStringingWindow* w = openNew();
    ASSERT_TRUE(w);
    bothSteps(w);
    flush();
    std::map<QTreeWidget*, QRect> design;
    for (int i = 1; i <= 4; ++i) design[w->list(i)] = w->list(i)->geometry();
    w->resize(FullScreen);
    flush();
    grab(w, "FormJ1_page2_full_screen");
    for (const bool second : {true, false}) {
        if (!second) {
            w->backButton()->click();
            flush();
        }
        for (int i = second ? 2 : 1; i <= (second ? 4 : 1); ++i) {
            QTreeWidget* l = w->list(i);
            SCOPED_TRACE(i);
            ASSERT_GT(l->topLevelItemCount(), 0);
            const QRect last = l->visualRect(l->model()->index(l->topLevelItemCount() - 1, 0));
            EXPECT_LE(last.bottom(), l->viewport()->height() - 1);  // every row shown
            if (l->height() > design[l].height()) {
                EXPECT_LE(l->viewport()->height() - (last.bottom() + 1), 2);
            } else {
                EXPECT_EQ(l->height(), design[l].height());
            }
            // Its columns stand within it: it is as wide as at the design size.
            EXPECT_EQ(l->width(), design[l].width());
        }
    }
    grab(w, "FormJ1_page1_full_screen");
}

TEST_F(TensionStringingWindowTest, ImportsARunOfAtMostThirtyTowers) {
    struct Case {
        int towers;  // 0: closed without an export
        bool refused;
    } cases[] = {{31, true}, {0, true}, {3, false}, {30, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.towers);
        putTowers(c.towers == 0 ? 4 : c.towers);
        TensionStringingWindow* w = openNew();
        ASSERT_TRUE(w);
        fillSection(w);
        dialogs->messages.clear();
        importSpans(w->importButton(), c.towers);
        ASSERT_EQ(shown(), w);
        if (c.refused) {
            if (c.towers > 0) {
                ASSERT_EQ(dialogs->messages.size(), 1u);
                EXPECT_EQ(dialogs->messages[0].text, " 杆数不能大于30! ");
                EXPECT_EQ(dialogs->messages[0].title, "导入档距表");
                EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::Information);
            } else {
                EXPECT_TRUE(dialogs->messages.empty());
            }
            EXPECT_EQ(w->towerCountList()->chosenText(), "2");
            EXPECT_EQ(w->grid()->cols(), 5);
            EXPECT_EQ(w->grid()->text(1, 2), "A1");
            EXPECT_EQ(w->grid()->text(2, 1), "300");
        } else {
            EXPECT_TRUE(dialogs->messages.empty());
            const int m = c.towers;
            EXPECT_EQ(w->towerCountList()->chosenText(), QString::number(m));
            EXPECT_EQ(w->grid()->cols(), m + 3);
            for (int i = 1; i <= m; ++i) {
                EXPECT_EQ(w->grid()->text(1, i + 1), QString::asprintf("%04d", i)) << i;
                for (int r = 2; r <= 5; ++r) {
                    const QString expected = i == m ? QString()
                                             : r == 2 ? QString::number(100 + i)
                                             : r == 3 ? QString::number(i)
                                             : r == 4 ? QString(i % 2 ? "+" : "-")
                                                      : QString::number(i);
                    EXPECT_EQ(w->grid()->text(r, i + 1), expected) << r << "," << i;
                }
            }
            // The tensioner column and the obstacle rows keep their texts.
            EXPECT_EQ(w->grid()->text(2, 1), "300");
            EXPECT_EQ(w->grid()->text(6, 2), "150");
            EXPECT_EQ(w->grid()->text(1, 1), "张力机");
            EXPECT_EQ(w->grid()->text(1, m + 2), "牵引机");
        }
        w->close();
        flush();
    }
}

TEST_F(TensionStringingWindowTest, SavesTheRecordWorkTableAndAttachedTableAndReloads) {
    TensionStringingWindow* w = openNew();
    ASSERT_TRUE(w);
    bothSteps(w);
    const QString largest = w->largestTensionLabel()->text();
    const QString force = w->pullerForceLabel()->text();
    const QString overload = w->overloadLabel()->text();
    const QString length = w->ropeLengthLabel()->text();
    // The safety factor is checked before the identifier.
    w->safetyFactorBox()->setEditText("0.9");
    w->saveButton(3)->click();
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, " 请输入: 牵引机过载保安值 ");
    EXPECT_EQ(dialogs->messages[0].title, "缺少参数");
    dialogs->messages.clear();
    w->safetyFactorBox()->setEditText("1.1");
    w->saveButton(3)->click();
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "  请输入:编号  ");
    dialogs->messages.clear();
    EXPECT_EQ(db().rowCount(Table), 0);

    w->identifierBox()->setText("放线 1");
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_FALSE(shown());
    auto r = record("放线 1");
    EXPECT_EQ(r["序号"], "1");
    EXPECT_EQ(r["张力机和牵引机之间杆塔数"], "2");
    EXPECT_EQ(r["张力整定因素"], "地物障碍或中点控制弛度");
    EXPECT_EQ(r["牵引机安全系数"], "1.1");
    EXPECT_EQ(r["展放对象"], "左导线");
    EXPECT_EQ(r["被牵线绳自重(N/m)"], "15");
    EXPECT_EQ(r["被牵线绳根数"], "2");
    EXPECT_EQ(r["算牵引机力时滑轮对被牵绳阻力系数"], "1.02");
    EXPECT_EQ(r["滑轮对牵引用绳阻力系数"], "1.015");
    EXPECT_EQ(r["牵引用绳单位长度自重(N/m)"], "10");
    EXPECT_EQ(r["算出口张力时滑轮对被牵绳阻力系数"], "1.01");
    EXPECT_EQ(r["控制档"], "A2 - 牵引机");
    EXPECT_EQ(r["张力机出口张力最大计算值(N/根)"], largest.toStdString());
    EXPECT_EQ(r["张力机实际整定张力(N/根)"], largest.toStdString());
    EXPECT_EQ(r["牵引机最大牵引力(N)"], force.toStdString());
    EXPECT_EQ(r["牵引机过载保安值(N)"], overload.toStdString());
    EXPECT_EQ(r["被牵线绳长度(m)"], length.toStdString());
    EXPECT_EQ(r["——————计算结果——————"], " ");

    // The work table: 19 rows of fields 0 .. n + 2, the rest null; the attached table the same.
    const auto work = rows("展放档距");
    ASSERT_EQ(work.size(), 19u);
    EXPECT_EQ(work[0].mid(0, 6), QStringList({"杆塔号", "张力机", "A1", "A2", "牵引机", "<null>"}));
    EXPECT_EQ(work[10][0], "对应导线水平张力 H(kN)");
    EXPECT_EQ(work[10][1], "");  // span 1: neither obstacle nor sag
    EXPECT_FALSE(work[10][2].isEmpty());
    EXPECT_EQ(work[12][0], "对应牵引机牵引力 Tp(kN)");
    EXPECT_EQ(work[13][0], "导线后倾角 θB");
    EXPECT_TRUE(work[13][2].startsWith("+") || work[13][2].startsWith("-"));
    EXPECT_EQ(work[18][0], "滑车上牵引绳最小下压力 Wk(kN)");
    ASSERT_TRUE(db().hasTable("附属J1展放档距1"));
    EXPECT_EQ(rows("附属J1展放档距1"), work);

    // The record book shows the record with its attached table.
    RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    ASSERT_EQ(b->list1()->model()->rowCount(), 1);
    EXPECT_EQ(b->list1()->model()->index(0, 0).data().toString(), "放线 1");
    select(b, "放线 1");
    std::map<QString, QString> details = shownFields(b);
    EXPECT_EQ(details["控制档"], "A2 - 牵引机");
    EXPECT_EQ(details["牵引机最大牵引力(N)"], force);
    // ... and the record's attached table: 19 rows of 33 columns, the span matrix as saved.
    EXPECT_TRUE(b->ShowsAttachedTable);
    ASSERT_EQ(b->grid()->rowCount(), 19);
    ASSERT_EQ(b->grid()->columnCount(), 33);
    EXPECT_EQ(b->grid()->horizontalHeaderItem(1)->text(), "0(张力机)");
    EXPECT_EQ(b->grid()->item(0, 2)->text(), "A1");
    EXPECT_EQ(b->grid()->item(10, 0)->text(), "对应导线水平张力 H(kN)");

    // The recalculation reloads everything; page 2 waits for a fresh step 1.
    b->Toolbar_ButtonClick("edit");
    w = activated(shown());
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "张力放线计算 - " + path + " - 放线 1");
    EXPECT_EQ(w->identifierBox()->text(), "放线 1");
    EXPECT_EQ(w->towerCountList()->chosenText(), "2");
    EXPECT_EQ(w->tensionFactorOptions()->chosenIndex(), 1);
    EXPECT_EQ(w->objectList()->chosenText(), "左导线");
    EXPECT_EQ(w->ropeWeightBox()->text(), "15");
    EXPECT_EQ(w->exitCoefBox()->text(), "1.01");
    EXPECT_EQ(w->pullCoefBox()->text(), "1.02");
    EXPECT_EQ(w->setTensionBox()->text(), largest);
    EXPECT_EQ(w->ropeCountList()->chosenText(), "2");
    EXPECT_EQ(w->pullingRopeWeightBox()->text(), "10");
    EXPECT_EQ(w->ropeCoefBox()->text(), "1.015");
    EXPECT_EQ(w->safetyFactorBox()->currentText(), "1.1");
    EXPECT_EQ(w->controlSpanLabel()->text(), "A2 - 牵引机");
    EXPECT_EQ(w->largestTensionLabel()->text(), largest);
    for (int row = 1; row <= 19; ++row)
        EXPECT_EQ(rowOf(w, row).mid(1), work[static_cast<std::size_t>(row - 1)].mid(1, 4)) << row;
    EXPECT_EQ(w->grid()->text(11, 0), "对应导线水平张力 H(kN)");
    EXPECT_TRUE(savingOff(w));
    EXPECT_TRUE(w->gridEditArmed());
    w->nextButton()->click();
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, " 请先计算架空线水平张力 ");
    dialogs->messages.clear();
    // Recalculated and saved again: the record keeps its number, its attached table is replaced.
    w->stepOneButton()->click();
    w->nextButton()->click();
    w->setTensionBox()->setText(QString::number(largest.toInt() + 1000));
    w->stepTwoButton()->click();
    ASSERT_TRUE(saving(w));
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    EXPECT_EQ(db().rowCount(Table), 1);
    r = record("放线 1");
    EXPECT_EQ(r["序号"], "1");
    EXPECT_EQ(r["张力机实际整定张力(N/根)"], std::to_string(largest.toInt() + 1000));
    EXPECT_EQ(rows("附属J1展放档距1").size(), 19u);
    EXPECT_EQ(rows("附属J1展放档距1"), rows("展放档距"));
    EXPECT_NE(rows("展放档距"), work);
}

TEST_F(TensionStringingWindowTest, OwnTensionStoresNullsAndADuplicateChangesNothing) {
    TensionStringingWindow* w = openNew();
    ASSERT_TRUE(w);
    fillSection(w);
    // Step 1 in the other mode first: its results go with the change of mode.
    w->stepOneButton()->click();
    ASSERT_FALSE(w->largestTensionLabel()->text().isEmpty());
    w->tensionFactorOptions()->choose(2);
    EXPECT_EQ(w->largestTensionLabel()->text(), "");
    w->nextButton()->click();
    ASSERT_TRUE(dialogs->messages.empty());
    ASSERT_TRUE(w->page2()->isVisible());
    // No bound in this mode: 0 passes the checks, and is then too small for the rope's weight.
    fillPageTwo(w, "0");
    w->stepTwoButton()->click();
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "数据有误,无法继续!");
    dialogs->messages.clear();
    w->setTensionBox()->setText("30000");
    w->stepTwoButton()->click();
    ASSERT_TRUE(dialogs->messages.empty());
    ASSERT_TRUE(saving(w));
    w->identifierBox()->setText("A");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    auto r = record("A");
    EXPECT_EQ(r["张力整定因素"], "自定张力");
    EXPECT_EQ(r["算出口张力时滑轮对被牵绳阻力系数"], std::nullopt);
    EXPECT_EQ(r["控制档"], std::nullopt);
    EXPECT_EQ(r["张力机出口张力最大计算值(N/根)"], std::nullopt);
    const auto work = rows("展放档距");
    ASSERT_EQ(work.size(), 19u);
    EXPECT_EQ(work[10].mid(0, 5), QStringList({"对应导线水平张力 H(kN)", "", "", "", ""}));
    EXPECT_EQ(work[11].mid(0, 5), QStringList({"对应张力机张力 Tt(kN)", "", "", "", ""}));
    EXPECT_FALSE(work[12][2].isEmpty());  // the puller force at A1

    // A second calculation with the same identifier: nothing is written.
    w = openNew();
    ASSERT_TRUE(w);
    fillSection(w);
    w->grid()->setText(1, 2, "B1");
    w->tensionFactorOptions()->choose(2);
    w->nextButton()->click();
    fillPageTwo(w, "30000");
    w->stepTwoButton()->click();
    ASSERT_TRUE(saving(w));
    w->identifierBox()->setText("A");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, " 不能有重复编号 ");
    EXPECT_EQ(dialogs->messages[0].title, "检验");
    EXPECT_EQ(QApplication::focusWidget(), w->identifierBox());
    EXPECT_EQ(shown(), w);
    EXPECT_EQ(db().rowCount(Table), 1);
    EXPECT_EQ(rows("展放档距"), work);
    EXPECT_FALSE(db().hasTable("附属J1展放档距2"));
}

TEST_F(TensionStringingWindowTest, AFailureAfterTheRecordRollsTheWholeSaveBack) {
    // Without the work table the save fails after the record was written: nothing stays, the
    // failure is reported, the window stays open with its results.
    db().deleteTable("展放档距");
    TensionStringingWindow* w = openNew();
    ASSERT_TRUE(w);
    bothSteps(w);
    w->identifierBox()->setText("B");
    expectFailedSave(w, 3, saveFailureText("找不到输入表 '展放档距'。"));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(db().rowCount(Table), 0);
    EXPECT_FALSE(db().hasTable("附属J1展放档距1"));
    // The grid keeps the result rows written before the fault.
    EXPECT_EQ(w->grid()->text(11, 0), "对应导线水平张力 H(kN)");
    EXPECT_FALSE(w->grid()->text(13, 2).isEmpty());
}

TEST_F(TensionStringingWindowTest, AFailedAttachedTableOrRecordFailsTheWholeSaveAndSaysSo) {
    const std::vector<QStringList> workBefore = rows("展放档距");
    int saved = 0;
    for (const SaveFault& c : attachedSaveFaults("放线", "J1", "展放档距")) {
        SCOPED_TRACE(c.what);
        TensionStringingWindow* w = openNew();
        ASSERT_TRUE(w);
        bothSteps(w);
        HeldTable held = c.staleAttachedHeld ? holdStaleAttachedTable("展放档距", c.attached) : HeldTable{};
        const std::vector<QStringList> work = rows("展放档距");
        w->identifierBox()->setText(c.failingId);
        expectFailedSave(w, 3, saveFailureText(c.description));
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(db().rowCount(Table), saved);
        EXPECT_EQ(rows("展放档距"), work);
        expectAttachedUntouched(c);
        // What was entered is all there.
        EXPECT_EQ(w->identifierBox()->text(), c.failingId);
        EXPECT_EQ(w->ropeWeightBox()->text(), "15");
        EXPECT_EQ(w->grid()->text(1, 2), "A1");
        EXPECT_EQ(w->grid()->text(6, 2), "150");
        EXPECT_TRUE(w->gridEditArmed());
        // With the cause gone, the same save goes through whole.
        held.release();
        w->identifierBox()->setText(QStringLiteral("放线 %1").arg(++saved));
        QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
        flush();
        EXPECT_TRUE(dialogs->messages.empty());
        EXPECT_FALSE(shown());
        EXPECT_EQ(db().rowCount(Table), saved);
        EXPECT_EQ(record(QStringLiteral("放线 %1").arg(saved).toStdString())["序号"], std::to_string(saved));
        EXPECT_EQ(rows(c.attached).size(), 19u);
        EXPECT_EQ(rows(c.attached), rows("展放档距"));
        window->show();
    }
    EXPECT_NE(rows("展放档距"), workBefore);
}

TEST_F(TensionStringingWindowTest, AFailedRecalculationLeavesTheRecordAndItsAttachedTable) {
    saveNew("甲");
    ASSERT_FALSE(HasFatalFailure());
    const FieldList stored = storedFields("甲");
    const std::vector<QStringList> attached = rows("附属J1展放档距1");
    ASSERT_EQ(attached.size(), 19u);
    TensionStringingWindow* w = recalculate("甲");
    ASSERT_TRUE(w);
    w->stepOneButton()->click();
    w->nextButton()->click();
    w->setTensionBox()->setText(QString::number(w->largestTensionLabel()->text().toInt() + 1000));
    w->stepTwoButton()->click();
    ASSERT_TRUE(saving(w));
    // Another program reads the record's attached table and keeps others from changing it.
    auto other = db::Database::open(path.toStdString());
    auto held = other->openRecordset("附属J1展放档距1", db::RecordsetType::Table, db::DenyWrite);
    expectFailedSave(w, 3, saveFailureText("无法锁定表 '附属J1展放档距1'; 当前它正被另一个人或进程使用。"));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(storedFields("甲"), stored);
    EXPECT_EQ(rows("附属J1展放档距1"), attached);
    held.reset();
    other.reset();
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_FALSE(shown());
    EXPECT_EQ(db().rowCount(Table), 1);
    EXPECT_NE(storedFields("甲"), stored);
}

TEST_F(TensionStringingWindowTest, AReopenedRecordNormalisesItsSpanMatrixAsTyping) {
    saveNew("甲");
    ASSERT_FALSE(HasFatalFailure());
    // The attached table as another writer left it: blanks around names and signs, numbers
    // with signs, leading zeros and trailing ones.
    struct Cell {
        int row, col;  // grid row = attached row, grid column = field
        const char* stored;
        const char* shown;
    };
    const Cell cells[] = {
        {1, 2, " A1 ", "A1"},   {2, 1, "0300.50", "300.5"}, {2, 2, "-400", "400"}, {3, 1, " 10 ", "10"},
        {4, 1, "  + ", "+"},    {6, 2, "-150", "150"},      {7, 2, "30.000", "30"}, {8, 2, " - ", "-"},
        {9, 2, "5.", "5"},      {10, 3, "0.80", "0.8"},
    };
    QString resultCell;
    {
        auto rs = db().openRecordset("附属J1展放档距1");
        int row = 1;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext(), ++row) {
            if (row == 14) resultCell = QString::fromStdString(rs->value(2).toText());
            for (const Cell& c : cells)
                if (c.row == row) {
                    rs->edit();
                    rs->setValue(c.col, db::Value(c.stored));
                    rs->update();
                }
        }
    }
    // A result row keeps its stored text (a signed angle).
    ASSERT_TRUE(resultCell.startsWith("+") || resultCell.startsWith("-")) << resultCell.toStdString();
    TensionStringingWindow* w = recalculate("甲");
    ASSERT_TRUE(w);
    for (const Cell& c : cells) EXPECT_EQ(w->grid()->text(c.row, c.col), c.shown) << c.stored;
    EXPECT_EQ(w->grid()->text(14, 2), resultCell);
    EXPECT_TRUE(w->gridEditArmed());
}

TEST_F(TensionStringingWindowTest, ResultsTooLongForTheirFieldsAreNeverShown) {
    // Step 1: a rope weight of 1E30 N/m makes the exit tensions some 30 digits long, beyond the
    // 20 characters of "张力机出口张力最大计算值(N/根)": nothing of the step stays shown.
    TensionStringingWindow* w = openNew();
    ASSERT_TRUE(w);
    fillSection(w);
    // Without the obstacle of span 2 (no wire over it at that weight); the sag of span 3 stays.
    for (int r = 5; r <= 9; ++r) w->grid()->setText(r, 2, "");
    w->ropeWeightBox()->setText("1E30");
    dialogs->messages.clear();
    w->stepOneButton()->click();
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "数据有误,无法继续计算!");
    EXPECT_EQ(w->largestTensionLabel()->text(), "");
    EXPECT_EQ(w->controlSpanLabel()->text(), "");
    EXPECT_EQ(w->list(1)->topLevelItemCount(), 0);
    EXPECT_FALSE(saving(w));

    // Step 2: a set tension of 1E30 N makes the puller force as long, beyond the 20 characters
    // of "牵引机最大牵引力(N)": the pull results are cleared and saving stays off.
    fillSection(w);
    dialogs->messages.clear();
    w->stepOneButton()->click();
    ASSERT_TRUE(dialogs->messages.empty());
    const QString largest = w->largestTensionLabel()->text();
    ASSERT_FALSE(largest.isEmpty());
    w->nextButton()->click();
    fillPageTwo(w, "1E30");
    w->stepTwoButton()->click();
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "数据有误,无法继续!");
    EXPECT_EQ(w->pullerForceLabel()->text(), "");
    EXPECT_EQ(w->overloadLabel()->text(), "");
    EXPECT_EQ(w->list(2)->topLevelItemCount(), 0);
    EXPECT_FALSE(saving(w));
    // The largest exit tension as the set tension: results the record holds, and saving.
    dialogs->messages.clear();
    w->setTensionBox()->setText(largest);
    w->stepTwoButton()->click();
    ASSERT_TRUE(dialogs->messages.empty());
    EXPECT_FALSE(w->pullerForceLabel()->text().isEmpty());
    EXPECT_TRUE(saving(w));
}

// In the mode "自定张力" "下一步 >>" reads the page-1 numbers and the span matrix: one it cannot
// use ends the step with the window's run-time message (a number that reads as 0 with the box's
// own check), and page 1 stays. Step 1 reads the same and ends with its own run-time message.
TEST_F(TensionStringingWindowTest, AnUnusableNumberOnPageOneEndsEitherStepWithAMessage) {
    struct Case {
        const char* box;   // a page-1 box, or nullptr for the span cell (row 2, column 1)
        const char* text;
        const char* next;  // the message of "下一步 >>"
        const char* step;  // the message of step 1 (in the other mode)
    };
    const Case cases[] = {
        {"Text_线重", "1e999", "数据有误,无法继续!", "数据有误,无法继续计算!"},
        {"Text_线重", "-1e999", "数据有误,无法继续!", "数据有误,无法继续计算!"},
        {"Text_线重", "1e-999", " 请输入 被牵线绳自重(N/m)  ", " 请输入 被牵线绳自重(N/m)  "},
        {nullptr, "1e999", "数据有误,无法继续!", "数据有误,无法继续计算!"},
        {nullptr, "-1e999", "数据有误,无法继续!", "数据有误,无法继续计算!"},
    };
    for (const Case& c : cases) {
        for (const bool stepOne : {false, true}) {
            SCOPED_TRACE(std::string(c.box ? c.box : "span cell") + " \"" + c.text + "\"" + (stepOne ? " step 1" : " next"));
            TensionStringingWindow* w = openNew();
            ASSERT_TRUE(w);
            fillSection(w);
            if (!stepOne) w->tensionFactorOptions()->choose(2);
            if (c.box)
                w->findChild<QLineEdit*>(c.box)->setText(c.text);
            else
                w->grid()->setText(2, 1, c.text);
            dialogs->messages.clear();
            const int stopped = stoppedExceptions();
            QTest::mouseClick(stepOne ? w->stepOneButton() : w->nextButton(), Qt::LeftButton);
            flush();
            EXPECT_EQ(stoppedExceptions(), stopped);
            if (dialogs->messages.size() != 1u)
                ADD_FAILURE() << dialogs->messages.size() << " messages";
            else
                EXPECT_EQ(dialogs->messages[0].text.toStdString(), stepOne ? c.step : c.next);
            EXPECT_FALSE(w->page2()->isVisible());
            w->Cmd放弃_Click(2);
            flush();
        }
    }
}

}  // namespace
}  // namespace kesta::test
