/*
 * Keeps a road as a region with a surface of its own, builds sidewalks along its edges and hosts
 * curb ramps. The sidewalk and curb settings live on the road; a rebuild outside an edit discards
 * the child sidewalks and makes new ones from the outline and those settings. A flag on each curve
 * point says whether the edge starting there gets a sidewalk, and a run of flagged edges becomes
 * one child. The children carry copies of the ramps that lie on them, and drawing, picking and the
 * material list pass through the road to the children.
 */
#include "hardscape/roads/Road.h"

#include "core/Mat4.h"
#include "core/Measure.h"
#include "core/PickQuery.h"
#include "core/Polyline.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/PersistStream.h"
#include "hardscape/roads/RoadValues.h"
#include "hardscape/roads/RoadPropDlg.h"
#include "hardscape/roads/Sidewalk.h"
#include "objects/DesignHost.h"
#include "objects/ObjectTable.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "render/TextureDisplayName.h"
#include "shape/Curve.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cwchar>

using namespace RoadValues;

namespace {

enum RowType { kTitle = 0, kGroup = 1, kStatic = 2, kToggle = 11, kCheckbox = 12, kList = 13, kLineStyleRow = 28 };
constexpr int kLengthUnits = 1;
// Edge flags are stored as floats, 1 for on and 0 for off, and a value from this one up counts as
// on.
constexpr float kFlagOn = 1e-5f;

std::wstring Text(int id) { return StringTable::Text(uint32_t(id)); }




std::wstring IntText(int v) { return std::to_wstring(v); }

// The rows of a class table or a road without the ids in [from, to].
void DropRows(PropList& rows, int from, int to)
{
    PropList kept;
    for (const Prop& row : rows)
        if (row.id < from || row.id > to)
            kept.Set(row);
    rows = kept;
}

void AddOptionRows(PropList& rows, bool add, float width, float height, float slab, int joints, int curbType,
                   float curbWidth)
{
    // These ids are the ones that SetProperty, GetProperty and TakeRoadDefaults use, so a changed
    // id has to change in all of them.
    rows.Set(Prop::MakeChoice(128, add ? 1 : 0, Text(8314)));
    rows.Set(Prop::MakeFloat(129, kLengthUnits, width, 1, 24, 240, Text(6425)));
    rows.Set(Prop::MakeFloat(130, kLengthUnits, height, 1, 2, 12, Text(6303)));
    rows.Set(Prop::MakeFloat(131, kLengthUnits, slab, 1, 24, 144, Text(7244)));
    rows.Set(Prop::MakeTyped(132, joints, kList, Text(7249) + L"," + Text(7250), {}));
    rows.Set(Prop::MakeTyped(133, curbType, kList, Text(7251) + L"," + Text(7243), {}));
    rows.Set(Prop::MakeFloat(134, kLengthUnits, curbWidth, 1, 2, 36, Text(7252)));
}



void SetUpWalkMaterial(ViewMaterial& m, int base, int classId)
{
    // The base is the id from which the material's property rows are numbered. BuildSidewalks
    // replaces it with the sidewalk's own base when it copies the material to a child.
    Region::SetUpMaterial(m, base, Sidewalk::kWalkTexture, Sidewalk::kWalkFolders, 6321, 8104, classId);
}

void SetUpCurbMaterial(ViewMaterial& m, int base, int classId)
{
    Region::SetUpMaterial(m, base, Sidewalk::kCurbTexture, Sidewalk::kCurbFolders, 6321, 8103, classId);
}

} // namespace

// ---- Class defaults ----

PropList& Road::DefaultProps()
{
    // Created on the first call, so it does not depend on the order in which other statics are set
    // up. It stays empty until InitDefaultProps fills it.
    static PropList table;
    return table;
}

