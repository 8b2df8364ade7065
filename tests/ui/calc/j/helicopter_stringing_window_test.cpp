// FormJ6, helicopter stringing, on a real document: the window as it opens, the checks through
// the boxes, the base case from the catalogue through its trace, save, record book, sheet and
// recalculation, the counterweight that falls short (red, refused, its trace kept for the next
// calculation), the tension that has no solution, and a stored end level of neither kind.
#include <QApplication>
#include <QClipboard>
#include <QRadioButton>

#include "calc/j/helicopter_stringing_window.h"
#include "calc/j/j_windows_pilot_rope.h"
#include "ui/calc/j/pilot_rope_fixture.h"

namespace kesta::test {
namespace {

using calc::j::HelicopterStringingWindow;

const char* const Table = "J6飞机放线";
using Values = std::vector<std::pair<const char*, const char*>>;

// β 30, θ 15, li 500, f高 40, hi 20, w 5, P 30000, I 2000, G 20000, with "高".
const Values Base = {{"Text_β", "30"},  {"Text_θ", "15"},    {"Text_Li", "500"},  {"Text_f高", "40"}, {"Text_hi", "20"},
                     {"Text_w", "5"},   {"Text_p", "30000"}, {"Text_i", "2000"}, {"Text_g", "20000"}};
// The stored form of the base case, in the record's field order. It is compared as a whole, and
// one test changes entries by index (1 is θ, 3 is the end level), so moving a line here would
// shift those changes to other fields.
const FieldList BaseRecord = {
    {"直升飞机主吊索最大后偏角 β(度)", "30"},
    {"直升飞机最大前倾角 θ(度)", "15"},
    {"飞机悬挂点与另一端高差 hi(m)", "20"},
    {"飞机导引绳悬挂点相对高低", "高"},
    {"飞机悬挂点与最低点高差 f高(m)", "40"},
    {"控制档档距 li(m)", "500"},
    {"导引绳单位长度自重 w(N/m)", "5"},
    {"飞机最大前倾角时水平拉力 P(N)", "30000"},
    {"飞机最大前倾角时水平阻力 I(N)", "2000"},
    {"直升飞机总自重力 G(N)", "20000"},
    {"导引绳水平张力 Hi(N)", "5387.9"},
    {"导引绳承受最大张力 T高(N)", "5587.9"},
    {"主吊索承受最大张力 T主(N)", "64614.7"},
    {"直升飞机配重重量 Q(N)", "62908.1"},
};
// With f高 40 the end tension is 5387.860 + 5 × 40 = 5587.860, whose vertical part is √(5587.860² −
// 5387.860²) ≈ 1481.6. The bound from β is Q1 = 5387.860 · cot 30° − 1481.6 ≈ 7850.4. The
// inclination gives Q2 = (30000 − 2000 − 5387.860) · cot 15° − 20000 − 1481.6 ≈ 62908. T主 joins
// 5387.860 and 62908 + 1481.6 at right angles, ≈ 64614.7. The closing blank belongs to the text,
// since traces are joined without a separator.
const char* const BaseTrace = "Hi=5387.860; Q1=7850.446; Q2=62908.053; T主=64614.678; T高=5587.860; ";

// The tests tell the form's state by three signs: the four result texts, the save buttons and the
// colour of a text or label. typed() brings a window to the point just before the calculation, so
// a test only names what departs from the base case.
class HelicopterStringingWindowTest : public PilotRopeFixture<HelicopterStringingWindow> {
protected:
    // The order of these four names is the order of the lists that results() returns, and the
    // expected lists in the tests follow it.
    HelicopterStringingWindowTest()
        : PilotRopeFixture({.form = "FormJ6", .key = "J6", .table = Table,
                            .registerWindows = calc::j::registerHelicopterStringingWindow},
                           {"Text_张力Hi", "Text_T高", "Text_T主", "Text_Q2"}) {}

