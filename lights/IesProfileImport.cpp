/*
 * Works out the paths a light profile passes through on import and carries out the final copy. The
 * path helpers only build or test strings and paths; FinishIesImport is the one that writes files.
 * It changes the light defaults and the caller's stored name only after the copy has succeeded, so
 * a failure leaves both as they were.
 */
#include "lights/IesProfileImport.h"

#include "core/Log.h"
#include "core/TextCompare.h"
#include "document/FileUtils.h"
#include "document/PathUtils.h"
#include "document/SaveTempFile.h"
#include "import/WizardDestination.h"
#include "lights/BuildingLight.h"
#include "lights/Light.h"
#include "lights/PoolLight.h"
#include "objects/properties/PropList.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

constexpr int kReadOnlyMessage = 7033, kWritableMessage = 7032, kInUseMessage = 6208;

// Only the last extension is cut: "D:\ies\lamp.v2.ies" gives "lamp.v2", which
// ProposeIesDestination turns into "lamp.v2.dds".
std::wstring Title(const std::wstring& path)
{
    const size_t slash = path.find_last_of(L"\\/");
    std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of(L'.');
    return dot == std::wstring::npos ? name : name.substr(0, dot);
}

// One write bit for owner, group or others is enough. A status that cannot be read counts as not
// writable.
bool Writable(const std::filesystem::path& p)
{
    std::error_code ec;
    const auto status = std::filesystem::status(p, ec);
    if (ec)
        return false;
    using std::filesystem::perms;
    return (status.permissions() & (perms::owner_write | perms::group_write | perms::others_write)) != perms::none;
}

} // namespace

std::wstring IesTemporaryPath(const std::wstring& userDataFolder, int counter)
{
    wchar_t buffer[64];
    std::swprintf(buffer, 64, L"temp\\temp%d.dds", counter);
    return userDataFolder + buffer;
}

std::wstring IesCustomProfileFolder(const std::wstring& userDataFolder)
{
    return userDataFolder + L"light\\profile\\Custom\\";
}

std::wstring ProposeIesDestination(const std::wstring& customFolder, const std::wstring& sourcePath)
{
    return customFolder + Title(sourcePath) + L".dds";
}

std::wstring WithDdsExtension(const std::wstring& path)
{
    const size_t slash = path.find_last_of(L"\\/");
    const size_t dot = path.find_last_of(L'.');
    // A dot before the last slash belongs to a folder name: "a.b\lamp" becomes "a.b\lamp.dds", not
    // "a.dds".
    if (dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash)) {
        if (CompareNoCase(path.substr(dot), L".dds") == 0)
            return path;
        return path.substr(0, dot) + L".dds";
    }
    return path + L".dds";
}

bool IsInsideFolder(const std::wstring& path, const std::wstring& folder)
{
    return !PathInRequiredFolder(path, folder).empty();
}

int FinishIesImport(const std::wstring& convertedPath, const std::wstring& destination, std::wstring* stored)
{
    const std::filesystem::path target = NativePath(destination);
    std::error_code ec;
    std::filesystem::create_directories(target.parent_path(), ec);
    const std::wstring relative = MakeRelativePath(destination);
    // Copied into a file made new beside the destination and renamed into place: a failed copy
    // leaves the file that was there whole, and a link planted beside it is never written through.
    const bool exists = std::filesystem::exists(target, ec);
    const bool readOnly = exists && !Writable(target);
    // A read-only file is refused before the copy is tried, because replacing by rename can
    // succeed on some systems even when the old file has no write permission.
    const int error = readOnly ? EACCES : SaveTempFile::CopyReplacing(ResolvePath(convertedPath), destination);
    if (error != 0) {
        Log("The light profile %s could not be written: %s", target.string().c_str(), std::strerror(error));
        if (readOnly)
            return kReadOnlyMessage;
        // The folder's own write permission picks between the two remaining messages.
        return Writable(target.parent_path()) ? kWritableMessage : kInUseMessage;
    }
    TouchFile(destination);
    Light::InitClassDefaults();
    BuildingLight::InitClassDefaults();
    PoolLight::InitClassDefaults();
    // The tables have to be filled by the calls above, as a table without row 109 is passed over
    // here.
    for (PropList* table : {&Light::DefaultProps(), &BuildingLight::DefaultProps(), &PoolLight::DefaultProps()})
        if (Prop* row = table->Find(109))
            row->value = relative;
    if (stored)
        *stored = relative;
    return 0;
}
