#pragma once

// The tool fixture over an open design: the program's strings, a fresh design with snapping
// off, commands run through the program's undo stack and Shift and Ctrl as the case holds them
// (heldKeys); the select tool current over a plan view from the given height.
#include "app/App.h"
#include "core/ScreenScale.h"
#include "core/StringTable.h"
#include "document/Cmd.h"
#include "document/Scene.h"
#include "objects/ClassIds.h"
#include "platform/window/WindowHandle.h"
#include "tools/tests/ToolFixture.h"

class DesignToolFixture : public ToolFixture
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(StartWindowSystem()); }
    static void TearDownTestSuite() { StopWindowSystem(); }
    void SetUpDesign(float planHeight)
    {
        ToolFixture::SetUp();
        StringTable::LoadProgram("designer");
        m_scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(m_scene);
        m_scene->ResetDesign();
        s_scene = m_scene;
        App::ClearCommands();
        heldKeys = 0;
        m_settings->SnapEnabled = false;
        UseHost(m_undoDesign);
        UseHost(m_keys);
        Plan({1500, 0, 1500}, planHeight);
        m_tools->SetTool(1, 0);
        m_tools->SetTool(ToolMgr::kSelectTool, 0);
    }
    void TearDown() override
    {
        SetScreenDpi(96);
        App::ClearCommands();
        ToolFixture::TearDown();
        App::SetScene(nullptr);
    }

    // Commands go through the program's undo stack.
    struct UndoDesign : Design
    {
        void DoCommand(std::unique_ptr<Cmd> command) override { App::DoCommand(std::move(command)); }
    };
    struct HeldKeys : FakeToolHost
    {
        bool KeyHeld(unsigned modifier) override { return (heldKeys & modifier) != 0; }
    };

    static inline unsigned heldKeys = 0;
    UndoDesign m_undoDesign;
    HeldKeys m_keys;
    Scene* m_scene = nullptr;
};
