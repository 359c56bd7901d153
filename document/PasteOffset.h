#pragma once

#include "core/Vec3.h"

// How far pasted objects move into view. The centre snaps to the grid step (z measured from
// the lot's far edge at depth); the view keeps that point inside its visible area (the document
// host's KeepPointInView). Each of x and z moves by at least one step, so a paste never covers
// its original.
Vec3 PasteOffset(const Vec3& centre, float step, float depth);
