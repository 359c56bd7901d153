// The renderer's questions, answered by the program's clocks, the open design, the frame window
// and the input listeners.
#include <utility>

#include "animation/Effect.h"
#include "app/App.h"
#include "app/AppState.h"
#include "app/AppWin.h"
#include "app/LaunchOptions.h"
#include "app/ProgramHost.h"
#include "core/Box3.h"
#include "core/FrameTiming.h"
#include "core/PickQuery.h"
#include "document/LogoOverlay.h"
#include "document/Scene.h"
#include "hardscape/buildings/WallObject.h"
#include "hardscape/regions/Region.h"
#include "objects/Control.h"
#include "platform/window/HeldModifiers.h"
#include "platform/window/WindowMessages.h"
#include "render/CubeTexture.h"
#include "render/Device.h"
#include "render/DrawQueue.h"
#include "render/Frustum.h"
#include "render/RenderContext.h"
#include "render/SceneRenderer.h"
#include "render/Sky.h"
#include "render/Viewport.h"
#include "settings/Settings.h"
#include "terrain/Terrain.h"
#include "ui/Tabbar.h"

namespace {

// The design draws and registers its mirrors for the context being rendered: its view kind and
// purpose.
void TakeCurrentRenderContext()
{
    SceneRenderer& renderer = GetSceneRenderer();
    if (const RenderContext* context = RenderContext::Current()) {
        renderer.viewKind = context->viewKind;
        renderer.pass = uint32_t(context->purpose);
    }
    // A plan printed or exported (and an offline picture of it) shows the printed grid, unless
    // the picture is asked to look as the screen does.
    renderer.printing = g_Device && (g_Device->printing || g_Device->offlineRender) && !g_Device->screenLook;
}

// Offers an event to the listeners in order (the tool manager, then the design).
template <class Fn> bool Offer(Fn offer)
{
    for (Control* listener : App::InputListeners())
        if (listener && offer(*listener))
            return true;
    return false;
}

} // namespace

double ProgramHost::ProgramTime() { return ::ProgramTime; }

float ProgramHost::SimulationTime() { return static_cast<float>(SimTime); }

float ProgramHost::FrameStep() { return FrameDt; }

float ProgramHost::ActivationStamp()
{
    // The frame window keeps the program clock's milliseconds of its last activation.
    const AppWin* frame = AppWin::Current();
    return frame ? static_cast<float>(static_cast<double>(frame->ActivationTime()) / 1000.0) : 0.0f;
}

int32_t ProgramHost::NextId() { return App::NextId(); }

bool ProgramHost::SourceMode() { return App::IsDevelopment(); }
bool ProgramHost::AuthoringMode() { return GetLaunchOptions().AuthorMode; }

bool ProgramHost::DefaultTexturesLoaded()
{
    // Start-up loads the default textures before the fixed cubes, the black cube among them.
    const std::vector<ResourceRef>& cubes = TheAppState().sharedCubes;
    return cubes.size() > 1 && cubes[1];
}

uint32_t ProgramHost::SettingsFlags()
{
    const Settings* settings = Settings::Current();
    return settings ? settings->Flags : 0;
}

void ProgramHost::QueueFrame()
{
    // The design draws for the context being rendered; what it hands the renderer besides the
    // shaders' queues is kept for one frame only.
    TakeCurrentRenderContext();
    GetSceneRenderer().records.clear();
    DrawQueue::Clear();
    // The listeners draw in reverse order: the design queues its objects before the tools queue
    // their overlays over them.
    const std::vector<Control*>& listeners = App::InputListeners();
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it)
        if (*it)
            (*it)->Draw();
}

SpatialGrid* ProgramHost::DesignGrid()
{
    Scene* scene = App::GetScene();
    return scene ? scene->GetGrid() : nullptr;
}

void ProgramHost::RegisterMirrors()
{
    if (Scene* scene = App::GetScene()) {
        TakeCurrentRenderContext();
        scene->RegisterMirrors();
    }
}

void ProgramHost::QueueSnowDepth()
{
    if (Scene* scene = App::GetScene())
        scene->DrawSnowBlockers();
}

void ProgramHost::QueueGrassMap()
{
    Scene* scene = App::GetScene();
    const RenderContext* context = RenderContext::Current();
    if (!scene || !context)
        return;
    if (Terrain* terrain = Terrain::Current)
        terrain->PrepareTilesForRender();
    const bool layersOnly = DesignSettings().DisableInactiveLayers;
    ObjectList& objects = scene->GetObjectList();
    ObjectListLock lock(&objects);
    objects.UpdateHiddenLocked(2);
    for (Object* o : objects.UpdateOrder()) {
        if (!o)
            break;
        if (o->HasState(Object::StateHidden) || !o->HasState(Object::StateBlocksGrass))
            continue;
        if (!Frustum::IntersectsBox(context->frustum, o->GetBounds3D()))
            continue;
        if (auto* region = dynamic_cast<Region*>(o)) {
            // Other layers stay bare while the objects outside the current layer are disabled.
            const bool ordinary = o->HasState(Object::StateSaved) &&
                                  !o->HasState(Object::StateNoSelectAll | Object::StateSingleInstance);
            if (!layersOnly || !ordinary || o->Layer == scene->layers.current)
                region->DrawGrassMap();
        }
        if (o->AdvFlags & Object::AdvBlockGrass)
            o->DrawGrassBlocker();
    }
}

