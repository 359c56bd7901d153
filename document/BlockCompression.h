#pragma once

// One-call zlib compression of memory blocks, shared by the property stream's blobs and
// CompressedData.
#include <cstddef>
#include <cstdint>
#include <vector>

// The zlib stream of the block when it is smaller than the block; empty otherwise.
std::vector<uint8_t> CompressIfSmaller(const uint8_t* block, size_t size);

// Inflates a zlib stream into out. True only when the stream is whole and gives exactly
// expectedSize bytes; out never grows beyond expectedSize, so a false size cannot make it
// allocate more than the data inflate to.
bool InflateExact(const uint8_t* data, size_t size, size_t expectedSize, std::vector<uint8_t>& out);
