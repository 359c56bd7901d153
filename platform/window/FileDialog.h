#pragma once

// File and folder dialogs. Paths here are the system's own (Linux paths as wide text); the
// program's callers convert them to their stored form.
#include "platform/window/WindowHandle.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Options of a file dialog.
constexpr uint32_t kFileDialogOverwritePrompt = 0x1; // ask before a save replaces a file
constexpr uint32_t kFileDialogHideReadOnly = 0x2;    // no "open read-only" check box
constexpr uint32_t kFileDialogPathMustExist = 0x4;   // the chosen folder must exist
constexpr uint32_t kFileDialogFileMustExist = 0x8;   // an open dialog takes existing files only

struct FileDialogRequest
{
    bool save = false;
    std::wstring title;
    // Pairs "description|pattern" joined by "|" and ending with "||"; several patterns of one
    // entry are separated by ";" ("Pictures|*.jpg;*.png|All Files (*.*)|*.*||").
    std::wstring filter;
    // 1-based entry preselected; 0 (or out of range) selects the first.
    int filterIndex = 0;
    // Given as "sty", ".sty" or "*.sty". A save completes a typed name that has no extension with
    // the extension of the type chosen when the dialog closes (its first pattern's), and with
    // this one only when that type names none ("*.*"); a typed extension is kept. An open
    // dialog completes with this one.
    std::wstring defaultExtension;
    std::wstring fileName;      // proposed name (save) or preselected file
    std::wstring initialFolder; // empty: the system's choice
    uint32_t options = 0;
    WindowHandle owner = nullptr;
};

struct FileDialogAnswer
{
    bool ok = false;     // false: cancelled
    std::wstring path;   // the chosen full path
    int filterIndex = 0; // 1-based entry in use when the dialog closed
};

FileDialogAnswer ShowFileDialog(const FileDialogRequest& request);

// Picks a folder; ok with an empty path stands for a choice that is no file-system folder.
FileDialogAnswer ShowFolderDialog(std::wstring_view title, WindowHandle owner = nullptr);

// One entry of a filter text.
struct FileFilterEntry
{
    std::wstring description;
    std::vector<std::wstring> patterns;
};
// Splits a filter text into its entries; an entry without pattern, and everything after the
// closing "||", is ignored.
std::vector<FileFilterEntry> ParseFileFilter(std::wstring_view filter);
// The default extension without "*" and ".": "*.sty" and ".sty" give "sty".
std::wstring BareExtension(std::wstring_view extension);
// The extension (without "*" and ".") that an entry's first pattern names, or empty when it
// names none ("*", "*.*", "*.t?a").
std::wstring EntryExtension(const FileFilterEntry& entry);
