/*
 * The triangle count and the merge both start from the scene's current selection. The conversion
 * collects the selected objects' models, merges them into the new object's model, swaps the
 * objects in one command and then places the result. The merge has to come before the swap,
 * because it reads the models of the objects that are about to be replaced.
 */
#include "catalog/CustomModelConvert.h"

#include "catalog/CustomModel.h"
#include "document/CmdObjects.h"
#include "document/ReplaceObjectsCmd.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"

#include <memory>

long long CountSelectedModelTriangles(Scene& scene, std::vector<Model*>* out)
{
    std::vector<Object*> selected;
    scene.GetSelectedObjects(selected, false);
    long long count = 0;
    for (Object* object : selected) {
        std::vector<ModelMesh*> meshes;
        object->CollectMeshes(meshes);
        for (const ModelMesh* mesh : meshes)
            count += mesh->data ? mesh->data->IndexCount() / 3 : 0;
        if (!out)
            continue;
        std::vector<Model*> models;
        object->GetModels(models);
        // Models without a root part are left out, so a selection can yield an empty list.
        for (Model* m : models)
            if (m && m->Root())
                out->push_back(m);
    }
    return count;
}

bool ConvertSelectionToCustomModel(Scene& scene, CustomModel* object)
{
    std::vector<Model*> sources;
    CountSelectedModelTriangles(scene, &sources);
    Model* target = object ? object->GetModel() : nullptr;
    if (sources.empty() || !target)
        return false;
    Vec3 base{0, 0, 0};
    // A failed merge ends here, before a command is recorded, and the selected objects stay in the
    // scene.
    if (!target->MergeModels(sources, base, true))
        return false;
    // The merged tree is made the model's own, in model space about the base point.
    target->UpdateIfDirty(true);
    if (target->Root())
        target->Root()->name = L"CustomModel";
    std::vector<Object*> selected;
    scene.GetSelectedObjects(selected, false);
    auto replace = std::make_unique<ReplaceObjectsCmd>(&scene, selected, object, 1056);
    replace->replaced = ToHandles(selected);
    AppendDependents(replace->replaced, selected);
    TheDesignHost().DoCommand(std::move(replace));
    // The height is passed relative to the ground: a base at 30 over ground at 12 gives an
    // elevation of 18.
    object->Place(base, base.y - TheDesignHost().GroundHeight(base.x, base.z));
    return true;
}
