/*
 * Turns a table of named SVG drawings into one wide bitmap, a cell per icon index, and decides
 * which strip file a toolbar loads. ToolbarIconStripPath is the usual way in: it prefers a shipped
 * strip, then a cached one, and calls BuildIconStrip only when the cache is missing or does not
 * decode. Both work on a ToolbarIconSet, and the overloads without one pass the set of
 * DesignerToolbarIcons. StripName gives shipped and cached files the same name, so the two differ
 * only in their folder.
 */
#include "ui/ToolbarIcons.h"

#include "core/Log.h"
#include "core/TextConv.h"
#include "document/PathUtils.h"
#include "platform/draw/DrawBitmap.h"
#include "ui/SvgIcons.h"
#include "ui/UiTheme.h"

#include <cwchar>

namespace {

// 149 entries: seven repeat an entry (index and name alike), which draws that cell once more.
const ToolbarIconEntry kIcons[] = {
    {0, L"undo"},
    {1, L"redo"},
    {2, L"orbit"},
    {2, L"orbit"},
    {3, L"select"},
    {3, L"select"},
    {4, L"rotate"},
    {4, L"rotate"},
    {5, L"cut"},
    {6, L"copy"},
    {7, L"paste"},
    {8, L"bringtofront"},
    {9, L"sendtoback"},
    {10, L"zoom"},
    {10, L"zoom"},
    {11, L"zoomextents"},
    {12, L"pan"},
    {12, L"pan"},
    {13, L"scale"},
    {13, L"scale"},
    {14, L"picture"},
    {15, L"roamviewcamera"},
    {16, L"building"},
    {17, L"door"},
    {18, L"window"},
    {19, L"deckstairs"},
    {20, L"fence"},
    {21, L"accessory"},
    {22, L"rock"},
    {23, L"edging"},
    {24, L"path"},
    {26, L"retwall"},
    {27, L"deck"},
    {28, L"region"},
    {29, L"pond"},
    {30, L"light"},
    {31, L"heightmap"},
    {32, L"heightgrid"},
    {33, L"lotboundary"},
    {34, L"terrain"},
    {35, L"slope"},
    {36, L"3ddimension"},
    {37, L"3ddimension_dark"},
    {38, L"rockborder"},
    {39, L"plant"},
    {40, L"stream"},
    {41, L"waterfall"},
    {42, L"fountain"},
    {43, L"jumpingjet"},
    {44, L"3dtext"},
    {45, L"buildinglight"},
    {46, L"overlay"},
    {47, L"areagrader"},
    {48, L"pathgrader"},
    {49, L"fencegate"},
    {50, L"column"},
    {51, L"hedge"},
    {52, L"sprinklerline"},
    {53, L"sprinklerhead"},
    {54, L"grid"},
    {55, L"patio"},
    {56, L"patiostairs"},
    {57, L"line"},
    {58, L"curve"},
    {59, L"arc"},
    {60, L"ellipse"},
    {61, L"rectangle"},
    {62, L"roundedrectangle"},
    {63, L"pie"},
    {64, L"shape"},
    {65, L"symbol"},
    {66, L"cadtext"},
    {67, L"label"},
    {68, L"open"},
    {69, L"save"},
    {70, L"printplanview"},
    {71, L"addshapes"},
    {72, L"subtractshapes"},
    {73, L"intersectshapes"},
    {74, L"lineardimension"},
    {75, L"pool"},
    {76, L"plantlegend"},
    {77, L"pooldecking"},
    {78, L"poolstairs"},
    {79, L"poolseat"},
    {80, L"poolwall"},
    {81, L"embeddedobject"},
    {82, L"3dlabel"},
    {83, L"poollight"},
    {84, L"poolaccessory"},
    {85, L"radialdimension"},
    {86, L"circle"},
    {87, L"plant"},
    {88, L"region"},
    {89, L"accessory"},
    {90, L"light"},
    {91, L"photomask"},
    {92, L"cadtext"},
    {93, L"photonight"},
    {94, L"snap"},
    {95, L"photopicwiz"},
    {96, L"zoomrect"},
    {97, L"contourline"},
    {98, L"plantlabel"},
    {99, L"box"},
    {100, L"sidewalk"},
    {101, L"cylinder"},
    {102, L"exclusion"},
    {103, L"ramp"},
    {104, L"part"},
    {105, L"plantfill"},
    {106, L"plantrow"},
    {107, L"offset"},
    {108, L"lathe"},
    {109, L"converttocustom"},
    {110, L"mirror"},
    {111, L"curbramp"},
    {112, L"road"},
    {113, L"roadstripe"},
    {114, L"roaddecal"},
    {115, L"curb"},
    {116, L"streetlight"},
    {117, L"roadaccessory"},
    {118, L"guardrail"},
    {119, L"panelfence"},
    {120, L"panelfencegate"},
    {123, L"quillicon"},
    {126, L"sodwickicon"},
    {127, L"accentstrip"},
    {128, L"accentshape"},
    {129, L"addsolidmodels"},
    {130, L"substractsolidmodels"},
    {131, L"intersectsolidmodels"},
    {132, L"clipmodel"},
    {133, L"loft"},
    {134, L"character"},
    {135, L"railing"},
    {137, L"snapsettings"},
    {138, L"poolwater"},
    {139, L"heightpainter"},
    {140, L"stoneedging"},
    {141, L"striplight"},
    {142, L"stringlight"},
    {143, L"viewheight"},
    {143, L"viewheight"},
    {144, L"animobj"},
    {145, L"watercurtain"},
    {146, L"qlegend"},
    {147, L"arrows"},
};

// The version is part of the name, so raising it makes older cached strips go unmatched. Changed
// drawings under an unchanged version keep showing the old cache as long as that decodes. With
// base name "ui_icon_strip", suffix "_dark", version 102 and size 32 the name is
// "ui_icon_strip_dark_102_32.png".
std::wstring StripName(const ToolbarIconSet& set, const std::wstring& suffix, int iconSize)
{
    wchar_t name[128];
    std::swprintf(name, 128, L"%ls%ls_%d_%d.png", set.baseName, suffix.c_str(), set.version, iconSize);
    return name;
}

} // namespace

