// FormK10, the outer-phase sags next to angle towers, on a real document: opened from the
// catalogue and from the record book, its modes and what each shows, its checks in order, the
// worked cases through the window, the record it saves and the reopening of a stored record.
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QTest>
#include <QTreeWidget>

#include "calc/k/k_windows.h"
#include "calc/k/outer_phase_sag_window.h"
#include "platform/db/database.h"
#include "platform/ui/masked_angle_box.h"
#include "records/record_book.h"
#include "records/records_register.h"
#include "session/window_registry.h"
#include "ui/calc/calc_test_fixture.h"

namespace kesta::test {
namespace {

// The digits matter, because radians() is compared with EXPECT_DOUBLE_EQ, which allows four steps
// of a double. For 45.5° a full-precision π would differ by about 7.9e-16, some seven steps at
// 0.794, and fail.
constexpr double Pi = 3.14159265358979;

using calc::InputBox;
using calc::k::OuterPhaseSagWindow;
using records::RecordBookWindow;
using ui::MaskedAngleBox;

const char* const Table = "K10转角弛度";

using Fields = FieldList;

class OuterPhaseSagWindowTest : public CalcFixture<OuterPhaseSagWindow> {
protected:
    // This form needs no common data, so the fixture opens it directly and registers only its own
    // window.
    OuterPhaseSagWindowTest()
        : CalcFixture({.form = "FormK10", .key = "K10", .table = Table,
                       .registerWindows = calc::k::registerOuterPhaseSagWindow}) {}

    // Clicks the radio button as a user would, so the window's own mode handling runs; setting the
    // checked state in code might skip a handler bound to the click.
    static void clickMode(QWidget* w, int index) {
        QTest::mouseClick(child<QRadioButton>(w, QStringLiteral("Option_方向(%1)").arg(index)), Qt::LeftButton);
    }
    // The diagram in front: the last of the four among the window's children.
    static QString frontPicture(QWidget* w) {
        // Qt keeps child widgets in stacking order and raise() moves a widget to the end of that
        // list, so the last match is the picture on top. Only direct children are looked at, and
        // the result is empty if there is none.
        QString front;
        for (QObject* o : w->children())
            if (o->objectName().startsWith("Picture")) front = o->objectName();
        return front;
    }
    // A = 10, B = 8, α = 60°00′00″, β = 40°00′00″, L = 400, f = 10, typed.
    static void typeInputs(OuterPhaseSagWindow* w) {
        type(child(w, "Text_a"), "10");
        // In mode 1 the box for B is hidden and so is the one for β further down. Both are
        // skipped, which lets the same helper serve all four modes.
        if (child(w, "Text_b")->isVisible()) type(child(w, "Text_b"), "8");
        // Only the six digits are typed; the mask supplies the degree, minute and second signs, so
        // "600000" becomes 60°00′00″.
        type(child(w, "MaskEdBox_α"), "600000");
        if (child(w, "MaskEdBox_β")->isVisible()) type(child(w, "MaskEdBox_β"), "400000");
        type(child(w, "Text_L"), "400");
        type(child(w, "Text_f"), "10");
        leave(child(w, "Text_f"));
    }
};

TEST_F(OuterPhaseSagWindowTest, OpensFromTheCatalogueWithItsControlsAndModeTwo) {
    OuterPhaseSagWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "在转角塔相邻档观测弛度时边线的弛度计算 - " + path + " - 新计算");
    EXPECT_EQ(w->spec().helpContextId, 30);
    const std::pair<const char*, const char*> captions[] = {
        {"Frame转角方式", "转角方式"},
        {"Option_方向(1)", "仅一端转角"},
        {"Option_方向(2)", "两端同向转角"},
        {"Option_方向(3)", "先左后右两端转角"},
        {"Option_方向(4)", "先右后左两端转角"},
        {"Labela", "第一转角塔处挂点间距 A(m):"},
        {"Labelb", "第二转角塔处挂点间距 B(m):"},
        {"Labelα", "第一线路转角α:"},
        {"Labelβ", "第二线路转角β:"},
        {"LabelL", "观测档中导线档距 L(m):"},
        {"Labelf", "观测档中导线弛度 f(m):"},
        {"LabelL内", "内角侧(第一转角塔)实际档距(m):"},
        {"Labelf内", "内角侧(第一转角塔)弛度(m):"},
        {"LabelL外", "外角侧(第一转角塔)实际档距(m):"},
        {"Labelf外", "外角侧(第一转角塔)弛度(m):"},
        {"MaskEdBox_α", "00°00′00″"},
        {"MaskEdBox_β", "00°00′00″"},
        {"Text_L内", ""},
    };
    for (const auto& [name, caption] : captions) EXPECT_EQ(text(w, name), caption) << name;
    // The results are output only: read-only, and without focus so that neither Tab nor a click
    // lands in them. This is why they are absent from the tab order checked below.
    for (const char* result : {"Text_L内", "Text_f内", "Text_L外", "Text_f外"}) {
        EXPECT_TRUE(child<QLineEdit>(w, result)->isReadOnly()) << result;
        EXPECT_EQ(child(w, result)->focusPolicy(), Qt::NoFocus) << result;
    }
    // The diagrams with their symbol labels, blue at rest.
    struct Symbol {
        const char* name;
        const char* text;
        // Number of the first diagram that carries the symbol. Diagram 1 has a single angle tower,
        // so the symbols for B and β begin at diagram 2.
        int first;
    } symbols[] = {{"Label_a1", "A", 1}, {"Label_a2", "A", 1}, {"Label_b1", "B", 2},
                   {"Label_b2", "B", 2}, {"Label_α", "α", 1},  {"Label_β", "β", 2}, {"Label_L", "L", 1}};
    for (int k = 1; k <= 4; ++k) {
        QWidget* picture = child(w, QStringLiteral("Picture%1").arg(k));
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->size(), QSize(318, 154));
        for (const Symbol& s : symbols) {
            auto* l = child<QLabel>(picture, QStringLiteral("%1(%2)").arg(s.name).arg(k));
            // Presence is tested in both directions: a label missing from a later diagram fails,
            // and so does a B or β label in diagram 1. The pointer is then null by design, hence
            // the skip on the next line.
            EXPECT_EQ(l != nullptr, k >= s.first) << s.name << k;
            if (!l) continue;
            EXPECT_EQ(l->text(), s.text);
            EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        }
    }
    EXPECT_TRUE(child<QRadioButton>(w, "Option_方向(2)")->isChecked());
    EXPECT_EQ(w->turnMode(), "两端同向转角");
    EXPECT_EQ(frontPicture(w), "Picture2");
    EXPECT_TRUE(savingOff(w));

