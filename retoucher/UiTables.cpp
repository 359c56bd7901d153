#include "retoucher/UiTables.h"

#include "core/StringTable.h"
#include "retoucher/IconStrips.h"
#include "ui/Helpbar.h"
#include "ui/ThemedDraw.h"
#include "ui/TooltipTable.h"

namespace retoucher {

namespace {

constexpr TooltipRow kTooltipRows[] = {
    {57643, 7020, 1330}, // Undo
    {57644, 7021, 1330}, // Redo
    {57601, 7022, 1311}, // Open
    {57603, 7023, 1312}, // Save File
    {57635, 7024, 1328}, // Cut
    {57634, 7025, 1328}, // Copy
    {57637, 7026, 1328}, // Paste
    {1032, 7027, 1316},  // Pan
    {1033, 7028, 1317},  // Zoom
    {1035, 7029, 1319},  // Zoom Rectangle
    {1034, 7030, 1318},  // Fit to View
    {1000, 7031, 1340},  // Crop to Selection
    {1021, 7032, 1336},  // Draw
    {1025, 7033, 1337},  // Fill
    {1023, 7034, 1338},  // Eraser
    {1019, 7035, 1339},  // Clone
    {1047, 7036, 1331},  // Flip Horizontal
    {1048, 7037, 1332},  // Flip Vertical
    {1002, 7038, 1333},  // Rotate +90°
    {1003, 7039, 1334},  // Rotate -90°
    {1030, 7040, 1341},  // Blur
    {1029, 7041, 1342},  // Sharpen
    {1017, 7042, 1343},  // Color and Brightness
    {1031, 7043, 1344},  // Replace Color
    {1027, 7044, 0},     // Show Options
    {1009, 7045, 1322},  // Select Rectangle
    {1008, 7046, 1324},  // Select Polygon
    {1005, 7047, 1323},  // Select Ellipse
    {1006, 7048, 1325},  // Select Freehand
    {1049, 7049, 1326},  // Select Similar Colors
};

// "$SELECTION" first: "$SELECT" is its beginning.
constexpr TooltipMacro kTooltipMacros[] = {{L"$SELECTION", 7010}, {L"$SELECT", 7009}};

constexpr uint32_t kFooterText = 7011;
constexpr uint32_t kSelectHelp = 7004;
constexpr uint32_t kReady = 57345;

} // namespace

void InstallUiTables()
{
    SmallIconStrip::UseLayout(&SmallStripLayout());
    UseTooltipRows(kTooltipRows, kTooltipMacros, kFooterText);
}

std::wstring GetCommandToolTip(int commandId, int& helpTopic, std::wstring& title)
{
    const TooltipEntry* entry = FindTooltip(commandId);
    helpTopic = entry ? entry->helpTopic : 0;
    title = entry ? entry->title : std::wstring();
    return entry ? entry->body : std::wstring();
}

std::vector<HelpbarToken> HelpTokens()
{
    static constexpr HelpbarTokenRow kRows[] = {
        {L"$BAR", 6, 0, 0},
        {L"$LCLICK", 4, 7001, 0},
        {L"$RCLICK", 5, 7001, 0},
        {L"$LDRAG", 4, 7002, 0},
        {L"$RDRAG", 5, 7002, 0},
        {L"$SHIFT", kKeyCapMarker, 0, 7050},
        {L"$CTRL", kKeyCapMarker, 0, 7051},
        {L"$ENTER", kKeyCapMarker, 0, 7052},
        {L"$F1", kKeyCapMarker, 0, 7055},
        {L"$PLUS", 7, 0, 0},
        {L"$BACK", kKeyCapMarker, 0, 7053},
        {L"$ESC", kKeyCapMarker, 0, 7054},
    };
    return MakeHelpbarTokens(kRows);
}

HelpbarOptions HelpbarSetup()
{
    HelpbarOptions options;
    options.macro = L"$SELECT";
    options.macroExpansion = LoadStr(kSelectHelp);
    options.idlePrompt = LoadStr(kReady);
    return options;
}

} // namespace retoucher
