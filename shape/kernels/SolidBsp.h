#pragma once

#include "shape/kernels/PlaneD.h"
#include "shape/kernels/Vec3D.h"

#include <memory>
#include <vector>

class Mesh;
struct MeshVertex;
struct SolidBspNode;

// A mesh vertex in double precision while it is clipped: position, normal, u, v.
struct SolidBspVertex
{
    double values[8];
};

// Binary space partition of a closed mesh's triangles, built in double precision. It removes
// from other polygons the parts behind the mesh's faces, inside the solid when its faces point
// outwards.
class SolidBsp
{
public:
    SolidBsp();
    ~SolidBsp();
    SolidBsp(const SolidBsp&) = delete;
    SolidBsp& operator=(const SolidBsp&) = delete;

    void Build(const Mesh& mesh);
    // Keeps only the parts of the polygons in front of the solid, in order.
    void ClipPolygons(std::vector<std::vector<MeshVertex>>& polygons) const;

    bool IsEmpty() const { return !root; }

    std::unique_ptr<PlaneD[]> planes; // one per source triangle
    std::unique_ptr<SolidBspNode> root;
};

// Splits the polygon by the plane (1e-5 band). Returns +1 or -1, lists untouched, when it lies
// wholly on that side; otherwise 0 with the parts in front and back (both empty when every
// vertex lies on the plane).
int SplitPolygonByPlaneD(const PlaneD& plane, const Vec3D* points, int count,
                         std::vector<Vec3D>& front, std::vector<Vec3D>& back);
int SplitVertexPolygonByPlaneD(const PlaneD& plane, const SolidBspVertex* points, int count,
                               std::vector<SolidBspVertex>& front,
                               std::vector<SolidBspVertex>& back);
