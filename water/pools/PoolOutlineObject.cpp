/*
 * Gives coped pool objects their common handling of panel rows, moves, picking, plan drawing,
 * defaults and stored values. A derived class passes its own row numbers in a CopingRowIds, and
 * the same fields are then listed, read, set and defaulted through them. The outline's transform
 * is the object's placement, while the elevation is kept beside it as a number. Row changes and
 * moves handled here end in MarkChanged(1), and the drawing and picking code copes with there
 * being no model.
 */
#include "water/pools/PoolOutlineObject.h"

#include "core/Box3.h"
#include "core/PickQuery.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/PersistStream.h"
#include "objects/ObjectMaterial.h"
#include "objects/properties/PropList.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/RenderContext.h"
#include "shape/ShapeViewState.h"
#include "water/pools/PoolValueText.h"

#include <algorithm>
#include <cmath>

namespace {
enum PoolOutlineRowType { kOutlineTitle = 0, kOutlineGroup = 1, kOutlineToggle = 11, kOutlineList = 13, kOutlineDivider = 24 };
constexpr int kOutlineLengthUnits = 1;
} // namespace

PoolOutlineObject::PoolOutlineObject(const ObjectHandle& handle, float copingHeight, float copingOverhang)
    : Object(handle), CopingHeight(copingHeight), CopingOverhang(copingOverhang)
{
}

std::wstring PoolOutlineObject::FlagText(bool on) { return on ? L"1" : L"0"; }

// On false the value is left untouched, so a caller can go on to ask its other rows. The ids of
// the toggle, group and divider rows also give false, since they hold no field.
bool PoolOutlineObject::GetCopingRow(const CopingRowIds& ids, int id, std::wstring& value) const
{
    if (id == ids.elevation)
        value = PoolFloatText(Elevation);
    else if (id == ids.height)
        value = PoolFloatText(CopingHeight);
    else if (id == ids.overhang)
        value = PoolFloatText(CopingOverhang);
    else if (id == ids.addTile)
        value = FlagText(AddTile);
    else if (id == ids.singleTile)
        value = FlagText(SingleTile);
    else if (id == ids.tileSize)
        value = PoolFloatText(TileSize);
    else
        return false;
    return true;
}

// A known id marks the object as changed even when the field ends up with the value it had. A flag
// is on for any whole number above 0.
bool PoolOutlineObject::SetCopingRow(const CopingRowIds& ids, int id, const std::wstring& value)
{
    if (id == ids.elevation)
        PoolTakeNumber(value, Elevation);
    else if (id == ids.height)
        PoolTakeNumber(value, CopingHeight);
    else if (id == ids.overhang)
        PoolTakeNumber(value, CopingOverhang);
    else if (id == ids.addTile)
        AddTile = PoolInteger(value) > 0;
    else if (id == ids.singleTile)
        SingleTile = PoolInteger(value) > 0;
    else if (id == ids.tileSize)
        PoolTakeNumber(value, TileSize);
    else
        return false;
    MarkChanged(1);
    return true;
}

void PoolOutlineObject::SetTransform(const Mat4& matrix)
{
    m_outline.transform = matrix;
    MarkChanged(1);
}

void PoolOutlineObject::Translate(const Mat4& reference, const Vec3& position, const Vec3& offset, bool heightOnly,
                                  bool snap)
{
    // This has to come before the clamp: comparisons with NaN are false, so a NaN would not be
    // caught by the limits and would stay in Elevation.
    if (!FiniteMove(position, offset))
        return;
    if (!heightOnly) {
        Object::Translate(reference, position, offset, false, snap);
        return;
    }
    // The sum is limited, not each part: a position of 3590 with an offset of 20 gives 3610 and is
    // held at 3600. When snapping, 5.9 and -5.9 both become 0, while exactly 6 stays.
    Elevation = std::clamp(position.y + offset.y, -kMaxElevation, kMaxElevation);
    if (snap && std::fabs(Elevation) < 6.0f)
        Elevation = 0.0f;
    // The reference matrix becomes the placement again, and this call is also what marks the new
    // elevation as a change.
    SetTransform(reference);
}

bool PoolOutlineObject::FiniteMove(const Vec3& position, const Vec3& offset)
{
    for (float v : {position.x, position.y, position.z, offset.x, offset.y, offset.z})
        if (!std::isfinite(v))
            return false;
    return true;
}

// The cast is unchecked, so m_model may hold nothing but a Model. The result can be null, and the
// callers here test for that.
Model* PoolOutlineObject::GetModel() const { return static_cast<Model*>(m_model.Get()); }

void PoolOutlineObject::GetModels(std::vector<Model*>& models) const
{
    if (Model* model = GetModel())
        models.push_back(model);
}

void PoolOutlineObject::DrawShadow()
{
    if (Model* model = GetModel())
        model->DrawShadow(this);
}

