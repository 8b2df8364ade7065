// Saves of the calculation windows on a file system that fills up: at each byte budget the
// save either succeeds whole (the record with its attached table) or fails with the save
// message and leaves the document as it was; afterwards the document opens without a message
// and holds its records, each with its attached table.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <map>
#include <set>

#include "calc/j/j_windows.h"
#include "calc/j/reel_layout_window.h"
#include "calc/j/tension_stringing_window.h"
#include "calc/l/l_windows.h"
#include "calc/l/l_windows_line_length.h"
#include "calc/l/line_length_window.h"
#include "calc/l/sectional_tightening_window.h"
#include "common/common_windows.h"
#include "document/table_copy.h"
#include "platform/db/recordset.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/flex_grid.h"
#include "support/full_disk_vfs.h"
#include "ui/calc/calc_test_fixture.h"

namespace kesta::test {
namespace {

// From nothing at all to more than any of these saves writes, closely enough that failures
// fall into every step of the save (the record, the attached table, its rows, the commit).
const long long Budgets[] = {0,     300,   1024,  2048,  4096,  6144,   8192,   12288,  16384,  24576,  32768,
                             40960, 49152, 57344, 65536, 73728, 81920, 90112, 98304, 131072, 1LL << 40};

struct SavedRecord {
    long long seq;
    std::string id;
};

// Fixture base that runs the document on the limited file system and knows how to check a window's
// table against its attached tables. A derived class supplies ready(), which builds a calculated
// window, and its test hands that to saveAtEveryBudget() together with the action that triggers
// the save. W is the window type that openNew() returns.
template <class W>
class FullDiskTest : public CalcFixture<W> {
protected:
    using Base = CalcFixture<W>;
    // The key is given once in the spec and again here, because the attached table names are
    // composed from it and the work table. Both must agree with what the window under test uses,
    // or records() would look for tables under the wrong names.
    FullDiskTest(CalcFixtureSpec spec, std::string key, std::string workTable)
        : Base(std::move(spec)), key_(std::move(key)), workTable_(std::move(workTable)) {}

    void SetUp() override {
        FullDiskVfs::install();  // before the fixture opens the document
        Base::SetUp();
    }
    // The budget is lifted first, since a test that ends early on a fatal assertion may still have
    // it armed and the base teardown must not run into it. The file system is removed last,
    // mirroring SetUp().
    void TearDown() override {
        FullDiskVfs::disarm();
        Base::TearDown();
        FullDiskVfs::uninstall();
    }

    // The records of the window's table by 序号, and what is wrong with their attached tables.
    std::map<long long, std::string> records(std::vector<std::string>& problems) {
        std::map<long long, std::string> out;
        auto rs = this->db().openRecordset(this->spec.table);
        // The map is keyed by 序号, so two records sharing a number collapse into one entry. The
        // size check after a save relies on this: a record stored under a number already taken
        // would not raise the count.
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            out[rs->value("序号").toInt()] = rs->value("编号").toText();
        for (const auto& [seq, id] : out)
            if (!this->db().hasTable(common::AttachedTableName(key_, workTable_, static_cast<long>(seq))))
                problems.push_back("record " + id + " has no attached table");
        // The reverse check: a table whose name begins with the prefix must end in the number of
        // an existing record. With J1 and 展放档距, a table 附属J1展放档距7 is matched to record 7. The part
        // after the prefix has to start with a number, since std::stoll throws otherwise.
        const std::string prefix = "附属" + key_ + workTable_;
        for (const std::string& name : this->db().tableNames())
            if (name.rfind(prefix, 0) == 0 && !out.count(std::stoll(name.substr(prefix.size()))))
                problems.push_back("attached table " + name + " has no record");
        return out;
    }

