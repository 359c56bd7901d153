/*
 * Keeps each vertex in its own allocation, so pointers in the links survive both growth and
 * removal; removal does not renumber ids.
 */
#include "shape/kernels/SkeletonVertexList.h"

SkeletonVertex* SkeletonVertexList::Add(const SkeletonVertex& vertex)
{
    m_vertices.push_back(std::make_unique<SkeletonVertex>(vertex));
    m_vertices.back()->id = int(m_vertices.size()) - 1;
    return m_vertices.back().get();
}

void SkeletonVertexList::Remove(size_t index)
{
    m_removed.push_back(std::move(m_vertices[index]));
    m_vertices.erase(m_vertices.begin() + std::ptrdiff_t(index));
}
