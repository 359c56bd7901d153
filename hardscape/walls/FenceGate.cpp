#include "hardscape/walls/FenceGate.h"

#include "core/Box3.h"
#include "core/Mat4.h"
#include "core/PickQuery.h"
#include "core/Vec3.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "core/StringTable.h"
#include "core/TextCompare.h"
#include "core/TextUtil.h"
#include "hardscape/walls/Fence.h"
#include "hardscape/walls/FenceGatePropDlg.h"
#include "hardscape/walls/FenceValues.h"
#include "objects/DesignHost.h"
#include "plan/dimensions/LineDrawing.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "render/Material.h"
#include "render/ModelMesh.h"
#include "render/Texture.h"
#include "render/TextureDisplayName.h"
#include "objects/ObjectListOwner.h"
#include "render/Model.h"
#include "render/Part.h"
#include "render/RenderContext.h"
#include "shape/ShapeViewState.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

using namespace fencevalues;

namespace {

constexpr float kAnyDistance = 9999999.0f;
constexpr float kDegrees = 0.017453292f;
enum RowType { kTitle = 0, kGroup = 1, kNumber = 4, kModelPicker = 6, kCheckbox = 12 };
constexpr int kAngleKind = 3;

// An angle from a file or a panel: a number, within the row's range.
float OpenAngleOf(float v) { return std::isfinite(v) ? std::clamp(v, -FenceGate::kMaxOpenAngle, FenceGate::kMaxOpenAngle) : 0.0f; }

// S x T(h) x RotateY(a) x T(-h): turns about the vertical axis at x = -h, stretched by s.
Mat4 HingeMatrix(float s, float h, float a)
{
    Mat4 m = kIdentityMatrix;
    if (s != 1.0f)
        Mat4Scale(m, s, 1.0f, 1.0f);
    if (h != 0.0f)
        Mat4Translate(m, h, 0.0f, 0.0f);
    Mat4RotateY(m, a);
    if (h != 0.0f)
        Mat4Translate(m, -h, 0.0f, 0.0f);
    return m;
}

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
    // A width that is no width (0 or missing among them) is the model's natural width.
    OpenAngle = 0.0f;
    float width = 0.0f;
    stream.ReadFloat(L"Width"sv, width);
    Width = std::isfinite(width) && width > 0.0f ? width : 0.0f;
    stream.ReadFloat(L"OpenAngle"sv, OpenAngle);
    OpenAngle = OpenAngleOf(OpenAngle);
    int hinge = 0;
    SwitchHingeSide = stream.ReadInt(L"SwitchHingeSide"sv, hinge) && hinge > 0;
    HostLink::Load(hostLink, stream);
    if (!ModelPath.empty())
        SetModel(ModelPath);
    if (Width <= 0.0f)
        Width = NaturalWidth;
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
    ModelPath = MakeRelativePath(path);
    Model* copy = TheDesignHost().LoadModelCopy(ModelPath);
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
        PoseLeaves();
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
    Mat4 m = matrix;
    if (Fence* fence = GetFence()) {
        HostLink link = hostLink;
        const Vec3 at{matrix.m[12], matrix.m[13], matrix.m[14]};
        Mat4 placed;
        if (FindFencePlanLink(*fence, at, link) && fence->GetGateMatrix(placed, link, Width)) {
            hostLink = link;
            m = placed;
        }
    }
    Placement<Object>::SetTransform(m);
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

FenceGate::~FenceGate()
{
    if (Fence* fence = GetFence())
        fence->RemoveGate(this);
}

Fence* FenceGate::GetFence() const { return FenceOf(m_host); }

PropList& FenceGate::DefaultProps()
{
    static PropList table;
    return table;
}

void FenceGate::InitDefaultProps()
{
    PropList& table = DefaultProps();
    if (!table.empty())
        return;
    table.Set(Prop(11, Fill(6438, StringTable::Text(6448)), kTitle, {}, {}, {}, 0, 0));
    Object::InitDefaultProps();
    for (const Prop& row : Object::DefaultProps())
        if (row.type != kTitle)
            table.Set(row);
    table.Set(Prop(12, StringTable::Text(6229), kGroup, L"1", kClassName, {}, 0, 0));
    table.Set(Prop(13, kDefaultModel, kModelPicker, StringTable::Text(6329), kModelFolder, StringTable::Text(5312),
                   kClassId, 0));
    table.Set(Prop::MakeFloat(15, kAngleKind, 0.0f, 0, -kMaxOpenAngle, kMaxOpenAngle, StringTable::Text(6337),
                              -kMaxOpenAngle, kMaxOpenAngle));
    table.Set(Prop(16, L"0", kCheckbox, StringTable::Text(6394), {}, L"0", 0, 0));
    RegisterDefaultProps(kClassId, table);
}

void FenceGate::GetProps(PropList& props) const
{
    if (props.empty())
        props.Set(Prop(11, Fill(6445, StringTable::Text(6448)), kTitle, {}, {}, {}, 0, 0));
    props.Set(Prop(12, StringTable::Text(6229), kGroup, L"1", kClassName, {}, 0, 0));
    props.Set(Prop(13, ModelPath, kModelPicker, StringTable::Text(6329), kModelFolder, StringTable::Text(5312),
                   kClassId, 0));
    props.Set(Prop::MakeFloat(14, 1, Width, 0, 12, 360, StringTable::Text(6425), 12, 360));
    props.Set(Prop::MakeFloat(15, kAngleKind, OpenAngle, 0, -kMaxOpenAngle, kMaxOpenAngle, StringTable::Text(6337),
                              -kMaxOpenAngle, kMaxOpenAngle));
    props.Set(Prop(16, SwitchHingeSide ? L"1" : L"0", kCheckbox, StringTable::Text(6394), {}, {}, 0, 0));
}

void FenceGate::SetProperty(int id, const std::wstring& value)
{
    switch (id) {
    case 13:
        Width = 0.0f;
        ModelPath = value;
        SetModel(value);
        break;
    case 14: {
        const float w = Number(value);
        if (w > 0.0f)
            Width = w;
        break;
    }
    case 15:
        OpenAngle = OpenAngleOf(Number(value));
        PoseLeaves();
        break;
    case 16:
        SwitchHingeSide = std::wcstol(value.c_str(), nullptr, 10) > 0;
        PoseLeaves();
        break;
    default: return;
    }
    MarkChanged(1);
}

void FenceGate::GetProperty(int id, std::wstring& value) const
{
    switch (id) {
    case 13: value = ModelPath; return;
    case 14: value = FloatText(Width); return;
    case 15: value = FloatText(OpenAngle); return;
    case 16: value = SwitchHingeSide ? L"1" : L"0"; return;
    default: return;
    }
}

std::unique_ptr<PropDlg> FenceGate::NewPropDlg(const std::vector<Object*>& selection) const
{
    return FenceGatePropDlg::ForSelection(selection);
}

void FenceGate::PoseLeaves()
{
    Model* model = GetGateModel();
    if (!model || !model->Root())
        return;
    const float natural = NaturalWidth >= 1.0f ? NaturalWidth : 1.0f;
    const float s = Width / natural;
    float h = Width * 0.5f;
    float a = OpenAngle * kDegrees;
    if (IsDouble) {
        Mat4 left = LeftRest;
        Mat4Multiply(left, HingeMatrix(s, h, a));
        SetPartLocal(model->Root()->FindByName(L"gate_l"), left);
        Mat4 right = RightRest;
        Mat4Multiply(right, HingeMatrix(s, -h, -a));
        SetPartLocal(model->Root()->FindByName(L"gate_r"), right);
        return;
    }
    if (SwitchHingeSide) {
        h = -h;
        a = -a;
    }
    Mat4 leaf = LeftRest;
    Mat4Multiply(leaf, HingeMatrix(s, h, a));
    SetPartLocal(model->Root()->FindByName(L"$GateRootPart"), leaf);
}

void FenceGate::Rebuild()
{
    if (HasState(StateNotBuilt))
        AttachToFence(hostLink);
    Fence* fence = GetFence();
    if (!fence)
        return;
    if (Model* model = GetGateModel(); model && model->Root()) {
        // The gate wears its fence's wood; a fence without a texture gives the plain white one.
        Texture* texture = fence->GetTexture();
        if (!texture) {
            if (!PlainTexture.Get())
                PlainTexture.Reset(TheDesignHost().LoadTexture(Fence::kDefaultTexture, 0));
            texture = static_cast<Texture*>(PlainTexture.Get());
        }
        std::vector<ModelMesh*> meshes;
        model->Root()->CollectMeshes(meshes, true, 0);
        for (ModelMesh* mesh : meshes) {
            if (mesh->material.GetColorTexture() == texture)
                continue;
            mesh->material.SetColorTexture(texture);
            mesh->material.LoadBumpTexture();
        }
    }
    Mat4 placed;
    HostLink link = hostLink;
    if (fence->GetGateMatrix(placed, link, Width)) {
        hostLink = link;
        m_transform = placed;
        PlaceModel();
        PoseLeaves();
        if (!IsEditing() && !(GetChangeMask() & 2))
            fence->MarkChanged(1);
    }
}

void FenceGate::OnRemoved()
{
    Placement<Object>::OnRemoved();
    // The link stays: an undo that brings the gate back hangs it on the same fence.
    if (Fence* fence = GetFence())
        fence->RemoveGate(this);
}

void FenceGate::Draw()
{
    Model* model = GetGateModel();
    if (!model)
        return;
    PlaceModel();
    model->Draw(this);
    // In the plan a selected or highlighted gate shows the rectangle its model covers on screen.
    const RenderContext* context = RenderContext::Current();
    if (context && context->viewKind == 0 && IsMarkedInPlan(int(context->purpose)))
        DrawRectOutline(GetViewRect(), HasState(StateHighlighted));
}

void FenceGate::DrawShadow()
{
    if (Model* model = GetGateModel())
        model->DrawShadow(this);
}

void FenceGate::DrawPlanShadow(PlanShadows& shadows)
{
    if (Model* model = GetGateModel())
        model->DrawPlanShadow(shadows);
}

Rect2 FenceGate::GetViewRect() const
{
    const RenderContext* context = ShapeViewState::Current().view;
    Model* model = GetGateModel();
    if (!context || !model)
        return Placement<Object>::GetViewRect();
    return model->GetViewRect(*context, uint32_t(context->id), int(context->purpose));
}

Box3 FenceGate::GetBounds3D() const
{
    Model* model = GetGateModel();
    if (!model)
        return Placement<Object>::GetBounds3D();
    const_cast<FenceGate*>(this)->PlaceModel();
    return model->GetBounds();
}

std::wstring FenceGate::GetDescription(int& nameId) const
{
    nameId = 6448;
    return ModelPath;
}

void FenceGate::TransformShape(const Mat4& matrix)
{
    SwitchHingeSide = !SwitchHingeSide;
    Mat4 m = m_transform;
    Mat4Multiply(m, matrix);
    SetTransform(m);
    PoseLeaves();
}

void FenceGate::OnHostMirrored()
{
    OpenAngle = -OpenAngle;
    MarkChanged(1);
}

void FenceGate::SnapMovedPosition(Vec3& out, const Vec3& proposed, SnapEngine* engine)
{
    out = proposed;
    if (Fence* fence = GetFence()) {
        Vec3 nearest;
        if (FindFencePoint(*fence, proposed, nullptr, engine, &nearest) < kAnyDistance)
            out = nearest;
    }
}

bool FenceGate::UsesModel(const std::wstring& path) const { return EqualNoCase(path, ModelPath); }

void FenceGate::ReloadModel(const std::wstring& path)
{
    if (EqualNoCase(path, ModelPath))
        SetModel(ModelPath);
}

void FenceGate::AddToMaterialList()
{
    Fence* fence = GetFence();
    if (!fence)
        return;
    TheDesignHost().AddMaterialListRow(6064, 6081, GetTextureDisplayName(fence->TextureName), 1, 0, 0);
}