void Road::InitDefaultProps()
{
    PropList& table = DefaultProps();
    // A filled table is left alone, so defaults changed since then survive later calls.
    if (!table.empty())
        return;
    table.Set(Prop(78, FormatWithText(Text(6438), Text(8300)), kTitle, {}, {}, {}, 0, 0));
    Region::BuildPropertyTable();
    const PropList& region = Region::DefaultProps();
    // Copying starts at 1 because the road has already set a title in place of the region's first
    // row.
    for (size_t i = 1; i < region.size(); ++i)
        table.Set(region[i]);
    Region::AddMaterialDefaults(table, kSurfaceBase, kSurfaceTexture, kSurfaceFolders, 6227, 8100, kClassId);
    // Both ends of a range are dropped with it, so ids 38 to 42, 70 and 75 to 77 are not touched
    // by these three calls.
    DropRows(table, 36, 37);
    DropRows(table, 43, 69);
    DropRows(table, 71, 74);
    table.Set(Prop(38, L"2", kList, Text(10072) + L"," + Text(10073), {}, {}, 0, 0));
    table.Set(Prop::MakeFloat(79, kLengthUnits, 336, 0, 12, 1200, Text(6425), 120, 600));
    table.Set(Prop(80, Text(7253), kGroup, L"0", kClassName, {}, 0, 0));
    Region::AddMaterialDefaults(table, kWalkBase, Sidewalk::kWalkTexture, Sidewalk::kWalkFolders, 6321, 8104,
                                kClassId);
    // The walk material's outline row gets the road's own settings and label; ListProperties
    // repeats this for a single road, so the two have to agree.
    if (Prop* outline = table.Find(kWalkBase + 21)) {
        outline->params = L"1,0,2";
        outline->extra1 = Text(7245);
    }
    table.Set(Prop(103, {}, kLineStyleRow, L"1,1,2", Text(7246), {}, 0, 0));
    table.Set(Prop(104, Text(7241), kGroup, L"0", kClassName, {}, 0, 0));
    Region::AddMaterialDefaults(table, kCurbBase, Sidewalk::kCurbTexture, Sidewalk::kCurbFolders, 6321, 8103,
                                kClassId);
    table.Set(Prop(127, Text(8316), kGroup, L"1", kClassName, {}, 0, 0));
    AddOptionRows(table, true, 24, 6, 120, 2, 3, 12);
    RegisterDefaultProps(kClassId, table);
}

// ---- Life ----

Road::Road(const ObjectHandle& handle) : Region(handle)
{
    SetUpMaterial(surfaceMaterial, kSurfaceBase, kSurfaceTexture, kSurfaceFolders, 6227, 8100, kClassId);
    SetUpWalkMaterial(sidewalkMaterial, kWalkBase, kClassId);
    SetUpCurbMaterial(curbMaterial, kCurbBase, kClassId);
    // The same value as the default in row 38, from which TakeRoadDefaults sets this field.
    EdgeStyle = 2;
    AddBorder = false;
    AddGrass = false;
    TopologyHeight = 0.0f;
    SetStateBits(0x1806, true);
    // The adapter reaches the outline through this pointer and finds no shape until it is set. It
    // is a plain pointer to this road, so it is good only while the road stays where it is.
    rampHost.SetHost(this);
}

Road::~Road() { ReleaseSidewalks(); }

std::wstring Road::GetDescription(int& nameId) const
{
    nameId = 8300;
    return GetDetailText();
}

std::unique_ptr<PropDlg> Road::NewPropDlg(const std::vector<Object*>& selection) const
{
    return std::make_unique<RoadPropDlg>(selection);
}

// ---- Design file ----

void Road::Save(PersistStream& stream)
{
    // Load reads in this same order, with the two materials first and the region last, so a change
    // here needs the same change there.
    sidewalkMaterial.Save(stream);
    curbMaterial.Save(stream);
    stream.WriteInt(L"AddSidewalk", AddSidewalk ? 1 : 0);
    stream.WriteValue(L"JointLineStyle", JointLineStyle.Format());
    stream.WriteValue(L"SidewalkWidth", FloatToText(SidewalkWidth, 0));
    stream.WriteValue(L"SidewalkHeight", FloatToText(SidewalkHeight, 0));
    stream.WriteValue(L"SlabLength", FloatToText(SlabLength, 0));
    stream.WriteInt(L"JointType", JointType);
    stream.WriteInt(L"CurbType", CurbType);
    stream.WriteValue(L"CurbWidth", FloatToText(CurbWidth, 0));
    Region::Save(stream);
}

