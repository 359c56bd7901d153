#include "document/FileStream.h"

#include "document/LineReader.h"
#include "document/PathUtils.h"

#include <sys/stat.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {
struct FileUnits
{
    FILE* file;
    bool wide;
    int32_t Next()
    {
        const int a = getc_unlocked(file);
        if (a == EOF || !wide)
            return a == EOF ? -1 : a;
        const int b = getc_unlocked(file);
        return b == EOF ? -1 : (a | b << 8);
    }
    void Back() { fseeko(file, wide ? -2 : -1, SEEK_CUR); }
};
// Writes collect up to this many bytes before they go to the file.
constexpr size_t kWriteBlock = 64 * 1024;
// Reading only: the file is read this many bytes at a time.
constexpr size_t kReadBlock = 64 * 1024;
} // namespace

// The units of a line read through the read block. A unit is taken whole from the block (it is
// refilled first when the unit would run past it), so Back always steps within the block.
struct FileStream::BlockUnits
{
    FileStream& stream;
    bool wide;
    int32_t Next()
    {
        const size_t unit = wide ? 2 : 1;
        if (stream.m_readLength - stream.m_readPosition < unit &&
            (!stream.Refill() || stream.m_readLength - stream.m_readPosition < unit)) {
            // A lone last byte of a UTF-16 file is no unit: it is taken and ends the line.
            stream.m_readPosition = stream.m_readLength;
            return -1;
        }
        const uint8_t* p = stream.m_read.get() + stream.m_readPosition;
        stream.m_readPosition += unit;
        return wide ? (p[0] | p[1] << 8) : p[0];
    }
    void Back() { stream.m_readPosition -= wide ? 2 : 1; }
};

FileStream::~FileStream() { Close(); }

bool FileStream::Open(const std::wstring& path, int32_t mode, TextEncoding encoding)
{
    Close();
    m_path = path;
    m_mode = mode;
    m_encoding = encoding;
    m_writeFailed = false;
    m_writeError = 0;
    m_extent = 0;
    m_readOnlySize = 0;
    m_blockReading = false;
    m_readStart = 0;
    m_readLength = m_readPosition = 0;
    static const char* const kModes[] = {"rb", "wb", "ab", "r+b", "w+b"};
    const char* modeText = mode >= 0 && mode <= 4 ? kModes[mode] : "rb";
    const std::filesystem::path native = NativePath(ResolvePath(path));
    if (native.empty())
        return false;
    m_file = std::fopen(native.c_str(), modeText);
    if (!m_file)
        return false;
    if (std::strcmp(modeText, "rb") == 0) {
        struct stat status;
        if (fstat(fileno(m_file), &status) == 0 && status.st_size > 0)
            m_readOnlySize = static_cast<uint64_t>(status.st_size);
        // The block reads the file; the FILE's own buffer would only copy the bytes twice.
        std::setvbuf(m_file, nullptr, _IONBF, 0);
        if (!m_read)
            m_read = std::make_unique_for_overwrite<uint8_t[]>(kReadBlock);
        m_blockReading = true;
    }
    if (encoding != TextEncoding::Utf16)
        return true;
    if (mode == 0 || mode == 3) {
        DetectUnicode();
    } else if (mode == 1) {
        static const uint8_t bom[2] = {0xFF, 0xFE};
        Write(bom, 2);
    }
    return true;
}

void FileStream::Close()
{
    if (m_file) {
        WritePending();
        errno = 0;
        if (std::fclose(m_file) != 0)
            NoteWriteFailure();
        m_file = nullptr;
    }
    m_blockReading = false;
    m_readStart = 0;
    m_readLength = m_readPosition = 0;
}

bool FileStream::Refill()
{
    // The bytes not yet taken (part of a unit at most, or none) move to the front.
    const size_t kept = m_readLength - m_readPosition;
    std::memmove(m_read.get(), m_read.get() + m_readPosition, kept);
    m_readStart += m_readPosition;
    m_readPosition = 0;
    m_readLength = kept;
    const size_t got = std::fread(m_read.get() + kept, 1, kReadBlock - kept, m_file);
    m_readLength += got;
    return got > 0;
}

void FileStream::StopBlockReading()
{
    if (!m_blockReading)
        return;
    m_blockReading = false;
    fseeko(m_file, static_cast<off_t>(m_readStart + m_readPosition), SEEK_SET);
    m_readStart = 0;
    m_readLength = m_readPosition = 0;
}

char* FileStream::Block()
{
    if (!m_block)
        m_block = std::make_unique_for_overwrite<char[]>(kWriteBlock);
    return m_block.get();
}

bool FileStream::WritePending()
{
    if (m_pending == 0)
        return !m_writeFailed;
    errno = 0;
    if (std::fwrite(m_block.get(), 1, m_pending, m_file) != m_pending)
        NoteWriteFailure();
    m_pending = 0;
    NoteWritten();
    return !m_writeFailed;
}

