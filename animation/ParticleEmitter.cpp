/*
 * Emits, ages and draws particles, either as quads facing the viewer or as rings lying flat on
 * water. Init stores the ranges, converts the start to the owner's space and cuts the picture into
 * frames. Step ages the live particles, follows the owner and then starts at most one new
 * particle. Draw culls and fades the emitter and hands it to one of two shaders, and AppendQuads
 * writes the vertices. The pool owns the particles; the live and free lists only point into it,
 * with the live list kept in order of birth.
 */
#include "animation/ParticleEmitter.h"

#include "core/FrameTiming.h"
#include "core/Mat4.h"
#include "core/MathConst.h"
#include "core/Random.h"
#include "objects/DesignHost.h"
#include "objects/Object.h"
#include "objects/ObjectTable.h"
#include "render/Device.h"
#include "render/Frustum.h"
#include "render/RenderContext.h"
#include "render/Texture.h"
#include "render/TextureSpec.h"
#include "render/shaders/ParticleItem.h"
#include "render/shaders/ParticleShader.h"
#include "render/shaders/WaterDecalShader.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kParticleSlot = 119;
constexpr int kWaterDecalSlot = 51;
constexpr float kDegrees = 0.017453292f;
// A sheet finer than this is a damaged name: every frame costs a rectangle per emitter.
constexpr int kMostFrameColumns = 64;
const wchar_t* const kDefaultPicture = L"data\\default\\default_white.dds";

float Uniform(float a, float b) { return a + RandomUnit() * (b - a); }

// Treats v as a row vector and leaves the translation out, which suits directions and offsets;
// TimesPoint adds elements 12 to 14 for places.
Vec3 TimesRotation(const Vec3& v, const Mat4& m)
{
    return {v.x * m.m[0] + v.y * m.m[4] + v.z * m.m[8], v.x * m.m[1] + v.y * m.m[5] + v.z * m.m[9],
            v.x * m.m[2] + v.y * m.m[6] + v.z * m.m[10]};
}

Vec3 TimesPoint(const Vec3& v, const Mat4& m)
{
    Vec3 r = TimesRotation(v, m);
    return {r.x + m.m[12], r.y + m.m[13], r.z + m.m[14]};
}

float Len(const Vec3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// Gives null for an emitter without an owner, for an owner that no longer resolves and for a
// control that is not an object.
const Object* OwnerObject(const ObjectHandle& owner)
{
    if (owner.Index < 0)
        return nullptr;
    Control* control = ObjectTable::ResolveHandle(owner);
    return control && control->IsObject() ? static_cast<const Object*>(control) : nullptr;
}
} // namespace

ParticleEmitter::~ParticleEmitter() = default;

// The definition's velocity is multiplied by the normal axis by axis, not rotated to it: (5, 10,
// 5) with an upward normal (0, 1, 0) gives (0, 10, 0). Cone angle and spin are written in degrees
// and passed on in radians. MinSize and MaxSize win when above zero; otherwise MinStartSize and
// MaxStartSize are used.
void ParticleEmitter::InitFromDefinition(ParticleEmitter& emitter, Object* owner, const EffectDefinition& d,
                                         const Vec3& position, const Vec3& normal)
{
    const Vec3 pos = EffectKeyVec3(d, L"Pos", {0, 0, 0});
    const Vec3 vel = EffectKeyVec3(d, L"Vel", {0, 0, 0});
    const Vec3 accel = EffectKeyVec3(d, L"Accel", {0, 0, 0});
    const float minSize = EffectKeyFloat(d, L"MinSize", 0), maxSize = EffectKeyFloat(d, L"MaxSize", 0);
    Texture* picture = nullptr;
    if (const std::wstring* path = FindEffectKey(d, L"Texture"); path && !path->empty())
        picture = TheDesignHost().LoadTexture(*path, 0);
    emitter.Init(owner, 0, pos + position, {vel.x * normal.x, vel.y * normal.y, vel.z * normal.z}, accel,
                 EffectKeyFloat(d, L"StartDist", 0), EffectKeyFloat(d, L"ConeAngle", 0) * kDegrees,
                 EffectKeyFloat(d, L"MinStartSpeed", 0), EffectKeyFloat(d, L"MaxStartSpeed", 0),
                 minSize > 0 ? minSize : EffectKeyFloat(d, L"MinStartSize", 0),
                 maxSize > 0 ? maxSize : EffectKeyFloat(d, L"MaxStartSize", 0), EffectKeyFloat(d, L"MinSizeVel", 0),
                 EffectKeyFloat(d, L"MaxSizeVel", 0), EffectKeyFloat(d, L"Spin", 0) * kDegrees,
                 EffectKeyFloat(d, L"MinLife", 0), EffectKeyFloat(d, L"MaxLife", 0),
                 EffectKeyFloat(d, L"ParticlesSec", 0), EffectKeyFloat(d, L"TexAnimFps", 0),
                 EffectKeyInt(d, L"MaxParticles", 0), EffectKeyInt(d, L"BlendType", 1), EffectKeyFloat(d, L"Alpha", 1),
                 picture, 0);
}

