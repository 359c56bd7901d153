/*
 * Holds the state of a stone edging and ties it to the panel, undo, files and drawing. SetModel is
 * the hub: making from defaults, loading, row 13, custom materials and file reloads go through it
 * to take a fresh copy of the stone and measure it. Rebuild then refreshes the shape and has the
 * stones laid into a second model, which drawing, picking and bounds use. A zero side in Size asks
 * SetModel for the natural size, and a caller that must keep an Overlap puts it back after the
 * call.
 */
#include "hardscape/walls/StoneEdging.h"

#include "core/Box3.h"
#include "core/Mat4.h"
#include "core/Measure.h"
#include "core/PickQuery.h"
#include "core/StringTable.h"
#include "core/TextCompare.h"
#include "core/TextUtil.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "hardscape/walls/Fence.h"
#include "hardscape/walls/LineModel.h"
#include "hardscape/walls/StoneEdgingPropDlg.h"
#include "objects/DesignHost.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/RenderContext.h"
#include "shape/Curve.h"
#include "shape/Shape.h"
#include "shape/ShapeViewState.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>

namespace {

enum RowType { kTitle = 0, kGroup = 1, kStatic = 2, kModelRow = 6, kToggle = 11, kList = 13, kCurveType = 23,
               kShapeOptions = 25 };
constexpr int kOnGround = 2, kFlat = 5;
constexpr float kMaxElevation = 3600.0f;
constexpr float kQuarterTurn = 1.5707964f;

// The choice arrives in SetProperty as a number and is stored as Placement, so the order of these
// texts is part of the meaning of saved edgings.
std::wstring PlacementChoices()
{
    return StringTable::Text(10097) + L"," + StringTable::Text(10098);
}

// Keeps all three sides, since with ScaleEvenly an edit to one side changes the others and undo
// has to bring the whole size back.
std::vector<uint8_t> SizeBytes(const Vec3& size)
{
    std::vector<uint8_t> bytes(sizeof(Vec3));
    std::memcpy(bytes.data(), &size, sizeof(Vec3));
    return bytes;
}

// The undo entry as a size when it holds one.
bool SizeFrom(const PropUndoData* undo, size_t entry, Vec3& size)
{
    // An entry that is missing, of another length or holding a non-finite side is refused before
    // size is touched, so the caller can fall back on the row's text.
    if (!undo || undo->size() <= entry || (*undo)[entry].size() != sizeof(Vec3))
        return false;
    Vec3 read;
    std::memcpy(&read, (*undo)[entry].data(), sizeof(Vec3));
    if (!std::isfinite(read.x) || !std::isfinite(read.y) || !std::isfinite(read.z))
        return false;
    size = read;
    return true;
}

// A null undo means that only the value was asked for. The list grows to reach the entry: entry 2
// in an empty list makes three entries, the first two empty.
void PutEntry(PropUndoData* undo, size_t entry, std::vector<uint8_t> bytes)
{
    if (!undo)
        return;
    if (undo->size() <= entry)
        undo->resize(entry + 1);
    (*undo)[entry] = std::move(bytes);
}

Prop SizeRow(int id, float value, int labelId)
{
    // The limits 1..60 are those ClampSize enforces, so the two have to change together.
    return Prop::MakeFloat(id, kValueLength, value, 1, 1, 60, StringTable::Text(uint32_t(labelId)));
}

Prop Check(int id, bool value, int labelId)
{
    Prop row = Prop::MakeChoice(id, value ? 1 : 0, StringTable::Text(uint32_t(labelId)));
    row.extra2 = L"0";
    return row;
}

} // namespace

PropList& StoneEdging::DefaultProps()
{
    static PropList table;
    return table;
}

