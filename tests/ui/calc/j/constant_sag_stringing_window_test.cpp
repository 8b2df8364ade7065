// FormJ9, constant-sag stringing over a large crossing, on a real document: the window as it
// opens (no list columns), the checks through the window, the worked example from the catalogue
// to the record book, its sheet and the recalculation, thirty rows saved whole, a reopened
// record with Null in some pairs, the stop button and the dialog's close box, and the run-time
// failure.
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "calc/j/constant_sag_stringing_window.h"
#include "calc/j/j_windows_constant_sag.h"
#include "session/progress_dialog.h"
#include "ui/calc/calc_test_fixture.h"

namespace kesta::test {
namespace {

using calc::j::ConstantSagWindow;

const char* const Table = "J9恒高放线";
using Values = std::vector<std::pair<const char*, const char*>>;

// Four conductors of 20 N/m on a rope of 10 N/m, C = 100 m, h = 10 m (the tension-machine side
// the lower one), l = 1000 m, B = 60 m.
const Values Example = {{"Text_w1", "20"}, {"Text_w", "10"}, {"Text_c", "100"},
                        {"Text_h", "10"},  {"Text_L", "1000"}, {"Text_b", "60"}};

const QColor Red(255, 0, 0), Blue(0, 0, 255);

class ConstantSagWindowTest : public CalcFixture<ConstantSagWindow> {
protected:
    ConstantSagWindowTest()
        : CalcFixture({.form = "FormJ9", .key = "J9", .table = Table,
                       .registerWindows = calc::j::registerConstantSagWindow}) {}

