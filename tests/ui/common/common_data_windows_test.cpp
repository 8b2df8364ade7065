// The common line data: the gate, the entry window "Form基本", the type picker "Form导线" and
// the view window "Form基本2", on a real document made from the template.
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <map>
#include <optional>

#include "common/common_data_entry.h"
#include "common/common_data_view.h"
#include "common/common_windows.h"
#include "common/type_picker.h"
#include "platform/db/recordset.h"
#include "session/guarded_application.h"
#include "ui/shell_fixture.h"
#include "ui/stand_in_windows.h"

using namespace kesta;
using kesta::test::ShellTest;

namespace {

using Fields = std::map<std::string, std::optional<std::string>>;

// The values of a complete record, as the entry window writes them.
const Fields CompleteRecord = {
    {"地线型号", "7.8"},           {"地线每米自重(N)", "2.8498"},   {"地线截面积(mm2)", "37.17"},
    {"地线弹性模量(MPa)", "181400"}, {"导线型号", "LGJ-240/30"},    {"导线每米自重(N)", "9.0437"},
    {"导线截面积(mm2)", "275.96"},   {"导线弹性模量(MPa)", "73000"}, {"现场最低温度(℃)", "-10"},
    {"降温补偿度数(℃)", "5"},        {"温度间隔(℃)", "5"},           {"计算次数", "10"},
    {"较低温度(℃)", "-20"},          {"较高温度(℃)", "40"},          {"设计院提供资料", "弛度表"},
    {"耐张绝缘子串平均重力(N)", "600"}, {"耐张绝缘子串平均长度(m)", "5"},
};

// The other nine fields stay in the map as nullopt instead of being left out, because stored()
// returns all seventeen keys and the maps are compared whole. A record with only its types filled
// therefore compares equal to this.
Fields typesOnly() {
    Fields f;
    for (const auto& [k, v] : CompleteRecord) f[k] = std::nullopt;
    // at() throws for a name that CompleteRecord lacks, so a misspelled field stops the test
    // instead of quietly adding an eighteenth key.
    for (const char* k : {"地线型号", "地线每米自重(N)", "地线截面积(mm2)", "地线弹性模量(MPa)", "导线型号",
                          "导线每米自重(N)", "导线截面积(mm2)", "导线弹性模量(MPa)"})
        f[k] = CompleteRecord.at(k);
    return f;
}

// Fixture on an opened document. The data helpers read and write 基本资料 through recordsets of their
// own, past the windows under test, and each recordset ends with its helper, so none still holds
// the table when a window saves. Tests reach the windows either by newCalculation(), which passes
// the gate, or by entry() and view(), which open one directly.
class CommonDataTest : public ShellTest {
protected:
    // The document has to be open before a test body runs, since doc() dereferences the session's
    // database unchecked. A failed assertion here makes the framework skip the body.
    void SetUp() override {
        ShellTest::SetUp();
        common::registerCommonWindows();
        kesta::test::registerStandInWindows();
        path = makeDocument();
        start().OpenDocument(path);
        ASSERT_TRUE(state->DocumentOpen);
    }
    // A failed ASSERT can leave windows open, so whatever is still visible is closed here, apart
    // from the main window, which belongs to the base fixture. The list of top-level widgets is a
    // copy, so closing while walking it is sound.
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != window.get() && w->isVisible()) w->close();
        // Objects waiting for deletion must go while the session still exists, that is before the
        // base fixture takes it down.
        flush();
        ShellTest::TearDown();
    }

    // Finishes what a click or a close has only posted. Tests call it before asking which windows
    // are shown or how many rows are stored.
    static void flush() {
        // processEvents() alone does not run deletions requested through deleteLater() from this
        // loop level, so they are sent explicitly first.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    db::Database& doc() { return *state->DocumentDatabase; }

    // Makes the table the current calculation, as the catalogue does.
    void current(const std::string& table) {
        // The old recordset is released first. A plain assignment would open the new one while the
        // old still held its table, and two DenyWrite recordsets could then meet on the same
        // table.
        state->CurrentRecordset.reset();
        state->CurrentRecordset = doc().openRecordset(table, db::RecordsetType::Table, db::DenyWrite);
    }

    // Empties the table but keeps it in the document. A missing table is a different situation,
    // with a message of its own, tested separately further down.
    void clearData() {
        auto rs = doc().openRecordset("基本资料");
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) rs->deleteCurrent();
    }
    // Appends one record per call, so successive calls fix the record order. A nullopt field is
    // not set at all, while an empty string is written as a value; the gate tells these two apart.
    void addData(const Fields& fields) {
        auto rs = doc().openRecordset("基本资料");
        rs->addNew();
        for (const auto& [k, v] : fields)
            if (v) rs->setValue(k, db::Value(*v));
        rs->update();
    }
    // Reads the first record as text, with Null as nullopt. An empty table gives an empty map, on
    // which at() throws, and further records go unnoticed, which is why tests that save also check
    // the row count.
    Fields stored() {
        auto rs = doc().openRecordset("基本资料");
        Fields f;
        if (rs->recordCount() == 0) return f;
        rs->moveFirst();
        for (const auto& [k, v] : CompleteRecord) {
            const db::Value value = rs->value(k);
            f[k] = value.isNull() ? std::nullopt : std::optional<std::string>(value.toText());
        }
        return f;
    }

    // Finds a visible top-level window by object name. A window that exists but is hidden gives
    // nullptr just like one that was never made.
    QWidget* shown(const QString& name) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == name && w->isVisible()) return w;
        return nullptr;
    }

    // A new calculation of the table, the road the catalogue takes (the main window hides).
    void newCalculation(const std::string& table) {
        // The table must be current and both flags set before ShowCalculationForm() runs, because
        // the window it opens depends on them.
        current(table);
        state->NewCalculation = true;
        state->EditCurrentRecord = false;
        window->show();
        window->ShowCalculationForm();
        // Hidden last, so a test that later finds the main window visible knows that something
        // brought it back after this point.
        window->hide();
    }

    // Opens the entry window without passing the gate, whatever data is stored. The table is made
    // current first because the window's layout follows from it.
    common::CommonDataEntryWindow* entry(const std::string& table) {
        current(table);
        auto* w = static_cast<common::CommonDataEntryWindow*>(window->windowInstance("Form基本"));
        w->show();
        w->activateWindow();
        // The focus tests need an active window; without one QApplication::focusWidget() can be
        // null and key or focus checks would say nothing.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
    }

    // Saves a picture only when KESTA_SHOTS names a directory. The result of save() is not
    // checked, so a directory that does not exist yields no picture and no failure.
    static void grab(QWidget* w, const QString& name) {
        const QByteArray dir = qgetenv("KESTA_SHOTS");
        if (!dir.isEmpty()) w->grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
    }

    // Kept so that a test can open the same document a second time, as another program would.
    QString path;
};

