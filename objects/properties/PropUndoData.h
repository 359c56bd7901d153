#pragma once

#include <cstdint>
#include <vector>

// Extra undo data an object hands out with an old property value: byte blobs by entry number
// (an object material keeps its blob in entry 10); empty when the object hands out nothing.
using PropUndoData = std::vector<std::vector<uint8_t>>;
