#pragma once

#include "core/MeshVertex.h"
#include "core/Vec3.h"
#include <cstdint>
#include <vector>

struct Box3;
struct Mat4;
struct Material;
struct ModelMesh;
struct Plane;
class OutlineBsp;
class SolidBsp;
class SurfaceTriangleList;
class TriangleTree;

// The editable triangle mesh that geometry builders fill and finish into drawable meshes. Every
// building operation appends fresh vertices with the normal and texture coordinates it decides;
// welding at finishing merges only vertices equal in all attributes, so hard edges and seams stay
// split. Weld mode is for nearly everything; plain mode keeps the vertex list exactly as built.
class Mesh
{
public:
    explicit Mesh(bool weldMode = true) : weldMode(weldMode) {}

    // Welds (in weld mode), drops degenerate triangles and appends a new drawable mesh to the
    // target; nothing for fewer than 3 indices. With clear the lists are emptied, capacity kept.
    void Finish(std::vector<ModelMesh*>& target, const Material& material, bool clear = true,
                bool cpuOnly = false);
    // Finishes only what every outline keeps of its own side, into one drawable mesh; always
    // clears. With a surface tree, what lies under one of its triangles is cut away as well
    // (what lies over none of them stays). Without outlines and tree it is Finish.
    void FinishWith(std::vector<ModelMesh*>& target, const Material& material,
                    const std::vector<const OutlineBsp*>& outlines, const TriangleTree* surface = nullptr);
    // Appends to target the parts of this mesh's triangles that the outlines keep (mode -1: each
    // its own side, 0: outside all of them, 1: inside all of them), then what lies in front of
    // the solid when one is given; this mesh is unchanged. No outlines and no solid append the
    // whole mesh.
    void ClipToOutlines(Mesh& target, const std::vector<const OutlineBsp*>* outlines, int mode,
                        const SolidBsp* solid = nullptr) const;
    // Drops triangles whose doubled area is not above 1e-5 (squared cross product 1e-10).
    void RemoveDegenerateTriangles();
    // Drops the degenerate triangles, then every vertex normal becomes the area-weighted mean of
    // its triangles' faces (a vertex no triangle uses keeps its normal). A weld-mode mesh must be
    // welded first.
    void ComputeNormals();
    void AppendMesh(const Mesh& other);
    void AppendModelMesh(const ModelMesh& mesh, const Mat4* matrix = nullptr,
                         float textureOffset = 0.0f);
    // Plain mode: transforms positions, and normals by the 3x3 part (renormalised).
    void Transform(const Mat4& matrix);
    // Weld mode: moves every corner; the next finishing welds again.
    void Translate(const Vec3& offset);
    // Replaces the welded vertices by per-corner copies from a parallel list of the same length.
    void UnweldFrom(const std::vector<MeshVertex>& replacement);
    // The name the sweeping builders know it by.
    void ReplaceVertices(const std::vector<MeshVertex>& replacement) { UnweldFrom(replacement); }