// Like the helpers below, searches all descendants and gives nullptr for an unknown name. Callers
// mostly dereference at once, so a renamed control crashes the test instead of failing an
// expectation.
QLineEdit* box(QWidget* w, const char* name) { return w->findChild<QLineEdit*>(QString::fromUtf8(name)); }
QComboBox* combo(QWidget* w, const char* name) { return w->findChild<QComboBox*>(QString::fromUtf8(name)); }
// The options are numbered from 1: option 1 stands for 应力表, option 2 for 弛度表.
QRadioButton* option(QWidget* w, int i) { return w->findChild<QRadioButton*>(QString("Option_资料(%1)").arg(i)); }
QString labelText(QWidget* w, const char* name) { return w->findChild<QLabel*>(QString::fromUtf8(name))->text(); }
QPushButton* button(QWidget* w, const char* name) { return w->findChild<QPushButton*>(QString::fromUtf8(name)); }

// ---------------------------------------------------------------------------------------------
// The gate

TEST_F(CommonDataTest, GateChoosesEntryOrViewByLayoutAndMissingData) {
    // Two near misses for the gate: a full record whose ground type is Null, and a record of types
    // whose ground type is present but empty.
    Fields groundNull = CompleteRecord;
    groundNull["地线型号"] = std::nullopt;
    Fields emptyGround = typesOnly();
    emptyGround["地线型号"] = "";
    // The records are added in the order given, then a new calculation of the table must open the
    // expected window.
    struct Case {
        const char* what;
        std::vector<Fields> records;
        std::string table;
        const char* expected;
    };
    // The full gate wants the whole record, the type gate just the eight type fields. So
    // typesOnly() leads J2 to the view window but K9 to the entry window. In the last case a
    // complete second record does not help, as the first one lacks its temperatures.
    const Case cases[] = {
        {"empty, full gate", {}, "K9倾斜档", "Form基本"},
        {"empty, type gate", {}, "J2多次紧线", "Form基本"},
        {"ground type Null", {groundNull}, "L6地面画印", "Form基本"},
        {"types only, type gate", {typesOnly()}, "J2多次紧线", "Form基本2"},
        {"types only, full gate", {typesOnly()}, "K9倾斜档", "Form基本"},
        {"complete, full gate", {CompleteRecord}, "K5档内角度法", "Form基本2"},
        {"complete, type gate", {CompleteRecord}, "N3飞车", "Form基本2"},
        {"empty text counts as present", {emptyGround}, "L1线长计算", "Form基本2"},
        {"only the first record counts", {typesOnly(), CompleteRecord}, "L4多段张紧", "Form基本"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearData();
        for (const Fields& r : c.records) addData(r);
        newCalculation(c.table);
        flush();
        // Exactly one of the two windows may appear, so the one not expected is looked up as well.
        const QString other = QString(c.expected) == "Form基本" ? "Form基本2" : "Form基本";
        QWidget* w = shown(c.expected);
        // Ends the test on a missing window, since the casts below and close() need one.
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(shown(other), nullptr);
        EXPECT_FALSE(window->isVisible());
        // The two window classes are cast to separately, each to its own type; the object name
        // found above decides which cast is valid.
        const QString layout = QString(c.expected) == "Form基本"
                                   ? static_cast<common::CommonDataEntryWindow*>(w)->CommonDataLayout()
                                   : static_cast<common::CommonDataViewWindow*>(w)->CommonDataLayout();
        // This shortcut from table name to layout holds for the cases listed above, not in
        // general: L2任意应力张紧 also has the full layout, as the view test shows. Adding such a table
        // here means extending the condition.
        EXPECT_EQ(layout, c.table[0] == 'K' || c.table.rfind("L4", 0) == 0 ? "线型温度" : "线型");
        w->close();
        flush();
        EXPECT_TRUE(window->isVisible());  // both windows bring the main window back
    }
}

TEST_F(CommonDataTest, RecalculationAndOtherTypesNeverPassTheGate) {
    // No common data is stored in this test, so a new K2 calculation would be sent to the entry
    // window. Recalculating an existing one goes straight to its own window.
    current("K2平行四边形法");
    state->NewCalculation = false;
    state->EditCurrentRecord = true;
    window->ShowCalculationForm();
    EXPECT_NE(shown("FormK2"), nullptr);
    EXPECT_EQ(shown("Form基本"), nullptr);

    // This time it is a new calculation, but of a type that needs no common data, so neither
    // window may come up even though the table is empty.
    current("K7档侧角度法");
    state->NewCalculation = true;
    state->EditCurrentRecord = false;
    window->ShowCalculationForm();
    EXPECT_NE(shown("FormK7"), nullptr);
    EXPECT_EQ(shown("Form基本"), nullptr);
    EXPECT_EQ(shown("Form基本2"), nullptr);
}

// ---------------------------------------------------------------------------------------------
// The entry window

// Fills every box of the full layout with values that pass every check.
void fillValid(common::CommonDataEntryWindow* w, bool chooseTable = true) {
    // The values leave room on each check. With lowest temperature -10, compensation 5 and ten
    // readings 5 degrees apart, the table must reach from -15 to 30, and -20 to 40 covers that.
    // They also equal CompleteRecord, so a save can be compared with it directly.
    const std::pair<const char*, const char*> values[] = {
        {"Text地线型", "7.8"},          {"Text地线重", "2.8498"},       {"Text地线截面积", "37.17"},
        {"Text地线弹性模量", "181400"}, {"Text导线型", "LGJ-240/30"},   {"Text导线重", "9.0437"},
        {"Text导线截面积", "275.96"},   {"Text导线弹性模量", "73000"}, {"Text起始温度", "-10"},
        {"Text_降温", "5"},             {"Text较低温度", "-20"},        {"Text较高温度", "40"},
        {"Text耐张串重", "600"},        {"Text耐张串长", "5"},
    };
    for (const auto& [name, value] : values) box(w, name)->setText(QString::fromUtf8(value));
    combo(w, "Combo温度梯度")->setCurrentText("5");
    combo(w, "Combo温度个数")->setCurrentText("10");
    // Chooses 弛度表, the value CompleteRecord holds. Passing false leaves the window without a
    // choice, for the cases that test this check.
    if (chooseTable) option(w, 2)->click();
}

TEST_F(CommonDataTest, EntryChecksRunInOrderWithTheirMessages) {
    // Each case starts from a valid window and applies its changes on top, so the expected message
    // can come from nothing but those changes.
    struct Case {
        std::vector<std::pair<const char*, const char*>> boxes;  // changed boxes
        const char* step;   // Combo温度梯度, nullptr: as filled, "": nothing chosen
        const char* count;  // Combo温度个数
        bool noOption;
        const char* message;  // nullptr: accepted and saved
        const char* focus;    // nullptr: unchanged
        const char* title = "缺少数据";
    };
    // Rows with several faults prove the order of the checks: with the lowest temperature, step,
    // count and option all missing, the lowest temperature is reported. The accepted rows sit on
    // the limits. Lowest 40 gives L = 40 - 5 = 35 and H = 40 + 45 - 5 = 80; lowest -40 with
    // compensation 50 gives L = -90. A string of 20 N over 1 m passes against a conductor of 20
    // and fails against 20.5.
    const Case cases[] = {
        {{{"Text地线型", ""}, {"Text导线型", ""}}, nullptr, nullptr, false, "  请输入:地线型号  ", "Text地线型"},
        {{{"Text地线重", "-1"}}, nullptr, nullptr, false, "  请输入:地线每米自重  ", "Text地线重"},
        {{{"Text地线截面积", "abc"}}, nullptr, nullptr, false, "  请输入:地线截面积  ", "Text地线截面积"},
        {{{"Text地线弹性模量", ""}}, nullptr, nullptr, false, "  请输入:地线弹性模量  ", "Text地线弹性模量"},
        {{{"Text导线型", ""}, {"Text导线重", ""}}, nullptr, nullptr, false, "  请输入:导线型号  ", "Text导线型"},
        {{{"Text导线重", "0"}}, nullptr, nullptr, false, "  请输入:导线每米自重  ", "Text导线重"},
        {{{"Text导线截面积", ""}}, nullptr, nullptr, false, "  请输入:导线截面积  ", "Text导线截面积"},
        {{{"Text导线弹性模量", "0"}}, nullptr, nullptr, false, "  请输入:导线弹性模量  ", "Text导线弹性模量"},
        {{{"Text起始温度", ""}}, "", "", true, "  请输入:现场最低温度  ", "Text起始温度"},
        {{{"Text起始温度", "41"}}, nullptr, nullptr, false, "  现场最低温度应在-40度到40度之间  ", "Text起始温度"},
        {{{"Text起始温度", "-41"}}, nullptr, nullptr, false, "  现场最低温度应在-40度到40度之间  ", "Text起始温度"},
        {{}, "", "", false, "  请选择观测温度间隔  ", nullptr},
        {{}, nullptr, "", false, "  请选择观测温度个数  ", nullptr},
        {{{"Text_降温", ""}}, nullptr, nullptr, false, "  请输入降温补偿度数  ", nullptr},
        {{{"Text_降温", "51"}}, nullptr, nullptr, false, "  降温补偿度数太大  ", nullptr},
        {{{"Text较低温度", ""}, {"Text较高温度", ""}}, nullptr, nullptr, false, "  请输入:参数资料中的较低温度  ",
         "Text较低温度"},
        {{{"Text较高温度", ""}}, nullptr, nullptr, true, "  请输入:参数资料中的较高温度  ", "Text较高温度"},
        // L = -10 - 5 = -15, H = -10 + 9 × 5 - 5 = 30.
        {{{"Text较低温度", "-10"}, {"Text较高温度", "25"}}, nullptr, nullptr, false,
         "  参数资料中的较低温度应小于或等于-15度  ", "Text较低温度"},
        {{{"Text较低温度", "-15"}, {"Text较高温度", "25"}}, nullptr, nullptr, false,
         "  参数资料中的较高温度应大于或等于30度  ", "Text较高温度"},
        // Compensation 2.5, one temperature: L = H = round-half-even(-12.5) = -12.
        {{{"Text_降温", "2.5"}, {"Text较低温度", "-11"}}, "1", "1", false,
         "  参数资料中的较低温度应小于或等于-12度  ", "Text较低温度"},
        {{{"Text_降温", "2.5"}, {"Text较高温度", "-13"}}, "1", "1", false,
         "  参数资料中的较高温度应大于或等于-12度  ", "Text较高温度"},
        {{}, nullptr, nullptr, true, " 请选择:设计院提供资料 ", nullptr},
        {{{"Text耐张串重", ""}}, nullptr, nullptr, false, "  请输入: 耐张绝缘子串平均重力(N) ", "Text耐张串重"},
        {{{"Text耐张串长", "0"}}, nullptr, nullptr, false, "  请输入: 耐张绝缘子串平均长度(m) ", "Text耐张串长"},
        {{{"Text耐张串重", "20"}, {"Text耐张串长", "1"}, {"Text导线重", "20.5"}}, nullptr, nullptr, false,
         " 耐张绝缘子串应比线重 ", "Text耐张串重", "参数错误"},
        // Accepted at the bounds.
        {{{"Text耐张串重", "20"}, {"Text耐张串长", "1"}, {"Text导线重", "20"}}, nullptr, nullptr, false, nullptr,
         nullptr},
        {{{"Text起始温度", "40"}, {"Text较低温度", "35"}, {"Text较高温度", "80"}}, nullptr, nullptr, false, nullptr,
         nullptr},
        {{{"Text起始温度", "-40"}, {"Text_降温", "50"}, {"Text较低温度", "-90"}}, nullptr, nullptr, false, nullptr,
         nullptr},
        {{{"Text_降温", "2.5"}, {"Text较低温度", "-12"}, {"Text较高温度", "-12"}}, "1", "1", false, nullptr, nullptr},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << n++ << " " << (c.message ? c.message : "accepted"));
        // An accepted case leaves a record behind, which would prefill and lock boxes in the next
        // window, so each case starts with an empty table.
        clearData();
        dialogs->messages.clear();
        auto* w = entry("K9倾斜档");
        ASSERT_EQ(w->CommonDataLayout(), "线型温度");
        fillValid(w, !c.noOption);
        for (const auto& [name, value] : c.boxes) box(w, name)->setText(QString::fromUtf8(value));
        // findText() gives -1 for a text not in the list, and index -1 clears the selection. That
        // is how the empty string in a case comes to mean nothing chosen.
        if (c.step) combo(w, "Combo温度梯度")->setCurrentIndex(combo(w, "Combo温度梯度")->findText(c.step));
        if (c.count) combo(w, "Combo温度个数")->setCurrentIndex(combo(w, "Combo温度个数")->findText(c.count));
        // Checks the premise of the case: the design table kind is empty exactly when no option
        // was clicked.
        ASSERT_EQ(w->DesignTableKind().isEmpty(), c.noOption);
        // Read before the click, because an accepted save closes the window and its boxes may be
        // gone afterwards.
        const std::string startText = box(w, "Text起始温度")->text().toStdString();
        const std::string lowText = box(w, "Text较低温度")->text().toStdString();
        QPushButton* save = button(w, "Cmd保存");
        // Gives the focus a known place, so that a refusal which moves no focus is recognised by
        // finding it still on the save button.
        save->setFocus();
        QTest::mouseClick(save, Qt::LeftButton);
        flush();
        if (!c.message) {
            EXPECT_TRUE(dialogs->messages.empty());
            EXPECT_EQ(shown("Form基本"), nullptr);  // saved and closed
            EXPECT_EQ(stored().at("现场最低温度(℃)"), startText);
            EXPECT_EQ(stored().at("较低温度(℃)"), lowText);
            EXPECT_EQ(doc().rowCount("基本资料"), 1);
            // The window has closed itself, so w must not be used any more in this round.
            continue;
        }
        // Fatal on purpose: the lines below index the first message.
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(dialogs->messages[0].title, QString::fromUtf8(c.title));
        EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::Information);
        EXPECT_EQ(dialogs->messages[0].buttons, ui::Buttons::Ok);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), c.focus ? QString::fromUtf8(c.focus) : "Cmd保存");
        EXPECT_EQ(doc().rowCount("基本资料"), 0);  // nothing written
        // Compared by pointer, so a second window of the same name would not pass.
        ASSERT_EQ(shown("Form基本"), w);           // the window stays open
        w->close();
        flush();
    }
}

