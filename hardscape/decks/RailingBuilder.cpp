/*
 * Turns one railing's outline into posts, rails and balusters. Build stores the railing and sets
 * the materials, then BuildSections asks LayoutSections for post-to-post sections and hands each
 * to a RailBuilder that adds to the model's root part. The static LayoutSections does the geometry
 * without a Railing: it thins the points, halves long runs, cuts sections with their mitres, fits
 * their heights and last settles which section owns a shared post. BuildSections reads the railing
 * and material members, so Build has to set them first.
 */
#include "hardscape/decks/RailingBuilder.h"

#include "core/GeomTests.h"
#include "core/Plane.h"
#include "core/PolyVertexInfo.h"
#include "core/Polyline.h"
#include "core/PolylineEdit.h"
#include "hardscape/decks/Deck.h"
#include "hardscape/decks/ModelListMgr.h"
#include "hardscape/decks/RailBuilder.h"
#include "hardscape/decks/RailProfileCatalog.h"
#include "hardscape/decks/Railing.h"
#include "render/Model.h"
#include "render/Part.h"
#include "render/Texture.h"
#include "shape/Poly.h"

#include <algorithm>
#include <cmath>

namespace {

// A doubled click leaves control points this close: they make no section of their own.
constexpr float kSameSq = 0.01f;
// No layout of a real railing comes near this many posts (a railing around the largest lot has
// some 1500); a broken or hostile outline stops splitting here, its further runs left whole.
constexpr size_t kMostPoints = 1600;
// Nor this many balusters: at the usual spacing they run some 27000 inches, half a mile of railing.
constexpr int kMostRailingBalusters = 5000;

float PlanDistSq(const Vec3& a, const Vec3& b)
{
    const float dx = b.x - a.x, dz = b.z - a.z;
    return dx * dx + dz * dz;
}

Vec3 PlanDirection(const Vec3& from, const Vec3& to)
{
    Vec3 d{to.x - from.x, 0.0f, to.z - from.z};
    const float l = std::sqrt(d.x * d.x + d.z * d.z);
    if (l >= 0.00001f)
        d = d * (1.0f / l);
    return d;
}

Vec3 Across(const Vec3& d) { return {-d.z, 0.0f, d.x}; }

// Each point gets the unit vector halfway between the normals of its two segments, and the factor
// by which an offset along it must grow to keep its distance from both. On a straight line the
// factor is 1; at a right angle the dot product is about 0.707, so it is about 1.41.
void Mitres(const std::vector<Vec3>& p, std::vector<Vec3>& directions, std::vector<float>& scales)
{
    const size_t n = p.size();
    directions.assign(n, {0, 0, 0});
    scales.assign(n, 1.0f);
    if (n < 2)
        return;
    std::vector<Vec3> d(n);
    for (size_t i = 0; i + 1 < n; ++i)
        d[i] = PlanDirection(p[i], p[i + 1]);
    // The last point has no segment after it and borrows the one before; the first likewise uses
    // d[0] twice. Both ends thus come out square to the line.
    d[n - 1] = d[n - 2];
    for (size_t i = 0; i < n; ++i) {
        const Vec3 before = Across(i == 0 ? d[0] : d[i - 1]);
        Vec3 m = before + Across(d[i]);
        Vec3Normalize(m);
        directions[i] = m;
        // The floor of 0.1 caps the factor at 10, so a very sharp turn cannot stretch a mitre
        // without limit.
        scales[i] = 1.0f / std::max(0.1f, Dot(m, before));
    }
}

void Heights(RailSection& s)
{
    s.LowestY = 9999999.0f;
    s.HighestY = -9999999.0f;
    for (const Vec3& p : s.Points) {
        s.LowestY = std::min(s.LowestY, p.y);
        s.HighestY = std::max(s.HighestY, p.y);
    }
}

// The point half the run's plan length along it, measured by adding 3D segment lengths.
Vec3 HalfWay(const std::vector<Vec3>& run, float half)
{
    if (half < 0.00001f)
        return run.front();
    float walked = 0.0f;
    for (size_t i = 0; i + 1 < run.size(); ++i) {
        const Vec3 &a = run[i], &b = run[i + 1];
        const float l = Length(b - a);
        if (walked + l >= half) {
            const float t = (half - walked) / (l < 0.00001f ? 1.0f : l);
            // The height is not interpolated: LayoutSections takes only x and z from here and
            // works out the height itself.
            return {a.x + (b.x - a.x) * t, a.y, a.z + (b.z - a.z) * t};
        }
        walked += l;
    }
    return run.back();
}

} // namespace

