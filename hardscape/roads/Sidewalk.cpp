/*
 * Keeps a sidewalk's settings, saves and restores them, and draws, picks and lists the strip built
 * from them. Properties travel by numeric id: the two materials are offered an id first, then a
 * switch handles the strip's own fields. Accepted changes end in MarkChanged, and Rebuild turns
 * the outline into the mesh that drawing, bounds and ray tests read through the model. The joint
 * textures depend on the materials' pictures, so they are looked up again whenever a material may
 * have changed. Ramps hosted on the strip are told when its outline is rebuilt, mirrored, or loses
 * or regains points.
 */
#include "hardscape/roads/Sidewalk.h"

#include "core/Mat4.h"
#include "core/Measure.h"
#include "core/PickQuery.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/PersistStream.h"
#include "document/SuperFileMgr.h"
#include "hardscape/regions/Region.h"
#include "hardscape/roads/RoadValues.h"
#include "hardscape/roads/SidewalkPropDlg.h"
#include "objects/DesignHost.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "plan/dimensions/WideLine.h"
#include "render/Model.h"
#include "render/Part.h"
#include "render/RenderContext.h"
#include "render/Texture.h"
#include "render/TextureDisplayName.h"
#include "render/ViewMaterialDraw.h"
#include "shape/Curve.h"
#include "shape/ShapeEditRecords.h"
#include "shape/ShapeViewState.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cwchar>

using namespace RoadValues;

namespace {

enum RowType { kTitle = 0, kGroup = 1, kStatic = 2, kToggle = 11, kCheckbox = 12, kList = 13, kCurveType = 23,
               kShapeOptions = 25, kLineStyleRow = 28 };
constexpr int kLengthUnits = 1;

std::wstring Text(int id) { return StringTable::Text(uint32_t(id)); }




std::wstring IntText(int v) { return std::to_wstring(v); }

float DefaultFloat(const PropList& defaults, int id)
{
    // An id the table lacks gives 0, so ApplyDefaults then overwrites the member's initial value:
    // without a row 60, Width becomes 0 rather than staying 24.
    return defaults.Find(id) ? ParseFloat(defaults.ValueOf(id), 0.0f) : 0.0f;
}

int DefaultInt(const PropList& defaults, int id) { return defaults.Find(id) ? ParseInt(defaults.ValueOf(id)) : 0; }



} // namespace

// ---- Class defaults ----

PropList& Sidewalk::DefaultProps()
{
    // The table is created on the first call and lives until the program ends, so a reference to
    // it stays valid and InitDefaultProps fills the same table that callers hold.
    static PropList table;
    return table;
}

