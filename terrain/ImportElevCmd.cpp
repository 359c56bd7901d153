/*
 * Resizes the lot and then adds or removes the imported objects, so that one undo step covers
 * both. Do and Undo pass the sizes and origin to SetLot, which resizes when the import changed the
 * lot and marks the terrain changed either way; the pasting itself is left to PasteCmd.
 * ResizeLotForImport writes the drawing settings first and then derives the terrain size from
 * them.
 */
#include "terrain/ImportElevCmd.h"

#include "core/WaitCursor.h"
#include "document/Scene.h"
#include "document/SpatialGrid.h"
#include "objects/DesignHost.h"
#include "settings/Settings.h"
#include "terrain/Terrain.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kImportName = 9956;
constexpr float kMaxLot = 36000.0f;
constexpr float kMinLot = 120.0f;
constexpr float kSameSize = 1e-5f;
// Terrain modifiers mark themselves changed on it.
constexpr int kLotResized = 9;

Terrain* DesignTerrain(Scene* scene) { return scene ? scene->GetTerrain() : Terrain::Current; }
} // namespace

void ResizeLotForImport(float width, float length, const float* savedOrigin)
{
    WaitCursor wait;
    Settings* settings = Settings::Current();
    if (!settings)
        return;
    const float world = settings->PrintScaleWorld, paper = settings->PrintScalePaper;
    const bool scaleUsable = std::isfinite(world) && std::isfinite(paper) && world > 0.0f && paper > 0.0f;
    // A print scale that can't be used falls back to 120. At a scale of 48 to 1, a width of 40000
    // is capped at 36000 and stored as a drawing size of 750.
    const float toWorld = scaleUsable ? world / paper : 120.0f;
    const float size[2] = {width, length};
    for (int i = 0; i < 2; ++i) {
        const float value = std::isfinite(size[i]) ? std::min(size[i], kMaxLot) : kMinLot;
        settings->DrawingSize[i] = value / toWorld;
    }
    for (int i = 0; i < 3; ++i)
        settings->RulerOrigin[i] = savedOrigin ? savedOrigin[i] : 0.0f;
    Scene* scene = TheDesignHost().OpenDesign();
    Terrain* terrain = DesignTerrain(scene);
    if (!terrain)
        return;
    // The settings were limited only from above, so the lower limit is applied here: a width of 60
    // gives a lot of 120.
    terrain->SetLotSize(std::clamp(settings->DrawingSize[0] * toWorld, kMinLot, kMaxLot),
                        std::clamp(settings->DrawingSize[1] * toWorld, kMinLot, kMaxLot));
    if (scene) {
        // The grid is built from the resized terrain, so it comes after SetLotSize; the
        // notification goes out last, when both are up to date.
        if (SpatialGrid* grid = scene->GetGrid())
            grid->Build(terrain, &scene->GetObjectList());
        scene->Notify(kLotResized);
    }
}

ImportElevCmd::ImportElevCmd(Scene* scene, const std::vector<Object*>& selectionBefore,
                             const std::vector<Object*>& newObjects, float oldWidth,
                             float oldLength, float newWidth, float newLength,
                             const float rulerOrigin[3])
    : PasteCmd(scene, selectionBefore, newObjects, nullptr, nullptr, kImportName),
      oldLotWidth(oldWidth), oldLotLength(oldLength), newLotWidth(newWidth),
      newLotLength(newLength), savedRulerOrigin{rulerOrigin[0], rulerOrigin[1], rulerOrigin[2]}
{
}

bool ImportElevCmd::LotChanged() const
{
    // A change on either side is enough; differences below 0.00001 count as the same size.
    return std::fabs(newLotWidth - oldLotWidth) >= kSameSize || std::fabs(newLotLength - oldLotLength) >= kSameSize;
}

void ImportElevCmd::SetLot(float width, float length, const float* origin) const
{
    if (LotChanged())
        ResizeLotForImport(width, length, origin);
    if (Terrain* terrain = DesignTerrain(CmdScene()))
        terrain->MarkChanged(1);
}

void ImportElevCmd::Do()
{
    WaitCursor wait;
    // No origin is passed, so a changed lot puts the ruler origin at zero; Undo passes the saved
    // one.
    SetLot(newLotWidth, newLotLength, nullptr);
    PasteCmd::Do();
}

void ImportElevCmd::Undo()
{
    WaitCursor wait;
    SetLot(oldLotWidth, oldLotLength, savedRulerOrigin);
    PasteCmd::Undo();
}
