#pragma once

// Tool 9: turns the selected points about the vertical through their middle by a drag or a
// typed angle; a grabbed handle turns the handles of every selected point. Handles are neither
// shown nor picked while it is current.
#include "core/Plane.h"
#include "tools/TransformGizmo.h"
#include "tools/SubTransformTool.h"

class SubRotateTool : public SubTransformTool
{
public:
    enum : int { kRotateCursor = 16 };

    explicit SubRotateTool(int index = 9) : SubTransformTool(index) {}

    bool Activate() override;
    void Deactivate() override;
    int GetPromptId() const override { return canTransform ? 1707 : 1709; }
    int GetHelpTopicId() const override { return 644; }
    void SetCursorOverSelected() override { ShowCursor(kRotateCursor); }
    void BeginTransform() override { m_fresh = true; }
    Mat4 ComputeTransform() override;
    bool KeyboardEntry(RecordList& list) override;
    void DrawOverlay(int pass) override;

    float angle = 0; // radians
    Vec3 firstHit{0, 0, 0};
    Vec3 currentHit{0, 0, 0};
    Plane dragPlane{{0, 1, 0}, 0};
    TransformGizmo gizmo;

private:
    bool m_fresh = false;
    double m_angleStamp = -1;
};
