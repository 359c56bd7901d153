// File dialogs with the program's filters and remembered folders, over the window layer.
#include "document/FileDialogs.h"

#include "core/StringTable.h"
#include "core/TextCompare.h"
#include "core/TextConv.h"
#include "core/TextUtil.h"
#include "document/DefaultFolders.h"
#include "document/PathUtils.h"
#include "document/ProgramIdentity.h"
#include "document/SuperFileMgr.h"
#include "document/UserProfile.h"
#include "document/WriteErrorText.h"
#include "objects/DesignHost.h"
#include "platform/window/FileDialog.h"
#include "settings/Settings.h"

#include <cerrno>
#include <filesystem>
#include <initializer_list>
#include <system_error>

namespace {

constexpr uint32_t kAllFilesText = 5201;
constexpr uint32_t kAllSupportedText = 10241;
constexpr uint32_t kFilesOfKindText = 10238;
constexpr uint32_t kSamplesTitle = 7001;

// One row of a TypeFilter: the string id of the kind's name and the extension with its dot.
struct TypeEntry
{
    uint32_t nameId;
    const wchar_t* extension;
};

struct PictureType
{
    const wchar_t* name;
    const wchar_t* extension;
};
// The order is part of the filters' meaning: a row's place, counted from 1, is its filter index in
// ShowSavePictureDialog. PDF must stay last, because the open filter leaves it out by taking just
// the first six rows.
constexpr PictureType kPictureTypes[] = {{L"JPG", L".jpg"}, {L"BMP", L".bmp"}, {L"DDS", L".dds"},
                                         {L"TGA", L".tga"}, {L"PNG", L".png"}, {L"TIF", L".tif"},
                                         {L"PDF", L".pdf"}};
constexpr int kSavePictureTypes = 7;
constexpr int kOpenPictureTypes = 6; // no PDF

// Ends without the closing "||", which the caller appends after its last entry.
std::wstring AllFilesEntry()
{
    return LoadStr(kAllFilesText) + L" (*.*)|*.*";
}

std::wstring ToNative(std::wstring_view path)
{
    return path.empty() ? std::wstring() : Utf8ToWide(NativePath(path).string());
}

std::wstring FromNative(std::wstring_view path)
{
    return FromNativePath(WideToUtf8(path));
}

// The user's pictures folder (the material pictures' kind).
constexpr int kFolderUserPictures = 0;

// The error_code form makes a missing or unreadable folder a plain false instead of an exception.
bool FolderIsThere(const std::wstring& folder)
{
    std::error_code ec;
    return !folder.empty() && std::filesystem::is_directory(NativePath(folder), ec);
}

// A start folder that is not there would leave the dialog in the current folder, the program's
// own: the picture kind's folder (the sample pictures, which nothing makes) gives way to the
// user's pictures folder, and any folder that is missing to the nearest folder above it.
std::wstring ExistingFolder(int folderKind, std::wstring folder)
{
    if (FolderIsThere(folder))
        return folder;
    // Tried before the climb below, which would otherwise settle on some folder above the missing
    // sample pictures and never reach the user's own.
    if (folderKind == kFolderPictures) {
        const std::wstring pictures = ResolvePath(GetDefaultFolder(kFolderUserPictures));
        if (FolderIsThere(pictures))
            return pictures;
    }
    std::filesystem::path native = NativePath(folder);
    std::error_code ec;
    // Drops one level per turn and stops at the root. If only /home/u exists of /home/u/a/b, it
    // goes through /home/u/a and ends at /home/u.
    while (native.has_relative_path() && !std::filesystem::is_directory(native, ec))
        native = native.parent_path();
    // Nothing along the path exists, so the caller gets its folder back unchanged.
    if (!std::filesystem::is_directory(native, ec))
        return folder;
    std::wstring found = FromNativePath(native.string());
    // The climb yields a path without a separator at its end, while the program's folder paths
    // carry one.
    AddTrailingBackslash(found);
    return found;
}

// The remembered folder of a kind (or the given one) as a full path, made the current folder.
std::wstring StartFolder(int folderKind, std::wstring_view initialFolder)
{
    std::wstring folder(initialFolder);
    // A folder given by the caller wins; the remembered one is asked for only when none is given
    // and settings exist.
    if (folder.empty()) {
        if (const Settings* settings = Settings::Current())
            folder = settings->GetFolderSetting(folderKind);
    }
    folder = ResolvePath(folder);
    if (!folder.empty())
        folder = ExistingFolder(folderKind, folder);
    if (!folder.empty()) {
        std::error_code ec;
        // A failure is ignored: the current folder then stays as it was, and the dialog still
        // receives the folder in its request. Callers must run RestoreCurrentFolder once the
        // dialog has closed.
        std::filesystem::current_path(NativePath(folder), ec);
    }
    return folder;
}

// Called only after the user has confirmed a file, so a cancelled dialog leaves the remembered
// folder alone. A kind outside 0 to 26 has an empty key and writes nothing.
void RememberFolder(int folderKind, std::wstring_view path)
{
    const std::wstring folder = GetFolderOfPath(path);
    const std::wstring& key = FolderKeys(folderKind);
    if (!folder.empty() && !key.empty())
        AppProfile::WriteString("Settings", WideToUtf8(key), folder);
}

FileDialogAnswer AskForFile(bool save, std::wstring_view extension, std::wstring_view description,
                            std::wstring_view startFolder, const std::wstring& path,
                            WindowHandle parent, std::wstring_view filter, int filterIndex,
                            std::wstring_view title = {})
{
    FileDialogRequest request;
    request.save = save;
    request.title = title;
    // A filter from the caller replaces the built one entirely; the description is then unused,
    // but the extension still sets the default below.
    request.filter =
        filter.empty() ? DefaultFileFilter(extension, description) : std::wstring(filter);
    request.filterIndex = filterIndex;
    // The default extension is passed as a pattern: ".sty" becomes "*.sty". Without an extension
    // the field stays unset.
    if (!extension.empty())
        request.defaultExtension = L"*" + std::wstring(extension);
    // Only the name is proposed; the folder part of path is dropped, since the start folder is
    // passed separately.
    request.fileName = GetFileName(path);
    request.initialFolder = ToNative(startFolder);
    // Saving asks before replacing a file and needs an existing folder; opening needs the file
    // itself to exist.
    request.options =
        save ? kFileDialogOverwritePrompt | kFileDialogHideReadOnly | kFileDialogPathMustExist
             : kFileDialogFileMustExist | kFileDialogHideReadOnly;
    request.owner = parent ? parent : MainWindow();
    return ShowFileDialog(request);
}

// Builds one entry per type, such as "JPG (*.jpg)|*.jpg|", then the entry for all of them and the
// one for all files. With six types, index 7 therefore selects all supported pictures and 8 all
// files.
std::wstring PictureFilter(int types, bool listEndsWithSemicolon)
{
    std::wstring filter;
    std::wstring list;
    for (int i = 0; i < types; ++i) {
        const std::wstring extension = kPictureTypes[i].extension;
        filter += kPictureTypes[i].name + (L" (*" + extension + L")|*" + extension + L"|");
        list += L"*" + extension;
        if (i + 1 < types || listEndsWithSemicolon)
            list += L";";
    }
    return filter + LoadStr(kAllSupportedText) + L"(" + list + L")|" + list + L"|" +
           AllFilesEntry() + L"||";
}

// Entries "<name> Files (*ext)|*ext", then "All Supported Files|*ext1;*ext2...".
std::wstring TypeFilter(std::initializer_list<TypeEntry> entries)
{
    std::wstring filter;
    std::wstring patterns;
    for (const TypeEntry& entry : entries) {
        filter += FormatWithText(LoadStr(kFilesOfKindText), LoadStr(entry.nameId)) + L" (*" +
                  entry.extension + L")|*" + entry.extension + L"|";
        // The separator goes before each pattern but the first, giving "*.dwg;*.dxf;*.pdf" for
        // drawings.
        patterns += (patterns.empty() ? L"*" : L";*") + std::wstring(entry.extension);
    }
    return filter + LoadStr(kAllSupportedText) + L"|" + patterns + L"||";
}

std::wstring DesignDescription()
{
    return ProgramName() + L" " + LoadStr(7061);
}

} // namespace

