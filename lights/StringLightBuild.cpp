// The rebuild of a string light: the cord path, its mesh, the bulbs with their colour groups and
// effect times, the light volumes, the bounds and the plan line.
#include "lights/StringLight.h"

#include "core/CurvePoints.h"
#include "core/Mat4.h"
#include "core/MathConst.h"
#include "core/Polyline.h"
#include "core/PolylineEdit.h"
#include "core/Random.h"
#include "document/GroundProbes.h"
#include "lights/BuildStripLightBatches.h"
#include "plan/dimensions/WideLine.h"
#include "render/Geom.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "shape/Curve.h"
#include "shape/SubObjectId.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// A damaged design (a tiny spacing along a long cord, huge tube lengths) must not make the
// bulb list unbounded; no real string comes near these.
constexpr size_t kMaxStringBulbs = 20000;
constexpr int kMaxDripLights = 600;

// The icicle strands' pattern of four: bulbs, wire drop and where the first bulb hangs.
constexpr int kStrandBulbs[4] = {7, 6, 5, 4};
constexpr float kStrandDrop[4] = {18, 15, 12, 9};
constexpr float kStrandFirstBulb[4] = {0.75f, 1.6f, 1.35f, 1.1f};

// The cord's cross-section: six points of radius 0.1 about the origin in the x-y plane, made
// once for every string light of the run.
const std::vector<Vec3>& StringCordProfile()
{
    static const std::vector<Vec3> profile = MakeTubeSection(0.1f, 7);
    return profile;
}

void BuildCordTube(Mesh& mesh, const std::vector<Vec3>& path, bool closed)
{
    mesh.AddTube(StringCordProfile(), path, closed);
}

// A random turn of the bulb axis: about z, then about y, each by -15..15 degrees.
Vec3 StringTurnRandomly(Vec3 v)
{
    for (int axis = 0; axis < 2; ++axis) {
        const float a = (30.0f * RandomUnit() - 15.0f) * 0.017453292f;
        if (a == 0.0f)
            continue;
        Mat4 m = kIdentityMatrix;
        if (axis == 0)
            Mat4RotateZ(m, a);
        else
            Mat4RotateY(m, a);
        Mat4TransformPoints(m, &v, 1);
    }
    Vec3Normalize(v);
    return v;
}

} // namespace

void StringLight::SetupEffect()
{
    std::fill(std::begin(steps), std::end(steps), 0.0f);
    std::fill(std::begin(groupOffsets), std::end(groupOffsets), 0.0f);
    smooth = 1;
    int K = ColourCount();
    colorGroups = K;
    if (bulbType == 6) {
        fxType = 9;
        stepCount = 20;
        const float drip[4] = {1, 0.75f, 0.5f, 0.25f};
        std::copy(drip, drip + 4, steps);
        return;
    }
    if (bulbType == 7) {
        fxType = 10;
        stepCount = 30;
        for (int i = 0; i < 30; ++i)
            steps[i] = std::pow(0.5f, float(i));
        return;
    }
    if (fxType == 9 || fxType == 10)
        fxType = 0;
    if (K == 1)
        K = 5;
    colorGroups = K;
    auto set = [this](std::initializer_list<float> values) { std::copy(values.begin(), values.end(), steps); };
    auto offsets = [this, K](float step) {
        for (int g = 0; g < K; ++g)
            groupOffsets[g] = step * float(g);
    };
    auto square = [](float x) { return std::clamp(x * x, 0.0f, 1.0f); };
    switch (fxType) {
    case 1:
        stepCount = 8;
        set({1, 1, 1, 1, 0, 0, 0, 0});
        smooth = 0;
        break;
    case 2:
        if (K > 3) {
            stepCount = 2 * K;
            set({1, 0.75f, 0.5f, 0.25f});
        } else {
            stepCount = std::max(2 * K, 3);
            set({1, 1});
            smooth = 0;
        }
        offsets(0.2f);
        break;
    case 3:
        stepCount = 40;
        for (int i = 0; i < 40; ++i)
            steps[i] = square(i <= 20 ? float(i) / 20 : 1.0f - float(i - 20) / 20);
        break;
    case 4:
        stepCount = 8 * K;
        set({1, 1, 1, 1});
        smooth = 0;
        offsets(0.8f);
        if (K == 4)
            std::swap(groupOffsets[1], groupOffsets[2]);
        else if (K == 5)
            std::swap(groupOffsets[1], groupOffsets[3]);
        break;
    case 5:
        stepCount = int(std::lround(double(K - 1 + 3) / 0.1));
        for (int i = 0; i < 30; ++i)
            steps[i] = square(i <= 15 ? float(i) / 15 : 1.0f - float(i - 15) / 15);
        offsets(3.0f);
        break;
    case 6:
        stepCount = std::max(2 * K, 3);
        set({1, 1});
        smooth = 0;
        offsets(0.2f);
        break;
    case 7:
        stepCount = 10;
        for (int i = 0; i < 10; ++i)
            steps[i] = std::clamp(1.0f - std::sin(kPi * float(i) / 9) + 0.1f, 0.0f, 1.0f);
        break;
    case 8:
        stepCount = 18;
        set({1, 0, 1, 0, 1, 0, 1});
        smooth = 0;
        offsets(0.9f);
        break;
    default:
        stepCount = 1;
        steps[0] = 1;
        break;
    }
}

