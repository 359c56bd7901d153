/*
 * Answers questions about registered paths from three lists. AddFile fills them: m_paths and
 * m_names run parallel by index, while m_folders holds each folder once, ignoring case. Both file
 * listings go through ListMatching, which requires a registered folder before it tests names.
 */
#include "document/DynFileMgr.h"

#include "document/MemStream.h"
#include "document/PathUtils.h"

#include <algorithm>

namespace {
bool HoldsNoCase(const std::vector<std::wstring>& list, const std::wstring& text)
{
    return std::any_of(list.begin(), list.end(), [&](const std::wstring& p) { return EqualNoCase(p, text); });
}
} // namespace

void DynFileMgr::AddFile(const std::wstring& path)
{
    // Stored in resolved form; Exists compares its argument as given, so callers must pass the
    // full path.
    const std::wstring full = ResolvePath(path);
    const PathParts parts = SplitPath(full);
    m_paths.push_back(full);
    m_names.push_back(parts.name + parts.ext);
    const std::wstring folder = parts.drive + parts.folder;
    if (!HoldsNoCase(m_folders, folder))
        m_folders.push_back(folder);
}

std::unique_ptr<MemStream> DynFileMgr::OpenRead(const std::wstring&, TextEncoding, uint64_t)
{
    return nullptr;
}

bool DynFileMgr::Exists(const std::wstring& path) { return HoldsNoCase(m_paths, path); }

bool DynFileMgr::IsRegisteredFolder(const std::wstring& folder) const { return HoldsNoCase(m_folders, folder); }

template <class Match>
void DynFileMgr::ListMatching(const std::wstring& folder, PathList& list, Match match)
{
    const std::wstring where = folder.empty() ? ProgramFolder() + L"data\\" : folder;
    if (!IsRegisteredFolder(where))
        return;
    for (size_t i = 0; i < m_paths.size(); ++i)
        if (StartsWithNoCase(m_paths[i], where) && match(m_names[i]) && !m_paths[i].empty())
            list.push_back(m_paths[i]);
}

void DynFileMgr::ListFiles(const std::wstring& fragment, const std::wstring& folder, PathList& list)
{
    ListMatching(folder, list, [&](const std::wstring& name) { return ContainsNoCase(name, fragment); });
}

void DynFileMgr::ListFilesOfKind(int kind, const std::wstring& folder, PathList& list)
{
    ListMatching(folder, list, [&](const std::wstring& name) { return GetFileKind(name) == kind; });
}

void DynFileMgr::ListFolders(const std::wstring& folder, PathList& list)
{
    // The list may already hold this folder from elsewhere, so it is added only when absent.
    if (IsRegisteredFolder(folder) && !HoldsNoCase(list, folder))
        list.push_back(folder);
}
