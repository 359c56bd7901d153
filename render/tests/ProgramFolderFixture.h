#pragma once

// A headless device working in a program folder of its own: the shipped shader sources copied
// below data/shader (the compiled programs are cached beside them, in the test's folder), the
// working folder set there, and shaders compiled from source.
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/shaders/Shader.h"
#include "render/tests/DeviceFixture.h"

#include <filesystem>

class ProgramFolderFixture : public DeviceFixture
{
protected:
    void SetUp() override
    {
        ShaderFolderFixture::SetUp();
        const std::filesystem::path shaders = Home().Path() / "data" / "shader";
        std::filesystem::create_directories(shaders);
        for (const auto& entry : std::filesystem::directory_iterator(ShaderSourceFolder()))
            if (entry.is_regular_file())
                std::filesystem::copy_file(entry.path(), shaders / entry.path().filename(),
                                           std::filesystem::copy_options::overwrite_existing);
        // The sky's pictures and the lighting's fallback maps beside them.
        for (const char* folder : {"sky", "default", "skyline"})
            if (std::filesystem::exists(ShaderSourceFolder() / ".." / folder))
                std::filesystem::copy(ShaderSourceFolder() / ".." / folder, Home().Path() / "data" / folder,
                                      std::filesystem::copy_options::recursive |
                                          std::filesystem::copy_options::overwrite_existing);
        m_previousFolder = std::filesystem::current_path();
        std::filesystem::current_path(Home().Path());
        // The data files (the sky's dome model) are found through the file system there too.
        SetProgramFolder(FromNativePath(Home().Path().string()));
        SuperFileMgr::Create();
        App::SetDevelopment(true);
        m_device = new Device();
        m_device->Create(nullptr);
        ASSERT_NE(g_D3DDevice, nullptr) << "no OpenGL 4.5 context could be made (EGL surfaceless)";
        m_context = g_D3DContext;
    }
    // Takes the sun rays and the anti-aliasing out of the table: pictures whose values a test
    // reads pixel by pixel stay as the lighting left them.
    void WithoutRaysAndAntiAliasing()
    {
        for (int slot : {57, 70}) {
            delete m_device->shaders[size_t(slot)];
            m_device->shaders[size_t(slot)] = nullptr;
        }
    }
    void TearDown() override
    {
        RenderContext::Activate(nullptr);
        SuperFileMgr::Destroy();
        App::SetDevelopment(false);
        std::filesystem::current_path(m_previousFolder);
        DeviceFixture::TearDown();
    }

    std::filesystem::path m_previousFolder;
};
