#pragma once

// Tool 10: scales the selected points about their middle by a vertical drag or a typed
// percentage; a grabbed handle scales the handles of every selected point.
#include "tools/SubTransformTool.h"

class SubScaleTool : public SubTransformTool
{
public:
    static constexpr float kDoublingPixels = 75.0f;
    static constexpr float kMinShown = 0.1f, kMinApplied = 0.01f;
    enum : int { kScaleCursor = 17 };

    explicit SubScaleTool(int index = 10) : SubTransformTool(index) {}

    int GetPromptId() const override { return canTransform ? 1708 : 1709; }
    int GetHelpTopicId() const override { return 645; }
    void SetCursorOverSelected() override { ShowCursor(kScaleCursor); }
    Mat4 ComputeTransform() override;
    bool KeyboardEntry(RecordList& list) override;

    float shownFactor = 1;
};
