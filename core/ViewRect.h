#pragma once

// A view's viewport in pixels: left, top, width, height.
struct ViewRect
{
    float left, top, width, height;
};
