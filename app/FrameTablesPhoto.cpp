// The photo frame's own tables: Sodwick ZezavPlan's menus, accelerators, edit toolbar and the
// select-by-type rows of its photo objects. The frame takes them when its edition says so.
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

const MenuDef kMainMenu = P(L"", {
    P(L"&File", Cat({FileHead(), {
        I(1014, L"Open Sample..."),
        I(1024, L"Welcome Menu..."),
        S(),
        I(57606, L"P&rint Setup..."),
        I(1048, L"&Print...\tCtrl+P"),
        I(1049, L"&Export to File...\tF5"),
        S(),
    }, FileTail()})),
    P(L"&Add", {
        I(1551, L"Plant"),
        I(1549, L"Region"),
        I(1556, L"Picture"),
        I(1550, L"Accessory"),
        I(1555, L"Edging"),
        I(1557, L"Retaining Wall"),
        I(1552, L"Light"),
        I(1553, L"Mask"),
        I(1554, L"Text"),
    }),
    P(L"&Settings", {
        I(1000, L"&Angle Snap\tCtrl+A"),
        S(),
        I(1028, L"Set Plant &Growth..."),
        S(),
        I(4386, L"Environment Settings...\tF3"),
        I(1031, L"Program Settings...\tF9"),
        S(),
        I(1033, L"&Background Picture..."),
    }),
    P(L"&View", {
        I(1703, L"&Pan"),
        I(1712, L"&Zoom"),
        I(1904, L"Zoom &to Selection\tZ"),
        I(1713, L"Zoo&m to Rectangle"),
        S(),
        I(1036, L"&Show/Hide Objects..."),
        I(3402, L"&Edit Layers...\tCtrl+L"),
        S(),
        I(1999, L"&Night"),
    }),
    P(L"&Tools", {
        I(1910, L"Picture Import Wizard..."),
        I(1909, L"Model Import Wizard..."),
        I(1066, L"Plant Creation Wizard..."),
        I(8606, L"3D Design Wizard..."),
        S(),
        I(1901, L"Plant Hardiness Zones..."),
        S(),
        I(1900, L"Project Material List..."),
    }),
    P(L"&Help", Cat({{I(1018, L"Context-sensitive help...\tF1")}, HelpBody(), {
        I(907, L"Help Bar"),
        I(8351, L"Toolbar Labels"),
        S(),
        I(57664, L"&About Sodwick ZezavPlan..."),
    }})),
    P(L"TEST", {
        I(1223, L"Force crash"),
    }),
});

const MenuDef kEditMenu = P(L"", {
    P(L"Edit", Cat({EditClipboard(), {
        I(1701, L"&Move\tM"),
        I(1704, L"&Rotate\tR"),
        I(1705, L"Sca&le\tS"),
        I(9967, L"Edit Points\tE"),
        S(),
        P(L"Select", {
            I(1006, L"Select &All\tA"),
            P(L"Select All by Type", {
                I(7545, L"Plants"),
                I(7546, L"Regions"),
                I(7547, L"Pictures"),
                I(7548, L"Accessories"),
                I(7549, L"Edging"),
                I(7550, L"Retaining Walls"),
                I(7551, L"Lights"),
                I(7552, L"Masks"),
                I(7553, L"Text"),
                I(7589, L"3D Designs"),
            }),
            I(1064, L"Select &Similar"),
            I(1007, L"Select &None\tN"),
            S(),
            I(1065, L"Select &Plants...\tP"),
        }),
        S(),
    }, GroupItems(), {S()}, DrawOrder(), {S(), MoveToLayer()}})),
});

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

const MenuDef& MainMenu() { return kMainMenu; }
const MenuDef& EditMenu() { return kEditMenu; }

std::vector<ToolbarEntry> PaletteItems()
{
    constexpr ToolbarEntry kSeparator{-1, -1, false};
    std::vector<ToolbarEntry> items = {
        {57643, 0, false},  {57644, 1, false},  kSeparator,         {57601, 68, false}, {57603, 69, false},
        {1048, 70, false},  kSeparator,         {57635, 5, false},  {57634, 6, false},  {57637, 7, false},
        kSeparator,         {1003, 8, false},   {1008, 9, false},   kSeparator,         {1551, 39, false},
        {1549, 28, false},  {1556, 14, false},  {1550, 21, false},  {1555, 23, false},  {1557, 26, false},
        {1552, 30, false},  kSeparator,         {1553, 91, false},  {1554, 66, false},  kSeparator,
        {1910, 95, false}};
    if (const int icon = TheEdition().designWizardIcon)
        items.push_back({8606, icon, false});
    items.push_back(kSeparator);
    items.push_back({1999, 93, false});
    return items;
}

} // namespace FrameTables::Photo
