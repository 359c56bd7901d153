#pragma once

// Writes a render test's RGBA8 picture (red in the lowest byte) as PNG; false on failure.
#include <cstdint>
#include <string>

bool WriteTestPng(const std::string& path, int width, int height, const uint32_t* pixels);
