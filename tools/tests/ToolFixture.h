#pragma once

// A view of 800 x 600 pixels on a window-less viewport, the tool manager in front of it, a
// program clock the case sets and the design the case opens (s_scene); the view's switches
// reach the tool manager as in the program, and outlines measure their pick distances in that
// view's pixels as the program's shape host has them do. A derived fixture puts in hosts of its
// own (UseHost), derived from the fixture's.
#include "app/tests/LogFixture.h"
#include "core/Vec3.h"
#include "document/Scene.h"
#include "objects/tests/FakeDesignHost.h"
#include "platform/window/WindowMessages.h"
#include "render/View.h"
#include "render/Viewport.h"
#include "render/tests/FakeRenderHost.h"
#include "settings/Settings.h"
#include "shape/ShapeViewState.h"
#include "shape/tests/FakeShapeHost.h"
#include "tools/Tool.h"
#include "tools/ToolMgr.h"
#include "tools/tests/FakeToolHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

class ToolFixture : public LogFixture
{
protected:
    static inline double s_now = 0;
    static inline float s_step = 0;
    static inline Scene* s_scene = nullptr;

    // The program's clocks as the case sets them; the tool manager hears the view change.
    struct Clock : FakeRenderHost
    {
        double ProgramTime() override { return s_now; }
        float FrameStep() override { return s_step; }
        void NotifyListeners(int code) override
        {
            if (ToolMgr* tools = ToolMgr::Current())
                tools->Notify(code);
        }
    };
    // The design the case opened; commands are dropped undone.
    struct Design : FakeDesignHost
    {
        Scene* OpenDesign() override { return s_scene; }
        bool EditPointsMode() override { return s_scene && s_scene->editPointsMode; }
    };

    // The design's point-editing modes and the view the tools work in, as the program brings
    // the outlines' view state up to them.
    struct Outlines : FakeShapeHost
    {
        void RefreshViewState(ShapeViewState& state) override
        {
            if (s_scene) {
                state.editPoints = s_scene->editPointsMode;
                state.handles = s_scene->ShowPointHandles;
            }
            state.TakeCurrentView();
        }
    };

    // The host for the rest of the case, in place of the fixture's.
    void UseHost(RenderHost& host) { Use(m_renderScope, host); }
    void UseHost(DesignHost& host) { Use(m_designScope, host); }
    void UseHost(ToolHost& host) { Use(m_toolScope, host); }
    void UseHost(ShapeHost& host) { Use(m_shapeScope, host); }

    void SetUp() override
    {
        LogFixture::SetUp();
        s_now = 0;
        s_step = 1.0f / 60;
        Tool::buttonsDown = 0;
        UseHost(m_clock);
        UseHost(m_design);
        UseHost(m_toolHost);
        UseHost(m_outlines);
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
        m_shapeScope.reset();
        m_toolScope.reset();
        m_designScope.reset();
        m_renderScope.reset();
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

    Clock m_clock;
    Design m_design;
    FakeToolHost m_toolHost;
    Outlines m_outlines;
    std::unique_ptr<Settings> m_settings;
    Viewport m_viewport;
    std::unique_ptr<View> m_view;
    std::unique_ptr<ToolMgr> m_tools;

private:
    template <class Interface> static void Use(std::optional<ScopedHost<Interface>>& scope, Interface& host)
    {
        scope.reset();
        scope.emplace(host);
    }
    std::optional<ScopedHost<RenderHost>> m_renderScope;
    std::optional<ScopedHost<DesignHost>> m_designScope;
    std::optional<ScopedHost<ToolHost>> m_toolScope;
    std::optional<ScopedHost<ShapeHost>> m_shapeScope;
};
