/*
 * Passes the work to file::ReplacementFile and converts paths between the program's form and the
 * native one.
 */
#include "document/SaveTempFile.h"

#include "document/PathUtils.h"
#include "platform/file/ReplacementFile.h"

#include <cerrno>

SaveTempFile::SaveTempFile(const std::wstring& full)
    : m_file(std::make_unique<file::ReplacementFile>(NativePath(full)))
{
    if (!m_file->Path().empty())
        m_path = FromNativePath(m_file->Path().string());
}

// Defined here because the unique_ptr needs the complete ReplacementFile, which the header merely
// declares.
SaveTempFile::~SaveTempFile() = default;

bool SaveTempFile::Commit(const std::wstring& full)
{
    // An empty m_path means creation failed or the file was already committed, so a second Commit
    // returns false.
    if (m_path.empty() || !m_file->Commit(NativePath(full)))
        return false;
    m_path.clear();
    return true;
}

int SaveTempFile::Error() const { return m_file->Error(); }

int SaveTempFile::RemoveStale(const std::wstring& full)
{
    const std::filesystem::path target = NativePath(full);
    return target.empty() ? 0 : file::ReplacementFile::RemoveStale(target);
}

int SaveTempFile::CopyReplacing(const std::wstring& source, const std::wstring& target)
{
    const std::filesystem::path from = NativePath(source), to = NativePath(target);
    // An empty source path is reported as a missing file.
    if (from.empty())
        return ENOENT;
    return file::ReplacementFile::CopyReplacing(from, to);
}
