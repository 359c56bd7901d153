#include "app/FramePacing.h"

#include <algorithm>

bool FramePacing::Due(uint32_t nowMs, uint64_t inputSerial, bool busy, bool canRest)
{
    if (!m_started || inputSerial != m_serial || busy || !canRest) {
        m_started = true;
        m_serial = inputSerial;
        m_still = 0;
        m_rest = kRestFrameMs;
        m_mayRest = false;
        return true;
    }
    m_mayRest = true;
    // Differences of the millisecond clock, so that its wrap after 49 days changes nothing.
    const bool due = m_still < kStillFrames ? !m_moving || nowMs - m_movingSince < kMovingMs ||
                                                  nowMs - m_lastFrameEnd >= m_movingWait
                                            : nowMs - m_lastFrame >= m_rest;
    if (!due && !m_waiting) {
        m_waiting = true;
        m_waitingSince = nowMs;
    }
    return due;
}

uint32_t FramePacing::MsUntilDue(uint32_t nowMs) const
{
    if (!m_started || !m_mayRest)
        return 0;
    if (m_still < kStillFrames) {
        if (!m_moving || nowMs - m_movingSince < kMovingMs)
            return 0;
        const uint32_t since = nowMs - m_lastFrameEnd;
        return since >= m_movingWait ? 0 : m_movingWait - since;
    }
    const uint32_t since = nowMs - m_lastFrame;
    return since >= m_rest ? 0 : m_rest - since;
}

void FramePacing::Drawn(uint32_t nowMs, bool samePicture, uint32_t endMs, uint32_t processorMs,
                        uint32_t waitProcessorMs)
{
    // The frame and its wait together last kMovingShare times the processor time the program
    // took over them: the frame's own, and what it takes while it waits (its turns, and the
    // renderer's threads finishing a frame after it returned), as the wait before this frame
    // took it. A wait that takes a share r of a processor by itself grows the next by r times
    // kMovingShare of its length, so the waits settle where frame and wait keep to the share;
    // the wait is at least the frame's own length.
    const uint32_t took = endMs - nowMs;
    const uint64_t spread = uint64_t(kMovingShare) * (uint64_t(processorMs) + waitProcessorMs);
    m_movingWait = uint32_t(std::clamp<uint64_t>(spread > took ? spread - took : 0, took, kLongestMovingWaitMs));
    const bool still = m_mayRest && samePicture;
    if (m_still >= kStillFrames && still)
        m_rest = m_rest * 2 > kLongestRestMs ? kLongestRestMs : m_rest * 2;
    else if (!still)
        m_rest = kRestFrameMs;
    if (still) {
        m_moving = false;
    } else if (m_mayRest && !m_moving) {
        m_moving = true;
        m_movingSince = nowMs;
    }
    m_waiting = false;
    m_lastFrame = nowMs;
    m_lastFrameEnd = endMs;
    m_still = still ? m_still + 1 : 0;
}
