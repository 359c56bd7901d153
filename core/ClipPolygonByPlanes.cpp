#include "core/ClipPolygonByPlanes.h"
#include "core/Plane.h"

namespace {
MeshVertex Lerp(const MeshVertex& from, const MeshVertex& to, float t)
{
    auto mix = [t](float a, float b) { return a + (b - a) * t; };
    return {{mix(from.position.x, to.position.x), mix(from.position.y, to.position.y),
             mix(from.position.z, to.position.z)},
            {mix(from.normal.x, to.normal.x), mix(from.normal.y, to.normal.y),
             mix(from.normal.z, to.normal.z)},
            mix(from.u, to.u),
            mix(from.v, to.v)};
}
} // namespace

int ClipPolygonByPlane(const MeshVertex* source, int count, MeshVertex* destination,
                       const Plane& plane)
{
    int written = 0;
    for (int i = 0; i < count; ++i) {
        const MeshVertex& cur = source[i];
        const MeshVertex& next = source[(i + 1) % count];
        const float g = Dot(plane.normal, cur.position) + plane.d;
        const float h = Dot(plane.normal, next.position) + plane.d;
        if (g >= 0) {
            destination[written++] = cur;
            // A vertex on the plane is its own crossing point: no duplicate.
            if (g > 0 && h < 0)
                destination[written++] = Lerp(cur, next, g / (g - h));
        } else if (h > 0) {
            destination[written++] = Lerp(next, cur, h / (h - g));
        }
    }
    return written;
}

int ClipPolygonByPlanes(const MeshVertex* input, int count, std::vector<MeshVertex>& output,
                        const Plane* planes, int planeCount)
{
    output.assign(input, input + count);
    std::vector<MeshVertex> scratch;
    for (int p = 0; p < planeCount && count > 0; ++p) {
        // Each edge adds at most two vertices.
        scratch.resize(static_cast<size_t>(count) * 2);
        count = ClipPolygonByPlane(output.data(), count, scratch.data(), planes[p]);
        if (count < 3)
            count = 0;
        output.assign(scratch.begin(), scratch.begin() + count);
    }
    return count;
}

bool ClipVertexPolygon(std::vector<MeshVertex>& polygon, const Plane* planes, int planeCount)
{
    std::vector<MeshVertex> clipped;
    const int count = ClipPolygonByPlanes(polygon.data(), static_cast<int>(polygon.size()),
                                          clipped, planes, planeCount);
    if (count < 3) {
        polygon.clear();
        return false;
    }
    polygon.swap(clipped);
    return true;
}
