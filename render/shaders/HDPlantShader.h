#pragma once

// High-detail plants into the G-buffer: mesh items whose vertices sway in the wind by 32 small
// rotations computed once a frame, and that fade by dithering. Four programs (with and without
// wind, with and without dithering); each item draws with the one it needs.
#include "core/Mat4.h"
#include "render/shaders/MeshParms.h"
#include "render/shaders/SlotShader.h"

#include <cstdint>

class HDPlantItem;

class HDPlantShader final : public SlotShader<Shader>
{
public:
    static constexpr int kWindMatrices = 32, kVariants = 4;

    explicit HDPlantShader(const ShaderSlot& row);
    ~HDPlantShader() override;

    void Load() override;
    int GetInputLayout(gpu::InputElement* elements) const override;
    ShaderItem* CreateItem() override;
    void Flush() override;
    void Draw() override;

    // Once a frame for the renders that sway plants (perspective and depth renders for the view,
    // pictures and reflections, outside screenshots): eases the strength toward the design's
    // wind and turns the 32 matrices; any other render gets the identities and the next
    // qualifying one recomputes. Uploads and binds the wind block at vertex slot 2.
    void UpdateWind();
    // The strength the design's "WindAmt" asks for: 1 calm, 2 to 4 stronger; 0 and any value
    // outside 0 to 4 count as 2.
    static float TargetStrength(int windAmount);

    gpu::Shader* variantVertex[kVariants] = {};
    gpu::Shader* variantPixel[kVariants] = {};
    MeshParms current;
    gpu::Buffer* windBlock = nullptr;
    int64_t windStamp = -1;
    float strength = 0;
    float phase = 0;
    float phases[kWindMatrices] = {};
    Mat4 windMatrices[kWindMatrices];
    // How often the matrices were computed (tests and statistics).
    uint32_t windComputations = 0;
    uint32_t drawCalls = 0;
};

// What the plant shader and its depth twin share: their four program variants and the draw of
// one item with the programs of its variant.
void LoadHDPlantVariants(Shader& shader, gpu::Shader* vertex[4], gpu::Shader* pixel[4]);
int HDPlantInputLayout(gpu::InputElement* elements);
// The queue of the shader with the variants' programs; depth: the depth renders' rasterizer and
// only the colour picture. Returns the draws made.
uint32_t DrawHDPlantItems(Shader& shader, MeshParms& current, gpu::Shader* const vertex[4],
                          gpu::Shader* const pixel[4], bool depth);
// False when the item has nothing to draw.
bool DrawHDPlantItem(Shader& shader, MeshParms& current, const HDPlantItem& item, uint32_t textureCount);
