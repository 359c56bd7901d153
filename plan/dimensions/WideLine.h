#pragma once

#include "core/MathConst.h"
#include "core/Vec3.h"
#include "core/LineStyle.h"

#include <cstdint>
#include <memory>
#include <vector>

struct Box3;

// One vertex of a wide-line ribbon: world position, u across (0 on the minus-normal edge, 1 on
// the plus-normal edge) and v along, for the line type's pattern.
struct WideLineVertex
{
    float x, y, z, u, v;
};

// Polylines of an object drawn as a ribbon of a line style's true width with the type's pattern,
// in the plan and the 3D views. The ribbon is built once and rebuilt only when the style or the
// width to show changes; in the plan it is never thinner than one pixel.
class WideLine
{
public:
    LineStyle style;
    float effectiveWidth = 0.0f;
    std::vector<std::vector<Vec3>> polylines;
    bool closed = false;
    float elevation = kNone; // 9999999: each point keeps its own height
    float yOffset = 0.0f;
    int32_t depthTest = 1;
    // The built ribbon, one triangle strip for every polyline; null when there is none.
    std::unique_ptr<std::vector<WideLineVertex>> geometry;
    bool onTerrain = false;

    WideLine(const LineStyle& style, const std::vector<std::vector<Vec3>>& polylines, bool closed,
             float elevation, float yOffset, bool overlay, bool onTerrain);
    WideLine(const LineStyle& style, const std::vector<Vec3>& points, bool closed, float elevation,
             float yOffset, bool overlay);

    // Brings the ribbon up to date with the style and the current view, and queues it.
    void Draw(const LineStyle& style, float planSortValue);
    void Build();
    // Widens the box by every raw point.
    void ExtendBounds(Box3& box) const;

    // The pattern picture and its repeat factor of a line type.
    static const char* PatternTexture(int type);
    static float PatternRepeat(int type);
};
