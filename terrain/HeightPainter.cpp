/*
 * Holds a rotated ground rectangle with a grid of painted heights and a mask of how strongly each
 * sample is painted, and blends them into the terrain. Moves, turns and loads end in UpdateMatrix,
 * and BuildOutline derives the corners and the world-to-grid mappings from that matrix.
 * PrepareTerrainEffect must run before ApplyToTerrain, because it sets the cell rectangle the
 * latter works on. ApplyToTerrain also refreshes the unpainted samples from the ground, so
 * ComputeStroke starts from the terrain as last applied. ComputeStroke changes nothing in the
 * object: it returns the new heights and mask to its caller. Save and Load keep the placement, the
 * brush and the samples.
 */
#include "terrain/HeightPainter.h"

#include "core/Log.h"
#include "core/MathConst.h"
#include "core/PickQuery.h"
#include "core/Random.h"
#include "core/Rect2.h"
#include "core/StringTable.h"
#include "core/TextConv.h"
#include "core/TextUtil.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "objects/DesignHost.h"
#include "plan/dimensions/WideLine.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "render/RenderHost.h"
#include "render/Texture.h"
#include "shape/Shape.h"
#include "terrain/GroundRect.h"
#include "terrain/GroundShaperPick.h"
#include "terrain/HeightGridOps.h"
#include "terrain/HeightPainterPropDlg.h"
#include "terrain/SculptorDraw.h"
#include "terrain/SculptorDefaults.h"
#include "terrain/Terrain.h"
#include "tools/TakeLastTerrainPriority.h"
#include "tools/Tool.h"
#include "tools/ToolMgr.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int kAngleUnits = 2;
constexpr int kStrokeSmoothPasses = 64;
constexpr int kTerrainSmoothPasses = 4;
constexpr uint32_t kNoiseKeepPixels = 0x20;

// Clears value before reading, so a missing key leaves 0. Load relies on this: its clamps then
// turn that 0 into the nearest allowed value, and the previous field's number is not carried over.
bool ReadPainterFloat(PersistStream& stream, const wchar_t* key, float& value)
{
    std::wstring text;
    value = 0.0f;
    if (!stream.ReadValue(key, text))
        return false;
    return sculptor::ParseNumber(text, value);
}

// Aims at two samples per terrain cell along a side, then picks one of the two allowed grid sizes.
// A side of 10 cells wants 20 samples; a wanted count above kSmallGrid gives kLargeGrid, which is
// also the ceiling for very long sides. A cell size of 0 gives the small grid instead of a
// division by zero.
int GridSizeFor(float side, float cell)
{
    const int wanted = cell > 0 ? sculptor::RoundHalfAway(2.0 * side / cell) : 0;
    return wanted <= HeightPainter::kSmallGrid ? HeightPainter::kSmallGrid : HeightPainter::kLargeGrid;
}

bool IsGridSize(int n) { return n == HeightPainter::kSmallGrid || n == HeightPainter::kLargeGrid; }

// The ground under a world point as the terrain holds it now (what the modifiers before this
// one left); 0 off the grid.
float PainterGroundUnder(const Terrain& terrain, float x, float z)
{
    const float gx = x / Terrain::CellWidth, gz = z / Terrain::CellDepth;
    // The lower bounds are written as negated tests so that a NaN coordinate also ends here and is
    // not cast to an int.
    if (!(gx >= 0) || !(gz >= 0) || gx >= float(terrain.VertexCountX()) || gz >= float(terrain.VertexCountZ()))
        return 0.0f;
    return terrain.GetHeightInCell(int(gx), int(gz), gx, gz);
}

// The noise picture of the roughen mode, loaded once for the run (asked again while the
// program cannot give it yet).
const Texture* NoisePicture()
{
    // Only a loaded picture ends the attempts: while the pointer is null, the next call asks the
    // host again.
    static Texture* picture = nullptr;
    if (!picture)
        picture = TheDesignHost().LoadTexture(HeightPainter::kNoisePicture, kNoiseKeepPixels);
    return picture;
}

// Both the class defaults and the object's own property list take these rows from here, so the two
// stay alike; only the line style value differs.
void AddPainterRows(PropList& rows, const std::wstring& lineStyle)
{
    sculptor::AddOptionsGroup(rows, HeightPainter::kClassName);
    rows.Set(Prop(13, lineStyle, sculptor::kLineStyleRow, L"1", {}, {}, 0, 0));
}

