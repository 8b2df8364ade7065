// The conductor-length window "FormL1" on a real document made from the template: opened from
// the catalogue through the common-data gate, the span grid over the work table "档距" (row
// limit, normalisation), the checks of the calculation, the span import, the record with its
// attached table "附属L1档距" & 序号 in one transaction, the record book with the attached
// table's report, and the recalculation.
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <optional>

#include "calc/l/l_windows_line_length.h"
#include "calc/l/line_length_window.h"
#include "common/common_data_view.h"
#include "common/common_windows.h"
#include "platform/db/recordset.h"
#include "platform/print/printer.h"
#include "platform/ui/data_grid.h"
#include "records/record_book.h"
#include "records/record_printing.h"
#include "records/record_sheet.h"
#include "records/report_print.h"
#include "ui/calc/calc_test_fixture.h"

using namespace kesta;
using kesta::calc::l::LineLengthWindow;
using kesta::records::RecordBookWindow;
using kesta::test::CalcFixture;

namespace {

using Fields = kesta::test::StoredRecord;
using Row = kesta::test::StoredRow;

// Goes to the fixture as the record table. The attached span tables are named apart from it,
// "附属L1档距" plus the record's 序号, so a record numbered 4 owns "附属L1档距4".
const char* const Table = "L1线长计算";

Fields commonData() {
    return {{"地线型号", "GJ-35"},         {"地线每米自重(N)", "2.8498"},  {"地线截面积(mm2)", "37.17"},
            {"导线型号", "LGJ-240/30"},    {"导线每米自重(N)", "9.0437"},  {"导线截面积(mm2)", "275.96"}};
}

// Towers 5 .. 8 with the span and height difference to the next tower.
std::vector<Row> fourTowers() { return {{"5", "300", "10"}, {"6", "320", "0"}, {"7", "280", "15"}, {"8", "", ""}}; }

// The helpers build on one another: putWork supplies the span rows, fill the boxes and the wire,
// and openComputed joins both and presses the compute button. The order matters, because a change
// to an input after the calculation clears the results again. The small static functions read the
// window by object name, so they break when a widget is renamed.
class LineLengthWindowTest : public CalcFixture<LineLengthWindow> {
protected:
    // The common windows are registered along with FormL1 because the way in, and the way back
    // from it, leads through "Form基本2"; the first test also expects "Form基本" to come up.
    LineLengthWindowTest()
        : CalcFixture({.form = "FormL1", .key = "L1", .table = Table, .registerWindows = [] {
                           common::registerCommonWindows();
                           calc::l::registerLineLengthWindow();
                       }, .throughCommonData = true, .activate = true}) {}

    // A fatal assertion in the base SetUp leaves only that function, so its outcome has to be
    // asked for here. Without the check the common data would be written to a fixture that is only
    // half set up.
    void SetUp() override {
        CalcFixture::SetUp();
        if (HasFatalFailure()) return;
        setCommonData(commonData());
    }

    // The work table filled as an import or a reopened record fills it, then shown.
    void putWork(LineLengthWindow* w, const std::vector<Row>& rows) {
        // The rows go straight into the work table and not through the grid's cells, so the grid
        // is refreshed afterwards; in the other order it would be refreshed from the old rows.
        replaceRows("档距", rows);
        w->grid()->refresh();
    }
    // The ground wire at 60 MPa over towers 5 .. 8.
    void fill(LineLengthWindow* w) {
        // The tower numbers must be the first and last of fourTowers, otherwise the calculation
        // stops at a tower it cannot find. The last row has no span, which is allowed because the
        // end tower's span is not counted.
        box(w, "Text开始杆号")->setText("5");
        box(w, "Text结束杆号")->setText("8");
        wire(w)->choose("地线");
        box(w, "Text应力")->setText("60");
    }
    // Returns null when the window did not open, which callers assert. It does not judge the
    // outcome of the calculation itself, so a test that depends on results or on saving being
    // possible checks that first.
    LineLengthWindow* openComputed() {
        LineLengthWindow* w = openNew();
        if (!w) return nullptr;
        putWork(w, fourTowers());
        fill(w);
        calculate(w);
        return w;
    }

