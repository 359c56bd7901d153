#pragma once

// A user-made 3D model held as an editable triangle mesh. Its geometry lives in a private model
// that travels inside the design as a blob. Once the editable triangles exist they are the
// master copy: every rebuild regenerates the model's meshes from them, one mesh per material.
#include "core/Mat4.h"
#include "core/ResourceRef.h"
#include "core/Vec3.h"
#include "objects/ControlClass.h"
#include "objects/Object.h"
#include "shape/ShapeEditRecords.h"
#include "shape/ShapeSubObjectInfo.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Model;
class PropList;
class Texture;
struct ModelMesh;

// One editable triangle.
struct CustomModelTri
{
    enum Flags : uint32_t {
        BothSides = 0x1,
        CustomMapping = 0x2,
        RoughCut = 0x8,
        RoughFace = 0x10,
        Selected = 0x20,
        DefaultRender = 0x40,
    };
    // The flags that never split a material group.
    static constexpr uint32_t kKeyFlagMask = ~uint32_t(BothSides | CustomMapping | Selected);

    int corners[3] = {0, 0, 0};
    float cornerUV[3][2] = {{0, 0}, {0, 0}, {0, 0}};
    Vec3 cornerNormal[3] = {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}};
    Vec3 planeNormal{0, 1, 0};
    float planeD = 0;
    uint32_t flags = 0;
    float mapAngle = 0;
    float mapWidth = 36;
    float mapHeight = 36;
    float mapOffsetX = 0;
    float mapOffsetY = 0;
    float mapFlipH = 0;
    float mapFlipV = 0;
    ResourceRef texture;
    float metallic = 0;
    float smoothness = 40;
    float glow = 0;
    float transparency = 0;
    float materialExtra = 0;
    int shaderSlot = 8;
    int nextInVertexList[3] = {-1, -1, -1};
    int mark = -1;

    Texture* GetTexture() const;
    std::wstring TextureName() const;
};

// What a sub-object record carries for a custom model: a point's id and world position, or a
// triangle's id alone.
class CustomModelPointSubObjectInfo : public ShapeSubObjectInfo
{
};
class CustomModelTriSubObjectInfo : public ShapeSubObjectInfo
{
};

struct CustomModelVertex
{
    Vec3 position{0, 0, 0};
    uint8_t selected = 0;
};

// The textures of a list of names as undo blocks store them: UTF-16 characters from the offset,
// names parted by "\n", ended by a zero; each loaded as the program loads textures (none for an
// empty name). The offset moves past the list.
std::vector<Texture*> ReadTextureList(const std::vector<uint8_t>& block, size_t& offset);

struct Material;
class Mesh;

// The undo record of the whole editable mesh: a packed little-endian byte block (points,
// triangles, texture names).
using CustomModelSnapshot = std::vector<uint8_t>;

class CustomModel : public Object
{
    SODWICK_CONTROL_CLASS(CustomModel, Object)
public:
    static constexpr uint32_t kAddedState = 0x884000;
    static constexpr uint32_t kRemovedState = 0x20000;
    static constexpr int kTypeNameId = 7083; // "Custom Model"
    static constexpr float kMaxElevation = 3600.0f;
    static constexpr float kMinScale = 0.1f, kMaxScale = 500.0f;
    static constexpr const wchar_t* kDefaultModel = L"data\\default\\default.bfm";
    static constexpr const wchar_t* kDefaultWhite = L"data\\default\\default_white.dds";

    explicit CustomModel(const ObjectHandle& handle);
    CustomModel() : CustomModel(kNoHandle) {}
    ~CustomModel() override;

    static void RegisterDefaults();
    static void InitDefaultProps() { RegisterDefaults(); }
    static PropList& DefaultProps();

    // ---- Filling and placing ----
    // Takes the meshes over as the model's one root part, replacing what the model held.
    void SetMeshes(std::vector<ModelMesh*> meshes);
    // The root part's meshes (model space).
    std::vector<ModelMesh*> GetMeshes() const;
    // First placement after the model was filled.
    void Place(const Vec3& position, float elevation);
    float GetElevation() const { return elevation; }
    void UpdateTransform();

    // ---- The editable mesh ----
    void BuildTris();
    void FreeTris();
    bool HasTris() const { return m_hasTris; }
    const std::vector<int>& GetActiveTris();
    const std::vector<int>& GetSelectedTris();
    const std::vector<int>& GetSelectedVertices();
    // Regenerates the model's meshes from the triangles; workers: how many groups build at
    // once at most (8 as the program builds).
    void RebuildMeshes(int workers = 8);
    // The steps of that regeneration: the order that puts equal material keys side by side;
    // the runs of the sorted triangles that share one material (start, count); one run's
    // welded mesh, which touches nothing but the mesh (the runs build on worker threads); and
    // the render material of a run's first triangle.
    struct MaterialGroup
    {
        int start;
        int count;
    };
    static bool CompareMaterialKey(const CustomModelTri& a, const CustomModelTri& b);
    static std::vector<MaterialGroup> GroupTrisByMaterial(const std::vector<const CustomModelTri*>& order);
    static void FillGroupMesh(const std::vector<const CustomModelTri*>& order, const MaterialGroup& group,
                              const std::vector<CustomModelVertex>& points, Mesh& mesh);
    static Material MakeRenderMaterial(const CustomModelTri& tri);
    // Whether the design's point editing is on.
    bool EditPointsOn() const;

