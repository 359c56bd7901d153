// Style files come from the user's folders and from other people: any bytes must read into
// values a fence can build from, and the build must stay bounded.
#include "core/Log.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "document/fuzz/FuzzHome.h"
#include "hardscape/walls/Fence.h"
#include "hardscape/walls/FenceBuilder.h"
#include "shape/Shape.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Puts the input through the same path as a style file on disk: the bytes are written to one file,
// loaded into a bare fence, checked against fixed ranges and handed straight to the builder over
// an L-shaped line. A file the loader refuses ends the run as a normal result, while a value out
// of range aborts so that the fuzzer records it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SetLogMuted(true);
    const std::filesystem::path file = FuzzHome() / "input.sty";
    WriteFuzzFile(file, data, size);

    Fence fence;
    fence.Style = FromNativePath(file.string());
    if (!fence.LoadStyleFile(false))
        return 0;
    // The two offsets have no range here, only the need to be finite.
    const bool bounded = fence.PostHeight >= 6 && fence.PostHeight <= 240 && fence.BoardWidth >= 1 &&
                         fence.BoardSpacing >= 0.2f && fence.PostSpacing >= 12 && fence.NumRails >= 0 &&
                         fence.NumRails <= 6 && std::isfinite(fence.RailOffset) && std::isfinite(fence.BoardOffset);
    if (!bounded)
        std::abort();
    std::vector<Vec3> points{{0, 0, 0}, {300, 0, 0}, {300, 0, 200}};
    fence.GetShape()->SetFromPoints(kIdentityMatrix, points, {0, 0, 0}, false);
    FenceBuilder builder;
    float length = 0.0f;
    builder.Build(nullptr, nullptr, nullptr, nullptr, nullptr, *fence.GetShape(), fence.PostHeight, 0.0f, false,
                  nullptr, fence.BoardWidth, fence.BoardHeight, fence.BoardSpacing, fence.BoardOffset,
                  fence.PostSpacing, fence.RailOffset, fence.RailStyle, fence.Stepped, fence.SwitchSides,
                  fence.ShadowBox, fence.NumRails, fence.Gates, nullptr, length);
    // The legs are 300 and 200, so the line is 500 long and 501 leaves room for rounding. The
    // negated test also catches NaN, which fails both comparisons.
    if (!(length >= 0.0f && length <= 501.0f))
        std::abort();
    return 0;
}