// A positive result carries the rail past the post centre, a negative one stops it short. With c =
// 4 and a = 3.5 the top rail reaches 2.1 over an uncapped post, but a cap pulls it back to -2, the
// post's face. With a = 6 the rail is wider than the post and reaches 3.1 whatever the cap.
void RailEndExtensions(float c, float a, float b, int capStyleIndex, float& top, float& bottom)
{
    if (c > a - 0.1f)
        top = capStyleIndex != 0 ? -c * 0.5f : c * 0.5f + 0.1f;
    else
        top = a * 0.5f + 0.1f;
    bottom = c > b - 0.1f ? -c * 0.5f : b * 0.5f + 0.1f;
}

// Points and flags come by value because they are erased, reversed and added to here, always in
// step. A point flagged 1 ends a section, one flagged 0 only shapes it. The ends of an open
// outline, and point 0 of a closed one, end a section whatever their flag.
std::vector<RailSection> RailingBuilder::LayoutSections(std::vector<Vec3> p, std::vector<uint8_t> corner, bool closed,
                                                        float spacing, bool stepped, bool switchSides)
{
    std::vector<RailSection> sections;
    if (corner.size() != p.size())
        corner.assign(p.size(), 1);
    auto erase = [&](size_t i) {
        p.erase(p.begin() + long(i));
        corner.erase(corner.begin() + long(i));
    };
    // Of two points less than 1 apart a corner is never given up for a sampled point, and two
    // close corners both stay. The index stands still after an erase, so that the new pair is
    // tested too; two points at least remain.
    for (size_t i = 0; p.size() >= 3 && i + 1 < p.size();) {
        const bool close = LengthSq(p[i + 1] - p[i]) < 1.0f;
        if (close && !corner[i + 1])
            erase(i + 1);
        else if (close && corner[i + 1] && !corner[i])
            erase(i);
        else
            ++i;
    }
    if (p.size() > 2 && !corner.back() && LengthSq(p.back() - p.front()) < 1.0f)
        erase(p.size() - 1);
    if (p.size() < 2)
        return sections;
    if (switchSides) {
        std::reverse(p.begin(), p.end());
        std::reverse(corner.begin(), corner.end());
    }
    // A spacing missing from a file (0), tiny or broken would halve runs without end.
    const float S = std::isfinite(spacing) ? std::max(spacing, Railing::kLeastPostSpacing) : 96.0f;

    auto next = [&](size_t i) { return (i + 1) % p.size(); };
    auto runEnd = [&](size_t s) {
        const size_t stop = closed ? 0 : p.size() - 1;
        size_t j = next(s);
        while (!corner[j] && j != stop)
            j = next(j);
        return j;
    };
    // A run longer than S gets a new corner at its middle while s stays put, so the first half is
    // measured again before moving on. At a spacing of 96 a straight run of 200 becomes two of
    // 100, then four of 50.
    for (size_t s = 0; p.size() < kMostPoints;) {
        const size_t e = runEnd(s);
        std::vector<Vec3> run;
        std::vector<size_t> at;
        run.push_back(p[s]);
        at.push_back(s);
        for (size_t j = next(s);; j = next(j)) {
            run.push_back(p[j]);
            at.push_back(j);
            if (j == e)
                break;
        }
        const float L = PolylineLengthXZ(run.data(), int(run.size()), false);
        // Written as a negation so that a length that is not a number counts as short and is not
        // split.
        if (!(L > S)) {
            if (e == (closed ? 0 : p.size() - 1))
                break;
            s = e;
            continue;
        }
        const Vec3 half = HalfWay(run, L * 0.5f);
        // The halfway point is projected onto the nearest segment in plan, which gives the segment
        // to split and the fraction along it. A segment without plan length uses 0 instead of
        // dividing by zero.
        size_t best = 0;
        double bestD = 1e300, bestT = 0.0;
        for (size_t k = 0; k + 1 < run.size(); ++k) {
            const double ax = run[k].x, az = run[k].z, bx = run[k + 1].x, bz = run[k + 1].z;
            const double dx = bx - ax, dz = bz - az, ll = dx * dx + dz * dz;
            double t = ll > 0.0 ? ((half.x - ax) * dx + (half.z - az) * dz) / ll : 0.0;
            t = std::clamp(t, 0.0, 1.0);
            const double px = ax + dx * t - half.x, pz = az + dz * t - half.z;
            const double d = px * px + pz * pz;
            if (d < bestD) {
                bestD = d;
                best = k;
                bestT = t;
            }
        }
        const Vec3 a = run[best], b = run[best + 1];
        const float t = float(bestT);
        const Vec3 q = a + (b - a) * t;
        // Not at[best + 1]: on the closing segment of a closed outline that is 0, while the new
        // point belongs at the end of the list.
        const size_t insertAt = at[best] + 1;
        p.insert(p.begin() + long(insertAt), q);
        corner.insert(corner.begin() + long(insertAt), 1);
    }

    const size_t n = p.size();
    const size_t stop = closed ? 0 : n - 1;
    for (size_t s = 0;;) {
        size_t e = next(s);
        while (!corner[e] && e != stop)
            e = next(e);
        RailSection section;
        section.RailEndAtStart = !closed && s == 0;
        section.RailEndAtEnd = !closed && e == n - 1;
        std::vector<Vec3> core;
        core.push_back(p[s]);
        for (size_t j = next(s);; j = next(j)) {
            core.push_back(p[j]);
            if (j == e)
                break;
        }
        // Coinciding points (a doubled click) would give coinciding posts and undefined
        // mitres: they are merged, and a section between coinciding posts is not built.
        for (size_t i = 0; core.size() >= 2 && i + 1 < core.size();) {
            // If the pair includes the section's last point, the earlier one goes, so that the end
            // post keeps its exact place. With only two points left the second goes, and the
            // section is not built.
            if (LengthSq(core[i + 1] - core[i]) < kSameSq)
                core.erase(core.begin() + long(i + 1 == core.size() - 1 && core.size() > 2 ? i : i + 1));
            else
                ++i;
        }
        const bool built = core.size() >= 2 && LengthSq(core.back() - core.front()) >= kSameSq;
        if (built) {
            // The points just outside the section join the line for the mitre calculation alone,
            // so that the mitre at a shared corner takes in the turn to the next section. They
            // leave all three lists again before the section is stored.
            std::vector<Vec3> line;
            bool leadIn = false, leadOut = false;
            if (!section.RailEndAtStart) {
                const Vec3 before = p[(s + n - 1) % n];
                if (PlanDistSq(before, core.front()) >= kSameSq) {
                    line.push_back(before);
                    leadIn = true;
                }
            }
            for (const Vec3& q : core)
                line.push_back(q);
            if (!section.RailEndAtEnd) {
                const Vec3 after = p[next(e)];
                if (PlanDistSq(after, core.back()) >= kSameSq) {
                    line.push_back(after);
                    leadOut = true;
                }
            }
            std::vector<Vec3> directions;
            std::vector<float> scales;
            Mitres(line, directions, scales);
            if (leadOut) {
                line.pop_back();
                directions.pop_back();
                scales.pop_back();
            }
            if (leadIn) {
                line.erase(line.begin());
                directions.erase(directions.begin());
                scales.erase(scales.begin());
            }
            section.Points = std::move(line);
            section.MitreDirections = std::move(directions);
            section.MitreScales = std::move(scales);
            // Taken before the levelling below, so that LowestY still holds the outline's lowest
            // height once a stepped section is raised to HighestY; the post bases need it.
            Heights(section);
            if (stepped)
                for (Vec3& q : section.Points)
                    q.y = section.HighestY;
            if (section.Points.size() >= 2)
                sections.push_back(std::move(section));
        }
        if (e == stop)
            break;
        s = e;
    }

    for (RailSection& section : sections) {
        std::vector<Vec3>& pts = section.Points;
        if (!stepped && pts.size() > 2) {
            const Vec3 first = pts.front(), last = pts.back();
            // The plane holds the line between the end points and a horizontal line across it, so
            // it slopes only along the section. Between (0, 0, 0) and (100, 10, 0) a point at x =
            // 50 gets y = 5, whatever its z.
            const Vec3 across = Across(PlanDirection(first, last));
            Plane plane{};
            PlaneFromPoints(plane, first, last, first + across);
            if (LengthSq(plane.normal) > 0.5f)
                for (size_t i = 1; i + 1 < pts.size(); ++i) {
                    Vec3 hit{0, 0, 0};
                    if (IntersectLinePlane(pts[i] + Vec3{0, 3600, 0}, pts[i] - Vec3{0, 3600, 0}, plane, hit))
                        pts[i].y = hit.y;
                }
            Heights(section);
        }
        // The mitres of the points dropped here must go as well. Each erase shifts the later
        // entries, so the result depends on the order in which SimplifyPolyline lists the indices.
        std::vector<int32_t> removed;
        SimplifyPolyline(pts, false, &removed, 0.05f);
        for (int32_t r : removed)
            if (r >= 0 && size_t(r) < section.MitreDirections.size()) {
                section.MitreDirections.erase(section.MitreDirections.begin() + r);
                section.MitreScales.erase(section.MitreScales.begin() + r);
            }
    }

    // A pass of its own, because a section is compared with both neighbours and their heights must
    // be final. On a closed railing the first and last sections are neighbours, and a lone section
    // is its own neighbour on both sides.
    const size_t count = sections.size();
    for (size_t k = 0; k < count; ++k) {
        RailSection& section = sections[k];
        const RailSection* prev = k > 0 ? &sections[k - 1] : (closed && count > 1 ? &sections.back() : nullptr);
        const RailSection* following =
            k + 1 < count ? &sections[k + 1] : (closed && count > 1 ? &sections.front() : nullptr);
        if (closed && count == 1)
            prev = following = &section;
        if (!stepped) {
            section.StartPostBase = section.Points.front().y;
            section.EndPostBase = section.Points.back().y;
        } else {
            // A post at a step starts from the lower of the two sections it serves.
            section.StartPostBase = section.EndPostBase = section.LowestY;
            if (prev)
                section.StartPostBase = std::min(section.LowestY, prev->LowestY);
            if (following)
                section.EndPostBase = std::min(section.LowestY, following->LowestY);
        }
        // The two tests complement each other, so that a shared post is built once, by the higher
        // section or, at equal heights, by the later one. With highest points of 48 and then 40
        // the first section builds it; with 40 and 40 the second does. An end without a neighbour
        // gets its post.
        section.PostAtStart = !prev || section.HighestY >= prev->HighestY;
        section.PostAtEnd = !following || section.HighestY > following->HighestY;
        if (stepped) {
            if (!prev || std::fabs(prev->HighestY - section.HighestY) >= 0.1f)
                section.RailEndAtStart = true;
            if (!following || std::fabs(following->HighestY - section.HighestY) >= 0.1f)
                section.RailEndAtEnd = true;
        }
    }
    return sections;
}