void StoneEdging::InitDefaultProps()
{
    PropList& table = DefaultProps();
    // Called for every defaults panel, so a filled table keeps the values it holds.
    if (!table.empty())
        return;
    table.Set(Prop(11, LoadStringWithArg(6438, kNameId), kTitle, {}, {}, {}, 0, 0));
    // The base table has to be filled before it is copied. Its title is skipped because row 11
    // above is this class's own.
    Object::InitDefaultProps();
    for (const Prop& row : Object::DefaultProps())
        if (row.type != kTitle)
            table.Set(row);
    table.Set(Prop(12, StringTable::Text(6228), kGroup, L"1", kClassName, {}, 0, 0));
    table.Set(Prop(13, kDefaultModel, kModelRow, StringTable::Text(6329), kModelFolder, StringTable::Text(10092),
                   kClassId, 0));
    table.Set(Prop(23, L"3", kList, PlacementChoices(), {}, L"0", 0, 0));
    table.Set(Prop(14, StringTable::Text(6229), kGroup, L"1", kClassName, {}, 0, 0));
    table.Set(Prop(27, StringTable::Text(6286), kToggle, {}, {}, {}, 0, 0));
    table.Set(Prop(28, {}, kShapeOptions, {}, {}, {}, 0, 0));
    table.Set(Prop(29, L"1", kCurveType, StringTable::Text(6121), {}, L"0", 0, 0));
    RegisterDefaultProps(kClassId, table);
}

StoneEdging::StoneEdging(const ObjectHandle& handle) : OutlineHolder<Object>(handle)
{
    static const std::wstring prefix = L"stoneedging";
    // This model only receives the laid stones; BuildStones empties and refills it. The stone they
    // are copied from is StoneModel.
    EdgingModel.Reset(static_cast<Resource*>(TheDesignHost().CreateModel(prefix)));
}

StoneEdging::~StoneEdging() = default;

Model* StoneEdging::GetEdgingModel() const { return static_cast<Model*>(EdgingModel.Get()); }
Model* StoneEdging::GetStoneModel() const { return static_cast<Model*>(StoneModel.Get()); }

std::wstring StoneEdging::ModelPath() const
{
    const Model* model = GetStoneModel();
    return model ? StripPathOptions(model->GetPath()) : std::wstring();
}

void StoneEdging::ClampSize()
{
    // The width leads and the other sides follow. Natural 4 x 3 x 12 (width, height, length) at
    // width 30 has factor 7.5, so height 22.5 and length 90; the length is over the limit, so the
    // size is refitted at factor 5 to 20 x 15 x 60.
    if (ScaleEvenly) {
        const float f = Size.x / NaturalSize.x;
        Size.y = NaturalSize.y * f;
        Size.z = NaturalSize.z * f;
        if (Size.y > 60.0f) {
            const float g = 60.0f / NaturalSize.y;
            Size = {NaturalSize.x * g, 60.0f, NaturalSize.z * g};
        }
        if (Size.z > 60.0f) {
            const float g = 60.0f / NaturalSize.z;
            Size = {NaturalSize.x * g, NaturalSize.y * g, 60.0f};
        }
    }
    // The limits win over the proportions, and a non-finite side becomes 1. Natural 4 x 3 x 12 at
    // width 1 gives 1 x 0.75 x 3 above and ends as 1 x 1 x 3.
    const auto clamp = [](float v) { return std::isfinite(v) ? std::clamp(v, 1.0f, 60.0f) : 1.0f; };
    Size = {clamp(Size.x), clamp(Size.y), clamp(Size.z)};
}

