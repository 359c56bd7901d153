#pragma once

// Whole-file writes that never leave a half-written file: the bytes go to a temporary file
// beside the target, which replaces the target only when every write, the flush and the close
// succeeded; on failure the temporary file is removed, the target stays as it was and errno
// holds the reason of the first step that failed.
#include <cstddef>
#include <filesystem>

bool WriteFileAtomically(const std::filesystem::path& path, const void* data, size_t size);
