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

void FramePacing::Drawn(uint32_t nowMs, bool samePicture, uint32_t endMs, uint32_t processorMs,
                        uint32_t waitProcessorMs)
{
    // What the program took of a processor while it waited for this frame: a wait too short to
    // tell keeps the share measured before.
    if (m_drawnBefore) {
        const uint32_t waited = nowMs - m_lastFrameEnd;
        if (waited >= 50)
            m_waitShare = uint32_t(std::min<uint64_t>(uint64_t(waitProcessorMs) * 1000u / waited, 1000u));
    }
    // The frame and its wait together last kMovingShare times the processor time they take: a
    // frame of F ms of processor time and t ms long, and a wait that takes a share r of a
    // processor, wait w with F + r w = (t + w) / kMovingShare, so w = (kMovingShare F - t) / (1 -
    // kMovingShare r); the wait is at least the frame's own length.
    const uint32_t took = endMs - nowMs;
    const uint64_t spread = uint64_t(kMovingShare) * processorMs;
    const uint64_t waitShare = uint64_t(kMovingShare) * m_waitShare;
    uint64_t wait = took;
    if (waitShare >= 900)
        wait = kLongestMovingWaitMs;
    else if (spread > took)
        wait = (spread - took) * 1000u / (1000u - waitShare);
    m_movingWait = uint32_t(std::clamp<uint64_t>(wait, took, kLongestMovingWaitMs));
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
    m_drawnBefore = true;
    m_still = still ? m_still + 1 : 0;
}
