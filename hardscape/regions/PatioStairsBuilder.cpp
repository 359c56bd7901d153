/*
 * Turns an outline and a handful of owner settings into the meshes of a flight that starts at the
 * top level and goes outward and down. Build copies the outline, fixes rise, run and step count
 * within limits, trims the run of an open line, and only then calls BuildSteps, which relies on
 * all of these. BuildSteps walks outward step by step, adding treads at once and collecting the
 * rest in two meshes that Build finishes afterwards. The step count goes back to the owner, with 0
 * for a refused flight.
 */
#include "hardscape/regions/PatioStairsBuilder.h"

#include "core/DesignReach.h"
#include "core/GeomTests.h"
#include "core/Mat4.h"
#include "core/PickQuery.h"
#include "core/PolylineOffset.h"
#include "document/Scene.h"
#include "hardscape/regions/PatioStairs.h"
#include "objects/DesignHost.h"
#include "objects/OutlineDetailRefusal.h"
#include "hardscape/regions/SlabBuilder.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/Texture.h"
#include "shape/Curve.h"
#include "shape/kernels/PolyOffset.h"

#include <algorithm>
#include <cmath>

namespace {

// Tread thickness and nosing within what the panel allows: a design's values beyond it stay on
// the object but build no thicker slab and no longer nose.
float FlightTreadHeight(const PatioStairs& owner)
{
    // std::clamp lets NaN through, so the finite test comes first; a value that is not finite
    // builds a tread of 2.
    return std::isfinite(owner.TreadHeight) ? std::clamp(owner.TreadHeight, 0.5f, 8.0f) : 2.0f;
}

float FlightTreadOverhang(const PatioStairs& owner)
{
    return std::isfinite(owner.TreadOverhang) ? std::clamp(owner.TreadOverhang, 0.0f, 8.0f) : 0.0f;
}

constexpr float kFlightTextureScale = 1.0f / 36.0f;
constexpr float kFlightNearSq = 0.010000001f;
// A flight taller than this is not a flight of steps but a damaged value.
constexpr float kFlightMaxTotalRise = 600.0f;

float FlightPointDistanceSq(const Vec3& a, const Vec3& b)
{
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

Material FlightWhiteMaterial(const ObjectMaterial& source, uint32_t kind)
{
    Material m(source, int32_t(kind), -1);
    m.SetColor(1, 1, 1, 1);
    return m;
}

std::vector<Vec3> FlightOffsetLine(const std::vector<Vec3>& base, float distance, bool closed)
{
    PolyOffset offset(32.0);
    offset.Compute(base, distance, closed);
    std::vector<Vec3> out;
    offset.GetResult(out);
    return out;
}

// Near-duplicate neighbours out; an open line keeps its last point.
std::vector<Vec3> FlightTreadOutline(const std::vector<Vec3>& line, bool closed)
{
    // Copied forward in one pass: erasing each one from the middle made a long line quadratic.
    std::vector<Vec3> out;
    out.reserve(line.size());
    const size_t n = line.size();
    for (size_t i = 0; i < n; ++i) {
        // Dropping stops once only two points would be left, so a line survives even when its
        // points all lie together: of three such points the second goes and the third stays,
        // because by then left is 1 + 1 = 2.
        const size_t left = out.size() + (n - i); // points still in the line
        if (!out.empty() && left > 2 && FlightPointDistanceSq(out.back(), line[i]) < kFlightNearSq) {
            if (!closed && i + 1 == n)
                out.back() = line[i]; // the end stays, its neighbour goes
            continue;
        }
        out.push_back(line[i]);
    }
    if (closed && out.size() >= 3 && FlightPointDistanceSq(out.back(), out.front()) < kFlightNearSq)
        out.pop_back();
    return out;
}

void FlightAddSideFace(Mesh& mesh, std::vector<Vec3>& profile, bool mirrored)
{
    if (profile.size() < 3)
        return;
    Vec3 normal{0, 1, 0};
    PolygonNormal(normal, profile.data(), int(profile.size()));
    Mat4 frame;
    // The first and last profile points are the two ends of the bottom edge, which sets the
    // direction of the texture on the face.
    Mat4FromPoints(frame, profile.front(), profile.back(), normal, kFlightTextureScale);
    if (mirrored) {
        Mat4 flip = kIdentityMatrix;
        Mat4Scale(flip, -1, -1, 1);
        Mat4Multiply(frame, flip);
    }
    mesh.AddPolygon(&profile, 1, normal, frame);
}

} // namespace

PatioStairsBuilder::PatioStairsBuilder(PatioStairs& owner_) : owner(owner_) {}

PatioStairsBuilder::~PatioStairsBuilder() = default;

void PatioStairsBuilder::Build(float topLevel_)
{
    topLevel = topLevel_;
    outline = owner.GetShape()->poly.points;
    // Steps go out to one side of the line as its points run, so reversing the points moves the
    // flight to the other side.
    if (!owner.SwitchSides)
        ReversePoints(outline);
    Model* model = owner.GetModel();
    if (!model)
        return;
    auto* root = new Part(L"", model);
    model->SetRoot(root);
    model->flags |= Model::MatricesStale | Model::BoundsStale;
    treadPart = new Part(L"Tread", model);
    root->AddChild(treadPart);
    framePart = new Part(L"Frame", model);
    treadPart->AddChild(framePart);
    framePart->flags |= Part::SkipSomePicks;

    frameMaterial = FlightWhiteMaterial(owner.material.material3D, PatioStairs::kFrameKind);
    treadMaterial = FlightWhiteMaterial(owner.TreadUseDefault ? owner.material.material3D : owner.treadMaterial,
                                  PatioStairs::kTreadKind);
    riserMaterial = FlightWhiteMaterial(owner.RiserUseDefault ? owner.material.material3D : owner.riserMaterial,
                                  PatioStairs::kRiserKind);

    // Designs without "Rise" or "Run", or with numbers no step can have, would divide by zero
    // or ask for millions of steps: the flight is built within what the panel allows, and the
    // stored values stay as they are.
    rise = std::isfinite(owner.Rise) ? std::clamp(owner.Rise, 4.0f, 36.0f) : 7.0f;
    run = std::isfinite(owner.Run) ? std::clamp(owner.Run, 4.0f, 36.0f) : 11.0f;
    // A line read from a design beyond any lot, or a top level no panel gives, builds nothing;
    // nor does one of more teeth than the steps' strips are built along.
    if (outline.size() < 2 || !WithinDesignReach(outline) || RefuseOutlineDetail(outline, owner.m_detailTold)) {
        owner.StepCount = 0;
        return;
    }
    float total = owner.AutoTotalRise ? ComputeAutoTotalRise() : owner.TotalRise;
    if (!std::isfinite(total) || total <= 0.0f) {
        owner.StepCount = 0;
        return;
    }
    total = std::min(total, kFlightMaxTotalRise);
    // Rounds up to whole steps, and the 0.01 keeps an exact multiple from gaining one: with a rise
    // of 7, a total of 21 gives int(2.998) + 1 = 3 steps of 7, while 22 gives 4 steps of 5.5. The
    // count is at least 1, so the next line does not divide by zero.
    const int n = int((total - 0.01f) / rise) + 1;
    risePerStep = total / float(n);
    owner.StepCount = n;
    runTotal = float(n) * run;
    const bool closed = !owner.GetShape()->curves.empty() && owner.GetShape()->curves[0]->closed;
    // risePerStep is already fixed here, so a flight that loses steps to this limit keeps its step
    // height and comes down less far.
    if (!closed)
        LimitOpenRun();
    owner.StepCount = std::max(owner.StepCount, 1);
    BuildSteps();
    if (!riserMesh.Vertices().empty()) {
        std::vector<ModelMesh*> meshes;
        riserMesh.Finish(meshes, riserMaterial, true, false);
        framePart->AddMeshes(meshes);
        model->MarkChanged();
    }
    if (!frameMesh.Vertices().empty()) {
        std::vector<ModelMesh*> meshes;
        frameMesh.Finish(meshes, frameMaterial, true, false);
        framePart->AddMeshes(meshes);
        model->MarkChanged();
    }
}

void PatioStairsBuilder::BuildSteps()
{
    const int n = owner.StepCount;
    const float H = risePerStep;
    const bool closed = !owner.GetShape()->curves.empty() && owner.GetShape()->curves[0]->closed;
    float J = topLevel;
    // J is the top of the current tread and falls by H each step; O is the bottom of the whole
    // flight.
    const float O = J - float(n) * H;
    // The tread stays 0.1 thinner than the step is high: a height of 8 on steps of 4 is built as
    // 3.9.
    const float t = std::min(FlightTreadHeight(owner), H - 0.1f);
    std::vector<Vec3> base = outline;
    for (Vec3& p : base)
        p.y = 0.0f;
    std::vector<Vec3> prev = base;
    std::vector<Vec3> L, N;
    const int profileKind = owner.TreadType >= 0 && owner.TreadType <= 3 ? owner.TreadType + 1 : 1;
    for (int i = 0; i < n; ++i) {
        // Each line is offset from the base rather than from the line before, so with a run of 11
        // they lie 11, 22 and 33 out and errors do not add up.
        std::vector<Vec3> line = FlightOffsetLine(base, float(i + 1) * run, closed);
        if (line.size() < 2)
            break;
        for (Vec3& p : line)
            p.y = J;
        for (Vec3& p : prev)
            p.y = J;
        const float overhang = FlightTreadOverhang(owner);
        const float width = i == 0 && owner.TreadType == 1 ? run - overhang : run;
        std::vector<Vec3> tread = FlightTreadOutline(line, closed);
        const std::vector<uint8_t> edges(tread.size(), 1);
        std::vector<uint8_t> corners;
        MarkCorners(line, 0.6108652f, closed, corners);
        std::vector<ModelMesh*> meshes;
        SlabBuilder slab;
        slab.Build(meshes, treadMaterial, width, t, overhang, tread, closed, edges, profileKind, nullptr,
                   -1.0f, true, nullptr, 0.0f, corners, true, nullptr, false, false, false);
        treadPart->AddMeshes(meshes);

        if (i < n - 1) {
            owner.AddPlanOutline(line, closed);
        } else if (closed) {
            owner.AddPlanOutline(outline, true);
        } else {
            // The outer line backwards and then the outline make one ring: outline A, B with outer
            // line C, D gives D, C, A, B.
            std::vector<Vec3> footprint(line.rbegin(), line.rend());
            footprint.insert(footprint.end(), outline.begin(), outline.end());
            owner.AddPlanOutline(footprint, true);
        }

        if (!closed) {
            // L and N trace the stepped undersides at the line's first and last point. Two steps
            // of 7 from a top of 14 with treads of 2 give heights 0, 12, 12, 5, 5, 0.
            const float e = J - t;
            if (i == 0) {
                L.push_back({prev.front().x, O, prev.front().z});
                N.push_back({prev.back().x, O, prev.back().z});
            }
            L.push_back({prev.front().x, e, prev.front().z});
            L.push_back({line.front().x, e, line.front().z});
            N.push_back({prev.back().x, e, prev.back().z});
            N.push_back({line.back().x, e, line.back().z});
            if (i == n - 1) {
                L.push_back({line.front().x, J - H, line.front().z});
                N.push_back({line.back().x, J - H, line.back().z});
                // Only L is reversed, so the two faces wind opposite ways and their normals point
                // away from each other.
                std::reverse(L.begin(), L.end());
                FlightAddSideFace(frameMesh, L, false);
                FlightAddSideFace(frameMesh, N, true);
                L.clear();
                N.clear();
            }
        }
        if (i == 0) {
            std::vector<Vec3> bottom = prev;
            // The back wall reaches 0.1 up into the first tread, which closes the joint between
            // them. prev can be overwritten here because it is replaced before the next step.
            for (Vec3& p : prev)
                p.y = J - t + 0.1f;
            for (Vec3& p : bottom)
                p.y = O;
            frameMesh.AddStripBetween(prev, bottom, kFlightTextureScale, closed, true, true, 0.0f, false);
        }
        const float e = J - t;
        if (e > O + 0.1f) {
            std::vector<Vec3> upper = line, lower = line;
            for (Vec3& p : upper)
                p.y = e;
            // The riser runs on 0.25 past the underside of the next tread, but not below the
            // flight: with two steps of 7 from a top of 14 and treads of 2, it spans 12 to 4.75,
            // then 5 to 0.
            const float low = i < n - 1 ? std::max(e - H - 0.25f, O) : std::max(e - H, O);
            for (Vec3& p : lower)
                p.y = low;
            riserMesh.AddStripBetween(lower, upper, kFlightTextureScale, closed, true, true, 0.0f, false);
        }
        prev = line;
        J -= H;
    }
}

float PatioStairsBuilder::ComputeAutoTotalRise()
{
    const bool closed = !owner.GetShape()->curves.empty() && owner.GetShape()->curves[0]->closed;
    std::vector<Vec3> miters;
    ComputeMiterVectors(outline, nullptr, closed, miters);
    // Without an open design or any hit the answer stays one rise, which makes a single step.
    float result = rise;
    Scene* scene = TheDesignHost().OpenDesign();
    if (!scene)
        return result;
    for (size_t i = 0; i < outline.size() && i < miters.size(); ++i) {
        const Vec3& P = outline[i];
        Mat4 turn = kIdentityMatrix;
        Mat4RotateY(turn, HeadingAngle(miters[i]) + 1.5707964f);
        // The ray follows the slope of the flight, 600 steps long: with a rise of 7 and a run of
        // 11, ground met 33 out is 21 below and asks for three steps.
        Vec3 step{0, -600.0f * rise, 600.0f * run};
        Mat4TransformPoints(turn, &step, 1);
        const Vec3 E = P + step;
        PickQuery query;
        PickQuery::Init(query, P, E, 0x30000, nullptr, nullptr, &owner, 6);
        scene->PickRay(query);
        if (query.Hit)
            result = std::max(result, P.y - query.HitPoint.y);
    }
    return result;
}

void PatioStairsBuilder::LimitOpenRun()
{
    limitedRun = runTotal;
    const size_t m = outline.size();
    if (m < 3)
        return;
    auto unit = [](Vec3 v) {
        Vec3Normalize(v);
        return v;
    };
    const Vec3& p0 = outline[0];
    const Vec3& p1 = outline[1];
    const Vec3& pm = outline[m - 1];
    const Vec3& pl = outline[m - 2];
    const Vec3 a = unit({-(p1.z - p0.z), 0, p1.x - p0.x});
    const Vec3 b = unit({-(pm.z - pl.z), 0, pm.x - pl.x});
    const float la = Length(a), lb = Length(b);
    if (la == 0.0f || lb == 0.0f || std::fabs(Dot(a, b)) >= 1.0f)
        return;
    const Vec3 a1 = p0 + a * (2.0f * runTotal);
    const Vec3 b1 = pm + b * (2.0f * runTotal);
    Vec3 onA, onB;
    float s = 0.0f, u = 0.0f;
    ClosestPointsOfSegments(p0, a1, pm, b1, onA, onB, &s, &u, true);
    if (FlightPointDistanceSq(onA, onB) >= 1e-5f)
        return;
    const float k = std::clamp(Dot(a, b), -1.0f, 1.0f);
    const float angle = std::acos(k);
    const float dist = Length(onA - p0);
    // Stops short of the crossing, the more so the sharper the ends turn in, but keeps one run.
    // Directions at 90 degrees that cross 60 out leave 60 - 24 = 36, room for three steps of 11.
    limitedRun = std::max(dist - 24.0f * std::tan(angle / 2.0f), run);
    if (limitedRun < runTotal) {
        owner.StepCount = std::max(int(limitedRun / run), 1);
        runTotal = float(owner.StepCount) * run;
    }
}
