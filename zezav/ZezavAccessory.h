#pragma once

// A catalog model pasted into the photograph. The model does not stand in the 3D world: it is
// drawn through a perspective camera of its own (field of view "Persp", offset "PerspOffset")
// whose 200-by-200-unit frame lands on the plan view around the accessory's position, so that
// the user matches it to the photograph by size, three angles and the camera alone.
#include "catalog/CustomMaterials.h"
#include "core/Mat4.h"
#include "core/ResourceRef.h"
#include "core/Vec3.h"
#include "objects/ControlClass.h"
#include "zezav/ZezavObject.h"

#include <memory>
#include <string>
#include <vector>

class PropList;
struct RenderContext;

// The photo camera of an accessory, made from the plan view's render context.
struct ZezavCamera
{
    Mat4 view;
    Mat4 projection;
    // The camera's distance from the model: 100 / tan(Persp / 2).
    float distance = 0.0f;
};

class ZezavAccessory : public ZezavObject
{
    SODWICK_CONTROL_CLASS(ZezavAccessory, ZezavObject)
public:
    static constexpr int kVersion = 101;
    static constexpr int kMaterialsCode = 14;
    static constexpr float kNearPlane = 6.0f, kFarPlane = 48000.0f;
    static constexpr float kDefaultPersp = 45.0f;
    static constexpr const wchar_t* kDefaultModel = L"data\\accessory\\Patio Set8.bfm";
    static constexpr const wchar_t* kModelFolders =
        L"data\\accessory\\,data\\road\\accessory\\,data\\column\\,data\\rock\\model\\,data\\stoneedging\\,"
        L"data\\pool\\accessory\\";

    explicit ZezavAccessory(const ObjectHandle& handle);
    ~ZezavAccessory() override;

    static PropList& DefaultProps();
    static void InitDefaultProps();
    // The accessory default rows after the title, for the subclasses' tables.
    static void AppendDefaultRows(PropList& table, bool modelRows);

    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void SetProperty(int id, const std::wstring& value, const PropUndoData* undo) override;
    void SetProperty(int id, const std::wstring& value) override { SetProperty(id, value, nullptr); }
    void GetProperty(int id, std::wstring& value, PropUndoData* undo) const override;
    void GetProperty(int id, std::wstring& value) const override { GetProperty(id, value, nullptr); }
    void GetProps(PropList& props) const override { ListProperties(props); }
    virtual void ListProperties(PropList& rows) const;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;

    void Rebuild() override;
    void Draw() override;
    Rect2 GetViewRect() const override;
    // The model's screen rectangle as the photo camera of the given context sees it.
    virtual Rect2 GetViewRectIn(const RenderContext& context) const;
    std::wstring GetResourceName() const override { return GetModelPath(); }
    std::wstring GetResourcePath() const override { return GetModelPath(); }
    std::wstring GetModelPath() const;
    std::wstring GetDescription(int& nameId) const override;

    Mat4 GetTransform() const override;
    Vec3 GetPosition() const override { return Pos; }
    // What a move, turn or scale starts from is the anchor itself, not the middle of the bounds:
    // the picture's rectangle is the model seen through the photo camera, whose middle is not
    // the anchor (a tilted design's lies well above it), and Pos = start + offset would make the
    // object jump at the first step and undo put it back somewhere else.
    Vec3 GetMovePivot() const override { return Pos; }
    Vec3 GetScale() const override;
    float GetRotation() const override { return Angles.y * 0.017453292f; }
    void Translate(const Mat4& saved, const Vec3& origin, const Vec3& offset, bool heightOnly = false,
                   bool snap = false) override;
    void Rotate(const Mat4& saved, const Vec3& pivot, const Vec3& start, float startHeading, float delta) override;
    void Scale(const Mat4& saved, const Vec3& pivot, const Vec3& start, const Vec3& startRatios,
               const Vec3& factors) override;
    bool IsPickable(const PickQuery& query) const override;
    void IntersectRay(PickQuery& query) override;

    void SetMaterialPairs(const std::vector<MaterialPair>& pairs) override;
    std::unique_ptr<MaterialSlotList> GetMaterialSlots() const override;
    void SetCustomMaterials(const CustomMaterials& list) override { SetMaterialPairs(list.pairs); }
    CustomMaterials* GetCustomMaterials() const override { return const_cast<CustomMaterials*>(&materials); }
    void GetModels(std::vector<Model*>& models) const override;
    bool UsesModel(const std::wstring& path) const override;
    void OnModelFileChanged(const std::wstring& path) override;
    // 1: the main frame offers no model conversion while an accessory is selected.
    int BlocksModelConversion() const { return 1; }
    void AddToMaterialList() override;

    virtual void UpdatePlacement();
    virtual void OnModelReloaded(Model* model, const std::wstring& path);
    virtual void SetModel(Model* model);
    virtual void LoadModel(const std::wstring& path);

    // Height and depth follow the width by the model's proportions, then ClampSize.
    void ApplyScaleEvenly();
    // The largest size down to the limit, all three scaled alike, then each into [1, limit].
    void ClampSize();
    // The placement the root part takes (new or old rule) for a model box centre c.
    Mat4 PlacementMatrix(const Vec3& centre, bool turnUp) const;
    // The photo camera from a plan-view context.
    ZezavCamera MakeZezavCamera(const RenderContext& context) const;
    // A render context of the photo camera: same kind, purpose, target and viewport.
    std::unique_ptr<RenderContext> MakeZezavContext(const RenderContext& context) const;
    // Whether the current photo lighting set draws photo shadows.
    static bool ShadowsOn();
    Model* GetModel() const;

    Vec3 Pos{0, 0, 0};
    Vec3 Angles{0, 0, 0};
    Vec3 Size{0, 0, 0};
    float sizeLimit = 400.0f;
    float softSizeLimit = 200.0f;
    Vec3 extents{1, 1, 1};
    float Persp = kDefaultPersp;
    float PerspOffset[2] = {0, 0};
    bool Aspect = true;
    CustomMaterials materials;
    bool Shadow = true;
    bool OldMethod = false;

protected:
    // The default-size rule of plain accessories: the largest dimension becomes 50.
    virtual void ApplyDefaultSize();
    // The model drawn through the photo camera of the current context (and its photo shadow).
    void DrawThroughCamera(bool shadow);
    void DrawHighlight();
    // The bounds (from the view rectangle, top raised by 1) after the placement.
    void UpdateBoundsFromView();
    // The plan view's own render context, else the current one: where the bounds are measured.
    static const RenderContext* ViewContext();

    ResourceRef m_model;
};
