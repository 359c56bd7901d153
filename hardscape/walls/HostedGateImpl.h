/*
 * Implements what gates hung on a fence share: finding the fence, staying attached to it, drawing,
 * saving and the property rows. The host handle in m_host decides which fence a gate belongs to,
 * while hostLink carries the same identity through a file. Loading therefore takes two steps:
 * LoadGateKeys reads the link, and RejoinHost resolves it once the stream's objects exist and
 * registers the gate with its fence. Angles from files and panels pass through one clamp before
 * they are stored.
 */
#pragma once

// The gates' shared operations, for the two gate files that instantiate them.
#include "hardscape/walls/HostedGate.h"

#include "core/StringTable.h"
#include "core/TextCompare.h"
#include "document/PersistStream.h"
#include "hardscape/walls/FenceValues.h"
#include "objects/ObjectListOwner.h"
#include "objects/properties/PropList.h"
#include "plan/dimensions/LineDrawing.h"
#include "render/Model.h"
#include "render/RenderContext.h"
#include "shape/ShapeViewState.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <string_view>

// The kind is tested before the cast, so a handle to nothing or to another kind of object gives
// null, which callers take as no fence.
template <class Base, class Host>
Host* HostedGate<Base, Host>::HostOf(const ObjectHandle& handle)
{
    Object* o = Object::FromHandle(handle);
    return o && o->IsKindOf(Host::kClassId) ? static_cast<Host*>(o) : nullptr;
}

template <class Base, class Host>
Host* HostedGate<Base, Host>::GetFence() const
{
    return HostOf(this->m_host);
}

template <class Base, class Host>
Model* HostedGate<Base, Host>::GetGateModel() const
{
    return static_cast<Model*>(GateModel.Get());
}

// 200 becomes 160 and -200 becomes -160; a value that is not finite becomes 0, since a clamp alone
// would let NaN through.
template <class Base, class Host>
float HostedGate<Base, Host>::OpenAngleOf(float v)
{
    return std::isfinite(v) ? std::clamp(v, -kMaxOpenAngle, kMaxOpenAngle) : 0.0f;
}

template <class Base, class Host>
void HostedGate<Base, Host>::DetachFromHost()
{
    // The fence has to be looked up and told while the gate still holds its host; after
    // SetHost(nullptr) there is no handle left to find it by.
    if (Host* fence = GetFence())
        fence->RemoveGate(this);
    this->SetHost(nullptr);
    hostLink.Index = -1;
    hostLink.Magic = 0;
    hostLink.ID = 0;
}

template <class Base, class Host>
void HostedGate<Base, Host>::OnHostMirrored()
{
    // A mirrored leaf swings the other way, so 45 becomes -45. The allowed range is symmetric, so
    // the result needs no clamp.
    OpenAngle = -OpenAngle;
    this->MarkChanged(1);
}

template <class Base, class Host>
void HostedGate<Base, Host>::SnapMovedPosition(Vec3& out, const Vec3& proposed, SnapEngine* engine)
{
    out = proposed;
    // A hosted gate slides along its own fence, to the point nearest the proposed one. A gate
    // without a fence takes the proposal unchanged.
    if (Host* fence = GetFence()) {
        Vec3 nearest;
        if (FindFencePoint(*fence, proposed, nullptr, engine, &nearest) < kAnyDistance)
            out = nearest;
    }
}

template <class Base, class Host>
bool HostedGate<Base, Host>::UsesModel(const std::wstring& path) const
{
    return EqualNoCase(path, ModelPath);
}

template <class Base, class Host>
void HostedGate<Base, Host>::GetModels(std::vector<Model*>& models) const
{
    if (Model* model = GetGateModel())
        models.push_back(model);
}

template <class Base, class Host>
void HostedGate<Base, Host>::DrawShadow()
{
    if (Model* model = GetGateModel())
        model->DrawShadow(this);
}

template <class Base, class Host>
void HostedGate<Base, Host>::DrawPlanShadow(PlanShadows& shadows)
{
    if (Model* model = GetGateModel())
        model->DrawPlanShadow(shadows);
}

