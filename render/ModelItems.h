#pragma once

// The render list of one model: previews hand it to Device::Render instead of the design. The
// model's own parts cast the shadows and hold the mirrors of such a render.
#include "render/RenderItems.h"

class Model;

class ModelItems final : public RenderItems
{
public:
    // The model is not owned; it must outlive the render.
    explicit ModelItems(Model* model);

    void Draw() override;
    void DrawShadow() override;
    Box3 GetBounds() override;

    Model* model = nullptr;
};
