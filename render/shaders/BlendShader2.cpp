/*
 * Draws one blended quad per cube face, with the weight uploaded once for all levels and the
 * viewport set anew for each level.
 */
#include "render/shaders/BlendShader2.h"

#include "render/ScopedRenderContext.h"

void BlendShader2::BlendCubes(gpu::TextureView* const* targets, gpu::TextureView* const* first,
                              gpu::TextureView* const* second, float weight, const int32_t size[2],
                              int levels)
{
    CheckReload();
    parms.weight[0] = weight;
    UploadConstants(parms.weight, sizeof parms.weight);
    int32_t levelSize[2] = {size[0], size[1]};
    // Runs on across levels, so level 2, face 3 is view 2 x 6 + 3 = 15.
    int view = 0;
    for (int level = 0; level < levels; ++level) {
        ScopedRenderContext scope(nullptr);
        ScopedRenderContext::AtSize(levelSize, scope);
        Bind(false, 5);
        for (int face = 0; face < 6; ++face, ++view) {
            gpu::TextureView* sources[2] = {first[view], second[view]};
            DrawBound(targets[view], sources, 2, false);
        }
        // Halving stops at 1: 4 x 1 goes to 2 x 1, then 1 x 1.
        levelSize[0] = levelSize[0] > 1 ? levelSize[0] / 2 : 1;
        levelSize[1] = levelSize[1] > 1 ? levelSize[1] / 2 : 1;
    }
    UnbindTargets();
}