void StringLight::AddBulb(const Vec3& p, const Vec3& direction, float group, float time, bool noBody,
                          bool emitsLight)
{
    if (bulbs.size() >= kMaxStringBulbs)
        return;
    if (fxType == 7)
        time += float(stepCount) * 0.1f * RandomUnit();
    StringBulb& b = bulbs.emplace_back();
    b.position = p;
    b.direction = direction;
    b.colorGroup = group;
    b.timeOffset = fxOffset - time;
    b.noBody = noBody ? 1 : 0;
    b.emitsLight = emitsLight ? 1 : 0;
}

void StringLight::AddIcicleStrand(Mesh& mesh, const Vec3& p, const Vec3& t, int i)
{
    const int k = i % 4;
    const int parity = i % 2;
    const int K = std::max(int(colorGroups), 1);
    const float strandPhase = float(stepCount) * 0.1f * RandomUnit();
    std::vector<Vec3> wirePoints;
    float sign = parity == 1 ? -1.0f : 1.0f;
    for (float o = 0; o < kStrandDrop[k] + 6; o += 3) {
        const float s = 0.05f + 0.2f * RandomUnit();
        wirePoints.push_back(p - Vec3{0, o, 0} + t * (sign * s));
        sign = -sign;
    }
    Curve wireCurve;
    wireCurve.SetPoints(wirePoints, nullptr, false);
    std::vector<Vec3> wire;
    wireCurve.Sample(wire, false, nullptr);
    const float L = wire.empty() ? 0.0f : PolylineLength(wire.data(), int(wire.size()), false);

    const int m = kStrandBulbs[k];
    const float step = L / float(m - 1);
    float o = kStrandFirstBulb[k];
    int h = 0;
    bool facing = parity == 1;
    PolylineWalkState state{0, 0};
    for (int b = 0; b < m - 1; ++b) {
        Vec3 position = p;
        if (!wire.empty()) {
            if (o < 1e-5f)
                position = wire.front();
            else if (o >= L)
                position = wire.back();
            else
                PolylineWalk(wire, o, position, state, false);
        }
        const Vec3 axis = StringTurnRandomly(Vec3{facing ? 1.0f : -1.0f, 0, 0});
        AddBulb(position, axis, float(h), strandPhase + groupOffsets[h], false, true);
        h = (h + 1) % K;
        facing = !facing;
        o += step;
    }
    std::vector<Vec3> simplified = wire;
    SimplifyPolyline(simplified, false, nullptr, 0.05f);
    BuildCordTube(mesh, simplified, false);
    const Vec3 end = wire.empty() ? p : wire.back();
    AddBulb(end, StringTurnRandomly(Vec3{0, -1, 0}), float(h), strandPhase + groupOffsets[h], false, true);
}

