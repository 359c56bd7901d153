#pragma once

// A drop menu of the option buttons as its items stand when it opens: command, text, greyed,
// checked, or a separator (command 0).
#include "platform/draw/DrawTypes.h"

#include <cstdint>
#include <string>
#include <vector>

struct OptionsMenuItem
{
    uint32_t command = 0;
    std::wstring text;
    bool enabled = true;
    bool checked = false;
};

struct OptionsMenu
{
    std::vector<OptionsMenuItem> items;
    void Add(uint32_t command, std::wstring text) { items.push_back({command, std::move(text), true, false}); }
    void Separator() { items.push_back({}); }
    bool EndsWithSeparator() const { return !items.empty() && items.back().command == 0; }
    OptionsMenuItem* Find(uint32_t command);
    // Shows the menu with its top-right (or top-left) corner at the screen point and answers
    // the chosen command, 0 for none: the program's popup (UiHost::TrackOptionsMenu).
    uint32_t Track(Point screen, bool rightAligned) const;
    // The window system's popup of the items, which the programs show.
    uint32_t TrackPopup(Point screen, bool rightAligned) const;
};