std::wstring ToggleText(uint32_t id) { return L"#" + std::to_wstring(id); }

} // namespace

PropList& HeightPainter::DefaultProps()
{
    static PropList table;
    return table;
}

void HeightPainter::InitDefaultProps()
{
    PropList& table = DefaultProps();
    // A filled table means the defaults are already registered, so calling this again does
    // nothing.
    if (!table.empty())
        return;
    sculptor::BeginClassDefaults(table, 10002);
    AddPainterRows(table, kDefaultLineStyle);
    RegisterDefaultProps(kClassId, table);
}

// The row ids are the same ones SetProperty and GetProperty switch on, so a changed id must change
// in all three. The limits given here are repeated as clamps in SetProperty, since a value can
// also arrive there without passing through the panel.
void HeightPainter::GetProps(PropList& props) const
{
    sculptor::AddTitle(props, 10002);
    AddPainterRows(props, LineStyle);
    props.Set(Prop::MakeFloat(14, sculptor::kLengthUnits, Width, 0, kMinSide, kMaxSide, StringTable::Text(6425), 60,
                              6000));
    props.Set(Prop::MakeFloat(15, sculptor::kLengthUnits, Length, 0, kMinSide, kMaxSide, StringTable::Text(6310), 60,
                              6000));
    props.Set(Prop(16, StringTable::Text(10045), 1, L"1", kClassName, {}, 0, 0));
    props.Set(Prop::MakeFloat(17, sculptor::kLengthUnits, BrushSize, 0, kMinBrush, kMaxBrush,
                              StringTable::Text(10011), 24, 600));
    props.Set(Prop::MakeFloat(19, kAngleUnits, BrushAngle, 0, 0, 360, StringTable::Text(10013)));
    props.Set(Prop::MakeFloat(20, sculptor::kPlainUnits, BrushTaper, 0, 0, 99, StringTable::Text(10014)));
    props.Set(Prop::MakeFloat(18, sculptor::kLengthUnits, BrushHeight, 0, -kMaxHeight, kMaxHeight,
                              StringTable::Text(10012), -600, 600));
    props.Set(Prop(21, BrushShape, 14,
                   StringTable::Text(10015) + L"," + kDefaultShape + L"," + kSquareShape, StringTable::Text(10016), {},
                   1, 0));
    static const uint32_t kModeTexts[7] = {10005, 10006, 10059, 10060, 10007, 10008, 10009};
    // The seven toggles take the ids 22 to 28 in the order of kModeTexts. SetProperty has no case
    // for them and ignores them.
    for (int i = 0; i < 7; ++i)
        props.Set(Prop(22 + i, ToggleText(kModeTexts[i]), sculptor::kToggleRow, i % 2 ? L"1,2" : L"0,2", {}, {}, 0,
                       0));
    props.Set(Prop(29, ToggleText(10010), 10, L"1,2", {}, {}, 0, 0));
}

HeightPainter::HeightPainter(const ObjectHandle& handle) : Object(handle)
{
    SetStateBits(sculptor::kStateCleared, false);
}

HeightPainter::~HeightPainter() = default;

HeightPainter* ResolveHeightPainter(const ObjectHandle& handle)
{
    // The cast gives null when the handle leads to an object of another class, so callers must
    // test the result.
    return dynamic_cast<HeightPainter*>(Object::FromHandle(handle));
}

// Stops and starts the painting tool so that it begins again with the changed brush. SetProperty
// calls it after storing the new value. It does nothing when another tool is current.
void RestartHeightPainterTool()
{
    ToolMgr* tools = ToolMgr::Current();
    if (!tools || tools->GetCurrentTool() != HeightPainter::kPaintingTool || !tools->CurrentTool())
        return;
    Tool* tool = tools->CurrentTool();
    tool->Deactivate();
    // A painter that can no longer be painted sends the user back to selecting.
    if (!tool->Activate())
        tools->SetTool(5);
}

