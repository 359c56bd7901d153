#pragma once

#include <cstddef>

namespace modelbridge {

// Where the converter writes a file: each call writes some of the bytes and says how many (0
// on failure). The model file on disk is a StagedFile; tests put failures where they want them.
class OutFile
{
public:
    virtual ~OutFile() = default;
    virtual size_t Write(const void* data, size_t size) = 0;
};

// Writes the block in pieces of at most 4096 bytes until all of it went out or a piece wrote
// nothing; true when every byte was written.
bool WriteInPieces(OutFile& file, const void* data, size_t size);

} // namespace modelbridge
