#pragma once

// The program's file dialogs: every place where the user picks a file to open or a name to save
// under. Each dialog starts in the folder last used for its folder kind (remembered in the
// profile, section "Settings", under the kind's "LastDir_" key) and remembers the chosen folder.
// Paths are in the program's form (document/PathUtils.h). A cancelled dialog, and a save
// path that cannot be written, leave path empty and answer false.
#include "platform/window/WindowHandle.h"

#include <string>
#include <string_view>

// Folder kinds of the dialogs below; other callers pass their own.
constexpr int kFolderPictures = 1;
constexpr int kFolderDesigns = 5;
constexpr int kFolderSamples = 6;
constexpr int kFolderModels = 7;
constexpr int kFolderDrawings = 20;
constexpr int kFolderElevations = 22;
constexpr int kFolderStyles = 25;

// extension with its dot (".sty"); filter "description|patterns|...||", empty for
// "description (*ext)" and "All Files (*.*)"; filterIndex 1-based, 0 for the first entry.
// path: in, its file name is proposed; out, the chosen full path. initialFolder empty: the
// remembered folder of the kind.
bool ShowSaveFileDialog(std::wstring_view extension, std::wstring_view description, int folderKind,
                        std::wstring& path, WindowHandle parent = nullptr,
                        std::wstring_view initialFolder = {}, std::wstring_view filter = {},
                        int filterIndex = 0);
bool ShowOpenFileDialog(std::wstring_view extension, std::wstring_view description, int folderKind,
                        std::wstring& path, WindowHandle parent = nullptr,
                        std::wstring_view filter = {}, int filterIndex = 0);

bool ShowSaveDesignDialog(std::wstring& path);
bool ShowOpenDesignDialog(std::wstring& path);
// The sample designs, titled "Sample Landscapes", in the remembered sample folder.
bool ShowOpenSampleDesignDialog(std::wstring& path);
bool ShowSaveStyleDialog(std::wstring& path, std::wstring_view initialFolder);
// Offers the picture formats, preselecting the one last saved (else defaultExtension, else
// ".jpg"), and remembers the chosen one.
bool ShowSavePictureDialog(std::wstring& path, WindowHandle parent, int folderKind,
                           std::wstring_view defaultExtension = {});
bool ShowOpenPictureDialog(std::wstring& path, WindowHandle parent = nullptr);
bool ShowOpenModelDialog(std::wstring& path, WindowHandle parent = nullptr);
// The model files a custom model can be imported from: one entry per format (the program's own
// models too, which import as they are) and "All Supported Files", preselected. path: in, where the
// dialog starts; out, the existing file chosen.
bool ShowOpenModelFileDialog(std::wstring& path, WindowHandle parent = nullptr);
bool ShowOpenDrawingDialog(std::wstring& path, WindowHandle parent = nullptr);
bool ShowOpenElevationDialog(std::wstring& path, WindowHandle parent = nullptr);

// Picks a folder. OK with a folder: folder = its path, true. OK
// with a choice that is no file-system folder: folder empty, false. Cancel: false, folder kept.
bool BrowseForFolder(std::wstring& folder, std::wstring_view title, WindowHandle parent = nullptr);

// The filter texts, for the dialogs above and their callers.
std::wstring DefaultFileFilter(std::wstring_view extension, std::wstring_view description);
std::wstring SavePictureFilter();
std::wstring OpenPictureFilter();
std::wstring ModelFilter();
std::wstring DrawingFilter();
std::wstring ElevationFilter();
