#pragma once

// Path utilities. Paths inside the program keep the stored form of design files: "\" separates
// folders, full paths included ("\home\ann\Documents\Sodwick Designer 2023\Custom Data\a.jpg").
// The mapping to Linux lives in this file alone:
// - ResolvePath and MakeRelativePath accept "/" too and hand back "\" only;
// - NativePath turns a full path into the path the system opens: "/" separators, and, when the
//   exact name is missing, folder and file names matched without regard to letter case (designs
//   and data made on Windows spell names loosely);
// - a path with a drive letter (from a design made on Windows) is absolute and names no file.
#include "core/TextCompare.h"

#include <filesystem>
#include <string>
#include <string_view>

// Drive, folder part (with its trailing separator), name and extension (from the last dot).
struct PathParts
{
    std::wstring drive;
    std::wstring folder;
    std::wstring name;
    std::wstring ext;
};
PathParts SplitPath(std::wstring_view path);

// The program folder with a trailing backslash, against which relative paths resolve. Found on
// first use (LocateProgramFolder) when start-up has not set it yet.
const std::wstring& ProgramFolder();
// Fixes the program folder (tests, and start-up through LocateProgramFolder); takes either
// separator and adds the trailing backslash.
void SetProgramFolder(const std::wstring& folder);
// The program folder is the current folder when it holds "default.ini", else the folder of the
// program file, which then becomes the current folder.
void LocateProgramFolder();
// The user's data folder and the custom-data folder below it, with their trailing separators:
// kinds 11 and 10 of the default folders (document/DefaultFolders.h, which keeps them).
const std::wstring& UserDataFolder();
const std::wstring& CustomDataFolder();
// A program with folders of its own (the picture editor) names these two before anything asks
// for a folder: the design programs' default folders are then neither made nor filled, and
// every other kind of them stays empty (document/DefaultFolders.h).
void SetOwnDataFolders(const std::wstring& userData, const std::wstring& customData);

std::wstring ResolvePath(std::wstring_view path);
std::wstring MakeRelativePath(std::wstring_view path);
std::wstring GetFolderOfPath(std::wstring_view path);
std::wstring GetRelativeFolderOfPath(std::wstring_view path);
void AddTrailingBackslash(std::wstring& text);
void RemoveTrailingBackslash(std::wstring& text);
// Creates every missing folder of a path; a folder itself is given with a trailing backslash.
// Folder names with a dot are left out unless dottedNames is set (the picture editor's saves
// may go below "Sodwick 2.0\").
void CreateFolderTree(std::wstring_view path, bool dottedNames = false);
// Cuts the options ("*..." and "|...") off a stored reference; options receives the text from
// the first "*" on.
std::wstring StripPathOptions(std::wstring_view text, std::wstring* options = nullptr);
std::wstring GetRelativeStrippedPath(std::wstring_view text);
std::wstring GetFileNameOfStrippedPath(std::wstring_view text);
std::wstring GetExtOfStrippedPath(std::wstring_view text);
std::wstring GetFileName(std::wstring_view path);
std::wstring GetFileTitle(std::wstring_view path);
bool IsTexReference(std::wstring_view path);
// The fixed kind number of a file by its extension; -1 for others (see the table in the .cpp).
int GetFileKind(std::wstring_view path);
bool IsInCustomDataFolder(std::wstring_view path);
void RestoreCurrentFolder();
bool IsValidFileNameChar(wchar_t c);
void MakeValidFileName(std::wstring& text);

// The Linux path of a full path (see the top of this file); empty for a drive-letter path.
std::filesystem::path NativePath(std::wstring_view path);
// A Linux path in the program's form.
std::wstring FromNativePath(std::string_view path);
// A path as a person reads it in a message or the log: the system's own form
// ("/home/ann/a.swd"); a path of another system (a drive letter) as it is stored.
std::wstring ShownPath(std::wstring_view path);

// Comparisons of paths and names: letters folded as EqualNoCase folds them, ordinal otherwise.
int CompareNoCase(std::wstring_view a, std::wstring_view b);
bool StartsWithNoCase(std::wstring_view text, std::wstring_view prefix);
// Whether the path names the folder or a place below it once both are made canonical, so that
// "..", links and doubled separators cannot lead a path out of the folder it seems to be in.
// Names compare exactly.
bool IsPathInsideFolder(const std::wstring& path, const std::wstring& folder);
bool ContainsNoCase(std::wstring_view text, std::wstring_view fragment);
void TrimWhiteSpace(std::wstring& text);