    static std::vector<QStringList> rows(ConstantSagWindow* w) {
        std::vector<QStringList> out;
        QTreeWidget* l = w->resultList();
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            out.push_back({l->topLevelItem(i)->text(0), l->topLevelItem(i)->text(1)});
        return out;
    }
    static QStringList headings(ConstantSagWindow* w) {
        QStringList out;
        for (int c = 0; c < w->resultList()->columnCount(); ++c) out << w->resultList()->headerItem()->text(c);
        return out;
    }
    // Fills the window: the conductor count, the boxes, the side (0: none).
    static void fill(ConstantSagWindow* w, const Values& values, const QString& count = "4", int side = 1) {
        if (!count.isEmpty()) w->conductorList()->choose(count);
        typeAll(w, values);
        if (side) QTest::mouseClick(w->sideOptions()->button(side), Qt::LeftButton);
    }
    ConstantSagWindow* computed(const Values& values) {
        ConstantSagWindow* w = openNew();
        if (!w) return nullptr;
        fill(w, values);
        calculate(w);
        flush();
        return w;
    }
    static Values with(Values v, const char* name, const char* value) {
        for (auto& [n, x] : v)
            if (std::string(n) == name) x = value;
        return v;
    }
};

TEST_F(ConstantSagWindowTest, OpensWithoutListColumns) {
    ConstantSagWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "大跨越档恒弛度张力放线计算 - " + path + " - 新计算");
    EXPECT_EQ(w->spec().helpContextId, 980);
    EXPECT_EQ(w->resultList()->columnCount(), 0);
    EXPECT_EQ(w->resultList()->topLevelItemCount(), 0);
    QStringList items;
    for (int i = 0; i < w->conductorList()->count(); ++i) items << w->conductorList()->itemText(i);
    EXPECT_EQ(items, QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(w->conductorList()->chosenText(), "");
    EXPECT_FALSE(w->conductorList()->isEditable());
    const std::pair<const char*, const char*> captions[] = {
        {"Label导线根数", "导线根数:"},
        {"LabelText_w1", "导线每米自重 w1(N/m):"},
        {"LabelText_w", "牵引钢丝绳每米自重 w(N/m):"},
        {"LabelText_c", "张力机侧悬挂点高度 C(m):"},
        {"LabelText_h", "悬挂点高差 h(m):"},
        {"Label放线高低", "张力机侧悬挂点较:"},
        {"Option_放线高低(1)", "低"},
        {"Option_放线高低(2)", "高"},
        {"LabelText_L", "档距 l(m):"},
        {"LabelText_b", "线绳要求最低高度 B(m):"},
        {"Label_a", "a"},
        {"Label张力机侧", "张力机侧"},
        {"Cmd计算", "进行计算"},
    };
    for (const auto& [name, caption] : captions) EXPECT_EQ(text(w, name), caption) << name;
    const QStringList order = {"Text编号", "Combo_n导线", "Text_w1", "Text_w", "Text_c", "Text_h",
                               "Option_放线高低(1)", "Option_放线高低(2)", "Text_L", "Text_b", "Cmd计算"};
    EXPECT_EQ(tabReach(w, order), order);
    // The sketch letters of C, h, l and B light up while their box has the focus.
    const std::pair<const char*, const char*> letters[] = {
        {"Text_c", "Label_c"}, {"Text_h", "Label_H"}, {"Text_L", "Label_L"}, {"Text_b", "Label_b"}};
    for (const auto& [box, label] : letters) {
        QLabel* l = child<QLabel>(child(w, "Picture1"), label);
        ASSERT_TRUE(l) << label;
        child(w, box)->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(l->palette().color(QPalette::WindowText), Red) << label;
        w->identifierBox()->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(l->palette().color(QPalette::WindowText), Blue) << label;
    }
    EXPECT_TRUE(savingOff(w));
    grab(w, "FormJ9_new");
}

TEST_F(ConstantSagWindowTest, ChecksSpeakThroughTheWindow) {
    struct Case {
        const char* what;
        QString count;
        Values values;
        int side;
        const char* message;
        const char* title;
        const char* focus;  // "": the focus stays where the click put it (the button)
    } cases[] = {
        {"no conductor count", "", Example, 1, " 请选择: 导线根数 ", "缺少参数", ""},
        {"h left empty", "4", with(Example, "Text_h", ""), 1, " 请输入: 悬挂点高差 h (无高差请输入零) ", "缺少参数",
         "Text_h"},
        {"h without a side", "4", Example, 0, " 请选择: 放线端悬挂点相对高低 ", "缺少参数", ""},
        {"high side, C - h = B", "4", {{"Text_w1", "20"}, {"Text_w", "10"}, {"Text_c", "30"}, {"Text_h", "5"},
                                       {"Text_L", "1000"}, {"Text_b", "25"}},
         2, " 线绳要求最低高度 B 应小于 C - h ", "参数错误", "Text_b"},
        {"low side, B = C", "4", with(Example, "Text_b", "100"), 1, " 线绳要求最低高度 B 应小于 C ", "参数错误",
         "Text_b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ConstantSagWindow* w = openNew();
        ASSERT_TRUE(w);
        fill(w, c.values, c.count, c.side);
        dialogs->messages.clear();
        calculate(w);
        flush();
        expectMessage(c.message, c.title, ui::Icon::Information);
        QWidget* focus = std::string(c.focus).empty() ? static_cast<QWidget*>(w->calculateButton()) : child(w, c.focus);
        EXPECT_EQ(QApplication::focusWidget(), focus);
        EXPECT_EQ(w->resultList()->topLevelItemCount(), 0);
        EXPECT_EQ(ProgressDialog::current(), nullptr);
        EXPECT_TRUE(savingOff(w));
        w->close();
        flush();
    }
    // h = 0 needs no side and B is not compared with C.
    ConstantSagWindow* w = openNew();
    ASSERT_TRUE(w);
    fill(w, with(with(Example, "Text_h", "0"), "Text_L", "500"), "4", 0);
    dialogs->messages.clear();
    calculate(w);
    flush();
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(w->resultList()->topLevelItemCount(), 11);
    EXPECT_TRUE(saving(w));
}

TEST_F(ConstantSagWindowTest, TheExampleFromCatalogueToRecalculation) {
    ConstantSagWindow* w = computed(Example);
    ASSERT_TRUE(w);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(ProgressDialog::current(), nullptr);
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(headings(w), QStringList({"水平牵引距离 a(m)", "每根导线水平张力 H(N/根)"}));
    EXPECT_GE(w->resultList()->header()->sectionSize(0), 1800 / 15);
    EXPECT_GE(w->resultList()->header()->sectionSize(1), 2400 / 15);
    const std::vector<QStringList> listed = rows(w);
    ASSERT_EQ(listed.size(), 21u);
    for (std::size_t i = 0; i < listed.size(); ++i) EXPECT_EQ(listed[i][0], QString::number(50 * i)) << i;
    EXPECT_EQ(listed[0], QStringList({"0", "6967"}));
    EXPECT_EQ(listed[10], QStringList({"500", "34823"}));
    EXPECT_EQ(listed[20], QStringList({"1000", "55730"}));
    ASSERT_TRUE(saving(w));
    // The trace: a, x, H and D of every distance, the first at a = 0 with D about 251.
    const QString trace = QApplication::clipboard()->text();
    EXPECT_TRUE(trace.startsWith("a=0.000; x=")) << trace.left(80).toStdString();
    EXPECT_TRUE(trace.contains("; D=251.")) << trace.left(80).toStdString();
    EXPECT_EQ(trace.count("a="), 21);
    EXPECT_EQ(trace.count("D="), 21);
    EXPECT_TRUE(trace.endsWith("; "));
    EXPECT_TRUE(child<QLineEdit>(w, "Text_Debug")->text().isEmpty());
    grab(w, "FormJ9_example");

    w->identifierBox()->setText("J9-1");
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    EXPECT_TRUE(dialogs->messages.empty());
    const FieldList stored = storedFields("J9-1");
    ASSERT_EQ(stored.size(), 8u + 60u);
    const FieldList inputs(stored.begin(), stored.begin() + 8);
    const FieldList expectedInputs = {
        {"导线根数", "4"}, {"导线每米自重 w1(N/m)", "20"}, {"牵引钢丝绳每米自重 w(N/m)", "10"},
        {"张力机侧悬挂点高度 C(m)", "100"}, {"悬挂点高差 h(m)", "10"}, {"张力机侧悬挂点相对高低", "低"},
        {"档距 l(m)", "1000"}, {"线绳要求最低高度 B(m)", "60"}};
    EXPECT_EQ(inputs, expectedInputs);
    for (int i = 1; i <= 30; ++i) {
        const auto& [distanceName, distance] = stored[static_cast<std::size_t>(8 + 2 * (i - 1))];
        const auto& [tensionName, tension] = stored[static_cast<std::size_t>(9 + 2 * (i - 1))];
        EXPECT_EQ(distanceName, "水平牵引距离 a" + std::to_string(i) + "(m)");
        EXPECT_EQ(tensionName, "每根导线水平张力 H" + std::to_string(i) + "(N/根)");
        if (i <= 21) {
            EXPECT_EQ(distance, listed[static_cast<std::size_t>(i - 1)][0].toStdString()) << i;
            EXPECT_EQ(tension, listed[static_cast<std::size_t>(i - 1)][1].toStdString()) << i;
        } else {
            EXPECT_EQ(distance, "<null>") << i;
            EXPECT_EQ(tension, "<null>") << i;
        }
    }

    // The record book lists it and prints its sheet.
    records::RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    select(b, "J9-1");
    const std::map<QString, QString> fields = shownFields(b);
    EXPECT_EQ(fields.at("每根导线水平张力 H11(N/根)"), "34823");
    EXPECT_EQ(pressPrintButtons(b, {"print3"}).sheets, 1u);
    EXPECT_TRUE(dialogs->messages.empty());

    // Recalculation: the stored rows with their columns, saving off.
    b->Toolbar_ButtonClick("edit");
    w = shown();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "大跨越档恒弛度张力放线计算 - " + path + " - J9-1");
    for (const auto& [name, value] : Example) EXPECT_EQ(text(w, name), value) << name;
    EXPECT_EQ(w->conductorList()->chosenText(), "4");
    EXPECT_TRUE(w->sideOptions()->button(1)->isChecked());
    EXPECT_EQ(headings(w), QStringList({"水平牵引距离 a(m)", "每根导线水平张力 H(N/根)"}));
    EXPECT_EQ(rows(w), listed);
    EXPECT_TRUE(savingOff(w));
    // A change empties the list, columns and all; l = 1001 m lists a = 0 to 1000 by 100.
    typeAll(w, {{"Text_L", "1001"}});
    EXPECT_EQ(w->resultList()->columnCount(), 0);
    EXPECT_EQ(w->resultList()->topLevelItemCount(), 0);
    EXPECT_TRUE(savingOff(w));
    calculate(w);
    flush();
    const std::vector<QStringList> eleven = rows(w);
    ASSERT_EQ(eleven.size(), 11u);
    EXPECT_EQ(eleven[0][0], "0");
    EXPECT_EQ(eleven[10][0], "1000");
    ASSERT_TRUE(saving(w));
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    EXPECT_EQ(recordCount(), 1);
    const StoredRecord again = record("J9-1");
    EXPECT_EQ(again.at("档距 l(m)"), "1001");
    EXPECT_EQ(again.at("水平牵引距离 a11(m)"), "1000");
    EXPECT_EQ(again.at("每根导线水平张力 H11(N/根)"), eleven[10][1].toStdString());
    for (int i = 12; i <= 30; ++i) {
        EXPECT_EQ(again.at("水平牵引距离 a" + std::to_string(i) + "(m)"), std::nullopt) << i;
        EXPECT_EQ(again.at("每根导线水平张力 H" + std::to_string(i) + "(N/根)"), std::nullopt) << i;
    }
}

// A span of 2999 m lists a = 0 to 2900 by 100: thirty rows, all of them saved.
TEST_F(ConstantSagWindowTest, ThirtyRowsAreSavedWhole) {
    ConstantSagWindow* w = computed(with(Example, "Text_L", "2999"));
    ASSERT_TRUE(w);
    EXPECT_TRUE(dialogs->messages.empty());
    const std::vector<QStringList> listed = rows(w);
    ASSERT_EQ(listed.size(), 30u);
    EXPECT_EQ(listed[29][0], "2900");
    ASSERT_TRUE(saving(w));
    w->identifierBox()->setText("J9-30");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_FALSE(shown());
    const StoredRecord r = record("J9-30");
    for (int i = 1; i <= 30; ++i) {
        EXPECT_EQ(r.at("水平牵引距离 a" + std::to_string(i) + "(m)"), listed[static_cast<std::size_t>(i - 1)][0].toStdString());
        EXPECT_EQ(r.at("每根导线水平张力 H" + std::to_string(i) + "(N/根)"),
                  listed[static_cast<std::size_t>(i - 1)][1].toStdString());
    }
}

// A stored record with a Null distance in pair 2 and a Null tension in pair 3: the pair without
// a distance is skipped, the one without a tension shows an empty tension.
TEST_F(ConstantSagWindowTest, AReopenedRecordSkipsNullDistances) {
    addRecord(1, "旧", {{"导线根数", "2"}, {"导线每米自重 w1(N/m)", "20"}, {"牵引钢丝绳每米自重 w(N/m)", "10"},
                       {"张力机侧悬挂点高度 C(m)", "100"}, {"悬挂点高差 h(m)", "0"}, {"张力机侧悬挂点相对高低", "中"},
                       {"档距 l(m)", "1000"}, {"线绳要求最低高度 B(m)", "60"},
                       {"水平牵引距离 a1(m)", "0"}, {"每根导线水平张力 H1(N/根)", "5000"},
                       {"每根导线水平张力 H2(N/根)", "6000"},
                       {"水平牵引距离 a3(m)", "100"},
                       {"水平牵引距离 a30(m)", "2900"}, {"每根导线水平张力 H30(N/根)", "9000"}});
    ConstantSagWindow* w = recalculate("旧");
    ASSERT_TRUE(w);
    EXPECT_EQ(headings(w), QStringList({"水平牵引距离 a(m)", "每根导线水平张力 H(N/根)"}));
    const std::vector<QStringList> expected = {{"0", "5000"}, {"100", ""}, {"2900", "9000"}};
    EXPECT_EQ(rows(w), expected);
    EXPECT_EQ(w->conductorList()->chosenText(), "2");
    // A stored side that is neither caption counts as no choice.
    EXPECT_FALSE(w->sideOptions()->button(1)->isChecked());
    EXPECT_FALSE(w->sideOptions()->button(2)->isChecked());
    EXPECT_EQ(w->SideCaption, "");
    EXPECT_TRUE(savingOff(w));
}

// The stop button and the dialog's close box both end the run at once: the rows so far stay,
// nothing is said, the window comes back, and saving stays disabled even after a calculation
// that had enabled it.
TEST_F(ConstantSagWindowTest, AStoppedRunLeavesSavingDisabled) {
    struct Case {
        const char* what;
        void (*stop)(ProgressDialog*);
    } cases[] = {
        {"stop button", [](ProgressDialog* d) { d->findChild<QPushButton*>("Cmd_停止")->click(); }},
        {"close box", [](ProgressDialog* d) { d->close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ConstantSagWindow* w = computed(Example);
        ASSERT_TRUE(w);
        ASSERT_TRUE(saving(w));
        QApplication::clipboard()->clear();
        // Stops once three rows are listed.
        bool sawDisabled = false;
        QTimer timer;
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            ProgressDialog* d = ProgressDialog::current();
            if (!d) return;
            EXPECT_EQ(d->windowTitle(), "计算进行中,请等候");
            // The bar shows a against l.
            EXPECT_EQ(d->bar()->maximum(), 1000);
            EXPECT_EQ(d->bar()->value() % 50, 0);
            EXPECT_LE(d->bar()->value(), 50 * w->resultList()->topLevelItemCount());
            sawDisabled = sawDisabled || !w->isEnabled();
            if (w->resultList()->topLevelItemCount() >= 3) {
                c.stop(d);
                timer.stop();
            }
        });
        timer.start();
        calculate(w);
        timer.stop();
        flush();
        EXPECT_TRUE(sawDisabled);
        EXPECT_TRUE(dialogs->messages.empty());
        EXPECT_EQ(w->resultList()->topLevelItemCount(), 3);
        EXPECT_EQ(headings(w).size(), 2);
        EXPECT_TRUE(savingOff(w));
        EXPECT_TRUE(w->isEnabled());
        EXPECT_EQ(ProgressDialog::current(), nullptr);
        // The trace of the stopped run is not copied; it stays for the next one.
        EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());
        EXPECT_TRUE(child<QLineEdit>(w, "Text_Debug")->text().startsWith("a=0.000; "));
        w->close();
        flush();
    }
}

// Conductors exactly as heavy as the rope (2 × 5 N/m = 10 N/m): D divides by zero once a = 0
// has settled.
TEST_F(ConstantSagWindowTest, ARunTimeFaultEndsWithItsMessage) {
    ConstantSagWindow* w = openNew();
    ASSERT_TRUE(w);
    fill(w, with(Example, "Text_w1", "5"), "2");
    dialogs->messages.clear();
    calculate(w);
    flush();
    expectMessage("数据有误,无法继续计算!", "参数错误", ui::Icon::Information);
    EXPECT_EQ(w->resultList()->topLevelItemCount(), 0);
    EXPECT_EQ(ProgressDialog::current(), nullptr);
    EXPECT_TRUE(w->isEnabled());
    EXPECT_TRUE(savingOff(w));
}

}  // namespace
}  // namespace kesta::test
