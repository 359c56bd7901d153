#pragma once

// The life-cycle state that start-up, the frame loop, the close path and shutdown share inside
// the application (nothing outside app/ sees it).
#include "core/ResourceRef.h"

#include <memory>
#include <string>
#include <vector>

class AppWin;
class Control;
class Device;
class Scene;
class Settings;
class ToolMgr;
class UiTheme;
class View;

struct AppState
{
    std::unique_ptr<AppWin> mainFrame;
    std::unique_ptr<Device> device;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<UiTheme> theme;
    std::unique_ptr<View> view;
    // The fixed cube textures every render may use, held for the whole run.
    std::vector<ResourceRef> sharedCubes;
    ToolMgr* toolMgr = nullptr;
    Scene* scene = nullptr;
    uint8_t keyTable[256] = {};
    bool closeRequested = false;
    // The termination request from outside was turned into a close request.
    bool terminating = false;
    bool programActive = true;
    bool quit = false;
    int exitCode = 0;
    bool windowSystem = false;
    bool cursorsLoaded = false;
    int showCommand = 0;
    std::wstring versionText;
};

AppState& TheAppState();

// Takes the view and the main frame down (the device stays); nothing when there is no frame.
void DestroyMainFrame(AppState& state);

// Start-up's last step: opens what the command line names (a design, the round trip's design,
// the recovery file after a device loss) and reports a refused path.
void RunCommandLineMode();
