#pragma once

// Points the fuzz targets' user folders and program folder at a folder of their own, once, so
// that no run touches the real user's documents.
#include "app/App.h"
#include "document/PathUtils.h"

#include <cstdlib>
#include <filesystem>
#include <string>

inline const std::filesystem::path& FuzzHome()
{
    static const std::filesystem::path home = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "sodwick-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        const std::filesystem::path path = pattern;
        setenv("HOME", path.c_str(), 1);
        setenv("XDG_DATA_HOME", (path / "share").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (path / "config").c_str(), 1);
        setenv("XDG_DOCUMENTS_DIR", (path / "Documents").c_str(), 1);
        std::filesystem::create_directories(path / "prog/data");
        SetProgramFolder(FromNativePath((path / "prog").string()));
        App::InitDefaultFolders();
        // Removed again when the process ends.
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(FuzzHome(), ec);
        });
        return path;
    }();
    return home;
}
