// What a string light shows each frame: the on-time test, the effect values, the three bulb
// draws, the light its batches cast, the cord, the plan line and the selection marks.
#include "lights/StringLight.h"

#include "core/CheckDx.h"
#include "core/MathConst.h"
#include "core/ResourceRef.h"
#include "objects/DesignHost.h"
#include "lights/BuildBeamOutline.h"
#include "lights/BuildStripLightBatches.h"
#include "lights/StripLightBatch.h"
#include "platform/gpu/GpuBuffer.h"
#include "platform/gpu/GpuContext.h"
#include "plan/dimensions/WideLine.h"
#include "render/Device.h"
#include "render/Geom.h"
#include "render/Model.h"
#include "render/RenderContext.h"
#include "render/RenderHost.h"
#include "render/SceneRenderer.h"
#include "render/BufferMgr.h"
#include "render/StripLightRecord.h"
#include "render/Texture.h"
#include "render/shaders/LineListShader.h"
#include "render/shaders/StringLightItem.h"
#include "render/shaders/StripLightGeomShader.h"
#include "settings/Settings.h"
#include "shape/ShapeViewState.h"
#include "tools/ToolMgr.h"
#include "ui/UiHost.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

// Turns the bulb list, effect table and light batches left by Rebuild into draw items for the
// current render context. Draw branches on the view kind: one branch queues the bulbs, the cast
// light and the cord, the other draws the plan line, and selection marks may follow.
// QueueBulbItems writes the bulbs into vertex buffers, one set for even and one for odd frames,
// and hands the effect table to the shader items. The cast light takes its colour from the same
// table, evaluated on the CPU by EffectValue and averaged over the light-emitting bulbs.
constexpr int kStringBulbSlot = 13, kStringLightSlot = 40, kStringGlowSlot = 41;
constexpr int kStripVolumeSlot = 36, kStripQuadSlot = 37, kBeamLineSlot = 65;
// The point move tool, which moves points up and down too.
constexpr int kPointMoveTool = 8;
// The light splat and the glow of each bulb type (both draw sizes equal).
constexpr float kSplatSize[StringLight::kBulbTypes] = {12, 14, 16, 18, 24, 12, 4, 4};
constexpr float kGlowSize[StringLight::kBulbTypes] = {4, 6, 8, 10, 12, 4, 12, 12};
constexpr const wchar_t* kBodyPictures[StringLight::kBulbTypes] = {
    L"data\\stringlight\\bulb_mini.dds",   L"data\\stringlight\\bulb_c.dds",     L"data\\stringlight\\bulb_c.dds",
    L"data\\stringlight\\bulb_c.dds",      L"data\\stringlight\\bulb_globe.dds", L"data\\stringlight\\bulb_mini.dds",
    L"data\\stringlight\\bulb_icicle.dds", L"data\\stringlight\\bulb_meteor.dds"};
constexpr const wchar_t* kGlowPicture = L"data\\stringlight\\bulb_glow.dds";

// The 40 bytes of one bulb corner.
struct StringVertex
{
    // Each corner value fills the fourth float behind a three-float vector. The initialiser in
    // StringWriteQuads relies on this member order.
    float centre[3];
    float cornerU;
    float direction[3];
    float cornerV;
    float group;
    float timeOffset;
};
static_assert(sizeof(StringVertex) == 40);

// Decodes one 8-bit channel with gamma 2.2; shift 0 is red, 8 green, 16 blue. A channel of 128
// gives (128/255)^2.2, about 0.22.
float StringLinear(uint32_t colour, int shift) { return std::pow(float((colour >> shift) & 0xFF) / 255.0f, 2.2f); }

// The fixed pictures of the bulbs, loaded once and held for the run: the texture manager's
// periodic purge deletes every texture nobody else holds, and the items take the view of the
// texture each frame (asked again while the program's loader cannot give one yet).
std::vector<std::pair<const wchar_t*, ResourceRef>>& StringPictures()
{
    static std::vector<std::pair<const wchar_t*, ResourceRef>> held;
    return held;
}

gpu::TextureView* StringPicture(const wchar_t* path)
{
    auto& held = StringPictures();
    // Compares the pointer, not the text, so callers must pass the same constant each time. Equal
    // text at another address simply gets an entry of its own.
    for (const auto& [name, ref] : held)
        if (name == path)
            return static_cast<Texture*>(ref.Get())->view;
    // A failed load is not remembered, so the next call tries again.
    Texture* texture = TheDesignHost().LoadTexture(path, 0);
    if (!texture)
        return nullptr;
    held.emplace_back(path, ResourceRef(texture));
    return texture->view;
}

