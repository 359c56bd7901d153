#pragma once

// Tool 8, the move tool of edit-points mode: drags the selected points (or a grabbed handle)
// freely, along a gizmo axis or, for points with heights of their own, up and down; snaps a
// single point against its neighbours; nudges with Shift and the arrow keys; types a move.
#include "core/Plane.h"
#include "shape/SnapEngine.h"
#include "tools/SubTransformTool.h"
#include "tools/TransformGizmo.h"

class SubMoveTool : public SubTransformTool
{
public:
    static constexpr float kMinCoordinate = -9000.0f, kMaxCoordinate = 45000.0f;
    enum : int { kAxisCursor = 3, kVerticalCursor = 4, kPointMoveCursor = 15, kHeightMoveCursor = 18 };

    explicit SubMoveTool(int index = 8) : SubTransformTool(index) {}
    ~SubMoveTool() override;

    bool Activate() override;
    int GetPromptId() const override { return canTransform ? 1706 : 1709; }
    void GetPromptText(std::wstring& text) const override;
    void AddSnapCandidates(SnapEngine& engine) override;
    void Update() override;
    void DrawOverlay(int pass) override;
    bool OnLButtonDown(int x, int y) override;
    bool OnKeyDown(int key) override;
    void SetCursorOverSelected() override;
    void SetCursorOverUnselected() override { SetCursorOverSelected(); }
    void SetDefaultCursor() override;
    Mat4 ComputeTransform() override;
    bool KeyboardEntry(RecordList& list) override;
    void BeginTransform() override;
    void TransformUpdated() override;
    void EndTransform() override;
    bool MovesGrabbedHandleAlone() const override { return true; }

    void UpdateHover();
    // What the pointer is over at cursorPos (points, the gizmo's axes) and what the selection
    // allows, as each frame finds it before the pointer moves on.
    void UpdateHoverState();
    // A press on a gizmo axis: every selected point and handle grabbed at once, no selection
    // change and no 2-pixel rule.
    void BeginAxisMove();
    // A drag that changes the points' heights (vertical-drag flag or the height arrow).
    bool HeightDrag() const;
    bool SetAxisCursor();
    // The gizmo's handles for the selection: the plan axes and, in the perspective view, the
    // vertical one.
    void GetHandleList(std::vector<int>& out) const;
    // Keeps only one plan component: the larger (dominant axis; equal: z) or the hovered axis.
    void ConstrainOffset(Vec3& v) const;
    // The move of one snapped point: the neighbours of a single point are its references.
    void SnapOffset();
    static float NudgeStep();
    // Points go up and down: a height drag, or a drag held to the gizmo's vertical axis.
    bool MovesVertically() const { return heightMode || hoveredAxis == kAxisY; }
    // The current tool is this one (tool 8) moving points up or down: the outline objects then
    // label their points with their heights.
    static bool CurrentMovesPointsVertically();

    TransformGizmo gizmo;
    int hoveredAxis = kNoGizmoHandle;
    Plane dragPlane{{0, 1, 0}, 0};
    Vec3 firstHit{0, 0, 0};
    Vec3 currentHit{0, 0, 0};
    Vec3 offset{0, 0, 0};
    bool heightMode = false;
    bool dominantAxis = false;
    bool allHaveHeights = false;
    bool allMoveInPlan = false;
    int selectedCount = 0;
    bool hoveringSelected = false;
    bool hoveringUnselected = false;
    SnapEngine snapEngine;

private:
    bool m_fresh = false;
};
