// "I13五点吊": the single-pole erection with an A-frame gin pole and five fixed-length slings.
// Every field follows the record head and the separator in the order the window's save writes
// it: the pole, the segment lengths, loads and load positions, the A-frame, the forces, the
// largest moment of every segment and the shear there, and the moment diagram "tu" (image
// bytes). Every value but "tu" is the text shown.
#include "schema/erection_tables.h"
#include "schema/tables.h"

namespace kesta::schema {

db::TableDef aFrameFiveSlingTable() {
    std::vector<db::FieldDef> f;
    f.push_back(shownText("杆塔轴向均布自重(kN/m)"));
    f.push_back(shownText("杆塔总长(m)"));
    for (int k = 2; k <= 6; ++k) f.push_back(shownText("l" + std::to_string(k) + "(m)"));
    for (int k = 2; k <= 6; ++k) f.push_back(shownText("G" + std::to_string(k) + "(kN)"));
    for (int k = 2; k <= 5; ++k) f.push_back(shownText("a" + std::to_string(k) + "(m)"));
    for (const char* n : {"抱杆与地面夹角 α(度)", "单根抱杆长度 e(m)", "抱杆根开 d(m)", "牵引地锚至抱杆支点距离 b(m)",
                          "牵引绳拉力 P(kN)", "抱杆轴向压力 N(kN)", "塔底水平制动力 T制(kN)"})
        f.push_back(shownText(n));
    for (int k = 1; k <= 5; ++k) f.push_back(shownText("吊绳拉力 T" + std::to_string(k) + "(kN)"));
    const char* segments[] = {"C-5", "5-4", "4-3", "3-2", "2-1", "1-A"};
    for (const char* s : segments) f.push_back(shownText(std::string(s) + "段最大弯矩(kNm)"));
    for (const char* s : segments) f.push_back(shownText(std::string(s) + "段最大弯矩对应点剪力(kN)"));
    f.push_back(db::FieldDef{"tu", db::FieldType::LongBinary, 0, true});
    return calculationTable("I13五点吊", {}, std::move(f));
}

}  // namespace kesta::schema
