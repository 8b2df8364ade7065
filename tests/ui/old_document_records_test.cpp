// The records of an old document after its conversion, as the user meets them: opened through
// the main window (the open dialog, Yes to the question), the record book lists the records of
// both calculation types with their values, shows the sag record's span table and the diagrams,
// prints them, and each record reopened for a recalculation gives again the results it holds.
#include <QImage>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <set>

#include "calc/i/a_frame_five_sling_window.h"
#include "calc/i/i_windows_a_frame.h"
#include "calc/k/inclined_sag_window.h"
#include "calc/k/k_windows_inclined.h"
#include "common/common_windows.h"
#include "platform/ui/data_grid.h"
#include "ui/calc/calc_test_fixture.h"
#include "ui/old_document_open.h"

namespace kesta::test {
namespace {

using calc::i::AFrameFiveSlingWindow;
using calc::k::InclinedSagWindow;

// A row of an old table as stored rows read back (every value as text, nullopt for Null).
StoredRow storedRowOf(const std::vector<db::Value>& row) {
    StoredRow out;
    for (const db::Value& v : row) out.push_back(v.isNull() ? std::nullopt : std::optional<std::string>(v.toText()));
    return out;
}

// The record of an old table as the record book lists it: every field but the sequence
// number and the diagram that is not Null, name and text.
std::map<QString, QString> listedFields(const jet3::Table& t, std::size_t row) {
    std::map<QString, QString> out;
    for (std::size_t c = 1; c < t.columns.size(); ++c) {
        const db::Value& v = t.rows.at(row).at(c);
        if (v.isNull() || t.columns[c].name == "tu") continue;
        out[QString::fromStdString(t.columns[c].name)] = QString::fromStdString(v.toText());
    }
    return out;
}

// The record of an old table as the program stores it, every field as text; the fields in
// skip are left out.
StoredRecord storedRecordOf(const jet3::Table& t, std::size_t row, const std::set<std::string>& skip) {
    StoredRecord out;
    for (std::size_t c = 0; c < t.columns.size(); ++c) {
        if (skip.count(t.columns[c].name)) continue;
        const db::Value& v = t.rows.at(row).at(c);
        out[t.columns[c].name] = v.isNull() ? std::nullopt : std::optional<std::string>(v.toText());
    }
    return out;
}
StoredRecord without(StoredRecord r, const std::set<std::string>& skip) {
    for (const std::string& s : skip) r.erase(s);
    return r;
}

template <class W>
class ConvertedRecordsTest : public CalcFixture<W> {
protected:
    using CalcFixture<W>::CalcFixture;

