/*
 * Holds the state and behaviour shared by the blocks set into a pool: property rows, saved keys,
 * drawing, picking and dragging. New values come in through the panel, a stream, a defaults table
 * or a move, and MarkChanged reports them. The geometry follows in a rebuild: BeginRebuild sets up
 * outline and materials, the derived class builds, and EndRebuild takes over elevation and host
 * pool. The host is kept as a handle and looked up again by each pass that needs it. Meshes carry
 * a kind number by which later passes tell body, nosing and tile apart.
 */
#include "water/pools/PoolSeatBase.h"

#include "core/Edition.h"
#include "core/GeomTests.h"
#include "core/PickQuery.h"
#include "core/Polyline.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/PersistStream.h"
#include "objects/DesignHost.h"
#include "objects/OutlineHolder.h"
#include "objects/properties/PropList.h"
#include "plan/dimensions/WideLine.h"
#include "render/Material.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/RenderContext.h"
#include "render/ViewMaterialDraw.h"
#include "shape/Curve.h"
#include "shape/ShapeEditRecords.h"
#include "shape/ShapeViewState.h"
#include "shape/kernels/MeshBoolean.h"
#include "water/pools/Pool.h"
#include "water/pools/PoolSeatBuilder.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {

enum PoolSeatRowType { kPoolSeatTitle = 0, kPoolSeatGroup = 1, kPoolSeatToggle = 11, kPoolSeatCurveType = 23,
                       kPoolSeatDivider = 24, kPoolSeatShapeOptions = 25 };
constexpr int kPoolSeatLengthUnits = 1;
constexpr int kPoolSeatNosingCategory = 10536;
constexpr int kPoolSeatUseSameText = 10530;
constexpr int kPoolSeatNosingText = 10531;
constexpr int kPoolSeatAddNosingText = 10532;

std::wstring PoolSeatText(int id) { return StringTable::Text(uint32_t(id)); }

// Gives the perspective and the plan material the same texture, folders and labels, so both views
// start out alike until one of them is changed.
void PoolSeatSetUpView(ViewMaterial& material, int base, const wchar_t* texture, const wchar_t* folders,
                       int categoryId, int classId)
{
    material.SetBaseId(base);
    for (ObjectMaterial* m : {&material.material3D, &material.planMaterial}) {
        m->texture = texture;
        m->folderList = folders;
        m->label = PoolSeatText(6321);
        m->browserTitle = PoolSeatText(categoryId);
        m->classId = classId;
        m->UpdateUVTransform();
    }
    material.material3D.RowFlags = 3;
    material.planMaterial.RowFlags = 1;
    material.HasTransparency = true;
    material.HasLineStyle = true;
    material.GetPlanTexture();
}

Prop PoolSeatGroup(int id, int textId, bool open, const wchar_t* className)
{
    return Prop(id, PoolSeatText(textId), kPoolSeatGroup, open ? L"1" : L"0", className, {}, 0, 0);
}

// A row missing from the table reads as 0, and as false in the flag version below, so a shorter
// table needs no special handling by the caller.
float PoolSeatRow(const PropList& table, int id) { return table.Find(id) ? PoolSeatNumber(table.ValueOf(id)) : 0.0f; }
bool PoolSeatRowFlag(const PropList& table, int id)
{
    return table.Find(id) && PoolSeatInteger(table.ValueOf(id)) > 0;
}

} // namespace

// Text that does not start with a number gives 0. So do "inf", "nan" and values too large for a
// float, which keeps non-finite sizes and depths out of the geometry.
float PoolSeatNumber(const std::wstring& text)
{
    const float v = std::wcstof(text.c_str(), nullptr);
    return std::isfinite(v) ? v : 0.0f;
}

// Parses as 64 bits and then clamps, so "3000000000" becomes 2147483647 instead of wrapping to a
// negative number. Parsing stops at the first character that is no digit: "1.0" gives 1.
int PoolSeatInteger(const std::wstring& text)
{
    const long long v = std::wcstoll(text.c_str(), nullptr, 10);
    return int(std::clamp<long long>(v, -2147483647LL - 1, 2147483647LL));
}

std::wstring PoolSeatFloatText(float v)
{
    // The longest float in %f form has 39 digits before the point and 6 after it; with sign and
    // point that is 47 characters, so 64 hold it with its terminator.
    wchar_t buffer[64];
    std::swprintf(buffer, 64, L"%f", double(v));
    return buffer;
}