void RailingBuilder::LayoutSections(std::vector<RailSection>& sections) const
{
    Shape* shape = railing ? railing->GetShape() : nullptr;
    if (!shape)
        return;
    const Poly& poly = shape->poly;
    std::vector<uint8_t> corners(poly.points.size(), 1);
    // A record whose t is 0 marks a control point. If the counts differ, flags cannot be matched
    // to points and every point stays a corner.
    if (poly.records.size() == poly.points.size())
        for (size_t i = 0; i < corners.size(); ++i)
            corners[i] = poly.records[i].t == 0.0f ? 1 : 0;
    sections = LayoutSections(poly.points, corners, railing->IsClosed(), railing->style.RailPostSpacing,
                              railing->Stepped, railing->SwitchSides);
}

void RailingBuilder::Build(Railing& target)
{
    railing = &target;
    target.RailingLength = 0.0f;
    // A new root drops the geometry of the last build; the pick model keeps its root and loses
    // only the meshes.
    if (Model* model = target.GetRailingModel()) {
        model->SetRoot(new Part(L"", model));
        model->MarkChanged();
    }
    if (Model* pickModel = target.GetPickSurfaceModel()) {
        if (!pickModel->Root())
            pickModel->SetRoot(new Part(L"", pickModel));
        pickModel->Root()->meshes.DeleteAll();
        pickModel->MarkChanged();
    }
    const float white[4] = {1, 1, 1, 1};
    postMaterial = Material(white, target.GetStyleTexture(0), 23, -1, true);
    topRailMaterial = Material(white, target.GetStyleTexture(1), 23, -1, true);
    bottomRailMaterial = Material(white, target.GetStyleTexture(2), 23, -1, true);
    balusterMaterial = Material(white, target.GetStyleTexture(1), 23, -1, true);
    target.RailingLength = BuildSections();
}