void Road::Load(PersistStream& stream)
{
    sidewalkMaterial.Load(stream);
    curbMaterial.Load(stream);
    int32_t flag = 0;
    // A design without this value loads with no sidewalk.
    AddSidewalk = stream.ReadInt(L"AddSidewalk", flag) && flag > 0;
    std::wstring text;
    // Unlike the flag above, a missing line style leaves the present one as it is.
    if (stream.ReadValue(L"JointLineStyle", text))
        JointLineStyle.Parse(text);
    SidewalkWidth = ReadNumber(stream, L"SidewalkWidth");
    SidewalkHeight = ReadNumber(stream, L"SidewalkHeight");
    SlabLength = ReadNumber(stream, L"SlabLength");
    JointType = ReadInteger(stream, L"JointType");
    CurbType = ReadInteger(stream, L"CurbType");
    CurbWidth = ReadNumber(stream, L"CurbWidth");
    Region::Load(stream);
    // Set after the region has loaded, so that no height the region may have read stays in force.
    TopologyHeight = 0.0f;
    MarkChanged(1);
}

// ---- Properties ----

void Road::SetProperty(int id, const std::wstring& value, const PropUndoData* undo)
{
    // The materials are asked first, and the first one that takes the id ends the search.
    if (sidewalkMaterial.SetProp(id, value, undo) || curbMaterial.SetProp(id, value, undo)) {
        MarkChanged(1);
        return;
    }
    switch (id) {
    case 103: JointLineStyle.Parse(value); break;
    case 128: AddSidewalk = ParseInt(value) > 0; break;
    case 129: SidewalkWidth = ParseFloat(value, SidewalkWidth); break;
    case 130: SidewalkHeight = ParseFloat(value, SidewalkHeight); break;
    case 131: SlabLength = ParseFloat(value, SlabLength); break;
    case 134: CurbWidth = ParseFloat(value, CurbWidth); break;
    case 132: JointType = ParseInt(value); break;
    // A new curb type also changes the curb width. With undo data the width stored by GetProperty
    // comes back; without it the section table supplies the default for the type, which replaces a
    // width the user had set. The table is loaded the first time it is needed.
    case 133: {
        CurbType = ParseInt(value);
        float width = 0.0f;
        if (BlobFloat(undo, width)) {
            CurbWidth = width;
        } else {
            if (!SidewalkSectionTable::Get().loaded)
                LoadSidewalkSections();
            CurbWidth = SidewalkSectionTable::Get().DefaultCurbWidth(CurbType);
        }
        break;
    }
    // Returns at once, so the road's own MarkChanged below covers only the ids handled in this
    // switch.
    default: Region::SetProperty(id, value); return;
    }
    MarkChanged(1);
}

void Road::GetProperty(int id, std::wstring& value, PropUndoData* undo) const
{
    if (sidewalkMaterial.GetProp(id, value, undo) || curbMaterial.GetProp(id, value, undo))
        return;
    switch (id) {
    case 103: value = JointLineStyle.Format(); return;
    case 128: value = IntText(AddSidewalk ? 1 : 0); return;
    case 129: value = FloatText(SidewalkWidth); return;
    case 130: value = FloatText(SidewalkHeight); return;
    case 131: value = FloatText(SlabLength); return;
    case 134: value = FloatText(CurbWidth); return;
    case 132: value = IntText(JointType); return;
    case 133:
        value = IntText(CurbType);
        // The width travels with the type because setting the type overwrites it; otherwise an
        // undo would bring back the type alone.
        if (undo)
            *undo = FloatBlob(CurbWidth);
        return;
    default: Region::GetProperty(id, value); return;
    }
}

