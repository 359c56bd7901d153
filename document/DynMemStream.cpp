/*
 * Keeps a stream in a byte vector with one position shared by reading, writing and seeking. The
 * position never passes the end: Seek clamps it or grows the vector, and Close resets both. Read
 * depends on this, since its unsigned subtraction would otherwise wrap.
 */
#include "document/DynMemStream.h"

#include "core/TextConv.h"

#include <algorithm>
#include <cstring>

void DynMemStream::Close()
{
    m_bytes.clear();
    m_position = 0;
    growOnSeek = false;
}

uint64_t DynMemStream::Read(void* buffer, uint64_t count)
{
    const uint64_t n = std::min<uint64_t>(count, m_bytes.size() - m_position);
    if (n)
        std::memcpy(buffer, m_bytes.data() + m_position, n);
    m_position += n;
    return n;
}

uint64_t DynMemStream::Write(const void* buffer, uint64_t count)
{
    if (count == 0)
        return 0;
    // Writing inside the data overwrites it and grows only the excess: 10 bytes, position 8 and
    // count 5 give 13.
    if (m_bytes.size() < m_position + count)
        m_bytes.resize(m_position + count);
    std::memcpy(m_bytes.data() + m_position, buffer, count);
    m_position += count;
    return count;
}

uint32_t DynMemStream::ReadLine(wchar_t* buffer, uint32_t capacity)
{
    if (capacity == 0)
        return 0;
    buffer[0] = 0;
    std::u16string units;
    uint64_t pos = m_position;
    bool endedByLf = false;
    // One place stays free for the terminator. A line cut off by the capacity continues with the
    // next call.
    while (units.size() + 1 < capacity && m_bytes.size() - pos >= 2) {
        // The low byte comes first: 41 00 is the letter A.
        const char16_t c = static_cast<char16_t>(m_bytes[pos] | m_bytes[pos + 1] << 8);
        if (c == u'\n') {
            endedByLf = true;
            break;
        }
        units += c;
        pos += 2;
    }
    // Counted before the CR is dropped: "ab", CR, LF returns 3 though the buffer holds two
    // characters.
    const uint32_t count = static_cast<uint32_t>(units.size());
    if (count == 0)
        return 0;
    if (endedByLf) {
        pos += 2;
        if (units.back() == u'\r')
            units.pop_back();
    }
    m_position = pos;
    const std::wstring text = Utf16ToWide(units);
    const size_t n = std::min<size_t>(text.size(), capacity - 1);
    std::copy_n(text.data(), n, buffer);
    buffer[n] = 0;
    return count;
}

uint32_t DynMemStream::WriteLine(std::wstring_view text) { return WriteLineAs(text, TextEncoding::Utf16); }

void DynMemStream::Seek(uint64_t position)
{
    if (position > m_bytes.size()) {
        if (growOnSeek)
            m_bytes.resize(position);
        else
            position = m_bytes.size();
    }
    m_position = position;
}
