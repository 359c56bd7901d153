#pragma once

// Tool 7: scales the selection about its pivot by a vertical drag or a typed percentage.
#include "tools/TransformTool.h"

class ScaleTool : public TransformTool
{
public:
    // Pixels of upward drag that double the size.
    static constexpr float kMinFactor = 0.01f;

    explicit ScaleTool(int index = 7) : TransformTool(index) {}

    int GetPromptId() const override { return 1705; }
    int GetHelpTopicId() const override { return 619; }
    void SetCursorOverSelected() override { ShowCursor(9); }
    std::unique_ptr<TransformObj> NewTransformObj(Object* object) override;
    void UpdateTransformObj(TransformObj& record) override;
    int KeyboardEntry(std::vector<std::unique_ptr<TransformObj>>& list) override;
    void GetPivot(Vec3& out, Object* object) override;
    void DrawOverlay(int pass) override;

    float factor = 1;
};