void HeightPainter::InitFromCorners(const Vec3& a, const Vec3& b)
{
    // The midpoint comes from the unclamped corners, which may be given in either order. A
    // rectangle drawn too small therefore grows evenly about its own centre.
    Pos = {(std::min(a.x, b.x) + std::max(a.x, b.x)) * 0.5f, 0.0f, (std::min(a.z, b.z) + std::max(a.z, b.z)) * 0.5f};
    Width = std::clamp(std::fabs(b.x - a.x), kMinSide, kMaxSide);
    Length = std::clamp(std::fabs(b.z - a.z), kMinSide, kMaxSide);
    Angle = 0.0f;
    LineStyle = DefaultProps().ValueOf(13);
    TakeLastTerrainPriority(this);
    // The grid size is chosen from the first size of the rectangle. Later changes of Width or
    // Length keep nx and nz, so the painted samples stretch with the rectangle.
    nx = GridSizeFor(Width, Terrain::CellWidth);
    nz = GridSizeFor(Length, Terrain::CellDepth);
    heights.assign(size_t(nx) * size_t(nz), 0.0f);
    // A mask of 0 marks every sample as unpainted, so the zero heights are replaced by the ground
    // in the first ApplyToTerrain that uses them.
    mask.assign(size_t(nx) * size_t(nz), 0);
    UpdateMatrix();
}

// Must follow any change of Pos, Angle or Mirror, because the outline and the grid mappings are
// built from the matrix. Width and Length are not part of it. The height of the position is forced
// to 0.
void HeightPainter::UpdateMatrix()
{
    Pos.y = 0.0f;
    matrix = kIdentityMatrix;
    // The flip comes before the turn and the move, so it mirrors along the rectangle's own length
    // and not along a world axis.
    if (Mirror)
        Mat4Scale(matrix, 1.0f, 1.0f, -1.0f);
    Mat4RotateY(matrix, Angle);
    Mat4Translate(matrix, Pos.x, Pos.y, Pos.z);
    MarkChanged(1);
}

void HeightPainter::BuildOutline()
{
    sculptor::PlaceCorners(matrix, Width, Length, corners);
    // The old line was made for the previous corners, so it is dropped here.
    planLine.reset();
    // Object (x, z) to grid (0.5 + x / Width, 0.5 - z / Length).
    worldToGrid = matrix;
    Mat4Invert(worldToGrid);
    // The lower limit keeps the division finite when a side is still 0.
    const float sx = 1.0f / std::max(Width, kMinSide), sz = -1.0f / std::max(Length, kMinSide);
    if (sx != 1.0f || sz != 1.0f)
        Mat4Scale(worldToGrid, sx, 1.0f, sz);
    // Turns the object's z axis into y, so a mapped point carries its column position in x and its
    // row position in y. Row 0 ends up at object z = Length / 2 and column 0 at x = -Width / 2.
    Mat4RotateX(worldToGrid, kPi / 2);
    Mat4Scale(worldToGrid, 1.0f, -1.0f, 1.0f);
    Mat4Translate(worldToGrid, 0.5f, 0.5f, 0.0f);
    // The inverse lets ApplyToTerrain find the world position of each sample from the same
    // mapping, so the two directions cannot drift apart.
    gridToWorld = worldToGrid;
    Mat4Invert(gridToWorld);
}

// Returns x along the columns and y along the rows; both run from 0 to 1 inside the rectangle.
Vec3 HeightPainter::WorldToGrid(const Vec3& world) const
{
    Vec3 uv = world;
    Mat4TransformPoints(worldToGrid, &uv, 1);
    return uv;
}

void HeightPainter::Rebuild()
{
    BuildOutline();
    // During editing only the outline and the mappings are renewed; the bounds and the rebuild
    // count stay as they were.
    if (IsEditing())
        return;
    bounds = sculptor::CornerBounds(corners, true);
    ++rebuilds;
}

void HeightPainter::PrepareTerrainEffect()
{
    BuildOutline();
    bounds = sculptor::CornerBounds(corners, true);
    const Terrain* terrain = Terrain::Current;
    // Starts inside out, left beyond right, so an early return leaves no cells for ApplyToTerrain
    // from an earlier placement.
    cellRect = {2147483647, 2147483647, -2147483647, -2147483647};
    if (!terrain || Box3IsEmpty(bounds))
        return;
    cellRect = terrain->GetCellRect({bounds.minX, bounds.minZ, bounds.maxX, bounds.maxZ});
    // A rectangle thinner than one cell is collapsed in both directions, so a leftover width or
    // height cannot be used to size arrays.
    if (cellRect.Width() < 1 || cellRect.Height() < 1) {
        cellRect.right = cellRect.left;
        cellRect.bottom = cellRect.top;
    }
}

