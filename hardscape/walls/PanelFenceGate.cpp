/*
 * Hangs a gate model on one segment of a panel fence and swings its leaves open. SetModel loads a
 * copy, measures its centre, width and hinge offset and stores the rest matrices of the leaves;
 * PoseLeaves combines these with the matrix the fence gives for the gate's link, so a model has to
 * be loaded before a pose has an effect. Attaching, dragging and rebuilding all ask the fence's
 * GetGateMatrix, which may shift the link along its segment, and the shifted link is stored back.
 * m_placement holds the result without the model's centring, which is multiplied in front when the
 * root is written.
 */
#include "hardscape/walls/PanelFenceGate.h"

#include "core/Box3.h"
#include "core/Mat4.h"
#include "core/PickQuery.h"
#include "core/StringTable.h"
#include "core/TextCompare.h"
#include "core/TextUtil.h"
#include "core/Vec3.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "hardscape/walls/Fence.h"
#include "hardscape/walls/FenceGatePropDlg.h"
#include "hardscape/walls/FenceValues.h"
#include "hardscape/walls/HostedGateImpl.h"
#include "hardscape/walls/PanelFence.h"
#include "objects/DesignHost.h"
#include "objects/ObjectListOwner.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "render/Model.h"
#include "render/Part.h"
#include "render/RenderContext.h"
#include "shape/ShapeViewState.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>

using namespace fencevalues;

// Emits the template's members for this pair of types in this translation unit.
template class HostedGate<Object, PanelFence>;

namespace {

// Radians in one degree: an OpenAngle of 90 becomes about 1.5708.
constexpr float kDegrees = 0.017453292f;
// The model picker's edit button opens the gate's materials.
constexpr int kEditMaterialsCode = 17;

// Used both for the class defaults and for the rows of a selected gate, so the two lists share
// their texts and model folder.
const GateRowTexts kRowTexts{8340, 5371, PanelFenceGate::kModelFolder, PanelFenceGate::kClassName,
                             PanelFenceGate::kClassId, kEditMaterialsCode};

// The left factor acts first on a point, since the translation sits in m[12] to m[14]:
// Times(CentringMatrix, H) centres the model and then places it. The first matrix comes by value
// because Mat4Multiply writes into it.
Mat4 Times(Mat4 a, const Mat4& b)
{
    Mat4Multiply(a, b);
    return a;
}

// The mirror in x.
Mat4 MirrorX()
{
    Mat4 m = kIdentityMatrix;
    Mat4Scale(m, -1.0f, 1.0f, 1.0f);
    return m;
}

// S(m) x T(p) x RotateY(a) x T(-p) x S(e), each scale skipped when it is exactly 1 and each
// translation when it is 0: the leaf turns rigidly at the gate's true width although the
// fence's matrix stretches the gate in x.
Mat4 LeafTurn(float m, float p, float a, float e)
{
    // With a model 40 wide in a gate 60 wide, m is 1.5 and e is 40/60: the leaf is widened to true
    // size, its hinge moved to x = 0, turned, moved back and narrowed again, and the fence's
    // stretch of 1.5 then restores the true width. Turning inside the stretched frame would shear
    // the leaf.
    Mat4 r = kIdentityMatrix;
    if (m != 1.0f)
        Mat4Scale(r, m, 1.0f, 1.0f);
    if (p != 0.0f)
        Mat4Translate(r, p, 0.0f, 0.0f);
    Mat4RotateY(r, a);
    if (p != 0.0f)
        Mat4Translate(r, -p, 0.0f, 0.0f);
    if (e != 1.0f)
        Mat4Scale(r, e, 1.0f, 1.0f);
    return r;
}

Part* FindLeaf(Model* model, const wchar_t* name)
{
    return model && model->Root() ? model->Root()->FindByName(name) : nullptr;
}

} // namespace

PropList& PanelFenceGate::DefaultProps()
{
    static PropList table;
    return table;
}

void PanelFenceGate::InitDefaultProps()
{
    // The table is filled and registered once; a later call finds rows in it and leaves them as
    // they are.
    PropList& table = DefaultProps();
    if (!table.empty())
        return;
    FillDefaultRows(table, kRowTexts, kDefaultModel);
    RegisterDefaultProps(kClassId, table);
}

PanelFenceGate::PanelFenceGate(const ObjectHandle& handle) : HostedGate(handle) {}

// The fence drops the gate while the host is still set, so that its list keeps no pointer to a
// destroyed gate.
PanelFenceGate::~PanelFenceGate()
{
    if (PanelFence* fence = GetFence())
        fence->RemoveGate(this);
    SetHost(nullptr);
    hostLink.Index = -1;
    hostLink.Magic = 0;
    CustMats.Clear();
}


