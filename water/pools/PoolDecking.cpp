/*
 * Builds, draws, edits and stores a paved pool deck cut around the pools that reach into it. Work
 * is split in two: a rebuild finds the top elevation, sets the bounds and empties the model, and
 * the late frame step then collects the cutting pools and makes the meshes if the model has none.
 * Property edits, loading and shape changes just store values and mark the object changed, so they
 * rely on that same path. Plan outlines come out of the mesh build, and the ribbons drawn from
 * them are made on the first plan draw that needs them. Area and perimeter are filled when a build
 * is asked for the calculation, and are dropped by a rebuild or a change of selection.
 */
#include "water/pools/PoolDecking.h"

#include "core/GeomTests.h"
#include "core/Measure.h"
#include "core/PickQuery.h"
#include "core/Polyline.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/PersistStream.h"
#include "hardscape/decks/BuildCoping.h"
#include "hardscape/regions/Accent.h"
#include "objects/DesignHost.h"
#include "objects/ObjectListOwner.h"
#include "objects/OutlineHolder.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "plan/dimensions/WideLine.h"
#include "render/Geom.h"
#include "render/MaterialAreas.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/RenderContext.h"
#include "render/TextureDisplayName.h"
#include "render/ViewMaterialDraw.h"
#include "shape/Curve.h"
#include "shape/ShapeEditRecords.h"
#include "shape/kernels/OutlineBsp.h"
#include "terrain/Terrain.h"
#include "water/pools/PoolValueText.h"
#include "ui/PropDlg.h"
#include "ui/UiTheme.h"
#include "water/pools/Pool.h"
#include "water/pools/PoolDeckingPropDlg.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {

enum PoolDeckingRowType {
    kDeckingGroup = 1, kDeckingStatic = 2, kDeckingButton = 10, kDeckingToggle = 11,
    kDeckingCurveType = 23, kDeckingDivider = 24, kDeckingShapeOptions = 25,
    kDeckingCornerType = 30
};
constexpr int kDeckingLengthUnits = 1;
constexpr int kDeckingDropToHeight = 0;

constexpr const wchar_t* kDeckingTexture = L"data\\region\\paver208.jpg";
constexpr const wchar_t* kDeckingCopingTexture = L"data\\region\\paver219.jpg";
constexpr const wchar_t* kDeckingTileTexture = L"data\\region\\paver139.jpg";
constexpr const wchar_t* kDeckingFolders = L"#material,data\\pool\\finish\\,data\\pool\\tile\\,data\\region\\,"
                                           L"data\\retwall\\,data\\deck_fence\\board\\,data\\washes\\,data\\hatch\\";
constexpr const wchar_t* kDeckingTileFolders = L"#material,data\\pool\\tile\\";

// The 3D and the plan material get the same texture, folders and labels, so both views start out
// alike. The class id has to be PoolDecking's, the one the default rows are registered under.
void DeckingSetUpView(ViewMaterial& material, int base, const wchar_t* texture, int labelId, int titleId)
{
    material.SetBaseId(base);
    for (ObjectMaterial* m : {&material.material3D, &material.planMaterial}) {
        m->texture = texture;
        m->folderList = kDeckingFolders;
        m->label = PoolStringText(labelId);
        m->browserTitle = PoolStringText(titleId);
        m->classId = PoolDecking::kClassId;
        m->UpdateUVTransform();
    }
    material.GetPlanTexture();
}

Prop DeckingGroupRow(int id, int textId, const wchar_t* open)
{
    return PoolDecking::GroupRow(PoolDecking::kClassName, id, textId, open);
}

// Stamps keep handles, not pointers, so a pool may be gone by the time it is needed. The result is
// null for a missing object, another class or a pool marked removed; the class test has to come
// before the cast.
Pool* DeckingResolvePool(const ObjectHandle& handle)
{
    Object* o = Object::FromHandle(handle);
    return o && o->IsKindOf(Pool::kClassId) && !o->HasState(Object::StateRemoved) ? static_cast<Pool*>(o) : nullptr;
}

// Comparisons are inclusive, so boxes that just share a face count as touching: maxX 10 against
// minX 10 passes. An empty box touches nothing.
bool DeckingBoxesTouch(const Box3& a, const Box3& b)
{
    return !Box3IsEmpty(a) && !Box3IsEmpty(b) && a.minX <= b.maxX && a.maxX >= b.minX && a.minY <= b.maxY &&
           a.maxY >= b.minY && a.minZ <= b.maxZ && a.maxZ >= b.minZ;
}

} // namespace

// ---- Class table ----

PropList& PoolDecking::DefaultProps() { return ClassDefaults<PoolDecking>(); }

