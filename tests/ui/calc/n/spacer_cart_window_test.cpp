// The spacer-cart window "FormN3" on a real document made from the template: opened from the
// catalogue through the common-data view, its two pages and the way back to the view, the span
// grid with its counts, headings and editor, the checks of both pages, the calculation with its
// progress dialog and stop, the save of the record with its span table as numbers, the record
// book and the recalculation of a stored record.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <utility>
#include <vector>

#include "calc/n/n_windows_spacer_cart.h"
#include "calc/n/spacer_cart_window.h"
#include "common/common_data_view.h"
#include "common/common_windows.h"
#include "platform/ui/flex_grid.h"
#include "records/record_book.h"
#include "session/progress_dialog.h"
#include "ui/calc/calc_test_fixture.h"

using namespace kesta;
using kesta::calc::n::SpacerCartWindow;
using kesta::records::RecordBookWindow;
using kesta::test::CalcFixture;

namespace {

using Fields = kesta::test::StoredRecord;

class SpacerCartWindowTest : public CalcFixture<SpacerCartWindow> {
protected:
    SpacerCartWindowTest()
        : CalcFixture({.form = "FormN3", .key = "N3", .table = "N3飞车", .registerWindows = [] {
                           common::registerCommonWindows();
                           calc::n::registerSpacerCartWindow();
                       }, .throughCommonData = true, .activate = true, .quietRecordBook = true}) {}

    void SetUp() override {
        CalcFixture::SetUp();
        if (HasFatalFailure()) return;
        // The ground wire of the worked example: 15 N/m, 150 mm2, 70000 MPa; a conductor unlike it.
        setCommonData({{"地线型号", "GJ-150"},          {"地线每米自重(N)", "15"},   {"地线截面积(mm2)", "150"},
                       {"地线弹性模量(MPa)", "70000"}, {"导线型号", "LGJ-95/15"}, {"导线每米自重(N)", "10"},
                       {"导线截面积(mm2)", "100"},      {"导线弹性模量(MPa)", "50000"}});
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "FormN3") w->close();
        CalcFixture::TearDown();
    }
    SpacerCartWindow* cartWindow() { return qobject_cast<SpacerCartWindow*>(shown("FormN3")); }
};

QLineEdit* box(QWidget* w, const QString& name) { return w->findChild<QLineEdit*>(name); }
calc::ChoiceList* list(QWidget* w, const QString& name) { return w->findChild<calc::ChoiceList*>(name); }
QRadioButton* option(QWidget* w, int i) { return w->findChild<QRadioButton*>(QStringLiteral("Option_高低(%1)").arg(i)); }
QString labelText(QWidget* w, const QString& name) { return w->findChild<QLabel*>(name)->text(); }
QColor textColour(QLineEdit* b) { return b->palette().color(QPalette::Text); }

// The first page of the worked example: one ground wire at 15000 N (Hp 100000 N), operator 800,
// tools 200, fittings 100, cart 1500 N, strings of 3 m and 800 N, spans of 300 m.
void fillFirstPage(SpacerCartWindow* w, int left, int right) {
    ASSERT_TRUE(list(w, "Combo对象")->choose("地线"));
    ASSERT_TRUE(list(w, "Combo_根数")->choose("1"));
    ASSERT_TRUE(list(w, "Combo左档数")->choose(QString::number(left)));
    ASSERT_TRUE(list(w, "Combo右档数")->choose(QString::number(right)));
    const std::pair<const char*, const char*> inputs[] = {
        {"Text_Hp", "100000"}, {"Text_H0", "15000"}, {"Text_G飞车", "1500"}, {"Text_G人", "800"},
        {"Text_G工具", "200"},  {"Text_G金具", "100"}, {"Text_λ", "3"},        {"Text_g", "800"}};
    for (const auto& [name, value] : inputs) box(w, name)->setText(value);
    for (int c = 1; c < w->grid()->cols(); ++c) w->grid()->setText(1, c, "300");
}

// The second page: L 40 m, N 15 m, b 1.5 m, a 150 m, the left end higher, 0-10kV.
void fillSecondPage(SpacerCartWindow* w) {
    const std::pair<const char*, const char*> inputs[] = {{"Text_L", "40"}, {"Text_n", "15"}, {"Text_b", "1.5"}, {"Text_a", "150"}};
    for (const auto& [name, value] : inputs) box(w, name)->setText(value);
    option(w, 1)->click();
    ASSERT_TRUE(list(w, "Combo_电压")->choose("0-10kV"));
}