void Sidewalk::InitDefaultProps()
{
    PropList& table = DefaultProps();
    // A table that already has rows is left as it is, so a second call neither resets its values
    // nor registers it again.
    if (!table.empty())
        return;
    const std::wstring name = Text(8304);
    table.Set(Prop(11, FormatWithText(Text(6438), name), kTitle, {}, {}, {}, 0, 0));
    table.Set(Prop(12, Text(7253), kGroup, L"0", kClassName, {}, 0, 0));
    Region::AddMaterialDefaults(table, kWalkBase, kWalkTexture, kWalkFolders, 6321, 8104, kClassId);
    // This row, id 13 + 21 = 34, comes from the AddMaterialDefaults call just above, so the
    // adjustment has to follow that call; without such a row it is skipped.
    if (Prop* outline = table.Find(kWalkBase + 21)) {
        outline->params = L"1,0,2";
        outline->value.clear();
        outline->extra1 = Text(7245);
    }
    table.Set(Prop(35, {}, kLineStyleRow, L"1,1,2", Text(7246), {}, 0, 0));
    table.Set(Prop(36, Text(7241), kGroup, L"0", kClassName, {}, 0, 0));
    Region::AddMaterialDefaults(table, kCurbBase, kCurbTexture, kCurbFolders, 6321, 8103, kClassId);
    table.Set(Prop(59, Text(6229), kGroup, L"1", kClassName, {}, 0, 0));
    // ApplyDefaults reads the rows from here to 67 back by id, and SetProperty, GetProperty and
    // GetProps use the same numbers, so an id has to change in all of them together.
    table.Set(Prop::MakeFloat(60, kLengthUnits, 24, 1, 24, 240, Text(6425)));
    table.Set(Prop::MakeFloat(61, kLengthUnits, 6, 1, 2, 12, Text(6303)));
    table.Set(Prop::MakeFloat(62, kLengthUnits, 120, 1, 24, 144, Text(7244)));
    table.Set(Prop(63, L"2", kList, Text(7249) + L"," + Text(7250), {}, {}, 0, 0));
    table.Set(Prop(64, L"3", kList, Text(7251) + L"," + Text(7243), {}, {}, 0, 0));
    table.Set(Prop::MakeFloat(65, kLengthUnits, 12, 1, 2, 36, Text(7252)));
    table.Set(Prop(67, L"0", kCheckbox, Text(6395), {}, {}, 0, 0));
    table.Set(Prop(68, Text(6286), kToggle, {}, {}, {}, 0, 0));
    table.Set(Prop(69, {}, kShapeOptions, {}, {}, {}, 0, 0));
    table.Set(Prop::MakeTyped(70, 1, kCurveType, Text(6121), L"1"));
    RegisterDefaultProps(kClassId, table);
}

// ---- Life ----

Sidewalk::Sidewalk(const ObjectHandle& handle) : OutlineHolder<Object>(handle)
{
    SetStateBits(0x4806, true);
    m_model.Reset(static_cast<Resource*>(TheDesignHost().CreateModel(L"Sidewalk")));
    Region::SetUpMaterial(SidewalkMaterial, kWalkBase, kWalkTexture, kWalkFolders, 6321, 8104, kClassId);
    Region::SetUpMaterial(CurbMaterial, kCurbBase, kCurbTexture, kCurbFolders, 6321, 8103, kClassId);
    ramps.SetHost(this);
    // The section table is shared by all strips: the first one made loads it, later ones find it
    // loaded. BuildMesh and DefaultCurbWidth both read from it.
    if (!SidewalkSectionTable::Get().loaded)
        LoadSidewalkSections();
    // This comes after both SetUpMaterial calls because the joint pictures are found from the
    // materials' texture names.
    LoadJointTextures();
}

Sidewalk::~Sidewalk() = default;

Model* Sidewalk::GetModel() const { return static_cast<Model*>(m_model.Get()); }

bool Sidewalk::OutlineClosed() const
{
    // The first curve is the drawn curb line, and it alone decides. An outline with no curve yet,
    // or a null one, counts as open.
    return !m_shape.curves.empty() && m_shape.curves[0] && m_shape.curves[0]->closed;
}

std::wstring Sidewalk::GetDescription(int& nameId) const
{
    nameId = 8304;
    return GetTextureDisplayName(SidewalkMaterial.material3D.texture);
}

// ---- Joint decals ----

std::wstring Sidewalk::FindJointTexture(const std::wstring& texture, const wchar_t* suffix, const wchar_t* fallback,
                                        const std::function<bool(const std::wstring&)>& exists)
{
    const size_t slash = texture.find_last_of(L"\\/");
    const std::wstring folder = slash == std::wstring::npos ? std::wstring() : texture.substr(0, slash + 1);
    std::wstring name = slash == std::wstring::npos ? texture : texture.substr(slash + 1);
    // The folder is already cut off here, so a dot in a folder name is not taken for the
    // extension. Just the last dot counts: Brick.v2.jpg gives Brick.v2.
    const size_t dot = name.find_last_of(L'.');
    if (dot != std::wstring::npos)
        name.resize(dot);
    for (const wchar_t* extension : {L".tga", L".png"}) {
        const std::wstring candidate = folder + L"joint\\" + name + suffix + extension;
        if (exists(candidate))
            return candidate;
    }
    return fallback;
}

