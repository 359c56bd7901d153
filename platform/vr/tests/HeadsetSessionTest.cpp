#include "platform/vr/HeadsetSession.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// The loader looks for the runtime named by XR_RUNTIME_JSON before the system's: a manifest
// naming a library that does not exist is a machine without a usable runtime, wherever the
// test runs.
TEST(HeadsetSession, WithoutARuntimeThereIsNoHeadset)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("sodwick_vr_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path manifest = folder / "runtime.json";
    {
        std::ofstream out(manifest);
        out << R"({"file_format_version": "1.0.0", "runtime": {"library_path": "./no_such_runtime.so"}})";
        ASSERT_TRUE(out.good());
    }
    ASSERT_EQ(setenv("XR_RUNTIME_JSON", manifest.c_str(), 1), 0);
    std::string error;
    std::unique_ptr<HeadsetSession> headset = HeadsetSession::Open("sodwick test", &error);
    EXPECT_EQ(headset, nullptr);
    EXPECT_FALSE(error.empty());
    // Asking again gives the same answer: nothing was left half open.
    EXPECT_EQ(HeadsetSession::Open("sodwick test", nullptr), nullptr);
    unsetenv("XR_RUNTIME_JSON");
    std::filesystem::remove_all(folder);
}
