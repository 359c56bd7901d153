#pragma once

// Tool 14: two points set a mirror axis on the ground; the selected objects are copied,
// mirrored across the vertical plane through the axis, and the copies added as one undo step.
#include "core/Mat4.h"
#include "core/Vec3.h"
#include "shape/SnapEngine.h"
#include "tools/Tool.h"

#include <vector>

class MirrorTool : public Tool
{
public:
    static constexpr int kMirrorCursor = 87;
    static constexpr float kNearPixels = 7.0f;

    explicit MirrorTool(int index = 14) : Tool(index) {}

    bool Activate() override;
    void Deactivate() override;
    void RestoreCursor() override { ShowCursor(kMirrorCursor); }
    int GetPromptId() const override { return 1715; }
    int GetHelpTopicId() const override { return 621; }
    void Update() override;
    void DrawOverlay(int pass) override;
    bool OnMouseMove(int x, int y) override;
    bool OnLButtonDown(int x, int y) override;
    bool OnRButtonUp(int x, int y) override;
    bool OnKeyDown(int key) override;

    void AddPointAtCursor();
    void AddPoint(const Vec3& point);
    void MirrorSelection();
    // The reflection across the vertical plane through p0 and p1.
    static Mat4 MirrorMatrix(const Vec3& p0, const Vec3& p1);

    Vec3 currentPoint{0, 0, 0};
    std::vector<Vec3> axisPoints;
    SnapEngine snap;

private:
    Vec3 Constrained(const Vec3& p) const;
};
