/*
 * Draws a built wall model and its line for the current view, and prepares the ribbon that edges
 * the model in plan. AddWallOutline collects point runs piece by piece, MakeWallOutline turns them
 * into one ribbon, and DrawWallModel lays a ribbon over the plan meshes. Without a current render
 * context the drawing functions do nothing.
 */
#include "hardscape/walls/WallModelView.h"

#include "objects/Object.h"
#include "objects/ViewMaterial.h"
#include "plan/dimensions/WideLine.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/RenderContext.h"
#include "render/ViewMaterialDraw.h"
#include "shape/Shape.h"
#include "shape/ShapeViewState.h"

#include <vector>

void DrawWallModel(Object& owner, Model* model, const ViewMaterial& look, float top,
                   WideLine* outline)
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
        // The depth is measured down from the eye, so one less lies nearer the camera: eye at 500
        // and top at 36 give 464 for the meshes and 463 for the ribbon.
        if (outline)
            outline->Draw(look.PlanLineStyle, context->eye.y - top - 1.0f);
    }
}

void DrawWallLine(Object& owner, Shape& line, const ViewMaterial& look)
{
    const RenderContext* context = RenderContext::Current();
    if (context && owner.IsMarkedInPlan(int(context->purpose)))
        line.DrawPlan(owner.IsSelected() && ShapeViewState::Current().editPoints, owner.IsSelected(),
                      owner.HasState(Object::StateHighlighted) ? 1 : 0, 0xFFFFFFFFu, &look);
}

Rect2 WallModelViewRect(Model* model)
{
    const RenderContext* context = ShapeViewState::Current().view;
    if (!context || !model)
        return kEmptyRect2;
    return model->GetViewRect(*context, uint32_t(context->id), int(context->purpose));
}

std::unique_ptr<WideLine> MakeWallOutline(const ViewMaterial& look, const std::vector<std::vector<Vec3>>& outlines)
{
    if (!look.CustomView || look.PlanLineStyle.type == 0 || outlines.empty())
        return nullptr;
    return std::make_unique<WideLine>(look.PlanLineStyle, outlines, true, 9999999.0f, 1.0f, false, false);
}

void AddWallOutline(const std::vector<Vec3>& face, const std::vector<Vec3>& back, bool closed,
                    std::vector<std::vector<Vec3>>& outlines)
{
    // A rejected piece leaves outlines untouched; if none is added, MakeWallOutline returns null.
    if (face.size() < 2 || back.size() != face.size())
        return;
    if (closed) {
        outlines.push_back(face);
        outlines.push_back(back);
        return;
    }
    // The back is appended reversed so the run returns along it: face A B C and back a b c give A
    // B C c b a. In forward order the join would cut across the piece.
    std::vector<Vec3> around = face;
    around.insert(around.end(), back.rbegin(), back.rend());
    outlines.push_back(std::move(around));
}
