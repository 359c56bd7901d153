#include "catalog/CustomModel.h"

#include "core/Box3.h"
#include "render/MeshData.h"
#include "render/ModelMesh.h"
#include "render/PlanShadows.h"

CustomModel::~CustomModel()
{
    for (ModelMesh* mesh : m_meshes)
        DeleteModelMesh(mesh);
}

void CustomModel::SetMeshes(std::vector<ModelMesh*> meshes)
{
    for (ModelMesh* mesh : m_meshes)
        DeleteModelMesh(mesh);
    m_meshes = std::move(meshes);
    MarkChanged(1);
}

void CustomModel::Place(const Vec3& position, float elevation)
{
    m_pos = position;
    m_elevation = elevation;
    MarkChanged(1);
}

Box3 CustomModel::GetBounds3D() const
{
    Box3 box = kEmptyBox3;
    for (const ModelMesh* mesh : m_meshes)
        if (mesh && mesh->data && !Box3IsEmpty(mesh->data->bounds)) {
            Box3Extend(box, Box3Min(mesh->data->bounds) + m_pos);
            Box3Extend(box, Box3Max(mesh->data->bounds) + m_pos);
        }
    return box;
}

void CustomModel::DrawPlanShadow(PlanShadows& shadows)
{
    Mat4 world = kIdentityMatrix;
    Mat4Translate(world, m_pos.x, m_pos.y, m_pos.z);
    for (const ModelMesh* mesh : m_meshes)
        if (mesh)
            shadows.AddMesh(world, *mesh);
}
