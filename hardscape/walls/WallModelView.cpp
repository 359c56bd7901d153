#include "hardscape/walls/WallModelView.h"

#include "objects/Object.h"
#include "objects/ViewMaterial.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/RenderContext.h"
#include "render/ViewMaterialDraw.h"
#include "shape/Shape.h"
#include "shape/ShapeViewState.h"

#include <vector>

void DrawWallModel(Object& owner, Model* model, const ViewMaterial& look, float top, Shape& line)
{
    const RenderContext* context = RenderContext::Current();
    if (!context)
        return;
    if (context->viewKind != 0) {
        if (model)
            model->Draw(&owner);
    } else if (model && model->Root()) {
        std::vector<ModelMesh*> meshes;
        model->Root()->CollectMeshes(meshes, false, 0);
        const Box3& bounds = model->GetBounds();
        for (ModelMesh* mesh : meshes)
            if (mesh)
                QueueViewMaterialDraw(&owner, mesh, look, bounds, context->eye.y - top, nullptr, nullptr);
    }
    if (owner.IsMarkedInPlan(int(context->purpose)))
        line.DrawPlan(owner.IsSelected() && ShapeViewState::Current().editPoints, owner.IsSelected(),
                      owner.HasState(Object::StateHighlighted) ? 1 : 0, 0xFFFFFFFFu, 0.0f);
}

Rect2 WallModelViewRect(Model* model)
{
    const RenderContext* context = ShapeViewState::Current().view;
    if (!context || !model)
        return kEmptyRect2;
    return model->GetViewRect(*context, uint32_t(context->id), int(context->purpose));
}
