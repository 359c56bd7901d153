#include "hardscape/walls/FenceGate.h"

#include "core/Box3.h"
#include "core/Mat4.h"
#include "core/PickQuery.h"
#include "core/Vec3.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "hardscape/walls/Fence.h"
#include "objects/DesignHost.h"
#include "objects/ObjectListOwner.h"
#include "render/Model.h"
#include "render/Part.h"

#include <cmath>

namespace {

constexpr float kAnyDistance = 9999999.0f;

Fence* FenceOf(const ObjectHandle& handle)
{
    Object* o = Object::FromHandle(handle);
    return o && o->IsKindOf(Fence::kClassId) ? static_cast<Fence*>(o) : nullptr;
}

} // namespace

void FenceGate::Save(PersistStream& stream)
{
    Object::Save(stream);
    stream.WritePath(L"Path", ModelPath);
    stream.WriteXform(m_transform);
    stream.WriteFloat(L"Width", Width);
    stream.WriteFloat(L"OpenAngle", OpenAngle);
    stream.WriteInt(L"SwitchHingeSide", SwitchHingeSide ? 1 : 0);
    HostLink link = hostLink;
    link.Index = m_host.Index;
    link.Magic = m_host.Magic;
    link.Save(stream);
}

void FenceGate::Load(PersistStream& stream)
{
    using namespace std::string_view_literals;
    Object::Load(stream);
    ModelPath.clear();
    if (stream.ReadPath(L"Path"sv, ModelPath))
        stream.SetCustomDataPath(ModelPath);
    m_transform = kIdentityMatrix;
    stream.ReadXform(m_transform);
    // Without a model to take a natural width from, a missing width keeps the stand-in's.
    OpenAngle = 0.0f;
    stream.ReadFloat(L"Width"sv, Width);
    stream.ReadFloat(L"OpenAngle"sv, OpenAngle);
    int hinge = 0;
    SwitchHingeSide = stream.ReadInt(L"SwitchHingeSide"sv, hinge) && hinge > 0;
    HostLink::Load(hostLink, stream);
    if (!ModelPath.empty())
        SetModel(ModelPath);
}

void FenceGate::ResolveLinks(const std::map<ObjectHandle, Control*>& created)
{
    Object::ResolveLinks(created);
    // A fence read before the gate came through its link already; one read after it through
    // the map, now that every object of the stream exists.
    if (!FenceOf(m_host) && FenceOf({hostLink.Index, hostLink.Magic}))
        m_host = {hostLink.Index, hostLink.Magic};
    if (Fence* fence = FenceOf(m_host)) {
        hostLink.Index = m_host.Index;
        hostLink.Magic = m_host.Magic;
        fence->AddGate(this);
        return;
    }
    const Vec3 at{m_transform.m[12], m_transform.m[13], m_transform.m[14]};
    AttachToNearestHost(at, kAnyDistance);
}

void FenceGate::DetachFromHost()
{
    if (Fence* fence = FenceOf(m_host))
        fence->RemoveGate(this);
    SetHost(nullptr);
    hostLink.Index = -1;
    hostLink.Magic = 0;
    hostLink.ID = 0;
}

void FenceGate::AttachToNearestHost(const Vec3& point, float maxDist, const std::vector<Object*>* candidates)
{
    DetachFromHost();
    std::vector<Object*> fences;
    if (candidates) {
        fences = *candidates;
    } else if (const ObjectListOwner* design = ListOwner()) {
        for (Object* o : design->Objects())
            if (o->IsKindOf(Fence::kClassId) && !o->HasState(StateHidden))
                fences.push_back(o);
    }
    float best = maxDist;
    HostLink kept;
    bool found = false;
    for (Object* o : fences) {
        if (!o || !o->IsKindOf(Fence::kClassId))
            continue;
        HostLink link;
        const float d = FindFencePoint(*static_cast<Fence*>(o), point, &link, nullptr, nullptr);
        // The first of equal distances wins.
        if (d < best) {
            best = d;
            kept = link;
            found = true;
        }
    }
    if (found)
        AttachToFence(kept);
}

void FenceGate::AttachToFence(HostLink link)
{
    Fence* fence = FenceOf({link.Index, link.Magic});
    Mat4 matrix;
    if (!fence || !fence->GetGateMatrix(matrix, link, Width))
        return;
    const ObjectHandle before = m_host;
    DetachFromHost();
    hostLink = link;
    const ObjectHandle host{link.Index, link.Magic};
    SetHost(&host);
    m_transform = matrix;
    fence->AddGate(this);
    PlaceModel();
    if (!(before == host))
        MarkChanged(1);
}

Model* FenceGate::GetGateModel() const { return static_cast<Model*>(GateModel.Get()); }

void FenceGate::SetModel(const std::wstring& path)
{
    Model* copy = TheDesignHost().LoadModelCopy(MakeRelativePath(path));
    GateModel.Reset(copy);
    NaturalWidth = 1.0f;
    LeftRest = RightRest = kIdentityMatrix;
    IsDouble = false;
    if (copy) {
        const Box3 bounds = copy->GetBounds();
        if (!Box3IsEmpty(bounds) && bounds.maxX - bounds.minX > 1.0f)
            NaturalWidth = bounds.maxX - bounds.minX;
    }
    if (std::fabs(Width) < 1e-5f)
        Width = NaturalWidth;
    if (copy && copy->Root()) {
        copy->UpdateMatrices();
        Part* left = copy->Root()->FindByName(L"gate_l");
        Part* right = copy->Root()->FindByName(L"gate_r");
        if (left && right) {
            LeftRest = left->local;
            RightRest = right->local;
            IsDouble = true;
        } else {
            // One leaf: the whole model turns, so it hangs under a root of its own.
            Part* leaf = copy->ReleaseRoot();
            leaf->name = L"$GateRootPart";
            auto* root = new Part(L"", copy);
            copy->SetRoot(root);
            root->AddChild(leaf);
            copy->MarkChanged();
        }
        // The placement is the new root's; the leaf keeps the model's own.
        copy->Root()->local = kIdentityMatrix;
        PlaceModel();
    }
    MarkChanged(1);
}

void FenceGate::PlaceModel()
{
    Model* model = GetGateModel();
    if (!model || !model->Root() || Mat4NearlyEqual(model->Root()->local, m_transform, 1e-5f))
        return;
    model->Root()->local = m_transform;
    model->MarkChanged();
}

void FenceGate::SetTransform(const Mat4& matrix)
{
    Placement<Object>::SetTransform(matrix);
    PlaceModel();
}

void FenceGate::GetModels(std::vector<Model*>& models) const
{
    if (Model* model = GetGateModel())
        models.push_back(model);
}

void FenceGate::IntersectRay(PickQuery& query)
{
    Model* model = GetGateModel();
    if (!model)
        return;
    PlaceModel();
    model->Pick(query, this, query.Mode == 1 && !HasState(StateLocked) ? 1 : 0);
}
