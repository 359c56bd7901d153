#pragma once

// The one abstract byte and text-line stream of the program. Text lines are UTF-16
// little-endian or 8-bit text (document/AnsiText.h), as the stream's encoding says; in memory a
// line is wide text.
#include <cstdint>
#include <string>
#include <string_view>

enum class TextEncoding : int32_t
{
    // UTF-16 lines; the byte-order mark FF FE is checked on reading and written on creating.
    Utf16 = 0,
    // 8-bit lines.
    Ansi = 1,
    // UTF-16 lines, never a byte-order mark: binary files.
    Raw = 2,
};

class DataStream
{
public:
    virtual ~DataStream() = default;
    virtual void Close() {}
    // Copies up to count bytes from the position and advances; the number of bytes copied.
    virtual uint64_t Read(void* buffer, uint64_t count) = 0;
    virtual uint64_t Write(const void* buffer, uint64_t count) = 0;
    // Reads one line into buffer (capacity characters, terminator included): at most
    // capacity - 1 characters; a longer line goes on in the next call. A line ends at CR, LF or
    // CR LF. Returns the number of characters stored; 0 for an empty line and at the end, so
    // callers take 0 as the end of the lines.
    virtual uint32_t ReadLine(wchar_t* buffer, uint32_t capacity) = 0;
    // The text from the position on where the stream holds it in memory as UTF-16 little-endian
    // units: bytes is how much of it is held there, lines may run past it. Null whenever ReadLine
    // must take the lines itself. Nothing moves until SkipPeeked.
    virtual const uint8_t* PeekWideText(uint32_t& bytes)
    {
        (void)bytes;
        return nullptr;
    }
    // Moves past the bytes of lines PeekWideText showed.
    virtual void SkipPeeked(uint32_t bytes) { Seek(Tell() + bytes); }
    // Writes the text and CR LF; returns the length of the text.
    virtual uint32_t WriteLine(std::wstring_view text) = 0;
    // WriteLine of the pieces joined, one after the other (a save's "name=value" lines, hundreds
    // of thousands of them): a stream that collects its writes encodes them where they go.
    virtual uint32_t WriteLine(const std::wstring_view* pieces, size_t count);
    virtual void Seek(uint64_t position) = 0;
    virtual void SeekEnd() = 0;
    virtual uint64_t Tell() = 0;
    virtual bool IsOpen() = 0;
    virtual uint64_t GetSize() = 0;
    // Copies count bytes from the source's position in 2048-byte chunks; the number copied,
    // 0 when either stream is closed or a write falls short.
    virtual uint64_t CopyFrom(DataStream& source, uint64_t count);
    // True when the data start with FF FE (positioned after it). The UTF-8 mark EF BB BF is
    // skipped and answers false; anything else leaves the position unchanged.
    virtual bool DetectUnicode();

    // Reads a UTF-16 text of count characters; -1 reads a 32-bit character count first. A text
    // longer than the rest of the stream is cut there.
    std::wstring ReadText(int32_t count);

    // True once a write fell short (a full disk, a file-size limit, a full memory block): a
    // writer that made many writes asks once at the end.
    bool WriteFailed() const { return m_writeFailed; }

protected:
    // WriteLine of a stream with an encoding: the text and CR LF, as 8-bit text or UTF-16.
    uint32_t WriteLineAs(std::wstring_view text, TextEncoding encoding);
    // The text and CR LF as UTF-16 little-endian into out ((text.size() + 2) * 2 bytes), when
    // every character is one unit; false (out partly written) otherwise.
    static bool EncodeUtf16Line(std::wstring_view text, char* out);
    // The text as UTF-16 little-endian into out (text.size() * 2 bytes), with the same condition.
    static bool EncodeUtf16Units(std::wstring_view text, char* out);
    // DetectUnicode of a stream with an encoding: only Utf16 looks for the mark, and becomes
    // Ansi without it.
    bool DetectUnicodeFor(TextEncoding& encoding);

    bool m_writeFailed = false;
};