    // Gives null for an unknown name. The tests use the result without asking, so a box that is
    // renamed in the window ends the run here rather than with a readable failure.
    static QLineEdit* box(QWidget* w, const QString& name) { return w->findChild<QLineEdit*>(name); }
    static calc::ChoiceList* wire(QWidget* w) { return w->findChild<calc::ChoiceList*>("Combo对象"); }
    // Qt keeps a focus widget for each window even while another window is active, so this answers
    // for w alone. It gives an empty name when nothing in w has had the focus.
    static QString focusName(QWidget* w) { return w->focusWidget() ? w->focusWidget()->objectName() : QString(); }
    // The wire length comes first, the total horizontal span second. They are compared as text, so
    // the three decimals count too. The box "Text档距" is the total and has nothing to do with the
    // work table "档距".
    static std::pair<QString, QString> results(QWidget* w) {
        return {box(w, "Text线长")->text(), box(w, "Text档距")->text()};
    }
};

// Result for towers 5 to 8 with the ground wire at 60 MPa. With γ = 2.8498 / 37.17, the catenary
// lengths are about 302.006 (300 m, 10 m higher), 322.234 (320 m, level) and 281.895 (280 m, 15 m
// higher), together 906.135. The horizontal total is 300 + 320 + 280 = 900.
const std::pair<QString, QString> Worked = {"906.135", "900.000"};

// ---- opening ---------------------------------------------------------------------------------------

TEST_F(LineLengthWindowTest, NewCalculationPassesTheTypeGateAndOpensEmpty) {
    // Without a ground-wire type the entry window of the common line data opens instead.
    Fields data = commonData();
    // Only the type goes; weights, areas and the conductor stay. Together with the opposite case
    // below, where the type stands alone, this shows that the gate looks at the type and not at
    // the numbers.
    data.erase("地线型号");
    setCommonData(data);
    window->setRecordsMode(false);
    // The catalogue entry is opened step by step because a different window is expected to appear;
    // openNew hands back a LineLengthWindow, which does not exist at this point.
    window->tree()->setCurrentItem(node("L1"));
    window->OpenSelectedEntry();
    flush();
    EXPECT_TRUE(shown("Form基本"));
    EXPECT_FALSE(shown("Form基本2"));
    EXPECT_FALSE(shown("FormL1"));
    shown("Form基本")->close();
    flush();

    // The type alone is enough: the view, then the window.
    setCommonData({{"地线型号", "GJ-35"}});
    LineLengthWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "架空线线长计算 - " + path + " - 新计算");
    EXPECT_EQ(w->grid()->captionLabel()->text(), "与下一杆之间的档距及高差表");
    const QStringList headings = {"杆号", "档距(m)", "悬挂点高差(m)"};
    ASSERT_EQ(w->grid()->columnCount(), 3);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(w->grid()->horizontalHeaderItem(c)->text(), headings[c]);
    EXPECT_EQ(w->grid()->dataRows(), 0);
    const std::pair<const char*, const char*> captions[] = {
        {"Cmd_导入", "导入档距高差..."}, {"Label开始杆号", "开始杆号:"}, {"Label结束杆号", "结束杆号:"},
        {"Frame耐张段", "耐张段"},        {"Label对象", "张紧对象:"},   {"Label应力", "水平应力(Mpa):"},
        {"Frame架空线", "架空线"},        {"Cmd计算", "进行计算"},      {"Label线长", "架空线线长(m):"},
        {"Label档距", "总水平档距(m):"},  {"Label8", "注:结束杆号对应参数不参与计算"},
        {"Cmd上一步", "<< 上一步"},
    };
    for (const auto& [name, caption] : captions) EXPECT_EQ(text(w, name), QString::fromUtf8(caption)) << name;
    EXPECT_EQ(wire(w)->count(), 2);
    EXPECT_EQ(wire(w)->itemText(0), "地线");
    EXPECT_EQ(wire(w)->itemText(1), "导线");
    EXPECT_EQ(wire(w)->chosenText(), "");
    EXPECT_EQ(results(w), (std::pair<QString, QString>{"", ""}));
    // A result box is output only. Taking no focus also keeps it out of the tab sequence, which is
    // why neither result box is in the list of names below.
    EXPECT_TRUE(box(w, "Text线长")->isReadOnly());
    EXPECT_EQ(box(w, "Text线长")->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(savingOff(w));

    // The tab order of the inputs and buttons.
    const QStringList order = {"Text编号", "DBGrid",  "Cmd_导入", "Text开始杆号", "Text结束杆号", "Combo对象",
                               "Text应力", "Cmd计算", "Cmd上一步", "Cmd保存(2)",  "Cmd保存(3)",   "Cmd放弃(1)",
                               "Cmd放弃(2)"};
    // The focus chain is a ring, so the walk needs its own end: it stops once all 13 names are
    // found or after 40 steps. Widgets outside the list, such as inner parts of the grid, are
    // passed over, and a name met twice in a row is taken once.
    QStringList seen;
    QWidget* at = w->identifierBox();
    for (int i = 0; i < 40 && seen.size() < order.size(); ++i, at = at->nextInFocusChain())
        if (order.contains(at->objectName()) && (seen.isEmpty() || seen.back() != at->objectName()))
            seen << at->objectName();
    EXPECT_EQ(seen, order);
}

// ---- the calculation ---------------------------------------------------------------------------------

TEST_F(LineLengthWindowTest, CalculatesTheSectionAndEveryChangeClearsTheResults) {
    LineLengthWindow* w = openComputed();
    ASSERT_TRUE(w);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(results(w), Worked);
    EXPECT_TRUE(saving(w));
    // The wire's weight and area are taken from the common line data when the wire is chosen.
    // Checking them separately tells a wrong lookup from a wrong formula.
    EXPECT_DOUBLE_EQ(w->WireWeight, 2.8498);
    EXPECT_DOUBLE_EQ(w->WireArea, 37.17);
    EXPECT_EQ(w->StartPoleNo(), 5);
    EXPECT_EQ(w->HorizontalStress(), 60);
    grab(w, "FormL1-results");

    // The identifier keeps saving on; every input clears the results.
    type(w->identifierBox(), "A");
    EXPECT_TRUE(saving(w));
    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    // Each change leaves the numbers as they were: "05" is still 5, "8.0" still 8, and cell (1, 1)
    // is the 320 m span of tower 6. The results must go all the same, so clearing follows the edit
    // and not a comparison of values, and calculating again must give the same result.
    const Change changes[] = {
        {"start tower", [&] { box(w, "Text开始杆号")->setText("05"); }},
        {"end tower", [&] { box(w, "Text结束杆号")->setText("8.0"); }},
        {"stress", [&] { box(w, "Text应力")->setText("60.0"); }},
        {"the same wire again", [&] { wire(w)->choose("地线"); }},
        {"a grid cell", [&] { w->grid()->item(1, 1)->setText("320.0"); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        // Confirms that the previous round's calculation switched saving on again. Otherwise the
        // check after the change would pass without the change having done anything.
        ASSERT_TRUE(saving(w));
        c.apply();
        EXPECT_TRUE(savingOff(w));
        EXPECT_EQ(results(w), (std::pair<QString, QString>{"", ""}));
        calculate(w);
        EXPECT_EQ(results(w), Worked);
    }
    // The conductor: its own data.
    wire(w)->choose("导线");
    EXPECT_DOUBLE_EQ(w->WireWeight, 9.0437);
    EXPECT_DOUBLE_EQ(w->WireArea, 275.96);
    // At 55.5 MPa with γ = 9.0437 / 275.96 the three lengths are about 300.559 + 320.476 + 280.720
    // = 901.755. The horizontal total stays at 900, since it does not depend on the wire.
    box(w, "Text应力")->setText("55.5");
    calculate(w);
    EXPECT_EQ(results(w), (std::pair<QString, QString>{"901.755", "900.000"}));

    // Leaving a box rewrites it.
    const std::pair<const char*, const char*> typed[][2] = {
        {{"Text应力", "-55.5"}, {"Text应力", "55.5"}},
        {{"Text开始杆号", ".5"}, {"Text开始杆号", "0.5"}},
        {{"Text结束杆号", "0008"}, {"Text结束杆号", "8"}},
    };
    // The first pair of an entry names the box and the text typed, the second holds the text
    // expected after leaving it. A sign is dropped, a bare decimal point gets its zero, and
    // leading zeros disappear. The box is cleared first so that the typed text does not join what
    // fill put there.
    for (const auto& t : typed) {
        QLineEdit* b = box(w, t[0].first);
        b->clear();
        type(b, t[0].second);
        leave(b);
        EXPECT_EQ(b->text(), QString::fromUtf8(t[1].second)) << t[0].first;
    }
}

TEST_F(LineLengthWindowTest, ChecksInOrderWithMessageTitleAndFocus) {
    LineLengthWindow* w = openNew();
    ASSERT_TRUE(w);
    struct Case {
        const char* name;
        std::function<void()> change;  // on the valid inputs
        const char* text;
        const char* title;
        const char* focus;  // "" : not moved from Text编号
        int row = -1, column = -1;  // the grid's current cell afterwards
    };
    // Tower numbers are compared as numbers: 12 and 12.0 are the same tower, and an end of 5.0
    // equals a start of 5. Where a case names a row and column, the grid must also have moved to
    // the faulty cell, for instance row 1, column 1 for the missing span of tower 6.
    const Case cases[] = {
        {"no start", [&] { box(w, "Text开始杆号")->setText("0"); }, " 请选择开始杆号 ", "缺少参数", "Text开始杆号"},
        {"no end", [&] { box(w, "Text结束杆号")->clear(); }, " 请选择结束杆号 ", "缺少参数", "Text结束杆号"},
        {"no wire", [&] { wire(w)->setCurrentIndex(-1); }, " 请选择张紧架空线 ", "缺少参数", ""},
        {"no stress", [&] { box(w, "Text应力")->setText("abc"); }, " 请输入:架空线水平应力(Mpa) ", "缺少参数",
         "Text应力"},
        {"no rows", [&] { putWork(w, {}); }, " 请在档距表中输入参数 ", "缺参数", "DBGrid"},
        {"a row without tower number",
         [&] {
             // Row 2 is tower 7, in the middle of the section. Its number becomes Null while its
             // span stays, so the row still counts as data and the check has to point at row 2,
             // column 0.
             auto rows = fourTowers();
             rows[2][0] = std::nullopt;
             putWork(w, rows);
         },
         " 档距表中缺少杆号 ", "缺参数", "DBGrid", 2, 0},
        {"12 and 12.0",
         [&] { putWork(w, {{"12", "300", ""}, {"5", "300", ""}, {"12.0", "300", ""}, {"8", "", ""}}); },
         " 杆号 12 重复! ", "检验", "DBGrid"},
        {"the last two rows",
         [&] {
             // The repeated tower sits in the last two rows, where a comparison loop that ends one
             // row early would miss it. Start and end are set to towers of this table, so no other
             // check has a reason to speak.
             putWork(w, {{"1", "300", "0"}, {"2", "400", "10"}, {"3", "350", "0"}, {"3", "", ""}});
             box(w, "Text开始杆号")->setText("1");
             box(w, "Text结束杆号")->setText("3");
         },
         " 杆号 3 重复! ", "检验", "DBGrid"},
        {"start not found", [&] { box(w, "Text开始杆号")->setText("4"); }, " 找不到开始杆号“4” ", "参数错误", ""},
        {"end not found", [&] { box(w, "Text结束杆号")->setText("9"); }, " 找不到结束杆号“9” ", "参数错误", ""},
        {"start equals end", [&] { box(w, "Text结束杆号")->setText("5.0"); }, " 结束杆号应在开始杆号之后! ",
         "参数错误", "Text结束杆号"},
        {"an empty span in the section",
         [&] {
             auto rows = fourTowers();
             rows[1][1] = std::nullopt;
             putWork(w, rows);
         },
         "6 杆档距无效! ", "参数错误", "DBGrid", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One window serves all cases, so each round first puts back valid rows and inputs. The
        // focus then goes to the identifier box, which makes a check that leaves the focus alone
        // recognisable by the name "Text编号".
        putWork(w, fourTowers());
        fill(w);
        w->identifierBox()->setFocus();
        c.change();
        dialogs->messages.clear();
        w->Cmd计算_Click();
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, QString::fromUtf8(c.text));
        EXPECT_EQ(dialogs->messages[0].title, QString::fromUtf8(c.title));
        EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::Information);
        EXPECT_EQ(focusName(w), *c.focus ? QString::fromUtf8(c.focus) : QString("Text编号"));
        if (c.row >= 0) {
            EXPECT_EQ(w->grid()->currentRow(), c.row);
            EXPECT_EQ(w->grid()->currentColumn(), c.column);
        }
        EXPECT_TRUE(savingOff(w));
        EXPECT_EQ(results(w), (std::pair<QString, QString>{"", ""}));
    }
}

TEST_F(LineLengthWindowTest, RunTimeFailuresShowTheCalculationMessage) {
    struct Case {
        const char* name;
        Fields data;  // the common line data
        std::function<void(LineLengthWindow*)> change;
    };
    // The area is the divisor in γ = weight / area. Only the conductor is spoiled, so the case has
    // to switch from the ground wire, which fill chooses, to the conductor.
    Fields noArea = commonData();
    noArea["导线截面积(mm2)"] = "0";
    const Case cases[] = {
        {"a conductor without cross-section", noArea, [](LineLengthWindow* w) { wire(w)->choose("导线"); }},
        {"more than 100 rows", commonData(),
         [this](LineLengthWindow* w) {
             // Writing to the table directly gets round the limit of 100 rows that the grid sets
             // for typing. Towers 5 and 8 are among the 101 rows and no number repeats, so the
             // input checks find nothing and the failure comes from the row count.
             std::vector<Row> many;
             for (int i = 1; i <= 101; ++i) many.push_back({std::to_string(i), "300", "0"});
             putWork(w, many);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The common data has to be in place before the window opens. Each case therefore gets its
        // own window, and it is closed at the end so that the next round does not meet the old
        // one.
        setCommonData(c.data);
        LineLengthWindow* w = openNew();
        ASSERT_TRUE(w);
        putWork(w, fourTowers());
        fill(w);
        c.change(w);
        dialogs->messages.clear();
        w->Cmd计算_Click();
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, "数据有误,无法继续计算!");
        EXPECT_EQ(dialogs->messages[0].title, "参数错误");
        EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::Information);
        EXPECT_TRUE(savingOff(w));
        EXPECT_EQ(results(w), (std::pair<QString, QString>{"", ""}));
        w->close();
        flush();
    }
}

// ---- the span grid -------------------------------------------------------------------------------------

TEST_F(LineLengthWindowTest, GridNormalisesOnLeavingAndTakesAtMostOneHundredTypedRows) {
    LineLengthWindow* w = openNew();
    ASSERT_TRUE(w);
    ui::DataGrid* g = w->grid();
    g->setFocus();
    // Text in the first blank row creates a record. The row count is asserted at once, because the
    // texts set next belong to that same row.
    g->item(0, 0)->setText("0012");
    ASSERT_EQ(g->dataRows(), 1);
    g->item(0, 1)->setText("-320.50");
    g->item(0, 2)->setText("-12");
    g->item(1, 0)->setText("北");
    // Moving the focus out of the grid is what triggers the rewriting. After it, 0012 reads 12,
    // -320.50 reads 320.5, -12 reads 12, and a tower number that is no number reads "0.". Cells
    // left blank stay empty.
    box(w, "Text开始杆号")->setFocus();
    flush();
    EXPECT_EQ(tableRows("档距"), (std::vector<Row>{{"12", "320.5", "12"}, {"0.", "", ""}}));
    EXPECT_EQ(g->cellText(0, 1), "320.5");

    // 99 rows: one more is typed in; 100: refused without a message.
    std::vector<Row> rows;
    // With 99 rows the blank row has index 99, and filling it makes the hundredth record. Index
    // 100 is then one too many, and its text must not reach the table.
    for (int i = 1; i <= 99; ++i) rows.push_back({std::to_string(i), "100", ""});
    putWork(w, rows);
    g->item(99, 0)->setText("100");
    EXPECT_EQ(db().rowCount("档距"), 100);
    g->item(100, 0)->setText("101");
    EXPECT_EQ(db().rowCount("档距"), 100);
    EXPECT_EQ(g->dataRows(), 100);
    EXPECT_TRUE(dialogs->messages.empty());
}

// ---- the import ------------------------------------------------------------------------------------------

TEST_F(LineLengthWindowTest, ImportsASpanRunAndRefusesOneLongerThanTheGrid) {
    // 120 towers are enough for the runs of 100 and 101 rows. Tower n has a four-digit number, a
    // span of 100 + n and a height difference of n / 10, so tower 3 gives 0003, 103, 0.3.
    putCommonSpans(120);
    struct Case {
        const char* name;
        const char* from;  // nullptr: closed without an export
        const char* to;
        std::vector<Row> rows;  // the work table afterwards; empty: unchanged
        const char* message;    // nullptr: none
        bool sameTowerTexts = false;  // the boxes show the run's end towers already
    };
    const Case cases[] = {
        {"closed without export", nullptr, nullptr, {}, nullptr},
        {"three towers", "2", "4", {{"0002", "102", "0.2"}, {"0003", "103", "0.3"}, {"0004", "104", "0.4"}}, nullptr},
        {"the towers of the table again", "5", "8",
         {{"0005", "105", "0.5"}, {"0006", "106", "0.6"}, {"0007", "107", "0.7"}, {"0008", "108", "0.8"}}, nullptr,
         true},
        {"a hundred towers", "1", "100", {}, nullptr},
        {"a hundred and one towers", "1", "101", {}, " 导出的档距有 101 行,档距表最多 100 行,未导入。 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LineLengthWindow* w = openComputed();
        ASSERT_TRUE(w);
        // The boxes already hold the texts the import is going to write, so setting them changes
        // nothing and gives no change signal. The results must still be cleared, because the spans
        // underneath are new.
        if (c.sameTowerTexts) {
            box(w, "Text开始杆号")->setText("0005");
            box(w, "Text结束杆号")->setText("0008");
            calculate(w);
        }
        ASSERT_TRUE(saving(w));
        const QString start = box(w, "Text开始杆号")->text(), end = box(w, "Text结束杆号")->text();
        const auto before = tableRows("档距");
        dialogs->messages.clear();
        importSpans(w->importButton(), c.from ? c.from : "", c.to ? c.to : "");
        ASSERT_EQ(shown("FormL1"), w);
        // Decided by a missing export or an expected message, not by an empty list of rows. The
        // run of a hundred towers lists no rows but does replace the table; there the grid's row
        // count and the end towers are compared.
        const bool unchanged = !c.from || c.message;
        if (c.message) {
            ASSERT_EQ(dialogs->messages.size(), 1u);
            EXPECT_EQ(dialogs->messages[0].text, QString::fromUtf8(c.message));
            EXPECT_EQ(dialogs->messages[0].title, "KESTA");
        } else {
            EXPECT_TRUE(dialogs->messages.empty());
        }
        if (unchanged) {
            EXPECT_EQ(tableRows("档距"), before);
            EXPECT_EQ(box(w, "Text开始杆号")->text(), start);
            EXPECT_EQ(box(w, "Text结束杆号")->text(), end);
            EXPECT_EQ(results(w), Worked);
            EXPECT_TRUE(saving(w));
        } else {
            const auto rows = tableRows("档距");
            if (!c.rows.empty()) {
                EXPECT_EQ(rows, c.rows);
            }
            ASSERT_FALSE(rows.empty());
            EXPECT_EQ(w->grid()->dataRows(), static_cast<int>(rows.size()));
            EXPECT_EQ(box(w, "Text开始杆号")->text(), QString::fromStdString(*rows.front()[0]));
            EXPECT_EQ(box(w, "Text结束杆号")->text(), QString::fromStdString(*rows.back()[0]));
            EXPECT_TRUE(savingOff(w));
            EXPECT_EQ(results(w), (std::pair<QString, QString>{"", ""}));
        }
        w->close();
        flush();
        // Closing empties the work table, so each round starts without rows from the one before.
        EXPECT_EQ(db().rowCount("档距"), 0);
    }

    // Without a common span table the import says so and changes nothing.
    LineLengthWindow* w = openComputed();
    ASSERT_TRUE(w);
    db().deleteTable("公共档距");
    dialogs->messages.clear();
    // The button is pressed directly, since the import window that importSpans works with does not
    // open without the common span table.
    QTest::mouseClick(w->importButton(), Qt::LeftButton);
    flush();
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, " 数据有误,无法打开导入窗口。 ");
    EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::None);
    EXPECT_EQ(db().rowCount("档距"), 4);
}

// ---- the record ------------------------------------------------------------------------------------------

TEST_F(LineLengthWindowTest, CatalogueImportCalculationSaveRecordBookPrintAndRecalculation) {
    putCommonSpans(8);
    // An existing record with number 3 serves two purposes: the new record must get number 4, and
    // its identifier is there for the duplicate check.
    addRecord(3, "旧", {});
    LineLengthWindow* w = openNew();
    ASSERT_TRUE(w);
    importSpans(w->importButton(), "1", "4");
    activated(w);
    ASSERT_EQ(tableRows("档距"), (std::vector<Row>{{"0001", "101", "0.1"}, {"0002", "102", "0.2"},
                                                  {"0003", "103", "0.3"}, {"0004", "104", "0.4"}}));
    wire(w)->choose("地线");
    type(box(w, "Text应力"), "60");
    calculate(w);
    // 101.0702 + 102.0724 + 103.0748 (σ 60 MPa, γ = 2.8498 / 37.17)
    ASSERT_EQ(results(w), (std::pair<QString, QString>{"306.217", "306.000"}));
    grab(w, "FormL1-imported");

    // An empty identifier, then a duplicate one: nothing is stored.
    dialogs->messages.clear();
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "  请输入:编号  ");
    EXPECT_EQ(dialogs->messages[0].title, "缺少编号");
    EXPECT_EQ(QApplication::focusWidget(), w->identifierBox());
    expectDuplicateRefused(w, 2, "旧", " 不能有重复编号 ");
    ASSERT_FALSE(HasFatalFailure());
    // The refused record would have had number 4. That its attached table is absent shows that the
    // identifier is checked before anything is written.
    EXPECT_FALSE(db().hasTable("附属L1档距4"));
    EXPECT_TRUE(saving(w));

