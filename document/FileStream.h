#pragma once

// A file on disk as a DataStream.
#include "document/DataStream.h"

#include <cstdio>
#include <memory>

class FileStream : public DataStream
{
public:
    FileStream() = default;
    ~FileStream() override;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    // Modes: 0 read, 1 create or truncate and write, 2 append, 3 read and write an existing
    // file, 4 create or truncate, read and write; others read. The path goes through
    // ResolvePath. With Utf16, modes 0 and 3 detect the byte-order mark and mode 1 writes it.
    bool Open(const std::wstring& path, int32_t mode, TextEncoding encoding);

    void Close() override;
    uint64_t Read(void* buffer, uint64_t count) override;
    uint64_t Write(const void* buffer, uint64_t count) override;
    uint32_t ReadLine(wchar_t* buffer, uint32_t capacity) override;
    const uint8_t* PeekWideText(uint32_t& bytes) override;
    void SkipPeeked(uint32_t bytes) override;
    uint32_t WriteLine(std::wstring_view text) override;
    uint32_t WriteLine(const std::wstring_view* pieces, size_t count) override;
    void Seek(uint64_t position) override;
    void SeekEnd() override;
    uint64_t Tell() override;
    bool IsOpen() override { return m_file != nullptr; }
    uint64_t GetSize() override;
    bool DetectUnicode() override;

    const std::wstring& Path() const { return m_path; }
    TextEncoding Encoding() const { return m_encoding; }

    // Hands everything written so far to the system; false when any write of the file failed.
    // A writer that must know its bytes arrived calls it before closing.
    bool Flush();
    // Once a write fell short (WriteFailed), later writes write nothing. Closing counts: a close
    // that fails sets it too, and it stays readable after Close until the next Open.
    // The end of the furthest byte this stream wrote since Open: the size a file it created must
    // have once everything arrived.
    uint64_t WrittenExtent() const { return m_extent; }
    // The system's error number of the first write that failed (a full disk, a size limit), 0
    // while none did or the system gave none.
    int WriteError() const { return m_writeError; }

private:
    struct BlockUnits;

    // Writes the bytes collected by Write; false (and WriteFailed) when that falls short.
    bool WritePending();
    // Marks the stream failed, keeping the error number of its first failure.
    void NoteWriteFailure();
    // Called after bytes went to the file: moves the extent to the file position.
    void NoteWritten();
    // Reading only: fills the read block from the file, keeping the bytes not yet taken; false
    // when nothing more could be read.
    bool Refill();
    // A UTF-16 line taken whole from the read block, or kNoLine when the general reading must take it.
    static constexpr uint32_t kNoLine = UINT32_MAX;
    uint32_t ReadWideLineInBlock(wchar_t* buffer, uint32_t capacity);
    // Where the UTF-16 line at the read position ends within the read block: its length in
    // units (at most capacity, its end not counted) and the units it takes with its end; false
    // when the general reading must take it.
    bool FindWideLineInBlock(size_t capacity, size_t& length, size_t& used) const;
    // Leaves block reading for good (a write to a file opened for reading): the file is put at
    // the stream's position.
    void StopBlockReading();
    // The block that collects writes, made on first use.
    char* Block();

    FILE* m_file = nullptr;
    std::wstring m_path;
    int32_t m_mode = 0;
    TextEncoding m_encoding = TextEncoding::Raw;
    // Small writes (a save writes a line at a time) collect here and go out in large blocks.
    std::unique_ptr<char[]> m_block;
    size_t m_pending = 0;
    uint64_t m_extent = 0;
    int m_writeError = 0;
    // The size of a file opened for reading only, taken once: readers ask for it every line.
    uint64_t m_readOnlySize = 0;
    // A file opened for reading only is read through a block of its own: readers ask for the
    // position at every name and seek back whenever a name is missing, which within the block
    // costs nothing. The file stands at m_readStart + m_readLength.
    bool m_blockReading = false;
    std::unique_ptr<uint8_t[]> m_read;
    uint64_t m_readStart = 0;
    size_t m_readLength = 0;
    size_t m_readPosition = 0;
};
