/*
 * Turns a path into a request for the system's file dialog and the dialog's answer back into a
 * path. Both dialogs take the caller's path as the proposal, convert its folder to the native form
 * on the way in and the chosen file to the program's form on the way out. The same string carries
 * both, so the old path is gone once the dialog returns, even after Cancel.
 */
#include "retoucher/PictureDialogs.h"

#include "retoucher/TextUtils.h"

#include "core/StringTable.h"
#include "core/TextConv.h"
#include "document/PathUtils.h"
#include "platform/window/FileDialog.h"

#include <filesystem>
#include <string>

namespace retoucher {

namespace {

// The starting folder as the dialog takes it (the system's own path).
std::wstring NativeFolder(const std::wstring& path)
{
    if (path.empty())
        return {};
    const std::filesystem::path native = NativePath(GetFolderOfPath(path));
    return native.empty() ? std::wstring() : Utf8ToWide(native.string());
}

// The chosen path in the program's form.
std::wstring ProgramPath(const std::wstring& native)
{
    return FromNativePath(WideToUtf8(native));
}
} // namespace

const wchar_t* const kSavePictureFilter =
    L"TGA (*.tga) - Recommended for best quality |*.tga|BMP (*.bmp)|*.bmp|JPEG (*.jpg)|*.jpg|PNG (*.png)|*.png|"
    L"All Files (*.*)|*.*||";

std::wstring OpenPictureFilter()
{
    // Gathers the list twice: the tight one, such as *.jpg;*.png, is shown in the label, the
    // spaced one is the pattern the dialog filters with.
    std::wstring patterns, spaced;
    for (const wchar_t* ext : kPictureExtensions) {
        if (!patterns.empty()) {
            patterns += L";";
            spaced += L"; ";
        }
        patterns += std::wstring(L"*") + ext;
        spaced += std::wstring(L"*") + ext;
    }
    return LoadStr(6005) + L" (" + patterns + L")|" + spaced + L"|" + LoadStr(6000) + L" (*.*)|*.*||";
}

// The numbers count the entries of kSavePictureFilter from 1, so a new type there needs its own
// branch here. The match is exact: .jpeg falls to 5, All Files.
int SaveAsTypeIndex(const std::wstring& path)
{
    const std::wstring ext = LowerCaseExtension(path);
    if (ext == L".png")
        return 4;
    if (ext == L".jpg")
        return 3;
    if (ext == L".bmp")
        return 2;
    if (ext == L".tga")
        return 1;
    return 5;
}

bool ShowOpenPictureDialog(std::wstring& path, WindowHandle parent)
{
    FileDialogRequest request;
    request.filter = OpenPictureFilter();
    request.defaultExtension = L"*.jpg";
    request.initialFolder = NativeFolder(path);
    request.options = kFileDialogHideReadOnly | kFileDialogFileMustExist;
    request.owner = parent;
    const FileDialogAnswer answer = ShowFileDialog(request);
    path = answer.ok ? ProgramPath(answer.path) : std::wstring();
    return answer.ok && !path.empty();
}

bool ShowSaveAsPictureDialog(std::wstring& path, WindowHandle parent, bool forceTga)
{
    PathParts parts = SplitPath(path);
    // Replaced before the whole path is joined, so the preselected type follows: shot.jpg becomes
    // shot.tga and gives index 1.
    if (forceTga)
        parts.ext = L".tga";
    const std::wstring withExt = parts.drive + parts.folder + parts.name + parts.ext;
    FileDialogRequest request;
    request.save = true;
    request.filter = kSavePictureFilter;
    request.filterIndex = SaveAsTypeIndex(withExt);
    // The dialog completes a name typed without extension with the type chosen in the list; a
    // typed extension is kept and decides the format, as every save's does.
    request.defaultExtension = L"*" + parts.ext;
    request.fileName = parts.name;
    request.initialFolder = NativeFolder(withExt);
    request.options = kFileDialogHideReadOnly | kFileDialogOverwritePrompt | kFileDialogPathMustExist;
    request.owner = parent;
    const FileDialogAnswer answer = ShowFileDialog(request);
    path = answer.ok ? ProgramPath(answer.path) : std::wstring();
    // An OK whose path converts to nothing counts as a failure too.
    return answer.ok && !path.empty();
}

} // namespace retoucher
