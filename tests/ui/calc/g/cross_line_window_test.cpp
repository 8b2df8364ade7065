// FormG7 and FormG13, the cross-line setting-out of the stub angles, on a real document: opened
// from the catalogue, their controls, sketch and tab order, the checks in order, the worked
// examples through the window with their trace, the focus colours of the sketch, the record
// they save, the record book, a duplicate identifier and the recalculation of a stored record.
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <array>

#include "calc/g/cross_line_window.h"
#include "calc/g/g_windows_cross_line.h"
#include "records/record_book.h"
#include "records/record_printing.h"
#include "ui/calc/calc_test_fixture.h"

namespace kesta::test {
namespace {

using calc::g::CrossLineWindow;
using records::RecordBookWindow;

struct Window {
    const char* form;
    const char* key;
    const char* table;
    const char* catalogueCaption;
    int helpId;
    QStringList inputs;   // a1, b1, tgα, tgβ, L1, L2, LG, e
    QStringList results;  // Da3, Da4, Db3, Db4, Cs, Cx, h1, h2
    QStringList worked;   // the worked example's inputs
    QStringList shown;    // and its results
    QString trace;        // its clipboard
    // Further examples: typed inputs, their texts once left, results, clipboard.
    std::vector<std::array<QStringList, 3>> more;
    std::vector<QString> moreTraces;
    std::vector<std::string> fields;  // the record after the separator
    QString firstMissing;             // every box empty
};

const Window G7 = {
    "FormG7",
    "G7",
    "G7主材",
    "主材插入式基础计算1-(已知基准孔位置)无高低腿、井字线法",
    570,
    {"Text_a1", "Text_b1", "Text_tgα", "Text_tgβ", "Text_L1", "Text_L2", "Text_LG", "Text_e"},
    {"Text_Da3", "Text_Da4", "Text_Db3", "Text_Db4", "Text_Cs", "Text_Cx", "Text_h1", "Text_h2"},
    {"3.5", "3.2", "0.12", "0.1", "1.2", "1.6", "0.4", "0.05"},
    {"3.315", "3.979", "3.062", "3.616", "4.513", "5.376", "1.581", "1.186"},
    "a3=3.215; a4=3.879; b3=2.963; b4=3.516; \r; ",
    // The worked example typed with minus signs: each is gone once its box is left, and the
    // magnitudes give the worked results.
    {{QStringList{"-3.5", "3.2", "-0.12", "0.1", "-1.2", "1.6", "0.4", "-0.05"},
      QStringList{"3.5", "3.2", "0.12", "0.1", "1.2", "1.6", "0.4", "0.05"},
      QStringList{"3.315", "3.979", "3.062", "3.616", "4.513", "5.376", "1.581", "1.186"}}},
    {"a3=3.215; a4=3.879; b3=2.963; b4=3.516; \r; "},
    {"正面根开 a1(m)", "侧面根开 b1(m)", "正面坡度系数 tgα", "侧面坡度系数 tgβ", "上端至基准孔角钢实长 L1(m)",
     "下端至基准孔角钢实长 L2(m)", "柱面与基准孔截面间棱线实长 LG(m)", "基准孔至角钢背距离 e(m)",
     "正面上顶角根开 Da3(m)", "正面下顶角根开 Da4(m)", "侧面上顶角根开 Db3(m)", "侧面下顶角根开 Db4(m)",
     "上端顶角对角长 Cs(m)", "下端顶角对角长 Cx(m)", "上顶角至基面距离 h1(m)", "下顶角至基面距离 h2(m)"},
    " 请输入 正面根开 a1(m) ",
};

const Window G13 = {
    "FormG13",
    "G13",
    "G13主材半",
    "主材插入式基础计算2-(已知基准孔位置)高低腿、单腿井字线法",
    573,
    {"Text_a1半", "Text_b1半", "Text_tgα", "Text_tgβ", "Text_L1", "Text_L2", "Text_LG", "Text_e"},
    {"Text_Da3半", "Text_Da4半", "Text_Db3半", "Text_Db4半", "Text_Cs半", "Text_Cx半", "Text_h1", "Text_h2"},
    {"3", "2.5", "0.1", "0.08", "0.5", "1.8", "0.3", "0.04"},
    {"2.990", "3.218", "2.500", "2.683", "3.898", "4.190", "0.793", "1.488"},
    "a3半=2.950; a4半=3.179; b3半=2.460; b4半=2.643; \r; ",
    // Half openings smaller than the offsets along the angle: the upper corners come out
    // negative. A minus sign typed into an input is gone once the box is left.
    {{QStringList{"-0.2", "0.2", "0.25", "0.25", "1.5", "2", "0.4", "0.05"},
      QStringList{"0.2", "0.2", "0.25", "0.25", "1.5", "2", "0.4", "0.05"},
      QStringList{"-0.104", "0.719", "-0.104", "0.719", "0.148", "1.017", "1.788", "1.506"}}},
    {"a3半=-0.153; a4半=0.671; b3半=-0.153; b4半=0.671; \r; "},
    {"正面半根开 a1半(m)", "侧面半根开 b1半(m)", "正面坡度系数 tgα", "侧面坡度系数 tgβ",
     "上端至基准孔角钢实长 L1(m)", "下端至基准孔角钢实长 L2(m)", "柱面与基准孔截面间棱线实长 LG(m)",
     "基准孔至角钢背距离 e(m)", "正面上顶角半根开 Da3半(m)", "正面下顶角半根开 Da4半(m)",
     "侧面上顶角半根开 Db3半(m)", "侧面下顶角半根开 Db4半(m)", "上端半对角长 Cs半(m)", "下端半对角长 Cx半(m)",
     "上顶角至柱面距离 h1(m)", "下顶角至柱面距离 h2(m)"},
    " 请输入 正面半根开 a1半(m) ",
};

class CrossLineWindowTest : public CalcFixture<CrossLineWindow>, public testing::WithParamInterface<const Window*> {
protected:
    CrossLineWindowTest()
        : CalcFixture({.form = GetParam()->form, .key = GetParam()->key, .table = GetParam()->table,
                       .registerWindows = calc::g::registerCrossLineWindows}),
          p(*GetParam()) {}