// Writes the quads of the chosen bulbs into the geometry, made anew when the count changed.
void StringWriteQuads(std::unique_ptr<StringLightGeom>& geom, const std::vector<StringBulb>& bulbs, bool glows,
                      float bodyLength)
{
    // Bodies and glows are different subsets: a drip tube is one bulb with a body and no light,
    // plus a row of light points without bodies.
    std::vector<const StringBulb*> chosen;
    for (const StringBulb& b : bulbs)
        if (glows ? b.emitsLight == 1 : b.noBody == 0)
            chosen.push_back(&b);
    // Four vertices per bulb, so 50 chosen bulbs need 200. With none chosen the geometry stays
    // null, which QueueBulbItems takes as nothing to draw.
    if (!geom || geom->vertexCount != int32_t(4 * chosen.size())) {
        geom.reset();
        if (chosen.empty() || !g_D3DDevice)
            return;
        geom = std::make_unique<StringLightGeom>(int32_t(chosen.size()));
    }
    if (!geom->vertexBuffer || !g_D3DContext)
        return;
    gpu::Mapped mapped{};
    // WriteDiscard drops the old contents, so the loop below has to write every vertex, not just
    // the changed ones.
    const gpu::Result result = g_D3DContext->Map(geom->vertexBuffer, gpu::MapKind::WriteDiscard, &mapped);
    if (gpu::Failed(result)) {
        CheckDx(result, "stringlight", __LINE__);
        return;
    }
    static const float kCorners[4][2] = {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}};
    auto* out = static_cast<StringVertex*>(mapped.data);
    for (const StringBulb* b : chosen) {
        // A body hangs from its position, so its quad is centred half a length along the
        // direction. That direction need not be a unit vector: a drip tube scales it by len /
        // base, so a 24 inch tube is centred 12 inches down. Light points without a body already
        // sit at their centre.
        const bool centred = glows && b->noBody == 1;
        const Vec3 c = centred ? b->position : b->position + b->direction * (bodyLength / 2);
        for (const auto& corner : kCorners) {
            StringVertex& v = *out++;
            v = {{c.x, c.y, c.z}, corner[0], {b->direction.x, b->direction.y, b->direction.z}, corner[1],
                 b->colorGroup, b->timeOffset};
        }
    }
    g_D3DContext->Unmap(geom->vertexBuffer);
}

} // namespace

bool StringLight::IsLit() const
{
    const RenderContext* context = RenderContext::Current();
    if (!context || (context->viewKind != 2 && context->viewKind != -1))
        return false;
    return IsOnAtHour(onTime, context->lighting.hour);
}

void StringLight::ReleasePictures()
{
    StringPictures().clear();
}

float StringLight::EffectValue(float timeOffset, float t) const
{
    // Keeps the index inside the table and the divisor of fmod above zero.
    const int n = std::clamp(int(stepCount), 1, kMaxSteps);
    const double speed = double(fxSpeed) / 100.0;
    // The table advances ten steps per second at speed 100. With offset 0 and t = 2.5 the phase is
    // (0 + 102.5) * 10 = 1025, which in an 8-step table is step 1.
    const double phase = (double(timeOffset) + speed * (double(t) + 100.0)) * 10.0;
    // Converting an infinite or NaN phase to int would be undefined, so the first step stands in.
    if (!std::isfinite(phase))
        return steps[0];
    const double k = std::trunc(phase);
    const double f = phase - k;
    int j = int(std::fmod(k, double(n)));
    // fmod keeps the sign of its dividend, so a negative phase is wrapped: -3 with 8 steps becomes
    // 5.
    if (j < 0)
        j += n;
    return !smooth || f == 0.0 ? steps[j] : steps[(j + 1) % n];
}

