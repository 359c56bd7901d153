#pragma once

// The parent of everything the plan view shows. Children stamp their items and hand them over;
// the parent files them into six lists by sort key (background, underlay, sorted, plant
// symbols, top, overlay) and draws the lists in that order, switching child, blend, depth and
// rasterizer states only where they change from one item to the next.
#include "render/shaders/ShaderItemList.h"
#include "render/shaders/SlotShader.h"

namespace gpu {
class BlendState;
class DepthStencilState;
} // namespace gpu

class PlanShader final : public SlotShader<Shader>
{
public:
    static constexpr int kListCount = 6;
    static constexpr float kBackgroundKey = 9999999.0f;
    static constexpr float kUnderlayKey = 9999998.0f;
    static constexpr float kTopKey = -9999999.0f;
    static constexpr float kOverlayKey = -10000000.0f;
    // The child index of the plant symbols, whose items keep a list of their own.
    static constexpr int kPlantSymbolChild = 21;
    // The child index of the grid, whose item is drawn before every other one.
    static constexpr int kGridChild = 0;

    explicit PlanShader(const ShaderSlot& row);
    ~PlanShader() override;

    void Load() override;
    void QueueItem(ShaderItem* item) override;
    void Draw() override;
    void Flush() override;

    // The list an item with this key and child goes to.
    static int ListFor(float sortKey, int childIndex);

    // The blend state of a blend choice (0 to 6); none binds the default.
    gpu::BlendState* BlendSlot(int choice) const { return choice >= 0 && choice < 7 ? m_blend[choice] : nullptr; }

    ShaderItemList lists[kListCount];

private:
    gpu::DepthStencilState* m_depth[3] = {};
    gpu::BlendState* m_blend[7] = {};
};
