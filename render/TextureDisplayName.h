#pragma once

#include <string>

// What lists show for a texture reference: "Color R=.., G=.., B=.." for a solid colour,
// "Gradient r,g,b - r,g,b" for a gradient, else the picture's path.
std::wstring GetTextureDisplayName(const std::wstring& texture);
