/*
 * Reads an animation file into tracks of timed keys, falling back to a default file when the named
 * one can't be read. Load tries the two paths through ReadFile, which opens the stream and hands
 * it to Read; that checks the header and calls ReadTrack for each track in file order. Counts are
 * checked against the bytes left before they size a list. A failed read can leave some tracks
 * filled, so the list counts only after Read returns true.
 */
#include "catalog/Anim.h"

#include "core/CoreHost.h"
#include "core/LittleEndian.h"
#include "core/Log.h"
#include "core/TextConv.h"
#include "document/AnsiText.h"
#include "document/DataStream.h"
#include "document/MemStream.h"
#include "document/SuperFileMgr.h"

#include <cstring>

namespace {
constexpr uint32_t kAnimMagic = 0xAAAAAAAAu;
constexpr uint32_t kTrackMagic = 0xBBBBBBBBu;
constexpr uint32_t kHeaderBytes = 20;
// The marker takes 4 bytes, the name 256, the key count 4 and the mirrored flag 1.
constexpr uint32_t kTrackBytes = 265;
constexpr uint32_t kKeyBytes101 = 32;
// Version 102 adds three scale floats, 12 bytes, to the 32 of a version 101 key.
constexpr uint32_t kKeyBytes102 = 44;

uint64_t Remaining(DataStream& stream)
{
    const uint64_t size = stream.GetSize(), at = stream.Tell();
    // The sizes are unsigned, so a position past the end must give 0 here and not wrap to a huge
    // remainder.
    return size > at ? size - at : 0;
}

bool ReadFile(Anim& anim, const std::wstring& path)
{
    std::unique_ptr<MemStream> stream = SuperFileMgr::Get().OpenRead(path, TextEncoding::Raw);
    const bool read = stream && stream->IsOpen() && anim.Read(*stream);
    if (stream)
        stream->Close();
    return read;
}
} // namespace

void Anim::Load()
{
    if (ReadFile(*this, name))
        return;
    Log("Animation %s not found, loading %s", WideToUtf8(name).c_str(), WideToUtf8(kDefaultAnimPath).c_str());
    if (ReadFile(*this, kDefaultAnimPath))
        return;
    std::string message = "Error opening " + WideToUtf8(kDefaultAnimPath);
    TheCoreHost().FatalError(message);
}

bool Anim::Read(DataStream& stream)
{
    tracks.clear();
    uint8_t head[kHeaderBytes];
    if (stream.Read(head, kHeaderBytes) != kHeaderBytes || LittleU32(head) != kAnimMagic) {
        Log("%s is not a valid animation", WideToUtf8(name).c_str());
        return false;
    }
    const uint32_t version = LittleU32(head + 4);
    if (version < 101) {
        Log("%s: old version (expected=%u, actual=%u)", WideToUtf8(name).c_str(), 102u, version);
        return false;
    }
    // The count sizes the list before a record is read: more tracks than the bytes left could
    // hold is a damaged file, not a request for memory.
    const uint32_t count = LittleU32(head + 16);
    // Dividing avoids the overflow that count times record size could cause: with 1000 bytes left,
    // at most 3 tracks pass.
    if (count > Remaining(stream) / kTrackBytes)
        return false;
    tracks.resize(count);
    for (AnimTrack& track : tracks)
        if (!ReadTrack(stream, track, version))
            return false;
    // Set only once every track has been read. The file holds milliseconds, so 2500 becomes 2.5
    // seconds.
    length = float(LittleU32(head + 8) / 1000.0);
    return true;
}

bool Anim::ReadTrack(DataStream& stream, AnimTrack& track, uint32_t version)
{
    uint8_t record[kTrackBytes];
    if (stream.Read(record, kTrackBytes) != kTrackBytes || LittleU32(record) != kTrackMagic)
        return false;
    const char* text = reinterpret_cast<const char*>(record + 4);
    // A name may fill all 256 bytes without a terminator, so the search for its end is bounded.
    track.partName = AnsiToWide(std::string_view(text, strnlen(text, 256)));
    track.mirrored = record[264] != 0;
    const uint32_t keyBytes = version >= 102 ? kKeyBytes102 : kKeyBytes101;
    const uint32_t count = LittleU32(record + 260);
    // Playback reads a track's first key: a track without keys is as broken as a short one.
    if (count == 0 || count > Remaining(stream) / keyBytes)
        return false;
    track.keys.assign(count, AnimKey{});
    uint8_t bytes[kKeyBytes102];
    for (AnimKey& key : track.keys) {
        if (stream.Read(bytes, keyBytes) != keyBytes)
            return false;
        key.time = float(LittleU32(bytes) / 1000.0);
        key.position = {LittleF32(bytes + 4), LittleF32(bytes + 8), LittleF32(bytes + 12)};
        key.rotation = {LittleF32(bytes + 16), LittleF32(bytes + 20), LittleF32(bytes + 24), LittleF32(bytes + 28)};
        // Keys from before version 102 carry no scale and get 1 on each axis, which leaves the
        // part's size alone.
        key.scale = keyBytes == kKeyBytes102 ? Vec3{LittleF32(bytes + 32), LittleF32(bytes + 36), LittleF32(bytes + 40)} : Vec3{1, 1, 1};
    }
    return true;
}