template <class Base, class Host>
void HostedGate<Base, Host>::DrawGate()
{
    Model* model = GetGateModel();
    if (!model)
        return;
    model->Draw(this);
    const RenderContext* context = RenderContext::Current();
    if (!context || context->viewKind != 0 || !model->Root())
        return;
    std::vector<Vec3> corners;
    GateFootprints(*model->Root(), corners);
    // Four consecutive corners make one footprint. The bound also covers an empty list, where i -
    // 4 style arithmetic on an unsigned size would wrap.
    for (size_t i = 0; i + 4 <= corners.size(); i += 4)
        DrawClippedPolyline(&corners[i], 4, true, 0, kGatePlanColour, kGatePlanWidth);
    if (this->IsMarkedInPlan(int(context->purpose)))
        DrawRectOutline(GetViewRect(), this->HasState(Object::StateHighlighted));
}

template <class Base, class Host>
Rect2 HostedGate<Base, Host>::GetViewRect() const
{
    const RenderContext* context = ShapeViewState::Current().view;
    Model* model = GetGateModel();
    if (!context || !model)
        return Base::GetViewRect();
    return model->GetViewRect(*context, uint32_t(context->id), int(context->purpose));
}

template <class Base, class Host>
bool HostedGate<Base, Host>::FindNearestHost(const Vec3& point, SnapEngine* engine, float maxDist,
                                             const std::vector<Object*>* candidates, HostLink& kept) const
{
    std::vector<Object*> fences;
    // Given candidates are taken as they are, hidden fences included; the loop below still skips
    // nulls and other kinds.
    if (candidates) {
        fences = *candidates;
    } else if (const ObjectListOwner* design = this->ListOwner()) {
        for (Object* o : design->Objects())
            if (o->IsKindOf(Host::kClassId) && !o->HasState(Object::StateHidden))
                fences.push_back(o);
    }
    float best = maxDist;
    bool found = false;
    for (Object* o : fences) {
        if (!o || !o->IsKindOf(Host::kClassId))
            continue;
        // The link goes to a local first, so a farther fence can't overwrite the best one and kept
        // stays untouched when nothing is found. With maxDist 100 and distances 40, 25 and 25, the
        // second fence wins.
        HostLink link;
        const float d = FindFencePoint(*static_cast<Host*>(o), point, &link, engine, nullptr);
        if (d < best) {
            best = d;
            kept = link;
            found = true;
        }
    }
    return found;
}

template <class Base, class Host>
bool HostedGate<Base, Host>::RejoinHost()
{
    // A host that already resolves is left alone; the loaded link is tried when it doesn't.
    // hostLink is then set from m_host, so both name the same fence before the gate is added.
    if (!HostOf(this->m_host) && HostOf({hostLink.Index, hostLink.Magic}))
        this->m_host = {hostLink.Index, hostLink.Magic};
    Host* fence = HostOf(this->m_host);
    if (!fence)
        return false;
    hostLink.Index = this->m_host.Index;
    hostLink.Magic = this->m_host.Magic;
    fence->AddGate(this);
    return true;
}

template <class Base, class Host>
void HostedGate<Base, Host>::SaveGateKeys(PersistStream& stream, const Mat4& placement)
{
    stream.WritePath(L"Path", ModelPath);
    stream.WriteXform(placement);
    stream.WriteFloat(L"Width", Width);
    stream.WriteFloat(L"OpenAngle", OpenAngle);
    stream.WriteInt(L"SwitchHingeSide", SwitchHingeSide ? 1 : 0);
    // A copy takes the current host handle, so the file names the present fence even where
    // hostLink differs, and saving leaves hostLink unchanged.
    HostLink link = hostLink;
    link.Index = this->m_host.Index;
    link.Magic = this->m_host.Magic;
    link.Save(stream);
}

