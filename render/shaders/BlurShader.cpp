/*
 * Blurs a picture by alternating vertical and horizontal steps between two targets, either with
 * the program or, on a software adapter, through BlurRows. The processor path reads the source
 * back, blurs it in memory and uploads both targets; when it reports false, Blur draws the steps
 * instead.
 */
#include "render/shaders/BlurShader.h"

#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/GpuTexture.h"
#include "platform/gpu/GpuTextureView.h"
#include "render/Device.h"
#include "render/ScopedRenderContext.h"
#include "render/shaders/BlurRows.h"

#include <cwchar>

namespace {

// The texture of a view when it is an 8-bit RGBA one of exactly the size.
gpu::Texture2D* PictureTexture(gpu::TextureView* view, const int32_t size[2], bool& srgb)
{
    gpu::Texture2D* texture = view ? view->GetTexture() : nullptr;
    if (!texture || int32_t(texture->Desc().width) != size[0] || int32_t(texture->Desc().height) != size[1])
        return nullptr;
    // The view's format decides, not the texture's, because the view sets whether texels are
    // decoded from sRGB.
    const gpu::Format f = view->GetFormat();
    if (f != gpu::Format::R8G8B8A8_Unorm && f != gpu::Format::R8G8B8A8_Unorm_Srgb)
        return nullptr;
    srgb = f == gpu::Format::R8G8B8A8_Unorm_Srgb;
    return texture;
}

bool BlurOnProcessor(gpu::TextureView* targetA, gpu::TextureView* source, gpu::TextureView* targetB,
                     const int32_t size[2], int taps, int repeatCount)
{
    bool srgbA = false, srgbB = false, srgbSource = false;
    gpu::Texture2D* a = PictureTexture(targetA, size, srgbA);
    gpu::Texture2D* b = PictureTexture(targetB, size, srgbB);
    gpu::Texture2D* from = PictureTexture(source, size, srgbSource);
    // All three pictures must qualify, as the rows are copied without scaling or conversion of
    // layout.
    if (!a || !b || !from || repeatCount < 1)
        return false;
    const uint32_t pitch = uint32_t(size[0]) * 4;
    BlurPicture picture, scratch;
    picture.width = size[0];
    picture.height = size[1];
    picture.srgb = srgbSource;
    picture.texels.resize(size_t(pitch) * size_t(size[1]));
    // The source is copied out in full before a target is written.
    if (g_D3DContext->ReadTexture(from, picture.texels.data(), pitch) != gpu::kOk)
        return false;
    scratch.srgb = srgbB;
    // The picture starts in the source's encoding and takes A's from the first horizontal step on.
    BlurRows(picture, scratch, srgbA, taps, repeatCount);
    // B gets the last vertical step, as it would from drawing, so both targets end up filled on
    // either path.
    return g_D3DContext->UpdateTextureRows(b, 0, uint32_t(size[1]), scratch.texels.data(), pitch) &&
           g_D3DContext->UpdateTextureRows(a, 0, uint32_t(size[1]), picture.texels.data(), pitch);
}

} // namespace

int BlurShader::Taps() const
{
    for (const auto& [name, value] : defines)
        if (name == L"NTAPS")
            return int(std::wcstol(value.c_str(), nullptr, 10));
    // Without the define the count is 0, for which BlurTapWeights returns the single weight 1, so
    // the processor path does not blur.
    return 0;
}

void BlurShader::Blur(gpu::TextureView* targetA, gpu::TextureView* viewA, gpu::TextureView* source,
                      gpu::TextureView* targetB, gpu::TextureView* viewB, const int32_t size[2],
                      int repeatCount)
{
    if (processorOnSoftware && g_D3DDevice && g_D3DDevice->Adapter().software && size[0] > 0 && size[1] > 0 &&
        BlurOnProcessor(targetA, source, targetB, size, Taps(), repeatCount))
        return;
    CheckReload();
    ScopedRenderContext scope(nullptr);
    ScopedRenderContext::AtSize(size, scope);
    Bind(false, 2);
    // One texel in texture coordinates: a width of 256 gives 1/256. An empty size gives 0 rather
    // than a division by zero.
    const float stepX = size[0] > 0 ? 1.0f / float(size[0]) : 0,
                stepY = size[1] > 0 ? 1.0f / float(size[1]) : 0;
    for (int i = 0; i < repeatCount; ++i) {
        const float vertical[4] = {0, stepY, 0, 0};
        UploadConstants(vertical, sizeof vertical);
        // Two rounds run source to B, B to A, A to B, B to A; reading the source again in round
        // two would lose the first round.
        gpu::TextureView* from = i == 0 ? source : viewA;
        DrawBound(targetB, &from, 1, false);
        const float horizontal[4] = {stepX, 0, 0, 0};
        UploadConstants(horizontal, sizeof horizontal);
        DrawBound(targetA, &viewB, 1, false);
    }
    UnbindTargets();
}
