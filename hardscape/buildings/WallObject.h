#pragma once

#include "catalog/CustomMaterials.h"
#include "core/Box3.h"
#include "core/Mat4.h"
#include "core/OwnedPtrList.h"
#include "core/ResourceRef.h"
#include "core/Vec3.h"
#include "hardscape/buildings/HostLink.h"
#include "objects/ControlClass.h"
#include "objects/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Building;
class CadSymbol;
class Model;
class Prop;
class PropList;
class SnapEngine;
struct ModelMesh;
struct RenderContext;
struct MirrorSurface;

// What hangs in a house wall: a door, a window or a wall light. It shows a private copy of a
// model file sized to its width and height, hangs at a place along one wall of its house (the
// wall's start point id and a fraction, so point edits and moves carry it along), cuts the
// model's "fx_clip" volume out of the wall and shows a plan symbol fitted to the wall line.
// An abstract base: its creator makes nothing.
class WallObject : public Object
{
    SODWICK_CONTROL_CLASS(WallObject, Object)
public:
    static constexpr int kVersion = 102;
    static constexpr uint32_t kUpdatePriority = 0x0E000000;
    static constexpr uint32_t kRenderPriority = 0x0D000000;
    static constexpr float kMaxElevation = 3600.0f;
    static constexpr float kLowestBelowBase = 120.0f;
    // The renders in which doors and windows show no interior.
    static constexpr uint32_t kNoInteriorPurpose = 32;
    static constexpr const wchar_t* kDefaultFacade = L"data\\building\\window\\facade\\Bathroom1.dds";

    static void InitDefaultProps();
    static PropList& DefaultProps();

    explicit WallObject(const ObjectHandle& handle);
    ~WallObject() override;

    // ---- Object ----
    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void ResolveLinks(const std::map<ObjectHandle, Control*>& created) override;
    void SetProperty(int id, const std::wstring& value, const PropUndoData* undo) override;
    void SetProperty(int id, const std::wstring& value) override { SetProperty(id, value, nullptr); }
    void GetProperty(int id, std::wstring& value, PropUndoData* undo) const override;
    void GetProperty(int id, std::wstring& value) const override { GetProperty(id, value, nullptr); }
    void GetProps(PropList& props) const override;
    void Rebuild() override;
    void Draw() override;
    void DrawShadow() override;
    void DrawPlanShadow(PlanShadows& shadows) override;
    void OnRemoved() override;
    Rect2 GetViewRect() const override;
    uint32_t GetUpdatePriority() const override { return kUpdatePriority; }
    uint32_t GetRenderPriority() const override { return kRenderPriority; }
    std::wstring GetResourcePath() const override;
    Box3 GetBounds3D() const override { return ModelBounds; }
    Box3 GetBoundsBox() const { return Bounds; }
    Box3 GetCullBounds() const override { return GetBoundsBox(); }
    Mat4 GetTransform() const override;
    void SetTransform(const Mat4& matrix) override;
    Vec3 GetPosition() const override;
    Vec3 GetMovePivot() const override { return GetBasePosition(); }
    Vec3 GetScale() const override;
    void Translate(const Mat4& reference, const Vec3& position, const Vec3& offset, bool heightOnly = false,
                   bool snap = false) override;
    void Scale(const Mat4& saved, const Vec3& centre, const Vec3& ownPivot, const Vec3& start,
               const Vec3& change) override;
    void TransformShape(const Mat4& matrix) override;
    void SetElevation(float value) override;
    bool CanChangeElevation() const override { return true; }
    // A door or window shows only the scale handle.
    // Only the scale handle: a door or window moves along its wall by its own rules.
    bool AllowsHandle(int kind) const { return kind == 3; }
    bool AllowsMoveMode(int mode) const override { return AllowsHandle(mode); }
    void OnHostMirrored() override;
    void DetachFromHost() override { Detach(); }
    // Without a house to stand in, a read door or window is dropped.
    bool IsValid() const override { return IsHosted(); }
    void RayPick(PickQuery& query);
    void IntersectRay(PickQuery& query) override { RayPick(query); }
    void GetModels(std::vector<Model*>& models) const override;
    unsigned GetItemCount() const override { return 1; }
    void OnModelChanged(const std::wstring& path);
    void OnModelFileChanged(const std::wstring& path) override { OnModelChanged(path); }
    // The glass's reflecting surfaces go to the mirror pass while the glass reflects at all.
    bool HasMasks() const override { return HasMirrorMask() && !MirrorSurfaces.empty(); }
    void DrawMirrorMask();
    void RegisterMirrors() override { DrawMirrorMask(); }
    // The editor lists the materials of the model's own parts: never the glass, the covering or
    // the effect parts, which the object dresses itself.
    std::unique_ptr<MaterialSlotList> GetMaterialSlots() const override;
    void SetMaterials(const std::vector<MaterialPair>& list);
    void SetMaterialPairs(const std::vector<MaterialPair>& pairs) override { SetMaterials(pairs); }
    using Object::NewMaterialList;
    void SetCustomMaterials(const CustomMaterials& list) override { SetMaterialPairs(list.pairs); }
    CustomMaterials* GetCustomMaterials() const override { return const_cast<CustomMaterials*>(&Materials); }