// ---- Life ----

// Passes over what the 3D program writes between the finish and "UsePoolMaterial" (its nosing
// and tile), looking no further than the record: without the key the stream stays where the
// search began and the seat uses the pool's material.
static bool PoolSeatSeekUsePoolMaterial(PersistStream& stream)
{
    int32_t value = 0;
    if (stream.SeekKey(L"UsePoolMaterial", L"[Class]=") && stream.ReadInt(L"UsePoolMaterial", value))
        return value > 0;
    return true;
}

// Row and base numbers come from the derived class through rows, so one body of code can serve
// classes whose panels are numbered differently. The edition is consulted here already, because a
// new object must not start with a nosing that its panel cannot switch off.
PoolSeatBase::PoolSeatBase(const ObjectHandle& handle, const Rows& rows, const wchar_t* modelPrefix)
    : Object(handle), m_rows(rows)
{
    PoolSeatSetUpView(finishMaterial, kFinishBase, kFinishTexture, kFinishFolders, 6503, rows.classId);
    PoolSeatSetUpView(nosingMaterial, rows.nosingBase, kNosingTexture, kTileFolders, kPoolSeatNosingCategory,
                      rows.classId);
    tileMaterial.baseId = rows.tileBase;
    tileMaterial.classId = rows.classId;
    tileMaterial.folderList = kTileFolders;
    tileMaterial.label = PoolSeatText(6321);
    tileMaterial.browserTitle = PoolSeatText(5346);
    tileMaterial.RowFlags = 3;
    tileMaterial.texture = kTileTexture;
    tileMaterial.UpdateUVTransform();
    // The photo program builds seats and stairs without nosing and tile.
    if (!TheEdition().seatNosingRows)
        AddNosing = false;
    m_model.Reset(static_cast<Resource*>(TheDesignHost().CreateModel(modelPrefix)));
}

PoolSeatBase::~PoolSeatBase()
{
    if (solid)
        solid->Clear();
}

Model* PoolSeatBase::GetModel() const { return static_cast<Model*>(m_model.Get()); }

// Returns null for a handle that no longer resolves, for an object that is not a pool, and for a
// pool marked as removed. Callers then treat the seat as standing alone, so each of them has to
// test the result.
Pool* PoolSeatBase::ResolveHost() const
{
    Object* o = FromHandle(hostPool);
    return o && o->IsKindOf(Pool::kClassId) && !o->HasState(StateRemoved) ? static_cast<Pool*>(o) : nullptr;
}

void PoolSeatBase::GetModels(std::vector<Model*>& models) const
{
    if (Model* model = GetModel())
        models.push_back(model);
}

Rect2 PoolSeatBase::GetViewRect() const { return OutlineViewRect(m_outline.poly); }

std::wstring PoolSeatBase::GetDescription(int& nameId) const
{
    nameId = m_rows.nameId;
    return {};
}

// ---- Class table ----

