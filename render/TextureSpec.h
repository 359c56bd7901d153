#pragma once

// The parsed form of a texture reference: a picture path (with colour adjustments and a tint),
// a solid colour ("*0*C<colour>") or a two-colour gradient ("*1*C<start>*C<end>"). Colours
// hold red in the lowest byte.
#include <cstdint>
#include <string>

struct TextureSpec
{
    int kind = 2; // 0 solid colour, 1 gradient, 2 picture file
    std::wstring path;
    int brightness = 0, contrast = 0, saturation = 0, hue = 0; // -100 to 100
    uint32_t tint = 0;
    uint32_t color = 0;
    uint32_t startColor = 0;
    uint32_t endColor = 0xFFFFFFFFu;

    bool HasAdjustments() const { return brightness || contrast || saturation || hue || tint; }
};

// Never fails: a text that is no colour or gradient reference is a picture path.
void ParseTextureSpec(const std::wstring& text, TextureSpec& spec);
std::wstring FormatTextureSpec(const TextureSpec& spec);
std::wstring FormatColorTextureSpec(uint32_t color);
// The tint of a JPEG name ending in "_$Trrggbb.jpg" (opaque), 0 when there is none; name
// receives the file name without the tag.
uint32_t ParseTintFromName(const std::wstring& name, std::wstring* nameWithoutTag = nullptr);
// The frame grid of a ".dds" name ending in "_<columns>x<rows>": (1, 1) when none.
void ParseTileGridFromName(const std::wstring& name, int* columns, int* rows);