    // The old document, converted and opened through the main window.
    void SetUp() override {
        CalcFixture<W>::SetUp();
        if (this->HasFatalFailure()) return;
        const QString old = writeOldDocumentAt(this->dir.filePath("旧 线路/线路 工程.qzd"));
        openThroughDialog(*this->window, *this->dialogs, old);
        ASSERT_EQ(this->state->CurrentDocumentPath, convertedPathOf(old));
        this->dialogs->messages.clear();
    }
    const std::vector<jet3::Table> tables = oldDocumentTables();
    const jet3::Table& old(const std::string& name) { return *findTable(tables, name); }
};

class ConvertedInclinedSagTest : public ConvertedRecordsTest<InclinedSagWindow> {
protected:
    ConvertedInclinedSagTest()
        : ConvertedRecordsTest({.form = "FormK9", .key = "K9", .table = "K9倾斜档", .registerWindows = [] {
                                    common::registerCommonWindows();
                                    calc::k::registerInclinedSagWindow();
                                }, .throughCommonData = true, .activate = true, .quietRecordBook = true}) {}
};

TEST_F(ConvertedInclinedSagTest, TheRecordAndItsSpanTableShowPrintAndRecalculateToTheSameResults) {
    const jet3::Table& sag = old("K9倾斜档");
    const jet3::Table& spans = old("附属K9连倾档距1");
    const QString id = QString::fromStdString(sag.rows[0][1].toText());
    ASSERT_EQ(id, "十二至十八号耐张段中导线观测");

    records::RecordBookWindow* b = openBook();
    ASSERT_TRUE(b);
    ASSERT_EQ(b->list1()->model()->rowCount(), 1);
    EXPECT_EQ(b->list1()->model()->index(0, 0).data().toString(), id);
    select(b, id);
    EXPECT_EQ(shownFields(b), listedFields(sag, 0));
    // The span table: in the grid and in the work table, as the old file holds it.
    ASSERT_TRUE(b->picGrid()->isVisibleTo(b));
    ASSERT_EQ(b->grid()->rowCount(), 11);
    ASSERT_EQ(b->grid()->columnCount(), 14);
    EXPECT_EQ(b->grid()->horizontalHeaderItem(4)->text(), "移印长度1(m)");
    EXPECT_EQ(b->grid()->item(3, 0)->text(), "13");
    EXPECT_EQ(b->grid()->item(3, 4)->text(), "0.001");
    std::vector<StoredRow> spanRows;
    for (const auto& row : spans.rows) spanRows.push_back(storedRowOf(row));
    EXPECT_EQ(tableRows("连倾档距"), spanRows);
    grab(b, "FormA_converted_K9");
    // Printed: the record's report and its span table.
    const BookPrints prints = pressPrintButtons(b, {"print1", "print3"});
    ASSERT_EQ(prints.reports.size(), 2u);
    EXPECT_EQ(prints.reports[0].first, "ReportK9");
    EXPECT_NE(prints.reports[0].second.find(id.toStdString()), std::string::npos);
    EXPECT_NE(prints.reports[0].second.find("|异长法|"), std::string::npos);
    EXPECT_EQ(prints.reports[1].first, "Report连倾档距");
    for (const char* cell : {"|13|", "|0.001|", "|16|", "|0.005|"})
        EXPECT_NE(prints.reports[1].second.find(cell), std::string::npos) << cell;
    dialogs->messages.clear();  // the report's hint to print from its preview

    // Reopened for a recalculation: the steps run again on what the record holds and give its
    // results; saved, the record and its span table are as they were (but the date).
    b->Toolbar_ButtonClick("edit");
    InclinedSagWindow* w = activated(shown());
    ASSERT_TRUE(w);
    EXPECT_EQ(w->identifierBox()->text(), id);
    EXPECT_EQ(w->grid()->dataRows(), 11);
    EXPECT_EQ(text(w, "Combo方法"), "异长法");
    w->Cmd_计算1_Click();
    EXPECT_EQ(text(w, "Text_代表档距"), "301.336");
    w->Cmd下一步_Click();
    ASSERT_TRUE(w->page2()->isVisible());
    w->Cmd计算_Click();
    flush();
    ASSERT_TRUE(saving(w)) << (dialogs->messages.empty() ? "" : dialogs->messages[0].text.toStdString());
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(recordCount(), 1);
    const std::set<std::string> date = {"计算日期"};
    EXPECT_EQ(without(record(id.toStdString()), date), storedRecordOf(sag, 0, date));
    EXPECT_EQ(tableRows("附属K9连倾档距1"), spanRows);
}

class ConvertedFiveSlingTest : public ConvertedRecordsTest<AFrameFiveSlingWindow> {
protected:
    ConvertedFiveSlingTest()
        : ConvertedRecordsTest({.form = "FormI13", .key = "I13", .table = "I13五点吊",
                                .registerWindows = calc::i::registerAFrameFiveSlingWindow, .activate = true}) {}
};

TEST_F(ConvertedFiveSlingTest, BothRecordsShowWithTheirDiagramsAndRecalculateToTheSameResults) {
    const jet3::Table& lifts = old("I13五点吊");
    struct Case {
        QString id;
        QSize diagram;
    };
    const Case cases[] = {{"五点吊-1", QSize(240, 120)}, {"五点吊-2", QSize(160, 64)}};
    for (std::size_t r = 0; r < std::size(cases); ++r) {
        const Case& c = cases[r];
        SCOPED_TRACE(c.id.toStdString());
        records::RecordBookWindow* b = openBook();
        ASSERT_TRUE(b);
        ASSERT_EQ(b->list1()->model()->rowCount(), 2);
        EXPECT_EQ(b->list1()->model()->index(static_cast<int>(r), 0).data().toString(), c.id);
        select(b, c.id);
        EXPECT_EQ(shownFields(b), listedFields(lifts, r));
        // The bitmap from the old file, shown as it is.
        ASSERT_TRUE(b->pic());
        EXPECT_EQ(b->pic()->pixmap().size(), c.diagram);
        const db::Bytes bitmap = lifts.rows[r].back().toBytes();
        EXPECT_EQ(b->pic()->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
                  QImage::fromData(bitmap.data(), static_cast<int>(bitmap.size())).convertToFormat(QImage::Format_RGB32));
        grab(b, "FormA_converted_I13_" + QString::number(r + 1));
        EXPECT_EQ(pressPrintButtons(b, {"print3"}).sheets, 1u);

        // Recalculated: the same results; saved, the record is as it was but the date and the
        // diagram, which is drawn anew.
        b->Toolbar_ButtonClick("edit");
        AFrameFiveSlingWindow* w = shown();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->identifierBox()->text(), c.id);
        calculate(w);
        ASSERT_TRUE(saving(w)) << (dialogs->messages.empty() ? "" : dialogs->messages[0].text.toStdString());
        QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
        flush();
        EXPECT_TRUE(dialogs->messages.empty());
        const std::set<std::string> drawn = {"计算日期", "tu"};
        EXPECT_EQ(without(record(c.id.toStdString()), drawn), storedRecordOf(lifts, r, drawn));
        EXPECT_EQ(recordCount(), 2);
        window->show();
    }
}

}  // namespace
}  // namespace kesta::test
