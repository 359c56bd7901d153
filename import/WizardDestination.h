#pragma once

// Where the import wizards may write: files of the user's custom folders must lie in the folder
// the wizard requires (or below it), or the program would not find them again.
#include <string>

// The chosen path when, once both are made canonical, it names a file in the folder or below it;
// its folder part then takes the folder's own spelling, so that a name typed with other letter
// case lands in the real folder. Empty when the path lies elsewhere ("..", links and lookalike
// prefixes such as "Custom2" lead nowhere).
std::wstring PathInRequiredFolder(const std::wstring& chosen, const std::wstring& folder);

// The extension that names what a picture file holds, read from its first bytes: ".png", ".jpg",
// ".bmp", ".dds", ".tif" or ".gif"; a file without a signature (a TGA has none) or that cannot be
// read keeps its own picture extension, else ".tga".
std::wstring PictureContentExtension(const std::wstring& source);
// The copy's path with the extension of what the source holds in place of its own: a copy keeps
// the source's bytes, so its name must say what they are for other programs to read it.
std::wstring NamedByContent(const std::wstring& copy, const std::wstring& source);
