#pragma once

// A plan child that draws nothing: its item clears the depth buffer and the linear depth, so
// that plan content queued after it is tested against a fresh depth.
#include "render/shaders/PlanChildShader.h"
#include "render/shaders/ShaderItem.h"
#include "render/shaders/SlotShader.h"

class PlanClearDepthItem final : public ShaderItem
{
public:
    void Reset() override {}
};

class PlanClearDepthShader final : public SlotShader<PlanChildShader>
{
public:
    using SlotShader::SlotShader;

    ShaderItem* CreateItem() override { return new PlanClearDepthItem(); }
    void Begin() override {}
    void DrawItem(ShaderItem* item) override;

    // Queues one clear; the photo objects call it from their plan drawing.
    static void AddClear();
};
