#pragma once

// A railing into geometry: posts where the curve has control points and where runs longer than
// the post spacing are halved, sections from post to post, level in steps or in straight
// inclines, each built by one RailBuilder.
#include "core/Vec3.h"
#include "render/Material.h"

#include <cstdint>
#include <vector>

class Railing;
struct PolyVertexInfo;

struct RailSection
{
    std::vector<Vec3> Points;
    std::vector<Vec3> MitreDirections;
    std::vector<float> MitreScales;
    float LowestY = 9999999.0f;
    float HighestY = -9999999.0f;
    bool RailEndAtStart = false;
    bool RailEndAtEnd = false;
    bool PostAtStart = false;
    bool PostAtEnd = false;
    float StartPostBase = 0.0f;
    float EndPostBase = 0.0f;
};

// Where the rails of a railing reach past the post centres at the ends of its rails: top and
// bottom, from the post size c, the profile widths a and b and whether a cap is chosen.
void RailEndExtensions(float c, float a, float b, int capStyleIndex, float& top, float& bottom);

class RailingBuilder
{
public:
    void Build(Railing& railing);
    float BuildSections();
    // The sections of a sampled outline (corner = control point) for a spacing, closed or not.
    static std::vector<RailSection> LayoutSections(std::vector<Vec3> points, std::vector<uint8_t> corners, bool closed,
                                                   float spacing, bool stepped, bool switchSides);
    void LayoutSections(std::vector<RailSection>& sections) const;

    Railing* railing = nullptr;
    Material postMaterial;
    Material topRailMaterial;
    Material bottomRailMaterial;
    Material balusterMaterial;
};
