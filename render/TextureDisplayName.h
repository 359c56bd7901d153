#pragma once

#include <string>

// What lists show for a texture reference: the picture's path. Colour and gradient values
// ("*...") are shown as stored until the texture-reference parser describes them.
std::wstring GetTextureDisplayName(const std::wstring& texture);
