// The photo frame's own tables: Sodwick ZezavPlan's menus, accelerators, edit toolbar, palette
// and the select-by-type rows of its photo objects. The frame takes them when its edition says
// so. They name only what is the photo frame's own; what it shows as the designer does (menu
// groups, shared keys, the palette's first buttons) comes from FrameMenuItems.
#include "app/FrameTablesPhoto.h"

#include "app/FrameMenuItems.h"
#include "core/Edition.h"
#include "objects/ClassIds.h"
#include "platform/window/WindowMessages.h"
#include "ui/Toolbar.h"

namespace FrameTables::Photo {
namespace {

using namespace MenuItems;

// After the shared keys: F3 opens the photo's environment settings, F5 exports, and Ctrl+P
// prints, as the File menu and the palette's tooltip promise.
const Accelerator kOwnAccelerators[] = {
    {VK_F1 + 2, false, false, 4386},
    {VK_F1 + 4, false, false, 1049},
    {'P', true, false, 1048},
};

const SelectByType kPhotoSelectByType[] = {
    {7545, ClassIds::ZezavPlant},     {7546, ClassIds::ZezavRegion}, {7547, ClassIds::ZezavPicture},
    {7548, ClassIds::ZezavAccessory}, {7549, ClassIds::ZezavEdging}, {7550, ClassIds::ZezavRetWall},
    {7551, ClassIds::ZezavLight},     {7552, ClassIds::ZezavMask},   {7553, ClassIds::ZezavText},
    {7589, ClassIds::ZezavDesign},
};

// The photo frame's own rows, and the groups of the designer's menus it shows alike.
constexpr MenuRow kMenuRows[] = {
    {Resource, 0, 5001, L""},
    {Popup, 1, 0, L"&File"},
    {FileHead, 2, 0, L""},
    {Command, 2, 1014, L"Open Sample..."},
    {Command, 2, 1024, L"Welcome Menu..."},
    {Separator, 2, 0, L""},
    {Command, 2, 57606, L"P&rint Setup..."},
    {Command, 2, 1048, L"&Print...\tCtrl+P"},
    {Command, 2, 1049, L"&Export to File...\tF5"},
    {Separator, 2, 0, L""},
    {FileTail, 2, 0, L""},
    {Popup, 1, 0, L"&Add"},
    {Command, 2, 1551, L"Plant"},
    {Command, 2, 1549, L"Region"},
    {Command, 2, 1556, L"Picture"},
    {Command, 2, 1550, L"Accessory"},
    {Command, 2, 1555, L"Edging"},
    {Command, 2, 1557, L"Retaining Wall"},
    {Command, 2, 1552, L"Light"},
    {Command, 2, 1553, L"Mask"},
    {Command, 2, 1554, L"Text"},
    {Popup, 1, 0, L"&Settings"},
    {Command, 2, 1000, L"&Angle Snap\tCtrl+A"},
    {Separator, 2, 0, L""},
    {Command, 2, 1028, L"Set Plant &Growth..."},
    {Separator, 2, 0, L""},
    {Command, 2, 4386, L"Environment Settings...\tF3"},
    {Command, 2, 1031, L"Program Settings...\tF9"},
    {Separator, 2, 0, L""},
    {Command, 2, 1033, L"&Background Picture..."},
    {Popup, 1, 0, L"&View"},
    {ViewNavigation, 2, 0, L""},
    {Separator, 2, 0, L""},
    {ViewVisibility, 2, 0, L""},
    {Separator, 2, 0, L""},
    {Command, 2, 1999, L"&Night"},
    {Popup, 1, 0, L"&Tools"},
    {Command, 2, 1910, L"Picture Import Wizard..."},
    {Command, 2, 1909, L"Model Import Wizard..."},
    {Command, 2, 1066, L"Plant Creation Wizard..."},
    {Command, 2, 8606, L"3D Design Wizard..."},
    {Separator, 2, 0, L""},
    {ToolsTail, 2, 0, L""},
    {Popup, 1, 0, L"&Help"},
    {Command, 2, 1018, L"Context-sensitive help...\tF1"},
    {HelpBody, 2, 0, L""},
    {Command, 2, 907, L"Help Bar"},
    {Command, 2, 8351, L"Toolbar Labels"},
    {Separator, 2, 0, L""},
    {Command, 2, 57664, L"&About Sodwick ZezavPlan..."},
    {Popup, 1, 0, L"TEST"},
    {Command, 2, 1223, L"Force crash"},
    {Resource, 0, 5000, L""},
    {Popup, 1, 0, L"Edit"},
    {EditClipboard, 2, 0, L""},
    {Command, 2, 1701, L"&Move\tM"},
    {Command, 2, 1704, L"&Rotate\tR"},
    {Command, 2, 1705, L"Sca&le\tS"},
    {Command, 2, 9967, L"Edit Points\tE"},
    {Separator, 2, 0, L""},
    {Popup, 2, 0, L"Select"},
    {Command, 3, 1006, L"Select &All\tA"},
    {Popup, 3, 0, L"Select All by Type"},
    {Command, 4, 7545, L"Plants"},
    {Command, 4, 7546, L"Regions"},
    {Command, 4, 7547, L"Pictures"},
    {Command, 4, 7548, L"Accessories"},
    {Command, 4, 7549, L"Edging"},
    {Command, 4, 7550, L"Retaining Walls"},
    {Command, 4, 7551, L"Lights"},
    {Command, 4, 7552, L"Masks"},
    {Command, 4, 7553, L"Text"},
    {Command, 4, 7589, L"3D Designs"},
    {Command, 3, 1064, L"Select &Similar"},
    {SelectTail, 3, 0, L""},
    {Separator, 2, 0, L""},
    {GroupItems, 2, 0, L""},
    {Separator, 2, 0, L""},
    {DrawOrder, 2, 0, L""},
    {Separator, 2, 0, L""},
    {MoveToLayer, 2, 0, L""},
};

} // namespace

std::span<const Accelerator> Accelerators()
{
    static const std::vector<Accelerator> keys = WithSharedAccelerators(kOwnAccelerators);
    return keys;
}

std::span<const SelectByType> ExtraSelectByType() { return kPhotoSelectByType; }

std::vector<ToolbarEntry> EditToolbarItems()
{
    return {{1701, 3, false}, {1704, 4, false},  {1705, 13, false}, {-1, -1, false},
            {1703, 12, false}, {1712, 10, false}, {1904, 11, false}, {1713, 96, false}};
}

std::span<const MenuItems::MenuRow> MenuRows() { return kMenuRows; }

std::vector<ToolbarEntry> PaletteItems()
{
    constexpr ToolbarEntry kSeparator{-1, -1, false};
    // The designer's first buttons, its photograph print in place of the plan's.
    std::vector<ToolbarEntry> items = PaletteHead(1048);
    items.insert(items.end(), {{1551, 39, false}, {1549, 28, false}, {1556, 14, false}, {1550, 21, false},
                               {1555, 23, false}, {1557, 26, false}, {1552, 30, false}, kSeparator,
                               {1553, 91, false}, {1554, 66, false}, kSeparator, {1910, 95, false}});
    if (const int icon = TheEdition().designWizardIcon)
        items.push_back({8606, icon, false});
    items.push_back(kSeparator);
    items.push_back({1999, 93, false});
    return items;
}

} // namespace FrameTables::Photo
