// The steps the tests of the erection wizards share: a stored record by its identifier, a
// control shown or not, choosing in a list or an option, typing the segment grid through its
// cell editor, the page buttons, a result label and the page on view.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <map>
#include <string>
#include <vector>

#include "calc/framework/calc_window.h"
#include "platform/db/database.h"
#include "platform/ui/flex_grid.h"
#include "ui/calc/calc_test_fixture.h"
#include "ui/calc/heading_room.h"

namespace kesta::test {

template <class W>
class ErectionWizardFixture : public CalcFixture<W> {
protected:
    using Base = CalcFixture<W>;
    using Base::Base;
    using Fields = std::map<std::string, std::string>;
    static constexpr const char* Null = "<null>";

    // Every field of the record of this identifier as text ("<null>", "<bytes>" for "tu").
    Fields stored(const std::string& id, long long* seq = nullptr, db::Bytes* tu = nullptr) {
        Fields out;
        auto rs = this->db().openRecordset(this->spec.table);
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            if (rs->value("编号").toText() != id) continue;
            if (seq) *seq = rs->value("序号").toInt();
            for (int i = 0; i < rs->fieldCount(); ++i) {
                const db::Value v = rs->value(i);
                const std::string name = rs->definition().fields[static_cast<std::size_t>(i)].name;
                out[name] = v.isNull() ? Null : name == "tu" ? "<bytes>" : v.toText();
                if (name == "tu" && tu && !v.isNull()) *tu = v.toBytes();
            }
        }
        return out;
    }
    static bool on(QWidget* w, const QString& name) {
        QWidget* c = Base::child(w, name);
        EXPECT_TRUE(c) << name.toStdString();
        return c && !c->isHidden();
    }
    static void choose(QWidget* w, const QString& list, const QString& item) {
        auto* c = Base::template child<calc::ChoiceList>(w, list);
        ASSERT_TRUE(c) << list.toStdString();
        ASSERT_TRUE(c->choose(item)) << item.toStdString();
    }
    static void click(QWidget* w, const QString& option) {
        auto* b = Base::template child<QAbstractButton>(w, option);
        ASSERT_TRUE(b) << option.toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Types the segment cells through the floating editor, cell by cell, then leaves the grid
    // for the reinforcing beam's weight.
    static void typeCells(W* w, const std::vector<std::vector<QString>>& rows) {
        ui::FlexGrid* grid = w->segmentGrid();
        for (int r = 0; r < static_cast<int>(rows.size()); ++r)
            for (int c = 0; c < static_cast<int>(rows[static_cast<std::size_t>(r)].size()); ++c) {
                grid->setCurrentCell(r + 1, c + 1);
                grid->setFocus();
                QApplication::processEvents();
                auto* editor = Base::template child<ui::GridCellEditor>(w, "Text表");
                editor->selectAll();
                QTest::keyClick(editor, Qt::Key_Delete);
                QTest::keyClicks(editor, rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
            }
        Base::child(w, "Text_P塔补")->setFocus();
        QApplication::processEvents();
    }
    static void next(W* w) { QTest::mouseClick(w->nextButton(), Qt::LeftButton); }
    static void back(W* w) { QTest::mouseClick(w->backButton(), Qt::LeftButton); }
    static QString label(QWidget* w, const QString& name) {
        auto* l = Base::template child<QLabel>(w, name);
        return l ? l->text() : "<missing " + name + ">";
    }
    // Types into the efficiency list "Combo_μ" over its text; the focus stays on it.
    static void typeEfficiency(W* w, const QString& value) {
        auto* mu = Base::template child<QComboBox>(w, "Combo_μ");
        mu->setFocus();
        mu->lineEdit()->selectAll();
        QTest::keyClicks(mu->lineEdit(), value);
    }
    // A finished calculation as the window shows it: every label of the result, the lifting
    // list with as many rows and the first `columns` cells of its first row, its columns as
    // declared with every heading readable within the list, the diagram with as many lines.
    template <class Result>
    static void expectShownResults(W* w, const Result& r, int columns) {
        for (const auto& [name, value] : r.labels)
            EXPECT_EQ(label(w, QString::fromStdString(name)).toStdString(), value) << name;
        ASSERT_EQ(w->list1()->topLevelItemCount(), static_cast<int>(r.rows.size()));
        std::vector<int> declared;
        for (const auto& c : r.columns) declared.push_back(c.widthTwips);
        QApplication::processEvents();
        expectDeclaredColumns(w->list1(), declared);
        for (int c = 0; c < columns; ++c)
            EXPECT_EQ(w->list1()->topLevelItem(0)->text(c).toStdString(), r.rows[0][static_cast<std::size_t>(c)]);
        EXPECT_EQ(w->diagram()->lines().size(), r.diagram.size());
    }
    static QString page(W* w) {
        QString visible;
        for (QWidget* p : {w->firstPage(), w->towerPage(), w->polePage(), w->resultPage()})
            if (!p->isHidden()) visible += (visible.isEmpty() ? "" : "+") + p->objectName();
        return visible;
    }
};

}  // namespace kesta::test
