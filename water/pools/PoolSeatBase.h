#pragma once

#include "core/Box3.h"
#include "core/ResourceRef.h"
#include "objects/ObjectHandle.h"
#include "objects/ObjectMaterial.h"
#include "objects/Object.h"
#include "objects/ViewMaterial.h"
#include "shape/Shape.h"

#include <memory>
#include <string>
#include <vector>

class MeshBoolean;
class Model;
class PersistStream;
class Pool;
class PropList;
class WideLine;
struct PickQuery;

// What pool seats and pool stairs share: a closed outline set into a host pool (or the ground),
// its body in the pool's finish or its own, a nosing band and a tile band. The two differ in
// their row ids, their step options and their builder.
class PoolSeatBase : public Object
{
public:
    static constexpr const wchar_t* kFinishTexture = L"data\\pool\\finish\\Pebble Sheen(R)-Arctic White.bmp";
    static constexpr const wchar_t* kNosingTexture = L"data\\pool\\tile\\Tile549.jpg";
    static constexpr const wchar_t* kTileTexture = L"data\\pool\\tile\\Tile703.jpg";
    static constexpr const wchar_t* kFinishFolders =
        L"#material,data\\pool\\finish\\,data\\pool\\tile\\,data\\retwall\\,data\\region\\,data\\washes\\,data\\hatch\\";
    static constexpr const wchar_t* kTileFolders = L"#material,data\\pool\\tile\\";
    static constexpr int kVersion = 101;
    static constexpr int kFinishBase = 14;
    static constexpr uint32_t kNosingKind = 2;
    static constexpr uint32_t kTileKind = 3;
    static constexpr float kMaxDepth = 240.0f;

    // The rows of one of the two classes.
    struct Rows
    {
        int classId;
        const wchar_t* className;
        int nameId;
        uint32_t bodyKind;
        int depth, toggle, shapeOptions, curveType, nosingGroup, addNosing, nosingBase, nosingDivider,
            singleNosing, nosingSize, tileGroup, addTile, tileBase, tileDivider, singleTile, tileSize;
    };

    PoolSeatBase(const ObjectHandle& handle, const Rows& rows, const wchar_t* modelPrefix);
    ~PoolSeatBase() override;

    // ---- Object ----
    void Draw() override;
    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void SetProperty(int id, const std::wstring& value) override;
    void GetProperty(int id, std::wstring& value) const override;
    void GetProps(PropList& props) const override;
    void DrawShadow() override;
    Rect2 GetViewRect() const override;
    std::wstring GetDescription(int& nameId) const override;
    int GetChangeReach() const override { return 3; }
    Shape* GetShape() const override { return &m_outline; }
    Box3 GetBounds3D() const override { return bounds; }
    Mat4 GetTransform() const override { return m_outline.transform; }
    void SetTransform(const Mat4& matrix) override;
    Vec3 GetMovePivot() const override;
    void Translate(const Mat4& reference, const Vec3& position, const Vec3& offset, bool heightOnly = false,
                   bool snap = false) override;
    bool CanChangeElevation() const override { return true; }
    void IntersectRay(PickQuery& query) override;
    void GetModels(std::vector<Model*>& models) const override;
    void TakeShape(const Shape& shape, int classId) override { AssignShape(shape, classId, nullptr); }

    // ---- Seat and stairs ----
    void InitFromTool(const std::vector<Vec3>& points, const std::vector<int>& pointTypes);
    void AssignShape(const Shape& shape, int sourceClassId, const PropList* defaults);
    void ReapplyMaterials();
    void DrawPlanFills();
    void DrawPlanOutlines();
    // The host pool when its handle still resolves to a pool.
    Pool* ResolveHost() const;
    Model* GetModel() const;
    Shape& Outline() const { return m_outline; }
    const Rows& RowIds() const { return m_rows; }

    float Depth = 0.0f;
    float referenceElevation = 0.0f;
    ObjectHandle hostPool = kNoHandle;
    std::vector<std::vector<Vec3>> outlineLines;
    bool outlineClosed = false;
    std::vector<std::vector<Vec3>> edgeLines;
    bool edgeClosed = false;
    Box3 bounds = kEmptyBox3;
    ViewMaterial finishMaterial;
    ViewMaterial nosingMaterial;
    ObjectMaterial tileMaterial;
    float NosingSize = 6.0f;
    bool AddNosing = true;
    bool AddTile = false;
    float TileSize = 6.0f;
    bool UsePoolMaterial = true;
    std::unique_ptr<WideLine> outlineLineGeom;
    std::unique_ptr<WideLine> edgeLineGeom;
    std::unique_ptr<MeshBoolean> solid;
    bool SingleTile = true;
    bool SingleNosingTile = true;

protected:
    // The class default table of one of the two classes.
    static void BuildDefaults(PropList& table, const Rows& rows, bool stairs);
    void ApplyDefaults(const PropList& table);
    // The step rows and keys of the stairs; nothing for a seat.
    virtual void AddStepRows(PropList& rows) const;
    virtual bool SetStepProperty(int /*id*/, const std::wstring& /*value*/) { return false; }
    virtual bool GetStepProperty(int /*id*/, std::wstring& /*value*/) const { return false; }
    virtual void ApplyStepDefaults(const PropList& /*table*/) {}
    virtual void SaveSteps(PersistStream& /*stream*/) const {}
    virtual void LoadSteps(PersistStream& /*stream*/) {}
    virtual void SaveDepthTail(PersistStream& /*stream*/) const {}
    virtual void LoadDepthTail(PersistStream& /*stream*/) {}
    // The rebuild before and after the builder: false when only the outline was to move (an
    // edit is open) or there is no model; then the record holds the three materials.
    bool BeginRebuild(struct PoolSeatMaterials& record);
    // Takes the builder's reference elevation and host, and the bounds of what it built.
    void EndRebuild(float reference, Pool* host);
    virtual void PrepareOutline() {}
    virtual const PropList& ClassDefaults() const = 0;

    mutable Shape m_outline{0};
    ResourceRef m_model;
    Rows m_rows;
};

// Parsing shared by the seat and stairs rows.
float PoolSeatNumber(const std::wstring& text);
int PoolSeatInteger(const std::wstring& text);
std::wstring PoolSeatFloatText(float v);
