#include "app/FrameMenuItems.h"

#include "platform/window/WindowMessages.h"

namespace FrameTables::MenuItems {

std::vector<MenuDef> Cat(std::initializer_list<std::vector<MenuDef>> groups)
{
    std::vector<MenuDef> items;
    for (const std::vector<MenuDef>& group : groups)
        items.insert(items.end(), group.begin(), group.end());
    return items;
}

std::vector<MenuDef> FileHead()
{
    return {
        I(57600, L"&New\tCtrl+N"),
        I(57601, L"&Open...\tCtrl+O"),
        I(57603, L"&Save\tCtrl+S"),
        I(57604, L"Save &As..."),
        S(),
        I(950, L"A&rchive..."),
        S(),
    };
}

std::vector<MenuDef> FileTail() { return {I(57616, L"Recent File"), S(), I(57665, L"E&xit")}; }

std::vector<MenuDef> HelpBody()
{
    return {
        S(),
        I(1017, L"&Contents..."),
        I(57666, L"&Index..."),
        I(1019, L"&Search..."),
        S(),
        I(1021, L"Tutorials..."),
        I(1022, L"Check for Updates..."),
        I(1020, L"Technical Support..."),
        I(1023, L"Brackenfold Website..."),
        S(),
    };
}

std::vector<MenuDef> EditClipboard()
{
    return {
        I(57643, L"&Undo\tCtrl+Z"),
        I(57644, L"&Redo\tCtrl+Shift+Z"),
        S(),
        I(57635, L"Cu&t\tCtrl+X"),
        I(57634, L"&Copy\tCtrl+C"),
        I(57637, L"&Paste\tCtrl+V"),
        I(1072, L"Paste &in Place\tCtrl+Shift+V"),
        I(1004, L"&Delete\tDel"),
        S(),
    };
}

std::vector<MenuDef> DrawOrder()
{
    return {
        I(1003, L"Bring to &Front\tCtrl+F"),
        I(1008, L"Send to &Back\tCtrl+B"),
        I(1060, L"Br&ing Forward\tF"),
        I(1061, L"&Send Backward\tB"),
    };
}

std::vector<MenuDef> GroupItems() { return {I(1005, L"Group"), I(1012, L"Ungroup")}; }

MenuDef MoveToLayer() { return P(L"Move to Layer", {I(12000, L"Layer")}); }

namespace {

const Accelerator kShared[] = {
    {'C', true, false, 57634},  {'X', true, false, 57635}, {VK_DELETE, false, false, 1004},
    {'V', true, false, 57637},  {'V', true, true, 1072},   {'Z', true, true, 57644},
    {'Z', true, false, 57643},  {'N', true, false, 57600}, {'O', true, false, 57601},
    {'S', true, false, 57603},  {'T', false, false, 1701}, {'F', false, false, 1060},
    {'F', true, false, 1003},   {'M', false, false, 1701}, {'R', false, false, 1704},
    {'S', false, false, 1705},  {'Z', false, false, 1904}, {'A', true, false, 1000},
    {'A', false, false, 1006},  {'N', false, false, 1007}, {'L', false, false, 1064},
    {'L', true, false, 3402},   {'P', false, false, 1065}, {'B', false, false, 1061},
    {'B', true, false, 1008},   {'E', false, false, 9967}, {VK_F1 + 8, false, false, 1031},
};

} // namespace

std::span<const Accelerator> SharedAccelerators() { return kShared; }

std::vector<Accelerator> WithSharedAccelerators(std::span<const Accelerator> own)
{
    std::vector<Accelerator> keys(std::begin(kShared), std::end(kShared));
    keys.insert(keys.end(), own.begin(), own.end());
    return keys;
}

} // namespace FrameTables::MenuItems
