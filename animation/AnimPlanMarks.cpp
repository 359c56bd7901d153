#include "animation/AnimPlanMarks.h"

#include "objects/DesignHost.h"
#include "objects/Object.h"
#include "plan/dimensions/LineDrawing.h"
#include "render/Model.h"
#include "render/RenderContext.h"
#include "settings/Settings.h"
#include "shape/Shape.h"

Rect2 AnimModelViewRect(Model* model)
{
    const RenderContext* context = RenderContext::Current();
    if (!context || !model)
        return kEmptyRect2;
    return model->GetViewRect(*context, uint32_t(context->id), int(context->purpose));
}

void DrawAnimPlanMarks(const Object& object, const Rect2& screenRect, const Shape* path)
{
    const RenderContext* context = RenderContext::Current();
    if (!context || context->purpose != 1 || object.HasHost())
        return;
    // A path being edited keeps its line and points on screen; an object without one shows
    // nothing while a tool changes it.
    const bool editing = object.IsEditing();
    if (editing ? !path : !(object.HasState(Object::StateHighlighted) || object.IsSelected()))
        return;
    const bool highlighted = object.HasState(Object::StateHighlighted);
    if (!editing)
        DrawRectOutline(screenRect, highlighted);
    if (!path)
        return;
    path->poly.DrawPlanEdges(highlighted ? 1 : 0, 0xFFFFFFFFu, 0.0f);
    const bool editPoints = TheDesignHost().EditPointsMode();
    if (object.IsSelected() && editPoints)
        path->DrawControlPoints();
    // The path's segment lengths, as every outline shows them while its points are edited.
    if (context->viewKind == 0 && object.IsSelected() && DesignSettings().AutoDim &&
        (path->alwaysShowLengths || editPoints))
        path->DrawPlanOutline();
}
