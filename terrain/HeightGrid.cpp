/*
 * Shapes the terrain with an adjustable lattice of heights over a placed rectangle, and offers
 * that rectangle to the property rows, the stream, the picking and the plan drawing. Pos and Angle
 * are the source of the placement matrix, so whatever changes them ends in UpdateMatrix. A terrain
 * update runs in order: PrepareTerrainEffect refreshes the geometry and the vertex rectangle,
 * BuildTerrainOffsets fills the offsets, ApplyToTerrain adds them. Offsets are reused until a
 * change mark drops them. The lattice itself, with its heights, flags and sampled ground, lives in
 * surface.
 */
#include "terrain/HeightGrid.h"

#include "core/MathConst.h"
#include "core/PickQuery.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/PersistStream.h"
#include "objects/DesignHost.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "shape/ShapeSubObjectInfo.h"
#include "terrain/GroundRect.h"
#include "terrain/GroundShaperPick.h"
#include "terrain/HeightGridPropDlg.h"
#include "terrain/SculptorDefaults.h"
#include "terrain/SculptorValues.h"
#include "shape/ShapeViewState.h"
#include "terrain/SculptorDraw.h"
#include "terrain/Terrain.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cwchar>

namespace {

// The design's edit-points mode, as the panel's Height row and the common height see it.
bool InEditPointsMode() { return TheDesignHost().EditPointsMode(); }

Prop CountRow(int id, int count) { return Prop::MakeInt(id, count, GridSurface::kMinCount, GridSurface::kMaxCount, StringTable::Text(id == 15 ? 6426 : 6311)); }

Prop SmoothRow(bool smooth) { return Prop::MakeChoice(18, smooth ? 1 : 0, StringTable::Text(6719), L"0"); }

// Shared by the class defaults and the object's own rows, so that both lists give these rows the
// same ids and limits.
void AddStyleRows(PropList& rows, const std::wstring& lineStyle, float height)
{
    rows.Set(Prop(17, lineStyle, sculptor::kLineStyleRow, L"1", {}, {}, 0, 0));
    rows.Set(Prop(19, StringTable::Text(6286), sculptor::kToggleRow, {}, {}, {}, 0, 0));
    rows.Set(Prop::MakeFloat(20, sculptor::kLengthUnits, height, 0, -GridSurface::kMaxHeight, GridSurface::kMaxHeight,
                             StringTable::Text(6303), 0, 300));
}

}  // namespace

PropList& HeightGrid::DefaultProps()
{
    static PropList table;
    return table;
}

void HeightGrid::InitDefaultProps()
{
    PropList& table = DefaultProps();
    // The table is static and filled once; a later call must not overwrite defaults that were
    // changed since.
    if (!table.empty())
        return;
    sculptor::BeginClassDefaults(table, 6452);
    sculptor::AddOptionsGroup(table, kClassName);
    table.Set(SmoothRow(true));
    AddStyleRows(table, kDefaultLineStyle, 0);
    table.Set(CountRow(15, GridSurface::kMinCount));
    table.Set(CountRow(16, GridSurface::kMinCount));
    RegisterDefaultProps(kClassId, table);
}

void HeightGrid::GetProps(PropList& props) const
{
    sculptor::AddTitle(props, 6452);
    sculptor::AddOptionsGroup(props, kClassName);
    props.Set(Prop::MakeFloat(13, sculptor::kLengthUnits, Width, 0, kMinSide, kMaxSide, StringTable::Text(6425)));
    props.Set(Prop::MakeFloat(14, sculptor::kLengthUnits, Length, 0, kMinSide, kMaxSide, StringTable::Text(6310)));
    props.Set(CountRow(15, surface.NumU));
    props.Set(CountRow(16, surface.NumV));
    props.Set(SmoothRow(Smooth));
    AddStyleRows(props, LineStyle, surface.GetCommonHeight(InEditPointsMode()));
}

HeightGrid::HeightGrid(const ObjectHandle& handle) : Object(handle)
{
    SetStateBits(sculptor::kStateCleared, false);
}

void HeightGrid::Notify(int code)
{
    if (code == 9)
        MarkChanged(1);
}

