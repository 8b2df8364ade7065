// FormC1, the pit with side slopes, on a real document: the shapes and their boxes, the checks
// through the window, the worked example with its trace, the recommendations by soil and depth,
// the record (Null for the other shape's dimensions), the record book with its report, the
// recalculation of a stored record and the failures.
#include <QApplication>
#include <QClipboard>
#include <QRadioButton>
#include <QTest>

#include "calc/c/c_windows_earthwork.h"
#include "calc/c/pit_volume_window.h"
#include "ui/calc/c/earthwork_window_test.h"

namespace kesta::test {
namespace {

using calc::c::PitVolumeWindow;
using records::RecordBookWindow;

// The fixture's record, storedFields, addRecord and recordCount all work on this table.
const char* const Table = "C1方坑";

// A pit with upright sides: with α = 0 the top is as wide as the floor, so V = 3 · 4 · 2 = 24 m³
// and P = 24 · 1.8 = 43.2 t. D is left out, which the round-pit case of the checks relies on.
const Values SquareExample = {{"Text_γ", "1.8"}, {"Text_h", "2"}, {"Text_α", "0"}, {"Text_a", "3"}, {"Text_b", "4"}};

// Adds to the shared earthwork steps what only this window needs: clicking a shape or soil option
// and opening the square example. SetUp makes a document for each test, so no test sees the
// records of another.
class PitVolumeWindowTest : public EarthworkWindowTest<PitVolumeWindow> {
protected:
    // SetUp calls registerWindows after it has kept the factory registered for "FormC1" until
    // then, and TearDown puts that one back. The key finds the catalogue entry that openNew
    // selects.
    PitVolumeWindowTest()
        : EarthworkWindowTest({.form = "FormC1", .key = "C1", .table = Table,
                       .registerWindows = calc::c::registerPitVolumeWindow}) {}

    // A click on the button's indicator (a short caption leaves the button's middle unclickable).
    static void click(QWidget* w, const QString& option) {
        QRadioButton* b = child<QRadioButton>(w, option);
        // Eight pixels from the left edge and half way down hits the indicator whatever the length
        // of the caption.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
    }
    // Opens a new calculation and fills it without calculating or choosing a soil. typeAll leaves
    // each box, so what the window does to a text on leaving has been done. A window that did not
    // open comes back as nullptr, because ASSERT_TRUE cannot be used in a function that returns a
    // value; callers assert the pointer instead.
    PitVolumeWindow* squareExample() {
        PitVolumeWindow* w = openNew();
        if (!w) return nullptr;
        typeAll(w, SquareExample);
        return w;
    }
};

TEST_F(PitVolumeWindowTest, OpensSquareWithTheSquareSketchAndItsBoxes) {
    PitVolumeWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), node("C1")->text(0) + " - " + path + " - 新计算");
    EXPECT_EQ(w->spec().helpContextId, 110);
    EXPECT_EQ(w->shape(), "方形");
    EXPECT_TRUE(child<QRadioButton>(w, "Option_形状(1)")->isChecked());
    // The shape has a default but the soil has none, so a calculation can be made and saved with
    // no soil chosen.
    for (int i = 1; i <= 4; ++i) EXPECT_FALSE(child<QRadioButton>(w, QStringLiteral("Option_土质(%1)").arg(i))->isChecked());
    EXPECT_TRUE(child(w, "Picture1")->isVisible());
    EXPECT_FALSE(child(w, "Picture2")->isVisible());
    EXPECT_TRUE(child(w, "Text_a")->isVisible());
    EXPECT_FALSE(child(w, "Text_d")->isVisible());
    EXPECT_TRUE(savingOff(w));
    const std::pair<const char*, const char*> captions[] = {
        {"Labelγ", "土容重 Q(t/m ):"}, {"Labelh", "基础坑深度 H(m):"}, {"Labelα", "边坡与铅垂面夹角α(度):"},
        {"Labela", "基础坑下底边宽 a(m):"}, {"Labelb", "基础坑下底边长 b(m):"}, {"Labeld", "基础坑底直径 D(m):"},
        {"Option_土质(1)", "基岩、坚固粘土"}, {"Option_土质(4)", "经爆破的易塌方处"}, {"Label_H推荐1", "H 的推荐值:"},
        {"Label_α推荐1", "α的推荐值:"}, {"LabelV", "体积 V(m ):"}, {"LabelP", "土石方量 P(t):"}};
    // text() finds hidden controls too, so the caption of D is checked while the square shape
    // hides its box. For an absent control it returns "<missing ...>", which fails the comparison
    // with the name in view.
    for (const auto& [name, caption] : captions) EXPECT_EQ(text(w, name), caption) << name;
}

