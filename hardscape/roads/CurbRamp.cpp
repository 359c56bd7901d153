/*
 * Keeps a curb ramp attached to an edge of a sidewalk or road. The host position (handle, edge,
 * fraction along it and point) is the state that counts; transform, outlines and bounds are
 * derived from it in Rebuild through the host's adapter. Moves and edits change the position or
 * width and mark the ramp changed, and its rebuild marks the host in turn. Detaching clears the
 * position, while removal from the design keeps it for an undo.
 */
#include "hardscape/roads/CurbRamp.h"

#include "core/PickQuery.h"
#include "core/Polyline.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "core/Vec3d.h"
#include "document/PersistStream.h"
#include "document/Scene.h"
#include "hardscape/roads/CurbRampMgr.h"
#include "hardscape/roads/CurbRampPropDlg.h"
#include "hardscape/roads/Road.h"
#include "hardscape/roads/Sidewalk.h"
#include "objects/DesignHost.h"
#include "objects/ObjectListOwner.h"
#include "objects/OutlineHolder.h"
#include "objects/PersistValues.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "render/RenderContext.h"
#include "terrain/Terrain.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {

enum RampRowType { kRampTitle = 0, kRampGroup = 1 };
constexpr int kRampTypeText = 8305; // "Curb Ramp"
constexpr uint32_t kRampLineColour = 0xFFFF8C28;

// Guards against infinities and NaN only; the limits of the width row are not applied here.
float RampWidthOf(float v) { return std::isfinite(v) ? v : 0.0f; }

Prop RampWidthRow(float width)
{
    return Prop::MakeFloat(CurbRamp::kWidthRow, 1, width, 0, CurbRamp::kMinWidth, CurbRamp::kMaxWidth,
                           StringTable::Text(6425), CurbRamp::kMinWidth, 360.0f);
}

// The adapter is a member of the host, so the pointer is good only as long as the host lives.
// Curbs are served by the sidewalk branch, and null means the object cannot carry ramps.
CurbRampMgrBase* AdapterOf(Object* o)
{
    if (!o)
        return nullptr;
    if (o->IsKindOf(Sidewalk::kClassId))
        return &static_cast<Sidewalk*>(o)->ramps;
    if (o->IsKindOf(Road::kClassId))
        return &static_cast<Road*>(o)->rampHost;
    return nullptr;
}

} // namespace

PropList& CurbRamp::DefaultProps()
{
    static PropList table;
    return table;
}

void CurbRamp::InitDefaultProps()
{
    PropList& table = DefaultProps();
    if (!table.empty())
        return;
    table.Set(Prop(11, FormatWithText(StringTable::Text(6438), StringTable::Text(kRampTypeText)), kRampTitle, {},
                   {}, {}, 0, 0));
    // The base table must be filled before its rows are copied. Its title is left out so that the
    // ramp's own title stays the only one.
    Object::InitDefaultProps();
    for (const Prop& row : Object::DefaultProps())
        if (row.type != kRampTitle)
            table.Set(row);
    table.Set(Prop(12, StringTable::Text(6229), kRampGroup, L"1", kClassName, {}, 0, 0));
    table.Set(RampWidthRow(kDefaultWidth));
    RegisterDefaultProps(kClassId, table);
}

CurbRamp::CurbRamp(const ObjectHandle& handle) : Object(handle)
{
    SetStateBits(StateReceivesShadows | StateCastsShadows, false);
}

CurbRamp::~CurbRamp()
{
    // The ramp leaves the host's list before it dies, so the host does not go on using it.
    if (CurbRampMgrBase* adapter = HostAdapter())
        adapter->RemoveRamp(*this);
    hostPosition = HostPosition{kNoHandle, {0, 0, 0}, 0, 0.0f};
}

// ---- Host ----

Object* CurbRamp::GetHost() const
{
    // The host is held by handle and looked up on each call, so callers must expect null once it
    // is gone.
    Object* o = Object::FromHandle(hostPosition.host);
    return o && o->IsObject() ? o : nullptr;
}

CurbRampMgrBase* CurbRamp::HostAdapter() const { return AdapterOf(GetHost()); }

void CurbRamp::Detach()
{
    // The adapter is found through the handle, so this has to come before the position is cleared.
    // The point is cleared too: whoever still needs it takes a copy first.
    if (CurbRampMgrBase* adapter = HostAdapter())
        adapter->RemoveRamp(*this);
    hostPosition = HostPosition{kNoHandle, {0, 0, 0}, 0, 0.0f};
}

