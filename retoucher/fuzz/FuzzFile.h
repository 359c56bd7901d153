#pragma once

// The fuzz targets' own program folder and home (the design programs' fuzz home), and the
// input written below the program folder.
#include "document/fuzz/FuzzHome.h"

inline std::wstring WriteFuzzInput(const std::string& relative, const uint8_t* data, size_t size)
{
    const std::filesystem::path file = FuzzHome() / "prog" / relative;
    WriteFuzzFile(file, data, size);
    return FromNativePath(file.string());
}