void Road::ListProperties(PropList& rows) const
{
    // The title goes only into an empty list, so a caller that has already put in rows keeps its
    // own.
    if (rows.empty())
        rows.Set(Prop(78, FormatWithText(Text(6445), Text(8300)), kTitle, {}, {}, {}, 0, 0));
    Region::ListProperties(rows);
    DropRows(rows, 36, 37);
    // This range is wider than the one for the class table: it also takes out rows 75 to 77, which
    // are set again at the end so that they follow the road's own groups.
    DropRows(rows, 43, 77);
    rows.Set(Prop(80, Text(7253), kGroup, L"0", ClassName(), {}, 0, 0));
    sidewalkMaterial.GetProps(rows);
    if (Prop* outline = rows.Find(kWalkBase + 21)) {
        outline->params = L"1,0,2";
        outline->extra1 = Text(7245);
    }
    rows.Set(Prop(103, JointLineStyle.Format(), kLineStyleRow, L"1,1,2", Text(7246), {}, 0, 0));
    rows.Set(Prop(104, Text(7241), kGroup, L"0", ClassName(), {}, 0, 0));
    curbMaterial.GetProps(rows);
    rows.Set(Prop(127, Text(8316), kGroup, L"1", ClassName(), {}, 0, 0));
    AddOptionRows(rows, AddSidewalk, SidewalkWidth, SidewalkHeight, SlabLength, JointType, CurbType, CurbWidth);
    rows.Set(Prop(135, Text(8315), kToggle, {}, {}, {}, 0, 0));
    rows.Set(Prop(75, Text(1928), kGroup, L"0", ClassName(), {}, 0, 0));
    // Fewer than three samples enclose nothing, so the row shows an area of 0.
    const float area = m_shape.poly.points.size() >= 3 ? PolygonAreaXZ(m_shape.poly.points) : 0.0f;
    rows.Set(Prop(76, FormatValue(kValueArea, area, 1), kStatic, Text(6248), {}, {}, 0, 0));
    rows.Set(Prop(77, FormatValue(kValueLength, m_shape.poly.GetLength(), 0), kStatic, Text(6358), {}, {}, 0, 0));
}

// ---- Making ----

void Road::TakeRoadDefaults(const PropList& defaults)
{
    // An id missing from the table gives 0, not the field's present value, so a partial table
    // clears the settings it leaves out.
    const auto number = [&](int id) { return defaults.Find(id) ? ParseFloat(defaults.ValueOf(id), 0.0f) : 0.0f; };
    const auto integer = [&](int id) { return defaults.Find(id) ? ParseInt(defaults.ValueOf(id)) : 0; };
    AddSidewalk = number(128) > 0.0f;
    SidewalkWidth = number(129);
    SidewalkHeight = number(130);
    SlabLength = number(131);
    JointType = integer(132);
    CurbType = integer(133);
    CurbWidth = number(134);
    EdgeStyle = integer(38);
    TopologyHeight = 0.0f;
    surfaceMaterial.ApplyProps(defaults);
    sidewalkMaterial.ApplyProps(defaults);
    curbMaterial.ApplyProps(defaults);
}

void Road::CreateFromPoints(const std::vector<Vec3>& points, const std::vector<int>& types)
{
    InitDefaultProps();
    TakeRoadDefaults(DefaultProps());
    std::vector<int> pointTypes = types;
    // Missing types become straight lines, and types beyond the number of points are dropped.
    pointTypes.resize(points.size(), CurvePoint::Line);
    m_shape.SetFromPoints(kIdentityMatrix, points, pointTypes, true);
    m_shape.edgeData = true;
    m_shape.mergeHoles = true;
    // The outline runs down one side of the centre line and back up the other: the points at
    // count/2 - 1 and count - 1 start the two ends, which get no sidewalk.
    for (Curve* curve : m_shape.curves) {
        if (!curve)
            continue;
        const size_t count = curve->points.size();
        for (CurvePoint& p : curve->points)
            p.data[0] = 1.0f;
        // With 8 points, points 3 and 7 are switched off: the edge from 3 to 4 is one end of the
        // road and the edge from 7 back to 0 is the other. Fewer than three points keep all their
        // flags on.
        if (count >= 3) {
            curve->points[count / 2 - 1].data[0] = 0.0f;
            curve->points[count - 1].data[0] = 0.0f;
        }
    }
    AssignUpdatePriority();
    AssignRenderPriority();
    MarkChanged(1);
}

