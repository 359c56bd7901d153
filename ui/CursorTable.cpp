#include "ui/CursorTable.h"

#include "core/Log.h"
#include "platform/draw/SvgImage.h"
#include "platform/window/Cursor.h"
#include "ui/SmallIconStrip.h"
#include "ui/SvgIcons.h"
#include "ui/ThemedDraw.h"
#include "ui/UiIconStrips.h"
#include "ui/UiMetrics.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// id, large icon, cursor picture, small icon, arrow.
const CursorDesc kCursors[kCursorCount] = {
    {0, -1, 0, -1, 1}, // system arrow
    {1, -1, 0, -1, 1}, // system hand
    {2, -1, 0, -1, 1}, // system wait
    {3, -1, 3174, -1, 1},
    {4, 143, 0, -1, 0}, // viewheight
    {5, -1, 3395, -1, 1},
    {6, -1, 3396, -1, 1},
    {7, -1, 3400, -1, 1},
    {8, -1, 3232, -1, 1},
    {9, -1, 3236, -1, 1},
    {10, 12, 0, -1, 0}, // pan
    {11, 10, 0, -1, 0}, // zoom
    {12, 2, 0, -1, 0}, // orbit
    {13, -1, 3109, -1, 1},
    {14, -1, 3151, -1, 1},
    {15, -1, 3175, -1, 1},
    {16, -1, 3233, -1, 1},
    {17, -1, 3238, -1, 1},
    {18, -1, 3176, -1, 1},
    {19, -1, 3039, -1, 1},
    {20, 16, 0, -1, 1}, // building
    {21, 20, 0, -1, 1}, // fence
    {22, 119, 0, -1, 1}, // panelfence
    {23, 27, 0, -1, 1}, // deck
    {24, 78, 0, -1, 1}, // poolstairs
    {25, 79, 0, -1, 1}, // poolseat
    {26, 138, 0, -1, 1}, // poolwater
    {27, 77, 0, -1, 1}, // pooldecking
    {28, 26, 0, -1, 1}, // retwall
    {29, 35, 0, -1, 1}, // slope
    {30, 32, 0, -1, 1}, // heightgrid
    {31, 31, 0, -1, 1}, // heightmap
    {32, 139, 0, -1, 1}, // heightpainter
    {33, 97, 0, -1, 1}, // contourline
    {34, 33, 0, -1, 1}, // lotboundary
    {35, 28, 0, -1, 1}, // region
    {36, 24, 0, -1, 1}, // path
    {37, 23, 0, -1, 1}, // edging
    {38, 141, 0, -1, 1}, // striplight
    {39, 142, 0, -1, 1}, // stringlight
    {40, 140, 0, -1, 1}, // stoneedging
    {41, 38, 0, -1, 1}, // rockborder
    {42, 29, 0, -1, 1}, // pond
    {43, 75, 0, -1, 1}, // pool
    {44, 80, 0, -1, 1}, // poolwall
    {45, 40, 0, -1, 1}, // stream
    {46, 15, 0, -1, 1}, // roamviewcamera
    {47, 36, 0, -1, 1}, // 3ddimension
    {48, 51, 0, -1, 1}, // hedge
    {49, 52, 0, -1, 1}, // sprinklerline
    {50, 47, 0, -1, 1}, // areagrader
    {51, 48, 0, -1, 1}, // pathgrader
    {52, 55, 0, -1, 1}, // patio
    {53, 57, 0, -1, 1}, // line
    {54, 58, 0, -1, 1}, // curve
    {55, 59, 0, -1, 1}, // arc
    {56, 63, 0, -1, 1}, // pie
    {57, 60, 0, -1, 1}, // ellipse
    {58, 86, 0, -1, 1}, // circle
    {59, 61, 0, -1, 1}, // rectangle
    {60, 62, 0, -1, 1}, // roundedrectangle
    {61, 64, 0, -1, 1}, // shape
    {62, 74, 0, -1, 1}, // lineardimension
    {63, 85, 0, -1, 1}, // radialdimension
    {64, 67, 0, -1, 1}, // label
    {65, 82, 0, -1, 1}, // 3dlabel
    {66, 98, 0, -1, 1}, // plantlabel
    {67, -1, 3391, -1, 1},
    {68, -1, 0, 31, 1},
    {69, -1, 0, 38, 1},
    {70, -1, 3392, -1, 1},
    {71, -1, 3393, -1, 1},
    {72, -1, 3390, -1, 1},
    {73, -1, 3424, -1, 1},
    {74, 28, 0, -1, 1}, // region
    {75, 91, 0, -1, 1}, // photomask
    {76, -1, 3017, -1, 1},
    {77, -1, 2215, -1, 1},
    {78, 56, 0, -1, 1}, // patiostairs
    {79, 99, 0, -1, 1}, // box
    {80, 103, 0, -1, 1}, // ramp
    {81, 101, 0, -1, 1}, // cylinder
    {82, 102, 0, -1, 1}, // exclusion
    {83, 105, 0, -1, 1}, // plantfill
    {84, 106, 0, -1, 1}, // plantrow
    {85, 108, 0, -1, 1}, // lathe
    {86, 133, 0, -1, 1}, // loft
    {87, 110, 0, -1, 1}, // mirror
    {88, -1, 3425, -1, 1},
    {89, 100, 0, -1, 1}, // sidewalk
    {90, -1, 3426, -1, 1},
    {91, 112, 0, -1, 1}, // road
    {92, 113, 0, -1, 1}, // roadstripe
    {93, 115, 0, -1, 1}, // curb
    {94, 118, 0, -1, 1}, // guardrail
    {95, -1, 2252, -1, 1},
    {96, 127, 0, -1, 1}, // accentstrip
    {97, 128, 0, -1, 1}, // accentshape
    {98, 135, 0, -1, 1}, // railing
    {99, 144, 0, -1, 1}, // animobj
    {100, 145, 0, -1, 1}, // watercurtain
};

