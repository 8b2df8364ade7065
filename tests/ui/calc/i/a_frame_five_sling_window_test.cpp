// FormI13, the A-frame five-sling erection of a single pole, on a real document: the opening on
// the input page, the checks' messages and focus, one pole from the catalogue through the
// calculation (results, grid, diagrams, trace), a change that empties the diagrams and stops the
// saving while the results stay shown, the save with its moment diagram, the record book showing
// and printing it, the reopening for a recalculation, a sling pulled below zero, a run-time fault
// and a duplicate identifier.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QTest>

#include "calc/i/a_frame_five_sling_window.h"
#include "calc/i/i_windows_a_frame.h"
#include "platform/db/database.h"
#include "platform/ui/flex_grid.h"
#include "records/record_book.h"
#include "records/record_sheet.h"
#include "ui/calc/calc_test_fixture.h"

namespace kesta::test {
namespace {

using calc::i::AFrameFiveSlingWindow;
using records::RecordBookWindow;

const char* const Table = "I13五点吊";

using Typed = std::vector<std::pair<const char*, const char*>>;

// The 18 m pole of the computation's worked example.
const Typed Pole = {
    {"Text_L(2)", "3"},   {"Text_L(3)", "3"},   {"Text_L(4)", "3"},   {"Text_L(5)", "3"},   {"Text_L(6)", "2"},
    {"Text_g(2)", "0.5"}, {"Text_g(3)", "0.5"}, {"Text_g(4)", "0.5"}, {"Text_g(5)", "0.5"}, {"Text_g(6)", "2"},
    {"Text_a(2)", "1.5"}, {"Text_a(3)", "1.5"}, {"Text_a(4)", "1.5"}, {"Text_a(5)", "1.5"}, {"Text_α", "60"},
    {"Text_e", "12"},     {"Text_d", "6"},      {"Text_b", "30"},     {"Text_w", "1"},      {"Text_L总", "18"},
};

// What the result page shows for it (worked out by hand in the computation's tests).
const std::vector<std::pair<const char*, const char*>> Shown = {
    {"Text_t1", "4.5"}, {"Text_t2", "3.0"}, {"Text_T3", "4.7"}, {"Text_T4", "0.9"},
    {"Text_T5", "11.2"}, {"Text_p", "26.9"}, {"Text_T制", "9.9"}, {"Text_n", "19.8"},
};
const char* const Moments[] = {"-6.0", "-6.0", "-1.3", "-1.3", "-1.6", "-1.6"};
const char* const Shears[] = {"-4.0", "3.9", "-2.3", "2.0", "-2.1", "2.4"};

class AFrameFiveSlingWindowTest : public CalcFixture<AFrameFiveSlingWindow> {
protected:
    AFrameFiveSlingWindowTest()
        : CalcFixture({.form = "FormI13", .key = "I13", .table = Table,
                       .registerWindows = calc::i::registerAFrameFiveSlingWindow, .activate = true}) {}

