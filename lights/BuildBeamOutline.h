#pragma once

// The outline of a selected lit path's beam: at every control point (and at the end of an open
// path) the arcs of the start and end ranges across the path, joined to the point at the end
// range's edges. Half-white lines, two vertices each.
#include "core/Vec3.h"

#include <vector>

class StripLightBatchList;
struct LineVertex;
struct StripLightSegment;

// Beam in radians, radii in inches; appends to lines.
void BuildBeamOutline(float beamAngle, float startRadius, float endRadius, const StripLightBatchList& batches,
                      bool closed, std::vector<LineVertex>& lines);
// The arc (about the origin, opening round +z) placed across the segment at its start, by the
// radius along its beam axis; the end arc of a beam short of a full turn also joins its ends to
// the start.
void AddBeamFanLines(const StripLightSegment& segment, const std::vector<Vec3>& arc, float radius,
                     bool inner, std::vector<LineVertex>& lines);
