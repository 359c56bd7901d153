#pragma once

// One railing section into geometry: its posts (with caps and base trims), the top and bottom
// rails swept from the rail profiles, the balusters or one stretched panel between the rails,
// support blocks under the bottom rail and, for free-standing railings, a pick surface. Decks,
// deck stairs and railings make one builder per section.
#include "core/Box3.h"
#include "core/Mat4.h"
#include "core/Plane.h"
#include "core/Vec3.h"
#include "render/Material.h"
#include "render/Mesh.h"

#include <vector>

class Model;
class Part;
struct ModelMesh;

class RailBuilder
{
public:
    // A mesh of a source model with the world matrix of its part.
    struct Piece
    {
        const ModelMesh* mesh;
        Mat4 world;
    };

    RailBuilder() = default;
    RailBuilder(const RailBuilder&) = delete;
    RailBuilder& operator=(const RailBuilder&) = delete;

    // Builds the section into the target part and returns the 3D length of the polyline; 0 and
    // nothing built for fewer than 2 points or mitre directions.
    float BuildSection(const std::vector<Vec3>& polyline, const std::vector<Vec3>& mitreDirections,
                       const std::vector<float>& mitreScales, Part* target, const Material& postMaterial,
                       const Material& topRailMaterial, const Material& bottomRailMaterial,
                       const Material& balusterMaterial, Model* balusterModel, Model* capModel, Model* trimModel,
                       int topRailIndex, int bottomRailIndex, float topRailHeight, float postSize,
                       float balusterSpacing, float balusterWidth, float balusterDepth, bool addSupportBlocks,
                       bool startPost, bool endPost, float topStartExtension, float topEndExtension,
                       float bottomStartExtension, float bottomEndExtension, bool startHeadingFromSegment,
                       bool endHeadingFromSegment, bool postsUnderRail, float startPostBase, float endPostBase,
                       Part* pickPart);

    // Balusters the section may still add; the sections of one railing share what is left.
    int balustersLeft = 1 << 30;

    void AddPost(const Material& material, const Vec3& base, const Vec3& top, float width, float heading,
                 float pitch);
    void SetBalusterModel(Model* model);
    void AddBalusters(const std::vector<Vec3>& polyline, float length, int count, float width, float depth,
                      float bottom, float top);
    void AddBaluster(const Box3& box, const Mat4& matrix, const Plane& bottom, const Plane& top);
    void AddPanel(const Vec3& start, const Vec3& end, float bottom, float top);
    void AddSupportBlocks(const std::vector<Vec3>& polyline, float length, int count);
    void AddPickSurface(const std::vector<Vec3>& polyline, float height);

    // Where the infill of a section stands: the placement matrices and the slope planes of
    // count positions spread evenly over the plan length, with the bottom and top heights.
    struct Placement
    {
        Vec3 position;
        Mat4 matrix;
        Plane bottom;
        Plane top;
    };
    static std::vector<Placement> PlaceAlong(const std::vector<Vec3>& polyline, float length, int count,
                                             float bottom, float top);

    Part* target = nullptr;
    Part* pick = nullptr;
    std::vector<Piece> capMeshes;
    std::vector<Piece> trimMeshes;
    std::vector<Piece> balusterMeshes;
    Box3 balusterBox = kEmptyBox3;
    float balusterAnchor[2] = {0.0f, 0.0f};
    float balusterTopCentre = 0.0f;
    Mesh postsMesh;
    Mesh balustersMesh;
    Mesh blocksMesh;
    bool panelMode = false;

private:
    const Material* m_postMaterial = nullptr;
};

// The box between two planes: the eight corners of the box under the matrix, the bottom ones
// moved vertically onto the bottom plane and the top ones onto the top plane; six faces.
void AddBoxBetweenPlanes(Mesh& mesh, const Box3& box, const Mat4& matrix, const Plane& bottom, const Plane& top);

// Every mesh of a model's tree, hidden parts included, with its part's world matrix.
std::vector<RailBuilder::Piece> CollectModelPieces(Model* model);
