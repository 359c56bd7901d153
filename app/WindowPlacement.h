#pragma once

// The main frame's stored placement: the platform's 44-byte record (length, flags, show
// state, minimised and maximised positions, normal rectangle), kept as raw bytes under
// "AppWindow" in the profile's "Settings" section.
#include "platform/draw/DrawTypes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

struct WindowPlacement
{
    static constexpr size_t kSize = 44;
    // Smallest and largest side of the frame; a stored side beyond the largest would ask the
    // window system for a surface of gigabytes.
    static constexpr int kMinSide = 200;
    static constexpr int kMaxSide = 16384;

    int32_t flags = 0;
    int32_t showCmd = 0;
    int32_t minPosition[2] = {-1, -1};
    int32_t maxPosition[2] = {-1, -1};
    Rect normal;

    std::array<uint8_t, kSize> ToBytes() const;
    // Only a record of exactly 44 bytes is a placement.
    static std::optional<WindowPlacement> FromBytes(const std::vector<uint8_t>& bytes);

    // Where the main frame starts: the normal rectangle kept on the screen's area (its corner
    // at least 200 pixels inside), at least 200 pixels wide and high and no larger than the
    // platform allows a window.
    Rect StartRect(const Rect& screen) const;

    // The stored record, if any.
    static std::optional<WindowPlacement> Load();
    bool Store() const;
};
