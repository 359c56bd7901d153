// The program clock of App.
#include "app/App.h"

#include <atomic>
#include <chrono>

namespace {
const std::chrono::steady_clock::time_point g_start = std::chrono::steady_clock::now();
std::atomic<uint32_t> g_lastMilliseconds{0};
} // namespace

uint32_t App::GetMilliseconds()
{
    const auto elapsed = std::chrono::steady_clock::now() - g_start;
    const uint32_t now = static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
    // Keep one process-wide value so that no reading is ever smaller than an earlier one.
    uint32_t last = g_lastMilliseconds.load();
    while (now > last && !g_lastMilliseconds.compare_exchange_weak(last, now)) {
    }
    return now > last ? now : last;
}