void PanelFenceGate::SetRootMatrix(const Mat4& matrix)
{
    if (Model* model = GetGateModel())
        SetPartLocal(model->Root(), matrix);
}

// The centring is left out, so that a matrix read here and handed back to SetTransform is not
// centred twice.
Mat4 PanelFenceGate::GetTransform() const { return m_placement; }

void PanelFenceGate::SetModel(const std::wstring& path)
{
    ModelPath = MakeRelativePath(path);
    Model* copy = TheDesignHost().LoadModelCopy(ModelPath);
    GateModel.Reset(copy);
    LeafCount = 0;
    LeafOffset = 0.0f;
    LeafRest = RightRest = CentringMatrix = kIdentityMatrix;
    // The pointer led into the model just replaced.
    m_leaf = nullptr;
    NaturalWidth = 1.0f;
    if (copy) {
        CustMats.Build(*copy, ModelPath);
        const Box3 B = copy->GetBounds();
        if (!Box3IsEmpty(B)) {
            CentringMatrix = kIdentityMatrix;
            // Centres in x and z only; the height is left alone. Bounds from 10 to 50 in x give a
            // shift of -30 and a NaturalWidth of 40.
            Mat4Translate(CentringMatrix, -(B.minX + B.maxX) * 0.5f, 0.0f, -(B.minZ + B.maxZ) * 0.5f);
            NaturalWidth = std::max(B.maxX - B.minX, 1.0f);
        }
        // The centring goes on the root before the leaves are measured, because LeafOffset
        // subtracts the centred left end.
        SetPartLocal(copy->Root(), CentringMatrix);
        copy->UpdateMatrices();
        std::vector<PartPlacement> found;
        if (copy->Root())
            copy->Root()->FindByPrefix(L"gate", found, kIdentityMatrix, true);
        // The box of the single or left leaf. With bounds of 10 to 50 the centred left end is -20,
        // so a leaf box starting at -16 gives a LeafOffset of 4.
        Box3 L = kEmptyBox3;
        for (const PartPlacement& p : found) {
            // A part named exactly "gate" ends the search and replaces whatever an earlier
            // "gate_l" left, its box included.
            if (PartNameEquals(p.part->name, L"gate")) {
                LeafRest = Times(p.part->local, p.matrix);
                LeafCount = 1;
                m_leaf = p.part;
                L = kEmptyBox3;
                p.part->AddToBounds(L);
                break;
            }
            if (PartNameEquals(p.part->name, L"gate_l")) {
                LeafRest = Times(p.part->local, p.matrix);
                // Capped at 2, because PoseLeaves tells apart just no leaf, one leaf and a pair.
                LeafCount = std::min(LeafCount + 1, 2);
                m_leaf = p.part;
                p.part->AddToBounds(L);
            } else if (PartNameEquals(p.part->name, L"gate_r")) {
                RightRest = Times(p.part->local, p.matrix);
                LeafCount = std::min(LeafCount + 1, 2);
                if (!m_leaf)
                    m_leaf = p.part;
            }
        }
        // Both measured in the centred frame, so that an off-centre model's leaf keeps its
        // place from the model's left end.
        if (!Box3IsEmpty(L) && !Box3IsEmpty(B))
            LeafOffset = L.minX - (B.minX - (B.minX + B.maxX) * 0.5f);
    }
    // A width of 0 asks for the model's own; ReloadModel and the model row set it for that
    // purpose.
    if (Width == 0.0f)
        Width = NaturalWidth;
    PoseLeaves();
    MarkChanged(1);
}

void PanelFenceGate::ReloadModel(const std::wstring& path)
{
    if (!EqualNoCase(path, ModelPath))
        return;
    // The changed file may have another width, so the gate takes the new natural one and a width
    // set before is given up.
    Width = 0.0f;
    SetModel(ModelPath);
}

void PanelFenceGate::SetCustomMaterials(const CustomMaterials& materials)
{
    CustMats.CopyFrom(materials.pairs);
    SetModel(ModelPath);
}

std::unique_ptr<MaterialSlotList> PanelFenceGate::GetMaterialSlots() const
{
    return ModelMaterialSlots(this, GetGateModel());
}

void PanelFenceGate::SetMaterialPairs(const std::vector<MaterialPair>& pairs)
{
    CustMats.CopyFrom(pairs);
    SetModel(ModelPath);
}

