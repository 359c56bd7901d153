#pragma once

// What a benchmark of a render needs of the program's start-up: its user folders below a home
// of its own, the file system over its program folder (current again afterwards: the default
// folders make the program's own folder current) and a device compiling the shipped shaders from
// source.
#include "app/App.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "render/Device.h"
#include "render/bench/BenchProgramFolder.h"
#include "render/shaders/CreateAllShaders.h"

#include <cstdlib>
#include <filesystem>

inline bool StartBenchDevice(const BenchProgramFolder& folder, Device& device)
{
    const std::filesystem::path home = folder.home / "home";
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CACHE_HOME", (home / "cache").c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "share").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", (home / "Documents").c_str(), 1);
    App::InitDefaultFolders();
    std::filesystem::current_path(folder.home);
    SetProgramFolder(FromNativePath(folder.home.string()));
    SuperFileMgr::Create();
    App::SetDevelopment(true);
    device.Create(nullptr);
    if (!g_D3DDevice)
        return false;
    CreateAllShaders();
    return true;
}