void Road::InitFromShape(const Shape& shape, int sourceClassId, const PropList* defaults)
{
    m_shape.CopyFrom(shape, m_shape.slot);
    m_shape.edgeData = true;
    m_shape.mergeHoles = true;
    // Only the first curve is closed here, and BuildSidewalks passes over a curve that is still
    // open.
    if (!m_shape.curves.empty() && m_shape.curves[0])
        m_shape.curves[0]->SetClosed(true, false);
    // A shape from another road keeps its edge flags. In a shape of another class this value need
    // not be a sidewalk flag, so every edge is switched on.
    if (sourceClassId != kClassId)
        for (Curve* c : m_shape.curves)
            if (c)
                for (CurvePoint& p : c->points)
                    p.data[0] = 1.0f;
    // Without defaults the road keeps its present settings and priorities and takes only the
    // shape.
    if (defaults) {
        TakeRoadDefaults(*defaults);
        AssignUpdatePriority();
        AssignRenderPriority();
    }
    MarkChanged(1);
}

// ---- Rebuild ----

void Road::Rebuild()
{
    TopologyHeight = 0.0f;
    // The region goes first, so that the ramps, sidewalks and bounds that follow work from the
    // rebuilt shape. During an edit the method stops after marking the ramps, and the children of
    // the last full rebuild stay in place.
    Region::Rebuild();
    rampHost.MarkRampsChanged();
    if (IsEditing())
        return;
    BuildSidewalks();
    ComputeBounds();
}

void Road::ComputeBounds()
{
    bounds = kEmptyBox3;
    const std::vector<Vec3>& points = m_shape.poly.points;
    for (const Vec3& p : points)
        Box3Extend(bounds, p);
    // Tested before the margins are added, since they would turn an empty box into a meaningless
    // one.
    if (points.empty() || Box3IsEmpty(bounds)) {
        bounds = kEmptyBox3;
        return;
    }
    bounds.minX -= 12.0f;
    bounds.maxX += 12.0f;
    bounds.minZ -= 12.0f;
    bounds.maxZ += 12.0f;
    bounds.minY -= 1.0f;
    bounds.maxY += 1.0f;
    if (!AddSidewalk)
        return;
    // Sidewalks lie outside the road's outline, so the box grows by their full reach. A walk of 24
    // and a curb of 12 give 24 + 12 + 2 = 38, which makes 50 on each side in plan with the margin
    // of 12 above. A sum that is not finite is ignored and leaves the smaller box.
    const float grow = SidewalkWidth + CurbWidth + 2.0f;
    if (!std::isfinite(grow))
        return;
    bounds.minX -= grow;
    bounds.maxX += grow;
    bounds.minY -= grow;
    bounds.maxY += grow;
    bounds.minZ -= grow;
    bounds.maxZ += grow;
}

// ---- Children ----

void Road::ReleaseSidewalks()
{
    // The children were never design objects: nothing but this road refers to them. They hold
    // slots of the object table so that the ramp copies find them by handle.
    for (Sidewalk* child : m_sidewalks)
        ReleaseChild(child);
    // Both lists are emptied once their objects are released, so a later call, such as the
    // destructor's, does not release them again.
    m_sidewalks.clear();
    for (Object* copy : m_rampCopies)
        ReleaseChild(copy);
    m_rampCopies.clear();
}

