#include "app/FramePacing.h"

bool FramePacing::Due(uint32_t nowMs, uint64_t inputSerial, bool busy, bool canRest)
{
    if (!m_started || inputSerial != m_serial || busy || !canRest) {
        m_started = true;
        m_serial = inputSerial;
        m_lastActive = nowMs;
        return true;
    }
    // Differences of the millisecond clock, so that its wrap after 49 days changes nothing.
    if (nowMs - m_lastActive < kActiveMs)
        return true;
    return nowMs - m_lastFrame >= kRestFrameMs;
}

void FramePacing::Drawn(uint32_t nowMs)
{
    m_lastFrame = nowMs;
}
