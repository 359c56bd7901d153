#include "hardscape/buildings/RoofBuilder.h"

bool RoofBuilder::Build(const std::vector<Vec2>& footprint, const std::vector<float>& lower,
                        const std::vector<float>& upper, float offset, Mesh* roof, Mesh* ridge,
                        Mesh* underside, Mesh* gutter, Mesh* gableOutside, Mesh* gableInside,
                        float capWidth, const std::vector<uint8_t>& eaves, float overhangIn,
                        float thickness, bool addGutters, float wallHeightIn)
{
    (void)footprint, (void)lower, (void)upper, (void)offset, (void)roof, (void)ridge;
    (void)underside, (void)gutter, (void)gableOutside, (void)gableInside, (void)capWidth;
    (void)eaves, (void)overhangIn, (void)thickness, (void)addGutters, (void)wallHeightIn;
    failed = true;
    return false;
}

void RoofBuilder::PropagateTo(double)
{
    failed = true;
}
