#pragma once

#include "core/Vec3.h"

#include <cstdint>
#include <vector>

// Removes the points closer than the tolerance to their kept predecessor and those within the
// tolerance of the line through their neighbours, sparing flagged points; removed receives each
// removed point's index at the moment of its removal.
void TrimPolyline(std::vector<Vec3>& line, bool closed, std::vector<int32_t>* removed,
                  const std::vector<uint8_t>* keep, float tolerance);
