#pragma once

#include "core/Vec2.h"

#include <cstdint>
#include <vector>

class PolygonEdgeTable;
class PointTree2;

// Signed distance from every terrain cell point of a rectangle to a closed plan outline:
// negative inside, positive outside. Graders and raised regions taper the ground with it.
class OutlineDistanceGrid
{
public:
    // Terrain cells: first column, first row, last column + 1, last row + 1.
    struct CellRect
    {
        int left, top, right, bottom;
    };
    // One unit of parallel work; columns and rows relative to the rectangle.
    struct Block
    {
        int left, top, right, bottom;
        float maxInside = 0.0f, maxOutside = 0.0f;
    };

    OutlineDistanceGrid(bool computeInside, bool computeOutside)
        : computeInside(computeInside), computeOutside(computeOutside)
    {
    }

    // samples are points spread along the outline; mask, when given, holds one byte per cell of
    // the rectangle (non-zero = inside) and replaces the point-in-polygon test.
    void Build(const CellRect& rect, const std::vector<Vec2>& outline, const std::vector<Vec2>& samples,
               const uint8_t* mask = nullptr);
    void FillBlock(const PointTree2& sampleTree, const PolygonEdgeTable* edgeTable, const uint8_t* mask,
                   Block& block);
    void Release();

    // The blocks a rectangle of that many cells is cut into, row band by row band.
    static std::vector<Block> MakeBlocks(int width, int height);

    float ValueAt(int column, int row) const { return values[row * width + column]; }

    CellRect rect{0, 0, 0, 0};
    int width = 0, height = 0;
    std::vector<float> values;
    float maxInside = 0.0f, maxOutside = 0.0f;
    bool computeInside, computeOutside;
    float margin = 0.0f;  // twice the average spacing of the samples
};

// The same grid as the regions that raise or lower the ground name it.
using DistanceGrid = OutlineDistanceGrid;
