#pragma once

// Which design document versions open: the program's own (515, the photo program's 415) is
// current, minors 12 up to it are converted while read, and v + 1000 marks a variant of version v. Everything else is refused with a message that
// names what to do.
#include <cstdint>
#include <string>
#include <string_view>

struct DesignVersionCheck
{
    bool accepted = false;
    // The design's file version while it is read (v, or v - 1000 for v of 1000 and more).
    int designVersion = 0;
    // Refused: the string-table message, its argument and whether it is an error box.
    int messageId = 0;
    std::wstring argument;
    bool errorBox = false;
};

// The message for a file without any design version: it is not a design.
constexpr int kNotADesignMessage = 61791;

DesignVersionCheck CheckDesignVersion(uint32_t fileVersion, std::wstring_view fileName);
