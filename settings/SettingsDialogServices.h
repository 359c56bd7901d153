#pragma once

// What the settings dialogs ask of the program above them; start-up installs the answers.
// Without them: no design, message boxes straight from the string table, the view rendered
// through View::Current.
#include <cstdint>
#include <string>

class Scene;
class Wnd;

struct SettingsDialogServices
{
    Scene* (*scene)() = nullptr;
    // Tests watch the design's notifications here; without it they go to the design.
    void (*notifyScene)(int code) = nullptr;
    // A string-table text with "%s" filled, captioned and logged as the program does; the button.
    int (*messageBoxRes)(int stringId, const std::wstring& argument, uint32_t type,
                         Wnd* owner) = nullptr;
    void (*errorBoxRes)(int stringId, const std::wstring& argument, Wnd* owner) = nullptr;
    void (*log)(const std::wstring& line) = nullptr;
    // Renders the view behind the dialog once.
    void (*renderView)() = nullptr;
    // The main frame's rulers (not in its third view mode) and the whole frame, at once.
    void (*redrawRulers)() = nullptr;
    void (*repaintMainFrame)() = nullptr;
    // Marks the open design modified as a command does, without an undo entry.
    void (*markModified)() = nullptr;
    // The ambient sound preview: starts the sound at the volume (0..100), false when it cannot;
    // stops it; sets its volume. A sound file replaced on disk is loaded again where it is held.
    bool (*playPreview)(const std::wstring& path, int volume) = nullptr;
    void (*stopPreview)() = nullptr;
    void (*setPreviewVolume)(int volume) = nullptr;
    void (*reloadSound)(const std::wstring& path) = nullptr;
    // The design's ambient sound starts again (a running walkthrough takes a new choice).
    void (*restartAmbientSound)() = nullptr;
};

void SetSettingsDialogServices(const SettingsDialogServices& services);
const SettingsDialogServices& GetSettingsDialogServices();

Scene* SettingsScene();
// Scene::Notify of the open design.
void NotifySettingsScene(int code);
int SettingsMessageBox(int stringId, const std::wstring& argument, uint32_t type, Wnd* owner);
void SettingsErrorBox(int stringId, const std::wstring& argument, Wnd* owner);
void SettingsLog(const std::wstring& line);
void RenderSettingsView();
