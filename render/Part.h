#pragma once

// One node of a model's part tree: a name (whose prefix may give it a role), local and world
// matrices, its meshes, its children and, for skinned meshes, its bones.
#include "core/Mat4.h"
#include "core/OwnedPtrList.h"
#include "render/ModelMesh.h"
#include "render/PartSkin.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class DataStream;
class Model;
class Object;
class PersistStream;
class PlanShadows;
struct Box3;
struct PickQuery;
struct Rect2;
struct RenderContext;
struct MaterialAreaTable;

class Part;
void DeletePart(Part* part);

template <>
struct OwnedPtrDeleter<Part>
{
    static void Delete(Part* part) { DeletePart(part); }
};

struct PartPlacement
{
    Part* part;
    Mat4 matrix;
};

struct MeshPlacement
{
    Part* part;
    ModelMesh* mesh;
    Mat4 world;
};

class Part
{
public:
    enum Flags : uint32_t {
        Visible = 0x1,
        NotPickable = 0x2,
        SkipSomePicks = 0x8,
        CastsShadow = 0x10,
        CountedShadow = 0x20,
        Level0 = 0x40,
        Level1 = 0x80,
        Level2 = 0x100,
        LevelMask = 0x1C0,
        Placeholder = 0x200,
    };

    Part(const std::wstring& name, Model* owner);
    ~Part();
    Part(const Part&) = delete;
    Part& operator=(const Part&) = delete;

    std::wstring name;
    Mat4 local = kIdentityMatrix;
    Mat4 world = kIdentityMatrix;
    std::unique_ptr<Mat4> inverseBind;
    OwnedPtrList<Part> children{true};
    OwnedPtrList<ModelMesh> meshes{true};
    uint32_t flags = Visible | CastsShadow;
    Model* owner = nullptr;
    std::unique_ptr<PartSkin> skin;
    float sortDepth = 9999998.0f;

    bool IsVisible() const { return (flags & Visible) != 0; }
    // 0, 1 or 2; -1 without a level flag.
    int DetailLevel() const;

    void AddChild(Part* child);
    void AddMeshes(const std::vector<ModelMesh*>& list);
    void UpdateWorld(const Mat4& parentWorld);
    void UpdateBones();
    void ResolveBones();
    void HideBoneNodes();
    // Copies of the source tree whose meshes share the source's geometry.
    void CopyFrom(const Part& source);
    // Copies of the source tree with CPU-only copies of its meshes.
    void CopyContentFrom(const Part& source);

    void AddToBounds(Box3& box) const;
    void AddToViewRect(Rect2& rect, const RenderContext& view) const;
    // Children before the part's own meshes; hidden subtrees are skipped.
    void Draw(Object* object) const;
    // Visible parts that cast shadows, with the automatic sort key.
    void DrawShadow(Object* object) const;
    void DrawGrassBlocker(bool flag) const;
    // The meshes of visible shadow-casting parts without a skin into the plan drop shadows; a
    // part flagged to shade separately counts as a caster of its own.
    void DrawPlanShadow(PlanShadows& shadows) const;
    // The areas of the visible meshes, under the local matrices from the given parent matrix.
    void AddToMaterialList(MaterialAreaTable& table, const Mat4& parentMatrix) const;
    void Pick(PickQuery& query, Object* object, int pickMode);

    int CountMeshes() const;
    int CountTriangles() const;
    int CountVertices() const;
    // filter 0: every part; 1: visible parts only; 2: hidden parts only when they carry a
    // detail level.
    void CollectMeshes(std::vector<ModelMesh*>& list, bool recursive, int filter) const;
    void CollectDescendants(std::vector<Part*>& list);
    void CollectMeshPlacements(std::vector<MeshPlacement>& list);
    Part* FindByName(const std::wstring& text);
    void FindByPrefix(const std::wstring& prefix, std::vector<PartPlacement>& list, const Mat4& matrix, bool all);
    Part* FindParentOf(const Part* part);
    int RemoveHiddenChildren();
    void KeepFinestLevel();
    void BakeTransforms(bool cpuOnly);
    // The first part whose owner is not the given model, or none.
    const Part* CheckOwner(const Model* model) const;

    // Optimisation of generated and old trees.
    bool IsMergeable() const;
    // Folds mergeable leaf children into the part (their meshes under their matrices), then
    // merges the meshes; false for a part that is not mergeable itself.
    bool CollapseChildren();
    // One mesh for each material the part's meshes share, in the order of their first mesh.
    void MergeMeshesByMaterial();
    void RebuildMeshes();

    // One part record with everything that follows it.
    bool Read(const Mat4& parentWorld, DataStream& stream, uint32_t version, uint32_t reserved,
              uint32_t parentFileFlags, PersistStream* document, bool deferGeometry);
    bool Write(const Mat4& parentWorld, DataStream& stream, PersistStream* document) const;

private:
    void SetOwnerDeep(Model* model);
    void MarkOwner();
};

// Name matching used by the tree: without regard to case.
bool PartNameEquals(const std::wstring& a, const std::wstring& b);
bool PartNameStartsWith(const std::wstring& name, const std::wstring& prefix);