    // ---- Persistence ----
    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;

    // ---- Properties ----
    virtual void ListProperties(PropList& list);
    void GetProps(PropList& props) const override { const_cast<CustomModel*>(this)->ListProperties(props); }
    void SetProperty(int id, const std::wstring& text) override { SetProperty(id, text, nullptr); }
    void GetProperty(int id, std::wstring& text) const override { GetProperty(id, text, nullptr); }
    void SetProperty(int id, const std::wstring& text, const PropUndoData* values) override;
    void GetProperty(int id, std::wstring& text, PropUndoData* values) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    // The box mapping of "Set mapping" applied to the listed triangles.
    void ApplyBoxMapping(const std::vector<int>& list);
    // The common world height of the selected points (9999999: none common, -9999999: none).
    float PointsElevation();

    // ---- Rebuild and drawing ----
    void Rebuild() override;
    void Draw() override;
    void DrawShadow() override;
    void DrawGrassBlocker() override;
    void DrawPlanShadow(PlanShadows& shadows) override;
    Rect2 GetViewRect() const override;
    void IntersectRay(PickQuery& query) override;

    // ---- Names, bounds and transforms ----
    std::wstring GetDescription(int& nameId) const override;
    int MapToolText(int textId) const override;
    int GetChangeReach() const override { return 3; }
    std::wstring GetMainTextureName();
    Box3 GetBounds3D() const override;
    Mat4 GetTransform() const override;
    Vec3 GetPosition() const override;
    Vec3 GetAnchor() const { return {pos.x, elevation, pos.z}; }
    Vec3 GetMovePivot() const override { return GetAnchor(); }
    Vec3 GetScale() const override { return scale; }
    float GetHeading() const { return angles.y * 0.017453292f; }
    float GetRotation() const override { return GetHeading(); }
    void Translate(const Mat4& saved, const Vec3& origin, const Vec3& offset, bool verticalOnly = false,
                   bool snap = false) override;
    void Rotate(const Mat4& saved, const Vec3& pivot, const Vec3& start, float startHeading, float rotation) override;
    void Scale(const Mat4& saved, const Vec3& pivot, const Vec3& start, const Vec3& startFactors,
               const Vec3& delta) override;
    void SetElevation(float value) override;
    bool CanChangeElevation() const override { return true; }
    void SetAnimTransform(const Mat4& local, const Mat4& parent) override;
    void TransformShape(const Mat4& matrix) override;
    bool CanRoundCorners() const override { return false; }
    bool CanBevelCorners() const override { return false; }
    bool CanOffset() const { return false; }
    bool CanOffsetShape() const override { return CanOffset(); }
    void GetModels(std::vector<::Model*>& models) const override;
    // The model wizards and "Convert to Custom Model" count a custom model as one model.
    unsigned CountsAsModel() const { return 1; }
    unsigned GetItemCount() const override { return CountsAsModel(); }
    ::Model* GetModel() const;