// The corners may come in either order, since the centre is their mean and the sides are absolute
// differences: x of 100 and -300 gives Pos.x = -100 and a Width of 400 before clamping.
void HeightGrid::InitFromCorners(const Vec3& corner0, const Vec3& corner1)
{
    Pos = {(corner0.x + corner1.x) * 0.5f, 0.0f, (corner0.z + corner1.z) * 0.5f};
    Width = std::clamp(std::fabs(corner1.x - corner0.x), kMinSide, kMaxSide);
    Length = std::clamp(std::fabs(corner1.z - corner0.z), kMinSide, kMaxSide);
    Angle = 0.0f;
    const PropList& defaults = DefaultProps();
    if (const Prop* style = defaults.Find(17))
        LineStyle = style->value;
    // Counts outside what a row allows are brought into range by the surface.
    auto count = [&](int id) {
        // The clamp comes before the rounding so that a huge default still fits an int.
        return sculptor::RoundHalfAway(std::clamp(sculptor::DefaultNumber(defaults, id, 0.0f), -1e6f, 1e6f));
    };
    surface.Init(count(15), count(16));
    UpdateMatrix();
}

// Turns before it moves, so the rectangle turns about its own centre and not about the origin. The
// change mark makes PrepareTerrainEffect discard offsets made for the old placement.
void HeightGrid::UpdateMatrix()
{
    placement = kIdentityMatrix;
    Mat4RotateY(placement, Angle);
    Mat4Translate(placement, Pos.x, Pos.y, Pos.z);
    MarkChanged(1);
}

void HeightGrid::BuildGeometry()
{
    surface.Build(placement, Width, Length, IsEditing());
    sculptor::PlaceCorners(placement, Width, Length, corners);
    // The cached plan line was made for the previous corners.
    planLine.reset();
}

void HeightGrid::Rebuild()
{
    BuildGeometry();
    // The outline keeps the corners' own height.
    if (!IsEditing())
        bounds = sculptor::CornerBounds(corners, true);
}

void HeightGrid::PrepareTerrainEffect()
{
    // When the offsets are kept, their rectangle must stay as well, hence the return before
    // anything is rebuilt.
    if (sculptor::KeepOffsets(GetChangeMask(), offsets, offsetRect))
        return;
    // Rebuild has to run first, because the vertex rectangle is taken from the bounds it sets.
    Rebuild();
    offsetRect = sculptor::TerrainRectUnder(bounds);
}

void HeightGrid::BuildTerrainOffsets(const VertexRect&)
{
    // Offsets still present are those KeepOffsets let through, so they are not computed again. The
    // rectangle used is the object's own, not the one passed in.
    if (offsetRect.IsEmpty() || !offsets.empty())
        return;
    // One float per vertex, row by row, so a rectangle 3 wide and 4 high takes 12. Starting at 0
    // leaves the ground unchanged wherever the surface writes nothing.
    offsets.assign(static_cast<size_t>(offsetRect.Width()) * offsetRect.Height(), 0.0f);
    surface.Rasterize(offsets.data(), offsetRect.Width(), offsetRect.Height(), offsetRect, Smooth);
}

void HeightGrid::ApplyToTerrain(const VertexRect&) { sculptor::AddToTerrain(offsetRect, offsets); }

void HeightGrid::Translate(const Vec3& basePosition, const Vec3& offset)
{
    // The offset is counted from the position at the start of the drag, so repeated steps do not
    // add up. Height is dropped, as the surface follows the ground.
    Pos = basePosition + offset;
    Pos.y = 0.0f;
    UpdateMatrix();
}

void HeightGrid::Rotate(const Vec3& pivot, const Vec3& basePosition, float baseAngle, float delta)
{
    Pos = sculptor::TurnAbout(pivot, basePosition, delta);
    // Wrapping keeps the stored angle within one turn: 3.0 plus 0.5 becomes about -2.78.
    Angle = sculptor::WrapAngle(baseAngle + delta);
    UpdateMatrix();
}

