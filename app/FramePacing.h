#pragma once

#include <cstdint>

// When the frame loop draws. A picture that stands still (a frame with no input, no button
// held, nothing rebuilt or newly selected since the one before, presenting that one's picture)
// is drawn again after a second, then after two, then every four seconds: a frame costs a good
// part of a processor on a software renderer, and a still picture shows nothing new but what
// changes without input (another thread's result, a shadow redrawn after its delay, light that
// starts gathering a second after the camera stopped), which those frames show; a frame that
// shows a change draws on at full rate. So input costs its own frame and one more that shows
// it has settled.
// A picture that moves by itself (water, animals, a tree in the wind) never stands still. Once
// it has moved by itself for kMovingMs running (longer than the fades and shadow refreshes that
// follow a change), each frame without input or work waits so that the motion takes at most a
// quarter of a processor that draws slowly (a software renderer's frame of a few hundred
// milliseconds: the ripples of a design's pool and pond are no reason to keep a machine busy)
// and input finds the loop waiting rather than drawing: at least as long as the frame before
// took, and as long as four times its processor time less its length when it kept more than the
// loop's own thread at work (a software renderer draws on every processor: a frame of 150 ms
// that took 700 ms of processor time waits 2650 ms); a frame of a few milliseconds waits a few
// milliseconds, which the loop's message handling takes anyway. What the program takes while it
// waits (its turns, and the renderer's threads finishing after the frame has returned) counts
// too: the wait grows until frame and wait together keep to the quarter.
class FramePacing
{
public:
    // Presents of the same picture running, on turns without input or work, after which the
    // picture counts as still.
    static constexpr uint32_t kStillFrames = 1;
    // A still picture is drawn again after this, the wait doubling while it stays the same up
    // to the longest.
    static constexpr uint32_t kRestFrameMs = 1000;
    static constexpr uint32_t kLongestRestMs = 4000;
    // How long a picture moves by itself at full rate.
    static constexpr uint32_t kMovingMs = 2000;
    // A picture moving by itself after that takes at most a processor over this: its frames
    // and their waits last this many times the processor time the frames took, and the waits'
    // own (the loop's turns, and the work a frame leaves to other threads after it ends).
    static constexpr uint32_t kMovingShare = 4;
    // However slow its frames, a moving picture is drawn again after at most this: a frame of
    // several seconds of processor time (a software renderer on many processors drawing a
    // large window) then moves its water once in half a minute rather than keep a processor busy.
    static constexpr uint32_t kLongestMovingWaitMs = 30000;

    // A turn of the loop at nowMs: whether it draws. inputSerial is the window layer's count of
    // input; busy, something is at work that changes the picture (a held button, a rebuild);
    // canRest, the picture may stand still at all (not in the automatic runs).
    bool Due(uint32_t nowMs, uint64_t inputSerial, bool busy, bool canRest);
    // Whether the turn Due last let draw may lead to rest: not one of input, work, or a picture
    // that may not rest, which draws on whatever it shows.
    bool MayRest() const { return m_mayRest; }
    // The turn drew its frame, from nowMs to endMs, taking processorMs of the program's processor
    // time (all its threads); samePicture, its present showed the picture of the one before
    // (false when it presented nothing, which tells nothing). A turn of input or work counts no
    // sameness: what it started may show only in the next frame.
    // waitProcessorMs is the processor time the program took between the end of the frame
    // before and nowMs (its turns without drawing, what the frame before left to other threads).
    void Drawn(uint32_t nowMs, bool samePicture, uint32_t endMs, uint32_t processorMs, uint32_t waitProcessorMs = 0);
    // Without the processor time, a moving picture waits as long as its frame took.
    void Drawn(uint32_t nowMs, bool samePicture, uint32_t endMs) { Drawn(nowMs, samePicture, endMs, 0); }
    void Drawn(uint32_t nowMs, bool samePicture) { Drawn(nowMs, samePicture, nowMs); }
    // How long, at nowMs, the frame Due let draw was held back (turns that declined to draw since
    // the last frame): the frames the loop left out.
    uint32_t WaitedMs(uint32_t nowMs) const { return m_waiting ? nowMs - m_waitingSince : 0; }
    // After a turn Due declined at nowMs: how long until a turn without input or work would draw
    // (0: it would draw now). The loop waits that long for a message rather than turning to ask.
    uint32_t MsUntilDue(uint32_t nowMs) const;

private:
    bool m_started = false;
    bool m_mayRest = false;
    uint64_t m_serial = 0;
    uint32_t m_still = 0;
    uint32_t m_lastFrame = 0;
    uint32_t m_lastFrameEnd = 0;
    // How long a moving picture waits after its last frame (see above).
    uint32_t m_movingWait = 0;
    // Since when Due has declined to draw (the frame held back).
    bool m_waiting = false;
    uint32_t m_waitingSince = 0;
    // Since when the picture has moved by itself (its frames without input or work changed it).
    bool m_moving = false;
    uint32_t m_movingSince = 0;
    uint32_t m_rest = kRestFrameMs;
};