    static void fill(AFrameFiveSlingWindow* w, const Typed& typed = Pole) { typeAll(w, typed); }
    static QString page(AFrameFiveSlingWindow* w) {
        if (!w->inputPage()->isHidden() && w->resultPage()->isHidden()) return "Picture4";
        if (w->inputPage()->isHidden() && !w->resultPage()->isHidden()) return "Picture5";
        return "both or none";
    }
    static void back(AFrameFiveSlingWindow* w) { QTest::mouseClick(w->backButton(), Qt::LeftButton); }
    static void expectShown(AFrameFiveSlingWindow* w) {
        for (const auto& [name, value] : Shown) EXPECT_EQ(text(w, name), value) << name;
        for (int c = 1; c <= 6; ++c) {
            EXPECT_EQ(w->segmentGrid()->text(1, c), Moments[c - 1]) << c;
            EXPECT_EQ(w->segmentGrid()->text(2, c), Shears[c - 1]) << c;
        }
    }
    // The files in the document's folder and in the temporary folder (but the test's own
    // pictures of the windows), one a line.
    std::string files() const {
        QStringList out;
        for (const QString& d : {dir.path(), QDir::tempPath()})
            for (const QString& f : QDir(d).entryList(QDir::Files | QDir::NoDotAndDotDot))
                if (!f.startsWith("FormI13_") && !f.startsWith("FormA_I13")) out << d + "/" + f;
        return out.join("\n").toStdString();
    }
    db::Bytes storedDiagram(const std::string& id) {
        auto rs = db().openRecordset(Table);
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            if (rs->value("编号").toText() == id) return rs->value("tu").toBytes();
        return {};
    }
};

TEST_F(AFrameFiveSlingWindowTest, OpensOnTheInputPageAndEnterFollowsTheColumns) {
    AFrameFiveSlingWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "倒落式人字抱杆用五根定长吊绳整立单立柱杆塔计算 - " + path + " - 新计算");
    EXPECT_EQ(page(w), "Picture4");
    EXPECT_FALSE(w->calculateButton()->isHidden());
    EXPECT_TRUE(w->backButton()->isHidden());
    EXPECT_EQ(w->calculateButton()->text(), "进行计算 >>");
    EXPECT_TRUE(savingOff(w));
    for (const auto& [name, value] : Pole) EXPECT_EQ(text(w, name), "") << name;
    const QStringList headers = {"区段", "C-5", "5-4", "4-3", "3-2", "2-1", "1-A"};
    for (int c = 0; c < 7; ++c) EXPECT_EQ(w->segmentGrid()->text(0, c), headers[c]);
    EXPECT_EQ(w->segmentGrid()->text(1, 0), "最大弯矩(kNm)");
    EXPECT_EQ(w->segmentGrid()->text(2, 0), "对应点剪力(kN)");
    EXPECT_EQ(w->tabStrip()->tabText(0), "弯矩图");
    EXPECT_EQ(w->tabStrip()->tabText(1), "剪力图");
    // At rest the load letters and sling numbers are black, the other letters blue; a box
    // lights its letter red, and leaving it turns a load letter black, any other blue.
    EXPECT_EQ(child<QLabel>(w, "Label_g(2)")->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    EXPECT_EQ(child<QLabel>(w, "Label_g(9)")->text(), "1");
    EXPECT_EQ(child<QLabel>(w, "Label_L(2)")->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    for (const char* name : {"Text_g(2)", "Text_L(2)"}) {
        QWidget* box = child(w, name);
        QLabel* letter = child<QLabel>(w, QString(name).replace("Text_", "Label_"));
        box->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(letter->palette().color(QPalette::WindowText), QColor(255, 0, 0)) << name;
        leave(box);
        EXPECT_EQ(letter->palette().color(QPalette::WindowText),
                  QString(name) == "Text_g(2)" ? QColor(0, 0, 0) : QColor(0, 0, 255)) << name;
    }
    // Typing −2.5 and leaving keeps the magnitude.
    typeAll(w, {{"Text_e", "-2.5"}});
    EXPECT_EQ(text(w, "Text_e"), "2.5");
    // Enter goes column by column: l6 to G2, the total length to "进行计算 >>".
    struct Step {
        const char* from;
        const char* to;
    };
    for (const Step& s : {Step{"Text_L(6)", "Text_g(2)"}, Step{"Text_a(5)", "Text_α"}, Step{"Text_α", "Text_e"},
                          Step{"Text_L总", "Cmd计算"}}) {
        child(w, s.from)->setFocus();
        QApplication::processEvents();
        QTest::keyClick(child(w, s.from), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), s.to) << s.from;
    }
    fill(w);
    grab(w, "FormI13_inputs.png");
}

TEST_F(AFrameFiveSlingWindowTest, ChecksStopWithTheirMessageAndFocus) {
    struct Case {
        const char* what;
        Typed spoil;
        const char* message;
        const char* title;
        const char* focus;
    };
    const Case cases[] = {
        {"α of 90°", {{"Text_α", "90"}}, " 抱杆与地面夹角α应小于90度 ", "参数错误", "Text_α"},
        {"d equal to e", {{"Text_d", "12"}}, " 抱杆根开 应小于 抱杆长度 ", "参数错误", "Text_d"},
        {"G3 empty", {{"Text_g(3)", ""}}, " 请输入 G3", "缺少参数", "Text_g(3)"},
        {"no room for l1", {{"Text_L(2)", "7"}}, " L2+L3+L4+L5+L6( 18m) 应该小于杆塔总长L(18m)", "参数错误",
         "Text_L(2)"},
    };
    AFrameFiveSlingWindow* w = openNew();
    ASSERT_TRUE(w);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fill(w);
        typeAll(w, c.spoil);
        calculate(w);
        expectMessage(c.message, c.title);
        EXPECT_EQ(page(w), "Picture4");
        EXPECT_EQ(QApplication::focusWidget()->objectName(), c.focus);
        EXPECT_TRUE(savingOff(w));
    }
}

TEST_F(AFrameFiveSlingWindowTest, CalculatesSavesWithItsDiagramShowsPrintsAndRecalculates) {
    const std::string before = files();
    AFrameFiveSlingWindow* w = openNew();
    ASSERT_TRUE(w);
    fill(w);
    QApplication::clipboard()->clear();
    calculate(w);
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages[0].text.toStdString();
    EXPECT_EQ(page(w), "Picture5");
    EXPECT_TRUE(w->calculateButton()->isHidden());
    EXPECT_FALSE(w->backButton()->isHidden());
    EXPECT_TRUE(saving(w));
    expectShown(w);
    EXPECT_GT(w->momentDiagram()->lines().size(), 1000u);
    EXPECT_EQ(w->momentDiagram()->lines().size(), w->shearDiagram()->lines().size());
    const QString trace = QApplication::clipboard()->text();
    EXPECT_TRUE(trace.startsWith("w=1.000; A=19953.000; Г1=-24.438; ")) << trace.left(60).toStdString();
    EXPECT_TRUE(trace.endsWith("N=19.797; T制=9.887; ")) << trace.right(40).toStdString();
    EXPECT_TRUE(w->traceBox()->text().isEmpty());
    grab(w, "FormI13_results.png");
    w->tabStrip()->setCurrentIndex(1);
    grab(w, "FormI13_shear.png");

    // Back and forward without a change: the same results, nothing computed, an empty trace.
    back(w);
    EXPECT_EQ(page(w), "Picture4");
    EXPECT_TRUE(saving(w));
    calculate(w);
    EXPECT_EQ(page(w), "Picture5");
    EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());

