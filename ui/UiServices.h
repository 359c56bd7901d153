#pragma once

// What the widgets ask of the program above them; start-up installs the answers. Until then
// the program is not shutting down, no walkthrough runs, no design is open, help shows nothing
// and a fatal error logs its text and ends the process.
#include <string>

struct UiServices
{
    bool (*shuttingDown)() = nullptr;
    bool (*walkthroughRunning)() = nullptr;
    bool (*designOpen)() = nullptr;
    // HTML Help command 15: shows the topic.
    void (*showHelpTopic)(int topic) = nullptr;
    // Ends the program with the message; does not return.
    void (*fatalError)(const std::wstring& text) = nullptr;
    // The profile's integer values ("Settings" section and the like).
    int (*profileInt)(const char* section, const char* key, int defaultValue) = nullptr;
    void (*writeProfileInt)(const char* section, const char* key, int value) = nullptr;
    // Silences (true) or restores (false) the sounds of the open design.
    void (*muteDesignSounds)(bool mute) = nullptr;
    // The main frame refreshes its interface state (menus, toolbars).
    void (*updateUi)() = nullptr;
};

void SetUiServices(const UiServices& services);
bool UiShuttingDown();
bool UiWalkthroughRunning();
bool UiDesignOpen();
void UiShowHelpTopic(int topic);
[[noreturn]] void UiFatalError(const std::wstring& text);
int UiProfileInt(const char* section, const char* key, int defaultValue);
void UiWriteProfileInt(const char* section, const char* key, int value);
// The program's pause count (open dialogs and the pause button); the simulation stands still
// while it is above 0. Until the program names its own, a count of the widgets'.
void SetUiPauseCounter(int* counter);
int& UiPauseCount();
void UiMuteDesignSounds(bool mute);
void UiUpdateMainFrame();
