#pragma once

// When the resource managers are swept: every 10 seconds of program time, and shortly after
// objects were rebuilt. The clock is given, so that tests drive the time themselves.
#include <cstdint>
#include <functional>

class ResourceManagers;

class ResourceSweep
{
public:
    static constexpr uint32_t kPeriodMs = 10000;
    // After a rebuild the sweep waits this long, so that a burst of rebuilds sweeps once.
    static constexpr uint32_t kAfterRebuildMs = 500;

    // clock: program time in milliseconds, never decreasing.
    ResourceSweep(ResourceManagers& managers, std::function<uint32_t()> clock);

    // Called from the program's idle work: sweeps when the time has come. True when it swept.
    bool Tick();
    // Objects were rebuilt: sweep soon.
    void RequestSoon();

private:
    ResourceManagers& m_managers;
    std::function<uint32_t()> m_clock;
    uint32_t m_next;
};
