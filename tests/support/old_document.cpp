/*
 * Builds the tables of a sample old document in memory, has the Jet writer lay them out as a file,
 * and offers edits that each spoil such a file's bytes in one way. Records are kept as field names
 * with stored texts; they are turned into typed rows by the schema's declarations and then
 * written. The writer's answer, the page numbers of the tables, is what the edits need to find
 * their bytes, so a file must be written before it can be damaged. The edits work out column and
 * table numbers from the sample tables, so they fit only files whose tables have the same columns
 * in the same order.
 */
#include "support/old_document.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <stdexcept>
#include <utility>

#include "schema/tables.h"
#include "support/fixtures.h"
#include "test_paths.h"

namespace kesta::test {

namespace {

using db::Value;
using jet3::Type;

// Field name and stored text; nullptr for Null.
using Fields = std::vector<std::pair<std::string, const char*>>;

// The schema's type decides the type in the file; one without a counterpart here throws, so a
// declaration that the writer could not serve is noticed at once. A Text column gets twice its
// declared size in bytes, because a character can take two bytes in code page 936, but no more
// than the 255 that the format allows: a size of 50 gives 100, a size of 200 gives 255.
jet3::Column columnOf(const db::FieldDef& f) {
    switch (f.type) {
    case db::FieldType::Long: return {f.name, Type::Long, 4};
    case db::FieldType::Double: return {f.name, Type::Double, 8};
    case db::FieldType::Text: return {f.name, Type::Text, std::min(255, 2 * f.size)};
    case db::FieldType::LongBinary: return {f.name, Type::LongBinary, 0};
    default: throw std::runtime_error("old document: no column for the type of " + f.name);
    }
}

// The value of a stored text in the field's type: a whole number, a double, or the text.
Value valueOf(const db::FieldDef& f, const char* text) {
    // Only a null pointer gives Null. An empty text stays a text, so "" suits a field of text
    // alone: std::stod and std::stoll throw when there is no number to read.
    if (!text) return Value();
    switch (f.type) {
    case db::FieldType::Long: return Value(static_cast<std::int64_t>(std::stoll(text)));
    case db::FieldType::Double: return Value(std::stod(text));
    default: return Value(text);
    }
}

// A table named name with the fields of the declaration of declaredAs, rows given field by
// field (a field not given is Null); the diagrams come by row.
jet3::Table declared(const std::string& name, const std::string& declaredAs, const std::vector<Fields>& rows,
                     const std::vector<db::Bytes>& diagrams = {}) {
    // The two names differ for an attached table: the file calls it "附属K9连倾档距1", while its fields
    // come from the declaration "连倾档距".
    const db::TableDef* def = schema::findTableDef(declaredAs);
    if (!def) throw std::runtime_error("old document: no declaration of " + declaredAs);
    jet3::Table t;
    t.name = name;
    for (const db::FieldDef& f : def->fields) t.columns.push_back(columnOf(f));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // The row starts with Null in all places, one per declared field, so fields that a record
        // leaves out need no further step and the row keeps the length that the writer expects.
        std::vector<Value> row(def->fields.size());
        for (const auto& [field, text] : rows[r]) {
            // Fields are placed by name, not by their order in the record. A name that the
            // declaration lacks throws instead of leaving a silent Null, which catches a misspelt
            // field or a changed schema.
            const auto at = std::find_if(def->fields.begin(), def->fields.end(),
                                         [&](const db::FieldDef& f) { return f.name == field; });
            if (at == def->fields.end()) throw std::runtime_error("old document: no field " + field + " in " + declaredAs);
            row[static_cast<std::size_t>(at - def->fields.begin())] = valueOf(*at, text);
        }
        // Diagrams pair with rows by index: the first goes to row 0, the second to row 1, into the
        // field "tu". Rows beyond the end of the list keep Null there, as do all rows of a table
        // given no diagrams.
        if (r < diagrams.size()) {
            const auto tu = std::find_if(def->fields.begin(), def->fields.end(),
                                         [](const db::FieldDef& f) { return f.name == "tu"; });
            row[static_cast<std::size_t>(tu - def->fields.begin())] = Value(diagrams[r]);
        }
        t.rows.push_back(std::move(row));
    }
    return t;
}

// ---- the records ------------------------------------------------------------------------------

// The line's common data: conductor LGJ-240/30, ground wire GJ-35, a stress table from -20 to
// 40 ℃, two site temperatures from -10 ℃ in steps of 10 ℃.
const Fields CommonData = {
    {"地线型号", "GJ-35"},
    {"地线每米自重(N)", "2.8498"},
    {"地线截面积(mm2)", "37.17"},
    {"地线弹性模量(MPa)", "181400"},
    {"导线型号", "LGJ-240/30"},
    {"导线每米自重(N)", "9.0437"},
    {"导线截面积(mm2)", "275.96"},
    {"导线弹性模量(MPa)", "73000"},
    {"现场最低温度(℃)", "-10"},
    {"降温补偿度数(℃)", "5"},
    {"温度间隔(℃)", "10"},
    {"计算次数", "2"},
    {"较低温度(℃)", "-20"},
    {"较高温度(℃)", "40"},
    {"设计院提供资料", "应力表"},
    {"耐张绝缘子串平均重力(N)", "600"},
    {"耐张绝缘子串平均长度(m)", "5"},
};

// The section 12 .. 18 observed in the span 14 - 15 by the unequal-length method ("异长法",
// a = 5 m) at two site temperatures, with the stress table of the design institute; every field
// the save writes, the others Null.
const Fields InclinedSagRecord = {
    {"序号", "1"},
    {"编号", "十二至十八号耐张段中导线观测"},
    {"计算日期", "2002-9-20 15:40"},
    {"——————计算结果——————", " "},
    {"观测方法", "异长法"},
    {"耐张段起始杆号", "12"},
    {"耐张段末端杆号", "18"},
    {"代表档距(m)", "301.336"},
    {"观测对象", "中导线"},
    {"观测档档距(m)", "320"},
    {"线高差(m)", "10"},
    {"观测端高低", "较高"},
    {"观测端杆号", "14"},
    {"被观测端杆号", "15"},
    {"设计资料中较低温度(℃)", "-20"},
    {"设计资料中较高温度(℃)", "40"},
    {"降温补偿度数(℃)", "5"},
    {"观测端垂直截距(m)", "5"},
    {"T1(℃)", "-10"},
    {"f1(m)", "5.745"},
    {"竣工f1(m)", "5.731"},
    {"b1(m)", "6.543"},
    {"竣工b1(m)", "6.511"},
    {"T2(℃)", "0"},
    {"f2(m)", "6.020"},
    {"竣工f2(m)", "6.004"},
    {"b2(m)", "7.135"},
    {"竣工b2(m)", "7.100"},
    {"应力表中较大档距 L大(m)", "400"},
    {"应力表中较小档距 L小(m)", "200"},
    {"较小档距较低温度应力 σ小低(MPa)", "80"},
    {"较大档距较低温度应力 σ大低(MPa)", "70"},
    {"较小档距较高温度应力 σ小高(MPa)", "60"},
    {"较大档距较高温度应力 σ大高(MPa)", "50"},
};
// Its span table: towers 10 .. 20 (the last without a span), the marking offsets of the two
// site temperatures on the towers of the section.
const std::vector<Fields> InclinedSpans = {
    {{"杆号", "10"}, {"档距(m)", "300"}, {"悬挂点高差(m)", "10"}, {"悬挂点升降(+或-)", "-"}},
    {{"杆号", "11"}, {"档距(m)", "320"}, {"悬挂点高差(m)", "15"}, {"悬挂点升降(+或-)", "+"}},
    {{"杆号", "12"}, {"档距(m)", "280"}, {"悬挂点高差(m)", "0."}, {"悬挂点升降(+或-)", "-"}, {"移印长度1(m)", "0.000"}, {"移印长度2(m)", "0.000"}},
    {{"杆号", "13"}, {"档距(m)", "300"}, {"悬挂点高差(m)", "5"}, {"悬挂点升降(+或-)", "+"}, {"移印长度1(m)", "0.001"}, {"移印长度2(m)", "0.001"}},
    {{"杆号", "14"}, {"档距(m)", "320"}, {"悬挂点高差(m)", "10"}, {"悬挂点升降(+或-)", "-"}, {"移印长度1(m)", "0.002"}, {"移印长度2(m)", "0.002"}},
    {{"杆号", "15"}, {"档距(m)", "280"}, {"悬挂点高差(m)", "15"}, {"悬挂点升降(+或-)", "+"}, {"移印长度1(m)", "0.004"}, {"移印长度2(m)", "0.004"}},
    {{"杆号", "16"}, {"档距(m)", "300"}, {"悬挂点高差(m)", "0."}, {"悬挂点升降(+或-)", "-"}, {"移印长度1(m)", "0.005"}, {"移印长度2(m)", "0.005"}},
    {{"杆号", "17"}, {"档距(m)", "320"}, {"悬挂点高差(m)", "5"}, {"悬挂点升降(+或-)", "+"}, {"移印长度1(m)", "0.003"}, {"移印长度2(m)", "0.003"}},
    {{"杆号", "18"}, {"档距(m)", "280"}, {"悬挂点高差(m)", "10"}, {"悬挂点升降(+或-)", "-"}, {"移印长度1(m)", "-0.000"}, {"移印长度2(m)", "-0.000"}},
    {{"杆号", "19"}, {"档距(m)", "300"}, {"悬挂点高差(m)", "15"}, {"悬挂点升降(+或-)", "+"}},
    {{"杆号", "20"}, {"档距(m)", ""}, {"悬挂点高差(m)", ""}, {"悬挂点升降(+或-)", ""}},
};
// The 18 m pole: l2 .. l5 3 m, l6 2 m, loads 0.5 kN and 2 kN at the top, slings 1.5 m from the
// segment ends, the A-frame of 12 m at 60° with a root opening of 6 m, 30 m from the anchor.
const Fields FiveSlingRecord1 = {
    {"序号", "1"},
    {"编号", "五点吊-1"},
    {"计算日期", "2002-9-13 10:25"},
    {"——————计算结果——————", " "},
    {"杆塔轴向均布自重(kN/m)", "1"},
    {"杆塔总长(m)", "18"},
    {"l2(m)", "3"},
    {"l3(m)", "3"},
    {"l4(m)", "3"},
    {"l5(m)", "3"},
    {"l6(m)", "2"},
    {"G2(kN)", "0.5"},
    {"G3(kN)", "0.5"},
    {"G4(kN)", "0.5"},
    {"G5(kN)", "0.5"},
    {"G6(kN)", "2"},
    {"a2(m)", "1.5"},
    {"a3(m)", "1.5"},
    {"a4(m)", "1.5"},
    {"a5(m)", "1.5"},
    {"抱杆与地面夹角 α(度)", "60"},
    {"单根抱杆长度 e(m)", "12"},
    {"抱杆根开 d(m)", "6"},
    {"牵引地锚至抱杆支点距离 b(m)", "30"},
    {"牵引绳拉力 P(kN)", "26.9"},
    {"抱杆轴向压力 N(kN)", "19.8"},
    {"塔底水平制动力 T制(kN)", "9.9"},
    {"吊绳拉力 T1(kN)", "4.5"},
    {"吊绳拉力 T2(kN)", "3.0"},
    {"吊绳拉力 T3(kN)", "4.7"},
    {"吊绳拉力 T4(kN)", "0.9"},
    {"吊绳拉力 T5(kN)", "11.2"},
    {"C-5段最大弯矩(kNm)", "-6.0"},
    {"5-4段最大弯矩(kNm)", "-6.0"},
    {"4-3段最大弯矩(kNm)", "-1.3"},
    {"3-2段最大弯矩(kNm)", "-1.3"},
    {"2-1段最大弯矩(kNm)", "-1.6"},
    {"1-A段最大弯矩(kNm)", "-1.6"},
    {"C-5段最大弯矩对应点剪力(kN)", "-4.0"},
    {"5-4段最大弯矩对应点剪力(kN)", "3.9"},
    {"4-3段最大弯矩对应点剪力(kN)", "-2.3"},
    {"3-2段最大弯矩对应点剪力(kN)", "2.0"},
    {"2-1段最大弯矩对应点剪力(kN)", "-2.1"},
    {"1-A段最大弯矩对应点剪力(kN)", "2.4"},
};
// The same pole with G5 of 1 kN and the anchor 32 m away.
const Fields FiveSlingRecord2 = {
    {"序号", "2"},
    {"编号", "五点吊-2"},
    {"计算日期", "2002-10-8 9:05"},
    {"——————计算结果——————", " "},
    {"杆塔轴向均布自重(kN/m)", "1"},
    {"杆塔总长(m)", "18"},
    {"l2(m)", "3"},
    {"l3(m)", "3"},
    {"l4(m)", "3"},
    {"l5(m)", "3"},
    {"l6(m)", "2"},
    {"G2(kN)", "0.5"},
    {"G3(kN)", "0.5"},
    {"G4(kN)", "0.5"},
    {"G5(kN)", "1"},
    {"G6(kN)", "2"},
    {"a2(m)", "1.5"},
    {"a3(m)", "1.5"},
    {"a4(m)", "1.5"},
    {"a5(m)", "1.5"},
    {"抱杆与地面夹角 α(度)", "60"},
    {"单根抱杆长度 e(m)", "12"},
    {"抱杆根开 d(m)", "6"},
    {"牵引地锚至抱杆支点距离 b(m)", "32"},
    {"牵引绳拉力 P(kN)", "27.4"},
    {"抱杆轴向压力 N(kN)", "20.0"},
    {"塔底水平制动力 T制(kN)", "10.3"},
    {"吊绳拉力 T1(kN)", "4.5"},
    {"吊绳拉力 T2(kN)", "3.0"},
    {"吊绳拉力 T3(kN)", "4.6"},
    {"吊绳拉力 T4(kN)", "1.4"},
    {"吊绳拉力 T5(kN)", "11.5"},
    {"C-5段最大弯矩(kNm)", "-6.0"},
    {"5-4段最大弯矩(kNm)", "-6.0"},
    {"4-3段最大弯矩(kNm)", "-1.3"},
    {"3-2段最大弯矩(kNm)", "-1.3"},
    {"2-1段最大弯矩(kNm)", "-1.6"},
    {"1-A段最大弯矩(kNm)", "-1.6"},
    {"C-5段最大弯矩对应点剪力(kN)", "-4.0"},
    {"5-4段最大弯矩对应点剪力(kN)", "4.1"},
    {"4-3段最大弯矩对应点剪力(kN)", "-2.3"},
    {"3-2段最大弯矩对应点剪力(kN)", "2.0"},
    {"2-1段最大弯矩对应点剪力(kN)", "-2.1"},
    {"1-A段最大弯矩对应点剪力(kN)", "2.4"},
};

}  // namespace