void PoolSeatBase::BuildDefaults(PropList& table, const Rows& r, bool stairs)
{
    // Row numbers count per class. With stairs set, 37 to 39 are the step rows, while
    // PoolSeat::kRows uses the same numbers for rows of its own. A Rows table meant for stairs
    // therefore has to keep clear of them.
    table.Set(Prop(11, FormatWithText(PoolSeatText(6438), PoolSeatText(r.nameId)), kPoolSeatTitle, {}, {}, {}, 0, 0));
    table.Set(PoolSeatGroup(12, 6527, true, r.className));
    table.Set(Prop::MakeChoice(13, 1, PoolSeatText(kPoolSeatUseSameText)));
    ViewMaterial::AddDefaultProps(kFinishBase, kFinishTexture, kFinishFolders, PoolSeatText(6321), PoolSeatText(5343),
                                  table, r.classId, nullptr, nullptr, 0x30);
    table.Set(PoolSeatGroup(36, 6229, true, r.className));
    if (stairs) {
        table.Set(Prop::MakeFloat(37, kPoolSeatLengthUnits, kStepRiseNew, 1, kStepRiseRunMin, kStepRiseRunMax,
                                  PoolSeatText(10533)));
        table.Set(Prop::MakeFloat(38, kPoolSeatLengthUnits, kStepRunNew, 1, kStepRiseRunMin, kStepRiseRunMax,
                                  PoolSeatText(10534)));
    }
    table.Set(Prop::MakeFloat(r.depth, kPoolSeatLengthUnits, 12, 0, 0, kMaxDepth, PoolSeatText(6423), 0, 60));
    if (stairs)
        table.Set(Prop::MakeInt(39, 3, 1, kPoolStairsMaxSteps, PoolSeatText(10535)));
    table.Set(Prop(r.toggle, PoolSeatText(6286), kPoolSeatToggle, {}, {}, {}, 0, 0));
    table.Set(Prop(r.shapeOptions, {}, kPoolSeatShapeOptions, {}, {}, {}, 0, 0));
    table.Set(Prop::MakeTyped(r.curveType, 1, kPoolSeatCurveType, PoolSeatText(6121), {}));
    // Without the nosing edition the table ends here. ApplyDefaults stops at the same condition
    // and leaves the nosing and tile fields as the constructor set them.
    if (!TheEdition().seatNosingRows)
        return;
    table.Set(PoolSeatGroup(r.nosingGroup, kPoolSeatNosingText, false, r.className));
    table.Set(Prop::MakeChoice(r.addNosing, 1, PoolSeatText(kPoolSeatAddNosingText)));
    ViewMaterial::AddDefaultProps(r.nosingBase, kNosingTexture, kTileFolders, PoolSeatText(6321),
                                  PoolSeatText(kPoolSeatNosingCategory), table, r.classId, nullptr, nullptr, 0x30);
    table.Set(Prop(r.nosingDivider, {}, kPoolSeatDivider, {}, {}, {}, 0, 0));
    table.Set(Prop::MakeChoice(r.singleNosing, 1, PoolSeatText(9330)));
    table.Set(Prop::MakeFloat(r.nosingSize, kPoolSeatLengthUnits, 6, 0, 2, 12, PoolSeatText(6287)));
    table.Set(PoolSeatGroup(r.tileGroup, 6279, false, r.className));
    table.Set(Prop::MakeChoice(r.addTile, 0, PoolSeatText(6512)));
    ObjectMaterial::AddMaterialRow(r.tileBase, kTileTexture, kTileFolders, PoolSeatText(6321), PoolSeatText(5346),
                                   table, r.classId, 2);
    table.Set(Prop(r.tileDivider, {}, kPoolSeatDivider, {}, {}, {}, 0, 0));
    table.Set(Prop::MakeChoice(r.singleTile, 1, PoolSeatText(9330)));
    table.Set(Prop::MakeFloat(r.tileSize, kPoolSeatLengthUnits, 6, 0, 2, 12, PoolSeatText(6287)));
}

// Lists the current values under the same row numbers as BuildDefaults, which SetProperty and
// GetProperty also use. A row added to one of the four needs its counterpart in the others.
void PoolSeatBase::GetProps(PropList& props) const
{
    const Rows& r = m_rows;
    // The title is set just for an empty list, so a list that already has rows keeps its own
    // heading.
    if (props.empty())
        props.Set(Prop(11, FormatWithText(PoolSeatText(6445), PoolSeatText(r.nameId)), kPoolSeatTitle, {}, {}, {}, 0,
                       0));
    props.Set(PoolSeatGroup(12, 6527, false, r.className));
    props.Set(Prop::MakeChoice(13, UsePoolMaterial ? 1 : 0, PoolSeatText(kPoolSeatUseSameText)));
    finishMaterial.GetProps(props);
    props.Set(PoolSeatGroup(36, 6229, true, r.className));
    AddStepRows(props);
    props.Set(Prop(r.toggle, PoolSeatText(6286), kPoolSeatToggle, {}, {}, {}, 0, 0));
    props.Set(Prop(r.shapeOptions, {}, kPoolSeatShapeOptions, {}, {}, {}, 0, 0));
    props.Set(Prop::MakeTyped(r.curveType, m_outline.GetCommonPointType(false), kPoolSeatCurveType,
                              PoolSeatText(6121), {}));
    if (!TheEdition().seatNosingRows)
        return;
    props.Set(PoolSeatGroup(r.nosingGroup, kPoolSeatNosingText, false, r.className));
    props.Set(Prop::MakeChoice(r.addNosing, AddNosing ? 1 : 0, PoolSeatText(kPoolSeatAddNosingText)));
    nosingMaterial.GetProps(props);
    props.Set(Prop(r.nosingDivider, {}, kPoolSeatDivider, {}, {}, {}, 0, 0));
    props.Set(Prop::MakeChoice(r.singleNosing, SingleNosingTile ? 1 : 0, PoolSeatText(9330)));
    props.Set(Prop::MakeFloat(r.nosingSize, kPoolSeatLengthUnits, NosingSize, 1, 2, 12, PoolSeatText(6287)));
    props.Set(PoolSeatGroup(r.tileGroup, 6279, false, r.className));
    props.Set(Prop::MakeChoice(r.addTile, AddTile ? 1 : 0, PoolSeatText(6512)));
    tileMaterial.GetProps(props);
    props.Set(Prop(r.tileDivider, {}, kPoolSeatDivider, {}, {}, {}, 0, 0));
    props.Set(Prop::MakeChoice(r.singleTile, SingleTile ? 1 : 0, PoolSeatText(9330)));
    props.Set(Prop::MakeFloat(r.tileSize, kPoolSeatLengthUnits, TileSize, 0, 2, 12, PoolSeatText(6287)));
}

