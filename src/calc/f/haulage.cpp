/*
 * Adds up, tower by tower, the weight hauled and its product with the haul distance for five kinds
 * of material, and derives the mean distance from the two grand totals. The weight tables are read
 * first, since each haulage row finds its unit weights there by code. A fault the user can correct
 * ends the run with a message in the outcome, while an absent value, a table beyond its limit or
 * an arithmetic error is thrown and becomes a plain flag in Calculate. Normalised tidies the cells
 * of one row and is not called by the calculation, which takes the texts as they are.
 */
#include "calc/f/haulage.h"

#include <cmath>

#include "common/routines/identifier.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::f::haulage {

using common::finite;

namespace {

constexpr const char* Check = "检验";
constexpr const char* Wrong = "参数错误";

// A run-time failure of the calculation (the window shows its one message).
struct RuntimeFailure {};

// Row 0 stands for a message about the whole table, such as an empty table or a duplicate; other
// messages pass the row counted from 1.
CalcFailure message(std::string text, const char* title, const char* grid, int row = 0) {
    return CalcFailure{std::move(text), title, MessageStyle::Information, grid, row, 0};
}

// A code cell: one without a value counts as empty.
std::string codeText(const Cell& c) { return c ? *c : std::string(); }

// Any other cell must hold a value.
const std::string& valueText(const Cell& c) {
    // Thrown rather than reported, so an absent cell ends the whole calculation without naming its
    // row. Codes go through codeText instead and get their own message.
    if (!c) throw RuntimeFailure{};
    return *c;
}

double numberValue(const std::string& text) { return common::LeadingNumber(text); }

// Strips spaces only, at both ends: "  A 1 " becomes "A 1". The early return for a blank text
// keeps npos out of the subtraction below.
std::string trimmed(const std::string& s) {
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::string list(double v) { return common::FormatPattern(v, "###0.0"); }
std::string box(double v) { return common::FormatPattern(v, "######0.0"); }

// One weight table: its codes and unit weights, checked in row order, then its duplicates.
struct TypeTable {
    const char* name;  // "基础重量表"
    const char* grid;
    // Parallel to weights: the weight at an index belongs to the code at the same index.
    std::vector<std::string> codes;
    std::vector<double> weights;
};

// Fills t and returns the first failure. A failure can leave one more code than weights, so the
// table may be used for lookups only after nullopt.
std::optional<CalcFailure> readTypes(const std::vector<WeightRow>& rows, TypeTable& t) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        const std::string code = codeText(rows[i].code);
        // Comes before the limit test, so an uncoded row past the limit still gets this message.
        if (code.empty()) return message(std::string(t.name) + "中 " + std::to_string(row) + " 行无代号! ", Wrong, t.grid, row);
        // The working list has room for 30 types.
        if (row > MaxTypes) throw RuntimeFailure{};
        t.codes.push_back(code);
        const std::string& weight = valueText(rows[i].weight);
        // Zero and negative weights are refused like unreadable ones. This also keeps the total
        // weight above zero for the final division.
        if (!ReadsAsNumber(weight) || !(numberValue(weight) > 0))
            return message(std::string(t.name) + "中 " + std::to_string(row) + " 行无重量! ", Wrong, t.grid, row);
        t.weights.push_back(numberValue(weight));
    }
    // Runs after the row loop, so a missing code or weight anywhere is reported before a
    // duplicate. Writing i + 1 < size avoids subtracting from an unsigned size that may be 0.
    for (std::size_t i = 0; i + 1 < t.codes.size(); ++i)
        for (std::size_t j = i + 1; j < t.codes.size(); ++j)
            if (common::SameIdentifier(t.codes[j], t.codes[i])) return message(std::string(t.name) + "中 " + t.codes[i] + " 型重复! ", Wrong, t.grid);
    return std::nullopt;
}

// The unit weight of the first row with this code.
std::optional<double> weightOf(const TypeTable& t, const std::string& code) {
    // Compares the exact text, so a haulage row must spell the code as the table does.
    for (std::size_t i = 0; i < t.codes.size(); ++i)
        if (t.codes[i] == code) return t.weights[i];
    return std::nullopt;
}

