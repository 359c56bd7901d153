#include "document/FileStream.h"

#include "document/LineReader.h"
#include "document/PathUtils.h"

#include <sys/stat.h>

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
} // namespace

FileStream::~FileStream() { Close(); }

bool FileStream::Open(const std::wstring& path, int32_t mode, TextEncoding encoding)
{
    Close();
    m_path = path;
    m_mode = mode;
    m_encoding = encoding;
    m_writeFailed = false;
    m_extent = 0;
    m_readOnlySize = 0;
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
        if (std::fclose(m_file) != 0)
            m_writeFailed = true;
        m_file = nullptr;
    }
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
    if (std::fwrite(m_block.get(), 1, m_pending, m_file) != m_pending)
        m_writeFailed = true;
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

bool FileStream::Flush()
{
    if (!m_file)
        return false;
    if (WritePending() && std::fflush(m_file) != 0)
        m_writeFailed = true;
    return !m_writeFailed;
}

uint64_t FileStream::Read(void* buffer, uint64_t count)
{
    if (!m_file || !count)
        return 0;
    WritePending();
    return std::fread(buffer, 1, count, m_file);
}

uint64_t FileStream::Write(const void* buffer, uint64_t count)
{
    if (!m_file || !count || m_writeFailed)
        return 0;
    if (m_pending + count <= kWriteBlock) {
        std::memcpy(Block() + m_pending, buffer, count);
        m_pending += count;
        if (m_pending == kWriteBlock && !WritePending())
            return 0;
        return count;
    }
    if (!WritePending())
        return 0;
    const uint64_t written = std::fwrite(buffer, 1, count, m_file);
    if (written != count)
        m_writeFailed = true;
    NoteWritten();
    return written;
}

uint32_t FileStream::ReadLine(wchar_t* buffer, uint32_t capacity)
{
    if (!m_file) {
        if (capacity)
            buffer[0] = 0;
        return 0;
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
    if (!m_file || m_encoding == TextEncoding::Ansi || size > kWriteBlock)
        return WriteLineAs(text, m_encoding);
    if (m_pending + size > kWriteBlock)
        WritePending();
    if (m_writeFailed || !EncodeUtf16Line(text, Block() + m_pending))
        return WriteLineAs(text, m_encoding);
    m_pending += size;
    return static_cast<uint32_t>(text.size());
}

void FileStream::Seek(uint64_t position)
{
    if (!m_file)
        return;
    WritePending();
    fseeko(m_file, static_cast<off_t>(position), SEEK_SET);
}

void FileStream::SeekEnd()
{
    if (!m_file)
        return;
    WritePending();
    fseeko(m_file, 0, SEEK_END);
}

uint64_t FileStream::Tell()
{
    if (!m_file)
        return 0;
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
