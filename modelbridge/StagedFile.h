#pragma once

#include "modelbridge/OutFile.h"

#include <string>

namespace modelbridge {

// A file written beside its final name and renamed over it only when complete, so a failed
// conversion leaves the model file of an earlier import as it was. The temporary file is
// created new (never through a link at its name) and removed unless committed.
class StagedFile final : public OutFile
{
public:
    StagedFile() = default;
    ~StagedFile() override;
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // False for a destination that is a folder or a file without write permission.
    bool Create(const std::string& path);
    size_t Write(const void* data, size_t size) override;
    // Flushes, closes and renames into place; false (and nothing replaced) on any failure.
    bool Commit();

private:
    void Discard();
    int m_fd = -1;
    std::string m_path;
    std::string m_temporary;
};

} // namespace modelbridge
