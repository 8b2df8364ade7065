/*
 * Checks the input of a jumper calculation at a tower, computes the length of each sub-conductor,
 * and describes the matching grid, result list and record fields. LayoutOf turns the choices into
 * a two-digit layout number that selects columns, formulas and fields in the rest of the code.
 * Check should pass before Calculate runs, because Calculate divides by the spans and tensions
 * without testing them for missing values. Calculate turns each grid row into string-end
 * positions, then finds either one arc across the tower or one arc per side. Smaller bundles still
 * fill four slots, a to d, so the same formulas serve each arrangement.
 */
#include "calc/n/jumper.h"

#include <cmath>

#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::n::jumper {

namespace {

using common::div;
using common::finite;
using common::sqrtChecked;

// With Tau below, this fixes the slots: a is outer lower, b outer upper, c inner upper, d inner
// lower. The lambda orders in sideOf and the lowerOne and innerOne tests in Calculate rely on the
// same order.
constexpr std::array<double, 4> Sigma = {-1, +1, +1, -1};  // a, b, c, d: upper +1
constexpr std::array<double, 4> Tau = {+1, +1, -1, -1};    // outer +1
constexpr const char* Names = "abcd";
// φ may not pass 15° (15 × 3.14159265358979 / 180).
constexpr double MaxPhi = 47.12388980384685 / 180;

// The tens digit of the layout is the bundle kind: 21 and 22 both give 2. Zero stands for a number
// that is not a layout.
int bundleOf(int layout) { return IsLayout(layout) ? layout / 10 : 0; }

// The value columns of a bundle (indices of a .. d) and their names in the list and the fields.
using Column = schema::jumper::LengthColumn;
using schema::jumper::LengthColumns;
using schema::jumper::LengthField;

// The tension-string columns of a bundle, in the order of their fields' infixes
// (schema::jumper::StringInfixes): symbol suffix and message parts.
struct StringColumn {
    const char* symbol;  // "λ内"
    const char* who;     // "内子导线对应"
};
// The order here is the order of the grid's leading columns, so it must agree with the columns
// sideOf reads for the same bundle.
std::vector<StringColumn> stringColumns(int bundle) {
    switch (bundle) {
    case 1: return {{"λ", ""}};
    case 2: return {{"λ内", "内子导线对应"}, {"λ外", "外子导线对应"}};
    case 3: return {{"λ上", "上子导线对应"}, {"λ下", "下子导线对应"}};
    case 4:
        return {{"λ外下", "子导线a对应"}, {"λ外上", "子导线b对应"},
                {"λ内上", "子导线c对应"}, {"λ内下", "子导线d对应"}};
    default: return {};
    }
}
// Messages for the four-bundle name the strings by sub-conductor letter, while the grid heading
// names them by position. The column counts from 0 and must lie within the bundle's string
// columns.
std::string stringSymbolOfMessage(int bundle, int column) {
    static const char* const four[] = {"λa", "λb", "λc", "λd"};
    return bundle == 4 ? four[column] : stringColumns(bundle)[column].symbol;
}

// Columns count from 1 and leave out the grid's name column. A row that is too short yields an
// empty text instead of an access past its end.
std::string cell(const Row& row, int column) {
    return column >= 1 && column <= static_cast<int>(row.size()) ? row[column - 1] : std::string();
}
double number(const Row& row, int column) { return common::LeadingNumber(cell(row, column)); }

std::string f3(double v) { return common::FormatPattern(v, "0.000"); }
std::string result(double v) { return common::FormatPattern(v, "###0.000"); }

CalcFailure missing(const std::string& message, const std::string& focus = {}) {
    return CalcFailure{message, "缺少参数", MessageStyle::Plain, focus};
}

// One side of the tower as the calculation uses it.
struct SideValues {
    std::array<double, 4> lambda{};
    // h is signed, negative when the relation is Lower; H is in kN, as g is in kN/m.
    double l = 0, h = 0, H = 0, F = 0;
    double cos = 0, theta = 0;
    // Horizontal reach and drop of each sub-conductor's string end, with v positive downwards.
    std::array<double, 4> u{}, v{};
};

// Reads one grid row and finds where the tension string ends. The string columns come first, so l,
// h, H and F sit at n + 1 to n + 4. zv is the vertical spacing of the sub-conductors, zero for
// bundles without one.
SideValues sideOf(const Input& in, const Row& row, const std::string& relation, double zv) {
    SideValues s;
    const int bundle = bundleOf(in.layout);
    const int n = StringColumns(in.layout);
    switch (bundle) {
    case 1: s.lambda.fill(number(row, 1)); break;
    case 2: {
        const double inner = number(row, 1), outer = number(row, 2);
        // Slots a and b are the outer pair, c and d the inner, so the two entered lengths are
        // doubled up to match Tau.
        s.lambda = {outer, outer, inner, inner};
        break;
    }
    case 3: {
        const double upper = number(row, 1), lower = number(row, 2);
        // Here a and d are the lower pair, matching Sigma.
        s.lambda = {lower, upper, upper, lower};
        break;
    }
    default:
        for (int k = 0; k < 4; ++k) s.lambda[k] = number(row, k + 1);
        break;
    }
    s.l = number(row, n + 1);
    // A sign typed in the cell is dropped; only the chosen relation decides it. Both 5 and -5 with
    // Lower give h = -5.
    const double h = std::fabs(number(row, n + 2));
    s.h = relation == Lower ? -h : h;
    s.H = number(row, n + 3);
    if (IsTwoSection(in.layout)) s.F = number(row, n + 4);

    // One slope is found for the whole string set from the mean length, so unequal strings still
    // share the same θ.
    const double lm = (s.lambda[0] + s.lambda[1] + s.lambda[2] + s.lambda[3]) / 4;
    // Cosine of the slope of the span's chord: l = 400 and h = 300 give 400 / 500 = 0.8.
    s.cos = div(s.l, sqrtChecked(finite(s.l * s.l + s.h * s.h)));
    // Tangent of the string's inclination. The factor 0.001 turns w from N/m into kN/m to match g
    // and H. With l = 400, h = 0, w = 20, H = 40, lm = 10 and g = 0.52, the terms are 9.875 × 0.5
    // / 40 = 0.123, 8 / 80 = 0.1 and 0, so θ is about 12.6°.
    const double T = finite(div(finite((lm - div(lm * lm * 0.5 * s.cos, s.l)) * (in.g - in.w * 0.001)), s.H) +
                            div(s.l * 0.001 * in.w, 2 * s.H * s.cos) + div(s.h, s.l));
    s.theta = std::atan(T);
    for (int k = 0; k < 4; ++k) {
        // The half spacing stays perpendicular to the string and turns with it. At θ = 0 and zv =
        // 0.4 an upper sub-conductor gets v = -0.2, a lower one +0.2, and u is just λ.
        s.u[k] = finite(s.lambda[k] * std::cos(s.theta) + Sigma[k] * (zv / 2) * std::sin(s.theta));
        s.v[k] = finite(s.lambda[k] * std::sin(s.theta) - Sigma[k] * (zv / 2) * std::cos(s.theta));
    }
    return s;
}

// The length of a parabola of sag f on its chord of components x, y, z.
struct Arc {
    double D, length;
};
// Uses the parabola approximation D + 8f²c²/(3D), where c is the cosine of the chord's slope. For
// x = 3, y = 4, zc = 0 and f = 1 the chord is 5, c is 1 and the length 5 + 8/15 = 5.533.
Arc arcOf(double x, double y, double zc, double f) {
    const double D = sqrtChecked(finite(x * x + y * y + zc * zc));
    const double c = div(sqrtChecked(finite(x * x + y * y)), D);
    return {D, finite(D + div(finite(8 * f * f * c * c), 3 * D))};
}

void group(const Trace& trace, const char* pattern, const std::string& suffix, const std::array<double, 4>& v) {
    // pattern: "L?x" with ? the sub-conductor.
    for (int k = 0; k < 4; ++k) {
        std::string name = pattern;
        // The pattern must contain a question mark, since its position is used unchecked and
        // replace throws when it is not found.
        name.replace(name.find('?'), 1, 1, Names[k]);
        trace(name + suffix + "=" + f3(v[k]));
    }
    trace("");
}

}  // namespace

