// Textures and the other shared resources of App: the seven managers, their sweep, and the
// loaders that find or make textures and cube textures.
#include "app/App.h"

#include "catalog/ResMgr.h"
#include "catalog/ResourceLoaders.h"
#include "catalog/ResourceManagers.h"
#include "render/DefaultTextures.h"
#include "document/PathUtils.h"
#include "render/Material.h"
#include "render/Model.h"
#include "render/Sky.h"
#include "render/ProbeMgr.h"
#include "render/Texture.h"
#include "terrain/Terrain.h"

namespace {
std::unique_ptr<ResourceManagers> g_resources;
} // namespace

void App::CreateResourceManagers()
{
    if (g_resources)
        return;
    g_resources = std::make_unique<ResourceManagers>();
    SetTextureFatalError([](const char* message) { App::FatalError("%s", message); });
    DefaultTextures::SetLoader([](const std::wstring& path, uint32_t flags) { return App::LoadTexture(path, flags); });
    Terrain::TextureLoader = [](const std::wstring& path, uint32_t flags) { return App::LoadTexture(path, flags); };
    SetMaterialTextureLoader([](const std::wstring& path, uint32_t flags) { return App::LoadTexture(path, flags); });
    Sky::SetLoaders([](const std::wstring& path, uint32_t flags) { return App::LoadTexture(path, flags); },
                    &App::LoadModelCopy);
    ProbeMgr::SetCubeLoader([](const std::wstring& path, uint32_t flags) { return App::LoadCubeTexture(path, flags); });
}

void App::DestroyResourceManagers()
{
    SetMaterialTextureLoader(nullptr);
    Sky::SetLoaders(nullptr, nullptr);
    ProbeMgr::SetCubeLoader(nullptr);
    DefaultTextures::ReleaseAll();
    DefaultTextures::SetLoader(nullptr);
    Terrain::TextureLoader = nullptr;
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

void App::ReloadTexture(const std::wstring& path)
{
    if (g_resources)
        ReloadTextureResource(g_resources->Textures(), path);
}

Model* App::LoadModelCopy(const std::wstring& path)
{
    if (!g_resources)
        return nullptr;
    ResMgr& models = g_resources->Get(ResourceManagers::kModels);
    const std::wstring name = MakeRelativePath(path);
    auto* shared = static_cast<Model*>(models.Find(name));
    if (!shared) {
        shared = new Model(name);
        shared->Load();
        models.Add(shared);
    }
    auto* copy = new Model(shared->name + L"|" + std::to_wstring(++RunningCounter));
    copy->CopyFrom(*shared);
    return copy;
}

CubeTexture* App::LoadCubeTexture(const std::wstring& path, uint32_t flags)
{
    return g_resources ? LoadCubeTextureResource(g_resources->CubeTextures(), path, flags) : nullptr;
}

Texture* App::CreateTextureFromPixels(const uint32_t* pixels, uint32_t width, uint32_t height, uint32_t pitch)
{
    return g_resources ? ::CreateTextureFromPixels(g_resources->Textures(), pixels, width, height, pitch, ++RunningCounter)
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