// The delta is added to 1 to give the factor, and baseScale holds the sides at the start of the
// drag. With the pivot at 0, a delta.x of 0.5 moves a centre at 200 to 300 and widens 400 to 600.
// Only the sides are clamped, so the centre keeps moving after a side has reached its limit.
void HeightGrid::Scale(const Vec3& pivot, const Vec3& basePosition, const Vec3& baseScale, const Vec3& delta)
{
    Pos.x = pivot.x + (basePosition.x - pivot.x) * (1 + delta.x);
    Pos.y = pivot.y + (basePosition.y - pivot.y) * (1 + delta.y);
    Pos.z = pivot.z + (basePosition.z - pivot.z) * (1 + delta.z);
    Width = std::clamp((1 + delta.x) * baseScale.x, kMinSide, kMaxSide);
    Length = std::clamp((1 + delta.z) * baseScale.z, kMinSide, kMaxSide);
    UpdateMatrix();
}

void HeightGrid::TransformShape(const Mat4& matrix)
{
    // Pos and Angle cannot hold a reflection, so a mirrored result is expressed by reversing the
    // order of the height rows. The old placement is the input here, and UpdateMatrix may replace
    // it only afterwards.
    if (sculptor::TransformPlacement(placement, matrix, Pos, Angle))
        surface.SwapRows();
    UpdateMatrix();
}

// Border points count as 0 and are not offered for editing: a 5 x 5 lattice lists the nine ids 6
// to 8, 11 to 13 and 16 to 18.
void HeightGrid::ListSubObjects(std::vector<int>& ids) const
{
    for (int i = 0; i < surface.NumPoints; ++i)
        if (!surface.IsBorder(i))
            ids.push_back(i);
}

bool HeightGrid::IsSubObjectSelected(int id) const
{
    return id >= 0 && id < surface.NumPoints && surface.selected[id] != 0;
}

void HeightGrid::ToggleSubObjectSelected(int id, bool on)
{
    if (id >= 0 && id < surface.NumPoints && !surface.IsBorder(id))
        surface.selected[id] = on ? 1 : 0;
}

void HeightGrid::ClearSubObjectSelection() { std::fill(surface.selected.begin(), surface.selected.end(), 0); }

// Returns true only when the stored height really changed. Values that are not finite are refused
// first, because a clamp would let NaN through.
bool HeightGrid::SetPointHeight(int index, float height)
{
    if (index < 0 || index >= surface.NumPoints || !std::isfinite(height))
        return false;
    height = std::clamp(height, -GridSurface::kMaxHeight, GridSurface::kMaxHeight);
    // Compared after the clamp, so asking for 5000 at a point already at 3600 counts as no change
    // and causes no rebuild.
    if (std::fabs(height - surface.heights[index]) < 1e-5f)
        return false;
    surface.heights[index] = height;
    MarkChanged(1);
    return true;
}