// A new calculation with both pages of the worked example filled, on its second page.
SpacerCartWindow* readyToCalculate(SpacerCartWindow* w, int left, int right) {
    if (!w) return nullptr;
    fillFirstPage(w, left, right);
    w->Cmd下一步_Click();
    fillSecondPage(w);
    return w;
}

TEST_F(SpacerCartWindowTest, TheWorkedExamplesThroughBothPages) {
    struct Case {
        const char* name;
        int left, right;
        const char* y;
        const char* H6;
    };
    const Case cases[] = {
        {"no side spans", 0, 0, "9.20", "26488"},
        {"left span only", 1, 0, "7.80", "24050"},
        {"a span each side", 1, 1, "6.07", "21624"},
    };
    for (const Case& c : cases) {
        SpacerCartWindow* w = openNew();
        ASSERT_TRUE(w) << c.name;
        fillFirstPage(w, c.left, c.right);
        QTest::mouseClick(w->nextButton(), Qt::LeftButton);
        ASSERT_TRUE(dialogs->messages.empty()) << c.name << ": " << dialogs->messages[0].text.toStdString();
        EXPECT_FALSE(w->page1()->isVisible()) << c.name;
        EXPECT_TRUE(w->page2()->isVisible()) << c.name;
        EXPECT_FALSE(w->nextButton()->isEnabled()) << c.name;
        EXPECT_EQ(w->SearchStep, 0.05) << c.name;
        fillSecondPage(w);
        calculate(w);
        flush();
        EXPECT_TRUE(dialogs->messages.empty()) << c.name;
        EXPECT_EQ(box(w, "Text_y")->text(), c.y) << c.name;
        EXPECT_EQ(box(w, "Text_H6")->text(), c.H6) << c.name;
        EXPECT_EQ(textColour(box(w, "Text_y")), QColor(0, 0, 0)) << c.name;
        EXPECT_EQ(textColour(box(w, "Text_H6")), QColor(0, 0, 0)) << c.name;
        EXPECT_EQ(labelText(w, "Label_Hmax"), "允许最大张力(N/根): 40000") << c.name;
        EXPECT_TRUE(saving(w)) << c.name;
        EXPECT_TRUE(w->isEnabled()) << c.name;
        EXPECT_FALSE(ProgressDialog::current()) << c.name;
        if (c.left == 0) {
            EXPECT_EQ(box(w, "Text_λmin")->text(), "-13°40′34″");
            EXPECT_EQ(box(w, "Text_λmax")->text(), "+13°40′34″");
        }
        w->Cmd放弃_Click(2);
        flush();
    }
}

