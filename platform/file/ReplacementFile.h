#pragma once

// The file a writer fills before it replaces its target: a save, a print to a file, an export, a
// sheet, a movie. It lies beside the target (the final rename never crosses file systems), is
// created new (never through a link planted at its name) and named "<target>.save-XXXXXX.tmp", a
// name known again: a writer killed mid-write leaves one behind, which RemoveStale takes away.
// While it is written the file is locked, so that no cleanup takes a file still being written.
// Until Commit the target stays as it was; a file never committed is removed.
#include <cstddef>
#include <filesystem>

namespace file {

class ReplacementFile
{
public:
    // Creates and locks the file beside target; Path() is empty when that fails. The file gets
    // the permissions of an existing target, else the usual ones of a new file.
    explicit ReplacementFile(const std::filesystem::path& target);
    // Removes the file unless it was committed.
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    const std::filesystem::path& Target() const { return m_target; }
    // The file, open for reading and writing; -1 when it could not be made.
    int Descriptor() const { return m_fd; }
    // A name that opens this very file, whatever happens at Path() meanwhile: for libraries that
    // open their output by name themselves.
    std::filesystem::path OpenedName() const;

    // Writes all of the bytes at the file's position; false (and Error() set) when any failed.
    bool Write(const void* data, size_t size);
    // Syncs the file, renames it over the target and makes the rename durable; false (the file
    // stays, to be removed by the destructor) when a step failed. A file that already failed a
    // write is never committed.
    bool Commit();
    // Commit, the target named again (the same one the file was made beside, however spelled).
    bool Commit(const std::filesystem::path& target);
    // Marks the file as failed: it will not be committed.
    void Fail(int error);
    // The system's error number of the first step that failed, 0 while none did.
    int Error() const { return m_error; }

    // The whole file of these bytes at target; 0, or the system's error number.
    static int WriteWhole(const std::filesystem::path& target, const void* data, size_t size);
    // Copies source over target through a file beside the target. 0, or the system's error number.
    static int CopyReplacing(const std::filesystem::path& source, const std::filesystem::path& target);
    // Removes the files of target that no running writer holds: the leftovers of writers that
    // were killed. Returns how many were removed.
    static int RemoveStale(const std::filesystem::path& target);

private:
    std::filesystem::path m_target;
    std::filesystem::path m_path;
    int m_fd = -1;
    int m_error = 0;
};

} // namespace file
