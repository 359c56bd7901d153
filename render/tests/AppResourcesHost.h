#pragma once

// The design host of tests that make the program's resource managers themselves
// (App::CreateResourceManagers): shared textures, cube textures, models and sounds come from
// those managers, everything else is the fake's. A test puts it in for its scope:
//   AppResourcesHost resources; ScopedHost<DesignHost> guard(resources);
#include "app/App.h"
#include "objects/tests/FakeDesignHost.h"

struct AppResourcesHost : FakeDesignHost
{
    Texture* LoadTexture(const std::wstring& path, uint32_t flags) override { return App::LoadTexture(path, flags); }
    CubeTexture* LoadCubeTexture(const std::wstring& path, uint32_t flags) override
    {
        return App::LoadCubeTexture(path, flags);
    }
    Texture* CreatePixelTexture(const uint32_t* pixels, uint32_t width, uint32_t height) override
    {
        return App::CreatePixelTexture(pixels, width, height);
    }
    Texture* CreateMaskTexture(const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t pitch) override
    {
        return App::CreateMaskTexture(pixels, width, height, pitch);
    }
    Model* LoadModel(const std::wstring& path) override { return App::LoadModel(path); }
    Model* LoadModelCopy(const std::wstring& path) override { return App::LoadModelCopy(path); }
    Model* CreateModel(const std::wstring& prefix) override { return App::CreateModel(prefix); }
    Sound* LoadSound(const std::wstring& path, bool positional) override { return App::LoadSound(path, positional); }
};