Vec3 StringLight::GetCurrentLightColor() const
{
    const float t = TheRenderHost().SimulationTime();
    const int count = ColourCount();
    double sum[3] = {0, 0, 0};
    int lit = 0;
    for (const StringBulb& b : bulbs) {
        if (!b.emitsLight)
            continue;
        // SetupEffect may spread a single colour over five groups; the modulo brings all of them
        // back to colour 0.
        const int group = std::max(int(b.colorGroup), 0) % count;
        const float value = EffectValue(b.timeOffset, t);
        for (int k = 0; k < 3; ++k)
            sum[k] += double(StringLinear(colors[group], 8 * k) * value);
        ++lit;
    }
    if (lit == 0)
        return {0, 0, 0};
    // The average is taken on linear values and encoded afterwards. One full white bulb and one
    // dark bulb average 0.5, which encodes to about 0.73.
    auto encode = [lit](double s) { return std::pow(float(s / lit), 0.45454544f); };
    return {encode(sum[0]), encode(sum[1]), encode(sum[2])};
}

Vec3 StringLight::CastLightColor(float lightScale) const
{
    const Vec3 c = GetCurrentLightColor();
    // Spreads the brightness over the full sphere of 4 pi; a brightness of 100 gives about 7.96
    // before the light scale. The powers below undo the encoding of GetCurrentLightColor.
    const float d = brightness / (4 * kPi) * lightScale;
    return {std::pow(c.x, 2.2f) * d, std::pow(c.y, 2.2f) * d, std::pow(c.z, 2.2f) * d};
}

void StringLight::FillBodyGeom(int parity)
{
    // The parity is masked and the type clamped, so a bad value cannot index outside the arrays.
    StringWriteQuads(bodyGeom[parity & 1], bulbs, false, kBulbLength[std::clamp(int(bulbType), 0, kBulbTypes - 1)]);
}

void StringLight::FillGlowGeom(int parity)
{
    StringWriteQuads(glowGeom[parity & 1], bulbs, true, kBulbLength[std::clamp(int(bulbType), 0, kBulbTypes - 1)]);
}

void StringLight::QueueBulbItems(bool lit)
{
    if (!g_Device)
        return;
    const int p = int(g_Device->frameNumber % 2);
    const bool animated = fxType != 0;
    // Without an effect each set is filled once and kept until PlaceBulbs resets it; with an
    // effect it is rewritten every frame.
    if (!bodyGeom[p] || animated)
        FillBodyGeom(p);
    if (!glowGeom[p] || animated)
        FillGlowGeom(p);

    const int count = ColourCount();
    float linear[5][3], dimmed[5][3];
    for (int g = 0; g < 5; ++g) {
        // Groups beyond the colour count fall back to colour 0, matching the single-colour case in
        // GetCurrentLightColor.
        const uint32_t c = colors[g < count ? g : 0];
        for (int k = 0; k < 3; ++k) {
            linear[g][k] = StringLinear(c, 8 * k);
            dimmed[g][k] = linear[g][k] * 0.31830987f;
        }
    }
    const int type = std::clamp(int(bulbType), 0, kBulbTypes - 1);
    const bool glowing = type == 6 || type == 7;
    // Types 6 and 7 get the idle factor of 0.2 in place of the lit factor, since separate light
    // points carry their glow. An unlit light passes zero for both.
    const float litFactor = lit && !glowing ? 1.0f : 0.0f;
    const float idleFactor = lit && glowing ? 0.2f : 0.0f;
    const float speed = fxSpeed / 100.0f;
    const int n = std::clamp(int(stepCount), 1, kMaxSteps);
    const int k = std::clamp(int(colorGroups), 1, 5);

    // Queues one item for a shader slot and does nothing if the shader or its item is unavailable.
    // The effect table, step count, speed and group count are shared by all three draws.
    auto queue = [&](int slot, const StringLightGeom& geom, const float (*rgb)[3], const float tint[3], float lf,
                     float idle, const float size[2], gpu::TextureView* texture) {
        Shader* shader = g_Device->GetShader(slot);
        auto* item = shader ? static_cast<StringLightItem*>(shader->TakeItem()) : nullptr;
        if (!item)
            return;
        item->Reset();
        item->Renew(0, 0, 0);
        item->parms.Fill(rgb, k, steps, n, speed, smooth != 0, lf, idle, tint, size);
        item->SetMesh(geom);
        item->SetTexture(texture);
        shader->QueueItem(item);
    };
    if (bodyGeom[p]) {
        const float tint[3] = {float(cordColor & 0xFF) / 255, float((cordColor >> 8) & 0xFF) / 255,
                               float((cordColor >> 16) & 0xFF) / 255};
        const float body[2] = {kBulbWidth[type], kBulbLength[type]};
        queue(kStringBulbSlot, *bodyGeom[p], linear, tint, litFactor, idleFactor, body, StringPicture(kBodyPictures[type]));
    }
    // Bodies are queued even when the light is off; the splat and the glow need it lit. The splat
    // takes the colours divided by pi and no picture.
    if (lit && glowGeom[p]) {
        const float white[3] = {1, 1, 1};
        const float splat[2] = {kSplatSize[type], kSplatSize[type]}, glow[2] = {kGlowSize[type], kGlowSize[type]};
        queue(kStringLightSlot, *glowGeom[p], dimmed, white, 1, 0, splat, nullptr);
        queue(kStringGlowSlot, *glowGeom[p], linear, white, 1, 0, glow, StringPicture(kGlowPicture));
    }
}