// The units digit is 1 with an insulator string in the jumper and 2 otherwise, so a side-by-side
// pair with a string gives 21. A count other than 1, 2 or 4 keeps the previous layout.
int LayoutOf(const std::string& count, const std::string& two, const std::string& pair, int previous) {
    const int unit = two == Yes ? 1 : 2;
    if (count == "1") return 10 + unit;
    if (count == "2") return (pair == Side ? 20 : 30) + unit;
    if (count == "4") return 40 + unit;
    return previous;
}

// Besides the number of string columns, this is the offset at which l, h, H and F begin in a row.
int StringColumns(int layout) {
    switch (bundleOf(layout)) {
    case 1: return 1;
    case 2:
    case 3: return 2;
    case 4: return 4;
    default: return 0;
    }
}

// Works from the count text, not a layout number, so the grid can be shaped before the pair
// arrangement is known. The order after the name column must stay that of the cells sideOf reads.
std::vector<GridColumn> GridColumns(const std::string& count, bool twoSections) {
    std::vector<GridColumn> c;
    int strings = 0, stringWidth = 800;
    if (count == "1") {
        strings = 1;
        stringWidth = 1260;
    } else if (count == "2") {
        strings = 2;
    } else if (count == "4") {
        strings = 4;
    } else {
        return c;
    }
    c.push_back({500, "名称"});
    for (int k = 0; k < strings; ++k) c.push_back({stringWidth, "耐张串长度(m)"});
    c.push_back({800, "档距(m)"});
    c.push_back({800, "高差(m)"});
    c.push_back({1500, "水平张力(kN/根)"});
    if (twoSections) c.push_back({1500, "设计跳线弛度(m)"});
    return c;
}