    void AddTriangle(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c);
    void AddQuad(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c, const MeshVertex& d);
    void AddQuadByMatrix(MeshVertex a, MeshVertex b, MeshVertex c, MeshVertex d,
                         const Mat4& textureMatrix);
    // Normal and planar texture frame from the corners; nothing for a degenerate quad.
    void AddQuadMapped(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3,
                       float textureScale, float textureOffset = 0.0f,
                       const Vec3* xDirection = nullptr);
    // The indexed triangles cut along the edges of the surface triangles below them and laid on
    // their planes with the surface's normals; what lies over no surface triangle is dropped.
    void AddDraped(const MeshVertex* vertices, const uint32_t* indices, int indexCount,
                   const SurfaceTriangleList& surface);
    // Fans from the first vertex: convex polygons only.
    void AddFan(const MeshVertex* vertices, int count);
    void AddFanByMatrix(const std::vector<MeshVertex>& vertices, const Mat4& textureMatrix);
    void AddFlatFan(const std::vector<Vec3>& points);
    void AddFanWithNormal(const std::vector<Vec3>& points, const Vec3& normal,
                          const Mat4& textureMatrix);
    // Tessellated contours (nonzero rule: an opposite inner contour is a hole).
    void AddPolygon(const std::vector<Vec3>* contours, int count, const Vec3& normal,
                    const Mat4& textureMatrix);
    void AddVertexPolygon(const MeshVertex* vertices, int count,
                          const Mat4* textureMatrix = nullptr);
    // The roof and gutter builders' names for a mapped fan and a tessellated outline.
    void AddMappedFan(const std::vector<MeshVertex>& vertices, const Mat4& mapping)
    {
        AddFanByMatrix(vertices, mapping);
    }
    void AddConcavePolygon(const MeshVertex* vertices, int count, const Mat4* mapping = nullptr)
    {
        AddVertexPolygon(vertices, count, mapping);
    }
    // Five outward faces of the transformed box, six with the bottom.
    void AddBox(const Box3& box, const Mat4& matrix, float textureScale, bool bottom,
                float textureOffset = 0.0f);
    void AddIndexedTriangle(uint32_t a, uint32_t b, uint32_t c);
    // Solids. Angles in radians; the texture scale is in repeats per inch.
    // Cylinder or truncated cone standing on the origin (bottom radius r1, top r2), with a top
    // cap when r2 is not 0; the matrix, when given, places it.
    void AddCylinder(float height, float bottomRadius, float topRadius, bool bottomCap,
                     float textureScale, int sides, bool smooth, const Mat4* matrix = nullptr);
    // An outline on the ground pulled up, tapering towards its bounds' centre (taper 0 to 1).
    // Walls of open outlines, and of closed ones without caps, are two-sided.
    void AddExtrusion(const std::vector<Vec3>& outline, bool closed, float height, float taper,
                      bool caps, float textureScale, float smoothingAngle,
                      const std::vector<uint8_t>* wallSkip = nullptr);
    // A profile on the ground revolved by the sweep angle about an axis in the ground plane
    // (axis offset and angle); a negative sweep mirrors. The axis ends go to axisEnds.
    void AddLathe(const std::vector<Vec3>& outline, const std::vector<std::vector<Vec3>>& contours,
                  bool closed, int sides, float sweep, float axisOffset, float axisAngle,
                  bool caps, float textureScale, bool smooth, std::vector<Vec3>* axisEnds = nullptr);
    // Sweeps along a 3D path with mitred corners. The loft: an open or closed profile in the
    // x-y plane with per-point scales, hard-edge flags (profile and path) and end caps (closed
    // profile on an open path only).
    void AddLoft(const std::vector<Vec3>& capOutline, const std::vector<Vec3>& profile,
                 const std::vector<uint8_t>& profileFlags, bool profileClosed,
                 const std::vector<Vec3>& path, const std::vector<uint8_t>& pathFlags,
                 bool pathClosed, const std::vector<float>& pathScales, bool caps,
                 float textureScale, bool twoSided);
    // A closed cross-section without texture along a path; flat ends on an open path.
    void AddTube(const std::vector<Vec3>& section, const std::vector<Vec3>& path, bool pathClosed);
    // Keeps the parts of the triangles on the kept side of every plane (n.p + d >= 0), as fans
    // of fresh vertices. No planes leave the mesh as it is.
    void ClipByPlanes(const std::vector<Plane>& planes);
    // One quad per segment between two matched polylines: the side of a wall (wall mode, u along
    // each polyline, v up from the base height) or a horizontal strip (u, v from x, z).
    void AddStripBetween(const std::vector<Vec3>& a, const std::vector<Vec3>& b,
                         float textureScale, bool closed, bool wallMode, bool smoothNormals,
                         float baseHeight, bool swapUV);

    std::vector<MeshVertex>& Vertices() { return weldMode ? weldVertices : plainVertices; }
    const std::vector<MeshVertex>& Vertices() const { return weldMode ? weldVertices : plainVertices; }

    bool weldMode;
    std::vector<MeshVertex> weldVertices;
    bool welded = false;
    bool weldRequired = true;
    std::vector<MeshVertex> plainVertices;
    std::vector<uint32_t> indices; // three per triangle, into the vertex list in use

private:
    uint32_t AppendVertex(const MeshVertex& v);
    void Weld();
};

// A closed cross-section swept along a path (closed or open) into the mesh: the thin lit tubes
// that carry light strings and water curtains.
void BuildSweptLightMesh(Mesh& mesh, const std::vector<Vec3>& section, const std::vector<Vec3>& path, bool closed);
// Their cross-section: count points on a circle of the radius about the origin, the last (equal
// to the first) left out, in the x-y plane.
std::vector<Vec3> MakeTubeSection(float radius, int count);
