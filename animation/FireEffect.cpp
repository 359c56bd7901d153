/*
 * Sets up a flame from its definition and queues it, with its light, for each render in which it
 * can be seen. Init fixes size, texture grid, bounds and light once, taking in the owner's scale
 * at that moment. Draw runs the visibility tests, stores the camera direction, and only then calls
 * BuildTransform, which depends on that direction. The random phase from Init is added to the
 * simulation time, so flames started together do not move alike.
 */
#include "animation/FireEffect.h"

#include "core/FrameTiming.h"
#include "core/MathConst.h"
#include "core/Random.h"
#include "objects/DesignHost.h"
#include "objects/Object.h"
#include "objects/ObjectTable.h"
#include "render/Device.h"
#include "render/Frustum.h"
#include "render/LightEmitter.h"
#include "render/RenderContext.h"
#include "render/Texture.h"
#include "render/TextureSpec.h"
#include "render/shaders/FireItem.h"
#include "render/shaders/PointLightShader.h"
#include "settings/Settings.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kFireSlot = 118;
constexpr int kPointLightVolumeSlot = 38;
constexpr int kPointLightQuadSlot = 39;
constexpr int kMostFrameColumns = 64;

float Len(const Vec3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// The length of a matrix row is the scale along that axis.
float RowLength(const Mat4& m, int row)
{
    return std::sqrt(m.m[row * 4] * m.m[row * 4] + m.m[row * 4 + 1] * m.m[row * 4 + 1] +
                     m.m[row * 4 + 2] * m.m[row * 4 + 2]);
}

// Null when no owner was set, when the handle no longer resolves, or when it leads to a control
// that is not an object.
const Object* OwnerObject(const ObjectHandle& owner)
{
    if (owner.Index < 0)
        return nullptr;
    Control* control = ObjectTable::ResolveHandle(owner);
    return control && control->IsObject() ? static_cast<const Object*>(control) : nullptr;
}

// Turns a colour channel of 0 to 255 into linear light: 255 gives 1, 128 about 0.22. The clamp
// also keeps negative values away from pow, which would return NaN for them.
float Linear(float channel) { return std::pow(std::clamp(channel, 0.0f, 255.0f) / 255.0f, 2.2f); }
} // namespace

FireEffect::FireEffect(const ObjectHandle& handle) : Effect(handle) {}

FireEffect::~FireEffect() = default;

void FireEffect::Init(const EffectDefinition& d, const Vec3& attachment)
{
    position = EffectKeyVec3(d, L"Pos", {0, 0, 0}) + attachment;
    Vec3 size = EffectKeyVec3(d, L"Size", {0, 0, 0});
    width = size.x;
    height = size.y;
    // The floor keeps the frame rate above zero even when the key is missing.
    frameRate = std::max(EffectKeyFloat(d, L"TexAnimFps", 0), 0.1f);
    facing = EffectKeyInt(d, L"Facing", 1) > 0;
    const Vec3 colour = EffectKeyVec3(d, L"LightColor", {0, 0, 0});
    lightColour = {Linear(colour.x), Linear(colour.y), Linear(colour.z)};
    lightRange = EffectKeyFloat(d, L"LightRange", 0);
    lightBrightness = EffectKeyFloat(d, L"LightBrightness", 0);
    const std::wstring* path = FindEffectKey(d, L"Texture");
    Texture* picture = path && !path->empty() ? TheDesignHost().LoadTexture(*path, 0) : nullptr;
    texture.Reset(picture);
    int c = 1, r = 1;
    // Without a texture path the grid stays at one column and one row.
    if (path)
        ParseTileGridFromName(*path, &c, &r);
    columns = std::clamp(c, 1, kMostFrameColumns);
    rows = std::clamp(r, 1, kMostFrameColumns);
    if (const Object* owner = OwnerObject(Owner)) {
        const Mat4 m = owner->GetTransform();
        // The largest of the three axis scales is used for everything, so an owner stretched by 1,
        // 2, 1 doubles width and height alike.
        const float s = std::max({RowLength(m, 0), RowLength(m, 1), RowLength(m, 2)});
        width *= s;
        height *= s;
        lightRange *= s;
        lightBrightness *= s;
    }
    phase = RandomFloat(0, 100);
    // Half the width on both x and z, because the quad turns about its upright axis.
    bounds = {position.x - width / 2, position.y, position.z - width / 2,
              position.x + width / 2, position.y + height, position.z + width / 2};
    light.reset();
    // Brightness and range must both be positive; otherwise the flame has no light at all.
    if (lightBrightness > 0 && lightRange > 0) {
        light = std::make_unique<LightEmitter>();
        light->Kind = 0;
        light->Position = {position.x, position.y + height / 4, position.z};
        light->Range = lightRange;
        light->ShadowRange = lightRange;
        light->Intensity = lightColour;
        light->VolumeBounds = {light->Position.x - lightRange, light->Position.y - lightRange,
                               light->Position.z - lightRange, light->Position.x + lightRange,
                               light->Position.y + lightRange, light->Position.z + lightRange};
        // Draw tests these bounds first, so they must take in the light's reach. Otherwise a flame
        // just out of view would lose the light it still throws into the picture.
        if (!Box3IsEmpty(light->VolumeBounds)) {
            Box3Extend(bounds, Box3Min(light->VolumeBounds));
            Box3Extend(bounds, Box3Max(light->VolumeBounds));
        }
    }
    pullForward = width > 2;
    Position = position;
}

