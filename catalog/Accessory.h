#pragma once

// One catalog model placed in the design: its own copy of the model file, put on the ground (or
// on another object's surface) at an elevation, turned by three angles and sized in inches, with
// the user's material substitutions. Specially named parts become guide geometry that shows only
// while designing, and snap points that join one model to another.
#include "catalog/CustomMaterials.h"
#include "catalog/SnapSurfaceFilter.h"
#include "core/Box3.h"
#include "core/Mat4.h"
#include "core/ResourceRef.h"
#include "core/Vec3.h"
#include "objects/ControlClass.h"
#include "objects/Object.h"
#include "render/MirrorSurface.h"
#include "water/features/WaterList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Part;
class PropList;
struct ModelMesh;
struct ModelPartEffect;

class Accessory : public Object
{
    SODWICK_CONTROL_CLASS(Accessory, Object)
public:
    static constexpr uint32_t kAddedState = 0x984006;
    static constexpr uint32_t kUpdatePriority = 0x15000000;
    static constexpr int kVersion = 103;
    // The model row's material button.
    static constexpr int kMaterialButtonId = 25;
    static constexpr const wchar_t* kDefaultModel = L"data\\accessory\\Patio Set8.bfm";
    static constexpr const wchar_t* kModelFolder = L"data\\accessory\\";
    static constexpr float kMaxElevation = 3600.0f;

    explicit Accessory(const ObjectHandle& handle);
    Accessory() : Accessory(kNoHandle) {}
    ~Accessory() override;

    // The class's default table, built once and registered under the class id.
    static void RegisterDefaults();
    static void InitDefaultProps() { RegisterDefaults(); }
    static PropList& DefaultProps();

    // ---- Persistence and set-up ----
    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void Setup(const std::wstring& path, const Vec3& pos, const Vec3& size, const Vec3& angles, float elevation,
               bool alignToTerrain, bool snapToSurf, bool scaleEvenly);
    void ApplyScaleEvenly();
    void ApplyAspect() { ApplyScaleEvenly(); }

    // ---- Properties ----
    virtual void ListProperties(PropList& list) const;
    void GetProps(PropList& props) const override { ListProperties(props); }
    void SetProperty(int id, const std::wstring& text) override { SetProperty(id, text, nullptr); }
    void GetProperty(int id, std::wstring& text) const override { GetProperty(id, text, nullptr); }
    void SetProperty(int id, const std::wstring& text, const PropUndoData* values) override;
    void GetProperty(int id, std::wstring& text, PropUndoData* values) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;

    // ---- The operations the class adds ----
    // The height of the ground or of a surface under the plan point; mode 2 is the placement's.
    virtual float GroundHeightAt(const Vec3& point, Object** hit, int mode);
    virtual void UpdateBounds();
    virtual void PlaceModel(const std::wstring& path);
    virtual void AlignToTerrain(const Vec3& point);
    virtual void BuildMatrix(Mat4& m);
    // Creates what a special "fx_" part stands for; false when nothing could be made.
    virtual bool AttachPartObject(const std::wstring& name, const Vec3& position, const Mat4& matrix);
    // One marker part of the placed model: the classes take what they make themselves (perches,
    // basins, sheet corners) through AttachPartObject; any other name starts its effect, kept
    // in the accessory's effect list.
    bool HandleModelPart(const ModelPartEffect& marker);
    void AddPartEffect(const ModelPartEffect& marker);
    virtual bool WantsPartEffects() const { return true; }
    virtual void ShowGuideParts(bool show);
    // The same switch under the name the waterfalls and fountains give it.
    void SetPartsVisible(bool on) { ShowGuideParts(on); }

    // ---- Rebuild and drawing ----
    // A model-based object: one custom model for the model wizard and Convert to Custom Model.
    unsigned GetItemCount() const override { return 1; }
    void Rebuild() override;
    void Draw() override;
    void DrawShadow() override;
    void DrawMasks() override;
    bool HasMasks() const override { return HasMaskPass(); }
    bool HasMaskPass() const { return !mirrorItems.empty() || water.HasMask(); }
    // The water of the model's "pool" parts: its buffers follow the surface every frame, and it
    // goes when the object leaves the design.
    void UpdateFrame() override { water.UpdateBuffers(); }
    void OnRemoved() override;
    WaterList* GetWaterList() override { return &water; }
    void RegisterMirrors() override;
    void DrawGrassBlocker() override;
    void DrawPlanShadow(PlanShadows& shadows) override;
    uint32_t GetUpdatePriority() const override { return kUpdatePriority; }
    Rect2 GetViewRect() const override;
    void IntersectRay(PickQuery& query) override;