    const QStringList order = {"Text编号",    "Option_方向(1)", "Option_方向(2)", "Option_方向(3)", "Option_方向(4)",
                               "Text_a",      "Text_b",         "MaskEdBox_α",    "MaskEdBox_β",    "Text_L",
                               "Text_f",      "Cmd计算"};
    // tabReach is given the expected names and must return the same sequence, so a control that is
    // skipped or reached out of turn fails the comparison.
    EXPECT_EQ(tabReach(w, order), order);
    // The number boxes take 10 typed characters.
    type(child(w, "Text_a"), "123456789012");
    EXPECT_EQ(text(w, "Text_a"), "1234567890");
    grab(w, "FormK10.png");
}

TEST_F(OuterPhaseSagWindowTest, ModeShowsItsInputsAndBringsItsDiagramToTheFront) {
    OuterPhaseSagWindow* w = openNew();
    ASSERT_TRUE(w);
    child<QLineEdit>(w, "Text_b")->setText("8");
    child<MaskedAngleBox>(w, "MaskEdBox_β")->setFullText("40°00′00″");
    // The window starts in mode 2, so each step here is a real change. Mode 1 is entered from 2
    // and again from 4, and left for 3 and for 2, which covers both hiding and showing the inputs
    // for the second tower.
    for (int index : {1, 3, 4, 1, 2}) {
        SCOPED_TRACE(index);
        clickMode(w, index);
        EXPECT_EQ(w->turnMode(), text(w, QStringLiteral("Option_方向(%1)").arg(index)));
        EXPECT_EQ(frontPicture(w), QStringLiteral("Picture%1").arg(index));
        for (const char* name : {"Text_b", "MaskEdBox_β", "Labelb", "Labelβ"})
            EXPECT_EQ(child(w, name)->isVisible(), index != 1) << name;
        // Hidden inputs keep their texts and values.
        EXPECT_EQ(text(w, "Text_b"), "8");
        // The value is checked as well as the text, because hiding a box must not reset the number
        // the calculation would read when the box is shown again.
        EXPECT_EQ(child<InputBox>(w, "Text_b")->value(), 8);
        EXPECT_EQ(text(w, "MaskEdBox_β"), "40°00′00″");
        if (index == 1) grab(w, "FormK10_mode1.png");
    }
}