// Nothing changes when there is no fence, model or root part, or when the fence finds no place for
// the link.
void PanelFenceGate::PoseLeaves()
{
    PanelFence* fence = GetFence();
    Model* model = GetGateModel();
    if (!fence || !model || !model->Root())
        return;
    Mat4 H;
    // A copy, because GetGateMatrix may change the link; it is taken over only on success.
    HostLink link = hostLink;
    if (!fence->GetGateMatrix(H, link, Width, NaturalWidth))
        return;
    hostLink = link;
    // A pair of leaves has no hinge side to switch.
    const bool mirrored = SwitchHingeSide && LeafCount != 2;
    if (mirrored)
        H = Times(MirrorX(), H);
    m_placement = H;
    const Mat4 root = Times(CentringMatrix, H);
    // The same lower limit of 1 as in GetGateMatrix, so that m equals the stretch contained in H.
    const float natural = NaturalWidth >= 1.0f ? NaturalWidth : 1.0f;
    const float m = Width / natural;
    const float e = natural / std::max(Width, 1.0f);
    // The hinge's distance from the left end at the gate's true width. With LeafOffset 4, Width 60
    // and m 1.5 it is 6, so the hinge lies at -24 and the shift w - o of 24 brings it to 0.
    const float o = m * LeafOffset;
    const float w = Width * 0.5f;
    const float a = OpenAngle * kDegrees;
    if (LeafCount == 2) {
        SetRootMatrix(root);
        SetPartLocal(FindLeaf(model, L"gate_l"), Times(LeafRest, LeafTurn(m, w - o, a, e)));
        // The right leaf uses the left one's offset from the other end and the opposite angle, so
        // both swing to the same side.
        SetPartLocal(FindLeaf(model, L"gate_r"), Times(RightRest, LeafTurn(m, o - w, -a, e)));
        return;
    }
    if (LeafCount == 1) {
        SetRootMatrix(root);
        const Mat4 turn = LeafTurn(m, w - o, a, e);
        // The leaf is mirrored before the turn and again through H: its shape comes out
        // unmirrored, while the swing moves to the other end.
        SetPartLocal(m_leaf, Times(LeafRest, mirrored ? Times(MirrorX(), turn) : turn));
        return;
    }
    // No leaf: the whole model turns about its left end (its right end when switched).
    const Mat4 turn = LeafTurn(m, w, a, e);
    SetRootMatrix(Times(mirrored ? Times(MirrorX(), turn) : turn, root));
}

// Both checks come before the detaching, so an unknown fence or a refused link leaves the gate on
// its present one.
void PanelFenceGate::AttachToFence(HostLink link)
{
    PanelFence* fence = HostOf({link.Index, link.Magic});
    Mat4 matrix;
    if (!fence || !fence->GetGateMatrix(matrix, link, Width, NaturalWidth))
        return;
    const ObjectHandle before = m_host;
    DetachFromHost();
    hostLink = link;
    const ObjectHandle host{link.Index, link.Magic};
    SetHost(&host);
    m_placement = matrix;
    SetRootMatrix(Times(CentringMatrix, matrix));
    fence->AddGate(this);
    // The matrix written above lacks the switched hinge's mirror and the leaf turn. On the same
    // fence PoseLeaves adds them at once, without marking a change.
    if (before == host)
        PoseLeaves();
    else
        MarkChanged(1);
}

void PanelFenceGate::AttachToNearestHost(const Vec3& point, SnapEngine* engine, float maxDist,
                                         const std::vector<Object*>* candidates)
{
    // The gate is detached even when no fence is found; ResolveLinks relies on HasHost to notice
    // that.
    DetachFromHost();
    HostLink kept;
    if (FindNearestHost(point, engine, maxDist, candidates, kept))
        AttachToFence(kept);
}

// On a fence only the matrix's position counts: it is projected to a link, and direction and
// stretch come from the fence. Without a fence, or without a link there, the matrix is taken as
// given.
void PanelFenceGate::SetTransform(const Mat4& matrix)
{
    Mat4 m = matrix;
    if (PanelFence* fence = GetFence()) {
        HostLink link = hostLink;
        const Vec3 at{matrix.m[12], matrix.m[13], matrix.m[14]};
        Mat4 placed;
        if (FindFencePlanLink(*fence, at, link) && fence->GetGateMatrix(placed, link, Width, NaturalWidth)) {
            hostLink = link;
            m = placed;
            if (SwitchHingeSide && LeafCount != 2)
                m = Times(MirrorX(), m);
            if (!IsEditing())
                fence->MarkChanged(1);
        }
    }
    m_placement = m;
    SetRootMatrix(Times(CentringMatrix, m));
}

void PanelFenceGate::TransformShape(const Mat4& matrix)
{
    // Toggled on each call, which suits a mirroring matrix, and before SetTransform, which reads
    // it.
    SwitchHingeSide = !SwitchHingeSide;
    SetTransform(Times(m_placement, matrix));
    MarkChanged(1);
}

void PanelFenceGate::Rebuild()
{
    // A gate not built yet joins the fence its stored link names before it is posed.
    if (HasState(StateNotBuilt))
        AttachToFence(hostLink);
    PanelFence* fence = GetFence();
    if (!fence)
        return;
    PoseLeaves();
    // Neither an edit in progress nor a change with bit 2 in its mask is passed on to the fence.
    if (!IsEditing() && !(GetChangeMask() & 2))
        fence->MarkChanged(1);
}