// Takes a fresh copy each time, because the steps below turn its root and empty its helper parts.
// A Size without a zero side is kept, so a caller that wants the new model's natural size zeroes
// it first.
void StoneEdging::SetModel(const std::wstring& rawPath)
{
    const std::wstring path = MakeRelativePath(rawPath);
    Model* model = TheDesignHost().LoadModelCopy(path);
    StoneModel.Reset(static_cast<Resource*>(model));
    CutterMeshes.DeleteAll();
    // Without a usable model the natural size falls back to 1, which keeps it valid as a divisor,
    // and the change is still marked so that a rebuild clears the former stones.
    if (!model || !model->Root()) {
        NaturalSize = {1, 1, 1};
        if (Size.x == 0.0f || Size.y == 0.0f || Size.z == 0.0f)
            Size = NaturalSize;
        MarkChanged(1);
        return;
    }
    Materials.Build(*model);
    Part* cut = model->Root()->FindByName(L"fx_cut");
    if (cut)
        cut->flags |= Part::Visible;
    model->MarkChanged();
    Mat4 m = kIdentityMatrix;
    // A model with an fx_cut part is only turned and keeps its own origin. Another is centred with
    // its base at height 0, turned, then moved to start at the origin: 12 along x and 4 along z
    // becomes x -4..0 and z 0..12, with the length along z as the layout expects.
    if (cut) {
        Mat4RotateY(m, -kQuarterTurn);
    } else {
        const Box3 b = model->GetBounds();
        if (!Box3IsEmpty(b)) {
            Mat4Translate(m, -(b.minX + b.maxX) / 2, -b.minY, -(b.minZ + b.maxZ) / 2);
            Mat4RotateY(m, -kQuarterTurn);
            Mat4Translate(m, -(b.maxZ - b.minZ) / 2, 0.0f, (b.maxX - b.minX) / 2);
        }
    }
    if (!Mat4NearlyEqual(model->Root()->local, m, 1e-5f)) {
        model->Root()->local = m;
        model->MarkChanged();
    }
    model->UpdateIfDirty(true);
    model->MarkChanged();
    // The helper's meshes are copied for BuildCutter and then removed, so the cutter shape does
    // not count in the stone's measured size.
    if (cut) {
        for (const ModelMesh* mesh : cut->meshes)
            CutterMeshes.Add(mesh->Transformed(kIdentityMatrix, nullptr, true));
        cut->meshes.DeleteAll();
        model->MarkChanged();
    }
    // The model's suggested overlap is the middle of its fx_overlap part along z: a marker from 1
    // to 3 gives 2. It stays 0 without the part or with an empty one. The marker is measured
    // before its meshes are deleted.
    float overlap = 0.0f;
    if (Part* marker = model->Root()->FindByName(L"fx_overlap")) {
        marker->flags |= Part::Visible;
        Box3 box = kEmptyBox3;
        model->UpdateMatrices();
        marker->AddToBounds(box);
        if (!Box3IsEmpty(box))
            overlap = (box.minZ + box.maxZ) / 2;
        marker->meshes.DeleteAll();
        model->MarkChanged();
    }
    // Only a suggestion that differs from the former model's replaces Overlap, so reloading the
    // same model keeps an overlap that was typed in.
    if (std::fabs(overlap - DefaultOverlap) >= 1e-5f)
        Overlap = overlap;
    DefaultOverlap = overlap;
    const Box3 bounds = model->GetBounds();
    // Measured after both helper parts are emptied. Sides of at least 1 keep a flat model from
    // giving ClampSize and BuildStones a zero divisor.
    NaturalSize = Box3IsEmpty(bounds)
                      ? Vec3{1, 1, 1}
                      : Vec3{std::max(bounds.maxX - bounds.minX, 1.0f), std::max(bounds.maxY - bounds.minY, 1.0f),
                             std::max(bounds.maxZ - bounds.minZ, 1.0f)};
    if (Size.x == 0.0f || Size.y == 0.0f || Size.z == 0.0f)
        Size = NaturalSize;
    MarkChanged(1);
}

void StoneEdging::ReloadModel(const std::wstring& path)
{
    if (!EqualNoCase(StripPathOptions(path), ModelPath()))
        return;
    // The path is copied first, because ModelPath reads it from the model that is about to be let
    // go. The zeroed size makes SetModel measure the changed file anew.
    const std::wstring own = ModelPath();
    StoneModel.Reset(nullptr);
    Size = {0, 0, 0};
    SetModel(own);
}

bool StoneEdging::UsesModel(const std::wstring& path) const { return EqualNoCase(StripPathOptions(path), ModelPath()); }

void StoneEdging::SetCustomMaterials(const CustomMaterials& list)
{
    // The pairs go in before the reload, because SetModel runs Materials.Build on the new copy.
    // The size is not zeroed, so it survives.
    Materials.CopyFrom(list.pairs);
    SetModel(ModelPath());
}