void PoolDecking::InitDefaultProps()
{
    PropList& table = DefaultProps();
    if (!BeginDefaults(table, 6503))
        return;
    // Row ids are a contract: ListProperties, SetProperty, GetProperty and TakeDefaults use the
    // same numbers, so 37 is Height in all of them. A row renumbered here has to be renumbered
    // there too.
    table.Set(DeckingGroupRow(12, 6314, L"1"));
    ViewMaterial::AddDefaultProps(kDeckingBase, kDeckingTexture, kDeckingFolders, PoolStringText(6321),
                                  PoolStringText(5344), table, kClassId, nullptr, nullptr, 120);
    table.Set(DeckingGroupRow(35, 6229, L"1"));
    table.Set(ElevationRow(36, 0));
    table.Set(Prop::MakeFloat(37, kDeckingLengthUnits, 2, 0, 1, 600, PoolStringText(6303), 1, 240));
    table.Set(Prop::MakeChoice(38, 1, PoolStringText(8412)));
    table.Set(Prop(39, PoolStringText(6286), kDeckingToggle, L"0,2", {}, {}, 0, 0));
    table.Set(Prop(40, {}, kDeckingShapeOptions, {}, {}, {}, 0, 0));
    table.Set(Prop::MakeTyped(41, 0, kDeckingCurveType, PoolStringText(6121), {}));
    table.Set(DeckingGroupRow(43, 6282, L"0"));
    ViewMaterial::AddDefaultProps(kCopingBase, kDeckingCopingTexture, kDeckingFolders, PoolStringText(6321),
                                  PoolStringText(5345), table, kClassId, nullptr, nullptr, 120);
    table.Set(Prop(66, {}, kDeckingDivider, {}, {}, {}, 0, 0));
    table.Set(CopingTypeRow(67, 1, 6504));
    table.Set(Prop::MakeFloat(68, kDeckingLengthUnits, 16, 0, 2, 24, PoolStringText(6310), 2, 24));
    table.Set(Prop::MakeFloat(69, kDeckingLengthUnits, 2, 1, 0.5f, 8, PoolStringText(6303), 0.5f, 8));
    table.Set(Prop::MakeFloat(70, kDeckingLengthUnits, 0, 1, 0, 8, PoolStringText(9234), 0, 8));
    table.Set(DeckingGroupRow(72, 6279, L"0"));
    table.Set(Prop::MakeChoice(73, 1, PoolStringText(6512)));
    ObjectMaterial::AddMaterialRow(kTileBase, kDeckingTileTexture, kDeckingTileFolders, PoolStringText(6321),
                                   PoolStringText(5346), table, kClassId, 2);
    table.Set(Prop(83, {}, kDeckingDivider, {}, {}, {}, 0, 0));
    table.Set(Prop::MakeChoice(84, 0, PoolStringText(9330)));
    table.Set(Prop::MakeFloat(85, kDeckingLengthUnits, 8, 0, 2, 12, PoolStringText(6287), 2, 12));
    RegisterDefaultProps(kClassId, table);
}

// ---- Life ----

PoolDecking::PoolDecking(const ObjectHandle& handle) : PoolOutlineObject(handle, 2.0f, 0.0f)
{
    DeckingSetUpView(deckingMaterial, kDeckingBase, kDeckingTexture, 6321, 5344);
    DeckingSetUpView(copingMaterial, kCopingBase, kDeckingCopingTexture, 6321, 5345);
    // The tile is a single ObjectMaterial without a plan counterpart, so it can't go through
    // DeckingSetUpView and gets its fields one by one. Its folder list is also narrower than the
    // one the other two materials use.
    tileMaterial.baseId = kTileBase;
    tileMaterial.classId = kClassId;
    tileMaterial.folderList = kDeckingTileFolders;
    tileMaterial.label = PoolStringText(6321);
    tileMaterial.browserTitle = PoolStringText(5346);
    tileMaterial.materialKind = 2;
    tileMaterial.texture = kDeckingTileTexture;
    tileMaterial.UpdateUVTransform();
    SetUpOutline();
    m_model.Reset(static_cast<Resource*>(TheDesignHost().CreateModel(L"PoolDecking")));
    SetStateBits(0x400 | 0x800 | 0x4000 | 0x100000 | 0x800000, true);
}

// The highlight meshes are raw pointers that no member frees by itself, so the destructor has to
// release them through DiscardCalculation.
PoolDecking::~PoolDecking() { DiscardCalculation(); }

// Runs again after each step that replaces the outline (drawing, shape copy, load), so these flags
// hold whatever the incoming outline carried.
void PoolDecking::SetUpOutline()
{
    m_outline.edgeData = true;
    m_outline.mergeHoles = true;
    m_outline.autoOrient = true;
}

