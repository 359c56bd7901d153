#pragma once

#include "core/ResourceRef.h"
#include "hardscape/walls/HostedGate.h"
#include "objects/ControlClass.h"
#include "objects/Object.h"
#include "objects/Placement.h"

#include <memory>
#include <string>
#include <vector>

class Fence;
class Model;
class PropList;
class SnapEngine;

// A gate model hung in a board fence: it stands on one segment of its fence at a fraction of
// the segment's length, takes its placement, height and ground fit from the fence, stretches its
// leaves to its width, swings them open about hinges at its ends and wears the fence's texture.
class FenceGate : public HostedGate<Placement<Object>, Fence>
{
    SODWICK_CONTROL_CLASS(FenceGate, Object)
public:
    static constexpr uint32_t kUpdatePriority = 0x14000000;
    static constexpr const wchar_t* kDefaultModel = L"data\\deck_fence\\gate\\gate10.bfm";
    static constexpr const wchar_t* kModelFolder = L"data\\deck_fence\\gate\\";

    static void InitDefaultProps();
    static PropList& DefaultProps();

    explicit FenceGate(const ObjectHandle& handle);
    ~FenceGate() override;

    void Draw() override;
    void SetProperty(int id, const std::wstring& value) override;
    void GetProperty(int id, std::wstring& value) const override;
    void GetProps(PropList& props) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    void OnRemoved() override;
    uint32_t GetUpdatePriority() const override { return kUpdatePriority; }
    std::wstring GetDescription(int& nameId) const override;
    std::wstring GetResourcePath() const override { return ModelPath; }
    int GetChangeReach() const override { return 2; }
    Box3 GetBounds3D() const override;
    // A mirror or a pasted transform of a gate without its fence: the hinge side turns over.
    void TransformShape(const Mat4& matrix) override;
    // A gate slides along its fence with the plain drag: the move tool offers it no handles.
    bool AllowsMoveMode(int /*mode*/) const override { return false; }
    void OnModelFileChanged(const std::wstring& path) override { ReloadModel(path); }
    void AddToMaterialList() override;
    unsigned GetItemCount() const override { return 1; }

    void Save(PersistStream& stream) override;
    void Load(PersistStream& stream) override;
    // A gate whose fence was not read with it goes to the nearest visible fence of the design;
    // with none it stays, detached, where it was.
    void ResolveLinks(const std::map<ObjectHandle, Control*>& created) override;

    // Detaches, then attaches to the candidate fence (all visible fences of the design without
    // a list) whose line runs nearest the point, when nearer than maxDist.
    void AttachToNearestHost(const Vec3& point, float maxDist, const std::vector<Object*>* candidates = nullptr);
    // Puts the gate on the fence and segment the link names; nothing changes when the link
    // names no fence or no place on it.
    void AttachToFence(HostLink link);

    // Takes a private copy of the model of the path: its x extent is the natural width, which a
    // width of 0 takes; a model without "gate_l" and "gate_r" hangs whole under a new root as
    // one leaf. The copy stands where the gate stands.
    void SetModel(const std::wstring& path);
    void ReloadModel(const std::wstring& path);
    // Width and OpenAngle on the leaves (the root takes the placement).
    void PoseLeaves() override;
    // On a fence: the nearest place of the fence to the matrix's position; otherwise the matrix.
    void SetTransform(const Mat4& matrix) override;
    // A point pick of an unlocked gate takes the model's bounds, any other pick its parts.
    void IntersectRay(PickQuery& query) override;

    // The plain white picture the gate wears while its fence has none; held by the gate, so
    // that it goes back before the texture manager does.
    ResourceRef PlainTexture;
    Mat4 LeftRest = kIdentityMatrix;
    Mat4 RightRest = kIdentityMatrix;
    bool IsDouble = false;

private:
    // The model's root part takes the gate's placement when it differs.
    void PlaceModel();
};