// The ids are those of the property rows. For the counts and the height, extra takes back the
// record that GetProperty fills, which restores more than the text value can say.
void HeightGrid::SetProperty(int id, const std::wstring& value, const std::vector<std::vector<uint8_t>>* extra)
{
    float number = 0.0f;
    switch (id) {
    case 13:
    case 14: {
        float& side = id == 13 ? Width : Length;
        if (!sculptor::ParseNumber(value, number) || std::fabs(number - side) < 1e-5f)
            return;
        side = std::clamp(number, kMinSide, kMaxSide);
        MarkChanged(1);
        return;
    }
    case 15:
    case 16: {
        if (!sculptor::ParseNumber(value, number))
            return;
        const int count = sculptor::RoundHalfAway(std::clamp(number, -1e6f, 1e6f));
        // With an equal count the state in extra is not applied either.
        if (count == (id == 15 ? surface.NumU : surface.NumV))
            return;
        if (id == 15)
            surface.Resize(count, surface.NumV, extra);
        else
            surface.Resize(surface.NumU, count, extra);
        MarkChanged(1);
        return;
    }
    case 17:
        // No change mark is set, because neither the curves nor the offsets read the line style.
        LineStyle = value;
        return;
    case 18:
        if (sculptor::ParseNumber(value, number)) {
            Smooth = number > 0;
            MarkChanged(1);
        }
        return;
    case 20: {
        // A record of heights takes precedence over the text and covers the border and unselected
        // points too.
        if (extra && !extra->empty()) {
            const std::vector<uint8_t>& data = extra->front();
            // The smaller of the two counts is used, so a record of the wrong size stays within
            // both arrays: 42 bytes set the first 10 of 25 heights and leave the other 15 as they
            // are.
            const size_t n = std::min(data.size() / 4, static_cast<size_t>(surface.NumPoints));
            for (size_t i = 0; i < n; ++i) {
                float h;
                std::memcpy(&h, data.data() + 4 * i, 4);
                surface.heights[i] =
                    std::isfinite(h) ? std::clamp(h, -GridSurface::kMaxHeight, GridSurface::kMaxHeight) : 0.0f;
            }
            MarkChanged(1);
            return;
        }
        // A number outside the limits is refused rather than clamped. This also turns away the two
        // marker values of GetCommonHeight, which lie far beyond the height range.
        if (!sculptor::ParseNumber(value, number) || number < -GridSurface::kMaxHeight || number > GridSurface::kMaxHeight)
            return;
        const bool onlySelected = InEditPointsMode();
        bool changed = false;
        for (int i = 0; i < surface.NumPoints; ++i) {
            // The same choice of points as the common height shown in the row: in edit-points mode
            // an unselected point keeps its height.
            if (surface.IsBorder(i) || (onlySelected && !surface.selected[i]))
                continue;
            if (std::fabs(surface.heights[i] - number) >= 1e-5f) {
                surface.heights[i] = number;
                changed = true;
            }
        }
        if (changed)
            MarkChanged(1);
        return;
    }
    default:
        Object::SetProperty(id, value);
    }
}

void HeightGrid::GetProperty(int id, std::wstring& value, std::vector<std::vector<uint8_t>>* extra) const
{
    switch (id) {
    case 13: value = sculptor::FormatFloat(Width); return;
    case 14: value = sculptor::FormatFloat(Length); return;
    case 15:
    case 16:
        value = std::to_wstring(id == 15 ? surface.NumU : surface.NumV);
        if (extra)
            surface.SaveState(*extra);
        return;
    case 17: value = LineStyle; return;
    case 18: value = Smooth ? L"1" : L"0"; return;
    case 20: {
        const float common = surface.GetCommonHeight(InEditPointsMode());
        // An exact comparison works because this is a fixed marker, not a computed height.
        // Differing heights have no single number to show, so the text is empty and the heights go
        // into extra, four bytes per point in index order.
        if (common == GridSurface::kMixedHeights) {
            value.clear();
            if (extra) {
                if (extra->empty())
                    extra->resize(1);
                extra->front().resize(4 * static_cast<size_t>(surface.NumPoints));
                std::memcpy(extra->front().data(), surface.heights.data(), extra->front().size());
            }
        } else {
            value = sculptor::FormatFloat(common);
        }
        return;
    }
    default:
        Object::GetProperty(id, value);
    }
}

void HeightGrid::Save(PersistStream& stream)
{
    Object::Save(stream);
    const float pos[3] = {Pos.x, Pos.y, Pos.z};
    stream.WriteValue(L"Pos", FloatsToText(pos, 3, L','));
    stream.WriteValue(L"Width", FloatToText(Width, 0));
    stream.WriteValue(L"Length", FloatToText(Length, 0));
    stream.WriteValue(L"Angle", FloatToText(Angle, 0));
    stream.WriteUnsigned(L"UpdatePriority", UpdatePriority);
    stream.WriteValue(L"LineStyle", LineStyle);
    stream.WriteInt(L"Smooth", Smooth ? 1 : 0);
    surface.Save(stream);
}

