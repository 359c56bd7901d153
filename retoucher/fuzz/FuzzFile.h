#pragma once

// A program folder of the fuzz targets' own, once per process, and the input written into it.
#include "document/PathUtils.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

inline const std::filesystem::path& FuzzFolder()
{
    // Never destroyed: the clean-up runs at exit and still needs the path.
    static const std::filesystem::path& folder = *[] {
        std::string pattern = (std::filesystem::temp_directory_path() / "sodwick-retoucher-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        auto* path = new std::filesystem::path(pattern);
        setenv("HOME", path->c_str(), 1);
        setenv("XDG_CACHE_HOME", (*path / "cache").c_str(), 1);
        std::filesystem::create_directories(*path / "prog/data");
        SetProgramFolder(FromNativePath((*path / "prog").string()));
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(FuzzFolder(), ec);
        });
        return path;
    }();
    return folder;
}

// Writes the input below the program folder; the target stops when it cannot, so it never
// runs on an older file.
inline std::wstring WriteFuzzInput(const std::string& relative, const uint8_t* data, size_t size)
{
    const std::filesystem::path file = FuzzFolder() / "prog" / relative;
    std::filesystem::create_directories(file.parent_path());
    FILE* out = std::fopen(file.c_str(), "wb");
    if (!out || std::fwrite(data, 1, size, out) != size || std::fclose(out) != 0)
        std::abort();
    return FromNativePath(file.string());
}