void FileStream::NoteWritten()
{
    const off_t position = ftello(m_file);
    if (position > 0 && static_cast<uint64_t>(position) > m_extent)
        m_extent = static_cast<uint64_t>(position);
}

void FileStream::NoteWriteFailure()
{
    if (!m_writeFailed)
        m_writeError = errno;
    m_writeFailed = true;
}

bool FileStream::Flush()
{
    if (!m_file)
        return false;
    if (!WritePending())
        return false;
    errno = 0;
    if (std::fflush(m_file) != 0)
        NoteWriteFailure();
    return !m_writeFailed;
}

uint64_t FileStream::Read(void* buffer, uint64_t count)
{
    if (!m_file || !count)
        return 0;
    if (m_blockReading) {
        auto* out = static_cast<uint8_t*>(buffer);
        uint64_t done = 0;
        while (done < count) {
            if (m_readPosition == m_readLength) {
                const uint64_t rest = count - done;
                if (rest >= kReadBlock) {
                    // Large reads go straight to the caller; the block starts again after them.
                    const uint64_t got = std::fread(out + done, 1, rest, m_file);
                    m_readStart += m_readLength + got;
                    m_readLength = m_readPosition = 0;
                    return done + got;
                }
                if (!Refill())
                    break;
            }
            const size_t n = static_cast<size_t>(std::min<uint64_t>(count - done, m_readLength - m_readPosition));
            std::memcpy(out + done, m_read.get() + m_readPosition, n);
            m_readPosition += n;
            done += n;
        }
        return done;
    }
    WritePending();
    return std::fread(buffer, 1, count, m_file);
}

uint64_t FileStream::Write(const void* buffer, uint64_t count)
{
    if (!m_file || !count || m_writeFailed)
        return 0;
    StopBlockReading();
    if (m_pending + count <= kWriteBlock) {
        std::memcpy(Block() + m_pending, buffer, count);
        m_pending += count;
        if (m_pending == kWriteBlock && !WritePending())
            return 0;
        return count;
    }
    if (!WritePending())
        return 0;
    errno = 0;
    const uint64_t written = std::fwrite(buffer, 1, count, m_file);
    if (written != count)
        NoteWriteFailure();
    NoteWritten();
    return written;
}

// A design is read line by line, a million lines and more: a UTF-16 line whose end is already in
// the block is taken from it in one pass, as the unit by unit reading would take it. Anything
// else (a line running past the block or the capacity, a CR last in the block, surrogates)
// leaves the position alone and answers no (ReadWideLineInBlock: kNoLine), for the general
// reading. Taken into its callers: it runs for every line of a design.
[[gnu::always_inline]] inline bool FileStream::FindWideLineInBlock(size_t capacity, size_t& length, size_t& used) const
{
    const uint8_t* units = m_read.get() + m_readPosition;
    const size_t available = (m_readLength - m_readPosition) / 2;
    const size_t most = std::min<size_t>(available, capacity);
    size_t i = 0;
#if defined(__SSE2__)
    // Eight units at a time while none ends the line or is half of a pair: a design is millions
    // of short lines, and taking them unit by unit was most of reading one.
    const __m128i lineFeed = _mm_set1_epi16('\n'), carriageReturn = _mm_set1_epi16('\r');
    const __m128i pairMask = _mm_set1_epi16(static_cast<short>(0xF800));
    const __m128i pairHalf = _mm_set1_epi16(static_cast<short>(0xD800));
    for (; i + 8 <= most; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + 2 * i));
        const __m128i stop = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(v, lineFeed), _mm_cmpeq_epi16(v, carriageReturn)),
                                          _mm_cmpeq_epi16(_mm_and_si128(v, pairMask), pairHalf));
        // The units from the first that stops the run on are looked at one by one.
        if (const int found = _mm_movemask_epi8(stop)) {
            i += size_t(__builtin_ctz(unsigned(found))) / 2;
            break;
        }
    }
#endif
    for (; i < most; ++i) {
        const wchar_t c = static_cast<wchar_t>(units[2 * i] | units[2 * i + 1] << 8);
        if (c == L'\n' || c == L'\r') {
            used = i + 1;
            if (c == L'\r') {
                if (i + 1 >= available)
                    return false;
                if ((units[2 * i + 2] | units[2 * i + 3] << 8) == '\n')
                    ++used;
            }
            length = i;
            return true;
        }
        if (c >= 0xD800 && c <= 0xDFFF)
            return false;
    }
    return false;
}