void PoolDecking::DiscardCalculation()
{
    // Zero is the mark for "not calculated": ListProperties shows empty text for rows 87 and 88
    // unless the values are above 0.
    area = 0.0f;
    perimeter = 0.0f;
    perimeterRibbon.reset();
    for (ModelMesh* mesh : areaHighlight)
        DeleteModelMesh(mesh);
    // The pointers are dangling after the loop, so the list is emptied at once; a second call then
    // finds nothing to delete.
    areaHighlight.clear();
}

// Copies values without marking the object changed. Both callers do that themselves once the
// outline is ready too.
void PoolDecking::TakeDefaults(const PropList& table)
{
    deckingMaterial.ApplyProps(table);
    copingMaterial.ApplyProps(table);
    tileMaterial.ApplyProps(table);
    CopingType = uint32_t(DefaultInteger(table, 67));
    CopingLength = DefaultNumber(table, 68);
    Elevation = DefaultNumber(table, 36);
    Height = DefaultNumber(table, 37);
    AutoTrim = DefaultInteger(table, 38) > 0;
    TakeCopingDefaults(kCopingRows, table);
}

void PoolDecking::InitFromDrawing(const std::vector<Vec3>& points, const std::vector<int>& pointTypes)
{
    m_outline.SetFromPoints(kIdentityMatrix, points, pointTypes, true);
    SetUpOutline();
    InitDefaultProps();
    TakeDefaults(DefaultProps());
    for (size_t c = 0; c < m_outline.curves.size(); ++c) {
        Curve* curve = m_outline.curves[c];
        if (!curve)
            continue;
        // The outer curve is coped all round only if it kept exactly the drawn points. With 4
        // points drawn and 4 stored, each gets data[0] = 1; with 4 drawn and 5 stored, data[0]
        // stays as SetFromPoints left it. Holes never get the mark here.
        const bool copeAll = c == 0 && curve->points.size() == points.size();
        for (CurvePoint& p : curve->points) {
            if (copeAll)
                p.data[0] = 1.0f;
            // Slot 1 holds the corner type that row 42 lists and edits, so a new decking starts
            // with corner type 1 on each point, holes included.
            p.data[1] = 1.0f;
        }
    }
    MarkChanged(1);
}

void PoolDecking::AssignShape(const Shape& shape, int sourceClassId, const PropList* table)
{
    m_outline.CopyFrom(shape, m_outline.slot);
    SetUpOutline();
    // A slab needs a closed outer edge, but the source shape may be an open line, so the first
    // curve is closed here. Without that, the plane pick in IntersectRay would refuse the outline.
    if (!m_outline.curves.empty() && m_outline.curves[0])
        m_outline.curves[0]->SetClosed(true, true);
    // Only another decking's point data is kept as it is. Points from any other class are reset to
    // coped edges and corner type 1, since their slots needn't mean the same there.
    if (sourceClassId != kClassId)
        for (Curve* curve : m_outline.curves)
            if (curve)
                for (CurvePoint& p : curve->points) {
                    p.data[0] = 1.0f;
                    p.data[1] = 1.0f;
                }
    // Without a table, as when called through TakeShape, the decking keeps its present materials
    // and sizes and takes the outline alone.
    if (table)
        TakeDefaults(*table);
    MarkChanged(1);
}

// ---- Properties ----

void PoolDecking::ListProperties(PropList& rows) const
{
    BeginRows(rows, 6503);
    rows.Set(DeckingGroupRow(12, 6314, L"1"));
    deckingMaterial.GetProps(rows);
    rows.Set(DeckingGroupRow(35, 6229, L"1"));
    rows.Set(ElevationRow(36, Elevation));
    rows.Set(Prop::MakeFloat(37, kDeckingLengthUnits, Height, 0, 1, 600, PoolStringText(6303), 1, 240));
    rows.Set(Prop::MakeChoice(38, AutoTrim ? 1 : 0, PoolStringText(8412)));
    rows.Set(Prop(39, PoolStringText(6286), kDeckingToggle, L"0,2", {}, {}, 0, 0));
    rows.Set(Prop(40, {}, kDeckingShapeOptions, {}, {}, {}, 0, 0));
    rows.Set(Prop::MakeTyped(41, m_outline.GetCommonPointType(false), kDeckingCurveType, PoolStringText(6121), {}));
    const float corner = m_outline.GetCommonPointData(1, false);
    // A value of 1e6 or more, or one that isn't a number, can't be a corner type and is listed as
    // -2; the test also keeps the conversion to int in range. A common value of 1.0 is listed as
    // 1.
    rows.Set(Prop::MakeTyped(42, std::fabs(corner) < 1e6f ? int(corner) : -2, kDeckingCornerType, PoolStringText(9311),
                             {}));
    rows.Set(DeckingGroupRow(43, 6282, L"0"));
    copingMaterial.GetProps(rows);
    rows.Set(Prop(66, {}, kDeckingDivider, {}, {}, {}, 0, 0));
    rows.Set(CopingTypeRow(67, int(CopingType), 8408));
    rows.Set(Prop::MakeFloat(68, kDeckingLengthUnits, CopingLength, 0, 2, 24, PoolStringText(6310), 2, 24));
    ListCopingRows(rows, kCopingRows, tileMaterial);
    const UiTheme* theme = GetUiTheme();
    const bool dark = theme && theme->themeIndex == 2;
    // These two rows have text only after Build(true) has run, because that is what fills area and
    // perimeter.
    rows.Set(Prop(87, area > 0 ? FormatValue(kValueArea, area, 1) : std::wstring(), kDeckingStatic, PoolStringText(6248),
                  std::to_wstring(dark ? 0x8D6837u : 0xFFDAA8u), {}, 0, 0));
    rows.Set(Prop(88, perimeter > 0 ? FormatValue(kValueLength, perimeter, 0) : std::wstring(), kDeckingStatic,
                  PoolStringText(6358), std::to_wstring(dark ? 0x387E86u : 0xA4FFFFu), {}, 0, 0));
    rows.Set(Prop(89, L"#8567", kDeckingButton, {}, {}, {}, 0, 0));
}

