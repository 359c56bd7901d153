#pragma once

// Text helpers of the user interface: splitting texts into fields, the parts of a command's
// string-table text, captions with inline icons and string-table references, the hours of a
// day and byte counts.
#include <cstdint>
#include <string>
#include <vector>

// The character that introduces an inline icon number inside a caption.
constexpr wchar_t kCaptionIconMark = L'\u00FF';

// Appends the fields of the text (n separators give n + 1 fields), then trims every entry of
// the list, earlier ones included. A null or empty text adds nothing.
void SplitString(const wchar_t* text, std::vector<std::wstring>& list, wchar_t separator);
// Part 0 menu text, 1 tooltip, 2 help-bar text of a command's text; 3 the tooltip description
// (the tooltip without its leading shortcut in parentheses). Other parts count as 0.
std::wstring GetCommandText(int part, uint32_t id);
std::wstring AddCaptionIcon(const std::wstring& caption, bool disabled);
// "#n" captions are string-table references; outId receives the caption's number or 0.
std::wstring ResolveCaption(const std::wstring& caption, uint32_t* outId = nullptr);
std::wstring CaptionRefText(uint32_t id);
// Appends the 24 hour labels of a day in the user's unit system's clock style.
void BuildHourLabels(std::vector<std::wstring>& list);
std::wstring FormatByteSize(uint64_t count);