TEST_F(PitVolumeWindowTest, WorkedExampleWithItsTraceSavedPrintedAndRecalculated) {
    PitVolumeWindow* w = squareExample();
    ASSERT_TRUE(w);
    // Leaving the box rewrites "0" as "0."; the record below holds it in this form too.
    EXPECT_EQ(text(w, "Text_α"), "0.");
    // Emptied first, so that the trace read below can only come from this calculation.
    QApplication::clipboard()->clear();
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(text(w, "Text_v"), "24.0");
    EXPECT_EQ(text(w, "Text_w"), "43.2");
    // The trace gives three decimals where the boxes give one. It goes to the clipboard, and the
    // trace box is empty again after a calculation that succeeds.
    EXPECT_EQ(QApplication::clipboard()->text(), "a'=3.000; b'=4.000; V=24.000; P=43.200; \r; \r; ");
    EXPECT_EQ(w->traceBox()->text(), "");
    EXPECT_TRUE(saving(w));
    click(w, "Option_土质(2)");
    // A soil renews the recommendations only.
    EXPECT_EQ(text(w, "Text_v"), "24.0");
    // Saving stays on, so the record takes a soil chosen after the calculation together with the
    // results from before it. A change of shape, in contrast, discards the results.
    EXPECT_TRUE(saving(w));
    EXPECT_EQ(text(w, "Label_H推荐"), "无");
    EXPECT_EQ(text(w, "Label_α推荐"), "0°");
    grab(w, "FormC1_square");
    w->identifierBox()->setText("C1-甲");
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    long long seq = 0;
    // The fields after the four of the record head, in table order; the indexes 2, 9 and 10
    // further down count from here. The unused diameter is Null, while the remark with nothing to
    // say is an empty text.
    const FieldList expected = {
        {"基础横截面形状", "方形"}, {"土容重 Q(t/立方米)", "1.8"}, {"坑深度 H(m)", "2"}, {"土质", "中等坚固粘土"},
        {"边坡与铅垂面夹角α(度)", "0."}, {"坑底边宽 a(m)", "3"}, {"坑底边长 b(m)", "4"}, {"基础坑底直径 D(m)", "<null>"},
        {"H 的推荐值", "无"}, {"α的推荐值", "0°"}, {"基坑体积 V(立方米)", "24.0"}, {"土石方量 P(t)", "43.2"}, {"备注", ""}};
    EXPECT_EQ(storedFields("C1-甲", &seq), expected);
    EXPECT_EQ(seq, 1);

    // The record book lists it and prints its report.
    RecordBookWindow* b = book();
    // book() only looks for a record book that is already shown, so this also checks that saving
    // with button 2 leads to it.
    ASSERT_TRUE(b);
    select(b, "C1-甲");
    const std::map<QString, QString> fields = shownFields(b);
    EXPECT_EQ(fields.at("基坑体积 V(立方米)"), "24.0");
    // The fixture swaps the print hooks for the time of the clicks, so the report is laid out as
    // text and no printer or preview is reached.
    const auto reports = pressPrintButtons(b, {"print1"}).reports;
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].first, "ReportC1");
    // Each text is followed by "|"; one more in front lets the first text be matched between bars
    // as well. With both bars "|24.0|" cannot be found inside a longer number such as 124.0.
    const std::string laidOut = "|" + reports[0].second;
    for (const char* t : {"|带边坡基础坑土石方量|", "|C1-甲|", "|方形|", "|中等坚固粘土|", "|24.0|", "|43.2|", "|0°|", "|无|"})
        EXPECT_NE(laidOut.find(t), std::string::npos) << t << " in " << laidOut;

    // Reopened: the stored results, the shape and soil, the recommendations rebuilt; saving off
    // until the identifier changes.
    b->Toolbar_ButtonClick("edit");
    // The window saved above is closed, so the old pointer must not be used again; shown() fetches
    // the one that "edit" opened.
    w = shown();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), node("C1")->text(0) + " - " + path + " - C1-甲");
    EXPECT_EQ(w->shape(), "方形");
    EXPECT_EQ(w->soil(), "中等坚固粘土");
    EXPECT_TRUE(child<QRadioButton>(w, "Option_土质(2)")->isChecked());
    for (const auto& [name, value] : Values{{"Text_γ", "1.8"}, {"Text_h", "2"}, {"Text_α", "0."}, {"Text_a", "3"},
                                            {"Text_b", "4"}, {"Text_v", "24.0"}, {"Text_w", "43.2"},
                                            {"Label_H推荐", "无"}, {"Label_α推荐", "0°"}})
        EXPECT_EQ(text(w, name), value) << name;
    EXPECT_TRUE(savingOff(w));
    // Typed at the end of the stored identifier, which makes it "C1-甲2", the name looked up after
    // the save.
    type(w->identifierBox(), "2");
    EXPECT_TRUE(saving(w));
    // A changed dimension makes the stored results stale, so saving goes off again although the
    // identifier is a new one.
    typeAll(w, {{"Text_h", "3"}});
    EXPECT_TRUE(savingOff(w));
    // A depth above 2 m in medium clay asks for 15°.
    EXPECT_EQ(text(w, "Label_α推荐"), "不小于15°");
    calculate(w);
    // α is still 0, so the top measures 3 by 4 like the floor: (3 + 3) · (4 + 4) = 48, plus 12 for
    // the floor and 12 for the top, is 72, and half of that is 36.
    EXPECT_EQ(text(w, "Text_v"), "36.0");  // 3/6 · (6·8 + 12 + 12)
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    // Still one record: saving a recalculation replaces the record it was opened from, even under
    // a new identifier, and keeps its sequence number.
    EXPECT_EQ(recordCount(), 1);
    seq = 0;
    const FieldList again = storedFields("C1-甲2", &seq);
    EXPECT_EQ(seq, 1);
    // Stops the test here if fields are missing, before the indexes below reach past the end.
    ASSERT_EQ(again.size(), expected.size());
    EXPECT_EQ(again[2], (std::pair<std::string, std::string>{"坑深度 H(m)", "3"}));
    EXPECT_EQ(again[9], (std::pair<std::string, std::string>{"α的推荐值", "不小于15°"}));
    EXPECT_EQ(again[10], (std::pair<std::string, std::string>{"基坑体积 V(立方米)", "36.0"}));
}

