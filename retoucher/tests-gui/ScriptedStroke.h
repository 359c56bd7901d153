#pragma once

// What a scripted hand does in the editor's window: lets messages run for a while, and draws
// one Draw stroke across the middle of the view.
#include "retoucher/AppWin.h"
#include "retoucher/View.h"

#include "platform/window/MessagePump.h"
#include "platform/window/ScriptedInput.h"

#include <chrono>
#include <thread>

namespace retoucher {

inline void PumpFor(int milliseconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
        PumpWindowMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Picks Draw from the Tools menu and drags across the view's centre; the stroke's centre pixel.
inline Point StrokeAcrossTheMiddle(ScriptedInput& input, AppWin& win, View& view)
{
    win.RunCommand(1021);
    const Rect client = view.GetClientRect();
    const Point a{client.Width() / 2 - 30, client.Height() / 2};
    const Point b{client.Width() / 2 + 30, client.Height() / 2};
    input.MoveTo(&view, a);
    input.Press(&view, a);
    for (int x = a.x; x <= b.x; x += 5)
        input.MoveTo(&view, {x, a.y});
    input.Release(&view, b);
    PumpFor(100);
    return view.ScreenToImage({client.Width() / 2, client.Height() / 2});
}

} // namespace retoucher