void Road::BuildSidewalks()
{
    // Done before the option is tested, so that switching sidewalks off also removes those built
    // earlier.
    ReleaseSidewalks();
    if (!AddSidewalk)
        return;
    for (const Curve* curve : m_shape.curves) {
        if (!curve || !curve->closed)
            continue;
        std::vector<CurvePoint> points = curve->points;
        // The points and both their handles are put through the road's transform in a copy, which
        // leaves the road's own curve unchanged.
        for (CurvePoint& p : points) {
            Mat4TransformPoints(m_shape.transform, &p.position, 1);
            Mat4TransformPoints(m_shape.transform, &p.inHandle, 1);
            Mat4TransformPoints(m_shape.transform, &p.outHandle, 1);
        }
        const size_t n = points.size();
        if (n < 2)
            continue;
        const auto flag = [&](size_t i) { return points[i].data[0] >= kFlagOn; };
        // Start just after the last edge without a sidewalk, so that a run across the curve's
        // first point is not cut in two. With flags 1, 1, 0, 1 the search from the end stops at 2
        // and b becomes 3. With every edge on, b stays 0.
        size_t b = 0;
        for (size_t i = n; i-- > 0;)
            if (!flag(i)) {
                b = (i + 1) % n;
                break;
            }
        std::vector<std::pair<std::vector<CurvePoint>, bool>> runs;
        size_t c = b;
        bool done = false;
        while (!done) {
            // Skip edges without a sidewalk; coming back to b means that the lap is complete and
            // no run is left.
            while (!flag(c)) {
                c = (c + 1) % n;
                if (c == b) {
                    done = true;
                    break;
                }
            }
            if (done)
                break;
            std::vector<CurvePoint> run;
            bool stoppedOn = false;
            while (true) {
                // The point is added before its flag is tested, because the unflagged point that
                // ends the run is also the end of its last edge. With flags 1, 1, 0, 1 and b = 3,
                // the run is points 3, 0, 1, 2: four points and three edges.
                run.push_back(points[c]);
                if (!flag(c))
                    break;
                c = (c + 1) % n;
                if (c == b) {
                    // Reaching b from a flagged point means that the lap met no gap, so the edge
                    // at b continues the run.
                    stoppedOn = flag(c);
                    done = true;
                    break;
                }
            }
            if (run.size() >= 2) {
                // Having all the points is not enough for a closed sidewalk: flags 1, 1, 0, 1 also
                // give a run of four points, but its last edge is missing. The walk must also have
                // come back to a flagged start.
                const bool closed = run.size() == n && stoppedOn;
                runs.push_back({std::move(run), closed});
            }
        }
        for (auto& [run, closed] : runs) {
            for (CurvePoint& p : run)
                p.type = CurvePoint::BezierCorner;
            auto* child = new Sidewalk(ObjectTable::AllocHandle());
            // A child that the table does not adopt is given the empty handle, so that
            // ReleaseChild deletes it directly instead of asking the table to destroy it.
            if (!ObjectTable::AdoptControl(child)) {
                child->Index = kNoHandle.Index;
                child->Magic = kNoHandle.Magic;
            }
            child->BeginEdit();
            child->Outline().SetFromCurvePoints(run, closed, -1);
            child->Width = SidewalkWidth;
            child->Height = SidewalkHeight;
            child->SlabLength = SlabLength;
            child->JointType = JointType;
            child->CurbType = CurbType;
            child->CurbWidth = CurbWidth;
            child->JointLineStyle = JointLineStyle;
            child->GroundRef = TopologyHeight;
            child->SidewalkMaterial = sidewalkMaterial;
            // The copied material still has the road's base id, so it is moved to the sidewalk's,
            // where the child's own property ids begin. The curb material below needs the same.
            child->SidewalkMaterial.SetBaseId(Sidewalk::kWalkBase);
            child->CurbMaterial = curbMaterial;
            child->CurbMaterial.SetBaseId(Sidewalk::kCurbBase);
            child->LoadJointTextures();
            child->MarkChanged(1);
            m_sidewalks.push_back(child);
            // This first rebuild, made while the child is in edit, gives it the outline onto which
            // CopyRampsToSidewalk projects the road's ramps. Copying before it would find no
            // outline to match.
            child->Rebuild();
            rampHost.CopyRampsToSidewalk(*child, m_rampCopies);
        }
    }
    // The final rebuild waits until the children and ramp copies of all the curves exist, and runs
    // out of edit so that the cuts can be built in.
    for (Sidewalk* child : m_sidewalks) {
        child->EndEdit();
        child->Rebuild();
    }
}

void Road::ReleaseChild(Object* child)
{
    // The table destroys an object only when the handle leads back to this same object. Anything
    // else is deleted here, and a null child is harmless because deleting null does nothing.
    if (child && Object::FromHandle(child->Handle()) == child)
        ObjectTable::DestroyControl(child);
    else
        delete child;
}

void Road::TransformShape(const Mat4& matrix)
{
    Region::TransformShape(matrix);
    // A mirror turns the outline over: the hosted ramps keep their place from the other end.
    if (Mat4IsMirrored(matrix)) {
        // The ramps are gathered in a separate list first, so a call that changes the adapter's
        // own list cannot upset this loop.
        std::vector<Object*> hosted;
        rampHost.CollectRamps(hosted, -1);
        for (Object* ramp : hosted)
            ramp->OnHostMirrored();
    }
}

