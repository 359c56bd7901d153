/*
 * Forwards the editor's file requests to the global manager of the same name and keeps no state of
 * its own. Opening, lookup and folder listing resolve the path first, while the read-only,
 * writable and time queries pass it on as given. OpenScrambled reads through a local StdFileMgr
 * instead of the shared manager.
 */
#include "retoucher/SuperFileMgr.h"

#include "document/MemStream.h"
#include "document/PathUtils.h"
#include "document/StdFileMgr.h"
#include "document/SuperFileMgr.h"

namespace retoucher {

namespace {

::SuperFileMgr& Files()
{
    // The leading :: matters: inside this namespace the bare name means the wrapper class.
    return ::SuperFileMgr::Get();
}

} // namespace

SuperFileMgr& SuperFileMgr::Get()
{
    static SuperFileMgr files;
    return files;
}

void SuperFileMgr::Create()
{
    ::SuperFileMgr::Create();
}

std::unique_ptr<MemStream> SuperFileMgr::Open(const std::wstring& path, TextEncoding encoding, uint64_t maxBytes)
{
    if (path.empty())
        return nullptr;
    return Files().OpenRead(ResolvePath(path), encoding, maxBytes);
}

bool SuperFileMgr::Exists(const std::wstring& path)
{
    return !path.empty() && Files().Exists(ResolvePath(path));
}

bool SuperFileMgr::IsPacked(const std::wstring& path)
{
    return !path.empty() && Files().InPackage(ResolvePath(path));
}

bool SuperFileMgr::IsScrambled(const std::wstring& path)
{
    return !path.empty() && Files().IsScrambled(ResolvePath(path));
}

void SuperFileMgr::ListFolders(const std::wstring& folder, std::vector<std::wstring>& list)
{
    std::wstring full = folder;
    // The backslash is added in place, hence the copy of the caller's string.
    AddTrailingBackslash(full);
    Files().ListFolders(ResolvePath(full), list);
}

bool SuperFileMgr::IsReadOnly(const std::wstring& path)
{
    return Files().IsReadOnly(path);
}

bool SuperFileMgr::IsWritable(const std::wstring& path)
{
    return Files().CanWrite(path);
}

uint64_t SuperFileMgr::GetFileTime(const std::wstring& path)
{
    return Files().GetFileTime(path);
}

std::unique_ptr<MemStream> SuperFileMgr::OpenScrambled(const std::wstring& path, uint64_t maxBytes)
{
    StdFileMgr disk;
    return disk.OpenTexFile(ResolvePath(path), TextEncoding::Raw, maxBytes);
}

} // namespace retoucher
