/*
 * Builds the boolean of two scene objects and swaps it in for them through one command.
 * MeshBooleanObjects checks the operands, has CollectWorldMeshes copy their meshes into world
 * space, and hands both lists to the MeshBoolean kernel. A result with meshes is moved to a local
 * origin and becomes a new CustomModel; an empty one only deletes objects. The mesh lists hold raw
 * pointers that this code owns, so each exit has to free them with DeleteMeshes until SetMeshes
 * takes the final list.
 */
#include "shape/MeshBooleanObjects.h"

#include "catalog/Accessory.h"
#include "catalog/CustomModel.h"
#include "catalog/PartObj.h"
#include "core/Box3.h"
#include "core/Log.h"
#include "core/MathConst.h"
#include "core/PickQuery.h"
#include "core/WaitCursor.h"
#include "document/CmdObjects.h"
#include "document/DeleteObjectsCmd.h"
#include "document/ReplaceObjectsCmd.h"
#include "document/Scene.h"
#include "hardscape/buildings/GeomObj.h"
#include "hardscape/buildings/Loft.h"
#include "objects/DesignHost.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/Part.h"
#include "render/ModelMesh.h"
#include "shape/ShapeHost.h"
#include "shape/kernels/MeshBoolean.h"

#include <vector>

namespace {

// Moves a copy of the vertices and leaves the source mesh alone. The caller owns the new mesh, and
// mesh.data must be set.
ModelMesh* TranslatedMeshCopy(const ModelMesh& mesh, const Vec3& offset)
{
    std::vector<MeshVertex> vertices = mesh.data->vertices;
    for (MeshVertex& v : vertices)
        v.position += offset;
    return CreateModelMesh(mesh.material, mesh.data->indices, vertices, true);
}

// Emptying the list as well means no dangling pointers stay behind, and a second call does
// nothing.
void DeleteMeshes(std::vector<ModelMesh*>& meshes)
{
    for (ModelMesh* mesh : meshes)
        DeleteModelMesh(mesh);
    meshes.clear();
}

void AppendWorldCopies(const ModelMesh& mesh, const Mat4& world, std::vector<ModelMesh*>& out)
{
    if (!mesh.data)
        return;
    std::vector<MeshVertex> vertices;
    mesh.TransformVertices(world, vertices);
    // The indices are copied because a mirrored placement reorders them: triangle 0, 1, 2 becomes
    // 2, 1, 0 while the source mesh keeps its winding.
    std::vector<uint32_t> indices = mesh.data->indices;
    // A mirroring placement turns the faces inside out unless the winding turns too.
    if (Mat4IsMirrored(world))
        for (size_t i = 0; i + 2 < indices.size(); i += 3)
            std::swap(indices[i], indices[i + 2]);
    if (ModelMesh* copy = CreateModelMesh(mesh.material, indices, vertices, true))
        out.push_back(copy);
}

// World-space copies of the object's visible meshes; false unless it has exactly one model. A
// custom model placed since its last frame gets its matrix first, so that a turned or scaled one
// takes part where it stands; every other model carries its placement in its parts' matrices.
bool CollectWorldMeshes(Object* object, std::vector<ModelMesh*>& out)
{
    if (object->IsKindOf(ClassIds::CustomModel)) {
        auto* model = static_cast<CustomModel*>(object);
        if (model->GetChangeMask() != 0)
            model->UpdateTransform();
        const Mat4 world = model->GetTransform();
        for (const ModelMesh* mesh : model->GetMeshes())
            if (mesh)
                AppendWorldCopies(*mesh, world, out);
        return true;
    }
    std::vector<Model*> models;
    object->GetModels(models);
    if (models.size() != 1 || !models[0] || !models[0]->Root())
        return false;
    Part* root = models[0]->Root();
    // The matrices as the next frame would draw them.
    root->UpdateWorld(kIdentityMatrix);
    // The list starts with the root so that meshes hanging directly on it are taken too.
    std::vector<Part*> parts{root};
    root->CollectDescendants(parts);
    for (const Part* part : parts)
        if (part && part->IsVisible())
            for (const ModelMesh* mesh : part->meshes)
                if (mesh)
                    AppendWorldCopies(*mesh, part->world, out);
    return true;
}

// An empty list gives back kEmptyBox3, so the caller asks only when there are result meshes.
Box3 MeshListBounds(const std::vector<ModelMesh*>& meshes)
{
    Box3 box = kEmptyBox3;
    for (const ModelMesh* mesh : meshes)
        for (const MeshVertex& v : mesh->data->vertices)
            Box3Extend(box, v.position);
    return box;
}

} // namespace

