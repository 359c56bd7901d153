/*
 * Adopts up to three child shaders from the device's table, then opens the ground's frame by
 * binding the first child's frame state before the geometry-buffer targets.
 */
#include "render/shaders/TileShader.h"

#include "platform/gpu/GpuContext.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/shaders/TileBaseShader.h"

void TileShader::Load()
{
    TileParentShader::Load();
    // The children exist by now: the table makes them before their parent.
    if (!g_Device || !children.empty())
        return;
    // A negative first index fails the test at once and adopts nothing; with 10 the loop asks for
    // slots 10, 11 and 12 and passes over null ones.
    for (int slot = GetFirstChildIndex(); slot >= 0 && slot <= GetFirstChildIndex() + 2; ++slot)
        if (Shader* child = g_Device->GetShader(slot))
            AdoptChild(child);
}

void TileShader::BeginFrame()
{
    if (!children.empty())
        if (auto* base = dynamic_cast<TileBaseShader*>(children.front())) {
            base->CheckReload();
            base->BindFrame();
        }
    RenderContext* context = RenderContext::Current();
    if (context && context->target)
        context->target->BindGBuffer();
}

void TileShader::Draw()
{
    DrawFrame();
}
