#pragma once

// Turns the side edges of the terrain cut at the two ends of the selected open retaining walls:
// a handle sticks out of each end along the cut edge, and dragging it turns the edge.
#include "core/Vec3.h"
#include "objects/ObjectHandle.h"
#include "tools/Tool.h"

#include <vector>

class RetWall;

class RetWallCutTool : public Tool
{
public:
    static constexpr int kToolIndex = 78;
    static constexpr int kPromptId = 9930;
    static constexpr float kHandleLength = 60.0f;
    static constexpr float kHitPixels = 17.5f;
    static constexpr uint32_t kHandleColour = 0xFFFFFBA7u;
    static constexpr int kOverHandleCursor = 3175;
    static constexpr int kElsewhereCursor = 3109;

    RetWallCutTool();

    bool Activate() override;
    void Deactivate() override;
    void RestoreCursor() override;
    int GetPromptId() const override { return kPromptId; }
    void DrawOverlay(int pass) override;
    bool OnMouseMove(int x, int y) override;
    bool OnLButtonDown(int x, int y) override;
    bool OnLButtonUp(int x, int y) override;
    void Cancel() override;

    // The handle nearest the cursor within the pick distance becomes the hovered one.
    void HitTestHandles(int x, int y);
    void DragHandle(int x, int y);
    // Sets the direction on the held wall's end; with commit as one undoable step.
    void ApplyAngle(const Vec3& direction, bool commit);
    // The direction a drag to the plan point gives, or the current one when the point is within
    // 0.1 of the end point.
    Vec3 DirectionTowards(const Vec3& point) const;

    std::vector<ObjectHandle> Walls;
    ObjectHandle Target;
    int End = -1;
    Vec3 EndPoint{0, 0, 0};
    Vec3 Direction{1, 0, 0};
    Vec3 PickedDirection{1, 0, 0};
    bool Holding = false;

    RetWall* TargetWall() const;
};