// The seat has no step rows and shows Depth alone; this is the place where a derived class can
// list rows of its own.
void PoolSeatBase::AddStepRows(PropList& rows) const
{
    rows.Set(Prop::MakeFloat(m_rows.depth, kPoolSeatLengthUnits, Depth, 0, 0, kMaxDepth, PoolSeatText(6423), 0, 60));
}

// ---- Properties ----

void PoolSeatBase::SetProperty(int id, const std::wstring& value)
{
    // The three materials are asked first, and the one that owns the row number takes the value.
    // The meshes are then retextured at once, so the new look does not have to wait for a rebuild.
    if (finishMaterial.SetProp(id, value, nullptr) || nosingMaterial.SetProp(id, value, nullptr) ||
        tileMaterial.SetProp(id, value, nullptr)) {
        ReapplyMaterials();
        MarkChanged(1);
        return;
    }
    const Rows& r = m_rows;
    // Worked out before the row is known; rows that hold numbers ignore it. "1" and "2" count as
    // on, "0", "-1" and plain text as off.
    const bool flag = PoolSeatInteger(value) > 0;
    if (id == 13)
        UsePoolMaterial = flag;
    else if (id == r.addNosing)
        AddNosing = flag;
    else if (id == r.singleNosing)
        SingleNosingTile = flag;
    else if (id == r.addTile)
        AddTile = flag;
    else if (id == r.singleTile)
        SingleTile = flag;
    else if (id == r.depth)
        Depth = PoolSeatNumber(value);
    else if (id == r.nosingSize)
        NosingSize = PoolSeatNumber(value);
    else if (id == r.tileSize)
        TileSize = PoolSeatNumber(value);
    else if (id == r.curveType) {
        // A curve type the outline does not accept ends the call here, as does a row number that
        // SetStepProperty refuses, so neither marks the seat as changed.
        if (!m_outline.SetCurveTypeProperty(value, nullptr, false))
            return;
    } else if (!SetStepProperty(id, value))
        return;
    MarkChanged(1);
}

void PoolSeatBase::GetProperty(int id, std::wstring& value) const
{
    // Same order of lookup as in SetProperty, so a row is read from the place it was written to.
    if (finishMaterial.GetProp(id, value, nullptr) || nosingMaterial.GetProp(id, value, nullptr) ||
        tileMaterial.GetProp(id, value, nullptr))
        return;
    const Rows& r = m_rows;
    auto flag = [](bool b) { return std::wstring(b ? L"1" : L"0"); };
    if (id == 13)
        value = flag(UsePoolMaterial);
    else if (id == r.addNosing)
        value = flag(AddNosing);
    else if (id == r.singleNosing)
        value = flag(SingleNosingTile);
    else if (id == r.addTile)
        value = flag(AddTile);
    else if (id == r.singleTile)
        value = flag(SingleTile);
    else if (id == r.depth)
        value = PoolSeatFloatText(Depth);
    else if (id == r.nosingSize)
        value = PoolSeatFloatText(NosingSize);
    else if (id == r.tileSize)
        value = PoolSeatFloatText(TileSize);
    else if (id == r.curveType) {
        // Only the text is wanted here; the records are an extra result of the outline call and
        // are dropped.
        std::vector<PointTypeRecord> records;
        m_outline.GetCurveTypeProperty(false, value, records);
    } else
        GetStepProperty(id, value);
}

// ---- Keys ----

