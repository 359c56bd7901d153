// The terrain openers again after the ground: depth rewritten where their stencil survived.
#include "utils.h"
#include "meshposition.h"

void PS()
{
}
