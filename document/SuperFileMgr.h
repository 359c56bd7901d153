#pragma once

// The one virtual file system: asks its chain of sources in order (loose files, priority
// packages "_*.dat", the other packages, registered names, then the packages of the open
// design) and answers for all of them.
#include "document/FileMgr.h"

#include <map>

class DynFileMgr;

class SuperFileMgr : public FileMgr
{
public:
    // Builds the chain from the program folder's "data\*.dat".
    SuperFileMgr();
    ~SuperFileMgr() override;

    // The global file system; made on first use when start-up has not made it yet.
    static SuperFileMgr& Get();
    // (Re)builds the global one: start-up, and tests with a program folder of their own.
    static void Create();
    static void Destroy();

    std::unique_ptr<MemStream> OpenRead(const std::wstring& path, TextEncoding encoding,
                                        uint64_t maxBytes = kWholeFile) override;
    bool ExtractTo(const std::wstring& destination, const std::wstring& source, bool plain) override;
    bool CopyData(DataStream& destination, const std::wstring& path, bool& scrambled) override;
    bool Exists(const std::wstring& path) override;
    bool InPackage(const std::wstring& path) override;
    bool IsScrambled(const std::wstring& path) override;
    void ListFiles(const std::wstring& fragment, const std::wstring& folder, PathList& list) override;
    void ListFilesOfKind(int kind, const std::wstring& folder, PathList& list) override;
    void ListFolders(const std::wstring& folder, PathList& list) override;
    std::wstring ResolveTexReference(const std::wstring& path) override;
    bool FindPreviewPath(const std::wstring& path, std::wstring& previewPath) override;
    bool IsReadOnly(const std::wstring& path) override;
    bool CanWrite(const std::wstring& path) override;
    uint64_t GetFileTime(const std::wstring& path) override;

    // True when a file made from source (a preview, a cache) must be made again.
    bool IsFileOutdated(const std::wstring& sourcePath, const std::wstring& derivedPath);
    void RemoveDisposable();
    // Design reset: empties the alias table and drops the design packages and disposable sources.
    void ResetDesignSources();
    // The replacement recorded for a path; empty when none.
    std::wstring FindAlias(const std::wstring& path) const;
    // Mounts a design's custom-data package once; false when it does not open.
    bool AddScenePackage(const std::wstring& packagePath);

    DynFileMgr& Registered() { return *m_dyn; }
    const std::vector<std::unique_ptr<FileMgr>>& Chain() const { return m_chain; }

private:
    struct NoCaseLess
    {
        bool operator()(const std::wstring& a, const std::wstring& b) const;
    };
    // The first source whose answer is true.
    template <class Ask>
    bool Any(Ask ask);

    std::vector<std::unique_ptr<FileMgr>> m_chain;
    std::map<std::wstring, std::wstring, NoCaseLess> m_aliases;
    DynFileMgr* m_dyn = nullptr;
};