    // ---- Own operations ----
    float GetPlanHeight() const { return PlanHeight; }
    virtual void InitFromDefaults(const Vec3& position, const PropList& defaults);
    virtual void SetModel(const std::wstring& path, const Mat4& placement);
    virtual std::wstring GetDefaultSymbol(const std::wstring& symbolPath) const = 0;
    virtual void ApplyGlassMaterial();
    virtual void InvalidateHostWalls();
    // Without a context the design's hour of day stands.
    void ApplyNightLook(const RenderContext* context);
    void BuildCovering();
    // Whether the room behind the pane is lit at the hour.
    bool LightsOnAt(float hour) const;
    static int DayPhaseOfHour(float hour);
    static float HourOf(const RenderContext* context);
    // The perspective view's context, brought up to date; none without a view.
    static const RenderContext* PerspectiveContext();
    static std::wstring NightFacadePath(const std::wstring& path);

    void LoadModel(const std::wstring& path, const Vec3& position, float elevation, const std::wstring& symbol);
    void ApplyScale(float sx, float sy, float sz);
    float ClampElevation() const;
    bool ComputeWallMatrix(const HostLink& link, Mat4& placement, Mat4* wallFrame) const;
    void CollectClipMeshes();
    void SetSymbol(const std::wstring& path);
    void FitSymbol(const Mat4& wallFrame);
    // The garage and awning rule: the keyword in the model's title picks the keyword file.
    std::wstring PickDefaultSymbol(const std::wstring& current, const wchar_t* defaultFile, const wchar_t* keyword,
                                   const wchar_t* keywordFile) const;
    static void PrepareTrimMaterials(Model& model);

    Building* GetHostBuilding() const;
    bool IsHosted() const { return GetHostBuilding() != nullptr; }
    void AttachTo(const HostLink& link);
    // Buildings: all visible ones of the design without a list.
    Building* AttachToNearestWall(const Vec3& point, SnapEngine* engine, float maxDist,
                                  const std::vector<Object*>* buildings);
    void Detach();
    Vec3d SnapToWall(const Vec3d& point, SnapEngine* engine);
    Vec3 GetBasePosition() const;
    void ApplyTransform(const Mat4& matrix);
    Model* GetModel() const;
    CadSymbol* GetSymbol() const { return PlanSymbol; }
    std::wstring ModelPath() const;
    bool HasMirrorMask() const { return Reflections > 1e-5f; }

    ResourceRef PlacedModel;
    mutable ResourceRef MaterialModel;
    HostLink Host;
    float Elevation = 0.0f;
    float PlanHeight = 0.0f;
    uint32_t HostTrimColor = 0;
    float Width = 0.0f, Height = 0.0f, Depth = 0.0f;
    Vec3 BaseSize{1, 1, 1};
    float MinSize = 1.0f;
    float MaxSize = 120.0f;
    CustomMaterials Materials;
    std::vector<Mat4> SymbolElementMatrices;
    std::vector<int> SymbolOpeningShapes, SymbolOtherShapes;
    Box3 ModelBounds = kEmptyBox3;
    Box3 Bounds = kEmptyBox3;
    bool FlipHoriz = false, FlipVert = false;
    bool Mirrored = false;
    std::vector<std::unique_ptr<MirrorSurface>> MirrorSurfaces;
    OwnedPtrList<ModelMesh> ClipMeshes{true};
    int Covering = 0;
    float CoveringAmt = 0.0f;
    uint32_t CoveringColor = 0xFFFFFFFFu;
    uint32_t DayTint = 0xFFFFFFFFu, NightTint = 0xFFFFFFFFu;
    float Reflections = 50.0f;
    bool ShowInterior = false;
    bool AddFacade = true;
    float FacadeOffset[2] = {0.0f, 0.0f};
    float FacadeWidth = 144.0f;
    bool FacadeDefaults = true;
    int LightOnTime = 2;
    bool LightsOn = false;
    Mat4 FacadeMatrix = kIdentityMatrix;
    ResourceRef FacadeTexture;
    // Empty when the pane shows no room: the facade shader then samples the default cube.
    ResourceRef FacadeCube;
    // A render without interior applied its own look: the next normal draw applies it anew.
    bool LookStale = false;
    std::wstring FacadePath = kDefaultFacade;
    bool ScaleEvenly = false;
    CadSymbol* PlanSymbol = nullptr;

protected:
    // What the class tables and rows of doors and windows differ by.
    struct ClassRows
    {
        uint32_t typeNameId;
        const wchar_t* defaultModel;
        const wchar_t* modelFolder;
        uint32_t categoryId;
        const wchar_t* defaultSymbol;
        uint32_t materialItemId;
    };
    // Title 36 "Add ...", the base table's rows but its title, then the class's model and symbol.
    static void StartClassTable(PropList& table, int classId, const ClassRows& rows);
    // Title 36 for a single selection, the base rows, the model row of the class's folder.
    void AddClassRows(PropList& props, const ClassRows& rows) const;
    static void InsertRowsAfter(PropList& props, int afterId, const std::vector<Prop>& rows);
    void AddMaterialRow(const ClassRows& rows) const;
    // A check row read from a default table; a missing row is off.
    static bool DefaultSwitch(const PropList& defaults, int id);

private:
    // The placement the model root holds; marks the model when it changes by 1e-5 or more.
    void PlaceModelRoot(const Mat4& placement);
    Box3 ModelSpaceBounds() const;
    void ClearClipMeshes();

public:
    // Held once by the family's base; this class answers to the same names.
    using Object::GetHost;
};

// The building a host link names: the object in the link's slot of the object table when its
// own index and magic still match the link's and it is a building; otherwise none. A wall
// object resolves its host each time rather than keeping a pointer that could outlive it.
Building* ResolveBuilding(const HostLink& hostLink);