std::array<std::unique_ptr<Cursor>, kCursorCount>& Table()
{
    static std::array<std::unique_ptr<Cursor>, kCursorCount> table;
    return table;
}
bool g_loaded = false;

// A cursor picture: data/ui/cursors/<resource>.svg, 32 px at 96 DPI; its root element's
// "hotspot" attribute gives the hot spot in the picture's own units.
std::unique_ptr<Cursor> LoadCursorPicture(int resource)
{
    const std::wstring path = L"data\\ui\\cursors\\" + std::to_wstring(resource) + L".svg";
    const std::string file = IconFilePath(path);
    if (file.empty())
        return nullptr;
    // A cursor picture is a few hundred bytes; anything large is not one of ours.
    std::error_code error;
    const auto bytes = std::filesystem::file_size(file, error);
    if (error || bytes > 65536)
        return nullptr;
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const std::string svgText = text.str();
    SvgImage svg;
    if (!svg.LoadData(svgText))
        return nullptr;
    int hx = 0, hy = 0;
    const size_t at = svgText.find("hotspot=\"");
    if (at != std::string::npos)
        std::sscanf(svgText.c_str() + at + 9, "%d,%d", &hx, &hy);
    const int size = ScalePx(32);
    DrawBitmap picture(size, size);
    if (!svg.Render(picture, {0, 0, size, size}))
        return nullptr;
    return Cursor::FromBitmap(picture, {hx * size / svg.Width(), hy * size / svg.Height()});
}

} // namespace

const CursorDesc* CursorDescriptions()
{
    return kCursors;
}

void LoadCursors()
{
    auto& table = Table();
    table[0] = Cursor::System(Cursor::Shape::Arrow);
    table[1] = Cursor::System(Cursor::Shape::Hand);
    table[2] = Cursor::System(Cursor::Shape::Wait);
    const UiIconStrips& strips = IconStrips();
    const int pitch = SmallIconStrip::CellWidth(ScreenDpi());
    for (int id = 3; id < kCursorCount; ++id) {
        const CursorDesc& desc = kCursors[id];
        if (desc.icon >= 0) {
            table[static_cast<size_t>(id)] = CreateCursorFromIcon(strips.largeSize, desc.icon * strips.largeSize,
                                                                  strips.large, nullptr, desc.arrow != 0);
        } else if (desc.smallIcon >= 0) {
            const int h = SmallIconStrip::CellHeight(ScreenDpi());
            // A small icon is its own cell cut out, drawn like a large one of the cell's height.
            const DrawBitmap cell = strips.small.Copy({desc.smallIcon * pitch, 0, desc.smallIcon * pitch + h, h});
            table[static_cast<size_t>(id)] = CreateCursorFromIcon(h, 0, cell, nullptr, desc.arrow != 0);
        } else {
            table[static_cast<size_t>(id)] = LoadCursorPicture(desc.resource);
            if (!table[static_cast<size_t>(id)])
                Log("Error loading cursor %d", desc.resource);
        }
    }
    g_loaded = true;
}

void FreeCursors()
{
    SetCursor(nullptr);
    for (auto& cursor : Table())
        cursor.reset();
    g_loaded = false;
}

const Cursor* ProgramCursor(int id)
{
    if (!g_loaded || id < 0 || id >= kCursorCount)
        return nullptr;
    return Table()[static_cast<size_t>(id)].get();
}

void SetProgramCursor(int id)
{
    SetCursor(ProgramCursor(id));
}
