// The railings of a deck: along the edges whose start point is flagged, posts at the control
// points and at halving points, each post-to-post section built by one RailBuilder.
#include "core/GeomTests.h"
#include "core/ListAppend.h"
#include "core/PolyVertexInfo.h"
#include "core/Polyline.h"
#include "core/PolylineEdit.h"
#include "hardscape/decks/Deck.h"
#include "hardscape/decks/DeckBuilder.h"
#include "hardscape/decks/DeckStairs.h"
#include "hardscape/decks/ModelListMgr.h"
#include "hardscape/decks/RailBuilder.h"
#include "hardscape/decks/RailProfileCatalog.h"
#include "render/Model.h"
#include "render/Part.h"
#include "shape/Curve.h"
#include "shape/Shape.h"

#include <algorithm>
#include <cmath>

namespace {

// A squared distance: points less than 0.1 apart count as the same.
constexpr float kSameSq = 0.01f;
constexpr size_t kMostPoints = 200000;

// Works in plan and ignores height. Points closer than 0.00001 come back as a near-zero vector
// instead of dividing by zero, so the result is not always of unit length.
Vec3 PlanUnit(const Vec3& from, const Vec3& to)
{
    Vec3 d{to.x - from.x, 0.0f, to.z - from.z};
    const float l = std::sqrt(d.x * d.x + d.z * d.z);
    if (l >= 0.00001f)
        d = d * (1.0f / l);
    return d;
}

Vec3 Normal(const Vec3& d) { return {-d.z, 0.0f, d.x}; }

// The closed ring moved sideways by the distance along its mitred corners; a positive distance
// moves to the left of the walking direction.
std::vector<Vec3> OffsetRing(const std::vector<Vec3>& ring, float distance)
{
    const size_t n = ring.size();
    std::vector<Vec3> out = ring;
    if (n < 3)
        return out;
    for (size_t i = 0; i < n; ++i) {
        const Vec3 in = Normal(PlanUnit(ring[(i + n - 1) % n], ring[i]));
        const Vec3 leave = Normal(PlanUnit(ring[i], ring[(i + 1) % n]));
        Vec3 m = in + leave;
        Vec3Normalize(m);
        // Dot(m, in) is the cosine of half the turn, so dividing by it moves both edges by the
        // full distance. At a right angle it is 0.707, and a distance of 3.25 moves the corner
        // 4.6. The floor of 0.1 limits a sharp spike to ten times the distance.
        const float scale = 1.0f / std::max(0.1f, Dot(m, in));
        out[i] = ring[i] + m * (distance * scale);
    }
    return out;
}

// The ring moved into the deck by the distance (out of it for a negative one).
std::vector<Vec3> OffsetInto(const std::vector<Vec3>& ring, float distance)
{
    std::vector<Vec3> left = OffsetRing(ring, distance);
    // Whichever side shrinks the ring is the deck's side.
    if ((std::fabs(PolygonAreaXZ(left)) > std::fabs(PolygonAreaXZ(ring))) == (distance > 0.0f))
        left = OffsetRing(ring, -distance);
    return left;
}

} // namespace

// Gives null for a handle that leads to no object or to another kind, which lets the caller skip
// it.
const DeckStairs* ResolveDeckStairs(const ObjectHandle& handle)
{
    const Object* o = Object::FromHandle(handle);
    return o && o->IsKindOf(DeckStairs::kClassId) ? static_cast<const DeckStairs*>(o) : nullptr;
}

