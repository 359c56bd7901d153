/*
 * Each call builds its own temporary rich text, so nothing is kept between measuring and drawing,
 * and the text, font and style flags must match in both for the sizes to agree.
 */
#include "plan/objects/LabelText.h"

#include "render/Device.h"
#include "render/RText.h"
#include "render/RenderContext.h"
#include "render/shaders/PlanShader.h"

Vec2 MeasureText(const std::wstring& text, int32_t font, float height, uint32_t styleFlags, float lineSpacing,
                 bool lastRun)
{
    RText scratch;
    scratch.SetText(text, font, styleFlags, RTextAlignLeft, 0xFF000000u, lastRun);
    scratch.Layout(RenderContext::Current(), lineSpacing, 1.0f, false);
    // The layout is for a height of 1: a box 3 wide at height 36 measures 108.
    return {scratch.boxWidth * height, scratch.boxHeight * height};
}

// The mask keeps only the alpha byte, so 0x80FF0000 becomes 0x807F7F7F.
uint32_t LabelTextColour(uint32_t colour)
{
    // Objects outside the current layer draw greyed while the design asks for it.
    if (g_Device && g_Device->reducedDrawDepth > 0)
        return (colour & 0xFF000000u) | 0x007F7F7Fu;
    return colour;
}

void DrawLabelText(const Vec2& position, const std::wstring& text, int32_t font, float height, uint32_t styleFlags,
                   uint32_t colour, float angle)
{
    if (text.empty())
        return;
    RText scratch;
    scratch.SetText(text, font, styleFlags, RTextAlignLeft, LabelTextColour(colour), false);
    scratch.Draw(position, height, angle, 1.0f, 1.0f, PlanShader::kOverlayKey);
}
