/*
 * Serves bytes and text lines from one memory block through a single shared position. Create and
 * Attach close the stream first, then set block, size and position afresh. Later moves keep the
 * position at or below the size, which the subtractions here rely on.
 */
#include "document/MemStream.h"

#include "document/LineReader.h"

#include <cstring>
#include <new>

namespace {
struct BlockUnits
{
    const uint8_t* block;
    // Refers to the stream's own position, so taking units moves the stream.
    uint64_t& position;
    uint64_t size;
    bool wide;
    int32_t Next()
    {
        const uint64_t unit = wide ? 2 : 1;
        // With wide text, size 5 and position 4, one byte is left: Next gives -1 and the position
        // stays 4.
        if (size - position < unit)
            return -1;
        const uint8_t* p = block + position;
        position += unit;
        return wide ? (p[0] | p[1] << 8) : p[0];
    }
    // Valid only after a Next that returned a unit, since -1 moves nothing.
    void Back() { position -= wide ? 2 : 1; }
};
} // namespace

MemStream::~MemStream() { Close(); }

uint8_t* MemStream::Create(uint64_t size, TextEncoding encoding)
{
    Close();
    // Zero-sized blocks still need a pointer so that the stream counts as open.
    m_block = new (std::nothrow) uint8_t[size ? size : 1];
    if (!m_block)
        return nullptr;
    m_owned = true;
    m_size = size;
    m_position = 0;
    m_encoding = encoding;
    return m_block;
}

void MemStream::Attach(const void* block, uint64_t size, TextEncoding encoding)
{
    Close();
    m_block = static_cast<uint8_t*>(const_cast<void*>(block));
    m_owned = false;
    m_size = block ? size : 0;
    m_position = 0;
    m_encoding = encoding;
    if (encoding == TextEncoding::Utf16)
        DetectUnicode();
}

void MemStream::Close()
{
    if (m_owned)
        delete[] m_block;
    m_block = nullptr;
    // Harmless with a null block, as delete[] on null does nothing.
    m_owned = true;
    m_size = 0;
    m_position = 0;
}

uint64_t MemStream::Read(void* buffer, uint64_t count)
{
    if (!m_block)
        return 0;
    const uint64_t n = std::min(count, m_size - m_position);
    if (n)
        std::memcpy(buffer, m_block + m_position, n);
    m_position += n;
    return n;
}

uint64_t MemStream::Write(const void* buffer, uint64_t count)
{
    if (!m_block)
        return 0;
    // With size 10 and position 8, a count of 4 copies 2 bytes and sets the failure flag.
    const uint64_t n = std::min(count, m_size - m_position);
    if (n)
        std::memcpy(m_block + m_position, buffer, n);
    m_position += n;
    if (n < count)
        m_writeFailed = true;
    return n;
}

uint32_t MemStream::ReadLine(wchar_t* buffer, uint32_t capacity)
{
    if (capacity)
        buffer[0] = 0;
    if (!m_block)
        return 0;
    // Raw is read as two-byte units too; only Ansi goes byte by byte.
    BlockUnits units{m_block, m_position, m_size, m_encoding != TextEncoding::Ansi};
    uint32_t length = 0;
    do {
        length = ReadTextLine(units, units.wide, buffer, capacity);
    } while (length > 0 && buffer[0] == 0);
    return length;
}

uint32_t MemStream::WriteLine(std::wstring_view text) { return WriteLineAs(text, m_encoding); }

void MemStream::Seek(uint64_t position)
{
    if (m_block)
        m_position = std::min(position, m_size);
}

bool MemStream::DetectUnicode() { return DetectUnicodeFor(m_encoding); }

void MemStream::Truncate(uint64_t size)
{
    m_size = std::min(size, m_size);
    // Without this, m_size - m_position could wrap to a huge unsigned count.
    m_position = std::min(m_position, m_size);
}
