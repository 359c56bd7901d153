/*
 * Shapes a rectangular lattice of height points into a smooth surface, draws and picks it, and
 * rasterizes it into a height grid. Init or Load sets up the lattice and Resize changes it; Build
 * must follow before drawing, picking or rasterizing, because it fills the matrix, the ground
 * under the points and the sampled curves. Rasterize uses the curves with heights relative to the
 * ground, Draw the draped ones that include it. heightMemory and selectionMemory outlive a Reset,
 * so points dropped by shrinking the lattice come back when it grows.
 */
#include "terrain/GridSurface.h"

#include "core/GeomTests.h"
#include "core/Measure.h"
#include "core/PickQuery.h"
#include "core/Polyline.h"
#include "document/GroundProbes.h"
#include "document/PersistStream.h"
#include "plan/dimensions/LineDrawing.h"
#include "render/DrawQueue.h"
#include "render/RenderContext.h"
#include "shape/ShapeViewState.h"
#include "settings/Settings.h"
#include "terrain/HeightGridOps.h"
#include "terrain/Terrain.h"
#include "terrain/VertexRect.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

namespace {

// The memories are laid out for the widest lattice, so point (u, v) keeps its slot whatever NumU
// is.
constexpr int kMemoryStride = GridSurface::kMaxCount;

float ClampHeight(float h)
{
    return std::isfinite(h) ? std::clamp(h, -GridSurface::kMaxHeight, GridSurface::kMaxHeight) : 0.0f;
}

// Every sample of a span lies on a Hermite curve with zero end tangents, so a span stays
// between its two points and the surface never overshoots a raised point.
void ZeroTangentCurve(const std::vector<Vec3>& control, int samples, int groundMode, std::vector<Vec3>& out)
{
    const std::vector<int> flags(control.size(), 0);
    SplinePoints(control, flags.data(), out, false, nullptr, groundMode, samples, true, &GroundHeightForSplineMode);
}

}  // namespace

// Starts afresh: unlike Reset, it also wipes the memories, so a later Resize cannot bring back
// heights of the former surface.
void GridSurface::Init(int numU, int numV)
{
    Reset(numU, numV);
    std::fill(std::begin(heightMemory), std::end(heightMemory), 0.0f);
    std::fill(std::begin(selectionMemory), std::end(selectionMemory), uint8_t{0});
}

// Zeroes heights, selection and ground and empties the curves until the next Build. A caller that
// needs the old heights has to store them first.
void GridSurface::Reset(int numU, int numV)
{
    NumU = std::clamp(numU, kMinCount, kMaxCount);
    NumV = std::clamp(numV, kMinCount, kMaxCount);
    NumPoints = NumU * NumV;
    heights.assign(NumPoints, 0.0f);
    selected.assign(NumPoints, 0);
    ground.assign(NumPoints, 0.0f);
    Layout();
    rows.assign(NumV, {});
    drapedRows.assign(NumV, {});
    rowOffsets.assign(NumV, {});
    columns.assign(NumU, {});
    drapedColumns.assign(NumU, {});
    columnOffsets.assign(NumU, {});
}

void GridSurface::Layout()
{
    points.resize(NumPoints);
    // Unit spacing centred on zero: with NumU 4 the x values are -1.5, -0.5, 0.5 and 1.5. Build
    // then stretches the NumU - 1 steps to the full width.
    for (int v = 0; v < NumV; ++v)
        for (int u = 0; u < NumU; ++u)
            points[v * NumU + u] = {u - (NumU - 1) * 0.5f, 0.0f, v - (NumV - 1) * 0.5f};
}

// Writes just the slots of the current lattice. The slots of a column removed earlier are not
// touched, so adding it again brings its heights back.
void GridSurface::StoreHeights()
{
    for (int v = 0; v < NumV; ++v)
        for (int u = 0; u < NumU; ++u) {
            heightMemory[v * kMemoryStride + u] = heights[v * NumU + u];
            selectionMemory[v * kMemoryStride + u] = selected[v * NumU + u];
        }
}

