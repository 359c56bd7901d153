#pragma once

// Paths as the converter handles them: wide texts in which "\" and "/" both separate folders.
// They become native (UTF-8, "/") only where a file is touched.
#include <string>

namespace modelbridge {

// The longest path the converter takes, in UTF-16 units (and its UTF-8 form in bytes).
constexpr size_t kMaxPathUnits = 259;

bool IsSeparator(wchar_t c);
// Without one leading ".\" (or "./").
std::wstring NormalizePath(const std::wstring& path);
// Drive and folders of the path with a trailing separator; empty when it has neither.
std::wstring GetPathFolder(const std::wstring& path);
// Creates every missing folder of a folder path, from the root down; failures are left to the
// step that needs the folder.
void CreateFolders(const std::wstring& path);
// The file name without folder.
std::wstring PathFileName(const std::wstring& path);
// The file name without folder and extension.
std::wstring PathFileStem(const std::wstring& path);
std::string NativePath(const std::wstring& path);

} // namespace modelbridge
