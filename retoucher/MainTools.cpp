#include "retoucher/MainTools.h"

#include "retoucher/TextUtils.h"

#include <array>

namespace retoucher {

namespace {

constexpr std::array<MainTools::Button, 25> kButtons = {{
    {57601, 0, 1311}, // Open
    {57603, 1, 1312}, // Save File
    {57635, 2, 1328}, // Cut
    {57634, 3, 1328}, // Copy
    {57637, 4, 1328}, // Paste
    {57643, 5, 1330}, // Undo
    {57644, 6, 1330}, // Redo
    {0, 0, 0},
    {1021, 7, 1336},  // Draw
    {1025, 8, 1337},  // Fill
    {1023, 9, 1338},  // Eraser
    {1019, 10, 1339}, // Clone
    {0, 0, 0},
    {1047, 11, 1331}, // Flip Horizontal
    {1048, 12, 1332}, // Flip Vertical
    {1002, 13, 1333}, // Rotate +90°
    {1003, 14, 1334}, // Rotate -90°
    {1000, 15, 1340}, // Crop to Selection
    {0, 0, 0},
    {1030, 16, 1341}, // Blur
    {1029, 17, 1342}, // Sharpen
    {1017, 18, 1343}, // Color and Brightness
    {1031, 19, 1344}, // Replace Color
    {0, 0, 0},
    {1027, 34, 0},    // Show Options
}};

} // namespace

std::span<const MainTools::Button> MainTools::Buttons()
{
    return kButtons;
}

std::wstring MainTools::ButtonText(const Button& button)
{
    return button.command ? GetCommandText(0, button.command) : std::wstring();
}

} // namespace retoucher
