// The program's side of the view: what the view asks of the design and where its input goes.
#include "app/AppView.h"

#include "app/App.h"
#include "app/AppWin.h"
#include "app/FrameTiming.h"
#include "catalog/ResMgr.h"
#include "catalog/ResourceManagers.h"
#include "core/Box3.h"
#include "core/TextConv.h"
#include "core/PickQuery.h"
#include "document/Cmd.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "objects/ClassIds.h"
#include "objects/Control.h"
#include "objects/Object.h"
#include "platform/window/HeldModifiers.h"
#include "platform/window/MessageBox.h"
#include "platform/sound/SoundBuffer.h"
#include "platform/window/WindowMessages.h"
#include "render/View.h"
#include "render/Viewport.h"
#include "render/shaders/Sound.h"
#include "render/shaders/SoundEffect.h"
#include "settings/SettingsDialogServices.h"
#include "terrain/Terrain.h"
#include "tools/ToolServices.h"
#include "ui/Helpbar.h"
#include "ui/UiHost.h"

namespace {

// The environment settings' sound preview: one sound outside the design, held by handle so a
// design closed meanwhile cannot leave it dangling.
ObjectHandle g_previewSound = kNoHandle;

SoundEffect* PreviewSound()
{
    return static_cast<SoundEffect*>(App::ResolveHandle(g_previewSound, SoundEffect::kClassId));
}

void StopPreview()
{
    if (SoundEffect* sound = PreviewSound()) {
        if (sound->buffer)
            sound->buffer->Stop();
        App::QueueControlDeletion(sound);
    }
    g_previewSound = kNoHandle;
}

void SetPreviewVolume(int volume)
{
    SoundEffect* sound = PreviewSound();
    if (!sound)
        return;
    sound->volume = volume;
    if (sound->buffer)
        sound->buffer->SetVolume(VolumeToAttenuation(sound->muted ? 0 : volume));
}

bool PlayPreview(const std::wstring& path, int volume)
{
    StopPreview();
    auto* sound = static_cast<SoundEffect*>(App::CreateControl(ClassIds::SoundEffect));
    if (!sound)
        return false;
    g_previewSound = sound->Handle();
    sound->Play(path, volume, 0);
    // The preview is heard even while the design's sounds are paused.
    sound->muted = false;
    SetPreviewVolume(volume);
    return true;
}

// A sound file replaced on disk: the cached sound of that name loads its new samples.
void ReloadSound(const std::wstring& path)
{
    ResourceManagers* resources = App::Resources();
    if (!resources)
        return;
    ResMgr& sounds = resources->Get(ResourceManagers::kSounds);
    for (const std::wstring& name : {path, MakeRelativePath(path)})
        if (auto* sound = static_cast<Sound*>(sounds.Find(name))) {
            sound->Load();
            return;
        }
}

// Offers an event to the listeners in order (the tool manager, then the design).
template <class Fn> bool Offer(Fn offer)
{
    for (Control* listener : App::InputListeners())
        if (listener && offer(*listener))
            return true;
    return false;
}

bool ViewMouse(int message, int x, int y)
{
    switch (message) {
    case Viewport::kLButtonDown:
        return App::ForwardLButtonDown(x, y);
    case Viewport::kLButtonUp:
        return Offer([&](Control& c) { return c.OnLButtonUp(x, y); });
    case Viewport::kMButtonDown:
        return Offer([&](Control& c) { return c.OnMButtonDown(x, y); });
    case Viewport::kMButtonUp:
        return Offer([&](Control& c) { return c.OnMButtonUp(x, y); });
    case Viewport::kRButtonDown:
        return Offer([&](Control& c) { return c.OnRButtonDown(x, y); });
    case Viewport::kRButtonUp:
        return Offer([&](Control& c) { return c.OnRButtonUp(x, y); });
    case Viewport::kMouseMove:
        return Offer([&](Control& c) { return c.OnMouseMove(x, y); });
    default:
        return false;
    }
}

} // namespace

