#pragma once

// One fixed-size memory block as a DataStream, owned or borrowed. The block never grows.
#include "document/DataStream.h"

class MemStream : public DataStream
{
public:
    MemStream() = default;
    ~MemStream() override;
    MemStream(const MemStream&) = delete;
    MemStream& operator=(const MemStream&) = delete;

    // Allocates an owned block of size bytes for the caller to fill; null (and a closed stream)
    // when the memory is not there.
    uint8_t* Create(uint64_t size, TextEncoding encoding);
    // Borrows the caller's block, which must outlive the stream's use of it.
    void Attach(const void* block, uint64_t size, TextEncoding encoding);

    void Close() override;
    uint64_t Read(void* buffer, uint64_t count) override;
    uint64_t Write(const void* buffer, uint64_t count) override;
    // Lines starting with NUL are skipped, so a zero-filled tail reads as the end.
    uint32_t ReadLine(wchar_t* buffer, uint32_t capacity) override;
    uint32_t WriteLine(std::wstring_view text) override;
    void Seek(uint64_t position) override;
    void SeekEnd() override { Seek(m_size); }
    uint64_t Tell() override { return m_block ? m_position : 0; }
    bool IsOpen() override { return m_block != nullptr; }
    uint64_t GetSize() override { return m_size; }
    bool DetectUnicode() override;

    const uint8_t* Data() const { return m_block; }
    uint8_t* Data() { return m_block; }
    TextEncoding Encoding() const { return m_encoding; }
    // Keeps only the first size bytes (a read that came up short).
    void Truncate(uint64_t size);

private:
    uint8_t* m_block = nullptr;
    uint64_t m_position = 0;
    uint64_t m_size = 0;
    TextEncoding m_encoding = TextEncoding::Raw;
    bool m_owned = true;
};