TEST_F(OuterPhaseSagWindowTest, FocusLightsTheSymbolInEveryDiagram) {
    OuterPhaseSagWindow* w = openNew();
    ASSERT_TRUE(w);
    // "Text_f" has an empty list since no diagram has a symbol for the sag; with the focus there,
    // every label has to stay blue.
    struct Case {
        const char* box;
        QStringList labels;
    } cases[] = {
        {"Text_a", {"Label_a1", "Label_a2"}}, {"Text_b", {"Label_b1", "Label_b2"}}, {"MaskEdBox_α", {"Label_α"}},
        {"MaskEdBox_β", {"Label_β"}},         {"Text_L", {"Label_L"}},              {"Text_f", {}},
    };
    const QStringList all = {"Label_a1", "Label_a2", "Label_b1", "Label_b2", "Label_α", "Label_β", "Label_L"};
    for (const Case& c : cases) {
        QWidget* box = child(w, c.box);
        box->setFocus();
        QApplication::processEvents();
        // The focused box takes the tooltip background colour and returns to the normal one when
        // it loses the focus.
        EXPECT_EQ(box->palette().color(QPalette::Base), qApp->palette().color(QPalette::ToolTipBase)) << c.box;
        for (const QString& name : all)
            for (int k = 1; k <= 4; ++k)
                if (auto* l = child<QLabel>(w, QStringLiteral("%1(%2)").arg(name).arg(k))) {
                    EXPECT_EQ(l->palette().color(QPalette::WindowText),
                              c.labels.contains(name) ? QColor(255, 0, 0) : QColor(0, 0, 255))
                        << c.box << " " << name.toStdString() << k;
                }
        // Moving the focus to a control without a symbol ends the highlight, so the colours at
        // rest can be checked.
        w->calculateButton()->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(box->palette().color(QPalette::Base), qApp->palette().color(QPalette::Base)) << c.box;
        // Diagram 4 holds the full set of symbols, so looking there finds a label for every name
        // in the list.
        for (const QString& name : c.labels)
            EXPECT_EQ(child<QLabel>(w, name + "(4)")->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    }
}

TEST_F(OuterPhaseSagWindowTest, ChecksInOrderWithTheirMessagesTitlesAndFocus) {
    // The rows follow the order of the checks: A, B, α, β, L, f. They also fix the angle limit.
    // With α = 90°00′00″ the next complaint is about the empty β, and with β = 90°00′00″ it is
    // about L, so 90° itself is accepted, while 90°00′01″ is too large.
    struct Case {
        int mode;
        const char* a;
        const char* b;
        const char* alpha;
        const char* beta;
        const char* L;
        const char* f;
        const char* message;  // nullptr: every check passes
        const char* title;
        const char* focus;
    } cases[] = {
        {2, "", "8", "60°00′00″", "40°00′00″", "400", "10", " 请输入 第一转角塔处挂点间距 A(m) ", "缺少参数", "Text_a"},
        {2, "10", "", "60°00′00″", "40°00′00″", "400", "10", " 请输入 第二转角塔处挂点间距 B(m) ", "缺少参数", "Text_b"},
        {2, "10", "8", "", "40°00′00″", "400", "10", " 请输入 第一线路转角α ", "缺少参数", "MaskEdBox_α"},
        {2, "10", "8", "90°00′01″", "40°00′00″", "400", "10", " 线路转角α过大 ", "参数错误", "MaskEdBox_α"},
        {2, "10", "8", "90°00′00″", "", "400", "10", " 请输入 第二线路转角β ", "缺少参数", "MaskEdBox_β"},
        {3, "10", "8", "60°00′00″", "90°00′01″", "400", "10", " 线路转角β过大 ", "参数错误", "MaskEdBox_β"},
        {4, "10", "8", "60°00′00″", "90°00′00″", "", "10", " 请输入 观测档中导线档距 L(m) ", "缺少参数", "Text_L"},
        {2, "10", "8", "60°00′00″", "40°00′00″", "400", "0", " 请输入 观测档中导线弛度 f(m) ", "缺少参数", "Text_f"},
        // One angle tower: B and β are neither required nor limited.
        {1, "10", "", "60°00′00″", "", "400", "", " 请输入 观测档中导线弛度 f(m) ", "缺少参数", "Text_f"},
        {1, "10", "0", "60°00′00″", "95°00′00″", "400", "10", nullptr, nullptr, nullptr},
    };
    // One window serves all the rows. This works because each row sets the mode and all six inputs
    // anew, so nothing from the row before can decide the outcome.
    OuterPhaseSagWindow* w = openNew();
    ASSERT_TRUE(w);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message ? c.message : "passes");
        clickMode(w, c.mode);
        child<QLineEdit>(w, "Text_a")->setText(c.a);
        child<QLineEdit>(w, "Text_b")->setText(c.b);
        child<MaskedAngleBox>(w, "MaskEdBox_α")->setFullText(c.alpha);
        child<MaskedAngleBox>(w, "MaskEdBox_β")->setFullText(c.beta);
        child<QLineEdit>(w, "Text_L")->setText(c.L);
        child<QLineEdit>(w, "Text_f")->setText(c.f);
        // The focus is put on the button first; if it is then found in the faulty box, the check
        // must have moved it there.
        w->calculateButton()->setFocus();
        dialogs->messages.clear();
        calculate(w);
        if (!c.message) {
            EXPECT_TRUE(dialogs->messages.empty());
            // The passing row is in mode 1 with B = 0 and β = 95°, values that the other modes
            // would refuse. The inner span 400 - 10·sin 30° = 395 shows that neither of them
            // entered the result.
            EXPECT_EQ(text(w, "Text_L内"), "395.000");
            EXPECT_TRUE(saving(w));
            continue;
        }
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, c.message);
        EXPECT_EQ(dialogs->messages[0].title, c.title);
        EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::None);
        EXPECT_EQ(QApplication::focusWidget(), child(w, c.focus));
        EXPECT_EQ(text(w, "Text_L内"), "");
        EXPECT_TRUE(savingOff(w));
    }
}

