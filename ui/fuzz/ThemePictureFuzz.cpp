// Theme pictures are files beside the theme's text file that anyone may replace: they must
// decode, and dim into the disabled icon strip, without reading outside their bytes or
// allocating for sizes their bytes cannot hold.
#include "core/Log.h"
#include "ui/UiIconStrips.h"
#include "ui/UiTheme.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SetLogMuted(true);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const DrawBitmap picture = DecodeThemePicture(bytes, L"ui_buttons.bmp");
    if (picture.IsNull())
        return 0;
    UiColors().DisabledIconBrightness = size ? int8_t(data[size - 1]) * 3 : 50;
    const DrawBitmap dimmed = MakeDisabledStrip(picture);
    if (dimmed.Width() != picture.Width() || dimmed.Height() != picture.Height())
        __builtin_trap();
    return 0;
}
