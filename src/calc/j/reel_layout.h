// The conductor reel layout of one tightening section ("J3配线计算"): the checks of the span
// table, the reels and the stringing data; the unstressed conductor lengths at stringing and at
// tightening tension; whether the reels and the front section's leftover conductor suffice; the
// conductor left over; and the proposed reel orders with the joints that fall in each span.
//
// No Qt here. Checks come back as data (message, title, style, the control to focus), results
// as the exact texts the window shows. Every loop is bounded: the reel drawing ends also when
// every reel is needed or a usable length is negative.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/routines/calc_message.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::j::reel_layout {

constexpr int MaxSpanRows = 100;  // rows of the span table the calculation holds
constexpr int MinReels = 2;
constexpr int MaxReels = 10;
constexpr int ProposalCount = 18;

// ---- the program's uniform generator ----------------------------------------------------------
// Single-precision values in [0, 1) from a linear congruential generator with a fixed start:
// every program start repeats the same sequence (never seeded from the clock). The values are
// multiples of 2^-23 below 1, so that floor(N × r) in single precision stays below N for every
// reel count.
class UniformGenerator {
public:
    static constexpr std::uint32_t Seed = 0x2545F491u;
    float next();

private:
    std::uint32_t state_ = Seed;
};
// The one generator of the program: each drawing continues where the last one stopped.
UniformGenerator& ProgramGenerator();

// ---- texts ---------------------------------------------------------------------------------------
// The general text of a single-precision value: up to 7 significant digits ("12", "12.5",
// "0.0001"), the mantissa-exponent form from 1E+07 up and below 1E-04 ("1.234568E+07").
using common::SingleText;

// ---- the checks and the calculation --------------------------------------------------------------

using calc::MessageStyle;

// A refusal: the message box and where the focus goes ("" for nowhere; otherwise the
// objectName of the control: "DBGrid", "MSFlexGrid1", "Text_c", ...).
struct Message {
    std::string text;
    std::string title;
    MessageStyle style = MessageStyle::Information;
    std::string focus;
    bool operator==(const Message&) const = default;
};

// One row of the work table "线盘档距" as stored ("" for a field without a value).
struct SpanRow {
    std::string towerNo;     // "杆号"
    std::string span;        // "档距(m)"
    std::string heightDiff;  // "悬挂点高差(m)"
    bool operator==(const SpanRow&) const = default;
};

// The rewriting of a row when the span grid loses the focus (and before the span check of the
// calculation): each of the three fields becomes FormatMagnitude of its text ("" stays "").
SpanRow NormaliseRow(const SpanRow& row);

// A numeric input: its text and the value the window keeps for it (the leading number).
struct Number {
    std::string text;
    double value = 0;
};
// The number of a text as an input box keeps it (0 when the text overflows).
Number NumberOf(const std::string& text);

struct Inputs {
    std::vector<SpanRow> rows;  // "线盘档距" in table order
    std::string wire;           // text of "Combo对象" ("" while none is chosen)
    double w = 0, A = 0, E = 0; // of the chosen wire: N/m, mm², MPa
    int reelCount = 0;          // ReelCount
    // Reel grid, column i = 1..reelCount: row 1 (reel number) and row 2 (length) texts.
    std::vector<std::string> reelNumbers;
    std::vector<std::string> reelLengths;
    std::string frontSection;   // "是", "否" or ""
    std::string junctionSite;   // "张力场", "牵引场" or ""
    Number c;                   // Text_c: 张力机预留线长 C
    Number extraPull;           // Text_L多: 多牵引长度 L多
    Number cutOff;              // Text_L切: 每盘线线头切除长 L切
    Number junctionSpan;        // Text交界档距: l交界
    Number junctionHeight;      // Text交界档高: h交界
    Number frontLeftover;       // Text余线: B1
    Number frontMachineSpan;    // Text临锚距1: l(-1)
    Number frontMachineHeight;  // Text临锚高1: h(-1)
    Number frontTension;        // Text前段紧线力: T前
    Number startSpan;           // Text张力机距: lo
    Number startHeight;         // Text张力机高: ho
    Number payOutTension;       // Text放线张力: T放
    Number endSpan;             // Text临锚距2: l(n+1)
    Number endHeight;           // Text临锚高2: h(n+1)
    Number tighteningTension;   // Text紧线张力: T紧
};

// What a successful calculation leaves for the reel orders and the record.
struct Layout {
    int reelCount = 0;                    // N
    std::vector<std::string> reelNumbers; // 盘号(1..N), index 0 unused ("")
    std::vector<double> usable;           // U(0..N): U(0) the front conductor, U(i) length − L切
    std::vector<float> towerNumbers;      // rows 1..n (index 0 unused)
    std::vector<double> tightLength;      // S紧(0..n−1)
    double span0 = 0, height0 = 0;        // L(0), h(0)
    double payOutTotal = 0;               // 放线总长
    double tightTotal = 0;                // 紧线总长
    double c = 0, extraPull = 0;          // C, L多
    double tighteningTension = 0, A = 0, gamma = 0, tightFactor = 1;
    bool front = false;
    bool tensionSiteAtJunction = true;    // "张力场"
    int rows() const { return static_cast<int>(towerNumbers.size()) - 1; }  // n
};

struct Outcome {
    // The rows as rewritten between the tower-number checks and the span check (absent when a
    // check before it refused): the window writes them back into the work table.
    std::optional<std::vector<SpanRow>> normalisedRows;
    // The trace items computed so far ("放线伸长系数=1.000012", ...).
    std::vector<std::string> trace;
    std::optional<Message> refusal;
    bool runtimeFailure = false;  // an arithmetic failure (zero cross-section, overflow, ...)
    std::optional<Layout> layout; // set on success
    std::string remaining;        // B, "####0.0", on success
};

Outcome Calculate(const Inputs& in);

// ---- the reel orders -------------------------------------------------------------------------------

// The column headers of the proposal list: the order, the leftover, span 0, then per row i of
// 1..n−1 tower(i) & "—" & tower(i+1) & "接头位置".
std::vector<std::string> ProposalHeaders(const Layout& layout);
std::vector<int> ProposalColumnWidths(const Layout& layout);  // twips

struct Proposal {
    std::vector<int> reels;          // reel indices 1..N in drawing order
    std::vector<double> lengths;     // the lengths used, the last one cut to what is needed
    std::string order;               // " 3 1 2"
    double leftover = 0;             // what stays on the last reel
    std::string leftoverText;        // "0.0"
    std::vector<std::string> joints; // joints[0]: span 0; joints[i]: row i (1..n−1)
};

struct Drawing {
    std::vector<Proposal> proposals;
    // The drawing stopped on a run-time failure ("数据有误,无法继续计算!"); the proposals
    // drawn before it stay.
    bool failed = false;
};

Drawing DrawProposals(const Layout& layout, UniformGenerator& generator);

// The reel indices of an order text, as the save walks it (" 3 1 10" gives 3, 1, 10), at most
// MaxReels of them.
std::vector<int> OrderIndices(const std::string& order);

}  // namespace kesta::calc::j::reel_layout
