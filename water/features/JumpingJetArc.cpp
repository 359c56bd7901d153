// The arc of a jumping jet: traced from its nozzle marker until it lands, a tube of water along
// it, and the bursts that travel through the tube, timed by the jet's on and off times.
#include "water/features/JumpingJet.h"

#include "animation/CollectEffectParts.h"
#include "animation/ObjectEffects.h"
#include "animation/ParticleEmitter.h"
#include "core/ComputeVertexNormals.h"
#include "core/Mat4.h"
#include "core/PickQuery.h"
#include "core/Random.h"
#include "core/TextCompare.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "objects/ObjectTable.h"
#include "render/Material.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/RenderContext.h"
#include "render/RenderHost.h"
#include "water/features/FallingWater.h"
#include "water/features/LitWaterRows.h"
#include "water/features/WaterJet.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kJetStep = 0.025f, kJetGravityStep = 9.6f, kJetRadius = 0.8f;
constexpr int kJetMaxSteps = 2400;
// A jet's water shows its light twice as bright as a curtain's.
constexpr float kJetLightFactor = 8.0f;
// The plan mesh's material type and its place in the plan's drawing order, above the ground.
constexpr int32_t kJetPlanMaterialType = 5;
constexpr float kJetPlanSortKey = 9999998.0f;
// The tube's circumference in yards over its eight sides.
constexpr float kJetRingU = 2 * 3.14159265f * 0.8f / 36 / 8;

float JetNow() { return TheRenderHost().SimulationTime(); }

float JetLength(const Vec3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
} // namespace

void JumpingJet::Rebuild()
{
    // R1: the model placed anew, and with it where its markers now stand and face.
    Accessory::Rebuild();
    if (::Model* model = GetModel(); model && model->Root()) {
        std::vector<ModelPartEffect> parts;
        AttachModelPartEffects(*model, parts);
        markers.clear();
        for (const ModelPartEffect& p : parts)
            markers.push_back({p.name, p.position, p.normal});
    }
    on = true;
    startTime = periodStart = lastStepTime = JetNow() + startDelay;
    BuildJet();
    // R5: the bounds take in the jet that the water list now holds.
    UpdateBounds();
    Animate();
}

void JumpingJet::LateFrameUpdate()
{
    if (needsReaim)
        BuildJet();
}

void JumpingJet::FrameUpdate()
{
    water.UpdateBuffers();
    const float now = JetNow();
    if (startTime > 0) {
        if (startTime > now)
            return;
        periodStart = lastStepTime = now;
        startTime = 0;
    }
    Animate();
    const float elapsed = now - periodStart;
    if (on) {
        if (elapsed > onTime && offTime > 0) {
            periodStart = now;
            on = false;
        }
    } else if (elapsed >= offTime && onTime > 0) {
        periodStart = now;
        on = true;
    }
}

