#pragma once

#include "core/OwnedPtrList.h"

class Curve;

// One outline with its holes: the first curve is the outer one. Owns its curves.
using CurveGroup = OwnedPtrList<Curve>;