    // ---- Sub-object editing ----
    // Points in edit modes 0 and 1, triangles (index | 0x40000000) in mode 2. The generic
    // slots of the point tools answer through the operations under the custom model's names.
    bool HasEditableShape() const override { return m_hasTris; }
    bool CanSelectSubObjects() const override { return true; }
    bool CanMoveSubObjectsY() const { return editMode == 1; }
    bool CanDragPointHeights() const override { return CanMoveSubObjectsY(); }
    using Object::SelectSubObject;
    void ToggleSubObjectSelected(int id, bool on) override;
    void ClearSubObjectSelection() override;
    std::unique_ptr<ShapeSubObjectInfo> MakeSubObjectInfo(int id) const;
    std::unique_ptr<ShapeSubObjectInfo> NewSubObjectInfo(int id) const override { return MakeSubObjectInfo(id); }
    bool SetSubObjectInfo(const ShapeSubObjectInfo& record) override;
    void MoveSubObject(const Mat4& matrix, const ShapeSubObjectInfo& original, ShapeSubObjectInfo& out,
                       bool rotateHandles) override;
    Vec3 GetSubObjectPosition(int id) const override;
    bool IsSubObjectSelected(int id) const override;
    void ListSubObjects(std::vector<int>& ids) const override;
    int CountSubObjects() const;
    int CountShapePoints() const override { return CountSubObjects(); }
    int MinSubObjects() const { return editMode == 2 ? 1 : 3; }
    int GetMinPoints() const override { return MinSubObjects(); }
    bool CanDeleteSubObjects(const std::vector<int>& ids) const;
    bool CanDeletePoints(const std::vector<int>& ids) const override { return CanDeleteSubObjects(ids); }
    int InsertShapePoint(const Vec3& position, int edgeId, PointInsertRecord& record) override;
    void RemoveInsertedPoint(const CustomModelSnapshot& snapshot);
    void UndoInsertShapePoint(const PointInsertRecord& record) override { RemoveInsertedPoint(record.snapshot); }
    void DeleteSubObjects(const std::vector<int>& ids, std::vector<PointDeleteRecord>& records);
    void DeleteShapePoints(const std::vector<int>& ids, std::vector<PointDeleteRecord>& records) override
    {
        DeleteSubObjects(ids, records);
    }
    void RestoreDeletedSubObjects(const std::vector<PointDeleteRecord>& records);
    void ReinsertShapePoints(const std::vector<PointDeleteRecord>& records) override
    {
        RestoreDeletedSubObjects(records);
    }
    void PickSubObject(PickQuery& query);
    void PickPoint(PickQuery& query) override { PickSubObject(query); }
    void PickOutline(PickQuery& query) override;
    // A custom model has no outline whose edges could be picked.
    void PickShapeEdge(PickQuery& /*query*/) {}
    void PickEdge(PickQuery& query) override { PickShapeEdge(query); }
    Rect2 GetSubObjectScreenRect(const RenderContext& view, int id) const override;
    // The listed sub-objects under the cursor that are not selected yet.
    void DrawHover(const std::vector<int>& ids);
    void DrawSubObjectMarkers(const std::vector<int>& ids) override { DrawHover(ids); }
    // The world corners of the listed triangles, kept as the selection overlay.
    void BuildSelectionOverlay(const std::vector<int>& selected);

    // Kernels the editing uses, public for the panel and the commands.
    CustomModelSnapshot WriteSnapshot() const;
    bool ReadSnapshot(const CustomModelSnapshot& block);
    void Mirror(bool x, bool y, bool z);
    void SelectConnected();
    void SelectSameMaterial();
    float GetTriangleArea(int tri) const;
    Vec3 WorldPoint(int vertex) const;
    // Inserts a point on edge k of the triangle at the model-space parameter (0..1); its index.
    int InsertPointOnEdge(int tri, int edge, const Vec3& worldPoint);
    void DeleteSubObjectIds(const std::vector<int>& ids);
    // The triangle region a click picks (the seed first): flat neighbours sharing an edge.
    std::vector<int> FlatRegion(int seed, bool sameSelection) const;
    // Model-space ray pick of the triangles: the nearest hit's index, -1 for none.
    int PickTriangle(const Vec3& start, const Vec3& end, Vec3& worldHit, float& distance) const;

    // ---- Members ----
    ResourceRef model;
    Mat4 inverseXform = kIdentityMatrix;
    Vec3 pos{0, 0, 0};
    Vec3 rotOrigin{0, 0, 0};
    float elevation = 0;
    float groundElevation = 0;
    Vec3 angles{0, 0, 0};
    Vec3 scale{100, 100, 100};
    int editMode = 0;
    bool scaleEvenly = true;
    uint32_t mirror = 0;
    std::vector<std::unique_ptr<CustomModelTri>> tris;
    std::vector<CustomModelVertex> vertices;
    std::vector<int> vertexTriHeads;
    // World corners of the selected triangles, three per triangle; made on demand and dropped
    // with the selected triangles' list and when the model matrix changes.
    std::vector<Vec3> selectionOverlay;

    // Mesh builds of the last regeneration: how many groups and the batch sizes (tests and
    // benchmarks read them).
    std::vector<int> lastBatches;

private:
    void Changed() { MarkChanged(1); }
    void DropCaches();
    void DropSelectedTris()
    {
        m_selectedTrisValid = false;
        m_overlayValid = false;
    }
    void RemoveUnusedVertices(const std::vector<uint8_t>* alsoRemove);
    void ReplaceModelWithDefault();
    bool EnsureTris();

    void DrawOverlay();
    bool WantsOverlay() const;

    // The model when the program has no model manager to hold it (tools run without one): the
    // object's own, released after the reference.
    std::unique_ptr<::Model> m_unmanaged;
    bool m_hasTris = false;
    bool m_inRebuild = false;
    // The ground height under the position when the matrix was last made.
    float m_ground = 0;
    std::vector<int> allTriIndices;
    bool m_allTrisValid = false;
    std::vector<int> selectedTris;
    bool m_selectedTrisValid = false;
    std::vector<int> selectedVertices;
    bool m_selectedVerticesValid = false;
    std::vector<int> m_activeTris;
    bool m_overlayValid = false;
    mutable std::vector<Vec3> screenPosCache;
    mutable uint32_t m_screenPosSerial = 0;
    mutable bool m_screenPosValid = false;
};
