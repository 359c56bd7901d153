#pragma once

// The file side of importing a light profile: where a converted profile is put while it is
// looked at, the destination proposed for it in the user's custom profile folder, the test that
// a chosen destination lies in that folder, and the finish that copies it there and makes it
// the profile of new landscape, house and pool lights.
#include <string>

// "<user data>temp\temp<counter>.dds".
std::wstring IesTemporaryPath(const std::wstring& userDataFolder, int counter);
// "<user data>light\profile\Custom\".
std::wstring IesCustomProfileFolder(const std::wstring& userDataFolder);
// The custom folder, the source's file title and ".dds".
std::wstring ProposeIesDestination(const std::wstring& customFolder, const std::wstring& sourcePath);
// A destination is a ".dds" file: any other extension (the dialog's ".ies" among them) gives way.
std::wstring WithDdsExtension(const std::wstring& path);
// Whether the path lies in the folder or one of its sub-folders, both taken as the file system
// resolves them: "Custom\..\x.dds" is not in "Custom\", "Custom\Sub\x.dds" is.
bool IsInsideFolder(const std::wstring& path, const std::wstring& folder);
// Copies the converted profile to the destination (replacing a file there), marks it written
// now and names its stored form in the profile row of the landscape, house and pool light
// defaults. 0 on success, else the string id of the failure's message: 7033 (read-only), 7032
// (the path could be written but was not), 6208 (the file may be in use).
int FinishIesImport(const std::wstring& convertedPath, const std::wstring& destination, std::wstring* stored = nullptr);
