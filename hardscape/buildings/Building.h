/*
 * Holds a house's settings and footprint next to what is derived from them: the generated model,
 * the plan outline and the bounds. Several overrides of Object are thin and pass straight to a
 * named method of the class, so behaviour is changed in that method and not in the override. The
 * roof kind of a wall travels in the data of the curve point where the wall starts; RoofKind
 * decodes it, and the mesher asks it once per wall. Wall objects are tied to a wall through a
 * HostLink, which FindWallAt and GetWallFrame both take.
 */
#pragma once

#include "core/Box3.h"
#include "core/ResourceRef.h"
#include "core/Vec3.h"
#include "hardscape/buildings/HostLink.h"
#include "hardscape/buildings/WallObject.h"
#include "objects/ControlClass.h"
#include "objects/Object.h"
#include "objects/ObjectMaterial.h"
#include "objects/ViewMaterial.h"
#include "shape/Shape.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Model;
class PersistStream;
class PropList;
class SnapEngine;
class Texture;
class WideLine;
struct Mat4;
struct ModelMesh;

// A house drawn as a closed footprint: walls, floor, corner trim and a roof whose shape is chosen
// per wall, built into its own model. Doors, windows and wall lights hang on its walls.
class Building : public Object
{
    SODWICK_CONTROL_CLASS(Building, Object)
public:
    static constexpr uint32_t kUpdatePriority = 0x0D000000;
    static constexpr uint32_t kRenderPriority = 0x0C000000;
    static constexpr int kVersion = 302;
    static constexpr int kRoofLookBase = 13;
    static constexpr int kWallMaterialBase = 36;
    static constexpr int kGableMaterialBase = 47;
    // Render material kinds by which the built meshes find their building material again.
    static constexpr uint32_t kWallKind = 13, kRoofKind = 14, kGableKind = 51, kRidgeKind = 52;
    static constexpr const wchar_t* kRoofTexture = L"data\\building\\roof\\roof174.jpg";
    static constexpr const wchar_t* kWallTexture = L"data\\building\\wall2\\lap_$Ta5b8c6.jpg";
    static constexpr const wchar_t* kGableTexture = L"data\\building\\wall\\Wall22.jpg";
    static constexpr const wchar_t* kRoofFolders = L"#material,data\\building\\roof\\,data\\washes\\,data\\hatch\\";
    static constexpr const wchar_t* kWallFolders = L"#material,data\\building\\wall\\,data\\building\\wall2\\,"
                                                   L"data\\retwall\\,data\\rock\\,data\\washes\\,data\\hatch\\";

    static void InitDefaultProps();
    static PropList& DefaultProps();

    explicit Building(const ObjectHandle& handle);
    Building() : Building(kNoHandle) {}
    // Must be defined in a source file that sees the full WideLine, because the unique_ptr below
    // cannot delete a type that is only forward declared here.
    ~Building() override;

    // ---- Object ----
    void Draw() override;
    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void SetProperty(int id, const std::wstring& value) override;
    void GetProperty(int id, std::wstring& value) const override;
    void GetProps(PropList& props) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    void DrawShadow() override;
    void DrawSnowBlocker() override;
    void DrawGrassBlocker() override;
    void DrawPlanShadow(PlanShadows& shadows) override;
    uint32_t GetUpdatePriority() const override { return kUpdatePriority; }
    uint32_t GetRenderPriority() const override { return kRenderPriority; }
    Rect2 GetViewRect() const override;
    std::wstring Describe(int& nameId) const;
    std::wstring GetDescription(int& nameId) const override { return Describe(nameId); }
    std::wstring GetResourcePath() const override { return GetDetailText(); }
    int GetChangeReach() const override { return 2; }
    // Hands out a writable pointer even from a const Building, so a caller can change the
    // footprint without the class noticing. Derived data such as the model and the bounds does not
    // follow by itself.
    Shape* GetShape() const override { return &m_shape; }
    Box3 GetBounds3D() const override;
    Mat4 GetTransform() const override;
    void SetTransform(const Mat4& matrix) override;
    Vec3 GetMovePivot() const override { return GetBasePosition(); }
    void Translate(const Mat4& reference, const Vec3& position, const Vec3& offset, bool heightOnly = false,
                   bool snap = false) override;
    bool CanChangeElevation() const override { return true; }
    // The mesher pairs world points with curve points by index to find each wall's roof kind.
    // Extra points from a rounded corner would shift that pairing and give walls the wrong kind.
    bool CanRoundCorners() const override { return false; }
    void RayPick(PickQuery& query);
    void IntersectRay(PickQuery& query) override { RayPick(query); }
    void AddDependents(std::vector<Object*>& list, int subObjectId) const override;
    void CollectAttached(std::vector<Object*>& list, int which) const override { CollectFollowers(list, which); }
    void GetModels(std::vector<Model*>& models) const override;
    // Passes no defaults, so SetShape has to cope with a null property list.
    void TakeShape(const Shape& shape, int classId) override { SetShape(shape, classId, nullptr); }
    void AddToMaterialList() override { AddMaterialListRows(); }
    unsigned GetItemCount() const override { return 1; }
    int InsertShapePoint(const Vec3& position, int edgeId, PointInsertRecord& record) override;
    void UndoInsertShapePoint(const PointInsertRecord& record) override;
    void DeleteShapePoints(const std::vector<int>& ids, std::vector<PointDeleteRecord>& records) override;
    void ReinsertShapePoints(const std::vector<PointDeleteRecord>& records) override;
    void CyclePointFlag(int channel, int id) override;
    void TransformShape(const Mat4& matrix) override;
    float GetPlanShadowOffset() const override;