// Symbols in the same column order as GridColumns, including the leading name column, so the two
// can be matched by position.
std::vector<std::string> GridSymbols(int layout) {
    std::vector<std::string> s;
    if (!IsLayout(layout)) return s;
    s.push_back("代号");
    for (const StringColumn& c : stringColumns(bundleOf(layout))) s.push_back(c.symbol);
    s.insert(s.end(), {"l", "h", "H"});
    if (IsTwoSection(layout)) s.push_back("f 设计");
    return s;
}

// Reports only the first problem found, with the control or cell to focus. Values where zero is
// legitimate are tested for emptiness instead, such as β, φ and the height difference.
std::optional<CalcFailure> Check(const Input& in) {
    if (in.subConductorCount.empty()) return missing(" 请选择 跳线根数 ");
    if (in.twoSections.empty()) return missing(" 请选择 跳线中是否加绝缘子串 ");
    if (in.subConductorCount == "2" && in.pairArrangement.empty()) return missing(" 请选择 双跳线相对位置 ");
    if (in.tensionStringCount.empty() && in.layout == 21) return missing(" 请选择 耐张串数 ");
    if (in.w == 0) return missing(" 请输入 导线每米重 w(N/m) ", "Text_w");
    if (in.g == 0) return missing(" 请输入 每根导线分担的耐张串重 g(kN/m) ", "Text_g");
    if (in.betaEmpty) return missing(" 请输入 线路转角(度) (无转角请输入零) ", "Text_β");
    if (in.S == 0) return missing(" 请输入 横担两侧挂点间距(m) ", "Text_s");
    if (in.zShown && in.z == 0) return missing(" 请输入 子导线间距 z(m) ", "Text_z");
    if (in.xShown && in.X == 0) return missing(" 请输入 跳线串位置 X(m) ", "Text_x");
    // Calculate subtracts z/2 from X in this case, so a larger half spacing would give a negative
    // offset. With z = 0.4, X = 0.2 still passes and leaves 0.
    if (in.layout == 21 && in.tensionStringCount == "1" && in.z / 2 > in.X)
        return CalcFailure{" 水平双分裂 X 不应小于 Z/2 ", "参数错误", MessageStyle::Plain, "Text_x"};
    if (in.yShown && in.Y == 0) return missing(" 请输入 内外挂点间距 Y(m) ", "Text_y");
    if (in.mShown && in.M == 0) return missing(" 请输入 跳线绝缘子串长 M(m) ", "Text_m");
    if (in.phiShown && in.phiEmpty) return missing(" 请输入 跳线绝缘子串倾斜角 φ(度) (无倾斜请输入零) ", "Text_φ");
    // φ is compared in radians, as Calculate passes it straight to cos and sin.
    if (in.phiShown && in.phi > MaxPhi)
        return CalcFailure{" 本程序限制 φ 在 15°以内 ", "参数无效", MessageStyle::Plain, "Text_φ"};
    // With two sections the sag comes from each grid row instead and is checked there.
    if (in.twoSections == No && in.F == 0) return missing(" 请输入 设计跳线弛度(m) ", "Text_f");

    if (IsLayout(in.layout)) {
        const int bundle = bundleOf(in.layout);
        const int n = StringColumns(in.layout);
        for (int r = 0; r < 2; ++r) {
            const Row& row = r == 0 ? in.left : in.right;
            const std::string side = r == 0 ? "左侧" : "右侧";
            auto at = [&](const std::string& message, int column) {
                CalcFailure f = missing(message, GridName);
                // Row 2 is the left side and row 3 the right, the same numbering GridFields uses.
                f.row = r + 2;
                f.column = column;
                return f;
            };
            const std::vector<StringColumn> strings = stringColumns(bundle);
            for (int c = 0; c < n; ++c)
                if (number(row, c + 1) == 0)
                    return at(" 请输入 " + std::string(strings[c].who) + side + "耐张串长度 " +
                                  stringSymbolOfMessage(bundle, c) + "(m) ",
                              c + 1);
            if (number(row, n + 1) == 0) return at(" 请输入 " + side + "档距 l(m) ", n + 1);
            if (cell(row, n + 2).empty()) return at(" 请输入 " + side + "高差 h(m) (无高差请输入零) ", n + 2);
            if (number(row, n + 3) == 0) return at(" 请输入 " + side + "水平张力(N/根) ", n + 3);
            if (IsTwoSection(in.layout) && number(row, n + 4) == 0)
                return at(" 请输入 " + side + "设计跳线弛度 F(m) ", n + 4);
        }
    }
    if (in.leftRelation.empty()) return missing(" 请选择 本塔悬挂点相对于左侧杆塔高低 ");
    if (in.rightRelation.empty()) return missing(" 请选择 本塔悬挂点相对于右侧杆塔高低 ");
    return std::nullopt;
}

