// The view's pictures: a screenshot or a 360-degree panorama rendered offscreen.
#include "render/View.h"

#include "core/Log.h"
#include "core/MathConst.h"
#include "core/TextConv.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuTexture.h"
#include "platform/image/ImageFile.h"
#include "platform/image/PanoramaMetadata.h"
#include "render/Device.h"
#include "render/PictureFilters.h"
#include "render/RenderContext.h"
#include "render/RenderProgress.h"
#include "render/RenderServices.h"
#include "render/RenderTarget.h"
#include "settings/Settings.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

int g_offscreenRenders = 0;

// Raised for the whole call, so the viewport keeps the wait cursor.
struct OffscreenScope
{
    OffscreenScope() { ++g_offscreenRenders; }
    ~OffscreenScope() { --g_offscreenRenders; }
};

// The device's offline state for one render, put back afterwards.
struct OfflineScope
{
    OfflineScope()
    {
        wasOffline = g_Device->offlineRender;
        noAccumulation = g_Device->noAccumulation;
        dpi = wasOffline ? g_Device->offlineDpi : 96;
        g_Device->offlineRender = true;
        g_Device->noAccumulation = false;
        g_Device->offlineDpi = 96;
    }
    ~OfflineScope()
    {
        g_Device->offlineRender = wasOffline;
        g_Device->noAccumulation = noAccumulation;
        g_Device->offlineDpi = dpi;
    }
    bool wasOffline, noAccumulation;
    int32_t dpi;
};

// The output picture of a target set, 8-bit sRGB RGBA, top row first.
bool ReadOutput(RenderTarget& target, std::vector<uint32_t>& pixels)
{
    pixels.assign(size_t(target.size[0]) * size_t(target.size[1]), 0);
    g_D3DContext->Flush();
    g_Device->WaitForGpu();
    return g_D3DContext->ReadTexture(target.ldrA.texture, pixels.data(), uint32_t(target.size[0]) * 4) == gpu::kOk;
}

struct StyleConstants
{
    int radius;
    float strength;
};

StyleConstants StyleOf(int style)
{
    switch (style) {
    case 1:
    case 2:
        return {1, 0.7f};
    case 3:
        return {2, 0.5f};
    default:
        return {1, 0.5f};
    }
}

// The six faces around the context's eye, each a 90-degree view, resolved into an
// equirectangular picture whose centre looks along the context's heading.
bool RenderPanorama(const RenderContext& base, int width, int height, RenderProgress* progress,
                    std::vector<uint32_t>& out)
{
    const int face = std::clamp(height, 16, 2048);
    RenderTarget target;
    const int32_t size[2] = {face, face};
    target.Create(size, nullptr, true);
    target.outputView = target.ldrA.target;
    Vec3 forward = base.forward;
    forward.y = 0;
    if (Vec3Normalize(forward) < 1e-5f)
        forward = {0, 0, 1};
    const Vec3 right{forward.z, 0, -forward.x};
    const Vec3 dirs[6] = {forward, -forward, right, -right, {0, 1, 0}, {0, -1, 0}};
    const Vec3 ups[6] = {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}, -forward, forward};
    Mat4 projection;
    Mat4PerspectiveFov(projection, kHalfPi, 1, base.nearPlane > 0 ? base.nearPlane : 6, base.farPlane);
    std::vector<uint32_t> faces[6];
    Mat4 views[6];
    for (int i = 0; i < 6; ++i) {
        Camera camera;
        Mat4LookAt(camera.view, base.eye, base.eye + dirs[i], ups[i]);
        camera.world = camera.view;
        Mat4Invert(camera.world);
        views[i] = camera.view;
        RenderContext context(2, 2, &target, nullptr, camera, projection, kHalfPi, 6, base.farPlane, 0,
                              &base.lighting, false);
        context.lighting = base.lighting;
        RenderContext::Activate(&context);
        g_Device->Render(nullptr, 0xFFFFFFFFu, progress);
        if (progress && progress->IsCancelled()) {
            target.Release();
            return false;
        }
        if (!ReadOutput(target, faces[i])) {
            target.Release();
            return false;
        }
    }
    target.Release();
    out.assign(size_t(width) * size_t(height), 0);
    for (int y = 0; y < height; ++y) {
        const float lat = kHalfPi - (float(y) + 0.5f) / float(height) * kPi;
        for (int x = 0; x < width; ++x) {
            const float lon = (float(x) + 0.5f) / float(width) * 2 * kPi - kPi;
            const Vec3 d = forward * (std::cos(lat) * std::cos(lon)) + right * (std::cos(lat) * std::sin(lon)) +
                           Vec3{0, std::sin(lat), 0};
            int best = 0;
            float bestDot = -2;
            for (int i = 0; i < 6; ++i)
                if (const float dot = Dot(d, dirs[i]); dot > bestDot) {
                    bestDot = dot;
                    best = i;
                }
            // Camera-space direction of the chosen face (rotation only).
            const Mat4& v = views[best];
            const float cx = d.x * v[0] + d.y * v[4] + d.z * v[8];
            const float cy = d.x * v[1] + d.y * v[5] + d.z * v[9];
            const float cz = d.x * v[2] + d.y * v[6] + d.z * v[10];
            const float u = (cx / cz + 1) / 2, w = (1 - cy / cz) / 2;
            const int px = std::clamp(int(u * float(face)), 0, face - 1);
            const int py = std::clamp(int(w * float(face)), 0, face - 1);
            out[size_t(y) * size_t(width) + size_t(x)] = faces[best][size_t(py) * size_t(face) + size_t(px)];
        }
    }
    return true;
}

} // namespace

