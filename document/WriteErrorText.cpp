#include "document/WriteErrorText.h"

#include "document/SuperFileMgr.h"

#include <cerrno>

namespace {

constexpr int kReadOnly = 7033;  // "Error writing %s. The file is read-only."
constexpr int kBadPath = 7032;   // "Error writing %s. Make sure the path and filename are correct."
constexpr int kDiskFull = 6172;  // "Error writing %s. The file may be in use or the disk may be full."
constexpr int kInUse = 6208;     // "Error writing %s. The file may be in use by another application."

} // namespace

bool IsReadOnlyError(int error) { return error == EROFS || error == EACCES || error == EPERM; }

int WriteErrorStringId(int error, const std::wstring& full)
{
    if (IsReadOnlyError(error))
        return kReadOnly;
    switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case EISDIR:
    case ELOOP: return kBadPath;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return kDiskFull;
    case EBUSY:
    case ETXTBSY: return kInUse;
    default: break;
    }
    SuperFileMgr& files = SuperFileMgr::Get();
    return files.IsReadOnly(full) ? kReadOnly : files.CanWrite(full) ? kBadPath : kInUse;
}