// Fills out.total in both modes, but out.left and out.right only for a two-section layout;
// otherwise they keep what the caller had in them.
void Calculate(const Input& in, Lengths& out, const Trace& traceSink) {
    const Trace trace = traceSink ? traceSink : Trace([](const std::string&) {});
    const int bundle = bundleOf(in.layout);
    // A zero spacing removes the Sigma or Tau terms for bundles without that direction, so the
    // formulas below need no cases per bundle.
    const double zv = bundle == 3 || bundle == 4 ? in.z : 0;
    const double zh = bundle == 2 || bundle == 4 ? in.z : 0;

    const SideValues L = sideOf(in, in.left, in.leftRelation, zv);
    const SideValues R = sideOf(in, in.right, in.rightRelation, zv);
    trace("cos左=" + f3(L.cos));
    trace("cos右=" + f3(R.cos));
    trace("θ左=" + common::FormatAngleDms(L.theta));
    trace("θ右=" + common::FormatAngleDms(R.theta));
    trace("");

    // Each side of the tower takes half of the line's turning angle.
    const double cb = std::cos(in.beta / 2), sb = std::sin(in.beta / 2);
    if (!IsTwoSection(in.layout)) {
        std::array<double, 4> x{}, y{}, zc{}, f{}, D{}, len{};
        for (int k = 0; k < 4; ++k) {
            // The single arc runs from one string end to the other: both reaches along the half
            // angle plus the crossarm width S. Reaches of 10 and 10 with β = 0 and S = 2 give x =
            // 22; equal reaches make y zero at any angle.
            x[k] = std::fabs(finite((L.u[k] + R.u[k]) * cb + in.S));
            y[k] = finite(std::fabs(L.u[k] - R.u[k]) * sb);
            zc[k] = std::fabs(finite(L.v[k] - R.v[k]));
            // aL and aR are the heights of the two string ends above the jumper's lowest level.
            // The sag at mid-chord follows from both: 4 and 1 give (2 + 1)² / 4 = 2.25, and equal
            // heights give that height itself.
            const double aL = finite(in.F - Sigma[k] * zv / 2 - L.v[k]);
            const double aR = finite(in.F - Sigma[k] * zv / 2 - R.v[k]);
            const double root = sqrtChecked(aL) + sqrtChecked(aR);
            f[k] = root * root / 4;
            const Arc arc = arcOf(x[k], y[k], zc[k], f[k]);
            D[k] = arc.D;
            len[k] = arc.length;
        }
        out.total = len;
        group(trace, "L?x", "", x);
        group(trace, "L?y", "", y);
        group(trace, "L?z", "", zc);
        group(trace, "f?", "", f);
        group(trace, "L?", "", D);
        return;
    }

    double Xj = in.X, Yj = in.Y;
    // This layout uses the spacing z as its inner offset in place of Y. Unless two tension strings
    // are chosen, X is also reduced by z/2: X = 1.5 and z = 0.4 give 1.3.
    if (in.layout == 21) {
        Yj = in.z;
        Xj = in.tensionStringCount == "2" ? in.X : in.X - in.z / 2;
    }
    const double cp = std::cos(in.phi), sp = std::sin(in.phi);
    // One side's arc, from the tension string's end to the lower end of the jumper string. It
    // spans only half of the crossarm width, hence S / 2.
    auto section = [&](const SideValues& s, const std::string& suffix, std::array<double, 4>& lengths) {
        std::array<double, 4> x{}, y{}, zc{}, f{}, D{};
        for (int k = 0; k < 4; ++k) {
            const bool lowerOne = k == 0 || k == 3;
            const bool innerOne = k == 2 || k == 3;
            // Lower sub-conductors hang zv further down the tilted jumper string: M = 2 and zv =
            // 0.4 give 2.4 for a and d, 2 for b and c.
            const double e = lowerOne ? zv : 0;
            x[k] = std::fabs(finite(s.u[k] * cb + in.S / 2));
            // Sideways position at the jumper string. The tilt φ draws it back by the string's
            // length times sin φ, and the half spacing tilts along with the string.
            const double t = finite(Xj + (innerOne ? Yj : 0) - (in.M + e) * sp + Tau[k] * (zh / 2) * cp);
            y[k] = std::fabs(finite(s.u[k] * sb + t));
            const double q = finite((in.M + e) * cp + Tau[k] * (zh / 2) * sp);
            zc[k] = std::fabs(finite(q - s.v[k]));
            // The sag F is taken from the lower end of the arc, so the other end stands F + zc
            // above the lowest point. F = 1 and zc = 3 give (2 + 1)² / 4 = 2.25; level ends give
            // F.
            const double root = sqrtChecked(finite(s.F + zc[k])) + sqrtChecked(s.F);
            f[k] = root * root / 4;
            const Arc arc = arcOf(x[k], y[k], zc[k], f[k]);
            D[k] = arc.D;
            lengths[k] = arc.length;  // kept section by section
        }
        group(trace, "L?x", suffix, x);
        group(trace, "L?y", suffix, y);
        group(trace, "L?z", suffix, zc);
        group(trace, "f?", suffix, f);
        group(trace, "L?", suffix, D);
    };
    section(L, "左", out.left);
    section(R, "右", out.right);
    // Must follow both section calls, which fill the two arrays added here.
    for (int k = 0; k < 4; ++k) out.total[k] = finite(out.right[k] + out.left[k]);
}

