#pragma once

// A flame: one animated, textured quad standing on a point, turned toward the camera with a
// slow sway, with an optional flickering point light. Drawn only while fires are on.
#include "animation/Effect.h"
#include "animation/EffectLibrary.h"
#include "core/Box3.h"
#include "core/Mat4.h"
#include "core/ResourceRef.h"
#include "objects/ControlClass.h"

#include <memory>

struct LightEmitter;

class FireEffect : public Effect
{
    SODWICK_CONTROL_CLASS(FireEffect, Effect)
public:
    explicit FireEffect(const ObjectHandle& handle);
    ~FireEffect() override;

    // The owner is set first (SetOwner): an owner's scale scales the flame and its light.
    void Init(const EffectDefinition& definition, const Vec3& attachment);
    // A fire never ends by itself; its owner or the design ends it.
    bool Step() override { return true; }
    void Draw() override;
    void CountStats(EffectStats& stats) const override { ++stats.fires; }
    // The quad's world matrix for the current render.
    void BuildTransform(Mat4& out, const Object* owner) const;
    // The light's colour now, before the render's exposure: the flicker of the time.
    static float Flicker(float t);
    // The fade with the distance from the camera: full to 2400 inches, gone at 2880.
    static float DistanceAlpha(float distance);

    Vec3 position{0, 0, 0};
    float width = 1, height = 1;
    ResourceRef texture;
    int32_t columns = 1, rows = 1;
    float phase = 0;
    float frameRate = 0.1f;
    bool facing = true;
    Box3 bounds = kEmptyBox3;
    Vec3 lightColour{0, 0, 0};
    float lightRange = 0, lightBrightness = 0;
    std::unique_ptr<LightEmitter> light;
    bool pullForward = true;
    // Of the last draw: whether a flame was queued (tests and statistics).
    bool drawnLastRender = false;

    // The camera of the draw; the render context's when it runs in a render.
    Vec3 cameraDirection{0, 0, 1};
};
