#pragma once

#include "document/PasteCmd.h"

// The elevation import as one undoable step: its contour lines, labels and groups, and the
// larger lot it may have needed.
class ImportElevCmd : public PasteCmd
{
public:
    ImportElevCmd(Scene* scene, const std::vector<Object*>& selectionBefore, const std::vector<Object*>& newObjects,
                  float oldWidth, float oldLength, float newWidth, float newLength, const float rulerOrigin[3]);
    void Do() override;
    void Undo() override;
    bool MergeWith(Cmd* /*next*/) override { return false; }
    bool ModifiesDesign() const override { return true; }

    float oldLotWidth, oldLotLength;
    float newLotWidth, newLotLength;
    float savedRulerOrigin[3];

private:
    bool LotChanged() const;
    // The lot at the size (when the import changed it) and the terrain to be rebuilt.
    void SetLot(float width, float length, const float* origin) const;
};

// Sets the design's lot (its drawing size and the terrain) to width x length inches, each at
// most 36000, and the ruler origin to the saved one (0, 0, 0 without); every ground shaper is
// told to apply itself again.
void ResizeLotForImport(float width, float length, const float* savedOrigin);
