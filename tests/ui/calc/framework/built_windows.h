// Every built calculation window, opened for a new calculation as the user opens it from the
// catalogue (past the common-data view where the entry has one), on a document whose common line
// data lets every window open; and the geometry readers that the checks over all of them share.
#pragma once

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHash>
#include <QRect>
#include <ostream>
#include <string>
#include <vector>

#include "calc/framework/calc_window.h"
#include "common/common_windows.h"
#include "common/sample_line_data.h"
#include "schema/catalogue.h"
#include "session/window_registry.h"
#include "ui/calc/calc_test_fixture.h"

namespace kesta::test {

struct BuiltWindow {
    std::string key;   // catalogue entry, "M2"
    std::string form;  // window, "FormM2"
};

// The catalogue entries served by a registered calculation window, in tree order. The registry
// is left as it was found.
inline std::vector<BuiltWindow> builtWindows() {
    std::vector<std::pair<QString, shell::WindowFactory>> saved;
    for (const auto& e : schema::catalogue())
        if (!e.window.empty()) saved.emplace_back(QString::fromStdString(e.window), shell::findWindow(QString::fromStdString(e.window)));
    calc::registerCalcWindows();
    std::vector<BuiltWindow> out;
    for (const auto& e : schema::catalogue())
        if (e.image == 1 && !e.window.empty() && e.window.rfind("Form", 0) == 0 && e.key.size() >= 2 &&
            ((e.key[0] >= 'C' && e.key[0] <= 'M') || e.key == "N1" || e.key == "N2" || e.key == "N3" || e.key == "N4" || e.key == "N6") && shell::findWindow(QString::fromStdString(e.window)))
            out.push_back({e.key, e.window});
    for (const auto& [name, factory] : saved) shell::registerWindow(name, factory);
    return out;
}

inline void PrintTo(const BuiltWindow& w, std::ostream* os) { *os << w.form; }

inline std::string builtWindowName(const ::testing::TestParamInfo<BuiltWindow>& info) { return info.param.key; }

// Common line data with which every window opens.
inline const StoredRecord& openingCommonData() {
    static const StoredRecord data = [] {
        StoredRecord r;
        for (const auto& [name, value] : common::SampleLineData()) r[name] = value;
        return r;
    }();
    return data;
}

class BuiltWindowTest : public CalcFixture<calc::CalcWindow>, public ::testing::WithParamInterface<BuiltWindow> {
protected:
    BuiltWindowTest()
        : CalcFixture({.form = QString::fromStdString(GetParam().form), .key = QString::fromStdString(GetParam().key),
                       .registerWindows = [] {
                           common::registerCommonWindows();
                           common::registerSpanAndToolWindows();
                           calc::registerCalcWindows();
                       },
                       .quietRecordBook = true}) {}

    // The window of the entry, opened for a new calculation and shown at its design size.
    calc::CalcWindow* open() {
        setCommonData(openingCommonData());
        window->show();
        openNew();
        calc::CalcWindow* w = pastCommonData();
        if (w) {
            w->showNormal();
            flush();
        }
        return w;
    }
};

// Whether the widget is a part of a list, grid, drop-down list or spin box, which the widget
// itself lays out.
inline bool insideComposite(QWidget* c, QWidget* window) {
    for (QWidget* p = c->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<QAbstractScrollArea*>(p) || qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p))
            return true;
    return false;
}

// Whether a hidden container above the widget lays its contents out (it does so once shown).
inline bool inHiddenLayout(QWidget* c, QWidget* window) {
    for (QWidget* p = c->parentWidget(); p && p != window; p = p->parentWidget())
        if (p->isHidden() && p->layout()) return true;
    return false;
}

// Every control of the window with its geometry.
inline QHash<QWidget*, QRect> controlGeometries(QWidget* w) {
    QHash<QWidget*, QRect> out;
    for (QWidget* c : w->findChildren<QWidget*>())
        if (c->window() == w && !insideComposite(c, w)) out.insert(c, c->geometry());
    return out;
}

// A control named for a message: its class and objectName (or its text's start).
inline std::string described(const QWidget* c) {
    QString name = c->objectName();
    if (name.isEmpty())
        if (auto* l = qobject_cast<const QLabel*>(c)) name = "\"" + l->text().left(12) + "\"";
    return std::string(c->metaObject()->className()) + " " + name.toStdString();
}

}  // namespace kesta::test