// Part objects and custom models qualify in either place for every operation. Lofts and GeomObjs
// decide for themselves and are told whether they are the second operand. An accessory qualifies
// only as the first operand of a Clip.
bool CanBeSolidOperand(const Object* object, SolidBooleanOp op, bool isFirst)
{
    if (!object)
        return false;
    if (object->IsKindOf(ClassIds::PartObj) || object->IsKindOf(ClassIds::CustomModel))
        return true;
    if (object->IsKindOf(ClassIds::Loft))
        return static_cast<const Loft*>(object)->IsBooleanSolid(op, !isFirst);
    if (object->IsKindOf(ClassIds::GeomObj))
        return static_cast<const GeomObj*>(object)->IsBooleanSolid(op, !isFirst);
    return op == SolidBooleanOp::Clip && isFirst && object->IsKindOf(ClassIds::Accessory);
}

bool MeshBooleanObjects(Object* first, Object* second, SolidBooleanOp op, int commandId, bool keep)
{
    WaitCursor wait;
    if (!first || !second || !CanBeSolidOperand(second, op, false))
        return false;
    // For a Clip the first operand is not tested here; CollectWorldMeshes still refuses it unless
    // it is a custom model or has exactly one model with a root.
    if (op != SolidBooleanOp::Clip && !CanBeSolidOperand(first, op, true))
        return false;
    std::vector<ModelMesh*> firstMeshes, secondMeshes;
    if (!CollectWorldMeshes(first, firstMeshes) || !CollectWorldMeshes(second, secondMeshes)) {
        // The first list may already be filled when the second object is refused, so both are
        // freed.
        DeleteMeshes(firstMeshes);
        DeleteMeshes(secondMeshes);
        return false;
    }
    std::vector<ModelMesh*> result;
    {
        // The inner block ends the kernel's life before the operand meshes it was given are
        // deleted.
        MeshBoolean boolean;
        boolean.Combine(firstMeshes, secondMeshes, op, result);
    }
    DeleteMeshes(firstMeshes);
    DeleteMeshes(secondMeshes);

    // Ctrl keeps the tool (the second operand), and for an intersection both.
    std::vector<Object*> removal;
    // Without keep both objects go; with keep only the first goes, or neither for an intersection.
    if (!(keep && op == SolidBooleanOp::Intersect))
        removal.push_back(first);
    if (!keep)
        removal.push_back(second);

    std::unique_ptr<Cmd> command;
    if (!result.empty()) {
        auto* model = static_cast<CustomModel*>(TheShapeHost().CreateControl(ClassIds::CustomModel));
        if (!model) {
            // No command has run yet, so freeing the result leaves the design as it was.
            DeleteMeshes(result);
            return false;
        }
        // The model's origin is the centre of its base.
        const Box3 b = MeshListBounds(result);
        // A result spanning x 2 to 6, y 1 to 4 and z 0 to 2 has its base at (4, 1, 1). Subtracting
        // that from the vertices and placing the model there leaves the solid where it was
        // computed.
        const Vec3 base{(b.minX + b.maxX) * 0.5f, b.minY, (b.minZ + b.maxZ) * 0.5f};
        std::vector<ModelMesh*> local;
        for (ModelMesh* mesh : result)
            local.push_back(TranslatedMeshCopy(*mesh, -base));
        DeleteMeshes(result);
        model->SetMeshes(std::move(local));
        // The model stands on the terrain and what others build on.
        model->Place(base, base.y - TheDesignHost().GroundHeight(base.x, base.z));
        auto replace = std::make_unique<ReplaceObjectsCmd>(TheDesignHost().OpenDesign(),
                                                           std::vector<Object*>{first, second}, model, commandId);
        // The command is constructed with both operands, but this list must name just the objects
        // that go, followed by their dependents; otherwise a kept tool would be listed as
        // replaced.
        replace->replaced = ToHandles(removal);
        AppendDependents(replace->replaced, removal);
        command = std::move(replace);
    } else {
        auto remove = std::make_unique<DeleteObjectsCmd>(TheDesignHost().OpenDesign(), commandId, removal);
        remove->AddDependents();
        command = std::move(remove);
    }
    TheDesignHost().DoCommand(std::move(command));
    return true;
}
