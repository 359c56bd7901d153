#pragma once

// The program's own data (the section model, the road pictures) read where it is checked in,
// and the section table loaded from it, for the tests of sidewalks, curbs and roads.
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "hardscape/roads/Sidewalk.h"
#include "render/Texture.h"

#include <gtest/gtest.h>

#include <cstdlib>

// The program folder at the checked-in sources, and the section table read from there once for
// the run.
inline void UseRoadData()
{
    const char* source = std::getenv("SODWICK_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    SetProgramFolder(FromNativePath(source));
    SuperFileMgr::Create();
    LoadSidewalkSections();
}

// Any picture the strip asks for, as the texture manager would make it (its joint pictures).
inline Texture* AnyTexture(const std::wstring& path, uint32_t flags) { return new Texture(path, flags); }

class RoadDataFixture : public ::testing::Test
{
protected:
    void SetUp() override { UseRoadData(); }
};
