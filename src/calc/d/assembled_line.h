// The cut length of a conductor for assembled (prefabricated) stringing over a run of spans
// measured with a theodolite: the computation behind FormD3, without Qt.
//
// Each span row holds the sight distances La, Lb to the span's ends A and B, their vertical
// angles αa, αb and the horizontal angle β between the sightings (degrees); the row gives the
// horizontal span l = √((La·cos αa)² + (Lb·cos αb)² − 2·La·cos αa·Lb·cos αb·cos β) and the
// height difference h = |La·sin αa − Lb·sin αb|. The suspended length Lo sums the catenary
// lengths at the theoretical tension; the cut length L corrects it for the measuring tension and
// temperature, the creep, the two strain strings and three elongations.
//
// The window keeps the values of its fourteen boxes (the temperatures keep their sign; 0 ℃ is a
// value) and the rows of its work table "装配线测量". Checks are titled as the window's
// messages are, all with the information icon.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/routines/calc_message.h"

namespace kesta::calc::d::assembled_line {

inline constexpr int MaxRows = 100;

struct Inputs {
    double W0 = 0, lambda = 0, S = 0, E = 0, w = 0;
    double tMeasured = 0, HMeasured = 0, alpha = 0, tTheory = 0, HTheory = 0, K = 0;
    double dLp = 0, dLq = 0, dLn = 0;
    // Whether the text of these boxes is empty: the two temperatures, the measuring tension and
    // the three elongations are missing only when empty.
    bool tMeasuredEmpty = true, HMeasuredEmpty = true, tTheoryEmpty = true;
    bool dLpEmpty = true, dLqEmpty = true, dLnEmpty = true;
};

// A row of the span table: "档号", "La(m)", "Lb(m)", "αa(度)", "αb(度)", "β(度)" as the decimal
// parse of their texts; nullopt for an empty (Null) cell.
using Row = std::array<std::optional<double>, 6>;

// Checks 1 to 15 of the inputs, in order.
std::optional<CalcFailure> CheckInputs(const Inputs& in);

struct Span {
    double l = 0, h = 0;
};

struct Outcome {
    // A check that failed (focus "DBGrid"; row 1-based and column where it names a cell).
    std::optional<CalcFailure> refusal;
    // A run-time fault: the window's failure message.
    bool failed = false;
    // The spans computed before the calculation ended or completed, in row order.
    std::vector<Span> spans;
    // Set when the calculation completed.
    std::optional<double> Lo, L;
    // "l1=…", "h1=…", "\r" per row, then "ΔL1=…", "ΔL2=…", "ΔLg=…", "\r", "\r"; an item "\r"
    // is a line break.
    std::vector<std::string> trace;
};

// The span checks and the calculation, after CheckInputs passed.
Outcome Calculate(const Inputs& in, const std::vector<Row>& rows);

}  // namespace kesta::calc::d::assembled_line
