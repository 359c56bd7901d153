#include "render/shaders/TileUnblockerShader.h"

#include "render/Device.h"

void TileUnblockerShader::Draw()
{
    if (!IsInPass() || !g_Device)
        return;
    Shader* source = g_Device->GetShader(GetSourceSlot());
    if (!source || source->queued.Empty())
        return;
    CheckReload();
    // The items stay in the blocker's list: it recycles them at its flush.
    DrawList(source->queued.head);
}
