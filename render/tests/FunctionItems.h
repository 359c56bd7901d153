#pragma once

// Items that draw through a test's function, within the bounds the test gives, casting no
// shadows of their own.
#include "render/RenderItems.h"

#include <functional>
#include <utility>

class FunctionItems final : public RenderItems
{
public:
    FunctionItems(const Box3& bounds, std::function<void()> draw) : m_bounds(bounds), m_draw(std::move(draw)) {}
    void Draw() override { m_draw(); }
    void DrawShadow() override {}
    Box3 GetBounds() override { return m_bounds; }

private:
    Box3 m_bounds;
    std::function<void()> m_draw;
};
