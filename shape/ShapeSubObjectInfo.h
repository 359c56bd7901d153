#pragma once

#include "shape/CurvePoint.h"
#include "shape/SubObjectInfo.h"

#include <cstdint>

// A copy of one control point with the id that names it; the caller owns it.
class ShapeSubObjectInfo : public SubObjectInfo
{
public:
    int32_t id = -1;
    CurvePoint point;
};
