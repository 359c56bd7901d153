// The hand-off after a failed graphics call, the development flag and the render id counter.
#include "app/App.h"

#include "render/Device.h"

#include <atomic>
#include <string>

namespace {
bool g_development = false;
std::atomic<int32_t> g_idCounter{0};
std::atomic<bool> g_restarting{false};
} // namespace

void App::RestartAfterDeviceLoss(int32_t result)
{
    if (g_restarting.exchange(true))
        return;
    // A lost device (removed, hung, reset) restarts with the open design saved; until the
    // document layer exists no design can be open, so every failure ends with the video-card
    // message.
    (void)result;
    const std::string card = g_Device ? g_Device->videoCardName : std::string();
    App::FatalError("Your video card reported an error. This can be caused by out-of-date drivers, or if the card "
                    "does not meet the minimum requirements.\n\nPlease install the latest drivers for your %s video "
                    "card. If that does not solve the problem, consider upgrading your video card.",
                    card.c_str());
}

bool App::IsDevelopment() { return g_development; }
void App::SetDevelopment(bool on) { g_development = on; }
int32_t App::NextId() { return ++g_idCounter; }