void Road::PickSidewalks(PickQuery& query)
{
    // The callback is held back while the children are tested, because it would otherwise report a
    // child sidewalk instead of the road. It is put back afterwards, and IntersectRay calls it
    // once for the nearest sidewalk hit.
    const PickQuery::HitFn callback = query.OnHit;
    query.OnHit = nullptr;
    for (Sidewalk* child : m_sidewalks)
        if (child)
            child->IntersectRay(query);
    query.OnHit = callback;
}

void Road::IntersectRay(PickQuery& query)
{
    // The surface is tested only with this flag in mode 1, while the sidewalks are tested for
    // every query.
    if ((query.Flags & 0x10000) && query.Mode == 1)
        Region::IntersectRay(query);
    // Read after the surface test, so a sidewalk counts only when it is nearer. With the surface
    // hit at 100, a sidewalk at 95 makes a new hit and one at 105 changes nothing. The hit is then
    // credited to the road, which owns the child.
    const float before = query.HitDist;
    PickSidewalks(query);
    if (query.HitDist < before) {
        query.HitObject = this;
        if (query.OnHit)
            query.OnHit(query);
    }
}

// ---- Drawing ----

void Road::DrawPlan()
{
    // The surface is drawn first and the sidewalks after it.
    Region::Draw();
    for (Sidewalk* child : m_sidewalks)
        child->Draw();
}

void Road::DrawShadow()
{
    // The region's version is not called, so the road's surface adds nothing to this pass. The
    // next two methods work the same way.
    for (Sidewalk* child : m_sidewalks)
        child->DrawShadow();
}

void Road::DrawPlanShadow(PlanShadows& shadows)
{
    for (Sidewalk* child : m_sidewalks)
        child->DrawPlanShadow(shadows);
}

void Road::DrawGrassBlocker()
{
    for (Sidewalk* child : m_sidewalks)
        child->DrawGrassBlocker();
}

// ---- Edits ----

int Road::InsertShapePoint(const Vec3& position, int edgeId, PointInsertRecord& record)
{
    const int start = Region::InsertShapePoint(position, edgeId, record);
    // A new point splits an edge, and the old id and fraction would then mean another place: a
    // ramp at 0.5 of an edge of 200 stands at 100, but after a split at 100 the same pair gives
    // 50. Dropping the ids makes the ramps find their edge again from their last position. The
    // three edits below do the same, after the region has changed the points.
    rampHost.InvalidateRampEdges();
    MarkChanged(1);
    return start;
}

void Road::UndoInsertShapePoint(const PointInsertRecord& record)
{
    Region::UndoInsertShapePoint(record);
    rampHost.InvalidateRampEdges();
    MarkChanged(1);
}

void Road::DeleteShapePoints(const std::vector<int>& ids, std::vector<PointDeleteRecord>& records)
{
    Region::DeleteShapePoints(ids, records);
    rampHost.InvalidateRampEdges();
    MarkChanged(1);
}

void Road::ReinsertShapePoints(const std::vector<PointDeleteRecord>& records)
{
    Region::ReinsertShapePoints(records);
    rampHost.InvalidateRampEdges();
    MarkChanged(1);
}

// Only hosted ramps are listed, whatever the second argument; the child sidewalks and the ramp
// copies on them are left out.
void Road::CollectChildren(std::vector<Object*>& list, int /*which*/) const { rampHost.CollectRamps(list); }

void Road::AddMaterialListRows()
{
    // The surface is listed by its plan area, or 0 with fewer than three samples. The sidewalks
    // are asked separately below, because they are not objects of the design and only the road can
    // reach them.
    const float area = m_shape.poly.points.size() >= 3 ? PolygonAreaXZ(m_shape.poly.points) : 0.0f;
    TheDesignHost().AddMaterialListRow(7238, 8200, GetTextureDisplayName(surfaceMaterial.material3D.texture), area, 9,
                                       0);
    for (Sidewalk* child : m_sidewalks)
        child->AddToMaterialList();
}
