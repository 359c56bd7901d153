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
#include "settings/Settings.h"
#include "ui/UiServices.h"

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
        View::Services services;
        services.markModified = [] { ++modifiedCount; };
        View::SetServices(services);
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
    static void CatchHelp(bool designOpen)
    {
        helpTopics.clear();
        UiServices services;
        services.designOpen = designOpen ? +[] { return true; } : +[] { return false; };
        services.showHelpTopic = [](int topic) { helpTopics.push_back(topic); };
        SetUiServices(services);
    }
    void TearDown() override
    {
        SetUiServices({});
        SetModalHook({});
        m_view.reset();
        m_settings.reset();
        View::SetServices({});
        LogFixture::TearDown();
    }

    static inline int modifiedCount = 0;
    static inline std::vector<int> helpTopics;
    std::unique_ptr<Settings> m_settings;
    Viewport m_viewport;
    std::unique_ptr<View> m_view;
};
