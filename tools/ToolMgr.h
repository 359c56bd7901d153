#pragma once

#include "objects/Control.h"
#include "objects/ControlClass.h"

#include <utility>
#include <vector>

// The tool manager, first input listener of the application. The tools themselves arrive with
// the tool framework; until then it remembers which tool is current, every switch it was asked
// for, and the answers of the current tool that the design reads.
class ToolMgr : public Control
{
    SODWICK_CONTROL_CLASS(ToolMgr, Control)
public:
    // Tool indices the design switches to.
    enum : int { kNoTool = 0, kSelectTool = 5, kWalkthroughTool = 16 };

    explicit ToolMgr(const ObjectHandle& handle) : Control(handle) {}

    // flag 1 switches even to the current tool, which refreshes it.
    void SetTool(int tool, int flag = 0)
    {
        m_tool = tool;
        m_calls.emplace_back(tool, flag);
    }
    int GetCurrentTool() const { return m_tool; }
    // Every SetTool call as (tool, flag), oldest first.
    const std::vector<std::pair<int, int>>& SetToolCalls() const { return m_calls; }
    // The current tool's help topic, 0 for none.
    int GetHelpTopic() const { return m_helpTopic; }
    void SetHelpTopic(int topic) { m_helpTopic = topic; }

    // Answers of the current tool: whether it edits points, whether it shows the selection's
    // property panel, whether it takes a loaded outline.
    bool IsPointEditTool() const { return m_pointEditTools && m_tool == m_pointEditTool; }
    bool ShowsSelectionPanel() const { return true; }
    bool CanTakeShape() const { return false; }
    // Names the tool that edits points (the tool table arrives with the tools).
    void SetPointEditTool(int tool)
    {
        m_pointEditTool = tool;
        m_pointEditTools = true;
    }

    // The application's tool manager, or null (tests, tools not yet made).
    static ToolMgr* Current() { return s_current; }
    static void SetCurrent(ToolMgr* manager) { s_current = manager; }
    // SetTool on the application's tool manager, when there is one.
    static void Switch(int tool, int flag = 0)
    {
        if (s_current)
            s_current->SetTool(tool, flag);
    }

private:
    int m_tool = kNoTool;
    int m_helpTopic = 0;
    int m_pointEditTool = 0;
    bool m_pointEditTools = false;
    std::vector<std::pair<int, int>> m_calls;
    static inline ToolMgr* s_current = nullptr;
};
