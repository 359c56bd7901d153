/*
 * Computes the photo shadow's light from the design's settings and draws a model's meshes as a
 * flat black shadow. DrawZezavShadow takes the lighting set chosen by ZezavTimeOfDay, builds a
 * matrix from the light's direction and the model's lower edge, and draws each mesh through it
 * with a temporarily changed material. The depth clear is queued ahead of those meshes.
 */
#include "zezav/ZezavObject.h"

#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/shaders/PlanClearDepthShader.h"
#include "settings/Settings.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// Pi / 4, so a stored tilt of 0 already sends the light down at 45 degrees.
constexpr float kQuarterTurn = 0.7853982f;
constexpr float kLeastIntensity = 1e-5f;
constexpr float kDefaultIntensity = 0.25f;
constexpr float kDefaultAngles[2] = {-0.610865f, 0.349066f};
// The light falls at least this steeply, so that every shadow stays finite.
constexpr float kSteepest = -0.1f;
// The photo shadow shader's device slot.
constexpr int32_t kShadowShaderSlot = 87;
} // namespace

ZezavShadowLight ZezavShadowLightOf(float intensity, const float angles[2])
{
    ZezavShadowLight light;
    if (!std::isfinite(intensity))
        intensity = kDefaultIntensity;
    light.drawn = intensity >= kLeastIntensity;
    light.intensity = std::clamp(intensity, 0.0f, 1.0f);
    float turn = angles[0], tilt = angles[1];
    // One bad angle replaces both, so a stored value is never paired with a default. The default
    // tilt gives 0.349 + 0.785 = 1.134 radians, hence direction.y = -sin(1.134) = -0.91.
    if (!std::isfinite(turn) || !std::isfinite(tilt)) {
        turn = kDefaultAngles[0];
        tilt = kDefaultAngles[1];
    }
    Mat4 l = kIdentityMatrix;
    Mat4RotateX(l, tilt + kQuarterTurn);
    Mat4RotateY(l, turn);
    // (0, 0, 1) as a row vector: the matrix's third row.
    light.direction = {l.m[8], l.m[9], l.m[10]};
    return light;
}

ZezavShadowLight ZezavShadowLightOf(const SettingsValues& settings)
{
    return settings.ZezavTimeOfDay == 1 ? ZezavShadowLightOf(settings.ZezavShadowIntensity1, settings.ZezavShadowAngles1)
                                        : ZezavShadowLightOf(settings.ZezavShadowIntensity0, settings.ZezavShadowAngles0);
}

Mat4 ZezavShadowMatrix(const Vec3& direction, float middleX, float base)
{
    const float dy = std::min(direction.y, kSteepest);
    Mat4 s = kIdentityMatrix;
    Mat4Scale(s, 1.0f, 0.001f, 1.0f);
    Mat4Translate(s, -middleX, 0.0f, -base);
    Mat4RotateX(s, -1.5707964f);
    Mat4Translate(s, middleX, 0.0f, base);
    // With h the height above the base line, this shifts x by h * direction.x / -dy and z by h *
    // direction.z / -dy, and leaves y = 0.01 * h + 1. For the direction (0, -0.707, 0.707) a point
    // 10 above the base moves 10 in z and ends at y = 1.1.
    Mat4 shear = kIdentityMatrix;
    shear.m[4] = -direction.x / dy;
    shear.m[5] = 0.01f;
    shear.m[6] = -direction.z / dy;
    shear.m[13] = 1.0f;
    Mat4Multiply(s, shear);
    return s;
}

void ZezavObject::QueueDepthClear() { PlanClearDepthShader::AddClear(); }

void ZezavObject::DrawZezavShadow(Model& model, const Mat4* through)
{
    const ZezavShadowLight light = ZezavShadowLightOf(DesignSettings());
    if (!light.drawn)
        return;
    QueueDepthClear();
    // The bounds and the part matrices are read below, so stale ones must be brought up to date
    // first.
    if (model.flags & Model::MatricesStale)
        model.UpdateMatrices();
    const Box3& bounds = model.GetBounds();
    const float base = bounds.minZ;
    const float middle = (bounds.minX + bounds.maxX) / 2.0f;
    Mat4 shadow = ZezavShadowMatrix(light.direction, middle, base);
    if (through)
        Mat4Multiply(shadow, *through);
    Part* root = model.Root();
    if (!root)
        return;
    std::vector<PartPlacement> parts;
    root->FindByPrefix(L"", parts, kIdentityMatrix, false);
    for (PartPlacement& placed : parts) {
        Mat4 world = placed.part->world;
        Mat4Multiply(world, shadow);
        for (ModelMesh* mesh : placed.part->meshes) {
            if (!mesh || !mesh->data)
                continue;
            // The material belongs to the mesh itself, so it is put back after the draw; otherwise
            // the shadow's shader and colour would stay on the model.
            const Material saved = mesh->material;
            mesh->material.SetShader(kShadowShaderSlot);
            mesh->material.SetColor(0.0f, 0.0f, 0.0f, light.intensity);
            mesh->Draw(this, &model, placed.part, world, 0.0f);
            mesh->material = saved;
        }
    }
}
