// FormE1, the strength of a buried anchor, on a real document: the plate anchor chosen on
// opening, the material buttons with their sketches, captions and hidden boxes, the checks
// through the window, the worked examples saved and printed, the Null fields of the inputs a
// material does not show, reopened records, and the failing saves.
#include <QApplication>
#include <QClipboard>
#include <QRadioButton>
#include <QTest>

#include "calc/e/anchor_strength_window.h"
#include "calc/e/e_windows.h"
#include "platform/report/report.h"
#include "records/report_data.h"
#include "records/report_definitions.h"
#include "records/report_print.h"
#include "ui/calc/e/anchor_window_fixture.h"

namespace kesta::test {
namespace {

using calc::e::AnchorStrengthWindow;
using records::RecordBookWindow;

const char* const Table = "E1地锚材料";

class AnchorStrengthWindowTest : public AnchorWindowFixture<AnchorStrengthWindow> {
protected:
    AnchorStrengthWindowTest()
        : AnchorWindowFixture({.form = "FormE1", .key = "E1", .table = Table,
                               .registerWindows = calc::e::registerAnchorStrengthWindow}) {}

    // The index selects the material: 1 is the log, 2 the pipe and 3 the plate. A click also
    // discards a shown result, so tests choose the material before they type and compute.
    static void clickMaterial(QWidget* w, int index) {
        click(w, QStringLiteral("Option_材料(%1)").arg(index));
    }
    // Checks a group of controls for the same visibility and names the one that differs. Qt
    // reports a control as hidden when its parent is, so the window has to be open.
    static void expectVisible(QWidget* w, std::initializer_list<const char*> names, bool visible) {
        for (const char* n : names) EXPECT_EQ(child(w, n)->isVisible(), visible) << n;
    }
};

TEST_F(AnchorStrengthWindowTest, OpensWithThePlateAnchorChosen) {
    AnchorStrengthWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "土中埋入式地锚1－地锚强度计算 - " + path + " - 新计算");
    EXPECT_EQ(w->spec().helpContextId, 310);
    EXPECT_EQ(w->material(), "钢板地锚");
    EXPECT_TRUE(child<QRadioButton>(w, "Option_材料(3)")->isChecked());
    // The plate is the one material that uses all four boxes, so thickness and outline height are
    // both on show from the start.
    expectVisible(w, {"Picture3", "Text_b", "Labelb", "Text_T", "LabelT"}, true);
    expectVisible(w, {"Picture1", "Picture2"}, false);
    const std::pair<const char*, const char*> captions[] = {
        {"Frame4", "地锚材料"}, {"Option_材料(1)", "圆木地锚"}, {"Option_材料(2)", "钢管地锚"},
        {"Label_dm", "地锚宽度 d(m):"}, {"Label5", "地锚长度 l(m):"}, {"Labelb", "地锚外廓厚度 b(m):"},
        {"LabelT", "钢板厚度 t(mm):"}, {"Label_q", "地锚容许拉力 Q(kN):"}, {"Text_q", ""},
        {"Label_说明1", "已考虑材料安全系数1.6,但未考虑地锚使用安全系数。"},
        {"Label_说明2", "注:本计算仅进行整体抗弯校核,拉环、筋板、焊缝等均应另作计算;"},
    };
    for (const auto& [name, caption] : captions) EXPECT_EQ(text(w, name), caption) << name;
    EXPECT_TRUE(savingOff(w));
    // The letters of the plate's sketch light up while their box has the focus.
    const std::pair<const char*, std::vector<const char*>> letters[] = {
        {"Text_d", {"Label_d(3)", "Label_d(4)"}}, {"Text_L", {"Label_L(3)"}},
        {"Text_b", {"Label_b(0)", "Label_b(3)"}}, {"Text_T", {"Label_T"}}};
    // Some boxes have their letter at two places in the sketch, and both have to change together:
    // red with the focus, blue without it.
    for (const auto& [box, names] : letters) {
        child(w, box)->setFocus();
        QApplication::processEvents();
        for (const char* n : names)
            EXPECT_EQ(child<QLabel>(w, n)->palette().color(QPalette::WindowText), QColor(255, 0, 0)) << box << n;
        // The identifier box belongs to no letter, so giving it the focus turns the letters back
        // without lighting others.
        w->identifierBox()->setFocus();
        QApplication::processEvents();
        for (const char* n : names)
            EXPECT_EQ(child<QLabel>(w, n)->palette().color(QPalette::WindowText), QColor(0, 0, 255)) << box << n;
    }
}

TEST_F(AnchorStrengthWindowTest, TheMaterialSetsSketchCaptionsAndBoxesAndKeepsHiddenTexts) {
    AnchorStrengthWindow* w = openNew();
    ASSERT_TRUE(w);
    // All four boxes are filled and a plate result is computed first, so the clicks below have a
    // result to discard and texts to preserve.
    typeAll(w, {{"Text_d", "0.3"}, {"Text_L", "1.2"}, {"Text_b", "0.1"}, {"Text_T", "10"}});
    calculate(w);
    EXPECT_EQ(text(w, "Text_q"), "259.2");
    // The rows visit each material and end on the log. The first row leaves the initial plate, so
    // each row is a real change, and the calculation after the loop depends on the log being
    // chosen last.
    struct Case {
        int button;
        const char* picture;
        const char* dCaption;
        const char* bCaption;  // "" when b is hidden
        bool tShown;
    } cases[] = {{1, "Picture1", "地锚外径 d(m):", "", false},
                 {2, "Picture2", "地锚外径 d(m):", "    钢管内径 b(m):", false},
                 {3, "Picture3", "地锚宽度 d(m):", "地锚外廓厚度 b(m):", true},
                 {1, "Picture1", "地锚外径 d(m):", "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        clickMaterial(w, c.button);
        // The conversion to std::string makes this a comparison of characters instead of pointers.
        for (const char* p : {"Picture1", "Picture2", "Picture3"}) EXPECT_EQ(child(w, p)->isVisible(), p == std::string(c.picture)) << p;
        EXPECT_EQ(text(w, "Label_dm"), c.dCaption);
        // An empty caption in the table means that the box and its label are hidden; the test
        // looks at the first character only.
        EXPECT_EQ(child(w, "Text_b")->isVisible(), *c.bCaption != 0);
        EXPECT_EQ(child(w, "Labelb")->isVisible(), *c.bCaption != 0);
        // The caption is compared only while it can be seen. The pipe and the plate share this box
        // under different captions, and the pipe's begins with spaces that count in the
        // comparison.
        if (*c.bCaption) {
            EXPECT_EQ(text(w, "Labelb"), c.bCaption);
        }
        EXPECT_EQ(child(w, "Text_T")->isVisible(), c.tShown);
        EXPECT_EQ(child(w, "LabelT")->isVisible(), c.tShown);
        // Every click discards the result; the hidden boxes keep their texts.
        EXPECT_EQ(text(w, "Text_q"), "");
        EXPECT_TRUE(savingOff(w));
        EXPECT_EQ(text(w, "Text_b"), "0.1");
        EXPECT_EQ(text(w, "Text_T"), "10");
    }
    // The log's record stores its diameter and Null for what it does not show.
    calculate(w);
    // 0.0982·0.027·8·1.2·1e4 / 1.2 = 254.53 / 1.2 = 212.11
    EXPECT_EQ(text(w, "Text_q"), "212.1");
    w->identifierBox()->setText("E1 木");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    // The boxes for b and t still hold 0.1 and 10 at this point, yet their fields are Null: the
    // chosen material decides what is stored, not the text left in a hidden box. The diameter
    // typed in the shared d box goes to the outer diameter, and the width stays Null.
    EXPECT_EQ(storedFields("E1 木"), (FieldList{{"地锚材料", "圆木地锚"}, {"地锚外径(m)", "0.3"}, {"地锚宽度(m)", "<null>"},
                                                {"地锚长度 l(m)", "1.2"}, {"钢管内径(m)", "<null>"},
                                                {"地锚外廓厚度(m)", "<null>"}, {"钢板厚度 t(mm)", "<null>"},
                                                {"地锚容许拉力 Q(kN)", "212.1"}}));
}

TEST_F(AnchorStrengthWindowTest, ChecksThroughTheWindow) {
    struct Case {
        int button;
        Values inputs;
        const char* message;
        const char* title;
        const char* focus;
    };
    // Several rows sit exactly on a limit and are refused: a pipe with inner and outer diameter
    // both 0.1, and a plate of 50 mm in an outline of 0.1 m, where twice the thickness equals the
    // outline. With no input at all, the width is the first value asked for.
    const Case cases[] = {
        {3, {}, " 请输入 地锚宽度 d(m) ", "缺少参数", "Text_d"},
        {1, {{"Text_d", "0.2"}, {"Text_L", "0.19"}}, "  地锚长度 l 不应小于 地锚宽度 d ", "缺少参数", "Text_L"},
        {2, {{"Text_d", "0.1"}, {"Text_L", "1"}, {"Text_b", "0.1"}}, " 钢管内径 b 应小于钢管外径 d ", "参数错误", "Text_b"},
        {3, {{"Text_d", "0.3"}, {"Text_L", "1.2"}, {"Text_b", "0.1"}}, " 请输入 钢板厚度 t1(mm) ", "缺少参数", "Text_T"},
        {3, {{"Text_d", "0.3"}, {"Text_L", "1.2"}, {"Text_b", "0.1"}, {"Text_T", "50"}},
         " 钢板地锚外廓厚度 b 应大于钢板厚度二倍 ", "参数错误", "Text_b"},
        // A negative length loses its sign on leaving the box and passes.
        {1, {{"Text_d", "0.2"}, {"Text_L", "-1"}}, nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message ? c.message : "passes");
        AnchorStrengthWindow* w = openNew();
        ASSERT_TRUE(w);
        // Clicked for the plate as well, although it is already chosen, so that all rows take the
        // same path.
        clickMaterial(w, c.button);
        typeAll(w, c.inputs);
        // Puts the focus away from the input boxes, so that the focus check below shows where the
        // refusal sent it.
        w->calculateButton()->setFocus();
        dialogs->messages.clear();
        calculate(w);
        if (!c.message) {
            EXPECT_TRUE(dialogs->messages.empty());
            // The typed "-1" has become "1", and the result is that of a log 1 m long:
            // 0.0982·0.008·8·1.2·1e4 / 1 = 75.42.
            EXPECT_EQ(text(w, "Text_L"), "1");
            EXPECT_EQ(text(w, "Text_q"), "75.4");
        } else {
            ASSERT_EQ(dialogs->messages.size(), 1u);
            EXPECT_EQ(dialogs->messages[0].text, c.message);
            EXPECT_EQ(dialogs->messages[0].title, c.title);
            // These refusals carry no icon, unlike those of the theodolite window, which use the
            // information icon.
            EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::None);
            EXPECT_EQ(QApplication::focusWidget(), child(w, c.focus));
            EXPECT_EQ(text(w, "Text_q"), "");
            EXPECT_TRUE(savingOff(w));
        }
        w->Cmd放弃_Click(2);
        flush();
    }
}

TEST_F(AnchorStrengthWindowTest, WorkedExamplesWithTheirTraceSavedAndPrinted) {
    struct Case {
        int button;
        Values inputs;
        const char* shown;
        const char* trace;
        const char* id;
        FieldList record;
    };
    // The traces print three decimals, which hides small values. The log's w is 0.0982·0.2³ =
    // 0.000786 and appears as 0.001; the pipe's is 0.0982·(0.1⁴ - 0.09⁴) / 0.1 = 0.0000338 and
    // appears as 0.000. The pipe's pull follows from the unrounded value: 0.0000338·8·16·1e4 / 1 =
    // 43.2.
    const Case cases[] = {
        {1, {{"Text_d", "0.2"}, {"Text_L", "1"}}, "75.4", "σ弯=1.200; w=0.001; \r; \r; ", "E1 圆木",
         {{"地锚材料", "圆木地锚"}, {"地锚外径(m)", "0.2"}, {"地锚宽度(m)", "<null>"}, {"地锚长度 l(m)", "1"},
          {"钢管内径(m)", "<null>"}, {"地锚外廓厚度(m)", "<null>"}, {"钢板厚度 t(mm)", "<null>"},
          {"地锚容许拉力 Q(kN)", "75.4"}}},
        {2, {{"Text_d", "0.1"}, {"Text_b", "0.09"}, {"Text_L", "1"}}, "43.2", "σ弯=16.000; w=0.000; \r; \r; ", "E1 钢管",
         {{"地锚材料", "钢管地锚"}, {"地锚外径(m)", "0.1"}, {"地锚宽度(m)", "<null>"}, {"地锚长度 l(m)", "1"},
          {"钢管内径(m)", "0.09"}, {"地锚外廓厚度(m)", "<null>"}, {"钢板厚度 t(mm)", "<null>"},
          {"地锚容许拉力 Q(kN)", "43.2"}}},
        {3, {{"Text_d", "0.3"}, {"Text_b", "0.1"}, {"Text_T", "10"}, {"Text_L", "1.2"}}, "259.2",
         "σ弯=16.000; w=0.000; \r; \r; ", "E1 钢板",
         {{"地锚材料", "钢板地锚"}, {"地锚外径(m)", "<null>"}, {"地锚宽度(m)", "0.3"}, {"地锚长度 l(m)", "1.2"},
          {"钢管内径(m)", "<null>"}, {"地锚外廓厚度(m)", "0.1"}, {"钢板厚度 t(mm)", "10"},
          {"地锚容许拉力 Q(kN)", "259.2"}}},
    };
    // The document starts without records, so the three saves are expected to receive the numbers
    // 1, 2 and 3.
    int expectedSeq = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        AnchorStrengthWindow* w = openNew();
        ASSERT_TRUE(w);
        clickMaterial(w, c.button);
        typeAll(w, c.inputs);
        QApplication::clipboard()->clear();
        dialogs->messages.clear();
        calculate(w);
        EXPECT_TRUE(dialogs->messages.empty());
        EXPECT_EQ(text(w, "Text_q"), c.shown);
        EXPECT_EQ(QApplication::clipboard()->text(), c.trace);
        // The trace is read from the clipboard; the box on the window is empty again once the
        // calculation is done.
        EXPECT_EQ(w->traceBox()->text(), "");
        EXPECT_TRUE(saving(w));
        grab(w, QStringLiteral("FormE1_%1.png").arg(c.button));
        saveToRecordBook(w, c.id);
        long long seq = 0;
        EXPECT_EQ(storedFields(c.id, &seq), c.record);
        // The macro evaluates its arguments once, so the counter grows by one for each example.
        EXPECT_EQ(seq, ++expectedSeq);
    }
    // The record book lists the three; its report prints each with its material and pull.
    RecordBookWindow* b = openBook("E1 钢管");
    ASSERT_TRUE(b);
    // Counts the records of all three examples, which shows that none of the saves replaced an
    // earlier one.
    EXPECT_EQ(b->list1()->model()->rowCount(), 3);
    EXPECT_EQ(shownFields(b)["地锚容许拉力 Q(kN)"], "43.2");
    // Besides identifiers, materials and pulls, the report has to show the pipe's inner diameter
    // and the plate's thickness, each of which is filled in one record only.
    expectListReport(b, "ReportE1",
                     {"埋入式地锚材料计算", "E1 圆木", "E1 钢管", "E1 钢板", "圆木地锚", "钢板地锚", "75.4", "43.2", "259.2",
                      "0.09", "10"});
}