void CurbRamp::SetHostPosition(const HostPosition& where)
{
    CurbRampMgrBase* adapter = AdapterOf(Object::FromHandle(where.host));
    // A position without a usable host changes nothing, and the ramp keeps its present one.
    if (!adapter)
        return;
    CurbRampMgrBase* before = HostAdapter();
    const Vec3 oldPos = hostPosition.position;
    // The argument may be the ramp's own hostPosition, which Detach resets.
    const HostPosition copy = where;
    Detach();
    hostPosition = copy;
    adapter->AddRamp(*this);
    const Vec3 d = hostPosition.position - oldPos;
    // Setting the same place again marks nothing, which lets Rebuild call this without starting
    // another round. The point must move by at least 1e-5 along one axis, or the host must change;
    // a new edge or fraction alone does not count.
    if (adapter != before || std::fabs(d.x) >= 1e-5f || std::fabs(d.y) >= 1e-5f || std::fabs(d.z) >= 1e-5f)
        MarkChanged(1);
}

void CurbRamp::AttachToNearest(const Vec3& point, SnapEngine* snap, float maxDist, const std::vector<Object*>* hosts)
{
    // The point may be the ramp's own Pos, which detaching clears.
    const Vec3 at = point;
    Detach();
    std::vector<Object*> candidates;
    if (hosts) {
        // A given list is taken as it is, hidden objects included; objects without an adapter are
        // passed over below.
        candidates = *hosts;
    } else if (const ObjectListOwner* design = ListOwner()) {
        // Sidewalks are collected before roads, so a sidewalk wins when a road is equally near.
        for (Object* o : design->Objects())
            if (o->IsKindOf(Sidewalk::kClassId) && !o->HasState(StateHidden))
                candidates.push_back(o);
        for (Object* o : design->Objects())
            if (o->IsKindOf(Road::kClassId) && !o->HasState(StateHidden))
                candidates.push_back(o);
    }
    float best = CurbRampMgrBase::kNoDistance;
    HostPosition kept;
    for (Object* o : candidates) {
        CurbRampMgrBase* adapter = AdapterOf(o);
        if (!adapter)
            continue;
        HostPosition where;
        const float d = adapter->ProjectToHost(at, Width, &where, snap, nullptr, maxDist);
        // The first of equal distances wins.
        if (d < best) {
            best = d;
            kept = where;
        }
    }
    // The limit itself is already too far. When nothing qualifies, the ramp stays detached with
    // its position cleared.
    if (best < maxDist && best < CurbRampMgrBase::kNoDistance)
        SetHostPosition(kept);
}

void CurbRamp::Reattach()
{
    transform = kIdentityMatrix;
    // Only x and z are taken over, so the transform has no height and no rotation.
    transform.m[12] = hostPosition.position.x;
    transform.m[14] = hostPosition.position.z;
    if (Object* host = GetHost(); host && AdapterOf(host)) {
        // The present host is the only candidate, so a moved ramp slides along it and does not
        // jump to a neighbour that is nearer.
        const std::vector<Object*> own{host};
        AttachToNearest(hostPosition.position, nullptr, CurbRampMgrBase::kNoDistance, &own);
    }
}

void CurbRamp::FlipDist()
{
    // The fraction is measured from the other end of the edge: 0.25 becomes 0.75. The point is
    // left for the rebuild, which passes the position to the host's PositionRamp.
    hostPosition.distance = 1.0f - hostPosition.distance;
    MarkChanged(1);
}

// ---- Placement ----

void CurbRamp::SetTransform(const Mat4& matrix)
{
    // Of the matrix only the shift in x and z counts; turning, scaling and height are dropped
    // because the host decides how the ramp lies.
    hostPosition.position = {matrix.m[12], 0.0f, matrix.m[14]};
    Reattach();
}

void CurbRamp::Transform(const Mat4& matrix)
{
    // The move is added to the present transform first: a ramp at x = 100 shifted by 20 asks for
    // 120, and Reattach then brings that point back onto the host.
    Mat4 m = transform;
    Mat4Multiply(m, matrix);
    SetTransform(m);
}

Vec3d CurbRamp::SnapPoint(const Vec3d& point, SnapEngine* engine)
{
    // Only answers where the point would land on the host; the ramp itself does not move. Without
    // a host, or when the projection fails, the point comes back unchanged.
    CurbRampMgrBase* adapter = HostAdapter();
    Vec3 on{};
    const Vec3 p{float(point.x), float(point.y), float(point.z)};
    if (adapter &&
        adapter->ProjectToHost(p, Width, nullptr, engine, &on, CurbRampMgrBase::kNoDistance) <
            CurbRampMgrBase::kNoDistance)
        return {on.x, on.y, on.z};
    return point;
}

