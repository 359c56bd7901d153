#pragma once

// The user's known folders on a freedesktop system: the XDG user directories (documents,
// pictures, music, desktop) and the XDG data home standing in for application data.
#include <string>

namespace shell {

enum class KnownFolder
{
    Documents,
    Pictures,
    Music,
    Desktop,
    // The per-user data home: Linux has no all-users folder that a user may write, so it also
    // serves where a program expects common application data.
    AppData,
    // The per-user cache ($XDG_CACHE_HOME, else ~/.cache): files a program can make again.
    Cache,
};

// The folder as a native path without a trailing slash; empty when no home is known.
// Order: the environment variable (XDG_DOCUMENTS_DIR, ...), then the user-dirs.dirs file of
// the XDG config home, then the usual English name below the home folder.
std::string KnownFolderPath(KnownFolder folder);

// The user's home folder ($HOME, else the password database); empty when none is known.
std::string HomeFolder();

} // namespace shell