void HeightGrid::Load(PersistStream& stream)
{
    Object::Load(stream);
    std::wstring text;
    if (stream.ReadValue(L"Pos", text))
        Pos = sculptor::ParsePosition(text);
    // Sides outside what the tools can make would be read unchecked into the terrain update.
    float number;
    if (stream.ReadValue(L"Width", text) && sculptor::ParseNumber(text, number))
        Width = std::clamp(number, kMinSide, kMaxSide);
    if (stream.ReadValue(L"Length", text) && sculptor::ParseNumber(text, number))
        Length = std::clamp(number, kMinSide, kMaxSide);
    if (stream.ReadValue(L"Angle", text) && sculptor::ParseNumber(text, number))
        Angle = number;
    stream.ReadUnsigned(L"UpdatePriority", UpdatePriority);
    if (stream.ReadValue(L"LineStyle", text))
        LineStyle = text;
    int32_t smooth = 1;
    if (stream.ReadInt(L"Smooth", smooth))
        Smooth = smooth > 0;
    surface.Load(stream);
    // Keeps the low 24 bits from the stream and forces the top byte to 4, so 0x12000005 becomes
    // 0x04000005.
    UpdatePriority = (UpdatePriority & 0x00FFFFFF) | 0x04000000;
    // Comes last because the matrix is derived from the Pos and Angle just read.
    UpdateMatrix();
}

std::unique_ptr<PropDlg> HeightGrid::NewPropDlg(const std::vector<Object*>& selection) const
{
    auto panel = std::make_unique<HeightGridPropDlg>();
    panel->InitForSelection(selection, -1, -1, HeightGridPropDlg::kToggleRow, -1, -1);
    return panel;
}

void HeightGrid::PickPoint(PickQuery& query) { surface.PickPoint(query, this); }

Vec3 HeightGrid::GetSubObjectPosition(int id) const
{
    if (id < 0 || id >= surface.NumPoints)
        return {0, 0, 0};
    return surface.WorldPoint(id);
}

std::unique_ptr<ShapeSubObjectInfo> HeightGrid::NewSubObjectInfo(int id) const
{
    // Border points get no record, since their height could not be moved.
    if (id < 0 || id >= surface.NumPoints || surface.IsBorder(id))
        return nullptr;
    auto record = std::make_unique<ShapeSubObjectInfo>();
    record->id = id;
    record->point.position = surface.WorldPoint(id);
    return record;
}

bool HeightGrid::SetSubObjectInfo(const ShapeSubObjectInfo& record)
{
    const int id = record.id;
    if (id < 0 || id >= surface.NumPoints || surface.IsBorder(id))
        return false;
    // A point is stored as its world position: the ground under it is the build's.
    return SetPointHeight(id, record.point.position.y - surface.ground[static_cast<size_t>(id)]);
}

void HeightGrid::MoveSubObject(const Mat4& matrix, const ShapeSubObjectInfo& original, ShapeSubObjectInfo& out,
                               bool /*rotateHandles*/)
{
    out = original;
    // Grid points only rise and fall: the plan part of the move is dropped.
    Vec3 moved = original.point.position;
    // The matrix acts on the point as it was when the drag began, so successive steps do not
    // accumulate.
    Mat4TransformPoints(matrix, &moved, 1);
    out.point.position.y = moved.y;
    // The stored height may be clamped, while out keeps the height that was asked for.
    SetSubObjectInfo(out);
}

void HeightGrid::IntersectRay(PickQuery& query)
{
    PickQuery ground{};
    // With a lead of 0 the hit is recorded at the terrain's own distance. The corners are those of
    // the last BuildGeometry.
    PickGroundInside(query, this, {std::begin(corners), std::end(corners)}, true, 0.0f, ground);
}

Rect2 HeightGrid::GetViewRect() const { return sculptor::OutlineScreenRect(corners, 4); }

void HeightGrid::Draw()
{
    const uint32_t purpose = sculptor::PlanDrawPurpose();
    if (purpose == 0)
        return;
    const std::vector<Vec3> outline(corners, corners + 4);
    sculptor::DrawPlanLine(planLine, {outline}, true, LineStyle, *this);
    // The outline is drawn for each nonzero purpose, but the editing aids below only for purpose 1
    // and a selected object.
    if (purpose != 1 || !IsSelected())
        return;
    const bool editPoints = ShapeViewState::Current().editPoints;
    surface.Draw(editPoints, IsEditing(), sculptor::SelectionColour());
    // In edit-points mode the point markers stand in for the edges and side lengths, which are
    // left out.
    if (editPoints)
        return;
    sculptor::DrawOutlineEdges(outline, true, *this, false);
    sculptor::DrawCornerSideLengths(corners, LineStyle);
}