void ParticleEmitter::Setup(ParticleEmitter& emitter, Object* host, int facingKind, const Vec3& start,
                            const Vec3& dir, const float light[3], float startDist, float cone, float minSpeed,
                            float maxSpeed, float minSz, float maxSz, float minSizeV, float maxSizeV,
                            float spinRate, float minLf, float maxLf, float particlesSec, float texAnimFps,
                            int most, int blend, float opacity, Texture* picture, int surface)
{
    emitter.Init(host, facingKind, start, dir, {0, 0, 0}, startDist, cone, minSpeed, maxSpeed, minSz, maxSz, minSizeV,
                 maxSizeV, spinRate, minLf, maxLf, particlesSec, texAnimFps, most, blend, opacity, picture, surface);
    // Init does not touch the light colour, so it is set separately here.
    emitter.SetLightColor(light);
}

void ParticleEmitter::SetLightColor(const float light[3])
{
    for (int i = 0; i < 3; ++i)
        lightColor[i] = light[i];
}

void ParticleEmitter::Init(Object* owner, int facingKind, const Vec3& start, const Vec3& dir, const Vec3& accel,
                           float startDist, float cone, float minSpeed, float maxSpeed, float minSz, float maxSz,
                           float minSizeV, float maxSizeV, float spinRate, float minLf, float maxLf,
                           float particlesSec, float texAnimFps, int most, int blend, float opacity,
                           Texture* picture, int surface)
{
    if (!picture)
        picture = TheDesignHost().LoadTexture(kDefaultPicture, 0);
    SetOwner(owner);
    facing = facingKind;
    surfaceIndex = surface;
    worldPosition = position = start;
    worldDirection = direction = dir;
    acceleration = accel;
    texture.Reset(picture);
    startDistance = startDist;
    minStartSpeed = minSpeed;
    // This and the other maxima are raised to their minimum, so a reversed range collapses: 5 and
    // 3 become 5 and 5.
    maxStartSpeed = std::max(minSpeed, maxSpeed);
    minSize = minSz;
    maxSize = std::max(minSz, maxSz);
    minSizeVel = minSizeV;
    maxSizeVel = std::max(minSizeV, maxSizeV);
    minLife = minLf;
    maxLife = std::max(minLf, maxLf);
    coneAngle = std::max(cone, 0.0f);
    spin = std::max(spinRate, 0.0f);
    maxParticles = std::clamp(most, 0, kMostParticles);
    // The floor avoids a division by zero, but a rate of zero still means one particle every 100
    // seconds. A rate of 20 gives an interval of 0.05.
    emissionInterval = 1.0f / std::max(particlesSec, 0.01f);
    // Rates below one frame a second count as one, so 0.5 gives an interval of 1 second. A rate of
    // zero gives an interval too long to matter.
    frameInterval = texAnimFps > 0.00001f ? 1.0f / std::max(texAnimFps, 1.0f) : 9999999.0f;
    alpha = opacity;
    blendType = blend;
    // Setting the last emission back by a random part of a second keeps emitters made at the same
    // moment from firing together.
    lastEmission = float(SimTime) - RandomUnit();
    Position = worldPosition;
    // With an owner, the start and direction are kept in its space, and Step turns them back into
    // world space with the owner's current transform. Without one, the local and world values stay
    // equal.
    if (const Object* object = owner) {
        Mat4 inverse = object->GetTransform();
        Mat4Invert(inverse);
        position = TimesPoint(start, inverse);
        direction = TimesRotation(dir, inverse);
    }
    int columns = 1, rows = 1;
    if (picture)
        ParseTileGridFromName(picture->name, &columns, &rows);
    // Limiting the grid to at least one column and row keeps the divisions below valid and the
    // frame list filled.
    columns = std::clamp(columns, 1, kMostFrameColumns);
    rows = std::clamp(rows, 1, kMostFrameColumns);
    frames.clear();
    // Frames are stored row by row as fractions of the picture. In a sheet of 4 columns and 2
    // rows, row 1, column 2 is (0.5, 0.5) to (0.75, 1).
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j)
            frames.push_back({float(j) / columns, float(i) / rows, float(j + 1) / columns, float(i + 1) / rows});
    // Half the width of the culling box: the distance gained by acceleration over the longest
    // life, the distance along the direction, half the size growth and half the largest size. With
    // no acceleration, a direction of length 10, a life of 3, a growth of 2 and a size of 4, it is
    // 30 + 3 + 2 = 35.
    const float reach = Len(acceleration) * 0.5f * maxLife * maxLife + Len(direction) * maxLife +
                        0.5f * maxSizeVel * maxLife + 0.5f * maxSize;
    bounds = {worldPosition.x - reach, worldPosition.y - reach, worldPosition.z - reach,
              worldPosition.x + reach, worldPosition.y + reach, worldPosition.z + reach};
    // Every place of the pool is known now: the lists never grow while particles come and go.
    m_live.reserve(size_t(maxParticles));
    m_free.reserve(size_t(maxParticles));
    m_pool.reserve(size_t(maxParticles));
}

