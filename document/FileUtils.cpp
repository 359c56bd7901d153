#include "document/FileUtils.h"

#include "app/App.h"
#include "core/TextConv.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "platform/shell/DesktopOpen.h"
#include "platform/window/MessageBox.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr int kTempNameTries = 50;
constexpr int kErrorOpening = 6138;
constexpr int kOpenExported = 9643;
constexpr int kNoProgramFor = 9644;

bool IsExistingFile(const std::filesystem::path& native)
{
    struct stat st{};
    return !native.empty() && stat(native.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
} // namespace

void RemoveFile(const std::wstring& path)
{
    std::error_code ec;
    std::filesystem::remove(NativePath(path), ec);
}

std::wstring MakeTempFileName(const std::wstring& extension)
{
    const std::wstring folder = App::DefaultFolders(10) + L"temp\\";
    CreateFolderTree(folder);
    for (int attempt = 0; attempt < kTempNameTries; ++attempt) {
        const uint64_t milliseconds = App::GetMilliseconds();
        const uint32_t counter = ++App::RunningCounter;
        const std::wstring path = folder + L"temp" + std::to_wstring(counter) + L"_" +
                                  std::to_wstring(milliseconds & 0xFFFF) + extension;
        if (SuperFileMgr::Get().Exists(path))
            continue;
        // Exclusive creation: a name another program or run took meanwhile is skipped.
        const std::filesystem::path native = NativePath(path);
        const int fd = native.empty() ? -1 : open(native.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd >= 0) {
            close(fd);
            return path;
        }
        if (errno != EEXIST)
            break;
    }
    App::Log("Could not create a temporary file in %s", WideToUtf8(folder).c_str());
    return {};
}

bool TouchFile(const std::wstring& path)
{
    const std::filesystem::path native = NativePath(ResolvePath(path));
    if (native.empty())
        return false;
    const int fd = open(native.c_str(), O_WRONLY);
    if (fd < 0)
        return false;
    const timespec times[2] = {{0, UTIME_OMIT}, {0, UTIME_NOW}};
    const bool ok = futimens(fd, times) == 0;
    close(fd);
    return ok;
}

Texture* ImportTextureFile(const std::wstring& name, const std::wstring& fallbackFolder,
                           const std::wstring& destinationFolder, const std::wstring& prefix)
{
    if (GetFileKind(name) != 0)
        return nullptr;
    const PathParts parts = SplitPath(name);
    const std::wstring fileName = parts.name + parts.ext;
    std::filesystem::path source = NativePath(name);
    if (parts.folder.empty() || !IsExistingFile(source)) {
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
        std::filesystem::permissions(native, std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add, ec);
        TouchFile(target);
    }
    return App::LoadTexture(target, 0x200);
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
    std::filesystem::remove(probeFile, ec);
    if (!ContainsNoCase(Utf8ToWide(program), L"excel"))
        return;
    if (App::MessageBoxRes(questionId, {}, MB_YESNO | MB_ICONQUESTION, static_cast<WindowHandle>(parent)) != IDYES)
        return;
    if (!shell::OpenWithDefaultProgram(NativePath(ResolvePath(path)).string()))
        App::MessageBoxRes(kErrorOpening, Utf8ToWide(program), MB_OK);
}

void OfferToOpenExportedFile(const std::wstring& path)
{
    if (App::MessageBoxRes(kOpenExported, {}, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The desktop has one way to open a file: the open, edit and default verbs are the same here.
    if (!shell::OpenWithDefaultProgram(NativePath(ResolvePath(path)).string()))
        App::ErrorBoxRes(kNoProgramFor, path);
}
