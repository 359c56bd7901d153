#pragma once

#include "shape/kernels/OffsetLevel.h"
#include "shape/kernels/RoofEdge.h"
#include "shape/kernels/RoofQuad.h"

#include <vector>

// Appends a copy of the edge and returns its index, the plane index other edges may refer to.
int AddRoofEdge(std::vector<RoofEdge>& edges, const RoofEdge& edge);
// Chains the edges into polylines (ends within 0.1, equal limits), merging collinear
// neighbours of one face.
void BuildOffsetPolylines(const std::vector<RoofEdge>& edges, std::vector<OffsetPolyline>& out);
void MergeCollinearRoofEdges(std::vector<RoofEdge>& chain);

// Moves roof polylines inward on their sloped planes, step by step as far as possible without
// a change of topology, and returns every swept band as a quadrilateral on its plane.
class RoofOffset
{
public:
    explicit RoofOffset(const std::vector<RoofEdge>& edges) : m_edges(edges) {}

    // Takes the polylines (the list is left empty) and appends one quad per band edge.
    void Run(std::vector<OffsetPolyline>& polylines, std::vector<RoofQuad>& out);

    void UpdateVelocities(OffsetPolyline& polyline) const;
    bool StepHitsEvent(const OffsetLevel& level, double x) const;
    bool RemoveMismatchedPolylines(OffsetLevel& level) const;
    void EmitQuads(const std::vector<OffsetLevel>& levels, std::vector<RoofQuad>& out) const;

    // Height of a plan point on an edge's plane; false on a vertical plane, which a vertical
    // ray never meets.
    bool PlaneHeight(int planeIndex, double x, double z, double& height) const;

    // Set when a step could not grow beyond 1e-5; the roof generator keeps it for one roof.
    bool stalled = false;

private:
    // Height at vertex j of the polyline on the plane given; when that plane is vertical, on the
    // nearest non-vertical plane of the polyline's edges, starting with those next to the vertex.
    double CornerHeight(const OffsetPolyline& polyline, int j, int planeIndex, double x,
                        double z) const;
    bool HeightsDisagree(const OffsetPolyline& polyline, int k, double x, double z) const;
    bool RepairLevel(OffsetLevel& level) const;

    const std::vector<RoofEdge>& m_edges;
};

// Removes edges that turned over or shrank below 0.1; true when any went.
bool RemoveCollapsedEdges(OffsetPolyline& polyline);
// Handles the first vertex whose limit is used up; true when one was found.
bool SplitAtExhaustedVertices(OffsetLevel& level);
void AdvanceLevel(OffsetLevel& level, double step);

// The strips grown from a roof's eave and rake edges: the edges chained into polylines and moved
// inward together, one tagged quadrilateral per band edge.
void RoofEdgeStrips(const std::vector<RoofEdge>& edges, std::vector<RoofQuad>& out);