// Takes a free particle if there is one, makes a new one while the limit allows, and otherwise
// reuses the oldest live one. The answer is null only when the limit is zero.
Particle* ParticleEmitter::TakeParticle()
{
    if (m_free.empty()) {
        // With the free list empty, every pooled particle is live, so the live count is also the
        // pool's size and the pool cannot outgrow maxParticles.
        if (int(m_live.size()) < maxParticles) {
            m_pool.push_back(std::make_unique<Particle>());
            m_free.push_back(m_pool.back().get());
        } else if (!m_live.empty()) {
            // The front is the oldest, because births are appended and Step keeps the order.
            m_free.push_back(m_live.front());
            m_live.erase(m_live.begin());
        }
    }
    if (m_free.empty())
        return nullptr;
    Particle* p = m_free.front();
    m_free.erase(m_free.begin());
    m_live.push_back(p);
    return p;
}

void ParticleEmitter::StartParticle(float t)
{
    Particle* p = TakeParticle();
    if (!p)
        return;
    Vec3 start = worldPosition;
    // Spreads starts over a disc. The radius itself is uniform, so half the particles fall within
    // half the radius, a quarter of the area. The disc is turned to face the direction only when
    // that is longer than 1; otherwise it stays in the xy plane.
    if (startDistance != 0) {
        const float r = Uniform(0, startDistance);
        const float angle = Uniform(0, kTwoPi);
        Vec3 offset{-r * std::sin(angle), r * std::cos(angle), 0};
        if (Len(worldDirection) > 1) {
            Mat4 orient;
            Mat4Orient(orient, {0, 0, 0}, worldDirection, {0, 1, 0});
            offset = TimesRotation(offset, orient);
        }
        start = start + offset;
    }
    const float aboutX = Uniform(-coneAngle, coneAngle);
    const float aboutY = Uniform(-coneAngle, coneAngle);
    Vec3 dir;
    RotateDirection(dir, worldDirection, aboutY, aboutX);
    const float length = Len(dir);
    const Vec3 unit = length > 0 ? dir * (1.0f / length) : Vec3{0, 0, 0};
    const float speed = Uniform(minStartSpeed, maxStartSpeed);
    // The random speed is added to the direction's own length: a direction of length 10 with a
    // speed of 5 moves at 15. A zero direction has no unit vector, so its particles start at rest
    // whatever the speed.
    p->velocity = dir + unit * speed;
    p->position = start;
    const float life = Uniform(minLife, maxLife);
    p->size = Uniform(minSize, maxSize);
    p->sizeRate = Uniform(minSizeVel, maxSizeVel);
    p->spinRate = Uniform(-spin, spin);
    p->spinAngle = p->spinRate != 0 ? Uniform(0, kTwoPi) : 0.0f;
    // The frame is chosen once at birth, and Step does not change it.
    const FrameRect& frame = frames.empty() ? FrameRect{0, 0, 1, 1} : frames[size_t(RandomInt(int(frames.size()) - 1))];
    p->uv[0] = frame.uMin;
    p->uv[1] = frame.vMin;
    p->uv[2] = frame.uMax;
    p->uv[3] = frame.vMax;
    p->acceleration = acceleration;
    p->life = 1;
    // A particle of no life ends in its first step.
    p->lifeRate = life > 0 ? -1.0f / life : -1e6f;
    // Invisible until the first step works out its alpha.
    p->alpha = 0;
    p->startTime = t;
    p->endTime = t + life;
    // The clock restarts at the present time instead of moving on by one interval, so lost time is
    // not made up. At 100 a second with 50 steps a second, about 50 particles appear.
    lastEmission = t;
}