    // An edit box draws its content with the palette's Text role, a label its caption with
    // WindowText, hence two helpers.
    static QColor textColour(QWidget* w, const QString& name) {
        return child<QLineEdit>(w, name)->palette().color(QPalette::Text);
    }
    static QColor labelColour(QWidget* w, const QString& name) {
        return child<QLabel>(w, name)->palette().color(QPalette::WindowText);
    }
    // A new window with these values typed over the base case, and "高" or "低" chosen.
    HelicopterStringingWindow* typed(const Values& change = {}, const char* level = "Option_飞机高低(1)") {
        HelicopterStringingWindow* w = openNew();
        if (!w) return nullptr;
        // A copy, so the shared Base stays as it is for the next call. A name in change that Base
        // does not hold matches nothing and is passed over without a sign, so it has to be spelled
        // as in Base.
        Values values = Base;
        for (const auto& [name, value] : change)
            for (auto& v : values)
                if (QString(v.first) == name) v.second = value;
        typeAll(w, values);
        // An empty level leaves both buttons off, which the case of the missing end level needs.
        if (*level) click(w, level);
        return w;
    }
};

TEST_F(HelicopterStringingWindowTest, OpensWithNoEndLevelAndItsTabOrder) {
    HelicopterStringingWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "直升飞机放线计算 - " + path + " - 新计算");
    EXPECT_EQ(w->spec().helpContextId, 950);
    // Neither button is preselected, so the level stays an empty string until one is clicked, and
    // the calculation refuses that state.
    EXPECT_EQ(w->AircraftEndLevel(), "");
    EXPECT_FALSE(child<QRadioButton>(w, "Option_飞机高低(1)")->isChecked());
    EXPECT_FALSE(child<QRadioButton>(w, "Option_飞机高低(2)")->isChecked());
    EXPECT_EQ(text(w, "Option_飞机高低(1)"), "高");
    EXPECT_EQ(text(w, "Option_飞机高低(2)"), "低");
    EXPECT_TRUE(savingOff(w));
    const QStringList order = {"Text编号", "Text_β",  "Text_θ", "Text_Li", "Text_f高", "Text_hi",
                               "Text_w",   "Text_p",  "Text_i", "Text_g",  "Option_飞机高低(1)",
                               "Option_飞机高低(2)", "Cmd计算"};
    EXPECT_EQ(tabReach(w, order), order);
    // The symbol of a box lights up while it has the focus; Q never changes.
    for (const char* box : {"Text_β", "Text_θ", "Text_f高", "Text_hi", "Text_p", "Text_i", "Text_g"}) {
        SCOPED_TRACE(box);
        // Text_i is the one box of this list whose label differs in case, Label_I. The others swap
        // only the prefix, Text_f高 to Label_f高.
        const QString label = box == QString("Text_i") ? "Label_I" : QString(box).replace("Text_", "Label_");
        child(w, box)->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(labelColour(w, label), QColor(255, 0, 0));
        EXPECT_EQ(labelColour(w, "Label_q"), QColor(0, 0, 255));
        w->identifierBox()->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(labelColour(w, label), QColor(0, 0, 255));
    }
    grab(w, "FormJ6-new.png");
}

TEST_F(HelicopterStringingWindowTest, ChecksThroughTheBoxes) {
    // Each row departs from the base case in one respect, so the message can only come from that
    // departure. Letters and zero count as missing input and get the title 缺少参数, while a value out
    // of range gets 参数错误. With f高 and hi both 20, equality is already refused for 高.
    struct Case {
        const char* what;
        Values change;
        const char* level;    // the button clicked, "" none
        const char* message;
        const char* title;
        const char* focus;  // "" leaves it on the compute button
    } cases[] = {
        {"all nine, no end level", {}, "", " 请选择 飞机导引绳悬挂点相对对面悬挂点高低 ", "缺少参数", ""},
        {"letters only", {{"Text_Li", "abc"}}, "Option_飞机高低(1)", " 请输入 控制档档距 Li(m) ", "缺少参数", "Text_Li"},
        {"a zero", {{"Text_i", "0"}}, "Option_飞机高低(1)", " 请输入 直升飞机水平阻力 I(N) ", "缺少参数", "Text_i"},
        {"β 90", {{"Text_β", "90"}}, "Option_飞机高低(1)", "  β 应小于 90 度 ", "参数错误", "Text_β"},
        {"θ 90", {{"Text_θ", "90"}}, "Option_飞机高低(2)", "  θ 应小于 90 度 ", "参数错误", "Text_θ"},
        {"高 with f高 = hi", {{"Text_f高", "20"}}, "Option_飞机高低(1)", " f高 应大于 hi ", "参数错误", "Text_f高"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HelicopterStringingWindow* w = typed(c.change, c.level);
        ASSERT_TRUE(w);
        // The button takes the focus first: a case without a focus target must find it still here
        // after the message, the others must see it move to the named box.
        w->calculateButton()->setFocus();
        dialogs->messages.clear();
        calculate(w);
        expectMessage(c.message, c.title, ui::Icon::Information);
        EXPECT_EQ(QApplication::focusWidget(), *c.focus ? child(w, c.focus) : w->calculateButton());
        EXPECT_EQ(results(w), QStringList({"", "", "", ""}));
        EXPECT_TRUE(savingOff(w));
        w->Cmd放弃_Click(2);
        flush();
    }
    // β 89.9 passes its check; "低" with f高 = hi = 20 passes; a minus sign is dropped on leaving.
    HelicopterStringingWindow* w = typed({{"Text_β", "89.9"}, {"Text_f高", "20"}, {"Text_w", "-5"}}, "Option_飞机高低(2)");
    ASSERT_TRUE(w);
    EXPECT_EQ(text(w, "Text_w"), "5");
    dialogs->messages.clear();
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    // For 低 the far end lies hi above the aircraft's end, so the two sags are 20 and 20 + 20 = 40.
    // That is the pair of the base case the other way round, and the tension is the same.
    EXPECT_EQ(text(w, "Text_张力Hi"), "5387.9");
}

TEST_F(HelicopterStringingWindowTest, TheBaseCaseIsTracedSavedListedPrintedAndReopened) {
    HelicopterStringingWindow* w = typed();
    ASSERT_TRUE(w);
    // Emptied first, so the trace found below can only have come from this calculation.
    QApplication::clipboard()->clear();
    dialogs->messages.clear();
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(results(w), QStringList({"5387.9", "5587.9", "64614.7", "62908.1"}));
    EXPECT_EQ(textColour(w, "Text_Q2"), QColor(0, 0, 0));
    EXPECT_EQ(QApplication::clipboard()->text(), BaseTrace);
    EXPECT_EQ(w->traceBox()->text(), "");
    EXPECT_TRUE(saving(w));
    grab(w, "FormJ6.png");
    // Any change clears the results; the identifier does not.
    type(w->identifierBox(), "J6 base");
    EXPECT_TRUE(saving(w));
    // The button is already checked. The click changes no value, yet it counts as a change, drops
    // the results and turns saving off.
    click(w, "Option_飞机高低(1)");
    EXPECT_EQ(results(w), QStringList({"", "", "", ""}));
    EXPECT_TRUE(savingOff(w));
    calculate(w);
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    long long seq = 0;
    EXPECT_EQ(storedFields("J6 base", &seq), BaseRecord);
    EXPECT_EQ(seq, 1);

    records::RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    select(b, "J6 base");
    const std::map<QString, QString> listed = shownFields(b);
    EXPECT_EQ(listed.at("直升飞机配重重量 Q(N)"), "62908.1");
    EXPECT_EQ(listed.at("飞机导引绳悬挂点相对高低"), "高");
    EXPECT_EQ(pressPrintButtons(b, {"print3"}).sheets, 1u);
    EXPECT_TRUE(dialogs->messages.empty());

    // Reopened: the stored inputs, "高" and the stored results, with saving off until the next
    // calculation; the recalculation keeps the record's number.
    b->Toolbar_ButtonClick("edit");
    w = shown();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "直升飞机放线计算 - " + path + " - J6 base");
    EXPECT_EQ(w->AircraftEndLevel(), "高");
    EXPECT_TRUE(child<QRadioButton>(w, "Option_飞机高低(1)")->isChecked());
    EXPECT_EQ(text(w, "Text_β"), "30");
    EXPECT_EQ(text(w, "Text_g"), "20000");
    EXPECT_EQ(results(w), QStringList({"5387.9", "5587.9", "64614.7", "62908.1"}));
    EXPECT_TRUE(savingOff(w));
    typeAll(w, {{"Text_f高", "20"}});
    click(w, "Option_飞机高低(2)");
    calculate(w);
    // With f高 20 the end tension is 5387.9 + 5 × 20 = 5487.9, and its vertical part falls from
    // about 1481.6 to 1042.9. The counterweight takes over the difference, 62908.1 + 438.7 =
    // 63346.8, so the load on the main sling and with it T主 stay the same.
    EXPECT_EQ(results(w), QStringList({"5387.9", "5487.9", "64614.7", "63346.8"}));
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    // The save replaced the reopened record and did not add a second one.
    EXPECT_EQ(recordCount(), 1);
    const StoredRecord r = record("J6 base");
    EXPECT_EQ(r.at("序号"), "1");
    EXPECT_EQ(r.at("飞机导引绳悬挂点相对高低"), "低");
    EXPECT_EQ(r.at("飞机悬挂点与最低点高差 f高(m)"), "20");
    EXPECT_EQ(r.at("直升飞机配重重量 Q(N)"), "63346.8");
}

TEST_F(HelicopterStringingWindowTest, ACounterweightBelowTheBoundIsShownRedAndRefused) {
    HelicopterStringingWindow* w = typed({{"Text_p", "12000"}});
    ASSERT_TRUE(w);
    // A marker: had the refused calculation written to the clipboard, this word would be gone.
    QApplication::clipboard()->setText("before");
    dialogs->messages.clear();
    calculate(w);
    expectMessage(" 按飞机最大前倾角参数求出的配重,无法满足主吊索最大后偏角β,请调整参数 ", "缺少参数",
                  ui::Icon::Information);
    // (12000 − 2000 − 5387.9) · cot 15° ≈ 17212.7, less 20000 and 1481.6, leaves −4268.9, far
    // under the bound Q1 of 7850.4. The results are shown although they are refused, so it is the
    // disabled saving that keeps them out of the record.
    EXPECT_EQ(results(w), QStringList({"5387.9", "5587.9", "6066.1", "-4268.9"}));
    EXPECT_EQ(textColour(w, "Text_Q2"), QColor(255, 0, 0));
    EXPECT_EQ(QApplication::focusWidget(), child(w, "Text_g"));
    EXPECT_TRUE(savingOff(w));
    // The trace stays in its box, not on the clipboard.
    const QString refusedTrace = "Hi=5387.860; Q1=7850.446; Q2=-4268.862; T主=6066.124; T高=5587.860; ";
    EXPECT_EQ(w->traceBox()->text(), refusedTrace);
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
    grab(w, "FormJ6-refused.png");
    // A change clears the results and leaves the red; the next successful calculation turns the
    // counterweight black and puts both traces on the clipboard.
    typeAll(w, {{"Text_p", "30000"}});
    EXPECT_EQ(results(w), QStringList({"", "", "", ""}));
    EXPECT_EQ(textColour(w, "Text_Q2"), QColor(255, 0, 0));
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(textColour(w, "Text_Q2"), QColor(0, 0, 0));
    EXPECT_EQ(QApplication::clipboard()->text(), refusedTrace + BaseTrace);
    EXPECT_TRUE(saving(w));
}

TEST_F(HelicopterStringingWindowTest, ATensionWithoutSolutionShowsNothing) {
    HelicopterStringingWindow* w = typed({{"Text_Li", "100"}, {"Text_w", "0.5"}, {"Text_hi", "5"}, {"Text_f高", "20"}});
    ASSERT_TRUE(w);
    w->calculateButton()->setFocus();
    dialogs->messages.clear();
    calculate(w);
    expectMessage(" 方程无解,请调整参数! ", "参数错误", ui::Icon::Information);
    EXPECT_EQ(results(w), QStringList({"", "", "", ""}));
    EXPECT_EQ(QApplication::focusWidget(), w->calculateButton());
    EXPECT_TRUE(savingOff(w));
    // With f高 10 the same span gives the tension whose lowest point lies inside it.
    typeAll(w, {{"Text_f高", "10"}});
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    // The sags are 10 and 10 − 5 = 5 over 100 m. A parabola would give 0.5 / 2 · (100 / (√10 +
    // √5))² ≈ 85.8, the catenary gives a little more.
    EXPECT_EQ(text(w, "Text_张力Hi"), "86.4");
}

TEST_F(HelicopterStringingWindowTest, AStoredEndLevelOfNeitherKindChoosesNone) {
    FieldList stored = BaseRecord;
    stored[3].second = "中";
    stored[1].second = "";  // θ stored empty
    addRecord(3, "R1", stored);
    HelicopterStringingWindow* w = fromBook("R1", "add");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "直升飞机放线计算 - " + path + " - 新计算");
    EXPECT_EQ(w->AircraftEndLevel(), "");
    EXPECT_FALSE(child<QRadioButton>(w, "Option_飞机高低(1)")->isChecked());
    EXPECT_FALSE(child<QRadioButton>(w, "Option_飞机高低(2)")->isChecked());
    EXPECT_EQ(text(w, "Text_θ"), "");
    // Results are loaded as stored and not computed: θ is empty here and the counterweight stands
    // all the same.
    EXPECT_EQ(text(w, "Text_Q2"), "62908.1");
    // With θ filled in, the end level is the only thing still lacking, so the message has to name
    // it.
    typeAll(w, {{"Text_θ", "15"}});
    calculate(w);
    expectMessage(" 请选择 飞机导引绳悬挂点相对对面悬挂点高低 ", "缺少参数", ui::Icon::Information);
    click(w, "Option_飞机高低(1)");
    calculate(w);
    EXPECT_EQ(results(w), QStringList({"5387.9", "5587.9", "64614.7", "62908.1"}));
    w->identifierBox()->setText("R2");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    // R1 stays beside the new R2, as "add" starts a new record from the stored one. R2 equals
    // BaseRecord, so neither "中" nor the empty θ was carried over.
    EXPECT_EQ(recordCount(), 2);
    EXPECT_EQ(storedFields("R2"), BaseRecord);
}

}  // namespace
}  // namespace kesta::test