// Stops at the first failure, so the order of the steps decides which message appears when several
// things are wrong.
void run(const Tables& in, Outcome& out) {
    // 2. Empty tables.
    if (in.haulage.empty()) {
        out.failure = message(" 请先在运输情况表中添入数据 ", Check, HaulageGrid);
        return;
    }
    if (in.foundations.empty()) {
        out.failure = message(" 请先在基础重量表中添入数据 ", Check, FoundationGrid);
        return;
    }
    if (in.towers.empty()) {
        out.failure = message(" 请先在杆塔重量表中添入数据 ", Check, TowerGrid);
        return;
    }
    if (in.insulators.empty()) {
        out.failure = message(" 请先在绝缘子重量表中添入数据 ", Check, InsulatorGrid);
        return;
    }
    // 3. - 5. The weight tables.
    TypeTable foundations{"基础重量表", FoundationGrid, {}, {}};
    TypeTable towers{"杆塔重量表", TowerGrid, {}, {}};
    TypeTable insulators{"绝缘子重量表", InsulatorGrid, {}, {}};
    // The pairs hold pointers, so readTypes fills the three tables declared above. The assignment
    // in the condition stores the failure and tests it at once.
    for (auto [rows, table] : {std::pair{&in.foundations, &foundations}, std::pair{&in.towers, &towers},
                               std::pair{&in.insulators, &insulators}})
        if ((out.failure = readTypes(*rows, *table))) return;
    // 6. Tower numbers.
    std::vector<std::string> numbers;
    for (std::size_t i = 0; i < in.haulage.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        // An absent cell throws here; a present but empty one gets the message with its row.
        const std::string& tower = valueText(in.haulage[i].tower);
        if (tower.empty()) {
            out.failure = message(" 运输情况表中,第 " + std::to_string(row) + " 行缺少杆塔号 ", Check, HaulageGrid, row);
            return;
        }
        if (row > MaxTowers) throw RuntimeFailure{};
        numbers.push_back(tower);
    }
    // 7. Duplicate tower numbers.
    for (std::size_t i = 0; i + 1 < numbers.size(); ++i)
        for (std::size_t j = i + 1; j < numbers.size(); ++j)
            if (common::SameIdentifier(numbers[j], numbers[i])) {
                // Indices become row numbers counted from 1: a match of 0 and 2 is reported as
                // rows 1 and 3.
                out.failure = message(" 运输情况表中,第 " + std::to_string(i + 1) + " 行杆塔号与第 " + std::to_string(j + 1) +
                                          " 行杆塔号重复 ",
                                      Check, HaulageGrid);
                return;
            }
    // 8. The list anew; every total from 0.
    out.listRebuilt = true;
    // A reference into the outcome: if a later row fails with a message, the items and sums of the
    // rows before it stay there, while the boxes are not filled.
    Totals& t = out.totals;
    // 9. Row by row.
    for (std::size_t i = 0; i < in.haulage.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        const HaulageRow& r = in.haulage[i];
        const std::string& tower = numbers[i];
        double d = 0;
        // Each part must have a value, but single parts may be 0, since only the sum is tested:
        // 1.5 + 0 + 0.5 + 0 gives 2.
        for (const Cell& c : r.distances) d = finite(d + numberValue(valueText(c)));
        if (d == 0) {
            out.failure = message(tower + " 杆塔号距离为零! ", Wrong, HaulageGrid, row);
            return;
        }
        const std::string foundation = codeText(r.foundation);
        if (foundation.empty()) {
            out.failure = message(tower + " 号无基础代号! ", Wrong, HaulageGrid, row);
            return;
        }
        const std::string towerType = codeText(r.towerType);
        if (towerType.empty()) {
            out.failure = message(tower + " 号无杆塔代号! ", Wrong, HaulageGrid, row);
            return;
        }
        const std::string insulator = codeText(r.insulator);
        if (insulator.empty()) {
            out.failure = message(tower + " 号无绝缘子代号! ", Wrong, HaulageGrid, row);
            return;
        }
        // Conductor and other tonnes count only as positive numbers, without a message.
        const auto tonnes = [](const std::string& text) {
            return ReadsAsNumber(text) && numberValue(text) > 0 ? numberValue(text) : 0.0;
        };
        // valueText runs before the lambda, so an absent cell still ends the calculation; only a
        // present text can count as 0.
        const double w = tonnes(valueText(r.wire));
        const double o = tonnes(valueText(r.other));
        const std::optional<double> f = weightOf(foundations, foundation);
        if (!f) {
            out.failure = message(" 基础重量表中找不到 " + foundation + " 型重量! ", Wrong, HaulageGrid, row);
            return;
        }
        const std::optional<double> tw = weightOf(towers, towerType);
        if (!tw) {
            out.failure = message(" 杆塔重量表中找不到 " + towerType + " 型重量! ", Wrong, HaulageGrid, row);
            return;
        }
        const std::optional<double> s = weightOf(insulators, insulator);
        if (!s) {
            out.failure = message(" 绝缘子重量表中找不到 " + insulator + " 型重量! ", Wrong, HaulageGrid, row);
            return;
        }
        // For example 12 + 5 + 0.5 + 2 + 0.5 = 20 for one tower.
        const double all = finite(*f + *tw + *s + w + o);
        // Only these texts are rounded; the sums below use the full values. Two rows of 0.04 are
        // each listed as 0.0, yet together give 0.1 in the box.
        out.items.push_back(Item{tower, list(d), list(all)});
        t.Q基础 = finite(t.Q基础 + *f);
        // Weight times distance: 12 over a distance of 2 adds 24. The other M sums follow the same
        // pattern.
        t.M基础 = finite(t.M基础 + finite(*f * d));
        t.Q杆塔 = finite(t.Q杆塔 + *tw);
        t.M杆塔 = finite(t.M杆塔 + finite(*tw * d));
        t.Q串 = finite(t.Q串 + *s);
        t.M串 = finite(t.M串 + finite(*s * d));
        t.Q线 = finite(t.Q线 + w);
        t.M线 = finite(t.M线 + finite(w * d));
        t.Q其它 = finite(t.Q其它 + o);
        t.M其它 = finite(t.M其它 + finite(o * d));
        t.Q = finite(t.Q + all);
        t.M = finite(t.M + finite(all * d));
    }
    // 11. The boxes.
    t.R = common::div(t.M, t.Q);
    // R is the mean distance weighted by load: 20 over 2 and 10 over 5 give (40 + 50) / 30 = 3.
    // The texts must follow the member order of Boxes, M before Q for each kind.
    out.boxes = Boxes{box(t.M基础), box(t.Q基础), box(t.M杆塔), box(t.Q杆塔), box(t.M串), box(t.Q串), box(t.M线),
                      box(t.Q线),   box(t.M其它), box(t.Q其它), box(t.M),     box(t.Q),     box(t.R)};
}

}  // namespace