void Sidewalk::LoadJointTextures()
{
    // All three are dropped first, so a material without a picture leaves its joint textures
    // empty, and BuildPieceMeshes then makes no such decals.
    JointTexture.Reset();
    FalseJointTexture.Reset();
    CurbJointTexture.Reset();
    const auto exists = [](const std::wstring& path) { return SuperFileMgr::Get().Exists(path); };
    DesignHost& design = TheDesignHost();
    const auto load = [&](ResourceRef& into, const std::wstring& path) {
        into.Reset(static_cast<Resource*>(design.LoadTexture(path, 0)));
    };
    const std::wstring& walk = SidewalkMaterial.material3D.texture;
    if (!walk.empty()) {
        load(JointTexture,
             FindJointTexture(walk, L" Joint", L"data\\road\\sidewalk\\joint\\Default Sidewalk Joint.tga", exists));
        load(FalseJointTexture, FindJointTexture(walk, L" False Joint",
                                                   L"data\\road\\sidewalk\\joint\\Default Sidewalk False Joint.tga",
                                                   exists));
    }
    const std::wstring& curb = CurbMaterial.material3D.texture;
    if (!curb.empty())
        load(CurbJointTexture,
             FindJointTexture(curb, L" Joint", L"data\\road\\curb\\joint\\Default Curb Joint.tga", exists));
}

// ---- Design file ----

void Sidewalk::Save(PersistStream& stream)
{
    // Load reads the same names in the same order. Values that BuildMesh derives, such as
    // StripWidth, PeakHeight and the joint lines, are not written.
    Object::Save(stream);
    SidewalkMaterial.Save(stream);
    CurbMaterial.Save(stream);
    stream.WriteValue(L"JointLineStyle", JointLineStyle.Format());
    stream.WriteValue(L"Width", FloatToText(Width, 0));
    stream.WriteValue(L"Height", FloatToText(Height, 0));
    stream.WriteValue(L"SlabLength", FloatToText(SlabLength, 0));
    stream.WriteInt(L"JointType", JointType);
    stream.WriteInt(L"CurbType", CurbType);
    stream.WriteValue(L"CurbWidth", FloatToText(CurbWidth, 0));
    stream.WriteInt(L"SwitchSides", SwitchSides ? 1 : 0);
    m_shape.Save(stream);
}

void Sidewalk::Load(PersistStream& stream)
{
    Object::Load(stream);
    SidewalkMaterial.Load(stream);
    CurbMaterial.Load(stream);
    std::wstring text;
    if (stream.ReadValue(L"JointLineStyle", text))
        JointLineStyle.Parse(text);
    Width = ReadNumber(stream, L"Width");
    Height = ReadNumber(stream, L"Height");
    SlabLength = ReadNumber(stream, L"SlabLength");
    JointType = ReadInteger(stream, L"JointType");
    CurbType = ReadInteger(stream, L"CurbType");
    CurbWidth = ReadNumber(stream, L"CurbWidth");
    SwitchSides = ReadInteger(stream, L"SwitchSides") > 0;
    m_shape.Load(stream);
    // The joint textures are not in the stream; they follow from the picture names, so both
    // materials must have been read by now.
    LoadJointTextures();
    MarkChanged(1);
}

// ---- Properties ----