bool ProgramHost::TakeGrassMapRequest()
{
    Scene* scene = App::GetScene();
    if (!scene || !scene->grassMapRebuildRequested)
        return false;
    scene->grassMapRebuildRequested = false;
    return true;
}

bool ProgramHost::TakeLightingResetRequest()
{
    Scene* scene = App::GetScene();
    return scene && std::exchange(scene->lightingResetRequested, false);
}

void ProgramHost::DrawLogo()
{
    if (Scene* scene = App::GetScene())
        if (LogoOverlay* logo = scene->GetLogoOverlay())
            logo->Draw();
}

int ProgramHost::FindFontOrDefault(std::wstring_view family) { return App::FindFontOrDefault(family); }

std::wstring ProgramHost::GetFontName(int index) { return App::GetFontName(index); }

FontEntry* ProgramHost::GetFontEntry(int index) { return App::GetFontEntry(index); }

Control* ProgramHost::CreateDesignEffect(int classId)
{
    Scene* scene = App::GetScene();
    if (!scene)
        return nullptr;
    Control* made = App::CreateControl(classId);
    auto* effect = dynamic_cast<Effect*>(made);
    if (!effect) {
        App::QueueControlDeletion(made);
        return nullptr;
    }
    scene->AppendEffect(effect);
    return effect;
}

void ProgramHost::ReleaseDesignEffect(Control* control)
{
    // At exit the effects go with the design's other objects.
    if (Scene* scene = App::GetScene(); control && scene && !App::ShuttingDown())
        scene->ReleaseObjectHandle(control);
}

bool ProgramHost::PickRay(PickQuery& query)
{
    Scene* scene = App::GetScene();
    if (!scene)
        return false;
    scene->PickRay(query);
    return true;
}

bool ProgramHost::DesignBounds(bool wholeDesign, Box3& box)
{
    Scene* scene = App::GetScene();
    if (!scene || !scene->GetTerrain())
        return false;
    box = wholeDesign ? scene->GetTerrain()->GetBounds3D() : scene->GetSelectionBounds(box);
    return true;
}

bool ProgramHost::MouseButtonDown()
{
    return (HeldMouseButtons() & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) != 0;
}

bool ProgramHost::WalkthroughRunning()
{
    const Scene* scene = App::GetScene();
    return scene && scene->walkthroughRunning;
}

void ProgramHost::NotifyListeners(int code)
{
    for (Control* listener : App::InputListeners())
        if (listener)
            listener->Notify(code);
}

void ProgramHost::UpdateUi()
{
    if (AppWin* frame = AppWin::Current())
        frame->UpdateUi();
}

void ProgramHost::SelectViewTab(int command)
{
    if (AppWin* frame = AppWin::Current())
        if (Tabbar* tabs = frame->GetViewTabs())
            tabs->SelectTab(command);
}

void ProgramHost::MarkModified()
{
    if (Scene* scene = App::GetScene())
        scene->modified = true;
}

bool ProgramHost::OpenDocumentFile(const std::wstring& path) { return App::OpenDocumentFile(path); }

bool ProgramHost::OfferMouse(int message, int x, int y)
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

bool ProgramHost::OfferWheel(int direction)
{
    return Offer([&](Control& c) { return c.OnMouseWheel(direction); });
}

bool ProgramHost::OfferKey(int message, int key)
{
    if (message == Viewport::kKeyDown)
        return App::ForwardKeyDown(key);
    return Offer([&](Control& c) { return c.OnKeyUp(key); });
}

bool ProgramHost::ShuttingDown() { return App::ShuttingDown(); }

bool ProgramHost::SkyInfo(const std::wstring& path, std::vector<std::wstring>& names,
                          std::vector<std::wstring>& values)
{
    return LookupSkyInfo(path, names, values);
}

bool ProgramHost::SkyStyleInfo(const std::wstring& stylePath, std::vector<std::wstring>& columns)
{
    return LookupSkyStyleInfo(stylePath, columns);
}

bool ProgramHost::FacadeOf(const Object* owner, Mat4& matrix, CubeTexture*& cube)
{
    const auto* opening = dynamic_cast<const WallObject*>(owner);
    if (!opening)
        return false;
    matrix = opening->FacadeMatrix;
    cube = static_cast<CubeTexture*>(opening->FacadeCube.Get());
    return true;
}
