#include "animation/AnimInst.h"

#include "catalog/Anim.h"
#include "core/FrameTiming.h"
#include "core/Log.h"
#include "core/TextConv.h"
#include "document/PathUtils.h"
#include "render/Model.h"
#include "render/Part.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace {
constexpr float kInfinite = 9999999.0f;

// A broken data set names the same missing part on every bind; the log says it once.
void ReportMissingPart(const std::string& line)
{
    static std::set<std::string> reported;
    if (reported.insert(line).second)
        Log("%s", line.c_str());
}
} // namespace

Vec3 LerpKeys(const Vec3& a, const Vec3& b, float f)
{
    return {a.x * (1 - f) + b.x * f, a.y * (1 - f) + b.y * f, a.z * (1 - f) + b.z * f};
}

AnimInst::AnimInst(Anim* anim, float start, bool looping)
    : clip(anim), startTime(start), length(anim ? anim->length : 0), loop(looping)
{
}

AnimInst::~AnimInst() = default;

Anim* AnimInst::GetClip() const { return static_cast<Anim*>(clip.Get()); }

void AnimInst::Bind(Model& model)
{
    const Anim* anim = GetClip();
    states.assign(anim ? anim->tracks.size() : 0, AnimTrackState{});
    for (size_t k = 0; k < states.size(); ++k) {
        const AnimTrack& track = anim->tracks[k];
        if (model.flags & Model::MatricesStale)
            model.UpdateMatrices();
        AnimTrackState& state = states[k];
        state.part = model.Root() ? model.Root()->FindByName(track.partName) : nullptr;
        if (!state.part) {
            // Clips and models come together; one that lacks a part is a damaged data set, and
            // the rest of the clip still moves what it can.
            ReportMissingPart("Animation " + WideToUtf8(GetFileName(anim->name)) + ": Part " +
                              WideToUtf8(track.partName) + " not found in model " + WideToUtf8(model.GetPath()));
        }
        state.cursor = 0;
        if (!track.keys.empty()) {
            const AnimKey& first = track.keys.front();
            state.position = first.position;
            state.scale = first.scale;
            state.rotation = first.rotation;
        }
        state.mirrored = track.mirrored;
    }
}

bool AnimInst::Update()
{
    if (states.empty())
        return false;
    const float t = float(SimTime - double(startTime));
    // The remainder by a length of 0 is no number: such a clip holds its first pose.
    const float clipTime = loop ? (length > 0 ? std::fmod(t, length) : 0.0f) : t;
    for (size_t k = 0; k < states.size(); ++k)
        SampleTrack(k, clipTime);
    return loop || length > t;
}

void AnimInst::SampleTrack(size_t track, float t)
{
    const Anim* anim = GetClip();
    if (!anim || track >= anim->tracks.size() || track >= states.size())
        return;
    const std::vector<AnimKey>& keys = anim->tracks[track].keys;
    AnimTrackState& state = states[track];
    const int n = int(keys.size());
    if (n == 0)
        return;
    int first = -1, second = -1;
    float endTime = 0;
    int j = std::clamp(state.cursor, 0, n);
    for (int tries = 0; tries < n; ++tries, ++j) {
        if (j >= n)
            j = 0;
        if (!(t >= keys[j].time))
            continue;
        if (j == n - 1) {
            first = second = j;
            endTime = keys[j].time + 1.0f;
            break;
        }
        if (keys[j + 1].time > t) {
            first = j;
            second = j + 1;
            endTime = keys[j + 1].time;
            break;
        }
    }
    if (first < 0) {
        // Before the first key (or a time that is no number): the first key's pose holds.
        state.position = keys[0].position;
        state.scale = keys[0].scale;
        state.rotation = keys[0].rotation;
        return;
    }
    state.cursor = first;
    const AnimKey& a = keys[first];
    const AnimKey& b = keys[second];
    const float span = endTime - a.time;
    float f = span != 0 ? (t - a.time) / span : 0.0f;
    f = std::clamp(f, 0.0f, 1.0f);
    state.position = LerpKeys(a.position, b.position, f);
    state.scale = LerpKeys(a.scale, b.scale, f);
    a.rotation.Slerp(state.rotation, b.rotation, f);
}

float AnimInst::GetRemainingTime() const
{
    if (loop)
        return kInfinite;
    return std::max(0.0f, length - float(SimTime - double(startTime)));
}
