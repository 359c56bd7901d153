#pragma once

// The line rule shared by the file and memory streams. Source gives code units (bytes for
// 8-bit text, 16-bit units otherwise): Next() returns one or -1 at the end, Back() returns the
// last one.
#include "core/TextConv.h"
#include "document/AnsiText.h"

#include <algorithm>
#include <cstdint>
#include <string>

template <class Source>
uint32_t ReadTextLine(Source& source, bool wide, wchar_t* buffer, uint32_t capacity)
{
    if (capacity == 0)
        return 0;
    buffer[0] = 0;
    // UTF-16 units outside the surrogate range are characters as they are and go straight
    // into the buffer; a line with surrogates, and 8-bit text, is converted whole at the end.
    bool surrogates = false;
    std::string bytes;
    uint32_t taken = 0;
    for (; taken + 1 < capacity; ++taken) {
        const int32_t c = source.Next();
        if (c < 0 || c == '\n')
            break;
        if (c == '\r') {
            const int32_t after = source.Next();
            if (after >= 0 && after != '\n')
                source.Back();
            break;
        }
        if (wide) {
            buffer[taken] = static_cast<wchar_t>(c);
            surrogates = surrogates || (c >= 0xD800 && c <= 0xDFFF);
        } else {
            bytes += static_cast<char>(c);
        }
    }
    if (wide && !surrogates) {
        buffer[taken] = 0;
        return taken;
    }
    const std::wstring text = wide ? Utf16ToWide(std::u16string(buffer, buffer + taken)) : AnsiToWide(bytes);
    const size_t n = std::min<size_t>(text.size(), capacity - 1);
    std::copy_n(text.data(), n, buffer);
    buffer[n] = 0;
    return static_cast<uint32_t>(n);
}
