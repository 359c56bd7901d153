#pragma once

// The water surface of a stream's channel, apart from the design around it: the outline in
// plan, the lot it must stay on, the flow line and how the ground and the objects over the
// channel are looked up.
#include "core/Box3.h"
#include "core/Vec2.h"
#include "core/Vec3.h"
#include "water/features/Water.h"

#include <functional>
#include <vector>

struct PickQuery;
class Object;

// Clips the points in place by the half-planes a x + b y + c >= 0 (each row a, b, c), one
// after the other, keeping points exactly on a plane; false (and no points) below 3 points.
bool ClipPlanPolygon(std::vector<Vec2>& points, const float planes[][3], int planeCount);
// The pick filter of the stream's visibility rays: every object that is not a stream.
bool SkipStreamsFilter(const PickQuery& query, Object* object);

struct StreamWaterInput
{
    std::vector<Vec2> outline;     // the outline's samples in plan (x, z)
    float lotWidth = 0, lotDepth = 0;
    std::vector<Vec2> flowSamples; // the flow path's samples in plan, in flow order
    float flowPlanLength = 0;      // plan length of the flow path's own samples
    float topologyHeight = 0;      // minus the depth
    float waterLevel = 100;        // percent, bounded by the caller
    // Ground height and normal at a plan point.
    std::function<float(float x, float z, Vec3& normal)> ground;
    // Whether an object other than a stream covers the water at the vertex (its alpha becomes 0).
    std::function<bool(const Vec3& vertex)> covered;
};

struct StreamWaterMesh
{
    std::vector<WaterVertex> vertices;
    std::vector<uint32_t> indices;
    Box3 bounds = {9999999.0f, 9999999.0f, 9999999.0f, -9999999.0f, -9999999.0f, -9999999.0f};
    int boundaryCount = 0;
    float gridStep = 0;
    std::vector<Vec2> flowLine;    // the extended and re-sampled flow line
};

// The grid step of the interior points for a clipped perimeter: 12 up to 60 inches.
float StreamGridStep(float perimeter);
// False when no water can be built (outline off the lot, no triangle).
bool BuildStreamWaterMesh(const StreamWaterInput& input, StreamWaterMesh& out);