// Works on cellRect from PrepareTerrainEffect and ignores the rectangle passed in. It first
// refreshes the unpainted samples, then resamples the grid at the terrain vertices, and finally
// blurs and blends the result.
void HeightPainter::ApplyToTerrain(const VertexRect&)
{
    Terrain* terrain = Terrain::Current;
    if (!terrain || cellRect.IsEmpty() || !HasSamples() || size_t(nx) * size_t(nz) != heights.size())
        return;

    // Unpainted samples follow the ground as the modifiers before this one left it.
    Vec3 origin{0, 0, 0}, stepU{1, 0, 0}, stepV{0, 1, 0};
    Mat4TransformPoints(gridToWorld, &origin, 1);
    Mat4TransformPoints(gridToWorld, &stepU, 1);
    Mat4TransformPoints(gridToWorld, &stepV, 1);
    // A whole unit of u spans the rectangle, so dividing by nx gives the world step between
    // columns. Sample c lies at u = c / nx, which puts the last column one step short of the far
    // edge. The lookup below uses the same spacing.
    stepU = (stepU - origin) * (1.0f / float(nx));
    stepV = (stepV - origin) * (1.0f / float(nz));
    for (int r = 0; r < nz; ++r) {
        const size_t row = size_t(r) * size_t(nx);
        for (int c = 0; c < nx; ++c) {
            // Any mask above 0 keeps the stored height, so even faintly painted samples stop
            // following the ground.
            if (mask[row + c])
                continue;
            const Vec3 p = origin + stepU * float(c) + stepV * float(r);
            heights[row + c] = PainterGroundUnder(*terrain, p.x, p.z);
        }
    }

    const int w = cellRect.Width(), h = cellRect.Height();
    std::vector<float> target(size_t(w) * size_t(h)), weight(size_t(w) * size_t(h));
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const size_t k = size_t(j) * size_t(w) + size_t(i);
            const float x = float(cellRect.left + i) * Terrain::CellWidth;
            const float z = float(cellRect.top + j) * Terrain::CellDepth;
            const float ground = PainterGroundUnder(*terrain, x, z);
            const Vec3 uv = WorldToGrid({x, 0.0f, z});
            // The cell rectangle is upright while the painted one may be turned, so some vertices
            // fall outside. They get weight 0, but the real ground as target, because the blur
            // mixes neighbours and a target of 0 would drag the edge heights down.
            if (!(uv.x >= 0.0f && uv.x <= 1.0f && uv.y >= 0.0f && uv.y <= 1.0f)) {
                target[k] = ground;
                weight[k] = 0.0f;
                continue;
            }
            const float fx = uv.x * float(nx), fz = uv.y * float(nz);
            // With nx = 4 and uv.x = 0.6, fx is 2.4: column 2 counts for 60% and column 3 for 40%.
            // At uv.x = 1 the column is held at the last one, and its right neighbour is that
            // column itself, so nothing is read past the grid.
            const int c = std::clamp(int(fx), 0, nx - 1), r = std::clamp(int(fz), 0, nz - 1);
            const float sx = fx - float(c), sz = fz - float(r);
            const int c1 = c == nx - 1 ? c : c + 1, r1 = r == nz - 1 ? r : r + 1;
            const size_t i00 = size_t(r) * nx + c, i01 = size_t(r) * nx + c1, i10 = size_t(r1) * nx + c,
                         i11 = size_t(r1) * nx + c1;
            auto lerp2 = [&](float a, float b, float cc, float d) {
                return (a * (1 - sx) + b * sx) * (1 - sz) + (cc * (1 - sx) + d * sx) * sz;
            };
            const float m = lerp2(mask[i00], mask[i01], mask[i10], mask[i11]);
            // Where none of the four samples is painted the height has no weight of its own, so
            // the first sample is taken without interpolating.
            target[k] = m > 0 ? lerp2(heights[i00], heights[i01], heights[i10], heights[i11]) : heights[i00];
            // The mask becomes a share from 0 to 1: 255 gives full weight, 51 gives 0.2.
            weight[k] = m / 255.0f;
        }
    // Heights and weights get the same number of passes, and only after both grids are filled, so
    // the painted edge softens in shape and in strength together.
    BlurHeightGrid(target.data(), w, h, kTerrainSmoothPasses);
    BlurHeightGrid(weight.data(), w, h, kTerrainSmoothPasses);
    terrain->BlendHeights(cellRect, target.data(), weight.data());
}