TEST_F(OuterPhaseSagWindowTest, WorkedCasesForEachMode) {
    // Each tower changes the span by spacing times the sine of half its angle: 10·sin 30° = 5 and
    // 8·sin 20° = 2.736. Mode 2 takes both from the inner side, 400 - 5 - 2.736 = 392.264; mode 3
    // gives 400 - 5 + 2.736 = 397.736, and mode 4 swaps the sides. The sag follows the square of
    // the span, so mode 1 has 10·(395/400)² = 9.752.
    struct Case {
        int mode;
        const char* innerSpan;
        const char* outerSpan;
        const char* innerSag;
        const char* outerSag;
    } cases[] = {
        {1, "395.000", "405.000", "9.752", "10.252"},
        {2, "392.264", "407.736", "9.617", "10.391"},
        {3, "397.736", "402.264", "9.887", "10.114"},
        {4, "402.264", "397.736", "10.114", "9.887"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Each case opens a new window, so no result of an earlier mode can be mistaken for its
        // own; the close and flush at the end let the next one open afresh.
        OuterPhaseSagWindow* w = openNew();
        ASSERT_TRUE(w);
        clickMode(w, c.mode);
        typeInputs(w);
        // Leaving a masked box keeps its text; its angle follows the text.
        EXPECT_EQ(text(w, "MaskEdBox_α"), "60°00′00″");
        EXPECT_DOUBLE_EQ(child<MaskedAngleBox>(w, "MaskEdBox_α")->radians(), 60 * Pi / 180);
        calculate(w);
        EXPECT_TRUE(dialogs->messages.empty());
        EXPECT_EQ(text(w, "Text_L内"), c.innerSpan);
        EXPECT_EQ(text(w, "Text_L外"), c.outerSpan);
        EXPECT_EQ(text(w, "Text_f内"), c.innerSag);
        EXPECT_EQ(text(w, "Text_f外"), c.outerSag);
        EXPECT_TRUE(saving(w));
        if (c.mode == 3) grab(w, "FormK10_result.png");
        // Another mode discards the results.
        clickMode(w, c.mode == 1 ? 2 : 1);
        EXPECT_EQ(text(w, "Text_L内"), "");
        EXPECT_EQ(text(w, "Text_f外"), "");
        EXPECT_TRUE(savingOff(w));
        w->close();
        flush();
    }
}

TEST_F(OuterPhaseSagWindowTest, ANegativeSpanIsShownAndAnOverflowIsARunTimeError) {
    OuterPhaseSagWindow* w = openNew();
    ASSERT_TRUE(w);
    clickMode(w, 1);
    // A spacing large enough to make the inner span negative: 810 · sin 30° = 405.
    child<QLineEdit>(w, "Text_a")->setText("810");
    child<MaskedAngleBox>(w, "MaskEdBox_α")->setFullText("60°00′00″");
    child<QLineEdit>(w, "Text_L")->setText("400");
    child<QLineEdit>(w, "Text_f")->setText("10");
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(text(w, "Text_L内"), "-5.000");
    // The span ratio is squared, so the sign of the negative span is lost: 10·(-5/400)² =
    // 0.0015625, shown as 0.002.
    EXPECT_EQ(text(w, "Text_f内"), "0.002");
    // A sag whose product with the squared ratio (805 / 400)² overflows stops with the run-time message; nothing is shown.
    child<QLineEdit>(w, "Text_f")->setText("1E+308");
    // The inner sag would still be finite, 1E+308·(5/400)² or about 1.6E+304, but the outer one is
    // about 4.05 times 1E+308 and exceeds the largest double, near 1.8E+308. One result out of
    // range has to stop the whole calculation.
    calculate(w);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "数据有误,无法继续计算!");
    EXPECT_EQ(dialogs->messages[0].title, "参数错误");
    EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::Information);
    EXPECT_TRUE(savingOff(w));
    // The earlier run had filled these boxes, so each is checked for infinity or a non-number in
    // its text.
    for (const char* result : {"Text_L内", "Text_f内", "Text_L外", "Text_f外"}) {
        const QString t = text(w, result);
        EXPECT_FALSE(t.contains("inf", Qt::CaseInsensitive) || t.contains("nan", Qt::CaseInsensitive)) << result;
    }
    EXPECT_EQ(text(w, "Text_f外"), "");
}

