#pragma once

// Triangles indexed by plan cell, for the vertical queries a measurement runs by the thousand:
// the highest surface under a point. Built once from meshes that stay unchanged meanwhile.
#include "core/MeshVertex.h"
#include "core/Vec3.h"

#include <cstdint>
#include <vector>

class TriangleTree
{
public:
    struct Triangle
    {
        Vec3 a, b, c;
    };

    // Appends the triangles (three indices each; indices past the vertices are skipped).
    void Add(const std::vector<MeshVertex>& vertices, const std::vector<uint32_t>& indices);
    // Indexes what was added; cells of about the mean triangle size, at most 512 a side.
    void Build();
    // The highest triangle over (x, z) whose height lies within low..high; false when none.
    bool HighestAt(float x, float z, float low, float high, float& height) const;
    size_t TriangleCount() const { return m_triangles.size(); }
    // The triangles whose cells meet the plan rectangle, each once, in the order they were added.
    void Near(float minX, float minZ, float maxX, float maxZ, std::vector<uint32_t>& out) const;
    const Triangle& At(uint32_t i) const { return m_triangles[i]; }

private:
    int CellOf(float v, float origin, int count) const;

    std::vector<Triangle> m_triangles;
    std::vector<uint32_t> m_cellStart;
    std::vector<uint32_t> m_cellItems;
    float m_minX = 0, m_minZ = 0, m_cell = 1;
    int m_cols = 0, m_rows = 0;
};