void PoolDecking::SetProperty(int id, const std::wstring& value)
{
    // Ids are offered to the materials first, then to the shared coping rows, and only then to the
    // switch. An id that one of the first two accepts never reaches the cases below.
    if (SetMaterialProp(id, value, deckingMaterial, copingMaterial, tileMaterial)) {
        // The meshes already built get the new look at once, ahead of the rebuild that MarkChanged
        // asks for. With coping type 3 the coping meshes take the decking's own material, so the
        // coping material must not be put on them.
        RetextureMeshes(true, 0,
                        {{kCopingKind, CopingTypeInUse() == 3 ? &deckingMaterial.material3D : &copingMaterial.material3D},
                         {kTileKind, &tileMaterial},
                         {kSlabKind, &deckingMaterial.material3D}});
        MarkChanged(1);
        return;
    }
    if (SetCopingRow(kCopingRows, id, value))
        return;
    switch (id) {
    case 37: PoolTakeNumber(value, Height); break;
    case 38: AutoTrim = PoolInteger(value) > 0; break;
    case 41:
        // A value the outline doesn't take leaves the shape as it was, so the method returns
        // without asking for a rebuild.
        if (!m_outline.SetCurveTypeProperty(value, nullptr, false))
            return;
        break;
    case 42: {
        const float before = m_outline.GetCommonPointData(1, false);
        m_outline.SetDataProperty(1, value, nullptr, false);
        // Setting the value all points already share changes nothing and skips the rebuild: 1 set
        // over a common 1 returns here. If the points differed before, the common value can't
        // prove that nothing changed, so the rebuild goes ahead.
        if (m_outline.GetCommonPointData(1, false) == before && before != Shape::kMixedData)
            return;
        break;
    }
    case 67: CopingType = uint32_t(PoolInteger(value)); break;
    case 68: PoolTakeNumber(value, CopingLength); break;
    // An unknown id must not reach MarkChanged, or it would cost a full rebuild for nothing.
    default: return;
    }
    MarkChanged(1);
}

void PoolDecking::GetProperty(int id, std::wstring& value) const
{
    // The same order of material rows, coping rows and own rows as in SetProperty, so an id is
    // read from the place it is written to. An id nobody knows leaves value untouched.
    if (GetMaterialProp(id, value, deckingMaterial, copingMaterial, tileMaterial) || GetCopingRow(kCopingRows, id, value))
        return;
    switch (id) {
    case 37: value = PoolFloatText(Height); break;
    case 38: value = FlagText(AutoTrim); break;
    case 41: {
        std::vector<PointTypeRecord> records;
        m_outline.GetCurveTypeProperty(false, value, records);
        break;
    }
    case 42: {
        std::vector<float> records;
        m_outline.GetDataProperty(1, false, value, records);
        break;
    }
    case 67: value = std::to_wstring(int(CopingType)); break;
    case 68: value = PoolFloatText(CopingLength); break;
    default: break;
    }
}

// ---- Keys ----

void PoolDecking::Save(PersistStream& stream)
{
    Object::Save(stream);
    // The key names are the file format: Load looks values up by the same strings, so a renamed
    // key would make stored drawings fall back to the defaults in Load.
    stream.WriteInt(L"DeckingVersion", kVersion);
    deckingMaterial.Save(stream);
    SaveNumber(stream, L"Elevation", Elevation);
    SaveNumber(stream, L"Height", Height);
    copingMaterial.Save(stream);
    stream.WriteUnsigned(L"CopingType", CopingType);
    SaveNumber(stream, L"CopingLength", CopingLength);
    SaveNumber(stream, L"CopingHeight", CopingHeight);
    SaveNumber(stream, L"CopingOverhang", CopingOverhang);
    SaveFlag(stream, L"SingleTile", SingleTile);
    SaveFlag(stream, L"AutoTrim", AutoTrim);
    tileMaterial.Save(stream);
    SaveFlag(stream, L"AddTile", AddTile);
    SaveNumber(stream, L"TileSize", TileSize);
    m_outline.Save(stream);
}

