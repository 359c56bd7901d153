// What a strip light shows each frame: the on-time test, the light its batches cast, the cord,
// the plan line and the selection marks.
#include "lights/StripLight.h"

#include "core/MathConst.h"
#include "lights/BuildBeamOutline.h"
#include "lights/BuildStripLightBatches.h"
#include "lights/LightComponent.h"
#include "lights/StripLightBatch.h"
#include "plan/dimensions/WideLine.h"
#include "platform/gpu/GpuBuffer.h"
#include "render/BufferMgr.h"
#include "render/Device.h"
#include "render/Geom.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/RenderContext.h"
#include "render/SceneRenderer.h"
#include "render/StripLightRecord.h"
#include "render/shaders/LineListShader.h"
#include "render/shaders/StripLightGeomShader.h"
#include "settings/Settings.h"
#include "settings/TimeOfDay.h"
#include "shape/ShapeViewState.h"
#include "tools/ToolMgr.h"
#include "ui/UiHost.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {
// Draw looks its shaders up by these slots and checks their type with dynamic_cast. A slot holding
// another kind of shader gives null, and that part of the drawing is skipped.
constexpr int kStripVolumeSlot = 36, kStripQuadSlot = 37, kStripBeamLineSlot = 65;
// The point move tool, which moves points up and down too.
constexpr int kStripPointMoveTool = 8;
} // namespace

// Only view kinds 2 and -1 can be lit. The hour comes from the current context's lighting, so the
// same strip can be on in one render and off in another.
bool StripLight::IsLit() const
{
    const RenderContext* context = RenderContext::Current();
    if (!context || (context->viewKind != 2 && context->viewKind != -1))
        return false;
    return IsOnAtHour(onTime, context->lighting.hour);
}

Vec3 StripLight::UnlitCordColor() const
{
    const auto& t = ColorOfTemperature(temperature);
    // The low byte scales the first component. A byte of 128 decodes to (128/255)^2.2, about 0.22,
    // and 255 to 1.
    auto channel = [this](int shift) { return std::pow(float((color >> shift) & 0xFF) / 255.0f, 2.2f); };
    return {t[0] * channel(0), t[1] * channel(8), t[2] * channel(16)};
}

// In view kinds 2 and -1 this queues the light batches and draws the cord; in other kinds, with
// either of the two low purpose bits set, it draws the plan line. The selection marks come last
// and are left out in kind -1. Without a current context nothing is drawn.
void StripLight::Draw()
{
    const RenderContext* context = RenderContext::Current();
    if (!context)
        return;
    if (context->viewKind == 2 || context->viewKind == -1) {
        const bool lit = IsLit();
        // A cord switched off for the walkthrough still draws in renders of purpose 1 while no
        // walkthrough runs.
        const bool drawCord = showShapeRoamview || (context->purpose == 1 && !TheUiHost().WalkthroughRunning());
        Vec3 cord = UnlitCordColor();
        if (lit) {
            // A lit strip starts from black and gets its cord colour from LightColorAt. At a
            // brightness of 1e-5 or less it stays black and queues no light.
            cord = {0, 0, 0};
            if (brightness > 1e-5f) {
                Vec3 intensity;
                LightColorAt(color, brightness, temperature, effect, fxSpeed, fxOffset, IsEditing(), intensity, cord);
                const float scale = context->LightScale;
                for (StripLightBatch* batch : batches.batches) {
                    batch->colour[0] = intensity.x * scale;
                    batch->colour[1] = intensity.y * scale;
                    batch->colour[2] = intensity.z * scale;
                }
                // The batch colours above are written even for a strip out of view; only the
                // queueing is skipped.
                if (g_Device && !batches.Empty() && Frustum::IntersectsBox(context->frustum, lightBounds)) {
                    const bool volume = Frustum::BoxInsidePlane4(context->frustum, lightBounds);
                    const int slot = volume ? kStripVolumeSlot : kStripQuadSlot;
                    auto* shader = dynamic_cast<StripLightGeomShader*>(g_Device->GetShader(slot));
                    // Renders that do not draw the light volumes (depth and shadow renders)
                    // would leave them queued for the next frame, lighting the scene twice.
                    if (shader && RenderContext::MapShaderSlot(slot) == slot && shader->IsInPass()) {
                        // One record is refilled for each batch. It has room for 512 segments, so
                        // it lives on the heap rather than the stack.
                        auto record = std::make_unique<StripLightRecord>();
                        for (StripLightBatch* batch : batches.batches) {
                            batch->FillRecord(*record);
                            shader->QueueLight(*record);
                        }
                    }
                }
            }
        }
        if (drawCord)
            if (Model* m = GetModel()) {
                std::vector<ModelMesh*> meshes;
                if (m->Root())
                    m->Root()->CollectMeshes(meshes, false, 0);
                for (ModelMesh* mesh : meshes) {
                    mesh->material.SetColor(cord.x, cord.y, cord.z, 1.0f);
                    mesh->material.ShaderParm = lit ? 1.0f : 0.0f;
                }
                m->Draw(this);
            }
    } else if (context->purpose & 3) {
        // The second argument is the eye's height above the strip's top: an eye at 900 over a top
        // at 12 passes 888.
        if (planLine && lineStyle.type != 0)
            planLine->Draw(lineStyle, context->eye.y - bounds.maxY);
    }
    if (!IsMarkedInPlan(int(context->purpose)) || context->viewKind == -1)
        return;
    const bool highlighted = HasState(StateHighlighted);
    if (!IsSelected() && !highlighted)
        return;
    if (IsSelected() && g_Device) {
        std::vector<LineVertex> lines;
        // The start is held at least 1 short of the end range but not below 0: start 60 with end
        // 48 gives 47, and end 0.5 gives 0. The factor turns degrees into radians.
        BuildBeamOutline(beamAngle * 0.017453292f, std::max(std::min(startRange, endRange - 1), 0.0f), endRange,
                         batches, IsClosed(), lines);
        auto* shader = dynamic_cast<LineListShader*>(g_Device->GetShader(kStripBeamLineSlot));
        if (shader && !lines.empty() && g_Device->vertexPool) {
            BufferRef slice = g_Device->vertexPool->Append(lines.data(), uint32_t(lines.size() * sizeof(LineVertex)));
            if (slice.buffer)
                shader->AddLines(slice.buffer, slice.offset, uint32_t(lines.size()));
            // The slice carries a buffer reference, which is given back only after AddLines has
            // been handed the buffer.
            gpu::SafeRelease(slice.buffer);
        }
    }
    const bool editPoints = ShapeViewState::Current().editPoints;
    const ToolMgr* tools = ToolMgr::Current();
    // The point heights and edge lengths follow the "Show Auto Dimensions" switch, as on every
    // outline object.
    const bool dimensions = DesignSettings().AutoDim;
    if (dimensions && IsSelected() && IsEditing() && editPoints && tools && tools->GetCurrentTool() == kStripPointMoveTool)
        shape.DrawPointHeights(groundBase + elevation);
    shape.DrawPlan(IsSelected() && editPoints, IsSelected(), highlighted ? 1 : 0, 0xFFFFFFFFu,
                   lineStyle.type != 0 ? lineStyle.width : 0.0f);
}