void Sidewalk::SetProperty(int id, const std::wstring& value, const PropUndoData* undo)
{
    // An id the walk's material accepts is not offered to the curb's. The change may have brought
    // a new picture, so the joint textures are looked up again before the strip is marked.
    if (SidewalkMaterial.SetProp(id, value, undo) || CurbMaterial.SetProp(id, value, undo)) {
        LoadJointTextures();
        MarkChanged(1);
        return;
    }
    switch (id) {
    case 35: JointLineStyle.Parse(value); break;
    case 60: Width = ParseFloat(value, Width); break;
    case 61: Height = ParseFloat(value, Height); break;
    case 62: SlabLength = ParseFloat(value, SlabLength); break;
    case 65: CurbWidth = ParseFloat(value, CurbWidth); break;
    case 63: JointType = ParseInt(value); break;
    case 67: SwitchSides = ParseInt(value) > 0; break;
    case 64: {
        // A curb on its own has no use for type 0, the type without curb pieces, so its property
        // counts one lower than the field: value 2 is stored as 3 on a curb and as 2 on a
        // sidewalk. GetProperty takes the 1 off again.
        CurbType = ParseInt(value) + (IsCurb() ? 1 : 0);
        float width = 0.0f;
        // Choosing a curb type also replaces the curb width with the one from that type's section.
        // Undo therefore brings along the width that GetProperty packed, and that width wins over
        // the section's.
        if (BlobFloat(undo, width)) {
            CurbWidth = width;
        } else {
            if (!SidewalkSectionTable::Get().loaded)
                LoadSidewalkSections();
            CurbWidth = SidewalkSectionTable::Get().DefaultCurbWidth(CurbType);
        }
        break;
    }
    case 66: {
        const bool closed = ParseInt(value) > 0;
        // The holes go before the curve is opened, since an open line encloses nothing that could
        // have a hole.
        if (!closed)
            m_shape.RemoveHoles();
        if (!m_shape.curves.empty() && m_shape.curves[0])
            m_shape.curves[0]->SetClosed(closed, false);
        break;
    }
    case 70:
        // When the shape answers false the method returns at once, so the strip is not marked
        // changed.
        if (!m_shape.SetCurveTypeProperty(value, nullptr, false))
            return;
        break;
    default: return;
    }
    MarkChanged(1);
}

void Sidewalk::GetProperty(int id, std::wstring& value, PropUndoData* undo) const
{
    if (SidewalkMaterial.GetProp(id, value, undo) || CurbMaterial.GetProp(id, value, undo))
        return;
    switch (id) {
    case 35: value = JointLineStyle.Format(); return;
    case 60: value = FloatText(Width); return;
    case 61: value = FloatText(Height); return;
    case 62: value = FloatText(SlabLength); return;
    case 65: value = FloatText(CurbWidth); return;
    case 63: value = IntText(JointType); return;
    case 64:
        value = IntText(CurbType - (IsCurb() ? 1 : 0));
        // The width is handed out with the type because setting the type overwrites it;
        // SetProperty unpacks it from the same undo data.
        if (undo)
            *undo = FloatBlob(CurbWidth);
        return;
    case 66: value = IntText(OutlineClosed() ? 1 : 0); return;
    case 67: value = IntText(SwitchSides ? 1 : 0); return;
    case 70: {
        std::vector<PointTypeRecord> records;
        m_shape.GetCurveTypeProperty(false, value, records);
        return;
    }
    default: return;
    }
}

