// The data-bound grid over a small work table of a real database file.
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/ui/data_grid.h"

namespace kesta::test {
namespace {

using ui::DataGrid;

// SetUp() gives a test its own database file with two stored rows, shown in a grid beside a line
// edit that exists to take the focus away. Tests that edit read the table back through rows(), so
// a cell changed on the screen alone does not pass for a stored one.
class DataGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        database = db::Database::create(dir.filePath("grid.qzd").toStdString());
        db::TableDef def;
        def.name = "档距";
        for (const char* f : {"杆号", "档距(m)", "悬挂点高差(m)"}) def.fields.push_back(db::FieldDef{f, db::FieldType::Text, 20, true});
        database->createTable(def);
        for (auto row : {std::vector<const char*>{"1", "300", "5"}, {"2", "250", "10"}}) add(row);
        auto* layout = new QVBoxLayout(&form);
        grid = new DataGrid(&form);
        other = new QLineEdit(&form);
        layout->addWidget(grid);
        layout->addWidget(other);
        grid->bind(database.get(), "档距");
        grid->refresh();
        form.resize(500, 300);
        form.show();
        // Qt gives the keyboard focus only within the active window; without this typeInto() would
        // find no focus widget to type into.
        QApplication::setActiveWindow(&form);
    }
    // texts must hold three entries, in the order in which SetUp() defines the fields. update()
    // stores the row that addNew() began.
    void add(const std::vector<const char*>& texts) {
        auto rs = database->openRecordset("档距");
        rs->addNew();
        for (int i = 0; i < 3; ++i) rs->setValue(i, db::Value(texts[static_cast<std::size_t>(i)]));
        rs->update();
    }
    // Reads through a recordset opened for the call, so the result is the table's present state. A
    // null field comes back as "<null>", which keeps it apart from an empty text.
    std::vector<std::vector<std::string>> rows() {
        std::vector<std::vector<std::string>> out;
        auto rs = database->openRecordset("档距");
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            std::vector<std::string> r;
            for (int i = 0; i < 3; ++i) r.push_back(rs->value(i).isNull() ? "<null>" : rs->value(i).toText());
            out.push_back(r);
        }
        return out;
    }
    // Types text into a cell as the user does and leaves the cell.
    void typeInto(int row, int col, const QString& text) {
        grid->setFocus();
        grid->setCurrentCell(row, col);
        // Opening the editor moves the focus to it, which is how the next line gets hold of it. Qt
        // selects the text on opening, so typing 320 over 300 gives 320 and not 300320.
        grid->editItem(grid->item(row, col));
        QWidget* editor = QApplication::focusWidget();
        ASSERT_TRUE(qobject_cast<QLineEdit*>(editor));
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // A stock Qt item delegate commits on Return through a queued call, so the edit reaches
        // the table only once the events are processed.
        QApplication::processEvents();
    }

    // Members are destroyed in reverse order: form goes first and deletes the grid, which was
    // bound to the raw database pointer, then the database, and the directory with its file last.
    QTemporaryDir dir;
    std::unique_ptr<db::Database> database;
    QWidget form;
    DataGrid* grid = nullptr;
    QLineEdit* other = nullptr;
};

TEST_F(DataGridTest, ShowsTheRowsAndAnEmptyLine) {
    EXPECT_EQ(grid->dataRows(), 2);
    EXPECT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->columnCount(), 3);
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), "档距(m)");
    EXPECT_EQ(grid->cellText(1, 1), "250");
    EXPECT_EQ(grid->cellText(2, 0), "");
}

TEST_F(DataGridTest, UserEditsGoIntoTheTableAndSayTheyChanged) {
    QSignalSpy changed(grid, &DataGrid::changed);
    typeInto(0, 1, "320");
    EXPECT_EQ(rows(), (std::vector<std::vector<std::string>>{{"1", "320", "5"}, {"2", "250", "10"}}));
    // A line typed into the empty line becomes a new row, and a new empty line follows.
    typeInto(2, 0, "3");
    EXPECT_EQ(rows().size(), 3u);
    EXPECT_EQ(rows()[2], (std::vector<std::string>{"3", "<null>", "<null>"}));
    EXPECT_EQ(grid->rowCount(), 4);
    EXPECT_EQ(changed.count(), 2);
    // A refresh by the program says nothing.
    grid->refresh();
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(DataGridTest, BeforeInsertCanRefuseANewRow) {
    int asked = 0;
    grid->beforeInsert = [&](bool& cancel) {
        ++asked;
        cancel = true;
    };
    QSignalSpy changed(grid, &DataGrid::changed);
    typeInto(2, 0, "3");
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(rows().size(), 2u);
    EXPECT_EQ(grid->cellText(2, 0), "");
    // A refused row leaves no trace: nothing stored, the typed 3 gone from the empty line, and no
    // notice.
    EXPECT_EQ(changed.count(), 0);
    // Editing an existing row is no insertion.
    typeInto(1, 2, "12");
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(rows()[1][2], "12");
}

TEST_F(DataGridTest, DeleteRemovesTheSelectedRows) {
    QSignalSpy changed(grid, &DataGrid::changed);
    grid->setFocus();
    grid->setCurrentCell(0, 0);
    // No editor is open, so the key goes to the grid itself; one current cell is enough to remove
    // its whole row.
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(rows(), (std::vector<std::vector<std::string>>{{"2", "250", "10"}}));
    EXPECT_EQ(grid->dataRows(), 1);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(DataGridTest, LeavingTheGridIsReportedOnce) {
    QSignalSpy left(grid, &DataGrid::lostFocus);
    grid->setFocus();
    grid->setCurrentCell(0, 1);
    QTest::keyClicks(grid->viewport(), "4");  // the in-place editor takes the focus: still inside
    QApplication::processEvents();
    EXPECT_EQ(left.count(), 0);
    // The editor loses the focus here as well, which must not add a second notice.
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(left.count(), 1);
}

}  // namespace
}  // namespace kesta::test
