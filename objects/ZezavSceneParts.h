#pragma once

// What the objects of a design hand the photo scene export: the models to merge, the outlines
// that cut the ground volume under the merged model (pools and ponds), and loose meshes. The
// exporter owns the outlines of ownedOutlines and the meshes of extraMeshes.
#include <memory>
#include <vector>

class Model;
class OutlineBsp;
struct ModelMesh;

struct ZezavSceneParts
{
    std::vector<Model*> models;
    std::vector<const OutlineBsp*> clipOutlines;
    std::vector<std::shared_ptr<const OutlineBsp>> ownedOutlines;
    std::vector<ModelMesh*> extraMeshes;
};
