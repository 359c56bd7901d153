#pragma once

// A new design with the program's own data (the section model, the road pictures) read where it
// is checked in and the section table loaded from it, for the tests of the objects placed on
// roads and their sidewalks.
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "document/tests/DesignFixture.h"
#include "hardscape/roads/Sidewalk.h"

#include <gtest/gtest.h>

#include <cstdlib>

class RoadDesignFixture : public DesignFixture
{
protected:
    void SetUp() override
    {
        DesignFixture::SetUp();
        const char* source = std::getenv("SODWICK_SOURCE_DIR");
        ASSERT_NE(source, nullptr);
        SetProgramFolder(FromNativePath(source));
        SuperFileMgr::Create();
        LoadSidewalkSections();
    }
};
