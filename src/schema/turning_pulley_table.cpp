// The record table of the turning-pulley layout: every value stored as the text shown (the
// angles in degrees, minutes and seconds).
#include "schema/contact_pulley_tables.h"
#include "schema/tables.h"

namespace kesta::schema {

db::TableDef turningPulleyTable() {
    return calculationTable("J8转向滑车", {},
                            shownTexts({"进出牵引绳转向角 α(度)", "转向滑车个数 n(只)", "牵引绳张力 T(kN)",
                                        "单个滑车承受的拉力 P(kN)", "各滑车之间的夹角 β", "首末滑车与x轴夹角 γ"}));
}

}  // namespace kesta::schema