void PoolDecking::Load(PersistStream& stream)
{
    Object::Load(stream);
    stream.ReadValue(L"DeckingVersion");
    // Missing keys take the values of a decking saved before them.
    deckingMaterial.Load(stream);
    LoadNumber(stream, L"Elevation", Elevation, 0.0f);
    // The fallbacks are not those of a new decking: a missing Height loads as 0 where a new one
    // has 2, and a missing CopingLength as 9 where a new one has 16. Matching them to the new
    // values would change how old drawings look.
    LoadNumber(stream, L"Height", Height, 0.0f);
    copingMaterial.Load(stream);
    const uint32_t copingType = LoadCopingType(stream);
    LoadNumber(stream, L"CopingLength", CopingLength, 9.0f);
    LoadNumber(stream, L"CopingHeight", CopingHeight, 0.0f);
    LoadNumber(stream, L"CopingOverhang", CopingOverhang, 0.0f);
    LoadFlag(stream, L"SingleTile", SingleTile, true);
    LoadFlag(stream, L"AutoTrim", AutoTrim, true);
    tileMaterial.Load(stream);
    LoadFlag(stream, L"AddTile", AddTile, false, true);
    LoadNumber(stream, L"TileSize", TileSize, 0.0f);
    m_outline.Load(stream);
    SetUpOutline();
    CopingType = copingType;
    MarkChanged(1);
}

// ---- Rebuild and the late frame step ----

void PoolDecking::Rebuild()
{
    // The results and their highlight were measured on the old shape, so they go first, even while
    // the outline is being edited.
    DiscardCalculation();
    // The outline is rebuilt twice. This pass only yields the sampled points under which the
    // ground is measured; the second puts them at the top elevation found from it.
    m_outline.Rebuild(kDeckingDropToHeight, 0.0f);
    float ground = 0.0f;
    if (!IsAbsoluteElevation() && !m_outline.poly.points.empty()) {
        ground = kNone;
        // The lowest ground under any sampled point counts. Heights of 3, 5 and 4 with Elevation 0
        // and Height 2 give ground 3 and a top at 5. Without a terrain each point counts as 0.
        for (const Vec3& p : m_outline.poly.points)
            ground = std::min(ground, Terrain::Current ? Terrain::Current->GetGridHeightAt(p) : 0.0f);
        // If no usable height came out, the ground falls back to 0, so that a huge or non-finite
        // number can't spread into the top, the bounds and the meshes.
        if (!std::isfinite(ground) || ground >= kNone)
            ground = 0.0f;
    }
    topElevation = ground + Elevation + Height;
    m_outline.Rebuild(kDeckingDropToHeight, topElevation);
    // While points are being edited only the outline follows. The stamps, ribbons, bounds and
    // meshes stay from before, and FrameUpdateLate pauses on the same test.
    if (IsEditing())
        return;
    trimmingPools.clear();
    outlineRibbon.reset();
    copingRibbon.reset();
    RemoveAccentLinks(nullptr);
    bounds = m_outline.poly.points.empty() ? kEmptyBox3 : m_outline.poly.GetBounds();
    // The box is widened by 2 sideways, so pools just beside the outline are considered too, while
    // its height stays exact: top 5 and Height 2 give 3 to 5. FrameUpdateLate tests the pools
    // against this box.
    if (!Box3IsEmpty(bounds)) {
        bounds.minX -= 2.0f;
        bounds.maxX += 2.0f;
        bounds.minZ -= 2.0f;
        bounds.maxZ += 2.0f;
        bounds.minY = topElevation - Height;
        bounds.maxY = topElevation;
    }
    // An empty model is the signal to FrameUpdateLate that the geometry has to be made again.
    if (Model* model = GetModel())
        model->ResetParts();
}

