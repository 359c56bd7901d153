#pragma once

// One plan shape as the whole render: the preview of a shape file draws a temporary shape this
// way, seen in the plan.
#include "plan/objects/CadShape.h"
#include "render/RenderItems.h"

class CadShapeItems final : public RenderItems
{
public:
    // The shape is not owned; it must outlive the render.
    explicit CadShapeItems(CadShape* shape) : shape(shape) {}

    void Draw() override
    {
        if (shape)
            shape->Draw();
    }
    // A plan drawing casts nothing.
    void DrawShadow() override {}
    Box3 GetBounds() override { return shape ? shape->GetBounds3D() : kEmptyBox3; }

    CadShape* shape = nullptr;
};
