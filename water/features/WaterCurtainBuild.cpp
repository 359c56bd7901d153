// The rebuild of a water curtain: the top line, its emitters, the tube, the falling water and
// what is drawn each frame.
#include "water/features/WaterCurtain.h"

#include "animation/ObjectEffects.h"
#include "core/CurvePoints.h"
#include "core/Mat4.h"
#include "core/MathConst.h"
#include "core/PickQuery.h"
#include "core/Polyline.h"
#include "core/PolylineEdit.h"
#include "core/PolylineOffset.h"
#include "core/Random.h"
#include "document/GroundProbes.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "objects/ObjectListOwner.h"
#include "plan/dimensions/WideLine.h"
#include "render/Device.h"
#include "render/Geom.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/RenderContext.h"
#include "render/RenderHost.h"
#include "render/shaders/WaterCurtainShader.h"
#include "settings/Settings.h"
#include "shape/Curve.h"
#include "shape/ShapeViewState.h"
#include "tools/SubMoveTool.h"
#include "ui/UiHost.h"
#include "water/features/LitWaterRows.h"
#include "water/features/SplashPointList.h"
#include "water/features/Water.h"
#include "water/features/WaterSheet.h"
#include "water/features/WaterSheetBuilder.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kCurtainTubeShaderSlot = 8, kCurtainRainShaderSlot = 120;
// The closest rain streams a design can ask for: a stored spacing far below the panel's inch
// cannot ask for millions of traced streams.
constexpr float kCurtainMinRainSpacing = 1.0f;
// Streams or sheet columns of one curtain at most (a line of 170 ft at an inch); a longer line
// spreads them evenly, so a design's line cannot ask for gigabytes of traced water.
constexpr int kCurtainMaxEmitters = 2048;

// The tube's cross-section: seven points of radius 0.5 in the x-y plane, made once a run.
const std::vector<Vec3>& CurtainTubeProfile()
{
    static const std::vector<Vec3> profile = MakeTubeSection(0.5f, 8);
    return profile;
}

// Lends the program's generator to one build and gives it back on every way out.
struct CurtainRandomLoan
{
    explicit CurtainRandomLoan(uint32_t seed) : saved(RandomSeed) { RandomSeed = seed; }
    ~CurtainRandomLoan() { RandomSeed = saved; }
    uint32_t saved;
};

// One falling stream traced step by step against the design until it lands.
struct CurtainStream
{
    Vec3 position;
    Vec3 velocity;
    float travelled = 0;
    bool dead = false;

    // Moves one step; returns the segment length. A hit goes into the build's splash points.
    float Step(WaterCurtain& owner, SplashPointList& hits, std::vector<Vec3>& hitPoints)
    {
        const Vec3 next{position.x + velocity.x * WaterCurtain::kTraceStep,
                        position.y + velocity.y * WaterCurtain::kTraceStep,
                        position.z + velocity.z * WaterCurtain::kTraceStep};
        const Vec3 d{next.x - position.x, next.y - position.y, next.z - position.z};
        const float segment = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        if (!dead && segment > 0) {
            const Vec3 from{position.x - 0.1f * d.x / segment, position.y - 0.1f * d.y / segment,
                            position.z - 0.1f * d.z / segment};
            PickQuery query;
            PickQuery::Init(query, from, next, 0x9000au, nullptr, nullptr, &owner, 5);
            if (TheRenderHost().PickRay(query) && query.Hit) {
                hits.Add(query.HitPoint, query.HitObject, static_cast<Water*>(query.HitWater));
                hitPoints.push_back(query.HitPoint);
                dead = true;
            }
        }
        travelled += segment;
        position = next;
        velocity.y = std::max(velocity.y - WaterCurtain::kGravityStep, -WaterCurtain::kMaxFallSpeed);
        return segment;
    }
};

Vec3 CurtainUnit(const Vec3& v)
{
    const float l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return l > 0 ? Vec3{v.x / l, v.y / l, v.z / l} : Vec3{0, 0, 0};
}

} // namespace

float WaterCurtain::ThrowSpeed() const { return std::max(4.0f * flowRate, 1.0f); }

