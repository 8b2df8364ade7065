// What the tests of the earthwork windows (the pit, the hillside base plane, the cliff cut) share:
// typing into their boxes, the colour of a sketch label, and a calculation that is refused with
// one message and leaves no result.
#pragma once

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <utility>
#include <vector>

#include "ui/calc/calc_test_fixture.h"

namespace kesta::test {

using Values = std::vector<std::pair<const char*, const char*>>;

template <class W>
class EarthworkWindowTest : public CalcFixture<W> {
protected:
    using CalcFixture<W>::CalcFixture;
    using Base = CalcFixture<W>;

    // Types each value into its box as the user does and leaves the box.
    static QColor colour(QWidget* w, const QString& label) {
        return Base::template child<QLabel>(w, label)->palette().color(QPalette::WindowText);
    }
    // "进行计算" shows exactly this message and nothing else happens: no result, saving off.
    void expectRefused(W* w, const QString& text, const QString& title, ui::Icon icon) {
        this->dialogs->messages.clear();
        Base::calculate(w);
        QApplication::processEvents();
        ASSERT_EQ(this->dialogs->messages.size(), 1u);
        EXPECT_EQ(this->dialogs->messages[0].text, text);
        EXPECT_EQ(this->dialogs->messages[0].title, title);
        EXPECT_EQ(this->dialogs->messages[0].icon, icon);
        EXPECT_EQ(Base::text(w, "Text_v"), "");
        EXPECT_EQ(Base::text(w, "Text_w"), "");
        EXPECT_TRUE(Base::savingOff(w));
    }
};

}  // namespace kesta::test