    w->identifierBox()->setText("甲");
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    ASSERT_FALSE(shown());
    long long seq = 0;
    // The record holds the towers as 1 and 4, whereas the attached table keeps them as imported,
    // 0001 and 0004.
    EXPECT_EQ(storedFields("甲", &seq), (test::FieldList{{"耐张段起始杆号", "1"},
                                                         {"耐张段末端杆号", "4"},
                                                         {"张紧对象", "地线"},
                                                         {"紧线水平应力(Mpa)", "60"},
                                                         {"线长(m)", "306.217"},
                                                         {"总水平档距(m)", "306.000"}}));
    EXPECT_EQ(seq, 4);
    const std::vector<Row> stored = {{"0001", "101", "0.1"}, {"0002", "102", "0.2"}, {"0003", "103", "0.3"},
                                     {"0004", "104", "0.4"}};
    EXPECT_EQ(tableRows("附属L1档距4"), stored);
    // The record book, opened on the new record, has put its rows into the work table.
    EXPECT_EQ(tableRows("档距"), stored);

    // The record book lists it; its attached table prints through its report after the sheet.
    RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    select(b, "甲");
    EXPECT_EQ(shownFields(b).at("线长(m)"), "306.217");
    EXPECT_EQ(tableRows("档距"), stored);
    dialogs->messages.clear();
    const BookPrints prints = pressPrintButtons(b, {"print3"});
    EXPECT_EQ(prints.sheets, 1u);
    ASSERT_EQ(prints.reports.size(), 1u);
    EXPECT_EQ(prints.reports[0].first, "Report档距");
    const std::string& printed = prints.reports[0].second;
    for (const char* cell : {"|0001|", "|101|", "|0.3|", "|0004|"})
        EXPECT_NE(printed.find(cell), std::string::npos) << cell << " in " << printed;