    // Replaces the rows of a work table; "" leaves a field Null.
    void putRows(const std::string& table, const std::vector<std::vector<const char*>>& rows) {
        auto rs = this->db().openRecordset(table);
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) rs->deleteCurrent();
        for (const auto& row : rows) {
            rs->addNew();
            // Values go in by field position, so the order of a row must follow the field order of
            // the table. A row such as {"4", "", ""} sets the first field and skips the other two.
            for (std::size_t i = 0; i < row.size(); ++i)
                if (*row[i]) rs->setValue(static_cast<int>(i), db::Value(row[i]));
            rs->update();
        }
    }

    // At each budget: a window made ready to save by ready(), saved by save(w).
    void saveAtEveryBudget(const std::function<W*()>& ready, const std::function<void(W*)>& save) {
        // Both rooms are run over 21 budgets, 42 rounds in all on one document. Records from
        // successful rounds stay in it, so later rounds also check that earlier records survive a
        // failed save.
        int failed = 0, saved = 0;
        for (const FullDiskVfs::Room room : {FullDiskVfs::Room::StaysFull, FullDiskVfs::Room::FreedAfterFirstFailure})
        for (std::size_t step = 0; step < std::size(Budgets); ++step) {
            const long long budget = Budgets[step];
            // With room freed after the failure, a save that carried on past its failed write
            // could complete its later steps and leave half a record behind. With the disk staying
            // full, the clean-up after the failure has to manage without room.
            const bool freed = room == FullDiskVfs::Room::FreedAfterFirstFailure;
            SCOPED_TRACE("budget " + std::to_string(budget) + (freed ? ", room freed after the failure" : ""));
            std::vector<std::string> problems;
            // Taken anew in each round because successful rounds add records. The problems must be
            // empty at this point, so whatever turns up later belongs to this budget.
            const auto before = records(problems);
            ASSERT_TRUE(problems.empty()) << problems.front();
            W* w = ready();
            ASSERT_TRUE(w);
            // The identifier is different in each round: step 3 gives 满3 in the first pass and 满3空
            // in the second. Finding it in the table afterwards therefore proves that this very
            // save stored its record.
            const QString id = QString("满%1%2").arg(step).arg(freed ? "空" : "");
            w->identifierBox()->setText(id);
            this->dialogs->messages.clear();
            // Armed only after the window is filled in and named, so the writes of the preparation
            // do not use up the budget meant for the save.
            FullDiskVfs::arm(budget, room);
            save(w);
            // Flushed while the budget is still in force, so that work the click left pending
            // meets the same full disk. The budget is lifted before the records are read back,
            // which keeps the check itself from failing for want of room.
            this->flush();
            FullDiskVfs::disarm();
            auto after = records(problems);
            bool stored = false;
            for (const auto& [seq, stored_id] : after) stored = stored || stored_id == id.toStdString();
            // The verdict comes from the table and not from the messages, so a save that reports
            // failure but stores its record, or the reverse, is caught by the checks of the branch
            // it lands in.
            if (!stored) {
                ++failed;
                // Only a failed write keeps a save from succeeding; it says so and stores nothing.
                EXPECT_TRUE(FullDiskVfs::tripped()) << "the save failed with room to spare: " << (this->dialogs->messages.empty() ? std::string() : this->dialogs->messages[0].text.toStdString());
                // Fatal, because the lines below read the first message and there must be one.
                // Exactly one is expected: a second message for the same failure also fails the
                // test.
                ASSERT_EQ(this->dialogs->messages.size(), 1u) << "a failed save said nothing";
                const std::string text = this->dialogs->messages[0].text.toStdString();
                // Two forms are accepted: the fixed disk or network text, or the general text with
                // a detail between parentheses. The prefix alone is 22 bytes in UTF-8, so the
                // offset size() - 3 cannot run below zero once it has matched.
                EXPECT_TRUE(text == " 磁盘或网络错误,无法保存数据 " ||
                            (text.rfind(" 无法保存数据 ( ", 0) == 0 && text.size() > 20 &&
                             text.compare(text.size() - 3, 3, " ) ") == 0))
                    << text;
                EXPECT_EQ(this->dialogs->messages[0].title.toStdString(), "保存");
                EXPECT_EQ(after, before);
                // A transaction left open would take in the writes of whatever the user does next,
                // although the save had already been reported as failed.
                EXPECT_FALSE(this->db().inTransaction());
            } else {
                // Stored whole (what the window writes after the save may still have failed).
                ++saved;
                EXPECT_EQ(after.size(), before.size() + 1);
                // Silence is demanded only when no write failed. If the record is stored and a
                // write failed all the same, a message is allowed.
                if (!FullDiskVfs::tripped()) {
                    EXPECT_TRUE(this->dialogs->messages.empty()) << this->dialogs->messages[0].text.toStdString();
                }
            }
            // The list was empty before the save, so these entries describe the state right after
            // it, whether it succeeded or failed.
            for (const std::string& p : problems) ADD_FAILURE() << p;
            // The document opens again and holds what it held after the save.
            if (QWidget* open = this->shown()) open->close();
            this->flush();
            // Closing and reopening makes the next comparison read the document afresh instead of
            // through the connection that did the save. It also gives the next round a newly
            // opened document to start from.
            this->window->mnuClose_Click();
            // Messages from the save and from closing are dropped here, so that the assertion
            // after OpenDocument() speaks of the opening alone.
            this->dialogs->messages.clear();
            this->window->OpenDocument(this->path);
            ASSERT_TRUE(this->dialogs->messages.empty()) << this->dialogs->messages[0].text.toStdString();
            ASSERT_TRUE(this->state->DocumentOpen);
            std::vector<std::string> reopened;
            EXPECT_EQ(records(reopened), after);
            for (const std::string& p : reopened) ADD_FAILURE() << "reopened: " << p;
        }
        ::testing::Test::RecordProperty("failed", failed);
        ::testing::Test::RecordProperty("saved", saved);
        // Guards against a run that proves nothing. If the budget never took effect, all 42 rounds
        // would save and pass their checks; at least five must fail and at least one must succeed.
        EXPECT_GT(failed, 4);
        EXPECT_GT(saved, 0);
    }

private:
    // Parts of the attached table names that records() composes and searches for.
    std::string key_, workTable_;
};

// ---- the tension-stringing window ----------------------------------------------------------------

class TensionStringingFullDisk : public FullDiskTest<calc::j::TensionStringingWindow> {
protected:
    TensionStringingFullDisk()
        : FullDiskTest({.form = "FormJ1", .key = "J1", .table = "J1展放导线", .registerWindows = [] {
                            common::registerSpanAndToolWindows();
                            calc::j::registerTensionStringingWindow();
                        }, .activate = true}, "J1", "展放档距") {}

