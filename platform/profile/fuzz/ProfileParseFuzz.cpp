// A profile file may be edited by hand: any content must read without harm, and what is
// written back must read back the same.
#include "platform/profile/ProfileFile.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("sodwick-profile-fuzz-" + std::to_string(getpid())) / "profile.ini";
    std::filesystem::create_directories(path.parent_path());
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    ProfileFile profile(path);
    (void)profile.GetInt("Settings", "Metric");
    (void)profile.GetBinary("Settings", "CustomColors");
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (profile.WriteString("Settings", "Fuzz", text) && profile.GetString("Settings", "Fuzz") != text)
        std::abort();
    std::filesystem::remove_all(path.parent_path());
    return 0;
}