    // The recalculation reloads the span table, inputs and stored results; saving waits.
    b->Toolbar_ButtonClick("edit");
    w = shown();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isRecalculation());
    EXPECT_EQ(w->windowTitle(), "架空线线长计算 - " + path + " - 甲");
    EXPECT_EQ(tableRows("档距"), stored);
    EXPECT_EQ(w->grid()->dataRows(), 4);
    const std::pair<const char*, const char*> texts[] = {
        {"Text编号", "甲"}, {"Text开始杆号", "1"}, {"Text结束杆号", "4"}, {"Text应力", "60"},
        {"Text线长", "306.217"}, {"Text档距", "306.000"},
    };
    for (const auto& [name, value] : texts) EXPECT_EQ(box(w, name)->text(), QString::fromUtf8(value)) << name;
    EXPECT_EQ(wire(w)->chosenText(), "地线");
    // The record stores the name of the wire but neither weight nor area. Reopening has to look
    // these up in the common line data again through "张紧对象".
    EXPECT_DOUBLE_EQ(w->WireArea, 37.17);
    EXPECT_TRUE(savingOff(w));
    grab(w, "FormL1-recalculation");

    // Recalculated over three towers and saved in place: "序号" kept, the attached table replaced.
    box(w, "Text结束杆号")->setText("3");
    // Tower 0003 is now the end, so its 103 m no longer count: 101.0702 + 102.0724 = 203.1426,
    // shown as 203.143. The end box says 3 and the row 0003, which match as numbers.
    putWork(w, {stored[0], stored[1], stored[2]});
    calculate(w);
    ASSERT_EQ(results(w), (std::pair<QString, QString>{"203.143", "203.000"}));
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(recordCount(), 2);
    EXPECT_EQ(record("甲")["序号"], "4");
    EXPECT_EQ(record("甲")["耐张段末端杆号"], "3");
    EXPECT_EQ(tableRows("附属L1档距4"), (std::vector<Row>{stored[0], stored[1], stored[2]}));
}

