#pragma once

// Texts of the plan: a run of consecutive texts is painted into the text layer inside the
// rectangle the run covers, and laid over the plan where the parent's order reaches its last.
#include "render/shaders/PlanChildShader.h"
#include "render/shaders/SlotShader.h"

#include <cstdint>
#include <memory>

class TextLayer;

class PlanTextShader final : public SlotShader<PlanChildShader>
{
public:
    explicit PlanTextShader(const ShaderSlot& row);
    ~PlanTextShader() override;

    int GetInputLayout(gpu::InputElement* elements) const override;
    ShaderItem* CreateItem() override;
    void Begin() override;
    bool UsesScissor() const override { return true; }
    void DrawItem(ShaderItem* item) override;

    // The open run's rectangle (left, top, right, bottom), empty when none is open.
    const int32_t* RunRect() const { return m_runRect; }

private:
    void ForgetRun();

    std::unique_ptr<TextLayer> m_layer;
    const ShaderItem* m_runLast = nullptr;
    int32_t m_runRect[4] = {};
};
