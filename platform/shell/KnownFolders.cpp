/*
 * Finds the user's home and standard folders from the environment and the desktop's configuration.
 * A data or cache folder comes from its variable or a fixed place under home. The others try their
 * variable, then user-dirs.dirs, then a fixed name under home. The answer is empty when neither a
 * setting nor a home is found, and no folder is created or checked for existence.
 */
#include "platform/shell/KnownFolders.h"

#include <cstdlib>
#include <fstream>
#include <pwd.h>
#include <unistd.h>

namespace shell {
namespace {

std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// Reads one entry of user-dirs.dirs: lines like XDG_MUSIC_DIR="$HOME/Music".
std::string FromUserDirsFile(const std::string& key, const std::string& home)
{
    std::string config = Env("XDG_CONFIG_HOME");
    if (config.empty() || config[0] != '/')
        config = home + "/.config";
    std::ifstream in(config + "/user-dirs.dirs");
    std::string line;
    while (std::getline(in, line)) {
        // The "=" is part of the comparison, so a longer key with the same beginning does not
        // match, nor does a commented or indented line.
        if (line.compare(0, key.size() + 1, key + "=") != 0)
            continue;
        std::string value = line.substr(key.size() + 1);
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // With home /home/u, "$HOME/Music" becomes /home/u/Music.
        if (value.compare(0, 5, "$HOME") == 0)
            value = home + value.substr(5);
        // An empty or relative value is passed over and the search goes on with the next line.
        if (!value.empty() && value[0] == '/')
            return value;
    }
    return {};
}

std::string StripTrailingSlash(std::string path)
{
    // Stopping at one character keeps the root folder "/" from becoming empty.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

} // namespace

std::string HomeFolder()
{
    std::string home = Env("HOME");
    if (home.empty()) {
        // Without HOME, the password database entry of the real user id is asked.
        if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir)
            home = pw->pw_dir;
    }
    return StripTrailingSlash(home);
}

std::string KnownFolderPath(KnownFolder folder)
{
    const std::string home = HomeFolder();
    if (folder == KnownFolder::AppData || folder == KnownFolder::Cache) {
        const bool data = folder == KnownFolder::AppData;
        // A relative value is invalid by the base directory rules and is ignored.
        const std::string value = Env(data ? "XDG_DATA_HOME" : "XDG_CACHE_HOME");
        if (!value.empty() && value[0] == '/')
            return StripTrailingSlash(value);
        return home.empty() ? std::string() : home + (data ? "/.local/share" : "/.cache");
    }
    const char* key = "XDG_DOCUMENTS_DIR";
    const char* fallback = "Documents";
    switch (folder) {
    case KnownFolder::Pictures: key = "XDG_PICTURES_DIR"; fallback = "Pictures"; break;
    case KnownFolder::Music: key = "XDG_MUSIC_DIR"; fallback = "Music"; break;
    case KnownFolder::Desktop: key = "XDG_DESKTOP_DIR"; fallback = "Desktop"; break;
    // Documents, and any value without a case, keeps the key and name set above.
    default: break;
    }
    if (std::string value = Env(key); !value.empty() && value[0] == '/')
        return StripTrailingSlash(value);
    if (std::string value = FromUserDirsFile(key, home); !value.empty())
        return StripTrailingSlash(value);
    return home.empty() ? std::string() : home + "/" + fallback;
}

} // namespace shell
