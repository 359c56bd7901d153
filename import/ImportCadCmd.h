#pragma once

#include "document/PasteCmd.h"

// A CAD drawing laid on the lot as one undoable step: its overlay and, when the drawing needed
// it, the larger lot (with the ruler origin back at the lot's corner).
class ImportCadCmd : public PasteCmd
{
public:
    static constexpr int kCommandName = 9630;

    // newLotWidth and newLotLength 0: the lot stays as it is.
    ImportCadCmd(Scene* scene, const std::vector<Object*>& selectionBefore, const std::vector<Object*>& newObjects,
                 float newLotWidth = 0.0f, float newLotLength = 0.0f);
    void Do() override;
    void Undo() override;

    float previousLot[2] = {0, 0};
    float newLot[2] = {0, 0};
    float previousRulerOrigin[3] = {0, 0, 0};

private:
    bool ChangesLot() const { return newLot[0] > 0.0f && newLot[1] > 0.0f; }
};
