/*
 * Raises or lowers the terrain under a rotated rectangle by the brightness of a picture. Edits
 * change the placement, size, height or picture and mark the object changed. PrepareTerrainEffect
 * then rebuilds the corners and the world-to-picture matrix and finds the vertex rectangle,
 * BuildTerrainOffsets samples and blurs the picture into offsets, and ApplyToTerrain adds them to
 * the ground. The three steps depend on each other in that order. The corners from the last
 * rebuild also serve picking, drawing and the view rectangle.
 */
#include "terrain/HeightMap.h"

#include "core/MathConst.h"
#include "core/PickQuery.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/PersistStream.h"
#include "objects/DesignHost.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "render/Texture.h"
#include "terrain/GroundRect.h"
#include "terrain/GroundShaperPick.h"
#include "terrain/HeightGridOps.h"
#include "terrain/HeightMapPropDlg.h"
#include "terrain/SculptorDefaults.h"
#include "terrain/SculptorValues.h"
#include "shape/ShapeViewState.h"
#include "terrain/SculptorDraw.h"
#include "terrain/Terrain.h"

#include <algorithm>
#include <cmath>

namespace {


// False both for a missing key and for text that is not a number, so callers use one fallback for
// the two cases.
bool ReadFloat(PersistStream& stream, const wchar_t* key, float& value)
{
    std::wstring text;
    return stream.ReadValue(key, text) && sculptor::ParseNumber(text, value);
}

// Serves both the class defaults and a single object. The row ids 13 to 17 are the ones
// SetProperty and GetProperty switch on, and InitFromCorners reads 13, 14 and 17 from the
// defaults.
void AddOwnRows(PropList& rows, int classId, const std::wstring& picture, const std::wstring& lineStyle, float width,
                float length, float height)
{
    sculptor::AddOptionsGroup(rows, HeightMap::kClassName);
    rows.Set(Prop(13, picture, sculptor::kPictureRow, StringTable::Text(6321), L"data\\heightmap\\", StringTable::Text(5317),
                  classId, 1));
    rows.Set(Prop(14, lineStyle, sculptor::kLineStyleRow, L"1", {}, {}, 0, 0));
    rows.Set(Prop::MakeFloat(15, sculptor::kLengthUnits, width, 0, HeightMap::kMinSide, HeightMap::kMaxSide,
                             StringTable::Text(6425), 60, 6000));
    rows.Set(Prop::MakeFloat(16, sculptor::kLengthUnits, length, 0, HeightMap::kMinSide, HeightMap::kMaxSide,
                             StringTable::Text(6310), 60, 6000));
    rows.Set(Prop::MakeFloat(17, sculptor::kLengthUnits, height, 0, -HeightMap::kMaxHeight, HeightMap::kMaxHeight,
                             StringTable::Text(6407), -600, 600));
}

}  // namespace

PropList& HeightMap::DefaultProps()
{
    static PropList table;
    return table;
}

void HeightMap::InitDefaultProps()
{
    PropList& table = DefaultProps();
    // A table that already has rows is left alone, so a second call does not undo changed
    // defaults.
    if (!table.empty())
        return;
    sculptor::BeginClassDefaults(table, 6453);
    AddOwnRows(table, kClassId, kDefaultPicture, kDefaultLineStyle, 120, 120, 48);
    RegisterDefaultProps(kClassId, table);
}

void HeightMap::GetProps(PropList& props) const
{
    sculptor::AddTitle(props, 6453);
    AddOwnRows(props, kClassId, pictureName, LineStyle, Width, Length, TopologyHeight);
}

HeightMap::HeightMap(const ObjectHandle& handle) : Object(handle)
{
    SetStateBits(sculptor::kStateCleared, false);
}

HeightMap::~HeightMap() { ReleasePicture(); }

// Only a shared picture is counted; the private copy is simply destroyed. Afterwards neither
// pointer is set, which SetPicture relies on before it sets one of them.
void HeightMap::ReleasePicture()
{
    if (sharedPicture)
        --sharedPicture->useCount;
    sharedPicture = nullptr;
    ownPicture.reset();
}

const Texture* HeightMap::Picture() const { return ownPicture ? ownPicture.get() : sharedPicture; }

