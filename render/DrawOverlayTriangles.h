#pragma once

// Translucent triangles over the rendered view: highlights of picked or selected faces.
#include "core/Vec3.h"

#include <cstdint>
#include <vector>

// The world points, three to a triangle, copied into the device's transient buffers and drawn by
// the coloured-polygon overlay shader in the packed colour (red in the lowest byte, alpha in the
// highest). Nothing for fewer than three points.
void DrawOverlayTriangles(const std::vector<Vec3>& points, uint32_t colour);
