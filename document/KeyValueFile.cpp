/*
 * Parses key=value lines into a list in file order and writes such a list back as text. Read and
 * the Add methods append to the same m_entries and replace nothing, so a second Read adds to the
 * first and an earlier duplicate of a key hides a later one from Find. Reading goes through
 * SuperFileMgr, while writing resolves the path to a file on disk.
 */
#include "document/KeyValueFile.h"

#include "core/AtomicFile.h"
#include "core/TextConv.h"
#include "document/MemStream.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"

#include <cstdio>

bool KeyValueFile::Read(const std::wstring& path)
{
    const std::unique_ptr<MemStream> stream = SuperFileMgr::Get().OpenRead(path, TextEncoding::Utf16);
    if (!stream)
        return false;
    const uint64_t size = stream->GetSize();
    wchar_t line[4096];
    while (stream->Tell() < size) {
        // The position is kept to notice a read that takes nothing, which would otherwise repeat
        // forever.
        const uint64_t before = stream->Tell();
        const uint32_t length = stream->ReadLine(line, 4096);
        if (stream->Tell() == before)
            break;  // an odd byte at the end of UTF-16 text
        if (length > 0) {
            std::wstring_view text(line, length);
            // Leading blanks go first so that an indented "//" still counts as a comment. For a
            // line of blanks alone the search gives npos, and the minimum limits the cut to the
            // text's length.
            text.remove_prefix(std::min(text.find_first_not_of(L' '), text.size()));
            if (text.substr(0, 2) != L"//") {
                // Only the first "=" separates: "a = b=c" gives the key "a" and the value "b=c"
                // after trimming.
                const size_t eq = text.find(L'=');
                if (eq == std::wstring_view::npos)
                    return false;
                Entry entry{std::wstring(text.substr(0, eq)), std::wstring(text.substr(eq + 1))};
                TrimWhiteSpace(entry.key);
                TrimWhiteSpace(entry.value);
                m_entries.push_back(std::move(entry));
            }
        }
    }
    return true;
}

bool KeyValueFile::Write(const std::wstring& path) const
{
    // The whole text is made first and goes to a file beside the target that replaces it only
    // when every byte reached the disk: a full disk never leaves a cut preset behind.
    std::wstring text;
    for (const Entry& entry : m_entries)
        text += entry.key + L"=" + entry.value + L"\r\n";
    const std::u16string units = WideToUtf16(text);
    std::string bytes("\xFF\xFE", 2);
    bytes.reserve(2 + units.size() * 2);
    // The low byte goes first, as the mark FF FE announces, whatever the byte order of the
    // machine: 0x20AC becomes AC 20.
    for (const char16_t unit : units) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return WriteFileAtomically(NativePath(ResolvePath(path)), bytes.data(), bytes.size());
}

const KeyValueFile::Entry* KeyValueFile::Find(const std::wstring& key) const
{
    for (const Entry& entry : m_entries)
        if (EqualNoCase(entry.key, key))
            return &entry;
    return nullptr;
}

void KeyValueFile::Add(const std::wstring& key, const std::wstring& text) { m_entries.push_back({key, text}); }

void KeyValueFile::AddFloat(const std::wstring& key, float number)
{
    char text[64];
    // Six decimals are kept, so 0.1 is written as 0.100000 and 0.0000001 as 0.000000. The largest
    // float needs 39 digits before the point, which still fits the buffer.
    std::snprintf(text, sizeof text, "%.6f", number);
    Add(key, std::wstring(text, text + std::char_traits<char>::length(text)));
}

void KeyValueFile::AddInt(const std::wstring& key, int32_t number) { Add(key, std::to_wstring(number)); }
void KeyValueFile::AddUnsigned(const std::wstring& key, uint32_t number) { Add(key, std::to_wstring(number)); }
void KeyValueFile::AddFlag(const std::wstring& key, bool flag) { Add(key, flag ? L"1" : L"0"); }
