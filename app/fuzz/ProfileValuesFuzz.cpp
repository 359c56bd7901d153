// The profile is a file in the user's folder that anyone may edit: the values the program
// reads from it at start-up (the main frame's placement, the program preferences) must read
// from any content without harm and place the frame within its bounds.
#include "app/AppProfile.h"
#include "app/WindowPlacement.h"
#include "core/Log.h"
#include "document/fuzz/FuzzHome.h"
#include "settings/Settings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SetLogMuted(true);
    FuzzHome();
    static Settings* settings = new Settings();
    // A fresh name drops the profile's cache: inputs of one size may be written within the
    // file system's clock tick.
    AppProfile::SetName("Brackenfold", "Sodwick Designer 2023");
    const std::filesystem::path file = AppProfile::FilePath();
    WriteFuzzFile(file, data, size);

    if (const auto placement = WindowPlacement::Load()) {
        for (const Rect& screen : {Rect{0, 0, 1280, 1024}, Rect{-1920, 0, 0, 1080}, Rect{0, 0, 100, 100}}) {
            const Rect rect = placement->StartRect(screen);
            if (rect.left < 0 || rect.top < 0 || rect.Width() < WindowPlacement::kMinSide ||
                rect.Height() < WindowPlacement::kMinSide || rect.Width() > WindowPlacement::kMaxSide ||
                rect.Height() > WindowPlacement::kMaxSide)
                std::abort();
        }
        const auto bytes = placement->ToBytes();
        const auto again = WindowPlacement::FromBytes({bytes.begin(), bytes.end()});
        if (!again || again->normal != placement->normal || again->showCmd != placement->showCmd)
            std::abort();
    }
    settings->LoadProfile();
    return 0;
}
