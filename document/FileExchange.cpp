/*
 * Brings pictures named by imported models into a folder of the caller's choice, and offers
 * exported files to the desktop's programs. Paths stay in the program's form until a disk or
 * desktop call needs a native one; the texture load gets the program's form. Copy and removal
 * errors go into an error code that is not examined, so they neither throw nor stop the flow.
 */
#include "document/FileExchange.h"

#include "core/TextConv.h"
#include "document/FileUtils.h"
#include "document/PathUtils.h"
#include "objects/DesignHost.h"
#include "platform/shell/DesktopOpen.h"
#include "platform/window/MessageBox.h"

#include <sys/stat.h>

namespace {
constexpr int kErrorOpening = 6138;
constexpr int kOpenExported = 9643;
constexpr int kNoProgramFor = 9644;

bool IsExistingFile(const std::filesystem::path& native)
{
    // Symbolic links are followed, so a link to a regular file counts; a folder does not.
    struct stat st{};
    return !native.empty() && stat(native.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
} // namespace

Texture* ImportTextureFile(const std::wstring& name, const std::wstring& fallbackFolder,
                           const std::wstring& destinationFolder, const std::wstring& prefix)
{
    if (GetFileKind(name) != 0)
        return nullptr;
    const PathParts parts = SplitPath(name);
    const std::wstring fileName = parts.name + parts.ext;
    std::filesystem::path source = NativePath(name);
    // A bare file name goes straight to the fallback folder, even if it exists relative to the
    // current one.
    if (parts.folder.empty() || !IsExistingFile(source)) {
        // Plain concatenation, so both folders must end with a separator: "D:\Models\" and
        // "wood.jpg" give "D:\Models\wood.jpg".
        source = NativePath(ResolvePath(fallbackFolder + fileName));
        if (!IsExistingFile(source))
            return nullptr;
    }
    CreateFolderTree(destinationFolder);
    const std::wstring target = ResolvePath(destinationFolder + prefix + fileName);
    const std::filesystem::path native = NativePath(target);
    std::error_code ec;
    if (!native.empty()) {
        std::filesystem::copy_file(source, native, std::filesystem::copy_options::overwrite_existing, ec);
        // A copy takes over the source's permissions; without owner write, a read-only picture
        // would block overwriting at the next import.
        std::filesystem::permissions(native, std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add, ec);
        TouchFile(target);
    }
    return TheDesignHost().LoadTexture(target, 0x200);
}

void OfferToOpenInExcel(int questionId, const std::wstring& path, void* parent)
{
    // The desktop says which program opens ".xls" files by a file of that kind.
    const std::wstring probe = MakeTempFileName(L".xls");
    if (probe.empty())
        return;
    const std::filesystem::path probeFile = NativePath(probe);
    const std::string program = shell::DefaultProgramFor(probeFile.string());
    std::error_code ec;
    // Removed before any answer is acted on, so no return below leaves the probe behind.
    std::filesystem::remove(probeFile, ec);
    if (!ContainsNoCase(Utf8ToWide(program), L"excel"))
        return;
    if (TheDesignHost().MessageBoxRes(questionId, {}, MB_YESNO | MB_ICONQUESTION, static_cast<WindowHandle>(parent)) != IDYES)
        return;
    if (!shell::OpenWithDefaultProgram(NativePath(ResolvePath(path)).string()))
        TheDesignHost().MessageBoxRes(kErrorOpening, Utf8ToWide(program), MB_OK);
}

void OfferToOpenExportedFile(const std::wstring& path)
{
    if (TheDesignHost().MessageBoxRes(kOpenExported, {}, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The desktop has one way to open a file: the open, edit and default verbs are the same here.
    if (!shell::OpenWithDefaultProgram(NativePath(ResolvePath(path)).string()))
        TheDesignHost().ErrorBoxRes(kNoProgramFor, ShownPath(path));
}
