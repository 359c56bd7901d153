// The settings' questions, answered by the folder table, the font list, the plan's north arrow,
// the print set-up, the open design, the view, the main frame and the sound manager.
#include "app/App.h"
#include "app/AppWin.h"
#include "app/ProgramHost.h"
#include "core/PrinterMargins.h"
#include "catalog/ResMgr.h"
#include "catalog/ResourceManagers.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "objects/ClassIds.h"
#include "plan/dimensions/CompassPlacement.h"
#include "platform/sound/SoundBuffer.h"
#include "render/View.h"
#include "render/shaders/Sound.h"
#include "render/shaders/SoundEffect.h"

namespace {

// The environment settings' sound preview: one sound outside the design, held by handle so a
// design closed meanwhile cannot leave it dangling.
ObjectHandle g_previewSound = kNoHandle;

SoundEffect* PreviewSound()
{
    return static_cast<SoundEffect*>(App::ResolveHandle(g_previewSound, SoundEffect::kClassId));
}

} // namespace

std::wstring ProgramHost::DefaultFolder(int kind, std::string* profileKey)
{
    return App::DefaultFolderWithKey(kind, profileKey);
}

int ProgramHost::FindFontOrDefault(const std::wstring& family) { return App::FindFontOrDefault(family); }

void ProgramHost::UpdateCompassPlacement() { ::UpdateCompassPlacement(); }

void ProgramHost::SetPrinterOrientation(int orientation) { App::SetPrinterOrientation(orientation); }

int ProgramHost::GetPrinterOrientation() { return App::GetPrinterOrientation(); }

bool ProgramHost::GetPrinterDeviceCaps(PrinterDeviceCaps& caps) { return App::GetPrinterDeviceCaps(caps); }

std::vector<PrinterPaper> ProgramHost::GetPaperList() { return App::GetPaperList(); }

void ProgramHost::RunPrintSetup(Wnd* owner) { App::RunPrintSetup(owner); }

void ProgramHost::NotifyDesign(int code)
{
    if (Scene* scene = App::GetScene())
        scene->Notify(code);
}

void ProgramHost::RenderView()
{
    if (View* view = View::Current())
        view->RenderFrame();
}

void ProgramHost::RepaintMainFrame()
{
    if (AppWin* frame = AppWin::Current()) {
        frame->Invalidate();
        frame->UpdateWindow();
    }
}

void ProgramHost::MarkDesignModified()
{
    if (Scene* scene = App::GetScene())
        scene->SetModifiedNow();
}

bool ProgramHost::PlayPreview(const std::wstring& path, int volume)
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

void ProgramHost::StopPreview()
{
    if (SoundEffect* sound = PreviewSound()) {
        if (sound->buffer)
            sound->buffer->Stop();
        App::QueueControlDeletion(sound);
    }
    g_previewSound = kNoHandle;
}

void ProgramHost::SetPreviewVolume(int volume)
{
    SoundEffect* sound = PreviewSound();
    if (!sound)
        return;
    sound->volume = volume;
    if (sound->buffer)
        sound->buffer->SetVolume(VolumeToAttenuation(sound->muted ? 0 : volume));
}

// A sound file replaced on disk: the cached sound of that name loads its new samples.
void ProgramHost::ReloadSound(const std::wstring& path)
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

void ProgramHost::RestartAmbientSound()
{
    if (Scene* scene = App::GetScene())
        scene->RestartAmbientSound();
}
