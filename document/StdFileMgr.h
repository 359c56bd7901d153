#pragma once

// The file source of files lying loose on disk; first in the chain, so loose files win. It
// also reads the single-entry ".tex" files.
#include "document/FileMgr.h"

class StdFileMgr : public FileMgr
{
public:
    std::unique_ptr<MemStream> OpenRead(const std::wstring& path, TextEncoding encoding,
                                        uint64_t maxBytes = kWholeFile) override;
    bool ExtractTo(const std::wstring& destination, const std::wstring& source, bool plain) override;
    bool CopyData(DataStream& destination, const std::wstring& path, bool& scrambled) override;
    // Files and folders.
    bool Exists(const std::wstring& path) override;
    bool InPackage(const std::wstring&) override { return false; }
    bool IsScrambled(const std::wstring& path) override;
    // An empty folder lists the program's data folder tree.
    void ListFiles(const std::wstring& fragment, const std::wstring& folder, PathList& list) override;
    void ListFilesOfKind(int kind, const std::wstring& folder, PathList& list) override;
    // Every folder below the folder, each before its own subfolders.
    void ListFolders(const std::wstring& folder, PathList& list) override;
    std::wstring ResolveTexReference(const std::wstring& path) override;
    // A file without write permission for its owner counts as read-only.
    bool IsReadOnly(const std::wstring& path) override;
    bool CanWrite(const std::wstring& path) override;
    uint64_t GetFileTime(const std::wstring& path) override;

    virtual void ListFilesIn(const std::wstring& fragment, const std::wstring& folder, PathList& list, bool recurse);
    virtual void ListFilesOfKindIn(int kind, const std::wstring& folder, PathList& list, bool recurse);
    virtual std::unique_ptr<MemStream> OpenTexFile(const std::wstring& path, TextEncoding encoding, uint64_t maxBytes);
};
