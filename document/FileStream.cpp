#include "document/FileStream.h"

#include "document/LineReader.h"
#include "document/PathUtils.h"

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
} // namespace

FileStream::~FileStream() { Close(); }

bool FileStream::Open(const std::wstring& path, int32_t mode, TextEncoding encoding)
{
    Close();
    m_path = path;
    m_mode = mode;
    m_encoding = encoding;
    static const char* const kModes[] = {"rb", "wb", "ab", "r+b", "w+b"};
    const char* modeText = mode >= 0 && mode <= 4 ? kModes[mode] : "rb";
    const std::filesystem::path native = NativePath(ResolvePath(path));
    if (native.empty())
        return false;
    m_file = std::fopen(native.c_str(), modeText);
    if (!m_file)
        return false;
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
        std::fclose(m_file);
        m_file = nullptr;
    }
}

uint64_t FileStream::Read(void* buffer, uint64_t count)
{
    return m_file && count ? std::fread(buffer, 1, count, m_file) : 0;
}

uint64_t FileStream::Write(const void* buffer, uint64_t count)
{
    return m_file && count ? std::fwrite(buffer, 1, count, m_file) : 0;
}

uint32_t FileStream::ReadLine(wchar_t* buffer, uint32_t capacity)
{
    if (!m_file) {
        if (capacity)
            buffer[0] = 0;
        return 0;
    }
    FileUnits units{m_file, m_encoding != TextEncoding::Ansi};
    return ReadTextLine(units, units.wide, buffer, capacity);
}

uint32_t FileStream::WriteLine(std::wstring_view text) { return WriteLineAs(text, m_encoding); }

void FileStream::Seek(uint64_t position)
{
    if (m_file)
        fseeko(m_file, static_cast<off_t>(position), SEEK_SET);
}

void FileStream::SeekEnd()
{
    if (m_file)
        fseeko(m_file, 0, SEEK_END);
}

uint64_t FileStream::Tell()
{
    if (!m_file)
        return 0;
    const off_t position = ftello(m_file);
    return position < 0 ? 0 : static_cast<uint64_t>(position);
}

uint64_t FileStream::GetSize()
{
    if (!m_file)
        return 0;
    const uint64_t position = Tell();
    SeekEnd();
    const uint64_t size = Tell();
    Seek(position);
    return size;
}

bool FileStream::DetectUnicode() { return DetectUnicodeFor(m_encoding); }
