#pragma once

// What the terrain sculptors and contour lines share in the plan view: when they draw, their
// styled plan line and the colour of their selected outlines.
#include "core/Vec3.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Object;
class WideLine;
struct LineStyle;

namespace sculptor {

// The current render's purpose bits when it is a plan render for the screen (bit 1) or a
// picture (bit 2) outside the walkthrough; 0 when the sculptors draw nothing in it.
uint32_t PlanDrawPurpose();

// Draws the plan line through the polylines, built once (closed as given) and kept in line
// until the owner drops it; a line style of type 0 draws nothing.
void DrawPlanLine(std::shared_ptr<WideLine>& line, const std::vector<std::vector<Vec3>>& polylines, bool closed,
                  const LineStyle& style, const Object& owner);
void DrawPlanLine(std::shared_ptr<WideLine>& line, const std::vector<std::vector<Vec3>>& polylines, bool closed,
                  const std::wstring& styleText, const Object& owner);

// "PlanSelectedColor" in the plan view, "SelectedColor" in the others.
uint32_t SelectionColour();

// Selected or highlighted outline edges: white, or red (0xFF0000FF) while the outline crosses
// itself; drawn in the highlight style while the object is highlighted.
void DrawOutlineEdges(const std::vector<Vec3>& points, bool closed, const Object& owner, bool crossing);

// With "AutoDim" on, the length label of every side of the open polyline, set off by offset.
void DrawSideLengths(const std::vector<Vec3>& points, float offset);
// The same for a ground rectangle's +x and +z sides (corners 3, 2, 1), set off by the width of
// its plan line (none without a line).
void DrawCornerSideLengths(const Vec3 corners[4], const std::wstring& styleText);

// A ground rectangle's plan drawing: its styled line; on screen, selected or highlighted, its
// outline; selected, the lengths of its +x and +z sides.
void DrawGroundRectangle(std::shared_ptr<WideLine>& line, const Vec3 corners[4], const std::wstring& styleText,
                         const Object& owner);

} // namespace sculptor
