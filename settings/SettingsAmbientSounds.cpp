// The list of ambient sounds the design may choose from.
#include "settings/Settings.h"

#include "core/TextCompare.h"
#include "core/TextUtil.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "settings/SettingsHost.h"

#include <algorithm>

void Settings::LoadAmbientSounds()
{
    constexpr int kCustomDataKind = 10;
    AmbientSounds.clear();
    SuperFileMgr& files = SuperFileMgr::Get();
    files.ListFiles(L".wav", L"data\\sound\\ambient\\", AmbientSounds);
    std::wstring custom = TheSettingsHost().DefaultFolder(kCustomDataKind, nullptr);
    if (!custom.empty()) {
        if (custom.back() != L'\\')
            custom += L'\\';
        files.ListFiles(L".wav", custom + L"sound\\", AmbientSounds);
    }
    // Only ".wav" names: the listing matches the fragment anywhere in the name.
    std::erase_if(AmbientSounds, [](const std::wstring& path) {
        return path.size() < 4 ||
               !EqualNoCase(std::wstring_view(path).substr(path.size() - 4), L".wav");
    });
    // A custom sound the design chose stays selectable even when its folder is not listed.
    if (!AmbientSound.empty() && StrStrNoCase(AmbientSound.c_str(), L"Custom Data\\")) {
        const std::wstring title = GetFileTitle(AmbientSound);
        const bool listed =
            std::any_of(AmbientSounds.begin(), AmbientSounds.end(), [&](const std::wstring& path) {
                return EqualNoCase(GetFileTitle(path), title);
            });
        if (!listed)
            AmbientSounds.push_back(AmbientSound);
    }
    std::sort(AmbientSounds.begin(), AmbientSounds.end(), LessNoCase{});
    AmbientSounds.insert(AmbientSounds.begin(), {L"None", L"Default"});
}
