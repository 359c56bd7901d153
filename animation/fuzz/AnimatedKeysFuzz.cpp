// Animation and character sections come from design files of any origin: whatever they hold
// (holds of 1e9, speeds that are no number, empty paths) must load and build in bounded time,
// the path samples no more than an hour of travel and every motion finite.
#include "animation/AnimObj.h"
#include "animation/Character.h"
#include "core/FrameTiming.h"
#include "core/Log.h"
#include "document/PersistStream.h"
#include "document/fuzz/FuzzHome.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {
void AnimatedKeysCheck(bool ok)
{
    if (!ok)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SetLogMuted(true);
    (void)FuzzHome();
    std::wstring text;
    text.reserve(size);
    for (size_t i = 0; i < size; ++i)
        text.push_back(wchar_t(data[i]));
    SimDt = 1.0f / 30.0f;

    AnimObj anim;
    PersistStream in(text);
    anim.Load(in);
    anim.Rebuild();
    anim.BuildPathSamples();
    AnimatedKeysCheck(int(anim.SamplePositions().size()) <= AnimObj::kMaxSamples);
    for (const Vec3& p : anim.SamplePositions())
        AnimatedKeysCheck(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    for (int k = 0; k < 4; ++k) {
        Mat4 m = kIdentityMatrix;
        anim.StepAlongPath(m);
        for (float v : m.m)
            AnimatedKeysCheck(std::isfinite(v));
    }

    Character person;
    PersistStream again(text);
    person.Load(again);
    person.Rebuild();
    person.UpdatePose();
    AnimatedKeysCheck(std::isfinite(person.Heading()));
    return 0;
}