TEST_F(AnchorStrengthWindowTest, APlateRecordReopensWithItsMillimetresAndSavesAgainUnderANewIdentifier) {
    // The outer diameter 9 and the inner diameter 8 do not belong to a plate. They are planted so
    // that reading the wrong field for a shared box would show at once: d has to come from the
    // width, 0.3, and b from the outline, 0.1.
    addRecord(4, "P1", {{"地锚材料", "钢板地锚"}, {"地锚宽度(m)", "0.3"}, {"地锚外径(m)", "9"}, {"地锚长度 l(m)", "1.2"},
                        {"地锚外廓厚度(m)", "0.1"}, {"钢管内径(m)", "8"}, {"钢板厚度 t(mm)", "10"},
                        {"地锚容许拉力 Q(kN)", "259.2"}});
    AnchorStrengthWindow* w = recalculate("P1");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "土中埋入式地锚1－地锚强度计算 - " + path + " - P1");
    EXPECT_TRUE(child<QRadioButton>(w, "Option_材料(3)")->isChecked());
    const Values reopened = {{"Text_d", "0.3"}, {"Text_L", "1.2"}, {"Text_b", "0.1"}, {"Text_T", "10"}, {"Text_q", "259.2"}};
    for (const auto& [name, value] : reopened) EXPECT_EQ(text(w, name), value) << name;
    // The stored result is displayed but not yet offered for saving, as nothing has been changed.
    EXPECT_TRUE(savingOff(w));
    // Typing in the identifier enables saving the shown result again.
    type(w->identifierBox(), "X");
    EXPECT_TRUE(saving(w));
    // The typed millimetres are thousandths of a metre: the same result again.
    calculate(w);
    EXPECT_EQ(text(w, "Text_q"), "259.2");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    long long seq = 0;
    const FieldList fields = storedFields("P1X", &seq);
    // The appended letter makes the identifier "P1X", while the record keeps its number 4 and the
    // count stays at one: the reopened record is rewritten and not copied.
    EXPECT_EQ(seq, 4);
    EXPECT_EQ(recordCount(), 1);
    // Guards the indexed reads below, which would run past the end of a shorter list.
    ASSERT_EQ(fields.size(), 8u);
    // The planted 9 and 8 are gone: saving writes Null to the fields the plate does not use
    // instead of leaving their old contents.
    EXPECT_EQ(fields[1], (std::pair<std::string, std::string>{"地锚外径(m)", "<null>"}));
    EXPECT_EQ(fields[4], (std::pair<std::string, std::string>{"钢管内径(m)", "<null>"}));
    EXPECT_EQ(fields[6], (std::pair<std::string, std::string>{"钢板厚度 t(mm)", "10"}));
}