void PoolDecking::FrameUpdateLate()
{
    if (IsEditing())
        return;
    Model* model = GetModel();
    // With AutoTrim off no stamps are gathered, and since Rebuild emptied the list, the slab is
    // built uncut.
    if (AutoTrim) {
        // The pools in pool order, as the scene keeps them: higher first, then smaller.
        std::vector<Pool*> pools;
        if (ObjectListOwner* owner = ListOwner())
            for (Object* o : owner->Objects())
                if (o && o->IsKindOf(Pool::kClassId) && !o->HasState(StateRemoved))
                    pools.push_back(static_cast<Pool*>(o));
        // The lists are compared position by position below, so the order must be repeatable. The
        // stable sort keeps pools that compare equal in list order from frame to frame.
        std::stable_sort(pools.begin(), pools.end(), ComparePoolOrder);
        std::vector<PoolStamp> stamps;
        for (Pool* pool : pools) {
            const Box3 b = pool->GetBounds3D();
            // A pool cuts the slab only if its box touches the decking's and rises above a level
            // half a unit under the top. With the top at 5, a pool reaching 4.6 counts and one
            // reaching 4.5 doesn't.
            if (DeckingBoxesTouch(b, bounds) && b.maxY > bounds.maxY - 0.5f)
                stamps.push_back({pool->Handle(), pool->RebuildFrame});
        }
        // A pool that came, went, changed place in the order or was rebuilt since the last check
        // makes the cut outdated. Comparing rebuild frames catches a pool that was reshaped but
        // kept its handle.
        bool changed = stamps.size() != trimmingPools.size();
        for (size_t i = 0; !changed && i < stamps.size(); ++i) {
            Pool* stored = DeckingResolvePool(trimmingPools[i].handle);
            changed = !stored || stored != DeckingResolvePool(stamps[i].handle) ||
                      trimmingPools[i].rebuildFrame != stamps[i].rebuildFrame;
        }
        if (changed) {
            // Clearing the parts makes the mesh count 0, which leads to the Build at the end of
            // this same call.
            if (model)
                model->ResetParts();
            trimmingPools = std::move(stamps);
        }
    }
    if (model && (!model->Root() || model->Root()->CountMeshes() == 0))
        Build(false);
}

void PoolDecking::Build(bool withCalculation)
{
    Model* model = GetModel();
    if (model)
        model->ResetParts();
    // The accent surface is gathered from the slab meshes just cleared, so it has to go with them.
    RemoveAccentLinks(nullptr);
    // Only stamps that still resolve to a pool with a solid cut the slab.
    std::vector<const OutlineBsp*> solids;
    // Kept parallel to solids: entry i of both belongs to the same pool, and both go to
    // ComputeDeckingInfo together.
    std::vector<ObjectHandle> trimHandles;
    for (const PoolStamp& stamp : trimmingPools)
        if (Pool* pool = DeckingResolvePool(stamp.handle); pool && pool->outerSolid) {
            solids.push_back(pool->outerSolid.get());
            trimHandles.push_back(stamp.handle);
        }
    std::vector<std::vector<Vec3>> curves;
    std::vector<std::vector<uint8_t>> copingFlags, cornerFlags;
    for (size_t i = 0; i < m_outline.curves.size(); ++i) {
        if (!m_outline.curves[i])
            continue;
        CopingOutline piece = SampleCopingOutline(*m_outline.curves[i], m_outline.transform, i == 0);
        // A curve without samples is left out of all three lists, so that points, coping flags and
        // corner flags keep matching indices.
        if (piece.points.empty())
            continue;
        for (Vec3& p : piece.points)
            p.y = topElevation;
        curves.push_back(std::move(piece.points));
        copingFlags.push_back(std::move(piece.edges));
        cornerFlags.push_back(std::move(piece.corners));
    }
    const uint32_t type = CopingTypeInUse();
    // Types 0 and 3 have no coping width of their own and use a fixed 2 in place of CopingLength.
    // A type 1 coping of length 16 passes 16; a stored type of 7 counts as 0 and passes 2.
    const bool plainEdge = type == 0 || type == 3;
    const float copingSize = plainEdge ? 2.0f : CopingLength;
    CopingMaterials materials;
    materials.surface = Material(deckingMaterial.material3D, int32_t(kSlabKind), -1);
    materials.coping = Material(copingMaterial.material3D, int32_t(kCopingKind), -1);
    materials.band = Material(tileMaterial, int32_t(kTileKind), -1);
    std::vector<ModelMesh*> slab, sides, coping, tile;
    // Emptied even when there are no curves, or the plan would go on showing the outlines of the
    // previous build.
    outerPlanOutline.clear();
    copingPlanOutline.clear();
    if (!curves.empty())
        BuildCoping(materials, slab, sides, coping, Height, topElevation, curves, copingFlags, int(type), copingSize,
                    CopingHeight, CopingOverhang, solids, outerPlanOutline, copingPlanOutline, cornerFlags, plainEdge,
                    TileSize, tile, AddTile, false, SingleTile, true);
    // The plan outlines are cut by the same solids as the slab. The results are kept because the
    // ribbons need to know whether to draw their lines closed.
    outerClosed = ClipPolylinesByOutlines(outerPlanOutline, solids);
    copingClosed = ClipPolylinesByOutlines(copingPlanOutline, solids);
    if (model) {
        model->Root()->AddMeshes(coping);
        model->Root()->AddMeshes(slab);
        model->Root()->AddMeshes(tile);
        model->Root()->AddMeshes(sides);
        model->MarkChanged();
    } else {
        // With no model to take the new meshes, nothing else would free them, so they are deleted
        // here.
        for (auto* list : {&coping, &slab, &tile, &sides})
            for (ModelMesh* mesh : *list)
                DeleteModelMesh(mesh);
    }
    outlineRibbon.reset();
    copingRibbon.reset();
    if (withCalculation) {
        // The old highlight meshes must be freed before the list is filled again.
        DiscardCalculation();
        ComputeDeckingInfo(topElevation, curves, solids, trimHandles, perimeter, area, &perimeterRibbon,
                           &areaHighlight);
    }
}