    // Two towers between the machines, both steps calculated.
    calc::j::TensionStringingWindow* ready() {
        // Returns null only when no window opens. The checks at the end are not fatal: an
        // unexpected message is reported, yet the window is returned and the round goes on.
        calc::j::TensionStringingWindow* w = openNew();
        if (!w) return nullptr;
        w->towerCountList()->choose("2");
        w->objectList()->choose("左导线");
        w->ropeWeightBox()->setText("15");
        w->exitCoefBox()->setText("1.01");
        w->pullCoefBox()->setText("1.02");
        // Keyed by row and column. The two towers A1 and A2 stand in columns 2 and 3, and the
        // three spans 300, 400 and 350 in columns 1 to 3. A std::map is walked in key order, so
        // the cells are filled row by row from left to right.
        const std::map<std::pair<int, int>, QString> cells = {
            {{1, 2}, "A1"}, {{1, 3}, "A2"}, {{2, 1}, "300"}, {{2, 2}, "400"}, {{2, 3}, "350"},
            {{3, 1}, "10"}, {{3, 3}, "20"}, {{4, 1}, "+"},   {{4, 3}, "-"},   {{5, 2}, "10"},
            {{6, 2}, "150"}, {{7, 2}, "30"}, {{8, 2}, "+"},  {{9, 2}, "5"},   {{10, 3}, "8"},
        };
        for (const auto& [rc, text] : cells) w->grid()->setText(rc.first, rc.second, text);
        w->stepOneButton()->click();
        w->nextButton()->click();
        // The tension for step two is copied from the result of step one, so it stays in keeping
        // with the inputs above if those are changed. This is why step one must be calculated
        // first.
        w->setTensionBox()->setText(w->largestTensionLabel()->text());
        w->ropeCountList()->choose("2");
        w->pullingRopeWeightBox()->setText("10");
        w->ropeCoefBox()->setText("1.015");
        w->stepTwoButton()->click();
        EXPECT_TRUE(dialogs->messages.empty());
        EXPECT_TRUE(saving(w));
        return w;
    }
};

TEST_F(TensionStringingFullDisk, SaveOnAFullDiskFailsCleanly) {
    // The lambda does nothing but press the button, because saveAtEveryBudget() arms the budget
    // just before it and flushes and disarms right after.
    saveAtEveryBudget([this] { return ready(); },
                      [](calc::j::TensionStringingWindow* w) { QTest::mouseClick(w->saveButton(3), Qt::LeftButton); });
}

// ---- the reel layout window ----------------------------------------------------------------------

class ReelLayoutFullDisk : public FullDiskTest<calc::j::ReelLayoutWindow> {
protected:
    ReelLayoutFullDisk()
        : FullDiskTest({.form = "FormJ3", .key = "J3", .table = "J3配线计算", .registerWindows = [] {
                            common::registerCommonWindows();
                            common::registerSpanAndToolWindows();
                            calc::j::registerReelLayoutWindow();
                        }, .throughCommonData = true, .activate = true, .quietRecordBook = true},
                       "J3", "线盘档距") {}

