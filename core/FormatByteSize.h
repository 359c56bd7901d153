#pragma once

#include <cstdint>
#include <string>

// "%.1f GB" from 1 GB up, "%.1f MB" from 1 MB up, else the plain count of bytes.
std::string FormatByteSize(uint64_t bytes);