void PoolSeatBase::Save(PersistStream& stream)
{
    // Load asks for the keys in the order written here. A new key goes into the same place in both
    // methods, and inside the edition test if it belongs to nosing or tile.
    Object::Save(stream);
    auto number = [&](const wchar_t* key, float v) { stream.WriteValue(key, FloatToText(v, 0)); };
    stream.WriteInt(L"Version", kVersion);
    finishMaterial.Save(stream);
    if (TheEdition().seatNosingRows) {
        nosingMaterial.Save(stream);
        tileMaterial.Save(stream);
        number(L"NosingSize", NosingSize);
        stream.WriteInt(L"AddNosing", AddNosing ? 1 : 0);
        stream.WriteInt(L"AddTile", AddTile ? 1 : 0);
        number(L"TileSize", TileSize);
        stream.WriteInt(L"SingleTile", SingleTile ? 1 : 0);
        stream.WriteInt(L"SingleNosingTile", SingleNosingTile ? 1 : 0);
    }
    stream.WriteInt(L"UsePoolMaterial", UsePoolMaterial ? 1 : 0);
    // Two hooks surround the Depth key, so a derived class can put its own keys before and after
    // it; Load calls their counterparts at the same places.
    SaveSteps(stream);
    number(L"Depth", Depth);
    SaveDepthTail(stream);
    m_outline.Save(stream);
}

void PoolSeatBase::Load(PersistStream& stream)
{
    Object::Load(stream);
    // A stream without a version counts as 0 and takes the path for older seats below.
    int32_t version = 0;
    if (!stream.ReadInt(L"Version", version))
        version = 0;
    const bool nosing = TheEdition().seatNosingRows;
    for (ViewMaterial* m : {&finishMaterial, &nosingMaterial}) {
        // The nosing is second in the list, so leaving the loop here still loads the finish.
        if (m == &nosingMaterial && !nosing)
            break;
        if (version >= kVersion) {
            m->Load(stream);
        } else {
            // Older seats kept bare materials: the plan shows the perspective picture.
            m->material3D.Load(stream);
            // Both the texture name and the loaded texture are copied; with the name alone the
            // plan material would keep the texture object it had before.
            m->planMaterial.texture = m->material3D.texture;
            m->planMaterial.SetTexture(m->material3D.GetTexture());
        }
    }
    if (nosing)
        tileMaterial.Load(stream);
    // A missing or non-finite number becomes 0, not the value from the defaults table.
    auto number = [&](const wchar_t* key) {
        float v = 0.0f;
        return stream.ReadFloat(key, v) && std::isfinite(v) ? v : 0.0f;
    };
    // The second argument is the answer when the key is absent. A stream with none of these keys
    // thus loads without nosing and tile, but with single tiles and the pool's material switched
    // on.
    auto flag = [&](const wchar_t* key, bool missing) {
        int32_t v = 0;
        return stream.ReadInt(key, v) ? v > 0 : missing;
    };
    if (nosing) {
        NosingSize = number(L"NosingSize");
        AddNosing = flag(L"AddNosing", false);
        AddTile = flag(L"AddTile", false);
        TileSize = number(L"TileSize");
        SingleTile = flag(L"SingleTile", true);
        SingleNosingTile = flag(L"SingleNosingTile", true);
        UsePoolMaterial = flag(L"UsePoolMaterial", true);
    } else {
        // This edition does not read nosing and tile keys, yet they may stand in the stream, so
        // the key has to be searched for instead of read in place.
        UsePoolMaterial = PoolSeatSeekUsePoolMaterial(stream);
    }
    LoadSteps(stream);
    Depth = number(L"Depth");
    LoadDepthTail(stream);
    m_outline.Load(stream);
    // The outline has just been read anew, so the class sets its options again; for a seat that is
    // mergeHoles. InitFromTool and AssignShape do the same after replacing the outline.
    PrepareOutline();
    MarkChanged(1);
}

// ---- Making ----

void PoolSeatBase::ApplyDefaults(const PropList& table)
{
    finishMaterial.ApplyProps(table);
    Depth = PoolSeatRow(table, m_rows.depth);
    UsePoolMaterial = PoolSeatRowFlag(table, 13);
    // Both ways out call ApplyStepDefaults, so a derived class gets its step values in either
    // edition.
    if (!TheEdition().seatNosingRows) {
        ApplyStepDefaults(table);
        return;
    }
    nosingMaterial.ApplyProps(table);
    tileMaterial.ApplyProps(table);
    NosingSize = PoolSeatRow(table, m_rows.nosingSize);
    AddNosing = PoolSeatRowFlag(table, m_rows.addNosing);
    AddTile = PoolSeatRowFlag(table, m_rows.addTile);
    TileSize = PoolSeatRow(table, m_rows.tileSize);
    SingleTile = PoolSeatRowFlag(table, m_rows.singleTile);
    SingleNosingTile = PoolSeatRowFlag(table, m_rows.singleNosing);
    ApplyStepDefaults(table);
}