// Taken into ReadLine: it runs for every line of a design.
[[gnu::always_inline]] inline uint32_t FileStream::ReadWideLineInBlock(wchar_t* buffer, uint32_t capacity)
{
    size_t length = 0, used = 0;
    if (!FindWideLineInBlock(capacity - 1, length, used))
        return kNoLine;
    const uint8_t* units = m_read.get() + m_readPosition;
    size_t i = 0;
#if defined(__SSE2__)
    static_assert(sizeof(wchar_t) == 4, "units widen to 32-bit characters");
    const __m128i zero = _mm_setzero_si128();
    for (; i + 8 <= length; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + 2 * i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(buffer + i), _mm_unpacklo_epi16(v, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(buffer + i + 4), _mm_unpackhi_epi16(v, zero));
    }
#endif
    for (; i < length; ++i)
        buffer[i] = static_cast<wchar_t>(units[2 * i] | units[2 * i + 1] << 8);
    buffer[length] = 0;
    m_readPosition += 2 * used;
    return static_cast<uint32_t>(length);
}

const uint8_t* FileStream::PeekWideText(uint32_t& bytes)
{
    if (!m_file || !m_blockReading || m_encoding == TextEncoding::Ansi)
        return nullptr;
    bytes = static_cast<uint32_t>(m_readLength - m_readPosition);
    return m_read.get() + m_readPosition;
}

void FileStream::SkipPeeked(uint32_t bytes)
{
    if (m_blockReading && bytes <= m_readLength - m_readPosition)
        m_readPosition += bytes;
    else
        Seek(Tell() + bytes);
}

uint32_t FileStream::ReadLine(wchar_t* buffer, uint32_t capacity)
{
    if (!m_file) {
        if (capacity)
            buffer[0] = 0;
        return 0;
    }
    if (m_blockReading) {
        BlockUnits units{*this, m_encoding != TextEncoding::Ansi};
        if (units.wide && capacity >= 2) {
            const uint32_t taken = ReadWideLineInBlock(buffer, capacity);
            if (taken != kNoLine)
                return taken;
        }
        return ReadTextLine(units, units.wide, buffer, capacity);
    }
    WritePending();
    FileUnits units{m_file, m_encoding != TextEncoding::Ansi};
    return ReadTextLine(units, units.wide, buffer, capacity);
}

uint32_t FileStream::WriteLine(std::wstring_view text)
{
    // A UTF-16 line of the basic plane (any line a save writes) is encoded straight into the
    // collected writes; the rest goes the general way.
    const size_t size = (text.size() + 2) * 2;
    StopBlockReading();
    if (!m_file || m_encoding == TextEncoding::Ansi || size > kWriteBlock)
        return WriteLineAs(text, m_encoding);
    if (m_pending + size > kWriteBlock)
        WritePending();
    if (m_writeFailed || !EncodeUtf16Line(text, Block() + m_pending))
        return WriteLineAs(text, m_encoding);
    m_pending += size;
    return static_cast<uint32_t>(text.size());
}

uint32_t FileStream::WriteLine(const std::wstring_view* pieces, size_t count)
{
    size_t length = 0;
    for (size_t i = 0; i < count; ++i)
        length += pieces[i].size();
    const size_t size = (length + 2) * 2;
    StopBlockReading();
    if (!m_file || m_encoding == TextEncoding::Ansi || size > kWriteBlock || m_writeFailed)
        return DataStream::WriteLine(pieces, count);
    if (m_pending + size > kWriteBlock)
        WritePending();
    char* out = Block() + m_pending;
    for (size_t i = 0; i < count; ++i) {
        if (!EncodeUtf16Units(pieces[i], out))
            return DataStream::WriteLine(pieces, count);
        out += pieces[i].size() * 2;
    }
    out[0] = '\r', out[1] = 0, out[2] = '\n', out[3] = 0;
    m_pending += size;
    return static_cast<uint32_t>(length);
}

void FileStream::Seek(uint64_t position)
{
    if (!m_file)
        return;
    if (m_blockReading) {
        if (position >= m_readStart && position - m_readStart <= m_readLength) {
            m_readPosition = static_cast<size_t>(position - m_readStart);
        } else {
            fseeko(m_file, static_cast<off_t>(position), SEEK_SET);
            m_readStart = position;
            m_readLength = m_readPosition = 0;
        }
        return;
    }
    WritePending();
    fseeko(m_file, static_cast<off_t>(position), SEEK_SET);
}

void FileStream::SeekEnd()
{
    if (!m_file)
        return;
    WritePending();
    fseeko(m_file, 0, SEEK_END);
    if (m_blockReading) {
        const off_t end = ftello(m_file);
        m_readStart = end < 0 ? 0 : static_cast<uint64_t>(end);
        m_readLength = m_readPosition = 0;
    }
}

uint64_t FileStream::Tell()
{
    if (!m_file)
        return 0;
    if (m_blockReading)
        return m_readStart + m_readPosition;
    const off_t position = ftello(m_file);
    return position < 0 ? 0 : static_cast<uint64_t>(position) + m_pending;
}

uint64_t FileStream::GetSize()
{
    if (!m_file)
        return 0;
    if (m_readOnlySize)
        return m_readOnlySize;
    const uint64_t position = Tell();
    SeekEnd();
    const uint64_t size = Tell();
    Seek(position);
    return size;
}

bool FileStream::DetectUnicode() { return DetectUnicodeFor(m_encoding); }
