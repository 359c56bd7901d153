// Textures and the other shared resources of App: the seven managers, their sweep, and the
// loaders that find or make textures and cube textures.
#include "app/App.h"
#include "app/AppWin.h"

#include "catalog/ResMgr.h"
#include "catalog/ResourceLoaders.h"
#include "catalog/ResourceManagers.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "render/DefaultTextures.h"
#include "render/DrawQueue.h"
#include "document/FileDialogs.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "document/SuperFileMgr.h"
#include "render/Material.h"
#include "render/Model.h"
#include "render/Sky.h"
#include "render/shaders/Sound.h"
#include "render/shaders/SoundEffect.h"
#include "render/ProbeMgr.h"
#include "render/Texture.h"
#include "hardscape/regions/RegionServices.h"
#include "hardscape/walls/FenceServices.h"
#include "lights/StringLight.h"
#include "plan/dimensions/LotBoundary.h"
#include "plants/Plant.h"
#include "platform/window/MessageBox.h"
#include "terrain/HeightPainterRegion.h"
#include "terrain/Terrain.h"
#include "ui/PropDlg.h"

namespace {
std::unique_ptr<ResourceManagers> g_resources;

// Fences, their style files and the post-cap list reach the managers, the boxes and the design
// through these.
void InstallFenceServices(bool on)
{
    FenceServices& s = GetFenceServices();
    if (!on) {
        s = FenceServices();
        return;
    }
    s.loadModel = &App::LoadModel;
    s.loadModelCopy = &App::LoadModelCopy;
    s.createModel = &App::CreateModel;
    s.loadTexture = [](const std::wstring& path, uint32_t flags) { return App::LoadTexture(path, flags); };
    s.errorBox = [](int id, const std::wstring& argument) { App::ErrorBoxRes(id, argument); };
    s.warningBox = [](int id, const std::wstring& argument) {
        App::MessageBoxRes(id, argument, MB_OK | MB_ICONWARNING);
    };
    s.saveStyleDialog = [](std::wstring& path, const std::wstring& folder) {
        return ShowSaveStyleDialog(path, folder);
    };
    s.userDataFolder = [] { return App::DefaultFolders(11); };
    s.addMaterialListItem = [](int category, int item, const ObjectMaterial* material, float quantity, int kind,
                               int unit) {
        if (Scene* scene = App::GetScene())
            scene->AddMaterialListItem(category, item, material, quantity, kind, unit);
    };
    s.setPanelRowText = [](int rowId, const std::wstring& text) {
        AppWin* frame = AppWin::Current();
        PropDlg* shown = frame ? frame->GetPropertyPanel() : nullptr;
        if (UIControl* row = shown ? shown->FindControl(rowId) : nullptr)
            row->SetText(text, true, true);
    };
}

// Regions reach the design, the shared textures and the material list through these.
void InstallRegionServices(bool on)
{
    RegionServices& s = GetRegionServices();
    s = RegionServices();
    if (!on)
        return;
    s.scene = &App::GetScene;
    s.loadTexture = [](const std::wstring& path, uint32_t flags) { return App::LoadTexture(path, flags); };
    s.createMaskTexture = &App::CreateMaskTexture;
    s.createModel = &App::CreateModel;
    s.addMaterialListItem = GetFenceServices().addMaterialListItem;
}
} // namespace

void App::CreateResourceManagers()
{
    if (g_resources)
        return;
    g_resources = std::make_unique<ResourceManagers>();
    SetTextureFatalError([](const char* message) { App::FatalError("%s", message); });
    DefaultTextures::SetLoader([](const std::wstring& path, uint32_t flags) { return App::LoadTexture(path, flags); });
    SoundEffect::Loader = [](const std::wstring& path, bool positional) { return App::LoadSound(path, positional); };
    Terrain::TextureLoader = [](const std::wstring& path, uint32_t flags) { return App::LoadTexture(path, flags); };
    SetMaterialTextureLoader([](const std::wstring& path, uint32_t flags) { return App::LoadTexture(path, flags); });
    Sky::SetLoaders([](const std::wstring& path, uint32_t flags) { return App::LoadTexture(path, flags); },
                    &App::LoadModelCopy);
    ProbeMgr::SetCubeLoader([](const std::wstring& path, uint32_t flags) { return App::LoadCubeTexture(path, flags); });
    InstallFenceServices(true);
    // A plant's row: its names as the text, one plant each.
    Plant::MaterialListSink = [](const std::wstring& text, int categoryId, int itemId) {
        if (Scene* scene = App::GetScene())
            scene->AddMaterialListText(categoryId, itemId, text, 1.0f, 0, 0);
    };
    LotBoundary::MaterialListSink = [](int categoryId, int itemId, float quantity, int kind, int unitId) {
        if (Scene* scene = App::GetScene())
            scene->AddMaterialListText(categoryId, itemId, L"", quantity, kind, unitId);
    };
    StringLight::MaterialListSink = [](int categoryId, int itemId, const std::wstring& description, float quantity,
                                       int kind) {
        if (Scene* scene = App::GetScene())
            scene->AddMaterialListText(categoryId, itemId, description, quantity, kind, 0);
    };
    InstallRegionServices(true);
    HeightPainterRegion::CreatePixelTexture = &App::CreatePixelTexture;
}

