#pragma once

// A growing byte vector as a DataStream; always open, UTF-16 lines only.
#include "document/DataStream.h"

#include <vector>

class DynMemStream : public DataStream
{
public:
    // Empties the vector; writers then set growOnSeek before they start.
    void Close() override;
    uint64_t Read(void* buffer, uint64_t count) override;
    // Grows the vector (zero-filled) to position + count when it is shorter.
    uint64_t Write(const void* buffer, uint64_t count) override;
    // Takes the characters up to the next LF and drops a CR before it; returns the number of
    // characters before the LF, a dropped CR included. An LF at the position itself (an empty
    // line) is not consumed.
    uint32_t ReadLine(wchar_t* buffer, uint32_t capacity) override;
    uint32_t WriteLine(std::wstring_view text) override;
    // With growOnSeek a position past the end grows the vector; without, it is clamped.
    void Seek(uint64_t position) override;
    void SeekEnd() override { m_position = m_bytes.size(); }
    uint64_t Tell() override { return m_position; }
    bool IsOpen() override { return true; }
    uint64_t GetSize() override { return m_bytes.size(); }

    bool growOnSeek = false;
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
    uint64_t m_position = 0;
};