void PanelFenceGate::OnRemoved()
{
    Object::OnRemoved();
    if (PanelFence* fence = GetFence())
        fence->RemoveGate(this);
}

void PanelFenceGate::Save(PersistStream& stream)
{
    Object::Save(stream);
    SaveGateKeys(stream, m_placement);
    // The key is written only when materials were changed, and Load takes it as the sign that
    // their keys follow.
    if (CustMats.CountChanged() > 0) {
        stream.WriteValue(L"CustMats", L"1");
        CustMats.Save(stream);
    }
}

void PanelFenceGate::Load(PersistStream& stream)
{
    using namespace std::string_view_literals;
    Object::Load(stream);
    std::wstring path;
    if (stream.ReadPath(L"Path"sv, path))
        stream.SetCustomDataPath(path);
    m_placement = kIdentityMatrix;
    stream.ReadXform(m_placement);
    LoadGateKeys(stream);
    CustMats.Clear();
    // The model has to be there before the materials are read, since CustMats.Load needs it; the
    // second SetModel then builds a copy with them.
    SetModel(path.empty() ? std::wstring(kDefaultModel) : path);
    int custom = 0;
    if (stream.ReadInt(L"CustMats"sv, custom) && custom > 0 && GetGateModel()) {
        CustMats.Load(stream, *GetGateModel(), false);
        SetModel(ModelPath);
    }
    SetRootMatrix(Times(CentringMatrix, m_placement));
    MarkChanged(1);
}

void PanelFenceGate::ResolveLinks(const std::map<ObjectHandle, Control*>& created)
{
    Object::ResolveLinks(created);
    if (RejoinHost())
        return;
    const Vec3 at{m_placement.m[12], m_placement.m[13], m_placement.m[14]};
    // Kept before the attempt, which starts by detaching.
    const Mat4 kept = m_placement;
    AttachToNearestHost(at, nullptr, kAnyDistance);
    // No panel fence to hang on: the gate stays, detached, where it was.
    if (!HasHost())
        m_placement = kept;
}

void PanelFenceGate::GetProps(PropList& props) const { ListGateRows(props, kRowTexts); }

void PanelFenceGate::SetProperty(int id, const std::wstring& value, const PropUndoData* undo)
{
    switch (id) {
    case 13:
        // Without a stored width the gate takes the new model's natural one. An undo record brings
        // the old width back if it is finite and positive.
        Width = 0.0f;
        if (undo) {
            CustMats.ReadBlob(*undo);
            if (undo->size() > 1 && (*undo)[1].size() == sizeof(float)) {
                float w = 0.0f;
                std::memcpy(&w, (*undo)[1].data(), sizeof w);
                Width = std::isfinite(w) && w > 0.0f ? w : 0.0f;
            }
        }
        SetModel(value);
        return;
    default:
        // An unknown row or a refused value leaves the gate unmarked.
        if (!SetGateRow(id, value))
            return;
        break;
    }
    MarkChanged(1);
}

void PanelFenceGate::GetProperty(int id, std::wstring& value) const { GetProperty(id, value, nullptr); }

void PanelFenceGate::GetProperty(int id, std::wstring& value, PropUndoData* undo) const
{
    switch (id) {
    case 13:
        value = ModelPath;
        if (undo) {
            undo->clear();
            CustMats.WriteBlob(*undo);
            // Exactly two blobs, so that the width is in slot 1, where SetProperty looks for it,
            // however many the materials wrote.
            undo->resize(2);
            (*undo)[1].resize(sizeof(float));
            std::memcpy((*undo)[1].data(), &Width, sizeof(float));
        }
        return;
    default: GetGateRow(id, value); return;
    }
}

std::unique_ptr<PropDlg> PanelFenceGate::NewPropDlg(const std::vector<Object*>& selection) const
{
    return PanelFenceGatePropDlg::ForSelection(selection);
}

void PanelFenceGate::Draw() { DrawGate(); }

Box3 PanelFenceGate::GetBounds3D() const
{
    Model* model = GetGateModel();
    return model ? model->GetBounds() : Object::GetBounds3D();
}

std::wstring PanelFenceGate::GetDescription(int& nameId) const
{
    nameId = 8340;
    return ModelPath;
}

void PanelFenceGate::IntersectRay(PickQuery& query)
{
    PickHostedGate(*this, GetGateModel(), query);
}

void PanelFenceGate::AddToMaterialList()
{
    // A gate without a fence is not listed.
    if (GetFence())
        TheDesignHost().AddMaterialListRow(6064, 8338, ModelPath, 1, 0, 0);
}