void JumpingJet::BuildJet()
{
    // J1.
    water.owner = Handle();
    water.Clear();
    needsReaim = false;
    ReleaseObjectEffects(nullptr, this);
    splashHandle = kNoHandle;
    // The plan shows the tube that is built, never an arc traced before.
    planMesh.reset();
    // J2.
    const Marker* nozzle = nullptr;
    for (const Marker& m : markers)
        if (m.name.size() >= 3 && EqualNoCase(std::wstring_view(m.name).substr(0, 3), L"jet")) {
            nozzle = &m;
            break;
        }
    if (!nozzle)
        return;
    // J3: one sample each 0.025 s of flight until the water hits something.
    std::vector<Vec3> samples;
    Vec3 p = nozzle->position;
    const float speed = std::isfinite(flowRate) ? flowRate * 4 : 0.0f;
    Vec3 v{nozzle->direction.x * speed, nozzle->direction.y * speed, nozzle->direction.z * speed};
    Vec3 previous = p;
    int steps = 0;
    landed = false;
    while (true) {
        PickQuery query;
        PickQuery::Init(query, previous, p, 0x90008u, nullptr, nullptr, this, 5);
        if (TheRenderHost().PickRay(query) && query.Hit) {
            p = query.HitPoint;
            landed = true;
            landing = p;
            // J4: the spray leans a random way, always upwards, at half the definition's sizes.
            const float r1 = RandomUnit(), r2 = RandomUnit(), r3 = RandomUnit();
            const Vec3 direction{4 * r3 - 2, r2 + 1, 4 * r1 - 2};
            Scene* scene = HasState(StateInList) ? TheDesignHost().OpenDesign() : nullptr;
            Effect* splash = scene ? scene->AddEffect(L"jumpingjet_splash", p, direction, this) : nullptr;
            if (splash && splash->IsKindOf(ParticleEmitter::kClassId)) {
                auto* emitter = static_cast<ParticleEmitter*>(splash);
                const float scale = splashSize / 100.0f;
                emitter->minSize *= scale;
                emitter->maxSize *= scale;
                emitter->minSizeVel *= scale;
                emitter->maxSizeVel *= scale;
                splashHandle = splash->Handle();
            }
            samples.push_back(p);
            break;
        }
        samples.push_back(p);
        previous = p;
        p = {p.x + v.x * kJetStep, p.y + v.y * kJetStep, p.z + v.z * kJetStep};
        v.y -= kJetGravityStep;
        if (++steps >= kJetMaxSteps)
            break;
    }
    // J5.
    if (samples.size() < 3)
        return;
    travelTime = float(steps) * kJetStep;
    pathSamples = int(samples.size());
    waterFront.assign(samples.size(), 0);
    path = std::move(samples);
    // J6, J7.
    BuildTube(path, kJetRadius, jetVertices, jetIndices);
    Box3 box = kEmptyBox3;
    for (const WaterVertex& w : jetVertices)
        Box3Extend(box, Vec3{w.x, w.y, w.z});
    water.Add(std::make_unique<WaterJet>(jetVertices.data(), int(jetVertices.size()), jetIndices.data(),
                                         int(jetIndices.size()), box));
    // J8.
    Animate();
    BuildPlanMesh(jetIndices);
}

void JetPlanMeshDelete::operator()(ModelMesh* mesh) const { DeleteModelMesh(mesh); }

void JumpingJet::BuildPlanMesh(const std::vector<uint32_t>& indices)
{
    // P1: the colour stays with the tube.
    std::vector<MeshVertex> vertices;
    vertices.reserve(jetVertices.size());
    for (const WaterVertex& w : jetVertices)
        vertices.push_back({{w.x, w.y, w.z}, {w.nx, w.ny, w.nz}, w.u, w.v});
    // P2: tangents and the GPU buffers come with the new mesh.
    static const float kWhite[4] = {1, 1, 1, 1};
    const Material material(kWhite, nullptr, kJetPlanMaterialType, -1, false);
    planMesh.reset(CreateModelMesh(material, indices, vertices, false));
}

void JumpingJet::BuildTube(const std::vector<Vec3>& samples, float radius, std::vector<WaterVertex>& vertices,
                           std::vector<uint32_t>& indices)
{
    vertices.clear();
    indices.clear();
    const size_t n = samples.size();
    if (n < 2)
        return;
    // T1, T2: dragging keeps the texture still.
    vertices.reserve(9 * n);
    indices.reserve(48 * (n - 1));
    const float offset = IsBeingEdited() ? 0.0f : RandomUnit();
    float travelled = 0;
    for (size_t i = 0; i < n; ++i) {
        // T3.
        const Vec3 d = i + 1 < n ? samples[i + 1] - samples[i] : samples[i] - samples[i - 1];
        const float l = JetLength(d);
        const Vec3 target = l < 1e-5f ? samples[i] + Vec3{0, 0, 1} : samples[i] + Vec3{d.x / l, d.y / l, d.z / l};
        Mat4 ring = kIdentityMatrix;
        Mat4Scale(ring, radius, radius, 1);
        Mat4 orient = kIdentityMatrix;
        Mat4Orient(orient, samples[i], target, Vec3{0, 1, 0});
        Mat4Multiply(ring, orient);
        if (i >= 2)
            travelled += JetLength(samples[i - 1] - samples[i - 2]);
        const float v = offset + travelled / 36.0f;
        for (int k = 0; k < 9; ++k) {
            const float a = float(k % 8) * 0.78539816f;
            Vec3 at{-std::sin(a), -std::cos(a), 0};
            Mat4TransformPoints(ring, &at, 1);
            vertices.push_back({at.x, at.y, at.z, 0xFFFFFFFFu, 0, 0, 0, float(k) * kJetRingU, v});
        }
    }
    // T4.
    for (uint32_t i = 0; i + 1 < uint32_t(n); ++i)
        for (uint32_t k = 0; k < 8; ++k) {
            const uint32_t b = 9 * i;
            indices.insert(indices.end(), {b + k, b + 9 + k, b + k + 1, b + k + 1, b + 9 + k, b + 10 + k});
        }
    // T5.
    ComputeVertexNormals(&vertices[0].x, &vertices[0].nx, sizeof(WaterVertex), int(vertices.size()),
                         indices.data(), int(indices.size()));
}

