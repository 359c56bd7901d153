#pragma once

#include "core/Mat4.h"
#include "core/Vec3.h"
#include "hardscape/decks/EdgeProfile.h"
#include "render/Material.h"

#include <cstdint>
#include <vector>

class Mesh;
class OutlineBsp;
struct ModelMesh;

// Turns an outline into the meshes of a band of a given width along it, with a cross-section
// shaped by the edge type: the shared mesher of borders, strips, coping and wall caps. One
// builder serves one object's build; after it the prepared outlines may be read.
class SlabBuilder
{
public:
    SlabBuilder();
    ~SlabBuilder();
    SlabBuilder(const SlabBuilder&) = delete;
    SlabBuilder& operator=(const SlabBuilder&) = delete;

    // edgeType 0 None (outlines only), 1 Flat, 2 Bullnose, 3 Seamless, 4 Rough cut.
    void Build(std::vector<ModelMesh*>& meshesOut, const Material& material, float width, float height,
               float overhang, const std::vector<Vec3>& outline, bool closed, const std::vector<uint8_t>& edgeFlags,
               int edgeType, const std::vector<const OutlineBsp*>* extraGeometry, float side, bool profiledEnds,
               const void* ignored1, float baseOffset, const std::vector<uint8_t>& cornerFlags, bool exactHeight,
               const void* ignored2, bool trimRunEnds, bool quarterRound, bool trimOuterSide);
    // The outline of what the band leaves uncovered, the outline with the trim points and a flag
    // per point; all empty when Build prepared nothing.
    void GetInnerOutline(std::vector<Vec3>& innerOut, std::vector<Vec3>& seamOut,
                         std::vector<uint8_t>& seamFlagsOut) const;
    // Point i of the seam outline: the outline point, or with a trim there both places.
    void AddSeamPoint(int i, bool prevBuilt, std::vector<Vec3>& seamOut, std::vector<uint8_t>& seamFlagsOut) const;

    void PrepareOutline(const std::vector<Vec3>& source, const std::vector<uint8_t>& edges,
                        const std::vector<uint8_t>& corners);
    void BuildEdges(std::vector<ModelMesh*>& meshesOut);
    // Returns the u at the end of the edge.
    float BuildEdge(int a, int b, Mesh& main, Mesh& rough, float u, bool runStart, bool runEnd);
    float SweepSection(const Vec3 startFrame[4], float startWidth, const Vec3 endFrame[4], float endWidth, Mesh& main,
                       Mesh& rough, float uStart, float uEnd, int a, int b, bool alignU, bool capStart = false,
                       bool capEnd = false);
    // Closes the band at a run end: the front of the section turns round the end on a mitre.
    // section holds the section's placed points; nothing without a front range in the profile.
    void BuildEndCap(const std::vector<MeshVertex>& section, const Vec3 frame[4], Mesh& mesh, int a, int b,
                     bool isStart);
    // A "Square Left" or "Square Right" corner at this edge's start or end: a butt joint in place of
    // the mitre. capped turns true for the piece that runs through the corner.
    void SquareJoint(int a, int b, bool atStart, bool& capped);

    // Trims the ends of a run of built edges against the neighbouring edges.
    void TrimRunEnds(int a, int b, bool runStart, bool runEnd);
    // Where the two segments meet in plan (within 0.01), all four points at the height.
    bool MeetingPoint(const Vec3& a0, const Vec3& a1, const Vec3& b0, const Vec3& b1, float height, Vec3& out) const;

    // The profile kind Build chooses; -1 for an edge type it does not know.
    static int ProfileKind(int edgeType, bool profiledEnds, bool quarterRound, float height);

    std::vector<Vec3> outline;
    std::vector<Vec3> offsetOutline;
    std::vector<uint8_t> cornerFlags;
    std::vector<uint8_t> edgeFlags;
    std::vector<Vec3> trimmedOffsetOutline;
    std::vector<uint8_t> trimMarkers;
    bool closed = false;
    int edgeType = 2;
    EdgeProfile profile;
    int profileKind = 0;
    float width = 0.0f;
    float overhang = 0.0f;
    Material mainMaterial;
    Material edgeMaterial;
    Material roughMaterial;
    float cornerGap = 0.0f;
    Mat4 textureMatrix = kIdentityMatrix;
    float side = 1.0f;
    bool stripTexture = true;
    float vScale = 1.0f;
    bool profiledEnds = true;
    const std::vector<const OutlineBsp*>* extraGeometry = nullptr;
    bool trimRunEnds = false;
    bool trimOuterSide = false;
};
