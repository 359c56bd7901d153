#pragma once

#include "core/tests/TempFolder.h"
#include "settings/Settings.h"
#include "terrain/Terrain.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// A terrain at a chosen resolution in settings of its own. At "High" a 480-inch lot has
// 2 x 2 tiles of 3.75-inch cells, a 240-inch lot one tile.
class TerrainFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        home.UseAsHome();
        settings = std::make_unique<Settings>();
        settings->TerrainResIndex = 4;
    }
    void MakeLot(float width, float length)
    {
        terrain.SetLotSize(width, length);
        terrain.ClearChangeMask();
    }
    // Sets every vertex height from a function of world (x, z).
    void ShapeGround(const std::function<float(float, float)>& height)
    {
        for (int r = 0; r < terrain.VertexCountZ(); ++r)
            for (int c = 0; c < terrain.VertexCountX(); ++c)
                terrain.HeightAt(c, r) = height(c * Terrain::CellWidth, r * Terrain::CellDepth);
    }

    TempFolder home;
    std::unique_ptr<Settings> settings;
    Terrain terrain;
};
