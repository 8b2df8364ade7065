// What the tests of the two pilot-rope windows share: the fixture of their window with a click
// on an option button's indicator (a click beside a short caption hits nothing) and the texts of
// the result boxes.
#pragma once

#include <QRadioButton>
#include <QStringList>
#include <QTest>
#include <vector>

#include "ui/calc/calc_test_fixture.h"

namespace kesta::test {

template <class W>
class PilotRopeFixture : public CalcFixture<W> {
protected:
    PilotRopeFixture(CalcFixtureSpec spec, std::vector<const char*> resultNames)
        : CalcFixture<W>(std::move(spec)), resultNames_(std::move(resultNames)) {}

    static void click(QWidget* w, const QString& name) {
        auto* b = CalcFixture<W>::template child<QRadioButton>(w, name);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
    }
    // The result boxes' texts, in the order of the names.
    QStringList results(QWidget* w) const {
        QStringList out;
        for (const char* name : resultNames_) out << CalcFixture<W>::text(w, name);
        return out;
    }

private:
    std::vector<const char*> resultNames_;
};

}  // namespace kesta::test
