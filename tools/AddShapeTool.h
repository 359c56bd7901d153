#pragma once

// The base of the creation tools that draw an outline point by point: the cursor point is
// picked on the design, snapped and, with Shift, held to the plan axes and diagonals; clicking
// near the first point closes the outline, a right click finishes it open, Enter types the next
// point as angle and distance, Backspace takes the last point back. The derived tool turns the
// points into its object.
#include "core/Vec3.h"
#include "tools/CreateTool.h"

#include <vector>

class Shape;

class AddShapeTool : public CreateTool
{
public:
    // cursorPoint.x while no cursor point was computed.
    static constexpr float kUnset = 9999999.0f;
    // Near and closing distances in pixels at 96 DPI; they grow with the screen.
    static constexpr float kNearPixels = 7.0f, kClosePixels = 14.0f;

    explicit AddShapeTool(int index);
    ~AddShapeTool() override;

    // Makes and adds an object of the class from a ready outline (Load Shape, Paste Shape).
    virtual void CreateFromShape(const Shape& shape, int value);
    // How the new object takes the outline over; classes whose panel values apply to a taken
    // outline as to a drawn one give it their defaults here.
    virtual void TakeOutline(Object& object, const Shape& shape, int value);
    // Makes the object when there are enough points for the class, adds it and empties the
    // lists; too few points: nothing happens.
    virtual void FinishOutline(bool closed) = 0;
    virtual uint32_t GetPickFlags() const = 0;
    // The outline tools' steps under the names their descriptions give them.
    void CreateFromPoints(bool closed) { FinishOutline(closed); }
    uint32_t GetPickMask() const { return GetPickFlags(); }
    void BuildOutline(Shape& shape, const std::vector<Vec3>& points, const std::vector<int>& types)
    {
        BuildShape(shape, points, types);
    }
    int NewPointType() const { return GetPointValue(); }
    // The cursor's rubber band, the Shift constraint and the guide snaps, as the plan outline
    // tools name them; the cursor tracking and the overlay ask through these.
    void BuildPreviewShape(Shape& shape, const std::vector<Vec3>& points, const std::vector<int>& types)
    {
        BuildShape(shape, points, types);
    }
    bool AllowsAngleConstraint() const { return AllowsConstraint(); }
    bool AllowsGuideSnaps() const { return AllowsRelativeSnaps(); }
    virtual void PointAdded() {}
    virtual void UpdateRulerMarkers();
    virtual void BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values) = 0;
    virtual void DrawOutline(Shape& shape, const std::vector<Vec3>& pts);
    // The closing marker (a click there ends the outline) at a point, the size of the closing
    // distance.
    static void DrawClosingSprite(const Vec3& point);
    static constexpr const char* kClosingPicture = "data\\ui\\closectrlpoint.dds";
    virtual bool AllowsConstraint() const { return true; }
    virtual bool AllowsRelativeSnaps() const { return true; }
    virtual bool UsesPointDimensions() const { return false; }
    virtual bool RotatesOutlineLabels() const { return false; }
    virtual int GetPointValue() const = 0;
    virtual void RemoveLastPoint();

    bool Activate() override;
    void Deactivate() override;
    void AddSnapCandidates(SnapEngine& engine) override;
    bool AcceptsShape() const override { return true; }
    void Update() override;
    void DrawOverlay(int pass) override;
    bool OnMouseMove(int x, int y) override;
    bool OnLButtonDown(int x, int y) override;
    bool OnRButtonUp(int x, int y) override;
    bool OnKeyDown(int key) override;

    // Adds cursorPoint (or closes the outline on its first point) and finishes when asked.
    void AddPoint(bool finish);
    // The Shift constraint of the segment from the last point to the cursor: the plan axes or
    // the diagonals, switching at a ratio of 1:2; y is kept.
    static Vec3 ConstrainSegment(const Vec3& last, const Vec3& cursor);
    // Squared screen distance of two world points in the current view (rounded pixels).
    static float ScreenDistanceSq(const Vec3& a, const Vec3& b);
    // kNearPixels and kClosePixels scaled for the screen, squared.
    static float NearSq();
    static float CloseSq();

    std::vector<Vec3> points;
    std::vector<int> pointValues;
    Vec3 cursorPoint{kUnset, 0, 0};

protected:
    void ClearPoints()
    {
        points.clear();
        pointValues.clear();
    }
};