// The filed case with side spans on both sides, typed into the window: one conductor of 7 N/m
// at 7138 N (Hp 95545 N); cart 1030, operator 569, fittings 223, tools 374 N; strings of 2.5 m and
// 1221 N; two left spans, 157 m outermost ("左2档") and 288 m next to the cart span ("左1档"),
// the cart span of 120 m, one right span of 191 m with a height difference of 16.5 m; the right
// end higher, 330kV; L 58, N 28, b 3, a 100.4 m. The walk of the search ends after 43095 outer
// passes with the left tension at 9292.80 N and the right one at 9618.25 N, σ5 = 0.46023 m and
// σ6 = 0.12420 m; by hand from these: P = 2338.25 N, l′ = 119.41557 m, K = 18.0649, H_c =
// √(49·119.41557³·18.0649 / 24 ÷ (49·120³ / (24·7138²) + 0.58443)) = 9802.12 N, shown as 9802;
// y_a = 4.49547 m (a level cart span) and y = 58 − 4.49547 − 3 − 28 = 22.50 m; λ = ∓arctan(120·(7 +
// 2338.25 / 120) / (2·7138)) = ∓arctan(0.222629) = ∓12.55101° = ∓12°33′03″.
TEST_F(SpacerCartWindowTest, TheFiledCaseWithSideSpansOnBothSides) {
    setCommonData({{"地线型号", "GJ-150"},          {"地线每米自重(N)", "15"}, {"地线截面积(mm2)", "150"},
                   {"地线弹性模量(MPa)", "70000"}, {"导线型号", "LGJ-70/10"}, {"导线每米自重(N)", "7"},
                   {"导线截面积(mm2)", "79"},       {"导线弹性模量(MPa)", "76000"}});
    state->TraceEnabled = true;
    SpacerCartWindow* w = openNew();
    ASSERT_TRUE(w);
    ASSERT_TRUE(list(w, "Combo对象")->choose("导线"));
    ASSERT_TRUE(list(w, "Combo_根数")->choose("1"));
    ASSERT_TRUE(list(w, "Combo左档数")->choose("2"));
    ASSERT_TRUE(list(w, "Combo右档数")->choose("1"));
    const std::pair<const char*, const char*> inputs[] = {
        {"Text_Hp", "95545"}, {"Text_H0", "7138"}, {"Text_G飞车", "1030"}, {"Text_G人", "569"},
        {"Text_G工具", "374"},  {"Text_G金具", "223"}, {"Text_λ", "2.5"},      {"Text_g", "1221"}};
    for (const auto& [name, value] : inputs) box(w, name)->setText(value);
    ASSERT_EQ(w->grid()->cols(), 5);
    const char* lengths[] = {"157", "288", "120", "191"};
    for (int c = 1; c <= 4; ++c) w->grid()->setText(1, c, lengths[c - 1]);
    w->grid()->setText(2, 4, "16.5");
    w->Cmd下一步_Click();
    ASSERT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(w->SearchStep, 0.05);  // the longest span, 288 m
    const std::pair<const char*, const char*> page2[] = {{"Text_L", "58"}, {"Text_n", "28"}, {"Text_b", "3"}, {"Text_a", "100.4"}};
    for (const auto& [name, value] : page2) box(w, name)->setText(value);
    option(w, 2)->click();
    ASSERT_TRUE(list(w, "Combo_电压")->choose("330kV"));
    calculate(w);
    flush();
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(box(w, "Text_H6")->text(), "9802");
    EXPECT_EQ(box(w, "Text_y")->text(), "22.50");
    EXPECT_EQ(box(w, "Text_λmin")->text(), "-12°33′03″");
    EXPECT_EQ(box(w, "Text_λmax")->text(), "+12°33′03″");
    EXPECT_EQ(labelText(w, "Label_Hmax"), "允许最大张力(N/根): 38218");
    EXPECT_EQ(textColour(box(w, "Text_H6")), QColor(0, 0, 0));
    EXPECT_EQ(textColour(box(w, "Text_y")), QColor(0, 0, 0));
    EXPECT_TRUE(saving(w));
    const QString trace = QApplication::clipboard()->text();
    EXPECT_TRUE(trace.contains("σ5=0.460; σ6=0.124; ")) << trace.toStdString();
    EXPECT_TRUE(trace.contains("H4=9292.800; ")) << trace.toStdString();
    EXPECT_TRUE(trace.contains("H6=9802.120; H7=9618.250; ")) << trace.toStdString();
}

