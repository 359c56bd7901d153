#pragma once

// The design host of unit tests: the design a test opened through the program's App::SetScene
// with its edit-points mode, no textures, models read straight from their files (FakeModelStore),
// no material list, flat ground at 0, boxes that only log, frame 0, no surface for models to snap
// to, no dialogs (a fatal error is the core host's, FakeCoreHost logs it). A test that needs other
// answers derives from it and puts its own in for its scope:
//   struct Raised : FakeDesignHost { float GroundHeight(float, float) override { return 10; } };
//   Raised host; ScopedHost<DesignHost> guard(host);
#include "app/App.h"
#include "catalog/ResourceManagers.h"
#include "core/Log.h"
#include "document/Cmd.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "objects/tests/FakeModelStore.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

class FakeDesignHost : public DesignHost
{
public:
    Scene* OpenDesign() override { return App::GetScene(); }
    // Without the program's undo stack a command is dropped undone.
    void DoCommand(std::unique_ptr<Cmd>) override {}
    bool EditPointsMode() override
    {
        const Scene* scene = App::GetScene();
        return scene && scene->editPointsMode;
    }
    Texture* LoadTexture(const std::wstring&, uint32_t) override { return nullptr; }
    CubeTexture* LoadCubeTexture(const std::wstring&, uint32_t) override { return nullptr; }
    Texture* CreatePixelTexture(const uint32_t*, uint32_t, uint32_t) override { return nullptr; }
    Texture* CreateMaskTexture(const uint8_t*, uint32_t, uint32_t, uint32_t) override { return nullptr; }
    Model* LoadModel(const std::wstring& path) override { return FakeModelStore::Get().Shared(path); }
    Model* LoadModelCopy(const std::wstring& path) override { return FakeModelStore::Get().Copy(path); }
    Model* CreateModel(const std::wstring& prefix) override { return FakeModelStore::Get().Create(prefix); }
    Anim* LoadAnim(const std::wstring& path) override { return App::LoadAnim(path); }
    Sound* LoadSound(const std::wstring&, bool) override { return nullptr; }
    void AddMaterialListRow(int, int, std::wstring_view, float, int, int) override {}
    float GroundHeight(float, float) override { return 0.0f; }
    bool SurfaceHeight(float, float, int, float&) override { return false; }
    int MessageBoxRes(int stringId, std::wstring_view, uint32_t, WindowHandle) override
    {
        Log("Message box %d", stringId);
        return 2; // IDCANCEL
    }
    void ErrorBoxRes(int stringId, std::wstring_view, WindowHandle) override { Log("Error box %d", stringId); }
    int MessageBoxText(std::wstring_view, uint32_t, WindowHandle) override
    {
        Log("Message box text");
        return 2; // IDCANCEL
    }
    uint32_t FrameNumber() override { return 0; }
    // No surface is hit anywhere. A test that answers SurfaceHeight answers this too.
    bool SurfaceIsLevel(int) override { return true; }
    bool PickModelSurface(const int*, const Object*, Vec3&, Vec3&) override { return false; }
    void ForEachSnapModel(const Box3&, const Object*, SnapModelVisit, void*) override {}
    bool ShowSaveStyleDialog(std::wstring&, const std::wstring&) override { return false; }
    void SetPanelRowText(int, const std::wstring&) override {}
    bool EditObjectMaterials(int, const std::vector<Object*>&) override { return false; }
    void ShowMessage(std::wstring_view text) override { Log("Message box: %ls", std::wstring(text).c_str()); }
    // The program's manager when a test made the managers; no options file: every default.
    ResMgr* ModelManager() override
    {
        return App::Resources() ? &App::Resources()->Get(ResourceManagers::kModels) : nullptr;
    }
    int OptionInt(std::string_view, int defaultValue) override { return defaultValue; }
    std::wstring OptionString(std::string_view, std::wstring_view defaultValue) override
    {
        return std::wstring(defaultValue);
    }
};

// The fake whose boxes show as the program's do, so that a test's dialog script sees them with
// their owners.
class BoxShowingDesignHost : public FakeDesignHost
{
public:
    int MessageBoxRes(int stringId, std::wstring_view argument, uint32_t type, WindowHandle owner) override
    {
        return App::MessageBoxRes(stringId, argument, type, owner);
    }
    void ErrorBoxRes(int stringId, std::wstring_view argument, WindowHandle owner) override
    {
        App::ErrorBoxRes(stringId, argument, owner);
    }
    void ShowMessage(std::wstring_view text) override { App::ShowMessage(text); }
};

// The fake with the test's own texture loader.
class TextureLoadingDesignHost : public FakeDesignHost
{
public:
    using Loader = Texture* (*)(const std::wstring& path, uint32_t flags);
    explicit TextureLoadingDesignHost(Loader loader) : m_loader(loader) {}
    Texture* LoadTexture(const std::wstring& path, uint32_t flags) override { return m_loader(path, flags); }

private:
    Loader m_loader;
};

// The fake that keeps the material-list rows it is given, as the list would show them.
class MaterialRowsDesignHost : public FakeDesignHost
{
public:
    struct Row
    {
        int category, item;
        std::wstring description;
        float quantity;
        int kind, unit;
    };
    void AddMaterialListRow(int categoryId, int itemId, std::wstring_view description, float quantity,
                            int quantityKind, int unitId) override
    {
        rows.push_back({categoryId, itemId, std::wstring(description), quantity, quantityKind, unitId});
    }
    std::vector<Row> rows;
};

// The fake that keeps the message boxes asked of it, each text's id with its argument, and
// answers them with OK; over any of the fakes above.
template <class Base = FakeDesignHost>
class BoxRecordingDesignHost : public Base
{
public:
    int MessageBoxRes(int stringId, std::wstring_view argument, uint32_t, WindowHandle) override
    {
        boxes.push_back(stringId);
        arguments.emplace_back(argument);
        return 1; // IDOK
    }
    std::vector<int> boxes;
    std::vector<std::wstring> arguments;
};
