/*
 * Stores a block packed only when that makes it smaller; a compressed size of 0 is the flag that
 * makes Get copy the bytes instead of inflating them.
 */
#include "document/CompressedData.h"

#include "document/BlockCompression.h"

#include <algorithm>

void CompressedData::Set(const uint8_t* block, uint32_t size)
{
    m_bytes.reset();
    m_compressedSize = 0;
    // The size is recorded even for a null block, so UncompressedSize can be nonzero while Get
    // returns nothing.
    m_uncompressedSize = size;
    if (!block || size == 0)
        return;
    const std::vector<uint8_t> packed = CompressIfSmaller(block, size);
    const uint8_t* source = packed.empty() ? block : packed.data();
    const size_t stored = packed.empty() ? size : packed.size();
    m_bytes = std::make_unique<uint8_t[]>(stored);
    std::copy_n(source, stored, m_bytes.get());
    m_compressedSize = static_cast<uint32_t>(packed.size());
}

std::vector<uint8_t> CompressedData::Get() const
{
    if (!m_bytes || m_uncompressedSize == 0)
        return {};
    if (m_compressedSize == 0)
        return std::vector<uint8_t>(m_bytes.get(), m_bytes.get() + m_uncompressedSize);
    std::vector<uint8_t> block;
    InflateExact(m_bytes.get(), m_compressedSize, m_uncompressedSize, block);
    return block;
}