// A non-empty state replaces lattice, heights and selection and makes numU and numV irrelevant;
// otherwise the counts change and remembered values fill the new lattice. A rejected record leaves
// the surface as it was.
void GridSurface::Resize(int numU, int numV, const std::vector<std::vector<uint8_t>>* state)
{
    if (state && !state->empty()) {
        // A record too short for the counts it names would be read past its end; one that
        // does not fit any lattice cannot be ours.
        const std::vector<uint8_t>& s = state->front();
        int32_t counts[2];
        if (s.size() < 8)
            return;
        // The record is laid out as SaveState writes it: two 32-bit counts, n floats, then n
        // selection bytes. With n = 16 the heights start at byte 8 and the flags at byte 72.
        std::memcpy(counts, s.data(), 8);
        if (counts[0] < kMinCount || counts[0] > kMaxCount || counts[1] < kMinCount || counts[1] > kMaxCount)
            return;
        const int n = counts[0] * counts[1];
        if (s.size() < GridSurfaceStateSize(n))
            return;
        Reset(counts[0], counts[1]);
        for (int i = 0; i < n; ++i) {
            float h;
            std::memcpy(&h, s.data() + 8 + 4 * static_cast<size_t>(i), 4);
            heights[i] = ClampHeight(h);
            selected[i] = s[8 + 4 * static_cast<size_t>(n) + i] ? 1 : 0;
        }
        StoreHeights();
        return;
    }
    // Must come before Reset, which zeroes the current heights and selection.
    StoreHeights();
    Reset(numU, numV);
    for (int v = 0; v < NumV; ++v)
        for (int u = 0; u < NumU; ++u) {
            heights[v * NumU + u] = heightMemory[v * kMemoryStride + u];
            selected[v * NumU + u] = selectionMemory[v * kMemoryStride + u];
        }
}

void GridSurface::SaveState(std::vector<std::vector<uint8_t>>& list) const
{
    if (list.empty())
        list.resize(1);
    // Only the first entry is written; further ones are left alone. The layout has to stay in step
    // with the reading half of Resize.
    std::vector<uint8_t>& s = list.front();
    s.resize(GridSurfaceStateSize(NumPoints));
    const int32_t counts[2] = {NumU, NumV};
    std::memcpy(s.data(), counts, 8);
    std::memcpy(s.data() + 8, heights.data(), 4 * static_cast<size_t>(NumPoints));
    std::memcpy(s.data() + 8 + 4 * static_cast<size_t>(NumPoints), selected.data(), NumPoints);
}

// Compares with the first point considered, not with neighbours, so a slow drift across the
// surface still counts as mixed. Border points are ignored, and with no point left the answer is
// kNoCommonHeight.
float GridSurface::GetCommonHeight(bool editPointsOnly) const
{
    bool any = false;
    float common = 0.0f;
    for (int i = 0; i < NumPoints; ++i) {
        if (IsBorder(i) || (editPointsOnly && !selected[i]))
            continue;
        if (!any) {
            any = true;
            common = heights[i];
        } else if (std::fabs(heights[i] - common) >= 1e-5f) {
            return kMixedHeights;
        }
    }
    return any ? common : kNoCommonHeight;
}

void GridSurface::SwapRows()
{
    // Half the rows suffice, as a swap moves two: with 5 rows, 0 trades with 4, 1 with 3, and row
    // 2 stays.
    for (int v = 0; v < NumV / 2; ++v)
        std::swap_ranges(heights.begin() + v * NumU, heights.begin() + (v + 1) * NumU,
                         heights.begin() + (NumV - 1 - v) * NumU);
}

void GridSurface::BuildCurve(const std::vector<Vec3>& relative, int samples, bool keepGround,
                             std::vector<Vec3>& curve, std::vector<Vec3>& draped,
                             std::vector<float>& offsets) const
{
    ZeroTangentCurve(relative, samples, SplineKeepHeight, curve);
    // Once the terrain contains this surface, probing it again would count the surface twice, so
    // the stored ground offsets are added instead. If the sample count has changed they no longer
    // match, and the terrain is probed after all.
    if (keepGround && offsets.size() == curve.size()) {
        draped = curve;
        for (size_t k = 0; k < draped.size(); ++k)
            draped[k].y += offsets[k];
        return;
    }
    ZeroTangentCurve(relative, samples, SplineOnTerrain, draped);
    offsets.resize(curve.size());
    for (size_t k = 0; k < curve.size(); ++k)
        offsets[k] = draped[k].y - curve[k].y;
}

