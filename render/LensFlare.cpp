/*
 * Queues the sprites of a sun flare, their strength taken from how much of the sun an occlusion
 * query found visible. Draw first collects a finished query and issues the next, then finds the
 * sun on the screen and places the table's elements along a line from it. A query's answer may
 * come frames later; until then pending blocks a new query and the last visibility stays in use.
 */
#include "render/LensFlare.h"

#include "core/CheckDx.h"
#include "core/Mat4.h"
#include "core/Rect2.h"
#include "core/Vec3.h"
#include "core/ViewRect.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/GpuQuery.h"
#include "render/DdsPicture.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/ScreenRectTransform.h"
#include "render/Texture.h"
#include "render/shaders/SpriteUIShader.h"
#include "render/shaders/SunQueryShader.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kLensFlareSunQuerySlot = 42;
constexpr int kLensFlareHourLight = 576;
constexpr uint32_t kLensFlareLensFlareFeature = 0x200;
constexpr float kLensFlareFlareSortKey = -9999999.0f;
const wchar_t kLensFlareFlarePath[] = L"data\\sky\\lens_flare.dds";

float LensFlareStep(float v, float lo, float hi) { return std::clamp((v - lo) / (hi - lo), 0.0f, 1.0f); }
} // namespace

const LensFlare::Element LensFlare::kElements[kElementCount] = {
    {1, 0, 0.0f, 0.8f, 0.8f, 0},  {0, 1, 0.4f, 0.05f, 0.4f, 2}, {0, 1, 0.6f, 0.03f, 0.4f, 2},
    {0, 1, 0.7f, 0.04f, 0.4f, 2}, {0, 1, 0.9f, 0.12f, 0.4f, 2}, {0, 0, 1.1f, 0.2f, 0.4f, 2},
    {0, 1, 1.25f, 0.03f, 0.4f, 2}, {1, 1, 1.0f, 0.4f, 1.0f, 1},
};

LensFlare::LensFlare()
{
    if (g_D3DDevice)
        CheckDx(g_D3DDevice->CreateOcclusionQuery(&query), __FILE__, __LINE__);
}

LensFlare::~LensFlare()
{
    gpu::SafeRelease(query);
}

float LensFlare::Visibility(uint64_t samples, int32_t expected)
{
    // A square that projects to no pixel (or a degenerate projection) shows no sun.
    if (expected <= 0)
        return 0;
    return std::clamp(float(double(samples) / double(expected)), 0.0f, 1.0f);
}

int32_t LensFlare::ExpectedPixels(const RenderContext& c, float d, float q)
{
    // Measures the rectangle from the view axis to the point (q, q) at depth d: in a 2000 x 1000
    // viewport, a projected (0.05, 0.1) gives 50 x 50 = 2500 pixels. A zero w, a result that is
    // not finite or one beyond 32 bits gives 0, which Visibility takes as no sun.
    float p[4] = {q, q, d, 1};
    Mat4TransformVec4(c.projection, p);
    if (!(std::fabs(p[3]) > 0))
        return 0;
    const double x = double(p[0]) / p[3], y = double(p[1]) / p[3];
    const double pixels = x * (c.viewport[2] / 2.0) * y * (c.viewport[3] / 2.0);
    if (!std::isfinite(pixels) || std::fabs(pixels) > 2147483647.0)
        return 0;
    return int32_t(std::round(pixels));
}

