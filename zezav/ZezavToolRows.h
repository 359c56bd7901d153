#pragma once

// The default rows the photo creation tools read: a missing row gives an empty text, 0 and
// false, a number that is not finite 0.
#include "objects/properties/PropList.h"
#include "shape/Shape.h"

#include <cmath>
#include <cwchar>
#include <string>
#include <vector>

namespace ZezavToolRows {

inline std::wstring Text(const PropList* table, int id)
{
    return table && table->Find(id) ? table->ValueOf(id) : std::wstring();
}

inline float Number(const PropList* table, int id)
{
    const double v = std::wcstod(Text(table, id).c_str(), nullptr);
    return std::isfinite(v) ? float(v) : 0.0f;
}

inline int Integer(const PropList* table, int id)
{
    return int(std::wcstol(Text(table, id).c_str(), nullptr, 10));
}

inline bool Flag(const PropList* table, int id)
{
    return Integer(table, id) > 0;
}

// The rubber band of an outline tool: the clicked points as an open plan curve.
inline void BuildOutline(Shape& shape, const std::vector<Vec3>& points,
                         const std::vector<int>& types)
{
    shape.SetFromPoints(kIdentityMatrix, points, types, false);
    shape.Rebuild(0, 0.0f);
}

// The clicked points on the photo plane, whatever height snapping gave them.
inline std::vector<Vec3> OnPhotoPlane(std::vector<Vec3> points)
{
    for (Vec3& p : points)
        p.y = 0.0f;
    return points;
}

} // namespace ZezavToolRows
