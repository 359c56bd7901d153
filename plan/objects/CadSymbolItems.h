#pragma once

#include "objects/Object.h"
#include "render/RenderItems.h"

// The thumbnail maker's list of one plan object: drawn and bounded by that object.
class CadSymbolItems final : public RenderItems
{
public:
    explicit CadSymbolItems(Object* object) : m_object(object) {}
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
