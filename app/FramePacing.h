#pragma once

#include <cstdint>

// When the frame loop draws. A plan that stands still (no input for a while, no button held,
// nothing rebuilt or newly selected) is drawn once a second only: a frame of the plan costs a
// good part of a processor on a software renderer, and a still plan shows nothing new but what
// changes without input (another thread's result, a shadow redrawn after its delay), which the
// frame a second shows. The perspective, the walk and the automatic runs draw every turn: light
// gathers over their frames, and sky, water and animals move.
class FramePacing
{
public:
    // Frames go on at full rate this long after the last input or work.
    static constexpr uint32_t kActiveMs = 2000;
    // A still picture is drawn again this often.
    static constexpr uint32_t kRestFrameMs = 1000;

    // A turn of the loop at nowMs: whether it draws. inputSerial is the window layer's count of
    // input; busy, something is at work that changes the picture (a held button, a rebuild);
    // canRest, the picture shown may stand still at all (the plan).
    bool Due(uint32_t nowMs, uint64_t inputSerial, bool busy, bool canRest);
    // The turn drew its frame.
    void Drawn(uint32_t nowMs);

private:
    bool m_started = false;
    uint64_t m_serial = 0;
    uint32_t m_lastActive = 0;
    uint32_t m_lastFrame = 0;
};
