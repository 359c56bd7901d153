// The program clock of App.
#include "app/App.h"

#include <atomic>
#include <chrono>

namespace {
const std::chrono::steady_clock::time_point g_start = std::chrono::steady_clock::now();
std::atomic<uint32_t> g_lastMilliseconds{0};
std::atomic<uint64_t (*)()> g_source{nullptr};

uint64_t SteadyMilliseconds()
{
    const auto elapsed = std::chrono::steady_clock::now() - g_start;
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}
} // namespace

uint32_t App::GetMilliseconds()
{
    uint64_t (*source)() = g_source.load();
    const uint32_t now = static_cast<uint32_t>(source ? source() : SteadyMilliseconds());
    // Keep one process-wide value so that no reading is ever smaller than an earlier one.
    uint32_t last = g_lastMilliseconds.load();
    while (now > last && !g_lastMilliseconds.compare_exchange_weak(last, now)) {
    }
    return now > last ? now : last;
}

void App::SetClockSource(uint64_t (*source)())
{
    g_source = source;
    g_lastMilliseconds = 0;
}
