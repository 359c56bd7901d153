#pragma once

// Transparent design meshes (glass, clear materials): forward-lit in their own program and
// blended premultiplied into the light, in the transparent list's depth order.
#include "render/shaders/ChildShader.h"
#include "render/shaders/MeshParms.h"
#include "render/shaders/SlotShader.h"

namespace gpu {
class TextureView;
}

class AlphaMeshShader : public SlotShader<ChildShader>
{
public:
    using SlotShader::SlotShader;

    ShaderItem* CreateItem() override;
    int GetInputLayout(gpu::InputElement* elements) const override;
    void QueueItem(ShaderItem* item) override;
    void Begin() override;
    void DrawItem(ShaderItem* item) override;
    void Flush() override;

    // What is uploaded and bound now; reset by Begin.
    MeshParms current;

protected:
    // The picture at pixel resource 1: the material's second picture.
    virtual gpu::TextureView* SecondView(const MeshParms& parms) const;
    // Queues into the parent with the list's choices already set.
    void QueueAsChild(ShaderItem* item) { ChildShader::QueueItem(item); }
};
