/*
 * Hangs a gate model in a fence line and keeps its place, width, wood and open leaves in step with
 * that fence. SetModel loads and measures the model and settles whether it has one leaf or two.
 * The fence's GetGateMatrix then turns hostLink and Width into m_transform, which PlaceModel
 * copies to the model's root, while PoseLeaves stretches and turns the leaves below it. The
 * fence's opening is cut from the same hostLink and Width, so Rebuild passes its changes on to the
 * fence.
 */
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
#include "hardscape/walls/HostedGateImpl.h"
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

template class HostedGate<Placement<Object>, Fence>;

namespace {

constexpr float kDegrees = 0.017453292f;

const GateRowTexts kRowTexts{6448, 5312, FenceGate::kModelFolder, FenceGate::kClassName, FenceGate::kClassId, 0};

// S x T(h) x RotateY(a) x T(-h): turns about the vertical axis at x = -h, stretched by s.
Mat4 HingeMatrix(float s, float h, float a)
{
    // Factors apply to a point from left to right. For a model 36 wide centred on x = 0 and opened
    // to 48, s is 1.333 and h is 24: the edge at -18 goes to -24, then to 0, stays there through
    // the turn, and returns to -24.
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

} // namespace

// SetModel replaces only a width near zero, so this 36 outlasts the loading of a first model.
FenceGate::FenceGate(const ObjectHandle& handle) : HostedGate(handle) { Width = 36.0f; }

void FenceGate::Save(PersistStream& stream)
{
    Object::Save(stream);
    SaveGateKeys(stream, m_transform);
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
    // A width that is no width is the model's natural width.
    LoadGateKeys(stream);
    if (!ModelPath.empty())
        SetModel(ModelPath);
    // Must follow SetModel, which measures NaturalWidth. A width of zero was already replaced
    // there; a negative one passes its test and is caught here.
    if (Width <= 0.0f)
        Width = NaturalWidth;
}

void FenceGate::ResolveLinks(const std::map<ObjectHandle, Control*>& created)
{
    Object::ResolveLinks(created);
    if (RejoinHost())
        return;
    // With no saved host to rejoin, the translation of the loaded matrix is the point from which
    // the nearest fence is sought.
    const Vec3 at{m_transform.m[12], m_transform.m[13], m_transform.m[14]};
    AttachToNearestHost(at, kAnyDistance);
}

void FenceGate::AttachToNearestHost(const Vec3& point, float maxDist, const std::vector<Object*>* candidates)
{
    DetachFromHost();
    HostLink kept;
    if (FindNearestHost(point, nullptr, maxDist, candidates, kept))
        AttachToFence(kept);
}

// The link comes by value, so a caller may pass hostLink itself even though the gate detaches
// before storing it. The matrix is asked for first: if the fence is gone or gives no place, the
// gate keeps its present host. Hanging it again on the same fence marks no change.
void FenceGate::AttachToFence(HostLink link)
{
    Fence* fence = HostOf({link.Index, link.Magic});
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
        // Bounds that are empty or no wider than 1 leave the natural width at 1, so PoseLeaves
        // never divides by zero.
        if (!Box3IsEmpty(bounds) && bounds.maxX - bounds.minX > 1.0f)
            NaturalWidth = bounds.maxX - bounds.minX;
    }
    // Zero width asks for the model's own: with a model 42 wide, Width becomes 42. Other widths
    // stay and stretch the model.
    if (std::fabs(Width) < 1e-5f)
        Width = NaturalWidth;
    if (copy && copy->Root()) {
        copy->UpdateMatrices();
        Part* left = copy->Root()->FindByName(L"gate_l");
        Part* right = copy->Root()->FindByName(L"gate_r");
        // Both names must be found; a model with just one of them is hung as a single leaf.
        if (left && right) {
            LeftRest = left->local;
            RightRest = right->local;
            IsDouble = true;
        } else {
            // One leaf: the whole model turns, so it hangs under a root of its own.
            Part* leaf = copy->ReleaseRoot();
            // PoseLeaves finds the single leaf by this name, so the two must match.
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
    // Drawing, picking and bounds all come through here; the comparison keeps them from marking an
    // unmoved model as changed.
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
        // On a fence only the position of the matrix counts: it is brought to the fence line, and
        // the fence gives the full placement. If either call fails, hostLink stays as it was and
        // the matrix is taken unaltered.
        if (FindFencePlanLink(*fence, at, link) && fence->GetGateMatrix(placed, link, Width)) {
            hostLink = link;
            m = placed;
        }
    }
    Placement<Object>::SetTransform(m);
    PlaceModel();
}

void FenceGate::IntersectRay(PickQuery& query)
{
    Model* model = GetGateModel();
    if (!model)
        return;
    PlaceModel();
    PickHostedGate(*this, model, query);
}

FenceGate::~FenceGate()
{
    // AddGate handed the fence this very pointer, so it must be withdrawn before the object goes.
    if (Fence* fence = GetFence())
        fence->RemoveGate(this);
}

PropList& FenceGate::DefaultProps()
{
    static PropList table;
    return table;
}

void FenceGate::InitDefaultProps()
{
    PropList& table = DefaultProps();
    // The table is filled and registered once; later calls find it filled and return.
    if (!table.empty())
        return;
    FillDefaultRows(table, kRowTexts, kDefaultModel);
    RegisterDefaultProps(kClassId, table);
}

void FenceGate::GetProps(PropList& props) const { ListGateRows(props, kRowTexts); }

void FenceGate::SetProperty(int id, const std::wstring& value)
{
    if (id == 13) {
        // Zeroed before SetModel so that a newly chosen model comes in at its own width, not
        // stretched to the old one.
        Width = 0.0f;
        ModelPath = value;
        SetModel(value);
    } else if (!SetGateRow(id, value)) {
        return;
    }
    MarkChanged(1);
}

void FenceGate::GetProperty(int id, std::wstring& value) const
{
    if (id == 13)
        value = ModelPath;
    else
        GetGateRow(id, value);
}

std::unique_ptr<PropDlg> FenceGate::NewPropDlg(const std::vector<Object*>& selection) const
{
    return FenceGatePropDlg::ForSelection(selection);
}

// Each pose starts from the rest matrices, not from the current ones, so repeated calls don't add
// up. A double gate 72 wide with a natural width of 48 has s = 1.5 and h = 36: the left leaf turns
// about x = -36 and the right about x = 36, by opposite angles.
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
    // Changing both signs moves the hinge to the other edge while the free end still swings to the
    // same side of the fence.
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
            // Meshes already wearing this texture are skipped, which spares loading the bump
            // texture at each rebuild.
            if (mesh->material.GetColorTexture() == texture)
                continue;
            mesh->material.SetColorTexture(texture);
            mesh->material.LoadBumpTexture();
        }
    }
    Mat4 placed;
    // A copy, so hostLink changes only when the fence has given a placement.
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
    PlaceModel();
    DrawGate();
}

Box3 FenceGate::GetBounds3D() const
{
    Model* model = GetGateModel();
    if (!model)
        return Placement<Object>::GetBounds3D();
    // The root may lag behind m_transform, so it is brought up to date before measuring, even from
    // a const method.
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
    // SetTransform moves only the root; the swapped hinge side reaches the leaf through this call.
    // Double gates ignore the side.
    PoseLeaves();
}

void FenceGate::ReloadModel(const std::wstring& path)
{
    // Width is kept on a reload, so a model whose natural width has changed is stretched anew to
    // fit the same opening.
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