void HeightMap::SetPicture(const std::wstring& name)
{
    if (name.empty()) {
        ReleasePicture();
        pictureName.clear();
        return;
    }
    // The new picture is counted before the old one is released, so choosing the same picture
    // again does not drop its count to zero in between.
    Texture* shared = TheDesignHost().LoadTexture(name, kKeepPixels);
    if (shared)
        ++shared->useCount;
    ReleasePicture();
    // The name is kept even if no pixels could be loaded, so the object still shows and saves it.
    pictureName = name;
    if (shared && shared->Pixels()) {
        sharedPicture = shared;
        return;
    }
    // The shared picture is not kept on this path, so its count is given back.
    if (shared)
        --shared->useCount;
    // The shared picture of that name was made for drawing only: sampling it would give a flat
    // map, so read the file again for ourselves.
    ownPicture = std::make_unique<Texture>(name, kKeepPixels);
    ownPicture->Load();
}

void HeightMap::Notify(int code)
{
    if (code == 9)
        MarkChanged(1);
}

// The corners may come in any order, as only their midpoint and distances are used. A side dragged
// to 20 becomes 60; picture, height and line style come from the class defaults.
void HeightMap::InitFromCorners(const Vec3& corner0, const Vec3& corner1)
{
    Pos = {(corner0.x + corner1.x) * 0.5f, 0.0f, (corner0.z + corner1.z) * 0.5f};
    Width = std::clamp(std::fabs(corner1.x - corner0.x), kMinSide, kMaxSide);
    Length = std::clamp(std::fabs(corner1.z - corner0.z), kMinSide, kMaxSide);
    Angle = 0.0f;
    const PropList& defaults = DefaultProps();
    SetPicture(defaults.ValueOf(13));
    TopologyHeight = std::clamp(sculptor::DefaultNumber(defaults, 17, 0.0f), -kMaxHeight, kMaxHeight);
    if (const Prop* style = defaults.Find(14))
        LineStyle = style->value;
    UpdateMatrix();
}

void HeightMap::UpdateMatrix()
{
    Pos.y = 0.0f;
    placement = kIdentityMatrix;
    // Mirroring comes first, while the rectangle is still centred on the origin and unturned;
    // after the turn or the move it would flip the map about a world axis instead.
    if (Mirror)
        Mat4Scale(placement, 1.0f, 1.0f, -1.0f);
    Mat4RotateY(placement, Angle);
    Mat4Translate(placement, Pos.x, Pos.y, Pos.z);
    MarkChanged(1);
}

void HeightMap::BuildOutline()
{
    sculptor::PlaceCorners(placement, Width, Length, corners);
    planLine.reset();
    // Local (x, z) to picture (0.5 + x / Width, 0.5 - z / Length): column 0 on the -x side, row 0
    // on the +z side.
    worldToPicture = placement;
    // Starting from the inverse placement, world points become local ones, then fractions of the
    // sides. The quarter turn brings local z into y, where SampleAt reads the picture row: with
    // Length 120, z = 60 gives 0 and z = -60 gives 1.
    Mat4Invert(worldToPicture);
    Mat4Scale(worldToPicture, 1.0f / std::max(Width, kMinSide), 1.0f, -1.0f / std::max(Length, kMinSide));
    Mat4RotateX(worldToPicture, kPi / 2);
    Mat4Scale(worldToPicture, 1.0f, -1.0f, 1.0f);
    Mat4Translate(worldToPicture, 0.5f, 0.5f, 0.0f);
}

void HeightMap::Rebuild()
{
    BuildOutline();
    // While editing, bounds keep their last value, and PrepareTerrainEffect takes the vertex
    // rectangle from them.
    if (!IsEditing())
        bounds = sculptor::CornerBounds(corners, false);
}

void HeightMap::PrepareTerrainEffect()
{
    if (sculptor::KeepOffsets(GetChangeMask(), offsets, offsetRect))
        return;
    // Has to run before the next line, which needs the new bounds, and before any SampleAt, which
    // needs the new matrix.
    Rebuild();
    offsetRect = sculptor::TerrainRectUnder(bounds);
}

