// The structure that a whole-structure erection raises: its weight and centre of gravity from a
// tower segment table or a pole description, and the bending moments along it while it lies
// horizontally in its slings, with the moment diagram. Shared by the erection windows of
// chapter I; no Qt.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace kesta::calc::i::erected {

// One column of a tower segment grid, from the top of the tower down.
struct TowerSegment {
    double length = 0.0;  // l(i), m
    double weight = 0.0;  // w(i), kN (spread evenly over the length)
};

// A pole structure of one or more identical columns (hollow frustums; "等径杆" holds equal end
// diameters) with its attachments; heights above the butt.
struct PoleShape {
    double height = 0.0;            // h杆, m
    double outerBig = 0.0;          // D大外, m
    double outerSmall = 0.0;        // D小外, m
    double innerBig = 0.0;          // d大内, m
    double innerSmall = 0.0;        // d小内, m
    double singleWeight = 0.0;      // P单杆, kN
    double upperArmWeight = 0.0;    // P上横担, kN
    double upperArmHeight = 0.0;    // h上横担, m
    double lowerArmWeight = 0.0;    // P下横担, kN
    double lowerArmHeight = 0.0;    // h下横担, m
    double beamWeight = 0.0;        // P杆补, kN
    double beamHeight = 0.0;        // h杆补, m
    double braceWeight = 0.0;       // P叉梁, kN (total of the cross braces)
    double upperBraceHeight = 0.0;  // h上叉, m
    double lowerBraceHeight = 0.0;  // h下叉, m
};

// j, k and the height of the structure.
struct StructureMass {
    double weight = 0.0;  // j, kN
    double centre = 0.0;  // k, m above the base
    double height = 0.0;  // H (Σ l) or h杆, m
};

// The tower table: j = Σ w + P补, k = [Σ (H − c − l/2)·w + h补·P补] / j.
// ArithmeticError when j is 0.
StructureMass TowerWeight(const std::vector<TowerSegment>& segments, double beamWeight, double beamHeight);

// The pole description for poleCount columns. ArithmeticError when j or a diameter term is 0.
StructureMass PoleWeight(const PoleShape& pole, int poleCount);

// One straight line of the moment diagram, in the twips of the diagram picture (9315 × 1290;
// the base line at Y = 645; the largest moment 550 from it; markers from 0 to 1290).
struct DiagramLine {
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};

inline constexpr double DiagramWidth = 9315.0;
inline constexpr double DiagramHeight = 1290.0;
inline constexpr double DiagramBase = 645.0;

// A sling force across the axis of the lying structure, at a distance from its top; it acts on
// the part of the structure beyond it.
struct LiftForce {
    double position = 0.0;  // u, m from the top
    double force = 0.0;     // kN, lifting
};

// Where the windows' copies of the scan differ.
struct MomentScanOptions {
    int extremeColumns = 4;       // columns of the pole's extremes grid; one more is a failure
    bool stopDrawingAtEnd = true;  // pass 2 stops after the stroke at the first u ≥ L − 0.01
    bool supportForce = false;    // a vertical force at the butt side of the pole
    double supportPosition = 0.0;  // u of that force (h杆 − z)
    double supportValue = 0.0;     // the force, kN
};

// One extreme of a pole's moment: the moment one step before the fall, the position where the
// fall was seen.
struct MomentExtreme {
    double moment = 0.0;    // kNm
    double position = 0.0;  // m from the top
};

struct MomentScanResult {
    double maxMoment = 0.0;                  // Mmax, sign kept
    std::array<double, 10> segmentMaxima{};  // tower: per segment, sign kept
    std::vector<MomentExtreme> extremes;     // pole: in order of discovery
    std::vector<DiagramLine> lines;          // in drawing order (after the preparation's lines)
};

// The longest structure a scan walks (its steps are 0.01 m).
inline constexpr double MaxScanLength = 1000.0;

// The preparation drawn before any scan: the base line and, for a tower of two or more segments
// whose moments are wanted, the segment boundaries.
std::vector<DiagramLine> DiagramFrame(const std::vector<TowerSegment>& segments, bool towerBoundaries);

// The lattice tower lying horizontally: own weight of the segments (weight per metre), the
// reinforcement P补 at u = H − h补, the lifting forces. ArithmeticError on a run-time fault, a
// length beyond MaxScanLength or a segment index beyond the table.
MomentScanResult ScanTowerMoments(const std::vector<TowerSegment>& segments, double beamWeight,
                                  double beamHeight, const std::vector<LiftForce>& lifts,
                                  const MomentScanOptions& options);

// The pole structure lying horizontally: the frustum's own weight, the attachments, the lifting
// forces (and the support force where the options ask for it); the moment of one column.
// ArithmeticError on a run-time fault, a length beyond MaxScanLength or an extreme beyond the
// last extreme column.
MomentScanResult ScanPoleMoments(const PoleShape& pole, int poleCount, const std::vector<LiftForce>& lifts,
                                 const MomentScanOptions& options);

}  // namespace kesta::calc::i::erected
