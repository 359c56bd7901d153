// The options file beside the program, opening a design from the shell or the recent-file
// list, and the folder of the high-detail plant cache.
#include "app/App.h"
#include "app/ProgramIdentity.h"
#include "core/TextConv.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "plants/HDTreeSeed.h"
#include "platform/profile/ProfileFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>

namespace {

// The options file is read only, so a missing one stays missing.
std::optional<std::string> ReadOption(std::string_view key)
{
    const std::filesystem::path path = NativePath(ProgramFolder() + L"options.ini");
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return std::nullopt;
    return ProfileFile(path).GetString("Options", key);
}

std::wstring g_plantCacheFolder;

// Whether a file can be made at path: made new and removed again. A name that is taken (a link
// planted there, a file of someone else's) is left alone and counts as no.
bool CanCreateFile(const std::filesystem::path& path)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool closed = close(fd) == 0;
    const int error = errno;
    unlink(path.c_str());
    errno = error;
    return closed;
}

} // namespace

int App::GetOptionInt(std::string_view key, int defaultValue)
{
    const std::optional<std::string> text = ReadOption(key);
    if (!text)
        return defaultValue;
    char* end = nullptr;
    const long value = std::strtol(text->c_str(), &end, 10);
    return end == text->c_str() ? defaultValue : static_cast<int>(std::clamp<long>(value, INT32_MIN, INT32_MAX));
}

std::wstring App::GetOptionString(std::string_view key, std::wstring_view defaultValue)
{
    const std::optional<std::string> text = ReadOption(key);
    std::wstring value = text ? Utf8ToWide(*text) : std::wstring(defaultValue);
    if (value.size() > 1023)
        value.resize(1023);
    return value;
}

float App::GetOptionFloat(std::string_view key, float defaultValue)
{
    char text[64];
    std::snprintf(text, sizeof text, "%f", defaultValue);
    const std::string value = WideToUtf8(GetOptionString(key, Utf8ToWide(text)));
    const float number = std::strtof(value.c_str(), nullptr);
    return std::isfinite(number) ? number : 0.0f;
}

bool App::OpenDocumentFile(const std::wstring& path)
{
    Scene* scene = GetScene();
    if (scene && scene->SaveIfModified(6205))
        scene->Open(path, true, true);
    return true;
}

const std::wstring& App::GetHDPlantCacheFolder()
{
    if (!g_plantCacheFolder.empty())
        return g_plantCacheFolder;
    std::wstring folder = GetOptionString("VerdalisCacheDir", L"");
    TrimWhiteSpace(folder);
    if (!folder.empty()) {
        AddTrailingBackslash(folder);
        CreateFolderTree(folder);
        const std::wstring test = folder + L"temp.dat";
        const std::filesystem::path probe = NativePath(test);
        if (CanCreateFile(probe)) {
            Log("Verdalis plant cache: %s", NativePath(folder).c_str());
        } else {
            Log("Error accessing %s. Using default.", probe.c_str());
            folder.clear();
        }
    }
    if (folder.empty())
        folder = GetDefaultFolder(10) + L"hdplant\\cache\\";
    g_plantCacheFolder = folder;
    return g_plantCacheFolder;
}

void App::ForgetHDPlantCacheFolder() { g_plantCacheFolder.clear(); }

std::shared_ptr<HDTreeSeed> App::LoadHDTreeSeed(const std::wstring& path) { return ::LoadHDTreeSeed(path); }
