/*
 * Turns imported point lists into contour objects appended to the output list. The first pass
 * drops repeated spots and replaces small curves with a short line, the second finds the lowest
 * height, and the third creates the objects with elevations measured from it, so a curve starting
 * at the lowest point ends up at 0. The input is consumed: curves are moved out and the list is
 * left empty. The warnings about limited or shifted elevations come last, once for the whole
 * import.
 */
#include "terrain/MakeContourObjects.h"

#include "core/Mat4.h"
#include "core/Measure.h"
#include "objects/DesignHost.h"
#include "platform/window/MessageBox.h"
#include "platform/window/Wnd.h"
#include "shape/Curve.h"
#include "terrain/Contour.h"
#include "tools/ToolHost.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace {
constexpr float kSmallCurve = 24.0f;
constexpr float kSameSpotDistance = 24.0f;
constexpr float kSameSpotHeight = 0.01f;
constexpr int kClampedWarning = 9734;
constexpr int kTranslatedWarning = 9813;

// Both plan sides must be under 24; a long thin curve stays a curve.
bool IsSmall(const ContourCurve& c)
{
    return c.bounds.maxX - c.bounds.minX < kSmallCurve && c.bounds.maxZ - c.bounds.minZ < kSmallCurve;
}

Vec3 PlanCentre(const ContourCurve& c)
{
    return {(c.bounds.minX + c.bounds.maxX) * 0.5f, c.points[0].y, (c.bounds.minZ + c.bounds.maxZ) * 0.5f};
}
} // namespace

void MakeContourObjects(std::vector<ContourCurve>& curves, std::vector<Object*>& out, float elevationBase,
                        Wnd* parent)
{
    // A survey often lists one spot twice (or from neighbouring stations): keep the first.
    std::vector<ContourCurve> kept;
    // Spots kept so far by the plan cell of their centre: a survey of many points compares each
    // with its neighbours only.
    std::unordered_map<uint64_t, std::vector<Vec3>> spots;
    // Rounding down with floor keeps the cells the same size across zero: -5 falls in cell -1 and
    // 5 in cell 0.
    auto cellOf = [](float v) { return int32_t(std::floor(v / kSameSpotDistance)); };
    // Going through uint32_t keeps a negative z from spreading its sign bits over the x half of
    // the key.
    auto keyOf = [](int32_t x, int32_t z) { return uint64_t(uint32_t(x)) << 32 | uint32_t(z); };
    for (ContourCurve& c : curves) {
        if (c.points.size() < 2)
            continue;
        if (Box3IsEmpty(c.bounds))
            ExtendBoundsByPoints(c.bounds, c.points);
        if (!IsSmall(c)) {
            kept.push_back(std::move(c));
            continue;
        }
        const Vec3 centre = PlanCentre(c);
        // A centre beyond the lot's range meets no other spot.
        const bool placed = std::fabs(centre.x) < 1e9f && std::fabs(centre.z) < 1e9f && std::isfinite(centre.y);
        bool repeated = false;
        // Cells are as wide as the distance limit, so a spot within reach lies in the centre's
        // cell or one of its eight neighbours: d 0 is the offset (-1, -1), d 4 the own cell and d
        // 8 (1, 1).
        for (int d = 0; placed && d < 9 && !repeated; ++d) {
            const auto near = spots.find(keyOf(cellOf(centre.x) + d % 3 - 1, cellOf(centre.z) + d / 3 - 1));
            if (near != spots.end())
                repeated = std::any_of(near->second.begin(), near->second.end(), [&](const Vec3& s) {
                    // Two spots at one place but with heights more than 0.01 apart both stay.
                    return std::hypot(s.x - centre.x, s.z - centre.z) < kSameSpotDistance &&
                           std::fabs(s.y - centre.y) <= kSameSpotHeight;
                });
        }
        if (repeated)
            continue;
        if (placed)
            spots[keyOf(cellOf(centre.x), cellOf(centre.z))].push_back(centre);
        ContourCurve line;
        line.points = {centre, centre + Vec3{kSpotLineLength, 0, 0}};
        ExtendBoundsByPoints(line.bounds, line.points);
        kept.push_back(std::move(line));
    }
    curves.clear();
    if (kept.empty())
        return;

    float lowest = kept[0].points[0].y;
    for (const ContourCurve& c : kept)
        for (const Vec3& p : c.points)
            lowest = std::min(lowest, p.y);

    Contour::InitDefaultProps();
    const PropList& defaults = Contour::DefaultProps();
    bool clamped = false;
    for (ContourCurve& c : kept) {
        auto* line = dynamic_cast<Contour*>(TheToolHost().CreateObject(Contour::kClassId));
        if (!line)
            continue;
        // The first point's height stands for the whole curve and is read before the points are
        // flattened below: with the lowest at 600, a curve at 660 gets 60.
        float elevation = c.points[0].y - lowest;
        if (!std::isfinite(elevation))
            elevation = 0.0f;
        if (std::fabs(elevation) > Contour::kMaxElevation) {
            elevation = std::clamp(elevation, -Contour::kMaxElevation, Contour::kMaxElevation);
            clamped = true;
        }
        line->ApplyDefaults(defaults);
        for (Vec3& p : c.points)
            p.y = 0.0f;
        // A curve ending on its first point becomes a closed outline, and the repeated point is
        // dropped so that it isn't there twice: A B C A is stored as three points.
        const bool closed = c.points.size() > 2 && c.points.front() == c.points.back();
        if (closed)
            c.points.pop_back();
        line->outline.SetFromPoints(kIdentityMatrix, c.points, std::vector<int>(c.points.size(), CurvePoint::Line),
                                    closed);
        line->SetElevation(elevation);
        line->MarkChanged(1);
        out.push_back(line);
    }
    const WindowHandle owner = parent ? parent->Handle() : nullptr;
    if (clamped)
        TheDesignHost().MessageBoxRes(kClampedWarning, FormatValue(kValueLength, Contour::kMaxElevation, 0),
                                      MB_OK | MB_ICONWARNING, owner);
    const float moved = lowest + elevationBase;
    if (std::fabs(moved) >= 1.0f)
        TheDesignHost().MessageBoxRes(kTranslatedWarning, FormatValue(kValueLength, std::fabs(moved), 1),
                                      MB_OK | MB_ICONWARNING, owner);
}
