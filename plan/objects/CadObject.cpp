/*
 * Keeps the render priority of plan objects within their own class when it is loaded, and decides
 * when and how selection marks appear. DrawSelectionMarks asks ShowsSelectionMarks first, then
 * draws control points or an outline.
 */
#include "plan/objects/CadObject.h"

#include "document/ObjectList.h"
#include "document/PersistStream.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "plan/dimensions/LineDrawing.h"
#include "render/RenderContext.h"
#include "shape/Shape.h"
#include "shape/ShapeViewState.h"

void CadObject::Load(PersistStream& stream)
{
    Object::Load(stream);
    uint32_t priority = m_renderPriority;
    // The low 24 bits of the value survive the masking below: 0x05000007 becomes 0x13000007.
    stream.ReadUnsigned(L"RenderPriority", priority);
    // A design written elsewhere may carry another class byte: plan objects keep their own.
    m_renderPriority = (priority & 0x00FFFFFFu) | kRenderClass;
}

void CadObject::Save(PersistStream& stream)
{
    Object::Save(stream);
    stream.WriteUnsigned(L"RenderPriority", m_renderPriority);
}

bool CadObject::ShowsSelectionMarks() const
{
    const RenderContext* context = RenderContext::Current();
    // Outside a render there is no context, so the answer is no.
    if (!context || context->purpose != 1 || context->viewKind != 0)
        return false;
    if (HasHost())
        return false;
    if (IsEditing() && !ShapeViewState::Current().editPoints)
        return false;
    return IsSelected() || HasState(StateHighlighted);
}

void CadObject::DrawSelectionMarks(const Shape& shape) const
{
    if (!ShowsSelectionMarks())
        return;
    if (ShapeViewState::Current().editPoints)
        shape.DrawControlPoints();
    else
        DrawRectOutline(GetViewRect(), HasState(StateHighlighted));
}

void CadObject::AssignRenderPriority()
{
    // Without an open design the present priority stays.
    if (const Scene* scene = TheDesignHost().OpenDesign())
        m_renderPriority = scene->GetObjectList().NextRenderPriority(kRenderClass);
}
