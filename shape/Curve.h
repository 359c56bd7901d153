#pragma once

#include "shape/CurvePoint.h"
#include <vector>

// An open or closed run of control points. Only what the geometry core needs so far: the full
// curve (sampling, persistence, editing) grows here.
struct Curve
{
    std::vector<CurvePoint> points;
    bool closed = false;
    int32_t nextId = 1000;

    // Largest point id, at least 1000.
    int32_t MaxPointId() const;
    void RenumberIds(int32_t firstId);
    void NormalizePointTypes();
    // Removes each point closer than minLength to its successor; the successor takes the removed
    // point's in-handle and becomes a Bezier Corner.
    void RemoveShortSegments(float minLength, std::vector<int32_t>* removed = nullptr);
    // Reverses a closed curve whose plan turning differs from the wanted one (1 up, 0 down);
    // true when it reversed.
    bool SetOrientation(int wanted);
};
