#pragma once

// Pictures as PNG bytes in memory, for files that store a picture among other data.
#include <cstdint>
#include <vector>

class DrawBitmap;

// False (out emptied) when the picture is empty or cannot be encoded.
bool EncodePng(const DrawBitmap& picture, std::vector<uint8_t>& out);
