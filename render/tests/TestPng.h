#pragma once

// Writes a render test's RGBA8 picture (red in the lowest byte) as PNG; false on failure.
#include <cstdint>
#include <filesystem>
#include <string>

bool WriteTestPng(const std::string& path, int width, int height, const uint32_t* pixels);
// Where a render test keeps its picture of the name: in the folder SODWICK_KEEP_RENDERS names,
// else in the test's own folder.
std::string TestPicturePath(const std::filesystem::path& testFolder, const std::string& name);
