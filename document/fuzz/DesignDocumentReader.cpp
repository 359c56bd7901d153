// Opens arbitrary bytes as a design document, as a downloaded or damaged design is opened.
#include "document/fuzz/FuzzHome.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

// Every open reaches thousands of edges, and libFuzzer's rare-feature bookkeeping scans its list
// of rare features for each of them as long as they count as rare: by default up to 255 hits,
// which kept that list in the thousands and cost a tenth of a run (a third while it replays a
// kept corpus). A feature counts as rare up to 32 hits here, so the list is pruned early. Only
// the weighting of inputs changes; what runs, and what the sanitizers check, does not. A
// threshold given on the command line still wins.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static constexpr char kThreshold[] = "-entropic_feature_frequency_threshold=";
    static std::vector<char*> args(*argv, *argv + *argc);
    for (const char* arg : args)
        if (std::strncmp(arg, kThreshold, sizeof kThreshold - 1) == 0)
            return 0;
    static char threshold[] = "-entropic_feature_frequency_threshold=32";
    args.insert(args.begin() + (args.empty() ? 0 : 1), threshold);
    *argc = static_cast<int>(args.size());
    args.push_back(nullptr);
    *argv = args.data();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Scene& scene = FuzzScene();
    scene.Open(FuzzInputFile("input.swd", data, size), false, false);
    // What the input built goes with it: a design left for the next input to free makes every
    // input that builds more than the one before look like a leak, and the fuzzer runs it again.
    EndFuzzInput(scene);
    return 0;
}