void GridSurface::Build(const Mat4& placement, float width, float length, bool keepGround)
{
    matrix = kIdentityMatrix;
    // The scale comes before the placement, so it acts along the surface's own axes. A width of
    // 300 with NumU 4 makes one lattice step 100.
    Mat4Scale(matrix, width / (NumU - 1), 1.0f, length / (NumV - 1));
    Mat4Multiply(matrix, placement);

    const float spacing = 0.5f * std::min(Terrain::CellWidth, Terrain::CellDepth);
    auto samplesPerSpan = [&](float extent, int count) {
        // Aims at roughly two samples per terrain cell: width 480, cells of 12 and 5 points give
        // 480 / 6 / 5 = 16. The floor of 2 matters to Rasterize, which divides by the count less
        // one; the ceiling of 32 bounds the work on large surfaces.
        const float s = spacing > 0 ? extent / spacing / count : 2.0f;
        return std::isfinite(s) ? static_cast<int>(std::clamp(s, 2.0f, 32.0f)) : 2;
    };
    const int cu = samplesPerSpan(width, NumU);
    const int cv = samplesPerSpan(length, NumV);

    // Plan positions and relative heights of every point, with the ground under it.
    std::vector<Vec3> relative(NumPoints);
    for (int i = 0; i < NumPoints; ++i) {
        Vec3 plan = points[i];
        // points[i].y may still hold the height from the previous Build, which must not enter the
        // plan position.
        plan.y = 0.0f;
        Mat4TransformPoints(matrix, &plan, 1);
        const float h = CurveHeight(i);
        relative[i] = {plan.x, h, plan.z};
        // The terrain already carries this surface, so the ground without it is the hit less
        // the point's own height.
        const float y = keepGround ? h + ground[i] : GroundHeightForSplineMode({plan.x, 0.0f, plan.z}, SplineOnTerrain);
        // With keepGround this gives back the stored ground, apart from rounding; otherwise it
        // records the ground for a later call that keeps it.
        ground[i] = y - h;
        points[i].y = y;
    }

    std::vector<Vec3> line;
    for (int v = 0; v < NumV; ++v) {
        line.assign(relative.begin() + v * NumU, relative.begin() + (v + 1) * NumU);
        BuildCurve(line, cu, keepGround, rows[v], drapedRows[v], rowOffsets[v]);
    }
    line.resize(NumV);
    for (int u = 0; u < NumU; ++u) {
        // Heights lie row by row, so a column has to be gathered in steps of NumU.
        for (int v = 0; v < NumV; ++v)
            line[v] = relative[v * NumU + u];
        BuildCurve(line, cv, keepGround, columns[u], drapedColumns[u], columnOffsets[u]);
    }
}

void GridSurface::Rasterize(float* grid, int width, int height, const VertexRect& rect, bool smooth) const
{
    if (!grid || width <= 0 || height <= 0 || rows.empty() || columns.empty())
        return;
    // Samples per span are recovered from the curves Build left. Fewer than 2 would make the blend
    // factors divide by zero, and a shorter curve among the rest would be read past its end.
    const int C = static_cast<int>(rows[0].size()) / (NumU - 1);
    const int E = static_cast<int>(columns[0].size()) / (NumV - 1);
    if (C < 2 || E < 2)
        return;
    for (const auto& r : rows)
        if (static_cast<int>(r.size()) < (NumU - 1) * C)
            return;
    for (const auto& c : columns)
        if (static_cast<int>(c.size()) < (NumV - 1) * E)
            return;
    const int b = (NumU - 1) * C, e = (NumV - 1) * E;
    const float toX = 1.0f / Terrain::CellWidth, toZ = 1.0f / Terrain::CellDepth;

    std::vector<Vec3> vertices(static_cast<size_t>(b) * e);
    for (int k = 0; k < NumV - 1; ++k)
        for (int i = 0; i < NumU - 1; ++i) {
            // A patch is bounded by two row curves, B and T, and two column curves, L and R. Its
            // corners average the row and column samples that meet there, since these need not
            // agree exactly.
            const Vec3* B = rows[k].data() + i * C;
            const Vec3* T = rows[k + 1].data() + i * C;
            const Vec3* L = columns[i].data() + k * E;
            const Vec3* R = columns[i + 1].data() + k * E;
            const Vec3 p00 = (B[0] + L[0]) * 0.5f, p10 = (B[C - 1] + R[0]) * 0.5f;
            const Vec3 p01 = (L[E - 1] + T[0]) * 0.5f, p11 = (T[C - 1] + R[E - 1]) * 0.5f;
            for (int m = 0; m < E; ++m) {
                const float bv = static_cast<float>(m) / (E - 1);
                for (int j = 0; j < C; ++j) {
                    const float a = static_cast<float>(j) / (C - 1);
                    // This is a Coons patch: the blend of B and T plus the blend of L and R counts
                    // the corners twice, so their bilinear blend is taken off. On a flat patch at
                    // height 10 that is 10 + 10 - 10 = 10.
                    const Vec3 p = B[j] * (1 - bv) + T[j] * bv + L[m] * (1 - a) + R[m] * a -
                                   (p00 * ((1 - a) * (1 - bv)) + p10 * (a * (1 - bv)) + p01 * ((1 - a) * bv) +
                                    p11 * (a * bv));
                    vertices[static_cast<size_t>(k * E + m) * b + i * C + j] = {
                        p.x * toX - rect.left, p.y, p.z * toZ - rect.top};
                }
            }
        }
    std::vector<int> indices;
    indices.reserve(static_cast<size_t>(b - 1) * (e - 1) * 6);
    // Runs across the whole vertex grid, not patch by patch, so the strips between neighbouring
    // patches are covered too. Both triangles of a cell wind the same way; 4 by 4 vertices give 9
    // cells and 54 indices.
    for (int r = 0; r + 1 < e; ++r)
        for (int c = 0; c + 1 < b; ++c) {
            const int v0 = r * b + c;
            indices.insert(indices.end(), {v0, v0 + b, v0 + 1, v0 + 1, v0 + b, v0 + b + 1});
        }
    RasterizeTriangleMesh(grid, width, height, vertices, indices);
    BlurHeightGrid(grid, width, height, smooth ? 8 : 1);
}

