// The aerial marking of four-conductor bundles at the stringing blocks: the length adjustments
// ΔL内上, ΔL内下, ΔL外上 and ΔL外下 of the four sub-conductors of each phase entered in the
// phase grid, for parallel attachment holes (all three phases) and, later, for non-parallel
// ones. Plain C++, no Qt; the windows hold the grid and the state between runs.
//
// What a window does with a run, inside its run-time guard:
// - Outcome::failure -> its message box; focus "MSFlexGrid1" puts the grid's current cell on
//   (row, column) and gives the grid the focus. The window then clears its results.
// - common::ArithmeticError -> "数据有误,无法继续计算!" titled "参数错误" (information icon).
// - Success -> the result list from FillResultList, the trace, saving enabled.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/routines/calc_message.h"
#include "schema/quad_bundle_tables.h"

namespace kesta::calc::l::quad_bundle {

using Failure = CalcFailure;
using Trace = std::vector<std::string>;
inline constexpr const char* LineBreak = "\r";

// The phases of a quad-bundle record, in writer order, and their prefixes "内相", "中相", "外相"
// (the table declares them).
using schema::quad_bundle::Phase;
using schema::quad_bundle::Inner;
using schema::quad_bundle::Middle;
using schema::quad_bundle::Outer;
using schema::quad_bundle::PhaseCount;
using schema::quad_bundle::PhasePrefix;
// The number of the phase in the grid messages: 1, 2, 3.
inline int PhaseNumber(int phase) { return phase + 1; }

// The four adjustments of a phase, in the order ΔL内上, ΔL内下, ΔL外上, ΔL外下.
using Adjustments = std::array<double, 4>;
using schema::quad_bundle::AdjustmentNames;

// The members a quad-bundle window keeps between runs and shares with its record.
struct PhaseState {
    // Whether the phase's column holds data (and was computed).
    std::array<bool, PhaseCount> PhaseEntered{};
    // The window's copy of the grid's texts, entry r - 1 for grid row r: the row's name and the
    // text of each phase.
    struct Row {
        std::string name;
        std::array<std::string, PhaseCount> phase;
    };
    std::vector<Row> PhaseGridTexts = std::vector<Row>(20);
    std::array<Adjustments, PhaseCount> PhaseResults{};
};

// The phase grid as the window shows it: texts[r][c] for every row and column (row 0 and
// columns 0 and 1 fixed), with the grid column of each phase the window has.
struct Grid {
    std::vector<std::vector<std::string>> texts;
    std::array<int, PhaseCount> column{};  // grid column of the phase; 0: the window lacks it
    const std::string& text(int r, int c) const { return texts[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]; }
    std::string& text(int r, int c) { return texts[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]; }
    int rows() const { return static_cast<int>(texts.size()); }
};

// The names and units of rows 1 to 15 of the parallel-hole grid.
struct RowSpec {
    const char* name;
    const char* unit;
};
extern const std::array<RowSpec, 15> ParallelRows;
// The record field families of those rows (the field is the phase prefix and the family).
using schema::quad_bundle::ParallelFamilies;

// The line inputs of the window.
struct Scalars {
    double g = 0;      // specific load of the wire, N/(m·mm²)
    double S = 0;      // section of the wire, mm²
    double sigma = 0;  // σ, MPa
    double L = 0;      // span, m
    double alpha = 0;  // α, radians
    double a = 0;      // sub-conductor spacing, m
};

struct Outcome {
    std::optional<Failure> failure;
    Trace trace;  // empty after a refusal
};

// The parallel-hole run: the checks in their order, then every entered phase. Sets
// state.PhaseEntered once the line inputs pass, copies the entered columns into
// state.PhaseGridTexts, rewrites row 2 of the entered phases as its magnitude in grid, and
// stores each computed phase's adjustments in state.PhaseResults. Throws
// common::ArithmeticError on a run-time failure.
Outcome CalculateParallel(const Scalars& in, Grid& grid, PhaseState& state);

// The intermediate values of one phase of the parallel-hole run (the trace's items).
struct ParallelPhase {
    std::array<double, 4> heightTerm{};  // ΔL挂点高差 内上, 外上, 外下, 内下
    double lambda = 0, phi = 0, g0 = 0, theta = 0, thetaString = 0, stringTerm = 0;
    std::array<double, 4> shiftTerm{};  // ΔL挂点平移 内上, 外上, 外下, 内下
    double bundleTerm = 0;              // ΔL同相上下线
    Adjustments result{};
    bool raised = false;  // θ or θ绝缘子 below 0
};
// The phase's numbers in the row order of the grid (rows 2 to 15: h, Gj, Δh ×4, X ×4, λ ×4)
// with h already signed.
ParallelPhase ComputeParallelPhase(const Scalars& in, const std::array<double, 14>& rows);

// The cells of the result list: four rows (ΔL内上 … ΔL外下), a text per phase, "###0.000"
// followed by "m" for an entered phase, empty otherwise.
std::array<std::array<std::string, PhaseCount>, 4> ResultCells(const PhaseState& state);
// An adjustment as the record stores it: "###0.000".
std::string AdjustmentText(double v);

// ---- non-parallel attachment holes (the two side phases) ---------------------------------------

// The names and units of rows 1 to 19 of the non-parallel grid (rows 16 to 19, the AC rows, only
// while the marks lie between the blocks) and the record fields of its 内相 and 外相 cells.
extern const std::array<RowSpec, 19> NonParallelRows;
using schema::quad_bundle::NonParallelFields;
using schema::quad_bundle::NonParallelFieldNames;

struct NonParallelScalars : Scalars {
    double beta = 0;         // β, radians
    double r = 0;            // block radius, m
    std::string between;     // "是", "否" or "" (no choice)
};

// The non-parallel run over 内相 (grid column 2) and 外相 (column 3): the checks in their order,
// then each entered phase; the outer phase's AC cells are emptied in grid. Otherwise as
// CalculateParallel.
Outcome CalculateNonParallel(const NonParallelScalars& in, Grid& grid, PhaseState& state);

// One phase of the non-parallel run. v: rows 2 .. 19 (h signed, Gj, Δh1 ×4, OC ×4, λ ×4, AC ×4,
// each group in the row order 内上, 外上, 外下, 内下); outer: the outer-angle phase.
struct NonParallelPhase {
    double lambda = 0, phi = 0, g0 = 0, theta = 0, thetaString = 0, stringTerm = 0;
    std::array<double, 4> cad{}, x{}, y{}, heightTerm{}, shiftTerm{};  // 内上, 外上, 外下, 内下
    double bundleTerm = 0;
    Adjustments result{};
    bool raised = false;
};
NonParallelPhase ComputeNonParallelPhase(const NonParallelScalars& in, const std::array<double, 18>& v, bool outer);

// "数据有误,无法继续计算!", "参数错误", information icon.
Failure RuntimeFailure();

}  // namespace kesta::calc::l::quad_bundle
