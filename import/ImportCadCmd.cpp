/*
 * Applies an imported drawing as a paste that can also resize the lot. The constructor records the
 * present lot size and ruler origin for Undo, so it has to run before the lot is changed. Do and
 * Undo each set the lot size first, then hand over to PasteCmd.
 */
#include "import/ImportCadCmd.h"

#include "core/WaitCursor.h"
#include "document/Scene.h"
#include "settings/Settings.h"
#include "terrain/ImportElevCmd.h"
#include "terrain/Terrain.h"

ImportCadCmd::ImportCadCmd(Scene* scene, const std::vector<Object*>& selectionBefore,
                           const std::vector<Object*>& newObjects, float newLotWidth, float newLotLength)
    : PasteCmd(scene, selectionBefore, newObjects, nullptr, nullptr, kCommandName)
{
    if (const Settings* settings = Settings::Current())
        for (int i = 0; i < 3; ++i)
            previousRulerOrigin[i] = settings->RulerOrigin[i];
    if (newLotWidth > 0.0f && newLotLength > 0.0f) {
        const Terrain* terrain = scene ? scene->GetTerrain() : Terrain::Current;
        if (terrain) {
            previousLot[0] = terrain->GetExtent().x;
            previousLot[1] = terrain->GetExtent().z;
        }
        newLot[0] = newLotWidth;
        newLot[1] = newLotLength;
    }
}

void ImportCadCmd::Do()
{
    WaitCursor wait;
    // The same lot rule as the elevation import: at most 36000 a side, origin at (0, 0, 0).
    if (ChangesLot())
        ResizeLotForImport(newLot[0], newLot[1], nullptr);
    PasteCmd::Do();
}

void ImportCadCmd::Undo()
{
    WaitCursor wait;
    // Without a terrain at construction previousLot stays 0 by 0, and then only the paste is
    // undone.
    if (ChangesLot() && previousLot[0] > 0.0f && previousLot[1] > 0.0f)
        ResizeLotForImport(previousLot[0], previousLot[1], previousRulerOrigin);
    PasteCmd::Undo();
}
