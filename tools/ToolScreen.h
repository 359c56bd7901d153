#pragma once

// World points on the screen of the current view, as the tools measure their pixel distances.
#include <vector>

class Shape;
class SnapEngine;
struct Vec3;

// Points placed on the ground: the terrain's pick mask and the query kind that snaps.
inline constexpr unsigned kGroundPickMask = 0x10000;
inline constexpr int kGroundPickKind = 2;

// How near, in pixels at 96 DPI, a click must come to a point the add tools placed to hit it.
inline constexpr float kPickPixels = 14.0f;

// The point's pixel position in the current view, each coordinate rounded half away from zero;
// false without a view or when the point lies behind the eye.
bool ToolScreenPoint(const Vec3& point, int out[2]);
// The point's pixel position in the current view, unrounded; false unless the point lies inside
// the view's volume.
bool ToolScreenPointInView(const Vec3& point, float out[2]);
// Squared pixel distance of two world points in the current view; huge without a view.
float ToolScreenDistanceSq(const Vec3& a, const Vec3& b);
// A pixel length at 96 DPI scaled for the screen, squared.
float ScaledPixelsSq(float pixels);
// The ground point under the screen point of the current view, snapped when an engine is given;
// the point is kept without a view.
void PickGroundPoint(int x, int y, SnapEngine* snap, Vec3& point);
// Takes the ruler's marker off the current view, if there is one.
void HideRulerMarker();
// -1, 0 or 1, with a dead zone of 1e-5 so that a zero extent stays zero.
double DeadZoneSign(double v);
// The rubber band of two pixel points, clipped to the view: the selection picture stretched over
// it when it has an inside, then its outline.
void DrawRubberBand(const int a[2], const int b[2]);
// The points as one open line of straight segments, sampled into the shape.
void BuildSketchLine(const std::vector<Vec3>& points, Shape& shape);
// The points as one open line of straight segments, sampled into the shape and drawn in the
// colour outlines being added are drawn with (the plan's own colour in the plan view); nothing
// for fewer than two points.
void DrawSketchLine(const std::vector<Vec3>& points, Shape& shape);
