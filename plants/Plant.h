#pragma once

// One plant placed in the design: a plant file (model, high-detail tree or picture) shown at the
// size its age gives, in a season, with a symbol picture in the plan views.
#include "core/Box3.h"
#include "core/Vec3.h"
#include "objects/ControlClass.h"
#include "objects/Object.h"

#include <cstdint>
#include <memory>
#include <string>

class CustomMaterials;
struct MaterialSlotList;
class PlantInstance;
class PlantSymbol;
class PropertyValues;
class PlantDefaultsEntry;

class Plant : public Object
{
    SODWICK_CONTROL_CLASS(Plant, Object)
public:
    static constexpr uint32_t kUpdatePriority = 0x15000000;
    static constexpr const wchar_t* kDefaultPath = L"data\\hdplant\\0314.hdt";
    static constexpr const wchar_t* kFolderList =
        L"data\\plant\\,data\\plant2\\,data\\plant3\\,data\\tree\\,data\\tree2\\,data\\shrub\\,data\\shrub2\\";

    explicit Plant(const ObjectHandle& handle);
    Plant() : Plant(kNoHandle) {}
    ~Plant() override;

    // The Plant default property table (CreatorPlant::InitDefaultProps builds it).
    static void InitDefaultProps();
    static PropList& DefaultProps();

    // ---- Object and persistence ----
    void Notify(int code) override;
    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void Setup(const std::wstring& path, const Vec3& point, float elevation, float heading);
    // The same set-up under the name the rows and fills give it for their slot plants.
    void SetModel(const std::wstring& path, const Vec3& point, float elevation, float heading)
    {
        Setup(path, point, elevation, heading);
    }
    void ApplyStoredDefaults(const std::wstring& path);
    void StoreDefaults(const std::wstring& path);

    // ---- Properties ----
    void ListProperties(PropList& list) const;
    void GetProps(PropList& props) const override { ListProperties(props); }
    void SetProperty(int id, const std::wstring& text, const PropertyValues* values);
    void GetProperty(int id, std::wstring& text, PropertyValues* values) const;
    void SetProperty(int id, const std::wstring& text) override { SetProperty(id, text, nullptr); }
    void GetProperty(int id, std::wstring& text) const override { GetProperty(id, text, nullptr); }
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;

    // ---- Rebuild, growth and season ----
    void Rebuild() override;
    void UpdateFrame() override { FrameUpdate(); }
    void FrameUpdate();
    void BuildModel(const std::wstring& path);
    void BuildSymbol();
    std::wstring GetSymbolPath() const;
    void AlignToGround();
    uint32_t GetUpdatePriority() const override { return kUpdatePriority; }
    // The age shown now: the design's growth added to StartingAge, 3 months at least and at most
    // one and a half times the mature age unless the limits are ignored.
    float CurrentAge() const;
    // The season bits the plant shows: its own season, else the design's.
    uint32_t SeasonBits() const;
    // A picture (kind 0) or a 3D plant (model 2, high-detail tree 14); -1 without a usable file.
    int FileKind() const;
    bool Is3D() const;