// A pipe anchor reopens with its inner diameter in the box it shares with the plate's thickness
// (the plate's fields of the record are not its own), and computes its result again.
TEST_F(AnchorStrengthWindowTest, APipeRecordReopensWithItsInnerDiameter) {
    // The width 0.4, the outline 0.2 and the thickness 12 are foreign to a pipe and differ from
    // its own values, so a mix-up of the fields becomes visible.
    addRecord(2, "G1", {{"地锚材料", "钢管地锚"}, {"地锚外径(m)", "0.1"}, {"地锚宽度(m)", "0.4"}, {"地锚长度 l(m)", "1"},
                        {"钢管内径(m)", "0.09"}, {"地锚外廓厚度(m)", "0.2"}, {"钢板厚度 t(mm)", "12"},
                        {"地锚容许拉力 Q(kN)", "43.2"}});
    AnchorStrengthWindow* w = recalculate("G1");
    ASSERT_TRUE(w);
    EXPECT_TRUE(child<QRadioButton>(w, "Option_材料(2)")->isChecked());
    const Values reopened = {{"Text_d", "0.1"}, {"Text_L", "1"}, {"Text_b", "0.09"}, {"Text_q", "43.2"}};
    for (const auto& [name, value] : reopened) EXPECT_EQ(text(w, name), value) << name;
    // The stored 12 is not loaded into the hidden thickness box.
    EXPECT_EQ(text(w, "Text_T"), "");
    calculate(w);
    // No messages were cleared beforehand, so this covers the reopening as well as the
    // calculation.
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(text(w, "Text_q"), "43.2");
}

