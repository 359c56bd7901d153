#pragma once

// A render host whose simulation clock and ray pick the test sets, and a current render of a
// chosen view kind and purpose.
#include "core/PickQuery.h"
#include "render/Camera.h"
#include "render/RenderContext.h"
#include "render/tests/FakeRenderHost.h"

#include <functional>

namespace waterfixture {

struct ClockHost : FakeRenderHost
{
    float now = 0;
    std::function<bool(PickQuery&)> pick;
    float SimulationTime() override { return now; }
    bool PickRay(PickQuery& query) override { return pick ? pick(query) : false; }
};

// Makes a render of the view kind and purpose current for its scope.
class CurrentRender
{
public:
    CurrentRender(int viewKind, uint32_t purpose) : m_previous(RenderContext::Current())
    {
        m_context.viewKind = viewKind;
        m_context.purpose = purpose;
        RenderContext::Activate(&m_context);
    }
    ~CurrentRender() { RenderContext::Activate(m_previous); }
    RenderContext& Context() { return m_context; }

private:
    RenderContext* m_previous;
    RenderContext m_context;
};

} // namespace waterfixture