// A number beyond the range of numbers is no value of the line data: in any numeric box, typed
// and left or standing as a stored record's text stands, the save refuses it like an empty box,
// with the box's own message, and writes nothing. No exception leaves the handler.
TEST_F(CommonDataTest, EntryRefusesANumberBeyondTheRangeOfNumbersLikeAnEmptyBox) {
    // The twelve numeric boxes, each with the message it gives when empty. The two type boxes are
    // left out because they take any text.
    const std::pair<const char*, const char*> boxes[] = {
        {"Text地线重", "  请输入:地线每米自重  "},
        {"Text地线截面积", "  请输入:地线截面积  "},
        {"Text地线弹性模量", "  请输入:地线弹性模量  "},
        {"Text导线重", "  请输入:导线每米自重  "},
        {"Text导线截面积", "  请输入:导线截面积  "},
        {"Text导线弹性模量", "  请输入:导线弹性模量  "},
        {"Text起始温度", "  请输入:现场最低温度  "},
        {"Text_降温", "  请输入降温补偿度数  "},
        {"Text较低温度", "  请输入:参数资料中的较低温度  "},
        {"Text较高温度", "  请输入:参数资料中的较高温度  "},
        {"Text耐张串重", "  请输入: 耐张绝缘子串平均重力(N) "},
        {"Text耐张串长", "  请输入: 耐张绝缘子串平均长度(m) "},
    };
    // Twelve boxes, two signs and two ways of entry make 48 rounds, each with a fresh window and
    // an empty table. Both texts lie far outside a double, whose largest value is about 1.8e308.
    for (const auto& [name, message] : boxes)
        for (const char* text : {"1e999", "-1e999"})
            for (const bool typed : {true, false}) {
                SCOPED_TRACE(std::string(name) + " \"" + text + "\"" + (typed ? " typed" : " stored"));
                clearData();
                dialogs->messages.clear();
                auto* w = entry("K9倾斜档");
                fillValid(w);
                QLineEdit* b = box(w, name);
                if (typed) {
                    // Typing goes through the box's key handling and its length limit. The other
                    // branch sets the text directly, so the box is not given the focus first.
                    b->setFocus();
                    b->selectAll();
                    // Clears the valid value that fillValid() left, so the typed characters stand
                    // alone.
                    QTest::keyClick(b, Qt::Key_Delete);
                    QTest::keyClicks(b, QString::fromLatin1(text));
                    // Text起始温度, for one, takes three typed characters, so 1e999 would end as the
                    // ordinary number 1e9. Such a round proves nothing and is skipped after
                    // closing the window.
                    if (b->text() != QLatin1String(text)) {  // a box too short to take it
                        w->close();
                        flush();
                        continue;
                    }
                } else {
                    b->setText(QString::fromLatin1(text));
                }
                // The counter is compared with its own earlier value, so exceptions counted before
                // this click do not matter.
                const int stopped = kesta::stoppedExceptions();
                QTest::mouseClick(button(w, "Cmd保存"), Qt::LeftButton);
                flush();
                EXPECT_EQ(kesta::stoppedExceptions(), stopped);
                EXPECT_EQ(doc().rowCount("基本资料"), 0);
                // Reports without leaving the test, so the remaining rounds still run, and keeps
                // the indexing below away from an empty list.
                if (dialogs->messages.size() != 1u) {
                    ADD_FAILURE() << dialogs->messages.size() << " messages";
                } else {
                    EXPECT_EQ(dialogs->messages[0].text.toStdString(), message);
                    EXPECT_EQ(dialogs->messages[0].title.toStdString(), "缺少数据");
                }
                // Touches w only while the window is still shown; after an unwanted save it may
                // already be deleted.
                if (shown("Form基本")) {
                    w->close();
                    flush();
                } else {
                    ADD_FAILURE() << "saved and closed";
                }
            }
}

