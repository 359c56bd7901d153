#pragma once

// Turns a panel fence into geometry: segments no longer than the panel width, openings where
// gates hang, a copy of the fitted panel on each segment that is no opening (level on the highest
// ground below it, cut to the segment's length), exactly one post at every joint, posts reaching
// down to the lower end. Also the simplified pick surface and the fence length.
#include "core/Vec3.h"
#include "objects/ObjectHandle.h"

#include <vector>

class Mesh;
class Model;
class Part;
class Shape;

struct PanelSegment
{
    Vec3 start{0, 0, 0};
    Vec3 end{0, 0, 0};
    float base = 0.0f;
    int gap = 0;
};

class PanelFenceBuilder
{
public:
    void Build(Model* FenceModel, Model* PanelModel, const Shape& outline, float Width, float Height,
               float PostWidth, float BaseHeight, bool absolute, const std::vector<ObjectHandle>& Gates,
               Model* PickModel, float& FenceLength);

    // The steps of a build, public for checking them one by one.
    void InsertGateOpenings(std::vector<Vec3>& points, const std::vector<ObjectHandle>& gates, const Shape& outline,
                            float PostWidth, std::vector<int>& flags) const;
    void LayOutSegments(const std::vector<Vec3>& points, const std::vector<int>& flags, float width, bool closed,
                        std::vector<PanelSegment>& out) const;
    float SegmentBase(const Vec3& a, const Vec3& b) const;
    // With gaps (one flag per pair of consecutive bases) a gate's opening is left to the gate.
    void BuildPickModel(Model* pickModel, const std::vector<Vec3>& bases, const std::vector<float>& tops,
                        const std::vector<int>* gaps = nullptr);

    float BaseHeight = 0.0f;
    bool absolute = false;

    // What the last build placed: the segments, and for each panel built (gaps have none) its
    // segment, whether it kept its start and end post, and how far each post was lifted.
    struct Placed
    {
        int segment;
        bool startPost;
        bool endPost;
        float left;
        float right;
        bool cut;
    };
    std::vector<PanelSegment> segments;
    std::vector<Placed> panels;

private:
    struct PanelPiece;
    float HeightAt(const Vec3& p) const;
    // One panel on its segment from start, rotated by angle, width long (cut at length when
    // shorter), the posts wanted lifted by left and right beside a higher opening and reaching
    // down to low; its meshes go into the mesh of their material's group.
    void AddPanel(const std::vector<PanelPiece>& pieces, std::vector<Mesh>& merged, const Vec3& start, float low,
                  float width, float height, float angle, bool startPost, float left, bool endPost, float right,
                  float length) const;
};