float FireEffect::DistanceAlpha(float distance)
{
    // At 2640 the fade is half done: 240 / 480 leaves an alpha of 0.5.
    return 1.0f - std::clamp((distance - 2400.0f) / 480.0f, 0.0f, 1.0f);
}

float FireEffect::Flicker(float t)
{
    return ((std::sin(16 * t) + std::sin(12 * t) + std::sin(24 * t)) / 3 * 0.5f + 0.5f) * 0.5f + 0.5f;
}

void FireEffect::BuildTransform(Mat4& m, const Object* owner) const
{
    const float t = float(SimTime) + phase;
    m = kIdentityMatrix;
    // Lifting by 1 before scaling puts the foot on the ground: with a height of 10, y = -1 lands
    // on 0 and y = 1 on 10.
    Mat4Translate(m, 0, 1, 0);
    Mat4Scale(m, width / 2, height / 2, 1);
    Vec3 v = cameraDirection;
    Vec3Normalize(v);
    if (facing) {
        // Tilts the quad only when the camera looks down: 30 degrees down gives 15 degrees of
        // tilt, straight down gives 45, level or upward none.
        if (std::fabs(v.y) >= 0.00001f)
            Mat4RotateX(m, std::clamp(-std::asin(std::clamp(v.y, -1.0f, 1.0f)) / (kPi / 2), 0.0f, 1.0f) * kPi / 4);
        // Slow sines swing the quad up to 35 degrees to either side of the camera's heading.
        const float sway =
            std::clamp((std::sin(t / 2) + std::sin(t) + std::sin(2 * t)) / 3 * 0.5f + 0.5f, 0.0f, 1.0f) * 70.0f - 35.0f;
        Mat4RotateY(m, HeadingAngle(v) + kPi / 2 + sway * kPi / 180);
        Mat4TranslateVec(m, position);
    } else if (owner) {
        Mat4 ownerMatrix = owner->GetTransform();
        Mat4 inverse = ownerMatrix;
        Mat4Invert(inverse);
        const Vec3 origin{ownerMatrix.m[12], ownerMatrix.m[13], ownerMatrix.m[14]};
        // The offset is taken into the owner's space so that the owner's matrix, applied last,
        // turns the quad and still brings its foot back to the position.
        const Vec3 d = position - origin;
        // Relative to the owner without its translation: the 3 x 3 part of the inverse.
        const Vec3 local{d.x * inverse.m[0] + d.y * inverse.m[4] + d.z * inverse.m[8],
                         d.x * inverse.m[1] + d.y * inverse.m[5] + d.z * inverse.m[9],
                         d.x * inverse.m[2] + d.y * inverse.m[6] + d.z * inverse.m[10]};
        Mat4TranslateVec(m, local);
        Mat4Multiply(m, ownerMatrix);
    } else {
        Mat4TranslateVec(m, position);
    }
    if (facing && pullForward) {
        // Wide flames move a quarter of their width against the level view direction, toward the
        // camera: 2 for a width of 8. A view straight up or down has no level direction and moves
        // nothing.
        Vec3 flat{v.x, 0, v.z};
        if (Vec3Normalize(flat) > 0)
            Mat4TranslateVec(m, flat * (-width / 4));
    }
}

void FireEffect::Draw()
{
    // Cleared first, so each early return below reports that no flame was queued.
    drawnLastRender = false;
    if (!DesignSettings().FireEnabled)
        return;
    RenderContext* context = RenderContext::Current();
    if (!context || !Frustum::IntersectsBox(context->frustum, bounds))
        return;
    const float d = Len(position - context->eye);
    const float alpha = DistanceAlpha(d);
    if (alpha < 0.00001f)
        return;
    float t = float(SimTime) + phase;
    const Object* owner = OwnerObject(Owner);
    if (owner) {
        // Returning here leaves out the light as well as the flame.
        if (owner->HasState(Object::StateHidden))
            return;
        if (owner->IsEditing())
            t = float(SimTime);
    }
    cameraDirection = context->forward;
    // The fire pass places the quad with its own view and projection: it takes the world matrix.
    Mat4 world;
    BuildTransform(world, owner);
    auto* shader = g_Device ? g_Device->GetShader(kFireSlot) : nullptr;
    if (shader) {
        if (auto* item = static_cast<FireItem*>(shader->TakeItem())) {
            item->Set(static_cast<Texture*>(texture.Get()), d);
            item->parms.Set(world, columns, rows, frameRate, t, alpha);
            shader->QueueItem(item);
            drawnLastRender = true;
        }
    }
    if (light && Frustum::IntersectsBox(context->frustum, light->VolumeBounds) && g_Device) {
        const float s = Flicker(t) * lightBrightness / (4 * kPi) * context->LightScale;
        // Computed afresh from the base colour each time, so the flicker does not build up from
        // one render to the next.
        light->Intensity = lightColour * s;
        const bool volume = Frustum::BoxInsidePlane4(context->frustum, light->VolumeBounds);
        const int slot = volume ? kPointLightVolumeSlot : kPointLightQuadSlot;
        auto* lights = dynamic_cast<PointLightShader*>(g_Device->GetShader(slot));
        // The light is queued only when its slot is not mapped to another one and the shader is in
        // its pass. Ownership stays with this effect.
        if (lights && RenderContext::MapShaderSlot(slot) == slot && lights->IsInPass())
            lights->QueueLight(light.get());
    }
}
