#pragma once

#include "core/Vec3.h"

#include <map>
#include <memory>

// A growing set of unique points, each with the caller's value, searched in plan (x and z).
// Exact duplicates are refused through an ordered map before they reach the tree.
class PointMap
{
public:
    PointMap();
    ~PointMap();
    PointMap(const PointMap&) = delete;
    PointMap& operator=(const PointMap&) = delete;

    // Stores a point that is not yet present; an equal point (x, y and z) is left as it was.
    void Add(const Vec3& point, int value);

    struct Result
    {
        bool found = false;
        int value = 0;
        Vec3 point{};
    };
    // The stored point nearest in plan; ties go to the one met first in the search.
    Result FindNearest(const Vec3& query) const;

    int Count() const { return static_cast<int>(m_serials.size()); }
    // The serial a stored point got when it was first added, or -1.
    int SerialOf(const Vec3& point) const;

private:
    struct Node;
    struct Less
    {
        bool operator()(const Vec3& a, const Vec3& b) const
        {
            if (a.x != b.x)
                return a.x < b.x;
            if (a.y != b.y)
                return a.y < b.y;
            return a.z < b.z;
        }
    };

    std::unique_ptr<Node> m_root;
    std::map<Vec3, int, Less> m_serials;
    int m_nextSerial = 0;
};
