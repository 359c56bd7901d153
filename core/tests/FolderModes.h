#pragma once

// Whether this process writes where a folder's or a file's mode says no: root with its
// capabilities (CAP_DAC_OVERRIDE, CAP_FOWNER). A case about what the modes refuse means
// nothing then; its ctest run without root rights (sodwick_test_bound_by_modes) runs it with
// none of them.
#include <fstream>
#include <linux/capability.h>
#include <string>

inline bool IgnoresFolderModes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("CapEff:", 0) == 0) {
            const unsigned long long effective = std::stoull(line.substr(7), nullptr, 16);
            return effective & ((1ull << CAP_DAC_OVERRIDE) | (1ull << CAP_FOWNER));
        }
    return false;
}
