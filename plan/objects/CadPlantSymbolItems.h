#pragma once

#include "objects/Object.h"
#include "render/RenderItems.h"

// One plan object as the whole of a render: its plan drawing and its bounds.
class CadPlantSymbolItems : public RenderItems
{
public:
    explicit CadPlantSymbolItems(Object* object) : m_object(object) {}
    void Draw() override
    {
        if (m_object)
            m_object->Draw();
    }
    void DrawShadow() override {}
    Box3 GetBounds() override { return m_object ? m_object->GetBounds3D() : kEmptyBox3; }

private:
    Object* m_object;
};
