// The entry point of the benchmark programs: the cases, then the end of the process at once.
// The cases keep their windows, devices and designs in statics they share; taken apart after
// main, those would go after the window system they were made under, and a program whose
// results were all printed ended in a segfault. A benchmark keeps nothing, so nothing is lost.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::fflush(nullptr);
    std::_Exit(0);
}
