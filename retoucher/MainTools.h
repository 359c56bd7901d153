#pragma once

// The tool palette beside the picture: its toolbar's buttons in order. The palette window
// itself, which hands the toolbar's commands on to the main window, comes with the main window.
#include <cstdint>
#include <span>
#include <string>

namespace retoucher {

class MainTools
{
public:
    // command 0 is a separator.
    struct Button
    {
        uint32_t command;
        int image;
        int helpTopic;
    };

    static std::span<const Button> Buttons();
    // The first line of the command's string: its name on the button's tooltip.
    static std::wstring ButtonText(const Button& button);
};

} // namespace retoucher