TEST_F(LineLengthWindowTest, NewCalculationFromARecordAddsARecordWithItsOwnSpanTable) {
    addRecord(7, "存", {{"耐张段起始杆号", "5"}, {"耐张段末端杆号", "8"}, {"张紧对象", "导线"},
                        {"紧线水平应力(Mpa)", "55.5"}, {"线长(m)", "901.755"}, {"总水平档距(m)", "900.000"}});
    common::CreateTableLike(db(), "档距", "附属L1档距7");
    {
        // The block ends the recordset's life before the record book opens the same table. Columns
        // are filled by position, and a cell without a value would be left unset.
        auto a = db().openRecordset("附属L1档距7");
        for (const Row& r : fourTowers()) {
            a->addNew();
            for (int i = 0; i < 3; ++i)
                if (r[static_cast<std::size_t>(i)]) a->setValue(i, db::Value(*r[static_cast<std::size_t>(i)]));
            a->update();
        }
    }
    RecordBookWindow* b = openBook("存");
    ASSERT_TRUE(b);
    // "add" starts a new calculation from the record and passes through the common data first,
    // whereas "edit" in the test above leads straight to the window.
    b->Toolbar_ButtonClick("add");
    LineLengthWindow* w = pastCommonData();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isNewCalculation());
    EXPECT_EQ(w->identifierBox()->text(), "");
    EXPECT_EQ(w->grid()->dataRows(), 4);
    EXPECT_EQ(wire(w)->chosenText(), "导线");
    EXPECT_DOUBLE_EQ(w->WireWeight, 9.0437);
    EXPECT_EQ(box(w, "Text应力")->text(), "55.5");
    EXPECT_EQ(results(w), (std::pair<QString, QString>{"901.755", "900.000"}));
    // The results on show come from the record and not from this window, so saving waits for a
    // calculation even though nothing was changed.
    EXPECT_TRUE(savingOff(w));
    calculate(w);
    ASSERT_TRUE(saving(w));
    w->identifierBox()->setText("丙");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    // The new record takes the next number after 7 and a table of its own. The source's table is
    // compared as well, since saving must copy the spans and not move them.
    EXPECT_EQ(record("丙")["序号"], "8");
    EXPECT_EQ(tableRows("附属L1档距8"), fourTowers());
    EXPECT_EQ(tableRows("附属L1档距7"), fourTowers());
}

