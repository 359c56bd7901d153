#pragma once

#include "catalog/CustomMaterials.h"
#include "core/ResourceRef.h"
#include "objects/ControlClass.h"
#include "objects/Object.h"
#include "objects/OutlineHolder.h"

#include <memory>
#include <string>
#include <vector>

class Model;
class PersistStream;
class PropList;
class Texture;

// The look of a railing that a railing style file holds alone and every railing carries inline.
struct RailingStyle
{
    static constexpr const wchar_t* kTexture = L"data\\deck_fence\\wood8.jpg";
    static constexpr const wchar_t* kBalusterModel = L"data\\deck_fence\\baluster\\Metal5.bfm";

    std::wstring RailPostTexture = kTexture;
    float RailPostSize = 3.5f;
    int CapStyleIndex = 0;
    int PostTrimIndex = 0;
    float RailPostSpacing = 96.0f;
    std::wstring TopRailTexture = kTexture;
    int TopRailIndex = 0;
    float TopRailHeight = 36.0f;
    std::wstring BottomRailTexture = kTexture;
    int BottomRailIndex = 0;
    bool DefaultBalusters = true;
    float BalusterWidth = 1.5f;
    float BalusterSpacing = 4.0f;
};

// A free-standing railing along one open or closed curve drawn on the ground or on objects:
// posts, rails and balusters from a style, optionally in level steps.
class Railing : public OutlineHolder<Object>
{
    SODWICK_CONTROL_CLASS(Railing, Object)
public:
    static constexpr int kVersion = 100;
    static constexpr uint32_t kStateBits = 0x800006;
    static constexpr float kMaxElevation = 3600.0f;
    // The layout halves runs until none is longer than this; a file can carry less.
    static constexpr float kLeastPostSpacing = 24.0f;
    static constexpr const wchar_t* kDefaultStyle = L"data\\deck_fence\\railing_style\\Railing Style4.sty";
    static constexpr const wchar_t* kStyleFolder = L"data\\deck_fence\\railing_style\\";
    static constexpr const wchar_t* kCustomStyleFolder = L"deck_fence\\railing_style\\Custom\\";
    static constexpr const wchar_t* kBalusterFolder = L"data\\deck_fence\\baluster\\";

    static void InitDefaultProps();
    static PropList& DefaultProps();

    explicit Railing(const ObjectHandle& handle);
    Railing() : Railing(kNoHandle) {}
    ~Railing() override;

    // ---- Object ----
    void Draw() override;
    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void SetProperty(int id, const std::wstring& value) override { SetProperty(id, value, nullptr); }
    void GetProperty(int id, std::wstring& value) const override { GetProperty(id, value, nullptr); }
    void SetProperty(int id, const std::wstring& value, const PropUndoData* undo) override;
    void GetProperty(int id, std::wstring& value, PropUndoData* undo) const override;
    void GetProps(PropList& props) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    void DrawShadow() override;
    void DrawPlanShadow(PlanShadows& shadows) override;
    Rect2 GetViewRect() const override;
    std::wstring GetDescription(int& nameId) const override { return GetTypeText(nameId); }
    std::wstring GetTypeText(int& nameId) const;
    Box3 GetBounds3D() const override;
    Vec3 GetMovePivot() const override;
    void Translate(const Mat4& reference, const Vec3& position, const Vec3& offset, bool heightOnly = false,
                   bool snap = false) override;
    bool CanChangeElevation() const override { return true; }
    void IntersectRay(PickQuery& query) override;
    void GetModels(std::vector<Model*>& models) const override;
    unsigned GetItemCount() const override { return 1; }
    CustomMaterials* GetCustomMaterials() const override { return const_cast<CustomMaterials*>(&BalCustMats); }
    // The material editor's list of the balusters' materials, and an edited list taken back.
    std::unique_ptr<MaterialSlotList> NewCustomMaterialList() const;
    void ApplyCustomMaterialList(const std::vector<MaterialPair>& pairs);
    std::unique_ptr<MaterialSlotList> GetMaterialSlots() const override { return NewCustomMaterialList(); }
    void SetMaterialPairs(const std::vector<MaterialPair>& pairs) override { ApplyCustomMaterialList(pairs); }
    void TakeShape(const Shape& shape, int classId) override { InitFromShape(shape, classId, true); }
    void AddToMaterialList() override;

    // ---- Creation ----
    void CreateFromPoints(const std::vector<Vec3>& points, const std::vector<int>& pointTypes, bool closed);
    void InitFromShape(const Shape& shape, int ignored, bool takeDefaults);

    // ---- Style ----
    void WriteStyle(PersistStream& stream) const;
    void ReadStyle(PersistStream& stream);
    // Reads the file named by Style; false (an error box, nothing changed) when it cannot.
    bool LoadStyleFile();
    // Writes the style block alone as a style file; false (nothing replaced) when a write fails.
    bool WriteStyleFile(const std::wstring& path) const;
    void SaveCustomStyle();
    void SetBalusterModel(const std::wstring& path);
    void ReplaceModel(const std::wstring& path);

    // ---- Building ----
    void BuildGeometry();
    Model* GetRailingModel() const;
    Model* GetPickSurfaceModel() const;
    Model* GetBalusterModel() const;
    Texture* GetStyleTexture(int which) const;
    const Shape& Outline() const { return m_shape; }
    bool IsClosed() const;

    std::wstring Style;
    std::wstring BalusterModelPath = RailingStyle::kBalusterModel;
    float RailingLength = 0.0f;
    bool Stepped = false;
    float Elevation = 0.0f;
    bool SwitchSides = false;
    RailingStyle style;
    CustomMaterials BalCustMats;

private:
    void LoadStyleTextures();

    ResourceRef m_railingModel;
    ResourceRef m_pickModel;
    ResourceRef m_balusterModel;
    ResourceRef m_textures[3];  // post, top rail, bottom rail
};
