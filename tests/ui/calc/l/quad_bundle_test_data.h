// What the tests of the two quad-bundle windows share: the common line data, the phase columns
// of the examples and the reading of the result list.
#pragma once

#include <QStringList>
#include <QTreeWidget>
#include <vector>

#include "calc/l/quad_bundle_window.h"
#include "ui/calc/calc_test_fixture.h"

namespace kesta::test::quad_bundle {

// The conductor of 16.53 N/m and 494.73 mm² (or another section); a ground wire of 2.8498 N/m
// and 37.17 mm².
inline StoredRecord CommonData(const char* conductorArea = "494.73") {
    return {{"地线型号", "GJ-35"},      {"地线每米自重(N)", "2.8498"}, {"地线截面积(mm2)", "37.17"},
            {"导线型号", "样线"},       {"导线每米自重(N)", "16.53"},  {"导线截面积(mm2)", conductorArea},
            {"导线弹性模量(MPa)", "60000"}};
}

// A phase column of rows 1 .. 15: the choice, h, Gj and the bundle of the examples (Δh 0.5 0.6
// 0.95 0.9, X 0.3 0.4 0.45 0.35, λ 6.1 6.2 6.3 6.4), with the AC values 0.2 0.25 0.3 0.35 of
// rows 16 .. 19 where asked.
inline QStringList Column(const QString& choice, const QString& h, const QString& gj, bool ac = false) {
    QStringList c{choice, h, gj, "0.5", "0.6", "0.95", "0.9", "0.3", "0.4", "0.45", "0.35", "6.1", "6.2", "6.3", "6.4"};
    if (ac) c << "0.2" << "0.25" << "0.3" << "0.35";
    return c;
}

inline void FillColumn(calc::l::QuadBundleWindow* w, int col, const QStringList& texts) {
    for (int r = 1; r <= texts.size(); ++r) w->grid()->setText(r, col, texts[r - 1]);
}

// The result list, row by row.
inline std::vector<QStringList> ListRows(calc::l::QuadBundleWindow* w) {
    std::vector<QStringList> rows;
    QTreeWidget* list = w->resultList();
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QStringList row;
        for (int c = 0; c < list->columnCount(); ++c) row << list->topLevelItem(i)->text(c);
        rows.push_back(row);
    }
    return rows;
}

}  // namespace kesta::test::quad_bundle
