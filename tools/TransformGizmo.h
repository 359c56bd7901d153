#pragma once

// The handles of the move and rotate tools: two plan axis arrows and a vertical one, a scale
// handle on the selection rectangle's top-right corner and a rotate handle on its top-left. The
// metrics follow the screen's DPI; everything is measured in screen pixels.
#include "core/Rect2.h"

#include <vector>

struct Vec3;

// −1 none, 0 x axis, 1 vertical axis (height move), 2 z axis, 3 scale handle, 4 rotate handle.
enum GizmoHandle : int { kNoGizmoHandle = -1, kAxisX = 0, kAxisY = 1, kAxisZ = 2, kScaleHandle = 3, kRotateHandle = 4 };

class TransformGizmo
{
public:
    static constexpr double kNoDistance = 9.999998e13;

    TransformGizmo();

    // The handle under the point: a counting corner handle wins over any axis.
    int HitTest(const std::vector<int>& handles, const Vec3& centre, const Rect2& rect, const int point[2]) const;
    // The hit segment of an axis on the screen; false when the arrow is not shown.
    bool GetAxisArrow(int axis, const Vec3& centre, float start[2], float end[2], float* opacity) const;
    double AxisDistance(int axis, const Vec3& centre, const int point[2]) const;
    double ScaleHandleDistance(const Rect2& rect, const int point[2]) const;
    double RotateHandleDistance(const Rect2& rect, const int point[2]) const;
    // The handles of the list; during a scale or rotate drag only the active one. The hits are
    // the rotate drag's first and current ground points.
    void Draw(const std::vector<int>& handles, const Vec3& centre, const Rect2& rect, int active, bool transforming,
              const Vec3& firstHit, const Vec3& currentHit) const;
    void DrawAxis(int axis, const Vec3& centre, bool highlighted) const;
    // The move tools' handle test and drawing as the running program builds them: the photo
    // program has no axis arrows, so only its scale and rotate handles are measured and drawn;
    // the 3D program's are HitTest and Draw.
    int PickTransformHandle(const std::vector<int>& handles, const Vec3& centre, const Rect2& rect,
                            const int cursor[2]) const;
    void DrawTransformHandles(const std::vector<int>& handles, const Vec3& position, const Rect2& rect, int hovered,
                              bool dragging, const Vec3& firstHit, const Vec3& currentHit) const;
    // The handle picture when idle; while rotating, the circle, the two radii and the swept sector.
    void DrawRotateHandle(const Vec3& centre, const Rect2& rect, bool highlighted, bool transforming,
                          const Vec3& firstHit, const Vec3& currentHit) const;
    float CornerHalfSize() const;
    // The rotation circle's radius in world units at the centre's depth.
    float CircleWorldRadius(const Vec3& centre) const;

    int handleHit;   // squared pixels
    int minSelection; // pixels
    int axisLength;  // pixels
    int axisHit;     // squared pixels
    int circleRadius; // pixels

private:
    bool CornersShown(const Rect2& rect) const;
};
