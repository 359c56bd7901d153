/*
 * Builds menus, the first part of a tool palette and the accelerator list from compact tables. A
 * menu is a flat run of rows whose depth gives the nesting, and a row may name a group held in
 * kGroupRows instead of an item. Menu cuts out the rows of one resource with Section, puts the
 * groups in place with Spliced and turns the result into nested MenuDefs with ItemsFrom. The
 * palette and accelerator functions are independent of that path and supply the entries to be
 * shared by their callers.
 */
#include "app/FrameMenuItems.h"

#include "platform/window/WindowMessages.h"
#include "ui/Toolbar.h"

namespace FrameTables::MenuItems {

namespace {

// The rows are constexpr, set before any start-up code runs: both editions' menus, statics of
// other files, are built from them while the program's statics are made. Each group is a row of
// its kind followed by its entries.
constexpr MenuRow kGroupRows[] = {
    {FileHead, 0, 0, L""},
    {Command, 1, 57600, L"&New\tCtrl+N"},
    {Command, 1, 57601, L"&Open...\tCtrl+O"},
    {Command, 1, 57603, L"&Save\tCtrl+S"},
    {Command, 1, 57604, L"Save &As..."},
    {Separator, 1, 0, L""},
    {Command, 1, 950, L"A&rchive..."},
    {Separator, 1, 0, L""},
    {FileTail, 0, 0, L""},
    {Command, 1, 57616, L"Recent File"},
    {Separator, 1, 0, L""},
    {Command, 1, 57665, L"E&xit"},
    {HelpBody, 0, 0, L""},
    {Separator, 1, 0, L""},
    {Command, 1, 1017, L"&Contents..."},
    {Command, 1, 57666, L"&Index..."},
    {Command, 1, 1019, L"&Search..."},
    {Separator, 1, 0, L""},
    {Command, 1, 1021, L"Tutorials..."},
    {Command, 1, 1022, L"Check for Updates..."},
    {Command, 1, 1020, L"Technical Support..."},
    {Command, 1, 1023, L"Brackenfold Website..."},
    {Separator, 1, 0, L""},
    {EditClipboard, 0, 0, L""},
    {Command, 1, 57643, L"&Undo\tCtrl+Z"},
    {Command, 1, 57644, L"&Redo\tCtrl+Shift+Z"},
    {Separator, 1, 0, L""},
    {Command, 1, 57635, L"Cu&t\tCtrl+X"},
    {Command, 1, 57634, L"&Copy\tCtrl+C"},
    {Command, 1, 57637, L"&Paste\tCtrl+V"},
    {Command, 1, 1072, L"Paste &in Place\tCtrl+Shift+V"},
    {Command, 1, 1004, L"&Delete\tDel"},
    {Separator, 1, 0, L""},
    {DrawOrder, 0, 0, L""},
    {Command, 1, 1003, L"Bring to &Front\tCtrl+F"},
    {Command, 1, 1008, L"Send to &Back\tCtrl+B"},
    {Command, 1, 1060, L"Br&ing Forward\tF"},
    {Command, 1, 1061, L"&Send Backward\tB"},
    {GroupItems, 0, 0, L""},
    {Command, 1, 1005, L"Group"},
    {Command, 1, 1012, L"Ungroup"},
    {MoveToLayer, 0, 0, L""},
    {Popup, 1, 0, L"Move to Layer"},
    {Command, 2, 12000, L"Layer"},
    {SelectTail, 0, 0, L""},
    {Command, 1, 1007, L"Select &None\tN"},
    {Separator, 1, 0, L""},
    {Command, 1, 1065, L"Select &Plants...\tP"},
    {ViewNavigation, 0, 0, L""},
    {Command, 1, 1703, L"&Pan"},
    {Command, 1, 1712, L"&Zoom"},
    {Command, 1, 1904, L"Zoom &to Selection\tZ"},
    {Command, 1, 1713, L"Zoo&m to Rectangle"},
    {ViewVisibility, 0, 0, L""},
    {Command, 1, 1036, L"&Show/Hide Objects..."},
    {Command, 1, 3402, L"&Edit Layers...\tCtrl+L"},
    {ToolsTail, 0, 0, L""},
    {Command, 1, 1901, L"Plant Hardiness Zones..."},
    {Separator, 1, 0, L""},
    {Command, 1, 1900, L"Project Material List..."},
};

// The rows after the first row of that kind and command, up to the next row of depth 0.
std::span<const MenuRow> Section(std::span<const MenuRow> rows, MenuRowKind kind, int command)
{
    size_t first = 0;
    // Kind and command must both match. The groups all carry command 0, so for them the kind alone
    // decides.
    while (first < rows.size() && !(rows[first].kind == kind && rows[first].command == command))
        ++first;
    // An unknown section gives an empty span: a group row without a match adds nothing, and a
    // resource without one gives an empty menu.
    if (first == rows.size())
        return {};
    // The heading row itself is stepped over. The result is a view into the caller's rows and must
    // not outlive them.
    size_t end = ++first;
    while (end < rows.size() && rows[end].depth > 0)
        ++end;
    return rows.subspan(first, end - first);
}

// The rows with each group's entries in place of the row that names it, moved to its depth.
std::vector<MenuRow> Spliced(std::span<const MenuRow> rows)
{
    std::vector<MenuRow> out;
    for (const MenuRow& row : rows) {
        // These three kinds are real entries and are copied unchanged; any other kind is taken as
        // the name of a group.
        if (row.kind == Command || row.kind == Separator || row.kind == Popup) {
            out.push_back(row);
            continue;
        }
        // Group entries start at depth 1, hence the minus one: in a group named at depth 2,
        // entries of depth 1 and 2 land at 2 and 3. Members are not expanded again, so a group
        // must not contain another group's row.
        for (const MenuRow& member : Section(kGroupRows, row.kind, 0))
            out.push_back({member.kind, row.depth + member.depth - 1, member.command, member.text});
    }
    return out;
}

// The items at one depth from rows[at] on; a popup takes the deeper rows after it.
std::vector<MenuDef> ItemsFrom(std::span<const MenuRow> rows, size_t& at, int depth)
{
    std::vector<MenuDef> items;
    // The position is shared with the recursive calls. For depths 1 (a popup), 2, 2, 1 the inner
    // call takes the two middle rows and stops at the last, and the outer loop carries on from
    // there.
    while (at < rows.size() && rows[at].depth >= depth) {
        // Advancing before the recursion makes the inner call start at the row after the popup;
        // otherwise it would meet the popup again.
        const MenuRow& row = rows[at++];
        if (row.kind == Popup)
            items.push_back(MenuDef{0, row.text, ItemsFrom(rows, at, row.depth + 1), true});
        else if (row.kind == Separator)
            items.push_back(MenuDef{});
        else
            items.push_back(MenuDef{row.command, row.text, {}, false});
    }
    return items;
}

} // namespace

MenuDef Menu(std::span<const MenuRow> rows, int resource)
{
    // Splicing comes before nesting, because a group may bring in a popup with deeper rows of its
    // own, as MoveToLayer does.
    const std::vector<MenuRow> all = Spliced(Section(rows, Resource, resource));
    size_t at = 0;
    // The outer MenuDef has no text or command and serves only as the container of the top-level
    // items.
    return MenuDef{0, {}, ItemsFrom(all, at, 1), true};
}

// Only the print command varies between callers. The list ends with a separator, so buttons
// appended to it start a new group.
std::vector<ToolbarEntry> PaletteHead(int printCommand)
{
    constexpr ToolbarEntry kSeparator{-1, -1, false};
    return {{57643, 0, false}, {57644, 1, false}, kSeparator,         {57601, 68, false},
            {57603, 69, false}, {printCommand, 70, false}, kSeparator, {57635, 5, false},
            {57634, 6, false},  {57637, 7, false}, kSeparator,         {1003, 8, false},
            {1008, 9, false},   kSeparator};
}

namespace {

// Each row is a key, whether Control and Shift are held, and the command. The shortcut text after
// the tab in a menu row is separate data, so changing a key means changing both places. VK_F1 + 8
// is F9.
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

std::vector<Accelerator> WithSharedAccelerators(std::span<const Accelerator> own)
{
    std::vector<Accelerator> keys(std::begin(kShared), std::end(kShared));
    // The caller's keys follow the shared ones and duplicates are not removed: a combination
    // present in both lists appears twice, the shared entry first.
    keys.insert(keys.end(), own.begin(), own.end());
    return keys;
}

} // namespace FrameTables::MenuItems
