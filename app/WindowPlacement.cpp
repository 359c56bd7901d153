/*
 * Turns the main frame's placement into a fixed 44-byte record and back, and works out a usable
 * start rectangle from it. Load and Store pass the record through the profile, while StartRect
 * corrects stored values that do not suit the present screen. ToBytes and FromBytes must keep the
 * same field order, or records already stored would be misread.
 */
#include "app/WindowPlacement.h"

#include "app/AppProfile.h"

#include <algorithm>
#include <cstdint>

namespace {
// Writes the lowest byte first whatever the machine's own order: 44 becomes 2C 00 00 00. The
// unsigned copy keeps the shifts well defined for negative values such as -1.
void PutPlacementField(uint8_t* at, int32_t value)
{
    const uint32_t v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<uint8_t>(v >> (8 * i));
}
int32_t PlacementField(const uint8_t* at)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= uint32_t(at[i]) << (8 * i);
    return static_cast<int32_t>(v);
}
} // namespace

std::array<uint8_t, WindowPlacement::kSize> WindowPlacement::ToBytes() const
{
    std::array<uint8_t, kSize> bytes{};
    // Eleven fields of four bytes fill the 44 exactly; the first is the record's own length.
    const int32_t fields[11] = {int32_t(kSize),  flags,       showCmd,    minPosition[0], minPosition[1], maxPosition[0],
                                maxPosition[1], normal.left, normal.top, normal.right,   normal.bottom};
    for (int i = 0; i < 11; ++i)
        PutPlacementField(bytes.data() + 4 * i, fields[i]);
    return bytes;
}

std::optional<WindowPlacement> WindowPlacement::FromBytes(const std::vector<uint8_t>& bytes)
{
    if (bytes.size() != kSize)
        return std::nullopt;
    WindowPlacement p;
    const uint8_t* b = bytes.data();
    // Reading starts at byte 4, behind the length field; the size of the vector has already been
    // checked instead.
    p.flags = PlacementField(b + 4);
    p.showCmd = PlacementField(b + 8);
    p.minPosition[0] = PlacementField(b + 12);
    p.minPosition[1] = PlacementField(b + 16);
    p.maxPosition[0] = PlacementField(b + 20);
    p.maxPosition[1] = PlacementField(b + 24);
    p.normal = {PlacementField(b + 28), PlacementField(b + 32), PlacementField(b + 36), PlacementField(b + 40)};
    return p;
}

Rect WindowPlacement::StartRect(const Rect& screen) const
{
    // Any 32-bit values may be stored: the arithmetic is 64-bit so no edge wraps around.
    const auto side = [](int64_t low, int64_t high) {
        // A side stored as 100 to 150 is widened to 200, and one whose edges are reversed gives a
        // negative length and becomes 200 too.
        return static_cast<int>(std::clamp<int64_t>(high - low, kMinSide, kMaxSide));
    };
    const int width = side(normal.left, normal.right);
    const int height = side(normal.top, normal.bottom);
    const auto corner = [](int value, int start, int extent) {
        // On a screen from 0 to 1920 a stored left edge of 3000 becomes 1720, and one of -50
        // becomes 0.
        return static_cast<int>(std::max<int64_t>(0, std::min<int64_t>(value, int64_t(start) + extent - kMinSide)));
    };
    Rect rect;
    rect.left = corner(normal.left, screen.left, screen.Width());
    rect.top = corner(normal.top, screen.top, screen.Height());
    // The far edges follow from the corrected corner, so moving the frame keeps its size.
    rect.right = rect.left + width;
    rect.bottom = rect.top + height;
    return rect;
}

std::optional<WindowPlacement> WindowPlacement::Load()
{
    std::vector<uint8_t> bytes;
    if (!AppProfile::GetBinary("Settings", "AppWindow", bytes))
        return std::nullopt;
    return FromBytes(bytes);
}

bool WindowPlacement::Store() const
{
    const std::array<uint8_t, kSize> bytes = ToBytes();
    return AppProfile::WriteBinary("Settings", "AppWindow", bytes.data(), bytes.size());
}
