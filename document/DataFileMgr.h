#pragma once

// The file source over one data package: its directory is read once and searched by name.
#include "document/FileMgr.h"
#include "document/FileStream.h"
#include "document/PackageFormat.h"

class DataFileMgr : public FileMgr
{
public:
    struct Entry
    {
        std::wstring name;
        uint64_t offset = 0;
        uint32_t size = 0;
        uint32_t kind = 0;
        bool scrambled = false;
    };

    // Reads the header and the directory. recordTopFolder limits listings to the folder of the
    // package's first entry (below "data\" one level deep). On failure the source stays empty.
    bool Open(const std::wstring& packagePath, bool recordTopFolder);
    // The entry of a path in any letter case, relative or full.
    const Entry* FindEntry(const std::wstring& path) const;

    std::unique_ptr<MemStream> OpenRead(const std::wstring& path, TextEncoding encoding,
                                        uint64_t maxBytes = kWholeFile) override;
    bool ExtractTo(const std::wstring& destination, const std::wstring& source, bool plain) override;
    bool CopyData(DataStream& destination, const std::wstring& path, bool& scrambled) override;
    bool Exists(const std::wstring& path) override { return FindEntry(path) != nullptr; }
    bool InPackage(const std::wstring& path) override { return Exists(path); }
    bool IsScrambled(const std::wstring& path) override;
    void ListFiles(const std::wstring& fragment, const std::wstring& folder, PathList& list) override;
    void ListFilesOfKind(int kind, const std::wstring& folder, PathList& list) override;
    void ListFolders(const std::wstring&, PathList&) override {}
    bool IsReadOnly(const std::wstring& path) override { return Exists(path); }
    bool CanWrite(const std::wstring&) override { return true; }
    uint64_t GetFileTime(const std::wstring&) override { return 0; }

    const std::wstring& PackagePath() const { return m_path; }
    const std::wstring& TopFolder() const { return m_topFolder; }
    const std::vector<Entry>& Entries() const { return m_entries; }

private:
    // The entry's bytes as stored; false on a short read.
    bool ReadStored(const Entry& entry, uint64_t count, std::vector<uint8_t>& bytes);
    template <class Match>
    void ListMatching(const std::wstring& folder, PathList& list, bool unique, Match match);

    std::wstring m_path;
    std::wstring m_topFolder;
    FileStream m_file;
    uint64_t m_fileSize = 0;
    std::vector<Entry> m_entries;
    ScrambleVariant m_variant = ScrambleVariant::Standard;
};
