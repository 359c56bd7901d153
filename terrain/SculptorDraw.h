#pragma once

// What the terrain sculptors and contour lines share in the plan view: when they draw, their
// styled plan line and the colour of their selected outlines.
#include "core/Rect2.h"
#include "core/Vec3.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Object;
class Shape;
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

// How far the automatic dimensions stand off an object's plan line: its width, none without a
// line.
float LabelOffset(const std::wstring& styleText);
// With "AutoDim" on, the length label of every edge of the shape's outline, set off by offset.
void DrawOutlineLengths(const Shape& shape, float offset);
// With "AutoDim" on, the length label of every side of the open polyline, set off by offset.
void DrawSideLengths(const std::vector<Vec3>& points, float offset);
// The same for a ground rectangle's +x and +z sides (corners 3, 2, 1), set off by the width of
// its plan line (none without a line).
void DrawCornerSideLengths(const Vec3 corners[4], const std::wstring& styleText);

// An outline sculptor's plan drawing: its styled line along lineShape; on screen, for an object
// without a host that is selected or highlighted, the edges of shown (red while crossing), its
// points while selected with points edited and, when showLengths, its automatic dimensions set
// off by offset.
void DrawOutlineObject(std::shared_ptr<WideLine>& line, const Shape& lineShape, const Shape& shown,
                       const std::wstring& styleText, const Object& owner, bool crossing, bool showLengths,
                       float offset);

// A ground rectangle's plan drawing: its styled line; on screen, selected or highlighted, its
// outline; selected, the lengths of its +x and +z sides.
void DrawGroundRectangle(std::shared_ptr<WideLine>& line, const Vec3 corners[4], const std::wstring& styleText,
                         const Object& owner);

// The screen rectangle of a closed outline in the view asked about: what a rubber band must
// hold wholly to take the sculptor.
Rect2 OutlineScreenRect(const Vec3* points, size_t count);

} // namespace sculptor