void Sidewalk::GetProps(PropList& props) const
{
    // A list that already has rows keeps the title it started with; just an empty one gets this
    // title.
    if (props.empty())
        props.Set(Prop(11, FormatWithText(Text(6445), Text(8304)), kTitle, {}, {}, {}, 0, 0));
    props.Set(Prop(12, Text(7253), kGroup, L"0", ClassName(), {}, 0, 0));
    SidewalkMaterial.GetProps(props);
    if (Prop* outline = props.Find(kWalkBase + 21)) {
        outline->params = L"1,0,2";
        outline->extra1 = Text(7245);
    }
    props.Set(Prop(35, JointLineStyle.Format(), kLineStyleRow, L"1,1,2", Text(7246), {}, 0, 0));
    props.Set(Prop(36, Text(7241), kGroup, L"0", ClassName(), {}, 0, 0));
    CurbMaterial.GetProps(props);
    props.Set(Prop(59, Text(6229), kGroup, L"1", ClassName(), {}, 0, 0));
    props.Set(Prop::MakeFloat(60, kLengthUnits, Width, 1, 24, 240, Text(6425)));
    props.Set(Prop::MakeFloat(61, kLengthUnits, Height, 1, 2, 12, Text(6303)));
    props.Set(Prop::MakeFloat(62, kLengthUnits, SlabLength, 1, 24, 144, Text(7244)));
    props.Set(Prop(63, IntText(JointType), kList, Text(7249) + L"," + Text(7250), {}, {}, 0, 0));
    props.Set(Prop(64, IntText(CurbType), kList, Text(7251) + L"," + Text(7243), {}, {}, 0, 0));
    props.Set(Prop::MakeFloat(65, kLengthUnits, CurbWidth, 1, 2, 36, Text(7252)));
    props.Set(Prop(66, IntText(OutlineClosed() ? 1 : 0), kCheckbox, Text(6265), {}, {}, 0, 0));
    props.Set(Prop(67, IntText(SwitchSides ? 1 : 0), kCheckbox, Text(6395), {}, {}, 0, 0));
    props.Set(Prop(68, Text(6286), kToggle, {}, {}, {}, 0, 0));
    props.Set(Prop(69, {}, kShapeOptions, {}, {}, {}, 0, 0));
    std::wstring types;
    std::vector<PointTypeRecord> records;
    m_shape.GetCurveTypeProperty(false, types, records);
    props.Set(Prop(70, types, kCurveType, Text(6121), L"1", {}, 0, 0));
    props.Set(Prop(71, Text(1928), kGroup, L"0", ClassName(), {}, 0, 0));
    // This is the length of the drawn curb line. BuildMesh measures slabs along the middle of the
    // strip instead, so on a bend the two lengths differ.
    props.Set(Prop(72, FormatValue(kValueLength, m_shape.poly.GetLength(), 0), kStatic, Text(6310), {}, {}, 0, 0));
}

std::unique_ptr<PropDlg> Sidewalk::NewPropDlg(const std::vector<Object*>& selection) const
{
    return std::make_unique<SidewalkPropDlg>(selection);
}

// ---- Making ----

void Sidewalk::ApplyDefaults(const PropList& defaults)
{
    Width = DefaultFloat(defaults, 60);
    Height = DefaultFloat(defaults, 61);
    SlabLength = DefaultFloat(defaults, 62);
    SwitchSides = DefaultInt(defaults, 67) > 0;
    JointType = DefaultInt(defaults, 63);
    CurbType = DefaultInt(defaults, 64);
    CurbWidth = DefaultFloat(defaults, 65);
    // InitDefaultProps writes row 35 with an empty value, and an empty value leaves the line style
    // as it is instead of being parsed.
    if (defaults.Find(35) && !defaults.ValueOf(35).empty())
        JointLineStyle.Parse(defaults.ValueOf(35));
    // For a curb alone the list value moves up by one, as in SetProperty, so 0 becomes type 1.
    // Width takes the curb's width, as there is no walk to give it one of its own.
    if (IsCurb()) {
        CurbType += 1;
        Width = CurbWidth;
    }
    SidewalkMaterial.ApplyProps(defaults);
    CurbMaterial.ApplyProps(defaults);
    LoadJointTextures();
}

void Sidewalk::InitFromPoints(const std::vector<Vec3>& points, const std::vector<int>& types, bool closed,
                              const PropList& defaults)
{
    std::vector<int> pointTypes = types;
    // Points without a given type become spline points, and types beyond the last point are cut
    // off, so the shape gets exactly one type per point.
    pointTypes.resize(points.size(), CurvePoint::Spline);
    m_shape.SetFromPoints(kIdentityMatrix, points, pointTypes, closed);
    ApplyDefaults(defaults);
    MarkChanged(1);
}

void Sidewalk::TakeShape(const Shape& shape, int /*classId*/)
{
    // The copy brings all curves of the other shape, while a strip follows one line. The extra
    // curves are held by plain pointers, so they are deleted before the resize drops those
    // pointers; the outline then keeps its first curve.
    m_shape.CopyFrom(shape, m_shape.slot);
    for (size_t i = 1; i < m_shape.curves.size(); ++i)
        delete m_shape.curves[i];
    if (m_shape.curves.size() > 1)
        m_shape.curves.resize(1);
    MarkChanged(1);
}