bool ParticleEmitter::Step()
{
    const float t = float(SimTime), dt = SimDt;
    size_t kept = 0;
    for (size_t i = 0; i < m_live.size(); ++i) {
        Particle* p = m_live[i];
        // Expired particles go back to the free list and are skipped. The survivors are packed
        // towards the front in the same pass, which is safe because kept never exceeds i.
        if (t > p->endTime) {
            m_free.push_back(p);
            continue;
        }
        p->velocity = p->velocity + p->acceleration * dt;
        p->spinAngle += dt * p->spinRate;
        p->size = std::max(0.0f, p->size + dt * p->sizeRate);
        p->life = std::clamp(p->life + dt * p->lifeRate, 0.0f, 1.0f);
        p->position = p->position + p->velocity * dt;
        p->alpha = p->life;
        // A particle living longer than one second also fades in over its first half second. With
        // a life of 4, at 0.25 s the remaining life of 0.9375 is halved to about 0.47. Shorter
        // lives skip this and begin almost at full strength.
        if (p->endTime - p->startTime > 1.0f)
            p->alpha *= std::clamp(2.0f * (t - p->startTime), 0.0f, 1.0f);
        m_live[kept++] = p;
    }
    m_live.resize(kept);
    // Stepping an inactive emitter holds its clock at the present, so it must wait a full interval
    // after being made active again.
    if (!active)
        lastEmission = t;
    // The owner is followed before emission, so a new particle starts from its current place.
    // Particles already in flight are in world space and do not move with it.
    if (const Object* object = OwnerObject(Owner)) {
        const Mat4 m = object->GetTransform();
        worldPosition = TimesPoint(position, m);
        worldDirection = TimesRotation(direction, m);
        Position = worldPosition;
    }
    if (emitting && active && t - lastEmission >= emissionInterval)
        StartParticle(t);
    // The emitter never ends itself through Step, even with no live particles; it has to be
    // released from outside.
    return true;
}

// Twenty times the largest size a particle can reach, with that size taken as at least 36. A life
// of 2, a growth of 10 and a size of 40 give 60, so a reach of 1200. The result therefore lies
// between 720 and 1920.
float ParticleEmitter::GetFadeReach() const
{
    return std::clamp(20.0f * std::max(maxLife * maxSizeVel + maxSize, 36.0f), 360.0f, 1920.0f);
}

gpu::TextureView* ParticleEmitter::ParticleTexture() const
{
    const auto* picture = static_cast<const Texture*>(texture.Get());
    return picture ? picture->view : nullptr;
}