void WaterCurtain::PlaceEmitters()
{
    emitters.clear();
    emitterCount = 0;
    if (topLine.empty())
        return;
    int count = 0;
    float step = 0;
    if (pattern == 0) {
        // No rain for a spacing that is none, negative or not finite. A stored spacing below the
        // panel's inch streams as an inch does: at most one stream per inch of line.
        if (!(spacing > 0) || !std::isfinite(spacing) || !std::isfinite(length))
            return;
        step = std::max(spacing, kCurtainMinRainSpacing);
        count = int(std::min(std::trunc(length / step), float(kCurtainMaxEmitters - 1))) + 1;
        if (count == kCurtainMaxEmitters)
            step = length / float(count - 1);
    } else if (pattern == 1) {
        const float k = std::round(length / 3.0f);
        count = std::max(int(std::min(k, float(kCurtainMaxEmitters - 1))) + 1, 2);
        step = length / float(count - 1);
    } else {
        return;
    }
    PolylineWalkState state{0, 0};
    emitters.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        Vec3 at;
        PolylineWalk(topLine, float(i) * step, at, state, false);
        emitters.push_back(at);
    }
    emitterCount = count;
}

void WaterCurtain::BuildTube(const std::vector<Vec3>& path, bool closed)
{
    Model* m = GetModel();
    if (!m)
        return;
    Mesh mesh(true);
    if (path.size() >= 2)
        BuildSweptLightMesh(mesh, CurtainTubeProfile(), path, closed);
    const float black[4] = {0, 0, 0, 1};
    Material material(black, nullptr, 0, MeshShader, false);
    material.Pbr[1] = 0.9f;
    if (!mesh.Vertices().empty() && mesh.indices.size() >= 3) {
        auto* part = new Part(L"preview", m);
        std::vector<ModelMesh*> made;
        mesh.Finish(made, material);
        part->AddMeshes(made);
        m->SetRoot(part);
    } else if (m->Root()) {
        m->SetRoot(new Part(L"preview", m));
    }
    m->MarkChanged();
}

void WaterCurtain::Rebuild()
{
    topLine.clear();
    if (shape.curves.empty() || !shape.curves[0]) {
        shape.poly.points.clear();
        shape.poly.records.clear();
        length = 0;
        emitters.clear();
        emitterCount = 0;
        bounds = waterBounds = kEmptyBox3;
        planLine.reset();
        BuildTube({}, false);
        return;
    }
    // R1: the lowest ground under the line is the base.
    if (HasAbsoluteElevation()) {
        baseHeight = 0;
    } else {
        shape.Rebuild(5, 0.0f, 6.0f);
        float lowest = 9999999.0f;
        for (const Vec3& p : shape.poly.points)
            lowest = std::min(lowest, GetGroundHeightAt(p, this));
        baseHeight = lowest < 9999999.0f ? lowest : 0.0f;
    }
    // R2, R3: the sampled line without its nearly straight samples; control points stay.
    shape.Rebuild(5, baseHeight + elevation);
    const bool closed = IsClosed();
    topLine = shape.poly.points;
    std::vector<uint8_t> keep(topLine.size(), 0);
    for (size_t i = 0; i < topLine.size() && i < shape.poly.records.size(); ++i)
        keep[i] = shape.poly.records[i].t == 0.0f ? 1 : 0;
    std::vector<int32_t> removed;
    SimplifyPolyline(topLine, closed, &removed, 0.1f, kNone, &keep);
    // R4: two points on top of each other still make a 1-inch line.
    if (topLine.size() == 2) {
        const Vec3 a = topLine[0], b = topLine[1];
        if (std::fabs(a.x - b.x) < 0.01f && std::fabs(a.y - b.y) < 0.01f && std::fabs(a.z - b.z) < 0.01f)
            topLine[1] = {a.x + 1, a.y, a.z};
        else if (closed)
            topLine.push_back(topLine.front());
    } else if (closed && !topLine.empty()) {
        topLine.push_back(topLine.front());
    }
    // R5, R6.
    length = topLine.empty() ? 0.0f : PolylineLength(topLine.data(), int(topLine.size()), false);
    PlaceEmitters();
    // R7, R8: the tube, under a seed that stands for the object, so runs repeat.
    {
        CurtainRandomLoan loan(uint32_t(Index) * 2654435761u + uint32_t(Magic));
        BuildTube(shape.poly.points, closed);
        // R9.
        bounds = shape.poly.GetBounds();
        if (!Box3IsEmpty(bounds)) {
            if (bounds.maxX - bounds.minX < 1) {
                bounds.minX -= 0.5f;
                bounds.maxX += 0.5f;
            }
            if (bounds.maxY - bounds.minY < 1) {
                bounds.minY -= 0.5f;
                bounds.maxY += 0.5f;
            }
            if (bounds.maxZ - bounds.minZ < 1) {
                bounds.minZ -= 0.5f;
                bounds.maxZ += 0.5f;
            }
        }
        if (Model* m = GetModel())
            if (const Box3 model = m->GetBounds(); !Box3IsEmpty(model))
                ExtendBoundsByPoints(bounds, {Box3Min(model), Box3Max(model)});
        waterBounds = bounds;
        // R10: while dragged the water follows at once; otherwise the next frame builds it.
        if (IsBeingEdited())
            BuildWater();
    }
    // R11.
    planLine.reset();
    if (!shape.poly.points.empty())
        planLine = std::make_unique<WideLine>(lineStyle, shape.poly.points, closed, kNone, 0.0f, false);
}

