#pragma once

// Smoke, spray, sparks and the ripple rings on water: a pool of particles, at most one started
// a frame at a fixed rate, moved by simple physics and drawn as camera-facing quads (facing 0)
// or flat quads on the water (facing 1).
#include "animation/Effect.h"
#include "animation/EffectLibrary.h"
#include "core/Box3.h"
#include "core/ResourceRef.h"
#include "objects/ControlClass.h"
#include "render/ParticleSource.h"

#include <memory>
#include <vector>

class Object;
class Texture;

struct Particle
{
    Vec3 position{0, 0, 0};
    Vec3 velocity{0, 0, 0};
    Vec3 acceleration{0, 0, 0};
    float spinAngle = 0;
    float spinRate = 0;
    float size = 0;
    float sizeRate = 0;
    float life = 1;     // 1 at the start, 0 at the end
    float lifeRate = 0; // -1 / life per second
    float alpha = 0;
    float startTime = 0;
    float endTime = 0;
    float uv[4] = {0, 0, 1, 1};
};

class ParticleEmitter : public Effect, public ParticleSource
{
    SODWICK_CONTROL_CLASS(ParticleEmitter, Effect)
public:
    // A pool larger than this is a damaged definition, not a request.
    static constexpr int kMostParticles = 10000;

    explicit ParticleEmitter(const ObjectHandle& handle) : Effect(handle) {}
    ~ParticleEmitter() override;

    static void InitFromDefinition(ParticleEmitter& emitter, Object* owner, const EffectDefinition& definition,
                                   const Vec3& position, const Vec3& normal);
    void Init(Object* owner, int facing, const Vec3& position, const Vec3& direction, const Vec3& acceleration,
              float startDistance, float coneAngle, float minStartSpeed, float maxStartSpeed, float minSize,
              float maxSize, float minSizeVel, float maxSizeVel, float spin, float minLife, float maxLife,
              float particlesSec, float texAnimFps, int maxParticles, int blendType, float alpha, Texture* texture,
              int surfaceIndex);
    // Init for emitters a water feature makes itself: no acceleration, and the light the
    // feature's lamp throws on them from the start.
    static void Setup(ParticleEmitter& emitter, Object* host, int facing, const Vec3& position,
                      const Vec3& direction, const float light[3], float startDistance, float coneAngle,
                      float minStartSpeed, float maxStartSpeed, float minSize, float maxSize, float minSizeVel,
                      float maxSizeVel, float spin, float minLife, float maxLife, float particlesSec,
                      float texAnimFps, int maxParticles, int blendType, float alpha, Texture* texture,
                      int surfaceIndex);
    // The lamp light of a lit water feature on the particles (linear red, green, blue), added to
    // the scene's light; the emitter keeps what it was last given.
    void SetLightColor(const float light[3]);

    bool Step() override;
    void Draw() override;
    void CountStats(EffectStats& stats) const override;
    const Box3& GetBounds() const { return bounds; }
    // The distance beyond which the emitter is not drawn; it fades over the last fifth.
    float GetFadeReach() const;

    // What the particle pass reads.
    int LiveParticleCount() const override { return int(m_live.size()); }
    gpu::TextureView* ParticleTexture() const override;
    void AppendQuads(ParticleVertex* vertices, int& count, float alpha, int capacity) override;

    const std::vector<Particle*>& LiveParticles() const { return m_live; }
    size_t FreeParticleCount() const { return m_free.size(); }

    bool emitting = true;
    int32_t facing = 0;
    int32_t surfaceIndex = 0;
    Vec3 worldPosition{0, 0, 0}, worldDirection{0, 0, 0};
    Vec3 position{0, 0, 0}, direction{0, 0, 0};
    Vec3 acceleration{0, 0, 0};
    float startDistance = 0;
    float coneAngle = 0;
    float minSize = 0, maxSize = 0;
    float minStartSpeed = 0, maxStartSpeed = 0;
    float minSizeVel = 0, maxSizeVel = 0;
    float spin = 0;
    float minLife = 0, maxLife = 0;
    int32_t maxParticles = 0;
    float emissionInterval = 100;
    float lastEmission = 0;
    float frameInterval = 9999999;
    float alpha = 1;
    Box3 bounds = kEmptyBox3;
    int32_t blendType = 1;
    // Emitters nobody lights (a model's own smoke and sparks) see only the scene's light.
    float lightColor[3] = {0, 0, 0};
    ResourceRef texture;
    struct FrameRect
    {
        float uMin, vMin, uMax, vMax;
    };
    std::vector<FrameRect> frames;

private:
    // A particle to start: a free one, a new one below the limit, else the oldest live one.
    Particle* TakeParticle();
    void StartParticle(float t);

    std::vector<std::unique_ptr<Particle>> m_pool;
    std::vector<Particle*> m_live, m_free;
};