    // Types the texts into the inputs as the user does, leaving the last.
    void typeInputs(CrossLineWindow* w, const QStringList& texts) {
        for (int i = 0; i < 8; ++i) {
            child<QLineEdit>(w, p.inputs[i])->clear();
            if (!texts[i].isEmpty()) type(child(w, p.inputs[i]), texts[i]);
        }
        leave(child(w, p.inputs[7]));
    }
    // Sets the texts of the inputs as the program does (each change runs its handler).
    void setInputs(CrossLineWindow* w, const QStringList& texts) {
        for (int i = 0; i < 8; ++i) child<QLineEdit>(w, p.inputs[i])->setText(texts[i]);
    }
    QStringList resultTexts(CrossLineWindow* w) {
        QStringList out;
        for (const QString& r : p.results) out << text(w, r);
        return out;
    }
    FieldList workedFields() {
        FieldList f;
        for (int i = 0; i < 16; ++i) f.emplace_back(p.fields[i], (i < 8 ? p.worked[i] : p.shown[i - 8]).toStdString());
        return f;
    }
    static QColor colour(QWidget* w) { return w->palette().color(QPalette::WindowText); }

    const Window& p;
};

const QStringList Empty8 = {"", "", "", "", "", "", "", ""};

TEST_P(CrossLineWindowTest, OpensFromTheCatalogueWithItsControlsAndTabOrder) {
    CrossLineWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QString(p.catalogueCaption) + " - " + path + " - 新计算");
    EXPECT_EQ(w->spec().helpContextId, p.helpId);
    EXPECT_TRUE(savingOff(w));
    for (const QString& r : p.results) {
        auto* box = child<QLineEdit>(w, r);
        ASSERT_TRUE(box) << r.toStdString();
        EXPECT_TRUE(box->isReadOnly());
        EXPECT_FALSE(box->focusPolicy() & Qt::TabFocus) << r.toStdString();
        EXPECT_EQ(box->text(), "");
    }
    // Tab: the identifier, the eight inputs, then the buttons.
    QStringList order = {"Text编号"};
    order += p.inputs;
    order += {"Cmd计算", "Cmd保存(2)", "Cmd保存(3)", "Cmd放弃(1)", "Cmd放弃(2)"};
    QStringList seen;
    QWidget* at = w->identifierBox();
    for (int i = 0; i < 300 && seen.size() < order.size(); ++i, at = at->nextInFocusChain())
        if (order.contains(at->objectName()) && !seen.contains(at->objectName()) &&
            (at->focusPolicy() & Qt::TabFocus))
            seen << at->objectName();
    EXPECT_EQ(seen, order);
    // Every symbol label stands on the sketch, blue.
    const bool half = QString(p.form) == "FormG13";
    QStringList labels = {"Label_tgα", "Label_tgβ", "Label_L1",  "Label_L2", "Label_LG(0)",
                          "Label_LG(1)", "Label_e",  "Label_h1", "Label_h2", "Line_L1(0)",
                          "Line_L1(1)", "Line_L2(0)", "Line_L2(1)"};
    labels += half ? QStringList{"Label_a1半", "Label_b1半", "Label_Da3半", "Label_Da4半", "Label_Db3半", "Label_Db4半", "Line_e"}
                   : QStringList{"Label_a1", "Label_b1", "Label_Da3", "Label_Da4", "Label_Db3", "Label_Db4"};
    QWidget* sketch = child(w, half ? "Picture2" : "Picture1");
    ASSERT_TRUE(sketch);
    for (const QString& name : labels) {
        auto* l = child<QLabel>(sketch, name);
        ASSERT_TRUE(l) << name.toStdString();
        EXPECT_EQ(colour(l), QColor(0, 0, 255)) << name.toStdString();
        EXPECT_TRUE(sketch->rect().contains(l->geometry())) << name.toStdString();
    }
    EXPECT_EQ(text(sketch, "Label_LG(1)"), "LG");
    EXPECT_EQ(text(sketch, "Label_tgα"), "α");
    // An input takes ten typed characters.
    type(child(w, p.inputs[0]), "123456789012");
    EXPECT_EQ(text(w, p.inputs[0]), "1234567890");
}

TEST_P(CrossLineWindowTest, WorkedExampleShowsItsResultsAndCopiesTheTrace) {
    CrossLineWindow* w = openNew();
    ASSERT_TRUE(w);
    typeInputs(w, p.worked);
    QApplication::clipboard()->setText("before");
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(resultTexts(w), p.shown);
    EXPECT_EQ(QApplication::clipboard()->text(), p.trace);
    EXPECT_EQ(w->traceBox()->text(), "");
    EXPECT_TRUE(saving(w));
    grab(w, QString(p.form) + "_result.png");
    // Any change of an input empties every result and disables saving.
    type(child(w, p.inputs[3]), "5");
    EXPECT_EQ(resultTexts(w), Empty8);
    EXPECT_TRUE(savingOff(w));
}

TEST_P(CrossLineWindowTest, FurtherExamplesThroughTheWindow) {
    for (std::size_t k = 0; k < p.more.size(); ++k) {
        SCOPED_TRACE(k);
        CrossLineWindow* w = openNew();
        ASSERT_TRUE(w);
        typeInputs(w, p.more[k][0]);
        for (int i = 0; i < 8; ++i) EXPECT_EQ(text(w, p.inputs[i]), p.more[k][1][i]) << i;
        calculate(w);
        EXPECT_TRUE(dialogs->messages.empty());
        EXPECT_EQ(resultTexts(w), p.more[k][2]);
        EXPECT_EQ(QApplication::clipboard()->text(), p.moreTraces[k]);
        w->close();
        flush();
    }
}

TEST_P(CrossLineWindowTest, ChecksInOrderWithMessageTitleAndFocus) {
    struct Case {
        const char* what;
        int input;  // the input changed from the worked example, -1: every box empty
        const char* typed;
        QString message;
        const char* title;
        int focus;
    };
    const bool half = QString(p.form) == "FormG13";
    const Case cases[] = {
        {"all empty", -1, "", p.firstMissing, "缺少参数", 0},
        {"abc counts as missing", 0, "abc", p.firstMissing, "缺少参数", 0},
        {"b1", 1, "0", half ? " 请输入 侧面根开 b1半(m) " : " 请输入 侧面根开 b1(m) ", "缺少参数", 1},
        {"tgα", 2, "", " 请输入 正面坡度系数 tgα ", "缺少参数", 2},
        {"tgβ", 3, "", " 请输入 侧面坡度系数 tgβ ", "缺少参数", 3},
        {"L1", 4, "", half ? " 请输入 上端至基准孔距离 L1(m) " : " 请输入 上端至螺孔距离 L1(m) ", "缺少参数", 4},
        {"L2", 5, "", half ? " 请输入 下端至基准孔距离 L2(m) " : " 请输入 下端至螺孔距离 L2(m) ", "缺少参数", 5},
        {"LG", 6, "", half ? " 请输入 基面距基准孔斜距 LG(m) " : " 请输入 基面距螺孔斜距 LG(m) ", "缺少参数", 6},
        {"LG = L2", 6, half ? "1.8" : "1.6", "  LG 应小于 L2 ", "参数错误", 6},
        {"LG > L2", 6, "5", "  LG 应小于 L2 ", "参数错误", 6},
        {"e", 7, "", " 请输入 基准孔至角钢背距离 e(m) ", "缺少参数", 7},
    };
    CrossLineWindow* w = openNew();
    ASSERT_TRUE(w);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList texts = c.input < 0 ? Empty8 : p.worked;
        if (c.input >= 0) texts[c.input] = c.typed;
        setInputs(w, texts);
        w->calculateButton()->setFocus();
        dialogs->messages.clear();
        calculate(w);
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, c.message);
        EXPECT_EQ(dialogs->messages[0].title, c.title);
        EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::None);
        EXPECT_EQ(dialogs->messages[0].buttons, ui::Buttons::Ok);
        EXPECT_EQ(QApplication::focusWidget(), child(w, p.inputs[c.focus]));
        EXPECT_EQ(resultTexts(w), Empty8);
        EXPECT_TRUE(savingOff(w));
    }
    // With LG and e both wrong, LG is reported: e is tested last.
    QStringList texts = p.worked;
    texts[6] = "9";
    texts[7] = "";
    setInputs(w, texts);
    dialogs->messages.clear();
    calculate(w);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "  LG 应小于 L2 ");
    // LG just below L2 passes, with a small positive h2.
    texts = p.worked;
    texts[6] = half ? "1.799" : "1.599";
    setInputs(w, texts);
    dialogs->messages.clear();
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(text(w, "Text_h2"), "0.001");
}

