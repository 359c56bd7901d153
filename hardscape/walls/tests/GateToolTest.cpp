// The gate placing tools: the check for a visible fence before they start, and the wait after
// an add before the next preview.
#include "document/ObjectList.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "document/tests/DesignFixture.h"
#include "hardscape/walls/AddFenceGateTool.h"
#include "hardscape/walls/FenceGatePropDlg.h"
#include "hardscape/walls/PanelFencePropDlg.h"
#include "objects/ClassIds.h"
#include "platform/window/WindowMessages.h"
#include "tools/ToolMgr.h"
#include "hardscape/walls/Fence.h"
#include "hardscape/walls/PanelFence.h"
#include "hardscape/walls/PanelFenceGate.h"
#include "objects/tests/FakeDesignHost.h"
#include "tools/tests/FakeToolHost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Stands in for the program's message boxes and frame counter: boxes are recorded and answered at
// once, and a test sets the frame number itself.
struct BoxesDesign : FakeDesignHost
{
    struct Box
    {
        int id;
        std::wstring argument;
    };
    std::vector<Box> boxes;
    uint32_t frame = 100;
    int MessageBoxRes(int stringId, std::wstring_view argument, uint32_t, WindowHandle) override
    {
        // The argument arrives as a view, so it is copied into a string that can still be compared
        // after the call.
        boxes.push_back({stringId, std::wstring(argument)});
        return 1;
    }
    uint32_t FrameNumber() override { return frame; }
};

// Runs the tools with recorded message boxes and a tool host that makes real objects. Both hosts
// are declared before their guards, so each guard is destroyed while its host still exists.
class GateToolTest : public DesignFixture
{
protected:
    BoxesDesign design;
    ScopedHost<DesignHost> guard{design};
    // The program's own making of objects.
    TableToolHost tools;
    ScopedHost<ToolHost> toolGuard{tools};

    void SetUp() override
    {
        DesignFixture::SetUp();
        const char* source = std::getenv("SODWICK_SOURCE_DIR");
        ASSERT_NE(source, nullptr);
        // The program folder comes first here too, as the gates the tools preview load their
        // models from it.
        SetProgramFolder(FromNativePath(source));
        SuperFileMgr::Create();
        PanelFence::InitDefaultProps();
        Fence::InitDefaultProps();
    }
};

TEST_F(GateToolTest, ATypeWithoutVisibleFencesRefusesWithTheFenceName)
{
    // A missing fence and a hidden one give the same box, 8453. Only a filter that hides the whole
    // type gives 8454.
    struct Case
    {
        const char* what;
        bool fence, hiddenObject, hiddenType;
        int box;  // 0: none, the tool starts
    } cases[] = {
        {"no fence", false, false, false, 8453},
        {"a hidden fence", true, true, false, 8453},
        {"fences hidden by type", true, false, true, 8454},
        {"a visible fence", true, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Walks a copy, because RemoveObject changes the scene's own list during the loop.
        for (Object* o : std::vector<Object*>(scene->Objects()))
            if (o->IsKindOf(PanelFence::kClassId))
                scene->RemoveObject(o);
        // Filters outlast a case, so the one set for a hidden type has to go before the next case.
        scene->GetObjectList().Filters().clear();
        if (c.fence) {
            auto* fence = static_cast<PanelFence*>(App::CreateControl(PanelFence::kClassId));
            fence->InitFromPoints({{0, 0, 0}, {200, 0, 0}});
            scene->AddObject(fence);
            fence->SetStateBits(Object::StateHidden, c.hiddenObject);
        }
        // A filter entry is one number: the class id with the hidden flag set in it.
        if (c.hiddenType)
            scene->GetObjectList().Filters() = {uint32_t(PanelFence::kClassId) | CreateTool::kFilterHidden};
        design.boxes.clear();
        // The class id and the string id 8339 go in as a pair. The fence's name is expected back
        // as the argument of the box.
        const bool accepted = GatePlacingTool::RequireVisibleHosts({PanelFence::kClassId}, {8339});
        EXPECT_EQ(accepted, c.box == 0);
        if (c.box == 0) {
            EXPECT_TRUE(design.boxes.empty());
            continue;
        }
        ASSERT_EQ(design.boxes.size(), 1u);
        EXPECT_EQ(design.boxes[0].id, c.box);
        EXPECT_EQ(design.boxes[0].argument, L"Panel Fence");
        AddPanelFenceGateTool tool;
        // Emptied again, so that the single box counted below is the one from Activate.
        design.boxes.clear();
        EXPECT_FALSE(tool.Activate()) << "the tool does not start";
        EXPECT_EQ(design.boxes.size(), 1u);
        EXPECT_EQ(tool.Preview, nullptr);
    }
}

TEST_F(GateToolTest, NoPreviewWithinTwoFramesOfAnAdd)
{
    AddFenceGateTool tool;
    // Set by hand, since this test never calls Activate. RemovePreviewObjects is expected to clear
    // it at the end.
    tool.selectionSaved = true;
    tool.LastAddFrame = 100;
    struct Case
    {
        uint32_t frame;
        // The add was in frame 100, so frame 101 is still too early and 102, two frames on, is the
        // first to show a preview. The order matters: one tool runs through all the cases, and the
        // preview made last is used after the loop.
        bool preview;
    } cases[] = {{100, false}, {101, false}, {102, true}};
    for (const Case& c : cases) {
        design.frame = c.frame;
        tool.UpdatePreview(10, 10);
        EXPECT_EQ(tool.Preview != nullptr, c.preview) << c.frame;
    }
    ASSERT_NE(tool.Preview, nullptr);
    EXPECT_TRUE(tool.Preview->IsEditing()) << "the preview stays under an edit";
    tool.RemovePreviewObjects();
    EXPECT_EQ(tool.Preview, nullptr);
    EXPECT_FALSE(tool.selectionSaved);
}

} // namespace

