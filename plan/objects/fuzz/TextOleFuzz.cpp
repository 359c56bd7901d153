// The sections of 3D texts and embedded documents come from designs of anywhere: any bytes must
// read into values their rebuild can use, and a stored document must come back as it was read.
#include "core/Log.h"
#include "document/PersistStream.h"
#include "document/fuzz/FuzzHome.h"
#include "plan/objects/CadOle.h"
#include "plan/objects/Text.h"
#include "render/OleItem.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::wstring TextOleFuzzText(const uint8_t* data, size_t size)
{
    std::wstring text;
    text.reserve(size);
    for (size_t i = 0; i < size; ++i)
        text.push_back(wchar_t(data[i]));
    return text;
}

bool TextOleFuzzFinite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SetLogMuted(true);
    FuzzHome();
    if (size == 0)
        return 0;
    const std::wstring text = TextOleFuzzText(data + 1, size - 1);
    if (data[0] % 2 == 0) {
        PersistStream in{std::wstring_view(text)};
        Text solid;
        solid.Load(in);
        if (!(solid.Height >= Text::kMinHeight) || !std::isfinite(solid.Depth) || !std::isfinite(solid.Tilt) ||
            !std::isfinite(solid.Angle) || !(std::fabs(solid.Elevation) <= Text::kMaxElevation) ||
            !TextOleFuzzFinite(solid.Pos))
            std::abort();
        solid.Rebuild();
        return 0;
    }
    PersistStream in{std::wstring_view(text)};
    CadOle ole;
    ole.Load(in);
    ole.Rebuild();
    if (!TextOleFuzzFinite(ole.Pos) || !std::isfinite(ole.Size[0]) || !std::isfinite(ole.Size[1]) ||
        !std::isfinite(ole.PictureAspect) || ole.PictureAspect == 0.0f)
        std::abort();
    if (OleItem* item = ole.Item()) {
        if (item->extentWidth == 0 || item->extentHeight == 0)
            std::abort();
        // What was read is written back byte for byte.
        const std::vector<uint8_t> kept = item->storedData;
        PersistStream out;
        ole.Save(out);
        PersistStream again{std::wstring_view(out.Text())};
        CadOle reread;
        reread.Load(again);
        if (!reread.Item() || reread.Item()->storedData != kept)
            std::abort();
    }
    return 0;
}
