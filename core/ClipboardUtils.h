#pragma once

// Blocks and files on the clipboard under one of the program's formats (platform/window/
// Clipboard.h): the design's copy and paste commands carry their selection files this way.
// Each reports only through its result; paths may be stored references (ResolvePath). The
// file operations open files through the document's path rules, so they are defined there
// (document/ClipboardUtils.cpp).
#include <cstddef>
#include <cstdint>
#include <string_view>

bool CopyToClipboard(const void* data, size_t size, uint32_t format);
// The whole file's bytes; an empty file gives an empty block.
bool CopyFileToClipboard(std::wstring_view path, uint32_t format);
// Writes the clipboard's data of the format to the file (no byte-order mark). False when the
// clipboard holds no (or empty) data of the format or the file cannot be written in full; no
// file, or no partly written file, is left behind then.
bool PasteClipboardToFile(std::wstring_view path, uint32_t format);
