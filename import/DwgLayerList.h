#pragma once

// The rows of a drawing's layers: an "On" column with the layer icon, greyed for a hidden layer,
// and the layer's name. Each row's data word: bit 0 hidden, bit 1 the name in the list's own
// font without indent, bits 16-31 the layer's index in the dialog's array.
#include "ui/ReportList.h"

class DwgLayerList : public ReportList
{
public:
    static constexpr uintptr_t kHidden = 0x1;
    static constexpr uintptr_t kOwnFont = 0x2;
    static constexpr int kLayerIcon = 51;

    DwgLayerList();

protected:
    void DrawCell(DrawContext& dc, int row, int column, const Rect& cell) override;
};