// For ".sty" and the description "Style" the result starts "Style (*.sty)|*.sty|", followed by the
// entry for all files and the closing "||".
std::wstring DefaultFileFilter(std::wstring_view extension, std::wstring_view description)
{
    const std::wstring ext(extension);
    return std::wstring(description) + L" (*" + ext + L")|*" + ext + L"|" + AllFilesEntry() + L"||";
}

std::wstring SavePictureFilter()
{
    return PictureFilter(kSavePictureTypes, false);
}
std::wstring OpenPictureFilter()
{
    return PictureFilter(kOpenPictureTypes, true);
}

// Five types put the entry for all supported files at index 6, the number ShowOpenModelDialog
// passes; adding a type here means raising it there.
std::wstring ModelFilter()
{
    return TypeFilter(
        {{10233, L".fbx"}, {10232, L".skp"}, {10234, L".obj"}, {10235, L".dae"}, {10236, L".3ds"}});
}

std::wstring DrawingFilter()
{
    return TypeFilter({{10258, L".dwg"}, {10259, L".dxf"}, {10260, L".pdf"}});
}

std::wstring ElevationFilter()
{
    return TypeFilter({{10258, L".dwg"},
                       {10259, L".dxf"},
                       {10261, L".xlsx"},
                       {10262, L".xls"},
                       {10263, L".csv"}});
}