// Maps picture brightness to a height change between -BrushHeight and +BrushHeight. With a
// BrushHeight of 100, a byte of 0 gives -100, 191 about 49.8 and 255 gives 100. Without pixels, or
// with a period that is not positive, the change is 0.
float HeightPainter::NoiseAt(int column, int row, float offX, float offZ, float period) const
{
    const Texture* picture = NoisePicture();
    size_t pitch = 0;
    const uint8_t* pixels = picture ? picture->Pixels(&pitch) : nullptr;
    if (!pixels || picture->width == 0 || picture->height == 0 || !(period > 0) || nx <= 0 || nz <= 0)
        return 0.0f;
    // Subtracting the floor keeps the result from going below 0 even for negative input, so the
    // picture repeats without a break.
    auto fraction = [](float v) { return v - std::floor(v); };
    // The position is measured in world units and not in samples, so the noise keeps its scale
    // whatever the grid size.
    const float X = fraction((float(column) * Width / float(nx) + offX) / period);
    const float Z = fraction((float(row) * Length / float(nz) + offZ) / period);
    // Rounding can bring the fraction up to 1, which would name a pixel past the edge; the clamp
    // holds it at the last one.
    const int px = std::clamp(int(X * float(picture->width)), 0, int(picture->width) - 1);
    const int pz = std::clamp(int(Z * float(picture->height)), 0, int(picture->height) - 1);
    const uint8_t b = pixels[size_t(pz) * pitch + size_t(px) * 4];
    return (float(b) / 255.0f * 2.0f - 1.0f) * BrushHeight;
}

// The rectangle is left, top, right, bottom with the last two exclusive, and is clipped to the
// grid. The overlay covers the whole grid, nx values per row, but the results hold only the
// clipped part, so a caller must clip the same way when storing them. Both results come back empty
// when there is nothing to paint.
void HeightPainter::ComputeStroke(const int rect[4], const uint32_t* overlay, int modeIndex,
                                  std::vector<float>& newHeights, std::vector<uint8_t>& newMask) const
{
    newHeights.clear();
    newMask.clear();
    const int left = std::max(rect[0], 0), top = std::max(rect[1], 0);
    const int right = std::min(rect[2], nx), bottom = std::min(rect[3], nz);
    if (!overlay || !HasSamples() || right <= left || bottom <= top)
        return;
    const int w = right - left, h = bottom - top;
    newHeights.resize(size_t(w) * size_t(h));
    newMask.resize(size_t(w) * size_t(h));

    std::vector<float> smooth;
    // Smoothing works on a copy of the stroke's rectangle, so samples outside it have no influence
    // and the stored heights stay unchanged.
    if (modeIndex == 4) {
        smooth.resize(newHeights.size());
        for (int r = 0; r < h; ++r)
            std::memcpy(&smooth[size_t(r) * w], &heights[size_t(top + r) * nx + left], size_t(w) * sizeof(float));
        BlurHeightGrid(smooth.data(), w, h, kStrokeSmoothPasses);
    }
    float offX = 0.0f, offZ = 0.0f;
    // A taper of 0 gives a period of 3840 and a taper of 99 one of 960, so a higher taper packs
    // the noise more tightly.
    const float period = (1.0f - BrushTaper / 99.0f) * 2880.0f + 960.0f;
    if (modeIndex == 5) {
        // Strokes within the same second lay the noise the same way.
        RandomSeed = uint32_t(std::max(TheRenderHost().ProgramTime(), 0.0));
        // The offsets use up random numbers in this order; swapping the two lines would lay the
        // noise differently for the same seed.
        offZ = RandomUnit() * period;
        offX = RandomUnit() * period;
    }
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) {
            const size_t at = size_t(top + r) * nx + size_t(left + c);
            const size_t out = size_t(r) * w + size_t(c);
            const float height = heights[at];
            const int weight = mask[at];
            // The top byte of the overlay value is the stroke's strength at this sample:
            // 0x80FFFFFF gives 128. The colour bytes are ignored.
            const int a = int(overlay[at] >> 24);
            // This mode replaces the mask by the overlay's strength instead of adding to it, so it
            // is the one way here to lower a mask. A sample brought to 0 takes its height from the
            // ground again in ApplyToTerrain.
            if (modeIndex == 6) {
                newMask[out] = uint8_t(a);
                newHeights[out] = height;
                continue;
            }
            // Repeated strokes add up and stop at 255. The sum is made as an int, since 200 + 100
            // in a byte would wrap round to 44.
            newMask[out] = uint8_t(std::min(weight + a, 255));
            if (a <= 0) {
                newHeights[out] = height;
                continue;
            }
            float target = height;
            // Mode 0 is relative to the present height, while modes 1 to 3 treat BrushHeight as a
            // height of its own: 2 only raises towards it and 3 only lowers.
            switch (modeIndex) {
            case 0: target = height + BrushHeight; break;
            case 1: target = BrushHeight; break;
            case 2: target = std::max(height, BrushHeight); break;
            case 3: target = std::min(height, BrushHeight); break;
            case 4: target = smooth[out]; break;
            case 5: target = height + NoiseAt(left + c, top + r, offX, offZ, period); break;
            default: break;
            }
            // The strength sets how far the height moves to its target: from 100 towards 200 at
            // strength 51 gives 120.
            newHeights[out] = height + float(a) / 255.0f * (target - height);
        }
}