// ---- Edits ----

void Sidewalk::TransformShape(const Mat4& matrix)
{
    // The strip lies on one side of the drawn curve; a mirror turns the curve over, so the side
    // turns with it and the strip stays where it was.
    if (Mat4IsMirrored(matrix))
        SwitchSides = !SwitchSides;
    OutlineHolder<Object>::TransformShape(matrix);
    // The ramps hear of the mirror last, when the outline has moved and SwitchSides is already
    // turned, so OnHostMirrored finds the host in its final state.
    if (Mat4IsMirrored(matrix)) {
        std::vector<Object*> hosted;
        ramps.CollectRamps(hosted, -1);
        for (Object* ramp : hosted)
            ramp->OnHostMirrored();
    }
}

void Sidewalk::UndoInsertShapePoint(const PointInsertRecord& record)
{
    m_shape.UndoInsertPoint(record);
    MarkChanged(1);
    // Taking a point out changes which points are neighbours, so what the ramps remember about the
    // outline's edges no longer holds. Deleting and reinserting points below have the same effect.
    ramps.InvalidateRampEdges();
}

void Sidewalk::DeleteShapePoints(const std::vector<int>& ids, std::vector<PointDeleteRecord>& records)
{
    m_shape.DeletePoints(std::vector<int32_t>(ids.begin(), ids.end()), &records);
    MarkChanged(1);
    ramps.InvalidateRampEdges();
}

void Sidewalk::ReinsertShapePoints(const std::vector<PointDeleteRecord>& records)
{
    m_shape.ReinsertPoints(records);
    MarkChanged(1);
    ramps.InvalidateRampEdges();
}

void Sidewalk::CollectAttached(std::vector<Object*>& list, int /*which*/) const { ramps.CollectRamps(list); }

void Sidewalk::Rebuild()
{
    // The shape comes first, since BuildMesh reads the points of its rebuilt poly. While the strip
    // is being edited no mesh is made, so the model, StripOutline and PeakHeight stay those of the
    // last build.
    m_shape.Rebuild(0, 0.0f);
    ramps.MarkRampsChanged();
    if (!IsEditing())
        BuildMesh();
}

// ---- Drawing and picking ----

void Sidewalk::Draw()
{
    const RenderContext* context = RenderContext::Current();
    if (context && context->viewKind == 0 && IsMarkedInPlan(int(context->purpose))) {
        const bool points = IsSelected() && ShapeViewState::Current().editPoints;
        m_shape.DrawPlan(points, IsSelected(), HasState(StateHighlighted) ? 1 : 0, 0xFFFFFFFFu, &SidewalkMaterial);
    }
    if (context && context->viewKind == 0)
        DrawPlanView();
    else if (Model* model = GetModel())
        model->Draw(this);
}

