#pragma once

// Turns a board fence into geometry: sections no longer than the post spacing, openings where
// gates hang, a post (with its cap) at the start of every section, rails and boards along every
// section that is no opening, and a last post at the end. Posts, rails and boards become one
// welded mesh; caps are parts sharing the cap model's geometry. Also the simplified pick
// surface and the fence length.
#include "core/Mat4.h"
#include "core/Vec3.h"
#include "objects/ObjectHandle.h"

#include <vector>

class Mesh;
class Model;
class Part;
class Shape;
class Texture;
struct Material;
struct ModelMesh;

struct FenceSection
{
    Vec3 start{0, 0, 0};
    Vec3 end{0, 0, 0};
    float stepHeight = 0.0f;
    int gap = 0;
};

class FenceBuilder
{
public:
    // One mesh of a model's part tree with its part's world matrix.
    struct Piece
    {
        const ModelMesh* mesh;
        Mat4 world;
    };

    // Ground height under the point: a vertical ray from +7200 to -7200 against the terrain and
    // objects (pick mask 0x30000); 0 when nothing is hit.
    static float GetGroundHeight(const Vec3& point);

    bool Build(Model* fenceModel, Model* boardModel, Model* capModel, Model* postModel, Model* railModel,
               const Shape& outline, float PostHeight, float BaseHeight, bool absolute, Texture* texture,
               float BoardWidth, float BoardHeight, float BoardSpacing, float BoardOffset, float PostSpacing,
               float RailOffset, int RailStyle, bool Stepped, bool SwitchSides, bool ShadowBox, int NumRails,
               const std::vector<ObjectHandle>& Gates, Model* pickModel, float& FenceLength);

    // A gate's opening: the segment's first point id, the fraction along it, the gate's width.
    struct GateSpan
    {
        int pointId;
        float dist;
        float width;
    };
    // Both fence kinds' openings: points inserted at each span's ends (its width and the post
    // width around its fraction), the flag of each point telling whether an opening follows it.
    static void InsertOpenings(std::vector<Vec3>& points, const std::vector<GateSpan>& spans, const Shape& outline,
                               float postWidth, std::vector<int>& flags);

    // The steps of a build, public for checking them one by one.
    void InsertGateOpenings(std::vector<Vec3>& points, const std::vector<ObjectHandle>& gates, const Shape& outline,
                            std::vector<int>& flags) const;
    void LayOutSections(const std::vector<Vec3>& points, const std::vector<int>& flags, float spacing, bool stepped,
                        bool closed, std::vector<FenceSection>& out) const;
    float StepHeight(const Vec3& a, const Vec3& b) const;
    void AddPost(Part* root, Mesh& mesh, const std::vector<Piece>& posts, const std::vector<Piece>& caps,
                 const Material& material, const Vec3& base, float height, float angle);
    void AddRails(Mesh& mesh, const std::vector<Piece>& rails, const Vec3& start, float postHeight, int count,
                  const Vec3& direction, float length, float inset);
    void AddBoards(Mesh& mesh, const std::vector<Piece>& boards, const Vec3& start, const Vec3& end, float angle,
                   float width, float height, float spacing, float offset, bool switchSides, bool shadowBox);
    // With gaps (one flag per pair of consecutive posts), a gate's opening is left out: the gate
    // in it takes the clicks there.
    void BuildPickModel(Model* pickModel, const std::vector<Vec3>& bases, const std::vector<float>& heights,
                        const std::vector<int>* gaps = nullptr);

    int boardCounter = 0;
    float BaseHeight = 0.0f;
    bool absolute = false;

    // What the last build placed, in order: sections, post bases and heights (the kept posts of
    // the pick surface, the end post included), rail heights, and each board's fraction along
    // its section and its side of the fence line (+1 or -1).
    struct BoardPlace
    {
        // Made unset: a build sizes the list for a section's boards and sets every one, and
        // clearing them first was a pass over each board of a design's fences.
        BoardPlace() {}
        BoardPlace(float atFraction, float onSide) : fraction(atFraction), side(onSide) {}
        float fraction;
        float side;
    };
    std::vector<FenceSection> sections;
    std::vector<Vec3> postBases;
    std::vector<float> postHeights;
    // Per pair of consecutive kept posts: whether the section between them is a gate opening.
    std::vector<int> postGaps;
    int postCount = 0;
    std::vector<float> railHeights;
    std::vector<BoardPlace> boards;

private:
    // height(p): the point's own y with absolute elevation, else the ground; never below the base.
    float HeightAt(const Vec3& p) const;

    // The fence line of the build in progress, with its gate openings, and each point's flag.
    std::vector<Vec3> m_points;
    std::vector<int> m_flags;
};
