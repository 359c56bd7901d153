// The ground of one terrain tile into a ray render's fragment lists: the same surface as the
// normal ground, every fragment appended to its texel's list with its albedo and normal, nothing
// written to any target.
#define GI_WRITER
#include "utils.h"
#include "giinc.h"
#define TILE_GI_PIXEL
#include "tilebase.s"

void PS(VSOut i)
{
    GIAppend(uint2(i.pos.xy), i.pos.z, GroundColour(i), i.normal);
}