    // ---- Drawing, picking and transforms ----
    void Draw() override;
    void DrawShadow() override;
    // The plan symbol's square, unless the symbol is drawn see-through enough to cast none.
    void DrawPlanShadow(PlanShadows& shadows) override;
    Rect2 GetViewRect() const override;
    void IntersectRay(PickQuery& query) override;
    Box3 GetBounds3D() const override { return Bounds; }
    Mat4 GetTransform() const override;
    Mat4 GetMatrix() const;
    // The root matrix of the shown model; null without one.
    const Mat4* GetMatrixPtr() const;
    void SetMatrix(const Mat4& m, const Mat4& p);
    void GetPlacement(Mat4& out) const override;
    void SetPlacement(const Mat4& base, const Mat4& transform) override { SetMatrix(base, transform); }
    Vec3 GetBasePoint() const { return {Pos.x, Pos.y + Elevation, Pos.z}; }
    Vec3 GetMovePoint() const { return {Pos.x, Elevation, Pos.z}; }
    Vec3 GetScaleReference() const { return {StartingAge, StartingAge, StartingAge}; }
    float GetHeading() const;
    Vec3 GetMovePivot() const override { return GetMovePoint(); }
    Vec3 GetPosition() const override { return GetBasePoint(); }
    float GetRotation() const override { return GetHeading(); }
    Vec3 GetScale() const override { return GetScaleReference(); }
    void Translate(const Mat4& reference, const Vec3& start, const Vec3& offset, bool vertical = false,
                   bool snap = false) override;
    void Rotate(const Mat4& saved, const Vec3& pivot, const Vec3& start, float startAngle, float delta) override;
    void Scale(const Mat4& saved, const Vec3& pivot, const Vec3& start, const Vec3& startValue,
               const Vec3& offsets) override;
    void SetElevation(float value) override;
    bool CanChangeElevation() const override { return true; }
    bool AllowsMoveHandle(int handleKind) const;
    bool AllowsMoveMode(int mode) const override { return AllowsMoveHandle(mode); }
    void TransformShape(const Mat4& matrix) override;
    std::wstring GetDisplayName() const;
    std::wstring GetDescription(int& nameId) const override;
    std::wstring GetResourcePath() const override { return GetDisplayName(); }
    bool UsesModel(const std::wstring& path) const override;
    // Only plain model plants take part in the conversion to a custom model.
    unsigned CountConvertibleModels() const;
    unsigned GetItemCount() const override { return CountConvertibleModels(); }
    void CollectModels(std::vector<::Model*>& models) const;
    void GetModels(std::vector<::Model*>& models) const override { CollectModels(models); }
    void ReplaceModel(const std::wstring& path);
    // The plant shows the model file from now on (a custom model saved from it).
    void UseModel(const std::wstring& path);
    // The material-list item text of the options (bits 4, 8, 0x10 and 0x20 of "ML_Options").
    std::wstring MaterialListText(uint32_t options) const;
    void AddMaterialListRows();
    void AddToMaterialList() override { AddMaterialListRows(); }
    // The material editor's record of the shown model's materials, what each shows now and the
    // meshes using it; null when the model has none that can be replaced.
    std::unique_ptr<MaterialSlotList> GetMaterials() const;
    // Takes the record's replacements and builds the model again with them.
    void ApplyMaterials(const MaterialSlotList& record);
    void SetCustomMaterials(const CustomMaterials& materials) override;
    CustomMaterials* GetCustomMaterials() const override { return CustTexs.get(); }

    // ---- Members ----
    std::unique_ptr<PlantInstance> Model;
    std::unique_ptr<PlantInstance> SymbolModel;
    // The material substitutions of a model plant; empty until a design or the editor fills it.
    std::unique_ptr<CustomMaterials> CustTexs;
    Vec3 Pos{0, 0, 0};
    float Elevation = 0;
    float RestElevation = 0;
    float Angles[3] = {0, 0, 0};
    bool Mirror = false;
    float StartingAge = 120;
    bool Facing = true;
    float Tilt = 0;
    bool FlipHoriz = false;
    bool FlipVert = false;
    bool UseDefSym = true;
    float SymTransp = 0;
    float TopHeight = 0;
    std::wstring PlantKey;
    std::wstring PlantSize;
    std::wstring CustCommon;
    std::wstring CustBot;
    bool NoLimits = false;
    bool AlignToTerrain = false;
    float SymScale = 100;
    std::wstring Symbol;
    int Season = 0;
    std::unique_ptr<PlantSymbol> PlanSymbol;
    float NextLeafTime = 0;
    Box3 Bounds = kEmptyBox3;
    ObjectHandle TemplateLink = kNoHandle;


private:
    PlantDefaultsEntry& Entry() const;
    // Mature age of the current file; 240 when none is known.
    float MatureAge() const;
    void Changed() { MarkChanged(1); }
    // A fresh model with the substitutions in CustTexs, which now belong to the model's path.
    void RebuildWithMaterials();
};