// Each column's k picks its slot out of a to d. A number that is not a layout gives an empty list
// without headings.
ResultList JumperLengthList(int layout, const Lengths& v) {
    ResultList list;
    const int bundle = bundleOf(layout);
    if (bundle == 0) return list;
    const std::vector<Column> columns = LengthColumns(bundle);
    list.headings.push_back("名称");
    list.widthsTwips.push_back(2000);
    for (const Column& c : columns) {
        list.headings.push_back(c.name);
        list.widthsTwips.push_back(1000);
    }
    auto row = [&](const char* name, const std::array<double, 4>& values) {
        std::vector<std::string> r{name};
        for (const Column& c : columns) r.push_back(result(values[c.k]));
        list.rows.push_back(std::move(r));
    };
    // Calculate sets the side lengths only for these layouts, so other layouts show the total
    // alone.
    if (IsTwoSection(layout)) {
        row("左侧跳线长度(m)", v.left);
        row("右侧跳线长度(m)", v.right);
    }
    row("总跳线长度(m)", v.total);
    return list;
}

// Pairs each record field with the array and slot that supply its value, using the same columns as
// the list so that saved and displayed lengths agree.
std::vector<ResultField> ResultFields(int layout) {
    std::vector<ResultField> fields;
    const std::vector<Column> columns = LengthColumns(bundleOf(layout));
    if (IsTwoSection(layout)) {
        for (const Column& c : columns) fields.push_back({LengthField(c.name, "左"), ResultField::Left, c.k});
        for (const Column& c : columns) fields.push_back({LengthField(c.name, "右"), ResultField::Right, c.k});
    }
    for (const Column& c : columns) fields.push_back({LengthField(c.name, "总"), ResultField::Total, c.k});
    return fields;
}

// The fields follow the cell order, strings first and then l, h, H and F, so the first field
// belongs to cell column 1. A row other than 2 is taken as the right side.
std::vector<std::string> GridFields(int layout, int row) {
    std::vector<std::string> f;
    if (!IsLayout(layout)) return f;
    const std::string side = row == 2 ? "左" : "右";
    for (const char* infix : schema::jumper::StringInfixes(bundleOf(layout))) f.push_back(schema::jumper::StringField(infix, side));
    f.push_back("l" + side + "(m)");
    f.push_back("h" + side + "(m)");
    f.push_back("H" + side + "(kN)");
    if (IsTwoSection(layout)) f.push_back("F" + side + "(m)");
    return f;
}

}  // namespace kesta::calc::n::jumper