float HeightMap::SampleAt(float x, float z) const
{
    Vec3 uv{x, 0.0f, z};
    Mat4TransformPoints(worldToPicture, &uv, 1);
    // Written as a negated test so that coordinates that are not numbers also give 0.
    if (!(uv.x >= 0.0f && uv.x <= 1.0f && uv.y >= 0.0f && uv.y <= 1.0f))
        return 0.0f;
    const Texture* picture = Picture();
    size_t pitch = 0;
    const uint8_t* pixels = picture ? picture->Pixels(&pitch) : nullptr;
    if (!pixels || picture->width == 0 || picture->height == 0)
        return 0.0f;
    // The right edge would land one past the last pixel: 1.0 * 256 is 256, cut to 255.
    const int column = std::min(sculptor::RoundHalfAway(uv.x * picture->width), static_cast<int>(picture->width) - 1);
    const int row = std::min(sculptor::RoundHalfAway(uv.y * picture->height), static_cast<int>(picture->height) - 1);
    // Rows are pitch bytes apart, which need not equal width * 4.
    const uint8_t* rgba = pixels + static_cast<size_t>(row) * pitch + static_cast<size_t>(column) * 4;
    // The weights add up to 1, so white gives the full TopologyHeight and black gives 0. A grey of
    // 128 with height 48 raises the vertex by about 24.1; a negative height digs instead.
    const float grey = 0.3f * rgba[0] + 0.59f * rgba[1] + 0.11f * rgba[2];
    return grey / 255.0f * TopologyHeight;
}

void HeightMap::BuildTerrainOffsets(const VertexRect&)
{
    // Offsets already present are reused, so the picture is sampled again only once they have been
    // emptied.
    if (offsetRect.IsEmpty() || !offsets.empty())
        return;
    const int w = offsetRect.Width(), h = offsetRect.Height();
    offsets.assign(static_cast<size_t>(w) * h, 0.0f);
    for (int i = 0; i < h; ++i)
        for (int j = 0; j < w; ++j)
            offsets[static_cast<size_t>(i) * w + j] =
                SampleAt((offsetRect.left + j) * Terrain::CellWidth, (offsetRect.top + i) * Terrain::CellDepth);
    // Softens pixel steps and the drop to 0 at the outline. The blur stays inside offsetRect.
    BlurHeightGrid(offsets.data(), w, h, kSmoothPasses);
}

// Adds the whole offsetRect and ignores the rectangle passed in.
void HeightMap::ApplyToTerrain(const VertexRect&) { sculptor::AddToTerrain(offsetRect, offsets); }

// Works from the position at the start of the drag, so repeated steps do not add up.
void HeightMap::Translate(const Vec3& basePosition, const Vec3& offset)
{
    Pos = basePosition + offset;
    UpdateMatrix();
}

void HeightMap::Rotate(const Vec3& pivot, const Vec3& basePosition, float baseAngle, float delta)
{
    Pos = sculptor::TurnAbout(pivot, basePosition, delta);
    // Kept as turned: a map turned round and round keeps every turn.
    Angle = baseAngle + delta;
    UpdateMatrix();
}

// Each delta is a change relative to the start: 0.5 turns a width of 100 into 150 and a distance
// of 200 from the pivot into 300. Sides are clamped, and delta.y has no effect.
void HeightMap::Scale(const Vec3& pivot, const Vec3& basePosition, const Vec3& baseScale, const Vec3& delta)
{
    Pos.x = pivot.x + (basePosition.x - pivot.x) * (1 + delta.x);
    Pos.z = pivot.z + (basePosition.z - pivot.z) * (1 + delta.z);
    Width = std::clamp((1 + delta.x) * baseScale.x, kMinSide, kMaxSide);
    Length = std::clamp((1 + delta.z) * baseScale.z, kMinSide, kMaxSide);
    UpdateMatrix();
}

void HeightMap::TransformShape(const Mat4& matrix)
{
    // Position and angle are taken from the transformed placement and the mirror flag from the
    // result; UpdateMatrix then builds the placement anew from these three.
    Mirror = sculptor::TransformPlacement(placement, matrix, Pos, Angle);
    UpdateMatrix();
}

