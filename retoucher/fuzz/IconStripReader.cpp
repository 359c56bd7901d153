// Reads arbitrary bytes as a cached small icon strip: its trailer's widths go into the size
// table, the picture is decoded, and every icon is drawn from it, plain and dimmed, into a small
// target. A width read from the file must never carry a draw outside its cell or the strip.
#include "platform/draw/DrawBitmap.h"
#include "platform/draw/DrawContext.h"
#include "platform/window/WindowHandle.h"
#include "retoucher/IconStrips.h"
#include "retoucher/fuzz/FuzzFile.h"
#include "ui/ThemedDraw.h"
#include "ui/UiIconStrips.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        const bool running = StartWindowSystem();
        std::atexit(StopWindowSystem);
        SmallIconStrip::UseLayout(&retoucher::SmallStripLayout());
        retoucher::InitSmallIconSizes();
        return running;
    }();
    (void)started;
    const std::wstring path = WriteFuzzInput("data/ui/rtx/sm_icon_strip_rtx.png", data, size);
    const std::string native = NativePath(ResolvePath(path)).string();
    std::vector<unsigned char> trailer;
    if (SmallIconStrip::ReadIconStripTrailer(retoucher::SmallStripLayout(), native, trailer))
        SmallIconStrip::ApplyTrailer(retoucher::SmallStripLayout(), trailer);
    UiIconStrips& strips = IconStrips();
    if (!strips.small.Load(native))
        return 0;
    strips.smallDisabled = DrawBitmap(strips.small.Width() / 2, strips.small.Height());
    DrawBitmap target(64, 32);
    DrawContext dc(target);
    for (int i = -1; i <= retoucher::kSmallIcons; ++i) {
        DrawUiIcon(dc, {0, 0, 64, 32}, i, false);
        DrawUiIcon(dc, {0, 0, 64, 32}, i, true);
    }
    strips = UiIconStrips();
    return 0;
}
