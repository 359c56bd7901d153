// Textures and the other shared resources of App: the seven managers, their sweep, and the
// loaders that find or make textures and cube textures.
#include "app/App.h"
#include "app/AppWin.h"

#include "catalog/Anim.h"
#include "catalog/ResMgr.h"
#include "catalog/ResourceLoaders.h"
#include "animation/CharacterAnimLib.h"
#include "catalog/ResourceManagers.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "render/DefaultTextures.h"
#include "render/DrawQueue.h"
#include "document/FileDialogs.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "lights/StringLight.h"
#include "document/SuperFileMgr.h"
#include "render/Model.h"
#include "render/shaders/Sound.h"
#include "render/Texture.h"
#include "ui/PropDlg.h"

namespace {
// Null until CreateResourceManagers and again after DestroyResourceManagers. The loaders test it
// and give null in between, so callers must accept a null resource at both ends of the run.
std::unique_ptr<ResourceManagers> g_resources;
std::unique_ptr<CharacterAnimLib> g_characterAnims;
} // namespace

void App::CreateResourceManagers()
{
    // A second call keeps the managers in place, since replacing them would destroy resources
    // whose raw pointers are already handed out.
    if (g_resources)
        return;
    g_resources = std::make_unique<ResourceManagers>();
    g_characterAnims = std::make_unique<CharacterAnimLib>();
    CharacterAnimLib::Install(g_characterAnims.get());
}

void App::DestroyResourceManagers()
{
    // These releases run while the managers still exist; the managers themselves go last.
    DefaultTextures::ReleaseAll();
    DrawQueue::ReleasePictures();
    StringLight::ReleasePictures();
    // Its sets hold clips of the managers.
    g_characterAnims.reset();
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
        // Before the managers exist the request is noted and the caller gets null. The list is
        // capped: with 64 entries waiting, the 65th drops the oldest and the size stays 64.
        std::vector<TextureRequest>& requests = TextureRequests();
        if (requests.size() >= 64)
            requests.erase(requests.begin());
        requests.push_back({path, flags});
        return nullptr;
    }
    // Asked for on every rebuild: a texture already loaded costs one lookup. One read from its
    // file (new, or reloaded) says so on the help bar while a design opens.
    ResMgr& textures = g_resources->Textures();
    const std::wstring name = MakeRelativePath(path);
    // With kTexReload set, even a texture that is found goes on to LoadTextureResource.
    if (auto* found = static_cast<Texture*>(textures.Find(name)); found && !(flags & kTexReload))
        return found;
    ShowLoadingStatus(name);
    return LoadTextureResource(textures, name, flags);
}

Sound* App::LoadSound(const std::wstring& path, bool positional)
{
    if (!g_resources)
        return nullptr;
    ResMgr& sounds = g_resources->Get(ResourceManagers::kSounds);
    // The path is the key exactly as given, whereas textures, models and animations are looked up
    // by their relative name.
    if (auto* sound = static_cast<Sound*>(sounds.Find(path)))
        return sound;
    ShowLoadingStatus(path);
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
    // Without its default model the program cannot draw what it could not read.
    if (!model->Load())
        App::FatalError("Error opening %s", "data\\default\\default.bfm");
    models.Add(model);
    return model;
}

// Holds the last loading text until the next one replaces it.
std::wstring g_helpbarText;
} // namespace

Model* App::LoadModel(const std::wstring& path)
{
    ResMgr* models = ModelManager();
    if (!models)
        return nullptr;
    std::wstring name = MakeRelativePath(path);
    // An alias replaces the requested name before the lookup, so both names share one model. It is
    // made relative too, because FindOrLoadModel expects its key in that form. Only one alias step
    // is taken.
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
    // The counter makes each copy's name its own: with RunningCounter at 41, "a.bfm" is copied as
    // "a.bfm|42". The shared model keeps the plain name, so further copies reuse it without
    // reading the file again.
    const std::wstring copyName = name + L"|" + std::to_wstring(++RunningCounter);
    Model* shared = FindOrLoadModel(*models, name);
    auto* copy = new Model(copyName);
    copy->CopyFrom(*shared);
    models->Add(copy);
    return copy;
}

Anim* App::LoadAnim(const std::wstring& path)
{
    if (!g_resources)
        return nullptr;
    ResMgr& anims = g_resources->Get(ResourceManagers::kAnims);
    const std::wstring name = MakeRelativePath(path);
    if (auto* anim = static_cast<Anim*>(anims.Find(name)))
        return anim;
    ShowLoadingStatus(name);
    auto* anim = new Anim(name);
    anim->Load();
    anims.Add(anim);
    return anim;
}

Model* App::CreateModel(const std::wstring& prefix)
{
    ResMgr* models = ModelManager();
    if (!models)
        return nullptr;
    // No lookup comes first, so each call makes a new model, empty of file data. The number
    // follows the prefix directly: "wall" with the counter at 7 gives "wall8".
    auto* model = new Model(prefix + std::to_wstring(++RunningCounter));
    model->ResetParts();
    models->Add(model);
    return model;
}

void App::ShowLoadingStatus(const std::wstring& path)
{
    // Outside the opening of a design the text stays as it was, so loaders can call this
    // unconditionally.
    const Scene* scene = GetScene();
    if (!scene || !scene->IsOpening())
        return;
    const std::wstring file = GetFileName(StripPathOptions(path));
    if (!file.empty())
        g_helpbarText = FormatWithText(LoadStr(6156), file);
}

// The reference follows later changes; a caller that needs the present text must copy it.
const std::wstring& App::HelpbarText() { return g_helpbarText; }

CubeTexture* App::LoadCubeTexture(const std::wstring& path, uint32_t flags)
{
    if (!g_resources)
        return nullptr;
    ResMgr& cubes = g_resources->CubeTextures();
    const std::wstring name = MakeRelativePath(path);
    // The lookup only decides whether the status is shown. LoadCubeTextureResource runs either
    // way, so the flags also reach it for a cube already loaded.
    if (!cubes.Find(name))
        ShowLoadingStatus(name);
    return LoadCubeTextureResource(cubes, name, flags);
}

Texture* App::CreatePixelTexture(const uint32_t* pixels, uint32_t width, uint32_t height)
{
    // The leading :: picks the free function; inside this member the bare name would find App's
    // own. The counter advances only when managers exist.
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
    // Draws on the same RunningCounter as the other create calls and the model copies, so each
    // takes the next number.
    return g_resources ? ::CreateTextureFromView(g_resources->Textures(), view, flags, ++RunningCounter) : nullptr;
}