// The table is static, so the pointer stays valid for the whole run; count may be null when the
// caller needs only the entries.
const ToolbarIconEntry* ToolbarIconTable(int* count)
{
    if (count)
        *count = static_cast<int>(sizeof(kIcons) / sizeof(kIcons[0]));
    return kIcons;
}

const ToolbarIconSet& DesignerToolbarIcons()
{
    // Filled once, on the first call; only the entries and their count are set here, the rest
    // keeps the defaults of ToolbarIconSet.
    static const ToolbarIconSet set = [] {
        ToolbarIconSet designer;
        designer.entries = ToolbarIconTable(&designer.count);
        return designer;
    }();
    return set;
}

bool BuildIconStrip(const std::string& path, int iconSize) { return BuildIconStrip(DesignerToolbarIcons(), path, iconSize); }

bool BuildIconStrip(const ToolbarIconSet& set, const std::string& path, int iconSize)
{
    // Dividing the limit avoids the overflow that cells * iconSize could run into, and cells is
    // tested first so the division never sees zero.
    if (iconSize <= 0 || set.cells <= 0 || iconSize > DrawBitmap::kMaxSide / set.cells)
        return false;
    DrawBitmap strip(set.cells * iconSize, iconSize);
    // The drawings follow the current theme, while ToolbarIconStripPath names the file by its own
    // suffix argument; the two match only if the caller passes the current theme's suffix.
    const std::wstring suffix = GetThemeSuffix();
    for (int k = 0; k < set.count; ++k) {
        const ToolbarIconEntry& icon = set.entries[k];
        // An index outside the strip has no cell to draw in, so the entry is passed over without a
        // log line.
        if (icon.index < 0 || icon.index >= set.cells)
            continue;
        std::wstring svg = std::wstring(L"data\\ui\\svg\\") + icon.name + L".svg";
        if (set.themedSvg) {
            svg = std::wstring(L"data\\ui\\svg\\") + icon.name + suffix + L".svg";
            // Not every icon has a drawing per theme, so a missing one falls back to the plain
            // name.
            if (IconFilePath(svg).empty()) {
                svg = std::wstring(L"data\\ui\\svg\\") + icon.name + L".svg";
                if (IconFilePath(svg).empty())
                    Log("Error loading %s", WideToUtf8(svg).c_str());
            }
        }
        // Index 5 at size 32 covers x from 160 to 192 over the full strip height.
        const Rect cell{icon.index * iconSize, 0, (icon.index + 1) * iconSize, iconSize};
        const bool drawn = set.centred ? RasterizeSvgIcon(svg, iconSize, iconSize, iconSize, strip, cell.left, true,
                                                          false, false, nullptr)
                                       : RenderSvgToPixels(svg, strip, cell);
        // One failed icon does not stop the others or change the result; only a bad size or a
        // failed save answers false.
        if (!drawn)
            Log("Error loading %s", WideToUtf8(svg).c_str());
    }
    if (!SaveIconStrip(path, strip)) {
        Log("Error writing %s", path.c_str());
        return false;
    }
    return true;
}

std::wstring ToolbarIconStripPath(const std::wstring& suffix, int iconSize, const std::wstring& customFolder)
{
    return ToolbarIconStripPath(DesignerToolbarIcons(), suffix, iconSize, customFolder);
}

std::wstring ToolbarIconStripPath(const ToolbarIconSet& set, const std::wstring& suffix, int iconSize,
                                  const std::wstring& customFolder)
{
    // One known drawing, arc.svg, stands for the whole SVG folder: without it nothing could be
    // rendered, so the fixed strip is used whatever the suffix and size.
    if (IconFilePath(L"data\\ui\\svg\\arc.svg").empty())
        return set.fallback;
    const std::wstring shipped = set.shippedFolder + StripName(set, suffix, iconSize);
    if (!IconFilePath(shipped).empty())
        return shipped;
    // The folder is joined without a separator, so customFolder has to end with one.
    const std::wstring cache = customFolder + L"temp\\" + StripName(set, suffix, iconSize);
    // A cache cut short (a crash while it was written by an older build, a full disk) would
    // otherwise stay broken for good: one that does not decode is built again.
    const std::string existing = IconFilePath(cache);
    DrawBitmap probe;
    // The order matters: loading is tried only on a path that was found, and the probe is looked
    // at only after a load that succeeded.
    if (existing.empty() || !LoadIconStrip(existing, probe) || probe.IsNull()) {
        CreateFolderTree(customFolder + L"temp\\");
        BuildIconStrip(set, NativePath(ResolvePath(cache)).string(), iconSize);
    }
    // The build's result is not passed on, so the path comes back even when the strip could not be
    // written.
    return cache;
}
