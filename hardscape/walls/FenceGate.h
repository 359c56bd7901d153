#pragma once

#include "hardscape/buildings/HostLink.h"
#include "objects/ControlClass.h"
#include "objects/Object.h"
#include "objects/Placement.h"

#include <string>
#include <vector>

class Fence;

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

    HostLink hostLink;
    float Width = 36.0f;
    float OpenAngle = 0.0f;
    bool SwitchHingeSide = false;
    // The model path as saved ("Path"), kept until the gate loads its model.
    std::wstring ModelPath;
};
