#include "import/JoinExtractedCurves.h"

#include "core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace {
bool MeetWithin(const Vec3& a, const Vec3& b, float tolerance)
{
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance && std::fabs(a.z - b.z) <= tolerance;
}

void GrowJoinBounds(ExtractedCurve& c, float tolerance)
{
    c.bounds = kEmptyBox3;
    ExtendBoundsByPoints(c.bounds, c.points);
    c.bounds.Grow({tolerance, 0, tolerance});
}
// Joining tries every pair, pass after pass: beyond this many curves that may join, they are left
// as they are rather than keeping the user waiting for minutes.
constexpr size_t kMaxJoinedCurves = 20000;

// Whether a curve can ever join another: a joined curve's ends are always ends of curves it was
// made of, so one whose ends meet no other open curve's end of its colour never joins.
std::vector<bool> JoinCandidates(const std::vector<ExtractedCurve>& curves, float tolerance)
{
    const double cell = std::max(double(tolerance), 1e-3) * 2;
    auto key = [&](const Vec3& p, int dx, int dy, int dz) {
        const int64_t x = int64_t(std::floor(p.x / cell)) + dx, y = int64_t(std::floor(p.y / cell)) + dy,
                      z = int64_t(std::floor(p.z / cell)) + dz;
        return uint64_t(x) * 0x9E3779B97F4A7C15ull ^ uint64_t(y) * 0xC2B2AE3D27D4EB4Full ^ uint64_t(z) * 0x165667B19E3779F9ull;
    };
    auto open = [](const ExtractedCurve& c) { return !c.closed && c.points.size() >= 2; };
    std::unordered_multimap<uint64_t, size_t> ends;
    for (size_t i = 0; i < curves.size(); ++i)
        if (open(curves[i]))
            for (const Vec3* p : {&curves[i].points.front(), &curves[i].points.back()})
                ends.emplace(key(*p, 0, 0, 0), i);
    std::vector<bool> candidate(curves.size(), false);
    for (size_t i = 0; i < curves.size(); ++i) {
        if (!open(curves[i]))
            continue;
        for (const Vec3* p : {&curves[i].points.front(), &curves[i].points.back()})
            for (int d = 0; d < 27 && !candidate[i]; ++d) {
                const auto range = ends.equal_range(key(*p, d % 3 - 1, d / 3 % 3 - 1, d / 9 - 1));
                for (auto it = range.first; it != range.second && !candidate[i]; ++it) {
                    const ExtractedCurve& o = curves[it->second];
                    if (it->second == i || o.entityColor != curves[i].entityColor)
                        continue;
                    candidate[i] = MeetWithin(*p, o.points.front(), tolerance) || MeetWithin(*p, o.points.back(), tolerance);
                }
            }
    }
    return candidate;
}

// The joining passes over the list as it stands; each curve moved out is noted with its place in
// the list it came from and whether the first pass moved it.
struct JoinedCurve
{
    ExtractedCurve curve;
    size_t at;
    bool firstPass;
};

void JoinCurvePasses(std::vector<ExtractedCurve>& curves, std::vector<size_t>& at, float tolerance,
                     std::vector<JoinedCurve>& done)
{
    for (bool first = true; !curves.empty(); first = false) {
        size_t i = 0;
        while (i < curves.size()) {
            bool absorbed = false;
            for (size_t j = 0; j < curves.size();) {
                if (j != i && TryJoinCurves(curves[i], curves[j], tolerance)) {
                    curves.erase(curves.begin() + std::ptrdiff_t(j));
                    at.erase(at.begin() + std::ptrdiff_t(j));
                    if (j < i)
                        --i;
                    absorbed = true;
                } else {
                    ++j;
                }
            }
            if (absorbed) {
                ++i;
            } else {
                done.push_back({std::move(curves[i]), at[i], first});
                curves.erase(curves.begin() + std::ptrdiff_t(i));
                at.erase(at.begin() + std::ptrdiff_t(i));
            }
        }
    }
}
} // namespace

