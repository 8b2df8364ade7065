// The steps the tests of the lift-table windows share: choosing in a list, typing a box, putting
// lift rows into the lift grid, "计算 >>", the page on view, and reading a row of either grid.
#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <vector>

#include "calc/framework/calc_window.h"
#include "platform/ui/flex_grid.h"
#include "ui/calc/calc_test_fixture.h"

namespace kesta::test {

template <class W>
class LiftTableFixture : public CalcFixture<W> {
protected:
    using Base = CalcFixture<W>;
    using Base::Base;

    static void pick(calc::ChoiceList* list, const QString& item) { ASSERT_TRUE(list->choose(item)) << item.toStdString(); }
    static void typeBox(QLineEdit* box, const QString& value) {
        box->clear();
        Base::type(box, value);
        Base::leave(box);
    }
    // Each row's texts into the lift grid, row 1 on, from column 1.
    static void putLiftRows(W* w, const std::vector<std::vector<QString>>& rows) {
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows[r].size(); ++c)
                w->liftGrid()->setText(static_cast<int>(r) + 1, static_cast<int>(c) + 1, rows[r][c]);
    }
    // "计算 >>", with the messages of earlier steps forgotten.
    void next(W* w) {
        this->dialogs->messages.clear();
        QTest::mouseClick(w->nextButton(), Qt::LeftButton);
        Base::flush();
    }
    // Page 1 (the inputs, with "计算 >>") or page 2 (the results, with "<< 上一步") alone on view.
    static bool onPage(W* w, int page) {
        const bool one = w->inputPage()->isVisible(), two = w->resultPage()->isVisible();
        const bool n = w->nextButton()->isVisible(), b = w->backButton()->isVisible();
        return page == 1 ? one && !two && n && !b : !one && two && !n && b;
    }
    // Every cell of a row of the result grid or of the lift grid, the fixed column first.
    static QStringList resultRow(W* w, int r) { return rowOf(w->resultGrid(), r); }
    static QStringList liftRow(W* w, int r) { return rowOf(w->liftGrid(), r); }
    static QString focusName() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : ""; }

private:
    static QStringList rowOf(ui::FlexGrid* grid, int r) {
        QStringList out;
        for (int c = 0; c < grid->cols(); ++c) out << grid->text(r, c);
        return out;
    }
};

}  // namespace kesta::test