// Two conductors with the cart off mid-span, typed into the window (the worked values are in the
// core tests of the calculation): without side spans on a 260 m span 18 m out of level, the cart
// 95 m from the left end, P = 1.25·720 + 160 + 85 + 1350 = 2495 N: H6 = 28513.37 N, 14256 per wire
// (Hp / 2.5 = 20800), y = 5.12 m with the left end higher (below 6 m for 330kV: red) and 18.27 m
// with the right end higher, λ = −8°44′32″ / +16°17′25″; with two spans on the right only (149 m
// 6 m out of level next to the cart span, 197 m level beyond), a 176 m span 13 m out of level, the
// cart 122.8 m from the left end, P = 1.25·745 + 0 + 130 + 1420 = 2481.25 N: H6 = 17454.56 N, 8727 per
// wire, above 21000 / 2.5 = 8400 (red), y = 16.87 m, λ = −9°32′31″ / +17°31′38″.
TEST_F(SpacerCartWindowTest, TwoConductorsWithTheCartOffMidSpan) {
    struct Case {
        const char* name;
        const char *w, *A, *E, *Hp, *H0, *cart, *op, *tools, *fittings, *lambda, *G;
        int right;
        std::vector<std::pair<const char*, const char*>> spans;  // length, height difference by column
        const char *L, *N, *b, *a;
        int high;
        double step;
        const char *y, *H6, *min, *max, *Hmax;
        bool yRed, H6Red;
    };
    const Case cases[] = {
        {"no side spans, left end higher", "11.3", "95", "76000", "52000", "9400", "1350", "720", "160", "85", "2.75", "910",
         0, {{"260", "18"}}, "46", "21", "1.8", "95", 1, 0.05, "5.12", "14256", "-08°44′32″", "+16°17′25″",
         "允许最大张力(N/根): 20800", true, false},
        {"no side spans, right end higher", "11.3", "95", "76000", "52000", "9400", "1350", "720", "160", "85", "2.75", "910",
         0, {{"260", "18"}}, "46", "21", "1.8", "95", 2, 0.05, "18.27", "14256", "-08°44′32″", "+16°17′25″",
         "允许最大张力(N/根): 20800", false, false},
        {"two spans on the right", "8.6", "65", "68000", "21000", "5700", "1420", "745", "0", "130", "2.9", "870", 2,
         {{"176", "13"}, {"149", "6"}, {"197", ""}}, "61", "24", "2.6", "122.8", 1, 0.1, "16.87", "8727", "-09°32′31″",
         "+17°31′38″", "允许最大张力(N/根): 8400", false, true},
    };
    for (const Case& c : cases) {
        // The ground wire's data unlike the conductor's, so that a mix-up shows.
        setCommonData({{"地线型号", "GJ-50"},          {"地线每米自重(N)", "4.2"}, {"地线截面积(mm2)", "49"},
                       {"地线弹性模量(MPa)", "181000"}, {"导线型号", "LGJ-95/15"}, {"导线每米自重(N)", c.w},
                       {"导线截面积(mm2)", c.A},        {"导线弹性模量(MPa)", c.E}});
        SpacerCartWindow* w = openNew();
        ASSERT_TRUE(w) << c.name;
        ASSERT_TRUE(list(w, "Combo对象")->choose("导线"));
        ASSERT_TRUE(list(w, "Combo_根数")->choose("2"));
        ASSERT_TRUE(list(w, "Combo左档数")->choose("0"));
        ASSERT_TRUE(list(w, "Combo右档数")->choose(QString::number(c.right)));
        const std::pair<const char*, const char*> inputs[] = {
            {"Text_Hp", c.Hp},      {"Text_H0", c.H0},          {"Text_G飞车", c.cart}, {"Text_G人", c.op},
            {"Text_G工具", c.tools}, {"Text_G金具", c.fittings}, {"Text_λ", c.lambda},   {"Text_g", c.G}};
        for (const auto& [name, value] : inputs) box(w, name)->setText(value);
        ASSERT_EQ(w->grid()->cols(), static_cast<int>(c.spans.size()) + 1) << c.name;
        for (std::size_t k = 0; k < c.spans.size(); ++k) {
            w->grid()->setText(1, static_cast<int>(k) + 1, c.spans[k].first);
            w->grid()->setText(2, static_cast<int>(k) + 1, c.spans[k].second);
        }
        w->Cmd下一步_Click();
        ASSERT_TRUE(dialogs->messages.empty()) << c.name << ": " << dialogs->messages[0].text.toStdString();
        EXPECT_EQ(w->SearchStep, c.step) << c.name;
        const std::pair<const char*, const char*> page2[] = {{"Text_L", c.L}, {"Text_n", c.N}, {"Text_b", c.b}, {"Text_a", c.a}};
        for (const auto& [name, value] : page2) box(w, name)->setText(value);
        option(w, c.high)->click();
        ASSERT_TRUE(list(w, "Combo_电压")->choose("330kV"));
        calculate(w);
        flush();
        EXPECT_TRUE(dialogs->messages.empty()) << c.name;
        EXPECT_EQ(box(w, "Text_y")->text(), c.y) << c.name;
        EXPECT_EQ(box(w, "Text_H6")->text(), c.H6) << c.name;
        EXPECT_EQ(box(w, "Text_λmin")->text(), c.min) << c.name;
        EXPECT_EQ(box(w, "Text_λmax")->text(), c.max) << c.name;
        EXPECT_EQ(labelText(w, "Label_Hmax"), c.Hmax) << c.name;
        EXPECT_EQ(textColour(box(w, "Text_y")), c.yRed ? QColor(255, 0, 0) : QColor(0, 0, 0)) << c.name;
        EXPECT_EQ(textColour(box(w, "Text_H6")), c.H6Red ? QColor(255, 0, 0) : QColor(0, 0, 0)) << c.name;
        EXPECT_TRUE(saving(w)) << c.name;
        w->Cmd放弃_Click(2);
        flush();
    }
}

TEST_F(SpacerCartWindowTest, TheTraceGoesToTheClipboard) {
    state->TraceEnabled = true;
    SpacerCartWindow* w = readyToCalculate(openNew(), 1, 0);
    ASSERT_TRUE(w);
    calculate(w);
    const QString trace = QApplication::clipboard()->text();
    EXPECT_TRUE(trace.startsWith("σ2=0.000; σ3=0.000; σ4=0.000; σ5=0.63")) << trace.toStdString();
    EXPECT_TRUE(trace.contains("σ6=0.000; ")) << trace.toStdString();
    EXPECT_TRUE(trace.contains("H10=15000.000; ya=15.")) << trace.toStdString();
    EXPECT_TRUE(trace.endsWith("; \r; ")) << trace.toStdString();
    EXPECT_FALSE(trace.contains(QChar(0)));
    EXPECT_TRUE(w->traceBox()->text().isEmpty());
}

