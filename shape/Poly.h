#pragma once

#include "core/Box3.h"
#include "core/MathConst.h"
#include "shape/PolyVertexInfo.h"
#include "core/Rect2.h"
#include "core/Vec3.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class Curve;
class WideLine;
struct LineStyle;
struct ViewProjectionInfo;

// A sampled outline: the polyline or polygon a curve turns into, with one record per vertex
// naming the control point whose span it came from. Lengths and bounds are cached; an owner
// that changes the vertices clears or reassigns the Poly.
class Poly
{
public:
    std::vector<Vec3> points;
    bool closed = false;
    std::vector<PolyVertexInfo> records;  // empty, or one per vertex

    void Clear();
    void Assign(const Poly& other);

    void SampleCurve(const Curve& curve, int elevationMode, bool useIds,
                     float maxSegmentLength = kNone, int pointsPerSpan = 0,
                     float floorHeight = kNone, bool stepped = false, int pickMask = 0);
    // Samples a temporary curve of the positions (a closed one is oriented up, so the vertex
    // order may come out reversed); sources are point indices.
    void SetFromPoints(const std::vector<Vec3>& positions, const std::vector<int>& types,
                       bool closed, int elevationMode);

    // Bounds widened to at least 1 on every axis; an empty Poly gives an inverted box.
    Box3 GetBounds();
    float GetLength();
    // Plan length without the bridge chords (edges starting at a record with source -1).
    float GetPlanLength();
    void SetHeight(float y);

    // One polyline per source curve (bits 16-26 of the source) of a closed Poly with records;
    // otherwise one polyline with every vertex.
    std::vector<std::vector<Vec3>> GetCurvePolylines() const;
    std::vector<std::vector<Vec3>> GetOutlineParts() const;
    // The runs of consecutive vertices sampled from one control point (bridge vertices left
    // out), each ending at the first vertex of the next run; a closed Poly's last run ends at
    // vertex 0. Needs one record per vertex; otherwise there are none.
    std::vector<std::vector<Vec3>> GetSourceRuns() const;
    Vec3 PointAtDistance(float distance) const;

    // Distance to the nearest point on the edges; 9999999 and index -1 without usable edges.
    float NearestPoint(const Vec3& point, Vec3* nearest = nullptr, int* index = nullptr) const;
    double NearestPointPlan(double x, double z, double* nearestX = nullptr,
                            double* nearestZ = nullptr, int* index = nullptr) const;
    float ClosestToSegment(const Vec3& a, const Vec3& b, Vec3* onSegment = nullptr,
                           Vec3* onPoly = nullptr, int* index = nullptr) const;
    // Distance between a pick ray and the Poly, 9999999 when missed. With a squared pixel radius
    // other than -1 both closest points must also lie that close on the view's screen.
    float PickDistance(const Vec3& rayStart, const Vec3& rayEnd, Vec3& hit, int* index,
                       float pixelRadiusSq, const ViewProjectionInfo* view) const;
    Rect2 GetViewRect(const ViewProjectionInfo& view) const;

    // The outline in a line style at an elevation, as the lot boundary and the regions draw it:
    // the styled ribbon below.
    void DrawPlanFill(const LineStyle& style, float elevation, bool noScale, float planSortValue)
    {
        DrawStyledOutline(style, elevation, noScale, planSortValue);
    }
    // height 9999999 draws at the vertices' own heights.
    void DrawLines(uint32_t colour, float height = kNone) const;
    void DrawPlanEdges(int flag, uint32_t colour, float width) const;
    void DrawBoundsRect(bool highlight, const ViewProjectionInfo& view) const;
    void DrawSourceRun(int sourceId, uint32_t colour, float width) const;
    // The outline as a ribbon of the style in the plan: one line per curve of a closed Poly with
    // records, otherwise the vertices as they stand. The ribbon is built on the first draw and
    // kept, restyled by the line itself, until the Poly is cleared, reassigned or given a height;
    // elevation 9999999 keeps the vertices' heights, noScale keeps the line over everything.
    void DrawStyledOutline(const LineStyle& style, float elevation, bool noScale, float planSortValue);
    // The same ribbon as the stairs and regions draw their plan lines with.
    void DrawPlanLine(const LineStyle& style, float height, bool noScale, float depth)
    {
        DrawStyledOutline(style, height, noScale, depth);
    }
    // The ribbon kept by the last styled drawing, null when there is none.
    const WideLine* StyledLine() const { return m_styledLine.line.get(); }

private:
    // The ribbon of the styled outline: a copy of a Poly starts without one, since the ribbon
    // belongs to the Poly that drew it.
    struct StyledLineCache
    {
        std::shared_ptr<WideLine> line;
        StyledLineCache() = default;
        StyledLineCache(const StyledLineCache&) {}
        StyledLineCache(StyledLineCache&&) noexcept = default;
        StyledLineCache& operator=(const StyledLineCache& other)
        {
            if (this != &other)
                line.reset();
            return *this;
        }
        StyledLineCache& operator=(StyledLineCache&&) noexcept = default;
    };

    bool SkipsEdge(size_t start) const
    {
        return start < records.size() && records[start].source == -1;
    }
    size_t EdgeCount() const;

    float m_length3D = -1.0f;
    float m_lengthPlan = -1.0f;
    Box3 m_bounds = kEmptyBox3;
    StyledLineCache m_styledLine;
};