TEST_F(PitVolumeWindowTest, ChecksThroughTheWindow) {
    struct Case {
        Values change;  // on the square example
        int shape;      // the shape clicked before calculating (0: none)
        const char* message;
        const char* title;
        const char* focus;
    };
    // Cases with two faults fix the order of the checks: γ is reported before h, and α before a.
    // Text that is no number and a width of 0 count as missing, while an angle of 90° has a
    // message of its own. The last case has a and b filled, but the round shape asks for D.
    const Case cases[] = {
        {{{"Text_γ", ""}, {"Text_h", ""}}, 1, " 请输入 土的容重 (吨/立方m) ", "缺少参数", "Text_γ"},
        {{{"Text_h", "abc"}}, 1, " 请输入 基础坑深度(m) ", "缺少参数", "Text_h"},
        {{{"Text_α", ""}, {"Text_a", ""}}, 1, " 请输入 边坡与铅垂面夹角α(度) ", "缺少参数", "Text_α"},
        {{{"Text_α", "90"}}, 1, " 边坡与铅垂线夹角α应小于 90° ", "参数错误", "Text_α"},
        {{{"Text_a", "0"}}, 1, " 请输入 基础下底边宽 a(m) ", "缺少参数", "Text_a"},
        {{{"Text_b", ""}}, 1, " 请输入 基础下底边长 b(m) ", "缺少参数", "Text_b"},
        {{}, 2, " 请输入 基础坑底直径 D(m) ", "缺少参数", "Text_d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        PitVolumeWindow* w = squareExample();
        ASSERT_TRUE(w);
        // Set directly instead of typed and left, so the check meets the raw text.
        for (const auto& [name, value] : c.change) child<QLineEdit>(w, name)->setText(value);
        click(w, QStringLiteral("Option_形状(%1)").arg(c.shape));
        // With the focus away from the boxes, finding it in the faulty one afterwards shows that
        // the refusal moved it there.
        w->calculateButton()->setFocus();
        expectRefused(w, c.message, c.title, ui::Icon::None);
        EXPECT_EQ(QApplication::focusWidget(), child(w, c.focus));
        // Gives up this window so that the next case starts from a fresh example with the default
        // shape.
        w->Cmd放弃_Click(2);
        flush();
    }
}

TEST_F(PitVolumeWindowTest, AStoredShapeOfNeitherOptionCountsAsNotChosen) {
    // Written straight into the table, since the window offers no such shape or soil. The
    // dimensions are valid, so the shape is the only thing left to refuse.
    addRecord(1, "U1", {{"基础横截面形状", "三角形"}, {"土容重 Q(t/立方米)", "1.8"}, {"坑深度 H(m)", "2"},
                        {"边坡与铅垂面夹角α(度)", "0"}, {"坑底边宽 a(m)", "3"}, {"坑底边长 b(m)", "4"},
                        {"土质", "泥"}});
    PitVolumeWindow* w = recalculate("U1");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->shape(), "");
    EXPECT_EQ(w->soil(), "");
    EXPECT_FALSE(child<QRadioButton>(w, "Option_形状(1)")->isChecked());
    EXPECT_FALSE(child<QRadioButton>(w, "Option_形状(2)")->isChecked());
    w->calculateButton()->setFocus();
    calculate(w);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, " 请选择 基础横截面形状 ");
    EXPECT_EQ(dialogs->messages[0].title, "缺少参数");
    // No single box is at fault here, so the focus stays where it was, unlike in the checks of the
    // dimensions.
    EXPECT_EQ(QApplication::focusWidget(), w->calculateButton());
    EXPECT_TRUE(savingOff(w));
}