void Sidewalk::DrawPlanView()
{
    const RenderContext* context = RenderContext::Current();
    Model* model = GetModel();
    if (!context || !model || !model->Root())
        return;
    // A surface in a plan look of its own shows no joint decals; a walk in one hides the curb's
    // decals with its own, unless there is no walk (a curb alone).
    const bool walkLook = SidewalkMaterial.CustomView;
    const bool curbLook = CurbMaterial.CustomView;
    const bool curbDecals = !curbLook && (!walkLook || IsCurb());
    const bool walkDecals = !walkLook;
    const Box3& bounds = model->GetBounds();
    // One depth serves the whole strip: the drop from the eye to its highest point. With the eye
    // at 1000 and a peak of 6 it is 994, and the lines an inch higher get 993, nearer the eye.
    const float depth = context->eye.y - PeakHeight;
    std::vector<MeshPlacement> placements;
    model->Root()->CollectMeshPlacements(placements);
    for (const MeshPlacement& at : placements) {
        const int type = int(at.mesh->material.type);
        if (type == kCurbSurface)
            QueueViewMaterialDraw(this, at.mesh, CurbMaterial, bounds, depth, nullptr, &at.world);
        else if (type == kWalkSurface)
            QueueViewMaterialDraw(this, at.mesh, SidewalkMaterial, bounds, depth, nullptr, &at.world);
    }
    // The decals lie on the surfaces: with the surfaces' key and queued after them, the plan
    // draws them over the slabs rather than under.
    for (const MeshPlacement& at : placements) {
        const int type = int(at.mesh->material.type);
        if ((type == kCurbJointDecal && curbDecals) || (type == kWalkJointDecal && walkDecals))
            at.mesh->Draw(this, model, at.part, at.world, depth);
    }

    // The lines lie an inch over the strip's highest point, so that no slab covers them.
    const float lineHeight = PeakHeight + 1.0f;
    const float lineDepth = context->eye.y - lineHeight;
    const LineStyle* jointStyle = nullptr;
    // Joint lines are drawn in two cases. A walk in a plan look with a line style uses
    // JointLineStyle; a curb alone in a plan look of its own uses the curb's line style. Otherwise
    // jointStyle stays null and no joint lines appear.
    if (walkLook && SidewalkMaterial.PlanLineStyle.type != 0) {
        StripOutline.DrawStyledOutline(SidewalkMaterial.PlanLineStyle, lineHeight, false, lineDepth);
        jointStyle = &JointLineStyle;
    } else if (!walkLook && IsCurb() && curbLook) {
        jointStyle = &CurbMaterial.PlanLineStyle;
    }
    if (jointStyle)
        for (const std::unique_ptr<JointLine>& joint : JointLines) {
            // Only the expansion joints show as lines; the false ones keep their decals alone.
            if (joint->falseJoint)
                continue;
            // The line is made at the first plan draw and kept with its joint. BuildMesh clears
            // JointLines, so a new build starts with fresh lines at the new positions.
            if (!joint->planLine)
                joint->planLine = std::make_shared<WideLine>(
                    *jointStyle,
                    std::vector<Vec3>{{joint->inner[0], lineHeight, joint->inner[1]},
                                      {joint->outer[0], lineHeight, joint->outer[1]}},
                    false, lineHeight, 0.0f, false);
            joint->planLine->Draw(*jointStyle, lineDepth);
        }
    // BuildMesh fills CurbLine just for a strip with a curb whose plan look has a line style; in
    // other cases it is empty and the size test skips it.
    if (curbLook && CurbLine.points.size() >= 2)
        CurbLine.DrawStyledOutline(CurbMaterial.PlanLineStyle, lineHeight, false, lineDepth);
}

void Sidewalk::DrawGrassBlocker()
{
    if (Model* model = GetModel())
        model->DrawGrassBlocker(false);
}

void Sidewalk::GetModels(std::vector<Model*>& models) const
{
    if (Model* model = GetModel())
        models.push_back(model);
}

Box3 Sidewalk::GetBounds3D() const
{
    // BuildMesh leaves an empty part when the strip has no width or too few points. Such a model
    // has no useful bounds, so the base class answers instead.
    Model* model = GetModel();
    if (model && model->Root() && model->Root()->CountVertices() > 0)
        return model->GetBounds();
    return OutlineHolder<Object>::GetBounds3D();
}

void Sidewalk::IntersectRay(PickQuery& query)
{
    // In this mode the pick is tested against the drawn outline alone and the model is not tried,
    // even when the outline is missed.
    if (query.Mode == 1) {
        m_shape.PickOutline(query, this);
        return;
    }
    if (Model* model = GetModel())
        model->RayTest(query, this, 0);
}

void Sidewalk::AddToMaterialList()
{
    // An outline of fewer than two points is listed with length 0 instead of being measured.
    const float length = m_shape.poly.points.size() >= 2 ? m_shape.poly.GetLength() : 0.0f;
    TheDesignHost().AddMaterialListRow(7238, 8204, GetTextureDisplayName(SidewalkMaterial.material3D.texture), length,
                                       1, 6086);
}
