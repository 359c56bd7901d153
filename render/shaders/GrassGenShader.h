#pragma once

// Grows the grass: over the map texels the camera sees, one pixel program per texel appends
// one blade record per clump into the grass map's two blade buffers (near blades drawn as strips,
// far ones as quads). No render target; the blade buffers are the output.
#include "core/Mat4.h"
#include "core/Vec3.h"
#include "render/shaders/SlotShader.h"

#include <cstdint>

// Transposed for the programs, as every matrix the renderer uploads.
struct GrassGenParms
{
    Mat4 mapToWorld;
    Mat4 viewProjection;
    float eye[3];
    float spare;
};
static_assert(sizeof(GrassGenParms) == 144);

class GrassGenShader final : public SlotShader<Shader>
{
public:
    using SlotShader::SlotShader;
    ~GrassGenShader() override;

    void Load() override;
    void Draw() override {}
    int GetInputLayout(gpu::InputElement* elements) const override;

    // rect: the map texels to visit (left, top, right, bottom); blocker: where blockers keep
    // grass away (0) in the map's mask.
    void Generate(const Vec3& eye, const Mat4& viewProjection, const Mat4& mapToWorld, const int32_t rect[4],
                  gpu::TextureView* blocker);

    GrassGenParms parms = {};
    // The variant pair of the Parallels adapter, which counts in the count buffers.
    gpu::Shader* parallelsVertexProgram = nullptr;
    gpu::Shader* parallelsPixelProgram = nullptr;

private:
    gpu::RasterizerState* m_scissor = nullptr;
};