bool ReadsAsNumber(const std::string& text) { return common::IsNumericText(text); }

// Turns both exception types into one flag, so neither of them leaves this function.
Outcome Calculate(const Tables& tables) {
    Outcome out;
    try {
        run(tables, out);
    } catch (const RuntimeFailure&) {
        out.runtimeFailure = true;
    } catch (const common::ArithmeticError&) {
        out.runtimeFailure = true;
    }
    if (out.runtimeFailure) {
        // Drops partial sums after a thrown failure. Items and listRebuilt are kept, so the list
        // may still hold the rows finished before it.
        out.totals = Totals{};
        out.boxes = Boxes{};
    }
    return out;
}

// Absent cells become empty texts, so a missing tower number in a normalised row gets its message
// instead of a thrown failure.
HaulageRow Normalised(const HaulageRow& row) {
    const auto text = [](const Cell& c) -> Cell { return c ? trimmed(*c) : std::string(); };
    const auto magnitude = [](const Cell& c) -> Cell { return c ? common::FormatMagnitude(*c) : std::string(); };
    const auto tonnes = [](const Cell& c) -> Cell {
        if (!c) return std::string();
        try {
            // The sign is dropped, so -3.5 becomes 3.5 and counts in the calculation, where a
            // negative number would count as 0.
            return common::NumberText(std::fabs(common::LeadingNumber(*c)));
        } catch (const common::ArithmeticError&) {
            return c;  // a number beyond the double range stays as typed; the calculation reports it
        }
    };
    HaulageRow out;
    out.tower = text(row.tower);
    for (std::size_t k = 0; k < 4; ++k) out.distances[k] = magnitude(row.distances[k]);
    out.foundation = text(row.foundation);
    out.towerType = text(row.towerType);
    out.insulator = text(row.insulator);
    out.wire = tonnes(row.wire);
    out.other = tonnes(row.other);
    return out;
}

// Trims the code as the haulage rows trim theirs, which the exact comparison in weightOf depends
// on.
WeightRow Normalised(const WeightRow& row) {
    WeightRow out;
    out.code = row.code ? trimmed(*row.code) : std::string();
    out.weight = row.weight ? common::FormatMagnitude(*row.weight) : std::string();
    return out;
}

}  // namespace kesta::calc::f::haulage
