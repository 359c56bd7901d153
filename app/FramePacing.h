#pragma once

#include <cstdint>

// When the frame loop draws. A picture that stands still (the same picture presented a few
// times running, with no input, no button held, nothing rebuilt or newly selected) is drawn
// again after a second, then after two, then every four seconds: a frame costs a good part of
// a processor on a software renderer, and a still picture shows nothing new but what changes
// without input (another thread's result, a shadow redrawn after its delay, light that starts
// gathering a second after the camera stopped), which those frames show; a frame that shows a
// change draws on at full rate.
// A picture that moves by itself (water, animals, the walk) never stands still, and is drawn
// every turn.
class FramePacing
{
public:
    // Presents of the same picture running after which the picture counts as still.
    static constexpr uint32_t kStillFrames = 3;
    // A still picture is drawn again after this, the wait doubling while it stays the same up
    // to the longest.
    static constexpr uint32_t kRestFrameMs = 1000;
    static constexpr uint32_t kLongestRestMs = 4000;

    // A turn of the loop at nowMs: whether it draws. inputSerial is the window layer's count of
    // input; busy, something is at work that changes the picture (a held button, a rebuild);
    // canRest, the picture may stand still at all (not in the automatic runs).
    bool Due(uint32_t nowMs, uint64_t inputSerial, bool busy, bool canRest);
    // Whether the turn Due last let draw may lead to rest, so that its present is worth
    // comparing with the one before: not on a turn of input, work, or a picture that may not
    // rest, which draws on whatever it shows.
    bool MayRest() const { return m_mayRest; }
    // The turn drew its frame; samePicture, its present showed the picture of the one before
    // (false when it presented nothing, which tells nothing).
    void Drawn(uint32_t nowMs, bool samePicture);

private:
    bool m_started = false;
    bool m_mayRest = false;
    uint64_t m_serial = 0;
    uint32_t m_still = 0;
    uint32_t m_lastFrame = 0;
    uint32_t m_rest = kRestFrameMs;
};
