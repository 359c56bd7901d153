#pragma once

// The small picture of the page set-up and print dialogs: the sheets that will be printed (white,
// divided into pages), the drawing on them (light green) and two labelled leader lines. It also
// works out how many sheets the drawing takes. Every measure is taken from the default printer
// at each call, so the picture follows the printer, its paper and its orientation.
#include "platform/window/Wnd.h"

class DrawBitmap;

class PrintLayout : public Wnd
{
public:
    struct Sheets
    {
        int wide = 0;
        int high = 0;
    };

    PrintLayout();

    // Made over the placeholder's rectangle, which is hidden and disabled then.
    bool CreateOver(Wnd* dialog, int placeholderId, const Rect& rect);

    // Sheets wide and high; with an area and a paper rectangle these are filled (the drawing
    // rectangle only together with the paper). 0 x 0 without a printer, nothing filled.
    Sheets ComputeLayout(const Rect* area = nullptr, Rect* paper = nullptr, Rect* drawing = nullptr) const;
    // Paints the whole control into the picture of its client size; false (picture untouched)
    // without a printer.
    bool DrawItem(DrawBitmap& picture) const;

    float drawingWidth = 16; // paper inches, as laid on the page
    float drawingHeight = 16;
    bool fit = true; // scaled to the given sheets; otherwise printed at its size
    int sheetsWide = 4;
    int sheetsHigh = 2;

    static constexpr Color kDrawingColor = Rgb(180, 255, 198);
    static constexpr int kDrawingLabel = 7044, kPaperLabel = 7043;

protected:
    void OnPaint(DrawContext& dc) override;
};
