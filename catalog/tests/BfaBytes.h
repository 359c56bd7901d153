/*
 * Builds clips in memory as byte strings: Clip writes a 20-byte header, then appends one record
 * per track in the given order, with all four-byte values going through U32. Nothing is validated,
 * so inconsistent input is written as given.
 */
#pragma once

// Clip files made byte by byte as the format lays them out, for the tests of reading and
// playing clips.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace bfa {

struct Key
{
    uint32_t ms;
    float pos[3];
    float rot[4];
    float scale[3];
};

struct Track
{
    std::string name;
    bool mirrored = false;
    std::vector<Key> keys;
    // Overrides the record's key count when not negative.
    int64_t keyCount = -1;
};

inline void U32(std::string& out, uint32_t v)
{
    // Low byte first whatever the host's order: 0x01020304 becomes 04 03 02 01.
    for (int i = 0; i < 4; ++i)
        out.push_back(char((v >> (8 * i)) & 0xFF));
}

inline void F32(std::string& out, float f)
{
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    U32(out, bits);
}

inline std::string Header(uint32_t version, uint32_t lengthMs, uint32_t trackCount, uint32_t magic = 0xAAAAAAAAu)
{
    std::string out;
    U32(out, magic);
    U32(out, version);
    U32(out, lengthMs);
    U32(out, 0);
    U32(out, trackCount);
    return out;
}

inline std::string TrackBytes(const Track& track, uint32_t version)
{
    std::string out;
    U32(out, 0xBBBBBBBBu);
    std::string name = track.name.substr(0, 256);
    // A name of 256 or more characters fills the field and leaves no terminating zero.
    name.resize(256, '\0');
    out += name;
    // An override changes this field alone; the loop below still writes every entry in keys.
    U32(out, track.keyCount >= 0 ? uint32_t(track.keyCount) : uint32_t(track.keys.size()));
    out.push_back(track.mirrored ? char(7) : char(0));
    for (const Key& k : track.keys) {
        U32(out, k.ms);
        for (float f : k.pos)
            F32(out, f);
        for (float f : k.rot)
            F32(out, f);
        // Below version 102 a key takes 32 bytes and its scale is dropped; from 102 on it takes
        // 44.
        if (version >= 102)
            for (float f : k.scale)
                F32(out, f);
    }
    return out;
}

inline std::string Clip(uint32_t version, uint32_t lengthMs, const std::vector<Track>& tracks)
{
    std::string out = Header(version, lengthMs, uint32_t(tracks.size()));
    for (const Track& t : tracks)
        out += TrackBytes(t, version);
    return out;
}

} // namespace bfa
