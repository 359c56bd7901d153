#include "core/ProgramClock.h"

#include <atomic>
#include <chrono>

namespace {
const std::chrono::steady_clock::time_point g_start = std::chrono::steady_clock::now();
std::atomic<uint64_t> g_lastMilliseconds{0};
std::atomic<uint64_t (*)()> g_clock{nullptr};

uint64_t SteadyMilliseconds()
{
    const auto elapsed = std::chrono::steady_clock::now() - g_start;
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}
} // namespace

void SetProgramMillisecondClock(uint64_t (*clock)())
{
    g_clock = clock;
    // A clock of the caller's may start anywhere, also before readings already taken.
    g_lastMilliseconds = 0;
}

uint64_t ProgramMilliseconds()
{
    uint64_t (*const clock)() = g_clock.load();
    const uint64_t now = clock ? clock() : SteadyMilliseconds();
    // Keep one process-wide value so that no reading is ever smaller than an earlier one.
    uint64_t last = g_lastMilliseconds.load();
    while (now > last && !g_lastMilliseconds.compare_exchange_weak(last, now)) {
    }
    return now > last ? now : last;
}
