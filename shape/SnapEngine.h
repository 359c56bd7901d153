#pragma once

#include "core/Vec3d.h"
#include "shape/SnapKind.h"

#include <cstdint>
#include <string>

class Object;
class Shape;
struct ArcRecord;
struct Vec3;

// Replaces a tool's cursor point by the nearest point of interest under it: a grid node or
// line, an outline point, control point, midpoint or centre, an arc, or a point on a guide ray
// from the tool's reference point. All tests are made in screen pixels of the current view, in
// the plan; the snapped point keeps the cursor's height. Candidates are never collected: each
// offer is accepted or dropped at once, and a higher kind always beats a lower one.
class SnapEngine
{
public:
    // The design's objects and the current tool make their offers through the shape host, which
    // also measures the labels; the view comes from ShapeViewState.

    // Everything zero, no axis lock.
    SnapEngine();

    // One query (firstPass) or a later pass that adds the guides of a second reference point.
    // mask 0xFFFFFFFF takes "SnapTypes". Returns the result point.
    Vec3d Snap(const Vec3d& reference, const Vec3d& cursor, int axisLock, uint32_t mask,
               bool firstPass);
    // Starts a query without gathering anything.
    void Begin(const Vec3d& reference, const Vec3d& cursor, int axisLock, uint32_t mask);

    // The offers of objects and tools.
    void OfferObject(Object& object);
    void CollectShapeCandidates(Shape& shape, bool selected);
    void AddGridCandidates();
    void AddShapePoints(const Shape& shape);
    void AddShapeMidpoints(const Shape& shape);
    void AddShapeEdge(const Shape& shape);
    void AddShapeCenter(const Shape& shape);
    void AddGuidesFromReference(const Shape& shape, bool selected);
    void AddPoint(const Vec3d& point, const Shape* shape);
    void AddGuide(const Vec3d& origin, const Vec3d& direction, unsigned kind, int priority,
                  const Vec3d& secondLeg);
    // Angles in radians from +z towards +x.
    void AddArc(const Vec3d& centre, double radius, double startAngle, double endAngle);
    // An arc a shape collected (Shape::CollectArcs), offered as its circle and angles.
    void AddArcCandidate(const ArcRecord& arc);

    // The label and the marks of what the last query found, at the cursor (window pixels).
    void Draw(int cursorX, int cursorY) const;

    unsigned kind = SnapNone;
    int priority = 0;
    uint32_t mask = 0;
    Vec3d reference = {0, 0, 0};
    Vec3d cursor = {0, 0, 0};
    Vec3d result = {0, 0, 0};
    bool firstPass = false;
    double cursorScreen[2] = {0, 0};
    double toleranceSq = 0;
    Vec3d guideDirection = {0, 0, 0};
    Vec3d guideSecondLeg = {0, 0, 0};
    Vec3d guideOrigin = {0, 0, 0};
    Vec3d segmentEnds[2] = {{0, 0, 0}, {0, 0, 0}};
    Vec3d arcCentre = {0, 0, 0};
    double arcRadius = 0;
    int counter = 0;
    const Shape* snappedShape = nullptr;
    int axisLock = AxisLockNone;

    // The label words in SnapKind bit order, from the string "Edge,Grid,Point,...".
    static const wchar_t* LabelWord(unsigned kind);
    // The label font, found when the first label is made.
    static int LabelFontIndex();

private:
    bool KindAllowed(unsigned k, int p) const;
    bool Project(const Vec3d& point, double screen[2]) const;
    // Squared pixel distance of (x, cursor y, z) to the cursor; 9999999 squared outside the view.
    double PixelDistanceSq(double x, double z) const;
    bool LockAllows(double x, double z) const;
    bool Accepts(unsigned k, int p, double x, double z) const;
    void Accept(unsigned k, int p, double x, double z, const Shape* shape);
    void RefineEdgeOnGrid(const Shape& shape);
    void RefineGuideOnGrid();
};

// Nearest grid node in the plan: grid lines run through x = 0 and through the far edge of the
// ground in z. y is kept.
Vec3 SnapToGrid(const Vec3& point, float gridSize);
Vec3d SnapToGridD(const Vec3d& point, double gridSize);