void HeightPainter::Translate(const Vec3& basePosition, const Vec3& offset)
{
    // The position is counted from basePosition and not from the current Pos, so repeated calls
    // during one drag do not add up.
    Pos = basePosition + offset;
    UpdateMatrix();
}

void HeightPainter::Rotate(const Vec3& pivot, const Vec3& basePosition, float baseAngle, float delta)
{
    Pos = sculptor::TurnAbout(pivot, basePosition, delta);
    Angle = baseAngle + delta;
    UpdateMatrix();
}

// Each delta is a relative change: with the pivot at 100, a base position of 300 and a delta of
// 0.5, the centre moves to 400 and the side grows by half. The side is clamped on its own, without
// correcting the position.
void HeightPainter::Scale(const Vec3& pivot, const Vec3& basePosition, const Vec3& baseScale, const Vec3& delta)
{
    Pos.x = pivot.x + (basePosition.x - pivot.x) * (1 + delta.x);
    Pos.z = pivot.z + (basePosition.z - pivot.z) * (1 + delta.z);
    Width = std::clamp((1 + delta.x) * baseScale.x, kMinSide, kMaxSide);
    Length = std::clamp((1 + delta.z) * baseScale.z, kMinSide, kMaxSide);
    UpdateMatrix();
}

void HeightPainter::TransformShape(const Mat4& transform)
{
    // Reads the current matrix, so it has to run before UpdateMatrix writes the new one.
    Mirror = sculptor::TransformPlacement(matrix, transform, Pos, Angle);
    UpdateMatrix();
}

void HeightPainter::SetProperty(int id, const std::wstring& value, const PropUndoData* undo)
{
    float number = 0.0f;
    switch (id) {
    case 13:
        LineStyle = value;
        return;
    case 14:
    case 15:
        // A side of 0 would divide by zero in the grid mapping.
        if (!sculptor::ParseNumber(value, number))
            return;
        (id == 14 ? Width : Length) = std::clamp(number, kMinSide, kMaxSide);
        // UpdateMatrix is not needed, since the matrix holds no size; the next BuildOutline picks
        // up the new side.
        MarkChanged(1);
        return;
    case 17:
    case 19:
    case 20:
        if (!sculptor::ParseNumber(value, number))
            return;
        if (id == 17)
            BrushSize = std::clamp(number, kMinBrush, kMaxBrush);
        else if (id == 19)
            BrushAngle = std::clamp(number, 0.0f, 360.0f);
        else
            BrushTaper = std::clamp(number, 0.0f, 99.0f);
        if (!IsEditing())
            RestartHeightPainterTool();
        return;
    case 18:
        if (sculptor::ParseNumber(value, number))
            BrushHeight = std::clamp(number, -kMaxHeight, kMaxHeight);
        return;
    case 21: {
        BrushShape = value;
        // When undoing, the size saved with the old shape is put back instead of being measured
        // again, which also returns a size the user had set by hand. The length and finiteness
        // tests come first because a clamp does not stop NaN.
        if (undo && !undo->empty() && (*undo)[0].size() == sizeof(float)) {
            float size = 0.0f;
            std::memcpy(&size, (*undo)[0].data(), sizeof(float));
            if (std::isfinite(size))
                BrushSize = std::clamp(size, kMinBrush, kMaxBrush);
        } else if (IsInCustomDataFolder(value)) {
            // A shape from the custom folder sets the brush to its own size: the larger of its x
            // and z extents, so one of 300 by 120 asks for 300 before the clamp. If it cannot be
            // loaded or is empty, the size stays.
            Shape shape(0);
            unsigned classId = 0;
            const std::filesystem::path native = NativePath(ResolvePath(value));
            if (!native.empty() && shape.LoadFromFile(native.string(), classId)) {
                shape.Rebuild(5, 0.0f);
                const Box3 box = shape.poly.GetBounds();
                if (!Box3IsEmpty(box))
                    BrushSize = std::clamp(std::max(box.maxX - box.minX, box.maxZ - box.minZ), kMinBrush, kMaxBrush);
            }
        }
        if (!IsEditing())
            RestartHeightPainterTool();
        return;
    }
    default:
        return;
    }
}