// On entry path proposes a file name; on return it holds the chosen file, or is empty after a
// cancel or when the file cannot be written.
bool ShowSaveFileDialog(std::wstring_view extension, std::wstring_view description, int folderKind,
                        std::wstring& path, WindowHandle parent, std::wstring_view initialFolder,
                        std::wstring_view filter, int filterIndex)
{
    const std::wstring folder = StartFolder(folderKind, initialFolder);
    const FileDialogAnswer answer =
        AskForFile(true, extension, description, folder, path, parent, filter, filterIndex);
    // The program reads its data (shaders compiled on first use among them) relative to its
    // folder: the dialog's folder stays current only while the dialog shows.
    RestoreCurrentFolder();
    path.clear();
    if (!answer.ok)
        return false;
    const std::wstring chosen = FromNative(answer.path);
    // Cleared first, so that a value left by an earlier call cannot pass for the reason of a
    // failed probe.
    errno = 0;
    if (!SuperFileMgr::Get().CanWrite(chosen)) {
        // The message names the reason the probe met (a read-only folder, no such folder); the
        // user reads the path as the system writes it.
        TheDesignHost().ErrorBoxRes(WriteErrorStringId(errno, chosen), answer.path, parent);
        return false;
    }
    // Comes after the write check, so a folder that refused the file does not become the next
    // start folder.
    RememberFolder(folderKind, chosen);
    path = chosen;
    return true;
}

namespace {

// The shared path of the open dialogs. It always starts in the remembered folder of the kind and,
// unlike saving, makes no write check.
bool AskToOpen(std::wstring_view extension, std::wstring_view description, int folderKind,
               std::wstring& path, WindowHandle parent, std::wstring_view filter, int filterIndex,
               std::wstring_view title)
{
    const std::wstring folder = StartFolder(folderKind, {});
    const FileDialogAnswer answer = AskForFile(false, extension, description, folder, path, parent,
                                               filter, filterIndex, title);
    // Runs before the answer is looked at, so that a cancelled dialog restores the folder too.
    RestoreCurrentFolder();
    path.clear();
    if (!answer.ok)
        return false;
    path = FromNative(answer.path);
    RememberFolder(folderKind, path);
    return true;
}

} // namespace

bool ShowOpenFileDialog(std::wstring_view extension, std::wstring_view description, int folderKind,
                        std::wstring& path, WindowHandle parent, std::wstring_view filter,
                        int filterIndex)
{
    return AskToOpen(extension, description, folderKind, path, parent, filter, filterIndex, {});
}

bool ShowSaveDesignDialog(std::wstring& path)
{
    return ShowSaveFileDialog(DesignExtension(), DesignDescription(), kFolderDesigns, path);
}