TEST_F(CommonDataTest, EntrySavesTheSeventeenFieldsIntoTheOneRecord) {
    auto* w = entry("K2平行四边形法");
    grab(w, "Form基本");
    fillValid(w);
    button(w, "Cmd保存")->click();
    flush();
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(shown("Form基本"), nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(doc().rowCount("基本资料"), 1);
    // Compares all seventeen fields as text, including the two combo boxes as 5 and 10 and the
    // option as 弛度表. The row count above is needed because stored() sees just the first record.
    EXPECT_EQ(stored(), CompleteRecord);
}

TEST_F(CommonDataTest, TypeLayoutChecksAndWritesOnlyTheTypes) {
    auto* w = entry("L6地面画印");
    EXPECT_EQ(w->CommonDataLayout(), "线型");
    for (const char* f : {"Frame_现场温度", "Frame_资料", "Frame_表温度", "Frame_耐张串"})
        EXPECT_FALSE(w->findChild<QGroupBox*>(f)->isVisible()) << f;
    EXPECT_EQ(w->size(), QSize(792, 547));
    grab(w, "Form基本-线型");
    // fillValid() sets the hidden boxes too, and the 99 below breaks the 40 degree limit. If the
    // save looked at them it would show a message, and if it wrote them stored() would differ from
    // typesOnly().
    fillValid(w, false);
    box(w, "Text起始温度")->setText("99");  // hidden: neither checked nor written
    button(w, "Cmd保存")->click();
    flush();
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(stored(), typesOnly());

    // A full calculation afterwards: the types come back locked, the rest completes the record.
    w = entry("K9倾斜档");
    // Stored types can no longer be edited here; both groups are disabled as a whole.
    EXPECT_FALSE(w->findChild<QGroupBox*>("Frame_导线")->isEnabled());
    EXPECT_FALSE(w->findChild<QGroupBox*>("Frame_地线")->isEnabled());
    EXPECT_EQ(box(w, "Text导线型")->text(), "LGJ-240/30");
    EXPECT_EQ(box(w, "Text地线弹性模量")->text(), "181400");
    // The 99 entered in the hidden box earlier has not come back, so it was not kept anywhere.
    EXPECT_EQ(box(w, "Text起始温度")->text(), "");
    grab(w, "Form基本-锁定");
    // Setting text from code works on disabled boxes as well. The values equal those stored, so
    // the locked types stay the same.
    fillValid(w);
    button(w, "Cmd保存")->click();
    flush();
    EXPECT_TRUE(dialogs->messages.empty());
    // The second save completes the existing record; adding another would leave the first one
    // without temperatures, and the gate looks at the first.
    EXPECT_EQ(doc().rowCount("基本资料"), 1);
    EXPECT_EQ(stored(), CompleteRecord);
}

TEST_F(CommonDataTest, FailingSaveIsReportedAndLeavesTheStoredDataAsItWas) {
    // Starting from a partial record makes a half-finished save visible: the result must be
    // neither empty nor complete, but the same eight types.
    addData(typesOnly());
    auto* w = entry("K9倾斜档");
    fillValid(w);
    // Another program holds the table.
    auto other = db::Database::open(path.toStdString());
    // A second connection to the same document holds the table with DenyWrite, which makes the
    // window's save fail for as long as held lives.
    auto held = other->openRecordset("基本资料", db::RecordsetType::Table, db::DenyWrite);
    button(w, "Cmd保存")->click();
    flush();
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].title, "保存数据出错");
    EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::Critical);
    EXPECT_TRUE(dialogs->messages[0].text.contains("3262")) << dialogs->messages[0].text.toStdString();
    EXPECT_EQ(shown("Form基本"), w);  // open, with everything entered
    EXPECT_EQ(box(w, "Text耐张串重")->text(), "600");
    // A failed save must end its transaction, or the second attempt below would start inside the
    // first.
    EXPECT_FALSE(doc().inTransaction());
    // The recordset goes before the database it was opened from. Once both are released the table
    // can be written again.
    held.reset();
    other.reset();
    EXPECT_EQ(stored(), typesOnly());

    // Once the table is free the same entry saves.
    dialogs->messages.clear();
    // The same window is used again without refilling, which proves that the failure lost none of
    // the entered values.
    button(w, "Cmd保存")->click();
    flush();
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(stored(), CompleteRecord);
}

