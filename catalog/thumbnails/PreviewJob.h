#pragma once

// A thumbnail made a piece at a time, between frames, by the thumbnail manager's queue: no piece
// holds the window for long, and the picture, its size and its cache file are those of the
// kind's maker run at once.
#include "platform/draw/DrawBitmap.h"

class PreviewJob
{
public:
    virtual ~PreviewJob() = default;
    // Works for about budgetMs (one piece at least); true once the thumbnail is made or failed.
    virtual bool Step(int budgetMs) = 0;
    // The made thumbnail, read back from the file it was written to; null when nothing was made.
    virtual DrawBitmap Result() = 0;
};
