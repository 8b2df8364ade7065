// What the tests of the ground-anchor windows share: clicking an option, typing boxes one after
// the other as the user does, and a calculation refused with one message.
#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "records/report_definitions.h"
#include "ui/calc/calc_test_fixture.h"

namespace kesta::test {

using Values = std::vector<std::pair<const char*, const char*>>;

template <class W>
class AnchorWindowFixture : public CalcFixture<W> {
protected:
    using Base = CalcFixture<W>;
    using Base::Base;

    // Clicks the option button of this object name ("Option_土质(2)").
    static void click(QWidget* w, const QString& option) {
        QTest::mouseClick(w->findChild<QRadioButton*>(option), Qt::LeftButton);
    }
    // Empties each box, types its value and leaves it, in this order.
    // Saves under this identifier with "查看以前记录": the window closes and the record book
    // shows (it is closed again).
    void saveToRecordBook(W* w, const QString& id) {
        w->identifierBox()->setText(id);
        QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
        Base::flush();
        EXPECT_FALSE(this->shown());
        records::RecordBookWindow* b = this->book();
        ASSERT_TRUE(b);
        b->close();
        Base::flush();
    }
    // The record book's list report of the table: bound to declared fields, printed by the book's
    // first print button, holding each of these texts.
    void expectListReport(records::RecordBookWindow* b, const std::string& report, std::initializer_list<const char*> texts) {
        EXPECT_TRUE(records::missingBoundFields(*records::findReport(report)).empty());
        const auto prints = this->pressPrintButtons(b, {"print1"});
        ASSERT_EQ(prints.reports.size(), 1u);
        EXPECT_EQ(prints.reports[0].first, report);
        const std::string all = "|" + prints.reports[0].second;
        for (const char* t : texts) EXPECT_NE(all.find(std::string("|") + t + "|"), std::string::npos) << t;
    }
    // Calculates and expects exactly this message without an icon, the focus on focus, no
    // result in resultBox and saving disabled.
    void expectRefused(W* w, const char* message, const char* title, QWidget* focus, const char* resultBox) {
        this->dialogs->messages.clear();
        Base::calculate(w);
        ASSERT_EQ(this->dialogs->messages.size(), 1u);
        EXPECT_EQ(this->dialogs->messages[0].text, message);
        EXPECT_EQ(this->dialogs->messages[0].title, title);
        EXPECT_EQ(this->dialogs->messages[0].icon, ui::Icon::None);
        EXPECT_EQ(QApplication::focusWidget(), focus);
        EXPECT_EQ(Base::text(w, resultBox), "");
        EXPECT_TRUE(Base::savingOff(w));
        this->dialogs->messages.clear();
    }
};

}  // namespace kesta::test
