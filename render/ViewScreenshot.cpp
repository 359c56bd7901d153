// The view's pictures: a screenshot or a 360-degree panorama rendered offscreen.
#include "render/View.h"

#include "core/AtomicFile.h"
#include "core/Log.h"
#include "core/MathConst.h"
#include "core/StringTable.h"
#include "core/TextConv.h"
#include "objects/DesignHost.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/GpuResource.h"
#include "platform/gpu/GpuTexture.h"
#include "platform/image/ImageFile.h"
#include "platform/image/PanoramaTagger.h"
#include "platform/pdf/PdfWriter.h"
#include "platform/texkit/TexCodecs.h"
#include "platform/window/MessageBox.h"
#include "render/Device.h"
#include "render/PictureFilters.h"
#include "render/RenderContext.h"
#include "render/RenderProgress.h"
#include "render/RenderHost.h"
#include "render/RenderTarget.h"
#include "render/SceneCube.h"
#include "render/shaders/MedianShader.h"
#include "render/shaders/RenderStyleShader.h"
#include "render/Viewport.h"
#include "settings/Settings.h"
#include "ui/ProgressDlg.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// The picture in the format its name asks for: the picture files of the image layer, TIFF through
// the texture kit, and PDF, one page holding the picture at 96 dpi, through the PDF writer.
bool SaveShotPicture(const std::filesystem::path& file, const std::vector<uint32_t>& pixels, int w, int h,
                     std::string& error)
{
    std::string ext = file.extension().string();
    for (char& c : ext)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    const auto* rgba = reinterpret_cast<const uint8_t*>(pixels.data());
    std::vector<uint8_t> bytes;
    if (ext == ".pdf") {
        constexpr double kPointsPerPixel = 72.0 / 96.0;
        const double pw = w * kPointsPerPixel, ph = h * kPointsPerPixel;
        PdfWriterDocument pdf;
        if (pdf.AddPage(pw, ph) < 0 || !pdf.PlaceImage(rgba, w, h, w * 4, 0, ph, pw, ph) || !pdf.Finish(bytes)) {
            error = "cannot make the PDF document";
            return false;
        }
    } else if (ext == ".tif" || ext == ".tiff") {
        texkit::EncodeTiff(bytes, rgba, uint32_t(w), uint32_t(h));
    } else {
        return image::SaveImageFile(file, rgba, w, h, &error);
    }
    if (!WriteFileAtomically(file, bytes.data(), bytes.size())) {
        error = "cannot write " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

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
    float radius;
    float strength;
};

StyleConstants StyleOf(int style)
{
    switch (style) {
    case 1:
    case 2:
        return {1.0f, 0.7f};
    case 3:
        return {2.0f, 0.5f};
    default:
        return {1.0f, 0.5f};
    }
}

// Puts a CPU picture of the set's size into its ldrA, where the style passes read it.
bool UploadOutput(RenderTarget& target, const std::vector<uint32_t>& pixels)
{
    if (pixels.size() != size_t(target.size[0]) * size_t(target.size[1]) || !target.ldrA.texture)
        return false;
    gpu::TextureDesc desc = target.ldrA.texture->Desc();
    desc.bindFlags = gpu::kBindShaderResource;
    gpu::Texture2D* initial = nullptr;
    if (g_D3DDevice->CreateTexture2D(desc, pixels.data(), uint32_t(target.size[0]) * 4, &initial) != gpu::kOk)
        return false;
    g_D3DContext->CopyResource(target.ldrA.texture, initial);
    gpu::SafeRelease(initial);
    return true;
}

// The drawn style of a finished picture in ldrA: median into ldrB, styled back into ldrA. False
// when the style's passes are missing (the picture stays as rendered).
bool ApplyRenderStyle(RenderContext& context, RenderTarget& target, int style)
{
    auto* median = static_cast<MedianShader*>(g_Device->GetShader(153));
    auto* styled = static_cast<RenderStyleShader*>(g_Device->GetShader(152));
    if (!median || !styled)
        return false;
    const StyleConstants constants = StyleOf(style);
    // The frame's passes may have left another viewport.
    RenderContext::Activate(&context);
    median->Apply(target.ldrB.target, target.ldrA.resource, constants.radius);
    styled->Apply(style >= 1 && style <= 3 ? style : 1, target.ldrA.target, target.ldrB.resource, constants.strength);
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
    RenderContext context(index, 2, &target, nullptr, camera, p, cfov, cnear, cfar, TheRenderHost().NextId(), &own.lighting,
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
        // The render's only feedback, with its Cancel; callers may bring their own.
        ProgressDlg dialog;
        uint8_t cancelFlag = 0;
        if (!progress) {
            if (dialog.Start(LoadStr(6201), &cancelFlag, viewport))
                dialog.Bar().SetRange32(0, 100);
            progress = &dialog;
        }
        std::vector<uint32_t> pixels;
        bool rendered = false;
        if (panorama == 1) {
            // Faces as tall as the picture: more would only be sampled down again.
            SceneCube cube(std::min(height, 2048));
            rendered = cube.Render(context, progress);
            if (rendered)
                cube.Resolve(width, height, pixels);
            cube.Release();
            RenderContext::Activate(&context);
        } else {
            g_Device->Render(nullptr, 0xFFFFFFFFu, progress);
            rendered = !(progress && progress->IsCancelled()) && ReadOutput(target, pixels);
        }
        if (progress && progress->IsCancelled()) {
            TheDesignHost().MessageBoxRes(10524, {}, MB_OK | MB_ICONWARNING);
            rendered = false;
        } else if (rendered) {
            if (renderStyle != 0 && (panorama != 1 || UploadOutput(target, pixels)) &&
                ApplyRenderStyle(context, target, renderStyle))
                rendered = ReadOutput(target, pixels);
        }
        if (rendered) {
            // The picture is what the view shows, and the view shows no alpha: the passes leave
            // their working values there (the drop shadows' multiply clears it, blended symbols
            // and texts square it), which every viewer would take for holes in the picture.
            auto* rgba = reinterpret_cast<uint8_t*>(pixels.data());
            for (size_t at = 3; at < pixels.size() * 4; at += 4)
                rgba[at] = 255;
            FilterImage3x3(pixels.data(), width, height, width, 1.0f / 12, 20);
            std::string error;
            const std::filesystem::path file(WideToUtf8(path));
            result = SaveShotPicture(file, pixels, width, height, error);
            if (!result)
                Log("Cannot save %s: %s", WideToUtf8(path).c_str(), error.c_str());
            if (result && panorama == 1) {
                const int container = image::GetWicContainerFormat(file);
                if (container == image::kNoContainer) {
                    Log("Not injecting panorama data to %s -- unsupported format", WideToUtf8(path).c_str());
                    result = false;
                } else if (!image::PanoramaTagger().Tag(file, container, &error)) {
                    // The picture stays; only its panorama tags are missing, and the user is told.
                    Log("Error %s", error.c_str());
                    TheDesignHost().MessageBoxRes(10309, file.wstring(), MB_OK | MB_ICONWARNING);
                    result = false;
                }
            }
        }
        RenderContext::Activate(previous);
    }
    target.Release();
    return result;
}
