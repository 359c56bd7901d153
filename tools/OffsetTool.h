#pragma once

// Tool 13: grows or shrinks the selected outlines, half a unit for each pixel dragged up (out)
// or down (in), or by a typed distance. A selection holding an object that cannot be offset
// sends the user back to the select tool.
#include "tools/TransformTool.h"

class OffsetTool : public TransformTool
{
public:
    enum : int { kOffsetCursor = 73 };

    explicit OffsetTool(int index = 13) : TransformTool(index) {}

    int GetPromptId() const override { return 1714; }
    int GetHelpTopicId() const override { return 620; }
    void Update() override;
    void SetCursorOverSelected() override { ShowCursor(kOffsetCursor); }
    std::unique_ptr<TransformObj> NewTransformObj(Object* object) override;
    void UpdateTransformObj(TransformObj& record) override;
    int KeyboardEntry(std::vector<std::unique_ptr<TransformObj>>& list) override;
    void GetPivot(Vec3& out, Object* object) override;

    // Back to tool 5 when a selected object refuses the offset.
    void CheckSelection();
    // What the help bar shows of a running drag.
    std::wstring StatusText() const;

    float distance = 0;
};
