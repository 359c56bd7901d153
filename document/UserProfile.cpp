#include "document/UserProfile.h"

#include "core/Log.h"
#include "core/TextConv.h"
#include "platform/profile/ProfileFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace {

std::string g_maker = "Brackenfold";
std::string g_profileName = "Sodwick Designer 2023";
std::shared_ptr<ProfileFile> g_file;

// The file is looked up afresh at each call, so a changed home (tests) takes effect at once;
// the open file object keeps its cache while the path stays the same.
ProfileFile& File()
{
    // The path hangs on the two variables alone; settings read hundreds of values at a time, so
    // the path is made again only when one of them changes.
    static std::string s_config, s_home;
    static bool s_hasConfig = false, s_hasHome = false;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    if (g_file && s_hasConfig == (config != nullptr) && s_hasHome == (home != nullptr) &&
        (!config || s_config == config) && (!home || s_home == home))
        return *g_file;
    s_hasConfig = config != nullptr;
    s_hasHome = home != nullptr;
    s_config = config ? config : "";
    s_home = home ? home : "";
    const auto path = ProfileFile::UserProfilePath(g_maker, g_profileName);
    if (!g_file || g_file->Path() != path)
        g_file = std::make_shared<ProfileFile>(path);
    return *g_file;
}

// A home that cannot be written (read-only, full) refuses every value: the program goes on with
// them for the run and says so once per profile, not once a value.
bool Logged(bool ok, std::string_view section, std::string_view key)
{
    static std::filesystem::path s_told;
    if (!ok && File().Path() != s_told) {
        const int error = errno;
        s_told = File().Path();
        Log("Settings cannot be kept: %s cannot be written (%.*s/%.*s: %s); they last until the program ends",
            s_told.c_str(), static_cast<int>(section.size()), section.data(), static_cast<int>(key.size()),
            key.data(), std::strerror(error));
    }
    return ok;
}

} // namespace

namespace AppProfile {

void SetName(std::string_view maker, std::string_view profileName)
{
    g_maker = maker;
    g_profileName = profileName;
    g_file.reset();
}

std::string FilePath() { return File().Path().string(); }

ReadBatch::ReadBatch()
{
    File().BeginBatch();
    m_file = g_file;
}

ReadBatch::~ReadBatch() { m_file->EndBatch(); }

int GetInt(std::string_view section, std::string_view key, int defaultValue)
{
    return File().GetInt(section, key).value_or(defaultValue);
}

bool WriteInt(std::string_view section, std::string_view key, int value)
{
    return Logged(File().WriteInt(section, key, value), section, key);
}

std::wstring GetString(std::string_view section, std::string_view key,
                       std::wstring_view defaultValue)
{
    if (auto text = File().GetString(section, key))
        return Utf8ToWide(*text);
    return std::wstring(defaultValue);
}

bool WriteString(std::string_view section, std::string_view key, std::wstring_view value)
{
    return Logged(File().WriteString(section, key, WideToUtf8(value)), section, key);
}

bool GetBinary(std::string_view section, std::string_view key, std::vector<uint8_t>& out)
{
    auto bytes = File().GetBinary(section, key);
    if (!bytes)
        return false;
    out = std::move(*bytes);
    return true;
}

bool WriteBinary(std::string_view section, std::string_view key, const void* data, size_t size)
{
    return Logged(File().WriteBinary(section, key, data, size), section, key);
}

} // namespace AppProfile
