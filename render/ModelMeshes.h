#pragma once

// World-placed copies of every mesh of a model (hidden parts included), holding the model
// loaded while they live.
#include "core/OwnedPtrList.h"
#include "core/ResourceRef.h"
#include "render/ModelMesh.h"

class Model;

class ModelMeshes : public OwnedPtrList<ModelMesh>
{
public:
    ModelMeshes() : OwnedPtrList<ModelMesh>(true) {}
    // Appends, part by part, the model's meshes under each part's world matrix.
    void AddModel(Model& model, bool cpuOnly = false);

    ResourceRef model;
};
