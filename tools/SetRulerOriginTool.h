#pragma once

// Tool 81: the rulers' origin follows the mouse (snapped) and a click sets it as one undo step.
// Leaving the tool any other way (Esc, another tool, the program losing activation) puts back
// the origin it found.
#include "core/Vec3.h"
#include "shape/SnapEngine.h"
#include "tools/Tool.h"

class SetRulerOriginTool : public Tool
{
public:
    static constexpr int kToolId = 81, kPromptId = 1804, kCursorEntry = 3;

    SetRulerOriginTool() : Tool(kToolId) {}
    ~SetRulerOriginTool() override;

    bool Activate() override;
    void Deactivate() override;
    void RestoreCursor() override { ShowCursor(kCursorEntry); }
    int GetPromptId() const override { return kPromptId; }
    void Update() override;
    void DrawOverlay(int pass) override;
    bool OnLButtonDown(int x, int y) override;
    bool OnRButtonDown(int x, int y) override;

    void Commit();

    Vec3 originBefore{0, 0, 0};
    SnapEngine snap;

private:
    bool m_committed = false;
};