bool ShowOpenDesignDialog(std::wstring& path)
{
    const std::wstring description = DesignDescription();
    return ShowOpenFileDialog(DesignExtension(), description, kFolderDesigns, path, nullptr,
                              DefaultFileFilter(DesignExtension(), description), 0);
}

bool ShowOpenSampleDesignDialog(std::wstring& path)
{
    const std::wstring description = DesignDescription();
    // Goes to AskToOpen directly because ShowOpenFileDialog passes an empty title. The separate
    // folder kind keeps browsing the samples from changing the remembered folder of the user's
    // designs.
    return AskToOpen(DesignExtension(), description, kFolderSamples, path, nullptr,
                     DefaultFileFilter(DesignExtension(), description), 0, LoadStr(kSamplesTitle));
}

bool ShowSaveStyleDialog(std::wstring& path, std::wstring_view initialFolder)
{
    return ShowSaveFileDialog(L".sty", LoadStr(7015), kFolderStyles, path, MainWindow(),
                              initialFolder);
}

bool ShowSavePictureDialog(std::wstring& path, WindowHandle parent, int folderKind,
                           std::wstring_view defaultExtension)
{
    const std::wstring fallback =
        defaultExtension.empty() ? std::wstring(L".jpg") : std::wstring(defaultExtension);
    const Settings* settings = Settings::Current();
    const std::wstring extension = settings ? settings->GetLastPictureExt(fallback) : fallback;
    int index = 0;
    // Finds the filter entry that matches the extension, counted from 1: ".png" is the fifth row
    // and gives 5. An extension not in the table leaves 0.
    for (int i = 0; i < kSavePictureTypes && index == 0; ++i)
        if (EqualNoCase(extension, kPictureTypes[i].extension))
            index = i + 1;
    if (!ShowSaveFileDialog(extension, L"", folderKind, path, parent, {}, SavePictureFilter(),
                            index))
        return false;
    // Stored only after a successful choice, and taken from the chosen path, so the next save
    // starts with the type the user really picked.
    if (settings)
        settings->SetLastPictureExt(GetExtOfStrippedPath(path).c_str());
    return true;
}

bool ShowOpenPictureDialog(std::wstring& path, WindowHandle parent)
{
    // The index after the six types, 7, preselects all supported pictures.
    return ShowOpenFileDialog(L"", L"", kFolderPictures, path, parent, OpenPictureFilter(),
                              kOpenPictureTypes + 1);
}

bool ShowOpenModelDialog(std::wstring& path, WindowHandle parent)
{
    return ShowOpenFileDialog(L".fbx", L"", kFolderModels, path, parent, ModelFilter(), 6);
}

bool ShowOpenModelFileDialog(std::wstring& path, WindowHandle parent)
{
    const std::wstring filter = TypeFilter({{10232, L".skp"},
                                            {10233, L".fbx"},
                                            {10234, L".obj"},
                                            {10235, L".dae"},
                                            {10236, L".3ds"},
                                            {10237, L".bfm"}});
    // This list has six types, one more than ModelFilter, so its entry for all supported files is
    // number 7.
    return ShowOpenFileDialog(L"", L"", kFolderModels, path, parent, filter, 7);
}

bool ShowOpenDrawingDialog(std::wstring& path, WindowHandle parent)
{
    // Three types precede the entry for all supported files, hence 4.
    return ShowOpenFileDialog(L".dwg", L"", kFolderDrawings, path, parent, DrawingFilter(), 4);
}

bool ShowOpenElevationDialog(std::wstring& path, WindowHandle parent)
{
    // Five types precede the entry for all supported files, hence 6. The default extension stays
    // ".dwg" whichever entry is chosen.
    return ShowOpenFileDialog(L".dwg", L"", kFolderElevations, path, parent, ElevationFilter(), 6);
}

// A cancel leaves folder as it was. A confirmed answer without a path empties it and still returns
// false, so callers that get false must not assume the old value survived.
bool BrowseForFolder(std::wstring& folder, std::wstring_view title, WindowHandle parent)
{
    const FileDialogAnswer answer = ShowFolderDialog(title, parent ? parent : MainWindow());
    if (!answer.ok)
        return false;
    if (answer.path.empty()) {
        folder.clear();
        return false;
    }
    folder = FromNative(answer.path);
    return true;
}
