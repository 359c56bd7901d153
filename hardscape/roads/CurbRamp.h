#pragma once

#include "core/Box3.h"
#include "core/Mat4.h"
#include "hardscape/decks/Deck.h"
#include "objects/ControlClass.h"
#include "objects/Object.h"
#include "shape/Poly.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CurbRampMgrBase;
class PropList;
class SnapEngine;

// A ramp cut into a curb and sidewalk so that wheels can pass. It has no geometry of its own in
// 3D: it stands on its host's outline (a sidewalk, a curb or a road) by an edge and a fraction
// along it, and there the host's mesher builds its ramp section instead of the straight one. The
// ramp keeps its place, its width, the plan outlines of the cut, and its bounds.
class CurbRamp : public Object
{
    SODWICK_CONTROL_CLASS(CurbRamp, Object)
public:
    static constexpr uint32_t kUpdatePriority = 0x12000000;
    static constexpr float kDefaultWidth = 120.0f;
    static constexpr float kMinWidth = 24.0f;
    static constexpr float kMaxWidth = 720.0f;
    static constexpr int kWidthRow = 13;

    static void InitDefaultProps();
    static PropList& DefaultProps();

    explicit CurbRamp(const ObjectHandle& handle);
    CurbRamp() : CurbRamp(kNoHandle) {}
    ~CurbRamp() override;

    // ---- Object ----
    void Draw() override { DrawPlan(); }
    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void SetProperty(int id, const std::wstring& value) override;
    void GetProperty(int id, std::wstring& value) const override;
    void GetProps(PropList& props) const override { ListProperties(props); }
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    void OnRemoved() override;
    uint32_t GetUpdatePriority() const override { return kUpdatePriority; }
    Rect2 GetViewRect() const override;
    std::wstring GetDescription(int& nameId) const override;
    Box3 GetBounds3D() const override { return bounds; }
    Box3 GetCullBounds() const override { return bounds; }
    Mat4 GetTransform() const override { return transform; }
    void SetTransform(const Mat4& matrix) override;
    Vec3 GetPosition() const override { return hostPosition.position; }
    Vec3 GetCenter() const override { return hostPosition.position; }
    // A ramp stays on its host's edge: the move tool offers it none of its handles.
    bool AllowsMoveMode(int /*mode*/) const override { return false; }
    Vec3d SnapPoint(const Vec3d& point, SnapEngine* engine) override;
    void SnapMovedPosition(Vec3& out, const Vec3& proposed, SnapEngine* engine) override;
    void TransformShape(const Mat4& matrix) override { Transform(matrix); }
    void OnHostMirrored() override { FlipDist(); }
    bool IsPickable(const PickQuery& query) const override;
    void IntersectRay(PickQuery& query) override;
    void ResolveLinks(const std::map<ObjectHandle, Control*>& created) override;
    // A ramp is kept after a design is read only while its host resolves.
    bool IsValid() const override { return GetHost() != nullptr; }
    void DetachFromHost() override { Detach(); }

    // ---- CurbRamp ----
    void DrawPlan();
    void ListProperties(PropList& props) const;
    void Transform(const Mat4& matrix);
    void FlipDist();
    // The host's adapter: a sidewalk's or curb's, else a road's, else none.
    CurbRampMgrBase* HostAdapter() const;
    Object* GetHost() const;
    void Detach();
    void SetHostPosition(const HostPosition& where);
    // Detaches, then attaches to the nearest host of the list (every visible sidewalk, curb and
    // road of the design without one) when nearer than maxDist.
    void AttachToNearest(const Vec3& point, SnapEngine* snap, float maxDist, const std::vector<Object*>* hosts);
    // Slides the ramp to the nearest point of its own host from Pos.
    void Reattach();

    HostPosition hostPosition{kNoHandle, {0, 0, 0}, 0, 0.0f};
    Mat4 transform = kIdentityMatrix;
    float Width = kDefaultWidth;
    Poly footprint;
    Poly line;
    Box3 bounds = kEmptyBox3;
};
