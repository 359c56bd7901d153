// "timeofday.txt" may be the user's own (in the custom-data folder) or the program's: any bytes
// in either must read as the hourly presets without harm, and every hour's lighting and sun
// must follow from them.
#include "app/App.h"
#include "core/Log.h"
#include "document/PathUtils.h"
#include "document/fuzz/FuzzHome.h"
#include "settings/AmbientSound.h"
#include "settings/Settings.h"
#include "settings/TimeOfDay.h"
#include "settings/tests/FakeSettingsHost.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
constexpr int kCustomDataFolder = 10;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SetLogMuted(true);
    const std::filesystem::path& home = FuzzHome();
    static Settings* settings = [] {
        // The user's folder is the fuzz home's; a refused file's error box only logs, muted.
        struct FolderHost : FakeSettingsHost
        {
            std::wstring DefaultFolder(int kind, std::string* profileKey) override
            {
                return App::DefaultFolderWithKey(kind, profileKey);
            }
        };
        static FolderHost host;
        HostSlot<SettingsHost>::Exchange(&host);
        BuildColorTemperatureTable();
        return new Settings();
    }();
    // The user's file first; the half of the inputs that it refuses fall back to the program's.
    const bool user = size % 2 == 0;
    const std::filesystem::path custom = NativePath(App::DefaultFolders(kCustomDataFolder) + L"default\\timeofday.txt");
    const std::filesystem::path program = home / "prog/data/default/timeofday.txt";
    std::error_code ec;
    std::filesystem::remove(user ? program : custom, ec);
    WriteFuzzFile(user ? custom : program, data, size);

    TimeOfDayPresets() = {};
    Settings::LoadTimeOfDay();
    TimeOfDayState state;
    settings->AmbientSound = L"Default";
    for (const float hour : {-3.0f, 0.0f, 9.25f, 23.5f, 24.0f, NAN}) {
        settings->GetTimeOfDayState(hour, state);
        float arc = 0, azimuth = 0;
        settings->GetSunAngles(arc, azimuth, hour, true);
        if (!std::isfinite(arc) || !std::isfinite(azimuth))
            std::abort();
    }
    for (const uint32_t hour : {0u, 7u, 23u, 24u, 0xFFFFFFFFu}) {
        settings->HourOfDay = hour;
        GetAmbientSoundPath(*settings, true);
    }
    return 0;
}
