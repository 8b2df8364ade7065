// The spacer-cart safety record: the record head and the separator, then the inputs and the
// results as the texts shown, then the span table as numbers (Null past each side's count), in
// the order the save writes them.
#include "schema/spacer_cart_table.h"

#include <string>

#include "schema/tables.h"

namespace kesta::schema {

db::TableDef spacerCartTable() {
    using db::FieldDef;
    using db::FieldType;
    std::vector<FieldDef> f = shownTexts({
        "承担飞车架空线", "承担飞车架空线根数", "架空线破坏张力 Hp(N/根)", "无飞车时水平张力 Ho(N/根)", "飞车重(N)",
        "操作员重(N)", "携带金具重(N)", "携带工具重(N)", "每相悬垂绝缘子串长度(m)", "每相悬垂绝缘子串自重(N)",
        "飞车档悬挂点高低", "被跨越线路电压", "左端悬挂点高度 L(m)", "被跨越线路高度 N(m)", "飞车高度 b(m)",
        "跨越处距左端悬挂点水平距离 a(m)", "飞车底与被跨越线路间距 y(m)", "飞车作业时架空线水平张力(N/根)",
        "飞车最小升降角 λmin", "飞车最大升降角 λmax", "飞车档以左档数", "飞车档以右档数",
    });
    auto number = [&](const std::string& name) {
        f.push_back(FieldDef{name, FieldType::Double, db::fixedSizeOf(FieldType::Double), true});
    };
    auto family = [&](const std::string& side) {
        for (int k = 1; k <= 4; ++k) {
            number("飞车档以" + side + "第" + std::to_string(k) + "档档距(m)");
            number("飞车档以" + side + "第" + std::to_string(k) + "档高差(m)");
        }
    };
    family("左");
    number("飞车档档距(m)");
    number("飞车档高差(m)");
    family("右");
    return calculationTable("N3飞车", {}, std::move(f));
}

}  // namespace kesta::schema