TEST_F(SpacerCartWindowTest, AStopEndsTheSearchWithoutAMessage) {
    SpacerCartWindow* w = readyToCalculate(openNew(), 1, 1);
    ASSERT_TRUE(w);
    state->StopRequested = true;  // the calculation clears a stop left from before
    bool stoppedInDialog = false;
    QTimer::singleShot(0, [&] {
        if (ProgressDialog* d = ProgressDialog::current()) {
            stoppedInDialog = true;
            EXPECT_FALSE(w->isEnabled());
            d->findChild<QPushButton*>("Cmd_停止")->click();
        }
    });
    calculate(w);
    flush();
    EXPECT_TRUE(stoppedInDialog);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(box(w, "Text_y")->text(), "");
    EXPECT_EQ(box(w, "Text_H6")->text(), "");
    EXPECT_TRUE(savingOff(w));
    EXPECT_TRUE(w->isEnabled());
    EXPECT_FALSE(ProgressDialog::current());
    EXPECT_FALSE(state->StopRequested);
}

TEST_F(SpacerCartWindowTest, StringsTooShortEndWithTheRunTimeMessage) {
    SpacerCartWindow* w = readyToCalculate(openNew(), 1, 1);
    ASSERT_TRUE(w);
    box(w, "Text_λ")->setText("0.01");
    calculate(w);
    flush();
    expectMessage("数据有误,无法继续计算!", "参数错误", ui::Icon::Information);
    EXPECT_TRUE(w->isEnabled());
    EXPECT_FALSE(ProgressDialog::current());
    EXPECT_TRUE(savingOff(w));
}

TEST_F(SpacerCartWindowTest, FirstPageChecksCarryNoIcon) {
    SpacerCartWindow* w = openNew();
    ASSERT_TRUE(w);
    // A new calculation: four spans on each side, nine empty span columns.
    EXPECT_EQ(list(w, "Combo左档数")->chosenText(), "4");
    EXPECT_EQ(list(w, "Combo右档数")->chosenText(), "4");
    ASSERT_EQ(w->grid()->cols(), 10);
    for (int c = 1; c < 10; ++c) EXPECT_EQ(w->grid()->text(1, c), "") << c;
    fillFirstPage(w, 4, 4);
    // The left span next to the cart span (column 4, "左1档") left empty.
    w->grid()->setText(1, 4, "");
    w->Cmd下一步_Click();
    flush();
    expectMessage(" 请输入:飞车档之左第 1 档档距 ", "缺少参数");
    EXPECT_EQ(w->grid()->text(0, 4), "左1档");
    EXPECT_TRUE(w->editor()->isOpen());
    EXPECT_EQ(w->editor()->editRow(), 1);
    EXPECT_EQ(w->editor()->editCol(), 4);
    EXPECT_TRUE(w->page1()->isVisible());

    struct Case {
        const char* name;
        const char* box;
        const char* value;
        const char* text;
        const char* title;
        const char* focus;
    };
    const Case cases[] = {
        {"range", nullptr, nullptr, " 档距应在 100m 至 1200m 之间 ", "程序计算范围限制", ""},
        {"fittings empty", "Text_G金具", "", " 请输入: 飞车中携带金具重(无金具可输零) ", "缺少参数", "Text_G金具"},
        {"cart zero", "Text_G飞车", "0", " 请输入: 飞车自重(N) ", "缺少参数", "Text_G飞车"},
    };
    for (const Case& c : cases) {
        fillFirstPage(w, 4, 4);
        if (c.box)
            box(w, c.box)->setText(c.value);
        else
            for (int col = 1; col < w->grid()->cols(); ++col) w->grid()->setText(1, col, "99");
        w->Cmd下一步_Click();
        flush();
        expectMessage(c.text, c.title);
        if (*c.focus) {
            EXPECT_EQ(QApplication::focusWidget()->objectName(), c.focus) << c.name;
        }
        EXPECT_TRUE(w->page1()->isVisible()) << c.name;
    }
    // A typed 0 for the fittings and the tools passes.
    fillFirstPage(w, 4, 4);
    box(w, "Text_G金具")->setText("0");
    box(w, "Text_G工具")->setText("0");
    w->Cmd下一步_Click();
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_TRUE(w->page2()->isVisible());
}

