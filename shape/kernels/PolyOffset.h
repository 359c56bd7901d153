#pragma once

#include "core/Vec3.h"
#include "core/Vec3d.h"

#include <cstdint>
#include <vector>

// Offsets a plan polyline the way a wavefront moves: every vertex runs along its bisector at the
// speed that keeps its edges parallel at the distance, and an edge that shrinks to nothing
// disappears when it collapses, so inner offsets of concave outlines stay free of loops. One
// result point per input point, so callers can carry point data across. Lives on the caller's
// stack, one per offset.
class PolyOffset
{
public:
    explicit PolyOffset(double speedLimit);
    ~PolyOffset();
    PolyOffset(const PolyOffset&) = delete;
    PolyOffset& operator=(const PolyOffset&) = delete;

    // A positive distance offsets to the side of normal (-dz, dx): the +z side of an edge
    // running along +x. A negative one offsets to the other side.
    void Compute(const std::vector<Vec3>& points, float distance, bool closed);
    // One point per input point, in input order, with the input's heights.
    void GetResult(std::vector<Vec3>& out) const;
    // The result with rounded joins at smooth convex vertices. corners holds one flag per input
    // point (1 keeps the vertex sharp) and is kept parallel to the outputs; removed and inserted
    // receive the indices, at the time of each change, of the vertices taken out and added.
    void GetResultWithMap(std::vector<Vec3>& sourceOut, std::vector<Vec3>& resultOut,
                          std::vector<uint8_t>& corners, std::vector<int>& removed,
                          std::vector<int>& inserted) const;

private:
    struct Event
    {
        int vertex;
        double time;     // offset distance at which the edge from the vertex collapses
        uint32_t stamp;  // the edge's event is current while this matches its counter
    };

    int NextLive(int i) const;
    int PrevLive(int i) const;
    void LinkLiveVertices();
    void Unlink(int v);
    // Live vertices keep their position at the distance they last changed velocity.
    Vec3d PositionAt(int i, double time) const;
    void Rebase(int i, double time);
    void ComputeEdgeNormals();
    void ComputeVelocity(int i);
    bool FindCollapseEvent(int i, double time, double& at) const;
    void FindCollapseEvents(const std::vector<int>& edges, double time, std::vector<Event>& heap);
    void RemoveCollapsedNeighbours(std::vector<Vec3>& source, std::vector<Vec3>& result,
                                   std::vector<uint8_t>& corners, std::vector<int>& removed) const;

    std::vector<Vec3d> m_work;
    std::vector<Vec3d> m_result;
    std::vector<Vec3> m_source;
    std::vector<Vec3d> m_normals;
    std::vector<Vec3d> m_velocities;
    std::vector<uint8_t> m_removed;
    std::vector<int> m_nextLink, m_prevLink;
    std::vector<double> m_baseTime;
    std::vector<uint32_t> m_eventStamps;
    bool m_closed = false;
    int m_count = 0;
    bool m_reversed = false;
    double m_distance = 0.0;
    double m_speedLimit = 0.0;
};
