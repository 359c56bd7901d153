#include "tools/ToolMgr.h"

#include "core/Edition.h"
#include "core/Log.h"
#include "document/ObjectList.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "objects/Object.h"
#include "platform/window/WindowMessages.h"
#include "render/RenderContext.h"
#include "render/RenderHost.h"
#include "render/View.h"
#include "tools/AddShapeTool.h"
#include "tools/StandInTool.h"
#include "tools/Tool.h"
#include "tools/ToolTable.h"

#include <vector>

namespace {
// The id that never names a tool.
constexpr int kEmptyToolId = 98;
} // namespace

ToolMgr::ToolMgr(const ObjectHandle& handle) : Control(handle), m_tools(kToolCount), m_standIns(kToolCount)
{
    for (int i = 0; i < kToolCount; ++i)
        m_tools[i].reset(MakeTool(i));
}

ToolMgr::~ToolMgr()
{
    // Another manager may be registered by now, and its pointer must survive this destruction.
    if (s_current == this)
        s_current = nullptr;
}

Tool* ToolMgr::GetTool(int index) const
{
    return index >= 0 && index < kToolCount ? m_tools[index].get() : nullptr;
}

void ToolMgr::InstallTool(std::unique_ptr<Tool> tool)
{
    // Replacing the current entry would destroy the tool m_currentTool still points to. A refused
    // tool is destroyed on return, since the argument owns it.
    if (!tool || tool->Index() < 0 || tool->Index() >= kToolCount || tool->Index() == kEmptyToolId ||
        tool->Index() == m_currentIndex)
        return;
    m_tools[tool->Index()] = std::move(tool);
}

Tool* ToolMgr::ToolFor(int index)
{
    if (Tool* tool = GetTool(index))
        return tool;
    if (index < 0 || index >= kToolCount || index == kEmptyToolId)
        return nullptr;
    if (!m_standIns[index])
        m_standIns[index] = std::make_unique<StandInTool>(index);
    return m_standIns[index].get();
}

void ToolMgr::SetTool(int index, int menuFlag)
{
    // Recorded before the early returns, so -1 and nested calls count too.
    ++m_callCount;
    m_lastCall = {index, menuFlag};
    ++m_setToolDepth;
    // Lowers the depth on every return path; a missed decrement would make later switches look
    // nested and be dropped.
    struct Leave
    {
        int& depth;
        ~Leave() { --depth; }
    } leave{m_setToolDepth};
    if (index == -1)
        return;
    // A call made from within a switch arrives at depth 2 and is dropped, so the index and pointer
    // cannot change halfway through.
    if (m_setToolDepth > 1) {
        Log("Preventing recursion in SetTool");
        return;
    }
    Tool* requested = ToolFor(index);
    if (!requested) {
        Log("No tool %d", index);
        return;
    }
    int target = requested->GetRedirectToolId(index, menuFlag);
    Scene* scene = TheDesignHost().OpenDesign();
    if (scene) {
        // One selected object may ask for a tool of its own (a model, its own move tool).
        std::vector<Object*> selected;
        {
            ObjectListLock lock(&scene->GetObjectList());
            scene->GetSelectedObjects(selected, false);
        }
        // The object receives the id after the tool's redirect, so its answer has the later say.
        if (selected.size() == 1)
            target = selected[0]->OverrideToolId(target);
    }
    // Move, rotate and scale picked by the user while points are edited work on the points.
    if (scene && scene->editPointsMode && menuFlag == 1 && target >= kSelectTool && target <= kSelectTool + 2)
        target += 3;
    // Looked up again because the id may have moved: a menu pick of kSelectTool + 1 while editing
    // points is kSelectTool + 4 here.
    Tool* next = ToolFor(target);
    if (!next) {
        Log("No tool %d", target);
        return;
    }
    // Compared after all redirects, so a different requested id that ends at the current tool only
    // restores the cursor.
    if (target == m_currentIndex) {
        if (m_currentTool)
            m_currentTool->RestoreCursor();
        return;
    }
    const bool editPointsBefore = scene && scene->editPointsMode;
    // Set before Activate, so the new tool starts in its own mode.
    if (scene)
        scene->SetEditPointsMode(next->UsesEditPointsMode());
    const int oldIndex = m_currentIndex;
    Tool* oldTool = m_currentTool;
    if (oldTool)
        oldTool->Deactivate();
    m_currentIndex = target;
    m_currentTool = next;
    if (!next->Activate()) {
        // The refusing tool said why; the previous tool carries on, in the mode it had.
        if (scene)
            scene->SetEditPointsMode(editPointsBefore);
        m_currentIndex = oldIndex;
        m_currentTool = oldTool;
        // It was deactivated above and has to be started again. On a first switch there is none,
        // and the index returns to -1.
        if (oldTool)
            oldTool->Activate();
    }
    // Also reached after a refusal, and then it tests the restored tool.
    if (m_currentTool && m_currentTool->WorksOnSelection()) {
        if (scene) {
            scene->selectionChanged = true;
            scene->ClearDebugDrawings();
        }
    } else {
        TheRenderHost().UpdateUi();
    }
}

