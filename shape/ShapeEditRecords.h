#pragma once

#include "shape/CurvePoint.h"

#include <cstdint>
#include <vector>

// What undoes one point insertion: the new point's id and the span's end points as they were.
// An id of -1 means nothing was inserted (the record is empty).
struct PointInsertRecord
{
    int32_t id = -1;
    CurvePoint start;
    CurvePoint end;
    // Objects edited as a whole mesh keep their state before the insertion here instead.
    std::vector<uint8_t> snapshot;
    // What an object keeps of its own beside the points (by slot number).
    std::vector<std::vector<uint8_t>> extraData;
};

// What puts one deleted point back. Kind 1: the point was removed and points holds it. Kind 2:
// its whole curve was removed and points holds every point of the curve, so that the curve
// comes back as it was. Kind 0: nothing was deleted.
struct PointDeleteRecord
{
    int32_t id = -1;
    int kind = 0;
    bool closed = false;
    int32_t nextId = 0;
    std::vector<CurvePoint> points;
    // Objects edited as a whole mesh keep their state before the deletion here instead.
    std::vector<uint8_t> snapshot;
    // What an object keeps of its own beside the points (by slot number).
    std::vector<std::vector<uint8_t>> extraData;
};

// One point's type as the type property records it, so that undo restores every point
// exactly: the shape's slot and a copy of the point.
struct PointTypeRecord
{
    int32_t slot = 0;
    CurvePoint point;
};
