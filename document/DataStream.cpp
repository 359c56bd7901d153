/*
 * Supplies the parts of a stream that do not depend on where the bytes live: chunked copying,
 * byte-order-mark detection, counted text and line encoding, built on the Read, Write, Seek and
 * Tell of the derived class. A short write is remembered in m_writeFailed, which nothing here
 * clears, so one check after many writes is enough.
 */
#include "document/DataStream.h"

#include "core/TextConv.h"
#include "document/AnsiText.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

uint64_t DataStream::CopyFrom(DataStream& source, uint64_t count)
{
    if (!IsOpen() || !source.IsOpen() || count == 0)
        return 0;
    uint8_t chunk[2048];
    uint64_t total = 0;
    while (total < count) {
        const uint64_t got = source.Read(chunk, std::min<uint64_t>(count - total, sizeof chunk));
        if (got == 0)
            break;
        // Chunks written before the failure stay in the destination although the result is 0.
        if (Write(chunk, got) < got) {
            m_writeFailed = true;
            return 0;
        }
        total += got;
    }
    return total;
}

bool DataStream::DetectUnicode()
{
    if (!IsOpen())
        return false;
    // The mark is looked for at the start of the data whatever the position, which is put back
    // only when no mark is found.
    const uint64_t start = Tell();
    Seek(0);
    uint8_t mark[3] = {};
    if (Read(mark, 2) == 2) {
        if (mark[0] == 0xFF && mark[1] == 0xFE)
            return true;
        if (mark[0] == 0xEF && mark[1] == 0xBB && Read(mark + 2, 1) == 1 && mark[2] == 0xBF)
            return false;
    }
    Seek(start);
    return false;
}

std::wstring DataStream::ReadText(int32_t count)
{
    if (count == -1) {
        uint8_t bytes[4] = {};
        if (Read(bytes, 4) != 4)
            return {};
        // Little-endian: 05 00 00 00 means five characters, and a count with the top bit set turns
        // negative and is refused below.
        count = static_cast<int32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | uint32_t(bytes[3]) << 24);
    }
    if (count <= 0)
        return {};
    // The count comes from the data: never allocate more than the stream still holds.
    const uint64_t size = GetSize(), position = Tell();
    // A unit takes two bytes: with 11 bytes left, available is 5, so a count of 1000 reads five
    // units.
    const uint64_t available = size > position ? (size - position) / 2 : 0;
    std::u16string units(std::min<uint64_t>(static_cast<uint64_t>(count), available), u'\0');
    const uint64_t got = Read(units.data(), units.size() * 2);
    units.resize(got / 2);
    return Utf16ToWide(units);
}

bool DataStream::EncodeUtf16Units(std::wstring_view text, char* out)
{
    for (const wchar_t c : text) {
        // Characters that need two units (or a replacement) take the general road.
        if (static_cast<uint32_t>(c) >= 0xD800)
            return false;
        *out++ = static_cast<char>(c & 0xFF);
        *out++ = static_cast<char>(c >> 8 & 0xFF);
    }
    return true;
}

bool DataStream::EncodeUtf16Line(std::wstring_view text, char* out)
{
    if (!EncodeUtf16Units(text, out))
        return false;
    out += text.size() * 2;
    out[0] = '\r', out[1] = 0, out[2] = '\n', out[3] = 0;
    return true;
}

uint32_t DataStream::WriteLine(const std::wstring_view* pieces, size_t count)
{
    std::wstring line;
    for (size_t i = 0; i < count; ++i)
        line.append(pieces[i]);
    return WriteLine(line);
}

uint32_t DataStream::WriteLineAs(std::wstring_view text, TextEncoding encoding)
{
    // Saving writes a line at a time: the bytes go out of one buffer that keeps its size (taken
    // out while in use, so a stream that writes lines from its Write would get one of its own).
    thread_local std::string spare;
    std::string bytes = std::move(spare);
    if (encoding == TextEncoding::Ansi) {
        bytes = WideToAnsi(text);
        bytes += "\r\n";
    } else {
        // The two extra units hold CR LF: "abc" takes (3 + 2) * 2 = 10 bytes. If the quick
        // encoding gives up, the buffer is sized again, as a character may become two units.
        bytes.resize((text.size() + 2) * 2);
        if (!EncodeUtf16Line(text, bytes.data())) {
            const std::u16string units = WideToUtf16(text) + u"\r\n";
            bytes.resize(units.size() * 2);
            for (size_t i = 0; i < units.size(); ++i) {
                bytes[2 * i] = static_cast<char>(units[i] & 0xFF);
                bytes[2 * i + 1] = static_cast<char>(units[i] >> 8);
            }
        }
    }
    if (Write(bytes.data(), bytes.size()) != bytes.size())
        m_writeFailed = true;
    spare = std::move(bytes);
    // The text's length is returned even when the write fell short; m_writeFailed alone tells of
    // that.
    return static_cast<uint32_t>(text.size());
}

bool DataStream::DetectUnicodeFor(TextEncoding& encoding)
{
    if (encoding != TextEncoding::Utf16)
        return true;
    // The qualified name calls this class's version, so an override of DetectUnicode can use this
    // method without calling itself again.
    if (DataStream::DetectUnicode())
        return true;
    encoding = TextEncoding::Ansi;
    return false;
}