// Esc while a gate tool shows its preview: the preview goes, the fence selected before the tool
// started is selected again, and the tool manager is back on the select tool (5).
TEST_F(GateToolTest, EscapeRemovesThePreviewAndGivesTheSelectionBack)
{
    // This local hides the fixture's member of the same name, which is the tool host and not the
    // manager.
    auto* tools = static_cast<ToolMgr*>(App::CreateControl(ClassIds::ToolMgr));
    ASSERT_NE(tools, nullptr);
    // Made current before a tool is chosen, and taken back at the end of the test before the
    // manager is destroyed, so that no pointer to it is left behind.
    ToolMgr::SetCurrent(tools);
    auto* fence = static_cast<PanelFence*>(App::CreateControl(PanelFence::kClassId));
    fence->InitFromPoints({{0, 0, 0}, {200, 0, 0}});
    scene->AddObject(fence);
    scene->SetSelection({fence});
    tools->SetTool(AddPanelFenceGateTool::kToolIndex);
    ASSERT_EQ(tools->GetCurrentTool(), AddPanelFenceGateTool::kToolIndex);
    // The cast gives null when the current tool is of another type, which the check below catches.
    auto* tool = dynamic_cast<AddPanelFenceGateTool*>(tools->CurrentTool());
    ASSERT_NE(tool, nullptr);
    EXPECT_FALSE(fence->IsSelected()) << "the tool keeps the selection aside while it places";
    tool->UpdatePreview(10, 10);
    ASSERT_NE(tool->Preview, nullptr);

    EXPECT_TRUE(tool->OnKeyDown(VK_ESCAPE));
    // The tool is still read after the manager has gone back to tool 5, so it has to outlive the
    // switch.
    EXPECT_EQ(tool->Preview, nullptr);
    EXPECT_TRUE(fence->IsSelected());
    EXPECT_EQ(tools->GetCurrentTool(), 5);
    // A removed gate may still be in the scene's list, so only one without StateRemoved counts as
    // left over.
    for (Object* o : scene->Objects())
        EXPECT_FALSE(o->IsKindOf(PanelFenceGate::kClassId) && !o->HasState(Object::StateRemoved));
    ToolMgr::SetCurrent(nullptr);
    App::DestroyControl(tools);
}

// The panels of the fence kinds and the two gate kinds, over the class defaults and over a
// selection, open help topics of their own.
TEST_F(GateToolTest, EachPanelOpensItsOwnHelpTopics)
{
    auto* fence = static_cast<PanelFence*>(App::CreateControl(PanelFence::kClassId));
    fence->InitFromPoints({{0, 0, 0}, {200, 0, 0}});
    scene->AddObject(fence);
    // The same panel fence serves as the selection for all three dialogs, gate dialogs included:
    // the topic expected depends on the kind of panel and on defaults or selection, not on the
    // object selected.
    const std::vector<Object*> one{fence};
    EXPECT_EQ(FenceGatePropDlg::ForDefaults()->HelpTopic(), 591);
    EXPECT_EQ(FenceGatePropDlg::ForSelection(one)->HelpTopic(), 592);
    EXPECT_EQ(PanelFencePropDlg::ForDefaults()->HelpTopic(), 593);
    EXPECT_EQ(PanelFencePropDlg::ForSelection(one)->HelpTopic(), 594);
    EXPECT_EQ(PanelFenceGatePropDlg::ForDefaults()->HelpTopic(), 595);
    EXPECT_EQ(PanelFenceGatePropDlg::ForSelection(one)->HelpTopic(), 596);
}
