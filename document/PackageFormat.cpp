/*
 * Translates entry heads and names between their stored bytes and memory, and scrambles them with
 * a single key byte derived from the entry's size. Reading unscrambles a head before parsing it,
 * and the parsed size then gives the key for the name that follows. Writing runs the other way:
 * serialize, scramble, then write. The package writer uses the same functions, so a change to the
 * layout or the key rule here affects both package and single-entry files.
 */
#include "document/PackageFormat.h"

#include "core/TextConv.h"
#include "document/AnsiText.h"
#include "document/DataStream.h"
#include "document/FileStream.h"

#include <cstring>

namespace {
// The top byte is made unsigned before the shift, because a value of 0x80 or more would not fit a
// signed int.
uint32_t Get32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
void Put32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}
} // namespace

void EntryRecord::Parse(const uint8_t head[kEntryHeadBytes])
{
    marker = Get32(head);
    contentsScrambled = head[4];
    size = Get32(head + 5);
    offset32 = Get32(head + 9);
    kind = head[13];
    nameLength = static_cast<uint16_t>(head[14] | head[15] << 8);
    // Holds the 32-bit offset for now; a 64-bit one follows the head and has to be read
    // separately.
    offset = offset32;
}

void EntryRecord::Serialize(uint8_t head[kEntryHeadBytes]) const
{
    Put32(head, marker);
    head[4] = contentsScrambled;
    Put32(head + 5, size);
    Put32(head + 9, offset32);
    head[13] = kind;
    head[14] = static_cast<uint8_t>(nameLength);
    head[15] = static_cast<uint8_t>(nameLength >> 8);
}

// The key rule. Standard: the XOR of the four size bytes with 0x6B. Alternate: their sum plus
// 0x35, modulo 256. A result of 0 would leave the bytes plain, so it becomes the constant of
// the rule itself.
uint8_t ScrambleKey(uint32_t keySource, ScrambleVariant variant)
{
    // For size 300 (bytes 2C 01 00 00) Standard gives 2C ^ 01 ^ 6B = 46 and Alternate 2C + 01 + 35
    // = 62, all in hex.
    const uint8_t b0 = keySource & 0xFF, b1 = keySource >> 8 & 0xFF, b2 = keySource >> 16 & 0xFF,
                  b3 = keySource >> 24;
    if (variant == ScrambleVariant::Standard) {
        const uint8_t key = b0 ^ b1 ^ b2 ^ b3 ^ 0x6B;
        return key ? key : 0x6B;
    }
    const uint8_t key = static_cast<uint8_t>(b0 + b1 + b2 + b3 + 0x35);
    return key ? key : 0x35;
}

void ScrambleBytes(uint8_t* bytes, size_t count, uint32_t keySource, ScrambleVariant variant)
{
    const uint8_t key = ScrambleKey(keySource, variant);
    uint64_t wide;
    // Eight copies of the key byte let the loop take eight bytes at a time, whatever the byte
    // order. The copies through memcpy allow bytes at any alignment, and the tail loop does the
    // last 0 to 7.
    std::memset(&wide, key, sizeof wide);
    size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        uint64_t chunk;
        std::memcpy(&chunk, bytes + i, 8);
        chunk ^= wide;
        std::memcpy(bytes + i, &chunk, 8);
    }
    for (; i < count; ++i)
        bytes[i] ^= key;
}

void ScrambleRecordHead(uint8_t head[kEntryHeadBytes], ScrambleVariant variant)
{
    // The size in bytes 5 to 8 lies outside the scrambled range, so the same call finds the same
    // key in a plain and in a scrambled head.
    ScrambleBytes(head + 9, 7, Get32(head + 5), variant);
}

bool ReadEntryName(DataStream& package, const EntryRecord& record, ScrambleVariant variant,
                   std::wstring& name)
{
    // Checked before reading, since the length comes from the file and the buffer holds no more
    // than this.
    if (record.nameLength > kMaxEntryNameBytes)
        return false;
    uint8_t bytes[kMaxEntryNameBytes];
    if (package.Read(bytes, record.nameLength) != record.nameLength)
        return false;
    ScrambleBytes(bytes, record.nameLength, record.size, variant);
    if (record.nameLength >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        std::u16string units;
        // Stops at the NUL or at the last whole unit; an odd byte at the end is ignored.
        for (size_t i = 2; i + 1 < record.nameLength; i += 2) {
            const char16_t c = static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8);
            if (c == 0)
                break;
            units += c;
        }
        name = Utf16ToWide(units);
    } else {
        size_t n = 0;
        // 8-bit names end at the NUL, at the stored length or after 259 characters, whichever
        // comes first.
        while (n < record.nameLength && n < 259 && bytes[n] != 0)
            ++n;
        name = AnsiToWide(std::string(reinterpret_cast<const char*>(bytes), n));
    }
    return true;
}

// A five-letter name takes 2 + 10 + 2 = 14 bytes, and 258 UTF-16 units just fill the 520-byte
// limit that callers check.
std::vector<uint8_t> EncodeEntryName(const std::wstring& name)
{
    const std::u16string units = WideToUtf16(name);
    std::vector<uint8_t> bytes = {0xFF, 0xFE};
    for (const char16_t c : units) {
        bytes.push_back(static_cast<uint8_t>(c));
        bytes.push_back(static_cast<uint8_t>(c >> 8));
    }
    bytes.push_back(0);
    bytes.push_back(0);
    return bytes;
}

bool ReadSingleEntryHead(DataStream& stream, EntryRecord& record, ScrambleVariant& variant)
{
    uint8_t stored[kEntryHeadBytes];
    if (stream.Read(stored, kEntryHeadBytes) != kEntryHeadBytes)
        return false;
    for (const ScrambleVariant v : {ScrambleVariant::Standard, ScrambleVariant::Alternate}) {
        uint8_t head[kEntryHeadBytes];
        // Each try starts from the stored bytes, as the try before has changed its copy. The
        // marker is not scrambled, so kind and name length are what tell the variants apart. On
        // failure the record holds the last try and the variant is left as it was.
        std::memcpy(head, stored, kEntryHeadBytes);
        ScrambleRecordHead(head, v);
        record.Parse(head);
        if (record.ChecksOut()) {
            variant = v;
            return true;
        }
    }
    return false;
}

bool WriteSingleEntryFile(const std::wstring& path, const std::wstring& name, uint8_t kind,
                          const std::vector<uint8_t>& scrambledData)
{
    std::vector<uint8_t> nameBytes = EncodeEntryName(name);
    if (nameBytes.size() > kMaxEntryNameBytes)
        return false;
    EntryRecord record;
    record.contentsScrambled = 1;
    record.size = static_cast<uint32_t>(scrambledData.size());
    record.nameLength = static_cast<uint16_t>(nameBytes.size());
    // The data follows the name directly: a 14-byte name puts it at offset 30.
    record.offset32 = static_cast<uint32_t>(kEntryHeadBytes + nameBytes.size());
    record.kind = kind;
    uint8_t head[kEntryHeadBytes];
    record.Serialize(head);
    ScrambleRecordHead(head, ScrambleVariant::Standard);
    ScrambleBytes(nameBytes.data(), nameBytes.size(), record.size, ScrambleVariant::Standard);
    FileStream file;
    if (!file.Open(path, 1, TextEncoding::Raw))
        return false;
    return file.Write(head, kEntryHeadBytes) == kEntryHeadBytes &&
           file.Write(nameBytes.data(), nameBytes.size()) == nameBytes.size() &&
           file.Write(scrambledData.data(), scrambledData.size()) == scrambledData.size();
}
