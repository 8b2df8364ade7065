// FormC5, deep-hole blasting, on a real document: the opening state with its rock-grade list,
// the tick list that always keeps one row ticked (and never runs its handler for a tick the
// program sets), the range hint of the diameter, the focus colours of the sketch, the checks
// through the window, the worked examples with their trace, the record with its numeric
// diameter, the record book and the recalculation, stored choices that match no button or row,
// a duplicate identifier and an overflow.
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QRadioButton>
#include <QTest>

#include "calc/c/blast_deep_hole_window.h"
#include "calc/c/c_windows_blasting.h"
#include "ui/calc/calc_test_fixture.h"

namespace kesta::test {
namespace {

using calc::c::DeepHoleBlastingWindow;
using records::RecordBookWindow;

const char* const Table = "C5深孔爆破";
// The order here is W, L, a and then the four charges. Example1, Example2 and the field names in
// addStored follow it position by position, so a change of order has to be made in all of them.
const char* const Results[] = {"Text_w", "Text_L", "Text_a", "Text_Q前中", "Text_Q前边", "Text_Q后中", "Text_Q后边"};
// The first column of the list, top to bottom. Several grades differ only by a trailing "a", so
// rows must be found by their exact text.
const char* const Grades[] = {"Ⅰ", "Ⅱ", "Ⅲ", "Ⅲa", "Ⅳ", "Ⅳa", "Ⅴ", "Ⅴa", "Ⅵ", "Ⅵa", "Ⅶ"};

// The first worked example: 岩石硝胺 (2号), 60, H 5, Ⅲ: W = 36 · 0.06, a = 1.25 W, L = 5 + 1.0,
// Q前中 = 0.56 · 2.16 · 5 · 2.7 = 16.3296.
const std::vector<QString> Example1 = {"2.16", "6.00", "2.70", "16.33", "20.41", "19.60", "24.49"};
const char* const Example1Trace =
    "E=1.000; f=10.000; k=36.000; Q=0.560; w1=2.160; W2=2.160; a=2.700; 超钻H=1.000; \r; \r; ";
// The second: 梯恩梯, 80, H 10, Ⅵ: W 3.12, a 3.9, L 10.7, Q前中 = 0.86 · 0.43 · 3.12 · 10 · 3.9.
const std::vector<QString> Example2 = {"3.12", "10.70", "3.90", "45.00", "56.25", "54.00", "67.50"};

// Adds to the common fixture what this window needs: its choices are radio buttons and a tick
// list, which the helpers work with real mouse clicks so that the window's own handlers run as
// they do for a user.
class DeepBlastWindowTest : public CalcFixture<DeepHoleBlastingWindow> {
protected:
    DeepBlastWindowTest()
        : CalcFixture({.form = "FormC5", .key = "C5", .table = Table,
                       .registerWindows = calc::c::registerDeepHoleBlastingWindow}) {}