TEST_F(SpacerCartWindowTest, AnEmptyCommonDataTableLeavesTheLineUnchosen) {
    SpacerCartWindow* w = openNew();
    ASSERT_TRUE(w);
    {
        auto rs = db().openRecordset("基本资料");
        for (rs->moveFirst(); !rs->eof(); rs->moveFirst()) rs->deleteCurrent();
    }
    fillFirstPage(w, 0, 0);
    w->Cmd下一步_Click();
    expectMessage(" 请选择: 承担飞车架空线 ", "缺少参数");
}

TEST_F(SpacerCartWindowTest, SecondPageChecksAndTheVoltageCaption) {
    SpacerCartWindow* w = openNew();
    ASSERT_TRUE(w);
    fillFirstPage(w, 0, 0);
    w->Cmd下一步_Click();
    calculate(w);
    expectMessage(" 请选择: 左右悬挂点高低 ", "缺少参数");
    fillSecondPage(w);
    ASSERT_TRUE(list(w, "Combo_电压")->choose("154-220kV"));
    EXPECT_EQ(labelText(w, "Label_Ymin"), "允许最小间距(m): 5");
    box(w, "Text_a")->setText("300");
    calculate(w);
    expectMessage(" 跨越处距离 a 不会大于飞车所在档档距  300m", "缺少参数");
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "Text_a");
    // The clearance 9.20 m is below the 10 m asked for 330kV only when... it is not: black at 5 m.
    box(w, "Text_a")->setText("150");
    calculate(w);
    EXPECT_EQ(box(w, "Text_y")->text(), "9.20");
    EXPECT_EQ(textColour(box(w, "Text_y")), QColor(0, 0, 0));
    // A clearance below the allowed one is red; any change empties the results.
    box(w, "Text_b")->setText("6");
    EXPECT_TRUE(savingOff(w));
    EXPECT_EQ(labelText(w, "Label_Hmax"), "允许最大张力(N/根):");
    calculate(w);
    EXPECT_EQ(box(w, "Text_y")->text(), "4.70");
    EXPECT_EQ(textColour(box(w, "Text_y")), QColor(255, 0, 0));
    // Back on page 1 every value and result stays.
    w->Cmd上一步_Click();
    EXPECT_TRUE(w->page1()->isVisible());
    EXPECT_TRUE(w->nextButton()->isEnabled());
    EXPECT_EQ(box(w, "Text_y")->text(), "4.70");
    EXPECT_TRUE(saving(w));
    // Typing into a span cell empties them.
    w->grid()->setCurrentCell(2, 1);
    w->grid()->setFocus();
    flush();
    ASSERT_TRUE(w->editor()->isOpen());
    QTest::keyClicks(w->editor(), "5");
    EXPECT_EQ(box(w, "Text_y")->text(), "");
    EXPECT_TRUE(savingOff(w));
}

TEST_F(SpacerCartWindowTest, TheGridFollowsTheCountsAndItsEditor) {
    SpacerCartWindow* w = openNew();
    ASSERT_TRUE(w);
    ui::FlexGrid* g = w->grid();
    // Four spans each side: nine columns of 862 twips.
    EXPECT_EQ(g->columnWidth(1), 862 / 15);
    for (int c = 1; c <= 4; ++c) g->setText(1, c, QString::number(100 + c));
    // 4 → 2 → 4: the third and fourth left spans come back.
    ASSERT_TRUE(list(w, "Combo左档数")->choose("2"));
    ASSERT_TRUE(list(w, "Combo右档数")->choose("1"));
    ASSERT_EQ(g->cols(), 5);
    QStringList headings;
    for (int c = 1; c < 5; ++c) headings << g->text(0, c);
    EXPECT_EQ(headings, (QStringList{"左2档", "左1档", "飞车档", "右1档"}));
    EXPECT_EQ(g->text(1, 1), "103");
    ASSERT_TRUE(list(w, "Combo左档数")->choose("4"));
    EXPECT_EQ(g->text(1, 1), "101");
    EXPECT_EQ(g->text(1, 2), "102");
    ASSERT_TRUE(list(w, "Combo左档数")->choose("0"));
    ASSERT_TRUE(list(w, "Combo右档数")->choose("0"));
    EXPECT_EQ(g->cols(), 2);
    EXPECT_EQ(g->text(0, 1), "飞车档");
    EXPECT_EQ(g->columnWidth(1), 7755 / 15);
    // Typing -120 into a cell and moving on leaves 120.
    g->setCurrentCell(1, 1);
    g->setFocus();
    flush();
    ASSERT_TRUE(w->editor()->isOpen());
    QTest::keyClicks(w->editor(), "-120");
    QTest::keyClick(w->editor(), Qt::Key_Down);
    EXPECT_EQ(g->text(1, 1), "120");
    EXPECT_EQ(w->editor()->editRow(), 2);
}