    // ---- Making ----
    void InitFromPoints(const std::vector<Vec3>& points);
    void SetShape(const Shape& shape, int sourceClassId, const PropList* defaults);
    void ApplyDefaults(const PropList& defaults);
    void ApplyMaterialsToModel();
    void CycleRoofKind(int id);
    Vec3 GetBasePosition() const;
    std::wstring GetDetailText() const { return WallMaterial.texture; }
    void AddMaterialListRows() const;

    // ---- Building the model ----
    void BuildGeometry();
    Texture* GetRidgeTexture();
    void UpdateWallOpenings();
    Model* GetGeneratedModel() const;

    // ---- Services to wall objects ----
    float FindWallAt(const Vec3& point, HostLink* link, SnapEngine* engine, Vec3* nearest) const;
    bool GetWallFrame(Mat4& out, const HostLink& link, float elevation, const Vec3& scale) const;
    void RemoveWallObject(const Object* object);
    void ReplaceWallObjects();
    void CollectFollowers(std::vector<Object*>& list, int mode) const;
    const ViewMaterial& GetRoofLook() const { return RoofLook; }
    // The same sum the mesher uses for the top of the walls, for example 0 + 120 = 120. The mesher
    // raises its own copy of a very low wall to 1 under a flat roof, and this value does not show
    // that.
    float GetWallTop() const { return BaseHeight + WallHeight; }

    // The roof kind of the wall that starts at the point: its first data value, halves away from
    // zero; a value that is no number counts as hip.
    static int RoofKind(float value);

    // A height of 1e-5 or less makes the mesher leave out walls, floor, corner trim and gable
    // faces, unless the roof is flat, which forces walls at least 1 high.
    float WallHeight = 120.0f;
    float Elevation = 0.0f;
    // Kept as a plain number, 40 by default, while BuildBuildingMesh compares its pitch with one
    // degree in radians and so expects radians.
    float RoofPitch = 40.0f;
    float RoofOverhang = 18.0f;
    bool AddCornerTrim = true;
    float TrimWidth = 3.5f;
    // ColourMaterial reads red from the lowest byte and alpha from the highest, so this default is
    // opaque white.
    uint32_t TrimColor = 0xFFFFFFFFu;
    bool AddUpperPitch = false;
    float UpperPitch = 40.0f;
    float UpperOffset = 36.0f;
    float RidgeWidth = 9.0f;
    bool AddGutters = true;
    bool AddRidgeCaps = true;
    bool UseLegacy = false;
    bool DefaultGable = true;
    ViewMaterial RoofLook;
    ObjectMaterial WallMaterial;
    ObjectMaterial GableMaterial;

    float BaseHeight = 0.0f;
    bool Invalid = false;
    Box3 Bounds = kEmptyBox3;
    // The elevation and footprint matrix the bounds were built at: a move shifts them until the
    // next rebuild.
    float BoundsElevation = 0.0f;
    Mat4 BoundsTransform = kIdentityMatrix;
    std::vector<Vec3> EaveOutline;
    // Handles and not pointers, so the list does not keep the doors, windows and lights alive or
    // free them.
    std::vector<ObjectHandle> WallObjects;
    // Owned: freed with DeleteModelMesh.
    std::vector<ModelMesh*> UncutWalls;
    ModelMesh* PlanFill = nullptr;
    // The unique_ptr also rules out an implicit copy of Building, which matters because a copied
    // object would share the raw mesh pointers above and free them twice.
    std::unique_ptr<WideLine> PlanOutline;
    ResourceRef RidgeTexture;
    int PanelEditMode = 0;

private:
    void AfterPointEdit();

    // Mutable so that the const GetShape can return a pointer that allows changes.
    mutable Shape m_shape;
    ResourceRef GeneratedModel;

public:
    // Held once by the family's base; this class answers to the same names.
    using Object::CollectModels;
};
