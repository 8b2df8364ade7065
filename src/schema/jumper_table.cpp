// The jumper-length record: the record head and the separator, then every input and result as
// the text shown, in the order the save writes them (the options, the boxes, the span cells, the
// tension-string lengths of every bundle, the side rows' height differences and tensions, and the
// lengths of every bundle).
#include "schema/jumper_table.h"

#include "schema/tables.h"

namespace kesta::schema {

std::vector<jumper::LengthColumn> jumper::LengthColumns(int bundle) {
    switch (bundle) {
    case 1: return {{0, ""}};
    case 2: return {{0, "外"}, {2, "内"}};
    case 3: return {{1, "上"}, {3, "下"}};
    case 4: return {{0, "外下"}, {1, "外上"}, {2, "内上"}, {3, "内下"}};
    default: return {};
    }
}

std::string jumper::LengthField(const char* column, const char* side) { return std::string(column) + side + "跳线长(m)"; }

std::vector<const char*> jumper::StringInfixes(int bundle) {
    switch (bundle) {
    case 1: return {""};
    case 2: return {"内", "外"};
    case 3: return {"上", "下"};
    case 4: return {"外下", "外上", "内上", "内下"};
    default: return {};
    }
}

std::string jumper::StringField(const char* infix, const std::string& side) { return std::string("λ") + infix + side + "(m)"; }

const std::vector<std::string>& jumper::AllResultFields() {
    static const std::vector<std::string> fields = [] {
        std::vector<std::string> f;
        for (int bundle : {1, 2, 3, 4}) {
            const std::vector<LengthColumn> columns = LengthColumns(bundle);
            for (const char* side : {"左", "右", "总"})
                for (const LengthColumn& c : columns) f.push_back(LengthField(c.name, side));
        }
        return f;
    }();
    return fields;
}

const std::vector<std::string>& jumper::AllStringAndSpanFields() {
    static const std::vector<std::string> fields = [] {
        std::vector<std::string> f = {"l左(m)", "l右(m)", "F左(m)", "F右(m)"};
        for (int bundle : {1, 2, 3, 4})
            for (const char* side : {"左", "右"})
                for (const char* infix : StringInfixes(bundle)) f.push_back(StringField(infix, side));
        return f;
    }();
    return fields;
}

db::TableDef jumperTable() {
    namespace j = jumper;
    std::vector<std::string> names = {
        "分裂子导线根数", "是否分两段跳线", "双分裂子导线相对位置", "耐张串数", "导线每米重 w(N/m)",
        "每根导线分担的耐张串重 g(kN/m)", "本塔悬挂点相对于左侧杆塔高低", "本塔悬挂点相对于右侧杆塔高低",
        "线路转角 β(度)", "横担两侧挂点间距 S(m)", "子导线间距 z(m)", "跳线串位置 X(m)", "内外挂点间距 Y(m)",
        "跳线绝缘子串长 M(m)", "跳线绝缘子串倾斜角 φ(度)", "设计跳线弛度(m)",
    };
    const std::vector<std::string>& cells = j::AllStringAndSpanFields();
    names.insert(names.end(), cells.begin(), cells.end());
    names.insert(names.end(), {"h左(m)", "H左(kN)", "h右(m)", "H右(kN)"});
    const std::vector<std::string>& results = j::AllResultFields();
    names.insert(names.end(), results.begin(), results.end());
    return calculationTable("N4跳线长", {}, shownTexts(names));
}

}  // namespace kesta::schema
