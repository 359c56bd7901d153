#pragma once

// The temporary file a save writes before it replaces the target: the programs' one replacement
// file (platform/file) under the design's own form of its path. It lies beside the target, is
// named "<target>.save-XXXXXX.tmp" and is locked while its save runs; a save killed mid-write
// leaves one behind, and the next successful save or open of that design removes it.
#include <memory>
#include <string>

namespace file {
class ReplacementFile;
}

class SaveTempFile
{
public:
    // Creates and locks the file beside full; Path() is empty when that fails. The file gets the
    // permissions of an existing target, else the usual ones of a new file.
    explicit SaveTempFile(const std::wstring& full);
    // Removes the file unless it was committed.
    ~SaveTempFile();
    SaveTempFile(const SaveTempFile&) = delete;
    SaveTempFile& operator=(const SaveTempFile&) = delete;

    const std::wstring& Path() const { return m_path; }
    // Renames the file over full and makes the rename durable; false (the file stays, to be
    // removed by the destructor) when the rename fails.
    bool Commit(const std::wstring& full);
    // The system's error number of the step that failed (creating, syncing or renaming the
    // file), 0 while none did: what a failed save tells the user.
    int Error() const;

    // Copies source over target through a save file beside the target, so that a failed copy
    // leaves an existing target as it was. 0, or the system's error number.
    static int CopyReplacing(const std::wstring& source, const std::wstring& target);

    // Removes the save files of full that no running save holds: the leftovers of saves that
    // were killed. Returns how many were removed.
    static int RemoveStale(const std::wstring& full);

private:
    std::unique_ptr<file::ReplacementFile> m_file;
    std::wstring m_path;
};
