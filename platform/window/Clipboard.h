#pragma once

// The clipboard. Formats are numbers: CF_UNICODETEXT for text, and the program's own binary
// formats registered by name (the same name gives the same number, and the same exchange name on
// the system clipboard, so the programs of the suite can paste each other's data).
// With a window system running this is the system clipboard; without one (console programs,
// tests without a Qt application) it is a clipboard of this process alone.
#include "platform/draw/DrawBitmap.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

constexpr uint32_t CF_UNICODETEXT = 13;
// The standard picture format (a device-dependent bitmap on Windows).
constexpr uint32_t CF_BITMAP = 2;

// A number of 0xC000 or more; 0 for an empty name.
uint32_t RegisterClipboardFormat(std::wstring_view name);
// The registered name of a format; empty for text and unknown numbers.
std::wstring ClipboardFormatName(uint32_t format);

// Each of these opens the clipboard for the call and closes it again; they fail (false, no
// data) only while the clipboard cannot be opened or the format is unknown.
bool ClipboardHasFormat(uint32_t format);
// Empties the clipboard and places the block under the format (an empty block too).
bool SetClipboardData(uint32_t format, const void* data, size_t size);
std::optional<std::vector<uint8_t>> GetClipboardData(uint32_t format);
bool SetClipboardText(std::wstring_view text);
std::optional<std::wstring> GetClipboardText();
bool EmptyClipboard();

// Empties the clipboard and places the picture, every pixel made opaque: the clipboard's
// pictures carry no transparency, and an alpha left over in a buffer would blank them.
bool SetClipboardPicture(const DrawBitmap& picture);
// The clipboard's picture (opaque); none when it holds no picture.
std::optional<DrawBitmap> GetClipboardPicture();