void ParticleEmitter::Draw()
{
    if (m_live.empty())
        return;
    RenderContext* context = RenderContext::Current();
    if (!context || !Frustum::IntersectsBox(context->frustum, bounds))
        return;
    float factor = 1;
    if (context->purpose == 0 || context->purpose == 1) {
        const float reach = GetFadeReach();
        const float d = Len(worldPosition - context->eye);
        // Full strength up to 80 percent of the reach, then a straight fall to nothing: with a
        // reach of 1000, a distance of 900 gives 0.5. Other purposes skip this and draw unfaded.
        factor = d <= 0.8f * reach ? 1.0f : d >= reach ? 0.0f : 1.0f - (d - 0.8f * reach) / (0.2f * reach);
    }
    const float drawn = alpha * factor;
    // Tested before a shader item is taken, so an invisible emitter uses none.
    if (drawn <= 0 || !g_Device)
        return;
    if (facing != 0) {
        // Rings lie on the water: the foam pass draws them with the water, after its surfaces.
        // The distance fade scales each quad's alpha, the emitter's alpha is the run's.
        if (auto* decals = dynamic_cast<WaterDecalShader*>(g_Device->GetShader(kWaterDecalSlot))) {
            // The fraction is cut off, not rounded, so an alpha of 0.5 becomes 127.
            const uint32_t byte = uint32_t(std::clamp(std::trunc(alpha * 255.0f), 0.0f, 255.0f));
            decals->AddDecal(this, factor, byte, lightColor);
        }
        return;
    }
    auto* shader = dynamic_cast<ParticleShader*>(g_Device->GetShader(kParticleSlot));
    if (!shader)
        return;
    auto* item = static_cast<ParticleItem*>(shader->TakeItem());
    if (!item)
        return;
    // One view depth, that of the emitter's own position, stands for all its particles.
    const Vec3 inView = TimesPoint(worldPosition, context->view);
    item->Set(this, lightColor, drawn, blendType, inView.z);
    shader->QueueItem(item);
}

// Writes four vertices for each live particle from count onwards and leaves count at the new end.
// When fewer than four places remain it stops, so the newest particles are the ones left out.
void ParticleEmitter::AppendQuads(ParticleVertex* vertices, int& count, float fade, int capacity)
{
    const RenderContext* context = facing == 0 ? RenderContext::Current() : nullptr;
    for (const Particle* p : m_live) {
        if (capacity - count < 4)
            return;
        const uint32_t a = uint32_t(std::min(255.0f, std::max(0.0f, std::trunc(fade * p->alpha * 255.0f))));
        // White with the alpha in the top byte: a fade of 0.5 on a fully opaque particle gives
        // 0x7FFFFFFF.
        const uint32_t colour = 0x00FFFFFFu | (a << 24);
        const float h = p->size * 0.5f;
        const float c = std::cos(p->spinAngle), s = std::sin(p->spinAngle);
        // Corners in the order of their picture corners: (uMin, vMin), (uMin, vMax), (uMax, vMax),
        // (uMax, vMin).
        const float corner[4][2] = {{-h, h}, {-h, -h}, {h, -h}, {h, h}};
        const float uv[4][2] = {{p->uv[0], p->uv[1]}, {p->uv[0], p->uv[3]}, {p->uv[2], p->uv[3]}, {p->uv[2], p->uv[1]}};
        // Facing quads are built in view space, so their corners need only x and y offsets. Flat
        // ones stay in world space.
        const Vec3 centre = facing == 0 && context ? TimesPoint(p->position, context->view) : p->position;
        for (int k = 0; k < 4; ++k) {
            const float a0 = corner[k][0], b0 = corner[k][1];
            ParticleVertex& v = vertices[count++];
            if (facing == 0) {
                // Turned in the view plane.
                v.x = centre.x + a0 * c - b0 * s;
                v.y = centre.y + a0 * s + b0 * c;
                v.z = centre.z;
            } else {
                // Laid flat, its front up (corner (a, b) to (a, 0, -b): the foam pass culls
                // back faces), then turned about y.
                v.x = centre.x + a0 * c - b0 * s;
                v.y = centre.y;
                v.z = centre.z - a0 * s - b0 * c;
            }
            v.colour = colour;
            v.u = uv[k][0];
            v.v = uv[k][1];
        }
    }
}

// Counts live particles only; idle ones waiting in the pool are left out.
void ParticleEmitter::CountStats(EffectStats& stats) const
{
    if (facing == 0) {
        ++stats.emitters;
        stats.emitterParticles += int(m_live.size());
    } else {
        ++stats.rippleEmitters;
        stats.rippleParticles += int(m_live.size());
    }
}