    // A change of an input: saving off, both pictures empty, the boxes and the grid keep their
    // values; the identifier alone changes nothing.
    back(w);
    typeAll(w, {{"Text编号", "P1"}});
    EXPECT_TRUE(saving(w));
    typeAll(w, {{"Text_b", "31"}});
    EXPECT_TRUE(savingOff(w));
    EXPECT_TRUE(w->momentDiagram()->lines().empty());
    EXPECT_TRUE(w->shearDiagram()->lines().empty());
    const QObjectList& stack = w->resultPage()->children();
    EXPECT_GT(stack.indexOf(w->shearDiagram()), stack.indexOf(w->momentDiagram())) << "the shear tab stays in front";
    expectShown(w);
    EXPECT_EQ(text(w, "Text_b"), "31");
    typeAll(w, {{"Text_b", "30"}});
    calculate(w);
    ASSERT_TRUE(saving(w));
    // The shear diagram in front; "tu" takes the moment diagram all the same.
    w->tabStrip()->setCurrentIndex(1);
    const QImage momentPicture = QImage::fromData(w->momentDiagram()->png());

    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    ASSERT_EQ(recordCount(), 1);
    long long seq = 0;
    const FieldList stored = storedFields("P1", &seq);
    EXPECT_EQ(seq, 1);
    const FieldList expected = {
        {"杆塔轴向均布自重(kN/m)", "1"}, {"杆塔总长(m)", "18"}, {"l2(m)", "3"}, {"l3(m)", "3"}, {"l4(m)", "3"},
        {"l5(m)", "3"}, {"l6(m)", "2"}, {"G2(kN)", "0.5"}, {"G3(kN)", "0.5"}, {"G4(kN)", "0.5"}, {"G5(kN)", "0.5"},
        {"G6(kN)", "2"}, {"a2(m)", "1.5"}, {"a3(m)", "1.5"}, {"a4(m)", "1.5"}, {"a5(m)", "1.5"},
        {"抱杆与地面夹角 α(度)", "60"}, {"单根抱杆长度 e(m)", "12"}, {"抱杆根开 d(m)", "6"},
        {"牵引地锚至抱杆支点距离 b(m)", "30"}, {"牵引绳拉力 P(kN)", "26.9"}, {"抱杆轴向压力 N(kN)", "19.8"},
        {"塔底水平制动力 T制(kN)", "9.9"}, {"吊绳拉力 T1(kN)", "4.5"}, {"吊绳拉力 T2(kN)", "3.0"},
        {"吊绳拉力 T3(kN)", "4.7"}, {"吊绳拉力 T4(kN)", "0.9"}, {"吊绳拉力 T5(kN)", "11.2"},
        {"C-5段最大弯矩(kNm)", "-6.0"}, {"5-4段最大弯矩(kNm)", "-6.0"}, {"4-3段最大弯矩(kNm)", "-1.3"},
        {"3-2段最大弯矩(kNm)", "-1.3"}, {"2-1段最大弯矩(kNm)", "-1.6"}, {"1-A段最大弯矩(kNm)", "-1.6"},
        {"C-5段最大弯矩对应点剪力(kN)", "-4.0"}, {"5-4段最大弯矩对应点剪力(kN)", "3.9"},
        {"4-3段最大弯矩对应点剪力(kN)", "-2.3"}, {"3-2段最大弯矩对应点剪力(kN)", "2.0"},
        {"2-1段最大弯矩对应点剪力(kN)", "-2.1"}, {"1-A段最大弯矩对应点剪力(kN)", "2.4"},
    };
    ASSERT_EQ(stored.size(), expected.size() + 1);
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(stored[i], expected[i]) << i;
    EXPECT_EQ(stored.back().first, "tu");
    const db::Bytes tu = storedDiagram("P1");
    QImage picture;
    ASSERT_TRUE(picture.loadFromData(tu.data(), static_cast<int>(tu.size())));
    EXPECT_EQ(picture.size(), momentPicture.size());
    EXPECT_EQ(picture.convertToFormat(QImage::Format_RGB32), momentPicture.convertToFormat(QImage::Format_RGB32));

