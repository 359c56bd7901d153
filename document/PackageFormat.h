#pragma once

// The layout of data packages and single-entry ".tex" files, and their byte scrambling.
//
// Package: header (magic 0x21212121, version 100, entry count; 32-bit little-endian), then the
// entry records one after another. Record: marker 0x24242424 (4), contents-scrambled flag (1),
// data size (4), 32-bit data offset (4; 0 when a 64-bit offset follows the 16-byte head), kind
// (1), name length (2), [64-bit offset], name. Names are FF FE + UTF-16 + NUL, or 8-bit text.
// Record bytes 9 to 15 and the name are always scrambled, the data only when the flag is set.
#include <cstdint>
#include <string>
#include <vector>

class DataStream;

constexpr uint32_t kPackageMagic = 0x21212121;
constexpr uint32_t kPackageVersion = 100;
constexpr uint32_t kEntryMarker = 0x24242424;
constexpr uint32_t kMaxEntryNameBytes = 520;
constexpr size_t kEntryHeadBytes = 16;

enum class ScrambleVariant
{
    // Everything the system writes.
    Standard = 1,
    // Accepted when reading design packages and ".tex" files.
    Alternate = 2,
};

struct EntryRecord
{
    uint32_t marker = kEntryMarker;
    uint8_t contentsScrambled = 0;
    uint32_t size = 0;
    uint32_t offset32 = 0;
    uint8_t kind = 2;
    uint16_t nameLength = 0;
    uint64_t offset = 0;

    // Reads the 16 bytes of the head (unscrambled), not the 64-bit offset.
    void Parse(const uint8_t head[kEntryHeadBytes]);
    void Serialize(uint8_t head[kEntryHeadBytes]) const;
    bool ChecksOut() const { return marker == kEntryMarker && kind <= 2 && nameLength <= kMaxEntryNameBytes; }
};

// The key byte of an entry, from its (never scrambled) size field.
uint8_t ScrambleKey(uint32_t keySource, ScrambleVariant variant);
// XORs the bytes with the key; applying it twice restores them.
void ScrambleBytes(uint8_t* bytes, size_t count, uint32_t keySource, ScrambleVariant variant);
// Scrambles or unscrambles record bytes 9 to 15 of a 16-byte head in place.
void ScrambleRecordHead(uint8_t head[kEntryHeadBytes], ScrambleVariant variant);

// Reads the record's name from the stream's position, unscrambles and decodes it.
bool ReadEntryName(DataStream& package, const EntryRecord& record, ScrambleVariant variant,
                   std::wstring& name);
// FF FE, the name in UTF-16 and a NUL character.
std::vector<uint8_t> EncodeEntryName(const std::wstring& name);

// Reads a record head from the stream's position, trying both variants; false when neither
// gives a record that checks out.
bool ReadSingleEntryHead(DataStream& stream, EntryRecord& record, ScrambleVariant& variant);
// Writes a single-entry ".tex" file holding data already scrambled under the size's key.
bool WriteSingleEntryFile(const std::wstring& path, const std::wstring& name, uint8_t kind,
                          const std::vector<uint8_t>& scrambledData);
