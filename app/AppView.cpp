// The program's side of the view's neighbours: what the settings dialogs and the tools ask of
// the design. The view and its drawing window ask the render host.
#include "app/AppView.h"

#include "app/App.h"
#include "app/AppWin.h"
#include "catalog/ResMgr.h"
#include "catalog/ResourceManagers.h"
#include "core/TextConv.h"
#include "document/Cmd.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "objects/ClassIds.h"
#include "objects/Control.h"
#include "objects/Object.h"
#include "platform/window/MessageBox.h"
#include "platform/sound/SoundBuffer.h"
#include "platform/window/WindowMessages.h"
#include "render/shaders/Sound.h"
#include "render/shaders/SoundEffect.h"
#include "settings/SettingsDialogServices.h"
#include "terrain/Terrain.h"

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

} // namespace

void InstallViewServices()
{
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

}
