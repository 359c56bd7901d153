#pragma once

// The openings of doors, windows and wall lights as a room behind the glass: mesh parts drawn
// into the G-buffer with a cube sampled through the wall object's facade matrix. Items are
// never instanced; the cube is bound only when it differs from the previous item's.
#include "render/shaders/MeshParms.h"
#include "render/shaders/SlotShader.h"

#include <cstdint>
#include <vector>

class FacadeItem;
namespace gpu {
class Buffer;
class TextureView;
} // namespace gpu

class FacadeShader final : public SlotShader<Shader>
{
public:
    using SlotShader::SlotShader;
    ~FacadeShader() override;

    void Draw() override;
    void Flush() override;
    ShaderItem* CreateItem() override;
    // The mesh vertex alone: position, normal, tangent in one 36-byte stream.
    int GetInputLayout(gpu::InputElement* elements) const override;
    void DrawItem(FacadeItem& item);

    // The constants and textures bound now.
    MeshParms cache;
    // Of the last Draw: draw calls, cube binds and the rasterizer state of each item.
    uint32_t drawCalls = 0;
    uint32_t cubeBinds = 0;
    std::vector<int> rasterStates;

private:
    gpu::Buffer* m_matrices = nullptr; // 128 bytes
    gpu::TextureView* m_boundCube = nullptr;
};