void StringLight::Draw()
{
    const RenderContext* context = RenderContext::Current();
    if (!context)
        return;
    if (context->viewKind == 2 || context->viewKind == -1) {
        const bool lit = IsLit();
        // A hidden cord still shows when the purpose is exactly 1 and no walkthrough is running.
        const bool drawCord = showCord || (context->purpose == 1 && !TheUiHost().WalkthroughRunning());
        QueueBulbItems(lit);
        if (lit && brightness > 1e-5f && g_Device && !batches.Empty() &&
            Frustum::IntersectsBox(context->frustum, lightBounds)) {
            const Vec3 c = CastLightColor(context->LightScale);
            const bool volume = Frustum::BoxInsidePlane4(context->frustum, lightBounds);
            const int slot = volume ? kStripVolumeSlot : kStripQuadSlot;
            auto* shader = dynamic_cast<StripLightGeomShader*>(g_Device->GetShader(slot));
            // Renders that do not draw the light volumes (depth and shadow renders) would leave
            // them queued for the next frame, which would then light the scene twice.
            if (shader && (RenderContext::MapShaderSlot(slot) != slot || !shader->IsInPass()))
                shader = nullptr;
            auto record = std::make_unique<StripLightRecord>();
            for (StripLightBatch* batch : batches.batches) {
                // The colour is stored even when there is no shader to queue to. It must be set
                // before FillRecord, which reads the batch into the one record reused for all of
                // them.
                batch->colour[0] = c.x, batch->colour[1] = c.y, batch->colour[2] = c.z;
                if (!shader)
                    continue;
                batch->FillRecord(*record);
                shader->QueueLight(*record);
            }
        }
        if (drawCord)
            if (Model* m = static_cast<Model*>(model.Get()))
                m->Draw(this);
    } else if (context->purpose & 3) {
        // The second argument is the eye's height above the top of the bounds: an eye at 500 over
        // a top of 120 gives 380.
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
        // The start is held at least one unit below the end, then at zero or more: start 50 with
        // end 30 becomes 29, and an end of 0.5 gives 0.
        BuildBeamOutline(beamAngle * 0.017453292f, std::max(std::min(startRange, endRange - 1), 0.0f), endRange, batches,
                         IsClosed(), lines);
        auto* shader = dynamic_cast<LineListShader*>(g_Device->GetShader(kBeamLineSlot));
        if (shader && !lines.empty() && g_Device->vertexPool) {
            BufferRef slice = g_Device->vertexPool->Append(lines.data(), uint32_t(lines.size() * sizeof(LineVertex)));
            if (slice.buffer)
                shader->AddLines(slice.buffer, slice.offset, uint32_t(lines.size()));
            // Stands outside the test above, so it also runs when the pool returned no buffer.
            gpu::SafeRelease(slice.buffer);
        }
    }
    const bool editPoints = ShapeViewState::Current().editPoints;
    const ToolMgr* tools = ToolMgr::Current();
    // The point heights and edge lengths follow the "Show Auto Dimensions" switch, as on every
    // outline object.
    const bool dimensions = DesignSettings().AutoDim;
    // Uses the same base that Rebuild passed to the shape, so the heights shown agree with the
    // placed points.
    if (dimensions && IsSelected() && IsEditing() && editPoints && tools && tools->GetCurrentTool() == kPointMoveTool)
        shape.DrawPointHeights(baseHeight + elevation);
    shape.DrawPlan(IsSelected() && editPoints, IsSelected(), highlighted ? 1 : 0, 0xFFFFFFFFu,
                   lineStyle.type != 0 ? lineStyle.width : 0.0f);
}
