// The headset's per-frame controller rules on a fake controller state that sweeps the sticks
// and triggers, beside a bare loop reading the same state.
#include "platform/vr/HeadsetInput.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {
HeadsetInput::Controllers HeadsetBenchState(int i)
{
    HeadsetInput::Controllers c;
    c.ok = true;
    const float a = float(i) * 0.01f;
    c.thumbRight[0] = std::sin(a);
    c.thumbRight[1] = std::cos(a * 0.7f);
    c.thumbLeft[0] = std::sin(a * 1.3f) * 0.5f;
    c.indexTrigger[0] = 0.5f + 0.5f * std::sin(a * 0.3f);
    c.handTrigger[1] = 0.5f + 0.5f * std::cos(a * 0.2f);
    // Changes every 17 states, cycling through 0 to 3: state 40 gives 40 / 17 = 2.
    c.buttons = (i / 17) & 3;
    return c;
}

void BM_PollInputFakeState(benchmark::State& state)
{
    // Filled before the timed loop, so the sines and cosines stay out of the measurement.
    HeadsetInput::Controllers states[256];
    for (int i = 0; i < 256; ++i)
        states[i] = HeadsetBenchState(i);
    HeadsetInput input;
    double now = 0;
    int i = 0;
    for (auto _ : state) {
        // Time advances by a fixed 1/90 second per call, independent of how fast the loop really
        // runs.
        now += 1.0 / 90;
        // The table repeats after 256 frames and the flag flips every 64: frame 300 reads state 44
        // with false.
        input.Apply(states[i & 255], (i & 64) != 0, now);
        ++i;
        benchmark::DoNotOptimize(input.snapTurn);
        benchmark::DoNotOptimize(input.stickForward);
    }
}
BENCHMARK(BM_PollInputFakeState);

void BM_PollInputBareRead(benchmark::State& state)
{
    HeadsetInput::Controllers states[256];
    for (int i = 0; i < 256; ++i)
        states[i] = HeadsetBenchState(i);
    int i = 0;
    float sum = 0;
    for (auto _ : state) {
        const HeadsetInput::Controllers& c = states[i++ & 255];
        sum += c.thumbRight[0] + c.thumbRight[1] + c.indexTrigger[0];
        // Handing over the running sum keeps the compiler from dropping the reads as unused.
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_PollInputBareRead);
} // namespace