void App::DestroyResourceManagers()
{
    SetMaterialTextureLoader(nullptr);
    InstallFenceServices(false);
    Plant::MaterialListSink = nullptr;
    LotBoundary::MaterialListSink = nullptr;
    StringLight::MaterialListSink = nullptr;
    InstallRegionServices(false);
    HeightPainterRegion::CreatePixelTexture = nullptr;
    Sky::SetLoaders(nullptr, nullptr);
    ProbeMgr::SetCubeLoader(nullptr);
    DefaultTextures::ReleaseAll();
    DefaultTextures::SetLoader(nullptr);
    Terrain::TextureLoader = nullptr;
    DrawQueue::ReleasePictures();
    g_resources.reset();
}

ResourceManagers* App::Resources() { return g_resources.get(); }

std::vector<App::TextureRequest>& App::TextureRequests()
{
    static std::vector<TextureRequest> requests;
    return requests;
}

Texture* App::LoadTexture(const std::wstring& path, uint32_t flags)
{
    if (!g_resources) {
        std::vector<TextureRequest>& requests = TextureRequests();
        if (requests.size() >= 64)
            requests.erase(requests.begin());
        requests.push_back({path, flags});
        return nullptr;
    }
    return LoadTextureResource(g_resources->Textures(), path, flags);
}

Sound* App::LoadSound(const std::wstring& path, bool positional)
{
    if (!g_resources)
        return nullptr;
    ResMgr& sounds = g_resources->Get(ResourceManagers::kSounds);
    if (auto* sound = static_cast<Sound*>(sounds.Find(path)))
        return sound;
    auto* sound = new Sound(path, positional);
    sounds.Add(sound);
    sound->Load();
    return sound;
}

void App::ReloadTexture(const std::wstring& path)
{
    if (g_resources)
        ReloadTextureResource(g_resources->Textures(), path);
}

namespace {
ResMgr* ModelManager() { return g_resources ? &g_resources->Get(ResourceManagers::kModels) : nullptr; }

// The shared model of a name already in relative form, read and registered on first use.
Model* FindOrLoadModel(ResMgr& models, const std::wstring& name)
{
    if (auto* model = static_cast<Model*>(models.Find(name)))
        return model;
    App::ShowLoadingStatus(name);
    auto* model = new Model(name);
    model->Load();
    models.Add(model);
    return model;
}

std::wstring g_helpbarText;
} // namespace

Model* App::LoadModel(const std::wstring& path)
{
    ResMgr* models = ModelManager();
    if (!models)
        return nullptr;
    std::wstring name = MakeRelativePath(path);
    if (const std::wstring alias = SuperFileMgr::Get().FindAlias(name); !alias.empty())
        name = MakeRelativePath(alias);
    return FindOrLoadModel(*models, name);
}

Model* App::LoadModelCopy(const std::wstring& path)
{
    ResMgr* models = ModelManager();
    if (!models)
        return nullptr;
    const std::wstring name = MakeRelativePath(path);
    const std::wstring copyName = name + L"|" + std::to_wstring(++RunningCounter);
    Model* shared = FindOrLoadModel(*models, name);
    auto* copy = new Model(copyName);
    copy->CopyFrom(*shared);
    models->Add(copy);
    return copy;
}

Model* App::CreateModel(const std::wstring& prefix)
{
    ResMgr* models = ModelManager();
    if (!models)
        return nullptr;
    auto* model = new Model(prefix + std::to_wstring(++RunningCounter));
    model->ResetParts();
    models->Add(model);
    return model;
}

void App::ShowLoadingStatus(const std::wstring& path)
{
    const Scene* scene = GetScene();
    if (!scene || !scene->IsOpening())
        return;
    const std::wstring file = GetFileName(StripPathOptions(path));
    if (!file.empty())
        g_helpbarText = FormatWithText(LoadStr(6156), file);
}

const std::wstring& App::HelpbarText() { return g_helpbarText; }

CubeTexture* App::LoadCubeTexture(const std::wstring& path, uint32_t flags)
{
    return g_resources ? LoadCubeTextureResource(g_resources->CubeTextures(), path, flags) : nullptr;
}

Texture* App::CreatePixelTexture(const uint32_t* pixels, uint32_t width, uint32_t height)
{
    return g_resources ? ::CreatePixelTexture(g_resources->Textures(), pixels, width, height, ++RunningCounter)
                       : nullptr;
}

Texture* App::CreateMaskTexture(const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t pitch)
{
    return g_resources ? ::CreateMaskTexture(g_resources->Textures(), pixels, width, height, pitch, ++RunningCounter)
                       : nullptr;
}

Texture* App::CreateTextureFromView(gpu::TextureView* view, uint32_t flags)
{
    return g_resources ? ::CreateTextureFromView(g_resources->Textures(), view, flags, ++RunningCounter) : nullptr;
}