void StoneEdging::InitFromShape(const Shape& shape, int classId, const PropList* defaults)
{
    (void)classId;
    // The copy keeps this object's own slot. Without defaults, as from TakeShape, only the outline
    // changes; placement, size and model stay.
    m_shape.CopyFrom(shape, m_shape.slot);
    m_shape.autoOrient = false;
    m_shape.RemoveHoles();
    if (defaults) {
        Placement = defaults->Find(23) ? std::clamp(RowInteger(defaults->ValueOf(23)), 0, 3) : 0;
        Size = {0, 0, 0};
        SetModel(defaults->Find(13) ? defaults->ValueOf(13) : std::wstring());
    }
    MarkChanged(1);
}

void StoneEdging::Save(PersistStream& stream)
{
    Object::Save(stream);
    stream.WriteInt(L"StoneFileVersion", kFileVersion);
    stream.WritePath(L"Model", ModelPath());
    const float size[3] = {Size.x, Size.y, Size.z};
    stream.WriteValue(L"Size", FloatsToText(size, 3, L','));
    stream.WriteFloat(L"Overlap", Overlap);
    stream.WriteFloat(L"Elevation", Elevation);
    stream.WriteInt(L"ScaleEvenly", ScaleEvenly ? 1 : 0);
    stream.WriteInt(L"SwitchSides", SwitchSides ? 1 : 0);
    stream.WriteInt(L"Placement", Placement);
    stream.WriteInt(L"Trim", Trim ? 1 : 0);
    stream.WriteInt(L"OffsetRows", OffsetRows ? 1 : 0);
    stream.WriteInt(L"NumRows", NumRows);
    m_shape.Save(stream);
    // Written only when a material was changed, so Load takes a missing CustMats to mean the
    // model's own materials.
    if (Materials.CountChanged() > 0) {
        stream.WriteInt(L"CustMats", 1);
        Materials.Save(stream);
    }
}

void StoneEdging::Load(PersistStream& stream)
{
    using namespace std::string_view_literals;
    Object::Load(stream);
    int version = 0;
    stream.ReadInt(L"StoneFileVersion"sv, version);
    std::wstring path;
    stream.ReadPath(L"Model"sv, path, kDefaultModel);
    if (path.empty())
        path = kDefaultModel;
    std::wstring sizeText;
    // Zero asks SetModel for the natural size. That covers a missing, short or non-finite text,
    // and also one side clamped to 0: "4,-1,12" becomes 4, 0, 12 and is then replaced as a whole.
    Size = {0, 0, 0};
    if (stream.ReadValue(L"Size"sv, sizeText)) {
        float x = 0, y = 0, z = 0;
        if (std::swscanf(sizeText.c_str(), L"%f,%f,%f", &x, &y, &z) == 3 && std::isfinite(x) && std::isfinite(y) &&
            std::isfinite(z))
            Size = {std::clamp(x, 0.0f, 60.0f), std::clamp(y, 0.0f, 60.0f), std::clamp(z, 0.0f, 60.0f)};
    }
    float overlap = 0, elevation = 0;
    stream.ReadFloat(L"Overlap"sv, overlap);
    stream.ReadFloat(L"Elevation"sv, elevation);
    int scale = 0, sides = 0, placement = 0, trim = 0, offset = 0, rows = 0;
    stream.ReadInt(L"ScaleEvenly"sv, scale);
    stream.ReadInt(L"SwitchSides"sv, sides);
    stream.ReadInt(L"Placement"sv, placement);
    stream.ReadInt(L"Trim"sv, trim);
    stream.ReadInt(L"OffsetRows"sv, offset);
    stream.ReadInt(L"NumRows"sv, rows);
    ScaleEvenly = scale > 0;
    SwitchSides = sides > 0;
    Placement = std::clamp(placement, 0, 3);
    Trim = trim > 0;
    OffsetRows = offset > 0;
    // A count from a file sizes the rows laid: bounded as the panel bounds it.
    NumRows = std::clamp(rows, 0, kMaxRows);
    Elevation = std::isfinite(elevation) ? std::clamp(elevation, -kMaxElevation, kMaxElevation) : 0.0f;
    m_shape.Load(stream);
    int custom = 0;
    const bool hasCustom = stream.ReadInt(L"CustMats"sv, custom);
    // Set aside until SetModel has run, which may put the model's suggestion in its place. A new
    // object has DefaultOverlap 0, so a model suggesting 2 would turn a saved 0.5 into 2.
    const float readOverlap = std::isfinite(overlap) ? std::clamp(overlap, -36.0f, 36.0f) : 0.0f;
    SetModel(path);
    Overlap = readOverlap;
    // The materials are read against the loaded model, so it has to exist first; the second
    // SetModel then builds a fresh copy with them.
    if (hasCustom && custom > 0 && GetStoneModel()) {
        Materials.Load(stream, *GetStoneModel(), false);
        SetModel(path);
        Overlap = readOverlap;
    }
    MarkChanged(1);
}

