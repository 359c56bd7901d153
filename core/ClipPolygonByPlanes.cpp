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

// One clip for every vertex layout: pos gives the position, lerp the vertex between two.
template <class V, class Pos, class Mix>
int ClipClosed(const V* source, int count, V* destination, const Plane& plane, Pos pos, Mix lerp)
{
    int written = 0;
    for (int i = 0; i < count; ++i) {
        const V& cur = source[i];
        const V& next = source[(i + 1) % count];
        const float g = Dot(plane.normal, pos(cur)) + plane.d;
        const float h = Dot(plane.normal, pos(next)) + plane.d;
        if (g >= 0) {
            destination[written++] = cur;
            // A vertex on the plane is its own crossing point: no duplicate.
            if (g > 0 && h < 0)
                destination[written++] = lerp(cur, next, g / (g - h));
        } else if (h > 0) {
            destination[written++] = lerp(next, cur, h / (h - g));
        }
    }
    return written;
}

}  // namespace

int ClipVertexPolygonToPlane(const MeshVertex* source, int count, MeshVertex* destination,
                       const Plane& plane)
{
    return ClipClosed(source, count, destination, plane, [](const MeshVertex& v) { return v.position; }, Lerp);
}

int ClipPolygonAgainstPlane(const Vec3* in, int count, Vec3* out, const Plane& plane)
{
    return ClipClosed(in, count, out, plane, [](const Vec3& p) { return p; },
                      [](const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; });
}

int ClipVertexPolygonToPlanes(const MeshVertex* input, int count, std::vector<MeshVertex>& output,
                        const Plane* planes, int planeCount)
{
    output.assign(input, input + count);
    std::vector<MeshVertex> scratch;
    for (int p = 0; p < planeCount && count > 0; ++p) {
        // Each edge adds at most two vertices.
        scratch.resize(static_cast<size_t>(count) * 2);
        count = ClipVertexPolygonToPlane(output.data(), count, scratch.data(), planes[p]);
        if (count < 3)
            count = 0;
        output.assign(scratch.begin(), scratch.begin() + count);
    }
    return count;
}

bool ClipVertexPolygon(std::vector<MeshVertex>& polygon, const Plane* planes, int planeCount)
{
    std::vector<MeshVertex> clipped;
    const int count = ClipVertexPolygonToPlanes(polygon.data(), static_cast<int>(polygon.size()),
                                          clipped, planes, planeCount);
    if (count < 3) {
        polygon.clear();
        return false;
    }
    polygon.swap(clipped);
    return true;
}
