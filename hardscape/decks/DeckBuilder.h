#pragma once

// Turns one deck into its model: decking on top, fascia, skirting, framing and footings in
// "Frame". One builder per build, made on the stack.
#include "core/Box3.h"
#include "core/ResourceRef.h"
#include "core/Vec3.h"
#include "render/Material.h"
#include "render/Mesh.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class Deck;
class Part;

// The most joists, beams and posts together that a deck is framed with: a deck of 6,000 inches
// a side (some 7,000 posts) is within it. Past it the deck is built without its framing.
inline constexpr size_t kMaxDeckFramingPieces = 10000;
// The most pairs of a framing line and an outline edge near it that the framing cuts through:
// far above a deck of 10,000 outline points, each edge near a line or two.
inline constexpr size_t kMaxDeckFramingCuts = 1000000;
// The text shown when a deck is built without its framing ("%s": the limit).
inline constexpr int kDeckTooLargeToFrameMessage = 61718;

// The plan layout the framing laid out in the last build: what a member is and where it lies.
struct DeckFramingLayout
{
    struct Member
    {
        Vec3 corners[4];
        float top = 0.0f;
        float depth = 0.0f;
    };
    std::vector<Member> joists;
    std::vector<Member> beams;
    // Post centres (y = the post top) and the ground under each.
    std::vector<Vec3> posts;
    std::vector<float> postGround;
    std::vector<Vec3> pads;
};

class DeckBuilder
{
public:
    DeckBuilder();
    ~DeckBuilder();
    DeckBuilder(const DeckBuilder&) = delete;
    DeckBuilder& operator=(const DeckBuilder&) = delete;

    void Build(Deck& deck);
    void BuildDecking();
    void AddFascia(const std::vector<Vec3>& ring);
    float AddSkirting(const std::vector<Vec3>& ring);
    void AddSkirtingTrim(const std::vector<Vec3>& ring, const std::vector<uint8_t>& cornerFlags);
    // The railings along the flagged edges of a curve (0: the outline, then the holes), section
    // by section; the total railing length.
    float BuildCurveRailings(int curveIndex);

    // ---- Framing ----
    struct ReferenceEdge
    {
        Vec3 direction{1, 0, 0};
        Vec3 p0{0, 0, 0};
        Vec3 p1{0, 0, 0};
    };
    ReferenceEdge FindReferenceEdge(const std::vector<Vec3>& outline) const;
    void BuildFraming(const std::vector<Vec3>& outline, const std::vector<uint8_t>& skipFlags);
    void AddFramingBox(const Vec3& c0, const Vec3& c1, const Vec3& c2, const Vec3& c3, float textureOffset,
                       float width, float depth, float top, bool addTop, bool addEnds);
    void AddBeam(const Vec3& c0, const Vec3& c1, const Vec3& c2, const Vec3& c3, float textureOffset);
    void AddPost(const Vec3& point);

    Deck* deck = nullptr;
    Part* frame = nullptr;
    Material materials[10];
    Mesh deckingMesh{false};
    Mesh frameMesh{false};
    Mesh footingMesh{false};
    Mesh trimMesh{false};
    Box3 planBounds = kEmptyBox3;
    ResourceRef padModel;
    float topHeight = 0.0f;
    float lowest = 0.0f;
    float skirtingHeight = 0.0f;
    DeckFramingLayout layout;
};

// The length along A-B of the part of C-D that lies within the tolerance of the line A-B (plan).
float EdgeOverlapLength(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, float tolerance);
// The points where two side lines of a member of the width along start-end enter and leave the
// outline, in pairs; both empty when no shift of the member fits.
void CutMemberByOutline(const std::vector<Vec3>& outline, const Vec3& start, const Vec3& end, const Vec3& direction,
                        float width, std::vector<Vec3>& side1, std::vector<Vec3>& side2,
                        const std::vector<uint8_t>& skipFlags);
// Number of posts a beam of the length carries.
int DeckPostCount(float beamLength);
