// The font list, the services that the settings take from the rest of the program and the route
// of failed graphics calls.
#include "app/App.h"
#include "core/CheckDx.h"
#include "core/TextCompare.h"
#include "plan/dimensions/CompassPlacement.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/window/Font.h"
#include "render/Device.h"
#include "settings/Settings.h"

namespace {

std::vector<std::wstring>& FontList()
{
    static std::vector<std::wstring> families;
    return families;
}

} // namespace

void App::SetFontList(std::vector<std::wstring> families) { FontList() = std::move(families); }

int App::FindFont(std::wstring_view family)
{
    const std::vector<std::wstring>& list = FontList();
    for (size_t i = 0; i < list.size(); ++i)
        if (EqualNoCase(list[i], family))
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
    const std::vector<std::wstring>& list = FontList();
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[index] : std::wstring();
}

void App::InstallServices()
{
    SetFontList(FontFamilies());
    InstallPictureServices();
    Settings::SetServices({&App::DefaultFolderWithKey,
                           [](const std::wstring& family) { return App::FindFontOrDefault(family); },
                           &UpdateCompassPlacement});
    SetDeviceLossRoute(
        {[]() -> int32_t { return g_D3DDevice ? g_D3DDevice->GetDeviceRemovedReason() : 0; },
         &App::RestartAfterDeviceLoss});
}
