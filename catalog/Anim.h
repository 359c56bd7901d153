#pragma once

// A key-framed animation clip: the local transforms of named model parts over a span of time,
// read from a ".bfa" file and shared by name through the animation manager. A clip knows
// nothing of the model it moves; the playback binds each track to the part of the same name.
#include "catalog/Resource.h"
#include "core/Quaternion.h"
#include "core/Vec3.h"

#include <cstdint>
#include <string>
#include <vector>

class DataStream;

struct AnimKey
{
    float time = 0;
    Vec3 position{0, 0, 0};
    Vec3 scale{0, 0, 0};
    Quaternion rotation{0, 0, 0, 1};
};

struct AnimTrack
{
    std::wstring partName;
    std::vector<AnimKey> keys;
    bool mirrored = false;
};

class Anim : public Resource
{
public:
    explicit Anim(std::wstring_view name) : Resource(name) {}
    ~Anim() override = default;

    // The file of the clip's name, else the default clip under the same name. Never fails to
    // the caller: without the default clip the program ends.
    virtual void Load();
    // The whole clip from the stream's position; false on anything malformed.
    bool Read(DataStream& stream);
    bool ReadTrack(DataStream& stream, AnimTrack& track, uint32_t version);

    float GetLength() const { return length; }
    size_t GetTrackCount() const { return tracks.size(); }

    float length = 0;
    std::vector<AnimTrack> tracks;
};

// Where every clip that cannot be read falls back to.
inline constexpr const wchar_t* kDefaultAnimPath = L"data\\default\\default.bfa";
