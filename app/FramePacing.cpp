#include "app/FramePacing.h"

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
    if (m_still < kStillFrames)
        return true;
    // Differences of the millisecond clock, so that its wrap after 49 days changes nothing.
    return nowMs - m_lastFrame >= m_rest;
}

void FramePacing::Drawn(uint32_t nowMs, bool samePicture)
{
    if (m_still >= kStillFrames && samePicture)
        m_rest = m_rest * 2 > kLongestRestMs ? kLongestRestMs : m_rest * 2;
    else if (!samePicture)
        m_rest = kRestFrameMs;
    m_lastFrame = nowMs;
    m_still = samePicture ? m_still + 1 : 0;
}