    void SetUp() override {
        FullDiskTest::SetUp();
        // A fatal assertion in the base SetUp() returns from that function only, so the derived
        // one has to stop by itself before it touches a document that may not be open.
        if (HasFatalFailure()) return;
        setCommonData({{"地线型号", "GJ-50"}, {"地线每米自重(N)", "5"}, {"地线截面积(mm2)", "50"},
                       {"地线弹性模量(MPa)", "180000"}, {"导线型号", "LGJ-95/15"}, {"导线每米自重(N)", "10"},
                       {"导线截面积(mm2)", "100"}, {"导线弹性模量(MPa)", "50000"}});
    }
    void TearDown() override {
        // A round cut short by a fatal assertion never reaches the closing step in
        // saveAtEveryBudget(), so windows still open are closed here, ahead of the base teardown.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "FormJ3") w->close();
        FullDiskTest::TearDown();
    }

    // Three reels over three spans, calculated, the first layout ticked.
    calc::j::ReelLayoutWindow* ready() {
        calc::j::ReelLayoutWindow* w = openNew();
        if (!w) return nullptr;
        // Radio buttons are found by object name with the index in parentheses: ("Option_前段", 1)
        // looks for Option_前段(1). The names must match exactly.
        auto option = [w](const char* group, int i) {
            return w->findChild<QRadioButton*>(QStringLiteral("%1(%2)").arg(group).arg(i));
        };
        option("Option_前段", 1)->click();
        option("Option_交界档", 1)->click();
        w->findChild<calc::ChoiceList*>("Combo对象")->choose("导线");
        // The number of reels is chosen before the grid is filled, and it has to agree with the
        // three columns written below.
        w->findChild<calc::ChoiceList*>("Combo盘数")->choose("3");
        const char* numbers[] = {"A1", "A2", "A3"};
        const char* lengths[] = {"600", "700", "800"};
        // Columns count from 1 and the arrays from 0, so column 1 receives A1 with length 600 and
        // column 3 receives A3 with length 800.
        for (int i = 1; i <= 3; ++i) {
            w->reelGrid()->setText(1, i, numbers[i - 1]);
            w->reelGrid()->setText(2, i, lengths[i - 1]);
        }
        const std::pair<const char*, const char*> inputs[] = {
            {"Text交界档距", "120"}, {"Text交界档高", "0"},      {"Text余线", "80"},     {"Text临锚距1", "40"},
            {"Text临锚高1", "6"},    {"Text前段紧线力", "2500"}, {"Text张力机距", "50"}, {"Text张力机高", "8"},
            {"Text放线张力", "2000"}, {"Text临锚距2", "60"},     {"Text临锚高2", "9"},   {"Text紧线张力", "3000"},
            {"Text_c", "20"},         {"Text_L多", "15"},         {"Text_L切", "2"},
        };
        for (const auto& [name, value] : inputs) w->findChild<QLineEdit*>(name)->setText(value);
        // Four towers bound three spans, so the last row carries a tower number and no span. The
        // rows are written straight into the table, behind the grid's back, which is why the grid
        // is refreshed before calculating.
        putRows("线盘档距", {{"1", "300", "10"}, {"2", "400", "5"}, {"3", "350", "0"}, {"4", "", ""}});
        w->spanGrid()->refresh();
        QTest::mouseClick(w->calculateButton(), Qt::LeftButton);
        flush();
        EXPECT_TRUE(dialogs->messages.empty());
        // Without a proposal there is nothing to tick or save. The null makes the assertion in
        // saveAtEveryBudget() end the test instead of saving an uncalculated window.
        QTreeWidgetItem* first = w->proposalList()->topLevelItem(0);
        if (!first) return nullptr;
        first->setCheckState(0, Qt::Checked);
        EXPECT_TRUE(saving(w));
        return w;
    }
};

TEST_F(ReelLayoutFullDisk, SaveOnAFullDiskFailsCleanly) {
    saveAtEveryBudget([this] { return ready(); },
                      [](calc::j::ReelLayoutWindow* w) { QTest::mouseClick(w->saveButton(2), Qt::LeftButton); });
}

// ---- the sectional tightening window --------------------------------------------------------------

class TighteningFullDisk : public FullDiskTest<calc::l::SectionalTighteningWindow> {
protected:
    TighteningFullDisk()
        : FullDiskTest({.form = "FormJ2", .key = "J2", .table = "J2多次紧线", .registerWindows = [] {
                            common::registerCommonWindows();
                            calc::l::registerSectionalTighteningWindow();
                        }, .throughCommonData = true, .activate = true, .quietRecordBook = true},
                       "J2", "档距") {}

