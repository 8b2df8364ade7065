/*
 * Computes the weight and centre of gravity of a segmented tower or a hollow tapered pole, and the
 * bending moment along it while it lies in its slings. Distances along the lying structure run
 * from its top, while attachment heights run up from the base, so the scans convert a height by
 * subtracting it from the total length. Both scans walk the structure twice in 0.01 m steps: the
 * first pass finds the largest moment, the second draws the profile scaled to it. The functions
 * share no state, and bad input or a failed calculation leaves them as an ArithmeticError.
 */
#include "calc/i/erected_structure.h"

#include <cmath>

#include "calc/i/erection_arith.h"

namespace kesta::calc::i::erected {

using namespace erection_arith;

namespace {

[[noreturn]] void invalid(const char* what) {
    throw common::ArithmeticError(common::ArithmeticError::Kind::InvalidArgument, what);
}

void checkLength(double L) {
    // Written as a negation so that NaN is refused along with zero and negative lengths. The upper
    // limit bounds a pass to about 100000 steps.
    if (!(L > 0.0) || L > MaxScanLength) invalid("scan length");
}

double X(double u, double L) { return D(u * DiagramWidth, L); }

}  // namespace

// Moments are taken about the base. Segments of 10 m and 4 kN over 20 m and 8 kN, with no beam,
// have centres 25 m and 10 m up, so the centre of gravity is (100 + 80) / 12 = 15 m.
StructureMass TowerWeight(const std::vector<TowerSegment>& segments, double beamWeight, double beamHeight) {
    StructureMass r;
    double H = 0.0;
    std::vector<double> top;
    for (const TowerSegment& s : segments) {
        top.push_back(H);
        H = F(H + s.length);
    }
    double sumW = 0.0;
    for (const TowerSegment& s : segments) sumW = F(sumW + s.weight);
    double j = F(sumW + beamWeight);
    double moment = 0.0;
    for (std::size_t i = 0; i < segments.size(); ++i)
        moment = F(moment + segments[i].weight * (H - top[i] - segments[i].length / 2.0));
    moment = F(moment + beamWeight * beamHeight);
    r.weight = j;
    r.centre = D(moment, j);
    r.height = H;
    return r;
}

StructureMass PoleWeight(const PoleShape& p, int poleCount) {
    StructureMass r;
    const double N = poleCount;
    double j = F(N * p.singleWeight + p.upperArmWeight + p.lowerArmWeight + p.beamWeight + p.braceWeight);
    const double DB = p.outerBig, DS = p.outerSmall, dB = p.innerBig, dS = p.innerSmall;
    // Centroid of a hollow frustum above its big end, as outer solid minus inner solid. With equal
    // end diameters num / den is 6 / 3, which puts hc at half the height.
    double num = F((DB * DB + 2.0 * DB * DS + 3.0 * DS * DS) - (dB * dB + 2.0 * dB * dS + 3.0 * dS * dS));
    double den = F((DB * DB + DB * DS + DS * DS) - (dB * dB + dB * dS + dS * dS));
    double hc = D(F(p.height / 4.0 * num), den);
    // The brace weight is split evenly between its two heights.
    double moment = F(N * p.singleWeight * hc + p.upperArmHeight * p.upperArmWeight +
                      p.lowerArmHeight * p.lowerArmWeight + p.beamHeight * p.beamWeight +
                      (p.lowerBraceHeight + p.upperBraceHeight) * p.braceWeight / 2.0);
    r.weight = j;
    r.centre = D(moment, j);
    r.height = p.height;
    return r;
}

std::vector<DiagramLine> DiagramFrame(const std::vector<TowerSegment>& segments, bool towerBoundaries) {
    std::vector<DiagramLine> lines{{0.0, DiagramBase, DiagramWidth, DiagramBase}};
    if (towerBoundaries && segments.size() >= 2) {
        double H = 0.0;
        for (const TowerSegment& s : segments) H = F(H + s.length);
        double c = 0.0;
        for (std::size_t i = 1; i < segments.size(); ++i) {
            c = F(c + segments[i - 1].length);
            // Segments of 10 m and 20 m give one boundary, at 10 * 9315 / 30 = 3105.
            const double x = D(c * DiagramWidth, H);
            lines.push_back({x, 0.0, x, DiagramHeight});
        }
    }
    return lines;
}

MomentScanResult ScanTowerMoments(const std::vector<TowerSegment>& seg, double beamWeight, double beamHeight,
                                  const std::vector<LiftForce>& lifts, const MomentScanOptions& options) {
    MomentScanResult r;
    const std::size_t n = seg.size();
    // The limit of 10 matches the fixed arrays that hold the segment maxima.
    if (n == 0 || n > 10) invalid("segments");
    std::vector<double> top(n), perMetre(n);
    double H = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        top[i] = H;
        H = F(H + seg[i].length);
        perMetre[i] = D(seg[i].weight, seg[i].length);
    }
    checkLength(H);
    const double beamAt = H - beamHeight;
    // Moment of everything above the cut at u, where j must be the segment holding the cut. Whole
    // segments act at their centres and the cut one by its part above u; weights count negative,
    // lifts positive.
    auto moment = [&](double u, std::size_t j) {
        double M = 0.0;
        for (std::size_t m = 0; m < j; ++m) M = M - (u - top[m] - seg[m].length / 2.0) * perMetre[m] * seg[m].length;
        M = M - (u - top[j]) * (u - top[j]) * perMetre[j] / 2.0;
        for (const LiftForce& f : lifts)
            if (u > f.position) M = M + (u - f.position) * f.force;
        if (u > beamAt) M = M - (u - beamAt) * beamWeight;
        return F(M);
    };
    // The index only moves forward, one segment per call, so u must rise from call to call and j
    // must be reset before a new pass. A cut exactly on a boundary still belongs to the upper
    // segment.
    auto advance = [&](std::size_t& j, double u) {
        if (top[j] + seg[j].length < u) {
            ++j;
            if (j >= n) invalid("segment");
        }
    };
    // Pass 1: the extremes.
    std::array<double, 10> passMax{};
    std::size_t j = 0;
    for (double u = 0.0; u <= H; u += 0.01) {
        advance(j, u);
        const double M = moment(u, j);
        if (std::fabs(M) > std::fabs(passMax[j])) passMax[j] = M;
        if (std::fabs(passMax[j]) > std::fabs(r.segmentMaxima[j])) r.segmentMaxima[j] = passMax[j];
        if (std::fabs(M) > std::fabs(r.maxMoment)) r.maxMoment = M;
    }
    // Pass 2: the profile.
    const double scale = std::fabs(r.maxMoment);
    bool drawing = true;
    j = 0;
    for (double u = 0.0; u <= H; u += 0.01) {
        advance(j, u);
        const double M = moment(u, j);
        if (drawing) {
            const double x = X(u, H);
            // The largest moment lands 550 from the base line: Y = 95 if positive, 1195 if
            // negative. D throws when the scale is zero.
            r.lines.push_back({x, DiagramBase, x, F(DiagramBase - D(M * 550.0, scale))});
            if (options.stopDrawingAtEnd && u >= H - 0.01) drawing = false;
        }
    }
    return r;
}