void PoolSeatBase::InitFromTool(const std::vector<Vec3>& points, const std::vector<int>& pointTypes)
{
    ApplyDefaults(ClassDefaults());
    std::vector<int> types = pointTypes;
    // Gives each point a type: with 5 points and 3 types the last two become Spline, and surplus
    // types are cut off.
    types.resize(points.size(), CurvePoint::Spline);
    m_outline.SetFromPoints(kIdentityMatrix, points, types, true);
    PrepareOutline();
    MarkChanged(1);
}

// Takes over the curves of another shape but passes the outline's own slot along. The first curve
// is closed because the seat needs an area, not a line. Without defaults the present values stay.
void PoolSeatBase::AssignShape(const Shape& shape, int /*sourceClassId*/, const PropList* defaults)
{
    m_outline.CopyFrom(shape, m_outline.slot);
    PrepareOutline();
    if (!m_outline.curves.empty())
        m_outline.curves[0]->SetClosed(true, true);
    if (defaults)
        ApplyDefaults(*defaults);
    MarkChanged(1);
}

// ---- Building ----

bool PoolSeatBase::BeginRebuild(PoolSeatMaterials& record)
{
    // With a host, referenceElevation is the level from which Depth counts down: 100 with a Depth
    // of 12 puts the outline at 88. Without a host the outline stays at 100. The host is the one
    // found by the last rebuild.
    const float outlineTop = referenceElevation - (ResolveHost() ? Depth : 0.0f);
    // While the shape is being edited only the outline follows; false tells the caller to skip the
    // build, and the present model and lines stay.
    if (IsEditing()) {
        m_outline.Rebuild(0, outlineTop);
        return false;
    }
    m_outline.Rebuild(0, referenceElevation - Depth);
    // Dropping the line geometry makes DrawPlanOutlines build it again from the new lines;
    // otherwise it would go on drawing the old shape.
    outlineLineGeom.reset();
    edgeLineGeom.reset();
    bounds = m_outline.poly.GetBounds();
    Model* model = GetModel();
    if (!model)
        return false;
    model->ResetParts();
    // A copy, so that scaling one tile to NosingSize leaves the size stored in the material, and
    // thus in the panel and the saved keys, unchanged.
    ObjectMaterial nosing = nosingMaterial.material3D;
    if (SingleNosingTile) {
        nosing.size = NosingSize;
        nosing.UpdateUVTransform();
    }
    // The kind numbers given here are what ReapplyMaterials and DrawPlanFills look for when they
    // sort the meshes.
    record.materials.surface = Material(finishMaterial.material3D, int32_t(m_rows.bodyKind), -1);
    record.materials.coping = Material(nosing, int32_t(kNosingKind), -1);
    record.materials.band = Material(tileMaterial, int32_t(kTileKind), -1);
    return true;
}

void PoolSeatBase::EndRebuild(float reference, Pool* host)
{
    const float before = referenceElevation;
    referenceElevation = reference;
    hostPool = host ? host->Handle() : kNoHandle;
    // With a host and an unchanged elevation the outline from BeginRebuild is already right. If
    // the elevation goes from 0 to 100 at a Depth of 12, it has to move from -12 to 88. Without a
    // host it is always redone, since BeginRebuild had lowered it by Depth.
    if (!(host && std::fabs(referenceElevation - before) < 1e-5f)) {
        m_outline.Rebuild(0, host ? referenceElevation - Depth : referenceElevation);
        bounds = m_outline.poly.GetBounds();
    }
    const Box3 mb = GetModel()->GetBounds();
    // An empty model would add nothing useful to the bounds, so they then cover the outline alone.
    if (!Box3IsEmpty(mb)) {
        Box3Extend(bounds, Box3Min(mb));
        Box3Extend(bounds, Box3Max(mb));
    }
}

