/*
 * Turns a design's ambient sound setting into a file path, with "default" taken from one shared
 * per-hour table that starts as 24 empty names and is filled through the returned reference.
 */
#include "settings/AmbientSound.h"

#include "core/TextCompare.h"
#include "document/SuperFileMgr.h"
#include "settings/Settings.h"

#include <algorithm>

std::array<std::wstring, 24>& TimeOfDaySounds()
{
    static std::array<std::wstring, 24> sounds;
    return sounds;
}

std::wstring GetAmbientSoundPath(const SettingsValues& settings, bool resolveDefault)
{
    const std::wstring& sound = settings.AmbientSound;
    if (EqualNoCase(sound, L"none"))
        return {};
    if (EqualNoCase(sound, L"default")) {
        // The caller gets the setting's own text back and can tell "default" from silence.
        if (!resolveDefault)
            return sound;
        // A design may carry any hour: the presets are indexed within the day.
        const std::wstring& name = TimeOfDaySounds()[std::min<uint32_t>(settings.HourOfDay, 23)];
        return name.empty() ? std::wstring() : L"data\\sound\\ambient\\" + name;
    }
    return !sound.empty() && SuperFileMgr::Get().Exists(sound) ? sound : std::wstring();
}

std::wstring Settings::GetAmbientSoundPath() const { return ::GetAmbientSoundPath(*this, true); }
