/*
 * Resolves a path and puts the question to an ordered chain of sources. Opens, times and tex names
 * take the first usable answer, most yes-or-no questions stop at the first true, and listings
 * collect from the whole chain. The constructor lays the chain out; later AddScenePackage appends
 * design packages and the reset methods remove sources. Order is therefore precedence: a source
 * placed earlier hides the same path in later ones.
 */
#include "document/SuperFileMgr.h"

#include "core/Log.h"
#include "core/TextConv.h"
#include "document/DataFileMgr.h"
#include "document/DynFileMgr.h"
#include "document/MemStream.h"
#include "document/PathUtils.h"
#include "document/SceneFileMgr.h"
#include "document/StdFileMgr.h"

#include <algorithm>

namespace {
std::unique_ptr<SuperFileMgr> g_fileSystem;

std::string Utf8(const std::wstring& text) { return WideToUtf8(text); }

// An empty folder must stay empty, because sources such as StdFileMgr take it as a request for the
// data tree. Other folders get a trailing backslash, which StdFileMgr needs when it appends names
// directly.
std::wstring PreparedFolder(const std::wstring& folder)
{
    if (folder.empty())
        return folder;
    std::wstring withSlash = folder;
    AddTrailingBackslash(withSlash);
    return GetFolderOfPath(withSlash);
}
} // namespace

bool SuperFileMgr::NoCaseLess::operator()(const std::wstring& a, const std::wstring& b) const
{
    // Keys that differ only in case count as the same alias.
    return CompareNoCase(a, b) < 0;
}

