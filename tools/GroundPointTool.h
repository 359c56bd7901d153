#pragma once

// What the tools that draw the ground-shaping objects share: the ground point under the mouse,
// the held modifier keys, screen distances in whole pixels, and handing a new object to the
// design as one undoable step.
#include "core/Vec3.h"
#include "tools/Tool.h"

class Control;
class Object;

class GroundPointTool : public Tool
{
public:
    using Tool::Tool;

    // Makes a design object of the class (the program's object table); the program installs it.
    static inline Control* (*CreateControl)(int classId) = nullptr;

    bool OnKeyDown(int key) override;
    bool OnKeyUp(int key) override;
    // The press that placed a point held the mouse; its release lets go.
    bool OnLButtonUp(int x, int y) override;
    void Deactivate() override;

    // The pick distance of points on screen, 14 px at 96 DPI.
    static int PickDistance();
    // The point's whole-pixel position in the current view; false without a view or behind the
    // camera.
    static bool ScreenPosition(const Vec3& point, int out[2]);
    // Squared whole-pixel distance of the two points on screen; -1 when either has none.
    static long long ScreenDistanceSquared(const Vec3& a, const Vec3& b);

    bool shiftHeld = false;
    bool ctrlHeld = false;
    Vec3 cursor{0, 0, 0};

protected:
    // The snapped ground point under the screen point, kept as the cursor.
    Vec3 PickGround(int x, int y);
    // A new object of the class, null when the program makes none.
    static Object* NewObject(int classId);
    // Adds the object with the command's name as one undoable step; back to the select tool
    // unless Ctrl is held.
    void AddObject(Object* object, int commandId);
    void ShowRulerMarker(const Vec3& fixed, const Vec3& moving);
    void HideRulerMarker();
};

// -1, 0 or 1, with a dead zone of 1e-5 so that a zero extent stays zero.
inline float DeadZoneSign(float v) { return v < -1e-5f ? -1.0f : v > 1e-5f ? 1.0f : 0.0f; }

// The offset from the placed point snapped to a multiple of 45 degrees; the height is kept.
Vec3 ConstrainTo45Degrees(const Vec3& from, const Vec3& to);