// Swaps textures on the existing meshes and leaves their geometry alone. The body takes the pool's
// finish only if a host is found and UsePoolMaterial is on; nosing and tile use the seat's own
// materials.
void PoolSeatBase::ReapplyMaterials()
{
    Model* model = GetModel();
    if (!model || !model->Root())
        return;
    const Pool* host = ResolveHost();
    std::vector<ModelMesh*> meshes;
    model->Root()->CollectMeshes(meshes, false, 0);
    for (ModelMesh* mesh : meshes) {
        if (!mesh)
            continue;
        const uint32_t kind = mesh->material.type;
        if (kind == kNosingKind)
            mesh->material.SetTexture(nosingMaterial.material3D, int32_t(kind));
        else if (kind == kTileKind)
            mesh->material.SetTexture(tileMaterial, int32_t(kind));
        else if (kind == m_rows.bodyKind)
            mesh->material.SetTexture(host && UsePoolMaterial ? host->finishMaterial.material3D
                                                               : finishMaterial.material3D,
                                      int32_t(kind));
    }
}

// ---- Drawing ----

void PoolSeatBase::Draw()
{
    const RenderContext* context = RenderContext::Current();
    if (!context)
        return;
    // View kind 0 is the plan, drawn as flat fills; other kinds draw the model. Outlines follow in
    // every kind but 2, provided one of the two lowest purpose bits is set.
    if (context->viewKind != 0) {
        if (Model* model = GetModel())
            model->Draw(this);
    } else {
        DrawPlanFills();
    }
    if (context->viewKind != 2 && (context->purpose & 3u))
        DrawPlanOutlines();
    if (context->viewKind == 0 && ShowsEditOverlay())
        m_outline.DrawPlan(IsSelected() && ShapeViewState::Current().editPoints, IsSelected(),
                           HasState(StateHighlighted) ? 1 : 0, 0xFFFFFFFFu, &finishMaterial);
}

void PoolSeatBase::DrawPlanFills()
{
    const RenderContext* context = RenderContext::Current();
    Model* model = GetModel();
    if (!context || !model || !model->Root())
        return;
    Pool* host = ResolveHost();
    // True when the pool has a plan picture of its own that differs from its perspective one. Body
    // and nosing then both take the pool's look in plan, even with UsePoolMaterial off.
    const bool hostPlanLook = host && host->finishMaterial.CustomView &&
                              host->finishMaterial.planMaterial.texture != host->finishMaterial.material3D.texture;
    const float depth = context->eye.y - referenceElevation;
    std::vector<ModelMesh*> meshes;
    model->Root()->CollectMeshes(meshes, false, 0);
    for (ModelMesh* mesh : meshes) {
        if (!mesh)
            continue;
        const uint32_t kind = mesh->material.type;
        // Only body and nosing are queued; tile meshes match neither branch and do not appear in
        // the plan fills.
        if (kind == m_rows.bodyKind) {
            if (host && (UsePoolMaterial || hostPlanLook))
                QueueViewMaterialDraw(this, mesh, host->finishMaterial, host->GetBounds3D(), depth, nullptr, nullptr);
            else
                QueueViewMaterialDraw(this, mesh, finishMaterial, bounds, depth, nullptr, nullptr);
        } else if (kind == kNosingKind) {
            if (hostPlanLook) {
                QueueViewMaterialDraw(this, mesh, host->finishMaterial, host->GetBounds3D(), depth, nullptr, nullptr);
            } else if (nosingMaterial.CustomView && SingleNosingTile) {
                ObjectMaterial plan = nosingMaterial.planMaterial;
                plan.size = NosingSize;
                plan.UpdateUVTransform();
                QueueViewMaterialDraw(this, mesh, nosingMaterial, bounds, depth, &plan, nullptr);
            } else {
                QueueViewMaterialDraw(this, mesh, nosingMaterial, bounds, depth, nullptr, nullptr);
            }
        }
    }
}

void PoolSeatBase::DrawPlanOutlines()
{
    const RenderContext* context = RenderContext::Current();
    if (!context || outlineLines.empty())
        return;
    LineStyle style;
    style.color = 0xFF404040u;
    const Pool* host = ResolveHost();
    // Custom line styles count in plan only. From the pool just the colour is taken, while the
    // seat's own style replaces the whole default.
    if (context->viewKind == 0) {
        if (host && UsePoolMaterial) {
            if (host->finishMaterial.CustomView)
                style.color = host->finishMaterial.PlanLineStyle.color;
        } else if (finishMaterial.CustomView) {
            style = finishMaterial.PlanLineStyle;
        }
    }
    // One unit less than the depth of the fills: with the eye at 1000 and the elevation at 100 the
    // fills lie at 900 and the lines at 899, so the lines come out in front.
    const float lineDepth = context->eye.y - (referenceElevation + 1.0f);
    // Built at the first draw after a rebuild and then kept; the style is passed again on each
    // draw.
    if (!outlineLineGeom)
        outlineLineGeom = std::make_unique<WideLine>(style, outlineLines, outlineClosed, kNone, 0.0f, false, false);
    outlineLineGeom->Draw(style, lineDepth);
    if (context->viewKind == 0 && nosingMaterial.CustomView && !edgeLines.empty()) {
        if (!edgeLineGeom)
            edgeLineGeom = std::make_unique<WideLine>(nosingMaterial.PlanLineStyle, edgeLines, edgeClosed, kNone, 0.0f,
                                                      false, false);
        edgeLineGeom->Draw(nosingMaterial.PlanLineStyle, lineDepth);
    }
}

