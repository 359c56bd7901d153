#pragma once

// Where the import wizards may write: files of the user's custom folders must lie in the folder
// the wizard requires (or below it), or the program would not find them again.
#include <string>

// The chosen path when, once both are made canonical, it names a file in the folder or below it;
// its folder part then takes the folder's own spelling, so that a name typed with other letter
// case lands in the real folder. Empty when the path lies elsewhere ("..", links and lookalike
// prefixes such as "Custom2" lead nowhere).
std::wstring PathInRequiredFolder(const std::wstring& chosen, const std::wstring& folder);