void PoolOutlineObject::DrawGrassBlocker()
{
    // An elevation less than 1 either way still counts as on the ground: 0.5 does, 1 does not.
    if (Model* model = GetModel())
        model->DrawGrassBlocker(std::fabs(Elevation) < 1.0f);
}

Vec3 PoolOutlineObject::PivotIn(const Box3& box) const
{
    // An empty box has no usable middle, so the pivot falls back to x and z of 0. In both cases
    // the height comes from Elevation and not from the box.
    if (Box3IsEmpty(box))
        return {0, Elevation, 0};
    return {(box.minX + box.maxX) * 0.5f, Elevation, (box.minZ + box.maxZ) * 0.5f};
}

void PickPoolEdge(const Shape& outline, PickQuery& query, Object* owner)
{
    // The outline's pick finds the edge and its point in a query of its own, which records
    // nothing in the caller's and calls no callback.
    PickQuery probe = query;
    // The copy brings along whatever the caller has hit so far. Without this reset an earlier hit
    // on the same owner would pass the test below although the outline was missed.
    probe.HitDist = 9999999.0f;
    probe.Hit = false;
    probe.HitObject = nullptr;
    probe.OnHit = nullptr;
    probe.Flags &= ~uint32_t(PickQuery::StopAtFirstHit);
    outline.PickOutline(probe, owner);
    // The distance is measured anew from the ray's start to the point: a start of (0, 10, 0) and a
    // hit at (3, 10, 4) give 5. The normal is straight up.
    if (probe.Hit && probe.HitObject == owner)
        PickQuery::RecordHit(query, owner, probe.HitPoint, {0.0f, 1.0f, 0.0f}, Length(probe.HitPoint - query.Start),
                             0, 0);
}

void PoolOutlineObject::PickOutlineAndModel(PickQuery& query)
{
    if (query.Mode == 1)
        PickPoolEdge(m_outline, query, this);
    if (Model* model = GetModel())
        model->Pick(query, this, 0);
}

void PoolOutlineObject::DrawPlanMarks(const ViewMaterial* material, const float* pointHeightsBase)
{
    const RenderContext* context = RenderContext::Current();
    if (!context || !ShowsEditOverlay())
        return;
    // Edge marks take the place of the ordinary outline, so nothing more is drawn once they are.
    if (DrawEdgeMarks())
        return;
    const bool editPoints = ShapeViewState::Current().editPoints;
    // A null base means that no heights are wanted. Otherwise they also need the selection, the
    // edit-points state and an edit in progress.
    if (pointHeightsBase && IsSelected() && editPoints && IsEditing())
        m_outline.DrawPointHeights(*pointHeightsBase);
    // The edit-points state belongs to the view, not to this object, so it is joined with the
    // selection; otherwise unselected outlines would show their points too.
    m_outline.DrawPlan(IsSelected() && editPoints, IsSelected(), HasState(StateHighlighted) ? 1 : 0, 0xFFFFFFFFu,
                       material);
}

bool PoolOutlineObject::DrawEdgeMarks()
{
    if (!IsSelected() || editMode != kEditEdges)
        return false;
    m_outline.poly.DrawPlanEdges(0, 0xFF7F7F7F, 1.0f);
    m_outline.DrawPointMarkers();
    return true;
}

// The material pointers are used without a test, so each pair must carry a valid one. A mesh whose
// kind is not listed keeps its texture.
void PoolOutlineObject::RetextureMeshes(bool recursive, int filter,
                                        std::initializer_list<std::pair<uint32_t, const ObjectMaterial*>> kinds)
{
    Model* model = GetModel();
    if (!model || !model->Root())
        return;
    std::vector<ModelMesh*> meshes;
    model->Root()->CollectMeshes(meshes, recursive, filter);
    for (ModelMesh* mesh : meshes) {
        if (!mesh)
            continue;
        for (const auto& [kind, material] : kinds)
            if (mesh->material.type == kind) {
                mesh->material.SetTexture(*material, -1);
                // The first pair with the mesh's kind wins, so a later pair of the same kind has
                // no effect.
                break;
            }
    }
}

float PoolOutlineObject::DefaultNumber(const PropList& table, int id)
{
    float v = 0.0f;
    if (table.Find(id))
        PoolTakeNumber(table.ValueOf(id), v);
    return v;
}

int PoolOutlineObject::DefaultInteger(const PropList& table, int id)
{
    return table.Find(id) ? PoolInteger(table.ValueOf(id)) : 0;
}

