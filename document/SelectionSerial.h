#pragma once

#include <cstdint>

// Counts the design's selection changes, so that a tool notices one that happened between two
// of its frames.
uint32_t SelectionSerial();