TEST_F(OuterPhaseSagWindowTest, SaveWritesTheRecordInWriterOrderAndTheBookShowsIt) {
    OuterPhaseSagWindow* w = openNew();
    ASSERT_TRUE(w);
    typeInputs(w);  // in mode 2: B and β typed too
    // Changing to mode 1 after typing hides B and β but keeps their texts, which is how they come
    // to be in the record below.
    clickMode(w, 1);
    calculate(w);
    w->identifierBox()->setText("转角 1");
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    // A successful save closes the calculation window.
    EXPECT_FALSE(shown());
    // B and β, hidden in mode 1, are stored with the record.
    const Fields expected = {{"转角方式", "仅一端转角"},
                             {"第一转角塔处挂点间距 A(m)", "10"},
                             {"第二转角塔处挂点间距 B(m)", "8"},
                             {"第一线路转角α", "60°00′00″"},
                             {"第二线路转角β", "40°00′00″"},
                             {"观测档中导线档距 L(m)", "400"},
                             {"观测档中导线弛度 f(m)", "10"},
                             {"内角侧实际档距(m)", "395.000"},
                             {"外角侧实际档距(m)", "405.000"},
                             {"内角侧弛度(m)", "9.752"},
                             {"外角侧弛度(m)", "10.252"}};
    long long seq = 0;
    // The list is compared as a whole, so a missing, additional or changed field fails, not only a
    // wrong result.
    EXPECT_EQ(storedFields("转角 1", &seq), expected);
    EXPECT_EQ(seq, 1);
    RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    select(b, "转角 1");
    // The book is read by field name and compared with the same expected list, so the display is
    // tied to what was stored.
    const auto fields = shownFields(b);
    for (const auto& [name, value] : expected)
        EXPECT_EQ(fields.at(QString::fromStdString(name)), QString::fromStdString(value)) << name;
}

