#pragma once

// A headless device working in a program folder of its own: the shipped shader sources copied
// below data/shader (the compiled programs are cached beside them, in the test's folder), the
// working folder set there, and shaders compiled from source.
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/ShaderCache.h"
#include "render/shaders/Shader.h"
#include "render/tests/DeviceFixture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

// The programs compiled from the shipped shader sources, kept for the build's other render
// tests (SODWICK_SHADER_PROGRAMS, which ctest sets): each test's folder is new, so the device
// would compile the whole shader table again for every test, most of a render test's time. The
// folder is named after the sources' contents, so an edited source is compiled afresh; a test
// that changes a source afterwards compiles it as before, its file being newer than the copy.
inline std::filesystem::path SharedShaderPrograms()
{
    const char* root = std::getenv("SODWICK_SHADER_PROGRAMS");
    if (!root || !*root)
        return {};
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(ShaderSourceFolder(), ec))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    uint64_t key = 14695981039346656037ull;
    const auto mix = [&key](const std::string& bytes) {
        for (const unsigned char c : bytes)
            key = (key ^ c) * 1099511628211ull;
        key = (key ^ 0xFFu) * 1099511628211ull;
    };
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        mix(file.filename().string());
        mix(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    char name[17];
    std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(key));
    return std::filesystem::path(root) / name;
}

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
        // The device's own cache folder for this program folder (its files below it), given
        // the programs other tests compiled.
        m_ownPrograms = std::filesystem::path(ShaderCacheFile("programs")).parent_path();
        m_sharedPrograms = SharedShaderPrograms();
        std::error_code ec;
        if (!m_sharedPrograms.empty() && std::filesystem::is_directory(m_sharedPrograms, ec)) {
            std::filesystem::create_directories(m_ownPrograms, ec);
            std::filesystem::copy(m_sharedPrograms, m_ownPrograms,
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::skip_existing,
                                  ec);
        }
        m_device = new Device();
        m_device->Create(nullptr);
        ASSERT_NE(g_D3DDevice, nullptr) << "no OpenGL 4.5 context could be made (EGL surfaceless)";
        m_context = g_D3DContext;
    }
    // The programs this test compiled join the kept ones (the device compiles a shader when it
    // is first drawn). Other tests may be keeping theirs at the same time: each file is written
    // under a name of this process and renamed into place.
    void KeepShaderPrograms()
    {
        std::error_code ec;
        if (m_sharedPrograms.empty() || !std::filesystem::is_directory(m_ownPrograms, ec))
            return;
        const std::string mine = ".partial-" + std::to_string(getpid());
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_ownPrograms, ec)) {
            if (!entry.is_regular_file())
                continue;
            const std::filesystem::path kept = m_sharedPrograms / entry.path().lexically_relative(m_ownPrograms);
            if (std::filesystem::exists(kept, ec))
                continue;
            std::filesystem::create_directories(kept.parent_path(), ec);
            const std::filesystem::path partial = kept.string() + mine;
            std::filesystem::copy_file(entry.path(), partial, std::filesystem::copy_options::overwrite_existing, ec);
            if (ec || (std::filesystem::rename(partial, kept, ec), ec))
                std::filesystem::remove(partial, ec);
        }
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
        KeepShaderPrograms();
        RenderContext::Activate(nullptr);
        SuperFileMgr::Destroy();
        App::SetDevelopment(false);
        std::filesystem::current_path(m_previousFolder);
        DeviceFixture::TearDown();
    }

    std::filesystem::path m_previousFolder;
    std::filesystem::path m_ownPrograms, m_sharedPrograms;
};