void PoolDecking::MakePlanRibbons()
{
    auto make = [this](const ViewMaterial& material, const std::vector<std::vector<Vec3>>& outlines, bool closed) {
        std::unique_ptr<WideLine> line;
        // A ribbon needs a custom plan view, a line style other than type 0 and at least one
        // outline. Otherwise the result stays null and the next plan draw tries again.
        if (material.CustomView && material.PlanLineStyle.type != 0 && !outlines.empty())
            line = std::make_unique<WideLine>(material.PlanLineStyle, outlines, closed, topElevation + 1.0f, 0.0f,
                                              false, false);
        return line;
    };
    if (!outlineRibbon)
        outlineRibbon = make(deckingMaterial, outerPlanOutline, outerClosed);
    if (!copingRibbon && CopingType != 0)
        copingRibbon = make(copingMaterial, copingPlanOutline, copingClosed);
}

// ---- Accents ----

SurfaceTriangleList* PoolDecking::GetAccentMeshes()
{
    // Gathered on first use and then kept. RemoveAccentLinks empties it, so the next call reads
    // the slab meshes of the current model.
    if (accentSurface.Empty())
        accentSurface.AddModelMeshes(GetModel(), kSlabKind);
    return &accentSurface;
}

bool PoolDecking::AddAccentLink(AccentLink* link) { return link && accents.InsertSorted(link); }

void PoolDecking::FindAccentLinks(Object* accent, std::vector<AccentLink*>& out) const
{
    accents.FindAccent(accent && accent->IsKindOf(ClassIds::Accent) ? accent : nullptr, out);
}

void PoolDecking::RemoveAccentLinks(Object* accent)
{
    accents.RemoveAccent(accent);
    // The surface is dropped whichever accent is named, since it can be gathered again on demand.
    accentSurface.DeleteAll();
}

// ---- Object ----

std::unique_ptr<PropDlg> PoolDecking::NewPropDlg(const std::vector<Object*>& selection) const
{
    return std::make_unique<PoolDeckingPropDlg>(selection);
}

void PoolDecking::Select(bool on)
{
    // The test has to come before Object::Select, which changes the state it compares with.
    // Selecting an already selected decking keeps its calculated area and highlight.
    if (on != IsSelected())
        DiscardCalculation();
    Object::Select(on);
}

Rect2 PoolDecking::GetViewRect() const { return OutlineViewRect(m_outline.poly); }

std::wstring PoolDecking::GetDescription(int& nameId) const
{
    nameId = 6503;
    return GetMaterialName();
}

std::wstring PoolDecking::GetMaterialName() const { return deckingMaterial.material3D.texture; }

Vec3 PoolDecking::GetMovePivot() const
{
    Box3 b = bounds;
    // The box of the built meshes is preferred, because bounds carries the extra 2 at each side
    // and knows nothing of cut-outs. Before the first build bounds is all there is.
    if (Model* model = GetModel(); model && model->Root() && model->Root()->CountMeshes() != 0)
        b = model->GetBounds();
    return PivotIn(b);
}

void PoolDecking::IntersectRay(PickQuery& query)
{
    const Poly& outline = m_outline.poly;
    if (query.Mode == 2 || query.Mode == 6 || query.Mode == 7) {
        // The top as a plane inside a closed outline; nothing else is asked in these modes.
        const float dy = query.End.y - query.Start.y;
        // A level ray never crosses the top plane at a single point, and dy of 0 would divide by
        // zero below.
        if (dy == 0.0f || !outline.closed || outline.points.size() < 3)
            return;
        const float t = (topElevation - query.Start.y) / dy;
        // t is the share of the ray at which it meets the top: from y 10 down to y 0 with the top
        // at 5 it is 0.5. Outside 0 to 1 the plane lies beyond the ray's ends; the negated form
        // also turns away a value that isn't a number.
        if (!(t >= 0.0f && t <= 1.0f))
            return;
        const Vec3 p = query.Start + (query.End - query.Start) * t;
        if (PointInPolygonXZ(outline.points, {p.x, p.z}))
            PickQuery::RecordHit(query, this, p, {0, 1, 0}, Length(p - query.Start), -1, 0);
        return;
    }
    PickOutlineAndModel(query);
}

// ---- Drawing ----

