// The jumper window "FormN4" on a real document made from the template: the layouts chosen by
// the four option groups with their sketches, boxes and grid, the grid's editor, the checks, the
// calculation with its result list and trace, the save of the layout's fields only, the record
// book with its report, and the reopening of a record.
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QTest>

#include "calc/n/jumper_window.h"
#include "calc/n/n_windows_jumper.h"
#include "platform/ui/flex_grid.h"
#include "records/record_book.h"
#include "platform/help/help_picture.h"
#include "ui/calc/calc_test_fixture.h"

using namespace kesta;
using kesta::calc::n::JumperWindow;
using kesta::records::RecordBookWindow;
using kesta::test::CalcFixture;

namespace {

class JumperWindowTest : public CalcFixture<JumperWindow> {
protected:
    JumperWindowTest()
        : CalcFixture({.form = "FormN4", .key = "N4", .table = "N4跳线长",
                       .registerWindows = [] { calc::n::registerJumperWindow(); }, .activate = true,
                       .quietRecordBook = true}) {}
};

QLineEdit* box(QWidget* w, const QString& name) { return w->findChild<QLineEdit*>(name); }
void choose(JumperWindow* w, const char* group, const char* caption) { ASSERT_TRUE(w->options(group)->choose(caption)); }
QStringList row(QTreeWidget* list, int i) {
    QStringList out;
    const QTreeWidgetItem* it = list->topLevelItem(i);
    for (int c = 0; it && c < list->columnCount(); ++c) out << it->text(c);
    return out;
}
QStringList headings(QTreeWidget* list) {
    QStringList out;
    for (int c = 0; c < list->columnCount(); ++c) out << list->headerItem()->text(c);
    return out;
}
void fillRow(JumperWindow* w, int r, const QStringList& cells) {
    for (int c = 0; c < cells.size(); ++c) w->grid()->setText(r, c + 1, cells[c]);
}

// Layout 41 of the hand-worked case: w 15, g 0.12, β 20°, S 2.5, z 0.45, X 1.2, Y 0.5, M 3, φ 10°.
void fill41(JumperWindow* w) {
    const std::pair<const char*, const char*> inputs[] = {{"Text_w", "15"}, {"Text_g", "0.12"}, {"Text_β", "20"},
                                                          {"Text_s", "2.5"}, {"Text_z", "0.45"}, {"Text_x", "1.2"},
                                                          {"Text_y", "0.5"}, {"Text_m", "3"}, {"Text_φ", "10"}};
    for (const auto& [name, value] : inputs) box(w, name)->setText(value);
    fillRow(w, 2, {"5", "5.1", "5.2", "5.3", "300", "20", "20", "1.5"});
    fillRow(w, 3, {"5.05", "5.15", "5.25", "5.35", "260", "5", "22", "1.4"});
    choose(w, "Option_左高低", "较高");
    choose(w, "Option_右高低", "较高");
}

// Layout 12 of the hand-worked case: λ 5, l 300, h 0, H 20 on both sides, w 10, g 0.1, β 0, S 2,
// F 2: every jumper 12.466 m.
void fill12(JumperWindow* w) {
    choose(w, "Option_跳线串", "否");
    choose(w, "Option_跳线数", "1");
    const std::pair<const char*, const char*> inputs[] = {
        {"Text_w", "10"}, {"Text_g", "0.1"}, {"Text_β", "0"}, {"Text_s", "2"}, {"Text_f", "2"}};
    for (const auto& [name, value] : inputs) box(w, name)->setText(value);
    fillRow(w, 2, {"5", "300", "0", "20"});
    fillRow(w, 3, {"5", "300", "0", "20"});
    choose(w, "Option_左高低", "较高");
    choose(w, "Option_右高低", "较高");
}

TEST_F(JumperWindowTest, OpensInLayout41) {
    JumperWindow* w = openNew();
    ASSERT_TRUE(w);
    // The identifier and the help button stand at the top left, above the option frames.
    for (QWidget* top : {static_cast<QWidget*>(w->identifierBox()), static_cast<QWidget*>(w->helpPicture())}) {
        ASSERT_TRUE(top);
        EXPECT_EQ(top->parentWidget(), w);
        EXPECT_LT(top->x(), w->width() / 3) << top->objectName().toStdString();
        EXPECT_LE(top->geometry().bottom(), child(w, "Frame_跳线根数")->y()) << top->objectName().toStdString();
    }
    EXPECT_LT(w->helpPicture()->x(), w->identifierBox()->x());
    EXPECT_EQ(w->windowTitle(), "一段或二段型跳线的长度计算 - " + path + " - 新计算");
    EXPECT_EQ(w->JumperLayout, 41);
    EXPECT_EQ(w->spec().helpContextId, 1220);
    EXPECT_FALSE(child<QWidget>(w, "Frame_双跳线位置")->isVisible());
    EXPECT_FALSE(child<QWidget>(w, "Frame_耐张串数")->isVisible());
    EXPECT_TRUE(w->frontSketch(41)->isVisible());
    EXPECT_FALSE(w->frontSketch(42)->isVisible());
    EXPECT_TRUE(child<QWidget>(w, "Picture_双跳线")->isVisible());
    EXPECT_FALSE(child<QWidget>(w, "Picture_单跳线")->isVisible());
    for (const char* shown : {"Text_z", "Text_x", "Text_y", "Text_m", "Text_φ"}) EXPECT_TRUE(box(w, shown)->isVisible()) << shown;
    EXPECT_FALSE(box(w, "Text_f")->isVisible());
    ASSERT_EQ(w->grid()->cols(), 9);
    EXPECT_EQ(w->grid()->text(1, 1), "λ外下");
    EXPECT_EQ(w->grid()->text(1, 8), "f 设计");
    EXPECT_EQ(w->grid()->text(2, 0), "左侧");
    EXPECT_EQ(w->grid()->columnSpan(0, 1), 4) << "the tension-string captions read as one heading";
    EXPECT_FALSE(w->options("Option_左高低")->chosenIndex());
    EXPECT_FALSE(saving(w));
    // The symbols on the sketches light up with their boxes: z on the four-bundle's dimensions.
    QLabel* z = child<QLabel>(w, "Labelz(421)");
    ASSERT_TRUE(z);
    EXPECT_EQ(z->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    box(w, "Text_z")->setFocus();
    flush();
    EXPECT_EQ(z->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(child<QLabel>(w, "Labely(42)")->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    leave(box(w, "Text_z"));
    EXPECT_EQ(z->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    grab(w, "jumper_41");
}

TEST_F(JumperWindowTest, TheOptionsRelayTheWindow) {
    JumperWindow* w = openNew();
    ASSERT_TRUE(w);
    fill41(w);
    // Four to one with one section: the first four texts stay under their new captions.
    choose(w, "Option_跳线串", "否");
    for (const char* emptied : {"Text_x", "Text_y", "Text_m", "Text_φ"}) {
        EXPECT_FALSE(box(w, emptied)->isVisible()) << emptied;
        EXPECT_EQ(box(w, emptied)->text(), "") << emptied;
    }
    EXPECT_TRUE(box(w, "Text_f")->isVisible());
    choose(w, "Option_跳线数", "1");
    EXPECT_EQ(w->JumperLayout, 12);
    EXPECT_FALSE(box(w, "Text_z")->isVisible());
    ASSERT_EQ(w->grid()->cols(), 5);
    EXPECT_EQ(w->grid()->text(0, 1), "耐张串长度(m)");
    EXPECT_EQ(w->grid()->text(1, 4), "H");
    EXPECT_EQ(w->grid()->text(2, 4), "5.3");
    EXPECT_EQ(w->grid()->columnSpan(0, 1), 1);
    // Back to four: the λ columns hold the old texts, the columns after them start empty.
    choose(w, "Option_跳线数", "4");
    ASSERT_EQ(w->grid()->cols(), 8);
    EXPECT_EQ(w->grid()->text(2, 4), "5.3");
    EXPECT_EQ(w->grid()->text(2, 5), "");
    // Two side by side: the arrangement frame shows; "水平" hides z with one section, "垂直" shows it.
    choose(w, "Option_跳线数", "2");
    EXPECT_TRUE(child<QWidget>(w, "Frame_双跳线位置")->isVisible());
    EXPECT_EQ(w->JumperLayout, 22);
    EXPECT_FALSE(box(w, "Text_z")->isVisible());
    choose(w, "Option_双跳线位置", "垂直");
    EXPECT_EQ(w->JumperLayout, 32);
    EXPECT_TRUE(box(w, "Text_z")->isVisible());
    EXPECT_EQ(w->grid()->text(1, 1), "λ上");
    choose(w, "Option_跳线数", "1");
    EXPECT_FALSE(child<QWidget>(w, "Frame_双跳线位置")->isVisible());
    choose(w, "Option_跳线数", "2");
    EXPECT_EQ(w->JumperLayout, 32) << "the arrangement is kept";
    // Layout 21: the tension-string count swaps the front member.
    choose(w, "Option_双跳线位置", "水平");
    choose(w, "Option_跳线串", "是");
    EXPECT_EQ(w->JumperLayout, 21);
    EXPECT_TRUE(child<QWidget>(w, "Frame_耐张串数")->isVisible());
    EXPECT_TRUE(w->frontSketch(211)->isVisible());
    choose(w, "Option_耐张串数", "2");
    EXPECT_TRUE(w->frontSketch(212)->isVisible());
    EXPECT_FALSE(w->frontSketch(211)->isVisible());
    EXPECT_FALSE(box(w, "Text_y")->isVisible());
    EXPECT_FALSE(box(w, "Text_f")->isVisible());
    EXPECT_EQ(box(w, "Text_f")->text(), "");
    grab(w, "jumper_21");
}

// Whatever the number of sub-conductors, each heading of the grid's first row stands whole on
// one line within the columns it heads (one column of tension strings, or two or four merged).
TEST_F(JumperWindowTest, EveryGridHeadingShowsWhole) {
    JumperWindow* w = openNew();
    ASSERT_TRUE(w);
    for (const char* count : {"1", "2", "4"}) {
        SCOPED_TRACE(count);
        choose(w, "Option_跳线数", count);
        flush();
        ui::FlexGrid* g = w->grid();
        const int margin = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1);
        int headed = 0;
        for (int c = 0; c < g->cols(); c += g->columnSpan(0, c)) {
            const QString text = g->text(0, c);
            if (text.isEmpty()) continue;
            ++headed;
            int width = 0;
            for (int k = c; k < c + g->columnSpan(0, c); ++k) width += g->columnWidth(k);
            EXPECT_GE(width, g->fontMetrics().horizontalAdvance(text) + margin) << text.toStdString();
        }
        EXPECT_GE(headed, 5);
    }
}

TEST_F(JumperWindowTest, TheCellEditorStaysOnTheDataRows) {
    JumperWindow* w = openNew();
    ASSERT_TRUE(w);
    fill41(w);
    calculate(w);
    ASSERT_TRUE(saving(w));
    w->grid()->setCurrentCell(2, 1);
    w->grid()->setFocus();
    flush();
    ui::GridCellEditor* e = w->editor();
    ASSERT_TRUE(e->isOpen());
    EXPECT_EQ(e->text(), "5");
    QTest::keyClick(e, Qt::Key_Up);  // row 2 is the first data row: it stays and clears
    EXPECT_EQ(e->editRow(), 2);
    EXPECT_FALSE(saving(w));
    EXPECT_EQ(w->resultList()->columnCount(), 0);
    QTest::keyClick(e, Qt::Key_Left);  // column 1
    EXPECT_EQ(e->editCol(), 1);
    e->selectAll();
    QTest::keyClicks(e, "-7.5");
    QTest::keyClick(e, Qt::Key_Down);
    EXPECT_EQ(w->grid()->text(2, 1), "7.5") << "a cell keeps the magnitude";
    EXPECT_EQ(e->editRow(), 3);
    QTest::keyClick(e, Qt::Key_Down);
    EXPECT_EQ(e->editRow(), 3);
}

TEST_F(JumperWindowTest, ChecksAndTheRunTimeFailure) {
    JumperWindow* w = openNew();
    ASSERT_TRUE(w);
    fill12(w);
    struct Case {
        std::function<void()> change;
        QString text, title;
        QString focus;
        int row = 0, column = 0;
    } cases[] = {
        {[&] { box(w, "Text_β")->setText(""); }, " 请输入 线路转角(度) (无转角请输入零) ", "缺少参数", "Text_β"},
        {[&] { w->grid()->setText(3, 3, ""); }, " 请输入 右侧高差 h(m) (无高差请输入零) ", "缺少参数", "MSFlexGrid1", 3, 3},
        {[&] { w->grid()->setText(2, 1, "0"); }, " 请输入 左侧耐张串长度 λ(m) ", "缺少参数", "MSFlexGrid1", 2, 1},
    };
    for (const Case& c : cases) {
        fill12(w);
        c.change();
        dialogs->messages.clear();
        calculate(w);
        flush();
        expectMessage(c.text, c.title);
        if (c.focus == "MSFlexGrid1") {
            EXPECT_EQ(w->grid()->row(), c.row);
            EXPECT_EQ(w->grid()->col(), c.column);
        } else {
            EXPECT_EQ(QApplication::focusWidget(), box(w, c.focus));
        }
        dialogs->messages.clear();
        EXPECT_FALSE(saving(w));
    }
    // A design sag of 1 m lies above the clamps of strings steep with a height difference of
    // 60 m (each clamp 1.42 m below its hanging point).
    fill12(w);
    box(w, "Text_f")->setText("1");
    w->grid()->setText(2, 3, "60");
    w->grid()->setText(3, 3, "60");
    dialogs->messages.clear();
    calculate(w);
    flush();
    expectMessage("数据有误,无法继续计算!", "参数错误", ui::Icon::Information);
    dialogs->messages.clear();
    EXPECT_FALSE(saving(w));
    EXPECT_EQ(w->resultList()->topLevelItemCount(), 0);
}

TEST_F(JumperWindowTest, TheTraceGoesToTheClipboardWithoutNul) {
    state->TraceEnabled = true;
    JumperWindow* w = openNew();
    ASSERT_TRUE(w);
    fill12(w);
    calculate(w);
    ASSERT_TRUE(saving(w));
    const QString trace = QApplication::clipboard()->text();
    EXPECT_TRUE(trace.startsWith("cos左=1.000; cos右=1.000; θ左=")) << trace.toStdString();
    EXPECT_TRUE(trace.contains("\r; Lax=11.953; ")) << trace.toStdString();
    EXPECT_FALSE(trace.contains(QChar(0)));
    EXPECT_EQ(trace.count('\r'), 6);
    EXPECT_EQ(trace.count("; "), 24 + 6);  // 24 items, and a "; " after each line break
    EXPECT_TRUE(w->traceBox()->text().isEmpty());
}

TEST_F(JumperWindowTest, SavesTheLayoutsFieldsAndReopensTheRecord) {
    JumperWindow* w = openNew();
    ASSERT_TRUE(w);
    fill41(w);
    calculate(w);
    ASSERT_TRUE(saving(w));
    EXPECT_EQ(headings(w->resultList()), (QStringList{"名称", "外下", "外上", "内上", "内下"}));
    EXPECT_EQ(row(w->resultList(), 0), (QStringList{"左侧跳线长度(m)", "8.832", "8.964", "8.974", "8.951"}));
    EXPECT_EQ(row(w->resultList(), 1), (QStringList{"右侧跳线长度(m)", "8.984", "9.108", "9.129", "9.131"}));
    EXPECT_EQ(row(w->resultList(), 2), (QStringList{"总跳线长度(m)", "17.815", "18.072", "18.103", "18.081"}));
    // Typing the identifier neither clears the results nor touches saving.
    type(w->identifierBox(), "N4-1");
    EXPECT_TRUE(saving(w));
    EXPECT_EQ(w->resultList()->topLevelItemCount(), 3);
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_FALSE(shown());

    test::StoredRecord r = record("N4-1");
    EXPECT_EQ(r["分裂子导线根数"], "4");
    EXPECT_EQ(r["是否分两段跳线"], "是");
    EXPECT_EQ(r["双分裂子导线相对位置"], std::nullopt);
    EXPECT_EQ(r["耐张串数"], std::nullopt);
    EXPECT_EQ(r["线路转角 β(度)"], "20");
    EXPECT_EQ(r["内外挂点间距 Y(m)"], "0.5");
    EXPECT_EQ(r["设计跳线弛度(m)"], std::nullopt) << "a two-section jumper has no one design sag";
    EXPECT_EQ(r["λ内下左(m)"], "5.3");
    EXPECT_EQ(r["λ外下右(m)"], "5.05");
    EXPECT_EQ(r["F左(m)"], "1.5");
    EXPECT_EQ(r["F右(m)"], "1.4");
    EXPECT_EQ(r["h右(m)"], "5");
    EXPECT_EQ(r["H左(kN)"], "20");
    EXPECT_EQ(r["外下左跳线长(m)"], "8.832");
    EXPECT_EQ(r["内下右跳线长(m)"], "9.131");
    EXPECT_EQ(r["外下总跳线长(m)"], "17.815");
    EXPECT_EQ(r["内上总跳线长(m)"], "18.103");
    EXPECT_EQ(r["总跳线长(m)"], std::nullopt);
    EXPECT_EQ(r["λ左(m)"], std::nullopt);

    // The record book and its report.
    RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    select(b, "N4-1");
    EXPECT_EQ(shownFields(b)["外下总跳线长(m)"], "17.815");
    const auto reports = pressPrintButtons(b, {"print1"}).reports;
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].first, "ReportN4");
    for (const char* t : {"N4-1", "17.815", "9.131", "5.35", "1.4"})
        EXPECT_NE(("|" + reports[0].second).find(std::string("|") + t + "|"), std::string::npos) << t;

    // Reopened: its options, inputs, grid and stored results; saving waits for a calculation.
    b->Toolbar_ButtonClick("edit");
    w = shown();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "一段或二段型跳线的长度计算 - " + path + " - N4-1");
    EXPECT_EQ(w->JumperLayout, 41);
    EXPECT_EQ(box(w, "Text_φ")->text(), "10");
    EXPECT_EQ(box(w, "Text_y")->text(), "0.5");
    EXPECT_EQ(w->grid()->text(3, 4), "5.35");
    EXPECT_EQ(w->grid()->text(3, 8), "1.4");
    EXPECT_TRUE(w->options("Option_右高低")->button(1)->isChecked());
    EXPECT_EQ(row(w->resultList(), 2), (QStringList{"总跳线长度(m)", "17.815", "18.072", "18.103", "18.081"}));
    EXPECT_FALSE(saving(w));
    type(w->identifierBox(), "x");
    EXPECT_FALSE(saving(w)) << "typing the identifier does not enable saving";
    w->identifierBox()->setText("N4-1");

    // Edited into layout 12: the four-bundle fields go, the single ones come.
    fill12(w);
    calculate(w);
    ASSERT_TRUE(saving(w));
    EXPECT_EQ(row(w->resultList(), 0), (QStringList{"总跳线长度(m)", "12.466"}));
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(recordCount(), 1);
    r = record("N4-1");
    EXPECT_EQ(r["总跳线长(m)"], "12.466");
    EXPECT_EQ(r["设计跳线弛度(m)"], "2");
    EXPECT_EQ(r["λ左(m)"], "5");
    EXPECT_EQ(r["l右(m)"], "300");
    EXPECT_EQ(r["h左(m)"], "0");
    for (const char* gone : {"左跳线长(m)", "右跳线长(m)", "外下总跳线长(m)", "内下右跳线长(m)", "λ外下左(m)", "λ内下右(m)",
                             "F左(m)", "F右(m)", "双分裂子导线相对位置", "耐张串数", "子导线间距 z(m)", "跳线串位置 X(m)",
                             "内外挂点间距 Y(m)", "跳线绝缘子串长 M(m)", "跳线绝缘子串倾斜角 φ(度)"})
        EXPECT_EQ(r[gone], std::nullopt) << gone;

    // Reopened once more: the one-section record shows its total.
    w = recalculate("N4-1");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->JumperLayout, 12);
    EXPECT_EQ(box(w, "Text_f")->text(), "2");
    EXPECT_EQ(w->grid()->text(2, 2), "300");
    EXPECT_EQ(row(w->resultList(), 0), (QStringList{"总跳线长度(m)", "12.466"}));
    EXPECT_FALSE(saving(w));
    grab(w, "jumper_12");
}

TEST_F(JumperWindowTest, ADuplicateIdentifierIsRefused) {
    addRecord(1, "J1", {{"分裂子导线根数", "1"}});
    JumperWindow* w = openNew();
    ASSERT_TRUE(w);
    fill12(w);
    calculate(w);
    ASSERT_TRUE(saving(w));
    expectDuplicateRefused(w, 3, "J1", "不能有重复编号");
}

}  // namespace