TEST_F(PitVolumeWindowTest, RecommendationsFollowTheSoilAndTheDepth) {
    PitVolumeWindow* w = openNew();
    ASSERT_TRUE(w);
    struct Step {
        const char* soil;   // the option clicked, or nullptr
        const char* depth;  // typed into Text_h, or nullptr
        const char* hAdvice;
        const char* alphaAdvice;
        const char* remark;
    };
    // The steps build on each other in one window: a step changes the soil or the depth and keeps
    // the other from before. The limits are inclusive: in sand 5 m still gets an angle, and 5.01 m
    // gets the remark instead. The fourth step keeps the 5.01 m, and its soil without a depth
    // limit clears the remark.
    const Step steps[] = {
        // A soil before the depth sets only the depth limit.
        {"Option_土质(3)", nullptr, "小于5米", "", ""},
        {nullptr, "5", "小于5米", "不小于55°", ""},
        {nullptr, "5.01", "小于5米", "", "推荐改用挡土板"},
        {"Option_土质(1)", nullptr, "无", "不小于15°", ""},
        {"Option_土质(4)", nullptr, "小于2米", "", "推荐改用挡土板"},
        {nullptr, "2", "小于2米", "不小于45°", ""},
        // A depth of 0 keeps what the labels show.
        {nullptr, "0", "小于2米", "不小于45°", ""},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.soil ? s.soil : "") + " " + (s.depth ? s.depth : ""));
        if (s.soil) click(w, s.soil);
        if (s.depth) typeAll(w, {{"Text_h", s.depth}});
        EXPECT_EQ(text(w, "Label_H推荐"), s.hAdvice);
        EXPECT_EQ(text(w, "Label_α推荐"), s.alphaAdvice);
        EXPECT_EQ(text(w, "Label_备注"), s.remark);
    }
    // Sand deeper than 5 m: the remark is stored with the record.
    click(w, "Option_土质(3)");
    // The last step left a depth of 0, so the depth is typed again, this time after the soil, to
    // bring the remark back before the calculation.
    typeAll(w, {{"Text_γ", "1.6"}, {"Text_h", "5.01"}, {"Text_α", "10"}, {"Text_a", "2"}, {"Text_b", "2"}});
    calculate(w);
    ASSERT_TRUE(saving(w));
    w->identifierBox()->setText("砂");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    const StoredRecord r = record("砂");
    EXPECT_EQ(r.at("备注"), "推荐改用挡土板");
    // Advice that does not apply is stored as an empty text, not as Null.
    EXPECT_EQ(r.at("α的推荐值"), "");
    EXPECT_EQ(r.at("H 的推荐值"), "小于5米");
}

