#pragma once

#include "core/OwnedPtrList.h"
#include "render/Material.h"
#include "core/MeshVertex.h"
#include <cstdint>
#include <vector>

struct Box3;
struct Mat4;
struct MeshData;
struct PickQuery;
struct Rect2;
struct RenderContext;
class DataStream;
class Model;
class Object;
class Part;
class PersistStream;

// One drawable, immutable mesh: geometry (shared between instances when sharesGeometry is set)
// and its render material.
struct ModelMesh
{
    bool sharesGeometry = false;
    MeshData* data = nullptr;
    Material material;

    // Fills the mesh with new geometry: copies of the arrays, tangents computed from the
    // material's texture rows unless given, CPU-only or wind data is present.
    static void SetGeometry(ModelMesh& mesh, const MeshVertex* vertices, const uint32_t* indices,
                            const uint32_t* tangents, int vertexCount, int indexCount,
                            const Material& material, const float* wind = nullptr,
                            const int32_t* hull = nullptr, int hullCount = 0,
                            bool cpuOnly = false);

    // A copy under the matrix (and, when given, the texture matrix applied to u, v); mirroring
    // matrices reverse the winding so that faces keep facing outward. Owned by the caller.
    ModelMesh* Transformed(const Mat4& matrix, const Mat4* textureMatrix, bool cpuOnly) const;
    // Every vertex through the matrix (projective for positions, inverse-transpose for normals).
    void TransformVertices(const Mat4& matrix, std::vector<MeshVertex>& out) const;
    // Widens the box by the mesh under the world matrix; skinned meshes of a part with bones
    // bound their hull points through the bone matrices.
    void AddToBounds(const Mat4& world, Box3& box, const Part* skinnedPart) const;
    // Widens a screen rectangle (pixels) by the mesh as the render context sees it.
    void AddToViewRect(const Mat4& world, Rect2& rect, const RenderContext& view, const Part* skinnedPart) const;
    // Ray pick against the triangles; records a nearer hit in the query.
    void Pick(const Mat4& world, PickQuery& query, Part* part, Object* owner) const;

    // Queues one draw into the current pass (see render/MeshQueue.h); nothing when the pass
    // does not draw the material's shader.
    void Draw(Object* owner, Model* model, Part* part, const Mat4& world, float sortKey) const;
    // Queues the mesh as a blocker of 3D grass; the flag reaches the shader as 1 or 0.
    void DrawGrassBlocker(const Mat4& world, bool flag) const;

    // The mesh record of a model file (newest version); the triangles of a mirrored part are
    // stored turned back, as the reader found them.
    bool Write(DataStream& stream, PersistStream* document, bool mirrored = false) const;
    // One mesh record into this empty mesh. The reserved word and the part's file flags are
    // handed down by the format and not used.
    bool Read(DataStream& stream, uint32_t version, uint32_t reserved, uint32_t partFlags, bool mirrored,
              PersistStream* document, bool deferGeometry);
};

// Frees the mesh and its geometry unless the geometry belongs to another mesh.
void DeleteModelMesh(ModelMesh* mesh);

// A new mesh of copies of the lists, or null when either is empty.
ModelMesh* CreateModelMesh(const Material& material, const std::vector<uint32_t>& indices,
                           const std::vector<MeshVertex>& vertices, bool cpuOnly);

// Appends, in source order, a copy of every source mesh under the matrix.
void AppendTransformedMeshes(OwnedPtrList<ModelMesh>& target, const OwnedPtrList<ModelMesh>& source,
                             const Mat4& matrix, bool cpuOnly);

// Lists of model meshes delete their meshes with what they own.
template <>
struct OwnedPtrDeleter<ModelMesh>
{
    static void Delete(ModelMesh* mesh) { DeleteModelMesh(mesh); }
};
