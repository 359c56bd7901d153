/*
 * Forwards each render-list call to the one model; without a model it draws nothing and reports
 * the empty box.
 */
#include "render/ModelItems.h"

#include "render/Model.h"

ModelItems::ModelItems(Model* model) : model(model)
{
    ownShadowCasters = true;
    ownMirrors = true;
}

void ModelItems::Draw()
{
    if (model)
        model->Draw(nullptr);
}

void ModelItems::DrawShadow()
{
    if (model)
        model->DrawShadow(nullptr);
}

Box3 ModelItems::GetBounds()
{
    return model ? model->GetBounds() : kEmptyBox3;
}