void PoolSeatBase::DrawShadow()
{
    if (Model* model = GetModel())
        model->DrawShadow(this);
}

// ---- Picking and moving ----

void PoolSeatBase::IntersectRay(PickQuery& query)
{
    if (query.Mode == 1) {
        const float plane = referenceElevation - Depth;
        const Vec3 a = query.Start, b = query.End;
        const float rise = b.y - a.y;
        // A level ray would divide by zero, and one that starts below the seat's top must not hit
        // it from underneath. The small tolerance still admits a start on the plane itself.
        if (rise != 0.0f && std::isfinite(rise) && a.y - plane > -1e-5f) {
            // From a height of 200 down to 0 with the plane at 88, t is (88 - 200) / -200 = 0.56.
            // Values outside 0 to 1 lie beyond the ends of the ray. An empty outline accepts any
            // point on the plane.
            const float t = (plane - a.y) / rise;
            const Vec3 hit = a + (b - a) * t;
            const std::vector<Vec3>& polygon = m_outline.poly.points;
            if (t >= 0.0f && t <= 1.0f && (polygon.empty() || PointInPolygonXZ(polygon, Vec2{hit.x, hit.z})))
                PickQuery::RecordHit(query, this, hit, {0, 1, 0}, Length(hit - a), -1, 0);
        }
        // The outline pick scores how near the ray passes the line; the edge is offered at its
        // distance along the ray, so that what lies nearer along it (the pool's top edge beside
        // the seat) keeps its clicks.
        PickQuery edge = query;
        // The trial copy reports to nobody and starts without a hit, so an earlier hit in query
        // can neither hide the outline nor be taken for it.
        edge.OnHit = nullptr;
        edge.Hit = false;
        edge.HitDist = kNone;
        m_outline.PickOutline(edge, this);
        if (edge.Hit && edge.HitObject == this)
            PickQuery::RecordHit(query, this, edge.HitPoint, {0, 1, 0}, Length(edge.HitPoint - a), 0, 0);
    }
    if (Model* model = GetModel())
        model->Pick(query, this, 0);
}

// The y value is Depth, not a height in the scene, because Translate turns position.y back into a
// Depth. Without geometry the pivot lies at the origin in x and z.
Vec3 PoolSeatBase::GetMovePivot() const
{
    Model* model = GetModel();
    const Box3 b = model ? model->GetBounds() : kEmptyBox3;
    if (Box3IsEmpty(b))
        return {0, Depth, 0};
    return {(b.minX + b.maxX) * 0.5f, Depth, (b.minZ + b.maxZ) * 0.5f};
}

void PoolSeatBase::Translate(const Mat4& reference, const Vec3& position, const Vec3& offset, bool heightOnly,
                             bool /*snap*/)
{
    // One non-finite value cancels the whole move before anything is stored. The x and z of
    // position are not used below and so are not tested.
    for (float v : {position.y, offset.x, offset.y, offset.z})
        if (!std::isfinite(v))
            return;
    // Starts from the reference matrix, not the current one, so repeated calls with a growing
    // offset do not add up. A zero offset puts the outline back to the reference.
    Mat4 matrix = reference;
    if (heightOnly) {
        // Dragging up makes the seat shallower.
        Depth = std::clamp(position.y - offset.y, 0.0f, kMaxDepth);
    } else if (offset.x != 0.0f || offset.y != 0.0f || offset.z != 0.0f) {
        Mat4Translate(matrix, offset.x, offset.y, offset.z);
    }
    SetTransform(matrix);
}

void PoolSeatBase::SetTransform(const Mat4& matrix)
{
    m_outline.transform = matrix;
    MarkChanged(1);
}