void WaterCurtain::LateFrameUpdate()
{
    if (needsWater)
        BuildWater();
}

void WaterCurtain::Notify(int code)
{
    if (code != 7)
        return;
    const Scene* scene = TheDesignHost().OpenDesign();
    if (!scene)
        return;
    const Box3& changed = scene->GetDesignBounds();
    if (bounds.minX <= changed.maxX && changed.minX <= bounds.maxX && bounds.minZ <= changed.maxZ &&
        changed.minZ <= bounds.maxZ)
        needsWater = true;
}

void WaterCurtain::BuildWater()
{
    // W1.
    splashes.Clear();
    rain.reset();
    sheet.reset();
    rainVertices.clear();
    hitPoints.clear();
    sheetColumns = sheetRows = 0;
    needsWater = false;
    ReleaseObjectEffects(nullptr, this);
    // W2. A line that is all one place (the two-point case was widened to an inch) has no side
    // to throw water to: the tube stands alone.
    if (emitters.empty() || topLine.size() < 2)
        return;
    const Vec3 origin = topLine.front();
    if (std::all_of(topLine.begin(), topLine.end(), [&](const Vec3& p) {
            return std::fabs(p.x - origin.x) < 0.01f && std::fabs(p.y - origin.y) < 0.01f &&
                   std::fabs(p.z - origin.z) < 0.01f;
        }))
        return;
    // W3: the side each emitter throws its water to, turned about the line by the direction.
    const float a = direction * 0.017453292f;
    std::vector<Vec3> sides;
    if (emitters.size() > 1) {
        std::vector<Vec3> tangents, frameSides, ups;
        const std::vector<float> twist(emitters.size(), a);
        ComputePathFrames(emitters, nullptr, &twist, false, tangents, frameSides, ups);
        sides = frameSides;
    } else {
        const Vec3 d{topLine.back().x - topLine.front().x, topLine.back().y - topLine.front().y,
                     topLine.back().z - topLine.front().z};
        if (d.x * d.x + d.y * d.y + d.z * d.z < 1e-8f)
            return;
        std::vector<Vec3> path{topLine.front(), topLine.back()}, tangents, frameSides, ups;
        const std::vector<float> twist(2, a);
        ComputePathFrames(path, nullptr, &twist, false, tangents, frameSides, ups);
        if (frameSides.empty())
            return;
        sides.push_back(frameSides.front());
    }
    for (Vec3& s : sides)
        s = CurtainUnit(s);
    if (sides.size() != emitters.size())
        return;
    // W4, W5.
    if (pattern == 0)
        BuildRain(sides);
    else if (pattern == 1)
        BuildSheet(sides);
}

