#pragma once

// The picture editor's view of the one virtual file system: loose files first, then the
// packages "data\_*.dat", then the other packages of the program folder's data folder.
#include "document/DataStream.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class MemStream;

namespace retoucher {

class SuperFileMgr
{
public:
    static constexpr uint64_t kWholeFile = ~uint64_t(0);

    // The program's file system; (re)built from the program folder by Create.
    static SuperFileMgr& Get();
    static void Create();

    // The file's first maxBytes bytes in memory, positioned at 0 (after the byte-order mark
    // when the encoding is detected); null for an empty path or a file no source holds.
    std::unique_ptr<MemStream> Open(const std::wstring& path, TextEncoding encoding,
                                    uint64_t maxBytes = kWholeFile);
    bool Exists(const std::wstring& path);
    // The file lies in a data package.
    bool IsPacked(const std::wstring& path);
    bool IsScrambled(const std::wstring& path);
    void ListFolders(const std::wstring& folder, std::vector<std::wstring>& list);
    bool IsReadOnly(const std::wstring& path);
    // Never for a packed file, even with a loose copy beside it.
    bool IsWritable(const std::wstring& path);
    uint64_t GetFileTime(const std::wstring& path);
    // A loose scrambled file (one package entry record and its contents), unscrambled.
    std::unique_ptr<MemStream> OpenScrambled(const std::wstring& path, uint64_t maxBytes = kWholeFile);
};

} // namespace retoucher