    // A failed ASSERT leaves only this helper, not the test that called it; the failure is
    // recorded and the test goes on.
    static void click(QWidget* w, const QString& button) {
        QRadioButton* b = child<QRadioButton>(w, button);
        ASSERT_TRUE(b) << button.toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Matches the whole text of the first column, so "Ⅲ" does not find "Ⅲa". Returns nullptr for a
    // grade that is not in the list.
    static QTreeWidgetItem* row(DeepHoleBlastingWindow* w, const QString& grade) {
        const auto found = w->gradeList()->findItems(grade, Qt::MatchExactly, 0);
        return found.isEmpty() ? nullptr : found[0];
    }
    // The user clicks the tick box of a row.
    static void toggle(DeepHoleBlastingWindow* w, const QString& grade) {
        QTreeWidgetItem* r = row(w, grade);
        ASSERT_TRUE(r) << grade.toStdString();
        QTreeWidget* list = w->gradeList();
        // The row must be in view first: the click below goes to a point of the viewport, and a
        // row scrolled out of it would not be hit.
        list->scrollToItem(r);
        const QRect cell = list->visualItemRect(r);
        QStyleOptionViewItem option;
        option.initFrom(list->viewport());
        option.rect = cell;
        // Without this feature the style reserves no room for a tick box, and the rectangle asked
        // for below would not be the one on the screen.
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        const QRect box = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
        // The click goes to the viewport, which receives an item view's mouse events, and to the
        // middle of the tick box; a click on the text would select the row without changing its
        // tick.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box.center());
    }
    // Gives every ticked row, not just the first, so comparing with a list of one grade proves
    // both that it is ticked and that no other is.
    static QStringList ticked(DeepHoleBlastingWindow* w) {
        QStringList out;
        for (int i = 0; i < w->gradeList()->topLevelItemCount(); ++i)
            if (w->gradeList()->topLevelItem(i)->checkState(0) == Qt::Checked) out << w->gradeList()->topLevelItem(i)->text(0);
        return out;
    }
    // The texts of the result boxes in the order of Results, ready to compare with Example1 or
    // Example2.
    static std::vector<QString> results(QWidget* w) {
        std::vector<QString> out;
        for (const char* name : Results) out.push_back(text(w, name));
        return out;
    }
    // Clearing comes first because the box may hold an earlier height: the recalculation puts 10
    // where 5 stood. The box is then left, as a user would leave it.
    static void typeH(QWidget* w, const QString& value) {
        QLineEdit* box = child<QLineEdit>(w, "Text_h");
        box->clear();
        type(box, value);
        leave(box);
    }
    // Fills a window completely, with the tick last. Any of these entries made after a calculation
    // may discard its results, so tests call it before they calculate.
    static void enter(DeepHoleBlastingWindow* w, const char* explosive, const char* d, const char* H, const char* grade) {
        click(w, explosive);
        click(w, d);
        typeH(w, H);
        toggle(w, grade);
    }
    // A stored record with the hole diameter as the number it is.
    void addStored(int seq, const std::string& id, const char* explosive, int d, const char* H, const char* grade) {
        // Writes straight to the table, past the window, so that a record can hold choices the
        // window does not offer. Nothing is stored until update().
        auto rs = db().openRecordset(Table);
        rs->addNew();
        rs->setValue("序号", db::Value(seq));
        rs->setValue("编号", db::Value(id));
        rs->setValue("炸药名称", db::Value(explosive));
        rs->setValue("炮眼孔径 d(mm)", db::Value(d));
        rs->setValue("地面降低高度 H(m)", db::Value(H));
        rs->setValue("岩石普氏等级", db::Value(grade));
        const char* fields[] = {"最小抵抗线长度 W(m)", "炮眼钻孔深度 L(m)", "炮眼间距 a(m)", "单孔炸药用量 Q前中(kg)",
                                "单孔炸药用量 Q前边(kg)", "单孔炸药用量 Q后中(kg)", "单孔炸药用量 Q后边(kg)"};
        // The results are those of the first example whatever the inputs are, so such a record
        // need not be consistent. The tests that use it look at the choices and the diameter, not
        // at these figures.
        for (std::size_t i = 0; i < 7; ++i) rs->setValue(fields[i], db::Value(Example1[i].toStdString()));
        rs->update();
    }
};

// In a new window no button is chosen, no row is ticked and the grade is empty, so each choice has
// to be made by the user.
TEST_F(DeepBlastWindowTest, OpensWithNothingChosenAndTheElevenGrades) {
    DeepHoleBlastingWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "深孔爆破计算 - " + path + " - 新计算");
    EXPECT_EQ(w->spec().helpContextId, 150);
    const std::pair<const char*, const char*> captions[] = {
        {"Option_炸药(0)", "岩石硝胺 (2号)"}, {"Option_炸药(1)", "梯恩梯"}, {"Option_炸药(2)", "62%硝化甘油"},
        {"Option_d(1)", "60"}, {"Option_d(2)", "80"}, {"Label_H范围", "(范围)"}, {"Frame_Q", "单孔炸药用量"},
        {"Labelw", "最小抵抗线长度 W(m):"}, {"LabelQ后边", "Q后边(kg):"},
    };
    for (const auto& [name, caption] : captions) EXPECT_EQ(text(w, name), caption) << name;
    for (QRadioButton* b : w->findChildren<QRadioButton*>()) EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
    QTreeWidget* list = w->gradeList();
    // Stops the test if the count is wrong, since the lines below use the rows by index without a
    // further check.
    ASSERT_EQ(list->topLevelItemCount(), 11);
    EXPECT_EQ(list->headerItem()->text(0), "岩石普氏等级");
    EXPECT_EQ(list->headerItem()->text(1), "坚固程度");
    EXPECT_EQ(list->headerItem()->text(2), "典型岩石名称");
    for (int i = 0; i < 11; ++i) EXPECT_EQ(list->topLevelItem(i)->text(0), Grades[i]);
    EXPECT_EQ(list->topLevelItem(3)->text(1), "坚固");
    EXPECT_EQ(list->topLevelItem(10)->text(2), "致密的粘土、软弱的烟煤、坚固的冲击层、粘土质土壤");
    EXPECT_TRUE(ticked(w).isEmpty());
    EXPECT_EQ(w->rockGrade(), "");
    for (const char* name : Results) EXPECT_TRUE(child<QLineEdit>(w, name)->isReadOnly()) << name;
    EXPECT_TRUE(savingOff(w));
    const QStringList order = {"Text编号", "Option_炸药(0)", "Option_炸药(1)", "Option_炸药(2)", "Option_d(1)",
                               "Option_d(2)", "Text_h", "ListView1", "Cmd计算"};
    EXPECT_EQ(tabReach(w, order), order);
}

// A click on a ticked box would normally clear it. Here the second click on Ⅲ or Ⅵa leaves the row
// ticked, while a click on another row moves the tick there: after Ⅲ, a click on Ⅵa leaves Ⅵa
// alone.
TEST_F(DeepBlastWindowTest, TheListKeepsExactlyOneRowTicked) {
    DeepHoleBlastingWindow* w = openNew();
    ASSERT_TRUE(w);
    enter(w, "Option_炸药(0)", "Option_d(1)", "5", "Ⅲ");
    struct Step {
        const char* clicked;
        const char* grade;  // the one ticked row afterwards
    } steps[] = {{"Ⅲ", "Ⅲ"}, {"Ⅵa", "Ⅵa"}, {"Ⅵa", "Ⅵa"}, {"Ⅰ", "Ⅰ"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.clicked);
        // Calculated anew before each click, so that there are results for the tick to discard,
        // even when it ends on the same row.
        calculate(w);
        ASSERT_TRUE(saving(w));
        toggle(w, s.clicked);
        EXPECT_EQ(ticked(w), QStringList{s.grade});
        EXPECT_EQ(w->rockGrade(), s.grade);
        // A tick by the user also writes the grade into the header of the first column, as in
        // "普氏等级 Ⅵa".
        EXPECT_EQ(w->gradeList()->headerItem()->text(0), QString("普氏等级 ") + s.grade);
        EXPECT_EQ(w->gradeList()->currentItem(), row(w, s.grade));
        // Every tick discards the results.
        EXPECT_EQ(text(w, "Text_w"), "");
        EXPECT_TRUE(savingOff(w));
    }
}

// The diameter decides the permitted height: 3 to 7 m for 60 mm, 7 to 14 m for 80 mm.
TEST_F(DeepBlastWindowTest, TheDiameterSetsTheRangeHint) {
    DeepHoleBlastingWindow* w = openNew();
    ASSERT_TRUE(w);
    enter(w, "Option_炸药(0)", "Option_d(1)", "5", "Ⅲ");
    EXPECT_EQ(text(w, "Label_H范围"), "(3～7m)");
    EXPECT_DOUBLE_EQ(w->d(), 60);
    // Gives the change of diameter something to discard: the charge is empty and saving is off
    // after it.
    calculate(w);
    click(w, "Option_d(2)");
    EXPECT_EQ(text(w, "Label_H范围"), "(7～14m)");
    EXPECT_DOUBLE_EQ(w->d(), 80);
    EXPECT_EQ(text(w, "Text_Q前中"), "");
    EXPECT_TRUE(savingOff(w));
}

// One box may stand for several labels of the sketch, as W does for two and a for three. Q前中 has
// no label there, so its empty list means that nothing may light.
TEST_F(DeepBlastWindowTest, FocusLightsTheSketchLabelsOfItsBox) {
    DeepHoleBlastingWindow* w = openNew();
    ASSERT_TRUE(w);
    enter(w, "Option_炸药(0)", "Option_d(1)", "5", "Ⅲ");
    calculate(w);
    const char* all[] = {"Label_H", "Label_w1", "Label_w2", "Label_a1", "Label_a2", "Label_a3", "Label_L", "Label_d"};
    struct Case {
        const char* box;
        std::vector<std::string> lit;
    } cases[] = {{"Text_h", {"Label_H"}},
                 {"Text_w", {"Label_w1", "Label_w2"}},
                 {"Text_a", {"Label_a1", "Label_a2", "Label_a3"}},
                 {"Text_L", {"Label_L"}},
                 {"Text_Q前中", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        // The result boxes are read-only and not among the Tab stops, so they are entered as by a
        // mouse click.
        child(w, c.box)->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        // Looks at every label, not only those expected to light, so one left red by the box
        // before is noticed.
        for (const char* l : all) {
            const bool lit = std::find(c.lit.begin(), c.lit.end(), l) != c.lit.end();
            EXPECT_EQ(child(w, l)->palette().color(QPalette::WindowText), lit ? QColor(255, 0, 0) : QColor(0, 0, 255))
                << l;
        }
        // Moving to a box without a label has to turn the whole sketch blue again before the next
        // case starts.
        w->identifierBox()->setFocus();
        QApplication::processEvents();
        for (const char* l : all) EXPECT_EQ(child(w, l)->palette().color(QPalette::WindowText), QColor(0, 0, 255)) << l;
    }
    // The result boxes keep their texts through the focus.
    EXPECT_EQ(results(w), Example1);
}

// An empty string in a case means that this entry is not made at all. Each case has a single
// fault, so the message names exactly that one.
TEST_F(DeepBlastWindowTest, ChecksThroughTheWindow) {
    struct Case {
        const char* explosive;  // "" none
        const char* d;
        const char* H;
        const char* grade;
        const char* message;
        const char* title;
        // Only faults of the height move the focus, to Text_h; a missing choice leaves it on the
        // button.
        bool focusH;
    };
    // The heights out of range lie 0.01 m beyond a limit: 7.01 and 2.99 for the 60 mm hole, 14.01
    // for the 80 mm hole.
    const Case cases[] = {
        {"", "Option_d(1)", "5", "Ⅲ", " 请选择: 炸药名称 ", "缺少参数", false},
        {"Option_炸药(0)", "", "5", "Ⅲ", " 请选择: 炮眼孔径 d(mm) ", "缺少参数", false},
        {"Option_炸药(0)", "Option_d(1)", "", "Ⅲ", " 请输入: 地面降低高度 H(m) ", "缺少参数", true},
        {"Option_炸药(0)", "Option_d(1)", "5", "", " 请选择: 岩石等级 ", "缺少参数", false},
        {"Option_炸药(0)", "Option_d(1)", "7.01", "Ⅲ", " 60mm炮眼孔径 地面降低高度 H 应在3～7m之间 ", "参数超出规定范围",
         true},
        {"Option_炸药(1)", "Option_d(1)", "2.99", "Ⅲ", " 60mm炮眼孔径 地面降低高度 H 应在3～7m之间 ", "参数超出规定范围",
         true},
        {"Option_炸药(2)", "Option_d(2)", "14.01", "Ⅲa", " 80mm炮眼孔径 地面降低高度 H 应在7～14m之间 ",
         "参数超出规定范围", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // A fresh window for each case, since a button or a tick once set could not be taken back
        // by a click.
        DeepHoleBlastingWindow* w = openNew();
        ASSERT_TRUE(w);
        if (*c.explosive) click(w, c.explosive);
        if (*c.d) click(w, c.d);
        if (*c.H) typeH(w, c.H);
        if (*c.grade) toggle(w, c.grade);
        // Puts the focus in a known place, so the check below can tell whether the refusal moved
        // it.
        w->calculateButton()->setFocus();
        dialogs->messages.clear();
        calculate(w);
        expectMessage(c.message, c.title);
        EXPECT_EQ(QApplication::focusWidget(), c.focusH ? child(w, "Text_h") : w->calculateButton());
        EXPECT_EQ(text(w, "Text_w"), "");
        EXPECT_TRUE(savingOff(w));
        w->Cmd放弃_Click(2);
        flush();
    }
}

// Takes the first example from entry to the record book, reopens it and turns the same record into
// the second example.
TEST_F(DeepBlastWindowTest, WorkedExamplesAreSavedListedAndRecalculated) {
    DeepHoleBlastingWindow* w = openNew();
    ASSERT_TRUE(w);
    enter(w, "Option_炸药(0)", "Option_d(1)", "5", "Ⅲ");
    QApplication::clipboard()->clear();
    dialogs->messages.clear();
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(results(w), Example1);
    EXPECT_EQ(QApplication::clipboard()->text(), Example1Trace);
    EXPECT_TRUE(saving(w));
    grab(w, "FormC5.png");
    w->identifierBox()->setText("C5 一");
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    long long seq = 0;
    // The height is stored as typed, "5", while the results keep their two decimals, as in "2.70".
    // The diameter appears here as text only because the helper reads it so; its real type is
    // checked below.
    EXPECT_EQ(storedFields("C5 一", &seq),
              (FieldList{{"炸药名称", "岩石硝胺 (2号)"}, {"炮眼孔径 d(mm)", "60"}, {"地面降低高度 H(m)", "5"},
                         {"岩石普氏等级", "Ⅲ"}, {"最小抵抗线长度 W(m)", "2.16"}, {"炮眼间距 a(m)", "2.70"},
                         {"炮眼钻孔深度 L(m)", "6.00"}, {"单孔炸药用量 Q前中(kg)", "16.33"},
                         {"单孔炸药用量 Q前边(kg)", "20.41"}, {"单孔炸药用量 Q后中(kg)", "19.60"},
                         {"单孔炸药用量 Q后边(kg)", "24.49"}}));
    EXPECT_EQ(seq, 1);
    {
        // The diameter is stored as the integer, not as its text.
        auto rs = db().openRecordset(Table);
        rs->moveFirst();
        EXPECT_EQ(rs->value("炮眼孔径 d(mm)").kind(), db::Value::Kind::Integer);
        EXPECT_EQ(rs->value("炮眼孔径 d(mm)").toInt(), 60);
    }

    RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    select(b, "C5 一");
    EXPECT_EQ(shownFields(b).at("单孔炸药用量 Q后边(kg)"), "24.49");
    // Pressing print1 for this calculation produces no report.
    EXPECT_TRUE(pressPrintButtons(b, {"print1"}).reports.empty());

    // Reopened: the choices and the ticked row, the header as designed, no row selected.
    b->Toolbar_ButtonClick("edit");
    w = shown();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "深孔爆破计算 - " + path + " - C5 一");
    EXPECT_TRUE(child<QRadioButton>(w, "Option_炸药(0)")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(w, "Option_d(1)")->isChecked());
    EXPECT_EQ(text(w, "Label_H范围"), "(3～7m)");
    EXPECT_EQ(text(w, "Text_h"), "5");
    EXPECT_EQ(ticked(w), QStringList{"Ⅲ"});
    EXPECT_EQ(w->rockGrade(), "Ⅲ");
    // A tick by the user would have made this "普氏等级 Ⅲ" and emptied the results. The plain header
    // and the standing results show that restoring the tick did not run that handler.
    EXPECT_EQ(w->gradeList()->headerItem()->text(0), "岩石普氏等级");
    EXPECT_TRUE(w->gradeList()->selectedItems().isEmpty());
    EXPECT_EQ(results(w), Example1);
    // Results read from the record do not allow saving by themselves; that takes a new
    // calculation.
    EXPECT_TRUE(savingOff(w));

    // Recalculated as the second example over the same record.
    click(w, "Option_炸药(1)");
    click(w, "Option_d(2)");
    typeH(w, "10");
    // Ⅲ is still ticked from the record, so this click has to move the tick to Ⅵ.
    toggle(w, "Ⅵ");
    calculate(w);
    EXPECT_EQ(results(w), Example2);
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    // Saved over the old record: the count stays 1 and the 序号 stays the same, while the inputs and
    // results are the new ones.
    EXPECT_EQ(recordCount(), 1);
    const StoredRecord r = record("C5 一");
    EXPECT_EQ(r.at("序号"), "1");
    EXPECT_EQ(r.at("炮眼孔径 d(mm)"), "80");
    EXPECT_EQ(r.at("岩石普氏等级"), "Ⅵ");
    EXPECT_EQ(r.at("单孔炸药用量 Q后边(kg)"), "67.50");
}

// Such a record opens without a message and is refused only when it is calculated. An unknown
// diameter or grade then counts as not chosen. An unknown explosive gives " 无对应项！ " instead of the
// request to choose one, although no button is set.
TEST_F(DeepBlastWindowTest, StoredChoicesThatMatchNoButtonOrRow) {
    struct Case {
        const char* what;
        const char* explosive;
        int d;
        const char* grade;
        const char* message;
        const char* title;
    } cases[] = {
        {"diameter", "梯恩梯", 70, "Ⅲ", " 请选择: 炮眼孔径 d(mm) ", "缺少参数"},
        {"grade", "梯恩梯", 60, "Ⅷ", " 请选择: 岩石等级 ", "缺少参数"},
        {"explosive", "黑火药", 60, "Ⅲ", " 无对应项！ ", "KESTA"},
    };
    int seq = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Gives S1, S2 and S3, so the records of the cases stand side by side without a duplicate
        // identifier.
        const std::string id = "S" + std::to_string(++seq);
        addStored(seq, id, c.explosive, c.d, "5", c.grade);
        DeepHoleBlastingWindow* w = recalculate(QString::fromStdString(id));
        ASSERT_TRUE(w);
        EXPECT_TRUE(dialogs->messages.empty());
        if (c.d != 60) {
            // 0 stands for no diameter chosen: the stored 70 is not taken over.
            EXPECT_DOUBLE_EQ(w->d(), 0);
        }
        if (std::string(c.grade) == "Ⅷ") {
            EXPECT_TRUE(ticked(w).isEmpty());
            EXPECT_EQ(w->rockGrade(), "");
        }
        if (std::string(c.explosive) == "黑火药") {
            for (int i = 0; i < 3; ++i) {
                EXPECT_FALSE(child<QRadioButton>(w, QStringLiteral("Option_炸药(%1)").arg(i))->isChecked());
            }
        }
        // As in the checks above, the calculation is started from the button and must end in a
        // refusal.
        w->calculateButton()->setFocus();
        calculate(w);
        expectMessage(c.message, c.title);
        EXPECT_TRUE(savingOff(w));
        w->Cmd放弃_Click(2);
        flush();
    }
}

// The stored record has 80 mm and the new calculation 60 mm, so the diameter read at the end tells
// whether the refused save touched it.
TEST_F(DeepBlastWindowTest, ADuplicateIdentifierIsRefusedAndNothingIsStored) {
    addStored(1, "C5-1", "梯恩梯", 80, "10", "Ⅵ");
    DeepHoleBlastingWindow* w = openNew();
    ASSERT_TRUE(w);
    enter(w, "Option_炸药(0)", "Option_d(1)", "5", "Ⅲ");
    calculate(w);
    expectDuplicateRefused(w, 2, "C5-1", " 不能有重复编号 ");
    EXPECT_EQ(recordCount(), 1);
    EXPECT_EQ(record(Table, "C5-1").at("炮眼孔径 d(mm)"), "80");
}

}  // namespace
}  // namespace kesta::test