// The table must be filled before this is called: a missing row gives 0 or false and replaces the
// field's initial value, so a table without the tile size row turns 8 into 0. The elevation is not
// taken from the table.
void PoolOutlineObject::TakeCopingDefaults(const CopingRowIds& ids, const PropList& table)
{
    CopingHeight = DefaultNumber(table, ids.height);
    CopingOverhang = DefaultNumber(table, ids.overhang);
    AddTile = DefaultInteger(table, ids.addTile) > 0;
    SingleTile = DefaultInteger(table, ids.singleTile) > 0;
    TileSize = DefaultNumber(table, ids.tileSize);
}

void PoolOutlineObject::SaveNumber(PersistStream& stream, const wchar_t* key, float v)
{
    stream.WriteValue(key, FloatToText(v, 0));
}

void PoolOutlineObject::SaveFlag(PersistStream& stream, const wchar_t* key, bool v) { stream.WriteInt(key, v ? 1 : 0); }

// With a field of 8 and a missing value of 6, an absent key gives 6, or 8 with keep, and a stored
// infinity leaves 8 whatever keep says.
void PoolOutlineObject::LoadNumber(PersistStream& stream, const wchar_t* key, float& field, float missing, bool keep)
{
    float v = 0.0f;
    if (!stream.ReadFloat(key, v)) {
        if (!keep)
            field = missing;
    } else if (std::isfinite(v)) {
        field = v;
    }
}

void PoolOutlineObject::LoadFlag(PersistStream& stream, const wchar_t* key, bool& field, bool missing, bool keep)
{
    int32_t v = 0;
    // Stored values above 0 read as true, so 0 and negative numbers both read as false.
    if (stream.ReadInt(key, v))
        field = v > 0;
    else if (!keep)
        field = missing;
}

uint32_t PoolOutlineObject::LoadCopingType(PersistStream& stream)
{
    uint32_t copingType = 0;
    if (!stream.ReadUnsigned(L"CopingType", copingType))
        copingType = 0;
    return copingType;
}

bool PoolOutlineObject::BeginDefaults(PropList& table, int nameId)
{
    // The table itself records that it was made: the title row set below makes it non-empty, so
    // later calls return false. A caller that gets true has to add the remaining rows.
    if (!table.empty())
        return false;
    table.Set(TitleRow(6438, nameId));
    return true;
}

Prop PoolOutlineObject::TitleRow(int textId, int nameId)
{
    return Prop(11, FormatWithText(PoolStringText(textId), PoolStringText(nameId)), kOutlineTitle, {}, {}, {}, 0, 0);
}

Prop PoolOutlineObject::GroupRow(const wchar_t* className, int id, int textId, const wchar_t* open)
{
    return Prop(id, PoolStringText(textId), kOutlineGroup, open, className, {}, 0, 0);
}

Prop PoolOutlineObject::ElevationRow(int id, float value)
{
    return Prop::MakeFloat(id, kOutlineLengthUnits, value, 0, -kMaxElevation, kMaxElevation, PoolStringText(6289), 0,
                           360);
}

void PoolOutlineObject::BeginRows(PropList& rows, int nameId)
{
    if (rows.empty())
        rows.Set(TitleRow(6445, nameId));
}

Prop PoolOutlineObject::CopingTypeRow(int id, int value, int labelId)
{
    return Prop::MakeTyped(id, value, kOutlineList, PoolStringText(labelId) + L"," + PoolStringText(9233), {});
}

// The ids must be the ones given to GetCopingRow and SetCopingRow, because a row's value is found
// again by its id. The tile material adds its rows itself, under ids that are not part of this
// set.
void PoolOutlineObject::ListCopingRows(PropList& rows, const CopingRowIds& ids, const ObjectMaterial& tile) const
{
    rows.Set(Prop::MakeFloat(ids.height, kOutlineLengthUnits, CopingHeight, 1, 0.5f, 8, PoolStringText(6303), 0.5f, 8));
    rows.Set(Prop::MakeFloat(ids.overhang, kOutlineLengthUnits, CopingOverhang, 1, 0, 8, PoolStringText(9234), 0, 8));
    rows.Set(Prop(ids.editCoping, ids.editCopingText, kOutlineToggle, {}, {}, {}, 0, 0));
    rows.Set(GroupRow(ClassName(), ids.tileGroup, 6279, L"0"));
    rows.Set(Prop::MakeChoice(ids.addTile, AddTile ? 1 : 0, PoolStringText(6512)));
    tile.GetProps(rows);
    rows.Set(Prop(ids.tileDivider, {}, kOutlineDivider, {}, {}, {}, 0, 0));
    rows.Set(Prop::MakeChoice(ids.singleTile, SingleTile ? 1 : 0, PoolStringText(9330)));
    rows.Set(Prop::MakeFloat(ids.tileSize, kOutlineLengthUnits, TileSize, 0, 2, 12, PoolStringText(6287), 2, 12));
    rows.Set(GroupRow(ClassName(), ids.infoGroup, 1928, L"0"));
}
