#pragma once

// What the editor's window tests share: a fresh folder for their files, and the end of the
// window system before the program's statics go.
#include "platform/window/WindowHandle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace retoucher {

// A folder of the temporary folder named after the run and the process, emptied once.
inline std::filesystem::path FreshTestFolder(const std::string& name)
{
    std::filesystem::path f = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(f);
    std::filesystem::create_directories(f);
    return f;
}

// The window system ends before the program's statics do.
class WindowSystemEnvironment : public testing::Environment
{
public:
    void TearDown() override { StopWindowSystem(); }
};

} // namespace retoucher
