#pragma once

// Plant symbols of the plan. Every symbol also writes its plant-mass group into a scratch
// target, so that overlapping symbols of one group can merge into one mass.
#include "render/shaders/PlanChildShader.h"
#include "render/shaders/SlotShader.h"

struct Mat4;
class Texture;

class PlantSymbolShader final : public SlotShader<PlanChildShader>
{
public:
    using SlotShader::SlotShader;

    int GetInputLayout(gpu::InputElement* elements) const override;
    ShaderItem* CreateItem() override;
    void Load() override;
    void Begin() override;
    void DrawItem(ShaderItem* item) override;

    // colour is red, green, blue, alpha in display values.
    void AddSymbol(const float userValue[4], Texture* texture, const float colour[4], const Mat4& placement,
                   float height, float sortKey);

    // Gives the items from first to the end of their list their plant-mass groups by the
    // preference's rule: 0 each its own, 1 all one, 2 runs of heights within 48 in of the run's
    // first, 3 by symbol picture. A rule outside 0 to 3 is taken as 3.
    static void AssignGroups(ShaderItem* first, int rule);

private:
    Texture* m_blendTexture = nullptr;
};
