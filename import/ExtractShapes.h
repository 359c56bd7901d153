#pragma once

// Extracted drawing curves turned into plan shapes.
#include "import/JoinExtractedCurves.h"

#include <vector>

class Object;

// One new plan shape per curve, in order: a thin solid outline (line style 1, width 0.1, corner 1)
// in the curve's colour over an opaque white fill at transparency 100; the shapes go to out.
void MakeShapeObjects(const std::vector<ExtractedCurve>& curves, std::vector<Object*>& out);