// Reads topHeight, frame and materials, so these must be set beforehand. The points travel with
// two parallel lists: railed[i] belongs to the edge leaving point i, corner[i] to the point
// itself. Each insertion, removal or reversal has to treat all three alike. The order is fixed:
// flags, direction, stair openings, inset, halving, then one section between each pair of posts.
float DeckBuilder::BuildCurveRailings(int curveIndex)
{
    Shape* shape = deck ? deck->GetShape() : nullptr;
    if (!shape || curveIndex < 0 || size_t(curveIndex) >= shape->curves.size() || !shape->curves[size_t(curveIndex)])
        return 0.0f;
    const Curve& source = *shape->curves[size_t(curveIndex)];
    std::vector<Vec3> points;
    std::vector<PolyVertexInfo> records;
    if (curveIndex == 0) {
        points = deck->TopOutline.points;
        records = deck->TopOutline.records;
    } else {
        Curve copy = source;
        copy.Transform(shape->transform);
        // The flag lookup below takes a control point's position from a record's source, so the
        // ids are made equal to positions before sampling. Working on a copy leaves the shape
        // itself unchanged.
        for (size_t i = 0; i < copy.points.size(); ++i)
            copy.points[i].id = int32_t(i);
        copy.Sample(points, true, &records);
    }
    if (records.size() != points.size() || points.size() < 3)
        return 0.0f;
    for (Vec3& p : points)
        p.y = topHeight;

    const size_t controls = source.points.size();
    std::vector<uint8_t> railed(points.size()), corner(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        const int32_t index = records[i].source & 0xFFFF;
        // Sampled points take the flag of the control point their record names, so a whole curved
        // edge is railed or not. A negative source or an index past the control points counts as
        // not railed.
        railed[i] = records[i].source >= 0 && size_t(index) < controls && source.points[size_t(index)].data[0] > 0.0f;
        corner[i] = records[i].t == 0.0f ? 1 : 0;
    }
    std::vector<int32_t> removed;
    RemoveClosePoints(points, true, &removed, &corner, 1.0f);
    for (int32_t r : removed)
        if (r >= 0 && size_t(r) < railed.size()) {
            railed.erase(railed.begin() + r);
            corner.erase(corner.begin() + r);
        }
    // Railings need a ring of three points or more, and flags that no longer match the points
    // would rail the wrong edges.
    if (points.size() < 3 || railed.size() != points.size())
        return 0.0f;

    Vec3 n{0, 0, 0};
    PolygonNormal(n, points.data(), int(points.size()));
    // Flipping the normal for holes makes them run opposite to the outline, which puts the deck on
    // the same side of the walk for both.
    if (curveIndex > 0)
        n = n * -1.0f;
    if (n.y < 0.0f) {
        std::reverse(points.begin(), points.end());
        std::reverse(railed.begin(), railed.end());
        std::reverse(corner.begin(), corner.end());
        // A flag belongs to the edge that leaves its vertex: reversed, that edge leaves the
        // next vertex. Corner marks stay with their vertices.
        std::rotate(railed.begin(), railed.begin() + 1, railed.end());
    }

    // Stair openings: no railing runs across the top of a flight; each end gets a post.
    if (curveIndex == 0) {
        std::vector<int> starts, ends;
        for (const ObjectHandle& handle : deck->AttachedStairs)
            if (const DeckStairs* stairs = ResolveDeckStairs(handle))
                stairs->ExtractTopEdge(points, railed, corner, starts, ends);
        const size_t count = points.size();
        for (size_t k = 0; k < starts.size() && count > 0; ++k) {
            size_t v = size_t(std::clamp(starts[k], 0, int(count) - 1));
            const size_t stop = size_t(std::clamp(ends[k], 0, int(count) - 1));
            // The end vertex keeps its flag, since its edge leaves beyond the opening. In a ring
            // of six, start 5 and end 1 clear 5 and 0. Equal ends clear nothing.
            for (size_t step = 0; step < count && v != stop; ++step, v = (v + 1) % count)
                railed[v] = 0;
        }
    }

    const bool inside = deck->EffectiveRailPostInside();
    const float P = deck->EffectiveRailPostSize();
    // Puts the post's outer face 1.5 inside the edge: a post of 3.5 has its centre 3.25 in.
    const float inset = P * 0.5f + 1.5f;
    if (inside)
        points = OffsetInto(points, inset);

    // A spacing missing from a style (0), tiny or broken would halve runs without end.
    const float spacing = deck->EffectiveRailPostSpacing();
    // The finite test must come first: std::max would pass a NaN on, and no run would then compare
    // as longer than it.
    const float S = std::isfinite(spacing) ? std::max(spacing, 24.0f) : 96.0f;
    // After an insertion v stays put, so the first half is measured again until it fits. A run of
    // 250 with a spacing of 96 is split at 125, then at 62.5, and ends as four sections of 62.5
    // rather than three of 83.3.
    for (size_t v = 0; v < points.size() && points.size() < kMostPoints;) {
        if (!railed[v]) {
            ++v;
            continue;
        }
        const size_t count = points.size();
        std::vector<Vec3> run{points[v]};
        std::vector<size_t> at{v};
        size_t j = (v + 1) % count;
        for (;; j = (j + 1) % count) {
            run.push_back(points[j]);
            at.push_back(j);
            // Point 0 ends a run even when it is no corner, so that the walk stops where the ring
            // closes.
            if (corner[j] || j == 0)
                break;
        }
        const float L = PolylineLengthXZ(run.data(), int(run.size()), false);
        if (L > S) {
            Vec3 half = run.front();
            const float target = L * 0.5f;
            if (target >= 1e-5f) {
                float walked = 0.0f;
                // Stays at the run's last point if rounding leaves the walked length just short of
                // the target.
                half = run.back();
                for (size_t k = 0; k + 1 < run.size(); ++k) {
                    const float dx = run[k + 1].x - run[k].x, dz = run[k + 1].z - run[k].z;
                    const float l = std::sqrt(dx * dx + dz * dz);
                    if (walked + l >= target) {
                        const float t = (target - walked) / (l < 1e-5f ? 1.0f : l);
                        half = run[k] + (run[k + 1] - run[k]) * t;
                        break;
                    }
                    walked += l;
                }
            }
            // Projects the halfway point on each edge, clamped to its ends, to learn which edge
            // takes the new post and where.
            size_t best = 0;
            double bestD = 1e300, bestT = 0.0;
            for (size_t k = 0; k + 1 < run.size(); ++k) {
                const double ax = run[k].x, az = run[k].z, dx = run[k + 1].x - ax, dz = run[k + 1].z - az;
                const double ll = dx * dx + dz * dz;
                const double t = std::clamp(ll > 0.0 ? ((half.x - ax) * dx + (half.z - az) * dz) / ll : 0.0, 0.0, 1.0);
                const double px = ax + dx * t - half.x, pz = az + dz * t - half.z;
                if (px * px + pz * pz < bestD) {
                    bestD = px * px + pz * pz;
                    best = k;
                    bestT = t;
                }
            }
            const Vec3 q = run[best] + (run[best + 1] - run[best]) * float(bestT);
            // Counted from the edge's start, because its end may be point 0: on the closing edge
            // the new point is then appended and point 0 keeps its index.
            const size_t insertAt = at[best] + 1;
            points.insert(points.begin() + long(insertAt), q);
            InsertAt(railed, int(insertAt), 1);
            InsertAt(corner, int(insertAt), 1);
            continue;
        }
        if (j == 0)
            break;
        v = j;
    }

    const DeckStyle& style = deck->style;
    // Comes after the halving so that the trim gets the added posts as corners too. The points
    // were inset for inside posts, so they are moved back out first.
    if (style.AddSkirting && style.AddSkirtingTrim) {
        std::vector<Vec3> trim = points;
        if (inside)
            trim = OffsetInto(trim, -inset);
        AddSkirtingTrim(trim, corner);
    }

    RailProfileCatalog& tops = GetTopRailCatalog();
    RailProfileCatalog& bottoms = GetBottomRailCatalog();
    tops.Load();
    bottoms.Load();
    const int topIndex = style.DefaultTopRail ? 0 : style.TopRailIndex;
    const int bottomIndex = style.DefaultBottomRail ? 0 : style.BottomRailIndex;
    const RailProfile* topProfile = tops.At(topIndex);
    const RailProfile* bottomProfile = bottoms.At(bottomIndex);
    const float wT = topProfile ? topProfile->width : 0.0f;
    const float wB = bottomProfile ? bottomProfile->width : 0.0f;
    const float m = std::max({wT, wB, P});
    ModelListMgr& caps = GetPostCapList();
    caps.LoadList();
    const bool capOn = style.DefaultRailPosts || style.CapStyleIndex != 0;
    // End offsets for a rail where the railing stops. With a post of 3.5, a rail of 5.5 gives
    // 2.85; a rail of 3.5 gives 1.85 without a cap and -1.75 with one.
    const float topEnd = P <= wT - 0.1f ? wT * 0.5f + 0.1f : (!capOn ? P * 0.5f + 0.1f : -P * 0.5f);
    const float bottomEnd = P <= wB - 0.1f ? wB * 0.5f + 0.1f : -P * 0.5f;
    // Inside posts start at the deck's top, outside ones lower by the height of the fascia.
    const float base = inside ? topHeight : topHeight - deck->EffectiveFasciaHeight();
    Model* capModel = deck->GetRailPostCapModel();
    Model* trimModel = nullptr;
    if (style.PostTrimIndex != 0 && !style.DefaultRailPosts && style.RailPostInside)
        trimModel = GetPostTrimList().GetModel(style.PostTrimIndex);
    Model* balusterModel = style.DefaultBalusters ? nullptr : deck->GetBalusterModel();
    const float topHeightOfRail = style.DefaultTopRail ? 36.0f : style.TopRailHeight;
    const float balusterSpacing = style.DefaultBalusters ? 4.0f : style.BalusterSpacing;
    float balusterWidth = 1.5f, balusterDepth = 1.5f;
    if (!style.DefaultBalusters) {
        balusterWidth = balusterDepth = style.BalusterWidth;
        if (balusterModel) {
            const Box3& box = balusterModel->GetBounds();
            // The model's depth is used only when its sides differ by 0.5 or more: 1.5 by 3 gives
            // a depth of 3, while 1.5 by 1.25 counts as square and keeps the style's width.
            if (!Box3IsEmpty(box) && !(std::fabs((box.maxX - box.minX) - (box.maxZ - box.minZ)) < 0.5f))
                balusterDepth = box.maxZ - box.minZ;
        }
    }
    const bool blocks = !style.DefaultBottomRail && style.AddSupportBlocks;
    const bool postsUnder = !style.DefaultRailPosts && style.CapStyleIndex == 0;

    float total = 0.0f;
    const size_t count = points.size();
    for (size_t v = 0; v < count;) {
        if (!railed[v]) {
            ++v;
            continue;
        }
        size_t e = (v + 1) % count;
        while (!corner[e] && e != 0)
            e = (e + 1) % count;
        const bool prevRail = railed[(v + count - 1) % count] != 0;
        const bool nextRail = railed[e] != 0;
        std::vector<Vec3> line;
        // The neighbouring points are added only to give the mitres a direction at shared posts;
        // they are taken off again before the section is built.
        if (prevRail)
            line.push_back(points[(v + count - 1) % count]);
        const size_t firstCore = line.size();
        for (size_t j = v;; j = (j + 1) % count) {
            line.push_back(points[j]);
            if (j == e)
                break;
        }
        size_t lastCore = line.size() - 1;
        if (nextRail)
            line.push_back(points[(e + 1) % count]);
        // Coinciding points give no direction: a neighbour that coincides with its end is
        // dropped, and a section between coinciding posts is not built.
        std::vector<Vec3> core(line.begin() + long(firstCore), line.begin() + long(lastCore) + 1);
        for (size_t i = 0; core.size() >= 2 && i + 1 < core.size();) {
            // The end posts must stay: when the last two points coincide and others remain, the
            // earlier one is erased. If just two are left, one goes and the section is too short
            // to build.
            if (LengthSq(core[i + 1] - core[i]) < kSameSq)
                core.erase(core.begin() + long(i + 1 == core.size() - 1 && core.size() > 2 ? i : i + 1));
            else
                ++i;
        }
        const bool leadIn = prevRail && LengthSq(line.front() - core.front()) >= kSameSq;
        const bool leadOut = nextRail && LengthSq(line.back() - core.back()) >= kSameSq;
        std::vector<Vec3> section;
        if (leadIn)
            section.push_back(line.front());
        for (const Vec3& q : core)
            section.push_back(q);
        if (leadOut)
            section.push_back(line.back());
        const size_t sn = section.size();
        std::vector<Vec3> mitres(sn);
        std::vector<float> scales(sn, 1.0f);
        if (sn >= 2) {
            std::vector<Vec3> normals(sn - 1);
            for (size_t i = 0; i + 1 < sn; ++i)
                normals[i] = Normal(PlanUnit(section[i], section[i + 1]));
            for (size_t i = 0; i < sn; ++i) {
                // An end without a neighbour uses its single edge twice, giving a square cut and a
                // scale of 1. At a shared post both sections work from the same two edges, so
                // their cuts meet; a right angle gives 1.414.
                const Vec3 arrive = normals[i == 0 ? 0 : i - 1];
                const Vec3 leave = normals[i + 1 < sn ? i : sn - 2];
                Vec3 mitre = arrive + leave;
                Vec3Normalize(mitre);
                mitres[i] = mitre;
                scales[i] = 1.0f / std::max(0.1f, Dot(mitre, arrive));
            }
        }
        if (leadOut) {
            section.pop_back();
            mitres.pop_back();
            scales.pop_back();
        }
        if (leadIn) {
            section.erase(section.begin());
            mitres.erase(mitres.begin());
            scales.erase(scales.begin());
        }
        if (section.size() >= 2 && LengthSq(section.back() - section.front()) >= kSameSq) {
            const float plan = PolylineLengthXZ(section.data(), int(section.size()), false);
            // Two posts this close leave no room for rails: with a widest part of 5.5, a section
            // under 11 is passed -1 for both rails and no baluster model.
            const bool shortSection = plan < 2.0f * m;
            RailBuilder builder;
            // Ends where the railing carries on get an offset of 0; topEnd and bottomEnd apply
            // only at free ends.
            total += builder.BuildSection(
                section, mitres, scales, frame, materials[4], materials[5], materials[6], materials[2],
                shortSection ? nullptr : balusterModel, capModel, trimModel, shortSection ? -1 : topIndex,
                shortSection ? -1 : bottomIndex, topHeightOfRail, P, balusterSpacing, balusterWidth, balusterDepth,
                blocks, true, !nextRail, prevRail ? 0.0f : topEnd, nextRail ? 0.0f : topEnd,
                prevRail ? 0.0f : bottomEnd, nextRail ? 0.0f : bottomEnd, prevRail, nextRail, postsUnder, base, base,
                nullptr);
        }
        // The ring has closed. Going on with v = 0 would build the same sections again without
        // end.
        if (e == 0)
            break;
        v = e;
    }
    return total;
}
