// The terrain openers again after the ground: where their stencil survived, the ground did not
// draw over them, and the depth goes back to the far plane, so that what lies below the ground
// there (a pool's basin and its water, a pond's bed) draws through the opening.
#include "utils.h"
#include "meshposition.h"

float PS() : SV_Depth
{
    return 1;
}
