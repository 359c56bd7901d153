#pragma once

// The light profile preview's render: its stage model and the one light shaped by the profile,
// queued to the light shaders as a light fixture queues its emitters.
#include "render/RenderItems.h"

class Model;
struct LightEmitter;

class IesItems final : public RenderItems
{
public:
    // Neither is owned; both must outlive the render.
    IesItems(Model* stage, const LightEmitter* light) : stage(stage), light(light) {}

    void Draw() override;
    void DrawShadow() override;
    Box3 GetBounds() override;

    Model* stage = nullptr;
    const LightEmitter* light = nullptr;
};