TEST_P(CrossLineWindowTest, ARunTimeFaultKeepsWhatWasShownAndLeavesSavingOff) {
    CrossLineWindow* w = openNew();
    ASSERT_TRUE(w);
    // Slopes of 1e-160 keep the half openings near 1e148, but LG + L1 = 1.9e308 overflows: the
    // six openings and diagonals stay, the heights do not come. For whole openings 2·L1 = 2e308
    // overflows at once: nothing is shown.
    const int kept = QString(p.form) == "FormG13" ? 6 : 0;
    const QStringList texts = {"1", "1", "1e-160", "1e-160", "1e308", "1e308", "9e307", "0.05"};
    setInputs(w, texts);
    QApplication::clipboard()->setText("before");
    calculate(w);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "数据有误,无法继续计算!");
    EXPECT_EQ(dialogs->messages[0].title, "参数错误");
    EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::Information);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(text(w, p.results[i]).isEmpty(), i >= kept) << i;
    EXPECT_EQ(text(w, "Text_h1"), "");
    EXPECT_EQ(text(w, "Text_h2"), "");
    EXPECT_TRUE(savingOff(w));
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
}

TEST_P(CrossLineWindowTest, FocusLightsItsLabelsAndLines) {
    const bool half = QString(p.form) == "FormG13";
    struct Case {
        QString box;
        QStringList lit;
        bool background;
    };
    const QString a1 = half ? "a1半" : "a1", b1 = half ? "b1半" : "b1", s = half ? "半" : "";
    const std::vector<Case> cases = {
        {p.inputs[0], {"Label_" + a1}, true},
        {p.inputs[1], {"Label_" + b1}, true},
        {"Text_tgα", {"Label_tgα"}, true},
        {"Text_tgβ", {"Label_tgβ"}, true},
        {"Text_L1", {"Label_L1", "Line_L1(0)", "Line_L1(1)"}, true},
        {"Text_L2", {"Label_L2", "Line_L2(0)", "Line_L2(1)"}, true},
        {"Text_LG", {"Label_LG(0)", "Label_LG(1)"}, true},
        {"Text_e", half ? QStringList{"Label_e", "Line_e"} : QStringList{"Label_e"}, true},
        {"Text_Da3" + s, {"Label_Da3" + s}, false},
        {"Text_Da4" + s, {"Label_Da4" + s}, false},
        {"Text_Db3" + s, {"Label_Db3" + s}, false},
        {"Text_Db4" + s, {"Label_Db4" + s}, false},
        {"Text_h1", {"Label_h1"}, true},
        {"Text_h2", {"Label_h2"}, true},
    };
    QStringList all;
    for (const Case& c : cases) all += c.lit;
    CrossLineWindow* w = openNew();
    ASSERT_TRUE(w);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box.toStdString());
        auto* box = child<QLineEdit>(w, c.box);
        ASSERT_TRUE(box);
        box->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), box);
        for (const QString& name : all)
            EXPECT_EQ(colour(child(w, name)), c.lit.contains(name) ? QColor(255, 0, 0) : QColor(0, 0, 255))
                << name.toStdString();
        EXPECT_EQ(box->palette().color(QPalette::Base),
                  qApp->palette().color(c.background ? QPalette::ToolTipBase : QPalette::Base));
        w->calculateButton()->setFocus();
        QApplication::processEvents();
        for (const QString& name : c.lit) EXPECT_EQ(colour(child(w, name)), QColor(0, 0, 255)) << name.toStdString();
        EXPECT_EQ(box->palette().color(QPalette::Base), qApp->palette().color(QPalette::Base));
    }
    // The diagonals take no focus.
    EXPECT_EQ(child(w, p.results[4])->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(child(w, p.results[5])->focusPolicy(), Qt::NoFocus);
}

