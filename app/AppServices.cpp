// The font list and the graphics layer's log.
#include "app/App.h"
#include "zezav/ZezavScene.h"
#include "core/FrameTiming.h"
#include "core/FontEntry.h"
#include "core/TextCompare.h"
#include "document/LogoOverlay.h"
#include "document/Scene.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/window/Font.h"
#include "render/Device.h"

namespace {

std::vector<FontEntry>& FontList()
{
    static std::vector<FontEntry> entries;
    return entries;
}

} // namespace

void App::SetFontList(std::vector<std::wstring> families)
{
    std::vector<FontEntry>& list = FontList();
    list.clear();
    list.reserve(families.size());
    for (std::wstring& family : families)
        list.emplace_back(std::move(family));
}

int App::FindFont(std::wstring_view family)
{
    const std::vector<FontEntry>& list = FontList();
    for (size_t i = 0; i < list.size(); ++i)
        if (EqualNoCase(list[i].faceName, family))
            return static_cast<int>(i);
    return -1;
}

int App::FindFontOrDefault(std::wstring_view family)
{
    int index = FindFont(family);
    if (index < 0)
        index = FindFont(L"Arial");
    if (index < 0) {
        Log("Arial font not found");
        index = 0;
    }
    return index;
}

std::wstring App::GetFontName(int index)
{
    const FontEntry* entry = GetFontEntry(index);
    return entry ? entry->faceName : std::wstring();
}

FontEntry* App::GetFontEntry(int index)
{
    std::vector<FontEntry>& list = FontList();
    return index >= 0 && static_cast<size_t>(index) < list.size() ? &list[size_t(index)] : nullptr;
}

void App::InstallServices()
{
    SetFontList(FontFamilies());
    // The graphics layer's own lines go to the program's log.
    gpu::SetLogSink([](const char* line) { App::Log("%s", line); });
    // The "-editdesign" close hands the design back as a photo scene block.
    SetDesignExportHook(ExportZezavScene);
    InstallHeadsetServices();
}

namespace {
// Landscape until a design or the print set-up says otherwise.
int g_printerOrientation = 2;
} // namespace

void App::SetPrinterOrientation(int orientation) { g_printerOrientation = orientation == 1 ? 1 : 2; }

bool App::GetPrinterPortrait() { return g_printerOrientation == 1; }