void InstallViewServices()
{
    View::Services services;
    services.pickRay = [](PickQuery& query) {
        Scene* scene = App::GetScene();
        if (!scene)
            return false;
        scene->PickRay(query);
        return true;
    };
    services.designBounds = [](bool wholeDesign, Box3& box) {
        Scene* scene = App::GetScene();
        if (!scene || !scene->GetTerrain())
            return false;
        box = wholeDesign ? scene->GetTerrain()->GetBounds3D() : scene->GetSelectionBounds(box);
        return true;
    };
    services.walkthroughRunning = [] {
        Scene* scene = App::GetScene();
        return scene && scene->walkthroughRunning;
    };
    services.notifyListeners = [](int code) {
        for (Control* listener : App::InputListeners())
            if (listener)
                listener->Notify(code);
    };
    services.markModified = [] {
        if (Scene* scene = App::GetScene())
            scene->modified = true;
    };
    services.warn = [](int stringId) { App::MessageBoxRes(stringId, {}, MB_OK | MB_ICONWARNING); };
    services.updateUi = [] {
        if (AppWin* frame = AppWin::Current())
            frame->UpdateUi();
    };
    services.designLoaded = [] { return App::GetScene() != nullptr; };
    services.openDocumentFile = &App::OpenDocumentFile;
    View::SetServices(services);

    // The settings dialogs reach the design, the message boxes and the frame through these.
    SettingsDialogServices dialogs;
    dialogs.scene = &App::GetScene;
    dialogs.messageBoxRes = [](int id, const std::wstring& argument, uint32_t type, Wnd* owner) {
        return App::MessageBoxRes(id, argument, type, owner ? owner->Handle() : nullptr);
    };
    dialogs.errorBoxRes = [](int id, const std::wstring& argument, Wnd* owner) {
        App::ErrorBoxRes(id, argument, owner ? owner->Handle() : nullptr);
    };
    dialogs.log = [](const std::wstring& line) { App::Log("%s", WideToUtf8(line).c_str()); };
    dialogs.redrawRulers = dialogs.repaintMainFrame = [] {
        if (AppWin* frame = AppWin::Current()) {
            frame->Invalidate();
            frame->UpdateWindow();
        }
    };
    dialogs.markModified = [] {
        if (Scene* scene = App::GetScene())
            scene->SetModifiedNow();
    };
    dialogs.playPreview = &PlayPreview;
    dialogs.stopPreview = &StopPreview;
    dialogs.setPreviewVolume = &SetPreviewVolume;
    dialogs.reloadSound = &ReloadSound;
    dialogs.restartAmbientSound = [] {
        if (Scene* scene = App::GetScene())
            scene->StartAmbientSound();
    };
    SetSettingsDialogServices(dialogs);

    Viewport::Input input;
    input.mouse = ViewMouse;
    input.wheel = [](int direction) { return Offer([&](Control& c) { return c.OnMouseWheel(direction); }); };
    input.key = [](int message, int key) {
        if (message == Viewport::kKeyDown)
            return App::ForwardKeyDown(key);
        return Offer([&](Control& c) { return c.OnKeyUp(key); });
    };
    input.closing = [] { return App::ShuttingDown(); };
    Viewport::SetInput(input);

    ToolServices tools;
    tools.programTime = [] { return ProgramTime; };
    tools.frameStep = [] { return FrameDt; };
    tools.scene = [] { return App::GetScene(); };
    tools.doCommand = [](std::unique_ptr<Cmd> command) { App::DoCommand(std::move(command)); };
    tools.keyHeld = [](unsigned modifier) { return (HeldModifierFlags() & modifier) != 0; };
    tools.warn = [](int stringId, std::wstring_view argument) {
        App::MessageBoxRes(stringId, argument, MB_OK | MB_ICONWARNING);
    };
    tools.createObject = [](int classId) { return dynamic_cast<Object*>(App::CreateControl(classId)); };
    tools.deleteObject = [](Object* object) { App::QueueControlDeletion(object); };
    tools.navWheel = []() -> NavWheel* {
        AppWin* frame = AppWin::Current();
        return frame ? frame->GetNavWheel() : nullptr;
    };
    tools.helpText = [](const wchar_t* text) {
        if (AppWin* frame = AppWin::Current(); frame && frame->GetHelpbar())
            frame->GetHelpbar()->SetText(text);
    };
    tools.showToolPrompt = [] {
        if (AppWin* frame = AppWin::Current(); frame && frame->GetHelpbar())
            frame->GetHelpbar()->ShowToolPrompt();
    };
    // The text tools ask through the same rich-text dialog as the panels' text rows.
    tools.editRichText = [](std::wstring& text, bool allowEmpty) {
        return TheUiHost().RunRTextDlg(AppWin::Current(), text, 1, allowEmpty ? 1 : 0);
    };
    SetToolServices(tools);
}
