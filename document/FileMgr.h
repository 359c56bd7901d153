#pragma once

// A source of data files for the virtual file system: plain folders, data packages, names
// registered at run time. Paths given to a source are full paths; folders end with a
// backslash or are empty, an empty folder standing for the program's whole data.
#include "document/DataStream.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class MemStream;

using PathList = std::vector<std::wstring>;

class FileMgr
{
public:
    static constexpr uint64_t kWholeFile = ~uint64_t(0);

    virtual ~FileMgr() = default;
    // The file (or its first maxBytes bytes) in memory; Utf16 detects a byte-order mark and
    // reads other text as 8-bit text, Raw leaves the bytes as they are.
    virtual std::unique_ptr<MemStream> OpenRead(const std::wstring& path, TextEncoding encoding,
                                                uint64_t maxBytes = kWholeFile) = 0;
    // Writes the file to destination on disk; plain unscrambles packaged data, otherwise a
    // scrambled entry becomes a single-entry ".tex" file.
    virtual bool ExtractTo(const std::wstring& destination, const std::wstring& source, bool plain) = 0;
    // Appends the file's bytes as stored to the stream; scrambled tells whether they are.
    virtual bool CopyData(DataStream& destination, const std::wstring& path, bool& scrambled) = 0;
    virtual bool Exists(const std::wstring& path) = 0;
    virtual bool InPackage(const std::wstring& path) = 0;
    virtual bool IsScrambled(const std::wstring& path) = 0;
    // Append the paths of files whose name contains the fragment / of one file kind.
    virtual void ListFiles(const std::wstring& fragment, const std::wstring& folder, PathList& list) = 0;
    virtual void ListFilesOfKind(int kind, const std::wstring& folder, PathList& list) = 0;
    virtual void ListFolders(const std::wstring& folder, PathList& list) = 0;
    // The custom-data package of the open design.
    virtual bool IsSceneData() { return false; }
    // Dropped when a design is reset.
    virtual bool IsDisposable() { return false; }
    // The name under which a ".tex" file's contents are used; empty when unknown.
    virtual std::wstring ResolveTexReference(const std::wstring& /*path*/) { return {}; }
    virtual bool FindPreviewPath(const std::wstring& /*path*/, std::wstring& /*previewPath*/) { return false; }
    virtual bool IsReadOnly(const std::wstring& path) = 0;
    virtual bool CanWrite(const std::wstring& path) = 0;
    // Last-write time in 100-nanosecond steps since 1 January 1601 UTC; 0 when unknown.
    virtual uint64_t GetFileTime(const std::wstring& path) = 0;
};