void PoolDecking::Draw()
{
    const RenderContext* context = RenderContext::Current();
    if (!context)
        return;
    Model* model = GetModel();
    // View kind 0 is the plan. The other views draw the model itself, with the calculated area
    // laid over it while the decking is selected.
    if (context->viewKind != 0) {
        if (model)
            model->Draw(this);
        if (IsSelected())
            for (ModelMesh* mesh : areaHighlight)
                if (mesh)
                    mesh->Draw(this, model, nullptr, kIdentityMatrix, 9999998.0f);
    } else {
        DrawPlanView(*context);
    }
    // Accents sit one unit above the top in both kinds of view, so they don't fall into the slab's
    // own plane.
    accents.Draw(&deckingMaterial, topElevation + 1.0f);
    if (context->viewKind == 0)
        DrawPlanMarks(&deckingMaterial, nullptr);
}

void PoolDecking::DrawPlanView(const RenderContext& context)
{
    // Tile meshes have no plan look: only the coping and the slab are filled.
    Model* model = GetModel();
    if (model && model->Root()) {
        std::vector<ModelMesh*> meshes;
        model->Root()->CollectMeshes(meshes, true, 0);
        const float depth = context.eye.y - topElevation;
        for (ModelMesh* mesh : meshes) {
            if (!mesh)
                continue;
            if (mesh->material.type == kCopingKind)
                QueueViewMaterialDraw(this, mesh, copingMaterial, bounds, depth, nullptr, nullptr);
            else if (mesh->material.type == kSlabKind)
                QueueViewMaterialDraw(this, mesh, deckingMaterial, bounds, depth, nullptr, nullptr);
        }
    }
    MakePlanRibbons();
    // The ribbons lie one unit above the fills and so nearer the eye: with the eye at 100 and the
    // top at 5, the fills get depth 95 and the ribbons 94.
    const float depth = context.eye.y - (topElevation + 1.0f);
    if (outlineRibbon)
        outlineRibbon->Draw(deckingMaterial.PlanLineStyle, depth);
    if (copingRibbon && CopingType != 0)
        copingRibbon->Draw(copingMaterial.PlanLineStyle, depth);
}

void PoolDecking::DrawPlanShadow(PlanShadows& shadows)
{
    if (Model* model = GetModel())
        model->DrawPlanShadow(shadows);
}

// ---- Material list ----

void PoolDecking::AddToMaterialList()
{
    // Measures a fresh build, not whatever the model happens to hold; the calculation also leaves
    // area and perimeter filled for the panel.
    Build(true);
    MaterialAreaTable table;
    // The slab entry has to come before 33 and 42, because the sum below runs in table order and
    // takes their areas off what has been added so far.
    table.entries.push_back({kSlabKind, 0, {}});
    table.entries.push_back({kCopingKind, 0, {}});
    table.entries.push_back({kTileKind, 2, {}});
    table.entries.push_back({33, 0, {}});
    table.entries.push_back({42, 0, {}});
    if (Model* model = GetModel(); model && model->Root()) {
        // The areas are collected through the part matrices, so stale ones are updated first.
        if (model->flags & Model::MatricesStale)
            model->UpdateMatrices();
        model->Root()->AddToMaterialList(table, kIdentityMatrix);
    }
    ListObjectCustomMaterials(accents, table);
    double top = 0;
    for (const MaterialAreaTable::Entry& e : table.entries)
        for (const MaterialAreaTable::Row& row : e.rows) {
            if (row.area == 0)
                continue;
            if (e.materialId == kSlabKind)
                top += row.area;
            else if (e.materialId == 33 || e.materialId == 42)
                top = std::max(0.0, top - row.area);
        }
    DesignHost& design = TheDesignHost();
    bool topListed = false;
    for (const MaterialAreaTable::Entry& e : table.entries)
        for (const MaterialAreaTable::Row& row : e.rows) {
            if (row.area == 0)
                continue;
            const std::wstring description = GetTextureDisplayName(row.textureName);
            if (e.materialId == kSlabKind) {
                // The slab gets one row with the net total, described by its first row that has an
                // area. The flag is set even if nothing is left to list, so later slab rows can't
                // add the total again.
                if (!topListed && top > 0)
                    design.AddMaterialListRow(6525, 5500, description, float(top), 9, 0);
                topListed = true;
            } else if (e.materialId == kCopingKind) {
                design.AddMaterialListRow(6525, 5505, description, float(row.area), 9, 0);
            } else if (e.materialId == kTileKind) {
                design.AddMaterialListRow(6525, 5508, description, float(row.area), 9, 0);
            } else {
                // What is neither slab, coping nor tile, including the areas taken off the slab
                // above, is listed here in its own right, so paving covered by another material
                // isn't counted twice.
                design.AddMaterialListRow(6525, 9183, description, float(row.area), 9, 0);
            }
        }
}
