#pragma once

#include "objects/Control.h"
#include "objects/ControlClass.h"

// The tool manager, first input listener of the application. The tools themselves arrive with
// the tool framework; until then it remembers which tool is current and that tool's help topic.
class ToolMgr : public Control
{
    SODWICK_CONTROL_CLASS(ToolMgr, Control)
public:
    // Tool indices the design switches to.
    enum : int { kNoTool = 0, kSelectTool = 5, kWalkthroughTool = 16 };

    explicit ToolMgr(const ObjectHandle& handle) : Control(handle) {}

    void SetTool(int tool, bool /*flag*/ = false) { m_tool = tool; }
    int GetCurrentTool() const { return m_tool; }
    // The current tool's help topic, 0 for none.
    int GetHelpTopic() const { return m_helpTopic; }
    void SetHelpTopic(int topic) { m_helpTopic = topic; }

    // The application's tool manager, or null (tests, tools not yet made).
    static ToolMgr* Current() { return s_current; }
    static void SetCurrent(ToolMgr* manager) { s_current = manager; }

private:
    int m_tool = kNoTool;
    int m_helpTopic = 0;
    static inline ToolMgr* s_current = nullptr;
};