template <class Base, class Host>
void HostedGate<Base, Host>::LoadGateKeys(PersistStream& stream)
{
    using namespace std::string_view_literals;
    float width = 0.0f;
    stream.ReadFloat(L"Width"sv, width);
    Width = std::isfinite(width) && width > 0.0f ? width : 0.0f;
    OpenAngle = 0.0f;
    stream.ReadFloat(L"OpenAngle"sv, OpenAngle);
    OpenAngle = OpenAngleOf(OpenAngle);
    int hinge = 0;
    SwitchHingeSide = stream.ReadInt(L"SwitchHingeSide"sv, hinge) && hinge > 0;
    HostLink::Load(hostLink, stream);
}

template <class Base, class Host>
Prop HostedGate<Base, Host>::OpenAngleRow(float angle)
{
    // Both row lists take row 15 from here, so the defaults and a placed gate offer the same
    // range.
    return Prop::MakeFloat(15, kAngleKind, angle, 0, -kMaxOpenAngle, kMaxOpenAngle, StringTable::Text(6337),
                           -kMaxOpenAngle, kMaxOpenAngle);
}

template <class Base, class Host>
void HostedGate<Base, Host>::FillDefaultRows(PropList& table, const GateRowTexts& texts, const wchar_t* defaultModel)
{
    table.Set(Prop(11, fencevalues::Fill(6438, StringTable::Text(texts.nameId)), kTitleRow, {}, {}, {}, 0, 0));
    // The inherited defaults have to be filled before they are copied. Their title rows are
    // skipped so that row 11 stays the title. Width has no row here; ListGateRows offers it.
    Object::InitDefaultProps();
    for (const Prop& row : Object::DefaultProps())
        if (row.type != kTitleRow)
            table.Set(row);
    table.Set(Prop(12, StringTable::Text(6229), kGroupRow, L"1", texts.className, {}, 0, 0));
    table.Set(Prop(13, defaultModel, kModelPickerRow, StringTable::Text(6329), texts.folder,
                   StringTable::Text(texts.pickerTipId), texts.classId, 0));
    table.Set(OpenAngleRow(0.0f));
    table.Set(Prop(16, L"0", kCheckboxRow, StringTable::Text(6394), {}, L"0", 0, 0));
}

template <class Base, class Host>
void HostedGate<Base, Host>::ListGateRows(PropList& props, const GateRowTexts& texts) const
{
    // The title is added when the list is still empty; rows placed earlier keep their own.
    if (props.empty())
        props.Set(Prop(11, fencevalues::Fill(6445, StringTable::Text(texts.nameId)), kTitleRow, {}, {}, {}, 0, 0));
    props.Set(Prop(12, StringTable::Text(6229), kGroupRow, L"1", texts.className, {}, 0, 0));
    props.Set(Prop(13, ModelPath, kModelPickerRow, StringTable::Text(6329), texts.folder,
                   StringTable::Text(texts.pickerTipId), texts.classId, texts.editCode));
    props.Set(Prop::MakeFloat(14, 1, Width, 0, 12, 360, StringTable::Text(6425), 12, 360));
    props.Set(OpenAngleRow(OpenAngle));
    props.Set(Prop(16, SwitchHingeSide ? L"1" : L"0", kCheckboxRow, StringTable::Text(6394), {}, {}, 0, 0));
}

template <class Base, class Host>
bool HostedGate<Base, Host>::SetGateRow(int id, const std::wstring& value)
{
    switch (id) {
    case 14: {
        // A width of 0 or less is ignored, yet the row counts as handled. Width is just stored
        // here, while rows 15 and 16 also pose the leaves.
        const float w = fencevalues::Number(value);
        if (w > 0.0f)
            Width = w;
        return true;
    }
    case 15:
        OpenAngle = OpenAngleOf(fencevalues::Number(value));
        PoseLeaves();
        return true;
    case 16:
        SwitchHingeSide = std::wcstol(value.c_str(), nullptr, 10) > 0;
        PoseLeaves();
        return true;
    default: return false;
    }
}

template <class Base, class Host>
bool HostedGate<Base, Host>::GetGateRow(int id, std::wstring& value) const
{
    switch (id) {
    case 14: value = fencevalues::FloatText(Width); return true;
    case 15: value = fencevalues::FloatText(OpenAngle); return true;
    case 16: value = SwitchHingeSide ? L"1" : L"0"; return true;
    default: return false;
    }
}
