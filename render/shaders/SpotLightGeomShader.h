#pragma once

// Spot emitters drawn through the pyramid around their cone (slots 32, 33), with their shadow
// map in the shadowed variant.
#include "render/shaders/LocalLightShader.h"

struct Box3;
struct LightEmitter;
struct RenderContext;

class SpotLightGeomShader : public LocalLightShader
{
public:
    explicit SpotLightGeomShader(const ShaderSlot& row, bool quad = false);
    ShaderItem* CreateItem() override;
    void Draw() override;
    // Queues the emitter; a shadowed one without a shadow map draws unshadowed.
    virtual void QueueLight(const LightEmitter* emitter, bool shadowed);

    // At most this many emitters of a frame draw with a shadow.
    static constexpr int kMaxShadowedEmitters = 1000;
    // The slot (32 to 39) that draws the emitter in the context: point slots for profile
    // lights, the Q variants when its volume reaches the near plane, the shadowed spot variants
    // while the light casts shadows, sun shadows are on, the camera is within the fade end and
    // fewer than kMaxShadowedEmitters emitters of the frame qualified before (counted in
    // shadowCount).
    static int ChooseSlot(const LightEmitter& emitter, bool useIes, bool castShadows, const RenderContext& context,
                          int& shadowCount);
    // True when the box lies wholly in front of the context's near plane.
    static bool InFrontOfNearPlane(const Box3& bounds, const RenderContext& context);

    bool shadowed = false;
};

class SpotLightShaderG final : public SpotLightGeomShader
{
public:
    using SpotLightGeomShader::SpotLightGeomShader;
};

class SpotLightShaderGS final : public SpotLightGeomShader
{
public:
    using SpotLightGeomShader::SpotLightGeomShader;
};