TEST_F(SpacerCartWindowTest, BackOnThePageOneLeadsToTheCommonDataView) {
    SpacerCartWindow* w = openNew();
    ASSERT_TRUE(w);
    box(w, "Text_Hp")->setText("33");
    w->Cmd上一步_Click();
    flush();
    EXPECT_FALSE(w->isVisible());
    auto* view = qobject_cast<common::CommonDataViewWindow*>(shown("Form基本2"));
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->findChild<QWidget*>("Command1")->isVisible());
    view->Cmd下一步_Click();
    flush();
    EXPECT_EQ(cartWindow(), w);
    EXPECT_EQ(box(w, "Text_Hp")->text(), "33");
}

// The road from the gate to the recalculation: two spans left, none right, the left end higher.
TEST_F(SpacerCartWindowTest, SavesItsSpanTableAndReopensIt) {
    SpacerCartWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "飞车作业安全距离验算 - " + path + " - 新计算");
    fillFirstPage(w, 2, 0);
    w->grid()->setText(2, 1, "12.5");  // the second left span's height difference
    w->grid()->setText(2, 3, "20");    // the cart span's
    // A weight beside "操作员重(N):" and another beside "携带金具重(N):".
    box(w, "Text_G人")->setText("800");
    box(w, "Text_G金具")->setText("100");
    w->Cmd下一步_Click();
    fillSecondPage(w);
    calculate(w);
    ASSERT_TRUE(saving(w));
    const QString y = box(w, "Text_y")->text(), H6 = box(w, "Text_H6")->text();
    const QString lmin = box(w, "Text_λmin")->text(), lmax = box(w, "Text_λmax")->text();
    w->identifierBox()->setText("飞车1");
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_FALSE(cartWindow());

    Fields r = record("飞车1");
    EXPECT_EQ(r["承担飞车架空线"], "地线");
    EXPECT_EQ(r["承担飞车架空线根数"], "1");
    EXPECT_EQ(r["操作员重(N)"], "800");
    EXPECT_EQ(r["携带金具重(N)"], "100");
    EXPECT_EQ(r["携带工具重(N)"], "200");
    EXPECT_EQ(r["飞车档悬挂点高低"], "左端较高");
    EXPECT_EQ(r["被跨越线路电压"], "0-10kV");
    EXPECT_EQ(r["飞车底与被跨越线路间距 y(m)"], y.toStdString());
    EXPECT_EQ(r["飞车作业时架空线水平张力(N/根)"], H6.toStdString());
    EXPECT_EQ(r["飞车最小升降角 λmin"], lmin.toStdString());
    EXPECT_EQ(r["飞车档以左档数"], "2");
    EXPECT_EQ(r["飞车档以右档数"], "0");
    EXPECT_EQ(r["飞车档以左第1档档距(m)"], "300");
    EXPECT_EQ(r["飞车档以左第1档高差(m)"], "0");
    EXPECT_EQ(r["飞车档以左第2档档距(m)"], "300");
    EXPECT_EQ(r["飞车档以左第2档高差(m)"], "12.5");
    EXPECT_EQ(r["飞车档档距(m)"], "300");
    EXPECT_EQ(r["飞车档高差(m)"], "20");  // the magnitude; the side is in "飞车档悬挂点高低"
    for (int k = 3; k <= 4; ++k) {
        EXPECT_EQ(r["飞车档以左第" + std::to_string(k) + "档档距(m)"], std::nullopt) << k;
        EXPECT_EQ(r["飞车档以左第" + std::to_string(k) + "档高差(m)"], std::nullopt) << k;
    }
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(r["飞车档以右第" + std::to_string(k) + "档档距(m)"], std::nullopt) << k;
        EXPECT_EQ(r["飞车档以右第" + std::to_string(k) + "档高差(m)"], std::nullopt) << k;
    }
    {
        // The span fields hold numbers.
        auto rs = db().openRecordset("N3飞车");
        rs->moveFirst();
        EXPECT_EQ(rs->value("飞车档以左第2档高差(m)").kind(), db::Value::Kind::Double);
    }

    // The record book lists it and prints its sheet.
    RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    select(b, "飞车1");
    std::map<QString, QString> details = shownFields(b);
    EXPECT_EQ(details["飞车底与被跨越线路间距 y(m)"], y);
    EXPECT_EQ(details["操作员重(N)"], "800");
    EXPECT_EQ(pressPrintButtons(b, {"print3"}).sheets, 1u);
    EXPECT_TRUE(dialogs->messages.empty());

    // The recalculation shows its spans and results; saving waits for a calculation.
    b->Toolbar_ButtonClick("edit");
    flush();
    w = pastCommonData();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "飞车作业安全距离验算 - " + path + " - 飞车1");
    EXPECT_TRUE(w->page1()->isVisible());
    ASSERT_EQ(w->grid()->cols(), 4);
    EXPECT_EQ(w->grid()->text(1, 1), "300");
    EXPECT_EQ(w->grid()->text(2, 1), "12.5");
    EXPECT_EQ(w->grid()->text(2, 2), "");
    EXPECT_EQ(w->grid()->text(2, 3), "20");
    EXPECT_EQ(box(w, "Text_G人")->text(), "800");
    EXPECT_EQ(box(w, "Text_G金具")->text(), "100");
    EXPECT_TRUE(option(w, 1)->isChecked());
    EXPECT_FALSE(option(w, 2)->isChecked());
    EXPECT_EQ(list(w, "Combo_电压")->chosenText(), "0-10kV");
    EXPECT_EQ(box(w, "Text_y")->text(), y);
    EXPECT_EQ(box(w, "Text_H6")->text(), H6);
    EXPECT_EQ(box(w, "Text_λmin")->text(), lmin);
    EXPECT_EQ(box(w, "Text_λmax")->text(), lmax);
    EXPECT_TRUE(savingOff(w));

    // One left span now: calculated and saved again, positions 2 to 4 hold Null.
    ASSERT_TRUE(list(w, "Combo左档数")->choose("1"));
    EXPECT_EQ(box(w, "Text_y")->text(), "");
    w->Cmd下一步_Click();
    calculate(w);
    ASSERT_TRUE(saving(w));
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    r = record("飞车1");
    EXPECT_EQ(r["飞车档以左档数"], "1");
    EXPECT_EQ(r["飞车档以左第1档档距(m)"], "300");
    for (int k = 2; k <= 4; ++k) EXPECT_EQ(r["飞车档以左第" + std::to_string(k) + "档档距(m)"], std::nullopt) << k;
}

