#pragma once

#include "core/ResourceRef.h"
#include "hardscape/buildings/HostLink.h"
#include "objects/ControlClass.h"
#include "objects/Object.h"
#include "objects/Placement.h"

#include <string>
#include <vector>

class Fence;
class Model;

// Registered under its fixed class id from the start; its model and rows arrive with its
// subsystem. Until then: its placement in its fence, its link to the fence segment, its width,
// which the fence's openings are cut for, and its saved keys.
class FenceGate : public Placement<Object>
{
    SODWICK_CONTROL_CLASS(FenceGate, Object)
public:
    explicit FenceGate(const ObjectHandle& handle) : Placement<Object>(handle) {}

    void Save(PersistStream& stream) override;
    void Load(PersistStream& stream) override;
    // A gate whose fence was not read with it goes to the nearest visible fence of the design;
    // with none it stays, detached, where it was.
    void ResolveLinks(const std::map<ObjectHandle, Control*>& created) override;
    void DetachFromHost() override;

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
    Model* GetGateModel() const;
    void GetModels(std::vector<Model*>& models) const override;
    void SetTransform(const Mat4& matrix) override;
    // A point pick of an unlocked gate takes the model's bounds, any other pick its parts.
    void IntersectRay(PickQuery& query) override;

    HostLink hostLink;
    float Width = 36.0f;
    float OpenAngle = 0.0f;
    bool SwitchHingeSide = false;
    // The model path as saved ("Path").
    std::wstring ModelPath;
    ResourceRef GateModel;
    float NaturalWidth = 1.0f;
    Mat4 LeftRest = kIdentityMatrix;
    Mat4 RightRest = kIdentityMatrix;
    bool IsDouble = false;

private:
    // The model's root part takes the gate's placement when it differs.
    void PlaceModel();
};