float RailingBuilder::BuildSections()
{
    Railing& r = *railing;
    const RailingStyle& s = r.style;
    RailProfileCatalog& tops = GetTopRailCatalog();
    RailProfileCatalog& bottoms = GetBottomRailCatalog();
    tops.Load();
    bottoms.Load();
    const RailProfile* topProfile = tops.At(s.TopRailIndex);
    const RailProfile* bottomProfile = bottoms.At(s.BottomRailIndex);
    float topExtension = 0.0f, bottomExtension = 0.0f;
    RailEndExtensions(s.RailPostSize, topProfile ? topProfile->width : 0.0f,
                      bottomProfile ? bottomProfile->width : 0.0f, s.CapStyleIndex, topExtension, bottomExtension);

    std::vector<RailSection> sections;
    LayoutSections(sections);

    Model* model = r.GetRailingModel();
    Model* pickModel = r.GetPickSurfaceModel();
    Part* root = model ? model->Root() : nullptr;
    Part* pickRoot = pickModel ? pickModel->Root() : nullptr;
    if (!root)
        return 0.0f;
    ModelListMgr& caps = GetPostCapList();
    ModelListMgr& trims = GetPostTrimList();
    caps.LoadList();
    trims.LoadList();
    Model* balusters = s.DefaultBalusters ? nullptr : r.GetBalusterModel();
    Model* cap = s.CapStyleIndex == 0 || s.CapStyleIndex == 1 ? nullptr : caps.GetModel(s.CapStyleIndex);
    Model* trim = s.PostTrimIndex == 0 ? nullptr : trims.GetModel(s.PostTrimIndex);
    float spacing = 4.0f, width = 1.5f, depth = 1.5f;
    if (!s.DefaultBalusters) {
        spacing = s.BalusterSpacing;
        width = depth = s.BalusterWidth;
        if (Model* m = r.GetBalusterModel()) {
            const Box3& box = m->GetBounds();
            if (!Box3IsEmpty(box)) {
                const float x = box.maxX - box.minX, z = box.maxZ - box.minZ;
                // Only a clearly oblong model sets the depth: a footprint of 1.5 by 3 gives 3,
                // while 1.5 by 1.8 keeps BalusterWidth.
                if (!(std::fabs(x - z) < 0.5f))
                    depth = z;
            }
        }
    }
    float total = 0.0f;
    // An outline read from a file may run any length: one railing's balusters are bounded, as a
    // guardrail's posts are.
    int balustersLeft = kMostRailingBalusters;
    for (const RailSection& section : sections) {
        RailBuilder builder;
        // The builder is new for each section, so the remaining count is handed in here and read
        // back after the call.
        builder.balustersLeft = balustersLeft;
        total += builder.BuildSection(
            section.Points, section.MitreDirections, section.MitreScales, root, postMaterial, topRailMaterial,
            bottomRailMaterial, balusterMaterial, balusters, cap, trim, s.TopRailIndex, s.BottomRailIndex,
            s.TopRailHeight, s.RailPostSize, spacing, width, depth, false, section.PostAtStart, section.PostAtEnd,
            section.RailEndAtStart ? topExtension : 0.0f, section.RailEndAtEnd ? topExtension : 0.0f,
            section.RailEndAtStart ? bottomExtension : 0.0f, section.RailEndAtEnd ? bottomExtension : 0.0f,
            !section.RailEndAtStart, !section.RailEndAtEnd, s.CapStyleIndex == 0, section.StartPostBase,
            section.EndPostBase, pickRoot);
        balustersLeft = builder.balustersLeft;
    }
    // Merged meshes are made for the processor alone: they are made drawable again.
    root->CollapseChildren();
    // Merged once after the last section, so that pieces from different sections can join.
    root->MergeMeshesByMaterial();
    root->RebuildMeshes();
    model->MarkChanged();
    if (pickRoot) {
        pickRoot->CollapseChildren();
        pickRoot->MergeMeshesByMaterial();
        pickRoot->RebuildMeshes();
        pickModel->MarkChanged();
    }
    return total;
}