SuperFileMgr::SuperFileMgr()
{
    m_chain.push_back(std::make_unique<StdFileMgr>());
    // Packages in name order, so that the winner among packages of one priority is stable.
    std::vector<std::wstring> names;
    // With an error code the iterator of a missing data folder is simply at its end instead of
    // throwing.
    std::error_code ec;
    const std::filesystem::path dataFolder = NativePath(ProgramFolder() + L"data\\");
    if (!dataFolder.empty()) {
        for (const auto& entry : std::filesystem::directory_iterator(dataFolder, ec)) {
            const std::wstring name = FromNativePath(entry.path().filename().string());
            if (entry.is_regular_file(ec) && EqualNoCase(SplitPath(name).ext, L".dat"))
                names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end(),
              [](const std::wstring& a, const std::wstring& b) { return CompareNoCase(a, b) < 0; });
    // Counts the loose-file source at index 0, so priority packages go in from index 1, each
    // behind the previous one. The names "_a.dat", "_b.dat" and "c.dat" give the chain loose
    // files, _a, _b, c, then the registered names.
    size_t priorityEnd = 1;
    for (const std::wstring& name : names) {
        auto package = std::make_unique<DataFileMgr>();
        const bool priority = name[0] == L'_';
        package->Open(ProgramFolder() + L"data\\" + name, !priority);
        if (priority)
            m_chain.insert(m_chain.begin() + priorityEnd++, std::move(package));
        else
            m_chain.push_back(std::move(package));
    }
    auto dyn = std::make_unique<DynFileMgr>();
    // The chain owns this source; m_dyn is a plain pointer for Registered, taken before the move
    // empties dyn.
    m_dyn = dyn.get();
    m_chain.push_back(std::move(dyn));
}

SuperFileMgr::~SuperFileMgr() = default;

SuperFileMgr& SuperFileMgr::Get()
{
    // The reference returned is valid until the next Create or Destroy.
    if (!g_fileSystem)
        Create();
    return *g_fileSystem;
}

void SuperFileMgr::Create()
{
    // Destroys the old file system before the new one is built, so the two do not hold their
    // sources at the same time.
    g_fileSystem.reset();
    g_fileSystem = std::make_unique<SuperFileMgr>();
}

void SuperFileMgr::Destroy() { g_fileSystem.reset(); }

template <class Ask>
bool SuperFileMgr::Any(Ask ask)
{
    // Later sources are not asked once one says true, so an output argument captured by ask keeps
    // what that source wrote.
    return std::any_of(m_chain.begin(), m_chain.end(), [&](const auto& source) { return ask(*source); });
}

std::unique_ptr<MemStream> SuperFileMgr::OpenRead(const std::wstring& path, TextEncoding encoding,
                                                  uint64_t maxBytes)
{
    if (path.empty())
        return nullptr;
    const std::wstring full = ResolvePath(path);
    for (const auto& source : m_chain)
        if (auto stream = source->OpenRead(full, encoding, maxBytes))
            return stream;
    return nullptr;
}

bool SuperFileMgr::ExtractTo(const std::wstring& destination, const std::wstring& source, bool plain)
{
    if (destination.empty() || source.empty())
        return false;
    const std::wstring to = ResolvePath(destination), from = ResolvePath(source);
    // Copying a file onto itself succeeds without touching it. Otherwise a source could open the
    // destination for writing over its own input.
    if (EqualNoCase(to, from))
        return true;
    if (Any([&](FileMgr& s) { return s.ExtractTo(to, from, plain); })) {
        Log("Copy successful: '%s' to '%s'", Utf8(from).c_str(), Utf8(to).c_str());
        return true;
    }
    Log("Copy failed: '%s' to '%s'", Utf8(from).c_str(), Utf8(to).c_str());
    return false;
}

bool SuperFileMgr::CopyData(DataStream& destination, const std::wstring& path, bool& scrambled)
{
    scrambled = false;
    if (path.empty())
        return false;
    const std::wstring full = ResolvePath(path);
    if (Any([&](FileMgr& s) { return s.CopyData(destination, full, scrambled); }))
        return true;
    // Previews and ".inf" files may be absent without a log line; the result is still false.
    const std::wstring name = GetFileName(full);
    if (!StartsWithNoCase(name, L"preview_") && !EqualNoCase(SplitPath(name).ext, L".inf"))
        Log("CopyData failed: '%s'", Utf8(full).c_str());
    return false;
}

bool SuperFileMgr::Exists(const std::wstring& path)
{
    if (path.empty())
        return false;
    // Options such as "*2" are not part of a stored name, so they are removed before the sources
    // are asked.
    const std::wstring full = ResolvePath(StripPathOptions(path));
    return !full.empty() && Any([&](FileMgr& s) { return s.Exists(full); });
}

bool SuperFileMgr::InPackage(const std::wstring& path)
{
    if (path.empty())
        return false;
    const std::wstring full = ResolvePath(StripPathOptions(path));
    return !full.empty() && Any([&](FileMgr& s) { return s.InPackage(full); });
}

bool SuperFileMgr::IsScrambled(const std::wstring& path)
{
    if (path.empty())
        return false;
    const std::wstring full = ResolvePath(StripPathOptions(path));
    return !full.empty() && Any([&](FileMgr& s) { return s.IsScrambled(full); });
}

void SuperFileMgr::ListFiles(const std::wstring& fragment, const std::wstring& folder, PathList& list)
{
    // Sources append to the same list and nothing here removes duplicates, so a file present in
    // two of them can appear twice.
    const std::wstring where = PreparedFolder(folder);
    for (const auto& source : m_chain)
        source->ListFiles(fragment, where, list);
}

void SuperFileMgr::ListFilesOfKind(int kind, const std::wstring& folder, PathList& list)
{
    const std::wstring where = PreparedFolder(folder);
    for (const auto& source : m_chain)
        source->ListFilesOfKind(kind, where, list);
}

void SuperFileMgr::ListFolders(const std::wstring& folder, PathList& list)
{
    const std::wstring where = PreparedFolder(folder);
    for (const auto& source : m_chain)
        source->ListFolders(where, list);
}

std::wstring SuperFileMgr::ResolveTexReference(const std::wstring& path)
{
    const std::wstring full = ResolvePath(path);
    if (IsTexReference(full))
        for (const auto& source : m_chain)
            if (std::wstring name = source->ResolveTexReference(full); !name.empty())
                return name;
    // Without an answer the caller gets its own argument back, not the resolved path.
    return path;
}

bool SuperFileMgr::FindPreviewPath(const std::wstring& path, std::wstring& previewPath)
{
    if (path.empty())
        return false;
    const std::wstring full = ResolvePath(path);
    return Any([&](FileMgr& s) { return s.FindPreviewPath(full, previewPath); });
}

bool SuperFileMgr::IsReadOnly(const std::wstring& path)
{
    // A path found in a package is read-only without asking the sources about permissions.
    if (InPackage(path))
        return true;
    const std::wstring full = ResolvePath(StripPathOptions(path));
    return Any([&](FileMgr& s) { return s.IsReadOnly(full); });
}

bool SuperFileMgr::CanWrite(const std::wstring& path)
{
    if (InPackage(path))
        return false;
    const std::wstring full = ResolvePath(StripPathOptions(path));
    // Unlike the other yes-or-no questions this needs agreement: one source that refuses makes the
    // answer false.
    return std::all_of(m_chain.begin(), m_chain.end(), [&](const auto& s) { return s->CanWrite(full); });
}

uint64_t SuperFileMgr::GetFileTime(const std::wstring& path)
{
    const std::wstring full = ResolvePath(path);
    for (const auto& source : m_chain)
        if (const uint64_t time = source->GetFileTime(full))
            return time;
    return 0;
}

// Compares file times, with equal times counting as up to date: source 200 and derived 150 is
// outdated, 200 and 200 is not. A missing derived file has time 0 and is outdated.
bool SuperFileMgr::IsFileOutdated(const std::wstring& sourcePath, const std::wstring& derivedPath)
{
    const std::wstring source = ResolvePath(StripPathOptions(sourcePath));
    const std::wstring derived = ResolvePath(StripPathOptions(derivedPath));
    uint64_t sourceTime = GetFileTime(source);
    if (sourceTime == 0) {
        // A source with no time that is in no package gives nothing to remake from, so the derived
        // file is kept. A packaged one gets time 1, the smallest that still differs from "none",
        // so an existing derived file counts as current.
        if (!InPackage(source))
            return false;
        sourceTime = 1;
    }
    const uint64_t derivedTime = GetFileTime(derived);
    return derivedTime == 0 || derivedTime < sourceTime;
}

void SuperFileMgr::RemoveDisposable()
{
    // The chain owns its sources, so erasing destroys them; pointers taken from Chain() must not
    // be kept across this call.
    std::erase_if(m_chain, [](const auto& source) { return source->IsDisposable(); });
}

void SuperFileMgr::ResetDesignSources()
{
    m_aliases.clear();
    std::erase_if(m_chain, [](const auto& source) { return source->IsSceneData(); });
    RemoveDisposable();
}

std::wstring SuperFileMgr::FindAlias(const std::wstring& path) const
{
    if (path.empty())
        return {};
    // Aliases are looked up by relative path, so entries must be keyed in that form.
    const auto it = m_aliases.find(MakeRelativePath(path));
    return it == m_aliases.end() ? std::wstring() : it->second;
}

bool SuperFileMgr::AddScenePackage(const std::wstring& packagePath)
{
    const std::wstring full = ResolvePath(packagePath);
    for (const auto& source : m_chain) {
        if (!source->IsSceneData())
            continue;
        // The cast is unchecked: a source that answers true to IsSceneData must derive from
        // DataFileMgr. Comparing full paths without case makes a second mount of the same package
        // a successful no-op.
        if (EqualNoCase(static_cast<DataFileMgr&>(*source).PackagePath(), full))
            return true;
    }
    auto package = std::make_unique<SceneFileMgr>();
    // Opened before it joins the chain, so a failure leaves the chain unchanged. Being appended
    // last, it yields to the sources already there.
    if (!package->Open(full, true))
        return false;
    m_chain.push_back(std::move(package));
    return true;
}