    void SetUp() override {
        FullDiskTest::SetUp();
        // Stops here after a fatal failure in the base, as the common data can be written only
        // into an open document.
        if (HasFatalFailure()) return;
        setCommonData({{"地线型号", "GJ-35"}, {"地线每米自重(N)", "2.8498"}, {"地线截面积(mm2)", "37.17"},
                       {"地线弹性模量(MPa)", "181400"}, {"导线型号", "LGJ-240/30"}, {"导线每米自重(N)", "9.0437"},
                       {"导线截面积(mm2)", "275.96"}, {"导线弹性模量(MPa)", "73000"}, {"现场最低温度(℃)", "-10"},
                       {"降温补偿度数(℃)", "10"}, {"温度间隔(℃)", "5"}, {"计算次数", "3"},
                       {"较低温度(℃)", "-20"}, {"较高温度(℃)", "40"}, {"设计院提供资料", "应力表"},
                       {"耐张绝缘子串平均重力(N)", "600"}, {"耐张绝缘子串平均长度(m)", "5"}});
    }

    // Ten towers tightened in two stages, both steps calculated.
    calc::l::SectionalTighteningWindow* ready() {
        calc::l::SectionalTighteningWindow* w = openNew();
        if (!w) return nullptr;
        // Rows 1 to 7 each hold a span and a height difference, and row 8 closes the line with
        // neither. The tower numbers entered for the stages below must lie within these rows.
        putRows("档距", {{"1", "300", "10"}, {"2", "320", "0"}, {"3", "280", "15"}, {"4", "350", "5"},
                        {"5", "310", "0"}, {"6", "290", "20"}, {"7", "400", "30"}, {"8", "", ""}});
        w->grid()->refresh();
        w->findChild<QRadioButton*>("Option_段数(1)")->click();
        w->findChild<calc::ChoiceList*>("Combo对象")->choose("导线");
        w->findChild<QComboBox*>("Combo膨胀")->setEditText("0.0000196");
        const std::pair<const char*, const char*> stages[] = {{"Text开始杆号", "1"}, {"Text结束杆号1", "4"},
                                                              {"Text结束杆号2", "7"}, {"Text结束杆号段", "6"}};
        for (const auto& [name, value] : stages) w->findChild<QLineEdit*>(name)->setText(value);
        // The same handler serves both steps. The first call works on the spans and stage limits;
        // the temperatures and stresses are entered after it and taken up by the second call.
        w->Cmd计算_Click();
        const std::pair<const char*, const char*> stresses[] = {{"Text温度1", "10"}, {"Text温度2", "20"},
                                                                {"Text应力段1", "60"}, {"Text应力段2", "56.3"}};
        for (const auto& [name, value] : stresses) w->findChild<QLineEdit*>(name)->setText(value);
        w->Cmd计算_Click();
        EXPECT_TRUE(dialogs->messages.empty());
        EXPECT_TRUE(saving(w));
        return w;
    }
};

TEST_F(TighteningFullDisk, SaveOnAFullDiskFailsCleanly) {
    saveAtEveryBudget([this] { return ready(); },
                      [](calc::l::SectionalTighteningWindow* w) { w->saveButton(2)->click(); });
}

// ---- a span import into the conductor-length window ------------------------------------------------

class SpanImportFullDisk : public FullDiskTest<calc::l::LineLengthWindow> {
protected:
    SpanImportFullDisk()
        : FullDiskTest({.form = "FormL1", .key = "L1", .table = "L1线长计算", .registerWindows = [] {
                            common::registerCommonWindows();
                            common::registerSpanAndToolWindows();
                            calc::l::registerLineLengthWindow();
                        }, .throughCommonData = true, .activate = true, .quietRecordBook = true},
                       "L1", "档距") {}

