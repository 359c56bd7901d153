#pragma once

#include "document/Cmd.h"
#include "document/CompressedData.h"

#include <cstdint>

class HeightPainter;

// One painting stroke, or "Erase all", as an undo step: the painter's heights and weights inside
// the rectangle before and after, each kept compressed. Without new data the whole painter is
// cleared.
class HeightPainterCmd : public Cmd
{
public:
    // rect: left, top, right, bottom in grid samples, end exclusive; the new arrays hold
    // (right - left) x (bottom - top) entries, row by row.
    HeightPainterCmd(Scene* scene, HeightPainter& painter, const float* newHeights,
                     const uint8_t* newMask, const int rect[4], int nameId);

    void Do() override;
    void Undo() override;
    bool MergeWith(Cmd*) override { return false; }
    bool ModifiesDesign() const override { return true; }

    void Apply(const CompressedData& heightData, const CompressedData& maskData);

    HeightPainter& painter;
    int left, top, right, bottom;
    CompressedData oldHeights, oldMask, newHeights, newMask;
};
