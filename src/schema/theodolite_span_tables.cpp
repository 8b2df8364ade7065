// The save writes the record head and the separator first, then the inputs and results, so
// every field comes after the separator. Every value is stored as the text shown.
#include "schema/theodolite_span_tables.h"

#include "schema/tables.h"

namespace kesta::schema {

db::TableDef theodoliteSpanTable() {
    return calculationTable("D6测档距高差", {},
                            shownTexts({"观测端杆塔号", "被观测端杆塔号", "观测上端倾角α", "观测下端倾角β",
                                        "观测目标长度 h(m)", "经纬仪高度 i(m)", "观测档档距 L(m)",
                                        "观测档高差 Δ(m)"}));
}

}  // namespace kesta::schema