void StringLight::AddDripTube(const Vec3& p, int i)
{
    const int K = std::max(int(colorGroups), 1);
    const int group = i % K;
    const float phase = float(stepCount) * 0.1f * RandomUnit();
    const int type = bulbType == 7 ? 7 : 6;
    const float base = kBulbLength[type];
    float len = bulbLengths[type][i % LengthCount()];
    if (!std::isfinite(len))
        len = 0.0f;
    const float ratio = len / base;
    const float b = type == 6 ? 0.1f : 0.05f;
    AddBulb(p, Vec3{0, -ratio, 0}, 0, 0, false, false);
    const long rounded = std::lround(std::clamp(len, 0.0f, float(kMaxDripLights)));
    const int count = int(rounded);
    for (int j = 0; j < count; ++j)
        AddBulb(p - Vec3{0, (float(j) + 0.5f) * len / float(count), 0}, Vec3{0, -1, 0}, float(group),
                float(j) * b + phase, true, true);
}

void StringLight::PlaceBulbs(Mesh& mesh, const std::vector<Vec3>& path, bool closed)
{
    bulbs.clear();
    if (!path.empty()) {
        // A spacing that can never advance (0, or no number) gives the one bulb at the start.
        const float advance = std::isfinite(spacing) ? spacing : 0.0f;
        const int K = std::max(int(colorGroups), 1);
        float d = 0.0f;
        int i = 0, g = 0;
        PolylineWalkState state{0, 0};
        for (;;) {
            if (!bulbs.empty() && (d >= cordLength - 0.01f || advance > d || advance == 0.0f))
                break;
            if (bulbs.size() >= kMaxStringBulbs)
                break;
            Vec3 p = path.front();
            PolylineWalk(path, d, p, state, closed);
            switch (bulbType) {
            case 5: {
                PolylineWalkState ahead = state;
                Vec3 q = p;
                PolylineWalk(path, d + 0.1f, q, ahead, closed);
                Vec3 t = q - p;
                if (Vec3Normalize(t) < 1e-5f)
                    t = {1, 0, 0};
                AddIcicleStrand(mesh, p, t, i);
                break;
            }
            case 6:
            case 7: AddDripTube(p, i); break;
            default: AddBulb(p, Vec3{0, -1, 0}, float(g), groupOffsets[g], false, true); break;
            }
            d += advance;
            ++i;
            g = (g + 1) % K;
        }
    }
    for (int k = 0; k < 2; ++k) {
        bodyGeom[k].reset();
        glowGeom[k].reset();
    }
}

void StringLight::Rebuild()
{
    // 1. The lowest ground under the outline is the base of the point heights.
    baseHeight = LowestGroundBase();
    // 2. Every control point at the base plus the elevation plus its own height.
    shape.Rebuild(5, baseHeight + elevation);
    const bool closed = IsClosed();

    // 3. The object's own random details, the same in every rebuild, leaving the program's
    // sequence as it was.
    const uint32_t savedSeed = RandomSeed;
    RandomSeed = uint32_t(reinterpret_cast<uintptr_t>(this));

    // 4. The path, without its nearly collinear samples; control points stay.
    std::vector<Vec3> path;
    std::vector<PolyVertexInfo> records;
    std::vector<uint8_t> keep;
    SimplifiedPath(closed, path, records, keep);
    // 5, 6.
    cordLength = path.empty() ? 0.0f : PolylineLength(path.data(), int(path.size()), closed);
    SetupEffect();

    // 7-9. The cord with the icicle wires, as one part of the model.
    Mesh mesh(true);
    if (path.size() >= 2)
        BuildCordTube(mesh, path, closed);
    PlaceBulbs(mesh, path, closed);
    const float rgba[4] = {float(cordColor & 0xFF) / 255, float((cordColor >> 8) & 0xFF) / 255,
                           float((cordColor >> 16) & 0xFF) / 255, float(cordColor >> 24) / 255};
    const Material material(rgba, nullptr, 0, MeshLitShader, false);
    SetCordPart(mesh, material, L"cord");

    // 10. Bounds of the outline and the cord.
    BoundOutlineAndModel();

    // 11, 12. The light volumes run round a closed loop.
    if (closed)
        CloseLightLoop(path, records, keep);
    BuildLightBatches(path, records, keep);

    // 13. The plan line over the whole sampled outline.
    MakePlanLine(closed);

    RandomSeed = savedSeed;
}