void CurbRamp::SnapMovedPosition(Vec3& out, const Vec3& proposed, SnapEngine* engine)
{
    const Vec3d snapped = SnapPoint({proposed.x, proposed.y, proposed.z}, engine);
    out = {float(snapped.x), float(snapped.y), float(snapped.z)};
}

// ---- Rebuild ----

void CurbRamp::Rebuild()
{
    if (HasState(StateNotBuilt)) {
        // Puts the ramp back into its host's list after an undo of its deletion.
        const HostPosition again = hostPosition;
        SetHostPosition(again);
    }
    // Looked up after the step above, which may just have attached the ramp again. Without a host
    // the old outlines stay as they are.
    CurbRampMgrBase* adapter = HostAdapter();
    if (!adapter)
        return;
    // Positioning comes first, since the transform and the outlines below both read hostPosition.
    adapter->PositionRamp(hostPosition, *this);
    transform = kIdentityMatrix;
    transform.m[12] = hostPosition.position.x;
    transform.m[14] = hostPosition.position.z;
    adapter->BuildRampOutlines(footprint, line, hostPosition, Width);
    // During an edit only the position and outlines follow; the bounds and the host wait for a
    // rebuild after it.
    if (IsBeingEdited())
        return;
    bounds = footprint.GetBounds();
    // A rebuild the host caused does not mark the host again: the exchange ends after one round.
    if (!(GetChangeMask() & 2))
        if (Object* host = GetHost())
            host->MarkChanged(1);
}

void CurbRamp::OnRemoved()
{
    // The host position stays: an undo that brings the ramp back finds its host again.
    if (CurbRampMgrBase* adapter = HostAdapter())
        adapter->RemoveRamp(*this);
    Object::OnRemoved();
}

// ---- Drawing and picking ----

void CurbRamp::DrawPlan()
{
    const RenderContext* context = RenderContext::Current();
    if (!context || context->viewKind != 0)
        return;
    // A ramp under edit shows its line, but leaves it out while its host is being edited as well.
    if (IsBeingEdited()) {
        Object* host = GetHost();
        if (!host || !host->IsBeingEdited())
            line.DrawPlanEdges(0, kRampLineColour, 6.0f);
        return;
    }
    if (!(GetHostLink() == kNoHandle))
        return;
    if ((IsSelected() || HasState(StateHighlighted)) && footprint.points.size() > 1)
        footprint.DrawPlanEdges(HasState(StateHighlighted) ? 1 : 0, 0xFFFFFFFFu, 0.0f);
}

Rect2 CurbRamp::GetViewRect() const { return OutlineViewRect(footprint); }

// The placing tool picks with mode 2, so ramps already there do not catch its ray.
bool CurbRamp::IsPickable(const PickQuery& query) const { return query.Mode == 1; }

void CurbRamp::IntersectRay(PickQuery& query)
{
    CurbRampMgrBase* adapter = HostAdapter();
    // Moves the hit back along the ray, so the ramp wins over the surface it lies on: a hit at 100
    // with back 2 counts as 98. It is recorded only if it is still in front of the start, within
    // the ray's length and nearer than the hit so far.
    const auto take = [&](const Vec3& hit, float back) {
        const Vec3 p = hit - query.Dir * back;
        const float d = Dot(p - query.Start, query.Dir);
        if (d >= 0.0f && d < query.Length && d < query.HitDist) {
            query.HitDist = kNone;
            PickQuery::RecordHit(query, this, p, {0, 1, 0}, d, -1, 0);
        }
    };
    Scene* scene = TheDesignHost().OpenDesign();
    Terrain* terrain = scene ? scene->GetTerrain() : nullptr;
    if (terrain && footprint.closed && footprint.points.size() >= 3 && !Box3IsEmpty(bounds)) {
        // The terrain is asked with a query of its own, so its hit does not end up in the caller's
        // result.
        PickQuery sub;
        PickQuery::Init(sub, query.Start, query.End, PickQuery::Terrain, nullptr, nullptr, nullptr, query.Mode);
        terrain->IntersectRayInRect(sub, Rect2{bounds.minX, bounds.minZ, bounds.maxX, bounds.maxZ});
        // The rectangle only narrows the search; the hit must also lie inside the footprint. The
        // host's height is added to the 2, so a height of 6 moves the hit back by 8.
        if (sub.Hit && PointInPolygonXZ(footprint.points, Vec2{sub.HitPoint.x, sub.HitPoint.z}))
            take(sub.HitPoint, 2.0f + (adapter ? adapter->GetHeight() : 0.0f));
    }
    if (!adapter)
        return;
    const float before = query.HitDist;
    // Remembered to tell a hit on one of the children from the one the query already held.
    Object* const hadObject = query.HitObject;
    adapter->PickChildren(query);
    if (query.Hit && query.HitDist < before && query.HitObject != hadObject) {
        const Vec3 hit = query.HitPoint;
        // The child's hit is the ramp's when it stands in front of it.
        query.HitDist = before;
        take(hit, 2.0f);
    }
}