    // ---- Names, bounds and transforms ----
    std::wstring GetResourceName() const override;
    std::wstring GetResourcePath() const override { return GetResourceName(); }
    std::wstring GetDescription(int& nameId) const override { return GetTypeName(nameId); }
    std::wstring GetTypeName(int& nameId) const;
    Box3 GetBounds3D() const override { return modelBounds; }
    Box3 GetCullBounds() const override { return GetFullBounds(); }
    Box3 GetFullBounds() const { return fullBounds; }
    Mat4 GetTransform() const override;
    void CopyTransform(Mat4& out) const { out = GetTransform(); }
    // Places the model at a · b for the animated object that carries this one; the object's own
    // placement values stay as they are.
    void SetAnimTransform(const Mat4& a, const Mat4& b) override;
    std::unique_ptr<TranslateObj> NewTranslateObj() override;
    std::unique_ptr<TranslateObj> NewTranslateRecord();
    void ApplyTranslate(TranslateObj& record) override;
    void RestoreTranslate(TranslateObj& record) override;
    Vec3 GetPosition() const override { return {pos.x, pos.y + elevation, pos.z}; }
    Vec3 GetBasePosition() const { return {pos.x, elevation, pos.z}; }
    Vec3 GetMovePivot() const override { return GetBasePosition(); }
    Vec3 GetScale() const override;
    float GetRotation() const override { return GetRotationY(); }
    float GetRotationY() const { return angles.y * 0.017453292f; }
    void Translate(const Mat4& saved, const Vec3& origin, const Vec3& offset, bool verticalOnly = false,
                   bool snap = false) override;
    void Rotate(const Mat4& saved, const Vec3& pivot, const Vec3& start, float startHeading, float rotation) override;
    void Scale(const Mat4& saved, const Vec3& pivot, const Vec3& start, const Vec3& startFactors,
               const Vec3& delta) override;
    void SetElevation(float value) override;
    bool CanChangeElevation() const override { return true; }
    int MapMoveMode(int mode) const;
    // A model that sits on surfaces asks for its own move tool in place of the plain one.
    int OverrideToolId(int toolId) const override { return MapMoveMode(toolId); }
    void TransformShape(const Mat4& matrix) override;

    // ---- Models and materials ----
    void SetMaterialPairs(const std::vector<MaterialPair>& pairs) override;
    std::unique_ptr<MaterialSlotList> GetMaterialSlots() const override;
    void SetCustomMaterials(const CustomMaterials& list) override { SetMaterialPairs(list.pairs); }
    CustomMaterials* GetCustomMaterials() const override { return const_cast<CustomMaterials*>(&materials); }
    void GetModels(std::vector<::Model*>& models) const override;
    bool UsesModel(const std::wstring& path) const override;
    void OnModelFileChanged(const std::wstring& path) override { ReloadModelIfPath(path); }
    void ReloadModelIfPath(const std::wstring& path);
    void AddToMaterialList() override;
    // The walkthrough's own effects of the model (perches) end with it.
    void StopWalkthrough() override { ReleaseWalkthroughEffects(); }
    void ReleaseWalkthroughEffects();

    ::Model* GetModel() const;
    bool HasSnapPoints() const { return !snapPoints.empty(); }
    // The snap frames in model space.
    std::vector<Mat4> SnapFrames() const;

    // ---- Members ----
    ResourceRef model;
    Box3 modelBounds = kEmptyBox3;
    Box3 fullBounds = kEmptyBox3;
    float elevation = 0;
    float restingElevation = 0;
    Vec3 pos{0, 0, 0};
    Vec3 angles{0, 0, 0};
    Vec3 size{0, 0, 0};
    Vec3 modelExtents{1, 1, 1};
    Vec3 pivotOffset{0, 0, 0};
    float minSize = 0.25f;
    float maxSize = 6000.0f;
    float softMaxSize = 600.0f;
    bool alignToTerrain = false;
    bool snapToSurf = false;
    bool snapVertical = false;
    bool scaleEvenly = true;
    bool mirror = false;
    struct PartEntry
    {
        Part* part;
        Mat4 matrix;
    };
    std::vector<PartEntry> guideParts;
    std::vector<PartEntry> previewParts;
    std::vector<std::unique_ptr<MirrorSurface>> mirrorItems;
    CustomMaterials materials;
    std::vector<PartEntry> snapPoints;
    // The surfaces of the model's "pool" parts; water features keep their falling water apart.
    WaterList water;
    std::vector<ObjectHandle> effects;
    std::vector<ObjectHandle> walkthroughEffects;

protected:
    // The path of the model row (without options).
    std::wstring ModelPath() const;
    void Changed() { MarkChanged(1); }
    void SetRootMatrix(const Mat4& m);
};
