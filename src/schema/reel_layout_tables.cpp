// The reel layout's record table and its work table. The save writes the record head and the
// separator first, then the inputs, the conductor left over and the ticked reel order; the
// columns follow that writer order. Every value is stored as the text shown.
#include <string>

#include "schema/stringing_tables.h"
#include "schema/tables.h"

namespace kesta::schema {

using db::FieldDef;
using db::FieldType;

namespace {

FieldDef text(const std::string& name, int size = 50) { return FieldDef{name, FieldType::Text, size, true}; }

// The joints of one span: one "后…m 前…m " of about twenty characters per reel boundary, and
// up to ten reels and the front conductor meet in one span at most.
constexpr int JointsSize = 255;

}  // namespace

db::TableDef reelLayoutTable() {
    std::vector<FieldDef> f = {text("张紧对象"), text("线盘个数"), text("是否考虑前紧线段"), text("交界档")};
    for (int i = 1; i <= 10; ++i) {
        f.push_back(text("盘号" + std::to_string(i)));
        f.push_back(text("盘" + std::to_string(i) + "线长度(m)"));
    }
    for (const char* name :
         {"交界档档距(m)", "交界档高差(m)", "前段余线长度 B1(m)", "前段牵张机与相邻塔水平距 l-1(m)",
          "前段牵张机与相邻塔滑车高差 h-1(m)", "前段紧线张力(N/根)", "张力机与相邻塔水平距 lo(m)",
          "张力机与相邻塔滑车高差 ho(m)", "放线张力(N/根)", "牵引机与相邻塔水平距 ln+1(m)",
          "牵引机与相邻塔滑车高差 hn+1(m)", "本段紧线张力(N/根)", "多牵引长度 L多(m)", "张力机预留线长 C(m)",
          "每盘线线头切除长 L切(m)", "本段余线长度(m)"})
        f.push_back(text(name));
    for (int k = 1; k <= 10; ++k) f.push_back(text("进张力机第" + std::to_string(k) + "盘盘号"));
    f.push_back(text("线盘余线长(m)"));
    f.push_back(text("交界档接头位置", JointsSize));
    return calculationTable("J3配线计算", {}, std::move(f));
}

// One row per tower in line order; "接头位置" holds the joints of the row's span as saved.
db::TableDef reelSpanWorkTable() {
    db::TableDef t;
    t.name = "线盘档距";
    t.fields = {text("杆号"), text("档距(m)"), text("悬挂点高差(m)"), text("接头位置", JointsSize)};
    return t;
}

}  // namespace kesta::schema
