#pragma once

// Tool 6: turns the selection about the vertical through its pivot by a drag or a typed angle.
#include "core/Plane.h"
#include "tools/TransformGizmo.h"
#include "tools/TransformTool.h"

class RotateTool : public TransformTool
{
public:
    explicit RotateTool(int index = 6) : TransformTool(index) {}

    int GetPromptId() const override { return 1704; }
    int GetHelpTopicId() const override { return 618; }
    void SetCursorOverSelected() override { ShowCursor(8); }
    void BeginTransform() override { m_fresh = true; }
    std::unique_ptr<TransformObj> NewTransformObj(Object* object) override;
    void UpdateTransformObj(TransformObj& record) override;
    int KeyboardEntry(std::vector<std::unique_ptr<TransformObj>>& list) override;
    void GetPivot(Vec3& out, Object* object) override;
    void DrawOverlay(int pass) override;

    TransformGizmo gizmo;
    Vec3 currentHit{0, 0, 0};
    Vec3 firstHit{0, 0, 0};
    Plane dragPlane{{0, 1, 0}, 0};
    float angle = 0;

private:
    // The angle is computed once per drag step for all records.
    const TransformObj* m_stepLeader = nullptr;
    bool m_fresh = false;
};