TEST_P(CrossLineWindowTest, SavesTheRecordShowsItInTheBookAndReopensIt) {
    CrossLineWindow* w = openNew();
    ASSERT_TRUE(w);
    typeInputs(w, p.worked);
    calculate(w);
    w->identifierBox()->setText("塔1");
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    long long seq = 0;
    EXPECT_EQ(storedFields("塔1", &seq), workedFields());
    EXPECT_EQ(seq, 1);

    // The record book lists it and shows its fields.
    RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    select(b, "塔1");
    const auto fields = shownFields(b);
    for (const auto& [name, value] : workedFields())
        EXPECT_EQ(fields.at(QString::fromStdString(name)), QString::fromStdString(value)) << name;
    // The book prints no report of this table: printing the records shows none.
    bool reportShown = false;
    const auto savedShow = records::reportShowHook;
    records::reportShowHook = [&](QWidget*, records::DataEnv&, const std::string&, report::Orientation, QPrinter*) {
        reportShown = true;
        return true;
    };
    records::installRecordPrinting();
    dialogs->messages.clear();
    b->Toolbar_ButtonClick("print1");
    flush();
    EXPECT_FALSE(reportShown);
    records::reportShowHook = savedShow;

    // Reopened: inputs and results as stored, saving off until the identifier is edited.
    b->Toolbar_ButtonClick("edit");
    w = shown();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QString(p.catalogueCaption) + " - " + path + " - 塔1");
    for (int i = 0; i < 8; ++i) EXPECT_EQ(text(w, p.inputs[i]), p.worked[i]);
    EXPECT_EQ(resultTexts(w), p.shown);
    EXPECT_TRUE(savingOff(w));
    type(w->identifierBox(), "A");
    EXPECT_TRUE(saving(w));
    EXPECT_EQ(resultTexts(w), p.shown);
    // A changed input empties the results and disables saving; the identifier alone then does
    // not enable it again.
    child<QLineEdit>(w, p.inputs[4])->setText("1.3");
    EXPECT_EQ(resultTexts(w), Empty8);
    EXPECT_TRUE(savingOff(w));
    type(w->identifierBox(), "B");
    EXPECT_TRUE(savingOff(w));
    // Recalculated and saved over the same record, back to the catalogue.
    child<QLineEdit>(w, p.inputs[4])->setText(p.worked[4]);
    calculate(w);
    EXPECT_EQ(resultTexts(w), p.shown);
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(recordCount(), 1);
    EXPECT_EQ(storedFields("塔1AB", &seq), workedFields());
    EXPECT_EQ(seq, 1);
}