// A stored record whose side is empty and whose left count is no item of its list.
TEST_F(SpacerCartWindowTest, AStoredChoiceThatIsNoItemCountsAsNotChosen) {
    {
        auto rs = db().openRecordset("N3飞车");
        rs->addNew();
        rs->setValue("序号", db::Value(1));
        rs->setValue("编号", db::Value("旧记录"));
        rs->setValue("飞车档以左档数", db::Value("9"));
        rs->setValue("飞车档以右档数", db::Value("1"));
        rs->setValue("飞车档悬挂点高低", db::Value(""));
        rs->setValue("飞车档档距(m)", db::Value(250.0));
        rs->setValue("飞车档以右第1档档距(m)", db::Value(180.0));
        rs->setValue("飞车档以左第1档档距(m)", db::Value(999.0));
        rs->update();
    }
    SpacerCartWindow* w = fromBook("旧记录", "add");
    if (!w) w = pastCommonData();
    ASSERT_TRUE(w);
    EXPECT_EQ(list(w, "Combo左档数")->chosenText(), "");
    EXPECT_EQ(w->spans.left, 0);
    EXPECT_FALSE(option(w, 1)->isChecked());
    EXPECT_FALSE(option(w, 2)->isChecked());
    ASSERT_EQ(w->grid()->cols(), 3);
    EXPECT_EQ(w->grid()->text(0, 1), "飞车档");
    EXPECT_EQ(w->grid()->text(1, 1), "250");
    EXPECT_EQ(w->grid()->text(1, 2), "180");
    // The clearance box lights its mark up while it has the focus.
    w->Cmd下一步_Click();
    dialogs->messages.clear();
    QLabel* mark = w->findChild<QLabel*>("Label_y");
    box(w, "Text_y")->setFocus(Qt::MouseFocusReason);
    flush();
    EXPECT_EQ(mark->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    box(w, "Text_L")->setFocus();
    flush();
    EXPECT_EQ(mark->palette().color(QPalette::WindowText), QColor(0, 0, 255));
}

TEST_F(SpacerCartWindowTest, LooksFinishedOnBothPages) {
    SpacerCartWindow* w = openNew();
    ASSERT_TRUE(w);
    fillFirstPage(w, 2, 1);
    grab(w, "spacer_cart_page1");
    readyToCalculate(w, 2, 1);
    calculate(w);
    grab(w, "spacer_cart_page2");
}

}  // namespace