void GridSurface::Save(PersistStream& stream) const
{
    stream.WriteInt(L"NumU", NumU);
    stream.WriteInt(L"NumV", NumV);
    stream.WriteInt(L"NumPoints", NumPoints);
    wchar_t key[16], text[64];
    for (int i = 0; i < NumPoints; ++i) {
        std::swprintf(key, 16, L"P%d", i);
        std::swprintf(text, 64, L"%.6f", static_cast<double>(heights[i]));
        stream.WriteValue(key, text);
    }
}

void GridSurface::Load(PersistStream& stream)
{
    int32_t numU = kMinCount, numV = kMinCount, stored = 0;
    stream.ReadInt(L"NumU", numU);
    stream.ReadInt(L"NumV", numV);
    const bool hasPoints = stream.ReadInt(L"NumPoints", stored);
    // Init clamps the counts and clears the heights, so points without a stored value stay at 0.
    Init(numU, numV);
    if (hasPoints) {
        // The lattice sets the limit: a stored 20 on 16 points reads P0 to P15, and a negative
        // number reads none.
        const int count = std::clamp(stored, 0, NumPoints);
        wchar_t key[16];
        std::wstring text;
        for (int i = 0; i < count; ++i) {
            std::swprintf(key, 16, L"P%d", i);
            float h = 0.0f;
            if (stream.ReadValue(key, text))
                h = std::wcstof(text.c_str(), nullptr);
            heights[i] = ClampHeight(h);
        }
    }
    StoreHeights();
}

Vec3 GridSurface::WorldPoint(int index) const
{
    // Relies on the last Build for the matrix and for y, which Layout sets to 0.
    Vec3 p = points[static_cast<size_t>(index)];
    Mat4TransformPoints(matrix, &p, 1);
    return p;
}

