#pragma once

#include "document/DocumentHost.h"
#include "objects/Control.h"
#include "objects/ControlClass.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class Shape;
class Tool;

// The tool manager: owns one instance of every tool in the fixed tool table, knows the current
// one, switches tools by one rule and hands the view's input, the frame update and the overlay
// drawing to the current tool. It is the application's first input listener, so it sees every
// mouse and key event of the view before the design does.
//
// Ids whose tool class is not part of the program yet keep an empty table entry; asking for one
// makes a navigation-only stand-in current under that id, so the views stay navigable and the
// callers still read back the id they asked for.
class ToolMgr : public Control
{
    SODWICK_CONTROL_CLASS(ToolMgr, Control)
public:
    // Tool ids the design switches to.
    enum : int {
        kNoTool = DocumentHost::kNoTool,
        kSelectTool = DocumentHost::kSelectTool,
        kWalkthroughTool = DocumentHost::kWalkthroughTool,
        kEditViewTool = DocumentHost::kEditViewTool
    };

    explicit ToolMgr(const ObjectHandle& handle);
    ~ToolMgr() override;

    // menuFlag 1: the user picked the move, rotate or scale command (asks for the point-editing
    // counterpart in edit-points mode). -1 does nothing.
    void SetTool(int tool, int menuFlag = 0);
    // The current tool's id; -1 before the first SetTool.
    int GetCurrentTool() const { return m_currentIndex; }
    Tool* CurrentTool() const { return m_currentTool; }
    // The table's tool of the id, null for an empty entry or an id outside the table.
    Tool* GetTool(int index) const;
    // Puts the tool under its own id in place of what stood there (a tool built outside the
    // table, as tests make them); the current tool is never replaced.
    void InstallTool(std::unique_ptr<Tool> tool);
    // How many SetTool calls were made, and the last one as (tool, flag): a request may change
    // nothing (-1, the current tool again, a refused tool), and the callers still see it came.
    uint64_t SetToolCallCount() const { return m_callCount; }
    std::pair<int, int> LastSetToolCall() const { return m_lastCall; }
    // The current tool's help topic, 0 for none; a topic set here takes its place.
    int GetHelpTopic() const;
    void SetHelpTopic(int topic) { m_helpTopic = topic; }

    // Answers of the current tool: whether it edits points, whether it shows the selection's
    // property panel, whether it takes a loaded outline.
    bool IsPointEditTool() const;
    bool ShowsSelectionPanel() const;
    bool CanTakeShape() const;
    // A current drawing tool that takes a loaded outline makes an object of the class from it;
    // false when the current tool is none such.
    bool CreateFromShape(const Shape& shape, int classId);

    void Update() override;
    void Draw() override;
    bool OnLButtonDown(int x, int y) override;
    bool OnLButtonUp(int x, int y) override;
    bool OnMButtonDown(int x, int y) override;
    bool OnMButtonUp(int x, int y) override;
    bool OnRButtonDown(int x, int y) override;
    bool OnRButtonUp(int x, int y) override;
    bool OnMouseWheel(int direction) override;
    bool OnMouseMove(int x, int y) override;
    bool OnKeyDown(int key) override;
    bool OnKeyUp(int key) override;
    // The view switched (code 1): a tool that does not work in the new view gives way to the
    // select tool.
    void Notify(int code) override;

    // The application's tool manager, or null (tests, before start-up).
    static ToolMgr* Current() { return s_current; }
    static void SetCurrent(ToolMgr* manager) { s_current = manager; }
    // SetTool on the application's tool manager, when there is one.
    static void Switch(int tool, int menuFlag = 0)
    {
        if (s_current)
            s_current->SetTool(tool, menuFlag);
    }

private:
    // The tool that stands for the id: the table's, else the id's navigation-only stand-in.
    Tool* ToolFor(int index);

    int m_currentIndex = -1;
    Tool* m_currentTool = nullptr;
    std::vector<std::unique_ptr<Tool>> m_tools;
    std::vector<std::unique_ptr<Tool>> m_standIns;
    int m_setToolDepth = 0;
    int m_helpTopic = 0;
    uint64_t m_callCount = 0;
    std::pair<int, int> m_lastCall{-1, 0};
    static inline ToolMgr* s_current = nullptr;
};