void LensFlare::Draw()
{
    const RenderContext* c = RenderContext::Current();
    if (!c || c->viewKind != 2 || !(c->purpose & 0x3) || !(c->lighting.featureFlags & kLensFlareLensFlareFeature) ||
        !(c->lighting.hour >= 7 && c->lighting.hour <= 17))
        return;
    // Staying 1,000 short of the far plane keeps that plane from clipping the square; q is a tenth
    // of the view's half extent at this depth.
    const float d = c->farPlane - 1000;
    const float q = std::tan(c->fov / 2) * d * 0.1f;
    if (pending && query) {
        uint64_t samples = 0;
        bool done = false;
        if (g_D3DContext->GetSamples(query, &samples, &done) == gpu::kOk && done) {
            expected = ExpectedPixels(*c, d, q);
            visibility = Visibility(samples, expected);
            pending = false;
        }
    }
    if (!pending && query) {
        if (auto* sun = static_cast<SunQueryShader*>(g_Device ? g_Device->GetShader(kLensFlareSunQuerySlot) : nullptr)) {
            sun->AddQuery(query, d, q);
            pending = true;
        }
    }
    // This test must stay below the query: a hidden sun would otherwise not be measured again, and
    // the flare could not return.
    if (visibility < 0.05f)
        return;

    Vec3 dir = {-c->ConstantAt(kLensFlareHourLight), -c->ConstantAt(kLensFlareHourLight + 4), -c->ConstantAt(kLensFlareHourLight + 8)};
    const Mat4& v = c->view;
    // Only the rotation of the view is applied, since a direction is not affected by where the
    // camera stands.
    Vec3 viewDir = {dir.x * v.m[0] + dir.y * v.m[4] + dir.z * v.m[8], dir.x * v.m[1] + dir.y * v.m[5] + dir.z * v.m[9],
                    dir.x * v.m[2] + dir.y * v.m[6] + dir.z * v.m[10]};
    Vec3Normalize(viewDir);
    if (viewDir.z < 0)
        return;
    if (!texture) {
        DdsPicture picture;
        // An unreadable picture is replaced by a white 2 x 2 one, and as the texture is kept, the
        // file is not tried again on the next call.
        if (!ReadDdsPicture(kLensFlareFlarePath, picture))
            picture = {2, 2, 1, {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu}};
        texture = std::make_unique<Texture>(kLensFlareFlarePath, 0);
        texture->width = picture.width;
        texture->height = picture.height;
        texture->view = CreatePictureView(picture, true);
    }
    const int tw = std::max(1, int(texture->width)), th = std::max(1, int(texture->height));
    const int hw = tw / 2, hh = th / 2;

    const float W = c->viewport[2], H = c->viewport[3], L = c->viewport[0], T = c->viewport[1];
    float s[4] = {viewDir.x * d, viewDir.y * d, viewDir.z * d, 0};
    Mat4TransformVec4(c->projection, s);
    if (!(std::fabs(s[3]) > 0))
        return;
    const float sx = (s[0] / s[3] + 1) * W / 2 + L, sy = (1 - s[1] / s[3]) * H / 2 + T;
    float dx = W / 2 - sx, dy = H / 2 - sy;
    const float e = std::sqrt(dx * dx + dy * dy);
    if (e > 1e-5f) {
        dx /= e;
        dy /= e;
    }
    // The angle is 0 when the middle of the view lies straight above the sun, as screen y points
    // down. With the middle to the right (dx = 1, dy = 0) it is pi / 2, negated below. The clamp
    // guards acos against rounding just past 1.
    float angle = std::acos(std::clamp(-dy, -1.0f, 1.0f));
    if (dx > 0)
        angle = -angle;
    // With W = 1000, full visibility and e = 200, k is 0.5, ghost 0.5 and glow about 0.17. From e
    // = 250 on all three are 0, and ghost is also 0 up to e = 50.
    const float k = visibility * (1 - LensFlareStep(e, 0.15f * W, 0.25f * W));
    const float ghost = LensFlareStep(e, 0.05f * W, 0.10f * W) * k;
    const float glow = (1 - LensFlareStep(e, 0.10f * W, 0.25f * W)) * k;

    const ViewRect viewport = {L, T, W, H};
    for (const Element& el : kElements) {
        float f = 0, rotation = 0;
        if (el.kind == 0) {
            if (!(glow > 0))
                continue;
            f = glow * el.intensity;
        } else if (el.kind == 1) {
            if (!(ghost > 0))
                continue;
            f = ghost * el.intensity;
            rotation = angle;
        } else {
            f = ghost * el.intensity;
        }
        // Position 0 is the sun and 1 the point (W / 2, H / 2); larger values lie beyond it. The
        // size is a fraction of the viewport's width for both sides, so the sprites are square.
        const float cx = sx + dx * e * el.position, cy = sy + dy * e * el.position, h = W * el.size / 2;
        const Rect2 rect = {cx - h, cy - h, cx + h, cy + h};
        Mat4 transform;
        MakeScreenRectTransform(transform, rect, viewport, rotation);
        Mat4 uv = kIdentityMatrix;
        // The picture is a 2 x 2 grid of cells: the scale narrows the coordinates to one cell, and
        // column and row shift them to it, by 0.5 each when the sides are even.
        uv.m[0] = float(hw) / float(tw);
        uv.m[5] = float(hh) / float(th);
        uv.m[12] = float(el.column * hw) / float(tw);
        uv.m[13] = float(el.row * hh) / float(th);
        const float colour[4] = {f, f, f, f};
        SpriteUIShader::AddSprite(transform, uv, texture.get(), colour, 2, kLensFlareFlareSortKey);
    }
}