// Sets one row, preferring the data GetProperty saved in undo over the text where the row has such
// data. An unknown id or a refused curve type returns before MarkChanged, so it causes no rebuild.
void StoneEdging::SetProperty(int id, const std::wstring& value, const PropUndoData* undo)
{
    const bool restoring = undo && !undo->empty();
    switch (id) {
    case 13: {
        // A plain change takes the new model's natural size. An undo restores materials and size
        // before SetModel, which then keeps that size, and the overlap after it, since SetModel
        // may overwrite Overlap.
        Size = {0, 0, 0};
        if (restoring) {
            Materials.ReadBlob(*undo);
            SizeFrom(undo, 1, Size);
        }
        SetModel(value);
        if (restoring && undo->size() > 2 && (*undo)[2].size() == sizeof(float)) {
            float overlap;
            std::memcpy(&overlap, (*undo)[2].data(), sizeof overlap);
            if (std::isfinite(overlap))
                Overlap = overlap;
        }
        break;
    }
    case 15:
        if (!SizeFrom(undo, 0, Size)) {
            Size.x = RowNumber(value);
            if (ScaleEvenly)
                ClampSize();
        }
        break;
    case 16:
    case 17:
        if (!SizeFrom(undo, 0, Size)) {
            const float v = RowNumber(value);
            if (id == 16)
                Size.z = v;
            else
                Size.y = v;
            if (ScaleEvenly) {
                // ClampSize scales from the width, so the edited side is first turned into the
                // matching width. Natural 4 x 3 x 12 with length 24: 24 / 12 * 4 = 8, and
                // ClampSize makes it 8 x 6 x 24.
                Size.x = id == 16 ? Size.z / NaturalSize.z * NaturalSize.x : Size.y / NaturalSize.y * NaturalSize.x;
                ClampSize();
            }
        }
        break;
    case 18: Overlap = std::clamp(RowNumber(value), -36.0f, 36.0f); break;
    case 19: Elevation = std::clamp(RowNumber(value), -kMaxElevation, kMaxElevation); break;
    case 20: NumRows = std::clamp(RowInteger(value), 0, kMaxRows); break;
    case 21: OffsetRows = RowInteger(value) > 0; break;
    case 22: SwitchSides = RowInteger(value) > 0; break;
    case 23: Placement = std::clamp(RowInteger(value), 0, 3); break;
    case 24:
        ScaleEvenly = RowInteger(value) > 0;
        // Turning the option on refits height and length to the width at once; turning it off
        // leaves the size alone. An undo brings back the saved size without refitting.
        if (!SizeFrom(undo, 0, Size) && ScaleEvenly)
            ClampSize();
        break;
    case 25: Trim = RowInteger(value) > 0; break;
    case 26: {
        const int closed = RowInteger(value);
        // Holes need a closed outline round them, so they go before the curve is opened.
        if (closed <= 0)
            m_shape.RemoveHoles();
        if (!m_shape.curves.empty())
            m_shape.curves[0]->SetClosed(closed > 0, false);
        break;
    }
    case 29:
        if (!OutlineRows::Set(m_shape, OutlineRows::kCurveType, value, undo))
            return;
        break;
    default: return;
    }
    MarkChanged(1);
}

