#pragma once

// The second step of the drawn picture styles: the filtered picture laid on the style's paper
// (pencil, painting or watercolour), its edges drawn in, blended by the strength.
#include "render/shaders/ScreenPassShader.h"

#include <string>

struct RenderStyleParms
{
    float strength; // 0: the picture unchanged, 1: the full style
    float unused[3];
};
static_assert(sizeof(RenderStyleParms) == 16);

class RenderStyleShader final : public ScreenPassShader
{
public:
    using ScreenPassShader::ScreenPassShader;
    ~RenderStyleShader() override;

    // Styles 1 to 3; any other draws nothing. The style's paper is loaded on first use.
    void Apply(int style, gpu::TextureView* target, gpu::TextureView* source, float strength);

    // The paper picture of a style: "pencil.dds" for 1 and any style that is not 2 or 3.
    static std::wstring PaperPath(int style);

private:
    gpu::TextureView* m_paper[4] = {};
    bool m_triedPaper[4] = {};
};
