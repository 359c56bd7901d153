#pragma once

// One block of bytes kept in memory compressed when that saves space (undo states of large
// raw arrays).
#include <cstdint>
#include <memory>
#include <vector>

class CompressedData
{
public:
    virtual ~CompressedData() = default;

    // Replaces the content with a compressed or plain copy of the block.
    void Set(const uint8_t* block, uint32_t size);
    // The bytes given to Set; empty when nothing is held or expansion fails.
    std::vector<uint8_t> Get() const;

    // Compressed size when the bytes are kept compressed, else 0.
    uint32_t CompressedSize() const { return m_compressedSize; }
    uint32_t UncompressedSize() const { return m_uncompressedSize; }
    uint32_t StoredSize() const { return m_compressedSize ? m_compressedSize : (m_bytes ? m_uncompressedSize : 0); }

private:
    std::unique_ptr<uint8_t[]> m_bytes;
    uint32_t m_compressedSize = 0;
    uint32_t m_uncompressedSize = 0;
};
