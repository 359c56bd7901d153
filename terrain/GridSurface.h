#pragma once

#include "core/Mat4.h"
#include "core/Vec3.h"

#include <cstdint>
#include <vector>

class Object;
class PersistStream;
struct PickQuery;
struct VertexRect;

// Undo copy of one height grid point: its index and height.
struct GridSurfaceSubObjectInfo
{
    int index = 0;
    float height = 0.0f;
};

// The surface of a height grid: NumU x NumV control points over the grid's rectangle, heights
// relative to the ground. The outer ring always counts as 0 so the surface meets the ground
// without a step; rows and columns are smooth curves, filled between by Coons patches.
class GridSurface
{
public:
    static constexpr int kMinCount = 5;
    static constexpr int kMaxCount = 17;
    static constexpr float kMaxHeight = 3600.0f;
    // GetCommonHeight: no point counts / the counted points differ.
    static constexpr float kNoCommonHeight = -9999999.0f;
    static constexpr float kMixedHeights = 9999999.0f;

    Mat4 matrix = kIdentityMatrix;
    std::vector<uint8_t> selected;
    std::vector<Vec3> points;
    std::vector<float> heights;
    float heightMemory[kMaxCount * kMaxCount] = {};
    uint8_t selectionMemory[kMaxCount * kMaxCount] = {};
    std::vector<std::vector<Vec3>> rows, columns;
    std::vector<std::vector<Vec3>> drapedRows, drapedColumns;
    std::vector<std::vector<float>> rowOffsets, columnOffsets;
    std::vector<float> ground;
    int NumU = kMinCount;
    int NumV = kMinCount;
    int NumPoints = kMinCount * kMinCount;

    GridSurface() { Init(kMinCount, kMinCount); }

    void Init(int numU, int numV);
    void Reset(int numU, int numV);
    void StoreHeights();
    // Without a state (null or empty list) the new lattice takes its heights from the memory;
    // with one, counts, heights and flags come from the state record.
    void Resize(int numU, int numV, const std::vector<std::vector<uint8_t>>* state);
    void SaveState(std::vector<std::vector<uint8_t>>& list) const;
    // Samples about half a terrain cell apart; the ground comes from the design's ground probe.
    void Build(const Mat4& placement, float width, float length, bool keepGround);
    void Rasterize(float* grid, int width, int height, const VertexRect& rect, bool smooth) const;
    // editPointsOnly: the design is in edit-points mode, only selected points count.
    float GetCommonHeight(bool editPointsOnly) const;
    void Save(PersistStream& stream) const;
    void Load(PersistStream& stream);

    bool IsBorder(int index) const
    {
        return index < NumU || index >= NumPoints - NumU || index % NumU == 0 || index % NumU == NumU - 1;
    }
    // The height the curves use: 0 on the border ring.
    float CurveHeight(int index) const { return IsBorder(index) ? 0.0f : heights[index]; }
    // Row v with row NumV - 1 - v; the flags stay.
    void SwapRows();
    // Plan drawing: the draped rows and columns half transparent, then with drawPoints the inner
    // points as markers, and with drawLabels (and the automatic dimensions on) the heights of the
    // selected ones.
    void Draw(bool drawPoints, bool drawLabels, uint32_t colour) const;
    // The point on the ground plus its height, as drawn.
    Vec3 WorldPoint(int index) const;
    // The inner point nearest the query's ray in space, taken when it also lies within 17.5 px
    // (at the display scale) of the ray on screen; item = its index.
    void PickPoint(PickQuery& query, Object* owner) const;

private:
    void Layout();
    void BuildCurve(const std::vector<Vec3>& relative, int samples, bool keepGround,
                    std::vector<Vec3>& curve, std::vector<Vec3>& draped, std::vector<float>& offsets) const;
};

// A GridSurfaceState: int NumU, int NumV, NumPoints heights, NumPoints flags.
inline constexpr size_t GridSurfaceStateSize(int numPoints) { return 8 + 5 * static_cast<size_t>(numPoints); }
