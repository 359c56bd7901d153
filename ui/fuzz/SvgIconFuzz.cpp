// The icon sets are SVG files in the data folder that anyone may replace: each must render into
// its strip cell, both ways the strips draw them, without writing outside the cell's picture.
#include "platform/draw/DrawBitmap.h"
#include "platform/draw/SvgImage.h"
#include "platform/window/WindowHandle.h"
#include "ui/SvgIcons.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Text in an icon needs the font database of a running window system.
    static const bool started = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        const bool running = StartWindowSystem();
        // Ended before the statics its start made go, which the application object still needs.
        std::atexit(StopWindowSystem);
        return running;
    }();
    (void)started;
    SvgImage svg;
    if (!svg.LoadData(std::string(reinterpret_cast<const char*>(data), size)))
        return 0;
    DrawBitmap strip(3 * 40, 20);
    RenderSvgToPixels(svg, strip, {40, 0, 80, 20});
    const int width = RenderSvgIntoCell(svg, strip, {80, 0, 120, 20}, 18);
    if (width > 40)
        __builtin_trap();
    return 0;
}
