#pragma once

// The design grid of the plan: one quad over the terrain, drawn first of everything in the
// plan's background list, its lines made by the program from the grid spacing.
#include "render/shaders/PlanChildShader.h"
#include "render/shaders/ShaderItem.h"
#include "render/shaders/SlotShader.h"

class PlanGridItem final : public ShaderItem
{
public:
    void Reset() override {}
};

class PlanGridShader final : public SlotShader<PlanChildShader>
{
public:
    static constexpr int kSlot = 82;

    using SlotShader::SlotShader;

    int GetInputLayout(gpu::InputElement* elements) const override;
    ShaderItem* CreateItem() override { return new PlanGridItem(); }
    void Begin() override;
    void DrawItem(ShaderItem* item) override;

    // Queues the grid of the current render into the background list.
    void AddGrid();
    // The same through the device's table; nothing without a device.
    static void QueueGrid();

private:
    bool m_ready = false;
};
