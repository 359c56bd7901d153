#pragma once

// Window messages and frames, as the program's loop runs them, for a while.
#include "app/App.h"
#include "platform/window/MessagePump.h"

#include <chrono>
#include <thread>

inline void RunFrames(int milliseconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
        PumpWindowMessages();
        App::Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}