TEST_F(LineLengthWindowTest, AFailedAttachedTableOrRecordFailsTheWholeSaveAndSaysSo) {
    // Counts the saves that went through. It is both the expected number of records after a failed
    // save and the source of the identifiers, so it must rise exactly once in each round.
    int saved = 0;
    for (const SaveFault& c : attachedSaveFaults("线长", "L1", "档距")) {
        SCOPED_TRACE(c.what);
        LineLengthWindow* w = openComputed();
        ASSERT_TRUE(w);
        ASSERT_TRUE(saving(w));
        // The table stays held only while the failing save runs. It has to be released before the
        // second attempt, which otherwise would meet the same obstacle.
        HeldTable held = c.staleAttachedHeld ? holdStaleAttachedTable("档距", c.attached) : HeldTable{};
        const auto work = tableRows("档距");
        w->identifierBox()->setText(c.failingId);
        expectFailedSave(w, 2, saveFailureText(c.description));
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(recordCount(), saved);
        EXPECT_EQ(tableRows("档距"), work);
        expectAttachedUntouched(c);
        EXPECT_EQ(results(w), Worked);
        // With the cause gone, the same save goes through whole.
        held.release();
        w->identifierBox()->setText(QStringLiteral("线长 %1").arg(++saved));
        QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
        flush();
        EXPECT_TRUE(dialogs->messages.empty());
        EXPECT_FALSE(shown("FormL1"));
        EXPECT_EQ(recordCount(), saved);
        EXPECT_EQ(tableRows(c.attached), work);
        window->show();
    }
}

