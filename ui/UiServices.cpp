/*
 * Forwards the widgets' requests to function pointers held in one table, with a fallback wherever
 * a pointer is null. The pause count is kept apart from that table, behind its own pointer.
 */
#include "ui/UiServices.h"

#include "core/Log.h"
#include "core/TextConv.h"

#include <cstdlib>

namespace {
UiServices g_services;
}

// Replaces the whole table, so a pointer left null in the new one goes back to its fallback.
void SetUiServices(const UiServices& services) { g_services = services; }
bool UiShuttingDown() { return g_services.shuttingDown && g_services.shuttingDown(); }
bool UiWalkthroughRunning() { return g_services.walkthroughRunning && g_services.walkthroughRunning(); }
bool UiDesignOpen() { return g_services.designOpen && g_services.designOpen(); }

void UiShowHelpTopic(int topic)
{
    if (g_services.showHelpTopic)
        g_services.showHelpTopic(topic);
}

void UiFatalError(const std::wstring& text)
{
    if (g_services.fatalError)
        g_services.fatalError(text);
    // Reached when no handler is installed or when the handler returns; abort then keeps the
    // noreturn promise.
    Log("%s", WideToUtf8(text).c_str());
    std::abort();
}

int UiProfileInt(const char* section, const char* key, int defaultValue)
{
    return g_services.profileInt ? g_services.profileInt(section, key, defaultValue) : defaultValue;
}

void UiWriteProfileInt(const char* section, const char* key, int value)
{
    if (g_services.writeProfileInt)
        g_services.writeProfileInt(section, key, value);
}

namespace {
int g_ownPauseCount = 0;
int* g_pauseCount = nullptr;
} // namespace

void SetUiPauseCounter(int* counter) { g_pauseCount = counter; }
// Callers change the count through this reference. Naming a counter does not carry over what the
// fallback has counted, and the named counter must outlive its use here.
int& UiPauseCount() { return g_pauseCount ? *g_pauseCount : g_ownPauseCount; }

void UiMuteDesignSounds(bool mute)
{
    if (g_services.muteDesignSounds)
        g_services.muteDesignSounds(mute);
}

void UiUpdateMainFrame()
{
    if (g_services.updateUi)
        g_services.updateUi();
}
