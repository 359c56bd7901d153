#pragma once

#include <string>

struct TextureSpec;

// Writes a picture with its colour adjustments (the given record's, or none) as an image file
// of the destination's extension; false when the picture is missing or the file not written.
bool ExportTextureImage(const std::wstring& destination, const std::wstring& textureName, const TextureSpec* spec);