void JumpingJet::Animate()
{
    // A1.
    if (jetVertices.empty() || waterFront.empty())
        return;
    const float now = JetNow();
    // A2: the water front moves in whole steps; new water enters at the nozzle while on.
    if (now - lastStepTime >= kJetStep) {
        const float steps = std::trunc((now - lastStepTime) / kJetStep);
        const size_t count = waterFront.size();
        const size_t m = size_t(std::min(steps, float(count - 1)));
        if (m > 0) {
            std::rotate(waterFront.begin(), waterFront.begin() + long(m), waterFront.end());
            std::fill(waterFront.end() - long(m), waterFront.end(), on ? 0xFF : 0);
            lastStepTime += float(m) * kJetStep;
        }
    }
    // A3: ring 0, at the nozzle, takes the newest byte.
    const size_t count = waterFront.size();
    const size_t rings = std::min(count, jetVertices.size() / 9);
    for (size_t i = 0; i < rings; ++i) {
        const uint32_t alpha = uint32_t(waterFront[count - 1 - i]) << 24;
        for (size_t k = 0; k < 9; ++k) {
            WaterVertex& w = jetVertices[9 * i + k];
            w.colour = (w.colour & 0x00FFFFFFu) | alpha;
        }
    }
    // A4: the spray runs while water reaches the end of the arc; ripples at most every 0.1 s.
    if (auto* splash = static_cast<ParticleEmitter*>(ObjectTable::ResolveHandle(splashHandle, ParticleEmitter::kClassId)))
        splash->emitting = rings > 0 && (jetVertices[9 * (rings - 1)].colour >> 24) != 0;
    if (rings > 0 && (jetVertices[9 * (rings - 1)].colour >> 24) != 0 && now - lastRippleTime > 0.1f) {
        const WaterVertex& last = jetVertices.back();
        DropRipple({last.x, last.y, last.z}, 0.1f, 0.1f);
        lastRippleTime = now;
    }
}

void JumpingJet::ReleaseEffects()
{
    SetStateBits(0x8000, false);
    ReleaseObjectEffects(nullptr, this);
    water.owner = Handle();
    water.Clear();
}

void JumpingJet::Notify(int code)
{
    if (code != 7)
        return;
    const Scene* scene = TheDesignHost().OpenDesign();
    if (!scene)
        return;
    const Box3& changed = scene->GetDesignBounds();
    Box3 own = GetBounds3D();
    water.ExtendBounds(own);
    if (own.minX <= changed.maxX && changed.minX <= own.maxX && own.minZ <= changed.maxZ && changed.minZ <= own.maxZ)
        needsReaim = true;
}

void JumpingJet::Draw()
{
    const RenderContext* context = RenderContext::Current();
    const int kind = context ? context->viewKind : 0;
    const bool perspective = context && (kind == 2 || kind == -1);
    // D1, D2.
    if (perspective) {
        float light[3];
        LitWaterColour({lightOnTime, color, brightness, temperature, effect, effectSpeed, effectOffset},
                       IsBeingEdited(), light, kJetLightFactor);
        if (auto* spray =
                static_cast<ParticleEmitter*>(ObjectTable::ResolveHandle(splashHandle, ParticleEmitter::kClassId)))
            spray->SetLightColor(light);
        LightModelEmitters(effects, light);
        for (const std::unique_ptr<Water>& element : water.elements)
            element->SetLights(light);
    }
    // D3: the model and the accessory's water list, which holds the jet.
    Accessory::Draw();
    // D4: the arc seen from above, in every view but the perspective.
    if (context && kind != 2 && planMesh)
        planMesh->Draw(this, nullptr, nullptr, kIdentityMatrix, kJetPlanSortKey);
}
