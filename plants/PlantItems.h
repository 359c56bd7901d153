#pragma once

// What the plan-symbol render draws instead of the design: one plant model, from straight
// above, with or without its shadow.
#include "render/RenderItems.h"

#include <cstdint>
#include <vector>

class Model;
class PlantInstance;

class PlantItems final : public RenderItems
{
public:
    explicit PlantItems(Model* model, bool castShadow = false) : m_model(model), m_castShadow(castShadow) {}
    void Draw() override;
    void DrawShadow() override;
    Box3 GetBounds() override;

private:
    Model* m_model;
    bool m_castShadow;
};

// The top-view render the symbol cache asks for: a private copy of the instance's model scaled
// so that its reach is 1024 units, seen orthographically from 1054 above into a side x side
// target, read back as RGBA8 (red in the lowest byte) over a black background. False without a
// device or a model. The target stays for the next symbol until ReleasePlantTopView.
bool RenderPlantTopView(const PlantInstance& instance, uint32_t side, std::vector<uint32_t>& pixels);
// Drops the target; before the device goes.
void ReleasePlantTopView();