// A shallow pit in sand gets its angle advice, whether the soil or the depth comes first, on the
// screen and in the record: H = 0.5 m ≤ 5 m asks for 55°. With α = 0 the pit is a box:
// V = 2 · 3 · 0.5 = 3.0 m³, P = 3.0 · 1.6 = 4.8 t.
TEST_F(PitVolumeWindowTest, AShallowSandPitGetsItsAngleAdviceShownAndStored) {
    for (const bool soilFirst : {true, false}) {
        SCOPED_TRACE(soilFirst ? "soil first" : "depth first");
        PitVolumeWindow* w = openNew();
        ASSERT_TRUE(w);
        if (soilFirst) click(w, "Option_土质(3)");
        typeAll(w, {{"Text_γ", "1.6"}, {"Text_h", "0.5"}, {"Text_α", "0"}, {"Text_a", "2"}, {"Text_b", "3"}});
        if (!soilFirst) click(w, "Option_土质(3)");
        EXPECT_EQ(text(w, "Label_H推荐"), "小于5米");
        EXPECT_EQ(text(w, "Label_α推荐"), "不小于55°");
        EXPECT_EQ(text(w, "Label_备注"), "");
        calculate(w);
        EXPECT_EQ(text(w, "Text_v"), "3.0");
        EXPECT_EQ(text(w, "Text_w"), "4.8");
        ASSERT_TRUE(saving(w));
        // Both rounds save into the same document, where a repeated identifier would be refused.
        const QString id = soilFirst ? "浅砂 1" : "浅砂 2";
        w->identifierBox()->setText(id);
        QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
        flush();
        ASSERT_FALSE(shown());
        EXPECT_EQ(record(id.toStdString()).at("α的推荐值"), "不小于55°");
        // The next round starts from the catalogue again, so the main window is brought back after
        // the save.
        window->show();
    }
}

