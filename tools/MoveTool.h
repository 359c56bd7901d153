#pragma once

// Tool 5, the tool the program returns to: selects, moves the selection by dragging (the height
// with Ctrl), nudges it with Shift and the arrow keys, and carries the gizmo whose arrows move
// along one axis and whose corner handles scale and rotate.
#include "core/Plane.h"
#include "shape/SnapEngine.h"
#include "tools/TransformGizmo.h"
#include "tools/TransformTool.h"

#include <string>

class TranslateObj;

class MoveTool : public TransformTool
{
public:
    static constexpr float kMinCoordinate = -9000.0f, kMaxCoordinate = 45000.0f;

    explicit MoveTool(int index = 5);

    bool Activate() override;
    void Deactivate() override;
    void GetPromptText(std::wstring& text) const override;
    void SelectionChanged() override { UpdateHandleKinds(); }
    void Update() override;
    void DrawOverlay(int pass) override;
    bool OnLButtonDown(int x, int y) override;
    bool OnLButtonUp(int x, int y) override;
    bool OnKeyDown(int key) override;
    void Cancel() override;
    void SetCursorOverSelected() override;
    void SetCursorOverUnselected() override;
    void SetCursorLocked() override;
    void SetDefaultCursor() override;
    void BeginTransform() override;
    void TransformUpdated() override;
    void EndTransform() override;
    std::unique_ptr<TransformObj> NewTransformObj(Object* object) override;
    void UpdateTransformObj(TransformObj& record) override;
    int KeyboardEntry(std::vector<std::unique_ptr<TransformObj>>& list) override;

    void UpdateHandleKinds();
    // The handle under the cursor, or none, as the selection, the keys held and a running
    // change choose it.
    void ChooseHandle();
    void GetHandleList(std::vector<int>& out) const;
    bool SetHandleCursor();
    void PrepareHandleDrag(int x, int y);
    void ComputeMoveOffset(TranslateObj& record);
    // Snaps the drag's offset when snapping is on: a lone outline-less object lands where it
    // snaps, anything else keeps the grid node under the press on the grid.
    void SnapMoveOffset(const TranslateObj& record);
    Vec3 GizmoCentre() const;
    // Where the rulers' markers follow a move from: a lone shapeless object's reference point,
    // else the grid node under the press.
    Vec3 RulerBase() const;
    // The nudge step in inches.
    static float NudgeStep();

    TransformGizmo gizmo;
    SnapEngine snapEngine;
    int handle = kNoGizmoHandle;
    Vec3 firstHit{0, 0, 0};
    Vec3 currentHit{0, 0, 0};
    Vec3 offset{0, 0, 0};
    Plane dragPlane{{0, 1, 0}, 0};
    bool elevationSupported = false;
    bool planAxesAllowed = false;
    bool verticalAxisAllowed = false;
    bool scaleHandleAllowed = false;
    bool rotateHandleAllowed = false;
    bool dominantAxis = false;
    Rect2 rectAtPress;
    float angle = 0;
    float scaleShown = 1;

private:
    bool m_freshStep = false;
    // The drag plane was made for a height change.
    bool m_heightPlane = false;
    // The markers wait for the first step's hit before they are shown.
    bool m_rulerPending = false;
    bool m_rulerShown = false;
};

// The help-bar texts of a running change.
std::wstring ShowDistanceStatus(const Vec3& offset, bool vertical);
std::wstring ShowAngleStatus(float angle);
std::wstring ShowScaleStatus(float factor);
// The turn of a rotate drag (radians): on the ground plane the change of heading about the
// pivot, on an upright plane 0.3 degree per pixel of a 1920-pixel screen; snapped to the angle
// step within 5 degrees.
float RotationAngleFromDrag(const int cursor[2], const int press[2], const Vec3& pivot, Vec3& firstHit,
                            Vec3& currentHit, Plane& plane, bool fresh, int screenWidth);