void StoneEdging::GetProperty(int id, std::wstring& value, PropUndoData* undo) const
{
    switch (id) {
    case 13:
        value = ModelPath();
        // Row 13 keeps the size in entry 1 and the overlap in entry 2, where SetProperty looks for
        // them; the size rows and row 24 use entry 0.
        if (undo) {
            Materials.WriteBlob(*undo);
            PutEntry(undo, 1, SizeBytes(Size));
            std::vector<uint8_t> overlap(sizeof(float));
            std::memcpy(overlap.data(), &Overlap, sizeof(float));
            PutEntry(undo, 2, std::move(overlap));
        }
        return;
    case 15:
    case 16:
    case 17:
        // Row 16 is the length (z) and row 17 the height (y), so the ids do not follow the x, y, z
        // order.
        value = RowFloatText(id == 15 ? Size.x : id == 16 ? Size.z : Size.y);
        PutEntry(undo, 0, SizeBytes(Size));
        return;
    case 18: value = RowFloatText(Overlap); return;
    case 19: value = RowFloatText(Elevation); return;
    case 20: value = std::to_wstring(NumRows); return;
    case 21: value = std::to_wstring(OffsetRows ? 1 : 0); return;
    case 22: value = std::to_wstring(SwitchSides ? 1 : 0); return;
    case 23: value = std::to_wstring(Placement); return;
    case 24:
        value = std::to_wstring(ScaleEvenly ? 1 : 0);
        PutEntry(undo, 0, SizeBytes(Size));
        return;
    case 25: value = std::to_wstring(Trim ? 1 : 0); return;
    case 26: value = std::to_wstring(!m_shape.curves.empty() && m_shape.curves[0]->closed ? 1 : 0); return;
    case 29: OutlineRows::Get(m_shape, OutlineRows::kCurveType, value, undo); return;
    default: return;
    }
}

void StoneEdging::GetProps(PropList& props) const
{
    // A list that already has rows keeps the title it came with.
    if (props.empty())
        props.Set(Prop(11, LoadStringWithArg(6445, kNameId), kTitle, {}, {}, {}, 0, 0));
    props.Set(Prop(12, StringTable::Text(6228), kGroup, L"1", kClassName, {}, 0, 0));
    props.Set(Prop(13, ModelPath(), kModelRow, StringTable::Text(6329), kModelFolder, StringTable::Text(10092),
                   kClassId, kEditMaterialsCommand));
    props.Set(Prop(14, StringTable::Text(6229), kGroup, L"1", kClassName, {}, 0, 0));
    props.Set(Check(26, !m_shape.curves.empty() && m_shape.curves[0]->closed, 6265));
    props.Set(SizeRow(15, Size.x, 6425));
    props.Set(SizeRow(17, Size.y, 6303));
    props.Set(SizeRow(16, Size.z, 6310));
    props.Set(Prop::MakeFloat(18, kValueLength, Overlap, 1, -36, 36, StringTable::Text(10096), 0, 12));
    props.Set(Prop::MakeFloat(19, kValueLength, Elevation, 0, -kMaxElevation, kMaxElevation, StringTable::Text(6289),
                              0, 360));
    // The row offers 1..20, while SetProperty and Load also accept 0, which lays no stones.
    props.Set(Prop::MakeFloat(20, kValuePlain, float(NumRows), 0, 1, 20, StringTable::Text(10095), 1, 6));
    props.Set(Prop::MakeTyped(23, Placement, kList, PlacementChoices(), {}));
    props.Find(23)->extra2 = L"0";
    props.Set(Check(24, ScaleEvenly, 6320));
    props.Set(Check(22, SwitchSides, 6395));
    props.Set(Check(21, OffsetRows, 9776));
    props.Set(Check(25, Trim, 10094));
    props.Set(Prop(27, StringTable::Text(6286), kToggle, {}, {}, {}, 0, 0));
    props.Set(Prop(28, {}, kShapeOptions, {}, {}, {}, 0, 0));
    std::wstring type;
    OutlineRows::Get(m_shape, OutlineRows::kCurveType, type, nullptr);
    props.Set(Prop(29, type, kCurveType, StringTable::Text(6121), L"1", L"0", 0, 0));
    props.Set(Prop(30, StringTable::Text(1928), kGroup, L"0", kClassName, {}, 0, 0));
    // The count and the length are those of the last BuildStones; nothing is worked out here.
    props.Set(Prop(31, std::to_wstring(StoneCount), kStatic, StringTable::Text(10093), {}, {}, 0, 0));
    props.Set(Prop(32, FormatValue(kValueLength, PathLength, 0), kStatic, StringTable::Text(6310), {}, {}, 0, 0));
}

