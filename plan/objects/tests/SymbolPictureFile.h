#pragma once

// The picture file a symbol renders of itself, read back: its pixels (red in the low byte),
// empty with a test failure when it was not written or is not 1024 square.
#include "core/ImageFiles.h"
#include "document/PathUtils.h"
#include "plan/objects/CadSymbol.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

inline std::vector<uint32_t> RenderedSymbolPicture(CadSymbol& symbol, const std::filesystem::path& folder)
{
    const std::wstring path = FromNativePath((folder / "symbol.png").string());
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    const bool written = symbol.RenderPicture(path);
    EXPECT_TRUE(written);
    if (!written || !ReadPicturePixels(path, pixels, &w, &h) || w != 1024 || h != 1024) {
        ADD_FAILURE() << "the symbol's picture file: " << w << " x " << h;
        pixels.clear();
    }
    return pixels;
}