    // The record book shows the record with its diagram, and prints its sheet.
    RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    select(b, "P1");
    ASSERT_TRUE(b->pic());
    EXPECT_EQ(b->pic()->pixmap().size(), picture.size());
    grab(b, "FormA_I13.png");
    const BookPrints prints = pressPrintButtons(b, {"print3"});
    EXPECT_EQ(prints.sheets, 1u);
    EXPECT_TRUE(prints.reports.empty());
    EXPECT_TRUE(dialogs->messages.empty());

    // Recalculation: the inputs come back on the input page, saving off; the save keeps "序号"
    // and replaces the values and the diagram.
    b->Toolbar_ButtonClick("edit");
    w = shown();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "倒落式人字抱杆用五根定长吊绳整立单立柱杆塔计算 - " + path + " - P1");
    EXPECT_EQ(text(w, "Text编号"), "P1");
    EXPECT_EQ(page(w), "Picture4");
    EXPECT_TRUE(savingOff(w));
    for (const auto& [name, value] : Pole) EXPECT_EQ(text(w, name), value) << name;
    typeAll(w, {{"Text_g(5)", "1"}});
    calculate(w);
    ASSERT_TRUE(saving(w));
    const QString t5 = text(w, "Text_T5");
    EXPECT_EQ(t5, "11.5");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    EXPECT_EQ(recordCount(), 1);
    const StoredRecord again = record("P1");
    EXPECT_EQ(again.at("序号"), "1");
    EXPECT_EQ(again.at("G5(kN)"), "1");
    EXPECT_EQ(again.at("吊绳拉力 T5(kN)"), t5.toStdString());
    EXPECT_NE(storedDiagram("P1"), tu);
    EXPECT_EQ(files(), before) << "no picture file left behind";
}

TEST_F(AFrameFiveSlingWindowTest, ASlingBelowZeroShowsTheResultsWithoutSaving) {
    AFrameFiveSlingWindow* w = openNew();
    ASSERT_TRUE(w);
    fill(w);
    typeAll(w, {{"Text_g(6)", "50"}});
    for (int press = 0; press < 2; ++press) {
        SCOPED_TRACE(press);
        if (press) back(w);
        calculate(w);
        expectMessage(" 吊绳拉力不合理(小于零), 请重新调整吊点位置 ", "KESTA");
        EXPECT_EQ(page(w), "Picture5");
        EXPECT_TRUE(savingOff(w));
        EXPECT_EQ(text(w, "Text_t2"), "-0.7");
        EXPECT_EQ(text(w, "Text_T4"), "-62.3");
        EXPECT_FALSE(w->momentDiagram()->lines().empty());
    }
}

TEST_F(AFrameFiveSlingWindowTest, ARunTimeFaultKeepsTheInputPage) {
    AFrameFiveSlingWindow* w = openNew();
    ASSERT_TRUE(w);
    fill(w);
    typeAll(w, {{"Text_w", "1E+307"}});
    calculate(w);
    expectMessage("数据有误,无法继续!", "参数错误", ui::Icon::Information);
    EXPECT_EQ(page(w), "Picture4");
    EXPECT_TRUE(savingOff(w));
    for (const auto& [name, value] : Shown) EXPECT_EQ(text(w, name), "") << name;
    // Fixed, it computes.
    typeAll(w, {{"Text_w", "1"}});
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_TRUE(saving(w));
    expectShown(w);
}

TEST_F(AFrameFiveSlingWindowTest, FailedSavesSayWhyAndStoreNothing) {
    addRecord(1, "P1", {});
    AFrameFiveSlingWindow* w = openNew();
    ASSERT_TRUE(w);
    fill(w);
    calculate(w);
    ASSERT_TRUE(saving(w));
    // No identifier.
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    expectMessage("  请输入:编号  ", "缺少编号", ui::Icon::Information);
    EXPECT_EQ(QApplication::focusWidget(), w->identifierBox());
    // An identifier that another record has, in other letter case.
    expectDuplicateRefused(w, 2, "p1", " 不能有重复编号 ");
    EXPECT_EQ(page(w), "Picture5");
    EXPECT_TRUE(saving(w));
    // Any other failure is rolled back and reported too: an identifier longer than its field.
    w->identifierBox()->setText("P12345678901234");
    expectFailedSave(w, 3, saveFailureText("字段 '编号' 太小，不能接受所要添加的数据。"));
    EXPECT_EQ(recordCount(), 1);
}

}  // namespace
}  // namespace kesta::test