void WaterCurtain::BuildRain(const std::vector<Vec3>& sides)
{
    const float speed = ThrowSpeed();
    // B1: every stream leaves a little off the side, two small random turns.
    std::vector<Vec3> turned(sides.size());
    for (size_t i = 0; i < sides.size(); ++i) {
        const float first = RandomUnit() * 4 - 2;
        const float second = RandomUnit() * 4 - 2;
        RotateDirection(turned[i], sides[i], first * 0.017453292f, second * 0.017453292f);
    }
    SplashPointList hits;
    for (size_t i = 0; i < emitters.size(); ++i) {
        // B2, B3.
        float v = RandomUnit() * 10;
        CurtainStream stream;
        stream.position = emitters[i];
        stream.velocity = {turned[i].x * speed, turned[i].y * speed, turned[i].z * speed};
        std::vector<WaterCurtainVertex> strip;
        auto emit = [&](float alive, const Vec3& dir, int step) {
            const Vec3& p = stream.position;
            for (float side : {0.0f, 1.0f})
                strip.push_back({p.x, p.y, p.z, alive, dir.x, dir.y, dir.z, stream.travelled, side, v, float(i),
                                 float(step)});
        };
        const Vec3 v0 = stream.velocity;
        emit(1, v0, 0);
        // The first pair carries the velocity itself, not its direction.
        strip[0].dx = strip[1].dx = v0.x;
        strip[0].dy = strip[1].dy = v0.y;
        strip[0].dz = strip[1].dz = v0.z;
        strip[0].distance = strip[1].distance = 0;
        // B4.
        int after = -1;
        for (int j = 0; j < kTraceSteps; ++j) {
            const float segment = stream.Step(*this, hits, hitPoints);
            v += 0.1875f * segment;
            const Vec3& V = stream.velocity;
            const float speedNow = std::sqrt(V.x * V.x + V.y * V.y + V.z * V.z);
            const Vec3 dir = speedNow < 0.5f ? Vec3{0, -1, 0} : Vec3{V.x / speedNow, V.y / speedNow, V.z / speedNow};
            emit(stream.dead ? 0.0f : 1.0f, dir, j);
            if (stream.dead) {
                if (after < 0)
                    after = 0;
                else if (++after > 3)
                    break;
            }
        }
        if (after > 3) {
            // The pass that ends the stream emits nothing.
            strip.pop_back();
            strip.pop_back();
        }
        // B5: streams join with one repeated vertex at each side of a seam.
        if (!rainVertices.empty() && !strip.empty()) {
            rainVertices.push_back(rainVertices.back());
            rainVertices.push_back(strip.front());
        }
        rainVertices.insert(rainVertices.end(), strip.begin(), strip.end());
    }
    // B6.
    for (const WaterCurtainVertex& p : rainVertices)
        Box3Extend(waterBounds, Vec3{p.x, p.y, p.z});
    // B7, B8.
    if (!rainVertices.empty() && g_Device)
        rain = std::make_unique<WaterCurtainRenderGeom>(rainVertices.data(), int32_t(rainVertices.size()));
    hits.CreateSplashes(splashes, this, true);
}

void WaterCurtain::BuildSheet(const std::vector<Vec3>& sides)
{
    const float speed = ThrowSpeed();
    SplashPointList hits;
    std::vector<std::vector<WaterVertex>> columns(emitters.size());
    float u = 0;
    size_t rows = 0;
    for (size_t i = 0; i < emitters.size(); ++i) {
        // S1.
        if (i > 0) {
            const Vec3 d{emitters[i].x - emitters[i - 1].x, emitters[i].y - emitters[i - 1].y,
                         emitters[i].z - emitters[i - 1].z};
            u += std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) / 36.0f;
        }
        // S2, S3.
        CurtainStream stream;
        stream.position = emitters[i];
        stream.velocity = {sides[i].x * speed, sides[i].y * speed, sides[i].z * speed};
        float v = 0;
        uint32_t colour = 0xFF000000u;
        int after = -1;
        std::vector<WaterVertex>& column = columns[i];
        for (int pass = 0; pass < kTraceSteps; ++pass) {
            const Vec3& p = stream.position;
            column.push_back({p.x, p.y, p.z, colour, 0, 1, 0, u, v});
            // Four vertices after the step that landed, the last at the fourth position.
            if (after >= 0 && ++after >= 4)
                break;
            v += stream.Step(*this, hits, hitPoints) / 36.0f;
            if (stream.dead && after < 0) {
                colour = 0;
                after = 0;
            }
        }
        rows = std::max(rows, column.size());
    }
    // S4, S5.
    const size_t count = columns.size();
    std::vector<WaterVertex> grid(rows * count);
    for (size_t i = 0; i < count; ++i)
        for (size_t j = 0; j < rows; ++j) {
            WaterVertex w = j < columns[i].size() ? columns[i][j] : columns[i].back();
            if (j >= columns[i].size())
                w.colour = 0;
            grid[j * count + i] = w;
            Box3Extend(waterBounds, Vec3{w.x, w.y, w.z});
        }
    sheetColumns = int(count);
    sheetRows = int(rows);
    // S6, S7.
    if (count >= 2 && rows >= 2)
        sheet = BuildWaterSheet(grid, SheetDims{int(count), int(rows)}, 2, 0xFFFFFFFFu, false, {}, true);
    hits.CreateSplashes(splashes, this, true);
}

