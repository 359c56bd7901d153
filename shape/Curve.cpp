#include "shape/Curve.h"

#include <algorithm>

int32_t Curve::MaxPointId() const
{
    int32_t id = 1000;
    for (const CurvePoint& p : points)
        id = std::max(id, p.id);
    return id;
}

void Curve::RenumberIds(int32_t firstId)
{
    for (CurvePoint& p : points)
        p.id = firstId++;
    nextId = firstId;
}

void Curve::NormalizePointTypes()
{
    for (CurvePoint& p : points)
        p.NormalizeType();
}

void Curve::RemoveShortSegments(float minLength, std::vector<int32_t>* removed)
{
    size_t i = 0;
    while (points.size() >= 2) {
        size_t next = i + 1;
        if (next == points.size()) {
            if (!closed)
                break;
            next = 0;
        }
        if (next == i || i >= points.size())
            break;
        if (Length(points[next].position - points[i].position) < minLength) {
            points[next].inHandle = points[i].inHandle;
            points[next].type = kPointBezierCorner;
            if (removed)
                removed->push_back(static_cast<int32_t>(i));
            points.erase(points.begin() + i);
            if (next == 0 && i == points.size())
                break;
            continue;
        }
        ++i;
        if (i >= points.size())
            break;
    }
}

bool Curve::SetOrientation(int wanted)
{
    if (!closed || points.size() < 2 || wanted == -1)
        return false;
    // The plan part of the Newell normal of the control polygon.
    double ny = 0.0;
    for (size_t i = 0; i < points.size(); ++i) {
        const Vec3& a = points[i].position;
        const Vec3& b = points[(i + 1) % points.size()].position;
        ny += (static_cast<double>(a.z) - b.z) * (static_cast<double>(a.x) + b.x);
    }
    const bool up = points.size() < 3 || ny > 0.0;
    if (up == (wanted == 1))
        return false;
    ReverseCurvePoints(points);
    return true;
}
