#pragma once

// The default folders by folder kind (0 to 26), full paths with a trailing backslash, and their
// profile keys. Kind 11 is the user data folder, 10 the custom-data folder below it; both are
// what document/PathUtils.h resolves stored references against (UserDataFolder,
// CustomDataFolder).
#include <string>

constexpr int kFolderKinds = 27;

// The default folder of a kind with a trailing backslash, computed from the user's known
// folders now; creates it when its kind is made at start-up. key receives the profile key of
// the kind ("LastDir_Scene", ...).
std::wstring GetDefaultFolder(int kind, std::wstring* key = nullptr);

// The table of every kind, made at start-up (or at the first question before it).
void InitDefaultFolders();
const std::wstring& DefaultFolders(int kind);
// The profile key ("LastDir_...") of a folder kind; empty outside 0 to 26.
const std::wstring& FolderKeys(int kind);
