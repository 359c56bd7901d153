// Shared by the grass map's tile painting, the blade generation and the blade drawing.
#ifndef GRASS_H
#define GRASS_H

// What the map holds per texel (2.5 inches of ground): the grass kind (0: none), the ground's
// height, 1 where a region painted, and the dim value of the region.
#define GRASS_MAP_KIND x
#define GRASS_MAP_HEIGHT y
#define GRASS_MAP_PAINTED z
#define GRASS_MAP_DIM w

// One blade (32 bytes): its root, its height, the direction it faces in the ground plane, its
// width at the root, a shade and how much it is dimmed.
struct GrassBlade
{
    float3 root;
    float height;
    float2 facing;
    float width;
    uint shadeDim; // shade in the low 16 bits (0..65535), dim in the high 16
};

#define GRASS_STRIP_CAPACITY 10000
#define GRASS_QUAD_CAPACITY 200000
// Blades nearer than this are strips; quads thin out beyond the second distance.
#define GRASS_NEAR_DISTANCE 150.0
#define GRASS_THIN_DISTANCE 500.0

// Kind k (1 .. 15): height index (k - 1) % 5 for 1, 3, 5, 7, 9 inches, width index (k - 1) / 5
// for thin, medium and thick blades.
float GrassKindHeight(uint kind)
{
    return 1.0 + 2.0 * float((kind - 1) % 5);
}

float GrassKindWidth(uint kind)
{
    const uint w = (kind - 1) / 5;
    return w == 0 ? 0.18 : w == 1 ? 0.3 : 0.45;
}

#endif