MomentScanResult ScanPoleMoments(const PoleShape& p, int poleCount, const std::vector<LiftForce>& lifts,
                                 const MomentScanOptions& options) {
    MomentScanResult r;
    const double h = p.height;
    checkLength(h);
    const double N = poleCount;
    const double DB = p.outerBig, DS = p.outerSmall, dB = p.innerBig, dS = p.innerSmall;
    // Weight per unit volume of one column, so the part above a cut can be weighed from its volume
    // alone.
    const double gv = D(p.singleWeight, ((DB * DB + DB * DS + DS * DS) - (dB * dB + dB * dS + dS * dS)) * h * Pi / 12.0);
    const std::pair<double, double> attachments[] = {{p.upperArmWeight, p.upperArmHeight},
                                                     {p.lowerArmWeight, p.lowerArmHeight},
                                                     {p.beamWeight, p.beamHeight},
                                                     {p.braceWeight / 2.0, p.upperBraceHeight},
                                                     {p.braceWeight / 2.0, p.lowerBraceHeight}};
    auto moment = [&](double u) {
        const double Du = DS + D((DB - DS) * u, h);
        const double du = dS + D((dB - dS) * u, h);
        const double S1 = (Du * Du + Du * DS + DS * DS) - (du * du + du * dS + dS * dS);
        const double S2 = (Du * Du + 2.0 * Du * DS + 3.0 * DS * DS) - (du * du + 2.0 * du * dS + 3.0 * dS * dS);
        const double W = S1 * gv * Pi * u / 12.0;
        // Distance from the cut back to the centroid of the part above it; the cut is that part's
        // big end.
        const double g = D((u / 4.0) * S2, S1);
        double M = -W * g * N;
        for (const auto& [P, at] : attachments)
            if (u > h - at) M = M - (u - (h - at)) * P;
        for (const LiftForce& f : lifts)
            if (u > f.position) M = M + (u - f.position) * f.force;
        if (options.supportForce && u > options.supportPosition)
            M = M + (u - options.supportPosition) * options.supportValue;
        // Lifts and attachments load the whole structure, so the sum is formed for N columns and
        // then shared out equally.
        return D(F(M), N);
    };
    // Pass 1: the extremes, one per peak of the magnitude.
    double prev = 0.0;
    bool rising = false;
    for (double u = 0.0; u <= h; u += 0.01) {
        const double M = moment(u);
        if (std::fabs(M) > std::fabs(r.maxMoment)) r.maxMoment = M;
        if (std::fabs(M) > std::fabs(prev) && !rising) rising = true;
        // Magnitudes 4, 5, 4.9 record 5 at the position of 4.9. Equal neighbours do not end a
        // rise, and a moment still rising at the butt counts towards maxMoment but adds no
        // extreme.
        if (rising && std::fabs(M) < std::fabs(prev)) {
            rising = false;
            if (static_cast<int>(r.extremes.size()) >= options.extremeColumns) invalid("extreme column");
            r.extremes.push_back({prev, u});
            const double x = X(u, h);
            r.lines.push_back({x, 0.0, x, DiagramHeight});
        }
        prev = M;
    }
    // Pass 2: the profile.
    const double scale = std::fabs(r.maxMoment);
    bool drawing = true;
    for (double u = 0.0; u <= h; u += 0.01) {
        const double M = moment(u);
        if (drawing) {
            const double x = X(u, h);
            r.lines.push_back({x, DiagramBase, x, F(DiagramBase - D(M * 550.0, scale))});
            if (options.stopDrawingAtEnd && u >= h - 0.01) drawing = false;
        }
    }
    return r;
}

}  // namespace kesta::calc::i::erected