TEST_F(PitVolumeWindowTest, FocusLightsTheSymbolsAndTheRecommendations) {
    PitVolumeWindow* w = openNew();
    ASSERT_TRUE(w);
    const QColor red(255, 0, 0), blue(0, 0, 255), black(0, 0, 0);
    // The labels that turn red while the box has the focus, grouped by the colour they return to:
    // blue for the symbols, black for the recommendations.
    struct Case {
        const char* box;
        std::vector<const char*> blueAgain;
        std::vector<const char*> blackAgain;
    };
    const Case cases[] = {
        {"Text_h", {"Label_H(1)", "Label_H(2)"}, {"Label_H推荐1", "Label_H推荐"}},
        {"Text_α", {"Label_α(1)", "Label_α(2)"}, {"Label_α推荐1", "Label_α推荐"}},
        {"Text_a", {"Label_a"}, {}},
        {"Text_b", {"Label_b"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        child(w, c.box)->setFocus();
        QApplication::processEvents();
        for (const char* l : c.blueAgain) EXPECT_EQ(colour(w, l), red) << l;
        for (const char* l : c.blackAgain) EXPECT_EQ(colour(w, l), red) << l;
        // Any other control would do; the labels change back because the box loses the focus.
        w->identifierBox()->setFocus();
        QApplication::processEvents();
        for (const char* l : c.blueAgain) EXPECT_EQ(colour(w, l), blue) << l;
        for (const char* l : c.blackAgain) EXPECT_EQ(colour(w, l), black) << l;
    }
    // A minus sign is gone when the box is left.
    typeAll(w, {{"Text_h", "-2.5"}});
    EXPECT_EQ(text(w, "Text_h"), "2.5");
}

TEST_F(PitVolumeWindowTest, ARoundPitSavesNullForAAndB) {
    PitVolumeWindow* w = squareExample();
    ASSERT_TRUE(w);
    calculate(w);
    ASSERT_TRUE(saving(w));
    // The square results are calculated first so that the change of shape has something to
    // discard.
    click(w, "Option_形状(2)");
    // The shape discards the results; the round sketch and D take the place of a and b.
    EXPECT_EQ(text(w, "Text_v"), "");
    EXPECT_TRUE(savingOff(w));
    EXPECT_FALSE(child(w, "Picture1")->isVisible());
    EXPECT_TRUE(child(w, "Picture2")->isVisible());
    EXPECT_FALSE(child(w, "Text_a")->isVisible());
    EXPECT_TRUE(child(w, "Text_d")->isVisible());
    // The hidden box keeps its text, so the Null in the record comes from the shape and not from
    // an empty box.
    EXPECT_EQ(text(w, "Text_a"), "3");
    typeAll(w, {{"Text_h", "3"}, {"Text_d", "2"}});
    QApplication::clipboard()->clear();
    calculate(w);
    // With α = 0 the pit is a cylinder: π · 1² · 3 = 9.425, shown as 9.4.
    EXPECT_EQ(text(w, "Text_v"), "9.4");
    // The weight comes from the unrounded volume: 9.42478 · 1.8 = 16.965, shown as 17.0. The
    // rounded 9.4 would give 16.92 and show 16.9.
    EXPECT_EQ(text(w, "Text_w"), "17.0");
    EXPECT_EQ(QApplication::clipboard()->text(), "V=9.425; P=16.965; \r; \r; ");
    grab(w, "FormC1_round");
    w->identifierBox()->setText("圆");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    const StoredRecord r = record("圆");
    EXPECT_EQ(r.at("基础横截面形状"), "圆形");
    EXPECT_EQ(r.at("坑底边宽 a(m)"), std::nullopt);
    EXPECT_EQ(r.at("坑底边长 b(m)"), std::nullopt);
    EXPECT_EQ(r.at("基础坑底直径 D(m)"), "2");
    EXPECT_EQ(r.at("基坑体积 V(立方米)"), "9.4");
}

TEST_F(PitVolumeWindowTest, ADuplicateIdentifierIsRefusedAndNothingIsStored) {
    // Only the shape is filled in. The depth stays Null, so a refused save that wrote over this
    // record would show in the checks below.
    addRecord(1, "C1-1", {{"基础横截面形状", "圆形"}});
    PitVolumeWindow* w = squareExample();
    ASSERT_TRUE(w);
    calculate(w);
    expectDuplicateRefused(w, 2, "C1-1", " 不能有重复编号 ");
    EXPECT_EQ(record("C1-1").at("基础横截面形状"), "圆形");
    EXPECT_EQ(record("C1-1").at("坑深度 H(m)"), std::nullopt);
    // Corrected, it goes through.
    w->identifierBox()->setText("C1-2");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_EQ(recordCount(), 2);
}

TEST_F(PitVolumeWindowTest, AFailedSaveIsRolledBackAndReportedWithItsCause) {
    PitVolumeWindow* w = squareExample();
    ASSERT_TRUE(w);
    calculate(w);
    ASSERT_TRUE(saving(w));
    // 16 characters: more than the 14 of "编号" (the box limits typing only).
    w->identifierBox()->setText("C1-1234567890123");
    // Also checks that the record count is unchanged, no transaction is left open and saving is
    // still on. That is why a shorter identifier is enough for the next save, with no new
    // calculation.
    expectFailedSave(w, 3, saveFailureText("字段 '编号' 太小，不能接受所要添加的数据。"));
    w->identifierBox()->setText("C1-1");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    EXPECT_EQ(recordCount(), 1);
    EXPECT_EQ(record("C1-1").at("基坑体积 V(立方米)"), "24.0");
}

TEST_F(PitVolumeWindowTest, AnOverflowShowsTheRunTimeMessageAndKeepsTheTopWidthsInTheTrace) {
    PitVolumeWindow* w = squareExample();
    ASSERT_TRUE(w);
    // At 45° each top width grows by twice the depth, to about 2E300. That still fits a double,
    // but the product of the two, about 4E600, does not, so the failure comes after the widths
    // have been traced.
    typeAll(w, {{"Text_h", "1E+300"}, {"Text_α", "45"}});
    // A marker: a refused calculation must leave the clipboard alone.
    QApplication::clipboard()->setText("before");
    expectRefused(w, "数据有误,无法继续计算!", "参数错误", ui::Icon::Information);
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
    EXPECT_TRUE(w->traceBox()->text().startsWith("a'="));
    // They lead the trace of the next calculation.
    typeAll(w, {{"Text_h", "2"}, {"Text_α", "0"}});
    calculate(w);
    EXPECT_TRUE(QApplication::clipboard()->text().endsWith("a'=3.000; b'=4.000; V=24.000; P=43.200; \r; \r; "));
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith("a'="));
    // The trace of the example alone has 46 characters and begins with "a'=" too, so only the
    // length proves that the widths of the failed calculation stand in front of it.
    EXPECT_GT(QApplication::clipboard()->text().size(), 50);
}

TEST_F(PitVolumeWindowTest, AResultTooLongForItsFieldIsNeverShown) {
    // γ = 1E300: P = 24·1E300 written "0.0" has some 300 digits, more than its field holds;
    // γ = 1E10 gives P = 240000000000.0, which it holds.
    PitVolumeWindow* w = squareExample();
    ASSERT_TRUE(w);
    typeAll(w, {{"Text_γ", "1E300"}});
    // P = 2.4E301 is still a finite number, so it is the length of its text that is refused. The
    // volume of 24.0 would fit, yet it is not shown either: the results appear together or not at
    // all.
    expectRefused(w, "数据有误,无法继续计算!", "参数错误", ui::Icon::Information);
    typeAll(w, {{"Text_γ", "1E10"}});
    // expectRefused leaves its message in the list, which would fail the check for no messages
    // below.
    dialogs->messages.clear();
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(text(w, "Text_w"), "240000000000.0");
    EXPECT_TRUE(saving(w));
}

}  // namespace
}  // namespace kesta::test
