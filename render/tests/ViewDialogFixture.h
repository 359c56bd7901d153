#pragma once

// The view's dialogs under test: a perspective view over a 400 x 300 viewport, in settings of
// its own, counting how often the design is marked modified.
#include "app/tests/LogFixture.h"
#include "core/Vec3.h"
#include "platform/window/Dialog.h"
#include "platform/window/DialogSeams.h"
#include "platform/window/WindowHandle.h"
#include "render/View.h"
#include "render/Viewport.h"
#include "render/tests/FakeRenderHost.h"
#include "settings/Settings.h"
#include "ui/tests/FakeUiHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class ViewDialogFixture : public LogFixture
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(StartWindowSystem()); }
    static void TearDownTestSuite() { StopWindowSystem(); }
    // Call from SetUp after LogFixture::SetUp.
    void MakeView(const Vec3& eye, const Vec3& target)
    {
        modifiedCount = 0;
        m_modifiedHost = std::make_unique<ScopedHost<RenderHost>>(m_modified);
        m_settings = std::make_unique<Settings>();
        m_viewport.Resize(400, 300);
        m_view = std::make_unique<View>();
        m_view->SetViewport(&m_viewport);
        m_view->cameras[2].eye = eye;
        m_view->cameras[2].target = target;
        m_view->currentView = 2;
        m_view->UpdateCamera();
    }
    // Help shows its topics here; with designOpen false no design exists.
    void CatchHelp(bool designOpen)
    {
        helpTopics.clear();
        m_help.designOpen = designOpen;
    }
    void TearDown() override
    {
        SetModalHook({});
        m_view.reset();
        m_settings.reset();
        m_modifiedHost.reset();
        LogFixture::TearDown();
    }

    // Counts the design marked modified.
    struct ModifiedCount : FakeRenderHost
    {
        void MarkModified() override { ++modifiedCount; }
    } m_modified;
    std::unique_ptr<ScopedHost<RenderHost>> m_modifiedHost;
    static inline int modifiedCount = 0;
    static inline std::vector<int> helpTopics;
    // The program the dialogs' help buttons ask.
    struct HelpProgram : FakeUiHost
    {
        bool DesignOpen() override { return designOpen; }
        void ShowHelpTopic(int topic) override { helpTopics.push_back(topic); }
        bool designOpen = false;
    };
    HelpProgram m_help;
    ScopedHost<UiHost> m_helpGuard{m_help};
    std::unique_ptr<Settings> m_settings;
    Viewport m_viewport;
    std::unique_ptr<View> m_view;
};
