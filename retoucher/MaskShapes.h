#pragma once

// Shapes painted into a selection mask: the filled ellipse of a box and the filled polygon with
// the nonzero-winding rule. A pixel belongs to a shape when its centre lies inside.
#include "platform/draw/DrawTypes.h"

#include <cstdint>
#include <vector>

namespace retoucher {

class Image;

// The ellipse inscribed in the box, right column and bottom row excluded.
void FillEllipse(Image& mask, const Rect& box, uint32_t value);
// The polygon through the points (closed back to the first), nonzero winding.
void FillPolygon(Image& mask, const std::vector<Point>& points, uint32_t value);

} // namespace retoucher