    void SetUp() override {
        FullDiskTest::SetUp();
        if (HasFatalFailure()) return;
        setCommonData({{"地线型号", "GJ-35"}, {"地线每米自重(N)", "2.8498"}, {"地线截面积(mm2)", "37.17"},
                       {"导线型号", "LGJ-240/30"}, {"导线每米自重(N)", "9.0437"}, {"导线截面积(mm2)", "275.96"}});
        // Sixty towers are more than the run 11 to 50 that the test exports, so the import also
        // has to leave out rows on either side of the range.
        putCommonSpans(60);
    }
};

// At each budget, armed once the common span window has exported its run: the import replaces
// the work table whole and says nothing, or fails whole with its message, the work table as it
// was, no transaction left open, the grid showing the table as it stands; and the document holds for another
// program what the window shows.
TEST_F(SpanImportFullDisk, AnImportOnAFullDiskReplacesTheWorkTableWholeOrNotAtAll) {
    // These three rows cannot be mistaken for an import, which yields forty rows beginning at
    // 0011. Equality with the earlier content therefore means that nothing was replaced.
    const std::vector<std::vector<const char*>> kept = {{"5", "300", "10"}, {"6", "320", "0"}, {"7", "", ""}};
    int failed = 0, imported = 0;
    for (const FullDiskVfs::Room room : {FullDiskVfs::Room::StaysFull, FullDiskVfs::Room::FreedAfterFirstFailure})
        for (const long long budget : Budgets) {
            const bool freed = room == FullDiskVfs::Room::FreedAfterFirstFailure;
            SCOPED_TRACE("budget " + std::to_string(budget) + (freed ? ", room freed after the failure" : ""));
            calc::l::LineLengthWindow* w = openNew();
            ASSERT_TRUE(w);
            // Put back in each round, since an import that succeeded in the round before has
            // replaced the work table. The refresh brings the grid into line before the import
            // starts.
            putRows("档距", kept);
            w->grid()->refresh();
            const auto before = tableRows("档距");
            dialogs->messages.clear();
            // Set up before the click, because the click opens the span window and the handler has
            // to be waiting for it. Budget and room are captured by value, and the handler is
            // handed over afresh in each round.
            onModal([budget, room](QWidget* m) {
                m->findChild<QLineEdit*>("Text开始杆号")->setText("11");
                m->findChild<QLineEdit*>("Text结束杆号")->setText("50");
                m->findChild<QPushButton*>("Cmd导出")->click();
                FullDiskVfs::arm(budget, room);
            });
            QTest::mouseClick(w->importButton(), Qt::LeftButton);
            // Pending work is run before the budget is lifted, so an import that finishes after
            // the click returns is still held to it.
            flush();
            FullDiskVfs::disarm();
            // The span window must be gone and the window that asked for the import must be the
            // one on show again, after a failure as well as after a success.
            ASSERT_EQ(shown(), w);
            EXPECT_FALSE(db().inTransaction());
            const auto after = tableRows("档距");
            // Compared as whole tables: a partly replaced one differs from the old rows, so it
            // falls into the other branch and fails there on the count or on its first and last
            // rows.
            if (after == before) {
                ++failed;
                EXPECT_TRUE(FullDiskVfs::tripped()) << "the import failed with room to spare";
                ASSERT_EQ(dialogs->messages.size(), 1u) << "a failed import said nothing";
                EXPECT_EQ(dialogs->messages[0].text, " 数据有误,无法打开导入窗口。 ");
            } else {
                ++imported;
                // Towers 0011 .. 0050, each with its own span and height difference.
                ASSERT_EQ(after.size(), 40u);
                // In the common spans tower n has a span of 100 + n and a height difference of n /
                // 10: tower 11 gives 111 and 1.1, tower 50 gives 150 and 5. Matching both ends
                // shows that the values came over with the right towers.
                EXPECT_EQ(after.front(), (StoredRow{"0011", "111", "1.1"}));
                EXPECT_EQ(after.back(), (StoredRow{"0050", "150", "5"}));
                EXPECT_TRUE(dialogs->messages.empty()) << dialogs->messages[0].text.toStdString();
            }
            // The grid shows the table as it stands (a disk that stays full may keep it from
            // reading the table back until room is free again).
            if (freed || after != before) EXPECT_EQ(w->grid()->dataRows(), static_cast<int>(after.size()));
            // What another program reads of the document is what the window shows.
            {
                // A second connection to the same file sees only what has been committed. If the
                // import had left its rows in an unfinished transaction, the window would show
                // them and this reading would not.
                std::unique_ptr<db::Database> other = db::Database::open(path.toStdString());
                auto rs = other->openRecordset("档距");
                std::vector<StoredRow> read;
                for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
                    StoredRow row;
                    // Null is kept apart from empty text, so that the rows compare like for like
                    // with those from tableRows().
                    for (int i = 0; i < rs->fieldCount(); ++i)
                        row.push_back(rs->value(i).isNull() ? std::nullopt : std::optional<std::string>(rs->value(i).toText()));
                    read.push_back(row);
                }
                EXPECT_EQ(read, after);
            }
            // Each round opens its own window, so this one is closed and its pending work run
            // before the next begins.
            w->close();
            flush();
        }
    // As with the saves, enough rounds must fail, and at least one must import, for both branches
    // above to have been exercised.
    EXPECT_GT(failed, 4);
    EXPECT_GT(imported, 0);
}

}  // namespace
}  // namespace kesta::test