TEST_F(CommonDataTest, BoxesNormaliseWhenLeftAndEnterMovesOn) {
    auto* w = entry("K9倾斜档");
    struct Case {
        const char* box;
        const char* typed;
        const char* left;
    };
    // Weights and lengths lose their sign and show zero or unreadable text as "0."; temperatures
    // become whole numbers, halves away from zero: -2.5 gives -3 and 2.5x gives 3. That differs
    // from the save check, which rounds -12.5 to the even -12. An empty conductor modulus becomes
    // 0, while an empty ground modulus stays empty. Types are trimmed.
    const Case cases[] = {
        {"Text导线重", "-12", "12"},           {"Text地线重", "0", "0."},
        {"Text导线弹性模量", "", "0"},          {"Text地线弹性模量", "", ""},
        {"Text导线弹性模量", "-7.5e4", "75000"}, {"Text起始温度", "", "0"},
        {"Text起始温度", "-2.5", "-3"},         {"Text较低温度", "2.5x", "3"},
        {"Text较高温度", "-0.4", "0"},          {"Text导线型", "  LGJ-95/15  ", "LGJ-95/15"},
        {"Text耐张串长", "abc", "0."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        QLineEdit* b = box(w, c.box);
        // Focus first, then text, then focus elsewhere: the box tidies its text on losing the
        // focus, so it must have had it.
        b->setFocus();
        b->setText(QString::fromUtf8(c.typed));
        button(w, "Cmd保存")->setFocus();
        EXPECT_EQ(b->text(), QString::fromUtf8(c.left));
    }
    // Enter moves on in the tab order and is swallowed.
    box(w, "Text地线弹性模量")->setFocus();
    // Sent to a box in the ground group, so the move also has to cross into the conductor group.
    QTest::keyClick(box(w, "Text地线弹性模量"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "Text导线型");
    // The length limit holds for typing only.
    box(w, "Text起始温度")->setText("");
    box(w, "Text起始温度")->setFocus();
    // Three characters fit, so of -1234 only -12 remains.
    QTest::keyClicks(box(w, "Text起始温度"), "-1234");
    EXPECT_EQ(box(w, "Text起始温度")->text(), "-12");
    // The same value has ten characters and stays whole when set from code, as a weight copied
    // from a record or the catalogue would.
    box(w, "Text导线重")->setText("3.73437232");
    EXPECT_EQ(box(w, "Text导线重")->text(), "3.73437232");
}

TEST_F(CommonDataTest, ClosingOrAbandoningWritesNothingAndShowsTheMainWindow) {
    // Covers both ways out, the abandon button and the caption bar. The window is filled with
    // valid values first, so a save by mistake would succeed and show up as a row.
    for (bool abandon : {true, false}) {
        // The first round leaves the main window visible, so it is hidden again; otherwise the
        // check below would pass by itself in the second round.
        window->hide();
        auto* w = entry("J3配线计算");
        fillValid(w);
        if (abandon)
            button(w, "Cmd放弃")->click();
        else
            w->close();
        flush();
        EXPECT_EQ(shown("Form基本"), nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(doc().rowCount("基本资料"), 0);
    }
}

// ---------------------------------------------------------------------------------------------
// The type picker

TEST_F(CommonDataTest, PickerListsTheCatalogueAndFillsTheEntryWindow) {
    // An empty columns list skips the checks of the list's layout. The filled boxes stand in the
    // order of the picker's first four columns.
    struct Case {
        const char* button;
        QStringList columns;
        int firstWidth;
        const char* standard;
        int row;  // -1: import without clicking a row
        bool cancel;
        std::vector<const char*> filled;  // type, section, weight, modulus boxes
        std::vector<const char*> untouched;
    };
    // The widths are integer divisions: 2500 / 15 gives 166 and 1500 / 15 gives 100. The third
    // case moves to row 3 and then cancels, so the choice has to be dropped.
    const Case cases[] = {
        {"Cmd_导线",
         {"标称截面比(铝/钢mm2)", "截面积(mm2)", "每米自重(N/m)", "弹性系数(Mpa)"},
         2500 / 15,
         "(GB1179-83)",
         -1,
         false,
         {"Text导线型", "Text导线截面积", "Text导线重", "Text导线弹性模量"},
         {"Text地线型", "Text地线截面积", "Text地线重", "Text地线弹性模量"}},
        {"Cmd_地线",
         {"钢绞线直径(mm)", "截面积(mm2)", "每米自重(N/m)", "弹性系数(Mpa)", "结构"},
         1500 / 15,
         "(GB1200-88)",
         1,
         false,
         {"Text地线型", "Text地线截面积", "Text地线重", "Text地线弹性模量"},
         {"Text导线型", "Text导线截面积", "Text导线重", "Text导线弹性模量"}},
        {"Cmd_导线", {}, 0, "(GB1179-83)", 3, true, {}, {"Text导线型", "Text导线重", "Text地线型", "Text地线重"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        auto* w = entry("K9倾斜档");
        // A marker the catalogue does not contain, so any box written by mistake is noticed.
        for (const char* n : c.untouched) box(w, n)->setText("x");
        QStringList copied;
        bool ran = false;
        // Registered before the click, since the click returns only after the modal picker has
        // closed. A failing ASSERT inside leaves the lambda, not the test.
        test::onModal([&](QWidget* m) {
            ran = true;
            auto* picker = qobject_cast<common::TypePickerDialog*>(m);
            ASSERT_NE(picker, nullptr);
            EXPECT_EQ(picker->objectName(), "Form导线");
            EXPECT_EQ(picker->windowTitle(), "线型参数表");
            EXPECT_EQ(picker->standardLabel()->text(), c.standard);
            QTreeWidget* list = picker->list();
            if (!c.columns.isEmpty()) {
                QStringList headers;
                for (int i = 0; i < list->columnCount(); ++i) headers << list->headerItem()->text(i);
                EXPECT_EQ(headers, c.columns);
                EXPECT_EQ(list->columnWidth(0), c.firstWidth);
                // Four columns mean the conductor catalogue with 22 types, five the ground wires
                // with 8.
                EXPECT_EQ(list->topLevelItemCount(), c.columns.size() == 4 ? 22 : 8);
                grab(picker, c.columns.size() == 4 ? "Form导线-导线" : "Form导线-地线");
            }
            // The first row is current from the start, which is why importing without clicking a
            // row copies that one.
            EXPECT_EQ(list->currentItem(), list->topLevelItem(0));
            QTreeWidgetItem* row = list->topLevelItem(c.row < 0 ? 0 : c.row);
            if (c.row >= 0) list->setCurrentItem(row);
            // The texts are copied while the picker exists, because the comparison comes after it
            // has closed. The ground wires' fifth column, 结构, has no box and is left out.
            for (int i = 0; i < 4; ++i) copied << row->text(i);
            QTest::mouseClick(picker->findChild<QPushButton*>(c.cancel ? "Cmd放弃" : "Cmd导出"), Qt::LeftButton);
        });
        button(w, c.button)->click();
        EXPECT_TRUE(ran);
        EXPECT_EQ(w->kindLabel()->text(), QString(c.button) == "Cmd_导线" ? "导线参数:" : "地线参数:");
        for (std::size_t i = 0; i < c.filled.size(); ++i) EXPECT_EQ(box(w, c.filled[i])->text(), copied[i]);
        for (const char* n : c.untouched) EXPECT_EQ(box(w, n)->text(), "x") << n;
        // The comparison above only shows that boxes and list agree. These fixed values also tie
        // the first conductor row to the catalogue itself.
        if (QString(c.button) == "Cmd_导线" && !c.cancel) {
            EXPECT_EQ(box(w, "Text导线型")->text(), "LGJ-95/15");
            EXPECT_EQ(box(w, "Text导线重")->text(), "3.7344");
            EXPECT_EQ(box(w, "Text导线弹性模量")->text(), "76000");
        }
        if (QString(c.button) == "Cmd_地线") {
            EXPECT_EQ(box(w, "Text地线型")->text(), "7.8");
        }
        w->close();
        flush();
    }
}

TEST_F(CommonDataTest, GateOnADocumentWithoutTheTableSaysSoAndShowsTheMainWindow) {
    // The table itself goes, not just its records, so the gate cannot read anything and has to
    // report that instead of treating the data as missing.
    doc().deleteTable("基本资料");
    newCalculation("K9倾斜档");
    flush();
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].title, "公用数据");
    EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::Critical);
    EXPECT_EQ(shown("Form基本"), nullptr);
    EXPECT_EQ(shown("Form基本2"), nullptr);
    // newCalculation() ends by hiding the main window, so it is visible here only because the
    // flush brought it back.
    EXPECT_TRUE(window->isVisible());
}

TEST_F(CommonDataTest, PickerOverAMissingCatalogueListsNothingAndCopiesNothing) {
    doc().deleteTable("导线型号");
    auto* w = entry("K9倾斜档");
    box(w, "Text导线型")->setText("x");
    // Starts at -1 so that a picker that never opened is not mistaken for an empty list.
    int rows = -1;
    test::onModal([&](QWidget* m) {
        auto* picker = qobject_cast<common::TypePickerDialog*>(m);
        ASSERT_NE(picker, nullptr);
        rows = picker->list()->topLevelItemCount();
        // The headings do not depend on the catalogue table being there.
        EXPECT_EQ(picker->list()->columnCount(), 4);
        // The import button has no row to take, yet it must close the picker, or the click below
        // would not return.
        QTest::mouseClick(picker->findChild<QPushButton*>("Cmd导出"), Qt::LeftButton);
    });
    button(w, "Cmd_导线")->click();
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(box(w, "Text导线型")->text(), "x");
    EXPECT_TRUE(dialogs->messages.empty());
}

// ---------------------------------------------------------------------------------------------
// The view window

common::CommonDataViewWindow* view(MainWindow& main) {
    // Opens the view window directly, without the gate, so the caller must have made the table
    // current. It does not wait for activation; the focus test goes through newCalculation()
    // instead.
    auto* w = static_cast<common::CommonDataViewWindow*>(main.windowInstance("Form基本2"));
    w->show();
    return w;
}

TEST_F(CommonDataTest, ViewShowsTheDataOfTheLayout) {
    struct Case {
        const char* table;
        const char* source;  // 设计院提供资料
        bool full;
        int checked;   // option checked, 0 none
        int disabled;  // option disabled, 0 none
    };
    // A known design table checks its own option and disables the other. An unknown one such as 别的
    // does neither, and nor does the types layout, even though the record says 弛度表.
    const Case cases[] = {
        {"K4档端角度法", "弛度表", true, 2, 1},
        {"L2任意应力张紧", "应力表", true, 1, 2},
        {"K9倾斜档", "别的", true, 0, 0},
        {"L6地面画印", "弛度表", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        clearData();
        Fields f = CompleteRecord;
        f["设计院提供资料"] = c.source;
        f["较高温度(℃)"] = std::nullopt;  // Null shows as empty
        addData(f);
        current(c.table);
        auto* w = view(*window);
        EXPECT_EQ(w->windowTitle(), "公用数据");
        EXPECT_EQ(labelText(w, "Label8"), "请首先确认以下公用数据仍然适用,如有更改请另建一个新的工程文件,再进行计算。");
        EXPECT_EQ(labelText(w, "Label地线型"), "7.8");
        EXPECT_EQ(labelText(w, "Label地线弹性模量"), "181400");
        EXPECT_EQ(labelText(w, "Label导线重"), "9.0437");
        EXPECT_EQ(labelText(w, "Label导线截面积"), "275.96");
        for (const char* fr : {"Frame_现场温度", "Frame_资料", "Frame_表温度", "Frame_耐张串"})
            EXPECT_EQ(w->findChild<QGroupBox*>(fr)->isVisible(), c.full) << fr;
        // In the types layout the labels stay empty although the record holds the values, so
        // hiding the frames is not the sole difference.
        EXPECT_EQ(labelText(w, "Label起始温度"), c.full ? "-10" : "");
        EXPECT_EQ(labelText(w, "Label温度梯度"), c.full ? "5" : "");
        EXPECT_EQ(labelText(w, "Label温度个数"), c.full ? "10" : "");
        EXPECT_EQ(labelText(w, "Label较低温度"), c.full ? "-20" : "");
        // Empty in both layouts: in the full one because the field is Null in this record.
        EXPECT_EQ(labelText(w, "Label较高温度"), "");
        EXPECT_EQ(labelText(w, "Label耐张串长"), c.full ? "5" : "");
        for (int i = 1; i <= 2; ++i) {
            EXPECT_EQ(option(w, i)->isChecked(), c.checked == i) << i;
            EXPECT_EQ(option(w, i)->isEnabled(), c.disabled != i) << i;
        }
        EXPECT_TRUE(button(w, "Command1")->isVisible());
        if (c.checked == 2) grab(w, "Form基本2");
        if (!c.full) grab(w, "Form基本2-线型");
        w->close();
        flush();
    }
}

TEST_F(CommonDataTest, ViewRoutesOnToTheCalculationTheRecordBookOrTheMainWindow) {
    addData(CompleteRecord);
    struct Case {
        const char* button;  // nullptr: the caption-bar close
        const char* shownAfter;
    };
    // K5档内角度法 has no window of its own name here: the next step leads to FormK2. Form1 is the main
    // window, to which a plain close returns.
    const Case cases[] = {{"Cmd下一步", "FormK2"}, {"Command1", "FormA"}, {nullptr, "Form1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shownAfter);
        // A fresh calculation for each way out, which also hides the main window again, so finding
        // Form1 visible later is the result of the close.
        newCalculation("K5档内角度法");
        auto* w = static_cast<common::CommonDataViewWindow*>(shown("Form基本2"));
        ASSERT_NE(w, nullptr);
        if (c.button)
            button(w, c.button)->click();
        else
            w->close();
        flush();
        EXPECT_EQ(shown("Form基本2"), nullptr);
        EXPECT_NE(shown(c.shownAfter), nullptr);
        for (const char* other : {"FormK2", "FormA", "Form1"})
            if (QString(other) != c.shownAfter) {
                EXPECT_EQ(shown(other), nullptr) << other;
            }
        // The main window is left open because the following rounds and the teardown still need
        // it.
        if (QWidget* after = shown(c.shownAfter); after && after != window.get()) after->close();
        flush();
    }
}

TEST_F(CommonDataTest, ViewOpensOnItsWayOnSoThatEnterGoesOnToTheCalculation) {
    addData(CompleteRecord);
    newCalculation("K5档内角度法");
    auto* w = static_cast<common::CommonDataViewWindow*>(shown("Form基本2"));
    ASSERT_NE(w, nullptr);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    flush();
    // The focus is checked before the key is sent, since Enter acts on whichever button has it.
    // Here Enter presses the button, unlike in the entry window, where it moves on.
    ASSERT_EQ(QApplication::focusWidget(), button(w, "Cmd下一步"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    flush();
    EXPECT_EQ(shown("Form基本2"), nullptr);
    EXPECT_NE(shown("FormK2"), nullptr);
    if (QWidget* calc = shown("FormK2")) calc->close();
    flush();
}

// The design-table options are one stop of the tab order, at the chosen one (the first while
// none is chosen); the arrows choose, Space keeps the choice.
TEST_F(CommonDataTest, EntryOpensOnItsFirstBoxAndTabStopsOnceAtTheDesignTableOptions) {
    auto* w = entry("K9倾斜档");
    flush();
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "Text地线型");
    QStringList walked;
    // A few steps more than the twenty compared below. The bound ends the walk because the tab
    // order is a ring, and a lost focus ends it early.
    for (int i = 0; i < 24 && QApplication::focusWidget(); ++i) {
        QWidget* f = QApplication::focusWidget();
        QString name = f->objectName();
        // The focus can sit on an inner widget of a control, unnamed or with a name Qt gave it.
        // Such a stop is recorded under its parent's name.
        if ((name.isEmpty() || name.startsWith("qt_")) && f->parentWidget()) name = f->parentWidget()->objectName();
        walked << name;
        QTest::keyClick(f, Qt::Key_Tab);
    }
    // Of the two options just the first appears, because none is chosen yet.
    EXPECT_EQ(walked.mid(0, 20).join(" "),
              "Text地线型 Text地线重 Text地线截面积 Text地线弹性模量 Text导线型 Text导线重 Text导线截面积 "
              "Text导线弹性模量 Text起始温度 Combo温度梯度 Combo温度个数 Text_降温 Option_资料(1) "
              "Text较低温度 Text较高温度 Text耐张串重 Text耐张串长 Cmd保存 Cmd放弃 Cmd_地线");
    // Down chooses the next option, and the group's stop goes with the choice.
    option(w, 1)->setFocus();
    QTest::keyClick(option(w, 1), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), option(w, 2));
    EXPECT_TRUE(option(w, 2)->isChecked());
    EXPECT_EQ(w->DesignTableKind(), "弛度表");
    box(w, "Text_降温")->setFocus();
    // Tabbing in from the box before shows that the single stop has moved to option 2 with the
    // choice.
    QTest::keyClick(box(w, "Text_降温"), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), option(w, 2));
    // Space chooses the option that has the focus; one stays chosen.
    option(w, 2)->setFocus();
    // Pressed twice, so a Space that toggled would leave the option unchecked.
    QTest::keyClick(option(w, 2), Qt::Key_Space);
    QTest::keyClick(option(w, 2), Qt::Key_Space);
    EXPECT_TRUE(option(w, 2)->isChecked());
    EXPECT_FALSE(option(w, 1)->isChecked());
    option(w, 1)->setFocus();
    QTest::keyClick(option(w, 1), Qt::Key_Space);
    EXPECT_TRUE(option(w, 1)->isChecked());
    EXPECT_FALSE(option(w, 2)->isChecked());
    EXPECT_EQ(w->DesignTableKind(), "应力表");
}

// Enter moves on as Tab does, the number pad's as the main key's; Enter with Shift or Ctrl held
// is no Enter and leaves the focus where it is.
TEST_F(CommonDataTest, EntryTakesTheNumberPadsEnterAsEnterAndNoHeldEnter) {
    auto* w = entry("K9倾斜档");
    flush();
    // Starts at the first box each time and sends the key to whatever has the focus, so the names
    // collected are the path the key takes through the window.
    const auto walked = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        box(w, "Text地线型")->setFocus();
        QStringList names;
        for (int i = 0; i < 20 && QApplication::focusWidget(); ++i) {
            QWidget* f = QApplication::focusWidget();
            QString name = f->objectName();
            if ((name.isEmpty() || name.startsWith("qt_")) && f->parentWidget()) name = f->parentWidget()->objectName();
            names << name;
            QTest::keyClick(f, key, modifiers);
        }
        return names.join(" ");
    };
    // Twenty stops, matching the twenty steps of the walk. Cmd保存 is followed by Cmd放弃, so Enter on
    // a button of this window moves on and does not press it.
    const QString round =
        "Text地线型 Text地线重 Text地线截面积 Text地线弹性模量 Text导线型 Text导线重 Text导线截面积 "
        "Text导线弹性模量 Text起始温度 Combo温度梯度 Combo温度个数 Text_降温 Option_资料(1) "
        "Text较低温度 Text较高温度 Text耐张串重 Text耐张串长 Cmd保存 Cmd放弃 Cmd_地线";
    EXPECT_EQ(walked(Qt::Key_Return, Qt::NoModifier), round);
    // The number pad's key arrives with the keypad modifier set, so that modifier must not count
    // as a held key.
    EXPECT_EQ(walked(Qt::Key_Enter, Qt::KeypadModifier), round);
    struct Held {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    // The last combination has both modifiers: the keypad one is ignored, but Shift still makes it
    // no Enter.
    for (const Held& held : {Held{Qt::Key_Return, Qt::ShiftModifier}, Held{Qt::Key_Return, Qt::ControlModifier},
                             Held{Qt::Key_Enter, Qt::ShiftModifier | Qt::KeypadModifier}}) {
        SCOPED_TRACE(int(held.modifiers));
        // One stop of each kind, a box, an option and a button. The casts give the list a single
        // element type.
        for (QWidget* stop : {static_cast<QWidget*>(box(w, "Text地线重")), static_cast<QWidget*>(option(w, 1)),
                              static_cast<QWidget*>(button(w, "Cmd保存"))}) {
            stop->setFocus();
            QTest::keyClick(stop, held.key, held.modifiers);
            flush();
            EXPECT_EQ(QApplication::focusWidget(), stop) << stop->objectName().toStdString();
        }
    }
    // Both walks passed over the save and abandon buttons, and the held keys were sent to Cmd保存,
    // yet nothing was saved, refused or closed.
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(dialogs->messages.empty());
}

TEST_F(CommonDataTest, ViewFromACalculationWindowGoesBackToItOrClosesIt) {
    addData(CompleteRecord);
    current("K9倾斜档");
    for (bool back : {true, false}) {
        SCOPED_TRACE(back ? "下一步 >>" : "close");
        // A guarded pointer turns null if the window is deleted, so the checks after the flush can
        // ask about it without touching freed memory.
        QPointer<QWidget> calc = window->windowInstance("FormK9");
        calc->show();
        // "<< 上一步": the calculation window hides, shows the view, then hides its button.
        calc->hide();
        auto* w = view(*window);
        // Done here in place of the calculation window, which hides this button after showing the
        // view.
        button(w, "Command1")->setVisible(false);
        if (back)
            button(w, "Cmd下一步")->click();
        else
            w->close();
        flush();
        if (back) {
            ASSERT_FALSE(calc.isNull());
            EXPECT_TRUE(calc->isVisible());  // the same window, as it was
            // Asking for the instance again must give the existing window, not a new one with its
            // entries lost.
            EXPECT_EQ(window->windowInstance("FormK9"), calc.data());
        } else {
            // Closing the view ends the calculation as well. Whether its window is deleted or just
            // hidden is left open; either way the main window has to return.
            EXPECT_TRUE(calc.isNull() || !calc->isVisible());
            EXPECT_TRUE(window->isVisible());
        }
        // A new showing starts afresh.
        auto* again = view(*window);
        // Neither the hidden button nor the way back to the calculation window may carry over from
        // the last showing.
        EXPECT_TRUE(button(again, "Command1")->isVisible());
        EXPECT_TRUE(again->ReturnTarget().isEmpty());
        again->close();
        flush();
    }
}

}  // namespace
