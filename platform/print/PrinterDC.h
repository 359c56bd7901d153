#pragma once

// The page a print job draws on: the job and its pages, a logical coordinate system scaled onto
// the printable area, block copies of pictures and lines. Made by a Printer; tests hand the
// printing code a recording one of their own.
#include "platform/print/Printer.h"

#include <cstdint>
#include <string>

namespace print {

struct LogicalRect
{
    int left = 0, top = 0, right = 0, bottom = 0;
};

class PrinterDC
{
public:
    virtual ~PrinterDC() = default;

    virtual DeviceMetrics Metrics() const = 0;
    // The job; false when it cannot be started (nothing is printed then).
    virtual bool StartDoc(const std::wstring& name) = 0;
    virtual bool StartPage() = 0;
    // False when the page could not be finished: the caller aborts the job.
    virtual bool EndPage() = 0;
    virtual bool EndDoc() = 0;
    // Discards the job: nothing of it reaches the printer.
    virtual void AbortDoc() = 0;
    // width x height logical units cover the printable area; 0 x 0 goes back to device pixels.
    virtual void SetWindowExtent(int width, int height) = 0;
    // The part of the page that can be drawn, in logical units.
    virtual LogicalRect ClipBox() const = 0;
    // Copies width x height pixels of a picture of 8-bit RGBA (0xAABBGGRR words, top row first,
    // pitch in bytes) to (x, y), one logical unit a pixel.
    virtual void CopyPixels(int x, int y, int width, int height, const uint8_t* rgba, int pitch) = 0;
    // The whole picture (pw x ph) stretched over the logical rectangle.
    virtual void StretchPixels(int x, int y, int width, int height, const uint8_t* rgba, int pw, int ph, int pitch) = 0;
    // A solid black line of the pen width, in logical units.
    virtual void Line(int x0, int y0, int x1, int y1, int penWidth) = 0;
};

} // namespace print
