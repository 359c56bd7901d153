#pragma once

#include "catalog/CustomMaterials.h"
#include "core/ResourceRef.h"
#include "hardscape/walls/HostedGate.h"
#include "objects/ControlClass.h"
#include "objects/Object.h"

#include <memory>
#include <string>
#include <vector>

class Model;
class Part;
class PanelFence;
class PropList;
class SnapEngine;

// The gate of a panel fence: a gate model on one segment of its fence, centred on the line,
// stretched by the fence to the gate's width and height, its leaf (or the whole gate) swinging
// open about a hinge at one end; its own materials with the gate's substitutions.
class PanelFenceGate : public HostedGate<Object, PanelFence>
{
    SODWICK_CONTROL_CLASS(PanelFenceGate, Object)
public:
    static constexpr uint32_t kUpdatePriority = 0x14000000;
    static constexpr const wchar_t* kDefaultModel = L"data\\panelfence\\gate\\Fence13 Gate1.bfm";
    static constexpr const wchar_t* kModelFolder = L"data\\panelfence\\gate\\";

    static void InitDefaultProps();
    static PropList& DefaultProps();

    explicit PanelFenceGate(const ObjectHandle& handle);
    PanelFenceGate() : PanelFenceGate(kNoHandle) {}
    ~PanelFenceGate() override;

    void Draw() override;
    void Save(PersistStream& stream) override;
    void Load(PersistStream& stream) override;
    void ResolveLinks(const std::map<ObjectHandle, Control*>& created) override;
    void SetProperty(int id, const std::wstring& value) override { SetProperty(id, value, nullptr); }
    void GetProperty(int id, std::wstring& value) const override;
    void SetProperty(int id, const std::wstring& value, const PropUndoData* undo) override;
    void GetProperty(int id, std::wstring& value, PropUndoData* undo) const override;
    void GetProps(PropList& props) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    void OnRemoved() override;
    uint32_t GetUpdatePriority() const override { return kUpdatePriority; }
    std::wstring GetDescription(int& nameId) const override;
    std::wstring GetResourcePath() const override { return ModelPath; }
    int GetChangeReach() const override { return 2; }
    Box3 GetBounds3D() const override;
    Mat4 GetTransform() const override;
    void SetTransform(const Mat4& matrix) override;
    void TransformShape(const Mat4& matrix) override;
    void IntersectRay(PickQuery& query) override;
    void OnModelFileChanged(const std::wstring& path) override { ReloadModel(path); }
    void AddToMaterialList() override;
    unsigned GetItemCount() const override { return 1; }
    void SetCustomMaterials(const CustomMaterials& materials) override;
    CustomMaterials* GetCustomMaterials() const override { return &CustMats; }
    std::unique_ptr<MaterialSlotList> GetMaterialSlots() const override;
    void SetMaterialPairs(const std::vector<MaterialPair>& pairs) override;

    void AttachToNearestHost(const Vec3& point, SnapEngine* engine, float maxDist,
                             const std::vector<Object*>* candidates = nullptr);
    void AttachToFence(HostLink link);
    void SetModel(const std::wstring& path);
    void ReloadModel(const std::wstring& path);
    void PoseLeaves() override;

    float LeafOffset = 0.0f;
    int LeafCount = 0;
    Mat4 CentringMatrix = kIdentityMatrix;
    Mat4 LeafRest = kIdentityMatrix;
    Mat4 RightRest = kIdentityMatrix;
    mutable CustomMaterials CustMats;

private:
    // The root part's local matrix, written only when it differs.
    void SetRootMatrix(const Mat4& matrix);

    // Where the fence puts the gate (the mirror of a switched hinge included), before the
    // centring of its model.
    Mat4 m_placement = kIdentityMatrix;
    // The part that turns as the one leaf: "gate", else a lone "gate_l" or "gate_r".
    Part* m_leaf = nullptr;
};