std::unique_ptr<PropDlg> StoneEdging::NewPropDlg(const std::vector<Object*>& selection) const
{
    return StoneEdgingPropDlg::ForSelection(selection);
}

void StoneEdging::Rebuild()
{
    // The shape comes first, since SplitPath reads its rebuilt points. During editing the stones
    // are left as last laid.
    m_shape.Rebuild(IsAbsoluteElevation() ? kFlat : kOnGround, Elevation, kNone, false, kNone);
    if (!IsEditing())
        BuildStones();
}

void StoneEdging::Draw() { DrawLineObject(*this, GetEdgingModel(), m_shape); }

void StoneEdging::DrawShadow() { LineModelShadow(*this, GetEdgingModel()); }

void StoneEdging::DrawPlanShadow(PlanShadows& shadows) { LineModelPlanShadow(GetEdgingModel(), shadows); }

void StoneEdging::DrawGrassBlocker() { LineModelGrassBlocker(GetEdgingModel()); }

std::wstring StoneEdging::GetDescription(int& nameId) const
{
    nameId = kNameId;
    return ModelPath();
}

Box3 StoneEdging::GetBounds3D() const { return LineModelBounds(GetEdgingModel(), OutlineHolder<Object>::GetBounds3D()); }

Rect2 StoneEdging::GetViewRect() const { return LineModelViewRect(GetEdgingModel(), OutlineHolder<Object>::GetViewRect()); }

Vec3 StoneEdging::GetMovePivot() const { return FenceMovePivot(GetBounds3D(), Elevation); }

void StoneEdging::Translate(const Mat4& reference, const Vec3& pivot, const Vec3& offset, bool heightOnly, bool snap)
{
    TranslateFenceLine(*this, Elevation, reference, pivot, offset, heightOnly, snap);
}

void StoneEdging::TransformShape(const Mat4& matrix)
{
    // A mirrored open edging keeps its stones on the side they were laid on; a closed one is
    // laid round its loop either way.
    if (Mat4IsMirrored(matrix) && !m_shape.curves.empty() && !m_shape.curves[0]->closed)
        SwitchSides = !SwitchSides;
    OutlineHolder<Object>::TransformShape(matrix);
}

void StoneEdging::IntersectRay(PickQuery& query)
{
    // The outline takes part only in mode 1; the laid stones are picked in any mode.
    if (query.Mode == 1)
        m_shape.PickOutline(query, this);
    if (Model* model = GetEdgingModel())
        model->Pick(query, this, 0);
}

void StoneEdging::GetModels(std::vector<Model*>& models) const { CollectLineModel(GetEdgingModel(), models); }

void StoneEdging::AddToMaterialList()
{
    const std::wstring path = ModelPath();
    // One model gives two rows, the number of stones and the length of path, both as of the last
    // BuildStones.
    TheDesignHost().AddMaterialListRow(6066, 10087, path, float(StoneCount), kValuePlain, 10086);
    TheDesignHost().AddMaterialListRow(6066, 10087, path, PathLength, kValueLength, 6086);
}