// ---- leaving -----------------------------------------------------------------------------------------------

TEST_F(LineLengthWindowTest, BackToTheCommonDataKeepsEverythingAndClosingEmptiesTheWorkTable) {
    LineLengthWindow* w = openComputed();
    ASSERT_TRUE(w);
    ASSERT_TRUE(saving(w));
    w->backButton()->click();
    flush();
    // Going back hides the window and does not destroy it, which is why the same pointer is
    // expected again after the next step.
    EXPECT_FALSE(w->isVisible());
    auto* view = qobject_cast<common::CommonDataViewWindow*>(shown("Form基本2"));
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->findChild<QPushButton*>("Command1")->isVisible());
    view->Cmd下一步_Click();
    flush();
    ASSERT_EQ(shown("FormL1"), w);
    EXPECT_EQ(results(w), Worked);
    EXPECT_EQ(w->grid()->dataRows(), 4);
    EXPECT_TRUE(saving(w));

    // Abandoning, unlike going back, ends the calculation: the work table is emptied, the
    // catalogue returns, and the results that were ready for saving leave no record.
    w->abandonButton(1)->click();
    flush();
    EXPECT_EQ(db().rowCount("档距"), 0);
    EXPECT_TRUE(shown("FormA"));
    EXPECT_EQ(recordCount(), 0);
}

}  // namespace
