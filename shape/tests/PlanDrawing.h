#pragma once

// What a plan drawing test needs around it: its own settings under a private home, a plan view of
// an inch a pixel made current for the outlines and the renderer, and the draw queue emptied on
// the way in and out.
#include "core/tests/TempFolder.h"
#include "render/DrawQueue.h"
#include "render/RenderContext.h"
#include "settings/Settings.h"
#include "shape/ShapeViewState.h"
#include "shape/tests/PlanView.h"

#include <memory>
#include <string>

class ScopedPlanDrawing
{
public:
    ScopedPlanDrawing()
    {
        home.UseAsHome();
        settings = std::make_unique<Settings>();
        view = OnePixelPlanView();
        ShapeViewState::Current() = ShapeViewState();
        ActivatePlanView(view);
        DrawQueue::Clear();
    }
    ~ScopedPlanDrawing()
    {
        RenderContext::Activate(nullptr);
        ShapeViewState::Current() = ShapeViewState();
        DrawQueue::Clear();
    }
    ScopedPlanDrawing(const ScopedPlanDrawing&) = delete;
    ScopedPlanDrawing& operator=(const ScopedPlanDrawing&) = delete;

    // The queued texts that read exactly so.
    static int TextsReading(const std::wstring& text)
    {
        int n = 0;
        for (const DrawQueue::Item& item : DrawQueue::Items())
            n += item.kind == DrawQueue::Kind::Text && item.text == text;
        return n;
    }

    TempFolder home;
    std::unique_ptr<Settings> settings;
    RenderContext view{};
};
