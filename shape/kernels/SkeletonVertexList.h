#pragma once

#include "shape/kernels/SkeletonVertex.h"

#include <memory>
#include <vector>

// Owns every vertex a straight skeleton makes; a vertex's id is its position when added.
class SkeletonVertexList
{
public:
    SkeletonVertex* Add(const SkeletonVertex& vertex);
    void Clear()
    {
        m_vertices.clear();
        m_removed.clear();
    }
    // Takes the vertex out of the list; it stays alive for the links that still name it.
    void Remove(size_t index);

    size_t Size() const { return m_vertices.size(); }
    SkeletonVertex* operator[](size_t i) const { return m_vertices[i].get(); }

private:
    std::vector<std::unique_ptr<SkeletonVertex>> m_vertices;
    std::vector<std::unique_ptr<SkeletonVertex>> m_removed;
};