TEST_P(CrossLineWindowTest, ANewCalculationFilledFromARecordSavesOnceItHasItsIdentifier) {
    addRecord(4, "旧", workedFields());
    CrossLineWindow* w = fromBook("旧", "add");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QString(p.catalogueCaption) + " - " + path + " - 新计算");
    EXPECT_EQ(w->identifierBox()->text(), "");
    for (int i = 0; i < 8; ++i) EXPECT_EQ(text(w, p.inputs[i]), p.worked[i]);
    EXPECT_EQ(resultTexts(w), p.shown);
    EXPECT_TRUE(savingOff(w));
    type(w->identifierBox(), "N1");
    EXPECT_TRUE(saving(w));
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    long long seq = 0;
    EXPECT_EQ(storedFields("N1", &seq), workedFields());
    EXPECT_EQ(seq, 5);
    EXPECT_EQ(recordCount(), 2);
}

TEST_P(CrossLineWindowTest, ADuplicateIdentifierStoresNothing) {
    addRecord(1, "甲", {});
    CrossLineWindow* w = openNew();
    ASSERT_TRUE(w);
    typeInputs(w, p.worked);
    calculate(w);
    expectDuplicateRefused(w, 3, "甲", "不能有重复编号");
    EXPECT_EQ(recordCount(), 1);
    EXPECT_EQ(resultTexts(w), p.shown);
    // The same save under a new identifier succeeds.
    w->identifierBox()->setText("乙");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    EXPECT_EQ(recordCount(), 2);
    EXPECT_EQ(storedFields("乙"), workedFields());
}

TEST_P(CrossLineWindowTest, AbandonLeavesWithoutStoring) {
    struct Case {
        int index;
        bool toBook;
    } cases[] = {{1, true}, {2, false}};
    for (const Case& c : cases) {
        CrossLineWindow* w = openNew();
        ASSERT_TRUE(w);
        typeInputs(w, p.worked);
        calculate(w);
        w->identifierBox()->setText("丙");
        QTest::mouseClick(w->abandonButton(c.index), Qt::LeftButton);
        flush();
        EXPECT_FALSE(shown());
        EXPECT_EQ(recordCount(), 0);
        EXPECT_EQ(book() != nullptr, c.toBook);
        if (RecordBookWindow* b = book()) b->close();
        flush();
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, CrossLineWindowTest, testing::Values(&G7, &G13),
                         [](const testing::TestParamInfo<const Window*>& info) { return std::string(info.param->key); });

}  // namespace
}  // namespace kesta::test