void HeightPainter::GetProperty(int id, std::wstring& value, PropUndoData* undo) const
{
    switch (id) {
    case 13: value = LineStyle; return;
    case 14: value = sculptor::FormatFloat(Width); return;
    case 15: value = sculptor::FormatFloat(Length); return;
    case 17: value = sculptor::FormatFloat(BrushSize); return;
    case 18: value = sculptor::FormatFloat(BrushHeight); return;
    case 19: value = sculptor::FormatFloat(BrushAngle); return;
    case 20: value = sculptor::FormatFloat(BrushTaper); return;
    case 21:
        value = BrushShape;
        // Undoing a shape change gives the size back with it.
        if (undo) {
            // SetProperty expects exactly this form: a first entry holding the bytes of one float.
            undo->assign(1, std::vector<uint8_t>(sizeof(float)));
            std::memcpy((*undo)[0].data(), &BrushSize, sizeof(float));
        }
        return;
    default: return;
    }
}

void HeightPainter::Save(PersistStream& stream)
{
    Object::Save(stream);
    wchar_t size[48];
    std::swprintf(size, 48, L"%d,%d", nx, nz);
    stream.WriteValue(L"Size", size);
    const float pos[3] = {Pos.x, Pos.y, Pos.z};
    stream.WriteValue(L"Pos", FloatsToText(pos, 3, L','));
    stream.WriteValue(L"Width", FloatToText(Width, 0));
    stream.WriteValue(L"Length", FloatToText(Length, 0));
    stream.WriteValue(L"Angle", FloatToText(Angle, 0));
    stream.WriteValue(L"BrushSize", FloatToText(BrushSize, 0));
    stream.WriteValue(L"BrushHeight", FloatToText(BrushHeight, 0));
    stream.WriteValue(L"BrushAngle", FloatToText(BrushAngle, 0));
    stream.WriteValue(L"BrushTaper", FloatToText(BrushTaper, 0));
    stream.WriteValue(L"BrushShape", BrushShape);
    stream.WriteUnsigned(L"UpdatePriority", UpdatePriority);
    stream.WriteValue(L"LineStyle", LineStyle);
    stream.WriteInt(L"Mirror", Mirror ? 1 : 0);
    // Samples are written only if the heights fill the grid exactly; otherwise the count is 0 and
    // no binary data follows, which Load accepts as an unpainted object.
    const bool samples = HasSamples() && heights.size() == size_t(nx) * size_t(nz);
    const uint32_t count = samples ? uint32_t(heights.size()) : 0;
    stream.WriteInt(L"NumVerts", int32_t(count));
    if (!count)
        return;
    // Little-endian floats, as the files of every platform hold them.
    std::vector<uint8_t> bytes(size_t(count) * 4);
    for (size_t i = 0; i < count; ++i) {
        uint32_t bits = 0;
        std::memcpy(&bits, &heights[i], 4);
        bytes[i * 4] = uint8_t(bits), bytes[i * 4 + 1] = uint8_t(bits >> 8), bytes[i * 4 + 2] = uint8_t(bits >> 16),
                  bytes[i * 4 + 3] = uint8_t(bits >> 24);
    }
    // Heights come first and the mask second, with no marker between them, so Load must read them
    // in the same order.
    stream.WriteBinary(bytes.data(), uint32_t(bytes.size()));
    stream.WriteBinary(mask.data(), count);
}