void HeightMap::SetProperty(int id, const std::wstring& value)
{
    switch (id) {
    case 13:
        SetPicture(value);
        MarkChanged(1);
        return;
    case 14:
        LineStyle = value;
        return;
    case 15:
    case 16:
    case 17: {
        float number = 0.0f;
        if (!sculptor::ParseNumber(value, number))
            return;
        float& field = id == 15 ? Width : id == 16 ? Length : TopologyHeight;
        // A value that is practically the same leaves the object unmarked and spares a terrain
        // update.
        if (std::fabs(number - field) < 1e-5f)
            return;
        // No UpdateMatrix is needed, because the placement holds no size; BuildOutline brings in
        // the sides on the next rebuild.
        field = id == 17 ? std::clamp(number, -kMaxHeight, kMaxHeight) : std::clamp(number, kMinSide, kMaxSide);
        MarkChanged(1);
        return;
    }
    default:
        Object::SetProperty(id, value);
    }
}

void HeightMap::GetProperty(int id, std::wstring& value) const
{
    switch (id) {
    case 13: value = pictureName; return;
    case 14: value = LineStyle; return;
    case 15: value = sculptor::FormatFloat(Width); return;
    case 16: value = sculptor::FormatFloat(Length); return;
    case 17: value = sculptor::FormatFloat(TopologyHeight); return;
    default: Object::GetProperty(id, value);
    }
}

void HeightMap::Save(PersistStream& stream)
{
    Object::Save(stream);
    // Load reads these same keys, so a renamed key would make older designs fall back to default
    // values.
    stream.WritePath(L"Texture", pictureName);
    const float pos[3] = {Pos.x, Pos.y, Pos.z};
    stream.WriteValue(L"Pos", FloatsToText(pos, 3, L','));
    stream.WriteValue(L"Width", FloatToText(Width, 0));
    stream.WriteValue(L"Length", FloatToText(Length, 0));
    stream.WriteValue(L"Angle", FloatToText(Angle, 0));
    stream.WriteValue(L"TopologyHeight", FloatToText(TopologyHeight, 0));
    stream.WriteUnsigned(L"UpdatePriority", UpdatePriority);
    stream.WriteValue(L"LineStyle", LineStyle);
    stream.WriteInt(L"Mirror", Mirror ? 1 : 0);
}

void HeightMap::Load(PersistStream& stream)
{
    Object::Load(stream);
    std::wstring name;
    if (!stream.ReadPath(L"Texture", name, kDefaultPicture) || name.empty())
        name = kDefaultPicture;
    std::wstring text;
    Pos = stream.ReadValue(L"Pos", text) ? sculptor::ParsePosition(text) : Vec3{0, 0, 0};
    // A side of 0 (or none) would divide by zero in the picture lookup: keep it to what the rows
    // allow.
    float number = 0.0f;
    Width = std::clamp(ReadFloat(stream, L"Width", number) ? number : 0.0f, kMinSide, kMaxSide);
    Length = std::clamp(ReadFloat(stream, L"Length", number) ? number : 0.0f, kMinSide, kMaxSide);
    Angle = ReadFloat(stream, L"Angle", number) ? number : 0.0f;
    TopologyHeight = ReadFloat(stream, L"TopologyHeight", number) ? std::clamp(number, -kMaxHeight, kMaxHeight) : 0.0f;
    stream.ReadUnsigned(L"UpdatePriority", UpdatePriority);
    if (stream.ReadValue(L"LineStyle", text))
        LineStyle = text;
    int32_t mirror = 0;
    Mirror = stream.ReadInt(L"Mirror", mirror) && mirror > 0;
    // Keeps the low 24 bits, the order among such objects, and forces the top byte to 04:
    // 0x12000005 becomes 0x04000005.
    UpdatePriority = (UpdatePriority & 0x00FFFFFF) | 0x04000000;
    SetPicture(name);
    // Comes after Pos, Angle and Mirror have been read, since the placement is built from them.
    UpdateMatrix();
}

std::unique_ptr<PropDlg> HeightMap::NewPropDlg(const std::vector<Object*>& selection) const
{
    auto panel = std::make_unique<HeightMapPropDlg>();
    panel->InitForSelection(selection);
    return panel;
}

void HeightMap::IntersectRay(PickQuery& query)
{
    PickQuery ground{};
    PickGroundInside(query, this, {std::begin(corners), std::end(corners)}, true, 0.0f, ground);
}

Rect2 HeightMap::GetViewRect() const { return sculptor::OutlineScreenRect(corners, 4); }

void HeightMap::Draw() { sculptor::DrawGroundRectangle(planLine, corners, LineStyle, *this); }
