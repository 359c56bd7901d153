#pragma once

// The start of a plant session: a user new to the plants (what an earlier run remembered for
// them is gone) on an empty lot, the grid off so that its lines do not cross the plants'
// outlines measured on the screen.
#include "app/tests-gui/EmptyLot.h"
#include "settings/Settings.h"

#include <cstdlib>
#include <filesystem>

inline Scene* StartPlantSession(float lotSize, StartFrame frame = StartFrame::Small)
{
    std::error_code ec;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::getenv("HOME"), ec))
        if (entry.path().filename() == "PlantDefaults.dat")
            std::filesystem::remove(entry.path(), ec);
    Scene* scene = StartOnEmptyLot(lotSize, frame);
    if (scene)
        Settings::Current()->ShowGrid = false;
    return scene;
}