void HeightPainter::Load(PersistStream& stream)
{
    Object::Load(stream);
    std::wstring text;
    int readX = 0, readZ = 0;
    if (stream.ReadValue(L"Size", text) && std::swscanf(text.c_str(), L"%d,%d", &readX, &readZ) != 2)
        readX = readZ = 0;
    Pos = stream.ReadValue(L"Pos", text) ? sculptor::ParsePosition(text) : Vec3{0, 0, 0};
    float number = 0.0f;
    // A side of 0 (or none) would divide by zero in the grid mapping and leave the ground NaN.
    ReadPainterFloat(stream, L"Width", number);
    Width = std::clamp(number, kMinSide, kMaxSide);
    ReadPainterFloat(stream, L"Length", number);
    Length = std::clamp(number, kMinSide, kMaxSide);
    Angle = ReadPainterFloat(stream, L"Angle", number) ? number : 0.0f;
    ReadPainterFloat(stream, L"BrushSize", number);
    BrushSize = std::clamp(number, kMinBrush, kMaxBrush);
    ReadPainterFloat(stream, L"BrushHeight", number);
    BrushHeight = std::clamp(number, -kMaxHeight, kMaxHeight);
    ReadPainterFloat(stream, L"BrushAngle", number);
    BrushAngle = number;
    ReadPainterFloat(stream, L"BrushTaper", number);
    BrushTaper = std::clamp(number, 0.0f, 99.0f);
    BrushShape = stream.ReadValue(L"BrushShape", text) ? text : std::wstring();
    stream.ReadUnsigned(L"UpdatePriority", UpdatePriority);
    if (stream.ReadValue(L"LineStyle", text))
        LineStyle = text;
    int32_t flag = 0;
    Mirror = stream.ReadInt(L"Mirror", flag) && flag > 0;
    int32_t count = 0;
    stream.ReadInt(L"NumVerts", count);
    Pos.y = 0.0f;
    // Keeps the lower 24 bits, which hold the order, and forces the top byte to 04: 0x05000012
    // becomes 0x04000012.
    UpdatePriority = (UpdatePriority & 0x00FFFFFF) | 0x04000000;
    paintMode = 0;
    heights.clear();
    mask.clear();
    // Any size other than the two known ones becomes 0, which makes the check below fail when
    // samples are stored.
    nx = IsGridSize(readX) ? readX : 0;
    nz = IsGridSize(readZ) ? readZ : 0;
    if (count != 0) {
        // Every size the file states must agree before any of it sizes the arrays.
        const bool sized = nx && nz && int64_t(count) == int64_t(nx) * nz;
        std::vector<uint8_t> heightBytes, maskBytes;
        const uint32_t gotHeights = sized ? stream.ReadBinary(heightBytes, int64_t(count) * 4) : 0;
        const uint32_t gotMask = sized && gotHeights ? stream.ReadBinary(maskBytes, count) : 0;
        // Both blocks must have arrived in full before either is used, so heights and mask have
        // the same length afterwards.
        if (gotHeights == uint32_t(count) * 4 && gotMask == uint32_t(count)) {
            heights.resize(size_t(count));
            for (size_t i = 0; i < heights.size(); ++i) {
                const uint32_t bits = uint32_t(heightBytes[i * 4]) | uint32_t(heightBytes[i * 4 + 1]) << 8 |
                                      uint32_t(heightBytes[i * 4 + 2]) << 16 | uint32_t(heightBytes[i * 4 + 3]) << 24;
                std::memcpy(&heights[i], &bits, 4);
            }
            // The mask has to be in place before the loop below, which clears entries in both
            // arrays.
            mask = std::move(maskBytes);
            // A damaged sample would turn the blend to NaN even where nothing is painted: it
            // is read as unpainted ground at 0.
            for (size_t i = 0; i < heights.size(); ++i)
                if (!std::isfinite(heights[i])) {
                    heights[i] = 0.0f;
                    mask[i] = 0;
                }
        } else {
            // Only the samples are given up: the placement, brush and line style read above are
            // kept.
            Log("Height painter: the stored samples (\"Size\" %d,%d, \"NumVerts\" %d) disagree; read without "
                "painted data",
                readX, readZ, count);
        }
    }
    // Comes last because the matrix needs the final Pos, Angle and Mirror.
    UpdateMatrix();
}

std::unique_ptr<PropDlg> HeightPainter::NewPropDlg(const std::vector<Object*>& selection) const
{
    auto panel = std::make_unique<HeightPainterPropDlg>();
    panel->InitForSelection(selection);
    return panel;
}

void HeightPainter::IntersectRay(PickQuery& query)
{
    PickQuery ground{};
    PickGroundInside(query, this, {std::begin(corners), std::end(corners)}, true, 0.0f, ground);
}

// Picking, this rectangle and drawing use the corners of the last BuildOutline, so they follow a
// move only after Rebuild or PrepareTerrainEffect has run.
Rect2 HeightPainter::GetViewRect() const { return sculptor::OutlineScreenRect(corners, 4); }

void HeightPainter::Draw() { sculptor::DrawGroundRectangle(planLine, corners, LineStyle, *this); }
