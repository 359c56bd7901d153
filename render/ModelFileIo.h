#pragma once

// Little-endian reads and checked writes of the model file's records. Every count taken from a
// file is checked against what the stream still holds before it sizes anything.
#include "document/DataStream.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace modelfile {

constexpr uint32_t kFileMagic = 0x11111111;
constexpr uint32_t kPartMagic = 0x22222222;
constexpr uint32_t kMeshMagic = 0x42424242;
constexpr uint32_t kOldMeshMagic = 0x44444444;
constexpr uint32_t kMorphMagic = 0x15824374;
constexpr uint32_t kNodeEnd = 0xFFFFFFFF;

inline bool ReadBytes(DataStream& s, void* out, uint64_t size) { return size == 0 || s.Read(out, size) == size; }

inline bool ReadU32(DataStream& s, uint32_t& value) { return ReadBytes(s, &value, 4); }

inline bool WriteBytes(DataStream& s, const void* data, uint64_t size) { return size == 0 || s.Write(data, size) == size; }

inline bool WriteU32(DataStream& s, uint32_t value) { return WriteBytes(s, &value, 4); }

inline uint64_t Remaining(DataStream& s)
{
    const uint64_t size = s.GetSize(), at = s.Tell();
    return at < size ? size - at : 0;
}

// True when count items of itemSize bytes can still be in the stream.
inline bool Fits(DataStream& s, uint64_t count, uint64_t itemSize)
{
    return itemSize == 0 || count <= Remaining(s) / itemSize;
}

// count items of T read with one stream read; false (and nothing allocated) when the stream is
// too short.
template <class T>
bool ReadArray(DataStream& s, std::vector<T>& out, uint64_t count)
{
    if (!Fits(s, count, sizeof(T)))
        return false;
    out.resize(static_cast<size_t>(count));
    return ReadBytes(s, out.data(), count * sizeof(T));
}

template <class T>
bool WriteArray(DataStream& s, const std::vector<T>& values)
{
    return WriteBytes(s, values.data(), values.size() * sizeof(T));
}

// A UTF-16 text of count units (0xFFFFFFFF: a u32 count comes first); trailing zero units are
// dropped. False when the stream holds fewer units.
bool ReadUtf16(DataStream& s, uint32_t count, std::wstring& text);
// The text and a zero unit; units counts both.
std::u16string Utf16WithZero(const std::wstring& text);

} // namespace modelfile
