#pragma once

#include "core/Mat4.h"
#include "core/Vec3.h"
#include <cstdint>
#include <vector>

struct Curve;

// The editable outline of an object: curves of control points in the object's local frame and
// the transform into the world. So far only the construction, selection and corner rounding that
// the geometry core uses.
class Shape
{
public:
    explicit Shape(int slot = 0);
    ~Shape();
    Shape(const Shape&) = delete;
    Shape& operator=(const Shape&) = delete;

    // Replaces the curves by one curve of the points, both handles on each point, ids from 500,
    // oriented counter-clockwise; the selection is kept.
    void SetFromPoints(const Mat4& transform, const std::vector<Vec3>& positions,
                       const std::vector<int32_t>& types, bool closed);
    // Adds the sub-object id to the sorted selection, or removes it.
    void ToggleSelected(int32_t id, bool selected);
    // Replaces every selected corner by a fillet arc of the radius (a straight cut with bevel).
    void RoundCorners(float radius, bool addToRadius, bool bevel);

    std::vector<Curve*> curves;
    bool ownsCurves = true;
    Mat4 transform;
    std::vector<int32_t> selection;
    int slot;

private:
    void DeleteCurves();
};
