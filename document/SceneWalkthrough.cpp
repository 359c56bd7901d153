// Switching the design into its live state for the walkthrough and movies, and its ambient
// sound.
#include "animation/BirdFlock.h"
#include "animation/Butterfly.h"
#include "core/FrameTiming.h"
#include "core/Log.h"
#include "core/TextCompare.h"
#include "document/DocumentHost.h"
#include "document/Scene.h"
#include "objects/ClassIds.h"
#include "objects/Object.h"
#include "objects/ObjectTable.h"
#include "render/shaders/SoundEffect.h"
#include "render/shaders/SoundMgr.h"
#include "settings/AmbientSound.h"
#include "settings/Settings.h"

#include <algorithm>

namespace {

// Frames run before the first shown frame, so that it is already animated.
constexpr int kWarmUpFrames = 4;

// Amounts 1, 2 and 3 give 2, 4 and 6 butterflies; any other amount, zero and negative ones
// included, gives none.
int ButterflyCount(int wildlifeAmount)
{
    return wildlifeAmount >= 1 && wildlifeAmount <= 3 ? wildlifeAmount * 2 : 0;
}

} // namespace

// Brings the scene to life in a fixed order: birds, butterflies, objects, sound, tool. The warm-up
// frames come last, so that they already run with all of these in place.
void Scene::StartWalkthrough(bool creatingMovie)
{
    // Set before the running check, so a call during a running walkthrough still switches the
    // movie flag, though it starts nothing again.
    m_creatingMovie = creatingMovie;
    if (walkthroughRunning)
        return;
    Log(creatingMovie ? "*** Starting Roamview (creating movie) ***" : "*** Starting Roamview ***");
    walkthroughRunning = true;
    SetHighlight({});
    m_birds->Start();

    const int butterflies = ButterflyCount(DesignSettings().WildlifeAmt);
    for (int k = 0; k < butterflies; ++k) {
        auto* butterfly = static_cast<Butterfly*>(ObjectTable::CreateControl(ClassIds::Butterfly));
        butterfly->Init();
        // StopWalkthrough finds the butterflies again by this name, through the handles in the
        // effect list.
        butterfly->Name = L"butterfly";
        m_effects.push_back(butterfly->Handle());
    }
    {
        ObjectListLock lock(&m_objects);
        for (Object* o : m_objects.UpdateOrder())
            if (!o->HasState(Object::StateHidden))
                o->StartWalkthrough();
    }
    if (!creatingMovie) {
        // The ambient sound joins the effect list first, so the unmuting that follows covers it
        // too. A movie gets neither.
        StartAmbientSound();
        SoundMgr::UnmuteAll(m_effects);
    }
    TheDocumentHost().SetTool(creatingMovie ? DocumentHost::kNoTool : DocumentHost::kWalkthroughTool, 0);
    // Frame count and simulated time move on together before each Update, so after the loop the
    // scene is 4 SimDt further on.
    for (int k = 0; k < kWarmUpFrames; ++k) {
        ++FrameCount;
        SimTime += SimDt;
        Update();
    }
}

void Scene::StopWalkthrough()
{
    m_creatingMovie = false;
    if (!walkthroughRunning)
        return;
    Log("*** Stopping Roamview ***");
    walkthroughRunning = false;
    SoundMgr::MuteAll(m_effects);
    m_waterfallSounds.clear();
    m_birds->Clear();

    // Gathered first and released afterwards, so the walk over the effect list has ended before
    // anything is released. A handle that does not resolve is skipped.
    std::vector<Effect*> butterflies;
    for (const ObjectHandle& h : m_effects) {
        auto* effect = static_cast<Effect*>(ObjectTable::ResolveHandle(h, Effect::kClassId));
        if (effect && EqualNoCase(effect->Name, L"butterfly"))
            butterflies.push_back(effect);
    }
    for (Effect* effect : butterflies)
        ReleaseObjectHandle(effect);
    ReleaseAmbientSound();
    {
        ObjectListLock lock(&m_objects);
        for (Object* o : m_objects.UpdateOrder())
            if (!o->HasState(Object::StateHidden))
                o->StopWalkthrough();
    }
    TheDocumentHost().SetTool(DocumentHost::kSelectTool, 0);
}

void Scene::ReleaseAmbientSound()
{
    if (auto* old = static_cast<SoundEffect*>(ObjectTable::ResolveHandle(m_ambientSound, SoundEffect::kClassId))) {
        // An ambient sound outside the effect list still has to go.
        if (std::find(m_effects.begin(), m_effects.end(), m_ambientSound) != m_effects.end())
            ReleaseObjectHandle(old);
        else
            ObjectTable::QueueControlDeletion(old);
    }
    // Reset even when the handle resolved to nothing, so a second call has nothing left to delete.
    m_ambientSound = kNoHandle;
}

void Scene::StartAmbientSound()
{
    // The old sound goes even when no new one follows: with volume 0 or no path the scene ends up
    // without ambient sound.
    ReleaseAmbientSound();
    const SettingsValues& settings = DesignSettings();
    const std::wstring name = GetAmbientSoundPath(settings, true);
    if (settings.SoundVolume <= 0 || name.empty())
        return;
    auto* sound = static_cast<SoundEffect*>(ObjectTable::CreateControl(ClassIds::SoundEffect));
    sound->Owner = Handle();
    sound->PlayAmbient(name, 100, 0);
    m_effects.push_back(sound->Handle());
    m_ambientSound = sound->Handle();
}
