#pragma once

// The program's 32-bit picture with a canvas to draw into: pixels blue-first, rows top to
// bottom, every byte zero when made.
#include "platform/draw/DrawSurface.h"

#include <memory>

class Image
{
public:
    Image() = default;
    virtual ~Image() = default;
    bool Create(int width, int height)
    {
        m_surface = draw::Surface::Create(width, height);
        return m_surface != nullptr;
    }
    draw::Surface* Surface() { return m_surface.get(); }
    // Hands the picture on; the Image is empty afterwards.
    std::unique_ptr<draw::Surface> Detach() { return std::move(m_surface); }

private:
    std::unique_ptr<draw::Surface> m_surface;
};
