#pragma once

// The shaders that draw design meshes into the G-buffer: each queued item is one instanced
// draw (the mesh queue has merged equal draws before), its constants uploaded and its textures
// bound only when they differ from the previous item's. The variants differ in their program,
// states, stencil reference and samplers.
#include "render/shaders/MeshParms.h"
#include "render/shaders/SlotShader.h"

#include <cstdint>

class MeshItem;

class MeshShaderBase : public SlotShader<Shader>
{
public:
    using SlotShader::SlotShader;

    void Flush() override;
    void Draw() override;
    ShaderItem* CreateItem() override;
    // The 11 elements of the instanced mesh draw.
    int GetInputLayout(gpu::InputElement* elements) const override;

    // Uploads, binds and draws one item.
    virtual void DrawItem(MeshItem& item);
    // The stencil reference of items that are not highlighted (highlighted ones write 2).
    virtual uint32_t GetStencilRef() const { return 1; }
    // The device's rasterizer state for an item of the cull mode.
    virtual int GetRasterState(int cullMode, bool mirrored) const;
    virtual void BindSamplers();

    // What is uploaded and bound now; reset at the start of every draw and by Flush.
    MeshParms current;
    // Of the last Draw: draw calls made and instances they drew.
    uint32_t drawCalls = 0;
    uint32_t instancesDrawn = 0;

protected:
    // Draws the given list (the queue, or a list borrowed from another shader).
    void DrawList(ShaderItem* head);
};

// The rasterizer state of a mesh cull mode (0 none, 1 back, 2 front); a mirrored view turns
// faces over.
int MeshRasterState(int cullMode, bool mirrored);
