#pragma once

#include <cstdint>

// A 32-bit id naming one control point (or one of its handles) of one curve of one of an
// object's shapes: point index in bits 0-15, curve index in 16-26, shape slot in 27-28, part in
// 29-31 (100 out-handle, 110 in-handle, anything else the point). -1 names nothing.
class SubObjectId
{
public:
    static constexpr int kMaxPoints = 65535;
    static constexpr int kMaxCurves = 2047;
    static constexpr int32_t kNone = -1;
    static constexpr uint32_t kOutHandle = 0x80000000u;
    static constexpr uint32_t kInHandle = 0xC0000000u;

    static int32_t Make(int point, int curve, int slot)
    {
        return int32_t((uint32_t(point) & 0xffffu) | (uint32_t(curve) & 0x7ffu) << 16 |
                       (uint32_t(slot) & 3u) << 27);
    }
    static int Point(int32_t id) { return int(uint32_t(id) & 0xffffu); }
    static int Curve(int32_t id) { return int((uint32_t(id) >> 16) & 0x7ffu); }
    static int Slot(int32_t id) { return int((uint32_t(id) >> 27) & 3u); }
    static uint32_t Part(int32_t id) { return uint32_t(id) & 0xE0000000u; }
    static bool IsOutHandle(int32_t id) { return Part(id) == kOutHandle; }
    static bool IsInHandle(int32_t id) { return Part(id) == kInHandle; }
    // The id of the control point itself (part bits cleared).
    static int32_t PointOnly(int32_t id) { return int32_t(uint32_t(id) & 0x1fffffffu); }
};
