/*
 * Keeps one deadline, which Tick tests and moves on by a full period, and which RequestSoon can
 * only bring nearer.
 */
#include "catalog/ResourceSweep.h"

#include "catalog/ResourceManagers.h"

#include <utility>

ResourceSweep::ResourceSweep(ResourceManagers& managers, std::function<uint32_t()> clock)
    : m_managers(managers), m_clock(std::move(clock)), m_next(m_clock() + kPeriodMs)
{
}

bool ResourceSweep::Tick()
{
    const uint32_t now = m_clock();
    // Differences, not values, are compared: the millisecond count may wrap after 49 days.
    if (int32_t(now - m_next) < 0)
        return false;
    m_managers.Sweep();
    m_next = now + kPeriodMs;
    return true;
}

void ResourceSweep::RequestSoon()
{
    const uint32_t soon = m_clock() + kAfterRebuildMs;
    // With 3000 ms left the deadline moves to 500 ms from now; with 200 ms left it stays.
    if (int32_t(soon - m_next) < 0)
        m_next = soon;
}