void WaterCurtain::EvaluateLight(float out[3]) const
{
    LitWaterColour({onTime, color, brightness, temperature, effect, effectSpeed, effectOffset}, IsBeingEdited(), out);
}

void WaterCurtain::IntersectRay(PickQuery& query)
{
    // The line is what a click in plan meets (the tube is a fraction of an inch thick there);
    // only the selection asks for it, so that no water lands on a line drawn in the air.
    if (query.Mode == 1) {
        const float before = query.HitDist;
        shape.PickOutline(query, this);
        // One curtain is one item, whichever edge of it was met.
        if (query.HitObject == this && query.HitDist < before)
            query.HitItem = 0;
    }
    if (Model* m = GetModel())
        m->Pick(query, this, 0);
}

void WaterCurtain::Draw()
{
    const RenderContext* context = RenderContext::Current();
    if (!context)
        return;
    const bool perspective = context->viewKind == 2 || context->viewKind == -1;
    // D1.
    if (perspective && !TheUiHost().WalkthroughRunning())
        if (Model* m = GetModel())
            m->Draw(this);
    // D2.
    if (WantsShapeOverlay() && context->viewKind != -1) {
        const bool editPoints = ShapeViewState::Current().editPoints;
        const bool dimensions = DesignSettings().AutoDim;
        if (dimensions && IsSelected() && editPoints && IsBeingEdited() &&
            SubMoveTool::CurrentMovesPointsVertically())
            shape.DrawPointHeights(baseHeight + elevation);
        shape.poly.DrawPlanEdges(HasState(StateHighlighted) ? 1 : 0, 0xFFFFFFFFu, 0.0f);
        if (IsSelected() && editPoints)
            shape.DrawControlPoints();
        if (IsSelected() && dimensions && (shape.alwaysShowLengths || editPoints))
            shape.DrawPlanOutline();
    }
    if (perspective) {
        // D3: a curtain on a layer the user greyed out keeps its tube but loses its water.
        if (DesignSettings().DisableInactiveLayers && TakesPartInLayers())
            if (const ObjectListOwner* design = ListOwner())
                if (Layer != design->layers.current)
                    return;
        // D4, D5.
        float light[3];
        EvaluateLight(light);
        for (const std::unique_ptr<WaterSplash>& splash : splashes.splashes)
            splash->SetLights(light);
        // D6.
        if (rain && g_Device)
            if (auto* shader = dynamic_cast<WaterCurtainShader*>(g_Device->GetShader(kCurtainRainShaderSlot))) {
                const Vec3 c = Box3Center(waterBounds);
                const float* m = context->view.m;
                shader->QueueItem(*rain, flowRate, 0.75f, light, c.x * m[2] + c.y * m[6] + c.z * m[10] + m[14]);
            }
        // D7.
        if (sheet) {
            sheet->SetLights(light);
            sheet->Draw();
        }
    } else if (context->purpose & 3) {
        // D8.
        if (planLine && lineStyle.type != 0)
            planLine->Draw(lineStyle, context->eye.y - bounds.maxY);
    }
}