int View::OffscreenRenders() { return g_offscreenRenders; }

bool View::SaveScreenshot(const std::wstring& path, const int size[2], int panorama, int renderStyle,
                          RenderProgress* progress)
{
    if (!g_Device || !size)
        return false;
    const int width = std::clamp(size[0], 2, 16384), height = std::clamp(size[1], 2, 16384);
    OffscreenScope offscreen;
    RenderTarget target;
    const int32_t targetSize[2] = {width, height};
    target.Create(targetSize, nullptr, true);
    target.outputView = target.ldrA.target;
    if (target.size[0] != width || target.size[1] != height) {
        // The picture is read back at the size asked; a set of another size would overrun it.
        target.Release();
        return false;
    }

    const int index = currentView < 0 ? 2 : currentView;
    const RenderContext& own = *cameras[index].renderContext;
    const float aspect = float(width) / float(height);
    const float cfov = fov, cnear = nearPlane, cfar = farPlane;
    Mat4 p{};
    if (index == 2) {
        const float f = std::tan(cfov / 2);
        p[0] = 1 / (f * aspect);
        p[5] = 1 / f;
        p[10] = cfar / (cfar - cnear);
        p[11] = 1;
        p[14] = cnear * cfar / (cnear - cfar);
    } else {
        const float h = cameras[index].eye.y;
        p[0] = 2 / (2 * h * aspect);
        p[5] = 2 / (2 * h);
        p[10] = 1 / (cfar - cnear);
        p[14] = cnear / (cnear - cfar);
        p[15] = 1;
    }
    RenderContext context(index, 2, &target, nullptr, camera, p, cfov, cnear, cfar, RenderNextId(), &own.lighting,
                          false);
    LightingRecord lighting = own.lighting;
    lighting.mode = 3;
    if (const Settings* s = Settings::Current())
        lighting.featureFlags = s->RP_Screenshot;
    context.SetLighting(lighting);

    bool result = false;
    {
        OfflineScope offline;
        RenderContext* previous = RenderContext::Current();
        RenderContext::Activate(&context);
        std::vector<uint32_t> pixels;
        bool rendered = false;
        if (panorama == 1) {
            rendered = RenderPanorama(context, width, height, progress, pixels);
        } else {
            g_Device->Render(nullptr, 0xFFFFFFFFu, progress);
            rendered = !(progress && progress->IsCancelled()) && ReadOutput(target, pixels);
        }
        if (progress && progress->IsCancelled()) {
            if (GetServices().warn)
                GetServices().warn(10524);
            rendered = false;
        } else if (rendered) {
            if (renderStyle != 0) {
                // The median pass of the drawn styles; the paper look follows once its shader exists.
                MedianFilterImage(pixels.data(), width, height, StyleOf(renderStyle).radius);
            }
            FilterImage3x3(pixels.data(), width, height, width, 1.0f / 12, 20);
            std::string error;
            const std::filesystem::path file(WideToUtf8(path));
            result = image::SaveImageFile(file, reinterpret_cast<const uint8_t*>(pixels.data()), width, height,
                                          &error);
            if (!result)
                Log("Cannot save %s: %s", WideToUtf8(path).c_str(), error.c_str());
            if (result && panorama == 1) {
                if (image::GetWicContainerFormat(file) == image::kNoContainer) {
                    Log("Not injecting panorama data to %s -- unsupported format", WideToUtf8(path).c_str());
                    result = false;
                } else if (!image::PanoramaMetadataWriter::Write(file, width, height, &error)) {
                    // The picture stays; only its panorama tags are missing.
                    Log("Cannot add panorama data to %s: %s", WideToUtf8(path).c_str(), error.c_str());
                    result = false;
                }
            }
        }
        RenderContext::Activate(previous);
    }
    target.Release();
    return result;
}