// The result points into the given vector, so it holds only while that vector lives and is not
// resized. The first table of the name wins; nullptr means there is none.
const jet3::Table* findTable(const std::vector<jet3::Table>& tables, const std::string& name) {
    for (const jet3::Table& t : tables)
        if (t.name == name) return &t;
    return nullptr;
}

// Makes a Windows bitmap file in memory: a file header of 14 bytes, an information header of 40, a
// palette for 1 bit per pixel, then the pixel rows. Sizes that are not positive, and depths other
// than 24 and 1, throw before anything is computed from them.
db::Bytes momentDiagramBitmap(int width, int height, int bits) {
    if (width <= 0 || height <= 0 || (bits != 24 && bits != 1)) throw std::invalid_argument("bitmap");
    // A bitmap's rows are padded to a multiple of four bytes. At 24 bits a width of 240 takes 720
    // bytes, with no padding; at 1 bit a width of 160 takes (160 + 31) / 32 * 4 = 20.
    const int stride = bits == 24 ? (width * 3 + 3) / 4 * 4 : (width + 31) / 32 * 4;
    const int palette = bits == 1 ? 8 : 0;
    // The pixels start at byte 54 without a palette and at 62 with one. The sample's two diagrams
    // thus come to 54 + 720 * 120 = 86454 bytes and 62 + 20 * 64 = 1342 bytes, the first far over
    // a page of 2048 and the second under it.
    const int offset = 14 + 40 + palette;
    const int size = offset + stride * height;
    // Zero is the right value for the header fields not set below, such as the compression (none),
    // and it makes the pixels of a 1-bit picture black until they are set to white.
    db::Bytes b(static_cast<std::size_t>(size), 0);
    // Stores the low n bytes of v with the lowest first, the byte order of the bitmap headers
    // whatever the machine's own order is.
    auto put = [&b](int at, std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) b[static_cast<std::size_t>(at + i)] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xff);
    };
    b[0] = 'B';
    b[1] = 'M';
    put(2, static_cast<std::uint32_t>(size), 4);
    put(10, static_cast<std::uint32_t>(offset), 4);
    put(14, 40, 4);
    put(18, static_cast<std::uint32_t>(width), 4);
    put(22, static_cast<std::uint32_t>(height), 4);  // rows from the bottom up
    put(26, 1, 2);
    put(28, static_cast<std::uint32_t>(bits), 2);
    put(34, static_cast<std::uint32_t>(stride * height), 4);
    // The header counts pixels per metre: 3780 * 0.0254 is about 96.
    put(38, 3780, 4);  // 96 dots per inch
    put(42, 3780, 4);
    // The palette has two entries of four bytes, straight after the headers at 14 + 40 = 54. The
    // count at 46 must agree with them and with the 8 bytes allowed for in offset.
    if (bits == 1) {
        put(46, 2, 4);
        put(54, 0x000000, 4);  // 0: black
        put(58, 0xffffff, 4);  // 1: white
    }
    // The curve: a moment over the pole's length, negative at the slings and growing towards the
    // top; the axis across the middle.
    auto dark = [&](int x, int y) {
        // Here y counts from the top of the picture. The axis leaves four columns free at both
        // sides, and the curve is held to the same columns by the range of t.
        const int axis = height / 2;
        if (y == axis && x >= 4 && x < width - 4) return true;
        // t runs from 0 at x = 4 to 1 at x = width - 5: for a width of 240 the last is 231 / 231.
        // The lower bound of 1 keeps the divisor from being zero or negative in pictures up to 9
        // pixels wide.
        const double t = static_cast<double>(x - 4) / std::max(1, width - 9);
        if (t < 0.0 || t > 1.0) return false;
        // m is a share of the picture's height, zero at both ends and negative between, which puts
        // the curve above the axis. With t = 0.5 and a height of 120, m is about -0.318, so the
        // curve lies 38 rows above the axis at 60, in row 22.
        const double m = -std::sin(3.14159265358979 * t) * (0.35 + 0.15 * std::cos(9.0 * t));
        const int cy = axis + static_cast<int>(std::lround(m * height));
        // The curve is three pixels thick in the colour picture and one in the 1-bit picture.
        return std::abs(y - cy) <= (bits == 24 ? 1 : 0);
    };
    for (int y = 0; y < height; ++y) {
        // Turns the row counted from the top into its place in the file, where the bottom row
        // comes first. With a height of 64 and a stride of 20, y = 0 is stored last, at 62 + 63 *
        // 20 = 1322.
        const int row = offset + (height - 1 - y) * stride;
        for (int x = 0; x < width; ++x) {
            const bool ink = dark(x, y);
            if (bits == 24) {
                const std::uint8_t v = ink ? 0 : 255;
                const std::size_t at = static_cast<std::size_t>(row + x * 3);
                // A pixel's bytes stand in the order blue, green, red, so 160 in the first and 0
                // in the others is dark blue.
                b[at] = ink ? 160 : v;  // a dark blue curve on white
                b[at + 1] = v;
                b[at + 2] = v;
            } else if (!ink) {
                // The leftmost pixel of a byte is its highest bit: x = 10 sets 0x20 in the second
                // byte. Only white pixels are set; ink keeps the zero bit, which the palette shows
                // as black.
                b[static_cast<std::size_t>(row + x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
        }
    }
    return b;
}

// The order of the tables matters beyond this function: their positions lead to their rows in the
// catalogue when a file is damaged. The password goes into MARK as its text stands.
std::vector<jet3::Table> oldDocumentTables(const std::string& password) {
    std::vector<jet3::Table> tables;
    tables.push_back(declared("MARK", "MARK", {{{"密码", password.c_str()}, {"版本", "2.0.0"}}}));
    tables.push_back(declared("基本资料", "基本资料", {CommonData}));
    tables.push_back(declared("K9倾斜档", "K9倾斜档", {InclinedSagRecord}));
    tables.push_back(declared("附属K9连倾档距1", "连倾档距", InclinedSpans));
    // The large diagram belongs to the first record and the small one to the second. The damages
    // to long values count on this order and on the first diagram filling more than 21 pages.
    tables.push_back(declared("I13五点吊", "I13五点吊", {FiveSlingRecord1, FiveSlingRecord2},
                              {momentDiagramBitmap(240, 120, 24), momentDiagramBitmap(160, 64, 1)}));
    return tables;
}

// Only the source of the header is set; the code page 936 and the sort order 2052 come from the
// defaults of the options. The sample file must therefore hold the values that the defaults name
// as its own.
std::vector<jet3::TablePages> writeOldDocument(const std::string& path, const std::vector<jet3::Table>& tables) {
    jet3::FileOptions options;
    options.headerFrom = fixturePath(Jet3Sample);
    return jet3::writeFile(path, tables, options);
}

std::vector<jet3::TablePages> writeOldDocument(const std::string& path, const std::string& password) {
    return writeOldDocument(path, oldDocumentTables(password));
}

}  // namespace kesta::test

namespace kesta::test {

namespace {

using jet3::PageBytes;

// Reads two bytes, the lower first. The casts matter where char is signed: a byte of 0xff would
// otherwise count as -1 and spoil the upper half. A place past the end throws, through at().
unsigned get16(const std::string& b, std::size_t at) {
    return static_cast<unsigned char>(b.at(at)) | (static_cast<unsigned char>(b.at(at + 1)) << 8);
}
std::uint32_t get32(const std::string& b, std::size_t at) { return get16(b, at) | (std::uint32_t(get16(b, at + 2)) << 16); }
void put16(std::string& b, std::size_t at, unsigned v) {
    b.at(at) = static_cast<char>(v & 0xff);
    b.at(at + 1) = static_cast<char>((v >> 8) & 0xff);
}
void put32(std::string& b, std::size_t at, std::uint32_t v) {
    put16(b, at, v & 0xffff);
    put16(b, at + 2, v >> 16);
}

// Throws for an unknown name, so a damage never goes to a wrong page. The reference is into placed
// and lives no longer than it.
const jet3::TablePages& placedOf(const std::vector<jet3::TablePages>& placed, const std::string& name) {
    for (const jet3::TablePages& t : placed)
        if (t.name == name) return t;
    throw std::runtime_error("old document: no table " + name);
}

// The sample's tables, built on the first call and kept, serve as the map of the file: they give
// the numbers of columns and tables. Their rows are not consulted for this, so a file written with
// another password fits as well.
const std::vector<jet3::Table>& tables() {
    static const std::vector<jet3::Table> t = oldDocumentTables();
    return t;
}

// The number counts from 0 in the order of the declaration, which is also the order of the entries
// in the table's definition. The table must be one of the sample's.
std::size_t columnNumber(const std::string& table, const std::string& column) {
    const std::vector<jet3::Column>& columns = findTable(tables(), table)->columns;
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (columns[c].name == column) return c;
    throw std::runtime_error("old document: no column " + column + " in " + table);
}

// The n-th column of a table of that type.
std::size_t columnOfType(const std::string& table, jet3::Type type, int n) {
    // n counts from 0 and goes down only at columns of the wanted type, because the type is
    // compared first: n = 1 with Text gives the second Text column.
    const std::vector<jet3::Column>& columns = findTable(tables(), table)->columns;
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (columns[c].type == type && n-- == 0) return c;
    throw std::runtime_error("old document: too few columns of the type in " + table);
}

// Where part field of the entry of a column (by its number) stands in the file.
std::size_t entryByte(const std::vector<jet3::TablePages>& placed, const std::string& table, std::size_t column,
                      std::size_t field) {
    // For the number (at 1) of column 6 this asks for byte 35 + 18 * 6 + 1 = 144 of the
    // definition. definitionByte then finds its place in the file, which may be on a later page,
    // so callers must not add up places from the first page themselves.
    return jet3::definitionByte(placedOf(placed, table), jet3::DefinitionColumnsAt + jet3::ColumnEntryBytes * column + field);
}

// Where the first of a table's column names (its length byte) stands in the definition.
std::size_t namesAt(const std::string& table) {
    // The names follow the last entry, so with 5 columns they would begin at byte 35 + 18 * 5 =
    // 125 of the definition.
    return jet3::DefinitionColumnsAt + jet3::ColumnEntryBytes * findTable(tables(), table)->columns.size();
}

// Where the first row of page starts.
std::size_t firstRow(const std::string& b, std::uint32_t page) {
    // The word at byte 10 of the page tells where its first row starts. Only its low 13 bits are
    // the place within the page, so the upper three are masked off.
    return page * PageBytes + (get16(b, page * PageBytes + 10) & 0x1fff);
}

// The catalogue's row of a table (its number among the tables): after the three containers,
// the database and the catalogue itself, on its first data page (owned by page 2). Its fixed
// part: the id, the parent's id, the type (at 8), two dates, the flags (at 26).
std::size_t catalogueRow(const std::string& b, std::size_t table) {
    // Looks through the whole pages for a data page (first byte 1) whose owner, at byte 4, is page
    // 2. The places of the rows are two bytes each from byte 10 on, so the span table, number 3,
    // has its place at 10 + 2 * (5 + 3) = 26.
    for (std::size_t at = 0; at + PageBytes <= b.size(); at += PageBytes)
        if (b[at] == 1 && get32(b, at + 4) == 2) {
            const std::size_t row = at + (get16(b, at + 10 + 2 * (5 + table)) & 0x1fff);
            // One byte stands before the row's fixed part, hence the 1 added to places in it. The
            // type must be 1, a table; otherwise the count of rows before it no longer holds, and
            // it is better to stop than to change another row.
            if (get16(b, row + 1 + 8) != 1) throw std::runtime_error("old document: no table's row in the catalogue");
            return row;
        }
    throw std::runtime_error("old document: no catalogue");
}

// The position in the sample's list, which catalogueRow takes as the table's place among the
// catalogue's rows for tables.
std::size_t tableNumber(const std::string& name) {
    for (std::size_t i = 0; i < tables().size(); ++i)
        if (tables()[i].name == name) return i;
    throw std::runtime_error("old document: no table " + name);
}

}  // namespace

// An entry holds a description, the name of the table whose bytes are changed (empty for the
// catalogue) and the edit itself. The edits change bytes in place and keep the file's length, so
// page numbers stay true. They capture the names by value, since they run after this function has
// returned. Where the file is not laid out as an edit needs, it throws, so that a test cannot pass
// on an undamaged file.
std::vector<OldDocumentDamage> oldDocumentDamages() {
    using Placed = std::vector<jet3::TablePages>;
    const std::string K9 = "K9倾斜档", Spans = "附属K9连倾档距1", I13 = "I13五点吊";
    std::vector<OldDocumentDamage> d;
    // The definitions.
    d.push_back({"a byte of a column's name", K9, [=](std::string& b, const Placed& p) {
                     // The second byte of "序号": another character.
                     b.at(jet3::definitionByte(placedOf(p, K9), namesAt(K9) + 2)) = 'x';
                 }});
    d.push_back({"a type that the format does not have", K9, [=](std::string& b, const Placed& p) {
                     // The codes in use end at 0x0C for Memo, so 0x0d names no type of this
                     // format.
                     b.at(entryByte(p, K9, columnNumber(K9, "编号"), jet3::ColumnType)) = 0x0d;
                 }});
    d.push_back({"a text's size past the format's", Spans, [=](std::string& b, const Placed& p) {
                     // 0x4000 is 16384 bytes, where a text takes at most 255.
                     put16(b, entryByte(p, Spans, columnNumber(Spans, "杆号"), jet3::ColumnSize), 0x4000);
                 }});
    d.push_back({"a fixed column made variable", K9, [=](std::string& b, const Placed& p) {
                     // Clears the fixed-length bit alone. The rows are left as they were, so the
                     // column's value still lies in their fixed part while the definition now says
                     // otherwise.
                     b.at(entryByte(p, K9, columnOfType(K9, jet3::Type::Double, 0), jet3::ColumnFlags)) &= ~1;
                 }});
    d.push_back({"a variable column made fixed", K9, [=](std::string& b, const Placed& p) {
                     b.at(entryByte(p, K9, columnNumber(K9, "编号"), jet3::ColumnFlags)) |= 1;
                 }});
    d.push_back({"two columns of one number", I13, [=](std::string& b, const Placed& p) {
                     // Column 6 takes the number of the column before it. The number has two
                     // bytes, at 1 and 2 of the entry, so the number among the variable columns at
                     // 3 is untouched.
                     put16(b, entryByte(p, I13, 6, jet3::ColumnNumber), 5);
                 }});
    d.push_back({"two variable columns of one number", K9, [=](std::string& b, const Placed& p) {
                     const std::size_t second = columnOfType(K9, jet3::Type::Text, 1);
                     const std::size_t first = columnOfType(K9, jet3::Type::Text, 0);
                     put16(b, entryByte(p, K9, second, jet3::ColumnVarNumber),
                           get16(b, entryByte(p, K9, first, jet3::ColumnVarNumber)));
                 }});
    d.push_back({"fixed columns over each other", K9, [=](std::string& b, const Placed& p) {
                     const std::size_t first = columnOfType(K9, jet3::Type::Double, 0);
                     const std::size_t second = columnOfType(K9, jet3::Type::Double, 1);
                     // A double takes 8 bytes, so starting 2 bytes after the first makes them
                     // share 6: with the first at 20 to 27, the second would be read from 22 to
                     // 29.
                     put16(b, entryByte(p, K9, second, jet3::ColumnFixedOffset),
                           get16(b, entryByte(p, K9, first, jet3::ColumnFixedOffset)) + 2);
                 }});
    d.push_back({"the next definition page a data page", K9, [=](std::string& b, const Placed& p) {
                     const jet3::TablePages& t = placedOf(p, K9);
                     // A definition of one page has no following page to misdirect, so the edit
                     // needs one that runs over at least two.
                     if (t.definition.size() < 2) throw std::runtime_error("old document: a definition of one page");
                     put32(b, t.definition[0] * PageBytes + jet3::DefinitionNextPage, t.data.at(0));
                 }});
    d.push_back({"the next definition page another table's", K9, [=](std::string& b, const Placed& p) {
                     const jet3::TablePages& t = placedOf(p, K9);
                     if (t.definition.size() < 2) throw std::runtime_error("old document: a definition of one page");
                     // Unlike a data page, this is a definition page in itself, but it begins the
                     // definition of another table.
                     put32(b, t.definition[0] * PageBytes + jet3::DefinitionNextPage, placedOf(p, I13).definition.at(0));
                 }});
    d.push_back({"one row more counted", Spans, [=](std::string& b, const Placed& p) {
                     const std::size_t at = jet3::definitionByte(placedOf(p, Spans), jet3::DefinitionRows);
                     // The span table has 11 rows, towers 10 to 20, so the definition now counts
                     // 12 while the data pages still hold 11.
                     put32(b, at, get32(b, at) + 1);
                 }});
    d.push_back({"one row fewer counted", Spans, [=](std::string& b, const Placed& p) {
                     const std::size_t at = jet3::definitionByte(placedOf(p, Spans), jet3::DefinitionRows);
                     put32(b, at, get32(b, at) - 1);
                 }});
    d.push_back({"the fields of MARK renamed", "MARK", [](std::string& b, const Placed& p) {
                     // Both names are two characters and take four bytes in code page 936, so the
                     // new one fits exactly over the old. The length byte before it stays right
                     // and nothing after it moves.
                     const std::string from = jet3::encodeText("密码", "CP936"), to = jet3::encodeText("口令", "CP936");
                     const std::size_t page = placedOf(p, "MARK").definition.at(0) * PageBytes;
                     const std::size_t at = b.find(from, page);
                     if (at == std::string::npos || at >= page + PageBytes) throw std::runtime_error("old document: no 密码");
                     b.replace(at, to.size(), to);
                 }});
    // The long values of the diagrams: the first over many pages, in parts each beginning with the
    // place of the next (the parts of one page before, written last first), the second on one page.
    d.push_back({"a long-value page zeroed", I13, [=](std::string& b, const Placed& p) {
                     // Index 10 lies well inside the first diagram, which needs over 40 pages, so
                     // the damage falls in the middle of its chain of parts.
                     const std::uint32_t page = placedOf(p, I13).longValues.at(10);
                     std::fill_n(b.begin() + static_cast<std::ptrdiff_t>(page * PageBytes), PageBytes, '\0');
                 }});
    d.push_back({"a long-value page of random bytes", I13, [=](std::string& b, const Placed& p) {
                     const std::uint32_t page = placedOf(p, I13).longValues.at(20);
                     // The fixed seed gives the same bytes in each run, so a failure can be
                     // repeated.
                     std::mt19937 rng(20261217);
                     for (std::size_t i = 0; i < PageBytes; ++i) b.at(page * PageBytes + i) = static_cast<char>(rng() & 0xff);
                 }});
    d.push_back({"a long-value page copied over the next", I13, [=](std::string& b, const Placed& p) {
                     const std::vector<std::uint32_t>& pages = placedOf(p, I13).longValues;
                     // The chain runs from later pages to earlier ones. On reaching page 11 of the
                     // list it now finds the part of page 10 and goes straight on to page 9, so
                     // the part that was on page 11 is lost.
                     b.replace(pages.at(11) * PageBytes, PageBytes, b.substr(pages.at(10) * PageBytes, PageBytes));
                 }});
    d.push_back({"the last long-value page copied over the first", I13, [=](std::string& b, const Placed& p) {
                     const std::vector<std::uint32_t>& pages = placedOf(p, I13).longValues;
                     // The last page belongs to the second diagram, so a part of the first is
                     // replaced by the data of another value.
                     b.replace(pages.at(0) * PageBytes, PageBytes, b.substr(pages.back() * PageBytes, PageBytes));
                 }});
    d.push_back({"a long value's parts in a loop", I13, [=](std::string& b, const Placed& p) {
                     const std::vector<std::uint32_t>& pages = placedOf(p, I13).longValues;
                     // A part begins with the place of the next: the page number in the upper
                     // three bytes and the row in the lowest, here row 0. Page 50 would give
                     // 0x3200. As page 11 of the list already leads to page 10, the two now lead
                     // to each other without end.
                     put32(b, firstRow(b, pages.at(10)), pages.at(11) << 8);
                 }});
    d.push_back({"a long value one byte longer than its parts", I13, [=](std::string& b, const Placed& p) {
                     // The length comes from making the first diagram again, so the arguments must
                     // match those in oldDocumentTables. Its 86454 bytes, as the word b6 51 01 00,
                     // are searched for on the table's first data page, where the record refers to
                     // its diagram. Only that length is raised; the parts keep their bytes.
                     const std::uint32_t length = static_cast<std::uint32_t>(momentDiagramBitmap(240, 120, 24).size());
                     std::string word(4, '\0');
                     put32(word, 0, length);
                     const std::size_t page = placedOf(p, I13).data.at(0) * PageBytes;
                     const std::size_t at = b.find(word, page);
                     if (at == std::string::npos || at >= page + PageBytes) throw std::runtime_error("old document: no reference");
                     put32(b, at, length + 1);
                 }});
    // The catalogue's row of the span table.
    d.push_back({"a catalogue row of no kind of object", "", [=](std::string& b, const Placed&) {
                     // catalogueRow has checked that the type here was 1, so the edit is sure to
                     // change a table's row.
                     put16(b, catalogueRow(b, tableNumber(Spans)) + 1 + 8, 0x3f2a);
                 }});
    d.push_back({"a user table flagged as the engine's own", "", [=](std::string& b, const Placed&) {
                     // The whole flag word is replaced, leaving its highest bit as the only one
                     // set; the row's type still says table.
                     put32(b, catalogueRow(b, tableNumber(Spans)) + 1 + 26, 0x80000000u);
                 }});
    return d;
}

}  // namespace kesta::test