bool TryJoinCurves(ExtractedCurve& target, const ExtractedCurve& other, float tolerance)
{
    if (target.closed || other.closed || target.entityColor != other.entityColor)
        return false;
    if (target.points.size() < 2 || other.points.size() < 2)
        return false;
    const Box3& a = target.bounds;
    const Box3& b = other.bounds;
    if (a.maxX < b.minX || b.maxX < a.minX || a.maxZ < b.minZ || b.maxZ < a.minZ)
        return false;
    // Only lines at one height join: a contour meets no other contour.
    if (a.maxY - a.minY > tolerance || b.maxY - b.minY > tolerance || std::fabs(a.minY - b.minY) > tolerance)
        return false;
    std::vector<Vec3>& t = target.points;
    const std::vector<Vec3>& o = other.points;
    if (MeetWithin(t.front(), o.front(), tolerance)) {
        std::reverse(t.begin(), t.end());
        t.insert(t.end(), o.begin() + 1, o.end());
    } else if (MeetWithin(t.front(), o.back(), tolerance)) {
        std::vector<Vec3> joined = o;
        joined.insert(joined.end(), t.begin() + 1, t.end());
        t = std::move(joined);
    } else if (MeetWithin(t.back(), o.front(), tolerance)) {
        t.insert(t.end(), o.begin() + 1, o.end());
    } else if (MeetWithin(t.back(), o.back(), tolerance)) {
        t.insert(t.end(), o.rbegin() + 1, o.rend());
    } else {
        return false;
    }
    GrowJoinBounds(target, tolerance);
    return true;
}

void JoinExtractedCurves(std::vector<ExtractedCurve>& curves, float tolerance)
{
    // A curve that never joins leaves in the first pass at its turn, as every curve that absorbs
    // nothing in it does; so the lone ones are set aside and merged back by their places.
    const std::vector<bool> candidate = JoinCandidates(curves, tolerance);
    std::vector<ExtractedCurve> joining;
    std::vector<size_t> joiningAt;
    std::vector<JoinedCurve> done, alone;
    for (size_t i = 0; i < curves.size(); ++i) {
        if (candidate[i]) {
            joining.push_back(std::move(curves[i]));
            joiningAt.push_back(i);
        } else {
            alone.push_back({std::move(curves[i]), i, true});
        }
    }
    if (joining.size() > kMaxJoinedCurves) {
        Log("Drawing: %zu lines meet others; too many to join", joining.size());
        for (size_t k = 0; k < joining.size(); ++k)
            done.push_back({std::move(joining[k]), joiningAt[k], true});
    } else {
        JoinCurvePasses(joining, joiningAt, tolerance, done);
    }
    const auto later = std::stable_partition(done.begin(), done.end(), [](const JoinedCurve& c) { return c.firstPass; });
    std::vector<JoinedCurve> first(std::make_move_iterator(done.begin()), std::make_move_iterator(later));
    std::vector<JoinedCurve> merged;
    merged.reserve(done.size() + alone.size());
    std::merge(std::make_move_iterator(first.begin()), std::make_move_iterator(first.end()),
               std::make_move_iterator(alone.begin()), std::make_move_iterator(alone.end()), std::back_inserter(merged),
               [](const JoinedCurve& x, const JoinedCurve& y) { return x.at < y.at; });
    merged.insert(merged.end(), std::make_move_iterator(later), std::make_move_iterator(done.end()));
    curves.clear();
    curves.reserve(merged.size());
    for (JoinedCurve& c : merged)
        curves.push_back(std::move(c.curve));
    for (ExtractedCurve& c : curves)
        if (!c.closed && c.points.size() > 2 && MeetWithin(c.points.front(), c.points.back(), tolerance)) {
            c.points.pop_back();
            c.closed = true;
        }
}
