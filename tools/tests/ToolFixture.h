#pragma once

// A view of 800 x 600 pixels on a window-less viewport, the tool manager in front of it and a
// program clock the case sets; the view's switches reach the tool manager as in the program.
#include "app/tests/LogFixture.h"
#include "core/Vec3.h"
#include "platform/window/WindowMessages.h"
#include "render/View.h"
#include "render/Viewport.h"
#include "render/tests/FakeRenderHost.h"
#include "settings/Settings.h"
#include "tools/Tool.h"
#include "tools/ToolMgr.h"
#include "tools/ToolServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

class ToolFixture : public LogFixture
{
protected:
    static inline double s_now = 0;
    static inline float s_step = 0;
    static inline Scene* s_scene = nullptr;

    void SetUp() override
    {
        LogFixture::SetUp();
        s_now = 0;
        s_step = 1.0f / 60;
        Tool::buttonsDown = 0;
        ToolServices services;
        services.programTime = [] { return s_now; };
        services.frameStep = [] { return s_step; };
        services.scene = [] { return s_scene; };
        SetToolServices(services);
        m_listenersHost = std::make_unique<ScopedHost<RenderHost>>(m_listeners);
        m_settings = std::make_unique<Settings>();
        m_viewport.Resize(800, 600);
        m_view = std::make_unique<View>();
        m_view->SetViewport(&m_viewport);
        m_tools = std::make_unique<ToolMgr>(ObjectHandle{1, 1});
        ToolMgr::SetCurrent(m_tools.get());
        m_tools->SetTool(ToolMgr::kSelectTool, 0);
    }
    void TearDown() override
    {
        ToolMgr::SetCurrent(nullptr);
        m_tools.reset();
        m_view.reset();
        m_settings.reset();
        m_listenersHost.reset();
        SetToolServices({});
        s_scene = nullptr;
        Tool::buttonsDown = 0;
        LogFixture::TearDown();
    }

    void Perspective(const Vec3& eye, const Vec3& target)
    {
        m_view->cameras[2].eye = eye;
        m_view->cameras[2].target = target;
        m_view->currentView = 2;
        m_view->UpdateCamera();
    }
    void Plan(const Vec3& target, float height)
    {
        m_view->cameras[0].eye = {target.x, height, target.z};
        m_view->cameras[0].target = target;
        m_view->currentView = 0;
        m_view->UpdateCamera();
    }
    ViewCamera& Record() { return m_view->Record(); }
    Tool& Current() { return *m_tools->CurrentTool(); }
    // The frame update at program time t.
    void FrameAt(float t)
    {
        s_now = t;
        m_tools->Update();
    }
    // The ground (y = 0) under a screen point.
    Vec3 GroundUnder(int x, int y)
    {
        const int screen[2] = {x, y};
        Vec3 origin{}, farPoint{};
        m_view->GetPickRay(screen, origin, farPoint);
        const float t = origin.y / (origin.y - farPoint.y);
        return origin + (farPoint - origin) * t;
    }
    static float Distance(const Vec3& a, const Vec3& b) { return Length(b - a); }

    // The program's listeners: the tool manager hears the view change.
    struct Listeners : FakeRenderHost
    {
        void NotifyListeners(int code) override
        {
            if (ToolMgr* tools = ToolMgr::Current())
                tools->Notify(code);
        }
    } m_listeners;
    std::unique_ptr<ScopedHost<RenderHost>> m_listenersHost;
    std::unique_ptr<Settings> m_settings;
    Viewport m_viewport;
    std::unique_ptr<View> m_view;
    std::unique_ptr<ToolMgr> m_tools;
};
