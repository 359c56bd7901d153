#pragma once

// Which design document versions open: 515 is current, 512 to 514 are converted while read,
// and v + 1000 marks a variant of version v. Everything else is refused with a message that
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

DesignVersionCheck CheckDesignVersion(uint32_t fileVersion, std::wstring_view fileName);
