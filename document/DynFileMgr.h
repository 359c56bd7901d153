#pragma once

// Files that exist for the program without lying anywhere (tinted variants of pictures that
// the texture loader makes on demand): registered names are listed, exist and have a time,
// but are never opened here.
#include "document/FileMgr.h"

class DynFileMgr : public FileMgr
{
public:
    void AddFile(const std::wstring& path);

    std::unique_ptr<MemStream> OpenRead(const std::wstring&, TextEncoding, uint64_t = kWholeFile) override;
    bool ExtractTo(const std::wstring&, const std::wstring&, bool) override { return false; }
    bool CopyData(DataStream&, const std::wstring&, bool&) override { return false; }
    bool Exists(const std::wstring& path) override;
    bool InPackage(const std::wstring&) override { return false; }
    bool IsScrambled(const std::wstring&) override { return false; }
    void ListFiles(const std::wstring& fragment, const std::wstring& folder, PathList& list) override;
    void ListFilesOfKind(int kind, const std::wstring& folder, PathList& list) override;
    void ListFolders(const std::wstring& folder, PathList& list) override;
    bool IsReadOnly(const std::wstring&) override { return false; }
    bool CanWrite(const std::wstring&) override { return true; }
    // 1 for a registered path: older than anything made from it.
    uint64_t GetFileTime(const std::wstring& path) override { return Exists(path) ? 1 : 0; }

private:
    template <class Match>
    void ListMatching(const std::wstring& folder, PathList& list, Match match);
    bool IsRegisteredFolder(const std::wstring& folder) const;

    std::vector<std::wstring> m_folders;
    std::vector<std::wstring> m_names;
    std::vector<std::wstring> m_paths;
};
