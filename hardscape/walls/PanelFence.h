#pragma once

#include "catalog/CustomMaterials.h"
#include "core/ResourceRef.h"
#include "objects/ControlClass.h"
#include "objects/Object.h"
#include "hardscape/walls/GatedFence.h"

#include <memory>
#include <string>
#include <vector>

class Model;
class PanelFenceGate;
class PersistStream;
class PropList;
class SnapEngine;
struct HostLink;

// A fence of one panel model repeated along a polyline on the ground: the panel fitted to a
// width and height, each panel level on the highest ground below it, cut at the end of an edge,
// with one post at every joint and the posts reaching down to the ground; openings where its
// gates hang.
class PanelFence : public GatedFence<PanelFence, PanelFenceGate>
{
    SODWICK_CONTROL_CLASS(PanelFence, Object)
public:
    static constexpr uint32_t kUpdatePriority = 0x13000000;
    static constexpr float kMaxElevation = 3600.0f;
    static constexpr const wchar_t* kDefaultModel = L"data\\panelfence\\Fence01.bfm";
    static constexpr const wchar_t* kModelFolder = L"data\\panelfence\\";
    // Width and height read from a file stay within the ranges of their rows.
    static constexpr float kMinWidth = 24.0f, kMaxWidth = 144.0f;
    static constexpr float kMinHeight = 12.0f, kMaxHeight = 240.0f;

    static void InitDefaultProps();

    explicit PanelFence(const ObjectHandle& handle);
    PanelFence() : PanelFence(kNoHandle) {}
    ~PanelFence() override;

    // ---- Object ----
    void Draw() override;
    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void SetProperty(int id, const std::wstring& value) override { SetProperty(id, value, nullptr); }
    void GetProperty(int id, std::wstring& value) const override;
    void SetProperty(int id, const std::wstring& value, const PropUndoData* undo) override;
    void GetProperty(int id, std::wstring& value, PropUndoData* undo) const override;
    void GetProps(PropList& props) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    uint32_t GetUpdatePriority() const override { return kUpdatePriority; }
    std::wstring GetDescription(int& nameId) const override;
    std::wstring GetResourcePath() const override { return GetModelPath(); }
    int GetChangeReach() const override { return IsAbsoluteElevation() ? 0 : 2; }
    bool CanRoundCorners() const override { return false; }
    Box3 GetBounds3D() const override;
    Rect2 GetViewRect() const override;
    bool CanChangeElevation() const override { return true; }
    void TransformShape(const Mat4& matrix) override;
    void TakeShape(const Shape& shape, int classId) override { InitFromShape(shape, classId, nullptr); }
    void AddToMaterialList() override;
    unsigned GetItemCount() const override { return 1; }
    void SetCustomMaterials(const CustomMaterials& materials) override;
    CustomMaterials* GetCustomMaterials() const override { return &m_custom; }
    std::unique_ptr<MaterialSlotList> GetMaterialSlots() const override;
    void SetMaterialPairs(const std::vector<MaterialPair>& pairs) override;
    void OnModelFileChanged(const std::wstring& path) override { ReloadModel(path); }
    bool UsesModel(const std::wstring& path) const override;

    // ---- Making ----
    void InitFromPoints(const std::vector<Vec3>& points);
    void InitFromShape(const Shape& shape, int value, const PropList* defaults);

    // ---- The panel model ----
    // Loads the model of the path twice (one copy to show its materials, one to build from) and
    // fits the second to Width x Height in panel space; a Width or Height of 0 takes the
    // model's natural size.
    void SetModel(const std::wstring& path);
    // The fence's own model path reloads at its natural size; any other path changes nothing.
    void ReloadModel(const std::wstring& path);
    std::wstring GetModelPath() const;
    Model* GetSourceModel() const;
    Model* GetPanelModel() const;
    Model* GetFenceModel() const;
    Model* GetPickModel() const;
    float NaturalWidth() const { return m_naturalWidth; }

    // ---- Gates ----
    // The gate's world matrix on the segment the link names, scaled by the gate's width over its
    // model's natural width and by the fence's height over its panel's natural height.
    bool GetGateMatrix(Mat4& matrix, HostLink& link, float gateWidth, float naturalWidth) const;

    void Build();

    float Elevation = 0.0f;
    float BaseHeight = 0.0f;
    float Width = 0.0f;
    float Height = 0.0f;
    float NaturalHeight = 0.0f;
    float PostWidth = 0.0f;
    float FenceLength = 0.0f;

private:
    ResourceRef SourceModel, PanelModel, FenceModel, PickModel;
    std::wstring m_modelPath;
    float m_naturalWidth = 1.0f;
    mutable CustomMaterials m_custom;
};

// The panel-fence version of the nearest point on the fence line: as for the board fence, but
// the snap engine is used only while snapping is switched on.
float FindFencePoint(const PanelFence& fence, const Vec3& point, HostLink* link, SnapEngine* engine, Vec3* nearest);