// Finds the point nearest the pick segment in world space, then accepts or drops that one
// candidate by its distance on screen. Border points cannot be picked, and on equal distance the
// lower index wins.
void GridSurface::PickPoint(PickQuery& query, Object* owner) const
{
    const Vec3 S = query.Start, E = query.End;
    const Vec3 ray = E - S;
    const float raySq = Dot(ray, ray);
    int best = -1;
    float bestSq = 0.0f;
    Vec3 bestPoint{0, 0, 0}, bestOnRay{0, 0, 0};
    for (int i = 0; i < NumPoints; ++i) {
        if (IsBorder(i))
            continue;
        const Vec3 P = WorldPoint(i);
        // Kept within the segment, so a point behind the start is measured to the start; a ray of
        // zero length does the same.
        const float t = raySq > 0.0f ? std::clamp(Dot(P - S, ray) / raySq, 0.0f, 1.0f) : 0.0f;
        const Vec3 C = S + ray * t;
        const Vec3 d = P - C;
        const float distanceSq = Dot(d, d);
        if (best < 0 || distanceSq < bestSq) {
            best = i;
            bestSq = distanceSq;
            bestPoint = P;
            bestOnRay = C;
        }
    }
    const RenderContext* view = ShapeViewState::Current().view;
    if (best < 0 || !view)
        return;
    Vec2 a, b;
    ProjectPoint(bestPoint, a, view->Viewport, view->ViewProjection);
    ProjectPoint(bestOnRay, b, view->Viewport, view->ViewProjection);
    const float dx = std::round(a.x) - std::round(b.x), dy = std::round(a.y) - std::round(b.y);
    const float tolerance = 17.5f * ShapeViewState::DisplayScale();
    // At display scale 1 the limit is 17.5 squared, 306.25: offsets of 10 and 14 give 296 and hit,
    // while 11 and 14 give 317 and miss.
    if (!(dx * dx + dy * dy < tolerance * tolerance))
        return;
    // The recorded position lies on the ray, not on the point, so the distance is measured along
    // the ray; best names the point that was hit.
    PickQuery::RecordHit(query, owner, bestOnRay, {0.0f, 1.0f, 0.0f}, Length(bestOnRay - S), best, 0);
}

void GridSurface::Draw(bool drawPoints, bool drawLabels, uint32_t colour) const
{
    // Keeps the colour's lower 24 bits and replaces the top byte, so 0xFF336699 becomes
    // 0x80336699.
    const uint32_t lineColour = (colour & 0x00FFFFFFu) | 0x80000000u;
    for (const auto* lines : {&drapedRows, &drapedColumns})
        for (const std::vector<Vec3>& line : *lines)
            DrawLineStrip(line.data(), static_cast<int>(line.size()), false, lineColour);
    if (!drawPoints)
        return;
    const ShapeViewState& state = ShapeViewState::Current();
    const RenderContext* view = state.view;
    if (!view)
        return;
    const SettingsValues& settings = DesignSettings();
    const bool labels = drawLabels && settings.AutoDim;
    const float textHeight = float(settings.AutoDimFontHeight) * ShapeViewState::DisplayScale();
    const uint32_t textColour = state.viewKind == 0 ? settings.PlanAutoDimColor : settings.AutoDimColor;
    for (int i = 0; i < NumPoints; ++i) {
        if (IsBorder(i))
            continue;
        const Vec3 world = WorldPoint(i);
        Vec2 screen;
        if (ProjectPoint(world, screen, view->Viewport, view->ViewProjection) &
            (OutLeft | OutRight | OutTop | OutBottom | OutBehind))
            continue;
        const bool isSelected = static_cast<size_t>(i) < selected.size() && selected[static_cast<size_t>(i)];
        DrawQueue::Item marker;
        marker.kind = DrawQueue::Kind::WorldSprite;
        marker.points = {world};
        marker.size = 7.0f * ShapeViewState::DisplayScale();
        marker.texture = isSelected ? "data\\ui\\SelCtrlPoint.dds" : "data\\ui\\ctrlpoint.dds";
        DrawQueue::Add(std::move(marker));
        // A height label needs the AutoDim setting, the caller's consent and a selected point; the
        // marker above is drawn regardless.
        if (!labels || !isSelected)
            continue;
        // Centred 1.5 text heights above the point; a white label gets a dark shadow first.
        const std::wstring text = FormatValue(kValueLength, heights[static_cast<size_t>(i)], 0);
        // Pass 0 draws the shadow and is skipped unless the text is white. Pass 1 draws the text
        // shifted by one up and to the left of it.
        for (int pass = textColour == 0xFFFFFFFFu ? 0 : 1; pass < 2; ++pass) {
            DrawQueue::Item label;
            label.kind = DrawQueue::Kind::Text;
            label.points = {world, {0, 0, 0}};
            label.size = textHeight;
            label.colour = pass == 0 ? 0xFF202020u : textColour;
            label.text = text;
            label.uv = {pass == 0 ? 0.0f : -1.0f, -1.5f * textHeight - (pass == 0 ? 0.0f : 1.0f)};
            DrawQueue::Add(std::move(label));
        }
    }
}
