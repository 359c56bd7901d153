#pragma once

// The picture editor's shared text, path and folder helpers. Paths are the program's form
// ("\" separators, folders ending in "\"), resolved against the program folder.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace retoucher {

using TextList = std::vector<std::wstring>;

// The log file of the editor: none is opened, so lines are dropped until one is set.
FILE*& LogFile();
// "hh:mm:ss text" and CR LF, the text cut to 4,092 characters; nothing without a file.
void WriteLogLine(FILE* file, std::wstring_view text);

std::wstring ResolvePath(std::wstring_view path);
std::wstring MakeRelativePath(std::wstring_view path);
std::wstring GetFolderOfPath(std::wstring_view path);
// Name and extension; the path is not resolved.
std::wstring GetFileNameOfPath(std::wstring_view path);
// Creates every missing folder down to the path's folder (the last component is a file name
// unless the path ends in "\"), dotted folder names included.
void CreateFolderTree(std::wstring_view path);
// Appends every folder below folder, each followed by its own subfolders. Links to folders are
// not followed, so a link back up cannot make the walk endless.
void ListSubfolders(std::wstring_view folder, TextList& list);
// True when folder (ending in "\") is one of root's subfolders, at any depth; both sides are
// compared resolved and without regard to case.
bool FindSubfolder(std::wstring_view root, std::wstring_view folder);
// The extension (from the last dot of the name) in lower case.
std::wstring LowerCaseExtension(std::wstring_view path);
// The picture extensions, in the order the Open dialog's "Picture files" list them.
inline constexpr const wchar_t* kPictureExtensions[] = {L".bmp", L".tga", L".jpg", L".png"};
// One of the picture extensions in any case.
bool IsPictureFile(std::wstring_view path);
// An extension beginning with ".tex" in any case.
bool IsTexFile(std::wstring_view path);
// Every piece between separators (also an empty text's one piece), trimmed of white space.
void SplitString(const wchar_t* text, TextList& list, wchar_t separator);
const wchar_t* SkipBlanks(const wchar_t* text);
// Appends "\" to a non-empty buffer that does not end with one; the buffer must have room.
void AddTrailingBackslashBuf(wchar_t* buffer);
// At most size - 1 bytes of 8-bit text, terminated.
void ToWideBuf(wchar_t* destination, const char* text, size_t size);
// Line part of a string-table text: 0, 1 and 2 the first three lines, 3 everything after the
// third line break; other numbers count as 0. Fewer lines give the last line reached.
std::wstring GetCommandText(int part, uint32_t id);
// The caption with the icon marker in front when it is a caption with an icon ("Help").
std::wstring FormatKeyHint(const std::wstring& caption, bool disabled);
uint32_t GetMilliseconds();

} // namespace retoucher