int ToolMgr::GetHelpTopic() const
{
    if (m_helpTopic != 0)
        return m_helpTopic;
    return m_currentTool ? EditionHelpTopic(m_currentTool->GetHelpTopicId()) : 0;
}

bool ToolMgr::IsPointEditTool() const { return m_currentTool && m_currentTool->UsesEditPointsMode(); }
bool ToolMgr::ShowsSelectionPanel() const { return !m_currentTool || m_currentTool->WorksOnSelection(); }
bool ToolMgr::CanTakeShape() const { return m_currentTool && m_currentTool->CanTakeShape(); }

bool ToolMgr::CreateFromShape(const Shape& shape, int classId)
{
    // The cast gives null for a tool of another class, which is reported as false; true means only
    // that the tool was handed the shape.
    auto* tool = CanTakeShape() ? dynamic_cast<AddShapeTool*>(m_currentTool) : nullptr;
    if (tool)
        tool->CreateFromShape(shape, classId);
    return tool != nullptr;
}

void ToolMgr::Update()
{
    if (m_currentTool)
        m_currentTool->Update();
}

void ToolMgr::Draw()
{
    // Only the on-screen view shows the tool; previews, prints and offline renders do not.
    const RenderContext* context = RenderContext::Current();
    if (m_currentTool && context && context->purpose == 1)
        m_currentTool->DrawOverlay(0);
}

bool ToolMgr::OnLButtonDown(int x, int y)
{
    Tool::buttonsDown |= MK_LBUTTON;
    return m_currentTool && m_currentTool->OnLButtonDown(x, y);
}

bool ToolMgr::OnLButtonUp(int x, int y)
{
    Tool::buttonsDown &= ~MK_LBUTTON;
    return m_currentTool && m_currentTool->OnLButtonUp(x, y);
}

bool ToolMgr::OnMButtonDown(int x, int y)
{
    Tool::buttonsDown |= MK_MBUTTON;
    return m_currentTool && m_currentTool->OnMButtonDown(x, y);
}

bool ToolMgr::OnMButtonUp(int x, int y)
{
    Tool::buttonsDown &= ~MK_MBUTTON;
    return m_currentTool && m_currentTool->OnMButtonUp(x, y);
}

bool ToolMgr::OnRButtonDown(int x, int y)
{
    Tool::buttonsDown |= MK_RBUTTON;
    return m_currentTool && m_currentTool->OnRButtonDown(x, y);
}

bool ToolMgr::OnRButtonUp(int x, int y)
{
    Tool::buttonsDown &= ~MK_RBUTTON;
    return m_currentTool && m_currentTool->OnRButtonUp(x, y);
}

bool ToolMgr::OnMouseWheel(int direction) { return m_currentTool && m_currentTool->OnMouseWheel(direction); }
bool ToolMgr::OnMouseMove(int x, int y) { return m_currentTool && m_currentTool->OnMouseMove(x, y); }
bool ToolMgr::OnKeyDown(int key) { return m_currentTool && m_currentTool->OnKeyDown(key); }
bool ToolMgr::OnKeyUp(int key) { return m_currentTool && m_currentTool->OnKeyUp(key); }

void ToolMgr::Notify(int code)
{
    if (!m_currentTool)
        return;
    m_currentTool->ViewChanged(code, 0, 0);
    if (code != 1)
        return;
    const View* view = View::Current();
    // Without a view, or with a negative index such as -1, view 2 is assumed; 0 stays 0.
    const int viewIndex = view ? (view->currentView < 0 ? 2 : view->currentView) : 2;
    if (!m_currentTool->SupportsView(viewIndex))
        SetTool(kSelectTool, 0);
}
