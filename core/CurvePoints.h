#pragma once

#include <vector>

struct Box3;
struct CurvePoint;
struct Vec3;

// Circles, arcs, ellipses, rounded rectangles and fillets as curve control points, and two plan
// aids of the drawing tools. An angle a about a centre c is the point c + (r sin a, 0, r cos a):
// angle 0 points along +z, pi/2 along +x. Points made here have id 0 and data 0.

// Where an arc's point count follows from its sweep, it stops here: 4096 points are 56 turns in
// 5-degree steps, far past any arc a design draws.
constexpr int kMaxAutoArcPoints = 4096;

// Replaces the list with Bezier control points of the arc from start to end (radians), steps of
// at most 45 degrees, at most maxCount points (2147483647: no limit but kMaxAutoArcPoints).
void MakeCirclePoints(const Vec3& centre, double radius, double startAngle, double endAngle,
                      std::vector<CurvePoint>& out, int maxCount);
// Appends plain points along the arc; count -1 takes about one point per 5 degrees, at most
// kMaxAutoArcPoints, and 2 for angles that are not numbers.
void MakeArcPoints(const Vec3& centre, std::vector<Vec3>& out, float startAngle, float endAngle,
                   float radius, int count);
// Four Bezier points of the ellipse inscribed in the box's plan rectangle, at height minY.
void MakeEllipseCurvePoints(const Box3& box, std::vector<CurvePoint>& out);
// The same points, as the shape builders ask for a box's circle.
inline void MakeRectCurvePoints(const Box3& box, std::vector<CurvePoint>& out) { MakeEllipseCurvePoints(box, out); }
// Control points of the box's plan rectangle with rounded corners; returns the radius used
// (limited to half the smaller side). Rounded by a shape's own corner rounding, so it is defined
// with the shapes (shape/ShapeCorners.cpp).
float RoundedRectPoints(const Box3& box, float radius, std::vector<CurvePoint>& out);
// Replaces the corner between prev and next by an arc of the radius (or a straight cut), running
// from prev's side to next's side, at y = 0. False with the list emptied below radius 0.01.
bool FilletCorner(const Vec3& prev, const Vec3& corner, const Vec3& next, float radius,
                  std::vector<CurvePoint>& out, bool chamfer);
// Moves the dragged point onto the x or z axis or a diagonal through the anchor. mode: 0 along x,
// 1 along z, 2 diagonal dz = dx, 3 diagonal dz = -dx; -1 (or none) chooses, and a variable holding
// -1 latches the choice once the drag exceeds 6 inches.
void ConstrainToAxisOr45(const Vec3& anchor, Vec3& point, int* mode = nullptr);
// Area centroid of a plan polygon at y = 0; (0, 0, 0) below 3 points.
Vec3 PolygonCentroidXZ(const Vec3* points, int count);