TEST_F(OuterPhaseSagWindowTest, ReopeningARecordRestoresInputsAndResultsWithSavingOff) {
    // β is 45°30′00″ here and not a whole number of degrees, so its minutes have to be converted
    // too: 45.5° is what the angle check further down expects.
    const Fields stored = {{"转角方式", "仅一端转角"},
                           {"第一转角塔处挂点间距 A(m)", "10"},
                           {"第二转角塔处挂点间距 B(m)", "8"},
                           {"第一线路转角α", "60°00′00″"},
                           {"第二线路转角β", "45°30′00″"},
                           {"观测档中导线档距 L(m)", "400"},
                           {"观测档中导线弛度 f(m)", "10"},
                           {"内角侧实际档距(m)", "395.000"},
                           {"外角侧实际档距(m)", "405.000"},
                           {"内角侧弛度(m)", "9.752"},
                           {"外角侧弛度(m)", "10.252"}};
    // The numbers 3 and 4 are set by hand so that the edited record's own number can be told from
    // a freshly assigned one. R2 exists to be the duplicate.
    addRecord(3, "R1", stored);
    addRecord(4, "R2", stored);
    RecordBookWindow* b = openBook("R1");
    ASSERT_TRUE(b);
    b->Toolbar_ButtonClick("edit");
    OuterPhaseSagWindow* w = shown();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "在转角塔相邻档观测弛度时边线的弛度计算 - " + path + " - R1");
    EXPECT_EQ(w->turnMode(), "仅一端转角");
    EXPECT_TRUE(child<QRadioButton>(w, "Option_方向(1)")->isChecked());
    EXPECT_EQ(frontPicture(w), "Picture1");
    // The stored mode has one angle tower, so the second tower's inputs are restored but hidden;
    // their texts are still checked below.
    EXPECT_FALSE(child(w, "Text_b")->isVisible());
    EXPECT_FALSE(child(w, "MaskEdBox_β")->isVisible());
    const std::pair<const char*, const char*> texts[] = {
        {"Text_a", "10"},      {"Text_b", "8"},         {"MaskEdBox_α", "60°00′00″"}, {"MaskEdBox_β", "45°30′00″"},
        {"Text_L", "400"},     {"Text_f", "10"},        {"Text_L内", "395.000"},      {"Text_L外", "405.000"},
        {"Text_f内", "9.752"}, {"Text_f外", "10.252"},
    };
    for (const auto& [name, t] : texts) EXPECT_EQ(text(w, name), t) << name;
    EXPECT_DOUBLE_EQ(child<MaskedAngleBox>(w, "MaskEdBox_β")->radians(), 45.5 * Pi / 180);
    EXPECT_DOUBLE_EQ(child<MaskedAngleBox>(w, "MaskEdBox_α")->radians(), 60 * Pi / 180);
    // The number behind the text is restored as well, since the calculation needs the value.
    EXPECT_EQ(child<InputBox>(w, "Text_L")->value(), 400);
    // Nothing has changed yet, so there is nothing to save.
    EXPECT_TRUE(savingOff(w));
    // A new identifier re-enables saving while the stored results are shown.
    w->identifierBox()->setText("R2");
    EXPECT_TRUE(saving(w));
    // A duplicate identifier is refused; the record keeps its place and fields.
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, " 不能有重复编号 ");
    // After the refusal the window is still open with its data, and an unused identifier is enough
    // for the save to go through.
    w->identifierBox()->setText("R1b");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    long long seq = 0;
    EXPECT_EQ(storedFields("R1b", &seq), stored);
    // The number is still 3 and the count still 2: the record was renamed in place, without a copy
    // under the new identifier.
    EXPECT_EQ(seq, 3);
    EXPECT_EQ(recordCount(), 2);
    EXPECT_TRUE(window->isVisible());
}

}  // namespace
}  // namespace kesta::test