// ---- Properties ----

void CurbRamp::ListProperties(PropList& props) const
{
    // A list that already has rows keeps the title it has.
    if (props.empty())
        props.Set(Prop(11, FormatWithText(L"%s", StringTable::Text(kRampTypeText)), kRampTitle, {}, {}, {}, 0, 0));
    props.Set(Prop(12, StringTable::Text(6229), kRampGroup, L"1", kClassName, {}, 0, 0));
    props.Set(RampWidthRow(Width));
}

void CurbRamp::SetProperty(int id, const std::wstring& value)
{
    if (id != kWidthRow)
        return;
    // Text without a number gives 0, and the row's minimum and maximum are not enforced here.
    Width = RampWidthOf(std::wcstof(value.c_str(), nullptr));
    MarkChanged(1);
}

void CurbRamp::GetProperty(int id, std::wstring& value) const
{
    if (id != kWidthRow)
        return;
    wchar_t buffer[64];
    // Gives six decimals, so 48 reads "48.000000"; even the largest float fits the 64 characters.
    std::swprintf(buffer, 64, L"%f", double(Width));
    value = buffer;
}

std::unique_ptr<PropDlg> CurbRamp::NewPropDlg(const std::vector<Object*>& selection) const
{
    return CurbRampPropDlg::ForSelection(selection);
}

std::wstring CurbRamp::GetDescription(int& nameId) const
{
    nameId = kRampTypeText;
    return {};
}

// ---- Design keys ----

void CurbRamp::Save(PersistStream& stream)
{
    Object::Save(stream);
    stream.WriteInt(L"Version", 100);
    stream.WriteValue(L"Width", FloatToText(Width, 0));
    // The host is stored as the two parts of its handle. The point saved below lets ResolveLinks
    // look for another host when that handle leads nowhere.
    WriteIntValue(stream, L"Index", hostPosition.host.Index);
    WriteUnsignedValue(stream, L"Magic", hostPosition.host.Magic);
    WriteIntValue(stream, L"ID", hostPosition.edgeId);
    stream.WriteValue(L"Dist", FloatToText(hostPosition.distance, 0));
    const float pos[3] = {hostPosition.position.x, hostPosition.position.y, hostPosition.position.z};
    stream.WriteValue(L"Pos", FloatsToText(pos, 3, 0));
}

void CurbRamp::Load(PersistStream& stream)
{
    using namespace std::string_view_literals;
    Object::Load(stream);
    int32_t version = 0;
    stream.ReadInt(L"Version"sv, version);
    float width = 0.0f;
    // A missing width reads as 0, not as the class default.
    Width = stream.ReadFloat(L"Width"sv, width) ? RampWidthOf(width) : 0.0f;
    HostPosition where{kNoHandle, {0, 0, 0}, 0, 0.0f};
    Deck::ReadHostPosition(where, stream);
    // A fraction from a file stays on its edge; what is no number reads 0.
    where.distance = std::isfinite(where.distance) ? std::clamp(where.distance, 0.0f, 1.0f) : 0.0f;
    hostPosition = where;
    // A ramp whose host the file does not hold goes to the nearest host once every object of
    // the file is in the design (ResolveLinks).
    if (CurbRampMgrBase* adapter = HostAdapter())
        adapter->AddRamp(*this);
    MarkChanged(1);
}

void CurbRamp::ResolveLinks(const std::map<ObjectHandle, Control*>& created)
{
    Object::ResolveLinks(created);
    // Covers a handle that finds nothing as well as one that finds an object of another kind. With
    // no host list given, the search takes the visible sidewalks and roads of the ramp's own
    // design.
    if (!HostAdapter())
        AttachToNearest(hostPosition.position, nullptr, CurbRampMgrBase::kNoDistance, nullptr);
}
