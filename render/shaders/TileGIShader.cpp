/*
 * Draws the queued ground through two children taken from the device's shader slots, with the
 * first child supplying the frame's constants and pictures before the chains are walked.
 */
#include "render/shaders/TileGIShader.h"

#include "platform/gpu/GpuContext.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/shaders/TileBaseShader.h"

void TileGIShader::Load()
{
    TileParentShader::Load();
    // Exactly its two children, also when it loads again; the table makes them first.
    if (!g_Device || !children.empty())
        return;
    // A negative first index ends the loop at once, and a slot without a shader is passed over.
    for (int slot = GetFirstChildIndex(); slot >= 0 && slot <= GetFirstChildIndex() + 1; ++slot)
        if (Shader* child = g_Device->GetShader(slot))
            AdoptChild(child);
}

bool TileGIShader::IsInPass() const
{
    const RenderContext* context = RenderContext::Current();
    return context && context->viewKind == 2 && context->purpose == 4;
}

void TileGIShader::BeginFrame()
{
    if (!children.empty())
        if (auto* base = dynamic_cast<TileBaseShader*>(children.front())) {
            base->CheckReload();
            base->BindFrame();
        }
}

void TileGIShader::Draw()
{
    DrawFrame();
}
