#include "render/shaders/BlurShader.h"

#include "render/ScopedRenderContext.h"

#include <cwchar>

int BlurShader::Taps() const
{
    for (const auto& [name, value] : defines)
        if (name == L"NTAPS")
            return int(std::wcstol(value.c_str(), nullptr, 10));
    return 0;
}

void BlurShader::Blur(gpu::TextureView* targetA, gpu::TextureView* viewA, gpu::TextureView* source,
                      gpu::TextureView* targetB, gpu::TextureView* viewB, const int32_t size[2],
                      int repeatCount)
{
    CheckReload();
    ScopedRenderContext scope(nullptr);
    ScopedRenderContext::AtSize(size, scope);
    Bind(false, 2);
    const float stepX = size[0] > 0 ? 1.0f / float(size[0]) : 0,
                stepY = size[1] > 0 ? 1.0f / float(size[1]) : 0;
    for (int i = 0; i < repeatCount; ++i) {
        const float vertical[4] = {0, stepY, 0, 0};
        UploadConstants(vertical, sizeof vertical);
        gpu::TextureView* from = i == 0 ? source : viewA;
        DrawBound(targetB, &from, 1, false);
        const float horizontal[4] = {stepX, 0, 0, 0};
        UploadConstants(horizontal, sizeof horizontal);
        DrawBound(targetA, &viewB, 1, false);
    }
    UnbindTargets();
}