TEST_F(AnchorStrengthWindowTest, AStoredMaterialThatIsNoCaptionCountsAsNotChosen) {
    // Two kinds of unusable text, an empty one and one that matches no button. Neither may fall
    // back to the plate that a new calculation starts with.
    for (const char* stored : {"", "木材地锚"}) {
        SCOPED_TRACE(stored);
        // The identifier and the sequence number both depend on whether the text is empty, which
        // keeps the two records apart: U0 with number 1 and U1 with number 2.
        const std::string id = std::string("U") + (*stored ? "1" : "0");
        addRecord(*stored ? 2 : 1, id, {{"地锚材料", stored}, {"地锚外径(m)", "0.2"}, {"地锚长度 l(m)", "1"}});
        AnchorStrengthWindow* w = fromBook(QString::fromStdString(id), "add");
        ASSERT_TRUE(w);
        EXPECT_EQ(w->material(), "");
        for (int i = 1; i <= 3; ++i)
            EXPECT_FALSE(child<QRadioButton>(w, QStringLiteral("Option_材料(%1)").arg(i))->isChecked());
        w->calculateButton()->setFocus();
        dialogs->messages.clear();
        calculate(w);
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, " 请先选择 地锚形状 ");
        EXPECT_EQ(dialogs->messages[0].title, "缺少参数");
        // The material is picked with option buttons, so the refusal has no input box to point to
        // and leaves the focus alone.
        EXPECT_EQ(QApplication::focusWidget(), w->calculateButton());
        EXPECT_TRUE(savingOff(w));
        w->Cmd放弃_Click(2);
        flush();
    }
}

TEST_F(AnchorStrengthWindowTest, FailingSavesStoreNothing) {
    addRecord(1, "E1-1", {{"地锚材料", "圆木地锚"}});
    AnchorStrengthWindow* w = openNew();
    ASSERT_TRUE(w);
    clickMaterial(w, 1);
    typeAll(w, {{"Text_d", "0.2"}, {"Text_L", "1"}});
    calculate(w);
    expectDuplicateRefused(w, 2, "E1-1", " 不能有重复编号 ");
    // The existing record was given a material only. Its diameter is still Null, so the 0.2 typed
    // here did not reach it.
    EXPECT_EQ(record(Table, "E1-1").at("地锚外径(m)"), std::nullopt);
    // Any other failure is reported with its description and rolled back.
    w->identifierBox()->setText("123456789012345");
    // The result from before is still valid, so the overlong identifier is what makes the save
    // fail, and the database's own description of that is expected in the message.
    expectFailedSave(w, 3, saveFailureText("字段 '编号' 太小，不能接受所要添加的数据。"));
    EXPECT_EQ(recordCount(), 1);
}

}  // namespace
}  // namespace kesta::test
