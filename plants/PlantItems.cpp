/*
 * Renders one plant model from straight above into a square offscreen target and copies the pixels
 * out. RenderPlantTopView rescales a private copy of the instance's model, wraps it in a
 * PlantItems on the stack and lets g_Device draw that through a temporary RenderContext. The
 * target in g_topView outlives the call and is remade when another side length is asked for;
 * ReleasePlantTopView drops it.
 */
#include "plants/PlantItems.h"

#include "core/Log.h"
#include "core/Mat4.h"
#include "core/MathConst.h"
#include "platform/gpu/GpuContext.h"
#include "plants/PlantInstance.h"
#include "render/Camera.h"
#include "render/Device.h"
#include "render/LightingRecord.h"
#include "render/Model.h"
#include "render/Part.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"

#include <algorithm>
#include <memory>

namespace {

// The projection divides by the eye height, so a plant's widest point lands at 1024 / 1054, about
// 0.97 of the way from the centre to the picture's edge.
constexpr float kSymbolReach = 1024.0f, kSymbolEye = 1054.0f;

struct TopViewTarget
{
    RenderTarget target;
    uint32_t side = 0;
};
std::unique_ptr<TopViewTarget> g_topView;

} // namespace

void PlantItems::Draw()
{
    if (m_model)
        m_model->Draw(nullptr);
}

void PlantItems::DrawShadow()
{
    if (m_model && m_castShadow)
        m_model->DrawShadow(nullptr);
}

Box3 PlantItems::GetBounds() { return m_model ? m_model->GetBounds() : kEmptyBox3; }

bool RenderPlantTopView(const PlantInstance& instance, uint32_t side, std::vector<uint32_t>& pixels)
{
    Model* source = instance.GetModel();
    if (!g_Device || !g_D3DContext || !source || side < 2 || side > 8192)
        return false;
    // The old target goes before the new one is made; if that fails, the reset lets the next call
    // try again.
    if (!g_topView || g_topView->side != side) {
        g_topView = std::make_unique<TopViewTarget>();
        const int32_t size[2] = {int32_t(side), int32_t(side)};
        g_topView->target.Create(size, nullptr, false);
        g_topView->target.outputView = g_topView->target.ldrA.target;
        g_topView->side = side;
        if (!g_topView->target.colour.texture) {
            Log("plantsymbol: the symbol render target could not be made");
            g_topView.reset();
            return false;
        }
    }

    // A private copy sharing the meshes, its axis at the origin, scaled to the symbol's reach.
    Model model;
    model.CopyFrom(*source);
    if (!model.Root())
        return false;
    // Takes the placement out of the copy, so that the reach is measured from the plant's own
    // axis.
    if (!Mat4NearlyEqual(model.Root()->local, kIdentityMatrix, 1e-5f)) {
        model.Root()->local = kIdentityMatrix;
        model.MarkChanged();
    }
    const Box3 raw = model.GetBounds();
    // The farthest side from the axis counts, not half the width: x from -30 to 50 and z from -20
    // to 40 give 50 and a scale of 20.48. The floor of 1 keeps the division below finite.
    float reach = std::max({-raw.minX, raw.maxX, -raw.minZ, raw.maxZ, 1.0f});
    // Written as a negation so that NaN is refused too.
    if (!(reach < 1e30f))
        return false;
    Mat4 scale = kIdentityMatrix;
    Mat4Scale(scale, kSymbolReach / reach, kSymbolReach / reach, kSymbolReach / reach);
    model.Root()->local = scale;
    model.MarkChanged();
    const Box3 box = model.GetBounds();

    Camera above;
    above.SetView({0, kSymbolEye, 0}, 0, kPi / 2);
    // Depth runs linearly from 0 at the plant's top to 1 at its bottom. A plant much taller than
    // wide can rise above the eye, which makes nearDist negative; an orthographic projection
    // allows that.
    const float nearDist = kSymbolEye - box.maxY, farDist = std::max(kSymbolEye - box.minY, nearDist + 1.0f);
    Mat4 projection = kIdentityMatrix;
    Mat4Scale(projection, 1.0f / kSymbolEye, 1.0f / kSymbolEye, 1.0f / (farDist - nearDist));
    Mat4Translate(projection, 0, 0, nearDist / (nearDist - farDist));
    LightingRecord lighting = LightingRecord::DeviceDefault();
    lighting.featureFlags &= ~0x104u; // no shadows, no ambient occlusion
    // The sun in the hour presets' units: a matte face reflects 1 / pi of the light on it, so
    // the symbol shows the plant's own colours.
    for (float& c : lighting.sunColour)
        c = kPi;

    // The inner block ends the view's life after it has been deactivated; the caller's context
    // comes back last.
    RenderContext* previous = RenderContext::Current();
    {
        // The second plan view's kind: no sky or horizon behind the plant.
        RenderContext view(1, 0x400, &g_topView->target, nullptr, above, projection, kPi / 2, nearDist, farDist, 0,
                           &lighting, true);
        RenderContext::Activate(&view);
        PlantItems items(&model);
        g_Device->Render(&items, 0, nullptr);
        RenderContext::Activate(nullptr);
    }
    RenderContext::Activate(previous);

    pixels.assign(size_t(side) * side, 0);
    if (gpu::Failed(g_D3DContext->ReadTexture(g_topView->target.colour.texture, pixels.data(), side * 4))) {
        Log("plantsymbol: reading the symbol render back failed");
        return false;
    }
    return true;
}

void ReleasePlantTopView() { g_topView.reset(); }
