#pragma once

#include "core/LineStyle.h"

#include "core/Vec3.h"

#include <memory>
#include <vector>

class WideLineRenderGeom;

// The GPU ribbon of a line style's width along polylines (one triangle strip of 20-byte
// vertices); nothing for the type "no line", for nothing to draw, or without a device.
// Elevation 9999999 keeps the points' heights; lift is added to every height.
std::unique_ptr<WideLineRenderGeom> BuildWideLineGeom(const LineStyle& style,
                                                      const std::vector<std::vector<Vec3>>& polylines,
                                                      bool closed, float elevation, float lift);
