#pragma once

#include "core/Box3.h"
#include "core/Mat4.h"
#include "core/Vec3.h"
#include "objects/ControlClass.h"
#include "objects/Object.h"

#include <cstdint>

class Model;
struct SettingsValues;

// The photo shadow's light and opacity, from the current photo lighting set. Values a damaged
// design holds that are not numbers fall back to the defaults (0.25; -35 and 20 degrees).
struct ZezavShadowLight
{
    // Below 1e-5 nothing is drawn; otherwise clamped into [0, 1].
    float intensity = 0.25f;
    bool drawn = true;
    // The light's direction: (0, 0, 1) turned about x by the second angle + pi/4, then about y
    // by the first.
    Vec3 direction{0.0f, -0.70710678f, 0.70710678f};
};
ZezavShadowLight ZezavShadowLightOf(float intensity, const float angles[2]);
// The set of the design's "ZezavTimeOfDay".
ZezavShadowLight ZezavShadowLightOf(const SettingsValues& settings);
// Flattens, stands up about the base line (z = base, middle x) and carries each point along the
// light down to 1 unit over the photo plane.
Mat4 ZezavShadowMatrix(const Vec3& direction, float middleX, float base);

// The base of every photo object: drawn only for render purposes 1 and 2, in painter's order of
// its render priority within class 0x12, never contributing to plan drop shadows.
class ZezavObject : public Object
{
    SODWICK_CONTROL_CLASS(ZezavObject, Object)
public:
    static constexpr uint32_t kRenderClass = 0x12000000;
    static constexpr uint32_t kInitialRenderPriority = 0x127FFFFF;
    static constexpr uint32_t kPassMask = 3;

    explicit ZezavObject(const ObjectHandle& handle) : Object(handle) { RenderPurposeMask = kPassMask; }

    uint32_t GetRenderPriority() const override { return m_renderPriority; }
    void SetRenderPriority(uint32_t priority) override { m_renderPriority = priority; }
    // A stored priority of another class is moved into the photo class, its order kept.
    static uint32_t LoadedRenderPriority(uint32_t stored) { return kRenderClass | (stored & 0x00FFFFFF); }
    Box3 GetBounds3D() const override { return m_bounds; }

    // The flat shadow the model (placed in the photo plane by its part matrices) casts on the
    // photograph, drawn before the object so that the object covers it. A model drawn through a
    // camera of its own hands that camera's carrying matrix, applied after the shadow's.
    virtual void DrawZezavShadow(Model& model, const Mat4* through = nullptr);
    // A depth clear queued before the next photo object's geometry.
    static void QueueDepthClear();

protected:
    Box3 m_bounds = {9999999.0f, 9999999.0f, 9999999.0f, -9999999.0f, -9999999.0f, -9999999.0f};
    uint32_t m_renderPriority = kInitialRenderPriority;
};
